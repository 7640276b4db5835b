// The discrete-system page and the advanced discrete-system settings, with
// their templates and bindings.

#include "properties/DiscreteSystemPage.h"

#include <string>

#include "base/SimulatorLanguage.h"
#include "base/SimulatorResources.h"
#include "engine/DiscreteSystem.h"
#include "foundation/SettingsTable.h"
#include "platform/commctrl.h"
#include "platform/dlgres.h"
#include "platform/resources.h"
#include "platform/winapi.h"

namespace {

using DiscretePage = CDiscreteSystemPage;
using AdvancedDialog = CAdvancedDiscreteSystem;

// Shared by the editable number fields of both dialogs, so they look and tab alike.
constexpr DWORD kDiscreteEditStyle = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;
// IDC_STATIC is negative in the Windows headers; the explicit cast makes it usable as an unsigned
// id inside the braced item lists.
constexpr UINT kDiscreteStatic = static_cast<UINT>(IDC_STATIC);

// ---- The page ----

const platform::DialogItemTemplate kDiscretePageItems[] = {
    {kDiscreteStatic, L"IDC_STATIC", WC_STATIC, SS_LEFT, 0, 7, 10, 60, 8, L"Identified with:"},
    {DiscretePage::kName, L"IDC_DISCRETE_NAME_EDIT", WC_EDIT, ES_AUTOHSCROLL | ES_READONLY | WS_BORDER, 0, 70, 8, 137, 12,
     L""},
    {DiscretePage::kStandard, L"IDC_STANDARD_RADIO", WC_BUTTON, BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 0, 7, 27, 60, 10,
     L"Standard"},
    {DiscretePage::kAdvanced, L"IDC_ADVANCED_RADIO", WC_BUTTON, BS_AUTORADIOBUTTON, 0, 70, 27, 60, 10, L"Advanced"},
    {DiscretePage::kTimingGroup, L"IDC_TIMING_GROUP_STATIC", WC_BUTTON, BS_GROUPBOX | WS_GROUP, 0, 7, 42, 200, 58, L"Timing"},
    {DiscretePage::kIntervalLabel, L"IDC_INTERVAL_STATIC", WC_STATIC, SS_LEFT, 0, 15, 55, 95, 8,
     L"Discrete Time Interval (s) :"},
    {DiscretePage::kInterval, L"IDC_INTERVAL_EDIT", WC_EDIT, kDiscreteEditStyle, 0, 112, 53, 88, 12, L""},
    {DiscretePage::kFrequencyLabel, L"IDC_FREQUENCY_STATIC", WC_STATIC, SS_LEFT, 0, 15, 69, 95, 8, L"Frequency (Hz) :"},
    {DiscretePage::kFrequency, L"IDC_FREQUENCY_EDIT", WC_EDIT, kDiscreteEditStyle, 0, 112, 67, 88, 12, L""},
    {DiscretePage::kOmegaLabel, L"IDC_OMEGA_STATIC", WC_STATIC, SS_LEFT, 0, 15, 83, 95, 8, L"Omega (rad/s) :"},
    {DiscretePage::kOmega, L"IDC_OMEGA_EDIT", WC_EDIT, kDiscreteEditStyle, 0, 112, 81, 88, 12, L""},
    {DiscretePage::kAdvancedSettings, L"IDC_ADVANCED_SETTINGS_BUTTON", WC_BUTTON, BS_PUSHBUTTON | WS_TABSTOP, 0, 7, 108, 90,
     14, L"&Advanced Settings..."},
    {DiscretePage::kHelp, L"IDC_HELP_BUTTON", WC_BUTTON, BS_PUSHBUTTON | WS_TABSTOP, 0, 157, 108, 50, 14, L"&Help"},
};
// A child window, because the property sheet hosts it. The caption is also the text a property
// sheet puts on the page's tab.
const platform::DialogTemplate kDiscretePage = {DiscretePage::IDD, L"IDD_DICRT_SYSTEM_PAGE", WS_CHILD | WS_CAPTION, 0, 0, 0,
                                                214, 130, L"Discrete System", 8, L"MS Sans Serif",
                                                PLATFORM_ITEMS(kDiscretePageItems)};

// The timing rows name this key as their enabler, and SetDiscreteSystem sets its value from the
// system's delays. Keeping it in one constant ties those places together.
constexpr const wchar_t* kStandardKey = L"StandardMode";

// The interval is the system's; frequency and omega are the page's own.
const SettingsPageRow kDiscretePageRows[] = {
    {.key = kStandardKey, .control = DiscretePage::kStandard, .kind = PageControl::RadioPair, .secondRadio = DiscretePage::kAdvanced,
     .initial = 1.0},
    {.key = L"TimeInterval", .control = DiscretePage::kInterval, .ranged = false, .enabledBy = kStandardKey,
     .label = DiscretePage::kIntervalLabel},
    {.key = L"Frequency", .control = DiscretePage::kFrequency, .ranged = false, .enabledBy = kStandardKey,
     .label = DiscretePage::kFrequencyLabel},
    {.key = L"Omega", .control = DiscretePage::kOmega, .ranged = false, .enabledBy = kStandardKey, .label = DiscretePage::kOmegaLabel},
    {.control = DiscretePage::kTimingGroup, .kind = PageControl::EnableOnly, .enabledBy = kStandardKey},
    {.control = DiscretePage::kAdvancedSettings, .kind = PageControl::EnableOnly, .enabledBy = kStandardKey, .enabledWhen = 0},
};
// The row count follows from the table, so a row can be added without a change here. The timing
// controls work in standard mode; the settings button has enabledWhen 0 and works the other way
// round.
constexpr SettingsPageLayout kDiscretePageLayout{
    .dialog = DiscretePage::IDD, .rows = kDiscretePageRows, .rowCount = sizeof(kDiscretePageRows) / sizeof(kDiscretePageRows[0]),
    .enableOnOpen = true, .helpButton = DiscretePage::kHelp,
    .helpTopic = L"Simulator/Running/Run_Properties/DiscreteSystem.htm"};

// ---- The advanced dialog ----

const platform::DialogItemTemplate kAdvancedItems[] = {
    {kDiscreteStatic, L"IDC_STATIC", WC_BUTTON, BS_GROUPBOX, 0, 7, 7, 150, 36, L"Sample Time Event Determined From"},
    {AdvancedDialog::kGlobalTime, L"IDC_GLOBAL_TIME_RADIO", WC_BUTTON, BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 0, 15, 18,
     130, 10, L"Global Time"},
    {AdvancedDialog::kPreviousEvent, L"IDC_PREVIOUS_EVENT_RADIO", WC_BUTTON, BS_AUTORADIOBUTTON, 0, 15, 30, 130, 10,
     L"Previous Sample Event Time"},
    {AdvancedDialog::kSampleTimeLabel, L"IDC_SAMPLE_TIME_STATIC", WC_STATIC, SS_LEFT | WS_GROUP, 0, 165, 12, 50, 8,
     L"Sample Time:"},
    {AdvancedDialog::kSampleTime, L"IDC_SAMPLE_TIME_EDIT", WC_EDIT, kDiscreteEditStyle, 0, 215, 10, 60, 12, L""},
    {AdvancedDialog::kGlobalPicture, nullptr, WC_STATIC, SS_BITMAP, 0, 165, 26, 110, 40, L""},
    {AdvancedDialog::kPreviousPicture, nullptr, WC_STATIC, SS_BITMAP, 0, 165, 26, 110, 40, L""},
    {kDiscreteStatic, L"IDC_STATIC", WC_STATIC, SS_LEFT, 0, 15, 52, 50, 8, L"Start Offset:"},
    {AdvancedDialog::kStartOffset, L"IDC_START_OFFSET_EDIT", WC_EDIT, kDiscreteEditStyle, 0, 70, 50, 60, 12, L""},
    {kDiscreteStatic, L"IDC_STATIC", WC_BUTTON, BS_GROUPBOX, 0, 7, 68, 270, 30, L"Fixed"},
    {kDiscreteStatic, L"IDC_STATIC", WC_STATIC, SS_LEFT, 0, 15, 81, 50, 8, L"Fixed:"},
    {AdvancedDialog::kFixedDelay, L"IDC_FIXED_DELAY_EDIT", WC_EDIT, kDiscreteEditStyle, 0, 70, 79, 60, 12, L""},
    {kDiscreteStatic, L"IDC_STATIC", WC_BUTTON, BS_GROUPBOX, 0, 7, 102, 270, 62, L"Variable"},
    {AdvancedDialog::kUseVariableDelay, L"IDC_USE_VARIABLE_DELAY_CHECK", WC_BUTTON, BS_AUTOCHECKBOX | WS_TABSTOP, 0, 15, 113,
     90, 10, L"Use Variable Delay"},
    {AdvancedDialog::kUniform, L"IDC_UNIFORM_RADIO", WC_BUTTON, BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 0, 110, 113, 60,
     10, L"Uniform"},
    {AdvancedDialog::kGauss, L"IDC_GAUSS_RADIO", WC_BUTTON, BS_AUTORADIOBUTTON, 0, 175, 113, 60, 10, L"Gauss"},
    {AdvancedDialog::kMinimumLabel, L"IDC_MIN_STATIC", WC_STATIC, SS_LEFT | WS_GROUP, 0, 15, 130, 30, 8, L"Min:"},
    {AdvancedDialog::kMinimum, L"IDC_MIN_EDIT", WC_EDIT, kDiscreteEditStyle, 0, 50, 128, 60, 12, L""},
    {AdvancedDialog::kMaximumLabel, L"IDC_MAX_STATIC", WC_STATIC, SS_LEFT, 0, 15, 146, 30, 8, L"Max:"},
    {AdvancedDialog::kMaximum, L"IDC_MAX_EDIT", WC_EDIT, kDiscreteEditStyle, 0, 50, 144, 60, 12, L""},
    {AdvancedDialog::kMeanLabel, L"IDC_MEAN_STATIC", WC_STATIC, SS_LEFT, 0, 140, 130, 40, 8, L"Mean:"},
    {AdvancedDialog::kMean, L"IDC_MEAN_EDIT", WC_EDIT, kDiscreteEditStyle, 0, 185, 128, 60, 12, L""},
    {AdvancedDialog::kDeviationLabel, L"IDC_DEVIATION_STATIC", WC_STATIC, SS_LEFT, 0, 140, 146, 40, 8, L"Deviation:"},
    {AdvancedDialog::kDeviation, L"IDC_DEVIATION_EDIT", WC_EDIT, kDiscreteEditStyle, 0, 185, 144, 60, 12, L""},
    {kDiscreteStatic, L"IDC_STATIC", WC_BUTTON, BS_GROUPBOX, 0, 7, 168, 130, 30, L"Hold Delay"},
    {kDiscreteStatic, L"IDC_STATIC", WC_STATIC, SS_LEFT, 0, 15, 181, 30, 8, L"Fixed:"},
    {AdvancedDialog::kHoldDelay, L"IDC_HOLD_DELAY_EDIT", WC_EDIT, kDiscreteEditStyle, 0, 50, 179, 60, 12, L""},
    {kDiscreteStatic, L"IDC_STATIC", WC_BUTTON, BS_GROUPBOX, 0, 145, 168, 132, 30, L"Action On Sample Missed"},
    {AdvancedDialog::kError, L"IDC_ERROR_RADIO", WC_BUTTON, BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 0, 150, 181, 38, 10,
     L"Error"},
    {AdvancedDialog::kWarning, L"IDC_WARNING_RADIO", WC_BUTTON, BS_AUTORADIOBUTTON | WS_DISABLED, 0, 190, 181, 42, 10,
     L"Warning"},
    {AdvancedDialog::kNothing, L"IDC_NOTHING_RADIO", WC_BUTTON, BS_AUTORADIOBUTTON | WS_DISABLED, 0, 234, 181, 40, 10,
     L"Nothing"},
    {IDOK, L"IDOK", WC_BUTTON, BS_DEFPUSHBUTTON | WS_GROUP | WS_TABSTOP, 0, 117, 206, 50, 14, L"OK"},
    {IDCANCEL, L"IDCANCEL", WC_BUTTON, BS_PUSHBUTTON | WS_TABSTOP, 0, 172, 206, 50, 14, L"Cancel"},
    {AdvancedDialog::kHelp, L"IDC_HELP_BUTTON", WC_BUTTON, BS_PUSHBUTTON | WS_TABSTOP, 0, 227, 206, 50, 14, L"Help"},
};
// The two picture controls occupy the same rectangle, 110 by 40 at position 165, 26. UpdateEnabled
// therefore has to show one and hide the other.
const platform::DialogTemplate kAdvanced = {AdvancedDialog::IDD, L"IDD_ADV_DISCRETE_SETTINGS_DIALOG",
                                            DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 0, 284, 227,
                                            L"Advanced Discrete System Settings", 8, L"MS Sans Serif",
                                            PLATFORM_ITEMS(kAdvancedItems)};

// Holds the templates of both dialogs; a template added here later needs an entry in this list as
// well.
const platform::ResourceEntry kDiscreteResources[] = {PLATFORM_DIALOG(kDiscretePage), PLATFORM_DIALOG(kAdvanced)};
PLATFORM_MODULE_RESOURCES(kDiscreteResources);

// The system's settings by their keys; the action on a missed sample is
// shown as "Error" and never written.
const SettingsPageRow kAdvancedRows[] = {
    {.key = L"TimeInterval", .control = AdvancedDialog::kSampleTime, .initial = 1.0},
    {.key = L"FixedSampleTimeDelay", .control = AdvancedDialog::kFixedDelay, .ranged = false},
    {.key = L"InitialSampleTimeDelay", .control = AdvancedDialog::kStartOffset, .ranged = false},
    {.key = L"UseVariableTimeDelay", .control = AdvancedDialog::kUseVariableDelay, .kind = PageControl::Check},
    {.key = L"VariableTimeDelayDeviation", .control = AdvancedDialog::kDeviation, .ranged = false},
    {.key = L"VariableTimeDelayMax", .control = AdvancedDialog::kMaximum, .ranged = false},
    {.key = L"VariableTimeDelayMean", .control = AdvancedDialog::kMean, .ranged = false},
    {.key = L"VariableTimeDelayMin", .control = AdvancedDialog::kMinimum, .ranged = false},
    {.key = L"HoldTimeDelay", .control = AdvancedDialog::kHoldDelay, .ranged = false},
    {.key = L"UseGlobalTime", .control = AdvancedDialog::kGlobalTime, .kind = PageControl::RadioPair,
     .secondRadio = AdvancedDialog::kPreviousEvent, .initial = 1.0},
    {.key = L"UniformVariableTimeDelay", .control = AdvancedDialog::kUniform, .kind = PageControl::RadioPair,
     .secondRadio = AdvancedDialog::kGauss, .initial = 0.0},
};
// The keys in these rows are also the names by which the checks, UpdateEnabled and ApplyToSystem
// ask for values, so a key has to be renamed in all those places together.
constexpr SettingsPageLayout kAdvancedLayout{
    .dialog = AdvancedDialog::IDD, .rows = kAdvancedRows, .rowCount = sizeof(kAdvancedRows) / sizeof(kAdvancedRows[0]),
    .helpButton = AdvancedDialog::kHelp, .helpTopic = L"Simulator/Running/Run_Properties/AdvancedDiscreteSystemSettings.htm",
    .helpKind = 0};

// The advanced checks, in order.
struct AdvancedCheck {
    // Returns true when the settings break the rule, not when they meet it.
    bool (*fails)(const CAdvancedDiscreteSystem& d);
    // The message is looked up by this key, with the English text passed along beside it.
    const wchar_t* key;
    const wchar_t* english;
};

// Reads the dialog's value and not the system's, so it follows what the user has selected as soon
// as UpdateData has run. Flags are held as numbers, hence the comparison with zero.
bool UsesVariableDelay(const CAdvancedDiscreteSystem& d) { return d.GetValue(L"UseVariableTimeDelay") != 0.0; }
// Zero stands for the second radio button of the pair, Gauss.
bool UsesUniformDelay(const CAdvancedDiscreteSystem& d) { return d.GetValue(L"UniformVariableTimeDelay") != 0.0; }

// Order matters because Check stops at the first failure: with a minimum of -1 and a maximum of -2
// the user hears about the minimum first. Limits and mean are tested just for the distribution in
// use, so a negative minimum left over from a uniform delay does not block a Gauss delay.
const AdvancedCheck kAdvancedChecks[] = {
    {[](const AdvancedDialog& d) { return d.GetValue(L"FixedSampleTimeDelay") < 0.0; },
     L"FixedSampleDelayTimeLargerEqualZero", L"Fixed Sample Delay Time should be larger or equal than zero"},
    {[](const AdvancedDialog& d) { return UsesVariableDelay(d) && UsesUniformDelay(d) && d.GetValue(L"VariableTimeDelayMin") < 0.0; },
     L"VariableDelayMinimumLargerEqualZero", L"Variable Delay Minimum should be larger or equal than zero"},
    {[](const AdvancedDialog& d) { return UsesVariableDelay(d) && UsesUniformDelay(d) && d.GetValue(L"VariableTimeDelayMax") < 0.0; },
     L"VariableDelayMaximumLargerEqualZero", L"Variable Delay Maximum should be larger or equal than zero"},
    {[](const AdvancedDialog& d) {
         // Equal limits pass: 0.2 and 0.2 are accepted, while 0.3 and 0.2 are refused.
         return UsesVariableDelay(d) && UsesUniformDelay(d) && d.GetValue(L"VariableTimeDelayMin") > d.GetValue(L"VariableTimeDelayMax");
     },
     L"VariableTimeMaximumLargerEqualMinimum", L"Variable Time Maximum should be larger or equal than Minimum"},
    {[](const AdvancedDialog& d) { return UsesVariableDelay(d) && !UsesUniformDelay(d) && d.GetValue(L"VariableTimeDelayMean") < 0.0; },
     L"VariableDelayMeanLargerEqualZero", L"Variable Delay Mean should be larger or equal than zero"},
    {[](const AdvancedDialog& d) { return d.GetValue(L"HoldTimeDelay") < 0.0; }, L"HoldDelayTimeLargerEqualZero",
     L"Hold Delay Time should be larger or equal than zero"},
};

// What standard mode writes into its system.
struct StandardTiming {
    // Must match a key in the system's setting rows; ApplyToSystem passes over a key it cannot
    // find.
    const wchar_t* key;
    double value;
};
// After these values are written, AsksForAdvancedMode answers false, so a system saved in standard
// mode also opens in standard mode. The time interval is absent because ApplyToSystem writes it
// for both modes.
const StandardTiming kStandardTiming[] = {
    {L"InitialSampleTimeDelay", 0},     {L"FixedSampleTimeDelay", 0}, {L"VariableTimeDelayMin", 0},
    {L"VariableTimeDelayMax", 0},       {L"VariableTimeDelayMean", 0}, {L"VariableTimeDelayDeviation", 0},
    {L"UseVariableTimeDelay", 0},       {L"UseGlobalTime", 1},         {L"HoldTimeDelay", 0},
};

// The settings a system's delays ask the advanced mode for.
bool AsksForAdvancedMode(const DiscreteSystem& s) {
    // Timing from the previous sample event is reason enough by itself, even when every delay is
    // zero.
    if (s.useGlobalTime == 0) return true;
    if (s.fixedSampleTimeDelay > 0.0 || s.initialSampleTimeDelay > 0.0) return true;
    // Variable delays count only while they are switched on, and then only through the
    // distribution in use. A uniform delay with a maximum of 0.01 asks for advanced mode; the same
    // maximum left behind under Gauss does not.
    if (s.useVariableTimeDelay > 0) {
        if (s.uniformTimeDelay ? s.variableTimeDelayMin > 0.0 || s.variableTimeDelayMax > 0.0
                               : s.variableTimeDelayMean > 0.0)
            return true;
    }
    return s.holdTimeDelay > 0.0;
}

// A control missing from the template is passed over silently, so callers can loop over ids
// without testing each.
void ShowDiscreteControl(CWnd& window, int id, bool shown) {
    if (CWnd* control = window.GetDlgItem(id)) control->ShowWindow(shown ? SW_SHOW : SW_HIDE);
}

void EnableDiscreteControl(CWnd& window, int id, bool enabled) {
    if (CWnd* control = window.GetDlgItem(id)) control->EnableWindow(enabled ? TRUE : FALSE);
}

// The caller owns the picture. A static control goes on using the bitmap handle it is given, so
// the object has to live as long as the control shows it; that is why the dialog passes members
// and not locals. If loading fails, the control stays empty.
void ShowDiscreteBitmap(CWnd& window, int id, UINT bitmap, CBitmap& picture) {
    CWnd* target = window.GetDlgItem(id);
    if (!target || !picture.LoadBitmap(bitmap, SimulatorResourceModule())) return;
    target->SendMessage(STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(picture.GetSafeHandle()));
}

} // namespace

