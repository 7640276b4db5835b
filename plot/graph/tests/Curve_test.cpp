// Curves: mapping runs to polylines with clipping and merging, pens per
// run, chunked polylines, tick symbols and the newest sample.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/dc.h"
#include "plot/Axis.h"
#include "plot/Curve.h"
#include "plot/CurveData.h"
#include "plot/PlotManager.h"
#include "testing/Canvas.h"
#include "testing/ImageCompare.h"
#include "testing/TestData.h"

namespace {

// Records the polylines instead of drawing them.
class CountingCurve : public Curve {
public:
    using Curve::Curve;
    // Point counts in the order of the calls. Neighbouring chunks share a point, so the sum
    // exceeds the length of the polyline by one for each further chunk.
    std::vector<int> calls;
    // Offsets of the chunks from the first one drawn. They mean something only while all chunks
    // lie in one array, as they do for a single run drawn once.
    std::vector<int> starts;

protected:
    // Notes the chunk and then passes it to the base class, so the line still reaches the canvas
    // and the pixel tests can use this class too.
    void OutputPolyline(CDC* dc, const POINT* points, int count) override {
        calls.push_back(count);
        if (!first) first = points;
        starts.push_back(static_cast<int>(points - first));
        Curve::OutputPolyline(dc, points, count);
    }

private:
    // Set by the first call and not reset by later drawings.
    const POINT* first = nullptr;
};

// A plot manager with an X and a Y variable holding runs (oldest first)
// and two axes over a plot area.
struct Fixture {
    // Tests create the fixture before their curves, so the manager and its variables are destroyed
    // after the curves bound to them.
    PlotManager manager;
    Axis x, y;
    MyRect area{0, 0, 100, 100};

