// The "Workspace" bar: its container with the fixed style, the two tabs
// with their icons and the Library page in front, and the tab titles that
// follow the language at the next refresh (the English codes counting as
// one language).
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "EditorLanguages.h"
#include "FrameFixture.h"
#include "foundation/LanguageToggle.h"
#include "multibody/TreeViewBar.h"
#include "platform/text.h"
#include "testing/TempDir.h"

namespace workspace_bar_test {

// An empty document type: the tests need only its runtime class, from which the framework can
// create the object by itself.
class WorkspaceTestDoc : public CDocument {
    DECLARE_DYNCREATE(WorkspaceTestDoc)
};
IMPLEMENT_DYNCREATE(WorkspaceTestDoc, CDocument)

class WorkspaceTestView : public CView {
    DECLARE_DYNCREATE(WorkspaceTestView)
public:
    // CView leaves OnDraw pure virtual, so the view needs this empty body to be created at all.
    void OnDraw(CDC*) override {}
};
IMPLEMENT_DYNCREATE(WorkspaceTestView, CView)

struct WorkspaceBar : ::testing::Test {
    WorkspaceBar() : windows(RUNTIME_CLASS(WorkspaceTestDoc), RUNTIME_CLASS(WorkspaceTestView)) {}
    // A fatal failure here keeps the test body from running, so the tests can use the frame
    // without checking it again.
    void SetUp() override {
        ASSERT_TRUE(windows.loaded);
        languages = testing_support::TestHome() + "/workspace_bar.lan";
        // The stream is a temporary, closed at the end of this statement, so the file is complete
        // before Select has it read. English carries no messages of its own; German names both
        // tabs.
        std::ofstream(languages) << R"(<?xml version="1.0" encoding="UTF-8"?>
<Languages>
 <Language name="English" code="UK"/>
 <Language name="German-Deutsch" code="DE">
  <Message name="IDS_MODEL_STRING">Modell</Message>
  <Message name="IDS_LIBRARY_STRING">Bibliothek</Message>
 </Language>
</Languages>
)";
    }
    // Runs after a failed test too. Select changes the global g_languageToggle, which outlives the
    // fixture and would carry over into later tests.
    void TearDown() override {
        editor_languages::UseEditorLanguages();
    }
    void Select(const wchar_t* code, const wchar_t* name) {
        // A failed assertion leaves only this helper; the calling test goes on.
        ASSERT_EQ(1, g_languageToggle.SetLanguage(LanguageIdentity(code, name), platform::Utf8ToWide(languages).c_str()));
    }
    CTreeViewBar& Bar() { return windows.frame->GetWorkspaceBar(); }
    frame_test::Windows<> windows;
    std::string languages;
};

TEST_F(WorkspaceBar, TwoTabsWithTheirIconsAndTheLibraryInFront) {
    My3DTabViewContainer& tabs = Bar().GetContainer();
    ASSERT_EQ(2, tabs.GetPageCount());
    EXPECT_EQ(L"Model", tabs.GetPageTitle(0));
    EXPECT_EQ(L"Library", tabs.GetPageTitle(1));
    EXPECT_EQ(&Bar().GetModelPage(), tabs.GetPage(0));
    EXPECT_EQ(&Bar().GetLibraryPage(), tabs.GetPage(1));
    // The page in front is the second tab, not the first one added.
    EXPECT_EQ(1, tabs.GetActivePageIndex());
    EXPECT_TRUE(Bar().GetLibraryPage().IsWindowVisible());
    EXPECT_FALSE(Bar().GetModelPage().IsWindowVisible());
    EXPECT_EQ(&Bar().GetImages(), tabs.GetImageList());
    EXPECT_EQ(2, Bar().GetImages().GetImageCount());
    EXPECT_EQ(0, tabs.GetPageImage(0));
    EXPECT_EQ(1, tabs.GetPageImage(1));
    EXPECT_EQ(0x40u, Bar().GetModelPage().GetExStyle() & 0x40u);
    EXPECT_EQ(static_cast<int>(AFX_IDW_PANE_FIRST), tabs.GetDlgCtrlID());
    // WS_CLIPSIBLINGS is masked out, so the comparison holds whether or not the window has it.
    EXPECT_EQ(My3DTabViewContainer::kStyle, tabs.GetStyle() & ~WS_CLIPSIBLINGS);
    // The container fills the bar.
    CRect client, area;
    Bar().GetClientRect(&client);
    tabs.GetWindowRect(&area);
    // GetWindowRect gives screen coordinates and GetClientRect the bar's own, so the area is
    // converted before the two are compared.
    Bar().ScreenToClient(&area);
    EXPECT_EQ(client, area);
}

TEST_F(WorkspaceBar, TheContainerKeepsItsStyleWhateverTheCallerGives) {
    // No style, the bare child style, and one with extra bits: all three must end in the same
    // kStyle.
    for (DWORD style : {DWORD{0}, DWORD{WS_CHILD}, DWORD{WS_CHILD | WS_BORDER | WS_VSCROLL}}) {
        My3DTabViewContainer tabs;
        ASSERT_TRUE(tabs.Create(&Bar(), RECT{0, 0, 50, 50}, style, 77));
        EXPECT_EQ(My3DTabViewContainer::kStyle, tabs.GetStyle() & ~WS_CLIPSIBLINGS) << style;
        // Removes this extra child from the shared bar before the next style is tried.
        tabs.DestroyWindow();
    }
}

TEST_F(WorkspaceBar, TabTitlesFollowTheLanguageAtTheNextRefresh) {
    My3DTabViewContainer& tabs = Bar().GetContainer();
    Select(L"UK", L"English");
    // Brings the titles up to date with English first, so the next refresh has no earlier change
    // left to apply.
    Bar().Update(nullptr, 0, 0, 0);
    // A marker: a refresh that rewrites the titles would replace it, so its survival shows that UK
    // to EN was not taken as a change.
    tabs.SetPageTitle(0, L"by hand");
    Select(L"EN", L"English");
    Bar().Update(nullptr, 0, 0, 0);
    EXPECT_EQ(L"by hand", tabs.GetPageTitle(0)) << "UK and EN of one name are one language";
    Select(L"DE", L"");
    // Selecting alone leaves the tabs untouched; the Update below brings in the German titles.
    EXPECT_EQ(L"by hand", tabs.GetPageTitle(0)) << "only at the next refresh";
    Bar().Update(nullptr, 0, 0, 0);
    EXPECT_EQ(L"Modell", tabs.GetPageTitle(0));
    EXPECT_EQ(L"Bibliothek", tabs.GetPageTitle(1));
}

}  // namespace workspace_bar_test
