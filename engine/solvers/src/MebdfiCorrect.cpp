// The corrector iteration of the first two stages.
#include <algorithm>

#include "engine/MebdfiRoutines.h"

// Solves the implicit stage equations by Newton-like sweeps with a matrix that is already
// factored. Each sweep evaluates the residual into r, turns r into a correction by back
// substitution, subtracts it from e and rebuilds z as y + e. The ratio of successive correction
// norms estimates the convergence rate, which sharpens the stopping test. The outcome is reported
// through worked, as the return value is 0 on each path.
int MebdfiCorrect(MebdfiContext& context, double* gamma, double* y, double* yprime, int* n,
                  double* t, double*, double* bnd, double* a, double* rate, double* rateSum,
                  int* m, int* worked, double* ymax, double* e, double* z, double* r, double* s,
                  double* pmat, int* mf, int* mbnd, int* nind1, int* nind2, int* nind3, int* ipiv,
                  int* mode, int* itol, double* rtol, double* atol, int* ipar, double* rpar,
                  double* hused, int* nsolve, int* nresid, int* orderUsed, MebdfiResidual residual,
                  int* ierr) {
    const int nn = *n;
    double& previous = context.realState.DPREVIOUS;
    MebdfiErrorWeights(n, y, s, ymax, itol, rtol, atol, nind1, nind2, nind3, hused);

    auto solve = [&]() {
        if (context.sparse) {
            context.sparse->lu.Solve(r);
        } else if (*mf >= 23) {
            int job = 0;
            MebdfiSolveBand(pmat, mbnd + 3, n, mbnd, mbnd + 1, ipiv, r, &job);
        } else {
            MebdfiSolveFull(n, n, pmat, r, ipiv);
        }
        *nsolve = *nsolve + 1;
    };
    // e -= r, the norm of r, z = prediction + e; one sweep.
    auto update = [&]() {
        double sum = 0.0;
        for (int i = 0; i < nn; ++i) {
            e[i] = e[i] - r[i];
            sum = sum + (r[i] / s[i]) * (r[i] / s[i]);
            z[i] = y[i] + e[i];
        }
        // With itol 1 the weights carry no tolerance, so it enters here, squared like the sum.
        if (*itol == 1) sum = sum / (rtol[0] * rtol[0]);
        return sum;
    };
    auto newDerivative = [&]() {
        for (int i = 0; i < nn; ++i) yprime[i] = (z[i] - a[i]) / *gamma;
    };

    if (*mode != 1) {
        // One correction without a test, so that the passes measure a rate.
        residual(context.user, n, t, y, r, yprime, ipar, rpar, ierr);
        solve();
        const double sum = update();
        *rateSum = *rateSum + *rate;
        previous = sum;
        *m = 1;
        newDerivative();
        *nresid = *nresid + 1;
    }
    *worked = 1;
    for (;;) {
        residual(context.user, n, t, z, r, yprime, ipar, rpar, ierr);
        *nresid = *nresid + 1;
        solve();
        const double sum = update();
        // The rate may fall by at most a tenth per sweep: with rate 0.5, previous 4 and sum 1 it
        // becomes max(0.45, 0.25) = 0.45, and the test below compares 0.9 with the bound.
        if (*m != 0 && previous != 0.0) *rate = std::max(0.9 * *rate, sum / previous);
        *rateSum = *rateSum + *rate;
        if (sum * std::min(1.0, 2.0 * *rate) < *bnd / *orderUsed) return 0;
        if (*m != 0 && sum > previous) {
            *worked = 0;
            return 0;
        }
        previous = sum;
        // Counting from m = 0, this allows five corrections before the iteration is given up.
        if (*m == 4) {
            *worked = 0;
            return 0;
        }
        *m = *m + 1;
        newDerivative();
    }
}
