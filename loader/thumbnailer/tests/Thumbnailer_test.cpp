// The thumbnailer as the file manager runs it: model files of every shape
// in, PNG pictures of the size asked for out; its registration files read by
// the freedesktop tools.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/image.h"
#include "platform/text.h"
#include "support/ModelFileExports.h"
#include "testing/ChildPeak.h"
#include "testing/ChildProcess.h"
#include "testing/TempDir.h"
#include "testing/TestData.h"

namespace {

using testing_support::ReadFileBytes;
using testing_support::TempDir;

std::wstring W(const std::string& s) { return platform::Utf8ToWide(s); }
std::string Data(const std::string& name) { return testing_support::TestDataFile(__FILE__, name); }

// Attributes and text go in unchecked, so a case can leave out an attribute or pass text that is
// not hexadecimal.
std::string ModelWithIcon(const std::string& attributes, const std::string& text) {
    return "<?xml version=\"1.0\"?>\n<Document><Icons><Icon " + attributes + "><![CDATA[" + text +
           "]]></Icon></Icons><Model version=\"4.6\"><Tarsk><![CDATA[m]]></Tarsk></Model></Document>\n";
}

// Pixel for pixel, alpha included.
bool SamePicture(const platform::Image& a, const platform::Image& b) {
    // Unequal sizes end the comparison first, which keeps the coordinates below within both
    // pictures.
    if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            if (a.GetPixel(x, y) != b.GetPixel(x, y) || a.GetAlpha(x, y) != b.GetAlpha(x, y)) return false;
    return true;
}

// The expected fallback comes from the icon file on disk, resampled with the same bicubic filter
// as in the program; another filter would break the exact comparison. The check is an EXPECT
// because an ASSERT can only stand in a function that returns nothing.
platform::Image Fallback(int size) {
    platform::Image icon;
    EXPECT_TRUE(icon.Load(LOADER_ICON_FILE));
    if (icon.Height() != size) icon.Resample(size, size, platform::Image::kResampleBicubic);
    return icon;
}

TEST(Thumbnailer, ModelFilesOfEveryShape) {
    TempDir dir;
    // A model saved by the support library with a 32 x 32 icon.
    std::vector<unsigned char> pixels(32 * 32 * 3);
    // The values wrap at 256 (index 52 gives 260, stored as 4), so neighbouring bytes differ and a
    // shifted or uniform picture would not match.
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<unsigned char>(i * 5);
    const std::string saved = dir.file("saved.vmx");
    ASSERT_EQ(SaveModelToXML(W(saved).c_str(), L"m", pixels.data(), 32, 24), 1);
    std::vector<unsigned char> iconBytes(kModelIconBufferBytes);
    const int n = ReadModelIconBytes(W(saved).c_str(), iconBytes.data(), kModelIconBufferBytes);
    ASSERT_GT(n, 0);
    platform::Image embedded;
    // The expected picture is decoded from the bytes read back out of the model, not built from
    // `pixels`, so the comparison does not depend on the row or channel order in which the pixels
    // were given.
    ASSERT_TRUE(embedded.LoadData(iconBytes.data(), static_cast<size_t>(n), platform::ImageFormat::Png));
    const std::string pngHex = child_test::Hex(std::string(reinterpret_cast<char*>(iconBytes.data()), static_cast<size_t>(n)));

    platform::Image ico, bmp;
    ASSERT_TRUE(ico.Load(Data("icon.ico"), platform::ImageFormat::Ico));
    ASSERT_TRUE(bmp.Load(Data("icon.bmp")));
    // The two reference pictures are checked before they serve as expectations. Red at the bottom
    // left and blue at the bottom right would show a picture that was loaded mirrored.
    EXPECT_EQ(ico.GetAlpha(0, 0), 0) << "the mask's corner is transparent";
    EXPECT_EQ(ico.GetAlpha(31, 31), 255);
    EXPECT_EQ(ico.GetPixel(0, 31), RGB(255, 0, 0));
    EXPECT_EQ(ico.GetPixel(31, 31), RGB(0, 0, 255));

    // An empty `content` means that the loop writes nothing: "saved.vmx" is there already from the
    // step above, while "missing.vmx" never exists.
    struct Case {
        const char* name;
        std::string content;      // empty: no such file
        const platform::Image* icon;  // null: the fallback
    };
    // These are the attributes of a sound icon, so in the cases that use them only the text or the
    // file name can be the cause of a fallback.
    const std::string good = "size=\"32\" bpp=\"24\" format=\"png\"";
    // Each fallback case breaks one thing. In "toolong.vmx" the 131074 digits stand for 65537
    // bytes, one more than 64 KiB. In "notpng.vmx" the digits are sound but the bytes are no
    // picture, so it is the decoding that fails. "detected.vmx" names an unknown format, and its
    // PNG is recognised from the bytes.
    const Case cases[] = {
        {"saved.vmx", "", &embedded},
        {"noicons.vmx", "<Document><Model version=\"4.6\"/></Document>", nullptr},
        {"noformat.vmx", ModelWithIcon("size=\"32\" bpp=\"24\"", pngHex), nullptr},
        {"emptyformat.vmx", ModelWithIcon("size=\"32\" bpp=\"24\" format=\"\"", pngHex), nullptr},
        {"size0.vmx", ModelWithIcon("size=\"0\" bpp=\"24\" format=\"png\"", pngHex), nullptr},
        {"bppx.vmx", ModelWithIcon("size=\"32\" bpp=\"x\" format=\"png\"", pngHex), nullptr},
        {"odd.vmx", ModelWithIcon(good, pngHex + "a"), &embedded},  // the single last digit is not counted
        {"nothex.vmx", ModelWithIcon(good, "89504e47zz"), nullptr},
        {"toolong.vmx", ModelWithIcon(good, std::string(131074, 'a')), nullptr},
        {"notpng.vmx", ModelWithIcon(good, child_test::Hex("this is no picture")), nullptr},
        {"huge.vmx", ModelWithIcon(good, child_test::Hex(ReadFileBytes(Data("huge.png")))), nullptr},
        {"ico.vmx", ModelWithIcon("size=\"32\" bpp=\"24\" format=\"ico\"", child_test::Hex(ReadFileBytes(Data("icon.ico")))), &ico},
        {"bmp.vmx", ModelWithIcon("size=\"16\" bpp=\"24\" format=\"bmp\"", child_test::Hex(ReadFileBytes(Data("icon.bmp")))), &bmp},
        {"detected.vmx", ModelWithIcon("size=\"32\" bpp=\"24\" format=\"other\"", pngHex), &embedded},
        {"upper.VMX", ModelWithIcon(good, pngHex), nullptr},  // ".vmx" as written only
        {"notxml.vmx", "this is not XML <<<", nullptr},
        {"missing.vmx", "", nullptr},
    };
    std::vector<std::string> outputs;
    // At 32 an icon that has this size must come through unchanged, while at 48 it must go through
    // the resampling.
    for (int size : {32, 48}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(size));
            const std::string input = dir.file(c.name);
            if (!c.content.empty()) dir.write(c.name, c.content);
            // The size is part of the name for two reasons: the rounds do not overwrite each
            // other, and the Python check below reads the wanted size from it.
            const std::string output = dir.file(std::string(c.name) + "." + std::to_string(size) + ".png");
            const auto [status, out] = child_test::Run({THUMBNAILER_PROGRAM, "-s", std::to_string(size), input, output});
            // Even the broken and missing models must end in status 0, because the fallback counts
            // as a written output.
            ASSERT_EQ(status, 0) << out;
            platform::Image written;
            ASSERT_TRUE(written.Load(output));
            EXPECT_EQ(written.Width(), size);
            EXPECT_EQ(written.Height(), size);
            // This is a copy, since the resampling below would otherwise change the picture that
            // other cases and the next round compare with.
            platform::Image expected = c.icon ? *c.icon : Fallback(size);
            if (expected.Height() != size) expected.Resample(size, size, platform::Image::kResampleBicubic);
            EXPECT_TRUE(SamePicture(written, expected)) << (c.icon ? "the model's icon" : "the fallback");
            outputs.push_back(output);
        }
    }
    // Python reads every picture at its size.
    std::vector<std::string> args = {"/usr/bin/python3", "-c",
                                     "import struct, sys\n"
                                     "for path in sys.argv[1:]:\n"
                                     "    data = open(path, 'rb').read()\n"
                                     "    assert data[:8] == b'\\x89PNG\\r\\n\\x1a\\n', path\n"
                                     "    w, h = struct.unpack('>II', data[16:24])\n"
                                     "    want = int(path.rsplit('.', 2)[-2])\n"
                                     "    assert (w, h) == (want, want), (path, w, h)\n"};
    // The script finds the paths from sys.argv[1] on, because "-c" takes the first place. It
    // compares the width and height in bytes 16 to 24 of each PNG with the next to last dotted
    // part of the name: "ico.vmx.48.png" must be 48 x 48. A failed assertion ends Python with a
    // status other than 0.
    args.insert(args.end(), outputs.begin(), outputs.end());
    const auto [status, out] = child_test::Run(args);
    EXPECT_EQ(status, 0) << out;
}

