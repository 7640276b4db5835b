// The editor's document template in its frames: a file that is open already
// is activated and not read again, whatever name reaches it (relative,
// linked), while a name that differs in case is another file; an untouched
// untitled document takes the file into its window, a modified one does
// not. Each row: an action, then the documents, the frames, the active
// document and how often each file was read.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <unistd.h>

#include "FrameFixture.h"
#include "platform/files.h"
#include "platform/text.h"
#include "platform/uidriver.h"
#include "testing/ScriptedUiDriver.h"
#include "testing/TempDir.h"

namespace template_test {

std::map<std::wstring, int> g_templateReads;  // reads by the document's file name

class TemplateTestDoc : public CDocument {
    DECLARE_DYNCREATE(TemplateTestDoc)
public:
    BOOL OnOpenDocument(LPCWSTR path) override {
        std::wstring name(path);
        name = name.substr(name.find_last_of(L'/') + 1);
        ++g_templateReads[name];
        return CDocument::OnOpenDocument(path);
    }
};
IMPLEMENT_DYNCREATE(TemplateTestDoc, CDocument)

class TemplateTestView : public CView {
    DECLARE_DYNCREATE(TemplateTestView)
public:
    void OnDraw(CDC*) override {}
};
IMPLEMENT_DYNCREATE(TemplateTestView, CView)

struct TemplateWindows : frame_test::Windows<> {
    TemplateWindows() : Windows(RUNTIME_CLASS(TemplateTestDoc), RUNTIME_CLASS(TemplateTestView)) {
        g_templateReads.clear();
        a = platform::Utf8ToWide(dir.write("A.gyx", "<Scene/>"));
        b = platform::Utf8ToWide(dir.write("B.gyx", "<Scene/>"));
        bLower = platform::Utf8ToWide(dir.write("b.gyx", "<Scene/>"));
        c = platform::Utf8ToWide(dir.write("C.gyx", "<Scene/>"));
        EXPECT_EQ(symlink(dir.file("A.gyx").c_str(), dir.file("linked.gyx").c_str()), 0);
    }
    CDocument* Open(const std::wstring& path) { return app.OpenDocumentFile(path.c_str()); }
    CDocument* OpenInTemplate(const std::wstring& path) { return docs->OpenDocumentFile(path.c_str()); }
    testing_support::TempDir dir;
    std::wstring a, b, bLower, c;
};

TEST(DocumentTemplate, TheEditorsDocumentStringAndTitle) {
    TemplateWindows w;
    ASSERT_TRUE(w.loaded);
    CString part;
    ASSERT_TRUE(w.docs->GetDocString(part, DocStringIndex::filterName));
    EXPECT_EQ(std::wstring(part.GetString()), L"Veltra Gyrant Files (*.gyx)");
    ASSERT_TRUE(w.docs->GetDocString(part, DocStringIndex::filterExt));
    EXPECT_EQ(std::wstring(part.GetString()), L".gyx");
    ASSERT_TRUE(w.docs->GetDocString(part, DocStringIndex::regFileTypeId));
    EXPECT_EQ(std::wstring(part.GetString()), L"Gyrant.Model");
    EXPECT_FALSE(w.docs->GetDocString(part, DocStringIndex::windowTitle));
    w.app.OnFileNew();
    ASSERT_EQ(w.Documents().size(), 1u);
    EXPECT_EQ(std::wstring(w.Documents()[0]->GetTitle().GetString()), L"MechanicsModel1");
    CString title;
    w.frame->GetWindowText(title);
    EXPECT_EQ(std::wstring(title.GetString()).rfind(L"Gyrant Editor", 0), 0u);
}

TEST(DocumentTemplate, OpenFilesActivateTheirDocumentByAnyNameOfTheFile) {
    TemplateWindows w;
    ASSERT_TRUE(w.loaded);
    CDocument* first = nullptr;
    CDocument* second = nullptr;
    struct Row {
        const char* action;
        std::function<CDocument*()> run;
        size_t documents;
        std::function<CDocument*()> active;
        int readsOfA, readsOfB;
    };
    const std::string before = platform::CurrentFolder();
    const Row rows[] = {
        {"open A", [&] { return first = w.Open(w.a); }, 1, [&] { return first; }, 1, 0},
        {"open B", [&] { return second = w.Open(w.b); }, 2, [&] { return second; }, 1, 1},
        {"A again, modified",
         [&] {
             first->SetModifiedFlag();
             return w.Open(w.a);
         },
         2, [&] { return first; }, 1, 1},
        {"B again through the template", [&] { return w.OpenInTemplate(w.b); }, 2, [&] { return second; }, 1, 1},
        {"b: another file", [&] { return w.Open(w.bLower); }, 3, [&] { return w.Documents().back(); }, 1, 1},
        {"A by a link", [&] { return w.OpenInTemplate(platform::Utf8ToWide(w.dir.file("linked.gyx"))); }, 3,
         [&] { return first; }, 1, 1},
        {"A by a relative name",
         [&] {
             platform::ChangeCurrentFolder(w.dir.path());
             CDocument* d = w.OpenInTemplate(L"./A.gyx");
             platform::ChangeCurrentFolder(before);
             return d;
         },
         3, [&] { return first; }, 1, 1},
        {"A with a dotted path", [&] { return w.Open(platform::Utf8ToWide(w.dir.file("sub/../A.gyx"))); }, 3,
         [&] { return first; }, 1, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.action);
        CDocument* answered = row.run();
        EXPECT_EQ(w.Documents().size(), row.documents);
        EXPECT_EQ(w.FrameCount(), static_cast<int>(row.documents));
        EXPECT_EQ(answered, row.active());
        EXPECT_EQ(w.Active(), row.active());
        EXPECT_EQ(g_templateReads[L"A.gyx"], row.readsOfA);
        EXPECT_EQ(g_templateReads[L"B.gyx"], row.readsOfB);
    }
    EXPECT_TRUE(first->IsModified()) << "activating keeps the changes";
    EXPECT_EQ(g_templateReads[L"b.gyx"], 1);
}

TEST(DocumentTemplate, AnUntouchedNewDocumentIsReusedAndAModifiedOneIsNot) {
    TemplateWindows w;
    ASSERT_TRUE(w.loaded);
    w.app.OnFileNew();
    ASSERT_EQ(w.Documents().size(), 1u);
    CDocument* untitled = w.Documents()[0];
    CFrameWnd* frame = w.frame->GetActiveFrame();
    // The file goes into the untitled document's window.
    EXPECT_EQ(w.Open(w.a), untitled);
    EXPECT_EQ(w.Documents().size(), 1u);
    EXPECT_EQ(w.frame->GetActiveFrame(), frame);
    EXPECT_TRUE(platform::IsSameFile(untitled->GetPathName().GetString(), w.a));
    EXPECT_EQ(std::wstring(untitled->GetTitle().GetString()), L"A.gyx");
    EXPECT_EQ(g_templateReads[L"A.gyx"], 1);

    // A modified untitled document keeps its window: the file opens anew.
    w.app.OnFileNew();
    ASSERT_EQ(w.Documents().size(), 2u);
    CDocument* changed = w.Documents()[1];
    changed->SetModifiedFlag();
    CDocument* opened = w.Open(w.b);
    EXPECT_NE(opened, changed);
    EXPECT_EQ(w.Documents().size(), 3u);
    EXPECT_EQ(w.FrameCount(), 3);
    EXPECT_TRUE(changed->GetPathName().IsEmpty());

    // An untouched untitled document after an open one of the same file:
    // the open one is activated, the untitled one stays untitled.
    w.app.OnFileNew();
    CDocument* fresh = w.Documents().back();
    EXPECT_EQ(w.Open(w.a), untitled);
    EXPECT_TRUE(fresh->GetPathName().IsEmpty());
    EXPECT_EQ(g_templateReads[L"A.gyx"], 1);

    // A reused document that cannot read the file: null, and nothing new.
    const size_t count = w.Documents().size();
    EXPECT_EQ(w.Open(platform::Utf8ToWide(w.dir.file("missing.gyx"))), nullptr);
    EXPECT_EQ(w.Documents().size(), count);
    EXPECT_TRUE(fresh->GetPathName().IsEmpty());
}

// The main frame's caption names the active child's document after the
// frame's title, each child frame's caption its document (numbered when the
// document has more than one window), through New, Open into the untouched
// window, activation, New Window, closing a window, Save As and closing.
// The untitled name is the template's base name with the template's count.
TEST(DocumentTemplate, TheCaptionsNameTheActiveDocumentAndEachWindowsDocument) {
    TemplateWindows w;
    ASSERT_TRUE(w.loaded);
    platform::ScriptedUiDriver driver;
    platform::UiDriverScope scope(&driver);
    auto caption = [](CWnd* window) {
        CString text;
        window->GetWindowText(text);
        return std::wstring(text.GetString());
    };
    // The child frames' captions, by document and view.
    auto children = [&] {
        std::vector<std::wstring> all;
        for (CDocument* d : w.Documents()) {
            POSITION p = d->GetFirstViewPosition();
            while (p) all.push_back(caption(d->GetNextView(p)->GetParentFrame()));
        }
        return all;
    };
    auto frameOf = [](CDocument* d, int index = 0) {
        POSITION p = d->GetFirstViewPosition();
        CView* v = d->GetNextView(p);
        while (index-- > 0) v = d->GetNextView(p);
        return static_cast<CMDIChildWnd*>(v->GetParentFrame());
    };
    const std::wstring saved = platform::Utf8ToWide(w.dir.file("Saved.gyx"));
    CDocument* a = nullptr;
    CDocument* second = nullptr;
    struct Row {
        const char* action;
        std::function<void()> run;
        std::wstring main;
        std::vector<std::wstring> children;
    };
    const Row rows[] = {
        {"no document", [] {}, L"Gyrant Editor", {}},
        {"New", [&] { w.app.OnFileNew(); }, L"Gyrant Editor - MechanicsModel1", {L"MechanicsModel1"}},
        {"A opened into the untouched window", [&] { a = w.Open(w.a); }, L"Gyrant Editor - A.gyx", {L"A.gyx"}},
        {"New again",
         [&] {
             w.app.OnFileNew();
             second = w.Documents().back();
         },
         L"Gyrant Editor - MechanicsModel2",
         {L"A.gyx", L"MechanicsModel2"}},
        {"A's window activated", [&] { frameOf(a)->MDIActivate(); }, L"Gyrant Editor - A.gyx",
         {L"A.gyx", L"MechanicsModel2"}},
        {"the second window activated, then A by opening its file again",
         [&] {
             frameOf(second)->MDIActivate();
             EXPECT_EQ(caption(w.frame), L"Gyrant Editor - MechanicsModel2");
             w.Open(w.a);
         },
         L"Gyrant Editor - A.gyx",
         {L"A.gyx", L"MechanicsModel2"}},
        {"New Window of A",
         [&] { w.frame->SendMessage(WM_COMMAND, ID_WINDOW_NEW, 0); },
         L"Gyrant Editor - A.gyx",
         {L"A.gyx:1", L"A.gyx:2", L"MechanicsModel2"}},
        {"A's first window closed", [&] { platform::user::Close(frameOf(a)->GetSafeHwnd()); },
         L"Gyrant Editor - A.gyx", {L"A.gyx", L"MechanicsModel2"}},
        {"the second document saved under another name",
         [&] {
             frameOf(second)->MDIActivate();
             driver.File(saved);
             second->OnFileSaveAs();
         },
         L"Gyrant Editor - Saved.gyx",
         {L"A.gyx", L"Saved.gyx"}},
        {"A activated and closed",
         [&] {
             frameOf(a)->MDIActivate();
             a->OnCloseDocument();
         },
         L"Gyrant Editor - Saved.gyx",
         {L"Saved.gyx"}},
        {"all closed", [&] { w.app.CloseAllDocuments(FALSE); }, L"Gyrant Editor", {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.action);
        row.run();
        EXPECT_EQ(caption(w.frame), row.main);
        EXPECT_EQ(children(), row.children);
    }
    EXPECT_TRUE(driver.Finished());
}

}  // namespace template_test
