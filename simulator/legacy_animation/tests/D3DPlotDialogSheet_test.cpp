// The legacy 3D plot dialog's object property sheet: the colour page of the
// selected cube edited through the sheet the dialog opens while it holds the
// model's lock, OK and Cancel, and a bound colour that follows the playback
// index after OK.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LegacyPlotDialogTest.h"
#include "legacy_scene/D3DMesh.h"
#include "platform/ctrlconst.h"
#include "platform/propsheet.h"
#include "scene_dialogs/D3DColorPropertyPage.h"

namespace {

namespace user = platform::user;
using legacy_dialog_test::LegacyPlotDialog;
using legacy_dialog_test::NameOf;
using Page = CD3DColorPropertyPage;

// Drives the object property sheet of the selected cube from a dialog that stays open for the
// whole test. SetUp opens the dialog and finds the cube, EditColor opens the sheet and plays
// scripted clicks into it, and the tests then read the cube's MeshColor, whose x and y components
// hold red and green.
class LegacyPlotDialogSheet : public LegacyPlotDialog {
protected:
    void SetUp() override {
        LegacyPlotDialog::SetUp();
        dialog = OpenHere();
        d = dialog->GetSafeHwnd();
        ASSERT_TRUE(Select(*dialog, {L"World", L"Scenery", L"Cube"}));
        // The cast checks nothing at run time. The null and kind checks after it must pass before
        // a test reads MeshColor through this pointer.
        cube = static_cast<D3DMesh*>(dialog->GetSelectedObject());
        ASSERT_NE(nullptr, cube);
        ASSERT_EQ(kD3DKindCube, cube->GetKind());
    }
    void TearDown() override {
        Close(dialog);
        LegacyPlotDialog::TearDown();
    }
    // The sheet of the selected object, its colour tab (2) shown, then the
    // steps.
    void EditColor(std::vector<platform::ScriptedUiDriver::Step> steps) {
        // The tab step goes in front of the caller's steps, so these can address the colour page's
        // controls at once.
        steps.insert(steps.begin(), [](HWND s) { EXPECT_TRUE(user::SelectTab(s, AFX_IDC_TAB_CONTROL, 2)); });
        platform::ScriptedUiDriver driver;
        driver.Dialog(L"Visual Object Properties", std::move(steps));
        // The driver must be in force before the command is sent: SendMessage returns once the
        // handler has run, so the sheet is opened, answered and closed inside that call and
        // Finished can be asked right after it.
        platform::UiDriverScope scope(&driver);
        ::SendMessageW(d, WM_COMMAND, CD3DPlotDialog::kCmdAttributes, 0);
        EXPECT_TRUE(driver.Finished());
        EXPECT_TRUE(driver.Problems().empty());
    }

    std::unique_ptr<CD3DPlotDialog> dialog;
    HWND d = nullptr;
    D3DMesh* cube = nullptr;
};

TEST_F(LegacyPlotDialogSheet, OKKeepsTheEditedColorAndCancelKeepsWhatWasWritten) {
    EditColor({[](HWND s) {
                   EXPECT_TRUE(user::SetText(s, Page::kRedValue, L"0.25"));
                   EXPECT_TRUE(user::Focus(s, Page::kGreenValue));
               },
               [](HWND s) { EXPECT_TRUE(user::Click(s, IDOK)); }});
    EXPECT_FLOAT_EQ(0.25f, cube->MeshColor.GetX()->GetValue());
    // Selects the cube again, so that the second sheet is surely for the same object.
    ASSERT_TRUE(Select(*dialog, {L"World", L"Scenery", L"Cube"}));
    EditColor({[](HWND s) {
                   EXPECT_TRUE(user::SetText(s, Page::kGreenValue, L"0.75"));
                   EXPECT_TRUE(user::Focus(s, Page::kBlueValue));
               },
               [](HWND s) { EXPECT_TRUE(user::Click(s, IDCANCEL)); }});
    EXPECT_FLOAT_EQ(0.75f, cube->MeshColor.GetY()->GetValue()) << "written live, kept after Cancel";
}

TEST_F(LegacyPlotDialogSheet, ABoundColorFollowsThePlaybackIndexAfterOK) {
    // A fatal failure in a helper returns from the helper alone. The macro ends the test too,
    // since without the logged samples the values below would mean nothing.
    ASSERT_NO_FATAL_FAILURE(LogRunOfP());
    EditColor({[](HWND s) {
                   EXPECT_TRUE(user::Click(s, Page::kRedVariableRadio));
                   EXPECT_TRUE(user::SetText(s, Page::kRedName, L"p"));
                   EXPECT_TRUE(user::Focus(s, Page::kGreenValue));
               },
               [](HWND s) { EXPECT_TRUE(user::Click(s, IDOK)); }});
    ASSERT_TRUE(cube->MeshColor.GetX()->IsVariable());
    EXPECT_EQ(L"p", NameOf(cube->MeshColor.GetX()));
    EXPECT_FLOAT_EQ(30.0f, cube->MeshColor.GetX()->GetValue()) << "the newest sample";
    // Index 1 picks the sample 10, where the unmoved plot gave 30, the newest.
    plot->SetPlaybackPosition(0, 1);
    EXPECT_FLOAT_EQ(10.0f, cube->MeshColor.GetX()->GetValue());
}

} // namespace
