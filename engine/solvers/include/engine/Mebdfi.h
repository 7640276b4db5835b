// The modified extended backward differentiation formulae solver for implicit
// differential-algebraic systems F(t, y, y') = 0 of index up to 3.
//
// Mebdfi is the entry: on a first call (idid = 1) it checks n and the
// workspace lengths, finds the unit roundoff and splits work into the arrays
// of the driver; every call hands everything to MebdfiDriver, which takes
// steps with MebdfiStep until tout is reached. The routines take their
// arguments by address, arrays are used from element 1 in the comments below
// and matrices are stored column by column.
//
// Everything the solver keeps between calls lives in one MebdfiContext per
// integration (the three state records, the coefficient tables, the step-size
// history, epsjac and the message sink) and in the caller's work and iwork;
// separate contexts integrate on separate threads without meeting.
//
// Sections of work (n equations, m = mbnd(4) matrix columns, n for a full
// matrix); their starts i1 .. i10 are intState.SECTIONSTART:
//   work(1)                 uround, the unit roundoff
//   work(2)                 hused, the step size of the last step
//   work(3)   .. 12n + 2    the history: column 1 the solution at T, column
//                           j + 1 the j-th backward difference; columns
//                           maxder + 3 .. maxder + 5 the second-stage
//                           derivative and solution and a saved difference
//   i1  = 12n + 3           the saved history (the history at the last
//                           accepted step), 12n
//   i2  = 24n + 3           the stage-one store: solution and derivative, 2n
//   i3  = 26n + 3           ymax, the largest magnitudes so far, n
//   i4  = 27n + 3           the error vector, n
//   i5  = 28n + 3           first scratch vector (the stage iterate), n
//   i6  = 29n + 3           second scratch vector (stage-one derivative), n
//   i7  = 30n + 3           the error weights, n
//   i8  = 31n + 3           the known part of the corrector equation, n
//   i9  = 32n + 3           the iteration matrix and its factors, n m
//   i10 = 32n + 3 + n m     the undecomposed copy of the matrix, n m
// so lwork >= 32n + 2 + 2nm (m = 0 with a sparse iteration matrix).
// Sections of iwork: (1..3) the numbers of index-1, -2 and -3 variables;
// (4..14) the statistics: order last used, steps, failed steps, residual
// evaluations, Jacobian evaluations, decompositions, back substitutions,
// matrix formations, coefficient settings, highest order used, and the step
// limit maxstp (input); (15 ..) the n pivots. So liwork >= n + 14.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/SparseLu.h"
#include "engine/SparsePattern.h"

// The residual: delta := F(t, y, yprime). A non-zero ierr says the point
// cannot be evaluated. user is the context's user pointer.
using MebdfiResidual = void (*)(void* user, int* n, double* t, double* y, double* delta,
                                double* yprime, int* ipar, double* rpar, int* ierr);
// The Jacobian for the iteration kinds 1 and 3: writes dF/dy + (1/con) dF/dy'
// into pd (full with leading dimension n, or the compact band with leading
// dimension ldim).
using MebdfiJacobian = void (*)(void* user, double* t, double* y, double* pd, int* n,
                                double* yprime, int* ldim, double* con, int* ipar, double* rpar,
                                int* ierr);

// Where a formatted write goes: unit is the Fortran unit written to (lout, or
// 6 for the step routine's own messages); text is the whole write, each
// record ended by '\n'.
using MebdfiMessageSink = std::function<void(int unit, const std::string& text)>;

