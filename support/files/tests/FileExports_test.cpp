// The file and folder exports as the host calls them, the dialogs answered
// by the scripted UI driver.
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <unistd.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/commdlg.h"
#include "platform/text.h"
#include "support/FileExports.h"
#include "support/SupportFrame.h"
#include "testing/ScriptedUiDriver.h"
#include "testing/TempDir.h"
#include "testing/TestData.h"

namespace {

using platform::ScriptedUiDriver;
using platform::UiEvent;

std::wstring W(const std::string& s) { return platform::Utf8ToWide(s); }
// A std::wstring cannot be built from a null pointer, so null becomes a visible text that can be
// compared like any other answer. The result is also a copy, which keeps its value when a later
// export call overwrites the library's buffer.
std::wstring Or(const wchar_t* text, const wchar_t* none = L"(null)") { return text ? text : none; }

// A scripted driver that also keeps what the folder and file dialogs were
// started with, and may refuse open requests.
class WatchingDriver : public ScriptedUiDriver {
public:
    bool OnFolderDialog(HWND owner, const std::wstring& title, const std::wstring& initial,
                        std::wstring* chosen) override {
        // The start folder is noted before the scripted answer is fetched, so it is there for
        // cancelled dialogs too.
        folderStarts.push_back(initial);
        return ScriptedUiDriver::OnFolderDialog(owner, title, initial, chosen);
    }
    bool OnFileDialog(HWND owner, const platform::FileDialogRequest& request,
                      platform::FileDialogAnswer* answer) override {
        fileRequests.push_back(request);
        return ScriptedUiDriver::OnFileDialog(owner, request, answer);
    }
    bool OnShellOpen(const std::wstring& verb, const std::wstring& file) override {
        // The base class is called first so that the request enters the event list even when it is
        // then refused. With the operands swapped, the short circuit would skip that call and the
        // failure test would find one event instead of two.
        return ScriptedUiDriver::OnShellOpen(verb, file) && takesOpenRequests;
    }
    std::vector<std::wstring> folderStarts;
    std::vector<platform::FileDialogRequest> fileRequests;
    bool takesOpenRequests = true;
};

std::vector<std::wstring> TestFiles() {
    std::vector<std::wstring> out;
    // The null that GetNthTestFile gives past the end stops the loop. Each entry is copied at
    // once, because the next call reuses the buffer behind the pointer.
    for (int i = 0; const wchar_t* entry = GetNthTestFile(i); ++i) out.push_back(entry);
    return out;
}

std::string Fixture() { return testing_support::TestDataFile(__FILE__, "testfiles"); }

TEST(SupportTestFiles, ModelFilesOfTheFolderComeInNameOrder) {
    // The fixture names differ in letter case on purpose: by character code "Beta.vm" would come
    // before "alpha.VM", since 'B' is 66 and 'a' is 97. The expected order alpha, Beta, gamma
    // therefore holds only for a sort without regard to case.
    const std::wstring folder = W(Fixture());
    ASSERT_EQ(InitializeTestFileListForDirectory(folder.c_str()), 1);
    // Only files ending in vm in any letter case; not the folder "nested.vm",
    // nor anything inside it.
    EXPECT_EQ(TestFiles(), (std::vector<std::wstring>{folder + L"/alpha.VM", folder + L"/Beta.vm",
                                                      folder + L"/gamma.Vm"}));
    EXPECT_EQ(GetNthTestFile(-1), nullptr);
    // With three entries the last valid index is 2, so 3 is the first one past the end.
    EXPECT_EQ(GetNthTestFile(3), nullptr);
    ClearTestFileList();
    EXPECT_EQ(GetNthTestFile(0), nullptr);
}

// Entries named like model files that are no files are left out: a named
// pipe (opening it would wait for a writer), a link to nothing; a link to a
// model file is listed.
TEST(SupportTestFiles, OnlyFilesAreListed) {
    testing_support::TempDir dir;
    dir.write("model.vm", "model");
    // mkfifo gives 0 on success; a pipe that was not made would let the test pass without checking
    // anything.
    ASSERT_EQ(mkfifo(dir.file("pipe.vm").c_str(), 0600), 0);
    // The link's target is never created, so the link exists while the file it names does not.
    std::filesystem::create_symlink(dir.file("missing.vm.old"), dir.file("dangling.vm"));
    std::filesystem::create_symlink(dir.file("model.vm"), dir.file("linked.vm"));
    const std::wstring folder = W(dir.path());
    ASSERT_EQ(InitializeTestFileListForDirectory(folder.c_str()), 1);
    // The link is listed under its own path and not its target's, and sorts by that name:
    // "linked.vm" before "model.vm".
    EXPECT_EQ(TestFiles(), (std::vector<std::wstring>{folder + L"/linked.vm", folder + L"/model.vm"}));
    ClearTestFileList();
}

// The library as the host loads it carries the exports; its list is its own.
TEST(SupportTestFiles, TheLibraryCarriesTheExports) {
    // RTLD_NOW resolves the library's functions at load, so an unresolved one fails here and not
    // at some later call. RTLD_LOCAL keeps its symbols out of the global scope, and the exports
    // are reached through dlsym alone.
    void* library = dlopen(SUPPORT_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << dlerror();
    for (const char* name : {"ClearTestFileList", "InitializeTestFileListForDirectory", "GetNthTestFile", "SelectFolder",
                             "GetFileNameWithModelFileName", "FileOpenDialog", "FileSaveDialog", "ShowLibraryBrowser",
                             "ChangeDirectory", "GetDirectory", "CreateTempDirectory", "GetAutoRecoveryFileName",
                             "ResolveIt"})
        EXPECT_NE(dlsym(library, name), nullptr) << name;
    using Fill = int (*)(const wchar_t*);
    using Nth = const wchar_t* (*)(int);
    // dlsym gives an untyped pointer, so the compiler cannot check these signatures. A changed
    // parameter or result in FileExports.h has to be repeated in the two aliases by hand.
    auto fill = reinterpret_cast<Fill>(dlsym(library, "InitializeTestFileListForDirectory"));
    auto nth = reinterpret_cast<Nth>(dlsym(library, "GetNthTestFile"));
    ASSERT_TRUE(fill && nth);
    // Emptying the program's own list first gives the last check its meaning: an entry found there
    // could only have come from the library's fill.
    ClearTestFileList();
    EXPECT_EQ(fill(W(Fixture()).c_str()), 1);
    EXPECT_EQ(Or(nth(2)), W(Fixture()) + L"/gamma.Vm");
    EXPECT_EQ(nth(3), nullptr);
    EXPECT_EQ(GetNthTestFile(0), nullptr);  // the test program's list is another
    dlclose(library);
}

TEST(SupportTestFiles, WithoutAFolderTheUserChoosesOne) {
    struct Case {
        const char* what;
        bool choose;        // the user chooses the fixture folder, else cancels
        int result;
        size_t entries;
    };
    const Case cases[] = {{"chosen", true, 1, 3}, {"cancelled", false, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The list starts with three entries so that the cancelled case proves something: it ends
        // with 0 only because the export clears the list before it asks for a folder.
        ASSERT_EQ(InitializeTestFileListForDirectory(W(Fixture()).c_str()), 1);  // a list filled before
        WatchingDriver driver;
        if (c.choose) driver.Folder(W(Fixture()));
        else driver.CancelFolder();
        // The scope is declared after the driver and so is destroyed before it; the installed
        // pointer never outlives the object it points to.
        platform::UiDriverScope scope(&driver);
        EXPECT_EQ(InitializeTestFileListForDirectory(nullptr), c.result);
        EXPECT_EQ(TestFiles().size(), c.entries);
        ASSERT_EQ(driver.Events().size(), 1u);
        // InitializeTestFileListForDirectory passes an empty title, and the dialog still carries
        // this caption. SelectFolder passes the same words itself.
        EXPECT_EQ(driver.Events()[0].caption, L"Select a Folder");
        EXPECT_EQ(driver.folderStarts, std::vector<std::wstring>{L""});
    }
}

TEST(SupportTestFiles, AFolderWithoutModelFilesGivesAnEmptyList) {
    testing_support::TempDir dir;
    dir.write("notes.txt", "x");
    // A folder with no match and a folder that does not exist give the same answer, 1 with an
    // empty list; 0 is kept for a cancelled choice.
    for (const std::string& folder : {dir.path(), dir.file("missing")}) {
        EXPECT_EQ(InitializeTestFileListForDirectory(W(folder).c_str()), 1);
        EXPECT_TRUE(TestFiles().empty());
    }
}

TEST(SupportSelectFolder, AnswersTheChosenFolder) {
    testing_support::TempDir dir;
    const std::string file = dir.write("file.txt", "x");
    struct Case {
        const char* what;
        std::wstring answer;  // empty: cancelled
        std::wstring expected;
    };
    // The last two cases confirm the dialog with a path that is no existing folder. They expect
    // the same null as Cancel, so the host cannot tell these outcomes apart.
    const Case cases[] = {{"a folder", W(dir.path()), W(dir.path())},
                          {"cancelled", L"", L"(null)"},
                          {"a file is no folder", W(file), L"(null)"},
                          {"a folder that is gone", W(dir.file("gone")), L"(null)"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WatchingDriver driver;
        if (c.answer.empty()) driver.CancelFolder();
        else driver.Folder(c.answer);
        platform::UiDriverScope scope(&driver);
        EXPECT_EQ(Or(SelectFolder(L"/start")), c.expected);
        ASSERT_EQ(driver.Events().size(), 1u);
        EXPECT_EQ(driver.Events()[0].caption, L"Select a Folder");
        EXPECT_EQ(driver.folderStarts, std::vector<std::wstring>{L"/start"});
    }
}

TEST(SupportSelectFolder, StartsAtTheFirst260CharactersOfTheStartFolder) {
    // The text has 301 characters, the slash and 300 times 'x'. The dialog is expected to see the
    // slash and 259 of them, which makes 260.
    const std::wstring longStart = L"/" + std::wstring(300, L'x');
    const struct {
        const wchar_t* start;
        std::wstring seen;
    } cases[] = {{longStart.c_str(), longStart.substr(0, 260)}, {nullptr, L""}};
    for (const auto& c : cases) {
        WatchingDriver driver;
        driver.CancelFolder();
        platform::UiDriverScope scope(&driver);
        EXPECT_EQ(SelectFolder(c.start), nullptr);
        EXPECT_EQ(driver.folderStarts, std::vector<std::wstring>{c.seen});
    }
}

TEST(SupportModelRelativeNames, NamesAreFoundBesideTheModel) {
    testing_support::TempDir dir;
    dir.write("table.txt", "1 2");
    const std::string model = dir.write("model.vmx", "<model/>");
    // This file lies in another folder than the model, so the second case would fail if an
    // existing path were moved beside the model.
    const std::wstring elsewhere = W(Fixture() + "/Beta.vm");
    struct Case {
        const char* what;
        std::wstring name;
        std::wstring expected;
    };
    // The bare name exists only in the temporary folder, so it can be found only through the
    // model's path. A name that is found nowhere comes back unchanged and not as null.
    const Case cases[] = {{"bare name beside the model", L"table.txt", W(dir.file("table.txt"))},
                          {"existing path", elsewhere, elsewhere},
                          {"found nowhere", L"absent.txt", L"absent.txt"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Or(GetFileNameWithModelFileName(c.name.c_str(), W(model).c_str())), c.expected);
    }
}

TEST(SupportFileDialogs, DriverAnswersGiveThePathAndTheFilterNumber) {
    testing_support::TempDir dir;
    const std::wstring filter = L"Models (*.vmx)|*.vmx|Text (*.txt)|*.txt|All (*.*)|*.*||";
    const std::wstring chosen = W(dir.file("new model.vmx"));
    struct Case {
        const char* what;
        bool save;
        bool withNumber;
        int numberIn;
        int answerFilter;     // 0: cancelled
        int preselected;      // what the dialog started with
        std::wstring result;
        int numberOut;
    };
    // In "open with a number" the variable holds 3, yet the dialog starts at filter 1, and the
    // answer 2 is stored. In "save preselects and stores" the 2 is where the dialog starts, and
    // the answer 3 replaces it. The cancelled rows end with the number they began with.
    const Case cases[] = {
        {"open without a number", false, false, 0, 2, 1, chosen, 0},
        {"open with a number", false, true, 3, 2, 1, chosen, 2},
        {"save preselects and stores", true, true, 2, 3, 2, chosen, 3},
        {"save without a number", true, false, 0, 1, 1, chosen, 0},
        {"open cancelled", false, true, 3, 0, 1, L"(null)", 3},
        {"save cancelled", true, true, 2, 0, 2, L"(null)", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A known text is put in first, so that a cancelled dialog can be shown to leave the
        // shared text alone.
        SupportResultText().AssignWide(L"before");
        WatchingDriver driver;
        if (c.answerFilter) driver.File(chosen, c.answerFilter);
        else driver.CancelFile();
        platform::UiDriverScope scope(&driver);
        int number = c.numberIn;
        int* pointer = c.withNumber ? &number : nullptr;
        const wchar_t* path = c.save ? FileSaveDialog(L"Save Model", L"model", L"/models", L"vmx", filter.c_str(), pointer)
                                     : FileOpenDialog(L"Open Model", L"model", L"/models", L"vmx", filter.c_str(), pointer);
        EXPECT_EQ(Or(path), c.result);
        // Without a pointer the export never sees `number`, so it must still hold its starting
        // value.
        EXPECT_EQ(number, c.withNumber ? c.numberOut : c.numberIn);
        EXPECT_EQ(Or(SupportResultText().GetString()), c.answerFilter ? chosen : L"before");
        // This has to stop the test on failure, because the next line takes the first request
        // without a further check.
        ASSERT_EQ(driver.fileRequests.size(), 1u);
        const platform::FileDialogRequest& request = driver.fileRequests[0];
        EXPECT_EQ(request.open, !c.save);
        EXPECT_EQ(request.title, c.save ? L"Save Model" : L"Open Model");
        EXPECT_EQ(request.filter, filter);
        EXPECT_EQ(request.defaultExtension, L"vmx");
        EXPECT_EQ(request.initialFile, L"model");
        EXPECT_EQ(request.initialFolder, L"/models");
        EXPECT_EQ(request.filterIndex, c.preselected);
        // The mask leaves only the two flags that the export sets, so other bits in the request do
        // not matter. Both are expected for the open dialog as well.
        EXPECT_EQ(request.flags & (OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT),
                  static_cast<DWORD>(OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT));
        EXPECT_TRUE(driver.Problems().empty());
    }
}

TEST(SupportFileDialogs, SavingOverAFileIsConfirmed) {
    testing_support::TempDir dir;
    const std::wstring existing = W(dir.write("old.vmx", "x"));
    WatchingDriver driver;
    // The script needs two answers, the path and then Yes to the question about replacing the
    // file. The second event below shows that the question was really asked.
    driver.File(existing).MessageBox(IDYES);
    platform::UiDriverScope scope(&driver);
    int number = 1;
    EXPECT_EQ(Or(FileSaveDialog(L"Save", L"", L"", L"vmx", L"Models|*.vmx||", &number)), existing);
    ASSERT_EQ(driver.Events().size(), 2u);
    EXPECT_EQ(driver.Events()[1].kind, UiEvent::Kind::MessageBox);
}

TEST(SupportLibraryBrowser, TheFolderIsOneArgumentOfTheOpenRequest) {
    // Blanks, quotes, '&' and ';' have a meaning in a command line. The folder must arrive as one
    // unchanged text, which would fail if it were split or quoted on the way.
    const std::wstring folders[] = {L"/opt/veltra/library", L"/home/u/my models", L"/tmp/\"quoted\" & 'more'; ls"};
    for (const std::wstring& folder : folders) {
        WatchingDriver driver;
        platform::UiDriverScope scope(&driver);
        EXPECT_EQ(ShowLibraryBrowser(nullptr, nullptr, nullptr, nullptr, nullptr, folder.c_str()), 0);
        auto events = driver.Events();
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].kind, UiEvent::Kind::ShellOpen);
        EXPECT_EQ(events[0].caption, L"explore");
        EXPECT_EQ(events[0].text, folder);
    }
}

TEST(SupportLibraryBrowser, AFailedRequestShowsABoxCaptionedWithTheFolder) {
    WatchingDriver driver;
    // The refused request makes the export show its message box, which needs an answer of its own
    // in the script. The export still gives 0, so the box is the only sign of the failure.
    driver.takesOpenRequests = false;
    driver.MessageBox(IDOK);
    platform::UiDriverScope scope(&driver);
    EXPECT_EQ(ShowLibraryBrowser(nullptr, nullptr, nullptr, nullptr, nullptr, L"/no/such/library"), 0);
    auto events = driver.Events();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1].kind, UiEvent::Kind::MessageBox);
    EXPECT_EQ(events[1].text, L"failed to start explorer");
    EXPECT_EQ(events[1].caption, L"/no/such/library");
    EXPECT_EQ(events[1].buttons, std::vector<std::wstring>{L"OK"});
    EXPECT_TRUE(driver.Problems().empty());
}

// Puts the working folder back after a test that changes it.
class SupportWorkingFolder : public ::testing::Test {
protected:
    // The working folder belongs to the whole process, so a change left behind would reach the
    // tests that run later. The saved path is absolute and can be restored from wherever the test
    // ended.
    void SetUp() override { saved_ = std::filesystem::current_path(); }
    void TearDown() override { std::filesystem::current_path(saved_); }
    std::filesystem::path saved_;
};

TEST_F(SupportWorkingFolder, ChangeAndReadTheWorkingFolder) {
    testing_support::TempDir dir;
    // The system reports the working folder with links resolved. Without canonical() the
    // comparison would fail where the temporary folder is reached through a link.
    const std::wstring folder = W(std::filesystem::canonical(dir.path()).string());
    EXPECT_EQ(ChangeDirectory(folder.c_str()), 0);
    EXPECT_EQ(ChangeDirectory(W(dir.file("missing")).c_str()), -1);
    EXPECT_EQ(ChangeDirectory(nullptr), -1);
    // This also shows that the two failed changes before it left the working folder where it was.
    // A null buffer is allowed with a size of 0, since the size is looked at only when there is a
    // buffer.
    EXPECT_EQ(Or(GetDirectory(nullptr, 0)), folder);

    // A buffer that holds it gets it; one character short gets nothing and
    // the shared text keeps what it had.
    const int fits = static_cast<int>(folder.size()) + 1;
    std::vector<wchar_t> buffer(folder.size() + 8, L'#');
    EXPECT_EQ(Or(GetDirectory(buffer.data(), fits)), folder);
    EXPECT_EQ(std::wstring(buffer.data()), folder);
    // The shared text still holds the folder from the call before, so it is replaced by another
    // text; otherwise a refused call would look like a successful one.
    SupportResultText().AssignWide(L"previous");
    std::fill(buffer.begin(), buffer.end(), L'#');
    EXPECT_EQ(Or(GetDirectory(buffer.data(), fits - 1)), L"previous");
    EXPECT_EQ(buffer[0], L'#');
}

// A working folder and a temporary folder named with Latin-1 bytes (no
// UTF-8) are given as the names that open them.
TEST_F(SupportWorkingFolder, FoldersNamedWithOtherBytesKeepTheirNames) {
    testing_support::TempDir dir;
    // In UTF-8 the byte E9 must be followed by continuation bytes, and 't' is none, so the name
    // cannot be decoded as UTF-8. The 't' also ends the hex escape, as it is no hex digit.
    const std::string folder = std::filesystem::canonical(dir.path()).string() + "/bytes-\xE9t\xE9";
    ASSERT_TRUE(std::filesystem::create_directory(folder));
    EXPECT_EQ(ChangeDirectory(platform::FileNameToWide(folder).c_str()), 0);
    // The comparison is made on the file name's bytes after the way back, so the test does not
    // depend on how the wide text represents them.
    EXPECT_EQ(platform::WideToFileName(Or(GetDirectory(nullptr, 0))), folder);

    const char* saved = std::getenv("TMPDIR");
    // The value is copied because setenv may invalidate the pointer that getenv gave. After that
    // `saved` serves only to tell a variable that was set from one that was not.
    const std::string before = saved ? saved : "";
    setenv("TMPDIR", folder.c_str(), 1);
    const std::wstring made = Or(CreateTempDirectory());
    // The variable is put back before the checks, and one that was not set is removed again, since
    // an empty TMPDIR is not the same as none.
    if (saved) setenv("TMPDIR", before.c_str(), 1);
    else unsetenv("TMPDIR");
    EXPECT_TRUE(std::filesystem::is_directory(platform::WideToFileName(made))) << platform::WideToUtf8(made);
    EXPECT_EQ(std::filesystem::path(platform::WideToFileName(made)).parent_path().string(), folder);
}

std::string Name(const std::wstring& path) { return std::filesystem::path(platform::WideToUtf8(path)).filename().string(); }

TEST(SupportTemporaryFiles, EachCallMakesANewFolderOrFile) {
    struct stat st {};
    // Both calls answer in the same shared text. Only the copies made by Or keep the first name;
    // two raw pointers could not show that the names differ.
    const std::wstring first = Or(CreateTempDirectory());
    const std::wstring second = Or(CreateTempDirectory());
    for (const std::wstring& folder : {first, second}) {
        ASSERT_EQ(stat(platform::WideToUtf8(folder).c_str(), &st), 0);
        EXPECT_TRUE(S_ISDIR(st.st_mode));       // no file is left under the name
        // rfind with position 0 looks for a match at the very start only, so 0 means that the name
        // begins with the prefix.
        EXPECT_EQ(Name(folder).rfind("qr", 0), 0u) << Name(folder);
    }
    EXPECT_NE(first, second);

    const std::wstring one = Or(GetAutoRecoveryFileName());
    const std::wstring two = Or(GetAutoRecoveryFileName());
    for (const std::wstring& file : {one, two}) {
        ASSERT_EQ(stat(platform::WideToUtf8(file).c_str(), &st), 0) << platform::WideToUtf8(file);
        EXPECT_TRUE(S_ISREG(st.st_mode));
        EXPECT_EQ(st.st_size, 0);
        EXPECT_EQ(Name(file).rfind("Vel", 0), 0u) << Name(file);
    }
    EXPECT_NE(one, two);
    // These paths lie in the system's temporary folder, outside any TempDir, so the test removes
    // them itself. remove() deletes a folder only when it is empty, which these are.
    for (const std::wstring& path : {first, second, one, two}) std::filesystem::remove(platform::WideToUtf8(path));
}

TEST(SupportShortcuts, LinksGiveTheirTargetOtherPathsThemselves) {
    testing_support::TempDir dir;
    const std::string target = dir.write("model.vmx", "x");
    std::filesystem::create_symlink(target, dir.file("link.lnk"));
    std::filesystem::create_symlink(dir.file("nowhere"), dir.file("dangling.lnk"));
    // A link's answer is expected with every link in the path resolved, hence canonical(). The
    // plain file is expected exactly as it was passed in, even if the temporary folder itself is
    // reached through a link.
    const std::wstring real = W(std::filesystem::canonical(target).string());
    struct Case {
        std::wstring path;
        std::wstring expected;
    };
    const Case cases[] = {{W(dir.file("link.lnk")), real},
                          {W(target), W(target)},
                          {W(dir.file("dangling.lnk")), W(dir.file("dangling.lnk"))},
                          {W(dir.file("missing")), W(dir.file("missing"))}};
    // A link whose target is missing counts as any other path here and comes back as itself, and
    // so does a path that does not exist.
    for (const Case& c : cases) EXPECT_EQ(Or(ResolveIt(c.path.c_str())), c.expected);
}

}  // namespace
