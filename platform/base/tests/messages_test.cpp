// Message queues, window handles, SendMessage between threads, registered
// messages and timers.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <sys/stat.h>
#include <functional>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "platform/detail/input_queue.h"
#include "platform/messages.h"
#include "platform/sync.h"
#include "testing/ChildProcess.h"
#include "testing/TempDir.h"

namespace {

using platform::UnregisterWindow;

// Waits for a future; a hang fails the test and ends the program rather than
// blocking the suite.
template <class T>
T Bounded(std::future<T>& future, const char* what, int seconds = 10) {
    if (future.wait_for(std::chrono::seconds(seconds)) != std::future_status::ready) {
        ADD_FAILURE() << what << " did not finish";
        // A future from std::async waits for its task when it is destroyed, so returning or
        // throwing here would hang in the caller instead. Aborting runs no destructors.
        std::abort();
    }
    return future.get();
}

// Runs `body` on a new thread (bounded).
template <class F>
auto OnThread(F body) {
    // Releasing the last reference to a std::async state waits for its thread to end. When
    // OnThread returns, that thread is gone together with its queue and windows, and the tests
    // about ended threads rely on this.
    auto future = std::async(std::launch::async, body);
    return Bounded(future, "thread");
}

// The hwnd is null for a message posted to the thread rather than to a window. The defaulted
// comparison lets a test compare the whole recorded sequence with the posted one.
struct Seen {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    bool operator==(const Seen&) const = default;
};

// A thread with a message queue that records what it reads until WM_QUIT.
class Reader {
public:
    Reader() {
        // The thread is started in the constructor body, not in the initialiser list: ready_,
        // window_ and seen_ are declared after thread_ and must exist before the lambda touches
        // them.
        thread_ = std::thread([this] {
            MSG msg;
            PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE);  // makes the queue
            window_ = platform::RegisterWindowHandle([this](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
                seen_.push_back({h, m, w, l});
                return 0;
            });
            // Set only after the queue and the window exist. The constructor waits for this value,
            // so whoever holds a Reader can post to tid() and window() at once.
            ready_.set_value(GetCurrentThreadId());
            while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
                // A message without a window has no handler that DispatchMessageW could call, so
                // it is recorded here. Window messages are recorded by the handler during
                // dispatch. Each message thus gives one entry, in reading order.
                if (!msg.hwnd) seen_.push_back({msg.hwnd, msg.message, msg.wParam, msg.lParam});
                DispatchMessageW(&msg);
            }
            // The loop ended because GetMessageW returned 0 for WM_QUIT, whose wParam carries the
            // exit code.
            quitCode_ = static_cast<int>(msg.wParam);
        });
        auto f = ready_.get_future();
        tid_ = Bounded(f, "reader start");
    }
    ~Reader() {
        // The thread leaves its loop on WM_QUIT, so one must have been posted by now. Otherwise
        // the bounded join gives up after ten seconds and ends the program.
        if (thread_.joinable()) Join();
    }
    void Join() {
        // std::thread::join has no time limit, so a helper task does the join and its future
        // carries the limit.
        auto done = std::async(std::launch::async, [this] { thread_.join(); });
        Bounded(done, "reader");
    }
    DWORD tid() const { return tid_; }
    HWND window() const { return window_; }
    // Read this only after Join: the reader thread appends to the vector without a lock, and the
    // join is what makes its writes visible here. The same goes for quitCode().
    const std::vector<Seen>& seen() const { return seen_; }
    int quitCode() const { return quitCode_; }

private:
    std::thread thread_;
    std::promise<DWORD> ready_;
    DWORD tid_ = 0;
    HWND window_ = nullptr;
    std::vector<Seen> seen_;
    int quitCode_ = -1;
};

// The handler keeps the bare pointer, so the vector must outlive the window. With null nothing is
// recorded. A distinct result lets a test tell which window answered a send.
HWND RegisterRecorder(std::vector<UINT>* messages, LRESULT result = 0) {
    return platform::RegisterWindowHandle([messages, result](HWND, UINT m, WPARAM, LPARAM) -> LRESULT {
        if (messages) messages->push_back(m);
        return result;
    });
}

// Leaves the calling thread's queue empty.
void Drain() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    }
}

