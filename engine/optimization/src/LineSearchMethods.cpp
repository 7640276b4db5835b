// The five methods that search along a direction: each iteration takes the
// scaled gradient, forms a direction, brackets the minimum along it, takes a
// parabolic step and stops when the step becomes small.

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "OptimizationVectors.h"
#include "engine/OptimizationMethods.h"

using namespace optimization_vectors;

namespace {

constexpr int kGoOn = -1;

// The iterations of a Newton-Raphson search whose caller sets no limit.
constexpr int kNewtonRaphsonIterationLimit = 1000;

// What one search keeps between iterations.
struct Search {
    explicit Search(int n) : x(), xPrev(n, 1), g(n, 1), gPrev(n, 1), n(n) {}
    MyMatrix* x = nullptr;
    MyMatrix xPrev; // BFGS and DFP: the point of the previous iteration
    MyMatrix g;     // the scaled gradient at x
    MyMatrix gPrev;
    int n;
};

// Forms the direction d in scaled coordinates; kGoOn, or the search's result.
using DirectionRule = std::function<int(Search&, const MyMatrix& scale, MyMatrix& d)>;

// s = (x - xPrev) / scale and y = g - gPrev.
void Differences(const Search& search, const MyMatrix& scale, MyMatrix& s, MyMatrix& y) {
    for (int i = 0; i < search.n; ++i) {
        s.values[i] = (search.x->values[i] - search.xPrev.values[i]) / scale.values[i];
        y.values[i] = search.g.values[i] - search.gPrev.values[i];
    }
}

int LineSearch(COptimizationMethod& method, MyMatrix& xBest, double* fBest, MyMatrix& x, const MyMatrix& scale,
               double tolerance, double maxStepFraction, int n, int maxIterations, const DirectionRule& rule) {
    LowestPointReport report(method, xBest, fBest, n);
    if (!(tolerance > 0)) return 0;
    method.stopRequested = 0;
    const double h = maxStepFraction * tolerance;
    double step = h;
    double f = 0;
    method.Evaluate(&f, x, n);
    *fBest = f;
    xBest.CopyFrom(x);
    Search search(n);
    search.x = &x;
    Copy(search.xPrev, x, n);
    if (method.stopRequested) return 0;
    // A start value that is not a finite number gives nothing to descend from.
    if (!std::isfinite(f)) return 0;

    MyMatrix d(n, 1), pA(n, 1), pB(n, 1), pC(n, 1);
    for (;;) {
        Copy(search.gPrev, search.g, n);
        method.Gradient(search.g, x, f, scale, h, n);
        if (method.stopRequested) return 0;
        for (int i = 0; i < n; ++i)
            search.g.values[i] *= scale.values[i];
        // A difference point whose value was not finite leaves no gradient:
        // the search ends there, at the best point so far.
        if (!AllFinite(search.g, n)) return 0;

        const int ruleResult = rule(search, scale, d);
        if (ruleResult != kGoOn) return ruleResult;
        if (!AllFinite(d, n)) return 0;
        const double length = Norm(d, n);
        if (length == 0) return 1;
        for (int i = 0; i < n; ++i)
            d.values[i] /= length;

        step = std::max(std::min(step, maxStepFraction), h);
        for (int i = 0; i < n; ++i)
            d.values[i] *= scale.values[i];
        // One scaled unit along the direction is this long in real units.
        const double unit = Norm(d, n);
        const double maxStep = maxStepFraction * unit;
        const double minStep = tolerance * maxStep;
        const double initialStep = step * unit;
        for (int i = 0; i < n; ++i)
            d.values[i] /= unit;

        double tA, tB, tC, fA, fB, fC;
        method.BracketMinimum(tA, tB, tC, pA, pB, pC, fA, fB, fC, x, d, f, minStep, initialStep, maxStep, n);
        if (method.stopRequested) return 0;
        method.ParabolicStep(xBest, *fBest, tA, tB, tC, pA, pB, pC, fA, fB, fC, d, n);
        if (method.stopRequested) return 0;
        // An overshoot, or a vertex whose value is not a number.
        if (!(*fBest <= f)) {
            EndAtLowerPoint(xBest, fBest, x, f, pB, fB, n);
            return 1;
        }
        const double moved = ScaledDistance(xBest, x, scale, n);
        if (h > moved) return 1;
        if (maxIterations != 0 && --maxIterations == 0) return 0;
        step = 0.5 * moved;
        Copy(search.xPrev, x, n);
        Copy(x, xBest, n);
        f = *fBest;
    }
}

// Whether a Hessian has an eigenvalue below zero by more than the noise of
// its finite differences (1e-6 of its largest eigenvalue in magnitude).
bool IsIndefinite(const MyMatrix& hessian, int n) {
    MyMatrix symmetric(n, n), re(n, 1), im(n, 1);
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            symmetric.SetAt(0.5 * (hessian.GetAt(i, j) + hessian.GetAt(j, i)), i, j);
    if (symmetric.Eigenvalues(re, im) == 0) return false;
    double lowest = 0, largest = 0;
    for (int i = 0; i < n; ++i) {
        lowest = std::min(lowest, re.values[i]);
        largest = std::max(largest, std::fabs(re.values[i]));
    }
    return lowest < -1e-6 * largest;
}

} // namespace

