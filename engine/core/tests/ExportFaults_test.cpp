// Exports given counts and times they cannot honour, and called from several
// threads: they refuse clearly and change nothing, and texts they return
// belong to the calling thread.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <atomic>
#include <climits>
#include <cwchar>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "engine/ContinuousSystem.h"
#include "engine/EngineExports.h"
#include "engine/IntegrationMethod.h"
#include "engine/Simulator.h"
#include "engine/SimulatorTable.h"
#include "platform/msgbox.h"

namespace {

class ExportFaults : public ::testing::Test {
protected:
    void SetUp() override {
        previous = platform::SetMessageBoxHook([this](HWND, const std::wstring& text, const std::wstring&, UINT) {
            shown.push_back(text);
            return IDOK;
        });
    }
    void TearDown() override {
        ClearAllIntegrationMethods();
        ClearAllSimulators();
        platform::SetMessageBoxHook(previous);
    }
    std::wstring LastShown() const { return shown.empty() ? std::wstring() : shown.back(); }

    std::vector<std::wstring> shown;
    platform::MessageBoxHook previous;
};

// Limits this process's address space to what it uses now and `room`
// bytes more, so that a larger allocation fails; false when that cannot be
// done.
bool LimitAddressSpace(size_t room) {
    std::FILE* statm = std::fopen("/proc/self/statm", "r");
    if (!statm) return false;
    unsigned long pages = 0;
    const bool read = std::fscanf(statm, "%lu", &pages) == 1;
    std::fclose(statm);
    if (!read) return false;
    rlimit limit{};
    limit.rlim_cur = limit.rlim_max = pages * 4096UL + room;
    return setrlimit(RLIMIT_AS, &limit) == 0;
}

}  // namespace

TEST_F(ExportFaults, ImpossibleCountsAreRefusedAndChangeNothing) {
    const int s = CreateSimulator();
    ASSERT_EQ(1, AllocateStatesAndRates(s, 3, 0, 0, 0));
    ASSERT_EQ(0, CreateDiscreteSystem(s, L"sampler", 0));
    ASSERT_EQ(1, AllocateDiscreteStatesAndRates(s, 0, 2));
    for (int count : {INT_MAX, -1, (1 << 24) + 1}) {
        SCOPED_TRACE(count);
        EXPECT_EQ(0, AllocateDiscreteStatesAndRates(s, 0, count));
        EXPECT_EQ(2, GetNrOfDiscreteStates(s, 0));
        EXPECT_NE(nullptr, GetDiscreteStates(s, 0));
    }
    // More states than a variable may have elements, or a count that
    // cannot be.
    for (int count : {(1 << 24) + 1, INT_MAX, -1}) {
        SCOPED_TRACE(count);
        EXPECT_EQ(0, AllocateStatesAndRates(s, count, 0, 0, 0));
        EXPECT_EQ(3, GetNrOfIndepStates(s));
        EXPECT_NE(nullptr, GetIndepStates(s));
    }
    EXPECT_EQ(0, AllocateStatesAndRates(s, INT_MAX, INT_MAX, 0, 0));
    EXPECT_EQ(3, GetNrOfIndepStates(s));
    // A state variable whose saved copy would overflow is refused.
    double x = 1.0;
    AddStateVariable(s, &x, INT_MAX);
    EXPECT_NE(std::wstring::npos, LastShown().find(L"state variable"));
}

