// The prefix name dialog's template and its one field.

#include "multibody/NameDialog.h"

#include "foundation/LanguageToggle.h"
#include "multibody/EditorDialogs.h"
#include "platform/commctrl.h"
#include "platform/dlgres.h"
#include "platform/winapi.h"

namespace {

const platform::DialogItemTemplate kNameItems[] = {
    {CNameDialog::kExplanation, L"IDC_STATIC", WC_STATIC, SS_LEFT, 0, 7, 7, 200, 18,
     L"In order to make the scenery file work, the name of the Veltra submodel should be given."},
    {CNameDialog::kName, nullptr, WC_EDIT, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 0, 7, 30, 200, 14, L""},
    {IDOK, nullptr, WC_BUTTON, BS_DEFPUSHBUTTON | WS_TABSTOP, 0, 103, 52, 50, 14, L"OK"},
    {IDCANCEL, nullptr, WC_BUTTON, BS_PUSHBUTTON | WS_TABSTOP, 0, 157, 52, 50, 14, L"Cancel"},
};
const platform::DialogTemplate kNameTemplate = {
    CNameDialog::IDD, L"IDD_NAME_DIALOG", DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 0, 214, 73,
    L"Get Prefix Name", 8, L"MS Shell Dlg", PLATFORM_ITEMS(kNameItems)};
const platform::ResourceEntry kNameDialogResources[] = {PLATFORM_DIALOG(kNameTemplate)};
PLATFORM_MODULE_RESOURCES(kNameDialogResources);

bool IsNameBlank(wchar_t c) { return c == L' ' || c == L'\t' || c == L'\r' || c == L'\n' || c == L'\v' || c == L'\f'; }

// The prefix of a scenery's names: the call's text preset, the name after OK.
int RunPrefixNameDialog(multibody::EditorDialogCall& call) {
    CNameDialog dialog(call.parent);
    dialog.name = call.text;
    const int result = static_cast<int>(dialog.DoModal());
    if (result == IDOK) call.text = dialog.name;
    return result;
}

[[maybe_unused]] const bool registeredPrefixName =
    multibody::RegisterEditorDialog(multibody::EditorDialog::PrefixName, RunPrefixNameDialog);

}  // namespace

CNameDialog::CNameDialog(CWnd* parent) : CDialog(IDD, parent) {}

BOOL CNameDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    g_languageToggle.TranslateWindow(this, IDD);
    GotoDlgCtrl(GetDlgItem(kName));
    return FALSE;  // the focus is set
}

void CNameDialog::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Text(dx, kName, name);
}

void CNameDialog::OnOK() {
    if (!UpdateData(TRUE)) return;
    size_t first = 0, last = name.size();
    while (first < last && IsNameBlank(name[first])) ++first;
    while (last > first && IsNameBlank(name[last - 1])) --last;
    name = name.substr(first, last - first);
    EndDialog(IDOK);
}
