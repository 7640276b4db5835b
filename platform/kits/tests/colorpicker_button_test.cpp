// The colour-picker button: a click opens the palette below it, a picked
// colour becomes the button's and a dismissed palette leaves it; the button
// draws its colour and its parent still hears the click.
#include <gtest/gtest.h>

#include <vector>

#include "platform/colorpicker.h"
#include "platform/paint.h"
#include "platform/uidriver.h"
#include "platform/winapi.h"
#include "testing/ScriptedUiDriver.h"

namespace {

using platform::ScriptedUiDriver;
namespace user = platform::user;

constexpr UINT kButtonId = 40;

// A parent window that notes the commands it hears.
class ButtonParent : public CWnd {
public:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
        commands.push_back(wParam);
        return CWnd::OnCommand(wParam, lParam);
    }
    std::vector<WPARAM> commands;
};

// The destructor's body runs while both members are alive, so the parent's window, and the child
// button's with it, goes before either C++ object does.
struct ButtonWindow {
    ButtonParent parent;
    COXColorPickerButton button;
    ButtonWindow() {
        parent.CreateEx(0, nullptr, L"", WS_POPUP | WS_VISIBLE, 100, 100, 200, 120, nullptr, nullptr);
        button.Create(L"", BS_OWNERDRAW | WS_VISIBLE, RECT{10, 10, 70, 34}, &parent, kButtonId);
        button.SetColor(RGB(10, 20, 30));
        button.GetColorPickerCtrl().SetCustomButtonText(L"More Colors...");
    }
    ~ButtonWindow() { parent.DestroyWindow(); }
};

}  // namespace

TEST(ColorPickerButton, AClickPicksAColourFromThePaletteBelowTheButton) {
    ButtonWindow w;
    RECT palette{}, button{};
    std::wstring customText;
    ScriptedUiDriver driver;
    // The step runs inside Click(), while the palette is open; its place and text are copied out
    // here because the checks come after it has closed.
    driver.Dialog(L"", {[&](HWND p) {
        GetWindowRect(p, &palette);
        customText = user::Text(p, COXColorPickerCtrl::kCustomButtonId);
        EXPECT_TRUE(user::Click(p, COXColorPickerCtrl::ColorButtonId(7)));
    }});
    w.button.GetWindowRect(&button);
    {
        platform::UiDriverScope scope(&driver);
        w.button.Click();
    }
    EXPECT_TRUE(driver.Finished());
    EXPECT_TRUE(driver.Problems().empty());
    EXPECT_EQ(COXColorPickerCtrl::GetPaletteColor(7), w.button.GetColor());
    // Both rectangles are in screen coordinates, so they compare directly: the palette's top edge
    // is the button's bottom edge, and the left edges meet.
    EXPECT_EQ(button.bottom, palette.top);
    EXPECT_EQ(button.left, palette.left);
    EXPECT_EQ(L"More Colors...", customText);
    ASSERT_EQ(1u, w.parent.commands.size());
    // The low word is the control's id and the high word the notification, so one click arrives as
    // a single BN_CLICKED from button 40.
    EXPECT_EQ(MAKEWPARAM(kButtonId, BN_CLICKED), w.parent.commands[0]);
}

TEST(ColorPickerButton, ADismissedPaletteLeavesTheColourAndTheButtonDrawsIt) {
    ButtonWindow w;
    ScriptedUiDriver driver;
    driver.Dialog(L"", {[](HWND p) { EXPECT_TRUE(user::PressKey(p, VK_ESCAPE)); }});
    {
        platform::UiDriverScope scope(&driver);
        w.button.Click();
    }
    EXPECT_TRUE(driver.Problems().empty());
    EXPECT_EQ(RGB(10, 20, 30), w.button.GetColor());
    CBitmap image;
    ASSERT_TRUE(platform::RenderWindow(w.parent.GetSafeHwnd(), &image));
    // The popup has no border or caption, so image and client coordinates agree, and (30, 22) lies
    // inside the button's 10..70 by 10..34.
    EXPECT_EQ(RGB(10, 20, 30), image.GetPixel(30, 22));
    // A second colour and a second image show that the drawing follows the current colour.
    w.button.SetColor(RGB(200, 0, 0));
    CBitmap again;
    ASSERT_TRUE(platform::RenderWindow(w.parent.GetSafeHwnd(), &again));
    EXPECT_EQ(RGB(200, 0, 0), again.GetPixel(30, 22));
}
