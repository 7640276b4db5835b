// The legacy 3D plot dialog: start-up, the refresh and apply sequences, the
// position and orientation pages, manipulation mode, cameras, placement and
// layout, and closing.

#include "legacy_animation/D3DPlotDialog.h"

#include <algorithm>

#include "app/DialogPlacement.h"
#include "app/HelpTopics.h"
#include "app/SpinStepValue.h"
#include "base/SimulatorLanguage.h"
#include "base/SimulatorResources.h"
#include "legacy_animation/D3DAviCreator.h"
#include "legacy_animation/D3DGeneralPropertiesDialog.h"
#include "legacy_scene/D3DBasicObject.h"
#include "legacy_scene/D3DPlot.h"
#include "legacy_scene/D3DScene.h"
#include "model/Model.h"
#include "model/ModelWindows.h"
#include "model/SimulationLock.h"
#include "platform/ctrlconst.h"
#include "platform/dc.h"
#include "platform/format.h"
#include "platform/msgbox.h"
#include "platform/winapi.h"
#include "plot/PlotManagerTable.h"
#include "scene_dialogs/SceneInsertMenu.h"
#include "scene_dialogs/ValueGroups.h"

namespace {

// The ids the message map reads as it dispatches (filled before any dialog
// has a window).
UINT g_d3dPickObject = 0;
UINT g_d3dMove3DObject = 0;

constexpr int kFirstLockButton = CD3DPlotDialog::kLockPositionX;
// The set and clear pictures of the lock buttons: X 224/225, Y 226/227,
// Z 228/229, for the position and the rotation row alike.
constexpr UINT kLockIconIds[6] = {224, 225, 226, 227, 228, 229};
constexpr UINT kWindowIcon = 155;
// The 30 pictures of the object tree, one strip of 16 x 16 images.
constexpr UINT kTreeImageStrip = 2160;
// The smallest size of the window, in pixels.
constexpr int kD3DPlotDialogMinimum = 525;
constexpr const wchar_t* kD3DPlotDialogPlacement = L"D3DPlotDialog";

// The object popup menu: (key, English text, command); 0 a separator, -1
// the insert popup.
struct D3DMenuEntry {
    const wchar_t* key;
    const wchar_t* english;
    int command;
};
const D3DMenuEntry kD3DObjectMenu[] = {
    {L"IDS_CUT_STRING", L"Cut", CD3DPlotDialog::kCmdCut},
    {L"IDS_COPY_STRING", L"Copy", CD3DPlotDialog::kCmdCopy},
    {L"IDS_PASTE_STRING", L"Paste", CD3DPlotDialog::kCmdPaste},
    {nullptr, nullptr, 0},
    {L"IDS_ATTRIBUTES_STRING", L"Properties", CD3DPlotDialog::kCmdAttributes},
    {L"IDS_INSERT_STRING", L"Insert", -1},
    {nullptr, nullptr, 0},
    {L"IDS_RENAME_STRING", L"Rename", CD3DPlotDialog::kCmdRename},
    {L"IDS_DELETE_STRING", L"Delete", CD3DPlotDialog::kCmdDelete},
};

// The boxes whose gaining the focus applies the pending edits.
const int kD3DValueBoxes[] = {1198, 1199, 1208, 1210, 1213, 1215, 1223, 1225,
                              1229, 1231, 1235, 1237, 1242, 1244, 1458};
// The row radios (variable and value of each row).
const int kD3DRowRadios[] = {1196, 1197, 1206, 1207, 1201, 1212, 1221, 1222,
                             1227, 1228, 1233, 1234, 1240, 1241};
// The orientation type radios in type order.
const int kD3DTypeRadios[5] = {CD3DPlotDialog::kTypeDirectX, CD3DPlotDialog::kTypeBryant, CD3DPlotDialog::kTypeEuler,
                               CD3DPlotDialog::kTypeEulerParameters, CD3DPlotDialog::kTypeMatrix};

std::wstring D3DText(const wchar_t* key, const wchar_t* english) { return SimulatorMessage(key, english); }

int D3DWarning(CWnd* owner, const wchar_t* key, const wchar_t* english, UINT type = MB_OK) {
    const std::wstring caption = (type & MB_ICONQUESTION) ? D3DText(L"IDS_VELTRA_QUESTION", L"Veltra Question")
                                                           : D3DText(L"IDS_VELTRA_WARNING_STRING", L"Veltra Warning");
    return ::MessageBox(owner ? owner->GetSafeHwnd() : nullptr, D3DText(key, english).c_str(), caption.c_str(), type);
}

// The sign of a word of a "Move3DObject" point: above 32000 it is negative.
int SignedSceneWord(int word) { return word > 32000 ? word - 65536 : word; }

// The orientation's matrix from its values as they stand: the scene keeps
// the matrix it read until its values are converted. Typed axes stay as
// typed (the matrix takes them scaled to unit length).
void MatchMatrixToValues(D3DOrientation& orientation) {
    const int type = orientation.GetOrientationType();
    if (type == kOrientationAxes || type == kOrientationMatrix) orientation.UpdateMatrixFromAxes();
    else orientation.ComputeMatrix();
}

// Releases a lock of the model on every path.
struct HeldSimulationLock {
    explicit HeldSimulationLock(SimulationLock* held) : lock(held) {}
    ~HeldSimulationLock() { Model::UnlockSimulation(lock); }
    HeldSimulationLock(const HeldSimulationLock&) = delete;
    HeldSimulationLock& operator=(const HeldSimulationLock&) = delete;
    explicit operator bool() const { return lock != nullptr; }
    SimulationLock* lock;
};

}  // namespace

const CD3DPlotDialog::RowIds CD3DPlotDialog::kRows[kRowCount] = {
    {1197, 1196, 1199, 1198, 1485, 1200, 1203}, {1206, 1207, 1208, 1210, 1486, 1209, 1204},
    {1201, 1212, 1213, 1215, 1487, 1214, 1205}, {1221, 1222, 1223, 1225, 1488, 1224, 1220},
    {1227, 1228, 1229, 1231, 1489, 1230, 1226}, {1233, 1234, 1235, 1237, 1490, 1236, 1232},
    {1240, 1241, 1242, 1244, 1491, 1243, 1239},
};

