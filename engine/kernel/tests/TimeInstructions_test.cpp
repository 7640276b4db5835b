/*
 * Checks the instructions that turn the simulator's times, flags and run clock into values,
 * together with the array index check. Most tests set fields of sim directly and then call Run,
 * which builds one instruction, executes it once and returns its destination. An instruction at
 * position 1 returns 2 when the run may go on and 0 when it has stopped it. Tests of failures
 * build the instruction themselves, because they also need the reported text and the untouched
 * operands.
 */
#include <cstdint>

#include "testing/engine/InstructionKindTestSupport.h"
#include "engine/DiscreteSystem.h"
#include "engine/TimeInstructions.h"
#include "platform/timing.h"

class TimeInstructions : public InstructionKindTest {
protected:
    // Execute of a kind at position 1; the destination's value.
    double Run(const wchar_t* name, double a = 0.0, double b = 0.0) {
        // The start value 99 matches no expected result, so an instruction that fails to write its
        // destination is noticed.
        double* d = Value(99.0);
        std::unique_ptr<Instruction> instruction = Make(name, d, Value(a), Value(b));
        EXPECT_EQ(instruction->Execute(), 2);
        return *d;
    }
};

TEST_F(TimeInstructions, ClockSignalsFollowTheSimulatorsTimes) {
    sim.time = 2.5;
    sim.startTime = 1.0;
    sim.finishTime = 7.0;
    struct Case {
        const wchar_t* name;
        double a, expected;
    };
    // rmp gives the time since its start and 0 before it: 2.5 - 1.0 = 1.5, but 0 for a start at
    // 3.0. stp already gives 1 at the moment of its step, so the operand 2.5 yields 1 at time 2.5
    // and 2.6 yields 0.
    const Case cases[] = {
        {L"tim", 0, 2.5},    {L"starttime", 0, 1.0}, {L"finishtime", 0, 7.0}, {L"sample", -3.25, -3.25},
        {L"rmp", 1.0, 1.5},  {L"rmp", 2.5, 0.0},     {L"rmp", 3.0, 0.0},      {L"stp", 2.5, 1.0},
        {L"stp", 2.4, 1.0},  {L"stp", 2.6, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a);
        EXPECT_TRUE(SameBits(Run(c.name, c.a), c.expected));
    }
}

TEST_F(TimeInstructions, MajorIsOneOnlyForTheExactFlagValueOne) {
    EXPECT_EQ(sim.needsAcceptedEvaluations, 0);
    sim.majorStep = 1;
    EXPECT_EQ(Run(L"major"), 1.0);
    // Using a major instruction also raises this simulator flag, which was 0 before the first one
    // was made.
    EXPECT_EQ(sim.needsAcceptedEvaluations, 1);
    // A value of 2 would pass a plain nonzero test, yet must read as 0.
    sim.majorStep = 2;
    EXPECT_EQ(Run(L"major"), 0.0);
    sim.majorStep = 0;
    EXPECT_EQ(Run(L"major"), 0.0);
}

TEST_F(TimeInstructions, StepSizeByRunPhase) {
    // Initial evaluation without a method: one thousandth of the run length.
    sim.initialising = 1;
    // The result 0.01 corresponds to a run length of 10 in the fixture's initial state.
    EXPECT_DOUBLE_EQ(Run(L"stepsize"), 0.01);
    sim.startTime = 1.0;
    sim.finishTime = 2.0;
    EXPECT_DOUBLE_EQ(Run(L"stepsize"), 0.001);
    // An accepted point: the distance from the last accepted point.
    sim.initialising = 0;
    sim.majorStep = 1;
    sim.time = 1.75;
    sim.lastAcceptedTime = 1.5;
    EXPECT_DOUBLE_EQ(Run(L"stepsize"), 0.25);
    // An intermediate stage without a method.
    sim.majorStep = 0;
    // The times still lie 0.25 apart, so the 0 here comes from majorStep alone.
    EXPECT_EQ(Run(L"stepsize"), 0.0);
}

