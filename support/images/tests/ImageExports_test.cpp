// The image table, pixel blocks and model clipboard through the library's
// exports, against pictures computed by the fixtures' numpy script.
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/clipboard.h"
#include "platform/image.h"
#include "platform/memory.h"
#include "platform/text.h"
#include "platform/winapi.h"
#include "support/ImageExports.h"
#include "support/ModelFileExports.h"
#include "support/SupportFrame.h"
#include "testing/Canvas.h"
#include "testing/TempDir.h"

namespace {

using testing_support::ReadFileBytes;
using testing_support::TempDir;

std::string DataFile(const std::string& name) { return std::string(SUPPORT_IMAGES_DATA_DIR) + "/" + name; }
// The exports take wide paths, while the data directory comes as a narrow string.
std::wstring IconFile() { return platform::Utf8ToWide(DataFile("icon.vmx")); }

// The icon's pixel (x, y) as its fixture script paints it.
COLORREF IconPixel(int x, int y) { return RGB(x * 8, y * 8, ((x / 4 + y / 4) % 2) ? 255 : 0); }

// Deletes every image and clears the clipboard before and after each test.
class SupportImages : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
    static void Reset() {
        // Dropping the whole table makes the next image get index 0 again, which the tests rely on
        // when they expect fixed indices.
        SupportTerminate();
        // EmptyClipboard works only between a successful open and the close, so a clipboard that
        // cannot be opened is left as it is.
        if (OpenClipboard(nullptr)) {
            EmptyClipboard();
            CloseClipboard();
        }
    }
};

// Fills slots 0 to 2, empties slot 0 and checks that the calls refuse it like an index outside the
// table. The next image must then take slot 0 again, although slots 1 and 2 are still in use.
TEST_F(SupportImages, TheTableReusesTheLowestEmptySlotAndChecksEveryIndex) {
    EXPECT_EQ(CreateXImageFromveltraFile(IconFile().c_str()), 0);
    EXPECT_EQ(CreateXImageFromveltraFile(IconFile().c_str()), 1);
    EXPECT_EQ(CreateXImageFromveltraFile(IconFile().c_str()), 2);
    EXPECT_EQ(DeleteXImage(3), 0) << "outside a table of three";
    EXPECT_EQ(DeleteXImage(-1), 0);
    EXPECT_EQ(DeleteXImage(0), 1);
    EXPECT_EQ(DeleteXImage(0), 1) << "an empty slot inside the table";
    // The value 7 is a marker: it shows later that the refused GetXImageSize calls wrote nothing.
    int size[2] = {7, 7};
    // 4096 is exactly 32 x 32 x 4, enough for the whole icon, so a result of 0 below comes from
    // the index and not from the buffer's size.
    unsigned char buffer[4096];
    RECT target{0, 0, 32, 32};
    // The three kinds of invalid index: an emptied slot, the first index past the table, and a
    // negative one.
    for (int index : {0, 3, -1}) {
        EXPECT_EQ(GetXImageSize(index, size), 0) << index;
        EXPECT_EQ(XImageSaveARGBToBuffer(index, buffer, sizeof buffer), 0) << index;
        EXPECT_EQ(XImageSaveARGBToBufferWithResize(index, buffer, sizeof buffer, 16, 16, 1), 0) << index;
        // The null device context does not cause the 0 here, since a valid index with a target
        // returns 1 even without one. Only the index is at fault.
        EXPECT_EQ(DrawXImageOnHDC(index, nullptr, &target, nullptr), 0) << index;
        EXPECT_EQ(DrawXImage(index, nullptr, &target, nullptr), 0) << index;
    }
    EXPECT_EQ(size[0], 7) << "untouched";
    EXPECT_EQ(CreateXImageFromveltraFile(IconFile().c_str()), 0);
    ASSERT_EQ(GetXImageSize(2, size), 1);
    EXPECT_EQ(size[0], 32);
    EXPECT_EQ(size[1], 32);
    EXPECT_EQ(GetXImageSize(2, nullptr), 0);
    EXPECT_EQ(DrawXImageOnHDC(2, nullptr, nullptr, nullptr), 0) << "no target";

    // SupportTerminate deletes every image.
    SupportTerminate();
    // The release step deleted the table, and this call makes a new, empty one on first use. Index
    // 2 is therefore outside it.
    EXPECT_EQ(GetXImageSize(2, size), 0);
    EXPECT_EQ(CreateXImageFromveltraFile(IconFile().c_str()), 0);
}

