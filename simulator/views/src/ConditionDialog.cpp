// The break condition dialog.

#include "model/ModelWindows.h"
#include "views/ConditionDialog.h"

#include "base/SimulatorLanguage.h"
#include "base/SimulatorResources.h"
#include "foundation/LanguageToggle.h"
#include "model/BreakPoint.h"
#include "model/Model.h"
#include "model/Variable.h"
#include "platform/msgbox.h"
#include "platform/resources.h"

namespace {

const LPCWSTR kConditionOperators[] = {L"<", L"<=", L"==", L">=", L">"};

const platform::DialogItemTemplate kConditionDialogItems[] = {
    {CConditionDialog::kVariable1Label, L"IDC_VARIABLE_1_STATIC", WC_STATIC, SS_LEFT, WS_EX_RIGHT, 6, 8, 63, 8,
     L"Variable 1 :"},
    {CConditionDialog::kVariable1Edit, L"IDC_VAR1_EDIT", WC_EDIT, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 0, 71, 6, 160,
     14, L""},
    {CConditionDialog::kVariable1Button, L"IDC_VAR1_BUT", WC_BUTTON, BS_PUSHBUTTON | WS_TABSTOP, 0, 171, 22, 60, 14,
     L"&Choose Variable"},
    {CConditionDialog::kConditionLabel, L"IDC_CONDITION_STATIC", WC_STATIC, SS_LEFT, WS_EX_RIGHT, 6, 35, 63, 8,
     L"Condition :"},
    {CConditionDialog::kConditionCombo, L"IDC_CONDITION_COMBO", WC_COMBOBOX, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP,
     0, 71, 32, 28, 58, L"", kConditionOperators, sizeof(kConditionOperators) / sizeof(kConditionOperators[0])},
    {CConditionDialog::kVariable2Radio, L"IDC_VAR2_RADIO", WC_BUTTON, BS_AUTORADIOBUTTON | BS_LEFTTEXT | WS_GROUP,
     WS_EX_RIGHT, 7, 58, 62, 10, L"Variable 2 :"},
    {CConditionDialog::kValueRadio, L"IDC_VALUE_RADIO", WC_BUTTON, BS_AUTORADIOBUTTON | BS_LEFTTEXT, WS_EX_RIGHT, 7, 71,
     62, 10, L"Value :"},
    {CConditionDialog::kVariable2Edit, L"IDC_VAR2_EDIT", WC_EDIT, ES_AUTOHSCROLL | WS_BORDER | WS_GROUP | WS_TABSTOP, 0,
     71, 55, 160, 14, L""},
    {CConditionDialog::kVariable2Button, L"IDC_VAR2_BUT", WC_BUTTON, BS_PUSHBUTTON | WS_TABSTOP, 0, 171, 71, 60, 14,
     L"Ch&oose Variable"},
    {CConditionDialog::kValueEdit, L"IDC_VALUE_EDIT", WC_EDIT, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 0, 71, 70, 66,
     14, L""},
    {CConditionDialog::kUnitLabel, L"IDC_UNIT_STATIC", WC_STATIC, SS_LEFT, 0, 140, 74, 27, 8, L"Unit"},
    {IDOK, L"IDOK", WC_BUTTON, BS_DEFPUSHBUTTON | WS_TABSTOP, 0, 127, 93, 50, 14, L"OK"},
    {IDCANCEL, L"IDCANCEL", WC_BUTTON, BS_PUSHBUTTON | WS_TABSTOP, 0, 181, 93, 50, 14, L"Cancel"},
    {CConditionDialog::kHelpButton, L"IDC_HELP_BUT", WC_BUTTON, BS_PUSHBUTTON | WS_TABSTOP, PLATFORM_ITEM_HIDDEN, 7, 93,
     50, 14, L"&Help"},
};
const platform::DialogTemplate kConditionDialog = {
    CConditionDialog::IDD, L"IDD_CONDITION_DIALOG", DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 0, 238,
    114, L"BreakPoint Condition Dialog", 8, L"MS Sans Serif", PLATFORM_ITEMS(kConditionDialogItems)};
const platform::ResourceEntry kConditionDialogResources[] = {PLATFORM_DIALOG(kConditionDialog)};
PLATFORM_MODULE_RESOURCES(kConditionDialogResources);

// The list index of a condition: its value for all seven kinds (5 and 6
// select no item), 0 for any other value.
int IndexOfCondition(int condition) {
    return condition >= CBreakPoint::Lesser && condition <= CBreakPoint::NoCondition ? condition : 0;
}

int ConditionOfIndex(int index) {
    return index >= CBreakPoint::Lesser && index <= CBreakPoint::Bigger ? index : CBreakPoint::NoCondition;
}

}  // namespace

