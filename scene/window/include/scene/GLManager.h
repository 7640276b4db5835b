// The manager of the GL windows that show scenes: it holds the render-thread
// locks of those windows, their fonts and the viewports that forget deleted
// cameras. This class so far holds only what a scene asks of it; with no
// window open every lock is taken at once and no font is made.
#pragma once

class GLCamera;
class GLWindowAndDC;
struct GLFont;

class GLManager {
public:
    GLManager() = default;
    virtual ~GLManager() = default;
    GLManager(const GLManager&) = delete;
    GLManager& operator=(const GLManager&) = delete;

    // Takes the render-thread lock of every window that shows a scene: 1 when
    // all were taken (those taken are released again on failure), else 0.
    virtual int LockAllRenderThreads();
    // The same, for a caller that may be a render thread itself.
    virtual int LockAllRenderThreadsIfNeeded() { return LockAllRenderThreads(); }
    // Releases the locks LockAllRenderThreads took.
    virtual void UnlockAllRenderThreads();
    // A camera is going away: the viewports that show it move on. Nothing
    // while no window is open.
    virtual void ForgetCamera(GLCamera* camera) { (void)camera; }
    // The first GL window; null while none is open.
    virtual GLWindowAndDC* GetFirstWindow() { return nullptr; }
    // The bitmap label font (large or small) and the outline font of the
    // first window; the caller hands them back through DeleteFont. Null
    // while no window is open.
    virtual GLFont* CreateDefaultFont(int large) {
        (void)large;
        return nullptr;
    }
    virtual GLFont* CreateFont(int large) {
        (void)large;
        return nullptr;
    }
    virtual void DeleteFont(GLFont* font) { (void)font; }
};
