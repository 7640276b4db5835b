// The about box: clicks on its picture count down; with Ctrl and Alt held
// a click plays the block game (here ended by the driver with Escape twice)
// and sets the counter to 0.

#include <gtest/gtest.h>

#include "multibody/AboutDialog.h"
#include "multibody/BlockGame.h"
#include "platform/menu.h"
#include "platform/messages.h"
#include "platform/uidriver.h"
#include "platform/winconst.h"
#include "testing/ScriptedUiDriver.h"

namespace about_dialog_test {

TEST(AboutDialog, PictureClicksCountDownAndCtrlAltPlaysTheGame) {
    CAboutDlg about;
    const int starts = multibody::BlockGameStarts();
    int countedDown = 0;
    int afterGame = -1;
    auto escape = [](HWND game) { PostMessageW(game, WM_KEYDOWN, VK_ESCAPE, 0); };
    platform::ScriptedUiDriver driver;
    driver.Dialog(L"About Veltra Gyrant",
                  {[](HWND box) { platform::user::Click(box, CAboutDlg::kPicture); },
                   [](HWND box) { platform::user::Click(box, CAboutDlg::kPicture); },
                   [&](HWND box) {
                       countedDown = about.GetClickCounter();
                       platform::SetKeyDown(VK_CONTROL, true);
                       platform::SetKeyDown(VK_MENU, true);
                       platform::user::Click(box, CAboutDlg::kPicture);
                       platform::SetKeyDown(VK_MENU, false);
                       platform::SetKeyDown(VK_CONTROL, false);
                       afterGame = about.GetClickCounter();
                   },
                   [](HWND box) { platform::user::Click(box, IDOK); }})
        .Dialog(L"Gyrant Blocks", {escape, escape});
    platform::UiDriverScope scope(&driver);
    EXPECT_EQ(about.DoModal(), IDOK);
    EXPECT_EQ(countedDown, -2);
    EXPECT_EQ(afterGame, 0);
    EXPECT_EQ(multibody::BlockGameStarts(), starts + 1);
    EXPECT_TRUE(driver.Finished());
    EXPECT_TRUE(driver.Problems().empty());
}

}  // namespace about_dialog_test
