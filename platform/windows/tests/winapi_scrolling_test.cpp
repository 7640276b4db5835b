// A window's own scroll bars: state, limits, and a person using them.
#include <gtest/gtest.h>

#include <functional>

#include "platform/controls.h"
#include "platform/paint.h"
#include "platform/uidriver.h"
#include "platform/wnd.h"

namespace {

// A window that scrolls a 1000-line document by lines and pages.
class Scroller : public CWnd {
public:
    std::vector<std::wstring> log;
    std::vector<std::wstring> horizontal;  // WM_HSCROLL codes
    std::vector<CSize> sizes;              // WM_SIZE client sizes
    void OnSize(UINT, int cx, int cy) { sizes.emplace_back(cx, cy); }
    void OnHScroll(UINT code, UINT, CScrollBar* bar) {
        horizontal.push_back(std::to_wstring(code) + (bar ? L" bar" : L""));
    }
    std::function<void(UINT code)> onVScroll;  // at each WM_VSCROLL, before it scrolls
    void OnVScroll(UINT code, UINT pos, CScrollBar* bar) {
        log.push_back(std::to_wstring(code) + L":" + std::to_wstring(pos) + (bar ? L" bar" : L""));
        if (onVScroll) onVScroll(code);
        SCROLLINFO si{};
        GetScrollInfo(SB_VERT, &si);
        int to = si.nPos;
        switch (code) {
            case SB_LINEDOWN: to += 1; break;
            case SB_LINEUP: to -= 1; break;
            case SB_PAGEDOWN: to += static_cast<int>(si.nPage); break;
            case SB_PAGEUP: to -= static_cast<int>(si.nPage); break;
            case SB_THUMBTRACK: to = si.nTrackPos; break;
            default: return;
        }
        SetScrollPos(SB_VERT, to);
    }

protected:
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(Scroller, CWnd)
    ON_WM_VSCROLL()
    ON_WM_HSCROLL()
    ON_WM_SIZE()
END_MESSAGE_MAP()

}  // namespace

TEST(Scrolling, WindowScrollBarsHoldTheirStateAndAPersonScrolls) {
    Scroller w;
    ASSERT_TRUE(w.CreateEx(0, nullptr, L"Lines", WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_VSCROLL, CRect(0, 0, 200, 200),
                           nullptr, 0));
    SCROLLINFO si{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 999, 50, 0, 0};
    EXPECT_TRUE(w.SetScrollInfo(SB_VERT, &si));
    EXPECT_EQ(950, w.GetScrollLimit(SB_VERT));

    // Positions stay in the range; the last page starts at the limit.
    struct Case {
        int asked, held;
    } cases[] = {{10, 10}, {-5, 0}, {2000, 950}, {950, 950}};
    for (const Case& c : cases) {
        w.SetScrollPos(SB_VERT, c.asked);
        EXPECT_EQ(c.held, w.GetScrollPos(SB_VERT)) << c.asked;
    }
    int lo = -1, hi = -1;
    w.GetScrollRange(SB_VERT, &lo, &hi);
    EXPECT_EQ(0, lo);
    EXPECT_EQ(999, hi);
    // The horizontal bar is separate.
    w.SetScrollRange(SB_HORZ, 0, 10);
    w.SetScrollPos(SB_HORZ, 4);
    EXPECT_EQ(4, w.GetScrollPos(SB_HORZ));
    EXPECT_EQ(950, w.GetScrollPos(SB_VERT));

    // A person: line, page, thumb; each action ends with SB_ENDSCROLL.
    w.SetScrollPos(SB_VERT, 0);
    EXPECT_TRUE(platform::user::ScrollWindowBar(w, SB_VERT, SB_LINEDOWN));
    EXPECT_TRUE(platform::user::ScrollWindowBar(w, SB_VERT, SB_PAGEDOWN));
    EXPECT_EQ(51, w.GetScrollPos(SB_VERT));
    EXPECT_TRUE(platform::user::ScrollWindowBar(w, SB_VERT, SB_THUMBTRACK, 5000));  // held at the limit
    EXPECT_EQ(950, w.GetScrollPos(SB_VERT));
    EXPECT_EQ((std::vector<std::wstring>{L"1:0", L"8:0", L"3:0", L"8:0", L"5:950", L"8:0"}), w.log);

    // Without the bar a person cannot scroll.
    EXPECT_FALSE(platform::user::ScrollWindowBar(w, SB_HORZ, SB_LINEDOWN));
    w.ShowScrollBar(SB_VERT, FALSE);
    EXPECT_FALSE(w.GetStyle() & WS_VSCROLL);
    EXPECT_FALSE(platform::user::ScrollWindowBar(w, SB_VERT, SB_LINEDOWN));
    w.ShowScrollBar(SB_BOTH, TRUE);
    EXPECT_TRUE(w.GetStyle() & WS_HSCROLL);
    EXPECT_FALSE(platform::user::ScrollWindowBar(nullptr, SB_VERT, SB_LINEDOWN));
    w.DestroyWindow();
}

namespace {

const int kBar = 17;  // SM_CXVSCROLL = SM_CYHSCROLL

LRESULT HitAt(HWND window, POINT screen) {
    return SendMessageW(window, WM_NCHITTEST, 0, MAKELPARAM(screen.x, screen.y));
}

// The thumb's extent along a bar of `length` pixels (arrows kBar long each):
// the page's share of the track, placed as the position is in the range.
std::pair<int, int> ThumbSpan(int length, int minimum, int maximum, int page, int pos) {
    int track = length - 2 * kBar;
    int span = maximum - minimum + 1;
    int thumb = std::max(8, track * page / span);
    int at = kBar + (track - thumb) * (pos - minimum) / (span - page);
    return {at, at + thumb};
}

}  // namespace

TEST(Scrolling, OwnBarsTakeTheirRoomFromTheClientArea) {
    ASSERT_EQ(kBar, GetSystemMetrics(SM_CXVSCROLL));
    ASSERT_EQ(kBar, GetSystemMetrics(SM_CYHSCROLL));
    struct Frame {
        DWORD style;
        int left, top, right, bottom;
    } frames[] = {{WS_POPUP, 0, 0, 0, 0}, {WS_POPUP | WS_BORDER, 1, 1, 1, 1}, {WS_OVERLAPPEDWINDOW, 4, 24, 4, 4}};
    struct Bars {
        DWORD style;
        bool vertical, horizontal;
    } bars[] = {{0, false, false}, {WS_VSCROLL, true, false}, {WS_HSCROLL, false, true}, {WS_VSCROLL | WS_HSCROLL, true, true}};
    for (const Frame& f : frames) {
        for (const Bars& b : bars) {
            SCOPED_TRACE(testing::Message() << std::hex << "style " << (f.style | b.style));
            CWnd w;
            ASSERT_TRUE(w.CreateEx(0, nullptr, L"", f.style | b.style, 100, 50, 200, 150, nullptr, nullptr));
            CRect client;
            w.GetClientRect(&client);
            int cx = 200 - f.left - f.right - (b.vertical ? kBar : 0);
            int cy = 150 - f.top - f.bottom - (b.horizontal ? kBar : 0);
            EXPECT_EQ(CRect(0, 0, cx, cy), client);
            CPoint origin(0, 0);
            w.ClientToScreen(&origin);
            EXPECT_EQ(CPoint(100 + f.left, 50 + f.top), origin);
            CPoint back(origin.x + cx - 1, origin.y);
            w.ScreenToClient(&back);
            EXPECT_EQ(CPoint(cx - 1, 0), back);
            // The last client pixel and the bars beyond it.
            EXPECT_EQ(HTCLIENT, HitAt(w, POINT{origin.x + cx - 1, origin.y + cy - 1}));
            if (b.vertical) {
                EXPECT_EQ(HTVSCROLL, HitAt(w, POINT{origin.x + cx, origin.y + cy / 2}));
            }
            if (b.horizontal) {
                EXPECT_EQ(HTHSCROLL, HitAt(w, POINT{origin.x + cx / 2, origin.y + cy}));
            }
            // A child covering the client area ends where the bars begin.
            CWnd child;
            ASSERT_TRUE(child.CreateEx(0, WC_STATIC, L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, cx, cy), &w, 1));
            CRect placed;
            child.GetWindowRect(&placed);
            EXPECT_EQ(CRect(origin.x, origin.y, origin.x + cx, origin.y + cy), placed);
            EXPECT_EQ(child.m_hWnd, ::ChildWindowFromPoint(w, POINT{cx - 1, cy - 1}));
            w.DestroyWindow();
        }
    }
}

