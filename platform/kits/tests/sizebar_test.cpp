// The docked size bar's frame and the mouse on it: the inner edge dragged
// resizes the bar and its dock row down to the least size, the caption
// dragged onto another side docks the bar there and dragged elsewhere, or
// double-clicked, floats it, a double click on the floating bar's caption
// docks it again where it was, the floating bar's caption dragged onto a
// side docks it there, and the size a drag left is what the saved bar
// state keeps.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/app.h"
#include "platform/cursor.h"
#include "platform/sizebar.h"
#include "platform/uidriver.h"
#include "platform/winapi.h"

static void PrintTo(const CRect& r, std::ostream* os) {
    *os << "(" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ")";
}

namespace sizebar_test {

// A size bar that records what its resize hook heard.
class HookBar : public COXSizeControlBar {
public:
    struct Call {
        int cx, cy;
        BOOL floating;
        int changed;
    };
    std::vector<Call> calls;
    void OnSizedOrDocking(int cx, int cy, BOOL floating, int changed) override {
        calls.push_back(Call{cx, cy, floating, changed});
        COXSizeControlBar::OnSizedOrDocking(cx, cy, floating, changed);
    }
};

constexpr UINT kLeftOne = 0xE900, kLeftTwo = 0xE901, kBottom = 0xE902, kRight = 0xE903;

// A shown frame with a view and four size bars: two in one column at the
// left (180 wide, 200 and 150 long), one at the bottom (120 high, the
// client's width long) and one at the right (160 wide, 250 long).
struct Frame {
    CFrameWnd* frame = new CFrameWnd;
    CWnd view;
    HookBar bars[4];
    CRect client;
    Frame() {
        EXPECT_TRUE(frame->CreateEx(0, nullptr, L"Size bars", WS_OVERLAPPEDWINDOW, 0, 0, 800, 600, nullptr, nullptr));
        EXPECT_TRUE(view.Create(nullptr, L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 1, 1), frame, AFX_IDW_PANE_FIRST));
        frame->GetClientRect(&client);
        const wchar_t* titles[4] = {L"Left one", L"Left two", L"Bottom", L"Right"};
        const UINT ids[4] = {kLeftOne, kLeftTwo, kBottom, kRight};
        for (int i = 0; i < 4; ++i) {
            EXPECT_TRUE(bars[i].Create(frame, titles[i], ids[i]));
            bars[i].EnableDocking(CBRS_ALIGN_ANY);
        }
        frame->EnableDocking(CBRS_ALIGN_ANY);
        bars[0].SetDockedSize(200, 180);
        bars[1].SetDockedSize(150, 180);
        bars[2].SetDockedSize(120, client.Width());
        bars[3].SetDockedSize(250, 160);
        frame->DockControlBar(&bars[0], AFX_IDW_DOCKBAR_LEFT);
        frame->DockControlBar(&bars[1], AFX_IDW_DOCKBAR_LEFT);
        frame->DockControlBar(&bars[2], AFX_IDW_DOCKBAR_BOTTOM);
        frame->DockControlBar(&bars[3], AFX_IDW_DOCKBAR_RIGHT);
        // The second left bar under the first, in its column.
        CRect below(0, 200, 180, 350);
        frame->ClientToScreen(&below);
        frame->DockControlBar(&bars[1], AFX_IDW_DOCKBAR_LEFT, &below);
        frame->ShowWindow(SW_SHOW);
        for (HookBar& b : bars) b.calls.clear();
    }
    ~Frame() { frame->DestroyWindow(); }
    // A bar's window in the frame's client coordinates.
    CRect RectOf(int bar) const {
        CRect r;
        bars[bar].GetWindowRect(&r);
        frame->ScreenToClient(&r);
        return r;
    }
    std::vector<CRect> Layout() const { return {RectOf(0), RectOf(1), RectOf(2), RectOf(3)}; }
    // A point of a bar's window (window coordinates) on the screen.
    CPoint OnScreen(int bar, CPoint at) const {
        CRect r;
        bars[bar].GetWindowRect(&r);
        return CPoint(r.left + at.x, r.top + at.y);
    }
};

