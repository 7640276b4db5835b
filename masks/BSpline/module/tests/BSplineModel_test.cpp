// Models run by the engine that call the network through "dll" calls, as a
// generated B-spline submodel does: the library is found by its ".dll" name,
// the network learns a smooth target online until its error is small, and
// two models on two threads at once each get network 0 with weights of
// their own.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <thread>
#include <vector>

#include "engine/ContinuousSystem.h"
#include "engine/DllLibraryList.h"
#include "engine/RungeKuttaMethods.h"
#include "engine/Simulator.h"
#include "engine/SimulatorMessages.h"

namespace {

struct LearningRun {
    int initialized = 0;
    int finished = 0;  // DoStep's 2: the run reached its end
    double id = -1;
    double largestLateError = 1e9;  // over the last 5 s of the run
    double firstError = 0;          // largest over the first second
};

// y = network(x) with x = 50 + 45 sin t sweeping the input's range and the
// error of the step before, target - y, with the target sign * sin(x / 15).
LearningRun RunLearningModel(double sign) {
    LearningRun run;
    Simulator sim;
    ContinuousSystem& cs = *sim.GetContinuousSystem();
    if (cs.AllocateStates(1, 0, 0, 0) != 1) return run;
    double* clock = cs.GetModelSlices().independentStates;
    double* rate = cs.GetModelSlices().independentRates;
    cs.GetInitialValueVector()[0] = 0;

    int next = 0;
    auto variable = [&](int rows) { return sim.GetVariable(next++, rows, 1, 0); };
    double* network = variable(12);
    double* in = variable(4);  // id, time, error, x
    double* y = variable(1);
    double* s = variable(1);
    double* u = variable(1);
    double* target = variable(1);
    const double vector[12] = {1, 3, 0.5, 1, 0, 0, 0, 0, 1, 0, 20, 100};
    std::copy(vector, vector + 12, network);
    double one = 1, four = 4, twelve = 12;
    auto text = [&](const wchar_t* t) { return sim.AddStringConstant(t)->values; };
    auto call = [&](const wchar_t* function, double* operands, double* count, double* out, int block) {
        MyArray<double*> destinations, args;
        destinations.Add(out);
        for (double* operand : {text(L"BSpline.dll"), text(function), operands, count, out, &one})
            args.Add(operand);
        return sim.AddInstructionList(block, L"dll", destinations, args, 3) != nullptr;
    };
    // The network's id is the first element of every read.
    if (!call(L"BSplineInit", network, &twelve, in, kInitialBlockCode)) return run;
    sim.AddDynamicInstruction(L"mov", in + 1, &sim.time, nullptr, 2);
    sim.AddDynamicInstruction(L"sin", s, &sim.time, nullptr, 3);
    sim.AddDynamicInstruction(L"mul", in + 3, s, sim.AddConstant(45)->values, 3);
    sim.AddDynamicInstruction(L"add", in + 3, in + 3, sim.AddConstant(50)->values, 3);
    if (!call(L"BSplineRead", in, &four, y, kDynamicBlockCode)) return run;
    sim.AddDynamicInstruction(L"mul", u, in + 3, sim.AddConstant(1.0 / 15)->values, 4);
    sim.AddDynamicInstruction(L"sin", target, u, nullptr, 4);
    sim.AddDynamicInstruction(L"mul", target, target, sim.AddConstant(sign)->values, 4);
    sim.AddDynamicInstruction(L"sub", in + 2, target, y, 5);
    sim.AddDynamicInstruction(L"mov", rate, sim.AddConstant(1)->values, nullptr, 6);

    RungeKutta4 method(&sim);
    method.StepSize = 0.01;
    sim.SetIntegrationMethod(&method);
    sim.startTime = 0;
    sim.finishTime = 60;
    run.initialized = sim.InitializeRun();
    if (!run.initialized) return run;
    run.id = in[0];
    run.largestLateError = 0;
    int result = 1;
    for (int guard = 0; guard < 100000 && result == 1; ++guard) {
        result = sim.DoStep();
        const double error = std::fabs(in[2]);
        if (sim.time <= 1) run.firstError = std::max(run.firstError, error);
        if (sim.time >= 55) run.largestLateError = std::max(run.largestLateError, error);
    }
    run.finished = result == 2;
    (void)clock;
    sim.GetModelLibraries()->TerminateAll();
    return run;
}

} // namespace

TEST(BSplineModel, AModelLearnsASmoothTargetOnline) {
    const LearningRun run = RunLearningModel(1.0);
    ASSERT_EQ(run.initialized, 1);
    EXPECT_EQ(run.id, 0);
    EXPECT_TRUE(run.finished);
    EXPECT_GT(run.firstError, 0.1);
    EXPECT_LT(run.largestLateError, 0.02);
}

// Each thread has its own network table: both models get id 0, and each
// network learns its own target (opposite signs), which shared weights
// could not.
TEST(BSplineModel, TwoModelsOnTwoThreadsKeepTheirOwnNetworks) {
    LearningRun runs[2];
    std::thread first([&] { runs[0] = RunLearningModel(1.0); });
    std::thread second([&] { runs[1] = RunLearningModel(-1.0); });
    first.join();
    second.join();
    for (const LearningRun& run : runs) {
        ASSERT_EQ(run.initialized, 1);
        EXPECT_EQ(run.id, 0);
        EXPECT_TRUE(run.finished);
        EXPECT_LT(run.largestLateError, 0.02);
    }
}
