// The modified BDF method's residual of the model's implicit system, the
// function of the nonlinear solve of the loop and constraint variables, and
// that solve itself. Both functions reach the method through the pointer
// their solver hands them.

#include <algorithm>
#include <vector>

#include "engine/ContinuousSystem.h"
#include "engine/NonlinearSolver.h"
#include "engine/Simulator.h"
#include "engine/VariableStepMethods.h"

namespace {

const NonlinearSolveWording kMeBdfiInitialWording{L"initial algebraic-loop, or constraint variables", L"algebraic loop",
                                                  L"???", L"very many evaluations of algebraic-loop part."};

// Writes the constraint part of an unknown vector to the constraint inputs:
// the selected ones in order, the others 0.0.
void ScatterConstraints(const ContinuousSlices& w, int nConstr, const std::vector<int>& selected, bool all,
                        const double* values) {
    // With `all`, `values` holds one entry per constraint, so a straight copy does.
    if (all) {
        std::copy_n(values, size_t(nConstr), w.constraintInputs);
        return;
    }
    int i = 0;
    // `values` is packed and holds entries for the selected constraints only. With three
    // constraints, selection {1, 0, 1} and values {5, 7}, the inputs become {5, 0, 7}: `i`
    // advances only on a selected constraint.
    for (int j = 0; j < nConstr; ++j)
        w.constraintInputs[j] = selected[size_t(j)] ? values[i++] : 0.0;
}

// The constraint outputs that enter the residual (selected or all).
void GatherConstraintOutputs(const ContinuousSlices& w, int nConstr, const std::vector<int>& selected, bool all,
                             double* out) {
    // Packs in the same order in which ScatterConstraints unpacks, so constraint residual k stands
    // in the same place as constraint unknown k. Outputs of constraints left out are skipped, not
    // written as zero.
    int i = 0;
    for (int j = 0; j < nConstr; ++j)
        if (all || selected[size_t(j)]) out[i++] = w.constraintOutputs[j];
}

} // namespace

// Unknowns and residuals share one layout: s independent states, d dependent states, a loop
// variables, then the solved constraints. Each part of `delta` is what the model computes minus
// what the solver proposes, except the constraint part, which is the bare output to be driven to
// zero.
void MeBDFiMethod::Residual(void* user, int*, double* t, double* y, double* delta, double* yprime, int*, double*,
                            int*) {
    MeBDFiMethod* self = static_cast<MeBDFiMethod*>(user);
    if (!self || !self->simulator) return;
    ++self->residualEvaluations;
    Simulator* simulator = self->simulator;
    ContinuousSystem* cs = simulator->GetContinuousSystem();
    const ContinuousSlices& w = cs->GetWorkingSlices();
    const int s = std::max(simulator->GetNrOfStates(), 0);
    const int d = std::max(simulator->GetNrOfDependentStates(), 0);
    const int a = std::max(simulator->GetNrOfAlgebraicLoopVariables(), 0);
    const int c = std::max(simulator->GetNrOfConstraintVariables(), 0);
    const bool all = !self->SmartConstraintSolving || self->nrSolverConstraints == c;
    simulator->time = *t;
    // The solver's unknowns hold the states in the method's order, unless
    // they are the working vector itself.
    const std::vector<int>* order =
        self->stateOrder.empty() || y == w.independentStates ? nullptr : &self->stateOrder;
    // When `y` is the working vector itself the values are already in place and in the model's
    // order, so nothing is copied and `order` stays null. Otherwise order {2, 0, 1} puts y[0] into
    // state 2.
    if (y != w.independentStates) {
        if (order)
            for (int p = 0; p < s; ++p)
                w.independentStates[(*order)[size_t(p)]] = y[p];
        else
            std::copy_n(y, size_t(s), w.independentStates);
        std::copy_n(y + s + d, size_t(a), w.algebraicLoopInputs);
        ScatterConstraints(w, c, self->constraintInSolver, all, y + s + d + a);
    }
    // Dependent states run the other way round: the model takes their rates as input and computes
    // the states. So their rates come from `yprime`, and their entries in `y` are not copied in
    // but compared with the model's result below.
    if (yprime + s != w.dependentRates) std::copy_n(yprime + s, size_t(d), w.dependentRates);
    if (!simulator->finishRequest) simulator->CalculateDynamic();
    int i = 0;
    // The rate is looked up through the same order that placed the state. With order {2, 0, 1},
    // delta[0] is rate 2 minus yprime[0]; `i` then runs on through the remaining parts.
    for (int p = 0; p < s; ++p, ++i)
        delta[i] = w.independentRates[order ? (*order)[size_t(p)] : p] - yprime[i];
    for (int j = 0; j < d; ++j, ++i)
        delta[i] = w.dependentStates[j] - y[i];
    for (int j = 0; j < a; ++j, ++i)
        delta[i] = w.algebraicLoopOutputs[j] - y[i];
    GatherConstraintOutputs(w, c, self->constraintInSolver, all, delta + i);
}

