/*
 * These tests check two jobs of a dynamic system: laying out its state and rate vectors when state
 * mappers are attached, and judging from stored rate samples whether a run has settled. In the
 * mapping tests, mappers are appended first, MapStates then switches the working vectors, and
 * values are copied between them and the model storage. In the analyzer tests, the simulator's
 * analysis flag has to be set before PrepareRun; after that the simulator's time and the rates are
 * set and sampled together, and the stored history is compared or judged.
 */
#include <cmath>

#include "testing/engine/ContinuousSystemTestSupport.h"
#include "engine/DynamicStateMapper.h"
#include "engine/DiscreteSystem.h"
#include "engine/DynamicSystem.h"
#include "engine/SteadyStateAnalyzer.h"

namespace {

// Sets just the count. MapStates fills in the mapper's states and rates pointers, and the tests
// never delete the mapper themselves after appending it.
DynamicStateMapper* MapperOf(int count) {
    auto* mapper = new DynamicStateMapper;
    mapper->count = count;
    return mapper;
}

// Copies the used entries into a std::vector, so that EXPECT_EQ compares contents and prints both
// sides on a mismatch.
std::vector<double> Stored(const MyArray<double>& values) {
    return std::vector<double>(values.GetData(), values.GetData() + values.GetCount());
}

} // namespace

class DynamicSystemTest : public EngineTest {};

TEST_F(DynamicSystemTest, MappersLayTheWorkingVectorsOutAndCopyTheOwnSlice) {
    DynamicSystem system(&sim);
    ASSERT_EQ(system.AllocateStates(3), 1);
    double* model = system.GetModelStateVector();
    double* initial = system.GetInitialValueVector();
    EXPECT_EQ(system.GetStateVector(), model);

    // Without mappers nothing moves.
    EXPECT_EQ(system.MapStates(), 1);
    EXPECT_EQ(system.GetStateVector(), model);
    EXPECT_EQ(system.GetWorkingLength(), 3);

    // The return value is the mapper's index. Index 0 stands for the model's own slice, here all 3
    // states; the second mapper adds 2, which makes a working length of 5.
    EXPECT_EQ(system.AppendStateMapper(MapperOf(3)), 0);
    EXPECT_EQ(system.AppendStateMapper(MapperOf(2)), 1);
    EXPECT_EQ(system.GetStateMapper(-1), nullptr);
    EXPECT_EQ(system.GetStateMapper(2), nullptr);
    EXPECT_EQ(system.MapStates(), 1);
    EXPECT_EQ(system.GetWorkingLength(), 5);
    double* states = system.GetStateVector();
    double* rates = system.GetRateVector();
    ASSERT_NE(states, model);
    // Mapper 0 keeps pointing at the model storage, so its values have to be copied. Mapper 1
    // points straight into the working vectors, at offset 3, the count of mapper 0.
    EXPECT_EQ(system.GetStateMapper(0)->states, model);
    EXPECT_EQ(system.GetStateMapper(0)->rates, system.GetModelRateVector());
    EXPECT_EQ(system.GetStateMapper(1)->states, states + 3);
    EXPECT_EQ(system.GetStateMapper(1)->rates, rates + 3);
    EXPECT_EQ(system.GetInitialValueVector(), initial);

    for (int i = 0; i < 5; ++i)
        states[i] = 10 + i;
    system.StoreMappedValues();
    // Entry 3 of the model storage lies past the three model states. It has to stay 0: a 13 there
    // would mean that the copy ran on into mapper 1's share.
    EXPECT_EQ(std::vector<double>(model, model + 4), (std::vector<double>{10, 11, 12, 0}));
    // Rates are copied the other way, from the model storage into the working vector.
    system.GetModelRateVector()[1] = 7;
    system.LoadMappedValues();
    EXPECT_EQ(rates[1], 7);

    // SavePreviousStates copies the five working states.
    system.SavePreviousStates();
    EXPECT_EQ(system.GetPreviousValueVector()[4], 14);

    // After the reset the working vectors are the model storage again. The refused negative
    // allocation below must leave that length at 3.
    system.ResetStateMapping();
    EXPECT_EQ(system.GetStateMapperCount(), 0);
    EXPECT_EQ(system.GetStateVector(), model);
    EXPECT_EQ(system.GetRateVector(), system.GetModelRateVector());
    EXPECT_EQ(system.GetWorkingLength(), 3);
    EXPECT_EQ(system.AllocateStates(-1), 0);
    EXPECT_EQ(system.GetModelLength(), 3);
}

// Mapper 0 copies into the model storage: one longer than that would write
// past its end, so the mapping is refused and the run ends.
TEST_F(DynamicSystemTest, AnOwnMapperLongerThanTheModelStorageIsRefused) {
    DynamicSystem system(&sim);
    ASSERT_EQ(system.AllocateStates(2), 1);
    ASSERT_EQ(system.AppendStateMapper(MapperOf(3)), 0);
    ASSERT_EQ(system.AppendStateMapper(MapperOf(1)), 1);
    EXPECT_EQ(system.MapStates(), 0);
    // A refused mapping leaves the system as it was, on its model storage with length 2, rather
    // than partly switched.
    EXPECT_EQ(system.GetStateVector(), system.GetModelStateVector());
    EXPECT_EQ(system.GetWorkingLength(), 2);
    EXPECT_EQ(sim.finishRequest, 1);
    EXPECT_FALSE(CapturedMessages().empty());
}

