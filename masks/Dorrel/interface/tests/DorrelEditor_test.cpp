// The perceptron editor driven as a person drives it: names entered in the
// name dialog through the UI driver, OK's checks and messages, and the texts
// the description then gives.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "dorrel/DorrelEditor.h"
#include "dorrel/DorrelTexts.h"
#include "masks/MaskInterface.h"
#include "platform/commctrl.h"
#include "platform/paint.h"
#include "platform/text.h"
#include "platform/uidriver.h"
#include "platform/winapi.h"
#include "testing/ImageCompare.h"
#include "testing/MaskLibrary.h"
#include "testing/ScriptedUiDriver.h"
#include "testing/TestData.h"

using dorrel::CDorrelEditor;
using dorrel::DorrelDescription;
namespace user = platform::user;

namespace {

// Each test opens a CDorrelEditor on the fixture's description, with a host window registered to
// receive kReady. Clicks and typed text go to the dialog's controls, while a scripted driver
// answers the name dialog and the message boxes that they open. Results are read from the list
// boxes, the description and the messages posted to the host. The lists show pending edits and the
// description shows what OK stored, so a refused or cancelled edit is seen as a difference between
// the two. Tests that need another starting description call TearDown, replace it and call SetUp
// again.
constexpr UINT kReady = WM_APP + 23;

// Reads the list box in display order, so a comparison with a vector checks the sorting as well as
// the contents. An empty list gives an empty vector.
std::vector<std::wstring> ListEntries(HWND d, int id) {
    std::vector<std::wstring> entries;
    HWND list = user::Control(d, id);
    const int count = int(SendMessageW(list, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        // LB_GETTEXT takes no buffer length, so an entry may have at most 127 characters and the
        // terminator.
        wchar_t text[128] = {};
        SendMessageW(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text));
        entries.push_back(text);
    }
    return entries;
}

// Tests may call TearDown and SetUp themselves in the middle of a test. Each such pair must leave
// an open editor behind, because the framework runs TearDown once more at the end.
class DorrelEditorTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The popup is created without WS_VISIBLE and is never shown. It exists only to own a
        // message queue entry point for the ready message.
        target = CreateWindowExW(0, WC_STATIC, L"host", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
        // Registered before the editor opens, so that a successful OK already has a window to post
        // to.
        masks::RegisterReadyMessage(target, kReady, 3, 4);
        Open();
    }
    void Open() {
        // The editor gets a pointer to the fixture's description, not one of its own, which lets
        // the tests see what OK stored.
        editor = std::make_unique<CDorrelEditor>(&description);
        ASSERT_TRUE(editor->Create(CDorrelEditor::IDD, nullptr));
        editor->ShowWindow(SW_SHOW);
        d = editor->GetSafeHwnd();
    }
    // The dialog window goes before its object, and the registration is cleared before the host is
    // destroyed, so no ready message can be aimed at a dead window. The window check allows for an
    // editor whose window is already gone.
    void TearDown() override {
        if (editor && editor->GetSafeHwnd()) editor->DestroyWindow();
        editor.reset();
        masks::RegisterReadyMessage(nullptr, 0, 0, 0);
        DestroyWindow(target);
    }
    // Tests expect 1 after an accepted OK and 0 after a refusal, a cancel or a close. The
    // message's two parameters are fetched but not compared.
    int Ready() {
        WPARAM w = 0;
        LPARAM l = 0;
        return testing_support::TakePostedMessages(target, kReady, &w, &l);
    }
    // Clicks Add Input or Add Output and types the name into the name dialog.
    std::vector<platform::UiEvent> AddName(int button, const std::wstring& name, bool messageBox = false) {
        platform::ScriptedUiDriver driver;
        // The answers must be scripted before the click, since the dialog opens and closes while
        // the click is being handled. The first step types the name and the second presses the
        // dialog's OK. The name is captured by value, so the step holds its own copy.
        driver.Dialog(L"Enter Name", {[name](HWND n) { user::SetText(n, dorrel::CEnterNameDialog::kName, name); },
                                      [](HWND n) { user::Click(n, IDOK); }});
        // Queued after the dialog's steps, because the editor's complaint about a name follows the
        // dialog's OK.
        if (messageBox) driver.MessageBox(IDOK);
        {
            // The inner block limits the driver to this one click, and its events are read once
            // the scope has ended.
            platform::UiDriverScope scope(&driver);
            user::Click(d, button);
        }
        return driver.Events();
    }
    // OK with a message box answered; the boxes' texts.
    std::vector<std::wstring> ClickOk() {
        platform::ScriptedUiDriver driver;
        // The answer is scripted whether or not a box is expected. An empty result therefore means
        // that OK raised no objection, and a refusal comes back as text such as "Error: No Inputs
        // are given".
        driver.MessageBox(IDOK);
        {
            platform::UiDriverScope scope(&driver);
            user::Click(d, IDOK);
        }
        std::vector<std::wstring> texts;
        for (const platform::UiEvent& e : driver.Events())
            if (e.kind == platform::UiEvent::Kind::MessageBox) texts.push_back(e.caption + L": " + e.text);
        return texts;
    }

