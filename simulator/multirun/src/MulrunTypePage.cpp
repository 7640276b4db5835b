// The run-type page of the multiple-run wizard.

#include "multirun/MulrunTypePage.h"

#include "MulrunWizardTexts.h"
#include "app/HelpTopics.h"
#include "base/SimulatorResources.h"
#include "multirun/MultipleRunWizardSheet.h"

namespace {

// The five kinds: title and explanation keys with their English texts.
struct MulrunKind {
    const wchar_t* titleKey;
    const wchar_t* title;
    const wchar_t* explanationKey;
    const wchar_t* explanation;
    MulrunType runType;
    int nextPage;
};
// Rows stand in the tab order of the page's radio buttons, since the typeIndex that DDX_Radio
// yields indexes this table directly, and TypeIndexOf repeats the same order by hand. Moving a row
// without changing both shows the wrong text and stores the wrong run type.
const MulrunKind kMulrunKinds[] = {
    {L"ParameterSweep", L"Parameter Sweep", L"ParameterSweepExpl", L"Perform a parameter sweep and monitor results.",
     MulrunType::MultipleRun, CMultipleRunWizardSheet::kParsInitsPage},
    {L"Optimization", L"Optimization", L"OptimizationExpl",
     L"Optimize a given result by changing parameters/intial values.", MulrunType::Optimization,
     CMultipleRunWizardSheet::kOptimizationPage},
    {L"CurveFitting", L"Curve Fitting", L"CurveFittingExpl",
     L"Fit your model to a given result by changing parameter/initial values.", MulrunType::CurveFit,
     CMultipleRunWizardSheet::kOptimizationPage},
    {L"ParameterToleranceAnalysis", L"Parameter Tolerance Analysis", L"ParameterToleranceAnalysisExpl",
     L"Analyse the effects of parameter variation on the performance of your model.", MulrunType::Sensitivity,
     CMultipleRunWizardSheet::kTolerancePage},
    {L"ExternalMultipleRunDLL", L"External Multiple Run (DLL)", L"ExternalMultipleRunDLLExpl",
     L"Let the multiple run be controlled by a user-defined function in a DLL.", MulrunType::DLL,
     CMultipleRunWizardSheet::kDllPage},
};
constexpr int kMulrunKindCount = static_cast<int>(std::size(kMulrunKinds));

}  // namespace

IMPLEMENT_DYNCREATE(CMulrunTypePage, CMulrunWizardPage)

BEGIN_MESSAGE_MAP(CMulrunTypePage, CMulrunWizardPage)
    ON_BN_CLICKED(CMulrunTypePage::kSweepRadio, &CMulrunTypePage::OnTypeClicked)
    ON_BN_CLICKED(CMulrunTypePage::kOptimizationRadio, &CMulrunTypePage::OnTypeClicked)
    ON_BN_CLICKED(CMulrunTypePage::kToleranceRadio, &CMulrunTypePage::OnTypeClicked)
    ON_BN_CLICKED(CMulrunTypePage::kLibraryRadio, &CMulrunTypePage::OnTypeClicked)
    ON_BN_CLICKED(CMulrunTypePage::kCurveFitRadio, &CMulrunTypePage::OnTypeClicked)
    ON_BN_CLICKED(CMulrunWizardPage::kHelpButton, &CMulrunTypePage::OnTypeHelp)
END_MESSAGE_MAP()

CMulrunTypePage::CMulrunTypePage() : CMulrunWizardPage(IDD) { m_lpDialogTemplate = SimulatorDialogTemplate(IDD); }

void CMulrunTypePage::DoDataExchange(CDataExchange* dx) {
    CMulrunWizardPage::DoDataExchange(dx);
    // kSweepRadio must stay the first radio of its group: DDX_Radio counts from there, giving 0
    // for the sweep up to 4 for the library, and -1 when none is checked.
    DDX_Radio(dx, kSweepRadio, typeIndex);
    DDX_Text(dx, kDescription, description);
}

BOOL CMulrunTypePage::OnInitDialog() {
    CMulrunWizardPage::OnInitDialog();
    SimulatorLanguage().TranslateWindow(this, IDD);
    ShowPicture(kPicture, kPictureBitmap);
    return TRUE;
}

// Folds several run types into one radio: 3 and 5 to 10 all give index 3, so 7 shows as tolerance
// analysis. A run type outside 0 to 10 gives -1. RunTypeOf cannot undo the folding.
int CMulrunTypePage::TypeIndexOf(int runType) {
    switch (runType) {
        case 0: return 0;
        case 1: return 1;
        case 2: return 2;
        case 4: return 4;
        default: return runType == 3 || (runType >= 5 && runType <= 10) ? 3 : -1;
    }
}

int CMulrunTypePage::RunTypeOf(int index) {
    return index >= 0 && index < kMulrunKindCount ? static_cast<int>(kMulrunKinds[index].runType) : -1;
}

// An index outside the table, such as -1 with no radio checked, leads to the parameter page.
int CMulrunTypePage::NextPageOf(int index) {
    return index >= 0 && index < kMulrunKindCount ? kMulrunKinds[index].nextPage : CMultipleRunWizardSheet::kParsInitsPage;
}

BOOL CMulrunTypePage::OnSetActive() {
    EnableWizardButtons(PSWIZB_NEXT);
    if (MulrunSettings* working = Working()) {
        const int index = TypeIndexOf(working->RunType);
        if (index >= 0) typeIndex = index;
        // The radio has to be set before UpdateDescription, which starts by reading the controls
        // back into typeIndex; without this push the old radio would overwrite the stored choice.
        UpdateData(FALSE);
        UpdateDescription();
    }
    typeIndexAtActivation = typeIndex;
    return CMulrunWizardPage::OnSetActive();
}

BOOL CMulrunTypePage::UpdateDescription() {
    UpdateData(TRUE);
    if (typeIndex >= 0 && typeIndex < kMulrunKindCount) {
        const MulrunKind& kind = kMulrunKinds[typeIndex];
        description.AssignWide(
            (MulrunText(kind.titleKey, kind.title) + L": " + MulrunText(kind.explanationKey, kind.explanation)).c_str());
    } else {
        description.AssignWide(L"Do something else.");
    }
    return UpdateData(FALSE);
}

void CMulrunTypePage::OnTypeClicked() { UpdateDescription(); }

// This class's map entry for kHelpButton is found before the base page's, so the button opens a
// fixed topic here instead of help on the stored run type.
void CMulrunTypePage::OnTypeHelp() { ShowHelpTopic(kHelpTopic, 12); }

LRESULT CMulrunTypePage::OnWizardNext() {
    if (!UpdateData(TRUE)) return -1;
    // Only a changed radio is written back. With a stored run type of 7 the page shows index 3;
    // Next without a click leaves 7, where an unconditional write would replace it with the
    // Sensitivity type.
    if (typeIndex != typeIndexAtActivation) {
        const int runType = RunTypeOf(typeIndex);
        if (runType < 0) return -1;
        if (MulrunSettings* working = Working()) working->RunType = runType;
    }
    // Pushed after the checks that return -1 and keep the wizard here, so a refused Next leaves no
    // entry on the page stack.
    PushPage(IDD);
    return NextPageOf(typeIndex);
}
