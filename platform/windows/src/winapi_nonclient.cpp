// The non-client area of windows beyond the frame: a window's own scroll bars
// (their place, look and clicks), the scroll bar drawing shared with scroll
// bar controls, and hit-testing of window parts.
#include <algorithm>

#include "platform/uidriver.h"
#include "winapi_impl.h"

namespace platform::ui {

namespace {

using Lock = std::lock_guard<std::recursive_mutex>;

bool Inside(const RECT& r, POINT p) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; }
bool Empty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

// The whole bar takes no input and shows no thumb.
bool BarDisabled(const ScrollState& s, bool enabled) {
    return !enabled || s.rangeDisabled || s.disabledArrows == ESB_DISABLE_BOTH;
}

}  // namespace

void DrawArrow(CDC& dc, RECT box, int direction, bool enabled) {
    int cx = (box.left + box.right) / 2, cy = (box.top + box.bottom) / 2;
    POINT p[3];
    switch (direction) {
        case 0: p[0] = {cx - 3, cy + 1}, p[1] = {cx + 3, cy + 1}, p[2] = {cx, cy - 2}; break;
        case 1: p[0] = {cx - 3, cy - 1}, p[1] = {cx + 3, cy - 1}, p[2] = {cx, cy + 2}; break;
        case 2: p[0] = {cx + 1, cy - 3}, p[1] = {cx + 1, cy + 3}, p[2] = {cx - 2, cy}; break;
        default: p[0] = {cx - 1, cy - 3}, p[1] = {cx - 1, cy + 3}, p[2] = {cx + 2, cy}; break;
    }
    FillTriangle(dc, p, enabled);
}

