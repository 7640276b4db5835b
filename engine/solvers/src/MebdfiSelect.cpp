// After an accepted step: the count-down to, and the choice of, the step
// size and order of the next step, and the step's closing bookkeeping.
#include <algorithm>
#include <cmath>

#include "MebdfiStepImpl.h"
#include "engine/MebdfiRoutines.h"

namespace {

// Factors are reciprocals of step ratios, so the smallest wins and 1e20 loses to an ordinary one.
// kForced is larger still, so it loses even to kNoCandidate.
constexpr double kNoCandidate = 1e20;
constexpr double kForced = 1e30;

// A step factor from a norm; a NaN norm makes the order no candidate.
double StepFactor(double norm, double bound, double exponent, double scale, double add) {
    if (std::isnan(norm)) return kNoCandidate;
    // The small add keeps the factor above zero for a zero norm, so the caller's 1 / factor stays
    // finite.
    const double factor = std::pow(norm / bound, exponent) * scale + add;
    return std::isnan(factor) ? kNoCandidate : factor;
}

}  // namespace

MebdfiBlock MebdfiSelectStepAndOrder(MebdfiStepCall& d) {
    MebdfiIntState& is = d.is;
    MebdfiRealState& rs = d.rs;
    const int q = is.ORDER;
    const int L = is.NCOL;
    const int kmax = is.NCOLMAX;
    // Keeps column L + 1 one step before the choice; its change by the next step estimates the
    // error of order q + 1.
    if (is.CHANGEWAIT == 2 && L != kmax) {
        int count = d.n;
        MebdfiCopy(&count, d.Y(L + 1), d.Y(kmax + 4));
    }
    // The factor d.h makes the test hold for either direction of integration. Raising the count
    // delays the choice, and a count of 2 passes through 2 again, renewing the kept column.
    if ((d.tend - d.tsaved - d.h) * d.h < 0.0) {
        // The step ended beyond tend: no choice.
        is.CHANGEWAIT = is.CHANGEWAIT + 1;
        return MebdfiBlock::EndStep;
    }
    is.RESCALED = 0;
    const int wait = is.CHANGEWAIT;
    is.CHANGEWAIT = is.CHANGEWAIT - 1;
    if (wait != 1) return MebdfiBlock::EndStep;

    is.NSEL4 = is.NSEL4 + 1;
    if (is.NSEL4 == 4) {
        is.NSEL4 = 0;
        d.fs.EVERY4TH = 1;
    } else {
        d.fs.EVERY4TH = 0;
    }
    const double safety = is.CAREFUL == 1 ? 1.8 : 1.5;
    is.CHANGEWAIT = 0;
    d.FormWeights();

    double sumUp = 0.0;
    double up = kNoCandidate;
    if (L != kmax) {
        const double* top = d.Y(L + 1);
        const double* kept = d.Y(kmax + 4);
        for (int i = 0; i < d.n; ++i) {
            const double v = (top[i] - kept[i]) / d.weights[i];
            sumUp = sumUp + v * v;
        }
        if (d.itol == 1) sumUp = sumUp / (d.rtol[0] * d.rtol[0]);
        // The larger scales for a change of order favour staying: with all roots at 0.5 and safety
        // 1.5, same is 0.75, down 0.8 and up 0.85.
        up = StepFactor(sumUp, rs.ERRUP, 0.5 / (L + 1), safety + 0.2, 1.8e-6);
    }
    rs.ERRHIGH = sumUp;
    const double sumSame = d.Norm(d.Y(L + 1), true);
    double same = StepFactor(sumSame, rs.ERRK, 0.5 / L, safety, 1.6e-6);
    double down = kNoCandidate;
    double sumDown = 0.0;
    if (q > 1) {
        sumDown = d.Norm(d.Y(L), true);
        down = StepFactor(sumDown, rs.ERRDN, 0.5 / q, safety + 0.1, 1.7e-6);
        if (q > 2) {
            const double sumDown2 = d.Norm(d.Y(L - 1), false);
            const double down2 = StepFactor(sumDown2, rs.ERRDDN, 0.5 / (q - 1), safety + 0.1, 1.7e-6);
            down = std::max(down, down2);
            sumDown = std::min(sumDown, sumDown2);
        }
    }
    if (L == kmax) sumUp = 0.0;
    // At order 1 this must not fire, since it would select order 0.
    if (q > 1 && sumUp > sumSame && sumSame > sumDown) {
        // The differences grow with the order: go down.
        same = kForced;
        up = kForced;
    }
    if (up < same && up < down) {
        d.newOrder = q + 1;
        rs.RATIO = 1.0 / up;
    } else if (up < same) {
        d.newOrder = q - 1;
        rs.RATIO = 1.0 / down;
    } else if (same > down) {
        d.newOrder = q - 1;
        rs.RATIO = 1.0 / down;
    } else {
        d.newOrder = q;
        rs.RATIO = 1.0 / same;
    }
    is.CAREFUL = 0;

    // Declines the change: order and column count return to those of the step just taken, and ten
    // more steps pass before the next choice.
    auto keep = [&]() {
        is.ORDER = d.orderUsed;
        is.NCOL = is.ORDER + 1;
        is.CHANGEWAIT = 10;
        return MebdfiBlock::EndStep;
    };
    if (rs.RATIO > 1.0 && rs.RATIO < 1.1) return keep();
    rs.RATIO = std::min(rs.RATIO, rs.RATIOMAX);
    int override = 0;
    MebdfiStepHistory(d.c, &rs.RATIO, &d.h, &override);
    // Tested again because MebdfiStepHistory may have lowered the ratio. While the Jacobian is at
    // most 20 steps old, even a shrink is declined, as with ratio 0.9.
    if (is.NSINCEJAC <= 20 && rs.RATIO < 1.1) return keep();
    if (d.newOrder != q) d.SetOrder(d.newOrder, true);
    rs.RATIO = std::max(rs.RATIO, d.hmin / std::fabs(d.h));
    d.afterFailure = false;
    return MebdfiBlock::StepSizeChange;
}

// Commits the accepted step: the history saved here is what a failure in the next step restores.
// NSINCEJAC starts at -1 with a new Jacobian, so it reads 0 after that first step.
MebdfiBlock MebdfiEndStep(MebdfiStepCall& d) {
    MebdfiIntState& is = d.is;
    d.SaveHistory(is.NCOL);
    ++d.nsteps;
    is.NSINCEJAC = is.NSINCEJAC + 1;
    is.NSINCEMAT = is.NSINCEMAT + 1;
    d.start = d.orderUsed;
    d.t = d.tsaved + d.hused;
    d.rs.HLAST = d.h;
    is.NERRFAIL = 0;
    d.fs.NEWMATRIX = 0;
    d.kflag = 0;
    return MebdfiBlock::Return;
}
