// Printing plots through the print dialog answered by the UI driver: the
// PDF's page is the chosen paper (pdfinfo), the picture keeps the window's
// size in millimetres from the page's top-left corner (pdftoppm), and a
// cancelled dialog or a plot without a window prints nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "PlotOutputFixture.h"
#include "platform/image.h"
#include "platform/text.h"
#include "platform/uidriver.h"
#include "plot/PlotMetaFile.h"
#include "testing/ChildProcess.h"
#include "testing/ScriptedUiDriver.h"
#include "testing/TempDir.h"

namespace {

std::string RunTool(const std::vector<std::string>& argv) {
    child_test::Child child(argv);
    if (!child.started()) return std::string();
    std::string out = child.ReadAll();
    child.Wait();
    return out;
}

platform::PrintSetup Paper(int widthMm, int heightMm, const std::string& file) {
    platform::PrintSetup setup;
    setup.printer = L"PDF";
    setup.paperWidthMm = widthMm;
    setup.paperHeightMm = heightMm;
    setup.outputFile = platform::Utf8ToWide(file);
    return setup;
}

} // namespace

TEST(PlotPrinting, APanelPrintsOnThePaperChosenAtItsSizeInMillimetres) {
    PlotOutputFixture f;
    PlotPanel* panel = f.Panel();
    GraphPlot* graph = f.InPanel(panel, {L"a"});
    graph->SetUseWindowsDefaultColors(0);
    graph->SetBGColor(RGB(40, 90, 200));
    testing_support::TempDir temp;
    const std::string pdf = temp.file("panel.pdf");

    platform::ScriptedUiDriver driver;
    driver.Print(Paper(148, 210, pdf)); // A5
    {
        platform::UiDriverScope scope(&driver);
        PlotManagerPrint(f.handle, panel->GetPlotPanelId(), -1, nullptr);
    }
    EXPECT_TRUE(driver.Finished());
    ASSERT_TRUE(std::filesystem::exists(pdf));
    std::string info = RunTool({"/usr/bin/pdfinfo", pdf});
    EXPECT_NE(std::string::npos, info.find("Page size:       419.528 x 595.276 pts")) << info;
    EXPECT_NE(std::string::npos, info.find("Pages:           1")) << info;
    EXPECT_NE(std::string::npos, info.find("Veltra 4.6")) << info;

    // At 48 pixels per inch the window's 300 x 200 screen pixels are
    // 150 x 100 pixels from the top-left corner.
    std::string prefix = temp.file("page");
    RunTool({"/usr/bin/pdftoppm", "-r", "48", "-png", "-singlefile", pdf, prefix});
    platform::Image page;
    ASSERT_TRUE(page.Load(prefix + ".png"));
    EXPECT_EQ(RGB(40, 90, 200), page.GetPixel(3, 3));
    EXPECT_EQ(RGB(40, 90, 200), page.GetPixel(145, 96));
    EXPECT_EQ(RGB(255, 255, 255), page.GetPixel(156, 50));
    EXPECT_EQ(RGB(255, 255, 255), page.GetPixel(50, 106));
}

TEST(PlotPrinting, PanelIdZeroPrintsThePlotAndACancelPrintsNothing) {
    PlotOutputFixture f;
    GraphPlot* graph = f.Single();
    testing_support::TempDir temp;
    {
        platform::ScriptedUiDriver driver;
        driver.Print(Paper(210, 297, temp.file("plot.pdf")));
        platform::UiDriverScope scope(&driver);
        PlotManagerPrint(f.handle, 0, graph->GetPlotId(), nullptr);
        EXPECT_TRUE(driver.Finished());
    }
    std::string info = RunTool({"/usr/bin/pdfinfo", temp.file("plot.pdf")});
    EXPECT_NE(std::string::npos, info.find("595.276 x 841.89 pts")) << info;

    // The export through a window handle, its dialog cancelled.
    std::filesystem::remove(temp.file("plot.pdf"));
    platform::ScriptedUiDriver cancel; // nothing scripted: the dialog is cancelled
    {
        platform::UiDriverScope scope(&cancel);
        PlotPrintFromWindowHandleWithPlotManager(f.handle, graph->GetPlotId(), f.window.handle);
    }
    ASSERT_EQ(1u, cancel.Events().size());
    EXPECT_EQ(platform::UiEvent::Kind::PrintDialog, cancel.Events()[0].kind);
    EXPECT_EQ(f.window.handle, cancel.Events()[0].window);
    EXPECT_EQ(0, cancel.Events()[0].answer);
    EXPECT_FALSE(std::filesystem::exists(temp.file("plot.pdf")));

    // No window anywhere: no dialog at all.
    graph->SetWindowHandle(nullptr);
    platform::ScriptedUiDriver unused;
    {
        platform::UiDriverScope scope(&unused);
        PlotManagerPrint(f.handle, -1, graph->GetPlotId(), nullptr);
        PlotManagerPrint(9999, -1, graph->GetPlotId(), f.window.handle);
    }
    EXPECT_TRUE(unused.Events().empty());
}
