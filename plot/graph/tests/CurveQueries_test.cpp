// A curve outside its full redraw: the newest samples while a run goes on
// (staircases, merging, fitting Automatic axes once, the hit flag), the
// nearest sample over runs, the pixel of a sample, the listing lines, units
// and display names; all of them for values shown in a display unit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/dc.h"
#include "plot/Axis.h"
#include "plot/Curve.h"
#include "plot/CurveData.h"
#include "plot/PlotManager.h"
#include "plot/VariableData.h"

namespace {

// Records the polylines instead of drawing them.
class RecordingCurve : public Curve {
public:
    using Curve::Curve;
    std::vector<std::vector<std::pair<int, int>>> lines;

protected:
    void OutputPolyline(CDC* dc, const POINT* points, int count) override {
        std::vector<std::pair<int, int>> line;
        for (int i = 0; i < count; ++i) line.emplace_back(points[i].x, points[i].y);
        lines.push_back(line);
        Curve::OutputPolyline(dc, points, count);
    }
};

// "x" and "y" with runs (oldest first), axes 0 .. 10 over a 100 x 100 area
// and a canvas.
struct Fixture {
    PlotManager manager;
    Axis x, y;
    MyRect area{0, 0, 100, 100};
    CDC dc;
    CBitmap bitmap;

    Fixture() {
        for (Axis* axis : {&x, &y}) {
            axis->SetMinimum(0);
            axis->SetMaximum(10);
            axis->SetScaling(Manual);
        }
        dc.CreateCompatibleDC(nullptr);
        bitmap.CreateBitmap(120, 120);
        dc.SelectObject(&bitmap);
    }
    void Runs(const std::vector<std::vector<double>>& xs, const std::vector<std::vector<double>>& ys) {
        VariableData* vx = manager.RegisterVariable(L"x", nullptr, 1.0);
        VariableData* vy = manager.RegisterVariable(L"y", nullptr, 1.0);
        for (size_t r = 0; r < xs.size(); ++r) {
            vx->StartNewRun();
            vy->StartNewRun();
            for (double v : xs[r]) vx->AddValue(v);
            for (double v : ys[r]) vy->AddValue(v);
        }
    }
    void Bind(Curve& curve) {
        curve.SetXVariable(&manager, L"x", nullptr, 1.0);
        curve.SetYVariable(&manager, L"y", nullptr, 1.0);
    }
};

using Line = std::vector<std::pair<int, int>>;

}  // namespace

TEST(CurveQueries, NewestLineCases) {
    struct Case {
        const char* what;
        int lineOrder, n;
        std::vector<double> xs, ys;
        int result;
        std::vector<Line> lines;
    } cases[] = {
        {"more requested than stored draws the whole run", 1, 10, {0, 1, 2}, {0, 5, 0}, 0,
         {{{0, 100}, {10, 50}, {20, 100}}}},
        {"one sample draws nothing", 1, 1, {1}, {1}, 0, {}},
        {"the newest two", 1, 2, {0, 1, 2}, {0, 5, 0}, 0, {{{10, 50}, {20, 100}}}},
        {"collinear points merge, a repeat is dropped", 1, 4, {0, 1, 1, 2}, {0, 1, 1, 2}, 0, {{{0, 100}, {20, 80}}}},
        {"a staircase turns at each new column", 0, 3, {0, 1, 2}, {0, 5, 0}, 0,
         {{{0, 100}, {10, 100}, {10, 50}, {20, 50}, {20, 100}}}},
        {"a Manual axis keeps a sample beyond it on the edge", 1, 2, {0, 20}, {0, 5}, 0, {{{0, 100}, {100, 50}}}},
    };
    for (const Case& c : cases) {
        Fixture f;
        f.Runs({c.xs}, {c.ys});
        RecordingCurve curve(0);
        curve.SetLineOrder(c.lineOrder);
        f.Bind(curve);
        EXPECT_EQ(c.result, curve.DrawNewestLine(c.n, f.area, &f.x, &f.y, &f.dc, nullptr, nullptr)) << c.what;
        EXPECT_EQ(c.lines, curve.lines) << c.what;
    }
}

