// The modified BDF method's choice of the constraint variables the solver
// carries: a constraint whose output reacts to none of the model's unknowns
// is left out, its input held at 0.0.

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/ContinuousSystem.h"
#include "engine/Simulator.h"
#include "engine/VariableStepMethods.h"

void MeBDFiMethod::SelectSolverConstraints() {
    const int s = std::max(simulator->GetNrOfStates(), 0);
    const int d = std::max(simulator->GetNrOfDependentStates(), 0);
    const int a = std::max(simulator->GetNrOfAlgebraicLoopVariables(), 0);
    const int c = std::max(simulator->GetNrOfConstraintVariables(), 0);
    if (c == 0 || !SmartConstraintSolving) {
        nrSolverConstraints = c;
        return;
    }
    simulator->majorStep = 0;
    simulator->CalculateStatic();
    if (!simulator->noError) return;
    simulator->CalculateInput();
    if (!simulator->noError) return;
    simulator->CalculateDynamic();
    if (!simulator->noError) return;
    ContinuousSystem* cs = simulator->GetContinuousSystem();
    const ContinuousSlices& w = cs->GetWorkingSlices();
    const std::vector<double> base(w.constraintOutputs, w.constraintOutputs + c);
    constraintInSolver.assign(size_t(c) + 1, 0);
    nrSolverConstraints = 0;
    const double threshold = 0.001 * AbsoluteTolerance;

    // Perturbs one value, evaluates, selects the outputs that moved and puts
    // everything back; false when the evaluation failed.
    auto probe = [&](double& value, bool relative) {
        const double kept = value;
        value = std::fabs(value) > AbsoluteTolerance ? value * RelativeTolerance + value : value + AbsoluteTolerance;
        simulator->CalculateDynamic();
        if (!simulator->noError) {
            value = kept;
            return false;
        }
        for (int j = 0; j < c; ++j) {
            if (constraintInSolver[size_t(j)]) continue;
            const double now = w.constraintOutputs[j];
            double change = now - base[size_t(j)];
            if (relative) {
                if (change == 0.0) continue;
                double scale = now != 0.0 ? now : base[size_t(j)];
                if (base[size_t(j)] == 0.0) scale = 1.0;
                change /= scale;
            }
            if (std::fabs(change) > threshold) {
                constraintInSolver[size_t(j)] = 1;
                ++nrSolverConstraints;
            }
        }
        std::copy(base.begin(), base.end(), w.constraintOutputs);
        value = kept;
        return true;
    };
    struct Group {
        double* values;
        int count;
        bool relative;
    };
    const Group groups[] = {{cs->GetStateVector(), s, true},
                            {w.dependentRates, d, false},
                            {w.algebraicLoopInputs, a, false},
                            {w.constraintInputs, c, false}};
    for (const Group& g : groups) {
        for (int i = 0; i < g.count && nrSolverConstraints < c; ++i)
            if (!probe(g.values[i], g.relative)) return;
    }
}
