// The main frame and its child frames: creation with the status bar and the
// four docking bars, the refresh that hands the active document to the bars
// and drops a refresh asked for inside one, the output log, the prompts and
// tooltips of commands through the language table, the first child frame
// opening maximised, and the hand-over of a second start of the editor.

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "EditorLanguages.h"
#include "FrameFixture.h"
#include "foundation/LanguageToggle.h"
#include "platform/commctrl.h"
#include "platform/msgbox.h"
#include "platform/resources.h"
#include "platform/text.h"
#include "platform/uidriver.h"
#include "testing/ScriptedUiDriver.h"
#include "testing/TempDir.h"

namespace main_frame_test {

// The string-table text of the first four ids is a key into the language table, not the prompt
// itself, and 41004 has no entry at all. The tests can so tell apart a translated text, a key
// shown for want of a translation, and a command for which nothing is shown.
constexpr UINT kTranslatedCommand = 41000;
constexpr UINT kUntranslatedCommand = 41001;
constexpr UINT kLongTipCommand = 41002;
constexpr UINT kNoBreakCommand = 41003;
constexpr UINT kEmptyEntryCommand = 41004;

// ID_NOT_IN_THE_TABLE_STRING is a key that the language file written below does not contain, so
// that command must fall back to the key. Adding a message of that name to the file would break
// the untranslated cases.
const platform::ResourceEntry kMainFrameTestResources[] = {
    PLATFORM_STRING(kTranslatedCommand, L"ID_FRAME_TEST_STRING"),
    PLATFORM_STRING(kUntranslatedCommand, L"ID_NOT_IN_THE_TABLE_STRING"),
    PLATFORM_STRING(kLongTipCommand, L"ID_FRAME_LONG_TIP_STRING"),
    PLATFORM_STRING(kNoBreakCommand, L"ID_FRAME_NO_BREAK_STRING"),
};
PLATFORM_MODULE_RESOURCES(kMainFrameTestResources);

// Longer than the 79 characters that a tooltip may show, so the tooltip test sees 21 of them cut
// off. The text fields of the tooltip notification hold 80 characters with the terminating null.
const std::wstring kLongTip(100, L'x');

// A German language whose prompts are "prompt\ntip" texts.
void SelectFrameTestLanguage() {
    // The "\\n" in the literals below puts a backslash and the letter n into the file, not a line
    // break. The prompt and tooltip tests expect the text to be split at that place, so "Testen
    // Sie es\nTesten" gives a prompt and a tip.
    const std::string path = testing_support::TestHome() + "/frame_prompts.lan";
    // The stream is a temporary that is destroyed at the end of this statement, which flushes and
    // closes the file before it is opened for reading below.
    std::ofstream(path) << ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Languages>\n"
                                    " <Language name=\"English\" code=\"EN\"/>\n"
                                    " <Language name=\"German-Deutsch\" code=\"DE\">\n"
                                    "  <Message name=\"ID_FRAME_TEST_STRING\">Testen Sie es\\nTesten</Message>\n"
                                    "  <Message name=\"ID_FRAME_LONG_TIP_STRING\">Lang\\n" +
                                        platform::WideToUtf8(kLongTip) +
                                        "</Message>\n"
                                        "  <Message name=\"ID_FRAME_NO_BREAK_STRING\">Ganz ohne Umbruch</Message>\n"
                                        " </Language>\n</Languages>\n");
    ASSERT_TRUE(std::ifstream(path).good());
    // A failed assertion here leaves only this helper, not the test that called it; the caller
    // then goes on and fails at the texts it compares.
    ASSERT_EQ(1, g_languageToggle.SetLanguage(LanguageIdentity(L"DE", L""), platform::Utf8ToWide(path).c_str()));
}

// The smallest document and view that the framework can create by their runtime class, which is
// how File New makes them. They need no content, because the tests look only at the frames, the
// bars and the number of documents.
class FrameTestDoc : public CDocument {
    DECLARE_DYNCREATE(FrameTestDoc)
};
IMPLEMENT_DYNCREATE(FrameTestDoc, CDocument)

