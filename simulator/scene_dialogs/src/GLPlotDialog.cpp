// The GL plot dialog: its template and menu, set-up, layout, placement,
// loading the selected object and writing the controls back, and the
// registered messages of the mouse, the camera and drawing.

#include "scene_dialogs/GLPlotDialog.h"

#include <algorithm>

#include "GLPlotDialogLocks.h"

#include "app/DialogPlacement.h"
#include "app/HelpTopics.h"
#include "base/SimulatorLanguage.h"
#include "base/SimulatorResources.h"
#include "foundation/LanguageToggle.h"
#include "platform/ctrlconst.h"
#include "platform/dc.h"
#include "platform/dlgres.h"
#include "platform/listctrl.h"
#include "platform/menu.h"
#include "platform/resources.h"
#include "platform/winapi.h"
#include "plot/Plot.h"
#include "plot/PlotManagerTable.h"
#include "scene/GLBasicObject.h"
#include "scene/GLCamera.h"
#include "scene/GLPlot.h"
#include "scene/GLSceneWithPlotManager.h"
#include "scene/GLValue.h"
#include "scene/GLVector.h"
#include "scene/GLOrientation.h"
#include "scene_dialogs/SceneDialogModel.h"
#include "scene_dialogs/SceneInsertMenu.h"

