// A semaphore of the library (the server's library and remote semaphores,
// the client's state lock) taken for a scope: released when the hold goes,
// on every path that took it.
#pragma once

#include "platform/sync.h"

class xrlSemaphoreHold {
public:
    // Waits at most that many milliseconds (INFINITE: without limit) for the
    // semaphore, or until the cancel event, when there is one, is set.
    xrlSemaphoreHold(HANDLE semaphore, DWORD timeoutMs, HANDLE cancel = nullptr) : semaphore_(semaphore) {
        if (cancel) {
            HANDLE handles[2] = {semaphore, cancel};
            result_ = WaitForMultipleObjects(2, handles, FALSE, timeoutMs);
        } else {
            result_ = WaitForSingleObject(semaphore, timeoutMs);
        }
    }
    ~xrlSemaphoreHold() {
        if (Held()) ReleaseSemaphore(semaphore_, 1, nullptr);
    }
    xrlSemaphoreHold(const xrlSemaphoreHold&) = delete;
    xrlSemaphoreHold& operator=(const xrlSemaphoreHold&) = delete;

    bool Held() const { return result_ == WAIT_OBJECT_0; }
    // What the wait gave: WAIT_OBJECT_0 when held, WAIT_TIMEOUT, or another
    // result (the cancel event, a failure).
    DWORD Result() const { return result_; }

private:
    HANDLE semaphore_;
    DWORD result_;
};
