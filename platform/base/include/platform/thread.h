// Threads with message loops (CWinThread-shaped) and worker threads.
//
// A thread object runs either a worker function (AfxBeginThread with a
// function) or its own InitInstance and message loop (Run). The loop reads
// the thread's queue; each message is first offered to PreTranslateMessage,
// which offers a message for a window to the PreTranslateMessage chain of
// that window and its parents (through the windows layer's hook) and hands
// thread messages (messages without a window) to the class's thread message
// map, then dispatched. When the queue is empty the loop calls
// OnIdle with a rising count until it returns FALSE. WM_QUIT ends the loop;
// ExitInstance's result is the thread's exit code.
//
// Thread message maps take message ids at dispatch time, so registered
// messages whose ids are known only at run time work:
//
//     class Worker : public CWinThread {
//         void OnStart(WPARAM, LPARAM);
//         DECLARE_THREAD_MESSAGE_MAP()
//     };
//     BEGIN_THREAD_MESSAGE_MAP(Worker, CWinThread)
//         ON_REGISTERED_THREAD_MESSAGE(g_startMessage, &Worker::OnStart)
//         ON_THREAD_MESSAGE(WM_USER + 1, &Worker::OnStart)
//     END_THREAD_MESSAGE_MAP()
//
// A derived map is searched before its base's.
//
// AfxEndThread ends the calling thread from anywhere inside it by unwinding
// its stack (destructors run) up to the thread's start; handlers must let it
// through (a catch (...) has to rethrow).
#pragma once

#include "platform/messages.h"
#include "platform/sync.h"
#include "platform/types.h"

#define THREAD_PRIORITY_LOWEST (-2)
#define THREAD_PRIORITY_BELOW_NORMAL (-1)
#define THREAD_PRIORITY_NORMAL 0
#define THREAD_PRIORITY_ABOVE_NORMAL 1
#define THREAD_PRIORITY_HIGHEST 2

typedef UINT (*AFX_THREADPROC)(LPVOID);

class CWinThread;
typedef void (CWinThread::*ThreadMessageHandler)(WPARAM, LPARAM);

struct ThreadMessageMapEntry {
    UINT message;              // a fixed id (when registeredId is null)
    const UINT* registeredId;  // a variable holding a registered id, read at dispatch
    ThreadMessageHandler handler;
};

struct ThreadMessageMap {
    const ThreadMessageMap* (*base)();  // null for the root
    const ThreadMessageMapEntry* entries;  // ends with an entry whose handler is null
};

class PLATFORM_API CWinThread {
public:
    CWinThread();
    // A worker running `procedure(parameter)`; its result is the exit code.
    CWinThread(AFX_THREADPROC procedure, LPVOID parameter);
    virtual ~CWinThread();
    CWinThread(const CWinThread&) = delete;
    CWinThread& operator=(const CWinThread&) = delete;

    // Starts the thread. Returns when it runs and m_nThreadID and its message
    // queue exist (so PostThreadMessage to it succeeds at once). Creation
    // flags other than 0 and the stack size are not supported (FALSE with
    // ERROR_INVALID_PARAMETER for flags).
    BOOL CreateThread(DWORD createFlags = 0, UINT stackSize = 0, LPVOID security = nullptr);

    virtual BOOL InitInstance();
    // The message loop; returns ExitInstance's result.
    virtual int Run();
    virtual BOOL PreTranslateMessage(MSG* msg);
    // Reads one message and dispatches it; FALSE on WM_QUIT.
    virtual BOOL PumpMessage();
    // Idle work; TRUE asks for more idle calls. The base has none (FALSE).
    virtual BOOL OnIdle(LONG count);
    // Whether a message ends an idle phase (all but WM_PAINT and WM_TIMER).
    virtual BOOL IsIdleMessage(MSG* msg);
    // The exit code: the WM_QUIT message's wParam.
    virtual int ExitInstance();
    // Deletes the object when m_bAutoDelete; called as the thread ends.
    virtual void Delete();
    // Offers a thread message to the message map; TRUE when handled.
    BOOL DispatchThreadMessage(MSG* msg);

    BOOL PostThreadMessage(UINT message, WPARAM wParam, LPARAM lParam);
    operator HANDLE() const { return m_hThread; }

