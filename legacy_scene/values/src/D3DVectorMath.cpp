// Vector helpers of the older scene kind.
#include "legacy_scene/D3DVectorMath.h"

#include <cmath>

namespace {

// Measures, normalises and crosses three-component vectors, working in double and rounding float
// results at the end. Lengths are taken after dividing by the mean magnitude, so squares of large
// components do not overflow: (3e200, 0, 4e200) gives 5e200.
double ScaledLength(const double v[3]) {
    double m = (std::fabs(v[0]) + std::fabs(v[1]) + std::fabs(v[2])) / 3.0;
    if (m == 0.0) return 0.0;
    double x = v[0] / m, y = v[1] / m, z = v[2] / m;
    return m * std::sqrt(x * x + y * y + z * z);
}

}  // namespace

float Vec3Length(const float v[3]) {
    double d[3] = {v[0], v[1], v[2]};
    return static_cast<float>(ScaledLength(d));
}

int Vec3NormalizeDouble(double v[3]) {
    double length = ScaledLength(v);
    // The vector is left untouched when it has no usable length.
    if (length == 0.0 || !std::isfinite(length)) return 0;
    for (int i = 0; i < 3; ++i) v[i] /= length;
    return 1;
}

int Vec3Normalize(float v[3]) {
    double d[3] = {v[0], v[1], v[2]};
    if (!Vec3NormalizeDouble(d)) return 0;
    for (int i = 0; i < 3; ++i) v[i] = static_cast<float>(d[i]);
    return 1;
}

void Vec3Cross(float out[3], const float a[3], const float b[3]) {
    // The copies allow out to be a or b.
    double ax = a[0], ay = a[1], az = a[2], bx = b[0], by = b[1], bz = b[2];
    out[0] = static_cast<float>(ay * bz - az * by);
    out[1] = static_cast<float>(az * bx - ax * bz);
    out[2] = static_cast<float>(ax * by - ay * bx);
}