    Fixture() {
        // With 0 to 10 over 100 pixels, one unit is ten pixels, and rows count downwards: the
        // sample (1, 1) lands on pixel (10, 90).
        x.SetMaximum(10);
        y.SetMaximum(10);
    }
    // Run numbers in a curve count from the newest, so the last vector given here becomes run 0. A
    // second call adds further runs to the same variables. Both arguments need the same number of
    // runs.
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

// n samples of a sine with noise over x = 0 .. n / 1000, y within -2 .. 2.
void DenseSineWithNoise(int n, std::vector<double>* xs, std::vector<double>* ys) {
    xs->resize(n);
    ys->resize(n);
    // A fixed seed gives the same samples on each machine, which the stored reference image
    // depends on.
    std::uint32_t noise = 12345;
    for (int i = 0; i < n; ++i) {
        // A linear congruential generator; the unsigned product wraps modulo 2^32, as it is meant
        // to. Scaled below, the noise stays within -0.2 to 0.2, so with the two sines no sample
        // goes beyond 1.7 in either direction.
        noise = noise * 1664525u + 1013904223u;
        (*xs)[i] = i * 0.001;
        (*ys)[i] = std::sin(2 * M_PI * i / 250000.0) + 0.5 * std::sin(2 * M_PI * i / 9000.0) +
                   0.4 * (noise / 4294967296.0 - 0.5);
    }
}

// The polyline of a run stroked point by point with the pen, in the chunks
// a curve draws it in.
void StrokeEveryPoint(CDC& dc, CPen* pen, const MyArray<POINT>& points, int chunk) {
    CPen* old = dc.SelectObject(pen);
    // Advancing by chunk - 1 makes each chunk begin on the last point of the one before, so the
    // line has no gaps. Eight points in chunks of four start at 0, 3 and 6. Stopping at the count
    // minus one avoids a final chunk of a single point and handles an empty array.
    for (int start = 0; start < points.GetCount() - 1; start += chunk - 1)
        dc.Polyline(points.GetData() + start, std::min(chunk, points.GetCount() - start));
    // Puts the former pen back, so the device context does not go on holding one that belongs to
    // the curve.
    dc.SelectObject(old);
}

// A run without points gives an empty list, whether its array is missing or empty, so that tests
// can compare with {}.
std::vector<std::pair<int, int>> Points(const Curve& curve, int run = 0) {
    std::vector<std::pair<int, int>> out;
    if (const MyArray<POINT>* p = curve.GetRunPoints(run))
        for (int i = 0; i < p->GetCount(); ++i) out.emplace_back((*p)[i].x, (*p)[i].y);
    return out;
}

}  // namespace

TEST(Curve, RunsMapToClippedAndMergedPolylines) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    using P = std::vector<std::pair<int, int>>;
    // Expected pixels use ten pixels a unit. Going from (2, 5) to (4, 15) the line meets the top
    // at x = 3, hence {30, 0}. An infinite or NaN sample has no such crossing, so the line runs
    // straight to the edge in its neighbour's column. Merging starts after the first segment,
    // which is why {20, 80} survives on the straight diagonal.
    struct Case {
        const char* what;
        std::vector<double> xs, ys;
        int yLinear;
        // Order 0 goes sideways to the new column first and up or down afterwards: from (10, 90)
        // through (20, 90) to (20, 80).
        int lineOrder;
        P expected;
    } cases[] = {
        {"horizontal run collapses", {1, 2, 3, 4}, {5, 5, 5, 5}, 1, 1, {{10, 50}, {20, 50}, {40, 50}}},
        {"equal slopes merge", {1, 2, 3, 4, 5}, {1, 2, 3, 4, 5}, 1, 1, {{10, 90}, {20, 80}, {50, 50}}},
        {"duplicates dropped", {1, 1.01, 2}, {1, 1.01, 3}, 1, 1, {{10, 90}, {20, 70}}},
        {"leaving and re-entering at the top", {2, 4, 6, 8}, {5, 15, 15, 5}, 1, 1,
         {{20, 50}, {30, 0}, {70, 0}, {80, 50}}},
        {"entering from the left", {-5, 5}, {5, 5}, 1, 1, {{0, 50}, {0, 50}, {50, 50}}},
        {"leaving through the corner", {5, 15}, {5, -5}, 1, 1, {{50, 50}, {100, 100}, {100, 100}}},
        {"from the left to the right", {-5, 15}, {5, 5}, 1, 1, {{0, 50}, {0, 50}, {100, 50}, {100, 50}}},
        {"logarithmic axis, non-positive sample", {2, 5, 8}, {10, 0, 10}, 0, 1,
         {{20, 50}, {20, 100}, {80, 100}, {80, 50}}},
        {"infinite sample above the top", {2, 5, 8}, {5, inf, 5}, 1, 1, {{20, 50}, {20, 0}, {80, 0}, {80, 50}}},
        {"-inf sample below the bottom", {2, 5, 8}, {5, -inf, 5}, 1, 1, {{20, 50}, {20, 100}, {80, 100}, {80, 50}}},
        {"-inf sample on a logarithmic axis", {2, 5, 8}, {10, -inf, 10}, 0, 1,
         {{20, 50}, {20, 100}, {80, 100}, {80, 50}}},
        // The data's range leaves NaN out: the samples around it lie well
        // inside the axes, and the line still runs along the edge.
        {"NaN sample above the top", {2, 5, 8}, {5, nan, 5}, 1, 1, {{20, 50}, {20, 0}, {80, 0}, {80, 50}}},
        {"NaN sample beyond the right", {2, nan, 8}, {5, 5, 5}, 1, 1, {{20, 50}, {100, 50}, {100, 50}, {80, 50}}},
        {"NaN first sample", {nan, 5, 8}, {nan, 5, 5}, 1, 1, {{100, 0}, {100, 0}, {50, 50}, {80, 50}}},
        {"staircase", {1, 2, 3}, {1, 2, 2}, 1, 0, {{10, 90}, {20, 90}, {20, 80}, {30, 80}, {30, 80}}},
        {"one sample draws no line", {1}, {1}, 1, 1, {}},
    };
    for (const Case& c : cases) {
        Fixture f;
        // From 1 to 100 the axis spans two decades, so the value 10 lies halfway, in row 50. Zero
        // and negative infinity have no place on it and go to the bottom edge, row 100.
        if (!c.yLinear) {
            f.y.SetLinear(0);
            f.y.SetMinimum(1);
            f.y.SetMaximum(100);
        }
        f.Runs({c.xs}, {c.ys});
        Curve curve(0);
        curve.SetLineOrder(c.lineOrder);
        f.Bind(curve);
        curve.CalculatePoints(f.area, &f.x, &f.y);
        EXPECT_EQ(c.expected, Points(curve)) << c.what;
    }
}

