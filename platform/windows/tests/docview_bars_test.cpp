// Docking and floating of a frame's control bars, their layout around the
// view, showing and hiding, and the bar state kept in the profile.
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "platform/app.h"
#include "platform/bars.h"
#include "platform/cursor.h"
#include "platform/dialog.h"
#include "platform/dlgres.h"
#include "platform/docview.h"
#include "platform/menu.h"
#include "platform/resources.h"
#include "platform/uidriver.h"

// Rectangles read as numbers in failure messages.
static void PrintTo(const CRect& r, std::ostream* os) {
    *os << "(" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ")";
}

namespace {

constexpr UINT IDR_DOCKFRAME = 7400;
constexpr UINT ID_TOOL_FIRST = 7420;  // the buttons' commands, 7420..7429
constexpr UINT IDR_MDIFRAME = 7401;
constexpr UINT IDR_MDICHILD = 7402;

const platform::ResourceEntry kResources[] = {
    PLATFORM_STRING(IDR_DOCKFRAME, L"Docking"),
    PLATFORM_STRING(IDR_MDIFRAME, L"Editor"),
    PLATFORM_STRING(IDR_MDICHILD, L"Model"),
};
PLATFORM_MODULE_RESOURCES(kResources);

class DockFrame : public CFrameWnd {
public:
    std::vector<UINT> commands;
    void OnTool(UINT id) { commands.push_back(id); }

protected:
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(DockFrame, CFrameWnd)
    ON_COMMAND_RANGE(ID_TOOL_FIRST, ID_TOOL_FIRST + 9, &DockFrame::OnTool)
END_MESSAGE_MAP()

// Buttons are 30 x 28: a horizontal bar is 34 high, a vertical one 36 wide;
// a bar's length is its gripper (8), borders (2 x 3) and buttons.
constexpr int kHorzThick = 34, kVertThick = 36;
int HorzLength(int buttons) { return 8 + 6 + 30 * buttons; }
int VertLength(int buttons) { return 8 + 6 + 28 * buttons; }

// A shown 800 x 600 frame with a view, a status bar and four toolbars of
// 3, 2, 4 and 1 buttons (the first is AFX_IDW_TOOLBAR), all dockable
// anywhere; the toolbars are shown when first docked or floated.
struct Docking {
    static constexpr int kButtons[4] = {3, 2, 4, 1};
    DockFrame* frame = new DockFrame;
    CWnd view;
    CStatusBar status;
    CToolBar bars[4];
    Docking() {
        EXPECT_TRUE(frame->LoadFrame(IDR_DOCKFRAME));
        frame->MoveWindow(0, 0, 800, 600);
        EXPECT_TRUE(view.Create(nullptr, L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 1, 1), frame, AFX_IDW_PANE_FIRST));
        EXPECT_TRUE(status.Create(frame));
        const UINT indicators[] = {ID_SEPARATOR};
        status.SetIndicators(indicators, 1);
        for (int i = 0; i < 4; ++i) {
            EXPECT_TRUE(bars[i].CreateEx(frame, TBSTYLE_FLAT,
                                         WS_CHILD | CBRS_TOP | CBRS_GRIPPER | CBRS_TOOLTIPS | CBRS_FLYBY |
                                             CBRS_SIZE_DYNAMIC,
                                         CRect(0, 0, 0, 0), i == 0 ? AFX_IDW_TOOLBAR : AFX_IDW_TOOLBAR + 10 + i));
            UINT ids[4] = {ID_TOOL_FIRST, ID_TOOL_FIRST + 1, ID_TOOL_FIRST + 2, ID_TOOL_FIRST + 3};
            bars[i].SetButtons(ids, kButtons[i]);
            bars[i].SetSizes(CSize(30, 28), CSize(24, 24));
            std::wstring name = L"Tools " + std::to_wstring(i);
            bars[i].SetWindowText(name.c_str());
            bars[i].EnableDocking(CBRS_ALIGN_ANY);
        }
        frame->EnableDocking(CBRS_ALIGN_ANY);
        frame->ShowWindow(SW_SHOW);
    }
    ~Docking() { frame->DestroyWindow(); }
    CRect Client() const {
        CRect r;
        frame->GetClientRect(&r);
        return r;
    }
    // A window's rectangle in the frame's client coordinates.
    CRect In(const CWnd& w) const {
        CRect r;
        w.GetWindowRect(&r);
        frame->ScreenToClient(&r);
        return r;
    }
    // Docks a bar (at a rectangle given in client coordinates).
    void Dock(int bar, UINT where) {
        frame->DockControlBar(&bars[bar], where);
        frame->ShowControlBar(&bars[bar], TRUE, FALSE);
    }
    void Dock(int bar, UINT where, const CRect& client) {
        CRect r = client;
        frame->ClientToScreen(&r);
        frame->DockControlBar(&bars[bar], where, &r);
        frame->ShowControlBar(&bars[bar], TRUE, FALSE);
    }
    void Float(int bar, CPoint at) {
        frame->FloatControlBar(&bars[bar], at);
        frame->ShowControlBar(&bars[bar], TRUE, FALSE);
    }
    // Every bar's and the view's rectangle, and which bars float where.
    std::vector<CRect> Layout() const {
        std::vector<CRect> all;
        for (const CToolBar& b : bars) {
            CRect r;
            if (b.IsFloating()) b.GetParent()->GetWindowRect(&r), r.OffsetRect(10000, 10000);
            else r = In(b);
            if (!b.IsVisible()) r = CRect(-1, -1, -1, -1);
            all.push_back(r);
        }
        all.push_back(In(view));
        return all;
    }
};

class CheckUI : public CCmdUI {
public:
    int check = -1;
    void SetCheck(int c) override { check = c; }
};

int CheckOf(CFrameWnd* frame, UINT id) {
    CheckUI ui;
    ui.m_nID = id;
    ui.DoUpdate(frame, TRUE);
    return ui.check;
}

}  // namespace

