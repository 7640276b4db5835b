// What an editor asks of its GL window and scene through the manager: the
// scene made new, the view type of the window, the drag frames, the point
// on the grid plane under the mouse and the editor's own mouse gestures.
#include "scene/GLBasicObject.h"
#include "scene/GLCamera.h"
#include "scene/GLManager.h"
#include "scene/GLScene.h"
#include "scene/GLViewPort.h"
#include "scene/GLWindowAndDC.h"

int GLManager::ResetScene(int sceneIndex) {
    GLScene* scene = GetScene(sceneIndex);
    if (!scene) return 0;
    for (GLWindowAndDC* window : WindowsNow()) {
        window->ForgetScene(scene);
        for (GLViewPort* viewPort : window->GetViewPorts()) {
            if (viewPort->GetScene() == scene) viewPort->SetCamera(nullptr);
        }
    }
    const int locked = scene->LockRenderThreads();
    scene->Clear();
    scene->CreateDefaultLights(nullptr);
    if (locked) scene->UnlockRenderThreads();
    return 1;
}

void GLManager::ShowViewType(int index, int type) {
    if (GLWindowAndDC* window = GetWindow(index)) window->MaximizeViewPortOfCameraType(type);
}

int GLManager::GetShownViewType(int index) {
    GLWindowAndDC* window = GetWindow(index);
    if (!window) return 0;
    for (GLViewPort* viewPort : window->GetViewPorts()) {
        if (!viewPort->IsMaximized() || !viewPort->IsEnabled()) continue;
        GLCamera* camera = viewPort->GetCamera();
        return camera ? camera->GetCameraType() : 4;
    }
    return 4;
}

void GLManager::SetMoveConstraint(int sceneIndex, int translation, int value) {
    if (GLScene* scene = GetScene(sceneIndex)) scene->SetDragFrame(translation, value);
}

int GLManager::GetMoveConstraint(int sceneIndex, int translation) {
    GLScene* scene = GetScene(sceneIndex);
    return scene ? scene->GetDragFrame(translation) : 3;
}

int GLManager::PointOnGridPlane(int index, const MyPoint& point, double out[3], int gridType, double offset) {
    GLWindowAndDC* window = GetWindow(index);
    if (!window || gridType < 0 || gridType > 2) return 0;
    // The window's render thread sets its viewports' sizes as it draws: the
    // projection reads them while that thread is held.
    const int held = window->LockRenderThreadIfNeeded();
    GLViewPort* viewPort = window->GetViewPortAt(point, 0);
    GLScene* scene = viewPort ? viewPort->GetScene() : nullptr;
    GLVECTOR found;
    const bool projected =
        scene && viewPort->ProjectMouseToPlane(scene->GetRootFrame(), nullptr, point, &found, gridType, offset);
    if (held == 1) window->UnlockRenderThread();
    if (!projected) return 0;
    out[0] = found.x;
    out[1] = found.y;
    out[2] = found.z;
    return 1;
}

void GLManager::BeginMouseAction(int index, const MyPoint& point) {
    if (GLWindowAndDC* window = GetWindow(index)) window->BeginDrag(point);
}

void GLManager::EndMouseAction(int index, const MyPoint& point, int ctrl, int shift) {
    (void)point;
    if (GLWindowAndDC* window = GetWindow(index)) window->MouseUp(ctrl, shift, 0);
}

GLBasicObject* GLManager::ObjectAtForDoubleClick(int index, const MyPoint& point) {
    GLWindowAndDC* window = GetWindow(index);
    return window ? window->DoubleClick(point) : nullptr;
}
