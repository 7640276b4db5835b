#include "scene/GLScene.h"

#include <GL/gl.h>

#include "scene/GLBasicObject.h"
#include "scene/GLManager.h"

namespace {

void RemoveFrom(GLObjectList& list, const GLBasicObject* object) {
    int index = list.Find(const_cast<GLBasicObject*>(object));
    if (index >= 0) list.RemoveAt(index);
}

}  // namespace

GLScene::GLScene(GLManager* manager, int threeDimensional)
    : manager(manager), threeDimensional(threeDimensional) {}

GLScene::~GLScene() {
    GLBasicObject* root = rootFrame;
    rootFrame = nullptr;
    delete root;
}

void GLScene::SetRootFrame(GLBasicObject* root) {
    if (root == rootFrame) return;
    GLBasicObject* previous = rootFrame;
    rootFrame = nullptr;
    delete previous;
    rootFrame = root;
}

void GLScene::ForgetObject(GLBasicObject* object) {
    if (!object) return;
    if (rootFrame && rootFrame != object) rootFrame->ForgetObject(object);
    for (GLObjectList& list : selection)
        RemoveFrom(list, object);
    RemoveFrom(cameras, object);
    int light = lights.Find(object);
    if (light >= 0) {
        lights.RemoveAt(light);
        lightNumbers.RemoveAt(light);
    }
    if (currentObject == object) currentObject = nullptr;
    if (activeCamera == object) activeCamera = nullptr;
    if (rootFrame == object) rootFrame = nullptr;
}

GLObjectList* GLScene::List(int list) {
    return list >= 0 && list < 3 ? &selection[list] : nullptr;
}

const GLObjectList& GLScene::GetSelection(int list) const {
    static const GLObjectList empty;
    return list >= 0 && list < 3 ? selection[list] : empty;
}

int GLScene::IsSelected(const GLBasicObject* object, int list) const {
    if (list < 0 || list > 2) return 0;
    return selection[list].Contains(const_cast<GLBasicObject*>(object));
}

void GLScene::AddToSelection(GLBasicObject* object, bool add, int list, int handleKind, bool makeCurrent) {
    GLObjectList* members = List(list);
    if (!object || !members || !selectionEnabled) return;
    if (!add) {
        while (members->GetCount() > 0) {
            GLBasicObject* member = (*members)[members->GetCount() - 1];
            members->RemoveAt(members->GetCount() - 1);
            member->SetSelectionState(0, list, 0, true);
        }
        if (list == 0) currentObject = nullptr;
    }
    if (!members->Contains(object)) members->Add(object);
    object->SetSelectionState(1, list, handleKind, true);
    if (list == 0 && makeCurrent) currentObject = object;
}

void GLScene::RemoveFromSelection(GLBasicObject* object, int list) {
    if (!object) return;
    if (list == -1) {
        for (int i = 0; i < 3; ++i)
            RemoveFromSelection(object, i);
        return;
    }
    GLObjectList* members = List(list);
    if (!members) return;
    int index = members->Find(object);
    if (index < 0) return;
    object->SetSelectionState(0, list, 0, true);
    members->RemoveAt(index);
    if (list == 0 && currentObject == object) currentObject = nullptr;
}

void GLScene::AddCamera(GLBasicObject* camera) {
    if (camera && !cameras.Contains(camera)) cameras.Add(camera);
}

int GLScene::AddLight(GLBasicObject* light) {
    int index = lights.Find(light);
    if (index >= 0) return lightNumbers[index];
    int number = GL_LIGHT0;
    while (lightNumbers.Contains(number))
        ++number;
    if (lights.Add(light) < 0) return -1;
    if (lightNumbers.Add(number) < 0) {
        lights.RemoveAt(lights.GetCount() - 1);
        return -1;
    }
    return number;
}

void GLScene::RemoveLight(GLBasicObject* light) {
    int index = lights.Find(light);
    if (index < 0) return;
    lights.RemoveAt(index);
    lightNumbers.RemoveAt(index);
    for (int i = 0; i < lightNumbers.GetCount(); ++i)
        lightNumbers[i] = GL_LIGHT0 + i;
}

int GLScene::GetLightNumber(const GLBasicObject* light) const {
    int index = lights.Find(const_cast<GLBasicObject*>(light));
    return index >= 0 ? lightNumbers[index] : -1;
}

int GLScene::LockRenderThreads() {
    return manager ? manager->LockAllRenderThreads() : 1;
}

void GLScene::UnlockRenderThreads() {
    if (manager) manager->UnlockAllRenderThreads();
}

void GLScene::AssignIDs(const wchar_t* prefix, int& counter) {
    if (rootFrame) rootFrame->AssignIDs(prefix, counter);
}

void GLScene::ClearIDs() {
    if (rootFrame) rootFrame->ClearIDs();
}

void GLScene::SelectObjectsWithID(int handleKind, bool makeCurrent) {
    if (rootFrame) rootFrame->SelectObjectsWithID(handleKind, makeCurrent);
}

void GLScene::UpdateWorldMatrices() {
    if (rootFrame) rootFrame->UpdateWorldMatrices(false);
}

int GLScene::GetError(MyString* out) const {
    if (out) out->AssignWide(errorText.GetString());
    return errorCode;
}

void GLScene::SetError(int code, const wchar_t* text) {
    errorCode = code;
    errorText.AssignWide(text ? text : L"");
}
