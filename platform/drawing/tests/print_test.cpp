// Printing to PDF files (read back with pdfinfo), metafiles recorded and
// played into other DCs and written as SVG, and the double-buffer DC.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <string>

#include "platform/dc.h"
#include "platform/files.h"
#include "platform/text.h"
#include "testing/TempDir.h"

namespace {

// The output of a command (its first 4 KB).
std::string Output(const std::string& command) {
    std::string out;
    FILE* p = popen(command.c_str(), "r");
    if (!p) return out;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, p)) > 0) out.append(buffer, n);
    pclose(p);
    return out;
}

bool Exists(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0;
}

struct Canvas {
    CDC dc;
    CBitmap bitmap;
    Canvas(int w, int h) {
        dc.CreateCompatibleDC(nullptr);
        bitmap.CreateBitmap(w, h);
        dc.SelectObject(&bitmap);
        dc.FillSolidRect(0, 0, w, h, RGB(255, 255, 255));
    }
};

}  // namespace

TEST(Printing, ATwoPageJobIsAPdfOfTwoPages) {
    testing_support::TempDir dir;
    std::string path = dir.file("job.pdf");
    CDC printer;
    ASSERT_TRUE(printer.Attach(platform::CreatePrinterDC(210, 297, false, platform::Utf8ToWide(path), 300)));
    EXPECT_TRUE(printer.IsPrinting());
    EXPECT_EQ(300, printer.GetDeviceCaps(LOGPIXELSX));
    EXPECT_EQ(2480, printer.GetDeviceCaps(HORZRES));  // 210 mm at 300 per inch
    EXPECT_EQ(210, printer.GetDeviceCaps(HORZSIZE));
    EXPECT_EQ(DT_RASPRINTER, printer.GetDeviceCaps(TECHNOLOGY));
    EXPECT_EQ(-1, printer.StartPage());  // no document yet
    DOCINFOW info{static_cast<int>(sizeof(DOCINFOW)), L"Veltra 4.6", nullptr, nullptr, 0};
    EXPECT_GT(printer.StartDoc(&info), 0);
    for (int page = 0; page < 2; ++page) {
        EXPECT_GT(printer.StartPage(), 0);
        CPen pen(PS_SOLID, 3, RGB(0, 0, 200));
        CPen* old = printer.SelectObject(&pen);
        printer.Rectangle(300, 300, 2000, 1000);
        printer.SelectObject(old);
        printer.TextOut(400, 500, page == 0 ? L"first page" : L"second page");
        EXPECT_GT(printer.EndPage(), 0);
    }
    EXPECT_FALSE(Exists(path));  // written when the document ends
    EXPECT_GT(printer.EndDoc(), 0);
    EXPECT_EQ(platform::Utf8ToWide(path), platform::PrintedFile(printer.GetSafeHdc()));
    std::string report = Output("pdfinfo " + path + " 2>&1");
    EXPECT_NE(std::string::npos, report.find("Pages:           2")) << report;
    EXPECT_NE(std::string::npos, report.find("Title:           Veltra 4.6")) << report;
    EXPECT_NE(std::string::npos, report.find("595.276 x 841.89 pts (A4)")) << report;
    // The text is in the PDF as text.
    std::string text = Output("pdftotext " + path + " - 2>&1");
    EXPECT_NE(std::string::npos, text.find("second page")) << text;

    // An abandoned job leaves no file; a landscape page is wider than high.
    std::string other = dir.file("abandoned.pdf");
    DOCINFOW second{static_cast<int>(sizeof(DOCINFOW)), L"x", platform::Utf8ToWide(other).c_str(), nullptr, 0};
    EXPECT_GT(printer.StartDoc(&second), 0);
    printer.StartPage();
    printer.TextOut(0, 0, L"gone");
    EXPECT_GT(printer.AbortDoc(), 0);
    EXPECT_FALSE(Exists(other));
    ::DeleteDC(printer.Detach());
    HDC wide = platform::CreatePrinterDC(210, 297, true, L"", 600);
    CDC landscape;
    landscape.Attach(wide);
    EXPECT_GT(landscape.GetDeviceCaps(HORZRES), landscape.GetDeviceCaps(VERTRES));
    ::DeleteDC(landscape.Detach());
}

