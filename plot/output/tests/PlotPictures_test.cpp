// Picture files and clipboard copies of plots: metafile files read back and
// played, bitmap files of every format with their size and resolution, the
// file names of a series of panels, file dialogs answered by the UI driver,
// clipboard copies with and without OpenGL content, the clipboard's
// failures, a graph plot alone as metafile, and the copy of a window.
#include "plot/PlotPictures.h"

#include <gtest/gtest.h>

#include <malloc.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <thread>

#include "PlotOutputFixture.h"
#include "platform/clipboard.h"
#include "platform/dc.h"
#include "platform/files.h"
#include "platform/image.h"
#include "platform/memory.h"
#include "platform/paint.h"
#include "platform/text.h"
#include "platform/uidriver.h"
#include "plot/PlotMetaFile.h"
#include "testing/Canvas.h"
#include "testing/ChildProcess.h"
#include "testing/ImageCompare.h"
#include "testing/PaintedWindow.h"
#include "testing/ScriptedUiDriver.h"
#include "testing/TempDir.h"
#include "testing/TestData.h"

namespace {

namespace fs = std::filesystem;

std::wstring W(const std::string& s) {
    return platform::Utf8ToWide(s);
}

platform::ImageFormat FormatOfFile(const std::string& path) {
    std::string bytes;
    if (!platform::ReadWholeFile(path, &bytes)) return platform::ImageFormat::Unknown;
    return platform::Image::FormatOfData(bytes.data(), bytes.size());
}

// The clipboard's formats and its bitmap (CF_DIB) as an image.
struct ClipboardContent {
    bool metafile = false;
    bool dib = false;
    RECT frame{};
    platform::Image image;
    ClipboardContent() {
        if (!OpenClipboard(nullptr)) return;
        if (HANDLE m = GetClipboardData(CF_ENHMETAFILE)) {
            metafile = true;
            int dpi;
            platform::MetaFileFrame(static_cast<HENHMETAFILE>(m), &frame, &dpi);
        }
        for (UINT f = EnumClipboardFormats(0); f; f = EnumClipboardFormats(f))
            if (f == CF_DIB) dib = true;
        if (dib) {
            HGLOBAL block = GetClipboardData(CF_DIB);
            if (void* data = GlobalLock(block)) {
                image.LoadDib(data, GlobalSize(block));
                GlobalUnlock(block);
            }
        }
        CloseClipboard();
    }
};

// Pixels of `a` with no pixel of `b` within `reach` pixels of the same
// colour (within `tolerance` per channel): the pictures agree up to shifts
// of a pixel or two.
int Unmatched(const CBitmap& a, const CBitmap& b, int reach = 2, int tolerance = 48) {
    CSize size = a.GetSize();
    int count = 0;
    for (int y = 0; y < size.cy; ++y)
        for (int x = 0; x < size.cx; ++x) {
            COLORREF p = a.GetPixel(x, y);
            bool found = false;
            for (int dy = -reach; dy <= reach && !found; ++dy)
                for (int dx = -reach; dx <= reach && !found; ++dx) {
                    COLORREF q = b.GetPixel(x + dx, y + dy);
                    if (q == 0xFFFFFFFFu) continue;
                    found = true;
                    for (int i = 0; i < 3; ++i)
                        if (std::abs(image_compare::Channel(p, i) - image_compare::Channel(q, i)) > tolerance)
                            found = false;
                }
            if (!found) ++count;
        }
    return count;
}

void EmptyTheClipboard() {
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    CloseClipboard();
}

} // namespace

