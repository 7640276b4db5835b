// The joint properties dialog.

#include "multibody/JointPropertiesDialog.h"

#include "FoldingButtons.h"

#include "foundation/LanguageToggle.h"
#include "foundation/MyString.h"
#include "foundation/StringHelpers.h"
#include "multibody/AngleUnits.h"
#include "multibody/Body3D.h"
#include "multibody/BodyEditor.h"
#include "multibody/ChooseBodyDialog.h"
#include "multibody/DialogPosition.h"
#include "multibody/HelpTopic.h"
#include "multibody/HingePoint3D.h"
#include "multibody/Joint3DData.h"
#include "multibody/JointAdditionalComponentsDialog.h"
#include "multibody/JointConstraintSettingsDialog.h"
#include "multibody/OrientationDialog.h"
#include "multibody/PositionDialog.h"
#include "platform/app.h"
#include "platform/ctrlconst.h"
#include "platform/dlgres.h"
#include "platform/winapi.h"
#include "scene/GLOrientation.h"
#include "scene/GLVector.h"

namespace {

using JointDialog = CJointPropertiesDialog;

constexpr DWORD kJointButton = BS_PUSHBUTTON | WS_TABSTOP;
// An automatic check box changes its state before it sends BN_CLICKED, so a handler that calls
// UpdateData(TRUE) already reads the new state. The automatic radio buttons behave the same way.
constexpr DWORD kJointCheck = BS_AUTOCHECKBOX | WS_TABSTOP;
constexpr DWORD kJointRadio = BS_AUTORADIOBUTTON;
// WS_GROUP marks the start of a radio group. DDX_Radio is given this first button and counts on to
// the next control with WS_GROUP, which is why the control after each radio group carries the
// style too.
constexpr DWORD kJointFirstRadio = BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP;
constexpr DWORD kJointHidden = PLATFORM_ITEM_HIDDEN;

// The order matters beyond tabbing: the position of a radio button in its group is the number
// DDX_Radio delivers, so the six type buttons must stay in the order of kTypeOfChoice. The initial
// value edit and the Initial Values button share one place, and FillFromJoint shows at most one of
// them. Hidden controls still take part in the data exchange.
const platform::DialogItemTemplate kJointItems[] = {
    {JointDialog::kNameLabel, L"IDC_JOINT_NAME_STATIC", WC_STATIC, SS_LEFTNOWORDWRAP, 0, 7, 9, 50, 8, L"Joint Name:"},
    {JointDialog::kName, L"IDC_JOINT_NAME_EDIT", WC_EDIT, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 0, 60, 7, 247, 12,
     L""},
    {JointDialog::kConnectionGroup, L"IDC_CONN_POINTS_STATIC", WC_BUTTON, BS_GROUPBOX, 0, 7, 24, 300, 104,
     L"Connection Points:"},
    {JointDialog::kConnectionList, L"IDC_CONN_POINTS_LIST", WC_LISTVIEW,
     LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_EDITLABELS | WS_BORDER | WS_TABSTOP, 0, 14, 36, 200, 56,
     L""},
    {JointDialog::kEditName, L"IDC_EDIT_NAME_BUTTON", WC_BUTTON, kJointButton, 0, 220, 36, 80, 14, L"Edit Name"},
    {JointDialog::kBreakConnection, L"IDC_BREAK_CONNECTION_BUTTON", WC_BUTTON, kJointButton, 0, 220, 54, 80, 14,
     L"Break Connection"},
    {JointDialog::kPosition, L"IDC_HINGE_POS_BUTTON", WC_BUTTON, kJointButton, 0, 220, 72, 80, 14, L"Position"},
    {JointDialog::kOrientation, L"IDC_HINGE_ORI_BUTTON", WC_BUTTON, kJointButton, 0, 220, 90, 80, 14, L"Orientation"},
    {JointDialog::kPositionText, L"IDC_POSITION_STRING", WC_STATIC, SS_LEFT, 0, 14, 96, 200, 8, L""},
    {JointDialog::kOrientationText, L"IDC_ORIENTATION_STRING", WC_STATIC, SS_LEFT, 0, 14, 106, 286, 18, L""},
    {JointDialog::kInitialLabel, L"IDC_INITIAL_STATIC", WC_STATIC, SS_LEFTNOWORDWRAP, 0, 7, 136, 62, 8,
     L"Initial Value:"},
    {JointDialog::kInitialValue, L"IDC_INITIAL_VALUE_EDIT", WC_EDIT, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 0, 72,
     134, 80, 12, L""},
    {JointDialog::kInitialValues, L"IDC_INITIAL_VALUES_BUTTON", WC_BUTTON, kJointButton, 0, 72, 133, 80, 14,
     L"Initial Values"},
    {JointDialog::kUnit, L"IDC_DEG_RAD_GRAD_STATIC", WC_STATIC, SS_LEFTNOWORDWRAP, 0, 156, 136, 50, 8, L"{Degrees}"},
    {JointDialog::kLocked, L"IDC_INIT_LOCK_CHECK", WC_BUTTON, kJointCheck, 0, 220, 135, 60, 10, L"Locked"},
    {JointDialog::kMoreLess, L"IDC_MORE_LESS_BUTTON", WC_BUTTON, kJointButton, 0, 7, 154, 50, 14, L"More >>"},
    {JointDialog::kConstraint, L"IDC_CONSTRAINT_JOINT", WC_BUTTON, kJointCheck, 0, 7, 176, 90, 10,
     L"As Constraint Joint"},
    {JointDialog::kAutoAssigned, L"IDC_AUTO_ASSIGNED_TEXT", WC_STATIC, SS_LEFTNOWORDWRAP, 0, 100, 177, 100, 8,
     L"(Automatically Assigned)"},
    {JointDialog::kConstraintSettings, L"IDC_CONSTRAINT_SETTINGS_BUTTON", WC_BUTTON, kJointButton, 0, 210, 173, 90,
     14, L"Constraint Settings"},
    {JointDialog::kGeneratePort, L"IDC_GENERATE_PORT_CHECK", WC_BUTTON, kJointCheck, 0, 7, 192, 130, 10,
     L"Power Interaction Port (1x1)"},
    {JointDialog::kSpringDamping, L"IDC_SPRING_DAMPING_BUTTON", WC_BUTTON, kJointButton, 0, 210, 190, 90, 14,
     L"Spring / Damping"},
    {JointDialog::kOutputPosition, L"IDC_OUTPUT_POSITION_CHECK", WC_BUTTON, kJointCheck, 0, 7, 206, 130, 10,
     L"Output Position"},
    {JointDialog::kOutputVelocity, L"IDC_OUTPUT_VELOCITY_CHECK", WC_BUTTON, kJointCheck, 0, 7, 218, 130, 10,
     L"Output Velocity"},
    {JointDialog::kOutputConstraintForces, L"IDC_OUTPUT_CONSTRAINT_FORCES", WC_BUTTON, kJointCheck, 0, 7, 230, 130, 10,
     L"Output Constraint Forces"},
    {JointDialog::kTypeGroup, L"IDC_JOINT_TYPE_STATIC", WC_BUTTON, BS_GROUPBOX, 0, 7, 246, 140, 84, L"Joint Type"},
    {JointDialog::kPureRotation, L"IDC_JOINT_TYPE_RADIO", WC_BUTTON, kJointFirstRadio, 0, 14, 258, 120, 10,
     L"Pure Rotation"},
    {JointDialog::kPureTranslation, L"IDC_JOINT_TYPE_RADIO2", WC_BUTTON, kJointRadio, 0, 14, 270, 120, 10,
     L"Pure Translation"},
    {JointDialog::kScrew, L"IDC_JOINT_TYPE_RADIO3", WC_BUTTON, kJointRadio | WS_DISABLED, 0, 14, 282, 120, 10,
     L"Screw"},
    {JointDialog::kFreeRotation, L"IDC_JOINT_TYPE_RADIO4", WC_BUTTON, kJointRadio, 0, 14, 294, 120, 10,
     L"Free Rotation"},
    {JointDialog::kWeld, L"IDC_JOINT_TYPE_RADIO5", WC_BUTTON, kJointRadio, 0, 14, 306, 120, 10, L"Weld (0-DOF)"},
    {JointDialog::kFree, L"IDC_JOINT_TYPE_RADIO6", WC_BUTTON, kJointRadio, 0, 14, 318, 120, 10, L"Free (6-DOF)"},
    {JointDialog::kAxis1Group, L"IDC_ROT_AXIS_1_STATIC", WC_BUTTON, BS_GROUPBOX | WS_GROUP, 0, 155, 246, 152, 30,
     L"Rotation Axis"},
    {JointDialog::kAxis1X, L"IDC_ROTATION_AXIS_HINGE1_RADIO1", WC_BUTTON, kJointFirstRadio, 0, 165, 259, 30, 10, L"X"},
    {JointDialog::kAxis1Y, L"IDC_ROTATION_AXIS_HINGE1_RADIO2", WC_BUTTON, kJointRadio, 0, 205, 259, 30, 10, L"Y"},
    {JointDialog::kAxis1Z, L"IDC_ROTATION_AXIS_HINGE1_RADIO3", WC_BUTTON, kJointRadio, 0, 245, 259, 30, 10, L"Z"},
    {JointDialog::kJoinAxes, L"IDC_JOIN_ROTATION", WC_BUTTON, kJointCheck | WS_GROUP, kJointHidden, 155, 280, 120, 10,
     L"Join Rotation Axes"},
    {JointDialog::kAxis2Group, L"IDC_ROT_AXIS_2_STATIC", WC_BUTTON, BS_GROUPBOX | WS_GROUP, kJointHidden, 155, 292, 152,
     30, L"Rotation Axis Connection 2"},
    {JointDialog::kAxis2X, L"IDC_ROTATION_AXIS_HINGE2_RADIO1", WC_BUTTON, kJointFirstRadio, kJointHidden, 165, 305, 30,
     10, L"X"},
    {JointDialog::kAxis2Y, L"IDC_ROTATION_AXIS_HINGE2_RADIO2", WC_BUTTON, kJointRadio, kJointHidden, 205, 305, 30,
     10, L"Y"},
    {JointDialog::kAxis2Z, L"IDC_ROTATION_AXIS_HINGE2_RADIO3", WC_BUTTON, kJointRadio, kJointHidden, 245, 305, 30,
     10, L"Z"},
    {JointDialog::kDirectionGroup, L"IDC_DIRECTION_STATIC", WC_BUTTON, BS_GROUPBOX | WS_GROUP, 0, 7, 336, 240, 42,
     L"Direction (using order of Connection Points)"},
    {JointDialog::kForwards, L"IDC_DIRECTION_RADIO1", WC_BUTTON, kJointFirstRadio, 0, 14, 349, 80, 10, L"Forwards"},
    {JointDialog::kBackwards, L"IDC_DIRECTION_RADIO2", WC_BUTTON, kJointRadio, 0, 14, 362, 80, 10, L"Backwards"},
    {JointDialog::kSwap, L"IDC_SWAP_HINGE_POINTS", WC_BUTTON, kJointButton | WS_GROUP, 0, 110, 353, 100, 14,
     L"Swap Connection Points"},
    {JointDialog::kStateLabel, nullptr, WC_STATIC, SS_LEFT, kJointHidden, 7, 136, 50, 8, L"Current State:"},
    {JointDialog::kState, nullptr, WC_EDIT, ES_AUTOHSCROLL | WS_BORDER, kJointHidden, 60, 134, 80, 12, L""},
    {JointDialog::kHelp, L"IDC_HELP_BUTTON", WC_BUTTON, kJointButton, 0, 257, 328, 50, 14, L"Help"},
    {IDCANCEL, nullptr, WC_BUTTON, kJointButton, 0, 257, 346, 50, 14, L"Cancel"},
    {IDOK, nullptr, WC_BUTTON, BS_DEFPUSHBUTTON | WS_TABSTOP, 0, 257, 364, 50, 14, L"OK"},
};
// The frame cannot be resized by the user; the More/Less button changes the layout instead. The
// template describes the dialog with all its parts unfolded.
const platform::DialogTemplate kJointTemplate = {
    JointDialog::IDD, L"IDD_JOINT_PROPS_DIALOG", DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 0, 314, 385,
    L"Joint Properties", 8, L"MS Sans Serif", PLATFORM_ITEMS(kJointItems)};
const platform::ResourceEntry kJointResources[] = {PLATFORM_DIALOG(kJointTemplate)};
PLATFORM_MODULE_RESOURCES(kJointResources);

// The section is the same as that of the joint editor dialog, so the place name is what keeps the
// two stored positions apart.
const wchar_t kJointDialogSection[] = L"DialogProps";
const wchar_t kJointDialogPlace[] = L"JointPropertiesDialog";
const wchar_t kJointCaption[] = L"Gyrant Editor";

// Joint type by radio index.
const int kTypeOfChoice[] = {kPureRotationJoint, kPureTranslationJoint, kScrewJoint,
                             kFreeRotationJoint, kWeldJoint,            kFreeMovingJoint};

const int kTypeRadios[] = {JointDialog::kPureRotation, JointDialog::kPureTranslation, JointDialog::kScrew,
                           JointDialog::kFreeRotation, JointDialog::kWeld,            JointDialog::kFree};

// GetString may return null, and a std::wstring must not be built from a null pointer, so null
// becomes an empty text.
std::wstring JointText(const MyString& text) { return text.GetString() ? text.GetString() : L""; }

// The English text is passed along as the fallback for a key without a translated message.
std::wstring JointMessage(const wchar_t* key, const wchar_t* english) { return g_languageToggle.GetMessageOr(key, english); }

}  // namespace