TEST_F(SupportImages, FilesWithoutADecodableIconMakeNoImage) {
    TempDir dir;
    // Writes a minimal model file whose icon element holds the given text, and returns its wide
    // path. Each case gets its own file name in the temporary directory.
    auto vmx = [&](const std::string& name, const std::string& icon) {
        return platform::Utf8ToWide(dir.write(name, "<?xml version=\"1.0\"?>\r\n<Document><Icons><Icon>" + icon +
                                                        "</Icon></Icons><Model/></Document>\r\n"));
    };
    // Valid hexadecimal digits whose ten bytes are no image, so the file is read but the decoding
    // fails.
    EXPECT_EQ(CreateXImageFromveltraFile(vmx("garbage.vmx", "00112233445566778899").c_str()), -1);
    // The PNG signature followed by a single extra digit: 17 digits do not make whole bytes.
    EXPECT_EQ(CreateXImageFromveltraFile(vmx("odd.vmx", "89504e470d0a1a0a0").c_str()), -1);
    EXPECT_EQ(CreateXImageFromveltraFile(vmx("empty.vmx", "").c_str()), -1);
    EXPECT_EQ(CreateXImageFromveltraFile(platform::Utf8ToWide(dir.file("missing.vmx")).c_str()), -1);
    EXPECT_EQ(CreateXImageFromveltraFile(nullptr), -1);
    // A BMP icon is found by the format detection.
    platform::Image bmp;
    // The sides differ, so swapping width and height would show in the size check at the end.
    ASSERT_TRUE(bmp.Create(3, 2, RGB(10, 20, 30)));
    std::string bytes;
    ASSERT_TRUE(bmp.Encode(platform::ImageFormat::Bmp, &bytes));
    std::string hex;
    // Each byte becomes two digits, high half first: 0x4D gives "4d".
    for (unsigned char c : bytes) hex += "0123456789abcdef"[c >> 4], hex += "0123456789abcdef"[c & 15];
    const int index = CreateXImageFromveltraFile(vmx("bmp.vmx", hex).c_str());
    // Index 0 also shows that the failed attempts above left no slots behind in the table.
    ASSERT_EQ(index, 0);
    int size[2];
    ASSERT_EQ(GetXImageSize(index, size), 1);
    EXPECT_EQ(size[0], 3);
    EXPECT_EQ(size[1], 2);
}

TEST_F(SupportImages, ArgbPixelsComeTopRowFirstWithAlphaZeroWithoutTransparency) {
    const int index = CreateXImageFromveltraFile(IconFile().c_str());
    ASSERT_EQ(index, 0);
    // The 8 extra bytes and the fill value 0xEE act as guards. They show both a write into a
    // refused buffer and a write past the last pixel.
    std::vector<unsigned char> buffer(32 * 32 * 4 + 8, 0xEE);
    // One byte short of the 4096 needed. The size is checked before the first pixel is written, so
    // no partial picture appears.
    EXPECT_EQ(XImageSaveARGBToBuffer(index, buffer.data(), 32 * 32 * 4 - 1), 0);
    EXPECT_EQ(buffer[0], 0xEE) << "nothing written into too small a buffer";
    // For the resized copy the limit comes from the requested size, 16 x 16 x 4 = 1024, and not
    // from the image's own 4096 bytes.
    EXPECT_EQ(XImageSaveARGBToBufferWithResize(index, buffer.data(), 16 * 16 * 4 - 1, 16, 16, 3), 0);
    EXPECT_EQ(buffer[0], 0xEE);
    EXPECT_EQ(XImageSaveARGBToBuffer(index, nullptr, 4096), 0);
    ASSERT_EQ(XImageSaveARGBToBuffer(index, buffer.data(), 32 * 32 * 4), 32 * 32 * 4);
    EXPECT_EQ(buffer[32 * 32 * 4], 0xEE) << "nothing past the pixels";
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            // Row y starts at pixel y * 32, with 4 bytes a pixel: pixel (1, 2) starts at (2 * 32 +
            // 1) * 4 = 260.
            const unsigned char* p = &buffer[(static_cast<size_t>(y) * 32 + x) * 4];
            const COLORREF c = IconPixel(x, y);
            ASSERT_EQ(p[0], 0) << x << "," << y;
            ASSERT_EQ(p[1], GetRValue(c));
            ASSERT_EQ(p[2], GetGValue(c));
            ASSERT_EQ(p[3], GetBValue(c));
        }
    // The image's own size copies it as it stands, whatever the mode.
    for (int mode : {1, 2, 3, 99}) {
        std::vector<unsigned char> same(32 * 32 * 4);
        ASSERT_EQ(XImageSaveARGBToBufferWithResize(index, same.data(), 32 * 32 * 4, 32, 32, mode), 32 * 32 * 4);
        EXPECT_TRUE(std::equal(same.begin(), same.end(), buffer.begin())) << mode;
    }
    // A zero width and a negative height make no picture, and the byte count is refused before any
    // resampling starts.
    EXPECT_EQ(XImageSaveARGBToBufferWithResize(index, buffer.data(), 4096, 0, 16, 1), 0);
    EXPECT_EQ(XImageSaveARGBToBufferWithResize(index, buffer.data(), 4096, 16, -16, 1), 0);
    // 65536 x 65536 x 4 is 2^34 bytes. Computed in 32 bits it would wrap to 0 and seem to fit, so
    // the count has to be made in 64 bits.
    EXPECT_EQ(XImageSaveARGBToBufferWithResize(index, buffer.data(), 0x7fffffff, 65536, 65536, 1), 0)
        << "a size past an int";
}

