// The replay clock over a run's time values: finding the sample of a
// position forward and backward, stepping and clamping, playing against the
// wall clock to either end, and its speed in the experiment's XML; then
// tables of actions against a millisecond source of the test's own.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <initializer_list>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "animation/PlaybackClock.h"
#include "foundation/XMLDocument.h"
#include "foundation/XMLTree.h"

namespace {

// Checks a clock that maps a position from 0 to 1 onto an array of time values and answers with a
// sample index and a fraction towards the next sample. The fixture's tests run on real time and
// sleep; the later tables go through RunSteps, which points a new clock at FakeNow, performs each
// action and compares one Read with the expected values. Clock and tick carry over from step to
// step within a table, so the steps can't be reordered. g_fakeNow is shared by the tables, but
// RunSteps sets it afresh on entry.
class PlaybackClockTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The time 2.0 is there twice, which puts an interval of no length between samples 2 and
        // 3.
        for (double t : {0.0, 1.0, 2.0, 2.0, 4.0}) times.Add(t);
        clock.SetTimeArray(&times);
    }
    // Declared before the clock, which is given its address, so the array is destroyed after it.
    MyArray<double> times;
    PlaybackClock clock;
};

// The span is 4, so 0.125 is time 0.5, halfway from sample 0 to 1, and 0.75 is time 3, halfway
// from sample 3 to 4. The cases share one clock and depend on their order: 0.25 gives sample 1
// with fraction 0 when reached from 0.125, but sample 0 with fraction 1 when reached from 1.0.
// Both name time 1.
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
        // A value outside 0 to 1, so a fraction left unwritten would fail the comparison.
        double fraction = -1.0;
        EXPECT_EQ(clock.GetSampleIndexAndFraction(&fraction), c.index) << c.position;
        EXPECT_DOUBLE_EQ(fraction, c.fraction) << c.position;
    }
    // SetPosition returns the position after clamping, not the one it was given.
    EXPECT_EQ(clock.SetPosition(-2.0), 0.0);
    EXPECT_EQ(clock.SetPosition(7.0), 1.0);
}

TEST_F(PlaybackClockTest, StepsStayWithinTheSamples) {
    // StepSamples returns the index it arrives at. The repeated time counts as a step of its own:
    // three steps from 0 reach sample 3 at time 2, which is position 0.5.
    EXPECT_EQ(clock.StepSamples(3), 3);
    EXPECT_DOUBLE_EQ(clock.GetPosition(), 0.5);
    EXPECT_EQ(clock.StepSamples(10), 4);
    EXPECT_EQ(clock.StepSamples(-10), 0);
    EXPECT_EQ(clock.GetCurrentTime(), 0.0);
    clock.SetTimeArray(nullptr);
    // With no array there is nothing to step through, and both the index and the time come back as
    // 0.
    EXPECT_EQ(clock.StepSamples(1), 0);
    EXPECT_EQ(clock.GetCurrentTime(), 0.0);
}

TEST_F(PlaybackClockTest, PlayingRunsToEitherEndAndStops) {
    // Set before Play, because a scale given while the clock plays has no effect on that run. The
    // sleeps last twice the 40 ms, which leaves room for a slow start.
    clock.SetTimeScale(100.0);  // 4 time units in 40 ms
    clock.Play();
    EXPECT_EQ(clock.IsActive(), 1);
    std::this_thread::sleep_for(std::chrono::milliseconds(80));
    EXPECT_EQ(clock.GetSampleIndex(), 4);
    EXPECT_EQ(clock.IsActive(), 0) << "stopped at the end";
    clock.SetSpeed(-1.0);
    // A backward run has to start from the end; the scale of 100 still holds, so it takes 40 ms
    // again.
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
    // WriteSettings writes only what goes inside the element, so the test supplies the enclosing
    // tags itself.
    MyString xml(L"<AnimationPlayback>\n");
    int depth = 1;
    EXPECT_EQ(clock.WriteSettings(xml, depth), 1);
    xml.AppendWide(L"</AnimationPlayback>\n");
    XMLDocument document;
    ASSERT_TRUE(document.LoadString(xml.Text()));
    // A second clock, so that the speed it reports has come through the XML. The value -0.25 is
    // exact in binary and survives the text form without rounding.
    PlaybackClock again;
    EXPECT_EQ(again.ReadSettings(document.FindSection(L"AnimationPlayback")), 1);
    EXPECT_EQ(again.GetSpeed(), -0.25);
    EXPECT_EQ(again.ReadSettings(nullptr), 0);
}

