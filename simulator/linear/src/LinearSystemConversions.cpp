// Conversions between the three representations of a linear system: zeros
// and poles to the transfer function, the transfer function to the
// controller canonical state space, and the state space to zeros, poles and
// gain.
#include <cmath>
#include <vector>

#include "LinearSystemImpl.h"
#include "linear/LinearSystem.h"
#include "linear/ZerosPoles.h"

using linear_impl::NewCopy;
using linear_impl::NewMatrix;
using linear_impl::ShowMessage;
using linear_impl::kNoMatrices;
using linear_impl::kNoTransferFunction;
using linear_impl::kIncorrectTransferFunction;
using linear_impl::kUnpairedRoots;
using linear_impl::kZerosPolesFailed;

namespace {


// The monic polynomial of a root list: a real root gives (s - re), a complex
// root and its conjugate (the next entry) give s^2 - 2 re s + re^2 + im^2.
// 0 when a complex root is not followed by its conjugate.
int RootsToPolynom(const MyArray<Complex*>& roots, Polynom& p) {
    p.SetOne();
    int n = roots.GetCount();
    int i = 0;
    while (i < n) {
        const Complex& r = *roots[i];
        Polynom factor(-1);
        if (r.im == 0.0) {
            const double c[] = {1.0, -r.re};
            factor.SetCoefficients(c, 2);
            i += 1;
        } else {
            if (i + 1 >= n) return 0;
            const Complex& q = *roots[i + 1];
            if (!linear_impl::IsConjugate(r.re, r.im, q.re, q.im)) return 0;
            const double c[] = {1.0, -2.0 * r.re, r.re * r.re + r.im * r.im};
            factor.SetCoefficients(c, 3);
            i += 2;
        }
        p.Multiply(factor);
    }
    return 1;
}

// The last non-zero coefficient (0 when there is none).
double LastNonZero(const Polynom& p) {
    for (int i = p.GetNrCoefs() - 1; i >= 0; --i) {
        double c = (*p.GetCoefficients())[i];
        if (c != 0.0) return c;
    }
    return 0.0;
}

}  // namespace

int LinearSystem::ZerosPolesToTransfer(double gainValue, int gainKind) {
    Polynom z, p;
    if (!RootsToPolynom(zeros, z) || !RootsToPolynom(poles, p)) {
        ShowMessage(kUnpairedRoots);
        return 0;
    }
    int nz = z.GetNrCoefs() - 1, np = p.GetNrCoefs() - 1;
    delete numerator;
    delete denominator;
    transferOrder = nz > np ? nz : np;
    numerator = NewMatrix(transferOrder + 1, 1);
    denominator = NewMatrix(transferOrder + 1, 1);
    double f = gainValue;
    if (gainKind == 1) f = gainValue * LastNonZero(p) / LastNonZero(z);
    for (int i = 0; i <= nz; ++i) numerator->values[transferOrder - nz + i] = f * (*z.GetCoefficients())[i];
    for (int i = 0; i <= np; ++i) denominator->values[transferOrder - np + i] = (*p.GetCoefficients())[i];
    return 1;
}

int LinearSystem::TransferToStateSpace() {
    for (MyMatrix** m : {&matrixA, &matrixB, &matrixC, &matrixD}) {
        delete *m;
        *m = nullptr;
    }
    stateOrder = 0;
    if (!numerator || !denominator || numerator->GetElementCount() == 0 || denominator->GetElementCount() == 0) {
        ShowMessage(kNoTransferFunction);
        return 0;
    }
    int length = numerator->GetElementCount();
    if (denominator->GetElementCount() != length) {
        ShowMessage(kIncorrectTransferFunction);
        return 0;
    }
    int n = length - 1;
    std::vector<double> N(numerator->values, numerator->values + length);
    std::vector<double> D(denominator->values, denominator->values + length);

    bool allZero = true, equal = true;
    for (int k = 0; k <= n; ++k) {
        if (N[k] != 0.0) allZero = false;
        if (N[k] != D[k]) equal = false;
    }
    if (n > 0 && (allZero || equal)) {
        matrixA = NewMatrix(0, 1);
        matrixB = NewMatrix(0, 1);
        matrixC = NewMatrix(0, 1);
        matrixD = NewMatrix(1, 1);
        matrixD->values[0] = allZero ? 0.0 : 1.0;
        return 1;
    }
    // A leading denominator coefficient of 0 is an improper or degenerate
    // transfer function that has no state space of this order.
    if (D[0] == 0.0) {
        ShowMessage(kIncorrectTransferFunction);
        return 0;
    }
    stateOrder = n;
    if (n == 0) {
        matrixA = NewMatrix(0, 1);
        matrixB = NewMatrix(0, 1);
        matrixC = NewMatrix(0, 1);
        matrixD = NewMatrix(1, 1);
        matrixD->values[0] = N[0] / D[0];
        return 1;
    }

    double lN = N[n];
    for (int k = 0; k < n; ++k) {
        if (N[k] != 0.0) {
            lN = N[k];
            break;
        }
    }
    double lD = D[0];
    double r = lN / lD;
    for (int k = 0; k <= n; ++k) {
        N[k] /= lN;
        D[k] /= lD;
    }
    double b0 = N[0];

    matrixA = NewMatrix(n, n);
    matrixB = NewMatrix(n, 1);
    matrixC = NewMatrix(1, n);
    matrixD = NewMatrix(1, 1);
    for (int k = 0; k + 1 < n; ++k) matrixA->SetAt(1.0, k, k + 1);
    for (int j = 0; j < n; ++j) matrixA->SetAt(-D[n - j], n - 1, j);
    matrixB->values[n - 1] = r;
    for (int j = 0; j < n; ++j) matrixC->values[j] = N[n - j] - D[n - j] * b0;
    matrixD->values[0] = r * b0;
    return 1;
}

int LinearSystem::StateSpaceToZerosPoles() {
    if (!matrixA || !matrixB || !matrixC || !matrixD) {
        ShowMessage(kNoMatrices);
        return 0;
    }
    DeleteRoots();
    int n = matrixA->rows;
    if (n <= 0) {
        gain = matrixD->GetScalar();
        poleCount = 0;
        return 1;
    }
    MyMatrix a(*matrixA), b(*matrixB), c(*matrixC), d(*matrixD);
    if (linear_impl::BalanceABC(a, b, c) != 0) {
        a.CopyValues(*matrixA);
        b.CopyValues(*matrixB);
        c.CopyValues(*matrixC);
    }
    MyMatrix re(n, 1), im(n, 1);
    // Without eigenvalues (a value that is not finite, LAPACK failing) there
    // are no poles to report.
    if (!a.Eigenvalues(re, im)) {
        ShowMessage(kZerosPolesFailed);
        return 0;
    }
    for (int i = 0; i < n; ++i) poles.Add(new Complex(re.values[i], im.values[i]));
    poleCount = n;
    if (StateSpaceZerosAndGain(a, b, c, d.GetScalar(), poles, zeros, gain) < 0) {
        ShowMessage(kZerosPolesFailed);
        return 0;
    }
    return 1;
}
