// The constraint solver: the nonlinear solver over the constraint
// variables, each residual evaluation a repetition of the simulator's step.

#include "engine/SimulatorConstraintSolver.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "engine/Simulator.h"
#include "platform/msgbox.h"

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

// The list owns the new entry, so it is deleted here only when Add refuses it with a negative
// index. Null pointers are allowed: a null variable starts at 0 and is not written, a null output
// gives a residual of 0, and a null initialValue stands for 0.
void ConstraintSolver::AddConstraint(double* variable, double* output, double* initialValue) {
    Constraint* constraint = new Constraint{variable, output, initialValue};
    if (constraints.Add(constraint) < 0) delete constraint;
}

std::wstring ConstraintSolver::ResultMessage(int code) {
    static const NonlinearSolveWording wording{L"constraint variables", L"constraints", L"???"};
    return NonlinearSolver::FailureText(code, wording);
}

void ConstraintSolver::FreeArrays() {
    solution.clear();
    solution.shrink_to_fit();
    solver.Resize(0);
}

// Takes n from the constraint list and sizes the solver and the solution to it. A constraint added
// later takes no part until this runs again. Returns 0 when either cannot be sized.
int ConstraintSolver::AllocateArrays() {
    FreeArrays();
    n = constraints.GetCount();
    if (!solver.Resize(n)) return 0;
    try {
        solution.assign(static_cast<size_t>(n), 0.0);
    } catch (const std::bad_alloc&) {
        FreeArrays();
        return 0;
    }
    return 1;
}

int ConstraintSolver::Residual(void* context, const double* trial, double* residuals) {
    auto* self = static_cast<ConstraintSolver*>(context);
    if (!self->Evaluate(trial, residuals)) return 0;
    // Cleared only after a success, so when the first evaluation fails the next one sets the scale
    // instead.
    self->firstEvaluation = 0;
    return 1;
}

int ConstraintSolver::RunSolver() {
    firstEvaluation = 1;
    for (int i = 0; i < n; ++i) {
        const double* variable = constraints[i]->variable;
        // The starting guess is whatever the variables hold now, which is why Initialize writes
        // the initial values before it calls this.
        solution[size_t(i)] = variable ? *variable : 0.0;
    }
    resultCode = solver.Solve(&ConstraintSolver::Residual, this, solution.data(), tolerance);
    return resultCode;
}

// ---- SimulatorConstraintSolver ----

SimulatorConstraintSolver::SimulatorConstraintSolver(Simulator* simulator) : simulator(simulator) {}

SimulatorConstraintSolver::~SimulatorConstraintSolver() = default;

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
    // RestoreStepStart takes its time from lastAcceptedTime, which a trial's steps can move, so
    // the remembered start must be put back first.
    simulator->lastAcceptedTime = stepStart;
    simulator->RestoreStepStart();
}

bool SimulatorConstraintSolver::SizeLastTrial() {
    try {
        lastTrial.assign(static_cast<size_t>(n), 0.0);
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

int SimulatorConstraintSolver::Initialize() {
    lastResult = 1;
    evaluationCount = 0;
    lastTrialValid = 0;
    lastTrial.clear();
    if (!AllocateArrays() || !SizeLastTrial()) {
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
        ShowMessage(ResultMessage(resultCode).c_str());
        return 0;
    }
    // Initialization ends at the step start, not after a step: the trial steps are undone, the
    // solution is written, and the model is evaluated once more with it.
    BackToStepStart();
    WriteVariables(solution.data());
    return simulator->EvaluateContinuousSystem();
}

int SimulatorConstraintSolver::Solve() {
    // Refuses to run unless Initialize has sized the arrays for n; after a failed allocation they
    // no longer match.
    if (solver.GetCount() != n || lastTrial.size() != size_t(n)) return 0;
    lastTrialValid = 0;
    stepStart = simulator->lastAcceptedTime;
    if (RunSolver() != 1) {
        ShowMessage(ResultMessage(resultCode).c_str());
        return 0;
    }
    return SettleOnSolution();
}

int SimulatorConstraintSolver::SettleOnSolution() {
    // The simulator still stands where the last trial left it, so when that trial equals the
    // solution bit for bit, its step is kept as the result.
    if (lastTrialValid && std::memcmp(lastTrial.data(), solution.data(), sizeof(double) * size_t(n)) == 0) return 1;
    // The method's last trial was not its answer: repeat the step with it.
    if (Evaluate(solution.data(), solver.GetResiduals())) return 1;
    ShowMessage(ResultMessage(-1).c_str());
    return 0;
}

int SimulatorConstraintSolver::Evaluate(const double* trial, double* out) {
    BackToStepStart();
    ++evaluationCount;
    // Must follow the rollback, whose own evaluation ran with the previous values; the evaluation
    // below brings the model in line with the trial.
    WriteVariables(trial);
    std::copy(trial, trial + n, lastTrial.begin());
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
    // Written as a negation so that NaN is caught too; with 1.0 the division below stays defined
    // when no time has passed.
    if (!(dt > 0.0)) dt = 1.0;
    if (firstEvaluation) scale = dt;
    for (int i = 0; i < n; ++i) {
        const double* output = constraints[i]->output;
        // Weighting by the first evaluation's duration over this one keeps residuals comparable
        // when step lengths differ: with scale 0.02 and dt 0.01, an output of 3 gives a residual
        // of 6.
        out[i] = output ? scale / dt * *output : 0.0;
    }
    lastResult = result;
    return result;
}
