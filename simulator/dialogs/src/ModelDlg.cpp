// The variable chooser.

#include "dialogs/ModelDlg.h"

#include "base/SimulatorResources.h"
#include "foundation/LanguageToggle.h"
#include "model/ModelMessages.h"
#include "model/TModel.h"
#include "model/TVariable.h"
#include "model/Variable.h"
#include "platform/resources.h"

namespace {

const platform::DialogItemTemplate kModelDlgItems[] = {
    {CModelDlg::kVariablesLabel, L"IDC_VARIABLES_STATIC", WC_STATIC, SS_LEFT, 0, 7, 7, 100, 8, L"Variables:"},
    {CModelDlg::kVariableList, L"", WC_LISTBOX,
     LBS_NOTIFY | LBS_EXTENDEDSEL | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_BORDER | WS_TABSTOP, 0, 7, 18, 382, 160,
     L""},
    {IDOK, L"IDOK", WC_BUTTON, BS_DEFPUSHBUTTON | WS_TABSTOP, 0, 229, 185, 50, 14, L"OK"},
    {IDCANCEL, L"IDCANCEL", WC_BUTTON, BS_PUSHBUTTON | WS_TABSTOP, 0, 284, 185, 50, 14, L"Cancel"},
    {1023, L"IDC_HELP_BUTTON", WC_BUTTON, BS_PUSHBUTTON | WS_TABSTOP, 0, 339, 185, 50, 14, L"&Help"},
};
const platform::DialogTemplate kModelDlg = {
    CModelDlg::IDD, L"IDD_MODELDLG", WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME, 0, 0, 0, 396, 206,
    L"Variable Chooser", 8, L"MS Sans Serif", PLATFORM_ITEMS(kModelDlgItems)};
const platform::ResourceEntry kModelDlgResources[] = {PLATFORM_DIALOG(kModelDlg)};
PLATFORM_MODULE_RESOURCES(kModelDlgResources);

}  // namespace

BEGIN_MESSAGE_MAP(CModelDlg, CDialog)
    ON_REGISTERED_MESSAGE(ModelMessageIdVariable(ModelMessage::UpdateDialog), &CModelDlg::OnUpdateDialog)
END_MESSAGE_MAP()

CModelDlg::CModelDlg(Model* model, TModel* tree, CWnd* parent) : CDialog(IDD, parent), model(model), tree(tree) {
    m_lpDialogTemplate = SimulatorDialogTemplate(IDD);
}

void CModelDlg::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, kVariableList, list);
}

BOOL CModelDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    g_languageToggle.TranslateWindow(this, IDD);
    Refresh();
    return TRUE;
}

void CModelDlg::CollectEntries(const TModel& node, const MyString& path) {
    const wchar_t separator[2] = {node.GetSeparator(), 0};
    for (const auto* leaves : {&node.Variables(), &node.Parameters(), &node.InitialValues(), &node.Constants()}) {
        for (const auto& leaf : *leaves) {
            Variable* variable = leaf ? leaf->GetVariable() : nullptr;
            if (!variable) continue;
            SelectedVariable whole;
            whole.name.Assign(path);
            whole.name.Append(leaf->Name());
            whole.value = variable->GetValueStorage();
            const int rows = variable->rows, columns = variable->columns;
            const bool matrix = rows * columns > 1;
            if (matrix) {
                whole.rows = rows;
                whole.columns = columns;
            }
            entries.push_back(whole);
            if (!matrix) continue;
            for (int r = 0; r < rows; ++r) {
                for (int c = 0; c < columns; ++c) {
                    SelectedVariable element;
                    element.name.Assign(whole.name);
                    Variable::AppendElementIndex(element.name, r, c, columns);
                    element.value = variable->GetValuePointer(r, c);
                    element.row = r;
                    element.column = c;
                    entries.push_back(element);
                }
            }
        }
    }
    for (int i = 0; i < node.GetChildCount(); ++i) {
        const TModel* child = node.GetChild(i);
        if (!child) continue;
        MyString childPath(path);
        childPath.Append(child->Name());
        childPath.AppendWide(separator);
        CollectEntries(*child, childPath);
    }
}

void CModelDlg::Refresh() {
    entries.clear();
    if (tree) CollectEntries(*tree, MyString());
    if (!list.GetSafeHwnd()) return;
    list.ResetContent();
    for (const SelectedVariable& entry : entries) list.AddString(entry.name.GetString());
}

void CModelDlg::OnOK() {
    selection.clear();
    for (int i = 0; i < list.GetCount() && i < static_cast<int>(entries.size()); ++i) {
        if (list.GetSel(i) > 0) selection.push_back(entries[i]);
    }
    if (singleSelection && selection.size() > 1) selection.resize(1);
    CDialog::OnOK();
}

LRESULT CModelDlg::OnUpdateDialog(WPARAM, LPARAM) {
    Refresh();
    return 0;
}
