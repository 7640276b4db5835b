// Messages to windows of other processes: sends with their answers, posts,
// windows and processes that are gone, peers refused as of another user,
// peers that never answer, sends that cross. The other process is the sync
// child serving a window ("serve") or holding one it never reads ("window").
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "platform/files.h"
#include "platform/messages.h"
#include "platform/sync.h"
#include "testing/ChildProcess.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kLineMs = 60000;  // generous: the machine may be loaded

long long ElapsedMs(Clock::time_point start) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

HWND HandleOf(const std::string& text) {
    return reinterpret_cast<HWND>(static_cast<uintptr_t>(std::stoull(text.empty() ? "0" : text)));
}

std::string Text(HWND hwnd) { return std::to_string(reinterpret_cast<uintptr_t>(hwnd)); }

std::string Got(UINT message, uint64_t wParam, int64_t lParam) {
    return "got " + std::to_string(message) + " " + std::to_string(wParam) + " " + std::to_string(lParam);
}

// A child process and its window.
struct OtherProcess {
    explicit OtherProcess(const char* mode = "serve") : child({child_test::SyncChildPath(), mode}) {
        window = HandleOf(child.ReadLine(kLineMs));
    }
    std::string Line() { return child.ReadLine(kLineMs); }
    // Carries out a command of "serve" and gives its answer line.
    std::string Command(const std::string& line) {
        child.WriteLine(line);
        return Line();
    }
    DWORD pid() const { return platform::ProcessIdOfWindow(window); }

    child_test::Child child;
    HWND window = nullptr;
};

// The other-process time-out for one test.
class TimeoutFor {
public:
    explicit TimeoutFor(DWORD milliseconds) : old_(platform::OtherProcessTimeout()) {
        platform::SetOtherProcessTimeout(milliseconds);
    }
    ~TimeoutFor() { platform::SetOtherProcessTimeout(old_); }

private:
    DWORD old_;
};

// A thread of this process that owns a window answering wParam x 3 and
// runs its message loop; work handed to it runs on it between messages.
class OwnerThread {
public:
    OwnerThread() {
        std::promise<void> ready;
        thread_ = std::thread([this, &ready] {
            window_ = platform::RegisterWindowHandle([this](HWND, UINT m, WPARAM w, LPARAM) -> LRESULT {
                std::lock_guard<std::mutex> lock(mutex_);
                seen_.push_back(m);
                return static_cast<LRESULT>(w * 3);
            });
            tid_ = GetCurrentThreadId();
            ready.set_value();
            MSG msg;
            while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
                if (!msg.hwnd && msg.message == WM_APP)
                    (*std::unique_ptr<std::function<void()>>(reinterpret_cast<std::function<void()>*>(msg.lParam)))();
                else
                    DispatchMessageW(&msg);
            }
        });
        ready.get_future().wait();
    }
    ~OwnerThread() {
        PostThreadMessageW(tid_, WM_QUIT, 0, 0);
        thread_.join();
    }
    HWND window() const { return window_; }
    std::vector<UINT> seen() {
        std::lock_guard<std::mutex> lock(mutex_);
        return seen_;
    }
    // Runs `work` on the owner thread; its result comes through the future.
    std::future<LRESULT> Run(std::function<LRESULT()> work) {
        auto task = std::make_shared<std::packaged_task<LRESULT()>>(std::move(work));
        std::future<LRESULT> result = task->get_future();
        auto* call = new std::function<void()>([task] { (*task)(); });
        EXPECT_TRUE(PostThreadMessageW(tid_, WM_APP, 0, reinterpret_cast<LPARAM>(call)));
        return result;
    }

private:
    std::thread thread_;
    HWND window_ = nullptr;
    DWORD tid_ = 0;
    std::mutex mutex_;  // guards seen_
    std::vector<UINT> seen_;
};

// Refuses every peer for one test.
struct RefusingPeers {
    RefusingPeers() { platform::RefuseAllPeersForTesting(true); }
    ~RefusingPeers() { platform::RefuseAllPeersForTesting(false); }
};

}  // namespace

