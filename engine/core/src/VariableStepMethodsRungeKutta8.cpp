// The Runge-Kutta 8 method's stepping: the order-8 core of the kernel started
// at the current point, one accepted core step per Step, and the mapping of
// the core's results to the method's messages.

#include <algorithm>
#include <cstring>

#include "engine/MathErrors.h"
#include "engine/Simulator.h"
#include "engine/VariableStepMethods.h"

const wchar_t* RungeKutta8::StepFailureText(int status) {
    switch (status) {
    case -4:
        return L"Dopri8(5,3) reports : The problem is probably stiff (interrupted).";
    case -3:
        return L"Dopri8(5,3) reports : Step size becomes too small.";
    case -2:
        return L"Dopri8(5,3) reports : larger number of evaluations is needed.";
    case -1:
        return L"Dopri8(5,3) reports : Input is Inconsistent.";
    case 1:
    case 2:
        return nullptr;
    default:
        return L"Dopri8(5,3) reports : Unknown Error.";
    }
}

RungeKutta8::RungeKutta8(Simulator* simulator)
    : ExplicitVariableStep(simulator), core(simulator, &RungeKutta8::EvaluateRates, this) {
    AppendNames(L"Runge-Kutta Dormand Prince 8", L"RungeKutta8");
}

int RungeKutta8::CheckModel() {
    if (!ExplicitVariableStep::CheckModel()) return 0;
    return Initialize(1, 1);
}

int RungeKutta8::Initialize(int majorStep, int evaluateModel) {
    if (!ExplicitVariableStep::Initialize(majorStep, evaluateModel)) return 0;
    core.uround = 0.0;
    core.safe = SafetyFactor;
    core.fac1 = Factor1;
    core.fac2 = Factor2;
    core.beta = Beta;
    core.nmax = MaxNrSteps;
    core.useNmax = UseMaxNrSteps;
    core.nstiff = MaxNrStiffnessSteps;
    core.useStiffness = UseStiffnessDetection;
    core.iout = 1;
    const double now = simulator->time;
    const double hmax = UseMaximumStepSize == 1 ? MaximumStepSize : simulator->finishTime - now;
    const double first = UseInitialStepSize == 1 ? InitialStepSize : 0.0;
    const int started = core.StartCore(simulator->GetNrOfStates(), now, simulator->GetStateVector(),
                                       RelativeTolerance, AbsoluteTolerance, 0, hmax, first);
    // The settings hold what the core made of them: defaults for zeros, and
    // a negative count between stiffness tests switches the test off.
    if (core.n > 0) {
        SafetyFactor = core.safe;
        Factor1 = core.fac1;
        Factor2 = core.fac2;
        Beta = core.beta;
        MaxNrSteps = core.nmax;
        MaxNrStiffnessSteps = core.nstiff;
        if (core.nstiff < 0) UseStiffnessDetection = core.useStiffness = 0;
    }
    return started;
}

void RungeKutta8::EvaluateRates(void* method, int n, double t, double* y, double* rates) {
    auto* self = static_cast<RungeKutta8*>(method);
    Simulator* simulator = self->simulator;
    double* states = simulator->GetStateVector();
    if (states && states != y) std::memcpy(states, y, sizeof(double) * size_t(n));
    simulator->time = t;
    simulator->majorStep = rates ? 0 : 1;
    simulator->CalculateDynamic();
    simulator->majorStep = 1;
    const double* computed = simulator->GetRateVector();
    if (rates && computed) std::memcpy(rates, computed, sizeof(double) * size_t(n));
}

void RungeKutta8::Step() {
    const double t0 = simulator->time;
    if (core.n == 0) {
        double next = simulator->StepLimit();
        if (const double maximum = IsAdvancing() ? 0.0 : MaximumStepLimit(); maximum > 0.0)
            next = std::min(next, simulator->SnapStepEnd(t0 + maximum, maximum));
        simulator->time = next;
        simulator->majorStep = 1;
        simulator->CalculateDynamic();
    } else if (!core.HasStageArrays()) {
        simulator->ReportError(L"Dopri8(5,3) reports : Error in integration step.", -1);
        simulator->finishRequest = 1;
        return;
    } else if (!core.StepCore()) {
        // A stop asked for by the model, or a math error, has been reported
        // by whoever raised it; it is not an integration error.
        const bool stopped = simulator->finishRequest || MathErrorFlag();
        const wchar_t* text = StepFailureText(core.status);
        if (text && !stopped) simulator->ReportError(text, -1);
        simulator->finishRequest = 1;
    }
    lastStepSize = simulator->time - t0;
}

void RungeKutta8::RememberState() {
    ExplicitVariableStep::RememberState();
    core.RememberState();
}

void RungeKutta8::SetBackRememberedState() {
    ExplicitVariableStep::SetBackRememberedState();
    core.SetBackRememberedState();
}
