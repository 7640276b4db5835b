// Internals shared by the sources of the variable-step methods.
#pragma once

#include <algorithm>

#include "engine/Simulator.h"

// The method's result for a solver failure it has no number for.
inline constexpr int kUnknownVariableStepResult = -100;

// The sizes of the system a method integrates: states, dependent states,
// algebraic-loop and constraint variables (none below 0).
struct VariableStepCounts {
    int s, d, a, c;
    int Total() const { return s + d + a + c; }
};

inline VariableStepCounts VariableStepCountsOf(const Simulator& simulator) {
    return {std::max(simulator.GetNrOfStates(), 0), std::max(simulator.GetNrOfDependentStates(), 0),
            std::max(simulator.GetNrOfAlgebraicLoopVariables(), 0),
            std::max(simulator.GetNrOfConstraintVariables(), 0)};
}
