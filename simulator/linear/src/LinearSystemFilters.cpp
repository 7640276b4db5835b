// Analog filter design: the normalised Butterworth, Bessel and Chebyshev
// prototypes, the frequency transformations of the state space, and filters
// put in series or in parallel with a system.
#include <cmath>
#include <numbers>
#include <vector>

#include "LinearSystemImpl.h"
#include "linear/LinearSystem.h"

namespace {

#include "BesselPoles.inc"

// Stores a prototype: the roots with the gain 1 at zero frequency.
int StorePrototype(LinearSystem& s, const std::vector<Complex>& zeros, const std::vector<Complex>& poles) {
    MyDeepDeleteArray<Complex*> z, p;
    for (const Complex& c : zeros) z.Add(new Complex(c));
    for (const Complex& c : poles) p.Add(new Complex(c));
    // Gain kind 1 makes 1.0 the ratio of the last non-zero coefficients, as in
    // ZerosPolesToTransfer, so no prototype has to work out its own numerator factor.
    return s.SetZerosPoles(z, p, 1.0, 1, 0);
}

// A polynomial from order + 1 values in descending powers (leading zeros dropped).
Polynom FromValues(const double* values, int order) {
    Polynom p(-1);
    p.SetCoefficients(values, order + 1);
    return p;
}

// Whether a combined transfer function has a state space: a denominator,
// and no more zeros than poles. One without is refused before it replaces
// the system, which keeps the system the filter was applied to.
bool RefuseWithoutStateSpace(const Polynom& n, const Polynom& d) {
    // Leading zeros are already dropped, so the coefficient counts compare true degrees: s^2 / (s
    // + 1) has 3 against 2 and is refused.
    if (d.GetNrCoefs() > 0 && n.GetNrCoefs() <= d.GetNrCoefs()) return false;
    linear_impl::ShowMessage(linear_impl::kIncorrectTransferFunction);
    return true;
}

// Whether a cut-off frequency is one: a positive finite number. The cut-off
// 0 made a low pass the transfer function 0 (and a high pass the constant 1)
// with its poles at the origin, and a negative one mirrored the poles into
// the right half plane, an unstable system; both were taken as filters.
bool IsCutOff(double frequency) { return frequency > 0.0 && std::isfinite(frequency); }

}  // namespace

// The poles lie evenly spaced on the left half of the unit circle, each pair added together
// because RootsToPolynom expects neighbours. Order 3 gives theta = 120 degrees, so -0.5 +- 0.866j,
// and the real pole -1.
int LinearSystem::ButterworthNorm(int order) {
    std::vector<Complex> poles;
    for (int k = 1; k < order; k += 2) {
        double theta = std::numbers::pi / 2 + k * std::numbers::pi / (2.0 * order);
        poles.push_back(Complex(std::cos(theta), std::sin(theta)));
        poles.push_back(Complex(std::cos(theta), -std::sin(theta)));
    }
    if (order > 0 && order % 2 == 1) poles.push_back(Complex(-1.0, 0.0));
    return StorePrototype(*this, {}, poles);
}

int LinearSystem::BesselNorm(int order) {
    // The table is indexed by order - 1. An order of 0 or less never reaches it, as the loop below
    // does not run, and stores a prototype without poles.
    if (order > 25) return 0;
    std::vector<Complex> poles;
    for (int i = 0; i < order; ++i) poles.push_back(Complex(kBesselPoles[order - 1][i][0], kBesselPoles[order - 1][i][1]));
    return StorePrototype(*this, {}, poles);
}

// The poles lie on an ellipse with half axes sinh(mu) and cosh(mu), at the same angles theta as
// the Butterworth poles.
int LinearSystem::Chebychev1Norm(int order, double ripple) {
    // A ripple of 0 dB or less has no Chebyshev filter (epsilon would be 0).
    if (!(ripple > 0.0)) return 0;
    // The ripple in dB becomes the epsilon of 1 / (1 + epsilon^2 Tn^2): 3 dB gives sqrt(1.995 -
    // 1), about 0.998.
    double epsilon = std::sqrt(std::pow(10.0, ripple / 10.0) - 1.0);
    std::vector<Complex> poles;
    if (order > 0) {
        double inverse = 1.0 / epsilon;
        // The logarithm is asinh(1 / epsilon), so a smaller ripple gives a larger mu and moves the
        // poles further left.
        double mu = std::log(inverse + std::sqrt(inverse * inverse + 1.0)) / order;
        for (int k = 1; k < order; k += 2) {
            double theta = std::numbers::pi / 2 + k * std::numbers::pi / (2.0 * order);
            Complex p(std::sinh(mu) * std::cos(theta), std::cosh(mu) * std::sin(theta));
            poles.push_back(p);
            poles.push_back(Complex(p.re, -p.im));
        }
        if (order % 2 == 1) poles.push_back(Complex(-std::sinh(mu), 0.0));
    }
    return StorePrototype(*this, {}, poles);
}

