// The Runge-Kutta-Fehlberg method's stepping: every Step makes the RKF45
// routine take one accepted step, started afresh in its one-step mode, toward
// a target time chosen from the finish time, the maximum step size and, after
// a start or an event, a short first step; the routine's results become the
// method's messages.

#include <algorithm>
#include <cstring>
#include <limits>

#include "engine/Rkf45.h"
#include "engine/Simulator.h"
#include "engine/VariableStepMethods.h"

namespace {

const wchar_t kRkfToleranceText[] = L"Tolerance test failed in the Runge-Kutta Fehlberg method.";

} // namespace

RungeKuttaFehlberg::RungeKuttaFehlberg(Simulator* simulator) : ExplicitVariableStep(simulator) {
    AppendNames(L"Runge-Kutta-Fehlberg", L"RungeKuttaFehlberg");
}

int RungeKuttaFehlberg::CheckModel() {
    lastStepSize = 0.0;
    if (!ExplicitVariableStep::CheckModel()) return 0;
    const int n = std::max(simulator->GetNrOfStates(), 0);
    work.assign(6 * size_t(n) + 3, 0.0);
    iwork.assign(5, 0);
    states.assign(size_t(n) + 1, 0.0);
    savedWork.clear();
    savedIwork.clear();
    return Initialize(1, 1);
}

int RungeKuttaFehlberg::Initialize(int majorStep, int evaluateModel) {
    resultCode = -1;
    restart = simulator->initialising || simulator->initialEvaluationPending ? 1 : 0;
    return ExplicitVariableStep::Initialize(majorStep, evaluateModel);
}

int RungeKuttaFehlberg::EvaluateRates(void* method, double* t, double* y, double* rates) {
    auto* self = static_cast<RungeKuttaFehlberg*>(method);
    Simulator* simulator = self ? self->simulator : nullptr;
    if (!simulator) return 1;
    const int n = simulator->GetNrOfStates();
    double* working = simulator->GetStateVector();
    // A fresh start's first evaluation is at the states the step began
    // with, which the working states still hold.
    const bool inPlace = self->startInPlace;
    self->startInPlace = false;
    if (working && working != y && !inPlace) std::memcpy(working, y, sizeof(double) * size_t(n));
    simulator->time = *t;
    simulator->CalculateDynamic();
    const double* computed = simulator->GetRateVector();
    if (computed && computed != rates) std::memcpy(rates, computed, sizeof(double) * size_t(n));
    return 0;
}

const wchar_t* RungeKuttaFehlberg::ResultText(int iflag, int maximumStepInUse) {
    switch (iflag) {
    case -2:
    case 2:
    case 4: // more than 3000 evaluations: the step taken so far counts
        return nullptr;
    case 3:
    case 5:
    case 6:
        return kRkfToleranceText;
    case 7:
        return maximumStepInUse ? nullptr : L"Failed to converge in the Runge-Kutta Fehlberg method.";
    case 8:
        return L"Method arguments inaccurate in the Runge-Kutta Fehlberg method.";
    default:
        return L"Something's rotten in the Runge-Kutta Fehlberg method.";
    }
}

void RungeKuttaFehlberg::Step() {
    const double t0 = simulator->time;
    // A step ends at the finish time or at the output point before it.
    const double finish = simulator->StepLimit();
    int n = std::max(simulator->GetNrOfStates(), 0);
    double tout = finish;
    if (UseMaximumStepSize == 1 && MaximumStepSize > 0.0 && finish > t0 + MaximumStepSize)
        tout = simulator->SnapStepEnd(t0 + MaximumStepSize, MaximumStepSize);
    if (restart) {
        if (UseInitialStepSize == 1 && InitialStepSize > 0.0) {
            tout = t0 + InitialStepSize;
        } else if (t0 > simulator->startTime) {
            tout = t0 + std::max(lastStepSize / 10.0, 10.0 * t0 * std::numeric_limits<double>::epsilon());
        }
        // A first step longer than the rest of the run (or of the interval
        // being advanced over) would carry the time past its end, and one
        // longer than the maximum step would pass over what that step is
        // set to catch.
        tout = std::min(tout, finish);
        if (UseMaximumStepSize == 1 && MaximumStepSize > 0.0) tout = std::min(tout, t0 + MaximumStepSize);
    }
    resultCode = -1;
    restart = 0;

    if (n == 0) {
        simulator->time = IsAdvancing() ? finish : tout;
        simulator->CalculateDynamic();
        if (simulator->time > t0) lastStepSize = simulator->time - t0;
        return;
    }

    // A state layout that changed without a new model check gets workspaces
    // of its size.
    if (work.size() != 6 * size_t(n) + 3 || states.size() != size_t(n) + 1) {
        work.assign(6 * size_t(n) + 3, 0.0);
        iwork.assign(5, 0);
        states.assign(size_t(n) + 1, 0.0);
        savedWork.clear();
        savedIwork.clear();
    }
    std::memcpy(states.data(), simulator->GetStateVector(), sizeof(double) * size_t(n));
    // With event handling active the routine's evaluations are minor and
    // the accepted point gets a major evaluation of its own.
    const bool events = simulator->eventHandlingActive != 0;
    simulator->majorStep = events ? 0 : 1;
    double t = t0;
    startInPlace = true;
    // The stage arguments go straight into the simulator's states, where the
    // model reads them, and the routine takes the rates from where the model
    // leaves them, rather than through copies around every evaluation.
    Rkf45(&RungeKuttaFehlberg::EvaluateRates, this, &n, states.data(), &t, &tout, &RelativeTolerance,
          &AbsoluteTolerance, &resultCode, work.data(), iwork.data(), simulator->GetStateVector(),
          simulator->GetRateVector());
    startInPlace = false;
    // The simulator holds the time and states of the routine's last
    // evaluation, which for a finished step is the accepted point.
    if (simulator->time > t0) lastStepSize = simulator->time - t0;
    simulator->majorStep = 1;
    if (events) simulator->CalculateDynamic();

    if (resultCode == 7 && UseMaximumStepSize == 1) resultCode = -2;
    if (const wchar_t* text = ResultText(resultCode, UseMaximumStepSize == 1)) {
        simulator->ReportError(text, -1);
        simulator->finishRequest = 1;
        simulator->normalStop = 0;
    }
}

void RungeKuttaFehlberg::RememberState() {
    ExplicitVariableStep::RememberState();
    savedWork = work;
    savedIwork = iwork;
}

void RungeKuttaFehlberg::SetBackRememberedState() {
    if (savedWork.empty() || savedIwork.empty()) return;
    work = savedWork;
    iwork = savedIwork;
    ExplicitVariableStep::SetBackRememberedState();
}
