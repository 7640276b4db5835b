// A network input: regions, knots, the interval search and the basis.

#include "bspline/BspInput.h"

#include <cmath>
#include <limits>

namespace bspline {

// Turns a row of regions into knots and finds, for a value, its interval and the basis functions
// that can be non-zero there. Regions are added in ascending order, each starting where the last
// ended, and MakeKnots must run after them and before any search. The index from FindInterval is
// the first function that BasisValues computes. The last interval found is remembered to shorten
// the next search.
CBspInput::CBspInput(double lower, int order) : lower(lower), upper(lower), order(order) {
    regions.SetGrowBy(1);
}

CBspInput::~CBspInput() {
    regions.DeleteAll();
}

void CBspInput::AddRegion(int splines, double regionLower, double regionUpper) {
    auto* region = new CBspRegion{splines, regionLower, regionUpper};
    if (regions.Add(region) < 0) {
        delete region;
        return;
    }
    upper = regionUpper;
}

// A sum past the int range gives -1, which MakeKnots refuses.
int CBspInput::GetNrOfSplines() const {
    long long sum = 0;
    for (int i = 0; i < regions.GetCount(); ++i) {
        sum += regions[i]->splines;
        if (sum > std::numeric_limits<int>::max()) return -1;
    }
    return static_cast<int>(sum);
}

// Adds k - 1 knots beyond each bound, spaced like the nearest region: ten splines on [0, 100] of
// order 2 give -10, 0, 10 ... 100, 110.
void CBspInput::MakeKnots() {
    knots.clear();
    cachedInterval = 1;
    const int m = regions.GetCount();
    const int splines = GetNrOfSplines();
    if (m == 0 || splines < 0) return;
    const int k = order;
    knots.reserve(static_cast<size_t>(splines) + 2 * static_cast<size_t>(k));
    const CBspRegion& first = *regions[0];
    const CBspRegion& last = *regions[m - 1];
    const double firstStep = (first.upper - first.lower) / first.splines;
    const double lastStep = (last.upper - last.lower) / last.splines;
    for (int j = 0; j < k; ++j)
        knots.push_back(lower - (k - 1 - j) * firstStep);
    for (int r = 0; r < m; ++r) {
        const CBspRegion& region = *regions[r];
        const double step = (region.upper - region.lower) / region.splines;
        // A region's last knot is its upper bound itself: lower + splines *
        // step can round below it, and a value taken just below the input's
        // upper bound would then fall past the last interval.
        for (int q = 1; q < region.splines; ++q)
            knots.push_back(region.lower + q * step);
        knots.push_back(region.upper);
    }
    for (int q = 1; q <= k - 1; ++q)
        knots.push_back(upper + q * lastStep);
}

// Returns i - k, where knot i is the first above x: with those knots, 25 lies below knot 4 (30),
// giving 2. Below the lower bound the result is only a placeholder, as BasisValues yields zeros
// there.
int CBspInput::FindInterval(double x) {
    const int k = order;
    if (x < lower) return k - 1;
    const int lastKnot = static_cast<int>(knots.size()) - 1;
    const int c = cachedInterval;
    if (c >= 1 && c <= lastKnot) {
        // The cache holds the index of the interval's upper knot; that interval and its two
        // neighbours are tried first. The comparisons are strict, so a value on a knot goes to the
        // scan, which puts it in the interval starting there.
        if (knots[c - 1] < x && x < knots[c]) return c - k;
        if (c < lastKnot && knots[c] < x && x < knots[c + 1]) {
            cachedInterval = c + 1;
            return c + 1 - k;
        }
        if (c >= 2 && knots[c - 2] < x && x < knots[c - 1]) {
            cachedInterval = c - 1;
            return c - 1 - k;
        }
    }
    for (int i = 0; i <= lastKnot; ++i) {
        if (knots[i] > x) {
            cachedInterval = i;
            return i - k;
        }
    }
    return 0;
}

// The Cox-de Boor recursion. A term over a knot span of zero length is dropped, which avoids
// dividing by zero.
double CBspInput::Basis(double x, int index, int q) const {
    const long long lastKnot = static_cast<long long>(knots.size()) - 1;
    if (q < 1 || index < 0 || static_cast<long long>(index) + q > lastKnot) return 0.0;
    const double* t = knots.data();
    if (q == 1) return t[index] <= x && x < t[index + 1] ? 1.0 : 0.0;
    double value = 0.0;
    const double left = t[index + q - 1] - t[index];
    if (left != 0.0) value += (x - t[index]) / left * Basis(x, index, q - 1);
    const double right = t[index + q] - t[index + 1];
    if (right != 0.0) value += (t[index + q] - x) / right * Basis(x, index + 1, q - 1);
    return value;
}

void CBspInput::BasisValues(double x, int a, double* values, double* scratch) const {
    const int k = order;
    const long long lastKnot = static_cast<long long>(knots.size()) - 1;
    // The k functions from a on reach up to knot a + 2k - 1, so that knot must exist.
    if (x < lower || a < 0 || static_cast<long long>(a) + 2 * k - 1 > lastKnot) {
        for (int g = 0; g < k; ++g)
            values[g] = 0.0;
        return;
    }
    // scratch[j] holds the function of index a + j at the current order.
    const double* t = knots.data() + a;
    for (int j = 0; j <= 2 * k - 2; ++j)
        scratch[j] = t[j] <= x && x < t[j + 1] ? 1.0 : 0.0;
    // Each pass raises the order by one and leaves one function fewer, from 2k - 1 down to k.
    // Going upwards in j keeps scratch[j + 1] at the previous order until it has been used.
    for (int q = 2; q <= k; ++q) {
        for (int j = 0; j <= 2 * k - 1 - q; ++j) {
            double value = 0.0;
            const double left = t[j + q - 1] - t[j];
            if (left != 0.0) value += (x - t[j]) / left * scratch[j];
            const double right = t[j + q] - t[j + 1];
            if (right != 0.0) value += (t[j + q] - x) / right * scratch[j + 1];
            scratch[j] = value;
        }
    }
    for (int g = 0; g < k; ++g)
        values[g] = scratch[g];
}

// Intervals exclude their upper knot, so the upper bound itself would fall past the last one; 100
// becomes the largest double below 100.
double CBspInput::InRange(double x) const {
    if (x >= upper) return std::nextafter(upper, -std::numeric_limits<double>::infinity());
    return x;
}

}  // namespace bspline