TEST(Docking, BarsDockAlongEachSideAndTheViewTakesTheRest) {
    Docking d;
    struct Case {
        int bar;
        UINT where;
    };
    const Case cases[] = {{0, AFX_IDW_DOCKBAR_TOP}, {1, AFX_IDW_DOCKBAR_BOTTOM}, {2, CBRS_ALIGN_LEFT},
                          {3, AFX_IDW_DOCKBAR_RIGHT}};
    for (const Case& c : cases) d.Dock(c.bar, c.where);
    CRect client = d.Client();
    CRect status = d.In(d.status);
    // The status bar is not docked: it stays along the bottom edge, outermost.
    EXPECT_EQ(CRect(0, client.bottom - 20, client.right, client.bottom), status);
    // Top and bottom bars over the whole width at their own length; left and
    // right bars over the height between them.
    EXPECT_EQ(CRect(0, 0, HorzLength(3), kHorzThick), d.In(d.bars[0]));
    EXPECT_EQ(CRect(0, status.top - kHorzThick, HorzLength(2), status.top), d.In(d.bars[1]));
    EXPECT_EQ(CRect(0, kHorzThick, kVertThick, kHorzThick + VertLength(4)), d.In(d.bars[2]));
    EXPECT_EQ(CRect(client.right - kVertThick, kHorzThick, client.right, kHorzThick + VertLength(1)), d.In(d.bars[3]));
    EXPECT_EQ(CRect(kVertThick, kHorzThick, client.right - kVertThick, status.top - kHorzThick), d.In(d.view));
    // A bar at a side lies vertically: its buttons one below the other.
    CRect first, second;
    d.bars[2].GetItemRect(0, &first);
    d.bars[2].GetItemRect(1, &second);
    EXPECT_EQ(first.bottom, second.top);
    EXPECT_EQ(first.left, second.left);
    EXPECT_TRUE(d.bars[2].GetBarStyle() & CBRS_ALIGN_LEFT);
    EXPECT_FALSE(d.bars[2].GetBarStyle() & CBRS_ALIGN_TOP);

    // Resizing the frame lays out again.
    d.frame->MoveWindow(0, 0, 600, 500);
    client = d.Client();
    EXPECT_EQ(client.right, d.In(d.bars[3]).right);
    EXPECT_EQ(client.right - kVertThick, d.In(d.view).right);

    // A side the bar does not allow, or one the frame has no area for, is refused.
    d.bars[0].EnableDocking(CBRS_ALIGN_TOP);
    d.Dock(0, AFX_IDW_DOCKBAR_BOTTOM);
    EXPECT_EQ(0, d.In(d.bars[0]).top);
}

