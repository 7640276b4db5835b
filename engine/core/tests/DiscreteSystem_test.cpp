#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "testing/engine/ContinuousSystemTestSupport.h"
#include "engine/DiscreteSystem.h"
#include "engine/EulerMethod.h"
#include "engine/RandomGenerators.h"
#include "foundation/XMLDocument.h"
#include "foundation/XMLFunctions.h"

namespace {

class DiscreteSystemTest : public EngineTest {
protected:
    ContinuousSystem& cs() { return *sim.GetContinuousSystem(); }
    double* Constant(double value) { return sim.AddConstant(value)->values; }

    // A continuous ramp x' = 1 stepped by Euler with step 0.01 from 0 to 1,
    // and one discrete system "d" with one state whose next state is the
    // current state + 1; every evaluation of its dynamic block records the
    // time.
    DiscreteSystem& Build(double sampleTime) {
        EXPECT_EQ(cs().AllocateStates(1, 0, 0, 0), 1);
        sim.AddDynamicInstruction(L"mov", cs().GetModelSlices().independentRates, Constant(1.0), nullptr, 1);
        const int k = discreteIndex = sim.FindOrCreateDiscreteSystem(L"d", 0);
        DiscreteSystem& d = *sim.GetDiscreteSystem(k);
        EXPECT_EQ(sim.AllocateDiscreteStatesAndRates(k, 1), 1);
        d.SetTimeInterval(sampleTime);
        sim.AddDiscreteInstruction(k, L"add", sim.GetDiscreteRates(k), sim.GetDiscreteStates(k), Constant(1.0), 2);
        AppendInstruction(d.GetDynamicBlock(), new FunctionInstruction([this] { sampleTimes.push_back(sim.time); }));
        sim.startTime = 0.0;
        sim.finishTime = 1.0;
        euler.StepSize = 0.01;
        sim.SetIntegrationMethod(&euler);
        return d;
    }

    // Runs to the end, calling `each` after every step call.
    template <class F> void Run(F&& each) {
        ASSERT_EQ(sim.InitializeRun(), 1);
        each();
        for (int guard = 0; guard < 100000; ++guard) {
            const int result = sim.DoStep();
            each();
            if (result != 1) break;
        }
    }
    void Run() {
        Run([] {});
    }

    EulerMethod euler{&sim};
    std::vector<double> sampleTimes;
    int discreteIndex = -1;
};

// ---- Sampling beside a continuous system ----

TEST_F(DiscreteSystemTest, SampleTimesForATableOfIntervalsAndDelays) {
    struct Case {
        double sampleTime, initialDelay, fixedDelay, holdDelay;
        int globalTime;
        double firstSample, spacing;
    } cases[] = {
        {0.1, 0.0, 0.0, 0.0, 1, 0.1, 0.1},
        {0.1, 0.05, 0.01, 0.0, 1, 0.16, 0.1},
        {0.25, 0.0, 0.02, 0.0, 1, 0.27, 0.25},
        // Counted from the previous sample: hold delay + fixed delay apart.
        {0.1, 0.1, 0.02, 0.05, 0, 0.12, 0.07},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.firstSample);
        sim.ClearInstructions();
        sampleTimes.clear();
        DiscreteSystem& d = Build(c.sampleTime);
        d.initialSampleTimeDelay = c.initialDelay;
        d.fixedSampleTimeDelay = c.fixedDelay;
        d.holdTimeDelay = c.holdDelay;
        d.useGlobalTime = c.globalTime;
        Run();
        ASSERT_GE(sampleTimes.size(), 4u);
        // The first evaluation is made at preparation, at the start time.
        EXPECT_NEAR(sampleTimes[0], 0.0, 1e-12);
        for (size_t i = 1; i < sampleTimes.size(); ++i)
            EXPECT_NEAR(sampleTimes[i], c.firstSample + c.spacing * static_cast<double>(i - 1), 1e-6) << i;
        EXPECT_LE(sampleTimes.back(), 1.0 + 1e-9);
        EXPECT_GT(sampleTimes.back() + c.spacing, 1.0 - 1e-6) << "no sample is skipped";
        // x counts the samples taken after the first evaluation.
        ASSERT_NE(sim.GetDiscreteStates(discreteIndex), nullptr);
        EXPECT_NEAR(sim.GetDiscreteStates(discreteIndex)[0], static_cast<double>(sampleTimes.size() - 1), 1e-12);
        EXPECT_TRUE(CapturedTexts(kSimulatorError).empty());
    }
}

