// A window's own scroll bars: state, limits, and a person using them.
#include <gtest/gtest.h>

#include "platform/uidriver.h"
#include "platform/wnd.h"

namespace {

// A window that scrolls a 1000-line document by lines and pages.
class Scroller : public CWnd {
public:
    std::vector<std::wstring> log;
    void OnVScroll(UINT code, UINT pos, CScrollBar* bar) {
        log.push_back(std::to_wstring(code) + L":" + std::to_wstring(pos) + (bar ? L" bar" : L""));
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
