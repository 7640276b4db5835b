// Stage two of a step: the same formula one step further, from the accepted
// stage-one solution; its solution and derivative are kept for stage three
// and as the next step's prediction.
#include "MebdfiStepImpl.h"
#include "engine/MebdfiRoutines.h"

MebdfiBlock MebdfiStageTwo(MebdfiStepCall& d) {
    MebdfiIntState& is = d.is;
    MebdfiRealState& rs = d.rs;
    // The history term from the updated history.
    for (int i = 0; i < d.n; ++i) d.known[i] = d.c.el[1] * d.y[i];
    for (int j = 1; j <= is.ORDER - 1; ++j) {
        const double* col = d.Y(j + 1);
        for (int i = 0; i < d.n; ++i) d.known[i] = d.known[i] + d.c.el[j + 1] * col[i];
    }
    MebdfiPredict(&d.t, &d.h, d.y, &is.NCOL, &d.n, d.ipar, d.rpar, &d.ierr);
    if (d.ierr != 0) return MebdfiBlock::IerrExit;
    for (int i = 0; i < d.n; ++i) {
        d.yprime[i] = (d.y[i] - d.known[i]) / d.hb;
        d.save1[i] = d.y[i];
        d.error[i] = 0.0;
    }
    int m = 0;
    int worked = 0;
    int mode = 1;
    MebdfiCorrect(d.c, &rs.GAMMA, d.y, d.yprime, &d.n, &d.t, &d.hb, &rs.CONVBND, d.known,
                  &rs.CONVRATE2, &rs.RATESUM2, &m, &worked, d.ymax, d.error, d.save1, d.save2,
                  d.weights, d.pmat, &d.mf, d.mbnd, &d.nind1, &d.nind2, &d.nind3, d.ipiv, &mode,
                  &d.itol, d.rtol, d.atol, d.ipar, d.rpar, &d.hused, &d.nsolve, &d.nresid,
                  &d.orderUsed, d.residual, &d.ierr);
    if (d.ierr != 0) return MebdfiBlock::IerrExit;
    is.NITER2 = is.NITER2 + m + 1;
    if (worked == 0) {
        ++d.nfailed;
        d.failRatio = 0.5;
        is.FAILKIND = 0;
        return MebdfiBlock::RestoreAfterFailure;
    }
    // Column kmax + 2: the derivative at t + 2h; column kmax + 3: the solution.
    double* derivative = d.Y(is.NCOLMAX + 2);
    double* solution = d.Y(is.NCOLMAX + 3);
    for (int i = 0; i < d.n; ++i) {
        solution[i] = d.save1[i] - d.known[i];
        derivative[i] = d.hbinv * solution[i];
        solution[i] = d.save1[i];
    }
    return MebdfiBlock::StageThree;
}
