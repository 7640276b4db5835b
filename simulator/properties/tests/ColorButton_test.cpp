// The colour swatch on a test dialog: the colour dialog through the UI
// driver, the 16 custom colours kept in the profile, and the swatch drawn
// in its colour.
#include "app/ColorButton.h"

#include <gtest/gtest.h>

#include <vector>

#include "PlotControlsDialog.h"
#include "base/SimulatorProfile.h"
#include "platform/commdlg.h"
#include "platform/format.h"
#include "platform/paint.h"

namespace {

const wchar_t* const kColorsSection = L"tools\\graph editor\\colors";

std::vector<COLORREF> StoredCustomColors(COLORREF absent) {
    std::vector<COLORREF> colors;
    for (int i = 0; i < 16; ++i)
        colors.push_back(static_cast<COLORREF>(SimulatorProfile().GetProfileInt(
            kColorsSection, platform::FormatW(L"color%d", i).c_str(), static_cast<int>(absent))));
    return colors;
}

COLORREF SwatchCentre(CColorButton& swatch) {
    CBitmap image;
    EXPECT_TRUE(platform::RenderWindow(swatch.GetSafeHwnd(), &image));
    CSize size = image.GetSize();
    return image.GetPixel(size.cx / 2, size.cy / 2);
}

// The profile lives as long as the process: each test starts without stored
// custom colours.
class ColorButton : public ::testing::Test {
protected:
    void SetUp() override { SimulatorProfile().WriteProfileString(kColorsSection, nullptr, nullptr); }
};

}  // namespace

TEST_F(ColorButton, AConfirmedColourIsTakenAndAllSixteenCustomColoursAreStored) {
    CPlotControlsDialog dialog;
    dialog.swatch.m_color = RGB(10, 20, 30);
    int picked = -1;
    COLORREF shown = 0;
    std::vector<COLORREF> offered;
    platform::ScriptedUiDriver driver;
    driver
        .Dialog(L"Plot Controls", CPlotControlsDialog::ThenOk({[&](HWND) {
                    picked = dialog.swatch.PickColor();
                    const COLORREF* custom = CColorDialog::GetSavedCustomColors();
                    offered.assign(custom, custom + 16);
                    shown = SwatchCentre(dialog.swatch);
                }}))
        .Color(RGB(200, 100, 50));
    EXPECT_EQ(IDOK, dialog.RunWith(driver));
    EXPECT_TRUE(driver.Problems().empty());
    EXPECT_EQ(1, picked);
    EXPECT_EQ(RGB(200, 100, 50), dialog.swatch.m_color);
    EXPECT_EQ(RGB(200, 100, 50), shown);
    // A first pick on a system without stored colours offers 16 white ones,
    // and confirming stores all of them.
    EXPECT_EQ(std::vector<COLORREF>(16, RGB(255, 255, 255)), offered);
    EXPECT_EQ(std::vector<COLORREF>(16, RGB(255, 255, 255)), StoredCustomColors(1));
}

TEST_F(ColorButton, StoredCustomColoursAreOfferedAndACancelledDialogChangesNothing) {
    SimulatorProfile().WriteProfileInt(kColorsSection, L"color3", static_cast<int>(RGB(1, 2, 3)));
    CPlotControlsDialog dialog;
    dialog.swatch.m_color = RGB(10, 20, 30);
    int picked = -1;
    COLORREF shown = 0;
    COLORREF offeredThird = 0;
    platform::ScriptedUiDriver driver;
    driver
        .Dialog(L"Plot Controls", CPlotControlsDialog::ThenOk({[&](HWND) {
                    picked = dialog.swatch.PickColor();
                    offeredThird = CColorDialog::GetSavedCustomColors()[3];
                    shown = SwatchCentre(dialog.swatch);
                }}))
        .CancelColor();
    EXPECT_EQ(IDOK, dialog.RunWith(driver));
    EXPECT_TRUE(driver.Problems().empty());
    EXPECT_EQ(0, picked);
    EXPECT_EQ(RGB(1, 2, 3), offeredThird);
    EXPECT_EQ(RGB(10, 20, 30), dialog.swatch.m_color);
    EXPECT_EQ(RGB(10, 20, 30), shown);
    // Only the entry written before exists.
    std::vector<COLORREF> stored = StoredCustomColors(7);
    EXPECT_EQ(RGB(1, 2, 3), stored[3]);
    stored.erase(stored.begin() + 3);
    EXPECT_EQ(std::vector<COLORREF>(15, 7), stored);
}
