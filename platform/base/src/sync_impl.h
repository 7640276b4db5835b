// Internals of kernel objects (mutexes, events, semaphores, threads), their
// handle table, the wait core and the per-thread state. Private to the
// platform library.
//
// One process-wide lock, KernelLock(), guards every kernel object's state,
// the handle table, the waiter lists, the message queues, their timers and
// the window table. It is never held while caller code runs (window
// procedures, timer procedures, thread functions), so it cannot deadlock with
// callers' own locks. Each thread blocks on its own condition variable (its
// Waiter); whoever changes something a thread may wait for notifies the
// waiters registered on it.
#pragma once

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/types.h"

namespace platform::detail {

using Clock = std::chrono::steady_clock;

// The kernel lock: guards all state described at the top of this file.
std::mutex& KernelLock();

// One blocked thread. Notified (under the kernel lock) whenever something it
// may wait for changes: an object it waits on, its message queue, the reply
// to a message it sent.
struct Waiter {
    std::condition_variable cv;
    // Set while the thread waits on kernel objects (for PulseEvent).
    bool waitAll = false;
    const std::vector<class KernelObject*>* objects = nullptr;
    int pulsedIndex = -1;
};

class KernelObject {
public:
    enum class Kind { Mutex, Event, Semaphore, Thread };
    explicit KernelObject(Kind kind) : kind_(kind) {}
    virtual ~KernelObject() = default;
    KernelObject(const KernelObject&) = delete;
    KernelObject& operator=(const KernelObject&) = delete;

    Kind kind() const { return kind_; }

    // All of the following run under the kernel lock.
    //
    // Whether the in-process state lets thread `tid` take the object now.
    virtual bool Ready(DWORD tid) const = 0;
    // Whether taking it also needs a step shared with other processes (a
    // file lock of a named object); then TryExternal takes that step and
    // either Commit or UndoExternal follows.
    virtual bool External(DWORD /*tid*/) const { return false; }
    virtual bool TryExternal() { return true; }
    virtual void UndoExternal() {}
    // Orders the external steps of a wait on several objects (file locks are
    // always taken in the same order, so two processes never deadlock).
    virtual std::string ExternalKey() const { return std::string(); }
    // Takes the object for `tid` (the wait succeeded). True when the object
    // was an abandoned mutex.
    virtual bool Commit(DWORD tid) = 0;

    // Wakes the threads waiting on this object.
    void NotifyWaiters();
    std::vector<Waiter*> waiters;  // guarded by KernelLock()

private:
    Kind kind_;
};

// The handle table. A handle value is a multiple of 4 taken from a counter
// that never repeats, so a closed handle never names a later object.
HANDLE AddHandle(std::shared_ptr<KernelObject> object);
std::shared_ptr<KernelObject> ObjectOfHandle(HANDLE handle);  // takes the kernel lock
std::shared_ptr<KernelObject> ObjectOfHandleLocked(HANDLE handle);

// The thread of a CWinThread (or AfxBeginThread worker): signalled when the
// thread has ended.
class ThreadObject : public KernelObject {
public:
    ThreadObject() : KernelObject(Kind::Thread) {}
    bool Ready(DWORD) const override { return ended; }
    bool Commit(DWORD) override { return false; }
    void Finish(DWORD code);  // takes the kernel lock

    bool ended = false;     // guarded by KernelLock()
    DWORD exitCode = 0;     // guarded by KernelLock()
};

struct ThreadQueue;  // messages_impl.h

// Per-thread state of the platform, created on the thread's first use.
struct ThreadState {
    ThreadState();
    ~ThreadState();
    DWORD tid;
    std::shared_ptr<Waiter> waiter;
    std::shared_ptr<ThreadQueue> queue;  // created on first use of messages
    bool ended = false;
};

ThreadState& CurrentThreadState();
// Ends the platform's state of the calling thread: its message queue is
// closed (senders waiting on it get 0), its windows and timers go, the
// mutexes it owns become abandoned. Runs at the end of threads started by
// CWinThread and, for any other thread, when the thread exits. Later calls do
// nothing.
void EndCurrentThread();
void EndThreadState(ThreadState& state);

// Things dropped under the kernel lock whose destruction may run caller code
// (window procedures' captures): destroyed after the lock is released.
using Garbage = std::vector<std::shared_ptr<void>>;

// Parts of EndCurrentThread that live beside their data (called under the
// kernel lock).
void EndThreadMessagesLocked(ThreadState& state, Garbage* garbage);
void AbandonMutexesLocked(DWORD tid);
// Tells the windows layer that a thread's windows are gone (messages_window_table.cpp;
// called without the kernel lock).
void NotifyThreadWindowsEnded(DWORD tid);

// Waits on objects. `queue`: also return WAIT_OBJECT_0 + count when the
// calling thread's queue has input (MsgWaitForMultipleObjects).
DWORD WaitOnObjects(const std::vector<std::shared_ptr<KernelObject>>& objects, bool waitAll, DWORD milliseconds,
                    bool watchQueue);

// Queue support for the wait core (messages.cpp): whether the queue has input
// now, and the time of its next due timer (Clock::time_point::max() when none).
bool QueueHasInputLocked(const ThreadQueue& queue, Clock::time_point now);
Clock::time_point QueueNextTimerLocked(const ThreadQueue& queue);

// A deadline `milliseconds` from now; INFINITE gives time_point::max().
Clock::time_point DeadlineAfter(DWORD milliseconds);

}  // namespace platform::detail
