// The SVG renderer through its eight exports, as the host calls them:
// fixtures rendered and compared with pictures made once by an independent
// renderer (tests/data/make_references.py), the sizes asked for, the table of
// recorded bitmaps, clones of a changed file and the rewriting of files. Each
// test case runs in a process of its own (ctest), so each starts from an
// empty table.

#include "qormSVG.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

#include "platform/image.h"
#include "testing/TempDir.h"
#include "testing/TestData.h"

namespace {

std::string Fixture(const std::string& name) { return testing_support::TestDataFile(__FILE__, name); }

class SvgTest : public ::testing::Test {
protected:
    void SetUp() override { Initialize(); }
    void TearDown() override { Terminate(); }
    testing_support::TempDir dir;
};

uint32_t Word(const qormSVGBitmap* bitmap, int x, int y) {
    uint32_t word;
    std::memcpy(&word, bitmap->pixels + static_cast<size_t>(y) * bitmap->stride + 4 * static_cast<size_t>(x), 4);
    return word;
}

// A pixel as straight alpha, red, green and blue: the bitmap's premultiplied
// colours divided by alpha, rounded as PNG writers round them.
struct Straight {
    int a, r, g, b;
};
Straight Unpremultiplied(uint32_t word) {
    const int a = static_cast<int>(word >> 24);
    auto channel = [a](uint32_t c) { return a == 0 ? 0 : static_cast<int>((c * 255 + a / 2) / a); };
    return {a, channel((word >> 16) & 0xFF), channel((word >> 8) & 0xFF), channel(word & 0xFF)};
}

// Every pixel within `tolerance` levels per channel of the reference PNG
// (colours of fully transparent pixels are not compared).
::testing::AssertionResult MatchesReference(const qormSVGBitmap* bitmap, const std::string& png, int tolerance = 2) {
    platform::Image reference;
    std::string error;
    if (!reference.Load(Fixture(png), platform::ImageFormat::Png, &error))
        return ::testing::AssertionFailure() << "cannot read " << png << ": " << error;
    if (reference.Width() != bitmap->width || reference.Height() != bitmap->height)
        return ::testing::AssertionFailure() << png << " is " << reference.Width() << " x " << reference.Height()
                                             << ", the bitmap " << bitmap->width << " x " << bitmap->height;
    int worst = 0, worstX = 0, worstY = 0;
    for (int y = 0; y < bitmap->height; ++y)
        for (int x = 0; x < bitmap->width; ++x) {
            const Straight p = Unpremultiplied(Word(bitmap, x, y));
            const COLORREF c = reference.GetPixel(x, y);
            const int a = reference.GetAlpha(x, y);
            int d = std::abs(p.a - a);
            if (p.a > 0 && a > 0) {
                d = std::max({d, std::abs(p.r - int(GetRValue(c))), std::abs(p.g - int(GetGValue(c))),
                              std::abs(p.b - int(GetBValue(c)))});
            }
            if (d > worst) worst = d, worstX = x, worstY = y;
        }
    if (worst <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << png << ": pixel (" << worstX << ", " << worstY << ") differs by " << worst
                                         << " levels";
}

struct Rendering {
    const char* svg;
    double scale;
    int width, height;
    const char* reference;
};

}  // namespace

// Each fixture at its own size and scaled, against the independent
// renderer's pictures: opaque shapes, half-transparent fills (the bitmap holds
// premultiplied colours), a picture sized by its view box alone, a strip
// whose height stays its own while its width grows (scaled all the same), and
// a picture sized in millimetres, whose exact size (56.69 x 28.35) is no whole
// number of pixels: it fills its own size to every edge.
TEST_F(SvgTest, FixturesRenderAsTheReferencePictures) {
    const Rendering cases[] = {
        {"shapes.svg", 1.0, 101, 60, "shapes.png"},
        {"shapes.svg", 0.5, 50, 30, "shapes_50x30.png"},
        {"translucent.svg", 1.0, 64, 48, "translucent.png"},
        {"translucent.svg", 0.5, 32, 24, "translucent_32x24.png"},
        {"viewbox.svg", 1.0, 40, 30, "viewbox.png"},
        {"viewbox.svg", 2.0, 80, 60, "viewbox_80x60.png"},
        {"strip.svg", 1.2, 120, 3, "strip_120x3.png"},
        {"millimetres.svg", 1.0, 57, 28, "millimetres.png"},
        {"millimetres.svg", 2.0, 114, 56, "millimetres_114x56.png"},
    };
    for (const Rendering& c : cases) {
        SCOPED_TRACE(std::string(c.svg) + " at " + std::to_string(c.scale));
        qormSVGBitmap* image = nullptr;
        ASSERT_EQ(LoadImageFromFile(Fixture(c.svg).c_str(), &image, c.scale), 0);
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->width, c.width);
        EXPECT_EQ(image->height, c.height);
        EXPECT_EQ(image->stride, 4 * c.width);
        EXPECT_TRUE(MatchesReference(image, c.reference));
        EXPECT_EQ(IsSVGFile(&image), 1);
        DeleteSVGBitmap(&image);
    }
}

