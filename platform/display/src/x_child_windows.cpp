// Child X windows of GL windows inside their top-level's X window: their
// place and shape follow the window tree, their lost contents invalidate the
// window on its owner thread.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/shape.h>
#include <cairo-xlib.h>
#include <cairo.h>

#include <algorithm>
#include <vector>

#include "display_impl.h"
#include "platform/detail/display_calls.h"
#include "platform/detail/x_child_windows.h"
#include "platform/winapi.h"

namespace platform::display {

namespace {

using XGuard = std::lock_guard<XMutex>;

// A child X window. Guarded by TableLock().
struct ChildEntry {
    HWND top = nullptr;
    // The thread that AnswerExpose sends the exposure record to.
    DWORD ownerThread = 0;
    Window window = 0;
    // Kept for PutOnChildWindow, whose cairo surface must be made with the visual the window was
    // created with.
    Visual* visual = nullptr;
    // Owned by the entry: each place that erases the entry frees it first.
    Colormap colormap = 0;
    RECT place{0, 0, 0, 0};  // in the top-level X window
    RECT shape{0, 0, 0, 0};  // the visible part, in the child window
    // The state last asked of the server; ApplyLocked maps or unmaps only when the wanted state
    // differs from it.
    bool mapped = false;
    bool exposed = true;     // new windows show nothing of their own yet
};

std::map<HWND, ChildEntry>& Children() {
    static auto* m = new std::map<HWND, ChildEntry>;
    return *m;
}

// Where a window's client area lies in its top-level window and what its
// ancestors' client areas leave of it. Calls the window tree (no lock held).
struct ChildPlace {
    HWND top = nullptr;
    RECT place{0, 0, 0, 0};
    RECT shape{0, 0, 0, 0};
    bool shown = false;
};

// Works in screen coordinates, then converts twice: place is relative to the top-level's window
// rectangle, frame included, because its X window covers all of that; shape is relative to the
// child itself. With the top-level at (100,100) and a 200x100 client area at (110,140), place is
// {10,40,210,140}; if an ancestor leaves only the left 150 pixels, shape is {0,0,150,100}.
ChildPlace PlaceOf(HWND window) {
    ChildPlace p;
    p.top = platform::ui::TopLevelWindow(window);
    RECT topRect, client;
    if (!p.top || p.top == window || !GetWindowRect(p.top, &topRect) || !GetClientRect(window, &client)) return p;
    POINT origin{0, 0};
    ClientToScreen(window, &origin);
    // X windows cannot have a zero width or height, so an empty client area counts as one pixel.
    CRect screen(origin.x, origin.y, origin.x + std::max<LONG>(1, client.right),
                 origin.y + std::max<LONG>(1, client.bottom));
    CRect visible = screen;
    // Steps to the parent before intersecting, so the window's own client area is not applied
    // again, while that of the top-level window is the last one applied.
    for (HWND a = window; a && a != p.top;) {
        a = GetParent(a);
        if (!a) break;
        RECT ac;
        GetClientRect(a, &ac);
        POINT ao{0, 0};
        ClientToScreen(a, &ao);
        CRect area(ao.x, ao.y, ao.x + ac.right, ao.y + ac.bottom);
        visible.IntersectRect(&visible, &area);
    }
    p.place = RECT{screen.left - topRect.left, screen.top - topRect.top, screen.right - topRect.left,
                   screen.bottom - topRect.top};
    visible.OffsetRect(-screen.left, -screen.top);
    p.shape = visible;
    p.shown = IsWindowVisible(window) && !visible.IsRectEmpty();
    return p;
}

// Applies a place to a child window. XLock() and TableLock() held.
void ApplyLocked(Display* display, ChildEntry& e, const ChildPlace& p, bool force) {
    // The entry remembers what the server was last told, so an unchanged window costs no request.
    // A new entry holds zero rectangles that were never sent; force sends its place and shape even
    // if they happen to equal those.
    if (force || !SameRect(e.place, p.place)) {
        e.place = p.place;
        XMoveResizeWindow(display, e.window, p.place.left, p.place.top,
                          static_cast<unsigned>(p.place.right - p.place.left),
                          static_cast<unsigned>(p.place.bottom - p.place.top));
    }
    if (force || !SameRect(e.shape, p.shape)) {
        e.shape = p.shape;
        XRectangle r{static_cast<short>(p.shape.left), static_cast<short>(p.shape.top),
                     static_cast<unsigned short>(std::max<LONG>(0, p.shape.right - p.shape.left)),
                     static_cast<unsigned short>(std::max<LONG>(0, p.shape.bottom - p.shape.top))};
        XShapeCombineRectangles(display, e.window, ShapeBounding, 0, 0, &r, 1, ShapeSet, YXBanded);
    }
    // Comes after the move and the shape, so that a window being mapped appears at once in its
    // right place and clipped.
    if (p.shown != e.mapped) {
        e.mapped = p.shown;
        if (p.shown) XMapWindow(display, e.window);
        else XUnmapWindow(display, e.window);
    }
}

}  // namespace

// The first call asks the server and the answer is kept for the life of the process, whatever
// display is passed later. Callers hold XLock().
bool HasShapes(Display* display) {
    int event = 0, error = 0;
    static const bool has = XShapeQueryExtension(display, &event, &error) != 0;
    return has;
}

// Returns the existing X window or makes one; 0 means none could be had, and then nothing is
// recorded. The visual id matters only on creation: a later call with another id still gets the
// first window.
unsigned long ChildWindowFor(HWND window, unsigned long visualId) {
    Display* display = OpenConnection();
    if (!display || PictureScale() != 1) return 0;
    {
        std::lock_guard<std::mutex> t(TableLock());
        auto it = Children().find(window);
        if (it != Children().end()) return it->second.window;
    }
    const ChildPlace p = PlaceOf(window);
    if (!p.top) return 0;
    const DWORD tid = GetWindowThreadProcessId(window, nullptr);
    XGuard x(XLock());
    if (!HasShapes(display)) return 0;
    std::lock_guard<std::mutex> t(TableLock());
    // Looked up again because no lock was held during PlaceOf, and another thread may have added
    // the entry meanwhile.
    auto it = Children().find(window);
    if (it != Children().end()) return it->second.window;
    // The top-level gets its X window when first shown; until then there is no parent to create
    // in.
    Window parent = XWindowOfLocked(p.top);
    if (!parent) return 0;
    XVisualInfo wanted{};
    wanted.visualid = visualId;
    int count = 0;
    XVisualInfo* info = XGetVisualInfo(display, VisualIDMask, &wanted, &count);
    if (!info || count < 1) {
        if (info) XFree(info);
        return 0;
    }
    // The visual belongs to the display connection and outlives the list freed below.
    Visual* visual = info->visual;
    const int depth = info->depth;
    XFree(info);
    ChildEntry e;
    e.top = p.top;
    e.ownerThread = tid;
    e.visual = visual;
    e.colormap = XCreateColormap(display, RootWindow(display, DefaultScreen(display)), visual, AllocNone);
    XSetWindowAttributes attributes{};
    // A window whose visual or depth differs from its parent's needs its own colormap and border
    // pixel; the defaults are taken from the parent and would make the creation fail with
    // BadMatch.
    attributes.colormap = e.colormap;
    attributes.border_pixel = 0;
    attributes.background_pixmap = None;
    attributes.bit_gravity = NorthWestGravity;
    // Only exposure: the pointer's events go on to the top-level window.
    attributes.event_mask = ExposureMask;
    e.window = XCreateWindow(display, parent, p.place.left, p.place.top,
                             static_cast<unsigned>(std::max<LONG>(1, p.place.right - p.place.left)),
                             static_cast<unsigned>(std::max<LONG>(1, p.place.bottom - p.place.top)), 0, depth,
                             InputOutput, visual, CWColormap | CWBorderPixel | CWBackPixmap | CWBitGravity | CWEventMask,
                             &attributes);
    ApplyLocked(display, e, p, true);
    Children()[window] = e;
    XFlush(display);
    return e.window;
}

void PlaceChildWindow(HWND window) {
    Display* display = OpenConnection();
    if (!display) return;
    {
        std::lock_guard<std::mutex> t(TableLock());
        // Windows without an entry leave here, before the walk through the window tree.
        if (!Children().count(window)) return;
    }
    const ChildPlace p = PlaceOf(window);
    XGuard x(XLock());
    std::lock_guard<std::mutex> t(TableLock());
    auto it = Children().find(window);
    if (it == Children().end()) return;
    ApplyLocked(display, it->second, p, false);
    XFlush(display);
}

// Reads and clears the flag under one lock, so an exposure arriving afterwards is kept for the
// next call. The first call for a new window gives true.
bool TakeChildExposed(HWND window) {
    std::lock_guard<std::mutex> t(TableLock());
    auto it = Children().find(window);
    if (it == Children().end()) return false;
    const bool exposed = it->second.exposed;
    it->second.exposed = false;
    return exposed;
}

// Draws straight into the X window and keeps no copy, unlike the top-level's pixmap; lost contents
// come back only when the owner draws again.
void PutOnChildWindow(HWND window, cairo_surface_t* image) {
    Display* display = OpenConnection();
    if (!display || !image) return;
    cairo_surface_flush(image);
    XGuard x(XLock());
    std::lock_guard<std::mutex> t(TableLock());
    auto it = Children().find(window);
    if (it == Children().end()) return;
    const ChildEntry& e = it->second;
    // The size last sent to the server, not asked back from it.
    const int width = e.place.right - e.place.left, height = e.place.bottom - e.place.top;
    cairo_surface_t* target = cairo_xlib_surface_create(display, e.window, e.visual, width, height);
    cairo_t* cr = cairo_create(target);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(cr, image, 0, 0);
    // Only the part both have is filled: with a window 300 wide and an image 280 wide, the last 20
    // columns keep what they showed.
    cairo_rectangle(cr, 0, 0, std::min(width, cairo_image_surface_get_width(image)),
                    std::min(height, cairo_image_surface_get_height(image)));
    cairo_fill(cr);
    cairo_destroy(cr);
    cairo_surface_flush(target);
    cairo_surface_destroy(target);
    XFlush(display);
}

void DestroyChildWindow(HWND window) {
    Display* display = OpenConnection();
    if (!display) return;
    XGuard x(XLock());
    std::lock_guard<std::mutex> t(TableLock());
    auto it = Children().find(window);
    // Also the way out when ForgetChildrenLocked has already dropped the entry with its top-level,
    // so nothing is destroyed twice.
    if (it == Children().end()) return;
    XDestroyWindow(display, it->second.window);
    XFreeColormap(display, it->second.colormap);
    Children().erase(it);
    XFlush(display);
}

void PlaceChildrenOf(HWND top) {
    // The handles are collected first because PlaceChildWindow takes TableLock() itself, and that
    // mutex is not recursive. A window destroyed in between is simply not found there.
    std::vector<HWND> windows;
    {
        std::lock_guard<std::mutex> t(TableLock());
        for (auto& [hwnd, e] : Children())
            if (e.top == top) windows.push_back(hwnd);
    }
    for (HWND hwnd : windows) PlaceChildWindow(hwnd);
}

// Drops the entry of the window itself and those of all child windows inside it. Called with
// XLock() and TableLock() held, before the top-level's X window is destroyed.
void ForgetChildrenLocked(Display* display, HWND window) {
    auto& children = Children();
    for (auto it = children.begin(); it != children.end();) {
        if (it->first == window) {
            XDestroyWindow(display, it->second.window);
            XFreeColormap(display, it->second.colormap);
            it = children.erase(it);
        } else if (it->second.top == window) {
            // The server destroys the subwindows of a destroyed window.
            XFreeColormap(display, it->second.colormap);
            it = children.erase(it);
        } else {
            ++it;
        }
    }
}

// The map is keyed by HWND, so the X window is found by a linear search. The outputs are written
// only when the result is true.
bool ChildExposedLocked(const XExposeEvent& event, HWND* window, DWORD* ownerThread) {
    for (auto& [hwnd, e] : Children()) {
        if (e.window != event.window) continue;
        // Set for each part of a series, though the owner is told once: parts with counts 2, 1 and
        // 0 set it three times and post one record.
        e.exposed = true;
        *window = hwnd;
        *ownerThread = e.ownerThread;
        return true;
    }
    return false;
}

}  // namespace platform::display
