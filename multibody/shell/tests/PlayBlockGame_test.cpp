// The block game in its window, played by the UI driver: Escape during play
// shows the game-over picture (the plain background with the score), a
// second Escape ends the game with 0; the picture matches the one kept
// beside the test for the same seed, also after a game played by keys to
// its first cleared line.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "PlayedBlockGame.h"
#include "multibody/BlockGame.h"
#include "platform/crt.h"
#include "platform/dc.h"
#include "platform/messages.h"
#include "platform/paint.h"
#include "platform/text.h"
#include "platform/winconst.h"
#include "platform/wnd.h"
#include "testing/ImageCompare.h"
#include "testing/ScriptedUiDriver.h"
#include "testing/TempDir.h"
#include "testing/TestData.h"

namespace play_block_game_test {

// Runs the real game loop under a scripted driver and compares its last picture with a stored one.
// Each test lists steps that post key messages to the game's window, installs the driver, seeds
// the random numbers and calls RunBlockGame, which returns once the script's last Escape has ended
// the game. Keys are posted, not sent, so a step returns before the game handles its key and the
// next step sees the effect. The last step takes the picture through ClientPicture into locals of
// the test, which are checked after the game has returned.
void PressKey(HWND window, int key) { PostMessageW(window, WM_KEYDOWN, static_cast<WPARAM>(key), 0); }

// The window's client area as a picture of its own.
bool ClientPicture(HWND window, CBitmap& client) {
    CBitmap whole;
    if (!platform::RenderWindow(window, &whole)) return false;
    CWnd* wnd = CWnd::FromHandle(window);
    CRect outer;
    CRect inner;
    wnd->GetWindowRect(&outer);
    wnd->GetClientRect(&inner);
    // Brings the client rectangle into screen coordinates, those of the window rectangle, so that
    // the differences below are the width of the left border and the height of the frame above the
    // client area.
    wnd->ClientToScreen(&inner);
    const int dx = inner.left - outer.left;
    const int dy = inner.top - outer.top;
    std::vector<unsigned char> bits(static_cast<size_t>(inner.Width() * inner.Height() * 4), 0);
    for (int y = 0; y < inner.Height(); ++y)
        for (int x = 0; x < inner.Width(); ++x) {
            const COLORREF c = whole.GetPixel(x + dx, y + dy);
            // Rows run from the top without padding, four bytes a pixel in the order blue, green,
            // red; the fourth stays 0. In a client 384 wide, pixel (2, 1) starts at byte (384 + 2)
            // * 4 = 1544.
            unsigned char* p = &bits[static_cast<size_t>((y * inner.Width() + x) * 4)];
            p[0] = GetBValue(c);
            p[1] = GetGValue(c);
            p[2] = GetRValue(c);
        }
    return client.CreateBitmap(inner.Width(), inner.Height(), 1, 32, bits.data());
}

TEST(PlayBlockGame, EscapeShowsTheScoreOnThePlainBackgroundAndASecondEscapeEndsTheGame) {
    testing_support::TempDir dir;
    CBitmap lastPicture;
    CSize clientSize;
    bool rendered = false;
    platform::ScriptedUiDriver driver;
    driver.Dialog(L"Gyrant Blocks",
                  {[](HWND game) { PressKey(game, multibody::BlockGame::kKeyEscape); },
                   [&](HWND game) {
                       // The picture has to come before the key: this Escape ends the game.
                       rendered = ClientPicture(game, lastPicture);
                       PressKey(game, multibody::BlockGame::kKeyEscape);
                   }});
    // Compared as a difference, so games started earlier in the same process don't matter.
    const int starts = multibody::BlockGameStarts();
    int result = -1;
    {
        platform::UiDriverScope scope(&driver);
        // Seeded directly before the game, so that it draws the same random numbers in each run.
        platform::SRand(4711);
        result = multibody::RunBlockGame();
    }
    EXPECT_EQ(result, 0);
    EXPECT_EQ(multibody::BlockGameStarts(), starts + 1);
    EXPECT_TRUE(driver.Finished());
    EXPECT_TRUE(driver.Problems().empty()) << (driver.Problems().empty() ? "" : platform::WideToUtf8(driver.Problems()[0]));
    // Fatal, like the size check after it, so that a failed rendering never gets written as the
    // reference.
    ASSERT_TRUE(rendered);
    ASSERT_EQ(lastPicture.GetSize(), CSize(384, 640));

    const std::string reference = testing_support::TestDataFile(__FILE__, "block_game_over.png");
    if (image_compare::WriteReference()) {
        ASSERT_TRUE(lastPicture.SavePng(reference));
    }
    CBitmap expected;
    ASSERT_TRUE(expected.LoadPng(reference));
    ASSERT_EQ(expected.GetSize(), lastPicture.GetSize());
    // The limit is 245760 / 200 = 1228 in whole numbers, about half a percent of the picture's
    // pixels.
    EXPECT_LT(image_compare::Differing(lastPicture, expected, 8), 384 * 640 / 200);
}

TEST(PlayBlockGame, AGamePlayedToItsFirstLineShowsTheScoreOneAfterEscape) {
    // One key per frame: the driver is asked once per frame, and the key it
    // posts is the next frame's.
    std::vector<platform::ScriptedUiDriver::Step> steps;
    for (int key : block_game_test::PlayedGameKeys())
        steps.push_back([key](HWND game) {
            // A 0 posts nothing, but its step still uses up a frame, which keeps the later keys on
            // their frames.
            if (key) PressKey(game, key);
        });
    steps.push_back([](HWND game) { PressKey(game, multibody::BlockGame::kKeyEscape); });
    CBitmap lastPicture;
    bool rendered = false;
    steps.push_back([&](HWND game) {
        rendered = ClientPicture(game, lastPicture);
        PressKey(game, multibody::BlockGame::kKeyEscape);
    });
    platform::ScriptedUiDriver driver;
    driver.Dialog(L"Gyrant Blocks", steps);
    int result = -1;
    {
        platform::UiDriverScope scope(&driver);
        // The keys fit only the pieces that this seed deals; seed and key list have to change
        // together.
        platform::SRand(block_game_test::kPlayedGameSeed);
        result = multibody::RunBlockGame();
    }
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(driver.Finished());
    EXPECT_TRUE(driver.Problems().empty()) << (driver.Problems().empty() ? "" : platform::WideToUtf8(driver.Problems()[0]));
    ASSERT_TRUE(rendered);
    ASSERT_EQ(lastPicture.GetSize(), CSize(384, 640));

    const std::string reference = testing_support::TestDataFile(__FILE__, "played_block_game_over.png");
    if (image_compare::WriteReference()) {
        ASSERT_TRUE(lastPicture.SavePng(reference));
    }
    CBitmap expected;
    ASSERT_TRUE(expected.LoadPng(reference));
    ASSERT_EQ(expected.GetSize(), lastPicture.GetSize());
    EXPECT_LT(image_compare::Differing(lastPicture, expected, 8), 384 * 640 / 200);
}

}  // namespace play_block_game_test