class FrameTestView : public CView {
    DECLARE_DYNCREATE(FrameTestView)
public:
    // CView leaves OnDraw pure virtual, so the class could not be instantiated without this body.
    void OnDraw(CDC*) override {}
};
IMPLEMENT_DYNCREATE(FrameTestView, CView)

template <class Frame = CMainFrame>
struct FrameWindows : frame_test::Windows<Frame> {
    // The frame type is a template parameter so that a test can put a derived frame, such as
    // ReenteringFrame, in the place of CMainFrame and keep the same document and view.
    FrameWindows() : frame_test::Windows<Frame>(RUNTIME_CLASS(FrameTestDoc), RUNTIME_CLASS(FrameTestView)) {}
    // Reads pane 0, where prompts appear. The "this->" is required: frame is a member of a base
    // that depends on the template parameter, and an unqualified name would not be looked up
    // there.
    std::wstring StatusText() { return this->frame->GetStatusBar().GetPaneText(0).GetString(); }
};

TEST(MainFrame, CreationMakesTheStatusBarAndTheFourBarsDocked) {
    FrameWindows<> w;
    ASSERT_TRUE(w.loaded);
    CString title;
    w.frame->GetWindowText(title);
    EXPECT_EQ(std::wstring(title.GetString()), L"Gyrant Editor");
    CStatusBar& status = w.frame->GetStatusBar();
    EXPECT_EQ(status.GetDlgCtrlID(), static_cast<int>(AFX_IDW_STATUS_BAR));
    ASSERT_EQ(status.GetCount(), 4);
    // Pane 0 has the separator id because it holds free text; the other three are the keyboard
    // indicators. StatusText() relies on this order.
    EXPECT_EQ(status.GetItemID(0), static_cast<UINT>(ID_SEPARATOR));
    EXPECT_EQ(status.GetItemID(1), static_cast<UINT>(ID_INDICATOR_CAPS));
    EXPECT_EQ(status.GetItemID(2), static_cast<UINT>(ID_INDICATOR_NUM));
    EXPECT_EQ(status.GetItemID(3), static_cast<UINT>(ID_INDICATOR_SCRL));
    struct Bar {
        COXSizeControlBar* bar;
        const wchar_t* title;
        UINT id;
    };
    const Bar bars[] = {
        {&w.frame->GetOutputBar(), L"Output", ID_VIEW_OUTPUT},
        {&w.frame->GetWorkspaceBar(), L"Workspace", ID_VIEW_WORKSPACE},
        {&w.frame->GetPropertiesBar(), L"Properties", ID_VIEW_PROPERTIES},
        {&w.frame->GetRepresentationBar(), L"3D Representation", ID_VIEW_3D_REPR_PROPERTIES},
    };
    // One id serves as the bar's control id, as the key for GetControlBar and as its View command,
    // so a changed id has to keep all three in step.
    for (const Bar& b : bars) {
        SCOPED_TRACE(platform::WideToUtf8(b.title));
        EXPECT_EQ(b.bar->GetTitle(), b.title);
        EXPECT_EQ(b.bar->GetDlgCtrlID(), static_cast<int>(b.id));
        EXPECT_EQ(w.frame->GetControlBar(b.id), b.bar);
        EXPECT_TRUE(b.bar->IsVisible());
        EXPECT_FALSE(b.bar->IsFloating());
        // The View command of the bar hides it and shows it again.
        w.frame->SendMessage(WM_COMMAND, b.id, 0);
        // The command is a toggle, so it is sent twice: the first send has to hide the bar and the
        // second brings it back, leaving it visible for what follows.
        EXPECT_FALSE(b.bar->IsVisible());
        w.frame->SendMessage(WM_COMMAND, b.id, 0);
        EXPECT_TRUE(b.bar->IsVisible());
    }
    // The output bar's one page is the message log, filling the page area.
    COXTabViewContainer& tabs = w.frame->GetOutputBar().GetTabs();
    ASSERT_EQ(tabs.GetPageCount(), 1);
    EXPECT_EQ(tabs.GetPageTitle(0), L"Messages");
    EXPECT_EQ(tabs.GetPage(0), &w.frame->GetOutputBar().GetMessageLog());
}

