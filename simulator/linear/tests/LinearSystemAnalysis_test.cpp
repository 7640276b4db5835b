// Tests of the analyses of a linear system: frequency responses against
// scipy's values (stored by data/make_reference.py), automatic ranges,
// gains, time-domain characteristics, balancing, reduction and the
// eigenfrequency records.
#include <gtest/gtest.h>

#include <cmath>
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

constexpr double kPi = 3.14159265358979323846;

// Sets the reference's system: a discrete one is reached by turning a
// continuous system discrete and then setting the discrete coefficients.
void SetUpSystem(LinearSystem& s, const FrequencyReference& r) {
    int order = (int)r.den.size() - 1;
    if (r.sampleTime > 0.0) {
        const double num[] = {0, 1}, den[] = {1, 1};
        ASSERT_EQ(s.SetTransferPolynoms(num, den, 1), 1);
        ASSERT_EQ(s.SetSampleTime(r.sampleTime, Tustin), 1);
    }
    ASSERT_EQ(s.SetTransferPolynoms(r.num.data(), r.den.data(), order), 1) << r.name;
    s.SetDeadTime(r.deadTime);
}

TEST(FrequencyResponse, MatchesScipyOnTheAutomaticRange) {
    MessageWatch watch;
    for (const FrequencyReference& r : kFrequency) {
        LinearSystem s;
        SetUpSystem(s, r);
        double lo = 0, hi = 0;
        s.DetermineFrequencyRange(lo, hi, r.radPerSec);
        EXPECT_EQ(lo, r.rangeLow) << r.name;
        EXPECT_EQ(hi, r.rangeHigh) << r.name;

        int n = (int)r.frequencies.size();
        std::vector<double> f(n), re(n), im(n);
        int count = n;
        ASSERT_EQ(s.GetRealImData(f.data(), re.data(), im.data(), 0.0, 0.0, count, r.radPerSec, 0.0), 1) << r.name;
        ASSERT_EQ(count, n) << r.name;
        ExpectVectorNear(f, r.frequencies, 1e-12, std::string(r.name) + " grid");
        for (int i = 0; i < n; ++i) {
            double scale = std::hypot(r.re[i], r.im[i]);
            EXPECT_NEAR(re[i], r.re[i], 1e-9 * scale) << r.name << " re " << i;
            EXPECT_NEAR(im[i], r.im[i], 1e-9 * scale) << r.name << " im " << i;
        }

        std::vector<double> amplitude(n), phase(n);
        count = n;
        ASSERT_EQ(s.GetAmplPhaseData(f.data(), amplitude.data(), phase.data(), 0.0, 0.0, count, r.radPerSec, 1, 0),
                  1);
        ASSERT_EQ(count, n);
        for (int i = 0; i < n; ++i) {
            // 1e-9 relative in magnitude is 1e-9 * 20 / ln 10 dB.
            EXPECT_NEAR(amplitude[i], r.decibels[i], 1e-8) << r.name << " dB " << i;
            EXPECT_NEAR(phase[i], r.phases[i], 1e-9) << r.name << " phase " << i;
        }
    }
    EXPECT_TRUE(watch.Boxes().empty());
}