TEST(Printing, MetafilesRecordPlayScaledAndWriteSvg) {
    testing_support::TempDir dir;
    std::string svg = dir.file("picture.emf");
    // A 100 x 50 pixel picture at 96 per inch: 2645.8 x 1322.9 hundredths of a millimetre.
    RECT frame{0, 0, 2646, 1323};
    CMetaFileDC meta;
    ASSERT_TRUE(meta.CreateEnhanced(nullptr, platform::Utf8ToWide(svg).c_str(), &frame, L"Veltra"));
    EXPECT_EQ(DT_METAFILE, meta.GetDeviceCaps(TECHNOLOGY));
    meta.FillSolidRect(0, 0, 50, 50, RGB(200, 0, 0));
    meta.FillSolidRect(50, 0, 50, 50, RGB(0, 0, 200));
    HENHMETAFILE picture = meta.CloseEnhanced();
    ASSERT_NE(nullptr, picture);
    RECT back;
    int dpi = 0;
    ASSERT_TRUE(platform::MetaFileFrame(picture, &back, &dpi));
    EXPECT_EQ(96, dpi);
    // Played twice as large: each half covers its own 100 x 100 square.
    Canvas c(220, 120);
    RECT bounds{10, 10, 210, 110};
    ASSERT_TRUE(c.dc.PlayMetaFile(picture, &bounds));
    EXPECT_EQ(RGB(200, 0, 0), c.bitmap.GetPixel(20, 20));
    EXPECT_EQ(RGB(200, 0, 0), c.bitmap.GetPixel(105, 105));
    EXPECT_EQ(RGB(0, 0, 200), c.bitmap.GetPixel(115, 20));
    EXPECT_EQ(RGB(255, 255, 255), c.bitmap.GetPixel(5, 5));
    EXPECT_EQ(RGB(255, 255, 255), c.bitmap.GetPixel(212, 50));
    // The file is an SVG picture of the frame's size.
    std::string check = "import sys,xml.etree.ElementTree as E\n"
                        "r=E.parse(sys.argv[1]).getroot()\n"
                        "print(r.tag.split('}')[-1], r.get('width'), r.get('height'))\n";
    std::string script = dir.write("svg.py", check);
    EXPECT_EQ("svg 100pt 50pt\n", Output("python3 " + script + " " + svg));
    // Copies live on their own; a deleted handle is no metafile any more.
    HENHMETAFILE copy = CopyEnhMetaFile(picture, nullptr);
    ASSERT_NE(nullptr, copy);
    EXPECT_TRUE(DeleteEnhMetaFile(picture));
    EXPECT_FALSE(DeleteEnhMetaFile(picture));
    EXPECT_FALSE(platform::MetaFileFrame(picture, nullptr, nullptr));
    Canvas d(100, 50);
    RECT all{0, 0, 100, 50};
    EXPECT_TRUE(d.dc.PlayMetaFile(copy, &all));
    EXPECT_EQ(RGB(0, 0, 200), d.bitmap.GetPixel(75, 25));
    EXPECT_TRUE(DeleteEnhMetaFile(copy));
    // A metafile file that cannot be written gives no metafile.
    HDC bad = CreateEnhMetaFile(nullptr, platform::Utf8ToWide(dir.file("no/such/dir/x.emf")).c_str(), &frame, nullptr);
    ASSERT_NE(nullptr, bad);
    EXPECT_EQ(nullptr, CloseEnhMetaFile(bad));
}

TEST(Printing, DoubleBufferingCopiesOnceAndPrintersAreDrawnDirectly) {
    Canvas c(60, 40);
    {
        CRect area(10, 10, 50, 30);
        CMemDC buffer(&c.dc, &area);
        buffer->FillSolidRect(10, 10, 20, 20, RGB(0, 120, 0));
        buffer->FillSolidRect(0, 0, 60, 40, RGB(0, 0, 120));  // beyond the area: cut off when copied
        buffer->FillSolidRect(30, 10, 20, 20, RGB(0, 120, 0));
        EXPECT_EQ(RGB(255, 255, 255), c.bitmap.GetPixel(20, 20));  // nothing shows before the copy
    }
    EXPECT_EQ(RGB(0, 120, 0), c.bitmap.GetPixel(40, 20));
    EXPECT_EQ(RGB(0, 0, 120), c.bitmap.GetPixel(20, 20));
    EXPECT_EQ(RGB(255, 255, 255), c.bitmap.GetPixel(5, 5));
    EXPECT_EQ(RGB(255, 255, 255), c.bitmap.GetPixel(55, 35));
    CDC printer;
    printer.Attach(platform::CreatePrinterDC(100, 100, false, L"", 300));
    {
        CMemDC direct(&printer);
        EXPECT_EQ(printer.GetSafeHdc(), direct.GetSafeHdc());
    }
    EXPECT_NE(nullptr, printer.GetSafeHdc());
    ::DeleteDC(printer.Detach());
}
