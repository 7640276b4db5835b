// The kernel-object handle table, the per-thread state and the wait core.
#include <algorithm>
#include <unordered_map>

#include <sys/syscall.h>
#include <unistd.h>

#include "sync_impl.h"
#include "platform/sync.h"

namespace platform::detail {

namespace {

struct HandleTable {
    // Guarded by KernelLock(): handle value -> object.
    std::unordered_map<uintptr_t, std::shared_ptr<KernelObject>> objects;
    // Guarded by KernelLock(): the next handle value (multiples of 4, never reused).
    uintptr_t next = 0x1000;
};

// Made once and never destroyed, so threads that end during the process's
// exit still find them.
HandleTable& Handles() {
    static HandleTable* table = new HandleTable;
    return *table;
}

constexpr auto kPollFirst = std::chrono::milliseconds(1);
constexpr auto kPollLongest = std::chrono::milliseconds(10);

}  // namespace

std::mutex& KernelLock() {
    static std::mutex* lock = new std::mutex;
    return *lock;
}

void KernelObject::NotifyWaiters() {
    for (Waiter* w : waiters) w->cv.notify_one();
}

HANDLE AddHandle(std::shared_ptr<KernelObject> object) {
    std::lock_guard<std::mutex> lock(KernelLock());
    HandleTable& table = Handles();
    uintptr_t value = table.next;
    table.next += 4;
    table.objects.emplace(value, std::move(object));
    return reinterpret_cast<HANDLE>(value);
}

std::shared_ptr<KernelObject> ObjectOfHandleLocked(HANDLE handle) {
    auto& objects = Handles().objects;
    auto it = objects.find(reinterpret_cast<uintptr_t>(handle));
    return it == objects.end() ? nullptr : it->second;
}

std::shared_ptr<KernelObject> ObjectOfHandle(HANDLE handle) {
    std::lock_guard<std::mutex> lock(KernelLock());
    return ObjectOfHandleLocked(handle);
}

void ThreadObject::Finish(DWORD code) {
    std::lock_guard<std::mutex> lock(KernelLock());
    exitCode = code;
    ended = true;
    NotifyWaiters();
}

Clock::time_point DeadlineAfter(DWORD milliseconds) {
    if (milliseconds == INFINITE) return Clock::time_point::max();
    return Clock::now() + std::chrono::milliseconds(milliseconds);
}

// ---------------------------------------------------------------- thread state

namespace {
thread_local DWORD t_threadId = 0;
// Set once this thread's state has been destroyed: at the thread's end, and
// for the main thread at exit, before the static objects go.
thread_local bool t_stateGone = false;
}

ThreadState::ThreadState() : tid(GetCurrentThreadId()), waiter(std::make_shared<Waiter>()) {}

ThreadState::~ThreadState() {
    EndThreadState(*this);
    t_stateGone = true;
}

ThreadState& CurrentThreadState() {
    thread_local ThreadState state;
    if (t_stateGone) {
        // Code that runs after the state went (a static object whose
        // destructor waits on an object at exit) gets a state of its own,
        // which lives as long as the process.
        thread_local ThreadState* late = nullptr;
        if (!late) late = new ThreadState;
        return *late;
    }
    return state;
}

void EndCurrentThread() { EndThreadState(CurrentThreadState()); }

void EndThreadState(ThreadState& state) {
    bool hadQueue;
    {
        Garbage garbage;  // declared first: destroyed after the lock is released
        std::lock_guard<std::mutex> lock(KernelLock());
        if (state.ended) return;
        state.ended = true;
        hadQueue = state.queue != nullptr;  // only a thread with a queue owns windows
        EndThreadMessagesLocked(state, &garbage);
        AbandonMutexesLocked(state.tid);
    }
    if (hadQueue) NotifyThreadWindowsEnded(state.tid);
}

// ---------------------------------------------------------------- wait core

namespace {

constexpr DWORD kNotYet = 0xFFFFFFFEu;

// One attempt to end a wait; under the kernel lock. kNotYet when the wait
// goes on.
DWORD TryWait(const std::vector<KernelObject*>& objects, bool waitAll, DWORD tid, bool* external) {
    *external = false;
    if (!waitAll) {
        for (size_t i = 0; i < objects.size(); ++i) {
            KernelObject* object = objects[i];
            if (!object->Ready(tid)) continue;
            if (object->External(tid)) {
                *external = true;
                if (!object->TryExternal()) continue;
            }
            bool abandoned = object->Commit(tid);
            return (abandoned ? WAIT_ABANDONED_0 : WAIT_OBJECT_0) + static_cast<DWORD>(i);
        }
        return kNotYet;
    }
    for (KernelObject* object : objects) {
        if (!object->Ready(tid)) return kNotYet;
    }
    // Every in-process part is ready: take the cross-process parts in a fixed
    // order, giving them all back when one is refused.
    std::vector<KernelObject*> externals;
    for (KernelObject* object : objects) {
        if (object->External(tid)) externals.push_back(object);
    }
    if (!externals.empty()) {
        *external = true;
        std::sort(externals.begin(), externals.end(),
                  [](KernelObject* a, KernelObject* b) { return a->ExternalKey() < b->ExternalKey(); });
        for (size_t i = 0; i < externals.size(); ++i) {
            if (!externals[i]->TryExternal()) {
                for (size_t j = 0; j < i; ++j) externals[j]->UndoExternal();
                return kNotYet;
            }
        }
    }
    DWORD result = WAIT_OBJECT_0;
    for (size_t i = 0; i < objects.size(); ++i) {
        if (objects[i]->Commit(tid) && result == WAIT_OBJECT_0) result = WAIT_ABANDONED_0 + static_cast<DWORD>(i);
    }
    return result;
}

}  // namespace

DWORD WaitOnObjects(const std::vector<std::shared_ptr<KernelObject>>& held, bool waitAll, DWORD milliseconds,
                    bool watchQueue) {
    ThreadState& state = CurrentThreadState();
    Waiter& waiter = *state.waiter;
    const Clock::time_point deadline = DeadlineAfter(milliseconds);
    std::vector<KernelObject*> objects;
    objects.reserve(held.size());
    for (const auto& o : held) objects.push_back(o.get());

    std::unique_lock<std::mutex> lock(KernelLock());
    waiter.waitAll = waitAll;
    waiter.objects = &objects;
    waiter.pulsedIndex = -1;
    for (KernelObject* o : objects) o->waiters.push_back(&waiter);
    auto unregister = [&] {
        for (KernelObject* o : objects) {
            auto& list = o->waiters;
            auto it = std::find(list.begin(), list.end(), &waiter);
            if (it != list.end()) list.erase(it);
        }
        waiter.objects = nullptr;
        waiter.pulsedIndex = -1;
    };

    auto poll = kPollFirst;
    for (;;) {
        if (waiter.pulsedIndex >= 0) {
            DWORD result = WAIT_OBJECT_0 + static_cast<DWORD>(waiter.pulsedIndex);
            unregister();
            return result;
        }
        bool external = false;
        DWORD result = TryWait(objects, waitAll, state.tid, &external);
        if (result != kNotYet) {
            unregister();
            return result;
        }
        Clock::time_point now = Clock::now();
        Clock::time_point wake = deadline;
        if (watchQueue && state.queue) {
            if (QueueHasInputLocked(*state.queue, now)) {
                unregister();
                return WAIT_OBJECT_0 + static_cast<DWORD>(objects.size());
            }
            wake = std::min(wake, QueueNextTimerLocked(*state.queue));
        }
        if (now >= deadline) {
            unregister();
            return WAIT_TIMEOUT;
        }
        if (external) {
            // Another process may change a named object without telling us:
            // look again soon.
            wake = std::min(wake, now + poll);
            poll = std::min(poll * 2, kPollLongest);
        }
        if (wake == Clock::time_point::max())
            waiter.cv.wait(lock);
        else
            waiter.cv.wait_until(lock, wake);
    }
}

}  // namespace platform::detail

