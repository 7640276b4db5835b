// Every drawing primitive into a memory DC compared with a reference image;
// text measurement and rotation; clip regions; mapping modes; raster
// operations, masked blits and the binary raster operations of pens and
// brushes.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "testing/ImageCompare.h"
#include "platform/dc.h"
#include "testing/TempDir.h"

namespace {

const COLORREF kWhite = RGB(255, 255, 255);
const COLORREF kBlack = RGB(0, 0, 0);

// Ties a memory DC to a bitmap that is selected and filled from the start. The tests draw through
// `dc` and mostly read back from `bitmap`, whose coordinates are plain pixels that no mapping mode
// or clip region affects.
struct Canvas {
    CDC dc;
    CBitmap bitmap;
    Canvas(int w, int h, COLORREF fill = kWhite) {
        dc.CreateCompatibleDC(nullptr);
        bitmap.CreateBitmap(w, h);
        dc.SelectObject(&bitmap);
        dc.FillSolidRect(0, 0, w, h, fill);
    }
};

// The bounding box of pixels darker than mid grey; empty when none.
CRect DarkBox(const CBitmap& b) {
    CSize size = b.GetSize();
    // The box starts inside out, so the first dark pixel sets all four sides. Right and bottom lie
    // one past the last pixel: a single one at (3, 4) gives (3, 4, 4, 5).
    CRect box(size.cx, size.cy, -1, -1);
    for (int y = 0; y < size.cy; ++y)
        for (int x = 0; x < size.cx; ++x)
            if (GetRValue(b.GetPixel(x, y)) < 128 && GetGValue(b.GetPixel(x, y)) < 128) {
                box.left = std::min<LONG>(box.left, x), box.top = std::min<LONG>(box.top, y);
                box.right = std::max<LONG>(box.right, x + 1), box.bottom = std::max<LONG>(box.bottom, y + 1);
            }
    // A right side still at -1 means that no pixel qualified. Blue is not tested, so pure blue ink
    // would count as dark.
    if (box.right < 0) box.SetRectEmpty();
    return box;
}

// Draws one of each primitive.
void DrawAll(CDC& dc) {
    const int styles[] = {PS_SOLID, PS_DASH, PS_DOT, PS_DASHDOT, PS_DASHDOTDOT};
    for (int i = 0; i < 5; ++i) {
        CPen pen(styles[i], 0, RGB(0, 0, 160));
        CPen* old = dc.SelectObject(&pen);
        dc.MoveTo(5, 5 + 4 * i);
        dc.LineTo(75, 5 + 4 * i);
        // The pen lives for one turn of the loop and must leave the DC before it is destroyed.
        dc.SelectObject(old);
    }
    CPen wide(PS_SOLID, 5, RGB(200, 0, 0));
    CPen* oldPen = dc.SelectObject(&wide);
    dc.MoveTo(10, 35);
    dc.LineTo(70, 55);
    dc.SelectObject(oldPen);

    CBrush solid(RGB(255, 200, 0));
    CBrush* oldBrush = dc.SelectObject(&solid);
    dc.Rectangle(85, 5, 125, 35);
    dc.RoundRect(130, 5, 175, 35, 14, 10);
    dc.Ellipse(180, 5, 235, 35);
    CBrush hatch(HS_DIAGCROSS, RGB(0, 120, 0));
    // `oldBrush` keeps the brush from before the first selection. The brushes chosen in between
    // are not remembered, and that first one is put back after the polygons.
    dc.SelectObject(&hatch);
    // The last two points set directions from the centre (110, 65): the first lies to the right
    // and the second straight up. Drawn counterclockwise, that is the upper right quarter.
    dc.Pie(85, 40, 135, 90, 135, 65, 110, 40);
    // From the right of the centre (165, 65) counterclockwise to its left, so the upper half is
    // closed off by a straight line.
    dc.Chord(140, 40, 190, 90, 190, 65, 140, 65);
    dc.Arc(195, 40, 235, 80, 235, 60, 195, 60);
    POINT star[] = {{30, 65}, {45, 110}, {5, 80}, {55, 80}, {15, 110}};
    // The star's outline crosses itself. WINDING fills its middle as well, which the alternate
    // mode would leave empty.
    dc.SetPolyFillMode(WINDING);
    CBrush blue(RGB(80, 80, 255));
    dc.SelectObject(&blue);
    dc.Polygon(star, 5);
    POINT zig[] = {{60, 70}, {70, 100}, {80, 70}, {90, 100}};
    dc.Polyline(zig, 4);
    dc.SelectObject(oldBrush);

    CBitmap tile;
    tile.CreateBitmap(4, 4);
    {
        // The inner block ends the DC's life before the pattern brush is made, so the tile is no
        // longer selected anywhere by then.
        CDC t;
        t.CreateCompatibleDC(nullptr);
        t.SelectObject(&tile);
        t.FillSolidRect(0, 0, 4, 4, RGB(255, 255, 255));
        t.FillSolidRect(0, 0, 2, 2, RGB(160, 0, 160));
        t.FillSolidRect(2, 2, 2, 2, RGB(160, 0, 160));
    }
    CBrush pattern;
    pattern.CreatePatternBrush(&tile);
    CRect patch(95, 95, 135, 115);
    dc.FillRect(&patch, &pattern);

    CFont font;
    font.CreatePointFont(90, L"Arial");
    CFont* oldFont = dc.SelectObject(&font);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(kBlack);
    dc.TextOut(140, 95, L"Text 123");
    LOGFONTW lf{};
    lf.lfHeight = -12;
    lf.lfWeight = FW_BOLD;
    lf.lfItalic = 1;
    lf.lfUnderline = 1;
    // Angles are in tenths of a degree, so 900 turns the text by 90 degrees and it reads upwards.
    lf.lfEscapement = 900;
    std::wcscpy(lf.lfFaceName, L"Times New Roman");
    CFont turned;
    turned.CreateFontIndirect(&lf);
    dc.SelectObject(&turned);
    dc.TextOut(222, 155, L"Up");
    dc.SelectObject(oldFont);

    for (int i = 0; i < 20; ++i) dc.SetPixel(5 + 2 * i, 120, RGB(255, 0, 0));
    dc.PatBlt(60, 115, 30, 10, DSTINVERT);
    Canvas src(10, 10, RGB(0, 200, 200));
    src.dc.FillSolidRect(0, 0, 5, 5, RGB(120, 60, 0));
    // Stretched by three, the brown 5 x 5 corner of the source covers 15 x 15 pixels.
    dc.StretchBlt(5, 125, 30, 30, &src.dc, 0, 0, 10, 10, SRCCOPY);
    // The source is combined with the background by exclusive or: (0, 200, 200) over (230, 230,
    // 230) gives (230, 46, 46).
    dc.BitBlt(40, 130, 10, 10, &src.dc, 0, 0, SRCINVERT);
    RECT frame{60, 130, 110, 155};
    dc.Draw3dRect(&frame, RGB(255, 255, 255), RGB(90, 90, 90));
    RECT focus{115, 130, 160, 155};
    dc.DrawFocusRect(&focus);
}

}  // namespace

