// The oscillator demo's model, run through the simulator library as the
// host runs it.

#include <gtest/gtest.h>

#include "Oscillator.h"
#include "platform/text.h"

TEST(OscillatorTest, EulerErrorHalvesWithTheStepSize) {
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

TEST(OscillatorTest, MethodsWithoutSteppingRefuseTheRunWithAMessage) {
    oscillator::Parameters p;
    const oscillator::RunResult result = oscillator::Run("RungeKutta8", p);
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error.find(L"Runge-Kutta Dormand Prince 8"), std::wstring::npos)
        << platform::WideToUtf8(result.error);
}