TEST_F(DiscreteSystemTest, RandomDelaysShiftEverySampleWithinTheirDistribution) {
    struct Case {
        int uniform;
        double low, high; // where the random part must lie
    } cases[] = {{1, 0.01, 0.03}, {0, 0.02 - 5 * 0.002, 0.02 + 5 * 0.002}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.uniform);
        sim.ClearInstructions();
        sampleTimes.clear();
        DiscreteSystem& d = Build(0.1);
        d.useVariableTimeDelay = 1;
        d.uniformTimeDelay = c.uniform;
        d.variableTimeDelayMin = 0.01;
        d.variableTimeDelayMax = 0.03;
        d.variableTimeDelayMean = 0.02;
        d.variableTimeDelayDeviation = 0.002;
        Run();
        ASSERT_GE(sampleTimes.size(), 9u);
        std::vector<double> shifts;
        for (size_t i = 1; i < sampleTimes.size(); ++i) {
            const double shift = sampleTimes[i] - 0.1 * static_cast<double>(i);
            EXPECT_GE(shift, c.low - 1e-6) << i;
            EXPECT_LE(shift, c.high + 1e-6) << i;
            shifts.push_back(shift);
        }
        // The shifts vary from sample to sample.
        EXPECT_GT(*std::max_element(shifts.begin(), shifts.end()) - *std::min_element(shifts.begin(), shifts.end()),
                  1e-4);
        ASSERT_NE(d.randomGenerator, nullptr);
        EXPECT_EQ(dynamic_cast<Gauss*>(d.randomGenerator) != nullptr, c.uniform == 0);
        EXPECT_TRUE(CapturedTexts(kSimulatorError).empty());
    }
}

TEST_F(DiscreteSystemTest, HoldShowsTheInitialValueUntilTheFirstHoldTime) {
    DiscreteSystem& d = Build(0.1);
    d.holdTimeDelay = 0.05;
    double held = -1.0;
    ASSERT_NE(sim.AddDiscreteInstruction(discreteIndex, L"hold", &held, sim.GetDiscreteStates(discreteIndex), Constant(7.0), 3), nullptr);
    EXPECT_EQ(d.GetHoldCount(), 1);
    EXPECT_EQ(d.GetDynamicBlock()->GetCount(), 4) << "the hold instruction stays outside the block";
    std::vector<std::pair<double, double>> seen;
    Run([&] { seen.emplace_back(sim.time, held); });
    ASSERT_GT(seen.size(), 50u);
    EXPECT_EQ(seen[0].second, 7.0);
    // The k-th hold time is 0.05 + 0.1 k; the step that reaches it ends
    // there, the event point that follows updates the hold, and from then on
    // the state of the k-th sample (k) is held.
    double lastAtFirstHold = -1.0;
    for (const auto& [t, value] : seen) {
        const double sinceFirst = (t - 0.15) / 0.1;
        if (std::fabs(sinceFirst - std::round(sinceFirst)) < 1e-5) {
            if (std::fabs(t - 0.15) < 1e-6) lastAtFirstHold = value;
            continue; // at a hold time: before or after the update
        }
        EXPECT_EQ(value, t < 0.15 ? 7.0 : std::floor(sinceFirst) + 1.0) << t;
    }
    EXPECT_EQ(lastAtFirstHold, 1.0);
}

TEST_F(DiscreteSystemTest, EventDrivenSystemIsEvaluatedOncePerTrigger) {
    const int k = sim.FindOrCreateDiscreteSystem(L"e", 1);
    DiscreteSystem& d = *sim.GetDiscreteSystem(k);
    ASSERT_EQ(sim.AllocateDiscreteStatesAndRates(k, 1), 1);
    double held = 0.0;
    sim.AddDiscreteInstruction(k, L"add", sim.GetDiscreteRates(k), sim.GetDiscreteStates(k), Constant(1.0), 1);
    sim.AddDiscreteInstruction(k, L"hold", &held, sim.GetDiscreteStates(k), Constant(0.0), 2);
    EXPECT_EQ(d.PrepareTimeEvents(), 1);
    EXPECT_EQ(d.timeEventsPlaced, 0) << "an event-driven system places no time events";
    sim.initialEvaluationPending = 0;
    d.UpdateSample();
    EXPECT_EQ(sim.GetDiscreteStates(k)[0], 0.0);
    // Each evaluation makes the next states the current ones: 0, then 1.
    // The simulator's event actions evaluate a triggered system.
    for (double expected : {0.0, 1.0}) {
        sim.TriggerDiscreteSystem(k);
        sim.ApplyEventActions();
        d.UpdateSample();
        EXPECT_EQ(sim.GetDiscreteStates(k)[0], expected);
        EXPECT_EQ(sim.GetDiscreteRates(k)[0], expected + 1.0);
        EXPECT_EQ(held, expected);
        EXPECT_EQ(d.triggered, 0);
    }
}

