// The dialog templates of the multiple-run wizard's pages (201 to 204, 214
// to 216 and 224), all 294 x 246 dialog units. Items are in tab order;
// rectangles in dialog units.

#include "multirun/MultipleRunWizardSheet.h"
#include "platform/ctrlconst.h"
#include "platform/resources.h"
#include "platform/winconst.h"

namespace {

using Sheet = CMultipleRunWizardSheet;
using TypePage = CMulrunTypePage;
using ParsPage = CMulrunParsInitsPage;
using PropsPage = CMulrunPropertiesPage;
using FinishPage = CMulrunFinishPage;

constexpr DWORD kMulrunPageStyle = WS_CHILD | WS_DISABLED | WS_CAPTION | DS_3DLOOK;
constexpr DWORD kMulrunRadio = BS_AUTORADIOBUTTON | WS_TABSTOP;
constexpr DWORD kMulrunCheck = BS_AUTOCHECKBOX | WS_TABSTOP;
constexpr DWORD kMulrunButton = BS_PUSHBUTTON | WS_TABSTOP;
constexpr DWORD kMulrunEdit = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;
constexpr DWORD kMulrunSpin = UDS_ALIGNRIGHT | UDS_ARROWKEYS;
constexpr short kMulrunPageWidth = 294;
constexpr short kMulrunPageHeight = 246;

#define MULRUN_HELP_BUTTON \
    {CMulrunWizardPage::kHelpButton, L"IDC_HELP_BUTTON", WC_BUTTON, kMulrunButton, 0, 241, 229, 50, 14, L"&Help"}

const platform::DialogItemTemplate kMulrunTypeItems[] = {
    {TypePage::kPicture, nullptr, WC_STATIC, SS_BITMAP | SS_SUNKEN, 0, 3, 3, 97, 169, L""},
    {TypePage::kIntroStatic, L"IDC_DESCRIPTION_STATIC", WC_STATIC, SS_LEFT, 0, 107, 5, 182, 18,
     L"Select the kind of multiple run you would like to perform."},
    {TypePage::kSweepRadio, L"IDC_MULRUN_TYPE_RADIO1", WC_BUTTON, kMulrunRadio | WS_GROUP, 0, 117, 38, 160, 10,
     L"Parameter Sweep"},
    {TypePage::kOptimizationRadio, L"IDC_MULRUN_TYPE_RADIO2", WC_BUTTON, kMulrunRadio, 0, 117, 52, 160, 10,
     L"Optimization"},
    {TypePage::kCurveFitRadio, L"IDC_MULRUN_TYPE_RADIO5", WC_BUTTON, kMulrunRadio, 0, 117, 66, 160, 10,
     L"Curve Fitting"},
    {TypePage::kToleranceRadio, L"IDC_MULRUN_TYPE_RADIO3", WC_BUTTON, kMulrunRadio, 0, 117, 80, 160, 10,
     L"Tolerance Analysis"},
    {TypePage::kLibraryRadio, L"IDC_MULRUN_TYPE_RADIO4", WC_BUTTON, kMulrunRadio, 0, 117, 94, 160, 10,
     L"External (DLL)"},
    {TypePage::kTypeGroup, L"IDC_MULRUN_TYPE_STATIC", WC_BUTTON, BS_GROUPBOX | WS_GROUP, 0, 107, 26, 182, 84,
     L"Multiple Run Type"},
    {TypePage::kDescriptionGroup, L"IDC_DESCR_STATIC", WC_BUTTON, BS_GROUPBOX, 0, 107, 116, 182, 70, L"Description"},
    {TypePage::kDescription, nullptr, WC_STATIC, SS_LEFT, 0, 113, 128, 170, 54, L"What does it do?"},
    MULRUN_HELP_BUTTON,
};

const platform::DialogItemTemplate kMulrunPropertiesItems[] = {
    {PropsPage::kStepsStatic, L"IDC_STEPS_STATIC", WC_STATIC, SS_LEFT, 0, 7, 9, 40, 8, L"Steps:"},
    {PropsPage::kStepsEdit, nullptr, WC_EDIT, kMulrunEdit, 0, 50, 7, 50, 12, L""},
    {PropsPage::kStepsSpin, nullptr, UPDOWN_CLASS, kMulrunSpin, 0, 100, 7, 10, 12, L""},
    {PropsPage::kActualStatic, L"IDC_ACTUAL_STEPS_STATIC", WC_STATIC, SS_LEFT, 0, 122, 9, 90, 8,
     L"Actual Number of Steps:"},
    {PropsPage::kActualRuns, nullptr, WC_STATIC, SS_LEFT, 0, 214, 9, 70, 8, L"10"},
    {PropsPage::kCopyStatesCheck, L"IDC_COPY_STATES_CHECK", WC_BUTTON, kMulrunCheck | BS_MULTILINE, 0, 7, 26, 280, 20,
     L"Copy &From States (use end result from previous run as starting value for the next run)"},
    {PropsPage::kJoinCheck, L"IDC_JOIN_PARS_CHECK", WC_BUTTON, kMulrunCheck, 0, 7, 52, 200, 10,
     L"&Join Parameter Variation"},
    {PropsPage::kDrawCheck, L"IDC_DRAW_DURING_SIMULATION", WC_BUTTON, kMulrunCheck, 0, 7, 66, 200, 10,
     L"&Draw During Simulation"},
    {PropsPage::kClearCheck, L"IDC_CLEAR_AFTER_RUN", WC_BUTTON, kMulrunCheck, 0, 7, 80, 200, 10,
     L"&Clear After Every Run"},
    {PropsPage::kStartNominalRadio, L"IDC_OPT_START_RADIO1", WC_BUTTON, kMulrunRadio | WS_GROUP, 0, 17, 124, 260, 10,
     L"Start with nominal Value"},
    {PropsPage::kStartSweepRadio, L"IDC_OPT_START_RADIO2", WC_BUTTON, kMulrunRadio, 0, 17, 138, 260, 10,
     L"Start with parameter sweep and use best result"},
    {PropsPage::kStartRandomRadio, L"IDC_OPT_START_RADIO3", WC_BUTTON, kMulrunRadio, 0, 17, 152, 260, 10,
     L"Start with random values and use best result"},
    {PropsPage::kOptimizationGroup, L"IDC_OPTIMIZATION_STATIC", WC_BUTTON, BS_GROUPBOX | WS_GROUP, 0, 7, 110, 280, 58,
     L"Optimization/Curve Fit Options"},
    MULRUN_HELP_BUTTON,
    {PropsPage::kRedrawCheck, L"IDC_REDRAW_AFTER_RUN", WC_BUTTON, kMulrunCheck, 0, 7, 94, 200, 10,
     L"&Redraw After Every Run"},
};

const platform::DialogItemTemplate kMulrunParsInitsItems[] = {
    {ParsPage::kDescription, L"IDC_GENERAL_DESCRIPTION_STATIC", WC_STATIC, SS_LEFT, 0, 7, 4, 280, 18,
     L"Choose the Parameters which can be varied in between the simulations"},
    {ParsPage::kListStatic, L"IDC_PARS_INITS_STATIC", WC_STATIC, SS_LEFT, 0, 7, 25, 120, 8, L"Parameter/Initial Values"},
    {ParsPage::kList, nullptr, WC_LISTVIEW, LVS_REPORT | LVS_SINGLESEL | WS_BORDER | WS_TABSTOP, 0, 7, 35, 222, 100,
     L""},
    {ParsPage::kAddButton, L"IDC_ADD_PAR_INIT_BUT", WC_BUTTON, kMulrunButton, 0, 235, 35, 54, 14, L"&Add"},
    {ParsPage::kAddGroupButton, L"IDC_ADD_PAR_INIT_GROUP_BUT", WC_BUTTON, kMulrunButton, 0, 235, 53, 54, 14,
     L"Add &Group"},
    {ParsPage::kDeleteButton, L"IDC_DEL_PAR_INIT_BUT", WC_BUTTON, kMulrunButton, 0, 235, 71, 54, 14, L"&Delete"},
    {ParsPage::kMinimumStatic, L"IDC_MIN_STATIC", WC_STATIC, SS_LEFT, 0, 7, 146, 84, 8, L"Minimum:"},
    {ParsPage::kMaximumStatic, L"IDC_MAX_STATIC", WC_STATIC, SS_LEFT, 0, 7, 162, 84, 8, L"Maximum:"},
    {ParsPage::kMinimumEdit, nullptr, WC_EDIT, kMulrunEdit, 0, 94, 144, 56, 12, L""},
    {ParsPage::kMinimumSpin, nullptr, UPDOWN_CLASS, kMulrunSpin, 0, 150, 144, 10, 12, L""},
    {ParsPage::kMaximumEdit, nullptr, WC_EDIT, kMulrunEdit, 0, 94, 160, 56, 12, L""},
    {ParsPage::kMaximumSpin, nullptr, UPDOWN_CLASS, kMulrunSpin, 0, 150, 160, 10, 12, L""},
    {ParsPage::kMeanStatic, L"IDC_MEAN_STATIC", WC_STATIC, SS_LEFT, 0, 7, 178, 84, 8, L"Nominal Value(mean):"},
    {ParsPage::kMeanEdit, nullptr, WC_EDIT, kMulrunEdit, 0, 94, 176, 56, 12, L""},
    {ParsPage::kMeanSpin, nullptr, UPDOWN_CLASS, kMulrunSpin, 0, 150, 176, 10, 12, L""},
    {ParsPage::kDeviationStatic, L"IDC_VARIANCE_STATIC", WC_STATIC, SS_LEFT, 0, 7, 194, 84, 8, L"Deviation:"},
    {ParsPage::kDeviationEdit, nullptr, WC_EDIT, kMulrunEdit, 0, 94, 192, 56, 12, L""},
    {ParsPage::kDeviationSpin, nullptr, UPDOWN_CLASS, kMulrunSpin, 0, 150, 192, 10, 12, L""},
    {ParsPage::kNominalStatic, L"IDC_NOMINAL_VALUE_STATIC", WC_STATIC, SS_LEFT, 0, 7, 178, 84, 8, L"Nominal Value:"},
    {ParsPage::kNominalEdit, nullptr, WC_EDIT, kMulrunEdit, 0, 94, 176, 56, 12, L""},
    {ParsPage::kNominalSpin, nullptr, UPDOWN_CLASS, kMulrunSpin, 0, 150, 176, 10, 12, L""},
    {ParsPage::kPercentageStatic, L"IDC_PERC_VARY_STATIC", WC_STATIC, SS_LEFT, 0, 7, 194, 84, 8,
     L"Vary with Percentage:"},
    {ParsPage::kPercentageEdit, nullptr, WC_EDIT, kMulrunEdit, 0, 94, 192, 56, 12, L""},
    {ParsPage::kPercentageSpin, nullptr, UPDOWN_CLASS, kMulrunSpin, 0, 150, 192, 10, 12, L""},
    {ParsPage::kPercentSign, L"IDC_VARY_PERC_STATIC", WC_STATIC, SS_LEFT, 0, 163, 194, 10, 8, L"%"},
    {ParsPage::kLinearRadio, L"IDC_LINLOG_RADIO", WC_BUTTON, kMulrunRadio | WS_GROUP, 0, 180, 156, 100, 10,
     L"&Linear"},
    {ParsPage::kLogarithmicRadio, L"IDC_LINLOG_RADIO2", WC_BUTTON, kMulrunRadio, 0, 180, 170, 100, 10,
     L"L&ogarithmic"},
    {ParsPage::kSweepGroup, L"IDC_LOGLIN_STATIC", WC_BUTTON, BS_GROUPBOX | WS_GROUP, 0, 172, 142, 115, 44, L"Sweep"},
    {ParsPage::kUniformRadio, L"IDC_DISTRIBUTION_RADIO1", WC_BUTTON, kMulrunRadio | WS_GROUP, 0, 180, 156, 100, 10,
     L"&Uniform"},
    {ParsPage::kGaussianRadio, L"IDC_DISTRIBUTION_RADIO2", WC_BUTTON, kMulrunRadio, 0, 180, 170, 100, 10,
     L"Gau&ssian"},
    {ParsPage::kDistributionGroup, L"IDC_DISTR_KIND_STATIC", WC_BUTTON, BS_GROUPBOX | WS_GROUP, 0, 172, 142, 115, 44,
     L"Distribution"},
    MULRUN_HELP_BUTTON,
};

const platform::DialogItemTemplate kMulrunFinishItems[] = {
    {FinishPage::kPicture, nullptr, WC_STATIC, SS_BITMAP | SS_SUNKEN, 0, 3, 3, 141, 94, L""},
    {FinishPage::kDescriptionGroup, L"IDC_DESCRIPTION_BOX_STATIC", WC_BUTTON, BS_GROUPBOX, 0, 113, 101, 178, 114,
     L"Description"},
    {FinishPage::kDescription, L"IDC_DESCRIPTION_TEXT", WC_STATIC, SS_LEFT, 0, 117, 111, 168, 100, L"Static"},
    {FinishPage::kPressStatic, L"IDC_PRESS_STATIC", WC_STATIC, SS_LEFT, 0, 3, 229, 21, 8, L"Press"},
    {FinishPage::kIcon, nullptr, WC_STATIC, SS_ICON, 0, 25, 223, 20, 20, L""},
    {FinishPage::kPress2Static, L"IDC_PRESS2_STATIC", WC_STATIC, SS_LEFT, 0, 51, 229, 190, 8,
     L"from the button bar, to start the multiple run simulation."},
    MULRUN_HELP_BUTTON,
};

// The pages whose own controls are still to come show their Help button.
const platform::DialogItemTemplate kMulrunHelpOnlyItems[] = {MULRUN_HELP_BUTTON};

#define MULRUN_PAGE(id, name, caption, items)                                                                  \
    platform::DialogTemplate {                                                                                \
        static_cast<UINT>(id), name, kMulrunPageStyle, 0, 0, 0, kMulrunPageWidth, kMulrunPageHeight, caption, \
            8, L"MS Sans Serif", PLATFORM_ITEMS(items)                                                        \
    }

const platform::DialogTemplate kMulrunTypeTemplate =
    MULRUN_PAGE(Sheet::kTypePage, L"IDD_MULRUNTYPE_PAGE", L"Multiple Run Wizard", kMulrunTypeItems);
const platform::DialogTemplate kMulrunOptimizationTemplate = MULRUN_PAGE(
    Sheet::kOptimizationPage, L"IDD_MULRUN_OPTIMIZATION_PAGE", L"Optimization/CurveFitting", kMulrunHelpOnlyItems);
const platform::DialogTemplate kMulrunPropertiesTemplate = MULRUN_PAGE(
    Sheet::kPropertiesPage, L"IDD_MULTIPLE_RUN_PROPS_PAGE", L"Multiple Run Properties", kMulrunPropertiesItems);
const platform::DialogTemplate kMulrunDllTemplate =
    MULRUN_PAGE(Sheet::kDllPage, L"IDD_MULRUN_DLL_PROP_PAGE", L"DLL", kMulrunHelpOnlyItems);
const platform::DialogTemplate kMulrunParsInitsTemplate = MULRUN_PAGE(
    Sheet::kParsInitsPage, L"IDD_PARS_INITS_MULRUN_PAGE", L"Parameters/Initial values", kMulrunParsInitsItems);
const platform::DialogTemplate kMulrunToleranceTemplate = MULRUN_PAGE(
    Sheet::kTolerancePage, L"IDD_MULRUN_TOLERANCE_ANAL_PAGE", L"Tolerance Analysis", kMulrunHelpOnlyItems);
const platform::DialogTemplate kMulrunCriteriumTemplate =
    MULRUN_PAGE(Sheet::kCriteriumPage, L"IDC_MULRUN_RESULT_VARIABLE_PAGE", L"Result", kMulrunHelpOnlyItems);
const platform::DialogTemplate kMulrunFinishTemplate =
    MULRUN_PAGE(Sheet::kFinishPage, L"IDD_MULRUN_FINISH_PAGE", L"Multiple Run Finish", kMulrunFinishItems);

const platform::ResourceEntry kMulrunWizardResources[] = {
    PLATFORM_DIALOG(kMulrunTypeTemplate),      PLATFORM_DIALOG(kMulrunOptimizationTemplate),
    PLATFORM_DIALOG(kMulrunPropertiesTemplate), PLATFORM_DIALOG(kMulrunDllTemplate),
    PLATFORM_DIALOG(kMulrunParsInitsTemplate),  PLATFORM_DIALOG(kMulrunToleranceTemplate),
    PLATFORM_DIALOG(kMulrunCriteriumTemplate),  PLATFORM_DIALOG(kMulrunFinishTemplate),
};
PLATFORM_MODULE_RESOURCES(kMulrunWizardResources);

}  // namespace
