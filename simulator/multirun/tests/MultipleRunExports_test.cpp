// A multiple run of an engine model as the host starts it: the sweep of a
// parameter on the model's thread, the end message, runs chained through
// CopyFromStates, the queries and the histograms against numpy, and the
// queries read from another thread while a sweep goes.

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>
#include <sstream>

#include "MulrunTestSupport.h"
#include "engine/EngineExports.h"
#include "host/DecayModel.h"
#include "host/HostExports.h"
#include "host/PlotWindowExports.h"
#include "host/SimulationExports.h"
#include "model/Variable.h"
#include "plot/Histogram.h"
#include "platform/format.h"
#include "plot/PlotManagerTable.h"

namespace {

class EngineMultipleRun : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(decay.ok);
        ASSERT_NE(run(), nullptr);
        int row = 0, column = 0;
        Variable* parameter = model().Variables().FindParameter(MyString(L"minus a"), &row, &column, 0);
        ASSERT_NE(parameter, nullptr);
        varied = new MulrunVar(parameter, MyString(L"minus a"), row, column);
        varied->SetRange(-1.0, -0.5);
        settings().AddVariable(varied);
        settings().Steps = 8;
        settings().SetResultVariableName(MyString(L"x"));
        ASSERT_NE(settings().resultVariable, nullptr);
    }
    Model& model() { return decay.model(); }
    CMultipleRun* run() { return model().GetMultipleRun(); }
    MulrunSettings& settings() { return *run()->GetSettings(); }
    int Sweep() {
        StartMultipleRunSimulationWithHwnd(decay.host.Index(), decay.host.Notify().Handle(),
                                           host::HostModel::kRunEndMessage);
        return decay.host.WaitForRunEnd();
    }
    static std::vector<int> Counts(const Histogram& plot) {
        std::vector<int> out;
        for (int i = 0; i < plot.GetBarCounts().GetCount(); ++i) out.push_back(plot.GetBarCounts()[i]);
        return out;
    }
    static std::vector<int> AsInts(const std::vector<double>& values) {
        return std::vector<int>(values.begin(), values.end());
    }

    host::DecayModel decay{1.0, 1.0, L"decay"};
    MulrunVar* varied = nullptr;
};

}  // namespace

TEST_F(EngineMultipleRun, ASweepOnTheModelsThreadGivesTheScriptsEndValuesAndQueries) {
    ASSERT_EQ(Sweep(), 0);
    EXPECT_TRUE(decay.HasLine(L"Multiple Run Simulation Running..."));
    EXPECT_TRUE(decay.HasLine(L"Multiple Run Finished"));
    MulrunExpectNear(run()->GetResults(), MulrunReference("decay_ends"), 1e-8);
    MulrunExpectNear(MulrunValues(*varied), MulrunReference("decay_minus_a"), 1e-12);
    const std::vector<double> statistics = MulrunReference("decay_ends_mean_deviation");
    EXPECT_NEAR(run()->GetMeanResult(), statistics[0], 1e-8);
    EXPECT_NEAR(run()->GetDeviationResult(), statistics[1], 1e-8);
    EXPECT_NEAR(run()->GetOptimumResult(), std::exp(-1.0), 1e-8);
    EXPECT_NEAR(run()->GetNthOptimumResultParameter(0), -1.0, 1e-12);
    EXPECT_NEAR(run()->GetNthMaxResultParameter(0), -0.5, 1e-12);
    EXPECT_EQ(run()->GetResultKind(), 0);
    int row = 0, column = 0;
    EXPECT_EQ(*model().Variables().FindParameter(MyString(L"minus a"), &row, &column, 0)->GetValueStorage(), -1.0)
        << "the parameter is back";
}

// The second run grows x as exp(100000 t) and ends at the instruction fault
// of its overflow: it keeps its entry, with its value, but no number as its
// result (it read 2.95e305, the largest result and the mean's whole weight).
TEST_F(EngineMultipleRun, ARunEndedByAFaultHasNoResult) {
    varied->SetRange(-1.0, 100000.0);
    settings().Steps = 2;
    EXPECT_EQ(Sweep(), host::HostModel::kRunFailed);
    EXPECT_TRUE(decay.HasLine(L"bad calculation result"));
    const std::vector<double> results = run()->GetResults();
    ASSERT_EQ(results.size(), 2u);
    EXPECT_NEAR(results[0], std::exp(-1.0), 1e-8);
    EXPECT_TRUE(std::isnan(results[1])) << results[1];
    EXPECT_EQ(MulrunValues(*varied), (std::vector<double>{-1.0, 100000.0}));
    EXPECT_NEAR(run()->GetMaxResult(), std::exp(-1.0), 1e-8);
    EXPECT_NEAR(run()->GetMeanResult(), std::exp(-1.0), 1e-8);
    EXPECT_EQ(run()->GetNthMaxResultParameter(0), -1.0);
}

