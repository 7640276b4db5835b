// Tests of the root locus: the textbook example, and for a table of systems
// that every recorded point solves D + K N = 0 at its recorded gain.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <string>
#include <vector>

#include "LinearTestSupport.h"
#include "linear/LinearSystem.h"

namespace {

using linear_test::MessageWatch;

// Calculates root loci and checks them against known algebra instead of stored curves. A system
// gets its polynomials or its zeros and poles, CalculateRootLocus fills the three arrays held
// here, and the tests compare start points, crossings and every recorded point with the roots of D
// + K N. The holder frees the points in its destructor, so a test that leaves early at a failed
// ASSERT does not leak them.
struct Locus {
    // Indexed by branch and then by gain: point j of every branch belongs to gains[j], so all
    // branches are as long as the gains array. The crossings have a length of their own.
    MyArray<MyArray<Complex*>*> branches;
    MyArray<double> gains, crossings;
    // May run after an explicit clear, as in the first test, because clearing empty arrays is
    // allowed.
    ~Locus() { LinearSystem::ClearRootLocusArray(branches, gains, crossings); }
};

TEST(RootLocus, DoubleIntegratorLikeExample) {
    LinearSystem s;
    // This is 1/(s^2 + 2s), with poles 0 and -2; the magnitude range below is therefore 0 to 2.
    const double num[] = {0, 0, 1}, den[] = {1, 2, 0};
    ASSERT_EQ(s.SetTransferPolynoms(num, den, 2), 1);
    EXPECT_EQ(s.GetAdjustedRootLocusGain(), 1.0);
    double minMag = -1, maxMag = -1;
    s.GetRootMagnitudeRange(minMag, maxMag);
    EXPECT_EQ(minMag, 0.0);
    EXPECT_EQ(maxMag, 2.0);

    Locus l;
    ASSERT_EQ(s.CalculateRootLocus(l.branches, l.gains, l.crossings), 1);
    ASSERT_EQ(l.branches.GetCount(), 2);
    int points = l.gains.GetCount();
    EXPECT_GT(points, 10);
    EXPECT_EQ(l.branches[0]->GetCount(), points);
    EXPECT_EQ(l.branches[1]->GetCount(), points);
    // At gain 0 the equation is D = 0, so the first point of each branch is an open-loop pole.
    EXPECT_EQ(l.gains[0], 0.0);
    std::vector<double> starts = {(*l.branches[0])[0]->re, (*l.branches[1])[0]->re};
    // Sorted because the order of the branches is not part of what is checked.
    std::sort(starts.begin(), starts.end());
    EXPECT_NEAR(starts[0], -2.0, 1e-12);
    EXPECT_NEAR(starts[1], 0.0, 1e-12);
    EXPECT_GT(l.gains[points - 1], 1000.0);  // ends by the straight-step rule beyond Kmax
    // The roots of s^2 + 2s + K meet at -1 when K = 1 and then turn complex. Both branches leave
    // the real axis there, so the same place is recorded twice.
    ASSERT_EQ(l.crossings.GetCount(), 2);
    EXPECT_NEAR(l.crossings[0], -1.0, 1e-6);
    EXPECT_NEAR(l.crossings[1], -1.0, 1e-6);
    // The system is restored.
    std::vector<double> n, d;
    ASSERT_EQ(s.GetTransferPolynoms(n, d), 1);
    EXPECT_EQ(d, (std::vector<double>{1, 2, 0}));

    EXPECT_EQ(LinearSystem::ClearRootLocusArray(l.branches, l.gains, l.crossings), 1);
    EXPECT_EQ(l.branches.GetCount(), 0);
    EXPECT_EQ(LinearSystem::ClearRootLocusArray(l.branches, l.gains, l.crossings), 1);
}

TEST(RootLocus, EveryPointSolvesTheCharacteristicEquation) {
    struct Case {
        const char* name;
        std::vector<double> num, den;
        // Zero means continuous.
        double sampleTime;
    };
    const Case cases[] = {
        {"zero and three poles", {0, 0, 1, 1}, {1, 5, 6, 0}, 0.0},
        {"complex poles", {0, 0, 1}, {1, 2, 5}, 0.0},
        {"complex poles and a zero", {0, 1, 3}, {1, 1, 1}, 0.0},
        {"fourth order", {0, 0, 0, 1, 2}, {1, 4, 9, 10, 4}, 0.0},
        {"discrete", {0, 0.1, 0.05}, {1, -1.4, 0.45}, 0.1},
    };
    MessageWatch watch;
    for (const Case& c : cases) {
        LinearSystem s;
        int order = (int)c.den.size() - 1;
        if (c.sampleTime > 0.0) {
            // A placeholder system of order 1 that only serves to make the object discrete. The
            // sample time has to be set before the case's own polynomials, so that they are taken
            // as coefficients in z and not converted.
            const double n1[] = {0, 1}, d1[] = {1, 1};
            ASSERT_EQ(s.SetTransferPolynoms(n1, d1, 1), 1);
            ASSERT_EQ(s.SetSampleTime(c.sampleTime, Tustin), 1);
        }
        ASSERT_EQ(s.SetTransferPolynoms(c.num.data(), c.den.data(), order), 1) << c.name;
        Locus l;
        ASSERT_EQ(s.CalculateRootLocus(l.branches, l.gains, l.crossings), 1) << c.name;
        int q = l.branches.GetCount();
        ASSERT_EQ(q, order) << c.name;
        for (int j = 0; j < l.gains.GetCount(); ++j) {
            double K = l.gains[j];
            std::vector<double> poly(c.den.size());
            // Works only because numerator and denominator have equal length. In the first case, K
            // = 2 gives {1, 5, 6 + 2, 0 + 2} = {1, 5, 8, 2}.
            for (size_t i = 0; i < poly.size(); ++i) poly[i] = c.den[i] + K * c.num[i];
            // The points at gain K are roots of den + K num: each makes the
            // polynomial vanish relative to the size of its terms.
            for (int b = 0; b < q; ++b) {
                ASSERT_EQ(l.branches[b]->GetCount(), l.gains.GetCount());
                std::complex<double> z((*l.branches[b])[j]->re, (*l.branches[b])[j]->im), value = 0.0;
                double size = 0.0;
                for (double coefficient : poly) {
                    // Horner's scheme, with the same scheme run on magnitudes beside it to scale
                    // the tolerance. For {1, 2, 1} at z = -1 the value goes 1, 1, 0 and the size
                    // 1, 3, 4, so a residue up to 4e-8 would pass.
                    value = value * z + coefficient;
                    size = size * std::abs(z) + std::fabs(coefficient);
                }
                EXPECT_LE(std::abs(value), 1e-8 * size) << c.name << " gain " << K << " branch " << b;
            }
        }
    }
    EXPECT_TRUE(watch.Boxes().empty());
}

TEST(RootLocus, CancelledPairStaysAndNoPolesGiveNothing) {
    LinearSystem s;
    MyDeepDeleteArray<Complex*> zeros, poles;
    zeros.Add(new Complex(-3, 0));
    poles.Add(new Complex(-1, 0));
    poles.Add(new Complex(-3, 0));
    poles.Add(new Complex(-5, 0));
    // The zero and one pole coincide at -3, leaving -1 and -5, which is why two branches are
    // expected from three poles.
    ASSERT_EQ(s.SetZerosPoles(zeros, poles, 1.0, 0), 1);
    Locus l;
    ASSERT_EQ(s.CalculateRootLocus(l.branches, l.gains, l.crossings), 1);
    EXPECT_EQ(l.branches.GetCount(), 1 + 1);  // the pair cancels in the reduction
    LinearSystem gain;
    const double two[] = {2}, one[] = {1};
    ASSERT_EQ(gain.SetTransferPolynoms(two, one, 0), 1);
    Locus none;
    // A pure gain has order 0 and no poles to start a branch from, so the calculation reports 0
    // and leaves the arrays empty.
    EXPECT_EQ(gain.CalculateRootLocus(none.branches, none.gains, none.crossings), 0);
    EXPECT_EQ(none.branches.GetCount(), 0);

    LinearSystem tiny;
    const double num[] = {1e-12, 2, 6}, den[] = {1, 3, 0};
    ASSERT_EQ(tiny.SetTransferPolynoms(num, den, 2), 1);
    // The leading 1e-12 is passed over as negligible and the next coefficient, 2, is taken as the
    // gain.
    EXPECT_EQ(tiny.GetAdjustedRootLocusGain(), 2.0);
}

}  // namespace
