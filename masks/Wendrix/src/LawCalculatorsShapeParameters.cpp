// The calculators of the three laws with shape parameters: the general
// modified sine with constant velocity (alpha, n), the partial cubic (CV,
// CA) and the partial trapezoidal law (CV).

#include <cmath>
#include <initializer_list>
#include <vector>

#include "LawCalculators_impl.h"
#include "wendrix/LawCalculators.h"

namespace wendrix {
namespace {

using namespace calculators;
using D = Description;

// Pi squared, which enters the jerk factor when n is twice alpha.
constexpr double kPi2 = 9.869604401089358;

using Choices = std::vector<std::vector<Step>>;

// The steps of a law's choices: the first `given` choices set the factors
// from the given shape parameters and derive as the laws without them do
// (stop time, velocity, acceleration, jerk); the further choices derive the
// shape parameters first.
Choices WithGivenShapeParameters(int given, std::initializer_list<std::vector<Step>> deriving) {
    // The position in this list is the input choice. With given = 4, choices 0 to 3 are built in
    // the loop and the deriving lists become 4, 5 and so on, so their order must match the order
    // of the choices.
    Choices choices;
    for (int choice = 0; choice < given; ++choice) {
        // The factors step leads because the relations after it multiply or divide by the factors
        // that the entered shape parameters determine.
        std::vector<Step> steps{kFactors};
        const std::span<const Step> rest = GivenTimeOrMaximumSteps(choice);
        steps.insert(steps.end(), rest.begin(), rest.end());
        choices.push_back(std::move(steps));
    }
    choices.insert(choices.end(), deriving);
    return choices;
}

// The steps after the shape parameters are derived: the factors, the end
// time, the maximum position and the jerks, with the maxima that were not
// given between them.
std::vector<Step> FromShapeParameters(std::initializer_list<Step> first, std::initializer_list<Step> maxima) {
    // The order is a chain of dependencies: the first steps must leave RiseTime and the shape
    // parameters in the description, the factors are computed from those parameters, and the
    // maxima and jerks need both. A maximum that the user gave is left out of the second list, so
    // it is not overwritten by its own derivation.
    std::vector<Step> steps(first);
    steps.insert(steps.end(), {kFactors, kEndTime, Run(&D::CalcMaxPosition, Result::MaxPosition)});
    steps.insert(steps.end(), maxima);
    steps.insert(steps.end(), {Run(&D::CalcMaxJerk, Result::MaxJerk), Run(&D::CalcInitialJerk, Result::InitialJerk),
                               Run(&D::CalcCrossoverJerk, Result::CrossoverJerk)});
    return steps;
}

// Steps shared by the deriving choices below. Those choices take the rise time from the entered
// times, or from a stop time derived just before.
constexpr Step kRiseTime = Run(&D::CalcRiseTimeFromStopTime, Result::RiseTime);
constexpr Step kVelocity = Run(&D::CalcMaxVelocity, Result::MaxVelocity);
constexpr Step kAcceleration = Run(&D::CalcMaxAcceleration, Result::MaxAcceleration);

// Choice 4 derives alpha from the given velocity, choice 5 from the given acceleration, and each
// then calculates the maximum that was not given. The step showing n must follow the alpha step,
// because that relation also sets n to twice alpha. The table is built at the first call and kept.
const Choices& GenModSineChoices() {
    static const Choices choices = WithGivenShapeParameters(
        4, {FromShapeParameters({kRiseTime, Percent(&D::CalcGenModSineAlphaFromMaxVelocity, Result::Alpha),
                                 FieldPercent(&D::n, Result::N)},
                                {kAcceleration}),
            FromShapeParameters({kRiseTime, Percent(&D::CalcGenModSineAlphaFromMaxAcceleration, Result::Alpha),
                                 FieldPercent(&D::n, Result::N)},
                                {kVelocity})});
    return choices;
}

// Choice 4 has both velocity and acceleration as inputs, which fix CV and CA for the entered rise
// time. The list of maxima is therefore empty and only the jerks remain to be derived.
const Choices& PartialCubicChoices() {
    static const Choices choices = WithGivenShapeParameters(
        4, {FromShapeParameters({kRiseTime, Percent(&D::CalcPartialCubicCVFromMaxVelocity, Result::CV),
                                 Percent(&D::CalcPartialCubicCAFromMaxima, Result::CA)},
                                {})});
    return choices;
}

// Only three choices take CV as given, since this law has none for a given jerk; 3 therefore means
// velocity, unlike in the other two tables. Choice 4 gives the acceleration. Choice 5 gives both
// maxima and derives the stop time, which must come before the rise time because that is
// calculated from it.
const Choices& PartialTrapezoidalChoices() {
    static const Choices choices = WithGivenShapeParameters(
        3, {FromShapeParameters({kRiseTime, PercentOrInfinite(&D::CalcPartialTrapezoidalCVFromMaxVelocity, Result::CV)},
                                {kAcceleration}),
            FromShapeParameters({kRiseTime, Percent(&D::CalcPartialTrapezoidalCVFromMaxAcceleration, Result::CV)},
                                {kVelocity}),
            FromShapeParameters({Run(&D::CalcPartialTrapezoidalStopTime, Result::StopTime), kRiseTime,
                                 Percent(&D::CalcPartialTrapezoidalCVFromMaxima, Result::CV)},
                                {})});
    return choices;
}

// The common course of the three calculators. Nothing is written to the description's fields
// before validation has passed; the factor setter is only handed on and runs at the factors step,
// after any shape parameters have been derived.
int Calculate(CalculatorContext& page, int (*validate)(CalculatorContext&), FactorSetter factors,
              const Choices& choices) {
    if (!page.Description || !validate(page)) return 0;
    // A choice beyond the law's table runs no step but still returns 1, as validation raised no
    // objection.
    if (page.ActiveChoice >= 0 && page.ActiveChoice < static_cast<int>(choices.size()))
        RunSteps(page, choices[page.ActiveChoice], factors);
    return 1;
}

// PositionFactor is deliberately not touched, so the caller must have set it. The relations turn
// an infinite factor into 1e300, which is then displayed as "Infinite".
void SetInfiniteFactors(D& d) {
    d.VelocityFactor = d.AccelerationFactor = d.JerkFactor = d.InitialJerkFactor = d.CrossoverJerkFactor = kInfinity;
}

// lo < v < hi with lo = h / T and hi = 2 lo (rules with T > 0 only).
bool VelocityRangeRule(CalculatorContext& page, double T, const wchar_t* format) {
    const D& d = *page.Description;
    if (T <= 0) return true;
    // The lower limit is the mean velocity, which a motion that starts and ends at rest must
    // exceed. Both limits are excluded: for stroke 1 and T = 2 they are 0.5 and 1, so 0.75 passes
    // while 0.5 and 1 are refused with both limits in the message.
    const double lo = d.Stroke / T, hi = lo + lo;
    return (lo < d.MaxVelocity && d.MaxVelocity < hi) || Reject(page, format, lo, hi);
}

// Refuses a non-zero maximum that would have to be reached in no time. A zero maximum passes,
// since ZeroRule has already decided about it in each caller.
bool RiseTimeRule(CalculatorContext& page, double T, double maximum) {
    return !(T == 0 && maximum != 0) || Reject(page, L"%s", L"Rise time should be larger than zero");
}

// A rule that passes while the condition holds, else the message.
bool Rule(CalculatorContext& page, bool passes, const wchar_t* message) {
    return passes || Reject(page, L"%s", message);
}

}  // namespace

// Validator, factor setter and step table must belong to the same law, because they share the
// numbering of its input choices.
int CalculateGenModSineConstVelocity(CalculatorContext& page) {
    return Calculate(page, &ValidateGenModSineConstVelocity, &SetGenModSineConstVelocityFactors,
                     GenModSineChoices());
}

int CalculatePartialCubic(CalculatorContext& page) {
    return Calculate(page, &ValidatePartialCubic, &SetPartialCubicFactors,
                     PartialCubicChoices());
}

int CalculatePartialTrapezoidal(CalculatorContext& page) {
    return Calculate(page, &ValidatePartialTrapezoidal, &SetPartialTrapezoidalFactors,
                     PartialTrapezoidalChoices());
}

int ValidateGenModSineConstVelocity(CalculatorContext& page) {
    page.Warning.Empty();
    if (!page.Description) return 0;
    const D& d = *page.Description;
    // T comes from EnteredRiseTime and not from the RiseTime field, which the steps bring up to
    // date only after validation has succeeded.
    const double h = d.Stroke, T = EnteredRiseTime(d);
    const int choice = page.ActiveChoice;
    bool valid = true;
    // In these choices alpha and n are entries and are checked before the time or maximum. In
    // choices 4 and 5 they are results, so their old values must not block the calculation.
    if (choice >= 0 && choice <= 3) {
        // The single rules run from the outer limits to the relation between the two, so the
        // message fits the entry at fault. Alpha 0.1 with n 0.3 passes; 0.3 with 0.3 fails at the
        // last comparison.
        valid = Rule(page, !(d.alpha <= 0), L"Alpha should be larger than 0%.\n(0% < alpha < n < 50%).") &&
                Rule(page, !(d.alpha >= 0.5), L"Alpha should be smaller than 50%.\n(0% < alpha < n < 50%).") &&
                Rule(page, !(d.n <= 0), L"n should be larger than 0%.\n(0% < alpha < n < 50%).") &&
                Rule(page, !(d.n >= 0.5), L"n should be smaller than 50%.\n(0% < alpha < n < 50%).") &&
                Rule(page, !(d.alpha >= d.n), L"Alpha should be smaller than n.\n(0% < alpha < n < 50%).") &&
                GivenTimeOrMaximumRules(page, choice);
    } else if (choice == 4) {
        // With n = 2 alpha the velocity factor is 1 / (1 - 2 alpha), so the velocity range stands
        // for alpha between 0 and 25%. For stroke 1 and T = 1, a velocity of 1.25 corresponds to
        // alpha 0.1 and n 0.2, and the excluded limit 2 to alpha 0.25 and n 0.5.
        const double v = d.MaxVelocity;
        valid = TimeOrderRule(page) && ZeroRule(page, v, L"Maximum Velocity should be larger than zero") &&
                RiseTimeRule(page, T, v) &&
                SignRule(page, v, L"Amplitude and Maximum Velocity should have the same sign.") &&
                VelocityRangeRule(page, T,
                                  L"Maximum Velocity should be larger than %g and smaller than %g.\n"
                                  L"(amplitude/risetime < vMax < 2*amplitude/risetime");
    } else if (choice == 5) {
        // With n = 2 alpha the acceleration factor is pi / (4 alpha (1 - 2 alpha)), whose smallest
        // value, 2 pi, lies at alpha 0.25. For stroke 1 and T = 1 an acceleration of 6 is
        // therefore refused and 7 accepted.
        const double a = d.MaxAcceleration;
        // The derived alpha is real only above this bound; it reaches 25 %
        // (n 50 %) there.
        const double bound = 2 * kPi * std::fabs(h) / (T * T);
        // The test T <= 0 stands before the comparison, so a bound divided by a zero T is neither
        // compared nor shown.
        valid = TimeOrderRule(page) &&
                ZeroRule(page, a, L"Maximum Acceleration should have a value larger than zero") &&
                RiseTimeRule(page, T, a) &&
                SignRule(page, a, L"Amplitude and Maximum Acceleration should have the same sign.") &&
                (T <= 0 || std::fabs(a) > bound ||
                 Reject(page, L"Maximum Acceleration should be larger than %g\naMax > 2*pi*amplitude/risetime^2",
                        bound));
    }
    return valid ? 1 : 0;
}

int ValidatePartialCubic(CalculatorContext& page) {
    page.Warning.Empty();
    if (!page.Description) return 0;
    const D& d = *page.Description;
    const double h = d.Stroke, T = EnteredRiseTime(d);
    const int choice = page.ActiveChoice;
    bool valid = true;
    if (choice >= 0 && choice <= 3) {
        // CV + 2 CA < 1 solved for CA, the form in which the message reports it. CV 0.2 gives 0.4,
        // so CA 0.39 passes and 0.4 is refused with a limit of 40%.
        const double bound = 0.5 - 0.5 * d.CV;
        valid = Rule(page, !(d.CV <= 0), L"CV should be larger than 0%.") &&
                Rule(page, !(d.CV >= 1), L"CV should be smaller than 100%.") &&
                Rule(page, !(d.CA <= 0), L"CA should be larger than 0%.") &&
                Rule(page, !(d.CA >= 1), L"CA should be smaller than 100%.") &&
                (!(d.CA >= bound) || Reject(page, L"CA should be smaller than %g%%\nCV+2*CA < 100%%.", 100 * bound)) &&
                GivenTimeOrMaximumRules(page, choice);
    } else if (choice == 4) {
        // Both maxima are given here. The velocity is checked completely first, because the limit
        // for the acceleration is calculated from it.
        const double v = d.MaxVelocity, a = d.MaxAcceleration;
        valid = TimeOrderRule(page) && ZeroRule(page, v, L"Maximum Velocity should have a value larger than zero") &&
                RiseTimeRule(page, T, v) &&
                SignRule(page, v, L"Amplitude and Maximum Velocity should have the same sign.") &&
                VelocityRangeRule(page, T,
                                  L"Maximum Velocity should be larger than %g and smaller than %g\n"
                                  L"amplitude/risetime < vMax < 2 * amplitude/risetime");
        if (valid && T > 0) {
            // The velocity range just checked guarantees v > h / T, so the divisor is positive.
            // The limit is the acceleration of a trapezoidal velocity curve with the same stroke,
            // time and peak velocity. Stroke 1, T = 1 and velocity 1.5 give 2.25 / 0.5 = 4.5, so
            // 4.5 itself is refused and 5 passes.
            const double amin = v * v / (v * T - h);
            valid = amin < a ||
                    Reject(page, L"Maximum Acceleration should be larger than %g\naMax > vMax^2/(vMax*rise_time-amplitude)",
                           amin);
        }
    }
    return valid ? 1 : 0;
}

int ValidatePartialTrapezoidal(CalculatorContext& page) {
    page.Warning.Empty();
    if (!page.Description) return 0;
    const D& d = *page.Description;
    const double h = d.Stroke, T = EnteredRiseTime(d), v = d.MaxVelocity, a = d.MaxAcceleration;
    // Used only where CV is an entry; in choices 3 to 5 it is derived and its previous value does
    // not matter.
    const auto cvRules = [&] {
        return Rule(page, !(d.CV <= 0), L"CV should be larger than 0%.") &&
               Rule(page, !(d.CV >= 1), L"CV should be smaller than 100%.");
    };
    constexpr const wchar_t* kVelocitySign = L"Amplitude and Maximum Velocity should have the same sign.";
    constexpr const wchar_t* kAccelerationSign = L"Amplitude and Maximum Acceleration should have the same sign.";
    bool valid = true;
    switch (page.ActiveChoice) {
        case 0:
        case 1:
        case 2: valid = cvRules() && GivenTimeOrMaximumRules(page, page.ActiveChoice); break;
        case 3:
            // For a trapezoidal velocity curve v = 2h / (T (1 + CV)), so the allowed range is the
            // one in which CV lies between 0 and 1. Stroke 1, T = 1 and velocity 1.6 correspond to
            // CV 0.25.
            valid = TimeOrderRule(page) && ZeroRule(page, v, L"Maximum Velocity should have a value not equal to zero") &&
                    RiseTimeRule(page, T, v) && SignRule(page, v, kVelocitySign) &&
                    VelocityRangeRule(page, T,
                                      L"Maximum Velocity should be larger than %g and smaller than %g\n"
                                      L"amplitude/risetime < vMax < 2 * amplitude/risetime");
            break;
        case 4: {
            // The derived CV is real and positive only above this bound.
            const double bound = 4 * std::fabs(h) / (T * T);
            // The comparison is multiplied out by T squared, and the quotient serves only the
            // message. Stroke 1 and T = 2 give a bound of 1: an acceleration of 1 is refused, 1.5
            // passes because 6 > 4.
            valid = TimeOrderRule(page) &&
                    ZeroRule(page, a, L"Maximum Acceleration should have a value not equal to zero") &&
                    SignRule(page, a, kAccelerationSign) &&
                    (T <= 0 || std::fabs(a) * T * T > 4 * std::fabs(h) ||
                     Reject(page, L"Maximum Acceleration should be larger than %g\naMax > 4*amplitude/risetime^2",
                            bound));
            break;
        }
        case 5: {
            // There is no rule on the times or the rise time, because the stop time is a result of
            // this choice.
            valid = ZeroRule(page, v, L"Maximum Velocity should have a value larger than zero") &&
                    SignRule(page, v, kVelocitySign) &&
                    ZeroRule(page, a, L"Maximum Acceleration should have a value larger than zero") &&
                    SignRule(page, a, kAccelerationSign);
            if (!valid) break;
            // At a = v * v / h the phase of constant velocity shrinks to nothing. For stroke 1 and
            // velocity 2 the acceleration must therefore be above 4.
            const double t = v * v / h;
            valid = !(t >= a) || Reject(page, L"Maximum Acceleration should be larger than %g\naMax > vMax^2/amplitude", t);
            if (!valid) break;
            // The same limit solved for the velocity: acceleration 9 and stroke 1 allow velocities
            // below 3.
            const double s = std::sqrt(a * h);
            valid = v < s || Reject(page, L"Maximum Velocity should be smaller than %g.\nvMax < sqrt(aMax*amplitude)", s);
            break;
        }
        default: break;
    }
    return valid ? 1 : 0;
}

void SetGenModSineConstVelocityFactors(CSignalGeneratorDescription& d) {
    d.PositionFactor = 1;
    const double alpha = d.alpha, n = d.n;
    // Catches shape parameters that would make a divisor zero, such as alpha 0. PositionFactor was
    // set above because SetInfiniteFactors leaves it alone.
    if (alpha <= 0 || alpha >= 1 || n <= 0 || n >= 1) return SetInfiniteFactors(d);
    // The setter sees only the description, so it tells entered from derived shape parameters by
    // InputChoice. Below 4, alpha and n are independent entries and need the general formula; from
    // 4 on the shorter one below holds.
    if (d.InputChoice < 4) return WriteFactors(d, masks::GenModSineFactors(alpha, n));
    // n = 2 alpha: the jerks of the quarter sine and the quarter cosine agree.
    d.CrossoverJerkFactor = 0;
    // 1 - 2 alpha is zero here and must not reach the division below.
    if (alpha == 0.5) {
        d.VelocityFactor = d.AccelerationFactor = d.JerkFactor = d.InitialJerkFactor = kInfinity;
        return;
    }
    // Alpha 0.1 gives e = 1.25, hence a velocity factor of 1.25, an acceleration factor of about
    // 9.82 and jerk factors of about 154.2.
    const double e = 1 / (1 - 2 * alpha);
    d.VelocityFactor = e;
    d.AccelerationFactor = kPi / (4 * alpha) * e;
    d.JerkFactor = d.InitialJerkFactor = kPi2 / (8 * alpha * alpha) * e;
}

// Reads CV and CA from the description at the moment of the factors step, so in choice 4 it uses
// the values just derived from the maxima.
void SetPartialCubicFactors(CSignalGeneratorDescription& d) {
    WriteFactors(d, masks::PartialCubicFactors(d.CV, d.CA));
}

// CV alone determines this law's factors. It is the entered value in choices 0 to 2 and the
// derived one in 3 to 5.
void SetPartialTrapezoidalFactors(CSignalGeneratorDescription& d) {
    WriteFactors(d, masks::PartialTrapezoidalFactors(d.CV));
}

}  // namespace wendrix
