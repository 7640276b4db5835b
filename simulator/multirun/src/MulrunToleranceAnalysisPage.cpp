// The tolerance-analysis page of the multiple-run wizard.

#include "multirun/MulrunToleranceAnalysisPage.h"

#include "MulrunWizardTexts.h"
#include "base/SimulatorResources.h"
#include "multirun/MultipleRunWizardSheet.h"

namespace {

// The six kinds: the explanation and the run type written.
struct MulrunToleranceKindRow {
    const wchar_t* key;
    const wchar_t* english;
    MulrunType runType;
};
// Row order matters: the row index is the value DDX_Radio stores in kind, and KindOf yields the
// same index by subtraction. A row moved here without moving its radio button would show the wrong
// text and store the wrong run type.
const MulrunToleranceKindRow kMulrunToleranceKinds[] = {
    {L"MulrunSensitivityExplanation",
     L"Sensitivity: Change parameters with a given percentage and observe the results.", MulrunType::Sensitivity},
    {L"MulrunSingleParamExplanation",
     L"Define a bandwidth for the result variable and check how much the selected parameters may deviate. Change "
     L"one parameter at the time. Answer is the bandwidth for each parameter.",
     MulrunType::SingleParameterTolerance},
    {L"MulrunMultipleParamExplanation",
     L"Define a bandwidth for the result variable and check how much the selected parameters may deviate. Change "
     L"parameters simultaneously using their given minimum and maximum. Answer is the bandwidth for each parameter.",
     MulrunType::MultipleParameterTolerance},
    {L"MulrunAllocationExplanation",
     L"Define a bandwidth for the result variable. Obtain the distribution for each parameter such that the result "
     L"variable is within a given percentage of its bandwith.",
     MulrunType::ToleranceAllocation},
    {L"MulrunMonteCarloExplanation", L"Monte Carlo Analysis: Change parameters statistically and observe the results.",
     MulrunType::ToleranceMonteCarlo},
    {L"MulrunVarianceAnalysisExplanation",
     L"Variation Analysis: Find the statistical range of parameters to yield a given result.",
     MulrunType::ToleranceVarianceAnalysis},
};
// Taken from the table, so the bounds checks on kind follow added rows; the ranges in KindOf are
// literals and do not.
constexpr int kMulrunToleranceKindCount = static_cast<int>(std::size(kMulrunToleranceKinds));

}  // namespace

IMPLEMENT_DYNCREATE(CMulrunToleranceAnalysisPage, CMulrunWizardPage)

BEGIN_MESSAGE_MAP(CMulrunToleranceAnalysisPage, CMulrunWizardPage)
    ON_BN_CLICKED(CMulrunToleranceAnalysisPage::kSensitivityRadio, &CMulrunToleranceAnalysisPage::OnKindClicked)
    ON_BN_CLICKED(CMulrunToleranceAnalysisPage::kSingleParameterRadio, &CMulrunToleranceAnalysisPage::OnKindClicked)
    ON_BN_CLICKED(CMulrunToleranceAnalysisPage::kMultipleParameterRadio, &CMulrunToleranceAnalysisPage::OnKindClicked)
    ON_BN_CLICKED(CMulrunToleranceAnalysisPage::kAllocationRadio, &CMulrunToleranceAnalysisPage::OnKindClicked)
    ON_BN_CLICKED(CMulrunToleranceAnalysisPage::kMonteCarloRadio, &CMulrunToleranceAnalysisPage::OnKindClicked)
    ON_BN_CLICKED(CMulrunToleranceAnalysisPage::kVariationRadio, &CMulrunToleranceAnalysisPage::OnKindClicked)
END_MESSAGE_MAP()

CMulrunToleranceAnalysisPage::CMulrunToleranceAnalysisPage() : CMulrunWizardPage(IDD) {
    m_lpDialogTemplate = SimulatorDialogTemplate(IDD);
}

