// The GL window on screen: a child window ("STATIC", owner-drawn) of the host
// window it is given, that child's device context and rendering context, and
// one render thread on which every OpenGL call of the window runs. A call
// made on another thread is handed to the render thread and waits for its
// result (GLRenderThread); on-screen redraws collapse while the thread is
// busy. One process-wide lock lets only one window render at a time.
//
// A null (or invalid) host handle gives a window without child window and
// device context: it cannot draw, and its GL operations fail.
//
// Every window's context shares its textures and display lists with the
// contexts of the manager's other windows (made so when the context is made),
// so the scenes' textures and fonts serve every window; a window whose
// context cannot share gets texture names and font lists of its own.
//
// A caller waits for a command of the render thread at most the command
// time-out (SetCommandTimeout, 10 s unless set); a ray trace's caller waits
// that long after the trace's latest progress report.
//
// Destruction deletes the context on the render thread, destroys the child
// window and asks the thread to end, waiting at most 10 s (a thread still
// stuck then is logged and left alone).
#pragma once

#include <atomic>
#include <memory>

#include "platform/types.h"
#include "scene/GLRenderThread.h"
#include "scene/GLWindowAndDC.h"

struct GLPostedWork;

class GLWindowAndDCWindows : public GLWindowAndDC {
public:
    GLWindowAndDCWindows(GLManager* manager, HWND host);
    ~GLWindowAndDCWindows() override;

    void ToWindowCoordinates(MyPoint* point) override;
    // As the base, with the render thread's frames held off while the
    // viewports go (a frame asked for before may still be drawing them).
    void Destroy() override;
    void SetVisible(int value) override;
    int Initialize() override;
    // A display-list font of 256 characters (bitmap, or outline polygons)
    // with the advances of its characters; null without a device context or
    // lists. The face is copied bounded to 31 characters.
    GLFont* CreateGLFont(const wchar_t* face, int height, int weight, int italic, int outline) override;
    // "Times New Roman" 100 as outlines when large, else "Arial" 15 bitmaps.
    GLFont* CreateDefaultFont(bool large) override;
    // "Arial" 100 as outlines when large, else "Arial" 15 bitmaps.
    GLFont* CreateFont(bool large) override;
    // Deletes the 256 lists and the record; nothing for null.
    void DeleteFont(GLFont* font) override;
    int LoadTexture(const MyString& fileName, int useTransparentColour, unsigned int colour, int wrapS,
                    int wrapT) override;
    void ReleaseTexture(int index, unsigned char glNameOnly) override;
    // Queues the task for the render thread, which runs the queue before
    // each command and each frame while its context exists; never waits.
    TextureData::Poster TextureOwnerPoster() override;
    int SetupPixelFormat(const PIXELFORMATDESCRIPTOR* descriptor) override;
    int SetupDefaultPixelFormat() override;
    int CreateContext() override;
    int MakeCurrent() override;
    int ReleaseCurrent() override { return 1; }
    void SwapBuffers() override;
    // 0 without a thread, 2 on the render thread (nothing taken), else
    // LockRenderThread's answer.
    int LockRenderThreadIfNeeded() override;
    int TryLockRenderThread() override;
    // Takes the caller lock and waits until the thread is idle.
    int LockRenderThread() override;
    int UnlockRenderThread() override;
    void CollectVariableValues(GLScene* scene, GLValueList& values, GLObjectList& objects) override;
    // On screen from another thread: acknowledged at once and drawn by the
    // thread (collapsing while it is busy). Into an image: waits up to the
    // command time-out for the thread to be idle (1 without drawing after
    // that), then draws into a copy of the image that is handed back when
    // the command ends in time.
    int Render(GLScene* scene, platform::Image* image) override;
    int UpdateScene(GLScene* scene, int flag) override;
    // On the render thread under the process-wide render lock; the render
    // thread reports the progress to what the calling thread registered
    // (SetRayTraceProgressCallback), and the picture goes into the caller's
    // image when the trace is done. The caller waits while the trace gets
    // on: until the command time-out has passed since its latest progress
    // report. Then it gives up (0, the image unchanged, the time-out
    // logged) and the trace is stopped at its next report, without calling
    // the caller's callback again; a callback that answers 0 stops it too.
    // The callback runs on the render thread while the caller waits: it must
    // never wait for the calling thread (or for anything that waits for
    // it), or the trace stands still until the caller gives up. Called on
    // the render thread itself, the trace runs at once with that thread's
    // own registration.
    int RayTrace(GLScene* scene, int antialias, int depth, platform::Image* image, int width,
                 int height) override;
    int SetupViewPorts() override;
    int UpdateViewPorts() override;
    // Moves the child window (edges truncated; on the thread that owns the
    // windows, which handles their messages) and stores (0, 0, w, h).
    void SetRect(const MyRect* r) override;
    void GetClientRect(MyRect* out) override;
    int CreateOutlineFontLists(const wchar_t* face, int height, unsigned int listBase) override;
    int ReadViewPorts(GLReadContext context, const XMLSection* section, GLScene* scene, int overwrite) override;
    // The mouse runs on the render thread (under the process-wide render
    // lock where it picks or changes the scene); the caller waits for it.
    void MouseDown(const MyPoint& point, int extend, int extend2) override;
    void BeginDrag(const MyPoint& point) override;
    void MouseUp(int a, int b, int c) override;
    int MouseMove(GLMouseEvent* event, const MyPoint& point, int a, int b, int* moved,
                  GLBasicObject** movedObject) override;
    GLBasicObject* DoubleClick(const MyPoint& point) override;
    void MaximizeViewPortOfCameraType(int type) override;
    GLBasicObject* PickObject(const MyPoint& point, int converted) override;
    // Releases and deletes the context on the render thread; 1 (0 without
    // a thread).
    virtual int DestroyContext();
    // The child window for a nonzero flag, else the host window.
    virtual HWND GetWindowHandle(int child);

