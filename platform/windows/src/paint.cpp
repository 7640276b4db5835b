// Painting: backing images of top-level windows, paint and window DCs,
// invalidation, the frame of windows, and rendering a window tree to an image.
#include <cairo.h>

#include <map>

#include "platform/detail/drawing_internal.h"
#include "platform/paint.h"
#include "platform/wnd.h"
#include "winapi_impl.h"

using namespace platform::ui;

namespace {

using Lock = std::lock_guard<std::recursive_mutex>;

// Backing images of top-level windows; guarded by TreeLock().
std::map<HWND, cairo_surface_t*>& Backings() {
    // Each entry owns one cairo reference, dropped when the image is resized, forgotten or
    // rendered anew. The map is never deleted, so it outlives static objects at exit.
    static auto* m = new std::map<HWND, cairo_surface_t*>;
    return *m;
}

// The part of each top-level window's backing image that DCs could draw
// into since the display last took it (window coordinates); guarded by
// TreeLock().
std::map<HWND, RECT>& Drawn() {
    static auto* m = new std::map<HWND, RECT>;
    return *m;
}

void AddDrawn(HWND top, const RECT& r) {
    if (r.right <= r.left || r.bottom <= r.top) return;
    // Keeps one bounding box per window: after (0,0,10,10), adding (20,5,30,15) gives (0,0,30,15),
    // including parts neither covered. Empty rectangles have been dropped, as they would stretch
    // the box.
    auto [it, added] = Drawn().emplace(top, r);
    if (added) return;
    RECT& u = it->second;
    u = RECT{std::min(u.left, r.left), std::min(u.top, r.top), std::max(u.right, r.right), std::max(u.bottom, r.bottom)};
}

HWND TopLevelOf(HWND hwnd) {
    // Climbs while a window is a child with a parent, so a popup with an owner counts as its own
    // top. A parent that can't be found gives null. The caller holds TreeLock().
    Window* w = Find(hwnd);
    while (w && (w->style & WS_CHILD) && w->parent) {
        hwnd = w->parent;
        w = Find(hwnd);
    }
    return w ? hwnd : nullptr;
}

// The backing image of a top-level window, made or resized to fit it.
cairo_surface_t* BackingLocked(HWND top) {
    Window* w = Find(top);
    if (!w) return nullptr;
    int width = std::max<LONG>(1, w->rect.right - w->rect.left);
    int height = std::max<LONG>(1, w->rect.bottom - w->rect.top);
    // The reference is to the map's own slot, null for a new window, so assigning s updates the
    // map. The caller gets a borrowed pointer.
    cairo_surface_t*& s = Backings()[top];
    // A changed size discards the old picture; the new one starts as plain button face until
    // windows paint again.
    if (s && (cairo_image_surface_get_width(s) != width || cairo_image_surface_get_height(s) != height)) {
        cairo_surface_destroy(s);
        s = nullptr;
    }
    if (!s) s = platform::drawing::NewImage(width, height, GetSysColor(COLOR_BTNFACE));
    return s;
}

// The position of a window's client area (or whole window) inside its
// top-level window, and the part of it that ancestors leave visible.
bool Placement(HWND hwnd, bool whole, POINT* origin, RECT* clip, HWND* top) {
    Window* w = Find(hwnd);
    if (!w) return false;
    RECT c = ClientInWindow(*w);
    int width = w->rect.right - w->rect.left, height = w->rect.bottom - w->rect.top;
    RECT area = whole ? RECT{0, 0, width, height} : c;  // in window coordinates
    POINT o{whole ? 0 : c.left, whole ? 0 : c.top};
    RECT visible = area;
    Window* cur = w;
    while ((cur->style & WS_CHILD) && cur->parent) {
        Window* p = Find(cur->parent);
        if (!p) return false;
        RECT pc = ClientInWindow(*p);
        // From cur's window coordinates to p's window coordinates.
        int dx = cur->rect.left + pc.left, dy = cur->rect.top + pc.top;
        // A child's rect is relative to its parent's client area. With the child at (10,20) and
        // the parent's client area starting at (3,25) inside its window, origin and visible move
        // by (13,45).
        o.x += dx, o.y += dy;
        visible = RECT{visible.left + dx, visible.top + dy, visible.right + dx, visible.bottom + dy};
        // Each ancestor's client area cuts the rectangle further, in that ancestor's coordinates,
        // so the cut must follow the shift.
        visible.left = std::max(visible.left, pc.left);
        visible.top = std::max(visible.top, pc.top);
        visible.right = std::min(visible.right, pc.right);
        visible.bottom = std::min(visible.bottom, pc.bottom);
        cur = p;
    }
    *origin = o;
    // Nothing visible is no failure: right becomes -1, below left, which is the mark MakeDc looks
    // for.
    if (visible.right <= visible.left || visible.bottom <= visible.top) visible = RECT{0, 0, 0, 0}, visible.right = -1;
    *clip = visible;
    *top = cur->hwnd;
    return true;
}

HDC MakeDc(HWND hwnd, bool whole) {
    Lock lock(TreeLock());
    POINT origin;
    RECT clip;
    HWND top;
    if (!Placement(hwnd, whole, &origin, &clip, &top)) return nullptr;
    cairo_surface_t* s = BackingLocked(top);
    if (!s) return nullptr;
    // A wholly hidden window still gets a working DC: a 1 x 1 clip with the origin far outside, so
    // its drawing lands off the clip, and nothing is reported as drawn.
    if (clip.right < clip.left) clip = RECT{0, 0, 1, 1}, origin = POINT{-100000, -100000};  // nothing visible
    else if (g_display.shown) AddDrawn(top, clip);
    platform::drawing::DcState* state = platform::drawing::NewDcState(s, origin, clip);
    state->window = hwnd;
    return reinterpret_cast<HDC>(state);
}

void FreeDc(HDC dc) { platform::drawing::FreeDcState(reinterpret_cast<platform::drawing::DcState*>(dc)); }

}  // namespace

