// Replays of stored runs as the host asks for them: the clock prepared at
// the end of a run, a real-time replay paced by its speed, stopped by the
// stop button, the speed selection and the button steps, a frame-by-frame
// replay that ends with a 3D plot present, and a start that gives way to a
// replay.

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "base/QuantitiesAndUnits.h"
#include "host/DecayModel.h"
#include "host/HostModel.h"
#include "host/MultipleRunExports.h"
#include "host/SimulationExports.h"
#include "model/Model.h"
#include "model/PlotWindowList.h"
#include "model/Variable.h"
#include "plot/PlotManagerTable.h"

namespace {

using Clock = std::chrono::steady_clock;
using Decay = host::DecayModel;

// Wall time since the given point, read from the steady clock so that a change of the system time
// can't disturb the bounds checked below.
double Seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

class Replays : public ::testing::Test {
protected:
    // A fatal failure here keeps the test's body from running, so the tests can use the index
    // without checking the model again.
    void SetUp() override {
        ASSERT_TRUE(decay.ok);
        index = decay.host.Index();
    }
    // Blocks until the run has ended with code 0, so the steps after it find a complete set of
    // samples and a prepared clock.
    void RunToTheEnd() { ASSERT_EQ(decay.host.Run(), 0); }
    // Only asks for the replay and returns while it is still to be played. Its end arrives as a
    // message at the notify window, so a test collects it with WaitForRunEnd.
    void ReplayRealTime() {
        ReplayRealTimeSimulationWithHwnd(index, decay.host.Notify().Handle(), host::HostModel::kRunEndMessage);
    }