namespace {

using G = CGLPlotDialog;

// DDX_Radio counts from the button with WS_GROUP, so in each value group the variable radio must
// come first: kind 0 is a variable, kind 1 a number.
constexpr DWORD kGLPlotRadioFirst = BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP;
constexpr DWORD kGLPlotRadio = BS_AUTORADIOBUTTON;
constexpr DWORD kGLPlotEdit = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;
constexpr DWORD kGLPlotSpin = UDS_ARROWKEYS;
// A check box drawn as a push button: it stays down while checked, and its picture is set by
// ShowLockIcons.
constexpr DWORD kGLPlotLock = BS_AUTOCHECKBOX | BS_PUSHLIKE | BS_ICON | WS_TABSTOP;

// The template in tab order: the tree and its check boxes, the Position
// page's groups, then (to the right of the tab, which the layout brings onto
// it) the Orientation page and the object information, the main tab below
// them all, the lock buttons and the dialog's buttons.
const platform::DialogItemTemplate kGLPlotItems[] = {
    {1195, L"IDC_OBJECT_TREE", WC_TREEVIEW, TVS_HASBUTTONS | TVS_EDITLABELS | TVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP,
     0, 6, 2, 144, 234, L""},
    {1324, L"IDC_SHOW_FRAME", WC_BUTTON, BS_AUTOCHECKBOX | WS_TABSTOP, 0, 6, 240, 70, 10, L"Show Frame"},
    {1325, L"IDC_RENDERTYPE_RADIO1", WC_BUTTON, BS_AUTOCHECKBOX | WS_TABSTOP, 0, 6, 251, 70, 10, L"Solo"},
    {1326, L"IDC_RENDERTYPE_RADIO2", WC_BUTTON, BS_AUTOCHECKBOX | WS_TABSTOP, 0, 6, 262, 70, 10, L"Hidden"},
    {1340, L"IDC_NEXT_CAMERA", WC_BUTTON, BS_PUSHBUTTON | WS_TABSTOP, 0, 6, 276, 60, 14, L"Next Camera"},
    // Position page.
    {1203, L"IDC_XPOS_STATIC", WC_BUTTON, BS_GROUPBOX, 0, 164, 20, 274, 40, L"X-Position"},
    {1197, L"IDC_XPOS_VALVAR_RADIO1", WC_BUTTON, kGLPlotRadioFirst, 0, 170, 31, 46, 10, L"Variable :"},
    {1196, L"IDC_XPOS_VALVAR_RADIO2", WC_BUTTON, kGLPlotRadio, 0, 170, 45, 46, 10, L"Value :"},
    {1199, L"IDC_XPOS_VARIABLE_EDIT", WC_EDIT, kGLPlotEdit, 0, 218, 30, 148, 12, L""},
    {1198, L"IDC_XPOS_VALUE_EDIT", WC_EDIT, kGLPlotEdit, 0, 218, 44, 70, 12, L""},
    {1485, L"IDC_XPOS_SPIN", UPDOWN_CLASS, kGLPlotSpin, 0, 288, 44, 10, 12, L""},
    {1200, L"IDC_XPOS_CHOOSEVAR_BUTTON", WC_BUTTON, BS_PUSHBUTTON | WS_TABSTOP, 0, 372, 29, 62, 14, L"Choose Variable"},
    {1204, L"IDC_YPOS_STATIC", WC_BUTTON, BS_GROUPBOX, 0, 164, 66, 274, 40, L"Y-Position"},
    {1206, L"IDC_YPOS_VALVAR_RADIO1", WC_BUTTON, kGLPlotRadioFirst, 0, 170, 77, 46, 10, L"Variable :"},
    {1207, L"IDC_YPOS_VALVAR_RADIO2", WC_BUTTON, kGLPlotRadio, 0, 170, 91, 46, 10, L"Value :"},
    {1208, L"IDC_YPOS_VARIABLE_EDIT", WC_EDIT, kGLPlotEdit, 0, 218, 76, 148, 12, L""},
    {1210, L"IDC_YPOS_VALUE_EDIT", WC_EDIT, kGLPlotEdit, 0, 218, 90, 70, 12, L""},
    {1486, L"IDC_YPOS_SPIN", UPDOWN_CLASS, kGLPlotSpin, 0, 288, 90, 10, 12, L""},
    {1209, L"IDC_YPOS_CHOOSEVAR_BUTTON", WC_BUTTON, BS_PUSHBUTTON | WS_TABSTOP, 0, 372, 75, 62, 14, L"Choose Variable"},
    {1205, L"IDC_ZPOS_STATIC", WC_BUTTON, BS_GROUPBOX, 0, 164, 112, 274, 40, L"Z-Position"},
    {1201, L"IDC_ZPOS_VALVAR_RADIO1", WC_BUTTON, kGLPlotRadioFirst, 0, 170, 123, 46, 10, L"Variable :"},
    {1212, L"IDC_ZPOS_VALVAR_RADIO2", WC_BUTTON, kGLPlotRadio, 0, 170, 137, 46, 10, L"Value :"},
    {1213, L"IDC_ZPOS_VARIABLE_EDIT", WC_EDIT, kGLPlotEdit, 0, 218, 122, 148, 12, L""},
    {1215, L"IDC_ZPOS_VALUE_EDIT", WC_EDIT, kGLPlotEdit, 0, 218, 136, 70, 12, L""},
    {1487, L"IDC_ZPOS_SPIN", UPDOWN_CLASS, kGLPlotSpin, 0, 288, 136, 10, 12, L""},
    {1214, L"IDC_ZPOS_CHOOSEVAR_BUTTON", WC_BUTTON, BS_PUSHBUTTON | WS_TABSTOP, 0, 372, 121, 62, 14, L"Choose Variable"},
    // Orientation page.
    {1219, L"IDC_ORIENTATION_TYPE_STATIC", WC_BUTTON, BS_GROUPBOX, PLATFORM_ITEM_HIDDEN, 454, 20, 120, 74, L"Orientation Type"},
    {1211, L"IDC_ORIENTATION_TYPE_RADIO1", WC_BUTTON, kGLPlotRadioFirst, PLATFORM_ITEM_HIDDEN, 460, 31, 100, 10, L"DirectX"},
    {1216, L"IDC_ORIENTATION_TYPE_RADIO2", WC_BUTTON, kGLPlotRadio, PLATFORM_ITEM_HIDDEN, 460, 43, 100, 10, L"Bryant (Cardan)"},
    {1217, L"IDC_ORIENTATION_TYPE_RADIO3", WC_BUTTON, kGLPlotRadio, PLATFORM_ITEM_HIDDEN, 460, 55, 100, 10, L"Euler"},
    {1218, L"IDC_ORIENTATION_TYPE_RADIO4", WC_BUTTON, kGLPlotRadio, PLATFORM_ITEM_HIDDEN, 460, 67, 100, 10, L"Euler Parameters"},
    {1247, L"IDC_ORIENTATION_TYPE_RADIO5", WC_BUTTON, kGLPlotRadio, PLATFORM_ITEM_HIDDEN, 460, 79, 100, 10, L"Rotation Matrix"},
    {1512, L"IDC_CHOOSE_ROTATION_MATRIX_BUTTON", WC_BUTTON, BS_PUSHBUTTON | WS_TABSTOP, PLATFORM_ITEM_HIDDEN, 582, 24, 90, 14,
     L"Choose Rotation Matrix"},
    {1458, L"IDC_ROTATION_MATRIX_EDIT", WC_EDIT, kGLPlotEdit, PLATFORM_ITEM_HIDDEN, 582, 42, 150, 12, L""},
    {1238, L"IDC_DIRECTION_TAB", WC_TABCONTROL, WS_TABSTOP, PLATFORM_ITEM_HIDDEN, 454, 98, 278, 14, L""},
    {1220, L"IDC_XORI_STATIC", WC_BUTTON, BS_GROUPBOX, PLATFORM_ITEM_HIDDEN, 454, 114, 274, 36, L"X"},
    {1221, L"IDC_XORI_VALVAR_RADIO1", WC_BUTTON, kGLPlotRadioFirst, PLATFORM_ITEM_HIDDEN, 460, 124, 46, 10, L"Variable :"},
    {1222, L"IDC_XORI_VALVAR_RADIO2", WC_BUTTON, kGLPlotRadio, PLATFORM_ITEM_HIDDEN, 460, 136, 46, 10, L"Value :"},
    {1223, L"IDC_XORI_VARIABLE_EDIT", WC_EDIT, kGLPlotEdit, PLATFORM_ITEM_HIDDEN, 508, 123, 148, 12, L""},
    {1225, L"IDC_XORI_VALUE_EDIT", WC_EDIT, kGLPlotEdit, PLATFORM_ITEM_HIDDEN, 508, 136, 70, 12, L""},
    {1488, L"IDC_XORI_SPIN", UPDOWN_CLASS, kGLPlotSpin, PLATFORM_ITEM_HIDDEN, 578, 136, 10, 12, L""},
    {1224, L"IDC_XORI_CHOOSEVAR_BUTTON", WC_BUTTON, BS_PUSHBUTTON | WS_TABSTOP, PLATFORM_ITEM_HIDDEN, 662, 122, 62, 14, L"Choose Variable"},
    {1226, L"IDC_YORI_STATIC", WC_BUTTON, BS_GROUPBOX, PLATFORM_ITEM_HIDDEN, 454, 152, 274, 36, L"Y"},
    {1227, L"IDC_YORI_VALVAR_RADIO1", WC_BUTTON, kGLPlotRadioFirst, PLATFORM_ITEM_HIDDEN, 460, 162, 46, 10, L"Variable :"},
    {1228, L"IDC_YORI_VALVAR_RADIO2", WC_BUTTON, kGLPlotRadio, PLATFORM_ITEM_HIDDEN, 460, 174, 46, 10, L"Value :"},
    {1229, L"IDC_YORI_VARIABLE_EDIT", WC_EDIT, kGLPlotEdit, PLATFORM_ITEM_HIDDEN, 508, 161, 148, 12, L""},
    {1231, L"IDC_YORI_VALUE_EDIT", WC_EDIT, kGLPlotEdit, PLATFORM_ITEM_HIDDEN, 508, 174, 70, 12, L""},
    {1489, L"IDC_YORI_SPIN", UPDOWN_CLASS, kGLPlotSpin, PLATFORM_ITEM_HIDDEN, 578, 174, 10, 12, L""},
    {1230, L"IDC_YORI_CHOOSEVAR_BUTTON", WC_BUTTON, BS_PUSHBUTTON | WS_TABSTOP, PLATFORM_ITEM_HIDDEN, 662, 160, 62, 14, L"Choose Variable"},
    {1232, L"IDC_ZORI_STATIC", WC_BUTTON, BS_GROUPBOX, PLATFORM_ITEM_HIDDEN, 454, 190, 274, 36, L"Z"},
    {1233, L"IDC_ZORI_VALVAR_RADIO1", WC_BUTTON, kGLPlotRadioFirst, PLATFORM_ITEM_HIDDEN, 460, 200, 46, 10, L"Variable :"},
    {1234, L"IDC_ZORI_VALVAR_RADIO2", WC_BUTTON, kGLPlotRadio, PLATFORM_ITEM_HIDDEN, 460, 212, 46, 10, L"Value :"},
    {1235, L"IDC_ZORI_VARIABLE_EDIT", WC_EDIT, kGLPlotEdit, PLATFORM_ITEM_HIDDEN, 508, 199, 148, 12, L""},
    {1237, L"IDC_ZORI_VALUE_EDIT", WC_EDIT, kGLPlotEdit, PLATFORM_ITEM_HIDDEN, 508, 212, 70, 12, L""},
    {1490, L"IDC_ZORI_SPIN", UPDOWN_CLASS, kGLPlotSpin, PLATFORM_ITEM_HIDDEN, 578, 212, 10, 12, L""},
    {1236, L"IDC_ZORI_CHOOSEVAR_BUTTON", WC_BUTTON, BS_PUSHBUTTON | WS_TABSTOP, PLATFORM_ITEM_HIDDEN, 662, 198, 62, 14, L"Choose Variable"},
    {1239, L"IDC_EPORI_STATIC", WC_BUTTON, BS_GROUPBOX, PLATFORM_ITEM_HIDDEN, 454, 228, 274, 36, L"Euler Parameter Rotation"},
    {1240, L"IDC_EPORI_VALVAR_RADIO1", WC_BUTTON, kGLPlotRadioFirst, PLATFORM_ITEM_HIDDEN, 460, 238, 46, 10, L"Variable :"},
    {1241, L"IDC_EPORI_VALVAR_RADIO2", WC_BUTTON, kGLPlotRadio, PLATFORM_ITEM_HIDDEN, 460, 250, 46, 10, L"Value :"},
    {1242, L"IDC_EPORI_VARIABLE_EDIT", WC_EDIT, kGLPlotEdit, PLATFORM_ITEM_HIDDEN, 508, 237, 148, 12, L""},
    {1244, L"IDC_EPORI_VALUE_EDIT", WC_EDIT, kGLPlotEdit, PLATFORM_ITEM_HIDDEN, 508, 250, 70, 12, L""},
    {1491, L"IDC_EPORI_SPIN", UPDOWN_CLASS, kGLPlotSpin, PLATFORM_ITEM_HIDDEN, 578, 250, 10, 12, L""},
    {1243, L"IDC_EPORI_CHOOSEVAR_BUTTON", WC_BUTTON, BS_PUSHBUTTON | WS_TABSTOP, PLATFORM_ITEM_HIDDEN, 662, 236, 62, 14, L"Choose Variable"},
    // Object Properties page.
    {1245, L"IDC_OBJECT_INFO_EDIT", WC_EDIT, ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL | WS_VSCROLL | WS_BORDER, PLATFORM_ITEM_HIDDEN, 454,
     20, 270, 200, L""},
    {1246, L"IDC_OBJECT_PROPERTIES", WC_BUTTON, BS_PUSHBUTTON | WS_TABSTOP, PLATFORM_ITEM_HIDDEN, 454, 226, 90, 14,
     L"Set Object Properties"},
    // The main tab comes after its pages' controls, which lie over it.
    {1202, L"IDC_MAIN_TAB", WC_TABCONTROL, WS_TABSTOP, 0, 156, 2, 290, 268, L""},
    // Render state, locks and the dialog's buttons.
    {1343, L"IDC_MANIPULATE", WC_BUTTON, BS_AUTOCHECKBOX | BS_PUSHLIKE | WS_TABSTOP, 0, 156, 276, 50, 14, L"Manipulate"},
    {1683, L"IDC_POS_LOCK_STATIC", WC_STATIC, SS_LEFT, 0, 70, 265, 40, 8, L"Pos. Lock:"},
    {1684, L"IDC_ORI_LOCK_STATIC", WC_STATIC, SS_LEFT, 0, 70, 281, 40, 8, L"Ori. Lock:"},
    {1344, L"IDC_LOCK_XL", WC_BUTTON, kGLPlotLock, 0, 112, 262, 12, 12, L"XL"},
    {1345, L"IDC_LOCK_YL", WC_BUTTON, kGLPlotLock, 0, 126, 262, 12, 12, L"YL"},
    {1346, L"IDC_LOCK_ZL", WC_BUTTON, kGLPlotLock, 0, 140, 262, 12, 12, L"ZL"},
    {1347, L"IDC_LOCK_XP", WC_BUTTON, kGLPlotLock, 0, 112, 278, 12, 12, L"XP"},
    {1348, L"IDC_LOCK_YY", WC_BUTTON, kGLPlotLock, 0, 126, 278, 12, 12, L"YY"},
    {1349, L"IDC_LOCK_ZR", WC_BUTTON, kGLPlotLock, 0, 140, 278, 12, 12, L"ZR"},
    {IDOK, L"IDOK", WC_BUTTON, BS_DEFPUSHBUTTON | WS_TABSTOP, 0, 636, 276, 50, 14, L"Close"},
    {1023, L"IDC_HELP_BUTTON", WC_BUTTON, BS_PUSHBUTTON | WS_TABSTOP, 0, 690, 276, 50, 14, L"Help"},
};
const platform::DialogTemplate kGLPlotDialog = {
    G::IDD, L"IDD_GLPLOT_DIALOG", WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | DS_SETFONT | DS_3DLOOK, 0, 0, 0,
    748, 294, L"3D Properties", 8, L"MS Sans Serif", PLATFORM_ITEMS(kGLPlotItems)};

// Menu 212, the dialog's menu bar.
constexpr platform::MenuItemTemplate kGLPlotMenuBefore[] = {
    {0, MF_POPUP, 0, L"&File"},
    {1, 0, 32795, L"&Load Scene"},
    {1, 0, 32796, L"&Save Scene"},
    {1, 0, 32802, L"Create AVI File"},
    {0, MF_POPUP, 0, L"&Edit"},
    {1, 0, 32794, L"Cu&t"},
    {1, 0, 32792, L"&Copy"},
    {1, 0, 32793, L"&Paste"},
    {1, MF_SEPARATOR, 0, nullptr},
    {1, 0, 32777, L"&Object Attributes"},
    {1, MF_POPUP, 0, L"&Insert Object"},
};
// The first field is the depth. These rows start at depth 1 again, so after the insert rows they
// carry on the Edit menu and do not fall inside the Insert Object popup.
constexpr platform::MenuItemTemplate kGLPlotMenuAfter[] = {
    {1, MF_SEPARATOR, 0, nullptr},
    {1, 0, 32771, L"Raytrace Scene"},
    {1, MF_SEPARATOR, 0, nullptr},
    {1, 0, 32800, L"&Rename"},
    {1, 0, 32776, L"&Delete Object"},
    {1, MF_SEPARATOR, 0, nullptr},
    {1, 0, 32803, L"&Select Camera in Tree"},
    {0, MF_POPUP, 0, L"&Properties"},
    {1, 0, 32787, L"&General Properties"},
};
// The insert rows come from the shared table and are joined in at compile time. They must follow
// directly after the Insert Object row, the last one of the first part, because a popup takes the
// deeper rows that come after it.
constexpr auto kGLPlotMenuItems = JoinSceneMenuRows(std::to_array(kGLPlotMenuBefore),
                                                    SceneInsertMenuBarItems<SceneInsertRow::kGLBar>(),
                                                    std::to_array(kGLPlotMenuAfter));
const platform::MenuTemplate kGLPlotMenu = {G::kMenu, L"IDR_GLPLOT_MENU", kGLPlotMenuItems.data(),
                                            kGLPlotMenuItems.size()};
const platform::ResourceEntry kGLPlotDialogResources[] = {PLATFORM_DIALOG(kGLPlotDialog), PLATFORM_MENU(kGLPlotMenu)};
PLATFORM_MODULE_RESOURCES(kGLPlotDialogResources);

// The object tree's 30 pictures, in the order of their indices.
const UINT kGLPlotTreeBitmaps[30] = {160, 161, 143, 138, 156, 157, 3010, 3011, 162, 163, 164, 165, 166, 167, 168,
                                     169, 170, 171, 172, 173, 198, 199, 196, 197, 174, 175, 200, 201, 251, 252};
constexpr UINT kGLPlotIcon = 155;
constexpr UINT kGLPlotFirstLockIcon = 224;  // X locked, X free, Y locked, Y free, Z locked, Z free

// The page each control belongs to: 0 Position, 1 Orientation, 2 Object
// Properties.
const int kGLPlotPositionPage[] = {1203, 1197, 1196, 1199, 1198, 1485, 1200, 1204, 1206, 1207, 1208, 1210, 1486,
                                   1209, 1205, 1201, 1212, 1213, 1215, 1487, 1214};
// The group box 1219 anchors this page: SetupLayout places it on the tab and keeps the other ids
// at their distance from it. A new control of the page has to be listed here, or it stays where
// the template puts it, outside the tab.
const int kGLPlotOrientationPage[] = {1219, 1211, 1216, 1217, 1218, 1247, 1512, 1458, 1238, 1220, 1221, 1222,
                                      1223, 1225, 1488, 1224, 1226, 1227, 1228, 1229, 1231, 1489, 1230, 1232,
                                      1233, 1234, 1235, 1237, 1490, 1236, 1239, 1240, 1241, 1242, 1244, 1491, 1243};

// The value groups of the two pages.
const ValueGroupIds kGLPlotPositionGroups[3] = {{1203, 1197, 1196, 1199, 1198, 1485, 1200},
                                                {1204, 1206, 1207, 1208, 1210, 1486, 1209},
                                                {1205, 1201, 1212, 1213, 1215, 1487, 1214}};
// The ids stand in the order group box, variable radio, value radio, name box, number box, spin,
// button. The rows run X, Y, Z and pair with m_orientation.rows.
const ValueGroupIds kGLPlotOrientationGroups[3] = {{1220, 1221, 1222, 1223, 1225, 1488, 1224},
                                                   {1226, 1227, 1228, 1229, 1231, 1489, 1230},
                                                   {1232, 1233, 1234, 1235, 1237, 1490, 1236}};
// The fourth number of the Euler parameters, on show for orientation type 3 alone.
const ValueGroupIds kGLPlotEulerParameterGroup = {1239, 1240, 1241, 1242, 1244, 1491, 1243};
// These appear together whenever the page is up and the object can be rotated. The rest of the
// page also depends on the chosen type, so it is switched one by one in UpdateOrientationControls.
const int kGLPlotOrientationTypeControls[] = {1219, 1211, 1216, 1217, 1218, 1247};

// The ids the message map reads as it dispatches (filled before any dialog
// has a window).
UINT g_glPlotMove3DObject = 0;
UINT g_glPlotLeftMouseMove = 0;
UINT g_glPlotNextCamera = 0;
UINT g_glPlotDrawPlot = 0;
UINT g_glPlotMove3DObjectNew = 0;
UINT g_glPlotPickObject = 0;

// The key under which the window's place is both saved and restored; the two calls must use the
// same one.
constexpr wchar_t kGLPlotPlacement[] = L"GLPlotDialog";
constexpr wchar_t kGLPlotHelpTopic[] = L"Toolboxes/Zaziradoz_Irevaze/3DAnimation/3DAnimationProperties.htm";

HINSTANCE GLPlotModule() { return SimulatorResourceModule(); }

// The control's rectangle in the dialog's client coordinates.
RECT GLPlotChildRect(CWnd& dialog, int id) {
    // An id without a control gives a rectangle of zeros. Otherwise both corners are converted
    // from screen to client coordinates.
    RECT rect{};
    if (CWnd* control = dialog.GetDlgItem(id)) {
        control->GetWindowRect(&rect);
        dialog.ScreenToClient(&rect);
    }
    return rect;
}

}  // namespace