TEST_F(SupportImages, AnIconWithTransparencyKeepsItsAlpha) {
    // A 16 x 16 icon of 32 bits a pixel (blue, green, red, alpha), the left
    // half opaque, the right half half-transparent, stored as the host stores
    // it and read back through the image table.
    std::vector<unsigned char> pixels;
    // Red, green and blue all differ, so a swapped channel order shows up in the checks below.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            pixels.insert(pixels.end(), {10, 20, 30, static_cast<unsigned char>(x < 8 ? 255 : 128)});
    TempDir dir;
    const std::wstring path = platform::Utf8ToWide(dir.file("alpha.vmx"));
    ASSERT_EQ(SaveModelToXML(path.c_str(), L"m", pixels.data(), 16, 32), 1);
    const int index = CreateXImageFromveltraFile(path.c_str());
    ASSERT_EQ(index, 0);
    std::vector<unsigned char> argb(16 * 16 * 4);
    ASSERT_EQ(XImageSaveARGBToBuffer(index, argb.data(), 16 * 16 * 4), 16 * 16 * 4);
    EXPECT_EQ(argb[0], 255);
    EXPECT_EQ(argb[1], 30) << "red";
    EXPECT_EQ(argb[3], 10) << "blue";
    // Pixel 15 of the top row lies in the right half, where alpha was stored as 128.
    EXPECT_EQ(argb[15 * 4], 128);
    // With the nearest-pixel mode no alpha values are blended, so the halved picture still holds
    // exactly 255 on the left and 128 on the right. The transparency flag is taken from the source
    // image and not from the resampled copy.
    ASSERT_EQ(XImageSaveARGBToBufferWithResize(index, argb.data(), 16 * 16 * 4, 8, 8, 1), 8 * 8 * 4);
    EXPECT_EQ(argb[0], 255);
    EXPECT_EQ(argb[7 * 4], 128) << "resampled alpha";
}

