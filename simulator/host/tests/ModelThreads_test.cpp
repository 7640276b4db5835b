// Threads meeting at the model table, the simulation lock and the log ring
// while two model threads run (also run under ThreadSanitizer).

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "engine/EngineExports.h"
#include "engine/IntegrationMethod.h"
#include "engine/SimulatorTable.h"
#include "host/HostExports.h"
#include "host/HostModel.h"
#include "host/ModelTable.h"
#include "host/PlotExports.h"
#include "host/SimulationExports.h"
#include "host/VariableExports.h"
#include "model/LogRing.h"
#include "model/Model.h"
#include "model/ModelMessages.h"
#include "model/SimulationLock.h"
#include "plot/PlotManagerTable.h"

namespace {

TEST(ModelThreads, LoggingLockingLookingUpAndClearingTogetherAreSafe) {
    host::HostModel first(L"first");
    host::HostModel second(L"second");
    ASSERT_TRUE(first.Valid());
    ASSERT_TRUE(second.Valid());
    const int indexes[] = {first.Index(), second.Index()};
    std::atomic<bool> stop{false};
    std::atomic<int> logged{0};
    std::vector<std::thread> threads;

    // Loggers: the engine's route and the model's own.
    for (int t = 0; t < 2; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < 200 && !stop.load(); ++i) {
                std::wstring text = L"message " + std::to_wstring(t) + L"." + std::to_wstring(i);
                if (ModelMessageCallback(indexes[t], kModelLogWarning, text.c_str())) ++logged;
                (void)GetLogMessage(i % kLogRingSlots);
            }
        });
    }
    // Lockers on both models.
    threads.emplace_back([&] {
        for (int i = 0; i < 50 && !stop.load(); ++i) {
            ModelHolder model = GetModelFromIndex(indexes[i % 2]);
            if (!model) continue;
            SimulationLock* lock = model->LockSimulationWhenIdle(SIMULATION_LOCK_SOURCE);
            Model::UnlockSimulation(lock);
            SimulationLock mine;
            model->TryLockWhenIdle(SIMULATION_LOCK_SOURCE, mine);
        }
    });
    // Look-ups and posts to the model threads while one model is cleared.
    threads.emplace_back([&] {
        for (int i = 0; i < 500 && !stop.load(); ++i) {
            for (int index : indexes) {
                ModelHolder model = GetModelFromIndex(index);
                if (!model) continue;
                GetModelIndex(model);
                model->PostThreadMessage(ModelMessageId(ModelMessage::GLSetBounds), 0, 0);
                (void)model->GetModelName();
            }
        }
    });
    threads.emplace_back([&] {
        ::Sleep(20);
        ClearModel(indexes[0]);
    });

    // The host's thread keeps answering its notify windows meanwhile.
    for (int i = 0; i < 100; ++i) {
        first.Notify().Pump();
        second.Notify().Pump();
        ::Sleep(2);
    }
    stop.store(true);
    for (auto& thread : threads) thread.join();
    EXPECT_FALSE(GetModelFromIndex(indexes[0]));
    EXPECT_TRUE(GetModelFromIndex(indexes[1]));
    EXPECT_GT(logged.load(), 0);
    second.Notify().Pump();
    EXPECT_FALSE(second.Notify().Messages().empty());
}

// The plot manager handle of a model, -1 without one.
int PlotManagerHandleOfModel(int index) {
    ModelHolder model = GetModelFromIndex(index);
    return model ? model->GetPlotManagerIndex() : -1;
}

// How long the stress test below runs: a few seconds in the normal suite,
// longer with VELTRA_STRESS_SECONDS (a minute under the thread sanitizer).
int StressSeconds() {
    const char* text = std::getenv("VELTRA_STRESS_SECONDS");
    const int seconds = text ? std::atoi(text) : 0;
    return seconds > 0 ? seconds : 3;
}

constexpr UINT kEndMessage = WM_APP + 0x47;

// One host thread's life of models: a simulator with a method, a model
// made either with the simulator (its own plot manager) or bare with a plot
// manager handed over, x' = -a x declared and run with a reply window; the
// run is waited for or cleared while it runs; then the model, and after it
// the simulator, are cleared. Counts what went wrong.
struct HostThread {
    // Read by the test's thread while the host thread counts.
    std::atomic<int> runs{0};
    std::atomic<int> cleared{0};
    int wrongEnds = 0;
    int failures = 0;