namespace platform::ui {

void ForgetBacking(HWND hwnd) {
    Lock lock(TreeLock());
    auto it = Backings().find(hwnd);
    if (it == Backings().end()) return;
    cairo_surface_destroy(it->second);
    Backings().erase(it);
    Drawn().erase(hwnd);
}

cairo_surface_t* TakeBackingImage(HWND top, RECT* drawn) {
    Lock lock(TreeLock());
    // Reading the box also resets it, so each call reports what was drawable since the one before;
    // an empty box means nothing.
    auto d = Drawn().find(top);
    if (drawn) *drawn = d == Drawn().end() ? RECT{0, 0, 0, 0} : d->second;
    if (d != Drawn().end()) Drawn().erase(d);
    auto it = Backings().find(top);
    // The caller gets a reference of its own to destroy, on the same image and not a copy: later
    // painting shows in it.
    return it == Backings().end() ? nullptr : cairo_surface_reference(it->second);
}

namespace {
bool NeedsPaintLocked(HWND hwnd) {
    Window* w = Find(hwnd);
    // A hidden window hides its subtree, so invalid windows below it don't count until it is
    // shown.
    if (!w || !(w->style & WS_VISIBLE)) return false;
    if (w->invalid) return true;
    for (HWND c : w->children)
        if (NeedsPaintLocked(c)) return true;
    return false;
}
}  // namespace

bool TreeNeedsPaint(HWND top) {
    Lock lock(TreeLock());
    return NeedsPaintLocked(top);
}

HWND TopLevelWindow(HWND window) {
    Lock lock(TreeLock());
    return TopLevelOf(window);
}

void Touch(HWND hwnd) {
    Lock lock(TreeLock());
    if (Window* w = Find(hwnd)) w->invalid = true;
}

namespace {

// The shown siblings before the window in its parent's z-order (above it)
// whose rectangles meet the window's.
std::vector<HWND> ShownSiblingsAboveOverlapping(HWND hwnd) {
    std::vector<HWND> above;
    Lock lock(TreeLock());
    Window* w = Find(hwnd);
    Window* parent = w && w->parent ? Find(w->parent) : nullptr;
    if (!parent) return above;
    const RECT& r = w->rect;
    for (HWND sibling : parent->children) {
        if (sibling == hwnd) break;
        Window* s = Find(sibling);
        if (!s || !(s->style & WS_VISIBLE)) continue;
        const RECT& o = s->rect;
        // Both rectangles are in the parent's coordinates. The strict comparisons leave out
        // siblings that just touch: 0 to 10 and 10 to 20 don't overlap.
        if (o.left < r.right && r.left < o.right && o.top < r.bottom && r.top < o.bottom) above.push_back(sibling);
    }
    return above;
}

}  // namespace

void InvalidateTree(HWND hwnd) {
    std::vector<HWND> children;
    {
        Lock lock(TreeLock());
        Window* w = Find(hwnd);
        if (!w) return;
        w->invalid = true;
        children = w->children;
    }
    for (HWND c : children) InvalidateTree(c);
}

void PaintWindowTree(HWND hwnd) {
    std::vector<HWND> children;
    DWORD style;
    {
        Lock lock(TreeLock());
        Window* w = Find(hwnd);
        if (!w) return;
        style = w->style;
        children = w->children;
    }
    // A hidden window ends the walk for its whole subtree. Whether a window is invalid isn't
    // asked: a full paint is wanted here.
    if (!(style & WS_VISIBLE)) return;
    // The messages go out after the lock block, since handlers run application code. The frame
    // comes first because DrawFrame fills a top-level window's whole rectangle, client area
    // included, and WM_PAINT then covers it.
    SendMessageW(hwnd, WM_NCPAINT, 1, 0);
    SendMessageW(hwnd, WM_PAINT, 0, 0);
    // Bottom of the z-order first, so windows on top are painted last.
    for (auto it = children.rbegin(); it != children.rend(); ++it) PaintWindowTree(*it);
}

void DrawFrame(HWND hwnd) {
    DWORD style, exStyle;
    std::wstring caption;
    bool active, bars, menuBar;
    HICON icon;
    {
        Lock lock(TreeLock());
        Window* w = Find(hwnd);
        if (!w) return;
        style = w->style;
        exStyle = w->exStyle;
        caption = w->text;
        active = GetForegroundWindow() == hwnd || !(style & WS_CHILD);
        bars = HasWindowBar(*w, SB_HORZ) || HasWindowBar(*w, SB_VERT);
        menuBar = HasMenuBar(*w);
        // The caption shows the small icon, else the big one made small.
        icon = w->icons[ICON_SMALL] && platform::IconSize(w->icons[ICON_SMALL]).cx ? w->icons[ICON_SMALL]
                                                                                   : w->icons[ICON_BIG];
    }
    Frame f = FrameOf(style, exStyle);
    if (!f.left && !f.top && !bars && !menuBar) return;
    HDC dc = MakeDc(hwnd, true);
    if (!dc) return;
    CDC cdc;
    cdc.Attach(dc);
    RECT r;
    GetWindowRect(hwnd, &r);
    int width = r.right - r.left, height = r.bottom - r.top;
    int edge = f.left;
    if (style & WS_CHILD) {
        if (exStyle & WS_EX_CLIENTEDGE) {
            cdc.Draw3dRect(0, 0, width, height, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT));
            cdc.Draw3dRect(1, 1, width - 2, height - 2, GetSysColor(COLOR_3DDKSHADOW), GetSysColor(COLOR_3DLIGHT));
        } else if (edge > 0) {
            CBrush b(GetSysColor(COLOR_WINDOWFRAME));
            RECT all{0, 0, width, height};
            cdc.FrameRect(&all, &b);
        }
    } else {
        // Outer frame, then the caption bar with the title and a close box.
        cdc.FillSolidRect(0, 0, width, height, GetSysColor(COLOR_BTNFACE));
        cdc.Draw3dRect(0, 0, width, height, GetSysColor(COLOR_3DLIGHT), GetSysColor(COLOR_3DDKSHADOW));
        cdc.Draw3dRect(1, 1, width - 2, height - 2, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_BTNSHADOW));
        // WS_CAPTION is made of two bits, WS_BORDER and WS_DLGFRAME; a plain non-zero test would
        // give a window with just a border a caption.
        if ((style & WS_CAPTION) == WS_CAPTION) {
            int ch = GetSystemMetrics(SM_CYCAPTION);
            RECT bar{edge, edge, width - edge, edge + ch};
            cdc.FillSolidRect(&bar, GetSysColor(active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION));
            CFont font;
            LOGFONTW lf{};
            lf.lfHeight = -12;
            lf.lfWeight = FW_BOLD;
            font.CreateFontIndirect(&lf);
            CFont* old = cdc.SelectObject(&font);
            cdc.SetBkMode(TRANSPARENT);
            cdc.SetTextColor(GetSysColor(COLOR_CAPTIONTEXT));
            // The right end leaves room for the close box. For ch = 18 the box is 12 wide and
            // starts 15 from the bar's right end, while the text stops 22 from it.
            RECT text{bar.left + 6, bar.top, bar.right - ch - 4, bar.bottom};
            if ((style & WS_SYSMENU) && ImageSize(icon, IMAGE_ICON).cx > 0) {
                int side = GetSystemMetrics(SM_CXSMICON);
                DrawImage(cdc, icon, IMAGE_ICON, bar.left + 2, bar.top + (ch - side) / 2, side, side, false);
                text.left = bar.left + 2 + side + 4;
            }
            cdc.DrawText(caption.c_str(), -1, &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
            cdc.SelectObject(old);
            if (style & WS_SYSMENU) {
                int s = ch - 6;
                int x = bar.right - s - 3, y = bar.top + 3;
                cdc.FillSolidRect(x, y, s, s, GetSysColor(COLOR_BTNFACE));
                cdc.Draw3dRect(x, y, s, s, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_3DDKSHADOW));
                CPen pen(PS_SOLID, 1, RGB(0, 0, 0));
                CPen* op = cdc.SelectObject(&pen);
                cdc.MoveTo(x + 4, y + 4);
                cdc.LineTo(x + s - 4, y + s - 4);
                cdc.MoveTo(x + s - 5, y + 4);
                cdc.LineTo(x + 3, y + s - 4);
                cdc.SelectObject(op);
            }
        }
        // Comes after the background fill, which would otherwise wipe the menu bar out.
        PaintMenuBar(hwnd, cdc);
    }
    DrawWindowBars(hwnd, cdc);
    // cdc must let go of the handle before FreeDc destroys the state behind it.
    cdc.Detach();
    FreeDc(dc);
}

}  // namespace platform::ui

