// The editing interface of one document: its state, construction and
// destruction, and what binds the editor to its GL window and scene.
#include "multibody/BodyEditorInterface.h"

#include <vector>

#include "BodyEditorInterfaceParts.h"
#include "foundation/LanguageToggle.h"
#include "multibody/Body3DTree.h"
#include "multibody/BodyEditor.h"
#include "multibody/Primitive3DObject.h"
#include "scene/GLCamera.h"
#include "scene/GLManager.h"
#include "scene/GLScene.h"
#include "scene/GLViewPort.h"
#include "scene/GLWindowAndDC.h"

namespace {

// The four default viewports: their rectangle and camera.
struct DefaultViewport {
    // The camera's name, by which the viewport finds it again in a document.
    const wchar_t* camera;
    // Fractions of the window, as SetRelativeRect takes them; the four rows tile the unit square
    // in halves.
    MyRect rect;
    int cameraType;  // 0: the perspective camera
    double position[3];
    // Read only for rows whose cameraType is not 0. The perspective row is aimed at the origin by
    // its look-at position, so its direction of three zeros is not used.
    double direction[3];
    double up[3];
};

// Both constructors hand this to the undo buffer as its countLimit.
constexpr int kUndoEntriesKept = 50;

// The order of the rows matters: row i goes with viewportIds[i], and MakeDefaultViewports takes
// row 3 as the view that is shown and whose camera becomes the active one. A row moved or inserted
// needs the tests for 3 there changed too.
const DefaultViewport kDefaultViewports[4] = {
    {L"Side", MyRect(0, 0, 0.5, 0.5), 3, {10, 0, 0}, {-1, 0, 0}, {0, 0, 1}},
    {L"Front", MyRect(0.5, 0, 1, 0.5), 2, {0, 10, 0}, {0, -1, 0}, {1, 0, 0}},
    {L"Top", MyRect(0, 0.5, 0.5, 1), 1, {0, 0, 10}, {0, 0, -1}, {0, 1, 0}},
    {L"Perspective", MyRect(0.5, 0.5, 1, 1), 0, {15, 0, 5}, {0, 0, 0}, {0, 0, 1}},
};

// Locks of the camera's rotations about x (pitch) and y (yaw).
constexpr int kLockXPitch = 3;
constexpr int kLockYYaw = 4;

// Sets a camera up in one of two ways. Type 0 looks from its position, (15, 0, 5) in the table, at
// the origin with a constant up vector; the other types get a fixed direction and up vector, no
// look-at, and a parallel view.
void SetUpDefaultCamera(GLCamera* camera, const DefaultViewport& row) {
    camera->SetName(MyString(row.camera));
    camera->GetPosition().Set(row.position[0], row.position[1], row.position[2]);
    if (row.cameraType == 0) {
        camera->GetLookAtPosition().Set(0, 0, 0);
        camera->UseLookAt = 1;
        camera->GetAlwaysUpVector().Set(row.up[0], row.up[1], row.up[2]);
        camera->AlwaysUseUp = 1;
        camera->SetPerspective(1);
        return;
    }
    GLOrientation& orientation = camera->GetOrientation();
    orientation.SetOrientationType(0);
    orientation.GetDirection().Set(row.direction[0], row.direction[1], row.direction[2]);
    orientation.GetUp().Set(row.up[0], row.up[1], row.up[2]);
    camera->UseLookAt = 0;
    // Pitch or yaw would turn a side, front or top view away from its axis, so both are locked.
    camera->SetLock(kLockXPitch, 1);
    camera->SetLock(kLockYYaw, 1);
    camera->SetPerspective(0);
    camera->CameraType = row.cameraType;
}

}  // namespace

// The entry keeps a plain pointer to the interface, which has to outlive it: the destructor of the
// interface empties the buffer in its own body, while the interface still stands.
BodyEditorUndoEntry::BodyEditorUndoEntry(BodyEditorInterface* owner, const MyString& text, const wxString& name)
    : UndoBufferEntry<wxString>(wxString(text.Text()), name.ToStdWstring()), owner(owner) {}

