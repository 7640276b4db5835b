// The run loop on the fake model: the order of a sweep's runs, planning per
// run index, the values and states put back on every exit, stops and the
// progress.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

#include "MulrunTestSupport.h"

using MultipleRunLoop = FakeModelTest;

namespace {

// Reduces each run the model has seen to its first two values, k and T, in the order the runs were
// made.
std::vector<std::array<double, 2>> KAndT(const host::FakeRunModel& model) {
    std::vector<std::array<double, 2>> out;
    for (const auto& seen : model.seen) out.push_back({seen[0], seen[1]});
    return out;
}

}  // namespace

TEST_F(MultipleRunLoop, JoinedAndFullGridSweepsRunInTheirOrder) {
    struct Case {
        int join;
        // Each pair holds the step indices of k and T for one run. In the full grid the first
        // variable steps fastest, so run r has the steps r % 3 and r / 3: run 5 is {2, 1}, which
        // gives k = 3 and T = 0.2.
        std::vector<std::array<int, 2>> steps;
    };
    const Case cases[] = {
        {1, {{0, 0}, {1, 1}, {2, 2}}},
        {0, {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}, {0, 2}, {1, 2}, {2, 2}}},
    };
    const double ks[] = {1.0, 2.0, 3.0};
    const double Ts[] = {0.1, 0.2, 0.3};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.join);
        // A new model for each case starts with no runs seen, so the variables and settings have
        // to be set again after this line.
        model = host::MakeFakeRunModel();
        Vary(L"k", 1.0, 3.0);
        Vary(L"T", 0.1, 0.3);
        settings().Steps = 3;
        settings().JoinParameterVariation = c.join;
        ASSERT_EQ(run().Run(), 1);
        std::vector<std::array<double, 2>> expected;
        for (const auto& [k, T] : c.steps) expected.push_back({ks[k], Ts[T]});
        const auto seen = KAndT(*model);
        ASSERT_EQ(seen.size(), expected.size());
        for (size_t i = 0; i < seen.size(); ++i) {
            EXPECT_NEAR(seen[i][0], expected[i][0], 1e-12) << i;
            EXPECT_NEAR(seen[i][1], expected[i][1], 1e-12) << i;
        }
        EXPECT_EQ(run().GetResultCount(), static_cast<int>(expected.size()));
        // A value is recorded per run, not per distinct step: k has 9 recorded values in the grid
        // although it takes only 3 different ones.
        EXPECT_EQ(static_cast<int>(Values(*settings().GetVariable(0)).size()), static_cast<int>(expected.size()));
        EXPECT_EQ(run().GetRunCounter(), static_cast<int>(expected.size()));
        EXPECT_EQ(run().GetProgressPercentage(), 100);
    }
}

// A full grid of more runs than an int holds (2000^3) runs from its first
// run on until it is stopped, as the most runs an int holds.
TEST_F(MultipleRunLoop, AGridOfMoreRunsThanAnIntHoldsRunsUntilStopped) {
    // Without this request the sweep below would go on for more than two thousand million runs.
    model->stopRequestAtRun = 3;
    Vary(L"k", 1.0, 3.0);
    Vary(L"T", 0.1, 0.3);
    Vary(L"y0", 0.0, 1.0);
    settings().Steps = 2000;
    settings().JoinParameterVariation = 0;
    // 2000^3 is 8000000000, so the count is held at the largest int instead of wrapping round.
    EXPECT_EQ(run().SweepRunCount(), 2147483647);
    EXPECT_EQ(run().Run(), 0) << "stopped";
    ASSERT_EQ(model->seen.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        // Three runs only move the fastest variable: k goes through its steps 0, 1 and 2 of 1999
        // intervals, while T and y0 stay at their lower bounds.
        EXPECT_NEAR(model->seen[i][0], 1.0 + 2.0 * i / 1999, 1e-12) << i;
        EXPECT_NEAR(model->seen[i][1], 0.1, 1e-12) << i;
        EXPECT_NEAR(model->seen[i][2], 0.0, 1e-12) << i;
    }
    // The last run: steps 2147483646 % 2000, / 2000 % 2000 and / 2000^2.
    const MulrunRunPlan last = run().PlanRun(2147483646);
    // Planning needs no earlier run, so the far end can be checked directly. The highest index is
    // one below the count, and the slowest variable gets no further than step 536 of 1999, about
    // 0.268.
    ASSERT_EQ(last.steps.size(), 3u);
    EXPECT_NEAR(last.steps[0].value, 1.0 + 2.0 * 1646 / 1999, 1e-12);
    EXPECT_NEAR(last.steps[1].value, 0.1 + 0.2 * 1741 / 1999, 1e-12);
    EXPECT_NEAR(last.steps[2].value, 536.0 / 1999, 1e-12);
}

