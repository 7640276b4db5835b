// The step routine of the modified extended BDF solver, inside: the call's
// arguments and locals, and the blocks of a step as free functions that
// return the block to run next. MebdfiStep.cpp dispatches over them.
#pragma once

#include "engine/Mebdfi.h"

enum class MebdfiBlock {
    FirstCallSetup,       // start indicator 0: order 1, a new matrix (MebdfiStepStart.cpp)
    StepStart,            // the refresh test, hused, h el(1) and the history term
    Predict,              // the predicted solution, its derivative and t + h
    Resume,               // start indicator < 0: settings changed from outside
    CorrectorSetup,       // the matrix when asked, and the stage-one corrector (MebdfiStageOne.cpp)
    ConvergedStep,        // the new differences and the local error test
    IerrExit,             // the residual routine refused a point
    ErrorTestFailure,     // (MebdfiFailedTest.cpp)
    ErrorTestRestart,     // three or more failures: order 1, h / 10, a new matrix
    RestoreAfterFailure,  // a corrector failure: back to the step start, h / 2
    StepSizeChange,       // applies the ratio to the history and h, then retries
    StageTwo,             // (MebdfiStageTwo.cpp)
    StageThree,           // (MebdfiStageThree.cpp)
    SelectStepAndOrder,   // (MebdfiSelect.cpp)
    EndStep,              // the bookkeeping of an accepted step
    Return,
};

// One call of MebdfiStep: its arguments (by reference) and the values its
// blocks share within the call.
struct MebdfiStepCall {
    MebdfiContext& c;
    MebdfiIntState& is;
    MebdfiRealState& rs;
    MebdfiFlagState& fs;
    double& h;
    double& hmax;
    double& hmin;
    int& start;
    int& kflag;
    int& mf;
    int* mbnd;
    int& nind1;
    int& nind2;
    int& nind3;
    double& t;
    double& tout;
    double& tend;
    double* y;        // the history, n x 12
    double* yprime;
    int& n;
    double* ymax;
    double* error;    // accumulated correction
    double* save1;    // the stage iterate; in stage three the correction
    double* save2;    // the correction of the corrector; then the stage-one derivative
    double* weights;
    double* pmat;
    double* pcopy;
    double* ysave;    // the history at the last accepted step
    double* ystage1;  // stage-one solution and derivative, n x 2
    double* known;    // the history term (known part) of the current stage
    int* ipiv;
    int& lout;
    int& maxder;
    int& itol;
    double* rtol;
    double* atol;
    double* rpar;
    int* ipar;
    MebdfiJacobian jacobian;
    MebdfiResidual residual;
    int& orderUsed;
    int& nsteps;
    int& nfailed;
    int& nresid;
    int& njac;
    int& ndecomp;
    int& nsolve;
    int& nmatform;
    int& ncoefset;
    int& maxOrderUsed;
    double& uround;
    double& epsjac;
    double& hused;
    int& ierr;

    // Locals of the call.
    double tsaved = 0.0;     // t as the call began
    double hb = 0.0;         // h el(1) of the attempt
    double hbinv = 0.0;      // 1 / hb
    double failRatio = 0.5;  // step ratio of a retry after a failed attempt
    bool afterFailure = false;  // the step-size change retries (else it ends the step)
    int newOrder = 0;        // the order chosen by the selection

    // Column j (1-based) of the history and of the saved history.
    double* Y(int j) const { return y + static_cast<long>(j - 1) * n; }
    double* Ysave(int j) const { return ysave + static_cast<long>(j - 1) * n; }
    // Copies history columns 1 .. cols to or from the saved history.
    void SaveHistory(int cols) const;
    void RestoreHistory(int cols) const;
    // Sets the coefficients of order q (with the ratio of h el(1) and the
    // error bounds); setKmax also sets kmax = maxder + 1.
    void SetOrder(int q, bool setKmax);
    // Weights from history column 1 (error-weight rule with index scaling).
    void FormWeights() const;
    // Sum of (v / w)^2; divided by rtol(1)^2 for itol 1 when relative.
    double Norm(const double* v, bool relative) const;
    // Solves with the factored iteration matrix in place.
    void Solve(double* b) const;
};

MebdfiBlock MebdfiFirstCallSetup(MebdfiStepCall& d);
MebdfiBlock MebdfiStepStart(MebdfiStepCall& d);
MebdfiBlock MebdfiPredictAttempt(MebdfiStepCall& d);
MebdfiBlock MebdfiResume(MebdfiStepCall& d);
MebdfiBlock MebdfiStepSizeChange(MebdfiStepCall& d);
MebdfiBlock MebdfiCorrectorSetup(MebdfiStepCall& d);
MebdfiBlock MebdfiConvergedStep(MebdfiStepCall& d);
MebdfiBlock MebdfiIerrExit(MebdfiStepCall& d);
MebdfiBlock MebdfiFailedTest(MebdfiStepCall& d);
MebdfiBlock MebdfiErrorTestRestart(MebdfiStepCall& d);
MebdfiBlock MebdfiRestoreAfterFailure(MebdfiStepCall& d);
MebdfiBlock MebdfiStageTwo(MebdfiStepCall& d);
MebdfiBlock MebdfiStageThree(MebdfiStepCall& d);
MebdfiBlock MebdfiSelectStepAndOrder(MebdfiStepCall& d);
MebdfiBlock MebdfiEndStep(MebdfiStepCall& d);