BOOL InvalidateRect(HWND hwnd, LPCRECT, BOOL) {
    Lock lock(TreeLock());
    Window* w = Find(hwnd);
    if (!w) return FALSE;
    // A window has one invalid flag and no update region, so a rectangle invalidates the whole
    // window. Nothing is painted until an update is asked for.
    w->invalid = true;
    return TRUE;
}

BOOL ValidateRect(HWND hwnd, LPCRECT) {
    Lock lock(TreeLock());
    Window* w = Find(hwnd);
    if (!w) return FALSE;
    w->invalid = false;
    return TRUE;
}

BOOL GetUpdateRect(HWND hwnd, LPRECT rect, BOOL) {
    bool invalid;
    {
        Lock lock(TreeLock());
        Window* w = Find(hwnd);
        if (!w) return FALSE;
        invalid = w->invalid;
    }
    if (rect) {
        if (invalid) GetClientRect(hwnd, rect);
        else *rect = RECT{0, 0, 0, 0};
    }
    return invalid;
}

BOOL UpdateWindow(HWND hwnd) {
    std::vector<HWND> children;
    bool invalid, visible;
    {
        Lock lock(TreeLock());
        Window* w = Find(hwnd);
        if (!w) return FALSE;
        invalid = w->invalid;
        visible = (w->style & WS_VISIBLE) != 0;
        children = w->children;
    }
    if (!visible) return TRUE;
    // The flag isn't cleared here but by BeginPaint in the WM_PAINT handler; a handler that calls
    // neither it nor ValidateRect leaves the window invalid.
    if (invalid) {
        SendMessageW(hwnd, WM_NCPAINT, 1, 0);
        SendMessageW(hwnd, WM_PAINT, 0, 0);
        // A repainted window covers its children and the shown siblings above
        // it that it overlaps: they paint again on top (the parent updates
        // its children from the bottom of the z-order up).
        for (HWND c : children) InvalidateTree(c);
        // With overlapping children A, B, C from the top down, the parent updates C, B, A:
        // repainting B marks A, whose turn comes next. Called on B directly, this leaves A marked
        // for a later update.
        for (HWND s : ShownSiblingsAboveOverlapping(hwnd)) InvalidateTree(s);
    }
    // Runs even when this window was valid, since a child may be invalid on its own.
    for (auto it = children.rbegin(); it != children.rend(); ++it) UpdateWindow(*it);
    return TRUE;
}

