// The shared mask interface with an editor of the test's own: the texts that
// reach the editor, the one-editor rule, a ShowEditor from inside a running
// one, and an editor whose window cannot be made.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "masks/MaskInterface.h"
#include "platform/dlgres.h"
#include "platform/winapi.h"

namespace {

// What the test's editors saw and did.
struct EditorLog {
    std::wstring selectedFrom;
    // Taken inside Open, to show that the texts are in place before the editor runs.
    std::wstring implementationWhileOpening;
    // Raised by the constructor and lowered by the destructor, so an editor that is left over or
    // deleted too often shows up here.
    int alive = 0;
    bool openFails = false;
    std::function<void()> whileOpen;  // run inside Open, as a modal loop would
    std::wstring generated = L"generated";
};
// Global because MakeTestEditor takes no arguments and could not be handed a log.
EditorLog g_log;

class TestEditor final : public masks::MaskEditor {
public:
    TestEditor() { ++g_log.alive; }
    ~TestEditor() override { --g_log.alive; }
    // A wanted failure returns before a window exists. Otherwise the window is made first, so the
    // hook runs while the editor is half open.
    bool Open() override {
        if (g_log.openFails) return false;
        window = CreateWindowExW(0, WC_STATIC, L"Test editor", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, nullptr,
                                 nullptr, nullptr, nullptr);
        g_log.implementationWhileOpening = masks::ImplementationText().Text();
        if (g_log.whileOpen) g_log.whileOpen();
        return window != nullptr;
    }
    HWND Window() const override { return window; }
    // The 7 differs from the 0 that ShowEditor gives when it shows nothing, so the tests can tell
    // the two results apart.
    int SelectFromText(const MyString& text) override {
        g_log.selectedFrom = text.Text();
        return 7;
    }
    void CopyGeneratedText(MyString& text) override { text.AssignWide(g_log.generated.c_str()); }

