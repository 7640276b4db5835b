#include "scene/GLWindowAndDCWindows.h"

#include <GL/gl.h>

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "platform/ctrlconst.h"
#include "platform/dc.h"
#include "platform/format.h"
#include "platform/image.h"
#include "platform/log.h"
#include "platform/sync.h"
#include "platform/text.h"
#include "platform/wgl.h"
#include "platform/winapi.h"
#include "platform/winconst.h"
#include "scene/GLFont.h"
#include "scene/GLManager.h"
#include "scene/GLMouseEvent.h"
#include "scene/GLScene.h"
#include "scene/RayTracer.h"

namespace {

// The process-wide render lock: one scene render (or pick, or mouse
// operation on a scene) at a time, whichever window it is for. Re-entrant: a
// mouse operation redraws its own window under it.
std::recursive_mutex g_renderMutex;

std::atomic<int> g_shutdownWaitMs{10000};
std::atomic<int> g_commandTimeoutMs{10000};

// What a ray trace on the render thread and its waiting caller share: the
// caller's progress registration, the trace's sign of life (renewed after
// each progress report) and whether the caller has given up.
struct GLWindowTraceWait {
    int context = -1;
    RayTraceProgressCallback callback = nullptr;
    std::atomic<int64_t> lastProgress{0};
    std::atomic<bool> abandoned{false};
};

// The trace the render thread runs for a waiting caller (the thread's own
// trace reports to it: OpenMP's thread 0 of a pass is the thread itself).
thread_local GLWindowTraceWait* t_windowTraceWait = nullptr;

// The progress registration of a trace run for a waiting caller: stops the
// pass once the caller has given up, else reports to the caller's callback.
int ReportWindowTraceProgress(int, double fraction) {
    GLWindowTraceWait* wait = t_windowTraceWait;
    if (!wait) return 1;
    if (wait->abandoned.load()) return 0;
    const int goOn = wait->callback ? wait->callback(wait->context, fraction) : 1;
    wait->lastProgress.store(GLRenderThread::SteadyMilliseconds());
    return goOn && !wait->abandoned.load() ? 1 : 0;
}

// Serialises making a window's context and joining it to the other windows'
// share group with their contexts' coming and going.
std::mutex g_contextMakingMutex;
std::atomic<bool> g_shareContexts{true};

}  // namespace

// Tasks that other threads hand to the render thread without waiting: the
// deletion of GL names they released. Run on the render thread while the
// context exists; dropped once it is gone (its names went with it).
struct GLPostedWork {
    void Add(std::function<void()> task) {
        std::lock_guard<std::mutex> lock(mutex);
        if (contextAlive) tasks.push_back(std::move(task));
    }
    void Run() {
        std::vector<std::function<void()>> now;
        {
            std::lock_guard<std::mutex> lock(mutex);
            now.swap(tasks);
        }
        for (auto& task : now)
            task();
    }
    void ContextMade() {
        std::lock_guard<std::mutex> lock(mutex);
        contextAlive = true;
    }
    void ContextGone() {
        std::lock_guard<std::mutex> lock(mutex);
        contextAlive = false;
        tasks.clear();
    }

    std::mutex mutex;  // guards tasks and contextAlive
    std::vector<std::function<void()>> tasks;
    bool contextAlive = false;
};

GLWindowAndDCWindows::GLWindowAndDCWindows(GLManager* manager, HWND host)
    : GLWindowAndDC(manager), postedWork(std::make_shared<GLPostedWork>()), host(host) {
    thread = GLRenderThread::Start([this](GLScene* scene) { RenderHere(scene, nullptr); });
    if (!thread) platform::Log(platform::LogLevel::Error, L"Can't create the thread!");
    if (host && IsWindow(host)) {
        // The child starts over the host's client area; the owner gives it
        // its place with SetRect.
        RECT client{};
        ::GetClientRect(host, &client);
        glWindow = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE | SS_OWNERDRAW, 0, 0,
                                   client.right - client.left, client.bottom - client.top, host, nullptr, nullptr,
                                   nullptr);
        if (glWindow) {
            ShowWindow(glWindow, visible ? SW_SHOW : SW_HIDE);
            dc = GetDC(glWindow);
        }
    }
}

void GLWindowAndDCWindows::SetShutdownWait(int milliseconds) { g_shutdownWaitMs.store(milliseconds); }

void GLWindowAndDCWindows::SetContextSharing(bool share) { g_shareContexts.store(share); }

