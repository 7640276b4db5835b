/*
 * Shows the active document's element tree in a tree control and turns clicks, keys and popup
 * commands on its nodes into edits of the model. Update points the page at a document and has that
 * document's Body3DTree fill the control, while the page picks the node pictures. The command
 * handlers take their element from the caret item, work through the editor interface and then ask
 * the main frame to refresh its views. The page does nothing to a model while editorInterface is
 * null, and the updating flag tells Update to leave the tree's selection alone.
 */
#include "multibody/BodyTreeView.h"

#include <algorithm>
#include <array>
#include <vector>

#include "multibody/Body3D.h"
#include "multibody/Body3DTree.h"
#include "multibody/BodyEditor.h"
#include "multibody/BodyEditorApplicationDoc.h"
#include "multibody/BodyEditorCommands.h"
#include "multibody/HingePoint3D.h"
#include "multibody/Joint3D.h"
#include "multibody/KinematicPair3D.h"
#include "multibody/MainFrame.h"
#include "multibody/Port3D.h"
#include "multibody/Primitive3DObject.h"
#include "multibody/TreeImages.h"
#include "multibody/WindowsBodyEditorInterface.h"
#include "platform/app.h"
#include "platform/ctrlconst.h"
#include "platform/cursor.h"
#include "platform/dlgres.h"
#include "platform/winapi.h"