TEST(Primitives, EveryPrimitiveMatchesItsReferenceImage) {
    Canvas c(240, 160, RGB(230, 230, 230));
    DrawAll(c.dc);
    const std::string reference = std::string(VELTRA_TEST_DATA_DIR) + "/primitives.png";
    // In this mode the run replaces the reference and then skips, since comparing the image with
    // itself would prove nothing.
    if (image_compare::WriteReference()) {
        ASSERT_TRUE(c.bitmap.SavePng(reference));
        GTEST_SKIP() << "reference written to " << reference;
    }
    CBitmap expected;
    ASSERT_TRUE(expected.LoadPng(reference)) << reference;
    ASSERT_EQ(expected.GetSize(), c.bitmap.GetSize());
    int differing = image_compare::Differing(c.bitmap, expected);
    // 38400 pixels divided by 500 allow 76 to differ.
    if (differing > 240 * 160 / 500) {
        std::string actual = testing_support::TestHome() + "/primitives_actual.png";
        c.bitmap.SavePng(actual);
        // A failure that does not end the test, so the check on the comparison itself still runs.
        ADD_FAILURE() << differing << " pixels differ; rendering saved as " << actual;
    }
    // The comparison notices one shape out of place.
    Canvas moved(240, 160, RGB(230, 230, 230));
    DrawAll(moved.dc);
    CBrush b(RGB(255, 200, 0));
    // Paints background over the first rectangle. Its area of 40 x 30 is 1200 pixels, far above
    // the 76 allowed, so a missing shape cannot slip through the tolerance.
    moved.dc.FillSolidRect(85, 5, 40, 30, RGB(230, 230, 230));
    EXPECT_GT(image_compare::Differing(moved.bitmap, expected), 240 * 160 / 500);
}

TEST(Primitives, PenWidthsStylesAndEdgesAreThoseOfARasterDevice) {
    Canvas c(60, 40);
    // A dotted cosmetic line alternates; in OPAQUE mode its gaps take the background colour.
    CPen dots(PS_DOT, 0, kBlack);
    c.dc.SelectObject(&dots);
    c.dc.SetBkColor(RGB(0, 255, 0));
    c.dc.MoveTo(0, 2);
    c.dc.LineTo(30, 2);
    EXPECT_EQ(kBlack, c.dc.GetPixel(0, 2));
    // x = 4 falls into the first gap of the dotted line. The DC has not been told otherwise and is
    // still in OPAQUE mode.
    EXPECT_EQ(RGB(0, 255, 0), c.dc.GetPixel(4, 2));
    c.dc.SetBkMode(TRANSPARENT);
    // A fresh row, so the green gaps of the first line cannot be mistaken for this one's.
    c.dc.MoveTo(0, 5);
    c.dc.LineTo(30, 5);
    EXPECT_EQ(kWhite, c.dc.GetPixel(4, 5));
    // A geometric pen is as wide as asked; a wide dashed pen draws solid.
    CPen wide(PS_DASH, 4, RGB(0, 0, 255));
    c.dc.SelectObject(&wide);
    c.dc.MoveTo(0, 20);
    c.dc.LineTo(50, 20);
    int covered = 0;
    // Counts pen-coloured pixels down column 25; rows 14 to 26 leave room on both sides of the
    // line at y = 20.
    for (int y = 14; y < 27; ++y) covered += c.dc.GetPixel(25, y) == RGB(0, 0, 255);
    EXPECT_EQ(4, covered);
    // Every pixel from 0 to 47 must have the pen colour, which a line with dashes would fail at
    // its first gap.
    for (int x = 0; x < 48; ++x) ASSERT_EQ(RGB(0, 0, 255), c.dc.GetPixel(x, 20)) << x;
}

