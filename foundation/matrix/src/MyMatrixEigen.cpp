// Eigenvalues of a general real matrix (through LAPACK's expert driver for
// complex matrices, or for real ones where that leaves a complex eigenvalue
// without its conjugate), with conjugate pairs put side by side and cleaned
// so that the two members of a pair have equal magnitudes of their parts.
#include <algorithm>
#include <cmath>
#include <complex>
#include <limits>
#include <new>
#include <vector>

#include "MyMatrixImpl.h"
#include "foundation/MyMatrix.h"

extern "C" {
// LAPACK: eigenvalues, eigenvectors and condition numbers of a real general matrix.
void dgeevx_(const char* balanc, const char* jobvl, const char* jobvr, const char* sense, const int* n, double* a,
             const int* lda, double* wr, double* wi, double* vl, const int* ldvl, double* vr, const int* ldvr,
             int* ilo, int* ihi, double* scale, double* abnrm, double* rconde, double* rcondv, double* work,
             const int* lwork, int* iwork, int* info, size_t balancLength, size_t jobvlLength, size_t jobvrLength,
             size_t senseLength);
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

namespace {

// The drivers write the eigenvalues (and the right eigenvectors, when asked
// for) into the outputs and return LAPACK's INFO, or -1 without memory; the
// outputs keep what they held unless INFO is 0. `negligible` receives the
// relative size of the rounding on the imaginary parts of real eigenvalues.
int ComplexDriver(const double* values, int n, MyMatrix& re, MyMatrix& im, MyMatrix* vectorsRe, MyMatrix* vectorsIm,
                  double& negligible) {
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
        return -1;
    }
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
    return info;
}

int RealDriver(const double* values, int n, MyMatrix& re, MyMatrix& im, MyMatrix* vectorsRe, MyMatrix* vectorsIm,
               double& negligible) {
    // The real driver keeps the spectrum of the real matrix symmetric: a
    // complex eigenvalue comes with its exact conjugate also where a multiple
    // root is found only to eps^(1/k). (A complex driver perturbs the two
    // members of a multiple pair apart, so that they no longer pair up.)
    std::vector<double> a, wr, wi, vl, vr, work, scale, rcondeV, rcondvV;
    std::vector<int> iwork;
    int info = 0;
    double abnrm = 0.0;
    try {
        size_t nn = (size_t)n * n;
        a.resize(nn);
        for (int i = 0; i < n; ++i) {
            for (int j = 0; j < n; ++j) a[(size_t)j * n + i] = values[i * n + j];
        }
        wr.resize(n);
        wi.resize(n);
        vl.resize(1);
        vr.resize(nn);
        scale.resize(n);
        rcondeV.resize(n);
        rcondvV.resize(n);
        iwork.resize(2 * (size_t)n);
        int ilo = 0, ihi = 0, lwork = -1, one = 1;
        double query = 0.0;
        dgeevx_("B", "N", "V", "N", &n, a.data(), &n, wr.data(), wi.data(), vl.data(), &one, vr.data(), &n, &ilo,
                &ihi, scale.data(), &abnrm, rcondeV.data(), rcondvV.data(), &query, &lwork, iwork.data(), &info, 1,
                1, 1, 1);
        lwork = info == 0 ? (int)query : 0;
        if (lwork < 3 * n) lwork = 3 * n;
        work.resize(lwork);
        info = 0;
        dgeevx_("B", "N", "V", "N", &n, a.data(), &n, wr.data(), wi.data(), vl.data(), &one, vr.data(), &n, &ilo,
                &ihi, scale.data(), &abnrm, rcondeV.data(), rcondvV.data(), work.data(), &lwork, iwork.data(),
                &info, 1, 1, 1, 1);
    } catch (const std::bad_alloc&) {
        return -1;
    }
    if (info == 0) {
        negligible = 16.0 * std::numeric_limits<double>::epsilon();
        for (int i = 0; i < n; ++i) {
            re.values[i] = wr[i];
            im.values[i] = wi[i];
        }
        // A real eigenvalue j has the real vector in column j; a pair j, j + 1
        // (positive imaginary part first) has u + i v and u - i v with u in
        // column j and v in column j + 1.
        for (int j = 0; j < n; ++j) {
            const double* u = &vr[(size_t)j * n];
            const bool first = wi[j] != 0.0 && j + 1 < n && wi[j] > 0.0;
            const bool second = wi[j] != 0.0 && j > 0 && wi[j] < 0.0;
            for (int i = 0; i < n; ++i) {
                double vRe = u[i], vIm = 0.0;
                if (first) {
                    vIm = vr[(size_t)(j + 1) * n + i];
                } else if (second) {
                    vRe = vr[(size_t)(j - 1) * n + i];
                    vIm = -u[i];
                }
                if (vectorsRe) vectorsRe->values[i * n + j] = vRe;
                if (vectorsIm) vectorsIm->values[i * n + j] = vIm;
            }
        }
    }
    return info;
}

// Whether every complex root is followed by its exact conjugate and no root
// with an imaginary part beyond rounding (in `before`) was made real.
bool ConjugateSymmetric(const MyMatrix& re, const MyMatrix& im, const std::vector<double>& before,
                        const std::vector<double>& magnitudes, double negligible) {
    const int n = re.GetElementCount();
    for (int i = 0; i < n; ++i) {
        if (im.values[i] == 0.0 && std::fabs(before[i]) > std::max(negligible, 1e-12) * magnitudes[i]) return false;
    }
    for (int i = 0; i < n; ++i) {
        if (im.values[i] == 0.0) continue;
        if (i + 1 >= n || re.values[i + 1] != re.values[i] || im.values[i + 1] != -im.values[i]) return false;
        ++i;
    }
    return true;
}

}  // namespace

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
    double negligible = 0.0;
    int info = ComplexDriver(values, n, re, im, vectorsRe, vectorsIm, negligible);
    if (info < 0) return 0;
    if (info != 0) negligible = 0.0;
    PairConjugates(re, im, vectorsRe, vectorsIm);
    std::vector<double> before(im.values, im.values + n), magnitudes(n);
    for (int i = 0; i < n; ++i) magnitudes[i] = std::hypot(re.values[i], im.values[i]);
    CleanConjugatePairs(re, im, negligible);
    if (info == 0 && !ConjugateSymmetric(re, im, before, magnitudes, negligible)) {
        // A multiple pair, found only to eps^(1/k), comes out of the complex
        // driver with its members moved apart, no longer conjugates. The
        // real driver gives every complex eigenvalue with its exact conjugate.
        double realNegligible = 0.0;
        int realInfo = RealDriver(values, n, re, im, vectorsRe, vectorsIm, realNegligible);
        if (realInfo < 0) return 0;
        if (realInfo == 0) {
            PairConjugates(re, im, vectorsRe, vectorsIm);
            CleanConjugatePairs(re, im, realNegligible);
        }
    }
    return info == 0 ? 1 : 0;
}
