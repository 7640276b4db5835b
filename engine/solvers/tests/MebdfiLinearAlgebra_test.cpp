// The modified extended BDF solver's linear algebra: the dense LU pair
// against LAPACK, its edge cases, the band pair, and the iteration matrix.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/MebdfiRoutines.h"

extern "C" {
// Fortran linkage: every argument is a pointer, and the length of the character argument of
// dgetrs_ follows by value at the end.
void dgetrf_(const int* m, const int* n, double* a, const int* lda, int* ipiv, int* info);
void dgetrs_(const char* trans, const int* n, const int* nrhs, const double* a, const int* lda,
             const int* ipiv, double* b, const int* ldb, int* info, size_t transLength);
}

namespace {

// Column-major from rows written as in a book.
std::vector<double> ColumnMajor(int n, std::vector<double> rows) {
    // Element (i, j) moves from i * n + j to i + j * n: the rows {4, 1, 2, 3} become {4, 2, 1, 3}.
    std::vector<double> a(n * n);
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) a[i + j * n] = rows[i * n + j];
    return a;
}

struct MatrixCase {
    const char* name;
    int n;
    std::vector<double> rows;
};

const std::vector<MatrixCase>& Matrices() {
    // The fourth case has -2 and 2 in its first column, a tie in magnitude. LAPACK takes the first
    // of equals, row 2, so a search that preferred the later one or compared signed values would
    // differ in its pivots.
    static const std::vector<MatrixCase> cases = {
        {"one", 1, {4.0}},
        {"no exchange", 2, {4.0, 1.0, 2.0, 3.0}},
        {"exchange", 3, {1.0, 2.0, 3.0, 4.0, 5.0, 6.0, 7.0, 8.0, 10.0}},
        {"equal magnitudes, opposite signs", 3, {1.0, 1.0, 0.0, -2.0, 3.0, 1.0, 2.0, 1.0, 4.0}},
        {"nonsymmetric 5", 5, {2.0, -1.0, 0.5, 3.0, 1.0,  -4.0, 1.5, 2.0, 0.0, 1.0,
                               0.25, 3.0, -2.0, 1.0, 5.0,  1.0, 1.0, 1.0, -6.0, 2.0,
                               3.0, -0.5, 4.0, 2.0, 1.0}},
        {"hilbert-like 4", 4, {1.0, 1.0 / 2, 1.0 / 3, 1.0 / 4,  1.0 / 2, 1.0 / 3, 1.0 / 4, 1.0 / 5,
                               1.0 / 3, 1.0 / 4, 1.0 / 5, 1.0 / 6,  1.0 / 4, 1.0 / 5, 1.0 / 6, 1.0 / 7}},
    };
    return cases;
}

TEST(MebdfiDenseLu, MatchesLapackPivotsFactorsAndSolutions) {
    for (const MatrixCase& c : Matrices()) {
        SCOPED_TRACE(c.name);
        int n = c.n;
        std::vector<double> ours = ColumnMajor(n, c.rows);
        std::vector<double> theirs = ours;
        std::vector<int> ip(n), ipiv(n);
        // Neither start value means success, so both routines have to write their status.
        int ier = -1, info = -1;
        MebdfiDecomposeFull(&n, &n, ours.data(), ip.data(), &ier);
        dgetrf_(&n, &n, theirs.data(), &n, ipiv.data(), &info);
        ASSERT_EQ(ier, 0);
        ASSERT_EQ(info, 0);
        int exchanges = 0;
        // Pivot rows count from 1. The loop stops before the last stage, which has nothing to
        // exchange, because the last entry of ip has another use, checked below.
        for (int k = 0; k < n - 1; ++k) {
            EXPECT_EQ(ip[k], ipiv[k]) << "stage " << k + 1;
            if (ipiv[k] != k + 1) ++exchanges;
        }
        // The last entry is the sign of the row permutation. The "exchange" case pivots on row 3
        // at both stages, two exchanges, so it is 1; a single exchange gives -1.
        EXPECT_EQ(ip[n - 1], exchanges % 2 ? -1 : 1);
        // U alike (the multipliers below stay in the rows of their stage, where
        // LAPACK moves them with later exchanges).
        for (int j = 0; j < n; ++j) {
            // Only the diagonal and what lies above it are compared.
            for (int i = 0; i <= j; ++i) {
                const double expected = theirs[i + j * n];
                EXPECT_NEAR(ours[i + j * n], expected, 1e-14 * (1.0 + std::fabs(expected)));
            }
        }
        std::vector<double> b(n), x(n);
        for (int i = 0; i < n; ++i) b[i] = x[i] = 1.0 + i * 0.5;
        const int one = 1;
        // Each solver gets its own factors and pivots. The two layouts of the multipliers differ,
        // so only the solutions can be compared, not the lower triangles.
        MebdfiSolveFull(&n, &n, ours.data(), b.data(), ip.data());
        dgetrs_("N", &n, &one, theirs.data(), &n, ipiv.data(), x.data(), &n, &info, 1);
        for (int i = 0; i < n; ++i) EXPECT_NEAR(b[i], x[i], 1e-12 * (1.0 + std::fabs(x[i])));
    }
}

