// The system's font metrics and dialog base units.
#include <gtest/gtest.h>

#include <cstddef>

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

}  // namespace
