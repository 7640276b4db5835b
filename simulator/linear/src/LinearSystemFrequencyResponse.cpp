// Frequency responses of a linear system: the automatic frequency range,
// the complex response (Nyquist), amplitude and unwrapped phase (Bode) and
// the analytic phase at one frequency.
#include <cmath>
#include <numbers>
#include <vector>

#include "LinearSystemImpl.h"
#include "linear/LinearSystem.h"

using linear_impl::ShowMessage;

namespace {

constexpr double kLargest = 1.7976931348623157e308;

bool MissingOrEmpty(const MyMatrix* v) { return !v || v->GetElementCount() == 0; }

// The decade range around the characteristic frequencies lo and hi.
void DecadeRange(double lo, double hi, double& fMin, double& fMax) {
    if (lo <= 0.0) lo = 1e-6;
    if (hi <= 0.0) hi = 1e6;
    // A characteristic frequency within rounding of a power of ten counts as
    // that power: a pole of -0.99999999999999689, as a conversion computes
    // the pole -1, opened the range a decade lower than the pole -1 itself.
    constexpr double kRounding = 1e-12;
    int L = (int)std::floor(std::log10(lo) + kRounding);
    int H = (int)std::ceil(std::log10(hi) - kRounding);
    int span = H - L;
    if (span <= 8) {
        if (span == 0) {
            fMin = L - 2;
            fMax = H + 2;
        } else {
            fMin = L - 1;
            fMax = H + 1;
        }
        return;
    }
    int m = L > -4 ? L : -4;
    int t = H < 10 ? H : 10;
    int u = t - m;
    if (u > 8) {
        fMin = m + u / 2 - 4;
        fMax = m + u / 2 + 4;
        if (fMax - fMin < 8) fMax = fMin + 8;
    } else if (u == 8) {
        fMin = m;
        fMax = t;
    } else if (u >= 1) {
        while (t - m < 8) {
            --m;
            ++t;
        }
        fMin = m;
        fMax = t;
    } else {
        fMin = m - 3;
        fMax = (m - 3 >= t + 3) ? m + 1 : t + 3;
    }
}

// The angle of (j omega - root), taken in (0, 2 pi) for roots in the open
// right half. A root on the imaginary axis counts as the limit of roots
// left of it, as the root at the origin does: the undamped pair +-j of
// 1/(s^2 + 1) then gives 0 below its frequency and -pi above, not -2 pi and
// -pi, and a notch's zeros on the axis leave the phase at low frequencies
// where its positive gain puts it.
double RootAngle(const Complex& r, double omega) {
    if (r.re == 0.0 && r.im == 0.0) return std::numbers::pi / 2;
    double angle = std::atan2(omega - r.im, -r.re);
    if (r.re > 0.0 && angle < 0.0) angle += 2 * std::numbers::pi;
    return angle;
}

}  // namespace

const LinearSystem* LinearSystem::Evaluator() const {
    const LinearSystem* s = this;
    while (s && s->sampleTime > 0.0) s = s->continuousEquivalent;
    return s;
}

void LinearSystem::GetMinMaxFrequency(double& fMin, double& fMax, int radPerSec) const {
    fMin = fMax = 0.0;
    const LinearSystem* s = Evaluator();
    if (!s) return;
    std::vector<double> values;
    for (const MyArray<Complex*>* list : {&s->poles, &s->zeros}) {
        for (int i = 0; i < list->GetCount(); ++i) {
            double v = std::hypot((*list)[i]->re, (*list)[i]->im);
            if (!(v > 0.0)) continue;
            if (!radPerSec) v *= 0.15915494309189535;
            values.push_back(v);
        }
    }
    if (values.empty()) return;
    double mx = values[0], mn = values[0];
    for (double v : values) {
        mx = std::fmax(mx, v);
        mn = std::fmin(mn, v);
    }
    if (std::log10(mx) - std::log10(mn) > 6) {
        for (int k = (int)values.size() - 1; k >= 0; --k) {
            if (std::log10(mx) - std::log10(values[k]) > 6 && values[k] < 1e-10) values.erase(values.begin() + k);
        }
    }
    fMin = fMax = values[0];
    for (double v : values) {
        fMax = std::fmax(fMax, v);
        fMin = std::fmin(fMin, v);
    }
}

void LinearSystem::DetermineFrequencyRange(double& fMin, double& fMax, int radPerSec) const {
    if (sampleTime > 0.0) {
        if (continuousEquivalent) continuousEquivalent->DetermineFrequencyRange(fMin, fMax, radPerSec);
        return;
    }
    double lo = 0.0, hi = 0.0;
    GetMinMaxFrequency(lo, hi, radPerSec);
    DecadeRange(lo, hi, fMin, fMax);
}

