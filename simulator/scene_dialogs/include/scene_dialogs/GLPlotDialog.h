// The GL plot dialog (template 3002, "3D Properties"): the modeless
// properties dialog of one 3D animation plot. The object tree of the plot's
// scene on the left; for the selected object the Position, Orientation and
// Object Properties pages, the render check boxes, Manipulate and the six
// lock buttons. Every change goes into the live scene at once and the plot
// is redrawn.
//
// A model makes its visible dialog on its own thread ("GLPlotSpecsDialog")
// and a hidden one that serves 3D mouse input for plots whose dialog is not
// open (its scene-move handler).
//
// Threads: the window belongs to the thread that made it; other threads only
// post its registered messages (PostPickObject, PostMove3DObjectNew,
// PostNextCamera). Every access to the scene, its objects and the plot's
// bindings holds the model's simulation lock; a write into the scene also
// holds the scene's render-thread locks inside it (always in that order).
// The plot is redrawn after the lock is let go.
#pragma once

#include <string>

#include "foundation/MyString.h"
#include "platform/controls.h"
#include "platform/cstring.h"
#include "platform/layoutmanager.h"
#include "platform/menu.h"
#include "scene_dialogs/GLTreeCtrl.h"
#include "scene_dialogs/ScenePlotDialog.h"
#include "scene_dialogs/ValueGroups.h"

class CImageList;
class GLBasicObject;
class GLPlot;
class GLSceneWithPlotManager;
class GLVector;
class Model;
class Plot;

class VELTRA_EXPORT CGLPlotDialog : public CScenePlotDialog {
public:
    enum { IDD = 3002 };
    static constexpr UINT kMenu = 212;
    // Controls (ids of the template).
    static constexpr int kObjectTree = 1195;
    static constexpr int kMainTab = 1202;
    static constexpr int kDirectionTab = 1238;
    static constexpr int kObjectInfo = 1245;
    static constexpr int kObjectPropertiesButton = 1246;
    static constexpr int kShowFrame = 1324;
    static constexpr int kSolo = 1325;
    static constexpr int kHidden = 1326;
    static constexpr int kNextCameraButton = 1340;
    static constexpr int kManipulate = 1343;
    static constexpr int kFirstLockButton = 1344;  // to 1349: XL, YL, ZL, XP, YY, ZR
    static constexpr int kPosLockStatic = 1683;
    static constexpr int kOriLockStatic = 1684;
    static constexpr int kHelpButton = 1023;
    static constexpr int kFirstSpin = 1485;  // to 1491
    // The smallest size of the window in pixels.
    static constexpr int kMinimumSize = 525;

    // A dialog serving as a model's scene-move handler is pointed at a plot
    // (SetPlot) from other threads too; the plot is set and read under the
    // model's simulation lock.
    CGLPlotDialog(Model* model, CWnd* parent = nullptr);
    ~CGLPlotDialog() override;

    // Sets the plot; and the model when one is given.
    void SetPlot(Plot* plot, Model* model);
    Plot* GetPlot() const;
    GLPlot* GetGLPlot() const { return m_plot; }
    Model* GetModel() const { return m_model; }

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    // Saves the placement, then destroys the window.
    BOOL DestroyWindow() override;

    // Shows the object menu at a point relative to the dialog's window
    // rectangle when it lies in the tree's window.
    void TrackObjectMenu(UINT flags, int x, int y);
    // The pages afresh from the selected object.
    void RefreshControls();
    // The plot's 3D mouse move at the point, with Manipulate as both flags.
    void MoveSelectionWithMouse(int x, int y);
    // With a plot: posts "Move3DObjectNew": wParam the flags (1 + 2), lParam
    // the plot's last mouse point moved by dx, dy (16-bit words, x low).
    void PostMove3DObjectNew(int plotId, int dx, int dy, int flag1, int flag2);
    // Posts "NextCamera".
    void PostNextCamera();

    // The Manipulate state handed to the plot's mouse operations (0 or 1).
    int GetMoveSetting() const { return m_manipulate; }
    void SetMoveSetting(int value) { m_manipulate = value; }

