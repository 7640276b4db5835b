// Runs that breakpoints pause, used as a person uses them: resumed again and
// again, stepped, paused inside a continuation; the stored results of the
// paused and resumed run against those of the same run uninterrupted, for
// fixed- and variable-step methods.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/EngineExports.h"
#include "host/DecayModel.h"
#include "host/HostExports.h"
#include "host/SimulationExports.h"
#include "model/BreakPoint.h"
#include "model/ExportData.h"
#include "model/Model.h"
#include "model/SimulationLock.h"

namespace {

using Decay = host::DecayModel;

CBreakPoint* Watch(Model& model, const wchar_t* name, int condition, double value, int when = 0, int skip = 0) {
    auto* b = new CBreakPoint(&model);
    b->breakVariableName = MyString(name);
    b->breakVariable = b->BindVariable(b->breakVariableName, b->breakRow, b->breakColumn);
    b->condition = condition;
    b->compareValue = value;
    b->breakWhen = when;
    b->skipNumber = skip;
    return b;
}

// The values of x that the run stored at its output points.
std::vector<double> LoggedX(Decay& decay) {
    std::vector<MyString> names;
    std::vector<std::vector<double>> values;
    MyString text;
    decay.model().Scripting().GetLoggedVariables().GetValues({}, names, values, text);
    return values.empty() ? std::vector<double>{} : values[0];
}

bool LogX(Decay& decay, const char* method) {
    MyString error;
    return decay.ok && decay.host.Simulator().UseMethod(method, 0.01) >= 0 &&
           decay.model().Scripting().SetLogVariables(MyString(L""), {MyString(L"x")}, 1, error) == 1;
}

// The points that differ, bit for bit.
int Differences(const std::vector<double>& a, const std::vector<double>& b) {
    int count = 0;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) count += a[i] != b[i] ? 1 : 0;
    return count;
}

void Step(Decay& decay) {
    OneSimulationStepWithHwnd(decay.host.Index(), decay.host.Notify().Handle(), host::HostModel::kRunEndMessage);
}

const char* const kMethods[] = {"RungeKutta4", "RungeKuttaFehlberg", "BDFMethod", "VodeAdams"};

}  // namespace

TEST(BreakPointRuns, PausedAgainAndAgainTheRunStoresWhatItStoresUninterrupted) {
    for (const char* method : kMethods) {
        SCOPED_TRACE(method);
        std::vector<double> plain;
        {
            Decay decay(0.5, 3.0);
            ASSERT_TRUE(LogX(decay, method));
            ASSERT_EQ(decay.host.Run(), 0);
            plain = LoggedX(decay);
        }
        // "After count", always, every fifth check: the resumed run is
        // checked again where it paused, so it pauses every fourth point.
        Decay decay(0.5, 3.0);
        ASSERT_TRUE(LogX(decay, method));
        decay.model().BreakPoints().AddBreakPoint(Watch(decay.model(), L"x", CBreakPoint::AfterCount, 0.0, 1, 4));
        int pauses = 0;
        int end = 1;
        while (pauses < 1000 && (end = decay.host.Run()) == 1) ++pauses;
        EXPECT_EQ(end, 0);
        EXPECT_GT(pauses, 5);
        EXPECT_NEAR(decay.Time(), 3.0, 1e-9);
        const std::vector<double> got = LoggedX(decay);
        EXPECT_EQ(got.size(), plain.size());
        EXPECT_EQ(Differences(got, plain), 0);
    }
}

TEST(BreakPointRuns, StepsFromABreakThenAResumeStoreWhatTheRunStoresUninterrupted) {
    for (const char* method : kMethods) {
        SCOPED_TRACE(method);
        std::vector<double> plain;
        {
            Decay decay(0.5, 3.0);
            ASSERT_TRUE(LogX(decay, method));
            ASSERT_EQ(decay.host.Run(), 0);
            plain = LoggedX(decay);
        }
        Decay decay(0.5, 3.0);
        ASSERT_TRUE(LogX(decay, method));
        decay.model().BreakPoints().AddBreakPoint(Watch(decay.model(), L"x", CBreakPoint::Lesser, 0.5));
        ASSERT_EQ(decay.host.Run(), 1);
        const double paused = decay.Time();
        EXPECT_GT(paused, 1.38);
        EXPECT_LT(paused, 2.5);
        for (int i = 0; i < 3; ++i) {
            Step(decay);
            EXPECT_EQ(decay.host.WaitForRunEnd(), 1);
            EXPECT_EQ(decay.host.RunState(), kRunStopped);
        }
        EXPECT_GT(decay.Time(), paused);
        EXPECT_EQ(decay.host.Run(), 0);
        EXPECT_NEAR(decay.Time(), 3.0, 1e-9);
        const std::vector<double> got = LoggedX(decay);
        EXPECT_EQ(got.size(), plain.size());
        EXPECT_EQ(Differences(got, plain), 0);
    }
}

