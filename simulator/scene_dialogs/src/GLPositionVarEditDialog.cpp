// The position variable editor.

#include "scene_dialogs/GLPositionVarEditDialog.h"

#include "EditorText.h"
#include "base/SimulatorResources.h"
#include "foundation/XMLDocument.h"
#include "foundation/XMLFunctions.h"
#include "platform/ctrlconst.h"
#include "platform/dlgres.h"
#include "platform/resources.h"
#include "platform/winapi.h"
#include "scene/GLValue.h"
#include "scene/GLVector.h"

namespace {

// WS_GROUP starts a new radio group at each "Variable :" button. DDX_Radio counts the radios from
// that button up to the next control with WS_GROUP, so without the style the three axes would run
// together into one choice.
constexpr DWORD kPositionEditRadioFirst = BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP;
constexpr DWORD kPositionEditEdit = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;

// Per axis: group box, "Variable :", "Value :", name edit, button, number
// edit, spin.
struct PositionEditAxis {
    // One row holds the control ids of one axis. The same index 0 to 2 also selects its entries in
    // values, isValue and spins and its name through NameOf, so one loop can serve x, y and z.
    int group, variableRadio, valueRadio, name, button, number, spin;
};
// The rows must stay in the order x, y, z, because UpdateControls and GetValueText pair the index
// with GetXValue, GetYValue and GetZValue. The ids do not rise evenly (1197 is X's variable radio
// and 1196 its value radio), so they are looked up here and not computed.
const PositionEditAxis kPositionEditAxes[3] = {{1203, 1197, 1196, 1199, 1200, 1198, 1485},
                                               {1204, 1206, 1207, 1208, 1209, 1210, 1486},
                                               {1205, 1201, 1212, 1213, 1214, 1215, 1487}};

// Each axis block lies 44 units below the one before: the group boxes start at 7, 51 and 95 and
// the variable radios at 18, 62 and 106. The order of the items counts as well: "Variable :" comes
// before "Value :", which makes DDX_Radio give 0 for a variable and 1 for a number.
const platform::DialogItemTemplate kPositionEditItems[] = {
    {1203, L"IDC_XPOS_STATIC", WC_BUTTON, BS_GROUPBOX, 0, 7, 7, 236, 40, L"X-Position"},
    {1197, L"IDC_XPOS_VALVAR_RADIO1", WC_BUTTON, kPositionEditRadioFirst, 0, 13, 18, 46, 10, L"Variable :"},
    {1196, L"IDC_XPOS_VALVAR_RADIO2", WC_BUTTON, BS_AUTORADIOBUTTON, 0, 13, 32, 46, 10, L"Value :"},
    {1199, L"", WC_EDIT, kPositionEditEdit, 0, 62, 17, 110, 12, L""},
    {1200, L"IDC_XPOS_CHOOSEVAR_BUTTON", WC_BUTTON, BS_PUSHBUTTON | WS_TABSTOP, 0, 176, 16, 62, 14, L"Choose Variable"},
    {1198, L"", WC_EDIT, kPositionEditEdit, 0, 62, 31, 70, 12, L""},
    {1485, L"", UPDOWN_CLASS, UDS_ARROWKEYS, 0, 132, 31, 10, 12, L""},
    {1204, L"IDC_YPOS_STATIC", WC_BUTTON, BS_GROUPBOX, 0, 7, 51, 236, 40, L"Y-Position"},
    {1206, L"IDC_YPOS_VALVAR_RADIO1", WC_BUTTON, kPositionEditRadioFirst, 0, 13, 62, 46, 10, L"Variable :"},
    {1207, L"IDC_YPOS_VALVAR_RADIO2", WC_BUTTON, BS_AUTORADIOBUTTON, 0, 13, 76, 46, 10, L"Value :"},
    {1208, L"", WC_EDIT, kPositionEditEdit, 0, 62, 61, 110, 12, L""},
    {1209, L"IDC_YPOS_CHOOSEVAR_BUTTON", WC_BUTTON, BS_PUSHBUTTON | WS_TABSTOP, 0, 176, 60, 62, 14, L"Choose Variable"},
    {1210, L"", WC_EDIT, kPositionEditEdit, 0, 62, 75, 70, 12, L""},
    {1486, L"", UPDOWN_CLASS, UDS_ARROWKEYS, 0, 132, 75, 10, 12, L""},
    {1205, L"IDC_ZPOS_STATIC", WC_BUTTON, BS_GROUPBOX, 0, 7, 95, 236, 40, L"Z-Position"},
    {1201, L"IDC_ZPOS_VALVAR_RADIO1", WC_BUTTON, kPositionEditRadioFirst, 0, 13, 106, 46, 10, L"Variable :"},
    {1212, L"IDC_ZPOS_VALVAR_RADIO2", WC_BUTTON, BS_AUTORADIOBUTTON, 0, 13, 120, 46, 10, L"Value :"},
    {1213, L"", WC_EDIT, kPositionEditEdit, 0, 62, 105, 110, 12, L""},
    {1214, L"IDC_ZPOS_CHOOSEVAR_BUTTON", WC_BUTTON, BS_PUSHBUTTON | WS_TABSTOP, 0, 176, 104, 62, 14, L"Choose Variable"},
    {1215, L"", WC_EDIT, kPositionEditEdit, 0, 62, 119, 70, 12, L""},
    {1487, L"", UPDOWN_CLASS, UDS_ARROWKEYS, 0, 132, 119, 10, 12, L""},
    {IDOK, L"IDOK", WC_BUTTON, BS_DEFPUSHBUTTON | WS_TABSTOP, 0, 139, 142, 50, 14, L"OK"},
    {IDCANCEL, L"IDCANCEL", WC_BUTTON, BS_PUSHBUTTON | WS_TABSTOP, 0, 193, 142, 50, 14, L"Cancel"},
};
const platform::DialogTemplate kPositionEditDialog = {
    CGLPositionVarEditDialog::IDD, L"IDD_GLPOSITION_VAR_EDIT_DIALOG",
    DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 0, 250, 163, L"Position", 8, L"MS Shell Dlg",
    PLATFORM_ITEMS(kPositionEditItems)};
const platform::ResourceEntry kPositionEditResources[] = {PLATFORM_DIALOG(kPositionEditDialog)};
PLATFORM_MODULE_RESOURCES(kPositionEditResources);

}  // namespace

