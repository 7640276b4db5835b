// The parameters and initial values editor.

#include "dialogs/ParInitsDlg.h"

#include "base/SimulatorResources.h"
#include "foundation/LanguageToggle.h"
#include "model/ModelMessages.h"
#include "model/TModel.h"
#include "platform/resources.h"

namespace {

const platform::DialogItemTemplate kParInitsItems[] = {
    {CParInitsDlg::kEntryList, L"", WC_LISTBOX, LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_BORDER | WS_TABSTOP,
     0, 7, 7, 300, 160, L""},
    {IDOK, L"IDOK", WC_BUTTON, BS_DEFPUSHBUTTON | WS_TABSTOP, 0, 202, 174, 50, 14, L"OK"},
    {IDCANCEL, L"IDCANCEL", WC_BUTTON, BS_PUSHBUTTON | WS_TABSTOP, 0, 257, 174, 50, 14, L"Cancel"},
};
const platform::DialogTemplate kParInits = {
    CParInitsDlg::IDD, L"IDD_PARINITS_DLG", WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME, 0, 0, 0, 314, 195,
    L"Parameters and Initial Values", 8, L"MS Sans Serif", PLATFORM_ITEMS(kParInitsItems)};
const platform::ResourceEntry kParInitsResources[] = {PLATFORM_DIALOG(kParInits)};
PLATFORM_MODULE_RESOURCES(kParInitsResources);

// The entries of a node and its children by full name.
void AddEntries(CListBox& list, const TModel& node, const MyString& path) {
    for (const auto* leaves : {&node.Parameters(), &node.InitialValues(), &node.Constants()}) {
        for (const auto& leaf : *leaves) {
            MyString name(path);
            name.Append(leaf->Name());
            list.AddString(name.GetString());
        }
    }
    const wchar_t separator[2] = {node.GetSeparator(), 0};
    for (int i = 0; i < node.GetChildCount(); ++i) {
        if (const TModel* child = node.GetChild(i)) {
            MyString childPath(path);
            childPath.Append(child->Name());
            childPath.AppendWide(separator);
            AddEntries(list, *child, childPath);
        }
    }
}

}  // namespace

BEGIN_MESSAGE_MAP(CParInitsDlg, CDialog)
    ON_REGISTERED_MESSAGE(ModelMessageIdVariable(ModelMessage::UpdateDialog), &CParInitsDlg::OnUpdateDialog)
END_MESSAGE_MAP()

CParInitsDlg::CParInitsDlg(Model* model, TModel* tree, int mode, CWnd* parent)
    : CDialog(IDD, parent), model(model), tree(tree), mode(mode) {
    m_lpDialogTemplate = SimulatorDialogTemplate(IDD);
}

void CParInitsDlg::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, kEntryList, list);
}

BOOL CParInitsDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    g_languageToggle.TranslateWindow(this, IDD);
    Refresh(1);
    return TRUE;
}

void CParInitsDlg::Refresh(int) {
    ++refreshCount;
    if (!list.GetSafeHwnd()) return;
    list.ResetContent();
    if (tree) AddEntries(list, *tree, MyString());
}

LRESULT CParInitsDlg::OnUpdateDialog(WPARAM, LPARAM) {
    Refresh(1);
    return 0;
}