    // Declared before the editor, so it is destroyed after it and the editor's pointer stays valid
    // throughout.
    DorrelDescription description;
    std::unique_ptr<CDorrelEditor> editor;
    HWND d = nullptr;
    HWND target = nullptr;
};

}  // namespace

TEST_F(DorrelEditorTest, NamesAreListedWithoutRegardToCaseAndStoredSo) {
    // The default description has one input, Input0. Removing it leaves just the three typed names
    // to compare.
    user::Click(d, CDorrelEditor::kDeleteInput);
    AddName(CDorrelEditor::kAddInput, L"b");
    AddName(CDorrelEditor::kAddInput, L"a");
    AddName(CDorrelEditor::kAddInput, L"C");
    // Typed as b, a, C. Ordering by character code would put C first, since capitals come before
    // small letters there.
    EXPECT_EQ(ListEntries(d, CDorrelEditor::kInputs), (std::vector<std::wstring>{L"a", L"b", L"C"}));
    EXPECT_TRUE(ClickOk().empty());
    EXPECT_EQ(Ready(), 1);
    ASSERT_EQ(description.GetNrOfInputs(), 3);
    // The stored index follows the list's order, not the order of typing: a was typed second but
    // is input 0.
    EXPECT_EQ(platform::WideToUtf8(description.InputName(0).Text()), "a");
    EXPECT_EQ(platform::WideToUtf8(description.InputName(1).Text()), "b");
    EXPECT_EQ(platform::WideToUtf8(description.InputName(2).Text()), "C");
    EXPECT_FALSE(IsWindowVisible(d));
}

TEST_F(DorrelEditorTest, TheNameRule) {
    struct NameCase {
        const wchar_t* name;
        bool accepted;
    };
    const NameCase cases[] = {{L"1x", false}, {L"x y", false}, {L"", false}, {L"a\tb", false},
                              {L"q\"", false}, {L"x1", true},   {L"_1", true},
                              // Characters of the model text's syntax.
                              {L"x;y", false}, {L"it's", false}, {L"a%b", false}, {L"v-1", false},
                              {L"x_\u00e4", true}};
    for (const NameCase& c : cases) {
        SCOPED_TRACE(platform::WideToUtf8(c.name));
        // Counted afresh for each case, because the accepted names stay in the list and the cases
        // share one editor.
        const int before = int(ListEntries(d, CDorrelEditor::kOutputs).size());
        // A box is scripted just for the names that should be refused. The loop below then counts
        // the boxes: one for a refused name, none for an accepted one.
        const std::vector<platform::UiEvent> events = AddName(CDorrelEditor::kAddOutput, c.name, !c.accepted);
        const std::vector<std::wstring> outputs = ListEntries(d, CDorrelEditor::kOutputs);
        EXPECT_EQ(int(outputs.size()), before + (c.accepted ? 1 : 0));
        int boxes = 0;
        for (const platform::UiEvent& e : events) {
            if (e.kind != platform::UiEvent::Kind::MessageBox) continue;
            ++boxes;
            EXPECT_EQ(e.caption, L"Error");
            EXPECT_EQ(e.text, L"The chosen name is not valid");
        }
        EXPECT_EQ(boxes, c.accepted ? 0 : 1);
    }
    // The rule is also asked directly, without the dialog, since it is a free function.
    EXPECT_TRUE(dorrel::SignalNameValid(L"x1"));
    EXPECT_FALSE(dorrel::SignalNameValid(L"9"));
}