int LinearSystem::GetRealImData(double* frequencies, double* re, double* im, double fMin, double fMax, int& count,
                                int radPerSec, double T) const {
    if (MissingOrEmpty(numerator) || MissingOrEmpty(denominator)) {
        ShowMessage(L"No transfer function available");
        return 0;
    }
    if (sampleTime > 0.0) {
        if (!continuousEquivalent) return 0;
        return continuousEquivalent->GetRealImData(frequencies, re, im, fMin, fMax, count, radPerSec, sampleTime);
    }
    if (fMin == fMax) {
        double lo = 0.0, hi = 0.0;
        GetMinMaxFrequency(lo, hi, radPerSec);
        DecadeRange(lo, hi, fMin, fMax);
    }
    if (T > 0.0) {
        double nyquist = radPerSec ? std::numbers::pi / T : 1.0 / (2.0 * T);
        fMax = std::fmin(fMax, std::log10(0.999 * nyquist));
    }
    int length = numerator->GetElementCount();
    int denLength = denominator->GetElementCount();
    std::vector<double> num(length), den(denLength);
    for (int k = 0; k < length; ++k) num[k] = numerator->values[length - 1 - k];
    for (int k = 0; k < denLength; ++k) den[k] = denominator->values[denLength - 1 - k];

    int n = count;
    int made = 0;  // the points delivered so far
    for (int i = 0; i < n; ++i) {
        double x = n > 1 ? fMin + i * (fMax - fMin) / (n - 1) : fMin;
        double f = std::pow(10.0, x);
        double omega = radPerSec ? f : 2 * std::numbers::pi * f;
        double evaluated = T > 0.0 ? (2.0 / T) * std::tan(omega * T / 2) / (2 * std::numbers::pi) : omega / (2 * std::numbers::pi);
        double valr = 0.0, vali = 0.0;
        int info = linear_impl::EvaluateTransfer(evaluated, den.data(), denLength, num.data(), length, valr, vali);
        if (info < 0) {
            ShowMessage(L"Error obtaining Amplitude and Phase values", true);
            return 0;
        }
        // A grid frequency on a pole (an undamped pair on the axis) has no
        // finite response, and the routine sets none: the point is left out
        // rather than shown as a response of 0.
        if (info > 0) continue;
        frequencies[made] = f;
        if (!(valr > -kLargest && valr < kLargest && vali > -kLargest && vali < kLargest)) {
            if ((double)i / n > 0.8)
                count = (int)std::trunc(0.9 * i);
            else if (i > 100)
                count = i;
            else
                count = i - 10;
            if (count > made) count = made;
            return 1;
        }
        if (deadTime > 0.0) {
            double magnitude = std::hypot(valr, vali);
            double phi = std::atan2(vali, valr) - omega * deadTime;
            valr = magnitude * std::cos(phi);
            vali = magnitude * std::sin(phi);
        }
        re[made] = valr;
        im[made] = vali;
        ++made;
    }
    count = made;
    return 1;
}

int LinearSystem::GetAmplPhaseData(double* frequencies, double* amplitudes, double* phases, double fMin, double fMax,
                                   int& count, int radPerSec, int decibel, int degree) const {
    if (MissingOrEmpty(numerator) || MissingOrEmpty(denominator)) {
        ShowMessage(L"No transfer function available");
        return 0;
    }
    if (fMin == fMax) {
        if (sampleTime > 0.0) {
            if (continuousEquivalent) continuousEquivalent->DetermineFrequencyRange(fMin, fMax, radPerSec);
        } else {
            double lo = 0.0, hi = 0.0;
            GetMinMaxFrequency(lo, hi, radPerSec);
            DecadeRange(lo, hi, fMin, fMax);
        }
    }
    if (!GetRealImData(frequencies, amplitudes, phases, fMin, fMax, count, radPerSec, 0.0)) return 0;
    if (count <= 0) return 1;
    int k = 0;
    double previous = 0.0;
    for (int i = 0; i < count; ++i) {
        double re = amplitudes[i], im = phases[i];
        double magnitude = std::hypot(re, im);
        double theta = std::atan2(im, re);
        if (i == 0) previous = theta;
        if (std::fabs(theta - previous) > std::numbers::pi) k += theta > previous ? -1 : 1;
        double phase = theta + 2 * std::numbers::pi * k;
        previous = theta;
        if (degree == 1) phase *= 180.0 / std::numbers::pi;
        double amplitude = magnitude;
        if (decibel == 1) amplitude = magnitude == 0.0 ? (i > 0 ? 4.0 * amplitudes[i - 1] : 0.0) : 20.0 * std::log10(magnitude);
        amplitudes[i] = amplitude;
        phases[i] = phase;
    }
    return 1;
}

double LinearSystem::GetPhaseAtFrequency(double frequency) const {
    double omega = 2 * std::numbers::pi * frequency;
    double sum = 0.0;
    for (int i = 0; i < poles.GetCount(); ++i) sum -= RootAngle(*poles[i], omega);
    for (int i = 0; i < zeros.GetCount(); ++i) sum += RootAngle(*zeros[i], omega);
    double r = 0.0;
    if (numerator && denominator) {
        if (numerator->GetElementCount() == 0 || denominator->GetElementCount() == 0) {
            ShowMessage(L"No transfer function available");
        } else {
            double n = 0.0, d = 0.0;
            for (int k = 0; k < numerator->GetElementCount() && n == 0.0; ++k) n = numerator->values[k];
            for (int k = 0; k < denominator->GetElementCount() && d == 0.0; ++k) d = denominator->values[k];
            r = n == 0.0 ? 0.0 : n / d;
        }
    }
    if (r < 0.0) sum += std::numbers::pi;
    if (deadTime > 0.0) sum -= deadTime * omega;
    return sum;
}
