// The position and scale dialog run as a person runs it: what it shows in
// either mode, what OK hands back through ApplyTo, numbers that do not read,
// and Cancel.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "multibody/PositionDialog.h"
#include "platform/dc.h"
#include "platform/paint.h"
#include "platform/uidriver.h"
#include "platform/winapi.h"
#include "scene/GLVector.h"
#include "testing/ImageCompare.h"
#include "testing/ScriptedUiDriver.h"
#include "testing/TestData.h"

namespace user = platform::user;

namespace {

// The buffer starts zeroed and holds 63 characters and the terminator, so a longer title is cut
// and a failed read gives an empty string.
std::wstring Caption(HWND d) {
    wchar_t text[64] = {};
    GetWindowTextW(d, text, 64);
    return text;
}

// A snapshot taken while the dialog is open. It holds copies, so the expectations can read it
// after DoModal has returned and the window is gone.
struct Seen {
    std::wstring caption, x, y, z;
    bool unitsShown[3] = {};
};

Seen Look(HWND d) {
    Seen seen;
    seen.caption = Caption(d);
    seen.x = user::Text(d, CPositionDialog::kXEdit);
    seen.y = user::Text(d, CPositionDialog::kYEdit);
    seen.z = user::Text(d, CPositionDialog::kZEdit);
    // The order x, y, z fixes what unitsShown[0], [1] and [2] mean to the tests.
    const int units[3] = {CPositionDialog::kXUnit, CPositionDialog::kYUnit, CPositionDialog::kZUnit};
    for (int i = 0; i < 3; ++i) seen.unitsShown[i] = user::IsVisible(d, units[i]);
    return seen;
}

TEST(PositionDialog, PositionModeShowsMetresAndOkAppliesTheTypedNumbers) {
    GLPosition position;
    position.Set(1.5, -2, 1.0 / 3);
    CPositionDialog dialog(position);
    Seen seen;
    platform::ScriptedUiDriver driver;
    // The step runs inside DoModal and captures by reference, so what it fills is declared before
    // the driver and outlives the run.
    driver.Dialog(L"Position", {[&](HWND d) {
                                    seen = Look(d);
                                    // Y is left as shown, so -2 has to come back from the
                                    // untouched text. X tries an exponent (1e-3 is 0.001) and Z
                                    // tries blanks on both sides of the number.
                                    user::SetText(d, CPositionDialog::kXEdit, L"1e-3");
                                    user::SetText(d, CPositionDialog::kZEdit, L" -7.25 ");
                                    user::Click(d, IDOK);
                                }});
    // The scope is opened before DoModal, whose result comes from the click in the script.
    platform::UiDriverScope scope(&driver);
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(driver.Problems().empty());
    EXPECT_EQ(seen.caption, L"Position");
    EXPECT_EQ(seen.x, L"1.5");
    EXPECT_EQ(seen.y, L"-2");
    // A third is shown with fifteen significant digits, hence fifteen threes and no rounding tail.
    EXPECT_EQ(seen.z, L"0.333333333333333");
    EXPECT_TRUE(seen.unitsShown[0] && seen.unitsShown[1] && seen.unitsShown[2]);
    EXPECT_EQ(position.GetX(), 1.5) << "the dialog never writes the vector itself";
    dialog.ApplyTo(position);
    EXPECT_EQ(position.GetX(), 0.001);
    EXPECT_EQ(position.GetY(), -2);
    EXPECT_EQ(position.GetZ(), -7.25);
}

// A coordinate that came out as a negative zero (a negated or mirrored 0)
// shows as 0, in either mode.
TEST(PositionDialog, ANegativeZeroShowsAsZero) {
    // Runs one dialog up to Cancel and returns what it showed. Both modes share it, and only the
    // expected caption differs.
    auto shown = [](CPositionDialog& dialog, const wchar_t* caption) {
        Seen seen;
        platform::ScriptedUiDriver driver;
        driver.Dialog(caption, {[&](HWND d) {
                                    seen = Look(d);
                                    user::Click(d, IDCANCEL);
                                }});
        platform::UiDriverScope scope(&driver);
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
        EXPECT_TRUE(driver.Problems().empty());
        return seen;
    };
    GLPosition position;
    // X is the negative zero and Y a plain zero to compare with. Z keeps its minus, so only the
    // sign of a zero is dropped.
    position.Set(-0.0, 0.0, -3);
    CPositionDialog positionDialog(position);
    const Seen inPosition = shown(positionDialog, L"Position");
    EXPECT_EQ(inPosition.x, L"0");
    EXPECT_EQ(inPosition.y, L"0");
    EXPECT_EQ(inPosition.z, L"-3");
    GLScale scale;
    scale.Set(-0.0, 2, -0.0);
    CPositionDialog scaleDialog(scale);
    const Seen inScale = shown(scaleDialog, L"Scale");
    EXPECT_EQ(inScale.x, L"0");
    EXPECT_EQ(inScale.y, L"2");
    EXPECT_EQ(inScale.z, L"0");
}

TEST(PositionDialog, ScaleModeReadsScaleWithoutMetres) {
    GLScale scale;
    // The scale is used as constructed, and the 1 expected in the x edit below is its starting
    // value.
    CPositionDialog dialog(scale);
    Seen seen;
    platform::ScriptedUiDriver driver;
    driver.Dialog(L"Scale", {[&](HWND d) {
                                 seen = Look(d);
                                 // The typed -0 compares equal to 0 after ApplyTo, and 2.5e2 reads
                                 // as 250. X is not touched and stays 1.
                                 user::SetText(d, CPositionDialog::kYEdit, L"-0");
                                 user::SetText(d, CPositionDialog::kZEdit, L"2.5e2");
                                 user::Click(d, IDOK);
                             }});
    platform::UiDriverScope scope(&driver);
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(driver.Problems().empty());
    EXPECT_EQ(seen.caption, L"Scale");
    EXPECT_EQ(seen.x, L"1");
    // The "or" inside EXPECT_FALSE demands that all three unit labels are hidden, not just one of
    // them.
    EXPECT_FALSE(seen.unitsShown[0] || seen.unitsShown[1] || seen.unitsShown[2]);
    dialog.ApplyTo(scale);
    EXPECT_EQ(scale.GetX(), 1);
    EXPECT_EQ(scale.GetY(), 0);  // no range check: zero scales are taken
    EXPECT_EQ(scale.GetZ(), 250);
}

// A text that does not read: the prompt, the focus on that edit, the dialog
// open; then the person mends it or cancels.
TEST(PositionDialog, NumbersThatDoNotReadKeepTheDialogOpen) {
    // One row: the text typed into Y, the button that ends the second attempt, and the DoModal
    // result that button gives.
    struct Case {
        const wchar_t* typed;
        int secondButton;
        int result;
    };
    // The first two rows are mended and accepted, the last two cancelled. "1x" shows that a
    // leading number is not enough, and "1,5" that a comma is not taken as the decimal point.
    const Case cases[] = {{L"abc", IDOK, IDOK}, {L"", IDOK, IDOK}, {L"1x", IDCANCEL, IDCANCEL}, {L"1,5", IDCANCEL, IDCANCEL}};
    for (const Case& c : cases) {
        // Copies each wide character into a narrow one, which keeps the text intact because the
        // rows hold plain ASCII.
        SCOPED_TRACE(testing::Message() << std::string(c.typed, c.typed + wcslen(c.typed)));
        GLPosition position;
        position.Set(4, 5, 6);
        CPositionDialog dialog(position);
        bool focusOnY = false;
        platform::ScriptedUiDriver driver;
        driver.Dialog(L"Position", {[&](HWND d) {
                                        // X always gets a readable number, so the prompt can only
                                        // be caused by Y.
                                        user::SetText(d, CPositionDialog::kXEdit, L"9");
                                        user::SetText(d, CPositionDialog::kYEdit, c.typed);
                                        user::Click(d, IDOK);
                                    },
                                    [&](HWND d) {
                                        // The second step works on the same window, still open
                                        // after the refused OK. The focus is read first, before
                                        // the step changes anything.
                                        focusOnY = GetFocus() == GetDlgItem(d, CPositionDialog::kYEdit);
                                        // Y is mended even in the rows that cancel, so their
                                        // result shows that Cancel wins over a readable text.
                                        user::SetText(d, CPositionDialog::kYEdit, L"8");
                                        user::Click(d, c.secondButton);
                                    }});
        // Answers the prompt raised by the first OK.
        driver.MessageBox(IDOK);
        platform::UiDriverScope scope(&driver);
        ASSERT_EQ(dialog.DoModal(), c.result);
        EXPECT_TRUE(driver.Problems().empty());
        std::vector<std::wstring> boxes;
        for (const platform::UiEvent& event : driver.Events())
            if (event.kind == platform::UiEvent::Kind::MessageBox) boxes.push_back(event.text);
        // Comparing the whole list also fixes the count: one prompt for the first OK and none for
        // the second button.
        EXPECT_EQ(boxes, std::vector<std::wstring>{L"Please enter a number."});
        EXPECT_TRUE(focusOnY);
        // ApplyTo is called after OK alone. An accepted row ends with 9 and 8, while a cancelled
        // one still has the 4 and 5 set above.
        if (c.result == IDOK) dialog.ApplyTo(position);
        EXPECT_EQ(position.GetX(), c.result == IDOK ? 9 : 4);
        EXPECT_EQ(position.GetY(), c.result == IDOK ? 8 : 5);
    }
}

TEST(PositionDialog, BothModesMatchTheirPictures) {
    GLPosition position;
    position.Set(0.25, -1.5, 3);
    GLScale scale;
    scale.Set(2, 1, 0.5);
    struct Case {
        CPositionDialog* dialog;
        const wchar_t* caption;
        const char* picture;
    };
    // The rows below keep pointers to these two dialogs, so both must live until the loop ends.
    CPositionDialog positionDialog(position), scaleDialog(scale);
    for (const Case& c : {Case{&positionDialog, L"Position", "CPositionDialog.png"},
                          Case{&scaleDialog, L"Scale", "CPositionDialog_scale.png"}}) {
        CBitmap image;
        platform::ScriptedUiDriver driver;
        driver.Dialog(c.caption, {[&](HWND d) {
                                      // The picture is drawn into the bitmap while the window
                                      // still exists, and compared once the dialog has closed.
                                      EXPECT_TRUE(platform::RenderWindow(d, &image));
                                      user::Click(d, IDCANCEL);
                                  }});
        platform::UiDriverScope scope(&driver);
        EXPECT_EQ(c.dialog->DoModal(), IDCANCEL);
        EXPECT_TRUE(image_compare::MatchesReference(image, testing_support::TestDataFile(__FILE__, c.picture), 100));
    }
}

}  // namespace
