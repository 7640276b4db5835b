#include "scene/GLManager.h"

int GLManager::LockAllRenderThreads() {
    return 1;
}

void GLManager::UnlockAllRenderThreads() {}
