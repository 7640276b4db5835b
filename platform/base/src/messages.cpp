// Message queues: posting, reading, dispatching, sending between threads.
#include <algorithm>
#include <atomic>
#include <unordered_map>

#include "messages_impl.h"
#include "platform/sync.h"
#include "platform/timing.h"

namespace platform::detail {

namespace {

// Live threads' queues by thread id. Guarded by KernelLock().
std::unordered_map<DWORD, std::shared_ptr<ThreadQueue>>& Queues() {
    static auto* queues = new std::unordered_map<DWORD, std::shared_ptr<ThreadQueue>>;
    return *queues;
}

const HWND kThreadMessagesOnly = reinterpret_cast<HWND>(static_cast<intptr_t>(-1));

// Finishes a sent message with its result and wakes the sender; a message
// whose handler left by an exception (a thread ended inside it) gets 0.
class SentReply {
public:
    explicit SentReply(std::shared_ptr<SentMessage> message) : message_(std::move(message)) {}
    ~SentReply() { Finish(0); }
    void Finish(LRESULT result) {
        if (!message_) return;
        std::lock_guard<std::mutex> lock(KernelLock());
        message_->result = result;
        message_->done = true;
        message_->sender->cv.notify_one();
        message_.reset();
    }

private:
    std::shared_ptr<SentMessage> message_;
};

// Takes the next message that passes the filter: posted messages in order,
// then WM_QUIT, then a due timer. Under the kernel lock.
// The time and position of the last message the thread took.
thread_local DWORD g_last_message_time = 0;
thread_local POINT g_last_message_point{0, 0};

bool TakeLockedInner(ThreadQueue& queue, HWND filter, UINT filterMin, UINT filterMax, bool remove, MSG* msg,
                     bool posted);

// What TakeLocked found.
enum class Took { Message, Cooked, Nothing };
Took CookOneLocked(ThreadQueue& queue, std::unique_lock<std::mutex>& lock);

// Takes the next message: posted ones first; else one waiting raw input
// record is cooked (the kernel lock is let go meanwhile; its messages are
// taken on the next call, so input that cooks into several messages is
// handled message by message, each seeing what the one before did); else
// WM_QUIT or a due timer.
Took TakeLocked(ThreadQueue& queue, HWND filter, UINT filterMin, UINT filterMax, bool remove, MSG* msg,
                std::unique_lock<std::mutex>& lock) {
    bool found = TakeLockedInner(queue, filter, filterMin, filterMax, remove, msg, true);
    if (!found) {
        if (CookOneLocked(queue, lock) == Took::Cooked) return Took::Cooked;
        found = TakeLockedInner(queue, filter, filterMin, filterMax, remove, msg, false);
    }
    if (!found) return Took::Nothing;
    g_last_message_time = msg->time;
    g_last_message_point = msg->pt;
    return Took::Message;
}

bool TakeLockedInner(ThreadQueue& queue, HWND filter, UINT filterMin, UINT filterMax, bool remove, MSG* msg,
                     bool posted) {
    if (posted) {
        for (auto it = queue.posted.begin(); it != queue.posted.end(); ++it) {
            if (PassesFilter(it->hwnd, it->message, filter, filterMin, filterMax)) {
                *msg = *it;
                if (remove) queue.posted.erase(it);
                return true;
            }
        }
        return false;
    }
    if (queue.quitPosted) {
        *msg = MSG{nullptr, WM_QUIT, static_cast<WPARAM>(queue.quitCode), 0, GetTickCount(), {0, 0}};
        if (remove) queue.quitPosted = false;
        return true;
    }
    return TakeDueTimerLocked(queue, filter, filterMin, filterMax, remove, Clock::now(), msg);
}

// Checks a GetMessage/PeekMessage window filter: NULL, (HWND)-1 or a window
// of the calling thread.
bool ValidFilter(HWND filter) {
    if (!filter || filter == kThreadMessagesOnly) return true;
    std::lock_guard<std::mutex> lock(KernelLock());
    const WindowEntry* entry = FindWindowLocked(filter);
    return entry && entry->ownerTid == GetCurrentThreadId();
}

// The display back end's calls (input_queue.h); set once when the library loads.
std::atomic<void (*)(std::unique_ptr<RawInput>)> g_cookInput{nullptr};
std::atomic<void (*)()> g_idle{nullptr};
std::atomic<BOOL (*)(const MSG*)> g_translate{nullptr};

// Hands the oldest raw input record to the back end, without the kernel lock.
Took CookOneLocked(ThreadQueue& queue, std::unique_lock<std::mutex>& lock) {
    auto cook = g_cookInput.load(std::memory_order_acquire);
    if (!cook || queue.raw.empty()) return Took::Nothing;
    std::unique_ptr<RawInput> record = std::move(queue.raw.front());
    queue.raw.pop_front();
    lock.unlock();
    cook(std::move(record));
    lock.lock();
    return Took::Cooked;
}

bool HasIdle() { return g_idle.load(std::memory_order_acquire) != nullptr; }

// Tells the back end that the thread's queue ran empty; false without one.
bool RunIdle() {
    auto idle = g_idle.load(std::memory_order_acquire);
    if (!idle) return false;
    idle();
    return true;
}

void WaitForQueue(std::unique_lock<std::mutex>& lock, ThreadQueue& queue) {
    Clock::time_point wake = QueueNextTimerLocked(queue);
    if (wake == Clock::time_point::max())
        queue.waiter->cv.wait(lock);
    else
        queue.waiter->cv.wait_until(lock, wake);
}

}  // namespace

std::shared_ptr<ThreadQueue> CurrentQueue(bool create) {
    ThreadState& state = CurrentThreadState();
    if (state.queue || !create || state.ended) return state.queue;
    auto queue = std::make_shared<ThreadQueue>();
    queue->tid = state.tid;
    queue->waiter = state.waiter;
    {
        std::lock_guard<std::mutex> lock(KernelLock());
        if (state.ended) return nullptr;
        Queues()[state.tid] = queue;
    }
    state.queue = queue;
    return queue;
}

std::shared_ptr<ThreadQueue> QueueOfThreadLocked(DWORD tid) {
    auto it = Queues().find(tid);
    return it == Queues().end() ? nullptr : it->second;
}

bool PostLocked(ThreadQueue& queue, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!queue.alive) {
        SetLastError(hwnd ? ERROR_INVALID_WINDOW_HANDLE : ERROR_INVALID_THREAD_ID);
        return false;
    }
    if (queue.posted.size() >= kMaxPostedMessages) {
        SetLastError(ERROR_NOT_ENOUGH_QUOTA);
        return false;
    }
    queue.posted.push_back(MSG{hwnd, message, wParam, lParam, GetTickCount(), {0, 0}});
    queue.waiter->cv.notify_one();
    return true;
}

