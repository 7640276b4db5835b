// Windows that GL draws into, rendering contexts and buffer swaps.
//
// Each window with a pixel format keeps the last frame swapped into it, and
// its procedure is wrapped so that painting the window shows that frame (so
// RenderWindow shows it). GL draws into an off-screen GLX drawable (a pbuffer)
// of the window's client size; on the desktop, once the window's top-level
// window is an X window, into an X child window of the configuration's visual
// over the client area instead (platform/detail/x_child_windows.h), where a
// swap shows the frame on the screen after it was read back.
#include <algorithm>
#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "gl_display.h"
#include "gl_internal.h"
#include "platform/dc.h"
#include "platform/detail/x_child_windows.h"
#include "platform/image.h"
#include "platform/lasterror.h"
#include "platform/log.h"
#include "platform/wgl.h"
#include "platform/winapi.h"
#include "platform/winconst.h"

// X headers last: their macros (None, True, Bool, Status) would clash with
// names in the headers above.
#include <GL/gl.h>
#include <GL/glx.h>

#ifndef ERROR_BUSY
#define ERROR_BUSY 170
#endif

namespace platform::gl {

namespace {

// A window with a pixel format.
struct GlWindow {
    int format = 0;
    WNDPROC previousProc = nullptr;
    GLXPbuffer pbuffer = 0;
    int width = 0;   // the size of the drawable GL draws into
    int height = 0;
    // On the desktop: the X child window over the client area and GL's
    // drawable on it (0 for none), and whether the child window shows
    // something other than the last frame (it is new or was exposed).
    unsigned long child = 0;
    GLXWindow glxWindow = 0;
    bool childStale = false;
    int contextsOnIt = 0;  // contexts current on its drawables
    bool gone = false;     // the window was destroyed
    std::shared_ptr<const Image> frame;
};

struct Context {
    GLXContext glx = nullptr;
    GLXFBConfig config = nullptr;
    unsigned long visualId = 0;  // the X visual of the configuration, 0 for none
    GLXDrawable drawable = 0;    // what it is current on
    int format = 0;
    bool current = false;
    bool everCurrent = false;  // it may hold objects of its own
    std::thread::id thread;
    HWND window = nullptr;
    // The contexts that share textures and display lists have one number,
    // never given to another group.
    uint64_t shareGroup = 0;
};

uint64_t NewShareGroup() {
    static std::atomic<uint64_t> next{1};
    return next.fetch_add(1);
}

// The GL lock: guards the window and context tables below. Taken before
// XLock() when both are needed; no windows-area call is made under it.
std::mutex& GlLock() {
    static auto* lock = new std::mutex;
    return *lock;
}

std::map<HWND, GlWindow>& Windows() {
    static auto* windows = new std::map<HWND, GlWindow>;
    return *windows;
}

std::set<Context*>& Contexts() {
    static auto* contexts = new std::set<Context*>;
    return *contexts;
}

// The context current on this thread and the device context it was made
// current with.
thread_local Context* t_current = nullptr;
thread_local HDC t_currentDc = nullptr;

// X errors of the calls made while it lives are recorded instead of ending
// the process (Xlib's default); the caller holds XLock, so no other thread
// makes X calls meanwhile.
class XErrorTrap {
public:
    explicit XErrorTrap(Display* display) : display(display) {
        XSync(display, False);
        failed = false;
        previous = XSetErrorHandler(&XErrorTrap::Record);
    }
    ~XErrorTrap() { XSetErrorHandler(previous); }
    XErrorTrap(const XErrorTrap&) = delete;
    XErrorTrap& operator=(const XErrorTrap&) = delete;
    // Whether an error came back for the calls so far.
    bool Failed() {
        XSync(display, False);
        return failed;
    }

private:
    static int Record(Display*, XErrorEvent*) {
        failed = true;
        return 0;
    }
    Display* display;
    int (*previous)(Display*, XErrorEvent*) = nullptr;
    static inline bool failed = false;  // written and read under XLock
};

// Makes or remakes the window's pbuffer for its client size; the previous
// one is returned for deletion once no context draws on it. Holds GlLock.
bool FitDrawable(GlWindow& w, GLXFBConfig config, int width, int height, GLXPbuffer* previous, Display* display) {
    *previous = 0;
    if (w.pbuffer && w.width == width && w.height == height) return true;
    const int attributes[] = {GLX_PBUFFER_WIDTH, width, GLX_PBUFFER_HEIGHT, height, GLX_PRESERVED_CONTENTS, True, None};
    GLXPbuffer made;
    {
        // A size the server cannot give (larger than its largest drawable,
        // or more memory than it has) comes back as an X error, not as a
        // null: the pbuffer is refused here, where the process survives it.
        XGuard x(XLock());
        XErrorTrap trap(display);
        made = glXCreatePbuffer(display, config, attributes);
        if (trap.Failed()) made = 0;
    }
    if (!made) return false;
    *previous = w.pbuffer;
    w.pbuffer = made;
    w.width = width;
    w.height = height;
    return true;
}

void DestroyDrawable(Display* display, GLXPbuffer pbuffer) {
    if (!pbuffer) return;
    XGuard x(XLock());
    glXDestroyPbuffer(display, pbuffer);
}

// What a window that is gone leaves to destroy once no context draws on it.
struct DoomedDrawables {
    HWND window = nullptr;
    GLXPbuffer pbuffer = 0;
    GLXWindow glxWindow = 0;
    bool child = false;
};

DoomedDrawables DrawablesOf(HWND window, const GlWindow& w) {
    return DoomedDrawables{window, w.pbuffer, w.glxWindow, w.child != 0};
}

// Destroys them: GL's drawables, then the child window. Makes no call into
// the window tree, so GL's lock may be held.
void DestroyDrawables(Display* display, const DoomedDrawables& d) {
    DestroyDrawable(display, d.pbuffer);
    if (d.glxWindow) {
        XGuard x(XLock());
        glXDestroyWindow(display, d.glxWindow);
    }
    if (d.child) platform::display::DestroyChildWindow(d.window);
}

// Gives the window GL's drawable on its X child window, made with the
// configuration of the context that draws on it. Holds GlLock.
bool AttachChild(GlWindow& w, unsigned long child, GLXFBConfig config, Display* display) {
    if (w.glxWindow && w.child == child) return true;
    GLXWindow made;
    {
        XGuard x(XLock());
        made = glXCreateWindow(display, config, child, nullptr);
    }
    if (!made) return false;
    w.child = child;
    w.glxWindow = made;
    w.childStale = true;
    return true;
}

// The configuration of GLX that gives a pixel format; null when the display
// has none.
GLXFBConfig ConfigForDrawables(Display* display, int format, int drawables);

GLXFBConfig ConfigFor(Display* display, int format) {
    // On the desktop GL also draws into X child windows of the screen's depth.
    if (display == platform::display::DesktopConnection())
        if (GLXFBConfig config = ConfigForDrawables(display, format, GLX_PBUFFER_BIT | GLX_WINDOW_BIT)) return config;
    return ConfigForDrawables(display, format, GLX_PBUFFER_BIT);
}

GLXFBConfig ConfigForDrawables(Display* display, int format, int drawables) {
    const PixelFormat& f = PixelFormats()[static_cast<size_t>(format - 1)];
    const int attributes[] = {GLX_DRAWABLE_TYPE, drawables, GLX_RENDER_TYPE, GLX_RGBA_BIT,
                              GLX_RED_SIZE, 8, GLX_GREEN_SIZE, 8, GLX_BLUE_SIZE, 8, GLX_ALPHA_SIZE, 8,
                              GLX_DEPTH_SIZE, f.depth, GLX_STENCIL_SIZE, f.stencil,
                              GLX_ACCUM_RED_SIZE, f.accum / 4, GLX_DOUBLEBUFFER, f.doubleBuffer ? True : False,
                              None};
    XGuard x(XLock());
    int count = 0;
    GLXFBConfig* configs = glXChooseFBConfig(display, DefaultScreen(display), attributes, &count);
    GLXFBConfig chosen = nullptr;
    for (int i = 0; i < count && !chosen; ++i) {
        int depth = 0, stencil = 0, accum = 0, alpha = 0;
        glXGetFBConfigAttrib(display, configs[i], GLX_DEPTH_SIZE, &depth);
        glXGetFBConfigAttrib(display, configs[i], GLX_STENCIL_SIZE, &stencil);
        glXGetFBConfigAttrib(display, configs[i], GLX_ACCUM_RED_SIZE, &accum);
        glXGetFBConfigAttrib(display, configs[i], GLX_ALPHA_SIZE, &alpha);
        if (depth != f.depth || stencil != f.stencil || accum != f.accum / 4 || alpha != 8) continue;
        if (drawables & GLX_WINDOW_BIT) {
            XVisualInfo* visual = glXGetVisualFromFBConfig(display, configs[i]);
            const bool screenDepth = visual && visual->depth == DefaultDepth(display, DefaultScreen(display));
            if (visual) XFree(visual);
            if (!screenDepth) continue;
        }
        chosen = configs[i];
    }
    if (!chosen && count > 0 && !(drawables & GLX_WINDOW_BIT)) chosen = configs[0];
    if (configs) XFree(configs);
    return chosen;
}

// Paints the window's last frame into a device context of its client area.
void PaintFrame(CBitmap& bitmap, const Image& frame, HDC dc) {
    CDC* target = CDC::FromHandle(dc);
    CDC memory;
    if (!target || !memory.CreateCompatibleDC(target)) return;
    CBitmap* old = memory.SelectObject(&bitmap);
    target->BitBlt(0, 0, frame.Width(), frame.Height(), &memory, 0, 0, SRCCOPY);
    memory.SelectObject(old);
}

// The procedure wrapped around a GL window's own: painting shows the last
// frame (the background is not erased under it), on the X child window too
// when that lost it; a new place moves the child window before the window's
// own procedure sees it; the window's end releases its drawables.
LRESULT CALLBACK GlWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    WNDPROC previous = nullptr;
    std::shared_ptr<const Image> frame;
    bool hasChild = false, childStale = false;
    {
        std::lock_guard<std::mutex> lock(GlLock());
        auto it = Windows().find(window);
        if (it == Windows().end()) return DefWindowProcW(window, message, wParam, lParam);
        previous = it->second.previousProc;
        frame = it->second.frame;
        hasChild = it->second.child != 0;
        childStale = it->second.childStale;
        if (message == WM_PAINT && frame) it->second.childStale = false;
        if (message == WM_NCDESTROY) {
            GlWindow& w = it->second;
            w.gone = true;
            w.frame.reset();
            if (w.contextsOnIt == 0) {
                std::string ignored;
                if (Display* display = GetDisplay(&ignored)) DestroyDrawables(display, DrawablesOf(window, w));
                Windows().erase(it);
            }
        }
    }
    if (hasChild && (message == WM_SIZE || message == WM_MOVE || message == WM_SHOWWINDOW))
        platform::display::PlaceChildWindow(window);
    if (frame && message == WM_ERASEBKGND) return 1;
    if (frame && message == WM_PAINT) {
        CBitmap bitmap;
        const bool made = frame->ToBitmap(&bitmap);
        PAINTSTRUCT paint;
        if (HDC dc = BeginPaint(window, &paint)) {
            if (made) PaintFrame(bitmap, *frame, dc);
            EndPaint(window, &paint);
        }
        // TakeChildExposed clears the mark, so it is asked every time.
        const bool exposed = hasChild && platform::display::TakeChildExposed(window);
        if (made && (childStale || exposed)) platform::display::PutOnChildWindow(window, bitmap.Surface());
        return 0;
    }
    return previous ? CallWindowProcW(previous, window, message, wParam, lParam)
                    : DefWindowProcW(window, message, wParam, lParam);
}

Context* Live(HGLRC handle) {
    auto* c = reinterpret_cast<Context*>(handle);
    return Contexts().count(c) ? c : nullptr;
}

// Ends this thread's current context, if any. Holds GlLock.
void ReleaseCurrentLocked(Display* display, std::vector<DoomedDrawables>* toDestroy) {
    Context* c = t_current;
    if (!c) return;
    {
        XGuard x(XLock());
        glXMakeContextCurrent(display, None, None, nullptr);
    }
    auto it = Windows().find(c->window);
    if (it != Windows().end()) {
        --it->second.contextsOnIt;
        if (it->second.gone && it->second.contextsOnIt == 0) {
            toDestroy->push_back(DrawablesOf(it->first, it->second));
            Windows().erase(it);
        }
    }
    c->current = false;
    c->drawable = 0;
    c->window = nullptr;
    c->thread = std::thread::id();
    t_current = nullptr;
    t_currentDc = nullptr;
}



}  // namespace