void GLWindowAndDCWindows::SetCommandTimeout(int milliseconds) {
    g_commandTimeoutMs.store(milliseconds >= 1 ? milliseconds : 1);
}

int GLWindowAndDCWindows::GetCommandTimeout() { return g_commandTimeoutMs.load(); }

GLWindowAndDCWindows::~GLWindowAndDCWindows() {
    if (thread) {
        // The context goes on the render thread once it is idle; a thread
        // stuck in a command keeps it, and the window waits no longer than
        // the bound in all.
        const int bound = g_shutdownWaitMs.load();
        const bool idle = thread->WaitUntilIdle(bound);
        if (idle && contextMade.load()) DestroyContext();
        if (!thread->Stop(idle ? bound : 50))
            platform::Log(platform::LogLevel::Error,
                          L"GLWindowAndDCWindows: the render thread did not end; it is left to end on its own");
        thread.reset();
    }
    // The DC is freed even when the host has already destroyed the child
    // window with itself.
    if (dc) ReleaseDC(glWindow, dc);
    if (glWindow && IsWindow(glWindow)) DestroyWindow(glWindow);
    glWindow = nullptr;
    dc = nullptr;
}

int64_t GLWindowAndDCWindows::RunOnRenderThread(std::function<int64_t()> work, int64_t failure, bool dropsRedraw,
                                                int timeoutMs, const std::atomic<int64_t>* signOfLife) {
    if (!thread) return failure;
    if (timeoutMs < 0) timeoutMs = g_commandTimeoutMs.load();
    // The posted GL work first, while the context is current.
    return thread->Post(
        [posted = postedWork, work = std::move(work)] {
            posted->Run();
            return work();
        },
        failure, dropsRedraw, timeoutMs, signOfLife);
}

void GLWindowAndDCWindows::Destroy() {
    // 2 on the render thread itself, where no frame is being drawn.
    const int locked = LockRenderThreadIfNeeded();
    if (GLScene* scene = FirstScene()) scene->ReleaseTextureObjects();
    DeleteViewPorts();
    if (locked == 1) UnlockRenderThread();
    // Nothing left to release: the base leaves the manager and deletes.
    GLWindowAndDC::Destroy();
}

void GLWindowAndDCWindows::ToWindowCoordinates(MyPoint* point) {
    if (!point || !glWindow || !IsWindow(glWindow)) return;
    RECT hostRect{}, ownRect{};
    GetWindowRect(host, &hostRect);
    GetWindowRect(glWindow, &ownRect);
    point->x -= ownRect.left - hostRect.left;
    point->y -= ownRect.top - hostRect.top;
}

void GLWindowAndDCWindows::SetVisible(int value) {
    visible = value;
    if (glWindow) ShowWindow(glWindow, value ? SW_SHOW : SW_HIDE);
}

int GLWindowAndDCWindows::Initialize() {
    return static_cast<int>(RunOnRenderThread([this] { return static_cast<int64_t>(GLWindowAndDC::Initialize()); }, 0));
}

int GLWindowAndDCWindows::SetupPixelFormat(const PIXELFORMATDESCRIPTOR* descriptor) {
    PIXELFORMATDESCRIPTOR request{};
    if (descriptor) {
        request = *descriptor;
    } else {
        // RGBA, double-buffered, for a window; the depth asked for is the
        // deepest there is.
        request.nSize = 40;
        request.nVersion = 1;
        request.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
        request.iPixelType = PFD_TYPE_RGBA;
        request.cColorBits = 32;
        request.cAlphaBits = 8;
        request.cAccumBits = 8;
        request.cDepthBits = 64;
        request.cStencilBits = 8;
        request.cAuxBuffers = 8;
    }
    return static_cast<int>(RunOnRenderThread(
        [this, request] {
            if (!dc) return int64_t{0};
            const int format = ChoosePixelFormat(dc, &request);
            if (!format) return int64_t{0};
            return static_cast<int64_t>(SetPixelFormat(dc, format, &request) ? 1 : 0);
        },
        0));
}

int GLWindowAndDCWindows::SetupDefaultPixelFormat() { return SetupPixelFormat(nullptr); }

int GLWindowAndDCWindows::CreateContext() {
    if (contextMade.load()) return 1;
    return static_cast<int>(RunOnRenderThread(
        [this] {
            if (renderingContext) return int64_t{1};
            if (!dc) return int64_t{0};
            // One window's context at a time is made and joins the others'
            // share group, so two windows made at once still share.
            std::lock_guard<std::mutex> making(g_contextMakingMutex);
            renderingContext = wglCreateContext(dc);
            contextMade.store(renderingContext != nullptr);
            if (!renderingContext) return int64_t{1};
            if (g_shareContexts.load()) ShareWithOtherWindows();
            contextToShare.store(renderingContext);
            shareGroup.store(platform::GlShareGroup(static_cast<HGLRC>(renderingContext)));
            postedWork->ContextMade();
            return int64_t{1};
        },
        0));
}

