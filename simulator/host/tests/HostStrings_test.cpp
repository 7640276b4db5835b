// String slots and the file checks, as the host calls them.

#include "host/HostStrings.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>
#include <sys/stat.h>

#include "platform/memory.h"
#include "testing/TempDir.h"

namespace {

// Checks two groups of host helpers: text slots, where a double stands for an allocated block of
// UTF-8 text, and the file checks, which answer 1 or 0 for a path. The slot test follows one text
// through allocation, replacement and release, looking at the block's size and at which slots are
// cleared on the way. The file test runs a table of paths in a temporary folder through five
// checks.
TEST(StringSlots, TextsRoundTripThroughSlotsAndBlocksFitTheirUtf8Bytes) {
    double empty = AllocateCharPointer("");
    ASSERT_NE(DoubleToCharPointer(empty), nullptr);
    EXPECT_STREQ(DoubleToCharPointer(empty), "");
    // One byte, for the terminator: an empty text still gets a block of its own.
    EXPECT_EQ(::GlobalSize(const_cast<char*>(DoubleToCharPointer(empty))), 1u);
    ReleaseCharPointerFromDouble(empty);

    const wchar_t* wide = L"Gr\u00fc\u00dfe \u03c9=2\u03c0f \u6f22";
    double slot = AllocateCharPointerFromCString(MyString(wide));
    const char* text = DoubleToCharPointer(slot);
    ASSERT_NE(text, nullptr);
    // The literals are split because a hex escape takes in all hex digits that follow, so "\x9fe"
    // would be read as one escape. The 13 characters become 19 bytes: 8 of one byte, 4 of two and
    // 1 of three.
    EXPECT_STREQ(text, "Gr\xc3\xbc\xc3\x9f" "e \xcf\x89=2\xcf\x80" "f \xe6\xbc\xa2");
    EXPECT_EQ(::GlobalSize(const_cast<char*>(text)), std::strlen(text) + 1);

    // Replacing with the slot's own text keeps it.
    double replaced = ReallocateCharPointer(slot, text);
    // From here on the test uses the returned slot, no longer the old slot or the text pointer
    // taken from it.
    EXPECT_STREQ(DoubleToCharPointer(replaced), "Gr\xc3\xbc\xc3\x9f" "e \xcf\x89=2\xcf\x80" "f \xe6\xbc\xa2");

    double held = replaced;
    double next = ReallocateCharPointerAndClear(&held, "next");
    EXPECT_EQ(DoubleToCharPointer(held), nullptr);
    EXPECT_STREQ(DoubleToCharPointer(next), "next");

    // Released twice: the second call finds the slot cleared and frees nothing.
    ReleaseCharPointerFromDoubleAndClear(&next);
    EXPECT_EQ(DoubleToCharPointer(next), nullptr);
    ReleaseCharPointerFromDoubleAndClear(&next);
    ReleaseCharPointerFromDouble(0.0);
    ReleaseCharPointerFromDoubleAndClear(nullptr);
    // A slot holding an ordinary number names no block.
    double number = 2.5;
    EXPECT_EQ(DoubleToCharPointer(number), nullptr);
    ReleaseCharPointerFromDoubleAndClear(&number);
    // A value that names no block is left as it was, not set to zero.
    EXPECT_EQ(number, 2.5);
}

TEST(FileChecks, EachCheckTestsWhatItsNameSays) {
    testing_support::TempDir dir;
    const std::string folder = dir.path();
    const std::string file = folder + "/data.txt";
    const std::string locked = folder + "/locked.txt";
    // The unnamed stream closes at the end of the statement, so the byte is on file before the
    // checks run.
    std::ofstream(file) << "x";
    std::ofstream(locked) << "y";
    ::chmod(locked.c_str(), 0);
    // What this process may really do with the locked file (nothing, unless
    // it runs with every right).
    const bool lockedReadable = std::ifstream(locked).good();
    // Append mode tests for write access without truncating the file.
    const bool lockedWritable = std::ofstream(locked, std::ios::app).good();

    auto wide = [](const std::string& s) { return std::wstring(s.begin(), s.end()); };
    struct Case {
        std::wstring path;
        int exists, directory, fileOrDirectory, readable, writable;
    };
    const Case cases[] = {
        {wide(file), 1, 0, 1, 1, 1},
        {wide(folder), 1, 1, 1, 1, 1},
        {wide(folder) + L"/", 1, 1, 1, 1, 1},
        {wide(folder) + L"\\", 1, 1, 1, 1, 1},
        {wide(folder) + L"/missing.txt", 0, 0, 0, 0, 0},
        {wide(locked), 1, 0, 1, lockedReadable ? 1 : 0, lockedWritable ? 1 : 0},
        {L"", 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.path.begin(), c.path.end()));
        EXPECT_EQ(MyFileExists(c.path.c_str()), c.exists);
        EXPECT_EQ(MyDirectoryExists(c.path.c_str()), c.directory);
        EXPECT_EQ(MyFileOrDirectoryExists(c.path.c_str()), c.fileOrDirectory);
        EXPECT_EQ(MyFileIsReadable(c.path.c_str()), c.readable);
        EXPECT_EQ(MyFileIsWritable(c.path.c_str()), c.writable);
    }
    // A null path is answered with 0, as the empty path in the table is.
    EXPECT_EQ(MyFileExists(nullptr), 0);
    EXPECT_EQ(MyFileIsReadable(nullptr), 0);
    ::chmod(locked.c_str(), 0600);
}

}  // namespace