TEST_F(ExportFaults, NoStepWithoutASuccessfulInitialisation) {
    const int s = CreateSimulator();
    SetIntegrationMethod(s, CreateEulerMethod(s));
    ASSERT_EQ(1, AllocateStatesAndRates(s, 1, 0, 0, 0));
    EXPECT_EQ(0, SimulatorStep(s));  // never initialised
    EXPECT_EQ(0, InitializeSimulatorTime(s, 2.0, 1.0));
    const std::wstring reversed = LastShown();
    EXPECT_FALSE(reversed.empty());
    for (int i = 0; i < 3; ++i) EXPECT_EQ(0, SimulatorStep(s));
    // Times that are not finite are refused with the text of a reversed pair.
    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    const double pairs[][2] = {{nan, 1.0}, {0.0, nan}, {0.0, inf}, {-inf, 1.0}};
    for (const auto& pair : pairs) {
        SCOPED_TRACE(std::to_string(pair[0]) + " " + std::to_string(pair[1]));
        EXPECT_EQ(0, InitializeSimulatorTime(s, pair[0], pair[1]));
        EXPECT_EQ(reversed, LastShown());
        EXPECT_EQ(0, SimulatorStep(s));
    }
    // A sound pair initialises, and a later failed one takes that back.
    ASSERT_EQ(1, InitializeSimulatorTime(s, 0.0, 1.0));
    EXPECT_NE(0, SimulatorStep(s));
    EXPECT_EQ(0, InitializeSimulatorTime(s, nan, 1.0));
    EXPECT_EQ(0, SimulatorStep(s));
}

TEST_F(ExportFaults, MethodNamesBelongToTheCallingThread) {
    const int euler = CreateSimulator(), rk4 = CreateSimulator(), bdf = CreateSimulator(), rk8 = CreateSimulator();
    SetIntegrationMethod(euler, CreateEulerMethod(euler));
    SetIntegrationMethod(rk4, CreateRungeKutta4(rk4));
    SetIntegrationMethod(bdf, CreateBDFMethod(bdf));
    SetIntegrationMethod(rk8, CreateRungeKutta8(rk8));
    std::atomic<int> wrong{0};
    std::vector<std::thread> threads;
    for (int s : {euler, rk4, bdf, rk8}) {
        threads.emplace_back([s, &wrong] {
            const std::wstring expected = GetIntegrationMethodName(s);
            for (int i = 0; i < 3000; ++i) {
                const wchar_t* name = GetIntegrationMethodName(s);
                if (expected != name) ++wrong;
            }
        });
    }
    for (std::thread& t : threads) t.join();
    EXPECT_EQ(0, wrong.load());
    const std::wstring first = GetIntegrationMethodName(euler);
    EXPECT_NE(first, GetIntegrationMethodName(rk4));
}

TEST_F(ExportFaults, AHeldSimulatorAndItsMethodsOutliveAClear) {
    const int s = CreateSimulator();
    const int m = CreateEulerMethod(s);
    SetIntegrationMethod(s, m);
    ASSERT_EQ(1, AllocateStatesAndRates(s, 2, 0, 0, 0));
    SimulatorHold hold = HoldSimulator(s);
    ASSERT_TRUE(hold);
    IntegrationMethod* current = GetIntegrationMethod(m);
    ASSERT_NE(nullptr, current);

    ClearIntegrationMethod(m);
    ClearSimulator(s);
    // New callers find both slots cleared ...
    EXPECT_FALSE(HoldSimulator(s));
    EXPECT_EQ(nullptr, GetIntegrationMethod(m));
    EXPECT_EQ(0, GetNrOfIndepStates(s));
    EXPECT_EQ(nullptr, GetIntegrationMethodName(s));
    // ... while the holder still has the simulator with its current method.
    EXPECT_EQ(current, hold->GetIntegrationMethod());
    EXPECT_EQ(2, hold->GetContinuousSystem()->GetModelCounts().independent);
    EXPECT_EQ(hold.get(), current->GetSimulator());
    hold.Release(); // the last holder deletes them (the leak checker sees it)
    EXPECT_FALSE(hold);

    // A method cleared while its simulator is held stops being current when
    // the holder lets go; the simulator stays.
    const int t = CreateSimulator();
    SetIntegrationMethod(t, CreateRungeKutta4(t));
    SimulatorHold user = HoldSimulator(t);
    ClearIntegrationMethodsWithSimulator(t);
    EXPECT_NE(nullptr, user->GetIntegrationMethod());
    user.Release();
    EXPECT_EQ(std::wstring(), GetIntegrationMethodName(t));
}

