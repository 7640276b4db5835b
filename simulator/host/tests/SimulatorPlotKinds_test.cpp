// The plot kinds that the simulator library enters into the plot library's
// kinds table when it is loaded, seen as the host sees them: through the
// library's exported plot functions only.

#include <dlfcn.h>
#include <gtest/gtest.h>

#include "plot/PlotManagerTable.h"

namespace {

class SimulatorPlotKindsTest : public ::testing::Test {
protected:
    void SetUp() override { handle = CreatePlotManager(); }
    void TearDown() override { ClearPlotManager(handle); }
    int handle = -1;
};

// The id of the n-th plot of the older 3D kind (type code 1) of a manager.
// Looked up by name: the host reaches the export the same way.
using NthPlotIdFunction = int (*)(int handle, int n);

NthPlotIdFunction NthOlder3DPlotId() {
    return reinterpret_cast<NthPlotIdFunction>(::dlsym(RTLD_DEFAULT, "PlotManagerGetNthD3DPlotId"));
}

// A panel with a plot of type code 1 is what the manager's text reader makes
// for a "D3DPlot" entry. Without a registered creator the panel stays empty.
TEST_F(SimulatorPlotKindsTest, TypeCodeOneMakesTheOlder3DPlot) {
    ASSERT_GE(handle, 0);
    NthPlotIdFunction nth = NthOlder3DPlotId();
    if (!nth) GTEST_SKIP() << "the library exports no look-up of older 3D plots";
    EXPECT_EQ(nth(handle, 0), -1);

    const int panel = PlotManagerCreatePlotPanelWithPlot(handle, 1);
    ASSERT_GE(panel, 0);
    const int first = nth(handle, 0);
    EXPECT_GE(first, 1);
    EXPECT_EQ(nth(handle, 1), -1);

    // Every manager of the process uses the same table.
    const int other = CreatePlotManager();
    ASSERT_GE(other, 0);
    ASSERT_GE(PlotManagerCreatePlotPanelWithPlot(other, 1), 0);
    EXPECT_GE(nth(other, 0), 1);
    ClearPlotManager(other);
}

}  // namespace