BEGIN_MESSAGE_MAP(CD3DPlotDialog, CScenePlotDialog)
    ON_NOTIFY(TVN_SELCHANGEDW, CD3DPlotDialog::kTree, &CD3DPlotDialog::OnSelectionChanged)
    ON_NOTIFY(TCN_SELCHANGE, CD3DPlotDialog::kPageTab, &CD3DPlotDialog::OnSelectionChanged)
    ON_NOTIFY(TCN_SELCHANGE, CD3DPlotDialog::kAxisTab, &CD3DPlotDialog::OnSelectionChanged)
    ON_NOTIFY(NM_DBLCLK, CD3DPlotDialog::kTree, &CD3DPlotDialog::OnTreeDoubleClick)
    ON_NOTIFY_RANGE(UDN_DELTAPOS, 1485, 1491, &CD3DPlotDialog::OnSpinDelta)
    ON_CONTROL_RANGE(BN_CLICKED, 1196, 1197, &CD3DPlotDialog::OnValueControl)
    ON_CONTROL_RANGE(BN_CLICKED, 1201, 1201, &CD3DPlotDialog::OnValueControl)
    ON_CONTROL_RANGE(BN_CLICKED, 1206, 1207, &CD3DPlotDialog::OnValueControl)
    ON_CONTROL_RANGE(BN_CLICKED, 1212, 1212, &CD3DPlotDialog::OnValueControl)
    ON_CONTROL_RANGE(BN_CLICKED, 1221, 1222, &CD3DPlotDialog::OnValueControl)
    ON_CONTROL_RANGE(BN_CLICKED, 1227, 1228, &CD3DPlotDialog::OnValueControl)
    ON_CONTROL_RANGE(BN_CLICKED, 1233, 1234, &CD3DPlotDialog::OnValueControl)
    ON_CONTROL_RANGE(BN_CLICKED, 1240, 1241, &CD3DPlotDialog::OnValueControl)
    ON_CONTROL_RANGE(EN_SETFOCUS, 1198, 1244, &CD3DPlotDialog::OnValueControl)
    ON_CONTROL_RANGE(EN_SETFOCUS, 1458, 1458, &CD3DPlotDialog::OnValueControl)
    ON_CONTROL_RANGE(BN_CLICKED, 1211, 1211, &CD3DPlotDialog::OnOrientationType)
    ON_CONTROL_RANGE(BN_CLICKED, 1216, 1218, &CD3DPlotDialog::OnOrientationType)
    ON_CONTROL_RANGE(BN_CLICKED, 1247, 1247, &CD3DPlotDialog::OnOrientationType)
    ON_CONTROL_RANGE(BN_CLICKED, 1200, 1200, &CD3DPlotDialog::OnChooseVariable)
    ON_CONTROL_RANGE(BN_CLICKED, 1209, 1209, &CD3DPlotDialog::OnChooseVariable)
    ON_CONTROL_RANGE(BN_CLICKED, 1214, 1214, &CD3DPlotDialog::OnChooseVariable)
    ON_CONTROL_RANGE(BN_CLICKED, 1224, 1224, &CD3DPlotDialog::OnChooseVariable)
    ON_CONTROL_RANGE(BN_CLICKED, 1230, 1230, &CD3DPlotDialog::OnChooseVariable)
    ON_CONTROL_RANGE(BN_CLICKED, 1236, 1236, &CD3DPlotDialog::OnChooseVariable)
    ON_CONTROL_RANGE(BN_CLICKED, 1243, 1243, &CD3DPlotDialog::OnChooseVariable)
    ON_BN_CLICKED(CD3DPlotDialog::kChooseMatrix, &CD3DPlotDialog::OnChooseRotationMatrix)
    ON_CONTROL_RANGE(BN_CLICKED, 1344, 1349, &CD3DPlotDialog::OnLockButton)
    ON_BN_CLICKED(CD3DPlotDialog::kManipulate, &CD3DPlotDialog::OnManipulate)
    ON_BN_CLICKED(CD3DPlotDialog::kShowFrame, &CD3DPlotDialog::OnShowFrame)
    ON_BN_CLICKED(CD3DPlotDialog::kNextCamera, &CD3DPlotDialog::OnNextCamera)
    ON_BN_CLICKED(CD3DPlotDialog::kHelpButton, &CD3DPlotDialog::OnHelpButton)
    ON_COMMAND(CD3DPlotDialog::kCmdSelectCamera, &CD3DPlotDialog::SelectCameraInTree)
    ON_COMMAND(CD3DPlotDialog::kCmdGeneralProperties, &CD3DPlotDialog::OnGeneralProperties)
    ON_COMMAND(CD3DPlotDialog::kCmdCreateMovie, &CD3DPlotDialog::OnCreateMovie)
    ON_COMMAND_RANGE(32778, 32778, &CD3DPlotDialog::InsertObject)
    ON_COMMAND_RANGE(32781, 32786, &CD3DPlotDialog::InsertObject)
    ON_COMMAND_RANGE(32789, 32791, &CD3DPlotDialog::InsertObject)
    ON_COMMAND_RANGE(32797, 32799, &CD3DPlotDialog::InsertObject)
    ON_COMMAND_RANGE(32801, 32801, &CD3DPlotDialog::InsertObject)
    ON_COMMAND_RANGE(32804, 32806, &CD3DPlotDialog::InsertObject)
    ON_COMMAND_RANGE(32820, 32820, &CD3DPlotDialog::InsertObject)
    ON_COMMAND(32779, &CD3DPlotDialog::InsertGeometryFile)
    ON_COMMAND(CD3DPlotDialog::kCmdAttributes, &CD3DPlotDialog::EditObjectProperties)
    ON_BN_CLICKED(CD3DPlotDialog::kObjectProperties, &CD3DPlotDialog::EditObjectProperties)
    ON_COMMAND(CD3DPlotDialog::kCmdDelete, &CD3DPlotDialog::DeleteObject)
    ON_COMMAND(CD3DPlotDialog::kCmdRename, &CD3DPlotDialog::RenameObject)
    ON_NOTIFY(TVN_ENDLABELEDITW, CD3DPlotDialog::kTree, &CD3DPlotDialog::OnEndLabelEdit)
    ON_COMMAND(CD3DPlotDialog::kCmdCopy, &CD3DPlotDialog::CopyObject)
    ON_COMMAND(CD3DPlotDialog::kCmdCut, &CD3DPlotDialog::CutObject)
    ON_COMMAND(CD3DPlotDialog::kCmdPaste, &CD3DPlotDialog::PasteObject)
    ON_COMMAND(CD3DPlotDialog::kCmdLoadScene, &CD3DPlotDialog::LoadScenery)
    ON_COMMAND(CD3DPlotDialog::kCmdSaveScene, &CD3DPlotDialog::SaveScenery)
    ON_REGISTERED_MESSAGE(g_d3dMove3DObject, &CD3DPlotDialog::OnMove3DObject)
    ON_REGISTERED_MESSAGE(g_d3dPickObject, &CD3DPlotDialog::OnPickObjectMessage)
    ON_WM_KEYDOWN()
    ON_WM_KEYUP()
    ON_WM_RBUTTONDOWN()
    ON_WM_MOVE()
    ON_WM_CLOSE()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CD3DPlotDialog::CD3DPlotDialog(Model* model, CWnd* parent)
    : CScenePlotDialog(IDD, parent), model(model), tree(this) {
    g_d3dMove3DObject = Move3DObjectMessage();
    g_d3dPickObject = PickObjectMessage();
    if (model) plotManager = GetPlotManager(model->GetPlotManagerIndex());
    rows[kEulerRow].kind = -1;
}

