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
using CritPage = CMulrunCriteriumPage;
using OptPage = CMultipleRunOptimizationPage;
using DllPage = CMultipleRunDllPage;
using TolPage = CMulrunToleranceAnalysisPage;

// The usual style of a property page: a child window, created disabled and without WS_VISIBLE
// because the property sheet enables and shows it when its turn comes. WS_CAPTION is there for the
// caption text, which the sheet takes as the page's title.
constexpr DWORD kMulrunPageStyle = WS_CHILD | WS_DISABLED | WS_CAPTION | DS_3DLOOK;
// Auto radio buttons clear the others of their group by themselves. A group runs from an item with
// WS_GROUP to the next item that has it, so WS_GROUP is left out here and added only to the first
// radio of a set. Putting it in this constant would make each radio a group of its own, and
// several could then be checked at once.
constexpr DWORD kMulrunRadio = BS_AUTORADIOBUTTON | WS_TABSTOP;
constexpr DWORD kMulrunCheck = BS_AUTOCHECKBOX | WS_TABSTOP;
constexpr DWORD kMulrunButton = BS_PUSHBUTTON | WS_TABSTOP;
// ES_AUTOHSCROLL lets a number or path longer than the box be typed; without it, input stops at
// the right edge.
constexpr DWORD kMulrunEdit = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;
// There is no UDS_AUTOBUDDY or UDS_SETBUDDYINT, so the arrows neither attach themselves to the
// edit before them nor write a number into it; both are left to the page's code. Without
// WS_TABSTOP the Tab key goes past the arrows.
constexpr DWORD kMulrunSpin = UDS_ALIGNRIGHT | UDS_ARROWKEYS;
constexpr short kMulrunPageWidth = 294;
constexpr short kMulrunPageHeight = 246;

// Shared by all eight item lists, so the Help button has one id and one place on each page, and
// the base page's message map entry serves it unless a page maps the id itself. Its right edge is
// 241 + 50 = 291 and its bottom 229 + 14 = 243, which leaves 3 units to the page's border. Other
// items must stay clear of that corner. The comma after it belongs to the list.
#define MULRUN_HELP_BUTTON \
    {CMulrunWizardPage::kHelpButton, L"IDC_HELP_BUTTON", WC_BUTTON, kMulrunButton, 0, 241, 229, 50, 14, L"&Help"}

// The five radios must keep this sequence, which is that of kMulrunKinds. DDX_Radio counts
// positions, not ids or the digits in the names: the curve fitting radio is named with a 5 but
// stands third and gives index 2. WS_GROUP on the first radio opens the count, and WS_GROUP on the
// group box after the last one closes it. The radios are 14 units apart, from 38 to 94, so the
// last ends at 104, inside the box that ends at 110. The text in kDescription is a placeholder
// that UpdateDescription replaces.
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

// Each spin starts where its edit ends, here 50 + 50 = 100. The three start radios form one group,
// opened by WS_GROUP on the first and closed by the group box behind them, so a radio added to the
// set belongs between those two. kRedrawCheck is drawn at 94, right below kClearCheck, but stands
// last in the list, so the Tab key reaches it after Help. The letters marked with & differ from
// each other and from the H of Help; a new item needs a free one.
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

// Several controls share one place on purpose of use, not by layout accident: the mean and nominal
// rows both lie at 176, the deviation and percentage rows at 192, and the sweep and distribution
// boxes both at 172, 142 with their radios on top of each other. The page is readable only while
// one set of each pair is visible, which is what ShowControls of the base page can arrange. A
// control added to one set has to be shown and hidden with it. Each radio pair opens its own
// WS_GROUP, so the two choices stay independent even though they overlap.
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

// The bottom row reads as one sentence with an icon in it: the first word ends at 3 + 21 = 24, the
// icon fills 25 to 45, and the rest runs from 51 to 241, where the Help button begins. Widening
// any part means moving its neighbours. The text of kDescription is only a placeholder.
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

