// The progress window with its Cancel button.

#include "app/ProgressCancelDialog.h"

#include "base/SimulatorResources.h"
#include "foundation/LanguageToggle.h"
#include "platform/dlgres.h"
#include "platform/resources.h"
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

}  // namespace

BEGIN_MESSAGE_MAP(CProgressCancelDialog, CDialog)
    ON_BN_CLICKED(CProgressCancelDialog::kCancelButton, &CProgressCancelDialog::OnCancelButton)
END_MESSAGE_MAP()

CProgressCancelDialog::CProgressCancelDialog(CWnd* parent) : CDialog(IDD, parent), parent_(parent) {
    m_lpDialogTemplate = SimulatorDialogTemplate(IDD);
}

BOOL CProgressCancelDialog::Create(CWnd* parent) {
    return CreateIndirect(SimulatorDialogTemplate(IDD), parent ? parent : parent_);
}

void CProgressCancelDialog::SetProgressPos(int position) {
    if (progress.GetSafeHwnd()) progress.SetPos(position);
}

void CProgressCancelDialog::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, kProgressBar, progress);
}

BOOL CProgressCancelDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    g_languageToggle.TranslateWindow(this, IDD);
    progress.SetRange(0, 100);
    return TRUE;
}

void CProgressCancelDialog::OnCancelButton() { cancelled = 1; }