// A stored experiment can hold a step count below 1, which the wizard
// refuses: a full grid of two variables with -3 steps made (-3)^2 = 9 runs,
// with k stepping from 1 down to -3 although its range is 1 to 3. No step
// count below 1 makes a run, joined or in a grid.
TEST_F(MultipleRunLoop, AStepCountBelowOneMakesNoRunInAnyGrid) {
    for (int join : {1, 0}) {
        for (int steps : {0, -1, -3}) {
            SCOPED_TRACE(std::to_string(join) + " " + std::to_string(steps));
            model = host::MakeFakeRunModel();
            Vary(L"k", 1.0, 3.0);
            Vary(L"T", 0.1, 0.3);
            settings().Steps = steps;
            settings().JoinParameterVariation = join;
            EXPECT_EQ(run().SweepRunCount(), 0);
            // A sweep with nothing to run still counts as completed: 1 is returned, whereas a
            // stopped one returns 0.
            EXPECT_EQ(run().Run(), 1);
            EXPECT_TRUE(model->seen.empty());
            EXPECT_EQ(run().GetResultCount(), 0);
        }
    }
}

TEST_F(MultipleRunLoop, ASweepWithoutVariedVariablesRunsStepsSimulations) {
    settings().Steps = 4;
    EXPECT_EQ(run().Run(), 1);
    EXPECT_EQ(model->seen.size(), 4u);
}

TEST_F(MultipleRunLoop, PlanningRunKAloneGivesTheValuesOfPlanningEveryRunBefore) {
    Vary(L"k", 1.0, 3.0);
    Vary(L"T", 0.1, 10.0, 0);
    Vary(L"y0", 0.0, 1.0);
    settings().Steps = 4;
    settings().JoinParameterVariation = 0;
    const int runs = run().SweepRunCount();
    ASSERT_EQ(runs, 64);
    std::vector<MulrunRunPlan> sequence;
    for (int k = 0; k < runs; ++k) sequence.push_back(run().PlanRun(k));
    // The indices jump back and forth, so a plan that depended on the one made before it would
    // differ here.
    for (int k : {63, 17, 0, 40}) EXPECT_EQ(run().PlanRun(k), sequence[k]) << k;
    EXPECT_NE(sequence[1].seed, sequence[2].seed);
    // The seeds come from the base seed and the index only.
    EXPECT_EQ(CMultipleRun::RunSeed(run().GetBaseSeed(), 5), sequence[5].seed);
    // Executing the plans in any order sets what the sweep sets.
    run().ApplyPlan(sequence[21]);
    // Run 21 is 1 + 1 * 4 + 1 * 16, so all three variables are at step 1: k = 1.667, T = 10^(-1/3)
    // = 0.464 on its logarithmic scale, and y0 = 1/3. The divisions of 21 are integer divisions.
    EXPECT_NEAR(model->k, 1.0 + (21 % 4) * 2.0 / 3.0, 1e-12);
    EXPECT_NEAR(model->T, std::pow(10.0, -1.0 + 2.0 / 3.0 * ((21 / 4) % 4)), 1e-12);
    EXPECT_NEAR(model->y0, (21 / 16) / 3.0, 1e-12);
}

TEST_F(MultipleRunLoop, ValuesAndInitialStatesAreBackAfterEveryKindOfEnd) {
    struct Case {
        int stopAt, throwAt;
        int result;
    };
    // In order: a sweep that completes, one whose second run is stopped, and one whose second run
    // throws. The -1 is not compared, because an exception leaves no return value.
    const Case cases[] = {{0, 0, 1}, {2, 0, 0}, {0, 2, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stopAt * 10 + c.throwAt);
        model = host::MakeFakeRunModel();
        // Neither 7 nor 0.25 is a value the sweep sets (k stays within 1 to 3, y0 takes 0, 0.5 and
        // 1), so finding them afterwards shows that they were put back.
        model->k = 7.0;
        model->y0 = 0.25;
        model->stopAtRun = c.stopAt;
        model->throwAtRun = c.throwAt;
        MulrunVar& k = Vary(L"k", 1.0, 3.0);
        k.Nominal = 2.0;
        Vary(L"y0", 0.0, 1.0);
        settings().Steps = 3;
        if (c.throwAt) {
            // The exception passes through Run to the caller, and the checks below hold for that
            // way out too.
            EXPECT_THROW(run().Run(), std::wstring);
        } else {
            EXPECT_EQ(run().Run(), c.result);
        }
        EXPECT_EQ(model->k, 7.0);
        EXPECT_EQ(model->y0, 0.25);
        EXPECT_EQ(run().GetFreshStart(), 1);
        // The next run starts afresh: it saves the values again.
        model->k = 9.0;
        model->stopAtRun = model->throwAtRun = 0;
        model->seen.clear();
        EXPECT_EQ(run().Run(), 1);
        EXPECT_EQ(model->seen.size(), 3u);
        // Had the values saved by the first sweep been used again, k would be 7 here.
        EXPECT_EQ(model->k, 9.0);
    }
}