TEST(Primitives, TextExtentsGrowWithTheTextAndTheFontSize) {
    Canvas c(10, 10);
    struct Case {
        int height;
        const wchar_t* face;
    };
    const Case cases[] = {{-8, L"Arial"}, {-12, L"Arial"}, {-20, L"Arial"}, {-12, L"Courier New"}, {-24, L"Times New Roman"}};
    int lastHeight = 0;
    for (const Case& k : cases) {
        LOGFONTW lf{};
        lf.lfHeight = k.height;
        std::wcscpy(lf.lfFaceName, k.face);
        CFont f;
        f.CreateFontIndirect(&lf);
        c.dc.SelectObject(&f);
        CSize one = c.dc.GetTextExtent(L"W"), three = c.dc.GetTextExtent(L"WWW"), ten = c.dc.GetTextExtent(L"WWWWWWWWWW");
        // Loose bounds that allow for rounding and spacing: three letters must be wider than two,
        // and ten wider than three groups of three.
        EXPECT_GT(three.cx, 2 * one.cx) << k.height;
        EXPECT_GT(ten.cx, 3 * three.cx) << k.height;
        EXPECT_EQ(one.cy, ten.cy);
        TEXTMETRICW tm;
        ASSERT_TRUE(c.dc.GetTextMetrics(&tm));
        EXPECT_GE(tm.tmHeight, -k.height);
        // For a height of -12 the line may be 12 to 20 pixels high, since 12 * 3 / 2 + 2 is 20.
        EXPECT_LE(tm.tmHeight, -k.height * 3 / 2 + 2);
        // The Arial cases are listed from small to large, so each must be higher than the last;
        // other faces are left out of this chain. Wrapping the literal in std::wstring compares
        // the text and not the pointers.
        if (k.face == std::wstring(L"Arial")) {
            EXPECT_GT(one.cy, lastHeight);
            lastHeight = one.cy;
        }
        // Selects a stock font so that `f` is out of the DC before it is destroyed at the end of
        // the turn.
        c.dc.SelectStockObject(DEFAULT_GUI_FONT);
    }
    // Point sizes follow the DC's resolution: a 10-point font is 13 pixels high at 96 per inch.
    CFont ten;
    // The size is in tenths of a point: 100 is 10 points, and 10 * 96 / 72 is 13.3, rounded to 13.
    // The stored height is negative because it means character height.
    ten.CreatePointFont(100, L"Arial", &c.dc);
    LOGFONTW lf;
    ten.GetLogFont(&lf);
    EXPECT_EQ(-13, lf.lfHeight);
    // In a mapping mode, extents come back in logical units: twice the
    // pixels per unit gives half the logical width for the same font in pixels.
    CSize pixels = c.dc.GetTextExtent(L"Mapping");
    c.dc.SetMapMode(MM_ANISOTROPIC);
    c.dc.SetWindowExt(1, 1);
    c.dc.SetViewportExt(2, 2);
    LOGFONTW half{};
    // Integer division cuts -5.5 to -5, which at two pixels per unit asks for characters of 10
    // pixels.
    half.lfHeight = -11 / 2;
    CFont small;
    small.CreateFontIndirect(&half);
    c.dc.SelectObject(&small);
    CSize logical = c.dc.GetTextExtent(L"Mapping");
    // The tolerance of three units absorbs the rounding of the font height and of the glyph
    // widths.
    EXPECT_NEAR(pixels.cx / 2.0, logical.cx, 3);
    c.dc.SelectStockObject(DEFAULT_GUI_FONT);
}