// Three runs of WS_GROUP matter here. The variable or value pair is closed by WS_GROUP on
// kCompareEdit, so that flag on an edit field is not a leftover. The five function radios are
// closed by their group box. Counted by position they are 0 to 4, while their names end in 1, 2,
// 3, 6 and 7, so the integral of the absolute value is index 3. The variable edits are read-only
// and get their text through the choose buttons; only the compare value and the bandwidth fields
// take typing.
const platform::DialogItemTemplate kMulrunCriteriumItems[] = {
    {CritPage::kDescription, L"IDC_GENERAL_DESCRIPTION_STATIC", WC_STATIC, SS_LEFT, 0, 3, 3, 288, 18,
     L"Choose the Variable(s) which should be used as the output result, for parameter sweeps this is optional"},
    {CritPage::kResultExplanation, L"IDC_RESULT_EXPL_STATIC", WC_STATIC, SS_LEFT, 0, 53, 27, 181, 8,
     L"Result = Function (var1 - var2) "},
    {CritPage::kVar1Group, L"IDC_VAR1_STATIC", WC_BUTTON, BS_GROUPBOX, 0, 3, 39, 288, 50, L"var1"},
    {CritPage::kVariableStatic, L"IDC_VARIABLE_STATIC", WC_STATIC, SS_LEFT, 0, 11, 52, 36, 8, L"Variable:"},
    {CritPage::kResultEdit, nullptr, WC_EDIT, kMulrunEdit | ES_READONLY, 0, 52, 51, 194, 14, L""},
    {CritPage::kResultClear, L"IDC_RESULT_VAR_CLEAR_BUTTON", WC_BUTTON, kMulrunButton, 0, 254, 50, 25, 14, L"Clear"},
    {CritPage::kResultChoose, L"IDC_OPT_VAR_CHOOSE", WC_BUTTON, kMulrunButton, 0, 180, 69, 66, 14,
     L"Choose Variable"},
    {CritPage::kVar2Group, L"IDC_VAR2_STATIC", WC_BUTTON, BS_GROUPBOX, 0, 3, 92, 288, 50, L"var2"},
    {CritPage::kCompareVariableRadio, L"IDC_VAR2_RADIO1", WC_BUTTON, kMulrunRadio | WS_GROUP, 0, 6, 105, 43, 10,
     L"Variable:"},
    {CritPage::kCompareValueRadio, L"IDC_VAR2_RADIO2", WC_BUTTON, kMulrunRadio, 0, 8, 124, 41, 10, L"Value:"},
    {CritPage::kCompareEdit, nullptr, WC_EDIT, kMulrunEdit | ES_READONLY | WS_GROUP, 0, 52, 103, 194, 14, L""},
    {CritPage::kCompareValueEdit, nullptr, WC_EDIT, kMulrunEdit, 0, 53, 122, 90, 14, L""},
    {CritPage::kCompareClear, L"IDC_COMPARE_VAR_CLEAR_BUTTON", WC_BUTTON, kMulrunButton, 0, 254, 103, 25, 14,
     L"Clear"},
    {CritPage::kCompareChoose, L"IDC_COMPARE_VAR_CHOOSE", WC_BUTTON, kMulrunButton, 0, 180, 122, 66, 14,
     L"Choose Variable"},
    {CritPage::kEndValueRadio, L"IDC_CRIT_METHOD_RADIO1", WC_BUTTON, kMulrunRadio | WS_GROUP, 0, 9, 157, 62, 10,
     L"End Value"},
    {CritPage::kSumAbsoluteRadio, L"IDC_CRIT_METHOD_RADIO2", WC_BUTTON, kMulrunRadio, 0, 72, 157, 88, 10,
     L"Sum Absolute Value"},
    {CritPage::kSumSquareRadio, L"IDC_CRIT_METHOD_RADIO3", WC_BUTTON, kMulrunRadio, 0, 72, 173, 88, 10,
     L"Sum Square Value"},
    {CritPage::kIntegralAbsoluteRadio, L"IDC_CRIT_METHOD_RADIO6", WC_BUTTON, kMulrunRadio, 0, 162, 157, 127, 10,
     L"Integral Absolute Value (Euler)"},
    {CritPage::kIntegralSquareRadio, L"IDC_CRIT_METHOD_RADIO7", WC_BUTTON, kMulrunRadio, 0, 162, 173, 127, 10,
     L"Integral Square Value (Euler)"},
    {CritPage::kFunctionGroup, L"IDC_CRIT_METHOD_STATIC", WC_BUTTON, BS_GROUPBOX | WS_GROUP, 0, 3, 145, 288, 43,
     L"Function"},
    {CritPage::kBandwidthGroup, L"IDC_BANDWIDTH_STATIC", WC_BUTTON, BS_GROUPBOX, 0, 3, 192, 224, 51, L"Bandwidth"},
    {CritPage::kSymmetricCheck, L"IDC_BELOW_ABOVE_CHECK", WC_BUTTON, kMulrunCheck, 0, 77, 202, 66, 10, L"Symmetric"},
    {CritPage::kBelowStatic, L"IDC_BELOW_ABOVE_STATIC", WC_STATIC, SS_LEFT, 0, 14, 209, 66, 8, L"Below/Above:"},
    {CritPage::kBelowEdit, nullptr, WC_EDIT, kMulrunEdit, 0, 14, 221, 60, 14, L""},
    {CritPage::kBelowPercent, nullptr, WC_STATIC, SS_LEFT, 0, 77, 224, 8, 8, L"%"},
    {CritPage::kAboveStatic, L"IDC_ABOVE_STATIC", WC_STATIC, SS_LEFT, 0, 128, 210, 50, 8, L"Above:"},
    {CritPage::kAboveEdit, nullptr, WC_EDIT, kMulrunEdit, 0, 127, 221, 60, 14, L""},
    {CritPage::kAbovePercent, nullptr, WC_STATIC, SS_LEFT, 0, 190, 224, 8, 8, L"%"},
    MULRUN_HELP_BUTTON,
};