// ---- CAdvancedDiscreteSystem ----

BEGIN_MESSAGE_MAP(CAdvancedDiscreteSystem, CSettingsDialog)
    ON_BN_CLICKED(CAdvancedDiscreteSystem::kUseVariableDelay, &CAdvancedDiscreteSystem::OnRuleClicked)
    ON_BN_CLICKED(CAdvancedDiscreteSystem::kUniform, &CAdvancedDiscreteSystem::OnRuleClicked)
    ON_BN_CLICKED(CAdvancedDiscreteSystem::kGauss, &CAdvancedDiscreteSystem::OnRuleClicked)
    ON_BN_CLICKED(CAdvancedDiscreteSystem::kGlobalTime, &CAdvancedDiscreteSystem::OnRuleClicked)
    ON_BN_CLICKED(CAdvancedDiscreteSystem::kPreviousEvent, &CAdvancedDiscreteSystem::OnRuleClicked)
END_MESSAGE_MAP()

CAdvancedDiscreteSystem::CAdvancedDiscreteSystem(CWnd* parent, DiscreteSystem* discrete)
    : CSettingsDialog(kAdvancedLayout, parent), system(discrete) {}

// Values are matched by row index, which works because both dialogs are built on kAdvancedLayout.
// Clearing loadFromSystem keeps OnInitDialog from overwriting the copied values with the system's.
void CAdvancedDiscreteSystem::CopyFrom(const CAdvancedDiscreteSystem& other) {
    for (size_t i = 0; i < GetRowCount(); ++i) SetValue(i, other.GetValue(i));
    loadFromSystem = false;
}