namespace {

// TVS_SHOWSELALWAYS keeps the selected node marked while another window has the focus, for
// instance a properties form.
const platform::DialogItemTemplate kBodyTreeViewItems[] = {
    {CBodyTreeView::kTreeControl, L"IDC_BODY_TREE", WC_TREEVIEW,
     WS_BORDER | WS_TABSTOP | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS, 0, 0, 0, 150,
     250, L""},
};
const platform::DialogTemplate kBodyTreeViewTemplate = {
    CBodyTreeView::IDD, L"IDD_BODY_TREE_VIEW", WS_CHILD, 0, 0, 0, 150, 250, L"", 8, L"MS Shell Dlg",
    PLATFORM_ITEMS(kBodyTreeViewItems)};

// Menu 189: one popup per element kind, chosen by position.
const platform::MenuItemTemplate kBodyTreeMenuItems[] = {
    {0, MF_POPUP, 0, L"Body Menu"},
    {1, 0, ID_BODY_PROPERTIES, L"&Properties..."},
    {1, MF_SEPARATOR, 0, nullptr},
    {1, 0, ID_DELETE_BODY, L"&Delete"},
    {0, MF_POPUP, 0, L"Joint Menu"},
    {1, 0, ID_JOINT_PROPERTIES, L"&Properties..."},
    {1, MF_SEPARATOR, 0, nullptr},
    {1, 0, ID_DELETE_JOINT, L"&Delete"},
    {0, MF_POPUP, 0, L"HingePoint Menu Joint"},
    {1, 0, ID_HINGE_BODY_PROPERTIES, L"&Body Properties..."},
    {1, 0, ID_HINGE_KP_PROPERTIES, L"&Joint Properties..."},
    {1, MF_SEPARATOR, 0, nullptr},
    {1, 0, ID_DELETE_JOINT_FROM_HINGEPOINT, L"&Delete Joint"},
    {0, MF_POPUP, 0, L"HingePoint Menu Sensor"},
    {1, 0, ID_HINGE_BODY_PROPERTIES, L"&Body Properties..."},
    {1, 0, ID_HINGE_PORT_PROPERTIES, L"&Sensor Properties..."},
    {1, MF_SEPARATOR, 0, nullptr},
    {1, 0, ID_DELETE_SENSOR_FROM_HINGEPOINT, L"&Delete Sensor"},
    {0, MF_POPUP, 0, L"HingePoint Menu Actuator"},
    {1, 0, ID_HINGE_BODY_PROPERTIES, L"&Body Properties..."},
    {1, 0, ID_HINGE_PORT_PROPERTIES, L"&Actuator Properties..."},
    {1, MF_SEPARATOR, 0, nullptr},
    {1, 0, ID_DELETE_ACTUATOR_FROM_HINGEPOINT, L"&Delete Actuator"},
    {0, MF_POPUP, 0, L"Sensor Menu"},
    {1, 0, ID_SENSOR_BODY_PROPERTIES, L"&Body Properties..."},
    {1, 0, ID_SENSOR_PROPERTIES, L"&Properties..."},
    {1, MF_SEPARATOR, 0, nullptr},
    {1, 0, ID_DELETE_SENSOR, L"&Delete"},
    {0, MF_POPUP, 0, L"Actuator Menu"},
    {1, 0, ID_ACTUATOR_BODY_PROPERTIES, L"&Body Properties..."},
    {1, 0, ID_ACTUATOR_PROPERTIES, L"&Properties..."},
    {1, MF_SEPARATOR, 0, nullptr},
    {1, 0, ID_DELETE_ACTUATOR, L"&Delete"},
};
// BodyTreePopupOf returns positions in this menu, counted over the popups alone: "Sensor Menu" is
// the sixth popup and so has position 5. A popup inserted in the middle shifts those after it, and
// the function has to change with it.
const platform::MenuTemplate kBodyTreeMenu = {CBodyTreeView::kContextMenu, L"IDR_BODY_TREE_MENU",
                                              kBodyTreeMenuItems, std::size(kBodyTreeMenuItems)};
const platform::ResourceEntry kBodyTreeViewResources[] = {PLATFORM_DIALOG(kBodyTreeViewTemplate),
                                                          PLATFORM_MENU(kBodyTreeMenu)};
PLATFORM_MODULE_RESOURCES(kBodyTreeViewResources);

// The image keys: the normal picture's resource number.
enum BodyTreeImage {
    // Each key used for a node must also stand in kBodyTreeImageKeys; GetImagePairOf finds no pair
    // for a key missing there and leaves the node's pictures as the caller set them.
    kBodiesImage = 174,
    kJointsImage = 209,
    kActuatorsImage = 172,
    kSensorsImage = 159,
    kBodyImage = 176,
    kFixedBodyImage = 278,
    kHingePointImage = 276,
    kRotationActuatedImage = 210,
    // The first of three consecutive keys, one per axis: 211, 212 and 213 for X, Y and Z. The code
    // adds the axis number to the X key, so the three must stay adjacent. The other per-axis keys
    // below work the same way.
    kRotationXImage = 211,
    kTranslationActuatedImage = 214,
    kTranslationXImage = 215,
    kBallJointImage = 218,
    kFreeMovingImage = 219,
    kWeldImage = 220,
    kSpringImage = 221,
    kDamperImage = 222,
    kFlexibleBeamImage = 223,
    kPowerPortImage = 230,
    kSignalPortImage = 231,
    kTorqueVectorImage = 232,
    kForceVectorImage = 233,
    kTorqueXImage = 234,
    kForceXImage = 237,
    kTwistFullImage = 240,
    kTwistRotationImage = 241,
    kTwistTranslationImage = 242,
    kAngularXImage = 243,
    kLinearXImage = 246,
    kHMatrixImage = 249,
    kRotationMatrixImage = 250,
    kPositionVectorImage = 251,
    kJMatrixImage = 252,
    kPositionXImage = 253,
};

// The pairs of the list, in order. The Joints group's picture comes last, so
// that the indices of the others stay as they were.
const std::array<int, 54> kBodyTreeImageKeys = {
    174, 172, 159, 176, 278, 276, 210, 211, 212, 213, 214, 215, 216, 217, 218, 219, 220, 221,
    222, 223, 224, 225, 226, 227, 228, 229, 180, 230, 231, 232, 233, 234, 235, 236, 237, 238,
    239, 240, 241, 242, 243, 244, 245, 246, 247, 248, 249, 250, 251, 252, 253, 254, 255, 209,
};

// The key of a one-component port: X, Y, Z of the first three keys from
// `rotationKey` for components 0-2, of `translationKey` for 3-5.
int ComponentImageKey(int component, int rotationKey, int translationKey) {
    if (component >= 0 && component <= 2) return rotationKey + component;
    // Components 3-5 are the translations, so 3 is taken off again: component 4 with kLinearXImage
    // gives 246 + 4 - 3 = 247, the Y picture.
    if (component >= 3 && component <= 5) return translationKey + component - 3;
    return kForceXImage;
}

// 0 when no picture belongs to the port.
int PortImageKey(const Port3D* port) {
    // Only the one-component port types below use the selector.
    const int component = port->GetPortComponentSelector();
    switch (port->GetPortType()) {
        // Only the full wrench looks different as a power port and as a signal port; the partial
        // wrenches have one picture each.
        case kInputWrenchFull: return port->GetPowerPort() ? kPowerPortImage : kSignalPortImage;
        case kInputWrenchRotation: return kTorqueVectorImage;
        case kInputWrenchTranslation: return kForceVectorImage;
        case kInputWrenchOneComponent: return ComponentImageKey(component, kTorqueXImage, kForceXImage);
        // Acceleration outputs share the pictures of the matching twist outputs, so the tree does
        // not tell the two apart by picture.
        case kOutputTwistFull:
        case kOutputAccelerationFull: return kTwistFullImage;
        case kOutputTwistRotation:
        case kOutputAccelerationRotation: return kTwistRotationImage;
        case kOutputTwistTranslation:
        case kOutputAccelerationTranslation: return kTwistTranslationImage;
        case kOutputTwistOneComponent:
        case kOutputAccelerationOneComponent: return ComponentImageKey(component, kAngularXImage, kLinearXImage);
        case kOutputHMatrix: return kHMatrixImage;
        case kOutputRotationMatrix: return kRotationMatrixImage;
        case kOutputPositionVector: return kPositionVectorImage;
        case kOutputPositionComponent: return ComponentImageKey(component, kPositionXImage, kLinearXImage);
        case kOutputJMatrix: return kJMatrixImage;
        default: return 0;
    }
}

// 0 when no picture belongs to the pair.
int PairImageKey(const Primitive3DObject* pair) {
    // These three kinds are settled by kind alone, before the cast, since the joint questions
    // below do not apply to them.
    switch (pair->GetKind()) {
        case kSpringElement: return kSpringImage;
        case kDamperElement: return kDamperImage;
        case kFlexibleBeamElement: return kFlexibleBeamImage;
        default: break;
    }
    const auto* joint = dynamic_cast<const Joint3D*>(pair);
    if (!joint) return kRotationXImage;
    int axis = 0;
    int second = 0;
    double screw = 0;
    // Only the first axis affects the picture; the second axis and the screw value are fetched
    // because the call returns them together.
    joint->GetMoveAxes(axis, second, screw);
    switch (joint->GetJointType()) {
        case kPureRotationJoint:
            // A joint that generates a port shows the actuated picture whatever its axis is, so
            // this test comes before the axis is looked at.
            if (joint->GetGeneratePort()) return kRotationActuatedImage;
            // Axis 2 gives 211 + 2 = 213. An axis outside 0-2 gives 0, and GetJointImages then
            // leaves the caller's pictures alone.
            return axis >= 0 && axis <= 2 ? kRotationXImage + axis : 0;
        case kPureTranslationJoint:
            if (joint->GetGeneratePort()) return kTranslationActuatedImage;
            return axis >= 0 && axis <= 2 ? kTranslationXImage + axis : kTranslationXImage;
        case kFreeRotationJoint: return kBallJointImage;
        case kFreeMovingJoint: return kFreeMovingImage;
        case kWeldJoint: return kWeldImage;
        default: return kRotationXImage;
    }
}

// The port a hinge point serves: its own, else the model's port that holds
// it; null when none.
Port3D* PortOfHingePoint(BodyEditorInterface* editor, HingePoint3D* hingePoint) {
    if (Port3D* port = hingePoint->GetPort()) return port;
    MyArray<Port3D*> ports;
    // Without an editor or a model the list stays empty, the loop does not run and the result is
    // null.
    if (editor && editor->GetModel()) editor->GetModel()->GetPorts(ports);
    // The link may be recorded only on the port's side, so the ports are searched for one that
    // names this hinge point. Null entries are skipped and the first match wins.
    for (int i = 0; i < ports.GetCount(); ++i)
        if (ports[i] && ports[i]->GetHingePoint() == hingePoint) return ports[i];
    return nullptr;
}

// The popup of an element: 0 body, 1 joint or spring, 2-4 a hinge point of
// a pair, a sensor or an actuator, 5 sensor, 6 actuator; -1 none.
int BodyTreePopupOf(BodyEditorInterface* editor, Primitive3DObject* element) {
    // Dampers and flexible beams fall to the default, so a right click on them opens no menu.
    switch (element->GetKind()) {
        case kBodyElement: return 0;
        case kJointElement:
        case kSpringElement: return 1;
        case kHingePointElement: {
            auto* hingePoint = static_cast<HingePoint3D*>(element);
            // The pair is asked about first: a hinge point that has both a pair and a port gets
            // the pair's popup.
            if (hingePoint->GetKinematicPair()) return 2;
            if (Port3D* port = PortOfHingePoint(editor, hingePoint)) return port->IsActuator() ? 4 : 3;
            return -1;
        }
        case kPortElement: return static_cast<Port3D*>(element)->IsActuator() ? 6 : 5;
        default: return -1;
    }
}

}  // namespace