TEST(Primitives, RotatedTextTurnsAroundItsReferencePoint) {
    struct Case {
        int escapement;
        UINT align;
        // Where the ink lies relative to the reference point (80, 80).
        bool above, below, left, right;
    };
    const Case cases[] = {
        {0, TA_LEFT | TA_TOP, false, true, false, true},
        {900, TA_LEFT | TA_TOP, true, false, false, true},   // reads upwards, glyphs to the right
        {2700, TA_LEFT | TA_TOP, false, true, true, false},  // reads downwards, glyphs to the left
        {1800, TA_LEFT | TA_TOP, true, false, true, false},  // upside down
        {0, TA_RIGHT | TA_BASELINE, true, false, true, false},
    };
    for (const Case& k : cases) {
        Canvas c(160, 160);
        LOGFONTW lf{};
        lf.lfHeight = -16;
        // Both angles are set alike, so the letters turn together with the line they stand on.
        lf.lfEscapement = lf.lfOrientation = k.escapement;
        CFont f;
        f.CreateFontIndirect(&lf);
        c.dc.SelectObject(&f);
        c.dc.SetBkMode(TRANSPARENT);
        c.dc.SetTextAlign(k.align);
        c.dc.TextOut(80, 80, L"Turned");
        CRect ink = DarkBox(c.bitmap);
        ASSERT_FALSE(ink.IsRectEmpty()) << k.escapement;
        CSize extent = c.dc.GetTextExtent(L"Turned");
        bool vertical = k.escapement == 900 || k.escapement == 2700;
        // GetTextExtent measures along the text, so for upright lines its width is compared with
        // the height of the ink. For level lines the cell height includes space above and below
        // the letters, hence the wider tolerance.
        EXPECT_NEAR(vertical ? extent.cx : extent.cy, ink.Height(), vertical ? 6 : 10) << k.escapement;
        // The expected value may be false as well, so each case also states on which sides the ink
        // must not lie.
        auto check = [&](bool expected, bool actual, const char* side) {
            EXPECT_EQ(expected, actual) << "escapement " << k.escapement << " align " << k.align << ": " << side;
        };
        // Two pixels of slack around the reference point at 80 allow for strokes that reach
        // slightly past it.
        check(k.above, ink.bottom <= 82, "above");
        check(k.below, ink.top >= 78, "below");
        check(k.left, ink.right <= 82, "left");
        check(k.right, ink.left >= 78, "right");
    }
}

TEST(Primitives, ClipRegionsRectanglesAndSavedStates) {
    Canvas c(100, 100);
    CRgn ellipse;
    ASSERT_TRUE(ellipse.CreateEllipticRgn(10, 10, 90, 90));
    EXPECT_TRUE(ellipse.PtInRegion(50, 50));
    // (12, 12) is inside the bounding box but outside the curve, so a region kept as a mere
    // rectangle would fail here.
    EXPECT_FALSE(ellipse.PtInRegion(12, 12));
    EXPECT_EQ(COMPLEXREGION, c.dc.SelectClipRgn(&ellipse));
    // Saved with the ellipse selected and before the hole is cut, so restoring gives the ellipse
    // back whole.
    int saved = c.dc.SaveDC();
    EXPECT_EQ(COMPLEXREGION, c.dc.ExcludeClipRect(40, 40, 60, 60));
    RECT box;
    EXPECT_EQ(COMPLEXREGION, c.dc.GetClipBox(&box));
    // The box encloses what is left of the clip, and a hole in the middle does not shrink it.
    EXPECT_EQ(CRect(10, 10, 90, 90), CRect(box));
    EXPECT_FALSE(c.dc.PtVisible(50, 50));
    c.dc.FillSolidRect(0, 0, 100, 100, RGB(200, 0, 0));
    EXPECT_EQ(RGB(200, 0, 0), c.bitmap.GetPixel(30, 50));
    EXPECT_EQ(kWhite, c.bitmap.GetPixel(50, 50));  // the excluded hole
    EXPECT_EQ(kWhite, c.bitmap.GetPixel(12, 12));  // outside the ellipse
    EXPECT_EQ(kWhite, c.bitmap.GetPixel(95, 50));
    // Restoring brings the hole back into the clip; removing the region clears it.
    ASSERT_TRUE(c.dc.RestoreDC(saved));
    EXPECT_TRUE(c.dc.PtVisible(50, 50));
    c.dc.SelectClipRgn(nullptr);
    EXPECT_TRUE(c.dc.PtVisible(2, 2));
    // Combining: XOR of two overlapping squares leaves their overlap out.
    CRgn a, b, x;
    a.CreateRectRgn(0, 0, 20, 20);
    b.CreateRectRgn(10, 10, 30, 30);
    // CombineRgn writes into an existing region, so `x` first needs one, even if it is empty.
    x.CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(COMPLEXREGION, x.CombineRgn(&a, &b, RGN_XOR));
    EXPECT_TRUE(x.PtInRegion(5, 5));
    EXPECT_FALSE(x.PtInRegion(15, 15));
    EXPECT_TRUE(x.PtInRegion(25, 25));
    EXPECT_EQ(SIMPLEREGION, x.CombineRgn(&a, &b, RGN_AND));
    RECT r;
    x.GetRgnBox(&r);
    EXPECT_EQ(CRect(10, 10, 20, 20), CRect(r));
    // A region minus itself is empty. It also leaves `x` without any point, so what it holds
    // further down must come from the copy through `alias`.
    EXPECT_EQ(NULLREGION, x.CombineRgn(&a, &a, RGN_DIFF));
    // A combined region keeps its handle: another object attached to it for
    // the combination leaves the owner's handle valid, with the result.
    HGDIOBJ handle = x.m_hObject;
    {
        CRgn alias;
        ASSERT_TRUE(alias.Attach(handle));
        EXPECT_EQ(SIMPLEREGION, alias.CombineRgn(&b, nullptr, RGN_COPY));
        // Without this the destructor of `alias` would delete the region that `x` still refers to.
        alias.Detach();
    }
    EXPECT_EQ(handle, x.m_hObject);
    // (25, 25) lies in `b` alone and (5, 5) in `a` alone, so `x` now holds the copy of `b`.
    EXPECT_TRUE(x.PtInRegion(25, 25));
    EXPECT_FALSE(x.PtInRegion(5, 5));
    // A clip region is in device pixels: the viewport origin does not move it.
    Canvas d(40, 40);
    CRgn corner;
    corner.CreateRectRgn(0, 0, 10, 10);
    d.dc.SelectClipRgn(&corner);
    d.dc.SetViewportOrg(5, 5);
    // Moved by the viewport origin, the fill begins at device pixel 5, while the clip still ends
    // before 10. Pixels 5 to 9 in each direction turn black, 4 is never filled and 10 is clipped.
    d.dc.FillSolidRect(0, 0, 40, 40, kBlack);
    EXPECT_EQ(kBlack, d.bitmap.GetPixel(9, 9));
    EXPECT_EQ(kWhite, d.bitmap.GetPixel(10, 10));
    EXPECT_EQ(kWhite, d.bitmap.GetPixel(4, 4));
}

