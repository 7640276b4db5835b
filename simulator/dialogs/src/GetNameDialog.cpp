// The "Get Name" dialog.

#include "dialogs/GetNameDialog.h"

#include "base/SimulatorResources.h"
#include "foundation/LanguageToggle.h"
#include "foundation/MyString.h"
#include "platform/resources.h"
#include "platform/winapi.h"

namespace {

// Asks the user for one line of text in a modal dialog. The templates below are registered as
// module resources and the constructor fetches its own by IDD. AskNameInDialog copies the caller's
// texts into the dialog's members, runs it and copies the name back on OK. DoDataExchange carries
// the texts between members and controls, so the members must be set before DoModal.
const platform::DialogItemTemplate kGetNameItems[] = {
    {CGetNameDialog::kDescriptionStatic, L"IDC_DESCRIPTION_STATIC", WC_STATIC, SS_LEFT, 0, 7, 7, 172, 8,
     L"Name Description"},
    {CGetNameDialog::kNameEdit, L"", WC_EDIT, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 0, 7, 19, 172, 14, L""},
    {IDOK, L"IDOK", WC_BUTTON, BS_DEFPUSHBUTTON | WS_TABSTOP, 0, 74, 39, 50, 14, L"OK"},
    {IDCANCEL, L"IDCANCEL", WC_BUTTON, BS_PUSHBUTTON | WS_TABSTOP, 0, 129, 39, 50, 14, L"Cancel"},
};
const platform::DialogTemplate kGetName = {
    CGetNameDialog::IDD, L"IDD_GET_NAME_DIALOG", DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 0,
    186, 60, L"Get Name", 8, L"MS Sans Serif", PLATFORM_ITEMS(kGetNameItems)};
const platform::ResourceEntry kGetNameResources[] = {PLATFORM_DIALOG(kGetName)};
PLATFORM_MODULE_RESOURCES(kGetNameResources);

}  // namespace

CGetNameDialog::CGetNameDialog(CWnd* parent) : CDialog(IDD, parent) {
    m_lpDialogTemplate = SimulatorDialogTemplate(IDD);
}

void CGetNameDialog::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Text(dx, kDescriptionStatic, prompt);
    DDX_Text(dx, kNameEdit, name);
}

BOOL CGetNameDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    g_languageToggle.TranslateWindow(this, IDD);
    // Only the z-order changes: SWP_NOMOVE and SWP_NOSIZE make the four zeros ignored.
    SetWindowPos(&CWnd::wndTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOOWNERZORDER);
    // Set after TranslateWindow, so a caller's caption wins over the translated one.
    if (!caption.IsEmpty()) SetWindowText(caption);
    // The caller's prompt and name replace the translated texts.
    UpdateData(FALSE);
    return TRUE;
}

// Returns 1 on OK and 0 otherwise, when name keeps its old text. An empty name is accepted on OK.
int AskNameInDialog(const MyString& prompt, MyString& name, const wchar_t* caption) {
    CGetNameDialog dialog;
    dialog.prompt = prompt.GetString() ? prompt.GetString() : L"";
    dialog.name = name.GetString() ? name.GetString() : L"";
    if (caption) dialog.caption = caption;
    if (dialog.DoModal() != IDOK) return 0;
    name.AssignWide(dialog.name.GetString());
    return 1;
}
