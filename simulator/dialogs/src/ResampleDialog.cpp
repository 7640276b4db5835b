// The resample dialog.

#include "dialogs/ResampleDialog.h"

#include <string>

#include "app/DialogRows.h"
#include "app/HelpTopics.h"
#include "base/SimulatorLanguage.h"
#include "base/SimulatorResources.h"
#include "foundation/LanguageToggle.h"
#include "platform/format.h"
#include "platform/resources.h"
#include "platform/winapi.h"

namespace {

using D = CResampleDialog;
// Shared by the five number boxes. ES_AUTOHSCROLL lets a value longer than the 70-unit box be
// typed, and WS_TABSTOP keeps each box reachable by keyboard.
constexpr DWORD kEdit = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;
// Entry order is also the tab order. WS_GROUP on kReplaceRun starts the radio group and WS_GROUP
// on IDOK ends it, so an item placed between them joins the group. The sample time and frequency
// labels have named ids because EnableSampling looks them up.
const platform::DialogItemTemplate kResampleItems[] = {
    {1717, nullptr, WC_BUTTON, BS_GROUPBOX, 0, 7, 7, 220, 58, L"Timing"},
    {1965, nullptr, WC_STATIC, SS_RIGHT, 0, 14, 22, 80, 8, L"Start Time :"},
    {D::kStart, nullptr, WC_EDIT, kEdit, 0, 98, 20, 70, 12, L""},
    {1966, nullptr, WC_STATIC, SS_RIGHT, 0, 14, 40, 80, 8, L"Finish Time :"},
    {D::kFinish, nullptr, WC_EDIT, kEdit, 0, 98, 38, 70, 12, L""},
    {D::kFullRange, nullptr, WC_BUTTON, BS_PUSHBUTTON | WS_TABSTOP, 0, 174, 28, 48, 14, L"Full Range"},
    {1964, nullptr, WC_BUTTON, BS_GROUPBOX, 0, 7, 70, 220, 80, L"Sampling"},
    {D::kResample, nullptr, WC_BUTTON, BS_AUTOCHECKBOX | WS_TABSTOP, 0, 14, 82, 80, 10, L"Resample"},
    {D::kSampleTimeLabel, nullptr, WC_STATIC, SS_RIGHT, 0, 14, 98, 80, 8, L"Sample Time (s) :"},
    {D::kSampleTime, nullptr, WC_EDIT, kEdit, 0, 98, 96, 70, 12, L""},
    {D::kFrequencyLabel, nullptr, WC_STATIC, SS_RIGHT, 0, 14, 116, 80, 8, L"Frequency (Hz) :"},
    {D::kFrequency, nullptr, WC_EDIT, kEdit, 0, 98, 114, 70, 12, L""},
    {D::kOmegaLabel, nullptr, WC_STATIC, SS_RIGHT, 0, 14, 134, 80, 8, L"Omega (rad/s) :"},
    {D::kOmega, nullptr, WC_EDIT, kEdit, 0, 98, 132, 70, 12, L""},
    {1601, nullptr, WC_BUTTON, BS_GROUPBOX, 0, 7, 155, 220, 30, L"Data Output"},
    {D::kReplaceRun, nullptr, WC_BUTTON, BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 0, 14, 167, 90, 10,
     L"Replace Last Run"},
    {D::kAddRun, nullptr, WC_BUTTON, BS_AUTORADIOBUTTON, 0, 120, 167, 90, 10, L"Add New Run"},
    {IDOK, L"IDOK", WC_BUTTON, BS_DEFPUSHBUTTON | WS_GROUP | WS_TABSTOP, 0, 67, 192, 50, 14, L"OK"},
    {IDCANCEL, L"IDCANCEL", WC_BUTTON, BS_PUSHBUTTON | WS_TABSTOP, 0, 122, 192, 50, 14, L"Cancel"},
    {D::kHelp, L"IDC_HELP_BUTTON", WC_BUTTON, BS_PUSHBUTTON | WS_TABSTOP, 0, 177, 192, 50, 14, L"Help"},
};
// Sizes are in dialog units, which scale with the font given here. The layout keeps a margin of 7:
// the group boxes end at 7 + 220 = 227 of 234, and the buttons at 192 + 14 = 206 of 213.
const platform::DialogTemplate kResample = {
    D::IDD, L"IDD_RESAMPLE_DIALOG", DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 0, 234, 213,
    L"Resample Properties", 8, L"MS Sans Serif", PLATFORM_ITEMS(kResampleItems)};
const platform::ResourceEntry kResampleResources[] = {PLATFORM_DIALOG(kResample)};
PLATFORM_MODULE_RESOURCES(kResampleResources);

// The controls and the settings they show.
constexpr DialogRowKind kResampleNumber = DialogRowKind::kNumber;
// Each row ties a control to one member: check and radio rows use the third column, number rows
// leave it null and use the fourth. The radio pair needs only one row, under its first button.
const DialogRow<D> kResampleRows[] = {
    {D::kFrequency, kResampleNumber, nullptr, &D::frequency},
    {D::kReplaceRun, DialogRowKind::kRadio, &D::dataOutput},
    {D::kSampleTime, kResampleNumber, nullptr, &D::sampleTime},
    {D::kStart, kResampleNumber, nullptr, &D::startTime},
    {D::kFinish, kResampleNumber, nullptr, &D::finishTime},
    {D::kResample, DialogRowKind::kCheck, &D::resample},
    {D::kOmega, kResampleNumber, nullptr, &D::omega},
};

}  // namespace

