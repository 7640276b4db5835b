// The dialog templates of the multiple run's result dialogs: the results
// table (144), the results analysis (217) and the sensitivity result (232).
// Items are in tab order; rectangles in dialog units.

#include "multirun/MulrunResultsAnalysisDialog.h"
#include "multirun/MulrunSensitivityAnalysisDialog.h"
#include "multirun/MultipleRunResultsDialog.h"
#include "platform/ctrlconst.h"
#include "platform/resources.h"
#include "platform/winconst.h"

namespace {

using Results = CMultipleRunResultsDialog;
using Analysis = CMulrunResultsAnalysisDialog;
using Sensitivity = CMulrunSensitivityAnalysisDialog;

// Describes the dialogs as constant data in three layers: item arrays feed the templates, and the
// templates feed the resource table registered at the end. This style is for the results and
// sensitivity dialogs; WS_THICKFRAME gives them a border the user can drag.
constexpr DWORD kResizable = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | DS_MODALFRAME;
// The same frame without the sizing border, used by the analysis dialog.
constexpr DWORD kFixed = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
// Default buttons spell out their style instead, because BS_PUSHBUTTON and BS_DEFPUSHBUTTON are
// alternatives and not flags to combine.
constexpr DWORD kButton = BS_PUSHBUTTON | WS_TABSTOP;
// Report view gives the table its columns, and LVS_SINGLESEL limits the selection to one row.
constexpr DWORD kTable = LVS_REPORT | LVS_SINGLESEL | WS_BORDER | WS_TABSTOP;

// The four numbers before the text are x, y, width and height: the table at 7, 7 with size 256 by
// 101 ends at 108, above the static text at 116. The column list box allows several selected
// entries and sorts them, so the position of an entry need not be the order in which it was added.
const platform::DialogItemTemplate kResultsItems[] = {
    {Results::kResultList, nullptr, WC_LISTVIEW, kTable, 0, 7, 7, 256, 101, L""},
    {Results::kPushStatic, L"IDC_PUSH_STATIC", WC_STATIC, SS_LEFT, 0, 7, 116, 129, 21,
     L"Push this button to export the selected parameter values to the Simulator."},
    {Results::kSetValuesButton, L"IDC_SET_VALUE", WC_BUTTON, kButton, 0, 138, 119, 70, 14, L"&Set Values..."},
    {Results::kDatafileGroup, L"IDC_DATAFILE_STATIC", WC_BUTTON, BS_GROUPBOX, 0, 7, 140, 256, 67, L"DataFile"},
    {Results::kColumnList, nullptr, WC_LISTBOX,
     LBS_EXTENDEDSEL | LBS_SORT | LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP, 0, 14, 151, 147, 48, L""},
    {Results::kDatafileText, L"IDC_DATAFILE_TEXT_STATIC", WC_STATIC, SS_LEFT, 0, 170, 150, 89, 30,
     L"Push this button to create a Datafile with the selected variables :"},
    {Results::kCreateDatafileButton, L"IDC_CREATE_DATAFILE", WC_BUTTON, kButton, 0, 170, 185, 88, 14,
     L"C&reate Datafile..."},
    {IDOK, L"IDOK", WC_BUTTON, BS_DEFPUSHBUTTON | WS_TABSTOP, 0, 157, 215, 50, 14, L"&Close"},
    {Results::kHelpButton, L"IDC_HELP_BUT", WC_BUTTON, kButton, 0, 213, 215, 50, 14, L"&Help"},
};
// Dialog units follow from the font, so another font or size would rescale the whole layout. The
// size fits the items: the lowest buttons end at 215 + 14 = 229, which leaves a margin of 7 below
// them.
const platform::DialogTemplate kResultsTemplate = {
    Results::IDD, L"IDD_MULRUN_RESULTS_DLG", kResizable, 0, 0, 0, 270, 236, L"Multiple Run Results", 8,
    L"MS Sans Serif", PLATFORM_ITEMS(kResultsItems)};

// The three sliders share x 40 and width 170, so that their positions line up; move or resize them
// together. The middle one is disabled and can only display a selected range, while the upper and
// lower ones take input. The histogram is an owner-drawn button: Windows paints nothing in it and
// asks the dialog to do so.
const platform::DialogItemTemplate kAnalysisItems[] = {
    {Analysis::kExplanation, L"IDC_REDUCE_EXPL_STATIC", WC_STATIC, SS_LEFT, 0, 7, 7, 319, 19,
     L"Reduce the statistical parameters ranges to get the desired result."},
    {Analysis::kParameterGroup, L"IDC_PARAMETER_LIST_STATIC", WC_BUTTON, BS_GROUPBOX, 0, 7, 28, 319, 138,
     L"Parameters"},
    {Analysis::kParameterList, nullptr, WC_LISTVIEW, kTable, 0, 14, 39, 307, 57, L""},
    {Analysis::kUpperSlider, nullptr, TRACKBAR_CLASS, TBS_AUTOTICKS | TBS_BOTH | TBS_NOTICKS | WS_TABSTOP, 0, 40, 104,
     170, 17, L""},
    {Analysis::kMinText, L"IDC_MIN_TEXT", WC_STATIC, SS_RIGHT, 0, 12, 127, 27, 8, L"Min"},
    {Analysis::kRangeSlider, nullptr, TRACKBAR_CLASS, TBS_ENABLESELRANGE | TBS_NOTICKS | WS_DISABLED, 0, 40, 124, 170,
     19, L""},
    {Analysis::kMaxText, L"IDC_MAX_TEXT", WC_STATIC, SS_LEFT, 0, 212, 127, 27, 8, L"Max"},
    {Analysis::kLowerSlider, nullptr, TRACKBAR_CLASS, TBS_AUTOTICKS | TBS_TOP | WS_TABSTOP, 0, 40, 140, 170, 22, L""},
    {Analysis::kDataStatic, L"IDC_DATA_STATIC", WC_STATIC, SS_LEFT, 0, 239, 138, 81, 8, L"Runs used:"},
    {Analysis::kPercentage, L"IDC_RESULT_PERCENTAGE_STATIC", WC_STATIC, SS_LEFT, 0, 239, 148, 83, 8, L"Percentage"},
    {Analysis::kResultGroup, L"IDC_RESULT_VAR_STATIC", WC_BUTTON, BS_GROUPBOX, 0, 7, 169, 319, 153, L"Result"},
    {Analysis::kHistogramButton, nullptr, WC_BUTTON, BS_OWNERDRAW | BS_FLAT | BS_NOTIFY, 0, 14, 180, 305, 137, L""},
    {Analysis::kShowResultsButton, L"IDC_SHOW_RESULTS_BUTTON", WC_BUTTON, kButton, 0, 7, 329, 76, 14,
     L"&Multiple Run Values"},
    {IDOK, L"IDOK", WC_BUTTON, BS_DEFPUSHBUTTON | WS_TABSTOP, 0, 167, 329, 50, 14, L"OK"},
    {IDCANCEL, L"IDCANCEL", WC_BUTTON, kButton, 0, 221, 329, 50, 14, L"Cancel"},
    {Analysis::kHelpButton, L"IDC_HELP_BUTTON", WC_BUTTON, kButton, 0, 276, 329, 50, 14, L"Help"},
};
// Its size follows the items with a margin of 7: 7 + 319 + 7 = 333 wide and 329 + 14 + 7 = 350
// high.
const platform::DialogTemplate kAnalysisTemplate = {
    Analysis::IDD, L"IDD_MULRUN_RESULTS_ANAL_DIALOG", kFixed, 0, 0, 0, 333, 350, L"Multiple Run Results Analysis", 8,
    L"MS Sans Serif", PLATFORM_ITEMS(kAnalysisItems)};

// The button at the left comes last, so Tab goes from the table to Close and Help before reaching
// it.
const platform::DialogItemTemplate kSensitivityItems[] = {
    {Sensitivity::kYText, nullptr, WC_STATIC, SS_LEFT, 0, 7, 7, 374, 8, L"y=Result"},
    {Sensitivity::kResultList, nullptr, WC_LISTVIEW, kTable, 0, 7, 25, 374, 152, L""},
    {IDOK, L"IDOK", WC_BUTTON, BS_DEFPUSHBUTTON | WS_TABSTOP, 0, 273, 185, 50, 14, L"&Close"},
    {Sensitivity::kHelpButton, L"IDC_HELP_BUT", WC_BUTTON, kButton, 0, 331, 185, 50, 14, L"&Help"},
    {Sensitivity::kShowResultsButton, L"IDC_SHOW_RESULTS_BUTTON", WC_BUTTON, kButton, 0, 7, 185, 102, 14,
     L"&Multiple Run Values"},
};
// Here too the margin is 7: 7 + 374 + 7 = 388 wide and 185 + 14 + 7 = 206 high.
const platform::DialogTemplate kSensitivityTemplate = {
    Sensitivity::IDD, L"IDD_MULRUN_VAR_ANAL_RESULT_DIALOG", kResizable, 0, 0, 0, 388, 206,
    L"Multiple Run Sensitivity Analysis Result", 8, L"MS Sans Serif", PLATFORM_ITEMS(kSensitivityItems)};

// A template added above also needs an entry here, since only this table is handed to the
// registration below.
const platform::ResourceEntry kMulrunResultResources[] = {
    PLATFORM_DIALOG(kResultsTemplate),
    PLATFORM_DIALOG(kAnalysisTemplate),
    PLATFORM_DIALOG(kSensitivityTemplate),
};
PLATFORM_MODULE_RESOURCES(kMulrunResultResources);

}  // namespace