// The thread that steps a run keeps its simulator from step to step: a clear
// on that thread still deletes the method at once, a clear on another thread
// ends the run at its next step, and two runs stepped in turn on one thread
// each go on where they were.
TEST_F(ExportFaults, ARunStepsOnUntilItsSimulatorOrMethodIsCleared) {
    auto start = [](int& method) {
        const int s = CreateSimulator();
        method = CreateEulerMethod(s);
        SetIntegrationMethod(s, method);
        if (AllocateStatesAndRates(s, 1, 0, 0, 0) != 1 || InitializeSimulatorTime(s, 0.0, 1.0) != 1) return -1;
        return s;
    };
    int m = -1;
    const int s = start(m);
    ASSERT_GE(s, 0);
    ASSERT_EQ(1, SimulatorStep(s));
    ClearIntegrationMethod(m);
    EXPECT_EQ(nullptr, GetIntegrationMethod(m));
    EXPECT_EQ(0, SimulatorStep(s)) << "the step after its method was cleared";
    EXPECT_NE(std::wstring::npos, LastShown().find(L"No integration method")) << LastShown();

    // Cleared by another thread between two steps of this one.
    int n = -1;
    const int t = start(n);
    ASSERT_GE(t, 0);
    for (int i = 0; i < 3; ++i) ASSERT_EQ(1, SimulatorStep(t));
    std::thread([t] { ClearSimulator(t); }).join();
    EXPECT_EQ(0, SimulatorStep(t)) << "the step after its simulator was cleared";
    EXPECT_EQ(0, SimulatorStep(t));

    // Two runs in turn end as each does alone.
    int a = -1, b = -1, c = -1;
    const int first = start(a), second = start(b), alone = start(c);
    ASSERT_GE(first, 0);
    ASSERT_GE(second, 0);
    ASSERT_GE(alone, 0);
    int steps = 0, results[2] = {1, 1};
    while ((results[0] == 1 || results[1] == 1) && ++steps < 100000) {
        if (results[0] == 1) results[0] = SimulatorStep(first);
        if (results[1] == 1 && steps % 3 != 0) results[1] = SimulatorStep(second);
    }
    int aloneSteps = 1;
    while (SimulatorStep(alone) == 1) ++aloneSteps;
    EXPECT_EQ(2, results[0]);
    EXPECT_EQ(2, results[1]);
    EXPECT_EQ(GetSimulatorCurrentTime(alone), GetSimulatorCurrentTime(first));
    EXPECT_EQ(GetSimulatorCurrentTime(alone), GetSimulatorCurrentTime(second));
    EXPECT_GT(aloneSteps, 10);
}

// Runs stepped on threads of their own while another thread clears their
// simulators: each run ends at a clear, and no call uses a freed object
// (run under the address and thread sanitizers).
TEST_F(ExportFaults, ClearingARunThatAnotherThreadStepsIsSafe) {
    constexpr int kWorkers = 3;
    constexpr int kRounds = 20;
    std::atomic<int> published[kWorkers];
    for (std::atomic<int>& p : published) p = -1;
    std::atomic<int> running{kWorkers};
    std::atomic<int> unended{0};
    std::vector<std::thread> threads;
    for (int w = 0; w < kWorkers; ++w) {
        threads.emplace_back([&published, &running, &unended, w] {
            for (int round = 0; round < kRounds; ++round) {
                const int s = CreateSimulator();
                SetIntegrationMethod(s, CreateEulerMethod(s));
                if (AllocateStatesAndRates(s, 4, 0, 0, 0) != 1 || InitializeSimulatorTime(s, 0.0, 1e9) != 1) {
                    ++unended;
                    continue;
                }
                published[w] = s;
                // A run far too long to end by itself: it ends at the clear.
                int steps = 0;
                while (SimulatorStep(s) == 1 && ++steps < 10000000) {
                }
                if (steps >= 10000000) ++unended;
            }
            --running;
        });
    }
    threads.emplace_back([&published, &running] {
        while (running > 0) {
            for (std::atomic<int>& p : published) {
                const int s = p.exchange(-1);
                if (s >= 0) ClearSimulator(s);
            }
            std::this_thread::yield();
        }
    });
    for (std::thread& t : threads)
        t.join();
    EXPECT_EQ(0, unended.load());
}

