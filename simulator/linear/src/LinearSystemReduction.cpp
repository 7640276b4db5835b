// Balancing and order reduction: the balanced state space with the
// transfer function of its minimal realization, and the cancellation of
// nearby pole/zero pairs.
#include <cmath>
#include <complex>
#include <vector>

#include "LinearSystemImpl.h"
#include "linear/LinearSystem.h"

using linear_impl::NewMatrix;
using linear_impl::ShowMessage;

namespace {

// The value C (sI - A)^-1 B + D of a single-input single-output state space
// at s, by elimination with partial pivoting; false where sI - A is singular.
bool StateSpaceValue(const MyMatrix& a, const MyMatrix& b, const MyMatrix& c, const MyMatrix& d,
                     std::complex<double> s, std::complex<double>& value) {
    const int n = a.rows;
    std::vector<std::complex<double>> m((size_t)n * n), x(n);
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) m[(size_t)i * n + j] = (i == j ? s : 0.0) - a.GetAt(i, j);
        x[i] = b.values[i];
    }
    for (int k = 0; k < n; ++k) {
        int pivot = k;
        for (int i = k + 1; i < n; ++i) {
            if (std::abs(m[(size_t)i * n + k]) > std::abs(m[(size_t)pivot * n + k])) pivot = i;
        }
        if (m[(size_t)pivot * n + k] == 0.0) return false;
        if (pivot != k) {
            for (int j = 0; j < n; ++j) std::swap(m[(size_t)k * n + j], m[(size_t)pivot * n + j]);
            std::swap(x[k], x[pivot]);
        }
        for (int i = k + 1; i < n; ++i) {
            const std::complex<double> f = m[(size_t)i * n + k] / m[(size_t)k * n + k];
            for (int j = k; j < n; ++j) m[(size_t)i * n + j] -= f * m[(size_t)k * n + j];
            x[i] -= f * x[k];
        }
    }
    for (int k = n - 1; k >= 0; --k) {
        for (int j = k + 1; j < n; ++j) x[k] -= m[(size_t)k * n + j] * x[j];
        x[k] /= m[(size_t)k * n + k];
    }
    value = d.GetElementCount() > 0 ? d.GetScalar() : 0.0;
    for (int j = 0; j < n; ++j) value += c.values[j] * x[j];
    return std::isfinite(value.real()) && std::isfinite(value.imag());
}

// Whether num/den (highest power first) takes the values of the state space
// at three frequencies around the moduli of its eigenvalues, to 1e-6. The
// minimal realization of a state space of high order can come back with
// zeros that its rank decisions invented and a gain that makes up for them
// at one point only: the balanced 12th-order canonical form of
// (s + 3)(s + 7) / ((s + 0.5)(s + 1) ... (s + 6)) read 3e5 at 1 rad/s where
// the system has 3e-5.
bool TransferMatchesStateSpace(const MyMatrix& a, const MyMatrix& b, const MyMatrix& c, const MyMatrix& d,
                               const std::vector<double>& num, const std::vector<double>& den) {
    const int n = a.rows;
    MyMatrix re(n, 1), im(n, 1);
    double logSum = 0.0;
    int count = 0;
    if (a.Eigenvalues(re, im)) {
        for (int i = 0; i < n; ++i) {
            const double modulus = std::hypot(re.values[i], im.values[i]);
            if (modulus > 0.0 && std::isfinite(modulus)) {
                logSum += std::log(modulus);
                ++count;
            }
        }
    }
    const double scale = count > 0 ? std::exp(logSum / count) : 1.0;
    for (double factor : {0.1093, 1.071, 10.37}) {
        const std::complex<double> s(0.0, scale * factor);
        std::complex<double> expected, n0 = 0.0, d0 = 0.0;
        if (!StateSpaceValue(a, b, c, d, s, expected)) continue;
        for (double x : num) n0 = n0 * s + x;
        for (double x : den) d0 = d0 * s + x;
        if (d0 == 0.0) continue;
        const std::complex<double> value = n0 / d0;
        if (!(std::abs(value - expected) <= 1e-6 * std::fmax(std::abs(value), std::abs(expected)))) return false;
    }
    return true;
}

}  // namespace

int LinearSystem::BalanceABCD() {
    if (stateOrder == 0 || !matrixA || !matrixB || !matrixC || !matrixD) return 0;
    MyMatrix a(*matrixA), b(*matrixB), c(*matrixC);
    if (linear_impl::BalanceABC(a, b, c) != 0) return 0;
    matrixA->CopyValues(a);
    matrixB->CopyValues(b);
    matrixC->CopyValues(c);
    if (!StateSpaceToTransfer(1)) return 0;
    return StateSpaceToZerosPoles();
}

