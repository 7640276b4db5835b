// The B-spline network editor driven as a person drives it: tables of steps
// through the UI driver, each ending in what the dialog shows and, after OK,
// in the description the library then holds.

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "bspline/BSplineEditor.h"
#include "bspline/BSplineTexts.h"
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

using bspline::CBSplineDescription;
using bspline::CBSplineEditor;
namespace user = platform::user;

namespace {

// Opens the B-spline dialog on a description held by the fixture, works its controls, and compares
// what the tabs, fields, region list and message boxes then show. Edits stay in the dialog until
// OK, which stores them in the description and posts the ready message to a host window, where
// Ready() counts it. A test that needs another starting description calls TearDown, replaces the
// description and calls SetUp again, because the editor is built on its address. Where a box is
// expected, a scripted driver with a queued answer is in scope around the step that raises it.
constexpr UINT kReady = WM_APP + 17;

// Reads the four columns of one list row as text: region number, lower bound, upper bound,
// splines. The default region gives 1, 0, 100, 10.
std::vector<std::wstring> Row(HWND d, int row) {
    std::vector<std::wstring> cells;
    for (int c = 0; c < 4; ++c)
        cells.push_back(user::ListItemText(d, CBSplineEditor::kRegionList, row, c));
    return cells;
}

// Asks the tab control itself for its captions from left to right, so the result also fixes the
// order of the inputs. Without tabs it is an empty vector.
std::vector<std::wstring> Tabs(HWND d) {
    std::vector<std::wstring> tabs;
    HWND tab = user::Control(d, CBSplineEditor::kInputsTab);
    const int count = int(SendMessageW(tab, TCM_GETITEMCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        wchar_t text[64] = {};
        TCITEMW item{};
        item.mask = TCIF_TEXT;
        item.pszText = text;
        // The size counts the terminating zero, so a caption has room for 63 characters; a longer
        // one would come back cut.
        item.cchTextMax = 64;
        SendMessageW(tab, TCM_GETITEMW, i, reinterpret_cast<LPARAM>(&item));
        tabs.push_back(text);
    }
    return tabs;
}

// The description is declared before the editor and is therefore destroyed after it, so the
// pointer given to the editor outlives the editor.
class BSplineEditorTest : public ::testing::Test {
protected:
    // Leaves the description as it finds it, so a test can fill it first and then open the editor
    // on it.
    void SetUp() override {
        target = CreateWindowExW(0, WC_STATIC, L"host", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
        // The host has to be registered before a step presses OK. It stays hidden and serves only
        // as the place the message is posted to.
        masks::RegisterReadyMessage(target, kReady, 3, 4);
        editor = std::make_unique<CBSplineEditor>(&description);
        ASSERT_TRUE(editor->Create(CBSplineEditor::IDD, nullptr));
        editor->ShowWindow(SW_SHOW);
        d = editor->GetSafeHwnd();
    }
    // Takes things down in the reverse order: the editor, then the registration, then the host, so
    // that no message is aimed at a window already destroyed. The table tests call this by hand
    // before each case, and gtest calls it once more at the end.
    void TearDown() override {
        if (editor && editor->GetSafeHwnd()) editor->DestroyWindow();
        editor.reset();
        masks::RegisterReadyMessage(nullptr, 0, 0, 0);
        DestroyWindow(target);
    }
    // Returns how many ready messages have reached the host: 0 after a refused or cancelled
    // dialog, 1 after a stored one.
    int Ready() {
        WPARAM w = 0;
        LPARAM l = 0;
        return testing_support::TakePostedMessages(target, kReady, &w, &l);
    }
    // Builds the text from the description and not from the dialog, so edits show up in it only
    // after OK.
    std::string Implementation() {
        return platform::WideToUtf8(bspline::BuildImplementationText(description, L"BSpline").Text());
    }

    CBSplineDescription description;
    std::unique_ptr<CBSplineEditor> editor;
    HWND d = nullptr;
    HWND target = nullptr;
};

using Rows = std::vector<std::vector<std::wstring>>;

// One row of the table: the steps to run on a newly opened dialog, and the tabs and region rows
// expected after them.
struct StepsCase {
    const char* name;
    std::function<void(HWND)> steps;
    std::vector<std::wstring> tabs;
    Rows rows;
};

}  // namespace

// Pins the defaults that the other tests count from, above all the single region from 0 to 100
// with 10 splines.
TEST_F(BSplineEditorTest, AFreshDescriptionShowsOneInputOfOneRegion) {
    EXPECT_EQ(Tabs(d), std::vector<std::wstring>{L"Input1"});
    EXPECT_EQ(user::ListRowCount(d, CBSplineEditor::kRegionList), 1);
    EXPECT_EQ(Row(d, 0), (std::vector<std::wstring>{L"1", L"0", L"100", L"10"}));
    EXPECT_EQ(user::Text(d, CBSplineEditor::kOrder), L"1");
    EXPECT_EQ(user::Text(d, CBSplineEditor::kLearningRate), L"0.1");
    EXPECT_EQ(user::Checked(d, CBSplineEditor::kLearnEachSample), BST_CHECKED);
    EXPECT_FALSE(user::IsVisible(d, CBSplineEditor::kInputSelects));
    // Without regularization the width and its label are disabled.
    EXPECT_FALSE(user::IsEnabled(d, CBSplineEditor::kRegularizationWidth));
    EXPECT_FALSE(user::IsEnabled(d, CBSplineEditor::kWidthLabel));
    // The width must become editable as soon as the box is clicked, with no OK in between.
    EXPECT_TRUE(user::Click(d, CBSplineEditor::kRegularization));
    EXPECT_TRUE(user::IsEnabled(d, CBSplineEditor::kRegularizationWidth));
    // The only region cannot be deleted.
    EXPECT_FALSE(user::IsEnabled(d, CBSplineEditor::kDeleteRegion));
}

TEST_F(BSplineEditorTest, StepsGiveTabsAndRows) {
    const StepsCase cases[] = {
        {"add input twice",
         [](HWND d) {
             // An added input becomes the selected one, and the list shows the regions of the
             // selected input only. Three inputs therefore still give one default row.
             user::Click(d, CBSplineEditor::kAddInput);
             user::Click(d, CBSplineEditor::kAddInput);
         },
         {L"Input1", L"Input2", L"Input3"},
         {{L"1", L"0", L"100", L"10"}}},
        {"split ten splines", [](HWND d) { user::Click(d, CBSplineEditor::kSplitRegion); }, {L"Input1"},
         {{L"1", L"0", L"50", L"5"}, {L"2", L"50", L"100", L"5"}}},
        {"split one spline",
         [](HWND d) {
             // Half of one spline would round down to 0, which the dialog refuses, so both halves
             // get 1 and the total grows from 1 to 2. Ten splines, in the case above, divide into
             // 5 and 5.
             user::SetText(d, CBSplineEditor::kSplines, L"1");
             user::Click(d, CBSplineEditor::kSplitRegion);
         },
         {L"Input1"},
         {{L"1", L"0", L"50", L"1"}, {L"2", L"50", L"100", L"1"}}},
        {"add after [0, 100]", [](HWND d) { user::Click(d, CBSplineEditor::kAddRegion); }, {L"Input1"},
         {{L"1", L"0", L"100", L"10"}, {L"2", L"100", L"200", L"10"}}},
        {"upper bound moved to 150",
         [](HWND d) {
             // Gives three regions, 0 to 100, 100 to 200 and 200 to 300: an added region starts
             // where the last one ends and has the same width.
             user::Click(d, CBSplineEditor::kAddRegion);
             user::Click(d, CBSplineEditor::kAddRegion);
             user::ClickListItem(d, CBSplineEditor::kRegionList, 0);
             user::SetText(d, CBSplineEditor::kUpper, L"150");
             // Moving the focus out of the upper field makes the dialog take the typed value.
             // Region 2 then starts at 150 but still ends at 200, so neighbours keep meeting
             // without a gap.
             user::Focus(d, CBSplineEditor::kLower);
         },
         {L"Input1"},
         {{L"1", L"0", L"150", L"10"}, {L"2", L"150", L"200", L"10"}, {L"3", L"200", L"300", L"10"}}},
        {"delete the middle of three",
         [](HWND d) {
             // With the first region cut to 0 to 10, the added ones are 10 to 20 and 20 to 30.
             // Deleting the middle one hands its range to the region before, which then runs from
             // 0 to 20, and the last region is renumbered from 3 to 2.
             user::SetText(d, CBSplineEditor::kUpper, L"10");
             user::Click(d, CBSplineEditor::kAddRegion);
             user::Click(d, CBSplineEditor::kAddRegion);
             user::ClickListItem(d, CBSplineEditor::kRegionList, 1);
             user::Click(d, CBSplineEditor::kDeleteRegion);
         },
         {L"Input1"},
         {{L"1", L"0", L"20", L"10"}, {L"2", L"20", L"30", L"10"}}},
        {"no input left",
         [](HWND d) { user::Click(d, CBSplineEditor::kDeleteInput); }, {}, {}},
    };
    // The checks after the loop look at the dialog the last case leaves open, so "no input left"
    // has to stay at the end of the table.
    for (const StepsCase& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        // The old editor is gone at this point, so the description can be replaced before the next
        // editor opens on it.
        description = CBSplineDescription();
        SetUp();
        c.steps(d);
        EXPECT_EQ(Tabs(d), c.tabs);
        Rows rows;
        for (int r = 0; r < user::ListRowCount(d, CBSplineEditor::kRegionList); ++r)
            rows.push_back(Row(d, r));
        EXPECT_EQ(rows, c.rows);
    }
    // With no input left the input and region controls are disabled.
    for (int id : {CBSplineEditor::kInputName, CBSplineEditor::kDeleteInput, CBSplineEditor::kAddRegion,
                   CBSplineEditor::kSplitRegion, CBSplineEditor::kLower, CBSplineEditor::kUpper,
                   CBSplineEditor::kSplines})
        EXPECT_FALSE(user::IsEnabled(d, id)) << id;
}

// A region selected with the keys shows its bounds as a clicked one does,
// and what was typed for the region left stays with it; bounds that do not
// read keep the selection on the region they belong to, with one message.
TEST_F(BSplineEditorTest, ARegionSelectedByTheKeysShowsAndKeepsItsBounds) {
    user::Click(d, CBSplineEditor::kAddRegion);
    user::Click(d, CBSplineEditor::kAddRegion);
    // The key presses below count from the first row, so it is selected explicitly after the two
    // additions.
    ASSERT_TRUE(user::ClickListItem(d, CBSplineEditor::kRegionList, 0));
    // The key is meant for the list, so the list gets the focus first. That also takes the focus
    // out of a field just edited, as happens when a person moves on.
    auto press = [&](UINT key) {
        ASSERT_TRUE(user::Focus(d, CBSplineEditor::kRegionList));
        ASSERT_TRUE(user::PressKey(d, key));
    };
    // Compares the edit fields and not the list row, since the fields are what must follow the
    // selection.
    auto shows = [&](const wchar_t* lower, const wchar_t* upper, const wchar_t* splines) {
        EXPECT_EQ(user::Text(d, CBSplineEditor::kLower), lower);
        EXPECT_EQ(user::Text(d, CBSplineEditor::kUpper), upper);
        EXPECT_EQ(user::Text(d, CBSplineEditor::kSplines), splines);
    };
    // Starting the search at -1 includes row 0. The result is the first selected row, or -1 if
    // none is selected.
    auto selected = [&] {
        HWND list = user::Control(d, CBSplineEditor::kRegionList);
        return static_cast<int>(SendMessageW(list, LVM_GETNEXTITEM, WPARAM(-1), LVNI_SELECTED));
    };
    press(VK_DOWN);
    shows(L"100", L"200", L"10");
    // Region 2 becomes 100 to 250 when the selection leaves it, and region 3 starts where it ends.
    // End therefore shows 250 to 300 and not 200 to 300.
    user::SetText(d, CBSplineEditor::kUpper, L"250");
    press(VK_END);
    shows(L"250", L"300", L"10");
    user::SetText(d, CBSplineEditor::kSplines, L"4");
    press(VK_HOME);
    shows(L"0", L"100", L"10");
    // Both edits reached the list merely by moving the selection on; no OK was needed.
    EXPECT_EQ(Row(d, 1), (std::vector<std::wstring>{L"2", L"100", L"250", L"10"}));
    EXPECT_EQ(Row(d, 2), (std::vector<std::wstring>{L"3", L"250", L"300", L"4"}));

    // One answer for each of the two refused moves, the first by key and the second by click.
    platform::ScriptedUiDriver driver;
    driver.MessageBox(IDOK);
    driver.MessageBox(IDOK);
    {
        platform::UiDriverScope scope(&driver);
        // With 0 splines the fields do not read, so Down is refused and the selection returns to
        // row 0. Otherwise the highlighted row and the fields would describe different regions.
        user::SetText(d, CBSplineEditor::kSplines, L"0");
        press(VK_DOWN);
        EXPECT_EQ(driver.Events().size(), 1u);
        EXPECT_EQ(selected(), 0) << "the selection stays with the region shown";
        user::SetText(d, CBSplineEditor::kSplines, L"0");
        // The click itself is carried out, hence true; it is the dialog that then puts the
        // selection back.
        EXPECT_TRUE(user::ClickListItem(d, CBSplineEditor::kRegionList, 2));
        EXPECT_EQ(driver.Events().size(), 2u) << "one message for the click";
        EXPECT_EQ(selected(), 0);
    }
    // The refused 0 stays in the field instead of being replaced by the former 10, so it can be
    // corrected in place.
    shows(L"0", L"100", L"0");
    user::SetText(d, CBSplineEditor::kSplines, L"3");
    press(VK_END);
    shows(L"250", L"300", L"4");
    user::Click(d, IDOK);
    EXPECT_EQ(Ready(), 1);
    // Asserted and not just expected, because the lines below index into the inputs and regions.
    ASSERT_EQ(description.GetNrOfInputs(), 1);
    const auto& input = description.GetInput(0);
    ASSERT_EQ(input.GetNrOfRegions(), 3);
    EXPECT_EQ(input.GetRegion(0).splines, 3);
    EXPECT_EQ(input.GetRegion(1).upper, 250.0);
    EXPECT_EQ(input.GetRegion(2).splines, 4);
}

// Cancel hides the window but keeps what was typed in the dialog. Shown again, it stores on OK the
// second input and both names entered before the cancel.
TEST_F(BSplineEditorTest, OkStoresAndPostsOnceCancelNothing) {
    user::Click(d, CBSplineEditor::kAddInput);
    // Adding selected the new input, so this names input 1 and leaves the default input 0 alone.
    user::SetText(d, CBSplineEditor::kInputName, L"speed");
    user::SetText(d, CBSplineEditor::kNetworkName, L"Net");
    user::Click(d, CBSplineEditor::kLearnAfterSpline);
    user::Click(d, IDCANCEL);
    EXPECT_EQ(Ready(), 0);
    EXPECT_EQ(description.GetNrOfInputs(), 1);
    EXPECT_FALSE(IsWindowVisible(d));

    editor->ShowWindow(SW_SHOW);
    user::Click(d, IDOK);
    EXPECT_EQ(Ready(), 1);
    ASSERT_EQ(description.GetNrOfInputs(), 2);
    EXPECT_EQ(platform::WideToUtf8(description.GetInput(1).name.Text()), "speed");
    EXPECT_EQ(platform::WideToUtf8(description.name.Text()), "Net");
    // Learning after the spline is the opposite choice to learning at each sample, so it is stored
    // as 0.
    EXPECT_EQ(description.onlineLearning, 0);
    EXPECT_NE(Implementation().find("\tstring bsplinename = 'Net';\n"), std::string::npos);
}

TEST_F(BSplineEditorTest, OkRefusesNamesThatCannotStand) {
    struct NameCase {
        const wchar_t* network;
        const wchar_t* input;
        bool deleteInput;
        const wchar_t* message;
    };
    // White space is reported ahead of the general rule on letters and digits: "a b" breaks both,
    // and the box names the white space.
    const NameCase cases[] = {
        {L"Net", L"a b", false, L"Input name \"a b\" is not valid\nbecause it contains white space"},
        {L"Net", L"a\tb", false, L"Input name \"a\tb\" is not valid\nbecause it contains white space"},
        {L"it's", L"x", false, L"Network name \"it's\" is not valid\nbecause it contains a quote"},
        {L"say \"x\"", L"x", false, L"Network name \"say \"x\"\" is not valid\nbecause it contains a quote"},
        {L"Net", L"x", true, L"The network needs at least one input"},
        // Characters of the submodel text's syntax, a leading digit and no
        // name at all would break its ports and read list.
        {L"Net", L"x;y", false,
         L"Input name \"x;y\" is not valid\nbecause a name holds letters, digits and \"_\" and does not start with a digit"},
        {L"Net", L"a%b", false,
         L"Input name \"a%b\" is not valid\nbecause a name holds letters, digits and \"_\" and does not start with a digit"},
        {L"Net", L"2x", false,
         L"Input name \"2x\" is not valid\nbecause a name holds letters, digits and \"_\" and does not start with a digit"},
        // Names the submodel or the language holds already.
        {L"Net", L"error", false, L"Input name \"error\" is not valid\nbecause it is in use already"},
        {L"Net", L"output", false, L"Input name \"output\" is not valid\nbecause it is in use already"},
        {L"Net", L"time", false, L"Input name \"time\" is not valid\nbecause it is in use already"},
        {L"Net", L"", false,
         L"Input name \"\" is not valid\nbecause a name holds letters, digits and \"_\" and does not start with a digit"},
    };
    for (const NameCase& c : cases) {
        SCOPED_TRACE(platform::WideToUtf8(c.message));
        TearDown();
        description = CBSplineDescription();
        SetUp();
        user::SetText(d, CBSplineEditor::kNetworkName, c.network);
        user::SetText(d, CBSplineEditor::kInputName, c.input);
        // The name is typed before the deletion, because the name field is disabled once no input
        // is left.
        if (c.deleteInput) user::Click(d, CBSplineEditor::kDeleteInput);
        platform::ScriptedUiDriver driver;
        driver.MessageBox(IDOK);
        {
            platform::UiDriverScope scope(&driver);
            user::Click(d, IDOK);
        }
        const std::vector<platform::UiEvent> events = driver.Events();
        // A single box per press of OK, whose text tells which name was refused and why.
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].caption, L"BSpline Message");
        EXPECT_EQ(events[0].text, c.message);
        EXPECT_EQ(Ready(), 0);
        EXPECT_TRUE(IsWindowVisible(d));
        // A refusal stores nothing at all. In the first case "Net" is a valid network name, yet
        // the description keeps "BSplineNetwork" because the input name failed.
        EXPECT_EQ(platform::WideToUtf8(description.name.Text()), "BSplineNetwork");
    }
}

