// Plot panel drawing: plots rendered in parallel give the image of the
// plots drawn one after the other, strip-chart groups drawn with aligned
// plot areas on one X range, the full-screen view and back, and a failing
// plot skipped while the others draw.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/XMLDocument.h"
#include "platform/paint.h"
#include "platform/winapi.h"
#include "plot/GraphPlot.h"
#include "plot/PlotManager.h"
#include "plot/PlotPanel.h"
#include "plot/VariableData.h"
#include "testing/plot/TestPlotKind.h"
#include "testing/ImageCompare.h"
#include "testing/LogCapture.h"
#include "testing/PaintedWindow.h"
#include "testing/TestData.h"

namespace {

using testing_support::PaintedWindow;

// A panel of a manager with logged "t", "a", "b" and "c" (40 samples).
struct Drawing {
    // The panel below is a plain pointer looked up by its id; it belongs to this manager and is
    // gone when the manager is.
    PlotManager manager;
    PlotPanel* panel;
    int panelId;
    Drawing() {
        panelId = manager.CreatePlotPanel();
        panel = manager.GetPlotPanelById(panelId);
        const wchar_t* names[] = {L"t", L"a", L"b", L"c"};
        for (int k = 0; k < 4; ++k) {
            VariableData* v = manager.RegisterVariable(names[k], nullptr, 1.0);
            // Needed before AddValue, so that the samples have a run to go into.
            v->StartNewRun();
            // "t" runs from 0 to 9.75 in steps of 0.25. The others repeat a ramp of seven steps:
            // "a" reaches 6, "b" 6 * 2 = 12 and "c" 20000 * 6 * 3 = 360000.
            for (int i = 0; i < 40; ++i) v->AddValue(k == 0 ? i * 0.25 : (k == 3 ? 20000.0 : 1.0) * (i % 7) * k);
        }
    }
    // Adds a graph plot to the panel with one curve per name, all of them over "t". The names
    // should be among those the constructor has logged, or the curve has no samples to show.
    GraphPlot* Graph(std::initializer_list<const wchar_t*> names) {
        GraphPlot* plot = manager.CreateGraphPlot(panelId);
        for (const wchar_t* name : names) {
            int id = plot->AddCurve();
            plot->SetYVariable(id, name, nullptr, 1.0);
            plot->SetXVariable(id, L"t", nullptr, 1.0);
        }
        return plot;
    }
};

}  // namespace

TEST(PlotPanelDrawing, ParallelDrawingGivesTheSerialImage) {
    Drawing d;
    PaintedWindow window(360, 240);
    GraphPlot* first = d.Graph({L"a", L"b"});
    first->SetTitle(MyString(L"Two curves"));
    TestPlot* marker = new TestPlot(&d.manager, kVisualPlotType);
    d.manager.AddPlot(marker, d.panel);
    d.Graph({L"c"});
    TestPlot* other = new TestPlot(&d.manager, kVisualPlotType);
    other->SetUseWindowsDefaultColors(0);
    other->SetBGColor(RGB(255, 255, 210));
    d.manager.AddPlot(other, d.panel);
    d.panel->SetRect(MyRect(0, 0, 360, 240));
    d.panel->SetWindowHandle(window.handle);
    // Settles the ranges before the first image, so both ways of drawing start from the same axes.
    d.manager.RecalculateAxisRanges();

    // The painter is what RenderWindow runs to fill the window, so it is set before each
    // rendering. It is reached through the class and not the window, and replacing it below swaps
    // the way of drawing while window and layout stay the same.
    PaintedWindow::Painter() = [&] { d.panel->Draw(); };
    CBitmap parallel;
    ASSERT_TRUE(platform::RenderWindow(window.handle, &parallel));
    // The plots of a 2 x 2 grid each in their own quarter.
    EXPECT_EQ(RGB(255, 255, 210), parallel.GetPixel(355, 125));
    // Each cell is 180 x 120. This is the middle of the upper right one, where the marker draws;
    // the pixel checked before it lies in the upper right corner of the lower right cell and shows
    // that plot's own background.
    EXPECT_EQ(RGB(0, 90, 200), parallel.GetPixel(270, 60));
    EXPECT_EQ(0, marker->windowDraws);  // rendered into a bitmap instead

    // One plot after the other, each straight into the window.
    PaintedWindow::Painter() = [&] {
        for (int n = 0; Plot* plot = d.panel->GetNthPlotOfType(n, kAnyPlotType, 1); ++n) plot->DrawToWindow(1);
    };
    CBitmap serial;
    ASSERT_TRUE(platform::RenderWindow(window.handle, &serial));
    // Not a single pixel may differ between the two ways of drawing. The stored image gets some
    // tolerance: 360 * 240 / 500 is 172 in whole numbers.
    EXPECT_EQ(0, image_compare::Differing(parallel, serial, 0));
    EXPECT_TRUE(image_compare::MatchesReference(
        parallel, testing_support::TestDataFile(__FILE__, "panel_four_plots.png"), 360 * 240 / 500));
    // The end-draw callbacks run once per graph plot, after the plots.
    struct Counter : GraphPlotEndDrawCallback {
        // Counts the calls over all plots. Two of the panel's four plots are graph plots, so one
        // draw has to bring it to 2.
        int calls = 0;
        void OnEndDraw(CDC*) override { ++calls; }
    } counter;
    for (int n = 0; Plot* plot = d.panel->GetNthPlotOfType(n, kGraphPlotType, 0); ++n)
        ToGraphPlot(plot)->SetEndDrawCallback(&counter);
    d.panel->Draw();
    EXPECT_EQ(2, counter.calls);
}