TEST(PlotPictures, BitmapFilesOfEveryFormatHaveTheirSizeAndResolution) {
    PlotOutputFixture f;
    PlotPanel* panel = f.Panel();
    GraphPlot* graph = f.InPanel(panel, {L"a", L"b"});
    graph->SetTitle(MyString(L"Picture"));
    f.InPanel(panel, {L"b"});
    const MyRect placed = graph->GetRect();
    testing_support::TempDir temp;
    const std::string folder = temp.path();
    struct Case {
        const char* name;
        platform::ImageFormat format;
        bool keepsResolution;
    } cases[] = {
        {"plot.png", platform::ImageFormat::Png, true},  {"plot.BMP", platform::ImageFormat::Bmp, true},
        {"plot.gif", platform::ImageFormat::Gif, false}, {"plot.jpg", platform::ImageFormat::Jpeg, true},
        {"plot", platform::ImageFormat::Png, true},     // no extension: PNG
        {"plot.tif", platform::ImageFormat::Png, true}, // not a bitmap choice: PNG under its own name
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string path = folder + "/" + c.name;
        ASSERT_EQ(
            1, PlotManagerWriteBitmap(f.handle, panel->GetPlotPanelId(), -1, W(path).c_str(), 600, -1, 150));
        EXPECT_EQ(c.format, FormatOfFile(path));
        platform::Image read;
        ASSERT_TRUE(read.Load(path, c.format));
        EXPECT_EQ(600, read.Width());
        EXPECT_EQ(400, read.Height());
        if (c.keepsResolution) {
            EXPECT_EQ(150, read.dpiX);
            EXPECT_EQ(150, read.dpiY);
        }
    }
    // The picture itself, drawn at 150 per inch.
    CBitmap png;
    ASSERT_TRUE(png.LoadPng(folder + "/plot.png"));
    EXPECT_TRUE(image_compare::MatchesReference(
        png, testing_support::TestDataFile(__FILE__, "panel_150dpi.png"), 600 * 400 / 400));
    // The plot was given back to its window.
    EXPECT_TRUE(graph->GetRect() == placed);
}

#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
// A process that saves plots as bitmaps for hours keeps no memory per
// picture (each kept the fonts of its drawing read back from a file).
TEST(PlotPictures, BitmapsOfAPlotKeepNoMemory) {
    PlotOutputFixture f;
    GraphPlot* graph = f.Single();
    graph->SetTitle(MyString(L"Picture"));
    testing_support::TempDir temp;
    const std::string path = temp.path() + "/plot.png";
    auto save = [&] {
        return PlotManagerWriteBitmap(f.handle, -1, graph->GetPlotId(), W(path).c_str(), 300, 200, 96);
    };
    for (int i = 0; i < 3; ++i) ASSERT_EQ(1, save());
    const size_t before = mallinfo2().uordblks;
    for (int i = 0; i < 40; ++i) ASSERT_EQ(1, save());
    const long grown = static_cast<long>(mallinfo2().uordblks) - static_cast<long>(before);
    EXPECT_LT(grown, 1L << 20) << "40 pictures kept " << grown << " bytes";
    EXPECT_EQ(platform::ImageFormat::Png, FormatOfFile(path));
}
#endif

TEST(PlotPictures, BitmapFailuresWriteNothing) {
    PlotOutputFixture f;
    GraphPlot* graph = f.Single();
    testing_support::TempDir temp;
    const std::string folder = temp.path();
    std::string path = folder + "/none.png";
    EXPECT_EQ(0, PlotManagerWriteBitmap(9999, -1, graph->GetPlotId(), W(path).c_str(), 100, 100, 96));
    EXPECT_EQ(0, PlotManagerWriteBitmap(f.handle, -1, 777, W(path).c_str(), 100, 100, 96));
    EXPECT_EQ(
        0, PlotManagerWriteBitmap(f.handle, -1, graph->GetPlotId(), W(path).c_str(), 1 << 20, 1 << 20, 96));
    EXPECT_EQ(0, PlotManagerWriteBitmap(f.handle, -1, graph->GetPlotId(),
                                        W(folder + "/missing/x.png").c_str(), 100, 100, 96));
    EXPECT_EQ(0,
              PlotManagerWriteBitmap(f.handle, -1, graph->GetPlotId(), W(path).c_str(), -1, -1, 2147483647));
    EXPECT_FALSE(fs::exists(path));
    // The dialog cancelled.
    platform::ScriptedUiDriver driver;
    driver.CancelFile();
    platform::UiDriverScope scope(&driver);
    EXPECT_EQ(0, PlotManagerWriteBitmap(f.handle, -1, graph->GetPlotId(), L"  ", 100, 100, 96));
    EXPECT_TRUE(driver.Finished());
    EXPECT_TRUE(fs::is_empty(folder));
}

TEST(PlotPictures, TheSaveDialogsFilterGivesTheFormat) {
    PlotOutputFixture f;
    GraphPlot* graph = f.Single();
    testing_support::TempDir temp;
    const std::string folder = temp.path();
    struct Case {
        int filter;
        const char* name;
        platform::ImageFormat format;
    } cases[] = {
        {1, "a", platform::ImageFormat::Png},     {2, "b", platform::ImageFormat::Bmp},
        {3, "c", platform::ImageFormat::Jpeg},    {4, "d", platform::ImageFormat::Gif},
        {4, "e.png", platform::ImageFormat::Png}, // the extension wins
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::ScriptedUiDriver driver;
        std::string path = folder + "/" + c.name;
        driver.File(W(path), c.filter);
        platform::UiDriverScope scope(&driver);
        ASSERT_EQ(1, PlotManagerWriteBitmap(f.handle, -1, graph->GetPlotId(), nullptr, 120, 80, 96));
        EXPECT_EQ(c.format, FormatOfFile(path));
        ASSERT_EQ(1u, driver.Events().size());
        EXPECT_EQ(GetBitmapSaveFileFilter(), driver.Events()[0].text);
    }
}

