// The drag frame: drawn by inversion, so drawing the current rectangle
// again removes it, and moving it onto itself leaves one frame.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/colorpicker.h"
#include "platform/paint.h"
#include "platform/uidriver.h"
#include "platform/winapi.h"
#include "plot/NumValuesWindow.h"
#include "testing/PaintedWindow.h"
#include "testing/ScriptedUiDriver.h"

namespace {

using testing_support::PaintedWindow;

// Renders one drawing into a bitmap. The painter first fills the 120 x 80 client area with a
// single paper colour, so a pixel that differs from it was changed by the drag frame.
struct Frame {
    PaintedWindow window{120, 80};
    void Render(std::function<void()> drawing, CBitmap& image) {
        PaintedWindow::Painter() = [&] {
            HDC hdc = GetDC(window.handle);
            CDC::FromHandle(hdc)->FillSolidRect(0, 0, 120, 80, RGB(250, 250, 250));
            ReleaseDC(window.handle, hdc);
            drawing();
        };
        // Rendering runs the painter set above, so the drawing happens inside this call and image
        // is ready when it returns.
        ASSERT_TRUE(platform::RenderWindow(window.handle, &image));
    }
};

// Right and bottom are exclusive: for 10, 10, 50, 40 the left edge is at x = 10 and the bottom
// edge at y = 39, while (30, 20) lies inside and stays paper.
TEST(DragRectangle, InversionDrawsMovesAndRemovesTheFrame) {
    Frame f;
    const COLORREF paper = RGB(250, 250, 250);
    CBitmap one, removed, moved;
    f.Render([&] { StartDragRectangle(f.window.handle, 10, 10, 50, 40); }, one);
    EXPECT_NE(one.GetPixel(10, 20), paper);
    EXPECT_NE(one.GetPixel(30, 39), paper);
    EXPECT_EQ(one.GetPixel(30, 20), paper) << "only the frame";

    // The second call inverts the same pixels again, which brings the paper colour back at both
    // edges checked.
    f.Render([&] {
        StartDragRectangle(f.window.handle, 10, 10, 50, 40);
        StartDragRectangle(f.window.handle, 10, 10, 50, 40);
    }, removed);
    EXPECT_EQ(removed.GetPixel(10, 20), paper);
    EXPECT_EQ(removed.GetPixel(30, 39), paper);

    // The middle call moves the frame onto itself. If that erased it, the last move would invert
    // the old place once more and leave a frame there, which the check at (10, 20) would catch.
    f.Render([&] {
        StartDragRectangle(f.window.handle, 10, 10, 50, 40);
        DragRectangle(f.window.handle, 10, 10, 50, 40);
        DragRectangle(f.window.handle, 20, 15, 70, 60);
    }, moved);
    EXPECT_EQ(moved.GetPixel(10, 20), paper) << "the old frame is gone";
    EXPECT_NE(moved.GetPixel(20, 30), paper);
    // The new frame ends at 70, so its right edge is at x = 69. Paper at x = 21, next to the left
    // edge at 20, shows that the line is one pixel wide.
    EXPECT_NE(moved.GetPixel(69, 30), paper);
    EXPECT_EQ(moved.GetPixel(21, 30), paper);
}

}  // namespace

namespace {

// Without a driver nobody answers the palette, so it counts as dismissed and the colour passed in
// comes back, the default value included. A null window returns -1 before a picker is made.
TEST(ColorPicker, DismissedKeepsTheColourAndNoWindowGivesMinusOne) {
    PaintedWindow window(40, 30);
    const int defaultColour = static_cast<int>(0xFF000000u);
    platform::UiDriverScope noDriver(nullptr);
    EXPECT_EQ(ShowColorPicker(window.handle, 0, 0, 10, 10, defaultColour), defaultColour);
    EXPECT_EQ(ShowColorPicker(window.handle, 0, 0, 10, 10, RGB(1, 2, 3)), static_cast<int>(RGB(1, 2, 3)));
    EXPECT_EQ(ShowColorPicker(nullptr, 0, 0, 10, 10, RGB(1, 2, 3)), -1);
}

// The four scripted palettes are answered in order, one for each ShowColorPicker call below: a
// palette colour, the None button, the custom button and Escape.
TEST(ColorPicker, TheHostsPaletteBelowItsField) {
    namespace user = platform::user;
    PaintedWindow window(40, 30);
    const int defaultColour = static_cast<int>(0xFF000000u);
    platform::ScriptedUiDriver driver;
    std::wstring none, more;
    RECT placed{};
    // The button texts and the position can be read only while the palette is open, so the first
    // answer stores them for the checks after the call.
    driver.Dialog(L"", {[&](HWND p) {
              none = user::Text(p, COXColorPickerCtrl::kDefaultButtonId);
              more = user::Text(p, COXColorPickerCtrl::kCustomButtonId);
              GetWindowRect(p, &placed);
              user::Click(p, COXColorPickerCtrl::ColorButtonId(3));
          }})
        .Dialog(L"", {[](HWND p) { user::Click(p, COXColorPickerCtrl::kDefaultButtonId); }})
        .Dialog(L"", {[](HWND p) { user::Click(p, COXColorPickerCtrl::kCustomButtonId); }})
        .Color(RGB(7, 8, 9))
        .Dialog(L"", {[](HWND p) { user::PressKey(p, VK_ESCAPE); }});
    platform::UiDriverScope scope(&driver);
    EXPECT_EQ(ShowColorPicker(window.handle, 20, 30, 80, 45, defaultColour),
              static_cast<int>(COXColorPickerCtrl::GetPaletteColor(3)));
    EXPECT_EQ(none, L"None");
    EXPECT_EQ(more, L"More Colors...");
    // The field is 20, 30, 80, 45: the palette takes its left edge, 20, and starts at its bottom,
    // 45.
    EXPECT_EQ(placed.left, 20);
    EXPECT_EQ(placed.top, 45);
    // None gives -1, the same value as a missing window, and not the default colour value that the
    // host passes in.
    EXPECT_EQ(ShowColorPicker(window.handle, 0, 0, 10, 10, RGB(1, 2, 3)), -1) << "None picks no colour";
    // The custom button leads on to the colour dialog, whose scripted answer RGB(7, 8, 9) becomes
    // the result.
    EXPECT_EQ(ShowColorPicker(window.handle, 0, 0, 10, 10, RGB(1, 2, 3)), static_cast<int>(RGB(7, 8, 9)));
    EXPECT_EQ(ShowColorPicker(window.handle, 0, 0, 10, 10, defaultColour), defaultColour)
        << "a dismissal gives the value passed in";
    // Fails if a scripted answer was left over, for example when the custom button did not open
    // the colour dialog.
    EXPECT_TRUE(driver.Finished());
    EXPECT_TRUE(driver.Problems().empty());
}

}  // namespace
