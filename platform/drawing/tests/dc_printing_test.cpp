// Printing to PDF files (read back with pdfinfo), metafiles recorded and
// played into other DCs, written as SVG and read back, and the double-buffer
// DC.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "testing/ImageCompare.h"
#include "platform/dc.h"
#include "platform/image.h"
#include "platform/files.h"
#include "platform/text.h"
#include "testing/LogCapture.h"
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
    const std::wstring otherWide = platform::Utf8ToWide(other);
    DOCINFOW second{static_cast<int>(sizeof(DOCINFOW)), L"x", otherWide.c_str(), nullptr, 0};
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

// A printer DC that makes copies puts each page that many times, the copies
// of a page right after it.
TEST(Printing, CopiesOfEachPageFollowIt) {
    testing_support::TempDir dir;
    const std::string path = dir.file("copies.pdf");
    CDC printer;
    ASSERT_TRUE(printer.Attach(platform::CreatePrinterDC(210, 297, false, platform::Utf8ToWide(path), 300)));
    EXPECT_FALSE(platform::SetPrinterCopies(printer.GetSafeHdc(), 0));
    EXPECT_TRUE(platform::SetPrinterCopies(printer.GetSafeHdc(), 2));
    EXPECT_GT(printer.StartDoc(L"copies"), 0);
    for (const wchar_t* text : {L"first page", L"second page"}) {
        printer.StartPage();
        printer.TextOut(400, 500, text);
        EXPECT_GT(printer.EndPage(), 0);
    }
    EXPECT_GT(printer.EndDoc(), 0);
    ::DeleteDC(printer.Detach());
    std::string report = Output("pdfinfo " + path + " 2>&1");
    EXPECT_NE(std::string::npos, report.find("Pages:           4")) << report;
    const char* expected[] = {"first page", "first page", "second page", "second page"};
    for (int page = 1; page <= 4; ++page) {
        const std::string n = std::to_string(page);
        std::string text = Output("pdftotext -f " + n + " -l " + n + " " + path + " - 2>&1");
        EXPECT_EQ(text.substr(0, text.find('\n')), expected[page - 1]) << "page " << page;
    }
    EXPECT_FALSE(platform::SetPrinterCopies(nullptr, 2));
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
    // The file is an SVG picture of the frame's size: 26.46 x 13.23 mm are
    // 75 x 37.5 points.
    std::string check = "import sys,xml.etree.ElementTree as E\n"
                        "r=E.parse(sys.argv[1]).getroot()\n"
                        "print(r.tag.split('}')[-1], r.get('width'), r.get('height'))\n";
    std::string script = dir.write("svg.py", check);
    EXPECT_EQ("svg 75pt 37.5pt\n", Output("python3 " + script + " " + svg));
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

TEST(Printing, AMetafileFileReadBackPlaysTheSameDrawing) {
    testing_support::TempDir dir;
    std::string file = dir.file("drawing.emf");
    RECT frame{0, 0, 4233, 2117};  // 160 x 80 pixels at 96 per inch
    CMetaFileDC meta;
    ASSERT_TRUE(meta.CreateEnhanced(nullptr, platform::Utf8ToWide(file).c_str(), &frame, L"Veltra"));
    CBrush hatch(HS_DIAGCROSS, RGB(0, 120, 0));
    CPen pen(PS_SOLID, 3, RGB(180, 0, 0));
    meta.SelectObject(&hatch);
    meta.SelectObject(&pen);
    meta.Ellipse(5, 5, 75, 75);
    meta.FillSolidRect(90, 10, 60, 20, RGB(0, 0, 200));
    CFont font;
    font.CreatePointFont(120, L"Arial");
    meta.SelectObject(&font);
    meta.SetBkMode(TRANSPARENT);
    meta.TextOut(85, 40, L"Plot 1");
    HENHMETAFILE recorded = meta.CloseEnhanced();
    ASSERT_NE(nullptr, recorded);

    HENHMETAFILE read = GetEnhMetaFile(platform::Utf8ToWide(file).c_str());
    ASSERT_NE(nullptr, read);
    RECT back;
    int dpi = 0;
    ASSERT_TRUE(platform::MetaFileFrame(read, &back, &dpi));
    EXPECT_EQ(96, dpi);
    EXPECT_EQ(frame.right, back.right);
    EXPECT_EQ(frame.bottom, back.bottom);
    // Both played at their size and at twice it.
    for (int scale : {1, 2}) {
        Canvas a(160 * scale, 80 * scale), b(160 * scale, 80 * scale);
        RECT bounds{0, 0, 160 * scale, 80 * scale};
        ASSERT_TRUE(a.dc.PlayMetaFile(recorded, &bounds));
        ASSERT_TRUE(b.dc.PlayMetaFile(read, &bounds));
        EXPECT_EQ(0, image_compare::Differing(a.bitmap, b.bitmap, 8)) << "scale " << scale;
        EXPECT_EQ(RGB(0, 0, 200), b.bitmap.GetPixel(120 * scale, 20 * scale));
    }
    EXPECT_TRUE(DeleteEnhMetaFile(read));
    EXPECT_TRUE(DeleteEnhMetaFile(recorded));

    // A picture recorded without a frame (its size is what was drawn).
    std::string unframed = dir.file("unframed.emf");
    HDC dc = CreateEnhMetaFile(nullptr, platform::Utf8ToWide(unframed).c_str(), nullptr, nullptr);
    ASSERT_NE(nullptr, dc);
    CDC::FromHandle(dc)->FillSolidRect(10, 20, 30, 40, RGB(0, 150, 0));
    HENHMETAFILE drawn = CloseEnhMetaFile(dc);
    ASSERT_NE(nullptr, drawn);
    HENHMETAFILE again = GetEnhMetaFile(platform::Utf8ToWide(unframed).c_str());
    ASSERT_NE(nullptr, again);
    Canvas a(30, 40), b(30, 40);
    RECT bounds{0, 0, 30, 40};
    ASSERT_TRUE(a.dc.PlayMetaFile(drawn, &bounds));
    ASSERT_TRUE(b.dc.PlayMetaFile(again, &bounds));
    EXPECT_EQ(RGB(0, 150, 0), a.bitmap.GetPixel(15, 20));
    EXPECT_EQ(0, image_compare::Differing(a.bitmap, b.bitmap, 8));
    DeleteEnhMetaFile(drawn);
    DeleteEnhMetaFile(again);
}

TEST(Printing, MetafileFilesThatAreNotWholeAreRefused) {
    testing_support::TempDir dir;
    std::string file = dir.file("whole.emf");
    RECT frame{0, 0, 1000, 1000};
    HDC dc = CreateEnhMetaFile(nullptr, platform::Utf8ToWide(file).c_str(), &frame, nullptr);
    ASSERT_NE(nullptr, dc);
    CDC* meta = CDC::FromHandle(dc);
    meta->FillSolidRect(0, 0, 10, 10, RGB(1, 2, 3));
    HENHMETAFILE whole = CloseEnhMetaFile(dc);
    ASSERT_NE(nullptr, whole);
    DeleteEnhMetaFile(whole);
    std::string bytes;
    ASSERT_TRUE(platform::ReadWholeFile(file, &bytes));
    size_t data = bytes.find("check=\"");
    ASSERT_NE(std::string::npos, data);
    size_t script = bytes.find('>', data) + 1;

    std::string flipped = bytes;
    flipped[script + 10] = flipped[script + 10] == 'A' ? 'B' : 'A';
    std::string badNumber = bytes;
    badNumber.replace(bytes.find("dpi=\"") + 5, 2, "x9");
    // A script that would write a file when played, with a well-formed seal
    // that this installation did not make.
    const std::string forged =
        "<?xml version=\"1.0\"?><svg width=\"10\" height=\"10\">\n"
        "<metadata id=\"drawing-replay\" picture=\"0 0 10 10\" frame=\"0 0 1000 1000\" dpi=\"96\" size=\"76\" "
        "check=\"" + std::string(64, '0') + "\">"
        "JSFDYWlyb1NjcmlwdAo8PCAvd2lkdGggMTAgL2hlaWdodCAxMCA+PiBpbWFnZSBkdXAgKHB3bmVkLnBuZykgd3JpdGUtdG8tcG5nCg=="
        "</metadata></svg>";
    struct Case {
        const char* what;
        std::string bytes;
    };
    const Case cases[] = {
        {"a plain picture", "<?xml version=\"1.0\"?><svg width=\"10\" height=\"10\"></svg>"},
        {"a script sealed elsewhere", forged},
        {"cut short", bytes.substr(0, script + 40)},
        {"one character changed", flipped},
        {"a damaged number", badNumber},
        {"empty", ""},
    };
    std::vector<std::wstring> logged;
    {
        testing_support::LogCapture log;
        for (const Case& k : cases) {
            std::string path = dir.write("damaged.emf", k.bytes);
            SetLastError(0);
            EXPECT_EQ(nullptr, GetEnhMetaFile(platform::Utf8ToWide(path).c_str())) << k.what;
            EXPECT_EQ((DWORD)ERROR_INVALID_DATA, GetLastError()) << k.what;
        }
        logged = log.texts();
    }
    EXPECT_EQ(std::size(cases), logged.size());
    EXPECT_EQ(nullptr, GetEnhMetaFile(platform::Utf8ToWide(dir.file("missing.emf")).c_str()));
    EXPECT_EQ((DWORD)ERROR_FILE_NOT_FOUND, GetLastError());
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

TEST(Printing, AMetafileFileBecomesAnImageOfItsOwnSizeOrTheSizeAsked) {
    testing_support::TempDir dir;
    std::string file = dir.file("picture.svg");
    RECT frame{0, 0, 5292, 2646};  // 200 x 100 pixels at 96 per inch
    CMetaFileDC meta;
    ASSERT_TRUE(meta.CreateEnhanced(nullptr, platform::Utf8ToWide(file).c_str(), &frame, nullptr));
    meta.FillSolidRect(0, 0, 100, 100, RGB(200, 0, 0));
    HENHMETAFILE closed = meta.CloseEnhanced();
    ASSERT_NE(nullptr, closed);
    DeleteEnhMetaFile(closed);

    platform::Image own;
    ASSERT_TRUE(own.LoadMetaFile(file));
    EXPECT_EQ(200, own.Width());
    EXPECT_EQ(100, own.Height());
    EXPECT_EQ(RGB(200, 0, 0), own.GetPixel(50, 50));
    EXPECT_EQ(RGB(255, 255, 255), own.GetPixel(150, 50));  // over white

    platform::Image asked;
    asked.dpiX = asked.dpiY = 300;
    ASSERT_TRUE(asked.LoadMetaFile(file, 400, 200));
    EXPECT_EQ(400, asked.Width());
    EXPECT_EQ(RGB(200, 0, 0), asked.GetPixel(190, 100));
    EXPECT_EQ(RGB(255, 255, 255), asked.GetPixel(210, 100));
    EXPECT_EQ(300, asked.dpiX);  // a size asked for keeps the resolution

    std::string error;
    platform::Image none;
    EXPECT_FALSE(none.LoadMetaFile(dir.file("missing.svg"), 0, 0, &error));
    EXPECT_FALSE(error.empty());
    std::string other = dir.write("other.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\"/>");
    EXPECT_FALSE(none.LoadMetaFile(other, 0, 0, &error));
    EXPECT_FALSE(none.IsValid());
}

TEST(Printing, ScreenDCsAnswerTheScreensMetricsAndMetafilesCanBeFlaggedPrinting) {
    Canvas small(40, 30);
    EXPECT_EQ(1920, small.dc.GetDeviceCaps(HORZRES));
    EXPECT_EQ(1080, small.dc.GetDeviceCaps(VERTRES));
    EXPECT_EQ(508, small.dc.GetDeviceCaps(HORZSIZE));
    EXPECT_EQ(286, small.dc.GetDeviceCaps(VERTSIZE));
    EXPECT_EQ(96, small.dc.GetDeviceCaps(LOGPIXELSX));

    CMetaFileDC meta;
    ASSERT_TRUE(meta.CreateEnhanced(&small.dc, nullptr, nullptr, nullptr));
    EXPECT_FALSE(meta.IsPrinting());
    meta.SetPrinting(TRUE);
    EXPECT_TRUE(meta.IsPrinting());
    DeleteEnhMetaFile(meta.CloseEnhanced());
}

#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
#include <malloc.h>
// Reading a metafile file with text and playing it keeps no memory once the
// metafile is deleted: a process that reads drawings for hours must not grow
// with each. The fonts a file carries stay in the drawing library's font
// caches for a while (a bounded number of them), so the readings counted
// come after enough to fill those.
TEST(Printing, ReadingMetafileFilesAgainAndAgainKeepsNoMemory) {
    testing_support::TempDir dir;
    std::string file = dir.file("plot.emf");
    RECT frame{0, 0, 4233, 2117};
    CMetaFileDC meta;
    ASSERT_TRUE(meta.CreateEnhanced(nullptr, platform::Utf8ToWide(file).c_str(), &frame, L"Veltra"));
    CPen pen(PS_SOLID, 1, RGB(0, 0, 180));
    meta.SelectObject(&pen);
    for (int i = 0; i < 50; ++i) meta.LineTo(i % 160, (i * 7) % 80);
    CFont font;
    font.CreatePointFont(90, L"Arial");
    meta.SelectObject(&font);
    meta.SetBkMode(TRANSPARENT);
    meta.TextOut(10, 40, L"time [s]");
    HENHMETAFILE recorded = meta.CloseEnhanced();
    ASSERT_NE(nullptr, recorded);
    DeleteEnhMetaFile(recorded);
    auto readAndPlay = [&] {
        platform::Image picture;
        ASSERT_TRUE(picture.LoadMetaFile(file, 160, 80));
    };
    for (int i = 0; i < 300; ++i) readAndPlay();
    const size_t before = mallinfo2().uordblks;
    for (int i = 0; i < 100; ++i) readAndPlay();
    const size_t after = mallinfo2().uordblks;
    const long grown = static_cast<long>(after) - static_cast<long>(before);
    EXPECT_LT(grown, 1L << 20) << "100 readings kept " << grown << " bytes";
}
#endif

// In a folder named with Latin-1 bytes (no UTF-8) a metafile is written and
// read back, and a printed document is written and named, under the folder's
// own name.
TEST(Printing, FilesInAFolderNamedWithOtherBytesKeepTheirNames) {
    testing_support::TempDir dir;
    const std::string folder = dir.file("bytes-\xE9t\xE9");
    ASSERT_EQ(0, mkdir(folder.c_str(), 0700));
    const std::string file = folder + "/picture-\xE9.svg";
    RECT frame{0, 0, 5292, 2646};
    CMetaFileDC meta;
    ASSERT_TRUE(meta.CreateEnhanced(nullptr, platform::FileNameToWide(file).c_str(), &frame, nullptr));
    meta.FillSolidRect(0, 0, 100, 100, RGB(200, 0, 0));
    HENHMETAFILE closed = meta.CloseEnhanced();
    ASSERT_NE(nullptr, closed);
    DeleteEnhMetaFile(closed);
    platform::Image picture;
    std::string error;
    ASSERT_TRUE(picture.LoadMetaFile(file, 0, 0, &error)) << error;
    EXPECT_EQ(RGB(200, 0, 0), picture.GetPixel(50, 50));

    const std::string printed = folder + "/printed-\xE9.pdf";
    CDC printer;
    ASSERT_TRUE(printer.Attach(platform::CreatePrinterDC(210, 297, false, platform::FileNameToWide(printed), 300)));
    ASSERT_GT(printer.StartDoc(L"bytes"), 0);
    printer.TextOut(100, 100, L"kept");
    printer.EndPage();
    ASSERT_GT(printer.EndDoc(), 0);
    EXPECT_TRUE(Exists(printed));
    EXPECT_EQ(platform::FileNameToWide(printed), platform::PrintedFile(printer.GetSafeHdc()));
    ::DeleteDC(printer.Detach());
}

// A document whose file cannot be written fails and says so: EndDoc answers
// -1, the platform log names the file, the printer names no printed file
// (not the one of the job before), and an earlier file is left as it was.
TEST(Printing, ADocumentThatCannotBeWrittenFailsAndSaysSo) {
    testing_support::TempDir dir;
    const std::string written = dir.file("written.pdf");
    CDC printer;
    ASSERT_TRUE(printer.Attach(platform::CreatePrinterDC(210, 297, false, platform::Utf8ToWide(written), 300)));
    ASSERT_GT(printer.StartDoc(L"first"), 0);
    printer.TextOut(100, 100, L"kept");
    printer.EndPage();
    ASSERT_GT(printer.EndDoc(), 0);
    ASSERT_EQ(platform::Utf8ToWide(written), platform::PrintedFile(printer.GetSafeHdc()));
    std::string before;
    ASSERT_TRUE(platform::ReadWholeFile(written, &before));

    const std::string folder = dir.file("folder.pdf");
    ASSERT_EQ(0, mkdir(folder.c_str(), 0700));
    struct Case {
        const char* what;
        std::string file;
    };
    const Case cases[] = {
        {"a missing folder", dir.file("missing/lost.pdf")},
        {"a folder of that name", folder},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::wstring wide = platform::Utf8ToWide(c.file);
        DOCINFOW info{static_cast<int>(sizeof(DOCINFOW)), L"second", wide.c_str(), nullptr, 0};
        testing_support::LogCapture log;
        ASSERT_GT(printer.StartDoc(&info), 0);
        printer.TextOut(100, 100, L"lost");
        printer.EndPage();
        EXPECT_EQ(-1, printer.EndDoc());
        EXPECT_EQ(L"", platform::PrintedFile(printer.GetSafeHdc()));
        EXPECT_NE(std::string::npos, log.text().find(c.file)) << log.text();
    }
    std::string after;
    ASSERT_TRUE(platform::ReadWholeFile(written, &after));
    EXPECT_EQ(before, after);
    ::DeleteDC(printer.Detach());
}

// Rectangles, and paths of their shape, reaching far left of a metafile's
// picture (a zoomed-in plot's bars, a wide background) are written to its file and read back with what
// shows of them: the file's script cannot hold a rectangle reaching 9999
// pixels left of the origin, and writing one stopped the process. A frame
// beyond what drawing can address gives no metafile.
TEST(Printing, RectanglesFarLeftOfAMetafileAreWrittenWithTheirVisiblePart) {
    testing_support::TempDir dir;
    RECT frame{0, 0, 5292, 2646};  // 200 x 100 pixels at 96 per inch
    struct Draw {
        const char* what;
        std::function<void(CDC&, int left)> draw;
    };
    const Draw draws[] = {
        {"FillRect", [](CDC& dc, int left) {
             CBrush red(RGB(200, 0, 0));
             dc.FillRect(CRect(left, 10, 100, 90), &red);
         }},
        {"FillSolidRect", [](CDC& dc, int left) { dc.FillSolidRect(left, 10, 100 - left, 80, RGB(200, 0, 0)); }},
        {"Rectangle", [](CDC& dc, int left) {
             CBrush red(RGB(200, 0, 0));
             CBrush* old = dc.SelectObject(&red);
             dc.Rectangle(left, 10, 100, 90);
             dc.SelectObject(old);
         }},
        {"opaque text box", [](CDC& dc, int left) {
             dc.SetBkColor(RGB(200, 0, 0));
             CRect box(left, 10, 100, 90);
             dc.ExtTextOut(0, 0, ETO_OPAQUE, &box, L"", 0);
         }},
        // Paths of a rectangle's shape that are no rectangle call: a plot's
        // frame drawn at a huge scale.
        {"Polygon", [](CDC& dc, int left) {
             CBrush red(RGB(200, 0, 0));
             CPen pen(PS_SOLID, 1, RGB(200, 0, 0));
             CBrush* oldBrush = dc.SelectObject(&red);
             CPen* oldPen = dc.SelectObject(&pen);
             const POINT corners[] = {{left, 10}, {99, 10}, {99, 89}, {left, 89}};
             dc.Polygon(corners, 4);
             dc.SelectObject(oldPen);
             dc.SelectObject(oldBrush);
         }},
        {"closed Polyline", [](CDC& dc, int left) {
             CPen wide(PS_SOLID, 80, RGB(200, 0, 0));
             CPen* old = dc.SelectObject(&wide);
             const POINT corners[] = {{left, 50}, {59, 50}, {59, 51}, {left, 51}, {left, 50}};
             dc.Polyline(corners, 5);
             dc.SelectObject(old);
         }},
        {"clip region", [](CDC& dc, int left) {
             CRgn region;
             region.CreateRectRgn(left, 10, 100, 90);
             dc.SelectClipRgn(&region);
             dc.FillSolidRect(-20, -20, 240, 140, RGB(200, 0, 0));
             dc.SelectClipRgn(nullptr);
         }},
    };
    for (const Draw& d : draws)
        for (int left : {-9000, -12000, -100000, -5000000}) {
            SCOPED_TRACE(std::string(d.what) + " from " + std::to_string(left));
            const std::string file = dir.file("far.svg");
            CMetaFileDC meta;
            ASSERT_TRUE(meta.CreateEnhanced(nullptr, platform::Utf8ToWide(file).c_str(), &frame, nullptr));
            d.draw(meta, left);
            HENHMETAFILE closed = meta.CloseEnhanced();
            ASSERT_NE(nullptr, closed);
            DeleteEnhMetaFile(closed);
            platform::Image back;
            ASSERT_TRUE(back.LoadMetaFile(file));
            ASSERT_EQ(200, back.Width());
            EXPECT_EQ(RGB(200, 0, 0), back.GetPixel(1, 50));
            EXPECT_EQ(RGB(200, 0, 0), back.GetPixel(95, 50));
            EXPECT_EQ(RGB(255, 255, 255), back.GetPixel(150, 50));
            EXPECT_EQ(RGB(255, 255, 255), back.GetPixel(50, 95));
        }
    // A frameless metafile keeps what was drawn far left: its picture is
    // what was drawn.
    CMetaFileDC frameless;
    ASSERT_TRUE(frameless.CreateEnhanced(nullptr, nullptr, nullptr, nullptr));
    frameless.FillSolidRect(-12000, 0, 100, 50, RGB(200, 0, 0));
    HENHMETAFILE drawn = frameless.CloseEnhanced();
    ASSERT_NE(nullptr, drawn);
    Canvas c(100, 50);
    RECT all{0, 0, 100, 50};
    ASSERT_TRUE(c.dc.PlayMetaFile(drawn, &all));
    EXPECT_EQ(RGB(200, 0, 0), c.bitmap.GetPixel(50, 25));
    DeleteEnhMetaFile(drawn);
    // A frame no drawing can address gives no metafile.
    for (RECT huge : {RECT{0, 0, 230000000, 100}, RECT{-230000000, 0, 100, 100}}) {
        SetLastError(0);
        EXPECT_EQ(nullptr, CreateEnhMetaFile(nullptr, nullptr, &huge, nullptr));
        EXPECT_EQ(static_cast<DWORD>(ERROR_INVALID_PARAMETER), GetLastError());
    }
}