CD3DPlotDialog::~CD3DPlotDialog() = default;

void CD3DPlotDialog::SetPlot(Plot* value) {
    plot = value && value->GetTypeCode() == kD3DPlotType ? static_cast<D3DPlot*>(value) : nullptr;
    if (plot && !plotManager) plotManager = plot->GetManager();
}

Plot* CD3DPlotDialog::GetPlot() const { return plot; }

D3DScene* CD3DPlotDialog::Scene() const { return plot ? plot->GetScene() : nullptr; }

void CD3DPlotDialog::PostMove3DObject(int, int dx, int dy, int ctrl, int alt) {
    if (plot && manipulating.load()) PostSceneMove(Move3DObjectMessage(), dx, dy, ctrl, alt);
}

void CD3DPlotDialog::Draw() {
    if (plot) plot->DrawToWindow(1);
}

// ---- Data exchange ----

void CD3DPlotDialog::DoDataExchange(CDataExchange* dx) {
    CScenePlotDialog::DoDataExchange(dx);
    DDX_Control(dx, kTree, tree);
    DDX_Control(dx, kPageTab, pageTab);
    DDX_Control(dx, kAxisTab, axisTab);
    for (int i = 0; i < 6; ++i) DDX_Control(dx, kFirstLockButton + i, lockButtons[i]);
    for (int i = 0; i < kRowCount; ++i) DDX_Control(dx, kRows[i].spin, spins[i]);
    for (int i = 0; i < kRowCount; ++i) {
        DDX_Radio(dx, kRows[i].variableRadio, rows[i].kind);
        DDX_Text(dx, kRows[i].nameBox, rows[i].name);
        DDX_Text(dx, kRows[i].numberBox, rows[i].number);
    }
    DDX_Radio(dx, kTypeDirectX, orientationType);
    DDX_Text(dx, kMatrixName, rotationMatrixName);
    DDX_Text(dx, kDescription, description);
    DDX_Check(dx, kShowFrame, showFrame);
    DDX_Check(dx, kManipulate, manipulationMode);
    for (int i = 0; i < 6; ++i) DDX_Check(dx, kFirstLockButton + i, lockFlags[i]);
    if (dx->m_bSaveAndValidate) manipulating.store(manipulationMode);
}

// ---- Start-up ----

BOOL CD3DPlotDialog::OnInitDialog() {
    CScenePlotDialog::OnInitDialog();
    SimulatorLanguage().TranslateWindow(this, IDD);
    if (menuBar.LoadMenu(kMenu, SimulatorResourceModule())) SetMenu(&menuBar);
    HINSTANCE module = SimulatorResourceModule();
    windowIcon = ::LoadIconW(module, MAKEINTRESOURCEW(kWindowIcon));
    if (windowIcon) SetIcon(windowIcon, TRUE);
    for (int i = 0; i < 6; ++i) lockIcons[i] = ::LoadIconW(module, MAKEINTRESOURCEW(kLockIconIds[i]));
    for (int i = 0; i < 3; ++i) lockButtons[i].ModifyStyle(0, BS_ICON);
    ShowLockButtons(0);

    treeImages.Create(16, 16, ILC_COLOR24 | ILC_MASK, 8, 4);
    CBitmap strip;
    if (strip.LoadBitmap(kTreeImageStrip, module)) treeImages.Add(&strip, RGB(255, 255, 255));
    tree.SetImageList(&treeImages, TVSIL_NORMAL);
    tree.SetOwner(this);
    BuildMenus();

    pageTab.InsertItem(0, D3DText(L"IDS_POSITION_STRING", L"Position").c_str());
    pageTab.InsertItem(1, D3DText(L"IDS_ORIENTATION_STRING", L"Orientation").c_str());
    pageTab.InsertItem(2, D3DText(L"IDS_OBJ_PROP_STRING", L"Object Properties").c_str());
    axisTab.InsertItem(0, D3DText(L"IDS_Z_AXIS_DIR_STRING", L"Z-Axis (direction)").c_str());
    axisTab.InsertItem(1, D3DText(L"IDS_Y_AXIS_UP_STRING", L"Y-Axis (up)").c_str());
    for (int i = 0; i < kRowCount; ++i) {
        spins[i].SetBuddy(GetDlgItem(kRows[i].numberBox));
        spins[i].SetRange(9, 11);
        spins[i].SetPos(10);
    }
    SetupLayout();
    // The template is wider than the dialog shows: the right edge follows
    // the page tab.
    CRect window, tab;
    GetWindowRect(&window);
    pageTab.GetWindowRect(&tab);
    SetWindowPos(nullptr, 0, 0, tab.right + 35 - window.left, window.Height(), SWP_NOMOVE | SWP_NOZORDER);
    // Narrower than the layout allows, the controls left of the tab would
    // lie under it and the lock buttons: the minimum is at least that size.
    const CSize fitting = layout.GetFittingSize();
    layout.SetMinTrackSize(CSize(std::max(kD3DPlotDialogMinimum, static_cast<int>(fitting.cx)),
                                 std::max(kD3DPlotDialogMinimum, static_cast<int>(fitting.cy))));
    FillObjectTree();
    RestoreWindowPlacement();
    active = 1;
    if (model && model->Animations().GetSelectedD3DObject()) tree.SelectObject(model->Animations().GetSelectedD3DObject());
    if (!tree.GetSelectedItem()) tree.SelectObjectByName(MyString(D3DText(L"Scenery", L"Scenery").c_str()));
    // With nothing selected no notification comes: the pages show the
    // empty selection.
    if (!tree.GetSelectedItem()) RefreshFromSelection(0);
    return TRUE;
}

