// Plots drawn into metafiles: picture sizes and scale factors from the
// requested size and resolution, the frame, fitting onto the reference,
// the plots given back afterwards, the layout of a panel, OpenGL plots
// through their image, and DrawFromDC.
#include "plot/PlotMetaFile.h"

#include <gtest/gtest.h>

#include <cmath>

#include "PlotOutputFixture.h"
#include "platform/dc.h"
#include "testing/Canvas.h"

namespace {

// Plays a closed metafile into a white bitmap of the size given.
void Play(HENHMETAFILE metafile, int width, int height, Canvas& canvas) {
    RECT bounds{0, 0, width, height};
    canvas.dc.PlayMetaFile(metafile, &bounds);
}

} // namespace

TEST(PlotMetaFile, SizeAndScaleFollowTheRequestedSizeAndResolution) {
    struct Case {
        int dpi, width, height;
        int pictureWidth, pictureHeight;
        double scale;
    } cases[] = {
        {-1, 600, -1, 600, 400, 1.0},          // the height follows the window's aspect
        {192, -1, -1, 600, 400, 2.0},          // twice the window's resolution
        {-1, -1, -1, 300, 200, 1.0},           // the window's size
        {0, -1, 100, 150, 100, 1.0},           // the width follows the aspect
        {150, 800, 600, 800, 600, 150.0 / 96}, // both given: kept
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "dpi " << c.dpi << " size " << c.width << " x " << c.height);
        PlotOutputFixture f;
        ScaleProbePlot* probe = new ScaleProbePlot(f.manager);
        f.manager->AddPlot(probe, nullptr);
        f.Curves(probe, {L"a"});
        f.Place(probe);

        CMetaFileDC metafile;
        RECT picture{}, frame{};
        ASSERT_EQ(1, PlotManagerRenderToMetaFile(f.handle, -1, probe->GetPlotId(), c.dpi, 1, nullptr,
                                                 &metafile, &picture, &frame, nullptr, 0, nullptr, c.width,
                                                 c.height, 1.0, 1.0));
        EXPECT_EQ(0, picture.left);
        EXPECT_EQ(0, picture.top);
        EXPECT_EQ(c.pictureWidth, picture.right);
        EXPECT_EQ(c.pictureHeight, picture.bottom);
        // The frame: the picture in 0.01 mm of the screen, 0.1 mm around.
        EXPECT_EQ(-10, frame.left);
        EXPECT_EQ(-10, frame.top);
        EXPECT_NEAR(c.pictureWidth * 2540.0 / 96 + 10, frame.right, 1.0);
        EXPECT_NEAR(c.pictureHeight * 286 * 100.0 / 1080 + 10, frame.bottom, 1.0);
        // Fonts and lines drew scaled, and were given back.
        EXPECT_DOUBLE_EQ(c.scale, probe->seenFontScale);
        EXPECT_DOUBLE_EQ(c.scale, probe->seenLineScale);
        EXPECT_EQ(1, probe->printingDraws);
        EXPECT_EQ(1.0, probe->GetFontScale());
        EXPECT_EQ(1.0, probe->GetLineScale());
        HENHMETAFILE closed = metafile.CloseEnhanced();
        ASSERT_NE(nullptr, closed);
        DeleteEnhMetaFile(closed);
    }
}

TEST(PlotMetaFile, PlotsGetTheirRectanglesAndPlotAreasBack) {
    PlotOutputFixture f;
    PlotPanel* panel = f.Panel();
    GraphPlot* upper = f.InPanel(panel, {L"a"});
    GraphPlot* lower = f.InPanel(panel, {L"b"});
    panel->Draw();
    MyRect upperRect = upper->GetRect(), lowerRect = lower->GetRect();
    MyRect upperArea = upper->GetPlotArea(), lowerArea = lower->GetPlotArea();
    ASSERT_GT(upperRect.Height(), 0);

    CMetaFileDC metafile;
    RECT picture{}, frame{};
    ASSERT_EQ(1, PlotManagerRenderToMetaFile(f.handle, panel->GetPlotPanelId(), -1, -1, 1, nullptr, &metafile,
                                             &picture, &frame, nullptr, 0, nullptr, 900, -1, 1.0, 1.0));
    EXPECT_EQ(900, picture.right);
    EXPECT_EQ(600, picture.bottom);
    EXPECT_TRUE(upper->GetRect() == upperRect);
    EXPECT_TRUE(lower->GetRect() == lowerRect);
    EXPECT_TRUE(upper->GetPlotArea() == upperArea);
    EXPECT_TRUE(lower->GetPlotArea() == lowerArea);

    // Each plot kept its place, scaled onto the picture: the panel drawn
    // three times as large gives the window's picture three times as large.
    HENHMETAFILE closed = metafile.CloseEnhanced();
    ASSERT_NE(nullptr, closed);
    Canvas big(900, 600);
    Play(closed, 900, 600, big);
    DeleteEnhMetaFile(closed);
    for (const MyRect& place : {upperRect, lowerRect}) {
        int dark = 0;
        for (int y = static_cast<int>(place.top * 3); y < place.bottom * 3; y += 2)
            for (int x = static_cast<int>(place.left * 3); x < place.right * 3; x += 2) {
                COLORREF c = big.bitmap.GetPixel(x, y);
                if (GetRValue(c) + GetGValue(c) + GetBValue(c) < 300) ++dark;
            }
        EXPECT_GT(dark, 100);
    }
}

