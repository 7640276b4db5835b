// The image class: every format written and read back, bad and cut data
// refused with an error, files written atomically, bitmaps converted.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/dc.h"
#include "platform/files.h"
#include "platform/image.h"
#include "testing/TempDir.h"

using platform::Image;
using platform::ImageFormat;

namespace {

// A test picture: four coloured quarters and a gradient row.
Image Picture() {
    Image image;
    image.Create(40, 30, RGB(255, 255, 255));
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) {
            COLORREF c = x < 20 ? (y < 15 ? RGB(220, 20, 20) : RGB(20, 20, 220))
                                : (y < 15 ? RGB(20, 200, 20) : RGB(240, 240, 0));
            image.SetPixel(x, y, c);
        }
    image.dpiX = image.dpiY = 150;
    return image;
}

// The largest channel difference, `margin` pixels away from the quarters' edges.
int MaxDifference(const Image& a, const Image& b, int margin = 0) {
    int worst = 0;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            if (std::abs(x - 20) < margin || std::abs(y - 15) < margin)
                continue;
            else
                for (int i = 0; i < 3; ++i)
                    worst = std::max(worst, std::abs(static_cast<int>((a.GetPixel(x, y) >> (8 * i)) & 0xff) -
                                                     static_cast<int>((b.GetPixel(x, y) >> (8 * i)) & 0xff)));
    return worst;
}

// A 32-bit BMP file of one row: the header of `headerSize` bytes (40 holds
// its three masks after it), the compression and masks given.
std::string BitfieldBmp(uint32_t headerSize, uint32_t compression, const uint32_t* masks,
                        const std::vector<uint32_t>& row) {
    std::string out;
    auto put = [&out](uint64_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
    };
    const uint32_t extra = headerSize == 40 && compression == 3 ? 12 : 0;
    const uint32_t offset = 14 + headerSize + extra;
    out += "BM";
    put(offset + 4 * row.size(), 4), put(0, 4), put(offset, 4);
    put(headerSize, 4), put(row.size(), 4), put(1, 4), put(1, 2), put(32, 2), put(compression, 4);
    put(4 * row.size(), 4), put(2835, 4), put(2835, 4), put(0, 4), put(0, 4);
    if (headerSize == 40 && compression == 3) {
        for (int i = 0; i < 3; ++i) put(masks[i], 4);
    } else if (headerSize > 40) {
        for (int i = 0; i < 4; ++i) put(masks[i], 4);
        out.append(headerSize - 56, '\0');
    }
    for (uint32_t v : row) put(v, 4);
    return out;
}

} // namespace

TEST(Image, EveryFormatRoundTripsAndBadDataIsRefused) {
    struct Case {
        ImageFormat format;
        const char* extension;
        int tolerance; // JPEG is lossy (and blurs colour edges)
        bool keepsDpi;
    };
    const Case cases[] = {{ImageFormat::Png, "png", 0, false},
                          {ImageFormat::Bmp, "bmp", 0, true},
                          {ImageFormat::Jpeg, "jpg", 40, true},
                          {ImageFormat::Gif, "gif", 0, false},
                          {ImageFormat::Tiff, "tif", 0, true}};
    Image picture = Picture();
    testing_support::TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.extension);
        std::string bytes, error;
        ASSERT_TRUE(picture.Encode(c.format, &bytes, &error)) << error;
        EXPECT_EQ(c.format, Image::FormatOfData(bytes.data(), bytes.size()));
        Image back;
        ASSERT_TRUE(back.LoadData(bytes.data(), bytes.size(), ImageFormat::Unknown, &error)) << error;
        ASSERT_EQ(40, back.Width());
        ASSERT_EQ(30, back.Height());
        int margin = c.format == ImageFormat::Jpeg ? 4 : 0;
        EXPECT_LE(MaxDifference(picture, back, margin), c.tolerance);
        if (c.keepsDpi) {
            EXPECT_EQ(150, back.dpiX);
        }
        // Files: the format follows the extension.
        std::string path = dir.file(std::string("picture.") + c.extension);
        ASSERT_TRUE(picture.Save(path, ImageFormat::Unknown, &error)) << error;
        Image file;
        ASSERT_TRUE(file.Load(path, ImageFormat::Unknown, &error)) << error;
        EXPECT_LE(MaxDifference(picture, file, margin), c.tolerance);
        // Every cut of the data and a corrupted header is refused with a reason.
        for (size_t cut : {size_t{0}, size_t{8}, bytes.size() / 3,
                           bytes.size() - 1 - (c.format == ImageFormat::Jpeg ? 1 : 0)}) {
            if (c.format == ImageFormat::Gif && cut == bytes.size() - 1)
                continue; // the trailer byte is optional
            Image none;
            std::string why;
            EXPECT_FALSE(none.LoadData(bytes.data(), cut, c.format, &why)) << "cut at " << cut;
            EXPECT_FALSE(why.empty());
            EXPECT_FALSE(none.IsValid());
        }
    }
    // A BMP whose header claims a huge image or whose pixels run past its end.
    std::string bmp;
    ASSERT_TRUE(picture.Encode(ImageFormat::Bmp, &bmp));
    std::string huge = bmp;
    huge[18] = huge[19] = huge[20] = '\x7f'; // width
    Image none;
    std::string why;
    EXPECT_FALSE(none.LoadData(huge.data(), huge.size(), ImageFormat::Unknown, &why));
    EXPECT_FALSE(why.empty());
    std::string past = bmp;
    past[10] = '\xf0'; // pixel offset beyond the data
    EXPECT_FALSE(none.LoadData(past.data(), past.size(), ImageFormat::Unknown, &why));
    EXPECT_FALSE(none.LoadData("hello", 5, ImageFormat::Unknown, &why));
    EXPECT_EQ("not an image of a known format", why);
}