TEST_F(EngineMultipleRun, CopyFromStatesChainsTheRunsAndPutsTheInitialStatesBack) {
    settings().CopyFromStates = 1;
    ASSERT_EQ(Sweep(), 0);
    MulrunExpectNear(run()->GetResults(), MulrunReference("decay_chained"), 1e-8);
    EXPECT_EQ(GetInitialStates(decay.host.Simulator().Index())[0], 1.0);
}

TEST_F(EngineMultipleRun, HistogramsBoundThroughTheModelCountAsNumpyDoes) {
    ASSERT_EQ(Sweep(), 0);
    const int handle = model().GetPlotManagerIndex();
    ASSERT_GE(handle, 0);
    const int results = PlotManagerCreateHistogram(handle);
    const int parameters = PlotManagerCreateHistogram(handle);
    ASSERT_GE(results, 0);
    ASSERT_GE(parameters, 0);
    SetHistogram(decay.host.Index(), results, 0);
    SetHistogram(decay.host.Index(), parameters, 1);
    auto histogram = [handle](int id) {
        GraphPlot* plot = PlotManagerGetGraphPlot(handle, id);
        return plot ? static_cast<Histogram*>(plot->AsHistogram()) : nullptr;
    };
    ASSERT_NE(histogram(results), nullptr);
    ASSERT_NE(histogram(parameters), nullptr);
    EXPECT_EQ(Counts(*histogram(results)), AsInts(MulrunReference("decay_ends_histogram")));
    EXPECT_EQ(Counts(*histogram(parameters)), AsInts(MulrunReference("decay_minus_a_histogram")));
    // Clearing a plot's bindings deletes the plot.
    ClearHistogram(decay.host.Index(), results, -1);
    EXPECT_EQ(PlotManagerGetGraphPlot(handle, results), nullptr);
    EXPECT_EQ(run()->GetHistogramPlotId(), -1);
    ClearHistogram(decay.host.Index(), parameters, 1);
    EXPECT_EQ(PlotManagerGetGraphPlot(handle, parameters), nullptr);
}

// A Monte Carlo run shown in a result and a parameter histogram while it
// goes (the histograms are refreshed ever less often as the runs grow): at
// its end both count every run as numpy does.
TEST_F(EngineMultipleRun, AMonteCarloRunsHistogramsCountEveryRunAtItsEnd) {
    const int handle = model().GetPlotManagerIndex();
    const int results = PlotManagerCreateHistogram(handle);
    const int parameters = PlotManagerCreateHistogram(handle);
    SetHistogram(decay.host.Index(), results, 0);
    SetHistogram(decay.host.Index(), parameters, 1);
    settings().RunType = static_cast<int>(MulrunType::MonteCarlo);
    run()->SetBaseSeed(4242);
    for (int runs : {5, 300}) {
        SCOPED_TRACE(runs);
        settings().Steps = runs;
        ASSERT_EQ(Sweep(), 0);
        const std::vector<double> ends = run()->GetResults(), rates = MulrunValues(*varied);
        ASSERT_EQ(static_cast<int>(ends.size()), runs);
        // numpy's counts of the 20 bars over the values' range.
        auto numpyCounts = [](const std::vector<double>& values) {
            std::vector<std::string> arguments = {"20", "-1e308", "1e308"};
            for (double v : values) {
                arguments.push_back("0");
                arguments.push_back(platform::FormatA("%.17g", v));
            }
            std::istringstream in(MulrunRunScript("histogram_counts.py", arguments));
            std::vector<int> counts;
            int n = 0;
            in >> n;
            for (int c; in >> c;) counts.push_back(c);
            return counts;
        };
        for (const auto& [id, values] : {std::pair{results, ends}, std::pair{parameters, rates}}) {
            GraphPlot* plot = PlotManagerGetGraphPlot(handle, id);
            ASSERT_NE(plot, nullptr);
            const std::vector<int> counts = Counts(*static_cast<Histogram*>(plot->AsHistogram()));
            EXPECT_EQ(counts, numpyCounts(values)) << id;
        }
    }
}

TEST_F(EngineMultipleRun, DeletingAPanelUnbindsItsHistograms) {
    ASSERT_EQ(Sweep(), 0);
    const int handle = model().GetPlotManagerIndex();
    const int panel = model().Plots().CreatePlotPanelWithPlot(kHistogramType);
    ASSERT_GE(panel, 0);
    const int plotId = model().Plots().GetNthPlotFromPlotPanel(panel, 0);
    ASSERT_GE(plotId, 0);
    SetHistogram(decay.host.Index(), plotId, 0);
    ASSERT_EQ(run()->GetHistogramPlotId(), plotId);
    EXPECT_EQ(model().DeletePlotPanel(panel), 1);
    EXPECT_EQ(run()->GetHistogramPlotId(), -1) << "the results list is no longer bound to the deleted plot";
    EXPECT_EQ(PlotManagerGetGraphPlot(handle, plotId), nullptr);
    // A later sweep refreshes no histogram and a new one binds afresh.
    ASSERT_EQ(Sweep(), 0);
    const int fresh = PlotManagerCreateHistogram(handle);
    SetHistogram(decay.host.Index(), fresh, 0);
    GraphPlot* plot = PlotManagerGetGraphPlot(handle, fresh);
    ASSERT_NE(plot, nullptr);
    EXPECT_EQ(Counts(*static_cast<Histogram*>(plot->AsHistogram())), AsInts(MulrunReference("decay_ends_histogram")));
}

