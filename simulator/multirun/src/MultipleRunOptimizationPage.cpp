// The optimisation page of the multiple-run wizard.

#include "multirun/MultipleRunOptimizationPage.h"

#include <cfloat>

#include "MulrunWizardTexts.h"
#include "app/SpinStepValue.h"
#include "base/SimulatorResources.h"
#include "multirun/MultipleRunWizardSheet.h"

namespace {

// The explanation keys of the methods with their English texts.
struct MulrunMethodExplanation {
    const wchar_t* key;
    const wchar_t* english;
};
// The position of an entry is its method number, so the order must match kMethodNames: entry 6 is
// Line Climber in both. A row left out at the end would still compile, but its key and text would
// be null pointers that ExplanationOf passes on.
const MulrunMethodExplanation kMulrunMethodExplanations[CMultipleRunOptimizationPage::kMethodCount] = {
    {L"BroydonFletcherGoldfarbShannoExpl",
     L"Broydon Fletcher Goldfarb Shanno (gradient search):\nThe Broydon Fletcher Goldfarb Shanno method not only uses "
     L"the gradient of a function, but also the second order gradient to determine the search direction. The second "
     L"order gradient is estimated based on previous search directions. The search direction is kept for each new "
     L"step until a minimum has been found. Then a new search direction is determined and the process continues."},
    {L"DavidsonFletcherPowelExpl",
     L"Davidson Fletcher Powel (gradient search):\nThe Davidson Fletcher Powel method not only uses the gradient of a "
     L"function, but also the second order gradient to determine the search direction. The second order gradient is "
     L"estimated based on previous search directions. The search direction is kept for each new step until a minimum "
     L"has been found. Then a new search direction is determined and the process continues."},
    {L"PolackRibiereExpl",
     L"Polack Ribiere (gradient search):\nThe Polack Ribiere method not only uses the gradient of a function, but also "
     L"the second order gradient to determine the search direction. The second order gradient is estimated based on "
     L"previous search directions. The search direction is kept for each new step until a minimum has been found. "
     L"Then a new search direction is determined and the process continues."},
    {L"NewtonRaphsonExpl",
     L"Newton Raphson (gradient search):\nThe Newton Raphson method not only uses the gradient of a function, but also "
     L"the second order gradient to determine the search direction. This direction is kept for each new step until a "
     L"minimum has been found. Then a new search direction is determined and the process continues. Note: The method "
     L"only converges for a positive second order gradient, i.e. near the minimum."},
    {L"ContinuousDescentExpl",
     L"Continuous Descent (gradient search):\nThe continuous descent method starts its search in the direction of the "
     L"steepest slope. After each new step a new search direction is determined and the process continues."},
    {L"SteepestDescentExpl",
     L"Steepest Descent (gradient search):\nThe steepest descent method starts its search in the direction of the "
     L"steepest slope. This direction is kept for each new step until a minimum has been found. Then a new search "
     L"direction is determined and the process continues."},
    {L"LineClimberExpl",
     L"Line Climber (direct search):\nThe line climber method uses a search direction that is always perpendicular to "
     L"the parameter axis. This means that only one parameter at a time is varied. All other parameters keep the same "
     L"value. After a minimum has been found the next parameter is varied and the process continues."},
    {L"PerpendicularSearchExpl",
     L"Perpendicular Search (direct search):\nThe perpendicular search method uses a search direction that is always "
     L"perpendicular to the parameter axis. This means that only one parameter at a time is varied. All other "
     L"parameters keep the same value. After one step, a next parameter is taken and the process continues."},
};

// Null settings count as "no curve fit", so callers can pass the result of Working() without a
// check of their own.
bool MulrunCurveFit(const MulrunSettings* settings) {
    return settings && settings->RunType == static_cast<int>(MulrunType::CurveFit);
}

}  // namespace

// The position in this list is the number stored in OptimizationMethod and the index into the
// explanation table above. Moving a name without its explanation pairs it with the wrong text and
// changes the meaning of settings already stored.
const wchar_t* const CMultipleRunOptimizationPage::kMethodNames[kMethodCount] = {
    L"Broydon Fletcher Goldfarb Shanno", L"Davidson Fletcher Powel", L"Polack Ribiere", L"Newton Raphson",
    L"Continuous Descent",               L"Steepest Descent",        L"Line Climber",   L"Perpendicular Search"};