TEST(Primitives, MappingModesMapLogicalUnitsAsTheDeviceDoes) {
    struct Case {
        int mode;
        SIZE windowExt, viewportExt;
        POINT windowOrg, viewportOrg;
        POINT logical, device;
    };
    // Worked examples: 254 units of 0.1 mm are one inch, so 96 pixels, and the metric and English
    // modes count y upwards. In the first anisotropic case x is 50 * 200 / 100 + 10 = 110 and y is
    // 40 * -50 / 100 + 90 = 70. With a window origin of 5 and a scale of 3, 10 becomes 15.
    const Case cases[] = {
        {MM_TEXT, {0, 0}, {0, 0}, {0, 0}, {10, 20}, {5, 5}, {15, 25}},
        {MM_LOMETRIC, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {254, -254}, {96, 96}},
        {MM_HIENGLISH, {0, 0}, {0, 0}, {0, 0}, {0, 100}, {1000, -500}, {96, 148}},
        {MM_TWIPS, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {1440, 720}, {96, -48}},
        {MM_ANISOTROPIC, {100, 100}, {200, -50}, {0, 0}, {10, 90}, {50, 40}, {110, 70}},
        {MM_ANISOTROPIC, {10, 10}, {30, 30}, {5, 5}, {0, 0}, {10, 10}, {15, 15}},
        // Isotropic: the larger scale shrinks to the smaller (2 per unit).
        {MM_ISOTROPIC, {100, 100}, {200, 400}, {0, 0}, {0, 0}, {30, 30}, {60, 60}},
    };
    for (const Case& k : cases) {
        Canvas c(200, 200);
        c.dc.SetMapMode(k.mode);
        // Zero extents in the table mean that the mode's own scale is used. The window extent is
        // set before the viewport extent because the isotropic mode adjusts the viewport to the
        // window.
        if (k.windowExt.cx) c.dc.SetWindowExt(k.windowExt);
        if (k.viewportExt.cx) c.dc.SetViewportExt(k.viewportExt);
        c.dc.SetWindowOrg(k.windowOrg);
        c.dc.SetViewportOrg(k.viewportOrg);
        POINT p = k.logical;
        c.dc.LPtoDP(&p);
        EXPECT_EQ(CPoint(k.device), CPoint(p)) << "mode " << k.mode;
        // `p` still holds the device point, so this maps it back, and the pair of calls must end
        // at the starting point.
        c.dc.DPtoLP(&p);
        EXPECT_EQ(CPoint(k.logical), CPoint(p)) << "mode " << k.mode;
    }
    // Drawing follows the mapping: a square of 100 x 100 logical units in a
    // y-up mapping of 0.5 pixels per unit.
    Canvas c(100, 100);
    c.dc.SetMapMode(MM_ANISOTROPIC);
    c.dc.SetWindowExt(200, 200);
    // The negative height turns y upwards, and the origin set next moves logical zero to the
    // bottom edge of the bitmap.
    c.dc.SetViewportExt(100, -100);
    c.dc.SetViewportOrg(0, 100);
    c.dc.FillSolidRect(20, 20, 100, 100, RGB(0, 0, 200));  // logical (20,20)-(120,120): device (10,40)-(60,90)
    // The samples lie on the border pixels of the filled square: column 10 and row 89 are its
    // first column and last row, and 59 and 40 the opposite ones. The three white samples lie just
    // outside.
    EXPECT_EQ(RGB(0, 0, 200), c.bitmap.GetPixel(10, 89));
    EXPECT_EQ(RGB(0, 0, 200), c.bitmap.GetPixel(59, 40));
    EXPECT_EQ(kWhite, c.bitmap.GetPixel(9, 89));
    EXPECT_EQ(kWhite, c.bitmap.GetPixel(60, 60));
    EXPECT_EQ(kWhite, c.bitmap.GetPixel(30, 39));
    EXPECT_EQ(CSize(100, -100), c.dc.GetViewportExt());
    // A geometric pen scales with the mapping; a cosmetic one stays one pixel.
    auto thickness = [&](int width) {
        // 200 logical units cover the whole bitmap at half a pixel each, so every measurement
        // starts on white.
        c.dc.FillSolidRect(0, 0, 200, 200, kWhite);
        CPen pen(PS_SOLID, width, kBlack);
        CPen* old = c.dc.SelectObject(&pen);
        c.dc.MoveTo(0, 100);
        c.dc.LineTo(200, 100);  // device y 50
        c.dc.SelectObject(old);
        int n = 0;
        // Counts down column 50 in device pixels, across the level line.
        for (int y = 0; y < 100; ++y) n += c.bitmap.GetPixel(50, y) == kBlack;
        return n;
    };
    EXPECT_EQ(1, thickness(0));
    // 10 logical units at half a pixel each are 5 pixels.
    EXPECT_EQ(5, thickness(10));
}

