/*
 * Computes forward, unscaled discrete Fourier transforms by splitting the length into small
 * factors, with helpers that window samples, unpack a packed real spectrum and place resampling
 * points. ComputeFFT checks the length, supplies a zero imaginary part when none is given and
 * calls MixedRadixFFT. That factorises the length, copies the input into the output arrays in
 * digit-reversed order, then runs one pass of butterflies per factor in place. The sign of
 * exp(-2*pi*i*j*k/n) is built into the butterflies, the roots and the twiddles alike, so it can
 * only be changed in all of them together.
 */
#include "plot/FFTRoutines.h"

#include <cmath>
#include <string>
#include <vector>

#include "platform/format.h"
#include "platform/log.h"

// SLICOT's Fortran windowing routine: arguments go by address, and the length of the character
// argument follows by value as a hidden last parameter.
extern "C" void dk01md_(const char* type, const int* n, double* a, int* info, size_t typeLength);

namespace {

// The constants of the short transforms.
const double c3_1 = -1.5;
const double c3_2 = 0.86602540378444;
// With angles of 72 and 144 degrees, c5_1 is the mean of the cosines minus 1, c5_2 half their
// difference, c5_3 is -sin 72, c5_4 is -(sin 72 + sin 36) and c5_5 is sin 72 - sin 36.
const double c5_1 = -1.25;
const double c5_2 = 0.55901699437495;
const double c5_3 = -0.95105651629515;
const double c5_4 = -1.5388417685876;
const double c5_5 = 0.36327126400268;
const double c8 = 0.70710678118655;

struct Cx {
    double re = 0, im = 0;
};

inline Cx Add(Cx a, Cx b) { return {a.re + b.re, a.im + b.im}; }
inline Cx Sub(Cx a, Cx b) { return {a.re - b.re, a.im - b.im}; }
inline Cx Mul(Cx a, Cx b) { return {a.re * b.re - a.im * b.im, a.re * b.im + a.im * b.re}; }
inline Cx Scale(Cx a, double s) { return {a.re * s, a.im * s}; }
// i * a and -i * a.
inline Cx TimesI(Cx a) { return {-a.im, a.re}; }
inline Cx TimesMinusI(Cx a) { return {a.im, -a.re}; }

// The scratch storage of one transform.
struct Scratch {
    Cx work[kMaxPrimeFactor];
    Cx roots[kMaxPrimeFactor];
    Cx twiddles[kMaxPrimeFactor];
    Cx out[kMaxPrimeFactor];
};

void Radix2(Cx* z) {
    Cx a = z[0], b = z[1];
    z[0] = Add(a, b);
    z[1] = Sub(a, b);
}

void Radix3(Cx* z) {
    Cx t1 = Add(z[1], z[2]);
    Cx z0 = Add(z[0], t1);
    // z0 already holds t1 once, so adding -1.5 * t1 leaves z[0] - t1 / 2, the cosine part for 120
    // degrees. For 1, 2, 3: t1 = 5, z0 = 6, m1 = -1.5.
    Cx m1 = Add(z0, Scale(t1, c3_1));
    Cx m2 = Scale(Sub(z[1], z[2]), c3_2);
    z[0] = z0;
    z[1] = Add(m1, TimesMinusI(m2));
    z[2] = Add(m1, TimesI(m2));
}

// The fourth roots of unity are 1, -i, -1 and i, so additions and swaps of parts are enough.
// Results come out in natural order.
void Radix4(Cx* z) {
    Cx t1 = Add(z[0], z[2]), t2 = Add(z[1], z[3]);
    Cx m2 = Sub(z[0], z[2]), m3 = Sub(z[1], z[3]);
    z[0] = Add(t1, t2);
    z[2] = Sub(t1, t2);
    z[1] = Add(m2, TimesMinusI(m3));
    z[3] = Add(m2, TimesI(m3));
}

void Radix5(Cx* z) {
    Cx t1 = Add(z[1], z[4]), t2 = Add(z[2], z[3]);
    // t4 is taken as z[3] - z[2], the reverse of t3's order; the signs of c5_3 and c5_4 rely on
    // that.
    Cx t3 = Sub(z[1], z[4]), t4 = Sub(z[3], z[2]);
    Cx t5 = Add(t1, t2);
    Cx z0 = Add(z[0], t5);
    Cx m1 = Scale(t5, c5_1), m2 = Scale(Sub(t1, t2), c5_2);
    Cx m3 = Scale(Add(t3, t4), c5_3), m4 = Scale(t4, c5_4), m5 = Scale(t3, c5_5);
    Cx s3 = Sub(m3, m4), s5 = Add(m3, m5);
    Cx s1 = Add(z0, m1);
    Cx s2 = Add(s1, m2), s4 = Sub(s1, m2);
    z[0] = z0;
    z[1] = Add(s2, TimesI(s3));
    z[2] = Add(s4, TimesI(s5));
    z[3] = Sub(s4, TimesI(s5));
    z[4] = Sub(s2, TimesI(s3));
}

// Eight points: two four-point transforms (even and odd elements)
// combined with the eighth roots of unity.
void Butterfly8(Cx* z) {
    Cx e[4] = {z[0], z[2], z[4], z[6]};
    Cx o[4] = {z[1], z[3], z[5], z[7]};
    Radix4(e);
    Radix4(o);
    // w[k] is exp(-2*pi*i*k/8). The roots for k + 4 are the negatives of these, so one product
    // serves both z[k] and z[k + 4].
    const Cx w[4] = {{1, 0}, {c8, -c8}, {0, -1}, {-c8, -c8}};
    for (int k = 0; k < 4; ++k) {
        Cx t = Mul(w[k], o[k]);
        z[k] = Add(e[k], t);
        z[k + 4] = Sub(e[k], t);
    }
}

// Ten points: two five-point transforms combined by two-point transforms.
void Butterfly10(Cx* z) {
    Cx e[5] = {z[0], z[2], z[4], z[6], z[8]};
    Cx o[5] = {z[1], z[3], z[5], z[7], z[9]};
    Radix5(e);
    Radix5(o);
    const double pi = 4 * std::atan(1.0);
    for (int k = 0; k < 5; ++k) {
        Cx w{std::cos(2 * pi * k / 10), -std::sin(2 * pi * k / 10)};
        Cx t = Mul(w, o[k]);
        z[k] = Add(e[k], t);
        z[k + 5] = Sub(e[k], t);
    }
}

// Any other radix (1 and the odd primes): sums and differences of the
// element pairs (j, r - j) against the roots of the radix.
void GeneralOdd(Cx* z, int r, const Cx* roots, Cx* out) {
    // Radix 1 gives half = 0: both loops are skipped and the element passes through unchanged.
    int half = (r - 1) / 2;
    Cx sums[(kMaxPrimeFactor + 1) / 2], differences[(kMaxPrimeFactor + 1) / 2];
    Cx z0 = z[0];
    out[0] = z0;
    for (int j = 1; j <= half; ++j) {
        sums[j] = Add(z[j], z[r - j]);
        differences[j] = Sub(z[j], z[r - j]);
        out[0] = Add(out[0], sums[j]);
    }
    for (int k = 1; k <= half; ++k) {
        Cx a = z0, b{0, 0};
        for (int j = 1; j <= half; ++j) {
            // The roots repeat with period r, so the exponent is reduced: for r = 7, j = k = 3
            // uses roots[2].
            const Cx& t = roots[(j * k) % r];
            a = Add(a, Scale(sums[j], t.re));
            b = Add(b, Scale(differences[j], t.im));
        }
        // Outputs k and r - k use conjugate roots, so they share a and b and differ only in the
        // sign of the sine part.
        out[k] = Add(a, TimesI(b));
        out[r - k] = Sub(a, TimesI(b));
    }
    for (int k = 0; k < r; ++k) z[k] = out[k];
}

// The stage radices of n, stage 1 first.
std::vector<int> Factorise(int n) {
    std::vector<int> found;
    if (n == 1) return {1};
    int rest = n;
    // Larger radices are tried first to keep the number of stages low: 60 is found as 10, 3, 2 and
    // returned as 2, 3, 10.
    for (int radix : {10, 8, 5, 4, 3, 2}) {
        while (rest % radix == 0) {
            found.push_back(radix);
            rest /= radix;
        }
        if (rest == 1) break;
    }
    // 2 * 8 becomes 4 * 4.
    if (found.size() >= 2 && found.back() == 2) {
        // The product stays the same: 16 is found as 8, 2 and becomes 4, 4.
        for (int i = static_cast<int>(found.size()) - 2; i >= 0; --i)
            if (found[i] == 8) {
                found[i] = 4;
                found.back() = 4;
                break;
            }
    }
    if (rest > 1) {
        // The bound shrinks along with rest. What is left above 1 after the loop is itself prime.
        for (int k = 2; k < std::sqrt(static_cast<double>(rest)) + 1; ++k)
            while (rest % k == 0) {
                found.push_back(k);
                rest /= k;
            }
        if (rest > 1) found.push_back(rest);
    }
    return std::vector<int>(found.rbegin(), found.rend());
}

}  // namespace