TEST(MebdfiDenseLu, FollowsItsOrderOfOperations) {
    // Stage 1 pivots on row 2 (|3| > |1|); the multiplier is 1/3, which is
    // not exact, so the update A(2,2) + (-1/3)*2 shows the order in which
    // reciprocal, multiplier and update are formed.
    int n = 2;
    // The matrix is (1, 1; 3, 2).
    std::vector<double> a = ColumnMajor(2, {1.0, 1.0, 3.0, 2.0});
    std::vector<int> ip(2);
    int ier = 0;
    MebdfiDecomposeFull(&n, &n, a.data(), ip.data(), &ier);
    const double t = 1.0 / 3.0;
    // The factors keep the multiplier with its sign already turned, so elimination and forward
    // update add products instead of subtracting them.
    const double multiplier = -1.0 * t;
    EXPECT_EQ(ip[0], 2);
    EXPECT_EQ(ip[1], -1);
    // The pivot is stored as it is, not as its reciprocal; the solve therefore divides by it.
    EXPECT_EQ(a[0], 3.0);
    EXPECT_EQ(a[1], multiplier);
    EXPECT_EQ(a[2], 2.0);
    // After the exchange the old first row is updated: 1 - (1/3) * 2, about 1/3.
    EXPECT_EQ(a[3], 1.0 + multiplier * 2.0);
    // The solve: exchange, forward update, then divide and back-substitute.
    std::vector<double> b = {1.0, 1.0};
    // In exact numbers the forward update gives 2/3, dividing by 1/3 gives 2, and the first
    // unknown is (1 - 2 * 2) / 3 = -1. The comparisons are for equality, so the expected values
    // repeat each rounding step.
    MebdfiSolveFull(&n, &n, a.data(), b.data(), ip.data());
    double b2 = 1.0 + multiplier * 1.0;
    b2 = b2 / a[3];
    double b1 = 1.0 + 2.0 * -b2;
    b1 = b1 / 3.0;
    EXPECT_EQ(b[1], b2);
    EXPECT_EQ(b[0], b1);
}