BOOL CAdvancedDiscreteSystem::OnInitDialog() {
    // The values are filled in before the base class sets up the window, so they are in place when
    // the controls are first filled.
    if (loadFromSystem && system) FillFromTable(DiscreteSystem::SettingRows(), system);
    CSettingsDialog::OnInitDialog();
    // No settings row covers the missed-sample buttons, so the check mark is set by hand. The
    // other two buttons are disabled in the template, which keeps the choice fixed.
    if (CWnd* error = GetDlgItem(kError)) error->SendMessage(BM_SETCHECK, BST_CHECKED, 0);
    ShowDiscreteBitmap(*this, kGlobalPicture, 241, globalPicture);
    ShowDiscreteBitmap(*this, kPreviousPicture, 240, previousPicture);
    // UpdateEnabled decides from the stored values, not from the controls, so these are read first
    // and written back afterwards.
    UpdateData(TRUE);
    UpdateEnabled();
    UpdateData(FALSE);
    return TRUE;
}

// Callers must have run UpdateData(TRUE), or the states follow the previous choices. The base
// class applies its own rules first, and the ones here are laid over them.
void CAdvancedDiscreteSystem::UpdateEnabled() {
    CSettingsDialog::UpdateEnabled();
    // Three outcomes: without a variable delay both groups are disabled, with Uniform the limits
    // are enabled, and with Gauss the mean and deviation are.
    const bool variable = UsesVariableDelay(*this), uniform = UsesUniformDelay(*this);
    for (int id : {kUniform, kGauss}) EnableDiscreteControl(*this, id, variable);
    for (int id : {kMinimumLabel, kMinimum, kMaximumLabel, kMaximum}) EnableDiscreteControl(*this, id, variable && uniform);
    for (int id : {kMeanLabel, kMean, kDeviationLabel, kDeviation}) EnableDiscreteControl(*this, id, variable && !uniform);
    // Sample time belongs to global timing, so its label and field are hidden with the picture
    // when the previous event is selected. Hiding the field leaves its value in the dialog.
    const bool global = GetValue(L"UseGlobalTime") != 0.0;
    for (int id : {kGlobalPicture, kSampleTimeLabel, kSampleTime}) ShowDiscreteControl(*this, id, global);
    ShowDiscreteControl(*this, kPreviousPicture, !global);
}

