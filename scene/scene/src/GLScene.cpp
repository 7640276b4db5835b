#include "scene/GLScene.h"

#include <GL/gl.h>

#include "platform/log.h"
#include "platform/wgl.h"
#include "scene/GLBasicObject.h"
#include "scene/GLCamera.h"
#include "scene/GLLight.h"
#include "scene/GLManager.h"

namespace {

// The index of the object in a list of one kind of object, compared as
// objects of the tree; -1 when absent.
template <typename T>
int IndexOf(const MyArray<T*>& list, const GLBasicObject* object) {
    for (int i = 0; i < list.GetCount(); ++i) {
        if (static_cast<const GLBasicObject*>(list[i]) == object) return i;
    }
    return -1;
}

template <typename T>
void RemoveFrom(MyArray<T*>& list, const GLBasicObject* object) {
    int index = IndexOf(list, object);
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
    RemoveFrom(lights, object);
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

void GLScene::AddCamera(GLCamera* camera) {
    if (camera && !cameras.Contains(camera)) cameras.Add(camera);
}

void GLScene::RemoveCamera(GLCamera* camera) {
    if (!camera) return;
    if (activeCamera == camera) activeCamera = nullptr;
    if (manager) manager->ForgetCamera(camera);
    RemoveFrom(cameras, camera);
}

void GLScene::RenumberLights() {
    lightNumbers.RemoveAll();
    for (int i = 0; i < lights.GetCount(); ++i) {
        int number = i < maxLights ? GL_LIGHT0 + i : -1;
        lights[i]->SetLightNumber(number);
        if (number >= 0) lightNumbers.Add(number);
    }
}

int GLScene::AddLight(GLLight* light) {
    if (!light) return -1;
    if (lights.Contains(light)) return light->GetLightNumber();
    if (lights.Add(light) < 0) return -1;
    RenumberLights();
    int number = light->GetLightNumber();
    if (number < 0) {
        // GL ignores a light number past its own limit: the light stays in
        // the tree and in the list, unlit until another light goes.
        if (!unlitLightReported) {
            unlitLightReported = true;
            platform::Log(platform::LogLevel::Warning,
                          L"3D scene: more lights than OpenGL can show; the extra lights stay unlit");
        }
        return -1;
    }
    if (wglGetCurrentContext()) glEnable(static_cast<GLenum>(number));
    return number;
}

void GLScene::RemoveLight(GLLight* light) {
    int index = lights.Find(light);
    if (index < 0) return;
    int number = light->GetLightNumber();
    lights.RemoveAt(index);
    if (number >= 0 && lightNumbers.Contains(number) && wglGetCurrentContext()) glDisable(static_cast<GLenum>(number));
    light->SetLightNumber(-1);
    RenumberLights();
}

int GLScene::GetLightNumber(const GLLight* light) const {
    return lights.Contains(const_cast<GLLight*>(light)) ? light->GetLightNumber() : -1;
}

void GLScene::SetMaxLights(int count) {
    if (count <= 0 || count == maxLights) return;
    maxLights = count;
    RenumberLights();
}

void GLScene::SetRefFramesSize(double size, int rescaleCameras) {
    if (!(size > 0.0)) return;
    if (rescaleCameras) {
        for (int i = 0; i < cameras.GetCount(); ++i)
            cameras[i]->ScaleCamera(size / refFramesSize);
    }
    refFramesSize = size;
}

void GLScene::SetRefFramesThickness(double thickness) {
    if (thickness < 0.0) return;
    refFramesThickness = thickness;
}

void GLScene::SetGridSize(double size, int rescaleCameras) {
    if (!(size > 0.0)) return;
    if (rescaleCameras) {
        for (int i = 0; i < cameras.GetCount(); ++i)
            cameras[i]->ScaleCamera(size / gridSize);
    }
    gridSize = size;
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
