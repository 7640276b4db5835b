// The add-port dialog's template, enabling rules and checks.

#include "multibody/AddAdditionalPortDialog.h"

#include <string>

#include "foundation/LanguageToggle.h"
#include "multibody/ExternalPort.h"
#include "platform/commctrl.h"
#include "platform/dlgres.h"
#include "platform/winapi.h"

namespace {

using AddPortDlg = CAddAdditionalPortDialog;

const LPCWSTR kAddPortCausalities[] = {L"indifferent", L"fixed effort out", L"fixed flow out", L"preferred effort out",
                                L"preferred flow out"};

const platform::DialogItemTemplate kAddPortItems[] = {
    {static_cast<UINT>(-1), L"IDC_STATIC", WC_STATIC, SS_LEFT, 0, 7, 9, 28, 8, L"Name:"},
    {AddPortDlg::kName, L"IDC_PORT_NAME_EDIT", WC_EDIT, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 0, 38, 7, 150, 14, L""},
    {AddPortDlg::kTypeGroup, L"IDC_PORT_TYPE_STATIC", WC_BUTTON, BS_GROUPBOX, 0, 7, 27, 84, 52, L"Type"},
    {AddPortDlg::kSignal, L"IDC_PORT_TYPE_RADIO1", WC_BUTTON, BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 0, 14, 39, 70,
     10, L"Signal"},
    {AddPortDlg::kIconicDiagram, L"IDC_PORT_TYPE_RADIO2", WC_BUTTON, BS_AUTORADIOBUTTON, 0, 14, 51, 70, 10,
     L"Iconic Diagram"},
    {AddPortDlg::kBondGraph, L"IDC_PORT_TYPE_RADIO3", WC_BUTTON, BS_AUTORADIOBUTTON, 0, 14, 63, 70, 10, L"Bond Graph"},
    {AddPortDlg::kEnumGroup, L"IDC_ENUM_TYPE_STATIC", WC_BUTTON, BS_GROUPBOX, 0, 97, 27, 84, 64, L"Enumerate Type"},
    {AddPortDlg::kReal, L"IDC_ENUM_TYPE_RADIO1", WC_BUTTON, BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 0, 104, 39, 70,
     10, L"real"},
    {AddPortDlg::kInteger, L"IDC_ENUM_TYPE_RADIO2", WC_BUTTON, BS_AUTORADIOBUTTON, 0, 104, 51, 70, 10, L"integer"},
    {AddPortDlg::kBoolean, L"IDC_ENUM_TYPE_RADIO3", WC_BUTTON, BS_AUTORADIOBUTTON, 0, 104, 63, 70, 10, L"boolean"},
    {AddPortDlg::kString, L"IDC_ENUM_TYPE_RADIO4", WC_BUTTON, BS_AUTORADIOBUTTON, 0, 104, 75, 70, 10, L"string"},
    {AddPortDlg::kOrientationGroup, L"IDC_ORIENTATION_STATIC", WC_BUTTON, BS_GROUPBOX, 0, 187, 27, 70, 40,
     L"Orientation"},
    {AddPortDlg::kInput, L"IDC_ORIENTATION_RADIO1", WC_BUTTON, BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 0, 194, 39, 56,
     10, L"Input"},
    {AddPortDlg::kOutput, L"IDC_ORIENTATION_RADIO2", WC_BUTTON, BS_AUTORADIOBUTTON, 0, 194, 51, 56, 10, L"Output"},
    {AddPortDlg::kSizeLabel, L"IDC_SIZE_STATIC", WC_STATIC, SS_LEFT | WS_GROUP, 0, 7, 100, 20, 8, L"Size:"},
    {AddPortDlg::kMatrix, L"IDC_MATRIX_CHECK", WC_BUTTON, BS_AUTOCHECKBOX | WS_GROUP | WS_TABSTOP, 0, 30, 99, 40, 10,
     L"Matrix"},
    {AddPortDlg::kOf, L"IDC_OF_STATIC", WC_STATIC, SS_LEFT, 0, 72, 100, 10, 8, L"of"},
    {AddPortDlg::kRows, L"IDC_ROWS_EDIT", WC_EDIT, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 0, 84, 98, 28, 12, L""},
    {AddPortDlg::kRowsAnd, L"IDC_ROWS_AND_STATIC", WC_STATIC, SS_LEFT, 0, 116, 100, 36, 8, L"rows and"},
    {AddPortDlg::kColumns, L"IDC_COLUMNS_EDIT", WC_EDIT, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 0, 154, 98, 28, 12, L""},
    {AddPortDlg::kColumnsLabel, L"IDC_COLUMNS_STATIC", WC_STATIC, SS_LEFT, 0, 186, 100, 36, 8, L"columns"},
    {AddPortDlg::kCausalityLabel, L"IDC_CAUSALITY_STATIC", WC_STATIC, SS_LEFT, 0, 7, 120, 40, 8, L"Causality:"},
    {AddPortDlg::kCausality, L"IDC_CAUSALITY_COMBO", WC_COMBOBOX, CBS_DROPDOWN | WS_VSCROLL | WS_TABSTOP, 0, 50, 118, 110,
     70, L"", kAddPortCausalities, sizeof kAddPortCausalities / sizeof kAddPortCausalities[0]},
    {IDOK, L"IDOK", WC_BUTTON, BS_DEFPUSHBUTTON | WS_TABSTOP, 0, 153, 138, 50, 14, L"OK"},
    {IDCANCEL, L"IDCANCEL", WC_BUTTON, BS_PUSHBUTTON | WS_TABSTOP, 0, 207, 138, 50, 14, L"Cancel"},
};
const platform::DialogTemplate kAddPortTemplate = {
    AddPortDlg::IDD, L"IDD_ADD_ADDITIONAL_PORT_DIALOG", DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 0, 264,
    159, L"Add Port", 8, L"MS Shell Dlg", PLATFORM_ITEMS(kAddPortItems)};
const platform::ResourceEntry kAddPortResources[] = {PLATFORM_DIALOG(kAddPortTemplate)};
PLATFORM_MODULE_RESOURCES(kAddPortResources);

}  // namespace

