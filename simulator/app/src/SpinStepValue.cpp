// The spin buttons' stepping rule.
#include "app/SpinStepValue.h"

#include <algorithm>
#include <cmath>

#include "platform/controls.h"

namespace {

// The spin control's resting position; a distance from it signals a pending step.
constexpr int kSpinRest = 10;

// The unsigned comparison makes negative positions count as up: 11 and -1 step up, 9 steps down.
bool SpinStepsUp(int position) { return static_cast<unsigned>(position) > static_cast<unsigned>(kSpinRest); }

// The stepped value before the step limits and the bounds; with `single` the
// exponent is found in single precision.
double SpinStepTarget(double v, bool up, bool single) {
    const double a = std::fabs(v);
    double exponent = 0;
    if (a > 0) {
        double logarithm = std::log10(a);
        // Rounding to float can lift a logarithm just below a whole number onto it, which changes
        // the exponent found next.
        if (single) logarithm = static_cast<float>(logarithm);
        exponent = std::floor(logarithm);
    }
    // The added 0.1 absorbs quotients that land just under a whole number, such as 29.99999 for
    // 30.
    const double twoDigits = std::floor(a / std::pow(10.0, exponent - 1) + 0.1);
    const double leadingDigit = std::floor(a / std::pow(10.0, exponent) + 0.1);
    double offRound = std::fabs(a - leadingDigit * std::pow(10.0, exponent));
    if (a > 0) offRound /= a;
    const bool round = offRound <= 1e-5;
    const double m = v < 0 ? -twoDigits : twoDigits;
    double t;
    if (up) {
        // A round value steps by its leading digit and others by their second: 20 goes up to 30,
        // but 25 to 26. From -10 the step toward zero is one, giving -9 instead of 0. Zero steps
        // up to 1.
        t = m == -10 || !round ? m + 1 : m + 10;
    } else {
        t = m == 10 || !round ? m - 1 : m - 10;
    }
    return t * std::pow(10.0, exponent - 1);
}

// A step smaller than the smallest or larger than the largest becomes that step.
double LimitSpinStep(double v, double t, bool up, double smallestStep, double largestStep) {
    // Two zeros switch the limits off. With a largest step of 0.5, going up from 1 gives 1.5
    // instead of 2.
    if (smallestStep == 0 && largestStep == 0) return t;
    const double step = std::fabs(t - v);
    if (smallestStep > step) return up ? v + smallestStep : v - smallestStep;
    if (step > largestStep) return up ? v + largestStep : v - largestStep;
    return t;
}

// Returning to rest marks the step as used, so the next call returns 0 until the button moves
// again.
void RestSpin(int& position, CSpinButtonCtrl* spin) {
    position = kSpinRest;
    if (spin && spin->GetSafeHwnd()) spin->SetPos(kSpinRest);
}

}  // namespace

int SpinStepValue(double& value, int& position, CSpinButtonCtrl* spin, double lower, double upper,
                  double smallestStep, double largestStep) {
    if (position == kSpinRest) return 0;
    const bool up = SpinStepsUp(position);
    const double t = LimitSpinStep(value, SpinStepTarget(value, up, false), up, smallestStep, largestStep);
    // The upper bound is applied last, so it wins if the bounds cross.
    value = std::min(upper, std::max(lower, t));
    RestSpin(position, spin);
    return 1;
}

int SpinStepValueFloat(float& value, int& position, CSpinButtonCtrl* spin, float lower, float upper,
                       float smallestStep, float largestStep) {
    if (position == kSpinRest) return 0;
    const bool up = SpinStepsUp(position);
    const double t = LimitSpinStep(value, SpinStepTarget(value, up, true), up, smallestStep, largestStep);
    value = std::min(upper, std::max(lower, static_cast<float>(t)));
    RestSpin(position, spin);
    return 1;
}

int SpinStepValueInt(int& value, int& position, CSpinButtonCtrl* spin, int lower, int upper, int smallestStep,
                     int largestStep) {
    if (position == kSpinRest) return 0;
    const bool up = SpinStepsUp(position);
    const double v = value;
    const double t = LimitSpinStep(v, SpinStepTarget(v, up, false), up, smallestStep, largestStep);
    const double r = std::min<double>(upper, std::max<double>(lower, t));
    // Plain truncation would turn each fraction into 0; here the direction decides. Stepping 1
    // down gives 0.9 and stores 0, and -1 up gives -0.9 and also stores 0.
    if (std::fabs(r) < 1) {
        value = r >= 0 ? (up ? 1 : 0) : (up ? 0 : -1);
    } else {
        value = static_cast<int>(std::trunc(r));
    }
    RestSpin(position, spin);
    return 1;
}
