// The joint additional components dialog: its template and the working copy
// of the record.

#include "multibody/JointAdditionalComponentsDialog.h"

#include "foundation/LanguageToggle.h"
#include "foundation/MyString.h"
#include "multibody/AngleUnits.h"
#include "multibody/BodyEditor.h"
#include "platform/ctrlconst.h"
#include "platform/dlgres.h"
#include "platform/resources.h"
#include "platform/winapi.h"

namespace {

using Components = CJointAdditionalComponentsDialog;

constexpr DWORD kComponentsCheck = BS_AUTOCHECKBOX | WS_TABSTOP;
constexpr DWORD kComponentsEdit = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;
// Close to the largest double, about 1.8e308, so in practice the range checks below enforce just
// the lower limit of 0.
constexpr double kComponentsMaximum = 1e308;

// A check box, the caption and edit of its value on one row.
#define COMPONENTS_ROW(check, caption, edit, top, text, captionText)                                         \
    {check, L"", WC_BUTTON, kComponentsCheck, 0, 7, top, 70, 10, text},                                     \
        {caption, L"", WC_STATIC, SS_LEFT, 0, 80, (top) + 1, 30, 8, captionText}, {                          \
        edit, L"", WC_EDIT, kComponentsEdit, 0, 112, (top) - 1, 70, 12, L""                                  \
    }
// The top is that of the check box; the unit text sits one unit lower, level with the caption of
// the value.
#define COMPONENTS_UNIT(id, top, text, hidden) {id, L"", WC_STATIC, SS_LEFT, (hidden), 186, (top) + 1, 50, 8, text}

// The rotation and translation units of a row lie on the same spot, and OnInitDialog hides one of
// the two. In a row with top 9 the edit starts at 8 and the caption and unit at 10, which centres
// them on each other.
const platform::DialogItemTemplate kComponentsItems[] = {
    COMPONENTS_ROW(Components::kHasSpring, Components::kSpringCaption, Components::kSpringValue, 9, L"Has Spring",
                   L"Value:"),
    COMPONENTS_UNIT(Components::kSpringRotationUnit, 9, L"{N.m/rad}", 0),
    COMPONENTS_UNIT(Components::kSpringTranslationUnit, 9, L"{N/m}", 0),
    COMPONENTS_ROW(Components::kHasDamping, Components::kDampingCaption, Components::kDampingValue, 27,
                   L"Has Damping", L"Value:"),
    COMPONENTS_UNIT(Components::kDampingRotationUnit, 27, L"{N.m.s/rad}", 0),
    COMPONENTS_UNIT(Components::kDampingTranslationUnit, 27, L"{N.s/m}", 0),
    COMPONENTS_ROW(Components::kHasMinimum, Components::kMinimumCaption, Components::kMinimum, 45, L"Has Minimum",
                   L"Value:"),
    COMPONENTS_UNIT(Components::kMinimumUnit, 45, L"{m}", 0),
    COMPONENTS_ROW(Components::kHasMaximum, Components::kMaximumCaption, Components::kMaximum, 63, L"Has Maximum",
                   L"Value:"),
    COMPONENTS_UNIT(Components::kMaximumUnit, 63, L"{m}", 0),
    {Components::kEndStopSpringCaption, L"", WC_STATIC, SS_LEFT, 0, 7, 84, 100, 8, L"Value Spring Endstop:"},
    {Components::kEndStopSpring, L"", WC_EDIT, kComponentsEdit, 0, 112, 82, 70, 12, L""},
    COMPONENTS_UNIT(Components::kEndStopSpringRotationUnit, 83, L"{N.m/rad}", 0),
    COMPONENTS_UNIT(Components::kEndStopSpringTranslationUnit, 83, L"{N/m}", 0),
    {Components::kEndStopDampingCaption, L"", WC_STATIC, SS_LEFT, 0, 7, 102, 100, 8, L"Value Damping Endstop:"},
    {Components::kEndStopDamping, L"", WC_EDIT, kComponentsEdit, 0, 112, 100, 70, 12, L""},
    COMPONENTS_UNIT(Components::kEndStopDampingRotationUnit, 101, L"{N.m.s/rad}", 0),
    COMPONENTS_UNIT(Components::kEndStopDampingTranslationUnit, 101, L"{N.s/m}", 0),
    {IDOK, L"", WC_BUTTON, BS_DEFPUSHBUTTON | WS_TABSTOP, 0, 128, 124, 50, 14, L"OK"},
    {IDCANCEL, L"", WC_BUTTON, BS_PUSHBUTTON | WS_TABSTOP, 0, 182, 124, 50, 14, L"Cancel"},
};
#undef COMPONENTS_ROW
#undef COMPONENTS_UNIT
const platform::DialogTemplate kComponentsTemplate = {
    Components::IDD, L"IDD_JOINT_ADDITIONAL_COMPONENTS_DIALOG", DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
    0, 0, 0, 240, 146, L"Spring / Damping", 8, L"MS Sans Serif", PLATFORM_ITEMS(kComponentsItems)};
const platform::ResourceEntry kComponentsResources[] = {PLATFORM_DIALOG(kComponentsTemplate)};
PLATFORM_MODULE_RESOURCES(kComponentsResources);

// Hidden for a translating joint. Each entry has its counterpart at the same index of the next
// array; a unit pair missing from these lists would show both texts on top of each other.
constexpr int kRotationUnitCaptions[] = {Components::kSpringRotationUnit, Components::kDampingRotationUnit,
                                         Components::kEndStopSpringRotationUnit,
                                         Components::kEndStopDampingRotationUnit};
// Hidden for a rotating joint. The units of the two limits are in neither list, because their
// single control gets its text at run time.
constexpr int kTranslationUnitCaptions[] = {Components::kSpringTranslationUnit, Components::kDampingTranslationUnit,
                                            Components::kEndStopSpringTranslationUnit,
                                            Components::kEndStopDampingTranslationUnit};

} // namespace

