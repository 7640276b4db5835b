// The spin stepping rule: the worked examples in double and single
// precision, the step limits, the bounds, whole numbers, and the rest
// position of the value's spin control.
#include "app/SpinStepValue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>

#include "platform/controls.h"
#include "platform/ctrlconst.h"
#include "platform/winapi.h"

namespace {

// Each value is stepped both ways, with position 11 for up and 9 for down around the rest position
// 10. The step follows the size of the value: 123 goes to 130 or 110, ten either side of 120. At a
// power of ten the two directions differ: 10 goes up by 10 to 20, but down by 1 to 9.
TEST(SpinStepValue, WorkedExamplesInDoubleAndSinglePrecision) {
    const struct {
        double value, up, down;
    } cases[] = {{0, 1, -1},         {1, 2, 0.9},       {2, 3, 1},       {9, 10, 8},       {10, 20, 9},
                 {0.1, 0.2, 0.09},   {0.95, 0.96, 0.94}, {1.5, 1.6, 1.4}, {1.05, 1.1, 0.9}, {99, 100, 98},
                 {90, 100, 80},      {100, 200, 90},    {123, 130, 110}, {-1, -0.9, -2},   {-0.5, -0.4, -0.6}};
    for (const auto& c : cases) {
        for (bool up : {true, false}) {
            const double expected = up ? c.up : c.down;
            double v = c.value;
            int position = up ? 11 : 9;
            ASSERT_EQ(SpinStepValue(v, position, nullptr, -DBL_MAX, DBL_MAX, 0, 0), 1);
            // The tolerance grows with the expected value, 2e-10 for 200, and does not fall below
            // 1e-12 for small ones.
            EXPECT_NEAR(v, expected, 1e-12 * std::max(1.0, std::fabs(expected))) << c.value << (up ? " up" : " down");
            EXPECT_EQ(position, 10);
            float f = static_cast<float>(c.value);
            position = up ? 11 : 9;
            ASSERT_EQ(SpinStepValueFloat(f, position, nullptr, -FLT_MAX, FLT_MAX, 0.0f, 0.0f), 1);
            EXPECT_FLOAT_EQ(f, static_cast<float>(expected)) << c.value << (up ? " up" : " down");
        }
    }
}

// A smallest or largest step of 0 sets no limit: 5 still moves to 6 with both at 0. The step is
// limited first and the result then held to the bounds, so 0.05 less the smallest step 0.1 would
// be -0.05 and ends at 0.
TEST(SpinStepValue, StepLimitsAndBounds) {
    const struct {
        double value;
        int position;
        double lower, upper, smallest, largest;
        double expected;
    } cases[] = {
        {0.0, 9, 0, DBL_MAX, 0, 0, 0.0},                  // lowest 0: 0 down stays 0
        {1000.0, 11, -DBL_MAX, DBL_MAX, 0.01, 1, 1001.0}, // at most the largest step
        {0.0001, 11, -DBL_MAX, DBL_MAX, 0.01, 1, 0.0101}, // at least the smallest step
        {500.0, 11, 0, DBL_MAX, 1e-15, 1, 501.0},
        {0.05, 9, 0, DBL_MAX, 0.1, 0, 0.0},               // the smallest step, then the lower bound
        {-2.5, 11, -DBL_MAX, DBL_MAX, 0, 0, -2.4},
        {9.0, 11, 0, 9.5, 0, 0, 9.5},                     // the upper bound
        {5.0, -1, -DBL_MAX, DBL_MAX, 0, 0, 6.0},          // a negative position is large unsigned: up
    };
    for (const auto& c : cases) {
        double v = c.value;
        int position = c.position;
        // The result is 1 even where a bound leaves the value as it was, as for 0 down with lower
        // bound 0: it tells of a step request, not of a change.
        ASSERT_EQ(SpinStepValue(v, position, nullptr, c.lower, c.upper, c.smallest, c.largest), 1) << c.value;
        EXPECT_NEAR(v, c.expected, 1e-12) << c.value << " at " << c.position;
        EXPECT_EQ(position, 10);
    }
}

// Whole numbers move by at least 1, so 1 down gives 0 where the double version gives 0.9. With a
// largest step of 10, 500 goes to 510 instead of 600, and 995 is stopped at 1000.
TEST(SpinStepValue, WholeNumbers) {
    const struct {
        int value;
        bool up;
        int lower, upper, smallest, largest;
        int stepped;
    } cases[] = {
        {1, false, INT_MIN, INT_MAX, 0, 0, 0}, {0, true, INT_MIN, INT_MAX, 0, 0, 1},   {0, false, INT_MIN, INT_MAX, 0, 0, -1},
        {-1, true, INT_MIN, INT_MAX, 0, 0, 0}, {9, true, INT_MIN, INT_MAX, 0, 0, 10},  {123, true, INT_MIN, INT_MAX, 0, 0, 130},
        {5, true, 0, 1000, 1, 1, 6},           {500, true, 0, 1000, 1, 10, 510},       {995, true, 0, 1000, 1, 10, 1000},
        {0, false, 0, 1000, 1, 10, 0},         {15, false, 0, 1000, 1, 10, 14},
    };
    for (const auto& c : cases) {
        int v = c.value;
        int position = c.up ? 11 : 9;
        ASSERT_EQ(SpinStepValueInt(v, position, nullptr, c.lower, c.upper, c.smallest, c.largest), 1);
        EXPECT_EQ(v, c.stepped) << c.value << (c.up ? " up" : " down");
        EXPECT_EQ(position, 10);
    }
}

TEST(SpinStepValue, AtRestNothingChangesAndTheSpinGoesBackToTen) {
    CWnd host;
    ASSERT_TRUE(host.CreateEx(0, nullptr, L"", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr));
    CSpinButtonCtrl spin;
    ASSERT_TRUE(spin.Create(WS_CHILD | UDS_ARROWKEYS, CRect(0, 0, 16, 20), &host, 5));
    // Ten is the middle of this range, which leaves room for an arrow press either way from rest.
    spin.SetRange(0, 20);
    spin.SetPos(11);
    double v = 5;
    int position = 10;
    // Position 10 means no request: the result is 0 and the value is untouched, although the
    // control itself stands at 11.
    EXPECT_EQ(SpinStepValue(v, position, &spin, -DBL_MAX, DBL_MAX, 0, 0), 0);
    EXPECT_EQ(v, 5);
    position = 11;
    EXPECT_EQ(SpinStepValue(v, position, &spin, -DBL_MAX, DBL_MAX, 0, 0), 1);
    EXPECT_EQ(v, 6);
    // Only the low word of GetPos holds the position; the high word is an error flag.
    EXPECT_EQ(spin.GetPos() & 0xFFFF, 10);
    host.DestroyWindow();
}

}  // namespace