LPARAM Packed(CPoint p) { return MAKELPARAM(static_cast<short>(p.x), static_cast<short>(p.y)); }

// The left button pressed at a screen point of a window, as a person's
// press comes: the hit test decides between the client and the frame.
LRESULT Press(CWnd& window, CPoint screen) {
    const LRESULT hit = window.SendMessage(WM_NCHITTEST, 0, Packed(screen));
    if (hit == HTCLIENT) {
        CPoint c = screen;
        window.ScreenToClient(&c);
        window.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, Packed(c));
    } else {
        window.SendMessage(WM_NCLBUTTONDOWN, static_cast<WPARAM>(hit), Packed(screen));
    }
    return hit;
}

// Mouse moves and the release go to the window holding the capture, else
// to `window`, in its client coordinates; the pointer is there first, as the
// desktop's input puts it.
void MouseTo(CWnd& window, UINT message, CPoint screen) {
    ::SetCursorPos(screen.x, screen.y);
    HWND target = ::GetCapture() ? ::GetCapture() : window.GetSafeHwnd();
    POINT c = screen;
    ::ScreenToClient(target, &c);
    ::SendMessageW(target, message, message == WM_MOUSEMOVE ? MK_LBUTTON : 0, Packed(CPoint(c)));
}

void DoubleClickCaption(CWnd& window, CPoint screen) {
    const LRESULT hit = window.SendMessage(WM_NCHITTEST, 0, Packed(screen));
    ASSERT_EQ(HTCAPTION, hit);
    window.SendMessage(WM_NCLBUTTONDBLCLK, static_cast<WPARAM>(hit), Packed(screen));
}

TEST(SizeBar, ADockedBarHasACaptionAndAFrameAndItsPageFillsTheRest) {
    Frame f;
    const std::vector<CRect> expected = {CRect(0, 0, 180, 200), CRect(0, 200, 180, 350),
                                         CRect(0, f.client.bottom - 120, f.client.right, f.client.bottom),
                                         CRect(f.client.right - 160, 0, f.client.right, 250)};
    EXPECT_EQ(expected, f.Layout());
    for (HookBar& bar : f.bars) {
        EXPECT_EQ(COXSizeControlBar::kDockedFrame, bar.GetStyle() & COXSizeControlBar::kDockedFrame);
        // A person's second click on the caption comes as a double click.
        EXPECT_NE(0, ::GetClassLongPtrW(bar.GetSafeHwnd(), GCL_STYLE) & CS_DBLCLKS);
        CRect window, client;
        bar.GetWindowRect(&window);
        bar.GetClientRect(&client);
        bar.ClientToScreen(&client);
        // The caption across the top, an edge of four on each side.
        EXPECT_EQ(CRect(window.left + 4, window.top + 4 + ::GetSystemMetrics(SM_CYCAPTION), window.right - 4,
                        window.bottom - 4),
                  client);
        EXPECT_EQ(HTCAPTION, bar.SendMessage(WM_NCHITTEST, 0, Packed(CPoint(window.CenterPoint().x, window.top + 10))));
    }
}