int GLWindowAndDCWindows::MakeCurrent() {
    return static_cast<int>(RunOnRenderThread(
        [this] {
            CreateContext();
            return static_cast<int64_t>(renderingContext &&
                                                wglMakeCurrent(dc, static_cast<HGLRC>(renderingContext))
                                            ? 1
                                            : 0);
        },
        0));
}

void GLWindowAndDCWindows::SwapBuffers() {
    RunOnRenderThread(
        [this] {
            if (dc) ::SwapBuffers(dc);
            return int64_t{0};
        },
        0);
}

void GLWindowAndDCWindows::ShareWithOtherWindows() {
    if (!manager) return;
    for (int i = 0, n = manager->GetWindowCount(); i < n; ++i) {
        GLWindowAndDC* other = manager->GetWindow(i);
        void* shared = other && other != this ? other->GetContextToShare() : nullptr;
        if (!shared) continue;
        // Refused, the window keeps names of its own: the scenes make their
        // textures and fonts again for it.
        if (!wglShareLists(static_cast<HGLRC>(shared), static_cast<HGLRC>(renderingContext)))
            platform::Log(platform::LogLevel::Warning,
                          L"GLWindowAndDCWindows: the window's context does not share the other windows' names");
        return;
    }
}

int GLWindowAndDCWindows::DestroyContext() {
    return static_cast<int>(RunOnRenderThread(
        [this] {
            postedWork->ContextGone();
            // The kept off-screen frame goes while its context is current.
            if (dc && renderingContext && wglMakeCurrent(dc, static_cast<HGLRC>(renderingContext)))
                ReleaseOffscreenFrame();
            if (dc && wglMakeCurrent(dc, nullptr) && renderingContext) {
                HGLRC old = static_cast<HGLRC>(renderingContext);
                {
                    std::lock_guard<std::mutex> making(g_contextMakingMutex);
                    contextToShare.store(nullptr);
                    shareGroup.store(0);
                }
                renderingContext = nullptr;
                contextMade.store(false);
                wglDeleteContext(old);
            }
            return int64_t{1};
        },
        0, true));
}

HWND GLWindowAndDCWindows::GetWindowHandle(int child) { return child ? glWindow : host; }

int GLWindowAndDCWindows::LockRenderThreadIfNeeded() {
    if (!thread) return 0;
    if (thread->IsRenderThread()) return 2;
    return LockRenderThread() ? 1 : 0;
}

int GLWindowAndDCWindows::TryLockRenderThread() {
    if (!thread || !thread->TryLockCallers()) return 0;
    thread->Hold();
    return 1;
}

int GLWindowAndDCWindows::LockRenderThread() {
    if (!thread) return 0;
    thread->LockCallers();
    thread->Hold();
    return 1;
}

int GLWindowAndDCWindows::UnlockRenderThread() {
    if (!thread) return 0;
    thread->Release();
    thread->UnlockCallers();
    return 1;
}

void GLWindowAndDCWindows::CollectVariableValues(GLScene* scene, GLValueList& values, GLObjectList& objects) {
    RunOnRenderThread(
        [this, scene, &values, &objects] {
            GLWindowAndDC::CollectVariableValues(scene, values, objects);
            return int64_t{0};
        },
        0);
}

int GLWindowAndDCWindows::RenderHere(GLScene* scene, platform::Image* image) {
    std::lock_guard<std::recursive_mutex> render(g_renderMutex);
    postedWork->Run();
    return GLWindowAndDC::Render(scene, image);
}

int GLWindowAndDCWindows::Render(GLScene* scene, platform::Image* image) {
    if (!thread) return 0;
    if (thread->IsRenderThread()) return RenderHere(scene, image);
    if (!image) return thread->RequestRedraw(scene);
    if (!thread->WaitUntilIdle(g_commandTimeoutMs.load())) return 1;
    // The caller's image moves to the command (no copy of its pixels) and
    // comes back when the command has ended. A command that does not end in
    // time keeps it, so the thread never draws into memory the caller has
    // again: the caller is then left with an empty image and the failure.
    auto frame = std::make_shared<platform::Image>(std::move(*image));
    *image = platform::Image();
    constexpr int64_t kNotEnded = -1;
    const int64_t result = RunOnRenderThread(
        [this, scene, frame] { return static_cast<int64_t>(RenderHere(scene, frame.get())); }, kNotEnded);
    if (result == kNotEnded) return 0;
    *image = std::move(*frame);
    return static_cast<int>(result);
}