TEST(Queues, PostedMessagesArriveInPostingOrder) {
    Reader reader;
    HWND w = reader.window();
    // Thread and window messages alternate so that two separate queues, or one read before the
    // other, would break the order. The negative LPARAM checks that the sign survives.
    const std::vector<Seen> posted = {
        {nullptr, WM_USER + 1, 1, 10}, {w, WM_USER + 2, 2, 20},      {nullptr, WM_APP, 3, -30},
        {w, WM_COMMAND, 4, 40},        {nullptr, WM_USER + 1, 5, 50}, {w, 0xC123, 6, 60},
    };
    for (const Seen& s : posted) {
        BOOL ok = s.hwnd ? PostMessageW(s.hwnd, s.message, s.wParam, s.lParam)
                         : PostThreadMessageW(reader.tid(), s.message, s.wParam, s.lParam);
        ASSERT_TRUE(ok);
    }
    // Posted last through the same queue, so the reader sees it after the six messages above. Its
    // wParam of 7 becomes the quit code.
    ASSERT_TRUE(PostThreadMessageW(reader.tid(), WM_QUIT, 7, 0));
    reader.Join();
    EXPECT_EQ(reader.seen(), posted);
    EXPECT_EQ(reader.quitCode(), 7);
}

TEST(Queues, TheLastMessageTakenGivesItsTimeAndPosition) {
    // This test runs on the program's main thread, whose queue may still hold messages from
    // earlier tests.
    MSG msg{};
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    }
    ASSERT_TRUE(PostThreadMessageW(GetCurrentThreadId(), WM_USER + 9, 0, 0));
    ASSERT_TRUE(PeekMessageW(&msg, nullptr, WM_USER + 9, WM_USER + 9, PM_REMOVE));
    EXPECT_EQ(static_cast<DWORD>(GetMessageTime()), msg.time);
    // The position packs x into the low 16 bits and y into the high 16. For example x = 3 and y =
    // 2 give 0x00020003. The masks keep a negative x from spilling into y.
    EXPECT_EQ(GetMessagePos(), (static_cast<DWORD>(msg.pt.x) & 0xFFFF) | ((static_cast<DWORD>(msg.pt.y) & 0xFFFF) << 16));
    // The new thread has taken no message yet, so its last message time is 0 although this thread
    // has just taken one.
    std::thread other([] { EXPECT_EQ(GetMessageTime(), 0) << "each thread its own"; });
    other.join();
}

TEST(Queues, QuitComesAfterPostedMessages) {
    OnThread([] {
        // Called before the two posts on purpose: the quit must still be read after them, so the
        // wParams come out as 1, 2 and then 3.
        PostQuitMessage(3);
        PostThreadMessageW(GetCurrentThreadId(), WM_USER, 1, 0);
        PostMessageW(nullptr, WM_USER, 2, 0);  // no window: the calling thread's queue
        MSG msg;
        EXPECT_EQ(GetMessageW(&msg, nullptr, 0, 0), 1);
        EXPECT_EQ(msg.wParam, 1u);
        EXPECT_EQ(GetMessageW(&msg, nullptr, 0, 0), 1);
        EXPECT_EQ(msg.wParam, 2u);
        EXPECT_EQ(GetMessageW(&msg, nullptr, 0, 0), 0);
        EXPECT_EQ(msg.message, static_cast<UINT>(WM_QUIT));
        EXPECT_EQ(msg.wParam, 3u);
        // The quit request is used up by the GetMessageW that returned 0 and is not delivered a
        // second time.
        EXPECT_FALSE(PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE));
    });
}