// Both radios of an axis share one handler, which reads the new choice from the controls and needs
// no id. The three spins share one too, but that one tells them apart by the id in the
// notification.
BEGIN_MESSAGE_MAP(CGLPositionVarEditDialog, CGLVarEditDialog)
    ON_BN_CLICKED(1197, &CGLPositionVarEditDialog::OnValueKindRadio)
    ON_BN_CLICKED(1196, &CGLPositionVarEditDialog::OnValueKindRadio)
    ON_BN_CLICKED(1206, &CGLPositionVarEditDialog::OnValueKindRadio)
    ON_BN_CLICKED(1207, &CGLPositionVarEditDialog::OnValueKindRadio)
    ON_BN_CLICKED(1201, &CGLPositionVarEditDialog::OnValueKindRadio)
    ON_BN_CLICKED(1212, &CGLPositionVarEditDialog::OnValueKindRadio)
    ON_BN_CLICKED(1200, &CGLPositionVarEditDialog::OnChooseX)
    ON_BN_CLICKED(1209, &CGLPositionVarEditDialog::OnChooseY)
    ON_BN_CLICKED(1214, &CGLPositionVarEditDialog::OnChooseZ)
    ON_NOTIFY(UDN_DELTAPOS, 1485, &CGLPositionVarEditDialog::OnSpinDelta)
    ON_NOTIFY(UDN_DELTAPOS, 1486, &CGLPositionVarEditDialog::OnSpinDelta)
    ON_NOTIFY(UDN_DELTAPOS, 1487, &CGLPositionVarEditDialog::OnSpinDelta)
END_MESSAGE_MAP()

CGLPositionVarEditDialog::CGLPositionVarEditDialog(CWnd* parent) : CGLVarEditDialog(IDD, parent) {
    m_lpDialogTemplate = SimulatorDialogTemplate(IDD);
}

// Reading stops at the first number box that does not parse, and UpdateData(TRUE) then returns
// FALSE; the handlers test that before they use the members. The spins are attached here too, so
// they can be used only after the first exchange.
void CGLPositionVarEditDialog::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Text(dx, 1199, xName);
    DDX_Text(dx, 1213, zName);
    DDX_Text(dx, 1208, yName);
    for (int axis = 0; axis < 3; ++axis) {
        DDX_Text(dx, kPositionEditAxes[axis].number, values[axis]);
        DDX_Radio(dx, kPositionEditAxes[axis].variableRadio, isValue[axis]);
        DDX_Control(dx, kPositionEditAxes[axis].spin, spins[axis]);
    }
}

BOOL CGLPositionVarEditDialog::OnInitDialog() {
    // The base runs the first exchange, which attaches the spins set up below.
    CDialog::OnInitDialog();
    for (int axis = 0; axis < 3; ++axis) {
        spins[axis].SetBuddy(GetDlgItem(kPositionEditAxes[axis].number));
        // The spin's position is not the axis value: the template gives it no UDS_SETBUDDYINT, so
        // it never writes 9, 10 or 11 into the number box. The number itself is changed in
        // OnSpinDelta.
        spins[axis].SetRange(9, 11);
        spins[axis].SetPos(10);
    }
    // Text that does not load, or has no Position element, leaves this position as constructed,
    // and the dialog opens with its values.
    GLPosition position;
    XMLDocument document;
    if (document.LoadString(valueText.GetString() ? valueText.GetString() : L"", 0))
        if (XMLSection* section = document.FindSection(L"Position")) position.ReadXML(nullptr, section);
    UpdateControls(&position);
    return TRUE;
}

