// Waiting in a test for something another thread does: the condition is
// checked every 10 ms for at most 5 s while the calling thread's messages
// are handled, so windows of this thread keep answering meanwhile.
#pragma once

#include <functional>

#include "platform/winapi.h"

namespace testing_support {

inline bool PumpUntil(const std::function<bool()>& condition) {
    for (int i = 0; i < 500; ++i) {
        if (condition()) return true;
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
        ::Sleep(10);
    }
    return condition();
}

}  // namespace testing_support