TEST(Scrolling, ABarThatComesOrGoesResizesTheClientArea) {
    Scroller w;
    ASSERT_TRUE(w.CreateEx(0, nullptr, L"", WS_POPUP | WS_VISIBLE, 0, 0, 200, 150, nullptr, nullptr));
    w.ShowScrollBar(SB_VERT, TRUE);
    w.ModifyStyle(0, WS_HSCROLL);
    w.ShowScrollBar(SB_HORZ, TRUE);  // already shown: no change
    w.ShowScrollBar(SB_BOTH, FALSE);
    EXPECT_EQ((std::vector<CSize>{{183, 150}, {183, 133}, {200, 150}}), w.sizes);

    // The scroll logic hides a bar whose range fits and shows it again when it
    // no longer does; SIF_DISABLENOSCROLL keeps it, disabled.
    w.ShowScrollBar(SB_VERT, TRUE);
    w.sizes.clear();
    SCROLLINFO fits{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE, 0, 99, 100, 0, 0};
    w.SetScrollInfo(SB_VERT, &fits);
    EXPECT_FALSE(w.GetStyle() & WS_VSCROLL);
    SCROLLINFO longer{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE, 0, 199, 100, 0, 0};
    w.SetScrollInfo(SB_VERT, &longer);
    EXPECT_TRUE(w.GetStyle() & WS_VSCROLL);
    fits.fMask |= SIF_DISABLENOSCROLL;
    w.SetScrollInfo(SB_VERT, &fits);
    EXPECT_TRUE(w.GetStyle() & WS_VSCROLL);
    EXPECT_EQ((std::vector<CSize>{{200, 150}, {183, 150}}), w.sizes);
    EXPECT_FALSE(platform::user::ScrollWindowBar(w, SB_VERT, SB_LINEDOWN));  // disabled
    // A bar its window never showed stays away.
    SCROLLINFO wide{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE, 0, 999, 10, 0, 0};
    w.SetScrollInfo(SB_HORZ, &wide);
    EXPECT_FALSE(w.GetStyle() & WS_HSCROLL);
    // List controls read the scroll styles as their lists' bars: no room taken.
    CWnd list;
    ASSERT_TRUE(list.CreateEx(0, WC_LISTBOX, L"", WS_CHILD | WS_VSCROLL, CRect(0, 0, 80, 60), &w, 2));
    CRect inside;
    list.GetClientRect(&inside);
    EXPECT_EQ(80, inside.Width());
    w.DestroyWindow();
}

