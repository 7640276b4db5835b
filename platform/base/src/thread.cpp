// Thread objects: start-up, the message loop, thread message maps, the end.
#include "platform/thread.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <pthread.h>
#include <system_error>
#include <thread>

#include "sync_impl.h"
#include "messages_impl.h"

using namespace platform::detail;

namespace {

// Set by ThreadStarter::Main before any code of the thread object runs and cleared once ThreadMain
// returns, so it is null on threads that Main did not start. AfxEndThread relies on that to choose
// how to end the thread.
thread_local CWinThread* t_currentThread = nullptr;
// Installed once by the windows layer when the library loads.
std::atomic<platform::WindowPreTranslateHook> g_windowPreTranslate{nullptr};

// Thrown by AfxEndThread and caught at the start of the thread.
struct ThreadExit {
    UINT code;
    bool deleteObject;
};

// The creator waits on this until the new thread runs.
struct StartSignal {
    std::mutex lock;  // guards started
    std::condition_variable cv;
    bool started = false;
};

// The null handler ends the scan in DispatchThreadMessage, so this is a map without entries, used
// by the root class.
const ThreadMessageMapEntry kNoEntries[] = {{0, nullptr, nullptr}};

}  // namespace

struct ThreadStarter {
    static void Main(CWinThread* thread, std::shared_ptr<ThreadObject> handle, std::shared_ptr<StartSignal> start) {
        t_currentThread = thread;
        // Must come before the start signal: the creator may call PostThreadMessage, which
        // addresses the thread by this id, as soon as CreateThread returns.
        thread->m_nThreadID = CurrentThreadState().tid;
        if (!thread->m_pfnThreadProc) CurrentQueue(true);  // posting works from the start
        {
            std::lock_guard<std::mutex> lock(start->lock);
            start->started = true;
        }
        start->cv.notify_all();
        // From here on only locals are used. The shared `handle` keeps the ThreadObject alive for
        // Finish even when the destructor has already closed m_hThread.
        UINT exitCode = thread->ThreadMain();  // may delete the object
        t_currentThread = nullptr;
        EndCurrentThread();
        handle->Finish(exitCode);
    }
};

CWinThread::CWinThread() = default;

CWinThread::CWinThread(AFX_THREADPROC procedure, LPVOID parameter)
    : m_pfnThreadProc(procedure), m_pThreadParams(parameter) {}

CWinThread::~CWinThread() {
    if (m_hThread) CloseHandle(m_hThread);
}

BOOL CWinThread::CreateThread(DWORD createFlags, UINT, LPVOID) {
    // Start flags are refused, and so is a second start while a handle is held. The stack size and
    // security arguments are ignored.
    if (createFlags != 0 || m_hThread) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    auto handle = std::make_shared<ThreadObject>();
    auto start = std::make_shared<StartSignal>();
    // Stored before the thread exists, so code on the new thread already finds it. If the start
    // fails it is closed and reset to null, which keeps the destructor from closing it again.
    m_hThread = AddHandle(handle);
    try {
        std::thread(&ThreadStarter::Main, this, handle, start).detach();
    } catch (const std::system_error&) {
        CloseHandle(m_hThread);
        m_hThread = nullptr;
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return FALSE;
    }
    std::unique_lock<std::mutex> lock(start->lock);
    // The predicate covers a thread that signals before this wait begins. Only the shared signal
    // is touched after the start, not the object, because a short thread may already have deleted
    // it.
    start->cv.wait(lock, [&] { return start->started; });
    return TRUE;
}

UINT CWinThread::ThreadMain() {
    UINT exitCode = 0;
    bool deleteObject = true;
    // Only ThreadExit is caught here; another exception would leave the thread function and
    // terminate the process. When InitInstance returns FALSE, Run is skipped but ExitInstance
    // still supplies the exit code.
    try {
        if (m_pfnThreadProc)
            exitCode = m_pfnThreadProc(m_pThreadParams);
        else if (!InitInstance())
            exitCode = static_cast<UINT>(RunExitInstance());
        else
            exitCode = static_cast<UINT>(Run());
    } catch (const ThreadExit& request) {
        exitCode = request.code;
        deleteObject = request.deleteObject;
        // The code given to AfxEndThread wins over the result of ExitInstance: AfxEndThread(5) in
        // a message handler ends with 5 even if ExitInstance returns 0. `exiting_` is already set
        // when the throw came from ExitInstance itself, so that is not run twice.
        if (!m_pfnThreadProc && !exiting_) {
            try {
                RunExitInstance();
            } catch (const ThreadExit&) {
                // AfxEndThread inside ExitInstance: the thread ends anyway.
            }
        }
    }
    if (deleteObject) Delete();  // `this` may be gone from here on
    return exitCode;
}

int CWinThread::RunExitInstance() {
    // Set before the call so that ThreadMain sees it if ExitInstance throws.
    exiting_ = true;
    return ExitInstance();
}

BOOL CWinThread::InitInstance() { return TRUE; }