// Entering a name or number box calls the same handler as a click on a radio. Text typed into one
// value box is therefore written to the object when the focus moves on to the next one.
BEGIN_MESSAGE_MAP(CGLPlotDialog, CScenePlotDialog)
    ON_WM_RBUTTONDOWN()
    ON_WM_DESTROY()
    ON_NOTIFY(TVN_SELCHANGEDW, CGLPlotDialog::kObjectTree, &CGLPlotDialog::OnSelectionChanged)
    ON_BN_CLICKED(1200, &CGLPlotDialog::OnChooseXPositionVariable)
    ON_BN_CLICKED(1209, &CGLPlotDialog::OnChooseYPositionVariable)
    ON_BN_CLICKED(1214, &CGLPlotDialog::OnChooseZPositionVariable)
    ON_BN_CLICKED(1197, &CGLPlotDialog::OnValueControlChanged)
    ON_BN_CLICKED(1196, &CGLPlotDialog::OnValueControlChanged)
    ON_BN_CLICKED(1206, &CGLPlotDialog::OnValueControlChanged)
    ON_BN_CLICKED(1207, &CGLPlotDialog::OnValueControlChanged)
    ON_BN_CLICKED(1201, &CGLPlotDialog::OnValueControlChanged)
    ON_BN_CLICKED(1212, &CGLPlotDialog::OnValueControlChanged)
    ON_NOTIFY(TCN_SELCHANGE, CGLPlotDialog::kMainTab, &CGLPlotDialog::OnSelectionChanged)
    ON_NOTIFY(TCN_SELCHANGE, CGLPlotDialog::kDirectionTab, &CGLPlotDialog::OnSelectionChanged)
    ON_BN_CLICKED(1224, &CGLPlotDialog::OnChooseXOrientationVariable)
    ON_BN_CLICKED(1230, &CGLPlotDialog::OnChooseYOrientationVariable)
    ON_BN_CLICKED(1236, &CGLPlotDialog::OnChooseZOrientationVariable)
    ON_BN_CLICKED(1221, &CGLPlotDialog::OnValueControlChanged)
    ON_BN_CLICKED(1227, &CGLPlotDialog::OnValueControlChanged)
    ON_BN_CLICKED(1233, &CGLPlotDialog::OnValueControlChanged)
    ON_BN_CLICKED(1222, &CGLPlotDialog::OnValueControlChanged)
    ON_BN_CLICKED(1228, &CGLPlotDialog::OnValueControlChanged)
    ON_BN_CLICKED(1234, &CGLPlotDialog::OnValueControlChanged)
    ON_BN_CLICKED(1211, &CGLPlotDialog::OnOrientationTypeDirectX)
    ON_BN_CLICKED(1216, &CGLPlotDialog::OnOrientationTypeBryant)
    ON_BN_CLICKED(1217, &CGLPlotDialog::OnOrientationTypeEuler)
    ON_BN_CLICKED(1218, &CGLPlotDialog::OnOrientationTypeEulerParameters)
    ON_BN_CLICKED(1247, &CGLPlotDialog::OnOrientationTypeRotationMatrix)
    ON_BN_CLICKED(1240, &CGLPlotDialog::OnValueControlChanged)
    ON_BN_CLICKED(1241, &CGLPlotDialog::OnValueControlChanged)
    ON_BN_CLICKED(1243, &CGLPlotDialog::OnChooseEulerParameterVariable)
    ON_EN_SETFOCUS(1199, &CGLPlotDialog::OnValueControlChanged)
    ON_EN_SETFOCUS(1198, &CGLPlotDialog::OnValueControlChanged)
    ON_EN_SETFOCUS(1210, &CGLPlotDialog::OnValueControlChanged)
    ON_EN_SETFOCUS(1208, &CGLPlotDialog::OnValueControlChanged)
    ON_EN_SETFOCUS(1213, &CGLPlotDialog::OnValueControlChanged)
    ON_EN_SETFOCUS(1215, &CGLPlotDialog::OnValueControlChanged)
    ON_EN_SETFOCUS(1231, &CGLPlotDialog::OnValueControlChanged)
    ON_EN_SETFOCUS(1229, &CGLPlotDialog::OnValueControlChanged)
    ON_EN_SETFOCUS(1237, &CGLPlotDialog::OnValueControlChanged)
    ON_EN_SETFOCUS(1235, &CGLPlotDialog::OnValueControlChanged)
    ON_EN_SETFOCUS(1244, &CGLPlotDialog::OnValueControlChanged)
    ON_EN_SETFOCUS(1242, &CGLPlotDialog::OnValueControlChanged)
    ON_EN_SETFOCUS(1225, &CGLPlotDialog::OnValueControlChanged)
    ON_EN_SETFOCUS(1223, &CGLPlotDialog::OnValueControlChanged)
    ON_COMMAND(32771, &CGLPlotDialog::OnRaytraceScene)
    ON_UPDATE_COMMAND_UI(32794, &CGLPlotDialog::OnEnable)
    ON_UPDATE_COMMAND_UI(32792, &CGLPlotDialog::OnEnable)
    ON_WM_MOVE()
    ON_BN_CLICKED(CGLPlotDialog::kHelpButton, &CGLPlotDialog::OnHelp)
    ON_WM_GETMINMAXINFO()
    ON_WM_CLOSE()
    ON_UPDATE_COMMAND_UI(32806, &CGLPlotDialog::OnEnable)
    ON_UPDATE_COMMAND_UI(32796, &CGLPlotDialog::OnEnable)
    ON_UPDATE_COMMAND_UI(32802, &CGLPlotDialog::OnEnable)
    ON_WM_NCPAINT()
    ON_WM_SHOWWINDOW()
    ON_EN_SETFOCUS(1458, &CGLPlotDialog::OnValueControlChanged)
    ON_COMMAND(32781, &CGLPlotDialog::OnInsertCamera)
    ON_COMMAND(32778, &CGLPlotDialog::OnInsertFrame)
    ON_COMMAND(32779, &CGLPlotDialog::OnInsert3DFile)
    ON_COMMAND(32782, &CGLPlotDialog::OnInsertAmbientLight)
    ON_COMMAND(32783, &CGLPlotDialog::OnInsertSpotLight)
    ON_COMMAND(32784, &CGLPlotDialog::OnInsertDirectionalLight)
    ON_COMMAND(32785, &CGLPlotDialog::OnInsertPointLight)
    ON_COMMAND(32786, &CGLPlotDialog::OnInsertParallelPointLight)
    ON_COMMAND(32790, &CGLPlotDialog::OnInsertCylinder)
    ON_COMMAND(32791, &CGLPlotDialog::OnInsertCone)
    ON_COMMAND(32789, &CGLPlotDialog::OnInsertCube)
    ON_COMMAND(32797, &CGLPlotDialog::OnInsertSquare)
    ON_COMMAND(32798, &CGLPlotDialog::OnInsertCircle)
    ON_COMMAND(32799, &CGLPlotDialog::OnInsertSphere)
    ON_COMMAND(32772, &CGLPlotDialog::OnInsertSpring)
    ON_COMMAND(32801, &CGLPlotDialog::OnInsertLine)
    ON_COMMAND(32804, &CGLPlotDialog::OnInsertSpiral)
    ON_COMMAND(32805, &CGLPlotDialog::OnInsertTorus)
    ON_COMMAND(32806, &CGLPlotDialog::OnInsertVector)
    ON_COMMAND(32777, &CGLPlotDialog::OnObjectProperties)
    ON_BN_CLICKED(CGLPlotDialog::kObjectPropertiesButton, &CGLPlotDialog::OnObjectProperties)
    ON_NOTIFY(NM_DBLCLK, CGLPlotDialog::kObjectTree, &CGLPlotDialog::OnTreeDoubleClick)
    ON_COMMAND(32776, &CGLPlotDialog::OnDeleteObject)
    ON_COMMAND(32794, &CGLPlotDialog::OnCutObject)
    ON_COMMAND(32792, &CGLPlotDialog::OnCopyObject)
    ON_COMMAND(32793, &CGLPlotDialog::OnPasteObject)
    ON_UPDATE_COMMAND_UI(32793, &CGLPlotDialog::OnUpdatePaste)
    ON_COMMAND(32800, &CGLPlotDialog::OnRenameObject)
    ON_NOTIFY(TVN_ENDLABELEDITW, CGLPlotDialog::kObjectTree, &CGLPlotDialog::OnEndLabelEdit)
    ON_BN_CLICKED(CGLPlotDialog::kShowFrame, &CGLPlotDialog::OnShowFrame)
    ON_BN_CLICKED(CGLPlotDialog::kSolo, &CGLPlotDialog::OnDrawSolo)
    ON_BN_CLICKED(CGLPlotDialog::kHidden, &CGLPlotDialog::OnDrawHidden)
    ON_BN_CLICKED(CGLPlotDialog::kManipulate, &CGLPlotDialog::OnManipulate)
    ON_BN_CLICKED(1344, &CGLPlotDialog::OnLockButton)
    ON_BN_CLICKED(1345, &CGLPlotDialog::OnLockButton)
    ON_BN_CLICKED(1346, &CGLPlotDialog::OnLockButton)
    ON_BN_CLICKED(1347, &CGLPlotDialog::OnLockButton)
    ON_BN_CLICKED(1348, &CGLPlotDialog::OnLockButton)
    ON_BN_CLICKED(1349, &CGLPlotDialog::OnLockButton)
    ON_NOTIFY_RANGE(UDN_DELTAPOS, 1485, 1491, &CGLPlotDialog::OnSpinValue)
    ON_BN_CLICKED(1512, &CGLPlotDialog::OnChooseRotationMatrix)
    ON_WM_KEYDOWN()
    ON_WM_KEYUP()
    ON_COMMAND(32795, &CGLPlotDialog::OnLoadScene)
    ON_COMMAND(32796, &CGLPlotDialog::OnSaveScene)
    ON_COMMAND(32787, &CGLPlotDialog::OnGeneralProperties)
    ON_BN_CLICKED(CGLPlotDialog::kNextCameraButton, &CGLPlotDialog::OnNextCameraButton)
    ON_COMMAND(32803, &CGLPlotDialog::OnSelectCameraInTree)
    ON_COMMAND(32802, &CGLPlotDialog::OnCreateAVI)
    ON_REGISTERED_MESSAGE(g_glPlotPickObject, &CGLPlotDialog::OnPickObject)
    ON_REGISTERED_MESSAGE(g_glPlotMove3DObjectNew, &CGLPlotDialog::OnMove3DObjectNew)
    ON_REGISTERED_MESSAGE(g_glPlotMove3DObject, &CGLPlotDialog::OnMove3DObject)
    ON_REGISTERED_MESSAGE(g_glPlotLeftMouseMove, &CGLPlotDialog::OnLeftMouseMove)
    ON_REGISTERED_MESSAGE(g_glPlotNextCamera, &CGLPlotDialog::OnNextCamera)
    ON_REGISTERED_MESSAGE(g_glPlotDrawPlot, &CGLPlotDialog::OnDrawPlot)
