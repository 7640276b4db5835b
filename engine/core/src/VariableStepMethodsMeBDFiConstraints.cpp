// The modified BDF method's choice of the constraint variables the solver
// carries: a constraint whose output reacts to none of the model's unknowns
// is left out, its input held at 0.0. And the independent states the solver
// treats as index-2 unknowns.

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/ContinuousSystem.h"
#include "engine/MathErrors.h"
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

// An index-2 state is one whose rate reacts to a carried constraint variable
// while no carried constraint output reacts to the state: the velocity of a
// mechanism whose positions a constraint holds, its force the multiplier.
// Its error is an order of the step larger than that of an index-1 state, so
// the solver weighs it by the step size; weighed as index 1, the error test
// fails at every step size once the tolerance is tight.
//
// The probe looks at dependence, not size: a value reacts when its result
// changes at all. A dependence can vanish at one point (the rate -l y of a
// pendulum at rest with y = 0), so it looks at the current point and at two
// with every state moved a little away from zero (so that no state crosses
// zero, where the limits of a model's functions usually lie). A model whose
// results differ between two equal evaluations, or whose evaluation fails at
// a probed point, keeps every state at index 1.
void MeBDFiMethod::ClassifyIndex2States() {
    index2States.clear();
    stateOrder.clear();
    const int s = std::max(simulator->GetNrOfStates(), 0);
    const int c = std::max(simulator->GetNrOfConstraintVariables(), 0);
    if (s == 0 || nrSolverConstraints == 0) return;
    const bool all = !SmartConstraintSolving || nrSolverConstraints == c;
    std::vector<int> carried;
    for (int j = 0; j < c; ++j)
        if (all || constraintInSolver[size_t(j)]) carried.push_back(j);

    const ContinuousSlices& w = simulator->GetContinuousSystem()->GetWorkingSlices();
    double* states = w.independentStates;
    const std::vector<double> keptStates(states, states + s);
    const std::vector<double> keptInputs(w.constraintInputs, w.constraintInputs + c);
    const int keptMajorStep = simulator->majorStep;
    const int keptMathError = MathErrorFlag();
    simulator->majorStep = 0;
    auto evaluate = [&] {
        simulator->CalculateDynamic();
        return simulator->noError && MathErrorFlag() == keptMathError;
    };
    // A small move of v away from zero.
    auto away = [](double v, double scale) { return std::copysign(1e-6 * (std::fabs(v) + 1.0) * scale, v); };
    std::vector<double> rates(static_cast<size_t>(s)), outputs(static_cast<size_t>(c));
    auto remember = [&] {
        std::copy_n(w.independentRates, size_t(s), rates.begin());
        std::copy_n(w.constraintOutputs, size_t(c), outputs.begin());
    };
    auto outputsMoved = [&] {
        for (int j : carried)
            if (w.constraintOutputs[j] != outputs[size_t(j)]) return true;
        return false;
    };
    // Moves the states to a probed point and evaluates there.
    auto moveTo = [&](int point) {
        for (int i = 0; i < s; ++i) {
            const double kept = keptStates[size_t(i)];
            states[i] = point == 0 ? kept : kept + away(kept, point == 1 ? 1.0 : 2.3);
        }
        if (!evaluate()) return false;
        remember();
        return true;
    };

    std::vector<char> rateReacts(static_cast<size_t>(s), 0), outputReacts(static_cast<size_t>(s), 0);
    // The same evaluation twice must give the same results.
    bool sound = moveTo(0) && evaluate() && !outputsMoved() &&
                 std::equal(rates.begin(), rates.end(), w.independentRates);
    for (int point = 0; sound && point < 3; ++point) {
        sound = moveTo(point);
        for (size_t q = 0; sound && q < carried.size(); ++q) {
            double& input = w.constraintInputs[carried[q]];
            input += 1e-3 * (std::fabs(input) + 1.0);
            sound = evaluate();
            input = keptInputs[size_t(carried[q])];
            for (int i = 0; i < s; ++i)
                if (w.independentRates[i] != rates[size_t(i)]) rateReacts[size_t(i)] = 1;
        }
    }
    for (int point = 0; sound && point < 3; ++point) {
        sound = moveTo(point);
        for (int i = 0; sound && i < s; ++i) {
            if (!rateReacts[size_t(i)] || outputReacts[size_t(i)]) continue;
            const double at = states[i];
            states[i] = at + away(at, 1.0);
            sound = evaluate();
            states[i] = at;
            if (outputsMoved()) outputReacts[size_t(i)] = 1;
        }
    }

    std::copy(keptStates.begin(), keptStates.end(), states);
    std::copy(keptInputs.begin(), keptInputs.end(), w.constraintInputs);
    if (!sound && simulator->noError) MathErrorFlag() = keptMathError;
    simulator->CalculateDynamic();
    simulator->majorStep = keptMajorStep;
    if (!sound) return;
    std::vector<int> index1;
    for (int i = 0; i < s; ++i)
        (rateReacts[size_t(i)] && !outputReacts[size_t(i)] ? index2States : index1).push_back(i);
    if (index2States.empty()) return;
    stateOrder = index1;
    stateOrder.insert(stateOrder.end(), index2States.begin(), index2States.end());
}
