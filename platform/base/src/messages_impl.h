// Internals of message queues, the window table and timers. Private to the
// platform library. Everything here is guarded by KernelLock() (see
// sync_impl.h) unless said otherwise.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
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
    // Run on the owner thread in place of the window procedure when set
    // (another process's BringWindowToTop and SetForegroundWindow).
    std::function<LRESULT()> call;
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
// windows, until none is waiting; whether it ran any. Without the kernel lock.
bool HandleSentMessages(ThreadQueue& queue);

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

// How a message sent to another thread's window ended.
enum class SendEnd { Done, WindowGone, OwnerEnded, TimedOut };
// Queues a message (or a call, see SentMessage) for the owner thread of a
// window of this process that the calling thread does not own, and waits
// until it is handled, the owner ends or the deadline passes (max(): no
// limit); meanwhile runs the procedures for messages sent to the calling
// thread's windows. A message whose wait timed out stays queued. Without
// the kernel lock.
SendEnd SendToOwnerThread(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, std::function<LRESULT()> call,
                          Clock::time_point deadline, LRESULT* result);
// Waits on the calling thread's waiter until `finished()` (checked under the
// kernel lock) holds or the deadline passes, running the procedures for
// messages sent to the calling thread's windows meanwhile; false at the
// deadline. Without the kernel lock.
bool WaitHandlingSentMessages(const std::function<bool()>& finished, Clock::time_point deadline);

// Messages to windows of other processes (messages_other_process.cpp).
enum class OtherProcessCall : uint32_t { Send = 1, Post = 2, BringToTop = 3, Foreground = 4, RestoreAndForeground = 5 };
// Carries a call to the window's process and gives its answer; 0 (the last
// error set) when the window or its process is gone, the peer is not of this
// user, or no answer came in time. Without the kernel lock.
LRESULT CallOtherProcessWindow(OtherProcessCall call, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// Starts this process's listener for other processes' calls, once; called
// when the process registers its first window. Without the kernel lock.
void ListenForOtherProcesses();
// The socket file and the marker file of a process's windows.
std::string WindowsSocketPath(DWORD pid);
bool OtherProcessHasWindows(DWORD pid);

// Removes a file of this process's own in the runtime folder when the
// process ends normally (as a static, whose path is set once).
struct OwnRuntimeFileRemover {
    std::string path;
    ~OwnRuntimeFileRemover();
};

// The escaping of texts in the runtime folder's line tables: bytes below
// 0x20, 0x7F and '%' as %XX (messages_registered.cpp). Unescaping fails on a
// broken escape.
std::string EscapeTableText(const std::string& text);
bool UnescapeTableText(std::string_view text, std::string* out);

// Whether a message passes a GetMessage/PeekMessage filter.
bool PassesFilter(HWND msgHwnd, UINT message, HWND filter, UINT filterMin, UINT filterMax);

}  // namespace platform::detail