TEST(Queues, PeekFiltersAndRemoval) {
    OnThread([] {
        std::vector<UINT> got;
        HWND a = RegisterRecorder(&got);
        HWND b = RegisterRecorder(&got);
        // As a filter, the handle value -1 selects only messages posted to the thread itself,
        // while a null filter lets window and thread messages through.
        const HWND threadOnly = reinterpret_cast<HWND>(static_cast<intptr_t>(-1));
        struct Case {
            HWND filter;
            UINT min, max;
            UINT expected;  // WM_NULL: nothing passes
        };
        // A range of 0 to 0 means no message filter. The fifth case skips the first two posts and
        // finds WM_USER + 3. In the last one the range excludes the only message for window a,
        // WM_USER + 2, so nothing passes.
        const Case cases[] = {
            {nullptr, 0, 0, WM_USER + 1},        {a, 0, 0, WM_USER + 2},
            {b, 0, 0, WM_USER + 3},              {threadOnly, 0, 0, WM_USER + 1},
            {nullptr, WM_USER + 3, WM_USER + 9, WM_USER + 3}, {a, WM_USER + 3, WM_USER + 9, WM_NULL},
        };
        for (const Case& c : cases) {
            // Each case takes at most one of its three messages, so the rest must go before the
            // next case posts its own.
            Drain();
            PostThreadMessageW(GetCurrentThreadId(), WM_USER + 1, 0, 0);
            PostMessageW(a, WM_USER + 2, 0, 0);
            PostMessageW(b, WM_USER + 3, 0, 0);
            MSG msg{};
            BOOL found = PeekMessageW(&msg, c.filter, c.min, c.max, PM_NOREMOVE);
            EXPECT_EQ(found != FALSE, c.expected != WM_NULL);
            if (!found) continue;
            EXPECT_EQ(msg.message, c.expected);
            MSG again{};
            ASSERT_TRUE(PeekMessageW(&again, c.filter, c.min, c.max, PM_REMOVE));
            EXPECT_EQ(again.message, c.expected);  // NOREMOVE left it in place
            MSG next{};
            // Only the first case still finds something here: with WM_USER + 1 removed, WM_USER +
            // 2 is next. The other filters matched a single message.
            if (PeekMessageW(&next, c.filter, c.min, c.max, PM_NOREMOVE)) {
                EXPECT_NE(next.message, c.expected);
            }
        }
        Drain();
        MSG msg;
        EXPECT_EQ(GetMessageW(nullptr, nullptr, 0, 0), -1);
        UnregisterWindow(b);
        // The error result is -1, not 0, which is why reading loops test for a result above 0: a
        // plain truth test would go on looping on the error.
        EXPECT_EQ(GetMessageW(&msg, b, 0, 0), -1);  // not a window of this thread
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
        UnregisterWindow(a);
    });
}

TEST(Queues, PostingToAThreadWithoutQueueFails) {
    // The thread makes a queue before it ends, so the failure below shows that the queue goes away
    // with its thread, not that there never was one.
    DWORD ended = OnThread([] {
        MSG msg;
        PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE);
        return GetCurrentThreadId();
    });
    EXPECT_FALSE(PostThreadMessageW(ended, WM_USER, 0, 0));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_THREAD_ID));
    EXPECT_FALSE(PostThreadMessageW(0x7FFFFFF0u, WM_USER, 0, 0));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_THREAD_ID));
}

TEST(Queues, WaitMessageAndMsgWaitWakeForInput) {
    std::promise<DWORD> started;
    std::atomic<int> stage{0};
    // An auto-reset event (the second argument is FALSE): a wait that it satisfies also resets it.
    // The worker's last wait depends on that.
    HANDLE event = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    auto worker = std::async(std::launch::async, [&] {
        MSG msg;
        PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE);
        started.set_value(GetCurrentThreadId());
        EXPECT_TRUE(WaitMessage());
        EXPECT_TRUE(PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE));
        EXPECT_EQ(msg.message, static_cast<UINT>(WM_USER + 5));
        // The stages keep the two sides in step. The next message is posted only after the first
        // was taken, and the event is set only after the queue was drained, so each wait has one
        // possible cause to wake.
        stage = 1;
        DWORD r = MsgWaitForMultipleObjects(1, &event, FALSE, 10000, QS_ALLINPUT);
        // With one handle in the array, WAIT_OBJECT_0 + 0 stands for the event and WAIT_OBJECT_0 +
        // 1, the handle count, for input in the queue.
        EXPECT_EQ(r, WAIT_OBJECT_0 + 1);  // the queue, not the event
        Drain();
        stage = 2;
        r = MsgWaitForMultipleObjects(1, &event, FALSE, 10000, QS_ALLINPUT);
        EXPECT_EQ(r, WAIT_OBJECT_0);
        // The previous wait reset the event and the queue is empty, so neither can end this wait
        // and the 10 ms run out.
        EXPECT_EQ(MsgWaitForMultipleObjects(1, &event, FALSE, 10, QS_ALLINPUT), WAIT_TIMEOUT);
    });
    auto f = started.get_future();
    DWORD tid = Bounded(f, "worker start");
    PostThreadMessageW(tid, WM_USER + 5, 0, 0);
    while (stage < 1) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    PostThreadMessageW(tid, WM_USER + 6, 0, 0);
    while (stage < 2) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    SetEvent(event);
    Bounded(worker, "worker");
    CloseHandle(event);
}