// The half-transparent blue over the opaque orange and over nothing: the
// words hold the colours premultiplied by alpha.
TEST_F(SvgTest, HalfTransparentPixelsArePremultiplied) {
    qormSVGBitmap* image = nullptr;
    ASSERT_EQ(LoadImageFromFile(Fixture("translucent.svg").c_str(), &image, 1.0), 0);
    const uint32_t overNothing = Word(image, 45, 37);  // blue at opacity 0.5 alone
    EXPECT_NEAR(double(overNothing >> 24), 128, 1);
    EXPECT_NEAR(double(overNothing & 0xFF), 128, 1);         // 255 x 0.5
    EXPECT_NEAR(double((overNothing >> 8) & 0xFF), 48, 1);   // 0x60 x 0.5
    EXPECT_EQ((overNothing >> 16) & 0xFF, 0u);
    EXPECT_EQ(Word(image, 62, 2), 0u);                       // not covered
    EXPECT_EQ(Word(image, 2, 2), 0xFFFF8000u);               // opaque orange
}

// The strip's width grows by 1.2 while its height stays 3: the drawing is
// still scaled, so the blue half reaches the right edge.
TEST_F(SvgTest, OneDimensionAtItsOwnSizeIsScaledAllTheSame) {
    qormSVGBitmap* image = nullptr;
    ASSERT_EQ(LoadImageFromFile(Fixture("strip.svg").c_str(), &image, 1.2), 0);
    ASSERT_EQ(image->width, 120);
    ASSERT_EQ(image->height, 3);
    EXPECT_EQ(Word(image, 110, 1), 0xFF0000FFu);
    EXPECT_EQ(Word(image, 55, 1), 0xFFFF0000u);
    EXPECT_EQ(Word(image, 65, 1), 0xFF0000FFu);
}

