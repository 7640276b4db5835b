// The colour picker's palette driven as a person would: clicking colours,
// the default and custom buttons, Escape, and a driver that leaves it.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/colorpicker.h"
#include "platform/paint.h"
#include "platform/uidriver.h"
#include "platform/winapi.h"
#include "testing/ScriptedUiDriver.h"

namespace {

using platform::ScriptedUiDriver;
namespace user = platform::user;

constexpr COLORREF kGiven = RGB(10, 20, 30);

// A point of the palette's client area in window coordinates (those of its
// rendered image and of ClickWindowPoint).
POINT WindowPoint(HWND palette, POINT client) {
    RECT window;
    GetWindowRect(palette, &window);
    POINT origin{0, 0};
    ClientToScreen(palette, &origin);
    return POINT{client.x + origin.x - window.left, client.y + origin.y - window.top};
}

// Works in the palette's client coordinates, so callers pass the result through WindowPoint before
// clicking or reading a pixel. A cell from 0 to 18 has its centre at 9.
POINT CellCentre(const COXColorPickerCtrl& picker, int index) {
    RECT r = picker.GetColorButtonRect(index);
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// One way to end the palette: the script queues the answers before Pick is called, and the last
// two fields are what Pick must return and which colour must be selected afterwards.
struct PickCase {
    const char* what;
    std::function<void(ScriptedUiDriver&, COXColorPickerCtrl&)> script;
    BOOL picked;
    COLORREF selected;
};

TEST(ColorPicker, PicksAndDismissals) {
    const PickCase cases[] = {
        {"a colour button",
         [](ScriptedUiDriver& d, COXColorPickerCtrl&) {
             d.Dialog(L"", {[](HWND p) { EXPECT_TRUE(user::Click(p, COXColorPickerCtrl::ColorButtonId(12))); }});
         },
         TRUE, COXColorPickerCtrl::GetPaletteColor(12)},
        {"a click on the last row's last cell",
         [](ScriptedUiDriver& d, COXColorPickerCtrl& picker) {
             // The picker is captured by reference because the step runs later, inside Pick, when
             // the palette window exists for WindowPoint to measure. Cell 39 is the tenth in the
             // fourth row.
             d.Dialog(L"", {[&picker](HWND p) {
                 EXPECT_TRUE(user::ClickWindowPoint(p, WindowPoint(p, CellCentre(picker, 39))));
             }});
         },
         TRUE, RGB(255, 255, 255)},
        {"the default button",
         [](ScriptedUiDriver& d, COXColorPickerCtrl&) {
             d.Dialog(L"", {[](HWND p) { EXPECT_TRUE(user::Click(p, COXColorPickerCtrl::kDefaultButtonId)); }});
         },
         TRUE, COXColorPickerCtrl::kNoColor},
        {"the custom button and the colour dialog",
         [](ScriptedUiDriver& d, COXColorPickerCtrl&) {
             // Two answers are queued in the order they are needed: the palette's step clicks the
             // custom button, then the colour dialog that opens is given its colour.
             d.Dialog(L"", {[](HWND p) { EXPECT_TRUE(user::Click(p, COXColorPickerCtrl::kCustomButtonId)); }})
                 .Color(RGB(1, 2, 3));
         },
         TRUE, RGB(1, 2, 3)},
        {"the colour dialog cancelled",
         [](ScriptedUiDriver& d, COXColorPickerCtrl&) {
             // Cancelling the colour dialog counts as dismissing the whole pick: the result is
             // FALSE and the colour set beforehand stays.
             d.Dialog(L"", {[](HWND p) { EXPECT_TRUE(user::Click(p, COXColorPickerCtrl::kCustomButtonId)); }})
                 .CancelColor();
         },
         FALSE, kGiven},
        {"Escape",
         [](ScriptedUiDriver& d, COXColorPickerCtrl&) {
             d.Dialog(L"", {[](HWND p) { EXPECT_TRUE(user::PressKey(p, VK_ESCAPE)); }});
         },
         FALSE, kGiven},
    };
    for (const PickCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Picker and driver are new in each round, so no selected colour or unused answer carries
        // over to the next case.
        COXColorPickerCtrl picker;
        picker.SetSelectedColor(kGiven);
        ScriptedUiDriver driver;
        c.script(driver, picker);
        // Declared after the driver, the scope is destroyed before it, so the driver outlives its
        // time as the installed one.
        platform::UiDriverScope scope(&driver);
        EXPECT_EQ(picker.Pick(COXColorPickerCtrl::AlignBottom, RECT{100, 100, 160, 120}), c.picked);
        EXPECT_EQ(picker.GetSelectedColor(), c.selected);
        EXPECT_TRUE(driver.Finished());
        EXPECT_TRUE(driver.Problems().empty());
        EXPECT_EQ(picker.GetSafeHwnd(), nullptr) << "the palette is gone after the pick";
    }
}

TEST(ColorPicker, WithoutDriverThePaletteIsDismissed) {
    // With a null driver nothing answers the palette; Pick must still return, and with the same
    // outcome as Escape: FALSE and an unchanged colour.
    platform::UiDriverScope scope(nullptr);
    COXColorPickerCtrl picker;
    picker.SetSelectedColor(kGiven);
    EXPECT_FALSE(picker.Pick(COXColorPickerCtrl::AlignBottom, RECT{0, 0, 10, 10}));
    EXPECT_EQ(picker.GetSelectedColor(), kGiven);
}

TEST(ColorPicker, ShowsFortyColoursInFourRowsWithItsTexts) {
    // The set drops repeats, so a size of 40 means that many different colours, not just that many
    // entries.
    std::set<COLORREF> distinct;
    for (int i = 0; i < COXColorPickerCtrl::kColorCount; ++i) distinct.insert(COXColorPickerCtrl::GetPaletteColor(i));
    EXPECT_EQ(distinct.size(), 40u);
    // Valid indices end at 39; the index just past them gives kNoColor.
    EXPECT_EQ(COXColorPickerCtrl::GetPaletteColor(40), COXColorPickerCtrl::kNoColor);

    COXColorPickerCtrl picker;
    picker.SetDefaultButtonText(L"None");
    picker.SetCustomButtonText(L"More Colors...");
    picker.SetSelectedColor(COXColorPickerCtrl::GetPaletteColor(5));
    // The cell rectangles can be asked for before the palette has a window, since they are read
    // here ahead of Pick.
    const RECT first = picker.GetColorButtonRect(0), last = picker.GetColorButtonRect(39);
    EXPECT_EQ(first.right - first.left, 18);
    EXPECT_EQ(first.bottom - first.top, 18);
    // Index 39 is column 39 % 10 = 9 and row 39 / 10 = 3, so its cell starts 162 pixels right of
    // the first and 54 below it.
    EXPECT_EQ(last.left - first.left, 9 * 18) << "ten columns";
    EXPECT_EQ(last.top - first.top, 3 * 18) << "four rows";

    ScriptedUiDriver driver;
    RECT placed{};
    std::vector<std::wstring> texts;
    CBitmap image;
    // Everything that needs the open window is gathered or checked in this step; the texts and the
    // position are kept for the checks after Pick.
    driver.Dialog(L"", {[&](HWND p) {
        GetWindowRect(p, &placed);
        texts = {user::Text(p, COXColorPickerCtrl::kDefaultButtonId), user::Text(p, COXColorPickerCtrl::kCustomButtonId)};
        ASSERT_TRUE(platform::RenderWindow(p, &image));
        // The samples take both ends of the first row (0 and 9), the start of the second (10), one
        // from the third (27), the last cell (39) and the selected one (5), whose centre must
        // still show its own colour.
        for (int i : {0, 5, 9, 10, 27, 39}) {
            SCOPED_TRACE(i);
            POINT at = WindowPoint(p, CellCentre(picker, i));
            EXPECT_EQ(image.GetPixel(at.x, at.y), COXColorPickerCtrl::GetPaletteColor(i));
        }
        // The selected colour is framed in black, the others in grey.
        RECT selected = picker.GetColorButtonRect(5), other = picker.GetColorButtonRect(6);
        // Both points are halfway down an 18-pixel cell. The black frame is sampled one pixel in
        // from the left and the grey one two pixels in, so a change to either frame's inset moves
        // these points.
        POINT s = WindowPoint(p, POINT{selected.left + 1, selected.top + 9});
        POINT o = WindowPoint(p, POINT{other.left + 2, other.top + 9});
        EXPECT_EQ(image.GetPixel(s.x, s.y), RGB(0, 0, 0));
        EXPECT_EQ(image.GetPixel(o.x, o.y), RGB(128, 128, 128));
        user::PressKey(p, VK_ESCAPE);
    }});
    platform::UiDriverScope scope(&driver);
    // The last argument shifts the aligned position: left 100 + 3 = 103, and top 70 + 4 = 74,
    // counted from the anchor's bottom edge.
    EXPECT_FALSE(picker.Pick(COXColorPickerCtrl::AlignBottom, RECT{100, 50, 160, 70}, SIZE{3, 4}));
    EXPECT_EQ(texts, (std::vector<std::wstring>{L"None", L"More Colors..."}));
    const SIZE size = picker.GetPaletteSize();
    EXPECT_EQ(placed.left, 103) << "left edges aligned, moved by the offset";
    EXPECT_EQ(placed.top, 74) << "below the anchor";
    EXPECT_EQ(placed.right - placed.left, size.cx);
    EXPECT_TRUE(driver.Problems().empty());
}

TEST(ColorPicker, AlignmentsAndTheScreenEdge) {
    struct Case {
        UINT alignment;
        RECT anchor;
        POINT expected;  // -1: computed from the palette's size
    };
    // The size is known without a window. The pickers below are set up like this one, with no
    // texts of their own, so the expected positions can be worked out from it.
    COXColorPickerCtrl probe;
    const SIZE size = probe.GetPaletteSize();
    const int screenWidth = GetSystemMetrics(SM_CXSCREEN), screenHeight = GetSystemMetrics(SM_CYSCREEN);
    // The first four cases have room on each side. The fifth starts at the screen's bottom right
    // corner and is pushed back until the whole palette fits; the sixth would start at 5 -
    // size.cx, left of the screen, and is held at 0.
    const Case cases[] = {
        {COXColorPickerCtrl::AlignLeft, RECT{400, 300, 460, 320}, POINT{400 - size.cx, 300}},
        {COXColorPickerCtrl::AlignRight, RECT{400, 300, 460, 320}, POINT{460, 300}},
        {COXColorPickerCtrl::AlignTop, RECT{400, 300, 460, 320}, POINT{400, 300 - size.cy}},
        {COXColorPickerCtrl::AlignBottom, RECT{400, 300, 460, 320}, POINT{400, 320}},
        {COXColorPickerCtrl::AlignBottom, RECT{screenWidth - 10, screenHeight - 5, screenWidth, screenHeight},
         POINT{screenWidth - size.cx, screenHeight - size.cy}},
        {COXColorPickerCtrl::AlignLeft, RECT{5, 5, 20, 20}, POINT{0, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.alignment);
        COXColorPickerCtrl picker;
        ScriptedUiDriver driver;
        RECT placed{};
        driver.Dialog(L"", {[&](HWND p) {
            // The position has to be read before Escape, which closes the palette and ends its
            // window.
            GetWindowRect(p, &placed);
            user::PressKey(p, VK_ESCAPE);
        }});
        platform::UiDriverScope scope(&driver);
        picker.Pick(c.alignment, c.anchor);
        EXPECT_EQ(placed.left, c.expected.x);
        EXPECT_EQ(placed.top, c.expected.y);
    }
}

}  // namespace