// Varies only the loop and constraint inputs; time and states stay as the caller left them.
// Returns 1 after an evaluation and 0 when there is no method or simulator to evaluate.
int MeBDFiMethod::AlgebraicFunction(void* user, const double* x, double* fvec) {
    MeBDFiMethod* self = static_cast<MeBDFiMethod*>(user);
    if (!self || !self->simulator) return 0;
    Simulator* simulator = self->simulator;
    const ContinuousSlices& w = simulator->GetContinuousSystem()->GetWorkingSlices();
    const int a = std::max(simulator->GetNrOfAlgebraicLoopVariables(), 0);
    const int c = std::max(simulator->GetNrOfConstraintVariables(), 0);
    const bool all = !self->SmartConstraintSolving || self->nrSolverConstraints == c;
    std::copy_n(x, size_t(a), w.algebraicLoopInputs);
    ScatterConstraints(w, c, self->constraintInSolver, all, x + a);
    simulator->CalculateDynamic();
    for (int j = 0; j < a; ++j)
        fvec[j] = w.algebraicLoopOutputs[j] - w.algebraicLoopInputs[j];
    GatherConstraintOutputs(w, c, self->constraintInSolver, all, fvec + a);
    return 1;
}

// Returns 1 when the run may go on and 0 when it may not. The model's current inputs serve as the
// starting guess.
int MeBDFiMethod::SolveInitialAlgebraicAndConstraints() {
    double tolerance = AlgebraicAbsoluteTolerance;
    // The selection has to come first, because `nrSolverConstraints` sets the size of the system
    // and `constraintInSolver` the packing of its unknowns.
    if (simulator->initialEvaluationPending) SelectSolverConstraints();
    if (!simulator->noError) return 0;
    const int a = std::max(simulator->GetNrOfAlgebraicLoopVariables(), 0);
    const int c = std::max(simulator->GetNrOfConstraintVariables(), 0);
    const int m = a + nrSolverConstraints;
    if (m == 0) return 1;
    NonlinearSolver nonlinear;
    if (!nonlinear.Resize(m)) {
        simulator->ReportError(L"Memory allocation error in Modified BDF method", -1);
        return 0;
    }
    const ContinuousSlices& w = simulator->GetContinuousSystem()->GetWorkingSlices();
    std::vector<double> x(size_t(m) + 1, 0.0);
    std::copy_n(w.algebraicLoopInputs, size_t(a), x.data());
    const bool all = !SmartConstraintSolving || nrSolverConstraints == c;
    int i = a;
    // Packed as AlgebraicFunction unpacks it: loop variables first, then the solved constraints in
    // ascending order.
    for (int j = 0; j < c; ++j)
        if (all || constraintInSolver[size_t(j)]) x[size_t(i++)] = w.constraintInputs[j];
    // Only the local copy is replaced; the setting itself keeps its zero or negative value.
    if (tolerance <= 0.0) tolerance = 0.0001;
    simulator->majorStep = 0;
    const int info = nonlinear.Solve(&MeBDFiMethod::AlgebraicFunction, this, x.data(), tolerance);
    if (info == NonlinearSolver::kSolved) return 1;
    simulator->ReportError(NonlinearSolver::FailureText(info, kMeBdfiInitialWording).c_str(), -1);
    // The failure has been reported by now, but codes from kTooManyEvaluations to kNoProgress + 1
    // still return 1, so the caller sees 0 only for the other failures.
    return info >= NonlinearSolver::kTooManyEvaluations && info <= NonlinearSolver::kNoProgress + 1 ? 1 : 0;
}