END_MESSAGE_MAP()

UINT CGLPlotDialog::LeftMouseMoveMessage() {
    // Windows gives the same id for the same string to whoever registers it, so a sender needs
    // just the name. The static keeps it after the first call.
    static const UINT id = ::RegisterWindowMessageW(L"LeftMouseMove");
    return id;
}

UINT CGLPlotDialog::NextCameraMessage() {
    static const UINT id = ::RegisterWindowMessageW(L"NextCamera");
    return id;
}

UINT CGLPlotDialog::DrawPlotMessage() {
    static const UINT id = ::RegisterWindowMessageW(L"DrawPlot");
    return id;
}

// The message map holds the addresses of the g_ variables and not their values. They must be
// filled before a window can receive messages, and the constructor is early enough.
CGLPlotDialog::CGLPlotDialog(Model* model, CWnd* parent) : CScenePlotDialog(IDD, parent), m_model(model) {
    g_glPlotMove3DObject = Move3DObjectMessage();
    g_glPlotMove3DObjectNew = Move3DObjectNewMessage();
    g_glPlotPickObject = PickObjectMessage();
    g_glPlotLeftMouseMove = LeftMouseMoveMessage();
    g_glPlotNextCamera = NextCameraMessage();
    g_glPlotDrawPlot = DrawPlotMessage();
}

CGLPlotDialog::~CGLPlotDialog() {
    // A dialog whose window was never destroyed frees its menus here.
    delete m_objectMenu;
    // When the window was destroyed in the usual way, OnDestroy has already deleted these objects
    // and set the pointers to null, and deleting null does nothing.
    delete m_insertMenu;
    delete m_imageList;
}

// A null plot, or one that is no GL plot, leaves m_plot null, and the methods below test for that.
// A null model keeps the model already set.
void CGLPlotDialog::SetPlot(Plot* plot, Model* model) {
    m_plot = plot ? static_cast<GLPlot*>(plot->AsGLPlot()) : nullptr;
    // The dialog's handlers read the model before they take its lock: it is
    // written only when it changes (a scene-move handler keeps its model).
    if (model && model != m_model) m_model = model;
}

Plot* CGLPlotDialog::GetPlot() const { return m_plot; }

// Goes past CScenePlotDialog straight to CDialog. The exchange runs in both directions, so the
// members below must be up to date before UpdateData(FALSE) and are overwritten by
// UpdateData(TRUE).
void CGLPlotDialog::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    // The lock buttons and the spins are reached by counting up from the first id, so their ids
    // must stay consecutive.
    for (int i = 0; i < 6; ++i) DDX_Control(dx, kFirstLockButton + i, m_lockButtons[i]);
    for (int i = 0; i < 7; ++i) DDX_Control(dx, kFirstSpin + i, m_spins[i]);
    DDX_Control(dx, kDirectionTab, m_directionTabCtrl);
    DDX_Control(dx, kMainTab, m_tabCtrl);
    DDX_Control(dx, kObjectTree, m_objectTree);
    ValueRow* rows[7] = {&m_position.rows[0],    &m_position.rows[1],    &m_position.rows[2], &m_orientation.rows[0],
                         &m_orientation.rows[1], &m_orientation.rows[2], &m_eulerParameter};
    // Entry i here belongs to entry i of the rows above: three for the position, three for the
    // orientation, then the fourth Euler parameter. A change of order in one array must be made in
    // the other.
    const ValueGroupIds* groups[7] = {&kGLPlotPositionGroups[0],    &kGLPlotPositionGroups[1],
                                      &kGLPlotPositionGroups[2],    &kGLPlotOrientationGroups[0],
                                      &kGLPlotOrientationGroups[1], &kGLPlotOrientationGroups[2],
                                      &kGLPlotEulerParameterGroup};
    for (int i = 0; i < 7; ++i) {
        DDX_Radio(dx, groups[i]->variableRadio, rows[i]->kind);
        DDX_Text(dx, groups[i]->nameBox, rows[i]->name);
        // Text that is no number makes UpdateData(TRUE) fail, and the callers that test its result
        // then write nothing to the object.
        DDX_Text(dx, groups[i]->numberBox, rows[i]->number);
    }
    DDX_Radio(dx, 1211, m_orientationType);
    DDX_Text(dx, 1458, m_matrixVariable);
    DDX_Text(dx, kObjectInfo, m_objectInfo);
    DDX_Check(dx, kShowFrame, m_showFrame);
    DDX_Check(dx, kSolo, m_solo);
    DDX_Check(dx, kHidden, m_hidden);
    DDX_Check(dx, kManipulate, m_manipulate);
    for (int i = 0; i < 6; ++i) DDX_Check(dx, kFirstLockButton + i, m_locks[i]);
}

