/*
 * Runs tables of numbers through the power of two, rounding and grid helpers, with the weight on
 * inputs at the edge of the int range and on results a simpler formula would get wrong.
 */
#include "foundation/NumberHelpers.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

TEST(NumberHelpersTest, PowersOfTwo) {
    struct Case {
        int n;
        int isPower;
        int next;
    };
    // One is not reported as a power of two, yet it is its own next power. Zero means no answer:
    // the power above (1 << 30) + 1 does not fit an int.
    const Case cases[] = {
        {-5, 0, 0}, {0, 0, 0},         {1, 0, 1},         {2, 1, 2},         {3, 0, 4},         {4, 1, 4},
        {5, 0, 8},  {6, 0, 8},         {1023, 0, 1024},   {1 << 30, 1, 1 << 30}, {(1 << 30) + 1, 0, 0},
        {INT_MAX, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsPowerOfTwo(c.n), c.isPower) << c.n;
        EXPECT_EQ(NextPowerOfTwo(c.n), c.next) << c.n;
    }
}

TEST(NumberHelpersTest, RoundToNearestIntSendsHalvesAwayFromZero) {
    struct Case {
        double x;
        int expected;
    };
    // Adding 0.5 to 0.49999999999999994 gives 1.0 in double arithmetic, so plain adding and
    // cutting would return 1. NaN and values outside the int range give INT_MIN.
    const Case cases[] = {
        {2.5, 3},          {-2.5, -3},         {2.4999, 2},        {-0.4, 0},          {0.49999999999999994, 0},
        {-0.5, -1},        {1e9, 1000000000},  {2147483647.4, INT_MAX},
        {1e12, INT_MIN},   {-1e12, INT_MIN},   {std::numeric_limits<double>::quiet_NaN(), INT_MIN},
    };
    for (const Case& c : cases) EXPECT_EQ(RoundToNearestInt(c.x), c.expected) << c.x;
}

TEST(NumberHelpersTest, SnapToGridStepTakesTheNearestMultiple) {
    struct Case {
        double value;
        double step;
        double expected;
    };
    // 3.0 / -2.0 is -1.5, rounded away from zero to -2, and -2 * -2.0 gives 4. Step 0 leaves the
    // value alone.
    const Case cases[] = {
        {7.4, 2.0, 8.0}, {6.9, 0.5, 7.0}, {-3.1, 2.0, -4.0}, {0.26, 0.1, 0.3}, {5.0, 0.0, 5.0}, {3.0, -2.0, 4.0},
    };
    for (const Case& c : cases) {
        double v = c.value;
        SnapToGridStep(v, c.step);
        EXPECT_NEAR(v, c.expected, 1e-12) << c.value << " step " << c.step;
    }
}