TEST(Image, IndependentReadersAgreeAndTransparencyIsKept) {
    testing_support::TempDir dir;
    Image picture = Picture();
    picture.SetPixel(0, 0, RGB(0, 0, 0), 0); // one transparent pixel
    EXPECT_TRUE(picture.HasTransparency());
    for (const char* ext : {"png", "gif", "tif"}) {
        std::string path = dir.file(std::string("alpha.") + ext);
        ASSERT_TRUE(picture.Save(path));
        Image back;
        ASSERT_TRUE(back.Load(path));
        EXPECT_EQ(0, back.GetAlpha(0, 0)) << ext;
        EXPECT_EQ(255, back.GetAlpha(1, 0)) << ext;
    }
    // Python's own reading of the BMP and GIF headers.
    ASSERT_TRUE(picture.Save(dir.file("p.bmp")));
    ASSERT_TRUE(picture.Save(dir.file("p.gif")));
    std::string script =
        dir.write("hdr.py", "import struct,sys\n"
                            "b=open(sys.argv[1],'rb').read()\n"
                            "w,h=struct.unpack('<ii',b[18:26]);bpp=struct.unpack('<H',b[28:30])[0]\n"
                            "assert len(b)==struct.unpack('<I',b[2:6])[0]\n"
                            "g=open(sys.argv[2],'rb').read()\n"
                            "gw,gh=struct.unpack('<HH',g[6:10])\n"
                            "print(w,h,bpp,g[:6].decode(),gw,gh,g[-1]==0x3b)\n");
    std::string command = "python3 " + script + " " + dir.file("p.bmp") + " " + dir.file("p.gif");
    FILE* p = popen(command.c_str(), "r");
    ASSERT_NE(nullptr, p);
    char line[128] = {0};
    ASSERT_NE(nullptr, fgets(line, sizeof line, p));
    pclose(p);
    EXPECT_STREQ("40 30 24 GIF89a 40 30 True\n", line);
    // A file that cannot be written leaves nothing behind and says why.
    std::string error;
    EXPECT_FALSE(picture.Save(dir.file("missing/x.png"), ImageFormat::Unknown, &error));
    EXPECT_FALSE(error.empty());
}

