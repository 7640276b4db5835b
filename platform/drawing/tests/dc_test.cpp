// Device contexts over cairo images: shapes, pens, brushes, origin and
// clipping, text through pango, and PNG files.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "platform/dc.h"
#include "testing/TempDir.h"

namespace {

// A memory DC drawing on a white image.
struct Canvas {
    CDC dc;
    CBitmap bitmap;
    // The bitmap must be selected before the fill, because the DC paints into whatever bitmap it
    // holds. Tests then read pixels back either through the DC, in logical coordinates, or from
    // the bitmap, in device coordinates.
    Canvas(int w, int h) {
        dc.CreateCompatibleDC(nullptr);
        bitmap.CreateBitmap(w, h);
        dc.SelectObject(&bitmap);
        dc.FillSolidRect(0, 0, w, h, RGB(255, 255, 255));
    }
};

const COLORREF kWhite = RGB(255, 255, 255);

}  // namespace

TEST(Dc, RectangleOutlineWithThePenInsideWithTheBrush) {
    Canvas c(20, 20);
    CPen pen(PS_SOLID, 1, RGB(255, 0, 0));
    CBrush brush(RGB(0, 0, 255));
    CPen* oldPen = c.dc.SelectObject(&pen);
    CBrush* oldBrush = c.dc.SelectObject(&brush);
    // Covers columns 2 to 11 and rows 3 to 9, so the far corner of the outline is (11, 9), and
    // (12, 9) and (11, 10) lie just outside.
    c.dc.Rectangle(2, 3, 12, 10);
    EXPECT_EQ(RGB(255, 0, 0), c.dc.GetPixel(2, 3));
    EXPECT_EQ(RGB(255, 0, 0), c.dc.GetPixel(11, 9));  // right and bottom edges are exclusive
    EXPECT_EQ(kWhite, c.dc.GetPixel(12, 9));
    EXPECT_EQ(kWhite, c.dc.GetPixel(11, 10));
    EXPECT_EQ(RGB(0, 0, 255), c.dc.GetPixel(6, 6));
    // Selection returns what was there, so it can be put back.
    EXPECT_EQ(&pen, c.dc.SelectObject(oldPen));
    EXPECT_EQ(&brush, c.dc.SelectObject(oldBrush));
    c.dc.SelectStockObject(NULL_BRUSH);
    c.dc.Rectangle(14, 14, 19, 19);
    EXPECT_EQ(kWhite, c.dc.GetPixel(16, 16));  // a null brush leaves the inside
    // With the first pen put back the outline is black again. Column 14 is the left edge, so the
    // null brush has not suppressed the outline as well.
    EXPECT_EQ(RGB(0, 0, 0), c.dc.GetPixel(14, 16));
}

TEST(Dc, LinesStopBeforeTheirEndPoint) {
    Canvas c(10, 10);
    c.dc.MoveTo(1, 5);
    // Paints columns 1 to 7 of row 5 but moves the current position to (8, 5), so a following
    // LineTo would start on the pixel this one left out.
    c.dc.LineTo(8, 5);
    EXPECT_EQ(RGB(0, 0, 0), c.dc.GetPixel(1, 5));
    EXPECT_EQ(RGB(0, 0, 0), c.dc.GetPixel(7, 5));
    EXPECT_EQ(kWhite, c.dc.GetPixel(8, 5));
    // The line must fill row 5 alone. Cairo centres a stroke on its path, so a one-pixel line
    // along a whole coordinate would be smeared over two rows.
    EXPECT_EQ(kWhite, c.dc.GetPixel(4, 4));
    EXPECT_EQ(CPoint(8, 5), c.dc.GetCurrentPosition());
}

