// The render-thread locks of a GL plot's scene for the GL plot dialog's
// commands, held for one scope (taken inside the simulation lock).
#pragma once

#include "scene/GLSceneWithPlotManager.h"

class GLRenderThreadsHeld {
public:
    explicit GLRenderThreadsHeld(GLSceneWithPlotManager* scene)
        : scene(scene), locked(scene ? scene->LockRenderThreads() : 0) {}
    ~GLRenderThreadsHeld() {
        if (locked) scene->UnlockRenderThreads();
    }
    GLRenderThreadsHeld(const GLRenderThreadsHeld&) = delete;
    GLRenderThreadsHeld& operator=(const GLRenderThreadsHeld&) = delete;

private:
    GLSceneWithPlotManager* scene;
    int locked;
};