BOOL CGLPlotDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    g_languageToggle.TranslateWindow(this, IDD);
    // When the menu resource cannot be loaded, the dialog goes on without a menu bar.
    if (m_menuBar.LoadMenu(kMenu, GLPlotModule())) SetMenu(&m_menuBar);

    m_icon = ::LoadIconW(GLPlotModule(), MAKEINTRESOURCEW(kGLPlotIcon));
    if (m_icon) SendMessage(WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(m_icon));
    for (int i = 0; i < 6; ++i) m_lockIcons[i] = ::LoadIconW(GLPlotModule(), MAKEINTRESOURCEW(kGLPlotFirstLockIcon + i));
    for (int i = 0; i < 3; ++i) m_lockButtons[i].ModifyStyle(0, BS_ICON);

    m_imageList = new CImageList;
    m_imageList->Create(16, 16, ILC_MASK, 8, 4);
    for (UINT id : kGLPlotTreeBitmaps) {
        CBitmap bitmap;
        // White is the mask colour, so the white parts of a picture are drawn transparent.
        if (bitmap.LoadBitmap(id, GLPlotModule())) m_imageList->Add(&bitmap, RGB(255, 255, 255));
        // The image list has made its own copy, so the bitmap can be let go at once.
        bitmap.DeleteObject();
    }
    m_objectTree.SetImageList(m_imageList, TVSIL_NORMAL);
    m_objectTree.SetOwnerDialog(this);

    m_objectMenu = new CMenu;
    m_insertMenu = new CMenu;
    m_objectMenu->CreatePopupMenu();
    m_insertMenu->CreatePopupMenu();
    for (const SceneInsertRow& entry : kSceneInsertRows) {
        // The table of insert rows is shared between menus, and its flags say where a row belongs.
        // A row without a key is a separator.
        if (!(entry.in & SceneInsertRow::kGLPopup)) continue;
        if (!entry.key) {
            m_insertMenu->AppendMenu(MF_SEPARATOR);
            continue;
        }
        m_insertMenu->AppendMenu(MF_STRING, entry.id, SimulatorMessage(entry.key, entry.english).c_str());
        if (entry.id == 32806) m_menuBar.EnableMenuItem(32806, MF_BYCOMMAND | MF_GRAYED);
    }
    // These entries use the command ids of the menu bar, so both menus end in the same handlers of
    // the message map.
    m_objectMenu->AppendMenu(MF_STRING, 32794, SimulatorMessage(L"IDS_CUT_STRING", L"Cut").c_str());
    m_objectMenu->AppendMenu(MF_STRING, 32792, SimulatorMessage(L"IDS_COPY_STRING", L"Copy").c_str());
    m_objectMenu->AppendMenu(MF_STRING, 32793, SimulatorMessage(L"IDS_PASTE_STRING", L"Paste").c_str());
    m_objectMenu->AppendMenu(MF_SEPARATOR);
    m_objectMenu->AppendMenu(MF_STRING, 32777, SimulatorMessage(L"IDS_ATTRIBUTES_STRING", L"Properties").c_str());
    // The object menu's popup refers to the Insert menu, which the dialog
    // deletes itself.
    m_objectMenu->AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(m_insertMenu->GetSafeHmenu()),
                             SimulatorMessage(L"IDS_INSERT_STRING", L"Insert").c_str());
    m_objectMenu->AppendMenu(MF_SEPARATOR);
    m_objectMenu->AppendMenu(MF_STRING, 32800, SimulatorMessage(L"IDS_RENAME_STRING", L"Rename").c_str());
    m_objectMenu->AppendMenu(MF_STRING, 32776, SimulatorMessage(L"IDS_DELETE_STRING", L"Delete").c_str());

    // The index of a tab is its meaning: m_currentTab is tested as 0 for Position, 1 for
    // Orientation and 2 for Object Properties. Inserting a page between them would shift the tests
    // in the rest of the code.
    m_tabCtrl.InsertItem(0, SimulatorMessage(L"IDS_POSITION_STRING", L"Position").c_str());
    m_tabCtrl.InsertItem(1, SimulatorMessage(L"IDS_ORIENTATION_STRING", L"Orientation").c_str());
    m_tabCtrl.InsertItem(2, SimulatorMessage(L"IDS_OBJ_PROP_STRING", L"Object Properties").c_str());
    // Here too the index counts: m_directionTab 0 stands for the direction and 1 for the up
    // vector.
    m_directionTabCtrl.InsertItem(0, SimulatorMessage(L"IDS_Z_AXIS_DIR_STRING", L"Z-Axis (direction)").c_str());
    m_directionTabCtrl.InsertItem(1, SimulatorMessage(L"IDS_Y_AXIS_UP_STRING", L"Y-Axis (up)").c_str());

    // The spins are read for their direction only.
    static const int kBuddies[7] = {1198, 1210, 1215, 1225, 1231, 1237, 1244};
    // kBuddies lists the number boxes in the order of the spin ids 1485 to 1491. The first spin
    // belongs to box 1198 and the last to 1244.
    for (int i = 0; i < 7; ++i) {
        m_spins[i].SetBuddy(GetDlgItem(kBuddies[i]));
        m_spins[i].SetRange(9, 11);
        m_spins[i].SetPos(10);
    }

    // Must run before the dialog is resized below, since it measures the distances between
    // controls from where the template has put them.
    SetupLayout();
    // The dialog ends shortly right of the main tab; the layout brings the
    // pages right of it onto the tab.
    RECT window{}, tab{};
    GetWindowRect(&window);
    m_tabCtrl.GetWindowRect(&tab);
    // Cuts off the strip to the right of the main tab, where the template parks the controls of
    // the other two pages.
    window.right = tab.right + 35;
    MoveWindow(&window, TRUE);
    // Narrower than the layout allows, the controls left of the tab would
    // lie under it and the lock buttons: the minimum is at least that size.
    const CSize fitting = m_layout.GetFittingSize();
    // The larger number wins in each direction, so the fixed minimum still holds when the controls
    // would fit into less.
    m_layout.SetMinTrackSize(CSize(std::max<int>(kMinimumSize, fitting.cx), std::max<int>(kMinimumSize, fitting.cy)));

    // The tree is filled before a selection can be looked up in it, and the placement is restored
    // after the width has been cut.
    FillObjectTree();
    RestoreWindowPlacement();
    // Until this is set, LoadSelectedObject does not tell the model what is selected. Selection
    // changes while the tree is being filled therefore cannot replace the remembered object that
    // is read next.
    m_initialized = 1;

    GLBasicObject* remembered = nullptr;
    if (auto get = GetSceneDialogModelCalls().getSelectedGLObject; get && m_model) remembered = get(m_model);
    // The remembered pointer is used just when the tree still has an item for it; an object that
    // has gone from the scene leads to the Scenery item instead.
    if (remembered && m_objectTree.FindItemByObject(nullptr, remembered)) {
        m_objectTree.SelectObjectItem(remembered);
    } else {
        // The item is looked up by its name in the current language, so this text must be the same
        // as the one shown in the tree.
        m_objectTree.SelectObjectByName(MyString(SimulatorMessage(L"Scenery", L"Scenery").c_str()));
    }
    return TRUE;
}

// Each constraint ties one side of a control to a side of a reference, or of the dialog when none
// is named, at a distance in pixels. OX_LMT_SAME means the same side of the reference,
// OX_LMT_OPPOSITE the facing one.
void CGLPlotDialog::SetupLayout() {
    m_layout.Attach(this);
    m_layout.SetMinTrackSize(CSize(kMinimumSize, kMinimumSize));
    // Help is fixed in the lower right corner, and the chain starts there: Close stands 5 to the
    // left of Help, and the main tab ends 5 above Close.
    m_layout.SetConstraint(kHelpButton, OX_LMS_RIGHT, OX_LMT_SAME, -10);
    m_layout.SetConstraint(kHelpButton, OX_LMS_BOTTOM, OX_LMT_SAME, -10);
    m_layout.SetConstraint(IDOK, OX_LMS_RIGHT, OX_LMT_OPPOSITE, -5, kHelpButton);
    m_layout.SetConstraint(IDOK, OX_LMS_BOTTOM, OX_LMT_SAME, -10);
    m_layout.SetConstraint(kMainTab, OX_LMS_TOP, OX_LMT_SAME, 10);
    m_layout.SetConstraint(kMainTab, OX_LMS_RIGHT, OX_LMT_SAME, -10);
    m_layout.SetConstraint(kMainTab, OX_LMS_BOTTOM, OX_LMT_OPPOSITE, -5, IDOK);
    m_layout.SetConstraint(kManipulate, OX_LMS_BOTTOM, OX_LMT_SAME, -10);
    // Manipulate starts at the left edge of the main tab and stays on the dialog's bottom line.
    m_layout.SetConstraint(kManipulate, OX_LMS_LEFT, OX_LMT_SAME, 0, kMainTab);
    // The lower row of locks (XP, YY, ZR) from the right, the upper row above it.
    const int zr = kFirstLockButton + 5, yy = kFirstLockButton + 4, xp = kFirstLockButton + 3;
    for (int id : {xp, yy, zr}) m_layout.SetConstraint(id, OX_LMS_BOTTOM, OX_LMT_SAME, -10);
    // The right side of ZR is tied to the left side of the tab, so the block of locks lies in the
    // column of the tree and moves with the tab's left edge.
    m_layout.SetConstraint(zr, OX_LMS_RIGHT, OX_LMT_OPPOSITE, -5, kMainTab);
    m_layout.SetConstraint(yy, OX_LMS_RIGHT, OX_LMT_OPPOSITE, -4, zr);
    m_layout.SetConstraint(xp, OX_LMS_RIGHT, OX_LMT_OPPOSITE, -4, yy);
    for (int i = 0; i < 3; ++i) {
        const int upper = kFirstLockButton + i, lower = kFirstLockButton + 3 + i;
        // Each upper button takes its column from the lower one: XL stands over XP, YL over YY and
        // ZL over ZR. Moving the lower row moves both.
        m_layout.SetConstraint(upper, OX_LMS_RIGHT, OX_LMT_SAME, 0, lower);
        m_layout.SetConstraint(upper, OX_LMS_BOTTOM, OX_LMT_OPPOSITE, -4, lower);
    }
    // The captions hang on the first lock of their row. Their bottom edge is raised by 7 so that
    // the text lies level with the middle of the taller buttons.
    m_layout.SetConstraint(kOriLockStatic, OX_LMS_RIGHT, OX_LMT_OPPOSITE, -5, xp);
    m_layout.SetConstraint(kOriLockStatic, OX_LMS_BOTTOM, OX_LMT_SAME, -7, xp);
    m_layout.SetConstraint(kPosLockStatic, OX_LMS_RIGHT, OX_LMT_OPPOSITE, -5, kFirstLockButton);
    m_layout.SetConstraint(kPosLockStatic, OX_LMS_BOTTOM, OX_LMT_SAME, -7, kFirstLockButton);

    // Controls that keep their top-left corner's distance to a reference's.
    auto keepPlace = [this](int id, int reference) {
        // Measures the present distance between the two top-left corners and makes it the rule. In
        // the template the X-Position box lies 8 units to the right of the tab and 18 below it,
        // and that offset, in pixels, is kept when the dialog is resized.
        const RECT control = GLPlotChildRect(*this, id), anchor = GLPlotChildRect(*this, reference);
        m_layout.SetConstraint(id, OX_LMS_LEFT, OX_LMT_SAME, control.left - anchor.left, reference);
        m_layout.SetConstraint(id, OX_LMS_TOP, OX_LMT_SAME, control.top - anchor.top, reference);
    };
    for (int id : kGLPlotPositionPage) keepPlace(id, kMainTab);
    // Just the left side is tied, so the box moves sideways onto the tab and keeps its height. The
    // other controls of the page follow, because their distance to it was measured while they
    // still lay together beside the tab.
    m_layout.SetConstraint(1219, OX_LMS_LEFT, OX_LMT_SAME, 10, kMainTab);
    for (int id : kGLPlotOrientationPage)
        if (id != 1219) keepPlace(id, 1219);
    // The same for the third page: the information box goes onto the tab and the button below it
    // follows.
    m_layout.SetConstraint(kObjectInfo, OX_LMS_LEFT, OX_LMT_SAME, 15, kMainTab);
    keepPlace(kObjectPropertiesButton, kObjectInfo);

    m_layout.SetConstraint(kNextCameraButton, OX_LMS_LEFT, OX_LMT_SAME, 10);
    m_layout.SetConstraint(kNextCameraButton, OX_LMS_BOTTOM, OX_LMT_SAME, -10);
    // Built upwards from the Next Camera button: Hidden above it, Solo above Hidden and Show Frame
    // above Solo, with gaps of 2. Each row needs the one before it as its reference.
    const int renderChecks[3][2] = {{kHidden, kNextCameraButton}, {kSolo, kHidden}, {kShowFrame, kSolo}};
    for (const auto& check : renderChecks) {
        m_layout.SetConstraint(check[0], OX_LMS_LEFT, OX_LMT_SAME, 10);
        m_layout.SetConstraint(check[0], OX_LMS_BOTTOM, OX_LMT_OPPOSITE, -2, check[1]);
    }
    // The tree takes the room left over in this column, down to Show Frame and across to the main
    // tab, and so grows with the dialog.
    m_layout.SetConstraint(kObjectTree, OX_LMS_TOP, OX_LMT_SAME, 10);
    m_layout.SetConstraint(kObjectTree, OX_LMS_LEFT, OX_LMT_SAME, 10);
    m_layout.SetConstraint(kObjectTree, OX_LMS_RIGHT, OX_LMT_OPPOSITE, -5, kMainTab);
    m_layout.SetConstraint(kObjectTree, OX_LMS_BOTTOM, OX_LMT_OPPOSITE, -2, kShowFrame);
    // The constraints have just been recorded so far; this call moves the controls to where they
    // belong.
    m_layout.RedrawLayout();
}

