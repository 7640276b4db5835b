// The plot control: a rubber band zooms only past 8 pixels, a still click
// goes to the dialog's callback, a still right click resets the zoom and a
// pan does not; plots of one kind at a time in a shared or owned manager;
// the full-screen view on double click and back with Escape, only when
// allowed.
#include <gtest/gtest.h>

#include <vector>

#include "platform/app.h"
#include "platform/paint.h"
#include "platform/winapi.h"
#include "plot/Axis.h"
#include "plot/GraphPlot.h"
#include "plot/MyPlotCtrl.h"
#include "plot/PlotManager.h"
#include "plot/VariableData.h"

namespace {

struct Clicks : MyPlotCtrlComm {
    int OnLButtonClick(UINT, int x, int y) override {
        clicks.push_back(CPoint(x, y));
        return 0;
    }
    int OnLButtonDblClk(UINT, int, int) override { return takeDoubleClick; }
    std::vector<CPoint> clicks;
    int takeDoubleClick = 0;
};

// A dialog-like parent holding the control at (20, 10), 300 x 200, showing
// a graph plot of "t" and "y" of a shared manager.
struct Control {
    Control() {
        VariableData* t = manager.RegisterVariable(L"t", nullptr, 1.0);
        VariableData* y = manager.RegisterVariable(L"y", nullptr, 1.0);
        t->StartNewRun();
        y->StartNewRun();
        for (int i = 0; i <= 100; ++i) {
            t->AddValue(i * 0.1);
            y->AddValue((i % 20) * 0.5);
        }
        parent.CreateEx(0, AfxRegisterWndClass(0), L"", WS_POPUP | WS_VISIBLE, 100, 100, 400, 300, nullptr, nullptr);
        ctrl.Create(AfxRegisterWndClass(CS_DBLCLKS), L"", WS_CHILD | WS_VISIBLE, CRect(20, 10, 320, 210), &parent, 1001);
        ctrl.SetCallback(&callback);
        ctrl.SetPlotManager(&manager, MyPlotCtrl::kGraph);
        GraphPlot* plot = ctrl.GetGraphPlot();
        int curve = plot->AddCurve();
        plot->SetYVariable(curve, L"y", nullptr, 1.0);
        plot->SetXVariable(curve, L"t", nullptr, 1.0);
        manager.RecalculateAxisRanges();
        Paint();
    }
    ~Control() {
        ctrl.DestroyWindow();
        parent.DestroyWindow();
    }
    void Paint() {
        CBitmap image;
        platform::RenderWindow(ctrl.m_hWnd, &image);
    }
    // A left drag from `from` by (dx, dy): the tracker reads the queued moves.
    void LeftDrag(CPoint from, int dx, int dy) {
        ctrl.PostMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(from.x + dx / 2, from.y + dy / 2));
        ctrl.PostMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(from.x + dx, from.y + dy));
        ctrl.PostMessage(WM_LBUTTONUP, 0, MAKELPARAM(from.x + dx, from.y + dy));
        ctrl.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(from.x, from.y));
        ctrl.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(from.x + dx, from.y + dy));
    }
    std::pair<double, double> XRange() {
        Axis* x = ctrl.GetGraphPlot()->GetXAxis(0);
        return {x->GetMinimum(), x->GetMaximum()};
    }

    PlotManager manager;
    CWnd parent;
    MyPlotCtrl ctrl;
    Clicks callback;
};

}  // namespace

TEST(MyPlotCtrl, ZoomsOnlyPastEightPixels) {
    Control c;
    const auto normal = c.XRange();
    struct Case {
        const char* name;
        int dx, dy;
        bool zooms;
        size_t clicks;
    };
    const Case cases[] = {
        {"a still click", 0, 0, false, 1},
        {"eight pixels wide", 8, 40, false, 0},
        {"eight pixels high", 60, 8, false, 0},
        {"nine by nine", 9, 9, true, 0},
        {"a wide band", 80, 60, true, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        c.callback.clicks.clear();
        c.LeftDrag(CPoint(100, 60), k.dx, k.dy);
        EXPECT_EQ(k.clicks, c.callback.clicks.size());
        EXPECT_EQ(k.zooms, c.XRange() != normal);
        EXPECT_EQ(nullptr, CWnd::GetCapture());
        // A still right click returns to the normal zoom.
        c.ctrl.SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(100, 60));
        c.ctrl.SendMessage(WM_RBUTTONUP, 0, MAKELPARAM(100, 60));
        EXPECT_EQ(normal, c.XRange());
    }
}

