// Error weights, weighted norms and the local error test of stage one.
#include <cmath>

#include "MebdfiStepImpl.h"
#include "engine/MebdfiRoutines.h"

// Provides the error measure that the solver's tests share. The weights are formed from the
// tolerances and the solution, and both sums here are squares of weighted components, without a
// root or a division by n. For itol 1 the weights are just ymax and the division by rtol squared
// follows in the sum. Index-2 and index-3 ranges are divided by the step size and its square, so
// hused must be nonzero when they exist.
int MebdfiErrorWeights(int* n, const double* y, double* w, const double* ymax, int* itol,
                       const double* rtol, const double* atol, int* nind1, int* nind2, int* nind3,
                       double* hused) {
    const int nn = *n;
    switch (*itol) {
        case 1:
            for (int i = 0; i < nn; ++i) w[i] = ymax[i];
            break;
        case 2:
            for (int i = 0; i < nn; ++i) w[i] = rtol[0] * std::fabs(y[i]) + atol[0];
            break;
        case 3:
            for (int i = 0; i < nn; ++i) w[i] = rtol[0] * std::fabs(y[i]) + atol[i];
            break;
        case 4:
            for (int i = 0; i < nn; ++i) w[i] = rtol[i] * std::fabs(y[i]) + atol[0];
            break;
        case 5:
            for (int i = 0; i < nn; ++i) w[i] = rtol[i] * std::fabs(y[i]) + atol[i];
            break;
        default:
            break;
    }
    if (*nind2 != 0) {
        for (int i = *nind1; i < *nind1 + *nind2; ++i) w[i] = w[i] / *hused;
    }
    if (*nind3 != 0) {
        for (int i = *nind1 + *nind2; i < *nind1 + *nind2 + *nind3; ++i)
            w[i] = w[i] / (*hused * *hused);
    }
    return 0;
}

void MebdfiStepCall::FormWeights() const {
    MebdfiErrorWeights(&n, y, weights, ymax, &itol, rtol, atol, &nind1, &nind2, &nind3, &hused);
}

// Callers must have run FormWeights for the present y; the flag matters only for itol 1.
double MebdfiStepCall::Norm(const double* v, bool relative) const {
    double sum = 0.0;
    for (int i = 0; i < n; ++i) sum = sum + (v[i] / weights[i]) * (v[i] / weights[i]);
    if (relative && itol == 1) sum = sum / (rtol[0] * rtol[0]);
    return sum;
}

MebdfiBlock MebdfiConvergedStep(MebdfiStepCall& d) {
    MebdfiIntState& is = d.is;
    const int L = is.NCOL;
    // The new differences: column j := column j-1 - saved column j-1.
    for (int j = 2; j <= L; ++j) {
        // Columns are formed in ascending order because each one needs the new value of the column
        // before it. If column 1 is 5 and the saved columns are 3 and 1, column 2 becomes 2 and
        // column 3 becomes 1.
        double* col = d.Y(j);
        const double* prev = d.Y(j - 1);
        const double* saved = d.Ysave(j - 1);
        for (int i = 0; i < d.n; ++i) col[i] = prev[i] - saved[i];
    }
    // The local error test on the (q+1)-th difference, with weights from the
    // stage-one solution. A NaN sum fails.
    d.FormWeights();
    const double* colL = d.Y(L);
    const double* savedL = d.Ysave(L);
    double sum = 0.0;
    for (int i = 0; i < d.n; ++i) {
        const double v = (colL[i] - savedL[i]) / d.weights[i];
        sum = sum + v * v;
    }
    if (d.itol == 1) sum = sum / (d.rtol[0] * d.rtol[0]);
    // The sum is stored before the test, so it is available after a failure as well.
    d.rs.WEIGHTTMP = sum;
    if (!(sum <= d.rs.ERRK)) return MebdfiBlock::ErrorTestFailure;
    // Passed: keep the stage-one solution and derivative.
    for (int i = 0; i < d.n; ++i) {
        d.ystage1[i] = d.y[i];
        d.ystage1[d.n + i] = d.save2[i];
    }
    is.NERRFAIL = 0;
    return MebdfiBlock::StageTwo;
}
