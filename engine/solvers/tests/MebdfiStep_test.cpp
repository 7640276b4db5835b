// Blocks of the modified extended BDF step routine, run one at a time on a
// harness that holds one call's arguments, with the worked cases of their
// descriptions; and a set-back across an order change.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "MebdfiStepImpl.h"
#include "engine/Mebdfi.h"
#include "engine/MebdfiRoutines.h"

namespace {

// Storage for one call of the step routine with n equations.
struct Harness {
    explicit Harness(int n) : n(n) {
        y.assign(12 * n, 0.0);
        ysave.assign(12 * n, 0.0);
        ystage1.assign(2 * n, 0.0);
        for (auto* v : {&yprime, &ymax, &error, &save1, &save2, &weights, &known}) v->assign(n, 0.0);
        pmat.assign(n * n, 0.0);
        pcopy.assign(n * n, 0.0);
        ipiv.assign(n, 0);
        context.sink = [this](int unit, const std::string& text) {
            messages += std::to_string(unit) + ":" + text;
        };
    }
    MebdfiStepCall Call() {
        return MebdfiStepCall{context, context.intState, context.realState, context.flagState, h,
                              hmax, hmin, start, kflag, mf, mbnd, nind1, nind2, nind3, t, tout,
                              tend, y.data(), yprime.data(), n, ymax.data(), error.data(),
                              save1.data(), save2.data(), weights.data(), pmat.data(), pcopy.data(),
                              ysave.data(), ystage1.data(), known.data(), ipiv.data(), lout, maxder,
                              itol, rtol, atol, &rpar, &ipar, nullptr, residual, orderUsed, nsteps,
                              nfailed, nresid, njac, ndecomp, nsolve, nmatform, ncoefset,
                              maxOrderUsed, uround, epsjac, hused, ierr};
    }

