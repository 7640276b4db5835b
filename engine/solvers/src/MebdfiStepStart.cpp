// The start of a step: the first step of an integration, the refresh test
// and history term of every later attempt, the prediction, the resumption
// after settings changed from outside, and the change of step size.
#include <algorithm>
#include <cmath>

#include "MebdfiStepImpl.h"
#include "engine/MebdfiRoutines.h"

// Sets up each attempt at a step, passing control on by the block returned. A new integration
// enters at the first-call block, which makes its own prediction and goes straight to the
// corrector. Later attempts build the history term, then predict from it. A resumed call reloads
// the saved history and, if h was altered, passes through the step-size change, which either
// retries or ends the step as afterFailure says. The order matters: hb and known must be set
// before a predicted derivative is formed.
void MebdfiStepCall::SaveHistory(int cols) const {
    int count = n * cols;
    MebdfiCopy(&count, y, ysave);
}

void MebdfiStepCall::RestoreHistory(int cols) const {
    int count = n * cols;
    MebdfiCopy(&count, ysave, y);
}

void MebdfiStepCall::SetOrder(int q, bool setKmax) {
    is.ORDER = q;
    is.NCOL = q + 1;
    MebdfiSetCoefficients(&is.ORDER, c.el, c.elst, rs.TQ, &ncoefset, &maxOrderUsed);
    // Must run before elPrevious is overwritten below. MATRATIO gathers changes in el(1) here and
    // changes in h in the step-size change, so it follows their product.
    rs.MATRATIO = rs.MATRATIO * c.el[0] / c.elPrevious;
    if (setKmax) is.NCOLMAX = maxder + 1;
    c.elPrevious = c.el[0];
    rs.HALFQ = 0.5 / q;
    MebdfiErrorBounds(&n, rs.TQ, &rs.ERRDN, &rs.ERRK, &rs.ERRUP, &rs.CONVBND, &rs.ERRDDN);
}

// A sparse factorization takes precedence whatever mf says; otherwise mf 23 and above means band
// storage and lower values a full matrix. The solution replaces b.
void MebdfiStepCall::Solve(double* b) const {
    if (c.sparse) {
        c.sparse->lu.Solve(b);
    } else if (mf >= 23) {
        int job = 0;
        MebdfiSolveBand(pmat, mbnd + 3, &n, mbnd, mbnd + 1, ipiv, b, &job);
    } else {
        MebdfiSolveFull(&n, &n, pmat, b, ipiv);
    }
}

MebdfiBlock MebdfiFirstCallSetup(MebdfiStepCall& d) {
    MebdfiIntState& is = d.is;
    MebdfiRealState& rs = d.rs;
    for (;;) {
        double* col2 = d.Y(2);
        // Column 2 is scaled by h, so each pass with a halved h has to form it again.
        for (int i = 0; i < d.n; ++i) col2[i] = d.h * d.yprime[i];
        is.NSINCEMATMAX = 5;
        is.MATMODE = d.mf - 20;
        rs.MATRATIOTOL = d.mf < 23 ? 0.2 : 0.1;
        rs.RATIOMAX = 10000.0;
        is.NCOL = 2;
        is.ORDER = 1;
        d.orderUsed = 1;
        is.CHANGEWAIT = 3;
        is.NERRFAIL = 0;
        // Zero is 1 away from the ideal ratio of 1, beyond either tolerance, so the refresh test
        // at a step start would ask for a matrix.
        rs.MATRATIO = 0.0;
        rs.CONVRATE1 = rs.CONVRATE2 = 0.1;
        is.NSINCEMAT = 0;
        rs.RATESUM1 = rs.RATESUM2 = 0.0;
        MebdfiResetStepHistory(d.c, std::max(d.rtol[0], d.atol[0]) / 10.0);
        rs.HLAST = d.h;
        is.MFLAST = d.mf;
        d.nsteps = 0;
        d.fs.NEWMATRIX = 1;
        d.fs.FIRSTJAC = 1;
        d.fs.EVERY4TH = 0;
        is.NSEL4 = 0;
        is.CAREFUL = 0;
        d.nresid = 1;
        d.njac = d.ndecomp = d.nmatform = d.ncoefset = d.nsolve = d.nfailed = 0;
        d.maxOrderUsed = 1;
        is.NITER1 = is.NITER2 = is.NITER1ATMAT = is.NITER2ATMAT = 0;
        d.hused = d.h;
        d.SetOrder(1, true);
        // The column after the two that stage two fills. With maxder 7, kmax is 8, those two are
        // 10 and 11, and this is 12, the last of the history array.
        is.SAVECOL = is.NCOLMAX + 4;
        is.RENEWJAC = 1;
        is.MATUPDATE = is.MATMODE;
        for (int i = 0; i < d.n; ++i) d.known[i] = d.c.el[1] * d.y[i];
        d.SaveHistory(is.NCOL);
        d.hb = d.h * d.c.el[0];
        d.hbinv = 1.0 / d.hb;
        MebdfiPredict(&d.t, &d.h, d.y, &is.NCOL, &d.n, d.ipar, d.rpar, &d.ierr);
        if (d.ierr == 0) break;
        // A point the caller could not evaluate: start again with half the step.
        d.t = d.tsaved;
        // Column 1 is enough: column 2 is rebuilt from yprime, which stays unchanged until the
        // loop ends.
        for (int i = 0; i < d.n; ++i) d.y[i] = d.ysave[i];
        d.h = d.h / 2.0;
        d.ierr = 0;
    }
    for (int i = 0; i < d.n; ++i) d.yprime[i] = (d.y[i] - d.known[i]) / d.h;
    return MebdfiBlock::CorrectorSetup;
}

