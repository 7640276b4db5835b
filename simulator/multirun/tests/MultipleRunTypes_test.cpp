// The run types that draw, search or perturb on the fake model: Monte Carlo
// runs and their draws, optimisation and curve fitting, the sensitivity and
// tolerance analyses; numbers against the script's scipy values.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <thread>

#include "MulrunTestSupport.h"

using MultipleRunTypes = FakeModelTest;

namespace {

struct Moments {
    double mean, deviation;
};

Moments SampleMoments(const std::vector<double>& v) {
    const double mean = std::accumulate(v.begin(), v.end(), 0.0) / v.size();
    double sum = 0.0;
    for (double x : v) sum += (x - mean) * (x - mean);
    return {mean, std::sqrt(sum / (v.size() - 1))};
}

}  // namespace

TEST_F(MultipleRunTypes, UniformAndCutNormalDrawsHaveTheMomentsOfTheirDistributions) {
    struct Case {
        const char* reference;
        int distribution;
        double minimum, maximum, mean, deviation;
    };
    const Case cases[] = {
        {"draw_uniform_1_3", 1, 1.0, 3.0, 2.0, 0.5},
        {"draw_cutnormal_2_0.8_1.2_3.5", 0, 1.2, 3.5, 2.0, 0.8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reference);
        MulrunVar& k = Vary(L"k", c.minimum, c.maximum);
        k.Distribution = c.distribution;
        k.Mean = c.mean;
        k.Deviation = c.deviation;
        k.SeedGenerators(12345);
        for (int i = 0; i < 10000; ++i) {
            ASSERT_EQ(k.DrawValue(0), 1);
            ASSERT_GE(model->k, c.minimum);
            ASSERT_LE(model->k, c.maximum);
        }
        const std::vector<double> values = Values(k);
        ASSERT_EQ(values.size(), 10000u);
        const Moments m = SampleMoments(values);
        const std::vector<double> expected = Reference(c.reference);
        ASSERT_EQ(expected.size(), 4u);
        EXPECT_NEAR(m.mean, expected[0], 3 * expected[2]);
        EXPECT_NEAR(m.deviation, expected[1], 3 * expected[3]);
        k.ClearValues();
    }
}

TEST_F(MultipleRunTypes, DrawsThatCannotSucceedGiveZero) {
    MulrunVar& k = Vary(L"k", 1.0, 3.0);
    k.Distribution = 0;
    k.Deviation = 0.5;
    // A mean outside the bounds.
    k.Mean = 4.0;
    EXPECT_EQ(k.DrawValue(0), 0);
    // The uniform rule ignores the mean.
    EXPECT_EQ(k.DrawValue(1), 1);
    // A deviation of 0 gives the mean itself.
    k.Mean = 2.25;
    k.Deviation = 0.0;
    ASSERT_EQ(k.DrawValue(0), 1);
    EXPECT_EQ(model->k, 2.25);
    // Bounds far out in the tail: no draw inside them after the limit.
    k.SetRange(1.0, 1.0 + 1e-12);
    k.Mean = 1.0;
    k.Deviation = 1e3;
    EXPECT_EQ(k.DrawValue(0), 0);
    // A single-value range holding the mean takes the mean.
    k.SetRange(1.5, 1.5);
    k.Mean = 1.5;
    ASSERT_EQ(k.DrawValue(0), 1);
    EXPECT_EQ(model->k, 1.5);
    // Unbound: nothing is set.
    MulrunVar unbound(nullptr, MyString(L"none"), 0, 0);
    EXPECT_EQ(unbound.DrawValue(1), 0);
    EXPECT_EQ(unbound.ValueCount(), 0);
}

TEST_F(MultipleRunTypes, ClampedAndRunValues) {
    MulrunVar& k = Vary(L"k", 1.0, 3.0);
    const double cases[][2] = {{0.5, 1.0}, {2.5, 2.5}, {7.0, 3.0}};
    for (const auto& c : cases) {
        k.SetClampedValue(c[0]);
        EXPECT_EQ(model->k, c[1]);
        EXPECT_EQ(k.GetCurrentValue(), c[1]);
    }
    EXPECT_EQ(Values(k), (std::vector<double>{1.0, 2.5, 3.0}));
    k.ApplyRunValue(1);
    EXPECT_EQ(model->k, 2.5);
    // Outside the recorded values nothing changes.
    k.ApplyRunValue(3);
    k.ApplyRunValue(-1);
    EXPECT_EQ(model->k, 2.5);
}

