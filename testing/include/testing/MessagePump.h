// Handling the test thread's window messages while a test waits for another
// thread: shared by the tests whose windows live on the test thread while a
// model thread answers.
#pragma once

#include <chrono>
#include <functional>
#include <thread>

#include "platform/winapi.h"

namespace testing_support {

// Handles every message queued for the calling thread.
inline void PumpMessages() {
    MSG message;
    while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&message);
        ::DispatchMessageW(&message);
    }
}

// Waits, handling this thread's messages, until the condition holds; at
// most 30 s. Whether it holds in the end.
inline bool WaitFor(const std::function<bool()>& done) {
    for (int i = 0; i < 3000; ++i) {
        if (done()) return true;
        PumpMessages();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return done();
}

}  // namespace testing_support