// The clock against a millisecond source of the test's own.
DWORD g_fakeNow = 0;
// A plain function, since the clock is handed its address; the tick therefore lives in a global
// that the actions can move.
DWORD FakeNow() { return g_fakeNow; }

// What the clock says after the actions so far.
struct Reading {
    double position;
    int index;
    // The share of the way from this sample to the next; it is 0 on the last sample.
    double fraction;
    // The time stored at index, not an interpolated one: halfway through 0, 1, 2, 3 it is 1.0
    // although the clock stands at 1.5.
    double time;
    int state;
};

// One query: a second one searches again from the index the first found,
// which for a point exactly on a sample reached from above gives the sample
// itself rather than the one before it.
Reading Read(PlaybackClock& clock, const MyArray<double>& times) {
    Reading r{};
    r.index = clock.GetSampleIndexAndFraction(&r.fraction);
    // Read after the index, so a stop brought about by that query already shows in the same
    // reading.
    r.state = clock.GetState();
    r.position = clock.GetPosition();  // the same time: the same position
    r.time = times.GetCount() > 0 ? times[r.index] : 0.0;
    return r;
}

// One row of a table. An empty act is allowed and means a reading with nothing done before it;
// RunSteps tests for it, since calling an empty std::function throws.
struct ClockStep {
    const char* what;
    std::function<void(PlaybackClock&)> act;  // done before the reading
    Reading expected;
};

void RunSteps(DWORD start, std::initializer_list<double> times, const std::vector<ClockStep>& steps) {
    MyArray<double> array;
    for (double t : times) array.Add(t);
    // The tick is set before the clock exists and the source before the first action, so no start
    // tick can come from the real clock.
    g_fakeNow = start;
    PlaybackClock clock;
    clock.SetMillisecondSource(&FakeNow);
    clock.SetTimeArray(&array);
    for (const ClockStep& step : steps) {
        SCOPED_TRACE(step.what);
        if (step.act) step.act(clock);
        const Reading r = Read(clock, array);
        EXPECT_NEAR(step.expected.position, r.position, 1e-12);
        EXPECT_EQ(step.expected.index, r.index);
        // The tolerance is wider than for the position, because the fraction divides a difference
        // of times by the interval and so enlarges rounding errors.
        EXPECT_NEAR(step.expected.fraction, r.fraction, 1e-9);
        EXPECT_DOUBLE_EQ(step.expected.time, r.time);
        EXPECT_EQ(step.expected.state, r.state);
    }
}

auto Wait(DWORD ms) {
    // The count is captured by value, as the action runs long after Wait has returned. The
    // addition is unsigned and wraps at 2^32, which the tick wrap test relies on.
    return [ms](PlaybackClock&) { g_fakeNow += ms; };
}

constexpr int kStopped = PlaybackClock::kStopped, kPaused = PlaybackClock::kPaused, kPlaying = PlaybackClock::kPlaying;

TEST(PlaybackClockTicks, ForwardsToTheEndAndStopping) {
    // The start tick of 1000 shows that elapsed time counts, not the tick itself. The span is 3 s,
    // so 1500 ms is position 0.5; tick 4000 is exactly the end and still plays, and tick 4001
    // stops.
    RunSteps(1000, {0, 1, 2, 3},
             {{"played from 0", [](PlaybackClock& c) { c.Play(); }, {0.0, 0, 0.0, 0.0, kPlaying}},
              {"after 1.5 s", Wait(1500), {0.5, 1, 0.5, 1.0, kPlaying}},
              {"exactly at the end it still plays", Wait(1500), {1.0, 3, 0.0, 3.0, kPlaying}},
              {"past the end", Wait(1), {1.0, 3, 0.0, 3.0, kStopped}}});
}

