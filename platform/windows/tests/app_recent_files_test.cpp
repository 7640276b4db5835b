// The recent files of the File menu: the entries a popup gets when it opens,
// choosing one opens its document and moves it to the front, a file that no
// longer opens leaves the list; how paths are shortened for the menu.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/app.h"
#include "platform/ctrlconst.h"
#include "platform/docview.h"
#include "platform/files.h"
#include "platform/menu.h"
#include "platform/resources.h"
#include "platform/text.h"
#include "platform/uidriver.h"
#include "testing/ScriptedUiDriver.h"
#include "testing/TempDir.h"

namespace {

constexpr UINT IDR_RECENT_FRAME = 7140;
constexpr UINT IDR_RECENT_DOC = 7141;
constexpr UINT ID_AFTER_RECENT = 7150;  // an item below the entries, checked by the frame

// The document string holds the document template's fields separated by line breaks. The first,
// the window title, is empty; the later ones give the document name, the name for new files, the
// filter text and the extension .rcf, which the test files use.
const platform::ResourceEntry kRecentResources[] = {
    PLATFORM_STRING(IDR_RECENT_FRAME, L"Recent Editor"),
    PLATFORM_STRING(IDR_RECENT_DOC, L"\nRecent\nRecent File\nRecent Files (*.rcf)\n.rcf\nRecent.File\nRecent File"),
};
PLATFORM_MODULE_RESOURCES(kRecentResources);

// The document template creates the document, child frame and view from their runtime classes, so
// all three need DECLARE_DYNCREATE and a constructor without arguments.
class RecentDoc : public CDocument {
    DECLARE_DYNCREATE(RecentDoc)
public:
    // The test files are empty, so there is nothing to read here.
    void Serialize(CArchive&) override {}
};
IMPLEMENT_DYNCREATE(RecentDoc, CDocument)

class RecentView : public CView {
    DECLARE_DYNCREATE(RecentView)
public:
    void OnDraw(CDC*) override {}
};
IMPLEMENT_DYNCREATE(RecentView, CView)

class RecentChild : public CMDIChildWnd {
    DECLARE_DYNCREATE(RecentChild)
};
IMPLEMENT_DYNCREATE(RecentChild, CMDIChildWnd)

class RecentFrame : public CMDIFrameWnd {
public:
    // The item is appended without a check mark, so a mark on it shows that the update pass
    // reached it.
    void OnUpdateAfter(CCmdUI* ui) { ui->SetCheck(1); }

protected:
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(RecentFrame, CMDIFrameWnd)
    ON_UPDATE_COMMAND_UI(ID_AFTER_RECENT, &RecentFrame::OnUpdateAfter)
END_MESSAGE_MAP()

// An application keeping ten recent files, its MDI frame, a File popup with
// the placeholder, and files in a folder of their own.
struct RecentEditor {
    // Declared first and so destroyed last, after the destructor has left this folder and closed
    // the documents in it.
    testing_support::TempDir dir;
    CWinApp app{L"Recent Files Menu"};
    // A frame deletes itself when its window is destroyed, so the destructor calls DestroyWindow
    // and no delete.
    RecentFrame* frame = new RecentFrame;
    CMenu file;
    // Read before the constructor body changes the folder, so that the destructor can restore it.
    std::string previousFolder = platform::CurrentFolder();

    RecentEditor() {
        // A null key removes the whole section. This has to come before the list is loaded, or
        // paths stored by an earlier run would turn up in it.
        app.WriteProfileString(L"Recent File List", nullptr, nullptr);
        app.LoadStdProfileSettings(10);
        app.AddDocTemplate(new CMultiDocTemplate(IDR_RECENT_DOC, RUNTIME_CLASS(RecentDoc), RUNTIME_CLASS(RecentChild),
                                                 RUNTIME_CLASS(RecentView)));
        // EXPECT, since the ASSERT macros return from the function and cannot be used in a
        // constructor.
        EXPECT_TRUE(frame->LoadFrame(IDR_RECENT_FRAME));
        app.m_pMainWnd = frame;
        file.CreatePopupMenu();
        file.AppendMenu(MF_STRING, ID_FILE_OPEN, L"&Open...");
        file.AppendMenu(MF_SEPARATOR);
        // The entries take the place of this item and number their ids upward from its id. The
        // separators on both sides let a test see where they begin and end.
        file.AppendMenu(MF_STRING, ID_FILE_MRU_FILE1, L"Recent File");
        file.AppendMenu(MF_SEPARATOR);
        file.AppendMenu(MF_STRING, ID_AFTER_RECENT, L"After");
        // Files of the current folder show by their names alone.
        platform::ChangeCurrentFolder(dir.path());
    }
    ~RecentEditor() {
        platform::ChangeCurrentFolder(previousFolder);
        app.CloseAllDocuments(FALSE);
        frame->DestroyWindow();
        app.WriteProfileString(L"Recent File List", nullptr, nullptr);
    }
    std::wstring Write(const std::string& name) { return platform::Utf8ToWide(dir.write(name, "")); }
    // The popup as it shows after it opened.
    std::vector<platform::MenuItemInfo> Open() {
        // The message a popup's owner gets just before the popup shows. SendMessage returns after
        // it was handled, so the description below already has the new entries.
        frame->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(file.m_hMenu), 0);
        return platform::DescribeMenu(file.m_hMenu);
    }
    // The paths of the open documents in the template's order. The editor registers a single
    // template, so the first one is enough.
    std::vector<std::wstring> Documents() {
        std::vector<std::wstring> paths;
        POSITION t = app.GetFirstDocTemplatePosition();
        CDocTemplate* docs = app.GetNextDocTemplate(t);
        for (POSITION p = docs->GetFirstDocPosition(); p;) paths.emplace_back(docs->GetNextDoc(p)->GetPathName());
        return paths;
    }
};

// Separators have the id 0 and become "-", so a whole popup compares as one list of texts.
std::vector<std::wstring> RecentTexts(const std::vector<platform::MenuItemInfo>& items) {
    std::vector<std::wstring> texts;
    for (const auto& item : items) texts.push_back(item.id ? item.text : L"-");
    return texts;
}

}  // namespace