// A description read back from its stored block with names edited by hand:
// the editor opens on the tab of the first name OK would refuse and names
// it; OK refuses it until it is mended.
TEST_F(BSplineEditorTest, StoredNamesOkWouldRefuseAreNamedWhenTheEditorOpens) {
    struct StoredCase {
        std::vector<const wchar_t*> inputs;
        int tab;              // the tab shown
        const wchar_t* message;  // null: no box
    };
    const StoredCase cases[] = {
        {{L"u", L"v"}, 0, nullptr},
        {{L"u", L"x;y"}, 1,
         L"Input name \"x;y\" is not valid\nbecause a name holds letters, digits and \"_\" and does not start with a digit"},
        {{L"1u", L"v"}, 0,
         L"Input name \"1u\" is not valid\nbecause a name holds letters, digits and \"_\" and does not start with a digit"},
        {{L"u", L"v", L"time"}, 2, L"Input name \"time\" is not valid\nbecause it is in use already"},
        {{L"u", L"u"}, 1, L"Input name \"u\" is not valid\nbecause it is in use already"},
    };
    for (const StoredCase& c : cases) {
        SCOPED_TRACE(c.message ? platform::WideToUtf8(c.message) : "valid");
        TearDown();
        // Starts with no inputs, so that the block holds just the names of the case.
        CBSplineDescription written(L"Net", 1, 0);
        for (const wchar_t* name : c.inputs) written.AddInput(new bspline::CBSplineInput(name));
        std::ostringstream block;
        written.WriteDescription(block);
        description = CBSplineDescription();
        description.ReadDescription(block.str());
        ASSERT_EQ(description.GetNrOfInputs(), int(c.inputs.size()));
        platform::ScriptedUiDriver driver;
        // An answer is queued for the valid case too; there it stays unused, as the list of boxes
        // must be empty.
        driver.MessageBox(IDOK);
        {
            platform::UiDriverScope scope(&driver);
            // The box comes up while the dialog is opening, so the driver must already be in scope
            // around SetUp.
            SetUp();
        }
        std::vector<std::wstring> boxes;
        for (const platform::UiEvent& e : driver.Events())
            if (e.kind == platform::UiEvent::Kind::MessageBox) boxes.push_back(e.caption + L": " + e.text);
        EXPECT_EQ(boxes, c.message ? std::vector<std::wstring>{std::wstring(L"BSpline Message: ") + c.message}
                                   : std::vector<std::wstring>{});
        // For the inputs u and u this is tab 1: the first use of a name stands, and the repeat is
        // the one refused.
        EXPECT_EQ(int(SendMessageW(user::Control(d, CBSplineEditor::kInputsTab), TCM_GETCURSEL, 0, 0)), c.tab);
        EXPECT_EQ(user::Text(d, CBSplineEditor::kInputName), c.inputs[c.tab]);
        if (!c.message) continue;
        platform::ScriptedUiDriver ok;
        ok.MessageBox(IDOK);
        {
            platform::UiDriverScope scope(&ok);
            user::Click(d, IDOK);
        }
        EXPECT_EQ(Ready(), 0);
        // Mended, the name passes.
        user::SetText(d, CBSplineEditor::kInputName, L"w");
        // No scripted driver is in scope, as no box is expected: "w" occurs in none of the cases.
        // The edit goes to the tab that was selected on opening.
        user::Click(d, IDOK);
        EXPECT_EQ(Ready(), 1);
        EXPECT_EQ(std::wstring(description.GetInput(c.tab).name.Text()), L"w");
    }
}

