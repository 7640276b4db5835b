// The graph plot's zoom, pan and point queries: dragged rectangles become
// relative axis ranges, zoom steps and the normal ranges, pans by pixels,
// legend dragging, the nearest curve point over curves and runs and the
// pixel of a stored point.
#include <gtest/gtest.h>

#include <vector>

#include "platform/dc.h"
#include "plot/GraphPlot.h"
#include "plot/PlotManager.h"
#include "plot/VariableData.h"

namespace {

// A plot whose rectangle (0, 0, 440, 340) gives the provisional plot area
// (20, 20, 420, 320): 400 x 300 pixels, both axes 0 .. 100.
struct ZoomFixture {
    PlotManager manager;
    GraphPlot* plot;
    ZoomFixture() {
        plot = manager.CreateGraphPlot(-1);
        plot->SetUseLegenda(0);
        plot->SetRectCoordinates(0, 0, 440, 340, 1);
        for (Axis* axis : {plot->GetXAxis(0), plot->GetYAxis(0)}) {
            axis->SetMinimum(0);
            axis->SetMaximum(100);
        }
    }
    void Expect(double x0, double x1, double y0, double y1, const char* what) {
        EXPECT_NEAR(x0, plot->GetXAxis(0)->GetMinimum(), 1e-9) << what;
        EXPECT_NEAR(x1, plot->GetXAxis(0)->GetMaximum(), 1e-9) << what;
        EXPECT_NEAR(y0, plot->GetYAxis(0)->GetMinimum(), 1e-9) << what;
        EXPECT_NEAR(y1, plot->GetYAxis(0)->GetMaximum(), 1e-9) << what;
    }
};

}  // namespace

TEST(GraphPlotZoom, DraggedRectanglesBecomeRelativeRanges) {
    struct Case {
        const char* what;
        MyRect dragged;
        double x0, x1, y0, y1;
    } cases[] = {
        {"a rectangle inside", {120, 70, 220, 170}, 25, 50, 50, 100 * (1 - 50.0 / 300)},
        {"a 4 x 4 rectangle is ignored", {100, 100, 104, 104}, 0, 100, 0, 100},
        {"the sentinel zooms in around the middle", {-1, -1, -1, -1}, 12.5, 87.5, 12.5, 87.5},
        {"dragged backwards zooms out", {220, 170, 120, 70}, -25, 125, -25, 125},
        {"a narrow rectangle widens by a quarter of the area each way", {219, 70, 221, 170}, 24.75, 75.25, 50,
         100 * (1 - 50.0 / 300)},
        {"a low rectangle widens likewise, clamped at the area", {20, 300, 420, 302}, 0, 100, 0,
         100 * (1 - (300 - 75 - 20) / 300.0)},
        {"a rectangle outside the area", {500, 400, 600, 500}, 0, 100, 0, 100},
        {"a rectangle beyond the area is clipped to it", {-100, -100, 220, 170}, 0, 50, 50, 100},
    };
    for (const Case& c : cases) {
        ZoomFixture f;
        MyRect dragged = c.dragged;
        f.plot->ZoomToRectangle(&dragged, 0);
        f.Expect(c.x0, c.x1, c.y0, c.y1, c.what);
        // Every zoom leaves the provisional area.
        EXPECT_EQ(MyRect(20, 20, 420, 320), f.plot->GetPlotArea()) << c.what;
    }
}

