// The progress window with its Cancel button.

#include "app/ProgressCancelDialog.h"

#include "base/SimulatorResources.h"
#include "foundation/LanguageToggle.h"
#include "platform/dlgres.h"
#include "platform/messages.h"
#include "platform/resources.h"
#include "platform/sync.h"
#include "platform/winapi.h"

namespace {

const platform::DialogItemTemplate kProgressCancelItems[] = {
    {CProgressCancelDialog::kCancelButton, L"IDC_STOP_CANCEL_BUT", WC_BUTTON, BS_DEFPUSHBUTTON | WS_TABSTOP, 0, 7, 7, 50,
     14, L"&Cancel"},
    {CProgressCancelDialog::kProgressBar, L"IDC_STOP_PROGRESS", PROGRESS_CLASS, 0, 0, 63, 7, 136, 14, L""},
};
const platform::DialogTemplate kProgressCancelTemplate = {
    CProgressCancelDialog::IDD, L"IDD_PROGRESS_STOP_DIALOG", WS_POPUP | WS_THICKFRAME, 0, 0, 0, 206, 28, L"", 8,
    L"MS Sans Serif", PLATFORM_ITEMS(kProgressCancelItems)};
const platform::ResourceEntry kProgressCancelResources[] = {PLATFORM_DIALOG(kProgressCancelTemplate)};
PLATFORM_MODULE_RESOURCES(kProgressCancelResources);

// A change of the window asked for from another thread: wParam says which,
// lParam carries the corner of a move.
constexpr UINT kWindowCommand = WM_APP + 0x170;
constexpr WPARAM kCommandHide = 0, kCommandShow = 1, kCommandMove = 2, kCommandProgress = 3;

}  // namespace

BEGIN_MESSAGE_MAP(CProgressCancelDialog, CDialog)
    ON_BN_CLICKED(CProgressCancelDialog::kCancelButton, &CProgressCancelDialog::OnCancelButton)
    ON_MESSAGE(kWindowCommand, &CProgressCancelDialog::OnWindowCommand)
END_MESSAGE_MAP()

CProgressCancelDialog::CProgressCancelDialog(CWnd* parent) : CDialog(IDD, parent), parent_(parent) {
    m_lpDialogTemplate = SimulatorDialogTemplate(IDD);
}

// Windows lets only the creating thread destroy a window, so the call is made on that thread
// alone.
CProgressCancelDialog::~CProgressCancelDialog() {
    if (GetSafeHwnd() && OnOwnThread()) DestroyWindow();
}

BOOL CProgressCancelDialog::Create(CWnd* parent) {
    return CreateIndirect(SimulatorDialogTemplate(IDD), parent ? parent : parent_);
}

// May be called again: an existing window counts as success and no second one is made. The
// template has no WS_VISIBLE, so the window stays out of sight until ShowTopmost shows it.
int CProgressCancelDialog::CreateHidden(CWnd* parent) {
    if (GetSafeHwnd()) return 1;
    return Create(parent) && GetSafeHwnd() ? 1 : 0;
}

// Sets the bar directly, unlike SetProgress, which posts. The value is stored first, so one given
// before the window exists is picked up by OnInitDialog.
void CProgressCancelDialog::SetProgressPos(int value) {
    position.store(value);
    if (progress.GetSafeHwnd()) progress.SetPos(value);
}

void CProgressCancelDialog::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, kProgressBar, progress);
}

BOOL CProgressCancelDialog::OnInitDialog() {
    // The base call runs DoDataExchange, which attaches progress to its control; the range and
    // position below need that.
    CDialog::OnInitDialog();
    g_languageToggle.TranslateWindow(this, IDD);
    progress.SetRange(0, 100);
    progress.SetPos(position.load());
    return TRUE;
}

void CProgressCancelDialog::OnCancelButton() { cancelled = 1; }

// The base handler is not called, so Escape raises the same flag as the button and leaves the
// window open.
void CProgressCancelDialog::OnCancel() { cancelled = 1; }

bool CProgressCancelDialog::OnOwnThread() const {
    return ::GetWindowThreadProcessId(GetSafeHwnd(), nullptr) == ::GetCurrentThreadId();
}

// Posting means the caller does not wait for the window's thread. The message carries no value
// because the handler reads position when it runs: if 10, 20 and 30 are stored before the first
// message is handled, all three set the bar to 30.
void CProgressCancelDialog::SetProgress(int percent) {
    position.store(percent);
    if (HWND window = GetSafeHwnd()) ::PostMessageW(window, kWindowCommand, kCommandProgress, 0);
}

void CProgressCancelDialog::ShowTopmost(bool show) {
    HWND window = GetSafeHwnd();
    if (!window) return;
    // A caller on another thread posts the command and returns before it has taken effect; on the
    // window's own thread it is carried out at once.
    if (!OnOwnThread()) {
        ::PostMessageW(window, kWindowCommand, show ? kCommandShow : kCommandHide, 0);
        return;
    }
    OnWindowCommand(show ? kCommandShow : kCommandHide, 0);
}

void CProgressCancelDialog::MoveTo(int x, int y) {
    HWND window = GetSafeHwnd();
    if (!window) return;
    // Both coordinates are packed into 16 bits and read back as signed, so -5 travels as 0xFFFB
    // and returns as -5. Values must lie between -32768 and 32767.
    const LPARAM corner = MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y));
    if (!OnOwnThread()) {
        ::PostMessageW(window, kWindowCommand, kCommandMove, corner);
        return;
    }
    OnWindowCommand(kCommandMove, corner);
}

// Carries out the commands on the window's own thread, whether posted or called directly.
LRESULT CProgressCancelDialog::OnWindowCommand(WPARAM command, LPARAM corner) {
    HWND window = GetSafeHwnd();
    // These flags make SetWindowPos ignore the zero position and size given with them, so showing
    // and hiding change only the topmost state.
    const UINT keep = SWP_NOMOVE | SWP_NOSIZE | SWP_NOOWNERZORDER;
    switch (command) {
    case kCommandShow:
        ::ShowWindow(window, SW_SHOW);
        ::SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, keep);
        break;
    case kCommandHide:
        ::ShowWindow(window, SW_HIDE);
        ::SetWindowPos(window, HWND_NOTOPMOST, 0, 0, 0, 0, keep);
        break;
    case kCommandMove:
        ::SetWindowPos(window, nullptr, GET_X_LPARAM(corner), GET_Y_LPARAM(corner), 0, 0,
                       SWP_NOSIZE | SWP_NOZORDER | SWP_NOOWNERZORDER);
        ::InvalidateRect(window, nullptr, TRUE);
        break;
    case kCommandProgress:
        if (progress.GetSafeHwnd()) progress.SetPos(position.load());
        break;
    }
    return 0;
}