void FillTriangle(CDC& dc, const POINT* p, bool enabled) {
    CBrush brush(GetSysColor(enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
    CPen none(PS_NULL, 1, 0);
    CBrush* ob = dc.SelectObject(&brush);
    CPen* op = dc.SelectObject(&none);
    dc.Polygon(p, 3);
    dc.SelectObject(ob);
    dc.SelectObject(op);
}

void RaisedBox(CDC& dc, const RECT& r) {
    dc.FillSolidRect(&r, GetSysColor(COLOR_BTNFACE));
    dc.Draw3dRect(&r, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_3DDKSHADOW));
}

// ---- scroll bar geometry and look ----

ScrollBarParts LayoutScrollBar(const RECT& r, bool vertical, const ScrollState& s, bool enabled) {
    int length = vertical ? r.bottom - r.top : r.right - r.left;
    int thick = vertical ? r.right - r.left : r.bottom - r.top;
    length = std::max(0, length), thick = std::max(0, thick);
    int arrow = std::min(thick, length / 2);  // arrows shrink on a short bar
    int track = length - 2 * arrow;
    // The thumb: as long as the page is of the range (at least 8 pixels; a
    // square without a page), placed as the position is in the range.
    long long span = static_cast<long long>(s.maximum) - s.minimum + 1;
    int thumb = 0, at = arrow;
    bool thumbShown = !BarDisabled(s, enabled) && !ScrollRangeFits(s);
    if (thumbShown) {
        thumb = s.page ? static_cast<int>(std::max<long long>(8, track * static_cast<long long>(s.page) / span))
                       : std::max(8, thick);
        thumbShown = thumb <= track;
    }
    if (thumbShown) {
        long long steps = std::max<long long>(1, span - std::max<long long>(1, s.page));
        long long offset = std::clamp<long long>(static_cast<long long>(s.pos) - s.minimum, 0, steps);
        at = arrow + static_cast<int>((track - thumb) * offset / steps);
    } else {
        thumb = 0, at = arrow + track / 2;  // the track halves still page
    }
    // Distances along the bar become rectangles.
    auto part = [&](int from, int to) {
        return vertical ? RECT{r.left, r.top + from, r.right, r.top + to} : RECT{r.left + from, r.top, r.left + to, r.bottom};
    };
    ScrollBarParts p;
    p.lineUp = part(0, arrow);
    p.lineDown = part(length - arrow, length);
    p.pageUp = part(arrow, at);
    p.thumb = thumbShown ? part(at, at + thumb) : RECT{0, 0, 0, 0};
    p.pageDown = part(at + thumb, length - arrow);
    return p;
}

void DrawScrollBar(CDC& dc, const RECT& r, bool vertical, const ScrollState& s, bool enabled) {
    if (Empty(r)) return;
    ScrollBarParts p = LayoutScrollBar(r, vertical, s, enabled);
    dc.FillSolidRect(&r, GetSysColor(COLOR_SCROLLBAR));
    bool live = !BarDisabled(s, enabled);
    RaisedBox(dc, p.lineUp);
    RaisedBox(dc, p.lineDown);
    if (!Empty(p.thumb)) RaisedBox(dc, p.thumb);
    DrawArrow(dc, p.lineUp, vertical ? 0 : 2, live && !(s.disabledArrows & ESB_DISABLE_LTUP));
    DrawArrow(dc, p.lineDown, vertical ? 1 : 3, live && !(s.disabledArrows & ESB_DISABLE_RTDN));
}

int ThumbPosition(const RECT& r, bool vertical, const ScrollState& s, int thumbStart) {
    const ScrollBarParts p = LayoutScrollBar(r, vertical, s, true);
    const int arrow = vertical ? p.lineUp.bottom - p.lineUp.top : p.lineUp.right - p.lineUp.left;
    const int thumb = vertical ? p.thumb.bottom - p.thumb.top : p.thumb.right - p.thumb.left;
    const int length = vertical ? r.bottom - r.top : r.right - r.left;
    const int room = length - 2 * arrow - thumb;
    const long long span = static_cast<long long>(s.maximum) - s.minimum + 1;
    const long long steps = std::max<long long>(1, span - std::max<long long>(1, s.page));
    if (room <= 0) return s.pos;
    const long long along = std::clamp(thumbStart - arrow, 0, room);
    return s.minimum + static_cast<int>((along * steps + room / 2) / room);
}

int ScrollBarHit(const RECT& r, bool vertical, const ScrollState& s, bool enabled, POINT pt) {
    if (!Inside(r, pt) || BarDisabled(s, enabled)) return -1;
    ScrollBarParts p = LayoutScrollBar(r, vertical, s, enabled);
    if (Inside(p.lineUp, pt)) return (s.disabledArrows & ESB_DISABLE_LTUP) ? -1 : SB_LINEUP;
    if (Inside(p.lineDown, pt)) return (s.disabledArrows & ESB_DISABLE_RTDN) ? -1 : SB_LINEDOWN;
    if (Inside(p.pageUp, pt)) return SB_PAGEUP;
    if (Inside(p.pageDown, pt)) return SB_PAGEDOWN;
    return -1;  // the thumb
}

// ---- a window's own bars ----

bool HasWindowBar(const Window& w, int bar) {
    return w.frameScrollBars && (w.style & (bar == SB_VERT ? WS_VSCROLL : WS_HSCROLL)) != 0;
}

bool WindowBarRect(const Window& w, int bar, RECT* r) {
    if (!HasWindowBar(w, bar)) return false;
    Frame f = FrameOf(w.style, w.exStyle);
    int width = w.rect.right - w.rect.left, height = w.rect.bottom - w.rect.top;
    RECT c = ClientInWindow(w);
    // Right of and below the client area, inside the frame.
    if (bar == SB_VERT) *r = RECT{c.right, c.top, std::max<LONG>(c.right, width - f.right), c.bottom};
    else *r = RECT{c.left, c.bottom, c.right, std::max<LONG>(c.bottom, height - f.bottom)};
    return true;
}

LRESULT HitTestWindow(HWND hwnd, POINT screen) {
    Lock lock(TreeLock());
    Window* w = Find(hwnd);
    RECT wr;
    if (!w || !GetWindowRect(hwnd, &wr)) return HTNOWHERE;
    POINT p{screen.x - wr.left, screen.y - wr.top};
    if (!Inside(RECT{0, 0, wr.right - wr.left, wr.bottom - wr.top}, p)) return HTNOWHERE;
    if (Inside(ClientInWindow(*w), p)) return HTCLIENT;
    if (HasMenuBar(*w)) {
        const Frame frame = FrameOf(w->style, w->exStyle);
        const RECT bar{frame.left, frame.top, wr.right - wr.left - frame.right, frame.top + MenuBarHeight(*w)};
        if (Inside(bar, p)) return HTMENU;
    }
    RECT bar;
    if (WindowBarRect(*w, SB_VERT, &bar) && Inside(bar, p)) return HTVSCROLL;
    if (WindowBarRect(*w, SB_HORZ, &bar) && Inside(bar, p)) return HTHSCROLL;
    Frame f = FrameOf(w->style, w->exStyle);
    if (HasWindowBar(*w, SB_VERT) && HasWindowBar(*w, SB_HORZ)) {
        RECT c = ClientInWindow(*w);
        RECT box{c.right, c.bottom, wr.right - wr.left - f.right, wr.bottom - wr.top - f.bottom};
        if (Inside(box, p)) return (w->style & WS_THICKFRAME) ? HTSIZE : HTBORDER;
    }
    const int width = wr.right - wr.left, height = wr.bottom - wr.top;
    if ((w->style & WS_THICKFRAME) && !(w->style & WS_CHILD)) {
        // The sizing edges, with corners that reach along the edges.
        const int edge = f.left, corner = std::max(edge, GetSystemMetrics(SM_CYCAPTION));
        const bool left = p.x < edge, right = p.x >= width - edge, top = p.y < edge, bottom = p.y >= height - edge;
        const bool nearLeft = p.x < corner, nearRight = p.x >= width - corner;
        const bool nearTop = p.y < corner, nearBottom = p.y >= height - corner;
        if ((top && nearLeft) || (left && nearTop)) return HTTOPLEFT;
        if ((top && nearRight) || (right && nearTop)) return HTTOPRIGHT;
        if ((bottom && nearLeft) || (left && nearBottom)) return HTBOTTOMLEFT;
        if ((bottom && nearRight) || (right && nearBottom)) return HTBOTTOMRIGHT;
        if (left) return HTLEFT;
        if (right) return HTRIGHT;
        if (top) return HTTOP;
        if (bottom) return HTBOTTOM;
    }
    if ((w->style & WS_CAPTION) == WS_CAPTION && p.y >= f.left && p.y < f.top) {
        if (w->style & WS_SYSMENU) {
            // The close box at the caption's right end (as DrawFrame draws it).
            const int ch = GetSystemMetrics(SM_CYCAPTION), side = ch - 6;
            const int x = width - f.right - side - 3, y = f.left + 3;
            if (p.x >= x && p.x < x + side && p.y >= y && p.y < y + side) return HTCLOSE;
        }
        return HTCAPTION;
    }
    return HTBORDER;
}

namespace {

// A press on the thumb of a window's own bar, `grab` pixels into it: the
// thumb follows the pointer until the button is let go, the window hearing
// SB_THUMBTRACK with the position at every move and SB_THUMBPOSITION, then
// SB_ENDSCROLL, where it is let go (GetScrollInfo's SIF_TRACKPOS gives the
// position meanwhile). The loop holds the capture and ends when it is taken
// away; other messages than the pointer's and the keys are dispatched.
void TrackWindowThumb(HWND hwnd, int bar, int grab) {
    const bool vertical = bar == SB_VERT;
    const UINT message = vertical ? WM_VSCROLL : WM_HSCROLL;
    // The position of the thumb dragged to the pointer at `screen`.
    auto positionAt = [&](POINT screen, int* pos) {
        Lock lock(TreeLock());
        Window* w = Find(hwnd);
        RECT r, wr;
        if (!w || !WindowBarRect(*w, bar, &r) || !GetWindowRect(hwnd, &wr)) return false;
        const int along = (vertical ? screen.y - wr.top - r.top : screen.x - wr.left - r.left) - grab;
        *pos = ClampScroll(w->scroll[bar], ThumbPosition(r, vertical, w->scroll[bar], along));
        w->scroll[bar].track = *pos;
        return true;
    };
    SetCapture(hwnd);
    for (;;) {
        MSG msg;
        const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
        if (got <= 0) {
            // The thread is asked to end: the request stays for the outer loop.
            if (got == 0) PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        if (msg.hwnd == hwnd && (msg.message == WM_MOUSEMOVE || msg.message == WM_LBUTTONUP)) {
            POINT at{GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam)};
            ClientToScreen(hwnd, &at);
            int pos = 0;
            if (!positionAt(at, &pos)) break;
            if (msg.message == WM_MOUSEMOVE) {
                SendMessageW(hwnd, message, MAKEWPARAM(SB_THUMBTRACK, static_cast<WORD>(pos)), 0);
            } else {
                if (GetCapture() == hwnd) ReleaseCapture();
                SendMessageW(hwnd, message, MAKEWPARAM(SB_THUMBPOSITION, static_cast<WORD>(pos)), 0);
                if (IsWindow(hwnd)) SendMessageW(hwnd, message, MAKEWPARAM(SB_ENDSCROLL, 0), 0);
                return;
            }
        } else if (msg.message != WM_KEYDOWN && msg.message != WM_KEYUP && msg.message != WM_CHAR &&
                   msg.message != WM_SYSKEYDOWN && msg.message != WM_SYSKEYUP) {
            DispatchMessageW(&msg);
        }
        if (!IsWindow(hwnd) || GetCapture() != hwnd) break;  // gone, or the capture was taken away
    }
    if (IsWindow(hwnd) && GetCapture() == hwnd) ReleaseCapture();
    if (IsWindow(hwnd)) SendMessageW(hwnd, message, MAKEWPARAM(SB_ENDSCROLL, 0), 0);
}

// How long a held arrow or track waits before it steps again, then between steps.
constexpr UINT kBarRepeatDelay = 400, kBarRepeatInterval = 50;  // ms

}  // namespace

void RepeatBarPress(HWND capture, int code, POINT screen, const std::function<int(POINT)>& partAt,
                    const std::function<void(int)>& scroll) {
    const UINT_PTR timer = SetTimer(nullptr, 0, kBarRepeatDelay, nullptr);
    if (!timer) return;
    bool repeating = false;
    SetCapture(capture);
    for (;;) {
        MSG msg;
        const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
        if (got <= 0) {
            // The thread is asked to end: the request stays for the outer loop.
            if (got == 0) PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        if (msg.message == WM_TIMER && !msg.hwnd && msg.wParam == timer) {
            if (!repeating) {
                repeating = true;
                SetTimer(nullptr, timer, kBarRepeatInterval, nullptr);
            }
            if (GetKeyState(VK_LBUTTON) >= 0) break;  // let go where the window did not hear it
            if (partAt(screen) == code) scroll(code);
        } else if (msg.hwnd == capture && (msg.message == WM_MOUSEMOVE || msg.message == WM_LBUTTONUP)) {
            // The pointer, in the client coordinates of the window holding the capture.
            POINT at{GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam)};
            ClientToScreen(capture, &at);
            screen = at;
            if (msg.message == WM_LBUTTONUP) break;
        } else if (msg.message != WM_KEYDOWN && msg.message != WM_KEYUP && msg.message != WM_CHAR &&
                   msg.message != WM_SYSKEYDOWN && msg.message != WM_SYSKEYUP) {
            DispatchMessageW(&msg);
        }
        if (!IsWindow(capture) || GetCapture() != capture) break;  // gone, or the capture was taken away
    }
    KillTimer(nullptr, timer);
    if (IsWindow(capture) && GetCapture() == capture) ReleaseCapture();
}

void NonClientButtonDown(HWND hwnd, UINT hit, POINT screen) {
    if (hit != HTVSCROLL && hit != HTHSCROLL) return;
    int bar = hit == HTVSCROLL ? SB_VERT : SB_HORZ;
    int code, grab = -1;
    {
        Lock lock(TreeLock());
        Window* w = Find(hwnd);
        RECT r, wr;
        if (!w || !WindowBarRect(*w, bar, &r) || !GetWindowRect(hwnd, &wr)) return;
        POINT p{screen.x - wr.left, screen.y - wr.top};
        const bool enabled = !(w->style & WS_DISABLED);
        code = ScrollBarHit(r, bar == SB_VERT, w->scroll[bar], enabled, p);
        const RECT thumb = LayoutScrollBar(r, bar == SB_VERT, w->scroll[bar], enabled).thumb;
        if (code < 0 && Inside(thumb, p)) {
            grab = bar == SB_VERT ? p.y - thumb.top : p.x - thumb.left;
            w->scroll[bar].track = w->scroll[bar].pos;
        }
    }
    // The thumb follows a person's pointer while the button is held (a UI
    // driver's click comes with its release: the thumb stays).
    if (grab >= 0 && GetKeyState(VK_LBUTTON) < 0) {
        TrackWindowThumb(hwnd, bar, grab);
        return;
    }
    if (code < 0) return;
    UINT message = bar == SB_VERT ? WM_VSCROLL : WM_HSCROLL;
    SendMessageW(hwnd, message, MAKEWPARAM(code, 0), 0);
    // A person's held button steps again and again (a UI driver's click
    // comes with its release: one step).
    if (IsWindow(hwnd) && GetKeyState(VK_LBUTTON) < 0) {
        const auto partAt = [hwnd, bar](POINT at) {
            Lock lock(TreeLock());
            Window* w = Find(hwnd);
            RECT r, wr;
            if (!w || !WindowBarRect(*w, bar, &r) || !GetWindowRect(hwnd, &wr)) return -1;
            return ScrollBarHit(r, bar == SB_VERT, w->scroll[bar], !(w->style & WS_DISABLED),
                                POINT{at.x - wr.left, at.y - wr.top});
        };
        RepeatBarPress(hwnd, code, screen, partAt,
                       [hwnd, message](int step) { SendMessageW(hwnd, message, MAKEWPARAM(step, 0), 0); });
    }
    if (IsWindow(hwnd)) SendMessageW(hwnd, message, MAKEWPARAM(SB_ENDSCROLL, 0), 0);
}

void DrawWindowBars(HWND hwnd, CDC& dc) {
    struct Shown {
        RECT rect;
        ScrollState state;
    };
    Shown bars[2];
    bool has[2] = {false, false};
    bool enabled;
    RECT sizeBox{0, 0, 0, 0};
    {
        Lock lock(TreeLock());
        Window* w = Find(hwnd);
        if (!w) return;
        for (int b : {SB_HORZ, SB_VERT}) {
            has[b] = WindowBarRect(*w, b, &bars[b].rect);
            bars[b].state = w->scroll[b];
        }
        if (has[SB_HORZ] && has[SB_VERT])
            sizeBox = RECT{bars[SB_VERT].rect.left, bars[SB_HORZ].rect.top, bars[SB_VERT].rect.right,
                           bars[SB_HORZ].rect.bottom};
        enabled = !(w->style & WS_DISABLED);
    }
    for (int b : {SB_HORZ, SB_VERT})
        if (has[b]) DrawScrollBar(dc, bars[b].rect, b == SB_VERT, bars[b].state, enabled);
    if (!Empty(sizeBox)) dc.FillSolidRect(&sizeBox, GetSysColor(COLOR_BTNFACE));
}

// ---- the own bars of lists ----

namespace {

// Sets a bar's state where it differs, so that a list set again unchanged is
// not painted again (its position compared as the bar holds it in range).
void SetBarIfChanged(HWND hwnd, int bar, const SCROLLINFO& want) {
    SCROLLINFO now{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 0, 0, 0, 0};
    ScrollState held;
    held.minimum = want.nMin, held.maximum = want.nMax, held.page = want.nPage;
    if (GetScrollInfo(hwnd, bar, &now) && now.nMin == want.nMin && now.nMax == want.nMax && now.nPage == want.nPage &&
        now.nPos == ClampScroll(held, want.nPos))
        return;
    SetScrollInfo(hwnd, bar, &want, TRUE);
}

}  // namespace

int SetListBars(HWND hwnd, const ListExtent& e) {
    int perPage = 1;
    const UINT mask = SIF_RANGE | SIF_PAGE | SIF_POS | (e.keepBars ? SIF_DISABLENOSCROLL : 0u);
    // A bar that comes takes room from the other direction: set both again
    // until the client area stays.
    for (int pass = 0; pass < 3; ++pass) {
        RECT before{};
        GetClientRect(hwnd, &before);
        perPage = std::max(1, (static_cast<int>(before.bottom) - e.above) / std::max(1, e.rowHeight));
        const SCROLLINFO rows{sizeof(SCROLLINFO), mask, 0, std::max(0, e.rows - 1), static_cast<UINT>(perPage), e.top, 0};
        SetBarIfChanged(hwnd, SB_VERT, rows);
        const SCROLLINFO side{sizeof(SCROLLINFO), mask, 0, std::max(0, e.width - 1),
                              static_cast<UINT>(std::max<LONG>(1, before.right)), e.left, 0};
        SetBarIfChanged(hwnd, SB_HORZ, side);
        RECT after{};
        GetClientRect(hwnd, &after);
        if (after.right == before.right && after.bottom == before.bottom) break;
    }
    return perPage;
}

void SetListBarsOnce(HWND hwnd, void (*set)(HWND)) {
    static thread_local HWND setting = nullptr;
    if (setting == hwnd) return;
    HWND outer = setting;
    setting = hwnd;
    set(hwnd);
    setting = outer;
}

int ListScrolledTo(HWND hwnd, int bar, WPARAM wParam, int at, int count, int page, int line) {
    page = std::max(1, page);
    const int last = std::max(0, count - page);
    int to = std::clamp(at, 0, last);  // from where the thumb shows it
    switch (LOWORD(wParam)) {
        case SB_LINEUP: to -= line; break;
        case SB_LINEDOWN: to += line; break;
        case SB_PAGEUP: to -= page; break;
        case SB_PAGEDOWN: to += page; break;
        case SB_TOP: to = 0; break;
        case SB_BOTTOM: to = last; break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION: {
            // The bar's track position holds more than the message's 16 bits.
            SCROLLINFO si{sizeof(SCROLLINFO), SIF_TRACKPOS, 0, 0, 0, 0, 0};
            to = HIWORD(wParam);
            if (GetScrollInfo(hwnd, bar, &si) && static_cast<WORD>(si.nTrackPos) == HIWORD(wParam)) to = si.nTrackPos;
            break;
        }
        default: return at;
    }
    return std::clamp(to, 0, last);
}

HWND WindowAtPoint(HWND window, POINT screen) {
    RECT wr;
    if (!IsWindow(window) || !GetWindowRect(window, &wr)) return nullptr;
    if (screen.x < wr.left || screen.y < wr.top || screen.x >= wr.right || screen.y >= wr.bottom) return nullptr;
    // The topmost shown child whose client area holds the point, at every
    // level; a child that answers HTTRANSPARENT (a group box) lets the point
    // through to the siblings below it.
    HWND target = window;
    for (;;) {
        POINT c = screen;
        RECT cr;
        ScreenToClient(target, &c);
        GetClientRect(target, &cr);
        if (c.x < 0 || c.y < 0 || c.x >= cr.right || c.y >= cr.bottom) break;
        HWND next = nullptr;
        for (HWND child = GetWindow(target, GW_CHILD); child && !next; child = GetWindow(child, GW_HWNDNEXT)) {
            RECT r;
            if ((GetWindowLongPtrW(child, GWL_STYLE) & WS_VISIBLE) && GetWindowRect(child, &r) && screen.x >= r.left &&
                screen.x < r.right && screen.y >= r.top && screen.y < r.bottom &&
                SendMessageW(child, WM_NCHITTEST, 0, MAKELPARAM(screen.x, screen.y)) != HTTRANSPARENT)
                next = child;
        }
        if (!next) break;
        target = next;
    }
    return target;
}

}  // namespace platform::ui