TEST(SizeBar, TheInnerEdgeDraggedResizesTheBarAndItsRowDownToTheLeastSize) {
    struct Step {
        const char* what;
        int bar;
        CPoint press;  // in the bar's window
        std::vector<CSize> moves;  // from the press, the last one where the button is let go
        // The bars' rectangles after, by the client's width and height.
        std::function<std::vector<CRect>(int, int)> expected;
        UINT hit;
    };
    const Step steps[] = {
        {"the left column's right edge 60 to the right", 0, CPoint(178, 100), {CSize(20, 0), CSize(60, 5)},
         [](int w, int h) {
             return std::vector<CRect>{CRect(0, 0, 240, 200), CRect(0, 200, 240, 350), CRect(0, h - 120, w, h),
                                       CRect(w - 160, 0, w, 250)};
         },
         HTRIGHT},
        {"the lower bar of the column, beside its caption, 30 to the left", 1, CPoint(177, 8), {CSize(-30, 0)},
         [](int w, int h) {
             return std::vector<CRect>{CRect(0, 0, 150, 200), CRect(0, 200, 150, 350), CRect(0, h - 120, w, h),
                                       CRect(w - 160, 0, w, 250)};
         },
         HTRIGHT},
        {"far past the frame's left: the least size", 0, CPoint(179, 50), {CSize(-100, 0), CSize(-500, 0)},
         [](int w, int h) {
             return std::vector<CRect>{CRect(0, 0, 40, 200), CRect(0, 200, 40, 350), CRect(0, h - 120, w, h),
                                       CRect(w - 160, 0, w, 250)};
         },
         HTRIGHT},
        {"the bottom bar's top edge 50 up", 2, CPoint(300, 1), {CSize(0, -50)},
         [](int w, int h) {
             return std::vector<CRect>{CRect(0, 0, 180, 200), CRect(0, 200, 180, 350), CRect(0, h - 170, w, h),
                                       CRect(w - 160, 0, w, 250)};
         },
         HTTOP},
        {"the right bar's left edge 40 to the left", 3, CPoint(2, 120), {CSize(-40, 0)},
         [](int w, int h) {
             return std::vector<CRect>{CRect(0, 0, 180, 200), CRect(0, 200, 180, 350), CRect(0, h - 120, w, h),
                                       CRect(w - 200, 0, w, 250)};
         },
         HTLEFT},
        {"the left bar's outer edge is no handle", 0, CPoint(1, 100), {CSize(60, 0)},
         [](int w, int h) {
             return std::vector<CRect>{CRect(0, 0, 180, 200), CRect(0, 200, 180, 350), CRect(0, h - 120, w, h),
                                       CRect(w - 160, 0, w, 250)};
         },
         HTBORDER},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        Frame f;
        const int w = f.client.Width(), h = f.client.Height();
        const CPoint from = f.OnScreen(s.bar, s.press);
        EXPECT_EQ(s.hit, static_cast<UINT>(Press(f.bars[s.bar], from)));
        const bool handle = s.hit != HTBORDER;
        EXPECT_EQ(handle ? f.bars[s.bar].GetSafeHwnd() : nullptr, ::GetCapture());
        for (size_t i = 0; i < s.moves.size(); ++i) {
            const CPoint to = from + s.moves[i];
            MouseTo(f.bars[s.bar], WM_MOUSEMOVE, to);
            if (i + 1 == s.moves.size()) MouseTo(f.bars[s.bar], WM_LBUTTONUP, to);
        }
        EXPECT_EQ(nullptr, ::GetCapture()) << "the capture is let go";
        EXPECT_EQ(s.expected(w, h), f.Layout());
        // The view takes what the bars leave; each resized bar's hook heard
        // its client's new size.
        for (HookBar& bar : f.bars) {
            CRect client;
            bar.GetClientRect(&client);
            if (bar.calls.empty()) continue;
            EXPECT_EQ(client.Width(), bar.calls.back().cx);
            EXPECT_EQ(client.Height(), bar.calls.back().cy);
            EXPECT_FALSE(bar.calls.back().floating);
        }
        if (handle) EXPECT_FALSE(f.bars[s.bar].calls.empty()) << "the hook was called";
    }
}

TEST(SizeBar, TheSizeADragLeftIsSavedAndLoaded) {
    CWinApp app(L"Size Bar State");
    Frame f;
    const CPoint from = f.OnScreen(0, CPoint(178, 100));
    ASSERT_EQ(HTRIGHT, Press(f.bars[0], from));
    MouseTo(f.bars[0], WM_MOUSEMOVE, from + CSize(70, 0));
    MouseTo(f.bars[0], WM_LBUTTONUP, from + CSize(70, 0));
    const std::vector<CRect> resized = f.Layout();
    ASSERT_EQ(CRect(0, 0, 250, 200), resized[0]);
    f.frame->SaveBarState(L"SizeBars");
    const int count = static_cast<int>(app.GetProfileInt(L"SizeBars", L"Bars", 0));
    ASSERT_EQ(4, count);
    std::vector<std::wstring> entries;
    for (int i = 0; i < count; ++i)
        entries.emplace_back(app.GetProfileString(L"SizeBars", (L"Bar" + std::to_wstring(i)).c_str()));
    // Control id, shown, docked left, row 0, at 0 and 200, no floating place
    // yet, then the thicknesses across a top or bottom and a left or right side.
    EXPECT_NE(std::find(entries.begin(), entries.end(), std::to_wstring(kLeftOne) + L",1,59420,0,0,0,0,200,250"),
              entries.end());
    EXPECT_NE(std::find(entries.begin(), entries.end(), std::to_wstring(kLeftTwo) + L",1,59420,0,200,0,0,150,250"),
              entries.end());
    // Other sizes, then the saved state again.
    f.bars[0].SetDockedSize(90, 100);
    f.bars[1].SetDockedSize(90, 100);
    ASSERT_NE(resized, f.Layout());
    f.frame->LoadBarState(L"SizeBars");
    EXPECT_EQ(resized, f.Layout());
}

