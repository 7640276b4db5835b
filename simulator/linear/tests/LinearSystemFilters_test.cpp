// Tests of the analog filters against scipy's prototypes and
// transformations (stored by data/make_reference.py), and the filter
// operations on systems.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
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

// |H(j w)| from the transfer function.
double Magnitude(const LinearSystem& s, double w) {
    std::vector<double> num, den;
    EXPECT_EQ(s.GetTransferPolynoms(num, den), 1);
    std::complex<double> n = 0.0, d = 0.0, jw(0.0, w);
    for (double c : num) n = n * jw + c;
    for (double c : den) d = d * jw + c;
    return std::abs(n / d);
}

// A prototype (band 1) or a complete design.
int Design(LinearSystem& s, int kind, int band, int order) {
    if (band == 1) {
        switch (kind) {
            case 0: return s.ButterworthNorm(order);
            case 1: return s.BesselNorm(order);
            case 2: return s.Chebychev1Norm(order, 1.0);
            default: return s.Chebychev2Norm(order, 40.0);
        }
    }
    switch (kind) {
        case 0: return s.ButterworthFilter(order, band == 1 ? 1.0 : 10.0, band, 2.0);
        case 1: return s.BesselFilter(order, band == 1 ? 1.0 : 10.0, band, 2.0);
        case 2: return s.Chebychev1Filter(order, band == 1 ? 1.0 : 10.0, band, 2.0, 1.0);
        default: return s.Chebychev2Filter(order, band == 1 ? 1.0 : 10.0, band, 2.0, 40.0);
    }
}

TEST(Filters, MatchScipyPrototypesAndTransformations) {
    MessageWatch watch;
    for (const FilterReference& r : kFilters) {
        std::string what = "kind " + std::to_string(r.kind) + " band " + std::to_string(r.band) + " order " +
                           std::to_string(r.order);
        LinearSystem s;
        ASSERT_EQ(Design(s, r.kind, r.band, r.order), 1) << what;
        ExpectRootSet(s.GetPoleList(), r.poleRe, r.poleIm, 1e-10, what + " poles");
        if (r.band == 1) {
            ExpectRootSet(s.GetZeroList(), r.zeroRe, r.zeroIm, 1e-10, what + " zeros");
            EXPECT_NEAR(Magnitude(s, 0.0), 1.0, 1e-12) << what;  // gain 1 at zero frequency
        } else {
            // Transformed filters: repeated zeros (at 0, at +-10j) are found
            // only to about eps^(1/k); the transfer function is compared,
            // the band-stop numerator (built from those zeros) to 1e-4.
            std::vector<double> num, den;
            ASSERT_EQ(s.GetTransferPolynoms(num, den), 1);
            double lead = den[0];
            for (double& x : num) x /= lead;
            for (double& x : den) x /= lead;
            ExpectVectorNear(den, r.den, 1e-10, what + " denominator");
            // scipy keeps the attenuation of even Chebyshev I filters at
            // zero frequency; here the low pass has gain 1 there.
            double scale = r.kind == 2 && r.order % 2 == 0 ? std::pow(10.0, 1.0 / 20) : 1.0;
            std::vector<double> expected = r.num;
            for (double& x : expected) x *= scale;
            ExpectVectorNear(num, expected, r.band == 4 ? 1e-4 : 1e-9, what + " numerator");
        }
        EXPECT_EQ(s.GetOrder(0), r.band >= 3 ? 2 * r.order : r.order) << what;
    }
    EXPECT_TRUE(watch.Boxes().empty());
}

TEST(Filters, ChebyshevExamplesAndRefusals) {
    LinearSystem s;
    ASSERT_EQ(s.Chebychev1Norm(3, 1.0), 1);
    ExpectRootSet(s.GetPoleList(), {-0.49417, -0.24709, -0.24709}, {0, 0.96600, -0.96600}, 1e-5, "Chebyshev I");
    EXPECT_NEAR(Magnitude(s, 1.0), 0.89125, 1e-5);
    for (double w = 0.0; w < 1.0; w += 0.01) {
        double m = Magnitude(s, w);
        EXPECT_LE(m, 1.0 + 1e-12);
        EXPECT_GE(m, 0.89125 - 1e-5);
    }
    ASSERT_EQ(s.Chebychev1Norm(4, 1.0), 1);
    for (double w = 0.0; w < 1.0; w += 0.01) EXPECT_LE(Magnitude(s, w), 1.12202 + 1e-5);

    ASSERT_EQ(s.Chebychev2Norm(3, 40.0), 1);
    ExpectRootSet(s.GetZeroList(), {0, 0}, {1 / std::cos(M_PI / 6), -1 / std::cos(M_PI / 6)}, 1e-12, "zeros");
    EXPECT_NEAR(Magnitude(s, 1.0), 0.01, 1e-9);
    for (double w = 1.0; w < 100.0; w *= 1.05) EXPECT_LE(Magnitude(s, w), 0.01 + 1e-9);

    // A ripple of 0 dB or less, or a Bessel order above 25: refused, no change.
    std::vector<double> num0, den0, num, den;
    ASSERT_EQ(s.GetTransferPolynoms(num0, den0), 1);
    EXPECT_EQ(s.Chebychev1Norm(3, 0.0), 0);
    EXPECT_EQ(s.Chebychev2Filter(3, 1.0, 1, 0.0, -1.0), 0);
    EXPECT_EQ(s.BesselNorm(26), 0);
    ASSERT_EQ(s.GetTransferPolynoms(num, den), 1);
    EXPECT_EQ(num, num0);
    EXPECT_EQ(den, den0);
    ASSERT_EQ(s.BesselNorm(25), 1);
    EXPECT_EQ(s.GetNrPoles(), 25);
    ASSERT_EQ(s.BesselNorm(0), 1);
    EXPECT_EQ(s.GetNrPoles(), 0);
}