TEST(MainFrame, TheMessageLogListFillsItsPageWhenTheBarIsResized) {
    FrameWindows<> w;
    ASSERT_TRUE(w.loaded);
    CMessageLogControl& log = w.frame->GetOutputBar().GetMessageLog();
    // The second size is narrower but taller than the first, so the list has to shrink in one
    // direction and grow in the other; a list that only ever grows would fail.
    for (SIZE size : {SIZE{400, 120}, SIZE{250, 300}}) {
        // The height comes first in this call, hence cy before cx. The layout is recalculated
        // afterwards, so that the new size reaches the windows before they are measured.
        w.frame->GetOutputBar().SetDockedSize(size.cy, size.cx);
        w.frame->RecalcLayout();
        CRect page, list;
        log.GetClientRect(&page);
        log.GetList().GetWindowRect(&list);
        // The list's rectangle comes in screen coordinates while the page's client rectangle
        // starts at 0,0, so it is converted before the two are compared.
        log.ScreenToClient(&list);
        EXPECT_EQ(list, page);
        // Two empty rectangles would be equal as well; this keeps the comparison above from
        // passing on a page with no area.
        EXPECT_GT(page.Height(), 0);
    }
}

TEST(MainFrame, OutputLinesAreAddedSelectedAndCleared) {
    FrameWindows<> w;
    ASSERT_TRUE(w.loaded);
    CListBox& list = w.frame->GetOutputBar().GetMessageLog().GetList();
    CString line;
    // The frame writes one line itself when it opens, so the two lines added below make three, and
    // the newest has index 2.
    ASSERT_EQ(list.GetCount(), 1) << "the opening line";
    list.GetText(0, line);
    EXPECT_EQ(std::wstring(line.GetString()), L"Gyrant Editor opened successfully...");
    EXPECT_EQ(w.frame->GetOutputBar().GetTabs().GetActivePageIndex(), 0);
    w.frame->AddOutput(L"Model checked");
    w.frame->AddOutput(L"Code generated");
    ASSERT_EQ(list.GetCount(), 3);
    // The selection follows the newest line. The null and empty texts sent next must leave both
    // the count and this selection as they are.
    EXPECT_EQ(list.GetCurSel(), 2);
    w.frame->AddOutput(L"");
    w.frame->AddOutput(nullptr);
    EXPECT_EQ(list.GetCount(), 3) << "an empty text adds nothing";
    EXPECT_EQ(list.GetCurSel(), 2) << "nor changes the selected line";
    list.GetText(2, line);
    EXPECT_EQ(std::wstring(line.GetString()), L"Code generated");
    w.frame->ClearOutput();
    EXPECT_EQ(list.GetCount(), 0);
}

TEST(MainFrame, TheRefreshHandsTheActiveDocumentToTheBars) {
    FrameWindows<> w;
    ASSERT_TRUE(w.loaded);
    // With no document open the refresh still runs and leaves the bars holding null.
    w.frame->UpdateViews(1, 0, 0);
    EXPECT_EQ(w.frame->GetWorkspaceBar().GetDocument(), nullptr);
    EXPECT_EQ(w.frame->GetPropertiesBar().GetDocument(), nullptr);
    EXPECT_EQ(w.frame->GetRepresentationBar().GetDocument(), nullptr);
    w.app.OnFileNew();
    w.app.OnFileNew();
    ASSERT_EQ(w.Documents().size(), 2u);
    w.frame->UpdateViews(1, 0, 0);
    // The document created last is the active one, so all three bars get the second of the two,
    // whichever was there before.
    EXPECT_EQ(w.frame->GetWorkspaceBar().GetDocument(), w.Documents()[1]);
    EXPECT_EQ(w.frame->GetPropertiesBar().GetDocument(), w.Documents()[1]);
    EXPECT_EQ(w.frame->GetRepresentationBar().GetDocument(), w.Documents()[1]);
    // Activating the child frame around the first document's view makes that document the active
    // one. The bars hear of it only through the refresh on the next lines.
    POSITION p = w.Documents()[0]->GetFirstViewPosition();
    w.Documents()[0]->GetNextView(p)->GetParentFrame()->ActivateFrame();
    // Other flag values than before are passed on purpose: the workspace bar must be handed the
    // active document with these as well.
    w.frame->UpdateViews(0, 1, 1);
    EXPECT_EQ(w.frame->GetWorkspaceBar().GetDocument(), w.Documents()[0]);
    EXPECT_FALSE(CMainFrame::IsUpdatingViews());
}