IMPLEMENT_DYNCREATE(CMultipleRunOptimizationPage, CMulrunWizardPage)

BEGIN_MESSAGE_MAP(CMultipleRunOptimizationPage, CMulrunWizardPage)
    ON_NOTIFY(UDN_DELTAPOS, CMultipleRunOptimizationPage::kToleranceSpin, &CMultipleRunOptimizationPage::OnToleranceSpin)
    ON_CBN_SELCHANGE(CMultipleRunOptimizationPage::kMethodCombo, &CMultipleRunOptimizationPage::OnMethodChanged)
END_MESSAGE_MAP()

CMultipleRunOptimizationPage::CMultipleRunOptimizationPage() : CMulrunWizardPage(IDD) {
    // Replaces the template that the base constructor took from IDD. It has to happen here, before
    // the window is created from it.
    m_lpDialogTemplate = SimulatorDialogTemplate(IDD);
}

// UpdateData(TRUE) runs this from the controls to the members, UpdateData(FALSE) the other way.
// Each call moves all fields, so a handler that wants to change one of them reads first, or it
// would overwrite what the user has typed in the others.
void CMultipleRunOptimizationPage::DoDataExchange(CDataExchange* dx) {
    CMulrunWizardPage::DoDataExchange(dx);
    DDX_Control(dx, kToleranceSpin, toleranceSpin);
    // goal is the position within the radio group that starts at the minimise button: 0 is
    // minimise, 1 is maximise.
    DDX_Radio(dx, kMinimizeRadio, goal);
    // With nothing selected in the combo box, method reads back as -1. ExplanationOf and
    // StoreControls both allow for that.
    DDX_CBIndex(dx, kMethodCombo, method);
    // Text that is not a number makes the exchange fail, and UpdateData(TRUE) then returns FALSE
    // to its caller.
    DDX_Text(dx, kToleranceEdit, tolerance);
    DDX_Text(dx, kExplanation, description);
    DDX_Text(dx, kDescription, generalDescription);
}

BOOL CMultipleRunOptimizationPage::OnInitDialog() {
    // The base call runs the first data exchange, which attaches toleranceSpin to its window. The
    // spin calls below need that window, so they have to follow it.
    CMulrunWizardPage::OnInitDialog();
    SimulatorLanguage().TranslateWindow(this, IDD);
    toleranceSpin.SetBuddy(GetDlgItem(kToleranceEdit));
    // The spin position doesn't hold the tolerance. It rests at 10 with one step of room on each
    // side, which is enough to tell up from down; the value itself lives in tolerance.
    toleranceSpin.SetRange(9, 11);
    toleranceSpin.SetPos(10);
    return TRUE;
}

std::wstring CMultipleRunOptimizationPage::ExplanationOf(int value) {
    if (value < 0 || value >= kMethodCount) return L"Unknown Method";
    return MulrunText(kMulrunMethodExplanations[value].key, kMulrunMethodExplanations[value].english, 1);
}

