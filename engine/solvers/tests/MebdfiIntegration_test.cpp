// Whole integrations through the modified extended BDF solver's entry, with
// residuals written here, against closed forms and stored reference values.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Mebdfi.h"

namespace {

// An integration of a residual from t0 to tout through Mebdfi.
struct Integration {
    Integration(int n, MebdfiResidual residual) : n(n), residual(residual) {
        y.assign(n, 0.0);
        yprime.assign(n, 0.0);
        // The workspace grows with the square of n: for n = 2 this is 64 + 2 + 8 = 74 doubles, for
        // the pendulum's n = 5 it is 160 + 2 + 50 = 212.
        lwork = 32 * n + 2 + 2 * n * n;
        work.assign(lwork, 0.0);
        liwork = n + 14;
        iwork.assign(liwork, 0);
        iwork[13] = 100000;  // maxstp
        // The sink and the user pointer both hold this object's address, so an Integration has to
        // stay where it was built; a copy would still write its messages into the original.
        context.sink = [this](int, const std::string& text) { messages += text; };
        context.user = this;
    }
    // Integrates to tout: a first call, then continuation calls in mode 0.
    int To(double target) {
        // Call hands the solver the address of tout, so the target is stored in the member before
        // the first call.
        tout = target;
        int calls = 0;
        // Only a fresh object has idid 1. The first call must leave it at 1, anything else being
        // returned as the failure code; it is then set to 0 for the continuation calls, and later
        // targets skip this block.
        if (idid == 1) {
            Call();
            if (idid != 1) return idid;
            idid = 0;
        }
        // The comparison is exact: the loop ends when the solver lands on tout itself, not merely
        // near it. If t0 is already there, no further call is made.
        while (t0 != tout) {
            Call();
            if (idid != 0) return idid;
            // The cap keeps a run that stops advancing from hanging the test; -100 is this
            // harness's own code and tells that case from the solver's.
            if (++calls > 100000) return -100;
        }
        return idid;
    }
    // Scalars go by address, so t0, h0 and idid carry the solver's results into the next call, as
    // do context, work and iwork. None of them may be reset between calls of one integration.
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

// y1' + y2 = 0, y2 - y1 = 0: y1 = y2 = exp(-t).
void LinearDae(void*, int*, double*, double* y, double* delta, double* yp, int*, double*, int*) {
    delta[0] = yp[0] + y[1];
    delta[1] = y[1] - y[0];
}

TEST(MebdfiIntegration, LinearDae) {
    Integration run(2, &LinearDae);
    // The start satisfies both equations: -1 + 1 = 0 and 1 - 1 = 0.
    run.y = {1.0, 1.0};
    run.yprime = {-1.0, -1.0};
    run.tend = 5.0;
    for (double tout : {0.5, 1.0, 2.0, 5.0}) {
        ASSERT_EQ(run.To(tout), 0) << run.messages;
        EXPECT_EQ(run.t0, tout);
        EXPECT_NEAR(run.y[0], std::exp(-tout), 1e-6 * std::exp(-tout)) << tout;
        EXPECT_NEAR(run.y[1], std::exp(-tout), 1e-6 * std::exp(-tout)) << tout;
    }
    EXPECT_LT(run.Steps(), 200);
    EXPECT_EQ(run.iwork[12], 7);  // the order climbs to the highest
    EXPECT_TRUE(run.messages.empty()) << run.messages;
}

TEST(MebdfiIntegration, LinearDaeBackward) {
    Integration run(2, &LinearDae);
    run.y = {1.0, 1.0};
    run.yprime = {-1.0, -1.0};
    // Going backward needs a negative first step as well as a tend below t0. The solution grows
    // this way, to about 20.1 at t = -3, where the relative bound allows an error of about 2e-5.
    run.h0 = -1e-4;
    run.tend = -3.0;
    for (double tout : {-0.5, -1.0, -3.0}) {
        ASSERT_EQ(run.To(tout), 0) << run.messages;
        EXPECT_EQ(run.t0, tout);
        EXPECT_NEAR(run.y[0], std::exp(-tout), 1e-6 * std::exp(-tout)) << tout;
        EXPECT_NEAR(run.y[1], std::exp(-tout), 1e-6 * std::exp(-tout)) << tout;
    }
}

// Reference lines "name t v1 v2 ..." from mebdfi_reference.txt.
std::vector<std::vector<double>> Reference(const std::string& name) {
    // A file that cannot be opened yields no rows, which the callers' checks of the row count turn
    // into a failure.
    std::ifstream in(std::string(VELTRA_TEST_DATA_DIR) + "/mebdfi_reference.txt");
    std::vector<std::vector<double>> rows;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string problem;
        fields >> problem;
        // Blank lines go here too, since they leave the name empty.
        if (problem != name) continue;
        std::vector<double> row;
        double v;
        while (fields >> v) row.push_back(v);
        // Element 0 is t and the components follow from element 1, which is why the tests compare
        // y[i] with row[i + 1].
        rows.push_back(row);
    }
    return rows;
}

// The Robertson kinetics with the conservation law as algebraic equation.
void Robertson(void*, int*, double*, double* y, double* delta, double* yp, int*, double*, int*) {
    delta[0] = yp[0] - (-0.04 * y[0] + 1e4 * y[1] * y[2]);
    delta[1] = yp[1] - (0.04 * y[0] - 1e4 * y[1] * y[2] - 3e7 * y[1] * y[1]);
    delta[2] = y[0] + y[1] + y[2] - 1.0;
}

TEST(MebdfiIntegration, RobertsonKinetics) {
    const auto reference = Reference("robertson");
    ASSERT_EQ(reference.size(), 7u);
    Integration run(3, &Robertson);
    run.y = {1.0, 0.0, 0.0};
    // Consistent with y = (1, 0, 0): the rate is -0.04 * 1 in the first equation and its opposite
    // in the second.
    run.yprime = {-0.04, 0.04, 0.0};
    run.rtol = 1e-8;
    // The second component stays many orders below the other two, so a coarser absolute tolerance
    // would swamp it.
    run.atol = 1e-14;
    run.tend = 1e5;
    for (const auto& row : reference) {
        ASSERT_EQ(run.To(row[0]), 0) << run.messages;
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(run.y[i], row[i + 1], 1e-5 * std::fabs(row[i + 1]) + 1e-12)
                << "t = " << row[0] << ", y" << i + 1;
        }
    }
    EXPECT_LT(run.Steps(), 2000);
}