bool HandleSentMessages(ThreadQueue& queue) {
    for (bool handled = false;; handled = true) {
        std::shared_ptr<SentMessage> message;
        std::shared_ptr<WindowProcedure> procedure;
        {
            std::lock_guard<std::mutex> lock(KernelLock());
            if (queue.sent.empty()) return handled;
            message = std::move(queue.sent.front());
            queue.sent.pop_front();
            const WindowEntry* entry = FindWindowLocked(message->hwnd);
            if (entry && entry->ownerTid == queue.tid) procedure = entry->procedure;
        }
        SentReply reply(message);
        LRESULT result = 0;
        if (procedure && message->call)
            result = message->call();
        else if (procedure)
            result = (*procedure)(message->hwnd, message->message, message->wParam, message->lParam);
        reply.Finish(result);
    }
}

bool PassesFilter(HWND msgHwnd, UINT message, HWND filter, UINT filterMin, UINT filterMax) {
    if (message == WM_QUIT) return true;
    if (filter == kThreadMessagesOnly) {
        if (msgHwnd) return false;
    } else if (filter && msgHwnd != filter) {
        return false;
    }
    if (filterMin == 0 && filterMax == 0) return true;
    return message >= filterMin && message <= filterMax;
}

bool QueueHasInputLocked(const ThreadQueue& queue, Clock::time_point now) {
    if (!queue.posted.empty() || !queue.sent.empty() || !queue.raw.empty() || queue.quitPosted) return true;
    return std::any_of(queue.timers.begin(), queue.timers.end(), [&](const Timer& t) { return t.due <= now; });
}

