// Angle-unit factors and the snapping of shown angles.

#include "multibody/AngleUnits.h"

#include <cmath>

#include "foundation/Geometry.h"

namespace angle_units {

namespace {

constexpr double kGradsPerRadian = 63.66197723675813;
constexpr double kRadiansPerGrad = 0.015707963267948967;
// Beyond this a tenth is below the spacing of doubles near the value.
constexpr double kLargestSnapped = 1e12;

}  // namespace

double DisplayFactor(int unit) {
    if (unit == kDegrees) return kDegreesPerRadian;
    if (unit == kGrads) return kGradsPerRadian;
    return 1.0;
}

double InputFactor(int unit) {
    if (unit == kDegrees) return kRadiansPerDegree;
    if (unit == kGrads) return kRadiansPerGrad;
    return 1.0;
}

double SnapToTenth(double x) {
    const double a = std::fabs(x);
    if (!std::isfinite(a) || a > kLargestSnapped) return x;
    const double s = x < 0 ? -1.0 : 1.0;
    // The smallest k with k * 0.1 >= a, the product as computed: ceil gives
    // it or its neighbour, since the product rises with k.
    double k = std::ceil(a / 0.1);
    while (k > 0 && (k - 1) * 0.1 >= a) k -= 1;
    while (k * 0.1 < a) k += 1;
    const double d = k * 0.1 - a;
    if (d == 0) return x;
    if (d < 1e-12) return s * (a + d);
    const double rest = std::fabs(0.1 - d);
    if (rest < 1e-12) return s * (a - rest);
    return x;
}

}  // namespace angle_units
