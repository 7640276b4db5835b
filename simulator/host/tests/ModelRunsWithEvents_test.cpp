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