// The initial values keep the model length under a mapping: the model's
// share moves both ways, the added entries are left to their owners.
TEST_F(DynamicSystemTest, InitialValuesOfAMappedDiscreteSystemKeepTheModelLength) {
    DiscreteSystem& d = *sim.GetDiscreteSystem(sim.FindOrCreateDiscreteSystem(L"d", 0));
    ASSERT_EQ(d.AllocateStates(2), 1);
    ASSERT_EQ(d.AppendStateMapper(MapperOf(2)), 0);
    ASSERT_EQ(d.AppendStateMapper(MapperOf(3)), 1);
    ASSERT_EQ(d.MapStates(), 1);
    ASSERT_EQ(d.GetWorkingLength(), 5);
    d.GetInitialValueVector()[0] = 3.0;
    d.GetInitialValueVector()[1] = 4.0;
    double* states = d.GetStateVector();
    // Entry 2 is the first that belongs to mapper 1. Copying all five entries instead of the
    // model's two would overwrite this 9.
    states[2] = 9.0;
    d.InitialCondsToStates();
    EXPECT_EQ(std::vector<double>(states, states + 3), (std::vector<double>{3, 4, 9}));
    EXPECT_EQ(d.GetModelStateVector()[1], 4.0);
    states[0] = 8.0;
    states[4] = 7.0;
    d.CondsToInitialValues();
    EXPECT_EQ(d.GetInitialValueVector()[0], 8.0);
    EXPECT_EQ(d.GetInitialValueVector()[2], 0.0); // the spare entry stays
}

TEST_F(DynamicSystemTest, PrepareRunMakesOneAnalyzerPerEntryWhenAnalysing) {
    DynamicSystem system(&sim);
    system.AllocateStates(4);
    EXPECT_EQ(system.PrepareRun(0), 1);
    EXPECT_EQ(system.GetSteadyStateAnalyzerCount(), 0);
    sim.steadyStateAnalysis = 1;
    EXPECT_EQ(system.PrepareRun(0), 1);
    ASSERT_EQ(system.GetSteadyStateAnalyzerCount(), 4);
    sim.time = 2.5;
    // The analyzers sample the rate vector, not the states, and stamp each sample with the
    // simulator's current time.
    system.GetRateVector()[3] = 8;
    system.UpdateSteadyStateAnalyzers();
    EXPECT_EQ(Stored(system.GetSteadyStateAnalyzer(3)->values), std::vector<double>{8});
    EXPECT_EQ(Stored(system.GetSteadyStateAnalyzer(3)->times), std::vector<double>{2.5});
    // A new preparation starts empty analyzers.
    EXPECT_EQ(system.PrepareRun(0), 1);
    EXPECT_EQ(system.GetSteadyStateAnalyzer(3)->GetCount(), 0);
}

