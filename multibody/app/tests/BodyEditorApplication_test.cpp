// The application object in the test's process: a start without a file
// makes one document linked to the host as the command line said, a New
// from the menu drops the link; a start without host arguments resets the
// stored link; a start with a model file opens it and makes no empty
// document; a file that cannot be opened ends the start-up; About shows the
// shared GUI library's dialog over the desktop; shut-down stamps the
// version. In a program of its own beside a stand-in of the shared GUI
// library: start-up hands the library the about-box logo, About calls its
// about box and shut-down stops its update check.
#include "multibody/BodyEditorApplication.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "multibody/BodyEditorApplicationDoc.h"
#include "multibody/MainFrame.h"
#include "multibody/BodyEditorSettings.h"
#include "multibody/WindowsBodyEditorInterface.h"
#include "platform/ctrlconst.h"
#include "platform/files.h"
#include "platform/registry.h"
#include "platform/text.h"
#include "platform/uidriver.h"
#include "scene/GLCube.h"
#include "testing/ChildProcess.h"
#include "testing/MessagePump.h"
#include "testing/ScriptedUiDriver.h"
#include "testing/TempDir.h"

#include "StartedEditor.h"

namespace {

using app_test::StartedEditor;

TEST(BodyEditorApplication, AStartWithoutAFileMakesOneDocumentLinkedToTheHost) {
    StartedEditor editor(L"/WindowHandle=4294967301 /CallbackMessageID=1025 /SubmodelName=Arm");
    ASSERT_TRUE(editor.started);
    ASSERT_NE(nullptr, editor.app.m_pMainWnd);
    CString caption;
    editor.app.m_pMainWnd->GetWindowText(caption);
    EXPECT_EQ(L"Gyrant Editor", caption.Left(13));
    ASSERT_EQ(1u, editor.Documents().size());
    CBodyEditorApplicationDoc* first = editor.Documents()[0];
    EXPECT_EQ(uint64_t{4294967301}, reinterpret_cast<uintptr_t>(first->GetCallbackWindow()));
    EXPECT_EQ(1025u, first->GetCallbackMessage());
    EXPECT_STREQ(L"Arm", first->GetSubmodelName().Text());
    EXPECT_EQ(L"4294967301", editor.Link(L"CallbackWindowHandle"));

    // A New of the user's drops the link, in the profile and the document.
    editor.app.OnCmdMsg(ID_FILE_NEW, CN_COMMAND, nullptr, nullptr);
    ASSERT_EQ(2u, editor.Documents().size());
    CBodyEditorApplicationDoc* second = editor.Documents()[1];
    EXPECT_EQ(nullptr, second->GetCallbackWindow());
    EXPECT_EQ(0u, second->GetCallbackMessage());
    EXPECT_STREQ(L"", second->GetSubmodelName().Text());
    EXPECT_EQ(L"0", editor.Link(L"CallbackWindowHandle"));
    EXPECT_EQ(0u, editor.app.GetProfileInt(L"Commandline", L"CallbackMessageId", 7));
    EXPECT_EQ(L"", editor.Link(L"SubmodelName"));
}

TEST(BodyEditorApplication, AStartWithoutHostArgumentsResetsTheStoredLink) {
    {
        StartedEditor earlier(L"/WindowHandle=77 /CallbackMessageID=9 /SubmodelName=Old");
        ASSERT_TRUE(earlier.started);
        earlier.app.ExitInstance();  // the version stamp: no wipe at the next start
    }
    StartedEditor editor(L"", false);
    ASSERT_TRUE(editor.started);
    EXPECT_EQ(L"0", editor.Link(L"CallbackWindowHandle"));
    EXPECT_EQ(0u, editor.app.GetProfileInt(L"Commandline", L"CallbackMessageId", 7));
    EXPECT_EQ(L"", editor.Link(L"SubmodelName"));
    ASSERT_EQ(1u, editor.Documents().size());
    EXPECT_EQ(nullptr, editor.Documents()[0]->GetCallbackWindow());
}

TEST(BodyEditorApplication, AStartWithAModelFileOpensItAndMakesNoEmptyDocument) {
    testing_support::TempDir dir;
    const std::wstring path = platform::Utf8ToWide(dir.path() + "/pendulum.gyx");
    {
        WindowsBodyEditorInterface writer;
        writer.CreateScene();
        GLScene* scene = writer.GetScene();
        writer.GetModel()->AddBody(MyString(L"Arm"), MyString(L"Arm"), new GLCube(scene, scene->GetRootFrame()), 1);
        ASSERT_TRUE(writer.SaveDocument(path.c_str()));
    }
    StartedEditor editor(L"/SubmodelName=Host " + path);
    ASSERT_TRUE(editor.started);
    ASSERT_EQ(1u, editor.Documents().size());
    EXPECT_EQ(path, std::wstring(editor.Documents()[0]->GetPathName().GetString()));
    EXPECT_STREQ(L"Host", editor.Documents()[0]->GetSubmodelName().Text());
    EXPECT_EQ(path, editor.app.GetProfileString(L"Recent File List", L"File1", L""));
    // The model tree shows the opened model at once, before any click.
    auto* frame = dynamic_cast<CMainFrame*>(editor.app.m_pMainWnd);
    ASSERT_NE(nullptr, frame);
    CTreeCtrl& tree = frame->GetWorkspaceBar().GetModelPage().GetTreeControl();
    bool listed = false;
    for (HTREEITEM item = tree.GetRootItem(); item && !listed; item = tree.GetNextItem(item, TVGN_NEXT))
        for (HTREEITEM child = tree.GetChildItem(item); child && !listed; child = tree.GetNextSiblingItem(child))
            listed = tree.GetItemText(child) == L"Arm";
    EXPECT_TRUE(listed) << tree.GetCount() << " items in the model tree";
}

// A file named relative to the working folder is opened, listed and
// generated from by its absolute path, which stays right when the working
// folder changes (or is another program's).
TEST(BodyEditorApplication, AStartWithARelativeFileKeepsItsAbsolutePath) {
    testing_support::TempDir dir;
    const std::string absolute = dir.path() + "/pendulum.gyx";
    {
        WindowsBodyEditorInterface writer;
        writer.CreateScene();
        GLScene* scene = writer.GetScene();
        writer.GetModel()->AddBody(MyString(L"Arm"), MyString(L"Arm"), new GLCube(scene, scene->GetRootFrame()), 1);
        ASSERT_TRUE(writer.SaveDocument(platform::Utf8ToWide(absolute).c_str()));
    }
    const std::string previousFolder = platform::CurrentFolder();
    ASSERT_TRUE(platform::ChangeCurrentFolder(dir.path()));
    StartedEditor editor(L"pendulum.gyx");
    ASSERT_TRUE(platform::ChangeCurrentFolder(previousFolder));
    ASSERT_TRUE(editor.started);
    ASSERT_EQ(1u, editor.Documents().size());
    EXPECT_EQ(platform::Utf8ToWide(absolute), std::wstring(editor.Documents()[0]->GetPathName().GetString()));
    EXPECT_EQ(platform::Utf8ToWide(absolute), editor.app.GetProfileString(L"Recent File List", L"File1", L""));
}

// The same in a folder named with Latin-1 bytes (no UTF-8): the absolute path
// keeps the folder's and the file's own bytes.
TEST(BodyEditorApplication, ARelativeFileNamedWithOtherBytesKeepsItsName) {
    testing_support::TempDir dir;
    const std::string folder = dir.path() + "/bytes-\xE9t\xE9";
    ASSERT_TRUE(platform::CreateFolders(folder));
    const std::string absolute = folder + "/p\xE9ndule.gyx";
    {
        WindowsBodyEditorInterface writer;
        writer.CreateScene();
        ASSERT_TRUE(writer.SaveDocument(platform::FileNameToWide(absolute).c_str()));
    }
    const std::string previousFolder = platform::CurrentFolder();
    ASSERT_TRUE(platform::ChangeCurrentFolder(folder));
    StartedEditor editor(platform::FileNameToWide("p\xE9ndule.gyx"));
    ASSERT_TRUE(platform::ChangeCurrentFolder(previousFolder));
    ASSERT_TRUE(editor.started);
    ASSERT_EQ(1u, editor.Documents().size());
    EXPECT_EQ(platform::FileNameToWide(absolute), std::wstring(editor.Documents()[0]->GetPathName().GetString()));
}

TEST(BodyEditorApplication, TheFileMenuListsTheRecentFilesAndThePruningKeepsThem) {
    testing_support::TempDir dir;
    const std::string previousFolder = platform::CurrentFolder();
    ASSERT_TRUE(platform::ChangeCurrentFolder(dir.path()));  // the entries show the names alone
    auto file = [&](const char* name) { return platform::Utf8ToWide(dir.path() + "/" + name); };
    {
        WindowsBodyEditorInterface writer;
        writer.CreateScene();
        ASSERT_TRUE(writer.SaveDocument(file("first.gyx").c_str()));
    }
    {
        StartedEditor editor(L"");
        ASSERT_TRUE(editor.started);
        auto* frame = dynamic_cast<CMainFrame*>(editor.app.m_pMainWnd);
        ASSERT_NE(nullptr, frame);
        // Two files of earlier sessions, then the start's document saved and one opened.
        editor.app.AddToRecentFileList(file("old1.gyx").c_str());
        editor.app.AddToRecentFileList(file("old2.gyx").c_str());
        ASSERT_EQ(1u, editor.Documents().size());
        ASSERT_TRUE(editor.Documents()[0]->DoSave(file("second.gyx").c_str()));
        ASSERT_NE(nullptr, editor.app.OpenDocumentFile(file("first.gyx").c_str()));
        ASSERT_EQ(2u, editor.Documents().size());

        const std::vector<std::wstring> expected = {
            L"&New\tCtrl+N",  L"&Open...\tCtrl+O", L"&Close",       L"&Save\tCtrl+S", L"Save &As...",
            L"Save Selec&tion", L"-",               L"&1 first.gyx",  L"&2 second.gyx", L"&3 old2.gyx",
            L"&4 old1.gyx",     L"-",               L"E&xit"};
        auto texts = [](const std::vector<platform::MenuItemInfo>& items) {
            std::vector<std::wstring> all;
            for (const auto& item : items) all.push_back(item.id ? item.text : L"-");
            return all;
        };
        // The File popup opened through the menu bar; its second entry chosen.
        platform::ScriptedUiDriver driver;
        driver.Menu(ID_FILE_MRU_FILE1 + 1);
        {
            platform::UiDriverScope scope(&driver);
            ASSERT_TRUE(frame->GetMenuBar().OpenItem(0));
            ASSERT_TRUE(testing_support::WaitFor(
                [&] { return editor.app.GetRecentFileList().front() == file("second.gyx"); }));
        }
        ASSERT_EQ(1u, driver.Events().size());
        EXPECT_EQ(expected, texts(driver.Events()[0].menu));
        EXPECT_TRUE(driver.Problems().empty());
        EXPECT_EQ(2u, editor.Documents().size()) << "the open document was activated";

        // Thirteen items with the entries: the pruning takes them for no print group.
        CMenu* popup = frame->GetMenu()->GetSubMenu(0);
        frame->PruneMenus();
        frame->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popup->m_hMenu), 0);
        std::vector<std::wstring> reordered = expected;
        reordered[7] = L"&1 second.gyx";
        reordered[8] = L"&2 first.gyx";
        EXPECT_EQ(reordered, texts(platform::DescribeMenu(popup->m_hMenu)));
    }
    platform::ChangeCurrentFolder(previousFolder);
}

