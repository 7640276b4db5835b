// Remembered window places in a profile: the scaling to ten-thousandths and
// the four entries written and read back, with defaults for what is missing.
#include <gtest/gtest.h>

#include <climits>

#include "testing/ChildProcess.h"
#include "platform/placement.h"

namespace {

// Checks the integer scaling between pixels and ten-thousandths of an extent, then stores four
// such fractions in a profile and reads them back. Each entry falls back to its own default, so
// one bad value leaves the other three intact.
class Placement : public child_test::OwnHomeTest {};

TEST(PlacementScaling, TruncatesTowardZeroAndStaysInRange) {
    EXPECT_EQ(6, platform::ToTenThousandths(1, 1600));
    // -50 * 10000 / 1600 is -312.5; rounding down would give -313.
    EXPECT_EQ(-312, platform::ToTenThousandths(-50, 1600));
    // A zero extent yields 0 instead of a division by zero.
    EXPECT_EQ(0, platform::ToTenThousandths(5, 0));
    // The product still fits 64 bits, but the result is clamped to 32.
    EXPECT_EQ(INT32_MAX, platform::ToTenThousandths(LONG_LONG_MAX / 20000, 1));
    // 6 * 1600 / 10000 is 0.96, so the pixel scaled above does not survive the way back.
    EXPECT_EQ(0, platform::FromTenThousandths(6, 1600));
    EXPECT_EQ(-160, platform::FromTenThousandths(-1000, 1600));
    EXPECT_EQ(4294967294LL, platform::FromTenThousandths(INT32_MAX, 20000));
}

TEST_F(Placement, EntriesRoundTripAndMissingOnesTakeTheirDefault) {
    platform::AppProfile profile(L"PlacementTest");
    profile.SetRegistryKey(L"Placement Maker");
    const RECT defaults{1, 2, 3, 4};
    RECT read = platform::ReadPlacementFractions(profile, L"DialogProps", L"Box", defaults);
    EXPECT_EQ(1, read.left);
    EXPECT_EQ(2, read.top);
    EXPECT_EQ(3, read.right);
    EXPECT_EQ(4, read.bottom);

    platform::WritePlacementFractions(profile, L"DialogProps", L"Box", RECT{-500, 250, 10000, 7777});
    // GetProfileInt returns unsigned, so negative fractions come back as their two's complement.
    EXPECT_EQ(static_cast<UINT>(-500), profile.GetProfileInt(L"DialogProps", L"BoxXLeft", 0));
    EXPECT_EQ(7777u, profile.GetProfileInt(L"DialogProps", L"BoxYBottom", 0));
    profile.WriteProfileString(L"DialogProps", L"BoxXRight", L"wide");
    read = platform::ReadPlacementFractions(profile, L"DialogProps", L"Box", defaults);
    EXPECT_EQ(-500, read.left);
    EXPECT_EQ(250, read.top);
    EXPECT_EQ(3, read.right); // not an integer: its default
    EXPECT_EQ(7777, read.bottom);
}

} // namespace