Clock::time_point QueueNextTimerLocked(const ThreadQueue& queue) {
    Clock::time_point next = Clock::time_point::max();
    for (const Timer& t : queue.timers) next = std::min(next, t.due);
    return next;
}

void EndThreadMessagesLocked(ThreadState& state, Garbage* garbage) {
    std::shared_ptr<ThreadQueue> queue = state.queue;
    if (!queue) return;
    queue->alive = false;
    auto it = Queues().find(state.tid);
    if (it != Queues().end() && it->second == queue) Queues().erase(it);
    // Senders waiting for this thread get 0 now.
    for (auto& message : queue->sent) {
        message->result = 0;
        message->done = true;
        message->sender->cv.notify_one();
    }
    queue->sent.clear();
    queue->posted.clear();
    queue->raw.clear();
    queue->quitPosted = false;
    queue->timers.clear();
    RemoveWindowsOfThreadLocked(state.tid, garbage);
}

}  // namespace platform::detail

using namespace platform::detail;
using platform::WindowProcedure;

namespace platform::detail {

void SetInputCalls(const InputCalls& calls) {
    g_translate.store(calls.translate, std::memory_order_release);
    g_idle.store(calls.idle, std::memory_order_release);
    g_cookInput.store(calls.cook, std::memory_order_release);
}

bool PostRawInput(DWORD threadId, std::unique_ptr<RawInput> record) {
    if (!record) return false;
    std::lock_guard<std::mutex> lock(KernelLock());
    std::shared_ptr<ThreadQueue> queue = QueueOfThreadLocked(threadId);
    if (!queue || !queue->alive || queue->raw.size() >= kMaxRawInput) return false;
    if (record->merges && !queue->raw.empty() && queue->raw.back()->merges == record->merges &&
        queue->raw.back()->window == record->window)
        queue->raw.back() = std::move(record);
    else
        queue->raw.push_back(std::move(record));
    queue->waiter->cv.notify_one();
    return true;
}

}  // namespace platform::detail

BOOL PostThreadMessageW(DWORD threadId, UINT message, WPARAM wParam, LPARAM lParam) {
    if (threadId == GetCurrentThreadId()) CurrentQueue(true);
    std::lock_guard<std::mutex> lock(KernelLock());
    std::shared_ptr<ThreadQueue> queue = QueueOfThreadLocked(threadId);
    if (!queue) {
        SetLastError(ERROR_INVALID_THREAD_ID);
        return FALSE;
    }
    return PostLocked(*queue, nullptr, message, wParam, lParam) ? TRUE : FALSE;
}

BOOL GetMessageW(LPMSG msg, HWND window, UINT filterMin, UINT filterMax) {
    if (!msg) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return -1;
    }
    if (!ValidFilter(window)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return -1;
    }
    std::shared_ptr<ThreadQueue> queue = CurrentQueue(true);
    if (!queue) {
        SetLastError(ERROR_INVALID_THREAD_ID);
        return -1;
    }
    bool idled = false;
    for (;;) {
        // A sent message handled after the idle call (one that came while it
        // ran) may have changed what windows show: the back end looks again.
        if (HandleSentMessages(*queue)) idled = false;
        std::unique_lock<std::mutex> lock(KernelLock());
        Took took = TakeLocked(*queue, window, filterMin, filterMax, true, msg, lock);
        if (took == Took::Message) return msg->message == WM_QUIT ? 0 : 1;
        if (took == Took::Cooked || !queue->sent.empty()) continue;
        if (!idled && HasIdle()) {
            // Once per empty spell: the back end may paint (and send or post) first.
            lock.unlock();
            idled = RunIdle();
            continue;
        }
        WaitForQueue(lock, *queue);
        idled = false;
    }
}