TEST(Scrolling, OwnBarsArePaintedWithTheThumbWhereThePositionIs) {
    const COLORREF track = GetSysColor(COLOR_SCROLLBAR), face = GetSysColor(COLOR_BTNFACE);
    ASSERT_NE(track, face);
    Scroller w;
    ASSERT_TRUE(w.CreateEx(0, nullptr, L"", WS_POPUP | WS_BORDER | WS_VSCROLL | WS_HSCROLL, 0, 0, 160, 240, nullptr,
                           nullptr));
    // A child wider and taller than the client area does not cover the bars.
    CWnd cover;
    ASSERT_TRUE(cover.CreateEx(0, WC_STATIC, L"", WS_CHILD | WS_VISIBLE | SS_WHITERECT, CRect(0, 0, 400, 400), &w, 1));
    // The vertical bar: x from 142 to 159, y from 1 to 222 (the size box below).
    const int barX = 160 - 1 - kBar + kBar / 2, barTop = 1, length = 240 - 2 - kBar;
    SCROLLINFO si{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 99, 20, 0, 0};
    for (int pos : {0, 80}) {
        SCOPED_TRACE(pos);
        si.nPos = pos;
        w.SetScrollInfo(SB_VERT, &si);
        CBitmap image;
        ASSERT_TRUE(platform::RenderWindow(w, &image));
        auto [from, to] = ThumbSpan(length, 0, 99, 20, pos);
        EXPECT_EQ(face, image.GetPixel(barX - 4, barTop + (from + to) / 2));  // the thumb
        int free = pos == 0 ? length - kBar - 5 : kBar + 5;                   // the far end of the track
        EXPECT_EQ(track, image.GetPixel(barX - 4, barTop + free));
        EXPECT_EQ(face, image.GetPixel(barX - 4, barTop + 3));  // the arrow buttons
        EXPECT_EQ(face, image.GetPixel(barX - 4, barTop + length - 3));
        EXPECT_EQ(RGB(255, 255, 255), image.GetPixel(barX - kBar, barTop + 5));  // the client area
        EXPECT_EQ(face, image.GetPixel(160 - 1 - kBar / 2, 240 - 1 - kBar / 2));  // the size box
    }
    // The horizontal bar with the default range 0..100: a square thumb at the start.
    CBitmap image;
    ASSERT_TRUE(platform::RenderWindow(w, &image));
    EXPECT_EQ(face, image.GetPixel(1 + kBar + kBar / 2, 240 - 1 - kBar / 2));
    EXPECT_EQ(track, image.GetPixel(1 + 142 - kBar - 5, 240 - 1 - kBar / 2));

    // Disabled: no thumb, grey arrows.
    const int arrowY = barTop + length - kBar / 2 - 1;
    COLORREF liveArrow = image.GetPixel(barX, arrowY);
    EXPECT_EQ(GetSysColor(COLOR_BTNTEXT), liveArrow);
    EXPECT_TRUE(EnableScrollBar(w, SB_VERT, ESB_DISABLE_BOTH));
    CBitmap disabled;
    ASSERT_TRUE(platform::RenderWindow(w, &disabled));
    auto [from, to] = ThumbSpan(length, 0, 99, 20, 80);
    EXPECT_EQ(track, disabled.GetPixel(barX - 4, barTop + (from + to) / 2));
    EXPECT_EQ(GetSysColor(COLOR_GRAYTEXT), disabled.GetPixel(barX, arrowY));
    w.DestroyWindow();
}

