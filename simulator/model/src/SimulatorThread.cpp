// The model thread base.

#include "model/SimulatorThread.h"

#include "model/ModelMessages.h"
#include "platform/messages.h"
#include "platform/sync.h"

// Ends a thread by message rather than from outside: KillThread posts the registered kill message
// to this thread's own queue, and the message map hands it to OnKillThread, which runs on the
// thread itself and ends it there.
BEGIN_THREAD_MESSAGE_MAP(CSimulatorThread, CWinThread)
ON_REGISTERED_THREAD_MESSAGE(ModelMessageIdVariable(ModelMessage::KillThread), &CSimulatorThread::OnKillThread)
END_THREAD_MESSAGE_MAP()

CSimulatorThread::CSimulatorThread() { RegisterModelMessages(); }

CSimulatorThread::~CSimulatorThread() = default;

BOOL CSimulatorThread::InitInstance() { return TRUE; }

int CSimulatorThread::ExitInstance() {
    CWinThread::ExitInstance();
    return 0;
}

BOOL CSimulatorThread::OnIdle(LONG count) {
    CWinThread::OnIdle(count);
    // No further idle work is asked for, so the message loop goes back to waiting.
    return FALSE;
}

// Makes one attempt at once and up to `retries` more, each after a pause, so the caller may block.
// Posting fails, for instance, while the thread has no message queue yet.
BOOL CSimulatorThread::PostWithRetries(UINT message, WPARAM wParam, LPARAM lParam, int retries) {
    if (PostThreadMessage(message, wParam, lParam)) return TRUE;
    for (int retry = 1; retry <= retries; ++retry) {
        ::Sleep(kPostRetryPauseMs);
        if (PostThreadMessage(message, wParam, lParam)) return TRUE;
    }
    return FALSE;
}

int CSimulatorThread::KillThread() {
    return PostWithRetries(ModelMessageId(ModelMessage::KillThread), 0, 0, kPostRetries) ? 1 : 0;
}

void CSimulatorThread::OnKillThread(WPARAM, LPARAM) { AfxEndThread(0, TRUE); }
