// The dialog templates of the library's small dialogs. Their icons (138,
// 140) are PNG pictures in ../res, compiled in as icon resources.
#include "platform/ctrlconst.h"
#include "platform/dlgres.h"
#include "platform/winconst.h"
#include "support/DialogResources.h"

namespace {

// Lays out the choice-list, name and text dialogs as static tables and registers them as this
// module's resources. Each template points to its item table, whose control ids tie the rows to
// the dialogs' data exchange, message maps and layout. Positions and sizes are in dialog units,
// which scale with the template's font, and the item order is the tab order.
const platform::DialogItemTemplate kChoiceListItems[] = {
    {IDC_SUPPORT_ICON, L"IDC_ICON", WC_STATIC, SS_ICON, 0, 7, 7, 21, 20, L""},
    {IDC_SUPPORT_PROMPT, L"IDC_PROMPT", WC_STATIC, SS_CENTER, 0, 35, 10, 180, 15, L"Name Description"},
    {IDC_SUPPORT_LIST, L"IDC_LIST", WC_LISTBOX,
     LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_BORDER | WS_TABSTOP, 0, 7, 33, 208, 88, L""},
    {IDOK, L"IDOK", WC_BUTTON, BS_DEFPUSHBUTTON | WS_TABSTOP, 0, 58, 128, 50, 14, L"OK"},
    {IDCANCEL, L"IDCANCEL", WC_BUTTON, BS_PUSHBUTTON | WS_TABSTOP, 0, 113, 128, 50, 14, L"Cancel"},
};
// WS_THICKFRAME gives the sizing border that the layout of this dialog works with; the empty
// caption is filled in OnInitDialog.
const platform::DialogTemplate kChoiceList = {
    IDD_CHOICE_LIST, L"IDD_CHOICE_LIST", WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME, 0, 0, 0, 222, 150, L"",
    8, L"MS Sans Serif", PLATFORM_ITEMS(kChoiceListItems)};

// The right edges line up: 7 + 172 and 129 + 50 both end at 179, 7 units inside the width of 186.
const platform::DialogItemTemplate kGetNameItems[] = {
    {IDC_SUPPORT_ICON, L"IDC_ICON", WC_STATIC, SS_ICON, 0, 7, 9, 21, 20, L""},
    {IDC_SUPPORT_PROMPT, L"IDC_PROMPT", WC_STATIC, SS_LEFT, 0, 35, 11, 144, 26, L""},
    {IDC_SUPPORT_NAME, L"IDC_NAME", WC_EDIT, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 0, 7, 38, 172, 14, L""},
    {IDOK, L"IDOK", WC_BUTTON, BS_DEFPUSHBUTTON | WS_TABSTOP, 0, 74, 60, 50, 14, L"OK"},
    {IDCANCEL, L"IDCANCEL", WC_BUTTON, BS_PUSHBUTTON | WS_TABSTOP, 0, 129, 60, 50, 14, L"Cancel"},
};
// This caption stays when the caller passes no title.
const platform::DialogTemplate kGetName = {
    IDD_GET_NAME, L"IDD_GET_NAME", DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 0, 186, 81, L"Get Name",
    8, L"MS Sans Serif", PLATFORM_ITEMS(kGetNameItems)};

// ES_WANTRETURN makes Enter start a new line in the text instead of pressing OK. The font
// description is read-only and has no tab stop, as it only shows the current choice.
const platform::DialogItemTemplate kTextInputItems[] = {
    {IDC_SUPPORT_TEXT, L"IDC_TEXT", WC_EDIT,
     ES_MULTILINE | ES_AUTOVSCROLL | ES_AUTOHSCROLL | ES_WANTRETURN | WS_VSCROLL | WS_HSCROLL | WS_BORDER | WS_TABSTOP,
     0, 7, 7, 247, 113, L""},
    {IDC_SUPPORT_CHANGE_FONT, L"IDC_CHANGE_FONT", WC_BUTTON, BS_PUSHBUTTON | WS_TABSTOP, 0, 6, 129, 74, 14,
     L"Change Font"},
    {IDC_SUPPORT_FONT_DESCRIPTION, L"IDC_FONT_DESCRIPTION", WC_EDIT, ES_READONLY | ES_AUTOHSCROLL | WS_BORDER, 0, 86,
     130, 168, 14, L""},
    {IDOK, L"IDOK", WC_BUTTON, BS_DEFPUSHBUTTON | WS_TABSTOP, 0, 150, 149, 50, 14, L"OK"},
    {IDCANCEL, L"IDCANCEL", WC_BUTTON, BS_PUSHBUTTON | WS_TABSTOP, 0, 205, 149, 50, 14, L"Cancel"},
};
const platform::DialogTemplate kTextInput = {
    IDD_TEXT_INPUT, L"IDD_TEXT_INPUT", DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 0, 261, 170,
    L"Text input", 8, L"MS Shell Dlg", PLATFORM_ITEMS(kTextInputItems)};

// A template that is not listed here is not registered with the module, so its id would not be
// found.
const platform::ResourceEntry kDialogResources[] = {PLATFORM_DIALOG(kChoiceList), PLATFORM_DIALOG(kGetName),
                                                    PLATFORM_DIALOG(kTextInput)};
PLATFORM_MODULE_RESOURCES(kDialogResources);

}  // namespace
