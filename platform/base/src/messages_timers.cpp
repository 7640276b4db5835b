// Timers: WM_TIMER messages made by the owner thread's queue when it is read.
#include <algorithm>

#include "messages_impl.h"
#include "platform/sync.h"
#include "platform/timing.h"

namespace platform::detail {

namespace {

constexpr UINT kShortestInterval = 10;        // ms
constexpr UINT kLongestInterval = 0x7FFFFFFF;  // ms

// The next id of a thread timer. Guarded by KernelLock().
UINT_PTR g_nextThreadTimerId = 1;

Clock::duration IntervalOf(UINT elapse) {
    return std::chrono::milliseconds(std::clamp(elapse, kShortestInterval, kLongestInterval));
}

Timer* FindTimerLocked(ThreadQueue& queue, HWND hwnd, UINT_PTR id) {
    for (Timer& t : queue.timers) {
        if (t.hwnd == hwnd && t.id == id) return &t;
    }
    return nullptr;
}

void SetTimerLocked(ThreadQueue& queue, HWND hwnd, UINT_PTR id, UINT elapse, TIMERPROC procedure) {
    Timer timer{hwnd, id, IntervalOf(elapse), procedure, Clock::now() + IntervalOf(elapse)};
    if (Timer* existing = FindTimerLocked(queue, hwnd, id))
        *existing = timer;
    else
        queue.timers.push_back(timer);
    queue.waiter->cv.notify_one();  // its wait may now end earlier
}

}  // namespace

bool TakeDueTimerLocked(ThreadQueue& queue, HWND filter, UINT filterMin, UINT filterMax, bool remove,
                        Clock::time_point now, MSG* msg) {
    Timer* first = nullptr;
    for (Timer& t : queue.timers) {
        if (t.due > now || !PassesFilter(t.hwnd, WM_TIMER, filter, filterMin, filterMax)) continue;
        if (!first || t.due < first->due) first = &t;
    }
    if (!first) return false;
    *msg = MSG{first->hwnd, WM_TIMER, first->id, reinterpret_cast<LPARAM>(first->procedure), GetTickCount(), {0, 0}};
    if (remove) first->due = now + first->interval;
    return true;
}

void KillWindowTimersLocked(ThreadQueue& queue, HWND hwnd) {
    std::erase_if(queue.timers, [&](const Timer& t) { return t.hwnd == hwnd; });
}

bool HasTimerLocked(const ThreadQueue& queue, HWND hwnd, UINT_PTR id, TIMERPROC procedure) {
    return std::any_of(queue.timers.begin(), queue.timers.end(), [&](const Timer& t) {
        return t.hwnd == hwnd && t.id == id && t.procedure == procedure;
    });
}

}  // namespace platform::detail

using namespace platform::detail;

UINT_PTR SetTimer(HWND window, UINT_PTR id, UINT elapse, TIMERPROC procedure) {
    if (window) {
        if (!IsOwnProcessWindow(window)) {
            SetLastError(ERROR_CALL_NOT_IMPLEMENTED);
            return 0;
        }
        std::lock_guard<std::mutex> lock(KernelLock());
        const WindowEntry* entry = FindWindowLocked(window);
        if (!entry || !entry->queue->alive) {
            SetLastError(ERROR_INVALID_WINDOW_HANDLE);
            return 0;
        }
        SetTimerLocked(*entry->queue, window, id, elapse, procedure);
        return id ? id : 1;
    }
    std::shared_ptr<ThreadQueue> queue = CurrentQueue(true);
    if (!queue) return 0;
    std::lock_guard<std::mutex> lock(KernelLock());
    if (id == 0 || !FindTimerLocked(*queue, nullptr, id)) {
        do {
            id = g_nextThreadTimerId++;
            if (g_nextThreadTimerId == 0) g_nextThreadTimerId = 1;
        } while (id == 0 || FindTimerLocked(*queue, nullptr, id));
    }
    SetTimerLocked(*queue, nullptr, id, elapse, procedure);
    return id;
}

BOOL KillTimer(HWND window, UINT_PTR id) {
    std::shared_ptr<ThreadQueue> own = window ? nullptr : CurrentQueue(false);
    std::lock_guard<std::mutex> lock(KernelLock());
    ThreadQueue* queue = own.get();
    if (window) {
        const WindowEntry* entry = FindWindowLocked(window);
        queue = entry ? entry->queue.get() : nullptr;
    }
    if (!queue) {
        SetLastError(window ? ERROR_INVALID_WINDOW_HANDLE : ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    size_t removed = std::erase_if(queue->timers, [&](const Timer& t) { return t.hwnd == window && t.id == id; });
    if (removed == 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    return TRUE;
}
