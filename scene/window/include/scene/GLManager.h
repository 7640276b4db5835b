// The manager of the GL windows of one 3D plot (or one editor document) and
// of the scenes shown in them. Windows register with it when they are made;
// the owner adds its scenes. Both are addressed by their index in the lists.
// Everything that needs a GL context (drawing, picking, fonts, the mouse)
// reaches a window through the manager, and the window runs it on its render
// thread. The manager also takes and releases every window's render-thread
// lock for threads that change a scene while no frame may be drawn.
//
// Ownership: the manager owns the windows and scenes it lists and deletes
// them when it goes (scenes first, while the windows that hold their fonts
// still exist). A window leaves the list when it is destroyed through its
// Destroy.
//
// Bad indexes and null entries make an operation do nothing and answer its
// failure value (0, null or -1); an index of -1 has the meaning given where
// it has one.
//
// Threads: windows and scenes are added and removed by the owner's thread
// while render threads and the model thread look them up, so the lists have
// a lock of their own. It is never held while a window or scene is called
// (a window's operation may wait for its render thread, which may call back
// into the manager). A window looked up must not be destroyed while it is
// used: only the owner destroys windows, and not while it also calls them.
#pragma once

#include <mutex>
#include <thread>
#include <vector>

#include "foundation/Geometry.h"
#include "foundation/MyArray.h"
#include "scene/GLSceneHost.h"
#include "scene/GLValue.h"

class GLBasicObject;
class GLCamera;
class GLScene;
class GLWindowAndDC;
struct GLFont;
struct GLMouseEvent;

namespace platform {
class Image;
}

using GLObjectList = MyArray<GLBasicObject*>;

class GLManager : public GLSceneHost {
public:
    GLManager();
    GLManager(const GLManager&) = delete;
    GLManager& operator=(const GLManager&) = delete;

    // A camera is going away: the viewports of every window that show it
    // move on to the next camera of its scene.
    void ForgetCamera(GLCamera* camera) override;
    // The window's viewports move on to the scene's next camera (a redraw is
    // asked for); the new camera, null when none or for a bad index.
    virtual GLCamera* SelectNextCamera(int window, int scene);
    // Binds the window's only viewport to the camera: 1; 0 when the window
    // has no or several viewports. No redraw.
    virtual int SetActiveCameraOfWindow(int window, int scene, GLCamera* camera);
    // The camera of the window's only viewport; null with none or several.
    virtual GLCamera* GetActiveCameraOfWindow(int window, int scene);
    // Deletes the scenes, then the windows, in index order.
    virtual ~GLManager();

    // Windows. AddWindow answers the window's index (its present one when it
    // is listed), -1 for null or when the list cannot grow.
    int AddWindow(GLWindowAndDC* window);
    int FindWindow(GLWindowAndDC* window);
    GLWindowAndDC* GetWindow(int index);
    int GetWindowCount();
    // The first window; null while none is open.
    GLWindowAndDC* GetFirstWindow() { return GetWindow(0); }
    // Takes the window out of the list (later windows move down one index);
    // the window is not deleted.
    void RemoveWindow(GLWindowAndDC* window);
    // Makes the window's context current and destroys it (it leaves the
    // list and is deleted).
    void DeleteWindow(int index);
    // Pixel format, first viewport and extensions of the window, then every
    // scene makes its fonts anew; the window's result, 0 for a bad index.
    int InitializeWindow(int index);

    // Scenes, as windows.
    int AddScene(GLScene* scene);
    // A new scene of the manager, appended: a 3D GLScene for a nonzero
    // flag, a Drawing (Drawing.h) for 0. Its index, -1 (nothing kept) when
    // the list cannot grow. The scene is empty until it is cleared or filled.
    int CreateScene(int threeDimensional);
    GLScene* GetScene(int index);
    int GetSceneCount();
    // The scene's cameras (its default scenery first, when it has none) go
    // to the window's viewports; the window's answer, 0 for a bad index.
    int AssignSceneCamerasToWindow(int scene, int window);

    // Forwarders to one window.
    void ShowWindow(int index, int visible);
    // The window's rectangle, then its viewports are set up again.
    void SetWindowRect(int index, const MyRect* rect);
    void MouseDown(int index, const MyPoint& point, int extend, int extend2);
    void MouseUp(int index, int a, int b, int c);
    int MouseMove(int index, GLMouseEvent* event, const MyPoint& point, int a, int b, int* moved,
                  GLBasicObject** movedObject);
    GLBasicObject* PickObject(int index, const MyPoint& point);
    // Draws the window: scene -1 whatever it shows, else only the viewports
    // showing that scene (nothing for a bad scene index); into the image
    // when one is given.
    int RenderWindow(int index, int scene, platform::Image* image);
    int UpdateSceneInWindow(int index, int scene, int flag);
    // Ray traces the window's viewports into the image (GLWindowAndDC::
    // RayTrace); scene -1 for none (nothing is traced). 0 for a bad window
    // index or a scene index without scene, else the window's answer.
    int RayTraceWindow(int index, int scene, int antialias, int depth, platform::Image* image, int width,
                       int height);
    // Index -1: every window.
    void SetAutoRedraw(int value, int index);
    // Index -1: 0 when any window draws only on request, else 1; 1 for a bad
    // index.
    int GetAutoRedraw(int index);
    // Index -1: 1 when any window waits for a redraw; 0 for a bad index.
    int IsRedrawPending(int index);

