// The bouncing ball demo's model, run through the simulator library as the
// host runs it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "BouncingBall.h"
#include "platform/text.h"

// Each bounce against the closed form: Runge-Kutta 4 follows each flight's
// parabola exactly, so only the location's error (within the event epsilon,
// 1e-6 by default) is left; Euler drifts by a few steps more each bounce.
TEST(BouncingBallTest, BouncesMatchTheClosedForm) {
    struct Case {
        const char* key;
        const wchar_t* name;
        double tolerance;
        bool growing; // the tolerance times the bounce's number
    };
    bouncing_ball::Parameters p;
    p.finishTime = 2.5;
    const Case cases[] = {
        {"RungeKutta4", L"Runge-Kutta 4", 1e-6, false},
        {"Euler", L"Euler", 4 * p.stepSize, true},
        {"RungeKutta8", L"Runge-Kutta Dormand Prince 8", 1e-6, false},
        {"RungeKuttaFehlberg", L"Runge-Kutta-Fehlberg", 1e-6, false},
        // Each flight starts the multistep solver afresh at order 1, and its
        // error carries into the next bounce.
        {"VodeAdams", L"Vode Adams", 5e-6, true},
        {"BDFMethod", L"Backward Differentiation Formula (BDF)", 1e-4, true}, // at tolerances of 1e-5
        // Located with set-backs of the whole solver state, across its order changes.
        {"MeBDFiMethod", L"Modified Backward Differentiation Formula (MeBDF)", 1e-6, false},
    };
    const std::vector<double> exact = bouncing_ball::ExactBounceTimes(p);
    ASSERT_EQ(exact.size(), 4u);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        const bouncing_ball::RunResult result = bouncing_ball::Run(c.key, p);
        ASSERT_TRUE(result.ok) << platform::WideToUtf8(result.error);
        EXPECT_EQ(result.methodName, c.name);
        ASSERT_EQ(result.bounceTimes.size(), exact.size());
        for (size_t k = 0; k < exact.size(); ++k)
            EXPECT_NEAR(result.bounceTimes[k], exact[k],
                        c.tolerance * (c.growing ? static_cast<double>(k + 1) : 1.0))
                << k;
    }
}

// The rows: the ball never goes further below the floor than the location
// allows, and each bounce reverses and damps the velocity.
TEST(BouncingBallTest, RowsStayAboveTheFloorAndBouncesDamp) {
    bouncing_ball::Parameters p;
    double lowest = 0.0, lastV = 0.0;
    std::vector<double> ratios;
    const bouncing_ball::RunResult result =
        bouncing_ball::Run("RungeKutta4", p, [&](double, double x, double v) {
            lowest = std::min(lowest, x);
            if (lastV < 0.0 && v > 0.0) ratios.push_back(v / lastV);
            lastV = v;
        });
    ASSERT_TRUE(result.ok) << platform::WideToUtf8(result.error);
    EXPECT_GT(lowest, -1e-4);
    ASSERT_FALSE(ratios.empty());
    for (double r : ratios)
        EXPECT_NEAR(r, -p.e, 1e-12);
}

// After the bounces the fixed steps run from the event times, so a whole
// step would pass the finish: every method still ends on the finish time
// itself (3 s), as the last row shows.
TEST(BouncingBallTest, EveryMethodEndsOnTheFinishTime) {
    bouncing_ball::Parameters p;
    for (const char* key : {"RungeKutta4", "Euler", "RungeKutta8", "RungeKuttaFehlberg", "VodeAdams", "BDFMethod",
                            "MeBDFiMethod"}) {
        SCOPED_TRACE(key);
        double last = -1.0, previous = -1.0;
        const bouncing_ball::RunResult result = bouncing_ball::Run(key, p, [&](double t, double, double) {
            EXPECT_GE(t, last);
            previous = last;
            last = t;
        });
        ASSERT_TRUE(result.ok) << platform::WideToUtf8(result.error);
        EXPECT_EQ(last, p.finishTime);
        EXPECT_LT(previous, p.finishTime);
    }
}