TEST(Primitives, RasterOperationsCombinePatternSourceAndDestination) {
    // The red bytes 0xF0 and 0x3C contain all four pairings of source and destination bits, so
    // operations that combine these two give different results: 0x30 for "and", 0xCC for exclusive
    // or.
    const COLORREF src = RGB(0xF0, 0x0F, 0x55), dst = RGB(0x3C, 0xC3, 0xAA), pat = RGB(0x81, 0x18, 0x66);
    auto bits = [](COLORREF c) { return static_cast<uint32_t>(c) & 0xFFFFFF; };
    struct Case {
        DWORD rop;
        uint32_t expected;
    };
    uint32_t S = bits(src), D = bits(dst), P = bits(pat), M = 0xFFFFFF;
    // The complement also sets the top byte, which is no part of the colour, so the results are
    // cut with M to 24 bits.
    const Case cases[] = {
        {SRCCOPY, S},          {SRCPAINT, S | D},       {SRCAND, S & D},         {SRCINVERT, S ^ D},
        {SRCERASE, S & ~D & M}, {NOTSRCCOPY, ~S & M},   {NOTSRCERASE, ~(S | D) & M}, {MERGECOPY, P & S},
        {MERGEPAINT, (~S | D) & M}, {PATCOPY, P},        {PATINVERT, P ^ D},      {DSTINVERT, ~D & M},
        {BLACKNESS, 0},        {WHITENESS, M},
    };
    for (const Case& k : cases) {
        Canvas source(4, 4, src), dest(4, 4, dst);
        CBrush brush(pat);
        dest.dc.SelectObject(&brush);
        // The copy covers a 2 x 2 block at (1, 1), which leaves a border where the destination
        // must stay unchanged.
        ASSERT_TRUE(dest.dc.BitBlt(1, 1, 2, 2, &source.dc, 0, 0, k.rop)) << std::hex << k.rop;
        EXPECT_EQ(k.expected, bits(dest.bitmap.GetPixel(1, 1))) << std::hex << k.rop;
        EXPECT_EQ(D, bits(dest.bitmap.GetPixel(0, 0))) << std::hex << k.rop;  // outside the block
    }
    // PatBlt refuses operations that need a source.
    Canvas d(4, 4);
    EXPECT_FALSE(d.dc.PatBlt(0, 0, 4, 4, SRCCOPY));
    EXPECT_TRUE(d.dc.PatBlt(0, 0, 4, 4, BLACKNESS));
    EXPECT_EQ(kBlack, d.bitmap.GetPixel(3, 3));
}