// Runs each time the page comes to the front and reloads the controls from the working settings.
// Wording and radio buttons are set again too, because the run type may differ from the last
// visit.
BOOL CMultipleRunOptimizationPage::OnSetActive() {
    EnableWizardButtons(PSWIZB_BACK | PSWIZB_NEXT);
    MulrunSettings* working = Working();
    if (working) {
        // A curve fit is a minimisation whatever Minimize holds. So Minimize 0 gives goal 1 for an
        // optimisation but goal 0 for a curve fit.
        goal = working->Minimize == 0 && !MulrunCurveFit(working) ? 1 : 0;
        // A stored number outside the table becomes kMethodCount, one past the last method. It
        // matches no method, so the explanation reads "Unknown Method" instead of describing a
        // wrong one.
        method = working->OptimizationMethod >= 0 && working->OptimizationMethod < kMethodCount
                     ? working->OptimizationMethod
                     : kMethodCount;
        tolerance = working->Tolerance;
        // The loaded members must reach the controls before UpdateExplanation, which starts by
        // reading the controls back. Without this line the old control contents would replace the
        // values just loaded.
        UpdateData(FALSE);
        UpdateExplanation();
    }
    const std::wstring word = MulrunCurveFit(working) ? MulrunText(L"CurveFitting", L"Curve Fitting")
                                                      : MulrunText(L"Optimization", L"Optimization");
    if (CWnd* group = GetDlgItem(kOptimizationGroup)) group->SetWindowText(word.c_str());
    if (sheet) sheet->SetTitle(word.c_str(), 0);
    generalDescription.AssignWide(MulrunTextWith(L"OptimTypeChooseMessage",
                                                 L"Optimization can be performed using several methods. Choose the "
                                                 L"desired method and tolerance (accuracy of the found result)",
                                                 word, 0)
                                      .c_str());
    // With a curve fit there is no choice between minimum and maximum, so both buttons are hidden.
    ShowControls({kMinimizeRadio, kMaximizeRadio}, !MulrunCurveFit(working));
    // A second transfer is needed because generalDescription was filled after the first one.
    UpdateData(FALSE);
    return CMulrunWizardPage::OnSetActive();
}

// Reads the controls first to learn the selected method, which also keeps a typed tolerance when
// all fields are written back. If the read fails, the old explanation stays and FALSE is returned.
BOOL CMultipleRunOptimizationPage::UpdateExplanation() {
    if (!UpdateData(TRUE)) return FALSE;
    description.AssignWide(ExplanationOf(method).c_str());
    return UpdateData(FALSE);
}

void CMultipleRunOptimizationPage::OnMethodChanged() { UpdateExplanation(); }

void CMultipleRunOptimizationPage::OnToleranceSpin(NMHDR* header, LRESULT* result) {
    // Picks up a tolerance typed since the last exchange, so that the step starts from the number
    // on the screen.
    UpdateData(TRUE);
    const int delta = reinterpret_cast<NMUPDOWN*>(header)->iDelta;
    // The position is rebuilt from the sign of the requested change: -1 gives 9, +1 gives 11 and 0
    // gives the middle, 10.
    int position = delta < 0 ? 9 : delta > 0 ? 11 : 10;
    SpinStepValue(tolerance, position, &toleranceSpin, 0.0, DBL_MAX, 0.0, 0.0);
    UpdateData(FALSE);
    *result = 0;
}

// Shared by Next and Back. False means the input was refused and the page must stay; without
// working settings there is nothing to store and the move goes ahead.
bool CMultipleRunOptimizationPage::StoreControls() {
    if (!UpdateData(TRUE)) return false;
    // Zero is refused as well as negative numbers, and nothing has been stored by then, so the
    // working settings keep their former values.
    if (tolerance <= 0.0) {
        MulrunMessageBox(this, MulrunText(L"ToleranceGreaterThanZero", L"Tolerance should be greater than 0.0"),
                         MulrunErrorCaption(), MB_OK);
        return false;
    }
    MulrunSettings* working = Working();
    if (!working) return true;
    // The condition groups as (goal == 0 || curve fit) ? 1 : 0. A curve fit therefore stores 1
    // even if goal is 1, in line with what OnSetActive shows.
    working->Minimize = goal == 0 || MulrunCurveFit(working) ? 1 : 0;
    // No valid selection, such as -1, is stored as method 0, the first name in the list.
    working->OptimizationMethod = method >= 0 && method < kMethodCount ? method : 0;
    working->Tolerance = tolerance;
    return true;
}

LRESULT CMultipleRunOptimizationPage::OnWizardNext() {
    // -1 tells the property sheet to stay on this page.
    if (!StoreControls()) return -1;
    // Records this page so that a later PopPage can lead back to it. It comes after the check,
    // since a refused Next must not leave an entry behind.
    PushPage(IDD);
    return CMultipleRunWizardSheet::kParsInitsPage;
}

LRESULT CMultipleRunOptimizationPage::OnWizardBack() {
    // Going back stores the input too, so a tolerance of 0 holds the user here just as it does for
    // Next.
    if (!StoreControls()) return -1;
    return PopPage();
}