TEST(Curve, NothingIsMappedOnAZeroSpanOrAnUnusableLogarithmicAxis) {
    Fixture f;
    f.Runs({{1, 2}}, {{1, 2}});
    Curve curve(0);
    f.Bind(curve);
    // A span of zero would leave nothing to divide by when values are scaled to pixels.
    f.x.SetMaximum(0);  // 0..0
    curve.CalculatePoints(f.area, &f.x, &f.y);
    EXPECT_TRUE(Points(curve).empty());
    f.x.SetMaximum(10);
    f.y.SetLinear(0);
    // A logarithmic axis cannot start at a negative minimum. The curve still has points from no
    // earlier call, so an empty result shows that nothing was mapped.
    f.y.SetMinimum(-1);
    curve.CalculatePoints(f.area, &f.x, &f.y);
    EXPECT_TRUE(Points(curve).empty());
    // Runs of different lengths draw nothing.
    Curve other(1);
    // Two X values against one Y value. The temporary vectors live until the end of the full
    // statement, so their data pointers hold for the call.
    other.CalculateRunPoints(0, f.area, &f.x, &f.y, std::vector<double>{1, 2}.data(), 2,
                             std::vector<double>{1}.data(), 1, 1.0, 1.0);
    EXPECT_EQ(nullptr, other.GetRunPoints(0));
}

TEST(Curve, LongPolylinesAreDrawnInChunksThatShareAPoint) {
    Fixture f;
    std::vector<double> xs, ys;
    for (int i = 0; i < 40000; ++i) {
        xs.push_back(i);
        // Alternating heights keep neighbouring segments from having equal slopes, so no points
        // are merged and all 40000 remain.
        ys.push_back(i % 2 ? 8 : 2);
    }
    f.x.SetMaximum(40000);
    // One pixel column per sample, so the reduction by column has nothing to leave out. The canvas
    // is far smaller than the area, which is fine because the calls are checked and not the
    // pixels.
    f.area = MyRect(0, 0, 40000, 100);
    f.Runs({xs}, {ys});
    CountingCurve curve(0);
    f.Bind(curve);
    Canvas canvas(50, 50);
    curve.Draw(f.area, &f.x, &f.y, &canvas.dc, nullptr, 1.0, 1.0);
    // The counts add up to 40002, two more than the points, because two points are shared. The
    // last chunk starts at 32764 and its 7236 points end exactly at 40000.
    EXPECT_EQ((std::vector<int>{16383, 16383, 7236}), curve.calls);
    EXPECT_EQ((std::vector<int>{0, 16382, 32764}), curve.starts);

    CountingCurve thick(1);
    thick.SetLineThickness(2);
    f.Bind(thick);
    thick.Draw(f.area, &f.x, &f.y, &canvas.dc, nullptr, 1.0, 1.0);
    // Thick chunks advance by 1022 points. Thirty-nine of them cover 39858 points, and the
    // remaining 142 make the fortieth.
    EXPECT_EQ(40, static_cast<int>(thick.calls.size()));  // 1023 points a chunk
    EXPECT_EQ(1023, thick.calls[0]);
}

TEST(Curve, OlderRunsHavePalerThinnerPens) {
    Fixture f;
    // Three runs, horizontal lines at y = 8, 5 and 2 (newest first: 2).
    f.Runs({{1, 9}, {1, 9}, {1, 9}}, {{8, 8}, {5, 5}, {2, 2}});
    Curve curve(0);
    curve.SetLineColor(RGB(255, 0, 0));
    curve.SetLineThickness(3);
    f.Bind(curve);
    Canvas canvas(100, 100);
    curve.Draw(f.area, &f.x, &f.y, &canvas.dc, nullptr, 1.0, 1.0);
    EXPECT_EQ(3, curve.GetPenCount());
    // Rows follow from the values: y = 2, the newest run, lies in row 80 and y = 8, the oldest, in
    // row 20. Each step back in age is paler and one pixel thinner.
    struct Expected {
        int y;
        COLORREF color;
        int width;
    } runs[] = {{80, RGB(255, 0, 0), 3}, {50, RGB(255, 153, 153), 2}, {20, RGB(255, 204, 204), 1}};
    for (const Expected& e : runs) {
        EXPECT_EQ(e.color, canvas.bitmap.GetPixel(50, e.y)) << e.y;
        int rows = 0;
        // Counts the rows of exactly this colour around the line. The lines are 30 rows apart, so
        // a window of four rows either way cannot reach another one.
        for (int y = e.y - 4; y <= e.y + 4; ++y)
            if (canvas.bitmap.GetPixel(50, y) == e.color) ++rows;
        EXPECT_EQ(e.width, rows) << e.y;
    }
}