TEST_F(MultipleRunTypes, MonteCarloRunsStoreOneResultPerRunWithDrawsInTheRanges) {
    MulrunVar& k = Vary(L"k", 1.0, 3.0);
    MulrunVar& T = Vary(L"T", 0.2, 0.8);
    T.Distribution = 0;
    T.Mean = 0.5;
    T.Deviation = 0.2;
    Criterion(2, 1.5);
    settings().RunType = static_cast<int>(MulrunType::MonteCarlo);
    settings().Steps = 25;
    run().SetBaseSeed(77);
    ASSERT_EQ(run().Run(), 1);
    ASSERT_EQ(model->seen.size(), 25u);
    EXPECT_EQ(run().GetResultCount(), 25);
    const std::vector<double> ks = Values(k), Ts = Values(T);
    ASSERT_EQ(ks.size(), 25u);
    ASSERT_EQ(Ts.size(), 25u);
    for (size_t i = 0; i < ks.size(); ++i) {
        EXPECT_EQ(model->seen[i][0], ks[i]);
        EXPECT_EQ(model->seen[i][1], Ts[i]);
        EXPECT_GE(ks[i], 1.0);
        EXPECT_LT(ks[i], 3.0);
        EXPECT_GE(Ts[i], 0.2);
        EXPECT_LE(Ts[i], 0.8);
    }
    EXPECT_EQ(run().GetProgressPercentage(), 100);
    // The parameters are back.
    EXPECT_EQ(model->k, 2.0);
    EXPECT_EQ(model->T, 0.5);
    const std::vector<double> results = run().GetResults();

    // The same base seed gives the same runs; run k seeded alone draws what
    // the whole sequence drew.
    ASSERT_EQ(run().Run(), 1);
    EXPECT_EQ(run().GetResults(), results);
    EXPECT_EQ(Values(k), ks);
    for (int r : {17, 0, 24}) {
        run().SeedRunGenerators(r);
        ASSERT_EQ(k.DrawValue(0), 1);
        ASSERT_EQ(T.DrawValue(0), 1);
        EXPECT_EQ(model->k, ks[r]) << r;
        EXPECT_EQ(model->T, Ts[r]) << r;
    }
    // Another base seed draws other values.
    run().SetBaseSeed(78);
    ASSERT_EQ(run().Run(), 1);
    EXPECT_NE(Values(k), ks);
}

// Two runs of random draws in a row draw different values, each from a
// fresh base seed that it logs; that seed set again repeats its draws.
TEST_F(MultipleRunTypes, EveryRunOfRandomDrawsTakesAFreshSeedThatItReports) {
    MulrunLogCapture log(*model);
    MulrunVar& k = Vary(L"k", 1.0, 3.0);
    k.SetTolerancePercentage(5.0);
    Criterion(2, 1.5);
    settings().Steps = 8;
    for (const MulrunType type :
         {MulrunType::MonteCarlo, MulrunType::ToleranceMonteCarlo, MulrunType::ToleranceVarianceAnalysis}) {
        SCOPED_TRACE(static_cast<int>(type));
        settings().RunType = static_cast<int>(type);
        const size_t logged = log.Texts(kModelLogInformation).size();
        ASSERT_EQ(run().Run(), 1);
        const std::vector<double> first = Values(k);
        const int32_t firstSeed = run().GetBaseSeed();
        ASSERT_EQ(run().Run(), 1);
        const std::vector<double> second = Values(k);
        const int32_t secondSeed = run().GetBaseSeed();
        EXPECT_NE(firstSeed, secondSeed);
        EXPECT_NE(first, second);
        const std::vector<std::wstring> texts = log.Texts(kModelLogInformation);
        ASSERT_EQ(texts.size(), logged + 2);
        EXPECT_EQ(texts[logged], L"Random draws from base seed " + std::to_wstring(firstSeed));
        EXPECT_EQ(texts[logged + 1], L"Random draws from base seed " + std::to_wstring(secondSeed));
        // The first run's seed set: its draws again, run after run.
        run().SetBaseSeed(firstSeed);
        for (int again = 0; again < 2; ++again) {
            ASSERT_EQ(run().Run(), 1);
            EXPECT_EQ(Values(k), first);
            EXPECT_EQ(run().GetBaseSeed(), firstSeed);
        }
        run().ClearBaseSeed();
    }
}