// The screw button has no entry, as the template disables it. The locked, port, position and
// velocity check boxes have none either: their state is read at the next ApplyToJoint.
BEGIN_MESSAGE_MAP(CJointPropertiesDialog, CDialog)
ON_BN_CLICKED(CJointPropertiesDialog::kPureRotation, &CJointPropertiesDialog::OnRadio)
ON_BN_CLICKED(CJointPropertiesDialog::kPureTranslation, &CJointPropertiesDialog::OnRadio)
ON_BN_CLICKED(CJointPropertiesDialog::kFreeRotation, &CJointPropertiesDialog::OnRadio)
ON_BN_CLICKED(CJointPropertiesDialog::kWeld, &CJointPropertiesDialog::OnRadio)
ON_BN_CLICKED(CJointPropertiesDialog::kFree, &CJointPropertiesDialog::OnRadio)
ON_BN_CLICKED(CJointPropertiesDialog::kAxis1X, &CJointPropertiesDialog::OnRadio)
ON_BN_CLICKED(CJointPropertiesDialog::kAxis1Y, &CJointPropertiesDialog::OnRadio)
ON_BN_CLICKED(CJointPropertiesDialog::kAxis1Z, &CJointPropertiesDialog::OnRadio)
ON_BN_CLICKED(CJointPropertiesDialog::kAxis2X, &CJointPropertiesDialog::OnRadio)
ON_BN_CLICKED(CJointPropertiesDialog::kAxis2Y, &CJointPropertiesDialog::OnRadio)
ON_BN_CLICKED(CJointPropertiesDialog::kAxis2Z, &CJointPropertiesDialog::OnRadio)
ON_BN_CLICKED(CJointPropertiesDialog::kJoinAxes, &CJointPropertiesDialog::OnRadio)
ON_BN_CLICKED(CJointPropertiesDialog::kForwards, &CJointPropertiesDialog::OnRadio)
ON_BN_CLICKED(CJointPropertiesDialog::kBackwards, &CJointPropertiesDialog::OnRadio)
ON_BN_CLICKED(CJointPropertiesDialog::kConstraint, &CJointPropertiesDialog::OnConstraintClicked)
ON_BN_CLICKED(CJointPropertiesDialog::kOutputConstraintForces, &CJointPropertiesDialog::OnConstraintClicked)
ON_NOTIFY(NM_CLICK, CJointPropertiesDialog::kConnectionList, &CJointPropertiesDialog::OnListClick)
ON_NOTIFY(LVN_ITEMCHANGING, CJointPropertiesDialog::kConnectionList, &CJointPropertiesDialog::OnItemChanging)
ON_NOTIFY(LVN_ITEMCHANGED, CJointPropertiesDialog::kConnectionList, &CJointPropertiesDialog::OnItemChanged)
ON_NOTIFY(LVN_BEGINLABELEDIT, CJointPropertiesDialog::kConnectionList, &CJointPropertiesDialog::OnBeginLabelEdit)
ON_NOTIFY(LVN_ENDLABELEDIT, CJointPropertiesDialog::kConnectionList, &CJointPropertiesDialog::OnEndLabelEdit)
ON_NOTIFY(LVN_KEYDOWN, CJointPropertiesDialog::kConnectionList, &CJointPropertiesDialog::OnListKeyDown)
ON_BN_CLICKED(CJointPropertiesDialog::kEditName, &CJointPropertiesDialog::OnEditName)
ON_BN_CLICKED(CJointPropertiesDialog::kPosition, &CJointPropertiesDialog::OnConnectionPosition)
ON_BN_CLICKED(CJointPropertiesDialog::kOrientation, &CJointPropertiesDialog::OnConnectionOrientation)
ON_BN_CLICKED(CJointPropertiesDialog::kBreakConnection, &CJointPropertiesDialog::OnBreakConnection)
ON_BN_CLICKED(CJointPropertiesDialog::kSwap, &CJointPropertiesDialog::OnSwapConnectionPoints)
ON_BN_CLICKED(CJointPropertiesDialog::kInitialValues, &CJointPropertiesDialog::OnInitialValues)
ON_BN_CLICKED(CJointPropertiesDialog::kSpringDamping, &CJointPropertiesDialog::OnSpringDamping)
ON_BN_CLICKED(CJointPropertiesDialog::kConstraintSettings, &CJointPropertiesDialog::OnConstraintSettings)
ON_BN_CLICKED(CJointPropertiesDialog::kMoreLess, &CJointPropertiesDialog::OnMoreLess)
ON_BN_CLICKED(CJointPropertiesDialog::kHelp, &CJointPropertiesDialog::OnHelp)
ON_WM_MOVE()
ON_WM_SIZE()
END_MESSAGE_MAP()

