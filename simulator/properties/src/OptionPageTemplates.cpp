// The dialog templates of the option pages and the folder list editor,
// resources of this library.

#include "platform/commctrl.h"
#include "platform/dlgres.h"
#include "platform/resources.h"
#include "properties/OptionPages.h"

namespace {

constexpr DWORD kOptionPageStyle = WS_CHILD | WS_CAPTION;
constexpr DWORD kOptionEditStyle = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;
constexpr DWORD kOptionNumberStyle = kOptionEditStyle | ES_NUMBER;
constexpr DWORD kOptionCheckStyle = BS_AUTOCHECKBOX | WS_TABSTOP;
constexpr DWORD kOptionButtonStyle = BS_PUSHBUTTON | WS_TABSTOP;

using EditorPage = CGraphEditorPropertyPage;
using PlotsPage = CPlotPropertiesPage;
using InterfacePage = CInterfacePropertiesPage;
using PathsOptionPage = CPathsPropertiesPage;
using PathsEditorDialog = CPathsDialog;

// The editor page draws its two font samples between the fonts group and
// the thresholds (from y 120 pixels).
const platform::DialogItemTemplate kEditorOptionItems[] = {
    {EditorPage::kFontsGroup, L"IDC_FONTS_GROUP", WC_BUTTON, BS_GROUPBOX, 0, 7, 7, 236, 50, L"Fonts"},
    {EditorPage::kGraphFontButton, L"IDC_GRAPH_EDITOR_FONT_BUTTON", WC_BUTTON, kOptionButtonStyle, 0, 15, 19, 70, 14,
     L"Graph Editor"},
    {EditorPage::kGraphFontText, L"IDC_GRAPH_EDITOR_FONT_EDIT", WC_EDIT, kOptionEditStyle | ES_READONLY, 0, 90, 20, 145, 12, L""},
    {EditorPage::kEquationFontButton, L"IDC_EQUATION_EDITOR_FONT_BUTTON", WC_BUTTON, kOptionButtonStyle, 0, 15, 37, 70, 14,
     L"Equation Editor"},
    {EditorPage::kEquationFontText, L"IDC_EQUATION_EDITOR_FONT_EDIT", WC_EDIT, kOptionEditStyle | ES_READONLY, 0, 90, 38, 145, 12,
     L""},
    {EditorPage::kEmphasizeGroup, L"IDC_EMPHASIZE_GROUP", WC_BUTTON, BS_GROUPBOX, 0, 7, 110, 130, 32,
     L"No Emphasizing Threshold"},
    {EditorPage::kEmphasizeSize, L"IDC_EMPHASIZE_SIZE_EDIT", WC_EDIT, kOptionEditStyle, 0, 15, 123, 58, 12, L""},
    {EditorPage::kCharactersLabel, L"IDC_CHARACTERS_STATIC", WC_STATIC, SS_LEFT, 0, 80, 125, 44, 8, L"Characters"},
    {EditorPage::kColorsGroup, L"IDC_SUBMODEL_COLORS_GROUP", WC_BUTTON, BS_GROUPBOX, 0, 143, 110, 100, 32,
     L"Submodel Colors"},
    {EditorPage::kGradientFill, L"IDC_GRADIENT_FILL_CHECK", WC_BUTTON, kOptionCheckStyle, 0, 151, 124, 85, 10, L"Gradient Fill"},
    {EditorPage::kRestoreDefault, L"IDC_RESTORE_DEFAULT_BUTTON", WC_BUTTON, kOptionButtonStyle, 0, 7, 150, 70, 14,
     L"Restore Default"},
    {EditorPage::kHelp, L"IDC_HELP_BUTTON", WC_BUTTON, kOptionButtonStyle, 0, 193, 150, 50, 14, L"&Help"},
};
const platform::DialogTemplate kEditorOptionPage = {EditorPage::IDD, L"IDD_GRAPH_EDITOR_PAGE", kOptionPageStyle, 0, 0, 0, 250, 171,
                                              L"Editor", 8, L"MS Sans Serif", PLATFORM_ITEMS(kEditorOptionItems)};

const platform::DialogItemTemplate kPlotsOptionItems[] = {
    {PlotsPage::kSimulationGroup, L"IDC_SIMULATION_PLOT_GROUP", WC_BUTTON, BS_GROUPBOX, 0, 7, 7, 200, 32,
     L"Simulation Plot"},
    {PlotsPage::kLineThicknessLabel, L"IDC_LINE_THICKNESS_STATIC", WC_STATIC, SS_LEFT, 0, 15, 21, 90, 8,
     L"Default Line Thickness:"},
    {PlotsPage::kLineThickness, L"IDC_LINE_THICKNESS_EDIT", WC_EDIT, kOptionNumberStyle, 0, 110, 19, 40, 12, L""},
    {PlotsPage::kLineThicknessSpin, L"IDC_LINE_THICKNESS_SPIN", UPDOWN_CLASS,
     UDS_SETBUDDYINT | UDS_ARROWKEYS | UDS_ALIGNRIGHT | UDS_NOTHOUSANDS, 0, 150, 19, 10, 12, L""},
    {PlotsPage::kAnimationGroup, L"IDC_ANIMATION_PLOT_GROUP", WC_BUTTON, BS_GROUPBOX, 0, 7, 44, 200, 28,
     L"Animation Plot"},
    {PlotsPage::kInvertMouse, L"IDC_INVERT_MOUSE_CHECK", WC_BUTTON, kOptionCheckStyle, 0, 15, 57, 150, 10,
     L"Invert Mouse Movement"},
    {PlotsPage::kRestoreDefault, L"IDC_RESTORE_DEFAULT_BUTTON", WC_BUTTON, kOptionButtonStyle, 0, 7, 80, 70, 14,
     L"Restore Default"},
    {PlotsPage::kHelp, L"IDC_HELP_BUTTON", WC_BUTTON, kOptionButtonStyle, 0, 157, 80, 50, 14, L"&Help"},
};
const platform::DialogTemplate kPlotsOptionPage = {PlotsPage::IDD, L"IDD_PLOT_SPECIFICATIONS", kOptionPageStyle, 0, 0, 0, 214, 101,
                                             L"Plots", 8, L"MS Sans Serif", PLATFORM_ITEMS(kPlotsOptionItems)};

// One transport's controls: the switch, its group, the port and connection
// edits with their labels and the local-only box.
#define INTERFACE_TRANSPORT(Name, enabled, group, portLabel, port, connectionsLabel, connections, local, y)            \
    {InterfacePage::enabled, L"IDC_" Name L"_CHECK", WC_BUTTON, kOptionCheckStyle, 0, 15, y, 60, 10, L"" Name},                \
        {group, L"IDC_" Name L"_GROUP", WC_BUTTON, BS_GROUPBOX, 0, 15, y + 12, 230, 40, L"" Name L" Protocol"},        \
        {portLabel, L"IDC_" Name L"_PORT_STATIC", WC_STATIC, SS_LEFT, 0, 23, y + 27, 40, 8, L"Port:"},                 \
        {InterfacePage::port, L"IDC_" Name L"_PORT_EDIT", WC_EDIT, kOptionNumberStyle, 0, 70, y + 25, 50, 12, L""},              \
        {connectionsLabel, L"IDC_" Name L"_CONNECTIONS_STATIC", WC_STATIC, SS_LEFT, 0, 130, y + 27, 62, 8,             \
         L"Max. Connections:"},                                                                                        \
        {InterfacePage::connections, L"IDC_" Name L"_CONNECTIONS_EDIT", WC_EDIT, kOptionNumberStyle, 0, 195, y + 25, 40, 12,     \
         L""},                                                                                                         \
        {InterfacePage::local, L"IDC_" Name L"_LOCALHOST_CHECK", WC_BUTTON, kOptionCheckStyle | BS_LEFTTEXT, 0, 23, y + 40, 80,  \
         10, L"Localhost only:"}

const platform::DialogItemTemplate kInterfaceOptionItems[] = {
    {3132, L"IDC_XMLRPC_GROUP", WC_BUTTON, BS_GROUPBOX, 0, 7, 7, 246, 184, L"XMLRPC Interface"},
    INTERFACE_TRANSPORT(L"HTTP", kHttpEnabled, 3123, 3125, kHttpPort, 3126, kHttpConnections, kHttpLocalOnly, 20),
    INTERFACE_TRANSPORT(L"TCP", kTcpEnabled, 3128, 3130, kTcpPort, 3131, kTcpConnections, kTcpLocalOnly, 78),
    {InterfacePage::kSerialEnabled, L"IDC_SERIAL_CHECK", WC_BUTTON, kOptionCheckStyle, 0, 15, 136, 60, 10, L"Serial"},
    {3134, L"IDC_SERIAL_GROUP", WC_BUTTON, BS_GROUPBOX, 0, 15, 148, 230, 36, L"Serial Protocol"},
    {3136, L"IDC_SERIAL_PORT_STATIC", WC_STATIC, SS_LEFT, 0, 23, 163, 48, 8, L"Port (COMx):"},
    {InterfacePage::kSerialPort, L"IDC_SERIAL_PORT_EDIT", WC_EDIT, kOptionNumberStyle, 0, 75, 161, 40, 12, L""},
    {3137, L"IDC_BAUD_RATE_STATIC", WC_STATIC, SS_LEFT, 0, 125, 163, 40, 8, L"Baud rate:"},
    {InterfacePage::kBaudRate, L"IDC_BAUD_RATE_COMBO", WC_COMBOBOX, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 0, 170,
     161, 65, 100, L""},
    {InterfacePage::kRestartNote, L"IDC_RESTART_NOTE_STATIC", WC_STATIC, SS_LEFT, 0, 7, 196, 246, 16,
     L"It may be necessary to restart the application before settings are applied."},
};
#undef INTERFACE_TRANSPORT
const platform::DialogTemplate kInterfaceOptionPage = {
    InterfacePage::IDD, L"IDD_INTERFACE_PROPS_PROP_PAGE", kOptionPageStyle, 0, 0, 0, 260, 215, L"Scripting Interface", 8,
    L"MS Sans Serif", PLATFORM_ITEMS(kInterfaceOptionItems)};

const platform::DialogItemTemplate kPathsOptionItems[] = {
    {PathsOptionPage::kLibraryPaths, L"IDC_LIBRARY_PATHS_BUTTON", WC_BUTTON, kOptionButtonStyle, 0, 7, 7, 120, 14, L"Library Paths"},
    {PathsOptionPage::kCCodePaths, L"IDC_CCODE_PATHS_BUTTON", WC_BUTTON, kOptionButtonStyle, 0, 7, 27, 120, 14, L"C-Code Paths"},
    {PathsOptionPage::kMatlabCodePaths, L"IDC_MATLAB_CODE_PATHS_BUTTON", WC_BUTTON, kOptionButtonStyle, 0, 7, 47, 120, 14,
     L"Matlab-Code Paths"},
    {PathsOptionPage::kModelTemplatePaths, L"IDC_MODEL_TEMPLATE_PATHS_BUTTON", WC_BUTTON, kOptionButtonStyle, 0, 7, 67, 120, 14,
     L"Model Template Paths"},
};
const platform::DialogTemplate kPathsOptionPage = {PathsOptionPage::IDD, L"IDD_PATHS_PROPS_PROP_PAGE", kOptionPageStyle, 0, 0, 0, 214, 90,
                                             L"Paths", 8, L"MS Sans Serif", PLATFORM_ITEMS(kPathsOptionItems)};

const platform::DialogItemTemplate kPathsEditorItems[] = {
    {PathsEditorDialog::kList, L"IDC_PATHS_LIST", WC_LISTVIEW,
     LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP, 0, 7, 7, 250, 166, L""},
    {PathsEditorDialog::kAdd, L"IDC_ADD_BUTTON", WC_BUTTON, kOptionButtonStyle, 0, 263, 7, 50, 14, L"Add"},
    {PathsEditorDialog::kDelete, L"IDC_DELETE_BUTTON", WC_BUTTON, kOptionButtonStyle, 0, 263, 25, 50, 14, L"Delete"},
    {PathsEditorDialog::kUp, L"IDC_UP_BUTTON", WC_BUTTON, kOptionButtonStyle, 0, 263, 43, 50, 14, L"Up"},
    {PathsEditorDialog::kDown, L"IDC_DOWN_BUTTON", WC_BUTTON, kOptionButtonStyle, 0, 263, 61, 50, 14, L"Down"},
    {PathsEditorDialog::kBrowse, L"IDC_BROWSE_BUTTON", WC_BUTTON, kOptionButtonStyle, 0, 263, 79, 50, 14, L"Browse..."},
    {PathsEditorDialog::kEditName, L"IDC_EDIT_NAME_BUTTON", WC_BUTTON, kOptionButtonStyle, 0, 263, 97, 50, 14, L"Edit Name"},
    {IDOK, L"IDOK", WC_BUTTON, BS_DEFPUSHBUTTON | WS_TABSTOP, 0, 263, 141, 50, 14, L"OK"},
    {IDCANCEL, L"IDCANCEL", WC_BUTTON, kOptionButtonStyle, 0, 263, 159, 50, 14, L"Cancel"},
};
const platform::DialogTemplate kPathsEditorDialog = {
    PathsEditorDialog::IDD, L"IDD_PATHS_DIALOG", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 0, 0, 0, 320, 180,
    L"Paths", 8, L"MS Sans Serif", PLATFORM_ITEMS(kPathsEditorItems)};

const platform::ResourceEntry kOptionPageResources[] = {
    PLATFORM_DIALOG(kEditorOptionPage), PLATFORM_DIALOG(kPlotsOptionPage),  PLATFORM_DIALOG(kInterfaceOptionPage),
    PLATFORM_DIALOG(kPathsOptionPage),  PLATFORM_DIALOG(kPathsEditorDialog),
};
PLATFORM_MODULE_RESOURCES(kOptionPageResources);

}  // namespace