TEST(SizeBar, TheCaptionFloatsTheBarAndADoubleClickOnTheFloatingCaptionDocksItWhereItWas) {
    Frame f;
    const std::vector<CRect> docked = f.Layout();
    CRect was;
    f.bars[0].GetWindowRect(&was);
    struct Way {
        const char* what;
        std::function<void()> act;
        CPoint floatsAt;  // the tool frame's top left, screen
    };
    const CPoint caption = f.OnScreen(0, CPoint(60, 12));
    const Way ways[] = {
        {"the caption dragged 340 to the right and 240 down, outside every dock zone",
         [&] {
             ASSERT_EQ(HTCAPTION, Press(f.bars[0], caption));
             EXPECT_EQ(f.bars[0].GetSafeHwnd(), ::GetCapture());
             MouseTo(f.bars[0], WM_MOUSEMOVE, caption + CSize(170, 120));
             MouseTo(f.bars[0], WM_MOUSEMOVE, caption + CSize(340, 240));
             MouseTo(f.bars[0], WM_LBUTTONUP, caption + CSize(340, 240));
         },
         was.TopLeft() + CSize(340, 240)},
        {"a double click on the caption", [&] { DoubleClickCaption(f.bars[0], caption); }, was.TopLeft()},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.what);
        f.bars[0].calls.clear();
        way.act();
        EXPECT_EQ(nullptr, ::GetCapture());
        ASSERT_TRUE(f.bars[0].IsFloating());
        CWnd* mini = f.bars[0].GetParent();
        EXPECT_NE(0, ::GetClassLongPtrW(mini->GetSafeHwnd(), GCL_STYLE) & CS_DBLCLKS);
        CRect tool;
        mini->GetWindowRect(&tool);
        EXPECT_EQ(way.floatsAt, tool.TopLeft());
        // The tool frame has the caption now: the bar has no frame of its own.
        EXPECT_EQ(0u, f.bars[0].GetStyle() & COXSizeControlBar::kDockedFrame);
        CRect window, client;
        f.bars[0].GetWindowRect(&window);
        f.bars[0].GetClientRect(&client);
        EXPECT_EQ(window.Size(), client.Size());
        ASSERT_FALSE(f.bars[0].calls.empty());
        EXPECT_TRUE(f.bars[0].calls.back().floating);
        EXPECT_EQ(client.Width(), f.bars[0].calls.back().cx);
        // The floating bar's caption, double-clicked: back where it was.
        f.bars[0].calls.clear();
        DoubleClickCaption(*mini, CPoint(tool.left + 30, tool.top + 10));
        EXPECT_FALSE(f.bars[0].IsFloating());
        EXPECT_EQ(docked, f.Layout());
        EXPECT_EQ(COXSizeControlBar::kDockedFrame, f.bars[0].GetStyle() & COXSizeControlBar::kDockedFrame);
        ASSERT_FALSE(f.bars[0].calls.empty());
        EXPECT_FALSE(f.bars[0].calls.back().floating);
        f.bars[0].GetClientRect(&client);
        EXPECT_EQ(client.Height(), f.bars[0].calls.back().cy);
    }
}