    // The destructor leaves the window alone; the tests expect it to be gone once another editor
    // has taken over.
    HWND window = nullptr;
};

std::unique_ptr<masks::MaskEditor> MakeTestEditor() { return std::make_unique<TestEditor>(); }

class MaskInterface : public ::testing::Test {
protected:
    // The texts outlive an editor and would leak from one test into the next. They are cleared
    // with "" because a null would keep the earlier text.
    void SetUp() override {
        g_log = EditorLog{};
        for (auto set : {masks::SetTypeText, masks::SetIconText, masks::SetHeadingText, masks::SetImplementationText})
            set("");
    }
    // The editor has to be closed before the count is checked, or a test that leaves one open
    // would fail here.
    void TearDown() override {
        masks::CloseEditor();
        masks::RegisterReadyMessage(nullptr, 0, 0, 0);
        EXPECT_EQ(g_log.alive, 0);
    }
    static HWND EditorWindow() {
        masks::MaskEditor* editor = masks::CurrentEditor();
        return editor ? editor->Window() : nullptr;
    }
};

TEST_F(MaskInterface, TheTextsArriveDecodedAndJoinedAndANullTextKeepsTheEarlierOne) {
    masks::SetTypeText("Typ \xC3\xA4 ");                       // "Typ ä "
    masks::SetIconText("\xE2\x82\xAC");                        // "€"
    masks::SetHeadingText("-");
    masks::SetImplementationText("// /tmp/m\xC3\xB6tors.csv\n");  // "ö"
    EXPECT_EQ(masks::ShowEditor(&MakeTestEditor), 7) << "the editor's selection is the result";
    EXPECT_EQ(g_log.implementationWhileOpening, L"// /tmp/m\u00F6tors.csv\n") << "set before the window is made";
    EXPECT_EQ(g_log.selectedFrom, L"Typ \u00E4 \u20AC-// /tmp/m\u00F6tors.csv\n");
    EXPECT_EQ(std::wstring(masks::ElementText().Text()), g_log.selectedFrom);

    // After four nulls only the heading is set anew, so the next joined text may differ in that
    // one character.
    for (auto set : {masks::SetTypeText, masks::SetIconText, masks::SetHeadingText, masks::SetImplementationText})
        set(nullptr);
    masks::SetHeadingText("+");
    masks::ShowEditor(&MakeTestEditor);
    EXPECT_EQ(g_log.selectedFrom, L"Typ \u00E4 \u20AC+// /tmp/m\u00F6tors.csv\n");
    EXPECT_EQ(g_log.alive, 1);

    masks::CloseEditor();
    EXPECT_TRUE(masks::ElementText().IsEmpty());
    EXPECT_EQ(std::wstring(masks::TypeText().Text()), L"Typ \u00E4 ") << "the element texts stay";
}

TEST_F(MaskInterface, AnEarlierEditorGoesWhetherShownOrHidden) {
    ASSERT_EQ(masks::ShowEditor(&MakeTestEditor), 7);
    const HWND first = EditorWindow();
    ASSERT_TRUE(IsWindow(first));
    // The first replacement meets a hidden window, the second, further down, a visible one.
    ShowWindow(first, SW_HIDE);  // as OK or Cancel leave it
    masks::ShowEditor(&MakeTestEditor);
    EXPECT_FALSE(IsWindow(first));
    EXPECT_NE(EditorWindow(), first);
    EXPECT_EQ(g_log.alive, 1);

    const HWND second = EditorWindow();
    masks::ShowEditor(&MakeTestEditor);
    EXPECT_FALSE(IsWindow(second));
    EXPECT_EQ(g_log.alive, 1);
}

TEST_F(MaskInterface, AShowEditorInsideARunningOneAnswersZeroAndLeavesTheEditors) {
    ASSERT_EQ(masks::ShowEditor(&MakeTestEditor), 7);
    const HWND before = EditorWindow();
    // Starts at -1 so that the 0 expected below can only come from the inner call.
    int inner = -1;
    g_log.whileOpen = [&] {
        g_log.whileOpen = nullptr;
        inner = masks::ShowEditor(&MakeTestEditor);
    };
    EXPECT_EQ(masks::ShowEditor(&MakeTestEditor), 7);
    EXPECT_EQ(inner, 0);
    // The earlier editor is gone and the outer call's editor remains, which makes one.
    EXPECT_EQ(g_log.alive, 1) << "the inner call made and deleted nothing";
    EXPECT_FALSE(IsWindow(before));
    EXPECT_TRUE(IsWindow(EditorWindow()));
}

TEST_F(MaskInterface, AnEditorWhoseWindowCannotBeMadeIsNotKept) {
    g_log.openFails = true;
    EXPECT_EQ(masks::ShowEditor(&MakeTestEditor), 0);
    EXPECT_EQ(masks::CurrentEditor(), nullptr);
    EXPECT_EQ(g_log.alive, 0);
    EXPECT_EQ(masks::GetFullText(), nullptr);
    // A null factory is answered like a failed Open, with 0.
    EXPECT_EQ(masks::ShowEditor(nullptr), 0);
}

TEST_F(MaskInterface, TheHandedOutTextOutlivesTheEditor) {
    EXPECT_EQ(masks::GetFullText(), nullptr) << "no editor yet";
    masks::ShowEditor(&MakeTestEditor);
    // Changed after the editor was shown: GetFullText must ask the editor when called and not
    // reuse a text from ShowEditor.
    g_log.generated = L"x = \u00B5;";
    const char* text = masks::GetFullText();
    ASSERT_NE(text, nullptr);
    // The wide micro sign comes back as two UTF-8 bytes.
    EXPECT_STREQ(text, "x = \xC2\xB5;");
    masks::CloseEditor();
    EXPECT_EQ(masks::GetFullText(), nullptr);
    // Reads through the old pointer on purpose: neither closing the editor nor the GetFullText
    // call that returned null may disturb the text already handed out.
    EXPECT_STREQ(text, "x = \xC2\xB5;");
    EXPECT_STREQ(masks::EmptyHeadingText(), "");
}

}  // namespace
