// Criteria against numpy, the result queries of the model, the runs inside
// the sub-ranges, on the fake model.

#include <gtest/gtest.h>

#include <cmath>

#include "MulrunTestSupport.h"

using MultipleRunResults = FakeModelTest;

namespace {

// Results and the varied variable's values as runs leave them.
void Record(CMultipleRun& run, MulrunVar& varied, host::FakeRunModel& model, const std::vector<double>& results,
            const std::vector<double>& values) {
    // Both lists are indexed together, so values must hold at least as many entries as results.
    for (size_t i = 0; i < results.size(); ++i) {
        model.k = values[i];
        // The value is read back from the model, so model.k must be set first; result i and value
        // i then belong to the same run, which the parameter queries rely on.
        varied.RecordCurrentValue();
        run.SetCriterion(results[i]);
        run.StoreCriterion();
    }
}

}  // namespace

TEST_F(MultipleRunResults, EachCriterionEqualsTheScriptsValue) {
    const std::vector<double> expected = Reference("criteria_k2_T0.5_y01_c1.5");
    ASSERT_EQ(expected.size(), 5u);
    for (int usage = 0; usage < 5; ++usage) {
        SCOPED_TRACE(usage);
        // Each usage starts on a new model, so the single result checked below is its own.
        model = host::MakeFakeRunModel();
        settings().Steps = 1;
        Criterion(usage, 1.5);
        ASSERT_EQ(run().Run(), 1);
        // A fatal check, because indexing an empty result list below would read past its end.
        ASSERT_EQ(run().GetResultCount(), 1);
        EXPECT_NEAR(run().GetResults()[0], expected[usage], 1e-12);
    }
}

TEST_F(MultipleRunResults, AFullGridSweepFoldsEveryRunAsTheScriptDoes) {
    Vary(L"k", 1.0, 3.0);
    Vary(L"T", 0.1, 1.0, 0);
    settings().Steps = 3;
    // With 0 the two variables are combined as a grid instead of moving together, and the stored
    // results are held against the reference list.
    settings().JoinParameterVariation = 0;
    Criterion(2, 1.5);
    ASSERT_EQ(run().Run(), 1);
    ExpectNear(run().GetResults(), Reference("grid_sumsquare"), 1e-10);
}

TEST_F(MultipleRunResults, ACompareVariableIsSubtractedAndAnUnboundOneSkipsThePoints) {
    settings().Steps = 1;
    settings().SetResultVariableName(MyString(L"y"));
    settings().ResultVarUsage = 1;
    settings().UseCompareValue = 0;
    settings().CompareVariable.AssignWide(L"k");
    // The compare variable is set by name only; binding has to follow each change of the name
    // before the run can use it.
    run().BindVariables();
    ASSERT_EQ(run().Run(), 1);
    // e = y - k = (y0 - k) exp(-t/T) with k 2, y0 1, T 0.5.
    double expected = 0.0;
    // With k above y0 the difference is negative at each point, -exp(-t/T), while the expected sum
    // is positive: usage 1 adds magnitudes. The 11 points from t = 0 to 1 give 1 + 0.8187 + ... +
    // 0.1353, about 4.905.
    for (int i = 0; i <= 10; ++i) expected += std::exp(-0.1 * i / 0.5);
    EXPECT_NEAR(run().GetResults()[0], expected, 1e-12);
    // A name that binds to nothing does not fail the run: it still returns 1, but no point is
    // added and the criterion stays 0.
    settings().CompareVariable.AssignWide(L"missing");
    run().BindVariables();
    ASSERT_EQ(run().Run(), 1);
    EXPECT_EQ(run().GetResults()[0], 0.0);
}