TEST(Dc, OriginClipAndSavedStates) {
    Canvas c(30, 30);
    // Taken before the origin and the clip change, so one restore has to undo both.
    int saved = c.dc.SaveDC();
    c.dc.SetViewportOrg(10, 10);
    // The clip is given in logical units, so it has to follow the origin change: here it covers
    // device pixels 10 to 14 each way, while before the change it would cover 0 to 4.
    c.dc.IntersectClipRect(0, 0, 5, 5);
    // Asks for 20 x 20 pixels, of which the clip lets 5 x 5 through.
    c.dc.FillSolidRect(0, 0, 20, 20, RGB(0, 128, 0));
    EXPECT_EQ(RGB(0, 128, 0), c.dc.GetPixel(0, 0));     // logical (0,0) is device (10,10)
    EXPECT_EQ(RGB(0, 128, 0), c.bitmap.GetPixel(14, 14));
    EXPECT_EQ(kWhite, c.bitmap.GetPixel(15, 15));        // clipped
    EXPECT_EQ(kWhite, c.bitmap.GetPixel(9, 9));
    EXPECT_TRUE(c.dc.RestoreDC(saved));
    EXPECT_EQ(CPoint(0, 0), c.dc.GetViewportOrg());
    c.dc.FillSolidRect(20, 20, 5, 5, RGB(1, 2, 3));
    EXPECT_EQ(RGB(1, 2, 3), c.bitmap.GetPixel(22, 22));  // the clip is gone with the state
    // Restoring used up the saved state, so the same number is refused the second time.
    EXPECT_FALSE(c.dc.RestoreDC(saved));
}

TEST(Dc, TextIsDrawnInsideItsExtentWithThePinnedFont) {
    // Windows face names map to a sans, mono or serif family, while a DejaVu name passes through
    // unchanged.
    EXPECT_EQ("DejaVu Sans", platform::FontFamilyFor(L"MS Sans Serif"));
    EXPECT_EQ("DejaVu Sans Condensed", platform::FontFamilyFor(L"DejaVu Sans Condensed"));
    EXPECT_EQ("DejaVu Sans Mono", platform::FontFamilyFor(L"Courier New"));
    EXPECT_EQ("DejaVu Serif", platform::FontFamilyFor(L"Times New Roman"));
    Canvas c(120, 40);
    TEXTMETRICW tm;
    ASSERT_TRUE(c.dc.GetTextMetrics(&tm));
    // 8 points are 8 * 96 / 72 = 10.7 pixels of em size. Ascent and descent together exceed the
    // em, hence the range of 12 to 14.
    EXPECT_GE(tm.tmHeight, 12);  // an 8-point font at 96 pixels per inch
    EXPECT_LE(tm.tmHeight, 14);
    CSize extent = c.dc.GetTextExtent(L"Hello");
    EXPECT_GT(extent.cx, 20);
    EXPECT_LT(extent.cx, 40);
    EXPECT_LT(c.dc.GetTextExtent(L"Hel").cx, extent.cx);
    c.dc.SetBkMode(TRANSPARENT);
    c.dc.TextOut(5, 5, L"Hello");
    int dark = 0, outside = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 120; ++x) {
            COLORREF p = c.bitmap.GetPixel(x, y);
            // Only pixels at least about half dark count as ink, so a faint antialiased fringe
            // outside the extent does not fail the test.
            if (GetRValue(p) > 128) continue;
            bool inside = x >= 5 && x < 5 + extent.cx && y >= 5 && y < 5 + extent.cy;
            (inside ? dark : outside)++;
        }
    // Without this check a TextOut that draws nothing would pass, since no ink would lie outside
    // either.
    EXPECT_GT(dark, 20);
    EXPECT_EQ(0, outside);
}

TEST(Dc, DrawTextWrapsCentresAndMeasures) {
    Canvas c(100, 60);
    RECT r{0, 0, 60, 0};
    int h1 = c.dc.DrawText(L"one", -1, &r, DT_CALCRECT | DT_SINGLELINE);
    // DT_CALCRECT writes the measured size into the rectangle, so the 60-pixel wrapping width has
    // to be set again before the next call.
    r = RECT{0, 0, 60, 0};
    int h3 = c.dc.DrawText(L"one two three four five", -1, &r, DT_CALCRECT | DT_WORDBREAK);
    EXPECT_GE(h3, 2 * h1);  // wrapped onto several lines
    EXPECT_LE(r.right, 60);
    // '&' marks a mnemonic and is not shown.
    RECT m{0, 0, 100, 0};
    c.dc.DrawText(L"&OK", -1, &m, DT_CALCRECT | DT_SINGLELINE);
    EXPECT_EQ(c.dc.GetTextExtent(L"OK").cx, m.right);
    RECT box{0, 0, 100, 20};
    c.dc.DrawText(L"x", -1, &box, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    // The limits start crossed, so if no dark pixel is found maxX stays below minX and the
    // assertion after the loop stops the test.
    int minX = 100, maxX = -1;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 100; ++x)
            if (GetRValue(c.bitmap.GetPixel(x, y)) < 128) minX = std::min(minX, x), maxX = std::max(maxX, x);
    ASSERT_GE(maxX, minX);
    // The middle of the inked columns is compared, not of the text's extent; the tolerance of 3
    // leaves room for the glyph's side bearings and rounding.
    EXPECT_NEAR(50, (minX + maxX) / 2.0, 3);
}

