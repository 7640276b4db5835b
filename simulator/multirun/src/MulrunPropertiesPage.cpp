// The run properties page of the multiple-run wizard.

#include "multirun/MulrunPropertiesPage.h"

#include <cmath>

#include "MulrunWizardTexts.h"
#include "app/SpinStepValue.h"
#include "base/SimulatorResources.h"
#include "multirun/MultipleRunWizardSheet.h"

// Lets the user choose how the runs are carried out and shows how many there will be. OnSetActive
// loads the working settings into the fields and then the controls. Option changes and spin steps
// pass through UpdateActualRuns, which reads the controls, computes the count again and adapts
// what is visible. StoreControls writes the fields to the settings when the user goes on or back,
// and relies on the count left by the last UpdateActualRuns.
IMPLEMENT_DYNCREATE(CMulrunPropertiesPage, CMulrunWizardPage)

BEGIN_MESSAGE_MAP(CMulrunPropertiesPage, CMulrunWizardPage)
    ON_BN_CLICKED(CMulrunPropertiesPage::kDrawCheck, &CMulrunPropertiesPage::OnOptionChanged)
    ON_BN_CLICKED(CMulrunPropertiesPage::kCopyStatesCheck, &CMulrunPropertiesPage::OnOptionChanged)
    ON_BN_CLICKED(CMulrunPropertiesPage::kJoinCheck, &CMulrunPropertiesPage::OnOptionChanged)
    ON_BN_CLICKED(CMulrunPropertiesPage::kClearCheck, &CMulrunPropertiesPage::OnOptionChanged)
    ON_NOTIFY(UDN_DELTAPOS, CMulrunPropertiesPage::kStepsSpin, &CMulrunPropertiesPage::OnStepsSpin)
    ON_EN_KILLFOCUS(CMulrunPropertiesPage::kStepsEdit, &CMulrunPropertiesPage::OnOptionChanged)
    ON_BN_CLICKED(CMulrunPropertiesPage::kStartNominalRadio, &CMulrunPropertiesPage::OnOptionChanged)
    ON_BN_CLICKED(CMulrunPropertiesPage::kStartSweepRadio, &CMulrunPropertiesPage::OnOptionChanged)
    ON_BN_CLICKED(CMulrunPropertiesPage::kStartRandomRadio, &CMulrunPropertiesPage::OnOptionChanged)
    ON_BN_CLICKED(CMulrunPropertiesPage::kRedrawCheck, &CMulrunPropertiesPage::OnOptionChanged)
END_MESSAGE_MAP()

CMulrunPropertiesPage::CMulrunPropertiesPage() : CMulrunWizardPage(IDD) {
    m_lpDialogTemplate = SimulatorDialogTemplate(IDD);
}

void CMulrunPropertiesPage::DoDataExchange(CDataExchange* dx) {
    CMulrunWizardPage::DoDataExchange(dx);
    DDX_Control(dx, kStepsSpin, stepsSpin);
    DDX_Check(dx, kCopyStatesCheck, copyFromStates);
    DDX_Text(dx, kStepsEdit, steps);
    // The upper limit is the largest int. Zero or negative steps make UpdateData fail, so the
    // callers that test its result stop there.
    DDV_MinMaxInt(dx, steps, 1, 2147483647);
    DDX_Check(dx, kJoinCheck, joinParameterVariation);
    DDX_Check(dx, kClearCheck, clearAfterRun);
    DDX_Check(dx, kDrawCheck, drawDuringSimulation);
    DDX_Text(dx, kActualRuns, actualRunsText);
    // Gives -1 when no button is checked, a value that StoreControls does not pass on.
    DDX_Radio(dx, kStartNominalRadio, optimizationStart);
    DDX_Check(dx, kRedrawCheck, redrawAfterRun);
}

BOOL CMulrunPropertiesPage::OnInitDialog() {
    CMulrunWizardPage::OnInitDialog();
    SimulatorLanguage().TranslateWindow(this, IDD);
    stepsSpin.SetBuddy(GetDlgItem(kStepsEdit));
    // Limits only the spin's own position. OnStepsSpin steps the field itself, and larger numbers
    // can be typed.
    stepsSpin.SetRange32(1, 32767);
    return TRUE;
}

BOOL CMulrunPropertiesPage::OnSetActive() {
    EnableWizardButtons(PSWIZB_BACK | PSWIZB_NEXT);
    MulrunSettings* working = Working();
    if (working) {
        const int t = working->RunType;
        const bool optimizing = t == 1 || t == 2;
        ShowControls({kOptimizationGroup, kStartNominalRadio, kStartSweepRadio, kStartRandomRadio}, optimizing);
        ShowControls({kStepsStatic, kStepsEdit, kStepsSpin}, t != 4 && t != 5);
        ShowControls({kCopyStatesCheck}, t == 0 || t == 4);
        ShowControls({kJoinCheck}, t == 0 || t == 6);
        ShowControls({kClearCheck}, t == 0 || t == 4);
        ShowControls({kActualStatic, kActualRuns}, t == 0 || t == 6);
        // These types do not show the two check boxes, so the settings get fixed values here,
        // directly and before they are copied into the fields.
        if (t != 0 && t != 4) {
            working->CopyFromStates = 0;
            working->ClearAfterRun = 1;
        }
        copyFromStates = working->CopyFromStates;
        steps = working->Steps;
        joinParameterVariation = working->JoinParameterVariation;
        clearAfterRun = working->ClearAfterRun;
        drawDuringSimulation = working->DrawDuringSimulation;
        redrawAfterRun = working->RedrawAfterRun;
        optimizationStart = working->ActionBeforeOptimization;
        // Must come before UpdateActualRuns, which starts by reading the controls and would
        // otherwise replace the loaded fields with old contents.
        UpdateData(FALSE);
        UpdateActualRuns();
    }
    return CMulrunWizardPage::OnSetActive();
}

