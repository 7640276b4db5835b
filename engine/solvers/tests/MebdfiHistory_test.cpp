// Coefficients, error constants and the backward-difference history of the
// modified extended BDF solver.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "engine/MebdfiRoutines.h"

namespace {

// The first coefficient must be 1 / (1 + 1/2 + ... + 1/q). Orders are visited in ascending order,
// so the call count and the highest order both equal q after each call.
TEST(MebdfiCoefficients, LeadingCoefficientIsTheHarmonicReciprocal) {
    double el[8] = {}, elst[9] = {}, tq[5] = {};
    int count = 0, highest = 0;
    double harmonic = 0.0;
    for (int q = 1; q <= 7; ++q) {
        SCOPED_TRACE(q);
        harmonic += 1.0 / q;
        MebdfiSetCoefficients(&q, el, elst, tq, &count, &highest);
        const double beta = 1.0 / harmonic;
        EXPECT_NEAR(el[0], beta, 1e-14);
        // The history weights: el(j + 2) = 1 - beta (1 + 1/2 + ... + 1/j).
        double partial = 0.0;
        // For q = 3, beta is 6/11, so el[2] is 1 - 6/11 = 5/11 and el[3] is 1 - 6/11 * 1.5 = 2/11.
        // The element el[1] has no part in this formula and is skipped.
        for (int j = 1; j < q; ++j) {
            partial += 1.0 / j;
            EXPECT_NEAR(el[j + 1], 1.0 - beta * partial, 1e-13) << "el(" << j + 2 << ")";
        }
        EXPECT_EQ(count, q);
        EXPECT_EQ(highest, q);
    }
}

TEST(MebdfiCoefficients, ErrorConstantsAndStaleEntries) {
    // The -9 is a marker: order 1 must leave the fifth element of tq alone, as the comparison
    // below shows.
    double el[8] = {}, elst[9] = {}, tq[5] = {0, 0, 0, 0, -9.0};
    int count = 0, highest = 0;
    int q = 1;
    MebdfiSetCoefficients(&q, el, elst, tq, &count, &highest);
    EXPECT_EQ(el[0], 1.0);
    EXPECT_EQ(elst[0], 1.5);
    EXPECT_EQ(elst[2], -0.5);
    EXPECT_EQ(el[1], 0.0);  // el(2) is never written
    EXPECT_EQ(elst[1], 0.0);
    EXPECT_EQ(std::vector<double>(tq, tq + 5), (std::vector<double>{1.0, 2.0, 4.5, 1.0, -9.0}));

    q = 7;
    MebdfiSetCoefficients(&q, el, elst, tq, &count, &highest);
    // The fourth element is half the second divided by the order: 0.5 * 20.74 / 7 here, and 0.5 *
    // 2 / 1 = 1 for order 1 above.
    EXPECT_EQ(std::vector<double>(tq, tq + 5), (std::vector<double>{17.15, 20.74, 24.46, 0.5 * 20.74 / 7, 13.7}));
    EXPECT_EQ(el[7], 0.055096418732782);
    EXPECT_EQ(elst[8], -0.023455862290154);
    q = 4;
    MebdfiSetCoefficients(&q, el, elst, tq, &count, &highest);
    // The first argument after tq counts the calls, three so far, while the second keeps the
    // highest order seen and doesn't fall back to 4.
    EXPECT_EQ(count, 3);
    EXPECT_EQ(highest, 7);
    EXPECT_EQ(el[0], 0.48);
    EXPECT_EQ(el[4], 0.12);
    EXPECT_EQ(el[7], 0.055096418732782);  // beyond q + 1: order 7's
    // Order 4 writes elst up to index 5, one element further than el, and leaves order 7's values
    // behind that.
    EXPECT_EQ(elst[5], -0.057576969212315);
    EXPECT_EQ(elst[8], -0.023455862290154);

    int n = 3;
    double edn, e, eup, bnd, eddn;
    // Each bound is an error constant squared times n, with bnd halved as well. For n = 3 the
    // bound e is 10.42 * 10.42 * 3, about 325.7.
    MebdfiErrorBounds(&n, tq, &edn, &e, &eup, &bnd, &eddn);
    EXPECT_EQ(edn, 7.333 * 7.333 * 3.0);
    EXPECT_EQ(e, 10.42 * 10.42 * 3.0);
    EXPECT_EQ(eup, 13.7 * 13.7 * 3.0);
    EXPECT_EQ(bnd, tq[3] * tq[3] * 3.0 * 0.5);
    EXPECT_EQ(eddn, 4.5 * 4.5 * 3.0);
    n = 0;
    MebdfiErrorBounds(&n, tq, &edn, &e, &eup, &bnd, &eddn);
    // None of the bounds can be negative, so a zero sum shows that each of them is zero.
    EXPECT_EQ(edn + e + eup + bnd + eddn, 0.0);
}

// A history of L columns for p at t with spacing h: column 1 = p(t),
// column j + 1 = the j-th backward difference.
std::vector<double> History(const std::function<double(double)>& p, double t, double h, int L) {
    // The differences are formed in place, each pass leaving one value fewer. For p(t) = t * t at
    // t = 3 with h = 1 and L = 3, the values 9, 4, 1 become 5, 3 and then 2, so the history is {9,
    // 5, 2}.
    std::vector<double> values(L), history(L);
    for (int k = 0; k < L; ++k) values[k] = p(t - k * h);
    for (int j = 0; j < L; ++j) {
        history[j] = values[0];
        for (int k = 0; k + 1 < L - j; ++k) values[k] = values[k] - values[k + 1];
    }
    return history;
}

TEST(MebdfiHistory, RescaledHistoryEqualsTheOneBuiltAtTheNewStep) {
    for (int L = 2; L <= 8; ++L) {
        for (double rho : {0.5, 0.9, 2.0, 3.7}) {
            SCOPED_TRACE(L);
            SCOPED_TRACE(rho);
            // A polynomial of degree L - 1 is represented exactly by L columns.
            const auto truncated = [&](double t) {
                double v = 0.0;
                const double c[8] = {1.0, 0.5, -2.0, 0.7, 1.5, -0.3, 0.2, 0.1};
                // Horner's scheme starts at the coefficient of degree L - 1, so the degree grows
                // with the number of columns.
                for (int k = L - 1; k >= 0; --k) v = v * t + c[k];
                return v;
            };
            const double t = 0.8, h = 0.1;
            std::vector<double> y = History(truncated, t, h, L);
            // The values at t are the same for both spacings, but the differences depend on the
            // step. Building the history directly at rho * h gives a reference that doesn't use
            // the rescaling under test.
            const std::vector<double> expected = History(truncated, t, rho * h, L);
            int n = 1;
            MebdfiRescale(&n, &L, &rho, y.data());
            for (int j = 0; j < L; ++j) EXPECT_NEAR(y[j], expected[j], 1e-10) << "column " << j + 1;
        }
    }
}

TEST(MebdfiHistory, RescaleByOneChangesNothingAndRowsStayApart) {
    std::vector<double> y = {1.0, 2.0, 0.3, -0.4, 0.05, 0.06, -0.01, 0.02};  // 2 rows, 4 columns
    const std::vector<double> before = y;
    int n = 2, L = 4;
    double rho = 1.0;
    MebdfiRescale(&n, &L, &rho, y.data());
    EXPECT_EQ(y, before);
    rho = 2.0;
    // Only the first two of the four columns take part now. The first differences double with the
    // step, 0.3 to 0.6 and -0.4 to -0.8, while columns 3 and 4 must stay as they are.
    L = 2;
    MebdfiRescale(&n, &L, &rho, y.data());
    EXPECT_EQ(y, (std::vector<double>{1.0, 2.0, 0.6, -0.8, 0.05, 0.06, -0.01, 0.02}));
}

TEST(MebdfiHistory, InterpolationIsExactOnPolynomials) {
    const auto p = [](double t) { return 2.0 - t + 0.5 * t * t - 0.25 * t * t * t; };
    const double t = 1.0, h = 0.2;
    std::vector<double> y = History(p, t, h, 4);  // cubic: order k = 2 uses k + 2 columns
    int n = 1, k = 2;
    double hh = h, tt = t;
    // The list covers the current time, points within the last step or two, and 1.1, which lies
    // ahead of t and is extrapolated.
    for (double tout : {1.0, 0.95, 0.83, 0.6, 1.1}) {
        double out = 0.0;
        MebdfiInterpolate(&n, &k, &hh, &tt, y.data(), &tout, &out);
        EXPECT_NEAR(out, p(tout), 1e-13) << tout;
    }
    double tout = t;
    double out = 0.0;
    MebdfiInterpolate(&n, &k, &hh, &tt, y.data(), &tout, &out);
    EXPECT_EQ(out, y[0]);
    // One full step back the offset is -1. In the backward-difference form each term of second or
    // higher order contains the factor offset + 1 and vanishes, leaving the value minus its first
    // difference.
    tout = t - h;
    MebdfiInterpolate(&n, &k, &hh, &tt, y.data(), &tout, &out);
    EXPECT_EQ(out, y[0] - y[1]);
}

TEST(MebdfiHistory, PredictAddsTheDifferences) {
    std::vector<double> y = {1.0, 0.5, 0.25, 0.125};
    int n = 1, L = 4;
    double t = 2.0, h = 0.5;
    MebdfiPredict(&t, &h, y.data(), &L, &n, nullptr, nullptr, nullptr);
    // Only the first column changes: 1 + 0.5 + 0.25 + 0.125 = 1.875.
    EXPECT_EQ(y, (std::vector<double>{1.875, 0.5, 0.25, 0.125}));
    EXPECT_EQ(t, 2.5);
    // With a single column there are no differences to add, but the time still moves on by h.
    L = 1;
    MebdfiPredict(&t, &h, y.data(), &L, &n, nullptr, nullptr, nullptr);
    EXPECT_EQ(y[0], 1.875);
    EXPECT_EQ(t, 3.0);
}

TEST(MebdfiHistory, StepHistoryUndoesAGrowthFollowedByAShrink) {
    MebdfiContext context;
    // The recorded step is 0.005, so the call with h = 0.01 sees a growth ratio of 2.
    MebdfiResetStepHistory(context, 0.005);
    // The step was just doubled to 0.01; shrinking by 0.8 goes back to 0.005.
    double rho = 0.8, h = 0.01;
    int override = -1;
    MebdfiStepHistory(context, &rho, &h, &override);
    EXPECT_EQ(context.stepSize[1], 0.005);
    EXPECT_EQ(context.stepRatio[1], 2.0);
    // A factor of 0.8 would give 0.008, which lies between the earlier 0.005 and the current 0.01.
    // The factor is lowered to 0.5 to land on 0.005, and override reports the change.
    EXPECT_EQ(rho, 0.5);
    EXPECT_EQ(override, 1);
    EXPECT_EQ(context.stepRatio[0], 0.5);
    // The same h again: no shift, the same decision; rho = 1 counts as a shrink.
    rho = 1.0;
    MebdfiStepHistory(context, &rho, &h, &override);
    // Had the second call shifted the records, this element would now hold 0.01.
    EXPECT_EQ(context.stepSize[2], 0.005);
    EXPECT_EQ(rho, 0.5);
    EXPECT_EQ(override, 1);
    // Growing, or shrinking below the earlier step, is left alone.
    rho = 1.5;
    MebdfiStepHistory(context, &rho, &h, &override);
    EXPECT_EQ(rho, 1.5);
    EXPECT_EQ(override, 0);
    // 0.3 * 0.01 = 0.003 is below the earlier step of 0.005, so the requested factor stands.
    rho = 0.3;
    MebdfiStepHistory(context, &rho, &h, &override);
    EXPECT_EQ(rho, 0.3);
    EXPECT_EQ(override, 0);
    // After a shrink (ratio(2) < 1) nothing is undone.
    h = 0.004;
    rho = 0.9;
    MebdfiStepHistory(context, &rho, &h, &override);
    // The step went from 0.01 to 0.004, a ratio of 0.4.
    EXPECT_EQ(context.stepRatio[1], 0.4);
    EXPECT_EQ(rho, 0.9);
    EXPECT_EQ(override, 0);
}

TEST(MebdfiHistory, CopyCopiesCountElements) {
    // The 9 past the third element guards against copying more than count elements.
    std::vector<double> source = {1, 2, 3}, target = {0, 0, 0, 9};
    int count = 3;
    MebdfiCopy(&count, source.data(), target.data());
    EXPECT_EQ(target, (std::vector<double>{1, 2, 3, 9}));
    // A count of zero must copy nothing, although both pointers are valid.
    count = 0;
    MebdfiCopy(&count, target.data(), source.data());
    EXPECT_EQ(source, (std::vector<double>{1, 2, 3}));
}

}  // namespace
