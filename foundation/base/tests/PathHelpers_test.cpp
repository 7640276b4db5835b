/*
 * Checks how paths are split, joined, classified and normalized, with Windows and Unix separators
 * accepted side by side whatever the platform. Most cases are plain text work, but
 * GetPathDirectory also looks at the file system and NormalizePath depends on the working
 * directory and the environment, so those tests set up or read that state first.
 */
#include "foundation/PathHelpers.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <string>

#include "platform/text.h"
#include "testing/TempDir.h"

namespace {

std::wstring W(const std::string& s) { return platform::Utf8ToWide(s); }

std::wstring Cwd() {
    char buffer[4096];
    // Failure gives an empty string, which the caller turns into a test failure.
    return getcwd(buffer, sizeof buffer) ? W(buffer) : std::wstring();
}

}  // namespace

TEST(PathHelpersTest, DirectoryPartSplitsAtEitherSeparator) {
    // A path that names an existing folder is returned whole, with a trailing separator if it has
    // one, so the folder must exist until the loop is done.
    testing_support::TempDir dir;
    std::wstring existing = W(dir.path());
    struct Case {
        std::wstring path;
        int addRoot;
        int result;
        std::wstring out;
    };
    const Case cases[] = {
        {L"C:\\file.txt", 1, 1, L"C:\\"},
        {L"C:\\file.txt", 0, 1, L"C:"},
        {L"C:/file.txt", 1, 1, L"C:/"},
        {L"file.txt", 1, 0, L""},
        {L"/no-such-folder/sub/file.txt", 0, 1, L"/no-such-folder/sub"},
        {L"stored\\windows/mixed\\file", 0, 1, L"stored\\windows/mixed"},
        {L"/file", 1, 1, L"/"},
        {existing, 0, 1, existing},
        {existing + L"/", 0, 1, existing + L"/"},
    };
    for (const Case& c : cases) {
        // A path without a separator returns 0 and also clears the output, hence the old text to
        // start with.
        MyString out(L"previous");
        EXPECT_EQ(GetPathDirectory(c.path.c_str(), out, c.addRoot), c.result) << c.path;
        EXPECT_EQ(std::wstring(out.GetString()), c.out) << c.path;
    }
}

TEST(PathHelpersTest, AbsolutePaths) {
    struct Case {
        const wchar_t* path;
        int absolute;
    };
    // Leading blanks are skipped. A drive letter with a colon is enough even without a separator,
    // but a single leading backslash is not.
    const Case cases[] = {
        {L"\\\\server\\share", 1}, {L"C:x", 1}, {L"a", 0},        {L"/usr/lib", 1}, {L"  /usr  ", 1},
        {L"/", 1},                 {L"rel/path", 0}, {L"", 0},    {L"\\single", 0}, {L" \t", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(IsAbsolutePath(c.path), c.absolute) << c.path;
    EXPECT_EQ(IsAbsolutePath(nullptr), 0);
}

TEST(PathHelpersTest, ANameInAFolderGetsOneSeparator) {
    const struct {
        const wchar_t* folder;
        const wchar_t* expected;
    } cases[] = {
        {L"", L"movie.png"},
        {L"/out", L"/out/movie.png"},
        {L"/out/", L"/out/movie.png"},
        {L"C:\\Movies\\", L"C:\\Movies\\movie.png"},
    };
    for (const auto& c : cases) EXPECT_EQ(std::wstring(c.expected), PathInFolder(c.folder, L"movie.png")) << c.folder;
}

TEST(PathHelpersTest, FileNameTitleAndExtension) {
    struct Case {
        const wchar_t* path;
        int nameResult;
        const wchar_t* name;
        int titleResult;
        const wchar_t* title;
        int extensionResult;
        const wchar_t* extension;
    };
    // The extension is cut at the last dot of the whole path, not of the file name, so a dot in a
    // folder name gives "old\\file". The title looks at the file name alone and drops its last
    // extension. Where a function returns 0, its output keeps "previous".
    const Case cases[] = {
        {L"C:\\dir\\archive.tar.gz", 1, L"archive.tar.gz", 1, L"archive.tar", 1, L"gz"},
        {L"C:\\dir.old\\file", 1, L"file", 1, L"file", 1, L"old\\file"},
        {L"/home/u/model.VMX", 1, L"model.VMX", 1, L"model", 1, L"VMX"},
        {L"/a.b/c/", 1, L"", 1, L"", 1, L"b/c/"},
        {L"plain", 1, L"plain", 1, L"plain", 0, L"previous"},
        {L"mixed\\dir/name.txt", 1, L"name.txt", 1, L"name", 1, L"txt"},
        {L"", 0, L"previous", 0, L"previous", 0, L"previous"},
    };
    for (const Case& c : cases) {
        MyString name(L"previous"), title(L"previous"), extension(L"previous");
        EXPECT_EQ(GetPathFileName(c.path, name), c.nameResult) << c.path;
        EXPECT_EQ(std::wstring(name.GetString()), c.name) << c.path;
        EXPECT_EQ(GetPathFileTitle(c.path, title), c.titleResult) << c.path;
        EXPECT_EQ(std::wstring(title.GetString()), c.title) << c.path;
        EXPECT_EQ(GetPathExtension(c.path, extension), c.extensionResult) << c.path;
        EXPECT_EQ(std::wstring(extension.GetString()), c.extension) << c.path;
    }
}

TEST(PathHelpersTest, NormalizeMakesAbsoluteAndRefusesExcessParentFolders) {
    std::wstring cwd = Cwd();
    ASSERT_FALSE(cwd.empty());
    int depth = 0;
    // Counts the separators, which is the number of folders below the root: "/home/u" gives 2.
    for (wchar_t c : cwd) depth += c == L'/';
    std::wstring tooHigh;
    // One parent step more than there are folders, so the path would climb above the root; it must
    // be refused and left exactly as it was.
    for (int i = 0; i <= depth; ++i) tooHigh += L"../";
    tooHigh += L"x";

    setenv("FOUNDATION_TEST_FOLDER", "/opt/place", 1);
    const char* home = std::getenv("HOME");
    struct Case {
        std::wstring path;
        int result;
        std::wstring expected;
    };
    const Case cases[] = {
        {L"/a/b/../c/./d", 1, L"/a/c/d"},
        {L"\\a\\b\\..\\c", 1, L"/a/c"},
        {L"/a//b/", 1, L"/a/b"},
        {L"/a/..", 1, L"/"},
        {L"/a/../../b", 0, L"/a/../../b"},
        {L"x/../y", 1, cwd + L"/y"},
        {tooHigh, 0, tooHigh},
        {L"$FOUNDATION_TEST_FOLDER/sub", 1, L"/opt/place/sub"},
    };
    for (const Case& c : cases) {
        MyString path(c.path.c_str());
        EXPECT_EQ(NormalizePath(path), c.result) << c.path;
        EXPECT_EQ(std::wstring(path.GetString()), c.expected) << c.path;
    }
    if (home && *home == '/') {
        MyString path(L"~/notes");
        EXPECT_EQ(NormalizePath(path), 1);
        // The home folder itself may contain a trailing separator or dots, so it is normalized
        // before the comparison.
        MyString expected(W(home).c_str());
        NormalizePath(expected);
        expected.AppendWide(L"/notes");
        EXPECT_EQ(std::wstring(path.GetString()), std::wstring(expected.GetString()));
    }
    // The variable belongs to the whole process and would otherwise still be set for later tests.
    unsetenv("FOUNDATION_TEST_FOLDER");
}
