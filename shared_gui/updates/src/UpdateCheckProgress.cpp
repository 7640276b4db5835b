// The interactive check's progress window.
#include "UpdateCheckProgress.h"

#include "platform/sync.h"
#include "shared_gui/SharedGuiFrame.h"

namespace {
// Shows a small window built from a template in memory and moves its bar on as the check proceeds;
// if the window cannot be created, m_hWnd stays null and the later calls do nothing.
constexpr UINT kProgressMessageId = 100;
constexpr UINT kProgressBarId = 101;
}  // namespace

UpdateCheckProgress::UpdateCheckProgress(const std::wstring& title) {
    template_.Add(kProgressMessageId, L"IDC_PROGRESS_MESSAGE", WC_STATIC, SS_LEFT, 7, 7, 186, 8,
                  SharedGuiText(L"IDS_CHECKING_FOR_UPDATES", L"Checking for updates..."));
    template_.Add(kProgressBarId, L"IDC_PROGRESS_BAR", PROGRESS_CLASS, 0, 7, 20, 186, 10, L"");
    if (CreateIndirect(template_.Finish(0, L"IDD_UPDATE_PROGRESS", WS_POPUP | WS_CAPTION | WS_VISIBLE, 200, 37,
                                        title),
                       nullptr)) {
        SendDlgItemMessageW(m_hWnd, kProgressBarId, PBM_SETRANGE32, 0, 100);
        // Takes the bar to 10, the one position at which Step leaves the message standing.
        Step();
        ::Sleep(5);
    }
}

UpdateCheckProgress::~UpdateCheckProgress() {
    if (m_hWnd) DestroyWindow();
}

void UpdateCheckProgress::Step() {
    if (!m_hWnd) return;
    // Held at 100, the end of the bar's range, however many steps follow.
    position_ = position_ + 10 > 100 ? 100 : position_ + 10;
    SendDlgItemMessageW(m_hWnd, kProgressBarId, PBM_SETPOS, static_cast<WPARAM>(position_), 0);
    if (position_ > 10) SetDlgItemText(kProgressMessageId, L"");
}