TEST(Docking, RectanglesPlaceBarsInRowsAndColumns) {
    Docking d;
    CRect client = d.Client();
    // The first bar a little above the client area (inside the top area's
    // first row when it exists, else a new row), 2 pixels in.
    CRect r(2, -2, 2 + HorzLength(3), -2 + kHorzThick);
    d.Dock(0, AFX_IDW_DOCKBAR_TOP, r);
    EXPECT_EQ(CRect(2, 0, 2 + HorzLength(3), kHorzThick), d.In(d.bars[0]));
    // Right of it on the same row.
    CRect b0 = d.In(d.bars[0]);
    r = CRect(b0.right, b0.top, b0.right + HorzLength(2), b0.bottom);
    d.Dock(1, AFX_IDW_DOCKBAR_TOP, r);
    EXPECT_EQ(CRect(b0.right, 0, b0.right + HorzLength(2), kHorzThick), d.In(d.bars[1]));
    // Below the row (its top 2 pixels above the row's bottom): a new row.
    r = CRect(2, b0.bottom - 2, 2 + HorzLength(4), b0.bottom - 2 + kHorzThick);
    d.Dock(2, AFX_IDW_DOCKBAR_TOP, r);
    EXPECT_EQ(CRect(2, kHorzThick, 2 + HorzLength(4), 2 * kHorzThick), d.In(d.bars[2]));
    // Overlapping the first bar's place in the first row: pushed behind it.
    r = CRect(10, 0, 10 + HorzLength(1), kHorzThick);
    d.Dock(3, AFX_IDW_DOCKBAR_TOP, r);
    EXPECT_EQ(CRect(b0.right, 0, b0.right + HorzLength(1), kHorzThick), d.In(d.bars[3]));
    EXPECT_EQ(b0.right + HorzLength(1), d.In(d.bars[1]).left);
    EXPECT_EQ(2 * kHorzThick, d.In(d.view).top);

    // A column at the right edge, the second bar below the first.
    r = CRect(client.right - 2 - HorzLength(1), 100, client.right - 2, 100 + kHorzThick);
    d.Dock(3, AFX_IDW_DOCKBAR_RIGHT, r);
    CRect b3 = d.In(d.bars[3]);
    EXPECT_EQ(CRect(client.right - kVertThick, 100, client.right, 100 + VertLength(1)), b3);
    r = CRect(b3.left, b3.bottom, b3.right, b3.bottom + 50);
    d.Dock(1, AFX_IDW_DOCKBAR_RIGHT, r);
    EXPECT_EQ(CRect(b3.left, b3.bottom, b3.right, b3.bottom + VertLength(2)), d.In(d.bars[1]));
    EXPECT_EQ(client.right - kVertThick, d.In(d.view).right);
    EXPECT_EQ(b0, d.In(d.bars[0]));  // the first row lost two bars, the first keeps its place
    EXPECT_EQ(2 * kHorzThick, d.In(d.view).top);
}