int CBroydonFletcherGoldfarbShanno::Optimize(MyMatrix& xBest, double* fBest, MyMatrix& x, const MyMatrix& scale,
                                             double tolerance, double maxStepFraction, int n, int maxIterations) {
    MyMatrix b(n, n), inverse(n, n), s(n, 1), y(n, 1), bs(n, 1);
    b.SetIdentity();
    std::vector<double> work(static_cast<size_t>((4 * n + 2) * n + 1));
    auto rule = [&](Search& search, const MyMatrix& scaling, MyMatrix& d) {
        Differences(search, scaling, s, y);
        if (Norm(s, n) != 0 && Norm(y, n) != 0) {
            for (int i = 0; i < n; ++i) {
                double sum = 0;
                for (int j = 0; j < n; ++j)
                    sum += b.GetAt(i, j) * s.values[j];
                bs.values[i] = sum;
            }
            const double sBs = Dot(s, bs, n);
            if (sBs == 0) return 0;
            const double ys = Dot(y, s, n);
            if (ys == 0) return 0;
            for (int i = 0; i < n; ++i)
                for (int j = 0; j < n; ++j)
                    b.SetAt(b.GetAt(i, j) + y.values[i] * y.values[j] / ys - bs.values[i] * bs.values[j] / sBs, i, j);
        }
        if (InvertMatrix(inverse, b, work.data()) == 0) {
            // A singular approximation gives no Newton direction: this
            // iteration descends along the negative gradient.
            for (int i = 0; i < n; ++i)
                d.values[i] = -search.g.values[i];
            return kGoOn;
        }
        NegatedProduct(d, inverse, search.g, n);
        return kGoOn;
    };
    return LineSearch(*this, xBest, fBest, x, scale, tolerance, maxStepFraction, n, maxIterations, rule);
}

int CDavidsonFletcherPowell::Optimize(MyMatrix& xBest, double* fBest, MyMatrix& x, const MyMatrix& scale,
                                      double tolerance, double maxStepFraction, int n, int maxIterations) {
    MyMatrix hInverse(n, n), s(n, 1), y(n, 1), hy(n, 1), yh(n, 1);
    hInverse.SetIdentity();
    auto rule = [&](Search& search, const MyMatrix& scaling, MyMatrix& d) {
        Differences(search, scaling, s, y);
        if (Norm(s, n) != 0 && Norm(y, n) != 0) {
            for (int i = 0; i < n; ++i) {
                double row = 0, column = 0;
                for (int j = 0; j < n; ++j) {
                    row += hInverse.GetAt(i, j) * y.values[j];
                    column += y.values[j] * hInverse.GetAt(j, i);
                }
                hy.values[i] = row;
                yh.values[i] = column;
            }
            const double sy = Dot(s, y, n);
            const double yHy = Dot(y, hy, n);
            // An update with a zero denominator is skipped.
            if (sy != 0 && yHy != 0) {
                for (int i = 0; i < n; ++i)
                    for (int j = 0; j < n; ++j)
                        hInverse.SetAt(hInverse.GetAt(i, j) + s.values[i] * s.values[j] / sy -
                                           hy.values[i] * yh.values[j] / yHy,
                                       i, j);
            }
        }
        NegatedProduct(d, hInverse, search.g, n);
        return kGoOn;
    };
    return LineSearch(*this, xBest, fBest, x, scale, tolerance, maxStepFraction, n, maxIterations, rule);
}