TEST(MyPlotCtrl, APanKeepsItsRangeWhenTheButtonComesUp) {
    Control c;
    const auto normal = c.XRange();
    c.ctrl.SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(100, 60));
    EXPECT_EQ(&c.ctrl, CWnd::GetCapture());
    c.ctrl.SendMessage(WM_MOUSEMOVE, MK_RBUTTON, MAKELPARAM(130, 60));
    const auto panned = c.XRange();
    EXPECT_NE(normal, panned);
    // The plot moves with the pointer: dragged right, it shows earlier times.
    EXPECT_LT(panned.first, normal.first);
    c.ctrl.SendMessage(WM_RBUTTONUP, 0, MAKELPARAM(130, 60));
    EXPECT_EQ(panned, c.XRange());
    EXPECT_EQ(nullptr, CWnd::GetCapture());
}

TEST(MyPlotCtrl, ShowsOneKindAtATime) {
    Control c;
    GraphPlot* graph = c.ctrl.GetGraphPlot();
    ASSERT_NE(nullptr, graph);
    EXPECT_EQ(c.ctrl.m_hWnd, graph->GetWindowHandle());
    EXPECT_EQ(nullptr, graph->GetPlotPanel());
    int graphId = graph->GetPlotId();
    // The Bode plot replaces the graph plot in the shared manager.
    c.ctrl.SetPlotManager(nullptr, MyPlotCtrl::kBode);
    ASSERT_NE(nullptr, c.ctrl.GetBodePlot());
    EXPECT_EQ(nullptr, c.ctrl.GetGraphPlot());
    EXPECT_EQ(nullptr, c.manager.GetPlotById(graphId));
    EXPECT_EQ(&c.manager, c.ctrl.GetPlotManager());
    // Kinds beyond the three change nothing.
    Plot* bode = c.ctrl.GetBodePlot();
    int bodeId = bode->GetPlotId();
    c.ctrl.SetPlotManager(nullptr, 4);
    EXPECT_EQ(bode, c.ctrl.GetBodePlot());
    c.ctrl.SetPlotManager(&c.manager, true);
    EXPECT_NE(nullptr, c.ctrl.GetGraphPlot());
    EXPECT_EQ(nullptr, c.manager.GetPlotById(bodeId));
    // Releasing takes the control's plots out of the shared manager, which stays.
    int id = c.ctrl.GetGraphPlot()->GetPlotId();
    c.ctrl.ReleasePlots();
    EXPECT_EQ(nullptr, c.manager.GetPlotById(id));
    EXPECT_EQ(nullptr, c.ctrl.GetPlotManager());

    // Without a manager the control makes its own; another one replaces it.
    MyPlotCtrl own;
    own.SetPlotManager(nullptr, MyPlotCtrl::kGraph);
    ASSERT_NE(nullptr, own.GetPlotManager());
    own.SetPlotManager(&c.manager, MyPlotCtrl::kGraph);
    EXPECT_EQ(&c.manager, own.GetPlotManager());
    ASSERT_NE(nullptr, own.GetGraphPlot());
    EXPECT_EQ(own.GetGraphPlot(), c.manager.GetPlotById(own.GetGraphPlot()->GetPlotId()));
}

TEST(MyPlotCtrl, FullScreenByDoubleClickAndBackWithEscape) {
    Control c;
    CRect placed;
    c.ctrl.GetWindowRect(&placed);
    c.parent.ScreenToClient(&placed);
    // Not allowed: nothing.
    c.ctrl.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(50, 50));
    c.ctrl.SendMessage(WM_KEYDOWN, VK_ESCAPE, 0);
    EXPECT_FALSE(c.ctrl.IsFullScreen());
    EXPECT_EQ(&c.parent, c.ctrl.GetParent());

    c.ctrl.SetFullScreenAllowed(1);
    c.ctrl.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(50, 50));
    ASSERT_TRUE(c.ctrl.IsFullScreen());
    EXPECT_NE(&c.parent, c.ctrl.GetParent());
    CRect screen;
    c.ctrl.GetWindowRect(&screen);
    EXPECT_EQ(CRect(0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)), screen);
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), c.ctrl.GetGraphPlot()->GetRect().Width());
    c.ctrl.SendMessage(WM_KEYDOWN, 'A', 0);
    EXPECT_TRUE(c.ctrl.IsFullScreen());
    c.ctrl.SendMessage(WM_KEYDOWN, VK_ESCAPE, 0);
    EXPECT_FALSE(c.ctrl.IsFullScreen());
    EXPECT_EQ(&c.parent, c.ctrl.GetParent());
    CRect back;
    c.ctrl.GetWindowRect(&back);
    c.parent.ScreenToClient(&back);
    EXPECT_EQ(placed, back);
    // A double click leaves as well; one the dialog takes does nothing.
    c.ctrl.ToggleFullScreen();
    c.ctrl.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(50, 50));
    EXPECT_FALSE(c.ctrl.IsFullScreen());
    c.callback.takeDoubleClick = 1;
    c.ctrl.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(50, 50));
    EXPECT_FALSE(c.ctrl.IsFullScreen());
}