// The display back end's idle call ("the queue ran empty") while another
// thread sends to a window of the waiting thread: its first call lets the
// send arrive before it returns, so the message is handled after it. The
// wait then calls it again before it sleeps or answers, since the handler
// may have changed what the windows show (a hand-over from another process
// that retitles a frame).
namespace idle_after_sent {
// Idle takes no arguments, so what it shares with the window's handler and the sender thread lives
// at namespace scope. Each case must reset it.
std::atomic<int> calls{0};
// The value of calls at the moment the handler got WM_APP; -1 means that it was never handled.
std::atomic<int> callsWhenHandled{-1};
HWND window = nullptr;
std::thread sender;

void Idle() {
    // Only the first call starts the sender; later ones just count. For GetMessage the course is:
    // call 1 waits until the send has arrived, the handler stores 1, call 2 lets the sender post
    // WM_USER + 9, and GetMessageW returns with it.
    if (++calls != 1) return;
    sender = std::thread([] {
        SendMessageW(window, WM_APP, 0, 0);
        // Wakes a wait that would otherwise sleep for good.
        for (auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
             calls < 2 && std::chrono::steady_clock::now() < end;)
            std::this_thread::yield();
        // Comes after a second idle call or after five seconds. If the second call is missing, the
        // wait still ends and the test fails on the count instead of hanging.
        PostMessageW(window, WM_USER + 9, 0, 0);
    });
    // Returns once the send waits in this thread's queue.
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 10000, QS_ALLINPUT);
}
}  // namespace idle_after_sent

TEST(Queues, TheIdleCallRunsAgainAfterASentMessageIsHandled) {
    namespace s = idle_after_sent;
    struct Case {
        const char* wait;
        std::function<void()> run;
    };
    const Case cases[] = {
        {"GetMessage", [] {
             MSG msg;
             EXPECT_EQ(GetMessageW(&msg, nullptr, 0, 0), 1);
             EXPECT_EQ(msg.message, static_cast<UINT>(WM_USER + 9));
         }},
        {"WaitMessage", [] { EXPECT_TRUE(WaitMessage()); }},
        {"PeekMessage", [] {
             MSG msg;
             // A peek does not block, so both the handling and the second idle call must happen
             // within this one call. Its result is not checked, because WM_USER + 9 may or may not
             // have arrived by then.
             PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wait);
        OnThread([&] {
            MSG msg;
            PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE);  // makes the queue
            s::calls = 0;
            s::callsWhenHandled = -1;
            s::window = platform::RegisterWindowHandle([](HWND, UINT m, WPARAM, LPARAM) -> LRESULT {
                if (m == WM_APP) s::callsWhenHandled = s::calls.load();
                return 0;
            });
            platform::detail::InputCalls calls{};
            calls.idle = &s::Idle;
            platform::detail::SetInputCalls(calls);
            c.run();
            // Taken out straight after the wait under test, so that the Drain below does not run
            // Idle.
            platform::detail::SetInputCalls(platform::detail::InputCalls{});
            // The sender must be finished before Drain, or its post could arrive afterwards. The
            // next case also assigns to this thread object, and assigning to one that is still
            // joinable ends the program.
            s::sender.join();
            // Exactly 1: the send arrived during the first idle call and was handled before the
            // second.
            EXPECT_EQ(s::callsWhenHandled, 1);
            EXPECT_GE(s::calls, 2);
            Drain();
            UnregisterWindow(s::window);
        });
    }
}

// ---------------------------------------------------------------- windows and SendMessage

TEST(Windows, HandlesEncodeTheProcessAndFitADouble) {
    OnThread([] {
        std::vector<HWND> windows;
        for (int i = 0; i < 50; ++i) windows.push_back(RegisterRecorder(nullptr));
        for (HWND w : windows) {
            uint64_t value = reinterpret_cast<uintptr_t>(w);
            // A double holds every integer up to 2^53 exactly, so a handle below that survives
            // being stored as a number. The round trip below checks it.
            EXPECT_LT(value, uint64_t(1) << 53);
            // The process id sits above the low 24 bits. A 22-bit process id therefore gives a
            // handle of at most 46 bits, well below the limit of 53.
            EXPECT_EQ(value >> 24, static_cast<uint64_t>(getpid()));
            EXPECT_EQ(platform::ProcessIdOfWindow(w), GetCurrentProcessId());
            double stored = static_cast<double>(value);
            HWND back = reinterpret_cast<HWND>(static_cast<uintptr_t>(static_cast<uint64_t>(stored)));
            EXPECT_EQ(back, w);
            EXPECT_TRUE(IsWindow(back));
            DWORD pid = 0;
            EXPECT_EQ(GetWindowThreadProcessId(w, &pid), GetCurrentThreadId());
            EXPECT_EQ(pid, GetCurrentProcessId());
        }
        for (HWND w : windows) UnregisterWindow(w);
    });
}

