// The orientation variable editor.

#include "scene_dialogs/GLOrientationVarEditDialog.h"

#include <atomic>
#include "EditorText.h"
#include "base/SimulatorLanguage.h"
#include "base/SimulatorResources.h"
#include "foundation/XMLDocument.h"
#include "foundation/XMLFunctions.h"
#include "platform/ctrlconst.h"
#include "platform/dlgres.h"
#include "platform/resources.h"
#include "platform/winapi.h"
#include "scene/GLOrientation.h"
#include "scene/GLValue.h"
#include "scene/GLVector.h"

namespace {

// WS_GROUP marks where a radio group starts. DDX_Radio counts from that button, so each group's
// first radio uses this style.
constexpr DWORD kOrientationEditRadioFirst = BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP;
constexpr DWORD kOrientationEditEdit = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;

// The controls of the four value groups.
struct OrientationEditValue {
    // The ids are listed by role because their numbers follow no fixed order: the second group's
    // box is 3086 but its variable radio is 3085. Loops over the groups must go through this table
    // and not through id arithmetic.
    int group, variableRadio, valueRadio, name, number, spin, button;
};
// Row i goes with names[i], values[i], isValue[i] and spins[i], and must agree with the i-th
// ORIENTATION_EDIT_VALUE line of the template.
const OrientationEditValue kOrientationEditValues[4] = {{3078, 3079, 3081, 3080, 3082, 3083, 3084},
                                                        {3086, 3085, 3087, 3088, 3090, 3091, 3089},
                                                        {3093, 3092, 3094, 3095, 3097, 3098, 3096},
                                                        {3100, 3099, 3101, 3102, 3104, 3105, 3103}};

// Lays out the seven controls of one value group from its top edge y: with y = 32 the variable
// radio stands at 42 and the value radio at 56. The variable radio comes first, which makes kind 0
// a variable and kind 1 a number.
#define ORIENTATION_EDIT_VALUE(g, vr, nr, ne, ve, sp, bu, y)                                                  \
    {g, L"", WC_BUTTON, BS_GROUPBOX, 0, 118, (y), 238, 38, L""},                                             \
        {vr, L"", WC_BUTTON, kOrientationEditRadioFirst, 0, 124, (y) + 10, 46, 10, L"Variable :"},          \
        {nr, L"", WC_BUTTON, BS_AUTORADIOBUTTON, 0, 124, (y) + 24, 46, 10, L"Value :"},                     \
        {ne, L"", WC_EDIT, kOrientationEditEdit, 0, 172, (y) + 9, 110, 12, L""},                             \
        {ve, L"", WC_EDIT, kOrientationEditEdit, 0, 172, (y) + 23, 70, 12, L""},                             \
        {sp, L"", UPDOWN_CLASS, UDS_ARROWKEYS, 0, 242, (y) + 23, 10, 12, L""},                               \
        {bu, L"", WC_BUTTON, BS_PUSHBUTTON | WS_TABSTOP, 0, 288, (y) + 8, 62, 14, L"Choose Variable"}

// The radios 11045 to 11049 must stay in this order. Their DDX_Radio index, 0 to 4, is used
// unchanged as the orientation type.
const platform::DialogItemTemplate kOrientationEditItems[] = {
    {11069, L"", WC_BUTTON, BS_GROUPBOX, 0, 7, 7, 100, 80, L"Representation"},
    {11045, L"", WC_BUTTON, kOrientationEditRadioFirst, 0, 13, 19, 90, 10, L"Direction && Up Vector"},
    {11046, L"", WC_BUTTON, BS_AUTORADIOBUTTON, 0, 13, 31, 90, 10, L"Bryant (Cardan)"},
    {11047, L"", WC_BUTTON, BS_AUTORADIOBUTTON, 0, 13, 43, 90, 10, L"Euler"},
    {11048, L"", WC_BUTTON, BS_AUTORADIOBUTTON, 0, 13, 55, 90, 10, L"Euler Parameters"},
    {11049, L"", WC_BUTTON, BS_AUTORADIOBUTTON, 0, 13, 67, 90, 10, L"Rotation Matrix"},
    {11011, L"", WC_BUTTON, BS_GROUPBOX, 0, 7, 92, 100, 52, L"Angle Representation"},
    {11009, L"", WC_BUTTON, kOrientationEditRadioFirst, 0, 13, 104, 80, 10, L"Radians"},
    {11010, L"", WC_BUTTON, BS_AUTORADIOBUTTON, 0, 13, 116, 80, 10, L"Degrees"},
    {11012, L"", WC_BUTTON, BS_AUTORADIOBUTTON, 0, 13, 128, 80, 10, L"Grads"},
    {11128, L"", WC_BUTTON, BS_GROUPBOX, 0, 112, 7, 250, 200, L"Values"},
    {3106, L"", WC_BUTTON, kOrientationEditRadioFirst, 0, 118, 18, 80, 10, L"Direction Vector"},
    {3107, L"", WC_BUTTON, BS_AUTORADIOBUTTON, 0, 200, 18, 60, 10, L"Up Vector"},
    ORIENTATION_EDIT_VALUE(3078, 3079, 3081, 3080, 3082, 3083, 3084, 32),
    ORIENTATION_EDIT_VALUE(3086, 3085, 3087, 3088, 3090, 3091, 3089, 74),
    ORIENTATION_EDIT_VALUE(3093, 3092, 3094, 3095, 3097, 3098, 3096, 116),
    ORIENTATION_EDIT_VALUE(3100, 3099, 3101, 3102, 3104, 3105, 3103, 158),
    {IDOK, L"IDOK", WC_BUTTON, BS_DEFPUSHBUTTON | WS_TABSTOP, 0, 7, 193, 48, 14, L"OK"},
    {IDCANCEL, L"IDCANCEL", WC_BUTTON, BS_PUSHBUTTON | WS_TABSTOP, 0, 59, 193, 48, 14, L"Cancel"},
};
#undef ORIENTATION_EDIT_VALUE
const platform::DialogTemplate kOrientationEditDialog = {
    CGLOrientationVarEditDialog::IDD, L"", DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 0, 369, 214,
    L"Orientation", 8, L"MS Sans Serif", PLATFORM_ITEMS(kOrientationEditItems)};
const platform::ResourceEntry kOrientationEditResources[] = {PLATFORM_DIALOG(kOrientationEditDialog)};
PLATFORM_MODULE_RESOURCES(kOrientationEditResources);

// The labels of values 1 to 4 by representation (the up vector's for 0 with
// "Up Vector" on show).
const wchar_t* const kOrientationEditLabels[5][4] = {
    {L"Direction X:", L"Direction Y:", L"Direction Z:", L""},
    {L"Bryant X:", L"Bryant Y:", L"Bryant Z:", L""},
    {L"Euler X:", L"Euler Y:", L"Euler Z:", L""},
    {L"Euler a:", L"Euler b:", L"Euler c:", L"Euler d:"},
    {L"Rotation Matrix:", L"", L"", L""}};
// Used in place of the first row above when the representation is 0 and showUp is 1.
const wchar_t* const kOrientationEditUpLabels[4] = {L"Up X:", L"Up Y:", L"Up Z:", L""};

// Null until SetMatrixEditFn is called; until then the Edit Matrix button does nothing. It is
// atomic, so setting and reading the pointer from different threads is well defined.
std::atomic<MatrixEditFn> g_matrixEditFn{nullptr};

bool OrientationEditBound(const GLValue* value) { return value && (value->IsVariable() || value->IsLiveVariable()); }

// Index 0 is X and 1 is Y; any other index gives Z, so callers must keep to 0 to 2.
GLValue* OrientationEditPart(GLVector& vector, int i) {
    return i == 0 ? vector.GetXValue() : i == 1 ? vector.GetYValue() : vector.GetZValue();
}

// Hands a new value object over to the vector; callers do not delete it afterwards. An index
// outside 0 to 2 would store nothing.
void OrientationEditSetPart(GLVector& vector, int i, GLValue* value) {
    if (i == 0) vector.SetX(value);
    if (i == 1) vector.SetY(value);
    if (i == 2) vector.SetZ(value);
}

}  // namespace

