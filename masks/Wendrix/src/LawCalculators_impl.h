// What the calculators' sources share: the steps a calculator runs for an
// input choice and the validators' rules.
#pragma once

#include <span>

#include "wendrix/LawCalculators.h"
#include "wendrix/SignalGeneratorDescription.h"

namespace wendrix::calculators {

using Description = CSignalGeneratorDescription;
using Relation = double (Description::*)();
using FactorSetter = void (*)(Description&);

// One step of a calculation.
struct Step {
    enum class Kind {
        Relation,         // run the relation, show its result
        Factors,          // the law's factor setter
        EndTime,          // for the motions with a return: CalcEndTime, shown
        Percent,          // run the relation, show its result in percent
        PercentOrInfinite,  // the same, "Infinite" above 1e250
        FieldPercent,     // show a field in percent
    };
    Kind kind;
    Relation relation = nullptr;
    Result result = Result::Count;
    double Description::*field = nullptr;
};

constexpr Step Run(Relation relation, Result result) { return {Step::Kind::Relation, relation, result}; }
constexpr Step Percent(Relation relation, Result result) { return {Step::Kind::Percent, relation, result}; }
constexpr Step PercentOrInfinite(Relation relation, Result result) {
    return {Step::Kind::PercentOrInfinite, relation, result};
}
constexpr Step FieldPercent(double Description::*field, Result result) {
    return {Step::Kind::FieldPercent, nullptr, result, field};
}
inline constexpr Step kFactors{Step::Kind::Factors};
inline constexpr Step kEndTime{Step::Kind::EndTime};

// The derivations of the four choices that give the stop time (0) or one
// maximum (1 velocity, 2 acceleration, 3 jerk), without the factors.
std::span<const Step> GivenTimeOrMaximumSteps(int choice);

// Runs the steps in order; the factor setter serves the Factors steps.
void RunSteps(CalculatorContext& page, std::span<const Step> steps, FactorSetter factors);

// Rules: true when the rule passes; a failing rule sets Warning.
bool Reject(CalculatorContext& page, const wchar_t* format, ...);
// StartTime < StopTime.
bool TimeOrderRule(CalculatorContext& page);
// A given maximum: exactly 0 fails while the stroke is not 0.
bool ZeroRule(CalculatorContext& page, double maximum, const wchar_t* message);
// A given maximum of the other sign than the stroke fails.
bool SignRule(CalculatorContext& page, double maximum, const wchar_t* message);
// Choices 0 to 3: the time order, or the zero and sign rules of the given
// maximum with their usual messages; any other choice passes.
bool GivenTimeOrMaximumRules(CalculatorContext& page, int choice);

// The description's six factors from a law's.
void WriteFactors(Description& d, const LawFactors& f);

// The rise time the validators' range rules use: that of the entered times.
inline double EnteredRiseTime(const Description& d) { return d.StopTime - d.StartTime; }

}  // namespace wendrix::calculators
