// The sampling dialog. Its conversions use pi in single precision, so that
// 10 Hz shows as 62.831854820251465 rad/s.

#include "linear/SampleDialog.h"

#include "app/HelpTopics.h"
#include "base/SimulatorLanguage.h"
#include "base/SimulatorResources.h"
#include "foundation/LanguageToggle.h"
#include "platform/resources.h"
#include "platform/winapi.h"

namespace {

// Keeps one quantity in step in three edit fields, as sample time, frequency and angular
// frequency, next to the choice of a discretisation method. OnInitDialog derives frequency and
// omega from sampleTime, so that value has to be set before the dialog opens. Leaving a field runs
// its kill-focus handler, which reads all fields, recomputes the other two from the one just left
// and writes them back. OnOK closes the dialog only with a positive sample time.
constexpr double kSinglePi = 3.1415927410125732;
constexpr double kSingleTwoPi = 6.2831854820251465;

// The order of the four radio buttons matters: DDX_Radio numbers them from the one with WS_GROUP,
// so they are 0 to 3 in methodChoice. WS_GROUP on the group box that follows ends the run. Zero
// Order Hold is disabled, so a click cannot choose it, but SetTransformMethod still can.
const platform::DialogItemTemplate kSampleItems[] = {
    {CSampleDialog::kMethodRadio1, L"IDC_TRANSFORM_METHOD_RADIO1", WC_BUTTON,
     BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 0, 14, 18, 110, 10, L"&Tustin (Bilinear)"},
    {CSampleDialog::kMethodRadio2, L"IDC_TRANSFORM_METHOD_RADIO2", WC_BUTTON, BS_AUTORADIOBUTTON, 0, 14, 31, 110,
     10, L"&Forward Euler"},
    {CSampleDialog::kMethodRadio3, L"IDC_TRANSFORM_METHOD_RADIO3", WC_BUTTON, BS_AUTORADIOBUTTON, 0, 14, 44, 110,
     10, L"&Backward Difference"},
    {CSampleDialog::kMethodRadio4, L"IDC_TRANSFORM_METHOD_RADIO4", WC_BUTTON, BS_AUTORADIOBUTTON | WS_DISABLED, 0,
     14, 57, 110, 10, L"&Zero Order Hold"},
    {CSampleDialog::kMethodGroup, L"IDC_TRANSFORM_METHOD_STATIC", WC_BUTTON, BS_GROUPBOX | WS_GROUP, 0, 7, 7, 124,
     66, L"Transformation Method"},
    {CSampleDialog::kSampleTimeLabel, L"IDC_SAMPLE_TIME_STATIC", WC_STATIC, SS_LEFT, 0, 140, 12, 70, 8,
     L"Sample Time (s) :"},
    {CSampleDialog::kSampleTimeEdit, L"", WC_EDIT, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP | WS_GROUP, 0, 212, 10, 70,
     12, L""},
    {CSampleDialog::kFrequencyLabel, L"IDC_FREQUENCY_STATIC", WC_STATIC, SS_LEFT, 0, 140, 32, 70, 8,
     L"Frequency (Hz) :"},
    {CSampleDialog::kFrequencyEdit, L"", WC_EDIT, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 0, 212, 30, 70, 12, L""},
    {CSampleDialog::kOmegaLabel, L"IDC_OMEGA_STATIC", WC_STATIC, SS_LEFT, 0, 140, 52, 70, 8, L"Omega (rad/s) :"},
    {CSampleDialog::kOmegaEdit, L"", WC_EDIT, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 0, 212, 50, 70, 12, L""},
    {IDOK, L"IDOK", WC_BUTTON, BS_DEFPUSHBUTTON | WS_TABSTOP, 0, 122, 82, 50, 14, L"OK"},
    {IDCANCEL, L"IDCANCEL", WC_BUTTON, BS_PUSHBUTTON | WS_TABSTOP, 0, 177, 82, 50, 14, L"Cancel"},
    {CSampleDialog::kHelpButton, L"IDC_HELP_BUTTON", WC_BUTTON, BS_PUSHBUTTON | WS_TABSTOP, 0, 232, 82, 50, 14,
     L"Help"},
};
const platform::DialogTemplate kSample = {
    CSampleDialog::IDD, L"IDD_SAMPLE_DIALOG", DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 0, 290, 103,
    L"Sample/Frequency", 8, L"MS Sans Serif", PLATFORM_ITEMS(kSampleItems)};
const platform::ResourceEntry kSampleResources[] = {PLATFORM_DIALOG(kSample)};
PLATFORM_MODULE_RESOURCES(kSampleResources);

}  // namespace