TEST(FrequencyResponse, AutomaticRangeExamples) {
    LinearSystem gain;
    const double two[] = {2}, one[] = {1};
    ASSERT_EQ(gain.SetTransferPolynoms(two, one, 0), 1);
    double lo = 1, hi = 1;
    gain.GetMinMaxFrequency(lo, hi, 1);
    EXPECT_EQ(lo, 0.0);
    EXPECT_EQ(hi, 0.0);
    gain.DetermineFrequencyRange(lo, hi, 1);
    EXPECT_EQ(lo, -3.0);
    EXPECT_EQ(hi, 5.0);

    // Poles at 1e-14 and 1, zero at 10 (rad/s): 1e-14 is dropped, 1e-8 stays.
    LinearSystem s;
    MyDeepDeleteArray<Complex*> zeros, poles;
    zeros.Add(new Complex(-10, 0));
    poles.Add(new Complex(-1e-14, 0));
    poles.Add(new Complex(-1, 0));
    ASSERT_EQ(s.SetZerosPoles(zeros, poles, 1.0, 0), 1);
    s.GetMinMaxFrequency(lo, hi, 1);
    EXPECT_NEAR(lo, 1.0, 1e-12);
    EXPECT_NEAR(hi, 10.0, 1e-12);
    poles[0]->re = -1e-8;
    ASSERT_EQ(s.SetZerosPoles(zeros, poles, 1.0, 0), 1);
    s.GetMinMaxFrequency(lo, hi, 1);
    EXPECT_NEAR(lo, 1e-8, 1e-14);

    // A range reaching 10^3 rad/s on a discrete system ends below the Nyquist frequency.
    LinearSystem d;
    const double num[] = {0, 1}, den[] = {1, 1};
    ASSERT_EQ(d.SetTransferPolynoms(num, den, 1), 1);
    ASSERT_EQ(d.SetSampleTime(0.1, Tustin), 1);
    std::vector<double> f(20), re(20), im(20);
    int count = 20;
    ASSERT_EQ(d.GetRealImData(f.data(), re.data(), im.data(), 0.0, 3.0, count, 1, 0.0), 1);
    EXPECT_NEAR(f[19], 0.999 * kPi / 0.1, 1e-9);
}

// A characteristic frequency within rounding of a power of ten counts as
// that power: the poles of s^2 + s + 1 (modulus 1 to rounding) and a pole
// at -1 computed as -0.99999999999999689 give the range of a root at 1 rad/s,
// two decades each side, as the pole -1 does. They opened it a decade lower
// (or closed it a decade early) by the side on which the rounding fell.
TEST(FrequencyResponse, RootsOnAPowerOfTenToRoundingKeepItsRange) {
    struct Case {
        const char* name;
        std::vector<double> re, im;
        int radPerSec;
        double lo, hi;
    };
    const Case cases[] = {
        {"pole -1", {-1.0}, {0.0}, 1, -2, 2},
        {"pole -1 to rounding below", {-0.99999999999999689}, {0.0}, 1, -2, 2},
        {"pole -1 to rounding above", {-1.0000000000000031}, {0.0}, 1, -2, 2},
        {"poles -1 and -10 to rounding", {-0.99999999999999689, -10.000000000000028}, {0.0, 0.0}, 1, -1, 2},
        {"pole 2 pi in hertz to rounding", {-6.2831853071795685}, {0.0}, 0, -2, 2},
        {"pole -1.01", {-1.01}, {0.0}, 1, -1, 2},
        {"pole -0.99", {-0.99}, {0.0}, 1, -2, 1},
    };
    for (const Case& c : cases) {
        LinearSystem s;
        MyDeepDeleteArray<Complex*> zeros, poles;
        for (size_t k = 0; k < c.re.size(); ++k) poles.Add(new Complex(c.re[k], c.im[k]));
        ASSERT_EQ(s.SetZerosPoles(zeros, poles, 1.0, 0), 1) << c.name;
        double lo = 0, hi = 0;
        s.DetermineFrequencyRange(lo, hi, c.radPerSec);
        EXPECT_EQ(lo, c.lo) << c.name;
        EXPECT_EQ(hi, c.hi) << c.name;
    }
    LinearSystem pair;
    const double num[] = {0, 0, 1}, den[] = {1, 1, 1};
    ASSERT_EQ(pair.SetTransferPolynoms(num, den, 2), 1);
    double lo = 0, hi = 0;
    pair.DetermineFrequencyRange(lo, hi, 1);
    EXPECT_EQ(lo, -2.0);
    EXPECT_EQ(hi, 2.0);
}

