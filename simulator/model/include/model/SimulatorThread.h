// The thread class of every open model: a CWinThread with a message loop
// that idles without spinning and ends on the registered message
// "KillThreadMessage".
//
// The registered message names are registered when the first thread object
// is constructed, so its message map matches them from the start.
#pragma once

#include "platform/export.h"
#include "platform/thread.h"

// Attempts of a post that must not be lost: the first and up to five
// retries, 100 ms apart.
constexpr int kPostRetries = 5;
constexpr DWORD kPostRetryPauseMs = 100;

class VELTRA_EXPORT CSimulatorThread : public CWinThread {
public:
    CSimulatorThread();
    ~CSimulatorThread() override;

    // Nothing to set up for the thread; TRUE.
    BOOL InitInstance() override;
    // The base's exit, then 0.
    int ExitInstance() override;
    // No idle work: the loop then blocks until the next message.
    BOOL OnIdle(LONG count) override;

    // Posts "KillThreadMessage" (with retries); non-zero when posted.
    virtual int KillThread();

    // Posts a thread message to this thread, retrying `retries` times with
    // a pause of 100 ms before each retry; TRUE when one attempt succeeded.
    BOOL PostWithRetries(UINT message, WPARAM wParam, LPARAM lParam, int retries);

    // Handler of "KillThreadMessage": ends the thread (its exit runs and the
    // object is released as Delete decides). Does not return.
    void OnKillThread(WPARAM wParam, LPARAM lParam);

    DECLARE_THREAD_MESSAGE_MAP()
};