int CWinThread::Run() {
    BOOL idle = TRUE;
    LONG idleCount = 0;
    MSG peeked;
    for (;;) {
        // Idle work goes on with counts 0, 1, 2 and so on until a message waits or OnIdle returns
        // FALSE. After that PumpMessage may block without using the processor.
        while (idle && !::PeekMessageW(&peeked, nullptr, 0, 0, PM_NOREMOVE)) {
            if (!OnIdle(idleCount++)) idle = FALSE;
        }
        do {
            if (!PumpMessage()) return RunExitInstance();
            // Paint and timer messages do not restart idle work; otherwise a steady timer would
            // trigger OnIdle after each tick.
            if (IsIdleMessage(&m_msgCur)) {
                idle = TRUE;
                idleCount = 0;
            }
        } while (::PeekMessageW(&peeked, nullptr, 0, 0, PM_NOREMOVE));
    }
}

BOOL CWinThread::PumpMessage() {
    BOOL got = ::GetMessageW(&m_msgCur, nullptr, 0, 0);
    // 0 means WM_QUIT and -1 an error; both end Run. WM_QUIT stays in m_msgCur, where ExitInstance
    // reads its wParam, so PostQuitMessage(3) gives exit code 3.
    if (got == 0 || got == -1) return FALSE;
    if (!PreTranslateMessage(&m_msgCur)) {
        ::TranslateMessage(&m_msgCur);
        ::DispatchMessageW(&m_msgCur);
    }
    return TRUE;
}

// TRUE means the message is used up, and PumpMessage then neither translates nor dispatches it.
// Messages without a window go to the thread message maps instead of the hook.
BOOL CWinThread::PreTranslateMessage(MSG* msg) {
    if (!msg) return FALSE;
    if (msg->hwnd) {
        platform::WindowPreTranslateHook hook = g_windowPreTranslate.load();
        return hook ? hook(msg) : FALSE;
    }
    return DispatchThreadMessage(msg);
}

BOOL CWinThread::OnIdle(LONG) { return FALSE; }

BOOL CWinThread::IsIdleMessage(MSG* msg) { return msg->message != WM_PAINT && msg->message != WM_TIMER; }

int CWinThread::ExitInstance() { return static_cast<int>(m_msgCur.wParam); }

void CWinThread::Delete() {
    if (m_bAutoDelete) delete this;
}

BOOL CWinThread::DispatchThreadMessage(MSG* msg) {
    // Walks from the most derived map to the root and stops at the first match, so a derived entry
    // hides a base entry for the same message.
    for (const ThreadMessageMap* map = GetThreadMessageMap(); map; map = map->base ? map->base() : nullptr) {
        for (const ThreadMessageMapEntry* entry = map->entries; entry->handler; ++entry) {
            UINT id = entry->registeredId ? *entry->registeredId : entry->message;
            // Without this skip, an id that is still 0 would match a posted message 0.
            if (entry->registeredId && id == 0) continue;  // not registered yet
            if (id == msg->message) {
                (this->*(entry->handler))(msg->wParam, msg->lParam);
                return TRUE;
            }
        }
    }
    return FALSE;
}

BOOL CWinThread::PostThreadMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    return ::PostThreadMessageW(m_nThreadID, message, wParam, lParam);
}

const ThreadMessageMap* CWinThread::GetThreadMessageMap() const { return GetThisThreadMessageMap(); }

const ThreadMessageMap* CWinThread::GetThisThreadMessageMap() {
    static const ThreadMessageMap map = {nullptr, kNoEntries};
    return &map;
}

CWinThread* AfxGetThread() { return t_currentThread; }

namespace {
// Takes over the object: if its thread cannot start, it is deleted here and the caller gets null.
CWinThread* StartThread(CWinThread* thread, UINT stackSize, DWORD createFlags, LPVOID security) {
    if (!thread) return nullptr;
    if (!thread->CreateThread(createFlags, stackSize, security)) {
        delete thread;
        return nullptr;
    }
    return thread;
}
}  // namespace

CWinThread* AfxBeginThread(AFX_THREADPROC procedure, LPVOID parameter, int, UINT stackSize, DWORD createFlags,
                           LPVOID security) {
    if (!procedure) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return StartThread(new CWinThread(procedure, parameter), stackSize, createFlags, security);
}

CWinThread* AfxBeginThread(ThreadObjectFactory create, int, UINT stackSize, DWORD createFlags, LPVOID security) {
    if (!create) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return StartThread(create(), stackSize, createFlags, security);
}

platform::WindowPreTranslateHook platform::SetWindowPreTranslateHook(WindowPreTranslateHook hook) {
    // Hands back the previous hook, so the caller can restore it.
    return g_windowPreTranslate.exchange(hook);
}

void AfxEndThread(UINT exitCode, BOOL deleteObject) {
    // Throwing unwinds the stack up to ThreadMain and runs the destructors on the way; a catch-all
    // handler in between must rethrow. Other threads have no ThreadMain to catch it, so they end
    // directly and both arguments have no effect.
    if (t_currentThread) throw ThreadExit{exitCode, deleteObject != FALSE};
    EndCurrentThread();
    pthread_exit(nullptr);
}
