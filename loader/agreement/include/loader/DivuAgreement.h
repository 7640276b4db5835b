// The agreement dialog: the agreement text in a read-only rich edit, with
// "I Agree" enabled only once the text was scrolled to its end or the
// countdown ran out, and a "Don't show this message again" box.
#pragma once

#include <string>

#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/layoutmanager.h"

namespace loader {

// The agreement file in the installation folder.
inline constexpr char kAgreementFileName[] = "DivuLicenseAgreement.rtf";
inline constexpr wchar_t kShowAgreementEntry[] = L"ShowLicenseAgreement";

// The acceptance countdown in milliseconds, one for the process: 5000 at
// the start, 200 less at every tick.
int& AgreementCountdown();

// ConfirmAgreement for the agreement file in `folder` (its bytes, as the
// loader's own folder is named).
bool ConfirmAgreementIn(const std::string& folder);

class CDivuAgreement : public CDialog {
public:
    enum { IDD = 129 };
    static constexpr UINT kDontShowCheck = 1000;
    static constexpr UINT kAgreementText = 1001;
    static constexpr UINT kTickMilliseconds = 200;

    explicit CDivuAgreement(CWnd* parent = nullptr);
    ~CDivuAgreement() override;

    std::string m_agreementFile;   // set before DoModal
    int m_dontShowAgain = 0;       // check box 1000

    // One tick of the countdown (the timer's work): lowers the countdown
    // and enables "I Agree" when it ran out or the text was read.
    void OnTick();
    // Whether the text was scrolled to its end.
    bool TextWasRead() const;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnTextScrolled();
    void OnVScroll(UINT code, UINT position, CScrollBar* bar);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnClose();
    void OnSize(UINT type, int cx, int cy);
    void OnGetMinMaxInfo(MINMAXINFO* info);
    DECLARE_MESSAGE_MAP()

private:
    static void CALLBACK TimerProc(HWND window, UINT message, UINT_PTR id, DWORD time);
    void CheckTextRead();
    void StopTimer();

    CRichEditCtrl m_text;
    COXLayoutManager m_layout;
    bool m_timerRunning = false;
    bool m_inTick = false;
};

}  // namespace loader