TEST(Windows, WindowObjectIsKeptWithTheHandle) {
    int object = 0;
    HWND w = platform::RegisterWindowHandle([](HWND, UINT, WPARAM, LPARAM) -> LRESULT { return 0; }, &object);
    EXPECT_EQ(platform::WindowObject(w), &object);
    EXPECT_TRUE(UnregisterWindow(w));
    EXPECT_EQ(platform::WindowObject(w), nullptr);
    EXPECT_FALSE(UnregisterWindow(w));
}

TEST(Windows, StaleHandleIsDetectedAfterItsSlotIsReused) {
    OnThread([] {
        std::vector<UINT> oldMessages, newMessages;
        HWND stale = RegisterRecorder(&oldMessages, 1);
        ASSERT_TRUE(UnregisterWindow(stale));
        // The low 16 bits of a handle are its slot. With the process id starting at bit 24, bits
        // 16 to 23 are left to tell apart two windows that had the same slot.
        const uint64_t slotMask = 0xFFFF;
        uint64_t staleSlot = reinterpret_cast<uintptr_t>(stale) & slotMask;
        // Register and drop windows until one gets the old slot (the table
        // hands out every unused slot first, then the oldest freed ones).
        HWND reused = nullptr;
        // 140000 rounds are more than twice the 65536 values a 16-bit slot can take, so the old
        // slot comes up again before the loop gives up.
        for (int i = 0; i < 140000 && !reused; ++i) {
            HWND w = RegisterRecorder(&newMessages, 2);
            ASSERT_NE(w, nullptr);
            if ((reinterpret_cast<uintptr_t>(w) & slotMask) == staleSlot)
                reused = w;
            else
                UnregisterWindow(w);
        }
        ASSERT_NE(reused, nullptr);
        EXPECT_NE(reused, stale);
        EXPECT_TRUE(IsWindow(reused));
        EXPECT_FALSE(IsWindow(stale));
        // The old handler would answer 1 and the new one 2, so 0 shows that the stale handle
        // reached neither.
        EXPECT_EQ(SendMessageW(stale, WM_USER, 0, 0), 0);
        EXPECT_FALSE(PostMessageW(stale, WM_USER, 0, 0));
        EXPECT_EQ(SendMessageW(reused, WM_USER, 0, 0), 2);
        EXPECT_EQ(newMessages, std::vector<UINT>{WM_USER});
        EXPECT_TRUE(oldMessages.empty());
        UnregisterWindow(reused);
    });
}

TEST(Windows, SendMessageOnTheOwnerThreadCallsDirectly) {
    std::vector<UINT> seen;
    HWND w = RegisterRecorder(&seen, 42);
    // This thread reads no messages here, so the 42 can only come from a direct call of the
    // handler.
    EXPECT_EQ(SendMessageW(w, WM_COMMAND, 0, 0), 42);
    EXPECT_EQ(seen, std::vector<UINT>{WM_COMMAND});
    UnregisterWindow(w);
}

TEST(Windows, SendMessageBothWaysAtOnceDoesNotDeadlock) {
    constexpr int kRounds = 200;
    std::promise<HWND> windowA, windowB;
    // Shared futures, because each handle is read several times: by the other side's thread and by
    // its window's handler, which holds its own copy. A plain future can be read once and cannot
    // be copied.
    std::shared_future<HWND> fa = windowA.get_future().share(), fb = windowB.get_future().share();
    std::atomic<int> finished{0};
    // Each window answers wParam + its own offset; WM_USER + 1 makes the
    // handler itself send to the other thread's window (nested sending).
    auto side = [&](std::promise<HWND>& mine, std::shared_future<HWND> theirs, LRESULT offset, LRESULT other) {
        HWND own = platform::RegisterWindowHandle([offset, theirs](HWND, UINT m, WPARAM w, LPARAM) -> LRESULT {
            // Runs while the other thread is itself blocked in SendMessageW, so that thread must
            // answer this inner send from within its own wait. If it did not, both would wait for
            // good.
            if (m == WM_USER + 1) return SendMessageW(theirs.get(), WM_USER, w, 0) + offset;
            return static_cast<LRESULT>(w) + offset;
        });
        mine.set_value(own);
        HWND target = theirs.get();
        int wrong = 0;
        for (int i = 0; i < kRounds; ++i) {
            if (SendMessageW(target, WM_USER, i, 0) != i + other) ++wrong;
            // Traced for side A (offset 1000, other 2000) with i = 20: B's handler sends 20 back
            // to A, gets 1020 and adds 2000, which makes 3020 = i + offset + other.
            if (i % 20 == 0 && SendMessageW(target, WM_USER + 1, i, 0) != i + offset + other) ++wrong;
        }
        // Keep answering until the other side is done too.
        ++finished;
        // The side that finishes first must stay alive and keep answering. If its thread ended,
        // the other side's remaining sends would return 0 and count as wrong.
        while (finished < 2) {
            MSG msg;
            while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
            // Raising finished wakes no queue, so the wait is cut to 5 ms to look at the counter
            // again.
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
        }
        return wrong;
    };
    auto a = std::async(std::launch::async, [&] { return side(windowA, fb, 1000, 2000); });
    auto b = std::async(std::launch::async, [&] { return side(windowB, fa, 2000, 1000); });
    EXPECT_EQ(Bounded(a, "thread A (SendMessage deadlock?)", 30), 0);
    EXPECT_EQ(Bounded(b, "thread B (SendMessage deadlock?)", 30), 0);
}

