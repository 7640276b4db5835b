/*
 * Runs the file helpers against real files and folders in a temporary directory: queries, creation
 * of folder chains and changes of the working folder. Each test makes its own TempDir and turns
 * its narrow paths into wide ones with W. The last test changes the working folder of the whole
 * process, so it has to put the old one back.
 */
#include "foundation/FileHelpers.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <string>

#include "platform/text.h"
#include "testing/TempDir.h"

namespace {

std::wstring W(const std::string& s) { return platform::Utf8ToWide(s); }

std::wstring Cwd() {
    char buffer[4096];
    // A getcwd failure gives an empty string.
    return getcwd(buffer, sizeof buffer) ? W(buffer) : std::wstring();
}

}  // namespace

TEST(FileHelpersTest, ExistenceAndSize) {
    testing_support::TempDir dir;
    std::wstring file = W(dir.write("data.bin", "12345"));
    std::wstring folder = W(dir.path());
    std::wstring missing = folder + L"/missing";

    EXPECT_EQ(FileExists(file.c_str()), 1);
    // FileExists accepts a folder too; DirectoryExists is what tells the two apart.
    EXPECT_EQ(FileExists(folder.c_str()), 1);
    EXPECT_EQ(FileExists(missing.c_str()), 0);
    EXPECT_EQ(FileExists(nullptr), 0);
    EXPECT_EQ(GetFileSizeByName(file.c_str()), 5);
    // -1 cannot be mistaken for a size.
    EXPECT_EQ(GetFileSizeByName(missing.c_str()), -1);

    struct Case {
        std::wstring path;
        int isFolder;
    };
    // Trailing separators, even two backslashes, do not hide a folder, and an empty path is not
    // one.
    const Case cases[] = {
        {folder, 1},        {folder + L"/", 1}, {folder + L"\\\\", 1}, {L"/", 1},
        {file, 0},          {missing, 0},       {L"", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(DirectoryExists(c.path.c_str()), c.isFolder) << c.path;
    EXPECT_EQ(DirectoryExists(nullptr), 0);

    // A stored path with backslashes reaches the file system with '/'.
    std::wstring stored = folder + L"\\data.bin";
    EXPECT_EQ(FileExists(stored.c_str()), 1);
}

TEST(FileHelpersTest, CreatingFolderChains) {
    testing_support::TempDir dir;
    std::wstring base = W(dir.path());

    std::wstring withFile = base + L"/a/b/file.txt";
    // Only the folders before the last separator are made, so file.txt itself must not exist
    // afterwards.
    EXPECT_EQ(CreateDirectoriesOfPath(withFile.c_str()), 1);
    EXPECT_EQ(DirectoryExists((base + L"/a").c_str()), 1);
    EXPECT_EQ(DirectoryExists((base + L"/a/b").c_str()), 1);
    EXPECT_EQ(FileExists(withFile.c_str()), 0);

    // The backslash at the end makes d a folder of the chain and not a file name.
    std::wstring stored = base + L"\\c\\d\\";
    EXPECT_EQ(CreateDirectoriesOfPath(stored.c_str()), 1);
    EXPECT_EQ(DirectoryExists((base + L"/c/d").c_str()), 1);

    // A file in the way stops the chain.
    dir.write("blocker", "x");
    std::wstring blocked = base + L"/blocker/sub/file";
    EXPECT_EQ(CreateDirectoriesOfPath(blocked.c_str()), 0);

    MyString existing((base + L"/a").c_str());
    // A folder that is already there gives 0, a newly made chain 1.
    EXPECT_EQ(CreateDirectoryRecursive(existing), 0);
    MyString deep((base + L"/e/f/g").c_str());
    EXPECT_EQ(CreateDirectoryRecursive(deep), 1);
    EXPECT_EQ(DirectoryExists(deep.GetString()), 1);
}

TEST(FileHelpersTest, WorkingFolderChanges) {
    testing_support::TempDir dir;
    std::wstring before = Cwd();
    std::wstring base = W(dir.path());
    dir.write("sub/file.txt", "x");
    char resolved[4096];
    // getcwd reports a path without symbolic links, so the expected folder must be resolved too;
    // otherwise a linked temporary directory would fail the comparison.
    ASSERT_NE(realpath(dir.path().c_str(), resolved), nullptr);
    std::wstring real = W(resolved);

    ChangeToDirectoryOfPath((base + L"/sub/file.txt").c_str());
    EXPECT_EQ(Cwd(), real + L"/sub");
    ChangeToDirectoryOfPath(base.c_str());  // an existing folder is taken itself
    EXPECT_EQ(Cwd(), real);
    ChangeToDirectoryOfPath(L"no-separator");
    EXPECT_EQ(Cwd(), real);

    // A failed change must leave the working folder where it was.
    EXPECT_EQ(ChangeWorkingDirectory((base + L"/missing").c_str()), -1);
    EXPECT_EQ(Cwd(), real);
    // Done while dir still exists, so later tests do not start inside its folder.
    EXPECT_EQ(ChangeWorkingDirectory(before.c_str()), 0);
    EXPECT_EQ(Cwd(), before);
}
