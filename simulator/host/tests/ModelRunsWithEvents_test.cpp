// A run of a model with state events, made through the model as the host
// makes it: the points the model stores lie on the output grid (variable-step
// methods end a step there; fixed steps, which go on from each event's time,
// give their first step at or past it) and hold the closed form's values.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/DiscreteSystem.h"
#include "engine/Simulator.h"
#include "engine/SimulatorTable.h"
#include "host/HostModel.h"
#include "host/ModelTable.h"
#include "model/Model.h"

namespace {

// The relay x' = u - x from 0 with u = 1: u becomes -1 when x rises through
// 0.5 and 1 when it falls through -0.5, at ln 2 + k ln 3. Its value at t.
double RelayAt(double t) {
    double ts = 0.0, xs = 0.0, u = 1.0;
    for (int k = 0;; ++k) {
        const double next = std::log(2.0) + double(k) * std::log(3.0);
        if (t < next) break;
        xs = u > 0 ? 0.5 : -0.5;
        u = -u;
        ts = next;
    }
    return u + (xs - u) * std::exp(-(t - ts));
}

std::vector<double> Logged(Model& model, const wchar_t* name) {
    std::vector<MyString> names;
    std::vector<std::vector<double>> values;
    MyString error;
    if (model.Scripting().GetLoggedVariables().GetValues({MyString(name)}, names, values, error) != 1 ||
        values.size() != 1)
        return {};
    return values[0];
}

}  // namespace

TEST(RunsWithEvents, TheStoredPointsAreTheOutputGridsAndFollowTheRelay) {
    const double h = 0.001;
    for (const char* method : {"RungeKutta4", "RungeKuttaFehlberg", "BDFMethod", "MeBDFiMethod"}) {
        SCOPED_TRACE(method);
        const bool fixedStep = std::string(method) == "RungeKutta4";
        host::HostModel host(L"relay");
        ASSERT_TRUE(host.Valid());
        const int methodIndex = host.Simulator().UseMethod(method, h);
        ASSERT_GE(methodIndex, 0);
        if (!fixedStep) {
            EXPECT_TRUE(host.Simulator().SetMethodSetting(methodIndex, L"absolutetolerance", 1e-9));
            EXPECT_TRUE(host.Simulator().SetMethodSetting(methodIndex, L"relativetolerance", 1e-9));
        }
        ASSERT_TRUE(host.Allocate(2));
        host::ModelBuilder builder(host);
        double* x = builder.DeclareState(L"x");
        double* u = builder.DeclareState(L"u");
        double* dx = builder.DeclareRate(L"dx");
        double* du = builder.DeclareRate(L"du");
        ASSERT_TRUE(x && u && dx && du);
        double* high = builder.Temporary();
        double* low = builder.Temporary();
        double* up = builder.Temporary();
        double* down = builder.Temporary();
        builder.Dynamic(L"sub", dx, u, x);
        builder.Dynamic(L"mov", du, builder.Constant(0.0));
        builder.Dynamic(L"sub", high, x, builder.Constant(0.5));
        builder.Dynamic(L"add", low, x, builder.Constant(0.5));
        builder.Dynamic(L"ev2", up, high);
        builder.Dynamic(L"ev1", down, low);
        builder.Dynamic(L"resint", u, up, builder.Constant(-1.0));
        builder.Dynamic(L"resint", u, down, builder.Constant(1.0));
        builder.SetInitial(0, 0.0);
        builder.SetInitial(1, 1.0);
        ASSERT_TRUE(host.Simulator().Initialize(0.0, 5.0));
        {
            SimulatorHold simulator = HoldSimulator(host.Simulator().Index());
            ASSERT_TRUE(simulator);
            simulator->useOutputAfterEach = 1;
            simulator->outputInterval = 0.25;
        }
        ModelHolder model = GetModelFromIndex(host.Index());
        ASSERT_TRUE(model);
        MyString error;
        ASSERT_EQ(model->Scripting().SetLogVariables(MyString(L""), {MyString(L"x")}, 1, error), 1);
        EXPECT_EQ(host.Run(), 0) << "finished";
        const std::vector<double> times = Logged(*model, L"time");
        const std::vector<double> values = Logged(*model, L"x");
        ASSERT_EQ(times.size(), 21u) << "the start and twenty grid points";
        ASSERT_EQ(values.size(), times.size());
        for (size_t k = 0; k < times.size(); ++k) {
            const double point = 0.25 * double(k);
            if (fixedStep) {
                EXPECT_GE(times[k], point - 1e-12) << k;
                EXPECT_LT(times[k], point + h) << k;
            } else {
                EXPECT_EQ(times[k], point) << k;
            }
            // Each switch is located within the event epsilon (1e-6).
            EXPECT_NEAR(values[k], RelayAt(times[k]), 5e-6) << k;
        }
        host.ClearModel();
    }
}