// A new run leaves the older runs' pens alone (its cost does not grow with
// the runs stored); the next drawing fades every run by the new count.
TEST(Curve, RunsAddedAfterADrawingFadeAtTheNextDrawing) {
    Fixture f;
    f.Runs({{1, 9}, {1, 9}}, {{8, 8}, {5, 5}});
    Curve curve(0);
    curve.SetLineColor(RGB(255, 0, 0));
    curve.SetLineThickness(3);
    f.Bind(curve);
    {
        Canvas canvas(100, 100);
        curve.Draw(f.area, &f.x, &f.y, &canvas.dc, nullptr, 1.0, 1.0);
        EXPECT_EQ(2, curve.GetPenCount());
        // With two runs stored, y = 5 is the newest and takes the full colour.
        EXPECT_EQ(RGB(255, 0, 0), canvas.bitmap.GetPixel(50, 50));
    }
    f.Runs({{1, 9}}, {{2, 2}});
    // Announces the third run. The pens are brought up to date in the Draw below, where the run in
    // row 50 turns from full red to the paler shade because it is no longer the newest.
    curve.OnNewRun();
    Canvas canvas(100, 100);
    curve.Draw(f.area, &f.x, &f.y, &canvas.dc, nullptr, 1.0, 1.0);
    EXPECT_EQ(3, curve.GetPenCount());
    EXPECT_EQ(RGB(255, 0, 0), canvas.bitmap.GetPixel(50, 80));
    EXPECT_EQ(RGB(255, 153, 153), canvas.bitmap.GetPixel(50, 50));
    EXPECT_EQ(RGB(255, 204, 204), canvas.bitmap.GetPixel(50, 20));
}

TEST(Curve, SettersKeepTheirRanges) {
    Curve curve(4);
    // The threshold is held within 1 to 1024, and values outside are moved to the nearer end.
    curve.SetPixelThreshold(0);
    EXPECT_EQ(1, curve.GetPixelThreshold());
    curve.SetPixelThreshold(5000);
    EXPECT_EQ(1024, curve.GetPixelThreshold());
    // A new curve has a line but no symbol. It counts as drawn while it is visible and has at
    // least one of them, as the steps below take away in turn.
    EXPECT_EQ(1, curve.IsDrawn());
    curve.SetLineStyle(5);
    EXPECT_EQ(0, curve.IsDrawn());  // no line and no symbol
    curve.SetTickStyle(3);
    EXPECT_EQ(1, curve.IsDrawn());
    curve.SetVisible(0);
    EXPECT_EQ(0, curve.IsDrawn());
    // One pen is there even with no variables bound and the curve hidden.
    EXPECT_EQ(1, curve.GetPenCount());
    EXPECT_EQ(7, Curve::TickSymbolSize(1.0, 1.0).cx);
    SIZE printed = Curve::TickSymbolSize(2.0, 2.0);  // 14 made odd
    EXPECT_EQ(15, printed.cx);
    EXPECT_EQ(15, printed.cy);
}

TEST(Curve, EverySymbolIsStampedWithItsExactPattern) {
    // One row of strings for each tick style from 0 to 10; style 11 has no symbol and so no
    // pattern.
    const char* const patterns[11][7] = {
        {"..###..", ".#####.", "#######", "#######", "#######", ".#####.", "..###.."},
        {"..###..", ".#...#.", "#.....#", "#.....#", "#.....#", ".#...#.", "..###.."},
        {"#######", "#######", "#######", "#######", "#######", "#######", "#######"},
        {"#######", "#.....#", "#.....#", "#.....#", "#.....#", "#.....#", "#######"},
        {"...#...", "..###..", ".#####.", "#######", ".#####.", "..###..", "...#..."},
        {"...#...", "..#.#..", ".#...#.", "#.....#", ".#...#.", "..#.#..", "...#..."},
        {".......", ".......", ".......", "...#...", ".......", ".......", "......."},
        {".......", ".......", "..###..", "..###..", "..###..", ".......", "......."},
        {"#..#..#", ".#.#.#.", "..###..", "#######", "..###..", ".#.#.#.", "#..#..#"},
        {"#.....#", ".#...#.", "..#.#..", "...#...", "..#.#..", ".#...#.", "#.....#"},
        {"...#...", "...#...", "...#...", "#######", "...#...", "...#...", "...#..."},
    };
    const COLORREF paper = RGB(200, 220, 240), ink = RGB(10, 120, 30);
    for (int style = 0; style < 11; ++style) {
        Fixture f;
        f.Runs({{5}}, {{5}});  // one sample in the middle: pixel (50, 50)
        Curve curve(0);
        curve.SetTickStyle(style);
        curve.SetTickColor(ink);
        f.Bind(curve);
        Canvas canvas(100, 100, paper);
        curve.Draw(f.area, &f.x, &f.y, &canvas.dc, nullptr, 1.0, 1.0);
        // Two cells beyond the 7 by 7 symbol are checked on each side, so a stamp that is too
        // large or shifted fails as well. A single sample draws no line that could colour these
        // pixels.
        for (int row = -2; row < 9; ++row)
            for (int col = -2; col < 9; ++col) {
                bool set = row >= 0 && row < 7 && col >= 0 && col < 7 && patterns[style][row][col] == '#';
                // The symbol is centred on the sample: cell (3, 3) falls on pixel (50, 50), which
                // puts cell (0, 0) at 47. Cells without ink must show the paper, so hollow symbols
                // do not fill their inside.
                EXPECT_EQ(set ? ink : paper, canvas.bitmap.GetPixel(47 + col, 47 + row))
                    << "style " << style << " cell " << col << "," << row;
            }
    }
}