TEST(GraphPlotZoom, StepsPanAndTheNormalRanges) {
    ZoomFixture f;
    MyRect dragged(120, 70, 220, 170);
    f.plot->ZoomToRectangle(&dragged, 0);
    f.plot->ZoomOut(0);  // back to the range before
    f.Expect(0, 100, 0, 100, "zoomed out");
    f.plot->ZoomIn(nullptr, 0);
    f.Expect(12.5, 87.5, 12.5, 87.5, "zoomed in");

    struct Case {
        double dx, dy, x0, x1, y0, y1;
    } pans[] = {
        {40, -30, 10, 110, -10, 90},   // a tenth of the area each way
        {800, 30, 0, 100, 10, 110},    // twice the width: X is left alone
        {-400, 0, -100, 0, 0, 100},    // a whole width
    };
    for (const Case& c : pans) {
        ZoomFixture h;
        h.plot->Pan(123, 456, c.dx, c.dy);
        h.Expect(c.x0, c.x1, c.y0, c.y1, "pan");
        EXPECT_EQ(MyRect(20, 20, 420, 320), h.plot->GetPlotArea());
    }

    // Zooms and pans, then the normal ranges again.
    f.plot->Pan(0, 0, 40, 30);
    f.plot->ZoomToRectangle(&dragged, 0);
    f.plot->ZoomNormal(0);
    f.Expect(0, 100, 0, 100, "normal");
    EXPECT_EQ(0, f.plot->GetXAxis(0)->GetZoomDepth());
}

TEST(GraphPlotZoom, ClosestPointTiesAndPositions) {
    ZoomFixture f;
    // Two curves: "a" and "b" against "t"; "b" has two runs.
    VariableData* t = f.manager.RegisterVariable(L"t", nullptr, 1.0);
    VariableData* a = f.manager.RegisterVariable(L"a", nullptr, 1.0);
    VariableData* b = f.manager.RegisterVariable(L"b", nullptr, 1.0);
    auto run = [](VariableData* v, std::vector<double> values) {
        v->StartNewRun();
        for (double x : values) v->AddValue(x);
    };
    run(t, {0, 50, 100});
    run(a, {50, 50, 50});
    run(b, {0, 0, 0});
    run(t, {0, 50, 100});
    run(b, {40, 60, 50});
    f.plot->SetSharedYAxis(1);
    for (const wchar_t* name : {L"a", L"b"}) {
        int id = f.plot->AddCurve();
        f.plot->SetYVariable(id, name, nullptr, 1.0);
        if (f.plot->GetNrOfCurves() == 1) f.plot->SetXVariable(id, L"t", nullptr, 1.0);
    }
    for (Axis* axis : {f.plot->GetXAxis(0), f.plot->GetYAxis(0)}) {
        axis->SetMinimum(0);
        axis->SetMaximum(100);
    }
    // (t = 50, 50) is pixel (220, 170): "a" offers it at distance 0, "b"
    // (newest run) at (50, 60), pixel (220, 140).
    MyPoint query(220.9, 170.9), pixel;
    int curveId = -2, whichRun = -2;
    EXPECT_EQ(1, f.plot->FindClosestPoint(&query, &pixel, &curveId, &whichRun));
    EXPECT_EQ(f.plot->GetCurve(0)->GetId(), curveId);
    EXPECT_EQ(MyPoint(220, 170).x, pixel.x);
    EXPECT_EQ(170, pixel.y);
    EXPECT_EQ(0, whichRun);
    // Halfway between "a" at 50 and "b" at 60 lies pixel row 155: a tie that
    // the earlier curve wins.
    query = MyPoint(220, 155);
    EXPECT_EQ(1, f.plot->FindClosestPoint(&query, &pixel, &curveId, &whichRun));
    EXPECT_EQ(f.plot->GetCurve(0)->GetId(), curveId);
    // Near (100, 50) "b"'s newest run offers (100, 50), its older run
    // (100, 0); "a" offers (100, 50) too, and wins the tie.
    query = MyPoint(419, 170);
    EXPECT_EQ(2, f.plot->FindClosestPoint(&query, &pixel, &curveId, &whichRun));
    EXPECT_EQ(f.plot->GetCurve(0)->GetId(), curveId);
    // With "a" hidden, "b"'s newest run at the same spot.
    f.plot->GetCurve(0)->SetVisible(0);
    EXPECT_EQ(2, f.plot->FindClosestPoint(&query, &pixel, &curveId, &whichRun));
    EXPECT_EQ(f.plot->GetCurve(1)->GetId(), curveId);
    EXPECT_EQ(0, whichRun);
    // Near (0, 0) only the older run of "b" has a point.
    query = MyPoint(21, 318);
    EXPECT_EQ(0, f.plot->FindClosestPoint(&query, &pixel, &curveId, &whichRun));
    EXPECT_EQ(1, whichRun);
    EXPECT_EQ(320, pixel.y);
    // Outside the plot area nothing is found and the outputs stay.
    query = MyPoint(10, 10);
    pixel = MyPoint(-5, -5);
    whichRun = 7;
    EXPECT_EQ(-1, f.plot->FindClosestPoint(&query, &pixel, &curveId, &whichRun));
    EXPECT_EQ(-1, curveId);
    EXPECT_EQ(7, whichRun);
    EXPECT_EQ(-5, pixel.x);

    double position[2] = {-1, -1};
    EXPECT_EQ(1, f.plot->GetPointPosition(1, 1, 1, position));
    EXPECT_EQ(220, position[0]);
    EXPECT_EQ(320, position[1]);
    position[0] = 7;
    EXPECT_EQ(0, f.plot->GetPointPosition(0, 1, -1, position));
    EXPECT_EQ(0, f.plot->GetPointPosition(0, 2, 0, position));
    EXPECT_EQ(0, f.plot->GetPointPosition(0, 1, 3, position));  // the run has 3 points
    EXPECT_EQ(7, position[0]);
}

