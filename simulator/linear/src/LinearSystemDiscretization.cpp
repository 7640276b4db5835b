// Conversion between continuous and discrete time: Forward Euler and
// Backward Difference as substitutions in the transfer function, Tustin as
// the bilinear transformation of the state space; the continuous-time
// equivalent that a discrete system keeps.
#include <cmath>
#include <vector>

#include "LinearSystemImpl.h"
#include "linear/LinearSystem.h"

namespace {

// (a s + b)^k.
Polynom Power(double a, double b, int k) {
    Polynom result;  // 1
    const double c[] = {a, b};
    Polynom factor(-1);
    factor.SetCoefficients(c, 2);
    if (a == 0.0) {
        Polynom constant(-1);
        constant.SetCoefficients(&b, 1);
        factor = constant;
    }
    for (int i = 0; i < k; ++i) result.Multiply(factor);
    return result;
}

// The substitution of one polynomial; n is the order of the transfer function.
Polynom Substitute(const Polynom& p, int method, double T, bool toDiscrete, int n) {
    Polynom sum(-1);
    int count = p.GetNrCoefs();
    for (int i = 0; i < count; ++i) {
        double ci = (*p.GetCoefficients())[count - 1 - i];  // coefficient of the i-th power
        Polynom term;
        if (toDiscrete && method == ForwardEuler) {
            term = Power(1.0, -1.0, i);  // (z - 1)^i
            term.Multiply(ci * std::pow(T, n - i));
        } else if (toDiscrete) {
            term = Power(1.0, -1.0, i);  // (z - 1)^i (T z)^(n - i)
            term.Multiply(Power(T, 0.0, n - i));
            term.Multiply(ci);
        } else if (method == ForwardEuler) {
            term = Power(T, 1.0, i);  // (T s + 1)^i
            term.Multiply(ci);
        } else {
            term = Power(-T, 1.0, n - i);  // (1 - T s)^(n - i)
            term.Multiply(ci);
        }
        sum.Add(term);
    }
    return sum;
}

}  // namespace

int LinearSystem::SetSampleTime(double T, c2dTransformMethod method) {
    if (T == sampleTime) return 1;
    if (sampleTime > 0.0 && !DiscreteToContinuous()) return 0;
    if (T != 0.0) ContinuousToDiscrete(T, method);
    return 1;
}

int LinearSystem::ContinuousToDiscrete(double T, int method) {
    if (T == 0.0) return 0;
    if (T == -1.0) {
        sampleTime = -1.0;
        return 1;
    }
    // Any other negative value, or one that is not a finite number, is no
    // sample time: the system stays continuous (the bilinear routine would
    // end the process on a NaN, and a negative one could not be undone).
    if (!(T > 0.0) || !std::isfinite(T)) return 0;
    if (!matrixA) {
        sampleTime = T;
        return 0;
    }
    switch (method) {
        case ForwardEuler:
        case BackwardDifference: SubstituteTransfer(method, T, true); break;
        case Tustin:
            if (!TustinToDiscrete(T)) return 0;
            break;
        case ZeroOrderHold: return 0;
        default: return 1;
    }
    transformMethod = (c2dTransformMethod)method;
    return 1;
}

int LinearSystem::DiscreteToContinuous() {
    if (!matrixA) {
        sampleTime = 0.0;
        return 0;
    }
    switch (transformMethod) {
        case ForwardEuler:
        case BackwardDifference: SubstituteTransfer(transformMethod, sampleTime, false); return 1;
        case Tustin: return TustinToContinuous();
        case ZeroOrderHold: return 0;
        default: return 1;
    }
}

int LinearSystem::SubstituteTransfer(int method, double T, bool toDiscrete) {
    if (!numerator || !denominator) return 0;
    int n = transferOrder;
    Polynom num(-1), den(-1);
    num.SetCoefficients(numerator->values, numerator->GetElementCount());
    den.SetCoefficients(denominator->values, denominator->GetElementCount());
    Polynom newNum = Substitute(num, method, T, toDiscrete, n);
    Polynom newDen = Substitute(den, method, T, toDiscrete, n);
    sampleTime = toDiscrete ? T : 0.0;
    if (newDen.GetNrCoefs() > 0) {
        double lead = (*newDen.GetCoefficients())[0];
        if (lead != 1.0 && lead != 0.0) {
            newNum.Multiply(1.0 / lead);
            newDen.Multiply(1.0 / lead);
        }
    }
    SetTransferPolynoms(newNum, newDen, 0);
    return 1;
}