void CD3DPlotDialog::BuildMenus() {
    insertMenu.CreatePopupMenu();
    for (const SceneInsertRow& entry : kSceneInsertRows) {
        if (!(entry.in & SceneInsertRow::kLegacy)) continue;
        if (!entry.key) insertMenu.AppendMenu(MF_SEPARATOR);
        else insertMenu.AppendMenu(MF_STRING, entry.id, D3DText(entry.key, entry.english).c_str());
    }
    objectMenu.CreatePopupMenu();
    for (const D3DMenuEntry& entry : kD3DObjectMenu) {
        if (!entry.key) objectMenu.AppendMenu(MF_SEPARATOR);
        else if (entry.command < 0)
            objectMenu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(insertMenu.GetSafeHmenu()),
                                  D3DText(entry.key, entry.english).c_str());
        else objectMenu.AppendMenu(MF_STRING, entry.command, D3DText(entry.key, entry.english).c_str());
    }
    // Paste has something to paste only once an object was copied or cut.
    UpdatePasteState();
}

void CD3DPlotDialog::FillObjectTree() {
    if (!model || !Scene()) return;
    HeldSimulationLock lock(model->LockSimulationWhenIdle(SIMULATION_LOCK_SOURCE));
    if (lock) tree.FillTree(Scene()->GetRoot());
}

// ---- Placement and layout ----

void CD3DPlotDialog::TakeNormalRect() {
    CRect window;
    GetWindowRect(&window);
    normalRect = window;
    WINDOWPLACEMENT placement{};
    placement.length = sizeof(placement);
    if (::GetWindowPlacement(GetSafeHwnd(), &placement)) normalRect = placement.rcNormalPosition;
}

void CD3DPlotDialog::OnMove(int x, int y) {
    CScenePlotDialog::OnMove(x, y);
    TakeNormalRect();
}

void CD3DPlotDialog::RestoreWindowPlacement() {
    RestoreDialogPlacement(*this, kD3DPlotDialogPlacement, PlacementRule::kSizeKeptOnScreen);
    TakeNormalRect();
}

BOOL CD3DPlotDialog::DestroyWindow() {
    if (GetSafeHwnd()) SaveDialogPlacement(kD3DPlotDialogPlacement, normalRect);
    return CScenePlotDialog::DestroyWindow();
}

void CD3DPlotDialog::SetupLayout() {
    layout.Attach(this);
    layout.SetMinTrackSize(CSize(kD3DPlotDialogMinimum, kD3DPlotDialogMinimum));
    layout.SetConstraint(kHelpButton, OX_LMS_RIGHT | OX_LMS_BOTTOM, OX_LMT_SAME, -10);
    layout.SetConstraint(IDOK, OX_LMS_RIGHT, OX_LMT_OPPOSITE, -5, kHelpButton);
    layout.SetConstraint(IDOK, OX_LMS_BOTTOM, OX_LMT_SAME, -10);
    layout.SetConstraint(kPageTab, OX_LMS_TOP, OX_LMT_SAME, 10);
    layout.SetConstraint(kPageTab, OX_LMS_RIGHT, OX_LMT_SAME, -10);
    layout.SetConstraint(kPageTab, OX_LMS_BOTTOM, OX_LMT_OPPOSITE, -5, IDOK);
    layout.SetConstraint(kManipulate, OX_LMS_BOTTOM, OX_LMT_SAME, -10);
    layout.SetConstraint(kManipulate, OX_LMS_LEFT, OX_LMT_SAME, 0, kPageTab);
    // The rotation locks in a row left of the page tab's right edge, the
    // position locks above them.
    layout.SetConstraint(1349, OX_LMS_BOTTOM, OX_LMT_SAME, -10);
    layout.SetConstraint(1349, OX_LMS_RIGHT, OX_LMT_OPPOSITE, -5, kPageTab);
    layout.SetConstraint(1348, OX_LMS_BOTTOM, OX_LMT_SAME, -10);
    layout.SetConstraint(1348, OX_LMS_RIGHT, OX_LMT_OPPOSITE, -4, 1349);
    layout.SetConstraint(1347, OX_LMS_BOTTOM, OX_LMT_SAME, -10);
    layout.SetConstraint(1347, OX_LMS_RIGHT, OX_LMT_OPPOSITE, -4, 1348);
    const int above[3][2] = {{1346, 1349}, {1345, 1348}, {1344, 1347}};
    for (const auto& pair : above) {
        layout.SetConstraint(pair[0], OX_LMS_RIGHT, OX_LMT_SAME, 0, pair[1]);
        layout.SetConstraint(pair[0], OX_LMS_BOTTOM, OX_LMT_OPPOSITE, -4, pair[1]);
    }
    layout.SetConstraint(kOriLockStatic, OX_LMS_RIGHT, OX_LMT_OPPOSITE, -5, 1347);
    layout.SetConstraint(kOriLockStatic, OX_LMS_BOTTOM, OX_LMT_SAME, -7, 1347);
    layout.SetConstraint(kPosLockStatic, OX_LMS_RIGHT, OX_LMT_OPPOSITE, -5, 1344);
    layout.SetConstraint(kPosLockStatic, OX_LMS_BOTTOM, OX_LMT_SAME, -7, 1344);
    // Controls tied to a reference keep their distance to its top and left.
    auto tie = [&](int id, int reference) {
        CWnd* control = GetDlgItem(id);
        CWnd* to = GetDlgItem(reference);
        if (!control || !to) return;
        CRect a, b;
        control->GetWindowRect(&a);
        to->GetWindowRect(&b);
        layout.SetConstraint(id, OX_LMS_TOP, OX_LMT_SAME, a.top - b.top, reference);
        layout.SetConstraint(id, OX_LMS_LEFT, OX_LMT_SAME, a.left - b.left, reference);
    };
    for (int i = 0; i < 3; ++i) {
        const RowIds& r = kRows[i];
        for (int id : {r.variableRadio, r.valueRadio, r.nameBox, r.numberBox, r.spin, r.chooseButton, r.group})
            tie(id, kPageTab);
    }
    CRect group, tab, client;
    GetDlgItem(kOrientationGroup)->GetWindowRect(&group);
    pageTab.GetWindowRect(&tab);
    layout.SetConstraint(kOrientationGroup, OX_LMS_LEFT, OX_LMT_SAME, 10, kPageTab);
    for (int i = 3; i < kRowCount; ++i) {
        const RowIds& r = kRows[i];
        for (int id : {r.variableRadio, r.valueRadio, r.nameBox, r.numberBox, r.spin, r.chooseButton, r.group})
            tie(id, kOrientationGroup);
    }
    for (int id : kD3DTypeRadios) tie(id, kOrientationGroup);
    for (int id : {static_cast<int>(kMatrixName), static_cast<int>(kChooseMatrix), static_cast<int>(kAxisTab)})
        tie(id, kOrientationGroup);
    layout.SetConstraint(kDescription, OX_LMS_LEFT, OX_LMT_SAME, 15, kPageTab);
    tie(kObjectProperties, kDescription);
    layout.SetConstraint(kTree, OX_LMS_TOP | OX_LMS_LEFT, OX_LMT_SAME, 10);
    layout.SetConstraint(kTree, OX_LMS_RIGHT, OX_LMT_OPPOSITE, -5, kPageTab);
    layout.SetConstraint(kNextCamera, OX_LMS_BOTTOM, OX_LMT_SAME, -10);
    layout.SetConstraint(kNextCamera, OX_LMS_LEFT, OX_LMT_SAME, 10);
    layout.SetConstraint(kShowFrame, OX_LMS_BOTTOM, OX_LMT_OPPOSITE, -5, kNextCamera);
    layout.SetConstraint(kShowFrame, OX_LMS_LEFT, OX_LMT_SAME, 10);
    ReanchorTree(true);
}