// Walks the scene from its root frame while the model is locked. Without the lock, a plot or a
// scene, the tree is left as it is.
void CGLPlotDialog::FillObjectTree() {
    SceneDialogLock lock(m_model, true, SIMULATION_DIALOG_SOURCE);
    if (!lock.Held()) return;
    GLSceneWithPlotManager* scene = m_plot ? m_plot->GetScene() : nullptr;
    if (scene) m_objectTree.FillTree(scene->GetRootFrame());
}

void CGLPlotDialog::RestoreWindowPlacement() {
    RestoreDialogPlacement(*this, kGLPlotPlacement, PlacementRule::kSizeKeptOnScreen);
    // Takes the restored place into m_windowRect, which is what DestroyWindow saves.
    TakeWindowRect();
}

void CGLPlotDialog::TakeWindowRect() {
    GetWindowRect(&m_windowRect);
    WINDOWPLACEMENT placement;
    if (::GetWindowPlacement(GetSafeHwnd(), &placement)) m_windowRect = placement.rcNormalPosition;
}

// Remembers that the window has been on screen at least once; hiding it does not clear the flag.
void CGLPlotDialog::OnShowWindow(BOOL show, UINT status) {
    CDialog::OnShowWindow(show, status);
    if (show) m_everShown = true;
}

// A dialog that was created but never shown must not overwrite the stored placement. The save
// comes before the base call because the window is still needed for the test.
BOOL CGLPlotDialog::DestroyWindow() {
    if (GetSafeHwnd() && m_everShown) SaveDialogPlacement(kGLPlotPlacement, m_windowRect);
    return CDialog::DestroyWindow();
}

void CGLPlotDialog::OnMove(int x, int y) {
    CDialog::OnMove(x, y);
    TakeWindowRect();
}

// Raises the minimum and does not lower it: a larger value already in the structure stays. Default
// then passes on the message with the same structure.
void CGLPlotDialog::OnGetMinMaxInfo(MINMAXINFO* info) {
    if (info) {
        info->ptMinTrackSize.x = std::max<LONG>(info->ptMinTrackSize.x, kMinimumSize);
        info->ptMinTrackSize.y = std::max<LONG>(info->ptMinTrackSize.y, kMinimumSize);
    }
    Default();
}

void CGLPlotDialog::OnNcPaint() {
    // The standard frame has to be painted first, or it would cover the line drawn below.
    Default();
    // One line in the button face's colour along the row above the client
    // area hides the edge under the menu bar.
    RECT window{}, client{};
    GetWindowRect(&window);
    GetClientRect(&client);
    ClientToScreen(&client);
    CDC* dc = GetWindowDC();
    if (!dc) return;
    CPen pen(PS_SOLID, 1, ::GetSysColor(COLOR_BTNFACE));
    CPen* old = dc->SelectObject(&pen);
    // The drawing context of the window counts from the window's corner, so screen coordinates are
    // shifted by it. With the window's top at 100 and the client area's top at 150, the line lies
    // at row 49.
    const int y = client.top - window.top - 1;
    dc->MoveTo(client.left - window.left, y);
    dc->LineTo(client.right - window.left, y);
    // The old pen goes back in before the local one is destroyed at the end of the method; a pen
    // still selected could not be deleted.
    dc->SelectObject(old);
    ReleaseDC(dc);
}

void CGLPlotDialog::TrackObjectMenu(UINT flags, int x, int y) {
    (void)flags;
    RECT window{}, tree{};
    GetWindowRect(&window);
    const POINT screen{window.left + x, window.top + y};
    m_objectTree.GetWindowRect(&tree);
    // The right and bottom edges do not belong to the rectangle, as is usual for a Windows RECT.
    const bool inTree = screen.x >= tree.left && screen.x < tree.right && screen.y >= tree.top && screen.y < tree.bottom;
    if (!m_objectMenu || !inTree) return;
    // The dialog is the owner of the menu, so the chosen command arrives through its own message
    // map.
    m_objectMenu->TrackPopupMenu(TPM_RIGHTBUTTON, screen.x, screen.y, this);
}

void CGLPlotDialog::OnRButtonDown(UINT flags, CPoint point) {
    TrackObjectMenu(flags, point.x, point.y);
    Default();
}

// Clears the selection in the scene while the render threads are held. They are released just when
// the hold was obtained, so the two calls stay paired. It draws nothing itself.
void CGLPlotDialog::DeselectAllObjects() {
    GLSceneWithPlotManager* scene = m_plot ? m_plot->GetScene() : nullptr;
    if (!scene) return;
    const int locked = scene->LockRenderThreads();
    scene->DeselectAll();
    if (locked) scene->UnlockRenderThreads();
}

void CGLPlotDialog::OnDestroy() {
    // Without a model, or without the call that supplies it, the handle is -1.
    const int handle = m_model && GetSceneDialogModelCalls().plotManagerHandle
                           ? GetSceneDialogModelCalls().plotManagerHandle(m_model)
                           : -1;
    // The plot may have been removed before the dialog closes. It is therefore looked up in the
    // plot manager's table by its address, and used just when an id is found.
    if (m_plot && PlotManagerGetPlotIdOfPlot(handle, m_plot) > 0) DeselectAllObjects();
    delete m_objectMenu;
    m_objectMenu = nullptr;
    delete m_insertMenu;
    m_insertMenu = nullptr;
    delete m_imageList;
    m_imageList = nullptr;
    // The layout lets go of the window while it still exists.
    m_layout.Detach();
    CDialog::OnDestroy();
}

// Serves the tree and both tabs. m_selectedObject, m_currentTab and m_directionTab keep the former
// choice until LoadSelectedObject reads the new one, so the write must come first. In the other
// order, numbers typed for the old object would end up in the new one.
void CGLPlotDialog::OnSelectionChanged(NMHDR*, LRESULT* result) {
    // The controls still belong to the old object and page.
    if (UpdateData(TRUE) && m_selectedObject) ApplyDialogToObject();
    LoadSelectedObject(FALSE);
    if (result) *result = 0;
}

// The one way from the controls to the object. The order is fixed: exchange, model lock, bindings
// cleared, render threads held, page written, threads released, bindings made again, model
// unlocked, plot drawn.
void CGLPlotDialog::ApplyDialogToObject() {
    if (!UpdateData(TRUE) || !m_selectedObject) return;
    SceneDialogLock lock(m_model, true, SIMULATION_DIALOG_SOURCE);
    if (!lock.Held()) return;
    // A tab control without a selection reports -1; nothing is written then.
    if (m_currentTab < 0 || m_currentTab > 2) return;
    GLSceneWithPlotManager* scene = m_plot ? m_plot->GetScene() : nullptr;
    // The page's writes may replace values that a render thread's binding
    // list still points at: the bindings go first and are made anew after.
    if (m_plot && m_currentTab != 2) m_plot->ClearGLPlotBindings();
    {
        const int locked = scene ? scene->LockRenderThreads() : 0;
        if (m_currentTab == 0) ApplyPosition();
        if (m_currentTab == 1) ApplyOrientation();
        // The six locks lie outside the tab, so they are written whichever page is open.
        for (int axis = 0; axis < 6; ++axis) m_selectedObject->SetLock(axis, m_locks[axis]);
        // Without a plot the method ends below, with no rebinding and no drawing, so the
        // orientation is brought up to date here.
        if (!m_plot) m_selectedObject->UpdateOrientation(true);
        if (locked) scene->UnlockRenderThreads();
    }
    if (!m_plot) return;
    m_plot->RebindVariables();
    // The model is given back before the plot is drawn, so the draw call does not run under this
    // dialog's lock.
    lock.Unlock();
    if (auto draw = GetSceneDialogModelCalls().drawPlotObject) draw(m_model, m_plot);
}