BEGIN_MESSAGE_MAP(CAddAdditionalPortDialog, CDialog)
    ON_BN_CLICKED(CAddAdditionalPortDialog::kMatrix, &CAddAdditionalPortDialog::OnTypeOrMatrixClicked)
    ON_BN_CLICKED(CAddAdditionalPortDialog::kSignal, &CAddAdditionalPortDialog::OnTypeOrMatrixClicked)
    ON_BN_CLICKED(CAddAdditionalPortDialog::kIconicDiagram, &CAddAdditionalPortDialog::OnTypeOrMatrixClicked)
    ON_BN_CLICKED(CAddAdditionalPortDialog::kBondGraph, &CAddAdditionalPortDialog::OnTypeOrMatrixClicked)
    ON_WM_CLOSE()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CAddAdditionalPortDialog::CAddAdditionalPortDialog(CWnd* parent) : CDialog(IDD, parent) {
    m_lpDialogTemplate = &kAddPortTemplate;
}

CAddAdditionalPortDialog::~CAddAdditionalPortDialog() { FreeUsedNames(); }

void CAddAdditionalPortDialog::SetUsedNames(const MyArray<MyString*>& names) {
    for (int i = 0; i < names.GetCount(); ++i) {
        if (!names[i]) continue;
        auto* copy = new MyString(*names[i]);
        if (usedNames.Add(copy) < 0) delete copy;
    }
}

void CAddAdditionalPortDialog::FreeUsedNames() {
    for (int i = usedNames.GetCount() - 1; i >= 0; --i) delete usedNames[i];
    usedNames.RemoveAll();
}

bool CAddAdditionalPortDialog::IsUsed(const CString& candidate) const {
    for (int i = 0; i < usedNames.GetCount(); ++i)
        if (usedNames[i]->CompareWide(candidate.GetString()) == 0) return true;
    return false;
}

void CAddAdditionalPortDialog::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, kCausality, causalityBox);
    DDX_Text(dx, kName, name);
    DDX_Radio(dx, kReal, arithmeticIndex);
    DDX_Text(dx, kColumns, columns);
    DDV_MinMaxInt(dx, columns, 1, kMaxExternalPortSize);
    DDX_Check(dx, kMatrix, matrix);
    DDX_Radio(dx, kInput, orientationIndex);
    DDX_Radio(dx, kSignal, kindIndex);
    DDX_Text(dx, kRows, rows);
    DDV_MinMaxInt(dx, rows, 1, kMaxExternalPortSize);
}

void CAddAdditionalPortDialog::ApplyRules() {
    for (int id : {kOf, kRows, kRowsAnd, kColumns, kColumnsLabel})
        if (CWnd* control = GetDlgItem(id)) control->EnableWindow(matrix == 1);
    for (int id : {kCausalityLabel, kCausality})
        if (CWnd* control = GetDlgItem(id)) control->ShowWindow(kindIndex != 0 ? SW_SHOW : SW_HIDE);
    for (int id : {kReal, kInteger, kBoolean, kString})
        if (CWnd* control = GetDlgItem(id)) control->EnableWindow(kindIndex == 0);
    if (kindIndex != 0) arithmeticIndex = 0;
}

BOOL CAddAdditionalPortDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    if (look.translate) g_languageToggle.TranslateWindow(this, IDD);
    causalityBox.SetCurSel(causalityIndex);
    matrix = rows * columns > 1 ? 1 : 0;
    ApplyRules();
    UpdateData(FALSE);
    if (IsUsed(name)) {
        for (int counter = 1;; ++counter) {
            CString candidate;
            candidate.Format(L"newPort%d", counter);
            if (IsUsed(candidate)) continue;
            name = candidate;
            break;
        }
        UpdateData(FALSE);
    }
    return TRUE;
}

void CAddAdditionalPortDialog::OnTypeOrMatrixClicked() {
    if (!UpdateData(TRUE)) return;
    ApplyRules();
    UpdateData(FALSE);
}

void CAddAdditionalPortDialog::OnOK() {
    if (!UpdateData(TRUE)) return;
    if (IsUsed(name)) {
        MyString text;
        text.Format(L"The name \"%s\" is already in use", name.GetString());
        MessageBox(text.Text(), look.duplicateNameCaption.c_str(), MB_OK);
        return;
    }
    if (matrix == 0) rows = columns = 1;
    UpdateData(FALSE);
    causalityIndex = causalityBox.GetCurSel();
    FreeUsedNames();
    EndDialog(IDOK);
}

void CAddAdditionalPortDialog::OnClose() {
    FreeUsedNames();
    CDialog::OnClose();
}

void CAddAdditionalPortDialog::OnDestroy() {
    CDialog::OnDestroy();
    FreeUsedNames();
}