TEST(PlotPictures, EveryVisiblePanelGetsANumberedFile) {
    PlotOutputFixture f;
    for (int k = 0; k < 4; ++k)
        f.InPanel(f.Panel(), {k % 2 ? L"a" : L"b"});
    f.manager->GetNthPlotPanel(1, 0)->SetVisible(0);
    testing_support::TempDir temp;
    const std::string folder = temp.path();
    ASSERT_EQ(1, PlotManagerWriteBitmap(f.handle, -1, -1, W(folder + "/fig.png").c_str(), 90, 60, 96));
    for (const char* name : {"fig01.png", "fig02.png", "fig03.png"})
        EXPECT_TRUE(fs::exists(folder + "/" + name)) << name;
    EXPECT_FALSE(fs::exists(folder + "/fig04.png"));
    EXPECT_FALSE(fs::exists(folder + "/fig.png"));

    PlotManagerWriteMetaFile(f.handle, -1, -1, W(folder + "/vec.svg").c_str(), -1);
    for (const char* name : {"vec01.svg", "vec02.svg", "vec03.svg"}) {
        HENHMETAFILE read = GetEnhMetaFileW(W(folder + "/" + name).c_str());
        EXPECT_NE(nullptr, read) << name;
        DeleteEnhMetaFile(read);
    }
    EXPECT_FALSE(fs::exists(folder + "/vec04.svg"));
}

TEST(PlotPictures, TheMetafileFileReadsBackAndPlaysIntoTheSamePicture) {
    PlotOutputFixture f;
    PlotPanel* panel = f.Panel();
    f.InPanel(panel, {L"a"});
    f.InPanel(panel, {L"b"});
    testing_support::TempDir temp;
    const std::string folder = temp.path();
    const std::string path = folder + "/panel.svg";
    PlotManagerWriteMetaFile(f.handle, panel->GetPlotPanelId(), -1, W(path).c_str(), -1);
    HENHMETAFILE read = GetEnhMetaFileW(W(path).c_str());
    ASSERT_NE(nullptr, read);
    RECT frame{};
    int dpi = 0;
    ASSERT_TRUE(platform::MetaFileFrame(read, &frame, &dpi));
    EXPECT_EQ(96, dpi);
    EXPECT_NEAR(300 * 2540.0 / 96 + 20, frame.right - frame.left, 2.0);

    // The same drawing made in memory.
    CMetaFileDC drawing;
    RECT picture{}, memoryFrame{};
    ASSERT_EQ(1, PlotManagerRenderToMetaFile(f.handle, panel->GetPlotPanelId(), -1, -1, 0, nullptr, &drawing,
                                             &picture, &memoryFrame, nullptr, 0, nullptr, -1, -1, 1.0, 1.0));
    HENHMETAFILE made = drawing.CloseEnhanced();
    Canvas fromFile(300, 200), fromMemory(300, 200);
    fromFile.dc.PlayMetaFile(read, &picture);
    fromMemory.dc.PlayMetaFile(made, &picture);
    // The file's picture is the drawing played once more into the frame
    // with its border: the same up to a pixel's shift.
    EXPECT_LE(Unmatched(fromFile.bitmap, fromMemory.bitmap), 30);
    EXPECT_LE(Unmatched(fromMemory.bitmap, fromFile.bitmap), 30);
    DeleteEnhMetaFile(read);
    DeleteEnhMetaFile(made);

    // An SVG picture any reader accepts, at its size on paper (300 x 201
    // pixels at 96 per inch are 225 x 150.75 points).
    std::string bytes;
    ASSERT_TRUE(platform::ReadWholeFile(path, &bytes));
    EXPECT_NE(std::string::npos, bytes.find("<svg"));
    child_test::Child parser({"/usr/bin/python3", "-c",
                              "import sys,xml.etree.ElementTree as E;r=E.parse(sys.argv[1]).getroot();"
                              "print(r.tag.split('}')[-1],r.get('width'),r.get('height'))",
                              path});
    ASSERT_TRUE(parser.started());
    EXPECT_EQ("svg 225pt 150.75pt", parser.ReadLine());
    EXPECT_EQ(0, parser.Wait());
}

