// The generalised Adams-Moulton entry: an implicit variable-step method that
// carries the family's settings in every form (so that run specifications
// naming it still load) but has no integration algorithm. Its step changes
// nothing, so CheckModel refuses every run with a message: a run with it
// could never advance in time.
#pragma once

#include "engine/IntegrationMethodFamilies.h"

class GeneralizedAdamsMoulton : public ImplicitVariableStep {
public:
    explicit GeneralizedAdamsMoulton(Simulator* simulator);

    // Reports that the method cannot integrate; 0.
    int CheckModel() override;
    int Initialize(int, int) override { return 1; }
    // Leaves time, states and rates as they are.
    void Step() override {}
    // Nothing to integrate: the family's Advance would repeat the empty step
    // without ever reaching the interval's end.
    void Advance(double) override {}
    void RememberState() override {}
    void SetBackRememberedState() override {}

};
