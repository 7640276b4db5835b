// Damaged and hostile image files: a TIFF whose strip is cut short or whose
// declared size the data cannot hold is refused, without asking for the
// memory of the declared size first.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/image.h"

using platform::Image;
using platform::ImageFormat;

namespace {

// A little-endian grey-scale TIFF with one strip, its directory before the
// pixel bytes. `declaredBytes` is the strip's byte count as the directory
// states it; `pixels` are the bytes that follow.
std::string GreyTiff(uint32_t width, uint32_t height, uint16_t compression, uint32_t declaredBytes,
                     const std::string& pixels) {
    struct Entry {
        uint16_t tag, type;
        uint32_t value;
    };
    const uint32_t entries = 9;
    const uint32_t dataOffset = 8 + 2 + entries * 12 + 4;
    const Entry table[entries] = {{256, 4, width},       {257, 4, height},     {258, 3, 8},
                                  {259, 3, compression}, {262, 3, 1},          {273, 4, dataOffset},
                                  {277, 3, 1},           {278, 4, height},     {279, 4, declaredBytes}};
    std::string out = std::string("II*\0", 4);
    auto put16 = [&](uint16_t v) { out.push_back(char(v & 0xff)), out.push_back(char(v >> 8)); };
    auto put32 = [&](uint32_t v) { put16(uint16_t(v & 0xffff)), put16(uint16_t(v >> 16)); };
    put32(8);
    put16(entries);
    for (const Entry& e : table) {
        put16(e.tag), put16(e.type), put32(1);
        if (e.type == 3) put16(uint16_t(e.value)), put16(0);
        else put32(e.value);
    }
    put32(0);
    return out + pixels;
}

}  // namespace

TEST(ImageDamage, WholeGreyTiffDecodes) {
    std::string pixels;
    for (int i = 0; i < 4 * 3; ++i) pixels.push_back(char(i * 20));
    std::string tiff = GreyTiff(4, 3, 1, 12, pixels);
    Image image;
    std::string error;
    ASSERT_TRUE(image.LoadData(tiff.data(), tiff.size(), ImageFormat::Unknown, &error)) << error;
    EXPECT_EQ(4, image.Width());
    EXPECT_EQ(3, image.Height());
    EXPECT_EQ(RGB(100, 100, 100), image.GetPixel(1, 1));  // byte 5
    EXPECT_EQ(RGB(220, 220, 220), image.GetPixel(3, 2));  // byte 11
}

TEST(ImageDamage, TiffsThatCannotHoldTheirPixelsAreRefused) {
    struct Case {
        const char* what;
        std::string bytes;
        const char* errorPart;
    };
    // PackBits: "copy the next 4 bytes" and nothing more, where 16 x 16 bytes
    // are needed; the directory's byte count matches the data.
    std::string shortRun = std::string("\x03\x01\x02\x03\x04", 5);
    const Case cases[] = {
        {"a PackBits strip that decodes to too few rows", GreyTiff(16, 16, 32773, 5, shortRun), "cannot be read"},
        {"a strip that runs past the end of the data", GreyTiff(16, 16, 1, 256, std::string(100, '\x7f')),
         "beyond the end"},
        {"a strip that starts past the end of the data", GreyTiff(16, 16, 1, 0, ""), ""},
        // Pixels declared far beyond what the bytes present can hold are
        // refused before libtiff reads a strip.
        {"16384 x 16384 pixels in a few bytes", GreyTiff(16384, 16384, 1, 1, "x"), "more pixels than its data"},
        {"16384 x 16384 pixels in a few LZW bytes", GreyTiff(16384, 16384, 5, 1, "x"), "more pixels than its data"},
        // (libtiff cuts a large uncompressed strip into many, which then lie
        // past the end.)
        {"1024 x 512 pixels in a few bytes", GreyTiff(1024, 512, 1, 1, "x"), ""},
        {"1024 x 512 pixels in a few LZW bytes", GreyTiff(1024, 512, 5, 1, "x"), "too short"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Image image;
        std::string error;
        EXPECT_FALSE(image.LoadData(c.bytes.data(), c.bytes.size(), ImageFormat::Tiff, &error));
        EXPECT_FALSE(image.IsValid());
        EXPECT_NE(std::string::npos, error.find("TIFF")) << error;
        EXPECT_NE(std::string::npos, error.find(c.errorPart)) << error;
    }
    // The small hostile file of the last case is 123 bytes, as such files are.
    EXPECT_EQ(123u, cases[3].bytes.size());
}

// Every decoder weighs the pixels an image declares against the bytes it
// has before it makes the picture (at most eight plain pixels or 256
// run-length pixels per byte, and a floor of 2^20 pixels for small files).
TEST(ImageDamage, DeclaredPixelsAreWeighedAgainstTheBytesPresent) {
    std::string error;
    // Headers of each kind declaring 10000 x 10000 pixels in under a
    // kilobyte.
    const std::string pnm = "P5\n10000 10000\n255\n" + std::string(100, 'x');
    std::string tga(18, '\0');
    tga[2] = 3;  // grey
    tga[12] = char(10000 & 0xff), tga[13] = char(10000 >> 8);
    tga[14] = char(10000 & 0xff), tga[15] = char(10000 >> 8);
    tga[16] = 8;
    tga += std::string(100, 'x');
    struct Case {
        const char* what;
        std::string bytes;
        ImageFormat format;
    } cases[] = {{"PNM", pnm, ImageFormat::Unknown}, {"Targa", tga, ImageFormat::Tga}};
    // A grey map of 1024 x 1024 pixels stays within the floor and is read
    // as far as its data goes (here: refused for its short data instead).
    const std::string small = "P5\n1024 1024\n255\n" + std::string(100, 'x');
    Image image;
    EXPECT_FALSE(image.LoadData(small.data(), small.size(), ImageFormat::Unknown, &error));
    EXPECT_EQ(std::string::npos, error.find("more pixels than its data can hold")) << error;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Image image;
        EXPECT_FALSE(image.LoadData(c.bytes.data(), c.bytes.size(), c.format, &error));
        EXPECT_NE(std::string::npos, error.find("more pixels than its data can hold")) << error;
    }
}

// A GIF frame is weighed against its screen before its pixels are read: a
// 35-byte file whose frame claims 46000 x 46000 pixels on a 16 x 16 screen
// is refused without a raster for it (as gif_frame_beyond_its_screen.gif of
// the image corpus).
TEST(ImageDamage, AGifFrameLargerThanItsScreenIsRefusedFirst) {
    std::string gif = std::string("GIF89a\x10\x00\x10\x00\x80\x00\x00", 13) + std::string("\0\0\0\xff\xff\xff", 6);
    gif += std::string("\x2c\0\0\0\0\xb0\xb3\xb0\xb3\0\x02\x02\x4c\x01\0\x3b", 16);
    Image image;
    std::string error;
    EXPECT_FALSE(image.LoadData(gif.data(), gif.size(), ImageFormat::Gif, &error));
    EXPECT_EQ("GIF: the image lies outside its screen", error);
}
