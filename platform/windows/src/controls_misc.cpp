// Up-down controls, sliders, progress bars, tab controls and scroll bars.
#include <algorithm>
#include <cmath>

#include "platform/commctrl.h"
#include "platform/format.h"
#include "winapi_impl.h"

namespace platform::ui {

namespace {

using Lock = std::lock_guard<std::recursive_mutex>;

// DrawArrow and RaisedBox: winapi_impl.h (shared with the window's own scroll bars).

// ---- up-down controls ----

struct UpDownData : ControlData {
    // While lower is above upper the control counts backwards: UserClick turns the up arrow into a
    // step of -1, towards upper.
    int lower = 100;  // the default range runs from 100 down to 0
    int upper = 0;
    // Last known position. CurrentPos refreshes it from the buddy's text; a new range alone does
    // not clamp it, only the next SetUpDownPos does.
    int pos = 0;
    // A plain handle, not owned. The buddy can be destroyed on its own, so IsWindow is asked
    // before its text is read or written.
    HWND buddy = nullptr;
    // 10 or 16; UDM_SETBASE lets no other value in.
    int base = 10;
};

// The position, read from the buddy's text when the control sets its buddy's
// integer; *error tells when that text is no number.
int CurrentPos(HWND hwnd, bool* error) {
    // Works on a copy taken under the lock, so that the calls on the buddy window below run with
    // the lock released.
    UpDownData d;
    {
        Lock lock(TreeLock());
        auto* p = DataOf<UpDownData>(hwnd);
        if (!p) return 0;
        d = *p;
    }
    if (error) *error = false;
    // Without the style, a buddy or a living buddy window, the stored position is the answer and
    // counts as no error.
    if (!(GetWindowLongPtrW(hwnd, GWL_STYLE) & UDS_SETBUDDYINT) || !d.buddy || !IsWindow(d.buddy)) return d.pos;
    std::wstring text = platform::WindowText(d.buddy);
    // Commas are taken as digit grouping: "1,234" is read as 1234.
    text.erase(std::remove(text.begin(), text.end(), L','), text.end());
    const wchar_t* end = nullptr;
    long long v = 0;
    bool ok = !text.empty();
    if (ok) {
        wchar_t* e = nullptr;
        // Base 16 accepts the "0x" prefix that SetUpDownPos writes. A number too long for long
        // long comes back as the type's limit and so fails the range test below.
        v = std::wcstoll(text.c_str(), &e, d.base == 16 ? 16 : 10);
        end = e;
        // The whole text has to be used up: "12a" stops at the "a" and counts as an error, and so
        // does a text of blanks.
        ok = end && *end == 0;
    }
    // The ends may be in either order, so they are sorted first: lower 100 and upper 0 give lo 0
    // and hi 100.
    int lo = std::min(d.lower, d.upper), hi = std::max(d.lower, d.upper);
    // A number outside the range is treated like no number at all: the last good position is
    // returned and stays stored.
    if (!ok || v < lo || v > hi) {
        if (error) *error = true;
        return d.pos;
    }
    Lock lock(TreeLock());
    // The lock was released in between, so the data is looked up again; the window may have lost
    // it by now.
    if (auto* p = DataOf<UpDownData>(hwnd)) p->pos = static_cast<int>(v);
    return static_cast<int>(v);
}

// Stores the position clamped to the range, repaints and writes the number into the buddy. Returns
// the position stored before, which is not necessarily what the buddy's text said.
int SetUpDownPos(HWND hwnd, int pos) {
    int old;
    HWND buddy;
    int base;
    {
        Lock lock(TreeLock());
        auto* d = DataOf<UpDownData>(hwnd);
        if (!d) return 0;
        old = d->pos;
        d->pos = std::clamp(pos, std::min(d->lower, d->upper), std::max(d->lower, d->upper));
        // From here on pos is the clamped value, so the text written to the buddy agrees with the
        // stored number: 150 in a range of 0 to 100 is shown as 100.
        pos = d->pos;
        buddy = d->buddy;
        base = d->base;
    }
    // The lock is released by now: setting the buddy's text can run handlers that come back to
    // this control.
    Touch(hwnd);
    if ((GetWindowLongPtrW(hwnd, GWL_STYLE) & UDS_SETBUDDYINT) && buddy && IsWindow(buddy)) {
        // The format has to stay readable for CurrentPos: 255 is written as "0xFF" in base 16 and
        // as "255" in base 10.
        std::wstring text = base == 16 ? platform::FormatW(L"0x%X", pos) : platform::FormatW(L"%d", pos);
        SetWindowTextW(buddy, text.c_str());
    }
    return old;
}

// A person's click on an arrow: UDN_DELTAPOS to the parent (which may refuse
// or change the step), then the new position and WM_VSCROLL / WM_HSCROLL.
void UserClick(HWND hwnd, bool up) {
    // The two ends are copied out under the lock, because the parent is called below and must not
    // be called with the lock held.
    int lower, upper;
    bool wrap = (GetWindowLongPtrW(hwnd, GWL_STYLE) & UDS_WRAP) != 0;
    {
        Lock lock(TreeLock());
        auto* d = DataOf<UpDownData>(hwnd);
        if (!d) return;
        lower = d->lower, upper = d->upper;
    }
    // Reading through CurrentPos makes the step start from a number typed into the buddy, and
    // stores that number as the position.
    int pos = CurrentPos(hwnd, nullptr);
    // Up moves towards upper, whichever end is larger: with lower 0 and upper 100 it is +1, with
    // the default 100 down to 0 it is -1.
    int delta = (up ? 1 : -1) * (lower <= upper ? 1 : -1);
    NMUPDOWN nm{};
    nm.iPos = pos;
    nm.iDelta = delta;
    // A nonzero answer cancels the step. Otherwise nm.iDelta is read again below, as the parent
    // may have written another step into it.
    if (NotifyParent(hwnd, UDN_DELTAPOS, &nm.hdr)) return;
    // The parent's handler may have destroyed this control.
    if (!IsWindow(hwnd)) return;
    int lo = std::min(lower, upper), hi = std::max(lower, upper);
    int next = pos + nm.iDelta;
    // Passing an end lands exactly on the other end with UDS_WRAP, with no remainder carried over:
    // in 0 to 10, a step of 5 from 8 gives 0. Without the style it stops at 10.
    if (next > hi) next = wrap ? lo : hi;
    if (next < lo) next = wrap ? hi : lo;
    SetUpDownPos(hwnd, next);
    // The messages follow the store, so a parent that asks for the position in its handler gets
    // the new one.
    UINT msg = (GetWindowLongPtrW(hwnd, GWL_STYLE) & UDS_HORZ) ? WM_HSCROLL : WM_VSCROLL;
    HWND parent = GetParent(hwnd);
    // The message has room for 16 bits of the position: 70000 arrives as 4464. A parent with a
    // larger range has to ask with UDM_GETPOS32.
    SendMessageW(parent, msg, MAKEWPARAM(SB_THUMBPOSITION, static_cast<WORD>(next)), reinterpret_cast<LPARAM>(hwnd));
    SendMessageW(parent, msg, MAKEWPARAM(SB_ENDSCROLL, static_cast<WORD>(next)), reinterpret_cast<LPARAM>(hwnd));
}

}  // namespace

// Up and Down in the buddy of an up-down control with UDS_ARROWKEYS step it
// as its arrows do.
bool StepUpDownOfBuddy(HWND buddy, UINT key) {
    // Returns true once an up-down control has claimed the key, and false for other keys or when
    // no such control belongs to this buddy.
    if (key != VK_UP && key != VK_DOWN) return false;
    HWND parent = GetParent(buddy);
    if (!parent) return false;
    // Only the children of the buddy's own parent are searched, so the up-down control has to be a
    // sibling of its buddy. The first match wins.
    for (HWND c = GetWindow(parent, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        // The class is checked before the window's data is asked for as UpDownData.
        if (platform::WindowClassName(c) != UPDOWN_CLASS || !(GetWindowLongPtrW(c, GWL_STYLE) & UDS_ARROWKEYS)) continue;
        bool buddied;
        {
            Lock lock(TreeLock());
            auto* d = DataOf<UpDownData>(c);
            // Only the comparison needs the lock; UserClick below sends messages to the parent and
            // runs without it.
            buddied = d && d->buddy == buddy;
        }
        if (!buddied) continue;
        // A disabled control does not move, yet it still claims the key.
        if (IsWindowEnabled(c)) UserClick(c, key == VK_UP);
        return true;
    }
    return false;
}

namespace {

// Range, buddy and base are read and written here directly under the lock. The position goes
// through CurrentPos and SetUpDownPos, which keep it in step with the buddy's text, and arrow
// presses go through UserClick.
LRESULT CALLBACK UpDownProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CREATE:
            // The buddy is the sibling just before this control in the Z order, looked up once at
            // creation. It therefore has to exist by then; a later one is set with UDM_SETBUDDY.
            if (GetWindowLongPtrW(hwnd, GWL_STYLE) & UDS_AUTOBUDDY) {
                Lock lock(TreeLock());
                if (auto* d = DataOf<UpDownData>(hwnd)) d->buddy = GetWindow(hwnd, GW_HWNDPREV);
            }
            return 0;
        case UDM_SETRANGE: {
            Lock lock(TreeLock());
            if (auto* d = DataOf<UpDownData>(hwnd)) {
                // Upper is in the low word and lower in the high word. The cast through SHORT
                // keeps the sign: a word of 0xFFFF becomes -1, not 65535.
                d->upper = static_cast<SHORT>(LOWORD(lParam));
                d->lower = static_cast<SHORT>(HIWORD(lParam));
            }
            return 0;
        }
        case UDM_GETRANGE: {
            Lock lock(TreeLock());
            auto* d = DataOf<UpDownData>(hwnd);
            // Packs the low 16 bits of both ends, in the order UDM_SETRANGE takes them; larger
            // ends need UDM_GETRANGE32.
            return d ? MAKELONG(d->upper, d->lower) : 0;
        }
        case UDM_SETRANGE32: {
            Lock lock(TreeLock());
            if (auto* d = DataOf<UpDownData>(hwnd)) {
                // The order is the reverse of the packed message: lower comes first, in wParam,
                // and upper in lParam.
                d->lower = static_cast<int>(static_cast<INT_PTR>(wParam));
                d->upper = static_cast<int>(lParam);
            }
            return 0;
        }
        case UDM_GETRANGE32: {
            Lock lock(TreeLock());
            auto* d = DataOf<UpDownData>(hwnd);
            // Either pointer may be null when the caller wants only one end.
            if (d && wParam) *reinterpret_cast<int*>(wParam) = d->lower;
            if (d && lParam) *reinterpret_cast<int*>(lParam) = d->upper;
            return 0;
        }
        // Only the low word counts here and it is signed, so positions beyond 16 bits have to come
        // through UDM_SETPOS32.
        case UDM_SETPOS: return SetUpDownPos(hwnd, static_cast<SHORT>(LOWORD(lParam)));
        case UDM_SETPOS32: return SetUpDownPos(hwnd, static_cast<int>(lParam));
        case UDM_GETPOS: {
            bool error;
            int pos = CurrentPos(hwnd, &error);
            // The low word holds the position and the high word is 1 when the buddy's text was no
            // valid number; the position is then the last good one.
            return MAKELONG(pos, error ? 1 : 0);
        }
        case UDM_GETPOS32: {
            bool error;
            int pos = CurrentPos(hwnd, &error);
            // The 32-bit form has no spare word for the error, so it goes through the optional
            // pointer.
            if (lParam) *reinterpret_cast<BOOL*>(lParam) = error ? TRUE : FALSE;
            return pos;
        }
        case UDM_SETBUDDY: {
            Lock lock(TreeLock());
            auto* d = DataOf<UpDownData>(hwnd);
            if (!d) return 0;
            HWND old = d->buddy;
            // Only the link changes. The new buddy's text is first written when the position is
            // next set.
            d->buddy = reinterpret_cast<HWND>(wParam);
            return reinterpret_cast<LRESULT>(old);
        }
        case UDM_GETBUDDY: {
            Lock lock(TreeLock());
            auto* d = DataOf<UpDownData>(hwnd);
            return d ? reinterpret_cast<LRESULT>(d->buddy) : 0;
        }
        case UDM_SETBASE: {
            Lock lock(TreeLock());
            auto* d = DataOf<UpDownData>(hwnd);
            // A base other than 10 or 16 is refused with 0, and the old one stays in force.
            if (!d || (wParam != 10 && wParam != 16)) return 0;
            int old = d->base;
            // The buddy's present text is not rewritten; the new base applies from the next read
            // or write.
            d->base = static_cast<int>(wParam);
            return old;
        }
        case UDM_GETBASE: {
            Lock lock(TreeLock());
            auto* d = DataOf<UpDownData>(hwnd);
            return d ? d->base : 10;
        }
        case UDM_SETACCEL: return TRUE;
        // Takes the same path as a mouse press, including the question to the parent; a nonzero
        // wParam means up.
        case UDM_PLATFORM_USERCLICK: UserClick(hwnd, wParam != 0); return 0;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK: {
            // A person's press on an arrow steps the control as the driver's
            // click does: the upper (vertical) or right (UDS_HORZ) half up.
            if (!IsWindowEnabled(hwnd)) return 0;
            RECT r;
            GetClientRect(hwnd, &r);
            const bool horizontal = (GetWindowLongPtrW(hwnd, GWL_STYLE) & UDS_HORZ) != 0;
            // The split is at the same midpoint as in WM_PAINT, so a press acts on the arrow drawn
            // there. In a vertical control 20 pixels high, y from 0 to 9 is up and from 10 on is
            // down.
            const bool up = horizontal ? GET_X_LPARAM(lParam) >= (r.left + r.right) / 2
                                       : GET_Y_LPARAM(lParam) < (r.top + r.bottom) / 2;
            UserClick(hwnd, up);
            return 0;
        }
        case WM_ERASEBKGND: return 1;
        case WM_PAINT: {
            PaintScope p(hwnd);
            if (!p.ok()) return 0;
            RECT r = p.client();
            bool horizontal = (GetWindowLongPtrW(hwnd, GWL_STYLE) & UDS_HORZ) != 0;
            bool enabled = IsWindowEnabled(hwnd);
            if (horizontal) {
                int mid = (r.left + r.right) / 2;
                RECT a{r.left, r.top, mid, r.bottom}, b{mid, r.top, r.right, r.bottom};
                RaisedBox(p.dc(), a);
                RaisedBox(p.dc(), b);
                DrawArrow(p.dc(), a, 2, enabled);
                DrawArrow(p.dc(), b, 3, enabled);
            } else {
                int mid = (r.top + r.bottom) / 2;
                RECT a{r.left, r.top, r.right, mid}, b{r.left, mid, r.right, r.bottom};
                RaisedBox(p.dc(), a);
                RaisedBox(p.dc(), b);
                DrawArrow(p.dc(), a, 0, enabled);
                DrawArrow(p.dc(), b, 1, enabled);
            }
            return 0;
        }
        default: return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

// ---- sliders ----

struct SliderData : ControlData {
    // The setters in SliderProc end by restoring two rules: minimum is not above maximum, and pos
    // lies between them. Drawing and std::clamp rely on both.
    int minimum = 0;
    int maximum = 100;
    int pos = 0;
    // How far Page Up and Page Down move the thumb; line below is the same for the arrow keys.
    int page = 20;
    int line = 1;
    // Distance between automatic ticks in position units, not pixels. WM_PAINT raises values below
    // 1 to 1.
    int ticFrequency = 1;
    std::vector<int> tics;
    // The selected stretch is stored as given, even outside the range; WM_PAINT clamps it. It
    // counts as empty unless selEnd is above selStart.
    int selStart = 0;
    int selEnd = 0;
};

// Setters share one locked block that ends by restoring the range rules. Keys and the mouse change
// pos under the lock and then, with the lock released, tell the parent through WM_HSCROLL or
// WM_VSCROLL. Setting the position by message does not notify the parent.
LRESULT CALLBACK SliderProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case TBM_GETPOS:
        case TBM_GETRANGEMIN:
        case TBM_GETRANGEMAX:
        case TBM_GETPAGESIZE:
        case TBM_GETLINESIZE:
        case TBM_GETSELSTART:
        case TBM_GETSELEND: {
            Lock lock(TreeLock());
            auto* d = DataOf<SliderData>(hwnd);
            if (!d) return 0;
            switch (message) {
                case TBM_GETPOS: return d->pos;
                case TBM_GETSELSTART: return d->selStart;
                case TBM_GETSELEND: return d->selEnd;
                case TBM_GETRANGEMIN: return d->minimum;
                case TBM_GETRANGEMAX: return d->maximum;
                case TBM_GETPAGESIZE: return d->page;
                default: return d->line;
            }
        }
        case TBM_SETPOS:
        case TBM_SETRANGE:
        case TBM_SETRANGEMIN:
        case TBM_SETRANGEMAX:
        case TBM_SETPAGESIZE:
        case TBM_SETLINESIZE:
        case TBM_SETTICFREQ:
        case TBM_SETTIC:
        case TBM_CLEARTICS:
        case TBM_SETSEL:
        case TBM_SETSELSTART:
        case TBM_SETSELEND:
        case TBM_CLEARSEL: {
            // Stays 0 except for the page and line sizes, which return the old value, and
            // TBM_SETTIC, which returns TRUE.
            LRESULT result = 0;
            {
                Lock lock(TreeLock());
                auto* d = DataOf<SliderData>(hwnd);
                if (!d) return 0;
                switch (message) {
                    // Any value may be stored for a moment; the clamp after the switch brings it
                    // into the range.
                    case TBM_SETPOS: d->pos = static_cast<int>(lParam); break;
                    case TBM_SETRANGE:
                        // Minimum in the low word, maximum in the high word, both signed 16-bit
                        // numbers.
                        d->minimum = static_cast<SHORT>(LOWORD(lParam));
                        d->maximum = static_cast<SHORT>(HIWORD(lParam));
                        break;
                    case TBM_SETRANGEMIN: d->minimum = static_cast<int>(lParam); break;
                    case TBM_SETRANGEMAX: d->maximum = static_cast<int>(lParam); break;
                    case TBM_SETPAGESIZE: result = d->page, d->page = static_cast<int>(lParam); break;
                    case TBM_SETLINESIZE: result = d->line, d->line = static_cast<int>(lParam); break;
                    case TBM_SETTICFREQ: d->ticFrequency = static_cast<int>(wParam); break;
                    case TBM_SETSEL:
                        d->selStart = static_cast<SHORT>(LOWORD(lParam));
                        d->selEnd = static_cast<SHORT>(HIWORD(lParam));
                        break;
                    case TBM_SETSELSTART: d->selStart = static_cast<int>(lParam); break;
                    case TBM_SETSELEND: d->selEnd = static_cast<int>(lParam); break;
                    case TBM_CLEARSEL: d->selStart = d->selEnd = 0; break;
                    case TBM_SETTIC:
                        // A tick outside the range is refused before anything has changed, so the
                        // repaint is skipped too.
                        if (lParam < d->minimum || lParam > d->maximum) return FALSE;
                        d->tics.push_back(static_cast<int>(lParam));
                        result = TRUE;
                        break;
                    default: d->tics.clear(); break;
                }
                // This has to come before the clamp, which requires its lower bound not to exceed
                // its upper one. With a range of 0 to 100, TBM_SETRANGEMIN with 150 also lifts the
                // maximum to 150, and the position becomes 150.
                if (d->maximum < d->minimum) d->maximum = d->minimum;
                d->pos = std::clamp(d->pos, d->minimum, d->maximum);
            }
            Touch(hwnd);
            return result;
        }
        // Asks a dialog to hand the arrow keys to the slider instead of moving the focus with
        // them.
        case WM_GETDLGCODE: return DLGC_WANTARROWS;
        case WM_ERASEBKGND: return 1;
        case WM_KEYDOWN:
        case WM_KEYUP: {
            // The keys move the thumb by a line (arrows), a page (Page Up,
            // Page Down) or to an end (Home, End); the parent hears the
            // scroll code, and the end of the move when the key goes up.
            UINT code = 0;
            // Key presses and releases both pass through this switch, so that TB_ENDTRACK is sent
            // only for keys that move the thumb.
            switch (wParam) {
                case VK_LEFT:
                case VK_UP: code = TB_LINEUP; break;
                case VK_RIGHT:
                case VK_DOWN: code = TB_LINEDOWN; break;
                case VK_PRIOR: code = TB_PAGEUP; break;
                case VK_NEXT: code = TB_PAGEDOWN; break;
                case VK_HOME: code = TB_TOP; break;
                case VK_END: code = TB_BOTTOM; break;
                default: return DefWindowProcW(hwnd, message, wParam, lParam);
            }
            if (message == WM_KEYUP) {
                code = TB_ENDTRACK;
            } else {
                Lock lock(TreeLock());
                auto* d = DataOf<SliderData>(hwnd);
                if (!d) return 0;
                // Left and Up lower the position in horizontal and vertical sliders alike, because
                // the minimum is drawn at the left or at the top.
                int pos = d->pos;
                switch (code) {
                    case TB_LINEUP: pos -= d->line; break;
                    case TB_LINEDOWN: pos += d->line; break;
                    case TB_PAGEUP: pos -= d->page; break;
                    case TB_PAGEDOWN: pos += d->page; break;
                    case TB_TOP: pos = d->minimum; break;
                    default: pos = d->maximum; break;
                }
                // A step past an end stops there: at 95 in a range of 0 to 100, a page of 20 gives
                // 100.
                d->pos = std::clamp(pos, d->minimum, d->maximum);
            }
            Touch(hwnd);
            const UINT scroll = (GetWindowLongPtrW(hwnd, GWL_STYLE) & TBS_VERT) ? WM_VSCROLL : WM_HSCROLL;
            // The new position is not in the message, whose high word is 0, but it is already
            // stored; the parent gets it with TBM_GETPOS.
            if (HWND parent = GetParent(hwnd)) SendMessageW(parent, scroll, MAKEWPARAM(code, 0), reinterpret_cast<LPARAM>(hwnd));
            return 0;
        }
        case WM_LBUTTONDOWN:
        case WM_MOUSEMOVE:
        case WM_LBUTTONUP: {
            // The thumb follows the pressed mouse along the track (8 pixels
            // in from either end); the parent hears of it as of a drag. The
            // press gives the slider the focus, so that the keys then move
            // the thumb, and holds the pointer until the button comes up.
            if (message == WM_MOUSEMOVE && !(wParam & MK_LBUTTON)) return 0;
            if (message == WM_LBUTTONDOWN) {
                SetFocus(hwnd);
                SetCapture(hwnd);
            } else if (message == WM_LBUTTONUP && GetCapture() == hwnd) {
                // Only a capture held by this slider is given up.
                ReleaseCapture();
            }
            const bool vertical = (GetWindowLongPtrW(hwnd, GWL_STYLE) & TBS_VERT) != 0;
            RECT r{};
            GetClientRect(hwnd, &r);
            // The usable track is 16 pixels shorter than the client area, 8 at either end.
            // WM_PAINT uses the same margins, and the two have to be changed together.
            const int extent = (vertical ? r.bottom - r.top : r.right - r.left) - 16;
            // Distance from the start of the track. With the pointer captured it can be negative
            // or larger than the track; the clamp below takes care of both.
            const int along = (vertical ? GET_Y_LPARAM(lParam) : GET_X_LPARAM(lParam)) - 8;
            int pos = 0;
            {
                Lock lock(TreeLock());
                auto* d = DataOf<SliderData>(hwnd);
                if (!d) return 0;
                // A slider too small to have a track gets the share 0, which puts the thumb at the
                // minimum and avoids a division by zero.
                const double share = extent > 0 ? static_cast<double>(along) / extent : 0.0;
                // Rounds to the nearest position. With a client width of 216 the track is 200
                // long; a press at x 58 is 50 along it, a share of 0.25, and gives 25 in a range
                // of 0 to 100.
                d->pos = std::clamp(d->minimum + static_cast<int>(std::lround(share * (d->maximum - d->minimum))),
                                    d->minimum, d->maximum);
                pos = d->pos;
            }
            Touch(hwnd);
            const UINT scroll = vertical ? WM_VSCROLL : WM_HSCROLL;
            // A drag carries the position in the high word, cut to 16 bits. The end of the move
            // carries none, but the final position has been stored above.
            const WPARAM code = message == WM_LBUTTONUP ? MAKEWPARAM(TB_ENDTRACK, 0) : MAKEWPARAM(TB_THUMBTRACK, pos);
            if (HWND parent = GetParent(hwnd)) SendMessageW(parent, scroll, code, reinterpret_cast<LPARAM>(hwnd));
            return 0;
        }
        case WM_PAINT: {
            PaintScope p(hwnd);
            if (!p.ok()) return 0;
            // Painting works on a copy, so the lock is not held while drawing. If the window has
            // no data, the default values are drawn.
            SliderData d;
            {
                Lock lock(TreeLock());
                if (auto* s = DataOf<SliderData>(hwnd)) d = *s;
            }
            CDC& dc = p.dc();
            RECT r = p.client();
            dc.FillSolidRect(&r, GetSysColor(COLOR_BTNFACE));
            bool vertical = (GetWindowLongPtrW(hwnd, GWL_STYLE) & TBS_VERT) != 0;
            // At least 1, as it is a divisor below. When both ends are equal, pos - minimum is 0
            // and the thumb stands at the start of the track.
            int span = d.maximum > d.minimum ? d.maximum - d.minimum : 1;
            if (vertical) {
                int x = (r.left + r.right) / 2;
                dc.Draw3dRect(x - 2, r.top + 8, 4, r.bottom - r.top - 16, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT));
                // The inverse of the mouse calculation: in a client area 116 pixels high the track
                // is 100 long, so position 25 of 0 to 100 puts the thumb's middle at y 33.
                int y = r.top + 8 + (r.bottom - r.top - 16) * (d.pos - d.minimum) / span;
                RECT thumb{x - 9, y - 4, x + 9, y + 4};
                RaisedBox(dc, thumb);
            } else {
                // The track runs 3 pixels above the middle. The thumb reaches from y - 8 to y + 8,
                // and the ticks start below it at y + 10.
                int y = r.top + (r.bottom - r.top) / 2 - 3;
                dc.Draw3dRect(r.left + 8, y - 2, r.right - r.left - 16, 4, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT));
                if ((GetWindowLongPtrW(hwnd, GWL_STYLE) & TBS_ENABLESELRANGE) && d.selEnd > d.selStart) {
                    // The setters do not limit the selection, so it is clamped here; otherwise the
                    // band could be drawn beyond the track.
                    const int from = std::clamp(d.selStart, d.minimum, d.maximum) - d.minimum;
                    const int to = std::clamp(d.selEnd, d.minimum, d.maximum) - d.minimum;
                    // Uses the thumb's own formula, so the band begins and ends where the thumb
                    // would stand at those positions.
                    const int x0 = r.left + 8 + (r.right - r.left - 16) * from / span;
                    const int x1 = r.left + 8 + (r.right - r.left - 16) * to / span;
                    dc.FillSolidRect(x0, y - 1, x1 - x0, 2, GetSysColor(COLOR_HIGHLIGHT));
                }
                int x = r.left + 8 + (r.right - r.left - 16) * (d.pos - d.minimum) / span;
                RECT thumb{x - 4, y - 8, x + 4, y + 8};
                RaisedBox(dc, thumb);
                if (GetWindowLongPtrW(hwnd, GWL_STYLE) & TBS_AUTOTICKS) {
                    // A frequency of 0 or less would keep the loop below from advancing.
                    int step = std::max(1, d.ticFrequency);
                    // Limits the number of ticks on a long range: a span of 1000 with a frequency
                    // of 1 gets a step of 20. The branch is taken only for spans above 50, so the
                    // new step cannot become 0.
                    if (span / step > 50) step = span / 50;
                    for (int t = d.minimum; t <= d.maximum; t += step) {
                        int tx = r.left + 8 + (r.right - r.left - 16) * (t - d.minimum) / span;
                        dc.FillSolidRect(tx, y + 10, 1, 3, GetSysColor(COLOR_BTNTEXT));
                    }
                }
            }
            return 0;
        }
        default: return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

// ---- progress bars ----

struct ProgressData : ControlData {
    // As with the slider, the setters leave high no lower than low and pos between the two.
    int low = 0;
    int high = 100;
    int pos = 0;
    int step = 10;
    // CLR_DEFAULT stands for the bar's own green, which is chosen when painting.
    COLORREF bar = CLR_DEFAULT;
};

// Messages that change something leave the inner switch with break and share the range check and
// the repaint after it. The two queries return from inside the switch and skip both.
LRESULT CALLBACK ProgressProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case PBM_SETRANGE:
        case PBM_SETRANGE32:
        case PBM_GETRANGE:
        case PBM_SETPOS:
        case PBM_GETPOS:
        case PBM_DELTAPOS:
        case PBM_SETSTEP:
        case PBM_STEPIT:
        case PBM_SETBARCOLOR: {
            LRESULT result = 0;
            {
                Lock lock(TreeLock());
                auto* d = DataOf<ProgressData>(hwnd);
                if (!d) return 0;
                switch (message) {
                    case PBM_SETRANGE:
                        // The old range is packed into 16 bits per end, so larger ends are cut;
                        // PBM_GETRANGE with a pointer gives them in full.
                        result = MAKELONG(d->low, d->high);
                        d->low = static_cast<SHORT>(LOWORD(lParam)), d->high = static_cast<SHORT>(HIWORD(lParam));
                        break;
                    case PBM_SETRANGE32:
                        result = MAKELONG(d->low, d->high);
                        d->low = static_cast<int>(static_cast<INT_PTR>(wParam)), d->high = static_cast<int>(lParam);
                        break;
                    // Both ends are written when a pointer is given; the return value is a single
                    // end, low when wParam is nonzero and high otherwise.
                    case PBM_GETRANGE: {
                        if (lParam) {
                            auto* range = reinterpret_cast<int*>(lParam);
                            range[0] = d->low;
                            range[1] = d->high;
                        }
                        return wParam ? d->low : d->high;
                    }
                    case PBM_SETPOS: result = d->pos, d->pos = static_cast<int>(static_cast<INT_PTR>(wParam)); break;
                    case PBM_GETPOS: return d->pos;
                    // The amount may be negative. Unlike PBM_STEPIT this does not wrap: the clamp
                    // below stops it at either end.
                    case PBM_DELTAPOS: result = d->pos, d->pos += static_cast<int>(static_cast<INT_PTR>(wParam)); break;
                    case PBM_SETSTEP: result = d->step, d->step = static_cast<int>(static_cast<INT_PTR>(wParam)); break;
                    case PBM_STEPIT:
                        result = d->pos;
                        d->pos += d->step;
                        // Only a step beyond the end wraps, and the excess is kept: in 0 to 100, a
                        // step of 10 from 95 gives 105 and then 5, while from 90 it stays at 100.
                        // A negative step is stopped at low by the clamp.
                        if (d->pos > d->high) d->pos = d->low + (d->pos - d->high);
                        break;
                    // PBM_SETBARCOLOR: returns the former colour, and passing CLR_DEFAULT goes
                    // back to the default one.
                    default: result = d->bar, d->bar = static_cast<COLORREF>(lParam); break;
                }
                // Has to precede std::clamp, which requires ordered bounds: a range of 50 to 20
                // becomes 50 to 50.
                if (d->high < d->low) d->high = d->low;
                d->pos = std::clamp(d->pos, d->low, d->high);
            }
            Touch(hwnd);
            return result;
        }
        case WM_ERASEBKGND: return 1;
        case WM_PAINT: {
            PaintScope p(hwnd);
            if (!p.ok()) return 0;
            ProgressData d;
            {
                Lock lock(TreeLock());
                if (auto* s = DataOf<ProgressData>(hwnd)) d = *s;
            }
            RECT r = p.client();
            p.dc().FillSolidRect(&r, RGB(230, 230, 230));
            // Avoids a division by zero when both ends are equal; the bar is then drawn empty.
            int span = d.high > d.low ? d.high - d.low : 1;
            bool vertical = (GetWindowLongPtrW(hwnd, GWL_STYLE) & PBS_VERTICAL) != 0;
            COLORREF bar = d.bar == CLR_DEFAULT ? RGB(6, 176, 37) : d.bar;
            if (vertical) {
                // A vertical bar fills from the bottom up: at 25 of 0 to 100 in a height of 200,
                // the lowest 50 pixels are filled.
                int h = (r.bottom - r.top) * (d.pos - d.low) / span;
                p.dc().FillSolidRect(r.left, r.bottom - h, r.right - r.left, h, bar);
            } else {
                int w = (r.right - r.left) * (d.pos - d.low) / span;
                p.dc().FillSolidRect(r.left, r.top, w, r.bottom - r.top, bar);
            }
            return 0;
        }
        default: return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

// ---- tab controls ----

struct TabItem {
    std::wstring text;
    // -1 when the inserted item named no image.
    int image = -1;
    // The program's own value, stored and handed back as it is.
    LPARAM data = 0;
};

struct TabData : ControlData {
    std::vector<TabItem> items;
    // Index of the selected tab; -1 while there are no tabs, or after the selected one was
    // deleted.
    int current = -1;
    // Tab with the focus. While it is -1, TCM_GETCURFOCUS answers with the current tab instead.
    int focus = -1;
    // Only the handle is kept; nothing here destroys the list.
    HIMAGELIST images = nullptr;
};

// Lower edge of the tabs and upper edge of the panel under them. TabRects, TCM_ADJUSTRECT and
// WM_PAINT all build on it, so they stay aligned when it changes.
constexpr int kTabHeight = 21;

// The rectangles of the tabs in one row.
std::vector<RECT> TabRects(HWND hwnd, const std::vector<TabItem>& items) {
    // Nothing is cached: the tabs are measured anew on each call, so the results follow the
    // current texts and font. Hit tests and painting both use this function and therefore agree.
    std::vector<RECT> out;
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    // The window's font has to be selected before measuring, or the widths would not fit the text
    // as it is painted.
    SelectWindowFont(hwnd, dc);
    int x = 2;
    for (const auto& item : items) {
        std::wstring shown;
        // Leaves out the marks of access keys, which take no width when drawn: "A&B" is measured
        // as "AB", while the pair in "A&&B" counts as one visible "&".
        for (size_t i = 0; i < item.text.size(); ++i)
            if (item.text[i] != L'&' || (i + 1 < item.text.size() && item.text[i + 1] == L'&')) shown += item.text[i];
        // The 12 extra pixels leave 6 on either side of the centred text.
        int w = dc.GetTextExtent(shown.c_str()).cx + 12;
        out.push_back(RECT{x, 2, x + w, kTabHeight});
        // Tabs touch without a gap and stay in a single row, even past the window's right edge.
        x += w;
    }
    return out;
}

// A person chooses tab `index` (a press on it, an arrow key), as the common
// control does: the parent may refuse it (a nonzero answer to
// TCN_SELCHANGING), else the tab is selected and the parent hears
// TCN_SELCHANGE. Nothing for the current tab or an index outside the tabs.
void ChooseTab(HWND hwnd, LRESULT index) {
    // Also catches the -1 of a press beside the tabs and a step past the first or last tab, so
    // callers need not check. With no tab selected, Right gives index 0 and chooses the first one.
    if (index < 0 || index >= SendMessageW(hwnd, TCM_GETITEMCOUNT, 0, 0) || index == SendMessageW(hwnd, TCM_GETCURSEL, 0, 0))
        return;
    NMHDR changing{};
    // Asked before the selection moves, so the parent still finds the old tab with TCM_GETCURSEL,
    // for instance to store its page.
    if (NotifyParent(hwnd, TCN_SELCHANGING, &changing)) return;
    // TCM_SETCURSEL itself notifies nobody; a program that sets the tab by message gets neither of
    // the two notifications.
    SendMessageW(hwnd, TCM_SETCURSEL, static_cast<WPARAM>(index), 0);
    NMHDR changed{};
    NotifyParent(hwnd, TCN_SELCHANGE, &changed);
}

// Tabs and selection are changed under the lock. Measuring and painting work on a copy of the
// tabs, and a person's choice goes through ChooseTab, the only place that notifies the parent.
LRESULT CALLBACK TabProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case TCM_INSERTITEMW: {
            auto* item = reinterpret_cast<const TCITEMW*>(lParam);
            if (!item) return -1;
            int index;
            {
                Lock lock(TreeLock());
                auto* d = DataOf<TabData>(hwnd);
                if (!d) return -1;
                TabItem t;
                // Only the fields named in the mask are read; the rest keep the defaults of
                // TabItem.
                if ((item->mask & TCIF_TEXT) && item->pszText) t.text = item->pszText;
                if (item->mask & TCIF_IMAGE) t.image = item->iImage;
                if (item->mask & TCIF_PARAM) t.data = item->lParam;
                // A negative index inserts in front and one past the end appends. The index really
                // used is returned.
                index = std::clamp(static_cast<int>(static_cast<INT_PTR>(wParam)), 0, static_cast<int>(d->items.size()));
                d->items.insert(d->items.begin() + index, t);
                // With no tab selected, the first one becomes current. Otherwise the selection
                // stays with its tab: with tab 1 current, an insertion at 0 makes it 2.
                if (d->current < 0) d->current = 0;
                else if (d->current >= index && d->items.size() > 1) ++d->current;
            }
            Touch(hwnd);
            return index;
        }
        case TCM_DELETEITEM:
        case TCM_DELETEALLITEMS: {
            {
                Lock lock(TreeLock());
                auto* d = DataOf<TabData>(hwnd);
                if (!d) return FALSE;
                if (message == TCM_DELETEALLITEMS) {
                    d->items.clear();
                    d->current = d->focus = -1;
                } else {
                    int i = static_cast<int>(static_cast<INT_PTR>(wParam));
                    // An index outside the tabs changes nothing.
                    if (i < 0 || i >= static_cast<int>(d->items.size())) return FALSE;
                    d->items.erase(d->items.begin() + i);
                    // Deleting the current tab leaves none selected and does not notify the
                    // parent. Deleting one before it moves the index along: with 2 current,
                    // deleting 0 makes it 1.
                    if (d->current == i) d->current = -1;
                    else if (d->current > i) --d->current;
                }
            }
            Touch(hwnd);
            return TRUE;
        }
        case TCM_GETITEMCOUNT: {
            Lock lock(TreeLock());
            auto* d = DataOf<TabData>(hwnd);
            return d ? static_cast<LRESULT>(d->items.size()) : 0;
        }
        case TCM_GETITEMW:
        case TCM_SETITEMW: {
            auto* item = reinterpret_cast<TCITEMW*>(lParam);
            Lock lock(TreeLock());
            auto* d = DataOf<TabData>(hwnd);
            // Unsigned, so a negative index turns into a huge one and fails the same check as one
            // past the end.
            size_t i = wParam;
            if (!d || !item || i >= d->items.size()) return FALSE;
            // A reference into the vector, valid only while the lock keeps others from inserting
            // or deleting tabs; that is why the lock is held to the end of this case.
            TabItem& t = d->items[i];
            if (message == TCM_SETITEMW) {
                if ((item->mask & TCIF_TEXT) && item->pszText) t.text = item->pszText;
                if (item->mask & TCIF_IMAGE) t.image = item->iImage;
                if (item->mask & TCIF_PARAM) t.data = item->lParam;
                if (Window* w = Find(hwnd)) w->invalid = true;
                return TRUE;
            }
            if ((item->mask & TCIF_TEXT) && item->pszText && item->cchTextMax > 0) {
                // Leaves room for the terminator: with cchTextMax 4, "General" is returned as
                // "Gen".
                int n = std::min<int>(static_cast<int>(t.text.size()), item->cchTextMax - 1);
                std::copy_n(t.text.begin(), n, item->pszText);
                item->pszText[n] = 0;
            }
            if (item->mask & TCIF_IMAGE) item->iImage = t.image;
            if (item->mask & TCIF_PARAM) item->lParam = t.data;
            return TRUE;
        }
        case TCM_GETCURSEL: {
            Lock lock(TreeLock());
            auto* d = DataOf<TabData>(hwnd);
            return d ? d->current : -1;
        }
        case TCM_SETCURSEL: {
            int old;
            {
                Lock lock(TreeLock());
                auto* d = DataOf<TabData>(hwnd);
                if (!d) return -1;
                int i = static_cast<int>(static_cast<INT_PTR>(wParam));
                if (i < 0 || i >= static_cast<int>(d->items.size())) return -1;
                // The return value is the former index. It is -1 both when no tab was selected and
                // when the new index was refused.
                old = d->current;
                d->current = d->focus = i;
            }
            Touch(hwnd);
            return old;
        }
        case TCM_GETCURFOCUS: {
            Lock lock(TreeLock());
            auto* d = DataOf<TabData>(hwnd);
            return d ? (d->focus >= 0 ? d->focus : d->current) : -1;
        }
        case TCM_SETCURFOCUS: {
            Lock lock(TreeLock());
            // Moves only the focus index; the selected tab stays and the parent is not told.
            if (auto* d = DataOf<TabData>(hwnd)) d->focus = static_cast<int>(static_cast<INT_PTR>(wParam));
            return 0;
        }
        case TCM_GETITEMRECT: {
            std::vector<TabItem> items;
            {
                Lock lock(TreeLock());
                auto* d = DataOf<TabData>(hwnd);
                if (!d) return FALSE;
                // A copy lets TabRects measure the texts after the lock is released.
                items = d->items;
            }
            auto rects = TabRects(hwnd, items);
            // wParam is unsigned, so this check also refuses negative indexes.
            if (wParam >= rects.size() || !lParam) return FALSE;
            *reinterpret_cast<RECT*>(lParam) = rects[wParam];
            return TRUE;
        }
        case TCM_HITTEST: {
            auto* info = reinterpret_cast<TCHITTESTINFO*>(lParam);
            std::vector<TabItem> items;
            {
                Lock lock(TreeLock());
                auto* d = DataOf<TabData>(hwnd);
                if (!d || !info) return -1;
                items = d->items;
            }
            auto rects = TabRects(hwnd, items);
            for (size_t i = 0; i < rects.size(); ++i) {
                const RECT& r = rects[i];
                // Right and bottom edges are excluded, so a point on the border of two touching
                // tabs belongs to the right one only.
                if (info->pt.x >= r.left && info->pt.x < r.right && info->pt.y >= r.top && info->pt.y < r.bottom) {
                    info->flags = 6;  // on the item
                    return static_cast<LRESULT>(i);
                }
            }
            info->flags = 1;  // nowhere
            return -1;
        }
        case TCM_ADJUSTRECT: {
            auto* r = reinterpret_cast<RECT*>(lParam);
            if (!r) return 0;
            if (wParam) {  // display area -> window rectangle
                // The exact reverse of the other branch, which turns a window of 0,0,200,100 into
                // a display area of 4,23,196,96. Both have to keep the same margins.
                r->left -= 4, r->right += 4, r->top -= kTabHeight + 2, r->bottom += 4;
            } else {
                r->left += 4, r->right -= 4, r->top += kTabHeight + 2, r->bottom -= 4;
            }
            return 0;
        }
        case TCM_SETIMAGELIST:
        case TCM_GETIMAGELIST: {
            Lock lock(TreeLock());
            auto* d = DataOf<TabData>(hwnd);
            if (!d) return 0;
            HIMAGELIST old = d->images;
            // Both messages return the list held before; the query merely skips the store.
            if (message == TCM_SETIMAGELIST) d->images = reinterpret_cast<HIMAGELIST>(lParam);
            return reinterpret_cast<LRESULT>(old);
        }
        case WM_LBUTTONDOWN: {
            // A press on a tab other than the current one chooses it; the
            // strip takes the focus, so that Left and Right then go on.
            if (!(GetWindowLongPtrW(hwnd, GWL_STYLE) & TCS_FOCUSNEVER)) SetFocus(hwnd);
            TCHITTESTINFO hit{};
            hit.pt = POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
            ChooseTab(hwnd, SendMessageW(hwnd, TCM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
            return 0;
        }
        case WM_KEYDOWN: {
            // With the focus on the tab strip, Left and Right choose the tab
            // beside the current one.
            if (wParam != VK_LEFT && wParam != VK_RIGHT) return DefWindowProcW(hwnd, message, wParam, lParam);
            const LRESULT current = SendMessageW(hwnd, TCM_GETCURSEL, 0, 0);
            ChooseTab(hwnd, current + (wParam == VK_LEFT ? -1 : 1));
            return 0;
        }
        case WM_SETFOCUS:
        // WM_PAINT draws the focus rectangle depending on GetFocus, so gaining or losing the focus
        // calls for a repaint.
        case WM_KILLFOCUS: InvalidateRect(hwnd, nullptr, FALSE); return 0;  // the focus mark
        case WM_GETDLGCODE: return DLGC_WANTARROWS;
        case WM_ERASEBKGND: return 1;
        case WM_PAINT: {
            PaintScope p(hwnd);
            if (!p.ok()) return 0;
            std::vector<TabItem> items;
            int current;
            {
                Lock lock(TreeLock());
                auto* d = DataOf<TabData>(hwnd);
                if (!d) return 0;
                items = d->items;
                current = d->current;
            }
            CDC& dc = p.dc();
            RECT r = p.client();
            dc.FillSolidRect(&r, GetSysColor(COLOR_BTNFACE));
            // The panel is drawn before the tabs, so that the selected tab can cover part of its
            // upper border.
            RECT panel{r.left, r.top + kTabHeight, r.right, r.bottom};
            dc.Draw3dRect(&panel, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_3DDKSHADOW));
            auto rects = TabRects(hwnd, items);
            for (size_t i = 0; i < rects.size(); ++i) {
                RECT t = rects[i];
                bool selected = static_cast<int>(i) == current;
                // The selected tab is 2 pixels larger at the left, top and right, and reaches 1
                // pixel down over the panel's border, so that tab and panel look joined.
                if (selected) t = RECT{t.left - 2, t.top - 2, t.right + 2, t.bottom + 1};
                dc.FillSolidRect(&t, GetSysColor(COLOR_BTNFACE));
                dc.FillSolidRect(t.left, t.top, 1, t.bottom - t.top, GetSysColor(COLOR_BTNHIGHLIGHT));
                dc.FillSolidRect(t.left, t.top, t.right - t.left, 1, GetSysColor(COLOR_BTNHIGHLIGHT));
                dc.FillSolidRect(t.right - 1, t.top, 1, t.bottom - t.top, GetSysColor(COLOR_3DDKSHADOW));
                // DrawText takes "&" as the mark of an access key, which is why TabRects leaves it
                // out when measuring.
                dc.DrawText(items[i].text.c_str(), -1, &t, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
                // The focused strip shows the focus rectangle in its current tab.
                if (selected && GetFocus() == hwnd) {
                    const RECT mark{t.left + 3, t.top + 3, t.right - 3, t.bottom - 2};
                    dc.DrawFocusRect(&mark);
                }
            }
            return 0;
        }
        default: return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

// ---- scroll bars ----

struct ScrollData : ControlData, ScrollState {
    int grab = -1;  // while the thumb is dragged: where in the thumb it was taken, else -1
};

// The bar does not move itself when a person uses it: it reports the action to its parent, and the
// parent sets the position with SBM_SETPOS or SBM_SETSCROLLINFO. A drag lasts from the press that
// sets grab to the release that puts it back to -1.
LRESULT CALLBACK ScrollProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case SBM_SETPOS:
        case SBM_GETPOS:
        case SBM_SETRANGE:
        case SBM_GETRANGE:
        case SBM_SETSCROLLINFO:
        case SBM_GETSCROLLINFO: {
            LRESULT result = 0;
            {
                Lock lock(TreeLock());
                auto* d = DataOf<ScrollData>(hwnd);
                if (!d) return 0;
                switch (message) {
                    case SBM_SETPOS: result = d->pos, d->pos = ClampScroll(*d, static_cast<int>(static_cast<INT_PTR>(wParam))); break;
                    case SBM_GETPOS: return d->pos;
                    case SBM_SETRANGE:
                        result = d->pos;
                        d->minimum = static_cast<int>(static_cast<INT_PTR>(wParam)), d->maximum = static_cast<int>(lParam);
                        // The old position may lie outside the new range, so it is limited again;
                        // the position from before is what gets returned.
                        d->pos = ClampScroll(*d, d->pos);
                        break;
                    case SBM_GETRANGE:
                        if (wParam) *reinterpret_cast<int*>(wParam) = d->minimum;
                        if (lParam) *reinterpret_cast<int*>(lParam) = d->maximum;
                        return 0;
                    case SBM_SETSCROLLINFO: {
                        auto* si = reinterpret_cast<const SCROLLINFO*>(lParam);
                        if (!si) return d->pos;
                        // Range and page are stored before the position is limited, so that
                        // ClampScroll works with the new limits when one call sets them together.
                        if (si->fMask & SIF_RANGE) d->minimum = si->nMin, d->maximum = si->nMax;
                        if (si->fMask & SIF_PAGE) d->page = si->nPage;
                        if (si->fMask & SIF_POS) d->pos = si->nPos;
                        d->pos = ClampScroll(*d, d->pos);
                        // The position after limiting, which can differ from the one asked for.
                        result = d->pos;
                        break;
                    }
                    default: {
                        auto* si = reinterpret_cast<SCROLLINFO*>(lParam);
                        if (!si) return FALSE;
                        if (si->fMask & SIF_RANGE) si->nMin = d->minimum, si->nMax = d->maximum;
                        if (si->fMask & SIF_PAGE) si->nPage = d->page;
                        if (si->fMask & SIF_POS) si->nPos = d->pos;
                        // While the thumb is dragged, pos still holds the last position the owner
                        // set; track holds where the thumb has been dragged to.
                        if (si->fMask & SIF_TRACKPOS) si->nTrackPos = d->grab >= 0 ? d->track : d->pos;  // a dragged thumb's
                        return TRUE;
                    }
                }
            }
            Touch(hwnd);
            return result;
        }
        case SBM_ENABLE_ARROWS: {
            Lock lock(TreeLock());
            auto* d = DataOf<ScrollData>(hwnd);
            // Only the bits for the two arrows are kept. When they already match, the answer is
            // FALSE and nothing is repainted.
            UINT arrows = static_cast<UINT>(wParam) & ESB_DISABLE_BOTH;
            if (!d || d->disabledArrows == arrows) return FALSE;
            d->disabledArrows = arrows;
            if (Window* w = Find(hwnd)) w->invalid = true;
            return TRUE;
        }
        case WM_LBUTTONDOWN: {
            // A press on an arrow or the track scrolls by a line or a page:
            // the owner hears of it and moves the position itself.
            ScrollData d;
            {
                Lock lock(TreeLock());
                if (auto* s = DataOf<ScrollData>(hwnd)) d = *s;
            }
            RECT r;
            GetClientRect(hwnd, &r);
            bool vertical = (GetWindowLongPtrW(hwnd, GWL_STYLE) & SBS_VERT) != 0;
            const POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
            // A negative code means that no arrow or stretch of track was hit; the thumb is then
            // tested separately.
            int code = ScrollBarHit(r, vertical, d, IsWindowEnabled(hwnd), at);
            const RECT thumb = LayoutScrollBar(r, vertical, d, IsWindowEnabled(hwnd)).thumb;
            if (code < 0 && CRect(thumb).PtInRect(at)) {
                // The thumb is taken: it follows the pointer until the button is let go.
                {
                    Lock lock(TreeLock());
                    // Remembers the distance from the start of the thumb, so that it does not jump
                    // to the pointer: with the thumb at 40 and a press at 45, grab is 5.
                    if (auto* s = DataOf<ScrollData>(hwnd)) s->grab = vertical ? at.y - thumb.top : at.x - thumb.left;
                }
                SetCapture(hwnd);
                return 0;
            }
            HWND parent = GetParent(hwnd);
            if (code < 0 || !parent) return 0;
            UINT msg = vertical ? WM_VSCROLL : WM_HSCROLL;
            // Sent without the lock, because the owner's handler is expected to call back and set
            // the position.
            SendMessageW(parent, msg, MAKEWPARAM(code, 0), reinterpret_cast<LPARAM>(hwnd));
            // A person's held button steps again and again (a UI driver's
            // click comes with its release: one step).
            if (IsWindow(hwnd) && GetKeyState(VK_LBUTTON) < 0) {
                // Reads the state and the client area anew on every call, since the owner moves
                // the thumb between steps and the part under the pointer can change.
                const auto partAt = [hwnd, vertical](POINT screen) {
                    ScrollData now;
                    {
                        Lock lock(TreeLock());
                        if (auto* s = DataOf<ScrollData>(hwnd)) now = *s;
                    }
                    RECT bar;
                    GetClientRect(hwnd, &bar);
                    ScreenToClient(hwnd, &screen);
                    return ScrollBarHit(bar, vertical, now, IsWindowEnabled(hwnd), screen);
                };
                POINT screen = at;
                ClientToScreen(hwnd, &screen);
                RepeatBarPress(hwnd, code, screen, partAt, [hwnd, parent, msg](int step) {
                    SendMessageW(parent, msg, MAKEWPARAM(step, 0), reinterpret_cast<LPARAM>(hwnd));
                });
            }
            // Tells the owner that scrolling is over, unless a handler has destroyed the bar
            // meanwhile.
            if (IsWindow(hwnd)) SendMessageW(parent, msg, MAKEWPARAM(SB_ENDSCROLL, 0), reinterpret_cast<LPARAM>(hwnd));
            return 0;
        }
        case WM_MOUSEMOVE:
        case WM_LBUTTONUP: {
            // A dragged thumb: the owner hears SB_THUMBTRACK with the position
            // while it moves, SB_THUMBPOSITION and SB_ENDSCROLL when it is let go.
            ScrollData d;
            {
                Lock lock(TreeLock());
                if (auto* s = DataOf<ScrollData>(hwnd)) d = *s;
            }
            // No drag is going on, so the message is not the thumb's.
            if (d.grab < 0) return DefWindowProcW(hwnd, message, wParam, lParam);
            RECT r;
            GetClientRect(hwnd, &r);
            const bool vertical = (GetWindowLongPtrW(hwnd, GWL_STYLE) & SBS_VERT) != 0;
            // Where the thumb should start now: with grab 5 and the pointer at 65 this is 60.
            const int along = (vertical ? GET_Y_LPARAM(lParam) : GET_X_LPARAM(lParam)) - d.grab;
            const int pos = ThumbPosition(r, vertical, d, along);
            const UINT msg = vertical ? WM_VSCROLL : WM_HSCROLL;
            HWND parent = GetParent(hwnd);
            if (message == WM_LBUTTONUP) {
                {
                    Lock lock(TreeLock());
                    // The drag ends before the owner is called, so that SIF_TRACKPOS answers with
                    // the set position again.
                    if (auto* s = DataOf<ScrollData>(hwnd)) s->grab = -1;
                }
                if (GetCapture() == hwnd) ReleaseCapture();
                if (parent) SendMessageW(parent, msg, MAKEWPARAM(SB_THUMBPOSITION, pos), reinterpret_cast<LPARAM>(hwnd));
                if (parent && IsWindow(hwnd)) SendMessageW(parent, msg, MAKEWPARAM(SB_ENDSCROLL, 0), reinterpret_cast<LPARAM>(hwnd));
                return 0;
            }
            {
                Lock lock(TreeLock());
                // Stored before the message goes out. SB_THUMBTRACK carries only 16 bits, and an
                // owner with a larger range reads the full value through SIF_TRACKPOS.
                if (auto* s = DataOf<ScrollData>(hwnd)) s->track = pos;
            }
            if (parent) SendMessageW(parent, msg, MAKEWPARAM(SB_THUMBTRACK, pos), reinterpret_cast<LPARAM>(hwnd));
            return 0;
        }
        case WM_ERASEBKGND: return 1;
        case WM_PAINT: {
            PaintScope p(hwnd);
            if (!p.ok()) return 0;
            ScrollData d;
            {
                Lock lock(TreeLock());
                if (auto* s = DataOf<ScrollData>(hwnd)) d = *s;
            }
            bool vertical = (GetWindowLongPtrW(hwnd, GWL_STYLE) & SBS_VERT) != 0;
            DrawScrollBar(p.dc(), p.client(), vertical, d, IsWindowEnabled(hwnd));
            return 0;
        }
        default: return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

// Registers a window class under its name, with its procedure and the function that makes the data
// for its windows.
void Add(LPCWSTR name, WNDPROC proc, std::unique_ptr<ControlData> (*make)()) {
    WindowClass c;
    c.name = name;
    c.proc = proc;
    c.makeData = make;
    RegisterBuiltInClass(c);
}

}  // namespace

// In each row the data type has to be the one the procedure asks for with DataOf; a new control
// needs its own pair.
void RegisterMiscClasses() {
    Add(UPDOWN_CLASS, &UpDownProc, &MakeControlData<UpDownData>);
    Add(TRACKBAR_CLASS, &SliderProc, &MakeControlData<SliderData>);
    Add(PROGRESS_CLASS, &ProgressProc, &MakeControlData<ProgressData>);
    Add(WC_TABCONTROL, &TabProc, &MakeControlData<TabData>);
    Add(WC_SCROLLBAR, &ScrollProc, &MakeControlData<ScrollData>);
}

}  // namespace platform::ui
