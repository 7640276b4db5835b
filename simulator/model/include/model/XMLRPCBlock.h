// The host's XML-RPC callback: the function through which the library sends
// the host a methodCall text when the editor has to act. It takes the
// model's index, the methodCall text, a reply buffer and the buffer's
// capacity in characters, and returns 1 when the host handled the call and
// wrote its methodResponse into the buffer.
//
// One process-wide pointer, null until the host sets it; read at the moment
// of each call. Calls run on the caller's thread and take no lock: the host
// may be entered from several threads at once.
#pragma once

#include "platform/export.h"

using XMLRPCCallback = int (*)(int modelIndex, const wchar_t* methodCall, wchar_t* reply, int replyCapacity);

// The capacity of the reply buffer of a request, in characters.
constexpr int kHostReplyCapacity = 4096;

// Stores the callback (null allowed) and returns it.
VELTRA_EXPORT XMLRPCCallback StoreXMLRPCBlock(XMLRPCCallback callback);
// The stored callback, null when none.
VELTRA_EXPORT XMLRPCCallback GetXMLRPCBlock();

// Every call of the host goes through here: the reply buffer is emptied,
// the callback called with it and its capacity, and the callback's result
// returned. Without a callback (or without a buffer) nothing is sent and the
// result is 0. A reply that does not end within the capacity is not read:
// the buffer is left empty and the result is 0.
VELTRA_EXPORT int SendHostRequest(int modelIndex, const wchar_t* methodCall, wchar_t* reply, int capacity);
