// Linear algebra of the modified extended BDF solver: the dense LU pair in
// its fixed order of operations (results repeat to the last bit), the band
// pair over LAPACK, and the formation of the iteration matrix.
#include <algorithm>
#include <cmath>

#include "engine/MebdfiRoutines.h"

extern "C" {
// LAPACK: LU factorisation and solve of a general band matrix.
void dgbtrf_(const int* m, const int* n, const int* kl, const int* ku, double* ab, const int* ldab,
             int* ipiv, int* info);
void dgbtrs_(const char* trans, const int* n, const int* kl, const int* ku, const int* nrhs,
             const double* ab, const int* ldab, const int* ipiv, double* b, const int* ldb,
             int* info, size_t transLength);
}

namespace {

// The increments of the columns differenced by the dense or sparse kind:
// sqrt(eps), or less for an unknown whose size, change over the step (con y')
// and error scale rtol |y| + atol all lie below it: sqrt(eps) of the larger of
// its size and change, and no less than its error scale. A fixed sqrt(eps) is
// far larger than an unknown that lives near 1e-13 with a small tolerance
// (Robertson's y2 late in a long run): the column of its quadratic term came
// out wrong by more than the iteration matrix's own scale, and the corrector
// failed or settled off the solution. The error scale keeps the increment of
// an unknown at 0 large enough for rows that add it to values of 1. Where y
// or y' would not move by the increment (a large value absorbs it whole and
// the column would come out zero), it takes the same share of the column's
// own size.
struct ColumnIncrements {
    double srur;
    int itol;
    const double* rtol;
    const double* atol;

    // rtol |y| + atol of unknown i by the tolerance kind (kind 1 weighs by
    // the largest values and has no scale of its own: sqrt(eps) stands).
    double Scale(int i, double y) const {
        switch (itol) {
            case 2: return rtol[0] * std::fabs(y) + atol[0];
            case 3: return rtol[0] * std::fabs(y) + atol[i];
            case 4: return rtol[i] * std::fabs(y) + atol[0];
            case 5: return rtol[i] * std::fabs(y) + atol[i];
            default: return srur;
        }
    }

    double Of(int i, double y, double yprime, double con) const {
        const double size = std::max(std::fabs(y), std::fabs(con * yprime));
        double delta = std::min(srur, std::max(srur * size, Scale(i, y)));
        if (!(delta > 0.0) || !std::isfinite(delta)) delta = srur;
        if (y + delta != y && yprime + delta / con != yprime) return delta;
        return srur * std::max(size, 1.0);
    }
};

// A(i, j), 1-based, leading dimension ld.
inline double& At(double* a, int ld, int i, int j) { return a[(i - 1) + static_cast<long>(j - 1) * ld]; }
inline double At(const double* a, int ld, int i, int j) {
    return a[(i - 1) + static_cast<long>(j - 1) * ld];
}

// The sparse iteration matrix of kind 2: the undecomposed copy restored, or
// formed by differences one column group at a time, each unknown moved by
// the full kind's increment; then factorised (ier 1 when singular).
void FormSparseMatrix(MebdfiContext& context, MebdfiSparseMatrix& m, double* y, double* yprime, int* n,
                      double* t, const ColumnIncrements& increments, double* con, int* ier, MebdfiResidual residual,
                      int* renew, double* g, double* gtilde, double* s, double* sprime, int* njac, int* nresid,
                      int* ipar, double* rpar, int* ierr) {
    const SparsePattern& p = m.pattern;
    if (*renew == 0) {
        m.values = m.copy;
    } else {
        *njac = *njac + 1;
        m.values.assign(p.rows.size(), 0.0);
        residual(context.user, n, t, y, g, yprime, ipar, rpar, ierr);
        *nresid = *nresid + 1;
        for (int group = 0; group < m.groups.count; ++group) {
            const int first = m.groups.start[size_t(group)];
            const int last = m.groups.start[size_t(group) + 1];
            for (int k = first; k < last; ++k) {
                const int c = m.groups.columns[size_t(k)];
                s[c] = y[c];
                sprime[c] = yprime[c];
                const double delta = increments.Of(c, y[c], yprime[c], *con);
                y[c] = y[c] + delta;
                yprime[c] = yprime[c] + delta / *con;
            }
            residual(context.user, n, t, y, gtilde, yprime, ipar, rpar, ierr);
            *nresid = *nresid + 1;
            for (int k = first; k < last; ++k) {
                const int c = m.groups.columns[size_t(k)];
                y[c] = s[c];
                yprime[c] = sprime[c];
                const double delta = increments.Of(c, y[c], yprime[c], *con);
                for (int e = p.columnStart[size_t(c)]; e < p.columnStart[size_t(c) + 1]; ++e) {
                    const int row = p.rows[size_t(e)];
                    m.values[size_t(e)] = (gtilde[row] - g[row]) / delta;
                }
            }
        }
        m.copy = m.values;
    }
    *ier = m.lu.Factor(p, m.values.data()) ? 0 : 1;
}

}  // namespace

