// Whole integrations through the modified extended BDF solver's entry, with
// residuals written here, against closed forms and stored reference values.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/Mebdfi.h"

namespace {

// An integration of a residual from t0 to tout through Mebdfi.
struct Integration {
    Integration(int n, MebdfiResidual residual) : n(n), residual(residual) {
        y.assign(n, 0.0);
        yprime.assign(n, 0.0);
        lwork = 32 * n + 2 + 2 * n * n;
        work.assign(lwork, 0.0);
        liwork = n + 14;
        iwork.assign(liwork, 0);
        iwork[13] = 100000;  // maxstp
        context.sink = [this](int, const std::string& text) { messages += text; };
        context.user = this;
    }
    // Integrates to tout: a first call, then continuation calls in mode 0.
    int To(double target) {
        tout = target;
        int calls = 0;
        if (idid == 1) {
            Call();
            if (idid != 1) return idid;
            idid = 0;
        }
        while (t0 != tout) {
            Call();
            if (idid != 0) return idid;
            if (++calls > 100000) return -100;
        }
        return idid;
    }
    void Call() {
        Mebdfi(context, &n, &t0, &h0, y.data(), yprime.data(), &tout, &tend, &mf, &idid, &lout,
               &lwork, work.data(), &liwork, iwork.data(), mbnd, &maxder, &itol, &rtol, &atol,
               &rpar, &ipar, nullptr, residual, &ierr);
    }
    int Steps() const { return iwork[4]; }

    MebdfiContext context;
    std::string messages;
    int n;
    MebdfiResidual residual;
    std::vector<double> y, yprime, work;
    std::vector<int> iwork;
    double t0 = 0.0, h0 = 1e-4, tout = 0.0, tend = 1e30;
    int mf = 22, idid = 1, lout = 0, lwork = 0, liwork = 0;
    int mbnd[4] = {0, 0, 0, 0};
    int maxder = 7, itol = 2;
    double rtol = 1e-8, atol = 1e-10, rpar = 0.0;
    int ipar = 0, ierr = 0;
};

// y1' = -y1 + y2 - y1... : y1' + y2 = 0, y2 - y1 = 0: y1 = y2 = exp(-t).
void LinearDae(void*, int*, double*, double* y, double* delta, double* yp, int*, double*, int*) {
    delta[0] = yp[0] + y[1];
    delta[1] = y[1] - y[0];
}

TEST(MebdfiIntegration, LinearDae) {
    Integration run(2, &LinearDae);
    run.y = {1.0, 1.0};
    run.yprime = {-1.0, -1.0};
    run.tend = 5.0;
    for (double tout : {0.5, 1.0, 2.0, 5.0}) {
        ASSERT_EQ(run.To(tout), 0) << run.messages;
        EXPECT_EQ(run.t0, tout);
        EXPECT_NEAR(run.y[0], std::exp(-tout), 1e-6 * std::exp(-tout)) << tout;
        EXPECT_NEAR(run.y[1], std::exp(-tout), 1e-6 * std::exp(-tout)) << tout;
    }
    std::printf("steps %d order %d failed %d res %d\n", run.Steps(), run.iwork[3], run.iwork[5], run.iwork[6]);
}

}  // namespace
