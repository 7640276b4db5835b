// Internals shared by the sources of the variable-step methods.
#pragma once

#include <algorithm>

#include "engine/ContinuousSystem.h"
#include "engine/Simulator.h"

// The method's result for a solver failure it has no number for.
inline constexpr int kUnknownVariableStepResult = -100;

// The sizes of the system a method integrates: states, dependent states,
// algebraic-loop and constraint variables (none below 0).
struct VariableStepCounts {
    int s, d, a, c;
    int Total() const { return s + d + a + c; }
};

// Read from the continuous system's working counts in place: a method's
// residual asks for them at every evaluation.
inline VariableStepCounts VariableStepCountsOf(const Simulator& simulator) {
    const ContinuousCounts& c = simulator.GetContinuousSystem()->GetWorkingCounts();
    return {std::max<int>(c.independent, 0), std::max<int>(c.dependent, 0), std::max<int>(c.algebraicLoop, 0),
            std::max<int>(c.constraint, 0)};
}