TEST(CurveQueries, NewestSamplesFitAutomaticAxesOnceAndMarkHits) {
    Fixture f;
    f.Runs({{0, 1, 20}}, {{0, 5, 30}});
    RecordingCurve curve(0);
    f.Bind(curve);
    f.x.SetScaling(Automatic);
    f.y.SetScaling(Automatic);
    EXPECT_EQ(1, curve.DrawNewestPoints(2, f.area, &f.x, &f.y, &f.dc, nullptr, nullptr));
    EXPECT_GE(f.x.GetMaximum(), 20);
    EXPECT_EQ(10, f.y.GetMaximum());  // one fit per call
    EXPECT_EQ(1, f.x.GetDataValid());
    EXPECT_EQ(1, f.y.GetDataValid());

    Fixture g;
    g.Runs({{0, 5}}, {{0, 5}});
    RecordingCurve other(0);
    g.Bind(other);
    MyRect hitRect(40, 40, 60, 60), away(80, 0, 100, 10);
    int hit = 0;
    EXPECT_EQ(0, other.DrawNewestPoints(2, g.area, &g.x, &g.y, &g.dc, &away, &hit));
    EXPECT_EQ(0, hit);
    EXPECT_EQ(0, other.DrawNewestPoints(2, g.area, &g.x, &g.y, &g.dc, &hitRect, &hit));
    EXPECT_EQ(1, hit);  // the new point (50, 50)
    EXPECT_EQ(0, other.DrawNewestPoints(2, g.area, &g.x, &g.y, &g.dc, &away, &hit));
    EXPECT_EQ(1, hit);  // never reset here
}

TEST(CurveQueries, ClosestPointAndPositions) {
    Fixture f;
    // Run 1 (older) and run 0 offer the same spot; run 0 wins, and within a
    // run the lower index.
    f.Runs({{0, 5, 5}, {0, 5, 10}}, {{0, 5, 5}, {0, 5, 0}});
    Curve curve(0);
    f.Bind(curve);
    double at[2] = {50, 50};
    MyPoint pixel;
    int run = -2;
    EXPECT_EQ(1, curve.FindClosestPoint(f.area, &f.x, &f.y, at, &pixel, &run));
    EXPECT_EQ(0, run);
    EXPECT_EQ(50, pixel.x);
    EXPECT_EQ(50, pixel.y);
    double outside[2] = {101, 50};
    EXPECT_EQ(-1, curve.FindClosestPoint(f.area, &f.x, &f.y, outside, &pixel, &run));

    // A logarithmic X axis never finds the sample at 0; its position is
    // column 0, moved into an area that starts right of it.
    Fixture g;
    g.Runs({{0, 1, 10}}, {{5, 5, 5}});
    Curve log(0);
    g.Bind(log);
    g.x.SetLinear(0);
    g.x.SetMinimum(1);
    g.x.SetMaximum(100);
    g.area = MyRect(10, 0, 110, 100);
    double near0[2] = {10, 50};
    EXPECT_EQ(1, log.FindClosestPoint(g.area, &g.x, &g.y, near0, &pixel, &run));
    double position[2] = {0, 0};
    EXPECT_EQ(1, log.GetPointPosition(g.area, &g.x, &g.y, 0, 0, position));
    EXPECT_EQ(10, position[0]);
    EXPECT_EQ(1, log.GetPointPosition(g.area, &g.x, &g.y, 2, 0, position));
    EXPECT_EQ(60, position[0]);
    EXPECT_EQ(50, position[1]);
    EXPECT_EQ(0, log.GetPointPosition(g.area, &g.x, &g.y, 3, 0, position));
    EXPECT_EQ(0, log.GetPointPosition(g.area, &g.x, &g.y, 0, 1, position));
}

TEST(CurveQueries, ListingUnitsAndNames) {
    Fixture f;
    f.Runs({{0, 1}}, {{2, 3}});
    f.manager.FindVariableData(L"y")->SetUnit(L"m");
    Curve curve(0);
    MyArray<MyString*> lines;
    curve.WriteSpecifications(lines, nullptr, nullptr);
    EXPECT_EQ(0, lines.GetCount());  // no variables yet
    f.Bind(curve);
    curve.WriteSpecifications(lines, nullptr, nullptr);
    f.y.SetLabel(L"height");
    curve.WriteSpecifications(lines, &f.x, &f.y);
    std::vector<std::wstring> texts;
    for (int i = 0; i < lines.GetCount(); ++i) {
        texts.push_back(lines[i]->GetString());
        delete lines[i];
    }
    std::vector<std::wstring> expected = {L"Curve :\t", L"X-Axis:", L"x", L"Y-Axes:", L"y",
                                          L"Curve :\theight", L"X-Axis:", L"x\t0\t10", L"Y-Axes:", L"y\t0\t10"};
    EXPECT_EQ(expected, texts);

    MyString unit;
    EXPECT_EQ(1, curve.GetUnit(1, unit));
    EXPECT_EQ(std::wstring(L"m"), unit.GetString());
    MyString none;
    EXPECT_EQ(0, curve.GetUnit(0, none));
    EXPECT_EQ(0, curve.GetUnit(3, none));

    MyString name;
    curve.GetDisplayName(nullptr, name, 1);
    EXPECT_EQ(std::wstring(L"y {m}"), name.GetString());
    curve.GetDisplayName(&f.y, name, 0);
    EXPECT_EQ(std::wstring(L"height"), name.GetString());
    curve.GetYData()->SetShowUnit(0);
    curve.GetDisplayName(nullptr, name, 1);
    EXPECT_EQ(std::wstring(L"y"), name.GetString());
}

