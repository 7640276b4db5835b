// The model settings dialog's template, its data exchange and the enabling
// of its groups.

#include "multibody/ModelSettingsDialog.h"

#include "foundation/LanguageToggle.h"
#include "multibody/HelpTopic.h"
#include "multibody/ModelSettings.h"
#include "platform/ctrlconst.h"
#include "platform/dlgres.h"
#include "platform/resources.h"

namespace {

using Settings = CModelSettingsDialog;

// Starts a radio group. The group ends at the next control with WS_GROUP, which is why the group
// box behind each set of radios carries that style: without it the following radios would join the
// same choice.
constexpr DWORD kSettingsFirstRadio = BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP;
constexpr DWORD kSettingsRadio = BS_AUTORADIOBUTTON;
constexpr DWORD kSettingsCheck = BS_AUTOCHECKBOX | WS_GROUP | WS_TABSTOP;
constexpr DWORD kSettingsEdit = ES_AUTOHSCROLL | WS_BORDER | WS_GROUP | WS_TABSTOP;

// Labels are 8 units high and edits 12, so the label is set 2 lower to centre it on its edit. For
// top 31 the edit covers 31 to 43 and the label 33 to 41.
#define SETTINGS_LABEL(id, x, top, width, text) \
    { id, L"", WC_STATIC, SS_LEFT, 0, x, (top) + 2, width, 8, text }
#define SETTINGS_EDIT(id, x, top, width) \
    { id, L"", WC_EDIT, kSettingsEdit, 0, x, top, width, 12, L"" }

// The array order gives the tab order and decides which radios belong together. Within a radio set
// the order also fixes the stored number, as DDX_Radio counts from the first button, so moving a
// radio changes the meaning of the value.
const platform::DialogItemTemplate kSettingsItems[] = {
    {Settings::kGravityGroup, L"IDC_GRAVITY_STATIC", WC_BUTTON, BS_GROUPBOX, 0, 7, 7, 160, 106, L"Gravity"},
    SETTINGS_LABEL(Settings::kValueAndDirection, 14, 17, 100, L"Value and Direction:"),
    SETTINGS_LABEL(Settings::kGravityXLabel, 14, 31, 12, L"X:"),
    SETTINGS_EDIT(Settings::kGravityX, 28, 31, 60),
    SETTINGS_LABEL(Settings::kGravityYLabel, 14, 45, 12, L"Y:"),
    SETTINGS_EDIT(Settings::kGravityY, 28, 45, 60),
    SETTINGS_LABEL(Settings::kGravityZLabel, 14, 59, 12, L"Z:"),
    SETTINGS_EDIT(Settings::kGravityZ, 28, 59, 60),
    SETTINGS_LABEL(Settings::kGravityUnit, 92, 45, 40, L"{m/s2}"),
    {Settings::kHardCoded, L"IDC_GRAVITY_RADIO1", WC_BUTTON, kSettingsFirstRadio, 0, 14, 75, 148, 10,
     L"Hard Coded (fully optimized code)"},
    {Settings::kAsParameter, L"IDC_GRAVITY_RADIO2", WC_BUTTON, kSettingsRadio, 0, 14, 87, 148, 10, L"As Parameter"},
    {Settings::kAsInputSignal, L"IDC_GRAVITY_RADIO3", WC_BUTTON, kSettingsRadio, 0, 14, 99, 148, 10,
     L"As Input Signal"},
    {Settings::kReferenceFramesGroup, L"IDC_REFERENCE_FRAMES_STATIC", WC_BUTTON, BS_GROUPBOX | WS_GROUP, 0, 7, 117,
     160, 46, L"Reference Frames"},
    SETTINGS_LABEL(Settings::kFrameSizeLabel, 14, 129, 44, L"Size:"),
    SETTINGS_EDIT(Settings::kFrameSize, 60, 129, 50),
    SETTINGS_LABEL(Settings::kFrameSizeUnit, 114, 129, 40, L"{m}"),
    SETTINGS_LABEL(Settings::kFrameThicknessLabel, 14, 145, 44, L"Thickness:"),
    SETTINGS_EDIT(Settings::kFrameThickness, 60, 145, 50),
    SETTINGS_LABEL(Settings::kFrameThicknessUnit, 114, 145, 40, L"{pixels}"),
    {Settings::kGridGroup, L"IDC_GRID_STATIC", WC_BUTTON, BS_GROUPBOX, 0, 7, 167, 160, 58, L"Grid"},
    {Settings::kShowGrid, L"IDC_SHOW_GRID", WC_BUTTON, kSettingsCheck, 0, 14, 178, 60, 10, L"&Show"},
    SETTINGS_LABEL(Settings::kGridSquaresLabel, 14, 192, 44, L"Squares:"),
    SETTINGS_EDIT(Settings::kGridSquares, 60, 192, 50),
    SETTINGS_LABEL(Settings::kGridSizeLabel, 14, 208, 44, L"Size:"),
    SETTINGS_EDIT(Settings::kGridSize, 60, 208, 50),
    SETTINGS_LABEL(Settings::kGridSizeUnit, 114, 208, 40, L"{m}"),
    {Settings::kSpringDampersGroup, L"IDC_CONSTRAINT_SPRING_DAMPERS_STATIC", WC_BUTTON, BS_GROUPBOX, 0, 174, 7, 204,
     90, L"Spring Dampers for Constraint Joints"},
    {Settings::kGenerateSpringDampers, L"IDC_GENERATE_SPRING_DAMPERS_CHECK", WC_BUTTON, kSettingsCheck, 0, 181, 19,
     192, 10, L"Generate Spring Dampers for Constraint Joints"},
    SETTINGS_LABEL(Settings::kRotationSpringLabel, 181, 33, 78, L"Rotation Spring:"),
    SETTINGS_EDIT(Settings::kRotationSpring, 261, 33, 50),
    SETTINGS_LABEL(1010, 314, 33, 60, L"{N.m/rad}"),
    SETTINGS_LABEL(Settings::kRotationDamperLabel, 181, 48, 78, L"Rotation Damper:"),
    SETTINGS_EDIT(Settings::kRotationDamper, 261, 48, 50),
    SETTINGS_LABEL(1011, 314, 48, 60, L"{N.m.s/rad}"),
    SETTINGS_LABEL(Settings::kTranslationSpringLabel, 181, 63, 78, L"Translation Spring:"),
    SETTINGS_EDIT(Settings::kTranslationSpring, 261, 63, 50),
    SETTINGS_LABEL(1012, 314, 63, 60, L"{N/m}"),
    SETTINGS_LABEL(Settings::kTranslationDamperLabel, 181, 78, 78, L"Translation Damper:"),
    SETTINGS_EDIT(Settings::kTranslationDamper, 261, 78, 50),
    SETTINGS_LABEL(1013, 314, 78, 60, L"{N.s/m}"),
    {Settings::kAngleGroup, L"IDC_ANGLE_REPR_STATIC", WC_BUTTON, BS_GROUPBOX | WS_GROUP, 0, 174, 101, 100, 50,
     L"Angle Representation"},
    {Settings::kRadians, L"IDC_DEG_RAD_RADIO1", WC_BUTTON, kSettingsFirstRadio, 0, 181, 113, 86, 10, L"Radians"},
    {Settings::kDegrees, L"IDC_DEG_RAD_RADIO2", WC_BUTTON, kSettingsRadio, 0, 181, 125, 86, 10, L"Degrees"},
    {Settings::kGrads, L"IDC_DEG_RAD_RADIO3", WC_BUTTON, kSettingsRadio, 0, 181, 137, 86, 10, L"Grads"},
    {Settings::kPowerPortGroup, L"IDC_POWER_PORT_STATIC", WC_BUTTON, BS_GROUPBOX | WS_GROUP, 0, 278, 101, 100, 50,
     L"Power Port Type"},
    {Settings::kIconicDiagram, L"IDC_POWER_PORT_RADIO1", WC_BUTTON, kSettingsFirstRadio, 0, 285, 113, 86, 10,
     L"Iconic Diagram"},
    {Settings::kBondGraph, L"IDC_POWER_PORT_RADIO2", WC_BUTTON, kSettingsRadio, 0, 285, 125, 86, 10, L"Bond Graph"},
    {Settings::kConstraintSolverGroup, L"IDC_CONSTRAINT_SOLVER_STATIC", WC_BUTTON, BS_GROUPBOX | WS_GROUP, 0, 174,
     155, 204, 30, L"Constraint Solver"},
    SETTINGS_LABEL(Settings::kAccuracyLabel, 181, 167, 44, L"Accuracy:"),
    SETTINGS_EDIT(Settings::kAccuracy, 229, 167, 70),
    {IDOK, L"", WC_BUTTON, BS_DEFPUSHBUTTON | WS_GROUP | WS_TABSTOP, 0, 220, 211, 50, 14, L"OK"},
    {IDCANCEL, L"", WC_BUTTON, BS_PUSHBUTTON | WS_TABSTOP, 0, 274, 211, 50, 14, L"Cancel"},
    {Settings::kHelp, L"", WC_BUTTON, BS_PUSHBUTTON | WS_TABSTOP, 0, 328, 211, 50, 14, L"Help"},
};
#undef SETTINGS_LABEL
#undef SETTINGS_EDIT
const platform::DialogTemplate kSettingsTemplate = {
    Settings::IDD, L"IDD_MODEL_SETTINGS_DIALOG", DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 0, 385,
    232, L"Model Settings", 8, L"MS Sans Serif", PLATFORM_ITEMS(kSettingsItems)};
const platform::ResourceEntry kSettingsResources[] = {PLATFORM_DIALOG(kSettingsTemplate)};
PLATFORM_MODULE_RESOURCES(kSettingsResources);

// The order must match the four springDampers values, because DoDataExchange pairs them by index:
// rotation spring, rotation damper, translation spring, translation damper.
const int kSpringDamperEdits[4] = {Settings::kRotationSpring, Settings::kRotationDamper, Settings::kTranslationSpring,
                                   Settings::kTranslationDamper};

} // namespace

