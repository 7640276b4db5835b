// What other threads ask of a model's thread besides runs: single
// evaluations that their callers wait for, multiple runs whose simulations
// run on the model's thread, the co-simulation's initialisation and the
// MATLAB start.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "app/MatlabLink.h"
#include "host/DecayModel.h"
#include "host/HostExports.h"
#include "host/ModelTable.h"
#include "host/SimulationExports.h"
#include "model/Model.h"
#include "model/SimulationLock.h"
#include "multirun/MultipleRun.h"
#include "platform/messages.h"
#include "platform/text.h"
#include "testing/RunHoldingTheLock.h"
#include "testing/TempDir.h"

namespace {

using Clock = std::chrono::steady_clock;

// Pumps the model's notify window until a log line holds the text; whether
// one came within the time-out.
bool WaitForLine(host::NotifyWindow& notify, const std::wstring& part, int timeoutMs = 10000) {
    // The deadline is fixed once, so the pauses and the pumping count towards the time-out.
    const auto end = Clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        notify.Pump();
        // The list is searched from its beginning in each round, so a line that is already in it
        // when the function is called counts too.
        for (const host::PostedMessage& posted : notify.Messages()) {
            if (posted.message == GetVeltraLogMessageId() && posted.text.find(part) != std::wstring::npos) return true;
        }
        // Checked after the search, so the messages are looked at least once even with a time-out
        // of 0.
        if (Clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

// The rate the model computes from its state, dx = -a x.
double* Rate(host::DecayModel& decay) {
    // Points at the model's own value, which an evaluation on the model's thread writes. Read it
    // only after the evaluation's caller has returned.
    return decay.model().Variables().FindValuePointer(MyString(L"dx"), nullptr);
}

// ---- Single evaluations ----

TEST(SingleEvaluation, EveryCallerGetsAFreshEvaluationOfItsModel) {
    // (callers, models, what happens between) -> the results and the rates
    // computed from the states each caller set.
    struct Case {
        const char* name;
        int callers;
        int models;
    };
    const Case cases[] = {{"one caller", 1, 1}, {"two callers on two models", 2, 2}, {"two callers on one model", 2, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::unique_ptr<host::DecayModel>> models;
        for (int m = 0; m < c.models; ++m) {
            // Each model has its own rate, 0.5 or 1.5, so a result computed from the wrong model
            // would show.
            models.push_back(std::make_unique<host::DecayModel>(0.5 + m, 1.0, m == 0 ? L"first" : L"second"));
            ASSERT_TRUE(models.back()->ok);
        }
        for (int round = 1; round <= 2; ++round) {
            // The states are set before any caller starts and change from round to round, so a
            // rate left over from the first round fails the second. In round 2 the second model
            // has x = 21 and must give -1.5 * 21 = -31.5.
            for (int m = 0; m < c.models; ++m) *models[m]->x = 10.0 * round + m;
            std::vector<int> results(static_cast<size_t>(c.callers), -1);
            std::vector<std::thread> callers;
            for (int i = 0; i < c.callers; ++i) {
                // The remainder spreads the callers over the models; with a single model both
                // callers ask the same one at once.
                Model& model = models[static_cast<size_t>(i % c.models)]->model();
                // Each thread writes only its own element of a vector that no longer grows, and
                // the elements are read after the join, so no lock is needed.
                callers.emplace_back([&results, &model, i] { results[static_cast<size_t>(i)] = model.CalculateModelOnce(0); });
            }
            for (std::thread& caller : callers) caller.join();
            for (int result : results) EXPECT_EQ(result, 1) << "round " << round;
            for (int m = 0; m < c.models; ++m) {
                EXPECT_DOUBLE_EQ(*Rate(*models[m]), -(0.5 + m) * (10.0 * round + m)) << "round " << round;
            }
        }
    }
}

TEST(SingleEvaluation, ABusyOrClearedModelAnswersZeroAtOnce) {
    host::DecayModel decay(0.5, 1.0);
    ASSERT_TRUE(decay.ok);
    // Taken before the model is cleared, so that it can still be called through the holder
    // afterwards.
    ModelHolder model = GetModelFromIndex(decay.host.Index());
    {
        // The lock is held just for this block; it must be free again before the model is cleared
        // below.
        RunHoldingTheLock run;
        EXPECT_EQ(model->CalculateModelOnce(0), 0);
    }
    EXPECT_TRUE(WaitForLine(decay.host.Notify(), L"Simulation Still running: Stop simulation first."));
    decay.host.ClearModel();
    const auto start = Clock::now();
    EXPECT_EQ(model->CalculateModelOnce(0), 0);
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(2));
}

TEST(SingleEvaluation, AModelClearedWhileCallersAskLetsEveryCallerGo) {
    host::DecayModel decay(0.5, 1.0);
    ASSERT_TRUE(decay.ok);
    ModelHolder model = GetModelFromIndex(decay.host.Index());
    std::atomic<bool> stop{false};
    std::atomic<int> evaluations{0};
    std::vector<std::thread> callers;
    for (int i = 0; i < 3; ++i) {
        callers.emplace_back([&] {
            while (!stop.load()) {
                const int result = model->CalculateModelOnce(0);
                // A 0 means that the model no longer evaluates, and it is what ends each caller
                // after the clear.
                if (result == 0) return;
                ++evaluations;
            }
        });
    }
    // Gives the callers time to get going, so that the clear falls among their requests.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    const auto start = Clock::now();
    decay.host.ClearModel();
    for (std::thread& caller : callers) caller.join();
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(5)) << "nobody waits out the time-out";
    stop.store(true);
    // Shows that evaluations did succeed before the clear; otherwise the test could pass with
    // callers that were turned away from the start.
    EXPECT_GT(evaluations.load(), 0);
}

// ---- Multiple runs ----

// A multiple run that asks for its simulations as a sweep would, and
// remembers on which thread each ran and whether it reached its end.
class CountingRun : public CMultipleRun {
public:
    CountingRun(Model* model, int runs) : CMultipleRun(model), runs(runs) {}
    int Run() override {
        // A stop is looked at before each simulation, so after a stopped one no further simulation
        // is begun.
        for (int i = 0; i < runs && !IsStopRequested(); ++i) {
            SetRunCounter(i + 1);
            {
                // The test reads the lists from its own thread. The lock is given up before the
                // simulation starts, so that a reader does not wait for the whole run.
                std::lock_guard<std::mutex> lock(mutex);
                threads.push_back(std::this_thread::get_id());
            }
            const int reached = GetModel()->RunMultipleRunSimulation();
            std::lock_guard<std::mutex> lock(mutex);
            results.push_back(reached);
            // The counter starts at 1, so a throwAfter of 0 never throws. The result is recorded
            // first and therefore survives the throw, and unwinding releases the lock. A throwWhat
            // of 0 throws a text, any other value an int, which carries no message to log.
            if (throwAfter == i + 1) throwWhat == 0 ? throw std::wstring(L"the sweep broke") : throw 42;
        }
        return 1;
    }
    void AccumulateCriterion() override { ++accumulated; }
    // Returns a copy made under the lock, so the caller can go through it while the run goes on.
    std::vector<std::thread::id> Threads() {
        std::lock_guard<std::mutex> lock(mutex);
        return threads;
    }
    std::vector<int> Results() {
        std::lock_guard<std::mutex> lock(mutex);
        return results;
    }

    int runs;
    std::atomic<int> accumulated{0};
    // Plain ints: they are set before the start and not changed while the run goes on.
    int throwAfter = 0;
    int throwWhat = 0;

private:
    std::mutex mutex;  // guards threads and results
    std::vector<std::thread::id> threads;
    std::vector<int> results;
};

class MultipleRuns : public ::testing::Test {
protected:
    // Hands the run to the model; the tests never delete it and use the returned pointer only to
    // set it up and to read its records.
    CountingRun* Install(int runs) {
        auto* run = new CountingRun(&decay.model(), runs);
        EXPECT_EQ(decay.model().SetMultipleRun(run), 1);
        return run;
    }
    void Start() {
        StartMultipleRunSimulationWithHwnd(decay.host.Index(), decay.host.Notify().Handle(),
                                           host::HostModel::kRunEndMessage);
    }
    host::DecayModel decay{0.5, 0.5};
};

TEST_F(MultipleRuns, EveryRunAskedForRunsToItsEndOnTheModelsThread) {
    ASSERT_TRUE(decay.ok);
    CountingRun* run = Install(3);
    Start();
    EXPECT_EQ(decay.host.WaitForRunEnd(), 0);
    EXPECT_EQ(run->Results(), (std::vector<int>{1, 1, 1}));
    const std::vector<std::thread::id> threads = run->Threads();
    ASSERT_EQ(threads.size(), 3u);
    // All ids must be equal and differ from the test's own thread, as the simulations belong on
    // the model's thread.
    for (const std::thread::id& id : threads) {
        EXPECT_NE(id, std::this_thread::get_id());
        EXPECT_EQ(id, threads[0]);
    }
    EXPECT_EQ(decay.model().GetMultipleRunBusy(), 0);
    EXPECT_EQ(decay.model().GetRunState(), kRunIdle);
    EXPECT_NEAR(decay.Time(), 0.5, 1e-9);
    // One run of 0.5 s at rate 0.5 gives exp(-0.25), about 0.779. Three runs that carried on from
    // each other would give exp(-0.75), about 0.472.
    EXPECT_NEAR(*decay.x, std::exp(-0.25), 1e-9) << "each run starts afresh";
    EXPECT_TRUE(decay.HasLine(L"Starting Multiple Run Simulation"));
    EXPECT_TRUE(decay.HasLine(L"Multiple Run Finished"));
    EXPECT_EQ(decay.CountLines(L"Starting Simulation"), 0) << "single runs of a multiple run start quietly";
    EXPECT_TRUE(decay.NoMoreEnds()) << "one end for the whole multiple run";
    EXPECT_EQ(decay.model().GetOutputPointsTotal(), 51) << "the points of the last run, 0 to 0.5";
}

TEST_F(MultipleRuns, TheSettingsSayWhetherPointsAreStoredAndTheCriterionAccumulated) {
    ASSERT_TRUE(decay.ok);
    struct Case {
        int resultVarUsage;
        int draw;
        int accumulated;  // per run: every output step, the last one included
        int points;       // of the last run
    };
    // Usages 1 and 4 accumulate, 0 and 5 do not. A run of 0.5 s in steps of 0.01 s has 51 points;
    // the start point is not accumulated, which leaves 50. Without drawing only the start point is
    // stored, yet the criterion still sees all 50 steps.
    const Case cases[] = {{0, 1, 0, 51}, {1, 1, 50, 51}, {4, 0, 50, 1}, {5, 1, 0, 51}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "usage " << c.resultVarUsage << ", draw " << c.draw);
        // A new run for each case, so that its count starts at 0; two simulations then give twice
        // the count per run.
        CountingRun* run = Install(2);
        run->GetSettings()->ResultVarUsage = c.resultVarUsage;
        run->GetSettings()->DrawDuringSimulation = c.draw;
        Start();
        EXPECT_EQ(decay.host.WaitForRunEnd(), 0);
        EXPECT_EQ(run->Results(), (std::vector<int>{1, 1}));
        EXPECT_EQ(run->accumulated.load(), 2 * c.accumulated);
        EXPECT_EQ(decay.model().GetOutputPointsTotal(), c.points) << "the first point is stored by every run";
    }
}

TEST_F(MultipleRuns, AMultipleRunThatThrowsIsLoggedAndClearsTheStoredRuns) {
    ASSERT_TRUE(decay.ok);
    struct Case {
        int what;
        const wchar_t* logged;
    };
    const Case cases[] = {{0, L"the sweep broke"},
                          {1, L"Exception Raised: Unknown exception during multiple run simulation"}};
    for (const Case& c : cases) {
        CountingRun* run = Install(3);
        run->throwAfter = 1;
        run->throwWhat = c.what;
        // Counted beforehand, so that only a line added by this case satisfies the check below.
        const int errors = decay.CountLines(c.logged);
        Start();
        EXPECT_EQ(decay.host.WaitForRunEnd(), 0);
        // Of the three simulations asked for only the first took place: the exception left the
        // loop.
        EXPECT_EQ(run->Results(), (std::vector<int>{1}));
        EXPECT_EQ(decay.CountLines(c.logged), errors + 1);
        EXPECT_TRUE(decay.HasLine(L"Multiple Run Finished"));
        EXPECT_EQ(decay.model().GetMultipleRunBusy(), 0);
        EXPECT_EQ(decay.model().GetRunState(), kRunIdle);
        std::vector<double> stored;
        // Either answer will do for cleared runs: no values to be had, or an empty list.
        if (decay.model().Scripting().GetStoredValues(MyString(L"x"), stored)) {
            EXPECT_TRUE(stored.empty()) << "runs cleared";
        }
    }
}

TEST_F(MultipleRuns, RequestsWhileItGoesPostNothingAndAStopEndsIt) {
    // A model of its own in place of the fixture's: 500 s in steps of 0.01 s are 50,000 steps,
    // enough for the run to be still going while the requests below are made.
    host::DecayModel slow(0.004, 500.0, L"slow");
    ASSERT_TRUE(slow.ok);
    auto* run = new CountingRun(&slow.model(), 5);
    ASSERT_EQ(slow.model().SetMultipleRun(run), 1);
    StartMultipleRunSimulationWithHwnd(slow.host.Index(), slow.host.Notify().Handle(), host::HostModel::kRunEndMessage);
    ASSERT_TRUE(slow.WaitForState(kRunRunning));
    EXPECT_EQ(slow.model().GetMultipleRunBusy(), 1);
    EXPECT_EQ(slow.model().SetMultipleRun(nullptr), 0) << "not replaced while it runs";
    // A second multiple run and a plain run are refused.
    StartMultipleRunSimulationWithHwnd(slow.host.Index(), slow.host.Notify().Handle(), host::HostModel::kRunEndMessage);
    slow.host.Start();
    EXPECT_EQ(StopSimulation(slow.host.Index()), 1);
    // A stopped multiple run ends with code 0, where a stopped single run ends with 1.
    EXPECT_EQ(slow.host.WaitForRunEnd(), 0);
    EXPECT_EQ(run->Results(), (std::vector<int>{0})) << "the stopped run did not reach its end; no run followed";
    // The two refused requests must not have posted ends of their own.
    EXPECT_TRUE(slow.NoMoreEnds());
    EXPECT_EQ(slow.model().GetMultipleRunBusy(), 0);
    EXPECT_EQ(slow.model().GetRunState(), kRunIdle);
}

// ---- Co-simulation and MATLAB ----

TEST(CoSimulationStart, TheComputedValuesAreClearedAsTheModelSays) {
    struct Case {
        int clear;
        bool nan;
        double value;
    };
    // With 0 the variable becomes NaN, with 1 it becomes 0, and with 2 it keeps the 7.0 it was
    // given.
    const Case cases[] = {{0, true, 0.0}, {1, false, 0.0}, {2, false, 7.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clear);
        host::DecayModel decay(0.5, 1.0);
        ASSERT_TRUE(decay.ok);
        Model& model = decay.model();
        // A run variable that no instruction writes.
        double v = 7.0;
        // The model works on the test's own variable through this pointer, so the effect of the
        // initialisation can be read straight from v.
        ASSERT_EQ(decay.host.Declare(L"v", 'V', &v), &v);
        model.Settings().SetClearVarsAtStart(c.clear);
        ASSERT_EQ(model.RequestInitializeCoSimulation(), 1);
        // Handled in posting order: once the evaluation posted after it has
        // run, so has the initialisation.
        ASSERT_EQ(model.CalculateModelOnce(0), 1);
        // NaN is unequal to everything, itself included, so it needs a check of its own.
        if (c.nan) {
            EXPECT_TRUE(std::isnan(v)) << v;
        } else {
            EXPECT_EQ(v, c.value);
        }
    }
}

TEST(Matlab, WithoutABridgeTheConnectionIsReportedAsStartingAndWithoutSimulatorAsMissing) {
    // No bridge: an empty folder in place of the one beside the library,
    // until the models (and their starts) are gone.
    struct NoBridges {
        // The folder is a member and so exists before this body runs. The destructor's body
        // likewise runs before the folder is removed, so the setting never names a deleted folder.
        NoBridges() { SetMatlabBridgeFolder(platform::Utf8ToWide(folder.path()).c_str()); }
        ~NoBridges() { SetMatlabBridgeFolder(nullptr); }
        testing_support::TempDir folder;
    } noBridges;
    host::DecayModel decay(0.5, 1.0);
    ASSERT_TRUE(decay.ok);
    decay.model().StartMatlab();
    EXPECT_TRUE(WaitForLine(decay.host.Notify(), L"Starting Matlab Connection"));

    // Made without the host's set-up that DecayModel brings, so this model has no simulator to
    // hand to MATLAB.
    const int bare = CreateModel(L"bare");
    ASSERT_GE(bare, 0);
    host::NotifyWindow notify;
    // The bare model has no window yet; without this one its log line could not be seen here.
    SetModelNofityWindowHandle(bare, notify.Handle());
    GetModelFromIndex(bare)->StartMatlab();
    EXPECT_TRUE(WaitForLine(notify, L"Not getting handle to the Simulator"));
    // No DecayModel owns this model, so it is cleared by hand, while its window and the empty
    // bridge folder still exist.
    ClearModel(bare);
}

}  // namespace