TEST(FrequencyResponse, NonFiniteValuesCutTheGridShort) {
    // (s + 1)/(s + 2) at an infinite frequency is not a number. The grid
    // runs from 10^0 to 10^(308.5 (n - 1)/i), so its point i is the first
    // beyond the largest double.
    LinearSystem s;
    const double num[] = {1, 1}, den[] = {1, 2};
    ASSERT_EQ(s.SetTransferPolynoms(num, den, 1), 1);
    struct Case {
        int requested, firstInfinite, delivered;
    };
    const Case cases[] = {
        {10, 9, 8},        // i/n > 0.8: trunc(0.9 i)
        {1000, 900, 810},  // likewise
        {300, 150, 150},   // i > 100: i
        {40, 20, 10},      // otherwise i - 10
        {20, 8, -2},       // which may leave no points
    };
    for (const Case& c : cases) {
        int n = c.requested;
        double fMax = 308.5 * (n - 1) / c.firstInfinite;
        std::vector<double> f(n, -7), re(n, -7), im(n, -7);
        int count = n;
        ASSERT_EQ(s.GetRealImData(f.data(), re.data(), im.data(), 0.0, fMax, count, 1, 0.0), 1);
        EXPECT_EQ(count, c.delivered) << n;
        for (int k = 0; k < count; ++k) EXPECT_TRUE(std::isfinite(re[k]) && std::isfinite(im[k])) << k;
        // Amplitude and phase deliver the same points and treat a count of
        // 0 or less as no points.
        std::vector<double> a(n, -7), p(n, -7);
        int count2 = n;
        ASSERT_EQ(s.GetAmplPhaseData(f.data(), a.data(), p.data(), 0.0, fMax, count2, 1, 1, 1), 1);
        EXPECT_EQ(count2, c.delivered);
        for (int k = 0; k < count2; ++k) EXPECT_TRUE(std::isfinite(a[k]) && std::isfinite(p[k])) << k;
    }
}

// 1/(s^2 + 1) over 12 decades of 12001 points: the point at exactly
// 1 rad/s lies on the pole and is left out; every other point holds
// 1/(1 - w^2), and so does the amplitude (none is 0 or its decibel
// substitute).
TEST(FrequencyResponse, AGridPointOnAPoleIsLeftOut) {
    LinearSystem s;
    const double num[] = {0, 0, 1}, den[] = {1, 0, 1};
    ASSERT_EQ(s.SetTransferPolynoms(num, den, 2), 1);
    const int n = 12001;
    std::vector<double> f(n), re(n), im(n);
    int count = n;
    ASSERT_EQ(s.GetRealImData(f.data(), re.data(), im.data(), -6.0, 6.0, count, 1, 0.0), 1);
    ASSERT_EQ(count, n - 1);
    for (int i = 0; i < count; ++i) {
        const double expected = 1.0 / (1.0 - f[i] * f[i]);
        ASSERT_NE(f[i], 1.0) << i;
        EXPECT_NEAR(re[i], expected, 1e-9 * std::fabs(expected)) << "w = " << f[i];
        EXPECT_EQ(im[i], 0.0) << "w = " << f[i];
    }
    std::vector<double> a(n), p(n);
    count = n;
    ASSERT_EQ(s.GetAmplPhaseData(f.data(), a.data(), p.data(), -6.0, 6.0, count, 1, 1, 1), 1);
    ASSERT_EQ(count, n - 1);
    for (int i = 0; i < count; ++i)
        EXPECT_NEAR(a[i], -20.0 * std::log10(std::fabs(1.0 - f[i] * f[i])), 1e-8) << "w = " << f[i];
}

TEST(FrequencyResponse, ZeroOnTheAxisAndPhaseAtFrequency) {
    // (s^2 + 1)/(s + 1)^2 at exactly 1 rad/s: amplitude 0, shown as 4 x the previous dB value.
    LinearSystem s;
    const double num[] = {1, 0, 1}, den[] = {1, 2, 1};
    ASSERT_EQ(s.SetTransferPolynoms(num, den, 2), 1);
    double f[3], a[3], p[3];
    int count = 3;
    ASSERT_EQ(s.GetAmplPhaseData(f, a, p, -1.0, 0.0, count, 1, 1, 1), 1);
    EXPECT_EQ(f[2], 1.0);
    EXPECT_EQ(a[2], 4.0 * a[1]);

    // The analytic phase of 2/(s + 4) with dead time 0.1 at 1 Hz.
    LinearSystem t;
    const double n2[] = {0, -2}, d2[] = {1, 4};
    ASSERT_EQ(t.SetTransferPolynoms(n2, d2, 1), 1);
    t.SetDeadTime(0.1);
    double w = 2 * kPi;
    EXPECT_NEAR(t.GetPhaseAtFrequency(1.0), -std::atan2(w, 4.0) + kPi - 0.1 * w, 1e-12);
}