// Serves the check box and all four radio buttons. Automatic buttons have already changed state
// when the click arrives, so reading the controls gives the new choice.
void CAdvancedDiscreteSystem::OnRuleClicked() {
    UpdateData(TRUE);
    UpdateEnabled();
    UpdateData(FALSE);
}

// Shows one message, for the first rule that fails, and returns false. It works on stored values,
// so the controls must have been read before.
bool CAdvancedDiscreteSystem::Check() {
    for (const AdvancedCheck& check : kAdvancedChecks) {
        if (!check.fails(*this)) continue;
        ::MessageBox(m_hWnd, SimulatorMessage(check.key, check.english).c_str(),
                     SimulatorMessage(L"IDS_VELTRA_MESSAGE", L"Veltra Message").c_str(), MB_OK | MB_ICONWARNING);
        return false;
    }
    return true;
}

// The dialog stays open when a field cannot be read or a rule fails. Closing with OK does not
// touch the system yet; the page does that later through ApplyToSystem.
void CAdvancedDiscreteSystem::OnOK() {
    if (!UpdateData(TRUE) || !Check()) return;
    EndDialog(IDOK);
}

// The interval has its own setter and is written after the table rows. A dialog without a system
// does nothing.
void CAdvancedDiscreteSystem::ApplyToSystem() {
    if (!system) return;
    ApplyToTable(DiscreteSystem::SettingRows(), system);
    system->SetTimeInterval(GetValue(L"TimeInterval"));
}