TEST(OtherProcessWindows, SendAndPostCarryTheirNumbersToTheOwnerThread) {
    OtherProcess other;
    ASSERT_NE(other.window, nullptr);
    ASSERT_NE(other.pid(), GetCurrentProcessId());
    EXPECT_TRUE(IsWindow(other.window));
    // The owner listens on a socket file that only its user may use.
    const std::string folder = platform::RuntimeFolder() + "/windows";
    struct stat st {};
    ASSERT_EQ(stat((folder + "/" + std::to_string(other.pid()) + ".sock").c_str(), &st), 0);
    EXPECT_TRUE(S_ISSOCK(st.st_mode));
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    ASSERT_EQ(stat(folder.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 077, 0u);

    struct Case {
        UINT message;
        uint64_t wParam;
        int64_t lParam;
    };
    // Full 64-bit values travel as they are; the answer is wParam x 2 + lParam.
    const Case cases[] = {
        {WM_USER + 1, 20, 3},
        {WM_USER + 2, uint64_t(1) << 40, -1},
        {0xC123, 0, -(int64_t(1) << 50)},
        {WM_NULL, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        SetLastError(0);
        LRESULT answer = SendMessageW(other.window, c.message, static_cast<WPARAM>(c.wParam), c.lParam);
        EXPECT_EQ(answer, static_cast<LRESULT>(c.wParam * 2 + static_cast<uint64_t>(c.lParam)));
        EXPECT_EQ(GetLastError(), 0u);
        EXPECT_EQ(other.Line(), Got(c.message, c.wParam, c.lParam));
    }
    // A system message whose parameters are addresses does not travel.
    const wchar_t caption[] = L"text";
    SetLastError(0);
    EXPECT_EQ(SendMessageW(other.window, 0x000C /* WM_SETTEXT */, 0, reinterpret_cast<LPARAM>(caption)), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    EXPECT_FALSE(PostMessageW(other.window, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(caption)));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    EXPECT_EQ(SendMessageW(other.window, WM_CLOSE, 0, 0), 0);
    EXPECT_EQ(other.Line(), Got(WM_CLOSE, 0, 0));  // the next it saw

    // Posts return at once and arrive in posting order.
    for (const Case& c : cases) EXPECT_TRUE(PostMessageW(other.window, c.message, static_cast<WPARAM>(c.wParam), c.lParam));
    for (const Case& c : cases) EXPECT_EQ(other.Line(), Got(c.message, c.wParam, c.lParam));
}

TEST(OtherProcessWindows, WindowsAndProcessesThatAreGoneGiveZeroAtOnce) {
    TimeoutFor timeout(120000);  // "at once" is far below it
    enum class End { DestroyWindow, EndProcess, KillProcess };
    const struct {
        const char* what;
        End end;
    } cases[] = {
        {"window destroyed", End::DestroyWindow},
        {"process ended", End::EndProcess},
        {"process killed", End::KillProcess},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        OtherProcess other;
        ASSERT_NE(other.window, nullptr);
        ASSERT_EQ(SendMessageW(other.window, WM_USER, 1, 0), 2);
        ASSERT_EQ(other.Line(), Got(WM_USER, 1, 0));
        switch (c.end) {
        case End::DestroyWindow:
            ASSERT_EQ(other.Command("destroy"), "destroyed");
            break;
        case End::EndProcess: {
            other.child.CloseInput();
            ASSERT_EQ(other.child.Wait(kLineMs), 0);
            // A process that ends takes its socket and marker files with it.
            const std::string files = platform::RuntimeFolder() + "/windows/" + std::to_string(other.pid());
            EXPECT_NE(access((files + ".sock").c_str(), F_OK), 0);
            EXPECT_NE(access((files + ".lock").c_str(), F_OK), 0);
            break;
        }
        case End::KillProcess:
            // Its socket file stays behind.
            ASSERT_EQ(kill(static_cast<pid_t>(other.pid()), SIGKILL), 0);
            ASSERT_EQ(other.child.Wait(kLineMs), 128 + SIGKILL);
            break;
        }
        const auto start = Clock::now();
        SetLastError(0);
        EXPECT_EQ(SendMessageW(other.window, WM_USER, 1, 0), 0);
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
        SetLastError(0);
        EXPECT_FALSE(PostMessageW(other.window, WM_USER, 1, 0));
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
        EXPECT_LT(ElapsedMs(start), 60000);
        if (c.end != End::DestroyWindow) {
            EXPECT_FALSE(IsWindow(other.window));
        }
    }
}

TEST(OtherProcessWindows, ASenderWaitingWhenTheOtherProcessDiesGetsZero) {
    TimeoutFor timeout(120000);
    OtherProcess other("window");  // never reads its queue
    ASSERT_NE(other.window, nullptr);
    auto sender = std::async(std::launch::async, [&] {
        SetLastError(0);
        LRESULT answer = SendMessageW(other.window, WM_USER, 1, 0);
        return std::make_pair(answer, GetLastError());
    });
    // Whether the send has reached it or not, its end ends the wait.
    ASSERT_EQ(kill(static_cast<pid_t>(other.pid()), SIGKILL), 0);
    ASSERT_EQ(sender.wait_for(std::chrono::seconds(60)), std::future_status::ready);
    auto [answer, error] = sender.get();
    EXPECT_EQ(answer, 0);
    EXPECT_EQ(error, static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
}

TEST(OtherProcessWindows, PeersOfAnotherUserAreRefused) {
    const uint32_t own = static_cast<uint32_t>(geteuid());
    EXPECT_TRUE(platform::AcceptsPeerUser(own));
    EXPECT_FALSE(platform::AcceptsPeerUser(own + 1));
    EXPECT_EQ(platform::AcceptsPeerUser(0), own == 0);

    OtherProcess other;
    ASSERT_NE(other.window, nullptr);
    OwnerThread owner;
    {
        // This process refuses: neither its calls go out nor the child's come in.
        RefusingPeers refusing;
        const auto start = Clock::now();
        SetLastError(0);
        EXPECT_EQ(SendMessageW(other.window, WM_USER + 1, 1, 1), 0);
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
        EXPECT_FALSE(PostMessageW(other.window, WM_USER + 2, 1, 1));
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
        EXPECT_LT(ElapsedMs(start), static_cast<long long>(platform::OtherProcessTimeout()));
        EXPECT_EQ(other.Command("send " + Text(owner.window()) + " 1027 5 0"), "sending");
        EXPECT_EQ(other.Line(), "sent 0 1400");
    }
    EXPECT_TRUE(owner.seen().empty());
    // Accepted again: the next message the child sees is this one, so the
    // refused ones never arrived.
    EXPECT_EQ(SendMessageW(other.window, WM_USER + 3, 2, 0), 4);
    EXPECT_EQ(other.Line(), Got(WM_USER + 3, 2, 0));
    EXPECT_EQ(other.Command("send " + Text(owner.window()) + " 1027 5 0"), "sending");
    EXPECT_EQ(other.Line(), "sent 15 0");

    // The child refuses this process.
    EXPECT_EQ(other.Command("refuse"), "refused");
    SetLastError(0);
    EXPECT_EQ(SendMessageW(other.window, WM_USER + 4, 1, 1), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
    EXPECT_FALSE(PostMessageW(other.window, WM_USER + 4, 1, 1));
    EXPECT_EQ(other.Command("send " + Text(owner.window()) + " 1027 5 0"), "sending");
    EXPECT_EQ(other.Line(), "sent 0 1400");
}

TEST(OtherProcessWindows, APeerThatNeverAnswersTimesOut) {
    TimeoutFor timeout(300);
    const struct {
        const char* what;
        const char* mode;
        bool stop;         // the whole process stopped: it takes no call at all
    } cases[] = {
        {"owner thread never reads its queue", "window", false},
        {"process stopped", "serve", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        OtherProcess other(c.mode);
        ASSERT_NE(other.window, nullptr);
        if (c.stop) {
            ASSERT_EQ(kill(static_cast<pid_t>(other.pid()), SIGSTOP), 0);
        }
        auto start = Clock::now();
        SetLastError(0);
        EXPECT_EQ(SendMessageW(other.window, WM_USER, 1, 0), 0);
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_TIMEOUT));
        EXPECT_GE(ElapsedMs(start), 290);
        // A post waits only for the process to take it, not for its owner thread.
        SetLastError(0);
        start = Clock::now();
        BOOL posted = PostMessageW(other.window, WM_USER, 2, 0);
        EXPECT_EQ(posted, c.stop ? FALSE : TRUE);
        if (c.stop) {
            EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_TIMEOUT));
            EXPECT_GE(ElapsedMs(start), 290);
            ASSERT_EQ(kill(static_cast<pid_t>(other.pid()), SIGCONT), 0);
        }
    }
}

TEST(OtherProcessWindows, SendsThatCrossDoNotDeadlock) {
    // Long enough that only a real answer ends the sends.
    TimeoutFor timeout(120000);
    OtherProcess other;
    ASSERT_NE(other.window, nullptr);
    ASSERT_EQ(other.Command("timeout 120000"), "timeout");
    OwnerThread owner;

    // Both send at once: the owner thread sends only after the child has
    // started its send to the owner's window, and reads no message before.
    std::promise<void> go;
    std::shared_future<void> gate = go.get_future().share();
    std::future<LRESULT> ours = owner.Run([&, gate] {
        gate.wait();
        return SendMessageW(other.window, WM_USER + 1, 20, 3);
    });
    other.child.WriteLine("send " + Text(owner.window()) + " 1030 4 0");
    ASSERT_EQ(other.Line(), "sending");
    go.set_value();
    ASSERT_EQ(ours.wait_for(std::chrono::seconds(120)), std::future_status::ready);
    EXPECT_EQ(ours.get(), 43);
    // The child handles our message while it waits (or just after its send).
    std::vector<std::string> lines = {other.Line(), other.Line()};
    std::sort(lines.begin(), lines.end());
    EXPECT_EQ(lines, (std::vector<std::string>{Got(WM_USER + 1, 20, 3), "sent 12 0"}));

    // A send answered by a send back: the child's procedure sends to the
    // owner's window while the owner thread waits for it.
    std::future<LRESULT> nested = owner.Run([&] {
        return SendMessageW(other.window, WM_USER + 5, reinterpret_cast<WPARAM>(owner.window()), 0);
    });
    ASSERT_EQ(nested.wait_for(std::chrono::seconds(120)), std::future_status::ready);
    EXPECT_EQ(nested.get(), static_cast<LRESULT>(reinterpret_cast<uintptr_t>(owner.window()) * 2));
    EXPECT_EQ(other.Line(), Got(WM_USER + 5, reinterpret_cast<uintptr_t>(owner.window()), 0));
    EXPECT_EQ(other.Line(), "nested 21 0");
    EXPECT_EQ(owner.seen(), (std::vector<UINT>{1030, WM_USER + 6}));
}
