// The shared numerics of the search methods and the factory.

#include <algorithm>
#include <cmath>

#include "OptimizationVectors.h"
#include "engine/OptimizationMethods.h"

using namespace optimization_vectors;

COptimizationMethod::COptimizationMethod(COptimizationCallBackObject* callback) : callback(callback) {}

int COptimizationMethod::Evaluate(double* value, MyMatrix& x, int n) {
    const int ok = callback->Evaluate(value, x, n);
    // A value that is not a number is never the lowest.
    if (!metLowest || *value < lowestValue) {
        if (*value == *value) {
            lowestPoint.assign(x.values, x.values + n);
            lowestValue = *value;
            metLowest = true;
        }
    }
    return ok;
}

void COptimizationMethod::ForgetLowest() {
    metLowest = false;
    lowestPoint.clear();
}

void COptimizationMethod::ReportLowest(MyMatrix& xBest, double* fBest, int n) const {
    if (!metLowest || static_cast<int>(lowestPoint.size()) != n) return;
    if (!(lowestValue < *fBest) && *fBest == *fBest) return;
    for (int i = 0; i < n; ++i)
        xBest.values[i] = lowestPoint[static_cast<size_t>(i)];
    *fBest = lowestValue;
}

void COptimizationMethod::Gradient(MyMatrix& gradient, const MyMatrix& x, double, const MyMatrix& scale, double h,
                                   int n) {
    MyMatrix trial(n, 1);
    const std::vector<double> point(x.values, x.values + n);
    std::vector<char> below(static_cast<size_t>(n), 0);
    for (int i = 0; i < n; ++i) {
        const double delta = scale.values[i] * h;
        double f1 = 0, f2 = 0;
        Copy(trial, x, n);
        trial.values[i] = x.values[i] - delta;
        const double lower = trial.values[i];
        Evaluate(&f1, trial, n);
        const double lowerMoved = trial.values[i];
        if (stopRequested) return;
        // The evaluation may have moved the trial point: start again from x.
        Copy(trial, x, n);
        trial.values[i] = x.values[i] + delta;
        const double upper = trial.values[i];
        Evaluate(&f2, trial, n);
        const double upperMoved = trial.values[i];
        if (stopRequested) return;
        below[static_cast<size_t>(i)] = lowerMoved != lower;
        if (lowerMoved == lower && upperMoved == upper) {
            gradient.values[i] = (f2 - f1) / (2 * delta);
        } else {
            // A trial moved into the bounds (x on or near a bound): the
            // quotient is over the distance between the points evaluated,
            // a one-sided difference, where 2 delta gave half the slope.
            // Points that came to lie on each other give no slope.
            const double distance = upperMoved - lowerMoved;
            gradient.values[i] = distance > 0 ? (f2 - f1) / distance : 0.0;
        }
    }
    gradientPoint = point;
    movedBelow = below;
}

void COptimizationMethod::Hessian(MyMatrix& hessian, const MyMatrix& x, const MyMatrix& g, double f,
                                  const MyMatrix& scale, double h, int n) {
    MyMatrix shifted(n, 1), gs(n, 1);
    // On a lower bound a point below x is evaluated at x itself, which made
    // the row the gradient over the step (a Newton step from there pointed
    // out of the range): there the row differences upwards.
    const bool sameX = gradientPoint.size() == static_cast<size_t>(n) &&
                       std::equal(gradientPoint.begin(), gradientPoint.end(), x.values);
    const std::vector<char> below = sameX ? movedBelow : std::vector<char>(static_cast<size_t>(n), 0);
    for (int i = 0; i < n; ++i) {
        const double delta = scale.values[i] * h;
        const bool up = below[static_cast<size_t>(i)] != 0;
        Copy(shifted, x, n);
        shifted.values[i] = up ? x.values[i] + delta : x.values[i] - delta;
        Gradient(gs, shifted, f, scale, h / 2, n);
        if (stopRequested) return;
        for (int j = 0; j < n; ++j) {
            gs.values[j] *= scale.values[j];
            hessian.SetAt((up ? gs.values[j] - g.values[j] : g.values[j] - gs.values[j]) / delta, i, j);
        }
    }
}

void COptimizationMethod::BracketMinimum(double& tA, double& tB, double& tC, MyMatrix& pA, MyMatrix& pB,
                                         MyMatrix& pC, double& fA, double& fB, double& fC, const MyMatrix& x0,
                                         const MyMatrix& direction, double f0, double minStep, double initialStep,
                                         double maxStep, int n) {
    auto clamp = [&](double s) { return std::max(std::min(s, maxStep), minStep); };
    // Back to x0 when no step along the direction lowers the value.
    auto collapse = [&] {
        tC = 0;
        Copy(pC, x0, n);
        fC = f0;
    };
    tA = tB = tC = 0;
    Copy(pA, x0, n);
    Copy(pB, x0, n);
    Copy(pC, x0, n);
    fA = fB = fC = f0;

    double step = clamp(initialStep);
    tC = step;
    Along(pC, x0, step, direction, n);
    Evaluate(&fC, pC, n);
    if (stopRequested) return;
    // A value that is not a number counts as a rise.
    if (!(fC <= fA)) {
        if (step == minStep) {
            collapse();
            return;
        }
        step = minStep;
        tC = step;
        Along(pC, x0, step, direction, n);
        Evaluate(&fC, pC, n);
        if (stopRequested || !(fC <= fA)) {
            collapse();
            return;
        }
    }
    tB = tC;
    Copy(pB, pC, n);
    fB = fC;
    step = clamp(2 * step);
    tC = tB + step;
    Along(pC, pB, step, direction, n);
    Evaluate(&fC, pC, n);
    while (!stopRequested && fB > fC) {
        step = clamp(2 * step);
        tA = tB;
        Copy(pA, pB, n);
        fA = fB;
        tB = tC;
        Copy(pB, pC, n);
        fB = fC;
        tC = tC + step;
        Along(pC, pB, step, direction, n);
        Evaluate(&fC, pC, n);
    }
}

void COptimizationMethod::ParabolicStep(MyMatrix& xNew, double& fNew, double tA, double tB, double tC,
                                        const MyMatrix& pA, const MyMatrix& pB, const MyMatrix&, double fA, double fB,
                                        double fC, const MyMatrix& direction, int n) {
    const double den = (tA * tA - tC * tC) * (tB - tC) - (tB * tB - tC * tC) * (tA - tC);
    double a = 0;
    if (den != 0) a = ((tB - tC) * (fA - fC) - (fB - fC) * (tA - tC)) / den;
    double vertex = 0;
    if (den != 0 && a != 0) vertex = -((fA - fC - a * (tA * tA - tC * tC)) / (tA - tC)) / (2 * a);
    // No parabola, or one through a value that is not finite.
    if (den == 0 || a == 0 || !std::isfinite(vertex)) {
        Copy(xNew, pB, n);
        fNew = fB;
        return;
    }
    Along(xNew, pA, vertex - tA, direction, n);
    Evaluate(&fNew, xNew, n);
}

COptimizationMethod* CreateOptimizationMethod(int index, COptimizationCallBackObject* callback) {
    switch (index) {
    case 0: return new CBroydonFletcherGoldfarbShanno(callback);
    case 1: return new CDavidsonFletcherPowell(callback);
    case 2: return new CPolackRibiere(callback);
    case 3: return new CNewtonRaphson(callback);
    case 4: return new CContinuousDescent(callback);
    case 5: return new CSteepestDescent(callback);
    case 6: return new CLineClimber(callback);
    case 7: return new CPerpendicularSearch(callback);
    default: return nullptr;
    }
}