// A ".vmx" name that is no regular file (a pipe without a writer, a link to
// an endless device, a folder) shows the fallback icon at once.
TEST(Thumbnailer, NamesOfNoRegularFileGiveTheFallback) {
    TempDir dir;
    const std::string fifo = dir.file("pipe.vmx"), zero = dir.file("zero.vmx"), folder = dir.file("folder.vmx");
    // Opening a pipe for reading normally waits for a writer, and none ever comes here, so a
    // program that simply opened it would hang.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // The link's target never reports an end of file, so reading until the end would not finish.
    std::filesystem::create_symlink("/dev/zero", zero);
    std::filesystem::create_directory(folder);
    for (const std::string& input : {fifo, zero, folder}) {
        SCOPED_TRACE(input);
        // The output lies beside the input under a longer name, so the pipe, the link and the
        // folder are not written to.
        const std::string output = input + ".png";
        const auto [status, out] = child_test::Run({THUMBNAILER_PROGRAM, "-s", "48", input, output});
        ASSERT_EQ(status, 0) << out;
        platform::Image written;
        ASSERT_TRUE(written.Load(output));
        EXPECT_TRUE(SamePicture(written, Fallback(48)));
    }
}

// A model shows its own icon whatever bytes its name holds: names that are no
// UTF-8 (code page 1252 bytes), a backslash, blanks and non-ASCII letters.
// Such a name that is no regular file still gives the fallback at once.
TEST(Thumbnailer, NamesOfAnyBytesShowTheModelsIcon) {
    TempDir dir;
    std::vector<unsigned char> pixels(32 * 32 * 3);
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<unsigned char>(i * 7);
    const std::string saved = dir.file("saved.vmx");
    ASSERT_EQ(SaveModelToXML(W(saved).c_str(), L"m", pixels.data(), 32, 24), 1);
    // The picture is declared outside the block because it outlives the byte buffer it is decoded
    // from.
    platform::Image embedded;
    {
        std::vector<unsigned char> bytes(kModelIconBufferBytes);
        const int n = ReadModelIconBytes(W(saved).c_str(), bytes.data(), kModelIconBufferBytes);
        ASSERT_GT(n, 0);
        ASSERT_TRUE(embedded.LoadData(bytes.data(), static_cast<size_t>(n), platform::ImageFormat::Png));
    }
    // The same bytes are written under each name, so one expected picture serves all rounds and
    // only the name can make a difference.
    const std::string model = ReadFileBytes(saved);
    // The first and last names are no UTF-8, and the second holds a backslash, so these three are
    // read through a descriptor. The third is valid UTF-8 with a blank, and takes the ordinary
    // wide path.
    for (const std::string name : {"mod\xe9le.vmx", "my\\model.vmx", "mod\xc3\xa8le \xc3\xbc.vmx", "\xff\xfe.vmx"}) {
        SCOPED_TRACE(name);
        dir.write(name, model);
        // The output is reused by every round. A run that could not write it would end in status 1
        // and stop at the check below, so an older picture is not compared by mistake.
        const std::string output = dir.file("out.png");
        const auto [status, out] = child_test::Run({THUMBNAILER_PROGRAM, "-s", "32", dir.file(name), output});
        ASSERT_EQ(status, 0) << out;
        platform::Image written;
        ASSERT_TRUE(written.Load(output));
        EXPECT_TRUE(SamePicture(written, embedded));
    }
    // The byte E9 sends this pipe down the descriptor path, so here it is the opening by name that
    // must turn down a file that is not regular, and must do so without waiting.
    const std::string fifo = dir.file("pipe\xe9.vmx");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const auto [status, out] = child_test::Run({THUMBNAILER_PROGRAM, "-s", "32", fifo, dir.file("fifo.png")});
    ASSERT_EQ(status, 0) << out;
    platform::Image written;
    ASSERT_TRUE(written.Load(dir.file("fifo.png")));
    EXPECT_TRUE(SamePicture(written, Fallback(32)));
}