BOOL RedrawWindow(HWND hwnd, LPCRECT rect, HRGN, UINT flags) {
    if (!IsWindow(hwnd)) return FALSE;
    if (flags & RDW_INVALIDATE) {
        if (flags & RDW_ALLCHILDREN) InvalidateTree(hwnd);
        else InvalidateRect(hwnd, rect, (flags & RDW_ERASE) != 0);
    }
    // The order matters: RDW_VALIDATE undoes the mark on this window even when RDW_INVALIDATE is
    // also set, but children marked through RDW_ALLCHILDREN stay invalid, and the update comes
    // last to paint what is still marked.
    if (flags & RDW_VALIDATE) ValidateRect(hwnd, rect);
    if (flags & (RDW_UPDATENOW | RDW_ERASENOW)) UpdateWindow(hwnd);
    return TRUE;
}

HDC BeginPaint(HWND hwnd, PAINTSTRUCT* paint) {
    HDC dc = MakeDc(hwnd, false);
    {
        Lock lock(TreeLock());
        // Cleared before any painting, so an invalidation made while the handler paints isn't lost
        // and brings another paint.
        if (Window* w = Find(hwnd)) w->invalid = false;
    }
    if (paint) {
        paint->hdc = dc;
        // The background is erased below, before BeginPaint returns, so the caller is told there
        // is nothing left to erase.
        paint->fErase = FALSE;
        GetClientRect(hwnd, &paint->rcPaint);
    }
    if (dc) SendMessageW(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
    return dc;
}

BOOL EndPaint(HWND, const PAINTSTRUCT* paint) {
    if (paint && paint->hdc) FreeDc(paint->hdc);
    return TRUE;
}

HDC GetDC(HWND hwnd) { return MakeDc(hwnd, false); }

HDC GetWindowDC(HWND hwnd) { return MakeDc(hwnd, true); }

HWND WindowFromDC(HDC dc) {
    auto* state = reinterpret_cast<platform::drawing::DcState*>(dc);
    return state && IsWindow(state->window) ? state->window : nullptr;
}

int ReleaseDC(HWND, HDC dc) {
    if (!dc) return 0;
    FreeDc(dc);
    return 1;
}

CPaintDC::CPaintDC(CWnd* wnd) : hwnd_(wnd ? wnd->m_hWnd : nullptr) {
    PAINTSTRUCT ps{};
    HDC dc = ::BeginPaint(hwnd_, &ps);
    m_ps.hdc = ps.hdc;
    m_ps.fErase = ps.fErase;
    m_ps.rcPaint = ps.rcPaint;
    if (dc) Attach(dc);
}

CPaintDC::~CPaintDC() {
    // Needs the values kept by the constructor: EndPaint frees the DC named here, so Detach takes
    // it out of the base class first.
    PAINTSTRUCT ps{m_ps.hdc, m_ps.fErase, m_ps.rcPaint};
    Detach();
    ::EndPaint(hwnd_, &ps);
}

CClientDC::CClientDC(CWnd* wnd) : hwnd_(wnd ? wnd->m_hWnd : nullptr) {
    if (HDC dc = ::GetDC(hwnd_)) Attach(dc);
}

CClientDC::~CClientDC() { ::ReleaseDC(hwnd_, Detach()); }

CWindowDC::CWindowDC(CWnd* wnd) : hwnd_(wnd ? wnd->m_hWnd : nullptr) {
    if (HDC dc = ::GetWindowDC(hwnd_)) Attach(dc);
}

CWindowDC::~CWindowDC() { ::ReleaseDC(hwnd_, Detach()); }

namespace {

// A copy of a window's picture (the part at `origin` of the top-level
// window's image, `width` x `height`) with the shown caret of the window's
// thread drawn in as the desktop draws it over the presented picture: its
// pixels inverted. Null when no caret shows in the part (or windows are
// headless: no caret is drawn there).
cairo_surface_t* WithCaret(bool onDesktop, HWND top, cairo_surface_t* image, POINT origin, int width, int height) {
    if (!onDesktop) return nullptr;
    HWND caretTop = nullptr;
    RECT caret;
    // The caret belongs to the thread, so it may sit in another top-level window; it is then
    // ignored.
    if (!ShownCaret(GetWindowThreadProcessId(top, nullptr), &caretTop, &caret) || caretTop != top) return nullptr;
    // Moves the caret from the top-level image into the part and clips it: x 105 to 107 with
    // origin 100 and width 50 becomes 5 to 7.
    caret = RECT{std::max<LONG>(caret.left - origin.x, 0), std::max<LONG>(caret.top - origin.y, 0),
                 std::min<LONG>(caret.right - origin.x, width), std::min<LONG>(caret.bottom - origin.y, height)};
    if (caret.right <= caret.left || caret.bottom <= caret.top) return nullptr;
    cairo_surface_t* copy = platform::drawing::NewImage(width, height, RGB(0, 0, 0));
    cairo_t* cr = cairo_create(copy);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(cr, image, -origin.x, -origin.y);
    cairo_paint(cr);
    cairo_destroy(cr);
    // The pixels are edited directly, so cairo must finish its drawing first and be told of the
    // change afterwards.
    cairo_surface_flush(copy);
    unsigned char* data = cairo_image_surface_get_data(copy);
    const int stride = cairo_image_surface_get_stride(copy);
    for (LONG y = caret.top; y < caret.bottom; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
        // Flips red, green and blue and leaves the top byte: 0xFFFFFFFF becomes 0xFF000000.
        for (LONG x = caret.left; x < caret.right; ++x) row[x] ^= 0x00FFFFFFu;
    }
    cairo_surface_mark_dirty(copy);
    return copy;
}

}  // namespace

namespace platform {

bool RenderWindow(HWND hwnd, CBitmap* image) {
    if (!image) return false;
    HWND top;
    {
        Lock lock(TreeLock());
        top = TopLevelOf(hwnd);
        if (!top) return false;
        // A fresh backing image: everything is painted anew.
        auto it = Backings().find(top);
        if (it != Backings().end()) {
            cairo_surface_destroy(it->second);
            Backings().erase(it);
        }
        BackingLocked(top);
        if (g_display.shown)
            if (Window* w = Find(top)) AddDrawn(top, RECT{0, 0, w->rect.right - w->rect.left, w->rect.bottom - w->rect.top});
    }
    bool wasVisible = (GetWindowLongPtrW(top, GWL_STYLE) & WS_VISIBLE) != 0;
    // PaintWindowTree skips hidden windows, so the style bit is lent for the painting, without
    // messages, and taken back afterwards. Hidden children stay out of the picture.
    if (!wasVisible) {
        Lock lock(TreeLock());
        if (Window* w = Find(top)) w->style |= WS_VISIBLE;
    }
    // The whole top-level tree is painted even for a child, since ancestors' backgrounds and
    // overlapping siblings are part of what shows in its rectangle.
    InvalidateTree(top);
    PaintWindowTree(top);
    if (!wasVisible) {
        Lock lock(TreeLock());
        if (Window* w = Find(top)) w->style &= ~WS_VISIBLE;
    }
    const bool onDesktop = g_display.personDrives && g_display.personDrives();
    Lock lock(TreeLock());
    // Fetched again, as a handler may have resized the window and so replaced the image.
    cairo_surface_t* s = BackingLocked(top);
    cairo_surface_flush(s);
    RECT wr, tr;
    GetWindowRect(hwnd, &wr);
    GetWindowRect(top, &tr);
    int w = wr.right - wr.left, h = wr.bottom - wr.top;
    // Screen rectangles give the offset: a child at (130,80) in a top-level window at (100,50)
    // begins at (30,30) of its image.
    if (cairo_surface_t* shown = WithCaret(onDesktop, top, s, POINT{wr.left - tr.left, wr.top - tr.top}, w, h)) {
        bool ok = image->AttachSurface(shown);
        // The local reference is dropped whether or not the image took the surface.
        cairo_surface_destroy(shown);
        return ok;
    }
    if (top == hwnd) return image->AttachSurface(s);
    // A child: its part of the top-level window's image.
    cairo_surface_t* part = platform::drawing::NewImage(w, h, RGB(0, 0, 0));
    cairo_t* cr = cairo_create(part);
    cairo_set_source_surface(cr, s, -(wr.left - tr.left), -(wr.top - tr.top));
    cairo_paint(cr);
    cairo_destroy(cr);
    bool ok = image->AttachSurface(part);
    cairo_surface_destroy(part);
    return ok;
}

bool SaveWindowPng(HWND hwnd, const std::string& path, std::string* error) {
    CBitmap image;
    if (!RenderWindow(hwnd, &image)) {
        if (error) *error = "not a window";
        return false;
    }
    return image.SavePng(path, error);
}

}  // namespace platform
