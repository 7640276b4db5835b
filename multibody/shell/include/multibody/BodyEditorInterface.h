// The editing interface of one editor document: it owns the document's
// model (bound to the document's scene), knows the GL manager and the
// number of the editor's 3D window, redraws the scene, and keeps the
// element tree of the tree view.
//
// Threads: the editor's user-interface thread only.
#pragma once

class Body3DTree;
class BodyEditor;
class GLManager;
class GLScene;

class BodyEditorInterface {
public:
    // A new model, bound to the scene; the manager and scene are not owned.
    BodyEditorInterface(GLManager* manager, GLScene* scene, int sceneWindowID);
    virtual ~BodyEditorInterface();
    BodyEditorInterface(const BodyEditorInterface&) = delete;
    BodyEditorInterface& operator=(const BodyEditorInterface&) = delete;

    BodyEditor* GetModel() const { return Model; }
    GLManager* GetGLManager() const { return Manager; }
    GLScene* GetScene() const { return Scene; }
    int GetSceneWindowID() const { return SceneWindowID; }
    // With a null name the element tree made before (null when none); with
    // a name the tree is made on the first call, labelled with it, and kept
    // for the interface's life.
    Body3DTree* GetBodyTree(const wchar_t* name);
    // The GL manager redraws the scene in its windows; 1.
    virtual int Redraw();

private:
    BodyEditor* Model;
    GLManager* Manager;
    GLScene* Scene;
    int SceneWindowID;
    Body3DTree* Tree = nullptr;
};