TEST(Docking, FloatingBarsLiveInAToolFrameAndDockAgain) {
    Docking d;
    d.Dock(0, AFX_IDW_DOCKBAR_TOP);
    EXPECT_EQ(kHorzThick, d.In(d.view).top);

    d.Float(0, CPoint(300, 200));
    ASSERT_TRUE(d.bars[0].IsFloating());
    auto* mini = dynamic_cast<CMiniDockFrameWnd*>(d.bars[0].GetParent());
    ASSERT_NE(nullptr, mini);
    HWND miniHwnd = mini->GetSafeHwnd();
    CRect window, client;
    mini->GetWindowRect(&window);
    mini->GetClientRect(&client);
    EXPECT_EQ(CPoint(300, 200), window.TopLeft());
    EXPECT_EQ(CSize(HorzLength(3) - 8, kHorzThick), client.Size());  // no gripper while floating
    EXPECT_EQ(d.frame, mini->GetOwner());
    EXPECT_FALSE(mini->GetStyle() & WS_CHILD);
    CString caption;
    mini->GetWindowText(caption);
    EXPECT_EQ(L"Tools 0", caption);
    EXPECT_EQ(d.frame, d.bars[0].GetDockingFrame());
    EXPECT_EQ(&d.bars[0], d.frame->GetControlBar(AFX_IDW_TOOLBAR));
    EXPECT_TRUE(d.bars[0].GetBarStyle() & CBRS_FLOATING);
    EXPECT_EQ(0, d.In(d.view).top);  // the bar left the frame's layout

    // Its buttons still command the frame and follow its command UI.
    EXPECT_TRUE(platform::user::ClickToolbarButton(d.bars[0], ID_TOOL_FIRST + 1));
    EXPECT_EQ(std::vector<UINT>{ID_TOOL_FIRST + 1}, d.frame->commands);

    // Floating again moves the tool frame.
    d.Float(0, CPoint(320, 220));
    mini->GetWindowRect(&window);
    EXPECT_EQ(CPoint(320, 220), window.TopLeft());

    // Closing the tool frame hides the bar; showing it brings both back.
    mini->SendMessage(WM_CLOSE);
    EXPECT_TRUE(::IsWindow(miniHwnd));
    EXPECT_FALSE(d.bars[0].IsVisible());
    EXPECT_FALSE(mini->GetStyle() & WS_VISIBLE);
    EXPECT_EQ(0, CheckOf(d.frame, ID_VIEW_TOOLBAR));
    d.frame->ShowControlBar(&d.bars[0], TRUE, FALSE);
    EXPECT_TRUE(d.bars[0].IsVisible());
    EXPECT_TRUE(mini->GetStyle() & WS_VISIBLE);

    // Docked again at the left: the tool frame goes, the bar lies vertically.
    d.Dock(0, AFX_IDW_DOCKBAR_LEFT);
    EXPECT_FALSE(d.bars[0].IsFloating());
    EXPECT_FALSE(::IsWindow(miniHwnd));
    EXPECT_EQ(d.frame, d.bars[0].GetParent());
    EXPECT_EQ(CRect(0, 0, kVertThick, VertLength(3)), d.In(d.bars[0]));
    EXPECT_EQ(CRect(kVertThick, 0, d.Client().right, d.In(d.status).top), d.In(d.view));

    // A floating bar that goes takes its tool frame along and leaves the frame.
    auto* extra = new CToolBar;
    ASSERT_TRUE(extra->Create(d.frame, WS_CHILD | WS_VISIBLE | CBRS_TOP, 7430));
    extra->EnableDocking(CBRS_ALIGN_ANY);
    d.frame->FloatControlBar(extra, CPoint(5, 5));
    HWND tool = extra->GetParent()->GetSafeHwnd();
    delete extra;
    EXPECT_FALSE(::IsWindow(tool));
    EXPECT_EQ(nullptr, d.frame->GetControlBar(7430));

    // A frame going takes the tool frames of its floating bars along.
    d.Float(1, CPoint(50, 50));
    HWND other = d.bars[1].GetParent()->GetSafeHwnd();
    d.frame->DestroyWindow();
    EXPECT_FALSE(::IsWindow(other));
    d.frame = new DockFrame;  // for the fixture's end
    d.frame->LoadFrame(IDR_DOCKFRAME);
}

