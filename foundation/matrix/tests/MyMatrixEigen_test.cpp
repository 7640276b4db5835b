// Tests of the eigenvalue routine: numpy's eigenvalues as sets, right
// eigenvectors, conjugate pairing and the cleaning of pairs.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <vector>

#include "foundation/MyMatrix.h"

namespace {

// Runs Eigenvalues on whole matrices, and PairConjugates and CleanConjugatePairs on hand-made root
// lists. Tabled references are compared as sets because the order of the computed roots is not
// part of the reference, and a separate check then requires conjugates to be neighbours. The
// refusal tests put marker values into outputs beforehand and look for them afterwards, which
// shows that a refused call left them alone.
struct EigenReference {
    const char* name;
    int n;
    std::vector<double> values;
    std::vector<double> re, im;
    double tolerance;
};

#include "data/eigen_values.inc"

// Every expected root is matched by a different computed root within the tolerance.
void ExpectSameRootSet(const std::vector<double>& re, const std::vector<double>& im, const std::vector<double>& wantRe,
                       const std::vector<double>& wantIm, double tolerance, const char* what) {
    ASSERT_EQ(re.size(), wantRe.size()) << what;
    // Each computed root can serve once, so an expected double root needs two computed ones.
    std::vector<bool> taken(re.size(), false);
    for (size_t k = 0; k < wantRe.size(); ++k) {
        // The tolerance is relative above magnitude 1 and absolute below it: 1e-10 allows 1e-8 for
        // a root of size 100, and 1e-10 for one of size 0.01.
        double scale = std::max(1.0, std::hypot(wantRe[k], wantIm[k]));
        bool found = false;
        for (size_t j = 0; j < re.size() && !found; ++j) {
            if (taken[j]) continue;
            // The first free root within reach is taken, not the nearest, so tolerances have to
            // stay small against the gaps between distinct roots.
            if (std::hypot(re[j] - wantRe[k], im[j] - wantIm[k]) <= tolerance * scale) taken[j] = found = true;
        }
        EXPECT_TRUE(found) << what << ": no root near " << wantRe[k] << " + " << wantIm[k] << "i";
    }
}

TEST(Eigenvalues, MatchNumpyAsSets) {
    for (const EigenReference& ref : kEigenReferences) {
        MyMatrix a(ref.n, ref.n);
        a.SetValues(ref.values.data());
        // One output is a column and the other a row on purpose: either shape is accepted as a
        // vector of n elements.
        MyMatrix re(ref.n, 1), im(1, ref.n);
        ASSERT_EQ(a.Eigenvalues(re, im), 1) << ref.name;
        std::vector<double> r(re.values, re.values + ref.n), i(im.values, im.values + ref.n);
        ExpectSameRootSet(r, i, ref.re, ref.im, ref.tolerance, ref.name);
        // Pairs stand side by side with equal magnitudes and opposite imaginary signs.
        for (int k = 0; k < ref.n; ++k) {
            if (i[k] == 0.0) continue;
            // A complex root in the last place has no partner, and this stops the test before r[k
            // + 1] reads past the end.
            ASSERT_LT(k + 1, ref.n) << ref.name;
            EXPECT_EQ(r[k], r[k + 1]) << ref.name;
            EXPECT_EQ(i[k], -i[k + 1]) << ref.name;
            // Steps over the second member, which would otherwise be compared with the root after
            // the pair.
            ++k;
        }
    }
}

TEST(Eigenvalues, RightEigenvectorsSolveTheEigenproblem) {
    const double values[] = {1.5, -2, 0.25, 3, 4, 1, -1, 0.5, -2.5, 0, 3, 1, 0.75, 2, -1.25, -4};
    const int n = 4;
    MyMatrix a(n, n);
    a.SetValues(values);
    MyMatrix re(n, 1), im(n, 1), vr(n, n), vi(n, n);
    // Eigenvector j is column j of vr + i vi and belongs to root j, also after the roots have been
    // reordered.
    ASSERT_EQ(a.Eigenvalues(re, im, &vr, &vi), 1);
    for (int j = 0; j < n; ++j) {
        std::complex<double> lambda(re.values[j], im.values[j]);
        double norm = 0.0;
        // LAPACK scales each eigenvector to Euclidean length 1. std::norm is the squared
        // magnitude, so the sum needs no square root.
        for (int i = 0; i < n; ++i) norm += std::norm(std::complex<double>(vr.GetAt(i, j), vi.GetAt(i, j)));
        EXPECT_NEAR(norm, 1.0, 1e-12);
        for (int i = 0; i < n; ++i) {
            // Entry i of A v is compared with entry i of lambda v, in complex numbers because a
            // real matrix can have complex vectors.
            std::complex<double> av = 0.0;
            for (int k = 0; k < n; ++k) av += a.GetAt(i, k) * std::complex<double>(vr.GetAt(k, j), vi.GetAt(k, j));
            std::complex<double> lv = lambda * std::complex<double>(vr.GetAt(i, j), vi.GetAt(i, j));
            EXPECT_LT(std::abs(av - lv), 1e-11) << "eigenvector " << j;
        }
    }
}

TEST(Eigenvalues, RefusesMismatchedSizes) {
    MyMatrix notSquare(2, 3), square(2, 2), two(2, 1), three(3, 1), block(2, 2), wrongBlock(3, 3);
    MyMatrix re(2, 1), im(2, 1);
    re.values[0] = 7.0;
    EXPECT_EQ(notSquare.Eigenvalues(re, im), 0);
    EXPECT_EQ(square.Eigenvalues(three, im), 0);
    // The block has four elements and neither side is 1, so it fails as a vector of two.
    EXPECT_EQ(square.Eigenvalues(re, block), 0);  // not a vector
    EXPECT_EQ(square.Eigenvalues(re, im, &wrongBlock), 0);
    EXPECT_EQ(re.values[0], 7.0);
    // The two eigenvector outputs are independent: one may be given while the other is null.
    EXPECT_EQ(square.Eigenvalues(re, two, &block, nullptr), 1);
    // The empty outputs are 0 x 1 because a vector needs one side equal to 1; 0 x 0 would be
    // refused. Order 0 succeeds before the block pointer is looked at.
    MyMatrix empty(0, 0), emptyRe(0, 1), emptyIm(0, 1);
    EXPECT_EQ(empty.Eigenvalues(emptyRe, emptyIm), 1);
}

// A matrix with an element that is no finite number has no eigenvalues:
// refused with nothing written, and the process goes on (LAPACK's own
// refusal would end it).
TEST(Eigenvalues, RefusesElementsThatAreNotFinite) {
    for (double bad : {std::nan(""), HUGE_VAL, -HUGE_VAL}) {
        // Moving the bad element through all four places shows that the whole matrix is scanned,
        // not just its start or diagonal.
        for (int at = 0; at < 4; ++at) {
            MyMatrix a(2, 2), re(2, 1), im(2, 1), vectors(2, 2);
            const double values[] = {0, 1, -4, -0.4};
            a.SetValues(values);
            a.values[at] = bad;
            re.values[0] = 7.0;
            im.values[1] = 8.0;
            vectors.values[3] = 9.0;
            EXPECT_EQ(a.Eigenvalues(re, im, &vectors), 0) << bad << " at " << at;
            EXPECT_EQ(re.values[0], 7.0);
            EXPECT_EQ(im.values[1], 8.0);
            EXPECT_EQ(vectors.values[3], 9.0);
        }
    }
}

struct PairingCase {
    const char* name;
    std::vector<double> re, im;
    std::vector<double> wantRe, wantIm;
};

TEST(PairConjugates, ClosestPairFirstLargerIndexFirst) {
    // In the interleaved case indices 2 and 0 are exact conjugates, as are 3 and 1. Both distances
    // are 0, the first one found wins a tie, and the larger index is written first, so the order
    // becomes 2, 0, 3, 1. Unpaired roots follow in their old order.
    const PairingCase cases[] = {
        {"pair after a real root", {-1, -2, -2}, {0, 1, -1}, {-2, -2, -1}, {-1, 1, 0}},
        {"two different real roots", {-1, -2}, {0, 0}, {-1, -2}, {0, 0}},
        {"two equal real roots", {-3, -3}, {0, 0}, {-3, -3}, {0, 0}},
        {"all zero", {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}},
        {"two pairs interleaved", {-1, -5, -1, -5}, {2, 1, -2, -1}, {-1, -1, -5, -5}, {-2, 2, -1, 1}},
    };
    for (const PairingCase& c : cases) {
        int n = (int)c.re.size();
        MyMatrix re(n, 1), im(n, 1);
        re.SetValues(c.re.data());
        im.SetValues(c.im.data());
        PairConjugates(re, im);
        for (int k = 0; k < n; ++k) {
            EXPECT_EQ(re.values[k], c.wantRe[k]) << c.name << " at " << k;
            EXPECT_EQ(im.values[k], c.wantIm[k]) << c.name << " at " << k;
        }
    }
}

TEST(PairConjugates, MovesEigenvectorColumnsAlong) {
    MyMatrix re(3, 1), im(3, 1), vr(3, 3), vi(3, 3);
    const double r[] = {-1, -2, -2}, i[] = {0, 1, -1};
    re.SetValues(r);
    im.SetValues(i);
    for (int row = 0; row < 3; ++row) {
        // Each entry encodes its origin, row in the tens and column in the units. The roots are
        // reordered 2, 1, 0, so column 0 must end up holding units digit 2.
        for (int col = 0; col < 3; ++col) vr.SetAt(10 * row + col, row, col);
    }
    PairConjugates(re, im, &vr, &vi);
    for (int row = 0; row < 3; ++row) {
        EXPECT_EQ(vr.GetAt(row, 0), 10 * row + 2);
        EXPECT_EQ(vr.GetAt(row, 1), 10 * row + 1);
        EXPECT_EQ(vr.GetAt(row, 2), 10 * row + 0);
    }
}

// Rounding noise on the imaginary parts of two different real roots never
// makes them a pair: their real parts stay their own.
TEST(CleanConjugatePairs, NoisyRealRootsStayApart) {
    struct Case {
        const char* name;
        double re[2], im[2], negligible;
        double wantRe[2], wantIm[2];
    };
    // In the third case the noise 1e-12 exceeds the bound of about 5e-15, and the squared distance
    // 1e-10 over 5 would pass as conjugate. Only the real parts, 1e-5 apart and so further than
    // the imaginary size, keep the roots separate. In the fourth, 1e-15 lies below 5e-15 and is
    // zeroed before any pairing.
    const Case cases[] = {
        {"noise of opposite signs", {-5, -7}, {2.7e-16, -2.6e-16}, 0.0, {-5, -7}, {0, 0}},
        {"noise of equal signs", {-5, -7}, {2.7e-16, 2.6e-16}, 0.0, {-5, -7}, {0, 0}},
        {"close real roots, noise above the bound", {-5, -5.00001}, {1e-12, -1e-12}, 1e-15, {-5, -5.00001}, {0, 0}},
        {"a double root, noise below the bound", {-5, -5}, {1e-15, -1e-15}, 1e-15, {-5, -5}, {0, 0}},
        {"a true pair above it", {-5, -5}, {1e-3, -1e-3}, 1e-15, {-5, -5}, {1e-3, -1e-3}},
    };
    for (const Case& c : cases) {
        MyMatrix re(2, 1), im(2, 1);
        re.SetValues(c.re);
        im.SetValues(c.im);
        CleanConjugatePairs(re, im, c.negligible);
        for (int k = 0; k < 2; ++k) {
            EXPECT_EQ(re.values[k], c.wantRe[k]) << c.name << " " << k;
            EXPECT_EQ(im.values[k], c.wantIm[k]) << c.name << " " << k;
        }
    }
}

TEST(CleanConjugatePairs, CommonMagnitudesAndLonelyImaginaryParts) {
    {
        MyMatrix re(2, 1), im(2, 1);
        // Neither real part is on the 1e-6 grid: scaled by 1e6 they have fractions of about 0.1
        // and 0.9, so the larger fraction wins and both become -0.9999999. The imaginary 2.0 is on
        // the grid and replaces 2.0000002.
        const double r[] = {-1.0000001, -0.9999999}, i[] = {2.0, -2.0000002};
        re.SetValues(r);
        im.SetValues(i);
        CleanConjugatePairs(re, im);
        EXPECT_EQ(std::fabs(re.values[0]), std::fabs(re.values[1]));
        EXPECT_EQ(std::fabs(im.values[0]), std::fabs(im.values[1]));
        // Only magnitudes are made equal; each member keeps its own sign.
        EXPECT_LT(re.values[0], 0.0);
        EXPECT_LT(re.values[1], 0.0);
        EXPECT_EQ(im.values[0], 2.0);  // on the 1e-6 grid
        EXPECT_EQ(im.values[1], -2.0);
    }
    {
        MyMatrix re(3, 1), im(3, 1);
        // All imaginary parts are positive, so no neighbours can pair and each root is judged
        // alone.
        const double r[] = {-3, 0, 0}, i[] = {1e-15, 5e-15, 1.0};
        re.SetValues(r);
        im.SetValues(i);
        CleanConjugatePairs(re, im);
        EXPECT_EQ(im.values[0], 0.0);  // -3 + 1e-15i becomes -3
        EXPECT_EQ(im.values[1], 0.0);  // on the imaginary axis but below 1e-14
        EXPECT_EQ(im.values[2], 1.0);  // an imaginary root without partner stays
    }
}

// A - B C / D of a second-order band stop around 3 rad/s: a defective
// matrix whose double pair +-3i is found only to about 1e-8, but each
// eigenvalue comes with its exact conjugate beside it.
TEST(Eigenvalues, MultiplePairsOfARealMatrixStayConjugate) {
    // Variables 0 and 2 form one oscillator with roots +-3i, 1 and 3 another, and the 1.5 couples
    // them, which makes the double pair defective.
    const double rows[4][4] = {{0, 0, 3, 0}, {1.5, 0, 0, 3}, {-3, 0, 0, 0}, {0, -3, 0, 0}};
    MyMatrix a(4, 4);
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) a.SetAt(rows[i][j], i, j);
    }
    MyMatrix re(4, 1), im(4, 1);
    ASSERT_EQ(a.Eigenvalues(re, im), 1);
    // Steps by two because no real root is expected, so the pairs must sit at 0, 1 and 2, 3.
    for (int i = 0; i < 4; i += 2) {
        EXPECT_EQ(re.values[i + 1], re.values[i]) << i;
        EXPECT_EQ(im.values[i + 1], -im.values[i]) << i;
        // Distance from the nearer of +3i and -3i; taking the absolute value leaves the order
        // within a pair open.
        EXPECT_NEAR(std::hypot(re.values[i], std::fabs(im.values[i]) - 3.0), 0.0, 1e-6) << i;
    }
}

}  // namespace
