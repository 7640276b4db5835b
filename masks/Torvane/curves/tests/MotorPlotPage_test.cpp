// The "Plot" page: a dragged rectangle zooms in, a right click steps back
// one zoom (not to the normal ranges) and a right drag pans nothing; the
// manager and its graph plot exist before the window.
#include <gtest/gtest.h>

#include <utility>

#include "platform/app.h"
#include "platform/paint.h"
#include "platform/winapi.h"
#include "plot/Axis.h"
#include "plot/GraphPlot.h"
#include "plot/PlotManager.h"
#include "plot/VariableData.h"
#include "torvane/MotorPlotPage.h"

namespace {

// Each test gets a page with one curve: y is a sawtooth from 0 to 9.5 that repeats every 20
// samples, over t from 0 to 10 in 101 samples. The manager and plot are checked and filled first,
// then the windows are created and the page is rendered once. The helpers then drive the page
// through mouse messages only, and the axis limits are read back.
struct PlotPage : ::testing::Test {
    void SetUp() override {
        ASSERT_NE(page.GetPlotManager(), nullptr);
        ASSERT_NE(page.GetGraphPlot(), nullptr);
        EXPECT_EQ(page.m_id, -1);
        PlotManager* manager = page.GetPlotManager();
        VariableData* t = manager->RegisterVariable(L"t", nullptr, 1.0);
        VariableData* y = manager->RegisterVariable(L"y", nullptr, 1.0);
        t->StartNewRun();
        y->StartNewRun();
        for (int i = 0; i <= 100; ++i) {
            t->AddValue(i * 0.1);
            y->AddValue((i % 20) * 0.5);
        }
        ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), L"", WS_POPUP | WS_VISIBLE, 100, 100, 400, 300, nullptr,
                                    nullptr));
        ASSERT_TRUE(page.Create(L"Veltra Servo Motor Editor", WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 200), &parent, 7001));
        EXPECT_EQ(page.m_id, 7001);
        GraphPlot* plot = page.GetGraphPlot();
        const int curve = plot->AddCurve();
        plot->SetYVariable(curve, L"y", nullptr, 1.0);
        plot->SetXVariable(curve, L"t", nullptr, 1.0);
        manager->RecalculateAxisRanges();
        CBitmap image;
        platform::RenderWindow(page.m_hWnd, &image);
    }
    // The child goes first, since destroying the parent window would destroy it as well.
    void TearDown() override {
        page.DestroyWindow();
        parent.DestroyWindow();
    }
    // The move and the release are posted before the press is sent. SendMessage returns only when
    // the press has been handled, so a handler that tracks the mouse in its own message loop must
    // already find them in the queue.
    void LeftDrag(CPoint from, int dx, int dy) {
        page.PostMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(from.x + dx, from.y + dy));
        page.PostMessage(WM_LBUTTONUP, 0, MAKELPARAM(from.x + dx, from.y + dy));
        page.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(from.x, from.y));
        page.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(from.x + dx, from.y + dy));
    }
    void RightClick(CPoint at, int dx = 0) {
        page.SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(at.x, at.y));
        if (dx) page.SendMessage(WM_MOUSEMOVE, MK_RBUTTON, MAKELPARAM(at.x + dx, at.y));
        page.SendMessage(WM_RBUTTONUP, 0, MAKELPARAM(at.x + dx, at.y));
    }
    std::pair<double, double> XRange() {
        Axis* x = page.GetGraphPlot()->GetXAxis(0);
        return {x->GetMinimum(), x->GetMaximum()};
    }

    CWnd parent;
    torvane::MotorPlotPage page;
};

// The ranges are compared as exact doubles, so a step back has to restore the stored limits, not
// approximate them. Two zooms are needed to tell one step back from a full reset: the first right
// click must stop at the middle range.
TEST_F(PlotPage, ARightClickZoomsOutOneStep) {
    const auto normal = XRange();
    LeftDrag(CPoint(60, 40), 150, 100);
    const auto first = XRange();
    EXPECT_NE(first, normal);
    LeftDrag(CPoint(80, 50), 100, 80);
    const auto second = XRange();
    EXPECT_NE(second, first);
    // A right drag neither pans nor resets.
    RightClick(CPoint(100, 60), 40);
    EXPECT_EQ(XRange(), first);
    RightClick(CPoint(100, 60));
    EXPECT_EQ(XRange(), normal);
    EXPECT_EQ(nullptr, CWnd::GetCapture());
}

}  // namespace