// Compares halved and doubled icons with stored pictures, byte by byte including alpha. The
// largest difference in each picture is kept, so a failure reports how far off the worst byte is.
TEST_F(SupportImages, ResamplingMatchesTheNumpyReferences) {
    const int index = CreateXImageFromveltraFile(IconFile().c_str());
    ASSERT_EQ(index, 0);
    struct Case {
        int mode;
        int side;
        int tolerance;
    };
    // Nearest-pixel results are copies of source pixels and must match exactly. The interpolating
    // modes may differ by 1 a byte through rounding. Mode 7 stands for any unlisted mode and is
    // compared with the bilinear picture of mode 3.
    const Case cases[] = {{1, 16, 0}, {1, 64, 0}, {2, 16, 1}, {2, 64, 1}, {3, 16, 1}, {3, 64, 1}, {7, 64, 1}};
    for (const Case& c : cases) {
        const std::string expected = ReadFileBytes(DataFile(
            "resampled_" + std::to_string(c.mode == 7 ? 3 : c.mode) + "_" + std::to_string(c.side) + ".argb"));
        const int bytes = c.side * c.side * 4;
        // This has to stop the test on a missing or short reference file, because the loop below
        // reads as many bytes from it as from the result.
        ASSERT_EQ(static_cast<int>(expected.size()), bytes);
        std::vector<unsigned char> out(static_cast<size_t>(bytes));
        ASSERT_EQ(XImageSaveARGBToBufferWithResize(index, out.data(), bytes, c.side, c.side, c.mode), bytes);
        int worst = 0;
        for (int i = 0; i < bytes; ++i)
            worst = std::max(worst, std::abs(out[static_cast<size_t>(i)] - static_cast<unsigned char>(expected[static_cast<size_t>(i)])));
        EXPECT_LE(worst, c.tolerance) << "mode " << c.mode << " at " << c.side;
    }
    // Nearest-pixel doubling repeats every pixel in a 2 x 2 square.
    std::vector<unsigned char> doubled(64 * 64 * 4), own(32 * 32 * 4);
    ASSERT_EQ(XImageSaveARGBToBufferWithResize(index, doubled.data(), 64 * 64 * 4, 64, 64, 1), 64 * 64 * 4);
    ASSERT_EQ(XImageSaveARGBToBuffer(index, own.data(), 32 * 32 * 4), 32 * 32 * 4);
    // Halving with integer division finds the source pixel: output pixels (6, 4), (7, 4), (6, 5)
    // and (7, 5) all come from (3, 2).
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            ASSERT_EQ(std::memcmp(&doubled[(static_cast<size_t>(y) * 64 + x) * 4], &own[(static_cast<size_t>(y / 2) * 32 + x / 2) * 4], 4), 0)
                << x << "," << y;
}

TEST_F(SupportImages, DrawingPlacesTheImageInsideTheTargetAndTheClip) {
    const int index = CreateXImageFromveltraFile(IconFile().c_str());
    ASSERT_EQ(index, 0);
    const COLORREF white = RGB(255, 255, 255);
    {
        Canvas canvas(48, 48);
        // The target is 32 x 32 like the icon (40 - 8 by 36 - 4), so the image is drawn without
        // resampling and canvas pixel (x, y) shows icon pixel (x - 8, y - 4).
        RECT target{8, 4, 40, 36};
        ASSERT_EQ(DrawXImageOnHDC(index, canvas.dc, &target, nullptr), 1);
        // The pixels just outside two opposite corners stay white. Right and bottom are exclusive:
        // column 39 and row 35 are the last ones drawn.
        EXPECT_EQ(canvas.dc.GetPixel(7, 4), white);
        EXPECT_EQ(canvas.dc.GetPixel(8, 4), IconPixel(0, 0));
        EXPECT_EQ(canvas.dc.GetPixel(39, 35), IconPixel(31, 31));
        EXPECT_EQ(canvas.dc.GetPixel(40, 36), white);
        EXPECT_EQ(canvas.dc.GetPixel(20, 10), IconPixel(12, 6));
    }
    {
        Canvas canvas(48, 48);
        RECT target{8, 4, 40, 36}, clip{0, 0, 20, 20};
        ASSERT_EQ(DrawXImageOnHDC(index, canvas.dc, &target, &clip), 1);
        // The last pixel inside the clip, since its right and bottom edges at 20 are exclusive
        // too. The clip cuts the picture but does not shift it: (19, 19) still shows icon pixel
        // (11, 15).
        EXPECT_EQ(canvas.dc.GetPixel(19, 19), IconPixel(11, 15));
        // This point lies inside the target, so only the clip can have kept it white.
        EXPECT_EQ(canvas.dc.GetPixel(20, 10), white) << "outside the clip";
        EXPECT_EQ(canvas.dc.GetPixel(30, 30), white);
    }
    {
        // Another size: the bilinear picture of the fixtures.
        Canvas canvas(20, 20);
        // A target of 16 x 16 forces the resampling path, which is bilinear for drawing whatever
        // modes the buffer export offers.
        RECT target{2, 2, 18, 18};
        ASSERT_EQ(DrawXImageOnHDC(index, canvas.dc, &target, nullptr), 1);
        const std::string expected = ReadFileBytes(DataFile("resampled_3_16.argb"));
        int worst = 0;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                // The target's offset of 2 is added back to reach the canvas pixel. The reference
                // starts each pixel with alpha, so red, green and blue are its bytes 1 to 3.
                const COLORREF c = canvas.dc.GetPixel(x + 2, y + 2);
                const auto* e = reinterpret_cast<const unsigned char*>(&expected[(static_cast<size_t>(y) * 16 + x) * 4]);
                worst = std::max({worst, std::abs(GetRValue(c) - e[1]), std::abs(GetGValue(c) - e[2]),
                                  std::abs(GetBValue(c) - e[3])});
            }
        EXPECT_LE(worst, 1);
    }
    // A window's own DC.
    HWND window = CreateWindowExW(0, L"Static", L"", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr, nullptr,
                                  nullptr);
    ASSERT_NE(window, nullptr);
    RECT target{0, 0, 32, 32};
    EXPECT_EQ(DrawXImage(index, window, &target, nullptr), 1);
    // Drawing reports 1 once the index and the target are valid. A missing window only means there
    // is no device context to draw on.
    EXPECT_EQ(DrawXImage(index, nullptr, &target, nullptr), 1) << "no window: nothing drawn";
    DestroyWindow(window);
}