// One handler serves all four check boxes, since it reads the whole window again and works out
// every row anew.
BEGIN_MESSAGE_MAP(CJointAdditionalComponentsDialog, CDialog)
    ON_BN_CLICKED(CJointAdditionalComponentsDialog::kHasSpring, &CJointAdditionalComponentsDialog::OnCheckClicked)
    ON_BN_CLICKED(CJointAdditionalComponentsDialog::kHasDamping, &CJointAdditionalComponentsDialog::OnCheckClicked)
    ON_BN_CLICKED(CJointAdditionalComponentsDialog::kHasMinimum, &CJointAdditionalComponentsDialog::OnCheckClicked)
    ON_BN_CLICKED(CJointAdditionalComponentsDialog::kHasMaximum, &CJointAdditionalComponentsDialog::OnCheckClicked)
END_MESSAGE_MAP()

CJointAdditionalComponentsDialog::CJointAdditionalComponentsDialog(JointAdditionalComponents* edited,
                                                                   BodyEditor* owner, int isAngular, CWnd* parent)
    : CDialog(IDD, parent), record(edited), model(owner), angular(isAngular) {
    // Read once, so the unit stays the same from loading to OK. Without an owner the member keeps
    // its initial value.
    if (model) angleType = model->GetAngleType();
}

// Copies the record, turns angular limits into the display unit, picks the unit texts for the kind
// of joint and fills the window.
BOOL CJointAdditionalComponentsDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    // The controls work on this copy, and the record is written in OnOK alone, so Cancel needs no
    // undoing. Without a record the initial values are shown.
    if (record) values = *record;
    // The record holds angular limits in radians, as the reverse step in OnOK shows. Angle type 0
    // skips both conversions and shows the stored number. If the unit is degrees, a stored 1.5708
    // appears as about 90. Spring and damping values are not converted.
    if (angular && angleType) {
        values.MinimumValue = angle_units::ToUnit(values.MinimumValue, angleType);
        values.MaximumValue = angle_units::ToUnit(values.MaximumValue, angleType);
    }
    if (angular) {
        // The result of GetDlgItem is used directly, so each id in these lists must have an entry
        // in the template.
        for (int id : kTranslationUnitCaptions)
            GetDlgItem(id)->ShowWindow(SW_HIDE);
        MyString unit;
        AppendAngleUnitText(angleType, unit, 1);
        // Both limits share one unit text, which replaces the one in the template at the next
        // exchange.
        minimumUnit = maximumUnit = unit.GetString() ? unit.GetString() : L"";
    } else {
        for (int id : kRotationUnitCaptions)
            GetDlgItem(id)->ShowWindow(SW_HIDE);
        minimumUnit = maximumUnit = L"{m}";
    }
    // The first exchange fills the controls, the second reads them back through the range checks.
    // The rows are enabled when both succeed.
    if (UpdateData(FALSE) && UpdateData(TRUE)) EnableByChecks();
    return TRUE;
}

