// The editing interface of one editor document: it owns the document's
// model and (unless it was given one) the GL manager that holds the
// editor's window and scene, and carries every edit of the document: the
// edit mode, the pending connection, the ghosting choices, the paste
// offset, the document path, the text of the last refused or failed
// operation, the selection text of the clipboard and the undo snapshots.
// It keeps the element tree of the tree view.
//
// Operations answer 1 for success and 0 for a refusal or failure; a refusal
// leaves its text in the last-error text. The operations that need the
// Windows user interface (files, clipboard, message boxes, element dialogs)
// are virtual and do the least here; the Windows side fills them.
//
// The document text is one XML text, root "Scene": the version, the scene
// with the objects of all elements, the model and the window's viewports
// (BodyEditorDocument.cpp). The selection text is a reduced form of it that
// the same reader takes (BodyEditorOperations.cpp). Undo keeps whole
// document texts (BodyEditorUndo.cpp).
//
// Threads: the editor's user-interface thread only. Changes of the scene
// tree run under the scene's render-thread locks, since windows draw on
// render threads.
#pragma once

#include <wx/string.h>

#include <string>
#include <vector>

#include "foundation/Geometry.h"
#include "foundation/MyArray.h"
#include "foundation/MyString.h"
#include "support/UndoBuffer.h"

class Body3DTree;
class BodyEditor;
class BodyEditorInterface;
class GLBasicObject;
class GLManager;
class GLScene;
class GLWindowAndDC;
class Primitive3DObject;
class XMLDocument;
struct GLMouseEvent;

// One undo snapshot: the document text of a state and the name of the
// action that made it. Replaying it reads the text back through its owner.
class BodyEditorUndoEntry : public UndoBufferEntry<wxString> {
public:
    BodyEditorUndoEntry(BodyEditorInterface* owner, const MyString& text, const wxString& name);
    void Replay() override;

    BodyEditorInterface* owner;
};

class BodyEditorInterface {
public:
    // The initial state; a new GL manager and a new model, no window and no
    // scene yet (SetWindow and CreateScene bind them).
    BodyEditorInterface();
    // Bound at once to a manager and a scene kept by the caller (neither is
    // owned) and to the window of that index.
    BodyEditorInterface(GLManager* manager, GLScene* scene, int sceneWindowID);
    virtual ~BodyEditorInterface();
    BodyEditorInterface(const BodyEditorInterface&) = delete;
    BodyEditorInterface& operator=(const BodyEditorInterface&) = delete;