TEST(BreakPointRuns, ABreakInsideAContinuationIsResumedToTheContinuationsEnd) {
    // Finish 3 and a continuation to 6; the break at time 4.5 pauses it.
    // Resumed (or stepped first) it goes on to 6, point for point as the
    // continuation uninterrupted; the finish time shows 3 throughout.
    for (const bool step : {false, true}) {
        for (const char* method : {"RungeKutta4", "RungeKuttaFehlberg"}) {
            SCOPED_TRACE(std::string(method) + (step ? ", stepped" : ""));
            std::vector<double> plain;
            {
                Decay decay(0.5, 3.0);
                ASSERT_TRUE(LogX(decay, method));
                ASSERT_EQ(decay.host.Run(), 0);
                decay.host.Continue();
                ASSERT_EQ(decay.host.WaitForRunEnd(), 0);
                plain = LoggedX(decay);
            }
            Decay decay(0.5, 3.0);
            ASSERT_TRUE(LogX(decay, method));
            const int simulator = decay.host.Simulator().Index();
            ASSERT_EQ(decay.host.Run(), 0);
            decay.model().BreakPoints().AddBreakPoint(Watch(decay.model(), L"time", CBreakPoint::BiggerEqual, 4.5));
            decay.host.Continue();
            EXPECT_EQ(decay.host.WaitForRunEnd(), 1);
            EXPECT_EQ(decay.host.RunState(), kRunStopped);
            EXPECT_GE(decay.Time(), 4.5);
            EXPECT_LT(decay.Time(), 5.0);
            EXPECT_EQ(GetFinishTime(simulator), 3.0);
            if (step) {
                Step(decay);
                EXPECT_EQ(decay.host.WaitForRunEnd(), 1);
                EXPECT_EQ(GetFinishTime(simulator), 3.0);
            }
            EXPECT_EQ(decay.host.Run(), 0);
            EXPECT_EQ(decay.host.RunState(), kRunFinished);
            EXPECT_NEAR(decay.Time(), 6.0, 1e-9);
            EXPECT_EQ(GetFinishTime(simulator), 3.0);
            const std::vector<double> got = LoggedX(decay);
            EXPECT_EQ(got.size(), plain.size());
            EXPECT_EQ(Differences(got, plain), 0);
            // A further continuation goes on by one run length from there.
            decay.host.Continue();
            EXPECT_EQ(decay.host.WaitForRunEnd(), 0);
            EXPECT_NEAR(decay.Time(), 9.0, 1e-9);
        }
    }
}

TEST(BreakPointRuns, AContinuationStoppedByTheUserIsResumedToItsEnd) {
    // The continuation gives up the lock between its output steps; taken
    // there, the stop comes in the middle of its 50000 points.
    Decay decay(0.004, 500.0);
    ASSERT_TRUE(decay.ok);
    const int simulator = decay.host.Simulator().Index();
    ASSERT_EQ(decay.host.Run(300000), 0);
    decay.host.Continue();
    ASSERT_TRUE(decay.WaitForState(kRunRunning));
    {
        SimulationLock hold;
        ASSERT_TRUE(hold.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutRun));
        ASSERT_EQ(decay.host.RunState(), kRunRunning);
        EXPECT_EQ(StopSimulation(decay.host.Index()), 1);
    }
    EXPECT_EQ(decay.host.WaitForRunEnd(), 1);
    ASSERT_EQ(decay.host.RunState(), kRunStopped);
    EXPECT_GT(decay.Time(), 500.0);
    EXPECT_LT(decay.Time(), 1000.0);
    EXPECT_EQ(GetFinishTime(simulator), 500.0);
    EXPECT_EQ(decay.host.Run(300000), 0);
    EXPECT_EQ(decay.host.RunState(), kRunFinished);
    EXPECT_NEAR(decay.Time(), 1000.0, 1e-6);
    EXPECT_EQ(decay.model().GetOutputPointsTotal(), 100001) << "no point stored twice";
    EXPECT_EQ(GetFinishTime(simulator), 500.0);
}

TEST(BreakPointRuns, ABreakpointOnAVariableThatGoesIsInertAndTheRunGoesToItsEnd) {
    // A data import adds the variable "u in" to the model; the breakpoint
    // watches it, or compares x with it. Clearing the data settings deletes
    // the variable: the breakpoint keeps its names but no longer points at
    // it, and the next run is not paused by it.
    for (const bool compared : {false, true}) {
        SCOPED_TRACE(compared ? "compare variable" : "watched variable");
        Decay decay(0.5, 1.0);
        ASSERT_TRUE(decay.ok);
        ExportData* data = decay.model().GetExportData();
        ASSERT_NE(data, nullptr);
        ASSERT_EQ(data->AddImportVariable(MyString(L"u in")), 1);
        CBreakPoint* b = compared ? Watch(decay.model(), L"x", CBreakPoint::Bigger, 0.0)
                                  : Watch(decay.model(), L"u in", CBreakPoint::AfterCount, 0.0, 1);
        if (compared) {
            b->compareVariableName = MyString(L"u in");
            b->compareVariable = b->BindVariable(b->compareVariableName, b->compareRow, b->compareColumn);
        }
        ASSERT_NE(compared ? b->compareVariable : b->breakVariable, nullptr);
        decay.model().BreakPoints().AddBreakPoint(b);
        ASSERT_EQ(decay.host.Run(), 1) << "paused while the variable is there";
        decay.model().StoredRuns().ClearAllRuns();
        data->Clear();
        ASSERT_EQ(decay.model().Variables().FindVariable(MyString(L"u in"), nullptr, nullptr, 1), nullptr);
        EXPECT_EQ(b->breakVariable, nullptr);
        EXPECT_EQ(b->compareVariable, nullptr);
        EXPECT_TRUE(MyStringEqualsWide(compared ? b->compareVariableName : b->breakVariableName, L"u in"));
        EXPECT_EQ(decay.host.Run(), 0) << "not paused";
        EXPECT_NEAR(decay.Time(), 1.0, 1e-9);
    }
}