    HANDLE m_hThread = nullptr;  // waitable; signalled when the thread has ended
    DWORD m_nThreadID = 0;
    BOOL m_bAutoDelete = TRUE;   // delete the object when the thread ends
    AFX_THREADPROC m_pfnThreadProc = nullptr;
    LPVOID m_pThreadParams = nullptr;
    MSG m_msgCur{};              // the message being handled

protected:
    virtual const ThreadMessageMap* GetThreadMessageMap() const;
    static const ThreadMessageMap* GetThisThreadMessageMap();

private:
    friend struct ThreadStarter;
    UINT ThreadMain();
    int RunExitInstance();
    bool exiting_ = false;  // ExitInstance has been called (the thread's own)
};

// The thread object of the calling thread; NULL for threads not started by
// CWinThread.
PLATFORM_API CWinThread* AfxGetThread();
// Creates and starts a worker thread. NULL when it cannot start.
PLATFORM_API CWinThread* AfxBeginThread(AFX_THREADPROC procedure, LPVOID parameter,
                                        int priority = THREAD_PRIORITY_NORMAL, UINT stackSize = 0,
                                        DWORD createFlags = 0, LPVOID security = nullptr);
// Starts a thread object made by `create` (a thread class's factory, for
// example a run-time class's creation function); the object is deleted when
// it cannot start. NULL on failure. AfxBeginThread<T>() does it for class T.
typedef CWinThread* (*ThreadObjectFactory)();
PLATFORM_API CWinThread* AfxBeginThread(ThreadObjectFactory create, int priority = THREAD_PRIORITY_NORMAL,
                                        UINT stackSize = 0, DWORD createFlags = 0, LPVOID security = nullptr);
template <class T>
CWinThread* AfxBeginThread(int priority = THREAD_PRIORITY_NORMAL, UINT stackSize = 0, DWORD createFlags = 0,
                           LPVOID security = nullptr) {
    return AfxBeginThread(+[]() -> CWinThread* { return new T; }, priority, stackSize, createFlags, security);
}
namespace platform {
// The windows layer's part of CWinThread::PreTranslateMessage: offers a
// message for a window to the PreTranslateMessage of that window and of its
// parents (dialog keys of modeless dialogs); TRUE when one of them took it.
// Returns the previous hook.
using WindowPreTranslateHook = BOOL (*)(MSG* msg);
PLATFORM_API WindowPreTranslateHook SetWindowPreTranslateHook(WindowPreTranslateHook hook);
}  // namespace platform

// Ends the calling thread with `exitCode`: a thread with a message loop runs
// its ExitInstance (unless already in it); the object is deleted when
// `deleteObject` and its m_bAutoDelete are set. A thread not started by
// CWinThread simply exits.
[[noreturn]] PLATFORM_API void AfxEndThread(UINT exitCode, BOOL deleteObject = TRUE);

// Declares a class's thread message map (leaves the access protected).
#define DECLARE_THREAD_MESSAGE_MAP()                              \
protected:                                                        \
    static const ThreadMessageMap* GetThisThreadMessageMap();     \
    const ThreadMessageMap* GetThreadMessageMap() const override;

#define BEGIN_THREAD_MESSAGE_MAP(theClass, baseClass)                                          \
    const ThreadMessageMap* theClass::GetThreadMessageMap() const { return GetThisThreadMessageMap(); } \
    const ThreadMessageMap* theClass::GetThisThreadMessageMap() {                              \
        typedef baseClass TheBaseClass;                                                        \
        static const ThreadMessageMapEntry entries[] = {
#define ON_THREAD_MESSAGE(message, handler) \
    {static_cast<UINT>(message), nullptr, static_cast<ThreadMessageHandler>(handler)},
#define ON_REGISTERED_THREAD_MESSAGE(idVariable, handler) \
    {0, &(idVariable), static_cast<ThreadMessageHandler>(handler)},
#define END_THREAD_MESSAGE_MAP()                                                   \
    {0, nullptr, nullptr}                                                          \
    }                                                                              \
    ;                                                                              \
    static const ThreadMessageMap map = {&TheBaseClass::GetThisThreadMessageMap, entries}; \
    return &map;                                                                   \
    }