// Floating toolbars dragged by their tool frame's caption: let go over the
// top row, one joins it at the tool frame's place; let go at the left edge,
// another docks there upright, in a new column; let go in the middle, the
// first stays floating there.
TEST(Docking, FloatingToolbarsDraggedByTheirCaptionDockWhereTheyAreLetGo) {
    Docking d;
    d.Dock(0, AFX_IDW_DOCKBAR_TOP, CRect(2, 0, 2 + HorzLength(3), kHorzThick));
    const CRect b0 = d.In(d.bars[0]);
    const CSize grab(30, 10);
    struct Case {
        const char* what;
        int bar;
        CPoint toolAt;    // where the tool frame's top left is taken (client)
        bool floats;      // still floating after
        CRect docked;     // else its place (client)
    };
    const Case cases[] = {
        {"onto the top row, right of the first bar", 1, CPoint(b0.right, -5), false,
         CRect(b0.right, 0, b0.right + HorzLength(2), kHorzThick)},
        {"onto the left edge", 2, CPoint(-20, 190), false, CRect(0, 190, kVertThick, 190 + VertLength(4))},
        {"the first again, into the middle", 1, CPoint(300, 250), true, CRect()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CPoint floatAt(400, 300);
        d.frame->ClientToScreen(&floatAt);
        d.Float(c.bar, floatAt);
        CWnd* tool = d.bars[c.bar].GetParent();
        CRect was;
        tool->GetWindowRect(&was);
        CPoint to = c.toolAt;
        d.frame->ClientToScreen(&to);
        const CPoint press = was.TopLeft() + grab, end = to + grab;
        ASSERT_EQ(HTCAPTION, tool->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(press.x, press.y)));
        tool->SendMessage(WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(press.x, press.y));
        for (const CPoint at : {CPoint((press.x + end.x) / 2, (press.y + end.y) / 2), end}) {
            ::SetCursorPos(at.x, at.y);
            POINT client = at;
            tool->ScreenToClient(&client);
            tool->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(client.x, client.y));
        }
        POINT client = end;
        tool->ScreenToClient(&client);
        tool->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(client.x, client.y));
        EXPECT_EQ(nullptr, ::GetCapture());
        ASSERT_EQ(c.floats, static_cast<bool>(d.bars[c.bar].IsFloating()));
        if (c.floats) {
            tool->GetWindowRect(&was);
            EXPECT_EQ(to, was.TopLeft());
        } else {
            EXPECT_EQ(c.docked, d.In(d.bars[c.bar]));
        }
    }
    EXPECT_EQ(b0, d.In(d.bars[0]));
}

TEST(Docking, BarCommandsHideAndShowBarsAndCheckTheirItems) {
    Docking d;
    d.Dock(0, AFX_IDW_DOCKBAR_TOP);
    EXPECT_EQ(1, CheckOf(d.frame, ID_VIEW_TOOLBAR));
    EXPECT_EQ(1, CheckOf(d.frame, ID_VIEW_STATUS_BAR));
    d.frame->SendMessage(WM_COMMAND, ID_VIEW_TOOLBAR);
    EXPECT_FALSE(d.bars[0].IsVisible());
    EXPECT_EQ(0, CheckOf(d.frame, ID_VIEW_TOOLBAR));
    EXPECT_EQ(0, d.In(d.view).top);
    d.frame->SendMessage(WM_COMMAND, ID_VIEW_STATUS_BAR);
    EXPECT_EQ(d.Client().bottom, d.In(d.view).bottom);
    d.frame->SendMessage(WM_COMMAND, ID_VIEW_TOOLBAR);
    EXPECT_TRUE(d.bars[0].IsVisible());
    EXPECT_EQ(kHorzThick, d.In(d.view).top);
    // A hidden bar keeps its place in its row.
    CRect r(d.In(d.bars[0]).right, 0, d.In(d.bars[0]).right + 10, kHorzThick);
    d.Dock(1, AFX_IDW_DOCKBAR_TOP, r);
    d.frame->ShowControlBar(&d.bars[0], FALSE, FALSE);
    EXPECT_EQ(0, d.In(d.bars[1]).top);
    d.frame->ShowControlBar(&d.bars[0], TRUE, FALSE);
    EXPECT_EQ(d.In(d.bars[0]).right, d.In(d.bars[1]).left);
}