// x' = 1 from 0, reset to 0 by a state event when x rises through 0.75, the
// finish time: the event is located at the finish and fires there. The run
// stores the finish once, as its last point, with the value after the
// reset; stepped point by point (no output grid) the event's own points
// (the crossing, the event's pulse, the reset) are stored once each and the
// run's end adds no copy of the last. Before, the finish was stored twice on
// the grid (x 0.75, then 0) and the last point twice without one.
TEST(RunsWithEvents, AStateEventAtTheFinishStoresTheFinishOnce) {
    for (const char* method : {"RungeKutta4", "RungeKuttaFehlberg", "MeBDFiMethod"}) {
        for (const bool grid : {true, false}) {
            SCOPED_TRACE(std::string(method) + (grid ? ", output grid" : ", every step"));
            host::HostModel host(L"ramp");
            ASSERT_TRUE(host.Valid());
            ASSERT_GE(host.Simulator().UseMethod(method, 0.01), 0);
            ASSERT_TRUE(host.Allocate(1));
            host::ModelBuilder builder(host);
            double* x = builder.DeclareState(L"x");
            double* dx = builder.DeclareRate(L"dx");
            double* above = builder.Temporary();
            double* pulse = builder.DeclareVariable(L"pulse");
            ASSERT_TRUE(x && dx && above && pulse);
            builder.Dynamic(L"mov", dx, builder.Constant(1.0));
            builder.Dynamic(L"sub", above, x, builder.Constant(0.75));
            builder.Dynamic(L"ev2", pulse, above);
            builder.Dynamic(L"resint", x, pulse, builder.Constant(0.0));
            builder.SetInitial(0, 0.0);
            ASSERT_TRUE(host.Simulator().Initialize(0.0, 0.75));
            if (grid) {
                SimulatorHold simulator = HoldSimulator(host.Simulator().Index());
                ASSERT_TRUE(simulator);
                simulator->useOutputAfterEach = 1;
                simulator->outputInterval = 0.25;
            }
            ModelHolder model = GetModelFromIndex(host.Index());
            ASSERT_TRUE(model);
            MyString error;
            ASSERT_EQ(model->Scripting().SetLogVariables(MyString(L""), {MyString(L"x"), MyString(L"pulse")}, 1, error), 1);
            EXPECT_EQ(host.Run(), 0) << "finished";
            const std::vector<double> times = Logged(*model, L"time");
            const std::vector<double> xs = Logged(*model, L"x");
            const std::vector<double> pulses = Logged(*model, L"pulse");
            ASSERT_EQ(xs.size(), times.size());
            ASSERT_EQ(pulses.size(), times.size());
            ASSERT_FALSE(times.empty());
            EXPECT_EQ(times.back(), 0.75);
            EXPECT_EQ(xs.back(), 0.0) << "the reset at the finish";
            int atFinish = 0;
            for (double t : times) atFinish += t == 0.75 ? 1 : 0;
            if (grid) {
                EXPECT_EQ(times.size(), 4u) << "0, 0.25, 0.5 and the finish";
                EXPECT_EQ(atFinish, 1);
            } else {
                EXPECT_EQ(atFinish, 3) << "the crossing, the pulse and the reset";
                for (size_t k = 1; k < times.size(); ++k)
                    EXPECT_FALSE(times[k] == times[k - 1] && xs[k] == xs[k - 1] && pulses[k] == pulses[k - 1]) << k;
            }
            host.ClearModel();
        }
    }
}
