// Stage one of a step: the iteration matrix when one is asked for, the
// corrector of the order-q formula, and the exits on a refused residual.
#include <cmath>

#include "MebdfiStepImpl.h"
#include "engine/FortranFormat.h"
#include "engine/MebdfiRoutines.h"

MebdfiBlock MebdfiCorrectorSetup(MebdfiStepCall& d) {
    MebdfiIntState& is = d.is;
    MebdfiRealState& rs = d.rs;
    for (;;) {
        if (is.MATUPDATE > 0) {
            is.MATUPDATE = 0;
            rs.MATRATIO = 1.0;
            // Bookkeeping of the rates since the previous matrix.
            const int passes = is.NITER1 - is.NITER1ATMAT;
            rs.AVGRATE = (is.NSINCEMAT < 3 || passes == 0) ? 1.0 : rs.RATESUM1 / passes;
            rs.RATESUM1 = rs.RATESUM2 = 0.0;
            if (d.fs.NEWMATRIX != 0) {
                is.NSINCEJAC = -1;
                d.fs.FIRSTJAC = 1;
            }
            d.fs.NEWMATRIX = 0;
            is.NSINCEMAT = 0;
            is.NITER1ATMAT = is.NITER1;
            is.NITER2ATMAT = is.NITER2;
            int singular = 0;
            // Scratch for the differences: the first and second scratch
            // vectors, the error vector and the stage-one store, all written
            // afresh below.
            MebdfiFormMatrix(d.c, d.y, d.yprime, &d.n, &d.h, &d.t, &d.uround, &d.epsjac, &d.hb,
                             &is.MATMODE, d.mbnd, &singular, d.jacobian, d.residual, &is.RENEWJAC,
                             d.weights, d.save1, d.error, d.save2, d.pmat, d.pcopy, d.ystage1,
                             d.ipiv, &d.itol, d.rtol, d.atol, &d.nmatform, &d.njac, &d.nresid,
                             &d.ndecomp, d.ipar, d.rpar, &d.ierr);
            if (d.ierr != 0) return MebdfiBlock::IerrExit;
            rs.GAMMA = d.hb;
            if (singular != 0) {
                ++d.nfailed;
                d.failRatio = 0.5;
                is.FAILKIND = 1;
                return MebdfiBlock::RestoreAfterFailure;
            }
        }
        for (int i = 0; i < d.n; ++i) {
            d.save1[i] = d.y[i];
            d.error[i] = 0.0;
        }
        int m = 0;
        int worked = 0;
        int mode = d.fs.EVERY4TH != 0 ? 0 : 1;
        MebdfiCorrect(d.c, &rs.GAMMA, d.y, d.yprime, &d.n, &d.t, &d.hb, &rs.CONVBND, d.known,
                      &rs.CONVRATE1, &rs.RATESUM1, &m, &worked, d.ymax, d.error, d.save1, d.save2,
                      d.weights, d.pmat, &d.mf, d.mbnd, &d.nind1, &d.nind2, &d.nind3, d.ipiv, &mode,
                      &d.itol, d.rtol, d.atol, d.ipar, d.rpar, &d.hused, &d.nsolve, &d.nresid,
                      &d.orderUsed, d.residual, &d.ierr);
        if (d.ierr != 0) return MebdfiBlock::IerrExit;
        is.NITER1 = is.NITER1 + m + 1;
        if (worked != 0) break;
        ++d.nfailed;
        if (is.MATUPDATE != -1) {
            d.failRatio = 0.5;
            is.FAILKIND = 0;
            return MebdfiBlock::RestoreAfterFailure;
        }
        // The matrix came from an earlier step: retry with a new one.
        is.MATUPDATE = is.MATMODE;
        d.fs.NEWMATRIX = 1;
        for (int i = 0; i < d.n; ++i) d.yprime[i] = (d.y[i] - d.known[i]) * d.hbinv;
    }
    // Converged: the stage-one solution and its derivative.
    is.MATUPDATE = -1;
    d.hused = d.h;
    d.orderUsed = is.ORDER;
    for (int i = 0; i < d.n; ++i) {
        d.y[i] = d.save1[i] - d.known[i];
        d.save2[i] = d.hbinv * d.y[i];
        d.y[i] = d.save1[i];
    }
    return MebdfiBlock::ConvergedStep;
}

MebdfiBlock MebdfiIerrExit(MebdfiStepCall& d) {
    MebdfiWrite(d.c, 6, "\n\nIERR IS NON-ZERO BECAUSE OF AN ILLEGAL FUNCTION   CALL\n");
    d.h = d.h * 0.5;
    // Too small by magnitude (a NaN step counts as too small): give up with
    // the history at the last accepted step; the driver reports -7.
    if (!(std::fabs(d.h) >= d.epsjac / 100.0)) {
        MebdfiWrite(d.c, 6, "\n\nSTEPSIZE IS TOO SMALL\n");
        d.t = d.tsaved;
        d.RestoreHistory(d.is.NCOL);
        d.kflag = -7;
        return MebdfiBlock::Return;
    }
    d.t = d.tsaved;
    if ((d.t - d.tout) * d.h >= 0.0) {
        FortranRecordWriter out;
        out.ListDirected(d.t).ListDirected(d.tout).ListDirected(d.h);
        MebdfiWrite(d.c, d.lout, out.Text());
        d.RestoreHistory(d.is.NCOL);
        return MebdfiBlock::Return;
    }
    d.ierr = 0;
    d.start = -1;
    return MebdfiBlock::Resume;
}
