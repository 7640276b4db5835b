// The three methods without the common line-search iteration: continuous
// descent (one adaptive trial step along the negative gradient per
// iteration), the line climber (line searches along one coordinate at a
// time) and the perpendicular search (trial steps along the coordinates).

#include <algorithm>
#include <cmath>
#include <vector>

#include "OptimizationVectors.h"
#include "engine/OptimizationMethods.h"

using namespace optimization_vectors;

namespace {

// The common start: the start point evaluated. False when the search ends
// here with result 0: stopped, or a start value that is not a finite number.
bool Start(COptimizationMethod& method, MyMatrix& xBest, double* fBest, MyMatrix& x, double& f, int n) {
    method.stopRequested = 0;
    method.Evaluate(&f, x, n);
    *fBest = f;
    xBest.CopyFrom(x);
    return !method.stopRequested && std::isfinite(f);
}

} // namespace

int CContinuousDescent::Optimize(MyMatrix& xBest, double* fBest, MyMatrix& x, const MyMatrix& scale, double tolerance,
                                 double maxStepFraction, int n, int maxIterations) {
    LowestPointReport report(*this, xBest, fBest, n);
    if (!(tolerance > 0)) return 0;
    const double h = maxStepFraction * tolerance;
    auto clamp = [&](double s) { return std::max(std::min(s, maxStepFraction), h); };
    double f = 0;
    if (!Start(*this, xBest, fBest, x, f, n)) return 0;
    MyMatrix gradient(n, 1), s(n, 1), p(n, 1), t(n, 1);
    double step = h;
    for (;;) {
        Copy(p, s, n);
        Gradient(gradient, x, f, scale, h, n);
        if (stopRequested) return 0;
        if (!AllFinite(gradient, n)) return 0;
        for (int i = 0; i < n; ++i)
            s.values[i] = -gradient.values[i] * scale.values[i];
        const double length = Norm(s, n);
        if (length == 0) return 1;
        for (int i = 0; i < n; ++i)
            s.values[i] /= length;
        step = clamp(step);
        for (int i = 0; i < n; ++i)
            t.values[i] = s.values[i] * step * scale.values[i];
        // A direction that turned by about 90 degrees or more halves the
        // step (1.4143 is a little above the square root of 2).
        if (Norm(p, n) != 0) {
            double sum = 0;
            for (int i = 0; i < n; ++i)
                sum += (s.values[i] + p.values[i]) * (s.values[i] + p.values[i]);
            if (std::sqrt(sum) < 1.4143) {
                for (int i = 0; i < n; ++i)
                    t.values[i] /= 2;
                step *= 0.25;
            }
        }
        step *= 2;
        for (int i = 0; i < n; ++i)
            xBest.values[i] = x.values[i] + t.values[i];
        Evaluate(fBest, xBest, n);
        if (stopRequested) return 0;
        if (f > *fBest) {
            f = *fBest;
            Copy(x, xBest, n);
        } else {
            Fill(s, 0, n);
            step *= 0.25;
            *fBest = f;
            Copy(xBest, x, n);
        }
        if (h > step) return 1;
        if (maxIterations != 0 && --maxIterations == 0) return 0;
    }
}

