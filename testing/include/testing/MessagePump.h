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

// Pumps until the condition holds, checking every 10 ms for at most the
// time given (30 s unless told); whether it held.
inline bool WaitFor(const std::function<bool()>& done,
                    std::chrono::milliseconds timeout = std::chrono::seconds(30)) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < end) {
        if (done()) return true;
        PumpMessages();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return done();
}

}  // namespace testing_support