BEGIN_MESSAGE_MAP(CSampleDialog, CDialog)
    ON_EN_KILLFOCUS(CSampleDialog::kFrequencyEdit, &CSampleDialog::OnFrequencyKillFocus)
    ON_EN_KILLFOCUS(CSampleDialog::kSampleTimeEdit, &CSampleDialog::OnSampleTimeKillFocus)
    ON_EN_KILLFOCUS(CSampleDialog::kOmegaEdit, &CSampleDialog::OnOmegaKillFocus)
    ON_BN_CLICKED(CSampleDialog::kHelpButton, &CSampleDialog::OnHelp)
END_MESSAGE_MAP()

CSampleDialog::CSampleDialog(CWnd* parent) : CDialog(IDD, parent) {
    m_lpDialogTemplate = SimulatorDialogTemplate(IDD);
}

// Translates the method to its radio button index, which is the position in kSampleItems and not
// the enum's own value. GetTransformMethod is the inverse, so a new or moved button has to change
// both switches. A value outside the four cases leaves the choice as it was.
void CSampleDialog::SetTransformMethod(c2dTransformMethod method) {
    switch (method) {
        case ForwardEuler: methodChoice = 1; break;
        case BackwardDifference: methodChoice = 2; break;
        case Tustin: methodChoice = 0; break;
        case ZeroOrderHold: methodChoice = 3; break;
    }
}

c2dTransformMethod CSampleDialog::GetTransformMethod() const {
    switch (methodChoice) {
        case 1: return ForwardEuler;
        case 2: return BackwardDifference;
        case 3: return ZeroOrderHold;
        // Covers index 0 and also -1, which DDX_Radio stores when no button is checked.
        default: return Tustin;
    }
}

void CSampleDialog::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Text(dx, kFrequencyEdit, frequency);
    DDX_Text(dx, kSampleTimeEdit, sampleTime);
    DDX_Text(dx, kOmegaEdit, omega);
    DDX_Radio(dx, kMethodRadio1, methodChoice);
}

BOOL CSampleDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    g_languageToggle.TranslateWindow(this, IDD);
    // A sample time of 0 or less shows as frequency 0 and omega 0 instead of dividing by zero.
    frequency = sampleTime > 0.0 ? 1.0 / sampleTime : 0.0;
    omega = frequency * 2 * kSinglePi;
    UpdateData(FALSE);
    SetWindowPos(&CWnd::wndTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOOWNERZORDER);
    return TRUE;
}

void CSampleDialog::OnFrequencyKillFocus() {
    // UpdateData fails when any of the fields holds no number. Nothing is recomputed then, and the
    // typed text stays for correction.
    if (!UpdateData(TRUE)) return;
    // 4 Hz gives 0.25 s and about 25.1327 rad/s. A frequency of 0 or less gives the sample time 0,
    // which OnOK refuses.
    sampleTime = frequency > 0.0 ? 1.0 / frequency : 0.0;
    omega = frequency * 2 * kSinglePi;
    UpdateData(FALSE);
}

void CSampleDialog::OnSampleTimeKillFocus() {
    if (!UpdateData(TRUE)) return;
    frequency = sampleTime > 0.0 ? 1.0 / sampleTime : 0.0;
    omega = frequency * 2 * kSinglePi;
    UpdateData(FALSE);
}

void CSampleDialog::OnOmegaKillFocus() {
    if (!UpdateData(TRUE)) return;
    // Divides by the same single-precision pi that the other handlers multiply by, so
    // 62.831854820251465 rad/s comes back as 10 Hz. With pi in double precision it would come back
    // as about 10.00000028 Hz.
    frequency = omega / kSingleTwoPi;
    sampleTime = frequency > 0.0 ? 1.0 / frequency : 0.0;
    UpdateData(FALSE);
}

void CSampleDialog::OnHelp() {
    ShowHelpTopic(L"Toolboxes/Frequency_Domain_Toolbox/Linear_System_Editor/continuousdiscrete.htm", 14);
}

void CSampleDialog::OnOK() {
    if (!UpdateData(TRUE)) return;
    // A frequency or omega that is not positive became the sample time 0 when its field was left,
    // so this test refuses it too.
    if (sampleTime <= 0.0) {
        ::MessageBox(m_hWnd, SimulatorMessage(L"SampleTimeLargerThanZero", L"Sample time must be larger than zero").c_str(),
                     SimulatorMessage(L"IDS_VELTRA_ERROR_STRING", L"Veltra Error").c_str(), MB_OK | MB_ICONERROR);
        return;
    }
    EndDialog(IDOK);
}
