// The dialog templates of the option pages and the folder list editor,
// resources of this library.

#include "platform/commctrl.h"
#include "platform/dlgres.h"
#include "platform/resources.h"
#include "properties/OptionPages.h"

namespace {

constexpr DWORD kPageStyle = WS_CHILD | WS_CAPTION;
constexpr DWORD kEditStyle = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;
constexpr DWORD kNumberStyle = kEditStyle | ES_NUMBER;
constexpr DWORD kCheckStyle = BS_AUTOCHECKBOX | WS_TABSTOP;
constexpr DWORD kButtonStyle = BS_PUSHBUTTON | WS_TABSTOP;
constexpr UINT kStatic = static_cast<UINT>(IDC_STATIC);

using Editor = CGraphEditorPropertyPage;
using Plots = CPlotPropertiesPage;
using Interface = CInterfacePropertiesPage;
using Paths = CPathsPropertiesPage;
using PathsEditor = CPathsDialog;

// The editor page draws its two font samples between the fonts group and
// the thresholds (from y 120 pixels).
const platform::DialogItemTemplate kEditorItems[] = {
    {Editor::kFontsGroup, L"IDC_FONTS_GROUP", WC_BUTTON, BS_GROUPBOX, 0, 7, 7, 236, 50, L"Fonts"},
    {Editor::kGraphFontButton, L"IDC_GRAPH_EDITOR_FONT_BUTTON", WC_BUTTON, kButtonStyle, 0, 15, 19, 70, 14,
     L"Graph Editor"},
    {Editor::kGraphFontText, L"IDC_GRAPH_EDITOR_FONT_EDIT", WC_EDIT, kEditStyle | ES_READONLY, 0, 90, 20, 145, 12, L""},
    {Editor::kEquationFontButton, L"IDC_EQUATION_EDITOR_FONT_BUTTON", WC_BUTTON, kButtonStyle, 0, 15, 37, 70, 14,
     L"Equation Editor"},
    {Editor::kEquationFontText, L"IDC_EQUATION_EDITOR_FONT_EDIT", WC_EDIT, kEditStyle | ES_READONLY, 0, 90, 38, 145, 12,
     L""},
    {Editor::kEmphasizeGroup, L"IDC_EMPHASIZE_GROUP", WC_BUTTON, BS_GROUPBOX, 0, 7, 110, 130, 32,
     L"No Emphasizing Threshold"},
    {Editor::kEmphasizeSize, L"IDC_EMPHASIZE_SIZE_EDIT", WC_EDIT, kEditStyle, 0, 15, 123, 58, 12, L""},
    {Editor::kCharactersLabel, L"IDC_CHARACTERS_STATIC", WC_STATIC, SS_LEFT, 0, 80, 125, 44, 8, L"Characters"},
    {Editor::kColorsGroup, L"IDC_SUBMODEL_COLORS_GROUP", WC_BUTTON, BS_GROUPBOX, 0, 143, 110, 100, 32,
     L"Submodel Colors"},
    {Editor::kGradientFill, L"IDC_GRADIENT_FILL_CHECK", WC_BUTTON, kCheckStyle, 0, 151, 124, 85, 10, L"Gradient Fill"},
    {Editor::kRestoreDefault, L"IDC_RESTORE_DEFAULT_BUTTON", WC_BUTTON, kButtonStyle, 0, 7, 150, 70, 14,
     L"Restore Default"},
    {Editor::kHelp, L"IDC_HELP_BUTTON", WC_BUTTON, kButtonStyle, 0, 193, 150, 50, 14, L"&Help"},
};
const platform::DialogTemplate kEditorPage = {Editor::IDD, L"IDD_GRAPH_EDITOR_PAGE", kPageStyle, 0, 0, 0, 250, 171,
                                              L"Editor", 8, L"MS Sans Serif", PLATFORM_ITEMS(kEditorItems)};

const platform::DialogItemTemplate kPlotsItems[] = {
    {Plots::kSimulationGroup, L"IDC_SIMULATION_PLOT_GROUP", WC_BUTTON, BS_GROUPBOX, 0, 7, 7, 200, 32,
     L"Simulation Plot"},
    {Plots::kLineThicknessLabel, L"IDC_LINE_THICKNESS_STATIC", WC_STATIC, SS_LEFT, 0, 15, 21, 90, 8,
     L"Default Line Thickness:"},
    {Plots::kLineThickness, L"IDC_LINE_THICKNESS_EDIT", WC_EDIT, kNumberStyle, 0, 110, 19, 40, 12, L""},
    {Plots::kLineThicknessSpin, L"IDC_LINE_THICKNESS_SPIN", UPDOWN_CLASS,
     UDS_SETBUDDYINT | UDS_ARROWKEYS | UDS_ALIGNRIGHT | UDS_NOTHOUSANDS, 0, 150, 19, 10, 12, L""},
    {Plots::kAnimationGroup, L"IDC_ANIMATION_PLOT_GROUP", WC_BUTTON, BS_GROUPBOX, 0, 7, 44, 200, 28,
     L"Animation Plot"},
    {Plots::kInvertMouse, L"IDC_INVERT_MOUSE_CHECK", WC_BUTTON, kCheckStyle, 0, 15, 57, 150, 10,
     L"Invert Mouse Movement"},
    {Plots::kRestoreDefault, L"IDC_RESTORE_DEFAULT_BUTTON", WC_BUTTON, kButtonStyle, 0, 7, 80, 70, 14,
     L"Restore Default"},
    {Plots::kHelp, L"IDC_HELP_BUTTON", WC_BUTTON, kButtonStyle, 0, 157, 80, 50, 14, L"&Help"},
};
const platform::DialogTemplate kPlotsPage = {Plots::IDD, L"IDD_PLOT_SPECIFICATIONS", kPageStyle, 0, 0, 0, 214, 101,
                                             L"Plots", 8, L"MS Sans Serif", PLATFORM_ITEMS(kPlotsItems)};

// One transport's controls: the switch, its group, the port and connection
// edits with their labels and the local-only box.
#define INTERFACE_TRANSPORT(Name, enabled, group, portLabel, port, connectionsLabel, connections, local, y)            \
    {Interface::enabled, L"IDC_" Name L"_CHECK", WC_BUTTON, kCheckStyle, 0, 15, y, 60, 10, L"" Name},                \
        {group, L"IDC_" Name L"_GROUP", WC_BUTTON, BS_GROUPBOX, 0, 15, y + 12, 230, 40, L"" Name L" Protocol"},        \
        {portLabel, L"IDC_" Name L"_PORT_STATIC", WC_STATIC, SS_LEFT, 0, 23, y + 27, 40, 8, L"Port:"},                 \
        {Interface::port, L"IDC_" Name L"_PORT_EDIT", WC_EDIT, kNumberStyle, 0, 70, y + 25, 50, 12, L""},              \
        {connectionsLabel, L"IDC_" Name L"_CONNECTIONS_STATIC", WC_STATIC, SS_LEFT, 0, 130, y + 27, 62, 8,             \
         L"Max. Connections:"},                                                                                        \
        {Interface::connections, L"IDC_" Name L"_CONNECTIONS_EDIT", WC_EDIT, kNumberStyle, 0, 195, y + 25, 40, 12,     \
         L""},                                                                                                         \
        {Interface::local, L"IDC_" Name L"_LOCALHOST_CHECK", WC_BUTTON, kCheckStyle | BS_LEFTTEXT, 0, 23, y + 40, 80,  \
         10, L"Localhost only:"}

const platform::DialogItemTemplate kInterfaceItems[] = {
    {3132, L"IDC_XMLRPC_GROUP", WC_BUTTON, BS_GROUPBOX, 0, 7, 7, 246, 184, L"XMLRPC Interface"},
    INTERFACE_TRANSPORT(L"HTTP", kHttpEnabled, 3123, 3125, kHttpPort, 3126, kHttpConnections, kHttpLocalOnly, 20),
    INTERFACE_TRANSPORT(L"TCP", kTcpEnabled, 3128, 3130, kTcpPort, 3131, kTcpConnections, kTcpLocalOnly, 78),
    {Interface::kSerialEnabled, L"IDC_SERIAL_CHECK", WC_BUTTON, kCheckStyle, 0, 15, 136, 60, 10, L"Serial"},
    {3134, L"IDC_SERIAL_GROUP", WC_BUTTON, BS_GROUPBOX, 0, 15, 148, 230, 36, L"Serial Protocol"},
    {3136, L"IDC_SERIAL_PORT_STATIC", WC_STATIC, SS_LEFT, 0, 23, 163, 48, 8, L"Port (COMx):"},
    {Interface::kSerialPort, L"IDC_SERIAL_PORT_EDIT", WC_EDIT, kNumberStyle, 0, 75, 161, 40, 12, L""},
    {3137, L"IDC_BAUD_RATE_STATIC", WC_STATIC, SS_LEFT, 0, 125, 163, 40, 8, L"Baud rate:"},
    {Interface::kBaudRate, L"IDC_BAUD_RATE_COMBO", WC_COMBOBOX, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 0, 170,
     161, 65, 100, L""},
    {Interface::kRestartNote, L"IDC_RESTART_NOTE_STATIC", WC_STATIC, SS_LEFT, 0, 7, 196, 246, 16,
     L"It may be necessary to restart the application before settings are applied."},
};
#undef INTERFACE_TRANSPORT
const platform::DialogTemplate kInterfacePage = {
    Interface::IDD, L"IDD_INTERFACE_PROPS_PROP_PAGE", kPageStyle, 0, 0, 0, 260, 215, L"Scripting Interface", 8,
    L"MS Sans Serif", PLATFORM_ITEMS(kInterfaceItems)};

const platform::DialogItemTemplate kPathsPageItems[] = {
    {Paths::kLibraryPaths, L"IDC_LIBRARY_PATHS_BUTTON", WC_BUTTON, kButtonStyle, 0, 7, 7, 120, 14, L"Library Paths"},
    {Paths::kCCodePaths, L"IDC_CCODE_PATHS_BUTTON", WC_BUTTON, kButtonStyle, 0, 7, 27, 120, 14, L"C-Code Paths"},
    {Paths::kMatlabCodePaths, L"IDC_MATLAB_CODE_PATHS_BUTTON", WC_BUTTON, kButtonStyle, 0, 7, 47, 120, 14,
     L"Matlab-Code Paths"},
    {Paths::kModelTemplatePaths, L"IDC_MODEL_TEMPLATE_PATHS_BUTTON", WC_BUTTON, kButtonStyle, 0, 7, 67, 120, 14,
     L"Model Template Paths"},
};
const platform::DialogTemplate kPathsPage = {Paths::IDD, L"IDD_PATHS_PROPS_PROP_PAGE", kPageStyle, 0, 0, 0, 214, 90,
                                             L"Paths", 8, L"MS Sans Serif", PLATFORM_ITEMS(kPathsPageItems)};

const platform::DialogItemTemplate kPathsDialogItems[] = {
    {PathsEditor::kList, L"IDC_PATHS_LIST", WC_LISTVIEW,
     LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP, 0, 7, 7, 250, 166, L""},
    {PathsEditor::kAdd, L"IDC_ADD_BUTTON", WC_BUTTON, kButtonStyle, 0, 263, 7, 50, 14, L"Add"},
    {PathsEditor::kDelete, L"IDC_DELETE_BUTTON", WC_BUTTON, kButtonStyle, 0, 263, 25, 50, 14, L"Delete"},
    {PathsEditor::kUp, L"IDC_UP_BUTTON", WC_BUTTON, kButtonStyle, 0, 263, 43, 50, 14, L"Up"},
    {PathsEditor::kDown, L"IDC_DOWN_BUTTON", WC_BUTTON, kButtonStyle, 0, 263, 61, 50, 14, L"Down"},
    {PathsEditor::kBrowse, L"IDC_BROWSE_BUTTON", WC_BUTTON, kButtonStyle, 0, 263, 79, 50, 14, L"Browse..."},
    {PathsEditor::kEditName, L"IDC_EDIT_NAME_BUTTON", WC_BUTTON, kButtonStyle, 0, 263, 97, 50, 14, L"Edit Name"},
    {IDOK, L"IDOK", WC_BUTTON, BS_DEFPUSHBUTTON | WS_TABSTOP, 0, 263, 141, 50, 14, L"OK"},
    {IDCANCEL, L"IDCANCEL", WC_BUTTON, kButtonStyle, 0, 263, 159, 50, 14, L"Cancel"},
};
const platform::DialogTemplate kPathsDialog = {
    PathsEditor::IDD, L"IDD_PATHS_DIALOG", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 0, 0, 0, 320, 180,
    L"Paths", 8, L"MS Sans Serif", PLATFORM_ITEMS(kPathsDialogItems)};

const platform::ResourceEntry kOptionPageResources[] = {
    PLATFORM_DIALOG(kEditorPage), PLATFORM_DIALOG(kPlotsPage),  PLATFORM_DIALOG(kInterfacePage),
    PLATFORM_DIALOG(kPathsPage),  PLATFORM_DIALOG(kPathsDialog),
};
PLATFORM_MODULE_RESOURCES(kOptionPageResources);

}  // namespace
