// Ray tracing a window: the manager finds the window and the scene, the
// window traces each of its viewports with its context current and swaps.
#include "scene/GLManager.h"
#include "scene/GLScene.h"
#include "scene/GLViewPort.h"
#include "scene/GLWindowAndDC.h"

int GLWindowAndDC::RayTrace(GLScene* scene, int antialias, int depth, platform::Image* image, int width,
                            int height) {
    if (scene) {
        bool shown = false;
        for (int i = 0; i < viewPorts.GetCount() && !shown; ++i)
            shown = viewPorts[i] && viewPorts[i]->GetScene() == scene;
        if (!shown) return 0;
    }
    if (!MakeCurrent()) return 0;
    for (int i = 0; i < viewPorts.GetCount(); ++i)
        if (viewPorts[i]) viewPorts[i]->RayTrace(scene, antialias, depth, image, width, height);
    SwapBuffers();
    return 1;
}

int GLManager::RayTraceWindow(int index, int sceneIndex, int antialias, int depth, platform::Image* image, int width,
                              int height) {
    GLWindowAndDC* window = nullptr;
    GLScene* scene = nullptr;
    if (!WindowAndScene(index, sceneIndex, window, scene)) return 0;
    return window->RayTrace(scene, antialias, depth, image, width, height);
}
