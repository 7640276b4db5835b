// The editor's menus and accelerator tables: 128 is the frame's while no
// document window is open, 130 the document template's. Texts are the
// English ones; the language service replaces them at run time.
#include "multibody/BodyEditorCommands.h"
#include "platform/ctrlconst.h"
#include "platform/dlgres.h"
#include "platform/winconst.h"

namespace {

using platform::MenuItemTemplate;

// The second column of a menu row holds these flags; 0 there means a plain command. A popup opens
// a submenu and carries no command, so its third column is 0.
constexpr UINT kPopup = MF_POPUP;
// A separator row has neither command nor text, hence the 0 and the nullptr.
constexpr UINT kLine = MF_SEPARATOR;

// The rows are a menu tree written depth first, with the depth in the first column. A popup owns
// the rows after it that lie one level deeper, up to the next row at its own level or above:
// "&File" at 0 owns the eight rows at 1 before "&View". Moving a row therefore moves it to another
// submenu. The text after a tab is only shown; the key itself works through the accelerator tables
// below, so both need changing together.
const MenuItemTemplate kFrameMenuItems[] = {
    {0, kPopup, 0, L"&File"},
    {1, 0, ID_FILE_NEW, L"&New\tCtrl+N"},
    {1, 0, ID_FILE_OPEN, L"&Open...\tCtrl+O"},
    {1, kLine, 0, nullptr},
    {1, 0, ID_FILE_PRINT_SETUP, L"P&rint Setup..."},
    {1, kLine, 0, nullptr},
    {1, 0, ID_FILE_MRU_FILE1, L"Recent File"},
    {1, kLine, 0, nullptr},
    {1, 0, ID_APP_EXIT, L"E&xit"},
    {0, kPopup, 0, L"&View"},
    {1, 0, ID_VIEW_CUSTOMIZE, L"&Customize..."},
    {1, 0, ID_VIEW_STATUS_BAR, L"&Status Bar"},
    {1, kLine, 0, nullptr},
    {1, 0, ID_VIEW_WORKSPACE, L"&Workspace"},
    {1, 0, ID_VIEW_PROPERTIES, L"&Selection Properties"},
    {1, 0, ID_VIEW_3D_REPR_PROPERTIES, L"&3D Representation"},
    {1, 0, ID_VIEW_OUTPUT, L"&Output"},
    {0, kPopup, 0, L"&Help"},
    {1, 0, ID_APP_ABOUT, L"&About Veltra Gyrant..."},
};

// Here the depth reaches 2: "Object Mo&vement" is a popup at 1 and owns the four rows at 2 that
// end at "&Grid". The letters marked with & inside the View popup all differ, so one key press
// picks a row at once. That is why Workspace is marked at its k here: W belongs to "Default
// &Window Layout". A new View row needs a letter still free, such as E or N.
const MenuItemTemplate kDocumentMenuItems[] = {
    {0, kPopup, 0, L"&File"},
    {1, 0, ID_FILE_NEW, L"&New\tCtrl+N"},
    {1, 0, ID_FILE_OPEN, L"&Open...\tCtrl+O"},
    {1, 0, ID_FILE_CLOSE, L"&Close"},
    {1, 0, ID_FILE_SAVE, L"&Save\tCtrl+S"},
    {1, 0, ID_FILE_SAVE_AS, L"Save &As..."},
    {1, 0, ID_FILE_SAVE_SELECTION, L"Save Selec&tion"},
    {1, kLine, 0, nullptr},
    {1, 0, ID_FILE_PRINT, L"&Print...\tCtrl+P"},
    {1, 0, ID_FILE_PRINT_PREVIEW, L"Print Pre&view"},
    {1, 0, ID_FILE_PRINT_SETUP, L"P&rint Setup..."},
    {1, kLine, 0, nullptr},
    {1, 0, ID_FILE_MRU_FILE1, L"Recent File"},
    {1, kLine, 0, nullptr},
    {1, 0, ID_APP_EXIT, L"E&xit"},
    {0, kPopup, 0, L"&Edit"},
    {1, 0, ID_EDIT_UNDO, L"&Undo\tCtrl+Z"},
    {1, 0, ID_EDIT_REDO, L"&Redo\tCtrl+Y"},
    {1, kLine, 0, nullptr},
    {1, 0, ID_EDIT_CUT, L"Cu&t\tCtrl+X"},
    {1, 0, ID_EDIT_COPY, L"&Copy\tCtrl+C"},
    {1, 0, ID_EDIT_PASTE, L"&Paste\tCtrl+V"},
    {1, kLine, 0, nullptr},
    {1, 0, ID_SELECT_ALL, L"Select &All\tCtrl+A"},
    {0, kPopup, 0, L"V&iew"},
    {1, 0, ID_FULL_SCREEN, L"Fu&ll Screen Mode"},
    {1, 0, ID_DEFAULT_WINDOW_LAYOUT, L"Default &Window Layout"},
    {1, 0, ID_VIEW_STATUS_BAR, L"&Status Bar"},
    {1, kLine, 0, nullptr},
    {1, 0, ID_VIEW_WORKSPACE, L"Wor&kspace"},
    {1, 0, ID_VIEW_PROPERTIES, L"Selection &Properties"},
    {1, 0, ID_VIEW_3D_REPR_PROPERTIES, L"&3D Representation"},
    {1, 0, ID_VIEW_OUTPUT, L"&Output"},
    {1, kLine, 0, nullptr},
    {1, 0, ID_VIEW_3D_VIEW, L"3&D-View"},
    {1, 0, ID_VIEW_XY_PLANE, L"&X-Y View"},
    {1, 0, ID_VIEW_XZ_PLANE, L"X-&Z View"},
    {1, 0, ID_VIEW_YZ_PLANE, L"&Y-Z View"},
    {1, 0, ID_VIEW_FOUR_VIEWS, L"&Four Views"},
    {1, kLine, 0, nullptr},
    {1, kPopup, 0, L"Object Mo&vement"},
    {2, 0, ID_OBJECT_MOVE_ABSOLUTE, L"In &World Frame"},
    {2, 0, ID_OBJECT_MOVE_PARENT, L"In &Parent Frame"},
    {2, 0, ID_OBJECT_MOVE_OBJECT, L"In &Object Frame"},
    {2, 0, ID_OBJECT_MOVE_CAMERA, L"In &Camera Frame"},
    {1, kPopup, 0, L"&Grid"},
    {2, 0, ID_XY_PLANE, L"XY-Plane"},
    {2, 0, ID_XZ_PLANE, L"XZ-Plane"},
    {2, 0, ID_YZ_PLANE, L"YZ-Plane"},
    {1, kPopup, 0, L"&Mode"},
    {2, 0, ID_SELECTION_MODE, L"Camera &Movement\tC"},
    {2, 0, ID_CONNECTION_MODE, L"&Connection\tSpace"},
    {2, 0, ID_TRANSLATION_MODE, L"&Translation\tT/Space"},
    {2, 0, ID_ROTATION_MODE, L"&Rotation\tR"},
    {1, kLine, 0, nullptr},
    {1, 0, ID_BODIES_GHOST_MODE, L"&Bodies Ghost Mode"},
    {1, 0, ID_JOINTS_GHOST_MODE, L"&Joints Ghost Mode"},
    {1, 0, ID_PORTS_GHOST_MODE, L"Sensors/&Actuators Ghost Mode"},
    {1, kLine, 0, nullptr},
    {1, 0, ID_SHOW_REFERENCE_FRAMES, L"Show &Reference Frames"},
    {1, 0, ID_VIEW_CUSTOMIZE, L"&Customize..."},
    {0, kPopup, 0, L"&Tools"},
    {1, 0, ID_BODY_PROPERTIES, L"&Body Properties"},
    {1, 0, ID_JOINTS_EDITOR, L"Joints Editor"},
    {1, 0, ID_CHANGE_REPRESENTATION, L"3D Representation Editor"},
    {1, kLine, 0, nullptr},
    {1, 0, ID_MODEL_SETTINGS, L"M&odel Settings"},
    {1, 0, ID_CAMERA_SETTINGS, L"&Camera Settings"},
    {1, 0, ID_ADDITIONAL_CODE, L"&Additional Code"},
    {1, kLine, 0, nullptr},
    {1, 0, ID_SET_LANGUAGE, L"Set &Language"},
    {0, kPopup, 0, L"&Actions"},
    {1, 0, ID_RAYTRACE, L"&RayTrace"},
    {1, 0, ID_ACTION_ANALYSIS, L"&Check Model"},
    {1, 0, ID_GENERATE_CODE, L"&Generate Veltra model"},
    {1, 0, ID_GENERATE_SCENERY, L"Generate &Veltra scenery"},
    {1, 0, ID_REMOVE_BODY, L"Remove &Selection"},
    {1, 0, ID_STATES_TO_INITIAL, L"Current Configuration to Initial &Values"},
    {1, kLine, 0, nullptr},
    {1, 0, ID_ADD_REPRESENTATION, L"&Add Representation"},
    {1, 0, ID_DELETE_REPRESENTATION, L"&Delete Representation"},
    {1, 0, ID_RESIZE_REPRESENTATION, L"Resi&ze Representation"},
    {0, kPopup, 0, L"&Window"},
    {1, 0, ID_WINDOW_NEW, L"&New Window"},
    {1, 0, ID_WINDOW_CASCADE, L"&Cascade"},
    {1, 0, ID_WINDOW_TILE_HORZ, L"&Tile"},
    {1, 0, ID_WINDOW_ARRANGE, L"&Arrange Icons"},
    {0, kPopup, 0, L"&Help"},
    {1, 0, ID_HELP_CONTENTS, L"&Contents"},
    {1, 0, ID_GETTING_STARTED, L"&Getting Started"},
    {1, kLine, 0, nullptr},
    {1, 0, ID_APP_ABOUT, L"&About Veltra Gyrant..."},
};

// With FVIRTKEY the key column is a virtual-key code, not a character. For letters that code
// equals the capital, so 'C' is the C key, while 'c' would be 3 on the number pad. FNOINVERT keeps
// the menu bar from flashing when the key is used.
constexpr BYTE kKey = FVIRTKEY | FNOINVERT;
// The modifiers must match exactly: an entry with kCtrl does not fire with Shift also held, and
// one with plain kKey does not fire with Ctrl held. This lets Ctrl+C copy and a bare C change the
// mode in the same table.
constexpr BYTE kCtrl = kKey | FCONTROL;
constexpr BYTE kShift = kKey | FSHIFT;
constexpr BYTE kAlt = kKey | FALT;

// The keys both tables share.
#define EDITOR_COMMON_ACCELERATORS                                                                            \
    {kCtrl, 'C', ID_EDIT_COPY}, {kCtrl, VK_INSERT, ID_EDIT_COPY}, {kCtrl, 'X', ID_EDIT_CUT},                   \
        {kShift, VK_DELETE, ID_EDIT_CUT}, {kCtrl, 'V', ID_EDIT_PASTE}, {kShift, VK_INSERT, ID_EDIT_PASTE},    \
        {kCtrl, 'Z', ID_EDIT_UNDO}, {kAlt, VK_BACK, ID_EDIT_UNDO}, {kCtrl, 'N', ID_FILE_NEW},                  \
        {kCtrl, 'O', ID_FILE_OPEN}, {kCtrl, 'P', ID_FILE_PRINT}, {kCtrl, 'S', ID_FILE_SAVE}

// The shared macro ends without a comma, so the one after its name is needed before further
// entries. A key sends its command even when the menu has no such row: Ctrl+S sends ID_FILE_SAVE,
// which kFrameMenuItems does not list.
const ACCEL kFrameAccelerators[] = {
    EDITOR_COMMON_ACCELERATORS,
    {kCtrl, 'Y', ID_EDIT_REDO},
};

// The mode keys C, T and R have no modifier, so a window whose messages pass through this table
// does not receive them as typed letters. R stands here twice: alone it selects the rotation mode,
// with Ctrl, Shift and Alt together it starts ID_RAYTRACE.
const ACCEL kDocumentAccelerators[] = {
    EDITOR_COMMON_ACCELERATORS,
    {kCtrl, 'A', ID_SELECT_ALL},
    {kKey, 'C', ID_SELECTION_MODE},
    {kKey, 'T', ID_TRANSLATION_MODE},
    {kKey, 'R', ID_ROTATION_MODE},
    {static_cast<BYTE>(kCtrl | FSHIFT | FALT), 'R', ID_RAYTRACE},
};

#undef EDITOR_COMMON_ACCELERATORS

// The number must stay the one the frame asks for; the item arrays are tied to it only here.
const platform::MenuTemplate kFrameMenu = {128, nullptr, PLATFORM_ITEMS(kFrameMenuItems)};
const platform::MenuTemplate kDocumentMenu = {130, nullptr, PLATFORM_ITEMS(kDocumentMenuItems)};
// Resources are found by kind and number together, so an accelerator table may share 128 with a
// menu. Keep each pair equal, since a frame takes its menu and its keys by one number.
const platform::AcceleratorTemplate kFrameAcceleratorTable = {128, PLATFORM_ITEMS(kFrameAccelerators)};
const platform::AcceleratorTemplate kDocumentAcceleratorTable = {130, PLATFORM_ITEMS(kDocumentAccelerators)};

// A template takes part only through its entry here, so a new menu or key table needs a row in
// this list besides its own definition.
const platform::ResourceEntry kEditorMenuResources[] = {
    PLATFORM_MENU(kFrameMenu),
    PLATFORM_MENU(kDocumentMenu),
    PLATFORM_ACCELERATORS(kFrameAcceleratorTable),
    PLATFORM_ACCELERATORS(kDocumentAcceleratorTable),
};
// Stands at namespace scope, so no function of the program has to be called to hand the list over.
PLATFORM_MODULE_RESOURCES(kEditorMenuResources);

}  // namespace