// A name that either list holds already would declare its port twice; a
// name differing in case is another name.
TEST_F(DorrelEditorTest, ANameAlreadyInEitherListIsRefused) {
    struct TakenCase {
        int button;
        const wchar_t* name;
        bool accepted;
    };
    // The order matters, as all cases share one editor. The input x_error is accepted in the last
    // case but one, and that is why the output x is then refused: its error port would be named
    // x_error too.
    const TakenCase cases[] = {{CDorrelEditor::kAddInput, L"Input0", false},
                               {CDorrelEditor::kAddInput, L"Output0", false},
                               {CDorrelEditor::kAddOutput, L"Input0", false},
                               {CDorrelEditor::kAddOutput, L"Output0", false},
                               {CDorrelEditor::kAddInput, L"input0", true},
                               // Output0's error port, the submodel's own names
                               // and the language's words.
                               {CDorrelEditor::kAddInput, L"Output0_error", false},
                               {CDorrelEditor::kAddOutput, L"delayed", false},
                               {CDorrelEditor::kAddInput, L"dorrelId", false},
                               {CDorrelEditor::kAddOutput, L"time", false},
                               {CDorrelEditor::kAddInput, L"x_error", true},
                               {CDorrelEditor::kAddOutput, L"x", false}};
    for (const TakenCase& c : cases) {
        SCOPED_TRACE(platform::WideToUtf8(c.name));
        // Both lists are counted together, so a name that landed in the wrong list as well as the
        // right one would show up as a growth of two.
        const size_t before = ListEntries(d, CDorrelEditor::kInputs).size() + ListEntries(d, CDorrelEditor::kOutputs).size();
        const std::vector<platform::UiEvent> events = AddName(c.button, c.name, !c.accepted);
        EXPECT_EQ(ListEntries(d, CDorrelEditor::kInputs).size() + ListEntries(d, CDorrelEditor::kOutputs).size(),
                  before + (c.accepted ? 1 : 0));
        std::vector<std::wstring> boxes;
        for (const platform::UiEvent& e : events)
            if (e.kind == platform::UiEvent::Kind::MessageBox) boxes.push_back(e.text);
        EXPECT_EQ(boxes, c.accepted ? std::vector<std::wstring>{}
                                    : std::vector<std::wstring>{L"The name \"" + std::wstring(c.name) + L"\" is already in use"});
    }
}

// A stored description edited by hand: its names are checked as typed ones
// when the editor opens; a refused name is left out of its list and named in
// one box, and OK stores the names that were kept.
TEST_F(DorrelEditorTest, StoredNamesTheEditorWouldRefuseAreLeftOutAndNamed) {
    // One stored description and what the editor should make of it: the names kept in each list
    // and the text of the single box, with one line for each name left out, inputs before outputs.
    struct StoredCase {
        const char* name;
        std::vector<std::string> inputs, outputs;
        std::vector<std::wstring> keptInputs, keptOutputs;
        std::wstring box;  // empty: none
    };
    // In the last case the first u is kept and the second refused. y_error is refused because the
    // output y, kept before it, already claims that name for its error port.
    const StoredCase cases[] = {
        {"valid names", {"u", "v"}, {"y"}, {L"u", L"v"}, {L"y"}, L""},
        {"characters of the syntax", {"u;v", "w"}, {"y-1", "z"}, {L"w"}, {L"z"},
         L"The stored name \"u;v\" is not valid and was left out\n"
         L"The stored name \"y-1\" is not valid and was left out"},
        {"a leading digit and an empty name", {"1u", ""}, {"y"}, {}, {L"y"},
         L"The stored name \"1u\" is not valid and was left out\n"
         L"The stored name \"\" is not valid and was left out"},
        {"reserved words, own names and repeats", {"time", "u", "u"}, {"learning_rate", "y", "y_error"}, {L"u"},
         {L"y"},
         L"The stored name \"time\" is already in use and was left out\n"
         L"The stored name \"u\" is already in use and was left out\n"
         L"The stored name \"learning_rate\" is already in use and was left out\n"
         L"The stored name \"y_error\" is already in use and was left out"},
    };
    for (const StoredCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The editor from the fixture's SetUp is closed first, as the description it points to is
        // about to be replaced.
        TearDown();
        // The block gives a count and then that many quoted names, one to a line, for the inputs
        // and again for the outputs. Two inputs u and v give "InputNumber", a tab and 2, then "u"
        // and "v" in quotes.
        std::string block = "/*\nNetworkName\t\"N\"\nInputNumber\t" + std::to_string(c.inputs.size()) + "\n";
        for (const std::string& n : c.inputs) block += "\"" + n + "\"\n";
        block += "OutputNumber\t" + std::to_string(c.outputs.size()) + "\n";
        for (const std::string& n : c.outputs) block += "\"" + n + "\"\n";
        block += "NetworkEnd\n*/\n";
        description = DorrelDescription();
        description.SetImplementationText(platform::Utf8ToWide(block).c_str());
        // Reading the block keeps every name, valid or not. The refusal belongs to the editor,
        // which is not open yet.
        ASSERT_EQ(description.GetNrOfInputs(), int(c.inputs.size()));
        platform::ScriptedUiDriver driver;
        driver.MessageBox(IDOK);
        {
            // The box appears while the editor is being opened, so the driver must be in place
            // before SetUp runs.
            platform::UiDriverScope scope(&driver);
            SetUp();
        }
        std::vector<std::wstring> boxes;
        for (const platform::UiEvent& e : driver.Events())
            if (e.kind == platform::UiEvent::Kind::MessageBox) boxes.push_back(e.caption + L": " + e.text);
        EXPECT_EQ(boxes, c.box.empty() ? std::vector<std::wstring>{} : std::vector<std::wstring>{L"Error: " + c.box});
        EXPECT_EQ(ListEntries(d, CDorrelEditor::kInputs), c.keptInputs);
        EXPECT_EQ(ListEntries(d, CDorrelEditor::kOutputs), c.keptOutputs);
        // OK refuses an empty input list. When every stored input was left out, x is added so that
        // the rest of the case can be stored.
        if (c.keptInputs.empty()) AddName(CDorrelEditor::kAddInput, L"x");
        EXPECT_TRUE(ClickOk().empty());
        EXPECT_EQ(Ready(), 1);
        // With no kept inputs this is 0 + 1, for the x just added; with u and v kept it is 2 + 0.
        const int inputs = int(c.keptInputs.size() + (c.keptInputs.empty() ? 1 : 0));
        ASSERT_EQ(description.GetNrOfInputs(), inputs);
        ASSERT_EQ(description.GetNrOfOutputs(), int(c.keptOutputs.size()));
        for (int i = 0; i < int(c.keptOutputs.size()); ++i)
            EXPECT_EQ(std::wstring(description.OutputName(i).Text()), c.keptOutputs[i]);
    }
}