TEST_F(SupportImages, GetDibPacksTwentyFourBitRowsBottomUp) {
    // 3 x 2 pixels, blue, green, red, unused; rows from the top.
    std::vector<unsigned char> pixels;
    // Blue follows the column, green the row and red the column, so a swapped channel, row or
    // column gives different bytes. The value 0x77 must not appear anywhere in the result.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            pixels.insert(pixels.end(), {static_cast<unsigned char>(10 * x), static_cast<unsigned char>(100 + y),
                                         static_cast<unsigned char>(200 + x), 0x77});
    HGLOBAL block = GetDIB(pixels.data(), 3, 2);
    ASSERT_NE(block, nullptr);
    // Three pixels take 9 bytes and are padded to 12, which makes 40 + 2 * 12 = 64 bytes in all.
    ASSERT_EQ(GlobalSize(block), 40u + 2 * 12);
    const auto* dib = static_cast<const unsigned char*>(GlobalLock(block));
    ASSERT_NE(dib, nullptr);
    // Reads four bytes as a little-endian number, independent of how the writing side put them
    // there.
    auto word = [&](int at) { return dib[at] | dib[at + 1] << 8 | dib[at + 2] << 16 | dib[at + 3] << 24; };
    EXPECT_EQ(word(0), 40);
    EXPECT_EQ(word(4), 3);
    EXPECT_EQ(word(8), 2) << "positive: bottom-up";
    EXPECT_EQ(dib[14], 24);
    // The bottom row (input row 1) comes first, padded with zeros to 12 bytes.
    const unsigned char bottom[12] = {0, 101, 200, 10, 101, 201, 20, 101, 202, 0, 0, 0};
    EXPECT_EQ(std::memcmp(dib + 40, bottom, 12), 0);
    // Byte 53 is the green of the first pixel in the second stored row. That row is the top input
    // row, with green 100 + 0.
    EXPECT_EQ(dib[40 + 12 + 1], 100);
    // The drawing layer reads the block as the same picture.
    platform::Image read;
    ASSERT_TRUE(read.LoadDib(dib, GlobalSize(block)));
    // Input pixel (2, 0) was blue 20, green 100, red 202. Reading it back at row 0 shows that the
    // bottom-up order is undone.
    EXPECT_EQ(read.GetPixel(2, 0), RGB(202, 100, 20));
    GlobalUnlock(block);
    // The block belongs to the caller, so the test frees it after the unlock.
    GlobalFree(block);
    EXPECT_EQ(GetDIB(nullptr, 3, 2), nullptr);
    EXPECT_EQ(GetDIB(pixels.data(), 0, 2), nullptr);
    // In a bitmap header a negative height means rows from the top, but as an argument here it is
    // refused.
    EXPECT_EQ(GetDIB(pixels.data(), 3, -2), nullptr);
}