CJointPropertiesDialog::CJointPropertiesDialog(Joint3DData* joint, CWnd* parent) : CDialog(IDD, parent), joint(joint) {}

// Any choice outside 0 to 5 gives -1, including the -1 that DDX_Radio delivers when no button is
// checked.
int CJointPropertiesDialog::TypeOfChoice(int choice) { return choice >= 0 && choice < 6 ? kTypeOfChoice[choice] : -1; }

// The inverse of TypeOfChoice. A type that is not in the table gives -1, and DDX_Radio then leaves
// all type buttons unchecked.
int CJointPropertiesDialog::ChoiceOfType(int type) {
    for (int choice = 0; choice < 6; ++choice)
        if (kTypeOfChoice[choice] == type) return choice;
    return -1;
}

void CJointPropertiesDialog::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    // This attaches the list control to its window during the first exchange, which the base
    // OnInitDialog starts. The list can therefore be set up only after that call.
    DDX_Control(dx, kConnectionList, points.Control());
    DDX_Radio(dx, kPureRotation, typeChoice);
    DDX_Radio(dx, kAxis1X, axisChoice1);
    DDX_Radio(dx, kAxis2X, axisChoice2);
    DDX_Check(dx, kGeneratePort, generatePort);
    DDX_Check(dx, kOutputPosition, outputPosition);
    DDX_Check(dx, kOutputVelocity, outputVelocity);
    DDX_Check(dx, kOutputConstraintForces, outputConstraintForces);
    DDX_Check(dx, kConstraint, constraint);
    DDX_Check(dx, kJoinAxes, joinAxes);
    DDX_Check(dx, kLocked, locked);
    // The edit is read as a number. If the text is not one, UpdateData(TRUE) returns false and
    // ApplyToJoint stops before it touches the joint.
    DDX_Text(dx, kInitialValue, initialValue);
    DDX_Text(dx, kName, name);
    // The static texts are exchanged as well, so FillFromJoint only sets the members and the final
    // UpdateData(FALSE) displays them.
    DDX_Text(dx, kUnit, unitLabel);
    DDX_Text(dx, kPositionText, positionText);
    DDX_Text(dx, kOrientationText, orientationText);
    DDX_Radio(dx, kForwards, directionChoice);
}