void CD3DPlotDialog::ReanchorTree(bool now) {
    if (manipulationMode) layout.SetConstraint(kTree, OX_LMS_BOTTOM, OX_LMT_OPPOSITE, -10, kLockPositionX);
    else layout.SetConstraint(kTree, OX_LMS_BOTTOM, OX_LMT_OPPOSITE, -10, kShowFrame);
    if (now) layout.RedrawLayout();
}

// ---- The two central sequences ----

void CD3DPlotDialog::RefreshFromSelection(int keep) {
    bool selectionChanged = false;
    {
        HeldSimulationLock lock(model ? model->LockSimulation(SIMULATION_LOCK_SOURCE) : nullptr);
        if (!lock) return;
        D3DBasicObject* previous = selected;
        selected = tree.ObjectOf(tree.GetSelectedItem());
        bool redraw = false;
        if (selected != previous) {
            selectionChanged = true;
            if (D3DScene* scene = Scene()) scene->ClearSelectedObject();
            redraw = true;
        }
        currentPage = pageTab.GetCurSel();
        if (active && model) model->Animations().SetSelectedD3DObject(selected);
        if (!selected) {
            if (redraw) Draw();
            description.Empty();
        } else {
            // The matrix name box shows the new object's matrix only: an
            // object whose axes are not bound has none.
            if (selectionChanged) rotationMatrixName.Empty();
            LoadPositionPage();
            LoadOrientationPage();
            description.Empty();
            if (currentPage == 2) selected->GetDescription(description);
            const int* flags[6] = {&selected->LockPositionX, &selected->LockPositionY, &selected->LockPositionZ,
                                   &selected->LockRotationX, &selected->LockRotationY, &selected->LockRotationZ};
            for (int i = 0; i < 6; ++i) lockFlags[i] = *flags[i];
            // The box shows the selected object's own flag.
            showFrame = selected->ShowReferenceFrame ? 1 : 0;
            D3DScene* scene = Scene();
            if (selected->GetKind() == kD3DKindCamera && scene && scene->GetSelectedCamera() != selected) {
                plot->OnNewRun();
                redraw = true;
            }
            if (active) selected->SelectInScene();
            if (redraw) Draw();
        }
    }
    const int onDescription = selected && currentPage == 2 ? SW_SHOW : SW_HIDE;
    if (CWnd* box = GetDlgItem(kDescription)) box->ShowWindow(onDescription);
    if (CWnd* button = GetDlgItem(kObjectProperties)) button->ShowWindow(onDescription);
    if (keep) {
        ShowLockPictures();
    } else {
        manipulationMode = 0;
        manipulating.store(0);
        ShowLockButtons(0);
    }
    ReanchorTree(selectionChanged);
    UpdateData(FALSE);
}

void CD3DPlotDialog::ApplyPendingEdits() {
    if (!UpdateData(TRUE) || !selected || !model) return;
    HeldSimulationLock lock(model->LockSimulationWhenIdle(SIMULATION_LOCK_SOURCE));
    if (!lock) return;
    if (currentPage == 0) {
        ApplyPosition();
    } else if (currentPage == 1) {
        ApplyOrientation();
        // A change of type and a camera's turn start from the orientation
        // the page shows.
        MatchMatrixToValues(selected->Orientation);
    } else if (currentPage != 2) {
        return;
    }
    int* flags[6] = {&selected->LockPositionX, &selected->LockPositionY, &selected->LockPositionZ,
                     &selected->LockRotationX, &selected->LockRotationY, &selected->LockRotationZ};
    for (int i = 0; i < 6; ++i) *flags[i] = lockFlags[i];
    selected->UpdateFromVariables(1);
    if (plot) plot->OnNewRun();
    Draw();
}

