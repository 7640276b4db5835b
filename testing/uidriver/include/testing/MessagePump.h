// Waiting in tests for what other threads post to the calling thread's
// windows: the thread's queue is pumped while it waits.
#pragma once

#include <chrono>
#include <functional>
#include <thread>

#include "platform/messages.h"
#include "platform/winapi.h"

namespace testing_support {

// Handles every message waiting in the calling thread's queue.
inline void PumpMessages() {
    MSG message;
    while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&message);
        ::DispatchMessageW(&message);
    }
}

// Pumps until the condition holds, at most 30 s; whether it held.
inline bool WaitFor(const std::function<bool()>& done) {
    for (int i = 0; i < 3000; ++i) {
        if (done()) return true;
        PumpMessages();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return done();
}

}  // namespace testing_support