TEST(MebdfiDenseLu, SingularMatricesReportTheirStage) {
    struct Case {
        const char* name;
        int n;
        std::vector<double> rows;
        int ier;
    };
    // The expected ier is the stage, counted from 1, whose pivot is zero. In the last case the
    // multipliers 1/2 and 1/4 leave (1, 1; 1, 1) after stage 1, so stage 2 still works and stage 3
    // finds 1 - 1 = 0.
    const Case cases[] = {
        {"1 x 1 zero", 1, {0.0}, 1},
        {"zero first column", 3, {0.0, 1.0, 2.0, 0.0, 3.0, 4.0, 0.0, 5.0, 7.0}, 1},
        {"zero second pivot column", 3, {1.0, 2.0, 3.0, 2.0, 4.0, 5.0, 3.0, 6.0, 8.0}, 2},
        {"only the last pivot zero", 3, {4.0, 1.0, 1.0, 2.0, 1.5, 1.5, 1.0, 1.25, 1.25}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int n = c.n;
        std::vector<double> a = ColumnMajor(n, c.rows);
        // Filled with 99 so that the zero expected in the last entry must have been written by the
        // routine; it marks a singular matrix where otherwise the sign 1 or -1 stands.
        std::vector<int> ip(n, 99);
        int ier = 0;
        MebdfiDecomposeFull(&n, &n, a.data(), ip.data(), &ier);
        EXPECT_EQ(ier, c.ier);
        EXPECT_EQ(ip[n - 1], 0);
    }
    // One equation that is not singular: nothing is eliminated, the sign is 1 and the solve is the
    // division 10 / 5. The start value 7 shows that ier is cleared.
    int n = 1;
    double one = 5.0;
    int ip = 0, ier = 7;
    MebdfiDecomposeFull(&n, &n, &one, &ip, &ier);
    EXPECT_EQ(ier, 0);
    EXPECT_EQ(ip, 1);
    double b = 10.0;
    MebdfiSolveFull(&n, &n, &one, &b, &ip);
    EXPECT_EQ(b, 2.0);
}

TEST(MebdfiBandLu, SolvesLikeTheFullMatrix) {
    // A tridiagonal 5 x 5 matrix (ml = mu = 1) in band storage, lda = 2ml + mu + 1.
    int n = 5, ml = 1, mu = 1, lda = 4, job = 0, info = -1;
    // Each band column has 4 places: one left free for the fill that row exchanges bring, then the
    // upper, main and lower diagonals.
    std::vector<double> full(n * n, 0.0), band(lda * n, 0.0);
    for (int i = 0; i < n; ++i) {
        for (int j = std::max(0, i - 1); j <= std::min(n - 1, i + 1); ++j) {
            // Values differ along each diagonal so that a shifted index shows up: row 1 reads 2.0,
            // 5.0, -1.1.
            const double v = i == j ? 4.0 + i : (i < j ? -1.0 - 0.1 * i : 2.0 + 0.3 * j);
            full[i + j * n] = v;
            // With ml + mu = 2 the main diagonal lies in band row 2, the upper one in row 1 and
            // the lower one in row 3. Row 0 stays zero.
            band[(i - j + ml + mu) + j * lda] = v;
        }
    }
    std::vector<int> ipFull(n), ipBand(n);
    int ier = 0;
    MebdfiDecomposeFull(&n, &n, full.data(), ipFull.data(), &ier);
    MebdfiDecomposeBand(band.data(), &lda, &n, &ml, &mu, ipBand.data(), &info);
    ASSERT_EQ(ier, 0);
    ASSERT_EQ(info, 0);
    std::vector<double> b1 = {1, 2, 3, 4, 5}, b2 = b1;
    MebdfiSolveFull(&n, &n, full.data(), b1.data(), ipFull.data());
    // Job 0 solves with the matrix itself, not with its transpose.
    MebdfiSolveBand(band.data(), &lda, &n, &ml, &mu, ipBand.data(), b2.data(), &job);
    for (int i = 0; i < n; ++i) EXPECT_NEAR(b1[i], b2[i], 1e-14);
}

// A small residual: F = y' - A y - (y1^2, 0, sin y3) + (1, 2, 3) t.
struct SmallSystem {
    // The corners are zero, which lets the banded test below use the same system.
    static constexpr double A[3][3] = {{-2.0, 1.0, 0.0}, {0.5, -3.0, 1.0}, {0.0, 2.0, -1.0}};
    int calls = 0;
    static void Residual(void* user, int* n, double* t, double* y, double* delta, double* yp, int*,
                         double*, int*) {
        // The counter is reached through the context's user pointer, so a test must set that
        // before the residual runs.
        static_cast<SmallSystem*>(user)->calls++;
        for (int i = 0; i < *n; ++i) {
            double ay = 0.0;
            for (int j = 0; j < *n; ++j) ay += A[i][j] * y[j];
            delta[i] = yp[i] - ay + (i + 1) * *t;
        }
        // The nonlinear terms depend on their own unknown only, so they change just the diagonal
        // of the Jacobian and keep it tridiagonal.
        delta[0] -= y[0] * y[0];
        delta[2] -= std::sin(y[2]);
    }
    // dF/dy + (1/con) dF/dy', exactly.
    static double Exact(int i, int j, const double* y, double con) {
        // The linear part enters with a minus since F subtracts A y. For con = 0.02 and y1 = 0.7
        // the first diagonal element is 2 + 50 - 1.4 = 50.6.
        double v = -A[i][j] + (i == j ? 1.0 / con : 0.0);
        if (i == 0 && j == 0) v -= 2.0 * y[0];
        if (i == 2 && j == 2) v -= std::cos(y[2]);
        return v;
    }
};

TEST(MebdfiFormMatrix, DifferenceMatrixMatchesTheJacobianAndLeavesYAlone) {
    SmallSystem system;
    MebdfiContext context;
    context.user = &system;
    // Mode 2 builds a full matrix by differences of the residual; the tests below use 4 for a
    // banded one and 1 for a Jacobian routine. Renew 1 asks for a new matrix.
    int n = 3, mode = 2, ier = -1, renew = 1, itol = 2;
    int mbnd[4] = {0, 0, 0, 3};
    double y[3] = {0.7, -1.2, 2.5}, yp[3] = {0.1, 0.2, -0.3};
    // Copies of the inputs, since the differences are taken by moving y in place.
    const std::vector<double> y0(y, y + 3), yp0(yp, yp + 3);
    // The increment is the square root of 2^-53, about 1.05e-8, which balances truncation against
    // rounding in a one-sided difference.
    double h = 0.01, t = 0.5, uround = std::ldexp(1.0, -53), epsjac = std::sqrt(uround);
    double con = 0.02, rtol = 1e-6, atol = 1e-8;
    std::vector<double> w(3), s(3), g(3), sp(3), p(9), pcopy(9), gt(3);
    std::vector<int> ip(3);
    int nmat = 0, njac = 0, nres = 0, ndec = 0, ierr = 0;
    MebdfiFormMatrix(context, y, yp, &n, &h, &t, &uround, &epsjac, &con, &mode, mbnd, &ier, nullptr,
                     &SmallSystem::Residual, &renew, w.data(), s.data(), g.data(), sp.data(),
                     p.data(), pcopy.data(), gt.data(), ip.data(), &itol, &rtol, &atol, &nmat,
                     &njac, &nres, &ndec, nullptr, nullptr, &ierr);
    EXPECT_EQ(ier, 0);
    EXPECT_EQ(std::vector<double>(y, y + 3), y0);
    EXPECT_EQ(std::vector<double>(yp, yp + 3), yp0);
    EXPECT_EQ(nmat, 1);
    EXPECT_EQ(njac, 1);
    // One residual at the base point and one for each moved column, 4 in all.
    EXPECT_EQ(nres, 1 + n);
    EXPECT_EQ(ndec, 1);
    EXPECT_EQ(system.calls, 1 + n);
    for (int i = 0; i < 3; ++i) {
        // The weight takes no absolute value: for y = -1.2 it is -1.2e-6 + 1e-8 = -1.19e-6.
        EXPECT_EQ(w[i], rtol * y0[i] + atol);  // weights with the sign of y
        for (int j = 0; j < 3; ++j) {
            const double exact = SmallSystem::Exact(i, j, y0.data(), con);
            EXPECT_NEAR(pcopy[i + 3 * j], exact, 1e-6 * (1.0 + std::fabs(exact))) << i << "," << j;
        }
    }
    // The factors solve with the copy: P x = b.
    std::vector<double> b = {1.0, -2.0, 0.5}, x = b;
    // After the call p holds the factors and pcopy the matrix they came from, so the product below
    // has to use the copy.
    MebdfiSolveFull(&n, &n, p.data(), x.data(), ip.data());
    for (int i = 0; i < 3; ++i) {
        double row = 0.0;
        for (int j = 0; j < 3; ++j) row += pcopy[i + 3 * j] * x[j];
        EXPECT_NEAR(row, b[i], 1e-12);
    }
    // Renew 0: the factors again from the copy, no residual.
    const std::vector<double> factors = p;
    // Cleared so that factors equal to the earlier ones can only come from pcopy.
    std::fill(p.begin(), p.end(), 0.0);
    renew = 0;
    MebdfiFormMatrix(context, y, yp, &n, &h, &t, &uround, &epsjac, &con, &mode, mbnd, &ier, nullptr,
                     &SmallSystem::Residual, &renew, w.data(), s.data(), g.data(), sp.data(),
                     p.data(), pcopy.data(), gt.data(), ip.data(), &itol, &rtol, &atol, &nmat,
                     &njac, &nres, &ndec, nullptr, nullptr, &ierr);
    EXPECT_EQ(p, factors);
    // The counters run on across calls: the second one adds a matrix and a decomposition, but
    // neither a residual nor a Jacobian.
    EXPECT_EQ(system.calls, 1 + n);
    EXPECT_EQ(nmat, 2);
    EXPECT_EQ(ndec, 2);
    EXPECT_EQ(njac, 1);
}

// F = y' + k y, one equation per unknown, from unknowns of every size: each
// column of the dense difference matrix is k + 1/con on its diagonal. The
// increment epsjac is lost in an unknown from about 1e8 up; such a column
// is moved by the same share of its size instead (before, it came out zero
// and the matrix singular).
struct Decoupled {
    static constexpr double k[4] = {2.0, -0.5, 3.0, 1.0};
    static void Residual(void*, int* n, double*, double* y, double* delta, double* yp, int*, double*, int*) {
        for (int i = 0; i < *n; ++i) delta[i] = yp[i] + k[i] * y[i];
    }
};

TEST(MebdfiFormMatrix, ColumnsOfLargeUnknownsAreDifferencedAtTheirOwnScale) {
    MebdfiContext context;
    int n = 4, mode = 2, ier = -1, renew = 1, itol = 2;
    int mbnd[4] = {0, 0, 0, 4};
    // Each yp is -k y, for example 3e300 + 3 * (-1e300) = 0, so the base residual is zero and the
    // differences are not lost beside a huge remainder. At 1e9 neighbouring doubles are about
    // 1.2e-7 apart, so an increment of 1e-8 would vanish.
    double y[4] = {0.5, 1e20, -1e300, 1e9}, yp[4] = {-1.0, 0.5e20, 3e300, -1e9};
    const std::vector<double> y0(y, y + 4), yp0(yp, yp + 4);
    double h = 0.01, t = 0.0, uround = std::ldexp(1.0, -53), epsjac = std::sqrt(uround);
    double con = 0.02, rtol = 1e-6, atol = 1e-8;
    std::vector<double> w(4), s(4), g(4), sp(4), p(16), pcopy(16), gt(4);
    std::vector<int> ip(4);
    int nmat = 0, njac = 0, nres = 0, ndec = 0, ierr = 0;
    MebdfiFormMatrix(context, y, yp, &n, &h, &t, &uround, &epsjac, &con, &mode, mbnd, &ier, nullptr,
                     &Decoupled::Residual, &renew, w.data(), s.data(), g.data(), sp.data(), p.data(), pcopy.data(),
                     gt.data(), ip.data(), &itol, &rtol, &atol, &nmat, &njac, &nres, &ndec, nullptr, nullptr, &ierr);
    EXPECT_EQ(ier, 0);
    EXPECT_EQ(std::vector<double>(y, y + 4), y0);
    EXPECT_EQ(std::vector<double>(yp, yp + 4), yp0);
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            // With 1 / con = 50 the diagonal should read 52, 49.5, 53 and 51.
            const double exact = i == j ? Decoupled::k[i] + 1.0 / con : 0.0;
            // The bound is scaled by the diagonal of column j, because the expected value of the
            // other elements is zero and gives no scale.
            EXPECT_NEAR(pcopy[i + 4 * j], exact, 1e-5 * std::fabs(Decoupled::k[j] + 1.0 / con)) << i << "," << j;
        }
    }
}