    // The selection and what the dialog shows of it.
    GLBasicObject* GetSelectedObject() const { return m_selectedObject; }
    CGLTreeCtrl& GetObjectTree() { return m_objectTree; }
    int GetCurrentTab() const { return m_currentTab; }
    const int* GetLocks() const { return m_locks; }
    CMenu* GetObjectMenu() const { return m_objectMenu; }
    CImageList* GetImageList() const { return m_imageList; }
    // The Position and Orientation pages: X, Y, Z of the position and of the
    // orientation's current parameters, the Euler-parameter rotation, the
    // orientation type (0 direction and up, 1 Bryant, 2 Euler, 3 Euler
    // parameters, 4 rotation matrix) and the matrix variable of type 4.
    const ValueTriple& GetPositionPage() const { return m_position; }
    const ValueTriple& GetOrientationPage() const { return m_orientation; }
    const ValueRow& GetEulerParameterRow() const { return m_eulerParameter; }
    int GetOrientationType() const { return m_orientationType; }
    const MyString& GetMatrixVariable() const { return m_matrixVariable; }

    // The registered messages of the dialog: "LeftMouseMove", "NextCamera"
    // and "DrawPlot" (ScenePlotDialog.h has the other three).
    static UINT LeftMouseMoveMessage();
    static UINT NextCameraMessage();
    static UINT DrawPlotMessage();
    // A scenery file's bytes for the object: the XML declaration and the
    // "Scenery3D" element holding the object's older-form element, UTF-8
    // with CR LF line ends.
    static std::string SceneryFileBytes(GLBasicObject& object);
    // A coordinate word of "Move3DObject": above 32000 it is negative (65535
    // is -1).
    static int SceneMoveCoordinate(unsigned word) {
        return word > 32000 ? static_cast<int>(word) - 65536 : static_cast<int>(word);
    }

protected:
    // Writes the controls into the selected object (the current page and
    // the locks), rebinds the plot's variables and redraws.
    void ApplyDialogToObject();
    // Takes the tree's selection as the selected object and shows it.
    void LoadSelectedObject(BOOL keepManipulate);
    void FillObjectTree();
    void SetupLayout();
    void RestoreWindowPlacement();
    // The pages' own parts: filled from and written into the object, and
    // which of their controls show.
    void UpdatePositionControls();
    void UpdateOrientationControls();
    // Both, under the scene's render-thread locks.
    void ReadPages();
    void ApplyPosition();
    void ApplyOrientation();