// Writes a model file whose icon's text is `digits` hexadecimal digits, with
// or without the end tags after it, in blocks (never held whole).
void WriteHugeIconModel(const std::string& path, size_t digits, bool closed) {
    std::FILE* out = std::fopen(path.c_str(), "wb");
    ASSERT_NE(out, nullptr);
    std::fputs("<?xml version=\"1.0\"?>\n<Document><Icons><Icon size=\"32\" bpp=\"24\" format=\"png\"><![CDATA[", out);
    const std::string block(1 << 20, 'a');
    // Full blocks of 1 MiB are written until less than one is left, and the last piece is cut to
    // fit: 100 << 20 digits make exactly 100 blocks.
    for (size_t left = digits; left > 0;) {
        const size_t n = left < block.size() ? left : block.size();
        // A failed ASSERT leaves only this helper, not the test that called it, though the test is
        // still marked as failed.
        ASSERT_EQ(std::fwrite(block.data(), 1, n, out), n);
        left -= n;
    }
    // Without these tags the file ends in the middle of the icon's text, so a reader looking for
    // the end of the element would go through the whole file.
    if (closed) std::fputs("]]></Icon></Icons><Model version=\"4.6\"/></Document>\n", out);
    // Output is buffered, so a full disk may show only when the file is closed.
    ASSERT_EQ(std::fclose(out), 0);
}

