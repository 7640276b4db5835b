// The grid: lines and ticks at the axes' positions, logarithmic decades and
// minor lines, zero axes and the frame.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/dc.h"
#include "plot/Axis.h"
#include "plot/Grid.h"
#include "testing/Canvas.h"
#include "testing/ImageCompare.h"
#include "testing/TestData.h"

namespace {

const COLORREF kPaper = RGB(255, 255, 255);

Axis* MakeAxis(double minimum, double maximum, int linear = 1) {
    Axis* axis = new Axis();
    axis->SetLinear(linear);
    axis->SetMaximum(maximum);
    axis->SetMinimum(minimum);
    return axis;
}

}  // namespace

TEST(Grid, Defaults) {
    Grid grid;
    EXPECT_EQ(1, grid.GetDrawGrid());
    EXPECT_EQ(RGB(166, 202, 240), grid.GetGridColor());
    EXPECT_EQ(RGB(210, 228, 247), grid.GetMinorGridColor());
    EXPECT_EQ(10, grid.GetXTicks());
    EXPECT_EQ(1, grid.SetXTicks(0));
    EXPECT_EQ(1, grid.GetXTicks());
    grid.SetYTicks(-5);
    EXPECT_EQ(1, grid.GetYTicks());
    EXPECT_EQ(GetSysColor(COLOR_BTNSHADOW), grid.GetShadowColor());
    grid.SetBackgroundColor(RGB(200, 100, 50));
    EXPECT_EQ(RGB(100, 50, 25), grid.GetShadowColor());
    EXPECT_EQ(RGB(0, 0, 0), grid.GetDarkShadowColor());
    EXPECT_EQ(RGB(227, 177, 152), grid.GetHighlightColor());
    EXPECT_EQ(RGB(200, 100, 50), grid.GetLightColor());
    grid.SetBackgroundColor(GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(GetSysColor(COLOR_3DLIGHT), grid.GetLightColor());
}

TEST(Grid, LinesSitAtTheAxisPositions) {
    const COLORREF grid = RGB(166, 202, 240), minor = RGB(210, 228, 247), black = RGB(0, 0, 0);
    struct Case {
        const char* what;
        MyRect area;
        double xmin, xmax;
        int xLinear;
        int drawGrid;
        int row;                     // the row that is checked
        std::vector<int> gridAt;     // columns in the grid colour
        std::vector<int> minorAt;    // columns in the minor colour
        std::vector<int> blackAt;    // columns in black (frame, zero axis, decade ticks)
        std::vector<int> paperAt;    // columns left alone
    } cases[] = {
        {"linear 0..1", {10, 10, 110, 60}, 0, 1, 1, 1, 35, {30, 50, 70, 90}, {}, {10, 110}, {20, 40, 60, 100}},
        {"log 1..1000, grid", {0, 10, 300, 60}, 1, 1000, 0, 1, 35, {100, 200},
         {30, 48, 60, 70, 78, 85, 90, 95, 130, 230, 295}, {0, 300}, {20, 99, 101, 296}},
        {"log 1..1000, ticks", {0, 10, 300, 60}, 1, 1000, 0, 0, 12, {}, {30, 48, 60, 70, 78, 85, 90, 130},
         {100, 200}, {95, 195, 20}},
        // Ten decades: a tick every ten decades (at 1, x = 120) and a minor
        // line at every decade between, none at 2 .. 9 times a tick's value
        // taken over the ten decades (2^10 = 1024 lay at x = 210, 3^10 at 143).
        {"log 1e-4..1e6, grid", {0, 10, 300, 60}, 1e-4, 1e6, 0, 1, 35, {120},
         {30, 60, 90, 150, 180, 210, 240, 270}, {0, 300}, {53, 73, 106, 143, 233, 286}},
        {"log 1e-4..1e6, ticks", {0, 10, 300, 60}, 1e-4, 1e6, 0, 0, 12, {}, {30, 60, 90, 150, 180, 210, 240, 270},
         {120}, {53, 73, 106, 143, 233, 286}},
        {"zero axis of -5..5", {10, 10, 110, 60}, -5, 5, 1, 1, 35, {20, 40, 80, 100}, {}, {60}, {55, 65}},
        {"no zero axis of 0..10", {10, 10, 110, 60}, 0, 10, 1, 1, 35, {30, 50, 70, 90}, {}, {}, {60}},
    };
    for (const Case& c : cases) {
        Canvas canvas(320, 80, kPaper);
        Grid g;
        g.SetDrawGrid(c.drawGrid);
        g.SetYTicks(1);
        Axis* x = MakeAxis(c.xmin, c.xmax, c.xLinear);
        Axis* y = MakeAxis(0, 10);  // no zero line
        Axis* yLines = c.xLinear ? nullptr : y;  // a missing Y axis draws no lines
        g.Draw(c.area, &canvas.dc, nullptr, 1, x, c.xLinear ? y : yLines, 0);
        for (int col : c.gridAt) EXPECT_EQ(grid, canvas.bitmap.GetPixel(col, c.row)) << c.what << " x=" << col;
        for (int col : c.minorAt) EXPECT_EQ(minor, canvas.bitmap.GetPixel(col, c.row)) << c.what << " x=" << col;
        for (int col : c.blackAt) EXPECT_EQ(black, canvas.bitmap.GetPixel(col, c.row)) << c.what << " x=" << col;
        for (int col : c.paperAt) EXPECT_EQ(kPaper, canvas.bitmap.GetPixel(col, c.row)) << c.what << " x=" << col;
        delete x;
        delete y;
    }
    // The same ten decades on a Y axis, counted upwards from the bottom.
    Canvas canvas(80, 320, kPaper);
    Grid g;
    Axis* x = MakeAxis(0, 10);
    Axis* y = MakeAxis(1e-4, 1e6, 0);
    g.SetXTicks(1);
    g.Draw(MyRect(10, 0, 60, 300), &canvas.dc, nullptr, 0, x, y, 0);
    EXPECT_EQ(grid, canvas.bitmap.GetPixel(35, 180));
    for (int row : {30, 60, 90, 120, 150, 210, 240, 270}) EXPECT_EQ(minor, canvas.bitmap.GetPixel(35, row)) << row;
    for (int row : {37, 194, 227, 247}) EXPECT_EQ(kPaper, canvas.bitmap.GetPixel(35, row)) << row;
    delete x;
    delete y;
}

// Axes fitted to values at the ends of the doubles: the side's length times
// the minimum overflows, yet the zero axes cross where zero lies.
TEST(Grid, ZeroAxesOfRangesAtTheEndsOfTheDoubles) {
    const COLORREF black = RGB(0, 0, 0);
    for (double end : {1e300, 1.7e308}) {
        SCOPED_TRACE(end);
        Canvas canvas(140, 80, kPaper);
        Grid g;
        g.SetDrawGrid(0);
        Axis* x = MakeAxis(0, 1);
        Axis* y = MakeAxis(0, 1);
        x->FitRange(-end, end);
        y->FitRange(-end, end);
        // Where zero lies along each side, as a fraction from the minimum.
        auto zero = [](const Axis* a) { return -(0.5 * a->GetMinimum()) / (0.5 * a->GetMaximum() - 0.5 * a->GetMinimum()); };
        ASSERT_GT(zero(x), 0.2);
        ASSERT_LT(zero(x), 0.8);
        int column = static_cast<int>(std::lround(10 + 100 * zero(x)));
        int row = static_cast<int>(std::lround(60 - 50 * zero(y)));
        g.Draw(MyRect(10, 10, 110, 60), &canvas.dc, nullptr, 1, x, y, 0);
        EXPECT_EQ(black, canvas.bitmap.GetPixel(column, 15)) << "the Y zero axis at " << column;
        EXPECT_EQ(black, canvas.bitmap.GetPixel(15, row)) << "the X zero axis at " << row;
        EXPECT_EQ(kPaper, canvas.bitmap.GetPixel(column + 5, row + 5));
        delete x;
        delete y;
    }
}

TEST(Grid, DivisionsWithoutAxesAndTheSunkenFrame) {
    Canvas canvas(140, 80, kPaper);
    Grid g;
    g.SetXTicks(4);
    g.SetYTicks(2);
    g.SetUse3DLook(1);
    g.SetBackgroundColor(RGB(200, 100, 50));
    g.Draw(MyRect(10, 10, 110, 60), &canvas.dc, nullptr, 1, nullptr, nullptr, 0);
    for (int x : {35, 60, 85}) EXPECT_EQ(g.GetGridColor(), canvas.bitmap.GetPixel(x, 20)) << x;
    EXPECT_EQ(g.GetGridColor(), canvas.bitmap.GetPixel(50, 35));
    EXPECT_EQ(RGB(100, 50, 25), canvas.bitmap.GetPixel(8, 30));
    EXPECT_EQ(RGB(0, 0, 0), canvas.bitmap.GetPixel(9, 30));
    EXPECT_EQ(RGB(227, 177, 152), canvas.bitmap.GetPixel(112, 30));
    EXPECT_EQ(RGB(200, 100, 50), canvas.bitmap.GetPixel(111, 30));
    EXPECT_EQ(RGB(100, 50, 25), canvas.bitmap.GetPixel(50, 8));
    EXPECT_EQ(RGB(227, 177, 152), canvas.bitmap.GetPixel(50, 62));
}

TEST(Grid, FullGridWithFrameMatchesItsReferenceImage) {
    Canvas canvas(240, 160, kPaper);
    canvas.dc.FillSolidRect(0, 0, 240, 160, GetSysColor(COLOR_BTNFACE));
    canvas.dc.FillSolidRect(20, 10, 200, 130, RGB(255, 255, 255));
    Grid g;
    g.SetUse3DLook(1);
    Axis* x = MakeAxis(0.1, 100, 0);
    Axis* y = MakeAxis(-3, 7);
    g.Draw(MyRect(20, 10, 220, 140), &canvas.dc, nullptr, 1, x, y, 0);
    delete x;
    delete y;
    EXPECT_TRUE(image_compare::MatchesReference(canvas.bitmap,
                                                testing_support::TestDataFile(__FILE__, "grid_log_3d.png"),
                                                240 * 160 / 500));
}
