// Runs of a model as the host makes them through the exports: a start goes
// 0 -> 1 -> 3 on the model's thread and the end message arrives once;
// stopping, resuming, continuing, endless runs, explicit ends, failing
// preparations and two models running at once.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/EngineExports.h"
#include "engine/SimulatorTable.h"
#include "host/HostExports.h"
#include "host/HostModel.h"
#include "host/ModelTable.h"
#include "host/SimulationExports.h"
#include "model/BreakPoint.h"
#include "model/Model.h"
#include "model/SimulationLock.h"

namespace {

using Clock = std::chrono::steady_clock;

// x' = -a x, x(0) = 1, declared through the model as the host does; the
// run goes from 0 to the finish time with RK4 at step 0.01.
struct Decay {
    explicit Decay(double a, double finish, const wchar_t* name = L"decay") : host(name) {
        if (!host.Valid() || host.Simulator().UseMethod("RungeKutta4", 0.01) < 0 || !host.Allocate(1)) return;
        builder = std::make_unique<host::ModelBuilder>(host);
        x = builder->DeclareState(L"x");
        double* rate = builder->DeclareRate(L"dx");
        builder->Dynamic(L"mul", rate, builder->DeclareParameter(L"minus a", -a), x);
        builder->SetInitial(0, 1.0);
        ok = x && rate && host.Simulator().Initialize(0.0, finish);
    }
    Model& model() { return *GetModelFromIndex(host.Index()).get(); }
    double Time() { return GetSimulatorCurrentTime(host.Simulator().Index()); }
    bool HasLine(const std::wstring& part) {
        for (const std::wstring& line : host.LogLines())
            if (line.find(part) != std::wstring::npos) return true;
        return false;
    }
    // Waits (generously) until the model is in a run state.
    bool WaitForState(int state) {
        const auto end = Clock::now() + std::chrono::seconds(30);
        while (host.RunState() != state) {
            if (Clock::now() > end) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    // No further end message within a short while.
    bool NoMoreEnds() { return host.WaitForRunEnd(200) == -1; }

    host::HostModel host;
    std::unique_ptr<host::ModelBuilder> builder;
    double* x = nullptr;
    bool ok = false;
};

// A breakpoint met at its n-th check after the run began.
class MetAt : public CBreakPoint {
public:
    explicit MetAt(int n) : n(n) {}
    int IsMet() override { return ++checks == n ? 1 : 0; }
    std::atomic<int> checks{0};

private:
    int n;
};

TEST(Runs, AStartGoesFromIdleThroughRunningToFinishedWithOneEndMessage) {
    Decay decay(0.5, 2.0);
    ASSERT_TRUE(decay.ok);
    EXPECT_EQ(decay.host.RunState(), kRunIdle);
    decay.host.Start();
    EXPECT_EQ(decay.host.WaitForRunEnd(), 0) << "finished";
    EXPECT_EQ(decay.host.RunState(), kRunFinished);
    EXPECT_TRUE(decay.NoMoreEnds());
    EXPECT_NEAR(decay.Time(), 2.0, 1e-9);
    EXPECT_NEAR(*decay.x, std::exp(-1.0), 1e-9);
    EXPECT_EQ(decay.model().GetOutputPointsTotal(), 201) << "the start point and 200 steps";
    EXPECT_NEAR(decay.model().GetLastOutputTime(), 2.0, 1e-9);
    // The log of a run, in order.
    const std::vector<std::wstring> expected = {L"Starting Simulation", L"Simulation Running...",
                                                L"Simulation stopped after",
                                                L"======= Finished Simulation - 0 errors, 0 warnings ======="};
    std::vector<std::wstring> lines = decay.host.LogLines();
    size_t at = 0;
    for (const std::wstring& line : lines) {
        if (at < expected.size() && line.find(expected[at]) == 0) ++at;
    }
    EXPECT_EQ(at, expected.size());
    for (const std::wstring& line : lines) {
        if (line.find(L"Simulation stopped after") != 0) continue;
        EXPECT_NE(line.find(L"Model calculations: "), std::wstring::npos) << std::string(line.begin(), line.end());
        EXPECT_NE(line.find(L"Number of output points: 201"), std::wstring::npos);
    }
}

TEST(Runs, StoppedFromAnotherThreadMidRunThenResumedToTheFinish) {
    Decay decay(0.001, 2000.0);
    ASSERT_TRUE(decay.ok);
    decay.host.Start();
    ASSERT_TRUE(decay.WaitForState(kRunRunning));
    std::atomic<int> stopped{-1};
    std::thread stopper;
    {
        // Holding the simulation lock keeps the run between two output
        // steps while the stop is on its way: it comes in the middle.
        SimulationLock hold;
        ASSERT_TRUE(hold.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutRun));
        ASSERT_EQ(decay.host.RunState(), kRunRunning);
        // A second start while running posts nothing.
        decay.host.Start();
        stopper = std::thread([&] { stopped = StopSimulation(decay.host.Index()); });
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    stopper.join();
    EXPECT_EQ(stopped.load(), 1);
    EXPECT_EQ(decay.host.WaitForRunEnd(), 1) << "stopped";
    EXPECT_TRUE(decay.NoMoreEnds()) << "the start made while running posted nothing";
    EXPECT_EQ(decay.host.RunState(), kRunStopped);
    EXPECT_LT(decay.Time(), 1000.0);
    EXPECT_EQ(decay.model().GetStopRequested(), 1);
    EXPECT_TRUE(decay.HasLine(L"Simulation stopped after"));
    // A start resumes where the run stopped.
    const int pointsBefore = decay.model().GetOutputPointsTotal();
    decay.host.Start();
    EXPECT_EQ(decay.host.WaitForRunEnd(), 0);
    EXPECT_EQ(decay.host.RunState(), kRunFinished);
    EXPECT_NEAR(decay.Time(), 2000.0, 1e-6);
    EXPECT_EQ(decay.model().GetOutputPointsTotal(), 200001) << "no point stored twice";
    EXPECT_GT(pointsBefore, 1);
    EXPECT_TRUE(decay.HasLine(L"Continuing Simulation"));
    EXPECT_NEAR(*decay.x, std::exp(-2.0), 1e-9);
}

TEST(Runs, ContinueExtendsByOneRunLengthAndTheFinishTimeComesBack) {
    Decay decay(0.5, 1.0);
    ASSERT_TRUE(decay.ok);
    ASSERT_EQ(decay.host.Run(), 0);
    decay.host.Continue();
    EXPECT_EQ(decay.host.WaitForRunEnd(), 0);
    EXPECT_EQ(decay.host.RunState(), kRunFinished);
    EXPECT_NEAR(decay.Time(), 2.0, 1e-9);
    EXPECT_EQ(GetFinishTime(decay.host.Simulator().Index()), 1.0);
    EXPECT_NEAR(*decay.x, std::exp(-1.0), 1e-9);
    EXPECT_TRUE(decay.HasLine(L"Continuing Simulation From Finished Point"));
}

TEST(Runs, AnEndlessRunGoesOnUntilItIsStopped) {
    Decay decay(0.5, 0.5);
    ASSERT_TRUE(decay.ok);
    decay.model().SetEndlessSimulation(1);
    decay.host.Start();
    const auto end = Clock::now() + std::chrono::seconds(30);
    while (decay.model().GetLastOutputTime() < 2.0 && Clock::now() < end) {
        EXPECT_EQ(decay.host.WaitForRunEnd(5), -1) << "nobody is told while it goes on";
    }
    ASSERT_GE(decay.model().GetLastOutputTime(), 2.0) << "past four run lengths";
    EXPECT_EQ(StopSimulation(decay.host.Index()), 1);
    EXPECT_EQ(decay.host.WaitForRunEnd(), 1);
    EXPECT_EQ(decay.host.RunState(), kRunStopped);
    EXPECT_EQ(GetFinishTime(decay.host.Simulator().Index()), 0.5);
}

TEST(Runs, AFailingPreparationReportsTheEndAtOnce) {
    Decay decay(0.5, 1.0);
    ASSERT_TRUE(decay.ok);
    // A finish time not after the start time: the engine refuses the run.
    decay.host.Simulator().Initialize(1.0, 1.0);
    decay.host.Start();
    EXPECT_EQ(decay.host.WaitForRunEnd(), 0);
    EXPECT_EQ(decay.host.RunState(), kRunFinished);
    EXPECT_FALSE(decay.HasLine(L"Starting Simulation"));
}

// Reaches a run state for the table below.
void Reach(Decay& decay, int state) {
    if (state == kRunFinished) {
        ASSERT_EQ(decay.host.Run(), 0);
    } else if (state == kRunStopped) {
        decay.model().AddBreakPoint(new MetAt(5));
        ASSERT_EQ(decay.host.Run(), 1);
    }
    ASSERT_EQ(decay.host.RunState(), state);
}

TEST(Runs, StateTransitionsOfEachRequest) {
    enum Request { kStart, kContinue, kStop, kExplicitEnd };
    struct Case {
        int from;
        Request request;
        int to;
        int message;  // wParam of the end message, -1 none
        double time;  // simulated time after
    };
    const Case cases[] = {
        {kRunIdle, kStart, kRunFinished, 0, 1.0},      {kRunIdle, kContinue, kRunFinished, 0, 1.0},
        {kRunIdle, kStop, kRunIdle, -1, 0.0},          {kRunIdle, kExplicitEnd, kRunIdle, -1, 0.0},
        {kRunFinished, kStart, kRunFinished, 0, 1.0},  {kRunFinished, kContinue, kRunFinished, 0, 2.0},
        {kRunFinished, kStop, kRunFinished, -1, 1.0},  {kRunFinished, kExplicitEnd, kRunIdle, -1, 1.0},
        {kRunStopped, kStart, kRunFinished, 0, 1.0},   {kRunStopped, kContinue, kRunFinished, 0, 1.0},
        {kRunStopped, kStop, kRunStopped, -1, 0.04},   {kRunStopped, kExplicitEnd, kRunStopped, -1, 0.04},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "from " << c.from << " request " << c.request);
        Decay decay(0.5, 1.0);
        ASSERT_TRUE(decay.ok);
        Reach(decay, c.from);
        const int index = decay.host.Index();
        switch (c.request) {
            case kStart: decay.host.Start(); break;
            case kContinue: decay.host.Continue(); break;
            case kStop: EXPECT_EQ(StopSimulation(index), 0); break;
            case kExplicitEnd: ExplicitEndSimulation(index); break;
        }
        EXPECT_EQ(decay.host.WaitForRunEnd(c.message < 0 ? 200 : 30000), c.message);
        EXPECT_EQ(decay.host.RunState(), c.to);
        EXPECT_NEAR(decay.Time(), c.time, 1e-9);
    }
}

TEST(Runs, ABreakpointMetAtTheStartStopsTheRunAtOnce) {
    Decay decay(0.5, 1.0);
    ASSERT_TRUE(decay.ok);
    decay.model().AddBreakPoint(new MetAt(1));
    EXPECT_EQ(decay.host.Run(), 1);
    EXPECT_EQ(decay.host.RunState(), kRunStopped);
    EXPECT_EQ(decay.Time(), 0.0);
}

TEST(Runs, TwoModelsRunAtOnceAndGiveTheNumbersTheyGiveAlone) {
    std::vector<double> alone;
    for (double a : {0.5, 2.0}) {
        Decay decay(a, 3.0);
        ASSERT_TRUE(decay.ok);
        ASSERT_EQ(decay.host.Run(), 0);
        alone.push_back(*decay.x);
    }
    Decay first(0.5, 3.0, L"first");
    Decay second(2.0, 3.0, L"second");
    ASSERT_TRUE(first.ok && second.ok);
    first.host.Start();
    second.host.Start();
    EXPECT_EQ(first.host.WaitForRunEnd(), 0);
    EXPECT_EQ(second.host.WaitForRunEnd(), 0);
    EXPECT_EQ(*first.x, alone[0]);
    EXPECT_EQ(*second.x, alone[1]);
    EXPECT_NEAR(alone[1], std::exp(-6.0), 1e-9);
}

TEST(Runs, ExportsOfABadIndexDoNothing) {
    StartSimulation(-1, nullptr);
    StartSimulationWithHwnd(12345, nullptr, 0);
    EXPECT_EQ(StopSimulation(-1), 0);
    EXPECT_EQ(ModelIsSimulatorInitialized(-1), 0);
    EXPECT_EQ(ModelInitializeSimulator(-1), 0);
    EXPECT_EQ(DoFastFourierAnalysis(-1, 0), -1);
    EXPECT_EQ(ReplayRealtimeGetUserDefinedSpeed(-1), 1.0);
    EXPECT_EQ(ReplayRealtimeGetSliderPos(-1), 0.0);
    double time = 7.0;
    int sample = 7;
    ReplayRealtimeGetCurrentTimeAndIndex(-1, &time, &sample);
    EXPECT_EQ(time, 7.0);
    EXPECT_EQ(sample, 7);
    // A model without simulator answers 0 without the engine.
    const int alone = CreateModel(L"alone");
    ASSERT_GE(alone, 0);
    EXPECT_EQ(ModelIsSimulatorInitialized(alone), 0);
    EXPECT_EQ(ModelInitializeSimulator(alone), 0);
    ClearModel(alone);
}

std::atomic<int> g_completions{0};
void CountCompletion() { ++g_completions; }

TEST(Runs, TheCompletionFunctionIsCalledOnTheModelThreadAtTheEnd) {
    Decay decay(0.5, 1.0);
    ASSERT_TRUE(decay.ok);
    g_completions = 0;
    StartSimulation(decay.host.Index(), &CountCompletion);
    const auto end = Clock::now() + std::chrono::seconds(30);
    while (g_completions.load() == 0 && Clock::now() < end) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(g_completions.load(), 1);
    ASSERT_TRUE(decay.WaitForState(kRunFinished));
    // Forgotten after a finished run: a start with none calls nobody.
    StartSimulation(decay.host.Index(), nullptr);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(g_completions.load(), 1);
}

}  // namespace