int GLWindowAndDCWindows::RayTrace(GLScene* scene, int antialias, int depth, platform::Image* image, int width,
                                   int height) {
    if (!thread) return 0;
    if (thread->IsRenderThread()) {
        std::lock_guard<std::recursive_mutex> render(g_renderMutex);
        return GLWindowAndDC::RayTrace(scene, antialias, depth, image, width, height);
    }
    // The thread traces into an image of its own, handed back when it is
    // done; the command owns what it shares with this caller, who may give
    // up before it ends.
    auto wait = std::make_shared<GLWindowTraceWait>();
    GetRayTraceProgressCallback(&wait->context, &wait->callback);
    auto frame = std::make_shared<platform::Image>(image ? *image : platform::Image());
    const int timeout = g_commandTimeoutMs.load();
    const int64_t result = RunOnRenderThread(
        [this, scene, antialias, depth, width, height, wait, frame, hasImage = image != nullptr] {
            std::lock_guard<std::recursive_mutex> render(g_renderMutex);
            int ownContext = -1;
            RayTraceProgressCallback ownCallback = nullptr;
            GetRayTraceProgressCallback(&ownContext, &ownCallback);
            GLWindowTraceWait* ownWait = t_windowTraceWait;
            t_windowTraceWait = wait.get();
            SetRayTraceProgressCallback(0, ReportWindowTraceProgress);
            const int traced =
                GLWindowAndDC::RayTrace(scene, antialias, depth, hasImage ? frame.get() : nullptr, width, height);
            SetRayTraceProgressCallback(ownContext, ownCallback);
            t_windowTraceWait = ownWait;
            return static_cast<int64_t>(traced);
        },
        -1, false, timeout, &wait->lastProgress);
    if (result == -1) {
        // Stopped at its next progress report (or skipped when not begun).
        wait->abandoned.store(true);
        platform::Log(platform::LogLevel::Error,
                      platform::FormatW(L"The ray trace gave no progress for %d ms; it is stopped.", timeout));
        return 0;
    }
    if (result && image) *image = *frame;
    return static_cast<int>(result);
}

int GLWindowAndDCWindows::UpdateScene(GLScene* scene, int flag) {
    return static_cast<int>(
        RunOnRenderThread([this, scene, flag] { return static_cast<int64_t>(GLWindowAndDC::UpdateScene(scene, flag)); },
                          0));
}

// The viewports' set-up reads their scenes' cameras and colours, which
// another window's render thread may be drawing: under the render lock.
int GLWindowAndDCWindows::SetupViewPorts() {
    return static_cast<int>(RunOnRenderThread(
        [this] {
            std::lock_guard<std::recursive_mutex> render(g_renderMutex);
            return static_cast<int64_t>(GLWindowAndDC::SetupViewPorts());
        },
        0));
}

int GLWindowAndDCWindows::UpdateViewPorts() {
    return static_cast<int>(RunOnRenderThread(
        [this] {
            std::lock_guard<std::recursive_mutex> render(g_renderMutex);
            return static_cast<int64_t>(GLWindowAndDC::UpdateViewPorts());
        },
        0));
}

void GLWindowAndDCWindows::SetRect(const MyRect* r) {
    if (!r) return;
    if (!glWindow) {
        GLWindowAndDC::SetRect(r);
        return;
    }
    const double width = r->right - r->left, height = r->bottom - r->top;
    // The device context keeps its window wherever the window moves.
    MoveWindow(glWindow, static_cast<int>(r->left), static_cast<int>(r->top), static_cast<int>(width),
               static_cast<int>(height), FALSE);
    const MyRect own(0, 0, width, height);
    GLWindowAndDC::SetRect(&own);
}

void GLWindowAndDCWindows::GetClientRect(MyRect* out) {
    if (glWindow && IsWindow(glWindow)) {
        RECT client{};
        ::GetClientRect(glWindow, &client);
        *out = MyRect(0, 0, client.right - client.left, client.bottom - client.top);
        return;
    }
    GLWindowAndDC::GetClientRect(out);
}

