// The calculators of the laws without shape parameters, their factor table
// and the steps and rules that every calculator shares.

#include "wendrix/LawCalculators.h"

#include <cstdarg>

#include "LawCalculators_impl.h"
#include "platform/format.h"

namespace wendrix {
namespace {

using namespace calculators;
using D = Description;

// Stores the law's factors before validating, so they are in the description even when the entries
// are then rejected. The code must be one that FixedLawFactors knows, because its result is
// dereferenced directly.
int CalculateWithFixedFactors(CalculatorContext& page, int code) {
    if (!page.Description) return 0;
    WriteFactors(*page.Description, *FixedLawFactors(code));
    return CalculateFixedLaw(page);
}

// The rise time comes first because the maxima are derived from the stored RiseTime. With
// StartTime 1 and StopTime 2.5 the first step stores 1.5, and the later steps work with that
// value.
constexpr Step kGivenStopTime[] = {
    Run(&D::CalcRiseTimeFromStopTime, Result::RiseTime), Run(&D::CalcMaxPosition, Result::MaxPosition),
    Run(&D::CalcMaxVelocity, Result::MaxVelocity),       Run(&D::CalcMaxAcceleration, Result::MaxAcceleration),
    Run(&D::CalcMaxJerk, Result::MaxJerk),               Run(&D::CalcInitialJerk, Result::InitialJerk),
    Run(&D::CalcCrossoverJerk, Result::CrossoverJerk)};
// The given velocity yields the rise time, and the stop and end times follow from it, so these
// steps cannot move ahead of the first. MaxVelocity has no step here because it is the user's
// entry.
constexpr Step kGivenVelocity[] = {
    Run(&D::CalcRiseTimeFromMaxVelocity, Result::RiseTime), Run(&D::CalcStopTime, Result::StopTime), kEndTime,
    Run(&D::CalcMaxPosition, Result::MaxPosition), Run(&D::CalcMaxAcceleration, Result::MaxAcceleration),
    Run(&D::CalcMaxJerk, Result::MaxJerk), Run(&D::CalcInitialJerk, Result::InitialJerk),
    Run(&D::CalcCrossoverJerk, Result::CrossoverJerk)};
constexpr Step kGivenAcceleration[] = {
    Run(&D::CalcRiseTimeFromMaxAcceleration, Result::RiseTime), Run(&D::CalcStopTime, Result::StopTime), kEndTime,
    Run(&D::CalcMaxPosition, Result::MaxPosition), Run(&D::CalcMaxVelocity, Result::MaxVelocity),
    Run(&D::CalcMaxJerk, Result::MaxJerk), Run(&D::CalcInitialJerk, Result::InitialJerk),
    Run(&D::CalcCrossoverJerk, Result::CrossoverJerk)};
constexpr Step kGivenJerk[] = {
    Run(&D::CalcRiseTimeFromMaxJerk, Result::RiseTime), Run(&D::CalcStopTime, Result::StopTime), kEndTime,
    Run(&D::CalcMaxPosition, Result::MaxPosition), Run(&D::CalcMaxVelocity, Result::MaxVelocity),
    Run(&D::CalcMaxAcceleration, Result::MaxAcceleration), Run(&D::CalcInitialJerk, Result::InitialJerk),
    Run(&D::CalcCrossoverJerk, Result::CrossoverJerk)};

// The text of a value: "Infinite" above 1e250, else "%g".
void Show(CalculatorContext& page, Result result, double value) {
    // A null slot only suppresses the text. The relation has already run as the argument of this
    // call, so its field is stored for the steps that follow.
    MyString* slot = page.Slots[result];
    if (!slot) return;
    if (value > kInfinityLimit) slot->AssignWide(L"Infinite");
    else slot->Format(L"%g", value);
}

// Shows a fraction as a percentage, so 0.25 becomes "25%". The infinity test looks at the fraction
// itself, before the multiplication by 100, and applies only when the step asks for it.
void ShowPercent(CalculatorContext& page, Result result, double value, bool infiniteAsText) {
    MyString* slot = page.Slots[result];
    if (!slot) return;
    if (infiniteAsText && value > kInfinityLimit) slot->AssignWide(L"Infinite");
    else slot->Format(L"%g%%", value * 100);
}

// The given maximum of choices 1 to 3 with the subject of its messages.
struct GivenMaximum {
    // A pointer to member, so that one rule can read whichever maximum the input choice names.
    double D::*field;
    // Shown when the maximum is zero while the stroke is not.
    const wchar_t* zero;
    // Shown when stroke and maximum have opposite signs.
    const wchar_t* sign;
};
// Indexed by choice - 1, so the rows must stay in the order velocity, acceleration, jerk that
// GivenTimeOrMaximumSteps uses for choices 1 to 3.
const GivenMaximum kGivenMaxima[] = {
    {&D::MaxVelocity, L"Maximum Velocity should have a value larger than zero",
     L"Amplitude and Maximum Velocity should have the same sign."},
    {&D::MaxAcceleration, L"Maximum Acceleration should have a value larger than zero",
     L"Amplitude and Maximum Acceleration should have the same sign."},
    {&D::MaxJerk, L"Maximum Jerk should have a value larger than zero",
     L"Amplitude and Maximum Jerk should have the same sign."},
};

}  // namespace

namespace calculators {

// The spans refer to constant arrays with static lifetime, so callers may keep them. Another
// choice gives an empty span, for which RunSteps does nothing. The laws with shape parameters
// build their first choices from these lists too.
std::span<const Step> GivenTimeOrMaximumSteps(int choice) {
    switch (choice) {
        case 0: return kGivenStopTime;
        case 1: return kGivenVelocity;
        case 2: return kGivenAcceleration;
        case 3: return kGivenJerk;
        default: return {};
    }
}

// Runs the steps strictly in order. Each relation stores its result in the description and later
// relations read it, so reordering a list would mix new values with those of the previous run. The
// description must not be null; the calculators check that before calling. A null factor setter is
// allowed for laws whose factors are already stored.
void RunSteps(CalculatorContext& page, std::span<const Step> steps, FactorSetter factors) {
    D& d = *page.Description;
    const int motionType = d.MotionType;
    for (const Step& step : steps) {
        switch (step.kind) {
            case Step::Kind::Relation: Show(page, step.result, (d.*step.relation)()); break;
            case Step::Kind::Factors:
                if (factors) factors(d);
                break;
            case Step::Kind::EndTime:
                // For the other motion types the relation is not run at all, so EndTime keeps its
                // value and its slot keeps its text.
                if (motionType == kPulse || motionType == kContinuousPulse) Show(page, Result::EndTime, d.CalcEndTime());
                break;
            case Step::Kind::Percent: ShowPercent(page, step.result, (d.*step.relation)(), false); break;
            case Step::Kind::PercentOrInfinite: ShowPercent(page, step.result, (d.*step.relation)(), true); break;
            case Step::Kind::FieldPercent: ShowPercent(page, step.result, d.*step.field, false); break;
        }
    }
}

// Stores the formatted message and returns false in every case, which lets a rule be written as
// "condition || Reject(...)". Fixed messages are passed as the argument of "%s", because many
// contain a percent sign that would otherwise be read as a format specifier.
bool Reject(CalculatorContext& page, const wchar_t* format, ...) {
    va_list args;
    va_start(args, format);
    page.Warning.AssignWide(platform::VFormatW(format, args).c_str());
    va_end(args);
    return false;
}

bool TimeOrderRule(CalculatorContext& page) {
    const D& d = *page.Description;
    // Equal times are refused as well: start 2 and stop 2 would leave no rise time.
    return !(d.StartTime >= d.StopTime) || Reject(page, L"%s", L"Stop Time should be larger than Start Time.");
}

// A zero maximum is accepted together with a zero stroke, since nothing moves then and the
// relations answer 0 for that case.
bool ZeroRule(CalculatorContext& page, double maximum, const wchar_t* message) {
    return maximum != 0 || page.Description->Stroke == 0 || Reject(page, L"%s", message);
}

// Zero on either side passes here; a zero maximum is the business of ZeroRule. A stroke of -2 with
// a maximum of 3 is refused, with -3 it passes.
bool SignRule(CalculatorContext& page, double maximum, const wchar_t* message) {
    const double h = page.Description->Stroke;
    return !((h > 0 && maximum < 0) || (h < 0 && maximum > 0)) || Reject(page, L"%s", message);
}

// Checks only the quantity that the choice makes an input. Choices outside 0 to 3 must return
// before the table is indexed. The first rule that fails ends the chain, so the warning names one
// problem at a time.
bool GivenTimeOrMaximumRules(CalculatorContext& page, int choice) {
    if (choice == 0) return TimeOrderRule(page);
    if (choice < 1 || choice > 3) return true;
    const GivenMaximum& given = kGivenMaxima[choice - 1];
    const double maximum = page.Description->*given.field;
    return ZeroRule(page, maximum, given.zero) && SignRule(page, maximum, given.sign);
}

}  // namespace calculators

// Replaces all six factors together, so that none of the previously selected law's values remains
// in use.
void calculators::WriteFactors(CSignalGeneratorDescription& d, const LawFactors& f) {
    d.PositionFactor = f.Position;
    d.VelocityFactor = f.Velocity;
    d.AccelerationFactor = f.Acceleration;
    d.JerkFactor = f.Jerk;
    d.InitialJerkFactor = f.InitialJerk;
    d.CrossoverJerkFactor = f.CrossoverJerk;
}

// BB and BM shape this law, so its factors must be computed again whenever either changes, before
// any relation is run.
void Set13579PolynomialFactors(CSignalGeneratorDescription& d) {
    WriteFactors(d, masks::Polynomial13579Factors(d.BB, d.BM));
}

int CalculateRamp(CalculatorContext& page) { return CalculateWithFixedFactors(page, kRamp); }
int CalculateTrapezoidal(CalculatorContext& page) { return CalculateWithFixedFactors(page, kTrapezoidal); }
int CalculateGenevaMechanism(CalculatorContext& page) { return CalculateWithFixedFactors(page, kGenevaMechanism); }
int CalculateSine(CalculatorContext& page) { return CalculateWithFixedFactors(page, kSine); }
int CalculateCubic(CalculatorContext& page) { return CalculateWithFixedFactors(page, kCubic); }
int CalculateCycloidal(CalculatorContext& page) { return CalculateWithFixedFactors(page, kCycloidal); }
int CalculateModSine(CalculatorContext& page) { return CalculateWithFixedFactors(page, kModSine); }
int CalculateModTrapezoidal(CalculatorContext& page) { return CalculateWithFixedFactors(page, kModTrapezoidal); }
int CalculateModSineConstVelocity(CalculatorContext& page) {
    return CalculateWithFixedFactors(page, kModSineConstVelocity);
}
int Calculate345Polynomial(CalculatorContext& page) { return CalculateWithFixedFactors(page, k345Polynomial); }

// Works with the factors already in the description, so they must be written first. On 0 no step
// has run, and fields and result texts stay as they were. A choice outside 0 to 3 passes
// validation and returns 1 with nothing calculated.
int CalculateFixedLaw(CalculatorContext& page) {
    if (!page.Description || !ValidateFixedLaw(page)) return 0;
    RunSteps(page, GivenTimeOrMaximumSteps(page.ActiveChoice), nullptr);
    return 1;
}

int Calculate13579Polynomial(CalculatorContext& page) {
    if (!page.Description || !Validate13579Polynomial(page)) return 0;
    // Set before the steps, which read the factors; that is why RunSteps gets no setter here.
    Set13579PolynomialFactors(*page.Description);
    RunSteps(page, GivenTimeOrMaximumSteps(page.ActiveChoice), nullptr);
    return 1;
}

int ValidateFixedLaw(CalculatorContext& page) {
    // Cleared first, so that a message from an earlier attempt does not outlive a corrected entry.
    // A missing description returns 0 with an empty warning.
    page.Warning.Empty();
    return page.Description && GivenTimeOrMaximumRules(page, page.ActiveChoice) ? 1 : 0;
}

int Validate13579Polynomial(CalculatorContext& page) { return ValidateFixedLaw(page); }

}  // namespace wendrix
