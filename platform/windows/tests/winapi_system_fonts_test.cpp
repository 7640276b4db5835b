// The system's font metrics and dialog base units.
#include <gtest/gtest.h>

#include <cstddef>

#include "platform/dc.h"
#include "platform/dialog.h"
#include "platform/winapi.h"

namespace {

TEST(WinapiSystemFonts, NonClientMetricsIconTitleFontAndBaseUnits) {
    EXPECT_EQ(GetDialogBaseUnits(), MAKELONG(6, 13));
    LOGFONTW icon{};
    EXPECT_FALSE(SystemParametersInfoW(SPI_GETICONTITLELOGFONT, 3, &icon, 0));
    EXPECT_TRUE(SystemParametersInfoW(SPI_GETICONTITLELOGFONT, sizeof icon, &icon, 0));
    EXPECT_EQ(icon.lfHeight, -11);
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = 17;
    EXPECT_FALSE(SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, 0, &metrics, 0)) << "a size of neither form";
    metrics.cbSize = sizeof metrics;
    metrics.iPaddedBorderWidth = 99;
    EXPECT_TRUE(SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, 0, &metrics, 0));
    EXPECT_EQ(metrics.lfCaptionFont.lfWeight, FW_BOLD);
    EXPECT_EQ(metrics.iPaddedBorderWidth, 0);
    metrics.cbSize = offsetof(NONCLIENTMETRICSW, iPaddedBorderWidth);
    metrics.iPaddedBorderWidth = 99;
    EXPECT_TRUE(SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, metrics.cbSize, &metrics, 0));
    EXPECT_EQ(metrics.iPaddedBorderWidth, 99) << "the shorter form leaves the field alone";
}

// The font templates name is one whose letters take the room the fixed base
// units give them: the average of A-Z a-z rounds to 6 pixels as base units
// are worked out from a font ((width / 26 + 1) / 2), a line is 13 pixels,
// and a face a caller names itself keeps its own letters.
TEST(WinapiSystemFonts, TheDialogFontHasTheMetricsOfTheBaseUnits) {
    const wchar_t* letters = L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    for (const wchar_t* face : {L"MS Sans Serif", L"MS Shell Dlg"}) {
        CFont* font = platform::DialogFont(8, face);
        ASSERT_NE(font, nullptr);
        LOGFONTW lf{};
        ASSERT_TRUE(font->GetLogFont(&lf));
        EXPECT_EQ(lf.lfHeight, -11) << "8 points";
        CFont* old = dc.SelectObject(font);
        const CSize extent = dc.GetTextExtent(letters);
        EXPECT_EQ((extent.cx / 26 + 1) / 2, LOWORD(GetDialogBaseUnits())) << extent.cx << " pixels for 52 letters";
        EXPECT_EQ(extent.cy, HIWORD(GetDialogBaseUnits()));
        dc.SelectObject(old);
    }
    CFont named;
    ASSERT_TRUE(named.CreatePointFont(80, L"MS Sans Serif"));
    CFont* old = dc.SelectObject(&named);
    EXPECT_GT(dc.GetTextExtent(letters).cx, 26 * 13) << "DejaVu Sans, wider than the dialogs' face";
    dc.SelectObject(old);
}

}  // namespace