// The order is checked when OK reads the fields. 26 gives one box, no ready message, and leaves
// the stored order at 1.
TEST_F(BSplineEditorTest, AnOrderOutOfRangeIsRefusedByValidation) {
    platform::ScriptedUiDriver driver;
    driver.MessageBox(IDOK);
    {
        platform::UiDriverScope scope(&driver);
        user::SetText(d, CBSplineEditor::kOrder, L"26");
        user::Click(d, IDOK);
    }
    EXPECT_EQ(driver.Events().size(), 1u);
    EXPECT_EQ(Ready(), 0);
    EXPECT_EQ(description.order, 1);
}

// The dialog as a person sees it, against the reference rendering (written
// anew with VELTRA_WRITE_REFERENCE=1).
TEST_F(BSplineEditorTest, TheEditorRendersAsTheReference) {
    // Splitting first puts two rows into the list, so the picture covers more than the default
    // state.
    user::Click(d, CBSplineEditor::kSplitRegion);
    CBitmap image;
    ASSERT_TRUE(platform::RenderWindow(d, &image));
    const CSize size = image.GetSize();
    // The allowance grows with the dialog, at one hundredth of its area in pixels: an image of 400
    // by 300 would give 1200.
    EXPECT_TRUE(image_compare::MatchesReference(
        image, testing_support::TestDataFile(__FILE__, "bspline_editor.png"), size.cx * size.cy / 100));
}

