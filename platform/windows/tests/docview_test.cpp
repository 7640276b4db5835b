// Documents, views and frames made through document templates: creation,
// command routing, the modified flag and the save prompt, files through
// Serialize, painting through OnDraw, the command line and its shell commands.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "platform/app.h"
#include "platform/commdlg.h"
#include "platform/docview.h"
#include "platform/modules.h"
#include "platform/registry.h"
#include "platform/paint.h"
#include "platform/resources.h"
#include "platform/text.h"
#include "platform/uidriver.h"
#include "testing/ScriptedUiDriver.h"
#include "testing/TempDir.h"

namespace {

// Exercises a document/view framework through a small document, view, pair of frames and
// application, joined by runtime classes and message maps. The command and print handlers append a
// line to the shared g_log, so a test can tell who was reached and in what order. Editor builds
// the MDI set for a test and closes it again in its destructor. Where a prompt or dialog is
// expected, its answer is queued in a ScriptedUiDriver before the call that asks, under a
// UiDriverScope. Print settings and the registry outlast an Editor, so tests that change them put
// them back.
constexpr UINT IDR_MAINFRAME = 7100;
constexpr UINT IDR_MODEL = 7101;
constexpr UINT ID_VIEW_CMD = 7200;   // handled by the view
constexpr UINT ID_DOC_CMD = 7201;    // by the document
constexpr UINT ID_FRAME_CMD = 7202;  // by the main frame
constexpr UINT ID_APP_CMD = 7203;    // by the application
constexpr UINT ID_BOTH_CMD = 7204;   // by the view and the document: the view wins

// The fields of the IDR_MODEL string are told apart by position alone, so an empty one still needs
// its newline. The first, the frame's own title, is empty here; "Model" is the base for titles
// such as Model1, ".mdl" the extension, "Editor.Model" the registry type and "Model Document" that
// type's readable name.
const platform::ResourceEntry kResources[] = {
    PLATFORM_STRING(IDR_MAINFRAME, L"Model Editor"),
    PLATFORM_STRING(IDR_MODEL, L"\nModel\nModel File\nModel Files (*.mdl)\n.mdl\nEditor.Model\nModel Document"),
};
PLATFORM_MODULE_RESOURCES(kResources);

// Shared by all tests in the process. The Editor constructor empties it; a test that has already
// caused entries must clear it again before comparing.
std::vector<std::wstring> g_log;

// The whole file is one string of bytes without header or length, so a test can compare contents
// with the raw bytes on disk.
class ModelDoc : public CDocument {
    // The template receives only the runtime class and creates the object itself, which takes this
    // macro and a default constructor.
    DECLARE_DYNCREATE(ModelDoc)
public:
    std::string contents;
    int deletes = 0;
    // Has to empty contents, because loading in Serialize appends. A reused document still holding
    // "ab" would otherwise read a file of "xy" as "abxy".
    void DeleteContents() override {
        ++deletes;
        contents.clear();
    }
    void Serialize(CArchive& ar) override {
        if (ar.IsStoring()) {
            // Nothing but the bytes themselves is written: "changed" makes a file of exactly 7
            // bytes.
            ar.Write(contents.data(), static_cast<UINT>(contents.size()));
        } else {
            // Read returns the number of bytes it got and 0 at the end, so a file of 100 bytes
            // arrives as 64, then 36, then 0. The buffer has no terminator, which is why append is
            // given n.
            char buffer[64];
            UINT n;
            while ((n = ar.Read(buffer, sizeof buffer)) > 0) contents.append(buffer, n);
        }
    }
    // The title in the entry tells which of several open documents got the command.
    void OnDocCmd() { g_log.push_back(L"doc " + std::wstring(GetTitle())); }
    void OnBothDoc() { g_log.push_back(L"doc both"); }
    // Sets only the state shown for the command. The routing test sends ID_DOC_CMD while the
    // document is empty and still expects OnDocCmd to run.
    void OnUpdateDocCmd(CCmdUI* ui) { ui->Enable(!contents.empty()); }

protected:
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(ModelDoc, CDocument)
BEGIN_MESSAGE_MAP(ModelDoc, CDocument)
    ON_COMMAND(ID_DOC_CMD, &ModelDoc::OnDocCmd)
    ON_COMMAND(ID_BOTH_CMD, &ModelDoc::OnBothDoc)
    ON_UPDATE_COMMAND_UI(ID_DOC_CMD, &ModelDoc::OnUpdateDocCmd)
END_MESSAGE_MAP()

class ModelView : public CView {
    DECLARE_DYNCREATE(ModelView)
public:
    // Counts the initial update too, so a new view stands at 1 and tests compare with a value
    // taken beforehand.
    int updates = 0;
    LPARAM lastHint = 0;
    // Hides the base method to give the concrete type. The cast is unchecked and relies on each
    // template here pairing ModelView with ModelDoc.
    ModelDoc* GetDocument() const { return static_cast<ModelDoc*>(CView::GetDocument()); }
    void OnDraw(CDC* dc) override {
        CRect client;
        GetClientRect(&client);
        // The background goes first, since the bar is drawn over it; it also gives the pixels
        // outside the bar a known colour.
        dc->FillSolidRect(&client, RGB(255, 255, 255));
        // A bar as long as the document's contents.
        int length = GetDocument() ? static_cast<int>(GetDocument()->contents.size()) * 10 : 0;
        // The arguments are x, y, width and height. Contents of "12345" give a width of 50, so the
        // bar covers x 10 to 59 and y 10 to 29.
        dc->FillSolidRect(10, 10, length, 20, RGB(200, 0, 0));
    }
    // Records the call, then hands it on, because the base class's OnUpdate is what asks for the
    // repaint.
    void OnUpdate(CView* sender, LPARAM hint, CObject* object) override {
        ++updates;
        lastHint = hint;
        CView::OnUpdate(sender, hint, object);
    }
    void OnViewCmd() { g_log.push_back(L"view"); }
    void OnBothView() { g_log.push_back(L"view both"); }
    // Tests compare the whole entry: "print on Desk" after a print dialog, "print on Office
    // Printer direct" for a job from the command line. The "(no printer)" ending would show that
    // the device context is not a printing one.
    void OnBeginPrinting(CDC* dc, CPrintInfo* info) override {
        g_log.push_back(L"print on " + std::wstring(info->m_strPrinterName.GetString()) +
                        (info->m_bDirect ? L" direct" : L"") + (dc->IsPrinting() ? L"" : L" (no printer)"));
    }

protected:
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(ModelView, CView)
BEGIN_MESSAGE_MAP(ModelView, CView)
    ON_COMMAND(ID_VIEW_CMD, &ModelView::OnViewCmd)
    ON_COMMAND(ID_BOTH_CMD, &ModelView::OnBothView)
END_MESSAGE_MAP()

class MainFrame : public CMDIFrameWnd {
public:
    void OnFrameCmd() { g_log.push_back(L"frame"); }

protected:
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(MainFrame, CMDIFrameWnd)
    ON_COMMAND(ID_FRAME_CMD, &MainFrame::OnFrameCmd)
END_MESSAGE_MAP()

class ChildFrame : public CMDIChildWnd {
    // Adds no behaviour of its own; the class is here so that the template can create the child
    // frame by its runtime class. MainFrame needs no such macro, as Editor creates it with new.
    DECLARE_DYNCREATE(ChildFrame)
};
IMPLEMENT_DYNCREATE(ChildFrame, CMDIChildWnd)

class EditorApp : public CWinApp {
public:
    EditorApp() : CWinApp(L"Model Editor") {}
    void OnAppCmd() { g_log.push_back(L"app"); }

protected:
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(EditorApp, CWinApp)
    ON_COMMAND(ID_APP_CMD, &EditorApp::OnAppCmd)
END_MESSAGE_MAP()

// An application with an MDI main frame and the model template.
struct Editor {
    // Declared first, so the application is constructed before the frame and the template and
    // destroyed only after the body of ~Editor has closed the windows.
    EditorApp app;
    // Not deleted here: a frame deletes itself when its window is destroyed. Once a test has
    // closed the main window this pointer must not be used; app.m_pMainWnd tells whether it is
    // still there.
    MainFrame* frame = new MainFrame;
    // The application takes ownership in AddDocTemplate, so there is no delete for it.
    CMultiDocTemplate* docs = new CMultiDocTemplate(IDR_MODEL, RUNTIME_CLASS(ModelDoc), RUNTIME_CLASS(ChildFrame),
                                                    RUNTIME_CLASS(ModelView));
    Editor() {
        // Gives every new Editor an empty log, which the loop over the shell commands relies on.
        g_log.clear();
        app.AddDocTemplate(docs);
        // EXPECT and not ASSERT, because the ASSERT macros return from the function and cannot be
        // used in a constructor.
        EXPECT_TRUE(frame->LoadFrame(IDR_MAINFRAME));
        // Child frames are created inside the application's main window, so this has to be set
        // before the first document is made.
        app.m_pMainWnd = frame;
        frame->ShowWindow(SW_SHOW);
    }
    ~Editor() {
        // Closes documents without asking about changes. Tests may therefore end with a modified
        // document, even though their scripted driver is already gone when this runs.
        app.CloseAllDocuments(FALSE);
        // Goes through m_pMainWnd and not frame: it is null when the test has closed the main
        // window itself, and frame would then point to a deleted object.
        if (app.m_pMainWnd) app.m_pMainWnd->DestroyWindow();
    }
    // A snapshot in order of creation. Closing a document deletes it, so call this again
    // afterwards and do not keep the old pointers.
    std::vector<ModelDoc*> Documents() const {
        std::vector<ModelDoc*> all;
        // GetNextDoc returns the document at p and moves p on; p becomes null after the last one,
        // which ends the loop.
        POSITION p = docs->GetFirstDocPosition();
        while (p) all.push_back(static_cast<ModelDoc*>(docs->GetNextDoc(p)));
        return all;
    }
    // The document must have at least one view. Static, so that the tests without an Editor can
    // use it as well.
    static ModelView* FirstView(CDocument* doc) {
        POSITION p = doc->GetFirstViewPosition();
        return static_cast<ModelView*>(doc->GetNextView(p));
    }
    // Has the form of a menu command: the identifier in the low word, zero in the high word and no
    // control handle. SendMessage returns after the handler has run, so g_log can be checked at
    // once.
    void Command(UINT id) { frame->SendMessage(WM_COMMAND, id, 0); }
};

}  // namespace

TEST(DocView, TemplateMakesDocumentFrameAndViewAndRoutesCommands) {
    Editor editor;
    CString caption;
    editor.frame->GetWindowText(caption);
    EXPECT_EQ(L"Model Editor", caption);
    CString docName;
    EXPECT_TRUE(editor.docs->GetDocString(docName, DocStringIndex::filterExt));
    EXPECT_EQ(L".mdl", docName);

    // Two documents, so that the title in the log shows which one a command reached.
    editor.app.OnFileNew();
    editor.app.OnFileNew();
    auto docs = editor.Documents();
    // Must stop the test on failure, because the lines below index docs.
    ASSERT_EQ(2u, docs.size());
    EXPECT_EQ(L"Model1", docs[0]->GetTitle());
    EXPECT_EQ(L"Model2", docs[1]->GetTitle());
    EXPECT_FALSE(docs[0]->IsModified());
    EXPECT_EQ(docs[0]->GetDocTemplate(), editor.docs);

    // Each document has a child frame in the main frame holding its view.
    ModelView* view = Editor::FirstView(docs[1]);
    ASSERT_NE(nullptr, view);
    EXPECT_EQ(docs[1], view->GetDocument());
    EXPECT_EQ(1, view->updates);  // the initial update
    // The child made last is the active one, so the commands in the table below go to Model2.
    CMDIChildWnd* child = editor.frame->MDIGetActive();
    ASSERT_NE(nullptr, child);
    EXPECT_EQ(child, view->GetParentFrame());
    EXPECT_EQ(editor.frame, child->GetMDIFrame());
    EXPECT_EQ(view, child->GetActiveView());
    EXPECT_EQ(docs[1], editor.frame->GetActiveDocument());
    EXPECT_TRUE(child->IsWindowVisible());

    // Commands: the active view, its document, the main frame, the application.
    struct Case {
        UINT id;
        std::vector<std::wstring> log;
    } cases[] = {
        {ID_VIEW_CMD, {L"view"}},
        {ID_DOC_CMD, {L"doc Model2"}},
        {ID_FRAME_CMD, {L"frame"}},
        {ID_APP_CMD, {L"app"}},
        {ID_BOTH_CMD, {L"view both"}},
        {7299, {}},
    };
    // Routing ends at the first handler found: ID_BOTH_CMD logs "view both" and never "doc both".
    // No message map has 7299, so its log stays empty.
    for (const Case& c : cases) {
        g_log.clear();
        editor.Command(c.id);
        EXPECT_EQ(c.log, g_log) << c.id;
    }

    // Activating the other child sends the document's commands to its document.
    ModelView* first = Editor::FirstView(docs[0]);
    editor.frame->MDIActivate(first->GetParentFrame());
    EXPECT_EQ(docs[0], editor.frame->GetActiveDocument());
    g_log.clear();
    editor.Command(ID_DOC_CMD);
    EXPECT_EQ(std::vector<std::wstring>{L"doc Model1"}, g_log);

    // Command UI goes the same way: the document's handler decides.
    CCmdUI ui;
    ui.m_nID = ID_DOC_CMD;
    // TRUE means that a handler was found, not that the command is enabled: this document is
    // empty, so OnUpdateDocCmd passes FALSE to Enable.
    EXPECT_TRUE(editor.frame->OnCmdMsg(ID_DOC_CMD, static_cast<int>(CN_UPDATE_COMMAND_UI), &ui, nullptr));

    // UpdateAllViews skips the sender and passes the hint.
    int before = first->updates;
    docs[0]->UpdateAllViews(nullptr, 42);
    EXPECT_EQ(before + 1, first->updates);
    EXPECT_EQ(42, first->lastHint);
    // first is the only view of this document, so with the sender left out nobody is updated and
    // the count stays where the call with 42 put it.
    docs[0]->UpdateAllViews(first, 43);
    EXPECT_EQ(before + 1, first->updates);
}

TEST(DocView, ClosingAModifiedDocumentAsksToSave) {
    testing_support::TempDir dir;
    Editor editor;
    editor.app.OnFileNew();
    ModelDoc* doc = editor.Documents().at(0);
    doc->contents = "abc";
    doc->SetModifiedFlag();
    EXPECT_TRUE(doc->IsModified());
    // Kept as a handle because the frame object goes away with its window, while IsWindow can
    // still be asked about the handle.
    HWND child = editor.frame->MDIGetActive()->GetSafeHwnd();

    platform::ScriptedUiDriver driver;
    // Answers are taken in the order queued: Cancel for the first close, then Yes and the file
    // name for the second.
    driver.MessageBox(IDCANCEL).MessageBox(IDYES).File(platform::Utf8ToWide(dir.file("saved.mdl")));
    // Declared after the driver, so the scope ends before the driver it points to is destroyed.
    platform::UiDriverScope scope(&driver);
    // Cancel keeps the document and its window.
    platform::user::Close(child);
    EXPECT_TRUE(::IsWindow(child));
    ASSERT_EQ(1u, editor.Documents().size());
    // Yes asks for a file name (the document has none), saves and closes.
    platform::user::Close(child);
    EXPECT_FALSE(::IsWindow(child));
    EXPECT_TRUE(editor.Documents().empty());
    EXPECT_EQ("abc", testing_support::ReadFileBytes(dir.file("saved.mdl")));
    auto events = driver.Events();
    // Two message boxes and the file dialog. The first close adds only events[0], since Cancel
    // ends it before any file name is asked for.
    ASSERT_EQ(3u, events.size());
    EXPECT_EQ(L"Save changes to Model1?", events[0].text);
    EXPECT_EQ((std::vector<std::wstring>{L"Yes", L"No", L"Cancel"}), events[0].buttons);
    EXPECT_EQ(platform::UiEvent::Kind::FileDialog, events[2].kind);
    EXPECT_TRUE(driver.Problems().empty());
}

TEST(DocView, FilesOpenAndSaveThroughSerialize) {
    testing_support::TempDir dir;
    std::wstring path = platform::Utf8ToWide(dir.write("first.mdl", "hello"));
    Editor editor;
    platform::ScriptedUiDriver driver;
    // Meant for the missing file further down. The opens before it must raise no box, which the
    // count of one event confirms.
    driver.MessageBox(IDOK);
    platform::UiDriverScope scope(&driver);

    auto* doc = static_cast<ModelDoc*>(editor.app.OpenDocumentFile(path.c_str()));
    ASSERT_NE(nullptr, doc);
    EXPECT_EQ("hello", doc->contents);
    EXPECT_EQ(L"first.mdl", doc->GetTitle());
    EXPECT_EQ(path, doc->GetPathName().GetString());
    EXPECT_FALSE(doc->IsModified());

    // The same file again (by another name of it) activates the open
    // document and reads nothing.
    doc->contents = "changed";
    // The same file under a different spelling, so the two paths are equal only once they have
    // been normalised.
    std::wstring dotted = platform::Utf8ToWide(dir.file("./first.mdl"));
    EXPECT_EQ(doc, editor.app.OpenDocumentFile(dotted.c_str()));
    // The file still holds "hello"; this text surviving shows that it was not read again.
    EXPECT_EQ("changed", doc->contents);
    EXPECT_EQ(1u, editor.Documents().size());
    // A name that differs in case is another file.
    std::wstring upper = platform::Utf8ToWide(dir.write("FIRST.mdl", "other"));
    // Needs a file system that tells case apart; elsewhere the write above would have replaced
    // first.mdl.
    auto* second = static_cast<ModelDoc*>(editor.app.OpenDocumentFile(upper.c_str()));
    ASSERT_NE(nullptr, second);
    EXPECT_NE(doc, second);
    EXPECT_EQ("other", second->contents);
    EXPECT_EQ(2u, editor.Documents().size());
    // Deletes the document along with its window, so second must not be used from here on. It also
    // brings the count back to one for the checks below.
    second->OnCloseDocument();
    ASSERT_EQ(1u, editor.Documents().size());

    // Saving writes through Serialize to the document's path.
    doc->SetModifiedFlag();
    // The document got its path when it was opened, so no file dialog comes up.
    EXPECT_TRUE(doc->DoFileSave());
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ("changed", testing_support::ReadFileBytes(dir.file("first.mdl")));

    // A missing file is reported and leaves no document or window behind.
    std::wstring missing = platform::Utf8ToWide(dir.file("missing.mdl"));
    EXPECT_EQ(nullptr, editor.app.OpenDocumentFile(missing.c_str()));
    EXPECT_EQ(1u, editor.Documents().size());
    auto events = driver.Events();
    // Counts everything shown since the start of the test, so the earlier opens and the save are
    // covered too.
    ASSERT_EQ(1u, events.size());
    EXPECT_NE(std::wstring::npos, events[0].text.find(L"missing.mdl"));
    EXPECT_EQ(doc, editor.frame->GetActiveDocument());

    // A save into a folder that does not exist fails and keeps the flag.
    doc->SetModifiedFlag();
    // The first answer has been used by the missing file; this one is for the message about the
    // failed save.
    driver.MessageBox(IDOK);
    std::wstring bad = platform::Utf8ToWide(dir.file("no/such/folder/x.mdl"));
    // The path is passed in directly, so nothing asks for a name. The flag may be cleared only
    // after a successful write, or the changes would be lost without a prompt on closing.
    EXPECT_FALSE(doc->OnSaveDocument(bad.c_str()));
    EXPECT_TRUE(doc->IsModified());
}

TEST(DocView, ClosingTheMainFrameOrExitAsksForEveryModifiedDocument) {
    Editor editor;
    editor.app.OnFileNew();
    editor.app.OnFileNew();
    auto docs = editor.Documents();
    docs[0]->SetModifiedFlag();
    docs[1]->SetModifiedFlag();
    HWND main = editor.frame->GetSafeHwnd();

    platform::ScriptedUiDriver driver;
    // The first two answers belong to the close box, the last two to the exit command. The earlier
    // No for Model1 is not remembered: both documents are asked about again.
    driver.MessageBox(IDNO).MessageBox(IDCANCEL).MessageBox(IDNO).MessageBox(IDNO);
    platform::UiDriverScope scope(&driver);
    platform::user::Close(main);  // No for the first, Cancel for the second: all stays
    EXPECT_TRUE(::IsWindow(main));
    // The first document is still open although its answer was No: nothing closes until every
    // modified document has been asked about.
    EXPECT_EQ(2u, editor.Documents().size());
    editor.Command(ID_APP_EXIT);  // File > Exit closes as the close box does
    EXPECT_FALSE(::IsWindow(main));
    EXPECT_TRUE(editor.Documents().empty());
    // editor.frame is no longer valid here; the null main window is what keeps ~Editor from
    // destroying it a second time.
    EXPECT_EQ(nullptr, editor.app.m_pMainWnd);
    EXPECT_TRUE(driver.Finished());
}

TEST(DocView, SingleDocumentTemplateReusesItsDocumentAndFrame) {
    testing_support::TempDir dir;
    std::wstring path = platform::Utf8ToWide(dir.write("one.mdl", "xy"));
    CWinApp app(L"Single");
    // This template creates the frame along with the document, so no main frame is set up first.
    // As in Editor, the application owns the template once it has been added.
    auto* single = new CSingleDocTemplate(IDR_MODEL, RUNTIME_CLASS(ModelDoc), RUNTIME_CLASS(CFrameWnd),
                                          RUNTIME_CLASS(ModelView));
    app.AddDocTemplate(single);
    app.OnFileNew();
    POSITION p = single->GetFirstDocPosition();
    auto* doc = static_cast<ModelDoc*>(single->GetNextDoc(p));
    ASSERT_NE(nullptr, doc);
    // A single-document template uses the bare name, where the MDI template numbers its documents
    // Model1, Model2.
    EXPECT_EQ(L"Model", doc->GetTitle());
    ModelView* view = Editor::FirstView(doc);
    CFrameWnd* frame = view->GetParentFrame();
    ASSERT_NE(nullptr, frame);
    EXPECT_EQ(view, frame->GetActiveView());

    // Opening a file will reuse this document, so its changes have to be asked about first.
    doc->SetModifiedFlag();
    platform::ScriptedUiDriver driver;
    // Cancel answers the first open below, No the second.
    driver.MessageBox(IDCANCEL).MessageBox(IDNO);
    platform::UiDriverScope scope(&driver);
    EXPECT_EQ(nullptr, app.OpenDocumentFile(path.c_str()));  // cancelled: nothing read
    EXPECT_TRUE(doc->contents.empty());
    // The same object comes back, emptied through DeleteContents and filled from the file.
    EXPECT_EQ(doc, app.OpenDocumentFile(path.c_str()));
    EXPECT_EQ("xy", doc->contents);
    EXPECT_EQ(view, Editor::FirstView(doc));
    EXPECT_EQ(frame, view->GetParentFrame());
    // There is no ~Editor to do this here; the document and its frame have to be closed while app
    // still exists.
    app.CloseAllDocuments(FALSE);
}

// Captions: the MDI frame's title and the active child's document title,
// the children numbered while a document has more than one (New Window,
// enabled only with an active child), the number gone when one closes; a
// single-document frame without a title of its own shows the document's.
TEST(DocView, FrameCaptionsFollowTheActiveDocumentAndItsWindows) {
    auto caption = [](CWnd* w) {
        CString text;
        w->GetWindowText(text);
        return std::wstring(text.GetString());
    };
    auto windowNewEnabled = [](CFrameWnd* frame) {
        struct Probe : CCmdUI {
            // Starts at a value that is neither TRUE nor FALSE, so the check for a disabled
            // command also fails when no handler has called Enable.
            BOOL enabled = -1;
            void Enable(BOOL on) override { enabled = on; }
        } ui;
        ui.m_nID = ID_WINDOW_NEW;
        frame->OnCmdMsg(ID_WINDOW_NEW, static_cast<int>(CN_UPDATE_COMMAND_UI), &ui, nullptr);
        return ui.enabled;
    };
    {
        // In a block of its own, so that the MDI application and its windows are gone before the
        // single-document one below is created.
        Editor editor;
        EXPECT_EQ(L"Model Editor", caption(editor.frame));
        EXPECT_FALSE(windowNewEnabled(editor.frame));
        editor.Command(ID_WINDOW_NEW);  // nothing to show again
        editor.app.OnFileNew();
        ModelDoc* doc = editor.Documents().at(0);
        EXPECT_EQ(L"Model Editor - Model1", caption(editor.frame));
        EXPECT_TRUE(windowNewEnabled(editor.frame));
        // Adds a second child frame and view to the same document; no new document is made.
        editor.Command(ID_WINDOW_NEW);
        std::vector<CFrameWnd*> frames;
        POSITION p = doc->GetFirstViewPosition();
        while (p) frames.push_back(doc->GetNextView(p)->GetParentFrame());
        ASSERT_EQ(2u, frames.size());
        // The first window had no number while it was alone. It gets ":1" only when the second one
        // appears.
        EXPECT_EQ(L"Model1:1", caption(frames[0]));
        EXPECT_EQ(L"Model1:2", caption(frames[1]));
        EXPECT_EQ(L"Model Editor - Model1", caption(editor.frame));
        // One call changes the captions of both child frames and of the main frame, which shows
        // the title without a window number.
        doc->SetTitle(L"Renamed");
        EXPECT_EQ(L"Renamed:1", caption(frames[0]));
        EXPECT_EQ(L"Model Editor - Renamed", caption(editor.frame));
        // The document keeps its other view and so stays open. frames[1] must not be used after
        // this.
        platform::user::Close(frames[1]->GetSafeHwnd());
        EXPECT_EQ(L"Renamed", caption(frames[0]));
        EXPECT_EQ(L"Model Editor - Renamed", caption(editor.frame));
    }
    CWinApp app(L"Single");
    auto* single = new CSingleDocTemplate(IDR_MODEL, RUNTIME_CLASS(ModelDoc), RUNTIME_CLASS(CFrameWnd),
                                          RUNTIME_CLASS(ModelView));
    app.AddDocTemplate(single);
    app.OnFileNew();
    POSITION p = single->GetFirstDocPosition();
    CDocument* doc = single->GetNextDoc(p);
    ASSERT_NE(nullptr, doc);
    // The title field of IDR_MODEL is empty, so the caption is the document's title alone, without
    // the "name - document" form of the MDI frame.
    EXPECT_EQ(L"Model", caption(Editor::FirstView(doc)->GetParentFrame()));
    app.CloseAllDocuments(FALSE);
}

TEST(DocView, ViewsPaintThroughOnDraw) {
    Editor editor;
    editor.app.OnFileNew();
    ModelDoc* doc = editor.Documents().at(0);
    doc->contents = "12345";  // a bar of 50 pixels
    // Assigning contents tells the view nothing; this call is what makes it repaint.
    doc->UpdateAllViews(nullptr);
    ModelView* view = Editor::FirstView(doc);
    CBitmap image;
    ASSERT_TRUE(platform::RenderWindow(view->GetSafeHwnd(), &image));
    CRect client;
    view->GetClientRect(&client);
    // The pixels checked below have to lie inside the view, the rightmost being at x = 61.
    EXPECT_GT(client.Width(), 100);
    // With the bar at x 10 to 59 and y 10 to 29, (12, 12) and (58, 28) lie just inside opposite
    // corners, (61, 12) just to its right and (12, 40) below it.
    EXPECT_EQ(RGB(200, 0, 0), image.GetPixel(12, 12));
    EXPECT_EQ(RGB(200, 0, 0), image.GetPixel(58, 28));
    EXPECT_EQ(RGB(255, 255, 255), image.GetPixel(61, 12));
    EXPECT_EQ(RGB(255, 255, 255), image.GetPixel(12, 40));
    // The whole main frame, with the child and its view, as a PNG file.
    testing_support::TempDir dir;
    ASSERT_TRUE(platform::SaveWindowPng(editor.frame->GetSafeHwnd(), dir.file("frame.png")));
    CBitmap saved;
    ASSERT_TRUE(saved.LoadPng(dir.file("frame.png")));
    CRect frameRect;
    editor.frame->GetWindowRect(&frameRect);
    // The picture takes in the border and caption, so it is compared with the window rectangle and
    // not the client area.
    EXPECT_EQ(frameRect.Size(), saved.GetSize());
    CRect viewRect;
    view->GetWindowRect(&viewRect);
    // Both rectangles are in screen coordinates; their difference is the view's place within the
    // picture, and 12 more in each direction lands inside the bar.
    EXPECT_EQ(RGB(200, 0, 0), saved.GetPixel(viewRect.left - frameRect.left + 12, viewRect.top - frameRect.top + 12));

    // Resizing the main frame's child resizes its view.
    CMDIChildWnd* child = editor.frame->MDIGetActive();
    // 300 by 200 is the child's outer size. The view fills only its client area, which is why the
    // sizes compared below are the client ones.
    child->MoveWindow(0, 0, 300, 200);
    CRect childClient;
    child->GetClientRect(&childClient);
    view->GetClientRect(&client);
    EXPECT_EQ(childClient.Size(), client.Size());
}

TEST(CommandLine, ParametersBecomeTheShellCommand) {
    // The rows show the rules: a flag starts with / or - and may stand before or after the file;
    // the first plain name is the file, so second.mdl is ignored; a file turns FileNew into
    // FileOpen but leaves a print command as it is.
    struct Case {
        const wchar_t* line;
        int command;
        const wchar_t* file;
        bool splash;
    } cases[] = {
        {L"", CCommandLineInfo::FileNew, L"", true},
        {L"model.mdl", CCommandLineInfo::FileOpen, L"model.mdl", true},
        {L"\"/tmp/a b.mdl\" second.mdl", CCommandLineInfo::FileOpen, L"/tmp/a b.mdl", true},
        {L"/nologo", CCommandLineInfo::FileNew, L"", false},
        {L"-p x.mdl", CCommandLineInfo::FilePrint, L"x.mdl", true},
        {L"x.mdl /p", CCommandLineInfo::FilePrint, L"x.mdl", true},
        {L"/pt x.mdl Office pdfdrv FILE:", CCommandLineInfo::FilePrintTo, L"x.mdl", true},
        {L"/dde", CCommandLineInfo::FileDDE, L"", true},
        {L"/Register", CCommandLineInfo::AppRegister, L"", true},
        {L"-regserver", CCommandLineInfo::AppRegister, L"", true},
        {L"/Unregister", CCommandLineInfo::AppUnregister, L"", true},
        {L"/UNREGSERVER", CCommandLineInfo::AppUnregister, L"", true},
        {L"/Embedding", CCommandLineInfo::FileNew, L"", false},
        {L"/Automation x.mdl", CCommandLineInfo::FileOpen, L"x.mdl", false},
        {L"/WindowHandle=12 x.mdl", CCommandLineInfo::FileOpen, L"x.mdl", true},  // unknown flags are left to derived classes
    };
    for (const Case& c : cases) {
        CWinApp app(L"Parse");
        // m_lpCmdLine points to writable text, so the constant is copied. The copy has to live
        // until parsing is done.
        std::wstring line = c.line;
        app.m_lpCmdLine = line.data();
        CCommandLineInfo info;
        app.ParseCommandLine(info);
        EXPECT_EQ(c.command, info.m_nShellCommand) << c.line;
        EXPECT_EQ(c.file, info.m_strFileName) << c.line;
        EXPECT_EQ(c.splash, info.m_bShowSplash != FALSE) << c.line;
    }
    // "/pt file printer driver port"; further names are ignored.
    CWinApp printApp(L"Parse");
    // Quotes hold a name with spaces together and do not become part of it.
    std::wstring printTo = L"/pt \"/tmp/a b.mdl\" \"Office Printer\" pdfdrv FILE: extra";
    printApp.m_lpCmdLine = printTo.data();
    CCommandLineInfo to;
    printApp.ParseCommandLine(to);
    EXPECT_EQ(L"/tmp/a b.mdl", to.m_strFileName);
    EXPECT_EQ(L"Office Printer", to.m_strPrinterName);
    EXPECT_EQ(L"pdfdrv", to.m_strDriverName);
    EXPECT_EQ(L"FILE:", to.m_strPortName);

    // A derived object sees every parameter with its flag and the last mark.
    struct Recording : CCommandLineInfo {
        std::vector<std::wstring> seen;
        // Does not call the base class, so nothing is interpreted and only the splitting is
        // tested. A flag arrives without its leading mark.
        void ParseParam(LPCWSTR param, BOOL flag, BOOL last) override {
            seen.push_back(std::wstring(flag ? L"flag " : L"") + param + (last ? L" last" : L""));
        }
    } recording;
    CWinApp app(L"Parse");
    std::wstring line = L"-WindowHandle 12 /SubmodelName \"Arm 1\"";
    app.m_lpCmdLine = line.data();
    app.ParseCommandLine(recording);
    // The 12 arrives as a plain parameter of its own, so a derived class that wants it has to
    // remember the flag before it.
    EXPECT_EQ((std::vector<std::wstring>{L"flag WindowHandle", L"12", L"flag SubmodelName", L"Arm 1 last"}),
              recording.seen);

    // Nothing to do, or a file that cannot be opened.
    CCommandLineInfo nothing;
    nothing.m_nShellCommand = CCommandLineInfo::FileNothing;
    EXPECT_TRUE(app.ProcessShellCommand(nothing));
    CCommandLineInfo open;
    open.m_nShellCommand = CCommandLineInfo::FileOpen;
    open.m_strFileName = L"/nonexistent/x.mdl";
    EXPECT_FALSE(app.ProcessShellCommand(open));  // no template
}

namespace {

// The number of pages of a PDF file as pdfinfo reports it; -1 when it is no PDF.
int PdfPages(const std::string& path) {
    // The quotes keep a path with spaces in one piece. Error output is dropped because a missing
    // file is an expected case, reported as -1.
    std::string command = "pdfinfo '" + path + "' 2>/dev/null";
    FILE* p = popen(command.c_str(), "r");
    if (!p) return -1;
    std::string report;
    char buffer[256];
    while (fgets(buffer, sizeof buffer, p)) report += buffer;
    // Checked after all output has been read; pdfinfo ends with a non-zero status when it cannot
    // read the file.
    if (pclose(p) != 0) return -1;
    size_t at = report.find("Pages:");
    // 6 is the length of "Pages:". atoi skips the blanks that follow, so "Pages:    1" gives 1.
    return at == std::string::npos ? -1 : std::atoi(report.c_str() + at + 6);
}

// The default value of a key under HKEY_CURRENT_USER\Software\Classes; "-" when the key is missing.
std::wstring ClassesValue(const std::wstring& key) {
    HKEY k = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, (L"Software\\Classes\\" + key).c_str(), 0, KEY_QUERY_VALUE, &k) !=
        ERROR_SUCCESS)
        return L"-";
    wchar_t buffer[1024] = {};
    // One character less than the buffer holds. The zero left at the end terminates the text even
    // if the stored value has no terminator.
    DWORD type = 0, bytes = sizeof buffer - sizeof(wchar_t);
    LONG r = RegQueryValueExW(k, L"", nullptr, &type, reinterpret_cast<LPBYTE>(buffer), &bytes);
    RegCloseKey(k);
    // A key that exists without a readable default value gives an empty string, which keeps it
    // apart from the "-" of a missing key.
    return r == ERROR_SUCCESS ? std::wstring(buffer) : L"";
}

std::wstring ProgramPath() {
    wchar_t buffer[4096];
    DWORD n = GetModuleFileNameW(nullptr, buffer, 4096);
    return std::wstring(buffer, n);
}

}  // namespace

TEST(ShellCommands, EachCommandDoesWhatTheCommandLineAsks) {
    testing_support::TempDir dir;
    std::wstring model = platform::Utf8ToWide(dir.write("model.mdl", "abc"));
    std::string pdf = dir.file("printed.pdf");
    // A copy of settings shared by the whole process. The last line of the test puts them back, so
    // the checks in between are EXPECTs, which do not leave early.
    platform::PrintSetup saved = CPrintDialog::Current();
    CPrintDialog::Current().outputFile = platform::Utf8ToWide(pdf);
    // Read and not written out, so the expected log fits whatever printer is current.
    std::wstring printer = CPrintDialog::Current().printer;
    std::wstring quoted = L"\"" + model + L"\"";

    // result tells whether the application should go on running, not whether the command worked:
    // printing and registering succeed and still give FALSE. The order of rows matters, since the
    // registry outlives each Editor: /Register leaves .mdl registered and the /Unregserver row
    // removes it.
    struct Case {
        std::wstring line;
        int command;
        BOOL result;
        size_t documents;  // open afterwards
        bool printed;
        std::wstring registered;  // the type .mdl names afterwards ("-": none)
        std::vector<std::wstring> log;
    } cases[] = {
        {L"", CCommandLineInfo::FileNew, TRUE, 1, false, L"-", {}},
        {quoted, CCommandLineInfo::FileOpen, TRUE, 1, false, L"-", {}},
        {L"/p " + quoted, CCommandLineInfo::FilePrint, FALSE, 0, true, L"-", {L"print on " + printer + L" direct"}},
        {L"/pt " + quoted + L" \"Office Printer\" pdfdrv FILE:", CCommandLineInfo::FilePrintTo, FALSE, 0, true, L"-",
         {L"print on Office Printer direct"}},
        {L"/p /nonexistent/x.mdl", CCommandLineInfo::FilePrint, FALSE, 0, false, L"-", {}},
        {L"/dde", CCommandLineInfo::FileDDE, TRUE, 0, false, L"-", {}},
        {L"/Register", CCommandLineInfo::AppRegister, FALSE, 0, false, L"Editor.Model", {}},
        {L"/Unregserver", CCommandLineInfo::AppUnregister, FALSE, 0, false, L"-", {}},
    };
    platform::ScriptedUiDriver driver;  // no print dialog; the missing file is reported once
    driver.MessageBox(IDOK);
    platform::UiDriverScope scope(&driver);
    for (const Case& c : cases) {
        // Removes the output of the row before, so that a page count can come only from this one.
        std::remove(pdf.c_str());
        Editor editor;
        std::wstring line = c.line;
        editor.app.m_lpCmdLine = line.data();
        CCommandLineInfo info;
        editor.app.ParseCommandLine(info);
        EXPECT_EQ(c.command, info.m_nShellCommand) << c.line;
        EXPECT_EQ(c.result, editor.app.ProcessShellCommand(info)) << c.line;
        // info lives only for this pass, so the application must not be left holding a pointer to
        // it.
        EXPECT_EQ(nullptr, editor.app.m_pCmdInfo);
        EXPECT_EQ(c.documents, editor.Documents().size()) << c.line;
        EXPECT_EQ(c.printed ? 1 : -1, PdfPages(pdf)) << c.line;
        EXPECT_EQ(c.registered, ClassesValue(L".mdl")) << c.line;
        EXPECT_EQ(c.log, g_log) << c.line;
    }
    EXPECT_TRUE(driver.Finished());
    EXPECT_TRUE(driver.Problems().empty());
    // Without this, later print jobs would still be aimed at a file in this test's temporary
    // folder.
    CPrintDialog::Current() = saved;
}

TEST(ShellCommands, RegisteringAndUnregisteringLeaveTheRegistryAsBefore) {
    // Another program's types are there before.
    HKEY k = nullptr;
    ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\Classes\\.txt", 0, nullptr, 0,
                                             KEY_ALL_ACCESS, nullptr, &k, nullptr));
    const wchar_t text[] = L"txtfile";
    // sizeof counts the terminator too, which a REG_SZ value is expected to include.
    RegSetValueExW(k, L"", 0, REG_SZ, reinterpret_cast<const BYTE*>(text), sizeof text);
    RegCloseKey(k);
    std::string store = platform::RegistryStoreFile(HKEY_CURRENT_USER);
    // Taken after the foreign key is written and closed, so that the comparison further down
    // covers it as well.
    std::string before = testing_support::ReadFileBytes(store);
    ASSERT_FALSE(before.empty());

