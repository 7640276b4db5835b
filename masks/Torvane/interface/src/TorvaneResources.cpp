// The resources of the motor mask library: the editor window's template and
// menu and the options dialog (the status messages are the grid's).

#include "platform/commctrl.h"
#include "platform/dlgres.h"
#include "torvane/GeneralDialog.h"
#include "torvane/OptionsDialog.h"

namespace {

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

// The editor window's menu bar (its commands come with the window's pages
// and file commands; OK and Cancel work as the buttons do).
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
const platform::MenuTemplate kGeneralMenu = {CGeneralDialog::kMenu, L"IDR_GENERAL_MENU", kGeneralMenuItems,
                                             sizeof(kGeneralMenuItems) / sizeof(kGeneralMenuItems[0])};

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
const platform::DialogTemplate kOptionsDialog = {
    COptionsDialog::IDD, L"IDD_OPTIONS", DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 0, 186, 94,
    L"Options", 8, L"MS Sans Serif", PLATFORM_ITEMS(kOptionsDialogItems)};

const platform::ResourceEntry kTorvaneResources[] = {
    PLATFORM_DIALOG(kGeneralDialog),
    PLATFORM_MENU(kGeneralMenu),
    PLATFORM_DIALOG(kOptionsDialog),
};
PLATFORM_MODULE_RESOURCES(kTorvaneResources);

}  // namespace