TEST(PlotMetaFile, BadRequestsGiveNoPicture) {
    PlotOutputFixture f;
    GraphPlot* graph = f.Single();
    TestPlot* older = new TestPlot(f.manager, kD3DPlotType);
    f.manager->AddPlot(older, nullptr);
    f.Place(older);
    PlotPanel* empty = f.Panel();
    struct Case {
        const char* what;
        int handle, panel, plot;
        HWND window;
    } cases[] = {
        {"bad handle", 9999, -1, graph->GetPlotId(), nullptr},
        {"no plot", f.handle, -1, -1, nullptr},
        {"unknown plot", f.handle, -1, 777, nullptr},
        {"an older 3D plot alone", f.handle, -1, older->GetPlotId(), nullptr},
        {"unknown panel", f.handle, 55, -1, nullptr},
        {"a panel without plots", f.handle, empty->GetPlotPanelId(), -1, nullptr},
        {"a window that is gone", f.handle, -1, graph->GetPlotId(), reinterpret_cast<HWND>(0x12345)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CMetaFileDC metafile;
        RECT picture{}, frame{};
        EXPECT_EQ(0, PlotManagerRenderToMetaFile(c.handle, c.panel, c.plot, -1, 1, c.window, &metafile,
                                                 &picture, &frame, nullptr, 0, nullptr, -1, -1, 1.0, 1.0));
    }
    graph->SetVisible(0);
    CMetaFileDC metafile;
    RECT picture{}, frame{};
    EXPECT_EQ(0, PlotManagerRenderToMetaFile(f.handle, -1, graph->GetPlotId(), -1, 1, nullptr, &metafile,
                                             &picture, &frame, nullptr, 0, nullptr, -1, -1, 1.0, 1.0));
    // A printer reference that is missing, or a kind that is none.
    graph->SetVisible(1);
    EXPECT_EQ(0, PlotManagerRenderToMetaFile(f.handle, -1, graph->GetPlotId(), -1, 0, nullptr, &metafile,
                                             &picture, &frame, nullptr, 1, nullptr, -1, -1, 1.0, 1.0));
    EXPECT_EQ(0, PlotManagerRenderToMetaFile(f.handle, -1, graph->GetPlotId(), -1, 0, nullptr, &metafile,
                                             &picture, &frame, nullptr, 2, nullptr, -1, -1, 1.0, 1.0));
}

TEST(PlotMetaFile, APictureLargerThanThePrinterPageIsShrunkOntoItKeepingItsAspect) {
    // A plot 6000 pixels wide (1587.5 mm on the screen) printed on A4.
    PlotOutputFixture f;
    GraphPlot* graph = f.Single();
    graph->SetRect(MyRect(0, 0, 6000, 400), 0);
    HDC printer = platform::CreatePrinterDC(210, 297, false, L"", 300);
    CDC page;
    page.Attach(printer);
    CMetaFileDC metafile;
    RECT picture{}, frame{};
    ASSERT_EQ(1, PlotManagerRenderToMetaFile(f.handle, -1, graph->GetPlotId(), -1, 0, nullptr, &metafile,
                                             &picture, &frame, &page, 1, nullptr, -1, -1, 1.0, 1.0));
    int pageWidth = page.GetDeviceCaps(HORZRES);
    EXPECT_EQ(pageWidth, picture.right);
    EXPECT_NEAR(6000.0 / 400.0, static_cast<double>(picture.right) / picture.bottom, 0.05);
    // The frame shrank with it: at most the page's width in 0.01 mm.
    EXPECT_LE(frame.right - frame.left, 21000 + 20);
    EXPECT_GT(frame.right - frame.left, 20500);

    // Without fitting (or small enough) the picture keeps its size in
    // millimetres: 300 screen pixels are 79.375 mm, 937 pixels at 300 dpi.
    graph->SetRect(MyRect(0, 0, 300, 200), 0);
    CMetaFileDC small;
    ASSERT_EQ(1, PlotManagerRenderToMetaFile(f.handle, -1, graph->GetPlotId(), -1, 0, nullptr, &small,
                                             &picture, &frame, &page, 1, nullptr, -1, -1, 1.0, 1.0));
    EXPECT_NEAR(300 * 300.0 / 96, picture.right, 2.0);
    page.Detach();
    DeleteDC(printer);
}

TEST(PlotMetaFile, GLPlotsDrawTheirImageAndOlderScenesAreLeftOut) {
    TestKindRegistration kinds;
    PlotOutputFixture f(400, 200);
    PlotPanel* panel = f.Panel();
    SceneStandIn* scene = new SceneStandIn(f.manager, RGB(10, 200, 30));
    f.manager->AddPlot(scene, panel);
    TestPlot* older = new TestPlot(f.manager, kD3DPlotType);
    older->SetUseWindowsDefaultColors(0);
    older->SetBGColor(RGB(250, 0, 250));
    f.manager->AddPlot(older, panel);
    panel->SetWindowHandle(f.window.handle);
    panel->SetRect(MyRect(0, 0, 400, 200));
    RECT sceneRect;
    scene->GetRect().ToRECT(sceneRect);
    ASSERT_GT(sceneRect.right - sceneRect.left, 0);

    CMetaFileDC metafile;
    RECT picture{}, frame{};
    ASSERT_EQ(1, PlotManagerRenderToMetaFile(f.handle, panel->GetPlotPanelId(), -1, -1, 1, nullptr, &metafile,
                                             &picture, &frame, nullptr, 0, nullptr, -1, -1, 1.0, 1.0));
    EXPECT_EQ(1, scene->renders);
    EXPECT_EQ(sceneRect.right - sceneRect.left, scene->lastSize.cx);
    HENHMETAFILE closed = metafile.CloseEnhanced();
    Canvas canvas(400, 200);
    Play(closed, 400, 200, canvas);
    DeleteEnhMetaFile(closed);
    POINT inScene{(sceneRect.left + sceneRect.right) / 2, (sceneRect.top + sceneRect.bottom) / 2};
    EXPECT_EQ(RGB(10, 200, 30), canvas.bitmap.GetPixel(inScene.x, inScene.y));
    // The older scene's place stays empty.
    RECT olderRect;
    older->GetRect().ToRECT(olderRect);
    EXPECT_EQ(RGB(255, 255, 255),
              canvas.bitmap.GetPixel((olderRect.left + olderRect.right) / 2, olderRect.top + 5));
}

TEST(PlotMetaFile, DrawFromDCDrawsAGraphPlotAndNothingElse) {
    TestKindRegistration kinds;
    PlotOutputFixture f;
    GraphPlot* graph = f.Single();
    Canvas canvas(300, 200, RGB(1, 2, 3));
    DrawFromDC(f.handle, graph->GetPlotId(), canvas.dc.GetSafeHdc());
    EXPECT_EQ(graph->GetPlotBGColor(), canvas.bitmap.GetPixel(150, 100));

    SceneStandIn* scene = new SceneStandIn(f.manager, RGB(9, 9, 9));
    f.manager->AddPlot(scene, nullptr);
    f.Place(scene);
    Canvas untouched(300, 200, RGB(1, 2, 3));
    DrawFromDC(f.handle, scene->GetPlotId(), untouched.dc.GetSafeHdc());
    DrawFromDC(9999, graph->GetPlotId(), untouched.dc.GetSafeHdc());
    DrawFromDC(f.handle, graph->GetPlotId(), nullptr);
    EXPECT_EQ(RGB(1, 2, 3), untouched.bitmap.GetPixel(150, 100));
    EXPECT_EQ(0, scene->renders);
}

TEST(PlotMetaFile, ThePlotBaseFillsAnImageWithItsBackground) {
    PlotOutputFixture f;
    TestPlot plot(f.manager, kVisualPlotType);
    plot.SetUseWindowsDefaultColors(0);
    plot.SetBGColor(RGB(20, 40, 60));
    platform::Image image;
    ASSERT_TRUE(image.Create(8, 5));
    image.dpiX = 150;
    EXPECT_EQ(1, plot.RenderToImage(image));
    EXPECT_EQ(RGB(20, 40, 60), image.GetPixel(7, 4));
    EXPECT_EQ(8, image.Width());
    EXPECT_EQ(150, image.dpiX);
    platform::Image none;
    EXPECT_EQ(0, plot.RenderToImage(none));
}