TEST(PlotPanelDrawing, OnePlotDrawsOnTheCallingThreadAndNothingWithoutAWindow) {
    Drawing d;
    TestPlot* only = new TestPlot(&d.manager, kD3DPlotType);
    d.manager.AddPlot(only, d.panel);
    // Has to return quietly: the plot isn't drawn, and the panel still works once it gets a
    // window.
    d.panel->Draw();  // no window
    EXPECT_EQ(0, only->windowDraws);
    TestWindow window(100, 100);
    d.panel->SetWindowHandle(window.handle);
    d.panel->SetRect(MyRect(0, 0, 100, 100));
    d.panel->Draw();
    // A plot alone in its panel goes straight into the window and so counts as a window draw,
    // unlike the plots of the four-plot panel, which are rendered into bitmaps.
    EXPECT_EQ(1, only->windowDraws);
    // A hidden panel draws nothing even with a window, so the count stays at 1.
    d.panel->SetVisible(0);
    d.panel->Draw();
    EXPECT_EQ(1, only->windowDraws);
}

TEST(PlotPanelDrawing, DrawingWithoutThe3DPlotsLeavesThemVisible) {
    Drawing d;
    TestWindow window(200, 100);
    TestPlot* scene = new TestPlot(&d.manager, kGLPlotType);
    TestPlot* older = new TestPlot(&d.manager, kD3DPlotType);
    d.manager.AddPlot(scene, d.panel);
    d.manager.AddPlot(older, d.panel);
    d.panel->SetRect(MyRect(0, 0, 200, 100));
    d.panel->SetWindowHandle(window.handle);
    d.panel->DrawNon3DPlots();
    EXPECT_EQ(0, scene->windowDraws);
    // The plot of kD3DPlotType isn't held back here. With the scene left out it is the only one to
    // draw, and it goes directly into the window.
    EXPECT_EQ(1, older->windowDraws);
    // Leaving the scene out must not show in its own visibility, or the next full draw would miss
    // it.
    EXPECT_EQ(1, scene->IsVisible());
}