TEST_F(DynamicSystemTest, AnalyzerKeepsTheTurningPointsAndTheLatestSample) {
    struct Case {
        const char* what;
        std::vector<double> signal; // at times 0, 1, 2, ...
        std::vector<double> times;
        std::vector<double> values;
    };
    // In the peak case, times 0 and 1 are the first two samples, 3 is the maximum, 4 the sample
    // after it and 6 the latest; times 2 and 5 are dropped. A steadily rising signal therefore
    // needs three entries however long it runs.
    const Case cases[] = {
        {"rising: the first two and the latest", {1, 2, 3, 4, 5, 6}, {0, 1, 5}, {1, 2, 6}},
        {"falling", {9, 7, 5, 3}, {0, 1, 3}, {9, 7, 3}},
        {"a peak is kept with the sample after it", {0, 1, 2, 3, 2, 1, 0}, {0, 1, 3, 4, 6}, {0, 1, 3, 2, 0}},
        {"a flat signal has no turning points", {2, 2, 2, 2, 2}, {0, 1, 4}, {2, 2, 2}},
        {"a zigzag keeps every sample", {0, 1, 0, 1, 0}, {0, 1, 2, 3, 4}, {0, 1, 0, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SteadyStateAnalyzer analyzer;
        for (size_t i = 0; i < c.signal.size(); ++i)
            analyzer.AddSample(static_cast<double>(i), c.signal[i]);
        EXPECT_EQ(Stored(analyzer.times), c.times);
        EXPECT_EQ(Stored(analyzer.values), c.values);
    }
}

TEST_F(DynamicSystemTest, AnalyzerTestJudgesTheLastTenthOfTheSpan) {
    struct Case {
        const char* what;
        std::vector<double> times;
        std::vector<double> values;
        double relative, absolute;
        int expected;
    };
    // For a span from 0 to 10 the last tenth starts at 9. With samples at 0, 5 and 10 just one
    // lies inside it, so the last two values are compared: 100 and 100.2 differ by 0.2, more than
    // 0.001 x 100.2 = 0.1002, hence not steady.
    const Case cases[] = {
        {"one sample", {0}, {1}, 0.001, 0.001, SteadyStateAnalyzer::kUndecided},
        {"no sample before the 90 % time", {0, 10}, {1, 1}, 0.001, 0.001, SteadyStateAnalyzer::kUndecided},
        {"straddling: the last two values agree", {0, 5, 10}, {3, 1, 1.0005}, 0.001, 0.001,
         SteadyStateAnalyzer::kSteady},
        {"straddling: the last two values differ", {0, 5, 10}, {3, 1, 1.1}, 0, 0.001,
         SteadyStateAnalyzer::kNotSteady},
        {"straddling: relative to the last value", {0, 5, 10}, {3, 100, 100.2}, 0.001, 0,
         SteadyStateAnalyzer::kNotSteady},
        {"window of settled values", {0, 8.5, 9.5, 10}, {5, 2, 2.0001, 2.0002}, 0.001, 0.001,
         SteadyStateAnalyzer::kSteady},
        {"window of moving values", {0, 8.5, 9.5, 10}, {5, 2, 3, 2}, 0.001, 0.001,
         SteadyStateAnalyzer::kNotSteady},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SteadyStateAnalyzer analyzer;
        // InsertSample stores at the given index, so the history is exactly the case's list;
        // AddSample may replace the latest sample.
        for (size_t i = 0; i < c.times.size(); ++i)
            analyzer.InsertSample(static_cast<int>(i), c.times[i], c.values[i]);
        EXPECT_EQ(analyzer.Test(c.relative, c.absolute), c.expected);
    }
}

TEST_F(DynamicSystemTest, IsSteadyStateInsertsTheNinetyPercentSampleEveryCall) {
    DynamicSystem system(&sim);
    system.AllocateStates(1);
    sim.steadyStateAnalysis = 1;
    system.PrepareRun(0);

    // No samples: not steady, unless both tolerances are 0.
    EXPECT_EQ(system.IsSteadyState(0, 0), 1);
    EXPECT_EQ(system.IsSteadyState(0.001, 0.001), 0);
    sim.time = 0;
    system.UpdateSteadyStateAnalyzers();
    // A single sample cannot be judged, and the undecided result counts as not steady.
    EXPECT_EQ(system.IsSteadyState(0.001, 0.001), 0);

    for (int i = 1; i <= 10; ++i) {
        sim.time = i;
        system.GetRateVector()[0] = i;
        system.UpdateSteadyStateAnalyzers();
    }
    SteadyStateAnalyzer* analyzer = system.GetSteadyStateAnalyzer(0);
    EXPECT_EQ(Stored(analyzer->times), (std::vector<double>{0, 1, 10}));
    // The call changes the history. The span 0 to 10 puts the 90 % time at 9, and the line from
    // (1, 1) to (10, 10) gives the value 9 there. A second call inserts the same time again.
    system.IsSteadyState(0.001, 0.001);
    EXPECT_EQ(Stored(analyzer->times), (std::vector<double>{0, 1, 9, 10}));
    EXPECT_NEAR(analyzer->values[2], 9.0, 1e-12);
    system.IsSteadyState(0.001, 0.001);
    EXPECT_EQ(Stored(analyzer->times), (std::vector<double>{0, 1, 9, 9, 10}));
    EXPECT_NEAR(analyzer->values[3], 9.0, 1e-12);
}

TEST_F(DynamicSystemTest, IsSteadyStateTellsASettledSignalFromAnOscillation) {
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas below capture nothing.
        double (*rate)(double t);
        int expected;
    };
    // The samples run from 0 to 10, so the signal is judged from about 9 on. There 2 exp(-9) is
    // about 0.00025, below the tolerance of 0.001, while sin(5 t) still passes through 5 radians
    // and swings widely.
    const Case cases[] = {
        {"decaying", [](double t) { return 2.0 * std::exp(-t); }, 1},
        {"settling to a level", [](double t) { return 3.0 + std::exp(-2 * t) * std::cos(5 * t); }, 1},
        {"oscillating", [](double t) { return std::sin(5 * t); }, 0},
        {"oscillating around a level", [](double t) { return 4.0 + 0.5 * std::sin(7 * t); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new system for each case keeps the samples of one signal out of the next.
        DynamicSystem system(&sim);
        system.AllocateStates(1);
        sim.steadyStateAnalysis = 1;
        system.PrepareRun(0);
        for (int i = 0; i <= 200; ++i) {
            sim.time = 0.05 * i;
            system.GetRateVector()[0] = c.rate(sim.time);
            system.UpdateSteadyStateAnalyzers();
        }
        EXPECT_EQ(system.IsSteadyState(0.001, 0.001), c.expected);
    }
}