TEST(MebdfiFormMatrix, BandedDifferencesAgreeWithTheFullMatrix) {
    SmallSystem system;
    MebdfiContext context;
    context.user = &system;
    // The 3 x 3 system is tridiagonal: ml = mu = 1, stride 3 (every column its own group).
    int n = 3, mode = 4, ier = -1, renew = 1, itol = 2;
    // In order ml, mu, the stride ml + mu + 1 = 3 between columns moved together, and the leading
    // dimension 2 ml + mu + 1 = 4.
    int mbnd[4] = {1, 1, 3, 4};
    double y[3] = {0.7, -1.2, 2.5}, yp[3] = {0.1, 0.2, -0.3};
    double h = 0.01, t = 0.5, uround = std::ldexp(1.0, -53), epsjac = std::sqrt(uround);
    double con = 0.02, rtol = 1e-6, atol = 1e-8;
    std::vector<double> w(3), s(3), g(3), sp(3), p(12), pcopy(12), gt(3);
    std::vector<int> ip(3);
    int nmat = 0, njac = 0, nres = 0, ndec = 0, ierr = 0;
    MebdfiFormMatrix(context, y, yp, &n, &h, &t, &uround, &epsjac, &con, &mode, mbnd, &ier, nullptr,
                     &SmallSystem::Residual, &renew, w.data(), s.data(), g.data(), sp.data(),
                     p.data(), pcopy.data(), gt.data(), ip.data(), &itol, &rtol, &atol, &nmat,
                     &njac, &nres, &ndec, nullptr, nullptr, &ierr);
    EXPECT_EQ(ier, 0);
    // A group of columns costs one residual. With stride 3 and n = 3 no two columns share a group,
    // so nothing is saved here against the full matrix.
    EXPECT_EQ(nres, 1 + 3);
    for (int j = 0; j < 3; ++j) {
        for (int i = std::max(0, j - 1); i <= std::min(2, j + 1); ++i) {
            const double exact = SmallSystem::Exact(i, j, y, con);
            // Only elements inside the band are read, the main diagonal being in row 2 of each
            // band column.
            EXPECT_NEAR(pcopy[(i - j + 2) + 4 * j], exact, 1e-5 * (1.0 + std::fabs(exact)));
        }
    }
    std::vector<double> b = {1.0, -2.0, 0.5};
    int job = 0;
    MebdfiSolveBand(p.data(), &mbnd[3], &n, &mbnd[0], &mbnd[1], ip.data(), b.data(), &job);
    for (int i = 0; i < 3; ++i) {
        double row = 0.0;
        // The check multiplies by the exact matrix while the factors come from differences, hence
        // a wider bound than in the full test. The right-hand side is written out again below
        // because the solve overwrote b.
        for (int j = 0; j < 3; ++j) row += SmallSystem::Exact(i, j, y, con) * b[j];
        EXPECT_NEAR(row, i == 0 ? 1.0 : (i == 1 ? -2.0 : 0.5), 1e-5);
    }
}