    Editor editor;
    editor.app.RegisterShellFileTypes();
    std::wstring program = ProgramPath();
    EXPECT_EQ(L"Editor.Model", ClassesValue(L".mdl"));
    // The extension names the type, and the type's own key holds the readable name; both texts
    // come from the IDR_MODEL string.
    EXPECT_EQ(L"Model Document", ClassesValue(L"Editor.Model"));
    EXPECT_EQ(L"\"" + program + L"\" \"%1\"", ClassesValue(L"Editor.Model\\shell\\open\\command"));
    EXPECT_EQ(program + L",1", ClassesValue(L"Editor.Model\\DefaultIcon"));
    EXPECT_EQ(L"txtfile", ClassesValue(L".txt"));
    editor.app.UnregisterShellFileTypes();
    // Byte for byte, so an empty key left behind would fail this just as a changed value would.
    EXPECT_EQ(before, testing_support::ReadFileBytes(store));

    // An extension that names another program's type stays with it.
    ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\Classes\\.mdl", 0, nullptr, 0,
                                             KEY_ALL_ACCESS, nullptr, &k, nullptr));
    const wchar_t other[] = L"Other.Model";
    RegSetValueExW(k, L"", 0, REG_SZ, reinterpret_cast<const BYTE*>(other), sizeof other);
    RegCloseKey(k);
    editor.app.RegisterShellFileTypes();
    // Registering leaves the foreign entry alone but still writes the program's own type, as the
    // next check shows.
    EXPECT_EQ(L"Other.Model", ClassesValue(L".mdl"));
    EXPECT_EQ(L"Model Document", ClassesValue(L"Editor.Model"));
    editor.app.UnregisterShellFileTypes();
    EXPECT_EQ(L"Other.Model", ClassesValue(L".mdl"));
    // Unregistering removes the program's own type even though .mdl never pointed to it.
    EXPECT_EQ(L"-", ClassesValue(L"Editor.Model"));
    // The registry is shared with the other tests, and the shell command rows expect .mdl to be
    // missing.
    SHDeleteKeyW(HKEY_CURRENT_USER, L"Software\\Classes\\.mdl");
    SHDeleteKeyW(HKEY_CURRENT_USER, L"Software\\Classes\\.txt");
}

