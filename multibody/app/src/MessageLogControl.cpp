#include "multibody/MessageLogControl.h"

#include "foundation/LanguageToggle.h"
#include "platform/ctrlconst.h"
#include "platform/dlgres.h"

namespace {

const platform::DialogItemTemplate kMessageLogItems[] = {
    {CMessageLogControl::kMessageList, nullptr, WC_LISTBOX,
     WS_VSCROLL | WS_TABSTOP | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT, 0, 0, 0, 310, 132, L""},
};
const platform::DialogTemplate kMessageLogTemplate = {
    CMessageLogControl::IDD, L"IDD_MESSAGE_LOG", WS_CHILD, 0, 0, 0, 310, 132, L"", 8, L"MS Shell Dlg",
    PLATFORM_ITEMS(kMessageLogItems)};
const platform::ResourceEntry kMessageLogResources[] = {PLATFORM_DIALOG(kMessageLogTemplate)};
PLATFORM_MODULE_RESOURCES(kMessageLogResources);

}  // namespace

CMessageLogControl::CMessageLogControl(CWnd* parent) : CDialog(IDD, parent) {}

CMessageLogControl::~CMessageLogControl() {
    if (list.GetSafeHwnd()) list.DestroyWindow();
    layout.Detach();
    if (GetSafeHwnd()) DestroyWindow();
}

void CMessageLogControl::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, kMessageList, list);
}

BOOL CMessageLogControl::OnInitDialog() {
    CDialog::OnInitDialog();
    layout.Attach(this);
    layout.SetConstraint(kMessageList, OX_LMS_LEFT, OX_LMT_SAME, 0);
    layout.SetConstraint(kMessageList, OX_LMS_RIGHT, OX_LMT_SAME, 0);
    layout.SetConstraint(kMessageList, OX_LMS_TOP, OX_LMT_SAME, 0);
    layout.SetConstraint(kMessageList, OX_LMS_BOTTOM, OX_LMT_SAME, 0);
    layout.RedrawLayout();
    g_languageToggle.TranslateWindow(this, IDD);
    return TRUE;
}