TEST_F(MultipleRunResults, QueriesReadTheResultsAndTheValuesOfTheirRuns) {
    settings().SetResultVariableName(MyString(L"y"));
    MulrunVar& k = Vary(L"k", 10.0, 40.0);
    // The smallest result occurs twice, at indexes 1 and 2, so the queries must settle the tie:
    // the earlier run wins, with k 20 and not 30.
    Record(run(), k, *model, {3.0, 1.0, 1.0, 5.0}, {10.0, 20.0, 30.0, 40.0});
    const std::vector<double> results = Reference("queries_results");
    const std::vector<double> values = Reference("queries_values");
    EXPECT_EQ(run().GetMinResult(), 1.0);
    EXPECT_EQ(run().GetNthMinResultParameter(0), 20.0) << "the first smallest";
    EXPECT_EQ(run().GetMaxResult(), 5.0);
    EXPECT_EQ(run().GetNthMaxResultParameter(0), 40.0);
    EXPECT_EQ(run().GetOptimumResult(), 1.0);
    EXPECT_EQ(run().GetNthOptimumResultParameter(0), 20.0);
    EXPECT_EQ(run().IndexOfSmallestResult(), 1);
    EXPECT_EQ(run().IndexOfLargestResult(), 3);
    EXPECT_DOUBLE_EQ(run().GetMeanResult(), 2.5);
    // The sample deviation, dividing by n - 1: the squares around 2.5 are 0.25 + 2.25 + 2.25 +
    // 6.25 = 11, over 3.
    EXPECT_NEAR(run().GetDeviationResult(), std::sqrt(11.0 / 3.0), 1e-14);
    EXPECT_NEAR(run().GetMeanResult(), results[0], 1e-14);
    EXPECT_NEAR(run().GetDeviationResult(), results[1], 1e-14);
    EXPECT_NEAR(run().GetNthMeanParameter(0), values[0], 1e-12);
    EXPECT_NEAR(run().GetNthDeviationParameter(0), values[1], 1e-12);
    // Only the choice of optimum changes; the stored results are read again without a new run.
    settings().Minimize = 0;
    EXPECT_EQ(run().GetOptimumResult(), 5.0);
    EXPECT_EQ(run().GetNthOptimumResultParameter(0), 40.0);
    MyString name;
    EXPECT_EQ(run().GetNthParameterName(0, name), 1);
    EXPECT_STREQ(name.Text(), L"k");
    // Indexes outside the list.
    for (int n : {-1, 1}) {
        // One variable is varied, so 0 is the only valid index and 1 is the first past the end.
        EXPECT_EQ(run().GetNthParameterName(n, name), 0);
        EXPECT_EQ(run().GetNthMinResultParameter(n), 0.0);
        EXPECT_EQ(run().GetNthMeanParameter(n), 0.0);
        EXPECT_EQ(run().GetNthDeviationParameter(n), 0.0);
        EXPECT_EQ(run().GetNthOptimumResultParameter(n), 0.0);
    }
}

// A run whose criterion is no number (a diverged or failed run) is never
// the smallest, largest or best result while another run has a number, and
// the mean and deviation are those of the numbers.
TEST_F(MultipleRunResults, AResultThatIsNoNumberIsNeverTheBestOfNumbers) {
    const double nan = std::nan("");
    struct Case {
        std::vector<double> results;
        int smallest, largest;
        double mean, deviation;  // of the numbers
    };
    // Comparisons with NaN are false, so a scan that took a leading NaN as its first best would
    // never leave it; hence the rows that start with one. In {5, 1, NaN} the mean is 6 / 2 = 3 and
    // the deviation sqrt((4 + 4) / 1). A single number has deviation 0, and with no number at all
    // both indexes fall back to 0.
    const Case cases[] = {
        {{nan, 3.0, 1.0, 5.0}, 2, 3, 3.0, 2.0},
        {{3.0, nan, 1.0, 5.0}, 2, 3, 3.0, 2.0},
        {{5.0, 1.0, nan}, 1, 0, 3.0, std::sqrt(8.0)},
        {{nan, 4.0}, 1, 1, 4.0, 0.0},
        {{nan, nan}, 0, 0, nan, nan},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.results.size());
        // Record adds to what is there, so each case needs an empty run for its indexes to count
        // from 0.
        model = host::MakeFakeRunModel();
        settings().SetResultVariableName(MyString(L"y"));
        MulrunVar& k = Vary(L"k", 10.0, 40.0);
        std::vector<double> values;
        for (size_t i = 0; i < c.results.size(); ++i) values.push_back(10.0 * (i + 1));
        Record(run(), k, *model, c.results, values);
        EXPECT_EQ(run().IndexOfSmallestResult(), c.smallest);
        EXPECT_EQ(run().IndexOfLargestResult(), c.largest);
        EXPECT_EQ(run().GetNthMinResultParameter(0), values[c.smallest]);
        EXPECT_EQ(run().GetNthOptimumResultParameter(0), values[c.smallest]) << "minimising";
        // NaN equals nothing, itself included, so an equality check could not pass here.
        if (std::isnan(c.mean)) {
            EXPECT_TRUE(std::isnan(run().GetMeanResult()));
            EXPECT_TRUE(std::isnan(run().GetDeviationResult()));
        } else {
            EXPECT_DOUBLE_EQ(run().GetMeanResult(), c.mean);
            EXPECT_DOUBLE_EQ(run().GetDeviationResult(), c.deviation);
        }
    }
}