BEGIN_MESSAGE_MAP(CConditionDialog, CDialog)
    ON_BN_CLICKED(CConditionDialog::kVariable2Radio, &CConditionDialog::OnVar2Radio)
    ON_BN_CLICKED(CConditionDialog::kValueRadio, &CConditionDialog::OnValueRadio)
    ON_BN_CLICKED(CConditionDialog::kVariable1Button, &CConditionDialog::OnVar1Button)
    ON_BN_CLICKED(CConditionDialog::kVariable2Button, &CConditionDialog::OnVar2Button)
    ON_BN_CLICKED(CConditionDialog::kHelpButton, &CConditionDialog::OnHelpButton)
END_MESSAGE_MAP()

CConditionDialog::CConditionDialog(Model* model, CBreakPoint* breakPoint, CWnd* parent)
    : CDialog(IDD, parent), model(model), breakPoint(breakPoint) {
    m_lpDialogTemplate = SimulatorDialogTemplate(IDD);
}

void CConditionDialog::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Text(dx, kVariable1Edit, variable1);
    DDX_Text(dx, kValueEdit, value);
    DDX_Text(dx, kVariable2Edit, variable2);
    DDX_CBIndex(dx, kConditionCombo, conditionIndex);
    DDX_Radio(dx, kVariable2Radio, compareWith);
    DDX_Text(dx, kUnitLabel, unit);
}

BOOL CConditionDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    g_languageToggle.TranslateWindow(this, IDD);
    compareWith = breakPoint->compareVariable ? 0 : 1;
    UpdateData(FALSE);
    LoadFromBreakPoint();
    return TRUE;
}

void CConditionDialog::EnableControls() {
    auto enable = [this](int id, bool on) {
        if (CWnd* control = GetDlgItem(id)) control->EnableWindow(on ? TRUE : FALSE);
    };
    enable(kVariable2Edit, compareWith == 0);
    enable(kVariable2Button, compareWith == 0);
    enable(kValueEdit, compareWith == 1);
}

void CConditionDialog::UnitOfVariable1() {
    int row = 0, column = 0;
    if (Variable* variable = model->Variables().FindVariable(variable1, &row, &column, 1)) {
        unit.Empty();
        variable->AppendUnitText(unit);
    }
}

void CConditionDialog::LoadFromBreakPoint() {
    variable1.Empty();
    if (breakPoint->breakVariable) variable1.Assign(breakPoint->breakVariableName);
    unit.Empty();
    variable2.Empty();
    if (breakPoint->compareVariable) variable2.Assign(breakPoint->compareVariableName);
    value = breakPoint->GetCompareValue();
    if (variable2.IsEmpty()) UnitOfVariable1();
    EnableControls();
    conditionIndex = IndexOfCondition(breakPoint->condition);
    UpdateData(FALSE);
}

void CConditionDialog::OnVar2Radio() {
    UpdateData(TRUE);
    EnableControls();
    unit.Empty();
    UpdateData(FALSE);
}

void CConditionDialog::OnValueRadio() {
    UpdateData(TRUE);
    EnableControls();
    unit.Empty();
    UnitOfVariable1();
    UpdateData(FALSE);
}

bool CConditionDialog::PickVariable(const MyString& start, MyString& picked) {
    MyString name;
    double* address = nullptr;
    int rows = 0, columns = 0;
    if (!model->Windows().PopupVariablesDialog(start, name, &address, &rows, &columns, 1)) return false;
    if (rows > 0 && columns > 0) {
        const std::wstring text = SimulatorMessage(
            L"IDS_CANNOT_SELECT_MATRICES", L"Cannot select complete matrices or vectors for the condition variable");
        const std::wstring caption = SimulatorMessage(L"IDS_VELTRA_WARNING_STRING", L"Veltra Warning");
        ::MessageBox(GetSafeHwnd(), text.c_str(), caption.c_str(), MB_OK);
        return false;
    }
    picked.Assign(name);
    return true;
}

void CConditionDialog::OnVar1Button() {
    unit.Empty();
    MyString picked;
    if (!PickVariable(variable1, picked)) return;
    variable1.Assign(picked);
    UnitOfVariable1();
    UpdateData(FALSE);
}

void CConditionDialog::OnVar2Button() {
    MyString picked;
    if (!PickVariable(variable2, picked)) return;
    unit.Empty();
    variable2.Assign(picked);
    UpdateData(FALSE);
}

void CConditionDialog::OnOK() {
    if (!UpdateData(TRUE)) return;
    breakPoint->breakVariableName.Assign(variable1);
    breakPoint->breakVariable =
        model->Variables().FindVariableWhenIdle(variable1, &breakPoint->breakRow, &breakPoint->breakColumn, 1);
    if (compareWith == 0) {
        breakPoint->compareVariableName.Assign(variable2);
        breakPoint->compareVariable =
            model->Variables().FindVariableWhenIdle(variable2, &breakPoint->compareRow, &breakPoint->compareColumn, 1);
    } else {
        breakPoint->compareVariableName.Empty();
        breakPoint->compareVariable = nullptr;
    }
    breakPoint->SetCompareValue(value);
    breakPoint->condition = ConditionOfIndex(conditionIndex);
    CDialog::OnOK();
}