TEST(PlaybackClockTicks, BackwardsOntoASampleFromAbove) {
    // At speed -2, half a second goes from time 3 to 2. That point is reached from above, so it
    // reads as sample 1 with fraction 1. One more second covers the remaining 2 units to the
    // start.
    RunSteps(0, {0, 1, 2, 3},
             {{"speed -2 from the end",
               [](PlaybackClock& c) {
                   c.SetSpeed(-2.0);
                   c.SetPosition(1.0);
                   c.Play();
               },
               {1.0, 3, 0.0, 3.0, kPlaying}},
              {"after 0.5 s the point 2 from above", Wait(500), {2.0 / 3.0, 1, 1.0, 1.0, kPlaying}},
              {"exactly at the start it still plays", Wait(1000), {0.0, 0, 0.0, 0.0, kPlaying}},
              {"past the start", Wait(1), {0.0, 0, 0.0, 0.0, kStopped}}});
}

TEST(PlaybackClockTicks, SpeedZeroPauseSpeedChangesAndTimeScale) {
    // From time 1, 0.25 s at scale 2 adds 0.5 and gives 1.5, position 0.5. Then 0.1 s at speed 5
    // and scale 2 adds 1 and gives 2.5. The last step also proves the ignored scale of 100, which
    // would have run past the end.
    RunSteps(5, {0, 1, 2, 3},
             {{"speed 0 reports the start and never stops",
               [](PlaybackClock& c) {
                   c.SetSpeed(0.0);
                   c.SetPosition(0.5);
                   c.Play();
               },
               {0.0, 0, 0.0, 0.0, kPlaying}},
              {"a long while later", Wait(100000), {0.0, 0, 0.0, 0.0, kPlaying}},
              {"speed 1 from position 0", [](PlaybackClock& c) { c.SetSpeed(1.0); }, {0.0, 0, 0.0, 0.0, kPlaying}},
              {"1 s", Wait(1000), {1.0 / 3.0, 1, 0.0, 1.0, kPlaying}},
              {"paused", [](PlaybackClock& c) { c.Pause(); }, {1.0 / 3.0, 1, 0.0, 1.0, kPaused}},
              {"a paused clock keeps its reading", Wait(60000), {1.0 / 3.0, 1, 0.0, 1.0, kPaused}},
              {"the scale while paused counts at the next play",
               [](PlaybackClock& c) {
                   c.SetTimeScale(2.0);
                   c.Play();
               },
               {1.0 / 3.0, 1, 0.0, 1.0, kPlaying}},
              {"0.25 s at twice the pace", Wait(250), {0.5, 1, 0.5, 1.0, kPlaying}},
              {"the scale while playing is ignored",
               [](PlaybackClock& c) { c.SetTimeScale(100.0); },
               {0.5, 1, 0.5, 1.0, kPlaying}},
              {"the speed changes at the stored position",
               [](PlaybackClock& c) { c.SetSpeed(5.0); },
               {0.5, 1, 0.5, 1.0, kPlaying}},
              {"0.1 s at 5 x 2", Wait(100), {2.5 / 3.0, 2, 0.5, 2.0, kPlaying}}});
}

TEST(PlaybackClockTicks, ATickWrapIsCrossed) {
    // The start lies 256 ms before the wrap, so after 2256 ms the tick reads 2000. The unsigned
    // difference is still 2256, which gives 2.256 / 3 = 0.752, sample 2 and fraction 0.256.
    RunSteps(0xFFFFFF00u, {0, 1, 2, 3},
             {{"played just before the wrap", [](PlaybackClock& c) { c.Play(); }, {0.0, 0, 0.0, 0.0, kPlaying}},
              {"across the wrap", Wait(2256), {0.752, 2, 0.256, 2.0, kPlaying}}});
}

TEST(PlaybackClockTicks, OneSampleAndEqualTimes) {
    RunSteps(0, {7},
             {{"one sample: no span",
               [](PlaybackClock& c) {
                   c.Play();
                   // The tick moves inside the action, so the single reading already lies past an
                   // end that equals the start.
                   g_fakeNow += 1;
               },
               {0.0, 0, 0.0, 7.0, kStopped}}});
    // Position 0.5 is time 1, held by samples 1 and 2. The later one is expected, since the
    // interval between them has no length to divide by.
    RunSteps(0, {0, 1, 1, 2},
             {{"between equal times", [](PlaybackClock& c) { c.SetPosition(0.5); }, {0.5, 2, 0.0, 1.0, kStopped}}});
}

