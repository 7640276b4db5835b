#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "testing/engine/EngineTestSupport.h"
#include "engine/ContinuousSystem.h"
#include "engine/DelayInstructions.h"
#include "engine/DynamicStateMapper.h"
#include "engine/InstructionBlock.h"

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();

} // namespace

class DelayInstructions : public EngineTest {
protected:
    ContinuousSystem& cs() { return *sim.GetContinuousSystem(); }
    void RunDynamic() { cs().GetDynamicBlock()->Execute(); }
    void RunOutput() { cs().GetBlock(kContinuousOutputBlock)->Execute(); }
    void StartRun() {
        sim.initialEvaluationPending = 1;
        sim.initialising = 1;
        sim.majorStep = 1;
        sim.finishRequest = 0;
        sim.time = sim.startTime;
    }
};

TEST_F(DelayInstructions, DelayHoldsTheInputOfThePreviousOutputEvaluationAcrossStepsAndRollBacks) {
    double y = 0, u = 3, initial = 7;
    ASSERT_NE(sim.AddDynamicInstruction(L"delay", &y, &u, &initial, 5), nullptr);
    EXPECT_EQ(sim.delays.GetCount(), 1);
    EXPECT_EQ(sim.delaysPresent, 1);
    EXPECT_EQ(sim.needsAcceptedEvaluations, 1);
    // Run preparation puts one update member at the end of the output block.
    EXPECT_EQ(sim.InsertDelayUpdates(), 1);
    EXPECT_EQ(sim.delaysPresent, 0);
    EXPECT_EQ(sim.InsertDelayUpdates(), 0);
    EXPECT_EQ(cs().GetBlock(kContinuousOutputBlock)->GetCount(), 3);

    StartRun();
    RunDynamic();
    EXPECT_EQ(y, 7); // initial evaluation: the initial value
    RunOutput();     // samples u = 3
    sim.initialEvaluationPending = 0;
    sim.initialising = 0;
    sim.SaveDelayStates();

    // A step: the intermediate stages see the held input whatever u does.
    sim.majorStep = 0;
    u = 4;
    RunDynamic();
    EXPECT_EQ(y, 3);
    u = 5;
    RunDynamic();
    EXPECT_EQ(y, 3);
    sim.majorStep = 1;
    RunOutput(); // end of the step: samples u = 5
    sim.SaveDelayStates();
    RunDynamic();
    EXPECT_EQ(y, 5);

    // The next step samples 6, then the step is taken back.
    u = 6;
    RunOutput();
    RunDynamic();
    EXPECT_EQ(y, 6);
    sim.RollBackDelays(sim.time);
    RunDynamic();
    EXPECT_EQ(y, 5);

    // While a reset is pending the delay neither samples nor saves.
    sim.resetPending = 1;
    u = 9;
    RunOutput();
    sim.SaveDelayStates();
    RunDynamic();
    EXPECT_EQ(y, 5);
    sim.resetPending = 0;
    sim.RollBackDelays(sim.time);
    RunDynamic();
    EXPECT_EQ(y, 5);
}

TEST_F(DelayInstructions, DelayAndTransportDelayDoNotCheckTheirInput) {
    double y = 0, u = kNaN, initial = 1, tau = 1;
    delayInstruction delay(1, &y, &u, &initial, &sim);
    sim.initialEvaluationPending = 1;
    EXPECT_EQ(delay.ExecuteChecked(&sim), 2);
    EXPECT_EQ(y, 1);
    EXPECT_TRUE(CapturedTexts(kSimulatorError).empty());

    timeDelayInstruction tdl(1, &y, &u, &tau, &sim);
    EXPECT_EQ(tdl.ExecuteChecked(&sim), 2);
    EXPECT_TRUE(CapturedTexts(kSimulatorError).empty());

    // The initial value is checked.
    initial = kNaN;
    delay.lineNumber = 4;
    EXPECT_EQ(delay.ExecuteChecked(&sim), 0);
    EXPECT_EQ(CapturedTexts(kSimulatorError), std::vector<std::wstring>{L"Use of uninitialized variable"});
    EXPECT_EQ(sim.GetErrorLine(), 4);
}