// ---- Sample-time errors ----

TEST_F(DiscreteSystemTest, SampleTimesThatDoNotMoveForwardStopTheRun) {
    const wchar_t* kNotAfter = L"Error calculating new sample time event\nfor discrete system identified with d";
    const wchar_t* kMissing = L"Missing sample in discrete system identified with d";
    {
        SCOPED_TRACE("T = 0");
        DiscreteSystem& d = *sim.GetDiscreteSystem(sim.FindOrCreateDiscreteSystem(L"d", 0));
        d.SetTimeInterval(0.0);
        sim.initialEvaluationPending = 1;
        EXPECT_EQ(d.PrepareTimeEvents(), 0);
        EXPECT_EQ(d.timeEventsPlaced, 1);
        EXPECT_TRUE(CapturedTexts(kSimulatorError).empty());
        d.sampleCounter = 1;
        d.ComputeNextSampleTime();
        EXPECT_EQ(CapturedTexts(kSimulatorError), std::vector<std::wstring>{kNotAfter});
        EXPECT_EQ(sim.finishRequest, 1);
        EXPECT_EQ(sim.normalStop, 0);
        // UpdateSample does nothing at all.
        sim.initialEvaluationPending = 0;
        sim.time = 5.0;
        const double next = d.nextSampleTime;
        d.UpdateSample();
        EXPECT_EQ(d.nextSampleTime, next);
        sim.DeleteDiscreteSystem(0);
    }
    struct Case {
        double initialDelay;
        std::vector<std::wstring> atPreparation, atFirstSample;
    } cases[] = {
        {0.1, {}, {kMissing}},
        {0.0, {kNotAfter}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.initialDelay);
        CapturedMessages().clear();
        sim.finishRequest = 0;
        DiscreteSystem& d = *sim.GetDiscreteSystem(sim.FindOrCreateDiscreteSystem(L"d", 0));
        d.SetTimeInterval(0.1);
        d.useGlobalTime = 0;
        d.initialSampleTimeDelay = c.initialDelay;
        d.holdTimeDelay = 0.05;
        sim.initialEvaluationPending = 1;
        sim.time = 0.0;
        d.PrepareTimeEvents();
        EXPECT_NEAR(d.nextSampleTime, c.initialDelay, 1e-12);
        EXPECT_NEAR(d.nextHoldTime, c.initialDelay + 0.05, 1e-12);
        EXPECT_EQ(d.sampleCounter, 2);
        EXPECT_EQ(CapturedTexts(kSimulatorError), c.atPreparation);
        if (!c.atFirstSample.empty()) {
            sim.initialEvaluationPending = 0;
            sim.time = d.nextSampleTime;
            d.UpdateSample();
            EXPECT_EQ(CapturedTexts(kSimulatorError), c.atFirstSample);
            EXPECT_NEAR(d.nextSampleTime, 0.15, 1e-12) << "the computed time stays";
            EXPECT_EQ(sim.finishRequest, 1);
        }
        sim.DeleteDiscreteSystem(0);
    }
}

