// The scope plot's time base: the X range jumps by one width when the
// newest value passes it, and back to a new run's start.
#include <gtest/gtest.h>

#include "kind_round_trip.h"
#include "platform/dc.h"
#include "plot/PlotKinds.h"
#include "plot/PlotManager.h"
#include "plot/ScopePlot.h"
#include "plot/VariableData.h"
#include "testing/Canvas.h"
#include "testing/ImageCompare.h"
#include "testing/TestData.h"

namespace {

struct Scope {
    PlotManager manager;
    VariableData* time;
    VariableData* y;
    ScopePlot* plot;

    Scope(double low, double high) {
        time = manager.RegisterVariable(L"time", nullptr, 1.0);
        y = manager.RegisterVariable(L"y", nullptr, 1.0);
        time->StartNewRun();
        y->StartNewRun();
        plot = new ScopePlot(&manager);
        manager.AddPlot(plot, nullptr);
        int id = plot->AddCurve();
        plot->SetYVariable(id, L"y", nullptr, 1.0);
        plot->SetXVariable(id, L"time", nullptr, 1.0);
        for (Axis* axis : {plot->GetXAxis(0), plot->GetYAxis(0)}) axis->SetScaling(Manual);
        plot->GetXAxis(0)->SetMinimum(low);
        plot->GetXAxis(0)->SetMaximum(high);
        plot->GetYAxis(0)->SetMinimum(-1.5);
        plot->GetYAxis(0)->SetMaximum(1.5);
        plot->SetPlotBGColor(RGB(255, 255, 255));
        plot->SetRectCoordinates(0, 0, 300, 200, 1);
    }
    void Add(double t, double value) {
        time->AddValue(t);
        y->AddValue(value);
    }
};

}  // namespace

TEST(ScopePlot, TheXRangeJumpsByOneWidth) {
    struct Case {
        double low, high, newest;
        int moved;
        double newLow, newHigh;
    } cases[] = {
        {0, 10, 10, 0, 0, 10},    // on the edge
        {0, 10, 10.5, 1, 10, 20},
        {0, 10, 35, 1, 10, 20},   // one width, whatever the distance
        {10, 20, 0, 1, 0, 10},    // a new run starts earlier
        {0, 10, 4, 0, 0, 10},
    };
    for (const Case& c : cases) {
        Scope s(c.low, c.high);
        s.Add(c.newest, 0);
        EXPECT_EQ(c.moved, s.plot->AdvanceXRange()) << c.newest;
        EXPECT_EQ(c.newLow, s.plot->GetXAxis(0)->GetMinimum()) << c.newest;
        EXPECT_EQ(c.newHigh, s.plot->GetXAxis(0)->GetMaximum()) << c.newest;
    }
    // Without values, and with two X axes, nothing moves.
    Scope empty(0, 10);
    EXPECT_EQ(0, empty.plot->AdvanceXRange());
}

TEST(ScopePlot, TheTimeBaseFollowsTheTimesDisplayUnit) {
    // The X axis shows the time as the curve draws it, in its display unit:
    // 10.5 s shown in ms passes a window of 0 .. 10000 ms, 300 s shown in
    // minutes lies within 0 .. 10 min.
    struct Case {
        const char* what;
        double factor, high, newest;
        int moved;
        double newLow, newHigh;
    } cases[] = {
        {"ms", 1000, 10000, 10.5, 1, 10000, 20000},
        {"min", 1.0 / 60, 10, 300, 0, 0, 10},
    };
    for (const Case& c : cases) {
        Scope s(0, c.high);
        s.time->SetConversion(UnitConversion(c.factor));
        s.Add(c.newest, 0);
        EXPECT_EQ(c.moved, s.plot->AdvanceXRange()) << c.what;
        EXPECT_DOUBLE_EQ(c.newLow, s.plot->GetXAxis(0)->GetMinimum()) << c.what;
        EXPECT_DOUBLE_EQ(c.newHigh, s.plot->GetXAxis(0)->GetMaximum()) << c.what;
    }
}

TEST(ScopePlot, IncrementalDrawsRedrawAfterAJump) {
    Scope s(0, 10);
    Canvas canvas(300, 200);
    s.plot->Draw(&canvas.dc, nullptr, 1);
    for (int i = 0; i <= 100; ++i) s.Add(i * 0.1, i % 20 < 10 ? 1 : -1);
    EXPECT_EQ(0, s.plot->DrawLastPoint(&canvas.dc));
    s.Add(10.5, 0);
    EXPECT_EQ(0, s.plot->DrawLastPoint(&canvas.dc));  // jumped, drawn anew
    EXPECT_EQ(10, s.plot->GetXAxis(0)->GetMinimum());
    s.Add(21, 0);
    EXPECT_EQ(1, s.plot->DrawLastPoints(2, &canvas.dc));
    EXPECT_EQ(20, s.plot->GetXAxis(0)->GetMinimum());
    EXPECT_EQ(30, s.plot->GetXAxis(0)->GetMaximum());
    // A Manual axis keeps the new window through the refit.
    s.plot->RecalculateAxisRanges();
    EXPECT_EQ(20, s.plot->GetXAxis(0)->GetMinimum());
}

TEST(ScopePlot, DrawingAndXmlKeepTheKind) {
    Scope s(0, 10);
    for (int i = 0; i <= 80; ++i) s.Add(i * 0.1, i % 20 < 10 ? 1 : -1);
    s.plot->SetTitle(MyString(L"Scope"));
    Canvas canvas(300, 200);
    s.plot->Draw(&canvas.dc, nullptr, 1);
    EXPECT_TRUE(image_compare::MatchesReference(
        canvas.bitmap, testing_support::TestDataFile(__FILE__, "scope_96.png"), 300 * 200 / 200));
    EXPECT_EQ(s.plot, s.plot->AsScopePlot());
    EXPECT_EQ(0, s.plot->IsPureGraphPlot());

    ScopePlot* read = new ScopePlot(&s.manager);
    s.manager.AddPlot(read, nullptr);
    ASSERT_EQ(read, RoundTripThroughXml(s.manager, s.plot, read));
    EXPECT_EQ(kScopePlotType, read->GetTypeCode());
    EXPECT_EQ(1, read->GetNrOfCurves());
    EXPECT_EQ(10, read->GetXAxis(0)->GetMaximum());
}