// The two delete ranges take in every id between their ends, so the ids must stay in numeric order
// and no unrelated command may be numbered between them. Sensor and actuator commands share
// handlers because both elements are Port3D objects.
BEGIN_MESSAGE_MAP(CBodyTreeView, CDialog)
    ON_NOTIFY(TVN_SELCHANGED, CBodyTreeView::kTreeControl, &CBodyTreeView::OnSelectionChanged)
    ON_NOTIFY(TVN_KEYDOWN, CBodyTreeView::kTreeControl, &CBodyTreeView::OnTreeKeyDown)
    ON_NOTIFY(NM_RCLICK, CBodyTreeView::kTreeControl, &CBodyTreeView::OnTreeRightClick)
    ON_COMMAND(ID_BODY_PROPERTIES, &CBodyTreeView::OnBodyProperties)
    ON_COMMAND(ID_JOINT_PROPERTIES, &CBodyTreeView::OnJointProperties)
    ON_COMMAND(ID_HINGE_BODY_PROPERTIES, &CBodyTreeView::OnHingeBodyProperties)
    ON_COMMAND(ID_HINGE_KP_PROPERTIES, &CBodyTreeView::OnHingePairProperties)
    ON_COMMAND(ID_HINGE_PORT_PROPERTIES, &CBodyTreeView::OnHingePortProperties)
    ON_COMMAND(ID_SENSOR_BODY_PROPERTIES, &CBodyTreeView::OnPortBodyProperties)
    ON_COMMAND(ID_ACTUATOR_BODY_PROPERTIES, &CBodyTreeView::OnPortBodyProperties)
    ON_COMMAND(ID_SENSOR_PROPERTIES, &CBodyTreeView::OnPortProperties)
    ON_COMMAND(ID_ACTUATOR_PROPERTIES, &CBodyTreeView::OnPortProperties)
    ON_COMMAND_RANGE(ID_DELETE_BODY, ID_DELETE_ACTUATOR, &CBodyTreeView::OnDelete)
    ON_COMMAND_RANGE(ID_DELETE_JOINT_FROM_HINGEPOINT, ID_DELETE_ACTUATOR_FROM_HINGEPOINT, &CBodyTreeView::OnDelete)
    ON_UPDATE_COMMAND_UI(ID_BODY_PROPERTIES, &CBodyTreeView::OnUpdateBodyProperties)
    ON_UPDATE_COMMAND_UI(ID_JOINT_PROPERTIES, &CBodyTreeView::OnUpdateJointProperties)
