// The editor's document: it owns one editing interface for its life, takes
// the host link from the profile once, fails an open that cannot load the
// file (leaving the file as it was), keeps itself modified when a save
// fails, asks before a modified document is closed, and hands its model
// commands to the editing interface.
#include "multibody/BodyEditorApplicationDoc.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "FrameFixture.h"
#include "multibody/BodyEditor.h"
#include "multibody/BodyEditorCommands.h"
#include "multibody/WindowsBodyEditorInterface.h"
#include "platform/app.h"
#include "platform/ctrlconst.h"
#include "platform/msgbox.h"
#include "platform/text.h"
#include "platform/uidriver.h"
#include "platform/wnd.h"
#include "testing/ScriptedUiDriver.h"
#include "testing/TempDir.h"

namespace {

// Binary mode keeps carriage returns and line feeds as they are on disk, so two results compare
// byte for byte. A file that cannot be opened gives an empty string, not an error.
std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// The application object of the tests, its profile in the test's own
// configuration folder.
struct App {
    // The member app is constructed before this body runs, although it is declared below, so the
    // key is set on a finished object.
    App() { app.SetRegistryKey(L"Document Test"); }
    CWinApp app{L"BodyEditorDocTest"};
};

// Copies the message boxes out of the driver's event log in the order they appeared, leaving other
// kinds of event behind. Callers assert the size before they index, since an empty result has no
// element 0.
std::vector<platform::UiEvent> Boxes(const platform::ScriptedUiDriver& driver) {
    std::vector<platform::UiEvent> boxes;
    for (const platform::UiEvent& e : driver.Events())
        if (e.kind == platform::UiEvent::Kind::MessageBox) boxes.push_back(e);
    return boxes;
}

TEST(BodyEditorApplicationDoc, OwnsItsEditingInterfaceAndIsCreatedByClass) {
    CBodyEditorApplicationDoc document;
    ASSERT_NE(document.GetEditorInterface(), nullptr);
    // The mode test further down finds the translation item ticked on a new document, so a change
    // of the starting mode touches both tests.
    EXPECT_EQ(document.GetEditorInterface()->GetEditMode(), 2);

    // CreateObject hands back a new object that the caller must delete, hence the unique_ptr. The
    // cast then checks that the class information builds this very class and not a base of it.
    std::unique_ptr<CObject> made(RUNTIME_CLASS(CBodyEditorApplicationDoc)->CreateObject());
    auto* created = dynamic_cast<CBodyEditorApplicationDoc*>(made.get());
    ASSERT_NE(created, nullptr);
    // Both documents are alive here, so equal pointers could only mean one shared interface.
    EXPECT_NE(created->GetEditorInterface(), document.GetEditorInterface());
}

TEST(BodyEditorApplicationDoc, TakesTheHostLinkOnceAndTheNextDocumentNone) {
    App a;
    // A handle wider than 32 bits: process id x 2^24 + its number.
    const auto handle = reinterpret_cast<HWND>(static_cast<uintptr_t>((uint64_t{4194303} << 24) + 65537));
    // The handle is 4194303 x 16777216 + 65537 = 70368727465985, which needs 46 bits. A 32-bit
    // profile number would cut it, so the link carries it as decimal text.
    CBodyEditorApplicationDoc::WriteHostLink(&a.app, handle, 49152, L"Pendulum");
    EXPECT_EQ(std::to_wstring(reinterpret_cast<uintptr_t>(handle)),
              a.app.GetProfileString(L"Commandline", L"CallbackWindowHandle", L"")) << "decimal text";

    CBodyEditorApplicationDoc first;
    ASSERT_TRUE(first.OnNewDocument());
    EXPECT_EQ(handle, first.GetCallbackWindow());
    EXPECT_EQ(49152u, first.GetCallbackMessage());
    EXPECT_EQ(L"Pendulum", std::wstring(first.GetSubmodelName().Text()));

    // The application empties the link before a further File New.
    CBodyEditorApplicationDoc::WriteHostLink(&a.app, nullptr, 0, L"");
    CBodyEditorApplicationDoc second;
    ASSERT_TRUE(second.OnNewDocument());
    EXPECT_EQ(nullptr, second.GetCallbackWindow());
    EXPECT_EQ(0u, second.GetCallbackMessage());
    EXPECT_TRUE(second.GetSubmodelName().IsEmpty());
    // The profile is empty by now, so reading it again would give a null handle. The first
    // document must therefore prefer the link it already holds.
    ASSERT_TRUE(first.OnNewDocument());
    EXPECT_EQ(handle, first.GetCallbackWindow()) << "a link held is kept";

    // An older start wrote the handle as a number; text that is no handle
    // reads as none.
    struct Case {
        std::function<void()> write;
        // The handle expected back, as a number. "12x" must give 0 and not 12, so one stray
        // character rejects the whole text. Twenty nines exceed the largest 64-bit value,
        // 18446744073709551615, and must give 0 rather than wrap or clamp. 9007199254740991 does
        // not fit in 32 bits but is a valid 64-bit value.
        uintptr_t read;
    } cases[] = {
        {[&] { a.app.WriteProfileInt(L"Commandline", L"CallbackWindowHandle", 12345); }, 12345},
        {[&] { a.app.WriteProfileString(L"Commandline", L"CallbackWindowHandle", L"12x"); }, 0},
        {[&] { a.app.WriteProfileString(L"Commandline", L"CallbackWindowHandle", L"99999999999999999999"); }, 0},
        {[&] { a.app.WriteProfileString(L"Commandline", L"CallbackWindowHandle", L"9007199254740991"); },
         9007199254740991u},
    };
    // Each row overwrites the same profile entry just before it is read, so no row depends on an
    // earlier one. The entry changes from a number to text on the way, and the reader has to
    // accept both.
    for (const Case& c : cases) {
        c.write();
        EXPECT_EQ(c.read, reinterpret_cast<uintptr_t>(CBodyEditorApplicationDoc::ReadCallbackWindow(&a.app)));
    }
}

TEST(BodyEditorApplicationDoc, ADamagedFileFailsToOpenAndStaysAsItWas) {
    App a;
    testing_support::TempDir dir;
    // The text breaks off inside the closing Version tag and never closes Scene, so it cannot
    // parse as XML.
    const std::string path = dir.write("damaged.gyx", "<?xml version=\"1.0\"?>\r\n<Scene><Version>2</Ver");
    const std::string before = ReadBytes(path);
    CBodyEditorApplicationDoc document;
    platform::ScriptedUiDriver driver;
    // The answer is queued before the scope below installs the driver, because the box opens in
    // the middle of OnOpenDocument and waits for a reply.
    driver.MessageBox(IDOK);
    {
        platform::UiDriverScope scope(&driver);
        EXPECT_FALSE(document.OnOpenDocument(platform::Utf8ToWide(path).c_str()));
    }
    ASSERT_EQ(1u, Boxes(driver).size()) << "the reason is shown";
    EXPECT_EQ(L"Gyrant Error", Boxes(driver)[0].caption);
    EXPECT_EQ(L"", std::wstring(document.GetEditorInterface()->GetDocumentPath())) << "nothing to save over it";
    EXPECT_EQ(before, ReadBytes(path));
}

// A file with a value that does not read opens, the value keeping what it
// had, and a box names the value.
TEST(BodyEditorApplicationDoc, AValueThatDoesNotReadOpensAndIsNamedInABox) {
    App a;
    testing_support::TempDir dir;
    std::string demo = ReadBytes(MULTIBODY_EXAMPLES_DIR "/double_pendulum.gyx");
    const std::string mass = "<Mass>1.5</Mass>";
    const size_t at = demo.find(mass);
    // Stops the test if the example no longer holds this text; replace with npos as its position
    // would throw.
    ASSERT_NE(std::string::npos, at);
    demo.replace(at, mass.size(), "<Mass>abc</Mass>");
    // Without a version the file is not compared with this program's.
    const std::string version = "<Version>4.6.0.0</Version>";
    ASSERT_NE(std::string::npos, demo.find(version));
    // Only one box is expected below, so a second message about the version must not arise.
    demo.replace(demo.find(version), version.size(), "<Version></Version>");
    const std::string path = dir.write("edited.gyx", demo);
    CBodyEditorApplicationDoc document;
    // The view makes the scene in the program.
    document.GetEditorInterface()->CreateScene();
    platform::ScriptedUiDriver driver;
    driver.MessageBox(IDOK);
    {
        platform::UiDriverScope scope(&driver);
        EXPECT_TRUE(document.OnOpenDocument(platform::Utf8ToWide(path).c_str()));
    }
    ASSERT_EQ(1u, Boxes(driver).size());
    EXPECT_EQ(L"Veltra Gyrant", Boxes(driver)[0].caption);
    // The message gives the rejected text and the path to the value. Only the first mass of 1.5 in
    // the example was replaced, and it belongs to the body "Upper".
    EXPECT_EQ(L"Cannot read \"abc\" as the value of Body \"Upper\"/Inertia/Mass\n", Boxes(driver)[0].text);
    EXPECT_EQ(platform::Utf8ToWide(path), std::wstring(document.GetEditorInterface()->GetDocumentPath()));
}

// Saves as a user without the super user's rights (a child process that
// gives them up when this one has them): 1 saved, 0 refused, with the
// document's modified flag after it in the tens.
int SaveWithoutSuperUser(CBodyEditorApplicationDoc& document, const std::string& path) {
    // Packs both results into one small number that fits a process exit code: 1 is saved and
    // clean, 10 is refused and still modified, 11 is saved yet still modified, 0 is refused yet
    // clean.
    auto save = [&] {
        const int saved = document.OnSaveDocument(platform::Utf8ToWide(path).c_str()) ? 1 : 0;
        return saved + 10 * (document.IsModified() ? 1 : 0);
    };
    // The super user is not held back by a folder's permission bits, so the save has to run under
    // another id. Any other user can save right here.
    if (::geteuid() != 0) return save();
    // The child works on a copy of the document. Nothing it does to the modified flag reaches the
    // caller, and the exit code is the sole result that comes back.
    const pid_t child = ::fork();
    if (child == 0) {
        // The group goes first, because a process that has given up user id 0 may no longer change
        // its group. 99 is none of the codes save() can give. _exit skips the exit handlers and
        // stream flushing inherited from the test process, which would otherwise run twice.
        if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(99);
        ::_exit(save());
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // A child ended by a signal has no exit code; -1 matches none of the results save() can give.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(BodyEditorApplicationDoc, ASaveIntoAReadOnlyFolderKeepsTheDocumentModified) {
    App a;
    testing_support::TempDir dir;
    // The child runs under another user id and must be able to pass through this folder, so that
    // the refusal comes from the locked one alone.
    ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
    const std::string folder = dir.path() + "/locked";
    // Mode 0555 allows listing and entering the folder but not creating a file in it.
    ASSERT_EQ(::mkdir(folder.c_str(), 0555), 0);
    CBodyEditorApplicationDoc document;
    ASSERT_TRUE(document.OnNewDocument());
    document.GetEditorInterface()->SetModified();
    document.SetModifiedFlag(TRUE);
    EXPECT_EQ(10, SaveWithoutSuperUser(document, folder + "/model.gyx")) << "refused, still modified";
    ::chmod(folder.c_str(), 0755);
    // After a save in a child process this document is untouched and still modified, so the same
    // save is now tried here with the folder writable.
    EXPECT_TRUE(document.OnSaveDocument(platform::Utf8ToWide(folder + "/model.gyx").c_str()));
    EXPECT_FALSE(document.IsModified());
    EXPECT_NE(std::string::npos, ReadBytes(folder + "/model.gyx").find("<Scene>"));
}

// A save over a file marked read-only is refused, whoever saves: the file
// stays as it was, the document modified, and the box says why.
TEST(BodyEditorApplicationDoc, ASaveOverAReadOnlyFileSaysSoAndKeepsTheFile) {
    App a;
    testing_support::TempDir dir;
    const std::string path = dir.write("model.gyx", "kept");
    // The save below runs in this process whatever its user. The super user could write to a file
    // of mode 0444, so the refusal cannot depend on the system failing the write.
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    CBodyEditorApplicationDoc document;
    ASSERT_TRUE(document.OnNewDocument());
    document.GetEditorInterface()->SetModified();
    document.SetModifiedFlag(TRUE);
    platform::ScriptedUiDriver driver;
    driver.MessageBox(IDOK);
    {
        platform::UiDriverScope scope(&driver);
        EXPECT_FALSE(document.OnSaveDocument(platform::Utf8ToWide(path).c_str()));
    }
    EXPECT_TRUE(document.IsModified());
    EXPECT_EQ("kept", ReadBytes(path));
    ASSERT_EQ(1u, Boxes(driver).size());
    EXPECT_EQ(L"Gyrant Error", Boxes(driver)[0].caption);
    const std::wstring wide = platform::Utf8ToWide(path);
    EXPECT_EQ(L"The file could not be saved:\n" + wide + L"\n\nThe file is read-only: " + wide, Boxes(driver)[0].text);
}

TEST(BodyEditorApplicationDoc, SaveModifiedFollowsTheAnswers) {
    App a;
    testing_support::TempDir dir;
    struct Case {
        const char* what;
        const wchar_t* path;   // the document's path, or none
        const wchar_t* title;  // its title without a path
        int answer;
        bool chooseFile;  // Yes: a file in the save dialog, else it is cancelled
        // TRUE lets the close go on, FALSE keeps the document open.
        BOOL result;
        const wchar_t* prompt;
    } cases[] = {
        {"untitled, No", nullptr, L"", IDNO, false, TRUE, L"Save changes to Untitled?"},
        {"titled, Cancel", nullptr, L"Crane", IDCANCEL, false, FALSE, L"Save changes to Crane?"},
        {"with a path, No", L"/somewhere/Pendulum.gyx", nullptr, IDNO, false, TRUE, L"Save changes to Pendulum?"},
        {"Yes, the file chosen", nullptr, L"", IDYES, true, TRUE, L"Save changes to Untitled?"},
        {"Yes, the dialog cancelled", nullptr, L"", IDYES, false, FALSE, L"Save changes to Untitled?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CBodyEditorApplicationDoc document;
        ASSERT_TRUE(document.OnNewDocument());
        // With a path the prompt shows the file name without folder or extension:
        // /somewhere/Pendulum.gyx becomes Pendulum. An empty title becomes Untitled.
        if (c.path) document.SetPathName(c.path);
        if (c.title) document.SetTitle(c.title);
        platform::ScriptedUiDriver driver;
        // This call comes before an answer is queued and before the driver is installed, so it has
        // to return without a question.
        EXPECT_TRUE(document.SaveModified()) << "an unmodified document asks nothing";
        document.GetEditorInterface()->SetModified();
        document.SetModifiedFlag(TRUE);
        driver.MessageBox(c.answer);
        const std::string chosen = dir.file("chosen.gyx");
        // The rows answering Yes have no path, so the save must ask for a file. The other answers
        // never get that far and need no file step.
        if (c.answer == IDYES) {
            if (c.chooseFile)
                driver.File(platform::Utf8ToWide(chosen));
            else
                driver.CancelFile();
        }
        {
            platform::UiDriverScope scope(&driver);
            EXPECT_EQ(c.result, document.SaveModified());
        }
        EXPECT_TRUE(driver.Problems().empty());
        ASSERT_EQ(1u, Boxes(driver).size());
        EXPECT_EQ(c.prompt, Boxes(driver)[0].text);
        EXPECT_EQ(3u, Boxes(driver)[0].buttons.size());
        // The file exists exactly when one was chosen. The rows share this name in one folder, so
        // it is removed after each of them.
        EXPECT_EQ(c.chooseFile, ::access(chosen.c_str(), F_OK) == 0);
        // Answering No lets the close go on but leaves the flag set; only the completed save
        // clears it.
        EXPECT_EQ(c.chooseFile ? FALSE : TRUE, document.IsModified());
        ::unlink(chosen.c_str());
    }
}

// A command's state as its update handler leaves it.
struct RecordingCmdUI : CCmdUI {
    void Enable(BOOL on) override { enabled = on ? 1 : 0; }
    void SetCheck(int check) override { checked = check; }
    // -1 means that no handler set the value. It differs from both 0 and 1, so a command without
    // an update handler fails either expectation.
    int enabled = -1;
    int checked = -1;
};

// Sends the update request straight to the document, as the framework does before it shows a menu
// item, so no menu or frame is needed.
RecordingCmdUI StateOf(CBodyEditorApplicationDoc& document, UINT id) {
    RecordingCmdUI ui;
    ui.m_nID = id;
    document.OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &ui, nullptr);
    return ui;
}

TEST(BodyEditorApplicationDoc, ModeAndGhostCommandsToggleAndTickTheirItems) {
    App a;
    CBodyEditorApplicationDoc document;
    ASSERT_TRUE(document.OnNewDocument());
    WindowsBodyEditorInterface* editor = document.GetEditorInterface();
    struct Case {
        UINT id;
        // Reads the state from the editing interface itself, apart from the tick that the update
        // handler reports. The selection command is paired with IsCameraMoveMode.
        std::function<int()> state;
    } cases[] = {
        {ID_CONNECTION_MODE, [&] { return editor->IsConnectionMode(); }},
        {ID_SELECTION_MODE, [&] { return editor->IsCameraMoveMode(); }},
        {ID_ROTATION_MODE, [&] { return editor->IsRotationMode(); }},
        {ID_BODIES_GHOST_MODE, [&] { return editor->GetBodiesTransparent(); }},
        {ID_JOINTS_GHOST_MODE, [&] { return editor->GetJointsTransparent(); }},
        {ID_PORTS_GHOST_MODE, [&] { return editor->GetPortsTransparent(); }},
    };
    EXPECT_EQ(1, StateOf(document, ID_TRANSLATION_MODE).checked) << "the initial mode";
    // Each row goes from off to on and back to off, so the next one starts from the same state.
    // OnCmdMsg returns TRUE when a handler took the command.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(0, c.state());
        EXPECT_EQ(0, StateOf(document, c.id).checked);
        EXPECT_TRUE(document.OnCmdMsg(c.id, CN_COMMAND, nullptr, nullptr));
        EXPECT_EQ(1, c.state());
        EXPECT_EQ(1, StateOf(document, c.id).checked);
        EXPECT_TRUE(document.OnCmdMsg(c.id, CN_COMMAND, nullptr, nullptr));
        EXPECT_EQ(0, c.state());
    }
    EXPECT_EQ(1, StateOf(document, ID_CAMERA_SETTINGS).enabled);
    EXPECT_EQ(0, StateOf(document, ID_BODY_PROPERTIES).enabled) << "nothing selected";
    EXPECT_EQ(0, StateOf(document, ID_JOINTS_EDITOR).enabled);
    EXPECT_EQ(0, StateOf(document, ID_FILE_SAVE_SELECTION).enabled);
}

TEST(BodyEditorApplicationDoc, AFailedGenerationHandsNothingOver) {
    App a;
    testing_support::TempDir dir;
    CBodyEditorApplicationDoc::WriteHostLink(&a.app, reinterpret_cast<HWND>(uintptr_t{77}), 49152, L"Pendulum");
    CBodyEditorApplicationDoc document;
    ASSERT_TRUE(document.OnNewDocument());
    // Saved first, so the generation runs; without a dialog it is cancelled.
    const std::wstring path = platform::Utf8ToWide(dir.file("pendulum.gyx"));
    ASSERT_TRUE(document.OnSaveDocument(path.c_str()));
    // In MFC the framework's own save sets the path after OnSaveDocument succeeds. This test calls
    // OnSaveDocument directly and so sets the path itself.
    document.SetPathName(path.c_str());
    document.OnCmdMsg(ID_GENERATE_CODE, CN_COMMAND, nullptr, nullptr);
    EXPECT_EQ(L"", a.app.GetProfileString(L"InterCommunication", L"VeltraModelFile", L""));
    // The cancelled command must leave the link in place, so that a later attempt still knows its
    // submodel.
    EXPECT_EQ(L"Pendulum", std::wstring(document.GetSubmodelName().Text()));

    // Unsaved: the question comes first, and No ends the command.
    CBodyEditorApplicationDoc unsaved;
    ASSERT_TRUE(unsaved.OnNewDocument());
    platform::ScriptedUiDriver driver;
    driver.MessageBox(IDNO);
    {
        platform::UiDriverScope scope(&driver);
        unsaved.OnCmdMsg(ID_GENERATE_CODE, CN_COMMAND, nullptr, nullptr);
    }
    // Exactly one box: after No, neither an error nor a second question may follow.
    ASSERT_EQ(1u, Boxes(driver).size());
    EXPECT_EQ(L"In order to generate Veltra code, your model must first be saved.\nDo you wish to save now?",
              Boxes(driver)[0].text);
    EXPECT_EQ(L"Veltra Gyrant", Boxes(driver)[0].caption);
    EXPECT_EQ(2u, Boxes(driver)[0].buttons.size());
}

class DocumentTestView : public CView {
    DECLARE_DYNCREATE(DocumentTestView)
public:
    void OnDraw(CDC*) override {}
};
IMPLEMENT_DYNCREATE(DocumentTestView, CView)

std::vector<std::wstring> OutputLines(CMainFrame& frame) {
    // Reads the lines back from the list box itself, top to bottom, so a test sees what the log
    // shows.
    CListBox& list = frame.GetOutputBar().GetMessageLog().GetList();
    std::vector<std::wstring> lines;
    for (int i = 0; i < list.GetCount(); ++i) {
        CString line;
        list.GetText(i, line);
        lines.push_back(line.GetString());
    }
    return lines;
}

TEST(BodyEditorApplicationDoc, CheckModelReportsInTheOutputLogOfTheMainFrame) {
    // The report goes to the main frame's output bar, so this test needs real windows and a
    // document opened through the application, not one built on its own.
    frame_test::Windows<> w(RUNTIME_CLASS(CBodyEditorApplicationDoc), RUNTIME_CLASS(DocumentTestView));
    ASSERT_TRUE(w.loaded);
    w.app.OnFileNew();
    auto* document = dynamic_cast<CBodyEditorApplicationDoc*>(w.Active());
    ASSERT_NE(nullptr, document);
    // This line must be gone afterwards. The comparison below is with a list of exactly one line,
    // so a report merely appended would fail it.
    w.frame->AddOutput(L"an older line");
    document->OnCmdMsg(ID_ACTION_ANALYSIS, CN_COMMAND, nullptr, nullptr);
    // Either outcome is accepted; what is checked is that the logged text fits it. The hierarchy
    // is built again after the command, so this call cannot prepare the model for it, and the
    // check relies on the unchanged model giving the same result twice.
    const std::wstring expected = document->GetEditorInterface()->GetModel()->CreateHierarchy(0)
                                      ? L"Analysis Completed Successfully"
                                      : document->GetEditorInterface()->GetLastError().ToStdWstring();
    EXPECT_EQ(std::vector<std::wstring>{expected}, OutputLines(*w.frame)) << "the log emptied first";
}

}  // namespace
