// A small modeless window with a progress bar (0..100) and a Cancel button,
// which long operations show and poll. The button only sets `cancelled`; it
// neither closes nor hides the window. The operation may run on another
// thread than the window's: `cancelled` is read there while the window's
// thread sets it.
//
// Reports from other threads never wait for the window's thread: the bar's
// position set with SetProgress, and ShowTopmost and MoveTo, are done
// directly on the thread that made the window and posted to the window from
// any other (a ray trace's progress report on a render thread, say), to be
// done when that thread handles its messages.
#pragma once

#include <atomic>

#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/export.h"

class VELTRA_EXPORT CProgressCancelDialog : public CDialog {
public:
    enum { IDD = 170 };
    static constexpr int kCancelButton = 1360;  // IDC_STOP_CANCEL_BUT
    static constexpr int kProgressBar = 1361;

    explicit CProgressCancelDialog(CWnd* parent = nullptr);
    ~CProgressCancelDialog() override;

    // Makes the window (modeless, hidden until shown); FALSE when it could
    // not be made.
    BOOL Create(CWnd* parent = nullptr);
    // Makes the window unless it has one; 1 when it exists afterwards.
    int CreateHidden(CWnd* parent = nullptr);
    // The bar's position, set on the window's own thread.
    void SetProgressPos(int position);

    int IsCancelled() const { return cancelled.load(); }
    void SetCancelled(int value) { cancelled.store(value ? 1 : 0); }
    // The bar's position in percent from any thread; kept here and sent to
    // the bar on the window's thread.
    void SetProgress(int percent);
    int GetProgress() const { return position.load(); }
    // Shows the window topmost or hides it (no longer topmost); moves its
    // top-left corner keeping its size. From any thread.
    void ShowTopmost(bool show);
    void MoveTo(int x, int y);

    CProgressCtrl progress;
    // 1 once Cancel was pressed; the user clears it when showing the window again.
    std::atomic<int> cancelled{0};

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnCancelButton();
    // Escape sets the flag as the button does; the window stays.
    void OnCancel() override;
    void OnOK() override {}
    LRESULT OnWindowCommand(WPARAM command, LPARAM corner);
    DECLARE_MESSAGE_MAP()

private:
    bool OnOwnThread() const;

    CWnd* parent_;
    std::atomic<int> position{0};
};