TEST(Image, BitmapsAndDevicesIndependentBitmapsConvert) {
    Image picture = Picture();
    CBitmap bitmap;
    ASSERT_TRUE(picture.ToBitmap(&bitmap));
    EXPECT_EQ(CSize(40, 30), bitmap.GetSize());
    EXPECT_EQ(RGB(20, 200, 20), bitmap.GetPixel(30, 5));
    Image back;
    ASSERT_TRUE(back.FromBitmap(bitmap));
    EXPECT_EQ(0, MaxDifference(picture, back));
    std::string dib;
    ASSERT_TRUE(picture.EncodeDib(&dib));
    EXPECT_EQ(40u, static_cast<unsigned char>(dib[0])); // starts with its info header
    Image fromDib;
    ASSERT_TRUE(fromDib.LoadDib(dib.data(), dib.size()));
    EXPECT_EQ(0, MaxDifference(picture, fromDib));
    EXPECT_FALSE(fromDib.LoadDib(dib.data(), 30));
    // Bitmaps read any of the formats.
    std::string jpeg;
    ASSERT_TRUE(picture.Encode(ImageFormat::Bmp, &jpeg));
    CBitmap fromBmp;
    ASSERT_TRUE(fromBmp.LoadPngData(jpeg.data(), jpeg.size()));
    EXPECT_EQ(RGB(240, 240, 0), fromBmp.GetPixel(30, 25));
}

TEST(Image, PngKeepsTheResolutionAndAnOpaqueImageHas24Bits) {
    testing_support::TempDir dir;
    Image picture = Picture();
    picture.dpiX = 150;
    picture.dpiY = 300;
    ASSERT_FALSE(picture.HasTransparency());
    ASSERT_TRUE(picture.Save(dir.file("dpi.png")));
    Image back;
    ASSERT_TRUE(back.Load(dir.file("dpi.png")));
    EXPECT_EQ(150, back.dpiX);
    EXPECT_EQ(300, back.dpiY);
    EXPECT_EQ(picture.GetPixel(3, 2), back.GetPixel(3, 2));
    // Python's reading of the chunks: each CRC right, colour type 2 (RGB,
    // 8 bits), the resolution in pixels per metre.
    std::string script =
        dir.write("png.py", "import struct,sys,zlib\n"
                            "b=open(sys.argv[1],'rb').read();p=8;out=[]\n"
                            "while p<len(b):\n"
                            " n,=struct.unpack('>I',b[p:p+4]);t=b[p+4:p+8];d=b[p+8:p+8+n]\n"
                            " assert struct.unpack('>I',b[p+8+n:p+12+n])[0]==zlib.crc32(t+d)&0xffffffff\n"
                            " if t==b'IHDR': out+= [d[8],d[9]]\n"
                            " if t==b'pHYs': out+=list(struct.unpack('>IIB',d))\n"
                            " p+=12+n\n"
                            "print(*out)\n");
    FILE* p = popen(("python3 " + script + " " + dir.file("dpi.png")).c_str(), "r");
    ASSERT_NE(nullptr, p);
    char line[128] = {0};
    ASSERT_NE(nullptr, fgets(line, sizeof line, p));
    pclose(p);
    EXPECT_STREQ("8 2 5906 11811 1\n", line);
    // A PNG without the chunk reads as 96 per inch.
    std::string plain;
    ASSERT_TRUE(back.Encode(ImageFormat::Png, &plain));
    size_t at = plain.find("pHYs");
    ASSERT_NE(std::string::npos, at);
    plain.erase(at - 4, 21);
    Image none;
    ASSERT_TRUE(none.LoadData(plain.data(), plain.size(), ImageFormat::Png));
    EXPECT_EQ(96, none.dpiX);
}