namespace {

// A layout worth keeping: bars 0 and 1 in the top row, bar 2 at the right,
// bar 3 floating, bar 1 hidden.
void Arrange(Docking& d) {
    d.Dock(0, AFX_IDW_DOCKBAR_TOP);
    CRect b0 = d.In(d.bars[0]);
    CRect r(b0.right + 5, 0, b0.right + 50, kHorzThick);
    d.Dock(1, AFX_IDW_DOCKBAR_TOP, r);
    d.Dock(2, AFX_IDW_DOCKBAR_RIGHT);
    d.Float(3, CPoint(400, 300));
    d.frame->ShowControlBar(&d.bars[1], FALSE, FALSE);
}

// Another layout, different in every bar.
void Rearrange(Docking& d) {
    d.frame->ShowControlBar(&d.bars[1], TRUE, FALSE);
    d.Dock(3, AFX_IDW_DOCKBAR_BOTTOM);
    d.Float(0, CPoint(10, 20));
    d.Dock(2, AFX_IDW_DOCKBAR_LEFT);
    d.Dock(1, AFX_IDW_DOCKBAR_LEFT);
}

}  // namespace

TEST(Docking, BarStateIsSavedAndLoadedThroughTheProfile) {
    CWinApp app(L"Docking State");
    Docking d;
    Arrange(d);
    std::vector<CRect> saved = d.Layout();
    d.frame->SaveBarState(L"Bars");
    EXPECT_EQ(5u, app.GetProfileInt(L"Bars", L"Bars", 0));  // the status bar too

    Rearrange(d);
    ASSERT_NE(saved, d.Layout());
    d.frame->LoadBarState(L"Bars");
    EXPECT_EQ(saved, d.Layout());
    EXPECT_TRUE(d.bars[3].IsFloating());
    EXPECT_FALSE(d.bars[1].IsVisible());
    EXPECT_FALSE(d.bars[0].IsFloating());
    // Loading the same state again changes nothing.
    d.frame->LoadBarState(L"Bars");
    EXPECT_EQ(saved, d.Layout());
}

TEST(Docking, ADamagedOrMissingBarStateLeavesTheLayout) {
    CWinApp app(L"Docking Damage");
    struct Case {
        const wchar_t* entry;
        const wchar_t* text;  // null: the entry is removed
    };
    // "Bar0" is the status bar, "Bar1" the first toolbar (docked at the top).
    const Case cases[] = {
        {L"Bars", nullptr},
        {L"Bars", L"two"},                      // the count as text
        {L"Bar2", L"abc"},
        {L"Bar2", nullptr},
        {L"Bar1", L"59392,1,59419,0,0,0"},      // a number missing
        {L"Bar1", L"59392,1,59419,0,0,0,0,0"},  // one too many
        {L"Bar1", L"59392,1,59419,0,0,0,0,34,-1"},    // a thickness below 0
        {L"Bar1", L"59392,1,59419,0,0,0,0,34,36,0"},  // past the thicknesses
        {L"Bar1", L"59392,1,1234,0,0,0,0"},     // no such area
        {L"Bar1", L"59392,2,59419,0,0,0,0"},    // visible is 0 or 1
        {L"Bar1", L"59392,1,59419,999,0,0,0"},  // row out of range
        {L"Bar1", L" 59392,1,59419,0,0,0,0"},   // a blank
        {L"Bar1", L"59392,1,59419,0,0,0,0x"},   // trailing garbage
        {L"Bar1", L"59392,1,59419,0,-5,0,0"},   // a place before the row's start
        {L"Bar1", L"59393,1,0,0,0,0,0"},        // the status bar saved twice
    };
    Docking d;
    Arrange(d);
    for (const Case& c : cases) {
        d.frame->SaveBarState(L"Damaged");
        if (std::wstring(c.entry) == L"Bars" && c.text) app.WriteProfileString(L"Damaged", L"Bars", nullptr);
        app.WriteProfileString(L"Damaged", c.entry, c.text);
        Rearrange(d);
        std::vector<CRect> before = d.Layout();
        d.frame->LoadBarState(L"Damaged");
        EXPECT_EQ(before, d.Layout()) << c.entry << " = " << (c.text ? c.text : L"(none)");
        Arrange(d);
    }
    // A section never written leaves the layout as well.
    std::vector<CRect> before = d.Layout();
    d.frame->LoadBarState(L"Never Written");
    EXPECT_EQ(before, d.Layout());
}