// The integer state record, 35 ints in record order.
struct MebdfiIntState {
    int SECTIONSTART[10];  // 1-10  starts i1 .. i10 of the work sections
    int KFLAG;             // 11    result of the last step: 0, -1, -2, -3 or -7
    int NCUTS;             // 12    the driver's minimum-step cuts (0 .. 10)
    int START;             // 13    0 first step, -1 h changed from outside, else order used
    int SPARE;             // 14    always 0
    int MATMODE;           // 15    iteration kind, mf - 20
    int NSINCEMATMAX;      // 16    5: steps after a matrix beyond which a change forces one
    int ORDER;             // 17    q
    int NCOL;              // 18    L = q + 1
    int CHANGEWAIT;        // 19    steps to go before the next step-size and order choice
    int NERRFAIL;          // 20    minus the successive error-test failures of this step
    int NSINCEMAT;         // 21    accepted steps since the last matrix formation
    int MFLAST;            // 22    mf of the previous call
    int NSEL4;             // 23    selection counter 0 .. 3
    int CAREFUL;           // 24    1 after a failed third-stage deviation test
    int NITER1;            // 25    stage-one corrector iterations
    int NITER2;            // 26    stage-two corrector iterations
    int NITER1ATMAT;       // 27    NITER1 at the last matrix formation
    int NITER2ATMAT;       // 28    NITER2 at the last matrix formation
    int NCOLMAX;           // 29    kmax = maxder + 1
    int MATUPDATE;         // 30    > 0 form a matrix, 0 formed in this step, -1 earlier
    int RESCALED;          // 31    1: the next step predicts by extrapolation
    int NSINCEJAC;         // 32    accepted steps since a requested new Jacobian (-1 right after)
    int FAILKIND;          // 33    1: a corrector failure skips the step-history limit
    int SAVECOL;           // 34    column of the saved (q+1)-th difference, kmax + 4
    int RENEWJAC;          // 35    new-Jacobian flag handed to the matrix formation
};

// The real state record, 30 doubles in record order.
struct MebdfiRealState {
    double T;            // 1   current time
    double H;            // 2   step size
    double HMIN;         // 3   minimum step size
    double HMAX;         // 4   maximum step size
    double CONVRATE1;    // 5   stage-one rate estimate
    double CONVRATE2;    // 6   stage-two rate estimate
    double DPREVIOUS;    // 7   previous correction norm inside the corrector
    double MATRATIOTOL;  // 8   refresh limit: 0.2 full, 0.1 banded
    double RATIOMAX;     // 9   largest ratio at the next change
    double MATRATIO;     // 10  h el(1) over the value the matrix was formed with
    double RATESUM1;     // 11  stage-one rate sum since the matrix
    double RATESUM2;     // 12  stage-two rate sum since the matrix
    double HLAST;        // 13  step size at the end of the last call
    double AVGRATE;      // 14  average stage-one rate at the matrix formation
    double ERRDDN;       // 15  squared error bound of order q - 2
    double ERRUP;        // 16  squared error bound of order q + 1
    double ERRK;         // 17  squared error bound of order q
    double ERRDN;        // 18  squared error bound of order q - 1
    double RATIO;        // 19  step-size ratio being applied
    double RATIODDN;     // 20  order q - 2 ratio candidate of the last failure
    double WEIGHTTMP;    // 21  scratch of the weight computation
    double ERRHIGH;      // 22  squared norm of the (q + 2)-th difference
    double HALFQ;        // 23  0.5 / q
    double CONVBND;      // 24  corrector convergence bound
    double GAMMA;        // 25  h el(1) of the current iteration matrix
    double TQ[5];        // 26-30 error constants of the current order
};

// The flag record, 4 ints.
struct MebdfiFlagState {
    int FIRSTJAC;   // 1  1 at the first step and when a new Jacobian is formed
    int NEWMATRIX;  // 2  the new-Jacobian request
    int EVERY4TH;   // 3  the alternate mode of the stage-one corrector
    int HFLOORHIT;  // 4  return flag of the corrector-failure path
};

// A sparse iteration matrix for the iteration kind 2 (mf = 22): the pattern
// of dF/dy + (1/con) dF/dy', formed by differences one column group at a
// time (each column's unknown moved by the full kind's increment) and
// factorised by the sparse LU. The work sections of the matrix are then
// empty (the entry takes m = 0).
struct MebdfiSparseMatrix {
    SparsePattern pattern;
    ColumnGroups groups;
    std::vector<double> values; // the factorised matrix's entries, in the pattern's order
    std::vector<double> copy;   // the undecomposed entries of the last formation
    SparseLu lu;
};

constexpr int kMebdfiIntStateSize = 35;
constexpr int kMebdfiRealStateSize = 30;
constexpr int kMebdfiFlagStateSize = 4;