// ---- CDiscreteSystemPage ----

BEGIN_MESSAGE_MAP(CDiscreteSystemPage, CSettingsPage)
    ON_EN_KILLFOCUS(CDiscreteSystemPage::kInterval, &CDiscreteSystemPage::OnIntervalLeft)
    ON_EN_KILLFOCUS(CDiscreteSystemPage::kFrequency, &CDiscreteSystemPage::OnFrequencyLeft)
    ON_EN_KILLFOCUS(CDiscreteSystemPage::kOmega, &CDiscreteSystemPage::OnOmegaLeft)
    ON_BN_CLICKED(CDiscreteSystemPage::kAdvancedSettings, &CDiscreteSystemPage::OnAdvancedSettings)
END_MESSAGE_MAP()

CDiscreteSystemPage::CDiscreteSystemPage() : CSettingsPage(kDiscretePageLayout) {}

CDiscreteSystemPage::~CDiscreteSystemPage() = default;

// The pointer is kept and used again when settings are applied, so the system must stay alive
// until then. Passing null detaches the page, and ApplyToSystem then does nothing.
void CDiscreteSystemPage::SetDiscreteSystem(DiscreteSystem* discrete) {
    system = discrete;
    if (!system) return;
    FillFromTable(DiscreteSystem::SettingRows(), system);
    // The mode is worked out from the delays. A system with a hold delay of 0.01, for example,
    // opens in advanced mode.
    SetValue(kStandardKey, AsksForAdvancedMode(*system) ? 0.0 : 1.0);
    // Needs the interval that FillFromTable has just loaded; frequency and omega are derived from
    // it.
    FromInterval();
    const MyString* systemName = system->GetName();
    name = systemName && systemName->GetString() ? systemName->GetString() : L"";
}

