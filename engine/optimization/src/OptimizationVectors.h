// Small vector operations of the search methods on n x 1 matrices.
#pragma once

#include <cmath>

#include "engine/OptimizationMethod.h"
#include "foundation/MyMatrix.h"

namespace optimization_vectors {

inline void Copy(MyMatrix& to, const MyMatrix& from, int n) {
    for (int i = 0; i < n; ++i)
        to.values[i] = from.values[i];
}

// to = from + t * direction
inline void Along(MyMatrix& to, const MyMatrix& from, double t, const MyMatrix& direction, int n) {
    for (int i = 0; i < n; ++i)
        to.values[i] = from.values[i] + t * direction.values[i];
}

inline double Dot(const MyMatrix& a, const MyMatrix& b, int n) {
    double sum = 0;
    for (int i = 0; i < n; ++i)
        sum += a.values[i] * b.values[i];
    return sum;
}

inline double Norm(const MyMatrix& a, int n) {
    return std::sqrt(Dot(a, a, n));
}

// The norm of (a - b) / scale, component by component.
inline double ScaledDistance(const MyMatrix& a, const MyMatrix& b, const MyMatrix& scale, int n) {
    double sum = 0;
    for (int i = 0; i < n; ++i) {
        const double d = (a.values[i] - b.values[i]) / scale.values[i];
        sum += d * d;
    }
    return std::sqrt(sum);
}

// out = -m v for an n x n matrix m.
inline void NegatedProduct(MyMatrix& out, const MyMatrix& m, const MyMatrix& v, int n) {
    for (int i = 0; i < n; ++i) {
        double sum = 0;
        for (int j = 0; j < n; ++j)
            sum += m.GetAt(i, j) * v.values[j];
        out.values[i] = -sum;
    }
}

// A parabolic step that overshot ends the search at the lower of the
// current point and the bracket's lowest point B, so a search never returns
// a point worse than one it has evaluated on that line.
inline void EndAtLowerPoint(MyMatrix& xBest, double* fBest, const MyMatrix& x, double f, const MyMatrix& pB,
                            double fB, int n) {
    const bool bracketLower = fB < f;
    Copy(xBest, bracketLower ? pB : x, n);
    *fBest = bracketLower ? fB : f;
}

// For the length of one search: forgets the lowest value met at the start
// and, however the search returns, leaves the lowest value it evaluated and
// that point in xBest and *fBest (the end rules may stop on a later, higher
// point: a vertex above the bracket's lowest point, a rejected trial, a
// difference point below the current one).
class LowestPointReport {
public:
    LowestPointReport(COptimizationMethod& method, MyMatrix& xBest, double* fBest, int n)
        : method(method), xBest(xBest), fBest(fBest), n(n) {
        method.ForgetLowest();
    }
    ~LowestPointReport() { method.ReportLowest(xBest, fBest, n); }
    LowestPointReport(const LowestPointReport&) = delete;
    LowestPointReport& operator=(const LowestPointReport&) = delete;

private:
    COptimizationMethod& method;
    MyMatrix& xBest;
    double* fBest;
    int n;
};

// Whether every component is a finite number.
inline bool AllFinite(const MyMatrix& a, int n) {
    for (int i = 0; i < n; ++i)
        if (!std::isfinite(a.values[i]))
            return false;
    return true;
}

inline void Fill(MyMatrix& a, double value, int n) {
    for (int i = 0; i < n; ++i)
        a.values[i] = value;
}

} // namespace optimization_vectors