void CJointPropertiesDialog::Show(int id, bool show) {
    if (CWnd* control = GetDlgItem(id)) control->ShowWindow(show ? SW_SHOW : SW_HIDE);
}

// Sets the texts that differ between turning and sliding joints. Each is looked up by key, so the
// wording follows the chosen language.
void CJointPropertiesDialog::SetAxisTitles(bool rotation) {
    const std::wstring axis = rotation ? JointMessage(L"IDS_ROTATION_AXIS_CON", L"Rotation Axis")
                                       : JointMessage(L"IDS_TRANSLATION_AXIS_CON", L"Translation Axis");
    SetDlgItemText(kAxis1Group, (axis + L" 1").c_str());
    SetDlgItemText(kAxis2Group, (axis + L" 2").c_str());
    SetDlgItemText(kInitialLabel, rotation ? JointMessage(L"IDS_INITIAL_ROTATION_STRING", L"Initial Rotation:").c_str()
                                           : JointMessage(L"IDS_INITIAL_TRANSLATION_STRING", L"Initial Translation:").c_str());
    SetDlgItemText(kJoinAxes, rotation ? JointMessage(L"IDS_JOIN_ROTATION_AXES_STRING", L"Join Rotation Axes").c_str()
                                       : JointMessage(L"IDS_JOIN_TRANSLATION_AXES_STRING", L"Join Translation Axes").c_str());
}