void SetMatrixEditFn(MatrixEditFn edit) { g_matrixEditFn.store(edit); }
MatrixEditFn GetMatrixEditFn() { return g_matrixEditFn.load(); }

BEGIN_MESSAGE_MAP(CGLOrientationVarEditDialog, CGLVarEditDialog)
    ON_BN_CLICKED(11045, &CGLOrientationVarEditDialog::OnRepresentation0)
    ON_BN_CLICKED(11046, &CGLOrientationVarEditDialog::OnRepresentation1)
    ON_BN_CLICKED(11047, &CGLOrientationVarEditDialog::OnRepresentation2)
    ON_BN_CLICKED(11048, &CGLOrientationVarEditDialog::OnRepresentation3)
    ON_BN_CLICKED(11049, &CGLOrientationVarEditDialog::OnRepresentation4)
    ON_BN_CLICKED(3079, &CGLOrientationVarEditDialog::OnValueKindRadio)
    ON_BN_CLICKED(3081, &CGLOrientationVarEditDialog::OnValueKindRadio)
    ON_BN_CLICKED(3085, &CGLOrientationVarEditDialog::OnValueKindRadio)
    ON_BN_CLICKED(3087, &CGLOrientationVarEditDialog::OnValueKindRadio)
    ON_BN_CLICKED(3092, &CGLOrientationVarEditDialog::OnValueKindRadio)
    ON_BN_CLICKED(3094, &CGLOrientationVarEditDialog::OnValueKindRadio)
    ON_BN_CLICKED(3099, &CGLOrientationVarEditDialog::OnValueKindRadio)
    ON_BN_CLICKED(3101, &CGLOrientationVarEditDialog::OnValueKindRadio)
    ON_BN_CLICKED(3106, &CGLOrientationVarEditDialog::OnDirectionUpToggle)
    ON_BN_CLICKED(3107, &CGLOrientationVarEditDialog::OnDirectionUpToggle)
    ON_BN_CLICKED(3084, &CGLOrientationVarEditDialog::OnChoose1)
    ON_BN_CLICKED(3089, &CGLOrientationVarEditDialog::OnChoose2)
    ON_BN_CLICKED(3096, &CGLOrientationVarEditDialog::OnChoose3)
    ON_BN_CLICKED(3103, &CGLOrientationVarEditDialog::OnChoose4)
    ON_NOTIFY(UDN_DELTAPOS, 3083, &CGLOrientationVarEditDialog::OnSpinDelta)
    ON_NOTIFY(UDN_DELTAPOS, 3091, &CGLOrientationVarEditDialog::OnSpinDelta)
    ON_NOTIFY(UDN_DELTAPOS, 3098, &CGLOrientationVarEditDialog::OnSpinDelta)
    ON_NOTIFY(UDN_DELTAPOS, 3105, &CGLOrientationVarEditDialog::OnSpinDelta)