// Brings the tree's and the tabs' present choice into the members and then into the controls. The
// model stays locked while the object is read; drawing and the exchange follow after it has been
// released. With keepManipulate FALSE the Manipulate button comes up again.
void CGLPlotDialog::LoadSelectedObject(BOOL keepManipulate) {
    bool changed = false;
    {
        SceneDialogLock lock(m_model, false, SIMULATION_DIALOG_SOURCE);
        if (!lock.Held()) return;
        GLBasicObject* selected = m_objectTree.GetSelectedObject();
        // Has to be worked out before m_selectedObject is replaced. It decides whether the old
        // highlight is cleared and whether the plot is drawn again.
        changed = selected != m_selectedObject;
        m_selectedObject = selected;
        if (changed) DeselectAllObjects();
        // Both tab numbers must be set before ReadPages, which uses them to choose what to read
        // and what to show. Before the tab controls exist, the first page counts as chosen.
        m_currentTab = m_tabCtrl.GetSafeHwnd() ? m_tabCtrl.GetCurSel() : 0;
        m_directionTab = m_directionTabCtrl.GetSafeHwnd() ? m_directionTabCtrl.GetCurSel() : 0;
        if (m_initialized)
            if (auto remember = GetSceneDialogModelCalls().setSelectedGLObject) remember(m_model, m_selectedObject);
        // With nothing selected, the controls keep showing what they had.
        if (!m_selectedObject) return;
        ReadPages();
        m_objectInfo.Empty();
        // The text is put together just while its page is open; on the other pages the box is
        // emptied.
        if (m_currentTab == 2) {
            MyString text;
            m_selectedObject->GetPropertiesText(&text);
            m_objectInfo = text.GetString() ? text.GetString() : L"";
        }
        for (int id : {kObjectInfo, kObjectPropertiesButton})
            if (CWnd* control = GetDlgItem(id)) control->ShowWindow(m_currentTab == 2 ? SW_SHOW : SW_HIDE);
        {
            // A camera's drawing changes its own frame flag for the frame.
            GLRenderThreadsHeld held(PlotScene());
            m_showFrame = m_selectedObject->GetShowReferenceFrame();
            // The flags are brought to 0 or 1, the values DDX_Check uses for unchecked and
            // checked.
            m_solo = m_selectedObject->GetDrawSolo() != 0 ? 1 : 0;
            m_hidden = m_selectedObject->GetDrawHidden() != 0 ? 1 : 0;
            for (int axis = 0; axis < 6; ++axis) m_locks[axis] = m_selectedObject->GetLock(axis);
        }
        GLSceneWithPlotManager* scene = m_plot ? m_plot->GetScene() : nullptr;
        // Guards the cast to GLCamera below: an object of another kind must not get there.
        const bool camera = m_selectedObject->GetKind() == 14;
        // A selected camera becomes the active one even while the dialog is being set up. Other
        // objects are passed to the scene just after that, when they are added to its selection.
        if (scene && (camera || m_initialized)) {
            const int locked = scene->LockRenderThreads();
            if (camera) m_plot->SetActiveCamera(static_cast<GLCamera*>(m_selectedObject));
            if (m_initialized) scene->AddToSelection(m_selectedObject, false, 0, 0, true);
            if (locked) scene->UnlockRenderThreads();
        }
    }
    // Drawn once the block above has released the model, and just for a new object; changing the
    // page alone does not draw.
    if (changed && m_plot)
        if (auto draw = GetSceneDialogModelCalls().drawPlotObject) draw(m_model, m_plot);
    if (!keepManipulate) m_manipulate = 0;
    ShowLockIcons();
    if (changed) m_layout.RedrawLayout();
    // Comes last, after the members for pages, locks and Manipulate have all been set.
    UpdateData(FALSE);
}

void CGLPlotDialog::ShowLockIcons() {
    // XL and XP show the X pair, YL and YY the Y pair, ZL and ZR the Z pair.
    for (int i = 0; i < 6; ++i) {
        const int axis = i % 3;
        // The icons lie in pairs, locked before free. For YY, i is 4 and the axis is 1, so a
        // locked button takes icon 2 and a free one icon 3.
        HICON icon = m_lockIcons[2 * axis + (m_locks[i] ? 0 : 1)];
        if (m_lockButtons[i].GetSafeHwnd())
            m_lockButtons[i].SendMessage(BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(icon));
    }
}

// Reads both pages whichever tab is open; the two methods themselves hide the controls that do not
// belong to it. It takes no model lock of its own.
void CGLPlotDialog::ReadPages() {
    // The render thread renews bound values as it draws: they are read
    // while no frame runs.
    GLSceneWithPlotManager* scene = m_plot ? m_plot->GetScene() : nullptr;
    const int locked = scene ? scene->LockRenderThreads() : 0;
    UpdatePositionControls();
    UpdateOrientationControls();
    if (locked) scene->UnlockRenderThreads();
}

void CGLPlotDialog::UpdatePositionControls() {
    if (!m_selectedObject) return;
    const bool movable = m_selectedObject->IsMovable(true);
    GLVector& position = m_selectedObject->GetPosition();
    GLValue* parts[3] = {position.GetXValue(), position.GetYValue(), position.GetZValue()};
    for (int i = 0; i < 3; ++i) {
        // For an object that cannot be moved, the rows keep their former contents; that does not
        // show, because the groups are hidden by the next line.
        if (movable) ReadBoundValue(parts[i], m_position.rows[i]);
        ShowValueGroup(*this, m_currentTab == 0 && movable, m_position.rows[i].kind, kGLPlotPositionGroups[i]);
    }
}

void CGLPlotDialog::UpdateOrientationControls() {
    if (!m_selectedObject) return;
    if (m_directionTabCtrl.GetSafeHwnd()) m_directionTab = m_directionTabCtrl.GetCurSel();
    GLOrientation& orientation = m_selectedObject->GetOrientation();
    const int type = orientation.GetOrientationType();
    // A type outside 0 to 4 leaves the last one in place, so the radios always have a button to
    // check.
    if (type >= 0 && type <= 4) m_orientationType = type;
    const bool rotatable = m_selectedObject->IsRotatable(true);
    auto readVector = [this](GLVector& vector) {
        GLValue* parts[3] = {vector.GetXValue(), vector.GetYValue(), vector.GetZValue()};
        for (int i = 0; i < 3; ++i) ReadBoundValue(parts[i], m_orientation.rows[i]);
    };
    // The matrix name is read even when the object cannot be rotated, because its box is shown for
    // type 4 in that case too.
    if (rotatable || m_orientationType == 4) {
        switch (m_orientationType) {
        case 0:
            // Type 0 has two vectors, and the direction tab says which one the three rows stand
            // for. ApplyOrientation makes the same choice when it writes.
            readVector(m_directionTab == 0 ? orientation.GetDirection() : orientation.GetUp());
            break;
        case 1:
        case 2:
            readVector(orientation.GetAngles());
            break;
        case 3:
            // Euler parameters have four numbers: three go into the rows and the fourth into a
            // group of its own.
            readVector(orientation.GetEulerParameters());
            ReadBoundValue(orientation.GetRotationParameter(), m_eulerParameter);
            break;
        case 4: {
            // The bare name of the matrix bound to the direction's X.
            GLValue* x = orientation.GetDirection().GetXValue();
            m_matrixVariable.Empty();
            if (x && (x->IsVariable() || x->IsLiveVariable())) {
                MyString name;
                BoundValueName(x, name);
                // The bound name carries an index: M[1,3] is cut at the bracket to M. A name
                // without a bracket is taken whole.
                const int bracket = name.FindChar(L'[');
                if (bracket > 0) name.Left(bracket, m_matrixVariable);
                else m_matrixVariable.AssignWide(name.GetString());
            }
            break;
        }
        default:
            break;
        }
    }
    const bool show = m_currentTab == 1 && rotatable;
    // The three rows serve types 0 to 3; a matrix has just its name box and button. ShowValueGroup
    // also gets the kind of the row, so that the fitting boxes are usable.
    for (int i = 0; i < 3; ++i)
        ShowValueGroup(*this, show && m_orientationType != 4, m_orientation.rows[i].kind, kGLPlotOrientationGroups[i]);
    ShowValueGroup(*this, show && m_orientationType == 3, m_eulerParameter.kind, kGLPlotEulerParameterGroup);
    auto showControl = [this](int id, bool on) {
        if (CWnd* control = GetDlgItem(id)) control->ShowWindow(on ? SW_SHOW : SW_HIDE);
    };
    for (int id : kGLPlotOrientationTypeControls) showControl(id, show);
    showControl(kDirectionTab, show && m_orientationType == 0);
    // Unlike the rest of the page, these two do not ask whether the object can be rotated.
    const bool matrix = m_currentTab == 1 && m_orientationType == 4;
    showControl(1458, matrix);
    showControl(1512, matrix);
}

// An object that may not be moved is left alone before a value is made for it.
void CGLPlotDialog::ApplyPosition() {
    if (!m_selectedObject->IsMovable(true)) return;
    PutTriple(m_selectedObject->GetPosition(), m_position, true);
}

// Turns three rows into values and gives them to the vector, which owns them from then on. With
// keep false the values are still made from the rows but deleted again, and the vector is not
// touched.
void CGLPlotDialog::PutTriple(GLVector& vector, ValueTriple& triple, bool keep) {
    GLSceneWithPlotManager* scene = m_plot ? m_plot->GetScene() : nullptr;
    GLValue* parts[3];
    // All three are made before the first is set, so the vector does not stand half changed while
    // names are being looked up.
    for (int i = 0; i < 3; ++i) parts[i] = MakeBoundValue(triple.rows[i], scene);
    if (!keep) {
        for (GLValue* part : parts) delete part;
        return;
    }
    vector.SetX(parts[0]);
    vector.SetY(parts[1]);
    vector.SetZ(parts[2]);
}

// Writes the numbers of the type shown by the radios. It does not change the object's type; that
// happens in SwitchOrientationType.
void CGLPlotDialog::ApplyOrientation() {
    GLOrientation& orientation = m_selectedObject->GetOrientation();
    const bool rotatable = m_selectedObject->IsRotatable(true);
    switch (m_orientationType) {
    case 0:
        // Just the vector on show is written. The other needs no write, because changing the
        // direction tab applies the first before loading the second.
        PutTriple(m_directionTab == 0 ? orientation.GetDirection() : orientation.GetUp(), m_orientation, rotatable);
        break;
    case 1:
    case 2:
        PutTriple(orientation.GetAngles(), m_orientation, rotatable);
        break;
    case 3: {
        PutTriple(orientation.GetEulerParameters(), m_orientation, rotatable);
        GLValue* angle = MakeBoundValue(m_eulerParameter, m_plot ? m_plot->GetScene() : nullptr);
        // The orientation takes over the new value; when it is not to be used, it must be deleted
        // here or it would leak.
        if (rotatable) orientation.SetRotationAngleValue(angle);
        else delete angle;
        break;
    }
    case 4: {
        // An empty name means that no matrix is bound. The rows go back to plain numbers and the
        // object's two vectors stay as they are.
        if (m_matrixVariable.IsEmpty()) {
            for (ValueRow& row : m_orientation.rows) row.kind = 1;
            break;
        }
        // The third column is the direction, the second the up vector.
        for (ValueRow& row : m_orientation.rows) row.kind = 0;
        // The format adds row and column to the name, counted from 1: with M the direction becomes
        // M[1,3], M[2,3], M[3,3] and the up vector M[1,2], M[2,2], M[3,2].
        static const wchar_t* const kColumns[2][3] = {{L"%s[1,3]", L"%s[2,3]", L"%s[3,3]"},
                                                      {L"%s[1,2]", L"%s[2,2]", L"%s[3,2]"}};
        GLVector* vectors[2] = {&orientation.GetDirection(), &orientation.GetUp()};
        for (int column = 0; column < 2; ++column) {
            // A triple of its own for each column, so the indexed names do not end up in
            // m_orientation.rows.
            ValueTriple bound;
            for (int i = 0; i < 3; ++i) {
                bound.rows[i].kind = m_orientation.rows[i].kind;
                bound.rows[i].number = m_orientation.rows[i].number;
                bound.rows[i].name.Format(kColumns[column][i], m_matrixVariable.GetString());
            }
            PutTriple(*vectors[column], bound, rotatable);
            for (int i = 0; i < 3; ++i) m_orientation.rows[i].number = bound.rows[i].number;
        }
        break;
    }
    default:
        break;
    }
}