    // What an editor asks of its window and scene (GLManagerEditing.cpp).
    // The scene leaves every window (their viewports showing its cameras
    // lose them), is emptied and gets its default lights; 0 for a bad index.
    int ResetScene(int scene);
    // The window shows only the viewport whose camera has the type (0
    // perspective, 1 top, 2 front, 3 side), maximised, or all of them when
    // no camera has it.
    void ShowViewType(int window, int type);
    // The camera type of the viewport shown alone (maximised), 4 when all
    // are shown, 0 for a bad index.
    int GetShownViewType(int window);
    // The scene's drag frame (0 the root frame's, 1 the parent's, 2 the
    // object's own, 3 the camera's) for moves (translation 1) or turns
    // (translation 0). The getter answers 3 for a bad index.
    void SetMoveConstraint(int scene, int translation, int value);
    int GetMoveConstraint(int scene, int translation);
    // The point where the ray through the window point meets the grid plane
    // of the type (0 normal to x, 1 normal to y, 2 normal to z) shifted by
    // offset along its normal, seen through the viewport under the point: 1
    // with the point, 0 when there is none.
    int PointOnGridPlane(int window, const MyPoint& point, double out[3], int gridType, double offset);
    // A press and release of the left button that the editor handles: the
    // window's gesture starts without selecting (the editor selects by its
    // own rules) and ends.
    void BeginMouseAction(int window, const MyPoint& point);
    void EndMouseAction(int window, const MyPoint& point, int ctrl, int shift);
    // The object under the point; on empty space the window switches
    // between the viewport under the point maximised and all viewports, and
    // the answer is null.
    GLBasicObject* ObjectAtForDoubleClick(int window, const MyPoint& point);

    // What the scenes ask of their windows (GLSceneHost.h), through the
    // first window.
    GLSceneViewport* GetDefaultViewport() override;
    int LoadTextureInFirstWindow(const MyString& fileName, int useTransparentColour, unsigned int keyColour,
                                 int wrapS, int wrapT) override;
    bool ReleaseTextureInFirstWindow(const GLScene* scene, int index) override;

    // Forwarders to every window.
    // Each window draws the viewports that show the scene.
    void RedrawSceneInAllWindows(GLScene* scene);
    void CollectVariableValues(GLScene* scene, GLValueList& values, GLObjectList& objects);

    // Fonts through the first window (on the render thread of another
    // window, through that window: in its context, which shares the first
    // window's names unless sharing was refused; the font records its share
    // group); the caller hands them back through DeleteFont, which deletes
    // the lists through a window of the font's share group (only the record
    // when none is left). Null while no window is open; without a window
    // DeleteFont deletes the font's lists and record on the calling thread.
    GLFont* CreateFont(bool large) override;
    GLFont* CreateDefaultFont(bool large) override;
    void DeleteFont(GLFont* font) override;

    // The render-thread locks of every window, in window order. A lock that
    // fails part way releases the ones this call took and answers 0; 1 when
    // all were taken (and when there is no window). Unlock releases exactly
    // what the calling thread's last successful lock took: 1, also when
    // nothing is left to release.
    int LockAllRenderThreads() override;
    int UnlockAllRenderThreads() override;
    // As LockAllRenderThreads for a caller that may be a render thread: -1
    // without windows, 1 when every window was locked, 2 when the caller is
    // the render thread of every window (nothing locked); 0 on a failure or
    // a mix of 1 and 2 (what was taken is released). After 1 the caller
    // calls UnlockAllRenderThreads.
    int LockAllRenderThreadsIfNeeded() override;

private:
    // The window of a window index and the scene of a scene index (-1: null
    // scene); false for a bad window index or a scene index without scene.
    bool WindowAndScene(int index, int sceneIndex, GLWindowAndDC*& window, GLScene*& scene);
    // The window that makes fonts for the caller; null when none may.
    GLWindowAndDC* FontWindow();
    // The non-null windows, in index order.
    std::vector<GLWindowAndDC*> WindowsNow();
    std::vector<GLScene*> ScenesNow();
    // Records the windows a lock of the calling thread took.
    void RememberLocked(std::vector<GLWindowAndDC*> locked);

    // Guards windows, scenes and lockRecords; never held across a call into
    // a window or a scene.
    std::mutex registryLock;
    MyArray<GLWindowAndDC*> windows;
    MyArray<GLScene*> scenes;
    // What each thread's successful locks took, newest last (locks nest).
    struct LockRecord {
        std::thread::id thread;
        std::vector<GLWindowAndDC*> locked;
    };
    std::vector<LockRecord> lockRecords;
};