int MixedRadixFFT(int n, const double* xRe, const double* xIm, double* yRe, double* yIm) {
    if (n < 1) return 0;
    const double pi = 4 * std::atan(1.0);
    std::vector<int> actual = Factorise(n);
    int stages = static_cast<int>(actual.size());
    for (int radix : actual)
        if (radix > kMaxPrimeFactor) {
            // Primes above 5 are found in ascending order and the list is reversed, so actual[0]
            // is the largest one.
            platform::Log(platform::LogLevel::Error, platform::FormatW(L"\nPrime factor of FFT length too large : %6d",
                                                                       actual[0]));
            platform::Log(platform::LogLevel::Error, L"\nPlease modify the value of maxPrimeFactor in mixfft");
            return 0;
        }
    std::vector<int> sofar(stages), remain(stages);
    // At each stage sofar * actual * remain equals n. For n = 6 the radices are 2, 3, with sofar
    // 1, 2 and remain 3, 1.
    sofar[0] = 1;
    remain[0] = n / actual[0];
    for (int i = 1; i < stages; ++i) {
        sofar[i] = sofar[i - 1] * actual[i - 1];
        remain[i] = remain[i - 1] / actual[i];
    }
    // Output position p takes input position sum c_j remain[j], c the
    // mixed-radix digits of p, the first stage's digit least significant.
    std::vector<int> digits(stages, 0);
    int q = 0;
    // For n = 6 the input is read in the order 0, 3, 1, 4, 2, 5. The input arrays must not overlap
    // the output arrays, or samples would be overwritten before they are read.
    for (int p = 0; p < n - 1; ++p) {
        yRe[p] = xRe[q];
        yIm[p] = xIm[q];
        for (int j = 0; j < stages; ++j) {
            q += remain[j];
            if (++digits[j] < actual[j]) break;
            q -= remain[j] * actual[j];
            digits[j] = 0;
        }
    }
    // With every digit at its maximum the input position is n - 1, so the last element maps to
    // itself and the counter need not run over.
    yRe[n - 1] = xRe[n - 1];
    yIm[n - 1] = xIm[n - 1];

    Scratch scratch;
    for (int i = 0; i < stages; ++i) {
        int s = sofar[i], r = actual[i], g = remain[i];
        scratch.roots[0] = {1, 0};
        if (r > 1) {
            scratch.roots[1] = {std::cos(2 * pi / r), -std::sin(2 * pi / r)};
            for (int m = 2; m < r; ++m) scratch.roots[m] = Mul(scratch.roots[m - 1], scratch.roots[1]);
        }
        double omega = 2 * pi / (s * r);
        // w is exp(-2*pi*i*d/(s*r)), advanced by one step for each d; element b of a butterfly is
        // multiplied by w to the power b.
        Cx step{std::cos(omega), -std::sin(omega)};
        Cx w{1, 0};
        for (int d = 0; d < s; ++d) {
            bool twiddle = s > 1 && d > 0;
            // For d = 0 all twiddles are 1, so the multiplications are skipped; the first stage
            // has s = 1 and never needs them.
            if (twiddle) {
                scratch.twiddles[0] = {1, 0};
                for (int b = 1; b < r; ++b) scratch.twiddles[b] = Mul(scratch.twiddles[b - 1], w);
            }
            for (int j = 0; j < g; ++j) {
                // The data lie in g blocks of s * r elements. A butterfly takes r elements spaced
                // s apart, starting at offset d of block j.
                int base = j * s * r + d;
                for (int b = 0; b < r; ++b) {
                    Cx v{yRe[base + b * s], yIm[base + b * s]};
                    scratch.work[b] = twiddle ? Mul(v, scratch.twiddles[b]) : v;
                }
                switch (r) {
                    case 2: Radix2(scratch.work); break;
                    case 3: Radix3(scratch.work); break;
                    case 4: Radix4(scratch.work); break;
                    case 5: Radix5(scratch.work); break;
                    case 8: Butterfly8(scratch.work); break;
                    case 10: Butterfly10(scratch.work); break;
                    default: GeneralOdd(scratch.work, r, scratch.roots, scratch.out); break;
                }
                for (int b = 0; b < r; ++b) {
                    yRe[base + b * s] = scratch.work[b].re;
                    yIm[base + b * s] = scratch.work[b].im;
                }
            }
            w = Mul(w, step);
        }
    }
    return 1;
}