BOOL PeekMessageW(LPMSG msg, HWND window, UINT filterMin, UINT filterMax, UINT removeFlags) {
    if (!msg || !ValidFilter(window)) {
        SetLastError(msg ? ERROR_INVALID_WINDOW_HANDLE : ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    std::shared_ptr<ThreadQueue> queue = CurrentQueue(true);
    if (!queue) return FALSE;
    const bool remove = (removeFlags & PM_REMOVE) != 0;
    bool idled = false;
    for (;;) {
        if (HandleSentMessages(*queue)) idled = false;
        std::unique_lock<std::mutex> lock(KernelLock());
        Took took = TakeLocked(*queue, window, filterMin, filterMax, remove, msg, lock);
        if (took == Took::Message) return TRUE;
        if (took == Took::Cooked) continue;
        if (idled || !HasIdle()) return FALSE;
        lock.unlock();
        idled = RunIdle();
    }
}

BOOL WaitMessage() {
    std::shared_ptr<ThreadQueue> queue = CurrentQueue(true);
    if (!queue) return FALSE;
    bool idled = false;
    for (;;) {
        if (HandleSentMessages(*queue)) idled = false;
        std::unique_lock<std::mutex> lock(KernelLock());
        if (!queue->sent.empty()) continue;
        if (QueueHasInputLocked(*queue, Clock::now())) return TRUE;
        if (!idled && HasIdle()) {
            lock.unlock();
            idled = RunIdle();
            continue;
        }
        WaitForQueue(lock, *queue);
        idled = false;
    }
}

LONG GetMessageTime() { return static_cast<LONG>(g_last_message_time); }

DWORD GetMessagePos() {
    return (static_cast<DWORD>(g_last_message_point.x) & 0xFFFF) |
           ((static_cast<DWORD>(g_last_message_point.y) & 0xFFFF) << 16);
}

void PostQuitMessage(int exitCode) {
    std::shared_ptr<ThreadQueue> queue = CurrentQueue(true);
    if (!queue) return;
    std::lock_guard<std::mutex> lock(KernelLock());
    queue->quitPosted = true;
    queue->quitCode = exitCode;
    queue->waiter->cv.notify_one();
}

BOOL TranslateMessage(const MSG* msg) {
    auto translate = g_translate.load(std::memory_order_acquire);
    return translate && msg ? translate(msg) : FALSE;
}

LRESULT DispatchMessageW(const MSG* msg) {
    if (!msg) return 0;
    if (msg->message == WM_TIMER && msg->lParam != 0) {
        // Only a procedure that one of the thread's timers names is called.
        auto procedure = reinterpret_cast<TIMERPROC>(msg->lParam);
        std::shared_ptr<ThreadQueue> queue = CurrentQueue(false);
        bool known = false;
        if (queue && msg->hwnd) {
            std::lock_guard<std::mutex> lock(KernelLock());
            const WindowEntry* entry = FindWindowLocked(msg->hwnd);
            known = entry && entry->ownerTid == queue->tid && HasTimerLocked(*entry->queue, msg->hwnd, msg->wParam, procedure);
        } else if (queue) {
            std::lock_guard<std::mutex> lock(KernelLock());
            known = HasTimerLocked(*queue, nullptr, msg->wParam, procedure);
        }
        if (known) procedure(msg->hwnd, WM_TIMER, msg->wParam, GetTickCount());
        return 0;
    }
    if (!msg->hwnd) return 0;
    std::shared_ptr<WindowProcedure> procedure;
    {
        std::lock_guard<std::mutex> lock(KernelLock());
        const WindowEntry* entry = FindWindowLocked(msg->hwnd);
        if (entry && entry->ownerTid == GetCurrentThreadId()) procedure = entry->procedure;
    }
    if (!procedure) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    return (*procedure)(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

DWORD MsgWaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL waitAll, DWORD milliseconds, DWORD) {
    if (count > MAXIMUM_WAIT_OBJECTS || (count > 0 && !handles)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return WAIT_FAILED;
    }
    if (waitAll) {
        SetLastError(ERROR_NOT_SUPPORTED);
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
            objects.push_back(std::move(object));
        }
    }
    if (!CurrentQueue(true)) {
        SetLastError(ERROR_INVALID_THREAD_ID);
        return WAIT_FAILED;
    }
    return WaitOnObjects(objects, false, milliseconds, true);
}

namespace platform::detail {

bool WaitHandlingSentMessages(const std::function<bool()>& finished, Clock::time_point deadline) {
    ThreadState& state = CurrentThreadState();
    std::shared_ptr<ThreadQueue> own = CurrentQueue(true);
    std::unique_lock<std::mutex> lock(KernelLock());
    for (;;) {
        if (finished()) return true;
        if (own && !own->sent.empty()) {
            // Messages sent to this thread's windows are handled while it waits.
            lock.unlock();
            HandleSentMessages(*own);
            lock.lock();
            continue;
        }
        if (deadline == Clock::time_point::max())
            state.waiter->cv.wait(lock);
        else if (state.waiter->cv.wait_until(lock, deadline) == std::cv_status::timeout && !finished())
            return false;
    }
}

SendEnd SendToOwnerThread(HWND window, UINT message, WPARAM wParam, LPARAM lParam, std::function<LRESULT()> call,
                          Clock::time_point deadline, LRESULT* result) {
    *result = 0;
    ThreadState& state = CurrentThreadState();
    if (!CurrentQueue(true)) return SendEnd::WindowGone;
    std::shared_ptr<ThreadQueue> target;
    auto sent = std::make_shared<SentMessage>();
    {
        std::lock_guard<std::mutex> lock(KernelLock());
        const WindowEntry* entry = FindWindowLocked(window);
        if (!entry || !entry->queue->alive || entry->ownerTid == state.tid) return SendEnd::WindowGone;
        target = entry->queue;
        sent->hwnd = window;
        sent->message = message;
        sent->wParam = wParam;
        sent->lParam = lParam;
        sent->call = std::move(call);
        sent->sender = state.waiter;
        target->sent.push_back(sent);
        target->waiter->cv.notify_one();
    }
    // Under the kernel lock: the owner has answered or ended.
    bool handled = WaitHandlingSentMessages([&] { return sent->done || !target->alive; }, deadline);
    std::lock_guard<std::mutex> lock(KernelLock());
    if (sent->done) {
        *result = sent->result;
        return SendEnd::Done;
    }
    return handled ? SendEnd::OwnerEnded : SendEnd::TimedOut;
}

}  // namespace platform::detail

LRESULT SendMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (window && !IsOwnProcessWindow(window))
        return CallOtherProcessWindow(OtherProcessCall::Send, window, message, wParam, lParam);
    std::shared_ptr<WindowProcedure> procedure;
    {
        std::lock_guard<std::mutex> lock(KernelLock());
        const WindowEntry* entry = FindWindowLocked(window);
        if (!entry) {
            SetLastError(ERROR_INVALID_WINDOW_HANDLE);
            return 0;
        }
        if (entry->ownerTid == GetCurrentThreadId()) procedure = entry->procedure;
    }
    if (procedure) return (*procedure)(window, message, wParam, lParam);
    LRESULT result = 0;
    if (SendToOwnerThread(window, message, wParam, lParam, nullptr, Clock::time_point::max(), &result) ==
        SendEnd::WindowGone)
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return result;
}

BOOL PostMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!window) return PostThreadMessageW(GetCurrentThreadId(), message, wParam, lParam);
    if (!IsOwnProcessWindow(window))
        return CallOtherProcessWindow(OtherProcessCall::Post, window, message, wParam, lParam) ? TRUE : FALSE;
    std::lock_guard<std::mutex> lock(KernelLock());
    const WindowEntry* entry = FindWindowLocked(window);
    if (!entry) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    return PostLocked(*entry->queue, window, message, wParam, lParam) ? TRUE : FALSE;
}
