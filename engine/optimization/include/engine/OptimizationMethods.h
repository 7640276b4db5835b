// The eight search methods. The five line-search methods share one
// iteration (scaled gradient, direction, bracketing, parabolic step) and
// differ in the direction; the three others step along the negative
// gradient or along the coordinate axes.
#pragma once

#include "engine/OptimizationMethod.h"

#define VELTRA_OPTIMIZATION_METHOD(Name)                                                                       \
    class Name : public COptimizationMethod {                                                                  \
    public:                                                                                                    \
        using COptimizationMethod::COptimizationMethod;                                                        \
        int Optimize(MyMatrix& xBest, double* fBest, MyMatrix& x, const MyMatrix& scale, double tolerance,     \
                     double maxStepFraction, int n, int maxIterations) override;                               \
    }

// Quasi-Newton with the BFGS update of a Hessian approximation.
VELTRA_OPTIMIZATION_METHOD(CBroydonFletcherGoldfarbShanno);
// Quasi-Newton with the DFP update of an inverse-Hessian approximation.
VELTRA_OPTIMIZATION_METHOD(CDavidsonFletcherPowell);
// Conjugate gradients with the Polak-Ribiere factor, never restarted.
VELTRA_OPTIMIZATION_METHOD(CPolackRibiere);
// Newton steps with a finite-difference Hessian.
VELTRA_OPTIMIZATION_METHOD(CNewtonRaphson);
// The negative scaled gradient.
VELTRA_OPTIMIZATION_METHOD(CSteepestDescent);
// One trial step along the negative scaled gradient per iteration, with an
// adaptive step length.
VELTRA_OPTIMIZATION_METHOD(CContinuousDescent);
// Cyclic line searches along the coordinate axes.
VELTRA_OPTIMIZATION_METHOD(CLineClimber);
// Cyclic trial steps along the coordinate axes with one shared step length.
VELTRA_OPTIMIZATION_METHOD(CPerpendicularSearch);

#undef VELTRA_OPTIMIZATION_METHOD