TEST(CurveQueries, AxisFitting) {
    // What the axes become: fitted to the data 0 .. 50 and 0 .. 200, left
    // alone, or refitted to their own range 0 .. 10.
    enum Outcome { kData, kUnchanged, kOwnRange };
    struct Case {
        const char* what;
        int visible, lineStyle, tickStyle;
        Outcome outcome;
    } cases[] = {
        {"a drawn curve fits both axes to its data", 1, 0, 11, kData},
        {"a hidden curve leaves them", 0, 0, 11, kUnchanged},
        {"a curve that draws nothing refits their own ranges", 1, 5, 11, kOwnRange},
    };
    for (const Case& c : cases) {
        Fixture f;
        f.Runs({{0, 50}}, {{0, 200}});
        Fixture expected;
        for (Axis* axis : {&f.x, &f.y, &expected.x, &expected.y}) axis->SetScaling(Post);
        if (c.outcome == kData) {
            expected.x.FitRange(0, 50);
            expected.y.FitRange(0, 200);
        } else if (c.outcome == kOwnRange) {
            expected.x.Refit();
            expected.y.Refit();
        }
        Curve curve(0);
        f.Bind(curve);
        curve.SetVisible(c.visible);
        curve.SetLineStyle(c.lineStyle);
        curve.SetTickStyle(c.tickStyle);
        curve.RecalculateAxisRanges(&f.x, &f.y);
        EXPECT_EQ(expected.x.GetMaximum(), f.x.GetMaximum()) << c.what;
        EXPECT_EQ(expected.y.GetMaximum(), f.y.GetMaximum()) << c.what;
        EXPECT_EQ(expected.y.GetMinimum(), f.y.GetMinimum()) << c.what;
    }
}

// Values logged in one unit and shown in another: kelvin in degrees Celsius
// (an offset), metres in millimetres (a factor), and a factor with an offset.
// Every path that draws or finds a sample lands where its shown value lies,
// as for the same values logged in the display unit itself.
TEST(CurveQueries, ValuesInADisplayUnitAreDrawnAndFoundWhereTheyAreShown) {
    struct Case {
        const char* what;
        UnitConversion conversion;
        std::vector<double> stored;  // shown as 0, 5, 2.5, 10
    } cases[] = {
        {"kelvin shown in degrees Celsius", UnitConversion(1.0, -273.15), {273.15, 278.15, 275.65, 283.15}},
        {"metres shown in millimetres", UnitConversion(1000.0), {0.0, 0.005, 0.0025, 0.01}},
        {"a factor with an offset", UnitConversion(0.5, 3.0), {-6.0, 4.0, -1.0, 14.0}},
    };
    const Line drawn = {{0, 100}, {20, 50}, {40, 75}, {80, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fixture f;
        f.Runs({{0, 2, 4, 8}}, {c.stored});
        RecordingCurve curve(0);
        f.Bind(curve);
        f.manager.FindVariableData(L"y")->SetConversion(c.conversion);

        curve.CalculatePoints(f.area, &f.x, &f.y);
        ASSERT_NE(nullptr, curve.GetRunPoints(0));
        Line points;
        for (int i = 0; i < curve.GetRunPoints(0)->GetCount(); ++i)
            points.emplace_back((*curve.GetRunPoints(0))[i].x, (*curve.GetRunPoints(0))[i].y);
        EXPECT_EQ(drawn, points);

        EXPECT_EQ(0, curve.DrawNewestLine(2, f.area, &f.x, &f.y, &f.dc, nullptr, nullptr));
        EXPECT_EQ((std::vector<Line>{{{40, 75}, {80, 0}}}), curve.lines);

        double position[2] = {0, 0};
        EXPECT_EQ(1, curve.GetPointPosition(f.area, &f.x, &f.y, 1, 0, position));
        EXPECT_EQ(20, position[0]);
        EXPECT_EQ(50, position[1]);
        double at[2] = {41, 74};
        MyPoint pixel;
        int run = -1;
        EXPECT_EQ(2, curve.FindClosestPoint(f.area, &f.x, &f.y, at, &pixel, &run));
        EXPECT_EQ(40, pixel.x);
        EXPECT_EQ(75, pixel.y);

        // Extremes, zero crossings and the fitted range of the shown values.
        CurveData* y = curve.GetYData();
        EXPECT_EQ(3, y->FindMaximum(0));
        EXPECT_EQ(0, y->FindMinimum(0));
        EXPECT_EQ(-1, y->NextZeroCrossing(0, 0));
        double low = 1, high = 0;
        ASSERT_EQ(1, y->GetVariableData()->GetMinimum(low, 0));
        ASSERT_EQ(1, y->GetVariableData()->GetMaximum(high, 0));
        EXPECT_EQ(0.0, low);
        EXPECT_EQ(10.0, high);
    }
}
