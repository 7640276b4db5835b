// The prefix name dialog run modally as a person runs it: the preset name
// shown, the focus in the field, the blanks at both ends of a typed name
// dropped on OK, Cancel leaving the name as preset.

#include <gtest/gtest.h>

#include <string>

#include "multibody/NameDialog.h"
#include "platform/dc.h"
#include "platform/paint.h"
#include "platform/uidriver.h"
#include "platform/winapi.h"
#include "testing/ImageCompare.h"
#include "testing/ScriptedUiDriver.h"
#include "testing/TestData.h"

namespace user = platform::user;

namespace {

// One run of the dialog: what it is given, what is typed, which button ends it, and then the
// expected return value and the expected name afterwards.
struct Case {
    const wchar_t* preset;
    const wchar_t* typed;  // null: the preset is left as it is
    int button;
    int result;
    const wchar_t* name;
};

TEST(NameDialog, OkReturnsTheTypedNameWithoutOuterBlanksAndCancelKeepsThePreset) {
    // Blanks and the tab go from both ends, but the blank inside "my model" stays. A name of
    // nothing but blanks becomes empty and is accepted like an empty one. The last row differs
    // from the others by its button: the typed text is thrown away.
    const Case cases[] = {
        {L"Pendulum_1", nullptr, IDOK, IDOK, L"Pendulum_1"},
        {L"", L"  my model \t", IDOK, IDOK, L"my model"},
        {L"Arm", L" Arm ", IDOK, IDOK, L"Arm"},
        {L"old", L"", IDOK, IDOK, L""},  // an empty name is accepted
        {L"old", L"   ", IDOK, IDOK, L""},
        {L"kept", L"changed", IDCANCEL, IDCANCEL, L"kept"},
    };
    for (const Case& c : cases) {
        // Narrows the preset character by character for the trace, which is enough for the ASCII
        // names in the rows.
        SCOPED_TRACE(testing::Message() << "preset \"" << std::string(c.preset, c.preset + wcslen(c.preset)) << "\"");
        CNameDialog dialog;
        EXPECT_TRUE(dialog.name.empty());
        // Set before DoModal, since the field is filled from it when the dialog opens. The same
        // member carries the result back.
        dialog.name = c.preset;
        std::wstring shown, focused;
        platform::ScriptedUiDriver driver;
        driver.Dialog(L"Get Prefix Name", {[&](HWND d) {
                                               shown = user::Text(d, CNameDialog::kName);
                                               // Asked before anything is typed, so the dialog
                                               // itself must have put the focus there.
                                               EXPECT_EQ(GetFocus(), GetDlgItem(d, CNameDialog::kName));
                                               // Null and an empty text differ: null leaves the
                                               // preset in the field, while an empty text clears
                                               // it, so the row "old" with "" ends with no name.
                                               if (c.typed) {
                                                   EXPECT_TRUE(user::SetText(d, CNameDialog::kName, c.typed));
                                               }
                                               EXPECT_TRUE(user::Click(d, c.button));
                                           }});
        // The scope and its driver belong to one pass of the loop, so each row starts with a fresh
        // script and its own list of problems.
        platform::UiDriverScope scope(&driver);
        EXPECT_EQ(dialog.DoModal(), c.result);
        EXPECT_TRUE(driver.Problems().empty());
        EXPECT_EQ(shown, c.preset);
        // After OK this is the trimmed text, after Cancel the preset from above.
        EXPECT_EQ(dialog.name, c.name);
    }
}

TEST(NameDialog, ExplainsWhatTheNameIsFor) {
    CNameDialog dialog;
    std::wstring explanation;
    platform::ScriptedUiDriver driver;
    // The first step only reads and leaves the dialog open; the second one ends it with Cancel.
    driver.Dialog(L"Get Prefix Name", {[&](HWND d) { explanation = user::Text(d, CNameDialog::kExplanation); },
                                       [](HWND d) { user::Click(d, IDCANCEL); }});
    platform::UiDriverScope scope(&driver);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(explanation, L"In order to make the scenery file work, the name of the Veltra submodel should be given.");
}

// The name is preset so that the picture has text in the field. It is drawn in the step, before
// Cancel ends the window, into a bitmap that is compared after the run.
TEST(NameDialog, MatchesItsPicture) {
    CNameDialog dialog;
    dialog.name = L"Pendulum_1";
    CBitmap image;
    platform::ScriptedUiDriver driver;
    driver.Dialog(L"Get Prefix Name", {[&](HWND d) {
                                           EXPECT_TRUE(platform::RenderWindow(d, &image));
                                           user::Click(d, IDCANCEL);
                                       }});
    platform::UiDriverScope scope(&driver);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_TRUE(image_compare::MatchesReference(image, testing_support::TestDataFile(__FILE__, "CNameDialog.png"), 100));
}

}  // namespace
