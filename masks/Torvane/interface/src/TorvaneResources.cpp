// The resources of the motor mask library: the editor window's template.

#include "platform/commctrl.h"
#include "platform/dlgres.h"
#include "torvane/GeneralDialog.h"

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

const platform::ResourceEntry kTorvaneResources[] = {PLATFORM_DIALOG(kGeneralDialog), PLATFORM_MENU(kGeneralMenu)};
PLATFORM_MODULE_RESOURCES(kTorvaneResources);

}  // namespace
