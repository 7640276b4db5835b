// The joint constraint settings dialog: its template and the copy of the
// joint's constraint values.

#include "multibody/JointConstraintSettingsDialog.h"

#include "multibody/Joint3D.h"
#include "platform/ctrlconst.h"
#include "platform/dlgres.h"
#include "platform/resources.h"

namespace {

using Constraint = CJointConstraintSettingsDialog;

constexpr DWORD kConstraintCheck = BS_AUTOCHECKBOX | WS_TABSTOP;
constexpr DWORD kConstraintEdit = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;

// A caption, its edit and its unit on one row at the given left and top.
#define CONSTRAINT_ROW(caption, edit, unit, x, top, text, unitText)                                          \
    {caption, L"", WC_STATIC, SS_LEFT, 0, x, (top) + 2, 92, 8, text},                                       \
        {edit, L"", WC_EDIT, kConstraintEdit, 0, (x) + 94, top, 46, 12, L""}, {                             \
        unit, L"", WC_STATIC, SS_LEFT, 0, (x) + 143, (top) + 2, 48, 8, unitText                              \
    }

// The numbers used as ids in the rows must agree with the six-entry arrays below, which are how
// the code finds them. For a row at x = 12 the caption starts at 12, the edit at 106 and the unit
// at 155, ending at 203 with the group box.
const platform::DialogItemTemplate kConstraintItems[] = {
    {Constraint::kGroup, L"", WC_BUTTON, BS_GROUPBOX, 0, 7, 7, 400, 40, L"Spring Dampers for Constraint Joints"},
    {Constraint::kOverride, L"", WC_BUTTON, kConstraintCheck, 0, 14, 20, 180, 10,
     L"Override General Spring Dampers Values"},
    {Constraint::kGlobalParameters, L"", WC_BUTTON, kConstraintCheck, 0, 14, 32, 180, 10,
     L"Generate Global Parameters"},
    {Constraint::kSpringGroup, L"", WC_BUTTON, BS_GROUPBOX, 0, 7, 52, 196, 124, L"Spring"},
    CONSTRAINT_ROW(1014, 1015, 1016, 12, 64, L"Rotation Spring-X:", L"{N.m/rad}"),
    CONSTRAINT_ROW(1017, 1018, 1027, 12, 82, L"Rotation Spring-Y:", L"{N.m/rad}"),
    CONSTRAINT_ROW(1019, 1020, 1028, 12, 100, L"Rotation Spring-Z:", L"{N.m/rad}"),
    CONSTRAINT_ROW(1021, 1022, 1029, 12, 118, L"Translation Spring-X:", L"{N.m}"),
    CONSTRAINT_ROW(1023, 1024, 1030, 12, 136, L"Translation Spring-Y:", L"{N.m}"),
    CONSTRAINT_ROW(1025, 1026, 1031, 12, 154, L"Translation Spring-Z:", L"{N.m}"),
    {Constraint::kDamperGroup, L"", WC_BUTTON, BS_GROUPBOX, 0, 211, 52, 196, 124, L"Damper"},
    CONSTRAINT_ROW(1032, 1033, 1050, 216, 64, L"Rotation Damping-X:", L"{N.m.s/rad}"),
    CONSTRAINT_ROW(1035, 1036, 1051, 216, 82, L"Rotation Damping-Y:", L"{N.m.s/rad}"),
    CONSTRAINT_ROW(1037, 1038, 1052, 216, 100, L"Rotation Damping-Z:", L"{N.m.s/rad}"),
    CONSTRAINT_ROW(1039, 1040, 1053, 216, 118, L"Translation Damping-X:", L"{N.s/m}"),
    CONSTRAINT_ROW(1041, 1042, 1054, 216, 136, L"Translation Damping-Y:", L"{N.s/m}"),
    CONSTRAINT_ROW(1043, 1044, 1055, 216, 154, L"Translation Damping-Z:", L"{N.s/m}"),
    {IDOK, L"", WC_BUTTON, BS_DEFPUSHBUTTON | WS_TABSTOP, 0, 303, 184, 50, 14, L"OK"},
    {IDCANCEL, L"", WC_BUTTON, BS_PUSHBUTTON | WS_TABSTOP, 0, 357, 184, 50, 14, L"Cancel"},
};
#undef CONSTRAINT_ROW
const platform::DialogTemplate kConstraintTemplate = {
    Constraint::IDD, L"IDD_JOINT_CONSTRAINT_SETTINGS_DIALOG", DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0,
    0, 0, 414, 205, L"Joint Constraint Settings", 8, L"MS Sans Serif", PLATFORM_ITEMS(kConstraintItems)};
const platform::ResourceEntry kConstraintResources[] = {PLATFORM_DIALOG(kConstraintTemplate)};
PLATFORM_MODULE_RESOURCES(kConstraintResources);

} // namespace