// A window's device context records its window, wherever the window has
// moved since.
HWND WindowOfDc(HDC dc) { return dc ? WindowFromDC(dc) : nullptr; }

HWND CurrentWindow() {
    return t_current ? t_current->window : nullptr;
}

}  // namespace platform::gl

using namespace platform::gl;

BOOL SetPixelFormat(HDC dc, int format, const PIXELFORMATDESCRIPTOR*) {
    HWND window = WindowOfDc(dc);
    if (!window || format < 1 || format > static_cast<int>(PixelFormats().size())) {
        ::SetLastError(window ? ERROR_INVALID_PARAMETER : ERROR_INVALID_HANDLE);
        return FALSE;
    }
    {
        std::lock_guard<std::mutex> lock(GlLock());
        auto it = Windows().find(window);
        if (it != Windows().end() && !it->second.gone) return it->second.format == format ? TRUE : FALSE;
        GlWindow w;
        w.format = format;
        Windows()[window] = w;
    }
    // Wrapped outside the lock: the window's procedure may run meanwhile.
    auto previous = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&GlWindowProc)));
    std::lock_guard<std::mutex> lock(GlLock());
    Windows()[window].previousProc = previous == &GlWindowProc ? nullptr : previous;
    return TRUE;
}

int GetPixelFormat(HDC dc) {
    HWND window = WindowOfDc(dc);
    std::lock_guard<std::mutex> lock(GlLock());
    auto it = Windows().find(window);
    return it == Windows().end() || it->second.gone ? 0 : it->second.format;
}