// Returns the number of runs, or -1 when there is none to show. With 5 steps and 3 variables, a
// joined variation gives 5, type 6 gives 15 and a full sweep 125.
int CMulrunPropertiesPage::ActualRuns(int t, int start, int joined, int steps, int n) {
    if (!(t == 0 || t == 6 || ((t == 1 || t == 2) && start == 1))) return -1;
    // Joined variables move together, so their number does not matter.
    if (joined) return steps;
    if (n <= 1) return -1;
    if (t == 6) return n * steps;
    // steps to the power n by repeated squaring, in double precision.
    double result = 1.0, base = steps;
    // Each bit of n decides whether the current square takes part. For steps 5 and n = 3, result
    // becomes 5, base 25, and then result 125.
    for (int e = n; e > 0; e >>= 1) {
        if (e & 1) result *= base;
        base *= base;
    }
    // Limited before the cast, as converting a double beyond the int range is undefined. 10 steps
    // with 12 variables, 1e12, gives 2147483647.
    return result >= 2147483647.0 ? 2147483647 : static_cast<int>(result);
}

void CMulrunPropertiesPage::UpdateActualRuns() {
    // While the input cannot be read, the last count and the visible controls stay as they are.
    if (!UpdateData(TRUE)) return;
    EnableControls({kClearCheck}, drawDuringSimulation != 0);
    MulrunSettings* working = Working();
    const int t = working ? working->RunType : 0;
    const int n = working ? working->GetVariableCount() : 0;
    actualRuns = ActualRuns(t, optimizationStart, joinParameterVariation, steps, n);
    ShowControls({kActualStatic, kActualRuns}, actualRuns != -1);
    actualRunsText.Format(L"%d", actualRuns);
    // For the optimizing types the start choice decides: 0 needs no steps, and only 1 has a join
    // option and a count. This follows the general rule above because it overrides it.
    if (t == 1 || t == 2) {
        ShowControls({kStepsStatic, kStepsEdit, kStepsSpin}, optimizationStart != 0);
        ShowControls({kJoinCheck}, optimizationStart == 1);
        ShowControls({kActualStatic, kActualRuns}, optimizationStart == 1 && actualRuns != -1);
    }
    UpdateData(FALSE);
}

void CMulrunPropertiesPage::OnOptionChanged() { UpdateActualRuns(); }

void CMulrunPropertiesPage::OnStepsSpin(NMHDR* header, LRESULT* result) {
    UpdateData(TRUE);
    const int delta = reinterpret_cast<NMUPDOWN*>(header)->iDelta;
    int position = delta < 0 ? 9 : delta > 0 ? 11 : 10;
    double value = steps;
    SpinStepValue(value, position, &stepsSpin, 1.0, 1e307, 1.0, 1000.0);
    // The spin may step up to 1e307, so the value is limited to the int range before the cast.
    steps = value >= 2147483647.0 ? 2147483647 : static_cast<int>(value);
    UpdateData(FALSE);
    UpdateActualRuns();
    *result = 0;
}

bool CMulrunPropertiesPage::StoreControls() {
    if (!UpdateData(TRUE)) return false;
    MulrunSettings* working = Working();
    if (!working) return true;
    working->CopyFromStates = copyFromStates;
    working->Steps = steps;
    working->JoinParameterVariation = joinParameterVariation;
    working->ClearAfterRun = clearAfterRun;
    working->RedrawAfterRun = redrawAfterRun;
    working->DrawDuringSimulation = drawDuringSimulation;
    // Asks only if the runs are drawn, not cleared, and more than kManyRuns. Answering No returns
    // false, which keeps the page open.
    if (actualRuns > kManyRuns && drawDuringSimulation == 1 && clearAfterRun == 0) {
        const std::wstring question = MulrunText(
            L"ALotOfRunsQuestion",
            L"A lot of runs are requested without clearing after every run,\nthis could result in memory allocation "
            L"problems.\nDo you wish to continue?",
            1);
        if (MulrunMessageBox(this, question, MulrunWarningCaption(), MB_YESNO | MB_ICONWARNING) == IDNO) return false;
    }
    // With no button checked the index is -1, and the earlier choice in the settings is kept.
    if (optimizationStart >= 0 && optimizationStart <= 2) working->ActionBeforeOptimization = optimizationStart;
    return true;
}

LRESULT CMulrunPropertiesPage::OnWizardNext() {
    if (!StoreControls()) return -1;
    PushPage(IDD);
    return CMultipleRunWizardSheet::kFinishPage;
}

LRESULT CMulrunPropertiesPage::OnWizardBack() {
    if (!StoreControls()) return -1;
    return PopPage();
}