// One integration's solver state. Zero-initialised it is the solver's
// initial state.
struct MebdfiContext {
    MebdfiIntState intState{};
    MebdfiRealState realState{};
    MebdfiFlagState flagState{};
    // Coefficients of the current order: el(1 .. 8) of the backward
    // differentiation formula (el(2) = 1), elst(1 .. 9) of the modified
    // extended formula (elst(2) = 1), and el(1) of the previous setting.
    double el[8] = {0, 1, 0, 0, 0, 0, 0, 0};
    double elst[9] = {0, 1, 0, 0, 0, 0, 0, 0, 0};
    double elPrevious = 1.0;
    // Step-size history: twelve (ratio, step size) pairs, newest first.
    double stepRatio[12] = {};
    double stepSize[12] = {};
    // Square root of the unit roundoff, set by the first call of Mebdfi.
    double epsjac = 0.0;
    // Where messages go; empty: standard error.
    MebdfiMessageSink sink;
    // Handed to the residual and Jacobian routines.
    void* user = nullptr;
    // The sparse iteration matrix, when the caller gives one (not owning).
    MebdfiSparseMatrix* sparse = nullptr;
    // The largest step the caller allows; 0: none. It bounds the solver's
    // own largest step (ten times the integration range) and its first step.
    double maximumStep = 0.0;
};

// Hands one formatted write to the context's sink (standard error without one).
void MebdfiWrite(MebdfiContext& context, int unit, const std::string& text);

// The entry (24 arguments after the context); returns 0.
int Mebdfi(MebdfiContext& context, int* n, double* t0, double* h0, double* y0, double* yprime,
           double* tout, double* tend, int* mf, int* idid, int* lout, int* lwork, double* work,
           int* liwork, int* iwork, int* mbnd, int* maxder, int* itol, double* rtol, double* atol,
           double* rpar, int* ipar, MebdfiJacobian jacobian, MebdfiResidual residual, int* ierr);

int GetMebdfiIntStateSize();
int GetMebdfiRealStateSize();
int GetMebdfiFlagStateSize();
// Copy the three records out of and back into the context, element by
// element. A restore also reloads the coefficients of the restored order.
void SaveMebdfiState(const MebdfiContext& context, int intState[35], double realState[30],
                     int flagState[4]);
void RestoreMebdfiState(MebdfiContext& context, const int intState[35], const double realState[30],
                        const int flagState[4]);

// The driver (49 arguments after the context, in the entry's order of the
// split workspace); returns 0. idid on entry: 1 first call, 0 step past tout
// and interpolate, 2 land on tout, 3 one step, -1 continue with a new h0.
// idid on return: 0 tout reached, 1 or 3 one step taken, -1 .. -3 the step
// routine failed (after ten minimum-step cuts for -1 and -3), -4 illegal
// input, -5 idid -1 past tout, -6 more than maxstp steps, -7 new step too small
// (also when refused residuals halved the step that far).
int MebdfiDriver(MebdfiContext& context, int* n, double* t0, double* h0, double* y0,
                 double* yprime, double* tout, double* tend, int* mf, int* idid, int* lout,
                 double* y, double* ysave, double* ystage1, double* ymax, double* error,
                 double* save1, double* save2, double* weights, double* known, double* pmat,
                 double* pcopy, int* ipiv, int* mbnd, int* nind1, int* nind2, int* nind3,
                 int* maxder, int* itol, double* rtol, double* atol, double* rpar, int* ipar,
                 MebdfiJacobian jacobian, MebdfiResidual residual, int* orderUsed, int* nsteps,
                 int* nfailed, int* nresid, int* njac, int* ndecomp, int* nsolve, int* nmatform,
                 int* ncoefset, int* maxOrderUsed, int* maxstp, double* uround, double* hused,
                 double* epsjac, int* ierr);

// One step (51 arguments after the context, in the driver's order); the
// outcome is kflag: 0 accepted; -1 an error-test failure at the minimum step
// or a corrector failure there before any accepted step; -2 the seventh
// error-test failure in a row; -3 a corrector failure at the minimum step;
// -7 refused residuals halved the step below sqrt(uround) / 100.
int MebdfiStep(MebdfiContext& context, double* h, double* hmax, double* hmin, int* start,
               int* kflag, int* mf, int* mbnd, int* nind1, int* nind2, int* nind3, double* t,
               double* tout, double* tend, double* y, double* yprime, int* n, double* ymax,
               double* error, double* save1, double* save2, double* weights, double* pmat,
               double* pcopy, double* ysave, double* ystage1, double* known, int* ipiv, int* lout,
               int* maxder, int* itol, double* rtol, double* atol, double* rpar, int* ipar,
               MebdfiJacobian jacobian, MebdfiResidual residual, int* orderUsed, int* nsteps,
               int* nfailed, int* nresid, int* njac, int* ndecomp, int* nsolve, int* nmatform,
               int* ncoefset, int* maxOrderUsed, int* maxstp, double* uround, double* epsjac,
               double* hused, int* ierr);