TEST(Dc, BitmapsCopyAndPngRoundTrip) {
    Canvas src(8, 8);
    src.dc.FillSolidRect(2, 2, 3, 3, RGB(200, 10, 20));
    Canvas dst(8, 8);
    // Source pixels (2..5, 2..5) land on (4..7, 0..3). The red patch ends at 4, so (4, 0) is its
    // first corner and (7, 3), copied from (5, 5), is white.
    dst.dc.BitBlt(4, 0, 4, 4, &src.dc, 2, 2, SRCCOPY);
    EXPECT_EQ(RGB(200, 10, 20), dst.bitmap.GetPixel(4, 0));
    EXPECT_EQ(kWhite, dst.bitmap.GetPixel(7, 3));

    testing_support::TempDir dir;
    std::string path = dir.file("image.png");
    ASSERT_TRUE(src.bitmap.SavePng(path));
    CBitmap back;
    ASSERT_TRUE(back.LoadPng(path));
    EXPECT_EQ(CSize(8, 8), back.GetSize());
    EXPECT_EQ(RGB(200, 10, 20), back.GetPixel(3, 3));
    // The invalid value differs from white, which is 0x00FFFFFF, so a read outside cannot pass for
    // a background pixel.
    EXPECT_EQ(0xFFFFFFFFu, back.GetPixel(8, 0));  // outside
    // An independent reader agrees on the size and the image data's length.
    std::string script = "import struct,zlib,sys\n"
                         "d=open(sys.argv[1],'rb').read()\n"
                         "assert d[:8]==b'\\x89PNG\\r\\n\\x1a\\n'\n"
                         "w,h,bits,ct=struct.unpack('>IIBB',d[16:26])\n"
                         "i=8;idat=b''\n"
                         "while i<len(d):\n"
                         " n=struct.unpack('>I',d[i:i+4])[0];t=d[i+4:i+8]\n"
                         " if t==b'IDAT': idat+=d[i+8:i+8+n]\n"
                         " i+=12+n\n"
                         "raw=zlib.decompress(idat)\n"
                         "ch={2:3,6:4}[ct]\n"
                         "print(w,h,len(raw)==h*(1+w*ch*bits//8))\n";
    // The script joins the IDAT chunks and inflates them. Each row is one filter byte plus its
    // samples: 8 rows of 8 RGBA pixels at 8 bits give 8 * (1 + 32) = 264 bytes, and RGB gives 8 *
    // (1 + 24) = 200.
    std::string scriptPath = dir.write("read.py", script);
    std::string command = "python3 " + scriptPath + " " + path;
    FILE* p = popen(command.c_str(), "r");
    ASSERT_NE(nullptr, p);
    char line[64] = {0};
    // fgets returns null when the script printed nothing, as when one of its own asserts fails;
    // popen passes on standard output only.
    ASSERT_NE(nullptr, fgets(line, sizeof line, p));
    pclose(p);
    EXPECT_STREQ("8 8 True\n", line);

    std::string bad = dir.write("bad.png", "not a png");
    CBitmap none;
    EXPECT_FALSE(none.LoadPng(bad));
    std::string error;
    // The parent directory does not exist, so the save has to fail and put a reason in the error
    // string.
    EXPECT_FALSE(src.bitmap.SavePng(dir.file("missing/dir/x.png"), &error));
    EXPECT_FALSE(error.empty());
}