int MebdfiDecomposeFull(int* n, int* ndim, double* a, int* ip, int* ier) {
    const int nn = *n;
    const int ld = *ndim;
    *ier = 0;
    ip[nn - 1] = 1;
    int k = 1;
    if (nn != 1) {
        for (k = 1; k <= nn - 1; ++k) {
            int m = k;
            for (int i = k + 1; i <= nn; ++i) {
                if (std::fabs(At(a, ld, i, k)) > std::fabs(At(a, ld, m, k))) m = i;
            }
            ip[k - 1] = m;
            double t = At(a, ld, m, k);
            if (m != k) {
                ip[nn - 1] = -ip[nn - 1];
                At(a, ld, m, k) = At(a, ld, k, k);
                At(a, ld, k, k) = t;
            }
            if (t == 0.0) {
                *ier = k;
                ip[nn - 1] = 0;
                return 0;
            }
            t = 1.0 / t;
            for (int i = k + 1; i <= nn; ++i) At(a, ld, i, k) = -At(a, ld, i, k) * t;
            for (int j = k + 1; j <= nn; ++j) {
                t = At(a, ld, m, j);
                At(a, ld, m, j) = At(a, ld, k, j);
                At(a, ld, k, j) = t;
                if (t != 0.0) {
                    for (int i = k + 1; i <= nn; ++i) At(a, ld, i, j) = At(a, ld, i, j) + At(a, ld, i, k) * t;
                }
            }
        }
    }
    k = nn;
    if (At(a, ld, nn, nn) == 0.0) {
        *ier = k;
        ip[nn - 1] = 0;
    }
    return 0;
}

int MebdfiSolveFull(int* n, int* ndim, const double* a, double* b, const int* ip) {
    const int nn = *n;
    const int ld = *ndim;
    if (nn != 1) {
        for (int k = 1; k <= nn - 1; ++k) {
            const int m = ip[k - 1];
            const double t = b[m - 1];
            b[m - 1] = b[k - 1];
            b[k - 1] = t;
            for (int i = k + 1; i <= nn; ++i) b[i - 1] = b[i - 1] + At(a, ld, i, k) * t;
        }
        for (int k = nn; k >= 2; --k) {
            b[k - 1] = b[k - 1] / At(a, ld, k, k);
            const double t = -b[k - 1];
            for (int i = 1; i <= k - 1; ++i) b[i - 1] = b[i - 1] + At(a, ld, i, k) * t;
        }
    }
    b[0] = b[0] / At(a, ld, 1, 1);
    return 0;
}

int MebdfiDecomposeBand(double* abd, int* lda, int* n, int* ml, int* mu, int* ipvt, int* info) {
    dgbtrf_(n, n, ml, mu, abd, lda, ipvt, info);
    if (*info < 0) *info = 0;  // argument errors cannot arise from the solver's own calls
    return 0;
}

int MebdfiSolveBand(double* abd, int* lda, int* n, int* ml, int* mu, int* ipvt, double* b,
                    int* job) {
    const int one = 1;
    int info = 0;
    const char trans = *job == 0 ? 'N' : 'T';
    dgbtrs_(&trans, n, ml, mu, &one, abd, lda, ipvt, b, n, &info, 1);
    return 0;
}