TEST(PlotPanelDrawing, StripChartGroupsShareEdgesAndTheXRange) {
    Drawing d;
    PaintedWindow window(400, 300);
    GraphPlot* narrow = d.Graph({L"a"});
    GraphPlot* wide = d.Graph({L"c"});  // values up to 120000: wider Y values
    d.panel->SetTiling(kTileStripChart, 0);
    d.panel->SetRect(MyRect(0, 0, 400, 300));
    d.panel->SetWindowHandle(window.handle);
    // Fixed Y ranges with tops of 1 and 200000 give the axes labels of very different width, and
    // with them different left edges.
    for (auto [plot, top] : {std::pair{narrow, 1.0}, std::pair{wide, 200000.0}}) {
        Axis* y = plot->GetYAxis(0);
        y->SetScalingMode(Manual);
        y->SetMinimum(0);
        y->SetMaximum(top);
    }
    // A range unlike the first plot's, so that the shared range checked at the end can only come
    // from the drawing.
    wide->GetXAxis(0)->SetScalingMode(Manual);
    wide->GetXAxis(0)->SetMinimum(0);
    wide->GetXAxis(0)->SetMaximum(5);

    // The plot areas as each plot lays itself out alone.
    MyRect alone[2];
    {
        HDC hdc = GetDC(window.handle);
        CDC* dc = CDC::FromHandle(hdc);
        // Has to happen before the panel draws, because drawing moves the plot areas to their
        // common edges.
        narrow->CalculatePlotArea(dc, nullptr, &alone[0]);
        wide->CalculatePlotArea(dc, nullptr, &alone[1]);
        ReleaseDC(window.handle, hdc);
    }
    // The premise of the test: if both plots had the same left edge on their own, the alignment
    // below would prove nothing.
    ASSERT_LT(alone[0].left, alone[1].left);

    PaintedWindow::Painter() = [&] { d.panel->Draw(); };
    CBitmap image;
    ASSERT_TRUE(platform::RenderWindow(window.handle, &image));
    EXPECT_DOUBLE_EQ(narrow->GetPlotArea().left, wide->GetPlotArea().left);
    EXPECT_DOUBLE_EQ(narrow->GetPlotArea().right, wide->GetPlotArea().right);
    EXPECT_DOUBLE_EQ(alone[1].left, narrow->GetPlotArea().left);
    // The plot with the narrow labels moves right by the difference of the two edges; the one with
    // the wide labels already sets the edge and has offset 0.
    EXPECT_DOUBLE_EQ(alone[1].left - alone[0].left, narrow->GetPlotAreaOffset());
    EXPECT_DOUBLE_EQ(0.0, wide->GetPlotAreaOffset());
    // One X range: the first member's.
    EXPECT_DOUBLE_EQ(narrow->GetXAxis(0)->GetMinimum(), wide->GetXAxis(0)->GetMinimum());
    EXPECT_DOUBLE_EQ(narrow->GetXAxis(0)->GetMaximum(), wide->GetXAxis(0)->GetMaximum());
    EXPECT_EQ(narrow->GetXAxis(0)->GetScalingMode(), wide->GetXAxis(0)->GetScalingMode());
}

