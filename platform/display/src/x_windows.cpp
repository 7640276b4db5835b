// Top-level windows as X windows, and their pictures.
//
// A top-level window gets its X window when first shown: the whole window
// rectangle (frame and caption included, drawn by the platform itself, so
// the window manager is asked for no decorations through _MOTIF_WM_HINTS),
// at the window's screen position; an owned window names its owner's X
// window in WM_TRANSIENT_FOR; popups without a caption (menus, lists, tips)
// are override-redirect, so no window manager moves or frames them. A window
// with a region (SetWindowRgn) has it as its X window's shape, so the
// desktop shows through where the region leaves the window out.
//
// Pictures: the window's backing image is its back buffer. When its owner
// thread's queue runs empty, the windows of that thread that wait for
// painting are updated, and a backing image that was drawn into is put into
// the window's server pixmap with cairo-xlib and copied onto the window.
// Expose is answered from the pixmap by the display thread.
#include <X11/Xatom.h>
#include <X11/Xcursor/Xcursor.h>
#include <X11/extensions/Xfixes.h>
#include <X11/extensions/shape.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <cairo-xlib.h>
#include <cairo.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "display_impl.h"
#include "platform/detail/display_calls.h"
#include "platform/detail/drawing_internal.h"
#include "platform/display.h"
#include "platform/messages.h"
#include "platform/sync.h"
#include "platform/text.h"
#include "platform/winapi.h"
#include "platform/cursor.h"
#include "platform/winconst.h"