// The index is the direction d in all six arrays: 0 to 2 are rotation about X, Y and Z, 3 to 5
// translation along them. So d = 3 means edit 1022, caption 1021 and unit 1029.
const int CJointConstraintSettingsDialog::kSpringEdits[6] = {1015, 1018, 1020, 1022, 1024, 1026};
const int CJointConstraintSettingsDialog::kSpringCaptions[6] = {1014, 1017, 1019, 1021, 1023, 1025};
// The ids are not evenly spaced (1016 is followed by 1027), so they have to be looked up here and
// cannot be computed from d.
const int CJointConstraintSettingsDialog::kSpringUnits[6] = {1016, 1027, 1028, 1029, 1030, 1031};
// Same order of directions as the springs, so one d addresses both columns: d = 4 is edit 1024 for
// the spring and 1042 for the damper.
const int CJointConstraintSettingsDialog::kDamperEdits[6] = {1033, 1036, 1038, 1040, 1042, 1044};
const int CJointConstraintSettingsDialog::kDamperCaptions[6] = {1032, 1035, 1037, 1039, 1041, 1043};
const int CJointConstraintSettingsDialog::kDamperUnits[6] = {1050, 1051, 1052, 1053, 1054, 1055};

// Just the override box needs a handler, as it changes what is shown. The global parameters box is
// read along with the rest.
BEGIN_MESSAGE_MAP(CJointConstraintSettingsDialog, CDialog)
    ON_BN_CLICKED(CJointConstraintSettingsDialog::kOverride, &CJointConstraintSettingsDialog::OnOverrideClicked)
END_MESSAGE_MAP()

CJointConstraintSettingsDialog::CJointConstraintSettingsDialog(Joint3D* editedJoint, CWnd* parent)
    : CDialog(IDD, parent), joint(editedJoint) {}

BOOL CJointConstraintSettingsDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    // Without a joint the fields keep their initial values and the dialog still opens.
    if (joint) {
        overrideParameters = joint->GetOverrideConstraintParameter();
        globalParameters = joint->GetOutputGlobalConstraintParameters();
        for (int d = 0; d < 6; ++d) {
            // The values are copied one by one; OnOK writes through these same getters, so working
            // on them directly would change the joint before OK.
            springs[d] = joint->GetConstraintSpringValues()[d];
            dampers[d] = joint->GetConstraintDamperValues()[d];
        }
        // Fills one flag per direction, which UpdateControls uses to decide which edits can be
        // typed in.
        joint->GetConstrainedDirections(constrained);
    }
    UpdateControls();
    return TRUE;
}

// Filling the window covers all twelve edits; reading it back takes just the directions whose
// edits are shown and enabled.
void CJointConstraintSettingsDialog::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Check(dx, kOverride, overrideParameters);
    DDX_Check(dx, kGlobalParameters, globalParameters);
    for (int d = 0; d < 6; ++d) {
        // A value that cannot be typed keeps its number exactly.
        HWND edit = dx->PrepareCtrl(kSpringEdits[d]);
        // Tests the edit's own WS_VISIBLE bit, so the answer does not depend on whether the dialog
        // itself is on screen. The spring edit answers for the damper edit too, which holds
        // because UpdateControls shows and enables both alike.
        const bool editable =
            ::IsWindowEnabled(edit) && (::GetWindowLongPtrW(edit, GWL_STYLE) & WS_VISIBLE) != 0;
        // Text carries a limited number of digits, so a value such as 1/3 would come back slightly
        // changed. Skipping keeps the number in the field, and an edit that is hidden cannot block
        // OK.
        if (dx->m_bSaveAndValidate && !editable) continue;
        DDX_Text(dx, kSpringEdits[d], springs[d]);
        DDX_Text(dx, kDamperEdits[d], dampers[d]);
    }
}

// Writes the fields to the window, then sets the two states apart: the override box decides
// whether the rows are shown, the constrained directions decide whether they are enabled.
void CJointConstraintSettingsDialog::UpdateControls() {
    if (!UpdateData(FALSE)) return;
    const int shown = overrideParameters ? SW_SHOW : SW_HIDE;
    for (int id : {kSpringGroup, kDamperGroup})
        GetDlgItem(id)->ShowWindow(shown);
    for (int d = 0; d < 6; ++d)
        for (int id : {kSpringEdits[d], kSpringCaptions[d], kSpringUnits[d], kDamperEdits[d], kDamperCaptions[d],
                       kDamperUnits[d]}) {
            // An unconstrained direction is thus still shown under the override, but greyed with
            // its value.
            GetDlgItem(id)->ShowWindow(shown);
            GetDlgItem(id)->EnableWindow(constrained[d] ? TRUE : FALSE);
        }
}

// The window is read while the rows still have their former state. Clearing the box therefore
// keeps the numbers just typed, and setting it leaves the fields behind the hidden edits alone.
// When a number does not read, the rows stay as they are.
void CJointConstraintSettingsDialog::OnOverrideClicked() {
    if (!UpdateData(TRUE)) return;
    UpdateControls();
}

// An edit that does not read keeps the dialog open with the joint untouched; after that point
// nothing can refuse.
void CJointConstraintSettingsDialog::OnOK() {
    if (!UpdateData(TRUE)) return;
    if (joint) {
        joint->SetOverrideConstraintParameter(overrideParameters);
        joint->SetOutputGlobalConstraintParameters(globalParameters);
        // All six directions are written, also with the override off. Those that could not be
        // typed in get back the number that was loaded.
        for (int d = 0; d < 6; ++d) {
            joint->GetConstraintSpringValues()[d] = springs[d];
            joint->GetConstraintDamperValues()[d] = dampers[d];
        }
    }
    EndDialog(IDOK);
}