void BodyEditorUndoEntry::Replay() {
    if (owner) owner->RestoreUndoEntry(this);
}

// The model has no scene yet after this constructor; CreateScene gives it one. The other
// constructor binds model and scene at once.
BodyEditorInterface::BodyEditorInterface() {
    undo.countLimit = kUndoEntriesKept;
    glManager = new GLManager();
    model = new BodyEditor();
    selectionText.SetGrowBy(8192);
}

// Works on a manager and a scene that belong to the caller: with ownsManager 0 the destructor
// leaves the manager alone.
BodyEditorInterface::BodyEditorInterface(GLManager* manager, GLScene* scene, int sceneWindowID)
    : windowIndex(sceneWindowID), ownsManager(0), boundScene(scene) {
    undo.countLimit = kUndoEntriesKept;
    glManager = manager;
    model = new BodyEditor();
    model->SetScene(scene);
    selectionText.SetGrowBy(8192);
}

BodyEditorInterface::~BodyEditorInterface() {
    // The tree points at the model's elements: it goes first. The model
    // leaves the scene before the manager deletes it.
    delete tree;
    tree = nullptr;
    if (model) model->SetScene(nullptr);
    if (ownsManager) delete glManager;
    glManager = nullptr;
    delete model;
    model = nullptr;
    // The snapshots, newest first.
    while (!undo.entries.empty()) undo.entries.pop_back();
}

// A scene made by CreateScene is looked up by its index and goes before the bound one. The result
// can be null, which callers have to test.
GLScene* BodyEditorInterface::GetScene() const {
    if (sceneIndex >= 0 && glManager) return glManager->GetScene(sceneIndex);
    return boundScene;
}

GLWindowAndDC* BodyEditorInterface::GetWindow() const {
    return glManager && windowIndex >= 0 ? glManager->GetWindow(windowIndex) : nullptr;
}

// The tree is made at the first call that brings a name and is kept until the destructor deletes
// it. A call with null only asks for it and may get null; the name of a later call has no effect.
Body3DTree* BodyEditorInterface::GetBodyTree(const wchar_t* name) {
    if (!tree && name) tree = new Body3DTree(this, windowIndex, name);
    return tree;
}

void BodyEditorInterface::SetLastErrorKey(const wchar_t* key, const wchar_t* english) {
    lastError = wxString(g_languageToggle.GetMessageOr(key, english));
}

void BodyEditorInterface::SetLastErrorText(const MyString& text) { lastError = wxString(text.Text()); }

// What the object names as its element counts only if this model's FindElement answers for it. A
// null object is allowed, so the result of a pick can be passed straight in.
Primitive3DObject* BodyEditorInterface::ElementOf(GLBasicObject* object) const {
    if (!object || !model) return nullptr;
    Primitive3DObject* element = Primitive3DObject::Of(object);
    return element ? model->FindElement(element) : nullptr;
}

// ---- The scene and the window ----

int BodyEditorInterface::CreateScene() {
    if (!glManager) return 0;
    const int index = glManager->CreateScene(1);
    GLScene* scene = glManager->GetScene(index);
    if (!scene) return 1;
    // Set before the calls below, since SetupDefaultViewports reaches the scene through GetScene,
    // which goes by this index.
    sceneIndex = index;
    boundScene = nullptr;
    glManager->ResetScene(sceneIndex);
    // Does nothing while GetWindow gives null, so SetWindow has to come before CreateScene if the
    // scene is to get its viewports and cameras here.
    SetupDefaultViewports();
    if (model) model->SetScene(scene);
    return 1;
}

int BodyEditorInterface::SetWindow(int index) {
    if (glManager) glManager->InitializeWindow(index);
    windowIndex = index;
    return 1;
}