// After OK the texts are those of the edited description: the golden texts
// of two default inputs.
TEST_F(BSplineEditorTest, TheTextsAfterOkEqualTheGoldenTexts) {
    const testing_support::TextSections golden =
        testing_support::ReadTextSections(testing_support::TestDataFile(__FILE__, "generated.txt"));
    // The default input and the added one make up the two inputs of the golden sections.
    user::Click(d, CBSplineEditor::kAddInput);
    user::Click(d, IDOK);
    EXPECT_EQ(Ready(), 1);
    EXPECT_EQ(platform::WideToUtf8(bspline::BuildTypeText(description).Text()), golden.at("two_inputs.type"));
    EXPECT_EQ(Implementation(), golden.at("two_inputs.implementation"));
}

// The close box acts like Cancel: the window is hidden and the description keeps its single input
// and its name.
TEST_F(BSplineEditorTest, TheCloseBoxStoresAndPostsNothing) {
    user::Click(d, CBSplineEditor::kAddInput);
    user::SetText(d, CBSplineEditor::kNetworkName, L"Other");
    user::Close(d);
    EXPECT_EQ(Ready(), 0);
    EXPECT_EQ(description.GetNrOfInputs(), 1);
    EXPECT_EQ(platform::WideToUtf8(description.name.Text()), "BSplineNetwork");
    EXPECT_FALSE(IsWindowVisible(d));
}

// A number of splines outside 1 ... 32767 is refused before any command.
TEST_F(BSplineEditorTest, SplinesOutOfRangeAreRefusedByValidation) {
    platform::ScriptedUiDriver driver;
    driver.MessageBox(IDOK);
    {
        platform::UiDriverScope scope(&driver);
        // One more than the largest number allowed. Split has to read the fields before it divides
        // anything, so the list still holds one region with its former 10 splines.
        user::SetText(d, CBSplineEditor::kSplines, L"32768");
        user::Click(d, CBSplineEditor::kSplitRegion);
    }
    ASSERT_EQ(driver.Events().size(), 1u);
    EXPECT_NE(driver.Events()[0].text.find(L"1 and 32767"), std::wstring::npos);
    EXPECT_EQ(user::ListRowCount(d, CBSplineEditor::kRegionList), 1);
    EXPECT_EQ(Row(d, 0), (std::vector<std::wstring>{L"1", L"0", L"100", L"10"}));
}
