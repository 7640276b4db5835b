// The forward Euler method: model check and step.

#include "engine/EulerMethod.h"

#include "engine/ContinuousSystem.h"
#include "engine/Simulator.h"

// Moves the states one explicit step along the rates that the last model evaluation left, then
// evaluates the model at the new time, which readies the rates for the next step. The first rates
// come from Initialize(1, 1) in CheckModel.
EulerMethod::EulerMethod(Simulator* simulator) : ExplicitFixedStep(simulator) {
    AppendNames(L"Euler", L"Euler");
}

int EulerMethod::CheckModel() {
    if (!CheckExplicitModel()) return 0;
    // A run from 0 to 10 gets a step of 0.001; the derived value replaces the StepSize that was
    // set.
    if (AutoStepSize == 1) StepSize = (simulator->finishTime - simulator->startTime) * 0.0001;
    if (!CheckFixedStepSize(StepSize)) return 0;
    return Initialize(1, 1);
}

void EulerMethod::Step() {
    const int n = simulator->GetNrOfStates();
    double* x = simulator->GetStateVector();
    const double* r = simulator->GetRateVector();
    const double h = FixedStepLength(simulator->time, StepSize);
    if (x && r) {
        for (int i = 0; i < n; ++i)
            x[i] = r[i] * h + x[i];
    }
    simulator->time = FixedStepEnd(simulator->time, h);
    simulator->majorStep = 1;
    simulator->CalculateDynamic();
    EndRunWhenNotFinite(x, n);
}