TEST(Gains, OfTransferFunctions) {
    struct Case {
        const char* name;
        std::vector<double> num, den;
        double steady, system, rootLocus;
        int infinity;
    };
    const Case cases[] = {
        {"2/(s+4)", {0, 2}, {1, 4}, 0.5, 0.5, 2, 0},
        {"integrator", {0, 1}, {1, 0}, 0, 1, 1, 1},
        {"(2s+6)/(s^2+3s)", {0, 2, 6}, {1, 3, 0}, 0, 2, 2, 1},
        {"6(s+1)/((s+2)(s+3))", {0, 6, 6}, {1, 5, 6}, 1, 1, 6, 0},
        {"36(s+1)/((s+2)(s+3))", {0, 36, 36}, {1, 5, 6}, 6, 6, 36, 0},
        {"1/(s-1)", {0, 1}, {1, -1}, -1, -1, 1, 0},
    };
    for (const Case& c : cases) {
        LinearSystem s;
        ASSERT_EQ(s.SetTransferPolynoms(c.num.data(), c.den.data(), (int)c.den.size() - 1), 1);
        EXPECT_DOUBLE_EQ(s.GetSteadyStateGain(), c.steady) << c.name;
        EXPECT_DOUBLE_EQ(s.GetSystemGain(), c.system) << c.name;
        EXPECT_DOUBLE_EQ(s.GetRootLocusGain(), c.rootLocus) << c.name;
        EXPECT_EQ(s.GetSteadyStateInfinity(), c.infinity) << c.name;
    }
    // Discrete: H(z = 1) by coefficient sums; 1/(z - 1) is infinite there.
    LinearSystem d;
    const double num[] = {0, 1}, den[] = {1, 1};
    ASSERT_EQ(d.SetTransferPolynoms(num, den, 1), 1);
    ASSERT_EQ(d.SetSampleTime(0.1, ForwardEuler), 1);
    EXPECT_NEAR(d.GetSteadyStateGain(), 1.0, 1e-12);
    const double dn[] = {0, 1}, dd[] = {1, -1};
    ASSERT_EQ(d.SetTransferPolynoms(dn, dd, 1), 1);
    EXPECT_EQ(d.GetSteadyStateInfinity(), 1);
    LinearSystem empty;
    EXPECT_EQ(empty.GetSteadyStateInfinity(), 1);
    EXPECT_EQ(empty.GetSystemGain(), 0.0);
}

// Integrating systems converted to discrete time have a pole at z = 1, the
// image of s = 0 under every method, so the denominator's coefficients sum
// to 0 in exact arithmetic (scipy.signal.cont2discrete gives the same
// denominators); rounding left the sum 1e-16 off and the gain at 1e13..1e14.
// A pole 1e-6 inside the unit circle keeps its finite gain (1e6).
TEST(Gains, DiscreteIntegratorsHaveAnInfiniteSteadyState) {
    struct Case {
        const char* name;
        std::vector<double> num, den;
        double T;
        c2dTransformMethod method;
    };
    const Case cases[] = {
        {"2/(s(s+1)(s+2)) Tustin 0.1", {0, 0, 0, 2}, {1, 3, 2, 0}, 0.1, Tustin},
        {"1/(s(s+1)) backward 0.2", {0, 0, 1}, {1, 1, 0}, 0.2, BackwardDifference},
        {"1/(s(s+1)) forward 0.1", {0, 0, 1}, {1, 1, 0}, 0.1, ForwardEuler},
        {"2/(s(s+1)(s+2)) forward 0.01", {0, 0, 0, 2}, {1, 3, 2, 0}, 0.01, ForwardEuler},
    };
    for (const Case& c : cases) {
        LinearSystem s;
        ASSERT_EQ(s.SetTransferPolynoms(c.num.data(), c.den.data(), (int)c.den.size() - 1), 1) << c.name;
        ASSERT_EQ(s.SetSampleTime(c.T, c.method), 1) << c.name;
        ASSERT_EQ(s.IsDiscrete(), 1) << c.name;
        EXPECT_EQ(s.GetSteadyStateInfinity(), 1) << c.name;
        EXPECT_EQ(s.GetSteadyStateGain(), 0.0) << c.name;
    }
    LinearSystem slow;
    const double num[] = {0, 1}, den[] = {1, 1};
    ASSERT_EQ(slow.SetTransferPolynoms(num, den, 1), 1);
    ASSERT_EQ(slow.SetSampleTime(0.1, ForwardEuler), 1);
    const double dn[] = {0, 1}, dd[] = {1, -0.999999};
    ASSERT_EQ(slow.SetTransferPolynoms(dn, dd, 1), 1);
    EXPECT_EQ(slow.GetSteadyStateInfinity(), 0);
    EXPECT_NEAR(slow.GetSteadyStateGain(), 1e6, 1e-3);
}