// A picture with neither a size nor a view box is as large as what it draws
// (the SVG library's own size for it): a circle of radius 5 around
// (-10, -10) and a rectangle from (50, 50) to (70, 60) give 85 x 75. The
// drawing fills that picture, the top left corner of its extent at the
// bitmap's, at its own size, scaled, and in the file rewritten from it.
TEST_F(SvgTest, APictureSizedByItsDrawingShowsTheDrawing) {
    const double left = -15, top = -15;  // the circle's left and top edges
    const struct {
        double x, y;
        uint32_t word;
    } points[] = {
        {-10, -10, 0xFF0000FFu},                              // the circle's centre
        {60, 55, 0xFFFF0000u}, {52, 52, 0xFFFF0000u}, {68, 58, 0xFFFF0000u},  // inside the rectangle
        {20, 20, 0u}, {-10, 55, 0u}, {60, -10, 0u},          // beside both
    };
    auto expectDrawing = [&](const qormSVGBitmap* image, double scale) {
        ASSERT_EQ(image->width, int(85 * scale));
        ASSERT_EQ(image->height, int(75 * scale));
        for (const auto& p : points) {
            const int x = int((p.x - left) * scale), y = int((p.y - top) * scale);
            EXPECT_EQ(Word(image, x, y), p.word) << "(" << p.x << ", " << p.y << ") drawn at pixel " << x << ", " << y;
        }
    };
    for (double scale : {1.0, 2.0}) {
        SCOPED_TRACE("at " + std::to_string(scale));
        qormSVGBitmap* image = nullptr;
        ASSERT_EQ(LoadImageFromFile(Fixture("drawing_extent.svg").c_str(), &image, scale), 0);
        expectDrawing(image, scale);
        DeleteSVGBitmap(&image);
    }
    SCOPED_TRACE("rewritten");
    const std::string file =
        dir.write("drawing_extent.svg", testing_support::ReadFileBytes(Fixture("drawing_extent.svg")));
    ASSERT_EQ(ConvertSVG(file.c_str()), 0);
    qormSVGBitmap* image = nullptr;
    ASSERT_EQ(LoadImageFromFile(file.c_str(), &image, 1.0), 0);
    expectDrawing(image, 1.0);
    DeleteSVGBitmap(&image);
}

// Requests that give no bitmap: the document stays recorded without pixels
// and the caller's variable is not written.
TEST_F(SvgTest, SizesThatGiveNoBitmapKeepTheRecord) {
    const std::string large = dir.write("large.svg",
        "<svg xmlns='http://www.w3.org/2000/svg' width='10000' height='10000'><rect width='10' height='10'/></svg>");
    const std::string wide = dir.write("wide.svg",
        "<svg xmlns='http://www.w3.org/2000/svg' width='40000' height='2'><rect width='10' height='1'/></svg>");
    const struct {
        std::string file;
        double scale;
    } cases[] = {
        {Fixture("shapes.svg"), 0.0},
        {Fixture("shapes.svg"), 0.001},  // 0 x 0
        {Fixture("shapes.svg"), -1.0},
        {Fixture("shapes.svg"), std::numeric_limits<double>::quiet_NaN()},
        {Fixture("shapes.svg"), 1e300},
        {large, 1.0},  // 10^8 pixels, past the limit
        {wide, 1.0},   // a side past the limit
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file + " at " + std::to_string(c.scale));
        qormSVGBitmap sentinel{};
        qormSVGBitmap* image = &sentinel;
        EXPECT_EQ(LoadImageFromFile(c.file.c_str(), &image, c.scale), 1);
        EXPECT_EQ(image, &sentinel);
        EXPECT_EQ(IsSVGFile(&image), 1);
        EXPECT_EQ(GetFileName(&image), c.file);
        DeleteSVGBitmap(&image);
        EXPECT_EQ(IsSVGFile(&image), 0);
    }
}

// Files that do not read as SVG: result 1, no record, the variable untouched.
TEST_F(SvgTest, FilesThatAreNoSvgAreNotRecorded) {
    // A pipe without a writer and an endless device are no files to read:
    // refused at once, neither waited on nor read for ever.
    const std::string pipe = dir.file("pipe.svg"), zero = dir.file("zero.svg");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    ASSERT_EQ(::symlink("/dev/zero", zero.c_str()), 0);
    const std::string files[] = {
        pipe,
        zero,
        dir.write("text.svg", "this is no picture"),
        dir.write("empty.svg", ""),
        dir.write("broken.svg", "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10'><rect"),
        dir.write("other.svg", "<html><body/></html>"),
        Fixture("shapes.png"),
        dir.file("missing.svg"),
        dir.path(),
    };
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        qormSVGBitmap sentinel{};
        qormSVGBitmap* image = &sentinel;
        EXPECT_EQ(LoadImageFromFile(file.c_str(), &image, 1.0), 1);
        EXPECT_EQ(image, &sentinel);
        EXPECT_EQ(IsSVGFile(&image), 0);
        EXPECT_EQ(ConvertSVG(file.c_str()), 1);
    }
    qormSVGBitmap* image = nullptr;
    EXPECT_EQ(LoadImageFromFile(nullptr, &image, 1.0), 1);
    EXPECT_EQ(LoadImageFromFile(Fixture("shapes.svg").c_str(), nullptr, 1.0), 1);
    EXPECT_EQ(IsSVGFile(nullptr), 0);
}