// Recalculation waits until a box loses focus, so a half-typed value such as "0." is not converted
// while the user is still typing.
BEGIN_MESSAGE_MAP(CResampleDialog, CDialog)
    ON_EN_KILLFOCUS(CResampleDialog::kFrequency, &CResampleDialog::OnKillFocusFrequency)
    ON_EN_KILLFOCUS(CResampleDialog::kSampleTime, &CResampleDialog::OnKillFocusSampleTime)
    ON_EN_KILLFOCUS(CResampleDialog::kOmega, &CResampleDialog::OnKillFocusOmega)
    ON_BN_CLICKED(CResampleDialog::kResample, &CResampleDialog::OnResample)
    ON_BN_CLICKED(CResampleDialog::kFullRange, &CResampleDialog::OnFullRange)
    ON_BN_CLICKED(CResampleDialog::kHelp, &CResampleDialog::OnHelpButton)
END_MESSAGE_MAP()

CResampleDialog::CResampleDialog(CWnd* parent) : CDialog(IDD, parent) {
    m_lpDialogTemplate = SimulatorDialogTemplate(IDD);
}

// Runs for both directions of UpdateData: TRUE reads the controls into the members, FALSE writes
// the members out.
void CResampleDialog::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    ExchangeDialogRows(dx, *this, kResampleRows);
}

// Treats sampleTime as the master value. 0.02 s gives 50 Hz and an omega of 50 * kTwoPi; zero or a
// negative time gives 0 for both, which avoids a division by zero. Only members change, so callers
// must follow with UpdateData(FALSE).
void CResampleDialog::FromSampleTime() {
    frequency = sampleTime > 0.0 ? 1.0 / sampleTime : 0.0;
    omega = frequency * kTwoPi;
}

BOOL CResampleDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    g_languageToggle.TranslateWindow(this, IDD);
    // Frequency and omega are derived afresh from the sample time, replacing whatever they held
    // before opening. The base call has already filled the controls, hence the second transfer
    // below.
    FromSampleTime();
    UpdateData(FALSE);
    EnableSampling();
    // SWP_NOMOVE and SWP_NOSIZE make the four zeros ignored, so only the stacking order changes.
    SetWindowPos(&CWnd::wndTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    return TRUE;
}

void CResampleDialog::OnKillFocusFrequency() {
    // A failed read leaves without writing back, so the text the user typed is not overwritten.
    if (!UpdateData(TRUE)) return;
    sampleTime = frequency > 0.0 ? 1.0 / frequency : 0.0;
    omega = frequency * kTwoPi;
    UpdateData(FALSE);
}

void CResampleDialog::OnKillFocusSampleTime() {
    if (!UpdateData(TRUE)) return;
    FromSampleTime();
    UpdateData(FALSE);
}

void CResampleDialog::OnKillFocusOmega() {
    if (!UpdateData(TRUE)) return;
    // Goes through frequency, since sample time is its reciprocal: an omega of kTwoPi gives 1 Hz
    // and 1 s.
    frequency = omega / kTwoPi;
    sampleTime = frequency > 0.0 ? 1.0 / frequency : 0.0;
    UpdateData(FALSE);
}

// Without a grid the sample time and frequency are greyed; omega stays.
void CResampleDialog::EnableSampling() {
    for (int id : {kSampleTimeLabel, kFrequencyLabel, kSampleTime, kFrequency})
        if (CWnd* control = GetDlgItem(id)) control->EnableWindow(resample ? TRUE : FALSE);
}

void CResampleDialog::OnResample() {
    // EnableSampling tests the member, not the check box, so the new state must be read first.
    UpdateData(TRUE);
    EnableSampling();
}

void CResampleDialog::OnFullRange() {
    // Reading first keeps edits in the other boxes, which the write-back below would otherwise
    // replace with old member values.
    UpdateData(TRUE);
    startTime = lowestStart;
    finishTime = highestFinish;
    UpdateData(FALSE);
}

void CResampleDialog::OnHelpButton() { ShowHelpTopic(L"Simulator/Running/resamplecurves.htm", 1); }

void CResampleDialog::OnOK() {
    if (!UpdateData(TRUE)) return;
    std::wstring error;
    // The first failed test decides the message, so one error is shown at a time. Equal start and
    // finish times are refused.
    if (startTime < lowestStart)
        error = platform::FormatW(SimulatorMessage(L"StartTimeAtLeastNr", L"Start Time should be at least %lg").c_str(),
                                  lowestStart);
    else if (finishTime > highestFinish + 1e-14)
        error = platform::FormatW(
            SimulatorMessage(L"FinishTimeValueOrSmaller", L"Finish Time should be %lg or smaller").c_str(), highestFinish);
    else if (startTime >= finishTime)
        error = SimulatorMessage(L"FinishTimeLargerThanStartTime", L"Finish Time should be larger than the Start Time");
    else if (sampleTime <= 0.0)
        error = SimulatorMessage(L"SampleTimeLargerThanZero", L"Sample Time should be larger than zero");
    // Returning before EndDialog keeps the dialog open for correction; the members already hold
    // the rejected entries.
    if (!error.empty()) {
        MessageBox(error.c_str(), SimulatorMessage(L"IDS_VELTRA_ERROR_STRING", L"Veltra Error").c_str(),
                   MB_OK | MB_ICONERROR);
        return;
    }
    EndDialog(IDOK);
}