TEST(Docking, ChildFramesOfAnMdiFrameTakeWhatTheBarsLeave) {
    auto* main = new CMDIFrameWnd;
    ASSERT_TRUE(main->LoadFrame(IDR_MDIFRAME));
    main->MoveWindow(0, 0, 700, 500);
    CToolBar bar;
    ASSERT_TRUE(bar.CreateEx(main));
    const UINT ids[] = {ID_TOOL_FIRST, ID_TOOL_FIRST + 1};
    bar.SetButtons(ids, 2);
    bar.EnableDocking(CBRS_ALIGN_ANY);
    main->EnableDocking(CBRS_ALIGN_ANY);
    main->DockControlBar(&bar, AFX_IDW_DOCKBAR_LEFT);
    CRect barRect, client;
    bar.GetWindowRect(&barRect);
    main->ScreenToClient(&barRect);
    main->GetClientRect(&client);

    auto* child = new CMDIChildWnd;
    ASSERT_TRUE(child->LoadFrame(IDR_MDICHILD, WS_CHILD | WS_OVERLAPPEDWINDOW, main));
    CRect childRect;
    child->GetWindowRect(&childRect);
    main->ScreenToClient(&childRect);
    EXPECT_EQ(CRect(barRect.right, 0, client.right, client.bottom), childRect);
    main->DestroyWindow();
}

namespace {

constexpr UINT IDD_BAR_FORM = 7440;
constexpr int IDC_FIRST_EDIT = 7441, IDC_SECOND_EDIT = 7442;
const platform::DialogItemTemplate kBarFormItems[] = {
    {IDC_FIRST_EDIT, nullptr, WC_EDIT, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 0, 4, 4, 60, 12, L""},
    {IDC_SECOND_EDIT, nullptr, WC_EDIT, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 0, 70, 4, 60, 12, L""},
    {IDOK, nullptr, WC_BUTTON, BS_DEFPUSHBUTTON | WS_TABSTOP, 0, 136, 4, 40, 14, L"Apply"},
};
const platform::DialogTemplate kBarForm = {IDD_BAR_FORM, L"IDD_BAR_FORM", WS_CHILD | WS_VISIBLE, 0, 0, 0, 180, 22,
                                           L"", 8, L"MS Sans Serif", PLATFORM_ITEMS(kBarFormItems)};

// A form in a bar: Enter applies it.
class BarForm : public CDialog {
public:
    int applied = 0;
    void OnOK() override { ++applied; }
};

// A control bar holding a form, as a docked tool window does.
class FormBar : public CControlBar {
public:
    BarForm form;
    BOOL Create(CWnd* frame) {
        return CreateBar(frame, WS_VISIBLE | CBRS_TOP, AFX_IDW_TOOLBAR + 20, nullptr) &&
               form.CreateIndirect(&kBarForm, this);
    }
    CSize CalcFixedLayout(BOOL, BOOL) override { return CSize(400, 40); }
};

// A frame translating its accelerators as an application's main frame does:
// Ctrl+S and a plain C.
class KeyFrame : public DockFrame {
public:
    HACCEL keys = nullptr;
    BOOL PreTranslateMessage(MSG* msg) override {
        if (msg->message == WM_KEYDOWN && keys && TranslateAcceleratorW(m_hWnd, keys, msg)) return TRUE;
        return DockFrame::PreTranslateMessage(msg);
    }
};

void PressWith(HWND at, int modifier, UINT key) {
    platform::SetKeyDown(modifier, true);
    platform::user::PressKey(at, key);
    platform::SetKeyDown(modifier, false);
}

}  // namespace