// The radios and check boxes that decide which fields can be edited share one handler. All three
// gravity radios are listed, since leaving As Input Signal has to enable the fields again. The
// angle and power port radios need no handler, as they are read with the rest on OK.
BEGIN_MESSAGE_MAP(CModelSettingsDialog, CDialog)
    ON_BN_CLICKED(CModelSettingsDialog::kHardCoded, &CModelSettingsDialog::OnEnablingClicked)
    ON_BN_CLICKED(CModelSettingsDialog::kAsParameter, &CModelSettingsDialog::OnEnablingClicked)
    ON_BN_CLICKED(CModelSettingsDialog::kAsInputSignal, &CModelSettingsDialog::OnEnablingClicked)
    ON_BN_CLICKED(CModelSettingsDialog::kShowGrid, &CModelSettingsDialog::OnEnablingClicked)
    ON_BN_CLICKED(CModelSettingsDialog::kGenerateSpringDampers, &CModelSettingsDialog::OnEnablingClicked)
    ON_BN_CLICKED(CModelSettingsDialog::kHelp, &CModelSettingsDialog::OnHelp)
END_MESSAGE_MAP()

CModelSettingsDialog::CModelSettingsDialog(ModelSettings* record, CWnd* parent)
    : CDialog(IDD, parent), settings(record) {}