// A frame whose bars ask for a refresh while they are being refreshed.
class ReenteringFrame : public CMainFrame {
public:
    // Notes the call and the state of the guard, asks for another refresh, and only then lets the
    // real bars update. Without the guard the nested UpdateViews would come back to this method
    // again and again until the stack ran out.
    void UpdateBars(CDocument* document, int a, int b, int c) override {
        ++barUpdates;
        nestedWhileRunning = IsUpdatingViews();
        UpdateViews(1, 1, 1);
        CMainFrame::UpdateBars(document, a, b, c);
    }
    int barUpdates = 0;
    bool nestedWhileRunning = false;
};

TEST(MainFrame, ARefreshInsideARefreshReturnsAtOnce) {
    FrameWindows<ReenteringFrame> w;
    ASSERT_TRUE(w.loaded);
    w.frame->UpdateViews(1, 0, 0);
    // One call means that the nested request was dropped before it reached UpdateBars, and
    // nestedWhileRunning shows that the guard was up at that moment.
    EXPECT_EQ(w.frame->barUpdates, 1);
    EXPECT_TRUE(w.frame->nestedWhileRunning);
    EXPECT_FALSE(CMainFrame::IsUpdatingViews());
    w.frame->UpdateViews(0, 0, 0);
    EXPECT_EQ(w.frame->barUpdates, 2) << "the guard is cleared after each refresh";
}

TEST(MainFrame, PromptsShowTheTranslatedTextUpToItsLineBreak) {
    // Declared outside the inner block, so that it is destroyed after the frame windows, which
    // still use the test's language table until the block ends.
    editor_languages::EditorLanguagesAfterwards restore;
    SelectFrameTestLanguage();
    {
        FrameWindows<> w;
        ASSERT_TRUE(w.loaded);
        struct Case {
            const char* what;
            UINT id;
            const wchar_t* shown;  // null: the bar keeps its text
        };
        const Case cases[] = {
            {"translated", kTranslatedCommand, L"Testen Sie es"},
            {"untranslated: the key", kUntranslatedCommand, L"ID_NOT_IN_THE_TABLE_STRING"},
            {"no line break: whole", kNoBreakCommand, L"Ganz ohne Umbruch"},
            {"no string-table entry", kEmptyEntryCommand, nullptr},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            // The pane gets a known text before each case, so a prompt that leaves the bar alone
            // can be told from one that shows something.
            w.frame->GetStatusBar().SetPaneText(0, L"before");
            // The main frame answers 0 each time, even when an earlier case has already shown
            // another id; the child frame further down answers the previous id instead.
            EXPECT_EQ(w.frame->SendMessage(WM_SETMESSAGESTRING, c.id, 0), 0);
            EXPECT_EQ(w.StatusText(), c.shown ? c.shown : L"before");
            // Both ids are recorded even for the command without a string-table entry, although
            // the text in the pane does not change then.
            EXPECT_EQ(w.frame->GetLastMessageId(), c.id);
            EXPECT_EQ(w.frame->GetTrackingId(), c.id);
        }
        // An explicit text is shown as it is.
        w.frame->SendMessage(WM_SETMESSAGESTRING, 0, reinterpret_cast<LPARAM>(L"Bereit"));
        EXPECT_EQ(w.StatusText(), L"Bereit");

        // A child frame shows its prompts in the main frame's status bar
        // and answers the id it showed before.
        w.app.OnFileNew();
        auto* child = dynamic_cast<CChildFrame*>(w.frame->MDIGetActive());
        ASSERT_NE(child, nullptr);
        // This first message only gives the child a previous id, so that the next one has
        // something to answer: 41003 comes back when 41000 is sent.
        child->SendMessage(WM_SETMESSAGESTRING, kNoBreakCommand, 0);
        EXPECT_EQ(child->SendMessage(WM_SETMESSAGESTRING, kTranslatedCommand, 0), kNoBreakCommand);
        EXPECT_EQ(w.StatusText(), L"Testen Sie es");
        EXPECT_EQ(child->GetLastMessageId(), kTranslatedCommand);
        child->SendMessage(WM_SETMESSAGESTRING, kUntranslatedCommand, 0);
        EXPECT_EQ(w.StatusText(), L"ID_NOT_IN_THE_TABLE_STRING");
        child->SendMessage(WM_SETMESSAGESTRING, 0, reinterpret_cast<LPARAM>(L"Fertig"));
        EXPECT_EQ(w.StatusText(), L"Fertig");
    }
}