namespace platform::display {

namespace {

using XGuard = std::lock_guard<XMutex>;

// _MOTIF_WM_HINTS: flags (decorations given), functions, decorations (none).
struct MotifHints {
    unsigned long flags, functions, decorations;
    long inputMode;
    unsigned long status;
};

::Cursor XCursorOf(Display* display, HCURSOR cursor);

// A window's region (SetWindowRgn) as the rectangles of its X window's
// shape, in screen pixels; `shaped` is false for a window without one.
struct TopLevelShape {
    bool shaped = false;
    std::vector<XRectangle> rectangles;
};

// Reads the window tree: called before XLock() is taken.
TopLevelShape ShapeOfWindow(HWND top, int scale) {
    TopLevelShape shape;
    CRgn region;
    if (!region.CreateRectRgn(0, 0, 0, 0) || GetWindowRgn(top, region) == RGN_ERROR) return shape;
    shape.shaped = true;
    const cairo_region_t* pixels = platform::drawing::RegionOf(&region);
    const int count = pixels ? cairo_region_num_rectangles(pixels) : 0;
    for (int i = 0; i < count; ++i) {
        cairo_rectangle_int_t r;
        cairo_region_get_rectangle(pixels, i, &r);
        // The X window's coordinates are 16-bit: the part beyond them lies
        // outside every window.
        const long left = std::clamp<long>(static_cast<long>(r.x) * scale, -32768, 32767);
        const long top_ = std::clamp<long>(static_cast<long>(r.y) * scale, -32768, 32767);
        const long right = std::clamp<long>(static_cast<long>(r.x + r.width) * scale, -32768, 32767);
        const long bottom = std::clamp<long>(static_cast<long>(r.y + r.height) * scale, -32768, 32767);
        if (right <= left || bottom <= top_) continue;
        shape.rectangles.push_back(XRectangle{static_cast<short>(left), static_cast<short>(top_),
                                              static_cast<unsigned short>(right - left),
                                              static_cast<unsigned short>(bottom - top_)});
    }
    return shape;
}

// Gives the X window the window's region as its shape, or takes a shape it
// had away. XLock() and TableLock() held.
void ApplyShapeLocked(Display* display, XWindowEntry& entry, const TopLevelShape& shape) {
    if (!HasShapes(display) || (!shape.shaped && !entry.shaped)) return;
    if (shape.shaped)
        XShapeCombineRectangles(display, entry.window, ShapeBounding, 0, 0,
                                const_cast<XRectangle*>(shape.rectangles.data()),
                                static_cast<int>(shape.rectangles.size()), ShapeSet, Unsorted);
    else
        XShapeCombineMask(display, entry.window, ShapeBounding, 0, 0, None, ShapeSet);
    entry.shaped = shape.shaped;
}

bool IsPopupWithoutCaption(DWORD style) {
    return (style & WS_POPUP) && (style & WS_CAPTION) != WS_CAPTION && !(style & WS_THICKFRAME);
}

std::string Utf8Text(HWND hwnd) {
    int n = GetWindowTextLengthW(hwnd);
    std::wstring text(static_cast<size_t>(std::max(0, n)) + 1, L'\0');
    int got = GetWindowTextW(hwnd, text.data(), n + 1);
    text.resize(static_cast<size_t>(std::max(0, got)));
    return WideToUtf8(text);
}

void SetTitleLocked(Display* display, Window window, const std::string& title) {
    const Atoms& a = GetAtoms();
    XChangeProperty(display, window, a.netWmName, a.utf8String, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(title.data()), static_cast<int>(title.size()));
    // WM_NAME as the conventions of X clients want it: Latin-1 text as
    // STRING, other text as COMPOUND_TEXT (never UTF-8 bytes called STRING),
    // for window managers and tools that read only WM_NAME.
    char* list[] = {const_cast<char*>(title.c_str())};
    XTextProperty name{};
    if (Xutf8TextListToTextProperty(display, list, 1, XStdICCTextStyle, &name) >= Success && name.value) {
        XSetWMName(display, window, &name);
        XFree(name.value);
    } else {
        XStoreName(display, window, title.c_str());
    }
}

// Makes the X window of a top-level window that has none. Owner thread.
Window MakeXWindow(Display* display, HWND top) {
    RECT r;
    GetWindowRect(top, &r);
    DWORD style = static_cast<DWORD>(GetWindowLongPtrW(top, GWL_STYLE));
    HWND owner = GetWindow(top, GW_OWNER);
    std::string title = Utf8Text(top);
    DWORD tid = GetWindowThreadProcessId(top, nullptr);
    const HCURSOR current = GetCursor();
    int width = std::max<LONG>(1, r.right - r.left), height = std::max<LONG>(1, r.bottom - r.top);
    // The X window in screen pixels.
    const int s = PictureScale();
    const RECT placed{r.left * s, r.top * s, (r.left + width) * s, (r.top + height) * s};
    const TopLevelShape shape = ShapeOfWindow(top, s);

    XGuard x(XLock());
    {
        std::lock_guard<std::mutex> t(TableLock());
        if (Window existing = XWindowOfLocked(top)) return existing;
    }
    int screen = DefaultScreen(display);
    XSetWindowAttributes attributes{};
    attributes.background_pixmap = None;
    attributes.bit_gravity = NorthWestGravity;
    attributes.override_redirect = IsPopupWithoutCaption(style) ? True : False;
    attributes.event_mask = ExposureMask | StructureNotifyMask | ButtonPressMask | ButtonReleaseMask |
                            PointerMotionMask | EnterWindowMask | LeaveWindowMask | KeyPressMask | KeyReleaseMask |
                            FocusChangeMask;
    Window window = XCreateWindow(display, RootWindow(display, screen), placed.left, placed.top,
                                  static_cast<unsigned>(width * s), static_cast<unsigned>(height * s), 0,
                                  CopyFromParent, InputOutput, CopyFromParent,
                                  CWBackPixmap | CWBitGravity | CWOverrideRedirect | CWEventMask, &attributes);
    const Atoms& a = GetAtoms();
    MotifHints hints{2, 0, 0, 0, 0};
    XChangeProperty(display, window, a.motifHints, a.motifHints, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(&hints), 5);
    Atom protocols[] = {a.wmDeleteWindow};
    XSetWMProtocols(display, window, protocols, 1);
    MarkDropAware(display, window);
    XSizeHints size{};
    size.flags = USPosition | USSize | PPosition | PSize;
    size.x = placed.left, size.y = placed.top, size.width = width * s, size.height = height * s;
    XSetWMNormalHints(display, window, &size);
    XWMHints wm{};
    wm.flags = InputHint;
    wm.input = True;
    XSetWMHints(display, window, &wm);
    XClassHint cls{const_cast<char*>("veltra"), const_cast<char*>("Veltra")};
    XSetClassHint(display, window, &cls);
    SetTitleLocked(display, window, title);
    // The cursor is shown by defining it on the X windows when it changes; a
    // window made later shows the current one from the start, or it would
    // show none until the cursor changes again (setting the cursor it already
    // has changes nothing).
    if (current) XDefineCursor(display, window, XCursorOf(display, current));
    XWindowEntry entry;
    entry.hwnd = top;
    entry.ownerThread = tid;
    entry.window = window;
    entry.gc = XCreateGC(display, window, 0, nullptr);
    entry.geometry = placed;
    entry.inputContext = MakeInputContext(display, window);
    std::lock_guard<std::mutex> t(TableLock());
    if (owner) {
        HWND ownerTop = owner;  // the owner is a top-level window
        if (Window ow = XWindowOfLocked(ownerTop)) XSetTransientForHint(display, window, ow);
    }
    ApplyShapeLocked(display, entry, shape);
    XWindows()[window] = entry;
    return window;
}

void Shown(HWND top, bool visible) {
    Display* display = OpenConnection();
    if (!display) return;
    if (!visible) {
        XGuard x(XLock());
        std::lock_guard<std::mutex> t(TableLock());
        Window window = XWindowOfLocked(top);
        if (!window) return;
        XUnmapWindow(display, window);
        XWindows()[window].mapped = false;
        XFlush(display);
        return;
    }
    Window window = MakeXWindow(display, top);
    XGuard x(XLock());
    std::lock_guard<std::mutex> t(TableLock());
    XWindows()[window].mapped = true;
    XMapRaised(display, window);
    XFlush(display);
}

void Changed(HWND top) {
    Display* display = OpenConnection();
    if (!display) return;
    RECT r;
    if (!GetWindowRect(top, &r)) return;
    std::string title = Utf8Text(top);
    const int s = PictureScale();
    const TopLevelShape shape = ShapeOfWindow(top, s);
    XGuard x(XLock());
    std::lock_guard<std::mutex> t(TableLock());
    Window window = XWindowOfLocked(top);
    if (!window) return;
    XWindowEntry& e = XWindows()[window];
    int width = std::max<LONG>(1, r.right - r.left), height = std::max<LONG>(1, r.bottom - r.top);
    RECT wanted{r.left * s, r.top * s, (r.left + width) * s, (r.top + height) * s};
    // A change that the X window reported itself goes no further.
    if (!SameRect(wanted, e.geometry)) {
        e.geometry = wanted;
        XMoveResizeWindow(display, window, wanted.left, wanted.top, static_cast<unsigned>(width * s),
                          static_cast<unsigned>(height * s));
    }
    SetTitleLocked(display, window, title);
    ApplyShapeLocked(display, e, shape);
    XFlush(display);
}

void Destroyed(HWND top) {
    Display* display = OpenConnection();
    if (!display) return;
    XGuard x(XLock());
    std::lock_guard<std::mutex> t(TableLock());
    ForgetChildrenLocked(display, top);
    Window window = XWindowOfLocked(top);
    if (!window) return;
    XWindowEntry& e = XWindows()[window];
    if (e.inputContext) XDestroyIC(e.inputContext);
    if (e.pixmap) XFreePixmap(display, e.pixmap);
    if (e.gc) XFreeGC(display, e.gc);
    XDestroyWindow(display, window);
    XWindows().erase(window);
    XFlush(display);
}

// The thread activated a top-level window: its X window takes the keyboard,
// as a window manager gives it to the window a person activates, so that
// the keys go on reaching the program when a dialog closes (the server gives
// the focus of an unmapped window to the root), and it comes to the front as
// an activated window does (a plot window brought to the front over the
// others), with the windows it owns above it and the topmost windows (each
// with the windows it owns) and popups above all. Only while the keyboard is with the process's windows or
// with none: another program keeps it and stays in front.
// Set while the thread activates a window because the server gave it the
// focus (ActivateFromServer): that focus is not set again.
thread_local bool t_activatingFromServer = false;

// The shown X windows to raise, lowest first, for the activation of `top`:
// its own, then the windows it owns (and theirs), then the topmost ones (each
// followed by the windows it owns), then the popups without a caption. Asked of the window tree with no lock held.
std::vector<Window> FrontOrder(HWND top) {
    std::vector<std::pair<Window, HWND>> shown;
    {
        std::lock_guard<std::mutex> t(TableLock());
        for (const auto& [window, e] : XWindows())
            if (e.mapped) shown.emplace_back(window, e.hwnd);
    }
    std::vector<Window> order;
    std::vector<HWND> owners{top};
    for (size_t i = 0; i < owners.size() && i < shown.size() + 1; ++i) {
        for (const auto& [window, hwnd] : shown) {
            if (owners[i] != hwnd && GetWindow(hwnd, GW_OWNER) != owners[i]) continue;
            if (std::find(order.begin(), order.end(), window) != order.end()) continue;
            order.push_back(window);
            if (hwnd != owners[i]) owners.push_back(hwnd);
        }
    }
    for (bool popups : {false, true}) {
        for (const auto& [window, hwnd] : shown) {
            const DWORD style = static_cast<DWORD>(GetWindowLongPtrW(hwnd, GWL_STYLE));
            const bool front = popups ? IsPopupWithoutCaption(style)
                                      : (GetWindowLongPtrW(hwnd, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
            if (front && std::find(order.begin(), order.end(), window) == order.end()) order.push_back(window);
        }
    }
    // A window stays above the window that owns it, also where that one is
    // topmost (a dialog that a topmost wizard opens): the windows a topmost
    // window owns (and theirs) go right after it, those raised before it
    // first.
    auto hwndOf = [&](Window window) {
        for (const auto& [w, hwnd] : shown)
            if (w == window) return hwnd;
        return static_cast<HWND>(nullptr);
    };
    // The steps from a window up to an owner, 0 when it does not own it.
    auto ownedBy = [](HWND hwnd, HWND owner) {
        int depth = 1;
        for (HWND o = hwnd ? GetWindow(hwnd, GW_OWNER) : nullptr; o && depth < 64; o = GetWindow(o, GW_OWNER), ++depth)
            if (o == owner) return depth;
        return 0;
    };
    for (size_t j = 0; j < order.size(); ++j) {
        const HWND owner = hwndOf(order[j]);
        if (!owner || !(GetWindowLongPtrW(owner, GWL_EXSTYLE) & WS_EX_TOPMOST)) continue;
        // Those not raised yet, then those raised before it in their order;
        // each above the window that owns it.
        std::vector<Window> before, owned;
        for (const auto& [window, hwnd] : shown)
            if (std::find(order.begin(), order.end(), window) == order.end() && ownedBy(hwnd, owner))
                owned.push_back(window);
        for (size_t i = 0; i < j; ++i) (ownedBy(hwndOf(order[i]), owner) ? owned : before).push_back(order[i]);
        if (owned.empty()) continue;
        std::stable_sort(owned.begin(), owned.end(), [&](Window a, Window b) {
            return ownedBy(hwndOf(a), owner) < ownedBy(hwndOf(b), owner);
        });
        std::vector<Window> after;
        for (size_t i = j + 1; i < order.size(); ++i)
            if (std::find(owned.begin(), owned.end(), order[i]) == owned.end()) after.push_back(order[i]);
        before.push_back(order[j]);
        const size_t at = before.size() - 1;
        before.insert(before.end(), owned.begin(), owned.end());
        before.insert(before.end(), after.begin(), after.end());
        order.swap(before);
        j = at;
    }
    return order;
}

void Activated(HWND top) {
    if (t_activatingFromServer) return;
    Display* display = OpenConnection();
    if (!display) return;
    const std::vector<Window> front = FrontOrder(top);
    XGuard x(XLock());
    Window window;
    {
        std::lock_guard<std::mutex> t(TableLock());
        window = XWindowOfLocked(top);
        if (!window || !XWindows()[window].mapped) return;
    }
    XWindowAttributes a;
    if (!XGetWindowAttributes(display, window, &a) || a.map_state != IsViewable || a.override_redirect) return;
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(display, &focus, &revert);
    if (focus != window && focus != None && focus != PointerRoot && focus != DefaultRootWindow(display)) {
        std::lock_guard<std::mutex> t(TableLock());
        if (XWindows().find(focus) == XWindows().end()) return;
    }
    for (Window w : front) XRaiseWindow(display, w);
    if (focus != window) XSetInputFocus(display, window, RevertToParent, CurrentTime);
    XFlush(display);
}

// The first window of the process chooses the display.
void Created(HWND) { CurrentDisplay(); }

// On the desktop, without a driver, the person drives.
bool PersonDrives() { return OpenConnection() != nullptr; }

// _NET_WM_MOVERESIZE directions by hit-test code (HTLEFT 10 .. HTBOTTOMRIGHT 17).
long MoveResizeDirection(UINT hit) {
    switch (hit) {
        case HTTOPLEFT: return 0;
        case HTTOP: return 1;
        case HTTOPRIGHT: return 2;
        case HTRIGHT: return 3;
        case HTBOTTOMRIGHT: return 4;
        case HTBOTTOM: return 5;
        case HTBOTTOMLEFT: return 6;
        case HTLEFT: return 7;
        default: return 8;  // move
    }
}

// Asks the window manager to move or size the window with the pointer: the
// button's implicit grab is let go, so that the manager can grab the pointer.
void MoveResize(HWND top, UINT hit, POINT screen) {
    Display* display = OpenConnection();
    if (!display) return;
    XGuard x(XLock());
    Window window;
    {
        std::lock_guard<std::mutex> t(TableLock());
        window = XWindowOfLocked(top);
    }
    if (!window) return;
    XUngrabPointer(display, CurrentTime);
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = window;
    e.xclient.message_type = GetAtoms().netWmMoveResize;
    e.xclient.format = 32;
    e.xclient.data.l[0] = screen.x;
    e.xclient.data.l[1] = screen.y;
    e.xclient.data.l[2] = MoveResizeDirection(hit);
    e.xclient.data.l[3] = Button1;
    e.xclient.data.l[4] = 1;  // a normal application
    XSendEvent(display, DefaultRootWindow(display), False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
    XFlush(display);
}

// The part `r` of a backing image, each pixel a square of `s` x `s`, with
// the fourth byte of every pixel set. The backing image leaves that byte
// undefined (a bitmap put on it brings its own, often 0) and cairo-xlib
// hands the bytes of an image of the window's format to the server as they
// are, so a program that reads the screen's 32-bit pixels (a screenshot
// tool taking the byte as alpha) showed such parts as holes. Null when no
// image could be made.
cairo_surface_t* OpaqueScaledPart(cairo_surface_t* image, const RECT& r, int s) {
    if (cairo_image_surface_get_format(image) != CAIRO_FORMAT_RGB24) return nullptr;
    const int w = static_cast<int>(r.right - r.left), h = static_cast<int>(r.bottom - r.top);
    cairo_surface_t* part = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w * s, h * s);
    if (cairo_surface_status(part) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(part);
        return nullptr;
    }
    const unsigned char* from = cairo_image_surface_get_data(image);
    const int fromStride = cairo_image_surface_get_stride(image);
    unsigned char* to = cairo_image_surface_get_data(part);
    const int toStride = cairo_image_surface_get_stride(part);
    for (int y = 0; y < h; ++y) {
        const auto* in = reinterpret_cast<const uint32_t*>(from + static_cast<ptrdiff_t>(r.top + y) * fromStride) + r.left;
        for (int dy = 0; dy < s; ++dy) {
            auto* out = reinterpret_cast<uint32_t*>(to + static_cast<ptrdiff_t>(y * s + dy) * toStride);
            for (int x = 0; x < w; ++x)
                for (int dx = 0; dx < s; ++dx) out[x * s + dx] = in[x] | 0xFF000000u;
        }
    }
    cairo_surface_mark_dirty(part);
    return part;
}

// Puts the part `r` of a backing image on its X window through the window's
// pixmap (all of it when the pixmap is new).
void Present(Display* display, HWND top, cairo_surface_t* image, RECT r) {
    cairo_surface_flush(image);
    int width = cairo_image_surface_get_width(image), height = cairo_image_surface_get_height(image);
    XGuard x(XLock());
    std::lock_guard<std::mutex> t(TableLock());
    Window window = XWindowOfLocked(top);
    if (!window) return;
    XWindowEntry& e = XWindows()[window];
    int screen = DefaultScreen(display);
    // The pixmap and the X window are in screen pixels, the image in the
    // window's own.
    const int s = PictureScale();
    if (!e.pixmap || e.pixmapWidth != width * s || e.pixmapHeight != height * s) {
        if (e.pixmap) XFreePixmap(display, e.pixmap);
        e.pixmap = XCreatePixmap(display, window, static_cast<unsigned>(width * s), static_cast<unsigned>(height * s),
                                 static_cast<unsigned>(DefaultDepth(display, screen)));
        e.pixmapWidth = width * s, e.pixmapHeight = height * s;
        r = RECT{0, 0, width, height};
    }
    r = RECT{std::max<LONG>(r.left, 0), std::max<LONG>(r.top, 0), std::min<LONG>(r.right, width),
             std::min<LONG>(r.bottom, height)};
    if (r.right <= r.left || r.bottom <= r.top) return;
    const unsigned w = static_cast<unsigned>(r.right - r.left), h = static_cast<unsigned>(r.bottom - r.top);
    cairo_surface_t* opaque = OpaqueScaledPart(image, r, s);
    if (!opaque) return;
    cairo_surface_t* target =
        cairo_xlib_surface_create(display, e.pixmap, DefaultVisual(display, screen), width * s, height * s);
    cairo_t* cr = cairo_create(target);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(cr, opaque, r.left * s, r.top * s);
    cairo_rectangle(cr, r.left * s, r.top * s, w * s, h * s);
    cairo_fill(cr);
    cairo_destroy(cr);
    cairo_surface_flush(target);
    cairo_surface_destroy(target);
    cairo_surface_destroy(opaque);
    XCopyArea(display, e.pixmap, window, e.gc, r.left * s, r.top * s, w * static_cast<unsigned>(s),
              h * static_cast<unsigned>(s), r.left * s, r.top * s);
    DrawCaretLocked(display, e);
    XFlush(display);
}

// The X cursor of a cursor handle: the standard cursors by their names in
// the cursor theme (the server's cursor font when there is none), named for
// other clients too (XFixes); any other cursor shows the arrow. Made once per
// name and kept. With XLock() held.
::Cursor XCursorOf(Display* display, HCURSOR cursor) {
    const char* name = "left_ptr";
    switch (platform::StandardCursorId(cursor)) {
        case 32513: name = "xterm"; break;                 // IDC_IBEAM
        case 32514: name = "watch"; break;                 // IDC_WAIT
        case 32515: name = "crosshair"; break;             // IDC_CROSS
        case 32516: name = "center_ptr"; break;            // IDC_UPARROW
        case 32642: name = "bottom_right_corner"; break;   // IDC_SIZENWSE
        case 32643: name = "bottom_left_corner"; break;    // IDC_SIZENESW
        case 32644: name = "sb_h_double_arrow"; break;     // IDC_SIZEWE
        case 32645: name = "sb_v_double_arrow"; break;     // IDC_SIZENS
        case 32646: name = "fleur"; break;                 // IDC_SIZEALL
        case 32648: name = "X_cursor"; break;              // IDC_NO
        case 32649: name = "hand2"; break;                 // IDC_HAND
        case 32650: name = "watch"; break;                 // IDC_APPSTARTING
        case 32651: name = "question_arrow"; break;        // IDC_HELP
        default: break;
    }
    static auto* made = new std::map<std::string, ::Cursor>;  // guarded by XLock()
    ::Cursor& c = (*made)[name];
    if (!c) {
        c = XcursorLibraryLoadCursor(display, name);
        if (c) XFixesSetCursorName(display, c, name);
    }
    return c;
}

// Shows the cursor in the X windows of the calling thread.
void CursorChanged(HCURSOR cursor) {
    Display* display = OpenConnection();
    if (!display) return;
    const DWORD tid = GetCurrentThreadId();
    XGuard x(XLock());
    const ::Cursor c = XCursorOf(display, cursor);
    std::lock_guard<std::mutex> t(TableLock());
    for (auto& [window, e] : XWindows())
        if (e.ownerThread == tid) XDefineCursor(display, window, c);
    XFlush(display);
}

struct CallsInstaller {
    CallsInstaller() {
        platform::ui::DisplayCalls calls{};
        calls.created = &Created;
        calls.shown = &Shown;
        calls.changed = &Changed;
        calls.destroyed = &Destroyed;
        calls.activated = &Activated;
        calls.personDrives = &PersonDrives;
        calls.moveResize = &MoveResize;
        calls.cursorChanged = &CursorChanged;
        calls.foreignDrag = &ForeignDragCall;
        platform::ui::SetDisplayCalls(calls);
    }
} g_callsInstaller;

}  // namespace

std::mutex& TableLock() {
    static auto* m = new std::mutex;
    return *m;
}

std::map<Window, XWindowEntry>& XWindows() {
    static auto* m = new std::map<Window, XWindowEntry>;
    return *m;
}

Window XWindowOfLocked(HWND hwnd) {
    for (auto& [window, e] : XWindows())
        if (e.hwnd == hwnd) return window;
    return 0;
}

void ActivateFromServer(HWND top) {
    if (GetActiveWindow() == top || !IsWindowEnabled(top) || !HasXFocus(top)) return;
    t_activatingFromServer = true;
    SetActiveWindow(top);
    t_activatingFromServer = false;
}

bool HasXFocus(HWND top) {
    Display* display = OpenConnection();
    if (!display) return false;
    XGuard x(XLock());
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(display, &focus, &revert);
    std::lock_guard<std::mutex> t(TableLock());
    return focus && focus == XWindowOfLocked(top);
}

unsigned long XWindowOf(HWND top) {
    std::lock_guard<std::mutex> t(TableLock());
    return XWindowOfLocked(top);
}

void PresentIdle() {
    Display* display = OpenConnection();
    if (!display) return;
    DWORD tid = GetCurrentThreadId();
    std::vector<HWND> tops;
    {
        std::lock_guard<std::mutex> t(TableLock());
        for (auto& [window, e] : XWindows())
            if (e.ownerThread == tid && e.mapped) tops.push_back(e.hwnd);
    }
    for (HWND top : tops) {
        if (platform::ui::TreeNeedsPaint(top)) UpdateWindow(top);
        // GL windows' child windows move first, so that what they uncover
        // is in the picture put on the window next.
        PlaceChildrenOf(top);
        RECT drawn{0, 0, 0, 0};
        cairo_surface_t* image = platform::ui::TakeBackingImage(top, &drawn);
        if (!image) continue;
        if (drawn.right > drawn.left && drawn.bottom > drawn.top) Present(display, top, image, drawn);
        cairo_surface_destroy(image);
    }
    SyncCaret(display);
}

void AnswerExpose(Display* display, const XExposeEvent& e) {
    HWND child = nullptr;
    DWORD owner = 0;
    {
        std::lock_guard<std::mutex> t(TableLock());
        auto it = XWindows().find(e.window);
        if (it == XWindows().end()) {
            // A GL window's child window: its owner repaints it, once for a
            // series of exposed parts.
            if (!ChildExposedLocked(e, &child, &owner) || e.count > 0) return;
        } else if (it->second.pixmap) {
            XWindowEntry& w = it->second;
            XCopyArea(display, w.pixmap, w.window, w.gc, e.x, e.y, static_cast<unsigned>(e.width),
                      static_cast<unsigned>(e.height), e.x, e.y);
            DrawCaretLocked(display, w);
            return;
        } else {
            return;
        }
    }
    auto record = std::make_unique<InputRecord>();
    record->kind = RecordKind::ChildExpose;
    record->window = child;
    platform::detail::PostRawInput(owner, std::move(record));
}

}  // namespace platform::display
