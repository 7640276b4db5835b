// The explicit forward Euler method with a fixed step size: each step adds
// the step size times the current rates to the states. Display name and key
// name are both "Euler". It keeps no history and no work arrays: a step
// reads the rates and updates the states of the continuous system in place.
#pragma once

#include "engine/IntegrationMethodFamilies.h"

class EulerMethod : public ExplicitFixedStep {
public:
    explicit EulerMethod(Simulator* simulator);

    // The explicit check; with AutoStepSize the step size becomes a ten
    // thousandth of the run length; the step size check; then the model is
    // evaluated once at the start point as an accepted point.
    int CheckModel() override;
    // x[i] += StepSize * r[i], time += StepSize, then the rates at the new
    // point (a major-step evaluation).
    void Step() override;

};
