// Printing through the library's exports as the host prints a window: the
// placement of its rectangle, pages and jobs, checked in the PDF files with
// pdfinfo and pdftoppm.
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/dc.h"
#include "platform/text.h"
#include "platform/uidriver.h"
#include "platform/winapi.h"
#include "support/PrintExports.h"
#include "support/SupportFrame.h"
#include "testing/ChildProcess.h"
#include "testing/ScriptedUiDriver.h"
#include "testing/TempDir.h"

namespace {

using testing_support::TempDir;

platform::PrintSetup PdfTo(const std::string& path) {
    platform::PrintSetup setup;
    setup.printer = L"PDF";
    setup.outputFile = platform::Utf8ToWide(path);
    return setup;
}

// A window to print and an A4 printer at 600 pixels per inch.
class SupportPrinting : public ::testing::Test {
protected:
    void SetUp() override {
        window_ = CreateWindowExW(0, L"Static", L"diagram", WS_OVERLAPPEDWINDOW, 0, 0, 800, 600, nullptr, nullptr,
                                  nullptr, nullptr);
        ASSERT_NE(window_, nullptr);
    }
    void TearDown() override {
        PrintTerminate();
        SupportTerminate();
        DestroyWindow(window_);
    }
    HWND window_ = nullptr;
};

// The black box of a page rendered by pdftoppm at `dpi` (grey PGM): its
// width and height in rendered pixels (0, 0 when there is none).
std::pair<int, int> BlackBox(const std::string& pdf, int page, int dpi) {
    const std::string stem = pdf + ".page";
    const auto [status, out] = child_test::Run({"/usr/bin/pdftoppm", "-gray", "-r", std::to_string(dpi), "-f",
                                                std::to_string(page), "-l", std::to_string(page), "-singlefile", pdf,
                                                stem});
    EXPECT_EQ(status, 0) << out;
    const std::string bytes = testing_support::ReadFileBytes(stem + ".pgm");
    // "P5\n<w> <h>\n255\n" then the pixels.
    int w = 0, h = 0, max = 0, used = 0;
    if (std::sscanf(bytes.c_str(), "P5 %d %d %d%n", &w, &h, &max, &used) != 3) return {0, 0};
    const size_t start = static_cast<size_t>(used) + 1;
    if (bytes.size() < start + static_cast<size_t>(w) * h) return {0, 0};
    int left = w, top = h, right = -1, bottom = -1;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (static_cast<unsigned char>(bytes[start + static_cast<size_t>(y) * w + x]) < 128) {
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
            }
    if (right < 0) return {0, 0};
    return {right - left + 1, bottom - top + 1};
}

std::string PdfInfo(const std::string& pdf) {
    const auto [status, out] = child_test::Run({"/usr/bin/pdfinfo", pdf});
    EXPECT_EQ(status, 0) << out;
    return out;
}

TEST_F(SupportPrinting, NothingStartsWithoutAJob) {
    int32_t* placement = reinterpret_cast<int32_t*>(0x1);
    EXPECT_EQ(GetPrinterDC(window_, 0, 0, 10, 10, &placement), nullptr);
    EXPECT_EQ(placement, reinterpret_cast<int32_t*>(0x1));
    EXPECT_EQ(PageInitialize(), 0);
    EXPECT_EQ(TerminatePrinterDC(), 0);
    PrintTerminate();
    // Without a UI driver the dialog is cancelled.
    EXPECT_EQ(PrintInitialize(), 0);
    EXPECT_EQ(GetPrinterDC(window_, 0, 0, 10, 10, &placement), nullptr);
}

TEST_F(SupportPrinting, APrintedRectangleKeepsItsSizeOrFillsThePage) {
    // The screen: 508 mm over 1920 pixels, 286 mm over 1080; the page: A4
    // at 600 pixels per inch.
    HDC screen = GetDC(window_);
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(GetDeviceCaps(screen, HORZSIZE), 508);
    ASSERT_EQ(GetDeviceCaps(screen, HORZRES), 1920);
    const int verticalMm = GetDeviceCaps(screen, VERTSIZE), verticalPixels = GetDeviceCaps(screen, VERTRES);
    ReleaseDC(window_, screen);

    struct Case {
        const char* name;
        int x, y, width, height;
        int placedWidth, placedHeight;  // printer pixels
    };
    TempDir dir;
    const std::string pdf = dir.file("placement.pdf");
    platform::ScriptedUiDriver driver;
    driver.Print(PdfTo(pdf));
    platform::UiDriverScope scope(&driver);
    ASSERT_EQ(PrintInitialize(), 1);
    HDC printer = nullptr;
    {
        int32_t* placement = nullptr;
        printer = GetPrinterDC(window_, 0, 0, 1, 1, &placement);
        ASSERT_NE(printer, nullptr);
        TerminatePrinterDC();
    }
    const int pageWidthMm = GetDeviceCaps(printer, HORZSIZE), pageHeightMm = GetDeviceCaps(printer, VERTSIZE);
    const int across = GetDeviceCaps(printer, HORZRES), down = GetDeviceCaps(printer, VERTRES);
    ASSERT_EQ(pageWidthMm, 210);
    ASSERT_EQ(pageHeightMm, 297);
    ASSERT_EQ(across, 4961);
    ASSERT_EQ(down, 7016);
    ASSERT_EQ(verticalMm, 286);
    ASSERT_EQ(verticalPixels, 1080);
    // Worked out by hand from the rule: 0.01 mm = pixels x 100 x 508 / 1920
    // across, x 100 x 286 / 1080 down (each truncated), widened by 10 on
    // every side; a fitting picture keeps its size (4961 x w / 21000 across,
    // 7016 x h / 29700 down), one too wide or too tall fills the page.
    const Case cases[] = {
        // 254..10275 x 519..5544: 10021 x 5025 -> 2367.3 x 1187.05.
        {"fitting", 10, 20, 378, 189, 2367, 1187},
        // 79395 x 26501, wider than the page's 4961 / 7016: 4961 across,
        // 4961 / (79395 / 26501) = 1655.9 down.
        {"too wide", 0, 0, 3000, 1000, 4961, 1655},
        // 13249 x 132427, narrower: 7016 down, 7016 x 13249 / 132427 = 701.9.
        {"too tall", 0, 0, 500, 5000, 701, 7016},
    };
    for (const Case& c : cases) {
        int32_t* placement = nullptr;
        ASSERT_EQ(GetPrinterDC(window_, c.x, c.y, c.width, c.height, &placement), printer) << c.name;
        ASSERT_NE(placement, nullptr);
        EXPECT_EQ(placement[0], 0);
        EXPECT_EQ(placement[1], 0);
        EXPECT_EQ(placement[2], c.placedWidth) << c.name;
        EXPECT_EQ(placement[3], c.placedHeight) << c.name;
        CDC* dc = CDC::FromHandle(printer);
        dc->FillSolidRect(placement[0], placement[1], placement[2], placement[3], RGB(0, 0, 0));
        EXPECT_GT(TerminatePrinterDC(), 0);
        EXPECT_EQ(TerminatePrinterDC(), 0) << "no page";
    }
    PrintTerminate();
    ASSERT_TRUE(std::filesystem::exists(pdf));
    const std::string info = PdfInfo(pdf);
    EXPECT_NE(info.find("Pages:           4"), std::string::npos) << info;
    EXPECT_NE(info.find("Title:           Veltra 4.6 model"), std::string::npos) << info;
    EXPECT_NE(info.find("595.2"), std::string::npos) << "an A4 page: " << info;
    // Rendered at 100 pixels per inch, a placement of n printer pixels is
    // n / 6 pixels across.
    for (int i = 0; i < 3; ++i) {
        const auto [w, h] = BlackBox(pdf, i + 2, 100);
        EXPECT_NEAR(w, cases[i].placedWidth / 6.0, 1.5) << cases[i].name;
        EXPECT_NEAR(h, cases[i].placedHeight / 6.0, 1.5) << cases[i].name;
    }
    EXPECT_TRUE(driver.Finished());
}

TEST_F(SupportPrinting, FurtherPagesAndASecondJob) {
    TempDir dir;
    const std::string first = dir.file("first.pdf"), second = dir.file("second.pdf");
    platform::ScriptedUiDriver driver;
    driver.Print(PdfTo(first)).Print(PdfTo(second));
    platform::UiDriverScope scope(&driver);
    ASSERT_EQ(PrintInitialize(), 1);
    int32_t* placement = nullptr;
    HDC printer = GetPrinterDC(window_, 0, 0, 378, 189, &placement);
    ASSERT_NE(printer, nullptr);
    const int32_t width = placement[2];
    CDC::FromHandle(printer)->FillSolidRect(0, 0, placement[2], placement[3], RGB(0, 0, 0));
    EXPECT_GT(TerminatePrinterDC(), 0);
    placement[2] = 7;  // the host's copy; PageInitialize does not rewrite it
    EXPECT_EQ(PageInitialize(), 1);
    EXPECT_EQ(placement[2], 7);
    CDC::FromHandle(printer)->FillSolidRect(0, 0, width, 100, RGB(0, 0, 0));
    EXPECT_GT(TerminatePrinterDC(), 0);
    EXPECT_EQ(GetPrinterDC(nullptr, 0, 0, 10, 10, &placement), nullptr) << "no window";

    // A new job while one runs ends the first.
    ASSERT_EQ(PrintInitialize(), 1);
    ASSERT_TRUE(std::filesystem::exists(first));
    const std::string info = PdfInfo(first);
    EXPECT_NE(info.find("Pages:           2"), std::string::npos) << info;
    EXPECT_NEAR(BlackBox(first, 2, 100).first, width / 6.0, 1.5);
    ASSERT_NE(GetPrinterDC(window_, 0, 0, 10, 10, &placement), nullptr);
    TerminatePrinterDC();
    PrintTerminate();
    PrintTerminate();
    EXPECT_NE(PdfInfo(second).find("Pages:           1"), std::string::npos);
    EXPECT_TRUE(driver.Finished());
}

// The library as the host loads it carries every export of this area.
TEST(SupportPrintExports, TheLibraryCarriesTheExports) {
    void* library = dlopen(SUPPORT_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << dlerror();
    for (const char* name : {"PrintInitialize", "GetPrinterDC", "PageInitialize", "TerminatePrinterDC", "PrintTerminate"})
        EXPECT_NE(dlsym(library, name), nullptr) << name;
    dlclose(library);
}

}  // namespace
