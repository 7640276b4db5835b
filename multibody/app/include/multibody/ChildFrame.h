// The frame of one document window, inside the main frame: the very first
// one activated in the program's run opens maximised, and the prompts of
// commands show in the main frame's status bar in the current language.
//
// Threads: the user-interface thread only.
#pragma once

#include "platform/docview.h"

class CChildFrame : public CMDIChildWnd {
    DECLARE_DYNCREATE(CChildFrame)
public:
    CChildFrame();
    ~CChildFrame() override;

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    // The first activation of any child frame in the process shows
    // maximised; later ones take the command they are given.
    void ActivateFrame(int command = -1) override;
    // WM_SETMESSAGESTRING: an id's language text up to its first line break
    // in the status bar; an explicit text or id 0 goes to the framework. The
    // id shown last before this one is answered.
    LRESULT OnSetMessageString(WPARAM id, LPARAM text);

    // The prompt ids last shown and being tracked.
    UINT GetLastMessageId() const { return lastMessageId; }
    UINT GetTrackingId() const { return trackingId; }

    // Whether the next activation of a child frame is the program's first.
    static bool IsFirstActivation();
    // Makes the next activation count as the first again (for tests).
    static void ResetFirstActivation();

protected:
    // The status bar of this frame, else of its main frame.
    CWnd* MessageBar() const;

    UINT lastMessageId = 0;
    UINT trackingId = 0;

    DECLARE_MESSAGE_MAP()
};