// The table: look-ups of recorded and unknown locations, deletion, a second
// load under the same location, and Terminate.
TEST_F(SvgTest, RecordsAreKeptByTheCallersLocation) {
    qormSVGBitmap* first = nullptr;
    qormSVGBitmap* second = nullptr;
    qormSVGBitmap* unknown = nullptr;
    const std::string shapes = Fixture("shapes.svg");
    ASSERT_EQ(LoadImageFromFile(shapes.c_str(), &first, 1.0), 0);
    ASSERT_EQ(LoadImageFromFile(Fixture("strip.svg").c_str(), &second, 1.0), 0);
    EXPECT_EQ(IsSVGFile(&first), 1);
    EXPECT_STREQ(GetFileName(&first), shapes.c_str());
    ASSERT_NE(GetFileName(&unknown), nullptr);
    EXPECT_STREQ(GetFileName(&unknown), "");
    EXPECT_STREQ(GetFileName(nullptr), "");
    EXPECT_EQ(IsSVGFile(&unknown), 0);
    DeleteSVGBitmap(&unknown);  // nothing
    DeleteSVGBitmap(nullptr);

    // A later load under the same location takes the record's place.
    ASSERT_EQ(LoadImageFromFile(Fixture("viewbox.svg").c_str(), &first, 1.0), 0);
    EXPECT_EQ(first->width, 40);
    EXPECT_STREQ(GetFileName(&first), Fixture("viewbox.svg").c_str());
    // One that fails to render releases the earlier bitmap too, and the
    // variable that pointed at it is cleared.
    EXPECT_EQ(LoadImageFromFile(shapes.c_str(), &first, 0.0), 1);
    EXPECT_EQ(first, nullptr);
    EXPECT_EQ(IsSVGFile(&first), 1);

    DeleteSVGBitmap(&second);
    EXPECT_EQ(IsSVGFile(&second), 0);
    EXPECT_STREQ(GetFileName(&second), "");
    ASSERT_EQ(LoadImageFromFile(shapes.c_str(), &second, 1.0), 0);
    Terminate();
    EXPECT_EQ(IsSVGFile(&first), 0);
    EXPECT_EQ(IsSVGFile(&second), 0);
}

// A clone reads the file again: after the file changed on disk, the clone
// shows the new picture while the first bitmap keeps the old one.
TEST_F(SvgTest, CloneReadsTheFileAgain) {
    const char* red = "<svg xmlns='http://www.w3.org/2000/svg' width='20' height='10'><rect width='20' height='10' fill='#ff0000'/></svg>";
    const char* blue = "<svg xmlns='http://www.w3.org/2000/svg' width='20' height='10'><rect width='20' height='10' fill='#0000ff'/></svg>";
    const std::string file = dir.write("picture.svg", red);
    qormSVGBitmap* image = nullptr;
    qormSVGBitmap* clone = nullptr;
    qormSVGBitmap* unrecorded = nullptr;
    ASSERT_EQ(LoadImageFromFile(file.c_str(), &image, 1.0), 0);
    EXPECT_EQ(CloneSVGBitmap(&unrecorded, &clone, 1.0), 1);
    EXPECT_EQ(CloneSVGBitmap(nullptr, &clone, 1.0), 1);
    EXPECT_EQ(IsSVGFile(&clone), 0);
    EXPECT_EQ(clone, nullptr);

    dir.write("picture.svg", blue);
    ASSERT_EQ(CloneSVGBitmap(&image, &clone, 2.0), 0);
    EXPECT_EQ(clone->width, 40);
    EXPECT_EQ(clone->height, 20);
    EXPECT_EQ(Word(clone, 5, 5), 0xFF0000FFu);
    EXPECT_EQ(Word(image, 5, 5), 0xFFFF0000u);
    EXPECT_STREQ(GetFileName(&clone), file.c_str());
    EXPECT_NE(image, clone);

    // A clone under the image's own location replaces its record.
    ASSERT_EQ(CloneSVGBitmap(&image, &image, 0.5), 0);
    EXPECT_EQ(image->width, 10);
    EXPECT_EQ(Word(image, 5, 2), 0xFF0000FFu);
    EXPECT_STREQ(GetFileName(&image), file.c_str());
    // A clone whose file is gone gives 1.
    std::remove(file.c_str());
    qormSVGBitmap* third = nullptr;
    EXPECT_EQ(CloneSVGBitmap(&image, &third, 1.0), 1);
    EXPECT_EQ(IsSVGFile(&third), 0);
}

