#include "scene/GLManager.h"

#include "scene/GLWindowAndDC.h"

int GLManager::LockAllRenderThreads() { return 1; }

void GLManager::UnlockAllRenderThreads() {}

void GLManager::ForgetCamera(GLCamera* camera) {
    for (int i = 0; i < windows.GetCount(); ++i)
        windows[i]->ForgetCamera(camera);
}

void GLManager::AddWindow(GLWindowAndDC* window) {
    if (window && !windows.Contains(window)) windows.Add(window);
}

void GLManager::RemoveWindow(GLWindowAndDC* window) {
    const int index = windows.Find(window);
    if (index >= 0) windows.RemoveAt(index);
}

GLWindowAndDC* GLManager::GetFirstWindow() { return windows.GetCount() > 0 ? windows[0] : nullptr; }

void GLManager::RedrawSceneInAllWindows(GLScene* scene) {
    for (int i = 0; i < windows.GetCount(); ++i)
        windows[i]->Render(scene, nullptr);
}