int ComputeFFT(unsigned n, int, const double* realIn, const double* imagIn, double* realOut, double* imagOut) {
    if (n == 0) return 0;
    // The transform indexes with int, so longer lengths are refused before the cast.
    if (n > 0x7FFFFFFF) return 0;
    std::vector<double> zeros;
    // zeros must live until the transform returns, since imagIn then points into it.
    if (!imagIn) {
        zeros.assign(n, 0.0);
        imagIn = zeros.data();
    }
    return MixedRadixFFT(static_cast<int>(n), realIn, imagIn, realOut, imagOut);
}

// A power of two has a single bit set, which n & (n - 1) clears: 8 & 7 is 0, 12 & 11 is 8. Both 0
// and 1 give 0.
int IsPowerOfTwo(unsigned n) { return n >= 2 && (n & (n - 1)) == 0 ? 1 : 0; }

// Overwrites the values with their windowed form. Kind 0 succeeds without touching them; an
// unknown kind or fewer than two values returns 0.
int ApplyAntiAliasWindow(MyArray<double>& values, int kind) {
    int n = values.GetCount();
    if (n < 2) return 0;
    if (kind == 0) return 1;
    // In DK01MD, M is the Hamming window, N the Hann window and Q the quadratic one.
    const char* type = kind == 1 ? "M" : kind == 2 ? "N" : kind == 3 ? "Q" : nullptr;
    if (!type) return 0;
    int info = 0;
    dk01md_(type, &n, values.GetData(), &info, 1);
    return info == 0 ? 1 : 0;
}

