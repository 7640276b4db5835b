// The explicit two-step Adams-Bashforth method with a fixed step size.
// Display name "Adams-Bashforth 2", key name "AdamsBashforth". A step
// combines the current rates with those of the previous step's start (the
// history); the first step after every Initialize is a forward Euler step,
// which fills the history. Each step makes one major-step evaluation at the
// new point. RememberState and SetBackRememberedState save and restore the
// history (not the start flag) while the run cycle locates an event.
#pragma once

#include <vector>

#include "engine/IntegrationMethodFamilies.h"

class AdamsBashforth2 : public ExplicitFixedStep {
public:
    explicit AdamsBashforth2(Simulator* simulator);

    // The explicit check and the step size check; the history zeroed for
    // the current number of states, the remembered history dropped; then
    // Initialize(1, 1).
    int CheckModel() override;
    // Sets the start flag, then the family's initialisation.
    int Initialize(int majorStep, int evaluateModel) override;
    // Regular: y += h (3 f - p) / 2; start: y += h f. Then p = f, time += h,
    // a major-step evaluation.
    void Step() override;
    void RememberState() override;
    // Restores the history when one has been remembered.
    void SetBackRememberedState() override;


    int IsStarting() const { return startFlag; }

private:
    int startFlag = 1;
    std::vector<double> history;           // rates at the start of the previous step
    std::vector<double> rememberedHistory; // empty until RememberState
    bool hasRememberedHistory = false;
};
