// Real-time runs and single steps as the host asks for them: a real-time
// run takes about as long as its simulated span and ends finished with one
// end message; a run stopped while it paces ends stopped; single steps stop
// after each output step, each with its statistics line and end message.

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <thread>

#include "host/DecayModel.h"
#include "host/HostModel.h"
#include "host/SimulationExports.h"
#include "model/Model.h"
#include "model/ModelMessages.h"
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