// The names come from the page class, so the combo box and the page share one set of texts. The
// elements are listed by hand: a ninth method needs its own line here, after which the count
// passed to the combo box follows by itself through std::size.
const LPCWSTR kMulrunMethodItems[] = {
    CMultipleRunOptimizationPage::kMethodNames[0], CMultipleRunOptimizationPage::kMethodNames[1],
    CMultipleRunOptimizationPage::kMethodNames[2], CMultipleRunOptimizationPage::kMethodNames[3],
    CMultipleRunOptimizationPage::kMethodNames[4], CMultipleRunOptimizationPage::kMethodNames[5],
    CMultipleRunOptimizationPage::kMethodNames[6], CMultipleRunOptimizationPage::kMethodNames[7]};

// Serves optimization and curve fitting alike, since kMulrunKinds sends both to this page. The
// combo box height of 70 includes the dropped-down list, not just the closed field, so a smaller
// number shortens the list. CBS_SORT is absent, which keeps the entries in the order of
// kMulrunMethodItems, and CBS_DROPDOWNLIST allows no typed text. The minimize and maximize radios
// form one group, closed by the box behind them.
const platform::DialogItemTemplate kMulrunOptimizationItems[] = {
    {OptPage::kDescription, L"IDC_GENERAL_DESCRIPTION_STATIC", WC_STATIC, SS_LEFT, 0, 3, 3, 288, 18,
     L"Optimization can be performed using several methods. Choose the desired method and tolerance (accuracy of "
     L"the found result)."},
    {OptPage::kMethodStatic, L"IDC_METHOD_STATIC", WC_STATIC, SS_LEFT, 0, 8, 46, 38, 8, L"Method:"},
    {OptPage::kMethodCombo, nullptr, WC_COMBOBOX, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 0, 48, 44, 176, 70, L"",
     kMulrunMethodItems, std::size(kMulrunMethodItems)},
    {OptPage::kToleranceStatic, L"IDC_TOLERANCE_STATIC", WC_STATIC, SS_LEFT, 0, 6, 65, 40, 8, L"Tolerance:"},
    {OptPage::kToleranceEdit, nullptr, WC_EDIT, kMulrunEdit, 0, 48, 62, 40, 14, L""},
    {OptPage::kToleranceSpin, nullptr, UPDOWN_CLASS, kMulrunSpin, 0, 84, 62, 11, 14, L"Spin2"},
    {OptPage::kMinimizeRadio, L"IDC_MINMAX_RADIO1", WC_BUTTON, kMulrunRadio | WS_GROUP, 0, 234, 47, 54, 10,
     L"Minimize"},
    {OptPage::kMaximizeRadio, L"IDC_MINMAX_RADIO2", WC_BUTTON, kMulrunRadio, 0, 234, 62, 54, 10, L"Maximize"},
    {OptPage::kOptimizationGroup, L"IDC_OPT_VAR_STATIC", WC_BUTTON, BS_GROUPBOX | WS_GROUP, 0, 3, 31, 288, 50,
     L"Optimization"},
    {OptPage::kExplanationGroup, L"IDC_DESCRIPTION_STATIC", WC_BUTTON, BS_GROUPBOX, 0, 3, 87, 288, 98,
     L"Description"},
    {OptPage::kExplanation, L"IDC_DESCRIPTION_TEXT", WC_STATIC, SS_LEFT, 0, 9, 96, 272, 84, L"Description"},
    MULRUN_HELP_BUTTON,
};

