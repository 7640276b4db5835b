// The replay clock over a run's time values: finding the sample of a
// position forward and backward, stepping and clamping, playing against the
// wall clock to either end, and its speed in the experiment's XML.

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "animation/PlaybackClock.h"
#include "foundation/XMLDocument.h"
#include "foundation/XMLTree.h"

namespace {

class PlaybackClockTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (double t : {0.0, 1.0, 2.0, 2.0, 4.0}) times.Add(t);
        clock.SetTimeArray(&times);
    }
    MyArray<double> times;
    PlaybackClock clock;
};

TEST_F(PlaybackClockTest, PositionsFindTheirSampleAndFractionBothWays) {
    EXPECT_EQ(clock.GetStartTime(), 0.0);
    EXPECT_EQ(clock.GetEndTime(), 4.0);
    const struct {
        double position;
        int index;
        double fraction;
    } kCases[] = {
        {0.125, 0, 0.5},  // forward
        {0.25, 1, 0.0},   // exactly on a sample going forward
        {0.75, 3, 0.5},   // past the repeated time
        {1.0, 4, 0.0},    // the end
        {0.25, 0, 1.0},   // exactly on a sample going backward: the one before, whole
        {0.0, 0, 0.0},
    };
    for (const auto& c : kCases) {
        clock.SetPosition(c.position);
        double fraction = -1.0;
        EXPECT_EQ(clock.GetSampleIndexAndFraction(&fraction), c.index) << c.position;
        EXPECT_DOUBLE_EQ(fraction, c.fraction) << c.position;
    }
    EXPECT_EQ(clock.SetPosition(-2.0), 0.0);
    EXPECT_EQ(clock.SetPosition(7.0), 1.0);
}

TEST_F(PlaybackClockTest, StepsStayWithinTheSamples) {
    EXPECT_EQ(clock.StepSamples(3), 3);
    EXPECT_DOUBLE_EQ(clock.GetPosition(), 0.5);
    EXPECT_EQ(clock.StepSamples(10), 4);
    EXPECT_EQ(clock.StepSamples(-10), 0);
    EXPECT_EQ(clock.GetCurrentTime(), 0.0);
    clock.SetTimeArray(nullptr);
    EXPECT_EQ(clock.StepSamples(1), 0);
    EXPECT_EQ(clock.GetCurrentTime(), 0.0);
}

TEST_F(PlaybackClockTest, PlayingRunsToEitherEndAndStops) {
    clock.SetTimeScale(100.0);  // 4 time units in 40 ms
    clock.Play();
    EXPECT_EQ(clock.IsActive(), 1);
    std::this_thread::sleep_for(std::chrono::milliseconds(80));
    EXPECT_EQ(clock.GetSampleIndex(), 4);
    EXPECT_EQ(clock.IsActive(), 0) << "stopped at the end";
    clock.SetSpeed(-1.0);
    clock.SetPosition(1.0);
    clock.Play();
    std::this_thread::sleep_for(std::chrono::milliseconds(80));
    EXPECT_EQ(clock.GetPosition(), 0.0);
    EXPECT_EQ(clock.GetState(), PlaybackClock::kStopped);
    clock.Pause();
    EXPECT_EQ(clock.IsActive(), 1) << "paused counts as active";
}

TEST_F(PlaybackClockTest, TheSpeedReadsBackFromItsElement) {
    clock.SetSpeed(-0.25);
    MyString xml(L"<AnimationPlayback>\n");
    int depth = 1;
    EXPECT_EQ(clock.WriteSettings(xml, depth), 1);
    xml.AppendWide(L"</AnimationPlayback>\n");
    XMLDocument document;
    ASSERT_TRUE(document.LoadString(xml.Text()));
    PlaybackClock again;
    EXPECT_EQ(again.ReadSettings(document.FindSection(L"AnimationPlayback")), 1);
    EXPECT_EQ(again.GetSpeed(), -0.25);
    EXPECT_EQ(again.ReadSettings(nullptr), 0);
}

}  // namespace