TEST(Scrolling, ScrollBarControlsAreDrawnAsWindowBarsAre) {
    Scroller w;
    ASSERT_TRUE(w.CreateEx(0, nullptr, L"", WS_POPUP | WS_VISIBLE | WS_VSCROLL, 0, 0, 120, 200, nullptr, nullptr));
    CScrollBar control;
    ASSERT_TRUE(control.Create(WS_CHILD | WS_VISIBLE | SBS_VERT, CRect(10, 0, 10 + kBar, 200), &w, 7));
    SCROLLINFO si{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 49, 10, 25, 0};
    w.SetScrollInfo(SB_VERT, &si);
    control.SetScrollInfo(&si);
    CBitmap image;
    ASSERT_TRUE(platform::RenderWindow(w, &image));
    int differ = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < kBar; ++x) differ += image.GetPixel(10 + x, y) != image.GetPixel(120 - kBar + x, y);
    EXPECT_EQ(0, differ);
    auto [from, to] = ThumbSpan(200, 0, 49, 10, 25);
    EXPECT_EQ(GetSysColor(COLOR_BTNFACE), image.GetPixel(10 + 5, (from + to) / 2));

    // A press on the control's track or arrows goes to its parent with the control.
    EXPECT_TRUE(platform::user::ClickWindowPoint(w, POINT{10 + 5, 200 - 3}));
    EXPECT_TRUE(platform::user::ClickWindowPoint(w, POINT{10 + 5, kBar + 2}));
    ASSERT_EQ(4u, w.log.size());
    EXPECT_EQ(L"1:0 bar", w.log[0]);  // SB_LINEDOWN
    EXPECT_EQ(L"8:0 bar", w.log[1]);
    EXPECT_EQ(L"2:0 bar", w.log[2]);  // SB_PAGEUP
    w.DestroyWindow();
}

TEST(Scrolling, ClicksOnTheArrowsAndTrackScrollByLinesAndPages) {
    Scroller w;
    ASSERT_TRUE(w.CreateEx(0, nullptr, L"Lines", WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL, 0, 0, 200, 240,
                           nullptr, nullptr));
    SCROLLINFO si{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 99, 20, 0, 0};
    w.SetScrollInfo(SB_VERT, &si);
    // The vertical bar in window coordinates: right of the client area, below the caption.
    const int x = 200 - 4 - kBar / 2, top = 24, length = 240 - 24 - 4 - kBar;
    auto click = [&](int y) { return platform::user::ClickWindowPoint(w, POINT{x, top + y}); };
    EXPECT_TRUE(click(length - 3));  // the down arrow
    EXPECT_EQ(1, w.GetScrollPos(SB_VERT));
    EXPECT_TRUE(click(length - kBar - 3));  // the track below the thumb
    EXPECT_EQ(21, w.GetScrollPos(SB_VERT));
    auto [from, to] = ThumbSpan(length, 0, 99, 20, 21);
    EXPECT_TRUE(click((from + to) / 2));  // the thumb: nothing
    EXPECT_TRUE(click(from - 2));         // the track above the thumb
    EXPECT_EQ(1, w.GetScrollPos(SB_VERT));
    EXPECT_TRUE(click(3));  // the up arrow
    EXPECT_EQ(0, w.GetScrollPos(SB_VERT));
    EXPECT_EQ((std::vector<std::wstring>{L"1:0", L"8:0", L"3:0", L"8:0", L"2:0", L"8:0", L"0:0", L"8:0"}), w.log);
    // The horizontal bar's right arrow; the client area is no bar.
    EXPECT_TRUE(platform::user::ClickWindowPoint(w, POINT{200 - 4 - kBar - 3, 240 - 4 - 3}));
    EXPECT_EQ((std::vector<std::wstring>{L"1", L"8"}), w.horizontal);
    EXPECT_TRUE(platform::user::ClickWindowPoint(w, POINT{50, 50}));
    EXPECT_EQ(8u, w.log.size());
    EXPECT_FALSE(platform::user::ClickWindowPoint(w, POINT{200, 10}));  // outside
    w.DestroyWindow();
}