TEST_F(MultipleRunResults, WithoutResultsOrBoundResultTheQueriesGiveZeroOrTheBounds) {
    MulrunVar& k = Vary(L"k", 10.0, 40.0);
    EXPECT_EQ(run().GetMeanResult(), 0.0);
    EXPECT_EQ(run().GetDeviationResult(), 0.0);
    // With nothing recorded, the parameter queries answer with the ends of the variable's range,
    // 10 and 40.
    EXPECT_EQ(run().GetNthMinResultParameter(0), 10.0) << "the minimum without results";
    EXPECT_EQ(run().GetNthMaxResultParameter(0), 40.0);
    Record(run(), k, *model, {4.0}, {12.0});
    // The extremes need a bound result variable even when a result is stored: the index is -1 and
    // the parameter falls back to the bound 10, not the recorded 12. The mean and deviation work
    // from the stored results alone.
    EXPECT_EQ(run().GetMinResult(), 0.0) << "no result variable";
    EXPECT_EQ(run().GetOptimumResult(), 0.0);
    EXPECT_EQ(run().IndexOfSmallestResult(), -1);
    EXPECT_EQ(run().GetNthMinResultParameter(0), 10.0);
    EXPECT_EQ(run().GetMeanResult(), 4.0);
    EXPECT_EQ(run().GetDeviationResult(), 0.0) << "one result";
}

TEST_F(MultipleRunResults, TheResultKindFollowsTheRunType) {
    // Indexed by run type: type 5, for example, has kind 3, and type 11 has none, given as -1.
    const int kinds[] = {0, 1, 1, 2, 1, 3, 1, 1, 1, 2, 3, -1};
    for (int type = 0; type < 12; ++type) {
        settings().RunType = type;
        EXPECT_EQ(run().GetResultKind(), kinds[type]) << type;
    }
}

TEST_F(MultipleRunResults, TheResultTextIsTheVariableUnlessACompareTermIsGiven) {
    settings().SetResultVariableName(MyString(L"y"));
    struct Case {
        int useValue;
        double value;
        const wchar_t* variable;
        const wchar_t* text;
    };
    // A compare value of 0 subtracts nothing, so the text stays the variable's name. With
    // UseCompareValue 0 the value 2 is ignored and only the compare variable decides.
    const Case cases[] = {{1, 0.0, L"", L"y"}, {1, 2.0, L"", L"Result"}, {0, 2.0, L"k", L"Result"}, {0, 2.0, L"", L"y"}};
    for (const Case& c : cases) {
        settings().UseCompareValue = c.useValue;
        settings().CompareValue = c.value;
        settings().CompareVariable.AssignWide(c.variable);
        MyString text;
        run().GetResultVariableText(text);
        EXPECT_STREQ(text.Text(), c.text);
    }
}

TEST_F(MultipleRunResults, SubRangesSelectTheRunsInsideEveryVariablesRange) {
    MulrunVar& k = Vary(L"k", 10.0, 40.0);
    Record(run(), k, *model, {3.0, 1.0, 1.0, 5.0}, {10.0, 20.0, 30.0, 40.0});
    run().SelectRunsInSubRanges();
    // Before a sub-range is set all runs are selected, those at the range's ends 10 and 40
    // included.
    EXPECT_EQ(run().GetSelectedRuns(), (std::vector<int>{0, 1, 2, 3}));
    k.SetSubRange(15.0, 30.0);
    run().SelectRunsInSubRanges();
    // The upper end belongs to the sub-range: 30 is selected, as is 20, while 10 and 40 fall
    // outside.
    EXPECT_EQ(run().GetSelectedRuns(), (std::vector<int>{1, 2}));
    k.SetSubRange(21.0, 29.0);
    // The sub-range 21 to 29 lies between the recorded 20 and 30. Selecting again replaces the
    // earlier selection, so the list must come out empty and not keep runs 1 and 2.
    run().SelectRunsInSubRanges();
    EXPECT_TRUE(run().GetSelectedRuns().empty());
}
