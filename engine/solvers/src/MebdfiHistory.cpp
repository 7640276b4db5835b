// The backward-difference history of the modified extended BDF solver:
// rescaling to a new step size, prediction, interpolation, copies, and the
// step-size history that undoes a growth followed by a shrink.
#include "engine/MebdfiRoutines.h"

int MebdfiCopy(int* count, const double* source, double* target) {
    for (int i = 0; i < *count; ++i) target[i] = source[i];
    return 0;
}

// Evaluates the backward-difference polynomial, with s counting steps from t: s = 0 returns column
// 0, and s = -1 gives y minus its first difference, the previous value. It reads columns 0 to k +
// 1, so y must hold k + 2 of them.
int MebdfiInterpolate(int* n, int* k, double* h, double* t, const double* y, double* tout,
                      double* y0) {
    const int rows = *n;
    for (int i = 0; i < rows; ++i) y0[i] = y[i];
    const double s = (*tout - *t) / *h;
    double c = 1.0;
    for (int j = 1; j <= *k + 1; ++j) {
        c = c * ((j - 1) + s) / j;
        const double* column = y + static_cast<long>(j) * rows;
        for (int i = 0; i < rows; ++i) y0[i] = y0[i] + c * column[i];
    }
    return 0;
}

// Extrapolates one step by adding the differences to column 1, which is the interpolation formula
// at s = 1, where its coefficients are all 1. Both y and t change in place.
int MebdfiPredict(double* t, double* h, double* y, int* L, int* n, int*, double*, int*) {
    const int rows = *n;
    for (int i = 0; i < rows; ++i) {
        for (int j = 2; j <= *L; ++j) y[i] = y[i] + y[i + static_cast<long>(j - 1) * rows];
    }
    *t = *t + *h;
    return 0;
}

// Maps differences at spacing h to spacing rh * h by a triangular matrix that is the identity at
// rh = 1; column 1, the solution, stays. For y = t * t at t = 0 with h = 1 and rh = 0.5, the
// differences -1 and 2 become -0.5 + 0.125 * 2 = -0.25 and 0.25 * 2 = 0.5.
int MebdfiRescale(int* n, int* L, double* rh, double* y) {
    const int cols = *L;
    if (cols < 2) return 0;
    const double r = *rh;
    // d[j][k] for 2 <= j <= k <= 8 in the evaluated forms below; powers by
    // repeated multiplication.
    double d[9][9] = {};
    const double r2 = r * r;
    const double r3 = r2 * r;
    const double r4 = r3 * r;
    const double r5 = r4 * r;
    const double r6 = r5 * r;
    const double r7 = r6 * r;
    d[2][2] = r;
    if (cols >= 3) {
        d[2][3] = (1.0 - r) * r * 0.5;
        d[3][3] = r2;
    }
    if (cols >= 4) {
        d[2][4] = ((r - 3.0) * r + 2.0) * r / 6.0;
        d[3][4] = (1.0 - r) * r2;
        d[4][4] = r3;
    }
    if (cols >= 5) {
        d[2][5] = -((((r - 6.0) * r + 11.0) * r - 6.0) * r) / 24.0;
        d[3][5] = ((7.0 * r - 18.0) * r + 11.0) * r2 / 12.0;
        d[4][5] = r3 * 1.5 * (1.0 - r);
        d[5][5] = r4;
    }
    if (cols >= 6) {
        d[2][6] = ((((r - 10.0) * r + 35.0) * r - 50.0) * r + 24.0) * r / 120.0;
        d[3][6] = -(((3.0 * r - 14.0) * r + 21.0) * r - 10.0) * r2 / 12.0;
        d[4][6] = ((5.0 * r - 12.0) * r + 7.0) * r3 * 0.25;
        d[5][6] = 2.0 * r4 * (1.0 - r);
        d[6][6] = r5;
    }
    if (cols >= 7) {
        d[2][7] = -r * (r - 1.0) * (r - 2.0) * (r - 3.0) * (r - 4.0) * (r - 5.0) / 720.0;
        d[3][7] = ((((62.0 * r - 450.0) * r + 1190.0) * r - 1350.0) * r + 548.0) * r2 / 720.0;
        d[4][7] = (((-18.0 * r + 75.0) * r - 102.0) * r + 45.0) * r3 / 24.0;
        d[5][7] = ((13.0 * r - 30.0) * r + 17.0) * r4 / 6.0;
        d[6][7] = r5 * 2.5 * (1.0 - r);
        d[7][7] = r6;
    }
    if (cols >= 8) {
        d[2][8] = (r - 1.0) * r * (r - 2.0) * (r - 3.0) * (r - 4.0) * (r - 5.0) * (r - 6.0) / 5040.0;
        d[3][8] = (((((-126.0 * r + 1302.0) * r - 5250.0) * r + 10290.0) * r - 9744.0) * r + 3528.0) *
                  r2 / 5040.0;
        d[4][8] = ((((43.0 * r - 270.0) * r + 625.0) * r - 630.0) * r + 232.0) * r3 / 120.0;
        d[5][8] = (((-10.0 * r + 39.0) * r - 50.0) * r + 21.0) * r4 / 6.0;
        d[6][8] = ((20.0 * r - 45.0) * r + 25.0) * r5 / 6.0;
        d[7][8] = r6 * 3.0 * (1.0 - r);
        d[8][8] = r7;
    }
    const int last = cols < 8 ? cols : 8;
    const int rows = *n;
    for (int i = 0; i < rows; ++i) {
        // Ascending j allows the update in place: the sum for column j reads only columns j and
        // up, not yet overwritten.
        for (int j = 2; j <= last; ++j) {
            double sum = 0.0;
            for (int k = j; k <= last; ++k) sum = sum + d[j][k] * y[i + static_cast<long>(k - 1) * rows];
            y[i + static_cast<long>(j - 1) * rows] = sum;
        }
    }
    return 0;
}

// Ratios of 1 record no growth, so MebdfiStepHistory leaves rh alone until a change of step is
// entered.
void MebdfiResetStepHistory(MebdfiContext& context, double step) {
    for (int k = 0; k < 12; ++k) {
        context.stepRatio[k] = 1.0;
        context.stepSize[k] = step;
    }
}

int MebdfiStepHistory(MebdfiContext& context, double* rh, double* h, int* override) {
    double* ratio = context.stepRatio;
    double* step = context.stepSize;
    if (!(*h == step[0])) {
        for (int k = 11; k >= 1; --k) {
            ratio[k] = ratio[k - 1];
            step[k] = step[k - 1];
        }
        // Measured from the steps themselves, because callers may raise the requested ratio to the
        // hmin floor after this call.
        ratio[1] = *h / step[1];
        step[0] = *h;
    }
    // A shrink after a growth that would still end above the earlier step goes back to that step.
    // After 0.1 grew to 0.2, rh = 0.8 would give 0.16, so it becomes 0.5; rh = 0.4 gives 0.08 and
    // stands.
    if (*rh > 1.0 || ratio[1] <= 1.0 || *rh * *h <= step[1]) {
        *override = 0;
    } else {
        *rh = step[1] / *h;
        *override = 1;
    }
    ratio[0] = *rh;
    return 0;
}