    // ---- Virtual operations, in slot order ----
    // Undo and redo move through the snapshots and read the state back.
    virtual void Undo();
    // Moves the current element's main object with the mouse and lets the
    // mechanism follow through its joints; 1 when something moved.
    virtual int DragSelectedElement(GLMouseEvent* event, const MyPoint& point, int ctrl, int shift);
    // A new 3D scene in the manager, emptied, with its default lights and
    // the four default viewports; the model is bound to it. 1.
    virtual int CreateScene();
    // The mouse in the 3D view (BodyEditorMouse.cpp): a press selects and
    // starts or finishes a connection in connection mode; a release ends a
    // drag (an undo entry when it changed the scene) or a connection
    // (connectionCreated 1 when one was tried); a move drives the window's
    // camera and object motions (1 when the scene changed); the wheel moves
    // the camera; a double click opens the element's dialog.
    virtual int OnLeftButtonDown(const MyPoint& point, int ctrl, int shift);
    virtual int OnLeftButtonUp(const MyPoint& point, int ctrl, int shift, int* connectionCreated);
    // Abandons a pending connection in connection mode; 1.
    virtual int CancelConnection(const MyPoint& point);
    virtual int OnMouseMove(GLMouseEvent* event, const MyPoint& point, int ctrl, int shift);
    virtual int OnMouseWheel(int delta, const MyPoint& point);
    virtual void OnLeftButtonDoubleClick(const MyPoint& point);
    // Files through dialogs: the Windows side's.
    virtual int SaveDocumentAs() { return 0; }
    virtual int OpenDocument(int insert) {
        (void)insert;
        return 0;
    }
    virtual int AskSaveCurrentModel(int flag) {
        (void)flag;
        return 1;
    }
    // The model builds its hierarchy; its message in the last error on a
    // failure.
    virtual int CheckModel();
    // Representations of the selected elements.
    virtual int AddRepresentation();
    virtual int DeleteRepresentation();
    virtual int ResizeRepresentation(double factor);
    virtual int CanAddRepresentation();
    virtual int CanDeleteRepresentation();
    virtual int CanResizeRepresentation();
    // The clipboard's selection text.
    virtual int Cut();
    virtual int Copy();
    virtual int Paste();
    virtual void Redo();
    virtual void SelectAll();
    virtual int CanCut() { return CanCopy(); }
    virtual int CanCopy();
    // 1 when the selection text holds more than one character.
    virtual int CanPaste();
    virtual int CanUndo();
    virtual int CanRedo();
    // Element dialogs: the Windows side's.
    virtual int EditBodyProperties(Primitive3DObject* body) {
        (void)body;
        return 0;
    }
    virtual int EditJoints() { return 0; }
    virtual int EditJointProperties(Primitive3DObject* pair) {
        (void)pair;
        return 0;
    }
    virtual int EditSpringProperties(Primitive3DObject* pair) {
        (void)pair;
        return 0;
    }
    virtual int EditPortProperties(Primitive3DObject* port) {
        (void)port;
        return 0;
    }
    virtual int EditModelSettings() { return 0; }
    virtual int EditAdditionalCode() { return 0; }
    virtual int EditRepresentation(GLBasicObject* object, int flag) {
        (void)object;
        (void)flag;
        return 0;
    }
    // Whether the scene selection (with filter: without frames, cameras and
    // lights) has a first object.
    virtual int HasSelectionFiltered(int filter);
    // The connection editor completes a connection that the mouse or a drop
    // proposed: (port, body, null), (port, pair, hinge point or null) and
    // (body or port, pair, hinge point or null). Non-zero when the user
    // accepted and the model changed.
    virtual int EditConnectionToPrimitive(Primitive3DObject* port, Primitive3DObject* body, Primitive3DObject* unused) {
        (void)port;
        (void)body;
        (void)unused;
        return 0;
    }
    virtual int EditConnection(Primitive3DObject* port, Primitive3DObject* pair, Primitive3DObject* hingePoint) {
        (void)port;
        (void)pair;
        (void)hingePoint;
        return 0;
    }
    virtual int EditConnectionFromPrimitive(Primitive3DObject* element, Primitive3DObject* pair,
                                            Primitive3DObject* hingePoint) {
        (void)element;
        (void)pair;
        (void)hingePoint;
        return 0;
    }
    // Shows a text to the user.
    virtual void ShowMessage(const wchar_t* text) { (void)text; }
    // The Windows side's own slots: generated files and further dialogs.
    // GenerateCode: the code generation dialog, then the submodel file, its
    // icon and the scenery file; the written paths and the submodel name
    // come back. GenerateScenery: the scenery file under the file name
    // (empty: a save dialog asks), its objects prefixed by the submodel
    // name (askName 1: confirmed in a name dialog first).
    virtual int GenerateCode(const MyString& title, MyString& submodelPath, MyString& sceneryPath,
                             MyString& submodelName) {
        (void)title;
        (void)submodelPath;
        (void)sceneryPath;
        (void)submodelName;
        return 0;
    }
    virtual int GenerateScenery(const MyString& fileName, const MyString& submodelName, int askName) {
        (void)fileName;
        (void)submodelName;
        (void)askName;
        return 0;
    }
    virtual int CanEditBodyProperties() { return 0; }
    virtual int EditCameraSettings() { return 0; }
    virtual int CanEditCameraSettings() { return 0; }
    virtual int CanEditJointProperties() { return 0; }

    // ---- Edit modes (BodyEditorMouse.cpp) ----
    // 0 camera movement, 1 connection, 2 translation, 3 rotation: on and
    // off switch to the mode and back (camera and connection off: 2,
    // translation and rotation off: 0). The overlay shows the new mode's
    // text; the same mode again changes nothing.
    int SetCameraMoveMode(int on);
    int SetConnectionMode(int on);
    int SetTranslationMode(int on);
    int SetRotationMode(int on);
    int IsCameraMoveMode() const { return editMode == 0; }
    int IsConnectionMode() const { return editMode == 1; }
    int IsTranslationMode() const { return editMode == 2; }
    int IsRotationMode() const { return editMode == 3; }
    // The user's ghosting choices again, after a connection ghosted
    // categories for a moment.
    void RestoreGhosting();