using namespace platform::detail;

DWORD GetCurrentThreadId() {
    if (t_threadId == 0) t_threadId = static_cast<DWORD>(syscall(SYS_gettid));
    return t_threadId;
}

DWORD GetCurrentProcessId() { return static_cast<DWORD>(getpid()); }

DWORD WaitForSingleObject(HANDLE handle, DWORD milliseconds) {
    return WaitForMultipleObjects(1, &handle, FALSE, milliseconds);
}

DWORD WaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL waitAll, DWORD milliseconds) {
    if (count == 0 || count > MAXIMUM_WAIT_OBJECTS || !handles) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return WAIT_FAILED;
    }
    std::vector<std::shared_ptr<KernelObject>> objects;
    {
        std::lock_guard<std::mutex> lock(KernelLock());
        for (DWORD i = 0; i < count; ++i) {
            auto object = ObjectOfHandleLocked(handles[i]);
            if (!object) {
                SetLastError(ERROR_INVALID_HANDLE);
                return WAIT_FAILED;
            }
            if (waitAll && std::find(objects.begin(), objects.end(), object) != objects.end()) {
                SetLastError(ERROR_INVALID_PARAMETER);
                return WAIT_FAILED;
            }
            objects.push_back(std::move(object));
        }
    }
    return WaitOnObjects(objects, waitAll != FALSE, milliseconds, false);
}

BOOL CloseHandle(HANDLE handle) {
    std::shared_ptr<KernelObject> object;  // destroyed after the lock is released
    {
        std::lock_guard<std::mutex> lock(KernelLock());
        auto& objects = Handles().objects;
        auto it = objects.find(reinterpret_cast<uintptr_t>(handle));
        if (it == objects.end()) {
            SetLastError(ERROR_INVALID_HANDLE);
            return FALSE;
        }
        object = std::move(it->second);
        objects.erase(it);
    }
    return TRUE;
}
