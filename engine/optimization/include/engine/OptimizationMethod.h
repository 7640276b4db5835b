// Model-free minimisation: the base of the eight search methods, the
// callback that evaluates the value at a point, and the numerical building
// blocks the methods share (one evaluation, a central-difference gradient, a
// finite-difference Hessian, bracketing along a direction, a parabolic step).
//
// Every evaluation may be a whole simulation run, so the operations evaluate
// exactly as often as stated and cache nothing: a gradient costs 2n
// evaluations, a Hessian 2n^2, a bracketing at least two, a parabolic step at
// most one.
//
// Points, directions, gradients and the scale vector are n x 1 matrices. The
// scale holds each parameter's range; step lengths, limits and convergence
// tests are measured in scaled coordinates (a displacement d has the scaled
// components d[i] / scale[i]), trial points are formed in real ones.
#pragma once

#include <atomic>
#include <vector>

#include "foundation/MyMatrix.h"

// Evaluates the value to minimise.
class COptimizationCallBackObject {
public:
    virtual ~COptimizationCallBackObject() = default;
    // Stores the value at x; may move x in place (into the parameters'
    // bounds, say). 1 when the value is valid, 0 when the evaluation failed
    // (the methods use the stored value all the same).
    virtual int Evaluate(double* value, MyMatrix& x, int n) = 0;
};

class COptimizationMethod {
public:
    // The callback is not owned.
    explicit COptimizationMethod(COptimizationCallBackObject* callback);
    virtual ~COptimizationMethod() = default;
    COptimizationMethod(const COptimizationMethod&) = delete;
    COptimizationMethod& operator=(const COptimizationMethod&) = delete;

    // The search from x (the current point, changed in place). The relative
    // step h = maxStepFraction * tolerance is the finite-difference step, the
    // smallest step fraction and the convergence threshold. maxIterations 0
    // means no limit. 1: converged or no further progress, with the best
    // point and its value in xBest and *fBest; 0: stopped, out of
    // iterations, a numerical failure, or a tolerance that is not above 0
    // (0, less, or no number: refused before any evaluation). A value that is not a number counts as higher
    // than every other; a start value that is not finite, or a gradient or
    // Hessian that is not (one of its points had such a value), ends the
    // search with 0 at the best point so far.
    virtual int Optimize(MyMatrix& xBest, double* fBest, MyMatrix& x, const MyMatrix& scale, double tolerance,
                         double maxStepFraction, int n, int maxIterations) = 0;

    // Asks the running search to end; it does after the evaluation in
    // progress. May be called from any thread.
    void RequestStop() { stopRequested = 1; }

    // ---- Shared numerics ----
    // One evaluation; the lowest value of the search so far and its point
    // (as the callback left it) are kept.
    int Evaluate(double* value, MyMatrix& x, int n);
    // Forgets the lowest value met: the start of a search.
    void ForgetLowest();
    // Puts the lowest value met by the search and its point into xBest and
    // *fBest where they hold a higher value (or no number): whatever its end
    // rule, a search reports the best point it evaluated.
    void ReportLowest(MyMatrix& xBest, double* fBest, int n) const;
    // Central differences in real coordinates, coordinate by coordinate, the
    // minus side first: 2n evaluations. Where the evaluation moved a trial
    // point (into the bounds), the difference is over the two points it
    // evaluated. The value at x is not used.
    void Gradient(MyMatrix& gradient, const MyMatrix& x, double f, const MyMatrix& scale, double h, int n);
    // Row i: backward differences of the scaled gradient g at x and at x
    // moved back along coordinate i (gradients with the step h / 2): 2n^2
    // evaluations. Where the latest gradient at x had its trial below x
    // moved into the bounds (x lies on a lower bound, and every point below
    // it would be evaluated there), row i is the forward difference with x
    // moved up instead. The matrix is not made symmetric.
    void Hessian(MyMatrix& hessian, const MyMatrix& x, const MyMatrix& g, double f, const MyMatrix& scale, double h,
                 int n);
    // Walks from x0 along the unit direction with steps that double, kept
    // within [minStep, maxStep], until the value rises (a value that is not
    // a number counts as a rise): three points on the
    // line x0 + t * direction with B the lowest. When the first step and a
    // retry at minStep both raise the value, all three points are x0 with
    // t = 0 and the value f0.
    void BracketMinimum(double& tA, double& tB, double& tC, MyMatrix& pA, MyMatrix& pB, MyMatrix& pC, double& fA,
                        double& fB, double& fC, const MyMatrix& x0, const MyMatrix& direction, double f0,
                        double minStep, double initialStep, double maxStep, int n);
    // The vertex of the parabola through (tA, fA), (tB, fB), (tC, fC),
    // evaluated; pB and fB without an evaluation when the three points give
    // no parabola or no finite vertex.
    void ParabolicStep(MyMatrix& xNew, double& fNew, double tA, double tB, double tC, const MyMatrix& pA,
                       const MyMatrix& pB, const MyMatrix& pC, double fA, double fB, double fC,
                       const MyMatrix& direction, int n);

    // Written by other threads, read after every evaluation.
    std::atomic<int> stopRequested{0};

protected:
    COptimizationCallBackObject* callback;

private:
    // The point of the latest gradient, and per coordinate whether its trial
    // below the point was moved by the evaluation.
    std::vector<double> gradientPoint;
    std::vector<char> movedBelow;
    std::vector<double> lowestPoint;
    double lowestValue = 0;
    bool metLowest = false;
};

// The method of an index: 0 BFGS, 1 DFP, 2 Polak-Ribiere, 3 Newton-Raphson,
// 4 continuous descent, 5 steepest descent, 6 line climber, 7 perpendicular
// search. Null for another index. The caller deletes it.
COptimizationMethod* CreateOptimizationMethod(int index, COptimizationCallBackObject* callback);
