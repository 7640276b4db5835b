// The oscillator demo's model, run through the simulator library as the
// host runs it.

#include <gtest/gtest.h>

#include "Oscillator.h"
#include "model/LogRing.h"
#include "platform/text.h"

// Once a model has run in the process, the process-wide message callback is
// the models' one, which shows a message of a simulator without a model only
// while the unbound-message switch is set. The switch is set here, so that a
// bare simulator's refusal reaches its host as in a process without models.
class OscillatorTest : public ::testing::Test {
protected:
    void SetUp() override { SetUnboundMessageSwitch(this); }
    void TearDown() override { SetUnboundMessageSwitch(nullptr); }
};

TEST_F(OscillatorTest, EulerErrorHalvesWithTheStepSize) {
    oscillator::Parameters p;
    p.finishTime = 5.0;
    double errors[2] = {0.0, 0.0};
    const double steps[2] = {0.002, 0.001};
    for (int i = 0; i < 2; ++i) {
        p.stepSize = steps[i];
        const oscillator::RunResult result = oscillator::Run("Euler", p);
        ASSERT_TRUE(result.ok) << platform::WideToUtf8(result.error);
        EXPECT_EQ(result.methodName, L"Euler");
        errors[i] = result.maxError;
    }
    ASSERT_GT(errors[1], 0.0);
    EXPECT_NEAR(errors[0] / errors[1], 2.0, 0.15);
}

TEST_F(OscillatorTest, MethodsWithoutSteppingRefuseTheRunWithAMessage) {
    oscillator::Parameters p;
    const oscillator::RunResult result = oscillator::Run("GeneralizedAdamsMoulton", p);
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error.find(L"Generalized Adams-Moulton"), std::wstring::npos)
        << platform::WideToUtf8(result.error);
}

// Every method with stepping is chosen by its key name, runs the oscillator
// to the end and stays within a bound that matches its order at this step.
TEST_F(OscillatorTest, EveryFixedStepMethodRunsByItsKeyName) {
    struct Case {
        const char* key;
        const wchar_t* name;
        double bound;
    };
    const Case cases[] = {
        {"Euler", L"Euler", 0.1},
        {"RungeKutta2", L"Runge-Kutta 2", 1e-3},
        {"RungeKutta4", L"Runge-Kutta 4", 1e-7},
        {"AdamsBashforth", L"Adams-Bashforth 2", 2e-3},
        {"BackwardEuler", L"Backward Euler", 0.1},
        {"RungeKutta8", L"Runge-Kutta Dormand Prince 8", 1e-4}, // at its default tolerances
        {"RungeKuttaFehlberg", L"Runge-Kutta-Fehlberg", 1e-3},
        {"VodeAdams", L"Vode Adams", 1e-3},
        {"BDFMethod", L"Backward Differentiation Formula (BDF)", 5e-3},
        {"MeBDFiMethod", L"Modified Backward Differentiation Formula (MeBDF)", 5e-3},
    };
    oscillator::Parameters p;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        const oscillator::RunResult result = oscillator::Run(c.key, p);
        ASSERT_TRUE(result.ok) << platform::WideToUtf8(result.error);
        EXPECT_EQ(result.methodName, c.name);
        EXPECT_LT(result.maxError, c.bound);
        EXPECT_GT(result.maxError, 0.0);
    }
    const oscillator::RunResult refused = oscillator::Run("GeneralizedAdamsMoulton", p);
    EXPECT_FALSE(refused.ok);
    EXPECT_NE(refused.error.find(L"Generalized Adams-Moulton"), std::wstring::npos);
}

// Declared through a model and run on the model's thread: the host hears of
// the end by its message, and RK4 at step 0.01 meets the closed form.
TEST_F(OscillatorTest, RunThroughTheModelFinishesAndMeetsTheClosedForm) {
    oscillator::Parameters p;
    const oscillator::ModelRunResult result = oscillator::RunThroughModel("RungeKutta4", p);
    ASSERT_TRUE(result.ok) << platform::WideToUtf8(result.error);
    EXPECT_EQ(result.endMessage, 0);
    EXPECT_NEAR(result.time, p.finishTime, 1e-9);
    EXPECT_LT(result.finishError, 1e-6);
    // The same numbers as the host's own stepping of the simulator.
    double last = 0.0;
    ASSERT_TRUE(oscillator::Run("RungeKutta4", p, [&](double, double x, double) { last = x; }).ok);
    EXPECT_EQ(result.position, last);
    ASSERT_EQ(result.endLines.size(), 2u);
    EXPECT_EQ(result.endLines[0].find(L"Simulation stopped after"), 0u);
    EXPECT_EQ(result.endLines[1], L"======= Finished Simulation - 0 errors, 0 warnings =======");
}
