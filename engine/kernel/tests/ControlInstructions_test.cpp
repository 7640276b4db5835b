#include <cmath>
#include <limits>

#include "testing/engine/EngineTestSupport.h"
#include "engine/ContinuousSystem.h"
#include "engine/ControlInstructions.h"
#include "engine/InstructionBlock.h"
#include "engine/InstructionTable.h"

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();

} // namespace

class ControlInstructions : public EngineTest {
protected:
    double* Text(const wchar_t* text) { return text ? sim.AddStringConstant(text)->values : nullptr; }
};

TEST_F(ControlInstructions, StopEndsTheRunByTheWordsOfItsMessage) {
    struct Case {
        const char* what;
        int majorStep;
        const wchar_t* message;
        const wchar_t* location;
        std::vector<std::wstring> logs;
        int finishRequest, normalStop, errorLine;
    };
    const Case cases[] = {
        {"intermediate stage: nothing", 0, L"fatal error", L"Tank", {}, 0, 0, -1},
        {"error in any case",
         1,
         L"Pressure ERROR",
         L"Tank",
         {L"Stop Simulation Reached in \"Tank\"", L"Pressure ERROR"},
         1,
         0,
         12},
        {"warning without error",
         1,
         L"a Warning only",
         nullptr,
         {L"Stop Simulation Reached", L"a Warning only"},
         1,
         1,
         12},
        {"plain message", 1, L"done", nullptr, {L"Stop Simulation Reached", L"done"}, 1, 1, -1},
        {"no texts", 1, nullptr, nullptr, {L"Stop Simulation Reached"}, 1, 1, -1},
        {"empty texts count as absent", 1, L"", L"", {L"Stop Simulation Reached"}, 1, 1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Simulator local;
        CapturedMessages().clear();
        local.majorStep = c.majorStep;
        double* message = c.message ? local.AddStringConstant(c.message)->values : nullptr;
        double* location = c.location ? local.AddStringConstant(c.location)->values : nullptr;
        stopInstruction stop(3, message, location, nullptr, &local);
        stop.lineNumber = 12;
        EXPECT_EQ(stop.ExecuteChecked(&local), 0);
        EXPECT_EQ(CapturedTexts(kSimulatorLog), c.logs);
        EXPECT_TRUE(CapturedTexts(kSimulatorError).empty());
        EXPECT_EQ(local.finishRequest, c.finishRequest);
        EXPECT_EQ(local.normalStop, c.normalStop);
        EXPECT_EQ(local.GetErrorLine(), c.errorLine);
    }
}

TEST_F(ControlInstructions, WarnWritesOncePerRunUnlessRepeated) {
    struct Case {
        const char* what;
        bool withRepeat;
        double repeat;
        int majorSteps;
        int expectedWarnings;
    };
    const Case cases[] = {
        {"no repeat control", false, 0.0, 3, 1},
        {"repeat control 0.0", true, 0.0, 3, 3},
        {"repeat control 1.0", true, 1.0, 3, 1},
        {"repeat control NaN", true, kNaN, 3, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CapturedMessages().clear();
        double repeat = c.repeat;
        warnInstruction warn(1, Text(L"level low"), c.withRepeat ? &repeat : nullptr, Text(L"Tank"), &sim);
        sim.initialising = 0;
        for (int i = 0; i < c.majorSteps; ++i) {
            sim.majorStep = 0;
            EXPECT_EQ(warn.Execute(), 2); // intermediate stages write nothing
            sim.majorStep = 1;
            EXPECT_EQ(warn.Execute(), 2);
        }
        std::vector<std::wstring> logs = CapturedTexts(kSimulatorLog);
        ASSERT_EQ(logs.size(), 2u * c.expectedWarnings);
        EXPECT_EQ(logs[0], L"Warning in \"Tank\"");
        EXPECT_EQ(logs[1], L"level low");
        // A new run writes it again.
        warn.Reset();
        warn.Execute();
        EXPECT_EQ(CapturedTexts(kSimulatorLog).size(), 2u * c.expectedWarnings + 2);
    }

    CapturedMessages().clear();
    warnInstruction bare(1, nullptr, nullptr, nullptr, &sim);
    bare.Execute();
    EXPECT_EQ(CapturedTexts(kSimulatorLog), std::vector<std::wstring>{L"Warning:"});
    // The initialising evaluation of a run clears the fired flag.
    sim.initialising = 1;
    bare.Execute();
    EXPECT_EQ(CapturedTexts(kSimulatorLog).size(), 2u);
}

TEST_F(ControlInstructions, InitialHoldsTheFirstInputOfARun) {
    SimulationVariable* held = AsRecord(sim.GetVariable(0, 2, 2, 1));
    SimulationVariable* input = AsRecord(sim.GetVariable(1, 2, 2, 1));
    InstructionBlock block(&sim);
    Instruction* initial = block.AddInstructionByName(L"initial", AsSlot(held), AsSlot(input), nullptr, 5);
    ASSERT_NE(initial, nullptr);
    ASSERT_EQ(sim.initials.GetCount(), 1);
    for (int i = 0; i < 4; ++i)
        input->values[i] = i + 1;
    block.Execute();
    for (int i = 0; i < 4; ++i)
        input->values[i] = 10 * (i + 1);
    block.Execute();
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(held->values[i], i + 1);
    static_cast<initialInstruction*>(initial)->Reset();
    block.Execute();
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(held->values[i], 10 * (i + 1));
    EXPECT_TRUE(CapturedMessages().empty());
}

TEST_F(ControlInstructions, InitialWithDifferentShapesFailsEveryRun) {
    SimulationVariable* held = AsRecord(sim.GetVariable(0, 2, 2, 1));
    SimulationVariable* input = AsRecord(sim.GetVariable(1, 3, 1, 1));
    InstructionBlock block(&sim);
    ASSERT_NE(block.AddInstructionByName(L"initial", AsSlot(held), AsSlot(input), nullptr, 8), nullptr);
    EXPECT_EQ(CapturedTexts(kSimulatorError),
              std::vector<std::wstring>{
                  L"Error initializing initial Instruction:\nSize of destination is different from input"});
    EXPECT_EQ(sim.GetErrorLine(), -1); // reported at creation, no line yet
    sim.finishRequest = 0;
    CapturedMessages().clear();
    block.Execute();
    EXPECT_EQ(
        CapturedTexts(kSimulatorError),
        std::vector<std::wstring>{L"Error during simulation:\nMatrices not good in initial instruction"});
    EXPECT_EQ(sim.GetErrorLine(), 8);
    EXPECT_EQ(sim.finishRequest, 1);
    EXPECT_EQ(sim.normalStop, 0);
}

TEST_F(ControlInstructions, TraceEndAndLibraryVectors) {
    SimulationVariable* matrix = AsRecord(sim.GetVariable(0, 2, 3, 1));
    for (int i = 0; i < 6; ++i)
        matrix->values[i] = i + 1; // 1 2 3 / 4 5 6
    double trace = 0;
    traceInstruction t(1, &trace, AsSlot(matrix), nullptr, &sim);
    EXPECT_EQ(t.ExecuteChecked(&sim), 2);
    EXPECT_EQ(trace, 1.0 + 5.0);

    endInstruction end(4, &sim);
    sim.normalStop = 1;
    EXPECT_EQ(end.Execute(), 5);
    EXPECT_EQ(sim.finishRequest, 1);
    EXPECT_EQ(sim.normalStop, 0);

    double outputs[3], inputs[2], outputCount = 3.9, inputCount = -2.7;
    delete Create_flk(1, outputs, &outputCount, nullptr, &sim);
    delete Create_hlg(1, nullptr, inputs, &inputCount, &sim);
    const PendingLibraryCall& pending = PendingLibraryCallVectors();
    EXPECT_EQ(pending.outputVector, outputs);
    EXPECT_EQ(pending.outputCount, 3);
    EXPECT_EQ(pending.outputCountAddress, &outputCount);
    EXPECT_EQ(pending.inputVector, inputs);
    EXPECT_EQ(pending.inputCount, -2);
}

TEST_F(ControlInstructions, SteadyStateMembersFreezeTheTime) {
    double slot = 0;
    sstmInitInstruction init(1, &sim, &slot);
    sstmExitInstruction exit(2, &sim, &slot);
    ssAnalyzeInstruction analyze(3, &sim);
    sim.startTime = 1.0;
    sim.time = 7.5;
    for (int analysis : {0, 1}) {
        sim.steadyStateAnalysis = analysis;
        EXPECT_EQ(init.Execute(), 2);
        EXPECT_EQ(sim.time, analysis ? 1.0 : 7.5);
        EXPECT_EQ(analyze.Execute(), 4);
        EXPECT_EQ(exit.Execute(), 3);
        EXPECT_EQ(sim.time, 7.5);
    }
    EXPECT_EQ(init.GetName(), nullptr);
    EXPECT_EQ(analyze.GetName(), nullptr);
}
