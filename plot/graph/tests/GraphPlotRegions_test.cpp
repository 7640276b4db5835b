// The graph plot's time intervals: a window point maps across the plot area
// onto the first X axis and names the first interval holding that time.
#include <gtest/gtest.h>

#include "plot/GraphPlot.h"
#include "plot/PlotManager.h"

TEST(GraphPlotRegions, PointsNameTheFirstIntervalHoldingTheirTime) {
    PlotManager manager;
    GraphPlot* plot = manager.CreateGraphPlot(-1);
    // A plot area of 400 pixels from x = 20 showing 2 ... 10 s: 50 pixels a second.
    plot->SetPlotArea(MyRect(20, 20, 420, 320));
    plot->GetXAxis(0)->SetMinimum(2);
    plot->GetXAxis(0)->SetMaximum(10);
    plot->AddRegion(2, 4);
    plot->AddRegion(4, 4);  // no duration: shadowed by the one before it
    plot->AddRegion(4, 7);
    plot->AddRegion(9, 12);
    struct Case {
        const char* what;
        double x, y;
        int region;
    } cases[] = {
        {"the left edge is the axis minimum", 20, 100, 0},
        {"inside the first", 70, 100, 0},
        {"a shared end goes to the first interval", 120, 100, 0},
        {"inside the third", 170, 100, 2},
        {"between two intervals", 345, 100, -1},
        {"the right edge is the axis maximum", 420, 100, 3},
        {"left of the plot area", 19, 100, -1},
        {"right of the plot area", 421, 100, -1},
        {"above the plot area", 70, 19, -1},
        {"below the plot area", 70, 321, -1},
    };
    for (const Case& c : cases) EXPECT_EQ(c.region, plot->RegionAt(c.x, c.y)) << c.what;

    plot->ClearRegions();
    EXPECT_EQ(-1, plot->RegionAt(70, 100)) << "no intervals";
    plot->AddRegion(0, 100);
    plot->SetPlotArea(MyRect(20, 20, 20, 320));
    EXPECT_EQ(-1, plot->RegionAt(20, 100)) << "a plot area without width";
}