TEST(Windows, SendMessageToAWindowWhoseThreadEndedReturnsZero) {
    std::vector<UINT> seen;
    // The window is never unregistered: the end of its thread alone must make the handle invalid.
    HWND orphan = OnThread([&] { return RegisterRecorder(&seen, 5); });
    EXPECT_FALSE(IsWindow(orphan));
    EXPECT_EQ(SendMessageW(orphan, WM_USER, 0, 0), 0);
    EXPECT_FALSE(PostMessageW(orphan, WM_USER, 0, 0));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
    EXPECT_TRUE(seen.empty());
}

TEST(Windows, SenderWaitingWhenTheOwnerEndsGetsZero) {
    std::promise<HWND> made;
    std::promise<void> messageQueued;
    std::atomic<bool> called{false};
    // The owner never reads its queue; it ends once the message is queued.
    std::thread owner([&] {
        HWND w = platform::RegisterWindowHandle([&](HWND, UINT, WPARAM, LPARAM) -> LRESULT {
            called = true;
            return 9;
        });
        made.set_value(w);
        // Blocks on a future and not on the message queue, so the pending send cannot be answered
        // while the owner waits here.
        messageQueued.get_future().wait_for(std::chrono::seconds(10));
    });
    HWND w = made.get_future().get();
    auto sender = std::async(std::launch::async, [w] { return SendMessageW(w, WM_USER, 0, 0); });
    // Give the sender time to queue its message, then end the owner.
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    messageQueued.set_value();
    owner.join();
    // An answer from the handler would be 9. The 0 shows that the end of the owner released the
    // sender without running it.
    EXPECT_EQ(Bounded(sender, "sender"), 0);
    EXPECT_FALSE(called);
}

