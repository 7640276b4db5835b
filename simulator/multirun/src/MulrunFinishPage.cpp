// The finish page of the multiple-run wizard.

#include "multirun/MulrunFinishPage.h"

#include "MulrunWizardTexts.h"
#include "base/SimulatorResources.h"
#include "multirun/MultipleRunWizardSheet.h"
#include "platform/winapi.h"

namespace {

// The summary texts of the run types 0 to 10.
struct MulrunSummaryText {
    const wchar_t* key;
    const wchar_t* english;
};
// Indexed by run type, so rows must stay in run type order. Summary takes its upper limit from the
// table's size, and a row added at the end is picked up without further change.
const MulrunSummaryText kMulrunSummaries[] = {
    {L"ParameterSweep", L"Parameter Sweep"},
    {L"Optimization", L"Optimization"},
    {L"CurveFitting", L"Curve Fitting"},
    {L"MonteCarloAnalysis", L"Monte Carlo Analysis"},
    {L"ExternalMultipleRunDLL", L"External Multiple Run (DLL)"},
    {L"ParameterToleranceAnalysis", L"Parameter Tolerance Analysis"},
    {L"SingleParameterToleranceAnalysis", L"Single Parameter Tolerance Analysis"},
    {L"MultipleParameterToleranceAnalysis", L"Multiple Parameter Tolerance Analysis"},
    {L"Allocation", L"Allocation"},
    {L"MonteCarloToleranceAnalysis", L"Monte Carlo Tolerance Analysis"},
    {L"VariationAnalysis", L"Variation Analysis"},
};

}  // namespace

IMPLEMENT_DYNCREATE(CMulrunFinishPage, CMulrunWizardPage)

CMulrunFinishPage::CMulrunFinishPage() : CMulrunWizardPage(IDD) { m_lpDialogTemplate = SimulatorDialogTemplate(IDD); }

void CMulrunFinishPage::DoDataExchange(CDataExchange* dx) {
    CMulrunWizardPage::DoDataExchange(dx);
    DDX_Text(dx, kDescription, description);
}

BOOL CMulrunFinishPage::OnInitDialog() {
    CMulrunWizardPage::OnInitDialog();
    SimulatorLanguage().TranslateWindow(this, IDD);
    ShowPicture(kPicture, kPictureBitmap);
    // An icon loaded this way is shared and must not be destroyed by the page. If loading fails,
    // the control simply keeps what it has.
    if (HICON icon = LoadIconW(SimulatorResourceModule(), MAKEINTRESOURCEW(kIconResource)))
        SendDlgItemMessage(kIcon, STM_SETICON, reinterpret_cast<WPARAM>(icon), 0);
    return TRUE;
}

// Joins a translated heading and the name of the run type; in English, run type 2 gives "Multiple
// Run Type: Curve Fitting". A number outside the table keeps the untranslated "Unknown multiple
// run definition".
MyString CMulrunFinishPage::Summary(int runType) {
    std::wstring kind = L"Unknown multiple run definition";
    if (runType >= 0 && runType < static_cast<int>(std::size(kMulrunSummaries)))
        kind = MulrunText(kMulrunSummaries[runType].key, kMulrunSummaries[runType].english);
    MyString summary;
    summary.AssignWide((MulrunText(L"MultipleRunType", L"Multiple Run Type") + L": " + kind).c_str());
    return summary;
}

// The summary is rebuilt on every showing, since the user can go back and choose another run type.
// Without a working copy it stays empty.
BOOL CMulrunFinishPage::OnSetActive() {
    EnableWizardButtons(PSWIZB_BACK | PSWIZB_FINISH);
    description.Empty();
    if (MulrunSettings* working = Working()) description = Summary(working->RunType);
    UpdateData(FALSE);
    return CMulrunWizardPage::OnSetActive();
}

// This page has no input to store, so going back only pops the history.
LRESULT CMulrunFinishPage::OnWizardBack() { return PopPage(); }

BOOL CMulrunFinishPage::OnWizardFinish() {
    // Up to this call the wizard's pages have edited only the working copy; here it is copied into
    // the run, before the base class completes the finish.
    if (sheet) sheet->ApplySettings();
    return CMulrunWizardPage::OnWizardFinish();
}
