// Real-time runs and single steps as the host asks for them: a real-time
// run takes about as long as its simulated span and ends finished with one
// end message; a run stopped while it paces ends stopped; single steps stop
// after each output step, each with its statistics line and end message.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <functional>
#include <thread>

#include "host/DecayModel.h"
#include "host/HostModel.h"
#include "host/SimulationExports.h"
#include "model/Model.h"
#include "model/ModelMessages.h"
#include "model/ModelRun.h"
#include "platform/messages.h"

namespace {

using Clock = std::chrono::steady_clock;
using Decay = host::DecayModel;

double Seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

TEST(RealTimeRuns, ARunTakesAboutItsSimulatedSpanAndEndsFinished) {
    Decay decay(0.5, 0.6);
    ASSERT_TRUE(decay.ok);
    const auto start = Clock::now();
    AttemptRealtimeSimulationWithHwnd(decay.host.Index(), decay.host.Notify().Handle(), host::HostModel::kRunEndMessage);
    EXPECT_EQ(decay.host.WaitForRunEnd(), 0);
    const double wall = Seconds(start);
    EXPECT_GT(wall, 0.5) << "paced against the wall clock";
    EXPECT_LT(wall, 5.0);
    EXPECT_EQ(decay.host.RunState(), kRunFinished);
    EXPECT_NEAR(*decay.x, std::exp(-0.3), 1e-9);
    EXPECT_TRUE(decay.NoMoreEnds());
    EXPECT_EQ(decay.CountLines(L"Simulation stopped after"), 1);
}

TEST(RealTimeRuns, AStartRequestRunsInRealTimeWhenTheModelSaysSo) {
    Decay decay(0.5, 0.4);
    ASSERT_TRUE(decay.ok);
    decay.model().Settings().SetPerformRealtime(1);
    const auto start = Clock::now();
    EXPECT_EQ(decay.host.Run(), 0);
    EXPECT_GT(Seconds(start), 0.3);
    EXPECT_EQ(decay.host.RunState(), kRunFinished);
}

TEST(RealTimeRuns, AStopWhilePacingEndsTheRunStoppedAndAStartResumesIt) {
    Decay decay(0.5, 20.0);
    ASSERT_TRUE(decay.ok);
    AttemptRealtimeSimulationWithHwnd(decay.host.Index(), decay.host.Notify().Handle(), host::HostModel::kRunEndMessage);
    ASSERT_TRUE(decay.WaitForState(kRunRunning));
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    const auto stop = Clock::now();
    EXPECT_EQ(StopSimulation(decay.host.Index()), 1);
    EXPECT_EQ(decay.host.WaitForRunEnd(), 1) << "stopped";
    EXPECT_LT(Seconds(stop), 2.0) << "the lock is free while the run sleeps";
    EXPECT_EQ(decay.host.RunState(), kRunStopped);
    const double stoppedAt = decay.Time();
    EXPECT_LT(stoppedAt, 5.0);
    // A real-time request resumes it from there.
    AttemptRealtimeSimulationWithHwnd(decay.host.Index(), decay.host.Notify().Handle(), host::HostModel::kRunEndMessage);
    ASSERT_TRUE(decay.WaitForState(kRunRunning));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(StopSimulation(decay.host.Index()), 1);
    EXPECT_EQ(decay.host.WaitForRunEnd(), 1);
    EXPECT_GT(decay.Time(), stoppedAt);
    EXPECT_LT(decay.Time(), stoppedAt + 5.0);
}

TEST(RealTimeRuns, ARunThatFallsBehindBeyondTheAllowedLagStops) {
    // Ten million integration steps per simulated second: far slower than
    // the wall clock.
    Decay decay(0.5, 10.0, L"slow", 1e-7);
    ASSERT_TRUE(decay.ok);
    decay.model().Settings().SetCatchUpInRealtime(0);
    decay.model().Settings().SetMaximumRealtimeLag(1);
    AttemptRealtimeSimulationWithHwnd(decay.host.Index(), decay.host.Notify().Handle(), host::HostModel::kRunEndMessage);
    EXPECT_EQ(decay.host.WaitForRunEnd(), 0);
    EXPECT_EQ(decay.host.RunState(), kRunFinished);
    EXPECT_LT(decay.Time(), 1.0);
    EXPECT_TRUE(decay.WaitForLine(
        L"Simulation could not keep up with real time including allowed lag time, simulation has stopped."));
}

TEST(RealTimeRuns, ModeTwoEndsTheRunAtOnce) {
    Decay decay(0.5, 1.0);
    ASSERT_TRUE(decay.ok);
    // The handler's own message, with mode 2, as the host's reply window
    // hears of it.
    decay.model().ActiveRun().SetReplyWindow(decay.host.Notify().Handle(), host::HostModel::kRunEndMessage);
    ASSERT_TRUE(::PostThreadMessageW(decay.model().m_nThreadID, ModelMessageId(ModelMessage::AttemptRealtimeSimulation), 2, 0));
    EXPECT_EQ(decay.host.WaitForRunEnd(), 0);
    // The handler reports the end, then makes the model idle.
    EXPECT_TRUE(decay.WaitForState(kRunIdle));
}

// A stopwatch that the pacing's sleeps move on at once, so that pacing over
// days is checked without waiting: the sleeps are counted and summed, and a
// hook runs after each.
struct InstantPacing {
    explicit InstantPacing(int64_t startMs) : micro(startMs * 1000) {}
    void Install(ModelRun& run) {
        run.SetPacingClock([this] { return micro.load(); },
                           [this](DWORD ms) {
                               micro += int64_t(ms) * 1000;
                               sleptMs += ms;
                               ++sleeps;
                               if (afterSleep) afterSleep();
                           });
    }
    std::atomic<int64_t> micro;
    std::atomic<int64_t> sleptMs{0};
    std::atomic<int> sleeps{0};
    std::function<void()> afterSleep;
};

// A stopwatch read as 32 bits of milliseconds wraps 49.7 days after the
// model was made: the clock then fell back by 2^32 ms, the wait came out
// beyond what an int holds, and the rest of the run went unpaced (4.5 s
// paced for 1 s).
TEST(RealTimeRuns, PacingGoesOnWhereAThirtyTwoBitStopwatchWraps) {
    InstantPacing pacing((int64_t(1) << 32) - 1000);
    Decay decay(0.5, 5.0, L"wrap", 0.5);
    ASSERT_TRUE(decay.ok);
    pacing.Install(decay.model().ActiveRun());
    AttemptRealtimeSimulationWithHwnd(decay.host.Index(), decay.host.Notify().Handle(), host::HostModel::kRunEndMessage);
    EXPECT_EQ(decay.host.WaitForRunEnd(), 0);
    EXPECT_EQ(decay.host.RunState(), kRunFinished);
    EXPECT_EQ(decay.Time(), 5.0);
    // Paced from the start; the run ends as its last step reaches the
    // finish: 4.5 s are paced.
    EXPECT_NEAR(double(pacing.sleptMs.load()), 4500.0, 10.0);
}

// (run length, output step, endless) -> the stopwatch's sleeps. A run is
// paced from where it stands before its first step, so every output step but
// the one that ends the run is waited for, and the lengths of an endless run
// follow each other on one clock (stopped after 40 sleeps, the clock has
// reached the simulated time). Before, the clock started at the first output
// point and again at each length: a 1 s run of two steps was not paced at
// all, and an endless run of four steps a length ran at twice the wall clock.
TEST(RealTimeRuns, ARunIsPacedFromItsStartAndAnEndlessRunAcrossItsLengths) {
    struct Case {
        double length, step;
        bool endless;
    };
    for (const Case& c : {Case{1.0, 0.5, false}, Case{2.0, 0.25, false}, Case{1.0, 0.25, true}}) {
        SCOPED_TRACE(testing::Message() << c.length << " by " << c.step << (c.endless ? " endless" : ""));
        InstantPacing pacing(0);
        Decay decay(0.5, c.length, L"paced", c.step);
        ASSERT_TRUE(decay.ok);
        const int index = decay.host.Index();
        if (c.endless) {
            decay.model().SetEndlessSimulation(1);
            pacing.afterSleep = [&] {
                if (pacing.sleeps.load() == 40) StopSimulation(index);
            };
        }
        pacing.Install(decay.model().ActiveRun());
        AttemptRealtimeSimulationWithHwnd(index, decay.host.Notify().Handle(), host::HostModel::kRunEndMessage);
        EXPECT_EQ(decay.host.WaitForRunEnd(), c.endless ? 1 : 0);
        const double paced = c.endless ? decay.Time() : c.length - c.step;
        if (c.endless) {
            EXPECT_GT(paced, 8.0 * c.length) << "ten lengths paced";
        }
        EXPECT_NEAR(double(pacing.sleptMs.load()), 1000.0 * paced, 10.0);
        decay.model().SetEndlessSimulation(0);
    }
}

// Output points further apart than 2^31 ms (24.8 days) are paced: the wait
// was truncated to an int, which it does not fit, and the run finished at
// once. A long wait is slept in pieces, so a stop ends it within one.
TEST(RealTimeRuns, OutputPointsDaysApartArePacedAndAStopEndsTheWait) {
    InstantPacing pacing(0);
    // Steps of 3e6 s (34.7 days).
    Decay decay(1e-7, 6e6, L"days", 3e6);
    ASSERT_TRUE(decay.ok);
    const int index = decay.host.Index();
    pacing.afterSleep = [&] {
        if (pacing.sleeps.load() == 5) StopSimulation(index);
    };
    pacing.Install(decay.model().ActiveRun());
    AttemptRealtimeSimulationWithHwnd(index, decay.host.Notify().Handle(), host::HostModel::kRunEndMessage);
    EXPECT_EQ(decay.host.WaitForRunEnd(), 1) << "stopped while it waited for the first point";
    EXPECT_EQ(decay.host.RunState(), kRunStopped);
    EXPECT_EQ(decay.Time(), 3e6);
    EXPECT_EQ(pacing.sleeps.load(), 5);
    EXPECT_EQ(pacing.sleptMs.load(), 5000) << "slept in pieces of a second";
    EXPECT_TRUE(decay.NoMoreEnds());
}

TEST(SingleSteps, EachStepStopsTheRunWithOneStatisticsLineAndOneEndMessage) {
    Decay decay(0.5, 0.02);
    ASSERT_TRUE(decay.ok);
    HWND window = decay.host.Notify().Handle();
    OneSimulationStepWithHwnd(decay.host.Index(), window, host::HostModel::kRunEndMessage);
    EXPECT_EQ(decay.host.WaitForRunEnd(), 1);
    EXPECT_EQ(decay.host.RunState(), kRunStopped);
    EXPECT_EQ(decay.Time(), 0.0) << "the first step is the start point";
    EXPECT_EQ(decay.model().GetOutputPointsTotal(), 1);
    OneSimulationStepWithHwnd(decay.host.Index(), window, host::HostModel::kRunEndMessage);
    EXPECT_EQ(decay.host.WaitForRunEnd(), 1);
    EXPECT_EQ(decay.host.RunState(), kRunStopped);
    EXPECT_NEAR(decay.Time(), 0.01, 1e-12);
    EXPECT_EQ(decay.CountLines(L"Simulation stopped after"), 2);
    // The step that reaches the finish time ends the run finished.
    OneSimulationStepWithHwnd(decay.host.Index(), window, host::HostModel::kRunEndMessage);
    EXPECT_EQ(decay.host.WaitForRunEnd(), 0);
    EXPECT_EQ(decay.host.RunState(), kRunFinished);
    EXPECT_EQ(decay.CountLines(L"Simulation stopped after"), 3);
    EXPECT_TRUE(decay.NoMoreEnds());
}

TEST(SingleSteps, AStepWhileARunGoesOnDoesNothing) {
    Decay decay(0.5, 50.0);
    ASSERT_TRUE(decay.ok);
    AttemptRealtimeSimulationWithHwnd(decay.host.Index(), decay.host.Notify().Handle(), host::HostModel::kRunEndMessage);
    ASSERT_TRUE(decay.WaitForState(kRunRunning));
    OneSimulationStepWithHwnd(decay.host.Index(), decay.host.Notify().Handle(), host::HostModel::kRunEndMessage);
    StopSimulation(decay.host.Index());
    EXPECT_EQ(decay.host.WaitForRunEnd(), 1);
    EXPECT_TRUE(decay.NoMoreEnds()) << "the step made no run of its own";
}

}  // namespace
