// The result page of the multiple-run wizard.

#include "model/ModelWindows.h"
#include "multirun/MulrunCriteriumPage.h"

#include "MulrunWizardTexts.h"
#include "base/SimulatorResources.h"
#include "model/Model.h"
#include "model/SelectedVariable.h"
#include "model/Variable.h"
#include "multirun/MultipleRun.h"
#include "multirun/MultipleRunWizardSheet.h"

namespace {


// Lets the user pick the result that a multiple run watches, how it is reduced to one number, what
// it is compared with and, for some run types, a tolerance band. Showing the page copies the
// working settings into the page's members and from there into the controls. Clicks read the
// controls back and adjust what is enabled. Next and Back both store the members in the working
// copy before leaving, and Next also checks that the variables needed by the run type are given.
struct MulrunCriteriumDescription {
    const wchar_t* key;
    const wchar_t* english;
};
// The run type is the index into this table, so the order of the rows matters: row 2 is the text
// for run type 2, the curve fit. A new run type needs its row at its own number.
const MulrunCriteriumDescription kMulrunCriteriumDescriptions[] = {
    {L"MulRunDescrParameterSweep", L"Parameter Sweep: Choose the result you would like to monitor (optional)."},
    {L"MulRunDescrOptimization",
     L"Optimization: Choose the result that should be optimized by the optimization method."},
    {L"MulRunDescrCurveFitting", L"Curve Fitting: Choose the function that should be minimized to fit var1 to var2."},
    {L"MulRunDescrMonteCarlo", L"Monte Carlo Analysis: Choose the result that should be monitored."},
    {L"MulRunDescrDLL", L"DLL: Choose the result variable which will be given to the DLL procedure."},
    {L"MulRunDescrSensitivityAnalysis", L"Sensitivity Analysis: Choose the result that should be monitored."},
    {L"MulRunDescrSingleParameterToleranceAnalysis",
     L"Single Parameter Tolerance Analysis: Choose the result variable which can be used to monitor the behaviour of "
     L"the specific parameter set."},
    {L"MulRunDescrMultipleParameterToleranceAnalysis",
     L"Multiple Parameter Tolerance Analysis: Choose the result variable which can be used to monitor the behaviour "
     L"of the specific parameter set."},
    {L"MulRunDescrToleranceAnalysis",
     L"Tolerance Analysis: Choose the result variable which can be used to monitor the behaviour of the specific "
     L"parameter set."},
    {L"MulRunDescrToleranceMonteCarloAnalysis",
     L"Monte Carlo Tolerance Analysis: Choose the result that should be monitored."},
    {L"MulRunDescrVariationAnalysis", L"Variation Analysis: Choose the result that should be monitored."},
};

// Valid usages are 0 to 4, one for each radio button wired to OnUsageClicked. A value outside that
// range is replaced by 0, both on loading and on storing.
constexpr int kMulrunUsageCount = 5;

// Decides whether the band controls are shown at all; run types 5 and 9, for instance, hide them.
bool MulrunUsesBandwidth(int runType) { return runType >= 6 && runType <= 8; }

}  // namespace

IMPLEMENT_DYNCREATE(CMulrunCriteriumPage, CMulrunWizardPage)

