// The second-order table file: a quadratic B-spline through the midpoints of
// neighbouring table values.
#include <cmath>

#include "foundation/TableFile.h"
#include "platform/format.h"

namespace {

// Steps a knot from `from` by d until it passes x: the smallest m >= minSteps
// with from + direction * m * d beyond x (direction -1: at most x; +1: at
// least x). False when d is not a positive number or the steps do not
// settle.
bool StepKnot(double from, double d, double x, int direction, int minSteps, double* knot, int* steps) {
    if (!(d > 0.0) || !std::isfinite(d) || !std::isfinite(x)) return false;
    double m = std::ceil(direction < 0 ? (from - x) / d : (x - from) / d);
    if (!(m >= minSteps)) m = minSteps;
    for (int tries = 0; tries < 4; ++tries) {
        double k = from + direction * m * d;
        if (direction < 0 ? k <= x : k >= x) {
            *knot = k;
            *steps = m > 2.0 ? 3 : (int)m;
            return std::isfinite(k);
        }
        m += 1.0;
    }
    return false;
}

} // namespace

int SecondOrderTableFile::LoadRowsFor(double x) {
    if (window) {
        int n = rowsLoaded;
        if (n >= 3 && x > GetRowX(n - 3) && !ReadNumberRowsUntil(x)) return 0;
        n = rowsLoaded;
        if (n > 2 && x > GetRowX(2)) return 1;
        // The window starts at the file's first row: nothing lies before it.
        if (n > 0 && GetRowX(0) == anchorX) return 1;
    } else if (!AnalyseFile()) {
        return 0;
    }
    Close();
    if (!Open()) {
        errorText.AssignWide(
            platform::FormatW(L"%s %s", L"Error Opening File: ", fileName.GetString()).c_str());
        return 0;
    }
    rowsLoaded = 0;
    return ReadNumberRowsUntil(x);
}

int SecondOrderTableFile::Lookup(double x, int column, double* out) {
    double linear;
    int i = TableFile::Lookup(x, column, &linear);
    if (i < 0) return -1;
    int n = rowsLoaded;
    auto fail = [&]() {
        Reset();
        return -1;
    };
    if (n < 4) return fail();
    auto X = [&](int r) { return GetRowX(r); };

    // The four knots around x.
    double k[4];
    int steps = 0;
    if (i == 0 && X(0) < x) {
        if (x > X(1)) return fail();
        k[0] = X(0) - (X(1) - X(0));
        k[1] = X(0);
        k[2] = X(1);
        k[3] = X(2);
    } else if (x == X(0)) {
        double d = X(1) - X(0);
        k[0] = X(0) - d;
        k[1] = X(0);
        k[2] = X(0) + d;
        k[3] = X(0) + 2 * d;
    } else if (x < X(0)) {
        // Before the table: K1 steps back from x0 by the first spacing.
        double d = X(1) - X(0);
        if (!StepKnot(X(0), d, x, -1, 1, &k[1], &steps)) return fail();
        k[0] = k[1] - d;
        if (steps == 1) {
            k[2] = X(0);
            k[3] = X(1);
        } else {
            k[2] = k[1] + d;
            k[3] = k[1] + 2 * d;
        }
    } else if (i >= n - 1) {
        // Beyond the table: K2 steps on from the last x by the last spacing.
        if (x < X(n - 2)) return fail();
        double d = X(n - 1) - X(n - 2);
        if (!StepKnot(X(n - 1), d, x, +1, 0, &k[2], &steps)) return fail();
        k[1] = k[2] - d;
        k[0] = k[2] - 2 * d;
        k[3] = k[2] + d;
    } else {
        if (i < 1) return fail();
        k[1] = X(i);
        k[2] = X(i + 1);
        if (k[1] > x + 1e-13 * std::fabs(x) || x - 1e-13 * std::fabs(x) > k[2]) return fail();
        k[0] = X(i - 1);
        // In the last interval the fourth knot continues the last spacing.
        k[3] = i + 2 < n ? X(i + 2) : X(n - 1) + (X(n - 1) - X(n - 2));
    }
    for (int j = 0; j < 4; ++j)
        if (!std::isfinite(k[j])) return fail();
    if (!(k[0] < k[1] && k[1] < k[2] && k[2] < k[3])) return fail();

    double y[4];
    for (int j = 0; j < 4; ++j)
        if (TableFile::Lookup(k[j], column, &y[j]) < 0) return -1;

    // Linear B-splines on (K0, K1, K2) and (K1, K2, K3) from the indicator
    // functions of [K0, K1), [K1, K2), [K2, K3).
    double b0 = (k[0] <= x && x < k[1]) ? 1.0 : 0.0;
    double b1 = (k[1] <= x && x < k[2]) ? 1.0 : 0.0;
    double b2 = (k[2] <= x && x < k[3]) ? 1.0 : 0.0;
    double n1 = (x - k[0]) / (k[1] - k[0]) * b0 + (k[2] - x) / (k[2] - k[1]) * b1;
    double n2 = (x - k[1]) / (k[2] - k[1]) * b1 + (k[3] - x) / (k[3] - k[2]) * b2;
    double w0 = (k[2] - x) / (k[2] - k[0]) * n1;
    double w1 = (x - k[0]) / (k[2] - k[0]) * n1 + (k[3] - x) / (k[3] - k[1]) * n2;
    double w2 = (x - k[1]) / (k[3] - k[1]) * n2;
    *out = w0 * (y[0] + y[1]) / 2 + w1 * (y[1] + y[2]) / 2 + w2 * (y[2] + y[3]) / 2;
    return i;
}