// An icon far beyond what the thumbnailer takes is not read to its end: the
// program gives the fallback within a small, fixed amount of memory.
TEST(Thumbnailer, HugeIconsGiveTheFallbackInBoundedMemory) {
    // The first case has a proper end after 100 MiB of digits; the second has 300 MiB and no end
    // at all.
    const struct {
        const char* name;
        size_t digits;
        bool closed;
    } cases[] = {{"hundred.vmx", size_t(100) << 20, true}, {"unclosed.vmx", size_t(300) << 20, false}};
    // The limit of 64 MiB lies below the smaller file's 100 MiB of text, so a program that held
    // the whole text in memory would exceed it.
    const long kPeakGrowthLimitKiB = 64 * 1024;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string input = dir.file(c.name), output = dir.file("out.png");
        WriteHugeIconModel(input, c.digits, c.closed);
        const testing_support::ChildPeak run = testing_support::RunInChild([&] {
            // execl returns only when the program could not be started, and 127 then makes the
            // status check fail. The closing null is cast because a variable argument list does
            // not turn a bare null constant into a pointer.
            execl(THUMBNAILER_PROGRAM, THUMBNAILER_PROGRAM, "-s", "32", input.c_str(), output.c_str(),
                  static_cast<char*>(nullptr));
            return 127;
        });
        // The status is checked as well as the memory, since a program that ended early would also
        // use little.
        EXPECT_EQ(run.status, 0);
        EXPECT_LT(run.GrowthKiB(), kPeakGrowthLimitKiB) << run.peakKiB << " KiB at the peak";
        RecordProperty(std::string(c.name) + "_growth_KiB", std::to_string(run.GrowthKiB()));
        platform::Image written;
        ASSERT_TRUE(written.Load(output));
        EXPECT_TRUE(SamePicture(written, Fallback(32)));
    }
}