    // Runs the work on the render thread (at once when called there) and
    // answers its result; the failure value without a thread or when the
    // thread does not answer within the time-out (a negative one: the
    // command time-out), counted from the latest renewal of the sign of
    // life when one is given (GLRenderThread::Post). The work must own what
    // it uses: it may still run after a time-out.
    int64_t RunOnRenderThread(std::function<int64_t()> work, int64_t failure, bool dropsRedraw = false,
                              int timeoutMs = -1, const std::atomic<int64_t>* signOfLife = nullptr);
    bool HasRenderThread() const { return thread != nullptr; }
    // Waits up to the bound until the render thread has nothing left to do
    // (frames held off by a render-thread lock aside); false when it still
    // has, or without a thread.
    bool WaitUntilIdle(int milliseconds) { return thread && thread->WaitUntilIdle(milliseconds); }
    // How long destruction waits for the render thread (10 s unless set).
    static void SetShutdownWait(int milliseconds);
    // Whether the contexts of windows made from now on join the other
    // windows' share group (on unless set); off gives each new context names
    // of its own, as where the display refuses to share.
    static void SetContextSharing(bool share);
    // How long callers wait for a command of the render thread, for every
    // window of the process (10 s unless set; at least 1 ms).
    static void SetCommandTimeout(int milliseconds);
    static int GetCommandTimeout();
    void ForgetScene(GLScene* scene) override {
        if (thread) thread->ForgetDeferred(scene);
    }
    bool IsRenderThread() const override { return thread && thread->IsRenderThread(); }

private:
    // Makes the new context share the names of the first other window that
    // has a context (on the render thread, before the context is current).
    void ShareWithOtherWindows();
    // The base render, under the process-wide render lock.
    int RenderHere(GLScene* scene, platform::Image* image);
    GLFont* CreateGLFontHere(const std::wstring& face, int height, int weight, int italic, int outline);

    // The GL work posted by releases on other threads, shared with the
    // posters and the commands (they may outlive the window).
    std::shared_ptr<GLPostedWork> postedWork;
    std::shared_ptr<GLRenderThread> thread;
    // Whether the context exists, for callers on other threads.
    std::atomic<bool> contextMade{false};
    HWND host = nullptr;
    HWND glWindow = nullptr;
    HDC dc = nullptr;
};
