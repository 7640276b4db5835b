// One step of the modified extended BDF solver: three implicit stages (the
// order-q formula at t + h and at t + 2h, then the modified extended formula
// at t + h) on one iteration matrix, the local error test after stage one,
// the recovery from failed attempts, and the choice of the next step size
// and order. The blocks live in the MebdfiStage*.cpp files; this dispatches.
#include "MebdfiStepImpl.h"

namespace {

MebdfiBlock Run(MebdfiBlock block, MebdfiStepCall& d) {
    switch (block) {
        case MebdfiBlock::FirstCallSetup: return MebdfiFirstCallSetup(d);
        case MebdfiBlock::StepStart: return MebdfiStepStart(d);
        case MebdfiBlock::Predict: return MebdfiPredictAttempt(d);
        case MebdfiBlock::Resume: return MebdfiResume(d);
        case MebdfiBlock::CorrectorSetup: return MebdfiCorrectorSetup(d);
        case MebdfiBlock::ConvergedStep: return MebdfiConvergedStep(d);
        case MebdfiBlock::IerrExit: return MebdfiIerrExit(d);
        case MebdfiBlock::ErrorTestFailure: return MebdfiFailedTest(d);
        case MebdfiBlock::ErrorTestRestart: return MebdfiErrorTestRestart(d);
        case MebdfiBlock::RestoreAfterFailure: return MebdfiRestoreAfterFailure(d);
        case MebdfiBlock::StepSizeChange: return MebdfiStepSizeChange(d);
        case MebdfiBlock::StageTwo: return MebdfiStageTwo(d);
        case MebdfiBlock::StageThree: return MebdfiStageThree(d);
        case MebdfiBlock::SelectStepAndOrder: return MebdfiSelectStepAndOrder(d);
        case MebdfiBlock::EndStep: return MebdfiEndStep(d);
        case MebdfiBlock::Return: break;
    }
    return MebdfiBlock::Return;
}

}  // namespace

int MebdfiStep(MebdfiContext& context, double* h, double* hmax, double* hmin, int* start,
               int* kflag, int* mf, int* mbnd, int* nind1, int* nind2, int* nind3, double* t,
               double* tout, double* tend, double* y, double* yprime, int* n, double* ymax,
               double* error, double* save1, double* save2, double* weights, double* pmat,
               double* pcopy, double* ysave, double* ystage1, double* known, int* ipiv, int* lout,
               int* maxder, int* itol, double* rtol, double* atol, double* rpar, int* ipar,
               MebdfiJacobian jacobian, MebdfiResidual residual, int* orderUsed, int* nsteps,
               int* nfailed, int* nresid, int* njac, int* ndecomp, int* nsolve, int* nmatform,
               int* ncoefset, int* maxOrderUsed, int*, double* uround, double* epsjac,
               double* hused, int* ierr) {
    MebdfiStepCall d{context, context.intState, context.realState, context.flagState, *h, *hmax,
                     *hmin, *start, *kflag, *mf, mbnd, *nind1, *nind2, *nind3, *t, *tout, *tend,
                     y, yprime, *n, ymax, error, save1, save2, weights, pmat, pcopy, ysave,
                     ystage1, known, ipiv, *lout, *maxder, *itol, rtol, atol, rpar, ipar, jacobian,
                     residual, *orderUsed, *nsteps, *nfailed, *nresid, *njac, *ndecomp, *nsolve,
                     *nmatform, *ncoefset, *maxOrderUsed, *uround, *epsjac, *hused, *ierr};
    d.tsaved = *t;
    *kflag = 0;
    MebdfiBlock block = *start == 0   ? MebdfiBlock::FirstCallSetup
                        : *start > 0 ? MebdfiBlock::StepStart
                                     : MebdfiBlock::Resume;
    while (block != MebdfiBlock::Return) block = Run(block, d);
    return 0;
}