TEST(MainFrame, TooltipsAreTheTextAfterTheLineBreakCutTo79Characters) {
    editor_languages::EditorLanguagesAfterwards restore;
    SelectFrameTestLanguage();
    {
        FrameWindows<> w;
        ASSERT_TRUE(w.loaded);
        struct Case {
            UINT id;
            std::wstring tip;
        };
        // A text without a line break serves whole as the tip, just as it serves whole as the
        // prompt. For the long entry the part before the break, "Lang", is dropped and 79 of the
        // 100 characters after it remain.
        const Case cases[] = {
            {kTranslatedCommand, L"Testen"},
            {kNoBreakCommand, L"Ganz ohne Umbruch"},
            {kUntranslatedCommand, L"ID_NOT_IN_THE_TABLE_STRING"},
            {kLongTipCommand, kLongTip.substr(0, 79)},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.id);
            // Zeroed, so lpszText stays null unless the frame fills it in, and so no flag marks
            // idFrom as a window handle: it is read as the command id.
            NMTTDISPINFOW wide{};
            wide.hdr.hwndFrom = w.frame->GetSafeHwnd();
            wide.hdr.idFrom = c.id;
            wide.hdr.code = TTN_NEEDTEXTW;
            EXPECT_EQ(w.frame->SendMessage(WM_NOTIFY, c.id, reinterpret_cast<LPARAM>(&wide)), 0);
            EXPECT_EQ(std::wstring(wide.lpszText ? wide.lpszText : L""), c.tip);
            // The same request in its narrow form. The frame must answer both codes, as a tooltip
            // control asks with one or the other, and the cut has to give the same text.
            NMTTDISPINFOA narrow{};
            narrow.hdr.hwndFrom = w.frame->GetSafeHwnd();
            narrow.hdr.idFrom = c.id;
            narrow.hdr.code = TTN_NEEDTEXTA;
            w.frame->SendMessage(WM_NOTIFY, c.id, reinterpret_cast<LPARAM>(&narrow));
            EXPECT_EQ(std::string(narrow.lpszText ? narrow.lpszText : ""), platform::WideToUtf8(c.tip));
        }
    }
}

TEST(ChildFrame, OnlyTheFirstActivationOpensMaximised) {
    FrameWindows<> w;
    ASSERT_TRUE(w.loaded);
    // The flag belongs to the class and other tests open child frames too, so it has to be true
    // again by the time a new main frame is up.
    EXPECT_TRUE(CChildFrame::IsFirstActivation());
    w.app.OnFileNew();
    CMDIChildWnd* first = w.frame->MDIGetActive();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->IsZoomed());
    EXPECT_FALSE(CChildFrame::IsFirstActivation());
    // Windows opens a new MDI child maximised when the active one is maximised. The first is
    // therefore restored, so that the second shows the child frame's own rule.
    first->ShowWindow(SW_RESTORE);
    w.app.OnFileNew();
    CMDIChildWnd* second = w.frame->MDIGetActive();
    ASSERT_NE(second, first);
    EXPECT_FALSE(second->IsZoomed());
}