TEST_F(SupportImages, PngIconTextAndTheFileFilter) {
    // The buffer has the size for 32 bits a pixel, so the 24-bit call further down, which needs 16
    // * 16 * 3 = 768 bytes, can use it too.
    std::vector<unsigned char> pixels(16 * 16 * 4, 0x80);
    const wchar_t* text = GetPNGIconString(pixels.data(), 16, 32);
    ASSERT_NE(text, nullptr);
    // The eight bytes of the PNG signature as 16 hexadecimal digits.
    EXPECT_EQ(std::wstring(text).substr(0, 16), L"89504e470d0a1a0a");
    // The export returns the shared result text itself and not a copy. This is checked before the
    // next call, which may replace that text.
    EXPECT_EQ(text, SupportResultText().GetString());
    EXPECT_NE(GetPNGIconString(pixels.data(), 16, 24), nullptr);
    EXPECT_EQ(GetPNGIconString(pixels.data(), 16, 16), nullptr);
    EXPECT_EQ(GetPNGIconString(nullptr, 16, 24), nullptr);

    const std::wstring filter = GetBitmapFileFilter();
    EXPECT_EQ(filter.substr(0, 40), L"All Formats|*.bmp;*.jpg;*.jpeg;*.gif;*.t");
    EXPECT_NE(filter.find(L"|Targa Bitamp (*.tga)|*.tga|"), std::wstring::npos);
    // The two closing bars end the list of description and pattern pairs, so the final one must
    // not be lost when entries are added.
    EXPECT_EQ(filter.substr(filter.size() - 22), L"|All Files (*.*)|*.*||");
}

// Registers the name separately from the library. Both sides get the same number only while the
// spelling here matches the library's constant.
UINT ModelFormat() { return RegisterClipboardFormatW(L"Veltra model"); }

// Puts a block of the bytes given (exactly their size) under the model format.
void PutModelBlock(const std::string& bytes) {
    // No terminator is added and the memory is not zeroed, so a reader that looked past the given
    // size would find undefined bytes.
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    ASSERT_NE(block, nullptr);
    std::memcpy(GlobalLock(block), bytes.data(), bytes.size());
    GlobalUnlock(block);
    ASSERT_TRUE(OpenClipboard(nullptr));
    // After this succeeds the block belongs to the clipboard, so the helper does not free it. A
    // block already there under the same format is replaced, which lets one test call the helper
    // several times.
    ASSERT_NE(SetClipboardData(ModelFormat(), block), nullptr);
    CloseClipboard();
}

TEST_F(SupportImages, TheModelFormatRoundTripsTextBesideOtherFormats) {
    EXPECT_EQ(GetPasteBuffer(), nullptr) << "an empty clipboard";
    ASSERT_TRUE(platform::SetClipboardText(L"ordinary text"));
    EXPECT_EQ(GetPasteBuffer(), nullptr) << "only ordinary text";

    // Characters of one, two and three bytes in UTF-8, plus a line break, so a mix-up of character
    // count and byte count would cut the text. It takes 32 bytes as UTF-8.
    const std::wstring model = L"Größe = 2 € 模型\r\nline two";
    SetPasteBuffer(model.c_str());
    const wchar_t* pasted = GetPasteBuffer();
    ASSERT_NE(pasted, nullptr);
    // The text is copied into a string for the comparison, as the pointer holds only until the
    // next GetPasteBuffer.
    EXPECT_EQ(std::wstring(pasted), model);
    std::wstring text;
    ASSERT_TRUE(platform::GetClipboardText(&text));
    EXPECT_EQ(text, L"ordinary text") << "the clipboard is not emptied";

    HGLOBAL copy = platform::CopyClipboardBlock(ModelFormat());
    ASSERT_NE(copy, nullptr);
    const std::string utf8 = platform::WideToUtf8(model);
    // For this text 32 + 104 = 136 bytes. The check fixes the exact block size and not just that
    // the text fits.
    EXPECT_EQ(GlobalSize(copy), (utf8.size() & ~size_t{3}) + 104);
    // Building the string from a plain pointer stops at the first NUL, so equality also proves
    // that the terminator was stored right after the text.
    EXPECT_EQ(std::string(static_cast<const char*>(GlobalLock(copy))), utf8);
    GlobalUnlock(copy);
    GlobalFree(copy);

    SetPasteBuffer(L"");
    SetPasteBuffer(nullptr);
    pasted = GetPasteBuffer();
    ASSERT_NE(pasted, nullptr);
    EXPECT_EQ(std::wstring(pasted), model) << "an empty text leaves the clipboard as it was";
}