int BodyEditorInterface::CloseWindow() {
    if (glManager) glManager->DeleteWindow(windowIndex);
    if (model) model->SetScene(nullptr);
    return 1;
}

int BodyEditorInterface::SetWindowRect(const MyRect& rect) {
    windowRect = rect;
    if (glManager) glManager->SetWindowRect(windowIndex, &rect);
    return 1;
}

int BodyEditorInterface::Redraw() {
    if (glManager) glManager->RenderWindow(windowIndex, sceneIndex, nullptr);
    return 1;
}

// The lock covers only the making of viewports and cameras; layout and redraw follow once it is
// released. ReadDocument keeps the same order but calls MakeDefaultViewports under the lock it
// already holds.
int BodyEditorInterface::SetupDefaultViewports() {
    GLWindowAndDC* window = GetWindow();
    GLScene* scene = GetScene();
    if (!window || !scene) return 0;
    {
        SceneTreeLock lock(scene);
        MakeDefaultViewports(window, scene);
    }
    window->ApplySplitLayout();
    window->RequestRedraw(scene);
    return 1;
}

// The caller holds the scene lock. Viewports are reused through viewportIds, but each call makes
// four new cameras, so ReadDocument deletes the scene's cameras before it calls this.
void BodyEditorInterface::MakeDefaultViewports(GLWindowAndDC* window, GLScene* scene) {
    GLCamera* perspective = nullptr;
    for (int i = 0; i < 4; ++i) {
        const DefaultViewport& row = kDefaultViewports[i];
        GLViewPort* viewPort = viewportIds[i] >= 0 ? window->FindViewPortById(viewportIds[i]) : nullptr;
        // The first row takes over the viewport the window already has. A window that starts with
        // one viewport thus gets three more and ends with four, not five.
        if (!viewPort && i == 0) {
            const int first = window->GetFirstViewPortId();
            if (first >= 0) viewPort = window->FindViewPortById(first);
        }
        if (!viewPort) viewPort = window->FindViewPortById(window->AddViewPort(row.rect));
        if (!viewPort) continue;
        viewportIds[i] = viewPort->GetId();
        viewPort->SetRelativeRect(row.rect);
        GLCamera* camera = scene->NewCamera(nullptr);
        if (camera) SetUpDefaultCamera(camera, row);
        viewPort->SetCamera(camera);
        // Only the perspective viewport is switched on, and it is maximized; the other three are
        // set up but disabled.
        viewPort->SetEnabled(i == 3 ? 1 : 0);
        viewPort->SetMaximized(i == 3 ? 1 : 0);
        if (i == 3) perspective = camera;
    }
    if (perspective) scene->SetActiveCamera(perspective);
}

int BodyEditorInterface::SetViewType(int type) {
    if (!glManager) return 0;
    glManager->ShowViewType(windowIndex, type);
    GLScene* scene = GetScene();
    // A window that redraws by itself needs no request here.
    if (scene && !glManager->GetAutoRedraw(windowIndex)) glManager->RedrawSceneInAllWindows(scene);
    return 1;
}

int BodyEditorInterface::GetViewType() { return glManager ? glManager->GetShownViewType(windowIndex) : 0; }

// The flag is kept even without a model. The inner block releases the scene lock before Redraw, as
// in the two setters that follow.
int BodyEditorInterface::SetBodiesTransparent(int flag) {
    bodiesTransparent = flag;
    if (model) {
        {
            SceneTreeLock lock(GetScene());
            model->SetElementsTransparent(0, flag);
        }
        Redraw();
    }
    return 1;
}

int BodyEditorInterface::SetJointsTransparent(int flag) {
    jointsTransparent = flag;
    if (model) {
        {
            SceneTreeLock lock(GetScene());
            model->SetElementsTransparent(1, flag);
        }
        Redraw();
    }
    return 1;
}

