// Texture pictures: the format table, the texture sizes, and every fixture
// format read at its texture size (the fixtures and the script that made
// them are in data/).

#include <gtest/gtest.h>

#include <string>

#include "platform/text.h"
#include "scene/TextureImage.h"
#include "testing/TestData.h"

namespace {

// TestDataFile gets this source file's path along with the name, so a fixture is looked up
// relative to the test and not to the working directory. Its UTF-8 result is widened because
// MyString is built from wide characters.
MyString Fixture(const char* name) {
    return MyString(platform::Utf8ToWide(testing_support::TestDataFile(__FILE__, name)).c_str());
}

}  // namespace

TEST(TextureImageTest, FormatNumbersFollowTheExtension) {
    // Case does not matter, and an unlisted or missing extension gives kImageDetect. In
    // "folder.d/file" the dot belongs to the folder, so it must not count as an extension.
    const struct {
        const wchar_t* name;
        int type;
    } cases[] = {
        {L"a.jpg", kImageJpeg},  {L"photo.JPG", kImageJpeg}, {L"a.jpeg", kImageJpeg}, {L"a.tif", kImageTiff},
        {L"a.TIFF", kImageTiff}, {L"a.bmp", kImageBmp},      {L"a.ico", kImageIcon},   {L"a.gif", kImageGif},
        {L"a.tga", kImageTga},   {L"a.png", kImagePng},      {L"a.ras", kImageSunRaster}, {L"a.pcx", kImagePcx},
        {L"a.wmf", kImageWmf},   {L"a.jp2", kImageJpeg2000}, {L"a.jpc", kImageJpeg2000CodeStream},
        {L"a.pgx", kImagePgx},   {L"a.pnm", kImagePnm},      {L"a.dib", kImageWbmp},   {L"a.wbmp", kImageWbmp},
        {L"a.webp", kImageDetect}, {L"noextension", kImageDetect}, {L"folder.d/file", kImageDetect},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetImageTypeFromExtension(MyString(c.name)), c.type) << platform::WideToUtf8(c.name);
}

TEST(TextureImageTest, SizesBecomePowersOfTwo) {
    const struct {
        // Sides that are already powers of two stay, even 4096. Of the others here, those below
        // 512 go up (300 to 512, 3 to 4) and those above go down (1000 to 512, 3000 to 2048). As
        // 100000 also ends at 2048 while 4096 is kept, 2048 is no plain upper clamp. With square 1
        // both sides take the larger result: 64 x 16 becomes 64 x 64.
        int w, h, square, outW, outH;
    } cases[] = {
        {640, 480, 0, 512, 512},    {3000, 100, 0, 2048, 128}, {300, 200, 0, 512, 256}, {1000, 1000, 0, 512, 512},
        {4096, 4096, 0, 4096, 4096}, {513, 513, 0, 512, 512},  {512, 300, 0, 512, 512}, {512, 300, 1, 512, 512},
        {64, 16, 0, 64, 16},        {64, 16, 1, 64, 64},       {1, 1, 0, 1, 1},         {1, 8, 0, 1, 8},
        {20, 12, 1, 32, 32},        {100000, 3, 0, 2048, 4},
    };
    for (const auto& c : cases) {
        // No row expects 0, so an output left unwritten fails the comparison.
        int w = 0, h = 0;
        TextureImageSize(c.w, c.h, c.square, &w, &h);
        EXPECT_EQ(w, c.outW) << c.w << " x " << c.h << " square " << c.square;
        EXPECT_EQ(h, c.outH) << c.w << " x " << c.h << " square " << c.square;
    }
}