    void Life(int seed, std::atomic<bool>& stop) {
        host::NotifyWindow notify;
        for (int n = 0; !stop.load(); ++n) {
            const bool handOver = (seed + n) % 2 == 0;
            const bool clearWhileRunning = (seed + n) % 3 == 0;
            const int sim = CreateSimulator();
            const int method = CreateRungeKutta4(sim);
            SetIntegrationMethod(sim, method);
            MyString key(L"stepsize"), value(L"0.001");
            if (IntegrationMethod* m = GetIntegrationMethod(method)) m->GetOrSetSetting(key, value);
            int index = -1;
            int plots = -1;
            if (handOver) {
                index = CreateModel(L"handed over");
                plots = CreatePlotManager();
                if (SetSimulatorAndPlotManager(index, sim, plots) != 1) ++failures;
            } else {
                index = CreateModelWithSimulator(L"with simulator", sim);
                plots = PlotManagerHandleOfModel(index);
            }
            SetModelNofityWindowHandle(index, notify.Handle());
            double minusA = -0.5;
            double* x = nullptr;
            double* rate = nullptr;
            if (ModelAllocateStatesAndRates(index, 1, 0, 0, 0) == 1) {
                x = AddVariable(index, L"x", 's', 0, nullptr, 1, nullptr, nullptr);
                rate = AddVariable(index, L"dx", 'R', 0, nullptr, 0, nullptr, nullptr);
                AddVariable(index, L"minus a", 'P', 0, &minusA, 0, nullptr, nullptr);
            }
            if (!x || !rate) {
                ++failures;
            } else {
                AddDynamicInstruction(sim, L"mul", rate, &minusA, x, 1);
                GetInitialStates(sim)[0] = 1.0;
                InitializeSimulatorTime(sim, 0.0, clearWhileRunning ? 1000.0 : 0.5);
                StartSimulationWithHwnd(index, notify.Handle(), kEndMessage);
                // What a host reads meanwhile.
                for (int i = 0; i < 5; ++i) {
                    (void)PlotManagerHasPlotData(plots);
                    (void)PlotManagerGetVariableDataRunCount(plots, L"time");
                    (void)GetPlotIsGraphPlot(index, 0);
                    (void)GetSimulatorCurrentTime(sim);
                    notify.Pump();
                }
                if (clearWhileRunning) {
                    ClearModel(index);
                    index = -1;
                    ++cleared;
                }
                const int ends = WaitForEnds(notify, clearWhileRunning ? 0 : 30000);
                if (ends != 1) ++wrongEnds;
                ++runs;
            }
            if (index >= 0) ClearModel(index);
            // The model cleared its manager: the handle names none, or
            // another thread's manager since.
            ClearIntegrationMethodsWithSimulator(sim);
            ClearSimulator(sim);
        }
    }

    // The end messages that arrive within the time-out (and a moment after
    // the first, for a second one that should not come).
    static int WaitForEnds(host::NotifyWindow& notify, DWORD timeoutMs) {
        const auto count = [&] {
            int ends = 0;
            for (const auto& m : notify.Messages()) ends += m.message == kEndMessage ? 1 : 0;
            return ends;
        };
        const DWORD start = ::GetTickCount();
        while (count() == 0 && ::GetTickCount() - start <= timeoutMs) {
            notify.Pump();
            ::Sleep(1);
        }
        for (int i = 0; i < 20; ++i) {
            notify.Pump();
            ::Sleep(1);
        }
        const int ends = count();
        notify.ClearMessages();
        return ends;
    }
};