int LinearSystem::TustinToDiscrete(double T) {
    int n = matrixA->rows;
    if (n <= 0) {
        sampleTime = T;
        BuildContinuousEquivalent();
        return 1;
    }
    if (!matrixB || !matrixC || !matrixD || matrixB->columns <= 0 || matrixC->rows <= 0) return 0;
    if (T == 0.0) return 0;
    double beta = T == -1.0 ? 1.0 : 2.0 / T;
    MyMatrix a(*matrixA), b(*matrixB), c(*matrixC), d(*matrixD);
    if (linear_impl::BilinearTransform('C', 1.0, beta, a, b, c, d) != 0) return 0;
    sampleTime = T;
    return SetABCD(a, b, c, d, 0);
}

int LinearSystem::TustinToContinuous() {
    int n = matrixA->rows;
    if (n <= 0) {
        sampleTime = 0.0;
        delete continuousEquivalent;
        continuousEquivalent = nullptr;
        return 1;
    }
    if (!matrixB || !matrixC || !matrixD || matrixB->columns <= 0 || matrixC->rows <= 0) return 0;
    if (sampleTime == 0.0) return 0;
    double beta = sampleTime == -1.0 ? 1.0 : 2.0 / sampleTime;
    MyMatrix a(*matrixA), b(*matrixB), c(*matrixC), d(*matrixD);
    if (linear_impl::BilinearTransform('D', 1.0, beta, a, b, c, d) != 0) return 0;
    // D of the continuous system is the discrete transfer function at z = -1.
    // Where the numerator cancels there to rounding, D is exactly 0, so that
    // no spurious zero far out stretches the frequency range.
    if (numerator && d.GetScalar() != 0.0) {
        const int count = numerator->GetElementCount();
        double atMinusOne = 0.0, size = 0.0;
        for (int k = 0; k < count; ++k) {
            // Highest power first: the power of element k is count - 1 - k.
            const double value = numerator->values[k];
            atMinusOne += (count - 1 - k) % 2 == 0 ? value : -value;
            size += std::fabs(value);
        }
        if (std::fabs(atMinusOne) <= 1e-12 * size) d.SetZero();
    }
    sampleTime = 0.0;
    delete continuousEquivalent;
    continuousEquivalent = nullptr;
    return SetABCD(a, b, c, d, 0);
}

int LinearSystem::BuildContinuousEquivalent() {
    if (sampleTime <= 0.0) return 1;
    if (!continuousEquivalent) {
        continuousEquivalent = new LinearSystem();
    } else {
        continuousEquivalent->ClearRepresentations();
    }
    LinearSystem& ce = *continuousEquivalent;
    if (numerator) ce.numerator = linear_impl::NewCopy(*numerator);
    if (denominator) ce.denominator = linear_impl::NewCopy(*denominator);
    ce.transferOrder = transferOrder;
    // The equivalent starts from the system's own state space, of which the
    // transfer function was derived, where there is one: the image of a
    // Tustin image is then the system it came from, to rounding. The
    // controller canonical form of the transfer function scatters a multiple
    // pole at z = 1 by eps^(1/k), and its image then had poles near 1e-4
    // rad/s, one right of the axis, where the system has its integrators at
    // s = 0 (a triple integrator sampled at 0.1 s was drawn from 1e-6 to
    // 1e-3 rad/s and settled in 3e4 s).
    if (matrixA && matrixB && matrixC && matrixD) {
        ce.matrixA = linear_impl::NewCopy(*matrixA);
        ce.matrixB = linear_impl::NewCopy(*matrixB);
        ce.matrixC = linear_impl::NewCopy(*matrixC);
        ce.matrixD = linear_impl::NewCopy(*matrixD);
        ce.stateOrder = stateOrder;
    } else if (!ce.TransferToStateSpace()) {
        delete continuousEquivalent;
        continuousEquivalent = nullptr;
        return 0;
    }
    ce.StateSpaceToZerosPoles();
    ce.sampleTime = sampleTime;
    if (ce.TustinToContinuous()) return 1;
    delete continuousEquivalent;
    continuousEquivalent = nullptr;
    return 0;
}
