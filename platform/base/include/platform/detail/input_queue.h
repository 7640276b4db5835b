// Input that a desktop back end reads from its display on a thread of its
// own and hands to the thread that owns the window. The back end lives in an
// upper area; it registers its calls here when the platform library loads.
//
// A raw record waits in the owner thread's queue and wakes every wait of that
// thread that watches its queue (GetMessage, WaitMessage,
// MsgWaitForMultipleObjects). GetMessage, PeekMessage and WaitMessage hand
// each waiting record to the back end's `cook` call on the owner thread,
// before they look at posted messages; the call turns it into ordinary
// messages (posting and sending them). Without registered calls no record
// is ever queued and nothing here runs.
#pragma once

#include <memory>

#include "platform/messages.h"
#include "platform/types.h"

namespace platform::detail {

// One record of input. The back end derives its kinds from it.
struct RawInput {
    virtual ~RawInput() = default;
    HWND window = nullptr;
    // A record with a merging kind (not 0) replaces the last waiting record
    // when that is of the same window and kind (pointer motions, new
    // geometry: only the newest counts).
    int merges = 0;
};

struct InputCalls {
    // Turns a record into messages, on the owner thread, without any lock held.
    void (*cook)(std::unique_ptr<RawInput> record);
    // The owner thread's queue ran empty (GetMessage and WaitMessage before
    // they wait, PeekMessage before it answers that nothing is there): the
    // back end brings its windows' pictures up to date. May send messages.
    void (*idle)();
    // TranslateMessage: posts the characters a key message typed (WM_CHAR);
    // TRUE when it did.
    BOOL (*translate)(const MSG* msg);
};

// Installs the calls (the display area does, once, when the library loads).
PLATFORM_API void SetInputCalls(const InputCalls& calls);

// Queues a record for the thread `threadId`. False when the thread has no
// queue (it never read messages, or ended) or too many records wait.
PLATFORM_API bool PostRawInput(DWORD threadId, std::unique_ptr<RawInput> record);

}  // namespace platform::detail
