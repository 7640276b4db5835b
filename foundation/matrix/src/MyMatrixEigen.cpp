// Eigenvalues of a general real matrix (through LAPACK's expert driver for
// complex matrices), with conjugate pairs put side by side and cleaned so
// that the two members of a pair have equal magnitudes of their parts.
#include <algorithm>
#include <cmath>
#include <limits>
#include <complex>
#include <new>
#include <vector>

#include "MyMatrixImpl.h"
#include "foundation/MyMatrix.h"

extern "C" {
// LAPACK: eigenvalues, eigenvectors and condition numbers of a complex general matrix.
void zgeevx_(const char* balanc, const char* jobvl, const char* jobvr, const char* sense, const int* n,
             std::complex<double>* a, const int* lda, std::complex<double>* w, std::complex<double>* vl,
             const int* ldvl, std::complex<double>* vr, const int* ldvr, int* ilo, int* ihi, double* scale,
             double* abnrm, double* rconde, double* rcondv, std::complex<double>* work, const int* lwork,
             double* rwork, int* info, size_t balancLength, size_t jobvlLength, size_t jobvrLength,
             size_t senseLength);
}

namespace {

bool IsVectorOf(const MyMatrix& v, int n) {
    if (!v.values && n > 0) return false;
    if (v.rows != 1 && v.columns != 1) return false;
    if (v.rows < 0 || v.columns < 0) return false;
    return v.rows * v.columns == n;
}

bool IsSquareOf(const MyMatrix* m, int n) {
    return m == nullptr || (m->rows == n && m->columns == n && (m->values || n == 0));
}

// Whether 10^6 |x| is a whole number.
bool IsOnMicroGrid(double x) {
    double scaled = 1e6 * std::fabs(x);
    return scaled == std::floor(scaled);
}

double FractionalPart(double x) {
    double scaled = 1e6 * std::fabs(x);
    return scaled - std::floor(scaled);
}

// The common magnitude of the two members of a pair: one that lies on the
// 10^-6 grid, else the one whose 10^6-fold has the larger fractional part.
double CommonMagnitude(double x, double y) {
    if (IsOnMicroGrid(x)) return std::fabs(x);
    if (IsOnMicroGrid(y)) return std::fabs(y);
    return FractionalPart(x) > FractionalPart(y) ? std::fabs(x) : std::fabs(y);
}

void MakeCommonMagnitude(double& x, double& y) {
    if (std::fabs(x) == std::fabs(y)) return;
    double m = CommonMagnitude(x, y);
    x = std::copysign(m, x);
    y = std::copysign(m, y);
}

// Whether two roots count as a conjugate pair: both negligible (below 1e-8
// of the largest magnitude `scale`), or the squared distance of one from the
// other's conjugate below 1e-8 of each magnitude.
bool AreConjugates(double reJ, double imJ, double reK, double imK, double scale) {
    double mj = std::hypot(reJ, imJ), mk = std::hypot(reK, imK);
    if (scale > 0.0 && mj / scale < 1e-8 && mk / scale < 1e-8) return true;
    double dr = reJ - reK, di = imJ + imK;
    double d = dr * dr + di * di;
    return d / mj < 1e-8 && d / mk < 1e-8;
}

}  // namespace

void CleanConjugatePairs(MyMatrix& reVector, MyMatrix& imVector, double negligible) {
    int n = reVector.GetElementCount();
    if (imVector.GetElementCount() != n) return;
    double* re = reVector.values;
    double* im = imVector.values;
    double scale = 0.0;
    for (int k = 0; k < n; ++k) {
        const double magnitude = std::hypot(re[k], im[k]);
        if (std::fabs(im[k]) <= negligible * magnitude) im[k] = 0.0;
        scale = std::max(scale, magnitude);
    }
    int i = 0;
    while (i < n) {
        if (im[i] == 0.0) {
            ++i;
            continue;
        }
        // Two real roots with rounding noise differ in their real parts by
        // more than their imaginary parts; a conjugate pair does not.
        bool pair = i + 1 < n && im[i + 1] != 0.0 && (im[i] < 0.0) != (im[i + 1] < 0.0) &&
                    std::fabs(re[i] - re[i + 1]) < std::fabs(im[i]) &&
                    AreConjugates(re[i], im[i], re[i + 1], im[i + 1], scale);
        if (!pair) {
            if (re[i] != 0.0 || std::fabs(im[i]) < 1e-14) im[i] = 0.0;
            ++i;
            continue;
        }
        MakeCommonMagnitude(re[i], re[i + 1]);
        MakeCommonMagnitude(im[i], im[i + 1]);
        i += 2;
    }
}