// Shows the state of the joint copy in the dialog, the counterpart of ApplyToJoint. Handlers call
// ApplyToJoint first, because everything not yet stored in the copy is overwritten here. With
// refillList false the rows of the list stay untouched.
void CJointPropertiesDialog::FillFromJoint(bool refillList) {
    if (busy || !joint) return;
    // Rebuilding the list sends item notifications back to this dialog. While busy is set,
    // ApplyToJoint and FillFromJoint return at once, so a half-filled dialog is never written to
    // the joint.
    busy = 1;
    name = JointText(joint->GetName());
    // A joint the joint editor has just added has no source joint yet; its
    // copy belongs to the edited model all the same.
    Joint3D* source = joint->GetEditedJoint();
    if (BodyEditor* model = source ? source->GetOwnerModel() : joint->GetOwnerModel()) {
        MyString unit;
        model->AppendAngleUnit(unit, 1);
        unitLabel = JointText(unit);
        angleUnit = model->GetAngleType();
    }
    // Read before the rebuild, and used only to tell whether a row was selected. The point itself
    // is fetched again afterwards.
    const int remembered = points.SelectedRow();
    if (refillList) {
        MyArray<HingePoint3D*> list;
        for (int i = 0; i < joint->GetHingePointList().GetCount(); ++i) {
            HingePoint3D* point = joint->GetHingePointList()[i];
            // Null and inactive points are left out, so a row number of the list is not
            // necessarily an index into the joint's own point list.
            if (point && point->IsActive()) list.Add(point);
        }
        points.Rebuild(list);
    }
    if (remembered != -1) {
        HingePoint3D* point = points.SelectedPoint();
        // The same button breaks or creates a connection, depending on whether the selected point
        // has a body. OnBreakConnection makes the same test.
        SetDlgItemText(kBreakConnection, point && point->GetBody()
                                             ? JointMessage(L"IDS_BREAK_CONNECTION_STRING", L"Break Connection").c_str()
                                             : JointMessage(L"IDS_CREATE_CONNECTION_STRING", L"Create Connection").c_str());
    }
    GetDlgItem(kBreakConnection)->EnableWindow(points.SelectedRow() != -1);
    Show(kAutoAssigned, false);
    constraint = 0;
    userConstraint = 0;
    typeChoice = ChoiceOfType(joint->GetJointType());
    if (typeChoice == 4) generatePort = 0;
    // Solved as a constraint as if the model generated constraint springs
    // and dampers; the model's own setting is not touched.
    if (joint->GetConstraintJoint() || joint->GetOutputConstraintForces()) {
        constraint = 1;
        userConstraint = joint->GetUserConstraint();
        // The hint appears only if the joint is solved as a constraint without the user having
        // asked for it.
        if (!userConstraint) Show(kAutoAssigned, true);
    }
    int axis1 = 0, axis2 = 0;
    double screw = 0;
    joint->GetMoveAxes(axis1, axis2, screw);
    axisChoice1 = axis1;
    axisChoice2 = axis2;
    // Different axes cannot be joined, so the check is cleared. Equal axes leave it as it is,
    // because they may be equal by chance while the user wants to set them separately.
    if (axis1 != axis2) joinAxes = 0;
    for (int id : {kAxis2Group, kAxis2X, kAxis2Y, kAxis2Z})
        GetDlgItem(id)->EnableWindow(!joinAxes);
    generatePort = joint->GetGeneratePort();
    outputPosition = joint->GetOutputPosition();
    outputVelocity = joint->GetOutputVelocity();
    outputConstraintForces = joint->GetOutputConstraintForces();
    MyArray<double> values;
    joint->GetInitialValues(values);
    // A joint without stored values shows 0.
    const double first = values.GetCount() > 0 ? values[0] : 0.0;
    switch (typeChoice) {
    case 0:
    case 2:
        // Angles are stored in radians and shown in the model's unit: a stored value of about
        // 1.5708 appears as 90 when the unit is degrees. ApplyToJoint converts back with the same
        // angleUnit.
        initialValue = angle_units::ToUnit(first, angleUnit);
        SetAxisTitles(true);
        break;
    case 1:
        initialValue = first;
        SetAxisTitles(false);
        // Replaces the angle unit set further up, since a translation is a length. That assignment
        // runs again at each fill with a model, so the angle unit returns when the type changes
        // back.
        unitLabel = L"{m}";
        break;
    case 3: SetDlgItemText(kInitialLabel, JointMessage(L"IDS_INITIAL_ROTATION_STRING", L"Initial Rotation:").c_str()); break;
    case 5: SetDlgItemText(kInitialLabel, JointMessage(L"IDS_INITIAL_VALUE_STRING", L"Initial Value:").c_str()); break;
    default: break;
    }
    // The radio order is the reverse of the stored flag: Forwards is button 0 and stored as 1,
    // Backwards is button 1 and stored as 0. ApplyToJoint reverses this in the same way.
    directionChoice = joint->GetUserDirection() == 0 ? 1 : 0;
    // Simple joints move along or around one axis and have one initial value. Free rotation, weld
    // and free joints have no single axis to choose, so the controls for it are hidden.
    const bool simple = typeChoice != 3 && typeChoice != 4 && typeChoice != 5;
    for (int id : {kAxis1Group, kAxis1X, kAxis1Y, kAxis1Z, kInitialValue, kUnit, kGeneratePort, kSpringDamping})
        Show(id, simple);
    Show(kInitialLabel, typeChoice != 4);
    // These two types have several initial values, which are edited in dialogs of their own behind
    // this button.
    Show(kInitialValues, typeChoice == 3 || typeChoice == 5);
    GetDlgItem(kOutputPosition)->EnableWindow(simple);
    GetDlgItem(kOutputVelocity)->EnableWindow(simple);
    Show(kStateLabel, false);
    Show(kState, false);
    locked = joint->GetInitValLocked();
    GetDlgItem(kEditName)->EnableWindow(points.SelectedRow() != -1);
    Show(kLocked, constraint == 0 && typeChoice != 4);
    HingePoint3D* connected = points.SelectedConnectedPoint();
    points.DescribeSelection(positionText, orientationText);
    // Position and orientation can be edited only if the list yields a connected point for the
    // selection.
    GetDlgItem(kPosition)->EnableWindow(connected != nullptr);
    GetDlgItem(kOrientation)->EnableWindow(connected != nullptr);
    Show(kConstraintSettings, constraint == 1);
    // Must come after all members are set, and before busy is cleared, so that notifications sent
    // by the controls while they are updated are still ignored.
    UpdateData(FALSE);
    busy = 0;
}