// Threads use simulators of their own through the exports while another
// thread clears them and their methods: no call uses a freed object (run
// under the address and thread sanitizers).
TEST_F(ExportFaults, ClearingWhileAnotherThreadUsesTheSimulatorIsSafe) {
    constexpr int kWorkers = 3;
    constexpr int kRounds = 40;
    struct Published {
        std::atomic<int> simulator{-1};
        std::atomic<int> method{-1};
    };
    Published published[kWorkers];
    std::atomic<int> running{kWorkers};
    std::vector<std::thread> threads;
    for (int w = 0; w < kWorkers; ++w) {
        threads.emplace_back([&published, &running, w] {
            for (int round = 0; round < kRounds; ++round) {
                const int s = CreateSimulator();
                const int m = CreateEulerMethod(s);
                SetIntegrationMethod(s, m);
                published[w].method = m;
                published[w].simulator = s;
                // Until the clear is seen, or a bounded number of calls.
                for (int call = 0; call < 200; ++call) {
                    if (!AllocateStatesAndRates(s, 64 + call % 7, 0, 0, 0)) break;
                    // (The vector's address is the caller's to use only
                    // while it keeps the simulator.)
                    GetIndepStates(s);
                    GetNrOfIndepStates(s);
                    GetIntegrationMethodName(s);
                    GetIntegrationMethod(m);
                    LoadRunSpecs(s, nullptr);
                    SimulatorStep(s);
                }
            }
            --running;
        });
    }
    threads.emplace_back([&published, &running] {
        int turn = 0;
        while (running > 0) {
            for (Published& p : published) {
                const int s = p.simulator.exchange(-1);
                const int m = p.method.exchange(-1);
                if (s < 0) continue;
                if (turn++ % 2) ClearIntegrationMethod(m);
                ClearSimulator(s);
            }
            std::this_thread::yield();
        }
    });
    for (std::thread& t : threads)
        t.join();
}

// Allocations that fail part of the way (the address space limited in a
// child process) change nothing: the counts and vectors stay, and a mapping
// that cannot be laid out ends the run with an error. The sanitizers keep
// address space of their own, so the case runs only in a plain build.
TEST_F(ExportFaults, FailedAllocationsChangeNothing) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the sanitizers' allocators do not run under an address-space limit";
#else
    EXPECT_EXIT(
        {
            const int s = CreateSimulator();
            if (AllocateStatesAndRates(s, 3, 0, 0, 0) != 1 || CreateDiscreteSystem(s, L"sampler", 0) != 0 ||
                AllocateDiscreteStatesAndRates(s, 0, 2) != 1)
                std::_Exit(2);
            double* states = GetIndepStates(s);
            double* discrete = GetDiscreteStates(s, 0);
            // Room for a few of the 100 MB vectors, never for all of them.
            if (!LimitAddressSpace(size_t(300) << 20)) std::_Exit(3);
            const int big = 12500000;
            if (AllocateStatesAndRates(s, big, 0, 0, 0) != 0) std::_Exit(4);
            if (GetNrOfIndepStates(s) != 3 || GetIndepStates(s) != states) std::_Exit(5);
            if (AllocateDiscreteStatesAndRates(s, 0, big) != 0) std::_Exit(6);
            if (GetNrOfDiscreteStates(s, 0) != 2 || GetDiscreteStates(s, 0) != discrete) std::_Exit(7);
            // A state mapper whose working vectors cannot be had.
            HoldSimulator(s)->GetContinuousSystem()->AddStateMapper(big, 0, 0, 0);
            if (HoldSimulator(s)->GetContinuousSystem()->MapStates() != 0) std::_Exit(8);
            if (HoldSimulator(s)->finishRequest != 1 || GetIndepStates(s) != states) std::_Exit(9);
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(0), "");
#endif
}