// Here the ripple is the attenuation in the stop band, whose edge is at 1. The poles are the
// reciprocals of points on a Chebyshev ellipse, and the zeros lie on the imaginary axis.
int LinearSystem::Chebychev2Norm(int order, double ripple) {
    if (!(ripple > 0.0)) return 0;
    double epsilon = std::sqrt(std::pow(10.0, ripple / 10.0) - 1.0);
    std::vector<Complex> zeros, poles;
    if (order > 0) {
        // asinh(epsilon), not asinh(1 / epsilon) as in Chebychev1Norm, because epsilon here comes
        // from the stop band attenuation.
        double mu = std::log(epsilon + std::sqrt(epsilon * epsilon + 1.0)) / order;
        // Stopping below order keeps k = order out, where the cosine is 0 and the zero lies at
        // infinity. Order 3 thus has the zeros +-1.155j and three poles.
        for (int k = 1; k < order; k += 2) {
            double z = 1.0 / std::cos(k * std::numbers::pi / (2.0 * order));
            zeros.push_back(Complex(0.0, z));
            zeros.push_back(Complex(0.0, -z));
            double theta = std::numbers::pi / 2 + k * std::numbers::pi / (2.0 * order);
            Complex q(std::sinh(mu) * std::cos(theta), std::cosh(mu) * std::sin(theta));
            double m2 = q.re * q.re + q.im * q.im;
            // 1 / q, written as the conjugate of q over its squared modulus; the real part stays
            // negative.
            Complex p(q.re / m2, -q.im / m2);
            poles.push_back(p);
            poles.push_back(Complex(p.re, -p.im));
        }
        if (order % 2 == 1) poles.push_back(Complex(-1.0 / std::sinh(mu), 0.0));
    }
    return StorePrototype(*this, zeros, poles);
}

// For types 3 and 4 frequency is the centre and secondFrequency the bandwidth; the other types
// ignore secondFrequency. Any type not listed is a low pass.
int LinearSystem::ApplyTransformation(int type, double frequency, double secondFrequency) {
    switch (type) {
        case 2: return LowPass2HighPass(frequency);
        case 3: return LowPass2BandPass(frequency, secondFrequency);
        case 4: return LowPass2BandStop(frequency, secondFrequency);
        default: return LowPass2LowPass(frequency);
    }
}

int LinearSystem::ButterworthFilter(int order, double frequency, int type, double secondFrequency) {
    // The prototype has to be stored first, since the transformations read this object's own
    // matrices.
    if (!ButterworthNorm(order)) return 0;
    return ApplyTransformation(type, frequency, secondFrequency);
}

int LinearSystem::BesselFilter(int order, double frequency, int type, double secondFrequency) {
    if (!BesselNorm(order)) return 0;
    return ApplyTransformation(type, frequency, secondFrequency);
}

int LinearSystem::Chebychev1Filter(int order, double frequency, int type, double secondFrequency, double ripple) {
    if (!Chebychev1Norm(order, ripple)) return 0;
    return ApplyTransformation(type, frequency, secondFrequency);
}

int LinearSystem::Chebychev2Filter(int order, double frequency, int type, double secondFrequency, double ripple) {
    if (!Chebychev2Norm(order, ripple)) return 0;
    return ApplyTransformation(type, frequency, secondFrequency);
}

int LinearSystem::LowPass2LowPass(double frequency) {
    if (!matrixA || !IsCutOff(frequency)) return 0;
    MyMatrix a(*matrixA), b(*matrixB), c(*matrixC), d(*matrixD);
    // Scaling A and B alike replaces s by s / frequency: a pole at -1 moves to -10 for frequency
    // 10, while the gain at zero frequency stays the same.
    a.ScaleInPlace(frequency);
    b.ScaleInPlace(frequency);
    return SetABCD(a, b, c, d, 0);
}

// Replaces s by frequency / s, which needs the inverse of A; a pole at the origin makes A singular
// and is refused. For 1 / (s + 1) the result is A = -w, B = w, C = -1, D = 1, which is s / (s +
// w).
int LinearSystem::LowPass2HighPass(double frequency) {
    if (!matrixA || !IsCutOff(frequency)) return 0;
    int n = matrixA->rows;
    MyMatrix ai(*matrixA);
    if (n > 0 && !ai.InvertInPlace()) return 0;
    const MyMatrix& b = *matrixB;
    const MyMatrix& c = *matrixC;
    MyMatrix aib(n, b.columns), cai(c.rows, n), caib(c.rows, b.columns);
    aib.AssignProduct(ai, b);
    cai.AssignProduct(c, ai);
    caib.AssignProduct(cai, b);
    MyMatrix a2(ai), b2(aib), d2(*matrixD);
    a2.ScaleInPlace(frequency);
    b2.ScaleInPlace(-frequency);
    d2.SubtractInPlace(caib);
    return SetABCD(a2, b2, cai, d2, 0);
}