namespace {

// Calls `then` at the `count`-th tick of a thread timer (the ticks a held
// press goes on without a step), then ends the timer.
struct Ticks {
    static inline int left = 0;
    static inline std::function<void()> then;
    static void CALLBACK Tick(HWND, UINT, UINT_PTR id, DWORD) {
        if (--left > 0) return;
        KillTimer(nullptr, id);
        if (then) then();
    }
};

}  // namespace

// A person's press held on an arrow or on the track steps again and again
// (first after a pause, then steadily) until it is let go, for a window's own
// bar and for a scroll bar control alike, and the owner hears SB_ENDSCROLL
// once at the end; a held track stops stepping once the thumb has come under
// the pointer.
TEST(Scrolling, AHeldArrowOrTrackStepsAgainUntilLetGo) {
    struct Case {
        const char* name;
        bool control;
        bool track;  // else the lower arrow
        std::vector<std::wstring> log;
    };
    const Case cases[] = {
        {"own bar, arrow", false, false, {L"1:0", L"1:0", L"1:0", L"1:0", L"8:0"}},
        {"control, arrow", true, false, {L"1:0 bar", L"1:0 bar", L"1:0 bar", L"1:0 bar", L"8:0 bar"}},
        {"own bar, track", false, true, {L"3:0", L"3:0", L"3:0", L"3:0", L"8:0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scroller w;
        ASSERT_TRUE(w.CreateEx(0, nullptr, L"", WS_POPUP | WS_VISIBLE | WS_VSCROLL, 0, 0, 120, 200, nullptr, nullptr));
        CScrollBar control;
        ASSERT_TRUE(control.Create(WS_CHILD | WS_VISIBLE | SBS_VERT, CRect(10, 0, 10 + kBar, 200), &w, 7));
        SCROLLINFO si{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 99, 20, 0, 0};
        w.SetScrollInfo(SB_VERT, &si);
        control.SetScrollInfo(&si);
        // Where the press is: the lower arrow, or the track just above it.
        const int y = c.track ? 200 - kBar - 3 : 200 - 3;
        HWND target = c.control ? control.GetSafeHwnd() : w.GetSafeHwnd();
        POINT client = c.control ? POINT{5, y} : POINT{120 - kBar + 5, y};
        if (!c.control) client.x -= 120 - kBar;  // the capture's client coordinates lie left of the bar
        const auto letGo = [&] {
            platform::SetKeyDown(VK_LBUTTON, false);
            PostMessageW(target, WM_LBUTTONUP, 0, MAKELPARAM(client.x, client.y));
        };
        int steps = 0;
        w.onVScroll = [&](UINT code) {
            if (code == SB_ENDSCROLL || ++steps != 4) return;
            if (!c.track) {
                letGo();
                return;
            }
            // This step brings the thumb to the pointer: six ticks longer
            // than the steps come, and no step more.
            Ticks::left = 6;
            Ticks::then = [&] {
                EXPECT_EQ(w.GetScrollPos(SB_VERT), 80);
                letGo();
            };
            SetTimer(nullptr, 0, 60, &Ticks::Tick);
        };
        platform::SetKeyDown(VK_LBUTTON, true);
        if (c.control) {
            SendMessageW(target, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(client.x, client.y));
        } else {
            RECT r;
            GetWindowRect(target, &r);
            SendMessageW(target, WM_NCLBUTTONDOWN, HTVSCROLL, MAKELPARAM(r.right - kBar / 2, r.top + y));
        }
        platform::SetKeyDown(VK_LBUTTON, false);
        EXPECT_EQ(c.log, w.log);
        EXPECT_EQ(GetCapture(), nullptr);
        Ticks::then = nullptr;
        w.onVScroll = nullptr;
        w.DestroyWindow();
    }
}