BEGIN_MESSAGE_MAP(CMulrunCriteriumPage, CMulrunWizardPage)
    ON_BN_CLICKED(CMulrunCriteriumPage::kResultChoose, &CMulrunCriteriumPage::OnChooseResult)
    ON_BN_CLICKED(CMulrunCriteriumPage::kCompareChoose, &CMulrunCriteriumPage::OnChooseCompare)
    ON_BN_CLICKED(CMulrunCriteriumPage::kResultClear, &CMulrunCriteriumPage::OnClearResult)
    ON_BN_CLICKED(CMulrunCriteriumPage::kCompareClear, &CMulrunCriteriumPage::OnClearCompare)
    ON_BN_CLICKED(CMulrunCriteriumPage::kSymmetricCheck, &CMulrunCriteriumPage::OnOptionClicked)
    ON_BN_CLICKED(CMulrunCriteriumPage::kCompareVariableRadio, &CMulrunCriteriumPage::OnOptionClicked)
    ON_BN_CLICKED(CMulrunCriteriumPage::kCompareValueRadio, &CMulrunCriteriumPage::OnOptionClicked)
    ON_BN_CLICKED(CMulrunCriteriumPage::kEndValueRadio, &CMulrunCriteriumPage::OnUsageClicked)
    ON_BN_CLICKED(CMulrunCriteriumPage::kSumAbsoluteRadio, &CMulrunCriteriumPage::OnUsageClicked)
    ON_BN_CLICKED(CMulrunCriteriumPage::kSumSquareRadio, &CMulrunCriteriumPage::OnUsageClicked)
    ON_BN_CLICKED(CMulrunCriteriumPage::kIntegralAbsoluteRadio, &CMulrunCriteriumPage::OnUsageClicked)
    ON_BN_CLICKED(CMulrunCriteriumPage::kIntegralSquareRadio, &CMulrunCriteriumPage::OnUsageClicked)
END_MESSAGE_MAP()

CMulrunCriteriumPage::CMulrunCriteriumPage() : CMulrunWizardPage(IDD) {
    m_lpDialogTemplate = SimulatorDialogTemplate(IDD);
    bandwidthLabel.AssignWide(MulrunText(L"BelowSlashAbove", L"Below/Above:").c_str());
}

// Each range check directly follows the transfer of its own field, so that a failure points at the
// right edit box. A percentage outside 0 to 100 makes UpdateData(TRUE) fail, which is what keeps
// the user on the page in StoreControls.
void CMulrunCriteriumPage::DoDataExchange(CDataExchange* dx) {
    CMulrunWizardPage::DoDataExchange(dx);
    DDX_Text(dx, kResultEdit, resultName);
    DDX_Text(dx, kCompareEdit, compareName);
    // The member holds the position within the radio group that starts at this button, so 0 means
    // the end value.
    DDX_Radio(dx, kEndValueRadio, usage);
    DDX_Check(dx, kSymmetricCheck, symmetric);
    DDX_Text(dx, kBelowStatic, bandwidthLabel);
    DDX_Text(dx, kAboveEdit, abovePercent);
    DDV_MinMaxDouble(dx, abovePercent, 0.0, 100.0);
    DDX_Text(dx, kBelowEdit, belowPercent);
    DDV_MinMaxDouble(dx, belowPercent, 0.0, 100.0);
    DDX_Text(dx, kDescription, generalDescription);
    DDX_Text(dx, kCompareValueEdit, compareValue);
    DDX_Radio(dx, kCompareVariableRadio, compareKind);
}

// Run types outside the table get a fixed, untranslated text instead of an out-of-range read.
MyString CMulrunCriteriumPage::DescriptionOf(int runType) {
    MyString text;
    if (runType >= 0 && runType < static_cast<int>(std::size(kMulrunCriteriumDescriptions)))
        text.AssignWide(
            MulrunText(kMulrunCriteriumDescriptions[runType].key, kMulrunCriteriumDescriptions[runType].english).c_str());
    else text.AssignWide(L"Unknown method: Just do something");
    return text;
}

