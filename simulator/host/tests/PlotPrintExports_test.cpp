// The print exports keyed by a model index, as a host calls them: the
// plot of a model is printed through the print dialog answered by the UI
// driver; a bad model index asks nothing.

#include "host/PlotPrintExports.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "host/HostModel.h"
#include "host/ModelTable.h"
#include "model/Model.h"
#include "platform/text.h"
#include "platform/uidriver.h"
#include "platform/winapi.h"
#include "plot/Plot.h"
#include "plot/PlotManagerTable.h"
#include "testing/PaintedWindow.h"
#include "testing/ScriptedUiDriver.h"
#include "testing/TempDir.h"

TEST(PlotPrintExports, AModelsPlotPrintsAndABadModelIndexAsksNothing) {
    host::HostModel host{L"printed"};
    ASSERT_TRUE(host.Valid());
    const int handle = GetModelFromIndex(host.Index())->GetPlotManagerIndex();
    const int plotId = PlotManagerCreateGraphPlot(handle);
    testing_support::PaintedWindow window(200, 120);
    PlotRegisterGLWindowHandle(handle, plotId, window.handle);
    PlotGLPlotSetBounds(handle, plotId, 0, 0, 200, 120);

    testing_support::TempDir temp;
    platform::PrintSetup setup;
    setup.outputFile = platform::Utf8ToWide(temp.file("plot.pdf"));
    platform::ScriptedUiDriver driver;
    driver.Print(setup).Print(setup);
    {
        platform::UiDriverScope scope(&driver);
        PlotPrintPlot(host.Index(), plotId);
        PlotPrintPlot(host.Index() + 100, plotId);
        PlotPrintPlotWindow(-1, 1);
        PlotPrintFromWindowHandle(host.Index(), plotId, window.handle);
    }
    EXPECT_TRUE(driver.Finished());
    ASSERT_EQ(2u, driver.Events().size());
    EXPECT_EQ(window.handle, driver.Events()[1].window);
    EXPECT_TRUE(std::filesystem::exists(temp.file("plot.pdf")));
    host.ClearModel();
}