TEST(MebdfiFormMatrix, JacobianRoutineFillsTheMatrix) {
    MebdfiContext context;
    int calls = 0;
    context.user = &calls;
    int n = 2, mode = 1, ier = -1, renew = 1, itol = 2;
    int mbnd[4] = {0, 0, 0, 2};
    double y[2] = {1.0, 2.0}, yp[2] = {0.0, 0.0};
    double h = 0.1, t = 0.0, uround = std::ldexp(1.0, -53), epsjac = std::sqrt(uround);
    double con = 0.5, rtol = 1e-6, atol = 1e-6;
    std::vector<double> w(2), s(2), g(2), sp(2), p(4), pcopy(4), gt(2);
    std::vector<int> ip(2);
    int nmat = 0, njac = 0, nres = 0, ndec = 0, ierr = 0;
    // The lambda captures nothing, so it can serve as a plain function pointer; its count goes
    // through the user pointer.
    auto jacobian = [](void* user, double*, double*, double* pd, int*, double*, int* ldim,
                       double* c, int*, double*, int*) {
        ++*static_cast<int*>(user);
        EXPECT_EQ(*ldim, 2);
        // The routine must supply the whole iteration matrix, including the 1/con share of dF/dy'.
        // Nothing is added afterwards: with con = 0.5 the copy holds exactly 2.0 here.
        pd[0] = 1.0 / *c;
        pd[1] = 1.0;
        pd[2] = 2.0;
        pd[3] = 3.0;
    };
    MebdfiFormMatrix(context, y, yp, &n, &h, &t, &uround, &epsjac, &con, &mode, mbnd, &ier,
                     jacobian, nullptr, &renew, w.data(), s.data(), g.data(), sp.data(), p.data(),
                     pcopy.data(), gt.data(), ip.data(), &itol, &rtol, &atol, &nmat, &njac, &nres,
                     &ndec, nullptr, nullptr, &ierr);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(njac, 1);
    // The residual passed is null, so this mode must fill the matrix without calling it.
    EXPECT_EQ(nres, 0);
    // Column by column, the matrix (2, 2; 1, 3). Its determinant is 4, so the decomposition
    // succeeds.
    EXPECT_EQ(pcopy, (std::vector<double>{2.0, 1.0, 2.0, 3.0}));
    EXPECT_EQ(ier, 0);
}

}  // namespace
