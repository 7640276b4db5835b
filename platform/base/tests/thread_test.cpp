// Thread objects: the message loop with idle processing and WM_QUIT, thread
// message maps with registered ids, worker threads, AfxEndThread.
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <vector>

#include "platform/messages.h"
#include "platform/sync.h"
#include "platform/thread.h"

namespace {

UINT g_startId = 0;  // registered at run time, as the callers' ids are
UINT g_stopId = 0;

class Recorder {
public:
    void Add(UINT message, WPARAM w) {
        std::lock_guard<std::mutex> lock(lock_);
        calls_.push_back({message, w});
    }
    std::vector<std::pair<UINT, WPARAM>> Calls() {
        std::lock_guard<std::mutex> lock(lock_);
        return calls_;
    }

private:
    std::mutex lock_;  // guards calls_
    std::vector<std::pair<UINT, WPARAM>> calls_;
};

class BaseThread : public CWinThread {
public:
    explicit BaseThread(Recorder* recorder) : recorder_(recorder) {}
    void OnStart(WPARAM w, LPARAM) { recorder_->Add(g_startId, w); }
    void OnBaseOnly(WPARAM w, LPARAM) { recorder_->Add(WM_USER + 2, w); }

protected:
    Recorder* recorder_;
    DECLARE_THREAD_MESSAGE_MAP()
};

BEGIN_THREAD_MESSAGE_MAP(BaseThread, CWinThread)
ON_REGISTERED_THREAD_MESSAGE(g_startId, &BaseThread::OnStart)
ON_THREAD_MESSAGE(WM_USER + 2, &BaseThread::OnBaseOnly)
END_THREAD_MESSAGE_MAP()

// Overrides the base's handler for "start", adds its own ones, counts idle
// calls, and sleeps in WaitMessage when idle as a model thread does.
class LoopThread : public BaseThread {
public:
    explicit LoopThread(Recorder* recorder) : BaseThread(recorder) {}
    std::atomic<int> idleCalls{0};
    std::atomic<int> initCalls{0};
    std::atomic<int> exitCalls{0};
    BOOL InitInstance() override {
        ++initCalls;
        return TRUE;
    }
    BOOL OnIdle(LONG count) override {
        ++idleCalls;
        CWinThread::OnIdle(count);
        WaitMessage();
        return FALSE;
    }
    int ExitInstance() override {
        ++exitCalls;
        return CWinThread::ExitInstance() + 100;
    }
    void OnStartDerived(WPARAM w, LPARAM) { recorder_->Add(g_startId + 1000, w); }
    void OnStop(WPARAM, LPARAM) { PostQuitMessage(5); }