TEST(GraphPlotZoom, LegendDraggingAndThePlotArea) {
    ZoomFixture f;
    int id = f.plot->AddCurve();
    f.plot->SetYVariable(id, L"speed", nullptr, 1.0);
    f.plot->SetUseLegenda(1);
    CDC dc;
    CBitmap bitmap;
    dc.CreateCompatibleDC(nullptr);
    bitmap.CreateBitmap(440, 340);
    dc.SelectObject(&bitmap);
    f.plot->PrepareFonts(&dc, nullptr);
    f.plot->DrawLegenda(&dc, nullptr);
    MyRect box;
    f.plot->GetLegenda()->GetRect(box);
    ASSERT_GT(box.Width(), 0);
    MyPoint inside((box.left + box.right) / 2, (box.top + box.bottom) / 2);

    EXPECT_EQ(0, f.plot->OnMouseMove(5, 5));  // no drag yet
    EXPECT_EQ(0, f.plot->OnButtonDown(0, 0));
    EXPECT_EQ(1, f.plot->OnButtonDown(static_cast<int>(inside.x), static_cast<int>(inside.y)));
    EXPECT_EQ(1, f.plot->OnMouseMove(-30, 12));
    MyRect moved;
    f.plot->GetLegenda()->GetRect(moved);
    EXPECT_EQ(box.left - 30, moved.left);
    EXPECT_EQ(box.top + 12, moved.top);
    EXPECT_EQ(0, f.plot->OnButtonDown(0, 0));  // a press elsewhere ends the drag
    EXPECT_EQ(0, f.plot->OnMouseMove(5, 5));

    // The plot area grown by one pixel, the legend excepted.
    struct Case {
        double x, y;
        int ignoreLegend, inside;
    } cases[] = {
        {19, 100, 0, 1}, {18, 100, 0, 0}, {421, 321, 0, 1}, {422, 100, 0, 0},
        {moved.left + 1, moved.top + 1, 0, 0}, {moved.left + 1, moved.top + 1, 1, 1},
    };
    for (const Case& c : cases) {
        MyPoint p(c.x, c.y);
        EXPECT_EQ(c.inside, f.plot->IsInPlotArea(&p, c.ignoreLegend)) << c.x << "," << c.y;
    }
    EXPECT_EQ(f.plot, f.plot->GetSubPlotAt(&inside, 0));
}