// Every readable fixture: white over blue, 16 x 16 (square), alpha as made.
TEST(TextureImageTest, EveryReadableFormatLoadsAtItsTextureSize) {
    const struct Case {
        // The extension alone does not decide: tex_png_inside.pcx loads, while tex.pcx is refused
        // in the last test.
        const char* file;
        int size;
        bool alpha;
        // Largest difference allowed per colour channel; 0 demands the exact value.
        int tolerance;  // lossy formats
    } cases[] = {
        {"tex_rgb.png", 16, false, 0},     {"tex_rgba.png", 16, true, 0},      {"tex.jpg", 16, false, 8},
        {"tex_upper.JPG", 16, false, 8},   {"tex.bmp", 16, false, 0},          {"tex.gif", 16, false, 0},
        {"tex.tif", 16, false, 0},         {"tex_24.tga", 16, false, 0},       {"tex_top_down.tga", 16, false, 0},
        {"tex_rle32.tga", 16, true, 0},    {"tex_mapped.tga", 16, false, 0},   {"tex_p6.pnm", 16, false, 0},
        {"tex_p3.pnm", 16, false, 0},      {"tex_p4.pnm", 16, false, 0},       {"tex_png_inside.pcx", 16, false, 0},
        {"tex_bmp.dib", 16, false, 0},     {"tex_20x12.png", 32, false, 0},    {"tex.ico", 16, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        platform::Image image;
        std::string error;
        // An assertion ends the whole test, so after one fixture fails to load the later ones are
        // not tried. The 20 x 12 picture must come out 32 x 32, as the size table gives for square
        // 1.
        ASSERT_EQ(LoadTextureImage(Fixture(c.file), &image, 1, &error), 1) << error;
        EXPECT_EQ(image.Width(), c.size);
        EXPECT_EQ(image.Height(), c.size);
        EXPECT_EQ(image.HasTransparency(), c.alpha);
        // A P4 file stores one bit per pixel, so its lower half can only be black, not blue.
        const bool bitmap = std::string(c.file) == "tex_p4.pnm";
        auto near = [&](COLORREF got, int r, int g, int b) {
            // The channel values are promoted to int before the subtraction, so a negative
            // difference does not wrap round.
            return std::abs(GetRValue(got) - r) <= c.tolerance && std::abs(GetGValue(got) - g) <= c.tolerance &&
                   std::abs(GetBValue(got) - b) <= c.tolerance;
        };
        // Away from the edge between the halves (the resampled picture blends
        // there).
        EXPECT_TRUE(near(image.GetPixel(1, 1), 255, 255, 255)) << std::hex << image.GetPixel(1, 1);
        // Row 14 of 16, or 30 of 32: one row in from the lower edge, since y counts from the top.
        const COLORREF bottom = image.GetPixel(1, c.size - 2);
        EXPECT_TRUE(bitmap ? near(bottom, 0, 0, 0) : near(bottom, 0, 0, 255)) << std::hex << bottom;
        if (c.alpha) {
            EXPECT_EQ(image.GetAlpha(1, 1), 255);
            // Only the top right is half transparent; the top left checked before it is opaque.
            EXPECT_EQ(image.GetAlpha(c.size - 2, 1), 128);
        }
    }
    // The 16-bit grey map: white over black.
    platform::Image grey;
    ASSERT_EQ(LoadTextureImage(Fixture("tex_p5_16bit.pnm"), &grey, 0), 1);
    EXPECT_EQ(grey.GetPixel(0, 0), RGB(255, 255, 255));
    EXPECT_EQ(grey.GetPixel(0, 15), RGB(0, 0, 0));
}

// Formats this system does not read, and files that are not there, leave the
// image empty with their reason.
TEST(TextureImageTest, RefusedFilesSayWhy) {
    const struct {
        const char* file;
        const char* reason;
    } cases[] = {
        {"tex.pcx", "unsupported image format"},
        {"missing.png", "cannot read"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        platform::Image image;
        std::string error;
        EXPECT_EQ(LoadTextureImage(Fixture(c.file), &image, 1, &error), 0);
        EXPECT_FALSE(image.IsValid());
        // The reason is searched for as a part of the message, so the text around it may change.
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
    platform::Image image;
    EXPECT_EQ(LoadTextureImage(MyString(L""), &image, 1), 0);
    // This fixture loads in the test above, so the null image alone accounts for the 0.
    EXPECT_EQ(LoadTextureImage(Fixture("tex_rgb.png"), nullptr, 1), 0);
}