END_MESSAGE_MAP()

CGLOrientationVarEditDialog::CGLOrientationVarEditDialog(CWnd* parent) : CGLVarEditDialog(IDD, parent) {
    // Puts the template that SimulatorDialogTemplate finds for this id in place of the one set by
    // the base constructor. This has to happen before the window is created.
    m_lpDialogTemplate = SimulatorDialogTemplate(IDD);
}

// Calls CDialog directly, so the exchange of CGLVarEditDialog does not run for this template.
void CGLOrientationVarEditDialog::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    for (int i = 0; i < 4; ++i) {
        DDX_Text(dx, kOrientationEditValues[i].name, names[i]);
        DDX_Text(dx, kOrientationEditValues[i].number, values[i]);
    }
    DDX_Radio(dx, 11045, representation);
    // The index of the chosen radio is stored as it is: isValue is 0 for a variable and 1 for a
    // number.
    for (int i = 0; i < 4; ++i) DDX_Radio(dx, kOrientationEditValues[i].variableRadio, isValue[i]);
    DDX_Radio(dx, 3106, showUp);
    for (int i = 0; i < 4; ++i) DDX_Control(dx, kOrientationEditValues[i].spin, spins[i]);
}

BOOL CGLOrientationVarEditDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    for (int i = 0; i < 4; ++i) {
        spins[i].SetBuddy(GetDlgItem(kOrientationEditValues[i].number));
        // The spin gives just a direction. Resting at 10 in a range of 9 to 11, it can move one
        // step either way, while the real number is kept in values.
        spins[i].SetRange(9, 11);
        spins[i].SetPos(10);
    }
    GLOrientation orientation;
    XMLDocument document;
    // Text that does not load, or that has no Orientation section, leaves the default orientation
    // in place, and that is what the dialog then shows.
    if (document.LoadString(valueText.GetString() ? valueText.GetString() : L""))
        if (XMLSection* section = document.FindSection(L"Orientation")) orientation.ReadXMLD3D(nullptr, section);
    UpdateControls(&orientation);
    return TRUE;
}

