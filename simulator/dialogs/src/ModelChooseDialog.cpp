// The submodel chooser.

#include "dialogs/ModelChooseDialog.h"

#include "base/SimulatorResources.h"
#include "foundation/LanguageToggle.h"
#include "model/TModel.h"
#include "platform/resources.h"

namespace {

const platform::DialogItemTemplate kModelChooseItems[] = {
    {CModelChooseDialog::kExplanation, L"IDC_EXPLANATION_STATIC", WC_STATIC, SS_LEFT, 0, 7, 7, 200, 16, L""},
    {CModelChooseDialog::kSubmodelList, L"", WC_LISTBOX,
     LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_BORDER | WS_TABSTOP, 0, 7, 26, 200, 120, L""},
    {IDOK, L"IDOK", WC_BUTTON, BS_DEFPUSHBUTTON | WS_TABSTOP, 0, 102, 152, 50, 14, L"OK"},
    {IDCANCEL, L"IDCANCEL", WC_BUTTON, BS_PUSHBUTTON | WS_TABSTOP, 0, 157, 152, 50, 14, L"Cancel"},
};
const platform::DialogTemplate kModelChoose = {
    CModelChooseDialog::IDD, L"IDD_MODEL_CHOOSE_DLG", DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 0,
    214, 173, L"Choose Submodel", 8, L"MS Sans Serif", PLATFORM_ITEMS(kModelChooseItems)};
const platform::ResourceEntry kModelChooseResources[] = {PLATFORM_DIALOG(kModelChoose)};
PLATFORM_MODULE_RESOURCES(kModelChooseResources);

}  // namespace

CModelChooseDialog::CModelChooseDialog(TModel* tree, CWnd* parent) : CDialog(IDD, parent), tree(tree) {
    m_lpDialogTemplate = SimulatorDialogTemplate(IDD);
}

void CModelChooseDialog::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, kSubmodelList, list);
}

void CModelChooseDialog::Collect(const TModel& node, const MyString& path) {
    paths.push_back(path);
    const wchar_t separator[2] = {node.GetSeparator(), 0};
    for (int i = 0; i < node.GetChildCount(); ++i) {
        if (const TModel* child = node.GetChild(i)) {
            MyString childPath(path);
            if (!childPath.IsEmpty()) childPath.AppendWide(separator);
            childPath.Append(child->Name());
            Collect(*child, childPath);
        }
    }
}

BOOL CModelChooseDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    g_languageToggle.TranslateWindow(this, IDD);
    SetDlgItemText(kExplanation, explanation.GetString() ? explanation.GetString() : L"");
    paths.clear();
    if (tree) Collect(*tree, MyString());
    for (size_t i = 0; i < paths.size(); ++i) {
        list.AddString(paths[i].GetString() ? paths[i].GetString() : L"");
        if (MyStringEquals(paths[i], preselected)) list.SetCurSel(static_cast<int>(i));
    }
    return TRUE;
}

void CModelChooseDialog::OnOK() {
    const int selected = list.GetCurSel();
    if (selected >= 0 && selected < static_cast<int>(paths.size())) chosen.Assign(paths[selected]);
    CDialog::OnOK();
}