END_MESSAGE_MAP()

CBodyTreeView::CBodyTreeView(CWnd* parent) : CDialog(IDD, parent) {}

CBodyTreeView::~CBodyTreeView() {
    // The documents' element trees hold the page only while they rebuild,
    // so nothing of a document (which may be gone already) is touched here.
    if (treeCtrl.GetSafeHwnd()) treeCtrl.DestroyWindow();
    // The layout lets go of the page while the page's window still exists; the window is destroyed
    // after that.
    layout.Detach();
    if (GetSafeHwnd()) DestroyWindow();
}

void CBodyTreeView::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    // This binds treeCtrl to the control created from the template. Until it has run treeCtrl has
    // no window, which is one reason why other methods test GetSafeHwnd first.
    DDX_Control(dx, kTreeControl, treeCtrl);
}

BOOL CBodyTreeView::OnInitDialog() {
    // The base call has to come first: it runs DoDataExchange, and the image list and theme calls
    // below need treeCtrl to be bound.
    CDialog::OnInitDialog();
    layout.Attach(this);
    // All four edges are tied to the same edges of the page at distance 0, so the tree fills the
    // page at any size.
    layout.SetConstraint(kTreeControl, OX_LMS_LEFT, OX_LMT_SAME, 0);
    layout.SetConstraint(kTreeControl, OX_LMS_RIGHT, OX_LMT_SAME, 0);
    layout.SetConstraint(kTreeControl, OX_LMS_TOP, OX_LMT_SAME, 0);
    layout.SetConstraint(kTreeControl, OX_LMS_BOTTOM, OX_LMT_SAME, 0);
    layout.RedrawLayout();
    imageList.Create(16, 16, ILC_COLOR24, 0, 1);
    std::vector<std::pair<int, int>> pairs;
    // The list has to hold the pictures in the order of the keys, the normal one followed by its
    // selected one, because GetImagePairOf computes indices from a key's position. Key 176 is at
    // position 3 and so owns images 6 and 7.
    for (int key : kBodyTreeImageKeys) pairs.emplace_back(key, key + multibody::kTreeSelectedImageOffset);
    multibody::AddTreeImagePairs(imageList, pairs);
    treeCtrl.SetImageList(&imageList, TVSIL_NORMAL);
    contextMenu.LoadMenu(kContextMenu);
    g_languageToggle.TranslateWindow(this, IDD);
    // Remembered so that Update translates the page again only after the language has changed.
    g_languageToggle.GetCurrentLanguageId(language);
    SetWindowTheme(treeCtrl.GetSafeHwnd(), L"Explorer", nullptr);
    return TRUE;
}