TEST(Filters, TransformationsAndApplication) {
    LinearSystem s;
    ASSERT_EQ(s.ButterworthFilter(2, 10.0, 3, 2.0), 1);
    EXPECT_EQ(s.GetOrder(0), 4);
    LinearSystem a, b;
    ASSERT_EQ(a.ButterworthFilter(3, 5.0, 7, 0.0), 1);
    ASSERT_EQ(b.ButterworthFilter(3, 5.0, 1, 0.0), 1);
    std::vector<double> na, da, nb, db;
    ASSERT_EQ(a.GetTransferPolynoms(na, da), 1);
    ASSERT_EQ(b.GetTransferPolynoms(nb, db), 1);
    EXPECT_EQ(na, nb);
    EXPECT_EQ(da, db);

    LinearSystem hp;
    ASSERT_EQ(hp.ButterworthNorm(1), 1);
    ASSERT_EQ(hp.LowPass2HighPass(1.0), 1);
    std::vector<double> num, den;
    ASSERT_EQ(hp.GetTransferPolynoms(num, den), 1);
    ExpectVectorNear(num, {1, 0}, 1e-12, "high pass numerator");
    ExpectVectorNear(den, {1, 1}, 1e-12, "high pass denominator");
    EXPECT_EQ(hp.LowPass2BandPass(10.0, 0.0), 0);
    ASSERT_EQ(hp.GetTransferPolynoms(num, den), 1);
    ExpectVectorNear(num, {1, 0}, 1e-12, "unchanged");

    LinearSystem empty;
    EXPECT_EQ(empty.LowPass2LowPass(2.0), 0);

    LinearSystem sys;
    const double n1[] = {0, 1}, d1[] = {1, 2}, fn[] = {0, 1}, fd[] = {1, 1};
    ASSERT_EQ(sys.SetTransferPolynoms(n1, d1, 1), 1);
    ASSERT_EQ(sys.ApplyFilterSerial(fn, fd, 1), 1);
    ASSERT_EQ(sys.GetTransferPolynoms(num, den), 1);
    EXPECT_EQ(num, (std::vector<double>{0, 0, 1}));
    EXPECT_EQ(den, (std::vector<double>{1, 3, 2}));
    ASSERT_EQ(sys.SetTransferPolynoms(n1, d1, 1), 1);
    ASSERT_EQ(sys.ApplyFilterParallel(fn, fd, 1), 1);  // 1/(s+2) + 1/(s+1)
    ASSERT_EQ(sys.GetTransferPolynoms(num, den), 1);
    EXPECT_EQ(num, (std::vector<double>{0, 2, 3}));
    EXPECT_EQ(den, (std::vector<double>{1, 3, 2}));
    ExpectRootSet(sys.GetZeroList(), {-1.5}, {0}, 1e-12, "parallel zero");
}

// A low or high pass needs a cut-off frequency that is a positive finite
// number: the cut-off 0 made a second-order Butterworth low pass the transfer
// function 0 with a double pole at the origin, and -10 rad/s gave the poles
// 7.07 +- 7.07j, an unstable system, both reported as designed. The
// transformation is refused and changes nothing, so a complete design keeps
// its prototype, as for a band without a bandwidth.
TEST(Filters, ACutOffThatIsNoPositiveFrequencyIsRefused) {
    MessageWatch watch;
    const double cutOffs[] = {0.0, -10.0, -0.0, std::nan(""), INFINITY};
    for (int type : {1, 2}) {
        for (double w : cutOffs) {
            const std::string what = "type " + std::to_string(type) + " cut-off " + std::to_string(w);
            LinearSystem s;
            EXPECT_EQ(s.ButterworthFilter(2, w, type, 0.0), 0) << what;
            // The prototype, poles -0.7071 +- 0.7071j.
            ExpectRootSet(s.GetPoleList(), {-std::sqrt(0.5), -std::sqrt(0.5)}, {std::sqrt(0.5), -std::sqrt(0.5)}, 1e-12,
                          what);
            const double num[] = {0, 1}, den[] = {1, 2};
            LinearSystem t;
            ASSERT_EQ(t.SetTransferPolynoms(num, den, 1), 1);
            EXPECT_EQ(type == 1 ? t.LowPass2LowPass(w) : t.LowPass2HighPass(w), 0) << what;
            std::vector<double> n, d;
            ASSERT_EQ(t.GetTransferPolynoms(n, d), 1);
            EXPECT_EQ(n, (std::vector<double>{0, 1})) << what;
            EXPECT_EQ(d, (std::vector<double>{1, 2})) << what;
        }
        LinearSystem s;
        EXPECT_EQ(s.ButterworthFilter(2, 1e-3, type, 0.0), 1) << type;
    }
    EXPECT_TRUE(watch.Boxes().empty());
}