int CPolackRibiere::Optimize(MyMatrix& xBest, double* fBest, MyMatrix& x, const MyMatrix& scale, double tolerance,
                             double maxStepFraction, int n, int maxIterations) {
    MyMatrix dPrev(n, 1);
    auto rule = [&](Search& search, const MyMatrix&, MyMatrix& d) {
        double gamma = 1;
        const double previous = Dot(search.gPrev, search.gPrev, n);
        if (previous != 0) {
            double gy = 0;
            for (int i = 0; i < n; ++i)
                gy += search.g.values[i] * (search.g.values[i] - search.gPrev.values[i]);
            gamma = gy / previous;
        }
        for (int i = 0; i < n; ++i) {
            d.values[i] = -search.g.values[i] + gamma * dPrev.values[i];
            dPrev.values[i] = d.values[i];
        }
        return kGoOn;
    };
    return LineSearch(*this, xBest, fBest, x, scale, tolerance, maxStepFraction, n, maxIterations, rule);
}

int CNewtonRaphson::Optimize(MyMatrix& xBest, double* fBest, MyMatrix& x, const MyMatrix& scale, double tolerance,
                             double maxStepFraction, int n, int maxIterations) {
    // Every iteration computes a Hessian (2 n^2 evaluations, each a whole run
    // in a multiple run), so a search without a limit of its own stops after
    // the iterations the other callers allow and answers "not converged".
    if (maxIterations == 0) maxIterations = kNewtonRaphsonIterationLimit;
    const double h = maxStepFraction * tolerance;
    MyMatrix hessian(n, n);
    bool uphill = false, saddle = false;
    auto rule = [&](Search& search, const MyMatrix& scaling, MyMatrix& d) {
        Hessian(hessian, *search.x, search.g, 0, scaling, h, n);
        if (stopRequested) return 0;
        // Row i differentiates the scaled gradient along coordinate i in
        // real units; times scale[i] it does so in scaled ones, which makes
        // the matrix the Hessian of the scaled coordinates that g and d are
        // in, and d the Newton direction whatever the parameters' ranges.
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j)
                hessian.SetAt(hessian.GetAt(i, j) * scaling.values[i], i, j);
        if (!AllFinite(hessian, n * n)) return 0;
        if (hessian.Determinant() == 0) return 0;
        saddle = IsIndefinite(hessian, n);
        hessian.InvertInPlace();
        NegatedProduct(d, hessian, search.g, n);
        // Where the Hessian is not positive definite the Newton direction
        // may climb, and the bracketing then collapses onto the point.
        uphill = Dot(d, search.g, n) >= 0 && Norm(search.g, n) != 0;
        return kGoOn;
    };
    const int result = LineSearch(*this, xBest, fBest, x, scale, tolerance, maxStepFraction, n, maxIterations, rule);
    // Newton steps lead to any stationary point: a search that ends where its
    // last direction climbed, or where the Hessian is indefinite (a saddle),
    // has found no minimum, however short the last step.
    return result == 1 && (uphill || saddle) ? 0 : result;
}

int CSteepestDescent::Optimize(MyMatrix& xBest, double* fBest, MyMatrix& x, const MyMatrix& scale, double tolerance,
                               double maxStepFraction, int n, int maxIterations) {
    auto rule = [&](Search& search, const MyMatrix&, MyMatrix& d) {
        for (int i = 0; i < n; ++i)
            d.values[i] = -search.g.values[i];
        return kGoOn;
    };
    return LineSearch(*this, xBest, fBest, x, scale, tolerance, maxStepFraction, n, maxIterations, rule);
}