// A person's absurd resolution never stops the process: at dpi 300000 the
// graph's layout reaches far outside the picture, and its frame (a closed
// polyline of a rectangle's shape) once stopped the script writer. The
// picture is written and reads back, or (beyond what drawing addresses) no
// file is written at all.
TEST(PlotPictures, AnAbsurdResolutionWritesAPictureOrNoneAndNeverStopsTheProcess) {
    PlotOutputFixture f;
    PlotPanel* panel = f.Panel();
    f.InPanel(panel, {L"a"});
    testing_support::TempDir temp;
    for (int dpi : {100000, 300000, 1000000, 2000000000}) {
        SCOPED_TRACE(dpi);
        const std::string path = temp.file("huge" + std::to_string(dpi) + ".svg");
        PlotManagerExportPicture(f.handle, panel->GetPlotPanelId(), -1, nullptr, dpi, 0, W(path).c_str());
        if (!fs::exists(path)) continue;
        HENHMETAFILE read = GetEnhMetaFileW(W(path).c_str());
        EXPECT_NE(nullptr, read);
        if (read) DeleteEnhMetaFile(read);
    }
    EXPECT_TRUE(fs::exists(temp.file("huge300000.svg")));
}

TEST(PlotPictures, MetafileDialogAsksForAnSvgAndACancelWritesNothing) {
    PlotOutputFixture f;
    GraphPlot* graph = f.Single();
    testing_support::TempDir temp;
    const std::string folder = temp.path();
    {
        platform::ScriptedUiDriver driver;
        driver.CancelFile();
        platform::UiDriverScope scope(&driver);
        PlotManagerWriteMetaFile(f.handle, -1, graph->GetPlotId(), nullptr, -1);
        PlotManagerWriteOldStyleMetaFileFromWindow(f.handle, graph->GetPlotId(), f.window.handle, nullptr);
        EXPECT_TRUE(driver.Finished());
        EXPECT_TRUE(fs::is_empty(folder));
    }
    platform::ScriptedUiDriver driver;
    driver.File(W(folder + "/chosen.svg"));
    platform::UiDriverScope scope(&driver);
    PlotManagerWriteMetaFile(f.handle, -1, graph->GetPlotId(), nullptr, -1);
    ASSERT_EQ(1u, driver.Events().size());
    EXPECT_EQ(GetMetafileFileFilter(), driver.Events()[0].text);
    HENHMETAFILE read = GetEnhMetaFileW(W(folder + "/chosen.svg").c_str());
    EXPECT_NE(nullptr, read);
    DeleteEnhMetaFile(read);
}

TEST(PlotPictures, GraphPlotMetafilesAtTheWindowsSize) {
    PlotOutputFixture f(400, 300);
    GraphPlot* graph = f.Single();
    graph->SetRect(MyRect(0, 0, 200, 150), 0); // the window's size counts, not the plot's
    testing_support::TempDir temp;
    const std::string folder = temp.path();

    // Old style: the client area with 10 pixels around, the plot at (10, 10).
    std::string old = folder + "/old.svg";
    PlotManagerWriteOldStyleMetaFileFromWindow(f.handle, graph->GetPlotId(), f.window.handle, W(old).c_str());
    platform::Image oldImage;
    ASSERT_TRUE(oldImage.LoadMetaFile(old));
    EXPECT_EQ(420, oldImage.Width());
    EXPECT_EQ(320, oldImage.Height());
    // The plot's own rectangle (200 x 150) is drawn from (10, 10).
    EXPECT_EQ(RGB(255, 255, 255), oldImage.GetPixel(5, 5));
    EXPECT_TRUE(graph->GetRect() == MyRect(0, 0, 200, 150));

    // Enhanced: the client area in 0.01 mm and 0.1 mm around; the plot
    // spans the client area while it draws and gets its rectangle back.
    std::string enhanced = folder + "/enhanced.svg";
    PlotManagerWriteMetaFileFromWindow(f.handle, graph->GetPlotId(), f.window.handle, W(enhanced).c_str());
    HENHMETAFILE read = GetEnhMetaFileW(W(enhanced).c_str());
    ASSERT_NE(nullptr, read);
    RECT frame{};
    platform::MetaFileFrame(read, &frame, nullptr);
    EXPECT_EQ(-10, frame.left);
    EXPECT_EQ(static_cast<LONG>(400 * 50800.0 / 1920 + 10), frame.right);
    EXPECT_EQ(static_cast<LONG>(300 * 28600.0 / 1080 + 10), frame.bottom);
    DeleteEnhMetaFile(read);
    EXPECT_TRUE(graph->GetRect() == MyRect(0, 0, 200, 150));

    // The same from the window's device context, and to the clipboard.
    HDC dc = GetDC(f.window.handle);
    std::string fromDC = folder + "/dc.svg";
    PlotManagerWriteMetaFileFromDC(f.handle, graph->GetPlotId(), dc, W(fromDC).c_str());
    EXPECT_TRUE(fs::exists(fromDC));
    EmptyTheClipboard();
    PlotManagerCopyMetaFileFromDCToClipboard(f.handle, graph->GetPlotId(), dc);
    ReleaseDC(f.window.handle, dc);
    ClipboardContent content;
    EXPECT_TRUE(content.metafile);
    EXPECT_EQ(frame.right, content.frame.right);

    // Other kinds write nothing.
    TestPlot* other = new TestPlot(f.manager, kVisualPlotType);
    f.manager->AddPlot(other, nullptr);
    PlotManagerWriteMetaFileFromWindow(f.handle, other->GetPlotId(), f.window.handle,
                                       W(folder + "/x.svg").c_str());
    PlotManagerWriteOldStyleMetaFileFromWindow(f.handle, other->GetPlotId(), f.window.handle,
                                               W(folder + "/y.svg").c_str());
    EXPECT_FALSE(fs::exists(folder + "/x.svg"));
    EXPECT_FALSE(fs::exists(folder + "/y.svg"));
}