// The file name field is not read-only, unlike the variable fields of the result page, so a name
// can be typed as well as browsed for, and the page must expect arbitrary text in it.
const platform::DialogItemTemplate kMulrunDllItems[] = {
    {DllPage::kDescription, L"IDC_GENERAL_DESCRIPTION_STATIC", WC_STATIC, SS_LEFT, 0, 3, 3, 288, 14,
     L"Select the DLL which can handle the multiple run simulation, see Helpfile for details."},
    {DllPage::kFileStatic, L"IDC_DLL_STATIC", WC_STATIC, SS_LEFT, 0, 3, 19, 101, 8, L"DLL-Filename:"},
    {DllPage::kFileEdit, nullptr, WC_EDIT, kMulrunEdit, 0, 3, 28, 171, 14, L""},
    {DllPage::kBrowseButton, L"IDC_DLL_BROWSE_BUTTON", WC_BUTTON, kMulrunButton, 0, 180, 28, 56, 14, L"Browse"},
    {DllPage::kSetupButton, L"IDC_SETUP_DLL_BUTTON", WC_BUTTON, kMulrunButton, 0, 3, 51, 64, 14, L"&Setup"},
    MULRUN_HELP_BUTTON,
};

// All six radios form one group, and the three hidden, disabled ones still count. By position
// Monte Carlo is 4 and the variation analysis 5; deleting the hidden items would make them 1 and 2
// for code that reads the group by position, as DDX_Radio does. Hidden radios lie at 110 and
// lower, outside the box that ends at 101, so showing one also calls for a new place. kDescription
// comes last in the list although it is drawn at the top, which is harmless for a static text that
// takes no focus.
const platform::DialogItemTemplate kMulrunToleranceItems[] = {
    {TolPage::kSensitivityRadio, L"IDC_TOL_TYPE_RADIO1", WC_BUTTON, kMulrunRadio | WS_GROUP, 0, 12, 34, 85, 10,
     L"Sensitivity"},
    {TolPage::kSingleParameterRadio, L"IDC_TOL_TYPE_RADIO2", WC_BUTTON, kMulrunRadio | WS_DISABLED,
     PLATFORM_ITEM_HIDDEN, 24, 110, 181, 10, L"Single Parameter Tolerance"},
    {TolPage::kMultipleParameterRadio, L"IDC_TOL_TYPE_RADIO5", WC_BUTTON, kMulrunRadio | WS_DISABLED,
     PLATFORM_ITEM_HIDDEN, 24, 126, 202, 10, L"Multiple Parameter Tolerance"},
    {TolPage::kAllocationRadio, L"IDC_TOL_TYPE_RADIO3", WC_BUTTON, kMulrunRadio | WS_DISABLED, PLATFORM_ITEM_HIDDEN,
     24, 142, 114, 10, L"Allocation"},
    {TolPage::kMonteCarloRadio, L"IDC_TOL_TYPE_RADIO4", WC_BUTTON, kMulrunRadio, 0, 12, 53, 89, 10, L"Monte Carlo"},
    {TolPage::kVariationRadio, L"IDC_TOL_TYPE_RADIO6", WC_BUTTON, kMulrunRadio, 0, 12, 71, 87, 10,
     L"Variation Analysis"},
    {TolPage::kTypeGroup, L"IDC_TOL_TYPE_STATIC", WC_BUTTON, BS_GROUPBOX | WS_GROUP, 0, 3, 21, 101, 80,
     L"Tolerance Type"},
    {TolPage::kExplanation, nullptr, WC_STATIC, SS_LEFT, 0, 118, 31, 164, 64, L"Explanation"},
    {TolPage::kExplanationGroup, L"IDC_EXPLANATION_BOX_STATIC", WC_BUTTON, BS_GROUPBOX, 0, 112, 21, 179, 80,
     L"Explanation"},
    MULRUN_HELP_BUTTON,
    {TolPage::kDescription, L"IDC_GENERAL_DESCRIPTION_STATIC", WC_STATIC, SS_LEFT, 0, 3, 3, 286, 18,
     L"Choose the kind of Tolerance Analysis thas should be performed"},
};