// Writes the controls to the joint copy. It returns 0 while a fill or another apply is running,
// without a joint, or if a field cannot be read; in these cases the copy stays unchanged. A result
// of 1 tells the handlers that they may refill from the copy.
int CJointPropertiesDialog::ApplyToJoint() {
    if (busy || !joint) return 0;
    if (!UpdateData(TRUE)) return 0;
    busy = 1;
    name = TrimmedText(name);
    joint->SetName(MyString(name.c_str()));
    // If no type button is checked, the joint keeps its type.
    if (typeChoice >= 0 && typeChoice < 6) joint->SetJointType(TypeOfChoice(typeChoice));
    // These types get no interaction port. FillFromJoint hides the check box for them, so a tick
    // left from an earlier type has to be removed here.
    if (typeChoice == 3 || typeChoice == 4 || typeChoice == 5) generatePort = 0;
    // A constraint joint uses one axis for both connection points.
    if (constraint) joinAxes = 1;
    // The dialog has no screw-angle field: the joint keeps its own.
    const int axis1 = axisChoice1 < 0 ? 0 : axisChoice1;
    const int axis2 = axisChoice2 < 0 ? 0 : axisChoice2;
    // With joined axes the first choice counts for both: choices 2 and 0 are stored as 2 and 2.
    // Unchecked groups, read as -1, have become axis 0 by now.
    joint->SetMoveAxes(axis1, joinAxes ? axis1 : axis2, joint->GetScrewAngle());
    // Output of constraint forces requires a constraint joint, even if the constraint box is not
    // ticked. With only the forces ticked, the joint becomes a constraint joint as set by the
    // user, and the next FillFromJoint shows the constraint box ticked.
    if (!constraint && !outputConstraintForces)
        joint->ClearConstraintFlags();
    else
        joint->MakeConstraintJoint(userConstraint || outputConstraintForces ? 1 : 0);
    joint->SetGeneratePort(generatePort);
    joint->SetOutputPosition(outputPosition);
    joint->SetOutputVelocity(outputVelocity);
    joint->SetOutputConstraintForces(outputConstraintForces);
    // Only the types with one initial value are written from the edit. The value lists of the
    // others are stored by OnInitialValues and must not be replaced by a single number.
    if (typeChoice >= 0 && typeChoice <= 2) {
        MyArray<double> values;
        values.Add(typeChoice == 1 ? initialValue : angle_units::ToRadians(initialValue, angleUnit));
        joint->SetInitialValues(values);
    }
    joint->SetInitValLocked(locked);
    joint->SetUserDirection(directionChoice == 1 ? 0 : 1);
    SetAxisTitles(typeChoice == 0 || typeChoice == 2);
    GetDlgItem(kEditName)->EnableWindow(points.SelectedRow() != -1);
    Show(kLocked, constraint == 0);
    Show(kConstraintSettings, constraint == 1);
    busy = 0;
    return 1;
}

void CJointPropertiesDialog::ShowMoreLess() {
    // The fill comes first because it decides whether the hint for automatic constraints is shown,
    // and that is read on the next line.
    FillFromJoint(true);
    const bool autoShown = GetDlgItem(kAutoAssigned)->IsWindowVisible();
    for (int id : {kConstraint, kDirectionGroup, kSwap, kForwards, kBackwards})
        Show(id, expanded);
    if (autoShown) Show(kAutoAssigned, expanded);
    SetDlgItemText(kMoreLess, expanded ? JointMessage(L"IDS_LESS_STRING", L"Less <<").c_str()
                                       : JointMessage(L"IDS_MORE_STRING", L"More >>").c_str());
    ArrangeFoldingButtons(*this, layout, expanded, kDirectionGroup, kMoreLess, kHelp);
}