TEST(PlaybackClockTicks, ATimeScaleOfNothingOrNotANumberCountsAsOne) {
    for (double scale : {0.0, -3.0, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
        SCOPED_TRACE(scale);
        // From time 1.5, one second at scale 1 leads to 2.5, which is 5/6 of the span; another
        // effective scale would give a different second reading.
        RunSteps(0, {0, 1, 2, 3},
                 {{"from the middle",
                   [scale](PlaybackClock& c) {
                       c.SetTimeScale(scale);
                       c.SetPosition(0.5);
                       c.Play();
                   },
                   {0.5, 1, 0.5, 1.0, kPlaying}},
                  {"1 s at speed 1", Wait(1000), {5.0 / 6.0, 2, 0.5, 2.0, kPlaying}}});
    }
}

TEST(PlaybackClockTicks, ALongReplayAtASlowSpeedStartsAsFarBackAsATickSays) {
    // 10^9 time units at speed 10^-3: 10^15 ms to the middle, more than a
    // 32-bit count; the start tick goes back 2^31 - 1 ms.
    RunSteps(0, {0, 1e9},
             {{"from the middle",
               [](PlaybackClock& c) {
                   c.SetSpeed(1e-3);
                   c.SetPosition(0.5);
                   c.Play();
               },
               {2147.483647 / 1e9, 0, 2147.483647 / 1e9, 0.0, kPlaying}}});
}

TEST(PlaybackClockTicks, ASpeedThatIsNotANumberIsIgnoredAndAnInfiniteOneJumpsToTheEnd) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Typed, set by the host or read from an experiment, a speed that is no
    // number would leave the position no number and the replay never ending.
    RunSteps(0, {0, 1, 2, 3},
             {{"speed 2, then not a number",
               [nan](PlaybackClock& c) {
                   c.SetSpeed(2.0);
                   c.SetSpeed(nan);
                   c.Play();
               },
               {0.0, 0, 0.0, 0.0, kPlaying}},
              {"played at 2 all the same", Wait(750), {0.5, 1, 0.5, 1.0, kPlaying}},
              {"not a number while playing", [nan](PlaybackClock& c) { c.SetSpeed(nan); }, {0.5, 1, 0.5, 1.0, kPlaying}},
              {"and on to the end", Wait(751), {1.0, 3, 0.0, 3.0, kStopped}}});
    // An infinite speed: where it starts at once, the end a millisecond on.
    for (double speed : {inf, -inf}) {
        SCOPED_TRACE(speed);
        // A positive speed goes from 0 to 1 and a negative one from 1 to 0; the indices 0 and 3
        // swap likewise. With no time elapsed, zero times infinity is no number, so the first
        // reading checks that the start is reported instead.
        const double from = speed > 0.0 ? 0.0 : 1.0;
        const double to = 1.0 - from;
        const int fromIndex = speed > 0.0 ? 0 : 3;
        RunSteps(0, {0, 1, 2, 3},
                 {{"at once",
                   [speed, from](PlaybackClock& c) {
                       c.SetPosition(from);
                       c.SetSpeed(speed);
                       c.Play();
                   },
                   {from, fromIndex, 0.0, static_cast<double>(fromIndex), kPlaying}},
                  {"a millisecond later", Wait(1), {to, 3 - fromIndex, 0.0, static_cast<double>(3 - fromIndex), kStopped}}});
    }
}

TEST(PlaybackClockSettings, AStoredSpeedThatIsNotANumberLeavesTheSpeed) {
    for (const wchar_t* stored : {L"nan", L"1.#QNAN", L"-nan"}) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(stored)));
        XMLDocument document;
        ASSERT_TRUE(document.LoadString((std::wstring(L"<AnimationPlayback><PlaybackSpeed>") + stored +
                                         L"</PlaybackSpeed></AnimationPlayback>")
                                            .c_str()));
        PlaybackClock clock;
        // A speed set beforehand, so that keeping it can be told from falling back to a default.
        // ReadSettings still returns 1, though the stored value is not taken.
        clock.SetSpeed(4.0);
        EXPECT_EQ(clock.ReadSettings(document.FindSection(L"AnimationPlayback")), 1);
        EXPECT_EQ(clock.GetSpeed(), 4.0);
    }
}

}  // namespace