TEST_F(DelayInstructions, TransportDelayInterpolatesInItsHistory) {
    struct Case {
        const char* what;
        std::vector<TimeDelaySample> history;
        int cursor;
        double time, tau;
        double expected;
    };
    const Case cases[] = {
        {"before start + tau", {{0, 5}}, 0, 0.5, 1, 0},
        {"empty history", {}, 0, 3, 1, 0},
        {"one sample, beyond it", {{0, 5}}, 0, 3, 1, 5},
        {"extrapolated beyond two samples", {{0, 0}, {1, 2}}, 0, 2.5, 1, 3},
        {"forward from the cursor", {{0, 0}, {1, 2}, {2, 6}}, 0, 2.5, 1, 4},
        {"backward from the cursor", {{0, 0}, {1, 2}, {2, 6}}, 2, 1.5, 1, 1},
        {"exactly on a sample", {{0, 0}, {1, 2}, {2, 6}}, 0, 2, 1, 2},
        {"exactly on a sample, backward", {{0, 0}, {1, 2}, {2, 6}}, 2, 2, 1, 2},
        {"before the oldest sample", {{1, 4}, {2, 6}}, 1, 1.5, 1, 0},
        {"repeated newest time", {{0, 0}, {1, 2}, {1, 2}}, 0, 3, 1, 4},
        {"only one distinct time", {{1, 3}, {1, 3}}, 0, 4, 1, 3},
        {"negative delay extrapolates", {{0, 0}, {1, 2}}, 0, 1, -1, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        double y = -1, u = 0, tau = c.tau;
        timeDelayInstruction tdl(1, &y, &u, &tau, &sim);
        tdl.history.assign(c.history.begin(), c.history.end());
        tdl.cursor = c.cursor;
        sim.time = c.time;
        EXPECT_EQ(tdl.ExecuteChecked(&sim), 2);
        EXPECT_NEAR(y, c.expected, 1e-12);
    }
    // The negative delay was warned about, with the line.
    EXPECT_EQ(CapturedTexts(kSimulatorWarning),
              std::vector<std::wstring>{L"Negative delay time detected in time delay function"});
}

TEST_F(DelayInstructions, ZeroDelayTimeStopsTheRun) {
    double y = 0, u = 1, tau = 0;
    timeDelayInstruction tdl(1, &y, &u, &tau, &sim);
    tdl.lineNumber = 9;
    EXPECT_EQ(tdl.ExecuteChecked(&sim), 0);
    EXPECT_EQ(CapturedTexts(kSimulatorError),
              std::vector<std::wstring>{L"Zero value given as delay time. This is not allowed."});
    EXPECT_EQ(sim.finishRequest, 1);
    EXPECT_EQ(sim.normalStop, 0);
    EXPECT_EQ(sim.GetErrorLine(), 9);
}

TEST_F(DelayInstructions, TransportDelayRecordsAtAcceptedPointsAndCutsBack) {
    double y = 0, u = 0, tau = 0.25;
    ASSERT_NE(sim.AddOutputInstruction(L"tdl", &y, &u, &tau, 3), nullptr);
    ASSERT_EQ(sim.timeDelays.GetCount(), 1);
    timeDelayInstruction* tdl = sim.timeDelays[0];
    EXPECT_EQ(sim.InsertDelayUpdates(), 1);
    EXPECT_EQ(sim.timeDelaysPresent, 0);

    // u = 2t, recorded by the update member at the end of the output block.
    StartRun();
    for (int k = 0; k <= 10; ++k) {
        sim.time = 0.125 * k;
        u = 2 * sim.time;
        RunOutput();
        if (k == 0) sim.initialEvaluationPending = 0;
        if (sim.time >= 0.25) {
            EXPECT_NEAR(y, 2 * (sim.time - 0.25), 1e-12) << "t = " << sim.time;
        }
    }
    EXPECT_EQ(tdl->GetSampleCount(), 11);
    // An intermediate evaluation records nothing.
    sim.majorStep = 0;
    sim.time = 1.3;
    RunOutput();
    EXPECT_EQ(tdl->GetSampleCount(), 11);

    // Rolling back to 0.75 drops the samples after it and keeps the one at it.
    tdl->CutBack(0.75);
    ASSERT_EQ(tdl->GetSampleCount(), 7);
    EXPECT_EQ(tdl->GetSample(6).time, 0.75);
    sim.RollBackDelays(0.0);
    EXPECT_EQ(tdl->GetSampleCount(), 1);
    sim.RollBackDelays(-1.0);
    EXPECT_EQ(tdl->GetSampleCount(), 0);

    // Run preparation empties the history.
    tdl->history.push_back({0, 1});
    tdl->trimCounter = 5;
    sim.ResetTimeDelays();
    EXPECT_EQ(tdl->GetSampleCount(), 0);
    EXPECT_EQ(tdl->trimCounter, 0);
}

TEST_F(DelayInstructions, TrimmingKeepsTheHistoryToTheDelayTime) {
    double y = 0, u = 0, tau = 0.5;
    timeDelayInstruction tdl(1, &y, &u, &tau, &sim);
    sim.majorStep = 1;
    size_t largest = 0;
    for (int k = 0; k <= 2000; ++k) {
        sim.time = 0.01 * k;
        u = std::sin(sim.time);
        tdl.Record();
        ASSERT_EQ(tdl.Execute(), 2);
        if (sim.time >= 0.5) {
            ASSERT_NEAR(y, std::sin(sim.time - 0.5), 1e-4) << "t = " << sim.time;
        }
        largest = std::max(largest, tdl.history.size());
    }
    // 50 samples span the delay; trimming every 100th evaluation keeps a
    // few more than that.
    EXPECT_LE(largest, 50u + 100u + 2u);
    EXPECT_GE(tdl.GetSampleCount(), 50);
    EXPECT_LE(tdl.GetSample(0).time, sim.time - 0.5);
}

TEST_F(DelayInstructions, DlyFollowsItsInputUnlessAResetIsPending) {
    struct Case {
        const char* what;
        int initialEvaluation, resetPending, restart;
        double expected;
    };
    const Case cases[] = {
        {"initial evaluation", 1, 0, 1, 7},
        {"plain evaluation", 0, 0, 0, 3},
        {"reset pending: frozen", 0, 1, 0, -1},
        {"reset pending in the restart evaluation", 0, 1, 1, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        double y = -1, u = 3, initial = 7;
        dlyInstruction dly(1, &y, &u, &initial, &sim);
        sim.initialEvaluationPending = c.initialEvaluation;
        sim.resetPending = c.resetPending;
        sim.initialising = c.restart;
        EXPECT_EQ(dly.ExecuteChecked(&sim), 2);
        EXPECT_EQ(y, c.expected);
    }
}

TEST_F(DelayInstructions, HoldTakesItsInitialValueThenItsInput) {
    double y = 0, u = 3, initial = 7;
    ASSERT_NE(sim.AddDynamicInstruction(L"hold", &y, &u, &initial, 2), nullptr);
    ASSERT_EQ(sim.holds.GetCount(), 1);
    sim.initialEvaluationPending = 1;
    sim.ExecuteHoldInstructions();
    EXPECT_EQ(y, 7);
    sim.initialEvaluationPending = 0;
    sim.ExecuteHoldInstructions();
    EXPECT_EQ(y, 3);
    u = 4;
    RunDynamic();
    EXPECT_EQ(y, 4);
}

TEST_F(DelayInstructions, ResintResetsTheIntegratedStateAtTheEventPoint) {
    // Two model states and one more of another party: the working states
    // are a vector of their own.
    ASSERT_EQ(cs().AllocateStates(2, 0, 0, 0), 1);
    ASSERT_GE(cs().AddStateMapper(1, 0, 0, 0), 0);
    ASSERT_EQ(cs().MapStates(), 1);
    double* model = cs().GetModelSlices().independentStates;
    double* working = cs().GetWorkingSlices().independentStates;
    ASSERT_NE(model, working);

    double condition = 0, value = 42;
    ASSERT_NE(sim.AddDynamicInstruction(L"resint", model + 1, &condition, &value, 8), nullptr);
    EXPECT_EQ(sim.eventsPresent, 1);
    sim.initialEvaluationPending = 0;
    sim.initialising = 0;

    // An intermediate stage or a false condition does nothing.
    sim.majorStep = 0;
    condition = 1;
    RunDynamic();
    sim.majorStep = 1;
    condition = 0;
    RunDynamic();
    EXPECT_EQ(sim.pendingReinitialisations.GetCount(), 0);
    EXPECT_EQ(sim.resetPending, 0);

    // The restart evaluation finds the integrated state behind the model's.
    sim.initialising = 1;
    condition = 1;
    RunDynamic();
    sim.initialising = 0;
    // Further accepted points with the condition still set enter it once.
    RunDynamic();
    value = 43;
    RunDynamic();
    EXPECT_EQ(sim.resetPending, 1);
    ASSERT_EQ(sim.pendingReinitialisations.GetCount(), 1);

    EXPECT_EQ(sim.ApplyPendingReinitialisations(), 1);
    EXPECT_EQ(working[1], 43);
    EXPECT_EQ(model[1], 0);
    EXPECT_EQ(sim.pendingReinitialisations.GetCount(), 0);
}

TEST_F(DelayInstructions, KindsNeedAllThreeOperandsAndUpdatesHaveNoTextForm) {
    double y = 0, u = 0;
    for (const wchar_t* name : {L"delay", L"dly", L"tdl", L"hold", L"resint"}) {
        SCOPED_TRACE(testing::Message() << name);
        CapturedMessages().clear();
        EXPECT_EQ(sim.AddDynamicInstruction(name, &y, &u, nullptr, 1), nullptr);
        EXPECT_FALSE(CapturedTexts(kSimulatorError).empty());
    }
    EXPECT_EQ(sim.delays.GetCount(), 0);
    EXPECT_EQ(sim.timeDelays.GetCount(), 0);
    EXPECT_EQ(sim.holds.GetCount(), 0);

    double initial = 1, tau = 1;
    sim.AddOutputInstruction(L"delay", &y, &u, &initial, 1);
    sim.AddOutputInstruction(L"tdl", &y, &u, &tau, 2);
    EXPECT_EQ(sim.InsertDelayUpdates(), 1);
    OperandLists lists;
    sim.GetOperandLists(lists);
    MyString text;
    cs().GetBlock(kContinuousOutputBlock)->WriteText(text, lists);
    const std::wstring written = text.GetString();
    EXPECT_EQ(written.find(L"delay"), 0u);
    EXPECT_NE(written.find(L"\ntdl"), std::wstring::npos);
    // The update members have no text of their own.
    int named = 0;
    for (size_t start = 0; start < written.size();) {
        const size_t end = written.find(L'\n', start);
        if (end > start) ++named;
        start = end == std::wstring::npos ? written.size() : end + 1;
    }
    EXPECT_EQ(named, 2);
    EXPECT_EQ(cs().GetBlock(kContinuousOutputBlock)->GetCount(), 6);
}