void PairConjugates(MyMatrix& re, MyMatrix& im, MyMatrix* vectorsRe, MyMatrix* vectorsIm) {
    int n = re.GetElementCount();
    if (n < 2 || im.GetElementCount() != n) return;
    const double* r = re.values;
    const double* m = im.values;
    double scale = 0.0;
    for (int k = 0; k < n; ++k) scale = std::max(scale, std::hypot(r[k], m[k]));
    if (scale == 0.0) return;

    std::vector<int> order;
    std::vector<char> used(n, 0);
    order.reserve(n);
    for (;;) {
        int bestJ = -1, bestK = -1;
        double best = 0.0;
        for (int j = 1; j < n; ++j) {
            if (used[j]) continue;
            for (int k = 0; k < j; ++k) {
                if (used[k]) continue;
                double dr = r[j] - r[k], di = m[j] + m[k];
                double d = dr * dr + di * di;
                if (bestJ < 0 || d < best) {
                    best = d;
                    bestJ = j;
                    bestK = k;
                }
            }
        }
        if (bestJ < 0) break;
        if (!AreConjugates(r[bestJ], m[bestJ], r[bestK], m[bestK], scale)) break;
        order.push_back(bestJ);
        order.push_back(bestK);
        used[bestJ] = used[bestK] = 1;
    }
    for (int k = 0; k < n; ++k) {
        if (!used[k]) order.push_back(k);
    }

    std::vector<double> oldRe(r, r + n), oldIm(m, m + n);
    for (int k = 0; k < n; ++k) {
        re.values[k] = oldRe[order[k]];
        im.values[k] = oldIm[order[k]];
    }
    for (MyMatrix* vectors : {vectorsRe, vectorsIm}) {
        if (!vectors || !vectors->values || vectors->rows != n || vectors->columns != n) continue;
        std::vector<double> old(vectors->values, vectors->values + (size_t)n * n);
        for (int row = 0; row < n; ++row) {
            for (int k = 0; k < n; ++k) vectors->values[row * n + k] = old[(size_t)row * n + order[k]];
        }
    }
}

int MyMatrix::Eigenvalues(MyMatrix& re, MyMatrix& im, MyMatrix* vectorsRe, MyMatrix* vectorsIm) const {
    if (rows < 0 || rows != columns) return 0;
    int n = rows;
    if (!IsVectorOf(re, n) || !IsVectorOf(im, n)) return 0;
    if (!IsSquareOf(vectorsRe, n) || !IsSquareOf(vectorsIm, n)) return 0;
    if (n == 0) return 1;
    if (!values) return 0;
    // LAPACK refuses a matrix with an element that is not finite through its
    // error handler, which ends the process.
    for (size_t i = 0; i < (size_t)n * n; ++i) {
        if (!std::isfinite(values[i])) return 0;
    }

    std::vector<std::complex<double>> a, w, vl, vr, work;
    std::vector<double> scale, rcondeV, rcondvV, rwork;
    int info = 0;
    double abnrm = 0.0;
    try {
        size_t nn = (size_t)n * n;
        a.resize(nn);
        for (int i = 0; i < n; ++i) {
            for (int j = 0; j < n; ++j) a[(size_t)j * n + i] = values[i * n + j];
        }
        w.resize(n);
        vl.resize(nn);
        vr.resize(nn);
        scale.resize(n);
        rcondeV.resize(n);
        rcondvV.resize(n);
        rwork.resize(2 * (size_t)n);
        int ilo = 0, ihi = 0, lwork = -1;
        std::complex<double> query;
        zgeevx_("B", "V", "V", "N", &n, a.data(), &n, w.data(), vl.data(), &n, vr.data(), &n, &ilo, &ihi,
                scale.data(), &abnrm, rcondeV.data(), rcondvV.data(), &query, &lwork, rwork.data(), &info, 1, 1,
                1, 1);
        lwork = info == 0 ? (int)query.real() : 0;
        if (lwork < 2 * n) lwork = 2 * n;
        work.resize(lwork);
        info = 0;
        zgeevx_("B", "V", "V", "N", &n, a.data(), &n, w.data(), vl.data(), &n, vr.data(), &n, &ilo, &ihi,
                scale.data(), &abnrm, rcondeV.data(), rcondvV.data(), work.data(), &lwork, rwork.data(), &info, 1,
                1, 1, 1);
    } catch (const std::bad_alloc&) {
        return 0;
    }
    double negligible = 0.0;
    if (info == 0) {
        // Rounding leaves imaginary parts of a few epsilons of their own
        // magnitude on real eigenvalues. (The matrix norm is no measure for
        // it: one eigenvalue far out would wipe out the imaginary parts of
        // all the small ones.)
        negligible = 16.0 * std::numeric_limits<double>::epsilon();
        for (int i = 0; i < n; ++i) {
            re.values[i] = w[i].real();
            im.values[i] = w[i].imag();
        }
        for (int i = 0; i < n; ++i) {
            for (int j = 0; j < n; ++j) {
                const std::complex<double>& v = vr[(size_t)j * n + i];
                if (vectorsRe) vectorsRe->values[i * n + j] = v.real();
                if (vectorsIm) vectorsIm->values[i * n + j] = v.imag();
            }
        }
    }
    PairConjugates(re, im, vectorsRe, vectorsIm);
    CleanConjugatePairs(re, im, negligible);
    return info == 0 ? 1 : 0;
}