// A filter whose combination with the system has no state space (more zeros
// than poles, or no denominator) is refused with the setter's message and
// the system stays as it was: it was replaced by the combined transfer
// function, kept without a state space.
TEST(Filters, ACombinationWithoutAStateSpaceKeepsTheSystem) {
    struct Case {
        const char* name;
        std::vector<double> num, den;
        int order;
        bool parallel;
    };
    const Case cases[] = {
        {"s^3 in series", {1, 0, 0, 0}, {0, 0, 0, 1}, 3, false},
        {"no denominator in series", {0, 1}, {0, 0}, 1, false},
        {"s^3/(s+1) in parallel", {1, 0, 0, 0}, {0, 0, 1, 1}, 3, true},
        {"no denominator in parallel", {0, 1}, {0, 0}, 1, true},
    };
    const double n1[] = {0, 0, 1}, d1[] = {1, 3, 2};
    for (const Case& c : cases) {
        MessageWatch watch;
        LinearSystem s;
        ASSERT_EQ(s.SetTransferPolynoms(n1, d1, 2), 1);
        std::vector<double> a0, b0, c0, dd0;
        ASSERT_EQ(s.GetABCD(a0, b0, c0, dd0), 1);
        const int result = c.parallel ? s.ApplyFilterParallel(c.num.data(), c.den.data(), c.order)
                                      : s.ApplyFilterSerial(c.num.data(), c.den.data(), c.order);
        EXPECT_EQ(result, 0) << c.name;
        EXPECT_EQ(watch.Boxes(), (std::vector<std::wstring>{L"Veltra Message: Incorrect transfer function"}))
            << c.name;
        std::vector<double> num, den, a, b, cc, dd;
        ASSERT_EQ(s.GetTransferPolynoms(num, den), 1) << c.name;
        EXPECT_EQ(num, (std::vector<double>{0, 0, 1})) << c.name;
        EXPECT_EQ(den, (std::vector<double>{1, 3, 2})) << c.name;
        ASSERT_EQ(s.GetABCD(a, b, cc, dd), 1) << c.name;
        EXPECT_EQ(a, a0) << c.name;
        EXPECT_EQ(cc, c0) << c.name;
        EXPECT_EQ(s.GetNrPoles(), 2) << c.name;
    }
}

// A band stop has the zeros +-j w0 with the multiplicity of the prototype's
// order, which the eigenvalues find only to eps^(1/order): they must still
// come as conjugates on the axis, so that the notch stays. Numbers from
// scipy.signal: b, a = lp2bs(*zpk2tf(*buttap(n)), 3.0, 1.5).
TEST(Filters, BandStopKeepsItsMultipleZerosOnTheAxis) {
    MessageWatch watch;
    struct Case {
        int order;
        std::vector<double> num, den;
    };
    const Case cases[] = {
        {2, {1, 0, 18, 0, 81}, {1, 2.121320343559643, 20.25, 19.091883092036785, 81}},
        {5,
         {1, 0, 45, 0, 810, 0, 7290, 0, 32805, 0, 59049},
         {1, 4.854101966249684, 56.78115294937453, 192.41940020905042, 1144.473723769205, 2684.778435230459,
          10300.263513922844, 15585.971416933084, 41393.46050009403, 31847.763000564177, 59049}},
    };
    for (const Case& c : cases) {
        const std::string what = "band stop of order " + std::to_string(c.order);
        LinearSystem s;
        EXPECT_EQ(s.ButterworthFilter(c.order, 3.0, 4, 1.5), 1) << what;
        std::vector<double> num, den;
        if (s.GetTransferPolynoms(num, den) != 1) {
            ADD_FAILURE() << what << ": no transfer function";
            continue;
        }
        ExpectVectorNear(num, c.num, 1e-9, what + " numerator");
        ExpectVectorNear(den, c.den, 1e-9, what + " denominator");
        EXPECT_LT(Magnitude(s, 3.0), 1e-6) << what;
        const std::vector<Complex> zeros = s.GetZeroList();
        ASSERT_EQ((int)zeros.size(), 2 * c.order) << what;
        for (const Complex& z : zeros) EXPECT_NEAR(std::hypot(z.re, std::fabs(z.im) - 3.0), 0.0, 1e-2) << what;
    }
}

}  // namespace
