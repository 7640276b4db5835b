// The constraint solver: MINPACK's hybrid method over the constraint
// variables, each residual evaluation a repetition of the simulator's step.

#include "engine/SimulatorConstraintSolver.h"

#include <cminpack.h>

#include <climits>
#include <cstdlib>
#include <cstring>

#include "engine/Simulator.h"
#include "platform/msgbox.h"

namespace {

// The calling thread's current solver: set for the duration of one hybrd1
// call, so that the callback (which has no use for MINPACK's user pointer
// here) finds its solver without sharing a pointer between threads.
thread_local ConstraintSolver* t_currentSolver = nullptr;

// Doubles of n + extra elements (zeroed); null when n is negative or the
// memory is not there.
double* AllocateZeroed(long long count) {
    if (count < 0 || count > INT_MAX) return nullptr;
    return static_cast<double*>(std::calloc(static_cast<size_t>(count) + 1, sizeof(double)));
}

} // namespace

ConstraintSolver* CurrentConstraintSolver() {
    return t_currentSolver;
}

// The residual function handed to hybrd1. A failed evaluation, or a call
// without a current solver, stops the solver with result code -1.
int ConstraintResidual(void*, int, const double* x, double* fvec, int) {
    ConstraintSolver* solver = t_currentSolver;
    if (!solver) return -1;
    if (!solver->Evaluate(x, fvec)) return -1;
    solver->FirstEvaluationDone();
    return 0;
}

// ---- ConstraintSolver ----

ConstraintSolver::ConstraintSolver() {
    constraints.SetGrowBy(1);
}

ConstraintSolver::~ConstraintSolver() {
    FreeArrays();
    constraints.DeleteAll();
}

void ConstraintSolver::ShowMessage(const wchar_t* text) {
    MessageBox(nullptr, text, L"Constraint Solver Message", MB_OK);
}

void ConstraintSolver::AddConstraint(double* variable, double* output, double* initialValue) {
    Constraint* constraint = new Constraint{variable, output, initialValue};
    if (constraints.Add(constraint) < 0) delete constraint;
}

const wchar_t* ConstraintSolver::ResultMessage(int code) {
    switch (code) {
    case 0:
        return L"Error determining constraint variables: improper input parameters for hybrid function.";
    case 2:
        return L"Error determining constraint variables: too much model evaluations were taken.";
    case 3:
        return L"Error determining constraint variables: no further improvement, tolerance too small.";
    case 4:
    case 5:
        return L"Error determining constraint variables: iteration for constraints is not making good progress.";
    default:
        return L"Error determining constraint variables: ???";
    }
}

void ConstraintSolver::FreeArrays() {
    std::free(solution);
    std::free(spare);
    std::free(workspace);
    std::free(residuals);
    solution = spare = workspace = residuals = nullptr;
    workspaceLength = 0;
}

int ConstraintSolver::AllocateArrays() {
    FreeArrays();
    n = constraints.GetCount();
    const long long length = static_cast<long long>(n) * (3LL * n + 16) / 2;
    if (length > INT_MAX - 1) return 0;
    solution = AllocateZeroed(n);
    spare = AllocateZeroed(n);
    workspace = AllocateZeroed(length);
    residuals = AllocateZeroed(n);
    if (!solution || !spare || !workspace || !residuals) {
        FreeArrays();
        return 0;
    }
    workspaceLength = static_cast<int32_t>(length);
    return 1;
}

int ConstraintSolver::RunSolver() {
    firstEvaluation = 1;
    for (int i = 0; i < n; ++i) {
        const double* variable = constraints[i]->variable;
        solution[i] = variable ? *variable : 0.0;
        residuals[i] = 0.0;
    }
    ConstraintSolver* outer = t_currentSolver;
    t_currentSolver = this;
    resultCode = hybrd1(&ConstraintResidual, nullptr, n, solution, residuals, tolerance, workspace, workspaceLength);
    t_currentSolver = outer;
    return resultCode;
}

// ---- SimulatorConstraintSolver ----

SimulatorConstraintSolver::SimulatorConstraintSolver(Simulator* simulator) : simulator(simulator) {}

SimulatorConstraintSolver::~SimulatorConstraintSolver() {
    std::free(lastTrial);
}

void SimulatorConstraintSolver::ShowMessage(const wchar_t* text) {
    simulator->ReportError(text, -1);
}

void SimulatorConstraintSolver::WriteVariables(const double* values) {
    for (int i = 0; i < n; ++i) {
        double* variable = constraints[i]->variable;
        if (variable) *variable = values[i];
    }
}

void SimulatorConstraintSolver::BackToStepStart() {
    simulator->lastAcceptedTime = stepStart;
    simulator->RestoreStepStart();
}

int SimulatorConstraintSolver::Initialize() {
    lastResult = 1;
    evaluationCount = 0;
    lastTrialValid = 0;
    std::free(lastTrial);
    lastTrial = nullptr;
    if (!AllocateArrays() || !(lastTrial = AllocateZeroed(n))) {
        FreeArrays();
        ShowMessage(L"Error allocating memory");
        return 0;
    }
    for (int i = 0; i < n; ++i) {
        const Constraint* c = constraints[i];
        if (c->variable) *c->variable = c->initialValue ? *c->initialValue : 0.0;
    }
    resultCode = 0;
    stepStart = simulator->lastAcceptedTime;
    if (RunSolver() != 1) {
        ShowMessage(ResultMessage(resultCode));
        return 0;
    }
    BackToStepStart();
    WriteVariables(solution);
    return simulator->EvaluateContinuousSystem();
}

int SimulatorConstraintSolver::Solve() {
    if (!workspace || !lastTrial) return 0;
    lastTrialValid = 0;
    stepStart = simulator->lastAcceptedTime;
    if (RunSolver() != 1) {
        ShowMessage(ResultMessage(resultCode));
        return 0;
    }
    return SettleOnSolution();
}

int SimulatorConstraintSolver::SettleOnSolution() {
    if (lastTrialValid && std::memcmp(lastTrial, solution, sizeof(double) * static_cast<size_t>(n)) == 0)
        return 1;
    // The method's last trial was not its answer: repeat the step with it.
    if (Evaluate(solution, residuals)) return 1;
    ShowMessage(ResultMessage(-1));
    return 0;
}

int SimulatorConstraintSolver::Evaluate(const double* trial, double* out) {
    BackToStepStart();
    ++evaluationCount;
    WriteVariables(trial);
    std::memcpy(lastTrial, trial, sizeof(double) * static_cast<size_t>(n));
    lastTrialValid = 1;

    if (simulator->initialEvaluationPending == 1) {
        if (!simulator->PrepareIntegration(1)) return 0;
    } else if (!simulator->EvaluateContinuousSystem()) {
        return 0;
    }

    const double t0 = simulator->time;
    int result = simulator->MeasuredStep(simulator->integrationMethod);
    if (result != 0) result = simulator->MeasuredStep(simulator->integrationMethod);
    double dt = simulator->time - t0;
    if (!(dt > 0.0)) dt = 1.0;
    if (firstEvaluation) scale = dt;
    for (int i = 0; i < n; ++i) {
        const double* output = constraints[i]->output;
        out[i] = output ? scale / dt * *output : 0.0;
    }
    lastResult = result;
    return result;
}