MebdfiBlock MebdfiStepStart(MebdfiStepCall& d) {
    MebdfiIntState& is = d.is;
    // With tolerance 0.2, a ratio of 1.15 keeps the matrix and 1.3 asks for a new one.
    if (std::fabs(d.rs.MATRATIO - 1.0) > d.rs.MATRATIOTOL) is.MATUPDATE = is.MATMODE;
    d.hused = d.h;
    d.hb = d.h * d.c.el[0];
    d.hbinv = 1.0 / d.hb;
    // The history term: el(2) y + el(3) diff1 + ... + el(q+1) diff(q-1).
    for (int i = 0; i < d.n; ++i) d.known[i] = d.c.el[1] * d.y[i];
    // At order 1 the loop is empty and el(2) y is the whole term.
    for (int j = 1; j <= is.ORDER - 1; ++j) {
        const double* col = d.Y(j + 1);
        for (int i = 0; i < d.n; ++i) d.known[i] = d.known[i] + d.c.el[j + 1] * col[i];
    }
    return MebdfiBlock::Predict;
}

MebdfiBlock MebdfiPredictAttempt(MebdfiStepCall& d) {
    MebdfiIntState& is = d.is;
    // After a rescaling the stored stage-two solution belongs to the old h, so the prediction must
    // come from the differences.
    if (is.RESCALED == 1) {
        MebdfiPredict(&d.t, &d.h, d.y, &is.NCOL, &d.n, d.ipar, d.rpar, &d.ierr);
        if (d.ierr != 0) return MebdfiBlock::IerrExit;
        for (int i = 0; i < d.n; ++i) d.yprime[i] = (d.y[i] - d.known[i]) / d.hb;
    } else {
        // h and q unchanged: the last step's second-stage solution.
        const double* stored = d.Y(is.NCOLMAX + 3);
        for (int i = 0; i < d.n; ++i) {
            d.y[i] = stored[i];
            d.yprime[i] = (d.y[i] - d.known[i]) / d.hb;
        }
        // Predict receives t by pointer and advances it; this path has to do so itself.
        d.t = d.t + d.h;
    }
    return MebdfiBlock::CorrectorSetup;
}

MebdfiBlock MebdfiResume(MebdfiStepCall& d) {
    MebdfiIntState& is = d.is;
    MebdfiRealState& rs = d.rs;
    d.RestoreHistory(is.NCOL);
    if (d.mf != is.MFLAST) {
        is.MATMODE = d.mf % 10;
        is.MFLAST = d.mf;
        is.MATUPDATE = is.MATMODE;
    }
    if (d.nsteps == 0) {
        rs.CONVRATE1 = rs.CONVRATE2 = 0.1;
        d.njac = d.nsteps = d.nsolve = d.nmatform = d.ncoefset = d.ndecomp = 0;
        d.nresid = 1;
        d.fs.NEWMATRIX = 1;
        rs.RATESUM1 = rs.RATESUM2 = 0.0;
        is.NITER1 = is.NITER2 = is.NITER1ATMAT = is.NITER2ATMAT = 0;
    }
    // The saved differences are scaled for HLAST, so h goes back to it and the ratio is applied to
    // both together. From 0.1 to 0.05, the ratio is 0.5. Setting afterFailure leads on to a step
    // start.
    if (d.h != rs.HLAST) {
        rs.RATIO = d.h / rs.HLAST;
        d.h = rs.HLAST;
        d.afterFailure = true;
        return MebdfiBlock::StepSizeChange;
    }
    return MebdfiBlock::StepStart;
}

MebdfiBlock MebdfiStepSizeChange(MebdfiStepCall& d) {
    MebdfiIntState& is = d.is;
    MebdfiRealState& rs = d.rs;
    // Limited before use, so history and h get the same factor: with h 0.01 and hmax 0.05, a ratio
    // of 8 becomes 5.
    rs.RATIO = std::min(rs.RATIO, d.hmax / std::fabs(d.h));
    rs.RATIO = std::min(rs.RATIO, rs.RATIOMAX);
    MebdfiRescale(&d.n, &is.NCOL, &rs.RATIO, d.y);
    rs.MATRATIO = rs.MATRATIO * rs.RATIO;
    d.h = d.h * rs.RATIO;
    rs.RATIOMAX = 10.0;
    is.RESCALED = 1;
    // An old matrix is marked for refresh by the zero ratio; a retry also sets NEWMATRIX.
    if (is.NSINCEMAT > is.NSINCEMATMAX) {
        rs.MATRATIO = 0.0;
        if (d.afterFailure) d.fs.NEWMATRIX = 1;
    }
    is.CHANGEWAIT = is.NCOL + 1;
    if (!d.afterFailure) return MebdfiBlock::EndStep;
    // A later restore must find differences that match the new h.
    d.SaveHistory(is.NCOL);
    return MebdfiBlock::StepStart;
}
