// The Targa and portable any-map readers: every kind of picture they read,
// and damaged files refused with a reason, nothing read past the data.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/image.h"
#include "testing/ProcessLocale.h"

namespace {

using Bytes = std::vector<unsigned char>;

// A Targa header of the type, size, bits a pixel and descriptor given.
Bytes TgaHeader(int type, int width, int height, int bits, int descriptor, int mapLength = 0, int mapBits = 0) {
    // The fixed 18 bytes, with two-byte numbers low byte first: 65535 becomes FF FF. The colour
    // map flag follows from mapLength, so the two cannot disagree. In the descriptor 0x20 means
    // rows top down, 0x10 means right to left, and the low four bits count the alpha bits: 0x38 is
    // both directions with 8 bits of alpha.
    return {0, static_cast<unsigned char>(mapLength ? 1 : 0), static_cast<unsigned char>(type), 0, 0,
            static_cast<unsigned char>(mapLength & 0xFF), static_cast<unsigned char>(mapLength >> 8),
            static_cast<unsigned char>(mapBits), 0, 0, 0, 0, static_cast<unsigned char>(width & 0xFF),
            static_cast<unsigned char>(width >> 8), static_cast<unsigned char>(height & 0xFF),
            static_cast<unsigned char>(height >> 8), static_cast<unsigned char>(bits),
            static_cast<unsigned char>(descriptor)};
}

// Takes the first part by value, so a header made in the call can be extended without touching a
// caller's bytes.
Bytes Join(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Copies the characters without a closing zero, so a file meant to be cut ends exactly at its last
// character.
Bytes Text(const std::string& s) { return Bytes(s.begin(), s.end()); }

// An expected pixel, counted from the top left of the decoded picture whatever order the file
// stores its rows in.
struct Pixel {
    int x, y;
    COLORREF colour;
    int alpha;
};

}  // namespace

TEST(ImageTargaPnmTest, ReadsEveryKindOfPicture) {
    const struct Case {
        const char* name;
        // Targa stores colours as blue, green, red, so the bytes 1, 2, 3 read as RGB(3, 2, 1). At
        // 16 bits, 0x1F 0x80 is 0x801F: five full blue bits and the alpha bit, while 0x03E0 is
        // full green with alpha 0. A colour map comes before the indices: index 1 picks the second
        // entry, 40, 50, 60.
        Bytes data;
        // Targa data begins with no signature, so its cases name the format. Any-map cases that
        // pass Unknown also check that the format is recognised from the data.
        platform::ImageFormat format;
        int width, height;
        // Values worked out by hand. Packet 0x81 repeats one pixel 1 + 1 = 2 times and 0x00 is one
        // raw pixel. A text sample of 5 out of 15 becomes 5 * 255 / 15 = 85, and the two-byte
        // sample 0x8000 becomes 128. In bitmaps a set bit is black; 9 columns take two bytes a
        // row, so pixel (8, 1) is the top bit of the fourth byte.
        std::vector<Pixel> pixels;
    } cases[] = {
        // 2 x 2, rows bottom up: bottom row red, green; top row blue, white.
        {"true colour 24 bits",
         Join(TgaHeader(2, 2, 2, 24, 0), {0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255}),
         platform::ImageFormat::Tga, 2, 2,
         {{0, 1, RGB(255, 0, 0), 255}, {1, 1, RGB(0, 255, 0), 255}, {0, 0, RGB(0, 0, 255), 255}}},
        {"top down, right to left, 32 bits with alpha",
         Join(TgaHeader(2, 2, 1, 32, 0x38), {1, 2, 3, 40, 4, 5, 6, 50}), platform::ImageFormat::Tga, 2, 1,
         {{0, 0, RGB(6, 5, 4), 50}, {1, 0, RGB(3, 2, 1), 40}}},
        {"32 bits without alpha bits are opaque", Join(TgaHeader(2, 1, 1, 32, 0x20), {1, 2, 3, 0}),
         platform::ImageFormat::Tga, 1, 1, {{0, 0, RGB(3, 2, 1), 255}}},
        {"16 bits with an alpha bit", Join(TgaHeader(2, 2, 1, 16, 0x21), {0x1F, 0x80, 0xE0, 0x03}),
         platform::ImageFormat::Tga, 2, 1, {{0, 0, RGB(0, 0, 255), 255}, {1, 0, RGB(0, 255, 0), 0}}},
        {"run-length encoded: a run and a raw packet", Join(TgaHeader(10, 3, 1, 24, 0x20), {0x81, 9, 8, 7, 0x00, 1, 2, 3}),
         platform::ImageFormat::Tga, 3, 1,
         {{0, 0, RGB(7, 8, 9), 255}, {1, 0, RGB(7, 8, 9), 255}, {2, 0, RGB(3, 2, 1), 255}}},
        {"colour-mapped", Join(TgaHeader(1, 2, 1, 8, 0x20, 2, 24), {10, 20, 30, 40, 50, 60, 1, 0}),
         platform::ImageFormat::Tga, 2, 1, {{0, 0, RGB(60, 50, 40), 255}, {1, 0, RGB(30, 20, 10), 255}}},
        {"grey", Join(TgaHeader(3, 1, 1, 8, 0), {77}), platform::ImageFormat::Tga, 1, 1, {{0, 0, RGB(77, 77, 77), 255}}},
        {"binary pixel map", Join(Text("P6\n# c\n2 1\n255\n"), {1, 2, 3, 4, 5, 6}), platform::ImageFormat::Unknown, 2,
         1, {{0, 0, RGB(1, 2, 3), 255}, {1, 0, RGB(4, 5, 6), 255}}},
        {"text pixel map, scaled from 15", Text("P3 1 1 15\n15 0 5"), platform::ImageFormat::Unknown, 1, 1,
         {{0, 0, RGB(255, 0, 85), 255}}},
        {"grey map of two bytes a sample", Join(Text("P5 2 1 65535\n"), {0xFF, 0xFF, 0x80, 0x00}),
         platform::ImageFormat::Pnm, 2, 1, {{0, 0, RGB(255, 255, 255), 255}, {1, 0, RGB(128, 128, 128), 255}}},
        {"binary bitmap, rows padded", Join(Text("P4\n9 2\n"), {0x80, 0x00, 0x00, 0x80}), platform::ImageFormat::Pnm,
         9, 2, {{0, 0, RGB(0, 0, 0), 255}, {1, 0, RGB(255, 255, 255), 255}, {8, 1, RGB(0, 0, 0), 255}}},
        {"text bitmap without spaces", Text("P1 3 1 010"), platform::ImageFormat::Unknown, 3, 1,
         {{0, 0, RGB(255, 255, 255), 255}, {1, 0, RGB(0, 0, 0), 255}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::Image image;
        std::string error;
        // An assertion, as the checks below need a decoded picture; a failure ends the whole test,
        // and the trace names the case.
        ASSERT_TRUE(image.LoadData(c.data.data(), c.data.size(), c.format, &error)) << error;
        EXPECT_EQ(image.Width(), c.width);
        EXPECT_EQ(image.Height(), c.height);
        for (const Pixel& p : c.pixels) {
            EXPECT_EQ(image.GetPixel(p.x, p.y), p.colour) << p.x << "," << p.y;
            // Alpha is checked for pictures without any too: they must read as 255, even where a
            // 32-bit pixel's fourth byte is 0 but the descriptor declares no alpha bits.
            EXPECT_EQ(image.GetAlpha(p.x, p.y), p.alpha) << p.x << "," << p.y;
        }
    }
}

TEST(ImageTargaPnmTest, DamagedFilesAreRefusedWithAReason) {
    const struct Case {
        const char* name;
        // Each case breaks one rule. A header of 17 bytes is one short; packet 0x85 is a run of 6
        // in a picture of 2 pixels; 0x81 fills 2 of 4 pixels before the data ends; a map of 200
        // entries needs 600 bytes and has 3; index 7 points into a map of one entry. 100000 x
        // 100000 pixels no longer fit in 32 bits, and the twenty-digit width does not fit in 64.
        Bytes data;
        platform::ImageFormat format;
    } cases[] = {
        {"header cut", Bytes(17, 0), platform::ImageFormat::Tga},
        {"pixels cut", Join(TgaHeader(2, 2, 2, 24, 0), {1, 2, 3}), platform::ImageFormat::Tga},
        {"zero width", TgaHeader(2, 0, 2, 24, 0), platform::ImageFormat::Tga},
        {"huge size", TgaHeader(2, 65535, 65535, 24, 0), platform::ImageFormat::Tga},
        {"unknown type", Join(TgaHeader(5, 1, 1, 24, 0), {1, 2, 3}), platform::ImageFormat::Tga},
        {"bits unfit for the type", Join(TgaHeader(3, 1, 1, 24, 0), {1, 2, 3}), platform::ImageFormat::Tga},
        {"run past the end", Join(TgaHeader(10, 2, 1, 24, 0), {0x85, 1, 2, 3}), platform::ImageFormat::Tga},
        {"run-length data cut", Join(TgaHeader(10, 4, 1, 24, 0), {0x81, 1, 2, 3}), platform::ImageFormat::Tga},
        {"colour map cut", Join(TgaHeader(1, 1, 1, 8, 0, 200, 24), {1, 2, 3}), platform::ImageFormat::Tga},
        {"index outside the map", Join(TgaHeader(1, 1, 1, 8, 0, 1, 24), {1, 2, 3, 7}), platform::ImageFormat::Tga},
        {"any-map header cut", Text("P6 2"), platform::ImageFormat::Pnm},
        {"any-map pixels cut", Join(Text("P6 2 2 255\n"), {1, 2, 3}), platform::ImageFormat::Pnm},
        {"sample range too large", Text("P2 1 1 70000\n5"), platform::ImageFormat::Pnm},
        {"sample range 0", Text("P2 1 1 0\n0"), platform::ImageFormat::Pnm},
        {"huge any-map", Text("P5 100000 100000 255\n"), platform::ImageFormat::Pnm},
        {"text sample missing", Text("P3 1 1 255\n1 2"), platform::ImageFormat::Pnm},
        {"number too long", Text("P5 99999999999999999999 1 255\n"), platform::ImageFormat::Pnm},
        {"not an any-map", Text("P9 1 1 255\n"), platform::ImageFormat::Pnm},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::Image image;
        // Gives the image a picture to lose. No case declares a width of 3, so finding 3
        // afterwards shows that the refused data changed nothing.
        image.Create(3, 3);
        std::string error;
        // Heap copies of exact length, so that a read past the end is seen
        // by the sanitizer build.
        std::vector<unsigned char> copy(c.data);
        EXPECT_FALSE(image.LoadData(copy.data(), copy.size(), c.format, &error));
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(image.Width(), 3);  // the old picture stays
    }
}

TEST(ImageTargaPnmTest, FormatsByExtensionAndSignature) {
    // The extension is found behind a directory and matched without regard to case.
    EXPECT_EQ(platform::Image::FormatOfExtension("a/b.TGA"), platform::ImageFormat::Tga);
    for (const char* name : {"x.pnm", "x.PPM", "x.pgm", "x.pbm"})
        EXPECT_EQ(platform::Image::FormatOfExtension(name), platform::ImageFormat::Pnm) << name;
    // Capital extensions with an I keep their format under a Turkish locale.
    for (const char* locale : {"C", "tr_TR.UTF-8"}) {
        testing_support::ProcessLocale set(locale);
        if (!set.active()) {
            ::testing::Test::RecordProperty("skipped", set.missing());
            // A locale that is not installed is recorded and passed over, so the test does not
            // depend on the machine's set of locales.
            continue;
        }
        EXPECT_EQ(platform::Image::FormatOfExtension("A.GIF"), platform::ImageFormat::Gif) << locale;
        EXPECT_EQ(platform::Image::FormatOfExtension("A.TIFF"), platform::ImageFormat::Tiff) << locale;
        EXPECT_EQ(platform::Image::FormatOfExtension("A.DIB"), platform::ImageFormat::Bmp) << locale;
        EXPECT_EQ(platform::Image::FormatOfExtension("A.ICO"), platform::ImageFormat::Ico) << locale;
    }
    const std::string p6 = "P6\n1 1 255\n";
    EXPECT_EQ(platform::Image::FormatOfData(p6.data(), p6.size()), platform::ImageFormat::Pnm);
    // P1 to P6 are the kinds read here. P7 starts with the same letter and must not be claimed on
    // that alone.
    const std::string notPnm = "P7 1";
    EXPECT_EQ(platform::Image::FormatOfData(notPnm.data(), notPnm.size()), platform::ImageFormat::Unknown);
}

// Bilinear resampling: a flat picture stays flat, a 2 x 1 ramp keeps its
// ends and blends between them, the same size keeps every pixel.
TEST(ImageTargaPnmTest, ResampleBlendsNeighbours) {
    platform::Image flat;
    ASSERT_TRUE(flat.Create(3, 5, RGB(10, 20, 30)));
    // Widens and lowers at once, by ratios that are not whole numbers. Blending weights that did
    // not add up to one would shift the flat colour somewhere.
    ASSERT_TRUE(flat.Resample(8, 2));
    EXPECT_EQ(flat.Width(), 8);
    EXPECT_EQ(flat.Height(), 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(flat.GetPixel(x, y), RGB(10, 20, 30));

    platform::Image ramp;
    ASSERT_TRUE(ramp.Create(2, 1));
    // Transparent black beside opaque colour: the two ends differ in every channel and in alpha,
    // so each is seen to blend.
    ramp.SetPixel(0, 0, RGB(0, 0, 0), 0);
    ramp.SetPixel(1, 0, RGB(200, 100, 40), 255);
    // Target pixel x lies at (x + 0.5) * 2 / 4 - 0.5 in the source: -0.25, 0.25, 0.75 and 1.25.
    // The outer two fall beyond the pixel centres and are held at the ends, which therefore keep
    // their exact values.
    ASSERT_TRUE(ramp.Resample(4, 1));
    EXPECT_EQ(ramp.GetPixel(0, 0), RGB(0, 0, 0));
    EXPECT_EQ(ramp.GetAlpha(0, 0), 0);
    EXPECT_EQ(ramp.GetPixel(3, 0), RGB(200, 100, 40));
    // Colour is blended without weighting by alpha; otherwise the transparent left pixel would add
    // nothing and this one would be the full RGB(200, 100, 40).
    EXPECT_EQ(ramp.GetPixel(1, 0), RGB(50, 25, 10));  // a quarter of the way
    // Three quarters of the way: 0.75 * 255 = 191.25, which gives 191.
    EXPECT_EQ(ramp.GetAlpha(2, 0), 191);

    // An empty size is refused and the picture stays as the last successful call left it, 4 pixels
    // wide.
    EXPECT_FALSE(ramp.Resample(0, 4));
    EXPECT_EQ(ramp.Width(), 4);
}