TEST_F(DorrelEditorTest, OkChecksInOrderAndStaysOpen) {
    struct OkCase {
        const char* name;
        std::function<void(HWND)> steps;
        std::vector<std::wstring> messages;
    };
    // Each case spoils one setting of an otherwise valid default description. Zero neurons and
    // 1000001 neurons are stopped by different checks: the platform's range runs from 0 to 1000000
    // and lets zero through, so the editor has its own message for it.
    const OkCase cases[] = {
        {"no outputs", [](HWND d) { user::Click(d, CDorrelEditor::kDeleteOutput); }, {L"Error: No Inputs are given"}},
        {"no inputs", [](HWND d) { user::Click(d, CDorrelEditor::kDeleteInput); }, {L"Error: No Inputs are given"}},
        {"zero hidden neurons", [](HWND d) { user::SetText(d, CDorrelEditor::kHiddenCount, L"0"); },
         {L"Error: Number of hidden neurons should be bigger than zero"}},
        {"1000001 hidden neurons", [](HWND d) { user::SetText(d, CDorrelEditor::kHiddenCount, L"1000001"); },
         {L"Veltra: Please enter an integer between 0 and 1000000."}},
        {"a negative rate", [](HWND d) { user::SetText(d, CDorrelEditor::kLearningRate, L"-1"); },
         {L"Error: Learning rate should be larger or equal to zero"}},
    };
    for (const OkCase& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        // A fresh description for each case keeps the steps of one from reaching the next.
        description = DorrelDescription();
        SetUp();
        c.steps(d);
        const std::vector<std::wstring> messages = ClickOk();
        // Fatal on a mismatch, because messages[0] is read next. For the platform's prompt only
        // the text after the eight characters of "Veltra: " is looked for, anywhere in the
        // message.
        ASSERT_EQ(messages.size(), 1u);
        // The platform's validation prompt has the application's caption.
        if (c.messages[0].rfind(L"Veltra: ", 0) == 0)
            EXPECT_NE(messages[0].find(c.messages[0].substr(8)), std::wstring::npos) << platform::WideToUtf8(messages[0]);
        else
            EXPECT_EQ(messages, c.messages);
        EXPECT_EQ(Ready(), 0);
        EXPECT_TRUE(IsWindowVisible(d));
        // 5 is the default. The typed 0 and 1000001 must not have reached the description.
        EXPECT_EQ(description.hiddenCount, 5);
    }
}