// Copies take every pixel from its place in the source, white where the
// source rectangle leaves the bitmap, at their size and stretched.
TEST(Primitives, CopiesTakeEachPixelFromItsPlaceAndWhiteOutsideTheSource) {
    // Red gives the column and green the row, so each source pixel is unique and one taken from a
    // wrong place shows. None of them is white or equal to the destination's fill.
    Canvas source(9, 7, kWhite);
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 9; ++x) source.dc.SetPixel(x, y, RGB(20 * x, 30 * y, 5 * (x + y)));
    struct Case {
        int x, y, w, h, sx, sy, sw, sh;
    } cases[] = {
        {0, 0, 9, 7, 0, 0, 9, 7},     // whole
        {3, 2, 5, 4, 2, 1, 5, 4},     // inside, moved
        {1, 1, 8, 6, 4, 3, 8, 6},     // leaves the source right and below
        {2, 3, 6, 5, -2, -1, 6, 5},   // starts before the source
        {0, 0, 12, 10, 0, 0, 6, 5},   // stretched
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(::testing::Message() << k.x << "," << k.y << " " << k.w << "x" << k.h << " from " << k.sx
                                          << "," << k.sy << " " << k.sw << "x" << k.sh);
        Canvas dest(14, 12, RGB(0, 90, 0));
        ASSERT_TRUE(dest.dc.StretchBlt(k.x, k.y, k.w, k.h, &source.dc, k.sx, k.sy, k.sw, k.sh, SRCCOPY));
        for (int y = 0; y < 12; ++y)
            for (int x = 0; x < 14; ++x) {
                COLORREF expected = RGB(0, 90, 0);
                if (x >= k.x && x < k.x + k.w && y >= k.y && y < k.y + k.h) {
                    // Maps a destination pixel back to its source, rounding down: in the stretched
                    // case x = 5 reads column 5 * 6 / 12 = 2. With the source starting at -2, the
                    // first two columns fall outside and are expected white.
                    int fx = k.sx + (x - k.x) * k.sw / k.w, fy = k.sy + (y - k.y) * k.sh / k.h;
                    expected = fx >= 0 && fy >= 0 && fx < 9 && fy < 7 ? source.bitmap.GetPixel(fx, fy) : kWhite;
                }
                ASSERT_EQ(expected, dest.bitmap.GetPixel(x, y)) << x << "," << y;
            }
    }
}

TEST(Primitives, MaskBltStampsExactlyTheMaskedPixels) {
    // A 7 x 7 symbol on white; the mask marks the white pixels (1) as transparent.
    Canvas image(7, 7, kWhite);
    image.dc.FillSolidRect(1, 1, 5, 5, RGB(0, 0, 200));
    image.dc.SetPixel(3, 3, kWhite);
    image.dc.FillSolidRect(6, 0, 1, 7, RGB(10, 10, 10));
    CDC maskDc;
    maskDc.CreateCompatibleDC(nullptr);
    CBitmap mask;
    ASSERT_TRUE(mask.CreateBitmap(7, 7, 1, 1, nullptr));
    EXPECT_TRUE(mask.IsMonochrome());
    maskDc.SelectObject(&mask);
    // When a colour DC is copied into a monochrome bitmap, pixels of the source's background
    // colour become white and all others black. The colour therefore has to be set before the
    // copy.
    image.dc.SetBkColor(kWhite);
    maskDc.BitBlt(0, 0, 7, 7, &image.dc, 0, 0, SRCCOPY);
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 7; ++x)
            ASSERT_EQ(image.bitmap.GetPixel(x, y) == kWhite ? kWhite : kBlack, mask.GetPixel(x, y)) << x << "," << y;

    Canvas dest(20, 20, RGB(0, 150, 0));
    const DWORD keepDestination = 0x00AA0029u;
    // The first operation applies where the mask is 1 (white), the second where it is 0 (black).
    // White pixels of the symbol, including its centre, thus let the green show through.
    ASSERT_TRUE(dest.dc.MaskBlt(5, 6, 7, 7, &image.dc, 0, 0, mask, 0, 0, MAKEROP4(keepDestination, SRCCOPY)));
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) {
            bool inside = x >= 5 && x < 12 && y >= 6 && y < 13;
            COLORREF expected = RGB(0, 150, 0);
            if (inside && mask.GetPixel(x - 5, y - 6) == kBlack) expected = image.bitmap.GetPixel(x - 5, y - 6);
            ASSERT_EQ(expected, dest.bitmap.GetPixel(x, y)) << x << "," << y;
        }
    // A colour bitmap is no mask.
    EXPECT_FALSE(dest.dc.MaskBlt(0, 0, 7, 7, &image.dc, 0, 0, image.bitmap, 0, 0, MAKEROP4(keepDestination, SRCCOPY)));
    // A monochrome source meets a colour DC as text (black) and background (white) colours.
    Canvas out(7, 7);
    out.dc.SetTextColor(RGB(200, 0, 0));
    out.dc.SetBkColor(RGB(0, 0, 200));
    out.dc.BitBlt(0, 0, 7, 7, &maskDc, 0, 0, SRCCOPY);
    // (0, 0) is white in the mask and takes the background colour; (2, 2) is black and takes the
    // text colour.
    EXPECT_EQ(RGB(0, 0, 200), out.bitmap.GetPixel(0, 0));
    EXPECT_EQ(RGB(200, 0, 0), out.bitmap.GetPixel(2, 2));
}