TEST(Curve, SymbolsCloserThanTheThresholdAreSkipped) {
    Fixture f;
    // Pixels (50, 50), (51, 50): one to the right, skipped; (52, 51): drawn.
    f.Runs({{5, 5.1, 5.2}}, {{5, 5, 4.9}});
    Curve curve(0);
    curve.SetTickStyle(6);  // a single dot
    // Without a line, any black pixel must come from a symbol, and the dot makes each symbol
    // exactly one pixel. The threshold is left at its default of 1, and a distance equal to it is
    // not enough.
    curve.SetLineStyle(5);
    curve.SetTickColor(RGB(0, 0, 0));
    f.Bind(curve);
    Canvas canvas(100, 100);
    curve.Draw(f.area, &f.x, &f.y, &canvas.dc, nullptr, 1.0, 1.0);
    EXPECT_EQ(RGB(0, 0, 0), canvas.bitmap.GetPixel(50, 50));
    EXPECT_EQ(RGB(255, 255, 255), canvas.bitmap.GetPixel(51, 50));
    EXPECT_EQ(RGB(0, 0, 0), canvas.bitmap.GetPixel(52, 51));
}

TEST(Curve, TheNewestSampleRefitsAutomaticAxes) {
    Fixture f;
    f.Runs({{1, 2}}, {{1, 2}});
    Curve curve(0);
    f.Bind(curve);
    Canvas canvas(100, 100);
    MyRect update(0, 0, 100, 100);
    int touched = 0;
    EXPECT_EQ(0, curve.DrawNewestPoint(f.area, &f.x, &f.y, &canvas.dc, &update, &touched));
    // The flag is set because the new segment meets the update rectangle, which here covers the
    // whole plot area.
    EXPECT_EQ(1, touched);
    // The two samples lie at (10, 90) and (20, 80), so the middle of the segment between them is
    // (15, 85).
    EXPECT_EQ(curve.GetLineColor(), canvas.bitmap.GetPixel(15, 85));

    VariableData* y = f.manager.FindVariableData(L"y");
    VariableData* x = f.manager.FindVariableData(L"x");
    // Both variables get a value, so that the newest X and the newest Y belong to the same sample.
    x->AddValue(3);
    y->AddValue(50);  // above the Y axis
    f.y.SetScaling(Post);
    EXPECT_EQ(0, curve.DrawNewestPoint(f.area, &f.x, &f.y, &canvas.dc, nullptr, nullptr));
    EXPECT_EQ(10, f.y.GetMaximum());  // Post axes wait for the run's end
    f.y.SetScaling(Automatic);
    // A return of 1 reports that an axis range changed, which moves everything already drawn; 0
    // means the new segment was enough.
    EXPECT_EQ(1, curve.DrawNewestPoint(f.area, &f.x, &f.y, &canvas.dc, nullptr, nullptr));
    EXPECT_GE(f.y.GetMaximum(), 50);
    curve.SetVisible(0);
    EXPECT_EQ(0, curve.DrawNewestPoint(f.area, &f.x, &f.y, &canvas.dc, nullptr, nullptr));
}

