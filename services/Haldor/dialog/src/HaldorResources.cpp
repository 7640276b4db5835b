// The resources of the units editor library: the editor's template and menu
// (the icons and the introduction's picture are PNG files of dialog/res).

#include "haldor/QuantsUnitsDialog.h"
#include "platform/commctrl.h"
#include "platform/dlgres.h"

namespace {

using QUD = CQuantsUnitsDialog;

// CBS_SORT keeps the entries in text order, so the index that AddString returns is where the entry
// landed and not the end of the list; code that attaches item data must use that index.
// CBS_DROPDOWN leaves the field editable. For a combo the template's height covers the opened list
// too, which is why these controls are 100 units high in a row spacing of about 25.
constexpr DWORD kUnitsEditorCombo = CBS_DROPDOWN | CBS_SORT | CBS_AUTOHSCROLL | WS_VSCROLL | WS_TABSTOP;
// ES_AUTOHSCROLL lets a text grow past the width of the box; without it typing stops at the right
// edge. The unit symbol on the quantity page adds ES_READONLY to this set, since it only displays
// a unit's symbol.
constexpr DWORD kUnitsEditorEdit = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;
// BS_PUSHBUTTON has the value 0, so the Find button can add BS_ICON to this set and still be a
// push button. WS_TABSTOP makes the buttons reachable by Tab, in the order of the template.
constexpr DWORD kUnitsEditorButton = BS_PUSHBUTTON | WS_TABSTOP;
// An automatic check box toggles itself when clicked. The dialog's message map therefore has no
// handler for these boxes: LoadSelection sets their state and StoreSelection reads it back with
// GetCheck.
constexpr DWORD kUnitsEditorCheck = BS_AUTOCHECKBOX | WS_TABSTOP;
// This flag belongs in the fifth column, the one for extended styles, and not among the window
// styles: the color button combines it with WS_EX_STATICEDGE there. ShowPage later shows the
// control, provided its identifier is in one of the page arrays of the dialog.
constexpr DWORD kUnitsEditorHidden = PLATFORM_ITEM_HIDDEN;

// The controls of the four pages start hidden; the introduction is shown
// until a selection is made.
const platform::DialogItemTemplate kUnitsEditorItems[] = {
    {QUD::kTree, L"IDC_TREE", WC_TREEVIEW, TVS_HASBUTTONS | TVS_EDITLABELS | TVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP,
     0, 4, 4, 160, 215, L""},
    {QUD::kAdd, L"IDC_ADD", WC_BUTTON, kUnitsEditorButton, 0, 4, 222, 50, 14, L"Add"},
    {QUD::kRemove, L"IDC_REMOVE", WC_BUTTON, kUnitsEditorButton, 0, 57, 222, 50, 14, L"Remove"},
    {QUD::kFindField, L"IDC_FIND_TEXT", WC_EDIT, kUnitsEditorEdit, 0, 172, 223, 99, 14, L""},
    {QUD::kFind, L"IDC_FIND", WC_BUTTON, kUnitsEditorButton | BS_ICON, 0, 288, 223, 24, 16, L"Find :\nFind"},
    {QUD::kSeparator, L"IDC_SEPARATOR", WC_STATIC, SS_ETCHEDHORZ, 0, 0, 0, 301, 1, L""},
    {QUD::kIntroductionPicture, L"IDC_INTRO_PICTURE", WC_STATIC, SS_BITMAP | WS_BORDER, 0, 213, 9, 47, 43, L""},
    {QUD::kIntroductionText, L"IDC_INTRO_TEXT", WC_STATIC, SS_LEFT, 0, 172, 59, 140, 26,
     L"This Veltra editor allows you to edit domains, quantities and units\nthat are used in Veltra."},
    {QUD::kIntroductionHint, L"IDC_INTRO_HINT", WC_STATIC, SS_LEFT, 0, 172, 100, 140, 30,
     L"Make a selection at the left.\nUse the Add button to create entries."},
    {QUD::kDescriptionLabel, L"IDC_DESCRIPTION_LABEL", WC_STATIC, SS_LEFT, kUnitsEditorHidden, 172, 4, 44, 8,
     L"Description :"},
    {QUD::kDescription, L"IDC_DESCRIPTION", WC_EDIT, kUnitsEditorEdit, kUnitsEditorHidden, 172, 13, 140, 14, L""},
    // The domain page.
    {QUD::kQuantitiesGroup, L"IDC_QUANTITIES_GROUP", WC_BUTTON, BS_GROUPBOX, kUnitsEditorHidden, 172, 28, 140, 167,
     L"Quantities"},
    {1006, L"IDC_EFFORT_LABEL", WC_STATIC, SS_LEFT, kUnitsEditorHidden, 179, 39, 60, 8, L"Effort :"},
    {QUD::kEffort, L"IDC_EFFORT", WC_COMBOBOX, kUnitsEditorCombo, kUnitsEditorHidden, 179, 49, 133, 100, L""},
    {1011, L"IDC_FLOW_LABEL", WC_STATIC, SS_LEFT, kUnitsEditorHidden, 179, 65, 60, 8, L"Flow :"},
    {QUD::kFlow, L"IDC_FLOW", WC_COMBOBOX, kUnitsEditorCombo, kUnitsEditorHidden, 179, 74, 133, 100, L""},
    {1013, L"IDC_INT_EFFORT_LABEL", WC_STATIC, SS_LEFT, kUnitsEditorHidden, 179, 89, 80, 8, L"Integrated Effort :"},
    {QUD::kIntEffort, L"IDC_INT_EFFORT", WC_COMBOBOX, kUnitsEditorCombo, kUnitsEditorHidden, 179, 97, 133, 100, L""},
    {1015, L"IDC_INT_FLOW_LABEL", WC_STATIC, SS_LEFT, kUnitsEditorHidden, 179, 114, 80, 8, L"Integrated Flow :"},
    {QUD::kIntFlow, L"IDC_INT_FLOW", WC_COMBOBOX, kUnitsEditorCombo, kUnitsEditorHidden, 179, 124, 133, 100, L""},
    {1017, L"IDC_DDT_EFFORT_LABEL", WC_STATIC, SS_LEFT, kUnitsEditorHidden, 179, 140, 90, 8,
     L"Differentiated Effort :"},
    {QUD::kDdtEffort, L"IDC_DDT_EFFORT", WC_COMBOBOX, kUnitsEditorCombo, kUnitsEditorHidden, 179, 150, 133, 100, L""},
    {1019, L"IDC_DDT_FLOW_LABEL", WC_STATIC, SS_LEFT, kUnitsEditorHidden, 179, 165, 90, 8, L"Differentiated Flow :"},
    {QUD::kDdtFlow, L"IDC_DDT_FLOW", WC_COMBOBOX, kUnitsEditorCombo, kUnitsEditorHidden, 179, 176, 133, 100, L""},
    {QUD::kMechanical, L"IDC_MECHANICAL", WC_BUTTON, kUnitsEditorCheck, kUnitsEditorHidden, 172, 200, 79, 10,
     L"Mechanical Domain"},
    {QUD::kPseudo, L"IDC_PSEUDO", WC_BUTTON, kUnitsEditorCheck, kUnitsEditorHidden, 172, 211, 66, 10, L"Pseudo Domain"},
    {QUD::kColor, L"IDC_COLOR", WC_BUTTON, BS_OWNERDRAW | WS_TABSTOP, kUnitsEditorHidden | WS_EX_STATICEDGE, 276, 200,
     36, 14, L""},
    // The quantity page.
    {1029, L"IDC_VARNAME_LABEL", WC_STATIC, SS_LEFT, kUnitsEditorHidden, 172, 28, 60, 8, L"Variable Name :"},
    {QUD::kVariableName, L"IDC_VARNAME", WC_EDIT, kUnitsEditorEdit, kUnitsEditorHidden, 172, 37, 140, 14, L""},
    {1023, L"IDC_SI_SYMBOL_LABEL", WC_STATIC, SS_LEFT, kUnitsEditorHidden, 172, 55, 60, 8, L"SI Symbol :"},
    {QUD::kSISymbol, L"IDC_SI_SYMBOL", WC_EDIT, kUnitsEditorEdit, kUnitsEditorHidden, 172, 64, 140, 14, L""},
    {QUD::kUnitsGroup, L"IDC_UNITS_GROUP", WC_BUTTON, BS_GROUPBOX, kUnitsEditorHidden, 172, 80, 140, 117, L"Units"},
    {QUD::kUnitList, L"IDC_UNIT_LIST", WC_LISTBOX, LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_BORDER | WS_TABSTOP,
     kUnitsEditorHidden, 179, 91, 111, 58, L""},
    {1033, L"IDC_UNIT_SYMBOL_LABEL", WC_STATIC, SS_LEFT, kUnitsEditorHidden, 180, 150, 60, 8, L"Unit Symbol :"},
    {QUD::kUnitSymbol, L"IDC_UNIT_SYMBOL", WC_EDIT, kUnitsEditorEdit | ES_READONLY, kUnitsEditorHidden, 179, 159, 115,
     14, L""},
    {QUD::kUnitAdd, L"IDC_UNIT_ADD", WC_BUTTON, kUnitsEditorButton, kUnitsEditorHidden, 179, 177, 34, 14, L"Add"},
    {QUD::kUnitEdit, L"IDC_UNIT_EDIT", WC_BUTTON, kUnitsEditorButton, kUnitsEditorHidden, 218, 177, 34, 14, L"Edit"},
    {QUD::kUnitRemove, L"IDC_UNIT_REMOVE", WC_BUTTON, kUnitsEditorButton, kUnitsEditorHidden, 257, 177, 34, 14,
     L"Remove"},
    // The unit page.
    {1036, L"IDC_QUANTITY_LABEL", WC_STATIC, SS_LEFT, kUnitsEditorHidden, 172, 29, 60, 8, L"Quantity :"},
    {QUD::kUnitQuantity, L"IDC_QUANTITY", WC_COMBOBOX, kUnitsEditorCombo, kUnitsEditorHidden, 172, 38, 124, 100, L""},
    {1038, L"IDC_SYMBOL_LABEL", WC_STATIC, SS_LEFT, kUnitsEditorHidden, 172, 54, 60, 8, L"Symbol :"},
    {QUD::kSymbol, L"IDC_SYMBOL", WC_EDIT, kUnitsEditorEdit, kUnitsEditorHidden, 172, 63, 140, 14, L""},
    {QUD::kMultiplicationLabel, L"IDC_MULTIPLICATION_LABEL", WC_STATIC, SS_LEFT, kUnitsEditorHidden, 172, 83, 140, 8,
     L"Multiplication :"},
    {QUD::kMultiplication, L"IDC_MULTIPLICATION", WC_EDIT, kUnitsEditorEdit, kUnitsEditorHidden, 172, 93, 140, 14, L""},
    {QUD::kPrefixes, L"IDC_PREFIXES", WC_BUTTON, kUnitsEditorCheck, kUnitsEditorHidden, 172, 114, 84, 10,
     L"Allow Symbol Prefixes"},
};

// A pop-up with caption, system menu, minimize and maximize boxes and a
// sizing border.
const platform::DialogTemplate kUnitsEditor = {
    QUD::IDD, L"IDD_QUANTS_UNITS_DIALOG",
    WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_THICKFRAME, 0, 0, 0, 316, 241,
    L"Veltra Domains, Quantities and Units Editor", 8, L"MS Sans Serif", PLATFORM_ITEMS(kUnitsEditorItems)};

// The first column is the depth: the entry at 0 opens a pop-up, and the entries at 1 after it
// belong to that pop-up, so their order here is their order in the menu. The pop-up and the
// separator carry the identifier 0 because they send no command. Each other identifier needs its
// ON_COMMAND entry in the dialog's message map, or choosing the item does nothing.
const platform::MenuItemTemplate kUnitsEditorMenuItems[] = {
    {0, MF_POPUP, 0, L"&File"},
    {1, 0, QUD::kNewCommand, L"&New"},
    {1, 0, QUD::kOpenCommand, L"&Open"},
    {1, 0, QUD::kSaveCommand, L"&Save"},
    {1, MF_SEPARATOR, 0, nullptr},
    {1, 0, QUD::kExitCommand, L"&Exit"},
};
// The count is taken from the array, here 6 entries with the pop-up and the separator included, so
// an added item is counted without a change on this line. This works only while
// kUnitsEditorMenuItems is a true array and not a pointer. OnInitDialog loads the menu by the
// identifier kMenu.
const platform::MenuTemplate kUnitsEditorMenu = {QUD::kMenu, L"IDR_QUANTS_UNITS_MENU", kUnitsEditorMenuItems,
                                                 sizeof(kUnitsEditorMenuItems) / sizeof(kUnitsEditorMenuItems[0])};

// A template takes part only through its entry in this table; a further dialog or menu needs a
// line here as well as its definition.
const platform::ResourceEntry kHaldorResources[] = {
    PLATFORM_DIALOG(kUnitsEditor),
    PLATFORM_MENU(kUnitsEditorMenu),
};
// Ties the table to this library's module. The dialog passes that module's handle when it loads
// the menu, so the lookup does not depend on the resources of the program that calls the library.
PLATFORM_MODULE_RESOURCES(kHaldorResources);

}  // namespace
