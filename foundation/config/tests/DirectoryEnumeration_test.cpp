/*
 * Checks the listing of files and folders, the extension filter and the recursive walk. The
 * fixture builds a small tree for each test, and the listed paths are made relative to its root
 * and compared as sets. The same tree serves the list functions, the CFilesAndDirList object and a
 * walker that records its callbacks, so changing a file in SetUp alters the expected results of
 * several tests.
 */
#include "foundation/DirectoryEnumeration.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>

#include "platform/text.h"
#include "testing/TempDir.h"

namespace {

// Names relative to the root, sorted (the walk's order is the file system's).
std::set<std::wstring> Relative(const MyArray<MyString*>& list, const std::wstring& root) {
    std::set<std::wstring> out;
    for (int i = 0; i < list.GetSize(); ++i) {
        std::wstring path = list[i]->GetString();
        // Each path must start with the root and one separator, which the next line cuts off: with
        // root "/t", "/t/sub/a" becomes "sub/a".
        EXPECT_EQ(path.compare(0, root.size() + 1, root + L"/"), 0) << path;
        out.insert(path.substr(root.size() + 1));
    }
    return out;
}

// The tree has four files at the top, two further down and one folder without files. The names
// cover mixed case, a double extension and no extension.
class DirectoryEnumerationTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir.write("A.TXT", "a");
        dir.write("b.dat", "b");
        dir.write("c.txt.bak", "c");
        dir.write("README", "r");
        dir.write("sub/inner.txt", "i");
        dir.write("sub/deeper/deep.dat", "d");
        // Made separately because it holds no file; the dot in its name lets a folder pass the
        // extension filter.
        std::filesystem::create_directories(dir.file("empty.d"));
        root = platform::Utf8ToWide(dir.path());
    }

    testing_support::TempDir dir;
    std::wstring root;
};

// Records both callbacks of a walk. Files go into a set because their order is not fixed, finished
// folders into a vector because their order is checked.
struct CountingWalk : CEnumerateFiles {
    void OnFile(const wchar_t* path) override { files.insert(path); }
    void OnDirectoryDone(const wchar_t* folder) override { done.push_back(folder); }
    std::set<std::wstring> files;
    std::vector<std::wstring> done;
};

}  // namespace

TEST_F(DirectoryEnumerationTest, ExtensionFilter) {
    struct Case {
        const wchar_t* list;
        std::set<std::wstring> files;
    };
    // Only the part after the last dot counts, without regard to case, so "txt" does not take
    // "c.txt.bak". An entry may be written "*.txt", ".txt" or "txt". "*.*" also takes names
    // without a dot, and an empty list takes nothing.
    const Case cases[] = {
        {L"*.*", {L"A.TXT", L"b.dat", L"c.txt.bak", L"README"}},
        {L"*.TxT", {L"A.TXT"}},
        {L"txt,dat", {L"A.TXT", L"b.dat"}},
        {L"txt, dat", {L"A.TXT"}},  // entries are not trimmed
        {L".bak", {L"c.txt.bak"}},
        {L"", {}},
        {L"readme", {}},  // a name without a dot is compared as the whole path
    };
    for (const Case& c : cases) {
        MyDeepDeleteArray<MyString*> files;
        // The result is 1 even when no file passes the filter.
        EXPECT_EQ(ListDirectoryFiles(root.c_str(), files, c.list), 1);
        EXPECT_EQ(Relative(files, root), c.files) << c.list;
    }

    CMatchFileExtension match;
    EXPECT_EQ(match.Matches(L"README", L"readme"), 1);
    EXPECT_STREQ(match.extension.GetString(), L"README");
    // The last dot may lie in a folder name: for "/x/y.z/file" the compared part is "z/file".
    EXPECT_EQ(match.Matches(L"/x/y.z/file", L"z/FILE"), 1);
    EXPECT_EQ(match.Matches(L"a.txt", L"*.*,x"), 1);
    // A null list matches nothing here, whereas the list functions take a null filter as no filter
    // at all.
    EXPECT_EQ(match.Matches(L"a.txt", nullptr), 0);
}

