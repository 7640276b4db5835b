// The editing interface of one document.
#include "multibody/BodyEditorInterface.h"

#include "multibody/Body3DTree.h"
#include "multibody/BodyEditor.h"
#include "scene/GLManager.h"
#include "scene/GLScene.h"

BodyEditorInterface::BodyEditorInterface(GLManager* manager, GLScene* scene, int sceneWindowID)
    : Model(new BodyEditor()), Manager(manager), Scene(scene), SceneWindowID(sceneWindowID) {
    Model->SetScene(scene);
}

BodyEditorInterface::~BodyEditorInterface() {
    // The tree points at the model's elements: it goes first.
    delete Tree;
    delete Model;
}

Body3DTree* BodyEditorInterface::GetBodyTree(const wchar_t* name) {
    if (!Tree && name) Tree = new Body3DTree(this, SceneWindowID, name);
    return Tree;
}

int BodyEditorInterface::Redraw() {
    if (Manager && Scene) Manager->RedrawSceneInAllWindows(Scene);
    return 1;
}