    void OnRButtonDown(UINT flags, CPoint point);
    void OnDestroy();
    void OnSelectionChanged(NMHDR* header, LRESULT* result);
    void OnOK() override;
    void OnClose();
    void OnMove(int x, int y);
    void OnGetMinMaxInfo(MINMAXINFO* info);
    void OnNcPaint();
    void OnShowWindow(BOOL show, UINT status);
    void OnHelp();
    void OnRaytraceScene();
    void OnEnable(CCmdUI* ui);
    // A radio button of a value group, or a name or value box taking the
    // focus: the pages go into the object and are loaded again.
    void OnValueControlChanged();
    // The "Choose Variable" buttons: a single number names the pressed row,
    // a vector of three rows or one column binds X, Y and Z to its elements,
    // anything else is refused with a message.
    void OnChooseXPositionVariable();
    void OnChooseYPositionVariable();
    void OnChooseZPositionVariable();
    void OnChooseXOrientationVariable();
    void OnChooseYOrientationVariable();
    void OnChooseZOrientationVariable();
    // The rotation angle takes single numbers only.
    void OnChooseEulerParameterVariable();
    // Switch the orientation's representation (numbers typed and not yet
    // applied are dropped).
    void OnOrientationTypeDirectX();
    void OnOrientationTypeBryant();
    void OnOrientationTypeEuler();
    void OnOrientationTypeEulerParameters();
    void OnOrientationTypeRotationMatrix();
    // Object commands (GLPlotDialogCommands.cpp). The insert commands add
    // the object as the last child of the selected frame and open its
    // property sheet; a selected object that is not a frame is refused with
    // a warning.
    void OnInsertCamera();
    void OnInsertFrame();
    void OnInsert3DFile();
    void OnInsertAmbientLight();
    void OnInsertSpotLight();
    void OnInsertDirectionalLight();
    void OnInsertPointLight();
    void OnInsertParallelPointLight();
    void OnInsertCylinder();
    void OnInsertCone();
    void OnInsertCube();
    void OnInsertSquare();
    void OnInsertCircle();
    void OnInsertSphere();
    void OnInsertSpring();
    void OnInsertLine();
    void OnInsertSpiral();
    void OnInsertTorus();
    void OnInsertVector();
    void OnObjectProperties();
    void OnTreeDoubleClick(NMHDR* header, LRESULT* result);
    void OnDeleteObject();
    // The dialog's own object clipboard (never the system's): the selected
    // object as a "Scenery3D" text; Paste adds its first object under any
    // selected object.
    void OnCopyObject();
    void OnCutObject();
    void OnPasteObject();
    void OnUpdatePaste(CCmdUI* ui);
    void OnRenameObject();
    void OnEndLabelEdit(NMHDR* header, LRESULT* result);
    // With Ctrl held, the whole subtree takes the flag.
    void OnShowFrame();
    void OnDrawSolo();
    void OnDrawHidden();
    void OnLockButton();
    void OnManipulate();
    void OnKeyDown(UINT key, UINT repeat, UINT flags);
    void OnKeyUp(UINT key, UINT repeat, UINT flags);
    void OnSpinValue(UINT id, NMHDR* header, LRESULT* result);
    // A 3 x 3 or 4 x 4 matrix variable as the rotation matrix; a 4 x 4 one
    // may give the position too.
    void OnChooseRotationMatrix();
    LRESULT OnPickObject(WPARAM wParam, LPARAM lParam);
    LRESULT OnMove3DObjectNew(WPARAM wParam, LPARAM lParam);
    // Scenery files and cameras (GLPlotDialogScenery.cpp).
    void OnLoadScene();
    void OnSaveScene();
    void OnGeneralProperties();
    void OnNextCameraButton();
    void OnSelectCameraInTree();
    void OnCreateAVI();
    LRESULT OnMove3DObject(WPARAM wParam, LPARAM lParam);
    LRESULT OnLeftMouseMove(WPARAM wParam, LPARAM lParam);
    LRESULT OnNextCamera(WPARAM wParam, LPARAM lParam);
    LRESULT OnDrawPlot(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    // The scene's selection changes under its render-thread locks.
    void DeselectAllObjects();
    // Shows the lock state on the six lock buttons.
    void ShowLockIcons();
    // The window rectangle, the restored one where the placement gives it.
    void TakeWindowRect();
    // The controls read, then the model's variable chooser from `start`;
    // true when one variable was chosen.
    bool PopupChooser(const MyString& start, MyString& chosen, int& rows, int& columns);
    // The chooser for row `pressed` of a page.
    void ChooseForTriple(ValueTriple& triple, int pressed);
    void SwitchOrientationType(int type);
    // Builds the three values of a page and hands them to the vector (kept
    // only when `keep`; else deleted at once).
    void PutTriple(GLVector& vector, ValueTriple& triple, bool keep);
    // The steps every insert command shares; `make` builds the object under
    // the selected frame.
    void InsertNewObject(GLBasicObject* (*make)(GLSceneWithPlotManager* scene, GLBasicObject* frame));
    // The selected object is a frame; else the warning, and false.
    bool RefuseUnlessFrame();
    // Adds the new object's item under the selected one; a refused object
    // is deleted again.
    void AddToTree(GLBasicObject* object);
    // The copy buffer from the selected object.
    void CopySelectedObject();
    // A render check box: the flag into the selected object (its subtree
    // with Ctrl held).
    void ApplyRenderFlag(int which);
    // The plot's scene, null without a plot.
    GLSceneWithPlotManager* PlotScene() const;
    void DrawPlot() { DrawPlot(m_plot); }
    // A plot taken under the lock: a scene-move handler's plot may be
    // changed by other threads once the lock is let go.
    void DrawPlot(GLPlot* plot);

    int m_initialized = 0;
    COXLayoutManager m_layout;
    CMenu m_menuBar;  // menu 212, the window's menu bar
    CMenu* m_objectMenu = nullptr;
    CMenu* m_insertMenu = nullptr;
    CImageList* m_imageList = nullptr;
    HICON m_icon = nullptr;
    HICON m_lockIcons[6] = {};
    Model* m_model;
    GLPlot* m_plot = nullptr;
    MyString m_copyBuffer;
    GLBasicObject* m_selectedObject = nullptr;
    int m_currentTab = 0;
    int m_directionTab = 0;
    int m_ctrlDown = 0, m_altDown = 0;
    CButton m_lockButtons[6];
    CSpinButtonCtrl m_spins[7];
    CTabCtrl m_directionTabCtrl;
    CTabCtrl m_tabCtrl;
    CGLTreeCtrl m_objectTree;
    CString m_objectInfo;
    int m_showFrame = 0, m_solo = 0, m_hidden = 0;
    RECT m_windowRect{};
    // Set once the window was shown: a dialog never shown (a scene-move
    // handler) leaves the stored placement alone.
    bool m_everShown = false;
    int m_manipulate = 0;
    int m_locks[6] = {};
    // The pages (kinds start at Value, the Euler-parameter kind at none).
    ValueTriple m_position;
    ValueTriple m_orientation;
    ValueRow m_eulerParameter{-1, MyString(), 0};
    int m_orientationType = 0;
    MyString m_matrixVariable;
};