// Samples past the 32-bit range of the count (1 ms samples after 24.9
// days) keep their times on the grid.
TEST_F(DiscreteSystemTest, SampleCountsPastThirtyTwoBitsKeepTheGrid) {
    DiscreteSystem& d = *sim.GetDiscreteSystem(sim.FindOrCreateDiscreteSystem(L"d", 0));
    d.SetTimeInterval(1e-3);
    sim.initialEvaluationPending = 1;
    sim.time = 0.0;
    d.PrepareTimeEvents();
    sim.initialEvaluationPending = 0;
    d.sampleCounter = INT32_MAX;
    d.nextSampleTime = (INT32_MAX - 1.0) * 1e-3;
    d.nextHoldTime = d.nextSampleTime;
    for (int k = 0; k < 2; ++k) {
        sim.time = d.nextSampleTime;
        d.UpdateSample();
        EXPECT_EQ(d.nextSampleTime, (static_cast<double>(INT32_MAX) + k) * 1e-3) << k;
    }
    EXPECT_TRUE(CapturedTexts(kSimulatorError).empty());
    sim.DeleteDiscreteSystem(0);
}

// ---- Creation, deletion, instructions ----

TEST_F(DiscreteSystemTest, CreationDeletionAndTheCache) {
    // A name still in the table is found again at its index, with the new
    // event-driven flag.
    const int a = sim.FindOrCreateDiscreteSystem(L"a", 0);
    const int b = sim.FindOrCreateDiscreteSystem(L"b", 0);
    DiscreteSystem* systemB = sim.GetDiscreteSystem(b);
    sim.TransferDiscreteSystemsToCache();
    EXPECT_EQ(sim.FindOrCreateDiscreteSystem(L"b", 1), b);
    EXPECT_EQ(systemB->IsEventDriven(), 1);
    // The name left the cache: asking again makes a new system.
    const int b2 = sim.FindOrCreateDiscreteSystem(L"b", 0);
    EXPECT_NE(b2, b);
    EXPECT_NE(sim.GetDiscreteSystem(b2), systemB);
    // Names compare exactly.
    const int upper = sim.FindOrCreateDiscreteSystem(L"A", 0);
    EXPECT_NE(upper, a);
    // Deleting a system that is not cached frees its slot for the next one.
    sim.DeleteDiscreteSystem(b2);
    EXPECT_EQ(sim.GetDiscreteSystem(b2), nullptr);
    EXPECT_EQ(sim.FindOrCreateDiscreteSystem(L"c", 0), b2);
    // Out-of-range indexes are refused quietly.
    sim.DeleteDiscreteSystem(-1);
    sim.DeleteDiscreteSystem(99);
    EXPECT_EQ(sim.GetDiscreteSystem(99), nullptr);
}

TEST_F(DiscreteSystemTest, HoldListIsClearedCachedAndRestored) {
    DiscreteSystem& d = *sim.GetDiscreteSystem(sim.FindOrCreateDiscreteSystem(L"d", 0));
    double x = 1.0, y = 0.0, init = 2.0;
    Instruction* hold = d.AddInstruction(L"hold", &y, &x, &init, 12);
    ASSERT_NE(hold, nullptr);
    EXPECT_EQ(hold->lineNumber, 12);
    EXPECT_EQ(d.HasInstructions(), 0) << "holds alone do not keep a system";
    d.CacheInstructions();
    EXPECT_EQ(d.GetHoldCount(), 0);
    d.AddInstruction(L"hold", &y, &x, &init, 13);
    d.RestoreInstructions();
    EXPECT_EQ(d.GetHoldCount(), 1);
    EXPECT_EQ(d.timeEventsPlaced, 1);
    d.ClearInstructions();
    EXPECT_EQ(d.GetHoldCount(), 0);
    EXPECT_EQ(d.timeEventsPlaced, 0);
    // The static block is prepared and run by CalculateAll.
    ASSERT_NE(d.AddStaticInstruction(L"mov", &y, &init, nullptr, 1), nullptr);
    EXPECT_EQ(d.HasInstructions(), 1);
    d.CalculateAll();
    EXPECT_EQ(y, 2.0);
    EXPECT_EQ(d.CompileWarpCode(), 1);
}

TEST_F(DiscreteSystemTest, InitialValuesAndStatesMoveBothWays) {
    const int k = sim.FindOrCreateDiscreteSystem(L"d", 0);
    DiscreteSystem& d = *sim.GetDiscreteSystem(k);
    ASSERT_EQ(d.AllocateStates(2), 1);
    d.GetInitialValueVector()[0] = 3.0;
    d.GetInitialValueVector()[1] = 4.0;
    d.InitialCondsToStates();
    EXPECT_EQ(d.GetStateVector()[1], 4.0);
    d.GetStateVector()[0] = 8.0;
    d.CondsToInitialValues();
    EXPECT_EQ(d.GetInitialValueVector()[0], 8.0);
}