namespace platform::user {

bool ClickWindowPoint(HWND window, POINT point) {
    RECT wr;
    if (!IsWindow(window) || !IsWindowVisible(window) || !GetWindowRect(window, &wr)) return false;
    POINT screen{wr.left + point.x, wr.top + point.y};
    if (point.x < 0 || point.y < 0 || screen.x >= wr.right || screen.y >= wr.bottom) return false;
    HWND target = platform::ui::WindowAtPoint(window, screen);
    if (!target || !IsWindowEnabled(target)) return false;
    LPARAM at = MAKELPARAM(screen.x, screen.y);
    LRESULT hit = SendMessageW(target, WM_NCHITTEST, 0, at);
    if (hit == HTCLIENT) {
        POINT c = screen;
        ScreenToClient(target, &c);
        // The press carries the Shift and Ctrl keys held (SetKeyDown).
        const WPARAM keys = MK_LBUTTON | (GetKeyState(VK_SHIFT) < 0 ? MK_SHIFT : 0) | (GetKeyState(VK_CONTROL) < 0 ? MK_CONTROL : 0);
        SendMessageW(target, WM_LBUTTONDOWN, keys, MAKELPARAM(c.x, c.y));
        if (IsWindow(target)) SendMessageW(target, WM_LBUTTONUP, 0, MAKELPARAM(c.x, c.y));
    } else if (hit != HTNOWHERE) {
        SendMessageW(target, WM_NCLBUTTONDOWN, static_cast<WPARAM>(hit), at);
        if (IsWindow(target)) SendMessageW(target, WM_NCLBUTTONUP, static_cast<WPARAM>(hit), at);
    }
    return true;
}

}  // namespace platform::user