int LinearSystem::StateSpaceToTransfer(int rebuild) {
    if (!matrixA || !matrixB || !matrixC || !matrixD) {
        ShowMessage(L"No matrices available");
        return 0;
    }
    if (matrixA->rows <= 0) {
        delete numerator;
        delete denominator;
        numerator = NewMatrix(1, 1);
        denominator = NewMatrix(1, 1);
        numerator->values[0] = matrixD->GetScalar();
        denominator->values[0] = 1.0;
        transferOrder = 0;
        return 1;
    }
    std::vector<double> num, den;
    // A rank tolerance that is not a finite number selects the routine's own
    // default, as one of 0 or less does: NaN or infinity took every state as
    // negligible and left the transfer function 0.
    const double rankTolerance = std::isfinite(tolerance) ? tolerance : 0.0;
    int info = linear_impl::MinimalTransfer(*matrixA, *matrixB, *matrixC, *matrixD, rankTolerance, num, den);
    if (info != 0) {
        if (info == 1)
            ShowMessage(L"the QR algorithm failed to converge when trying to\ncompute the zeros of a transfer function", true);
        else if (info == 2)
            ShowMessage(L"the QR algorithm failed to converge when trying to\ncompute the poles of a transfer function", true);
        else
            ShowMessage(L"Error obtaining Transfer function from ABCD matrices", true);
        delete numerator;
        delete denominator;
        numerator = denominator = nullptr;
        return 0;
    }
    if (!TransferMatchesStateSpace(*matrixA, *matrixB, *matrixC, *matrixD, num, den)) {
        // The transfer function of the state space as it stands, from its
        // zeros, poles and gain, as the state-space setter derives it.
        if (StateSpaceToZerosPoles() && ZerosPolesToTransfer(gain, 0)) return 1;
        delete numerator;
        delete denominator;
        numerator = denominator = nullptr;
        return 0;
    }
    int oldOrder = stateOrder;
    transferOrder = (int)den.size() - 1;
    delete numerator;
    delete denominator;
    numerator = NewMatrix(transferOrder + 1, 1);
    denominator = NewMatrix(transferOrder + 1, 1);
    numerator->SetValues(num.data());
    denominator->SetValues(den.data());
    if (transferOrder != oldOrder && rebuild) TransferToStateSpace();
    return 1;
}

int LinearSystem::ReduceSystem(double reduceTolerance) {
    if (stateOrder == 0) return 0;
    // The gain to rebuild with: the leading-coefficient ratio, else the
    // lowest-order one.
    double g = GetRootLocusGain();
    int kind = 0;
    if (g == 0.0 || !(std::fabs(g) <= 1e10)) {
        g = GetSystemGain();
        kind = 1;
    }

    bool changed = false;
    int nz = zeros.GetCount(), np = poles.GetCount();
    for (int i = 0; i < nz; ++i) {
        Complex* z = zeros[i];
        for (int j = 0; j < np; ++j) {
            Complex* p = poles[j];
            if (!p) continue;
            if (std::hypot(z->re - p->re, z->im - p->im) < reduceTolerance) {
                delete z;
                delete p;
                zeros[i] = nullptr;
                poles[j] = nullptr;
                changed = true;
                break;
            }
        }
    }
    for (MyArray<Complex*>* list : {&zeros, &poles}) {
        for (int i = list->GetCount() - 1; i >= 0; --i) {
            if (!(*list)[i]) list->RemoveAt(i);
        }
    }
    // A complex root whose conjugate was cancelled against a real root (a
    // double real root that the eigenvalues split into a close pair, such as
    // the poles of (s + 1)^2) lies within the tolerance of the real axis: it
    // keeps its real part, so that the lists stay pairs of conjugates.
    for (MyArray<Complex*>* list : {&zeros, &poles}) {
        const int count = list->GetCount();
        for (int i = 0; i < count; ++i) {
            Complex* r = (*list)[i];
            if (r->im == 0.0) continue;
            const Complex* next = i + 1 < count ? (*list)[i + 1] : nullptr;
            if (next && linear_impl::IsConjugate(r->re, r->im, next->re, next->im)) {
                ++i;
            } else if (std::fabs(r->im) < reduceTolerance) {
                r->im = 0.0;
                changed = true;
            }
        }
    }
    for (MyArray<Complex*>* list : {&poles, &zeros}) {
        for (int i = 0; i < list->GetCount(); ++i) {
            Complex* r = (*list)[i];
            if (std::hypot(r->re, r->im) < reduceTolerance && (r->re != 0.0 || r->im != 0.0)) {
                r->re = 0.0;
                r->im = 0.0;
                changed = true;
            }
        }
    }
    if (!changed) return 1;
    poleCount = poles.GetCount();
    if (!ZerosPolesToTransfer(g, kind)) return 0;
    if (!TransferToStateSpace()) return 0;
    return BuildContinuousEquivalent();
}