// ---- Pictures ----

void CBodyTreeView::GetImagePairOf(int key, int& image, int& selectedImage) const {
    // The last pair of the key wins (the keys are unique).
    for (size_t p = kBodyTreeImageKeys.size(); p-- > 0;)
        if (kBodyTreeImageKeys[p] == key) {
            // Guards against a list that was filled only in part: position 3 needs images 6 and 7,
            // so at least 8 must be present. Otherwise both outputs keep the caller's values, as
            // they do for an unknown key.
            if (imageList.GetImageCount() < static_cast<int>(2 * p + 2)) return;
            image = static_cast<int>(2 * p);
            selectedImage = static_cast<int>(2 * p + 1);
            return;
        }
}

void CBodyTreeView::GetBodyImages(const Primitive3DObject* body, int& image, int& selectedImage) const {
    const auto* b = dynamic_cast<const Body3D*>(body);
    // A null pointer or an element that is no Body3D fails the cast and leaves the outputs
    // unchanged. The fixed world has a picture of its own.
    if (b) GetImagePairOf(b->GetIsFixedWorld() ? kFixedBodyImage : kBodyImage, image, selectedImage);
}

void CBodyTreeView::GetJointImages(const Primitive3DObject* pair, int& image, int& selectedImage) const {
    if (!pair) return;
    if (const int key = PairImageKey(pair)) GetImagePairOf(key, image, selectedImage);
}

// The hinge point itself is not looked at, because all of them share one picture.
void CBodyTreeView::GetHingePointImages(const Primitive3DObject*, int& image, int& selectedImage) const {
    GetImagePairOf(kHingePointImage, image, selectedImage);
}

void CBodyTreeView::GetPortImages(const Primitive3DObject* port, int& image, int& selectedImage) const {
    const auto* p = dynamic_cast<const Port3D*>(port);
    if (!p) return;
    if (const int key = PortImageKey(p)) GetImagePairOf(key, image, selectedImage);
}

// ---- The refresh ----

void CBodyTreeView::RefreshViews(int modelChanged, int refreshItems, int rebuildTree) {
    // The main window can be absent or of another type, for instance while the program starts or
    // closes; the refresh is then skipped.
    if (auto* frame = dynamic_cast<CMainFrame*>(AfxGetMainWnd()))
        frame->UpdateViews(modelChanged, refreshItems, rebuildTree);
}

