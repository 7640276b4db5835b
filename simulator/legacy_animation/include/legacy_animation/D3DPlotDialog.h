// The legacy 3D plot dialog "3D Properties" (template 152, menu 153): the
// modeless editor of one legacy plot's scene. An object tree shows the
// scene's objects; three pages show the position, the orientation and the
// description of the object selected; buttons switch cameras and a
// manipulation mode in which the arrow keys and the 3D view's mouse move
// the selected object under six axis locks; menus insert, delete, rename,
// copy and paste objects (through the dialog's own clipboard text) and save
// and load scenery files. Every change is written into the scene at once
// under the model's simulation lock, then the plot is rebound (OnNewRun)
// and drawn.
//
// Every value of the pages is a value row (animation/ValueGroups.h): kind
// 0 Variable or 1 Value, a variable name and a single-precision number.
//
// Threads: made, run and destroyed on the model's thread (its open and
// close handlers); PostPickObject and PostMove3DObject may be called from
// any thread and only post. The dialog never keeps the simulation lock
// between messages: refreshes, type switches and camera commands take it
// with LockSimulation (5000 ms), edits with LockSimulationWhenIdle
// (1000 ms); without it a handler does nothing and says nothing.
#pragma once

#include <atomic>

#include "foundation/MyString.h"
#include "legacy_animation/D3DTreeCtrl.h"
#include "platform/controls.h"
#include "platform/layoutmanager.h"
#include "platform/listctrl.h"
#include "platform/menu.h"
#include "scene_dialogs/ScenePlotDialog.h"

class D3DBasicObject;
class D3DPlot;
class D3DValue;
class D3DScene;
class Model;
class Plot;
class PlotManager;

class VELTRA_EXPORT CD3DPlotDialog : public CScenePlotDialog {
public:
    enum { IDD = 152, kMenu = 153 };
    // Controls.
    enum {
        kTree = 1195,
        kShowFrame = 1324,
        kNextCamera = 1340,
        kManipulate = 1343,
        kLockPositionX = 1344,  // to 1349: X, Y, Z position and X, Y, Z rotation locks
        kPageTab = 1202,
        kAxisTab = 1238,
        kPosLockStatic = 1683,
        kOriLockStatic = 1684,
        kOrientationGroup = 1219,
        kTypeDirectX = 1211,
        kTypeBryant = 1216,
        kTypeEuler = 1217,
        kTypeEulerParameters = 1218,
        kTypeMatrix = 1247,
        kMatrixName = 1458,
        kChooseMatrix = 1512,
        kDescription = 1245,
        kObjectProperties = 1246,
        kHelpButton = 1023,
    };
    // Menu commands.
    enum {
        kCmdLoadScene = 32795,
        kCmdSaveScene = 32796,
        kCmdCreateMovie = 32802,
        kCmdCut = 32794,
        kCmdCopy = 32792,
        kCmdPaste = 32793,
        kCmdAttributes = 32777,
        kCmdRename = 32800,
        kCmdDelete = 32776,
        kCmdSelectCamera = 32803,
        kCmdGeneralProperties = 32787,
    };
    // The value rows: x, y, z position; x, y, z orientation; the Euler
    // parameter rotation.
    enum { kRowCount = 7, kEulerRow = 6 };
    struct RowIds {
        int variableRadio, valueRadio, nameBox, numberBox, spin, chooseButton, group;
    };
    static const RowIds kRows[kRowCount];

    explicit CD3DPlotDialog(Model* model, CWnd* parent = nullptr);
    ~CD3DPlotDialog() override;

    // The plot whose scene is edited (a legacy plot; any other kind is not
    // kept).
    void SetPlot(Plot* value);
    Plot* GetPlot() const;
    Model* GetModel() const { return model; }
    // While the manipulation mode is on: posts "Move3DObject" (the plot is
    // not used).
    void PostMove3DObject(int plotId, int dx, int dy, int ctrl, int alt);
    // Switches the scene to its next camera and selects the scene's selected
    // camera in the tree.
    void NextCamera();
    // A right press of the tree at a point of this window's coordinates: the
    // object menu there when the point lies in the tree.
    void OnTreeRButtonDown(UINT flags, CPoint point);

    // What the dialog holds (for its callers and tests).
    D3DBasicObject* GetSelectedObject() const { return selected; }
    int GetManipulationMode() const { return manipulationMode; }
    CD3DTreeCtrl& GetTree() { return tree; }
    // The object clipboard: empty, or a scenery text (legacy_scene/D3DScenery.h)
    // of the object copied or cut last. It is the dialog's own.
    const MyString& GetClipboardText() const { return clipboardText; }
    const CImageList& GetTreeImages() const { return treeImages; }

