// The host's XML-RPC callback: the function through which the library sends
// the host a methodCall text when the editor has to act. It takes the
// model's index, the methodCall text, a reply buffer and the buffer's
// capacity in characters, and returns non-zero when the host handled the
// call and wrote its methodResponse into the buffer.
//
// One process-wide pointer, null until the host sets it; read at the moment
// of each call.
#pragma once

using XMLRPCCallback = int (*)(int modelIndex, const wchar_t* methodCall, wchar_t* reply, int replyCapacity);

// Stores the callback (null allowed) and returns it.
XMLRPCCallback StoreXMLRPCBlock(XMLRPCCallback callback);
// The stored callback, null when none.
XMLRPCCallback GetXMLRPCBlock();