// With the focus in a form of a docked or floating bar the frame's
// accelerators act; the form's own keys and an edit's typing stay the form's.
TEST(Docking, AFramesAcceleratorsActFromAFormInItsBars) {
    auto* frame = new KeyFrame;
    ACCEL table[] = {{FVIRTKEY | FCONTROL, 'S', ID_TOOL_FIRST + 5}, {FVIRTKEY, 'C', ID_TOOL_FIRST + 6}};
    HACCEL keys = CreateAcceleratorTableW(table, 2);
    frame->keys = keys;
    ASSERT_TRUE(frame->LoadFrame(IDR_DOCKFRAME));
    frame->MoveWindow(0, 0, 800, 600);
    FormBar bar;
    ASSERT_TRUE(bar.Create(frame));
    bar.EnableDocking(CBRS_ALIGN_ANY);
    frame->EnableDocking(CBRS_ALIGN_ANY);
    frame->DockControlBar(&bar, AFX_IDW_DOCKBAR_TOP);
    frame->ShowWindow(SW_SHOW);
    CWnd* first = bar.form.GetDlgItem(IDC_FIRST_EDIT);
    CWnd* second = bar.form.GetDlgItem(IDC_SECOND_EDIT);
    ASSERT_TRUE(first && second);

    first->SetFocus();
    ASSERT_EQ(first->GetSafeHwnd(), ::GetFocus());
    PressWith(first->GetSafeHwnd(), VK_CONTROL, 'S');
    EXPECT_EQ(std::vector<UINT>{ID_TOOL_FIRST + 5}, frame->commands);

    // Tab goes on to the next control, Enter applies the form, a typed C
    // and Ctrl+C stay the edit's.
    platform::user::PressKey(first->GetSafeHwnd(), VK_TAB);
    EXPECT_EQ(second->GetSafeHwnd(), ::GetFocus());
    platform::user::PressKey(second->GetSafeHwnd(), 'C');
    CString text;
    second->GetWindowText(text);
    EXPECT_EQ(L"C", std::wstring(text.GetString()));
    PressWith(second->GetSafeHwnd(), VK_CONTROL, 'C');
    platform::user::PressKey(second->GetSafeHwnd(), VK_RETURN);
    EXPECT_EQ(1, bar.form.applied);
    EXPECT_EQ(std::vector<UINT>{ID_TOOL_FIRST + 5}, frame->commands);

    // Floating, the bar's tool frame passes the keys on to the frame.
    frame->FloatControlBar(&bar, CPoint(300, 200));
    ASSERT_TRUE(bar.IsFloating());
    first->SetFocus();
    ASSERT_EQ(first->GetSafeHwnd(), ::GetFocus());
    PressWith(first->GetSafeHwnd(), VK_CONTROL, 'S');
    EXPECT_EQ((std::vector<UINT>{ID_TOOL_FIRST + 5, ID_TOOL_FIRST + 5}), frame->commands);
    platform::user::PressKey(first->GetSafeHwnd(), VK_TAB);
    EXPECT_EQ(second->GetSafeHwnd(), ::GetFocus());

    frame->DestroyWindow();
    DestroyAcceleratorTable(keys);
}
