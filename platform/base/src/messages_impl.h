// Internals of message queues, the window table and timers. Private to the
// platform library. Everything here is guarded by KernelLock() (see
// sync_impl.h) unless said otherwise.
#pragma once

#include <deque>
#include <memory>
#include <vector>

#include "sync_impl.h"
#include "platform/detail/input_queue.h"
#include "platform/messages.h"

namespace platform::detail {

// A message sent to a window of another thread, waiting for its result.
struct SentMessage {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    LRESULT result = 0;
    bool done = false;
    std::shared_ptr<Waiter> sender;  // woken when done
};

struct Timer {
    HWND hwnd;  // NULL for a thread timer
    UINT_PTR id;
    Clock::duration interval;
    TIMERPROC procedure;
    Clock::time_point due;
};

struct ThreadQueue {
    DWORD tid = 0;
    bool alive = true;
    std::shared_ptr<Waiter> waiter;  // the owner thread's
    std::deque<MSG> posted;
    std::deque<std::shared_ptr<SentMessage>> sent;  // sent to this thread's windows, not yet handled
    bool quitPosted = false;
    int quitCode = 0;
    std::vector<Timer> timers;
    std::deque<std::unique_ptr<RawInput>> raw;  // the display's input, not cooked yet
};

constexpr size_t kMaxPostedMessages = 10000;
constexpr size_t kMaxRawInput = 10000;

// The calling thread's queue, made when `create` (NULL once the thread's
// platform state has ended, or when not made yet and !create).
std::shared_ptr<ThreadQueue> CurrentQueue(bool create);
// The queue of a live thread, or NULL. Under the kernel lock.
std::shared_ptr<ThreadQueue> QueueOfThreadLocked(DWORD tid);

// Queues a posted message; false when the queue is closed or full (the last
// error is set). Under the kernel lock.
bool PostLocked(ThreadQueue& queue, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// Runs the window procedures for messages sent to the calling thread's
// windows, until none is waiting. Without the kernel lock.
void HandleSentMessages(ThreadQueue& queue);

// The window table.
struct WindowEntry {
    DWORD ownerTid = 0;
    std::shared_ptr<ThreadQueue> queue;
    std::shared_ptr<WindowProcedure> procedure;
    void* object = nullptr;
};
// A live window of this process; NULL otherwise. Under the kernel lock.
const WindowEntry* FindWindowLocked(HWND hwnd);
// The number of live windows of this process; takes the kernel lock.
size_t LiveWindowCount();
bool IsOwnProcessWindow(HWND hwnd);
// Removes every window of a thread that ends. Under the kernel lock.
void RemoveWindowsOfThreadLocked(DWORD tid, Garbage* garbage);

// Timers (messages_timers.cpp), under the kernel lock.
// The first due timer whose message passes the filter, as a WM_TIMER in
// *msg; with `remove` its next due time is set.
bool TakeDueTimerLocked(ThreadQueue& queue, HWND filter, UINT filterMin, UINT filterMax, bool remove,
                        Clock::time_point now, MSG* msg);
void KillWindowTimersLocked(ThreadQueue& queue, HWND hwnd);
// Whether the current thread has the timer (hwnd, id) with that procedure.
bool HasTimerLocked(const ThreadQueue& queue, HWND hwnd, UINT_PTR id, TIMERPROC procedure);

// Whether a message passes a GetMessage/PeekMessage filter.
bool PassesFilter(HWND msgHwnd, UINT message, HWND filter, UINT filterMin, UINT filterMax);

}  // namespace platform::detail