TEST_F(EngineMultipleRun, QueriesReadWhileASweepGoes) {
    settings().Steps = 40;
    std::atomic<bool> done{false};
    std::thread reader([&] {
        while (!done.load()) {
            run()->GetMeanResult();
            run()->GetNthDeviationParameter(0);
            run()->GetNthOptimumResultParameter(0);
            run()->GetProgressPercentage();
        }
    });
    const int end = Sweep();
    done.store(true);
    reader.join();
    ASSERT_EQ(end, 0);
    EXPECT_EQ(run()->GetResultCount(), 40);
}

// A sweep in warp mode keeps the native code between its runs: its results
// are the interpreted sweep's bit for bit, and after the model changed
// between two sweeps they follow the change.
TEST_F(EngineMultipleRun, AWarpSweepGivesTheInterpretedResultsAlsoAfterTheModelChanged) {
    const int simulator = decay.host.Simulator().Index();
    auto sweep = [&](int warp) {
        SetWarpCode(simulator, warp);
        EXPECT_EQ(GetWarpCode(simulator), warp);
        EXPECT_EQ(Sweep(), 0);
        return run()->GetResults();
    };
    const std::vector<double> interpreted = sweep(0);
    ASSERT_EQ(interpreted.size(), 8u);
    EXPECT_EQ(sweep(1), interpreted);
    EXPECT_EQ(sweep(1), interpreted) << "a sweep after a sweep";

    // x' = -2 a x from now on.
    double* rate = decay.host.Simulator().Rates();
    decay.builder->Dynamic(L"mul", rate, rate, decay.builder->Constant(2.0));
    const std::vector<double> changed = sweep(1);
    EXPECT_EQ(changed, sweep(0));
    ASSERT_EQ(changed.size(), interpreted.size());
    for (size_t i = 0; i < changed.size(); ++i) EXPECT_NEAR(changed[i], interpreted[i] * interpreted[i], 1e-6) << i;
}

// Monte Carlo runs and an optimisation keep the native code between their
// runs as a sweep does: their results and the values they ran are the
// interpreted ones bit for bit.
TEST_F(EngineMultipleRun, OtherRunTypesInWarpModeGiveTheInterpretedResults) {
    struct Case {
        const char* name;
        MulrunType type;
    };
    const Case cases[] = {{"Monte Carlo", MulrunType::MonteCarlo}, {"optimisation", MulrunType::Optimization}};
    const int simulator = decay.host.Simulator().Index();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        settings().RunType = static_cast<int>(c.type);
        settings().OptimizationMethod = 0;
        settings().Minimize = 1;
        auto runs = [&](int warp) {
            SetWarpCode(simulator, warp);
            EXPECT_EQ(GetWarpCode(simulator), warp);
            run()->SetBaseSeed(77);
            EXPECT_EQ(Sweep(), 0);
            return std::make_pair(run()->GetResults(), MulrunValues(*varied));
        };
        const auto interpreted = runs(0);
        ASSERT_GE(interpreted.first.size(), 2u);
        EXPECT_EQ(runs(1), interpreted);
    }
}

// The Euler integrals weigh each output point with the time since the point
// before it, the first with the time since the run's start: a run from 10 s
// or 1000 s to a second later gives the integral of a run from 0 s. The
// decay runs of x' = a x from x = 1 with a = -1 and -0.5 have their output
// points every 0.01 s.
TEST_F(EngineMultipleRun, IntegralCriteriaDoNotGrowWithTheStartTime) {
    settings().Steps = 2;
    for (double start : {0.0, 10.0, 1000.0}) {
        ASSERT_TRUE(decay.host.Simulator().Initialize(start, start + 1.0));
        for (int usage : {3, 4}) {
            SCOPED_TRACE(std::to_string(start) + " s, criterion " + std::to_string(usage));
            settings().ResultVarUsage = usage;
            ASSERT_EQ(Sweep(), 0);
            const std::vector<double> results = run()->GetResults();
            ASSERT_EQ(results.size(), 2u);
            for (int i = 0; i < 2; ++i) {
                const double a = i == 0 ? -1.0 : -0.5;
                double expected = 0.0;
                for (int k = 1; k <= 100; ++k) expected += 0.01 * std::exp((usage == 4 ? 2 : 1) * a * 0.01 * k);
                EXPECT_NEAR(results[i], expected, 1e-8) << "a = " << a;
            }
        }
    }
}