TEST(Windows, PostMessageToADeadHandleFails) {
    struct Case {
        const char* what;
        HWND hwnd;
        DWORD error;
    };
    HWND gone = RegisterRecorder(nullptr);
    UnregisterWindow(gone);
    uintptr_t noProcess = (uintptr_t(0x3FFFFF) << 24) | (1u << 16) | 1;  // above any pid
    // Carries this process's own id, so that only the slot number makes the handle invalid.
    uintptr_t slotZero = (uintptr_t(getpid()) << 24) | (1u << 16);
    const Case cases[] = {
        {"unregistered", gone, ERROR_INVALID_WINDOW_HANDLE},
        {"slot 0", reinterpret_cast<HWND>(slotZero), ERROR_INVALID_WINDOW_HANDLE},
        {"no such process", reinterpret_cast<HWND>(noProcess), ERROR_INVALID_WINDOW_HANDLE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(PostMessageW(c.hwnd, WM_USER, 0, 0));
        // Read directly after the failed post, before the calls below can set another error.
        EXPECT_EQ(GetLastError(), c.error);
        EXPECT_FALSE(IsWindow(c.hwnd));
        EXPECT_EQ(SendMessageW(c.hwnd, WM_USER, 0, 0), 0);
        EXPECT_EQ(GetWindowThreadProcessId(c.hwnd, nullptr), 0u);
    }
}

TEST(Windows, AnotherProcessWindowLivesWithItsProcess) {
    // The child prints its window's handle as a decimal number and then lives until its input is
    // closed.
    child_test::Child child({child_test::SyncChildPath(), "window"});
    ASSERT_TRUE(child.started());
    std::string line = child.ReadLine();
    ASSERT_FALSE(line.empty());
    HWND foreign = reinterpret_cast<HWND>(static_cast<uintptr_t>(std::stoull(line)));
    EXPECT_LT(std::stoull(line), uint64_t(1) << 53);
    EXPECT_NE(platform::ProcessIdOfWindow(foreign), GetCurrentProcessId());
    EXPECT_TRUE(IsWindow(foreign));
    DWORD pid = 0;
    // For a window of another process the thread id is given as 0, while the process id is still
    // filled in. A zero result alone therefore does not mean that the window is gone.
    EXPECT_EQ(GetWindowThreadProcessId(foreign, &pid), 0u);
    EXPECT_EQ(pid, platform::ProcessIdOfWindow(foreign));
    // A post is queued there, whether or not the owner ever reads it.
    EXPECT_TRUE(PostMessageW(foreign, WM_USER, 0, 0));
    child.CloseInput();
    EXPECT_EQ(child.Wait(), 0);
    EXPECT_FALSE(IsWindow(foreign));
}

// ---------------------------------------------------------------- registered messages

TEST(RegisteredMessages, OneIdPerNameIgnoringCase) {
    UINT a = RegisterWindowMessageW(L"StartSimulation");
    UINT b = RegisterWindowMessageW(L"STARTSIMULATION");
    UINT c = RegisterWindowMessageW(L"startsimulation");
    UINT d = RegisterWindowMessageW(L"KillThreadMessage");
    UINT e = RegisterWindowMessageW(L"\x00C4rger");
    // Folding covers letters beyond ASCII: this is the same word with its first letter in the
    // other case. The hex escape ends before the R because R is no hex digit.
    UINT f = RegisterWindowMessageW(L"\x00E4RGER");
    EXPECT_GE(a, 0xC000u);
    EXPECT_LE(a, 0xFFFFu);
    EXPECT_EQ(a, b);
    EXPECT_EQ(a, c);
    EXPECT_NE(a, d);
    EXPECT_GE(d, 0xC000u);
    EXPECT_EQ(e, f);
    EXPECT_NE(e, a);
    EXPECT_EQ(RegisterWindowMessageW(nullptr), 0u);
    EXPECT_EQ(RegisterWindowMessageW(L""), 0u);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
}

TEST(RegisteredMessages, SameIdInAnotherProcess) {
    UINT here = RegisterWindowMessageW(L"ProgressIndicator");
    // The first name was registered here and is looked up by the child in capitals. The second
    // goes the other way and is asked for here only after the child has ended, so its id must
    // outlast the process that made it.
    child_test::Child child({child_test::SyncChildPath(), "register", "PROGRESSINDICATOR", "OnlyInTheChild"});
    EXPECT_EQ(child.ReadLine(), std::to_string(here));
    std::string childOnly = child.ReadLine();
    EXPECT_EQ(child.Wait(), 0);
    ASSERT_FALSE(childOnly.empty());
    EXPECT_EQ(RegisterWindowMessageW(L"onlyinthechild"), static_cast<UINT>(std::stoul(childOnly)));
}

TEST(RegisteredMessages, DamagedTableLinesAreSkipped) {
    testing_support::TempDir runtime;
    mkdir((runtime.path() + "/veltra").c_str(), 0700);
    // Two lines count: C123 known and C130, whose %20 is a space. The others lack a name, have an
    // id that is too low or no hex number, reuse the id C123, break off inside an escape, or
    // repeat the name known.
    runtime.write("veltra/registered-messages",
                  "C123 known\n"
                  "garbage line\n"
                  "C124\n"
                  "0001 toolow\n"
                  "ZZZZ badhex\n"
                  "C123 clash\n"
                  "C130 with%20space\n"
                  "C131 bad%2\n"
                  "C140 known\n");
    // Only the child gets the prepared runtime folder, so the damaged table does not affect the
    // names this process registers.
    child_test::Child child({child_test::SyncChildPath(), "register", "KNOWN", "with space", "clash",
                             "fresh"},
                            {"XDG_RUNTIME_DIR=" + runtime.path()});
    // The first line for a name wins. C140 does not count as used either, since otherwise the new
    // names below would start at C141.
    EXPECT_EQ(child.ReadLine(), std::to_string(0xC123));
    EXPECT_EQ(child.ReadLine(), std::to_string(0xC130));
    EXPECT_EQ(child.ReadLine(), std::to_string(0xC131));  // after the highest good id
    EXPECT_EQ(child.ReadLine(), std::to_string(0xC132));
    EXPECT_EQ(child.Wait(), 0);
}

// ---------------------------------------------------------------- timers

std::atomic<int> g_timerProcCalls{0};
// A timer procedure gets no pointer to data of its own, so the id to count and the counter are
// globals. The id is set and compared on the same thread.
UINT_PTR g_timerProcId = 0;
void CountingTimerProc(HWND, UINT message, UINT_PTR id, DWORD) {
    if (message == WM_TIMER && id == g_timerProcId) ++g_timerProcCalls;
}

TEST(Timers, WindowTimerDeliversWmTimerThroughTheQueue) {
    OnThread([] {
        std::vector<UINT> seen;
        HWND w = RegisterRecorder(&seen);
        EXPECT_EQ(SetTimer(w, 7, 10, nullptr), 7u);
        int timers = 0;
        MSG msg;
        while (timers < 3 && GetMessageW(&msg, nullptr, 0, 0) > 0) {
            if (msg.message == WM_TIMER) {
                EXPECT_EQ(msg.hwnd, w);
                EXPECT_EQ(msg.wParam, 7u);
                ++timers;
            }
            // With no timer procedure given, the dispatch hands WM_TIMER to the window's handler.
            // The third message is dispatched before the loop checks its count, so seen holds
            // exactly three.
            DispatchMessageW(&msg);
        }
        EXPECT_EQ(timers, 3);
        EXPECT_EQ(seen, std::vector<UINT>(3, WM_TIMER));
        EXPECT_TRUE(KillTimer(w, 7));
        EXPECT_FALSE(KillTimer(w, 7));
        UnregisterWindow(w);
    });
}

TEST(Timers, AtMostOneWmTimerWaitsPerTimer) {
    OnThread([] {
        // Without a window the id passed in does not name a new timer; the call picks one and
        // returns it, and that id is what the message and KillTimer use.
        UINT_PTR id = SetTimer(nullptr, 0, 200, nullptr);
        ASSERT_NE(id, 0u);
        std::this_thread::sleep_for(std::chrono::milliseconds(450));  // two periods without reading
        MSG msg;
        ASSERT_TRUE(PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE));
        EXPECT_EQ(msg.message, static_cast<UINT>(WM_TIMER));
        EXPECT_EQ(msg.hwnd, nullptr);
        EXPECT_EQ(msg.wParam, id);
        // Periods ended at 200 and 400 ms, yet only one message was waiting. The next is due at
        // 600 ms, so the queue is empty now.
        EXPECT_FALSE(PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE));
        EXPECT_TRUE(KillTimer(nullptr, id));
        // Longer than one period: a timer that was still running would have put a message in the
        // queue by the end of it.
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
        EXPECT_FALSE(PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE));
    });
}