// A file rewritten as the 2D library's SVG output renders as it did before
// (a picture sized in millimetres as it rendered at its own size); files that
// do not read are left as they were.
TEST_F(SvgTest, ConvertRewritesTheFileAsTheSamePicture) {
    const struct {
        const char* svg;
        int width, height;
        const char* reference;
    } cases[] = {{"translucent.svg", 64, 48, "translucent.png"}, {"millimetres.svg", 57, 28, "millimetres.png"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.svg);
        const std::string original = testing_support::ReadFileBytes(Fixture(c.svg));
        const std::string file = dir.write(std::string("converted_") + c.svg, original);
        ASSERT_EQ(ConvertSVG(file.c_str()), 0);
        const std::string converted = testing_support::ReadFileBytes(file);
        EXPECT_NE(converted, original);
        EXPECT_NE(converted.find("<svg"), std::string::npos);
        qormSVGBitmap* image = nullptr;
        ASSERT_EQ(LoadImageFromFile(file.c_str(), &image, 1.0), 0);
        EXPECT_EQ(image->width, c.width);
        EXPECT_EQ(image->height, c.height);
        EXPECT_TRUE(MatchesReference(image, c.reference, 3));
        DeleteSVGBitmap(&image);
    }

    const std::string bad = dir.write("bad.svg", "<svg xmlns='http://www.w3.org/2000/svg'><rect");
    EXPECT_EQ(ConvertSVG(bad.c_str()), 1);
    EXPECT_EQ(testing_support::ReadFileBytes(bad), "<svg xmlns='http://www.w3.org/2000/svg'><rect");
    EXPECT_EQ(ConvertSVG(dir.file("missing.svg").c_str()), 1);
    EXPECT_EQ(testing_support::ReadFileBytes(dir.file("missing.svg")), "");
    EXPECT_EQ(ConvertSVG(nullptr), 1);
}

// A picture that reads but cannot be drawn (more references than the SVG
// library follows): no bitmap, the record stays, and the file is not
// rewritten.
TEST_F(SvgTest, PicturesThatCannotBeDrawnGiveNoBitmapAndKeepTheFile) {
    std::string uses, useUses;
    for (int i = 0; i < 710; ++i) {
        uses += "<use xlink:href='#a'/>";
        useUses += "<use xlink:href='#b'/>";
    }
    const std::string svg =
        "<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink' width='20' height='20'>"
        "<defs><rect id='a' width='1' height='1'/><g id='b'>" + uses + "</g><g id='c'>" + useUses +
        "</g></defs><use xlink:href='#c'/></svg>";
    const std::string file = dir.write("references.svg", svg);
    qormSVGBitmap* image = nullptr;
    EXPECT_EQ(LoadImageFromFile(file.c_str(), &image, 1.0), 1);
    EXPECT_EQ(image, nullptr);
    EXPECT_EQ(IsSVGFile(&image), 1);
    EXPECT_EQ(ConvertSVG(file.c_str()), 1);
    EXPECT_EQ(testing_support::ReadFileBytes(file), svg);
}
