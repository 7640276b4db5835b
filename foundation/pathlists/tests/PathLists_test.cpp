// Path lists over a temporary folder tree, temporary files, reading lines,
// and putting text on the clipboard.
#include <gtest/gtest.h>

#include <filesystem>
#include <future>
#include <string>
#include <thread>
#include <unistd.h>

#include "foundation/PathLists.h"
#include "platform/clipboard.h"
#include "platform/files.h"
#include "platform/memory.h"
#include "platform/text.h"
#include "platform/uidriver.h"
#include "testing/LogCapture.h"
#include "testing/ScriptedUiDriver.h"
#include "testing/TempDir.h"

namespace {

// The temporary tree gives its paths as UTF-8 bytes, while the functions under test take and
// return wide text. Expected paths therefore pass through W and results through S, and both sides
// are compared as std::wstring. The test with Latin-1 names uses the platform's file name
// conversions instead, because its bytes do not form UTF-8.
std::wstring W(const std::string& s) { return platform::Utf8ToWide(s); }
std::wstring S(const MyString& s) { return s.GetString(); }

// Restores the working folder when it goes.
class WorkingFolder {
public:
    // The initialiser list saves the old folder before the body changes it. If the new folder
    // cannot be entered, std::filesystem throws here, the destructor does not run and the working
    // folder stays as it was.
    explicit WorkingFolder(const std::string& folder) : previous_(std::filesystem::current_path()) {
        std::filesystem::current_path(folder);
    }
    // The working folder belongs to the whole process, so a test that left it changed would alter
    // how later tests resolve relative paths. Objects of this class are locals of a test body, so
    // this runs before the fixture's temporary folder is destroyed.
    ~WorkingFolder() { std::filesystem::current_path(previous_); }
    static std::string Now() { return std::filesystem::current_path().string(); }

private:
    std::filesystem::path previous_;
};

// root/one/a.txt, root/two/a.txt, root/two/b.txt, root/cwd/rel/c.txt
class PathLists : public ::testing::Test {
protected:
    // The names are chosen so that a result tells which rule applied: a.txt is in both list
    // folders, b.txt in the second alone, and rel/c.txt lies below cwd, which is not in the list.
    void SetUp() override {
        root = dir.path();
        dir.write("one/a.txt", "1a");
        dir.write("two/a.txt", "2a");
        dir.write("two/b.txt", "2b");
        dir.write("cwd/rel/c.txt", "c");
        // The order of these two is test data: one must come before two for a.txt to resolve to
        // one/a.txt and for an empty path to lead to root/one.
        folders.Add(new MyString(W(root + "/one").c_str()));
        folders.Add(new MyString(W(root + "/two").c_str()));
    }

    // ResolveFilePath rewrites its argument in place, so each case works on its own copy and the
    // resolved text is returned.
    std::wstring Resolve(const std::wstring& path) {
        MyString p(path.c_str());
        ResolveFilePath(p, folders);
        return S(p);
    }

    testing_support::TempDir dir;
    std::string root;
    MyDeepDeleteArray<MyString*> folders;
};

TEST_F(PathLists, ResolveFilePath) {
    WorkingFolder cwd(root + "/cwd");
    std::wstring r = W(root);
    struct Case {
        std::wstring path;
        std::wstring resolved;
    };
    // The two rel/c.txt rows differ by one leading blank: the clean path stays relative, while the
    // other is trimmed and comes back absolute below root/cwd. A path of three blanks is not
    // trimmed to nothing; it keeps all three.
    const Case cases[] = {
        {L"  " + r + L"/two/b.txt \t", r + L"/two/b.txt"},     // absolute and existing: trimmed
        {L"/no/such/folder/b.txt", r + L"/two/b.txt"},          // by its name in the second folder
        {L"a.txt", r + L"/one/a.txt"},                          // the first folder wins
        {L"rel/c.txt", L"rel/c.txt"},                           // exists relative to the working folder
        {L" rel/c.txt", r + L"/cwd/rel/c.txt"},                 // found through the working folder
        {L"some/where/zzz.txt", L"zzz.txt"},                    // found nowhere: the bare name
        {L"C:\\models\\old\\b.txt", r + L"/two/b.txt"},         // a stored drive path
        {L"", L""},
        {L"   ", L"   "},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Resolve(c.path), c.resolved) << platform::WideToUtf8(c.path);
    }