// ---- Value rows ----

void CD3DPlotDialog::ReadRow(int row, const D3DValue* value) {
    ReadBoundValue(value, rows[row].kind, rows[row].name, rows[row].number);
}

D3DValue* CD3DPlotDialog::MakeRowValue(int row) const {
    return MakeBoundValue(rows[row].kind, rows[row].name, rows[row].number, plotManager);
}

void CD3DPlotDialog::ShowRow(int row, int show) {
    const RowIds& r = kRows[row];
    ShowValueGroup(*this, show, rows[row].kind,
                   ValueGroupIds{r.group, r.variableRadio, r.valueRadio, r.nameBox, r.numberBox, r.spin, r.chooseButton});
}

// ---- The position and orientation pages ----

void CD3DPlotDialog::LoadPositionPage() {
    const int movable = selected ? selected->IsMovable() : 0;
    if (movable == 1) {
        ReadRow(0, selected->Position.GetX());
        ReadRow(1, selected->Position.GetY());
        ReadRow(2, selected->Position.GetZ());
    }
    for (int i = 0; i < 3; ++i) ShowRow(i, currentPage == 0 && movable != 0);
}

void CD3DPlotDialog::LoadOrientationPage() {
    axisPage = axisTab.GetCurSel() == 1 ? 1 : 0;
    if (!selected) return;
    D3DOrientation& orientation = selected->Orientation;
    const int type = orientation.GetOrientationType();
    if (type >= 0 && type <= 4) orientationType = type;
    const int rotatable = selected->IsRotatable();
    if (rotatable == 1) {
        D3DVector* vector = nullptr;
        if (orientationType == 0) vector = axisPage == 0 ? &orientation.ZAxis : &orientation.YAxis;
        else if (orientationType == 1 || orientationType == 2) vector = &orientation.Angles;
        else if (orientationType == 3) vector = &orientation.EulerParameter;
        if (vector) {
            ReadRow(3, vector->GetX());
            ReadRow(4, vector->GetY());
            ReadRow(5, vector->GetZ());
        }
        if (orientationType == 3) ReadRow(kEulerRow, orientation.GetEulParRotation());
    }
    if (orientationType == 4) {
        const D3DValue* x = orientation.ZAxis.GetX();
        if (x && x->IsVariable()) {
            MyString name;
            x->GetVariableName(name);
            std::wstring text = name.GetString() ? name.GetString() : L"";
            const size_t bracket = text.find(L'[');
            if (bracket != std::wstring::npos && bracket >= 1) text.resize(bracket);
            rotationMatrixName.AssignWide(text.c_str());
        }
    }
    const bool page = currentPage == 1;
    const bool shown = page && rotatable;
    auto show = [&](int id, bool on) {
        if (CWnd* control = GetDlgItem(id)) control->ShowWindow(on ? SW_SHOW : SW_HIDE);
    };
    show(kOrientationGroup, shown);
    for (int id : kD3DTypeRadios) show(id, shown);
    for (int i = 3; i < 6; ++i) ShowRow(i, shown && orientationType != 4);
    show(kAxisTab, shown && orientationType == 0);
    ShowRow(kEulerRow, shown && orientationType == 3);
    show(kChooseMatrix, page && orientationType == 4);
    show(kMatrixName, page && orientationType == 4);
}

void CD3DPlotDialog::ApplyPosition() {
    if (selected->IsMovable() != 1) return;
    selected->Position.SetX(MakeRowValue(0));
    selected->Position.SetY(MakeRowValue(1));
    selected->Position.SetZ(MakeRowValue(2));
}

void CD3DPlotDialog::ApplyOrientation() {
    D3DOrientation& orientation = selected->Orientation;
    // A value is handed to the object only while it can be turned.
    auto set = [&](D3DVector& vector, D3DValue* x, D3DValue* y, D3DValue* z) {
        if (selected->IsRotatable() == 1) {
            vector.SetX(x);
            vector.SetY(y);
            vector.SetZ(z);
        } else {
            delete x;
            delete y;
            delete z;
        }
    };
    switch (orientationType) {
        case 0:
            set(axisPage == 0 ? orientation.ZAxis : orientation.YAxis, MakeRowValue(3), MakeRowValue(4),
                MakeRowValue(5));
            break;
        case 1:
        case 2:
            set(orientation.Angles, MakeRowValue(3), MakeRowValue(4), MakeRowValue(5));
            break;
        case 3: {
            set(orientation.EulerParameter, MakeRowValue(3), MakeRowValue(4), MakeRowValue(5));
            // Any kind but Variable (neither radio included) gives a constant.
            D3DValue* rotation = MakeBoundValue(rows[kEulerRow].kind == 0 ? 0 : 1, rows[kEulerRow].name,
                                                rows[kEulerRow].number, plotManager);
            if (selected->IsRotatable() == 1) orientation.SetEulParRotation(rotation);
            else delete rotation;
            break;
        }
        case 4: {
            if (!rotationMatrixName.IsEmpty()) {
                const wchar_t* m = rotationMatrixName.GetString();
                auto element = [&](const wchar_t* format) {
                    MyString name;
                    name.Format(format, m);
                    return MakeBoundValue(0, name, 0.0f, plotManager);
                };
                for (int i = 3; i < 6; ++i) rows[i].kind = 0;
                set(orientation.ZAxis, element(L"%s[1,3]"), element(L"%s[2,3]"), element(L"%s[3,3]"));
                set(orientation.YAxis, element(L"%s[1,2]"), element(L"%s[2,2]"), element(L"%s[3,2]"));
            } else {
                // Without a matrix the rows only turn to Value. Their numbers
                // are not shown for this type and belong to the type before,
                // and one triple in both axes would make them parallel, so
                // the orientation stays as it is.
                for (int i = 3; i < 6; ++i) rows[i].kind = 1;
            }
            break;
        }
        default:
            break;
    }
}