void CMulrunToleranceAnalysisPage::DoDataExchange(CDataExchange* dx) {
    CMulrunWizardPage::DoDataExchange(dx);
    // kind is the zero-based position of the checked button within its group, or -1 when none is
    // checked.
    DDX_Radio(dx, kSensitivityRadio, kind);
    DDX_Text(dx, kExplanation, explanation);
}

BOOL CMulrunToleranceAnalysisPage::OnInitDialog() {
    CMulrunWizardPage::OnInitDialog();
    SimulatorLanguage().TranslateWindow(this, IDD);
    return TRUE;
}

// Turns a stored run type into a radio index. 5 to 10 map to 0 to 5, so 7 selects row 2; 0 to 4
// all select row 4, the Monte Carlo row. Anything else gives -1, meaning no match.
int CMulrunToleranceAnalysisPage::KindOf(int runType) {
    if (runType >= 0 && runType <= 4) return 4;
    if (runType >= 5 && runType <= 10) return runType - 5;
    return -1;
}

// Goes the other way through the table. An index outside it, including -1 for no checked button,
// becomes ToleranceMonteCarlo.
int CMulrunToleranceAnalysisPage::RunTypeOf(int value) {
    return value >= 0 && value < kMulrunToleranceKindCount ? static_cast<int>(kMulrunToleranceKinds[value].runType)
                                                           : static_cast<int>(MulrunType::ToleranceMonteCarlo);
}

BOOL CMulrunToleranceAnalysisPage::OnSetActive() {
    EnableWizardButtons(PSWIZB_BACK | PSWIZB_NEXT);
    if (MulrunSettings* working = Working()) {
        const int value = KindOf(working->RunType);
        // An unmatched run type leaves the previous selection standing.
        if (value >= 0) kind = value;
        // Must come before UpdateExplanation, which starts by reading the controls back and would
        // otherwise overwrite kind with the old button state.
        UpdateData(FALSE);
    }
    UpdateExplanation();
    return CMulrunWizardPage::OnSetActive();
}

// Reads the checked button into kind, picks the matching text and writes it to the dialog. Returns
// FALSE if either transfer fails.
BOOL CMulrunToleranceAnalysisPage::UpdateExplanation() {
    if (!UpdateData(TRUE)) return FALSE;
    const std::wstring text = kind >= 0 && kind < kMulrunToleranceKindCount
                                  ? MulrunText(kMulrunToleranceKinds[kind].key, kMulrunToleranceKinds[kind].english)
                                  : MulrunText(L"MulrunNoExplanation", L"No Explanation");
    // Assigned after the read above, since that read also refills explanation from its control.
    explanation.AssignWide(text.c_str());
    return UpdateData(FALSE);
}

// Shared by all six radio buttons; the choice reaches the working settings at once, without
// waiting for Next or Back.
void CMulrunToleranceAnalysisPage::OnKindClicked() {
    UpdateExplanation();
    if (UpdateData(TRUE))
        if (MulrunSettings* working = Working()) working->RunType = RunTypeOf(kind);
}

LRESULT CMulrunToleranceAnalysisPage::OnWizardNext() {
    MulrunSettings* working = Working();
    // Returning -1 keeps the wizard on this page.
    if (!UpdateData(TRUE) || !working) return -1;
    // Stored even if no button was clicked: a run type of 2 selects row 4 on entry and leaves as
    // ToleranceMonteCarlo.
    working->RunType = RunTypeOf(kind);
    // Pushed only after the checks, so a refused Next adds no entry.
    PushPage(IDD);
    // Too small a count is replaced by the default, not raised to the minimum.
    if (working->Steps < kFewestSteps) working->Steps = kDefaultSteps;
    return CMultipleRunWizardSheet::kParsInitsPage;
}

LRESULT CMulrunToleranceAnalysisPage::OnWizardBack() {
    MulrunSettings* working = Working();
    if (!UpdateData(TRUE) || !working) return -1;
    // Going back keeps the choice too; PopPage then supplies the page to return to.
    working->RunType = RunTypeOf(kind);
    return PopPage();
}
