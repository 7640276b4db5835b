// The ray-trace settings dialog through the UI driver: the window's size
// with the size controls disabled, a size of the user's choosing, the
// window's size restored, the depth's range and the defaults.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/uidriver.h"
#include "platform/winapi.h"
#include "scene_dialogs/RaytraceDialog.h"
#include "testing/ScriptedUiDriver.h"

namespace {

namespace user = platform::user;
using D = CRaytraceDialog;

// Drives the modal ray-trace settings dialog with scripted steps and compares what its controls
// show, and what its members hold after OK, with the expected numbers. A test sets members such as
// width and height before DoModal, the steps act on the open window, and the members are read
// after it returns. The driver's scope has to exist before DoModal, as it supplies the user's
// input. TextOf and SizeControlsEnabled read the window directly, so the steps can check it
// between actions.
std::wstring TextOf(HWND dialog, int id) {
    wchar_t text[64] = {};
    ::GetDlgItemTextW(dialog, id, text, 64);
    return text;
}

// Also checks that the six controls agree. A mixed state records a failure and returns false, the
// same value as all disabled.
bool SizeControlsEnabled(HWND dialog) {
    // Both start true and are struck out by the first control that contradicts them, so after the
    // loop both are false exactly when the states are mixed.
    bool all = true, none = true;
    for (int id : {D::kWidthStatic, D::kWidthEdit, D::kWidthSpin, D::kHeightStatic, D::kHeightEdit, D::kHeightSpin}) {
        const bool enabled = ::IsWindowEnabled(::GetDlgItem(dialog, id)) != 0;
        all &= enabled;
        none &= !enabled;
    }
    EXPECT_TRUE(all || none) << "the six size controls change together";
    return all;
}

TEST(RaytraceDialog, OpensWithTheWindowsSizeAndTakesTheUsersSize) {
    platform::ScriptedUiDriver driver;
    driver.Dialog(L"Raytracing",
                  {[](HWND d) {
                       EXPECT_EQ(L"812", TextOf(d, D::kWidthEdit));
                       EXPECT_EQ(L"533", TextOf(d, D::kHeightEdit));
                       // The test sets no depth, so this 4 is the dialog's own default; the
                       // antialias check below likewise shows a default.
                       EXPECT_EQ(L"4", TextOf(d, D::kDepthEdit));
                       EXPECT_EQ(BST_CHECKED, ::IsDlgButtonChecked(d, D::kAntialiasCheck));
                       EXPECT_EQ(BST_CHECKED, ::IsDlgButtonChecked(d, D::kCurrentSizeRadio));
                       EXPECT_FALSE(SizeControlsEnabled(d));
                       // The driver returns false for a control that a user could not type into.
                       EXPECT_FALSE(user::SetText(d, D::kWidthEdit, L"1")) << "disabled";
                   },
                   [](HWND d) { EXPECT_TRUE(user::Click(d, D::kUserSizeRadio)); },
                   [](HWND d) {
                       EXPECT_TRUE(SizeControlsEnabled(d));
                       // Typed only so that the return to the window's size has something to
                       // replace: 2000 by 1500 must turn back into 812 by 533.
                       EXPECT_TRUE(user::SetText(d, D::kWidthEdit, L"2000"));
                       EXPECT_TRUE(user::SetText(d, D::kHeightEdit, L"1500"));
                   },
                   // Back to the window's size, and to the user's again.
                   [](HWND d) { EXPECT_TRUE(user::Click(d, D::kCurrentSizeRadio)); },
                   [](HWND d) {
                       EXPECT_EQ(L"812", TextOf(d, D::kWidthEdit));
                       EXPECT_EQ(L"533", TextOf(d, D::kHeightEdit));
                       EXPECT_FALSE(SizeControlsEnabled(d));
                       EXPECT_TRUE(user::Click(d, D::kUserSizeRadio));
                   },
                   [](HWND d) {
                       // The number has to come back as 20000, not cut down to the spin's limit.
                       EXPECT_TRUE(user::SetText(d, D::kWidthEdit, L"20000")) << "above the spin's range";
                       EXPECT_TRUE(user::SetText(d, D::kHeightEdit, L"1500"));
                       EXPECT_TRUE(user::SetCheck(d, D::kAntialiasCheck, BST_UNCHECKED));
                       EXPECT_TRUE(user::Click(d, IDOK));
                   }});
    platform::UiDriverScope scope(&driver);
    CRaytraceDialog dialog;
    // Set before DoModal, because the first step already expects these numbers in the edit fields.
    dialog.width = 812;
    dialog.height = 533;
    ASSERT_EQ(IDOK, dialog.DoModal());
    EXPECT_EQ(20000, dialog.width);
    EXPECT_EQ(1500, dialog.height);
    EXPECT_EQ(4, dialog.traceDepth);
    EXPECT_EQ(0, dialog.antialias);
    // 1 stands for the user's size, the radio button clicked last.
    EXPECT_EQ(1, dialog.sizeChoice);
    // Without this, a dialog that closed early would leave later steps, and their expectations,
    // unrun and unnoticed.
    EXPECT_TRUE(driver.Finished());
    EXPECT_TRUE(driver.Problems().empty());
}

// Width and height are left as constructed, and OK is clicked without any typing. The dialog
// itself must supply 640 by 480, and must store it in currentWidth as well.
TEST(RaytraceDialog, ASizeOfNothingOpensAsTheUsualPicture) {
    platform::ScriptedUiDriver driver;
    driver.Dialog(L"Raytracing", {[](HWND d) { EXPECT_TRUE(user::Click(d, IDOK)); }});
    platform::UiDriverScope scope(&driver);
    CRaytraceDialog dialog;
    ASSERT_EQ(IDOK, dialog.DoModal());
    EXPECT_EQ(640, dialog.width);
    EXPECT_EQ(480, dialog.height);
    EXPECT_EQ(640, dialog.currentWidth);
}

TEST(RaytraceDialog, DepthsOutsideOneToAHundredAreRefused) {
    // The nearest numbers outside the range on either side. The second step then types 100, which
    // shows that the upper end itself is accepted.
    for (const wchar_t* depth : {L"0", L"101"}) {
        SCOPED_TRACE(depth);
        platform::ScriptedUiDriver driver;
        driver
            .Dialog(L"Raytracing",
                    {[depth](HWND d) {
                         EXPECT_TRUE(user::SetText(d, D::kDepthEdit, depth));
                         EXPECT_TRUE(user::Click(d, IDOK));
                     },
                     // The range message was answered; the dialog is still
                     // open and takes a depth within the range.
                     [](HWND d) {
                         EXPECT_TRUE(user::SetText(d, D::kDepthEdit, L"100"));
                         EXPECT_TRUE(user::Click(d, IDOK));
                     }})
            .MessageBox(IDOK);
        // The scripted IDOK answers the range message; the dialog's own OK is clicked by the
        // steps.
        platform::UiDriverScope scope(&driver);
        CRaytraceDialog dialog;
        ASSERT_EQ(IDOK, dialog.DoModal());
        EXPECT_EQ(100, dialog.traceDepth);
        EXPECT_TRUE(driver.Finished());
        // A final depth of 100 does not prove that the first number was refused, since the second
        // step types it anyway. The message box among the recorded events does.
        bool refused = false;
        for (const platform::UiEvent& event : driver.Events())
            refused |= event.kind == platform::UiEvent::Kind::MessageBox;
        EXPECT_TRUE(refused);
    }
}

}  // namespace