// Picks the vector that the three rows stand for. The pointers lead into the given orientation and
// hold no longer than it does. The fourth value is null except for type 3; type 4 falls to the
// default and gives the direction, whose X carries the matrix variable's name.
void CGLOrientationVarEditDialog::GetShownValues(GLOrientation& orientation, GLVector** vector, GLValue** fourth) {
    *fourth = nullptr;
    switch (orientation.GetOrientationType()) {
    case 0:
        *vector = showUp == 1 ? &orientation.GetUp() : &orientation.GetDirection();
        break;
    case 1:
    case 2:
        *vector = &orientation.GetAngles();
        break;
    case 3:
        *vector = &orientation.GetEulerParameters();
        *fourth = orientation.GetRotationParameter();
        break;
    default:
        *vector = &orientation.GetDirection();
        break;
    }
}

// With an orientation, its values are first loaded into the members. With null the members are
// taken as they stand and just the windows are refreshed, which is what the handlers use after
// they have changed a member.
void CGLOrientationVarEditDialog::UpdateControls(GLOrientation* orientation) {
    if (orientation) {
        const int type = orientation->GetOrientationType();
        // An unknown type ends the update before a member or a window has changed.
        if (type < 0 || type > 4) return;
        representation = type;
        GLVector* vector = nullptr;
        GLValue* fourth = nullptr;
        GetShownValues(*orientation, &vector, &fourth);
        // Turns one value into a row: kind 0 with a name for a bound value, kind 1 with an empty
        // name for a constant. A missing value reads as the constant 0.
        auto take = [](GLValue* value, int& kind, double& number, MyString& name) {
            kind = OrientationEditBound(value) ? 0 : 1;
            number = value ? value->GetValue() : 0;
            name.Empty();
            if (kind == 0) BoundValueName(value, name);
        };
        for (int i = 0; i < 3; ++i) take(OrientationEditPart(*vector, i), isValue[i], values[i], names[i]);
        if (fourth) {
            take(fourth, isValue[3], values[3], names[3]);
        } else {
            // Only type 3 has a fourth value. For the other types the row goes back to a plain 0,
            // so nothing of an earlier type stays in it.
            isValue[3] = 1;
            values[3] = 0;
            names[3].Empty();
        }
        // Type 0 has two vectors but the dialog has rows for one. The vector not on show is kept
        // in the other* members, from which the toggle swaps it in and BuildOrientation writes it.
        if (type == 0) {
            GLVector& other = showUp == 1 ? orientation->GetDirection() : orientation->GetUp();
            for (int i = 0; i < 3; ++i) {
                GLValue* part = OrientationEditPart(other, i);
                otherIsValue[i] = OrientationEditBound(part) ? 0 : 1;
                otherValues[i] = part ? part->GetValue() : 0;
                if (otherIsValue[i] == 0) BoundValueName(part, otherNames[i]);
            }
        }
        // A matrix bound to a variable appears as names with an index, such as M[1,3] in the
        // direction's X. The bracket is found at position 1 and the name is cut to M, the form to
        // which BuildOrientation adds the indices again.
        if (type == 4) {
            orientation->GetMatrix3x3(matrix);
            const int bracket = names[0].FindChar(L'[');
            if (isValue[0] == 0 && bracket > 0) {
                MyString bare;
                names[0].Left(bracket, bare);
                names[0].AssignWide(bare.GetString());
            }
        }
    }
    const bool up = representation == 0 && showUp == 1;
    for (int i = 0; i < 4; ++i) {
        const OrientationEditValue& ids = kOrientationEditValues[i];
        // DDX_Radio gives -1 when no button of the group is checked; the labels of row 0 then
        // stand in, so the table is not read outside its bounds.
        const int row = representation >= 0 && representation <= 4 ? representation : 0;
        if (CWnd* group = GetDlgItem(ids.group)) group->SetWindowText(up ? kOrientationEditUpLabels[i] : kOrientationEditLabels[row][i]);
        // Types 0 to 2 show three rows, type 3 shows four, and type 4 shows the first row alone.
        const bool shown = i == 0 || (i < 3 && representation <= 3) || (i == 3 && representation == 3);
        for (int id : {ids.group, ids.variableRadio, ids.valueRadio, ids.name, ids.number, ids.spin, ids.button}) {
            bool on = shown;
            // A matrix is no single number, so its row has neither a number box nor a spin; the
            // numbers are edited through the button.
            if (representation == 4 && i == 0 && (id == ids.number || id == ids.spin)) on = false;
            if (CWnd* control = GetDlgItem(id)) control->ShowWindow(on ? SW_SHOW : SW_HIDE);
        }
        auto enable = [this](int id, bool on) {
            if (CWnd* control = GetDlgItem(id)) control->EnableWindow(on ? TRUE : FALSE);
        };
        enable(ids.name, isValue[i] == 0);
        // For a matrix the first button stays enabled under Value too, because there it opens the
        // matrix editor.
        enable(ids.button, isValue[i] == 0 || (i == 0 && representation == 4));
        enable(ids.number, isValue[i] == 1);
        enable(ids.spin, isValue[i] == 1);
    }
    for (int id : {3106, 3107})
        if (CWnd* control = GetDlgItem(id)) control->ShowWindow(representation == 0 ? SW_SHOW : SW_HIDE);
    // The same condition as in ChooseVariable decides what the button does, so the caption and the
    // action must be changed together.
    if (CWnd* button = GetDlgItem(3084))
        button->SetWindowText(representation == 4 && isValue[0] == 1 ? L"Edit Matrix" : L"Choose Variable");
    UpdateData(FALSE);
}