TEST(SizeBar, ACaptionLetGoInsideTheBarOrACaptureTakenAwayLeavesItDocked) {
    Frame f;
    const std::vector<CRect> docked = f.Layout();
    const CPoint caption = f.OnScreen(0, CPoint(60, 12));
    ASSERT_EQ(HTCAPTION, Press(f.bars[0], caption));
    MouseTo(f.bars[0], WM_MOUSEMOVE, caption + CSize(40, 30));
    MouseTo(f.bars[0], WM_LBUTTONUP, caption + CSize(40, 30));
    EXPECT_FALSE(f.bars[0].IsFloating());
    EXPECT_EQ(docked, f.Layout());
    // An edge drag whose capture another window takes ends there.
    const CPoint edge = f.OnScreen(0, CPoint(178, 100));
    ASSERT_EQ(HTRIGHT, Press(f.bars[0], edge));
    f.view.SetCapture();
    ::ReleaseCapture();
    MouseTo(f.bars[0], WM_MOUSEMOVE, edge + CSize(80, 0));
    EXPECT_EQ(docked, f.Layout());
}

// A floating bar's tool frame dragged by its caption moves with the pointer;
// let go in the dock zone of a side the bar takes, the bar docks there with
// its thickness of that side, in the row under the pointer at the tool
// frame's place along it; let go elsewhere, or at a side the bar does not
// take, it floats where it was let go. A docked bar's caption dragged away
// decides the same at its release (the bar's window stays in place while
// dragged), except that let go in its own row it stays as it is. The saved
// state keeps the new place.
TEST(SizeBar, ABarDraggedByItsCaptionOntoASideDocksThere) {
    CWinApp app(L"Size Bar Drops");
    using Rect = std::function<CRect(int, int)>;  // client rectangles by the client's width and height
    struct Case {
        const char* what;
        int bar;
        bool docked;       // dragged from its docked caption, not floated first
        DWORD sides;       // the sides the bar takes
        std::function<CPoint(int, int)> to;  // where the drag takes the window's top left (client)
        UINT dockedAt;     // 0: floating
        Rect rect;         // the docked bar
        Rect view;         // the view after, when it is checked
    };
    const Case cases[] = {
        {"the right bar onto the right side", 3, false, CBRS_ALIGN_ANY, [](int w, int) { return CPoint(w - 50, 92); },
         AFX_IDW_DOCKBAR_RIGHT, [](int w, int) { return CRect(w - 160, 92, w, 342); }, nullptr},
        {"the lower left bar back into the left column", 1, false, CBRS_ALIGN_ANY,
         [](int, int) { return CPoint(-10, 200); }, AFX_IDW_DOCKBAR_LEFT,
         [](int, int) { return CRect(0, 200, 180, 350); }, nullptr},
        {"the upper left bar onto the top side, where no bar is", 0, false, CBRS_ALIGN_ANY,
         [](int, int) { return CPoint(300, 10); }, AFX_IDW_DOCKBAR_TOP,
         [](int, int) { return CRect(300, 0, 480, 200); }, nullptr},
        {"the upper left bar let go in the middle", 0, false, CBRS_ALIGN_ANY, [](int, int) { return CPoint(370, 242); },
         0, nullptr, nullptr},
        {"the right bar onto the right side, which it does not take", 3, false, CBRS_ALIGN_LEFT | CBRS_ALIGN_BOTTOM,
         [](int w, int) { return CPoint(w - 50, 92); }, 0, nullptr, nullptr},
        // From the docked caption, pressed 60 in and 12 down.
        {"the docked lower left bar onto the right side, below the right bar", 1, true, CBRS_ALIGN_ANY,
         [](int w, int) { return CPoint(w - 120, 270); }, AFX_IDW_DOCKBAR_RIGHT,
         [](int w, int) { return CRect(w - 180, 270, w, 420); },
         [](int w, int h) { return CRect(180, 0, w - 180, h - 120); }},
        {"the docked right bar onto the bottom side, above the bottom bar", 3, true, CBRS_ALIGN_ANY,
         [](int, int h) { return CPoint(300, h - 212); }, AFX_IDW_DOCKBAR_BOTTOM,
         [](int, int h) { return CRect(300, h - 370, 460, h - 120); },
         [](int w, int h) { return CRect(180, 0, w, h - 370); }},
        {"the docked right bar onto the bottom side, which it does not take", 3, true,
         CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT, [](int, int h) { return CPoint(300, h - 212); }, 0, nullptr, nullptr},
        {"the docked upper left bar let go in the middle", 0, true, CBRS_ALIGN_ANY,
         [](int, int) { return CPoint(340, 240); }, 0, nullptr, nullptr},
        {"the docked upper left bar let go on the lower one, in its own column", 0, true, CBRS_ALIGN_ANY,
         [](int, int) { return CPoint(20, 250); }, AFX_IDW_DOCKBAR_LEFT, [](int, int) { return CRect(0, 0, 180, 200); },
         [](int w, int h) { return CRect(180, 0, w - 160, h - 120); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Frame f;
        const int w = f.client.Width(), h = f.client.Height();
        HookBar& bar = f.bars[c.bar];
        if (!c.docked) {
            CPoint floatAt(300, 150);
            f.frame->ClientToScreen(&floatAt);
            f.frame->FloatControlBar(&bar, floatAt);
            ASSERT_TRUE(bar.IsFloating());
        }
        bar.EnableDocking(c.sides);
        CWnd* dragged = c.docked ? static_cast<CWnd*>(&bar) : bar.GetParent();
        const CSize grab = c.docked ? CSize(60, 12) : CSize(30, 10);  // the pointer on the caption
        const std::vector<CRect> layout = f.Layout();
        CRect before;
        dragged->GetWindowRect(&before);
        CPoint target = c.to(w, h);
        f.frame->ClientToScreen(&target);
        const CPoint press = before.TopLeft() + grab;
        ASSERT_EQ(HTCAPTION, Press(*dragged, press));
        EXPECT_EQ(dragged->GetSafeHwnd(), ::GetCapture());
        const CPoint end = target + grab;
        MouseTo(*dragged, WM_MOUSEMOVE, press + CSize(2, 2));  // within the drag distance: no move
        CRect now;
        dragged->GetWindowRect(&now);
        EXPECT_EQ(before, now);
        MouseTo(*dragged, WM_MOUSEMOVE, CPoint((press.x + end.x) / 2, (press.y + end.y) / 2));
        MouseTo(*dragged, WM_MOUSEMOVE, end);
        dragged->GetWindowRect(&now);
        if (c.docked) {
            EXPECT_EQ(layout, f.Layout()) << "a docked bar stays in place while dragged";
        } else {
            EXPECT_EQ(target, now.TopLeft()) << "the tool frame follows the pointer";
        }
        MouseTo(*dragged, WM_LBUTTONUP, end);
        EXPECT_EQ(nullptr, ::GetCapture());
        if (!c.dockedAt) {
            ASSERT_TRUE(bar.IsFloating());
            bar.GetParent()->GetWindowRect(&now);
            EXPECT_EQ(target, now.TopLeft());
            continue;
        }
        ASSERT_FALSE(bar.IsFloating());
        const DWORD side = c.dockedAt == AFX_IDW_DOCKBAR_RIGHT    ? CBRS_ALIGN_RIGHT
                           : c.dockedAt == AFX_IDW_DOCKBAR_LEFT   ? CBRS_ALIGN_LEFT
                           : c.dockedAt == AFX_IDW_DOCKBAR_BOTTOM ? CBRS_ALIGN_BOTTOM
                                                                  : CBRS_ALIGN_TOP;
        EXPECT_EQ(side, bar.GetBarStyle() & CBRS_ALIGN_ANY);
        EXPECT_EQ(COXSizeControlBar::kDockedFrame, bar.GetStyle() & COXSizeControlBar::kDockedFrame);
        const CRect docked = c.rect(w, h);
        EXPECT_EQ(docked, f.RectOf(c.bar));
        if (c.view) {
            CRect view;
            f.view.GetWindowRect(&view);
            f.frame->ScreenToClient(&view);
            EXPECT_EQ(c.view(w, h), view);
        }
        // Saved there; docked elsewhere, then loaded: back at the dropped place.
        f.frame->SaveBarState(L"Drops");
        const UINT elsewhere = c.dockedAt == AFX_IDW_DOCKBAR_BOTTOM ? AFX_IDW_DOCKBAR_TOP : AFX_IDW_DOCKBAR_BOTTOM;
        f.frame->DockControlBar(&bar, elsewhere);
        ASSERT_NE(docked, f.RectOf(c.bar));
        f.frame->LoadBarState(L"Drops");
        EXPECT_EQ(docked, f.RectOf(c.bar));
    }
}

// A bar alone in the outer row of a side, dragged by its caption onto the
// next row of that side, joins that row: the rows are read as they are shown
// when it is let go, not as they close up once it has left its own.
TEST(SizeBar, ABarLetGoOnTheNextRowOfItsSideJoinsThatRow) {
    CWinApp app(L"Size Bar Rows");
    Frame f;
    CRect outside(-100, 0, -20, 250);  // the right bar at the left edge, in a row of its own
    f.frame->ClientToScreen(&outside);
    f.frame->DockControlBar(&f.bars[3], AFX_IDW_DOCKBAR_LEFT, &outside);
    ASSERT_EQ(0, f.RectOf(3).left);
    ASSERT_EQ(f.RectOf(3).right, f.RectOf(1).left);
    const CPoint press = f.OnScreen(3, CPoint(60, 12));
    const CPoint end = f.OnScreen(1, CPoint(90, 100));
    ASSERT_EQ(HTCAPTION, Press(f.bars[3], press));
    MouseTo(f.bars[3], WM_MOUSEMOVE, press + CSize(2, 2));
    MouseTo(f.bars[3], WM_MOUSEMOVE, end);
    MouseTo(f.bars[3], WM_LBUTTONUP, end);
    ASSERT_FALSE(f.bars[3].IsFloating());
    EXPECT_EQ(static_cast<DWORD>(CBRS_ALIGN_LEFT), f.bars[3].GetBarStyle() & CBRS_ALIGN_ANY);
    // One column at the edge, the three bars in it, the view beside it.
    int right = 0;
    for (int b : {0, 1, 3}) {
        EXPECT_EQ(0, f.RectOf(b).left) << "bar " << b;
        right = std::max<int>(right, f.RectOf(b).right);
    }
    CRect view;
    f.view.GetWindowRect(&view);
    f.frame->ScreenToClient(&view);
    EXPECT_EQ(right, view.left);
}

// A press and release on a floating bar's caption without a drag, by the
// mouse or as a click, leave it floating where it is, also in a dock zone.
TEST(SizeBar, AClickOnTheFloatingCaptionLeavesTheBarFloating) {
    Frame f;
    const CPoint caption = f.OnScreen(3, CPoint(60, 12));
    DoubleClickCaption(f.bars[3], caption);  // floats at its docked place, in the right side's zone
    ASSERT_TRUE(f.bars[3].IsFloating());
    CWnd* tool = f.bars[3].GetParent();
    CRect was;
    tool->GetWindowRect(&was);
    const CPoint on = was.TopLeft() + CSize(30, 10);
    ASSERT_EQ(HTCAPTION, Press(*tool, on));
    MouseTo(*tool, WM_MOUSEMOVE, on + CSize(3, -3));
    MouseTo(*tool, WM_LBUTTONUP, on + CSize(3, -3));
    EXPECT_EQ(nullptr, ::GetCapture());
    ASSERT_TRUE(f.bars[3].IsFloating());
    EXPECT_TRUE(platform::user::ClickWindowPoint(tool->GetSafeHwnd(), POINT{30, 10}));
    EXPECT_EQ(nullptr, ::GetCapture());
    ASSERT_TRUE(f.bars[3].IsFloating());
    CRect now;
    f.bars[3].GetParent()->GetWindowRect(&now);
    EXPECT_EQ(was, now);
}

// The edge between two size bars of one dock row is a splitter: dragged,
// the one bar grows by what the other gives up, neither below the least
// size, the rest of the layout as it was; a bar's edge with no bar beyond
// it is none. The saved state keeps the lengths and places.
TEST(SizeBar, TheEdgeBetweenTwoBarsOfARowSplitsTheirLength) {
    CWinApp app(L"Size Bar Splits");
    struct Step {
        const char* what;
        std::function<void(Frame&)> setUp;
        int bar;
        CPoint press;  // in the bar's window
        std::vector<CSize> moves;
        UINT hit;
        // The bars' rectangles after (client), by the client's width and height.
        std::function<std::vector<std::pair<int, CRect>>(int, int)> expected;
    };
    const auto none = [](Frame&) {};
    const Step steps[] = {
        {"the edge under the upper left bar 50 down", none, 0, CPoint(90, 199), {CSize(0, 20), CSize(3, 50)}, HTBOTTOM,
         [](int, int) {
             return std::vector<std::pair<int, CRect>>{{0, CRect(0, 0, 180, 250)}, {1, CRect(0, 250, 180, 350)}};
         }},
        {"the edge over the lower left bar 100 up", none, 1, CPoint(90, 0), {CSize(0, -100)}, HTTOP,
         [](int, int) {
             return std::vector<std::pair<int, CRect>>{{0, CRect(0, 0, 180, 100)}, {1, CRect(0, 100, 180, 350)}};
         }},
        {"far up: the upper bar keeps the least size", none, 0, CPoint(90, 199), {CSize(0, -500)}, HTBOTTOM,
         [](int, int) {
             return std::vector<std::pair<int, CRect>>{{0, CRect(0, 0, 180, 40)}, {1, CRect(0, 40, 180, 350)}};
         }},
        {"far down: the lower bar keeps the least size", none, 0, CPoint(90, 199), {CSize(0, 500)}, HTBOTTOM,
         [](int, int) {
             return std::vector<std::pair<int, CRect>>{{0, CRect(0, 0, 180, 310)}, {1, CRect(0, 310, 180, 350)}};
         }},
        {"two bars side by side at the bottom, their edge 40 to the right",
         [](Frame& f) {
             f.bars[2].SetDockedSize(120, 300);
             f.bars[1].SetDockedSize(120, 200);
             CRect at(300, f.client.bottom - 120, 500, f.client.bottom);
             f.frame->ClientToScreen(&at);
             f.frame->DockControlBar(&f.bars[1], AFX_IDW_DOCKBAR_BOTTOM, &at);
         },
         2, CPoint(299, 60), {CSize(40, 0)}, HTRIGHT,
         [](int, int h) {
             return std::vector<std::pair<int, CRect>>{{2, CRect(0, h - 120, 340, h)}, {1, CRect(340, h - 120, 500, h)}};
         }},
        {"the right bar's lower edge, with no bar under it, is no splitter", none, 3, CPoint(80, 249),
         {CSize(0, 60)}, HTBORDER, [](int w, int) {
             return std::vector<std::pair<int, CRect>>{{3, CRect(w - 160, 0, w, 250)}, {0, CRect(0, 0, 180, 200)}};
         }},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        Frame f;
        s.setUp(f);
        const std::vector<CRect> before = f.Layout();
        const int w = f.client.Width(), h = f.client.Height();
        const CPoint from = f.OnScreen(s.bar, s.press);
        ASSERT_EQ(s.hit, static_cast<UINT>(Press(f.bars[s.bar], from)));
        for (size_t i = 0; i < s.moves.size(); ++i) {
            MouseTo(f.bars[s.bar], WM_MOUSEMOVE, from + s.moves[i]);
            if (i + 1 == s.moves.size()) MouseTo(f.bars[s.bar], WM_LBUTTONUP, from + s.moves[i]);
        }
        EXPECT_EQ(nullptr, ::GetCapture());
        std::vector<CRect> after = before;
        for (const auto& [bar, rect] : s.expected(w, h)) after[static_cast<size_t>(bar)] = rect;
        EXPECT_EQ(after, f.Layout());
        // Saved, changed, loaded: as the drag left it.
        f.frame->SaveBarState(L"Splits");
        for (HookBar& bar : f.bars) bar.SetDockedSize(90, 100);
        f.frame->LoadBarState(L"Splits");
        EXPECT_EQ(after, f.Layout());
    }
}

}  // namespace sizebar_test