// The braces build a string of exactly two characters, so zero bytes are kept: 32 gives 00 20. The
// value must fit in 16 bits.
std::string Be16Bytes(unsigned v) { return {static_cast<char>(v >> 8), static_cast<char>(v & 0xFF)}; }
std::string Le16Bytes(unsigned v) { return {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)}; }
// The low half comes first, so 0x00004000 becomes 00 40 00 00.
std::string Le32Bytes(uint32_t v) { return Le16Bytes(v & 0xFFFF) + Le16Bytes(v >> 16); }

// A JPEG of side x side grey pixels whose scan is `scan` zero bytes: the
// decoder makes the whole picture before it finds the data cut short.
std::string ClaimingJpeg(unsigned side, size_t scan) {
    // The length counts its own two bytes but not the marker: the 65 bytes of the quantization
    // table are written with a length of 67.
    auto segment = [](unsigned char marker, const std::string& data) {
        return std::string("\xFF") + static_cast<char>(marker) + Be16Bytes(static_cast<unsigned>(data.size() + 2)) + data;
    };
    // A Huffman table starts with sixteen counts, one per code length. Here there is a single code
    // of length 1, and the last byte is its symbol, 0.
    const std::string oneCode = std::string("\x01", 1) + std::string(15, '\0') + std::string(1, '\0');
    // The segments follow the order a decoder needs: quantization table, frame header with the
    // claimed size, the two Huffman tables, then the scan. Literals that contain zero bytes are
    // given an explicit length, since they would otherwise end at the first zero.
    return std::string("\xFF\xD8") + segment(0xDB, std::string(1, '\0') + std::string(64, '\x01')) +
           segment(0xC0, std::string("\x08") + Be16Bytes(side) + Be16Bytes(side) + std::string("\x01\x01\x11\x00", 4)) +
           segment(0xC4, std::string(1, '\0') + oneCode) + segment(0xC4, std::string("\x10") + oneCode) +
           segment(0xDA, std::string("\x01\x01\x00\x00\x3F\x00", 6)) + std::string(scan, '\0') + "\xFF\xD9";
}

// A GIF whose screen and one frame are side x side, its data blocks zeros.
std::string ClaimingGif(unsigned side, size_t blocks) {
    // The flags 0x87 announce a colour table of 256 entries, and at three bytes each these are the
    // 768 zeros that follow.
    std::string gif = "GIF89a" + Le16Bytes(side) + Le16Bytes(side) + std::string("\x87\x00\x00", 3) + std::string(768, '\0');
    // The frame sits at 0, 0 and repeats the side of the screen. The two last bytes are its flags
    // and the starting code size of 8 bits.
    gif += "\x2C" + Le16Bytes(0) + Le16Bytes(0) + Le16Bytes(side) + Le16Bytes(side) + std::string("\x00\x08", 2);
    // Each block is a length byte of 255 followed by that many zeros, so 150 blocks take 38400
    // bytes.
    for (size_t i = 0; i < blocks; ++i) gif += "\xFF" + std::string(255, '\0');
    // An empty block ends the frame's data, and 3B ends the file.
    return gif + std::string("\x00\x3B", 2);
}