TEST(MainFrame, PrintSetupWithoutADocumentSaysItIsNotImplemented) {
    FrameWindows<> w;
    ASSERT_TRUE(w.loaded);
    platform::ScriptedUiDriver driver;
    // The answer is queued before the command is sent, because the message box is modal and
    // SendMessage returns only once it has been closed.
    driver.MessageBox(IDOK);
    platform::UiDriverScope scope(&driver);
    w.frame->SendMessage(WM_COMMAND, ID_FILE_PRINT_SETUP, 0);
    auto events = driver.Events();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].text, L"Not Implemented Yet");
    EXPECT_EQ(events[0].caption, L"Gyrant Editor");
    EXPECT_EQ(events[0].buttons, std::vector<std::wstring>{L"OK"});
}

// A second start writes "Action" and "LoadModel" and sends 5684 with 1234.
TEST(MainFrame, TheHandOverOfASecondStartOpensOrCreatesAndEmptiesTheKeys) {
    FrameWindows<> w;
    ASSERT_TRUE(w.loaded);
    testing_support::TempDir dir;
    // The model is a real file, since the "FileOpen" rows load it through the application.
    const std::wstring model = platform::Utf8ToWide(dir.write("Pendulum.gyx", "<Scene/>"));
    struct Row {
        const char* what;
        WPARAM code;
        const wchar_t* action;
        std::wstring path;
        size_t documents;     // after the hand-over
        bool newForHost;      // a File New ran, marked for the host
        bool keysEmptied;
    };
    // The rows run in order on one frame, so the document counts carry over: opening gives 1,
    // opening the same file again stays at 1, the new document makes 2, and the other rows add
    // none. Moving a row changes the numbers expected after it.
    const Row rows[] = {
        {"open", 1234, L"FileOpen", model, 1, false, true},
        {"open the same file again", 1234, L"FileOpen", model, 1, false, true},
        {"new for the host", 1234, L"FileNew", L"", 2, true, true},
        {"unknown action", 1234, L"Unknown", model, 2, false, true},
        {"lower-case action", 1234, L"fileopen", model, 2, false, true},
        {"another first parameter", 1235, L"FileNew", model, 2, false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // The application lives through all rows, so its record of File New calls is emptied here;
        // otherwise the "FileNew" row would still show in the later ones.
        w.app.newForHost.clear();
        w.app.WriteProfileString(L"Commandline", L"Action", row.action);
        w.app.WriteProfileString(L"Commandline", L"LoadModel", row.path.c_str());
        // SendMessage returns after the frame has handled the message, so the documents and the
        // keys can be checked directly. The answer is 0 for an unknown action and for a foreign
        // first parameter too.
        EXPECT_EQ(w.frame->SendMessage(CMainFrame::kHandOverMessage, row.code, 0), 0);
        EXPECT_EQ(w.Documents().size(), row.documents);
        EXPECT_EQ(w.app.newForHost, row.newForHost ? std::vector<bool>{true} : std::vector<bool>{});
        // The mark for the host lasts only while File New runs; left standing, it would also apply
        // to a document that the user creates later.
        EXPECT_FALSE(multibody::IsFileNewForHost());
        if (row.keysEmptied) {
            // The default "missing" would come back if the key were gone, so the hand-over has to
            // leave both keys in place and clear their values.
            EXPECT_EQ(w.app.GetProfileString(L"Commandline", L"Action", L"missing"), L"");
            EXPECT_EQ(w.app.GetProfileString(L"Commandline", L"LoadModel", L"missing"), L"");
        } else {
            EXPECT_EQ(w.app.GetProfileString(L"Commandline", L"Action", L""), row.action);
        }
    }
    ASSERT_FALSE(w.Documents().empty());
    // The first document is the one that the first row opened. The files are compared rather than
    // the path texts, so a different spelling of the same path does not matter.
    EXPECT_TRUE(platform::IsSameFile(w.Documents()[0]->GetPathName().GetString(), model));
}

}  // namespace main_frame_test