// Expects the m-point transform of even samples as real and odd samples as imaginary parts, and
// yields bins 0 to m - 1 of the 2m-point real spectrum, halved. Samples 1, 2, 3, 4 give re 4, -2
// and im 6, -2 on entry, and 5 and -1 + i on return.
void CombineHalfLengthSpectrum(MyArray<double>& re, MyArray<double>& im) {
    int m = re.GetCount();
    if (m < 1 || im.GetCount() < m) return;
    const double pi = 4 * std::atan(1.0);
    // Bin k also reads bin m - k, so results are gathered apart and copied back only when all are
    // done.
    std::vector<double> outRe(m), outIm(m);
    outRe[0] = (re[0] + im[0]) / 2;
    outIm[0] = 0;
    for (int k = 1; k < m; ++k) {
        double e = re[k] / 2, h = re[m - k] / 2, a = im[k] / 2, b = im[m - k] / 2;
        double p = a + b, d = e - h, theta = k * pi / m;
        outRe[k] = (e + h + std::cos(theta) * p - std::sin(theta) * d) / 2;
        outIm[k] = (a - b - std::sin(theta) * p - std::cos(theta) * d) / 2;
    }
    for (int k = 0; k < m; ++k) {
        re[k] = outRe[k];
        im[k] = outIm[k];
    }
    re.SetSize(m);
    im.SetSize(m);
}

// Gives, for n evenly spaced times from first to last, the fractional index into times. k only
// moves forward, so times must ascend. Times 0, 1, 3 with n = 4 give 0, 1, 1.5, 2.
void ComputeResamplePositions(int n, const MyArray<double>& times, MyArray<double>& positions) {
    int count = times.GetCount();
    if (count <= 1 || n < 1) return;
    if (!positions.SetSize(n)) return;
    const double* p = times.GetData();
    double h = n > 1 ? (p[count - 1] - p[0]) / (n - 1) : 0;
    int k = 0;
    for (int j = 0; j < n; ++j) {
        double c = p[0] + j * h;
        while (k + 1 <= count - 1 && p[k + 1] < c) ++k;
        // Rounding in p[0] + j * h can carry c just past the last time; the position is then
        // pinned to the last index.
        if (k >= count - 1) {
            positions[j] = count - 1;
        } else if (p[k + 1] == p[k]) {
            // Two equal times would make the interpolation below divide by zero.
            positions[j] = k;
        } else {
            positions[j] = k + (c - p[k]) / (p[k + 1] - p[k]);
        }
    }
}