TEST(Curve, FixtureCurveMatchesItsReferenceImage) {
    Fixture f;
    f.area = MyRect(20, 10, 180, 130);
    std::vector<std::vector<double>> xs, ys;
    // The swing around 5 is 4, 6 and 8. The first run, which is the oldest, stays within 1 to 9,
    // and the other two pass both ends of the axis and exercise the clipping.
    for (int r = 0; r < 3; ++r) {
        std::vector<double> x, y;
        for (int i = 0; i <= 40; ++i) {
            x.push_back(i * 0.25);
            y.push_back(5 + (4 + 2 * r) * std::sin(i * 0.3 + r));  // the oldest run leaves the area
        }
        xs.push_back(x);
        ys.push_back(y);
    }
    f.Runs(xs, ys);
    Curve curve(0);
    curve.SetLineColor(RGB(0, 0, 255));
    curve.SetLineThickness(2);
    curve.SetTickStyle(1);
    curve.SetTickColor(RGB(200, 0, 0));
    curve.SetPixelThreshold(12);
    f.Bind(curve);
    // Grey around a white plot area makes anything drawn outside the area visible. The area's left
    // edge is column 20, and three pixels of a symbol reach to column 17, so columns 0 to 16 must
    // stay grey.
    Canvas canvas(200, 140, RGB(240, 240, 240));
    canvas.dc.SetBkColor(RGB(255, 255, 255));
    canvas.dc.FillSolidRect(20, 10, 160, 120, RGB(255, 255, 255));
    curve.Draw(f.area, &f.x, &f.y, &canvas.dc, nullptr, 1.0, 1.0);
    // Lines stay inside the plot area; symbols centred on its edge reach
    // three pixels beyond it.
    for (int x = 0; x < 17; ++x)
        for (int y = 0; y < 140; ++y) ASSERT_EQ(RGB(240, 240, 240), canvas.bitmap.GetPixel(x, y)) << x << "," << y;
    // Allows 56 differing pixels out of the 28000.
    EXPECT_TRUE(image_compare::MatchesReference(
        canvas.bitmap, testing_support::TestDataFile(__FILE__, "curve_runs.png"), 200 * 140 / 500));
}

TEST(Curve, ReductionByColumnKeepsTheEndsAndExtremesOfEachColumnInOrder) {
    using P = std::vector<std::pair<int, int>>;
    // Builds points that share one column, so the cases can list just the heights.
    auto column = [](int x, std::vector<int> ys) {
        P out;
        for (int y : ys) out.emplace_back(x, y);
        return out;
    };
    auto join = [](std::vector<P> parts) {
        P out;
        for (const P& p : parts) out.insert(out.end(), p.begin(), p.end());
        return out;
    };
    // A stretch of points in one column shrinks to at most six: the first two, the lowest, the
    // highest and the last two, in their original order. From 5, 2, 7, 1, 9, 3, 6, 4 the 7 and the
    // 3 go. An extreme that is also one of the end points is not repeated, so fewer than six may
    // remain.
    struct Case {
        const char* what;
        P in, out;
    } cases[] = {
        {"empty", {}, {}},
        {"one point per column", {{0, 1}, {1, 5}, {2, 3}}, {{0, 1}, {1, 5}, {2, 3}}},
        {"six points in a column stay", column(4, {5, 2, 7, 1, 9, 3}), column(4, {5, 2, 7, 1, 9, 3})},
        {"ends, second, extremes and second to last", column(4, {5, 2, 7, 1, 9, 3, 6, 4}),
         column(4, {5, 2, 1, 9, 6, 4})},
        {"extremes at the ends", column(0, {1, 5, 2, 6, 3, 7, 4, 9}), column(0, {1, 5, 4, 9})},
        {"the highest before the lowest", column(2, {5, 4, 9, 6, 8, 0, 3, 2}), column(2, {5, 4, 9, 0, 3, 2})},
        {"each column on its own",
         join({column(0, {5, 1, 6, 2, 7, 3, 8}), column(1, {8, 0, 9, 4, 5, 3, 4}), {{2, 4}}}),
         join({column(0, {5, 1, 3, 8}), column(1, {8, 0, 9, 3, 4}), {{2, 4}}})},
        {"a column met again is a stretch of its own",
         join({column(3, {0, 9, 1, 8, 2, 7, 3}), column(4, {3}), column(3, {3, 9, 0, 8, 1, 7, 2})}),
         join({column(3, {0, 9, 7, 3}), column(4, {3}), column(3, {3, 9, 0, 7, 2})})},
    };
    for (const Case& c : cases) {
        std::vector<POINT> in;
        for (auto [x, y] : c.in) in.push_back(POINT{x, y});
        MyArray<POINT> out;
        // The reduction is called directly on pixel points, without a device context. The empty
        // case passes a count of 0.
        Curve::ReduceByColumn(in.data(), static_cast<int>(in.size()), out);
        P got;
        for (int i = 0; i < out.GetCount(); ++i) got.emplace_back(out[i].x, out[i].y);
        EXPECT_EQ(c.out, got) << c.what;
    }
}