// Pictures into a folder named with Latin-1 bytes (no UTF-8): the metafiles
// of both styles and a bitmap are written under their own names.
TEST(PlotPictures, PicturesInAFolderNamedWithOtherBytesAreWrittenThere) {
    PlotOutputFixture f(400, 300);
    GraphPlot* graph = f.Single();
    testing_support::TempDir temp;
    const std::string folder = temp.file("bytes-\xE9t\xE9");
    ASSERT_TRUE(fs::create_directory(folder));
    auto wide = [](const std::string& path) { return platform::FileNameToWide(path); };
    PlotManagerWriteOldStyleMetaFileFromWindow(f.handle, graph->GetPlotId(), f.window.handle,
                                               wide(folder + "/ancien-\xE9.svg").c_str());
    PlotManagerWriteMetaFileFromWindow(f.handle, graph->GetPlotId(), f.window.handle,
                                       wide(folder + "/am\xE9lior\xE9.svg").c_str());
    EXPECT_EQ(1, PlotManagerWriteBitmap(f.handle, -1, graph->GetPlotId(), wide(folder + "/image-\xE9.png").c_str(),
                                        200, 150, 96));
    for (const char* name : {"ancien-\xE9.svg", "am\xE9lior\xE9.svg"}) {
        platform::Image read;
        EXPECT_TRUE(read.LoadMetaFile(folder + "/" + name)) << name;
    }
    EXPECT_TRUE(fs::exists(folder + "/image-\xE9.png"));
    size_t entries = 0;
    for (const auto& entry : fs::directory_iterator(temp.path())) entries += entry.is_directory() ? 1 : 0;
    EXPECT_EQ(entries, 1u) << "no folder of another name";
}

