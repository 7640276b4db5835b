// Small numeric helpers.
#include "foundation/NumberHelpers.h"

#include <cmath>

#include "foundation/Geometry.h"

// n & (n - 1) clears the lowest set bit, so 8 & 7 is 0. 1, zero and negatives give 0.
int IsPowerOfTwo(int n) { return (n >= 2 && (n & (n - 1)) == 0) ? 1 : 0; }

int NextPowerOfTwo(int n) {
    // Above 2^30 the doubling would overflow int.
    if (n <= 0 || n > (1 << 30)) return 0;
    int p = 1;
    while (p < n) p <<= 1;
    return p;
}

int RoundToNearestInt(double x) {
    double whole = std::trunc(x);
    if (std::fabs(x - whole) < 0.5) return TruncToInt32(x);
    return TruncToInt32(x >= 0 ? x + 0.5 : x - 0.5);
}

void SnapToGridStep(double& value, double step) {
    if (step == 0.0) return;
    double snapped = std::round(value / step) * step;
    // An overflowing product leaves value as it was.
    if (std::isfinite(snapped)) value = snapped;
}
