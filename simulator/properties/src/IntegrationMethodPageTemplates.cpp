// The dialog templates of the integration-method pages, resources of this
// library. Spins carry no buddy style of their own: they rest at 10 and the
// page steps the edit's value.

#include "platform/commctrl.h"
#include "platform/dlgres.h"
#include "platform/resources.h"
#include "properties/IntegrationMethodPages.h"

namespace {

using namespace method_page;

// The caption style goes with the title each template gives, which the property sheet shows as the
// tab's text.
constexpr DWORD kMethodPageStyle = WS_CHILD | WS_CAPTION;
constexpr DWORD kMethodEditStyle = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;
// With neither UDS_ALIGNRIGHT nor UDS_SETBUDDYINT, a spin does not place itself beside an edit or
// write a number into it. Every template therefore positions its spins by hand, at the edit's x
// plus its width.
constexpr DWORD kMethodSpinStyle = UDS_ARROWKEYS;
// An automatic check box toggles itself when clicked, so no click handler is needed to change its
// mark.
constexpr DWORD kMethodCheckStyle = BS_AUTOCHECKBOX | WS_TABSTOP;
constexpr DWORD kMethodButtonStyle = BS_PUSHBUTTON | WS_TABSTOP;

// Expands to three array entries with no comma after the last, so the use supplies it. The edit
// starts at 60 and is 80 wide, which puts the spin at 140, flush with its right edge.
#define METHOD_PAGE_STEP_SIZE                                                                                          \
    {kStepSizeLabel, L"IDC_STEP_SIZE_STATIC", WC_STATIC, SS_LEFT, 0, 7, 12, 50, 8, L"Step Size :"},                    \
        {kStepSize, L"IDC_STEP_SIZE_EDIT", WC_EDIT, kMethodEditStyle, 0, 60, 10, 80, 12, L""},                         \
        {kStepSizeSpin, L"IDC_STEP_SIZE_SPIN", UPDOWN_CLASS, kMethodSpinStyle, 0, 140, 10, 10, 12, L""}

// Help ends at 43 + 14 = 57, inside the height of 64 that the pages using this macro have.
#define METHOD_PAGE_FIXED_HELP                                                                                         \
    { kHelpFixed, L"IDC_HELP_BUTTON", WC_BUTTON, kMethodButtonStyle, 0, 157, 43, 50, 14, L"&Help" }

// The check box stays in the template, though hidden, because the Euler page's binding has a row
// for kAutoStepSize. Taking it out would leave that row without a control.
const platform::DialogItemTemplate kEulerPageItems[] = {
    METHOD_PAGE_STEP_SIZE,
    {kAutoStepSize, L"IDC_AUTO_STEP_CHECK", WC_BUTTON, kMethodCheckStyle, PLATFORM_ITEM_HIDDEN, 160, 11, 40, 10,
     L"Auto"},
    METHOD_PAGE_FIXED_HELP,
};
// Three pages share this array. It needs no automatic-step check box, since the binding gives that
// row to the Euler page alone.
const platform::DialogItemTemplate kFixedStepPageItems[] = {METHOD_PAGE_STEP_SIZE, METHOD_PAGE_FIXED_HELP};

// The IDD joins the template to its page class and to the layout whose dialog field holds the same
// number.
const platform::DialogTemplate kEulerPage = {CEulerMethodPage::IDD, L"IDD_EULER_PAGE", kMethodPageStyle, 0, 0, 0, 214,
                                             64, L"Euler", 8, L"MS Sans Serif", PLATFORM_ITEMS(kEulerPageItems)};
// Control ids repeat from page to page without conflict, since each page is a window of its own
// and looks up only its own children.
const platform::DialogTemplate kRungeKutta2Page = {
    CRungeKutta2Page::IDD, L"IDD_RUNGE_KUTTA_2_PAGE", kMethodPageStyle, 0, 0, 0, 214, 64, L"Runge Kutta 2", 8,
    L"MS Sans Serif", PLATFORM_ITEMS(kFixedStepPageItems)};
const platform::DialogTemplate kRungeKutta4Page = {
    CRungeKutta4Page::IDD, L"IDD_RUNGE_KUTTA_4_PAGE", kMethodPageStyle, 0, 0, 0, 214, 64, L"Runge Kutta 4", 8,
    L"MS Sans Serif", PLATFORM_ITEMS(kFixedStepPageItems)};
// A change to kFixedStepPageItems moves controls on this page and on both Runge Kutta pages above.
const platform::DialogTemplate kAdamsBashforthPage = {
    CAdamsBashforthPage::IDD, L"IDD_ADAMS_BASHFORTH_PAGE", kMethodPageStyle, 0, 0, 0, 214, 64, L"Adams Bashforth 2", 8,
    L"MS Sans Serif", PLATFORM_ITEMS(kFixedStepPageItems)};

// The longer tolerance label needs 66 units, so the edits start at 75 and the spins at 75 + 80 =
// 155, instead of the 60 and 140 of the fixed-step macro. The slider spans 7 to 207. Its three
// captions are aligned left, centre and right, so that they fall under its left end, its middle
// (77 + 30 = 107) and its right end (147 + 60 = 207). Captions that no code addresses take
// IDC_STATIC, which is -1 and so needs the cast to UINT.
const platform::DialogItemTemplate kBackwardEulerPageItems[] = {
    {kStepSizeLabel, L"IDC_STEP_SIZE_STATIC", WC_STATIC, SS_LEFT, 0, 7, 12, 66, 8, L"Step Size :"},
    {kStepSize, L"IDC_STEP_SIZE_EDIT", WC_EDIT, kMethodEditStyle, 0, 75, 10, 80, 12, L""},
    {kStepSizeSpin, L"IDC_STEP_SIZE_SPIN", UPDOWN_CLASS, kMethodSpinStyle, 0, 155, 10, 10, 12, L""},
    {static_cast<UINT>(IDC_STATIC), L"IDC_STATIC", WC_STATIC, SS_LEFT, 0, 7, 30, 66, 8, L"Relative Tolerance:"},
    {kRelative, L"IDC_REL_ERROR_EDIT", WC_EDIT, kMethodEditStyle, 0, 75, 28, 80, 12, L""},
    {kRelativeSpin, L"IDC_REL_ERROR_SPIN", UPDOWN_CLASS, kMethodSpinStyle, 0, 155, 28, 10, 12, L""},
    {kAlphaSlider, L"IDC_ALPHA_SLIDER", TRACKBAR_CLASS, TBS_HORZ | TBS_AUTOTICKS | WS_TABSTOP, 0, 7, 48, 200, 18,
     L""},
    {static_cast<UINT>(IDC_STATIC), L"IDC_STATIC", WC_STATIC, SS_LEFT, 0, 7, 68, 60, 8, L"Forward Euler"},
    {static_cast<UINT>(IDC_STATIC), L"IDC_STATIC", WC_STATIC, SS_CENTER, 0, 77, 68, 60, 8, L"Trapezoidal"},
    {static_cast<UINT>(IDC_STATIC), L"IDC_STATIC", WC_STATIC, SS_RIGHT, 0, 147, 68, 60, 8, L"Backward Euler"},
    {kHelpFixed, L"IDC_HELP_BUTTON", WC_BUTTON, kMethodButtonStyle, 0, 157, 85, 50, 14, L"&Help"},
};
// The extra rows push Help down to 85, where it ends at 99; hence 106 for the height.
const platform::DialogTemplate kBackwardEulerPage = {
    CBackwardEulerPage::IDD, L"IDD_BACKWARD_EULER_PAGE", kMethodPageStyle, 0, 0, 0, 214, 106, L"Backward Euler", 8,
    L"MS Sans Serif", PLATFORM_ITEMS(kBackwardEulerPageItems)};

// A single caption and nothing to edit, which matches a layout that has neither rows nor a Help
// button.
const platform::DialogItemTemplate kGenAdamsMoultonPageItems[] = {
    {static_cast<UINT>(IDC_STATIC), L"IDC_STATIC", WC_STATIC, SS_CENTER, 0, 7, 30, 115, 8,
     L"Generalized Adams Moulton"},
};
// With only the caption to hold, the page is 129 by 71: the text's 115 units and a margin of 7 on
// each side.
const platform::DialogTemplate kGenAdamsMoultonPage = {
    CGenAdamsMoultonPage::IDD, L"IDD_GEN_ADAMS_MOULTON_PAGE", kMethodPageStyle, 0, 0, 0, 129, 71,
    L"Generalized Adams Moulton", 8, L"MS Sans Serif", PLATFORM_ITEMS(kGenAdamsMoultonPageItems)};

// The variable-step layout: the tolerances, the step-size limits, Help.
#define METHOD_PAGE_TOLERANCES(editWidth)                                                                              \
    {static_cast<UINT>(IDC_STATIC), L"IDC_STATIC", WC_BUTTON, BS_GROUPBOX, 0, 7, 7, 200, 44, L"Integration Error"},    \
        {kAbsoluteLabel, L"IDC_ABSOLUTE_STATIC", WC_STATIC, SS_LEFT, 0, 15, 20, 50, 8, L"&Absolute :"},                \
        {kAbsolute, L"IDC_ABS_ERROR_EDIT", WC_EDIT, kMethodEditStyle, 0, 70, 18, editWidth, 12, L""},                  \
        {static_cast<UINT>(IDC_STATIC), L"IDC_STATIC", WC_STATIC, SS_LEFT, 0, 15, 34, 50, 8, L"&Relative :"},          \
        {kRelative, L"IDC_REL_ERROR_EDIT", WC_EDIT, kMethodEditStyle, 0, 70, 32, editWidth, 12, L""}
// Kept apart from the tolerance edits so that a page can leave the spins out. The x of 150 is
// right only for an edit width of 80, as 70 + 80 = 150; with a width of 90 the edits reach 160 and
// would lie under the spins.
#define METHOD_PAGE_TOLERANCE_SPINS                                                                                    \
    {kAbsoluteSpin, L"IDC_ABS_ERROR_SPIN", UPDOWN_CLASS, kMethodSpinStyle, 0, 150, 18, 10, 12, L""},                   \
        {kRelativeSpin, L"IDC_REL_ERROR_SPIN", UPDOWN_CLASS, kMethodSpinStyle, 0, 150, 32, 10, 12, L""}
// Each check box stands just before the edit it governs, and its text serves as that edit's label.
// The width is a parameter because the page without spins lets its edits take up the free room.
#define METHOD_PAGE_STEP_LIMITS(editWidth)                                                                             \
    {static_cast<UINT>(IDC_STATIC), L"IDC_STATIC", WC_BUTTON, BS_GROUPBOX, 0, 7, 56, 200, 44, L"Step Size"},           \
        {kUseInitial, L"IDC_INITIAL_STEP_CHECK", WC_BUTTON, kMethodCheckStyle, 0, 15, 69, 52, 10, L"&Initial :"},      \
        {kInitial, L"IDC_INITIAL_STEP_EDIT", WC_EDIT, kMethodEditStyle, 0, 70, 68, editWidth, 12, L""},                \
        {kUseMaximum, L"IDC_MAXIMUM_STEP_CHECK", WC_BUTTON, kMethodCheckStyle, 0, 15, 83, 52, 10, L"&Maximum :"},      \
        {kMaximum, L"IDC_MAXIMUM_STEP_EDIT", WC_EDIT, kMethodEditStyle, 0, 70, 82, editWidth, 12, L""}
// The y values 68 and 82 repeat those of the two step edits, so moving an edit means moving its
// spin here too.
#define METHOD_PAGE_STEP_LIMIT_SPINS                                                                                   \
    {kInitialSpin, L"IDC_INITIAL_STEP_SPIN", UPDOWN_CLASS, kMethodSpinStyle, 0, 150, 68, 10, 12, L""},                 \
        {kMaximumSpin, L"IDC_MAXIMUM_STEP_SPIN", UPDOWN_CLASS, kMethodSpinStyle, 0, 150, 82, 10, 12, L""}
// The caller gives y because the content above differs in height: 108 on the pages 130 high, 186
// on the Vode page. WS_GROUP ends the group before it; on the Vode page that keeps Help out of the
// arrow-key group of the last radio pair.
#define METHOD_PAGE_VARIABLE_HELP(y)                                                                                   \
    { kHelpVariable, L"IDC_HELP_VARIABLE_BUTTON", WC_BUTTON, kMethodButtonStyle | WS_GROUP, 0, 157, y, 50, 14, L"&Help" }

// The order of the entries is the tab order. A label with a mnemonic must come straight before its
// edit, because Alt+R on "&Relative :" moves the focus to the next control that can take it. The
// spins have no WS_TABSTOP, so listing them after the edits adds no stops for the Tab key.
const platform::DialogItemTemplate kVariableStepPageItems[] = {
    METHOD_PAGE_TOLERANCES(80), METHOD_PAGE_TOLERANCE_SPINS, METHOD_PAGE_STEP_LIMITS(80),
    METHOD_PAGE_STEP_LIMIT_SPINS, METHOD_PAGE_VARIABLE_HELP(108),
};
// Help ends at 108 + 14 = 122, which leaves 8 units below it in the height of 130.
const platform::DialogTemplate kRungeKuttaFehlbergPage = {
    CRungeKuttaFehlbergPage::IDD, L"IDD_RUNGE_KUTTA_FEHLBERG_PAGE", kMethodPageStyle, 0, 0, 0, 214, 130,
    L"Runge Kutta Fehlberg", 8, L"MS Sans Serif", PLATFORM_ITEMS(kVariableStepPageItems)};
// Shares its items with the Fehlberg page; the two differ in the binding rows chosen by their page
// bits, not in their controls.
const platform::DialogTemplate kBDFMethodPage = {
    CBDFMethodPage::IDD, L"IDD_BDF_METHOD_PAGE", kMethodPageStyle, 0, 0, 0, 214, 130, L"BDF Method", 8,
    L"MS Sans Serif", PLATFORM_ITEMS(kVariableStepPageItems)};

// The added check box ends at 7 + 110 = 117, left of Help at 157, so both fit on one line and the
// page stays as high as the other variable-step pages.
const platform::DialogItemTemplate kMeBDFiMethodPageItems[] = {
    METHOD_PAGE_TOLERANCES(80), METHOD_PAGE_TOLERANCE_SPINS, METHOD_PAGE_STEP_LIMITS(80),
    METHOD_PAGE_STEP_LIMIT_SPINS,
    {kSmartConstraintSolving, L"IDC_SMART_CONSTRAINT_CHECK", WC_BUTTON, kMethodCheckStyle, 0, 7, 110, 110, 10,
     L"Smart Constraint Solving"},
    METHOD_PAGE_VARIABLE_HELP(108),
};
// A property sheet would size itself for its largest page, so keeping the common 214 by 130 avoids
// empty space around this one.
const platform::DialogTemplate kMeBDFiMethodPage = {
    CMeBDFiMethodPage::IDD, L"IDD_MEBDFI_METHOD_PAGE", kMethodPageStyle, 0, 0, 0, 214, 130,
    L"Modified BDF Method", 8, L"MS Sans Serif", PLATFORM_ITEMS(kMeBDFiMethodPageItems)};

// Automatic radio buttons clear the others of their group, and a group runs from one WS_GROUP
// control to the next. The flags on the two boxes and on kBDF and kNewton keep the pairs apart; in
// one common group, choosing Newton would clear BDF. Only the first button of a pair is given
// WS_TABSTOP here, and the arrow keys move within the pair.
const platform::DialogItemTemplate kVodeAdamsPageItems[] = {
    METHOD_PAGE_TOLERANCES(80), METHOD_PAGE_TOLERANCE_SPINS, METHOD_PAGE_STEP_LIMITS(80),
    METHOD_PAGE_STEP_LIMIT_SPINS,
    {static_cast<UINT>(IDC_STATIC), L"IDC_STATIC", WC_BUTTON, BS_GROUPBOX | WS_GROUP, 0, 7, 104, 200, 36,
     L"Multistep Method"},
    {kBDF, L"IDC_BDF_RADIO", WC_BUTTON, BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 0, 15, 114, 180, 10,
     L"&BDF (recommended for stiff)"},
    {kAdams, L"IDC_ADAMS_RADIO", WC_BUTTON, BS_AUTORADIOBUTTON, 0, 15, 126, 180, 10, L"A&dams"},
    {static_cast<UINT>(IDC_STATIC), L"IDC_STATIC", WC_BUTTON, BS_GROUPBOX | WS_GROUP, 0, 7, 144, 200, 36,
     L"Iteration Type for Non-linear Systems"},
    {kNewton, L"IDC_NEWTON_RADIO", WC_BUTTON, BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 0, 15, 154, 180, 10,
     L"&Newton (recommended for stiff)"},
    {kFunctional, L"IDC_FUNCTIONAL_RADIO", WC_BUTTON, BS_AUTORADIOBUTTON, 0, 15, 166, 180, 10, L"&Functional"},
    METHOD_PAGE_VARIABLE_HELP(186),
};
// The two radio boxes end at 144 + 36 = 180, Help follows at 186 and ends at 200, which gives the
// height of 208.
const platform::DialogTemplate kVodeAdamsPage = {
    CVodeAdamsPage::IDD, L"IDD_VODE_ADAMS_PAGE", kMethodPageStyle, 0, 0, 0, 214, 208, L"Vode Adams", 8,
    L"MS Sans Serif", PLATFORM_ITEMS(kVodeAdamsPageItems)};

// The Dormand-Prince page: no spins; its step-size prediction and extra
// groups are hidden.
constexpr DWORD kHiddenItem = PLATFORM_ITEM_HIDDEN;
// The width of 90 uses the 10 units that a spin takes on the other pages. The hidden controls
// remain because the Dormand-Prince rows of the binding name them. Their boxes reach down to 168 +
// 40 = 208, beyond the page's 130, and the first one covers the place of Help at 108. Making them
// visible would thus also call for a taller page and a lower Help button.
const platform::DialogItemTemplate kRungeKutta8PageItems[] = {
    METHOD_PAGE_TOLERANCES(90),
    METHOD_PAGE_STEP_LIMITS(90),
    {static_cast<UINT>(IDC_STATIC), L"IDC_STATIC", WC_BUTTON, BS_GROUPBOX, kHiddenItem, 7, 104, 200, 60,
     L"Step Size Prediction"},
    {static_cast<UINT>(IDC_STATIC), L"IDC_STATIC", WC_STATIC, SS_LEFT, kHiddenItem, 15, 116, 50, 8, L"Safety Factor :"},
    {kSafetyFactor, L"IDC_SAFETY_FACTOR_EDIT", WC_EDIT, kMethodEditStyle, kHiddenItem, 70, 114, 40, 12, L""},
    {static_cast<UINT>(IDC_STATIC), L"IDC_STATIC", WC_STATIC, SS_LEFT, kHiddenItem, 115, 116, 30, 8, L"Beta :"},
    {kBeta, L"IDC_BETA_EDIT", WC_EDIT, kMethodEditStyle, kHiddenItem, 150, 114, 40, 12, L""},
    {static_cast<UINT>(IDC_STATIC), L"IDC_STATIC", WC_STATIC, SS_LEFT, kHiddenItem, 15, 134, 50, 8, L"Factor 1 :"},
    {kFactor1, L"IDC_FACTOR1_EDIT", WC_EDIT, kMethodEditStyle, kHiddenItem, 70, 132, 40, 12, L""},
    {static_cast<UINT>(IDC_STATIC), L"IDC_STATIC", WC_STATIC, SS_LEFT, kHiddenItem, 115, 134, 30, 8, L"Factor 2 :"},
    {kFactor2, L"IDC_FACTOR2_EDIT", WC_EDIT, kMethodEditStyle, kHiddenItem, 150, 132, 40, 12, L""},
    {static_cast<UINT>(IDC_STATIC), L"IDC_STATIC", WC_BUTTON, BS_GROUPBOX, kHiddenItem, 7, 168, 200, 40, L"Extra"},
    {kUseMaxNrSteps, L"IDC_MAX_NR_STEPS_CHECK", WC_BUTTON, kMethodCheckStyle, kHiddenItem, 15, 180, 120, 10,
     L"Maximum Nr. Steps"},
    {kMaxNrSteps, L"IDC_MAX_NR_STEPS_EDIT", WC_EDIT, kMethodEditStyle, kHiddenItem, 140, 179, 60, 12, L""},
    {kUseStiffDetection, L"IDC_STIFFNESS_CHECK", WC_BUTTON, kMethodCheckStyle, kHiddenItem, 15, 194, 120, 10,
     L"Stiffness Test After Every Nr. Of Steps"},
    {kMaxNrStiffnessSteps, L"IDC_STIFFNESS_STEPS_EDIT", WC_EDIT, kMethodEditStyle, kHiddenItem, 140, 193, 60, 12,
     L""},
    METHOD_PAGE_VARIABLE_HELP(108),
};
// The height counts only the visible controls, down to Help's lower edge at 122.
const platform::DialogTemplate kRungeKutta8Page = {
    CRungeKutta8Page::IDD, L"IDD_RUNGE_KUTTA_8_PAGE", kMethodPageStyle, 0, 0, 0, 214, 130,
    L"Runge Kutta Dormand Prince 8", 8, L"MS Sans Serif", PLATFORM_ITEMS(kRungeKutta8PageItems)};

#undef METHOD_PAGE_STEP_SIZE
#undef METHOD_PAGE_FIXED_HELP
#undef METHOD_PAGE_TOLERANCES
#undef METHOD_PAGE_TOLERANCE_SPINS
#undef METHOD_PAGE_STEP_LIMITS
#undef METHOD_PAGE_STEP_LIMIT_SPINS
#undef METHOD_PAGE_VARIABLE_HELP

// The templates have internal linkage, so this table is how they are made available outside. A
// template for a new page has to be entered here as well as defined above.
const platform::ResourceEntry kMethodPageResources[] = {
    PLATFORM_DIALOG(kEulerPage),         PLATFORM_DIALOG(kRungeKutta2Page),      PLATFORM_DIALOG(kRungeKutta4Page),
    PLATFORM_DIALOG(kAdamsBashforthPage), PLATFORM_DIALOG(kBackwardEulerPage),   PLATFORM_DIALOG(kGenAdamsMoultonPage),
    PLATFORM_DIALOG(kRungeKuttaFehlbergPage), PLATFORM_DIALOG(kRungeKutta8Page), PLATFORM_DIALOG(kVodeAdamsPage),
    PLATFORM_DIALOG(kBDFMethodPage),     PLATFORM_DIALOG(kMeBDFiMethodPage),
};
PLATFORM_MODULE_RESOURCES(kMethodPageResources);

} // namespace
