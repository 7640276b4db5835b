// What a scene asks of the windows that show it. The viewport it picks or
// navigates in (GLSceneViewport, implemented by the windows' viewports) and
// the manager of its windows (GLSceneHost, implemented by GLManager): fonts
// with a window's context, the viewport a mouse drag without one goes to,
// textures loaded and released on a window's render thread, cameras that
// go, and the windows' render-thread locks. The scene knows nothing else of
// its windows.
#pragma once

#include "foundation/Geometry.h"
#include "foundation/MyString.h"
#include "scene/GLCameraViewport.h"

class GLCamera;
class GLScene;
struct GLFont;
struct GLMouseEvent;

class GLSceneViewport : public GLCameraViewport {
public:
    // Hands a mouse movement to the camera (camera navigation).
    virtual void HandleMouse(GLMouseEvent* event, const MyPoint& position, double dx, double dy, int ctrl,
                             int shift) = 0;
    // Picking: the viewport's area in the pixels of its window's context
    // (x, y from the bottom, width, height), the window's client height and
    // the point in window coordinates (converted from the owner window's
    // unless it is already). False without a window.
    virtual bool GetPickArea(const MyPoint& point, int converted, int area[4], double& clientHeight,
                             MyPoint& windowPoint) = 0;
    // Projection and model view as for drawing; the result of the set-up.
    virtual int Setup() = 0;

protected:
    ~GLSceneViewport() = default;
};

class GLSceneHost {
public:
    // The label (default) and outline fonts of the first window, handed
    // back through DeleteFont; null while none may be made.
    virtual GLFont* CreateFont(bool large) = 0;
    virtual GLFont* CreateDefaultFont(bool large) = 0;
    virtual void DeleteFont(GLFont* font) = 0;
    // A camera is going away: the viewports that show it move on.
    virtual void ForgetCamera(GLCamera* camera) = 0;
    // The first viewport of the first window; null while none is open.
    virtual GLSceneViewport* GetDefaultViewport() = 0;
    // The texture loaded on the first window's render thread; -1 while no
    // window is open.
    virtual int LoadTextureInFirstWindow(const MyString& fileName, int useTransparentColour, unsigned int keyColour,
                                         int wrapS, int wrapT) = 0;
    // When the first window shows the scene, its render thread drops one
    // holder of the scene's texture: true; false (nothing done) otherwise.
    virtual bool ReleaseTextureInFirstWindow(const GLScene* scene, int index) = 0;
    // The render-thread locks of every window (GLManager.h).
    virtual int LockAllRenderThreads() = 0;
    virtual int UnlockAllRenderThreads() = 0;
    virtual int LockAllRenderThreadsIfNeeded() = 0;

protected:
    ~GLSceneHost() = default;
};
