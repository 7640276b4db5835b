// A plot window on the test's private X server, as a person uses it with the
// pointer (XTest): a rectangle dragged over a graph plot zooms its axes to the
// range under the dragged pixels, also when the drag ends outside the window;
// a rectangle dragged backwards zooms out and a still click zooms nothing;
// the plot menu's zoom entries step out, in and back to the full range.
#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "platform/winapi.h"
#include "plot/Axis.h"
#include "plot/PlotManagerTable.h"
#include "plot/wxXmlResource.h"
#include "testing/DisplayTest.h"

#include "../PlotWindowFixture.h"

using testing_support::DisplayTest;

namespace {

// The owner's callback as the simulator's plot windows have it: the zooms go
// to the plot manager, which zooms the plot in its panel and draws it.
class ZoomingCallback : public RecordingCallback {
public:
    using RecordingCallback::RecordingCallback;
    void ZoomInArea(MyRect* rect, int plotId) override {
        RecordingCallback::ZoomInArea(rect, plotId);
        PlotManagerZoomInArea(handle, plotId, static_cast<int>(rect->left), static_cast<int>(rect->top),
                              static_cast<int>(rect->right), static_cast<int>(rect->bottom));
    }
    void ZoomIn(int plotId) override {
        Note("ZoomIn", {plotId});
        PlotManagerZoomInArea(handle, plotId, -1, -1, -1, -1);
    }
    void ZoomOut(int plotId) override {
        Note("ZoomOut", {plotId});
        PlotManagerZoomOut(handle, plotId);
    }
    void ZoomNormal(int plotId) override {
        Note("ZoomNormal", {plotId});
        PlotManagerZoomNormal(handle, plotId);
    }
};

struct Range {
    double xMin, xMax, yMin, yMax;
};

// A window of 600 x 400 at (100, 100) with one graph plot of a sine over
// 1000 samples, drawn and on the server.
class PlotWindowPointer : public DisplayTest {
protected:
    void SetUp() override {
        DisplayTest::SetUp();
        InitXmlResource();  // the menu's images, as the program that shows plot windows reads them
        f = std::make_unique<PlotWindowFixture>(600, 400);
        callback = new ZoomingCallback(f->handle);
        f->owner.SetCallback(callback, true);
        f->callback = callback;
        VariableData* t = f->manager->RegisterVariable(L"time", nullptr, 1.0);
        VariableData* s = f->manager->RegisterVariable(L"sine", nullptr, 1.0);
        t->StartNewRun();
        s->StartNewRun();
        for (int i = 0; i < 1000; ++i) {
            t->AddValue(i * 0.01);
            s->AddValue(std::sin(i * 0.01));
        }
        plot = f->manager->CreateGraphPlot(f->panelId);
        const int curve = plot->AddCurve();
        plot->SetYVariable(curve, L"sine", nullptr, 1.0);
        plot->SetXVariable(curve, L"time", nullptr, 1.0);
        f->owner.SetWindowPos(nullptr, 100, 100, 600, 400, SWP_NOZORDER);
        f->Show();
        Settle();
        ClientToScreen(f->window->m_hWnd, &origin);
    }
    void TearDown() override { f.reset(); }

    Range Now() const {
        const Axis* x = plot->GetXAxis(0);
        const Axis* y = plot->GetYAxis(0);
        return Range{x->GetMinimum(), x->GetMaximum(), y->GetMinimum(), y->GetMaximum()};
    }
    // The person's drag from one client point to another, through a point
    // between them; waits until the window has handled the release.
    void Drag(int x0, int y0, int x1, int y1) {
        callback->log.clear();
        MoveTo(origin.x + x0, origin.y + y0);
        Press(1);
        MoveTo(origin.x + (x0 + x1) / 2, origin.y + (y0 + y1) / 2);
        MoveTo(origin.x + x1, origin.y + y1);
        Release(1);
        ASSERT_TRUE(PumpUntil([&] { return !callback->log.empty(); })) << "the release reached no handler";
        Settle();
    }

    std::unique_ptr<PlotWindowFixture> f;
    ZoomingCallback* callback = nullptr;  // owned by the fixture's owner
    GraphPlot* plot = nullptr;
    POINT origin{0, 0};
};

}  // namespace

