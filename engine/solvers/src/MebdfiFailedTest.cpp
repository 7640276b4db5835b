// A failed attempt: the error-test failure with its choice of step size and
// order, the restart at order 1 after repeated failures, and the return to
// the step start after a corrector failure.
#include <algorithm>
#include <cmath>

#include "MebdfiStepImpl.h"
#include "engine/MebdfiRoutines.h"

namespace {

// A factor from a norm; a NaN norm counts as an unbounded error.
double RetryFactor(double norm, double bound, double exponent, double scale, double add) {
    if (std::isnan(norm)) return 1e30;
    return std::pow(norm / bound, exponent) * scale + add;
}

}  // namespace

MebdfiBlock MebdfiFailedTest(MebdfiStepCall& d) {
    MebdfiIntState& is = d.is;
    MebdfiRealState& rs = d.rs;
    const int q = is.ORDER;
    const int L = is.NCOL;
    const double errorSum = rs.WEIGHTTMP;
    is.NERRFAIL = is.NERRFAIL - 1;
    ++d.nfailed;
    // Norms of the q-th and (q-1)-th differences for the lower orders.
    d.FormWeights();
    const double sumDown = d.Norm(d.Y(L), true);
    const double sumDown2 = d.Norm(d.Y(L - 1), false);
    d.t = d.tsaved;
    rs.HLAST = d.h;
    d.RestoreHistory(L);
    rs.RATIOMAX = 2.0;
    if (std::fabs(d.h) <= 1.00001 * d.hmin) {
        d.kflag = -1;
        rs.HLAST = d.h;
        return MebdfiBlock::Return;
    }
    if (is.NERRFAIL <= -3) {
        if (is.NERRFAIL == -7) {
            d.kflag = -2;
            rs.HLAST = d.h;
            return MebdfiBlock::Return;
        }
        return MebdfiBlock::ErrorTestRestart;
    }
    const int k = -is.NERRFAIL;
    const double same = RetryFactor(errorSum, 0.2 * rs.ERRK, 0.5 / L, 1.5, 1.6e-6);
    double lower = RetryFactor(sumDown, 0.2 * rs.ERRDN, 0.5 / q, 1.5, 1.7e-6);
    if (q > 2) {
        rs.RATIODDN = RetryFactor(sumDown2, 0.2 * rs.ERRDDN, 0.5 / (q - 1), 1.5, 1.7e-6);
        lower = std::max(lower, rs.RATIODDN);
    }
    if (same <= lower || q == 1) {
        rs.RATIO = 1.0 / (k * same);
    } else {
        rs.RATIO = 1.0 / (k * lower);
        d.SetOrder(q - 1, false);
    }
    rs.RATIO = std::max(rs.RATIO, d.hmin / std::fabs(d.h));
    d.afterFailure = true;
    return MebdfiBlock::StepSizeChange;
}

MebdfiBlock MebdfiErrorTestRestart(MebdfiStepCall& d) {
    MebdfiIntState& is = d.is;
    MebdfiRealState& rs = d.rs;
    is.RESCALED = 1;
    rs.RATIO = std::max(d.hmin / std::fabs(d.h), 0.1);
    int override = 0;
    MebdfiStepHistory(d.c, &rs.RATIO, &d.h, &override);
    // The restored history is interpolated to the new h at the failed order
    // before the order drops to 1: a first difference that still referred to
    // the old h would enter the order-1 prediction and its error estimate as
    // an error of (1 - r) h y', which no smaller step could pass.
    MebdfiRescale(&d.n, &is.NCOL, &rs.RATIO, d.y);
    d.SaveHistory(is.NCOL);
    d.h = d.h * rs.RATIO;
    is.MATUPDATE = is.MATMODE;
    d.fs.NEWMATRIX = 1;
    is.CHANGEWAIT = 10;
    if (is.ORDER != 1) d.SetOrder(1, true);
    return MebdfiBlock::StepStart;
}

MebdfiBlock MebdfiRestoreAfterFailure(MebdfiStepCall& d) {
    MebdfiIntState& is = d.is;
    MebdfiRealState& rs = d.rs;
    d.fs.HFLOORHIT = 0;
    d.t = d.tsaved;
    rs.RATIOMAX = 2.0;
    d.RestoreHistory(is.NCOL);
    if (std::fabs(d.h) <= 1.00001 * d.hmin) {
        d.kflag = d.nsteps == 0 ? -1 : -3;
        rs.HLAST = d.h;
        d.fs.HFLOORHIT = 1;
    }
    rs.RATIO = d.failRatio;
    if (is.FAILKIND == 0) {
        int override = 0;
        MebdfiStepHistory(d.c, &rs.RATIO, &d.h, &override);
    }
    if (d.fs.HFLOORHIT == 1) return MebdfiBlock::Return;
    rs.RATIO = std::max(rs.RATIO, d.hmin / std::fabs(d.h));
    d.afterFailure = true;
    return MebdfiBlock::StepSizeChange;
}