    Decay decay{0.5, 1.0};
    int index = -1;
};

TEST_F(Replays, WithoutAStoredRunTheControlsGiveTheirDefaults) {
    EXPECT_EQ(ReplayRealtimeGetUserDefinedSpeed(index), 1.0);
    EXPECT_EQ(ReplayRealtimeGetIsPlaying(index), 0);
    EXPECT_EQ(ReplayRealtimeGetMovieEndTime(index), 0.0);
    // Both start at -1, which is neither a time nor a sample of a run, so that a write by the call
    // would show.
    double time = -1.0;
    int sample = -1;
    ReplayRealtimeGetCurrentTimeAndIndex(index, &time, &sample);
    EXPECT_EQ(time, -1.0) << "untouched without a clock";
    EXPECT_EQ(sample, -1);
}

TEST_F(Replays, ARunsEndPreparesTheClockOverItsStoredTimes) {
    RunToTheEnd();
    EXPECT_NEAR(ReplayRealtimeGetMovieEndTime(index), 1.0, 1e-12);
    EXPECT_EQ(ReplayRealtimeGetCurrentTime(index), 0.0);
    ReplayRealtimeSetSliderPos(index, 1.5);
    EXPECT_EQ(ReplayRealtimeGetSliderPos(index), 1.0) << "clamped to the end";
    EXPECT_EQ(ReplayRealtimeGetCurrentIndex(index), 100);
    ReplayRealtimeStepForwardButton(index);
    EXPECT_EQ(ReplayRealtimeGetCurrentIndex(index), 100) << "the last sample stays";
    ReplayRealtimeStepBackwardButton(index);
    EXPECT_EQ(ReplayRealtimeGetCurrentIndex(index), 99);
    EXPECT_NEAR(ReplayRealtimeGetCurrentTime(index), 0.99, 1e-12);
    ReplayRealtimeLeftButton(index);
    EXPECT_EQ(ReplayRealtimeGetCurrentIndex(index), 0);
}

TEST_F(Replays, ThePlotPanelsReplayControlsReadAndSetTheClock) {
    Model& model = decay.model();
    ReplayControlsState state;
    EXPECT_FALSE(model.Replay().GetControlsState(state)) << "no clock before a run";
    RunToTheEnd();
    ASSERT_TRUE(model.Replay().GetControlsState(state));
    EXPECT_FALSE(state.active);
    EXPECT_EQ(state.sampleIndex, 0);
    EXPECT_NEAR(state.start, 0.0, 1e-12);
    EXPECT_NEAR(state.end, 1.0, 1e-12);
    // With samples 0.01 s apart, 0.5 s is sample 50.
    model.Replay().SetClockPosition(0.5);
    ASSERT_TRUE(model.Replay().GetControlsState(state));
    EXPECT_EQ(state.sampleIndex, 50);
    EXPECT_NEAR(state.time, 0.5, 1e-12);
    EXPECT_EQ(ReplayRealtimeGetCurrentIndex(index), 50) << "the one clock of the host's replay toolbar";
    model.Replay().SetClockSpeed(-2.0);
    ASSERT_TRUE(model.Replay().GetControlsState(state));
    EXPECT_EQ(state.speed, -2.0);
    EXPECT_EQ(ReplayRealtimeGetUserDefinedSpeed(index), -2.0);
    // With the stored runs gone the clock keeps no times.
    PlotManagerClearAllRuns(model.GetPlotManagerIndex());
    // The clock itself stays: the state can still be read afterwards, but its end is 0.
    model.Replay().DropClockTimes();
    ASSERT_TRUE(model.Replay().GetControlsState(state));
    EXPECT_EQ(state.end, 0.0);
    EXPECT_EQ(ReplayRealtimeGetMovieEndTime(index), 0.0);
}

TEST_F(Replays, TheSpeedSelection) {
    RunToTheEnd();
    const struct {
        int selection;
        double speed;
    } kCases[] = {{4, 2.0}, {1, 0.125}, {6, 8.0}, {7, 8.0}, {8, 1.0}, {6, 8.0}, {-1, 1.0}};
    // The selections are applied in turn to one clock, so a row can depend on the one before it.
    // Both 8 and -1 follow a speed of 8.0, so their 1.0 shows that they reset the speed and do not
    // merely leave it alone.
    for (const auto& c : kCases) {
        ReplayRealtimeChangeSpeedSelection(index, c.selection);
        EXPECT_EQ(ReplayRealtimeGetUserDefinedSpeed(index), c.speed) << c.selection;
    }
    ReplayRealtimeSetUserDefinedSpeed(index, -3.0);
    EXPECT_EQ(ReplayRealtimeGetUserDefinedSpeed(index), -3.0);
}

TEST_F(Replays, ARealTimeReplayAtSpeedTwoTakesHalfTheRunAndRestoresTheRunState) {
    RunToTheEnd();
    ReplayRealtimeChangeSpeedSelection(index, 4);
    const auto start = Clock::now();
    ReplayRealTime();
    // The request is handled on the model's thread, so the playing flag is read only once the
    // state shows that the replay has begun.
    ASSERT_TRUE(decay.WaitForState(kRunRunning)) << "a replay holds the model as a run does";
    EXPECT_EQ(ReplayRealtimeGetIsPlaying(index), 1);
    EXPECT_EQ(decay.host.WaitForRunEnd(), 0);
    const double wall = Seconds(start);
    // 1.0 s of run at speed 2 is 0.5 s of wall time. The lower bound shows that the replay is
    // paced, the wide upper one leaves room for a busy machine.
    EXPECT_GT(wall, 0.4);
    EXPECT_LT(wall, 3.0);
    EXPECT_EQ(decay.host.RunState(), kRunFinished);
    EXPECT_EQ(ReplayRealtimeGetIsPlaying(index), 0);
    EXPECT_TRUE(decay.NoMoreEnds());
}

// The run's times are stored in seconds whatever unit the time is shown
// in: a second of the run takes a second of the replay at speed 1.
TEST_F(Replays, TheTimesDisplayUnitLeavesTheReplayInRealTime) {
    RunToTheEnd();
    int row = 0, column = 0;
    Variable* time = decay.model().Variables().FindVariable(MyString(L"time"), &row, &column, 1);
    ASSERT_NE(nullptr, time);
    ReplayRealtimeChangeSpeedSelection(index, 5);  // 4x: a quarter of a second
    for (const wchar_t* symbol : {L"ms", L"min"}) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(symbol)));
        Unit* shown = SharedQuantitiesAndUnits().FindUnitBySymbol(MyString(symbol));
        ASSERT_NE(nullptr, shown);
        time->SetShowUnit(shown);
        // With a factor of 1 the shown and the stored times would be the same numbers, and the
        // test would prove nothing.
        ASSERT_NE(1.0, time->GetDisplayFactor());
        const auto start = Clock::now();
        ReplayRealTime();
        EXPECT_EQ(decay.host.WaitForRunEnd(20000), 0);
        const double wall = Seconds(start);
        // At 4x the stored second takes 0.25 s. Pacing by the shown numbers would miss this either
        // way: 1000 for ms would take 250 s, beyond the wait of 20 s, and 1/60 for min about 0.004
        // s, below this bound.
        EXPECT_GT(wall, 0.24);
        EXPECT_LT(wall, 15.0);
        EXPECT_EQ(ReplayRealtimeGetCurrentIndex(index), 100) << "played to the end";
    }
    time->SetShowUnit(nullptr);
}