void CD3DPlotDialog::OnSelectionChanged(NMHDR*, LRESULT* result) {
    ApplyPendingEdits();
    RefreshFromSelection(0);
    if (result) *result = 0;
}

void CD3DPlotDialog::OnTreeDoubleClick(NMHDR*, LRESULT* result) {
    EditObjectProperties();
    if (result) *result = 0;
}

void CD3DPlotDialog::OnValueControl(UINT) {
    ApplyPendingEdits();
    RefreshFromSelection(0);
}

void CD3DPlotDialog::OnOrientationType(UINT id) {
    int type = -1;
    for (int i = 0; i < 5; ++i)
        if (kD3DTypeRadios[i] == static_cast<int>(id)) type = i;
    if (type < 0 || !model) return;
    HeldSimulationLock lock(model->LockSimulation(SIMULATION_LOCK_SOURCE));
    if (!lock || !selected) return;
    // The orientation the values give now (a bound value follows the shown
    // sample) is what the new type takes over.
    MatchMatrixToValues(selected->Orientation);
    selected->Orientation.SetOrientationType(type);
    orientationType = type;
    LoadOrientationPage();
    selected->UpdateFromVariables(1);
    if (plot) plot->OnNewRun();
    UpdateData(FALSE);
    Draw();
}

void CD3DPlotDialog::OnChooseVariable(UINT id) {
    int row = -1;
    for (int i = 0; i < kRowCount; ++i)
        if (kRows[i].chooseButton == static_cast<int>(id)) row = i;
    if (row < 0 || !model) return;
    UpdateData(TRUE);
    MyString chosen;
    double* element = nullptr;
    int rowCount = 0, columnCount = 0;
    if (!model->Windows().PopupVariablesDialog(rows[row].name, chosen, &element, &rowCount, &columnCount, 0)) return;
    if (rowCount <= 0 || columnCount <= 0) {
        rows[row].name = chosen;
        UpdateData(FALSE);
        ApplyPendingEdits();
        return;
    }
    if (row == kEulerRow) {
        D3DWarning(this, L"IDS_CANNOT_SELECT_MATRIX_EULER", L"Cannot select matrix or vector for Euler Parameter variable");
        return;
    }
    if (rowCount != 3 && columnCount != 1) {
        D3DWarning(this, L"IDS_CANNOT_SELECT_MATRIX_INCO_SIZE", L"Cannot select matrix or vector of incorrect size");
        return;
    }
    const int first = row < 3 ? 0 : 3;
    const wchar_t* suffixes[3] = {L"%s[1]", L"%s[2]", L"%s[3]"};
    for (int i = 0; i < 3; ++i) {
        rows[first + i].kind = 0;
        rows[first + i].name.Format(suffixes[i], chosen.GetString());
    }
    UpdateData(FALSE);
    ApplyPendingEdits();
    RefreshFromSelection(0);
}

void CD3DPlotDialog::OnChooseRotationMatrix() {
    if (!model) return;
    UpdateData(TRUE);
    MyString chosen;
    double* element = nullptr;
    int rowCount = 0, columnCount = 0;
    if (!model->Windows().PopupVariablesDialog(rotationMatrixName, chosen, &element, &rowCount, &columnCount, 0)) return;
    const bool square = rowCount == columnCount && (rowCount == 3 || rowCount == 4);
    if (!square) {
        D3DWarning(this, L"IDS_MUST_SELECT_SIZE_MATRIX_FOR_ROTATION",
                   L"Must select a [3x3] or [4x4] matrix for Rotation Matrix");
        return;
    }
    rotationMatrixName = chosen;
    if (rowCount == 4 && D3DWarning(this, L"IDS_POS_FROM_MATRIX_QUESTION",
                                    L"Do you wish to use the position information from the matrix too?",
                                    MB_YESNO | MB_ICONQUESTION) == IDYES) {
        const wchar_t* formats[3] = {L"%s[1,4]", L"%s[2,4]", L"%s[3,4]"};
        for (int i = 0; i < 3; ++i) {
            rows[i].kind = 0;
            rows[i].name.Format(formats[i], chosen.GetString());
        }
        UpdateData(FALSE);
        if (selected) {
            HeldSimulationLock lock(model->LockSimulationWhenIdle(SIMULATION_LOCK_SOURCE));
            if (lock) ApplyPosition();
        }
    }
    UpdateData(FALSE);
    ApplyPendingEdits();
    RefreshFromSelection(0);
}

void CD3DPlotDialog::OnSpinDelta(UINT id, NMHDR* notify, LRESULT* result) {
    if (result) *result = 0;
    int row = -1;
    for (int i = 0; i < kRowCount; ++i)
        if (kRows[i].spin == static_cast<int>(id)) row = i;
    if (row < 0 || !notify) return;
    const auto* change = reinterpret_cast<const NMUPDOWN*>(notify);
    int code = change->iDelta < 0 ? 9 : (change->iDelta > 0 ? 11 : 10);
    SpinStepValueFloat(rows[row].number, code, &spins[row], -3.4028235e38f, 3.4028235e38f, 0.01f, 1.0f);
    UpdateData(FALSE);
    ApplyPendingEdits();
}

// ---- Lock buttons and manipulation mode ----

void CD3DPlotDialog::ShowLockButtons(int show) {
    for (int i = 0; i < 6; ++i)
        if (lockButtons[i].GetSafeHwnd()) lockButtons[i].ShowWindow(show ? SW_SHOW : SW_HIDE);
    for (int id : {static_cast<int>(kPosLockStatic), static_cast<int>(kOriLockStatic)})
        if (CWnd* label = GetDlgItem(id)) label->ShowWindow(show ? SW_SHOW : SW_HIDE);
}

void CD3DPlotDialog::ShowLockPictures() {
    for (int i = 0; i < 6; ++i) {
        const int axis = i % 3;
        HICON icon = lockIcons[axis * 2 + (lockFlags[i] ? 0 : 1)];
        if (icon && lockButtons[i].GetSafeHwnd()) lockButtons[i].SetIcon(icon);
    }
}

void CD3DPlotDialog::OnLockButton(UINT) {
    ApplyPendingEdits();
    RefreshFromSelection(1);
}

