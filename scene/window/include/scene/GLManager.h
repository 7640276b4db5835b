// The manager of the GL windows that show scenes: it holds the render-thread
// locks of those windows. This class so far holds only what a scene asks of
// it; with no window open every lock is taken at once.
#pragma once

class GLCamera;

class GLManager {
public:
    GLManager() = default;
    virtual ~GLManager() = default;
    GLManager(const GLManager&) = delete;
    GLManager& operator=(const GLManager&) = delete;

    // Takes the render-thread lock of every window that shows a scene: 1 when
    // all were taken (those taken are released again on failure), else 0.
    virtual int LockAllRenderThreads();
    // Releases the locks LockAllRenderThreads took.
    virtual void UnlockAllRenderThreads();
    // A camera is going away: the viewports that show it move on. Nothing
    // while no window is open.
    virtual void ForgetCamera(GLCamera* camera) { (void)camera; }
};