    // A relative stored path with backslashes is found below a list folder.
    MyDeepDeleteArray<MyString*> rootOnly;
    // With root as the sole folder, the bare name b.txt would not be found in it, so the lookup
    // has to use the stored folder part "two" as well.
    rootOnly.Add(new MyString(r.c_str()));
    MyString stored(L"two\\b.txt");
    ResolveFilePath(stored, rootOnly);
    // The result is the folder, a slash and the stored text, so the backslash survives. The
    // existence check below spells the path with a slash, since std::filesystem on this platform
    // takes a backslash as an ordinary character of a name.
    EXPECT_EQ(S(stored), r + L"/two\\b.txt");
    EXPECT_TRUE(std::filesystem::exists(platform::WideToUtf8(r + L"/two/b.txt")));
}

// With a working folder and a temporary folder named with Latin-1 bytes (no
// UTF-8), a file found through the working folder and a temporary file are
// named so that they open.
TEST(PathListsOtherBytes, TheWorkingAndTemporaryFoldersKeepTheirNames) {
    testing_support::TempDir dir;
    // Byte E9 opens a three-byte UTF-8 sequence that neither 't' nor '/' can continue, so the name
    // is not valid UTF-8. A hex escape takes in every hex digit after it, so a letter from a to f
    // must not directly follow one.
    const std::string folder = dir.path() + "/bytes-\xE9t\xE9";
    dir.write("bytes-\xE9t\xE9/rel/c-\xE9.txt", "c");
    {
        WorkingFolder cwd(folder);
        MyDeepDeleteArray<MyString*> none;
        // The leading blank sends the lookup through the working folder, as in the table above.
        // Without it the relative path would come back unchanged and the folder's own bytes would
        // not be tested.
        MyString path(platform::FileNameToWide(" rel/c-\xE9.txt").c_str());
        ResolveFilePath(path, none);
        EXPECT_EQ(platform::WideToFileName(S(path)), platform::CurrentFolder() + "/rel/c-\xE9.txt");
    }
    const char* saved = std::getenv("TMPDIR");
    // The value is copied because setenv may invalidate the text that getenv points to. Afterwards
    // the old pointer serves just to tell a variable that was unset from one that was empty.
    const std::string before = saved ? saved : "";
    setenv("TMPDIR", folder.c_str(), 1);
    MyString made;
    const int result = MakeTempFileName(made, MyString(L"ve"));
    // TMPDIR is put back before the first assertion, because a failing ASSERT leaves the test at
    // once and later tests would then inherit this folder.
    if (saved) setenv("TMPDIR", before.c_str(), 1);
    else unsetenv("TMPDIR");
    ASSERT_EQ(result, 1);
    const std::string path = platform::WideToFileName(S(made));
    EXPECT_EQ(std::filesystem::path(path).parent_path().string(), folder);
    EXPECT_TRUE(std::filesystem::is_regular_file(path)) << path;
}