// A one-bit TIFF of side x side pixels in one fax-coded strip of `strip`
// bytes.
std::string ClaimingTiff(uint32_t side, uint32_t strip) {
    // Each row is a tag, a type (3 for 16 bits, 4 for 32) and a value, with the tags in ascending
    // order as the format asks. The 200 under tag 273 is where the strip starts and must agree
    // with the resize below.
    const uint32_t entries[][3] = {{256, 4, side}, {257, 4, side}, {258, 3, 1},     {259, 3, 4},    {262, 3, 0},
                                   {273, 4, 200},  {277, 3, 1},    {278, 4, side}, {279, 4, strip}};
    std::string tiff = std::string("II*\0", 4) + Le32Bytes(8) + Le16Bytes(std::size(entries));
    // An entry is always 12 bytes. A 16-bit value fills only the first two of the four value
    // bytes, so two zero bytes follow it.
    for (const auto& e : entries)
        tiff += Le16Bytes(e[0]) + Le16Bytes(e[1]) + Le32Bytes(1) + (e[1] == 3 ? Le16Bytes(e[2]) + Le16Bytes(0) : Le32Bytes(e[2]));
    tiff += Le32Bytes(0);
    // Header, count, nine entries and the closing zero take 8 + 2 + 108 + 4 = 122 bytes, so this
    // pads up to the strip and cuts nothing off.
    tiff.resize(200, '\0');
    return tiff + std::string(strip, '\0');
}

// A model's icon in another format than its attribute names, found from its
// bytes: JPEG, GIF and TIFF pictures of an icon's size show as such, while
// one that claims more pixels than an icon has is refused before its pixels
// are decoded, within a small amount of memory.
TEST(Thumbnailer, DetectedFormatsShowSmallIconsAndRefuseLargeOnesUndecoded) {
    TempDir dir;
    platform::Image small;
    ASSERT_TRUE(small.Create(32, 32, RGB(20, 120, 220)));
    // One corner gets another colour, so a mirrored or turned picture would not compare equal.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) small.SetPixel(x, y, RGB(240, 200, 10));
    for (platform::ImageFormat format :
         {platform::ImageFormat::Jpeg, platform::ImageFormat::Gif, platform::ImageFormat::Tiff}) {
        SCOPED_TRACE(static_cast<int>(format));
        std::string bytes;
        ASSERT_TRUE(small.Encode(format, &bytes));
        platform::Image decoded;
        // The expectation is decoded from the encoded bytes and not taken from `small`, because an
        // encoding such as JPEG does not give back the exact pixels.
        ASSERT_TRUE(decoded.LoadData(bytes.data(), bytes.size(), format));
        decoded.Resample(48, 48, platform::Image::kResampleBicubic);
        // The attribute names no known format, so the program has to find it from the bytes. The
        // file is overwritten in every round.
        dir.write("small.vmx", ModelWithIcon("size=\"32\" bpp=\"24\" format=\"other\"", child_test::Hex(bytes)));
        const auto [status, out] =
            child_test::Run({THUMBNAILER_PROGRAM, "-s", "48", dir.file("small.vmx"), dir.file("small.png")});
        ASSERT_EQ(status, 0) << out;
        platform::Image written;
        ASSERT_TRUE(written.Load(dir.file("small.png")));
        EXPECT_TRUE(SamePicture(written, decoded));
    }

    // A side of 16384 claims 268435456 pixels, so even one byte per pixel would take 256 MiB, four
    // times the limit below, although each file is small.
    const struct {
        const char* name;
        std::string bytes;
    } claims[] = {{"jpeg.vmx", ClaimingJpeg(16384, 40000)},
                  {"gif.vmx", ClaimingGif(16384, 150)},
                  {"tiff.vmx", ClaimingTiff(16384, 40000)}};
    const long kPeakGrowthLimitKiB = 64 * 1024;
    for (const auto& c : claims) {
        SCOPED_TRACE(c.name);
        // A picture too long for the icon buffer would be turned down for its length, and the
        // check of its declared size would not be reached.
        ASSERT_LT(c.bytes.size(), size_t(kModelIconBufferBytes));
        const std::string input = dir.write(c.name, ModelWithIcon("size=\"32\" bpp=\"24\" format=\"other\"", child_test::Hex(c.bytes)));
        const std::string output = dir.file(std::string(c.name) + ".png");
        const testing_support::ChildPeak run = testing_support::RunInChild([&] {
            execl(THUMBNAILER_PROGRAM, THUMBNAILER_PROGRAM, "-s", "32", input.c_str(), output.c_str(),
                  static_cast<char*>(nullptr));
            return 127;
        });
        EXPECT_EQ(run.status, 0);
        EXPECT_LT(run.GrowthKiB(), kPeakGrowthLimitKiB) << run.peakKiB << " KiB at the peak";
        platform::Image written;
        ASSERT_TRUE(written.Load(output));
        EXPECT_TRUE(SamePicture(written, Fallback(32)));
    }
}