// Each range check must directly follow the exchange of its own edit, because a failed check puts
// the focus on the control exchanged last. Springs and dampers must not be negative; the two
// limits have no range, as a joint may well stop at -0.5. Disabled edits are read and checked too.
void CJointAdditionalComponentsDialog::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Check(dx, kHasSpring, values.HasSpring);
    DDX_Text(dx, kSpringValue, values.SpringValue);
    DDV_MinMaxDouble(dx, values.SpringValue, 0.0, kComponentsMaximum);
    DDX_Check(dx, kHasDamping, values.HasDamping);
    DDX_Text(dx, kDampingValue, values.DampingValue);
    DDV_MinMaxDouble(dx, values.DampingValue, 0.0, kComponentsMaximum);
    DDX_Check(dx, kHasMinimum, values.HasMinimum);
    DDX_Text(dx, kMinimum, values.MinimumValue);
    DDX_Check(dx, kHasMaximum, values.HasMaximum);
    DDX_Text(dx, kMaximum, values.MaximumValue);
    DDX_Text(dx, kEndStopSpring, values.SpringValueBounds);
    DDV_MinMaxDouble(dx, values.SpringValueBounds, 0.0, kComponentsMaximum);
    DDX_Text(dx, kEndStopDamping, values.DampingValueBounds);
    DDV_MinMaxDouble(dx, values.DampingValueBounds, 0.0, kComponentsMaximum);
    DDX_Text(dx, kMinimumUnit, minimumUnit);
    DDX_Text(dx, kMaximumUnit, maximumUnit);
}

// Works from the copy and not from the check boxes, so the caller has to run UpdateData(TRUE)
// first. The end stop spring and damper belong to both limits: a minimum without a maximum enables
// them, and they are disabled when neither is set.
void CJointAdditionalComponentsDialog::EnableByChecks() {
    const struct {
        int flag;
        int edit, caption;
    } rows[] = {
        {values.HasSpring, kSpringValue, kSpringCaption},
        {values.HasDamping, kDampingValue, kDampingCaption},
        {values.HasMinimum, kMinimum, kMinimumCaption},
        {values.HasMaximum, kMaximum, kMaximumCaption},
        {values.HasMinimum || values.HasMaximum, kEndStopSpring, kEndStopSpringCaption},
        {values.HasMinimum || values.HasMaximum, kEndStopDamping, kEndStopDampingCaption},
    };
    // The edit and its caption are switched together; the unit text keeps its look.
    for (const auto& row : rows) {
        GetDlgItem(row.edit)->EnableWindow(row.flag ? TRUE : FALSE);
        GetDlgItem(row.caption)->EnableWindow(row.flag ? TRUE : FALSE);
    }
}

// When some edit does not read or is out of range, the enabling stays as it was until the next
// click that reads cleanly.
void CJointAdditionalComponentsDialog::OnCheckClicked() {
    if (UpdateData(TRUE)) EnableByChecks();
}

// Reads the window, compares the limits, converts them back and stores the record in one
// assignment. Each refusal returns before EndDialog, so the dialog stays open with what was typed.
void CJointAdditionalComponentsDialog::OnOK() {
    if (!UpdateData(TRUE)) return;
    // The end stops are checked before anything is written, so that a
    // refused OK followed by Cancel leaves the record as it was.
    if (values.HasMinimum && values.HasMaximum && values.MinimumValue > values.MaximumValue) {
        ::MessageBox(m_hWnd, L"Minimum Value must be smaller than maximum Value", L"Gyrant Editor", MB_OK);
        // Limits of 5 and 3 end here, while 3 and 3 pass. The comparison is made in the display
        // unit and just when both check boxes are set.
        return;
    }
    // Without a record, OK closes the dialog and stores nothing.
    if (record) {
        // The conversion is done on a second copy, so the values behind the controls stay in the
        // display unit.
        JointAdditionalComponents stored = values;
        // This condition must match the one in OnInitDialog; if they differed, limits would be
        // converted one way and not the other, and change with each OK.
        if (angular && angleType) {
            stored.MinimumValue = angle_units::ToRadians(values.MinimumValue, angleType);
            stored.MaximumValue = angle_units::ToRadians(values.MaximumValue, angleType);
        }
        *record = stored;
    }
    // The window has been read already, so the dialog is closed directly and not through the base
    // class, which would exchange everything once more.
    EndDialog(IDOK);
}