TEST(Gains, DampingAndSettlingTime) {
    LinearSystem s;
    MyDeepDeleteArray<Complex*> zeros, poles;
    poles.Add(new Complex(-1, 0));
    poles.Add(new Complex(-2, 3));
    poles.Add(new Complex(-2, -3));
    ASSERT_EQ(s.SetZerosPoles(zeros, poles, 1.0, 0), 1);
    double sigma = -1, t = -1;
    ASSERT_EQ(s.GetMinimumDamping(sigma), 1);
    EXPECT_EQ(sigma, 1.0);
    ASSERT_EQ(s.GetSettlingTime(t), 1);
    EXPECT_NEAR(t, 2.995732273553991, 1e-15);

    MyDeepDeleteArray<Complex*> unstable;
    unstable.Add(new Complex(1, 0));
    unstable.Add(new Complex(0, 2));
    unstable.Add(new Complex(0, -2));
    ASSERT_EQ(s.SetZerosPoles(zeros, unstable, 1.0, 0), 1);
    EXPECT_EQ(s.GetMinimumDamping(sigma), 0);
    EXPECT_EQ(sigma, 0.0);
    EXPECT_EQ(s.GetSettlingTime(t), 0);
    EXPECT_EQ(t, 0.0);
}

TEST(Balancing, NonMinimalFormBecomesCanonicalOfOrderOne) {
    // 1/(s+1) with a second state that the input does not reach.
    LinearSystem s;
    const double a[] = {-1, 0, 0, -3}, b[] = {1, 0}, c[] = {1, 1}, d[] = {0};
    ASSERT_EQ(s.SetABCD(a, b, c, d, 2, 1, 1), 1);
    const int n = 30;
    std::vector<double> f(n), re0(n), im0(n), re1(n), im1(n);
    int count = n;
    ASSERT_EQ(s.GetRealImData(f.data(), re0.data(), im0.data(), -2, 2, count, 1, 0.0), 1);

    ASSERT_EQ(s.BalanceABCD(), 1);
    EXPECT_EQ(s.GetOrder(0), 1);
    EXPECT_EQ(s.GetOrder(1), 1);
    std::vector<double> ma, mb, mc, md;
    ASSERT_EQ(s.GetABCD(ma, mb, mc, md), 1);
    ExpectVectorNear(ma, {-1}, 1e-12, "A");
    ExpectVectorNear(mb, {1}, 1e-12, "B");
    ExpectVectorNear(mc, {1}, 1e-12, "C");
    count = n;
    ASSERT_EQ(s.GetRealImData(f.data(), re1.data(), im1.data(), -2, 2, count, 1, 0.0), 1);
    ExpectVectorNear(re1, re0, 1e-12, "real parts");
    ExpectVectorNear(im1, im0, 1e-12, "imaginary parts");
    ExpectRootSet(s.GetPoleList(), {-1}, {0}, 1e-12, "poles");

    LinearSystem gain;
    const double two[] = {2}, one[] = {1};
    ASSERT_EQ(gain.SetTransferPolynoms(two, one, 0), 1);
    EXPECT_EQ(gain.BalanceABCD(), 0);

    // A rank tolerance that is no finite number selects the default, as 0
    // does: the minimal system (2s + 3)/(s^2 + 3s + 2) keeps its two states
    // (it became the transfer function 0 without states).
    for (double tolerance : {std::nan(""), HUGE_VAL}) {
        LinearSystem m;
        const double ma2[] = {-1, 0, 0, -2}, mb2[] = {1, 1}, mc2[] = {1, 1}, md2[] = {0};
        ASSERT_EQ(m.SetABCD(ma2, mb2, mc2, md2, 2, 1, 1), 1);
        m.SetTolerance(tolerance);
        EXPECT_EQ(m.BalanceABCD(), 1) << tolerance;
        EXPECT_EQ(m.GetOrder(0), 2) << tolerance;
        std::vector<double> num, den;
        ASSERT_EQ(m.GetTransferPolynoms(num, den), 1) << tolerance;
        ExpectVectorNear(num, {0, 2, 3}, 1e-12, "numerator");
        ExpectVectorNear(den, {1, 3, 2}, 1e-12, "denominator");
        EXPECT_TRUE(std::isnan(m.GetTolerance()) || m.GetTolerance() == tolerance) << "kept as set";
    }
}