TEST(PlotPanelDrawing, FullScreenAndBackRestoreParentAndRectangle) {
    Drawing d;
    TestWindow parent(640, 480);
    // A child at 10, 20 with a size of 200 x 150, so its right and bottom edges are at 210 and
    // 170. These are the numbers that must come back after the full-screen view.
    HWND child = CreateWindowExW(0, L"PlotPanelTestWindow", L"", WS_CHILD | WS_VISIBLE, 10, 20, 200, 150,
                                 parent.handle, nullptr, nullptr, nullptr);
    ASSERT_NE(nullptr, child);
    TestPlot* plot = new TestPlot(&d.manager, kVisualPlotType);
    d.manager.AddPlot(plot, d.panel);
    d.panel->SetWindowHandle(child);
    d.panel->SetRect(MyRect(0, 0, 200, 150));

    auto placement = [&] {
        RECT r;
        GetWindowRect(child, &r);
        // GetWindowRect answers in screen coordinates. While the window has a parent they are
        // mapped to that parent, the rectangle passed as its two corner points; without one they
        // stay as they are, which suits the full-screen check.
        if (HWND p = GetParent(child)) MapWindowPoints(nullptr, p, reinterpret_cast<LPPOINT>(&r), 2);
        return r;
    };
    int screenWidth = GetSystemMetrics(SM_CXSCREEN), screenHeight = GetSystemMetrics(SM_CYSCREEN);
    d.panel->SetFullScreen(1);
    EXPECT_EQ(1, d.panel->IsFullScreen());
    // Full screen takes the child out of its parent, so the parent must be remembered for the way
    // back.
    EXPECT_EQ(nullptr, GetParent(child));
    RECT full = placement();
    EXPECT_EQ(0, full.left);
    EXPECT_EQ(screenWidth, full.right);
    EXPECT_EQ(screenHeight, full.bottom);
    MyRect rect;
    d.panel->GetRect(rect);
    EXPECT_EQ(screenWidth, rect.right);
    EXPECT_EQ(screenHeight, plot->GetRect().bottom);  // laid out again
    d.panel->SetFullScreen(1);  // already: nothing
    EXPECT_EQ(1, d.panel->IsFullScreen());

    // Mode 2 ends the full-screen view. Parent, position and the panel's rectangle all return, and
    // the plot is laid out again at the old height of 150.
    d.panel->SetFullScreen(2);
    EXPECT_EQ(0, d.panel->IsFullScreen());
    EXPECT_EQ(parent.handle, GetParent(child));
    RECT back = placement();
    EXPECT_EQ(10, back.left);
    EXPECT_EQ(20, back.top);
    EXPECT_EQ(210, back.right);
    EXPECT_EQ(170, back.bottom);
    d.panel->GetRect(rect);
    EXPECT_EQ(200, rect.right);
    EXPECT_EQ(150, plot->GetRect().bottom);

    // Any other mode switches; a panel that may not go full screen stays.
    d.panel->SetFullScreen(0);
    EXPECT_EQ(1, d.panel->IsFullScreen());
    d.panel->SetFullScreen(0);
    EXPECT_EQ(0, d.panel->IsFullScreen());
    d.panel->SetCanFullScreen(0);
    d.panel->SetFullScreen(1);
    EXPECT_EQ(0, d.panel->IsFullScreen());

    // A new window puts the full-screen one back first.
    d.panel->SetCanFullScreen(1);
    d.panel->SetFullScreen(1);
    // The panel is about to lose the handle, and with it the means to restore the old window, so
    // the restoring has to come before the handle is replaced.
    d.panel->SetWindowHandle(nullptr);
    EXPECT_EQ(parent.handle, GetParent(child));
    EXPECT_EQ(0, d.panel->IsFullScreen());
}

TEST(PlotPanelDrawing, AGroupWhoseRangesChangeIsDrawnAgainWithTheSettledRange) {
    Drawing d;
    TestWindow window(300, 300);
    // A member with a curve but no X axis: the reference range is 0 .. 10.
    GraphPlot* first = d.manager.CreateGraphPlot(d.panelId);
    XMLDocument document;
    // The empty XAxes element is what leaves the plot without an X axis.
    ASSERT_TRUE(document.LoadString(L"<Plot><XAxes/><YAxes><Axis/></YAxes><Curves><Curve/></Curves></Plot>"));
    first->ReadXML(document.FindSection(L"Plot"), 4.6);
    ASSERT_EQ(1, first->GetNrOfCurves());
    // Both conditions must hold for the reference range to fall back to 0 .. 10: a member with a
    // curve, and no X axis to read a range from.
    ASSERT_EQ(0, first->GetNrOfXAxes());
    GraphPlot* second = d.manager.CreateGraphPlot(d.panelId);
    second->SetYVariable(second->AddCurve(), L"a", nullptr, 1.0);
    Axis* x = second->GetXAxis(0);
    ASSERT_NE(nullptr, x);
    x->SetScalingMode(Manual);
    x->SetMinimum(0);
    // 0 .. 5 differs from the reference range, so the group's range changes during the draw.
    x->SetMaximum(5);
    d.panel->SetTiling(kTileStripChart, 0);
    d.panel->SetRect(MyRect(0, 0, 300, 300));
    d.panel->SetWindowHandle(window.handle);
    d.panel->Draw();
    EXPECT_DOUBLE_EQ(0.0, x->GetMinimum());
    // The maximum has gone from 5 to 10: the first member decides the range even when it has no
    // axis of its own, and overrides the manual setting of the second.
    EXPECT_DOUBLE_EQ(10.0, x->GetMaximum());
}