void CDiscreteSystemPage::DoDataExchange(CDataExchange* dx) {
    CSettingsPage::DoDataExchange(dx);
    // The name is text and has no settings row, so it is exchanged separately from the numbers.
    DDX_Text(dx, kName, name);
}

BOOL CDiscreteSystemPage::OnInitDialog() {
    // This calls CPropertyPage directly and not CSettingsPage, so translating the window and
    // enabling the controls are done by the steps that follow.
    CPropertyPage::OnInitDialog();
    SimulatorLanguage().TranslateWindow(this, IDD);
    // Without a system there is nothing to show, and the controls stay as the template made them.
    if (!system) return TRUE;
    FromInterval();
    // Writing comes before reading here: the controls are still empty, and reading first would
    // replace the loaded values. The read that follows gives UpdateEnabled the state the controls
    // really hold.
    UpdateData(FALSE);
    UpdateData(TRUE);
    UpdateEnabled();
    return TRUE;
}

// An interval of 0.01 s gives 100 Hz and about 628.3 rad/s. Zero or a negative interval gives a
// frequency and omega of 0, which avoids a division by zero.
void CDiscreteSystemPage::FromInterval() {
    const double interval = GetValue(L"TimeInterval");
    const double frequency = interval > 0.0 ? 1.0 / interval : 0.0;
    SetValue(L"Frequency", frequency);
    SetValue(L"Omega", frequency * kSinglePrecisionTwoPi);
}