    MebdfiContext context;
    std::string messages;
    int n;
    std::vector<double> y, ysave, ystage1, yprime, ymax, error, save1, save2, weights, known, pmat,
        pcopy;
    std::vector<int> ipiv;
    double h = 0.1, hmax = 100.0, hmin = 1e-10, t = 0.0, tout = 10.0, tend = 10.0;
    int start = 1, kflag = 0, mf = 22;
    int mbnd[4] = {0, 0, 0, 1};
    int nind1 = 1, nind2 = 0, nind3 = 0, lout = 0, maxder = 7, itol = 2;
    double rtol[3] = {1e-6, 1e-6, 1e-6}, atol[3] = {1e-6, 1e-6, 1e-6};
    double rpar = 0.0;
    int ipar = 0;
    MebdfiResidual residual = nullptr;
    int orderUsed = 1, nsteps = 1, nfailed = 0, nresid = 0, njac = 0, ndecomp = 0, nsolve = 0,
        nmatform = 0, ncoefset = 0, maxOrderUsed = 1;
    double uround = std::ldexp(1.0, -53), epsjac = 1.0e-8, hused = 0.1;
    int ierr = 0;
};

TEST(MebdfiStepSizeChange, ResumptionBoundsTheRatio) {
    struct Case {
        double hlast, h, hmax, ratio, newH;
    };
    const Case cases[] = {
        {0.125, 4.0, 2.0, 10.0, 1.25},
        {-0.125, -4.0, 2.0, 10.0, -1.25},
        {0.125, 4.0, 1.0, 8.0, 1.0},
        {0.125, -4.0, 2.0, -32.0, -4.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.h);
        SCOPED_TRACE(c.hmax);
        Harness harness(1);
        harness.context.intState.NCOL = 2;
        harness.context.intState.MFLAST = 22;
        harness.context.realState.HLAST = c.hlast;
        harness.context.realState.RATIOMAX = 10.0;
        harness.h = c.h;
        harness.hmax = c.hmax;
        MebdfiStepCall call = harness.Call();
        ASSERT_EQ(MebdfiResume(call), MebdfiBlock::StepSizeChange);
        EXPECT_EQ(MebdfiStepSizeChange(call), MebdfiBlock::StepStart);
        EXPECT_EQ(harness.context.realState.RATIO, c.ratio);
        EXPECT_EQ(harness.h, c.newH);
        EXPECT_EQ(harness.context.realState.RATIOMAX, 10.0);
        EXPECT_EQ(harness.context.intState.RESCALED, 1);
        EXPECT_EQ(harness.context.intState.CHANGEWAIT, 3);
    }
}

TEST(MebdfiStepSizeChange, StepsSinceTheMatrixDecideAboutANewOne) {
    for (int since : {5, 6}) {
        Harness harness(1);
        MebdfiIntState& is = harness.context.intState;
        is.NCOL = 2;
        is.NSINCEMATMAX = 5;
        is.NSINCEMAT = since;
        harness.context.realState.MATRATIO = 1.0;
        harness.context.realState.RATIO = 0.5;
        harness.context.realState.RATIOMAX = 2.0;
        MebdfiStepCall call = harness.Call();
        call.afterFailure = true;
        MebdfiStepSizeChange(call);
        EXPECT_EQ(harness.context.realState.MATRATIO, since == 5 ? 0.5 : 0.0);
        EXPECT_EQ(harness.context.flagState.NEWMATRIX, since == 5 ? 0 : 1);
        EXPECT_EQ(harness.h, 0.05);
    }
}

TEST(MebdfiResume, ChangedMethodFlagAsksForAMatrixOfItsKind) {
    Harness harness(1);
    MebdfiIntState& is = harness.context.intState;
    is.NCOL = 2;
    is.MFLAST = 21;
    is.MATMODE = 1;
    harness.mf = 23;
    harness.context.realState.HLAST = harness.h;
    MebdfiStepCall call = harness.Call();
    EXPECT_EQ(MebdfiResume(call), MebdfiBlock::StepStart);
    EXPECT_EQ(is.MATMODE, 3);
    EXPECT_EQ(is.MATUPDATE, 3);
    EXPECT_EQ(is.MFLAST, 23);
}

TEST(MebdfiIerrExit, HalvesTheStepOrGivesUp) {
    struct Case {
        double h, tsaved;
        MebdfiBlock next;
        int kflag;
        std::string messages;
    };
    const std::string ierr = "6:\n\nIERR IS NON-ZERO BECAUSE OF AN ILLEGAL FUNCTION   CALL\n";
    const Case cases[] = {
        // Halved exactly to the floor: not too small, retried.
        {2.0e-10, 9.0, MebdfiBlock::Resume, 0, ierr},
        {1.5e-10, 9.0, MebdfiBlock::Return, -7, ierr + "6:\n\nSTEPSIZE IS TOO SMALL\n"},
        // The magnitude counts: a backward step is retried like a forward one.
        {-0.5, 11.0, MebdfiBlock::Resume, 0, ierr},
        {NAN, 9.0, MebdfiBlock::Return, -7, ierr + "6:\n\nSTEPSIZE IS TOO SMALL\n"},
        // At tout: the record of t, tout and h, and back to the driver.
        {0.5, 10.0, MebdfiBlock::Return, 0, ierr + "0:  10.  10.  0.25\n"},
        {0.5, 9.0, MebdfiBlock::Resume, 0, ierr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.h);
        Harness harness(1);
        harness.context.intState.NCOL = 2;
        harness.h = c.h;
        harness.t = c.tsaved + c.h;
        harness.ierr = 1;
        harness.start = 2;
        MebdfiStepCall call = harness.Call();
        call.tsaved = c.tsaved;
        EXPECT_EQ(MebdfiIerrExit(call), c.next);
        EXPECT_EQ(harness.kflag, c.kflag);
        EXPECT_EQ(harness.messages, c.messages);
        if (c.next == MebdfiBlock::Resume) {
            EXPECT_EQ(harness.h, c.h * 0.5);
            EXPECT_EQ(harness.ierr, 0);
            EXPECT_EQ(harness.start, -1);
            EXPECT_EQ(harness.t, c.tsaved);
        } else {
            EXPECT_EQ(harness.ierr, 1);
            EXPECT_EQ(harness.start, 2);
        }
    }
}

TEST(MebdfiConvergedStep, DifferencesFromTheNewColumnsAndTheErrorLimit) {
    // Order 2, n = 1: saved 1.0, 0.5, 0.25; the new solution 2.0; column 4
    // is not part of the update.
    Harness harness(1);
    MebdfiIntState& is = harness.context.intState;
    is.ORDER = 2;
    is.NCOL = 3;
    harness.ysave[0] = 1.0;
    harness.ysave[1] = 0.5;
    harness.ysave[2] = 0.25;
    harness.y = {2.0, 9.0, 9.0, 7.0, 0, 0, 0, 0, 0, 0, 0, 0};
    harness.context.realState.ERRK = 1e30;
    MebdfiStepCall call = harness.Call();
    EXPECT_EQ(MebdfiConvergedStep(call), MebdfiBlock::StageTwo);
    EXPECT_EQ(harness.y[1], 1.0);
    EXPECT_EQ(harness.y[2], 0.5);
    EXPECT_EQ(harness.y[3], 7.0);

    // n = 3 at order 2: the limit is 3 x 4.5^2 = 60.75, inclusive; a NaN
    // sum fails.
    struct Limit {
        double third;
        MebdfiBlock next;
    };
    const Limit limits[] = {{1.5, MebdfiBlock::StageTwo},  // 7.5^2 + 1.5^2 + 1.5^2 = 60.75
                            {1.51, MebdfiBlock::ErrorTestFailure},
                            {std::nan(""), MebdfiBlock::ErrorTestFailure}};
    for (const Limit& limit : limits) {
        Harness h3(3);
        MebdfiIntState& s = h3.context.intState;
        s.ORDER = 2;
        s.NCOL = 3;
        h3.nfailed = 4;
        h3.context.realState.ERRK = 4.5 * 4.5 * 3.0;
        h3.rtol[0] = 0.0;
        h3.atol[0] = 1.0;  // unit weights
        // With a zero saved history the (q+1)-th difference is the new solution.
        h3.y[0] = 7.5;
        h3.y[1] = 1.5;
        h3.y[2] = limit.third;
        MebdfiStepCall call3 = h3.Call();
        EXPECT_EQ(MebdfiConvergedStep(call3), limit.next) << limit.third;
        EXPECT_EQ(h3.nfailed, 4);
    }
}

// Three failed error tests in a row: the step is retried at order 1 with a
// tenth of h and a new matrix, from a history that refers to the new h. The
// history of y = t^2 at t = 1 with h = 0.1 (1, 0.19, 0.02) has the first
// difference 1 - 0.99^2 = 0.0199 at h = 0.01; one still at 0.19 would be an
// error no step could pass at order 1.
TEST(MebdfiErrorTestRestart, RetriesAtOrderOneFromAHistoryAtTheNewStep) {
    for (int order : {2, 3}) {
        SCOPED_TRACE(order);
        Harness harness(1);
        MebdfiIntState& is = harness.context.intState;
        harness.maxder = 5;
        MebdfiStepCall call = harness.Call();
        call.SetOrder(order, true);
        is.MATMODE = 2;
        is.NERRFAIL = -3;
        harness.h = 0.1;
        harness.hmin = 1e-6;
        // Steps of 0.1 so far: the step-size history keeps the ratio.
        for (int k = 0; k < 12; ++k) {
            harness.context.stepRatio[k] = 1.0;
            harness.context.stepSize[k] = 0.1;
        }
        harness.y[0] = harness.ysave[0] = 1.0;
        harness.y[1] = harness.ysave[1] = 0.19;
        harness.y[2] = harness.ysave[2] = 0.02;
        EXPECT_EQ(MebdfiErrorTestRestart(call), MebdfiBlock::StepStart);
        EXPECT_NEAR(harness.h, 0.01, 1e-15);
        EXPECT_EQ(is.ORDER, 1);
        EXPECT_EQ(is.NCOL, 2);
        EXPECT_EQ(is.MATUPDATE, 2);
        EXPECT_EQ(is.CHANGEWAIT, 10);
        EXPECT_EQ(is.RESCALED, 1);
        EXPECT_EQ(harness.context.flagState.NEWMATRIX, 1);
        EXPECT_EQ(harness.y[0], 1.0);
        EXPECT_NEAR(harness.y[1], 0.0199, 1e-15);
        // A further failure restores the history at the new h.
        EXPECT_EQ(harness.ysave[0], 1.0);
        EXPECT_EQ(harness.ysave[1], harness.y[1]);
    }
}

// A failed error test chooses the order and the ratio of the retry from the
// measures of the same, the next lower and the second lower order, with unit
// weights (each measure is the sum of squares of its history column). The
// bounds of order q for n equations, the measure D of the failed test, the
// measures of columns q + 1 and q, the failure count before the call; the
// order chosen and the ratio.
TEST(MebdfiFailedTest, OrderAndRatioFromTheMeasuresOfTheLowerOrders) {
    struct Case {
        const char* name;
        int n, order;
        double measure, down, down2;
        int failures;
        int newOrder;
        double ratio;
        double errk, errdn, errddn;  // the bounds of the order chosen, when checked
    };
    const Case cases[] = {
        {"order 1 stays whatever the lower measures", 1, 1, 20.0, 1e6, 1e6, 0, 1, 0.2981423, 4.0, 0.0, 0.0},
        {"order 1, second failure: half the ratio", 1, 1, 20.0, 1e6, 1e6, -1, 1, 0.1490711, 4.0, 0.0, 0.0},
        {"order 2 drops to 1", 1, 2, 40.0, 0.5, 1e6, 0, 1, 0.7497875, 4.0, 0.0, 0.0},
        {"order 2, second failure: the same choice", 1, 2, 40.0, 0.5, 1e6, -1, 1, 0.7497875 / 2, 4.0, 0.0, 0.0},
        {"order 3 stays: order q - 2 the largest factor", 2, 3, 300.0, 2.0, 50.0, 0, 3, 0.4795636, 107.545778, 40.5,
         8.0},
        {"order 3 drops to 2 only", 2, 3, 3.0e5, 2.0, 50.0, 0, 2, 0.2819655, 40.5, 8.0, 2.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Harness harness(c.n);
        MebdfiIntState& is = harness.context.intState;
        MebdfiRealState& rs = harness.context.realState;
        harness.nind1 = c.n;
        harness.rtol[0] = 0.0;
        harness.atol[0] = 1.0;
        MebdfiStepCall call = harness.Call();
        call.SetOrder(c.order, true);
        const double el1 = harness.context.el[0];
        rs.MATRATIO = 1.0;
        is.NERRFAIL = c.failures;
        rs.WEIGHTTMP = c.measure;
        // Column q + 1 holds the measure of order q - 1, column q that of q - 2.
        for (int i = 0; i < c.n; ++i) {
            harness.y[size_t(c.order * c.n + i)] = std::sqrt(c.down / c.n);
            harness.y[size_t((c.order - 1) * c.n + i)] = std::sqrt(c.down2 / c.n);
        }
        harness.ysave = harness.y;
        call.tsaved = harness.t;
        EXPECT_EQ(MebdfiFailedTest(call), MebdfiBlock::StepSizeChange);
        EXPECT_EQ(is.ORDER, c.newOrder);
        EXPECT_EQ(is.NCOL, c.newOrder + 1);
        EXPECT_NEAR(rs.RATIO, c.ratio, 1e-7);
        EXPECT_EQ(is.NERRFAIL, c.failures - 1);
        EXPECT_EQ(rs.RATIOMAX, 2.0);
        EXPECT_TRUE(call.afterFailure);
        EXPECT_NEAR(rs.ERRK, c.errk, 1e-6);
        if (c.errdn > 0.0) {
            EXPECT_NEAR(rs.ERRDN, c.errdn, 1e-6);
            EXPECT_NEAR(rs.ERRDDN, c.errddn, 1e-6);
        }
        if (c.newOrder != c.order) {
            EXPECT_DOUBLE_EQ(rs.MATRATIO, harness.context.el[0] / el1);
        }
        if (c.order == 3) {
            EXPECT_NEAR(rs.RATIODDN, 3.5465327, 1e-7);
        }
    }
}

// The prediction adds the differences onto the solution one column after the
// other: at order 2, 1 + 1e16 - 1e16 is 0.0, not 1.0; and t moves by h.
TEST(MebdfiPredict, AddsTheColumnsInTheirOrder) {
    std::vector<double> y = {1.0, 2.0, 1.0e16, 0.5, -1.0e16, 0.25};
    int n = 2, L = 3, ierr = 0, ipar = 0;
    double t = 1.0, h = 0.5, rpar = 0.0;
    MebdfiPredict(&t, &h, y.data(), &L, &n, &ipar, &rpar, &ierr);
    EXPECT_EQ(y[0], 0.0);
    EXPECT_EQ(y[1], 2.75);
    EXPECT_EQ(t, 1.5);
    EXPECT_EQ(ierr, 0);
}

TEST(MebdfiErrorWeights, IndexScaling) {
    int n = 3, itol = 2, nind1 = 1, nind2 = 1, nind3 = 1;
    double y[3] = {-4.0, 0.0, 0.0}, w[3], ymax[3] = {0, 0, 0};
    double rtol = 0.5, atol = 1.0, hused = 0.1;
    MebdfiErrorWeights(&n, y, w, ymax, &itol, &rtol, &atol, &nind1, &nind2, &nind3, &hused);
    EXPECT_EQ(w[0], 3.0);
    EXPECT_EQ(w[1], 10.0);
    EXPECT_EQ(w[2], 99.99999999999999);
    hused = -0.1;
    MebdfiErrorWeights(&n, y, w, ymax, &itol, &rtol, &atol, &nind1, &nind2, &nind3, &hused);
    EXPECT_EQ(w[1], -10.0);
    EXPECT_EQ(w[2], 99.99999999999999);
}

// F = y' + A y - b, linear: one Newton pass with the exact matrix converges.
struct LinearResidual {
    static void Residual(void*, int* n, double*, double* y, double* delta, double* yp, int*,
                         double*, int*) {
        for (int i = 0; i < *n; ++i) delta[i] = yp[i] + (i + 1.0) * y[i] - 1.0;
    }
    static void Cubic(void*, int* n, double*, double* y, double* delta, double* yp, int*,
                      double*, int*) {
        for (int i = 0; i < *n; ++i) delta[i] = yp[i] + 50.0 * y[i] * y[i] * y[i] - 1.0;
    }
};

TEST(MebdfiCorrect, ConvergesOnALinearResidualAndReportsDivergence) {
    for (int cubic : {0, 1}) {
        SCOPED_TRACE(cubic);
        Harness harness(2);
        double gamma = 0.1;
        // The exact iteration matrix of the linear residual: dF/dy + 1/gamma dF/dy'.
        harness.pcopy = {1.0 + 1.0 / gamma, 0.0, 0.0, 2.0 + 1.0 / gamma};
        harness.pmat = harness.pcopy;
        int n = 2, ier = 0;
        MebdfiDecomposeFull(&n, &n, harness.pmat.data(), harness.ipiv.data(), &ier);
        harness.y[0] = 2.0;  // prediction
        harness.y[1] = -3.0;
        harness.known = {2.0, -3.0};
        harness.yprime = {0.0, 0.0};
        harness.save1 = {2.0, -3.0};
        harness.error = {0.0, 0.0};
        harness.nind1 = 2;
        double rate = 0.1, rateSum = 0.0, bnd = 1e-3;
        int m = 0, worked = -1, mode = 1;
        MebdfiCorrect(harness.context, &gamma, harness.y.data(), harness.yprime.data(), &n,
                      &harness.t, &gamma, &bnd, harness.known.data(), &rate, &rateSum, &m, &worked,
                      harness.ymax.data(), harness.error.data(), harness.save1.data(),
                      harness.save2.data(), harness.weights.data(), harness.pmat.data(),
                      &harness.mf, harness.mbnd, &harness.nind1, &harness.nind2, &harness.nind3,
                      harness.ipiv.data(), &mode, &harness.itol, harness.rtol, harness.atol,
                      nullptr, nullptr, &harness.hused, &harness.nsolve, &harness.nresid,
                      &harness.orderUsed,
                      cubic ? &LinearResidual::Cubic : &LinearResidual::Residual, &harness.ierr);
        if (!cubic) {
            EXPECT_EQ(worked, 1);
            EXPECT_EQ(m, 1);  // the second pass finds a zero correction
            for (int i = 0; i < 2; ++i) {
                const double z = harness.save1[i];
                EXPECT_NEAR((z - harness.known[i]) / gamma + (i + 1.0) * z - 1.0, 0.0, 1e-12);
            }
        } else {
            EXPECT_EQ(worked, 0);
            EXPECT_LE(m, 4);
        }
    }
}

// The set-back: a run saved at a point and restored after it moved on (the
// order having changed) takes the same next steps, bit for bit, as the run
// that never left the point.
void Decay(void*, int*, double* t, double* y, double* delta, double* yp, int*, double*, int*) {
    delta[0] = yp[0] + y[0] - std::sin(*t);
    delta[1] = y[1] - y[0] * y[0];
}

struct Solver {
    Solver() : work(32 * 2 + 2 + 2 * 2 * 2, 0.0), iwork(16, 0) { iwork[13] = 100000; }
    void Step() {
        Mebdfi(context, &n, &t0, &h0, y, yprime, &tout, &tend, &mf, &idid, &lout, &lwork,
               work.data(), &liwork, iwork.data(), mbnd, &maxder, &itol, &rtol, &atol, &rpar,
               &ipar, nullptr, &Decay, &ierr);
        if (idid == 1) idid = 3;
    }
    MebdfiContext context;
    std::vector<double> work;
    std::vector<int> iwork;
    int n = 2, mf = 22, idid = 1, lout = 0, lwork = 74, liwork = 16, maxder = 7, itol = 2;
    int mbnd[4] = {0, 0, 0, 0}, ipar = 0, ierr = 0;
    double t0 = 0.0, h0 = 1e-4, tout = 20.0, tend = 20.0, rtol = 1e-7, atol = 1e-9, rpar = 0.0;
    double y[2] = {1.0, 1.0}, yprime[2] = {-1.0, -2.0};
};

TEST(MebdfiSetBack, RestoredStateStepsAsTheRunThatStayed) {
    Solver run;
    for (int k = 0; k < 12; ++k) run.Step();
    // Remember the point: records, workspaces and idid.
    int ints[35], flags[4];
    double reals[30];
    SaveMebdfiState(run.context, ints, reals, flags);
    const std::vector<double> work = run.work;
    const std::vector<int> iwork = run.iwork;
    const int order = run.context.intState.ORDER;
    const int idid = run.idid;
    Solver twin = run;  // the run that stays

    // Move on until the order has changed, then set back.
    int k = 0;
    while (run.context.intState.ORDER == order && k++ < 200) run.Step();
    ASSERT_NE(run.context.intState.ORDER, order);
    RestoreMebdfiState(run.context, ints, reals, flags);
    run.work = work;
    run.iwork = iwork;
    run.idid = idid;
    for (int s = 0; s < 30; ++s) {
        run.Step();
        twin.Step();
        ASSERT_EQ(run.t0, twin.t0) << s;
        ASSERT_EQ(run.y[0], twin.y[0]) << s;
        ASSERT_EQ(run.y[1], twin.y[1]) << s;
        ASSERT_EQ(run.context.intState.ORDER, twin.context.intState.ORDER) << s;
    }
}

}  // namespace

// Stage three's known part, h (elst(q + 2) y'(stage two) + (elst(1) - el(1))
// y'(stage one)) + the sum of elst(j + 1) times the saved history column j:
// at order 1 with h = 0.1, stage two's derivative 2.0, stage one's 1.0 and
// the saved solution 3.0 it is 2.95; at order 2 the saved first difference
// (0.5) enters with elst(3) and the saved second difference (NaN) not at
// all. A residual already zero leaves stage one's solution bit for bit, at
// one step on.
TEST(MebdfiStageThree, KnownPartFromTheStageDerivativesAndTheSavedHistory) {
    const struct Case {
        int order;
        double known;
    } cases[] = {
        {1, 2.95},
        {2, (-0.17391304347826 * 2.0 + (0.95652173913043 - 0.66666666666667)) * 0.1 + 3.0 +
                0.21739130434782 * 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.order);
        const int n = 2;
        Harness harness(n);
        harness.nind1 = n;
        harness.residual = [](void*, int* count, double*, double*, double* delta, double*, int*, double*,
                              int*) {
            for (int i = 0; i < *count; ++i) delta[i] = 0.0;
        };
        harness.pmat = {1.0, 0.0, 0.0, 1.0};
        harness.ipiv = {1, 2};
        harness.context.realState.GAMMA = 0.1;
        MebdfiStepCall call = harness.Call();
        call.SetOrder(c.order, true);
        call.tsaved = 1.0;
        const int c2 = harness.context.intState.NCOLMAX + 2;
        for (int i = 0; i < n; ++i) {
            call.Y(c2)[i] = 2.0;
            harness.ystage1[size_t(i)] = 0.25 + i;
            harness.ystage1[size_t(n + i)] = 1.0;
            call.Ysave(1)[i] = 3.0;
            call.Ysave(2)[i] = 0.5;
            call.Ysave(3)[i] = std::nan("");
        }
        EXPECT_EQ(MebdfiStageThree(call), MebdfiBlock::SelectStepAndOrder);
        for (int i = 0; i < n; ++i) {
            EXPECT_NEAR(harness.known[size_t(i)], c.known, 1e-14) << i;
            EXPECT_EQ(harness.y[size_t(i)], harness.ystage1[size_t(i)]) << i;
        }
        EXPECT_DOUBLE_EQ(harness.t, 1.1);
    }
}

namespace {

// A harness at the choice of the next step after an accepted one at order
// q (n = 1, unit weights, the step history at h = 0.1 after no increase).
Harness& AtTheChoice(Harness& harness, MebdfiStepCall& call, int q) {
    harness.rtol[0] = 0.0;
    harness.atol[0] = 1.0;
    call.SetOrder(q, true);
    harness.orderUsed = q;
    MebdfiIntState& is = harness.context.intState;
    is.CHANGEWAIT = 1;
    is.NSINCEJAC = 25;
    harness.context.realState.RATIOMAX = 10.0;
    harness.context.stepSize[0] = harness.context.stepSize[1] = harness.h;
    harness.context.stepRatio[1] = 1.0;
    return harness;
}

}  // namespace

// At order 1 with unit weights the same order's factor is (D / 4)^(1/4) 1.5
// + 1.6e-6 and the ratio its inverse (the order-3 difference far off, so
// the higher order is no candidate). A ratio strictly between 1.0 and 1.1
// keeps h and the order and waits ten steps; 1.2 changes h; a ratio below
// 1.1 keeps h too while no more than 20 steps have passed since the last
// new Jacobian.
TEST(MebdfiSelectStepAndOrder, RatiosUnderOnePointOneKeepTheStep) {
    const struct Case {
        double ratio;
        int sinceJacobian;
        bool keeps;
    } cases[] = {{1.05, 25, true}, {1.2, 25, false}, {1.2, 5, false}, {0.8, 20, true}, {0.8, 21, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.ratio) + " after " + std::to_string(c.sinceJacobian));
        Harness harness(1);
        MebdfiStepCall call = harness.Call();
        AtTheChoice(harness, call, 1);
        MebdfiIntState& is = harness.context.intState;
        is.NSINCEJAC = c.sinceJacobian;
        const double factor = (1.0 / c.ratio - 1.6e-6) / 1.5;
        call.Y(3)[0] = std::sqrt(4.0 * std::pow(factor, 4.0));
        call.Y(is.NCOLMAX + 4)[0] = 1e6;
        const MebdfiBlock next = MebdfiSelectStepAndOrder(call);
        EXPECT_EQ(call.newOrder, 1);
        EXPECT_NEAR(harness.context.realState.RATIO, c.ratio, 1e-9);
        EXPECT_EQ(harness.h, 0.1);
        EXPECT_EQ(is.ORDER, 1);
        EXPECT_EQ(is.NCOL, 2);
        if (c.keeps) {
            EXPECT_EQ(next, MebdfiBlock::EndStep);
            EXPECT_EQ(is.CHANGEWAIT, 10);
        } else {
            EXPECT_EQ(next, MebdfiBlock::StepSizeChange);
            EXPECT_EQ(is.CHANGEWAIT, 0);
        }
    }
}

// The top order (maxder 7) has no higher-order candidate however little the
// top difference changed; one order below, the same history raises the
// order.
TEST(MebdfiSelectStepAndOrder, NoHigherOrderAtTheTopOrder) {
    for (int q : {6, 7}) {
        SCOPED_TRACE(q);
        Harness harness(1);
        MebdfiStepCall call = harness.Call();
        AtTheChoice(harness, call, q);
        const int L = q + 1;
        MebdfiIntState& is = harness.context.intState;
        // The same order's measure 1e-6, the next higher one's 0, the lower
        // ones' 1e6.
        call.Y(L + 1)[0] = 1e-3;
        call.Y(is.NCOLMAX + 4)[0] = 1e-3;
        call.Y(L)[0] = call.Y(L - 1)[0] = 1e3;
        EXPECT_EQ(MebdfiSelectStepAndOrder(call), MebdfiBlock::StepSizeChange);
        EXPECT_EQ(call.newOrder, 7);
        EXPECT_EQ(is.ORDER, 7);
        EXPECT_EQ(is.NCOL, 8);
    }
}