TEST(ShellCommands, PrintingAViewAsksThePrintDialogUnlessPrintingDirectly) {
    testing_support::TempDir dir;
    std::wstring model = platform::Utf8ToWide(dir.write("model.mdl", "abcd"));
    Editor editor;
    CDocument* doc = editor.app.OpenDocumentFile(model.c_str());
    ASSERT_NE(nullptr, doc);
    ModelView* view = Editor::FirstView(doc);
    platform::PrintSetup saved = CPrintDialog::Current();
    // A changed copy stands for the user's choice in the dialog; the current settings stay
    // untouched until then.
    platform::PrintSetup desk = saved;
    desk.printer = L"Desk";
    desk.outputFile = platform::Utf8ToWide(dir.file("desk.pdf"));

    platform::ScriptedUiDriver driver;
    // Only one answer is queued, so the second print dialog finds none and counts as cancelled,
    // with 0 as its answer.
    driver.Print(desk);
    platform::UiDriverScope scope(&driver);
    g_log.clear();
    view->OnFilePrint();  // the user chooses the printer
    EXPECT_EQ(1, PdfPages(dir.file("desk.pdf")));
    view->OnFilePrint();  // and cancels the second time: nothing prints
    // One entry for two calls: a cancelled dialog ends the job before OnBeginPrinting. The missing
    // " direct" shows that this job went through the dialog.
    EXPECT_EQ((std::vector<std::wstring>{L"print on Desk"}), g_log);
    EXPECT_TRUE(driver.Finished());
    ASSERT_EQ(2u, driver.Events().size());
    EXPECT_EQ(platform::UiEvent::Kind::PrintDialog, driver.Events()[1].kind);
    EXPECT_EQ(0, driver.Events()[1].answer);
    // Puts back the shared print settings, which now hold the choice made in the dialog.
    CPrintDialog::Current() = saved;
}
