// The graph kinds in the table of plot kinds: each code creates its kind,
// which answers for its code, and draws nothing (and does not fail) on a
// device context without a device.
#include <gtest/gtest.h>

#include <memory>

#include "platform/dc.h"
#include "plot/GraphPlot.h"
#include "plot/PlotKinds.h"
#include "plot/PlotManager.h"

TEST(PlotKindsGraph, EveryGraphKindIsCreatedForItsCode) {
    PlotManager manager;
    for (int code : {0, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}) {
        PlotCreator create = FindPlotCreator(code);
        ASSERT_NE(nullptr, create) << code;
        std::unique_ptr<Plot> plot(create(&manager));
        ASSERT_NE(nullptr, plot) << code;
        EXPECT_EQ(code, plot->GetTypeCode());
        EXPECT_EQ(code != 13, ToGraphPlot(plot.get()) != nullptr) << code;
        plot->SetRectCoordinates(0, 0, 200, 150, 1);
        CDC none;
        plot->Draw(&none, nullptr, 1);
        plot->Draw(nullptr, nullptr, 1);
        plot->DrawLastPoint(&none);
    }
}