TEST_F(MultipleRunTypes, MonteCarloEndsOnAVariableThatCannotBeDrawnOrAFailedRun) {
    MulrunLogCapture log(*model);
    MulrunVar& k = Vary(L"k", 1.0, 3.0);
    k.Distribution = 0;
    k.Mean = 5.0;
    Criterion(0, 0.0);
    settings().RunType = static_cast<int>(MulrunType::MonteCarlo);
    settings().Steps = 5;
    EXPECT_EQ(run().Run(), 0);
    EXPECT_TRUE(model->seen.empty());
    EXPECT_EQ(log.Texts(kModelLogError), std::vector<std::wstring>{L"Cannot find appropriate value for variable \"k\""});

    k.Mean = 2.0;
    model->stopAtRun = 3;
    EXPECT_EQ(run().Run(), 0);
    // The failed run's criterion is stored.
    EXPECT_EQ(run().GetResultCount(), 3);

    // Without a result variable nothing runs.
    model->seen.clear();
    settings().resultVariable = nullptr;
    EXPECT_EQ(run().Run(), 1);
    EXPECT_TRUE(model->seen.empty());
}

// A run that does not reach its end keeps its entry in the results, in step
// with the values it ran with, but no number: its criterion is that of
// wherever it ended. The queries and the statistics are those of the runs
// that ran (the failed run's criterion was stored as a result of its own).
TEST_F(MultipleRunTypes, ARunThatFailsHasNoResultAndTheOthersKeepTheirs) {
    struct Case {
        const char* name;
        MulrunType type;
        int results;  // the failed one included
    };
    const Case cases[] = {
        {"joined sweep", MulrunType::MultipleRun, 3},
        {"Monte Carlo", MulrunType::MonteCarlo, 3},
        {"tolerance Monte Carlo", MulrunType::ToleranceMonteCarlo, 2},  // after the nominal run
        {"variance analysis", MulrunType::ToleranceVarianceAnalysis, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        model = host::MakeFakeRunModel();
        MulrunVar& k = Vary(L"k", 1.0, 3.0);
        Criterion(2, 1.5);
        settings().RunType = static_cast<int>(c.type);
        settings().Steps = 5;
        model->stopAtRun = 3;
        EXPECT_EQ(run().Run(), 0);
        EXPECT_EQ(model->seen.size(), 3u);
        const std::vector<double> results = run().GetResults();
        ASSERT_EQ(static_cast<int>(results.size()), c.results);
        EXPECT_EQ(k.ValueCount(), c.results);
        EXPECT_TRUE(std::isnan(results.back()));
        const std::vector<double> ran(results.begin(), results.end() - 1);
        for (double r : ran) EXPECT_TRUE(std::isfinite(r));
        EXPECT_EQ(run().GetMaxResult(), *std::max_element(ran.begin(), ran.end()));
        EXPECT_EQ(run().GetMinResult(), *std::min_element(ran.begin(), ran.end()));
        EXPECT_NEAR(run().GetMeanResult(), std::accumulate(ran.begin(), ran.end(), 0.0) / ran.size(), 1e-12);
        const double deviation = ran.size() > 1 ? SampleMoments(ran).deviation : 0.0;
        EXPECT_NEAR(run().GetDeviationResult(), deviation, 1e-12);
    }
}

// ---- Optimisation and curve fitting ----

namespace {

struct OptimisationCase {
    const char* name;
    int method;
    int minimize;
    int usage;
    const char* reference;  // k, T of the optimum
    double tolerance;       // in the parameters
};

}  // namespace

TEST_F(MultipleRunTypes, OptimisationFindsScipysOptimumWithinTheBoundsAndLeavesTheParameters) {
    const OptimisationCase cases[] = {
        {"BFGS, minimum", 0, 1, 2, "optimum_sumsquare_1.5", 2e-3},
        {"DFP, minimum", 1, 1, 2, "optimum_sumsquare_1.5", 2e-3},
        {"steepest descent, minimum", 5, 1, 2, "optimum_sumsquare_1.5", 5e-3},
        {"BFGS, maximum of the end value", 0, 0, 0, "maximum_end_value", 1e-6},
    };
    for (const OptimisationCase& c : cases) {
        SCOPED_TRACE(c.name);
        model = host::MakeFakeRunModel();
        Vary(L"k", 0.5, 3.0);
        Vary(L"T", 0.05, 1.0);
        Criterion(c.usage, c.usage == 0 ? 0.0 : 1.5);
        settings().RunType = static_cast<int>(MulrunType::Optimization);
        settings().OptimizationMethod = c.method;
        settings().Minimize = c.minimize;
        settings().Tolerance = 1e-4;
        ASSERT_EQ(run().Run(), 1);
        const std::vector<double> expected = Reference(c.reference);
        ASSERT_GE(expected.size(), 2u);
        // The final run is at the point found.
        const auto& last = model->seen.back();
        EXPECT_NEAR(last[0], expected[0], c.tolerance);
        EXPECT_NEAR(last[1], expected[1], c.tolerance);
        for (const auto& seen : model->seen) {
            EXPECT_GE(seen[0], 0.5);
            EXPECT_LE(seen[0], 3.0);
            EXPECT_GE(seen[1], 0.05);
            EXPECT_LE(seen[1], 1.0);
        }
        // The results hold the criterion itself; the best of them is the
        // optimum.
        const std::vector<double> results = run().GetResults();
        ASSERT_EQ(results.size(), model->seen.size());
        const int best = c.minimize ? run().IndexOfSmallestResult() : run().IndexOfLargestResult();
        EXPECT_NEAR(results[best], results.back(), 1e-9);
        if (expected.size() > 2) {
            EXPECT_NEAR(results.back(), expected[2], 1e-6);
        }
        EXPECT_EQ(model->k, 2.0);
        EXPECT_EQ(model->T, 0.5);
        EXPECT_EQ(settings().ClearAfterRun, 1);
    }
}

TEST_F(MultipleRunTypes, ACurveFitRecoversTheGainAndTimeConstantOfATargetCurve) {
    Vary(L"k", 0.5, 4.0);
    Vary(L"T", 0.05, 1.0);
    settings().SetResultVariableName(MyString(L"y"));
    settings().CompareVariable = MyString(L"target");
    settings().UseCompareValue = 0;
    settings().ResultVarUsage = 2;
    settings().RunType = static_cast<int>(MulrunType::CurveFit);
    settings().Tolerance = 1e-5;
    run().BindVariables();
    ASSERT_NE(settings().compareVariable, nullptr);
    ASSERT_EQ(run().Run(), 1);
    const std::vector<double> expected = Reference("curve_fit_k_T");
    ASSERT_EQ(expected.size(), 2u);
    EXPECT_NEAR(model->seen.back()[0], expected[0], 1e-4);
    EXPECT_NEAR(model->seen.back()[1], expected[1], 1e-4);
    EXPECT_NEAR(run().GetResults().back(), 0.0, 1e-8);
}

TEST_F(MultipleRunTypes, AnOptimisationStartsFromTheBestSweepOrMonteCarloRun) {
    for (int action : {1, 2}) {
        SCOPED_TRACE(action);
        model = host::MakeFakeRunModel();
        Vary(L"k", 0.5, 3.0);
        Vary(L"T", 0.05, 1.0);
        Criterion(2, 1.5);
        settings().RunType = static_cast<int>(MulrunType::Optimization);
        settings().ActionBeforeOptimization = action;
        settings().Steps = 4;
        settings().ClearAfterRun = 0;
        ASSERT_EQ(run().Run(), 1);
        ASSERT_GT(model->seen.size(), 5u);
        const std::vector<double> results = run().GetResults();
        int best = 0;
        for (int i = 1; i < 4; ++i)
            if (results[i] < results[best]) best = i;
        // The first evaluation of the search is at the best start run.
        EXPECT_EQ(model->seen[4][0], model->seen[best][0]);
        EXPECT_EQ(model->seen[4][1], model->seen[best][1]);
        EXPECT_EQ(settings().ClearAfterRun, 0);
        EXPECT_EQ(model->k, 2.0);
    }
}

TEST_F(MultipleRunTypes, AStopFromAnotherThreadEndsAnOptimisationWithZero) {
    Vary(L"k", 0.5, 3.0);
    Vary(L"T", 0.05, 1.0);
    Criterion(2, 1.5);
    settings().RunType = static_cast<int>(MulrunType::Optimization);
    for (int stopAt : {1, 2, 7}) {
        SCOPED_TRACE(stopAt);
        model->seen.clear();
        model->onRun = [&](int r) {
            if (r == stopAt) std::thread([&] { run().Stop(); }).join();
        };
        EXPECT_EQ(run().Run(), 0);
        // The search ends after the evaluation in progress.
        EXPECT_EQ(static_cast<int>(model->seen.size()), stopAt);
        EXPECT_EQ(model->k, 2.0);
        EXPECT_EQ(model->T, 0.5);
    }
}

TEST_F(MultipleRunTypes, OptimisationRefusals) {
    MulrunLogCapture log(*model);
    Vary(L"k", 0.5, 3.0);
    settings().RunType = static_cast<int>(MulrunType::Optimization);
    // No result variable.
    EXPECT_EQ(run().Run(), 0);
    EXPECT_EQ(log.Texts(kModelLogError),
              std::vector<std::wstring>{L"Optimization Variable could not be found. Optimization not possible."});
    // A method index outside the eight.
    Criterion(2, 1.5);
    settings().OptimizationMethod = 8;
    EXPECT_EQ(run().Run(), 0);
    EXPECT_TRUE(model->seen.empty());
    // A start point that does not run.
    settings().OptimizationMethod = 0;
    model->stopAtRun = 1;
    EXPECT_EQ(run().Run(), 0);
    EXPECT_EQ(model->seen.size(), 1u);
    ASSERT_EQ(run().GetResults().size(), 1u);
    EXPECT_TRUE(std::isnan(run().GetResults()[0]));
    // A criterion that is no number: every method ends with 0 after the
    // start point's two runs, and no final run (the search went on for ever).
    model->stopAtRun = 0;
    Criterion(0, std::nan(""));
    for (int method = 0; method < 8; ++method) {
        SCOPED_TRACE(method);
        model->seen.clear();
        settings().OptimizationMethod = method;
        EXPECT_EQ(run().Run(), 0);
        EXPECT_EQ(model->seen.size(), 2u);
        EXPECT_EQ(model->k, 2.0);
    }
    // A tolerance that is not above 0 (an experiment may hold 0, a negative
    // number or no number): refused with the optimisation page's message
    // before any run, the start-point sweep included.
    Criterion(2, 1.5);
    settings().OptimizationMethod = 0;
    settings().ActionBeforeOptimization = 1;
    for (double tolerance : {0.0, -1e-3, std::nan("")}) {
        SCOPED_TRACE(tolerance);
        model->seen.clear();
        settings().Tolerance = tolerance;
        EXPECT_EQ(run().Run(), 0);
        EXPECT_TRUE(model->seen.empty());
        const std::vector<std::wstring> errors = log.Texts(kModelLogError);
        ASSERT_FALSE(errors.empty());
        EXPECT_EQ(errors.back(), L"Tolerance should be greater than 0.0");
    }
}

// A run that fails has no criterion: the search takes it as worse than
// every run that ran, and the results hold no number for it, so the best
// result is always a run that ran. Here every run with T below a limit
// fails, below the fit's optimum (k 2.5, T 0.3) or above it (0.35); with
// the value 0 for a failed run the searches went into the failing
// parameters and the results named a failed run the optimum with 0 (the
// line climber made 1.9 million runs, nearly all failed).
TEST_F(MultipleRunTypes, AFailedRunIsNeverTheBestOfAnOptimisation) {
    for (double limit : {0.25, 0.35}) {
        for (int method = 0; method < 8; ++method) {
            SCOPED_TRACE("T from " + std::to_string(limit) + ", method " + std::to_string(method));
            model = host::MakeFakeRunModel();
            Vary(L"k", 0.5, 4.0);
            Vary(L"T", 0.05, 1.0);
            settings().SetResultVariableName(MyString(L"y"));
            settings().CompareVariable = MyString(L"target");
            settings().UseCompareValue = 0;
            settings().ResultVarUsage = 2;
            settings().RunType = static_cast<int>(MulrunType::CurveFit);
            settings().Tolerance = 1e-5;
            settings().OptimizationMethod = method;
            std::vector<int> failed;  // results' indexes
            host::FakeRunModel* fake = model.get();
            model->onRun = [fake, limit, &failed](int r) {
                if (fake->T >= limit) return;
                fake->stopAtRun = r;
                failed.push_back(r - 1);
            };
            run().Run();
            const std::vector<double> results = run().GetResults();
            ASSERT_FALSE(results.empty());
            EXPECT_LT(results.size(), 5000u);
            int numbers = 0;  // failed runs whose result is a number
            for (int r : failed) numbers += std::isnan(results[r]) ? 0 : 1;
            EXPECT_EQ(numbers, 0);
            const int best = run().IndexOfSmallestResult();
            EXPECT_TRUE(std::isfinite(results[best]));
            EXPECT_GE(model->seen[best][1], limit);
        }
    }
}

// ---- Sensitivity and tolerance analyses ----

TEST_F(MultipleRunTypes, SensitivityPerturbsAroundTheNominalRunInPairs) {
    MulrunVar& k = Vary(L"k", 1.0, 3.0);
    k.Nominal = 2.5;  // the model's k (the saved value) stays 2
    k.SetTolerancePercentage(1.0);
    auto* unbound = new MulrunVar(nullptr, MyString(L"missing"), 0, 0);
    unbound->SetTolerancePercentage(5.0);
    settings().AddVariable(unbound);
    MulrunVar& T = Vary(L"T", 0.1, 1.0);
    T.SetTolerancePercentage(2.0);
    Criterion(2, 1.5);
    settings().RunType = static_cast<int>(MulrunType::Sensitivity);
    ASSERT_EQ(run().Run(), 1);
    // The nominal run, then two runs per variable (the unbound one's with
    // the values unchanged).
    const std::vector<std::array<double, 3>> runs = {{2.5, 0.5, 1.0},  {2.48, 0.5, 1.0}, {2.52, 0.5, 1.0},
                                                    {2.5, 0.5, 1.0},  {2.5, 0.5, 1.0},  {2.5, 0.49, 1.0},
                                                    {2.5, 0.51, 1.0}};
    ASSERT_EQ(model->seen.size(), runs.size());
    for (size_t i = 0; i < runs.size(); ++i)
        for (int j = 0; j < 3; ++j) EXPECT_NEAR(model->seen[i][j], runs[i][j], 1e-12) << i << " " << j;
    ExpectNear(Values(k), {2.48, 2.52, 2.5, 2.5, 2.5, 2.5}, 1e-12);
    EXPECT_EQ(Values(*unbound), std::vector<double>(6, 0.0));
    ExpectNear(Values(T), {0.5, 0.5, 0.5, 0.5, 0.49, 0.51}, 1e-12);
    const std::vector<double> expected = Reference("sensitivity_sumsquare");
    ASSERT_EQ(expected.size(), 5u);
    const std::vector<double> results = run().GetResults();
    ASSERT_EQ(results.size(), 6u);
    const double unboundRuns[] = {expected[4], expected[4]};
    const std::vector<double> ordered = {expected[0], expected[1], unboundRuns[0], unboundRuns[1], expected[2],
                                         expected[3]};
    ExpectNear(results, ordered, 1e-9);
    EXPECT_NEAR(run().GetNominalResult(), expected[4], 1e-9);
    EXPECT_EQ(run().GetProgressPercentage(), 100);
    EXPECT_EQ(model->k, 2.0);
    EXPECT_EQ(model->T, 0.5);
}

TEST_F(MultipleRunTypes, ThePerturbationsReferenceValue) {
    MulrunVar& k = Vary(L"k", 1.0, 3.0);
    struct Case {
        double saved, mean, deviation, tolerance;
        double low, high;
        int result;
    };
    const Case cases[] = {
        {2.0, 2.0, 0.5, 1.0, 1.98, 2.02, 1},
        {0.0, 0.0, 0.5, 10.0, -0.05, 0.05, 1},
        {0.0, 0.0, 0.0, 10.0, 0.0, 0.0, 1},   // falls to Maximum 3: +-0.3
        {2.0, 2.0, 0.5, 0.0, 0.0, 0.0, 0},    // no tolerance (the setter makes it 1)
    };
    for (const Case& c : cases) {
        k.savedValue = c.saved;
        k.Mean = c.mean;
        k.Deviation = c.deviation;
        k.TolerancePercentage = c.tolerance;
        model->k = 7.0;
        k.ClearValues();
        const int low = k.SetPerturbedValue(0, c.saved);
        const double lowValue = model->k;
        const int high = k.SetPerturbedValue(1, c.saved);
        EXPECT_EQ(low, c.result);
        EXPECT_EQ(high, c.result);
        if (c.result == 0) {
            EXPECT_EQ(model->k, 7.0);
            EXPECT_EQ(Values(k), (std::vector<double>{0.0, 0.0}));
        } else if (c.deviation == 0.0) {
            EXPECT_NEAR(lowValue, -0.3, 1e-12);
            EXPECT_NEAR(model->k, 0.3, 1e-12);
        } else {
            EXPECT_NEAR(lowValue, c.low, 1e-12);
            EXPECT_NEAR(model->k, c.high, 1e-12);
        }
    }
}

TEST_F(MultipleRunTypes, EachRunTypeStoresItsResults) {
    struct Case {
        const char* name;
        MulrunType type;
        int steps;
        int result;
        size_t runs;      // simulations
        int results;      // entries in results
        int errors;       // logged errors
    };
    const Case cases[] = {
        {"Monte Carlo", MulrunType::MonteCarlo, 6, 1, 6, 6, 0},
        {"Monte Carlo without steps", MulrunType::MonteCarlo, 0, 1, 0, 0, 0},
        {"sensitivity", MulrunType::Sensitivity, 6, 1, 5, 4, 0},
        {"tolerance Monte Carlo", MulrunType::ToleranceMonteCarlo, 6, 1, 7, 6, 0},
        {"tolerance Monte Carlo without steps", MulrunType::ToleranceMonteCarlo, 0, 1, 1, 0, 0},
        {"variance analysis", MulrunType::ToleranceVarianceAnalysis, 3, 1, 4, 3, 0},
        {"single-parameter tolerance", MulrunType::SingleParameterTolerance, 6, 0, 0, 0, 1},
        {"multiple-parameter tolerance", MulrunType::MultipleParameterTolerance, 6, 0, 0, 0, 1},
        {"tolerance allocation", MulrunType::ToleranceAllocation, 6, 0, 0, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        model = host::MakeFakeRunModel();
        MulrunLogCapture log(*model);
        MulrunVar& k = Vary(L"k", 1.0, 3.0);
        MulrunVar& T = Vary(L"T", 0.2, 0.8);
        // A gaussian T: the variance analysis draws it uniformly all the same.
        T.Distribution = 0;
        T.Mean = 0.5;
        T.Deviation = 0.1;
        Criterion(2, 1.5);
        settings().RunType = static_cast<int>(c.type);
        settings().Steps = c.steps;
        EXPECT_EQ(run().Run(), c.result);
        EXPECT_EQ(model->seen.size(), c.runs);
        EXPECT_EQ(run().GetResultCount(), c.results);
        EXPECT_EQ(k.ValueCount(), c.results);
        EXPECT_EQ(T.ValueCount(), c.results);
        EXPECT_EQ(static_cast<int>(log.Texts(kModelLogError).size()), c.errors);
        EXPECT_EQ(model->k, 2.0);
        EXPECT_EQ(model->T, 0.5);
    }
}

TEST_F(MultipleRunTypes, AToleranceDrawThatCannotSucceedEndsAfterTheNominalRun) {
    MulrunLogCapture log(*model);
    MulrunVar& T = Vary(L"T", 0.2, 0.8);
    T.Distribution = 0;
    T.Mean = 0.9;
    Criterion(2, 1.5);
    settings().RunType = static_cast<int>(MulrunType::ToleranceMonteCarlo);
    settings().Steps = 4;
    EXPECT_EQ(run().Run(), 0);
    EXPECT_EQ(model->seen.size(), 1u);
    EXPECT_EQ(log.Texts(kModelLogError), std::vector<std::wstring>{L"Cannot find appropriate value for variable \"T\""});
    // The variance analysis draws uniformly and runs.
    settings().RunType = static_cast<int>(MulrunType::ToleranceVarianceAnalysis);
    EXPECT_EQ(run().Run(), 1);
    EXPECT_EQ(run().GetResultCount(), 4);
}
