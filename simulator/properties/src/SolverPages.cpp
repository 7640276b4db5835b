// The solver pages with their templates and bindings.

#include "properties/SolverPages.h"

#include "platform/commctrl.h"
#include "platform/dlgres.h"
#include "platform/resources.h"

namespace {

// The spin has neither an auto-buddy nor a set-buddy style, so its link to the edit is made in
// code, by the settings binding when the page opens.
const platform::DialogItemTemplate kAlgSolverItems[] = {
    {static_cast<UINT>(IDC_STATIC), L"IDC_STATIC", WC_STATIC, SS_LEFT, 0, 7, 12, 40, 8, L"Tolerance:"},
    {CAlgSolverPage::kTolerance, L"IDC_TOLERANCE_EDIT", WC_EDIT, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 0, 50, 10,
     80, 12, L""},
    {CAlgSolverPage::kToleranceSpin, L"IDC_TOLERANCE_SPIN", UPDOWN_CLASS, UDS_ARROWKEYS, 0, 130, 10, 10, 12, L""},
    {CAlgSolverPage::kHelpButton, L"IDC_HELP_BUTTON", WC_BUTTON, BS_PUSHBUTTON | WS_TABSTOP, 0, 157, 43, 50, 14,
     L"&Help"},
};
const platform::DialogTemplate kAlgSolver = {
    CAlgSolverPage::IDD, L"IDD_ALGEBRAIC_SOLVER_DIALOG", WS_CHILD | WS_CAPTION, 0, 0, 0, 214, 64,
    L"Algebraic Relations Solver", 8, L"MS Sans Serif", PLATFORM_ITEMS(kAlgSolverItems)};

// The help button is in the template but hidden, in keeping with the layout below, which names no
// help topic.
const platform::DialogItemTemplate kConstraintSolverItems[] = {
    {static_cast<UINT>(IDC_STATIC), L"IDC_STATIC", WC_STATIC, SS_LEFT, 0, 7, 12, 40, 8, L"Tolerance:"},
    {CConstraintSolverPage::kTolerance, L"IDC_TOLERANCE_EDIT", WC_EDIT, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 0,
     50, 10, 80, 12, L""},
    {CConstraintSolverPage::kHelpButton, L"IDC_HELP_BUTTON", WC_BUTTON, BS_PUSHBUTTON | WS_TABSTOP,
     PLATFORM_ITEM_HIDDEN, 157, 43, 50, 14, L"Help"},
};
const platform::DialogTemplate kConstraintSolver = {
    CConstraintSolverPage::IDD, L"IDD_CONSTRAINT_SOLVER_PAGE", WS_CHILD | WS_CAPTION, 0, 0, 0, 214, 64,
    L"Constraint Solver", 8, L"MS Sans Serif", PLATFORM_ITEMS(kConstraintSolverItems)};

const platform::ResourceEntry kSolverPageResources[] = {PLATFORM_DIALOG(kAlgSolver),
                                                        PLATFORM_DIALOG(kConstraintSolver)};
// Registers both templates with the module's resources, so that they can be looked up by dialog id
// when the pages are constructed.
PLATFORM_MODULE_RESOURCES(kSolverPageResources);

// Unranged, so a number typed into the edit is taken without a limit check; text that is not a
// number still fails the exchange.
const SettingsPageRow kAlgSolverRows[] = {
    {.key = CAlgSolverPage::kKey, .control = CAlgSolverPage::kTolerance, .spin = CAlgSolverPage::kToleranceSpin,
     .ranged = false},
};
// The row count has to follow the table above, because the binding reads exactly that many rows.
// The help button and the topic work together: a click opens the topic only if both are given.
constexpr SettingsPageLayout kAlgSolverLayout{.dialog = CAlgSolverPage::IDD, .rows = kAlgSolverRows,
                                              .rowCount = 1, .helpButton = CAlgSolverPage::kHelpButton,
                                              .helpTopic = L"Simulator/Running/Run_Properties/AlgebraicSolverTab.htm"};

const SettingsPageRow kConstraintSolverRows[] = {
    {.key = CConstraintSolverPage::kKey, .control = CConstraintSolverPage::kTolerance, .ranged = false},
};
// With translate off, opening the page leaves the texts of the template as they are.
constexpr SettingsPageLayout kConstraintSolverLayout{.dialog = CConstraintSolverPage::IDD,
                                                     .rows = kConstraintSolverRows, .rowCount = 1,
                                                     .translate = false};

} // namespace

// The layout and its rows have static storage, so the row pointers that the binding collects stay
// valid for as long as the page exists.
CAlgSolverPage::CAlgSolverPage() : CSettingsPage(kAlgSolverLayout) {}
CConstraintSolverPage::CConstraintSolverPage() : CSettingsPage(kConstraintSolverLayout) {}