TEST_F(DiscreteSystemTest, BlocksAreWrittenWithTheNameAndTheHolds) {
    DiscreteSystem& d = *sim.GetDiscreteSystem(sim.FindOrCreateDiscreteSystem(L"sampler", 0));
    OperandLists lists;
    MyString text;
    d.WriteBlocks(text, 1, lists);
    std::wstring written = text.GetString();
    EXPECT_NE(written.find(L"<Name>sampler</Name>"), std::wstring::npos) << written;
    EXPECT_EQ(written.find(L"DynamicBlock"), std::wstring::npos);

    d.GetDynamicBlock()->ReadText(L"end\n", lists);
    text = MyString();
    text.AppendWide(L"<System>\n");
    d.WriteBlocks(text, 1, lists);
    text.AppendWide(L"</System>\n");
    written = text.GetString();
    EXPECT_NE(written.find(L"<DynamicBlock>"), std::wstring::npos) << written;

    XMLDocument document;
    ASSERT_EQ(document.LoadString(written.c_str()), 1) << document.GetErrorText();
    DiscreteSystem copy(&sim, L"other", 0);
    copy.ReadBlocks(document.FindSection(L"System"), lists);
    EXPECT_STREQ(copy.GetName()->GetString(), L"sampler");
    EXPECT_EQ(copy.GetDynamicBlock()->GetCount(), 3);
}

// ---- Settings ----

void SetEverySetting(DiscreteSystem& d) {
    d.SetTimeInterval(0.5);
    d.initialSampleTimeDelay = 0.125;
    d.fixedSampleTimeDelay = 0.25;
    d.variableTimeDelayMin = 0.01;
    d.variableTimeDelayMax = 0.02;
    d.variableTimeDelayMean = 0.03;
    d.variableTimeDelayDeviation = 0.004;
    d.useVariableTimeDelay = 1;
    d.uniformTimeDelay = 1;
    d.useGlobalTime = 0;
    d.holdTimeDelay = 0.0625;
    d.actionOnSampleMissed = 2;
}

void ExpectSameSettings(const DiscreteSystem& a, const DiscreteSystem& b) {
    EXPECT_DOUBLE_EQ(a.timeInterval, b.timeInterval);
    EXPECT_DOUBLE_EQ(a.initialSampleTimeDelay, b.initialSampleTimeDelay);
    EXPECT_DOUBLE_EQ(a.fixedSampleTimeDelay, b.fixedSampleTimeDelay);
    EXPECT_DOUBLE_EQ(a.variableTimeDelayMin, b.variableTimeDelayMin);
    EXPECT_DOUBLE_EQ(a.variableTimeDelayMax, b.variableTimeDelayMax);
    EXPECT_DOUBLE_EQ(a.variableTimeDelayMean, b.variableTimeDelayMean);
    EXPECT_DOUBLE_EQ(a.variableTimeDelayDeviation, b.variableTimeDelayDeviation);
    EXPECT_EQ(a.useVariableTimeDelay, b.useVariableTimeDelay);
    EXPECT_EQ(a.uniformTimeDelay, b.uniformTimeDelay);
    EXPECT_EQ(a.useGlobalTime, b.useGlobalTime);
    EXPECT_DOUBLE_EQ(a.holdTimeDelay, b.holdTimeDelay);
    EXPECT_EQ(a.actionOnSampleMissed, b.actionOnSampleMissed);
}

TEST_F(DiscreteSystemTest, TextSettingsByVersionAndRoundTrip) {
    DiscreteSystem d(&sim, L"my system", 0);
    SetEverySetting(d);
    std::ostringstream old, mid, current;
    EXPECT_EQ(d.WriteSettings(old, 3.1), 1);
    EXPECT_EQ(old.str(), "DiscreteSystem\t0.5\t\"my system\"\r\n");
    d.WriteSettings(mid, 3.15);
    EXPECT_EQ(mid.str(), "DiscreteSystem\t0.5\t\"my system\"\t3.15\r\n");
    d.WriteSettings(current, 3.2);
    const std::string text = current.str();
    EXPECT_EQ(text.rfind("DiscreteSystem\t0.5\t\"my system\"\t3.2\r\nInitialSampleTimeDelay\t0.125\r\n", 0), 0u)
        << text;
    EXPECT_NE(text.find("UniformTimeDelay\t1\r\nUseGlobalTime\t0\r\nHoldTimeDelay\t0.0625\r\n"
                        "ActionOnSampleMissed\t2\r\nDiscreteSystemEnd\r\n"),
              std::string::npos)
        << text;

    // The reader takes the key lines after the first line; the line after
    // the end line stays in the stream.
    DiscreteSystem copy(&sim, L"my system", 0);
    copy.SetTimeInterval(0.5);
    std::istringstream in(text.substr(text.find("\r\n") + 2) + "NextLine 1\r\n");
    copy.ReadSettings(in);
    ExpectSameSettings(d, copy);
    std::string rest;
    std::getline(in, rest);
    EXPECT_EQ(rest, "NextLine 1\r");
    EXPECT_TRUE(CapturedMessages().empty());
}