// A balanced system of high order keeps its transfer function: the minimal
// realization came back with zeros that its rank decisions invented and a
// gain that made up for them at one point only, so (s + 3)(s + 7) over the
// twelve poles -0.5 ... -6 read 3e5 at 1 rad/s where it has 3e-5 (the 16th
// order one was 360 times too large, the 20th 50 times). Where the minimal
// realization does not take the values of the state space, the transfer
// function comes from the zeros, poles and gain of the balanced state space.
TEST(Balancing, HighOrderSystemsKeepTheirFrequencyResponse) {
    for (int order : {8, 12, 16, 20}) {
        const std::string what = "order " + std::to_string(order);
        std::vector<double> den{1.0};
        for (int k = 1; k <= order; ++k) {
            std::vector<double> next(den.size() + 1, 0.0);
            for (size_t i = 0; i < den.size(); ++i) {
                next[i] += den[i];
                next[i + 1] += 0.5 * k * den[i];
            }
            den = next;
        }
        std::vector<double> num(order + 1, 0.0);
        num[order - 2] = 1;
        num[order - 1] = 10;
        num[order] = 21;
        LinearSystem s;
        ASSERT_EQ(s.SetTransferPolynoms(num.data(), den.data(), order), 1) << what;
        const int n = 9;
        std::vector<double> f(n), re0(n), im0(n), re1(n), im1(n);
        int count = n;
        ASSERT_EQ(s.GetRealImData(f.data(), re0.data(), im0.data(), -1, 1, count, 1, 0.0), 1) << what;
        ASSERT_EQ(s.BalanceABCD(), 1) << what;
        count = n;
        ASSERT_EQ(s.GetRealImData(f.data(), re1.data(), im1.data(), -1, 1, count, 1, 0.0), 1) << what;
        ASSERT_EQ(count, n) << what;
        for (int i = 0; i < n; ++i) {
            const double expected = std::hypot(re0[i], im0[i]);
            EXPECT_NEAR(re1[i], re0[i], 1e-6 * expected) << what << " at " << f[i] << " rad/s";
            EXPECT_NEAR(im1[i], im0[i], 1e-6 * expected) << what << " at " << f[i] << " rad/s";
        }
    }
}

TEST(Reduction, CancellationTable) {
    struct Case {
        const char* name;
        std::vector<Complex> zeros, poles;
        double tolerance;
        std::vector<double> num, den;  // afterwards
        int stateOrder;
    };
    const Case cases[] = {
        {"cancels near pair", {{-1, 0}}, {{-1.0000001, 0}, {-2, 0}}, 1e-6, {0, 3}, {1, 2}, 1},
        {"snaps small pole", {}, {{-1e-9, 0}, {-2, 0}}, 1e-6, {0, 0, 3}, {1, 2, 0}, 2},
        {"tolerance 0 changes nothing", {{-1, 0}}, {{-1.0000001, 0}, {-2, 0}}, 0.0, {}, {}, 2},
        {"zero and pole at 0", {{0, 0}}, {{0, 0}, {-2, 0}}, 1e-12, {0, 3}, {1, 2}, 1},
    };
    for (const Case& c : cases) {
        LinearSystem s;
        MyDeepDeleteArray<Complex*> zeros, poles;
        for (const Complex& z : c.zeros) zeros.Add(new Complex(z));
        for (const Complex& p : c.poles) poles.Add(new Complex(p));
        ASSERT_EQ(s.SetZerosPoles(zeros, poles, 3.0, 0), 1) << c.name;
        std::vector<double> num0, den0;
        ASSERT_EQ(s.GetTransferPolynoms(num0, den0), 1);
        ASSERT_EQ(s.ReduceSystem(c.tolerance), 1) << c.name;
        std::vector<double> num, den;
        ASSERT_EQ(s.GetTransferPolynoms(num, den), 1);
        if (c.num.empty()) {
            EXPECT_EQ(num, num0) << c.name;
            EXPECT_EQ(den, den0) << c.name;
        } else {
            ExpectVectorNear(num, c.num, 1e-12, c.name);
            EXPECT_EQ(den, c.den) << c.name;
        }
        EXPECT_EQ(s.GetOrder(0), c.stateOrder) << c.name;
        EXPECT_EQ(s.GetOrder(2), (int)c.poles.size() - (c.stateOrder < 2 ? 1 : 0)) << c.name;
    }
    LinearSystem gain;
    const double two[] = {2}, one[] = {1};
    ASSERT_EQ(gain.SetTransferPolynoms(two, one, 0), 1);
    EXPECT_EQ(gain.ReduceSystem(1e-6), 0);
}