TEST(Primitives, BinaryRasterOperationsCombinePenAndBrushWithTheSurface) {
    const COLORREF pen = RGB(0x81, 0x18, 0x66), dst = RGB(0x3C, 0xC3, 0xAA);
    auto bits = [](COLORREF c) { return static_cast<uint32_t>(c) & 0xFFFFFF; };
    uint32_t P = bits(pen), D = bits(dst), M = 0xFFFFFF;
    struct Case {
        int mode;
        uint32_t expected;
    };
    // Each entry states a mode as a bit formula on pen and surface. In the red byte R2_XORPEN
    // gives 0x3C ^ 0x81 = 0xBD.
    const Case cases[] = {
        {R2_BLACK, 0},          {R2_NOTMERGEPEN, ~(D | P) & M}, {R2_MASKNOTPEN, D & ~P & M}, {R2_NOTCOPYPEN, ~P & M},
        {R2_MASKPENNOT, P & ~D & M}, {R2_NOT, ~D & M},          {R2_XORPEN, D ^ P},          {R2_NOTMASKPEN, ~(D & P) & M},
        {R2_MASKPEN, D & P},    {R2_NOTXORPEN, ~(D ^ P) & M},   {R2_NOP, D},                 {R2_MERGENOTPEN, (D | ~P) & M},
        {R2_COPYPEN, P},        {R2_MERGEPENNOT, (P | ~D) & M}, {R2_MERGEPEN, D | P},        {R2_WHITE, M},
    };
    for (const Case& k : cases) {
        // A line with the pen and a rectangle filled with a brush of the same colour.
        Canvas c(12, 12, dst);
        CPen thePen(PS_SOLID, 0, pen);
        CBrush brush(pen);
        c.dc.SelectObject(&thePen);
        c.dc.SelectObject(&brush);
        // SetROP2 returns the mode it replaces, and a new DC starts with R2_COPYPEN.
        EXPECT_EQ(R2_COPYPEN, c.dc.SetROP2(k.mode));
        EXPECT_EQ(k.mode, c.dc.GetROP2());
        c.dc.MoveTo(0, 1);
        c.dc.LineTo(12, 1);
        // The outline is drawn with the pen and the inside with the brush; both have the same
        // colour, so one expected value serves for both.
        c.dc.Rectangle(3, 4, 9, 10);
        EXPECT_EQ(k.expected, bits(c.bitmap.GetPixel(5, 1))) << k.mode;   // the line
        EXPECT_EQ(k.expected, bits(c.bitmap.GetPixel(3, 4))) << k.mode;   // the outline
        EXPECT_EQ(k.expected, bits(c.bitmap.GetPixel(6, 7))) << k.mode;   // the inside
        EXPECT_EQ(D, bits(c.bitmap.GetPixel(1, 6))) << k.mode;            // untouched
    }
    Canvas c(4, 4);
    // Modes run from 1 to 16. Values outside are answered with 0 and leave the mode as it was, as
    // the R2_COPYPEN read back at the end confirms.
    EXPECT_EQ(0, c.dc.SetROP2(0));
    EXPECT_EQ(0, c.dc.SetROP2(17));
    int saved = c.dc.SaveDC();
    c.dc.SetROP2(R2_NOT);
    c.dc.RestoreDC(saved);
    EXPECT_EQ(R2_COPYPEN, c.dc.GetROP2());
}

TEST(Primitives, AnXorPenDrawnTwiceLeavesEveryPixelAsItWas) {
    // A colourful background, then the same shapes twice with R2_XORPEN (and
    // once more with R2_NOT, as rubber bands are drawn): nothing is left.
    const int w = 60, h = 50;
    Canvas c(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) c.dc.SetPixel(x, y, RGB(x * 4, y * 5, (x * y) % 256));
    // Filled row by row, so pixel (x, y) is found at y * w + x, the index that `same` uses.
    std::vector<COLORREF> before;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) before.push_back(c.bitmap.GetPixel(x, y));
    auto same = [&] {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (c.bitmap.GetPixel(x, y) != before[static_cast<size_t>(y * w + x)]) return false;
        return true;
    };
    CPen dotted(PS_DOT, 0, RGB(255, 255, 255));
    CPen wide(PS_SOLID, 3, RGB(0, 200, 90));
    CBrush hatch(HS_DIAGCROSS, RGB(40, 0, 220));
    c.dc.SetBkMode(TRANSPARENT);
    // The second pass restores the picture, so the next mode again starts from the original
    // background. R2_NOT ignores the pen and brush colours and inverts what is there.
    for (int mode : {R2_XORPEN, R2_NOT}) {
        c.dc.SetROP2(mode);
        for (int pass = 0; pass < 2; ++pass) {
            c.dc.SelectObject(&dotted);
            // Leaves the rectangle as a bare dotted outline; the ellipse and the triangle below
            // use the hatch brush.
            c.dc.SelectStockObject(NULL_BRUSH);
            c.dc.Rectangle(5, 5, 40, 30);
            c.dc.SelectObject(&wide);
            c.dc.SelectObject(&hatch);
            c.dc.Ellipse(20, 10, 55, 45);
            c.dc.MoveTo(0, 49);
            c.dc.LineTo(59, 0);
            POINT tri[3] = {{2, 40}, {15, 20}, {30, 45}};
            c.dc.Polygon(tri, 3);
            // After the first pass the picture must differ, after the second it must match.
            // Without the first half, drawing that did nothing at all would pass.
            EXPECT_EQ(pass == 1, same()) << "mode " << mode << " pass " << pass;
        }
    }
}