// The reverse of loading in UpdateControls. It works from the members alone, so a caller that
// wants what is typed in the boxes has to run UpdateData(TRUE) first.
void CGLOrientationVarEditDialog::BuildOrientation(GLOrientation& orientation) {
    orientation.SetOrientationType(representation);
    // A matrix given by a variable is stored as six bound components, three for the direction and
    // three for the up vector.
    if (representation == 4 && isValue[0] == 0) {
        // The matrix variable N drives the direction (its third column) and
        // the up vector (its second).
        static const wchar_t* const kDirection[3] = {L"[1,3]", L"[2,3]", L"[3,3]"};
        static const wchar_t* const kUp[3] = {L"[1,2]", L"[2,2]", L"[3,2]"};
        // The type is 0 while the two vectors are filled and ComputeMatrix runs, and goes back to
        // 4 afterwards. The order matters, since the type in force at that moment belongs to the
        // computation.
        orientation.SetOrientationType(0);
        for (int i = 0; i < 3; ++i) {
            MyString name(names[0]);
            name.AppendWide(kDirection[i]);
            // The matrix array runs column by column, so the third column starts at 6 and the
            // second at 3. For a variable M and i = 1 this binds M[2,3] with matrix[7] as its
            // present number, and below it M[2,2] with matrix[4].
            OrientationEditSetPart(orientation.GetDirection(), i, new GLVariableValue(name.GetString(), matrix[6 + i]));
            MyString upName(names[0]);
            upName.AppendWide(kUp[i]);
            OrientationEditSetPart(orientation.GetUp(), i, new GLVariableValue(upName.GetString(), matrix[3 + i]));
        }
        orientation.ComputeMatrix();
        orientation.SetOrientationType(4);
        return;
    }
    if (representation == 4) {
        orientation.SetMatrix3x3(matrix);
        return;
    }
    // A variable replaces the component with a new bound value. A number is set in the value
    // already there, and a component that is null is passed over.
    auto fill = [](GLVector& vector, const MyString* fillNames, const double* fillValues, const int* kinds) {
        for (int i = 0; i < 3; ++i) {
            if (kinds[i] == 0) {
                OrientationEditSetPart(vector, i, new GLVariableValue(fillNames[i].GetString(), fillValues[i]));
            } else if (GLValue* part = OrientationEditPart(vector, i)) {
                part->SetValue(fillValues[i]);
            }
        }
    };
    GLVector* vector = nullptr;
    GLValue* fourth = nullptr;
    // Relies on the type set at the top of the method, because that type decides which vector
    // comes back.
    GetShownValues(orientation, &vector, &fourth);
    fill(*vector, names, values, isValue);
    if (representation == 3) {
        if (isValue[3] == 0) orientation.SetRotationAngleValue(new GLVariableValue(names[3].GetString(), values[3]));
        else if (GLValue* angle = orientation.GetRotationParameter()) angle->SetValue(values[3]);
    }
    // Writes the vector that is not on show, so that editing one of direction and up does not lose
    // the other.
    if (representation == 0)
        fill(showUp == 1 ? orientation.GetDirection() : orientation.GetUp(), otherNames, otherValues, otherIsValue);
}

