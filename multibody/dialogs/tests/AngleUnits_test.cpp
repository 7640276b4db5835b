// The angle-unit factors and the snapping of shown angles, the cases that
// used to take forever (NaN, huge values) included.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "multibody/AngleUnits.h"

namespace {

TEST(AngleUnits, FactorsByUnit) {
    struct Case {
        int unit;
        double display, input;
    };
    const Case cases[] = {{0, 1, 1},
                          {1, 57.29577951308232, 0.017453292519943295},
                          {2, 63.66197723675813, 0.015707963267948967},
                          {3, 1, 1},
                          {-1, 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unit);
        EXPECT_EQ(angle_units::DisplayFactor(c.unit), c.display);
        EXPECT_EQ(angle_units::InputFactor(c.unit), c.input);
    }
    EXPECT_EQ(angle_units::ToUnit(1.0, 1), 57.29577951308232);
    EXPECT_EQ(angle_units::ToRadians(90.0, 1), 1.5707963267948966);
}

TEST(AngleUnits, SnapToTenthMovesNearMultiplesOnly) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        double x, snapped;
    };
    const Case cases[] = {
        {0.0, 0.0},
        {90.0, 90.0},
        {89.99999999999999, 90.0},
        {-89.99999999999999, -90.0},
        {0.30000000000000004, 0.30000000000000004},  // 3 * 0.1 as computed
        {12.345, 12.345},
        {359.99999999999994, 360.0},
        {inf, inf},
        {-inf, -inf},
        {1e300, 1e300},
        {-1e300, -1e300},
        {2e12, 2e12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        EXPECT_EQ(angle_units::SnapToTenth(c.x), c.snapped);
    }
    EXPECT_TRUE(std::isnan(angle_units::SnapToTenth(nan)));
    // 90 degrees taken to radians and back comes out as 90.
    EXPECT_EQ(angle_units::SnapToTenth(angle_units::ToUnit(angle_units::ToRadians(90.0, 1), 1)), 90.0);
}

// The rule counted k up from 0; for ordinary values the result is the same
// (the multiples are the products k * 0.1 as computed, so 45.3 becomes
// 453 * 0.1, which shows as 45.3 as well).
double SnapByCounting(double x) {
    const double a = std::fabs(x);
    const double s = x < 0 ? -1.0 : 1.0;
    int k = 0;
    while (k * 0.1 < a) ++k;
    const double d = k * 0.1 - a;
    if (d == 0) return x;
    if (d < 1e-12) return s * (a + d);
    if (std::fabs(0.1 - d) < 1e-12) return s * (a - std::fabs(0.1 - d));
    return x;
}

TEST(AngleUnits, SnapToTenthAgreesWithCountingForOrdinaryValues) {
    for (int tenth = -4000; tenth <= 4000; ++tenth) {
        const double base = tenth * 0.1;
        for (double x : {base, std::nextafter(base, 1e9), std::nextafter(base, -1e9), base + 3e-13, base - 3e-13,
                         base + 2e-12, base + 0.05, base * (1 + 1e-15)}) {
            ASSERT_EQ(angle_units::SnapToTenth(x), SnapByCounting(x)) << x;
        }
    }
}

}  // namespace