// Handlers ask for the tree on each use and the page stores no pointer to it. The result is null
// without an editor interface, so callers have to check it. The name passed along follows the
// current language.
Body3DTree* CBodyTreeView::GetTree() const {
    if (!editorInterface) return nullptr;
    const std::wstring name = g_languageToggle.GetMessageOr(L"IDS_BODY_TREE_STRING", L"Body Tree");
    return editorInterface->GetBodyTree(name.c_str());
}

void CBodyTreeView::Update(CDocument* document, int rebuild, int refreshTexts, int force) {
    // The old document is noted before it is overwritten, because the comparison further down
    // needs it. The interface is cleared at once, so that an early return leaves the handlers with
    // nothing to act on.
    CDocument* previous = activeDocument;
    editorInterface = nullptr;
    activeDocument = document;
    LanguageId current;
    g_languageToggle.GetCurrentLanguageId(current);
    if (!current.IsSame(language)) {
        if (GetSafeHwnd()) g_languageToggle.TranslateWindow(this, IDD);
        language = current;
    }
    auto* doc = dynamic_cast<CBodyEditorApplicationDoc*>(document);
    if (!doc || !doc->GetEditorInterface()) {
        // The interface is already null here, so selection notifications sent while the items go
        // away are ignored by OnSelectionChanged.
        if (treeCtrl.GetSafeHwnd()) treeCtrl.DeleteAllItems();
        return;
    }
    editorInterface = doc->GetEditorInterface();
    // A change of document forces a rebuild even when the caller passed 0, since the items in the
    // control belong to the previous document.
    const int rebuildNow = (force || document != previous) ? 1 : rebuild;
    if ((force || rebuildNow) && treeCtrl.GetSafeHwnd()) {
        // The flag goes back to its earlier value and not to 0, so a caller that had set it before
        // still finds it set.
        const int wasUpdating = updating;
        updating = 1;
        const bool visible = treeCtrl.IsWindowVisible() != FALSE;
        // Hidden, the control does not repaint while its items are removed. It is shown again only
        // if it was visible before.
        if (visible) treeCtrl.ShowWindow(SW_HIDE);
        treeCtrl.DeleteAllItems();
        if (visible) treeCtrl.ShowWindow(SW_SHOW);
        updating = wasUpdating;
    }
    Body3DTree* tree = GetTree();
    if (!tree || !treeCtrl.GetSafeHwnd()) return;
    if (rebuildNow) {
        // The page chooses the nodes' pictures while the tree is rebuilt.
        tree->SetImageChooser(this);
        // The chooser is set just for this call and taken back right after it, so the document's
        // tree keeps no pointer to a page that may be destroyed first.
        tree->Rebuild();
        tree->SetImageChooser(nullptr);
        tree->Attach(tree, &treeCtrl);
    } else if (refreshTexts || force) {
        tree->Validate(nullptr, 0, 0);
    }
    // A set flag means the change began in this page, whose selection is already right. Otherwise
    // the tree follows the scene, and its old selection is cleared first so that it does not
    // linger.
    if (!updating) {
        tree->ClearItemSelection(nullptr);
        tree->SelectSceneSelection();
    }
}

// ---- The control's notifications ----

void CBodyTreeView::OnSelectionChanged(NMHDR* header, LRESULT* result) {
    *result = 0;
    if (!editorInterface) return;
    Body3DTree* tree = GetTree();
    if (!tree) return;
    const auto* change = reinterpret_cast<NMTREEVIEW*>(header);
    // Only changes made by the user are passed on as a selection. A change made in code, such as
    // the Select call in OnTreeRightClick, has another action value, and its caller sets the
    // selection itself.
    if (change->action == TVC_BYMOUSE || change->action == TVC_BYKEYBOARD) {
        // The key state has its top bit set while the key is down, which makes the signed value
        // negative.
        if (GetAsyncKeyState(VK_CONTROL) < 0) {
            // Nothing is cleared on this branch, unlike on the plain click below. The item the
            // caret has just left is passed on together with the new one.
            if (change->itemOld.hItem) tree->SelectItem(change->itemOld.hItem, 1);
            if (change->itemNew.hItem) tree->SelectItem(change->itemNew.hItem, 1);
        } else {
            tree->ClearItemSelection(nullptr);
            if (change->itemNew.hItem) tree->SelectItem(change->itemNew.hItem, 0);
        }
    }
    const int wasUpdating = updating;
    // While the flag is set, an Update reached through the refresh does not clear the selection
    // just made here.
    updating = 1;
    RefreshViews(0, 0, 0);
    updating = wasUpdating;
}