// A frequency of 50 Hz gives 0.02 s and about 314.2 rad/s. Zero gives an interval of 0 instead of
// a division by zero.
void CDiscreteSystemPage::FromFrequency() {
    const double frequency = GetValue(L"Frequency");
    SetValue(L"TimeInterval", frequency > 0.0 ? 1.0 / frequency : 0.0);
    SetValue(L"Omega", frequency * kSinglePrecisionTwoPi);
}

// Goes through the frequency: about 62.83 rad/s gives 10 Hz, and that gives 0.1 s. It divides by
// the same constant the other two conversions multiply by, so the three fields agree.
void CDiscreteSystemPage::FromOmega() {
    const double frequency = GetValue(L"Omega") / kSinglePrecisionTwoPi;
    SetValue(L"Frequency", frequency);
    SetValue(L"TimeInterval", frequency > 0.0 ? 1.0 / frequency : 0.0);
}

// The field just left is the source and the other two are recomputed from it. Reading the controls
// first picks up the typed text; writing back shows the results.
void CDiscreteSystemPage::OnIntervalLeft() {
    UpdateData(TRUE);
    FromInterval();
    UpdateData(FALSE);
}

// Same sequence as for the interval, with frequency as the source.
void CDiscreteSystemPage::OnFrequencyLeft() {
    UpdateData(TRUE);
    FromFrequency();
    UpdateData(FALSE);
}