TEST_F(SupportImages, APasteBlockWithoutANulIsReadToItsSizeOnly) {
    // Here GetPasteBuffer finds no NUL and takes the block's size, 20 bytes, as the length.
    PutModelBlock("model without an end");
    const wchar_t* pasted = GetPasteBuffer();
    ASSERT_NE(pasted, nullptr);
    EXPECT_EQ(std::wstring(pasted), L"model without an end");
    // The explicit count keeps the bytes after the NUL, which a plain literal would lose. The
    // length before the NUL is 0, and that counts as no text.
    PutModelBlock(std::string("\0rest", 5));
    EXPECT_EQ(GetPasteBuffer(), nullptr) << "nothing before the NUL";
    // Ten bytes with the NUL at position 5: the text ends there, although the block goes on.
    PutModelBlock(std::string("short\0rest", 10));
    pasted = GetPasteBuffer();
    ASSERT_NE(pasted, nullptr);
    EXPECT_EQ(std::wstring(pasted), L"short");
}

TEST_F(SupportImages, CopyScreenPutsTheActiveTopLevelWindowsPicture) {
    // Ordinary text goes on the clipboard first, so its absence afterwards proves the emptying.
    ASSERT_TRUE(platform::SetClipboardText(L"before"));
    HWND top = CreateWindowExW(0, L"Static", L"top", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 120, 80, nullptr,
                               nullptr, nullptr, nullptr);
    ASSERT_NE(top, nullptr);
    HWND child = CreateWindowExW(0, L"Static", L"child", WS_CHILD | WS_VISIBLE, 5, 5, 20, 20, top, nullptr, nullptr,
                                 nullptr);
    ASSERT_NE(child, nullptr);
    // The focus goes to the child while the top window is active. The size check at the end shows
    // that the whole top window was pictured and not the 20 x 20 child.
    SetActiveWindow(top);
    SetFocus(child);
    CopyScreenToClipboard();
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_UNICODETEXT)) << "the clipboard was emptied";
    ASSERT_TRUE(IsClipboardFormatAvailable(CF_BITMAP));
    // The export puts only CF_BITMAP there. The device-independent form asked for here is derived
    // from it by the clipboard, and it can be read without a device context.
    HGLOBAL dib = platform::CopyClipboardBlock(CF_DIB);
    ASSERT_NE(dib, nullptr);
    platform::Image picture;
    ASSERT_TRUE(picture.LoadDib(GlobalLock(dib), GlobalSize(dib)));
    GlobalUnlock(dib);
    GlobalFree(dib);
    RECT r{};
    GetWindowRect(top, &r);
    // GetWindowRect includes the frame and the title bar, so a picture of the client area alone
    // would be too small.
    EXPECT_EQ(picture.Width(), r.right - r.left);
    EXPECT_EQ(picture.Height(), r.bottom - r.top);
    // Destroying the top window destroys its child with it.
    DestroyWindow(top);
}

// The library as the host loads it carries every export of this area.
TEST(SupportImageExports, TheLibraryCarriesTheExports) {
    void* library = dlopen(SUPPORT_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << dlerror();
    // dlsym looks for the exact spelling, so an export that lost its C linkage would not be found
    // under its plain name. A new export of this area has to be added to the list by hand.
    for (const char* name : {"CreateXImageFromveltraFile", "DeleteXImage", "DrawXImage", "DrawXImageOnHDC", "GetXImageSize",
                             "XImageSaveARGBToBuffer", "XImageSaveARGBToBufferWithResize", "GetBitmapFileFilter", "GetDIB",
                             "GetPNGIconString", "GetPasteBuffer", "SetPasteBuffer", "CopyScreenToClipboard"})
        EXPECT_NE(dlsym(library, name), nullptr) << name;
    dlclose(library);
}

}  // namespace