void GLWindowAndDCWindows::MouseDown(const MyPoint& point, int extend, int extend2) {
    RunOnRenderThread(
        [this, point, extend, extend2] {
            std::lock_guard<std::recursive_mutex> render(g_renderMutex);
            GLWindowAndDC::MouseDown(point, extend, extend2);
            return int64_t{0};
        },
        0);
}

void GLWindowAndDCWindows::BeginDrag(const MyPoint& point) {
    RunOnRenderThread(
        [this, point] {
            GLWindowAndDC::BeginDrag(point);
            return int64_t{0};
        },
        0);
}

void GLWindowAndDCWindows::MouseUp(int a, int b, int c) {
    RunOnRenderThread(
        [this, a, b, c] {
            GLWindowAndDC::MouseUp(a, b, c);
            return int64_t{0};
        },
        0);
}

int GLWindowAndDCWindows::MouseMove(GLMouseEvent* event, const MyPoint& point, int a, int b, int* moved,
                                    GLBasicObject** movedObject) {
    // The command owns its copies: it may still run after the caller gave up.
    struct Move {
        GLMouseEvent event;
        bool hasEvent = false;
        int moved = 0;
        GLBasicObject* movedObject = nullptr;
    };
    auto call = std::make_shared<Move>();
    if (event) {
        call->event = *event;
        call->hasEvent = true;
    }
    const bool wantsMoved = moved != nullptr, wantsObject = movedObject != nullptr;
    const int64_t result = RunOnRenderThread(
        [this, call, point, a, b, wantsMoved, wantsObject] {
            std::lock_guard<std::recursive_mutex> render(g_renderMutex);
            const int handled =
                GLWindowAndDC::MouseMove(call->hasEvent ? &call->event : nullptr, point, a, b,
                                         wantsMoved ? &call->moved : nullptr,
                                         wantsObject ? &call->movedObject : nullptr);
            // Published to the caller through the command's end.
            return int64_t{handled};
        },
        -1);
    if (result < 0) return 0;
    if (moved) *moved = call->moved;
    if (movedObject) *movedObject = call->movedObject;
    return static_cast<int>(result);
}

GLBasicObject* GLWindowAndDCWindows::DoubleClick(const MyPoint& point) {
    return reinterpret_cast<GLBasicObject*>(RunOnRenderThread(
        [this, point] {
            std::lock_guard<std::recursive_mutex> render(g_renderMutex);
            return reinterpret_cast<int64_t>(GLWindowAndDC::DoubleClick(point));
        },
        0));
}

void GLWindowAndDCWindows::MaximizeViewPortOfCameraType(int type) {
    RunOnRenderThread(
        [this, type] {
            GLWindowAndDC::MaximizeViewPortOfCameraType(type);
            return int64_t{0};
        },
        0);
}

GLBasicObject* GLWindowAndDCWindows::PickObject(const MyPoint& point, int converted) {
    return reinterpret_cast<GLBasicObject*>(RunOnRenderThread(
        [this, point, converted] {
            std::lock_guard<std::recursive_mutex> render(g_renderMutex);
            return reinterpret_cast<int64_t>(GLWindowAndDC::PickObject(point, converted));
        },
        0));
}

int GLWindowAndDCWindows::LoadTexture(const MyString& fileName, int useTransparentColour, unsigned int colour,
                                      int wrapS, int wrapT) {
    auto name = std::make_shared<MyString>(fileName.GetString());
    return static_cast<int>(RunOnRenderThread(
        [this, name, useTransparentColour, colour, wrapS, wrapT] {
            return static_cast<int64_t>(GLWindowAndDC::LoadTexture(*name, useTransparentColour, colour, wrapS, wrapT));
        },
        -1));
}

void GLWindowAndDCWindows::ReleaseTexture(int index, unsigned char glNameOnly) {
    RunOnRenderThread(
        [this, index, glNameOnly] {
            GLWindowAndDC::ReleaseTexture(index, glNameOnly == 1 ? 1 : 0);
            return int64_t{0};
        },
        0, true);
}

TextureData::Poster GLWindowAndDCWindows::TextureOwnerPoster() {
    std::weak_ptr<GLPostedWork> posted = postedWork;
    return [posted](std::function<void()> task) {
        if (auto work = posted.lock()) work->Add(std::move(task));
    };
}

int GLWindowAndDCWindows::ReadViewPorts(GLReadContext context, const XMLSection* section, GLScene* scene,
                                        int overwrite) {
    return static_cast<int>(RunOnRenderThread(
        [this, context, section, scene, overwrite] {
            return static_cast<int64_t>(GLWindowAndDC::ReadViewPorts(context, section, scene, overwrite));
        },
        0, true));
}