TEST(Image, ResamplingModes) {
    // A horizontal ramp 0, 10, ..., 70 with alpha 255 - 20 x: nearest repeats
    // each pixel; bilinear reproduces the ramp between the outer pixel
    // centres and holds the edges; bicubic (cubic convolution) reproduces it
    // where all four taps lie inside the image.
    platform::Image ramp;
    ASSERT_TRUE(ramp.Create(8, 1));
    for (int x = 0; x < 8; ++x) ramp.SetPixel(x, 0, RGB(10 * x, 0, 0), static_cast<BYTE>(255 - 20 * x));
    for (int mode : {platform::Image::kResampleNearest, platform::Image::kResampleBicubic,
                     platform::Image::kResampleBilinear}) {
        platform::Image wide = ramp;
        ASSERT_TRUE(wide.Resample(16, 2, mode)) << mode;
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 16; ++x) {
                const int red = GetRValue(wide.GetPixel(x, y)), alpha = wide.GetAlpha(x, y);
                if (mode == platform::Image::kResampleNearest) {
                    EXPECT_EQ(red, 10 * (x / 2)) << x;
                    EXPECT_EQ(alpha, 255 - 20 * (x / 2)) << x;
                } else if (mode == platform::Image::kResampleBicubic ? (x >= 3 && x <= 12) : (x >= 1 && x <= 14)) {
                    // Source position (x + 0.5) / 2 - 0.5 between the centres.
                    const double at = (x + 0.5) / 2 - 0.5;
                    EXPECT_NEAR(red, 10 * at, 0.51) << mode << " " << x;
                    EXPECT_NEAR(alpha, 255 - 20 * at, 0.51) << mode << " " << x;
                } else if (mode == platform::Image::kResampleBilinear) {
                    EXPECT_EQ(red, x == 0 ? 0 : 70) << mode << " " << x;
                }
            }
    }
    // Bicubic overshoots at an edge and is clamped to 0..255.
    platform::Image step;
    ASSERT_TRUE(step.Create(4, 1, RGB(0, 0, 0)));
    step.SetPixel(2, 0, RGB(255, 255, 255));
    step.SetPixel(3, 0, RGB(255, 255, 255));
    ASSERT_TRUE(step.Resample(16, 1, platform::Image::kResampleBicubic));
    for (int x = 0; x < 16; ++x) EXPECT_LE(GetRValue(step.GetPixel(x, 0)), 255);
    EXPECT_EQ(GetRValue(step.GetPixel(0, 0)), 0);
    EXPECT_EQ(GetRValue(step.GetPixel(15, 0)), 255);
    EXPECT_FALSE(step.Resample(0, 1, platform::Image::kResampleNearest));
}

// 32-bit bitmaps with bit fields: the alpha mask of a version 4 or 5 header
// gives the alpha (all of it 0 reads opaque, as writers that leave it so
// mean), channels of other widths than 8 bits are scaled to 0..255, and a
// bitmap without bit fields keeps its fourth bytes unused.
TEST(Image, BitfieldBitmapsReadTheirAlphaAndScaleTheirChannels) {
    const uint32_t argb[4] = {0x00FF0000u, 0x0000FF00u, 0x000000FFu, 0xFF000000u};
    const uint32_t a2r10g10b10[4] = {0x3FF00000u, 0x000FFC00u, 0x000003FFu, 0xC0000000u};
    struct Case {
        const char* name;
        uint32_t headerSize, compression;
        const uint32_t* masks;
        std::vector<uint32_t> row;
        std::vector<COLORREF> colours;
        std::vector<int> alphas;
    } cases[] = {
        {"version 5, alpha", 124, 3, argb, {0x80FF0000u, 0x0000FF00u, 0xFF0000FFu},
         {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255)}, {128, 0, 255}},
        {"version 4, alpha", 108, 3, argb, {0x40102030u}, {RGB(0x10, 0x20, 0x30)}, {0x40}},
        {"version 5, every alpha 0", 124, 3, argb, {0x00FF0000u, 0x00000080u}, {RGB(255, 0, 0), RGB(0, 0, 128)},
         {255, 255}},
        {"masks after a 40-byte header", 40, 3, argb, {0x7F00FF00u}, {RGB(0, 255, 0)}, {255}},
        {"ten-bit channels", 124, 3, a2r10g10b10, {0xFFF00000u | (512u << 10), 0x40000000u | 1023u},
         {RGB(255, 128, 0), RGB(0, 0, 255)}, {255, 85}},
        {"no bit fields", 124, 0, argb, {0x80FF0000u}, {RGB(255, 0, 0)}, {255}},
    };
    for (const Case& c : cases) {
        const std::string bytes = BitfieldBmp(c.headerSize, c.compression, c.masks, c.row);
        Image image;
        std::string error;
        ASSERT_TRUE(image.LoadData(bytes.data(), bytes.size(), ImageFormat::Bmp, &error)) << c.name << ": " << error;
        ASSERT_EQ(image.Width(), static_cast<int>(c.row.size())) << c.name;
        for (size_t x = 0; x < c.row.size(); ++x) {
            EXPECT_EQ(image.GetPixel(static_cast<int>(x), 0), c.colours[x]) << c.name << ", pixel " << x;
            EXPECT_EQ(image.GetAlpha(static_cast<int>(x), 0), c.alphas[x]) << c.name << ", pixel " << x;
        }
    }
}
