// Printing plots through the print dialog answered by the UI driver: the
// PDF's page is the chosen paper and orientation (pdfinfo), the picture
// keeps the window's size in millimetres from the page's top-left corner
// and shows what the view shows (pdftoppm), its texts are in the PDF as
// text (pdftotext), a second print is the same page, and a cancelled dialog
// or a plot without a window prints nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "PlotOutputFixture.h"
#include "platform/files.h"
#include "platform/image.h"
#include "platform/text.h"
#include "platform/uidriver.h"
#include "plot/Axis.h"
#include "plot/PlotMetaFile.h"
#include "plot/PlotPictures.h"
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

// The copies a person asks for in the print dialog are in the document: a
// plot printed three times is three equal pages, each with the plot's texts.
TEST(PlotPrinting, TheCopiesChosenAreEqualPagesOfTheDocument) {
    PlotOutputFixture f;
    GraphPlot* graph = f.Single();
    graph->SetTitle(MyString(L"Kopie ä"));
    testing_support::TempDir temp;
    const std::string pdf = temp.file("copies.pdf");
    platform::PrintSetup setup = Paper(210, 297, pdf);
    setup.copies = 3;
    platform::ScriptedUiDriver driver;
    driver.Print(setup);
    {
        platform::UiDriverScope scope(&driver);
        PlotManagerPrint(f.handle, -1, graph->GetPlotId(), nullptr);
    }
    ASSERT_TRUE(driver.Finished());
    const std::string info = RunTool({"/usr/bin/pdfinfo", pdf});
    EXPECT_NE(std::string::npos, info.find("Pages:           3")) << info;
    std::string pages[3];
    for (int page = 1; page <= 3; ++page) {
        SCOPED_TRACE(page);
        const std::string n = std::to_string(page);
        const std::string text = RunTool({"/usr/bin/pdftotext", "-f", n, "-l", n, pdf, "-"});
        EXPECT_NE(std::string::npos, text.find("Kopie \u00e4")) << text;
        const std::string prefix = temp.file("page" + n);
        RunTool({"/usr/bin/pdftoppm", "-r", "48", "-f", n, "-l", n, "-png", "-singlefile", pdf, prefix});
        ASSERT_TRUE(platform::ReadWholeFile(prefix + ".png", &pages[page - 1]));
    }
    EXPECT_TRUE(pages[0] == pages[1] && pages[1] == pages[2]) << "the copies differ";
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

// A graph with two curves and a legend printed on each paper and orientation
// a person chooses: the page is that paper turned as chosen (pdfinfo), the
// title, legend and axis texts are there as text in their order with their
// characters whole (pdftotext), the page shows the view's own picture at its
// size from the top-left corner (pdftoppm at 96 pixels per inch against the
// plot's bitmap at the screen's resolution), and printing again gives the
// same page.
TEST(PlotPrinting, AGraphWithALegendPrintsItsTextsAndPictureOnEveryPaper) {
    PlotOutputFixture f(400, 300);
    GraphPlot* graph = f.Single({L"a", L"b"});
    graph->SetTitle(MyString(L"Größe µ °C"));
    graph->GetXAxis(0)->SetLabel(L"Zeit in s");
    ASSERT_NE(nullptr, graph->GetYAxis(1));
    graph->GetYAxis(0)->SetLabel(L"Wärme µW");
    graph->GetYAxis(1)->SetLabel(L"Länge °C");
    graph->UpdateLegenda();
    testing_support::TempDir temp;
    const std::string view = temp.file("view.png");
    ASSERT_EQ(1, PlotManagerWriteBitmap(f.handle, -1, graph->GetPlotId(), platform::Utf8ToWide(view).c_str(), -1,
                                        -1, 96));
    platform::Image own;
    ASSERT_TRUE(own.Load(view));
    ASSERT_EQ(400, own.Width());

    struct Case {
        const char* name;
        int widthMm, heightMm;
        bool landscape;
        const char* pageSize; // as pdfinfo gives it
    };
    const Case cases[] = {
        {"A4", 210, 297, false, "595.276 x 841.89 pts"},
        {"A4 landscape", 210, 297, true, "841.89 x 595.276 pts"},
        {"letter", 216, 279, false, "612.283 x 790.866 pts"},
        {"A5 landscape", 148, 210, true, "595.276 x 419.528 pts"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string pages[2];
        for (int round = 0; round < 2; ++round) {
            const std::string pdf = temp.file("print" + std::to_string(round) + ".pdf");
            platform::PrintSetup setup = Paper(c.widthMm, c.heightMm, pdf);
            setup.landscape = c.landscape;
            platform::ScriptedUiDriver driver;
            driver.Print(setup);
            {
                platform::UiDriverScope scope(&driver);
                PlotManagerPrint(f.handle, -1, graph->GetPlotId(), nullptr);
            }
            ASSERT_TRUE(driver.Finished());
            const std::string info = RunTool({"/usr/bin/pdfinfo", pdf});
            EXPECT_NE(std::string::npos, info.find("Pages:           1")) << info;
            EXPECT_NE(std::string::npos, info.find("Page size:       " + std::string(c.pageSize))) << info;
            std::string text = RunTool({"/usr/bin/pdftotext", pdf, "-"});
            size_t at = 0;
            for (const char* expected : {"Größe µ °C", "Wärme µW", "Länge °C", "Zeit in s"}) {
                const size_t found = text.find(expected, at);
                EXPECT_NE(std::string::npos, found) << expected << " in order in:\n" << text;
                if (found != std::string::npos) at = found;
            }
            const std::string prefix = temp.file("page" + std::to_string(round));
            RunTool({"/usr/bin/pdftoppm", "-r", "96", "-png", "-singlefile", pdf, prefix});
            ASSERT_TRUE(platform::ReadWholeFile(prefix + ".png", &pages[round]));
        }
        EXPECT_EQ(pages[0], pages[1]) << "a second print differs from the first";
        platform::Image page;
        ASSERT_TRUE(page.Load(temp.file("page0.png")));
        // Dark pixels of the view with no dark pixel of the page within two
        // pixels (and the reverse): the curves, texts and axes are where the
        // view has them; nothing beyond the picture is drawn.
        auto dark = [](COLORREF p) { return GetRValue(p) + GetGValue(p) + GetBValue(p) < 3 * 160; };
        auto near = [&](const platform::Image& image, int x, int y) {
            for (int dy = -2; dy <= 2; ++dy)
                for (int dx = -2; dx <= 2; ++dx) {
                    const int px = x + dx, py = y + dy;
                    if (px >= 0 && py >= 0 && px < image.Width() && py < image.Height() &&
                        dark(image.GetPixel(px, py)))
                        return true;
                }
            return false;
        };
        int viewDark = 0, missed = 0, extra = 0, beyond = 0;
        for (int y = 0; y < page.Height(); ++y)
            for (int x = 0; x < page.Width(); ++x) {
                const bool inPicture = x < own.Width() && y < own.Height();
                if (inPicture && dark(own.GetPixel(x, y))) {
                    ++viewDark;
                    if (!near(page, x, y)) ++missed;
                }
                if (dark(page.GetPixel(x, y))) {
                    if (!inPicture) ++beyond;
                    else if (!near(own, x, y)) ++extra;
                }
            }
        EXPECT_GT(viewDark, 1000);
        EXPECT_LT(missed, viewDark / 50) << "of " << viewDark;
        EXPECT_LT(extra, viewDark / 50) << "of " << viewDark;
        EXPECT_LE(beyond, 3 * (own.Width() + own.Height())) << "drawn past the picture";
    }
}
