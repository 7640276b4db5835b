// Balancing and order reduction: the balanced state space with the
// transfer function of its minimal realization, and the cancellation of
// nearby pole/zero pairs.
#include <cmath>
#include <vector>

#include "LinearSystemImpl.h"
#include "linear/LinearSystem.h"

using linear_impl::NewMatrix;
using linear_impl::ShowMessage;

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
