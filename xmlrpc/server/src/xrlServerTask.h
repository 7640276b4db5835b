// A piece of work of the server on a platform thread of its own (listener,
// worker, serial line): started once, asked to stop cooperatively, joined
// with a bounded wait. The thread holds the task until it has ended, so a
// task that is not joined in time ends later without harm.
#pragma once

#include <atomic>
#include <memory>

#include "platform/sync.h"

class xrlServerTask : public std::enable_shared_from_this<xrlServerTask> {
public:
    xrlServerTask();
    virtual ~xrlServerTask();
    xrlServerTask(const xrlServerTask&) = delete;
    xrlServerTask& operator=(const xrlServerTask&) = delete;

    // Runs Run on a new thread; false when no thread can be started.
    bool Start();
    // Waits up to that many milliseconds for the end of Run and of Release;
    // true when the task has ended (or never started).
    bool Join(unsigned long timeoutMs);
    // Asks the task to end; wakes its waits. Safe from any thread.
    virtual void RequestStop();
    bool StopRequested() const { return stopRequested.load(); }
    // A manual-reset event set by RequestStop, for waits that it must end.
    HANDLE StopEvent() const { return stopEvent; }
    // The port a listener listens on; 0 for other tasks.
    virtual int Port() const { return 0; }

protected:
    virtual void Run() = 0;
    // Lets go of what the task shares with the server; runs on the task's
    // thread after Run, before the task counts as ended.
    virtual void Release() {}

private:
    static unsigned int Entry(void* parameter);

    HANDLE endedEvent;  // manual reset: set once Run and Release are done
    HANDLE stopEvent;   // manual reset: set by RequestStop
    std::atomic<bool> stopRequested{false};
    std::atomic<bool> started{false};
};