TEST(BodyEditorApplication, AModelFileThatCannotBeOpenedEndsTheStartUp) {
    platform::ScriptedUiDriver driver;
    driver.MessageBox(IDOK);
    platform::UiDriverScope scope(&driver);
    StartedEditor editor(L"/nonexistent/folder/missing.gyx");
    EXPECT_FALSE(editor.started);
    EXPECT_TRUE(editor.Documents().empty());
    EXPECT_EQ(1u, driver.Events().size()) << "the failed open's message";
}

TEST(BodyEditorApplication, AboutShowsTheSharedDialogAndShutDownStampsTheVersion) {
    StartedEditor editor(L"");
    ASSERT_TRUE(editor.started);
    platform::ScriptedUiDriver driver;
    driver.Dialog(L"", {[](HWND dialog) { ::PostMessage(dialog, WM_CLOSE, 0, 0); }});
    {
        platform::UiDriverScope scope(&driver);
        editor.app.OnCmdMsg(ID_APP_ABOUT, CN_COMMAND, nullptr, nullptr);
    }
    ASSERT_EQ(1u, driver.Events().size());
    EXPECT_EQ(platform::UiEvent::Kind::Dialog, driver.Events()[0].kind);
    EXPECT_EQ(L"About", driver.Events()[0].caption.substr(0, 5));
    EXPECT_TRUE(driver.Problems().empty());

    editor.app.ExitInstance();
    HKEY key = nullptr;
    ASSERT_EQ(ERROR_SUCCESS, RegOpenKeyExW(HKEY_CURRENT_USER, multibody::BaseKeySubPath().c_str(), 0, KEY_READ, &key));
    wchar_t version[64] = {};
    DWORD bytes = sizeof version;
    EXPECT_EQ(ERROR_SUCCESS, RegQueryValueExW(key, L"Version", nullptr, nullptr, reinterpret_cast<LPBYTE>(version), &bytes));
    RegCloseKey(key);
    EXPECT_EQ(multibody::RunningVersionText(), version);
}

TEST(BodyEditorApplication, StartUpAboutAndShutDownCallTheSharedGuiLibrary) {
    // A program running the application object beside a stand-in of the
    // library, which prints each entry point called.
    const auto [status, output] = child_test::Run({MULTIBODY_SHARED_GUI_CALLS});
    EXPECT_EQ(0, status);
    EXPECT_EQ("function30 600x242\nstarted\nfunction36 over the desktop\nabout\nshutting down\nfunction43\nended\n",
              output);
}

}  // namespace