TEST(PlotPictures, ClipboardCopiesOfPanelsAndPlots) {
    TestKindRegistration kinds;
    PlotOutputFixture f(300, 200);
    PlotPanel* graphs = f.Panel();
    f.InPanel(graphs, {L"a"});
    f.InPanel(graphs, {L"b"});

    // Graph plots only: the metafile and its bitmap, of the picture's size.
    EmptyTheClipboard();
    PlotManagerCopyPlotWindowToClipboard(f.handle, graphs->GetPlotPanelId(), nullptr, -1);
    {
        ClipboardContent content;
        EXPECT_TRUE(content.metafile);
        ASSERT_TRUE(content.dib);
        EXPECT_EQ(300, content.image.Width());
        EXPECT_EQ(200, content.image.Height());
    }
    // At 192 per inch the picture is twice the window.
    PlotManagerCopyPlotWindowToClipboard(f.handle, graphs->GetPlotPanelId(), nullptr, 192);
    {
        ClipboardContent content;
        EXPECT_TRUE(content.metafile);
        EXPECT_EQ(600, content.image.Width());
        EXPECT_EQ(400, content.image.Height());
    }

    // A panel with a visible GL plot: the bitmap only, the scene in it.
    PlotOutputFixture g(300, 200);
    PlotPanel* mixed = g.Panel();
    g.InPanel(mixed, {L"a"});
    SceneStandIn* scene = new SceneStandIn(g.manager, RGB(200, 20, 20));
    g.manager->AddPlot(scene, mixed);
    mixed->SetWindowHandle(g.window.handle);
    mixed->SetRect(MyRect(0, 0, 300, 200));
    PlotManagerCopyPlotWindowToClipboard(g.handle, mixed->GetPlotPanelId(), nullptr, -1);
    {
        ClipboardContent content;
        EXPECT_FALSE(content.metafile);
        ASSERT_TRUE(content.dib);
        RECT r;
        scene->GetRect().ToRECT(r);
        EXPECT_EQ(RGB(200, 20, 20), content.image.GetPixel((r.left + r.right) / 2, (r.top + r.bottom) / 2));
    }

    // A GL plot alone: its scene rendered straight at the picture's size.
    SceneStandIn* alone = new SceneStandIn(g.manager, RGB(20, 20, 200));
    g.manager->AddPlot(alone, nullptr);
    g.Place(alone);
    scene->renders = 0;
    PlotManagerCopyPlotToClipboard(g.handle, alone->GetPlotId(), nullptr, -1);
    {
        ClipboardContent content;
        EXPECT_FALSE(content.metafile);
        ASSERT_TRUE(content.dib);
        EXPECT_EQ(300, content.image.Width());
        EXPECT_EQ(RGB(20, 20, 200), content.image.GetPixel(150, 100));
    }
    EXPECT_TRUE(alone->GetRect() == MyRect(0, 0, 300, 200));
}

TEST(PlotPictures, AClipboardThatCannotBeOpenedShowsOneMessage) {
    PlotOutputFixture f;
    GraphPlot* graph = f.Single();
    // Another thread holds the clipboard open.
    std::atomic<bool> opened{false}, release{false};
    std::thread owner([&] {
        opened = OpenClipboard(nullptr) != FALSE;
        while (!release)
            std::this_thread::yield();
        CloseClipboard();
    });
    while (!opened)
        std::this_thread::yield();
    platform::ScriptedUiDriver driver;
    driver.MessageBox(IDOK);
    {
        platform::UiDriverScope scope(&driver);
        PlotManagerCopyPlotToClipboard(f.handle, graph->GetPlotId(), nullptr, -1);
    }
    release = true;
    owner.join();
    ASSERT_EQ(1u, driver.Events().size());
    EXPECT_EQ(L"Cannot open the Clipboard", driver.Events()[0].text);
    // Nothing of ours holds it now.
    EXPECT_TRUE(OpenClipboard(nullptr));
    CloseClipboard();

    // A window that is gone gives the same message.
    platform::ScriptedUiDriver again;
    again.MessageBox(IDOK);
    platform::UiDriverScope scope(&again);
    CopyContentsOfWindowToClipBoard(reinterpret_cast<HWND>(0x7777));
    ASSERT_EQ(1u, again.Events().size());
    EXPECT_EQ(L"Cannot open the Clipboard", again.Events()[0].text);
}

TEST(PlotPictures, TheWindowCopyTakesTheClientArea) {
    testing_support::PaintedWindow window(160, 90);
    testing_support::PaintedWindow::Painter() = [&] {
        HDC dc = GetDC(window.handle);
        CDC cdc;
        cdc.Attach(dc);
        cdc.FillSolidRect(0, 0, 160, 90, RGB(30, 60, 90));
        cdc.FillSolidRect(100, 50, 20, 20, RGB(250, 250, 0));
        cdc.Detach();
        ReleaseDC(window.handle, dc);
    };
    EmptyTheClipboard();
    CopyContentsOfWindowToClipBoard(window.handle);
    ASSERT_TRUE(OpenClipboard(nullptr));
    HANDLE bitmap = GetClipboardData(CF_BITMAP);
    ASSERT_NE(nullptr, bitmap);
    CBitmap copy;
    copy.Attach(bitmap);
    EXPECT_EQ(CSize(160, 90), copy.GetSize());
    EXPECT_EQ(RGB(30, 60, 90), copy.GetPixel(5, 5));
    EXPECT_EQ(RGB(250, 250, 0), copy.GetPixel(110, 60));
    copy.Detach();
    CloseClipboard();
}