TEST(Thumbnailer, ArgumentsAndOutputs) {
    TempDir dir;
    struct Case {
        std::vector<std::string> args;
        int status;
    };
    // No "a.vmx" is created, so the two runs with status 0 write the fallback. 15 and 1025 lie
    // just outside the range, 16 and 1024 are its ends. The fifth case has no output argument, and
    // the sixth names a folder that does not exist.
    const Case cases[] = {
        {{"-s", "15", "a.vmx", dir.file("o.png")}, 2},
        {{"-s", "1025", "a.vmx", dir.file("o.png")}, 2},
        {{"-s", "3x", "a.vmx", dir.file("o.png")}, 2},
        {{"-x", "32", "a.vmx", dir.file("o.png")}, 2},
        {{"-s", "32", "a.vmx"}, 2},
        {{"-s", "32", "a.vmx", dir.file("missing/o.png")}, 1},
        {{"-s", "16", "a.vmx", dir.file("o.png")}, 0},
        {{"-s", "1024", "a.vmx", dir.file("big.png")}, 0},
    };
    for (const Case& c : cases) {
        std::vector<std::string> argv = {THUMBNAILER_PROGRAM};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        // Only the status is compared; the second argument, the size, is printed to tell which
        // case failed.
        EXPECT_EQ(child_test::Run(argv).first, c.status) << c.args[1];
    }
    // The failed run must not have made the output's folder.
    EXPECT_FALSE(std::filesystem::exists(dir.file("missing")));
}

TEST(Thumbnailer, RegistrationFiles) {
    const std::string share = LOADER_SHARE_DIR;
    // This run only checks the file and prints no copy of it.
    EXPECT_EQ(child_test::Run({"/usr/bin/xmllint", "--noout", share + "/veltra-model.xml"}).first, 0);
    TempDir prefix;
    // The tool reads the packages folder under the directory it is given and writes its results
    // beside it, so working in a temporary directory leaves the user's own database alone.
    std::filesystem::create_directories(prefix.file("mime/packages"));
    std::filesystem::copy_file(share + "/veltra-model.xml", prefix.file("mime/packages/veltra-model.xml"));
    const auto [updated, log] = child_test::Run({"/usr/bin/update-mime-database", prefix.file("mime")});
    ASSERT_EQ(updated, 0) << log;
    const std::string globs = ReadFileBytes(prefix.file("mime/globs2"));
    // The line is searched for rather than compared whole, as globs2 puts a weight before the
    // type.
    EXPECT_NE(globs.find("application/x-veltra-model:*.vmx"), std::string::npos) << globs;
    // Interpolation is off because the percent signs in Exec would otherwise be taken for
    // references, and optionxform is replaced because the parser would otherwise turn the keys
    // into lower case.
    const auto [read, keys] = child_test::Run(
        {"/usr/bin/python3", "-c",
         "import configparser, sys\n"
         "c = configparser.ConfigParser(interpolation=None)\n"
         "c.optionxform = str\n"
         "c.read(sys.argv[1])\n"
         "e = c['Thumbnailer Entry']\n"
         "print(e['TryExec'], e['Exec'], e['MimeType'], sep='|')\n",
         share + "/veltra.thumbnailer"});
    ASSERT_EQ(read, 0) << keys;
    // The order in Exec, size, input, output, must match what Run expects of its arguments, so a
    // change to either needs the other.
    EXPECT_EQ(keys, "veltraExt32|veltraExt32 -s %s %i %o|application/x-veltra-model;\n");
}

}  // namespace
