// Zeros and gain of a single-input single-output state space, the monic
// polynomial of complex roots and the roots of a real polynomial.
#include "linear/ZerosPoles.h"

#include <cmath>
#include <complex>
#include <limits>
#include <vector>

namespace {

bool AllFinite(const MyMatrix& m) {
    for (int i = 0; i < m.GetElementCount(); ++i) {
        if (!std::isfinite(m.values[i])) return false;
    }
    return true;
}

}  // namespace

void PolynomFromComplexRoots(const MyMatrix& rootRe, const MyMatrix& rootIm, MyMatrix& coefRe, MyMatrix& coefIm) {
    int n = rootRe.GetElementCount();
    std::vector<std::complex<double>> c(n + 1, 0.0);
    c[0] = 1.0;
    for (int k = 0; k < n; ++k) {
        std::complex<double> lambda(rootRe.values[k], rootIm.values[k]);
        for (int i = k + 1; i >= 1; --i) c[i] = c[i] - lambda * c[i - 1];
    }
    for (int i = 0; i <= n; ++i) {
        coefRe.values[i] = c[i].real();
        coefIm.values[i] = c[i].imag();
    }
}

int PolynomRoots(const MyMatrix& coefficients, MyMatrix& rootRe, MyMatrix& rootIm) {
    int length = coefficients.GetElementCount();
    const double* h = coefficients.values;
    int first = -1, last = -1;
    for (int i = 0; i < length; ++i) {
        if (h[i] != 0.0) {
            if (first < 0) first = i;
            last = i;
        }
    }
    if (first < 0) return 0;
    int atZero = length - 1 - last;
    for (int i = 0; i < atZero; ++i) {
        rootRe.values[i] = 0.0;
        rootIm.values[i] = 0.0;
    }
    int m = last - first;
    if (m > 0) {
        MyMatrix companion(m, m);
        for (int i = 0; i < m; ++i) companion.SetAt(-h[first + i + 1] / h[first], 0, i);
        for (int i = 1; i < m; ++i) companion.SetAt(1.0, i, i - 1);
        MyMatrix re(m, 1), im(m, 1);
        companion.Eigenvalues(re, im);
        for (int i = 0; i < m; ++i) {
            rootRe.values[atZero + i] = re.values[i];
            rootIm.values[atZero + i] = im.values[i];
        }
    }
    return length - 1 - first;
}

