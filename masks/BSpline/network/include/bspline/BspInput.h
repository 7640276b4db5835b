// One input of a B-spline network: its adjacent regions, the knot vector
// built from them, the interval search and the one-dimensional basis
// functions of the network's order k.
//
// The knots cover [lower, upper) with the regions' own spacing and reach
// k - 1 spacings of the outer regions beyond both ends. The basis function of
// index b (0 ... S + k - 2, S the input's splines) is supported on
// [knot[b], knot[b + k]); at a value x the k functions of indices
// a ... a + k - 1 (a = FindInterval(x)) can be non-zero.
#pragma once

#include <vector>

#include "foundation/MyArray.h"

namespace bspline {

struct CBspRegion {
    int splines = 0;
    double lower = 0.0;
    double upper = 0.0;
};

class CBspInput {
public:
    CBspInput(double lower, int order);
    ~CBspInput();
    CBspInput(const CBspInput&) = delete;
    CBspInput& operator=(const CBspInput&) = delete;

    // Appends a region (the input owns it) and moves the upper bound to its
    // upper end.
    void AddRegion(int splines, double lower, double upper);
    int GetNrOfRegions() const { return regions.GetCount(); }
    const CBspRegion& GetRegion(int i) const { return *regions[i]; }
    // The sum of the regions' splines (a sum past the int range gives -1).
    int GetNrOfSplines() const;
    double GetLower() const { return lower; }
    double GetUpper() const { return upper; }
    int GetOrder() const { return order; }

    // Builds the knot vector: S + 2k - 1 knots; the cached interval becomes 1.
    void MakeKnots();
    const std::vector<double>& Knots() const { return knots; }
    int CachedInterval() const { return cachedInterval; }

    // The offset a of the k basis functions that can be non-zero at x (k - 1
    // below the lower bound; 0 when no knot lies above x). The last interval
    // found is tried first, then its two neighbours, then the knots are
    // scanned; a value on a knot lies in the interval that starts there.
    int FindInterval(double x);
    // The value at x of the basis function of that index and order
    // (supported on [knot[index], knot[index + order])), by the Cox-de Boor
    // recursion. A recursion term over a zero knot difference is 0, and a
    // function that reaches past the knots is 0.
    double Basis(double x, int index, int order) const;
    // The k values Basis(x, a + g, k) for g = 0 ... k - 1 into `values`,
    // computed together from the order-1 values up with the same arithmetic
    // as Basis; `scratch` holds 2k doubles. All 0 when x is below the lower
    // bound or the functions reach past the knots.
    void BasisValues(double x, int a, double* values, double* scratch) const;
    // x as the network evaluates it: a value at or above the upper bound (the
    // range is open there) becomes the largest double below that bound.
    double InRange(double x) const;

private:
    MyArray<CBspRegion*> regions; // owned
    double lower;
    double upper;
    std::vector<double> knots;
    int order;
    int cachedInterval = 1;
};

}  // namespace bspline