TEST(RecentFiles, ThePopupGetsOneEntryPerRecentFileEachTimeItOpens) {
    struct Case {
        size_t files;
        std::vector<std::wstring> entries;  // between the two separators
    };
    // No file, one, some, and a full list of ten. The tenth entry has the 0 of its number as
    // access key, since a key is a single character.
    const std::vector<Case> cases = {
        {0, {L"Recent File"}},
        {1, {L"&1 f1.rcf"}},
        {4, {L"&1 f4.rcf", L"&2 f3.rcf", L"&3 f2.rcf", L"&4 f1.rcf"}},
        {10,
         {L"&1 f10.rcf", L"&2 f9.rcf", L"&3 f8.rcf", L"&4 f7.rcf", L"&5 f6.rcf", L"&6 f5.rcf", L"&7 f4.rcf",
          L"&8 f3.rcf", L"&9 f2.rcf", L"1&0 f1.rcf"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.files);
        // A new editor for each case, as its constructor empties the stored list.
        RecentEditor editor;
        // Each file added goes to the front: after f1 to f4 the first entry is f4 and the fourth
        // is f1.
        for (size_t i = 1; i <= c.files; ++i)
            editor.app.AddToRecentFileList(editor.Write("f" + std::to_string(i) + ".rcf").c_str());
        // A second opening rebuilds the same entries in place.
        for (int opening = 0; opening < 2; ++opening) {
            const auto items = editor.Open();
            std::vector<std::wstring> expected = {L"&Open...", L"-"};
            expected.insert(expected.end(), c.entries.begin(), c.entries.end());
            expected.insert(expected.end(), {L"-", L"After"});
            // ASSERT, because the loop below indexes the items and relies on their count.
            ASSERT_EQ(expected, RecentTexts(items));
            for (size_t i = 0; i < c.entries.size(); ++i) {
                // The 2 skips "Open" and the first separator. With ten files the last entry is
                // items[11] and has the id ID_FILE_MRU_FILE1 + 9.
                EXPECT_EQ(ID_FILE_MRU_FILE1 + i, items[2 + i].id);
                EXPECT_EQ(c.files == 0, (items[2 + i].flags & MF_GRAYED) != 0) << "only the placeholder is greyed";
            }
            // The pass goes on to the items below the entries.
            EXPECT_NE(0u, items.back().flags & MF_CHECKED);
        }
    }
}

TEST(RecentFiles, ChoosingAnEntryOpensItsFileAndMovesItToTheFront) {
    RecentEditor editor;
    const std::wstring a = editor.Write("a.rcf"), b = editor.Write("b.rcf"), c = editor.Write("c.rcf");
    // Added in this order, the list reads c, b, a, which makes a the third entry.
    for (const std::wstring& path : {a, b, c}) editor.app.AddToRecentFileList(path.c_str());
    editor.Open();
    editor.frame->SendMessage(WM_COMMAND, ID_FILE_MRU_FILE1 + 2, 0);  // "&3 a.rcf"
    EXPECT_EQ(std::vector<std::wstring>{a}, editor.Documents());
    // Only the chosen file moves; c and b keep their order behind it.
    EXPECT_EQ((std::vector<std::wstring>{a, c, b}), editor.app.GetRecentFileList());
    // The stored list follows at once, without the application closing. Its keys count from 1.
    EXPECT_EQ(a, editor.app.GetProfileString(L"Recent File List", L"File1"));
    EXPECT_EQ(b, editor.app.GetProfileString(L"Recent File List", L"File3"));
    EXPECT_EQ((std::vector<std::wstring>{L"&Open...", L"-", L"&1 a.rcf", L"&2 c.rcf", L"&3 b.rcf", L"-", L"After"}),
              RecentTexts(editor.Open()));

    // An entry of a document already open activates it and still moves it up.
    editor.frame->SendMessage(WM_COMMAND, ID_FILE_MRU_FILE1 + 1, 0);  // c
    // The popup was not opened in between: the id counts in the list as it is now. The choice
    // before made it c, a, b, so the second entry is a, and choosing it gives a, c, b again.
    editor.frame->SendMessage(WM_COMMAND, ID_FILE_MRU_FILE1 + 1, 0);  // a, open already
    // Still two documents: choosing a again did not open it twice.
    EXPECT_EQ((std::vector<std::wstring>{a, c}), editor.Documents());
    EXPECT_EQ((std::vector<std::wstring>{a, c, b}), editor.app.GetRecentFileList());
    // An id past the list does nothing.
    editor.frame->SendMessage(WM_COMMAND, ID_FILE_MRU_FILE1 + 5, 0);
    EXPECT_EQ(3u, editor.app.GetRecentFileList().size());
}

TEST(RecentFiles, AFileThatNoLongerOpensIsReportedAndLeavesTheList) {
    RecentEditor editor;
    const std::wstring kept = editor.Write("kept.rcf");
    const std::wstring gone = editor.Write("gone.rcf");
    editor.app.AddToRecentFileList(kept.c_str());
    // Added last, so the missing file is the first entry.
    editor.app.AddToRecentFileList(gone.c_str());
    // Removed only after it was listed; the list still names it when the popup opens.
    ASSERT_TRUE(platform::RemoveFile(platform::WideToUtf8(gone)));
    platform::ScriptedUiDriver driver;
    driver.MessageBox(IDOK);
    // Declared after the driver, so it ends before the driver does. It has to be in place before
    // the command, as the message box comes up while SendMessage runs.
    platform::UiDriverScope scope(&driver);
    editor.Open();
    editor.frame->SendMessage(WM_COMMAND, ID_FILE_MRU_FILE1, 0);
    // ASSERT, since the next line reads the first event.
    ASSERT_EQ(1u, driver.Events().size());
    EXPECT_NE(std::wstring::npos, driver.Events()[0].text.find(L"gone.rcf"));
    EXPECT_TRUE(editor.Documents().empty());
    EXPECT_EQ(std::vector<std::wstring>{kept}, editor.app.GetRecentFileList());
    EXPECT_EQ(kept, editor.app.GetProfileString(L"Recent File List", L"File1"));
    // Two paths were stored before. A File2 left behind would bring an entry back at the next
    // load.
    EXPECT_EQ(L"", editor.app.GetProfileString(L"Recent File List", L"File2", L""));
    EXPECT_EQ((std::vector<std::wstring>{L"&Open...", L"-", L"&1 kept.rcf", L"-", L"After"}), RecentTexts(editor.Open()));
}

TEST(RecentFiles, MenuTextsShortenPathsAndNumberTheEntries) {
    testing_support::TempDir dir;
    // The folder is handed to the function, so this test leaves the process's current folder
    // alone.
    const std::wstring folder = platform::Utf8ToWide(dir.path());
    struct Case {
        std::wstring path, shown;
    };
    // Leading folders go as a whole until the text is short enough: robot.gyx shows with two
    // folders in 25 characters, while keeping "projects" as well would take 34. In the next case
    // 24 characters stay and "models" would make 31. A file name too long by itself, here 44
    // characters, is still shown uncut and without its folder.
    const std::vector<Case> cases = {
        {folder + L"/model.gyx", L"model.gyx"},  // in the current folder
        {L"/tmp/x/arm.gyx", L"/tmp/x/arm.gyx"},
        {L"/home/user/projects/models/arm/robot.gyx", L"/.../models/arm/robot.gyx"},
        {L"/home/user/projects/models/a/b/c/d/e/f/g/h.gyx", L"/.../a/b/c/d/e/f/g/h.gyx"},
        {L"/srv/" + std::wstring(40, L'n') + L".gyx", std::wstring(40, L'n') + L".gyx"},
        {L"relative.gyx", L"relative.gyx"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.shown, platform::AbbreviatePathForMenu(c.path, folder)) << c.path;

    // The index counts from 0 and the number shown from 1. Index 9 shows as 10 with 0 as its key;
    // from index 10 on there is no access key, as the ten digits are used up.
    EXPECT_EQ(L"&1 a.gyx", platform::RecentFileMenuText(0, L"a.gyx"));
    EXPECT_EQ(L"&9 a.gyx", platform::RecentFileMenuText(8, L"a.gyx"));
    EXPECT_EQ(L"1&0 a.gyx", platform::RecentFileMenuText(9, L"a.gyx"));
    EXPECT_EQ(L"11 a.gyx", platform::RecentFileMenuText(10, L"a.gyx"));
    EXPECT_EQ(L"&2 R&&D.gyx", platform::RecentFileMenuText(1, L"R&D.gyx")) << "an ampersand shows as itself";
}