// Writes the orientation as an XML Orientation element, the form OnInitDialog reads. The returned
// pointer belongs to valueText and is good until that string changes again.
const wchar_t* CGLOrientationVarEditDialog::GetValueText() {
    valueText.Empty();
    GLOrientation orientation;
    BuildOrientation(orientation);
    int depth = 0;
    AppendXmlStartTag(valueText, L"Orientation", depth);
    orientation.WriteXMLD3D(valueText, depth);
    AppendXmlEndTag(valueText, L"Orientation", depth);
    return valueText.GetString();
}

// The clicked radio is already checked, so the exchange puts the new type into representation. The
// old one is put back for BuildOrientation: going from Euler to Bryant, the numbers in the boxes
// are still Euler angles and must be stored as type 2 before the type is switched.
void CGLOrientationVarEditDialog::SwitchRepresentation(int index) {
    const int old = representation;
    UpdateData(TRUE);
    representation = old;
    GLOrientation orientation;
    BuildOrientation(orientation);
    orientation.SetOrientationType(index);
    representation = index;
    UpdateControls(&orientation);
}

// When the exchange fails, for example on text that is no number, the controls stay as they are.
void CGLOrientationVarEditDialog::OnValueKindRadio() {
    if (UpdateData(TRUE)) UpdateControls(nullptr);
}

void CGLOrientationVarEditDialog::OnDirectionUpToggle() {
    const int old = showUp;
    if (!UpdateData(TRUE)) return;
    // The exchange has set showUp to the clicked vector while the three rows still hold the former
    // one, so the rows and the other* members change places. A click on the button already chosen
    // changes nothing and must not swap.
    if (showUp != old) {
        for (int i = 0; i < 3; ++i) {
            MyString name(names[i]);
            names[i].AssignWide(otherNames[i].GetString());
            otherNames[i].AssignWide(name.GetString());
            std::swap(values[i], otherValues[i]);
            std::swap(isValue[i], otherIsValue[i]);
        }
    }
    UpdateControls(nullptr);
}