// Given a vector, the members are first filled from it; given null, they are shown as they stand.
// A caller passing null must already have brought the members up to date, since the closing
// UpdateData(FALSE) overwrites whatever is in the boxes.
void CGLPositionVarEditDialog::UpdateControls(GLVector* vector) {
    if (vector) {
        GLValue* parts[3] = {vector->GetXValue(), vector->GetYValue(), vector->GetZValue()};
        for (int axis = 0; axis < 3; ++axis) {
            GLValue* part = parts[axis];
            const bool bound = part && (part->IsVariable() || part->IsLiveVariable());
            isValue[axis] = bound ? 0 : 1;
            values[axis] = part ? part->GetValue() : 0;
            // Emptied first, so that an axis with a plain number shows no leftover name.
            NameOf(axis).Empty();
            if (bound) BoundValueName(part, NameOf(axis));
        }
    }
    for (int axis = 0; axis < 3; ++axis) {
        const PositionEditAxis& ids = kPositionEditAxes[axis];
        auto enable = [this](int id, bool on) {
            if (CWnd* control = GetDlgItem(id)) control->EnableWindow(on ? TRUE : FALSE);
        };
        // Just one pair is usable per axis: name and button at 0, number and spin at 1.
        enable(ids.name, isValue[axis] == 0);
        enable(ids.button, isValue[axis] == 0);
        enable(ids.number, isValue[axis] == 1);
        enable(ids.spin, isValue[axis] == 1);
    }
    UpdateData(FALSE);
}

// Builds the Position element from the members alone, in the form OnInitDialog reads. With isValue
// {0, 1, 1}, values {4, 5, 6} and xName "a", x becomes a variable value "a" holding 4, while y and
// z keep the position's own values, set to 5 and 6. The returned pointer belongs to valueText and
// lasts until that changes.
const wchar_t* CGLPositionVarEditDialog::GetValueText() {
    valueText.Empty();
    GLPosition position;
    GLValue* parts[3] = {nullptr, nullptr, nullptr};
    for (int axis = 0; axis < 3; ++axis) {
        if (isValue[axis] == 0) {
            auto* bound = new GLVariableValue(NameOf(axis).GetString(), values[axis]);
            if (axis == 0) position.SetX(bound);
            if (axis == 1) position.SetY(bound);
            if (axis == 2) position.SetZ(bound);
        }
    }
    // Fetched only now, because SetX, SetY and SetZ above may have put new values in place.
    parts[0] = position.GetXValue();
    parts[1] = position.GetYValue();
    parts[2] = position.GetZValue();
    for (int axis = 0; axis < 3; ++axis)
        if (parts[axis]) parts[axis]->SetValue(values[axis]);
    int depth = 0;
    AppendXmlStartTag(valueText, L"Position", depth);
    position.WriteXML(valueText, depth);
    AppendXmlEndTag(valueText, L"Position", depth);
    return valueText.GetString();
}

// When a box does not read, the controls keep their enabled state and the typed text stays.
void CGLPositionVarEditDialog::OnValueKindRadio() {
    if (UpdateData(TRUE)) UpdateControls(nullptr);
}

// The current boxes are read first, so the refresh at the end does not lose typed input. A missing
// chooser or a cancelled choice changes no name.
void CGLPositionVarEditDialog::ChooseVariable(int axis) {
    if (!UpdateData(TRUE) || !variableChooser) return;
    MyString chosen;
    const double* numbers = nullptr;
    int rows = 0, columns = 0;
    if (!variableChooser(NameOf(axis), chosen, &numbers, &rows, &columns)) return;
    // The size decides the use: 1 by 1 or 0 by 0 names this axis only, while 3 by 1 or 1 by 3
    // (product 3) is spread over all three axes, whichever button was pressed. A 2 by 2 choice
    // gives 4 and is ignored.
    if ((rows == 1 && columns == 1) || (rows == 0 && columns == 0)) {
        NameOf(axis).AssignWide(chosen.GetString());
    } else if (rows * columns == 3) {
        MyString* const spread[3] = {&xName, &yName, &zName};
        int* const kinds[3] = {&isValue[0], &isValue[1], &isValue[2]};
        SpreadVectorOverRows(spread, kinds, chosen, rows);
    }
    UpdateControls(nullptr);
}

void CGLPositionVarEditDialog::OnSpinDelta(NMHDR* header, LRESULT* result) {
    for (int axis = 0; header && axis < 3; ++axis) {
        if (static_cast<int>(header->idFrom) != kPositionEditAxes[axis].spin) continue;
        StepEditorNumber(values[axis], header, &spins[axis]);
        UpdateData(FALSE);
        UpdateControls(nullptr);
    }
    // Zero lets the up-down control go on with its own move.
    if (result) *result = 0;
}

// An unreadable box keeps the dialog open. Otherwise the members hold the final input before the
// window goes, which is what GetValueText builds from.
void CGLPositionVarEditDialog::OnOK() {
    if (UpdateData(TRUE)) CDialog::OnOK();
}

// The text goes in as a Position element and comes back edited; the spring page takes a zero
// result as not accepted and then ignores the text.
int EditPositionText(CWnd* parent, MyString& text, VariableChooserFn chooser) {
    return EditValueTextWith<CGLPositionVarEditDialog>(parent, text, chooser);
}