TEST(Timers, TimerProcedureIsCalledByDispatch) {
    OnThread([] {
        g_timerProcCalls = 0;
        // The procedure runs only from DispatchMessageW on this thread, so the id is stored before
        // the first call compares it.
        g_timerProcId = SetTimer(nullptr, 0, 10, CountingTimerProc);
        ASSERT_NE(g_timerProcId, 0u);
        // The same id replaces the timer instead of adding one.
        EXPECT_EQ(SetTimer(nullptr, g_timerProcId, 10, CountingTimerProc), g_timerProcId);
        MSG msg;
        while (g_timerProcCalls < 2 && GetMessageW(&msg, nullptr, 0, 0) > 0) DispatchMessageW(&msg);
        EXPECT_EQ(g_timerProcCalls, 2);
        KillTimer(nullptr, g_timerProcId);
        // A WM_TIMER naming a procedure that no timer has is not called.
        MSG forged{nullptr, WM_TIMER, g_timerProcId, reinterpret_cast<LPARAM>(&CountingTimerProc), 0, {0, 0}};
        // The message carries the matching id and the procedure's address, so a call would raise
        // the counter. The timer was killed above, so the dispatch must find no timer with this
        // procedure and leave the address alone.
        DispatchMessageW(&forged);
        EXPECT_EQ(g_timerProcCalls, 2);
    });
}

TEST(Timers, EndWithTheirWindow) {
    OnThread([] {
        HWND w = RegisterRecorder(nullptr);
        ASSERT_NE(SetTimer(w, 1, 10, nullptr), 0u);
        // Unregistering the window also removes its timer, so the KillTimer below finds nothing to
        // stop.
        UnregisterWindow(w);
        EXPECT_FALSE(KillTimer(w, 1));
        // A timer cannot be set for a handle that is no longer a window; 0 is the failure result.
        EXPECT_EQ(SetTimer(w, 1, 10, nullptr), 0u);
        // Three periods of the old timer. If it had outlived its window, a WM_TIMER would be
        // waiting afterwards.
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        MSG msg;
        EXPECT_FALSE(PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE));
    });
}

}  // namespace
