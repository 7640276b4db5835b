// Test support for the integration methods: a model in a simulator of its
// own whose dynamic block runs the test's code.
#pragma once

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "testing/TestData.h"
#include "testing/engine/ContinuousSystemTestSupport.h"

// A model in a simulator of its own whose dynamic block runs a function;
// every evaluation logs the major-step flag it sees.
struct TestModel {
    Simulator sim;
    std::vector<int> flags;

    ContinuousSystem& cs() { return *sim.GetContinuousSystem(); }
    const ContinuousSlices& Slices() { return cs().GetWorkingSlices(); }
    double State(int i = 0) { return Slices().independentStates[i]; }

    // nS independent states, nD dependent states, nA loop variables, nC
    // constraint variables.
    TestModel(int nS, int nD, int nA, std::vector<double> initial, std::function<void(TestModel&)> body,
              int nC = 0) {
        EXPECT_EQ(cs().AllocateStates(nS, nD, nA, nC), 1);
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

// Models of the variable-step methods' tests, each with its initial values.

// y' = k y from y0.
inline std::unique_ptr<TestModel> Exponential(double y0, double k) {
    return std::make_unique<TestModel>(1, 0, 0, std::vector<double>{y0}, [k](TestModel& m) {
        m.Slices().independentRates[0] = k * m.Slices().independentStates[0];
    });
}

// x'' = -x from (1, 0).
inline std::unique_ptr<TestModel> HarmonicOscillator() {
    return std::make_unique<TestModel>(2, 0, 0, std::vector<double>{1.0, 0.0}, [](TestModel& m) {
        const ContinuousSlices& w = m.Slices();
        w.independentRates[0] = w.independentStates[1];
        w.independentRates[1] = -w.independentStates[0];
    });
}

// y1' = y2, y2' = mu ((1 - y1^2) y2 - y1) from (2, 0).
inline std::unique_ptr<TestModel> VanDerPol(double mu) {
    return std::make_unique<TestModel>(2, 0, 0, std::vector<double>{2.0, 0.0}, [mu](TestModel& m) {
        const ContinuousSlices& w = m.Slices();
        const double* y = w.independentStates;
        w.independentRates[0] = y[1];
        w.independentRates[1] = mu * ((1.0 - y[0] * y[0]) * y[1] - y[0]);
    });
}

// Robertson's kinetics with y3 from the conservation law y1 + y2 + y3 = 1,
// solved as an algebraic loop of the model.
inline std::unique_ptr<TestModel> RobertsonDae() {
    return std::make_unique<TestModel>(2, 0, 1, std::vector<double>{1.0, 0.0, 0.0}, [](TestModel& m) {
        const ContinuousSlices& w = m.Slices();
        const double* y = w.independentStates;
        const double y3 = w.algebraicLoopInputs[0];
        w.independentRates[0] = -0.04 * y[0] + 1e4 * y[1] * y3;
        w.independentRates[1] = 0.04 * y[0] - 1e4 * y[1] * y3 - 3e7 * y[1] * y[1];
        w.algebraicLoopOutputs[0] = 1.0 - y[0] - y[1];
    });
}

// Reference rows "name t y..." of data/variable_step_reference.txt (scipy's
// Radau at rtol 1e-10; the script beside it says how they were made).
inline testing_support::NamedRows VariableStepReferences() {
    return testing_support::ReadNamedRows(std::string(ENGINE_SOURCE_DIR) +
                                          "/core/tests/data/variable_step_reference.txt");
}

// Reference rows of data/pendulum_reference.txt: "pendulum t x y u v" and
// "multiplier t l" of the pendulum of length 1 from rest at (1, 0), computed
// in its angle coordinate at rtol 1e-12 (the script beside it).
inline testing_support::NamedRows PendulumReferences() {
    return testing_support::ReadNamedRows(std::string(ENGINE_SOURCE_DIR) + "/core/tests/data/pendulum_reference.txt");
}

// The largest error of the first states against a reference row, each
// scaled by the tolerance it was computed with (rtol |y| + atol).
inline double ScaledError(TestModel& model, const std::vector<double>& row, double rtol, double atol) {
    double largest = 0.0;
    for (size_t i = 1; i < row.size(); ++i) {
        const double error = std::fabs(model.State(int(i - 1)) - row[i]);
        largest = std::max(largest, error / (rtol * std::fabs(row[i]) + atol));
    }
    return largest;
}

// A model without unknowns advances in fixed steps: the communication
// interval when in use, else the maximum step size, else the initial step
// size, else a thousandth of the run; every step evaluates the model once.
template <class Method>
void ExpectFixedStepsWithoutUnknowns() {
    struct Case {
        const char* name;
        int useInterval, useMaximum, useInitial;
        double step;
    };
    const Case cases[] = {
        {"the communication interval", 1, 1, 1, 0.25},
        {"the maximum step size", 0, 1, 1, 0.125},
        {"the initial step size", 0, 0, 1, 0.0625},
        {"a thousandth of the run", 0, 0, 0, 0.002},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestModel model(0, 0, 0, {}, [](TestModel&) {});
        Method method(&model.sim);
        method.useCommunicationInterval = c.useInterval;
        method.CommunicationInterval = 0.25;
        method.UseMaximumStepSize = c.useMaximum;
        method.MaximumStepSize = 0.125;
        method.UseInitialStepSize = c.useInitial;
        method.InitialStepSize = 0.0625;
        ASSERT_EQ(model.Start(method, 2.0), 1);
        EXPECT_EQ(method.UseFixedStepSize, 1);
        EXPECT_EQ(method.FixedStepSize, c.step);
        for (int k = 1; k <= 3; ++k) {
            model.flags.clear();
            method.Step();
            EXPECT_DOUBLE_EQ(model.sim.time, k * c.step);
            EXPECT_EQ(model.flags, std::vector<int>{1});
            EXPECT_EQ(method.GetLastStepSize(), c.step);
        }
    }
}
