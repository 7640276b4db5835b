// A small modeless window with a progress bar (0..100) and a Cancel button,
// which long operations show and poll. The button only sets `cancelled`; it
// neither closes nor hides the window. The operation may run on another
// thread than the window's: `cancelled` is read there while the window's
// thread sets it.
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

    // Makes the window (modeless, hidden until shown); FALSE when it could
    // not be made.
    BOOL Create(CWnd* parent = nullptr);
    void SetProgressPos(int position);

    CProgressCtrl progress;
    // 1 once Cancel was pressed; the user clears it when showing the window again.
    std::atomic<int> cancelled{0};

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnCancelButton();
    DECLARE_MESSAGE_MAP()

private:
    CWnd* parent_;
};