// A curve of 10^6 samples (a sine with noise) in an 800 x 600 area is drawn
// from its reduction by column when its pen is one pixel wide; the picture
// is the full polyline's, stroked point by point with the same pen, up to
// at most 1% of the pixels (the rasteriser places a few pixels differently
// where the line turns back on itself). Thicker pens stroke every point. The
// full stroke of the thin line is kept as a reference.
TEST(Curve, DenseCurvesDrawTheFullStrokesPicture) {
    const int kSamples = 1000000, kWidth = 800, kHeight = 600;
    Fixture f;
    f.area = MyRect(40, 20, 40 + 720, 20 + 540);
    f.x.SetMaximum(1000);
    // The samples stay within 1.7 of zero, so nothing is clipped and the comparison concerns the
    // reduction alone.
    f.y.SetMinimum(-2);
    f.y.SetMaximum(2);
    std::vector<double> xs, ys;
    DenseSineWithNoise(kSamples, &xs, &ys);
    f.Runs({xs}, {ys});
    struct Case {
        const char* what;
        int thickness, lineOrder;
        bool reduced;
        // Null where no stored image is kept; the comparison with the full stroke is made in any
        // case.
        const char* reference;
    } cases[] = {
        {"thin", 1, 1, true, "dense_curve.png"},
        {"staircase", 1, 0, true, nullptr},
        {"thick lines are stroked point by point", 3, 1, false, nullptr},
    };
    // The curves hold the variables while they are drawn one after another.
    std::vector<std::unique_ptr<CountingCurve>> curves;
    for (const Case& c : cases) {
        // Held through pointers, so a curve keeps its address while the vector grows.
        curves.push_back(std::make_unique<CountingCurve>(0));
        curves.back()->SetLineColor(RGB(0, 0, 200));
        curves.back()->SetLineThickness(c.thickness);
        curves.back()->SetLineOrder(c.lineOrder);
        f.Bind(*curves.back());
    }
    for (size_t k = 0; k < std::size(cases); ++k) {
        const Case& c = cases[k];
        CountingCurve& curve = *curves[k];
        Canvas reduced(kWidth, kHeight);
        curve.Draw(f.area, &f.x, &f.y, &reduced.dc, nullptr, 1.0, 1.0);
        const MyArray<POINT>* points = curve.GetRunPoints(0);
        ASSERT_NE(nullptr, points) << c.what;
        int drawn = 0;
        for (int n : curve.calls) drawn += n;
        // The stored points keep the full run even when the drawing is reduced, which is what lets
        // the full stroke below be made from them.
        EXPECT_GT(points->GetCount(), 100000) << c.what;
        if (c.reduced) {
            // The area has 720 columns, so six points each give 4320; the bound of 4332 leaves
            // room for two more columns.
            EXPECT_LT(drawn, 6 * 722) << c.what;  // at most six points per column
        } else {
            EXPECT_GT(drawn, points->GetCount()) << c.what;  // every point, chunks sharing their ends
        }

        Canvas full(kWidth, kHeight);
        // The pen comes from the curve after its drawing, so both pictures use the same one, and
        // the chunk size matches the one for that thickness.
        StrokeEveryPoint(full.dc, curve.GetPen(0), *points, c.thickness == 1 ? Curve::kThinChunk : Curve::kThickChunk);

        // One percent of the canvas, 4800 pixels. Thick lines get no such allowance, since they
        // are stroked from the same points in the same chunks.
        const int allowed = kWidth * kHeight / 100;
        if (c.reduced) {
            EXPECT_LE(image_compare::Differing(reduced.bitmap, full.bitmap, 16), allowed) << c.what;
        } else {
            EXPECT_EQ(0, image_compare::Differing(reduced.bitmap, full.bitmap, 0)) << c.what;
        }
        if (c.reference) {
            std::string reference = testing_support::TestDataFile(__FILE__, c.reference);
            EXPECT_TRUE(image_compare::MatchesReference(full.bitmap, reference, allowed, 16)) << c.what;
            // While references are being written, just the full stroke is handed over, so the
            // stored image cannot come from the reduced line.
            if (!image_compare::WriteReference()) {
                EXPECT_TRUE(image_compare::MatchesReference(reduced.bitmap, reference, allowed, 16)) << c.what;
            }
        }
    }
}