int BodyEditorInterface::SetPortsTransparent(int flag) {
    portsTransparent = flag;
    if (model) {
        {
            SceneTreeLock lock(GetScene());
            // Ports are two element kinds, 5 and 6. Both change under one lock, so no frame is
            // drawn with only one of them switched.
            model->SetElementsTransparent(5, flag);
            model->SetElementsTransparent(6, flag);
        }
        Redraw();
    }
    return 1;
}

int BodyEditorInterface::SetMoveConstraint(int value) {
    // Edit mode 3 addresses setting 0 of the manager, the other modes setting 1. GetMoveConstraint
    // chooses the same way, so a value set in one mode need not be the one read after a change of
    // mode.
    if (glManager) glManager->SetMoveConstraint(sceneIndex, editMode != 3 ? 1 : 0, value);
    return 1;
}

int BodyEditorInterface::GetMoveConstraint() {
    return glManager ? glManager->GetMoveConstraint(sceneIndex, editMode != 3 ? 1 : 0) : 3;
}

// The grid type and the active camera it depends on are the render
// threads' too (a frame makes each viewport's camera the active one while
// it draws): both are read and written with the threads held.
int BodyEditorInterface::SetGridType(int type) {
    if (GLScene* scene = GetScene()) {
        SceneTreeLock lock(scene);
        scene->SetGridType(type);
    }
    return 1;
}

int BodyEditorInterface::GetGridType() {
    GLScene* scene = GetScene();
    // Without a scene the answer is 3, which is none of the axes 0 to 2 that PositionComponent
    // knows.
    if (!scene) return 3;
    SceneTreeLock lock(scene);
    return scene->GetGridTypeForCamera(nullptr);
}

int BodyEditorInterface::GetShowReferenceFrames() {
    GLScene* scene = GetScene();
    return scene ? scene->GetShowAllFrames() : 0;
}

int BodyEditorInterface::RayTrace(int antialias) {
    if (glManager) glManager->RayTraceWindow(windowIndex, sceneIndex, antialias, 4, nullptr, -1, -1);
    return 1;
}

int BodyEditorInterface::HasSelection() { return GetFirstSelectedObject(1) ? 1 : 0; }

// Null if there is no model, the model reports no selection or the list is empty. The list is
// local; the object returned is still the scene's.
GLBasicObject* BodyEditorInterface::GetFirstSelectedObject(int filter) {
    if (!model) return nullptr;
    GLObjectList selected;
    if (!model->GetSceneSelection(selected, filter) || selected.GetCount() == 0) return nullptr;
    return selected[0];
}

int BodyEditorInterface::GenerateModelText(const MyString& name, const MyString& description, const MyString& header,
                                           MyString& text, double version) {
    if (!model) return 0;
    // Set before the generation, so the document counts as modified even when that fails.
    modified = 1;
    text.SetGrowBy(128000);
    if (model->GenerateModel(name, description, header, text, version)) {
        Redraw();
        return 1;
    }
    SetLastErrorText(model->GetErrorText());
    return 0;
}

int BodyEditorInterface::GenerateSceneryText(MyString& text, const wchar_t* option) {
    if (!model) return 0;
    text.SetGrowBy(8192);
    // The scenery names its files as they stand, not relative to the
    // document: the three paths are empty while it is written.
    const MyString saved(documentPath);
    const MyString empty(L"");
    GLScene* scene = GetScene();
    // Between here and the restoring below there must be no early return, or the document would
    // lose its path.
    documentPath.Assign(empty);
    model->SetDocumentPathName(empty);
    if (scene) scene->SetFilePath(empty);
    const int result = model->WriteScenery(text, option);
    // One saved path serves all three places, because loading or writing a document successfully
    // sets them to the same path. They are restored whether or not the scenery was written.
    documentPath.Assign(saved);
    model->SetDocumentPathName(saved);
    if (scene) scene->SetFilePath(saved);
    Redraw();
    return result;
}