// Copies the record into the dialog's members, so Cancel leaves the record alone. The angle unit
// is not copied here; OnInitDialog takes it later.
void CModelSettingsDialog::LoadFromSettings() {
    if (!settings) return;
    gravityMode = settings->GetGravityMode();
    settings->GetGravity(gravity[0], gravity[1], gravity[2]);
    frameSize = settings->GetFrameSize();
    frameThickness = settings->GetFrameThickness();
    gridSize = settings->GetGridSize();
    showGrid = settings->GetShowGrid();
    gridSquares = settings->GetGridSquares();
    powerPortType = settings->GetPowerPortType();
    accuracy = settings->GetConstraintAccuracy();
    generateSpringDampers = settings->GetGenerateSpringDampers();
    settings->GetSpringDampers(springDampers[0], springDampers[1], springDampers[2], springDampers[3]);
}

BOOL CModelSettingsDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    LoadFromSettings();
    // Puts the loaded values into the controls before the read below, which would otherwise bring
    // back the values the base class put there.
    UpdateData(FALSE);
    // Reads back what was just shown, which also runs the range checks on the stored values. If
    // one is refused, the block is skipped and the dialog still opens.
    if (UpdateData(TRUE)) {
        UpdateEnabling();
        // The unit the model has now, whatever the controls held.
        if (settings) angleUnit = settings->GetAngleUnit();
        // The angle unit was set after the exchange, so its radio must be updated now. Otherwise
        // the next read would replace the unit with the button that was set before.
        UpdateData(FALSE);
    }
    g_languageToggle.TranslateWindow(this, IDD);
    return TRUE;
}