// The eigenvalues split a double real root into a close complex pair (the
// poles of (s + 1)^2 come out as -1 +- 1.4e-8i). A real root that cancels
// one member leaves the other within the tolerance of the real axis, and it
// stays as a real root: the reduction used to leave it unpaired, so that the
// rebuild failed ("Complex zeros and poles must be followed by their
// conjugates") with the root lists one root short of the transfer function.
TEST(Reduction, ARealRootCancelsOneMemberOfASplitDoubleRoot) {
    struct Case {
        const char* name;
        std::vector<double> num, den;  // given, the same length
        double tolerance;
        std::vector<double> reducedNum, reducedDen;  // over a monic denominator
        int zeroCount;
    };
    const Case cases[] = {
        {"(s+1)/((s+1)^2 (s+3))", {0, 0, 1, 1}, {1, 5, 7, 3}, 1e-6, {0, 0, 1}, {1, 4, 3}, 0},
        {"(s+1)/(s+1)^3", {0, 0, 1, 1}, {1, 3, 3, 1}, 1e-4, {0, 0, 1}, {1, 2, 1}, 0},
        {"(s+1)/(s+1)^4", {0, 0, 0, 1, 1}, {1, 4, 6, 4, 1}, 1e-3, {0, 0, 0, 1}, {1, 3, 3, 1}, 0},
        {"(s+2)^2/((s+2)(s+1)(s+3))", {0, 1, 4, 4}, {1, 6, 11, 6}, 1e-5, {0, 1, 2}, {1, 4, 3}, 1},
    };
    for (const Case& c : cases) {
        MessageWatch watch;
        LinearSystem s;
        ASSERT_EQ(s.SetTransferPolynoms(c.num.data(), c.den.data(), (int)c.num.size() - 1), 1) << c.name;
        EXPECT_EQ(s.ReduceSystem(c.tolerance), 1) << c.name;
        const int order = (int)c.reducedDen.size() - 1;
        EXPECT_EQ(s.GetOrder(0), order) << c.name;
        EXPECT_EQ(s.GetOrder(2), order) << c.name;
        EXPECT_EQ(s.GetNrPoles(), order) << c.name;
        EXPECT_EQ(s.GetNrZeros(), c.zeroCount) << c.name;
        linear_test::ExpectConjugatesAdjacent(s.GetPoleList(), std::string(c.name) + " poles");
        linear_test::ExpectConjugatesAdjacent(s.GetZeroList(), std::string(c.name) + " zeros");
        std::vector<double> num, den;
        ASSERT_EQ(s.GetTransferPolynoms(num, den), 1) << c.name;
        ASSERT_FALSE(den.empty()) << c.name;
        const double lead = den[0];
        for (double& x : num) x /= lead;
        for (double& x : den) x /= lead;
        ExpectVectorNear(num, c.reducedNum, 10 * c.tolerance, std::string(c.name) + " numerator");
        ExpectVectorNear(den, c.reducedDen, 10 * c.tolerance, std::string(c.name) + " denominator");
        EXPECT_TRUE(watch.Boxes().empty()) << c.name;
    }
}

