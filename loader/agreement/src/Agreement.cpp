#include "loader/Agreement.h"

#include <algorithm>
#include <string>

#include "loader/DivuAgreement.h"
#include "loader/LoaderStart.h"
#include "platform/app.h"
#include "platform/dlgres.h"
#include "platform/files.h"
#include "platform/text.h"

namespace loader {

namespace {

const platform::DialogItemTemplate kAgreementItems[] = {
    {CDivuAgreement::kAgreementText, L"IDC_AGREEMENT_TEXT", L"RichEdit20A",
     ES_MULTILINE | ES_READONLY | WS_VSCROLL | WS_BORDER | WS_TABSTOP, 0, 7, 7, 368, 334, L""},
    {CDivuAgreement::kDontShowCheck, L"IDC_DONT_SHOW", WC_BUTTON, BS_AUTOCHECKBOX | WS_TABSTOP, 0, 7, 348, 183, 10,
     L"Don't show this message again"},
    {IDCANCEL, L"IDCANCEL", WC_BUTTON, BS_PUSHBUTTON | WS_TABSTOP, 0, 272, 344, 50, 14, L"I Decline"},
    {IDOK, L"IDOK", WC_BUTTON, BS_DEFPUSHBUTTON | WS_TABSTOP, 0, 325, 344, 50, 14, L"I Agree"},
};
const platform::DialogTemplate kAgreement = {
    CDivuAgreement::IDD, L"IDD_AGREEMENT", DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_THICKFRAME, 0, 0, 0, 382, 364,
    L"Agreement", 8, L"MS Sans Serif", PLATFORM_ITEMS(kAgreementItems)};

struct StreamSource {
    const std::string* bytes;
    size_t offset;
};

DWORD CALLBACK ReadAgreement(DWORD_PTR cookie, LPBYTE buffer, LONG wanted, LONG* given) {
    auto* source = reinterpret_cast<StreamSource*>(cookie);
    const size_t left = source->bytes->size() - source->offset;
    const size_t count = wanted > 0 ? std::min(left, static_cast<size_t>(wanted)) : 0;
    std::copy_n(source->bytes->data() + source->offset, count, buffer);
    source->offset += count;
    *given = static_cast<LONG>(count);
    return 0;
}

}  // namespace

int& AgreementCountdown() {
    static int countdown = 5000;
    return countdown;
}

BEGIN_MESSAGE_MAP(CDivuAgreement, CDialog)
    ON_EN_VSCROLL(CDivuAgreement::kAgreementText, &CDivuAgreement::OnTextScrolled)
    ON_EN_UPDATE(CDivuAgreement::kAgreementText, &CDivuAgreement::OnTextScrolled)
    ON_EN_CHANGE(CDivuAgreement::kAgreementText, &CDivuAgreement::OnTextScrolled)
    ON_WM_VSCROLL()
    ON_WM_LBUTTONUP()
    ON_WM_CLOSE()
    ON_WM_SIZE()
    ON_WM_GETMINMAXINFO()
END_MESSAGE_MAP()

CDivuAgreement::CDivuAgreement(CWnd* parent) : CDialog(IDD, parent) { m_lpDialogTemplate = &kAgreement; }

CDivuAgreement::~CDivuAgreement() { StopTimer(); }

void CDivuAgreement::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, kAgreementText, m_text);
    DDX_Check(dx, kDontShowCheck, m_dontShowAgain);
}

BOOL CDivuAgreement::OnInitDialog() {
    CDialog::OnInitDialog();
    m_layout.Attach(this);
    m_layout.SetConstraint(IDOK, OX_LMS_RIGHT | OX_LMS_BOTTOM, OX_LMT_SAME, -10);
    m_layout.SetConstraint(IDCANCEL, OX_LMS_BOTTOM, OX_LMT_SAME, 0, IDOK);
    m_layout.SetConstraint(IDCANCEL, OX_LMS_RIGHT, OX_LMT_OPPOSITE, -5, IDOK);
    m_layout.SetConstraint(kDontShowCheck, OX_LMS_LEFT, OX_LMT_SAME, 10);
    m_layout.SetConstraint(kDontShowCheck, OX_LMS_BOTTOM, OX_LMT_SAME, -10);
    m_layout.SetConstraint(kAgreementText, OX_LMS_TOP | OX_LMS_LEFT, OX_LMT_SAME, 10);
    m_layout.SetConstraint(kAgreementText, OX_LMS_RIGHT, OX_LMT_SAME, -10);
    m_layout.SetConstraint(kAgreementText, OX_LMS_BOTTOM, OX_LMT_OPPOSITE, -10, IDOK);
    m_layout.SetMinTrackSize(CSize(500, 240));
    m_layout.RedrawLayout();
    GetDlgItem(IDOK)->EnableWindow(FALSE);

    // A file that cannot be read shows no text.
    std::string bytes;
    platform::ReadWholeFile(m_agreementFile, &bytes);
    m_text.LimitText(static_cast<long>(bytes.size()));
    StreamSource source{&bytes, 0};
    EDITSTREAM stream{reinterpret_cast<DWORD_PTR>(&source), 0, &ReadAgreement};
    m_text.StreamIn(SF_RTF, stream);
    m_text.SetEventMask(m_text.GetEventMask() | ENM_CHANGE | ENM_UPDATE | ENM_SCROLL | ENM_SCROLLEVENTS |
                        ENM_MOUSEEVENTS);

    ::SetTimer(m_hWnd, reinterpret_cast<UINT_PTR>(this), kTickMilliseconds, &CDivuAgreement::TimerProc);
    m_timerRunning = true;
    return TRUE;
}