// Runs in both directions: UpdateData(FALSE) fills the controls and UpdateData(TRUE) fills the
// members. A refused entry stops the read at that field, so the members before it already hold new
// values and those after it still hold the old ones.
void CModelSettingsDialog::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    // Index 0 is Hard Coded, 1 is As Parameter and 2 is As Input Signal. UpdateEnabling depends on
    // the 2.
    DDX_Radio(dx, kHardCoded, gravityMode);
    DDX_Text(dx, kGravityX, gravity[0]);
    DDX_Text(dx, kGravityY, gravity[1]);
    DDX_Text(dx, kGravityZ, gravity[2]);
    DDX_Text(dx, kFrameSize, frameSize);
    DDX_Text(dx, kFrameThickness, frameThickness);
    DDX_Radio(dx, kRadians, angleUnit);
    DDX_Text(dx, kGridSize, gridSize);
    DDX_Check(dx, kShowGrid, showGrid);
    DDX_Text(dx, kGridSquares, gridSquares);
    // Both limits are allowed, so 0 squares passes. The check must directly follow the exchange of
    // the same field, because a refusal puts the focus on the control exchanged last.
    DDV_MinMaxInt(dx, gridSquares, 0, kMaxGridSquares);
    DDX_Radio(dx, kIconicDiagram, powerPortType);
    DDX_Text(dx, kAccuracy, accuracy);
    DDX_Check(dx, kGenerateSpringDampers, generateSpringDampers);
    // Each value is checked right after it is read, so that a refused one
    // keeps the focus on its own field.
    for (int i = 0; i < 4; ++i) {
        DDX_Text(dx, kSpringDamperEdits[i], springDampers[i]);
        // Zero passes and a negative value is refused. The four fields are read and checked even
        // while they are disabled, so their values are kept when the check box is off.
        DDV_MinMaxDouble(dx, springDampers[i], 0.0, kMaxSpringDamper);
    }
}

// Works from the members, not the controls, so a successful UpdateData(TRUE) must come first. Each
// loop walks a range of control ids: the ids must stay consecutive, and each id in a range needs a
// control in the template, as the result of GetDlgItem is used at once.
void CModelSettingsDialog::UpdateEnabling() {
    // With As Input Signal the typed vector is not editable. With the other two modes it is.
    const BOOL gravityEnabled = gravityMode != 2;
    for (int id = kGravityXLabel; id <= kGravityZ; ++id)
        GetDlgItem(id)->EnableWindow(gravityEnabled);
    // The range follows the id numbers, not the places on the screen: it begins at the size label
    // and ends at the squares edit, though squares stand above size. The Show check box must stay
    // outside it, or it could not be switched on again.
    for (int id = kGridSizeLabel; id <= kGridSquares; ++id)
        GetDlgItem(id)->EnableWindow(showGrid ? TRUE : FALSE);
    // Begins at an edit and ends at a label, so these ids must keep their numbering for the loop
    // to reach all four pairs.
    for (int id = kRotationSpring; id <= kTranslationDamperLabel; ++id)
        GetDlgItem(id)->EnableWindow(generateSpringDampers ? TRUE : FALSE);
}

// The click has already changed the button, and the read brings the new state into the members for
// UpdateEnabling. If another field holds a refused entry, the enabling stays as it was until a
// later click reads successfully.
void CModelSettingsDialog::OnEnablingClicked() {
    if (!UpdateData(TRUE)) return;
    UpdateEnabling();
    // Writes the values back in the exchange's own number format, so an entry of 1.50 then reads
    // 1.5.
    UpdateData(FALSE);
}

void CModelSettingsDialog::OnHelp() { OpenHelpTopic(L"Toolboxes/Gyrant_Editor/Editor/Model_Settings.htm", 0); }

void CModelSettingsDialog::OnOK() {
    // A refused entry keeps the dialog open, with the record and the model unchanged.
    if (!UpdateData(TRUE)) return;
    if (settings) {
        settings->SetGravityMode(gravityMode);
        settings->SetGravity(gravity[0], gravity[1], gravity[2]);
        settings->SetFrameSize(frameSize);
        settings->SetFrameThickness(frameThickness);
        settings->SetAngleUnit(angleUnit);
        settings->SetGridSize(gridSize);
        settings->SetShowGrid(showGrid);
        settings->SetGridSquares(gridSquares);
        settings->SetPowerPortType(powerPortType);
        settings->SetConstraintAccuracy(accuracy);
        settings->SetGenerateSpringDampers(generateSpringDampers);
        settings->SetSpringDampers(springDampers[0], springDampers[1], springDampers[2], springDampers[3]);
        // Comes after the last setter, since it sends the whole record to the model in one go. A
        // field set later would reach the record but not the model.
        settings->ApplyToModel();
    }
    // Closes directly, because the base class OnOK would run the exchange and its checks a second
    // time. Without a record the dialog still ends with IDOK and stores nothing.
    EndDialog(IDOK);
}