// The order matters: the base call attaches the list, SetUp prepares it, and only then can a fill
// put rows into it. Texts that depend on the joint are set after the translation of the window, so
// that it does not overwrite them.
BOOL CJointPropertiesDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    layout.Attach(this);
    points.SetUp();
    g_languageToggle.TranslateWindow(this, IDD);
    // Kept for OnOK, which checks a joint without source joint against the name it had when the
    // dialog opened.
    if (joint) openingName = JointText(joint->GetName());
    // Set before the first fill, which clears it again if the joint's two axes differ.
    joinAxes = 1;
    FillFromJoint(true);
    // Opens unfolded if the folded part or the additional components hold something other than the
    // usual settings. The direction and constraint members tested here come from the fill above.
    if (joint && (joint->HasAdditionalComponents() || directionChoice == 1 || userConstraint)) expanded = 1;
    GetWindowRect(&lastRect);
    RestoreDialogPosition(this, kJointDialogSection, kJointDialogPlace, lastRect);
    ShowMoreLess();
    // Folding can change the window, so the rectangle is recorded once more.
    KeepWindowRect();
    // For a weld joint solved as a constraint, the constraint settings are opened right away on
    // top of this dialog.
    if (typeChoice == 4 && constraint) {
        ApplyToJoint();
        OnConstraintSettings();
    }
    GotoDlgCtrl(GetDlgItem(kName));
    return FALSE;
}

// The type, axis and direction buttons all lead here. Storing and then refilling adapts the
// visible controls to the new choice.
void CJointPropertiesDialog::OnRadio() {
    if (ApplyToJoint()) FillFromJoint(true);
}

void CJointPropertiesDialog::OnConstraintClicked() {
    // Either click makes the constraint the user's own decision. If both boxes end up unticked,
    // ApplyToJoint clears the flags, and the refill sets this member back to 0.
    userConstraint = 1;
    Show(kAutoAssigned, false);
    if (ApplyToJoint()) FillFromJoint(true);
}

void CJointPropertiesDialog::OnListClick(NMHDR*, LRESULT* result) {
    if (ApplyToJoint()) FillFromJoint(true);
    *result = 0;
}

// A result of 0 permits the change of the item; a nonzero result would block the selection.
void CJointPropertiesDialog::OnItemChanging(NMHDR*, LRESULT* result) { *result = 0; }

void CJointPropertiesDialog::OnItemChanged(NMHDR*, LRESULT* result) {
    // The list is not rebuilt here, because this call comes from the list itself while it changes
    // an item. Changes caused by a rebuild in FillFromJoint end at ApplyToJoint, which returns 0
    // while busy is set.
    if (ApplyToJoint()) FillFromJoint(false);
    *result = 0;
}

// A result of 0 lets the label edit begin.
void CJointPropertiesDialog::OnBeginLabelEdit(NMHDR*, LRESULT* result) { *result = 0; }

void CJointPropertiesDialog::OnEndLabelEdit(NMHDR* header, LRESULT* result) {
    *result = 0;
    BodyEditor* model = joint ? joint->GetOwnerModel() : nullptr;
    // Without a model the result stays 0, so the list drops the edited text and keeps the old
    // label.
    if (!model) return;
    bool renamed = false;
    *result = points.EndLabelEdit(reinterpret_cast<const NMLVDISPINFOW*>(header), model, this, renamed);
    // A renamed point counts as a change of the model at once, so the caller learns of it even if
    // this dialog is cancelled.
    if (renamed) changedModel = 1;
}

void CJointPropertiesDialog::OnListKeyDown(NMHDR* header, LRESULT* result) {
    *result = 0;
    if (CConnectionPointList::IsEditKey(header)) points.EditSelectedLabel(false);
}

void CJointPropertiesDialog::OnEditName() { points.EditSelectedLabel(true); }

void CJointPropertiesDialog::OnConnectionPosition() {
    // If the position was not changed there is nothing to record or redraw. Otherwise the refill
    // updates the description below the list.
    if (!points.EditPosition(this)) return;
    changedModel = 1;
    FillFromJoint(true);
}

void CJointPropertiesDialog::OnConnectionOrientation() {
    if (!points.EditOrientation(this)) return;
    changedModel = 1;
    FillFromJoint(true);
}

void CJointPropertiesDialog::OnBreakConnection() {
    // Stores the fields first, because the refill at the end would otherwise discard what the user
    // has entered.
    ApplyToJoint();
    if (!joint) return;
    HingePoint3D* point = points.SelectedPoint();
    if (!point) return;
    if (point->GetBody()) {
        joint->ReplaceHingePoint(point);
    } else {
        MyArray<Body3D*> connected;
        // The bodies the joint already connects are excluded from the choice, so that a joint does
        // not link a body to itself.
        joint->GetConnectedBodies(connected);
        CChooseBodyDialog chooser(point->GetOwnerModel(), nullptr);
        chooser.AddExcludedBodies(connected);
        // Both conditions are needed, since OK can be pressed with no body chosen.
        if (chooser.DoModal() == IDOK && chooser.GetChosenBody()) {
            point->SetBody(chooser.GetChosenBody());
            changedModel = 1;
        }
    }
    FillFromJoint(true);
}

