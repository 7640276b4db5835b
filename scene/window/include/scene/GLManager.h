// The manager of the GL windows that show scenes: the windows register with
// it, and through it scenes reach their windows, fonts and render-thread
// locks. This class so far holds what scenes and windows ask of it: the
// window list, the cameras the viewports forget, and locks that are taken at
// once (the windows' render threads come later).
#pragma once

#include "foundation/MyArray.h"

class GLCamera;
class GLScene;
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
    // A camera is going away: the viewports of every window that show it
    // move on.
    virtual void ForgetCamera(GLCamera* camera);
    // Windows register when made and leave when destroyed; the list does
    // not own them.
    virtual void AddWindow(GLWindowAndDC* window);
    virtual void RemoveWindow(GLWindowAndDC* window);
    // The first GL window; null while none is open.
    virtual GLWindowAndDC* GetFirstWindow();
    // Draws the scene in every window that shows it.
    virtual void RedrawSceneInAllWindows(GLScene* scene);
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

protected:
    MyArray<GLWindowAndDC*> windows;
};
