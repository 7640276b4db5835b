// Test support for the integration methods: a model in a simulator of its
// own whose dynamic block runs the test's code.
#pragma once

#include <functional>
#include <vector>

#include "testing/engine/ContinuousSystemTestSupport.h"

// A model in a simulator of its own whose dynamic block runs a function;
// every evaluation logs the major-step flag it sees.
struct TestModel {
    Simulator sim;
    std::vector<int> flags;

    ContinuousSystem& cs() { return *sim.GetContinuousSystem(); }
    const ContinuousSlices& Slices() { return cs().GetWorkingSlices(); }
    double State(int i = 0) { return Slices().independentStates[i]; }

    // nS independent states, nD dependent states, nA loop variables.
    TestModel(int nS, int nD, int nA, std::vector<double> initial, std::function<void(TestModel&)> body) {
        EXPECT_EQ(cs().AllocateStates(nS, nD, nA, 0), 1);
        for (size_t i = 0; i < initial.size(); ++i)
            cs().GetInitialValueVector()[i] = initial[i];
        AppendInstruction(cs().GetBlock(kContinuousDynamicBlock), new FunctionInstruction([this, body] {
                              flags.push_back(sim.majorStep);
                              body(*this);
                          }));
    }

    // Sets the method for a run from 0 to finish and initialises it.
    int Start(IntegrationMethod& method, double finish = 10.0) {
        sim.startTime = 0.0;
        sim.finishTime = finish;
        sim.SetIntegrationMethod(&method);
        const int result = sim.InitializeRun();
        flags.clear();
        return result;
    }

    int RunToEnd() {
        int last = -1;
        for (int guard = 0; guard < 100000; ++guard) {
            last = sim.StepToNextOutput();
            if (last != 1) break;
        }
        return last;
    }

    ~TestModel() { sim.SetIntegrationMethod(nullptr); }
};
