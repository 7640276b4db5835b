// Gains of the transfer function and time-domain characteristics of the poles.
#include <cmath>
#include <limits>

#include "LinearSystemImpl.h"
#include "linear/LinearSystem.h"

using linear_impl::FirstNonZero;
using linear_impl::ShowMessage;

namespace {

// Whether both vectors exist with values; an empty one is reported.
bool UsableTransfer(const MyMatrix* num, const MyMatrix* den) {
    if (!num || !den) return false;
    if (num->GetElementCount() == 0 || den->GetElementCount() == 0) {
        ShowMessage(L"No transfer function available");
        return false;
    }
    return true;
}

// The sum of the coefficients, H(z = 1)'s numerator or denominator; exactly
// 0 where it lies within the rounding of the sum itself (count x epsilon x
// the sum of the magnitudes): a conversion to discrete time leaves the image
// z = 1 of a pole at s = 0 a unit of rounding off, which would read as a
// steady-state gain of 1e14 instead of an infinite one.
double Sum(const MyMatrix* v) {
    const int count = v->GetElementCount();
    double s = 0.0, magnitude = 0.0;
    for (int k = 0; k < count; ++k) {
        s += v->values[k];
        magnitude += std::fabs(v->values[k]);
    }
    return std::fabs(s) <= count * std::numeric_limits<double>::epsilon() * magnitude ? 0.0 : s;
}

double Last(const MyMatrix* v) { return v->values[v->GetElementCount() - 1]; }

}  // namespace

double LinearSystem::GetSteadyStateGain() const {
    if (!UsableTransfer(numerator, denominator)) return 0.0;
    if (sampleTime == 0.0) {
        double b = Last(denominator);
        return b == 0.0 ? 0.0 : Last(numerator) / b;
    }
    double d = Sum(denominator);
    return d == 0.0 ? 0.0 : Sum(numerator) / d;
}

double LinearSystem::GetSystemGain() const {
    if (!UsableTransfer(numerator, denominator)) return 0.0;
    double n = FirstNonZero(numerator, true), d = FirstNonZero(denominator, true);
    if (n == 0.0 || d == 0.0) return 0.0;
    return n / d;
}

double LinearSystem::GetRootLocusGain() const {
    if (!UsableTransfer(numerator, denominator)) return 0.0;
    double n = FirstNonZero(numerator, false), d = FirstNonZero(denominator, false);
    if (n == 0.0) return 0.0;
    return n / d;
}

int LinearSystem::GetSteadyStateInfinity() const {
    if (!numerator || !denominator || numerator->GetElementCount() == 0 || denominator->GetElementCount() == 0)
        return 1;
    if (sampleTime == 0.0) return Last(denominator) == 0.0 ? 1 : 0;
    return Sum(denominator) == 0.0 ? 1 : 0;
}

int LinearSystem::GetMinimumDamping(double& decayRate) const {
    const LinearSystem* s = Evaluator();
    if (!s) return 0;
    decayRate = 0.0;
    int found = 0;
    for (int i = 0; i < s->poles.GetCount(); ++i) {
        double sigma = -s->poles[i]->re;
        if (!(sigma > 0.0)) continue;
        if (!found || sigma < decayRate) decayRate = sigma;
        found = 1;
    }
    return found;
}

int LinearSystem::GetSettlingTime(double& settlingTime) const {
    const LinearSystem* s = Evaluator();
    if (!s) return 0;
    settlingTime = 0.0;
    int found = 0;
    for (int i = 0; i < s->poles.GetCount(); ++i) {
        double sigma = -s->poles[i]->re;
        if (!(sigma > 0.0)) continue;
        double t = -std::log(0.05) / sigma;
        if (!found || t > settlingTime) settlingTime = t;
        found = 1;
    }
    return found;
}