// Replaces s by (s^2 + centre^2) / (w s), which doubles the order. For centre 10 and bandwidth 2,
// 1 / (s + 1) becomes 2s / (s^2 + 2s + 100).
int LinearSystem::LowPass2BandPass(double centre, double bandwidth) {
    if (!matrixA || !(bandwidth > 0.0)) return 0;
    int n = matrixA->rows, m = matrixB->columns, p = matrixC->rows;
    double w = centre / (centre / bandwidth);  // omega0 / Q
    // The lower right block of a, the lower half of b and the right half of c are not set below,
    // so they count on a new matrix starting as zeros.
    MyMatrix a(2 * n, 2 * n), b(2 * n, m), c(p, 2 * n), d(*matrixD);
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) a.SetAt(matrixA->GetAt(i, j) * w, i, j);
        a.SetAt(centre, i, n + i);
        a.SetAt(-centre, n + i, i);
        for (int j = 0; j < m; ++j) b.SetAt(matrixB->GetAt(i, j) * w, i, j);
    }
    for (int i = 0; i < p; ++i) {
        for (int j = 0; j < n; ++j) c.SetAt(matrixC->GetAt(i, j), i, j);
    }
    return SetABCD(a, b, c, d, 0);
}

// The high pass form of the prototype put through the band pass substitution, so A must be
// invertible here too. 1 / (s + 1) becomes (s^2 + centre^2) / (s^2 + w s + centre^2), which is 0
// at the centre and 1 far from it.
int LinearSystem::LowPass2BandStop(double centre, double bandwidth) {
    if (!matrixA || !(bandwidth > 0.0)) return 0;
    int n = matrixA->rows, m = matrixB->columns, p = matrixC->rows;
    double w = centre / (centre / bandwidth);  // omega0 / Q
    MyMatrix ai(*matrixA);
    if (n > 0 && !ai.InvertInPlace()) return 0;
    MyMatrix aib(n, m), cai(p, n), caib(p, m);
    aib.AssignProduct(ai, *matrixB);
    cai.AssignProduct(*matrixC, ai);
    caib.AssignProduct(cai, *matrixB);
    MyMatrix a(2 * n, 2 * n), b(2 * n, m), c(p, 2 * n), d(*matrixD);
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) a.SetAt(ai.GetAt(i, j) * w, i, j);
        a.SetAt(centre, i, n + i);
        a.SetAt(-centre, n + i, i);
        for (int j = 0; j < m; ++j) b.SetAt(-w * aib.GetAt(i, j), i, j);
    }
    for (int i = 0; i < p; ++i) {
        for (int j = 0; j < n; ++j) c.SetAt(cai.GetAt(i, j), i, j);
    }
    d.SubtractInPlace(caib);
    return SetABCD(a, b, c, d, 0);
}

int LinearSystem::ApplyFilterSerial(const double* num, const double* den, int order) {
    if (!numerator || !denominator) return 0;
    // num and den both hold order + 1 values, highest power first; the shorter polynomial is
    // padded with leading zeros.
    Polynom fn = FromValues(num, order), fd = FromValues(den, order);
    Polynom n = FromValues(numerator->values, numerator->GetElementCount() - 1);
    Polynom d = FromValues(denominator->values, denominator->GetElementCount() - 1);
    n.Multiply(fn);
    d.Multiply(fd);
    if (RefuseWithoutStateSpace(n, d)) return 0;
    return SetTransferPolynoms(n, d, 0);
}

int LinearSystem::ApplyFilterParallel(const double* num, const double* den, int order) {
    if (!numerator || !denominator) return 0;
    Polynom fn = FromValues(num, order), fd = FromValues(den, order);
    Polynom n = FromValues(numerator->values, numerator->GetElementCount() - 1);
    Polynom d = FromValues(denominator->values, denominator->GetElementCount() - 1);
    // N/D + Fn/Fd = (N Fd + Fn D) / (D Fd).
    Polynom sum(n);
    // For 1 / (s + 1) and 1 / (s + 2) the sum is (s + 2) + (s + 1) = 2s + 3.
    sum.Multiply(fd);
    Polynom other(fn);
    other.Multiply(d);
    sum.Add(other);
    // Must come after other is multiplied by d, which needs the system's own denominator.
    d.Multiply(fd);
    if (RefuseWithoutStateSpace(sum, d)) return 0;
    return SetTransferPolynoms(sum, d, 0);
}
