// The decade stepping of a spin button.
#include "app/SpinStepValue.h"

#include <algorithm>
#include <cmath>

#include "platform/controls.h"

namespace {

constexpr int kSpinRest = 10;

double StepOf(double value) {
    const double magnitude = std::fabs(value);
    if (magnitude == 0.0 || !std::isfinite(magnitude)) return 1.0;
    const double unit = std::pow(10.0, std::floor(std::log10(magnitude)));
    const double leading = magnitude / unit;
    // A one-digit multiple of the power, within rounding of the division.
    const bool oneDigit = std::fabs(leading - std::round(leading)) <= 1e-9 * leading;
    return oneDigit ? unit : unit / 10.0;
}

}  // namespace

int SpinStepValue(double& value, int& position, CSpinButtonCtrl* spin, double lower, double upper,
                  double smallestStep, double largestStep) {
    if (position == kSpinRest) return 0;
    double step = StepOf(value);
    if (smallestStep != 0.0) step = std::max(step, std::fabs(smallestStep));
    if (largestStep != 0.0) step = std::min(step, std::fabs(largestStep));
    const double next = position > kSpinRest ? value + step : value - step;
    value = std::min(std::max(next, lower), upper);
    position = kSpinRest;
    if (spin && spin->GetSafeHwnd()) spin->SetPos(kSpinRest);
    return 1;
}