// Writes the controls and reads them back, so that the boxes show what the object has taken and
// the right ones of them are enabled. The read-back also ends Manipulate.
void CGLPlotDialog::OnValueControlChanged() {
    ApplyDialogToObject();
    LoadSelectedObject(FALSE);
}

// The exchange comes first on purpose: start is a reference to a row's name, so it already holds
// newly typed text when the chooser opens. False means there is no chooser, no model or no choice.
bool CGLPlotDialog::PopupChooser(const MyString& start, MyString& chosen, int& rows, int& columns) {
    UpdateData(TRUE);
    auto popup = GetSceneDialogModelCalls().popupVariablesDialog;
    double* values = nullptr;
    return popup && m_model && popup(m_model, start, chosen, &values, &rows, &columns);
}

// The size of the choice decides whether it goes into the pressed row, is spread over the three
// rows or is refused with a message.
void CGLPlotDialog::ChooseForTriple(ValueTriple& triple, int pressed) {
    MyString chosen;
    int rows = 0, columns = 0;
    if (!PopupChooser(triple.rows[pressed].name, chosen, rows, columns)) return;
    switch (ChooseIntoTriple(triple, pressed, chosen, rows, columns)) {
    case ValueChoice::kSingle:
        // The new name must be put into its box before ApplyDialogToObject, which begins by
        // reading the boxes and would bring the old name back.
        UpdateData(FALSE);
        ApplyDialogToObject();
        break;
    case ValueChoice::kSpread:
        UpdateData(FALSE);
        ApplyDialogToObject();
        // A vector changes several rows at once, so the object is read back to bring their kinds
        // and boxes into line.
        LoadSelectedObject(FALSE);
        break;
    case ValueChoice::kRefused:
        MessageBox(SimulatorMessage(L"IDS_CANNOT_SELECT_MATRIX_INCO_SIZE",
                                    L"Cannot select matrix or vector of incorrect size")
                       .c_str(),
                   SimulatorMessage(L"IDS_VELTRA_WARNING_STRING", L"Veltra Warning").c_str(), MB_OK);
        break;
    }
}

void CGLPlotDialog::OnChooseXPositionVariable() { ChooseForTriple(m_position, 0); }
void CGLPlotDialog::OnChooseYPositionVariable() { ChooseForTriple(m_position, 1); }
void CGLPlotDialog::OnChooseZPositionVariable() { ChooseForTriple(m_position, 2); }
void CGLPlotDialog::OnChooseXOrientationVariable() { ChooseForTriple(m_orientation, 0); }
void CGLPlotDialog::OnChooseYOrientationVariable() { ChooseForTriple(m_orientation, 1); }
void CGLPlotDialog::OnChooseZOrientationVariable() { ChooseForTriple(m_orientation, 2); }

void CGLPlotDialog::OnChooseEulerParameterVariable() {
    MyString chosen;
    int rows = 0, columns = 0;
    if (!PopupChooser(m_eulerParameter.name, chosen, rows, columns)) return;
    // This is stricter than for the rows of three: a result with a positive size is refused, 1 by
    // 1 included. A choice without a size is accepted.
    if (rows > 0 && columns > 0) {
        MessageBox(SimulatorMessage(L"IDS_CANNOT_SELECT_MATRIX_EULER",
                                    L"Cannot select matrix or vector for Euler Parameter variable")
                       .c_str(),
                   SimulatorMessage(L"IDS_VELTRA_WARNING_STRING", L"Veltra Warning").c_str(), MB_OK);
        return;
    }
    // Just the name is replaced; the kind stays as the radios have it.
    m_eulerParameter.name.AssignWide(chosen.GetString());
    UpdateData(FALSE);
    ApplyDialogToObject();
}

// Changes the type on the object itself and reads the numbers again in the new form. The bindings
// are cleared before and made again after, because the bound values may be replaced, and the
// render threads are held so that no frame sees a half-changed orientation.
void CGLPlotDialog::SwitchOrientationType(int type) {
    {
        SceneDialogLock lock(m_model, false, SIMULATION_DIALOG_SOURCE);
        // Nothing happens without the lock, a plot or a selected object.
        if (!lock.Held() || !m_plot || !m_selectedObject) return;
        m_plot->ClearGLPlotBindings();
        GLSceneWithPlotManager* scene = m_plot->GetScene();
        const int locked = scene ? scene->LockRenderThreads() : 0;
        m_selectedObject->GetOrientation().SetOrientationType(type);
        // Also takes the new type over into m_orientationType, which the exchange below puts into
        // the radios.
        UpdateOrientationControls();
        m_selectedObject->UpdateOrientation(true);
        if (locked) scene->UnlockRenderThreads();
        m_plot->RebindVariables();
        UpdateData(FALSE);
    }
    // The block above has ended, and with it the model lock, before the plot is drawn.
    if (auto draw = GetSceneDialogModelCalls().drawPlotObject) draw(m_model, m_plot);
}

// The numbers 0 to 4 are the object's orientation types and at the same time the positions of the
// radios from 1211 on, so the two orders must stay the same.
void CGLPlotDialog::OnOrientationTypeDirectX() { SwitchOrientationType(0); }
void CGLPlotDialog::OnOrientationTypeBryant() { SwitchOrientationType(1); }
void CGLPlotDialog::OnOrientationTypeEuler() { SwitchOrientationType(2); }
void CGLPlotDialog::OnOrientationTypeEulerParameters() { SwitchOrientationType(3); }
void CGLPlotDialog::OnOrientationTypeRotationMatrix() { SwitchOrientationType(4); }

// For callers that have changed the object and want the controls to follow. Without a window just
// the members are renewed.
void CGLPlotDialog::RefreshControls() {
    ReadPages();
    if (GetSafeHwnd()) UpdateData(FALSE);
}

// Takes over the last edits and clears the highlight in the scene. CDialog::OnOK runs the exchange
// once more and leaves the dialog open if it fails.
void CGLPlotDialog::OnOK() {
    if (UpdateData(TRUE) && m_selectedObject) ApplyDialogToObject();
    DeselectAllObjects();
    CDialog::OnOK();
}

// Unlike OnOK, this does not itself write the controls to the object; it clears the highlight and
// passes the message on.
void CGLPlotDialog::OnClose() {
    DeselectAllObjects();
    Default();
}

void CGLPlotDialog::OnHelp() { ShowHelpTopic(kGLPlotHelpTopic, 2); }

void CGLPlotDialog::OnRaytraceScene() {
    const SceneDialogModelCalls& calls = GetSceneDialogModelCalls();
    // Both calls are needed: the raytracer is given the plot's id, and the plot manager's handle
    // is what leads to that id.
    if (!m_model || !calls.raytracePlot || !calls.plotManagerHandle) return;
    calls.raytracePlot(m_model, PlotManagerGetPlotIdOfPlot(calls.plotManagerHandle(m_model), m_plot));
}

// Shared by several menu entries that are available at all times, whatever is selected.
void CGLPlotDialog::OnEnable(CCmdUI* ui) {
    if (ui) ui->Enable(TRUE);
}

// Works on the plot directly and takes no model lock, unlike the handler of the posted message
// below.
void CGLPlotDialog::MoveSelectionWithMouse(int x, int y) {
    if (m_plot) m_plot->OnMouseMove3D(x, y, m_manipulate, m_manipulate);
}

// The message carries a position and not a step, so the step is added to the last mouse point:
// from 100, 50 a step of 3, -2 sends 103, 48. The first argument is ignored.
void CGLPlotDialog::PostMove3DObjectNew(int, int dx, int dy, int flag1, int flag2) {
    if (!m_plot) return;
    MyPoint last;
    m_plot->GetLastMousePoint(last);
    PostSceneMove(Move3DObjectNewMessage(), static_cast<int>(last.x) + dx, static_cast<int>(last.y) + dy, flag1, flag2);
}

// Posting returns at once, and the camera is changed later in the thread that owns the window.
// Without a window nothing is sent.
void CGLPlotDialog::PostNextCamera() {
    if (HWND window = GetSafeHwnd()) ::PostMessageW(window, NextCameraMessage(), 0, 0);
}

LRESULT CGLPlotDialog::OnMove3DObject(WPARAM wParam, LPARAM lParam) {
    SceneDialogLock lock(m_model, true, SIMULATION_DIALOG_SOURCE);
    if (!lock.Held() || !m_plot) return 1;
    const int x = SceneMoveCoordinate(LOWORD(lParam)), y = SceneMoveCoordinate(HIWORD(lParam));
    // For the values 0 to 3, wParam works as two flags: 1 sets the first, 2 the second and 3 both.
    // The two halves of lParam carry x and y.
    m_plot->DragBy(x, y, wParam == 1 || wParam == 3 ? 1 : 0, wParam > 1 ? 1 : 0);
    return 1;
}

// Receives the mouse position in the two halves of lParam and runs the same move as
// MoveSelectionWithMouse, here under the model lock.
LRESULT CGLPlotDialog::OnLeftMouseMove(WPARAM, LPARAM lParam) {
    SceneDialogLock lock(m_model, true, SIMULATION_DIALOG_SOURCE);
    if (!lock.Held() || !m_plot) return 1;
    m_plot->OnMouseMove3D(LOWORD(lParam), HIWORD(lParam), m_manipulate, m_manipulate);
    return 1;
}

LRESULT CGLPlotDialog::OnNextCamera(WPARAM, LPARAM) {
    OnNextCameraButton();
    return 1;
}

LRESULT CGLPlotDialog::OnDrawPlot(WPARAM, LPARAM) {
    SceneDialogLock lock(m_model, true, SIMULATION_DIALOG_SOURCE);
    if (!lock.Held()) return 1;
    // The controls are renewed before the drawing and under the same lock, so they show the object
    // as it stands when the plot is drawn.
    ReadPages();
    UpdateData(FALSE);
    if (m_plot) m_plot->DrawToWindow(1);
    return 1;
}