// Runs each time the page is shown, because the run type may have been changed on an earlier page.
// Without a working copy the members keep their values and the page is laid out as for run type 0.
BOOL CMulrunCriteriumPage::OnSetActive() {
    EnableWizardButtons(PSWIZB_BACK | PSWIZB_NEXT);
    MulrunSettings* working = Working();
    if (working) {
        usage = working->ResultVarUsage >= 0 && working->ResultVarUsage < kMulrunUsageCount ? working->ResultVarUsage : 0;
        resultName = working->OptimizationVariable;
        compareName = working->CompareVariable;
        compareKind = working->UseCompareValue ? 1 : 0;
        compareValue = working->CompareValue;
        bandwidthLabel.AssignWide(MulrunText(L"BelowSlashAbove", L"Below/Above:").c_str());
        abovePercent = working->BandwidthAbove;
        belowPercent = working->BandwidthBelow;
        // The check box follows from the two bands: 5 and 5 tick it, 5 and 10 leave it clear.
        symmetric = working->BandwidthAbove == working->BandwidthBelow ? 1 : 0;
        UpdateData(FALSE);
    }
    const int t = working ? working->RunType : 0;
    const bool curveFit = t == static_cast<int>(MulrunType::CurveFit);
    EnableControls({kEndValueRadio}, !curveFit);
    ShowControls({kBandwidthGroup, kSymmetricCheck, kBelowStatic, kBelowEdit, kBelowPercent, kAboveStatic, kAboveEdit,
                  kAbovePercent},
                 MulrunUsesBandwidth(t));
    // The end value button has just been disabled for a curve fit, so a selection still resting on
    // it is moved to the integral of the square. The change reaches the working copy only through
    // StoreControls.
    if (curveFit && usage == 0) usage = static_cast<int>(ResultVarUsageKind::UseIntegralSquare);
    generalDescription = DescriptionOf(t);
    Refresh();
    return CMulrunWizardPage::OnSetActive();
}

// Works from the members, so callers read the controls first. The closing UpdateData(FALSE) is
// needed to bring the new band label to the dialog. With the symmetric box ticked the single
// "below" field serves both sides, hence the combined label and the disabled "above" controls.
void CMulrunCriteriumPage::ApplyEnablingRules() {
    EnableControls({kAboveStatic, kAboveEdit, kAbovePercent}, symmetric == 0);
    bandwidthLabel.AssignWide(symmetric ? MulrunText(L"BelowSlashAbove", L"Below/Above:").c_str()
                                        : MulrunText(L"Below", L"Below:").c_str());
    EnableControls({kCompareChoose}, compareKind == 0);
    EnableControls({kCompareValueEdit}, compareKind == 1);
    UpdateData(FALSE);
}

// Writes the members out before reading them back, so a value just set in code isn't overwritten
// by the old control text. If the read fails validation, the enabling stays as it was.
void CMulrunCriteriumPage::Refresh() {
    UpdateData(FALSE);
    if (UpdateData(TRUE)) ApplyEnablingRules();
}

// Reads first, unlike Refresh, because here the user's click is the newer state and the members
// are stale.
void CMulrunCriteriumPage::OnOptionClicked() {
    if (UpdateData(TRUE)) ApplyEnablingRules();
}

void CMulrunCriteriumPage::OnClearResult() {
    resultName.Empty();
    Refresh();
}

void CMulrunCriteriumPage::OnClearCompare() {
    compareName.Empty();
    Refresh();
}

void CMulrunCriteriumPage::OnChooseResult() {
    MulrunSettings* working = Working();
    // The row and column are the working copy's own fields, passed by reference, while the name
    // stays in the page's member until StoreControls.
    if (working) ChooseVariable(resultName, working->resultRow, working->resultColumn, true);
    Refresh();
}

void CMulrunCriteriumPage::OnChooseCompare() {
    MulrunSettings* working = Working();
    if (working) ChooseVariable(compareName, working->compareRow, working->compareColumn, false);
    Refresh();
}

