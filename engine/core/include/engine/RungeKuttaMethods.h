// The explicit fixed-step Runge-Kutta methods: the midpoint rule (two model
// evaluations per step) and the classical fourth-order rule (four). Neither
// evaluates the model at the start of a step: the first stage uses the rates
// that the previous step's final major-step evaluation (or Initialize) left.
// Inner evaluations run with the major-step flag 0, the last one of each step
// with 1. Neither keeps a history; the work arrays are sized by CheckModel.
#pragma once

#include <vector>

#include "engine/IntegrationMethodFamilies.h"

class RungeKutta2 : public ExplicitFixedStep {
public:
    explicit RungeKutta2(Simulator* simulator);

    // The explicit check and the step size check, then the work arrays for
    // the current number of states, then Initialize(1, 1).
    int CheckModel() override;
    // y0 = y; y = y0 + h/2 f; evaluate at t0 + h/2 (minor);
    // y = y0 + h f; evaluate at t0 + h (major).
    void Step() override;


private:
    std::vector<double> startStates; // y0
};

class RungeKutta4 : public ExplicitFixedStep {
public:
    explicit RungeKutta4(Simulator* simulator);

    // As RungeKutta2::CheckModel, with the four stage arrays as well.
    int CheckModel() override;
    // The classical rule: stages at t0, t0 + h/2 (twice) and t0 + h; the
    // final evaluation at the new point is the only major one.
    void Step() override;


private:
    std::vector<double> k1, k2, k3, k4; // h times the stage rates
    std::vector<double> startStates;    // y0
};