TEST_F(TimeInstructions, RealTimeKindsReadTheRunClock) {
    // Before the run's clock is started all three read 0.
    sim.runTimer.running = 0;
    EXPECT_EQ(Run(L"realtime"), 0.0);
    EXPECT_EQ(Run(L"realmstime"), 0.0);
    EXPECT_EQ(Run(L"realustime"), 0.0);

    // A clock started 2^32 + 1 500 000 microseconds ago: seconds with
    // microsecond resolution, whole milliseconds, and microseconds wrapped
    // to 32 bits.
    LARGE_INTEGER now;
    ASSERT_TRUE(QueryPerformanceCounter(&now));
    const int64_t frequency = sim.runTimer.frequency;
    ASSERT_GT(frequency, 0);
    const int64_t elapsedUs = (int64_t(1) << 32) + 1500000;
    // Whole seconds and the remaining microseconds are converted to ticks separately. Multiplying
    // the full elapsedUs by the frequency would exceed 64 bits above about 2.1 GHz.
    sim.runTimer.start = now.QuadPart - elapsedUs / 1000000 * frequency - (elapsedUs % 1000000) * frequency / 1000000;
    sim.runTimer.running = 1;

    const double seconds = Run(L"realtime");
    // The lower bound allows for rounding of the tick conversion, the upper one for up to a minute
    // between setting the clock and reading it.
    EXPECT_GE(seconds, elapsedUs * 1e-6 - 1e-6);
    EXPECT_LT(seconds, elapsedUs * 1e-6 + 60.0);
    const double milliseconds = Run(L"realmstime");
    EXPECT_EQ(milliseconds, std::floor(milliseconds));
    EXPECT_GE(milliseconds, std::floor(elapsedUs / 1000.0) - 1);
    EXPECT_LT(milliseconds, elapsedUs / 1000.0 + 60000.0);
    const double microseconds = Run(L"realustime");
    EXPECT_EQ(microseconds, std::floor(microseconds));
    // 2^32 + 1 500 000 wraps to 1 500 000, so a count that is not wrapped would miss the upper
    // bound by far.
    EXPECT_GE(microseconds, 1500000.0 - 1);
    EXPECT_LT(microseconds, 1500000.0 + 60e6);
}

TEST_F(TimeInstructions, SampleTimeReadsTheDiscreteSystemOfTheTruncatedIndex) {
    const int first = sim.FindOrCreateDiscreteSystem(L"fast", 0);
    const int second = sim.FindOrCreateDiscreteSystem(L"slow", 0);
    ASSERT_EQ(first, 0);
    ASSERT_EQ(second, 1);
    sim.GetDiscreteSystem(0)->SetTimeInterval(0.1);
    sim.GetDiscreteSystem(1)->SetTimeInterval(0.25);
    // 1.7 is truncated to 1 and selects "slow"; rounding would give 2, which has no system.
    EXPECT_EQ(Run(L"sampletime", 1.7), 0.25);
    EXPECT_EQ(Run(L"sampletime", 0.0), 0.1);

    // One index below the first system, one just past the last, and one that is not a number.
    for (double index : {-1.0, 2.0, kNaN}) {
        SCOPED_TRACE(index);
        ClearReports();
        double* d = Value(5.0);
        std::unique_ptr<Instruction> instruction = Make(L"sampletime", d, Value(index));
        EXPECT_EQ(instruction->Execute(), 0);
        EXPECT_EQ(LastError(), L"Error during simulation:\nIncorrect discrete index in sampletime instruction");
        EXPECT_EQ(*d, 5.0);
        ExpectRunStoppedAt7();
    }
}

TEST_F(TimeInstructions, RangeCheckAcceptsTruncatedIndicesInsideTheBounds) {
    for (double i : {1.0, 5.0, 5.9, 3.5}) {
        SCOPED_TRACE(i);
        double* d = Value(i);
        // plf takes the index from the destination operand and the bounds from the other two. 5.9
        // passes because it is truncated to 5 before the comparison.
        std::unique_ptr<Instruction> instruction = Make(L"plf", d, Value(1.0), Value(5.0));
        EXPECT_EQ(instruction->Execute(), 2);
        EXPECT_EQ(*d, i); // read only
    }
    EXPECT_TRUE(Errors().empty());

    struct Case {
        double i, lowest, highest;
        const wchar_t* text;
    };
    // The index is truncated, the lower bound is not: 2 is refused against 2.5, although the text
    // shows the bounds cut to 2 and 4.
    const Case cases[] = {
        {0.5, 1, 5, L"Array index out of bounds. index is 0, and should be between 1 and 5"},
        {6.0, 1, 5, L"Array index out of bounds. index is 6, and should be between 1 and 5"},
        {2.0, 2.5, 4.9, L"Array index out of bounds. index is 2, and should be between 2 and 4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.i);
        ClearReports();
        std::unique_ptr<Instruction> instruction = Make(L"plf", Value(c.i), Value(c.lowest), Value(c.highest));
        EXPECT_EQ(instruction->Execute(), 0);
        EXPECT_EQ(LastError(), c.text);
        ExpectRunStoppedAt7();
    }
}

TEST_F(TimeInstructions, MissingOperandsAreRefused) {
    for (const wchar_t* name : {L"tim", L"sample", L"rmp", L"plf"}) {
        ClearReports();
        // The creator is called directly from the instruction's row, so that null can be passed
        // for the destination and both operands; it must return null and report one error.
        EXPECT_EQ(FindInstructionRow(name)->creator(1, nullptr, nullptr, nullptr, &sim), nullptr);
        EXPECT_EQ(Errors().size(), 1u);
    }
}