// Zero is the smallest rate that OK takes; only a negative one is refused.
TEST_F(DorrelEditorTest, AZeroRateAndNonLinearOutputAreStored) {
    user::SetText(d, CDorrelEditor::kLearningRate, L"0");
    user::Click(d, CDorrelEditor::kNonLinear);
    EXPECT_TRUE(ClickOk().empty());
    EXPECT_EQ(Ready(), 1);
    const std::string text =
        platform::WideToUtf8(dorrel::BuildImplementationText(description, L"Dorrel").Text());
    // The newline and the semicolon belong to the searched text, so a rate such as 0.025 could not
    // pass for 0.
    EXPECT_NE(text.find("\tinitInputs[5] = 1;\n"), std::string::npos);
    EXPECT_NE(text.find("\treal\tlearning_rate = 0;\n"), std::string::npos);
}

TEST_F(DorrelEditorTest, TheScaleIsEnabledOnlyForTheBipolarSigmoid) {
    // The two constants, their labels and the formula are switched as one group.
    const int scale[] = {CDorrelEditor::kConstant1, CDorrelEditor::kConstant2, CDorrelEditor::kFormula,
                         CDorrelEditor::kConstant1Label, CDorrelEditor::kConstant2Label};
    EXPECT_EQ(user::Checked(d, CDorrelEditor::kUnipolar), BST_CHECKED);
    for (int id : scale)
        EXPECT_FALSE(user::IsEnabled(d, id)) << id;
    // The click has to reach the dialog's own handler, since that is what enables the group.
    user::Click(d, CDorrelEditor::kBipolar);
    for (int id : scale)
        EXPECT_TRUE(user::IsEnabled(d, id)) << id;
}

TEST_F(DorrelEditorTest, CancelStoresAndPostsNothing) {
    AddName(CDorrelEditor::kAddInput, L"extra");
    user::Click(d, IDCANCEL);
    EXPECT_EQ(Ready(), 0);
    // The added name was in the list alone, so the description still has just its default input.
    EXPECT_EQ(description.GetNrOfInputs(), 1);
    EXPECT_FALSE(IsWindowVisible(d));
}

// After OK the texts are the golden texts of that description.
TEST_F(DorrelEditorTest, TheTextsAfterOkEqualTheGoldenTexts) {
    const testing_support::TextSections golden =
        testing_support::ReadTextSections(testing_support::TestDataFile(__FILE__, "generated.txt"));
    user::Click(d, CDorrelEditor::kDeleteInput);
    user::Click(d, CDorrelEditor::kDeleteOutput);
    AddName(CDorrelEditor::kAddInput, L"x");
    // b is typed before a, while the golden description holds a and then b. The texts agree only
    // if the editor sorted the names before storing them.
    AddName(CDorrelEditor::kAddOutput, L"b");
    AddName(CDorrelEditor::kAddOutput, L"a");
    EXPECT_TRUE(ClickOk().empty());
    EXPECT_EQ(Ready(), 1);
    EXPECT_EQ(platform::WideToUtf8(dorrel::BuildTypeText(description).Text()), golden.at("two_outputs_a_b.type"));
    EXPECT_EQ(platform::WideToUtf8(dorrel::BuildImplementationText(description, L"Dorrel").Text()),
              golden.at("two_outputs_a_b.implementation"));
}

TEST_F(DorrelEditorTest, TheEditorRendersAsTheReference) {
    CBitmap image;
    ASSERT_TRUE(platform::RenderWindow(d, &image));
    // The last argument scales with the window: a hundredth of its pixel count, so 400 by 300
    // would give 1200.
    const CSize size = image.GetSize();
    EXPECT_TRUE(image_compare::MatchesReference(
        image, testing_support::TestDataFile(__FILE__, "dorrel_editor.png"), size.cx * size.cy / 100));
}

// Closing the window takes a different way out than the Cancel button, so it is tested with edits
// of its own: a typed number and an added name.
TEST_F(DorrelEditorTest, TheCloseBoxStoresAndPostsNothing) {
    user::SetText(d, CDorrelEditor::kHiddenCount, L"9");
    AddName(CDorrelEditor::kAddOutput, L"y");
    user::Close(d);
    EXPECT_EQ(Ready(), 0);
    EXPECT_EQ(description.hiddenCount, 5);
    EXPECT_EQ(description.GetNrOfOutputs(), 1);
}