int MebdfiFormMatrix(MebdfiContext& context, double* y, double* yprime, int* n, double* h,
                     double* t, double* uround, double* epsjac, double* con, int* mode, int* mbnd,
                     int* ier, MebdfiJacobian jacobian, MebdfiResidual residual, int* renew,
                     double* w, double* s, double* g, double* sprime, double* p, double* pcopy,
                     double* gtilde, int* ip, int* itol, double* rtol, double* atol,
                     int* nmatform, int* njac, int* nresid, int* ndecomp, int* ipar, double* rpar,
                     int* ierr) {
    const int nn = *n;
    const int ml = mbnd[0];
    const int mu = mbnd[1];
    const int stride = mbnd[2];
    const int lda = mbnd[3];
    const bool banded = *mode == 3 || *mode == 4;
    *nmatform = *nmatform + 1;
    if (context.sparse && *mode == 2) {
        const ColumnIncrements increments{*epsjac, *itol, rtol, atol};
        FormSparseMatrix(context, *context.sparse, y, yprime, n, t, increments, con, ier, residual, renew, g, gtilde,
                         s, sprime, njac, nresid, ipar, rpar, ierr);
        *ndecomp = *ndecomp + 1;
        return 0;
    }

    if (*renew == 0) {
        // Restore the undecomposed copy.
        if (!banded) {
            const long count = static_cast<long>(nn) * nn;
            for (long k = 0; k < count; ++k) p[k] = pcopy[k];
        } else {
            // Mode 3 keeps the compact band in the copy: shift it down as the
            // formation does, so a restore gives the same matrix.
            const int shift = *mode == 3 ? ml : 0;
            for (int j = 1; j <= nn; ++j) {
                for (int r = ml + 1; r <= lda; ++r) At(p, lda, r, j) = At(pcopy, lda, r - shift, j);
            }
        }
    } else if (*mode == 2 || *mode == 4) {
        *njac = *njac + 1;
        // Weights for the increments (y with its sign).
        switch (*itol) {
            case 2:
                for (int i = 0; i < nn; ++i) w[i] = rtol[0] * y[i] + atol[0];
                break;
            case 3:
                for (int i = 0; i < nn; ++i) w[i] = rtol[0] * y[i] + atol[i];
                break;
            case 4:
                for (int i = 0; i < nn; ++i) w[i] = rtol[i] * y[i] + atol[0];
                break;
            case 5:
                for (int i = 0; i < nn; ++i) w[i] = rtol[i] * y[i] + atol[i];
                break;
            default:
                break;
        }
        double d = 0.0;
        for (int i = 0; i < nn; ++i) d = d + (yprime[i] * w[i]) * (yprime[i] * w[i]);
        if (*itol == 1) d = d * (rtol[0] * rtol[0]);
        double r0 = std::fabs(*h) * (std::sqrt(d) / nn) * nn * 1000.0 * *uround;
        if (r0 == 0.0) r0 = *epsjac;

        residual(context.user, n, t, y, g, yprime, ipar, rpar, ierr);
        *nresid = *nresid + 1;
        if (*mode == 2) {
            const ColumnIncrements increments{*epsjac, *itol, rtol, atol};
            for (int j = 1; j <= nn; ++j) {
                const double keptY = y[j - 1];
                const double keptYp = yprime[j - 1];
                const double delta = increments.Of(j - 1, keptY, keptYp, *con);
                y[j - 1] = y[j - 1] + delta;
                yprime[j - 1] = yprime[j - 1] + delta / *con;
                residual(context.user, n, t, y, gtilde, yprime, ipar, rpar, ierr);
                for (int i = 1; i <= nn; ++i) {
                    At(pcopy, nn, i, j) = (gtilde[i - 1] - g[i - 1]) / delta;
                    At(p, nn, i, j) = At(pcopy, nn, i, j);
                }
                y[j - 1] = keptY;
                yprime[j - 1] = keptYp;
            }
            *nresid = *nresid + nn;
        } else {
            auto increment = [&](int c) {
                const double scaled = *itol == 1 ? r0 / (w[c - 1] * rtol[0]) : r0 / w[c - 1];
                return std::max(*epsjac * std::fabs(y[c - 1]), scaled);
            };
            const int groups = std::min(stride, nn);
            for (int j = 1; j <= groups; ++j) {
                for (int c = j; c <= nn; c += stride) {
                    s[c - 1] = y[c - 1];
                    sprime[c - 1] = yprime[c - 1];
                    const double delta = increment(c);
                    y[c - 1] = y[c - 1] + delta;
                    yprime[c - 1] = yprime[c - 1] + delta / *con;
                }
                residual(context.user, n, t, y, gtilde, yprime, ipar, rpar, ierr);
                for (int c = j; c <= nn; c += stride) {
                    y[c - 1] = s[c - 1];
                    yprime[c - 1] = sprime[c - 1];
                    const double delta = increment(c);
                    const int first = std::max(1, c - mu);
                    const int last = std::min(nn, c + ml);
                    for (int i = first; i <= last; ++i) {
                        const int row = i - c + lda - ml;
                        At(pcopy, lda, row, c) = (gtilde[i - 1] - g[i - 1]) / delta;
                        At(p, lda, row, c) = At(pcopy, lda, row, c);
                    }
                }
            }
            *nresid = *nresid + stride;
        }
    } else if (*mode == 1) {
        *njac = *njac + 1;
        jacobian(context.user, t, y, pcopy, n, yprime, n, con, ipar, rpar, ierr);
        const long count = static_cast<long>(nn) * nn;
        for (long k = 0; k < count; ++k) p[k] = pcopy[k];
    } else {
        *njac = *njac + 1;
        jacobian(context.user, t, y, pcopy, n, yprime, mbnd + 3, con, ipar, rpar, ierr);
        for (int j = 1; j <= nn; ++j) {
            for (int r = ml + 1; r <= lda; ++r) At(p, lda, r, j) = At(pcopy, lda, r - ml, j);
        }
    }

    if (banded) {
        MebdfiDecomposeBand(p, mbnd + 3, n, mbnd, mbnd + 1, ip, ier);
    } else {
        MebdfiDecomposeFull(n, n, p, ip, ier);
    }
    *ndecomp = *ndecomp + 1;
    return 0;
}