TEST_F(PathLists, ResolveFilePathInDirectoryOfAModel) {
    WorkingFolder cwd(root + "/cwd");
    const std::wstring r = W(root);
    struct Case {
        const char* what;
        std::wstring path;
        std::wstring reference;
        std::wstring resolved;
    };
    // None of the .vmx references exist in the tree, so the folder comes from the text before the
    // last separator. A reference that is itself an existing folder, such as root/two, is used
    // whole, with or without a separator at its end.
    const Case cases[] = {
        {"beside the model file", L"b.txt", r + L"/two/model.vmx", r + L"/two/b.txt"},
        {"the reference is a folder", L"b.txt", r + L"/two", r + L"/two/b.txt"},
        {"a folder with its separator", L"b.txt", r + L"/two/", r + L"/two/b.txt"},
        {"a stored folder beside the model", L"two\\b.txt", r + L"/model.vmx", r + L"/two\\b.txt"},
        {"an existing path with a separator stays", r + L"/one/a.txt", r + L"/two/model.vmx", r + L"/one/a.txt"},
        {"found nowhere: the bare name", L"x/none.txt", r + L"/two/m.vmx", L"none.txt"},
        {"no folder in the reference", L"rel/c.txt", L"model.vmx", L"rel/c.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MyString path(c.path.c_str());
        ResolveFilePathInDirectoryOf(path, MyString(c.reference.c_str()));
        EXPECT_EQ(S(path), c.resolved);
    }
    // A bare name found in the working folder holds no separator, so it is
    // still looked for beside the model first.
    dir.write("cwd/a.txt", "cwd a");
    MyString bare(L"a.txt");
    ResolveFilePathInDirectoryOf(bare, MyString((r + L"/two/m.vmx").c_str()));
    EXPECT_EQ(S(bare), r + L"/two/a.txt");
}

TEST_F(PathLists, ChangeToDirectoryOfPathInList) {
    // The steps below build on each other, each starting in the folder the last one left. The
    // "unchanged" check expects root/cwd/rel because the step before it went there, so reordering
    // the calls changes the expected values.
    WorkingFolder cwd(root + "/cwd");
    MyString none(L"");
    ChangeToDirectoryOfPathInList(none, folders);
    EXPECT_EQ(WorkingFolder::Now(), root + "/one") << "an empty path: the first existing folder";

    ChangeToDirectoryOfPathInList(MyString(L"b.txt"), folders);
    EXPECT_EQ(WorkingFolder::Now(), root + "/two") << "the folder where the file was found";

    ChangeToDirectoryOfPathInList(MyString(W(root + "/cwd/rel/c.txt").c_str()), folders);
    EXPECT_EQ(WorkingFolder::Now(), root + "/cwd/rel") << "an existing path: its own folder";

    ChangeToDirectoryOfPathInList(MyString(L"nowhere.txt"), folders);
    EXPECT_EQ(WorkingFolder::Now(), root + "/cwd/rel") << "nothing found: unchanged";

    // The same folders asked for without changing the working folder.
    const struct {
        const wchar_t* path;
        std::string folder;  // empty: none found
    } asked[] = {{L"", root + "/one"}, {L"b.txt", root + "/two"}, {L"nowhere.txt", ""}};
    for (const auto& a : asked) {
        // The stale text shows that the output is written on failure too: for nowhere.txt the
        // answer is 0 and the folder comes back empty.
        MyString folder(L"stale");
        EXPECT_EQ(DirectoryOfPathInList(MyString(a.path), folders, folder), a.folder.empty() ? 0 : 1);
        EXPECT_EQ(std::wstring(folder.Text()), W(a.folder)) << std::wstring(a.path);
    }
    EXPECT_EQ(WorkingFolder::Now(), root + "/cwd/rel");
}

TEST(PathPrefixes, ReplacePathPrefix) {
    struct Case {
        const wchar_t* oldPrefix;
        const wchar_t* newPrefix;
        const wchar_t* path;
        const wchar_t* result;
    };
    // An empty old prefix puts the new one in front with a single separator, so /base and /base/
    // both give /base/dir/a.txt, and Top is joined to Sub\x by a backslash, as the path has. Two
    // exceptions follow: a path without a separator stays, and an empty path becomes the new
    // prefix itself.
    const Case cases[] = {
        {L"/models/old", L"/models/new", L"/models/old/a.txt", L"/models/new/a.txt"},
        {L"/models/old", L"/models/new", L"/models/oldies/a.txt", L"/models/oldies/a.txt"},  // no boundary
        {L"/models/old", L"/models/new", L"/models/old", L"/models/new"},
        {L"/models/old/", L"/x/", L"/models/old/a", L"/x/a"},
        {L"/models/old", L"/models/new", L"/Models/old/a.txt", L"/Models/old/a.txt"},  // case-sensitive
        {L"Plant\\Motor", L"Plant\\Drive", L"Plant\\Motor\\Gain", L"Plant\\Drive\\Gain"},
        {L"", L"/base", L"dir/a.txt", L"/base/dir/a.txt"},
        {L"", L"/base/", L"dir/a.txt", L"/base/dir/a.txt"},
        {L"", L"/base", L"/dir/a.txt", L"/base/dir/a.txt"},
        {L"", L"Top", L"Sub\\x", L"Top\\Sub\\x"},
        {L"", L"/base", L"a.txt", L"a.txt"},  // no separator: unchanged
        {L"", L"/base", L"", L"/base"},
        {L"a", L"b", L"", L""},
    };
    for (const Case& c : cases) {
        MyString path(c.path);
        ReplacePathPrefix(MyString(c.oldPrefix), MyString(c.newPrefix), path);
        EXPECT_EQ(S(path), c.result) << platform::WideToUtf8(c.path);
    }

    MyDeepDeleteArray<MyString*> list;
    list.Add(new MyString(L"/m/old/a"));
    list.Add(new MyString(L"/m/older"));
    ReplacePathPrefixInList(MyString(L"/m/old"), MyString(L"/n"), list);
    EXPECT_EQ(S(*list[0]), L"/n/a");
    EXPECT_EQ(S(*list[1]), L"/m/older");
}

TEST(PathPrefixes, RemoveDirectoryPrefix) {
    MyDeepDeleteArray<MyString*> folders;
    // The empty entry comes first to show that it matches nothing and does not end the search. The
    // longer folder must precede /home, or /home/models/sub/a.vmx would come out as
    // models/sub/a.vmx.
    folders.Add(new MyString(L""));
    folders.Add(new MyString(L"/Home/Models"));
    folders.Add(new MyString(L"/home"));
    struct Case {
        const wchar_t* path;
        const wchar_t* result;
    };
    const Case cases[] = {
        {L"/home/models/sub/a.vmx", L"sub/a.vmx"},  // letter case ignored; first match wins
        {L"\\HOME\\MODELS\\a.vmx", L"a.vmx"},       // stored backslashes
        {L"/home/x.vmx", L"x.vmx"},
        {L"/opt/a.vmx", L"/opt/a.vmx"},
        // A folder whose name continues a listed one, and a path that holds
        // a listed folder further in, are not below it: a later folder may be.
        {L"/home/models2/a.vmx", L"models2/a.vmx"},
        {L"/homework/a.vmx", L"/homework/a.vmx"},
        {L"/mnt/home/a.vmx", L"/mnt/home/a.vmx"},
        {L"", L""},
    };
    for (const Case& c : cases) {
        MyString path(c.path);
        RemoveDirectoryPrefix(path, folders);
        EXPECT_EQ(S(path), c.result) << platform::WideToUtf8(c.path);
    }
}

TEST(TempFiles, MakeTempFileName) {
    MyString first, second;
    ASSERT_EQ(MakeTempFileName(first, MyString(L"veltra")), 1);
    ASSERT_EQ(MakeTempFileName(second, MyString(L"ve")), 1);
    std::string path = platform::WideToUtf8(first.GetString());
    EXPECT_NE(first.Compare(second), 0);
    EXPECT_TRUE(std::filesystem::is_regular_file(path));
    // The name is reserved by creating an empty file, so the caller owns a file on disk as well as
    // a name, and this test removes both of its files at the end.
    EXPECT_EQ(std::filesystem::file_size(path), 0u);
    EXPECT_EQ(std::filesystem::path(path).parent_path().string(), platform::TemporaryFolder());
    // Three letters of the prefix are checked: "veltra" gives a name that starts with "vel".
    EXPECT_EQ(std::filesystem::path(path).filename().string().substr(0, 3), "vel");
    EXPECT_EQ(std::filesystem::path(path).extension().string(), ".tmp");
    std::filesystem::remove(path);
    std::filesystem::remove(platform::WideToUtf8(second.GetString()));
}

TEST(TextFiles, ReadFileLines) {
    testing_support::TempDir dir;
    struct Case {
        std::string bytes;
        std::wstring lines;
    };
    std::string longLine(5000, 'z');
    // One carriage return directly before the line feed is dropped: "\r\r\n" leaves one, and the
    // blank before it stays. Each line read ends in a line feed even where the file's last line
    // has none, yet an empty file gives no line at all.
    const Case cases[] = {
        {"a\r\nb\r\n", L"a\nb\n"},
        {"a\nb", L"a\nb\n"},  // a last line without a line end
        {"\n\nx\n", L"\n\nx\n"},
        {"", L""},
        {"caf\xc3\xa9 \r\r\n", L"caf\u00e9 \r\n"},
        {longLine + "\n", W(longLine) + L"\n"},
    };
    for (const Case& c : cases) {
        std::string path = dir.write("lines.txt", c.bytes);
        // The old text shows that a successful read replaces the content instead of appending to
        // it. The two failing reads further down, a missing file and a folder, must leave it
        // alone.
        MyString out(L"old");
        ASSERT_EQ(ReadFileLines(W(path).c_str(), out), 1);
        EXPECT_EQ(S(out), c.lines);
    }
    MyString out(L"old");
    EXPECT_EQ(ReadFileLines(W(dir.file("missing.txt")).c_str(), out), 0);
    EXPECT_EQ(ReadFileLines(W(dir.path()).c_str(), out), 0);
    EXPECT_EQ(S(out), L"old");
}

TEST(Clipboard, CopyTextToClipboard) {
    MyString error;
    ASSERT_EQ(CopyTextToClipboard(nullptr, MyString(L"Grüße\nline 2"), error), 1);
    std::wstring text;
    ASSERT_TRUE(platform::GetClipboardText(&text));
    EXPECT_EQ(text, L"Grüße\nline 2");

    // Copying an empty text still places a block on the clipboard, holding just the ending null,
    // so its size is one wchar_t.
    ASSERT_EQ(CopyTextToClipboard(nullptr, MyString(L""), error), 1);
    ASSERT_EQ(OpenClipboard(nullptr), TRUE);
    HANDLE block = GetClipboardData(CF_UNICODETEXT);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(GlobalSize(block), sizeof(wchar_t));
    EXPECT_EQ(*static_cast<const wchar_t*>(GlobalLock(block)), L'\0');
    GlobalUnlock(block);
    // The clipboard must be closed again here, since the next part needs the other thread to be
    // the one that has it open.
    CloseClipboard();

    // While another thread has the clipboard open, nothing is copied.
    std::promise<void> opened, done;
    // The promises order the two threads: opened holds back the copy until this thread has the
    // clipboard, and done keeps it open until the refusal has been checked.
    std::thread holder([&] {
        OpenClipboard(nullptr);
        opened.set_value();
        done.get_future().wait();
        CloseClipboard();
    });
    opened.get_future().wait();
    // These checks are EXPECT, not ASSERT: returning early would destroy a thread that was not
    // joined, which ends the whole program.
    EXPECT_EQ(CopyTextToClipboard(nullptr, MyString(L"x"), error), 0);
    EXPECT_EQ(S(error), L"Cannot open the Clipboard");
    done.set_value();
    holder.join();
}

TEST(FolderBrowser, AnsweredByTheUiDriver) {
    testing_support::TempDir dir;
    platform::ScriptedUiDriver driver;
    // The answers are used up in order, one per BrowseForFolder call: an existing folder, a
    // cancel, then a folder that is missing.
    driver.Folder(W(dir.path())).CancelFolder().Folder(W(dir.file("missing")));
    platform::UiDriverScope scope(&driver);

    MyString folder(L"old");
    EXPECT_EQ(BrowseForFolder(folder, MyString(L"/start"), MyString(L"")), 1);
    EXPECT_EQ(S(folder), W(dir.path()));
    // The first call stored its answer, so the text is reset once; both refused calls after it
    // must leave "old" in place.
    folder.AssignWide(L"old");
    EXPECT_EQ(BrowseForFolder(folder, MyString(L""), MyString(L"Pick the model folder")), 0);
    EXPECT_EQ(BrowseForFolder(folder, MyString(L""), MyString(L"")), 0) << "a folder that does not exist";
    EXPECT_EQ(S(folder), L"old");

    EXPECT_TRUE(driver.Finished());
    std::vector<platform::UiEvent> events = driver.Events();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].caption, L"Select a Folder") << "the prompt without a title";
    EXPECT_EQ(events[1].caption, L"Pick the model folder");
}

TEST(FolderBrowser, CancelledWithoutADriver) {
    platform::UiDriverScope none(nullptr);
    std::wstring logged;
    MyString folder(L"old");
    int result = 0;
    {
        testing_support::LogCapture log;
        result = BrowseForFolder(folder, MyString(L"/tmp"), MyString(L""));
        for (const std::wstring& text : log.texts()) logged += text;
    }
    EXPECT_EQ(result, 0);
    EXPECT_EQ(S(folder), L"old");
    EXPECT_NE(logged.find(L"Veltra Browse For Folder"), std::wstring::npos) << platform::WideToUtf8(logged);
}

}  // namespace