    // The two central sequences. Refresh: the selection, pages, description
    // and lock flags from the tree's selected object (keep 0 also ends the
    // manipulation mode). Apply: the page shown and the lock flags into the
    // selected object, then rebind and draw.
    void RefreshFromSelection(int keep);
    void ApplyPendingEdits();
    // Stores the placement ("DialogProps", "D3DPlotDialog..."), then
    // destroys the window.
    BOOL DestroyWindow() override;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

    void OnSelectionChanged(NMHDR* notify, LRESULT* result);
    void OnTreeDoubleClick(NMHDR* notify, LRESULT* result);
    void OnValueControl(UINT id);
    void OnOrientationType(UINT id);
    void OnChooseVariable(UINT id);
    void OnChooseRotationMatrix();
    void OnSpinDelta(UINT id, NMHDR* notify, LRESULT* result);
    void OnLockButton(UINT id);
    void OnManipulate();
    void OnShowFrame();
    void OnNextCamera() { NextCamera(); }
    void OnHelpButton();
    void SelectCameraInTree();
    void OnGeneralProperties();
    void OnCreateMovie();
    // The object commands (D3DPlotDialogCommands.cpp): each holds the
    // simulation lock (when idle) while it touches the scene, then rebinds
    // and draws the plot.
    void InsertObject(UINT command);
    void InsertGeometryFile();
    void EditObjectProperties();
    void DeleteObject();
    void RenameObject();
    void OnEndLabelEdit(NMHDR* notify, LRESULT* result);
    void CopyObject();
    void CutObject();
    void PasteObject();
    void LoadScenery();
    void SaveScenery();
    void OnKeyDown(UINT key, UINT repeat, UINT flags);
    void OnKeyUp(UINT key, UINT repeat, UINT flags);
    LRESULT OnMove3DObject(WPARAM wParam, LPARAM lParam);
    LRESULT OnPickObjectMessage(WPARAM wParam, LPARAM lParam);
    void OnRButtonDown(UINT flags, CPoint point);
    void OnMove(int x, int y);
    void OnClose();
    void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    struct Row {
        int kind = 1;
        MyString name;
        float number = 0.0f;
    };

    D3DPlot* Plot3D() const { return plot; }
    D3DScene* Scene() const;
    void LoadPositionPage();
    void LoadOrientationPage();
    void ApplyPosition();
    void ApplyOrientation();
    void ReadRow(int row, const D3DValue* value);
    D3DValue* MakeRowValue(int row) const;
    void ShowRow(int row, int show);
    void ShowLockButtons(int show);
    void ShowLockPictures();
    void ReanchorTree(bool now);
    void SetupLayout();
    void BuildMenus();
    void FillObjectTree();
    void RestoreWindowPlacement();
    void TakeNormalRect();
    void Manipulate(int dx, int dy, int ctrl, int alt);
    // A message and true unless the selected object is a frame.
    bool RefuseUnlessFrame();
    // Puts an object just made under the selected frame into the tree and
    // selects it, then rebinds and draws the plot: true. False when it
    // cannot be put there, or would nest the tree deeper than the readers
    // take (a message): it is deleted.
    bool AddNewObject(D3DBasicObject* object);
    // Paste is offered only with something on the clipboard.
    void UpdatePasteState();
    void Draw();

    int active = 0;
    COXLayoutManager layout;
    CMenu menuBar;
    CMenu objectMenu;
    CMenu insertMenu;
    CImageList treeImages;
    HICON windowIcon = nullptr;
    HICON lockIcons[6] = {};
    Model* model;
    PlotManager* plotManager = nullptr;
    D3DPlot* plot = nullptr;
    MyString clipboardText;
    D3DBasicObject* selected = nullptr;
    int currentPage = 0;
    int axisPage = 0;
    int controlDown = 0;
    int altDown = 0;
    RECT normalRect{0, 0, 0, 0};
    CButton lockButtons[6];
    CSpinButtonCtrl spins[kRowCount];
    CTabCtrl pageTab;
    CTabCtrl axisTab;
    CD3DTreeCtrl tree;
    Row rows[kRowCount];
    int orientationType = 0;
    MyString rotationMatrixName;
    MyString description;
    int showFrame = 0;
    int manipulationMode = 0;
    // The mode as other threads read it (PostMove3DObject).
    std::atomic<int> manipulating{0};
    int lockFlags[6] = {};
};
