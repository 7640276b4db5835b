// The decade stepping of a spin button beside a number field.
#include "app/SpinStepValue.h"

#include <gtest/gtest.h>

#include <cfloat>

namespace {

TEST(SpinStepValue, StepsByTheLeadingOrSecondDigit) {
    const struct {
        double value;
        int position;
        double lower, upper, smallest, largest;
        int result;
        double expected;
    } cases[] = {
        {0.1, 11, 0, DBL_MAX, 0, 0, 1, 0.2},        // a one-digit multiple: its leading digit
        {0.15, 11, 0, DBL_MAX, 0, 0, 1, 0.16},      // else the second digit
        {3.0, 9, 0, DBL_MAX, 0, 0, 1, 2.0},
        {500.0, 11, 0, DBL_MAX, 1e-15, 1, 1, 501.0},  // the largest step limits
        {0.0, 11, 0, DBL_MAX, 1e-15, 1, 1, 1.0},      // 0 steps by 1
        {0.1, 9, 0, DBL_MAX, 0, 0, 1, 0.0},
        {0.05, 9, 0, DBL_MAX, 0.1, 0, 1, 0.0},        // clamped to the lower bound
        {-2.5, 11, -DBL_MAX, DBL_MAX, 0, 0, 1, -2.4},
        {9.0, 11, 0, 9.5, 0, 0, 1, 9.5},              // clamped to the upper bound
        {4.0, 10, 0, DBL_MAX, 0, 0, 0, 4.0},          // at rest
    };
    for (const auto& c : cases) {
        double value = c.value;
        int position = c.position;
        EXPECT_EQ(SpinStepValue(value, position, nullptr, c.lower, c.upper, c.smallest, c.largest), c.result)
            << c.value;
        EXPECT_NEAR(value, c.expected, 1e-12) << c.value << " at " << c.position;
        EXPECT_EQ(position, 10);
    }
}

}  // namespace
