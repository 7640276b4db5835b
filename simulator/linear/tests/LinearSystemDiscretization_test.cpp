// Tests of the conversions between continuous and discrete time against
// scipy's cont2discrete (stored by data/make_reference.py), the way back,
// and the continuous-time equivalent.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "LinearTestSupport.h"
#include "ReferenceTypes.h"
#include "linear/LinearSystem.h"

namespace {

#include "data/reference_values.inc"

using linear_test::ExpectRootSet;
using linear_test::ExpectVectorNear;
using linear_test::MessageWatch;

std::vector<double> Num(const LinearSystem& s) {
    std::vector<double> num, den;
    EXPECT_EQ(s.GetTransferPolynoms(num, den), 1);
    return num;
}

std::vector<double> Den(const LinearSystem& s) {
    std::vector<double> num, den;
    EXPECT_EQ(s.GetTransferPolynoms(num, den), 1);
    return den;
}

// The transfer function with a monic denominator.
void ExpectMonicTransfer(const LinearSystem& s, const std::vector<double>& num, const std::vector<double>& den,
                         double tolerance, const std::string& what) {
    std::vector<double> n = Num(s), d = Den(s);
    ASSERT_FALSE(d.empty()) << what;
    double lead = d[0];
    for (double& x : n) x /= lead;
    for (double& x : d) x /= lead;
    ExpectVectorNear(n, num, tolerance, what + " numerator");
    ExpectVectorNear(d, den, tolerance, what + " denominator");
}

const c2dTransformMethod kMethods[] = {ForwardEuler, BackwardDifference, Tustin};

TEST(Discretization, MatchesScipyAndConvertsBack) {
    MessageWatch watch;
    for (const DiscreteReference& r : kDiscrete) {
        for (int m = 0; m < 3; ++m) {
            std::string what = std::string(r.name) + " method " + std::to_string(m);
            LinearSystem s;
            int order = (int)r.den.size() - 1;
            ASSERT_EQ(s.SetTransferPolynoms(r.num.data(), r.den.data(), order), 1) << what;
            ASSERT_EQ(s.SetSampleTime(r.sampleTime, kMethods[m]), 1) << what;
            EXPECT_EQ(s.IsDiscrete(), 1) << what;
            EXPECT_EQ(s.GetSampleTime(), r.sampleTime) << what;
            EXPECT_EQ(s.GetTransformMethod(), kMethods[m]) << what;
            ExpectMonicTransfer(s, r.methods[m].num, r.methods[m].den, 1e-9, what);

            // The continuous equivalent is the bilinear image, whatever the
            // method; from the discrete coefficients (poles clustered near
            // z = 1) it is accurate to about 1e-9.
            const LinearSystem* ce = s.GetContinuousEquivalent();
            ASSERT_NE(ce, nullptr) << what;
            EXPECT_EQ(ce->IsDiscrete(), 0) << what;
            if (m == 2) ExpectMonicTransfer(*ce, r.num, r.den, 1e-8, what + " equivalent");

            ASSERT_EQ(s.SetSampleTime(0.0, Tustin), 1) << what;
            EXPECT_EQ(s.IsDiscrete(), 0) << what;
            ExpectMonicTransfer(s, r.num, r.den, 1e-12, what + " back");
        }
    }
    EXPECT_TRUE(watch.Boxes().empty());
}

TEST(Discretization, FirstOrderExamples) {
    const double num[] = {0, 1}, den[] = {1, 1};
    LinearSystem s;
    ASSERT_EQ(s.SetTransferPolynoms(num, den, 1), 1);
    ASSERT_EQ(s.SetSampleTime(0.1, ForwardEuler), 1);
    ExpectVectorNear(Num(s), {0, 0.1}, 1e-15, "Euler numerator");
    ExpectVectorNear(Den(s), {1, -0.9}, 1e-15, "Euler denominator");
    ASSERT_EQ(s.SetSampleTime(0.0, ForwardEuler), 1);
    ExpectVectorNear(Num(s), {0, 1}, 1e-12, "back numerator");
    ExpectVectorNear(Den(s), {1, 1}, 1e-12, "back denominator");

    ASSERT_EQ(s.SetSampleTime(0.1, BackwardDifference), 1);
    ExpectVectorNear(Num(s), {1.0 / 11, 0}, 1e-15, "backward numerator");
    ExpectVectorNear(Den(s), {1, -10.0 / 11}, 1e-15, "backward denominator");
    // A new sample time converts back first, then anew.
    ASSERT_EQ(s.SetSampleTime(0.2, Tustin), 1);
    EXPECT_EQ(s.GetTransformMethod(), Tustin);
    ExpectRootSet(s.GetPoleList(), {(1 - 0.1) / (1 + 0.1)}, {0}, 1e-12, "pole at 0.2");

    LinearSystem t;
    ASSERT_EQ(t.SetTransferPolynoms(num, den, 1), 1);
    ASSERT_EQ(t.SetSampleTime(0.1, Tustin), 1);
    ExpectRootSet(t.GetPoleList(), {19.0 / 21}, {0}, 1e-12, "Tustin pole");
    ExpectRootSet(t.GetZeroList(), {-1}, {0}, 1e-12, "Tustin zero");
    ExpectVectorNear(Num(t), {1.0 / 21, 1.0 / 21}, 1e-12, "Tustin numerator");
    EXPECT_EQ(t.SetSampleTime(0.1, ForwardEuler), 1);  // the current sample time: nothing changes
    EXPECT_EQ(t.GetTransformMethod(), Tustin);
}

TEST(Discretization, UnsupportedAndUnknownSampleTimes) {
    const double num[] = {0, 1}, den[] = {1, 1};
    LinearSystem s;
    ASSERT_EQ(s.SetTransferPolynoms(num, den, 1), 1);
    EXPECT_EQ(s.SetSampleTime(0.1, ZeroOrderHold), 1);
    EXPECT_EQ(s.IsDiscrete(), 0);
    EXPECT_EQ(s.SetSampleTime(-1.0, ForwardEuler), 1);
    EXPECT_EQ(s.IsDiscrete(), 1);
    EXPECT_EQ(s.GetSampleTime(), -1.0);
    EXPECT_EQ(Den(s), (std::vector<double>{1, 1}));
    EXPECT_EQ(s.GetContinuousEquivalent(), nullptr);

    // A static gain keeps its representations and gets an equivalent.
    const double two[] = {2}, four[] = {4};
    LinearSystem g;
    ASSERT_EQ(g.SetTransferPolynoms(two, four, 0), 1);
    ASSERT_EQ(g.SetSampleTime(0.1, Tustin), 1);
    EXPECT_EQ(g.IsDiscrete(), 1);
    EXPECT_EQ(g.GetD()->GetScalar(), 0.5);
    ASSERT_NE(g.GetContinuousEquivalent(), nullptr);
    EXPECT_EQ(g.GetContinuousEquivalent()->GetD()->GetScalar(), 0.5);

    // Setting a representation of a discrete system keeps it discrete and
    // rebuilds the equivalent from the new data.
    LinearSystem d;
    ASSERT_EQ(d.SetTransferPolynoms(num, den, 1), 1);
    ASSERT_EQ(d.SetSampleTime(0.1, Tustin), 1);
    const double dnum[] = {0, 1}, dden[] = {1, -0.5};
    ASSERT_EQ(d.SetTransferPolynoms(dnum, dden, 1), 1);
    EXPECT_EQ(d.GetSampleTime(), 0.1);
    ASSERT_NE(d.GetContinuousEquivalent(), nullptr);
    // z = 0.5 maps to s = (2/T)(z - 1)/(z + 1) = -20/3.
    ExpectRootSet(d.GetContinuousEquivalent()->GetPoleList(), {-20.0 / 3}, {0}, 1e-12, "equivalent pole");
}

// Tustin maps s = infinity to z = -1, so the discrete image of a strictly
// proper system has its extra zeros at z = -1 and its way back to continuous
// time (the system itself, or its continuous equivalent) has no zeros there
// at all. Rounding left the leading numerator coefficients at 1e-17 and put
// zeros at 1e9..1e17 rad/s. The automatic range of 1/(s^2 + 3s + 2) covers the
// decade below its poles, 10^-1 rad/s, as for the continuous system.
TEST(Discretization, TustinImagesHaveNoZerosOfRounding) {
    MessageWatch watch;
    struct Case {
        const char* name;
        std::vector<double> num, den;
        double T;
        int zeros;
        double rootLocusGain;
    };
    const Case cases[] = {
        {"1/(s^2+3s+2), 0.1 s", {0, 0, 1}, {1, 3, 2}, 0.1, 0, 1},
        {"1/(s^2+s), 0.1 s", {0, 0, 1}, {1, 1, 0}, 0.1, 0, 1},
        {"1/(s^2+s), 100 s", {0, 0, 1}, {1, 1, 0}, 100, 0, 1},
        {"(2s+1)/(s^2+0.2s+1), 100 s", {0, 2, 1}, {1, 0.2, 1}, 100, 1, 2},
        {"(s+1)/(s^3+2s^2+3s+1), 0.1 s", {0, 0, 1, 1}, {1, 2, 3, 1}, 0.1, 1, 1},
    };
    for (const Case& c : cases) {
        LinearSystem s;
        ASSERT_EQ(s.SetTransferPolynoms(c.num.data(), c.den.data(), (int)c.den.size() - 1), 1) << c.name;
        ASSERT_EQ(s.SetSampleTime(c.T, Tustin), 1) << c.name;
        ASSERT_NE(s.GetContinuousEquivalent(), nullptr) << c.name;
        EXPECT_EQ(s.GetContinuousEquivalent()->GetNrZeros(), c.zeros) << c.name << " equivalent";
        ASSERT_EQ(s.SetSampleTime(0.0, Tustin), 1) << c.name;
        EXPECT_EQ(s.GetNrZeros(), c.zeros) << c.name << " back";
        EXPECT_NEAR(s.GetRootLocusGain(), c.rootLocusGain, 1e-9) << c.name << " back";
    }
    LinearSystem d;
    const Case& first = cases[0];
    ASSERT_EQ(d.SetTransferPolynoms(first.num.data(), first.den.data(), 2), 1);
    ASSERT_EQ(d.SetSampleTime(0.1, Tustin), 1);
    double f[40], re[40], im[40];
    int count = 40;
    ASSERT_EQ(d.GetRealImData(f, re, im, 0.0, 0.0, count, 1, 0.1), 1);
    ASSERT_GT(count, 0);
    EXPECT_NEAR(f[0], 0.1, 1e-12);
}

// The continuous equivalent of a Tustin image is the system it came from:
// its integrators stay at s = 0. Built from the controller canonical form of
// the discrete transfer function, a multiple pole at z = 1 came back
// scattered by eps^(1/k): the double integrator
// sampled at 0.1 s had poles at 1e-15 rad/s and was drawn from 1e-16 to 1e-13
// rad/s, the triple one had poles near 1e-4 rad/s (one right of the axis)
// and was drawn from 1e-6 to 1e-3 rad/s with a settling time of 3e4 s.
TEST(Discretization, EquivalentOfATustinImageKeepsItsRoots) {
    MessageWatch watch;
    struct Case {
        const char* name;
        std::vector<double> num, den;
        std::vector<double> poleRe, poleIm;
    };
    const Case cases[] = {
        {"1/s^2", {0, 0, 1}, {1, 0, 0}, {0, 0}, {0, 0}},
        {"1/s^3", {0, 0, 0, 1}, {1, 0, 0, 0}, {0, 0, 0}, {0, 0, 0}},
        {"(s+1)/s^3", {0, 0, 1, 1}, {1, 0, 0, 0}, {0, 0, 0}, {0, 0, 0}},
        {"1/(s^2 (s+1))", {0, 0, 0, 1}, {1, 1, 0, 0}, {0, 0, -1}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        for (double T : {0.1, 0.001}) {
            const std::string what = std::string(c.name) + " at " + std::to_string(T) + " s";
            LinearSystem continuous, s;
            const int order = (int)c.den.size() - 1;
            ASSERT_EQ(continuous.SetTransferPolynoms(c.num.data(), c.den.data(), order), 1) << what;
            ASSERT_EQ(s.SetTransferPolynoms(c.num.data(), c.den.data(), order), 1) << what;
            ASSERT_EQ(s.SetSampleTime(T, Tustin), 1) << what;
            const LinearSystem* ce = s.GetContinuousEquivalent();
            ASSERT_NE(ce, nullptr) << what;
            ExpectRootSet(ce->GetPoleList(), c.poleRe, c.poleIm, 1e-9, what + " poles");
            double lo = 0, hi = 0, clo = 0, chi = 0;
            s.DetermineFrequencyRange(lo, hi, 1);
            continuous.DetermineFrequencyRange(clo, chi, 1);
            EXPECT_EQ(lo, clo) << what;
            EXPECT_EQ(hi, chi) << what;
            double settling = 0, expected = 0;
            EXPECT_EQ(s.GetSettlingTime(settling), continuous.GetSettlingTime(expected)) << what;
            EXPECT_NEAR(settling, expected, 1e-6) << what;
        }
    }
}

}  // namespace

// A sample time that is negative (other than -1, the unknown one) or not a
// finite number converts nothing: the system stays (or, when discrete, comes
// back) continuous, as the model reads every such value. A negative one was
// applied and could never be undone (the way back runs only from a positive
// sample time); a NaN reached the bilinear routine, whose LAPACK error
// handler ends the process.
TEST(Discretization, ValuesThatAreNoSampleTimeLeaveTheSystemContinuous) {
    const double num[] = {0, 1}, den[] = {1, 1};
    const double nan = std::nan(""), inf = HUGE_VAL;
    struct Case {
        double T;
        c2dTransformMethod method;
    };
    std::vector<Case> cases;
    for (c2dTransformMethod m : kMethods) {
        for (double T : {-0.5, -1e-3, -2.0, nan, inf, -inf}) cases.push_back({T, m});
    }
    for (const Case& c : cases) {
        const std::string what = "T " + std::to_string(c.T) + " method " + std::to_string(c.method);
        const bool finite = std::isfinite(c.T);
        for (bool fromDiscrete : {false, true}) {
            auto run = [&] {
                MessageWatch watch;
                LinearSystem s;
                if (s.SetTransferPolynoms(num, den, 1) != 1) return 10;
                if (fromDiscrete && (s.SetSampleTime(0.1, Tustin) != 1 || s.IsDiscrete() != 1)) return 11;
                if (s.SetSampleTime(c.T, c.method) != 1) return 12;
                if (s.IsDiscrete() != 0 || s.GetSampleTime() != 0.0) return 13;
                std::vector<double> n, d;
                if (s.GetTransferPolynoms(n, d) != 1 || n.size() != 2 || d.size() != 2) return 14;
                if (std::fabs(n[0]) > 1e-12 || std::fabs(n[1] / d[0] - 1) > 1e-12 || std::fabs(d[1] / d[0] - 1) > 1e-12)
                    return 15;
                if (s.GetContinuousEquivalent() && !fromDiscrete) return 16;
                return watch.Boxes().empty() ? 0 : 17;
            };
            if (finite || c.method != Tustin) {
                EXPECT_EQ(run(), 0) << what << (fromDiscrete ? " from discrete" : "");
            } else {
                // The process must survive the call (LAPACK's handler exits with 0).
                EXPECT_EXIT(std::_Exit(100 + run()), ::testing::ExitedWithCode(100), "")
                    << what << (fromDiscrete ? " from discrete" : "");
            }
        }
    }
}