// Name is changed only at the very end, so a cancelled choice, several picks or a refused variable
// all leave the earlier name standing. The result flag selects only the wording of the refusals.
void CMulrunCriteriumPage::ChooseVariable(MyString& name, int& row, int& column, bool result) {
    Model* model = sheet && sheet->multipleRun ? sheet->multipleRun->GetModel() : nullptr;
    if (!model) return;
    // Several rows may be chosen, but only exactly one pick is taken.
    MyDeepDeleteArray<SelectedVariable*> picks;
    if (!model->Windows().ChooseVariables(name, picks, 0, 0) || picks.GetCount() != 1) return;
    // This refers into picks, which deletes its elements when the method returns, so the name has
    // to be copied out before then.
    const SelectedVariable& pick = *picks[0];
    const Variable* variable = model->Variables().FindVariableWhenIdle(pick.name, &row, &column, 0);
    const wchar_t* refusal = nullptr;
    const wchar_t* english = nullptr;
    if (variable && variable->GetArithmeticType() == kArithmeticString) {
        refusal = result ? L"VariableOfTypeStringCannotBeResultVariable" : L"VariableOfTypeStringCannotBeCompareVariable";
        english = result ? L"Variable \"%s\" is of type string and cannot be\nchosen as a result variable"
                         : L"Variable \"%s\" is of type string and cannot be\nchosen as a compare variable";
    } else if (variable && variable->GetSize() > 1 && pick.rows * pick.columns > 1) {
        refusal = result ? L"VariableHasSizeLargerThanOneResultVariable" : L"VariableHasSizeLargerThanOneCompareVariable";
        english = result ? L"Variable \"%s\" has a size larger than one and cannot be chosen as a result variable"
                         : L"Variable \"%s\" has a size larger than one and cannot be chosen as compare variable";
    }
    if (refusal) {
        MulrunMessageBox(this, MulrunTextWith(refusal, english, pick.name.GetString()),
                         MulrunText(L"IDS_VELTRA_MESSAGE", L"Veltra Message"), MB_OK);
        return;
    }
    name = pick.name;
}

// False means that validation failed or there is no working copy, and nothing has been stored.
// After true, Working() is known to be non-null, which OnWizardNext relies on.
bool CMulrunCriteriumPage::StoreControls() {
    MulrunSettings* working = Working();
    if (!UpdateData(TRUE) || !working) return false;
    working->ResultVarUsage = usage >= 0 && usage < kMulrunUsageCount ? usage : 0;
    working->OptimizationVariable = resultName;
    // Variable and fixed value exclude each other, so storing one clears the other and no leftover
    // from an earlier choice remains in the settings.
    if (compareKind == 0) {
        working->CompareVariable = compareName;
        working->CompareValue = 0.0;
    } else {
        working->CompareVariable.Empty();
        working->CompareValue = compareValue;
    }
    working->UseCompareValue = compareKind == 1 ? 1 : 0;
    working->BandwidthBelow = belowPercent;
    // With the box ticked the disabled "above" field is ignored: below 5 and above 10 are stored
    // as 5 and 5.
    working->BandwidthAbove = symmetric == 1 ? belowPercent : abovePercent;
    return true;
}

void CMulrunCriteriumPage::ShowNotGiven(const wchar_t* number) {
    MulrunMessageBox(this, MulrunTextWith(L"VarWithNumberNotGiven", L"Variable %s is not given", number),
                     MulrunErrorCaption(), MB_ICONEXCLAMATION | MB_OK);
}

// Returning -1 keeps the wizard on this page. The checks run after storing, so a refused Next has
// already updated the working copy, though not the run itself.
LRESULT CMulrunCriteriumPage::OnWizardNext() {
    if (!StoreControls()) return -1;
    const MulrunSettings& working = *Working();
    const int t = working.RunType;
    // Run types 0 and 4 may go on without a result variable; the others must name one.
    if (t != 0 && t != 4 && working.OptimizationVariable.IsEmpty()) {
        ShowNotGiven(L"1");
        return -1;
    }
    // A curve fit needs a second variable to fit to, so a fixed compare value is refused here as
    // well as an empty name.
    if (t == static_cast<int>(MulrunType::CurveFit) && (compareKind != 0 || working.CompareVariable.IsEmpty())) {
        ShowNotGiven(L"2");
        return -1;
    }
    // Catches what the first check lets through: run types 0 and 4 with a compare variable but no
    // result to compare it with.
    if (working.OptimizationVariable.IsEmpty() && !working.CompareVariable.IsEmpty()) {
        ShowNotGiven(L"1");
        return -1;
    }
    // Pushed only once every check has passed; otherwise a refused Next would leave an extra entry
    // in the history and Back would return to this same page.
    PushPage(IDD);
    return CMultipleRunWizardSheet::kPropertiesPage;
}

LRESULT CMulrunCriteriumPage::OnWizardBack() {
    if (!StoreControls()) return -1;
    return PopPage();
}