TEST_F(DiscreteSystemTest, SettingLinesThatCannotBeReadAreReportedAndKept) {
    DiscreteSystem d(&sim, L"d", 0);
    struct Case {
        const char* line;
        int result;
        const wchar_t* error;
    } cases[] = {
        {"UseGlobalTime yes", 1, L"Error reading Use Global Time  information"},
        {"HoldTimeDelay", 1, L"Error reading Hold Time Delay information"},
        {"UniformTimeDelay x", 1, L"Error reading Use Uniform Distribution information"},
        {"ActionOnSampleMissed ?", 1, L"Error reading Action Sample Missed information"},
        {"FixedSampleTimeDelay 0.5", 1, nullptr},
        {"DiscreteSystemEnd", 0, nullptr},
        {"", 0, nullptr},
        {"Unknown 3", 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        CapturedMessages().clear();
        EXPECT_EQ(d.ReadSettingLine(c.line), c.result);
        EXPECT_EQ(CapturedTexts(kSimulatorError),
                  c.error ? std::vector<std::wstring>{c.error} : std::vector<std::wstring>{});
    }
    EXPECT_EQ(d.useGlobalTime, 1);
    EXPECT_EQ(d.holdTimeDelay, 0.0);
    EXPECT_EQ(d.fixedSampleTimeDelay, 0.5);
}

TEST_F(DiscreteSystemTest, XmlSettingsRoundTripAndMissingElementsStay) {
    DiscreteSystem d(&sim, L"d", 0);
    SetEverySetting(d);
    MyString written;
    written.AppendWide(L"<DiscreteSystem>\n");
    d.WriteProperties(written, 1);
    written.AppendWide(L"</DiscreteSystem>\n");
    const std::wstring text = written.GetString();
    EXPECT_NE(text.find(L"<UniformVariableTimeDelay>true</UniformVariableTimeDelay>"), std::wstring::npos) << text;
    EXPECT_NE(text.find(L"<UseGlobalTime>false</UseGlobalTime>"), std::wstring::npos);
    EXPECT_NE(text.find(L"<ActionOnSampleMissed>2</ActionOnSampleMissed>"), std::wstring::npos);

    XMLDocument document;
    ASSERT_EQ(document.LoadString(text.c_str()), 1) << document.GetErrorText();
    DiscreteSystem copy(&sim, L"d", 0);
    sim.SetLastSampleTime(1.0);
    EXPECT_EQ(copy.ReadProperties(document.FindSection(L"DiscreteSystem")), 1);
    ExpectSameSettings(d, copy);
    // The simulator remembers the sample time for the next new system.
    DiscreteSystem next(nullptr, L"n", 0);
    sim.SetDefaultSampleTime(&next);
    EXPECT_DOUBLE_EQ(next.timeInterval, 0.5);

    XMLDocument partial;
    ASSERT_EQ(partial.LoadString(L"<DiscreteSystem><HoldTimeDelay>0.75</HoldTimeDelay></DiscreteSystem>"), 1);
    copy.ReadProperties(partial.FindSection(L"DiscreteSystem"));
    EXPECT_DOUBLE_EQ(copy.holdTimeDelay, 0.75);
    EXPECT_DOUBLE_EQ(copy.fixedSampleTimeDelay, 0.25);
    copy.ResetSettings();
    EXPECT_EQ(copy.useGlobalTime, 1);
    EXPECT_EQ(copy.holdTimeDelay, 0.0);
    EXPECT_EQ(copy.useVariableTimeDelay, 0);
}

// The XML form, element for element, as systems have always been written:
// a default system and one with every setting changed.
TEST_F(DiscreteSystemTest, XmlFormIsTheStoredOne) {
    const struct {
        bool every;
        const wchar_t* text;
    } cases[] = {
        {false,
        L" <TimeInterval>1</TimeInterval>\n"
        L" <InitialSampleTimeDelay>0</InitialSampleTimeDelay>\n"
        L" <FixedSampleTimeDelay>0</FixedSampleTimeDelay>\n"
        L" <VariableTimeDelayMin>0</VariableTimeDelayMin>\n"
        L" <VariableTimeDelayMax>0</VariableTimeDelayMax>\n"
        L" <VariableTimeDelayMean>0</VariableTimeDelayMean>\n"
        L" <VariableTimeDelayDeviation>0</VariableTimeDelayDeviation>\n"
        L" <UseVariableTimeDelay>false</UseVariableTimeDelay>\n"
        L" <UniformVariableTimeDelay>false</UniformVariableTimeDelay>\n"
        L" <UseGlobalTime>true</UseGlobalTime>\n"
        L" <HoldTimeDelay>0</HoldTimeDelay>\n"
        L" <ActionOnSampleMissed>0</ActionOnSampleMissed>\n"},
        {true,
        L" <TimeInterval>0.5</TimeInterval>\n"
        L" <InitialSampleTimeDelay>0.125</InitialSampleTimeDelay>\n"
        L" <FixedSampleTimeDelay>0.25</FixedSampleTimeDelay>\n"
        L" <VariableTimeDelayMin>0.01</VariableTimeDelayMin>\n"
        L" <VariableTimeDelayMax>0.02</VariableTimeDelayMax>\n"
        L" <VariableTimeDelayMean>0.03</VariableTimeDelayMean>\n"
        L" <VariableTimeDelayDeviation>0.004</VariableTimeDelayDeviation>\n"
        L" <UseVariableTimeDelay>true</UseVariableTimeDelay>\n"
        L" <UniformVariableTimeDelay>true</UniformVariableTimeDelay>\n"
        L" <UseGlobalTime>false</UseGlobalTime>\n"
        L" <HoldTimeDelay>0.0625</HoldTimeDelay>\n"
        L" <ActionOnSampleMissed>2</ActionOnSampleMissed>\n"},
    };
    for (const auto& c : cases) {
        DiscreteSystem d(&sim, L"d", 0);
        if (c.every) SetEverySetting(d);
        MyString written;
        d.WriteProperties(written, 1);
        EXPECT_EQ(std::wstring(written.GetString()), std::wstring(c.text)) << c.every;
    }
}

TEST_F(DiscreteSystemTest, ReportLines) {
    DiscreteSystem d(&sim, L"d", 0);
    SetEverySetting(d);
    auto report = [&d] {
        MyDeepDeleteArrayOf<MyString> lines;
        d.WriteReport(lines);
        std::vector<std::wstring> texts;
        for (int i = 0; i < lines.GetCount(); ++i) texts.emplace_back(lines[i]->GetString());
        return texts;
    };
    EXPECT_EQ(report(), (std::vector<std::wstring>{
                            L"Discrete System Name:\td\tFrequency\t2", L"InitialSampleTimeDelay:\t0.125",
                            L"FixedSampleTimeDelay:\t0.25", L"Variable Time Delay with Uniform distribution",
                            L"VariableTimeDelayMin:\t0.01", L"VariableTimeDelayMax:\t0.02",
                            L"Next Sample determined Previous Sample", L"Hold Time Delay:\t0.0625"}));
    d.uniformTimeDelay = 0;
    d.useGlobalTime = 1;
    d.timeInterval = 0.0;
    d.initialSampleTimeDelay = d.fixedSampleTimeDelay = 0.0;
    EXPECT_EQ(report(), (std::vector<std::wstring>{
                            L"Discrete System Name:\td\tSampleTime\t0", L"InitialSampleTimeDelay:\t0",
                            L"FixedSampleTimeDelay:\t0", L"Variable Time Delay with Gaussian distribution",
                            L"VariableTimeDelayMean:\t0.03", L"VariableTimeDelayDeviation:\t0.004",
                            L"Next Sample determined from global Time", L"Hold Time Delay:\t0.0625"}));
}

} // namespace