int StateSpaceZerosAndGain(const MyMatrix& a, const MyMatrix& b, const MyMatrix& c, double d,
                           const MyArray<Complex*>& poles, MyArray<Complex*>& zeros, double& gain) {
    int n = a.rows;
    // A D of (almost) 0 is perturbed by a power of two so that A - B C / D
    // exists; the perturbation is taken out of the numerator again below.
    double e = 0.0;
    if (std::fabs(d) < 1e-7) {
        double x = b.SpectralNorm() * 1e-4 * c.SpectralNorm() / (a.ColumnSumNorm() + 1.0);
        int k = 0;
        double mantissa = std::frexp(x, &k);
        if (mantissa == 0.5) k -= 1;
        if (!std::isfinite(mantissa)) k = 0;
        e = std::ldexp(1.0, k);
        if (d < 0.0) e = -e;
    }
    double dp = d + e;

    // M = A - B C / dp.
    MyMatrix m(n, n);
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) m.SetAt(a.GetAt(i, j) - b.values[i] * c.values[j] / dp, i, j);
    }
    MyMatrix zeroRe(n, 1), zeroIm(n, 1);
    if (!m.Eigenvalues(zeroRe, zeroIm)) return -1;

    MyMatrix poleRe(n, 1), poleIm(n, 1);
    if (poles.GetCount() == n) {
        for (int i = 0; i < n; ++i) {
            poleRe.values[i] = poles[i]->re;
            poleIm.values[i] = poles[i]->im;
        }
    } else {
        a.Eigenvalues(poleRe, poleIm);
    }

    if (e == 0.0) {
        for (int i = 0; i < n; ++i) zeros.Add(new Complex(zeroRe.values[i], zeroIm.values[i]));
        gain = dp;
        return 1;
    }

    MyMatrix zRe(n + 1, 1), zIm(n + 1, 1), pRe(n + 1, 1), pIm(n + 1, 1);
    PolynomFromComplexRoots(zeroRe, zeroIm, zRe, zIm);
    PolynomFromComplexRoots(poleRe, poleIm, pRe, pIm);
    if (!AllFinite(zRe) || !AllFinite(zIm) || !AllFinite(pRe) || !AllFinite(pIm)) return -2;
    std::vector<double> num(n + 1);
    for (int i = 0; i <= n; ++i) num[i] = dp * zRe.values[i] - e * pRe.values[i];

    int r = 0;
    if (d == 0.0) {
        // The relative degree: the first r with the Markov parameter
        // C A^(r-1) B not 0. One that is within the rounding of its factors
        // (16 n epsilon |C| |A^(r-1) B|) and negligible beside a later one
        // (1e-12 of it, each taken on A / |A| so that they compare without
        // the growth of the powers) counts as 0: a state space that a
        // transformation made, such as the continuous image of a discrete
        // system, carries its vanishing leading coefficients as rounding,
        // which would put zeros at 1e17. A system of high order has true
        // Markov parameters far below |C| |A^(r-1) B| (1e-27 of it for 22
        // poles) that later ones do not dwarf; taken as rounding, they left
        // it without zeros and with the gain 0.
        double alpha = a.ColumnSumNorm();
        if (!(alpha > 0.0) || !std::isfinite(alpha)) alpha = 1.0;
        double cNorm = 0.0;
        for (int j = 0; j < n; ++j) cNorm += c.values[j] * c.values[j];
        cNorm = std::sqrt(cNorm);
        const double roundoff = 16.0 * n * std::numeric_limits<double>::epsilon();
        std::vector<double> markov(n + 1, 0.0), bound(n + 1, 0.0);  // index k: C (A / alpha)^(k-1) B
        std::vector<double> v(b.values, b.values + n);
        for (int k = 1; k <= n; ++k) {
            double cv = 0.0, vNorm = 0.0;
            for (int j = 0; j < n; ++j) {
                cv += c.values[j] * v[j];
                vNorm += v[j] * v[j];
            }
            markov[k] = cv;
            bound[k] = roundoff * cNorm * std::sqrt(vNorm);
            std::vector<double> next(n, 0.0);
            for (int i = 0; i < n; ++i) {
                for (int j = 0; j < n; ++j) next[i] += a.GetAt(i, j) / alpha * v[j];
            }
            v.swap(next);
        }
        r = 1;
        while (r < n + 1) {
            const double h = std::fabs(markov[r]);
            if (h != 0.0) {
                double later = 0.0;
                for (int k = r + 1; k <= n; ++k) later = std::fmax(later, std::fabs(markov[k]));
                if (h > bound[r] || h > 1e-12 * later) break;
            }
            ++r;
        }
    }
    int kept = n + 1 - r;
    gain = 0.0;
    if (kept <= 0) return 1;  // H is identically 0: no zeros, gain 0
    MyMatrix trimmed(kept, 1);
    for (int i = 0; i < kept; ++i) trimmed.values[i] = num[r + i];
    for (int i = 0; i < kept; ++i) {
        if (trimmed.values[i] != 0.0) {
            gain = trimmed.values[i];
            break;
        }
    }
    MyMatrix rootRe(kept > 1 ? kept - 1 : 0, 1), rootIm(kept > 1 ? kept - 1 : 0, 1);
    int count = PolynomRoots(trimmed, rootRe, rootIm);
    for (int i = 0; i < count; ++i) zeros.Add(new Complex(rootRe.values[i], rootIm.values[i]));
    return 1;
}
