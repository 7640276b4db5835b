// Stage three of a step: the modified extended formula recomputes the
// solution at t + h from the history and the derivatives of stages one and
// two, by Newton passes on the same iteration matrix; then the deviation
// test against stage one and the new backward differences.
#include <algorithm>

#include "MebdfiStepImpl.h"
#include "engine/MebdfiRoutines.h"

MebdfiBlock MebdfiStageThree(MebdfiStepCall& d) {
    MebdfiIntState& is = d.is;
    MebdfiRealState& rs = d.rs;
    const int q = is.ORDER;
    const int n = d.n;
    d.t = d.tsaved + d.h;
    // The known part: h (elst(q+2) y'(n+2) + (elst(1) - el(1)) y'(n+1))
    // + sum of elst(j+1) times the saved history column j.
    const double c = d.c.elst[0] - d.c.el[0];
    const double e = d.c.elst[q + 1];
    const double* derivative2 = d.Y(is.NCOLMAX + 2);
    const double* derivative1 = d.ystage1 + n;
    for (int i = 0; i < n; ++i) {
        d.known[i] = (e * derivative2[i] + derivative1[i] * c) * d.h;
        for (int j = 1; j <= q; ++j) d.known[i] = d.known[i] + d.c.elst[j] * d.Ysave(j)[i];
    }
    for (int i = 0; i < n; ++i) d.y[i] = d.ystage1[i];

    double* correction = d.save1;
    for (int m = 0;; ++m) {
        for (int i = 0; i < n; ++i) d.yprime[i] = (d.y[i] - d.known[i]) / rs.GAMMA;
        d.residual(d.c.user, &d.n, &d.t, d.y, correction, d.yprime, d.ipar, d.rpar, &d.ierr);
        if (d.ierr != 0) return MebdfiBlock::IerrExit;
        ++d.nresid;
        d.Solve(correction);
        ++d.nsolve;
        d.FormWeights();
        double sum = 0.0;
        for (int i = 0; i < n; ++i) {
            sum = sum + (correction[i] / d.weights[i]) * (correction[i] / d.weights[i]);
            d.y[i] = d.y[i] - correction[i];
        }
        if (d.itol == 1) sum = sum / (d.rtol[0] * d.rtol[0]);
        if (sum * std::min(1.0, 2.0 * rs.CONVRATE1) <= rs.CONVBND) break;
        if (m == 4) {
            ++d.nfailed;
            d.failRatio = 0.5;
            is.FAILKIND = 1;
            return MebdfiBlock::RestoreAfterFailure;
        }
    }
    // The stage-three solution may not lie far from stage one's (a NaN
    // distance fails too).
    double deviation = 0.0;
    for (int i = 0; i < n; ++i) {
        const double v = (d.y[i] - d.ystage1[i]) / d.weights[i];
        deviation = deviation + v * v;
    }
    if (!(deviation <= 4.0 * n)) {
        ++d.nfailed;
        is.CAREFUL = 1;
        d.failRatio = 0.5;
        is.FAILKIND = 1;
        return MebdfiBlock::RestoreAfterFailure;
    }
    for (int j = 1; j <= is.NCOL; ++j) {
        double* next = d.Y(j + 1);
        const double* col = d.Y(j);
        const double* saved = d.Ysave(j);
        for (int i = 0; i < n; ++i) next[i] = col[i] - saved[i];
    }
    for (int i = 0; i < n; ++i) d.yprime[i] = (d.y[i] - d.known[i]) / rs.GAMMA;
    return MebdfiBlock::SelectStepAndOrder;
}
