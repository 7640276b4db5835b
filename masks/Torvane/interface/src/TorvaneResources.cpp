// The resources of the motor mask library: the editor window's template and
// menu, the search page and the options dialog (the status messages are the
// grid's, the icons PNG files of interface/res).

#include "platform/commctrl.h"
#include "platform/dlgres.h"
#include "torvane/GeneralDialog.h"
#include "torvane/MyFormViewDialog.h"
#include "torvane/OptionsDialog.h"

namespace {

// Describes the library's windows as constant tables: item arrays feed the dialog templates
// through PLATFORM_ITEMS, and one table at the end gathers templates and menu for the module. The
// dialog classes supply the template ids and many control ids, so both sides must agree. Positions
// and sizes are dialog units, scaled by the template's font. In this first array the hidden group
// box spans the band between list and buttons: the list ends at 7 + 81 = 88, the box runs from 89
// to 89 + 290 = 379, and the buttons start at 385.
const platform::DialogItemTemplate kGeneralDialogItems[] = {
    {IDOK, L"IDOK", WC_BUTTON, BS_DEFPUSHBUTTON | WS_TABSTOP, 0, 478, 385, 50, 14, L"OK"},
    {IDCANCEL, L"IDCANCEL", WC_BUTTON, BS_PUSHBUTTON | WS_TABSTOP, 0, 533, 385, 50, 14, L"Cancel"},
    {CGeneralDialog::kTabPlaceholder, L"IDC_TAB_PLACEHOLDER", WC_BUTTON, BS_GROUPBOX, PLATFORM_ITEM_HIDDEN, 7, 89, 576,
     290, L""},
    {CGeneralDialog::kMotorList, L"IDC_MOTOR_LIST", WC_LISTVIEW, LVS_REPORT | LVS_OWNERDRAWFIXED | WS_BORDER | WS_TABSTOP,
     0, 7, 7, 576, 81, L"List1"},
    {CGeneralDialog::kStatus, L"IDC_STATUS", WC_STATIC, SS_LEFT, 0, 7, 385, 237, 14, L"Status"},
};
// A pop-up with caption, system menu and sizing border, hidden when made.
const platform::DialogTemplate kGeneralDialog = {
    CGeneralDialog::IDD, L"IDD_GENERAL_DIALOG", WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME, 0, 0, 0, 590, 406,
    L"Veltra Servo Motor Editor", 8, L"MS Sans Serif", PLATFORM_ITEMS(kGeneralDialogItems)};

// The editor window's menu bar (OK and Cancel work as the buttons do).
const platform::MenuItemTemplate kGeneralMenuItems[] = {
    {0, MF_POPUP, 0, L"&File"},
    {1, 0, 57601, L"&Open"},
    {1, 0, 57603, L"&Save"},
    {1, MF_SEPARATOR, 0, nullptr},
    {1, 0, 32782, L"&Open Database"},
    {1, 0, 32783, L"&Save Database"},
    {1, MF_SEPARATOR, 0, nullptr},
    {1, 0, IDOK, L"&OK"},
    {1, 0, IDCANCEL, L"&Cancel"},
    {0, MF_POPUP, 0, L"&Edit"},
    {1, 0, 32777, L"&Add"},
    {1, 0, 57634, L"&Copy"},
    {1, 0, 32778, L"&Delete"},
    {0, MF_POPUP, 0, L"&View"},
    {1, 0, 32781, L"&Refresh"},
    {0, MF_POPUP, 0, L"&Tools"},
    {1, 0, 32771, L"&Options"},
    {0, MF_POPUP, 0, L"&Help"},
    {1, 0, 57670, L"&Contents"},
    {1, MF_SEPARATOR, 0, nullptr},
    {1, 0, 32772, L"&About"},
};
// An item's place in the array decides its menu: the leading number is the depth, and a 1 belongs
// to the nearest 0 above it, so moving a line can move a command to another menu. The count comes
// from the array's size, so added items need no second change.
const platform::MenuTemplate kGeneralMenu = {CGeneralDialog::kMenu, L"IDR_GENERAL_MENU", kGeneralMenuItems,
                                             sizeof(kGeneralMenuItems) / sizeof(kGeneralMenuItems[0])};

// Four criterion rows, each a check box, a list and two bounds, whose ids follow no fixed step:
// row 1 uses 1018, 1021, 1016, 1020 and row 2 uses 1019, 1023, 1017, 1022. Rows 2 to 4 start
// hidden except for their check boxes, which bring them up when ticked. Tab follows item order, so
// list 1021 comes first and the check boxes only after the results. CBS_SORT orders the entries by
// text, so an entry's index need not be its insertion order. A list's height includes its dropped
// part, as in 18 + 185 = 203 of the page's 258.
const platform::DialogItemTemplate kSearchPageItems[] = {
    {1021, L"IDC_CRITERION_LIST1", WC_COMBOBOX, CBS_DROPDOWNLIST | CBS_SORT | WS_VSCROLL | WS_TABSTOP, 0, 19, 18, 156,
     185, L""},
    {1016, L"IDC_CRITERION_LOWER1", WC_EDIT, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 0, 180, 18, 75, 13, L""},
    {1020, L"IDC_CRITERION_UPPER1", WC_EDIT, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 0, 260, 18, 74, 13, L""},
    {1023, L"IDC_CRITERION_LIST2", WC_COMBOBOX, CBS_DROPDOWNLIST | CBS_SORT | WS_VSCROLL | WS_TABSTOP,
     PLATFORM_ITEM_HIDDEN, 19, 34, 156, 177, L""},
    {1017, L"IDC_CRITERION_LOWER2", WC_EDIT, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, PLATFORM_ITEM_HIDDEN, 180, 34, 75,
     13, L""},
    {1022, L"IDC_CRITERION_UPPER2", WC_EDIT, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, PLATFORM_ITEM_HIDDEN, 260, 34, 74,
     13, L""},
    {1031, L"IDC_CRITERION_LIST3", WC_COMBOBOX, CBS_DROPDOWNLIST | CBS_SORT | WS_VSCROLL | WS_TABSTOP,
     PLATFORM_ITEM_HIDDEN, 19, 50, 156, 162, L""},
    {1029, L"IDC_CRITERION_LOWER3", WC_EDIT, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, PLATFORM_ITEM_HIDDEN, 180, 50, 75,
     13, L""},
    {1030, L"IDC_CRITERION_UPPER3", WC_EDIT, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, PLATFORM_ITEM_HIDDEN, 260, 50, 74,
     13, L""},
    {1039, L"IDC_CRITERION_LIST4", WC_COMBOBOX, CBS_DROPDOWNLIST | CBS_SORT | WS_VSCROLL | WS_TABSTOP,
     PLATFORM_ITEM_HIDDEN, 19, 67, 156, 144, L""},
    {1037, L"IDC_CRITERION_LOWER4", WC_EDIT, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, PLATFORM_ITEM_HIDDEN, 180, 67, 75,
     13, L""},
    {1038, L"IDC_CRITERION_UPPER4", WC_EDIT, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, PLATFORM_ITEM_HIDDEN, 260, 67, 74,
     13, L""},
    {MyFormViewDialog::kFindNow, L"IDC_FIND_NOW", WC_BUTTON, BS_PUSHBUTTON | WS_TABSTOP, 0, 7, 87, 64, 14,
     L"Find now"},
    {MyFormViewDialog::kShowSelected, L"IDC_SHOW_SELECTED", WC_BUTTON, BS_PUSHBUTTON | WS_TABSTOP, 0, 75, 87, 91, 14,
     L"Show selected motor"},
    {MyFormViewDialog::kResults, L"IDC_RESULT_LIST", WC_LISTVIEW,
     LVS_REPORT | LVS_SHOWSELALWAYS | LVS_SINGLESEL | WS_BORDER | WS_TABSTOP, 0, 7, 118, 468, 133, L"List2"},
    {1018, L"IDC_USE_CRITERION1", WC_BUTTON, BS_AUTOCHECKBOX | WS_TABSTOP, 0, 7, 20, 10, 8, L""},
    {1019, L"IDC_USE_CRITERION2", WC_BUTTON, BS_AUTOCHECKBOX | WS_TABSTOP, 0, 7, 36, 10, 8, L""},
    {1028, L"IDC_USE_CRITERION3", WC_BUTTON, BS_AUTOCHECKBOX | WS_TABSTOP, 0, 7, 52, 10, 8, L""},
    {1036, L"IDC_USE_CRITERION4", WC_BUTTON, BS_AUTOCHECKBOX | WS_TABSTOP, 0, 7, 69, 10, 8, L""},
    {MyFormViewDialog::kFindLabel, L"IDC_FIND_LABEL", WC_STATIC, SS_LEFT, 0, 23, 7, 56, 8, L"Find motor with :"},
    {MyFormViewDialog::kBetweenLabel, L"IDC_BETWEEN_LABEL", WC_STATIC, SS_LEFT, 0, 180, 7, 32, 8, L"between :"},
    {MyFormViewDialog::kAndLabel, L"IDC_AND_LABEL", WC_STATIC, SS_LEFT, 0, 260, 7, 17, 8, L"and :"},
    {MyFormViewDialog::kResultLabel, L"IDC_RESULT_LABEL", WC_STATIC, SS_LEFT, 0, 7, 105, 39, 8, L"Find result :"},
    {MyFormViewDialog::kFindIcon, L"IDC_FIND_ICON", WC_BUTTON, BS_PUSHBUTTON | BS_ICON | BS_FLAT | WS_TABSTOP, 0, 347,
     18, 55, 51, L""},
};
// A child dialog without caption.
const platform::DialogTemplate kSearchPage = {
    MyFormViewDialog::IDD, L"IDD_SEARCH_PAGE", WS_CHILD, 0, 0, 0, 482, 258, L"", 8, L"MS Sans Serif",
    PLATFORM_ITEMS(kSearchPageItems)};

// WS_GROUP on the first radio button starts the group, and the next two join it by following
// directly, so checking one clears the others. Only the first is a tab stop; the arrow keys move
// within the group. German is disabled, so the user cannot pick it. The template sets no initial
// choice; code has to check a button.
const platform::DialogItemTemplate kOptionsDialogItems[] = {
    {COptionsDialog::kEnglish, L"IDC_RADIO_ENGLISH", WC_BUTTON, BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 0, 15, 20,
     102, 10, L"English"},
    {COptionsDialog::kDutch, L"IDC_RADIO_DUTCH", WC_BUTTON, BS_AUTORADIOBUTTON, 0, 15, 34, 104, 10,
     L"Dutch-Nederlands"},
    {COptionsDialog::kGerman, L"IDC_RADIO_GERMAN", WC_BUTTON, BS_AUTORADIOBUTTON | WS_DISABLED, 0, 15, 47, 107, 10,
     L"German-Deutsch"},
    {COptionsDialog::kLanguageGroup, L"IDC_LANGUAGE_GROUP", WC_BUTTON, BS_GROUPBOX, 0, 7, 7, 118, 81,
     L"Language Switch"},
    {IDOK, L"IDOK", WC_BUTTON, BS_DEFPUSHBUTTON | WS_TABSTOP, 0, 129, 56, 50, 14, L"OK"},
    {IDCANCEL, L"IDCANCEL", WC_BUTTON, BS_PUSHBUTTON | WS_TABSTOP, 0, 129, 73, 50, 14, L"Cancel"},
};
// The size leaves a margin of 7 units beside and below the buttons: 129 + 50 + 7 = 186 and 73 + 14
// + 7 = 94. A moved or widened button needs a new size here.
const platform::DialogTemplate kOptionsDialog = {
    COptionsDialog::IDD, L"IDD_OPTIONS", DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 0, 186, 94,
    L"Options", 8, L"MS Sans Serif", PLATFORM_ITEMS(kOptionsDialogItems)};

// A new template has to be entered here as well as defined above, with the macro that matches its
// kind.
const platform::ResourceEntry kTorvaneResources[] = {
    PLATFORM_DIALOG(kGeneralDialog),
    PLATFORM_MENU(kGeneralMenu),
    PLATFORM_DIALOG(kSearchPage),
    PLATFORM_DIALOG(kOptionsDialog),
};
// Attaches the table to this module. The template test loads the built library, expects to find
// dialogs in it and measures their texts against their controls, so a longer caption may need a
// wider item.
PLATFORM_MODULE_RESOURCES(kTorvaneResources);

}  // namespace