// What is drawn around a reduced line stays: the tick symbols of the samples
// (drawn over the line), the clipping of the device context and the run's
// pen. The reference draws the same ticks from a curve without a line and
// strokes every point with the first curve's pen under the same clipping.
TEST(Curve, ReducedDenseCurvesKeepTheirTicksPenAndClipping) {
    const int kSamples = 200000, kWidth = 800, kHeight = 600;
    const COLORREF kLine = RGB(0, 150, 0), kTicks = RGB(220, 0, 0);
    Fixture f;
    f.area = MyRect(40, 20, 40 + 720, 20 + 540);
    f.x.SetMaximum(200);
    f.y.SetMinimum(-2);
    f.y.SetMaximum(2);
    std::vector<double> xs, ys;
    DenseSineWithNoise(kSamples, &xs, &ys);
    f.Runs({xs}, {ys});
    // Both curves get the same settings and samples; the second then loses its line, leaving
    // symbols to be laid over the separately stroked one.
    CountingCurve line(0), ticksOnly(0);
    for (Curve* curve : {static_cast<Curve*>(&line), static_cast<Curve*>(&ticksOnly)}) {
        curve->SetLineColor(kLine);
        curve->SetLineThickness(1);
        curve->SetTickStyle(3);
        curve->SetTickColor(kTicks);
        curve->SetPixelThreshold(40);  // symbols some 40 pixels apart, the line between them
        f.Bind(*curve);
    }
    ticksOnly.SetLineStyle(5);
    // Lies well inside the plot area, so the line would cross all four sides if the clipping were
    // lost. The right and bottom edges do not belong to it, as the test for inside below assumes.
    const RECT clip{100, 60, 500, 400};

    Canvas reduced(kWidth, kHeight), full(kWidth, kHeight);
    reduced.dc.IntersectClipRect(&clip);
    line.Draw(f.area, &f.x, &f.y, &reduced.dc, nullptr, 1.0, 1.0);
    const MyArray<POINT>* points = line.GetRunPoints(0);
    ASSERT_NE(nullptr, points);
    int drawn = 0;
    for (int n : line.calls) drawn += n;
    ASSERT_GT(points->GetCount(), 100000);
    EXPECT_LT(drawn, 6 * 722);  // the line was reduced

    full.dc.IntersectClipRect(&clip);
    // The line goes first and the symbols second, the order in which Draw paints them. The pen is
    // available because the first curve has already been drawn.
    StrokeEveryPoint(full.dc, line.GetPen(0), *points, Curve::kThinChunk);
    ticksOnly.Draw(f.area, &f.x, &f.y, &full.dc, nullptr, 1.0, 1.0);

    EXPECT_LE(image_compare::Differing(reduced.bitmap, full.bitmap, 16), kWidth * kHeight / 100);
    int lineInside = 0, ticksReduced = 0, ticksFull = 0, outside = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const COLORREF p = reduced.bitmap.GetPixel(x, y);
            const bool inside = x >= clip.left && x < clip.right && y >= clip.top && y < clip.bottom;
            // Pixel (0, 0) lies outside the clipping rectangle and serves as the background
            // colour.
            if (!inside && p != reduced.bitmap.GetPixel(0, 0)) ++outside;
            if (inside && p == kLine) ++lineInside;
            ticksReduced += p == kTicks;
            ticksFull += full.bitmap.GetPixel(x, y) == kTicks;
        }
    EXPECT_EQ(0, outside);
    // The rectangle is 400 columns wide, so the line has to show up in more than one pixel per
    // column on average.
    EXPECT_GT(lineInside, 400);
    EXPECT_GT(ticksReduced, 0);
    // Symbols are placed from the samples and painted over the line, so their pixels must agree
    // exactly, without the allowance the line gets.
    EXPECT_EQ(ticksFull, ticksReduced);
}
