// The position variable editor through the UI driver: the exchange texts it
// gives back for a table of inputs and actions, Cancel, and its rendering.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "foundation/XMLDocument.h"
#include "foundation/XMLFunctions.h"
#include "platform/ctrlconst.h"
#include "platform/dc.h"
#include "platform/paint.h"
#include "platform/uidriver.h"
#include "platform/winapi.h"
#include "scene_dialogs/GLPositionVarEditDialog.h"
#include "testing/ImageCompare.h"
#include "testing/ScriptedUiDriver.h"
#include "testing/TestData.h"

namespace {

namespace user = platform::user;

// The chooser the tests script: the next answer and the start names.
struct PositionChooser {
    std::wstring name;
    // Both stay 0 for a single element such as A[2,1], whose index is already part of the name.
    int rows = 0, columns = 0;
};
// Set by a case's action before it clicks a choose button, and read by ChoosePosition during that
// click.
PositionChooser g_positionChooser;

// Never gives any values, so the numbers expected after a choice are those the axes had before: in
// the A[2,1] case X keeps its 1.5.
int ChoosePosition(const MyString&, MyString& chosen, const double** values, int* rows, int* columns) {
    chosen.AssignWide(g_positionChooser.name.c_str());
    *values = nullptr;
    *rows = g_positionChooser.rows;
    *columns = g_positionChooser.columns;
    return 1;
}

// One axis of a "Position" text: bound name (empty for a constant) and number.
struct Axis {
    std::wstring name;
    // Stays 0 when the text has no value for the axis.
    double value = 0;
};

// Gives three axes in the order X, Y, Z, or an empty vector when the text does not parse or has no
// Position section. That keeps an unreadable result apart from three constant zeros.
std::vector<Axis> AxesOf(const std::wstring& text) {
    std::vector<Axis> axes(3);
    XMLDocument document;
    if (!document.LoadString(text.c_str())) return {};
    XMLSection* position = document.FindSection(L"Position");
    if (!position) return {};
    const wchar_t* names[3] = {L"X", L"Y", L"Z"};
    for (int i = 0; i < 3; ++i) {
        MyString name;
        // The name is taken over only when the lookup finds one; otherwise it stays empty, which
        // means a constant.
        if (GetXmlChildString(position, (std::wstring(names[i]) + L".VariableName").c_str(), name))
            axes[i].name = name.GetString() ? name.GetString() : L"";
        GetXmlChildDouble(position, (std::wstring(names[i]) + L".Value").c_str(), axes[i].value);
    }
    return axes;
}

// Covers the three states of an axis: X bound with an initial value, Y constant, Z left out and
// therefore expected as 0.
const wchar_t kBoundX[] =
    L"<Position><X><VariableName>body.x</VariableName><Value>1.5</Value></X><Y><Value>2</Value></Y></Position>";

TEST(PositionEditor, GivesBackTheTextOfItsFields) {
    struct Case {
        const char* what;
        const wchar_t* input;
        std::function<void(HWND)> act;
        // In the order X, Y, Z; all three are compared, so a case also shows that the axes it did
        // not touch kept their state.
        std::vector<Axis> expected;
    } cases[] = {
        {"kept as it came", kBoundX, [](HWND) {}, {{L"body.x", 1.5}, {L"", 2}, {L"", 0}}},
        {"not XML: three constant zeros", L"<Position>", [](HWND) {}, {{L"", 0}, {L"", 0}, {L"", 0}}},
        {"a row vector on the Y button", L"<Position/>",
         [](HWND d) {
             // A row of three is spread over all axes from X on, with two indices in each name,
             // although the button pressed is Y's.
             g_positionChooser = PositionChooser{L"r", 1, 3};
             user::Click(d, 1206);
             user::Click(d, 1209);
         },
         {{L"r[1,1]", 0}, {L"r[1,2]", 0}, {L"r[1,3]", 0}}},
        {"a column vector on X", L"<Position/>",
         [](HWND d) {
             // A column of three gets names with a single index, v[1] to v[3], unlike the row
             // vector's r[1,1].
             g_positionChooser = PositionChooser{L"v", 3, 1};
             user::Click(d, 1197);
             user::Click(d, 1200);
         },
         {{L"v[1]", 0}, {L"v[2]", 0}, {L"v[3]", 0}}},
        {"one element names its axis", kBoundX,
         [](HWND d) {
             // With a size of 0 by 0 only the axis whose button was pressed takes the name; Y
             // keeps its 2.
             g_positionChooser = PositionChooser{L"A[2,1]", 0, 0};
             user::Click(d, 1200);
         },
         {{L"A[2,1]", 1.5}, {L"", 2}, {L"", 0}}},
        {"a 2 x 2 matrix is ignored", kBoundX,
         [](HWND d) {
             // The chooser still answers 1 here, so it is the size that makes the editor drop the
             // answer: X remains bound to body.x.
             g_positionChooser = PositionChooser{L"A", 2, 2};
             user::Click(d, 1200);
         },
         {{L"body.x", 1.5}, {L"", 2}, {L"", 0}}},
        {"a typed number stays the bound axis's initial value; a constant drops its name", kBoundX,
         [](HWND d) {
             // X has to leave its binding first, because the number field 1198 is disabled while
             // the axis is bound. After 4.25 is typed, the click on 1197 binds X again, and body.x
             // comes back with the new number.
             user::Click(d, 1196);
             user::SetText(d, 1198, L"4.25");
             user::Click(d, 1197);
             user::Click(d, 1206);
             // This text must not reach the result: Y is expected back as the constant 2 without a
             // name.
             user::SetText(d, 1208, L"ignored");
             user::Click(d, 1207);
         },
         {{L"body.x", 4.25}, {L"", 2}, {L"", 0}}},
        {"value again", kBoundX, [](HWND d) { user::Click(d, 1196); }, {{L"", 1.5}, {L"", 2}, {L"", 0}}},
        {"a spin steps by at most 1", kBoundX, [](HWND d) { user::Spin(d, 1486, 1); }, {{L"body.x", 1.5}, {L"", 3}, {L"", 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts each case without the previous case's answer.
        g_positionChooser = PositionChooser();
        MyString text(c.input);
        platform::ScriptedUiDriver driver;
        driver.Dialog(L"Position", {[&](HWND d) {
                                        c.act(d);
                                        user::Click(d, IDOK);
                                    }});
        platform::UiDriverScope scope(&driver);
        ASSERT_EQ(1, EditPositionText(nullptr, text, &ChoosePosition));
        const std::vector<Axis> axes = AxesOf(text.GetString());
        // Has to be fatal: the loop below indexes three axes, and AxesOf gives an empty vector for
        // a text it cannot read.
        ASSERT_EQ(3u, axes.size()) << text.GetString();
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(c.expected[i].name, axes[i].name) << i;
            // The numbers are compared almost exactly. In the spin case, for example, Y goes from
            // 2 to 3 while X keeps 1.5.
            EXPECT_DOUBLE_EQ(c.expected[i].value, axes[i].value) << i;
        }
    }
}

TEST(PositionEditor, CancelLeavesTheTextAndTheEditorMatchesItsPicture) {
    MyString text(kBoundX);
    platform::ScriptedUiDriver driver;
    // Outlives the dialog, so that it can be compared after the window is gone.
    CBitmap image;
    driver.Dialog(L"Position", {[&](HWND d) {
                                    // In kBoundX the X axis is bound to body.x, so its number
                                    // field is closed while 1199 is open.
                                    EXPECT_FALSE(user::IsEnabled(d, 1198)) << "a bound axis types no number";
                                    EXPECT_TRUE(user::IsEnabled(d, 1199));
                                    EXPECT_TRUE(platform::RenderWindow(d, &image));
                                    // Comes last in the script, since the checks and the picture
                                    // need the open dialog.
                                    user::Click(d, IDCANCEL);
                                }});
    platform::UiDriverScope scope(&driver);
    EXPECT_EQ(0, EditPositionText(nullptr, text, &ChoosePosition));
    // Compares the whole string, so the text may not be rewritten on Cancel, not even into an
    // equivalent form.
    EXPECT_EQ(std::wstring(kBoundX), std::wstring(text.GetString()));
    EXPECT_TRUE(image_compare::MatchesReference(
        image, testing_support::TestDataFile(__FILE__, "CGLPositionVarEditDialog.png"), 100));
}

}  // namespace