HGLRC wglCreateContext(HDC dc) {
    const int format = GetPixelFormat(dc);
    if (format == 0) {
        platform::Log(platform::LogLevel::Error, "GL: wglCreateContext: the window has no pixel format");
        ::SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    std::string error;
    Display* display = GetDisplay(&error);
    if (!display) {
        platform::Log(platform::LogLevel::Error, "GL: wglCreateContext: " + error);
        return nullptr;
    }
    auto context = std::make_unique<Context>();
    context->format = format;
    context->shareGroup = NewShareGroup();
    context->config = ConfigFor(display, format);
    if (context->config) {
        XGuard x(XLock());
        context->glx = glXCreateNewContext(display, context->config, GLX_RGBA_TYPE, nullptr, True);
        if (display == platform::display::DesktopConnection())
            if (XVisualInfo* visual = glXGetVisualFromFBConfig(display, context->config)) {
                context->visualId = visual->visualid;
                XFree(visual);
            }
    }
    if (!context->glx) {
        platform::Log(platform::LogLevel::Error, "GL: wglCreateContext: the X display gives no GLX context for the "
                                                 "pixel format");
        return nullptr;
    }
    std::lock_guard<std::mutex> lock(GlLock());
    Contexts().insert(context.get());
    return reinterpret_cast<HGLRC>(context.release());
}

BOOL wglMakeCurrent(HDC dc, HGLRC handle) {
    std::string error;
    Display* display = GetDisplay(&error);
    std::vector<DoomedDrawables> toDestroy;
    auto finish = [&](BOOL result) {
        for (const DoomedDrawables& d : toDestroy) DestroyDrawables(display, d);
        return result;
    };
    if (!handle) {
        std::lock_guard<std::mutex> lock(GlLock());
        if (display) ReleaseCurrentLocked(display, &toDestroy);
        return finish(TRUE);
    }
    HWND window = WindowOfDc(dc);
    RECT client{0, 0, 0, 0};
    if (window) GetClientRect(window, &client);
    const int width = std::max<int>(1, client.right - client.left);
    const int height = std::max<int>(1, client.bottom - client.top);
    // The window's X child window on the desktop, made outside GL's lock (it
    // reads the window tree).
    unsigned long visual = 0;
    {
        std::lock_guard<std::mutex> lock(GlLock());
        if (Context* c = Live(handle)) visual = c->visualId;
    }
    const unsigned long child = window && visual ? platform::display::ChildWindowFor(window, visual) : 0;

    std::lock_guard<std::mutex> lock(GlLock());
    Context* c = Live(handle);
    if (!c || !display) {
        ::SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    auto it = Windows().find(window);
    if (!window || it == Windows().end() || it->second.gone || it->second.format != c->format) {
        ::SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    if (c->current && c->thread != std::this_thread::get_id()) {
        ::SetLastError(ERROR_BUSY);
        return FALSE;
    }
    GlWindow& w = it->second;
    if (child) AttachChild(w, child, c->config, display);
    if (c == t_current && c->window == window &&
        (w.glxWindow ? c->drawable == w.glxWindow : w.width == width && w.height == height)) {
        w.width = width, w.height = height;
        t_currentDc = dc;
        return TRUE;
    }
    if (t_current) ReleaseCurrentLocked(display, &toDestroy);
    GLXDrawable drawable = w.glxWindow;
    if (drawable) {
        // The X child window has the client size (PlaceChildWindow).
        w.width = width, w.height = height;
    } else {
        GLXPbuffer previous = 0;
        if (!FitDrawable(w, c->config, width, height, &previous, display)) {
            platform::Log(platform::LogLevel::Error, "GL: wglMakeCurrent: no drawable of the window's size");
            return finish(FALSE);
        }
        if (previous && w.contextsOnIt == 0) toDestroy.push_back(DoomedDrawables{nullptr, previous, 0, false});
        drawable = w.pbuffer;
    }
    bool made;
    {
        XGuard x(XLock());
        made = glXMakeContextCurrent(display, drawable, drawable, c->glx);
    }
    if (!made) return finish(FALSE);
    ++w.contextsOnIt;
    c->current = true;
    c->everCurrent = true;
    c->thread = std::this_thread::get_id();
    c->window = window;
    c->drawable = drawable;
    t_current = c;
    t_currentDc = dc;
    return finish(TRUE);
}

BOOL wglDeleteContext(HGLRC handle) {
    std::string error;
    Display* display = GetDisplay(&error);
    std::vector<DoomedDrawables> toDestroy;
    std::unique_ptr<Context> doomed;
    {
        std::lock_guard<std::mutex> lock(GlLock());
        Context* c = Live(handle);
        if (!c || !display) {
            ::SetLastError(ERROR_INVALID_HANDLE);
            return FALSE;
        }
        if (c->current && c->thread != std::this_thread::get_id()) {
            ::SetLastError(ERROR_BUSY);
            return FALSE;
        }
        if (c == t_current) ReleaseCurrentLocked(display, &toDestroy);
        Contexts().erase(c);
        doomed.reset(c);
        XGuard x(XLock());
        glXDestroyContext(display, c->glx);
    }
    for (const DoomedDrawables& d : toDestroy) DestroyDrawables(display, d);
    return TRUE;
}

BOOL wglShareLists(HGLRC first, HGLRC second) {
    std::string error;
    Display* display = GetDisplay(&error);
    std::lock_guard<std::mutex> lock(GlLock());
    Context* from = Live(first);
    Context* to = Live(second);
    if (!from || !to || !display) {
        ::SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    if (from->shareGroup == to->shareGroup) return TRUE;
    // GLX shares only from a context's creation on, so the second context is
    // made anew sharing; that loses nothing only while it holds no objects
    // (never made current) and no other context shares with it.
    const bool alone = std::none_of(Contexts().begin(), Contexts().end(), [to](const Context* c) {
        return c != to && c->shareGroup == to->shareGroup;
    });
    if (to->everCurrent || !alone) {
        ::SetLastError(ERROR_BUSY);
        return FALSE;
    }
    GLXContext made = nullptr;
    {
        XGuard x(XLock());
        XErrorTrap trap(display);
        made = glXCreateNewContext(display, to->config, GLX_RGBA_TYPE, from->glx, True);
        if (trap.Failed() && made) {
            glXDestroyContext(display, made);
            made = nullptr;
        }
        if (made) glXDestroyContext(display, to->glx);
    }
    if (!made) {
        platform::Log(platform::LogLevel::Warning, "GL: wglShareLists: the X display refuses to share between the "
                                                   "two contexts");
        ::SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    to->glx = made;
    to->shareGroup = from->shareGroup;
    return TRUE;
}

HGLRC wglGetCurrentContext() {
    return reinterpret_cast<HGLRC>(t_current);
}

HDC wglGetCurrentDC() {
    return t_current ? t_currentDc : nullptr;
}

BOOL SwapBuffers(HDC dc) {
    HWND window = WindowOfDc(dc);
    if (!window || !t_current || t_current->window != window) {
        ::SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    Context* c = t_current;
    std::string ignored;
    Display* display = GetDisplay(&ignored);
    RECT client{0, 0, 0, 0};
    GetClientRect(window, &client);
    // The window's X child window, once its top-level window is on the screen.
    const unsigned long child = c->visualId ? platform::display::ChildWindowFor(window, c->visualId) : 0;
    int width = 0, height = 0;
    bool doubleBuffer = false, onChild = false;
    {
        std::lock_guard<std::mutex> lock(GlLock());
        auto it = Windows().find(window);
        if (it == Windows().end()) return FALSE;
        GlWindow& w = it->second;
        onChild = w.glxWindow && c->drawable == w.glxWindow;
        if (onChild) {
            w.width = std::max<int>(1, client.right), w.height = std::max<int>(1, client.bottom);
        }
        width = w.width;
        height = w.height;
        doubleBuffer = PixelFormats()[static_cast<size_t>(w.format - 1)].doubleBuffer;
    }
    // Read the drawable itself (not a frame buffer object the caller may have
    // bound), byte-packed, leaving the caller's settings as they were.
    using BindFramebuffer = void (*)(GLenum, GLuint);
    static const auto bind = reinterpret_cast<BindFramebuffer>(
        glXGetProcAddress(reinterpret_cast<const GLubyte*>("glBindFramebufferEXT")));
    GLint readFramebuffer = 0;
    if (bind) {
        glGetIntegerv(0x8CAA /* GL_READ_FRAMEBUFFER_BINDING */, &readFramebuffer);
        if (readFramebuffer) bind(0x8CA8 /* GL_READ_FRAMEBUFFER */, 0);
    }
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    glPushAttrib(GL_PIXEL_MODE_BIT);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    glPixelStorei(GL_PACK_SKIP_ROWS, 0);
    glPixelStorei(GL_PACK_SKIP_PIXELS, 0);
    glPixelStorei(GL_PACK_SWAP_BYTES, GL_FALSE);
    glPixelStorei(GL_PACK_LSB_FIRST, GL_FALSE);
    glReadBuffer(doubleBuffer ? GL_BACK : GL_FRONT);
    std::vector<unsigned char> rgba(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    glPopAttrib();
    glPopClientAttrib();
    if (bind && readFramebuffer) bind(0x8CA8, static_cast<GLuint>(readFramebuffer));

    // GL rows run bottom-up, image rows top-down.
    auto frame = std::make_shared<platform::Image>();
    frame->Create(width, height);
    for (int y = 0; y < height; ++y) {
        const unsigned char* row = rgba.data() + static_cast<size_t>(height - 1 - y) * static_cast<size_t>(width) * 4;
        for (int x = 0; x < width; ++x)
            frame->SetPixel(x, y, RGB(row[x * 4], row[x * 4 + 1], row[x * 4 + 2]));
    }
    // Then the frame goes to the screen.
    if (onChild && display) {
        XGuard x(XLock());
        if (doubleBuffer) glXSwapBuffers(display, c->drawable);
        else glFlush();
    }
    std::vector<DoomedDrawables> toDestroy;
    {
        std::lock_guard<std::mutex> lock(GlLock());
        auto it = Windows().find(window);
        if (it == Windows().end()) return FALSE;
        GlWindow& w = it->second;
        w.frame = std::move(frame);
        if (onChild) {
            w.childStale = false;
        } else if (child && display && AttachChild(w, child, c->config, display)) {
            // The window came onto the screen: later frames are drawn on its
            // child window, which shows this one when it is painted.
            bool made;
            {
                XGuard x(XLock());
                made = glXMakeContextCurrent(display, w.glxWindow, w.glxWindow, c->glx);
            }
            if (made) {
                c->drawable = w.glxWindow;
                w.childStale = true;
                if (w.contextsOnIt == 1 && w.pbuffer) {
                    toDestroy.push_back(DoomedDrawables{nullptr, w.pbuffer, 0, false});
                    w.pbuffer = 0;
                }
                w.width = std::max<int>(1, client.right), w.height = std::max<int>(1, client.bottom);
            }
        }
    }
    for (const DoomedDrawables& d : toDestroy) DestroyDrawables(display, d);
    InvalidateRect(window, nullptr, FALSE);
    return TRUE;
}

uint64_t platform::GlShareGroup(HGLRC context) {
    if (!context) return 0;
    std::lock_guard<std::mutex> lock(GlLock());
    const Context* c = Live(context);
    return c ? c->shareGroup : 0;
}

std::string platform::GlDisplayName(std::string* error) {
    Display* display = GetDisplay(error);
    if (!display) return std::string();
    XGuard x(XLock());
    return DisplayString(display);
}