void CGLOrientationVarEditDialog::ChooseVariable(int k) {
    if (!UpdateData(TRUE) || !variableChooser) return;
    // Under Edit Matrix no variable is chosen; the nine numbers are handed to the registered
    // matrix editor as a 3 by 3 array.
    if (representation == 4 && isValue[0] == 1) {
        if (MatrixEditFn edit = GetMatrixEditFn()) edit(this, L"Orientation Matrix", matrix, 3, 3);
        return;
    }
    MyString chosen;
    const double* numbers = nullptr;
    int rows = 0, columns = 0;
    if (!variableChooser(names[k], chosen, &numbers, &rows, &columns)) return;
    auto refuse = [this] {
        MessageBox(SimulatorMessage(L"IDS_CHOSEN_MATRIX_4X4", L"The chosen matrix must be of size 4x4.").c_str(),
                   SimulatorMessage(L"IDS_VELTRA_ERROR_STRING", L"Veltra Error").c_str(), MB_OK);
    };
    // A size of 1 by 1 and a result without a size both count as one number.
    const bool single = (rows == 1 && columns == 1) || (rows == 0 && columns == 0);
    if (single) {
        // A rotation matrix needs a whole matrix variable, so a single number is refused and the
        // old name stays.
        if (representation == 4) {
            refuse();
            return;
        }
        names[k].AssignWide(chosen.GetString());
    } else if (representation == 4) {
        // Both tests are needed: 2 by 8 also has 16 elements, but it is not square.
        if (rows * columns != 16 || rows != columns) {
            refuse();
            return;
        }
        names[k].AssignWide(chosen.GetString());
        // The rotation part, copied at once: the model's numbers hold only
        // while the chooser's caller keeps the lock.
        static const int kRotation[9] = {0, 1, 2, 4, 5, 6, 8, 9, 10};
        bool allZero = true;
        for (int i = 0; i < 9; ++i) {
            // Takes three of every four numbers and leaves out the last four: matrix[3] comes from
            // numbers[4], because numbers[3] ends the first column. Without numbers the entries
            // become 0.
            matrix[i] = numbers ? numbers[kRotation[i]] : 0;
            allZero = allZero && matrix[i] == 0;
        }
        // An all-zero result, which includes the case without numbers, is no rotation. The entries
        // 0, 4 and 8 become 1, which gives the identity.
        if (allZero)
            for (int i = 0; i < 9; ++i) matrix[i] = i % 4 == 0 ? 1 : 0;
    } else if (rows * columns == 3) {
        MyString* const spread[3] = {&names[0], &names[1], &names[2]};
        int* const kinds[3] = {&isValue[0], &isValue[1], &isValue[2]};
        SpreadVectorOverRows(spread, kinds, chosen, rows);
    }
    UpdateControls(nullptr);
}

void CGLOrientationVarEditDialog::OnSpinDelta(NMHDR* header, LRESULT* result) {
    for (int k = 0; header && k < 4; ++k) {
        // The notification carries the id of the spin, and the table leads from it to the row.
        if (static_cast<int>(header->idFrom) != kOrientationEditValues[k].spin) continue;
        StepEditorNumber(values[k], header, &spins[k]);
        UpdateData(FALSE);
        UpdateControls(nullptr);
    }
    // Zero lets the up-down control go on with its own step, as UDN_DELTAPOS defines it.
    if (result) *result = 0;
}

// The dialog stays open when a box holds text that cannot be read.
void CGLOrientationVarEditDialog::OnOK() {
    if (UpdateData(TRUE)) CDialog::OnOK();
}

int EditOrientationText(CWnd* parent, MyString& text, VariableChooserFn chooser) {
    return EditValueTextWith<CGLOrientationVarEditDialog>(parent, text, chooser);
}