// A file named with Latin-1 bytes (no UTF-8), in a folder named so, is
// listed under the name that opens it.
TEST(DirectoryEnumerationOtherBytes, AFileNamedWithOtherBytesIsListedSoThatItOpens) {
    testing_support::TempDir dir;
    // The bytes are written as escapes, each ended by a character that is no hexadecimal digit,
    // such as the 't' after E9.
    dir.write("bytes-\xE9t\xE9/r\xE9sultat.txt", "r");
    const std::wstring folder = platform::FileNameToWide(dir.file("bytes-\xE9t\xE9"));
    MyDeepDeleteArray<MyString*> files;
    EXPECT_EQ(ListDirectoryFiles(folder.c_str(), files, L"txt"), 1);
    ASSERT_EQ(files.GetSize(), 1);
    // Converting the listed path back must give the exact bytes on disk, or the file could not be
    // opened by it.
    EXPECT_EQ(platform::WideToFileName(files[0]->GetString()), dir.file("bytes-\xE9t\xE9/r\xE9sultat.txt"));
}

TEST_F(DirectoryEnumerationTest, FoldersAndFilesWithoutRecursion) {
    MyDeepDeleteArray<MyString*> folders, files;
    EXPECT_EQ(ListDirectoryFolders(root.c_str(), folders, nullptr), 1);
    EXPECT_EQ(ListDirectoryFiles(root.c_str(), files, nullptr), 1);
    // Only direct children appear, so "sub/deeper" is missing.
    EXPECT_EQ(Relative(folders, root), (std::set<std::wstring>{L"sub", L"empty.d"}));
    EXPECT_EQ(Relative(files, root), (std::set<std::wstring>{L"A.TXT", L"b.dat", L"c.txt.bak", L"README"}));

    // A folder name passes the same filter as a file name.
    MyDeepDeleteArray<MyString*> dFolders;
    ListDirectoryFolders(root.c_str(), dFolders, L"d");
    EXPECT_EQ(Relative(dFolders, root), (std::set<std::wstring>{L"empty.d"}));
}

TEST_F(DirectoryEnumerationTest, RecursionCollectsFilesOfEverySubFolder) {
    CFilesAndDirList list;
    list.Build(root.c_str(), L"txt,dat", 1);
    // With recursion, folders are entered and not listed. The filter does not hold the walk back:
    // "sub" has no matching extension, yet its files are found.
    EXPECT_EQ(list.folders.GetSize(), 0);
    EXPECT_EQ(Relative(list.files, root),
              (std::set<std::wstring>{L"A.TXT", L"b.dat", L"sub/inner.txt", L"sub/deeper/deep.dat"}));

    // A second Build holds only the second walk's entries.
    list.Build((root + L"/sub").c_str(), L"*.*", 0);
    EXPECT_EQ(Relative(list.folders, root), (std::set<std::wstring>{L"sub/deeper"}));
    EXPECT_EQ(Relative(list.files, root), (std::set<std::wstring>{L"sub/inner.txt"}));

    CountingWalk walk;
    walk.Enumerate(root.c_str(), L"*.*", 1);
    EXPECT_EQ(walk.done.size(), 4u);  // root, sub, sub/deeper, empty.d
    // A folder is reported done only after its sub-folders, so the starting folder comes last.
    EXPECT_EQ(walk.done.back(), root);
    // Four files at the top plus inner.txt and deep.dat.
    EXPECT_EQ(walk.files.size(), 6u);
}

TEST_F(DirectoryEnumerationTest, UnreadableFolderGivesNoEntries) {
    CountingWalk walk;
    std::wstring missing = root + L"/missing";
    walk.Enumerate(missing.c_str(), L"*.*", 1);
    EXPECT_TRUE(walk.files.empty());
    // A folder that cannot be read is still reported done once, so a walker can count on the
    // callback. The assertion also guards the access to the first entry below.
    ASSERT_EQ(walk.done.size(), 1u);
    EXPECT_EQ(walk.done[0], missing);

    // A trailing separator does not double the separator in the paths.
    MyDeepDeleteArray<MyString*> files;
    ListDirectoryFiles((root + L"/").c_str(), files, L"dat");
    ASSERT_EQ(files.GetSize(), 1);
    EXPECT_EQ(std::wstring(files[0]->GetString()), root + L"/b.dat");
}