namespace {

// A plot kind whose every drawing fails.
class ThrowingPlot : public TestPlot {
public:
    using TestPlot::TestPlot;
    // Counts before throwing, so failed attempts are seen too. It throws a wide string while
    // DrawLastPoints throws a standard exception, and the drawing code has to catch both types.
    void Draw(CDC*, CDC*, int) override {
        ++attempts;
        throw L"no device";
    }
    int DrawLastPoints(int, CDC*) override { throw std::runtime_error("lost the window"); }
    // Atomic because a panel with several plots may call Draw from worker threads.
    std::atomic<int> attempts{0};
};

}  // namespace

TEST(PlotPanelDrawing, AFailingPlotIsSkippedAndLoggedOnceWhileTheOthersDraw) {
    Drawing d;
    PaintedWindow window(300, 100);
    // Alone in the window: a failing plot and a good one; in the panel
    // (rendered in parallel): a failing plot and a good one.
    ThrowingPlot* failing = new ThrowingPlot(&d.manager, kVisualPlotType);
    TestPlot* good = new TestPlot(&d.manager, kVisualPlotType);
    ThrowingPlot* failingInPanel = new ThrowingPlot(&d.manager, kVisualPlotType);
    TestPlot* goodInPanel = new TestPlot(&d.manager, kVisualPlotType);
    d.manager.AddPlot(failing, nullptr);
    d.manager.AddPlot(good, nullptr);
    d.manager.AddPlot(failingInPanel, d.panel);
    d.manager.AddPlot(goodInPanel, d.panel);
    // Plots outside a panel get no layout from one, so each needs its own rectangle and window
    // handle.
    failing->SetRect(MyRect(0, 0, 100, 100), 0);
    good->SetRect(MyRect(100, 0, 200, 100), 0);
    failing->SetWindowHandle(window.handle);
    good->SetWindowHandle(window.handle);
    // A title changes how the log names the plot: "Broken" here, while the untitled one outside
    // the panel appears by its id.
    failingInPanel->SetTitle(MyString(L"Broken"));
    d.panel->SetRect(MyRect(200, 0, 300, 100));
    d.panel->SetWindowHandle(window.handle);

    // Has to exist before the first draw, since each failing plot is logged only then.
    testing_support::LogCapture log;
    PaintedWindow::Painter() = [&] { d.manager.Draw(); };
    CBitmap image;
    ASSERT_TRUE(platform::RenderWindow(window.handle, &image));
    EXPECT_EQ(1, good->windowDraws);
    EXPECT_EQ(RGB(0, 90, 200), image.GetPixel(150, 50)) << "the good plot beside the failing one";
    // The panel decides where this plot goes, so the pixel to look at is the middle of the
    // rectangle it was given.
    MyRect inPanel = goodInPanel->GetRect();
    EXPECT_EQ(RGB(0, 90, 200), image.GetPixel(static_cast<int>((inPanel.left + inPanel.right) / 2),
                                              static_cast<int>((inPanel.top + inPanel.bottom) / 2)))
        << "the good plot of the panel";
    std::vector<std::wstring> lines = log.texts();
    // One line for each failing plot, the one outside the panel first. Checked with an assertion
    // because the lines are indexed next.
    ASSERT_EQ(2u, lines.size());
    EXPECT_NE(std::wstring::npos, lines[0].find(L"plot " + std::to_wstring(failing->GetPlotId()) + L": no device"))
        << platform::WideToUtf8(lines[0]);
    EXPECT_NE(std::wstring::npos, lines[1].find(L"\"Broken\": no device")) << platform::WideToUtf8(lines[1]);

    // Drawn again: still failing, still skipped, not logged again.
    d.manager.Draw();
    d.manager.DrawNon3DPlots();
    EXPECT_EQ(2u, log.texts().size());
    // The rendering, the second Draw and DrawNon3DPlots make three attempts. A plot that failed is
    // tried again each time; only the logging stops.
    EXPECT_EQ(3, failing->attempts.load());
    EXPECT_EQ(3, good->windowDraws);
    // Another kind of fault of a plot already reported is not logged either.
    d.manager.DrawLastPoints(5);
    EXPECT_EQ(2u, log.texts().size());
}