TEST_F(MultipleRunLoop, AStoppedRunLeavesItsResultInAJoinedSweepOnly) {
    struct Case {
        int join;
        int results;
    };
    // The third run is the one stopped. It is the last of 3 in the joined sweep, but in the grid 6
    // more would have followed.
    for (const Case& c : {Case{1, 3}, Case{0, 2}}) {
        SCOPED_TRACE(c.join);
        model = host::MakeFakeRunModel();
        model->stopAtRun = 3;
        Vary(L"k", 1.0, 3.0);
        Vary(L"T", 0.1, 0.3);
        settings().Steps = 3;
        settings().JoinParameterVariation = c.join;
        EXPECT_EQ(run().Run(), 0);
        EXPECT_EQ(model->seen.size(), 3u) << "no run after the stopped one";
        EXPECT_EQ(run().GetResultCount(), c.results);
        // The stopped run's value is recorded in both cases, so after a stopped grid sweep there
        // is one more value than there are results.
        EXPECT_EQ(Values(*settings().GetVariable(0)).size(), 3u);
    }
}

TEST_F(MultipleRunLoop, AStopAskedForDuringARunThatReachesItsEndEndsTheSweepAfterIt) {
    // Unlike stopAtRun, this lets the second run finish, so its result is kept and only the runs
    // after it are dropped.
    model->stopRequestAtRun = 2;
    Vary(L"k", 1.0, 3.0);
    settings().Steps = 5;
    EXPECT_EQ(run().Run(), 0);
    EXPECT_EQ(model->seen.size(), 2u);
    EXPECT_EQ(run().GetResultCount(), 2);
    model->stopRequestAtRun = 0;
    model->seen.clear();
    EXPECT_EQ(run().Run(), 1) << "the next multiple run is not stopped";
    EXPECT_EQ(model->seen.size(), 5u);
}

TEST_F(MultipleRunLoop, TheNominalValuesAreSetAndAnUnboundVariableIsSkipped) {
    model->k = 5.0;
    MulrunVar& k = Vary(L"k", 1.0, 3.0);
    k.Nominal = 2.0;
    settings().Steps = 1;
    // The null variable leaves this entry bound to nothing in the model. The sweep runs all the
    // same and records no value for it.
    auto* missing = new MulrunVar(nullptr, MyString(L"missing"), 0, 0);
    settings().AddVariable(missing);
    EXPECT_EQ(run().Run(), 1);
    ASSERT_EQ(model->seen.size(), 1u);
    // The three candidates differ, so the 2 can only be the nominal value: the range starts at 1
    // and the model held 5.
    EXPECT_EQ(model->seen[0][0], 2.0) << "one step keeps the nominal value";
    EXPECT_EQ(Values(k), std::vector<double>{2.0});
    EXPECT_EQ(missing->ValueCount(), 0);
    EXPECT_EQ(model->k, 5.0);
}

TEST_F(MultipleRunLoop, EndValuesOfASweepEqualTheScriptsValues) {
    Vary(L"k", 1.0, 3.0);
    settings().Steps = 4;
    Criterion(0, 0.0);
    ASSERT_EQ(run().Run(), 1);
    ExpectNear(run().GetResults(), Reference("sweep_end_k"), 1e-12);
    // The swept values are checked apart from the results, which tells a wrong step from a wrong
    // end value. They are 1, 5/3, 7/3 and 3.
    ExpectNear(Values(*settings().GetVariable(0)), Reference("linspace_1_3_4"), 1e-12);
}

TEST_F(MultipleRunLoop, TheProgressIsTheShareOfTheKnownTotal) {
    struct Case {
        int type, steps, variables, counter, percentage;
    };
    // A percentage of -1 means that no total is known, or that it is zero as in the case with 0
    // steps. For type 0 the total is the grid's 3^2 = 9 runs, and 3 of 9 gives 33. For type 5 it
    // does not follow Steps: 1 run is 25 percent, so the total is 4 and not 10.
    const Case cases[] = {
        {3, 20, 0, 5, 25}, {1, 20, 0, 5, -1}, {2, 20, 0, 5, -1}, {4, 20, 0, 5, -1}, {11, 20, 0, 5, -1},
        {6, 20, 0, 5, -1}, {8, 20, 0, 5, -1}, {5, 10, 2, 1, 25}, {0, 3, 2, 3, 33}, {0, 0, 0, 0, -1},
        {9, 4, 0, 1, 25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        model = host::MakeFakeRunModel();
        settings().RunType = c.type;
        settings().Steps = c.steps;
        // Joined, the type 0 case with two variables would have 3 runs in all and show 100 instead
        // of 33.
        settings().JoinParameterVariation = 0;
        for (int i = 0; i < c.variables; ++i) Vary(L"k", 1.0, 2.0);
        // The counter is set by hand, so no simulation is run for these cases.
        run().SetRunCounter(c.counter);
        EXPECT_EQ(run().GetProgressPercentage(), c.percentage);
    }
}