TEST_F(Replays, TheStopButtonEndsARealTimeReplayAtOnce) {
    RunToTheEnd();
    // At 0.125x the replay would last 8 s, so an end within the second allowed below can only come
    // from the button.
    ReplayRealtimeChangeSpeedSelection(index, 1);
    ReplayRealTime();
    ASSERT_TRUE(decay.WaitForState(kRunRunning));
    const auto stop = Clock::now();
    ReplayRealtimeStopButton(index);
    // A stopped replay ends with code 0, and the state goes back to that of the stored run.
    EXPECT_EQ(decay.host.WaitForRunEnd(), 0);
    EXPECT_LT(Seconds(stop), 1.0);
    EXPECT_EQ(decay.host.RunState(), kRunFinished);
}

TEST_F(Replays, TheStopButtonEndsALoopingReplay) {
    RunToTheEnd();
    // With a 3D plot and the 3D replay looping the replay starts over at
    // every end, at 8x every eighth of a second, until it is stopped.
    ASSERT_GE(PlotManagerCreateGLPlot(decay.model().GetPlotManagerIndex()), 0);
    SetLoop3DAnimation(index, 1);
    ReplayRealtimeChangeSpeedSelection(index, 6);
    ReplayRealTime();
    ASSERT_TRUE(decay.WaitForState(kRunRunning));
    ReplayRealtimeStopButton(index);
    EXPECT_EQ(decay.host.WaitForRunEnd(10000), 0) << "the stop ends the replay";
    EXPECT_EQ(decay.host.RunState(), kRunFinished);
    EXPECT_EQ(ReplayRealtimeGetIsPlaying(index), 0);
    // However many passes the loop made, the whole replay posts one end.
    EXPECT_TRUE(decay.NoMoreEnds());
    SetLoop3DAnimation(index, 0);
}

TEST_F(Replays, AReplayWithNegativeSpeedStartsAtTheEnd) {
    RunToTheEnd();
    // The run leaves the clock at 0, where a backward replay would have nothing to play, so it has
    // to begin from the last sample. At 8x the way back takes 0.125 s.
    ReplayRealtimeSetUserDefinedSpeed(index, -8.0);
    ReplayRealTime();
    ASSERT_TRUE(decay.WaitForState(kRunRunning));
    EXPECT_EQ(decay.host.WaitForRunEnd(), 0);
    EXPECT_EQ(ReplayRealtimeGetCurrentIndex(index), 0) << "played back to the start";
}

TEST_F(Replays, AStartGivesWayToAPlayingReplay) {
    RunToTheEnd();
    // Slowed to 8 s so that the replay is still playing when the start comes.
    ReplayRealtimeChangeSpeedSelection(index, 1);
    ReplayRealTime();
    ASSERT_TRUE(decay.WaitForState(kRunRunning));
    decay.host.Start();
    // Two ends arrive, in this order: the replay gives way first, then the run goes from start to
    // finish. Each needs its own wait.
    EXPECT_EQ(decay.host.WaitForRunEnd(), 0) << "the replay's end";
    EXPECT_EQ(decay.host.WaitForRunEnd(), 0) << "the run's end";
    EXPECT_EQ(decay.host.RunState(), kRunFinished);
}

TEST_F(Replays, AFrameByFrameReplayWithAGLPlotEndsAfterTheLastSample) {
    RunToTheEnd();
    const int plots = decay.model().GetPlotManagerIndex();
    ASSERT_GE(PlotManagerCreateGLPlot(plots), 0);
    // Creating the plot is enough for it to count as looping; the loop setting is not touched
    // here. The frame-by-frame replay must still come to an end.
    EXPECT_EQ(PlotManagerHasLoopingPlots(plots), 1);
    ReplaySimulationWithHwnd(index, decay.host.Notify().Handle(), host::HostModel::kRunEndMessage);
    EXPECT_EQ(decay.host.WaitForRunEnd(), 0);
    EXPECT_EQ(decay.host.RunState(), kRunFinished);
}

}  // namespace