void CBodyTreeView::OnTreeKeyDown(NMHDR* header, LRESULT* result) {
    *result = 1;
    if (!editorInterface) return;
    const auto* key = reinterpret_cast<NMTVKEYDOWN*>(header);
    // Both pointers are copied because Update replaces the members, and a refresh can lead there.
    // The modified flag at the end must go to the document that was edited.
    BodyEditorInterface* editor = editorInterface;
    CDocument* document = activeDocument;
    if (key->wVKey == VK_DELETE) {
        editor->RemoveSelection();
        RefreshViews(1, 0, 0);
    } else if (key->wVKey == VK_SPACE) {
        editor->SetConnectionMode(editor->IsConnectionMode() ? 0 : 1);
    }
    // This runs for every key, handled or not, and can also clear the flag when the editor reports
    // no changes.
    if (document) document->SetModifiedFlag(editor->IsModified() ? TRUE : FALSE);
}

void CBodyTreeView::OnTreeRightClick(NMHDR*, LRESULT* result) {
    *result = 0;
    POINT cursor;
    // The notification carries no position, so the cursor is asked. It can have left the control
    // since the click, hence the bounds test below.
    GetCursorPos(&cursor);
    CRect bounds;
    treeCtrl.GetWindowRect(&bounds);
    if (!bounds.PtInRect(cursor)) return;
    // HitTest needs client coordinates, while the popup menu needs screen coordinates, so the
    // conversion is done on a copy.
    CPoint inTree(cursor);
    treeCtrl.ScreenToClient(&inTree);
    HTREEITEM item = treeCtrl.HitTest(inTree);
    if (!item) return;
    // A right click does not move the caret by itself. The menu's handlers find their element
    // through CaretElement, so the caret has to be on the clicked item before the menu opens.
    treeCtrl.Select(item, TVGN_CARET);
    Body3DTree* tree = GetTree();
    if (!tree) return;
    tree->ClearItemSelection(nullptr);
    tree->SelectItem(item, 0);
    Primitive3DObject* element = CaretElement();
    const int popup = element ? BodyTreePopupOf(editorInterface, element) : -1;
    // Position -1 must not reach GetSubMenu; without a popup the method ends here, with the item
    // selected.
    CMenu* menu = popup >= 0 && contextMenu.GetSafeHmenu() ? contextMenu.GetSubMenu(popup) : nullptr;
    if (!menu) return;
    // The menu is loaded once but translated at each opening, so it follows a language change made
    // in between.
    if (LanguageStrings* strings = g_languageToggle.GetCurrentLanguage()) strings->TranslateMenu(menu);
    // The chosen command acts on the element the menu was opened for, before
    // the refresh can move the caret.
    const UINT chosen = static_cast<UINT>(
        menu->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD, cursor.x, cursor.y, this));
    // A dismissed menu returns 0 and sends nothing. SendMessage returns only when the handler is
    // done, whereas a posted command would run after the refresh below.
    if (chosen) SendMessage(WM_COMMAND, MAKEWPARAM(chosen, 0), 0);
    RefreshViews(0, 0, 0);
}

// ---- The element menus ----

Primitive3DObject* CBodyTreeView::CaretElement() {
    // The path is caret item, tree node, element. A non-null result also guarantees that
    // editorInterface is set, which the handlers below rely on when they use it without a test.
    if (!editorInterface || !treeCtrl.GetSafeHwnd()) return nullptr;
    Body3DTree* tree = GetTree();
    HTREEITEM caret = treeCtrl.GetSelectedItem();
    if (!tree || !caret) return nullptr;
    // An item whose node is not a Body3DTreeNode stands for no element and gives null.
    auto* node = dynamic_cast<Body3DTreeNode*>(tree->GetNodeOfItem(caret));
    return node ? node->GetElement() : nullptr;
}

