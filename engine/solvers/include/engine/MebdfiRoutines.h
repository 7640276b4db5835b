// The helper routines of the modified extended BDF solver (Mebdfi.h): formula
// coefficients, the backward-difference history, the iteration matrix and the
// linear algebra. Arguments by address; arrays used from element 1 in the
// comments; matrices column by column. Each returns 0.
#pragma once

#include "engine/Mebdfi.h"

// Coefficients of order q (1 .. 7): el(1), el(3 .. q+1) of the backward
// differentiation formula, elst(1), elst(3 .. q+2) of the modified extended
// formula, tq(1 .. 3) = c(q-1), c(q), c(q+1), tq(4) = 0.5 tq(2) / q, and for
// q > 1 tq(5) = c(q-2). Counts the setting and raises the highest order used.
// Another q takes the coefficients of order 1.
int MebdfiSetCoefficients(int* q, double* el, double* elst, double* tq, int* ncoefset,
                          int* maxOrderUsed);
// Squared bounds of the weighted norms: edn (order q-1), e (q), eup (q+1),
// bnd (corrector convergence), eddn (q-2).
int MebdfiErrorBounds(int* n, double* tq, double* edn, double* e, double* eup, double* bnd,
                      double* eddn);

// target(1 .. count) := source(1 .. count).
int MebdfiCopy(int* count, const double* source, double* target);
// y0 := the backward-difference interpolant of the history (k + 2 columns)
// at tout.
int MebdfiInterpolate(int* n, int* k, double* h, double* t, const double* y, double* tout,
                      double* y0);
// Column 1 of the history += columns 2 .. L; t += h. ipar, rpar and ierr
// are not used.
int MebdfiPredict(double* t, double* h, double* y, int* L, int* n, int* ipar, double* rpar,
                  int* ierr);
// Rescales columns 2 .. L of the history to the step size rh h.
int MebdfiRescale(int* n, int* L, double* rh, double* y);
// Records h in the context's step-size history and, when the step is to
// shrink right after it grew, lowers rh so the new step is the one used
// before that growth (override := 1).
int MebdfiStepHistory(MebdfiContext& context, double* rh, double* h, int* override);
// Fills the step-size history with twelve pairs (1, step).
void MebdfiResetStepHistory(MebdfiContext& context, double step);

// Gaussian elimination with partial pivoting in place: U on and above the
// diagonal, the negated multipliers below; ip(k) the row exchanged at stage
// k, ip(n) = (-1)^exchanges or 0 when singular; ier the stage of a zero pivot.
int MebdfiDecomposeFull(int* n, int* ndim, double* a, int* ip, int* ier);
// b := the solution of A x = b with the factors of MebdfiDecomposeFull.
int MebdfiSolveFull(int* n, int* ndim, const double* a, double* b, const int* ip);
// Band LU of abd (lda rows, the element (i, j) at row i - j + ml + mu + 1);
// info the column of a zero pivot.
int MebdfiDecomposeBand(double* abd, int* lda, int* n, int* ml, int* mu, int* ipvt, int* info);
// b := the band solution; job 0 solves with the matrix itself, else with its
// transpose.
int MebdfiSolveBand(double* abd, int* lda, int* n, int* ml, int* mu, int* ipvt, double* b,
                    int* job);

// Forms the iteration matrix dF/dy + (1/con) dF/dy' (mode 1 full from the
// Jacobian routine, 2 full by residual differences, 3 and 4 the same banded)
// into p and its undecomposed copy pcopy, or with renew 0 restores p from
// pcopy; then factors p. ier is the stage of a zero pivot, 0 when regular.
// y and yprime are perturbed and put back bit for bit.
int MebdfiFormMatrix(MebdfiContext& context, double* y, double* yprime, int* n, double* h,
                     double* t, double* uround, double* epsjac, double* con, int* mode, int* mbnd,
                     int* ier, MebdfiJacobian jacobian, MebdfiResidual residual, int* renew,
                     double* w, double* s, double* g, double* sprime, double* p, double* pcopy,
                     double* gtilde, int* ip, int* itol, double* rtol, double* atol,
                     int* nmatform, int* njac, int* nresid, int* ndecomp, int* ipar, double* rpar,
                     int* ierr);

// Error weights from the solution y: ymax (itol 1), else rtol |y| + atol
// (scalar or vector entries by itol); the index-2 weights divided by hused,
// the index-3 weights by hused^2.
int MebdfiErrorWeights(int* n, const double* y, double* w, const double* ymax, int* itol,
                       const double* rtol, const double* atol, int* nind1, int* nind2, int* nind3,
                       double* hused);

// The simplified Newton iteration of one implicit stage, from the predicted
// solution in history column 1: each pass evaluates the residual at the
// iterate z with yprime = (z - a) / gamma, solves with the factored matrix,
// accumulates the correction in e (z = prediction + e) and measures it in
// the weighted norm; converged when d min(1, 2 rate) < bnd / orderUsed,
// failed when d grows or after the pass with m = 4. mode 1 starts with the
// passes at the caller's m; another mode first makes one correction without
// a test. hbeta is accepted and not used. The previous norm is kept in the
// context (real state DPREVIOUS).
int MebdfiCorrect(MebdfiContext& context, double* gamma, double* y, double* yprime, int* n,
                  double* t, double* hbeta, double* bnd, double* a, double* rate, double* rateSum,
                  int* m, int* worked, double* ymax, double* e, double* z, double* r, double* s,
                  double* pmat, int* mf, int* mbnd, int* nind1, int* nind2, int* nind3, int* ipiv,
                  int* mode, int* itol, double* rtol, double* atol, int* ipar, double* rpar,
                  double* hused, int* nsolve, int* nresid, int* orderUsed, MebdfiResidual residual,
                  int* ierr);
