// Binary model containers through the library's exports: saving the model
// and information blocks, reading the model and the icons, damaged headers.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "platform/dc.h"
#include "platform/text.h"
#include "platform/winapi.h"
#include "support/ModelFileExports.h"
#include "testing/FileSizeLimit.h"
#include "testing/TempDir.h"

namespace {

using testing_support::ReadFileBytes;
using testing_support::TempDir;

std::wstring W(const std::string& s) { return platform::Utf8ToWide(s); }

std::string Fixture(const std::string& name) { return ReadFileBytes(std::string(SUPPORT_MODELFILES_DATA_DIR) + "/" + name); }

// The container starts with four 32-bit numbers: version, icon length, information length and
// model length. The three blocks follow in that same order. The -1 defaults match no version that
// the tests expect, so a file too short for its header shows up as a failed version check.
struct Parsed {
    int32_t version = -1, icon = -1, info = -1, model = -1;
    std::string iconBlock, infoBlock, modelBlock;
};

// The file as a container whose lengths must all fit the file exactly.
Parsed Parse(const std::string& bytes) {
    Parsed p;
    if (bytes.size() < 16) return p;
    std::memcpy(&p.version, bytes.data(), 4);
    std::memcpy(&p.icon, bytes.data() + 4, 4);
    std::memcpy(&p.info, bytes.data() + 8, 4);
    std::memcpy(&p.model, bytes.data() + 12, 4);
    // For a file with no icon, 4 information bytes and 16 model bytes the sum is 16 + 0 + 4 + 16 =
    // 36. This is an EXPECT because gtest's ASSERT macros can only return from a void function.
    EXPECT_EQ(bytes.size(), 16u + p.icon + p.info + p.model) << "the lengths describe the file";
    p.iconBlock = bytes.substr(16, p.icon);
    p.infoBlock = bytes.substr(16 + p.icon, p.info);
    // The model block is whatever remains after the information, not p.model bytes; the length
    // check above is what ties the two together.
    p.modelBlock = bytes.substr(16 + p.icon + p.info);
    return p;
}

TEST(BinaryModelFiles, SavingTheModelKeepsTheOtherBlocks) {
    TempDir dir;
    // The expected icon and information come from parsing the fixture itself, which also checks
    // that its own lengths add up before any save.
    const Parsed v1 = Parse(Fixture("version1.bin"));
    struct Case {
        const char* what;
        const char* fixture;  // null: no file yet
        int32_t version;
        std::string icon, info;
    };
    const Case cases[] = {
        {"a new file", nullptr, 3, "", ""},
        {"a plain text model is replaced whole", "plain.bin", 3, "", ""},
        {"a version 1 file keeps its version and blocks", "version1.bin", 1, v1.iconBlock, v1.infoBlock},
        {"a header claiming more than the file keeps what is there", "truncated.bin", 3, "", "info"},
    };
    const std::string model = "new model text\r\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = dir.file(std::string("m") + (c.fixture ? c.fixture : "new.bin"));
        // TempDir::write takes a name inside the directory, so the directory and its slash are cut
        // off the full path again.
        if (c.fixture) dir.write(path.substr(dir.path().size() + 1), Fixture(c.fixture));
        // Both exports run on the same file in turn, so the second one rewrites the first one's
        // output. The kept blocks must survive two saves, and the model must be replaced rather
        // than appended. The braced list also needs both functions to have the same signature.
        for (auto save : {&SaveModelToFile, &SaveModelToFile36}) {
            ASSERT_EQ(save(W(path).c_str(), model.data(), static_cast<int>(model.size())), 1);
            const Parsed p = Parse(ReadFileBytes(path));
            EXPECT_EQ(p.version, c.version);
            EXPECT_EQ(p.iconBlock, c.icon);
            EXPECT_EQ(p.infoBlock, c.info);
            EXPECT_EQ(p.modelBlock, model);
        }
        int length = 0;
        const wchar_t* text = GetModelFromFile(W(path).c_str(), &length);
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(std::wstring(text), L"new model text\r\n");
        // The length is 16: 14 letters and spaces plus CR and LF, without the closing null. The
        // text is ASCII, so bytes and characters count the same.
        EXPECT_EQ(length, static_cast<int>(model.size()));
    }
}

TEST(BinaryModelFiles, SavingTheInformationKeepsTheModel) {
    TempDir dir;
    const std::string plain = Fixture("plain.bin");
    struct Case {
        const char* what;
        const char* fixture;
        int32_t version;
        std::string model;
    };
    const Case cases[] = {
        {"a plain file becomes the model block from its first byte", "plain.bin", 3, plain},
        {"a version 1 file", "version1.bin", 1, "model of version 1"},
        {"a cut model block keeps the bytes present", "truncated.bin", 3, "cut model"},
    };
    // The text has 19 characters but 23 bytes in UTF-8: ö and ß take two bytes each and the euro
    // sign takes three. A header holding the character count would fail the length check in Parse.
    const std::wstring info = L"Größe \u20ac information";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each save works on a copy in the temporary directory, so the fixture stays as it is for
        // the other tests.
        const std::string path = dir.write(c.fixture, Fixture(c.fixture));
        ASSERT_EQ(SaveModelInfoToFile(W(path).c_str(), info.c_str()), 1);
        const Parsed p = Parse(ReadFileBytes(path));
        EXPECT_EQ(p.version, c.version);
        EXPECT_EQ(p.infoBlock, platform::WideToUtf8(info)) << "UTF-8 with its byte count";
        EXPECT_EQ(p.modelBlock, c.model);
    }
}