TEST(ModelThreads, EightHostsCreateRunAndClearModelsWithTheirPlotManagersAtOnce) {
    constexpr int kThreads = 8;
    std::atomic<bool> stop{false};
    std::vector<HostThread> hosts(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) threads.emplace_back([&, t] { hosts[t].Life(t, stop); });
    std::this_thread::sleep_for(std::chrono::seconds(StressSeconds()));
    // On a loaded machine the threads may not yet have done what the test
    // asks of them (more runs than threads, one cleared while it ran): it
    // waits for that, not for a time.
    const auto total = [&](std::atomic<int> HostThread::*count) {
        int sum = 0;
        for (const HostThread& h : hosts) sum += (h.*count).load();
        return sum;
    };
    while (total(&HostThread::runs) <= kThreads || total(&HostThread::cleared) == 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    stop.store(true);
    for (auto& thread : threads) thread.join();
    int runs = 0, cleared = 0;
    for (const HostThread& h : hosts) {
        EXPECT_EQ(h.failures, 0);
        EXPECT_EQ(h.wrongEnds, 0) << "every run ends with exactly one end message";
        runs += h.runs.load();
        cleared += h.cleared.load();
    }
    EXPECT_GT(runs, kThreads);
    EXPECT_GT(cleared, 0);
}

TEST(ModelThreads, AModelWhosePlotManagerWasClearedBehindItsBackNeverUsesTheOneThatTakesTheHandle) {
    host::HostModel host(L"robbed");
    ASSERT_TRUE(host.Valid());
    ASSERT_GE(host.Simulator().UseMethod("RungeKutta4", 0.01), 0);
    ASSERT_TRUE(host.Allocate(1));
    host::ModelBuilder builder(host);
    double* x = builder.DeclareState(L"x");
    double* rate = builder.DeclareRate(L"dx");
    builder.Dynamic(L"mul", rate, builder.DeclareParameter(L"minus a", -0.5), x);
    builder.SetInitial(0, 1.0);
    ASSERT_TRUE(host.Simulator().Initialize(0.0, 0.5));
    const int handle = PlotManagerHandleOfModel(host.Index());
    ASSERT_GE(handle, 0);
    // The model's manager is cleared by someone else, and the handle taken
    // by a manager of another host.
    ClearPlotManager(handle);
    const int other = CreatePlotManager();
    ASSERT_EQ(other, handle);
    const PlotManagerRef others = LockPlotManager(other);
    EXPECT_EQ(PlotManagerHandleOfModel(host.Index()), -1);
    EXPECT_EQ(host.Run(), 0) << "the run goes on without plots";
    EXPECT_EQ(PlotManagerHasPlotData(other), 0);
    EXPECT_EQ(PlotManagerGetVariableDataRunCount(other, L"time"), -1) << "nothing registered in the other manager";
    host.ClearModel();
    EXPECT_EQ(LockPlotManager(other), others) << "the model's clearing leaves the other manager alone";
    ClearPlotManager(other);
}

TEST(ModelThreads, AHandedOverPlotManagerGoesWithTheModel) {
    host::HostSimulator simulator;
    const int index = CreateModel(L"bare");
    ASSERT_GE(index, 0);
    const int plots = CreatePlotManager();
    ASSERT_EQ(SetSimulatorAndPlotManager(index, simulator.Index(), plots), 1);
    EXPECT_EQ(PlotManagerHandleOfModel(index), plots);
    const PlotManagerRef manager = LockPlotManager(plots);
    ClearModel(index);
    EXPECT_FALSE(LockPlotManager(plots)) << "cleared with the model";
    EXPECT_EQ(manager.use_count(), 1) << "nobody but this test holds it any more";
    // A manager replaced by a later hand-over is the host's again.
    const int again = CreateModel(L"bare again");
    const int first = CreatePlotManager();
    const int second = CreatePlotManager();
    ASSERT_EQ(SetSimulatorAndPlotManager(again, simulator.Index(), first), 1);
    ASSERT_EQ(SetSimulatorAndPlotManager(again, simulator.Index(), second), 1);
    ClearModel(again);
    EXPECT_TRUE(LockPlotManager(first));
    EXPECT_FALSE(LockPlotManager(second));
    ClearPlotManager(first);
}

}  // namespace

// A host thread sets a simulator's run times while another polls its current
// time: both go through the simulation lock, so the poll reads a whole value
// (ThreadSanitizer sees no race).
TEST(ModelThreads, SettingTheRunTimesWhileAnotherThreadPollsTheTimeIsSafe) {
    const int sim = CreateSimulator();
    ASSERT_GE(sim, 0);
    std::atomic<bool> done{false};
    std::atomic<int> oddTimes{0};
    std::thread poller([&] {
        while (!done.load()) {
            const double t = GetSimulatorCurrentTime(sim);
            if (t != 0.0 && t != 1.0) ++oddTimes;
        }
    });
    for (int i = 0; i < 2000; ++i) (void)InitializeSimulatorTime(sim, double(i % 2), 2.0);
    done = true;
    poller.join();
    EXPECT_EQ(oddTimes.load(), 0);
    EXPECT_EQ(GetSimulatorCurrentTime(sim), 1.0);
    ClearSimulator(sim);
}