int CLineClimber::Optimize(MyMatrix& xBest, double* fBest, MyMatrix& x, const MyMatrix& scale, double tolerance,
                           double maxStepFraction, int n, int maxIterations) {
    LowestPointReport report(*this, xBest, fBest, n);
    if (!(tolerance > 0)) return 0;
    const double h = maxStepFraction * tolerance;
    auto clamp = [&](double s) { return std::max(std::min(s, maxStepFraction), h); };
    double f = 0;
    if (!Start(*this, xBest, fBest, x, f, n)) return 0;
    if (n == 0) return 1;
    MyMatrix d(n, 1), trial(n, 1), sweepStart(n, 1), pA(n, 1), pB(n, 1), pC(n, 1);
    Copy(sweepStart, x, n);
    double step = h;
    int i = 0;
    for (;;) {
        Fill(d, 0, n);
        d.values[i] = 1;
        step = clamp(step);
        const double t = scale.values[i] * step;
        // A trial on each side picks the direction of the line search; the
        // trials are not followed by a stop test.
        double value = 0;
        Along(trial, x, t, d, n);
        Evaluate(&value, trial, n);
        if (value < f) {
            Copy(x, trial, n);
            f = value;
        } else {
            d.values[i] = -1;
            Along(trial, x, t, d, n);
            Evaluate(&value, trial, n);
            if (value <= f) {
                Copy(x, trial, n);
                f = value;
            } else {
                step = h;
                d.values[i] = 1;
            }
        }
        double tA, tB, tC, fA, fB, fC;
        BracketMinimum(tA, tB, tC, pA, pB, pC, fA, fB, fC, x, d, f, tolerance * maxStepFraction * scale.values[i],
                       step * scale.values[i], maxStepFraction * scale.values[i], n);
        if (stopRequested) return 0;
        ParabolicStep(xBest, *fBest, tA, tB, tC, pA, pB, pC, fA, fB, fC, d, n);
        if (stopRequested) return 0;
        if (!(*fBest <= f)) {
            EndAtLowerPoint(xBest, fBest, x, f, pB, fB, n);
            return 1;
        }
        step = 0.5 * ScaledDistance(xBest, x, scale, n);
        Copy(x, xBest, n);
        f = *fBest;
        if (++i == n) {
            if (ScaledDistance(sweepStart, x, scale, n) < h) return 1;
            Copy(sweepStart, x, n);
            i = 0;
        }
        if (maxIterations != 0 && --maxIterations == 0) return 0;
    }
}

int CPerpendicularSearch::Optimize(MyMatrix& xBest, double* fBest, MyMatrix& x, const MyMatrix& scale,
                                   double tolerance, double maxStepFraction, int n, int maxIterations) {
    LowestPointReport report(*this, xBest, fBest, n);
    if (!(tolerance > 0)) return 0;
    const double h = maxStepFraction * tolerance;
    auto clamp = [&](double s) { return std::max(std::min(s, maxStepFraction), h); };
    double f = 0;
    if (!Start(*this, xBest, fBest, x, f, n)) return 0;
    if (n == 0) return 1;
    MyMatrix sweepStart(n, 1);
    Copy(sweepStart, x, n);
    std::vector<double> sign(static_cast<size_t>(n), 1.0);
    const double reset = 1.1 * h;
    double step = h;
    int i = 0;
    // Whether a trial of this sweep lowered the value. An accepted trial
    // moves the point by a step of at least h, which its displacement
    // recomputed from the points may show a rounding below h: only a sweep
    // that accepted no trial may end the search.
    bool moved = false;
    for (;;) {
        step = clamp(step);
        const double t = sign[i] * step * scale.values[i];
        Copy(xBest, x, n);
        xBest.values[i] = x.values[i] + t;
        Evaluate(fBest, xBest, n);
        if (stopRequested) return 0;
        if (f > *fBest) {
            f = *fBest;
            Copy(x, xBest, n);
            step *= 2;
            moved = true;
        } else {
            Copy(xBest, x, n);
            xBest.values[i] = x.values[i] - t;
            Evaluate(fBest, xBest, n);
            if (stopRequested) return 0;
            if (f > *fBest) {
                f = *fBest;
                Copy(x, xBest, n);
                sign[i] = -sign[i];
                step *= 0.5;
                moved = true;
            } else {
                *fBest = f;
                Copy(xBest, x, n);
                step = reset;
            }
        }
        if (++i == n) {
            double largest = 0;
            for (int k = 0; k < n; ++k)
                largest = std::max(largest, std::fabs((sweepStart.values[k] - x.values[k]) / scale.values[k]));
            if (!moved && h > largest) return 1;
            Copy(sweepStart, x, n);
            i = 0;
            moved = false;
        }
        if (maxIterations != 0 && --maxIterations == 0) return 0;
    }
}