void CJointPropertiesDialog::OnSwapConnectionPoints() {
    if (!UpdateData(TRUE)) return;
    // The direction is defined by the order of the connection points. Reversing it together with
    // the order keeps the motion as it was: Forwards from A to B becomes Backwards from B to A.
    directionChoice = directionChoice == 1 ? 0 : 1;
    // ApplyToJoint reads the controls again, so the new direction has to be shown first, or the
    // old one would be read back.
    UpdateData(FALSE);
    if (!ApplyToJoint()) return;
    joint->SwapHingePoints();
    FillFromJoint(true);
}

void CJointPropertiesDialog::OnInitialValues() {
    if (!joint) return;
    MyArray<double> values;
    joint->GetInitialValues(values);
    // Free rotation has 9 values, a 3x3 matrix; a free joint has 12, the same matrix followed by a
    // position. For the other types -1 matches no count, so the method returns.
    const int needed = typeChoice == 3 ? 9 : typeChoice == 5 ? 12 : -1;
    if (values.GetCount() != needed) return;
    double matrix[9];
    for (int i = 0; i < 9; ++i)
        matrix[i] = values[i];
    GLOrientation orientation;
    orientation.SetMatrix3x3(matrix);
    // The dialog works on the orientation's parameters, which are derived from the matrix here.
    // After editing, ComputeMatrix goes the opposite way before the matrix is read.
    orientation.ComputeParameters();
    BodyEditor* model = joint->GetOwnerModel();
    COrientationDialog orientationDialog(orientation, model ? model->GetAngleType() : 1, this);
    if (orientationDialog.DoModal() != IDOK) return;
    GLOrientation edited;
    orientationDialog.CopyOrientationTo(edited);
    edited.ComputeMatrix();
    edited.GetMatrix3x3(matrix);
    for (int i = 0; i < 9; ++i)
        values[i] = matrix[i];
    if (needed == 12) {
        GLVector position;
        position.Set(values[9], values[10], values[11]);
        CPositionDialog positionDialog(position, this);
        // Cancelling the position also drops the orientation edited just before, because the joint
        // receives the values only at the end, all together.
        if (positionDialog.DoModal() != IDOK) return;
        positionDialog.ApplyTo(position);
        values[9] = position.GetX();
        values[10] = position.GetY();
        values[11] = position.GetZ();
    }
    joint->SetInitialValues(values);
}

// Both edit the copy in place; their results are not needed here.
void CJointPropertiesDialog::OnSpringDamping() {
    if (!joint) return;
    // The dialog gets the address of the joint's own components. The flag is 1 for all types
    // except pure translation, where it is 0.
    CJointAdditionalComponentsDialog dialog(&joint->GetAdditionalComponents(), joint->GetOwnerModel(),
                                            joint->GetJointType() != kPureTranslationJoint ? 1 : 0, this);
    dialog.DoModal();
}

void CJointPropertiesDialog::OnConstraintSettings() {
    if (!joint) return;
    // The settings dialog works on the same joint, so the current fields are stored in it first.
    ApplyToJoint();
    CJointConstraintSettingsDialog dialog(joint, this);
    dialog.DoModal();
}

void CJointPropertiesDialog::OnMoreLess() {
    expanded = !expanded;
    ShowMoreLess();
}

void CJointPropertiesDialog::OnHelp() { OpenHelpTopic(L"Toolboxes/Gyrant_Editor/Library/joints.htm", 0); }

void CJointPropertiesDialog::OnOK() {
    // A field that did not read keeps the dialog open and the copy as it was.
    if (!ApplyToJoint()) return;
    BodyEditor* model = joint->GetOwnerModel();
    if (model) {
        // A copy without source joint is checked against its name at opening,
        // so that no joint is left without a name.
        Joint3D* source = joint->GetEditedJoint();
        // The reference is the joint's present name in the model, or the name at opening if there
        // is no source joint.
        const std::wstring reference = source ? JointText(source->GetName()) : openingName;
        MyString checked(joint->GetName());
        // The checks run on a separate string, and the joint takes the name from it only after
        // both succeed. On failure the model supplies the message and the dialog stays open.
        if (!model->CheckName(checked, reference.c_str()) || !model->CheckUniqueName(checked, reference.c_str())) {
            MyString error;
            model->GetLastError(error);
            MessageBox(JointText(error).c_str(), kJointCaption, MB_OK | MB_ICONEXCLAMATION);
            return;
        }
        joint->SetName(checked);
    }
    // A caller such as the joint editor keeps the copy and applies it later with its other joints.
    // Otherwise the copy is written to the model here, and the change is reported.
    if (!keepCopyOnOk) {
        joint->ApplyToJoint();
        changedModel = 1;
    }
    EndDialog(IDOK);
}

// Called from the move and size handlers, which may run when no window is attached.
void CJointPropertiesDialog::KeepWindowRect() {
    if (GetSafeHwnd()) GetWindowRect(&lastRect);
}

void CJointPropertiesDialog::OnMove(int x, int y) {
    CDialog::OnMove(x, y);
    KeepWindowRect();
}

void CJointPropertiesDialog::OnSize(UINT type, int cx, int cy) {
    CDialog::OnSize(type, cx, cy);
    KeepWindowRect();
}

BOOL CJointPropertiesDialog::DestroyWindow() {
    // Uses the recorded rectangle and the same key pair as OnInitDialog, so the next opening finds
    // the position.
    if (AfxGetApp()) SaveDialogPosition(kJointDialogSection, kJointDialogPlace, lastRect);
    return CDialog::DestroyWindow();
}