TEST_F(PlotWindowPointer, ADraggedRectangleZoomsToTheRangeUnderThePixels) {
    const Range full = Now();
    const MyRect area = plot->GetPlotArea();
    const double w = area.right - area.left, h = area.bottom - area.top;
    const double xPixel = (full.xMax - full.xMin) / w, yPixel = (full.yMax - full.yMin) / h;
    // The data values under a client pixel before the zoom, clamped to the
    // plot area as the zoom clips the rectangle.
    auto xAt = [&](int px) { return full.xMin + (std::clamp<double>(px, area.left, area.right) - area.left) * xPixel; };
    auto yAt = [&](int py) { return full.yMax - (std::clamp<double>(py, area.top, area.bottom) - area.top) * yPixel; };
    struct Case {
        const char* what;
        int x0, y0, x1, y1;
    };
    const Case cases[] = {
        {"inside the plot", 150, 100, 350, 250},
        {"ending outside the window", 300, 200, 700, 450},
        {"from the margin", 10, 120, 250, 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Drag(c.x0, c.y0, c.x1, c.y1);
        ASSERT_EQ(callback->log.size(), 1u);
        EXPECT_EQ(callback->log[0].rfind("ZoomInArea", 0), 0u) << callback->log[0];
        const Range r = Now();
        EXPECT_NEAR(r.xMin, xAt(c.x0), 1.01 * xPixel);
        EXPECT_NEAR(r.xMax, xAt(c.x1), 1.01 * xPixel);
        EXPECT_NEAR(r.yMax, yAt(c.y0), 1.01 * yPixel);
        EXPECT_NEAR(r.yMin, yAt(c.y1), 1.01 * yPixel);
        PlotManagerZoomNormal(f->handle, plot->GetPlotId());
        Settle();
        const Range back = Now();
        EXPECT_EQ(back.xMin, full.xMin);
        EXPECT_EQ(back.yMax, full.yMax);
    }

    // Backwards (up and to the left): one step out, a quarter span wider on
    // each side.
    Drag(320, 220, 110, 60);
    Range r = Now();
    const double xSpan = full.xMax - full.xMin, ySpan = full.yMax - full.yMin;
    EXPECT_DOUBLE_EQ(r.xMin, full.xMin - xSpan / 4);
    EXPECT_DOUBLE_EQ(r.xMax, full.xMax + xSpan / 4);
    EXPECT_DOUBLE_EQ(r.yMin, full.yMin - ySpan / 4);
    PlotManagerZoomNormal(f->handle, plot->GetPlotId());

    // A still click activates the point and zooms nothing.
    callback->log.clear();
    Click(origin.x + 250, origin.y + 170);
    ASSERT_TRUE(PumpUntil([&] { return !callback->log.empty(); }));
    EXPECT_EQ(callback->log[0], "Activate " + std::to_string(plot->GetPlotId()) + " 250 170");
    r = Now();
    EXPECT_EQ(r.xMin, full.xMin);
    EXPECT_EQ(r.xMax, full.xMax);
}

TEST_F(PlotWindowPointer, TheMenusZoomEntriesStepOutInAndBack) {
    const Range full = Now();
    Drag(150, 100, 350, 250);
    const Range dragged = Now();
    ASSERT_LT(dragged.xMax - dragged.xMin, full.xMax - full.xMin);
    // The menu of a still right click; the entry `ups` steps up from its end
    // (Toggle Full Screen, Zoom Normal, Zoom Out, Zoom In) chosen by the keys.
    auto choose = [&](int ups, int px, int py) {
        callback->log.clear();
        WhileModal({[&] {
            if (!FindWindowW(L"#32768", nullptr)) return false;
            for (int i = 0; i < ups; ++i) Tap(KeycodeOf(XK_Up));
            Tap(KeycodeOf(XK_Return));
            return true;
        }});
        Click(origin.x + px, origin.y + py, 3);
        ASSERT_TRUE(PumpUntil([&] { return !callback->log.empty(); }));
        Settle();
    };
    const std::string id = " " + std::to_string(plot->GetPlotId());
    choose(3, 200, 150);
    EXPECT_EQ(callback->log[0], "ZoomOut" + id);
    Range r = Now();
    EXPECT_EQ(r.xMin, full.xMin);  // back to the range before the drag
    EXPECT_EQ(r.xMax, full.xMax);
    choose(4, 220, 170);
    EXPECT_EQ(callback->log[0], "ZoomIn" + id);
    r = Now();
    const double span = full.xMax - full.xMin;
    EXPECT_DOUBLE_EQ(r.xMin, full.xMin + span / 8);  // the middle three quarters
    EXPECT_DOUBLE_EQ(r.xMax, full.xMax - span / 8);
    choose(2, 240, 190);
    EXPECT_EQ(callback->log[0], "ZoomNormal" + id);
    r = Now();
    EXPECT_EQ(r.xMin, full.xMin);
    EXPECT_EQ(r.yMax, full.yMax);
}
