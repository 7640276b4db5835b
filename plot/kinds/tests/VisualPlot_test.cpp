// The visual plot: it draws nothing, not even a background, and keeps its
// kind through the XML form.
#include <gtest/gtest.h>

#include "kind_round_trip.h"
#include "platform/dc.h"
#include "plot/GraphPlot.h"
#include "plot/PlotKinds.h"
#include "plot/PlotManager.h"
#include "plot/VisualPlot.h"
#include "testing/Canvas.h"

TEST(VisualPlot, DrawsNothingAndKeepsItsKind) {
    PlotManager manager;
    Plot* plot = manager.CreatePlotOfType(L"VisualPlot");
    ASSERT_NE(nullptr, plot);
    EXPECT_EQ(kVisualPlotType, plot->GetTypeCode());
    EXPECT_EQ(plot, plot->AsVisualPlot());
    EXPECT_EQ(nullptr, ToGraphPlot(plot));
    EXPECT_EQ(1, plot->IsPersistent());
    plot->SetRectCoordinates(0, 0, 100, 80, 1);
    plot->SetUseWindowsDefaultColors(0);
    plot->SetBGColor(RGB(0, 0, 255));
    Canvas canvas(100, 80, RGB(1, 2, 3));
    plot->Draw(&canvas.dc, nullptr, 1);
    EXPECT_EQ(0, plot->DrawLastPoint(&canvas.dc));
    EXPECT_EQ(0, plot->DrawLastPoints(5, &canvas.dc));
    for (int x = 0; x < 100; x += 9)
        for (int y = 0; y < 80; y += 7) EXPECT_EQ(RGB(1, 2, 3), canvas.bitmap.GetPixel(x, y));

    Plot* read = RoundTripThroughXml(manager, plot);

    ASSERT_NE(nullptr, read);
    EXPECT_EQ(kVisualPlotType, read->GetTypeCode());
    EXPECT_EQ(RGB(0, 0, 255), read->GetBGColor());
}