namespace {

// The face bounded to the 31 characters a font face holds.
std::wstring BoundedFace(const wchar_t* face) {
    std::wstring text = face ? face : L"";
    if (text.size() > 31) text.resize(31);
    return text;
}

bool IsSymbolFace(const std::wstring& face) { return platform::EqualsNoCase(face, L"symbol"); }

}  // namespace

GLFont* GLWindowAndDCWindows::CreateGLFontHere(const std::wstring& face, int height, int weight, int italic,
                                               int outline) {
    if (!dc) return nullptr;
    auto* font = new GLFont;
    font->listBase = glGenLists(256);
    if (!font->listBase) {
        delete font;
        return nullptr;
    }
    CFont created;
    if (outline) {
        LOGFONTW description{};
        description.lfHeight = -height;
        description.lfWeight = 400;
        description.lfItalic = static_cast<BYTE>(italic);
        for (size_t i = 0; i < face.size() && i < 31; ++i)
            description.lfFaceName[i] = face[i];
        created.CreateFontIndirect(&description);
    } else {
        created.CreateFont(height, 0, 0, 0, weight, static_cast<BYTE>(italic), FALSE, FALSE,
                           IsSymbolFace(face) ? 2 : 0, 4, 0, 1, 0, face.c_str());
    }
    CDC* deviceContext = CDC::FromHandle(dc);
    CFont* previous = deviceContext->SelectObject(&created);
    if (outline) {
        std::vector<GLYPHMETRICSFLOAT> metrics(256);
        if (!wglUseFontOutlinesW(dc, 0, 256, font->listBase, 0.0f, 0.0f, WGL_FONT_POLYGONS, metrics.data())) {
            if (previous) deviceContext->SelectObject(previous);
            glDeleteLists(font->listBase, 256);
            delete font;
            return nullptr;
        }
    } else {
        wglUseFontBitmapsW(dc, 0, 256, font->listBase);
    }
    GetCharWidth32W(dc, 0, 255, font->advances);
    font->lineHeight = height;
    font->shareGroup = shareGroup.load();
    if (previous) deviceContext->SelectObject(previous);
    return font;
}

GLFont* GLWindowAndDCWindows::CreateGLFont(const wchar_t* face, int height, int weight, int italic, int outline) {
    const std::wstring bounded = BoundedFace(face);
    return reinterpret_cast<GLFont*>(RunOnRenderThread(
        [this, bounded, height, weight, italic, outline] {
            return reinterpret_cast<int64_t>(CreateGLFontHere(bounded, height, weight, italic, outline));
        },
        0));
}

GLFont* GLWindowAndDCWindows::CreateDefaultFont(bool large) {
    return large ? CreateGLFont(L"Times New Roman", 100, 400, 0, 1) : CreateGLFont(L"Arial", 15, 400, 0, 0);
}

GLFont* GLWindowAndDCWindows::CreateFont(bool large) {
    return large ? CreateGLFont(L"Arial", 100, 400, 0, 1) : CreateGLFont(L"Arial", 15, 400, 0, 0);
}

void GLWindowAndDCWindows::DeleteFont(GLFont* font) {
    if (!font) return;
    RunOnRenderThread(
        [font] {
            glDeleteLists(font->listBase, 256);
            delete font;
            return int64_t{0};
        },
        0, true);
}

int GLWindowAndDCWindows::CreateOutlineFontLists(const wchar_t* face, int height, unsigned int listBase) {
    const std::wstring bounded = BoundedFace(face);
    return static_cast<int>(RunOnRenderThread(
        [this, bounded, height, listBase] {
            if (!dc) return int64_t{0};
            LOGFONTW description{};
            description.lfHeight = -height;
            description.lfWeight = 400;
            for (size_t i = 0; i < bounded.size(); ++i)
                description.lfFaceName[i] = bounded[i];
            CFont created;
            created.CreateFontIndirect(&description);
            CDC* deviceContext = CDC::FromHandle(dc);
            CFont* previous = deviceContext->SelectObject(&created);
            std::vector<GLYPHMETRICSFLOAT> metrics(256);
            const BOOL built =
                wglUseFontOutlinesW(dc, 0, 256, listBase, 0.0f, 0.0f, WGL_FONT_POLYGONS, metrics.data());
            if (previous) deviceContext->SelectObject(previous);
            return static_cast<int64_t>(built ? 1 : 0);
        },
        0));
}
