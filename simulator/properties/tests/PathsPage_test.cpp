// The paths option page and its folder list editor through the UI driver:
// each list edited (add, reorder, label, delete) and stored on OK, read back
// by a second process; the count warning; the exchange text's errors; the
// labels of added folders.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "PageSheet.h"
#include "base/SimulatorLanguage.h"
#include "base/SimulatorProfile.h"
#include "platform/files.h"
#include "platform/process.h"
#include "platform/text.h"
#include "properties/OptionPages.h"
#include "testing/ScriptedUiDriver.h"
#include "testing/TempDir.h"

namespace {

namespace fs = std::filesystem;
namespace user = platform::user;
using page_sheet::Step;
using Page = CPathsPropertiesPage;
using Editor = CPathsDialog;

// Scripts the paths page and its list editor, then compares the rows shown with the profile
// entries written on OK. A script queues the page's steps first and then the windows they open, in
// the order in which they appear. Steps run inside DoModal, so they copy what they see into locals
// captured by reference, and the checks follow once the sheet has closed. The fixture clears the
// sections used here before each of its tests, since the profile is shared by the whole process.
// The PathsEditor tests at the end call the editor's reader and writer and the label function
// without opening a window.
constexpr const wchar_t* kEditorSection = L"tools\\graph editor";
constexpr const wchar_t* kCodeSection = L"tools\\code generation";

// The returned step runs long after this call has ended, so the id is captured by value.
Step Press(int id) {
    return [id](HWND w) { EXPECT_TRUE(user::Click(w, id)) << id; };
}

// The editor's rows as shown: "label|folder" each.
std::vector<std::wstring> Rows(HWND w) {
    // An empty label still leaves the bar, so a folder /a without a label reads "|/a".
    std::vector<std::wstring> rows;
    for (int i = 0; i < user::ListRowCount(w, Editor::kList); ++i)
        rows.push_back(user::ListItemText(w, Editor::kList, i, 0) + L"|" + user::ListItemText(w, Editor::kList, i, 1));
    return rows;
}

Step SelectRow(int row) {
    return [row](HWND w) { EXPECT_TRUE(user::ClickListItem(w, Editor::kList, row)); };
}

// The working folder for the test's lifetime, for folders named as
// another system names them ("C:\Models\" is "C:/Models" here).
struct WorkingFolder {
    // This initialiser runs before the constructor's body changes the folder, so it holds the old
    // folder for the destructor to restore.
    fs::path before = fs::current_path();
    explicit WorkingFolder(const std::string& folder) { fs::current_path(folder); }
    ~WorkingFolder() { fs::current_path(before); }
};

class PathsOptionsPage : public page_sheet::OptionSectionsTest {};

TEST_F(PathsOptionsPage, EachListIsEditedAndTheEightTextsAreStoredOnOK) {
    testing_support::TempDir dir;
    fs::create_directories(dir.file("lib one"));
    // On this system the name is an ordinary relative path, a folder "C:" holding "Models" inside
    // the temporary folder.
    fs::create_directories(dir.file("C:/Models"));
    fs::create_directories(dir.file("targets"));
    fs::create_directories(dir.file("matlab/"));
    fs::create_directories(dir.file("templates"));
    fs::create_directories(dir.file("spare"));
    // Declared after dir and so destroyed before it: the process has left the temporary folder by
    // the time dir's destructor runs.
    WorkingFolder working(dir.path());
    const std::wstring lib = platform::Utf8ToWide(dir.file("lib one"));

    std::vector<std::wstring> added, moved, labelled, deleted;
    std::vector<bool> buttons;
    platform::ScriptedUiDriver driver;
    // Each press opens an editor modally and the next step waits until it closes, so the four
    // editor scripts below must stand in this order.
    driver.Dialog(L"", {Press(Page::kLibraryPaths), Press(Page::kCCodePaths), Press(Page::kMatlabCodePaths),
                        Press(Page::kModelTemplatePaths), Press(IDOK)});
    // The library folders: two added, the second moved up and labelled,
    // a third added and deleted.
    driver.Dialog(L"", {[&](HWND w) {
                            // Taken before the first Add, while the list is empty: Add alone is
                            // enabled.
                            buttons = {user::IsEnabled(w, Editor::kAdd), user::IsEnabled(w, Editor::kDelete),
                                       user::IsEnabled(w, Editor::kUp), user::IsEnabled(w, Editor::kDown)};
                        },
                        Press(Editor::kAdd), Press(Editor::kAdd), [&](HWND w) { added = Rows(w); },
                        Press(Editor::kUp), [&](HWND w) { moved = Rows(w); }, Press(Editor::kEditName),
                        [&](HWND w) { labelled = Rows(w); }, Press(Editor::kAdd), Press(Editor::kDelete),
                        [&](HWND w) { deleted = Rows(w); }, Press(IDOK)});
    // The answers follow the events of the first editor: two folders for the first two Adds, the
    // label dialog, then the spare folder for the third Add.
    driver.Folder(lib);
    driver.Folder(L"C:\\Models\\");
    driver.Dialog(L"Edit Label", {[](HWND w) { user::SetText(w, 1460, L"Model Library"); }, Press(IDOK)});
    driver.Folder(platform::Utf8ToWide(dir.file("spare")));
    driver.Dialog(L"", {Press(Editor::kAdd), Press(IDOK)});
    driver.Folder(platform::Utf8ToWide(dir.file("targets")));
    driver.Dialog(L"", {Press(Editor::kAdd), Press(IDOK)});
    // The slash at the end is kept in the stored folder but does not reach the label, which is
    // still "matlab".
    driver.Folder(platform::Utf8ToWide(dir.file("matlab")) + L"/");
    driver.Dialog(L"", {Press(Editor::kAdd), Press(IDOK)});
    driver.Folder(platform::Utf8ToWide(dir.file("templates")));
    Page page;
    EXPECT_EQ(page_sheet::RunScripted(&page, driver), IDOK);

    EXPECT_EQ(buttons, (std::vector<bool>{true, false, false, false}));
    EXPECT_EQ(added, (std::vector<std::wstring>{L"lib one|" + lib, L"Models|C:\\Models\\"}));
    // Up acted on the row added last, so a new row is selected at once. The selection then moves
    // with the row, since Edit Label changes Models in its new place.
    EXPECT_EQ(moved, (std::vector<std::wstring>{L"Models|C:\\Models\\", L"lib one|" + lib}));
    EXPECT_EQ(labelled, (std::vector<std::wstring>{L"Model Library|C:\\Models\\", L"lib one|" + lib}));
    // Delete removed the spare folder just added and left the two earlier rows as they were.
    EXPECT_EQ(deleted, labelled);

    // A second process reads the profile through the library's exports. A
    // sanitizer build's library needs the sanitizer's run time loaded first,
    // which the Python child lacks, so that half runs in the plain build only.
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
    platform::ProcessOptions options;
    // With -c, Python's argv[0] is "-c" itself, so argv[1] is the library and the section and
    // entry pairs start at argv[2]. An entry that is missing prints "<absent>", which tells it
    // from one stored empty.
    options.arguments = {"/usr/bin/python3", "-c",
                         "import ctypes, sys\n"
                         "lib = ctypes.CDLL(sys.argv[1])\n"
                         "lib.GetRegistryString.restype = ctypes.c_wchar_p\n"
                         "lib.GetRegistryString.argtypes = [ctypes.c_wchar_p] * 3\n"
                         "for section, entry in zip(sys.argv[2::2], sys.argv[3::2]):\n"
                         "    print(lib.GetRegistryString(section, entry, '<absent>'))\n",
                         DRAVIK_LIBRARY};
    // The order matters: the child prints one line for each pair, and the expected text below
    // lists the lines in the same order.
    const std::vector<std::pair<std::string, std::string>> entries = {
        {"tools\\graph editor", "libraryPaths"},
        {"tools\\graph editor", "libraryNames"},
        {"tools\\code generation", "targetDescriptionFile"},
        {"tools\\code generation", "targetDescriptionNames"},
        {"tools\\code generation", "targetMatlabDescriptionFile"},
        {"tools\\code generation", "targetMatlabDescriptionNames"},
        {"tools\\graph editor", "modelTemplatePaths"},
        {"tools\\graph editor", "modelTemplateNames"},
    };
    for (const auto& [section, entry] : entries) {
        options.arguments.push_back(section);
        options.arguments.push_back(entry);
    }
    options.environment = platform::Environment::OfThisProcess();
    const platform::ProcessResult result = platform::RunProcess(options, 60000);
    // Folders and labels are two parallel lists joined by semicolons. The first label, "Model
    // Library", belongs to the first folder, C:\Models\, which was moved to the top.
    const std::string expected = "C:\\Models\\;" + dir.file("lib one") + "\nModel Library;lib one\n" +
                                 dir.file("targets") + "\ntargets\n" + dir.file("matlab") + "/\nmatlab\n" +
                                 dir.file("templates") + "\ntemplates\n";
    EXPECT_EQ(result.output, expected) << result.errorOutput;
#endif
}

TEST_F(PathsOptionsPage, LabelsOfAnotherCountWarnAndOpenNoEditor) {
    // Three folders against two labels, so the two lists cannot be paired.
    SimulatorProfile().WriteProfileString(kEditorSection, L"libraryPaths", L"/a;/b;/c");
    SimulatorProfile().WriteProfileString(kEditorSection, L"libraryNames", L"A;B");
    Page page;
    std::vector<platform::UiEvent> events;
    page_sheet::Run(&page, {Press(Page::kLibraryPaths), Press(IDCANCEL)}, 1, &events);
    // The sheet itself is reported as a dialog, so an editor opened in spite of the warning would
    // make the count two.
    int dialogs = 0;
    for (const platform::UiEvent& event : events) dialogs += event.kind == platform::UiEvent::Kind::Dialog;
    EXPECT_EQ(dialogs, 1) << "the sheet only";
    ASSERT_EQ(page_sheet::MessageTexts(events),
              std::vector<std::wstring>{L"The number of Library Paths is not equal to the number of Names"});
    for (const platform::UiEvent& event : events)
        if (event.kind == platform::UiEvent::Kind::MessageBox) EXPECT_EQ(event.caption, L"Veltra Warning");
}

TEST_F(PathsOptionsPage, EmptyLabelsGiveEmptyRowsAndCommasAreWrittenAsSemicolons) {
    // No entry of names is stored, so both rows open with empty labels.
    SimulatorProfile().WriteProfileString(kCodeSection, L"targetMatlabDescriptionFile", L"/lib1,/lib2");
    Page page;
    std::vector<std::wstring> rows;
    platform::ScriptedUiDriver driver;
    // Nothing is edited, yet OK in both windows writes the lists again, and this turns the comma
    // into a semicolon.
    driver.Dialog(L"", {Press(Page::kMatlabCodePaths), Press(IDOK)});
    driver.Dialog(L"", {[&](HWND w) { rows = Rows(w); }, Press(IDOK)});
    page_sheet::RunScripted(&page, driver);
    EXPECT_EQ(rows, (std::vector<std::wstring>{L"|/lib1", L"|/lib2"}));
    EXPECT_EQ(SimulatorProfile().GetProfileString(kCodeSection, L"targetMatlabDescriptionFile"), L"/lib1;/lib2");
    // Two empty labels are written as ";", which opens with two rows again.
    EXPECT_EQ(SimulatorProfile().GetProfileString(kCodeSection, L"targetMatlabDescriptionNames"), L";");
    // A second page starts from what the first one stored. It is cancelled, so it only reads.
    Page again;
    platform::ScriptedUiDriver second;
    second.Dialog(L"", {Press(Page::kMatlabCodePaths), Press(IDCANCEL)});
    second.Dialog(L"", {[&](HWND w) { rows = Rows(w); }, Press(IDCANCEL)});
    page_sheet::RunScripted(&again, second);
    EXPECT_EQ(rows, (std::vector<std::wstring>{L"|/lib1", L"|/lib2"}));
}

// Up and Down follow a row selected with the keys, and act on it.
TEST_F(PathsOptionsPage, TheButtonsFollowARowSelectedByTheKeys) {
    SimulatorProfile().WriteProfileString(kEditorSection, L"libraryPaths", L"/a;/b;/c");
    std::vector<std::vector<bool>> upDown;
    std::vector<std::wstring> rows;
    // The lambda is copied into the script four times, but it captures by reference, so the copies
    // append to the same list.
    auto buttons = [&](HWND w) {
        upDown.push_back({user::IsEnabled(w, Editor::kUp), user::IsEnabled(w, Editor::kDown)});
    };
    auto key = [](UINT vk) {
        return [vk](HWND w) {
            // The list needs the focus first, or the key would go to another control.
            EXPECT_TRUE(user::Focus(w, Editor::kList));
            EXPECT_TRUE(user::PressKey(w, vk));
        };
    };
    platform::ScriptedUiDriver driver;
    driver.Dialog(L"", {Press(Page::kLibraryPaths), Press(IDOK)});
    // The trace: row 0 is selected on opening, End goes to row 2, and Up moves /c to row 1. Home
    // returns to row 0 and the Down key goes to row 1, which has neighbours on both sides, so both
    // buttons are enabled.
    driver.Dialog(L"", {buttons, key(VK_END), buttons, Press(Editor::kUp), [&](HWND w) { rows = Rows(w); },
                        key(VK_HOME), buttons, key(VK_DOWN), buttons, Press(IDOK)});
    Page page;
    EXPECT_EQ(page_sheet::RunScripted(&page, driver), IDOK);
    EXPECT_EQ(upDown, (std::vector<std::vector<bool>>{{false, true}, {true, false}, {false, true}, {true, true}}));
    EXPECT_EQ(rows, (std::vector<std::wstring>{L"|/a", L"|/c", L"|/b"}));
    EXPECT_EQ(SimulatorProfile().GetProfileString(kEditorSection, L"libraryPaths"), L"/a;/c;/b");
}

TEST_F(PathsOptionsPage, TheEnglishTextsNameFolders) {
    // The page's caption is checked straight after construction, so the language has to be
    // selected before the page exists.
    SelectLanguageFromRegistry();
    Page page;
    EXPECT_EQ(std::wstring(page.m_strCaption.GetString()), L"Folders");
    std::wstring library, caption, editLabel, browse, labelColumn;
    platform::ScriptedUiDriver driver;
    // The text is read before the press, because the press does not return until the editor has
    // closed.
    driver.Dialog(L"", {[&](HWND w) { library = user::Text(w, Page::kLibraryPaths); }, Press(Page::kLibraryPaths),
                        Press(IDCANCEL)});
    driver.Dialog(L"", {[&](HWND w) {
                            wchar_t text[64] = {};
                            ::GetWindowTextW(w, text, 64);
                            caption = text;
                            editLabel = user::Text(w, Editor::kEditName);
                            browse = user::Text(w, Editor::kBrowse);
                        },
                        Press(IDCANCEL)});
    page_sheet::RunScripted(&page, driver);
    EXPECT_EQ(library, L"Library Folders");
    EXPECT_EQ(caption, L"Folders");
    EXPECT_EQ(editLabel, L"Edit Label");
    EXPECT_EQ(browse, L"Browse");
}

TEST(PathsEditor, TheExchangeTextRoundTripsAndItsErrorsAreTheReaders) {
    Editor editor;
    // Three entries go in and two come out: the one with an empty folder is skipped. Blanks around
    // a folder are dropped, while & and the angle brackets survive the trip through the XML.
    const std::wstring text =
        PathsExchangeText({{L" /a & b ", L"<A>"}, {L"", L"skipped"}, {L"C:\\x", L""}}, true);
    ASSERT_EQ(editor.LoadPaths(text), 1) << editor.GetErrorText();
    ASSERT_EQ(editor.Entries().size(), 2u);
    EXPECT_EQ(editor.Entries()[0]->folder, L"/a & b");
    EXPECT_EQ(editor.Entries()[0]->label, L"<A>");
    EXPECT_EQ(editor.Entries()[1]->label, L"");
    std::wstring saved;
    editor.SavePaths(saved);
    EXPECT_EQ(saved.find(L"<Label></Label>"), std::wstring::npos) << "the editor writes no empty label";
    Editor reread;
    ASSERT_EQ(reread.LoadPaths(saved), 1);
    EXPECT_EQ(reread.Entries()[0]->folder, L"/a & b");

    Editor damaged;
    // The Folder element is not closed, so parsing fails. Only the start of the message is
    // compared, because more text may follow it.
    EXPECT_EQ(damaged.LoadPaths(L"<Paths><Path><Folder>/a</Path>"), 0);
    EXPECT_EQ(damaged.GetErrorText().rfind(L"XML Parse Error", 0), 0u) << platform::WideToUtf8(damaged.GetErrorText());
    EXPECT_TRUE(damaged.Entries().empty());
    Editor missing;
    // This text is well formed but has no Paths element, which is reported by a message of its
    // own.
    EXPECT_EQ(missing.LoadPaths(L"<Folders/>"), 0);
    EXPECT_EQ(missing.GetErrorText(), L"Paths Section Not Found");
}

TEST(PathsEditor, AnAddedFoldersLabelIsItsLastComponent) {
    const std::pair<const wchar_t*, const wchar_t*> cases[] = {
        {L"C:\\Models\\", L"Models"}, {L"C:\\", L"C:\\"},     {L"/home/u/lib/", L"lib"}, {L"/home/u/lib", L"lib"},
        {L"/", L"/"},                 {L"lib", L"lib"},       {L"a\\b\\\\", L"a\\b\\\\"}, {L"/srv\\models", L"models"},
    };
    for (const auto& [folder, label] : cases)
        EXPECT_EQ(LabelOfFolder(folder), label) << platform::WideToUtf8(folder);
}

}  // namespace