TEST(BinaryModelFiles, AFailedSaveLeavesTheOldFileByteForByte) {
    TempDir dir;
    const std::string original = Fixture("version1.bin");
    const std::string path = dir.write("model.bin", original);
    // Files may not grow past 8 KiB for a moment, so the new file cannot be
    // written whole.
    int modelResult = -1, infoResult = -1;
    {
        // The inner block bounds the life of the limit. The results are kept in variables outside
        // it, so the checks and their output run without it.
        testing_support::FileSizeLimit limit(8192);
        ASSERT_TRUE(limit.ok());
        // 64 KiB is eight times the limit, so the new file cannot fit even without the blocks it
        // has to keep.
        const std::string big(64 * 1024, 'm');
        modelResult = SaveModelToFile(W(path).c_str(), big.data(), static_cast<int>(big.size()));
        infoResult = SaveModelInfoToFile(W(path).c_str(), std::wstring(64 * 1024, L'i').c_str());
    }
    EXPECT_EQ(modelResult, 0);
    EXPECT_EQ(infoResult, 0);
    // One comparison after both calls is enough, since neither failed save may leave a trace.
    EXPECT_EQ(ReadFileBytes(path), original);
}

TEST(BinaryModelFiles, ReadingModelsOfEveryShape) {
    TempDir dir;
    struct Case {
        const char* fixture;
        const wchar_t* text;  // null: no text
        int length;
    };
    // The lengths count CR and LF as characters: 16 + 2 + 11 + 2 = 31 for the plain file.
    const Case cases[] = {
        {"plain.bin", L"Plain model text\r\nsecond line\r\n", 31},
        {"version3.bin", L"model of version 3", 18},
        {"truncated.bin", L"cut model", 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fixture);
        const std::string path = dir.write(c.fixture, Fixture(c.fixture));
        int length = -1;
        const wchar_t* text = GetModelFromFile(W(path).c_str(), &length);
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(std::wstring(text), c.text);
        EXPECT_EQ(length, c.length);
    }
    // A missing binary file gives a null text, and the length pointer may be null as well.
    EXPECT_EQ(GetModelFromFile(W(dir.file("missing.bin")).c_str(), nullptr), nullptr);
}

// The colour of the icon's pixel, drawn onto a white bitmap.
COLORREF IconPixel(HICON icon, int x, int y) {
    CBitmap canvas;
    EXPECT_TRUE(canvas.CreateBitmap(32, 32));
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap* old = dc.SelectObject(&canvas);
    // On a white ground a pixel that the icon left undrawn reads as 255, 255, 255, which differs
    // from the colours the tests expect.
    dc.FillSolidRect(0, 0, 32, 32, RGB(255, 255, 255));
    EXPECT_TRUE(DrawIcon(dc.GetSafeHdc(), 0, 0, icon));
    // The canvas leaves the DC before it is read, and the DC is declared after it and so destroyed
    // first; GDI does not delete a bitmap that is still selected.
    dc.SelectObject(old);
    return canvas.GetPixel(x, y);
}

TEST(BinaryModelFiles, IconsOfTheIconBlock) {
    TempDir dir;
    for (const char* fixture : {"version1.bin", "version3.bin"}) {
        SCOPED_TRACE(fixture);
        const std::wstring path = W(dir.write(fixture, Fixture(fixture)));
        HICON first = nullptr, second = nullptr;
        ASSERT_EQ(GetModelIconsFromFile(path.c_str(), &first, &second), 1);
        ASSERT_NE(first, nullptr);
        EXPECT_NE(first, second) << "two pointers get two icons";
        EXPECT_EQ(platform::IconSize(first).cx, 32);
        // The fixture's pixel (x, y) is blue 8x, green 8y, red 200; opaque.
        EXPECT_EQ(IconPixel(first, 3, 5), RGB(200, 40, 24));
        // At (31, 0) blue is 8 x 31 = 248 and green is 0. Swapped axes or an upside-down picture
        // would give green 248 here instead.
        EXPECT_EQ(IconPixel(second, 31, 0), RGB(200, 0, 248));
        // The same pointer passed for both icons must still give a usable handle.
        HICON same = nullptr;
        ASSERT_EQ(GetModelIconsFromFile(path.c_str(), &same, &same), 1);
        EXPECT_NE(same, nullptr);
        // The caller owns the icons. Each handle must be destroyed successfully, which would show
        // it if two of them were one icon.
        for (HICON icon : {first, second, same}) EXPECT_TRUE(DestroyIcon(icon));
    }
    // Files without a usable icon leave the pointers as they were.
    for (const char* fixture : {"plain.bin", "emptyicon.bin", "icon3.bin", "icon5000.bin", "iconpastfile.bin"}) {
        SCOPED_TRACE(fixture);
        const std::wstring path = W(dir.write(fixture, Fixture(fixture)));
        // The values 1 and 2 are only markers, never drawn or destroyed. They differ, so a write
        // to either pointer or a swap of the two would be noticed.
        HICON first = reinterpret_cast<HICON>(1), second = reinterpret_cast<HICON>(2);
        EXPECT_EQ(GetModelIconsFromFile(path.c_str(), &first, &second), 0);
        EXPECT_EQ(first, reinterpret_cast<HICON>(1));
        EXPECT_EQ(second, reinterpret_cast<HICON>(2));
    }
    HICON icon = nullptr;
    EXPECT_EQ(GetModelIconsFromFile(nullptr, &icon, &icon), 0);
    EXPECT_EQ(GetModelIconsFromFile(W(dir.file("missing.bin")).c_str(), &icon, &icon), 0);
}

}  // namespace
