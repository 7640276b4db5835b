// Ray tracing a window: the manager finds the window and the scene, the
// window traces each of its viewports with its context current and swaps.
#include "scene/GLManager.h"
#include "scene/GLScene.h"
#include "scene/GLViewPort.h"
#include "scene/GLWindowAndDC.h"

int GLWindowAndDC::RayTrace(GLScene* scene, int antialias, int depth, platform::Image* image, int width,
                            int height) {
    const std::vector<GLViewPort*> ports = GetViewPorts();
    if (scene) {
        bool shown = false;
        for (size_t i = 0; i < ports.size() && !shown; ++i)
            shown = ports[i] && ports[i]->GetScene() == scene;
        if (!shown) return 0;
    }
    if (!MakeCurrent()) return 0;
    for (GLViewPort* viewPort : ports)
        if (viewPort) viewPort->RayTrace(scene, antialias, depth, image, width, height);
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
