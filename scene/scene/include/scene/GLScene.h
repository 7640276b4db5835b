// A 3D scene: the root frame of its object tree, the three selection lists
// and the current object, the cameras and lights, the render-thread locks of
// the windows that show it (through its GL manager) and its error text.
//
// This class so far holds what the scene's objects call; settings, render
// passes, textures, fonts and mouse routing are not part of it yet.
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

    // Cameras register here when they are made.
    void AddCamera(GLBasicObject* camera);
    const GLObjectList& GetCameras() const { return cameras; }
    GLBasicObject* GetActiveCamera() const { return activeCamera; }
    void SetActiveCamera(GLBasicObject* camera) { activeCamera = camera; }

    // The light's GL light number: its own when it is listed already, else the
    // lowest number from GL_LIGHT0 on that no listed light uses (the light is
    // listed with it); -1 when the list cannot grow.
    int AddLight(GLBasicObject* light);
    // Takes the light out of the list; the remaining lights are numbered from
    // GL_LIGHT0 in list order.
    void RemoveLight(GLBasicObject* light);
    const GLObjectList& GetLights() const { return lights; }
    // The light's GL light number, -1 when it is not listed.
    int GetLightNumber(const GLBasicObject* light) const;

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

    int IsThreeDimensional() const { return threeDimensional; }
    GLManager* GetManager() const { return manager; }

private:
    GLObjectList* List(int list);

    GLManager* manager;
    int threeDimensional;
    GLBasicObject* rootFrame = nullptr;
    GLObjectList selection[3];
    GLBasicObject* currentObject = nullptr;
    int selectionEnabled = 1;
    GLObjectList cameras;
    GLBasicObject* activeCamera = nullptr;
    GLObjectList lights;
    MyArray<int> lightNumbers;
    int errorCode = 0;
    MyString errorText;
};