TEST(EigenFrequency, RecordsAndBack) {
    LinearSystem s;
    MyDeepDeleteArray<Complex*> zeros, poles;
    zeros.Add(new Complex(-5, 0));
    poles.Add(new Complex(-1, 0));
    poles.Add(new Complex(-2, 2));
    poles.Add(new Complex(-2, -2));
    ASSERT_EQ(s.SetZerosPoles(zeros, poles, 4.0, 1), 1);
    std::vector<double> num0, den0;
    ASSERT_EQ(s.GetTransferPolynoms(num0, den0), 1);

    int count = 0, kinds[3], locations[3];
    double f[3], damping[3], slope[3], phase[3];
    EXPECT_EQ(s.GetEigenFrequencyData(&count, f, damping, kinds, slope, phase, locations, 2, 1, 1, 1), 0);
    ASSERT_EQ(s.GetEigenFrequencyData(&count, f, damping, kinds, slope, phase, locations, 3, 1, 1, 1), 1);
    ASSERT_EQ(count, 3);
    EXPECT_EQ(std::vector<double>(f, f + 3), (std::vector<double>{1, 2, 5}));
    EXPECT_NEAR(damping[1], 2 / std::sqrt(8.0), 1e-15);
    EXPECT_EQ(damping[0], 1.0);
    EXPECT_EQ(damping[2], 1.0);
    EXPECT_EQ(std::vector<int>(kinds, kinds + 3), (std::vector<int>{1, 3, 5}));
    EXPECT_EQ(std::vector<double>(slope, slope + 3), (std::vector<double>{-20, -40, 20}));
    EXPECT_EQ(std::vector<double>(phase, phase + 3), (std::vector<double>{-90, -180, 90}));
    EXPECT_EQ(std::vector<int>(locations, locations + 3), (std::vector<int>{0, 0, 2}));

    ASSERT_EQ(s.GetEigenFrequencyData(&count, f, damping, kinds, slope, phase, locations, 3, 0, 0, 0), 1);
    EXPECT_NEAR(f[1], 2 / (2 * kPi), 1e-15);
    EXPECT_EQ(std::vector<double>(slope, slope + 3), (std::vector<double>{-1, -2, 1}));
    EXPECT_NEAR(phase[1], -kPi, 1e-15);

    // Back into the same roots and, through the kept gain, the same transfer function.
    ASSERT_EQ(s.SetEigenFrequencyData(&count, f, damping, kinds, slope, phase, locations, 0, 0, 0), 1);
    ExpectRootSet(s.GetPoleList(), {-1, -2, -2}, {0, 2, -2}, 1e-12, "poles");
    ExpectRootSet(s.GetZeroList(), {-5}, {0}, 1e-12, "zeros");
    std::vector<double> num, den;
    ASSERT_EQ(s.GetTransferPolynoms(num, den), 1);
    ExpectVectorNear(num, num0, 1e-12, "numerator");
    ExpectVectorNear(den, den0, 1e-12, "denominator");

    // A complex record with damping 1 or more is refused; kind 8 is ignored.
    int badKinds[] = {1, 3, 5};
    double badDamping[] = {1, 1.0, 1};
    EXPECT_EQ(s.SetEigenFrequencyData(&count, f, badDamping, badKinds, slope, phase, locations, 0, 0, 0), 0);
    EXPECT_EQ(s.GetNrPoles(), 3);
    int ignored[] = {1, 8, 5};
    ASSERT_EQ(s.SetEigenFrequencyData(&count, f, damping, ignored, slope, phase, locations, 0, 0, 0), 1);
    EXPECT_EQ(s.GetNrPoles(), 1);

    // A pole at the origin.
    LinearSystem o;
    const double n1[] = {0, 1}, d1[] = {1, 0};
    ASSERT_EQ(o.SetTransferPolynoms(n1, d1, 1), 1);
    ASSERT_EQ(o.GetEigenFrequencyData(&count, f, damping, kinds, slope, phase, locations, 3, 1, 1, 1), 1);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(f[0], 0.0);
    EXPECT_EQ(kinds[0], 0);
    EXPECT_EQ(phase[0], -90.0);
}

}  // namespace