// The pendulum of length 1 in positions (x, y), velocities (u, v) and the
// multiplier l: x' = u, y' = v, u' = -l x, v' = -l y - g, with the constraint
// in the form of the given index.
constexpr double kGravity = 9.81;

// Every form needs its own function with the plain residual signature, so the index is a template
// parameter and not an argument.
template <int Index>
void Pendulum(void*, int*, double*, double* y, double* delta, double* yp, int*, double*, int*) {
    const double x = y[0], yy = y[1], u = y[2], v = y[3], l = y[4];
    delta[0] = yp[0] - u;
    delta[1] = yp[1] - v;
    delta[2] = yp[2] + l * x;
    delta[3] = yp[3] + l * yy + kGravity;
    if (Index == 3) delta[4] = x * x + yy * yy - 1.0;
    // Half the time derivative of the length constraint. Differentiating once more and inserting
    // u' and v' gives the index 1 line below.
    if (Index == 2) delta[4] = x * u + yy * v;
    if (Index == 1) delta[4] = u * u + v * v - l * (x * x + yy * yy) - kGravity * yy;
}

TEST(MebdfiIntegration, PendulumInIndexOneTwoAndThreeForm) {
    const auto reference = Reference("pendulum");
    ASSERT_EQ(reference.size(), 5u);
    struct Form {
        int index;
        MebdfiResidual residual;
        // Counts of the unknowns of index 1, 2 and 3, taken in the order of y: {2, 2, 1} means
        // positions, then velocities, then the multiplier. Reordering y would break them.
        int nind[3];
        double tolerance;
    };
    const Form forms[] = {
        {1, &Pendulum<1>, {0, 0, 0}, 1e-5},
        {2, &Pendulum<2>, {4, 1, 0}, 1e-5},
        {3, &Pendulum<3>, {2, 2, 1}, 1e-5},
    };
    for (const Form& form : forms) {
        SCOPED_TRACE(form.index);
        Integration run(5, form.residual);
        const double x0 = std::sin(M_PI / 4), y0 = -std::cos(M_PI / 4);
        // From the index 1 constraint at rest: with u = v = 0 and x0^2 + y0^2 = 1, l = -g y0,
        // about 6.94. The same start therefore fits all three forms.
        const double l0 = -kGravity * y0;
        run.y = {x0, y0, 0.0, 0.0, l0};
        run.yprime = {0.0, 0.0, -l0 * x0, -l0 * y0 - kGravity, 0.0};
        // The counts must be in iwork before the first call.
        for (int k = 0; k < 3; ++k) run.iwork[k] = form.nind[k];
        run.rtol = 1e-9;
        run.atol = 1e-9;
        run.tend = 3.0;
        for (const auto& row : reference) {
            ASSERT_EQ(run.To(row[0]), 0) << run.messages;
            for (int i = 0; i < 4; ++i) {
                EXPECT_NEAR(run.y[i], row[i + 1], form.tolerance * (1.0 + std::fabs(row[i + 1])))
                    << "t = " << row[0] << ", component " << i + 1;
            }
            // The multiplier gets a bound a hundred times wider than the positions and velocities,
            // as it is the least accurate unknown in the higher index forms.
            EXPECT_NEAR(run.y[4], row[5], 1e2 * form.tolerance * (1.0 + std::fabs(row[5])))
                << "t = " << row[0] << ", multiplier";
        }
        EXPECT_LT(run.Steps(), 1000);
    }
}

}  // namespace