// Same sequence again, with omega as the source.
void CDiscreteSystemPage::OnOmegaLeft() {
    UpdateData(TRUE);
    FromOmega();
    UpdateData(FALSE);
}

// The page's fields are read first, so text typed but not yet taken over survives the final
// UpdateData(FALSE).
void CDiscreteSystemPage::OnAdvancedSettings() {
    UpdateData(TRUE);
    // Created on the heap because an accepted dialog outlives this call: the page keeps the whole
    // object as its store of pending values.
    auto dialog = std::make_unique<CAdvancedDiscreteSystem>(this, system);
    // A first opening reads the system; a later one shows the values
    // accepted before.
    if (advanced) dialog->CopyFrom(*advanced);
    // The accepted values stay with the page until the sheet is confirmed;
    // a cancelled dialog leaves the values accepted before.
    if (dialog->DoModal() == IDOK) advanced = std::move(dialog);
    // This also runs after a cancel, and then takes the interval accepted earlier. If no dialog
    // has been accepted yet, the page keeps its own interval.
    if (advanced) SetValue(L"TimeInterval", advanced->GetValue(L"TimeInterval"));
    // Brings frequency and omega into line with the interval that may just have changed.
    FromInterval();
    UpdateData(FALSE);
}

// Writes the page's settings into the system. The interval goes first in both modes; in advanced
// mode the delays change only if a dialog was accepted, otherwise the system keeps the ones it
// has.
void CDiscreteSystemPage::ApplyToSystem() {
    if (!system) return;
    system->SetTimeInterval(GetValue(L"TimeInterval"));
    if (IsAdvanced()) {
        if (advanced) advanced->ApplyToSystem();
    } else {
        // Standard timing: no delays, samples on the global time; the
        // distribution and the missed-sample action are kept.
        const SettingsTable<DiscreteSystem>& rows = DiscreteSystem::SettingRows();
        for (const StandardTiming& timing : kStandardTiming)
            if (const SettingRow* row = rows.FindXmlRow(timing.key)) SetSettingNumber(*row, *system, timing.value);
    }
    // Pending values are dropped in both modes, so the next opening of the dialog reads the system
    // again. If they were kept, delays just cleared by standard mode could return the next time
    // advanced settings are applied.
    advanced.reset();
}
