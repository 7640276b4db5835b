// A 3D scene: the root frame of its object tree, the three selection lists
// and the current object, the cameras and lights, the render-thread locks of
// the windows that show it (through its GL manager) and its error text.
//
// The settings the objects read while they draw (reference-frame and grid
// sizes, show-all-frames, invert-mouse) live here; render passes, textures,
// fonts and mouse routing are not part of it yet.
//
// Ownership: the scene owns its root frame (and through it the whole tree)
// and deletes it with itself. The selection, camera and light lists only
// point at objects of the tree; a dying object takes itself out of them
// (ForgetObject). Cameras and lights register themselves when they are made.
//
// Threads: the scene takes no lock of its own; tree edits happen under the
// render-thread locks (LockRenderThreads) on the thread that edits the scene.
#pragma once

#include "foundation/MyArray.h"
#include "foundation/MyString.h"

class GLBasicObject;
class GLCamera;
class GLLight;
class GLManager;

using GLObjectList = MyArray<GLBasicObject*>;

class GLScene {
public:
    // Neither the manager nor anything else is owned; a null manager means no
    // window shows the scene. threeDimensional is 1 for the 3D scene.
    explicit GLScene(GLManager* manager = nullptr, int threeDimensional = 1);
    virtual ~GLScene();
    GLScene(const GLScene&) = delete;
    GLScene& operator=(const GLScene&) = delete;

    // The root frame; null before one is set.
    virtual GLBasicObject* GetRootFrame() { return rootFrame; }
    // Takes the object as the root frame (it must have no parent); the
    // previous root frame is deleted.
    void SetRootFrame(GLBasicObject* root);
    // The object that replaced the root frame takes its place; the replaced
    // one is not deleted here.
    void ReplaceRootFrame(GLBasicObject* root) { rootFrame = root; }

    // Called by a dying object: the tree forgets it (GLBasicObject::
    // ForgetObject from the root), it leaves the three selection lists, the
    // camera and light lists, and stops being the current object, the active
    // camera or the root frame.
    void ForgetObject(GLBasicObject* object);

    // Selection lists 0 (the selection proper), 1 and 2.
    // Nonzero when the object is in the list (0..2).
    int IsSelected(const GLBasicObject* object, int list = 0) const;
    // Adds the object to a list; without add, the list is emptied first and
    // its members deselected. In list 0 the object becomes the current object
    // when makeCurrent is set. Nothing for a null object, a list outside 0..2
    // or while the selection is switched off.
    void AddToSelection(GLBasicObject* object, bool add, int list, int handleKind, bool makeCurrent);
    // Takes the object out of a list (0..2, or -1 for all three), deselecting
    // it; in list 0 it stops being the current object.
    void RemoveFromSelection(GLBasicObject* object, int list);
    const GLObjectList& GetSelection(int list) const;
    GLBasicObject* GetCurrentObject() const { return currentObject; }
    void SetSelectionEnabled(int enabled) { selectionEnabled = enabled; }

    // Cameras register here when they are made (appended unless present)
    // and leave when destroyed: the active camera is cleared when it is this
    // one.
    void AddCamera(GLCamera* camera);
    void RemoveCamera(GLCamera* camera);
    const MyArray<GLCamera*>& GetCameras() const { return cameras; }
    GLCamera* GetActiveCamera() const { return activeCamera; }
    void SetActiveCamera(GLCamera* camera) { activeCamera = camera; }

    // Lights: registered light i uses GL_LIGHT0 + i while i is below the
    // implementation's number of lights (GL_MAX_LIGHTS, 8 until a context has
    // told it); a light past it is listed but unlit (number -1, logged once).
    // AddLight answers the light's number: its present one when it is listed
    // already.
    int AddLight(GLLight* light);
    // Takes the light out of the list, disables its GL light and renumbers
    // the others.
    void RemoveLight(GLLight* light);
    const MyArray<GLLight*>& GetLights() const { return lights; }
    // The light's GL light number, -1 when it is not listed or unlit.
    int GetLightNumber(const GLLight* light) const;
    // The number of GL lights the implementation has, as last told.
    int GetMaxLights() const { return maxLights; }
    void SetMaxLights(int count);

    // Settings the objects read.
    // Ignored when size <= 0; with rescaleCameras every camera is scaled by
    // new size / old size first.
    void SetRefFramesSize(double size, int rescaleCameras);
    double GetRefFramesSize() const { return refFramesSize; }
    // Ignored when negative.
    void SetRefFramesThickness(double thickness);
    double GetRefFramesThickness() const { return refFramesThickness; }
    void SetGridSize(double size, int rescaleCameras);
    double GetGridSize() const { return gridSize; }
    void SetShowAllFrames(int value) { showAllFrames = value; }
    int GetShowAllFrames() const { return showAllFrames; }
    void SetInvertMouseMovement(unsigned char value) { invertMouseMovement = value; }
    unsigned char GetInvertMouseMovement() const { return invertMouseMovement; }

    // Take and release the render-thread locks of every window through the
    // manager: 1 when all were taken (always without a manager).
    int LockRenderThreads();
    void UnlockRenderThreads();
    // Forgets the variable bindings of the scene's values; the scene that a
    // plot shows overrides it. Nothing here.
    virtual void ClearVariableBindings() {}

    // The root frame's identifier operations and world-matrix update.
    void AssignIDs(const wchar_t* prefix, int& counter);
    void ClearIDs();
    void SelectObjectsWithID(int handleKind, bool makeCurrent);
    void UpdateWorldMatrices();

    // The error code; copies the text when out is given.
    int GetError(MyString* out = nullptr) const;
    void SetError(int code, const wchar_t* text);

    int Is3D() const { return threeDimensional; }
    GLManager* GetManager() const { return manager; }

private:
    GLObjectList* List(int list);
    // Every registered light i gets GL_LIGHT0 + i (below the limit) or -1.
    void RenumberLights();

    GLManager* manager;
    int threeDimensional;
    GLBasicObject* rootFrame = nullptr;
    GLObjectList selection[3];
    GLBasicObject* currentObject = nullptr;
    int selectionEnabled = 1;
    // GL light numbers (GL_LIGHT0 + i) given to registered lights.
    MyArray<int> lightNumbers;
    int maxLights = 8;
    bool unlitLightReported = false;
    MyArray<GLCamera*> cameras;
    GLCamera* activeCamera = nullptr;
    MyArray<GLLight*> lights;
    double refFramesSize = 1.0;
    double refFramesThickness = 1.0;
    double gridSize = 1.0;
    int showAllFrames = 0;
    unsigned char invertMouseMovement = 0;
    int errorCode = 0;
    MyString errorText;
};