    // ---- The window and the scene (BodyEditorInterface.cpp) ----
    // The manager initialises the window of that index, which becomes the
    // editor's window.
    int SetWindow(int index);
    // The window is destroyed and the model leaves the scene; the index
    // stays.
    int CloseWindow();
    int SetWindowRect(const MyRect& rect);
    // Draws the editor's window for its scene; 1.
    virtual int Redraw();
    // The four viewports of the editor's window (side, front, top,
    // perspective) with new cameras; the perspective one shown alone,
    // maximised, and the scene's active camera. 0 without window or scene.
    int SetupDefaultViewports();
    // Shows the viewport whose camera has the type alone (4: all).
    int SetViewType(int type);
    int GetViewType();
    // Ghosting choices: kept, and applied to the model's categories.
    int SetBodiesTransparent(int flag);
    int SetJointsTransparent(int flag);
    int SetPortsTransparent(int flag);
    int GetBodiesTransparent() const { return bodiesTransparent; }
    int GetJointsTransparent() const { return jointsTransparent; }
    int GetPortsTransparent() const { return portsTransparent; }
    // The drag frame of moves (every mode but rotation) or turns (rotation).
    int SetMoveConstraint(int value);
    int GetMoveConstraint();
    int SetGridType(int type);
    int GetGridType();
    int GetShowReferenceFrames();
    // Ray traces the window's viewports into the window; 1.
    int RayTrace(int antialias);
    const wchar_t* GetDocumentPath() const { return documentPath.Text(); }
    int SetModified() {
        modified = 1;
        return 1;
    }
    int IsModified() const { return modified; }
    // 1 when the filtered scene selection has a first object.
    int HasSelection();
    // The first object of the scene selection; null when none or without a
    // model.
    GLBasicObject* GetFirstSelectedObject(int filter);
    // The submodel text and the scenery text of the model (the files that
    // receive them are the Windows side's).
    int GenerateModelText(const MyString& name, const MyString& description, const MyString& header,
                          MyString& text, double version);
    int GenerateSceneryText(MyString& text, const wchar_t* option);

    // ---- The document text (BodyEditorDocument.cpp) ----
    // Appends the document text (element IDs renumbered first).
    int WriteDocumentText(MyString& text);
    // Writes the document to the file (UTF-8, CR LF, through a temporary
    // file) and makes it the document's path: 1, modified cleared; 0 when
    // it cannot be written or is marked read-only (nothing changes, the
    // file included; the reason is the last error).
    int WriteDocumentFile(const wchar_t* path);
    // Reads a parsed document: replace 1 replaces model, scene, cameras and
    // viewports, 0 inserts (the inserted objects selected and placed at the
    // drop point, or one grid size further than the last paste). 0 without
    // scene and for a document with neither a "Scene" nor a "Scenery3D"
    // root, which changes nothing.
    int ReadDocument(XMLDocument* document, int replace, const MyPoint* dropPoint);
    // Loads a file in place of the document and starts a new undo history.
    int LoadDocument(const wchar_t* path);
    // Insert a file or a text (a dropped selection); each records an undo
    // entry.
    int InsertFile(const wchar_t* path, const MyPoint* dropPoint);
    int InsertText(const wchar_t* text, const MyPoint* dropPoint);
    // Writes the selection text of the present selection to a file.
    int WriteSelectionFile(const wchar_t* path);

    // ---- Element editing operations (BodyEditorOperations.cpp) ----
    // Proposes a connection from the element at the connection start to the
    // element under the window point end; a refusal leaves its text.
    void CreateConnection(const MyPoint& start, const MyPoint& end);
    // The distinct elements owning selected scene objects, each with its
    // first selected object (objects may be null).
    void GetSelectedElements(MyArray<Primitive3DObject*>& elements, MyArray<GLBasicObject*>* objects);
    int ShowReferenceFrames(int show);
    // Deletes the selected elements (an undo entry) or else the selected
    // scene objects; redraws; 1.
    int RemoveSelection();
    int CurrentStatesToInitialValues();