    DECLARE_THREAD_MESSAGE_MAP()
};

BEGIN_THREAD_MESSAGE_MAP(LoopThread, BaseThread)
ON_REGISTERED_THREAD_MESSAGE(g_startId, &LoopThread::OnStartDerived)
ON_REGISTERED_THREAD_MESSAGE(g_stopId, &LoopThread::OnStop)
END_THREAD_MESSAGE_MAP()

void RegisterIds() {
    g_startId = RegisterWindowMessageW(L"TestThreadStart");
    g_stopId = RegisterWindowMessageW(L"TestThreadStop");
    ASSERT_NE(g_startId, 0u);
    ASSERT_NE(g_stopId, 0u);
}

TEST(ThreadObjects, MessageLoopDispatchesThroughTheMapInOrder) {
    RegisterIds();
    Recorder recorder;
    auto* thread = new LoopThread(&recorder);
    thread->m_bAutoDelete = FALSE;
    ASSERT_TRUE(thread->CreateThread());
    ASSERT_NE(thread->m_nThreadID, 0u);
    ASSERT_NE(thread->m_hThread, nullptr);
    // The queue exists as soon as the thread has started: no retry needed.
    ASSERT_TRUE(thread->PostThreadMessage(g_startId, 1, 0));
    // Let it go idle (it then sleeps in WaitMessage) before the rest arrives.
    for (int i = 0; i < 10000 && thread->idleCalls == 0; ++i) Sleep(1);
    ASSERT_GE(thread->idleCalls, 1);
    ASSERT_TRUE(PostThreadMessageW(thread->m_nThreadID, WM_USER + 2, 2, 0));
    ASSERT_TRUE(PostThreadMessageW(thread->m_nThreadID, WM_USER + 77, 3, 0));  // not in any map
    ASSERT_TRUE(PostThreadMessageW(thread->m_nThreadID, g_startId, 4, 0));
    ASSERT_TRUE(PostThreadMessageW(thread->m_nThreadID, g_stopId, 0, 0));
    ASSERT_EQ(WaitForSingleObject(thread->m_hThread, 10000), WAIT_OBJECT_0);

    const std::vector<std::pair<UINT, WPARAM>> expected = {
        {g_startId + 1000, 1},  // the derived map comes first
        {WM_USER + 2, 2},       // the base's entry still works
        {g_startId + 1000, 4},
    };
    EXPECT_EQ(recorder.Calls(), expected);
    EXPECT_EQ(thread->initCalls, 1);
    EXPECT_EQ(thread->exitCalls, 1);
    // Idle processing runs once per idle phase (it waits instead of spinning).
    EXPECT_LE(thread->idleCalls, 7);
    EXPECT_FALSE(PostThreadMessageW(thread->m_nThreadID, g_startId, 0, 0));  // the queue went with the thread
    delete thread;
}

TEST(ThreadObjects, WmQuitEndsTheLoop) {
    auto* thread = new CWinThread;
    thread->m_bAutoDelete = FALSE;
    ASSERT_TRUE(thread->CreateThread());
    ASSERT_TRUE(thread->PostThreadMessage(WM_QUIT, 21, 0));
    ASSERT_EQ(WaitForSingleObject(*thread, 10000), WAIT_OBJECT_0);
    EXPECT_EQ(thread->m_msgCur.message, static_cast<UINT>(WM_QUIT));
    EXPECT_EQ(thread->m_msgCur.wParam, 21u);  // what the base ExitInstance returns
    delete thread;
}

class FailingInit : public CWinThread {
public:
    std::atomic<bool> ranLoop{false};
    BOOL InitInstance() override { return FALSE; }
    int Run() override {
        ranLoop = true;
        return CWinThread::Run();
    }
};

TEST(ThreadObjects, FailedInitInstanceSkipsTheLoop) {
    auto* thread = new FailingInit;
    thread->m_bAutoDelete = FALSE;
    ASSERT_TRUE(thread->CreateThread());
    ASSERT_EQ(WaitForSingleObject(*thread, 10000), WAIT_OBJECT_0);
    EXPECT_FALSE(thread->ranLoop);
    delete thread;
}

// Ends itself from a handler, as a kill request does.
HANDLE g_deleted = nullptr;
class EndingThread : public CWinThread {
public:
    static std::atomic<int> exits;
    std::vector<int>* unwound = nullptr;
    ~EndingThread() override { SetEvent(g_deleted); }
    int ExitInstance() override {
        ++exits;
        return CWinThread::ExitInstance();
    }
    void OnKill(WPARAM, LPARAM) {
        struct Guard {
            std::vector<int>* v;
            ~Guard() { v->push_back(1); }
        } guard{unwound};
        AfxEndThread(0, TRUE);
    }
    DECLARE_THREAD_MESSAGE_MAP()
};
std::atomic<int> EndingThread::exits{0};

BEGIN_THREAD_MESSAGE_MAP(EndingThread, CWinThread)
ON_THREAD_MESSAGE(WM_USER + 9, &EndingThread::OnKill)
END_THREAD_MESSAGE_MAP()

TEST(ThreadObjects, AfxEndThreadRunsExitInstanceAndDeletesTheObject) {
    g_deleted = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    std::vector<int> unwound;
    EndingThread::exits = 0;
    CWinThread* thread = AfxBeginThread<EndingThread>();
    ASSERT_NE(thread, nullptr);
    static_cast<EndingThread*>(thread)->unwound = &unwound;
    DWORD tid = thread->m_nThreadID;
    ASSERT_TRUE(PostThreadMessageW(tid, WM_USER + 9, 0, 0));
    ASSERT_EQ(WaitForSingleObject(g_deleted, 10000), WAIT_OBJECT_0);
    EXPECT_EQ(EndingThread::exits, 1);
    EXPECT_EQ(unwound, std::vector<int>{1});  // the handler's destructors ran
    CloseHandle(g_deleted);
}

struct WorkerArgs {
    HANDLE go;
    std::atomic<int> ran{0};
};

UINT Worker(LPVOID parameter) {
    auto* args = static_cast<WorkerArgs*>(parameter);
    if (WaitForSingleObject(args->go, 10000) != WAIT_OBJECT_0) return 1;
    ++args->ran;
    return 17;
}

TEST(ThreadObjects, WorkerThreadRunsItsFunction) {
    WorkerArgs args;
    args.go = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    CWinThread* thread = AfxBeginThread(Worker, &args);
    ASSERT_NE(thread, nullptr);
    thread->m_bAutoDelete = FALSE;  // the worker waits for `go`, so this is in time
    EXPECT_EQ(WaitForSingleObject(thread->m_hThread, 20), WAIT_TIMEOUT);
    SetEvent(args.go);
    ASSERT_EQ(WaitForSingleObject(thread->m_hThread, 10000), WAIT_OBJECT_0);
    EXPECT_EQ(args.ran, 1);
    delete thread;
    CloseHandle(args.go);

    EXPECT_EQ(AfxBeginThread(static_cast<AFX_THREADPROC>(nullptr), nullptr), nullptr);
    CWinThread flags;
    EXPECT_FALSE(flags.CreateThread(4 /* suspended */));
}

// A window owned by a thread object's thread receives messages sent from
// another thread through the thread's loop.
class WindowThread : public CWinThread {
public:
    HWND window = nullptr;
    HANDLE ready = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    ~WindowThread() override { CloseHandle(ready); }
    BOOL InitInstance() override {
        window = platform::RegisterWindowHandle([](HWND, UINT m, WPARAM w, LPARAM) -> LRESULT {
            if (m == WM_CLOSE) PostQuitMessage(0);
            return static_cast<LRESULT>(w * 3);
        });
        SetEvent(ready);
        return TRUE;
    }
};

TEST(ThreadObjects, SendMessageToAWindowOfAThreadObject) {
    auto* thread = new WindowThread;
    thread->m_bAutoDelete = FALSE;
    ASSERT_TRUE(thread->CreateThread());
    ASSERT_EQ(WaitForSingleObject(thread->ready, 10000), WAIT_OBJECT_0);
    EXPECT_EQ(SendMessageW(thread->window, WM_USER, 14, 0), 42);
    DWORD pid = 0;
    EXPECT_EQ(GetWindowThreadProcessId(thread->window, &pid), thread->m_nThreadID);
    EXPECT_TRUE(PostMessageW(thread->window, WM_CLOSE, 0, 0));
    ASSERT_EQ(WaitForSingleObject(*thread, 10000), WAIT_OBJECT_0);
    EXPECT_FALSE(IsWindow(thread->window));  // its windows end with the thread
    delete thread;
}

}  // namespace