// The dialog has already run by now, as the argument of this call. Its result is ignored: the
// modified flag comes from the editor, and the items are refreshed after a cancel too.
void CBodyTreeView::AfterDialog(int) {
    if (activeDocument && editorInterface) activeDocument->SetModifiedFlag(editorInterface->IsModified() ? TRUE : FALSE);
    RefreshViews(0, 1, 0);
}

void CBodyTreeView::OnBodyProperties() {
    Primitive3DObject* element = CaretElement();
    if (!element || element->GetKind() != kBodyElement) return;
    AfterDialog(editorInterface->EditBodyProperties(element));
}

void CBodyTreeView::OnJointProperties() {
    Primitive3DObject* element = CaretElement();
    auto* pair = dynamic_cast<KinematicPair3D*>(element);
    if (!pair) return;
    // Pair kind 0 opens the joint dialog and 1 the spring dialog; other pair kinds open none.
    if (pair->GetPairKind() == 0) AfterDialog(editorInterface->EditJointProperties(pair));
    else if (pair->GetPairKind() == 1) AfterDialog(editorInterface->EditSpringProperties(pair));
}

void CBodyTreeView::OnHingeBodyProperties() {
    auto* hingePoint = dynamic_cast<HingePoint3D*>(CaretElement());
    // CaretElement can return null or another kind of element, and a hinge point may have no body;
    // either way no dialog opens.
    if (!hingePoint || !hingePoint->GetBody()) return;
    AfterDialog(editorInterface->EditBodyProperties(hingePoint->GetBody()));
}

void CBodyTreeView::OnHingePairProperties() {
    auto* hingePoint = dynamic_cast<HingePoint3D*>(CaretElement());
    KinematicPair3D* pair = hingePoint ? hingePoint->GetKinematicPair() : nullptr;
    if (!pair) return;
    if (pair->GetKind() == kJointElement) AfterDialog(editorInterface->EditJointProperties(pair));
    else if (pair->GetKind() == kSpringElement) AfterDialog(editorInterface->EditSpringProperties(pair));
}

void CBodyTreeView::OnHingePortProperties() {
    auto* hingePoint = dynamic_cast<HingePoint3D*>(CaretElement());
    // This is the same lookup that chose popup 3 or 4, so the dialog edits the port for which the
    // menu was opened.
    Port3D* port = hingePoint ? PortOfHingePoint(editorInterface, hingePoint) : nullptr;
    if (!port) return;
    AfterDialog(editorInterface->EditPortProperties(port));
}

void CBodyTreeView::OnPortBodyProperties() {
    auto* port = dynamic_cast<Port3D*>(CaretElement());
    if (!port) return;
    MyArray<HingePoint3D*> hingePoints;
    port->AddHingePointTo(hingePoints);
    // The command needs one unambiguous body, so a port with no hinge point or with several opens
    // no dialog.
    if (hingePoints.GetCount() != 1 || !hingePoints[0] || !hingePoints[0]->GetBody()) return;
    AfterDialog(editorInterface->EditBodyProperties(hingePoints[0]->GetBody()));
}

void CBodyTreeView::OnPortProperties() {
    auto* port = dynamic_cast<Port3D*>(CaretElement());
    if (!port) return;
    AfterDialog(editorInterface->EditPortProperties(port));
}

void CBodyTreeView::OnDelete(UINT) {
    if (!CaretElement()) return;
    // The command id plays no part: every delete command removes the editor's current selection.
    // The caret is only tested for an element; it does not choose what goes. OnTreeRightClick
    // makes the clicked item the selection before the menu opens.
    editorInterface->RemoveSelection();
    if (activeDocument) activeDocument->SetModifiedFlag(editorInterface->IsModified() ? TRUE : FALSE);
    RefreshViews(1, 0, 0);
}

void CBodyTreeView::OnUpdateBodyProperties(CCmdUI* ui) {
    Primitive3DObject* element = CaretElement();
    ui->Enable(element && element->GetKind() == kBodyElement);
}

void CBodyTreeView::OnUpdateJointProperties(CCmdUI* ui) {
    Primitive3DObject* element = CaretElement();
    // These are the two kinds that BodyTreePopupOf sends to the joint popup.
    ui->Enable(element && (element->GetKind() == kJointElement || element->GetKind() == kSpringElement));
}