    // ---- Undo and redo (BodyEditorUndo.cpp) ----
    // Appends a snapshot of the present state named by the text of the
    // language key.
    void RecordUndo(const wchar_t* nameKey);
    // Reads an entry's snapshot back in place of the present state. A
    // snapshot that does not read changes nothing: 0, with the reason as the
    // last error; 1 when it was read.
    int RestoreUndoEntry(BodyEditorUndoEntry* entry);
    // 1 when the last undo or redo could not read its snapshot back: the
    // present state stayed as it was and the last error says why.
    int GetUndoFailed() const { return undoFailed; }
    int GetUndoCount() const { return static_cast<int>(undo.entries.size()); }
    int GetUndoIndex() const { return undo.position; }
    int GetUndoLimit() const { return static_cast<int>(undo.countLimit); }
    const UndoBuffer<wxString>& GetUndoBuffer() const { return undo; }

    // ---- State ----
    BodyEditor* GetModel() const { return model; }
    GLManager* GetGLManager() const { return glManager; }
    // The editor's scene and window; null while there is none.
    GLScene* GetScene() const;
    GLWindowAndDC* GetWindow() const;
    int GetSceneWindowID() const { return windowIndex; }
    int GetWindowIndex() const { return windowIndex; }
    int GetSceneIndex() const { return sceneIndex; }
    int GetViewportId(int which) const { return which >= 0 && which < 4 ? viewportIds[which] : -1; }
    const MyRect& GetWindowRect() const { return windowRect; }
    int GetEditMode() const { return editMode; }
    double GetPasteOffset() const { return pasteOffset; }
    const MyString& GetSelectionText() const { return selectionText; }
    void SetSelectionText(const MyString& text) { selectionText.Assign(text); }
    const wxString& GetLastError() const { return lastError; }
    // The values of the last document read that did not read, each naming
    // its element and its text, in the order met; the reading went on and
    // each such setting kept what it had.
    const std::vector<std::wstring>& GetReadProblems() const { return readProblems; }
    void SetConnectionStart(GLBasicObject* object) { connectionStart = object; }
    GLBasicObject* GetConnectionStart() const { return connectionStart; }
    // With a null name the element tree made before (null when none); with
    // a name the tree is made on the first call, labelled with it, and kept
    // for the interface's life.
    Body3DTree* GetBodyTree(const wchar_t* name);

protected:
    // lastError = the language text of the key (English default).
    void SetLastErrorKey(const wchar_t* key, const wchar_t* english);
    void SetLastErrorText(const MyString& text);
    // The scene objects of the element and its parts; the element of an
    // object when the model knows it, else null.
    Primitive3DObject* ElementOf(GLBasicObject* object) const;

    MyRect windowRect{0, 0, 1, 1};
    int modified = 0;
    int buttonDown = 0;
    int changedDuringDrag = 0;
    // The snapshots, oldest first, with the index of the present state
    // (position) and at most 50 entries (countLimit).
    UndoBuffer<wxString> undo;
    int editMode = 2;
    int bodiesTransparent = 0;
    int jointsTransparent = 0;
    int portsTransparent = 0;
    GLBasicObject* connectionStart = nullptr;
    double pasteOffset = 0.0;
    MyString documentPath;
    wxString lastError;
    int undoFailed = 0;
    std::vector<std::wstring> readProblems;
    BodyEditor* model = nullptr;
    GLManager* glManager = nullptr;
    int windowIndex = -1;
    int sceneIndex = -1;
    int viewportIds[4] = {-1, -1, -1, -1};
    MyString selectionText;

private:
    // Reads the roots of a parsed document; false when it has neither.
    struct DocumentRoots;
    bool FindRoots(XMLDocument* document, DocumentRoots& roots) const;
    // Insert mode: selects the inserted objects and places them.
    void PlaceInsertedObjects(const MyPoint* dropPoint, GLBasicObject* savedCamera, Primitive3DObject* savedReference);
    // The version warning of a document written by a newer program.
    void CheckDocumentVersion(const MyString& versionText);
    // SetupDefaultViewports's viewports and cameras, for a caller that
    // holds the scene's tree lock and lays the window out afterwards.
    void MakeDefaultViewports(GLWindowAndDC* window, GLScene* scene);
    // The selection text of the present selection; 0 when nothing is copied.
    int BuildSelectionText();
    void SetEditMode(int newMode);
    // Ghosts the categories that cannot end a connection from the element.
    void GhostForConnectionFrom(Primitive3DObject* element);

    // Set when the manager and the scene are the caller's.
    int ownsManager = 1;
    GLScene* boundScene = nullptr;
    Body3DTree* tree = nullptr;
};