// Gives the pages one style, size and font. Dialog units are measured from the font, so another
// face or another size than 8 rescales every rectangle in the lists above. The position is 0, 0
// because the sheet places its pages itself.
#define MULRUN_PAGE(id, name, caption, items)                                                                  \
    platform::DialogTemplate {                                                                                \
        static_cast<UINT>(id), name, kMulrunPageStyle, 0, 0, 0, kMulrunPageWidth, kMulrunPageHeight, caption, \
            8, L"MS Sans Serif", PLATFORM_ITEMS(items)                                                        \
    }

// The id is what ties a template to the wizard's flow: the number OnWizardNext returns is taken as
// the dialog id of the page to open, so the ids here and those in kMulrunKinds have to come from
// the same sheet constants.
const platform::DialogTemplate kMulrunTypeTemplate =
    MULRUN_PAGE(Sheet::kTypePage, L"IDD_MULRUNTYPE_PAGE", L"Multiple Run Wizard", kMulrunTypeItems);
const platform::DialogTemplate kMulrunOptimizationTemplate = MULRUN_PAGE(
    Sheet::kOptimizationPage, L"IDD_MULRUN_OPTIMIZATION_PAGE", L"Optimization/CurveFitting", kMulrunOptimizationItems);
const platform::DialogTemplate kMulrunPropertiesTemplate = MULRUN_PAGE(
    Sheet::kPropertiesPage, L"IDD_MULTIPLE_RUN_PROPS_PAGE", L"Multiple Run Properties", kMulrunPropertiesItems);
const platform::DialogTemplate kMulrunDllTemplate =
    MULRUN_PAGE(Sheet::kDllPage, L"IDD_MULRUN_DLL_PROP_PAGE", L"DLL", kMulrunDllItems);
// The parameter sweep leads here straight from the type page, and NextPageOf also falls back to
// this page for an index outside its table.
const platform::DialogTemplate kMulrunParsInitsTemplate = MULRUN_PAGE(
    Sheet::kParsInitsPage, L"IDD_PARS_INITS_MULRUN_PAGE", L"Parameters/Initial values", kMulrunParsInitsItems);
const platform::DialogTemplate kMulrunToleranceTemplate = MULRUN_PAGE(
    Sheet::kTolerancePage, L"IDD_MULRUN_TOLERANCE_ANAL_PAGE", L"Tolerance Analysis", kMulrunToleranceItems);
const platform::DialogTemplate kMulrunCriteriumTemplate =
    MULRUN_PAGE(Sheet::kCriteriumPage, L"IDC_MULRUN_RESULT_VARIABLE_PAGE", L"Result", kMulrunCriteriumItems);
const platform::DialogTemplate kMulrunFinishTemplate =
    MULRUN_PAGE(Sheet::kFinishPage, L"IDD_MULRUN_FINISH_PAGE", L"Multiple Run Finish", kMulrunFinishItems);

// A template has to be listed here as well as defined. One that is left out still builds, but is
// not part of the table handed to the resource layer below.
const platform::ResourceEntry kMulrunWizardResources[] = {
    PLATFORM_DIALOG(kMulrunTypeTemplate),      PLATFORM_DIALOG(kMulrunOptimizationTemplate),
    PLATFORM_DIALOG(kMulrunPropertiesTemplate), PLATFORM_DIALOG(kMulrunDllTemplate),
    PLATFORM_DIALOG(kMulrunParsInitsTemplate),  PLATFORM_DIALOG(kMulrunToleranceTemplate),
    PLATFORM_DIALOG(kMulrunCriteriumTemplate),  PLATFORM_DIALOG(kMulrunFinishTemplate),
};
// The templates and this table sit in an unnamed namespace, so no other source can refer to them
// by name. This line is their only way out, and pages then ask for a template by its id, as
// CMulrunTypePage does with SimulatorDialogTemplate.
PLATFORM_MODULE_RESOURCES(kMulrunWizardResources);

}  // namespace