bool CDivuAgreement::TextWasRead() const {
    if (!m_text.GetSafeHwnd()) return false;
    return m_text.GetScrollPos(SB_VERT) >= m_text.GetScrollLimit(SB_VERT) - 1;
}

void CDivuAgreement::CheckTextRead() {
    if (TextWasRead()) GetDlgItem(IDOK)->EnableWindow(TRUE);
}

void CDivuAgreement::OnTextScrolled() { CheckTextRead(); }

void CDivuAgreement::OnVScroll(UINT code, UINT position, CScrollBar* bar) {
    CheckTextRead();
    CDialog::OnVScroll(code, position, bar);
}

void CDivuAgreement::OnLButtonUp(UINT flags, CPoint point) {
    CheckTextRead();
    CDialog::OnLButtonUp(flags, point);
}

void CALLBACK CDivuAgreement::TimerProc(HWND, UINT, UINT_PTR id, DWORD) {
    reinterpret_cast<CDivuAgreement*>(id)->OnTick();
}

void CDivuAgreement::OnTick() {
    if (m_inTick) return;
    m_inTick = true;
    AgreementCountdown() -= static_cast<int>(kTickMilliseconds);
    if (m_hWnd && ::IsWindow(m_hWnd) && (AgreementCountdown() <= 0 || TextWasRead()))
        GetDlgItem(IDOK)->EnableWindow(TRUE);
    m_inTick = false;
}

void CDivuAgreement::StopTimer() {
    if (!m_timerRunning) return;
    if (m_hWnd) ::KillTimer(m_hWnd, reinterpret_cast<UINT_PTR>(this));
    m_timerRunning = false;
}

void CDivuAgreement::OnClose() {
    StopTimer();
    OnCancel();
}

void CDivuAgreement::OnSize(UINT type, int cx, int cy) {
    CDialog::OnSize(type, cx, cy);
    if (m_layout.IsAttached()) m_layout.OnSize(cx, cy);
}

void CDivuAgreement::OnGetMinMaxInfo(MINMAXINFO* info) {
    info->ptMinTrackSize.x = 500;
    info->ptMinTrackSize.y = 240;
}

bool ConfirmAgreementIn(const std::string& folder) {
    CWinApp* app = AfxGetApp();
    if (!app) return true;
    // Read first, through the profile, which makes the start-up key.
    if (app->GetProfileInt(kStartupSection, kShowAgreementEntry, 1) == 0) return true;
    const std::string path = folder + "/" + kAgreementFileName;
    if (platform::StatusOfPath(path).kind == platform::FileStatus::kNone) return true;
    CDivuAgreement dialog(CWnd::GetDesktopWindow());
    dialog.m_agreementFile = path;
    const bool accepted = dialog.DoModal() == IDOK;
    app->WriteProfileInt(kStartupSection, kShowAgreementEntry, accepted && dialog.m_dontShowAgain ? 0 : 1);
    return accepted;
}

bool ConfirmAgreement() {
    // The installation folder: the loader's folder, or its parent when the
    // loader lies in a folder named "bin".
    std::string folder = LoaderFolder();
    if (folder.empty()) return true;
    const size_t slash = folder.rfind('/');
    if (slash != std::string::npos && folder.compare(slash + 1, std::string::npos, "bin") == 0)
        folder = slash == 0 ? std::string("/") : folder.substr(0, slash);
    return ConfirmAgreementIn(folder);
}

}  // namespace loader
