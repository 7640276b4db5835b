// The two-step Adams-Bashforth method: model check, start and step, and the
// history kept across a set-back.

#include "engine/AdamsBashforth2Method.h"

#include "engine/Simulator.h"

AdamsBashforth2::AdamsBashforth2(Simulator* simulator) : ExplicitFixedStep(simulator) {
    AppendNames(L"Adams-Bashforth 2", L"AdamsBashforth");
}

int AdamsBashforth2::CheckModel() {
    if (!ExplicitFixedStep::CheckModel()) return 0;
    const int n = simulator->GetNrOfStates();
    history.assign(static_cast<size_t>(n > 0 ? n : 0) + 1, 0.0);
    rememberedHistory.clear();
    hasRememberedHistory = false;
    return Initialize(1, 1);
}

int AdamsBashforth2::Initialize(int majorStep, int evaluateModel) {
    startFlag = 1;
    return ExplicitFixedStep::Initialize(majorStep, evaluateModel);
}

void AdamsBashforth2::Step() {
    int n = simulator->GetNrOfStates();
    double* y = simulator->GetStateVector();
    const double* f = simulator->GetRateVector();
    if (!y || !f || n < 0) n = 0;
    // The history follows the state count of the run; after a layout change
    // without a new check the old history is meaningless: start again.
    if (static_cast<size_t>(n) + 1 != history.size()) {
        history.assign(static_cast<size_t>(n) + 1, 0.0);
        startFlag = 1;
    }
    const double h = FixedStepLength(simulator->time, StepSize);
    double* p = history.data();

    if (startFlag != 1 && h == StepSize) {
        for (int i = 0; i < n; ++i)
            y[i] = ((3.0 * f[i] - p[i]) * h) * 0.5 + y[i];
    } else if (startFlag != 1) {
        // A step shortened to end on the finish time: the two-step rule for
        // a step of another length than the one before.
        const double half = 0.5 * h / StepSize;
        for (int i = 0; i < n; ++i)
            y[i] = ((1.0 + half) * f[i] - half * p[i]) * h + y[i];
    } else {
        for (int i = 0; i < n; ++i)
            y[i] = f[i] * h + y[i];
        startFlag = 0;
    }
    for (int i = 0; i < n; ++i)
        p[i] = f[i];

    simulator->time = FixedStepEnd(simulator->time, h);
    simulator->majorStep = 1;
    simulator->CalculateDynamic();
    EndRunWhenNotFinite(y, n);
}

void AdamsBashforth2::RememberState() {
    rememberedHistory = history;
    hasRememberedHistory = true;
}

void AdamsBashforth2::SetBackRememberedState() {
    if (hasRememberedHistory && rememberedHistory.size() == history.size()) history = rememberedHistory;
}