void CD3DPlotDialog::OnManipulate() {
    UpdateData(TRUE);
    manipulating.store(manipulationMode);
    ShowLockButtons(manipulationMode);
    RefreshFromSelection(1);
    ReanchorTree(true);
}

void CD3DPlotDialog::Manipulate(int dx, int dy, int ctrl, int alt) {
    if (D3DScene* scene = Scene()) scene->MoveObjectWithMouse(selected, dx, dy, ctrl, alt);
}

void CD3DPlotDialog::OnKeyDown(UINT key, UINT repeat, UINT flags) {
    if (key == VK_CONTROL) controlDown = 1;
    if (key == VK_MENU) altDown = 1;
    int dx = 0, dy = 0;
    switch (key) {
        case VK_LEFT: dx = -1; break;
        case VK_RIGHT: dx = 1; break;
        case VK_UP: dy = -1; break;
        case VK_DOWN: dy = 1; break;
        default: break;
    }
    if (manipulationMode) {
        for (UINT i = 0; i < std::max(1u, repeat); ++i) Manipulate(dx, dy, controlDown, altDown);
        if (manipulationMode) {
            LoadPositionPage();
            LoadOrientationPage();
            UpdateData(FALSE);
        }
        Draw();
    }
    CScenePlotDialog::OnKeyDown(key, repeat, flags);
}

void CD3DPlotDialog::OnKeyUp(UINT key, UINT repeat, UINT flags) {
    if (key == VK_CONTROL) controlDown = 0;
    if (key == VK_MENU) altDown = 0;
    CScenePlotDialog::OnKeyUp(key, repeat, flags);
}

LRESULT CD3DPlotDialog::OnMove3DObject(WPARAM wParam, LPARAM lParam) {
    if (!manipulationMode) return 1;
    const int dx = SignedSceneWord(LOWORD(lParam));
    const int dy = SignedSceneWord(HIWORD(lParam));
    const int ctrl = static_cast<int>(wParam & 1);
    const int alt = wParam >= 2 ? 1 : 0;
    Manipulate(dx, dy, ctrl, alt);
    if (manipulationMode) {
        LoadPositionPage();
        LoadOrientationPage();
        UpdateData(FALSE);
    }
    Draw();
    return 1;
}

LRESULT CD3DPlotDialog::OnPickObjectMessage(WPARAM, LPARAM) {
    if (GetSafeHwnd() && IsWindowVisible()) {
        RefreshFromSelection(manipulationMode);
        Draw();
    }
    return 1;
}

// ---- Cameras ----

void CD3DPlotDialog::NextCamera() {
    if (!model) return;
    HeldSimulationLock lock(model->LockSimulation(SIMULATION_LOCK_SOURCE));
    if (!lock) return;
    if (D3DScene* scene = Scene()) {
        scene->NextCamera();
        Draw();
        if (D3DBasicObject* camera = scene->GetSelectedCamera()) tree.SelectObject(camera);
    }
}

void CD3DPlotDialog::SelectCameraInTree() {
    if (!model) return;
    HeldSimulationLock lock(model->LockSimulation(SIMULATION_LOCK_SOURCE));
    if (!lock) return;
    D3DScene* scene = Scene();
    if (D3DBasicObject* camera = scene ? scene->GetSelectedCamera() : nullptr) {
        tree.SelectObject(camera);
        return;
    }
    ::MessageBox(GetSafeHwnd(), D3DText(L"IDS_NO_SELECTED_CAMERA", L"No selected camera found").c_str(),
                  D3DText(L"IDS_VELTRA_MESSAGE", L"Veltra Message").c_str(), MB_OK);
}

// ---- Smaller commands ----

void CD3DPlotDialog::OnShowFrame() {
    UpdateData(TRUE);
    if (selected) {
        if (showFrame) selected->ShowReferenceFrameOn();
        else selected->ShowReferenceFrameOff();
    }
    ApplyPendingEdits();
    RefreshFromSelection(1);
}

void CD3DPlotDialog::OnHelpButton() { ShowHelpTopic(L"3DAnimation/3DAnimationProperties.htm", 2); }

void CD3DPlotDialog::OnGeneralProperties() {
    if (!selected || !model) return;
    HeldSimulationLock lock(model->LockSimulationWhenIdle(SIMULATION_LOCK_SOURCE));
    if (!lock) return;
    CD3DGeneralPropertiesDialog settings(model, plot, this);
    settings.DoModal();
}

void CD3DPlotDialog::OnCreateMovie() {
    D3DAviCreator recorder(plotManager, plot, model, plot ? plot->GetWindowHandle() : nullptr);
    ShowWindow(SW_HIDE);
    recorder.CreateMovie();
    ShowWindow(SW_SHOW);
}

// ---- The context menu ----

void CD3DPlotDialog::OnTreeRButtonDown(UINT, CPoint point) {
    CRect window, treeRect;
    GetWindowRect(&window);
    tree.GetWindowRect(&treeRect);
    const CPoint screen(point.x + window.left, point.y + window.top);
    if (!treeRect.PtInRect(screen) || !objectMenu.GetSafeHmenu()) return;
    UpdatePasteState();
    objectMenu.TrackPopupMenu(TPM_RIGHTBUTTON, screen.x, screen.y, this);
}

void CD3DPlotDialog::OnRButtonDown(UINT flags, CPoint point) {
    OnTreeRButtonDown(flags, point);
    CScenePlotDialog::OnRButtonDown(flags, point);
}

// ---- Closing ----

void CD3DPlotDialog::OnOK() {
    ApplyPendingEdits();
    if (D3DScene* scene = Scene()) scene->ClearSelectedObject();
    CScenePlotDialog::OnOK();
}

void CD3DPlotDialog::OnClose() {
    if (D3DScene* scene = Scene()) scene->ClearSelectedObject();
    CScenePlotDialog::OnClose();
}

void CD3DPlotDialog::OnDestroy() {
    if (D3DScene* scene = Scene()) scene->ClearSelectedObject();
    insertMenu.Detach();
    objectMenu.DestroyMenu();
    SetMenu(nullptr);
    menuBar.DestroyMenu();
    treeImages.DeleteImageList();
    layout.Detach();
    CScenePlotDialog::OnDestroy();
}
