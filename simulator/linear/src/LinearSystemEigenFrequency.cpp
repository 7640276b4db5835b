// Eigenfrequency records: one per real root and per complex pair with its
// break frequency, damping and the changes of amplitude slope and phase.
#include <cmath>
#include <vector>

#include "linear/LinearSystem.h"

namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr double kDegree = 0.017453292519943295;

// kind is 0 for a root at the origin, 1 for another real root, 2 for an undamped pair and 3 for a
// damped pair, plus 4 for a zero. In location, 1 marks the right half plane and 2 a zero.
struct EigenStruct {
    double frequency;
    double damping;
    int kind;
    double slope;
    double phaseShift;
    int location;
};

// Relies on a complex root being followed by its conjugate, since the pair gives one record and
// the second entry is skipped unread.
void AppendRecords(const MyArray<Complex*>& roots, bool zero, std::vector<EigenStruct>& records) {
    for (int i = 0; i < roots.GetCount(); ++i) {
        double a = roots[i]->re, b = roots[i]->im;
        EigenStruct e{};
        bool pair = b != 0.0;
        if (pair) {
            // The frequency of a pair is its imaginary part, not its modulus: -3 +- 4j gives
            // frequency 4 and damping 3/5 = 0.6. SetEigenFrequencyData inverts exactly this
            // definition, so the two must change together.
            e.frequency = std::fabs(b);
            e.damping = std::fabs(a) / std::sqrt(a * a + b * b);
            e.kind = a != 0.0 ? 3 : 2;
            ++i;  // the conjugate
        } else {
            e.frequency = std::fabs(a);
            e.damping = 1.0;
            e.kind = a != 0.0 ? 1 : 0;
        }
        if (zero) e.kind += 4;
        double unit = pair ? 2.0 : 1.0;
        e.slope = (zero ? 20.0 : -20.0) * unit;
        bool right = a > 0.0;
        // A left-half pole and a right-half zero give -90 degrees per root, the other two cases
        // +90. A root on the imaginary axis counts as left.
        e.phaseShift = ((zero != right) ? 90.0 : -90.0) * unit;
        e.location = (zero ? 2 : 0) + (right ? 1 : 0);
        records.push_back(e);
    }
}

}  // namespace

int LinearSystem::GetEigenFrequencyData(int* count, double* frequencies, double* dampings, int* kinds,
                                        double* slopes, double* phaseShifts, int* locations, int capacity,
                                        int radPerSec, int decibel, int degree) const {
    std::vector<EigenStruct> records;
    AppendRecords(poles, false, records);
    AppendRecords(zeros, true, records);
    // Refused before any output is written, *count included.
    if ((int)records.size() > capacity) return 0;
    for (size_t i = 0; i < records.size(); ++i) {
        EigenStruct& e = records[i];
        if (!radPerSec) e.frequency /= kTwoPi;
        if (!decibel) e.slope /= 20.0;
        if (!degree) e.phaseShift *= kDegree;
        frequencies[i] = e.frequency;
        dampings[i] = e.damping;
        kinds[i] = e.kind;
        slopes[i] = e.slope;
        phaseShifts[i] = e.phaseShift;
        locations[i] = e.location;
    }
    *count = (int)records.size();
    return 1;
}

// The unnamed slopes and phase shifts are ignored, as they follow from kind and location.
int LinearSystem::SetEigenFrequencyData(const int* count, const double* frequencies, const double* dampings,
                                        const int* kinds, const double*, const double*, const int* locations,
                                        int radPerSec, int, int) {
    int n = count ? *count : 0;
    // Check every record first, so that a refused set leaves the system as it is.
    for (int i = 0; i < n; ++i) {
        int kind = kinds[i];
        if (kind == 3 || kind == 7) {
            // A damping of 1 would make the square root below 0, and the negated comparison also
            // catches NaN.
            if (!(dampings[i] < 1.0) || !std::isfinite(dampings[i]) || !std::isfinite(frequencies[i])) return 0;
        }
    }
    MyDeepDeleteArray<Complex*> newZeros, newPoles;
    for (int i = 0; i < n; ++i) {
        int kind = kinds[i];
        if (kind < 0 || kind > 7) continue;
        double omega = frequencies[i] * (radPerSec ? 1.0 : kTwoPi);
        double zeta = dampings[i];
        double sign = (locations[i] == 0 || locations[i] == 2) ? -1.0 : 1.0;
        MyArray<Complex*>& list = (kind & 4) ? newZeros : newPoles;
        switch (kind & 3) {
            case 0: list.Add(new Complex(0.0, 0.0)); break;
            case 1: list.Add(new Complex(sign * omega, 0.0)); break;
            case 2:
                list.Add(new Complex(0.0, omega));
                list.Add(new Complex(0.0, -omega));
                break;
            case 3: {
                // With omega 4 and zeta 0.6 this is 2.4 / 0.8 = 3, the real part that the record
                // came from.
                double sigma = omega * zeta / std::sqrt(1.0 - zeta * zeta);
                list.Add(new Complex(sign * sigma, omega));
                list.Add(new Complex(sign * sigma, -omega));
                break;
            }
        }
    }
    // Read before SetZerosPoles replaces the roots it belongs to.
    double g = GetSystemGain();
    int gainKind = 1;
    if (g == 0.0 || std::fabs(g) > 1e10) {
        g = GetRootLocusGain();
        gainKind = 0;
    }
    return SetZerosPoles(newZeros, newPoles, g, gainKind);
}
