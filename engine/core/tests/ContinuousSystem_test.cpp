#include <cmath>

#include "testing/engine/ContinuousSystemTestSupport.h"
#include "engine/ControlInstructions.h"
#include "engine/DynamicStateMapper.h"
#include "engine/SteadyStateAnalyzer.h"
#include "foundation/XMLDocument.h"
#include "foundation/XMLFunctions.h"

namespace {

// The offset of a pointer into a vector, or -1 when it is null.
long Offset(const double* slice, const double* vector) {
    return slice ? static_cast<long>(slice - vector) : -1;
}

} // namespace

class ContinuousSystemTest : public EngineTest {
protected:
    ContinuousSystem& cs() { return *sim.GetContinuousSystem(); }
};

TEST_F(ContinuousSystemTest, AllocateStatesLaysTheInputsIntoTwoVectors) {
    struct Case {
        int nIndep, nDep, nAlg, nConstr;
        // Offsets of the input slices (-1: null); independent states are at
        // V0 entry 0, dependent rates in V1, the others in V0.
        long depRates, loopIn, constraintIn;
    };
    const Case cases[] = {
        {2, 1, 1, 0, 2, 3, -1}, {0, 0, 0, 0, -1, -1, -1}, {3, 0, 0, 0, -1, -1, -1},
        {1, 2, 3, 4, 1, 3, 6},  {0, 0, 2, 0, -1, 0, -1},  {0, 3, 0, 1, 0, -1, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.nIndep << "," << c.nDep << "," << c.nAlg << "," << c.nConstr);
        ASSERT_EQ(cs().AllocateStates(c.nIndep, c.nDep, c.nAlg, c.nConstr), 1);
        const int n = c.nIndep + c.nDep + c.nAlg + c.nConstr;
        const ContinuousSlices& s = cs().GetWorkingSlices();
        double* v0 = cs().GetStateVector();
        double* v1 = cs().GetRateVector();
        EXPECT_EQ(cs().GetWorkingLength(), n);
        EXPECT_EQ(cs().GetModelLength(), n);
        EXPECT_EQ(s.independentStates, v0);
        EXPECT_EQ(Offset(s.dependentRates, v1), c.depRates);
        EXPECT_EQ(Offset(s.algebraicLoopInputs, v0), c.loopIn);
        EXPECT_EQ(Offset(s.constraintInputs, v0), c.constraintIn);
        // The outputs have arrays of their own; the independent rates always.
        EXPECT_NE(s.independentRates, nullptr);
        EXPECT_EQ(s.dependentStates != nullptr, c.nDep > 0);
        EXPECT_EQ(s.algebraicLoopOutputs != nullptr, c.nAlg > 0);
        EXPECT_EQ(s.constraintOutputs != nullptr, c.nConstr > 0);
        // The working slices are the model slices.
        EXPECT_EQ(s.algebraicLoopOutputs, cs().GetModelSlices().algebraicLoopOutputs);
        EXPECT_EQ(cs().GetWorkingCounts().Total(), n);
        EXPECT_EQ(cs().GetJacobianMatrix()->rows, n);
        EXPECT_EQ(cs().GetJacobianMatrix()->columns, n);
        EXPECT_EQ(cs().GetJacobianValidElementsMatrix()->rows, n);

        // The initial values have the input layout.
        double* initial = cs().GetInitialValueVector();
        for (int i = 0; i < n; ++i)
            initial[i] = 100 + i;
        cs().InitialCondsToStates();
        for (int i = 0; i < c.nIndep; ++i)
            EXPECT_EQ(s.independentStates[i], 100 + i);
        for (int i = 0; i < c.nDep; ++i)
            EXPECT_EQ(s.dependentRates[i], 100 + c.nIndep + i);
        for (int i = 0; i < c.nAlg; ++i)
            EXPECT_EQ(s.algebraicLoopInputs[i], 100 + c.nIndep + c.nDep + i);
        for (int i = 0; i < c.nConstr; ++i)
            EXPECT_EQ(s.constraintInputs[i], 100 + c.nIndep + c.nDep + c.nAlg + i);
        // The previous values take the same layout.
        cs().SavePreviousStates();
        for (int i = 0; i < n; ++i)
            EXPECT_EQ(cs().GetPreviousValueVector()[i], initial[i]);
        // And back: changed inputs become the initial values.
        if (c.nDep > 0) s.dependentRates[0] = -1;
        cs().CondsToInitialValues();
        if (c.nDep > 0) {
            EXPECT_EQ(initial[c.nIndep], -1);
        }
    }
    EXPECT_TRUE(CapturedMessages().empty());

    // Counts that cannot be are refused and change nothing.
    double* before = cs().GetStateVector();
    EXPECT_EQ(cs().AllocateStates(1, -1, 0, 0), 0);
    EXPECT_EQ(cs().AllocateStates(0x40000000, 0x40000000, 0, 0), 0);
    EXPECT_EQ(cs().GetStateVector(), before);
    EXPECT_EQ(CapturedTexts(kSimulatorError).size(), 2u);
}

TEST_F(ContinuousSystemTest, ClearStateValuesZeroesInputsAndOutputs) {
    cs().AllocateStates(1, 1, 1, 1);
    const ContinuousSlices& s = cs().GetWorkingSlices();
    for (double* p : {s.independentStates, s.independentRates, s.dependentStates, s.dependentRates,
                      s.algebraicLoopInputs, s.algebraicLoopOutputs, s.constraintInputs, s.constraintOutputs})
        *p = 5;
    cs().GetStateVector()[1] = 5; // V0's unused entry
    cs().ClearStateValues();
    for (double* p : {s.independentStates, s.independentRates, s.dependentStates, s.dependentRates,
                      s.algebraicLoopInputs, s.algebraicLoopOutputs, s.constraintInputs, s.constraintOutputs})
        EXPECT_EQ(*p, 0);
    EXPECT_EQ(cs().GetStateVector()[1], 0);
}

TEST_F(ContinuousSystemTest, StateMappersAddSlicesBehindTheModelsOwn) {
    cs().AllocateStates(2, 1, 1, 0);
    const ContinuousSlices model = cs().GetModelSlices();
    EXPECT_EQ(cs().AddStateMapper(1, 1, 0, 2), 1);
    EXPECT_EQ(cs().AddStateMapper(-1, 0, 0, 0), -1);
    EXPECT_EQ(CapturedTexts(kSimulatorError).size(), 1u);
    ASSERT_EQ(cs().GetStateMapperCount(), 2);
    EXPECT_EQ(cs().GetContinuousStateMapper(0)->count, 2);
    EXPECT_EQ(cs().GetContinuousStateMapper(2), nullptr);

    ASSERT_EQ(cs().MapStates(), 1);
    const ContinuousCounts& c = cs().GetWorkingCounts();
    EXPECT_EQ(c.independent, 3);
    EXPECT_EQ(c.dependent, 2);
    EXPECT_EQ(c.algebraicLoop, 1);
    EXPECT_EQ(c.constraint, 2);
    EXPECT_EQ(cs().GetWorkingLength(), 8);
    EXPECT_EQ(cs().GetModelCounts().Total(), 4);

    const ContinuousSlices& w = cs().GetWorkingSlices();
    double* v0 = cs().GetStateVector();
    double* v1 = cs().GetRateVector();
    ASSERT_NE(v0, cs().GetModelStateVector());
    EXPECT_EQ(w.independentStates, v0);
    EXPECT_EQ(w.dependentRates, v1 + 3);
    EXPECT_EQ(w.algebraicLoopInputs, v0 + 5);
    EXPECT_EQ(w.constraintInputs, v0 + 6);
    EXPECT_NE(w.independentRates, model.independentRates);
    EXPECT_NE(cs().GetLoopIterationVector(), nullptr);

    ContinuousStateMapper* own = cs().GetContinuousStateMapper(0);
    EXPECT_EQ(own->states, model.independentStates);
    EXPECT_EQ(own->rates, model.independentRates);
    EXPECT_EQ(own->dependentStates, model.dependentStates);
    EXPECT_EQ(own->algebraicLoopOutputs, model.algebraicLoopOutputs);
    ContinuousStateMapper* added = cs().GetContinuousStateMapper(1);
    EXPECT_EQ(added->states, w.independentStates + 2);
    EXPECT_EQ(added->rates, w.independentRates + 2);
    EXPECT_EQ(added->dependentStates, w.dependentStates + 1);
    EXPECT_EQ(added->dependentRates, w.dependentRates + 1);
    EXPECT_EQ(added->algebraicLoopInputs, w.algebraicLoopInputs + 1);
    EXPECT_EQ(added->constraintInputs, w.constraintInputs + 0);
    EXPECT_EQ(added->constraintOutputs, w.constraintOutputs + 0);

    // Store copies the model's share of the working slices into the model
    // storage, load the other way.
    w.independentStates[0] = 1;
    w.independentStates[1] = 2;
    w.independentStates[2] = 3; // the added party's
    w.dependentRates[0] = 4;
    w.algebraicLoopInputs[0] = 5;
    cs().StoreMappedValues();
    EXPECT_EQ(model.independentStates[0], 1);
    EXPECT_EQ(model.independentStates[1], 2);
    EXPECT_EQ(model.dependentRates[0], 4);
    EXPECT_EQ(model.algebraicLoopInputs[0], 5);
    model.independentRates[1] = 9;
    model.dependentStates[0] = 8;
    cs().LoadMappedValues();
    EXPECT_EQ(w.independentRates[1], 9);
    EXPECT_EQ(w.dependentStates[0], 8);

    // State addresses of the model storage map into the working slices;
    // others, and the address just past the states, stay.
    EXPECT_EQ(cs().MapStatePointer(model.independentStates + 1), w.independentStates + 1);
    EXPECT_EQ(cs().MapStatePointer(model.dependentStates), w.dependentStates);
    EXPECT_EQ(cs().MapStatePointer(model.independentStates + 2), model.independentStates + 2);
    double elsewhere = 0;
    EXPECT_EQ(cs().MapStatePointer(&elsewhere), &elsewhere);

    // The initial values keep the model layout.
    double* initial = cs().GetInitialValueVector();
    for (int i = 0; i < 4; ++i)
        initial[i] = 20 + i;
    cs().InitialCondsToStates();
    EXPECT_EQ(w.independentStates[0], 20);
    EXPECT_EQ(w.independentStates[1], 21);
    EXPECT_EQ(w.dependentRates[0], 22);
    EXPECT_EQ(w.algebraicLoopInputs[0], 23);
    EXPECT_EQ(model.algebraicLoopInputs[0], 23);

    cs().ResetStateMapping();
    EXPECT_EQ(cs().GetStateMapperCount(), 0);
    EXPECT_EQ(cs().GetStateVector(), cs().GetModelStateVector());
    EXPECT_EQ(cs().GetWorkingSlices().independentRates, model.independentRates);
    EXPECT_EQ(cs().GetWorkingCounts().Total(), 4);
    EXPECT_EQ(cs().GetWorkingLength(), 4);
    EXPECT_EQ(cs().MapStatePointer(model.independentStates), model.independentStates);
}

TEST_F(ContinuousSystemTest, EvaluationSequencesRunTheBlocksInOrder) {
    std::vector<std::string> log;
    const struct {
        int code;
        const char* tag;
    } blocks[] = {{kContinuousInitialBlock, "initial"},     {kContinuousExitBlock, "exit"},
                  {kContinuousStaticBlock, "static"},       {kContinuousInputBlock, "input"},
                  {kContinuousDynamicBlock, "dynamic"},     {kContinuousOutputBlock, "output"},
                  {kContinuousAlgebraicBlock, "algebraic"}, {kContinuousJacobianBlock, "jacobian"},
                  {kContinuousStaticJacobianBlock, "staticJacobian"}};
    for (const auto& b : blocks)
        AppendRecorder(cs().GetBlock(b.code), log, b.tag);
    cs().AllocateStates(1, 0, 0, 0);

    using Tags = std::vector<std::string>;
    const struct {
        const char* what;
        std::function<void()> run;
        Tags expected;
    } sequences[] = {
        {"CalculateModel(0)", [&] { cs().CalculateModel(0); },
         Tags{"initial", "static", "staticJacobian", "input", "dynamic", "output", "exit"}},
        {"CalculateAll", [&] { cs().CalculateAll(); },
         Tags{"initial", "static", "staticJacobian", "input", "dynamic", "output", "exit"}},
        {"CalculateModel(1)", [&] { cs().CalculateModel(1); }, Tags{"dynamic", "output"}},
        {"CalculateDynamic", [&] { cs().CalculateDynamic(); }, Tags{"dynamic"}},
        {"CalculateStatic", [&] { cs().CalculateStatic(); }, Tags{"static", "staticJacobian"}},
        {"CalculateInitial", [&] { cs().CalculateInitial(); }, Tags{"initial"}},
        {"CalculateInput", [&] { cs().CalculateInput(); }, Tags{"input"}},
        {"CalculateOutput", [&] { cs().CalculateOutput(); }, Tags{"output"}},
        {"CalculateExit", [&] { cs().CalculateExit(); }, Tags{"exit"}},
        {"CalculateJacobian", [&] { sim.CalculateJacobian(); }, Tags{"jacobian"}},
        {"CalculateStaticJacobian", [&] { cs().CalculateStaticJacobian(); }, Tags{"staticJacobian"}},
    };
    for (const auto& s : sequences) {
        SCOPED_TRACE(s.what);
        log.clear();
        s.run();
        EXPECT_EQ(log, s.expected);
    }
    EXPECT_EQ(cs().GetNumberOfEvaluations(), 4);
    EXPECT_TRUE(CapturedMessages().empty());
}

TEST_F(ContinuousSystemTest, ExtendedInstructionsGoToTheBlockOfTheirCode) {
    double d = 0, a = 1, b = 2;
    MyArray<double*> destinations, operands;
    destinations.Add(&d);
    operands.Add(&a);
    operands.Add(&b);
    // Codes without a block add nothing and reach no block.
    for (int code : {-1, 9})
        EXPECT_EQ(cs().AddExtendedInstruction(code, L"warn", destinations, operands, 1), nullptr);
    EXPECT_TRUE(CapturedMessages().empty());
    for (int code = 0; code <= 8; ++code)
        EXPECT_FALSE(cs().GetBlock(code)->HasInstructions());
    // A block reports a name without an array form.
    EXPECT_EQ(cs().AddExtendedInstruction(kContinuousStaticJacobianBlock, L"warn", destinations, operands, 1),
              nullptr);
    EXPECT_EQ(CapturedTexts(kSimulatorError).size(), 1u);

    EXPECT_EQ(cs().HasJacobian(), 0);
    cs().AddStaticJacobianInstruction(L"end", nullptr, nullptr, nullptr, 1);
    EXPECT_EQ(cs().HasJacobian(), 1);
    cs().ClearInstructions();
    EXPECT_EQ(cs().HasJacobian(), 0);
    cs().AddJacobianInstruction(L"end", nullptr, nullptr, nullptr, 1);
    EXPECT_EQ(cs().HasJacobian(), 1);
}

// Jacobian blocks need the Jacobian matrices only where there are states.
TEST_F(ContinuousSystemTest, AJacobianBlockOfASystemWithoutStatesPrepares) {
    double d = 0, a = 1;
    ASSERT_NE(cs().AddJacobianInstruction(L"mov", &d, &a, nullptr, 1), nullptr);
    StubMethod method(&sim);
    method.answer = 1;
    sim.SetIntegrationMethod(&method);
    EXPECT_EQ(cs().PrepareRun(0), 1);
    EXPECT_TRUE(CapturedTexts(kSimulatorError).empty());
    sim.SetIntegrationMethod(nullptr);
}

TEST_F(ContinuousSystemTest, PrepareRunAsksTheIntegrationMethod) {
    cs().AllocateStates(1, 0, 2, 0);
    cs().MapStates();
    // Without a method the preparation fails, after sizing the loop solver.
    EXPECT_EQ(cs().PrepareRun(0), 0);
    EXPECT_EQ(cs().GetSolverWorkspaceLength(), 22);
    EXPECT_EQ(cs().GetSolveLoopsFlag(), 1);

    StubMethod method(&sim);
    sim.SetIntegrationMethod(&method);
    struct Case {
        const char* what;
        int mode, answer, dependentStates;
        const wchar_t* throwText;
        bool throwOther;
        int expected;
        std::vector<std::string> calls;
        const wchar_t* error;
    };
    const Case cases[] = {
        {"check", 0, 1, 0, nullptr, false, 1, {"CheckModel"}, nullptr},
        {"refused", 0, 0, 0, nullptr, false, 0, {"CheckModel"}, nullptr},
        {"initialise", 1, 1, 0, nullptr, false, 1, {"Initialize(1,1)"}, nullptr},
        {"the method solves the loops", 0, 1, 1, nullptr, false, 1, {"CheckModel"}, nullptr},
        {"text thrown", 0, 1, 0, L"Model has no states", false, 0, {"CheckModel"}, L"Model has no states"},
        {"other thrown", 0, 1, 0, nullptr, true, 0, {"CheckModel"}, L"Exception Raised: Unknown exception"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CapturedMessages().clear();
        method.calls.clear();
        method.answer = c.answer;
        method.dependentStates = c.dependentStates;
        method.throwText = c.throwText;
        method.throwOther = c.throwOther;
        EXPECT_EQ(cs().PrepareRun(c.mode), c.expected);
        EXPECT_EQ(method.calls, c.calls);
        EXPECT_EQ(cs().GetSolveLoopsFlag(), c.dependentStates ? 0 : 1);
        std::vector<std::wstring> errors = CapturedTexts(kSimulatorError);
        if (c.error) {
            ASSERT_EQ(errors.size(), 1u);
            EXPECT_EQ(errors[0], c.error);
        } else {
            EXPECT_TRUE(errors.empty());
        }
    }
    sim.SetIntegrationMethod(nullptr);

    // Without loops no solver exists.
    cs().AllocateStates(2, 0, 0, 0);
    cs().PrepareRun(0);
    EXPECT_EQ(cs().GetSolverWorkspaceLength(), 0);
    EXPECT_EQ(cs().HasAlgebraicLoops(), 0);
}

TEST_F(ContinuousSystemTest, SteadyStateInstructionsAreInsertedOnce) {
    std::vector<std::string> log;
    AppendRecorder(cs().GetBlock(kContinuousInputBlock), log, "input");
    AppendRecorder(cs().GetBlock(kContinuousOutputBlock), log, "output");
    EXPECT_EQ(cs().InsertSteadyStateInstructions(), 1);
    EXPECT_EQ(cs().InsertSteadyStateInstructions(), 0);

    InstructionBlock* input = cs().GetBlock(kContinuousInputBlock);
    ASSERT_EQ(input->GetCount(), 5);
    EXPECT_NE(dynamic_cast<sstmInitInstruction*>(input->GetAt(1)), nullptr);
    EXPECT_NE(dynamic_cast<sstmExitInstruction*>(input->GetAt(3)), nullptr);
    InstructionBlock* dynamicBlock = cs().GetDynamicBlock();
    ASSERT_EQ(dynamicBlock->GetCount(), 4);
    InstructionBlock* output = cs().GetBlock(kContinuousOutputBlock);
    ASSERT_EQ(output->GetCount(), 6);
    EXPECT_NE(dynamic_cast<sstmExitInstruction*>(output->GetAt(3)), nullptr);
    EXPECT_NE(dynamic_cast<ssAnalyzeInstruction*>(output->GetAt(4)), nullptr);
    for (int i = 0; i < output->GetCount() - 1; ++i)
        EXPECT_EQ(output->GetAt(i)->index, i);
    EXPECT_EQ(output->GetAt(5)->index, 0);

    cs().ClearInstructions();
    EXPECT_EQ(cs().InsertSteadyStateInstructions(), 1);
    EXPECT_EQ(cs().GetBlock(kContinuousOutputBlock)->GetCount(), 5);
}

TEST_F(ContinuousSystemTest, SteadyStateRunSeesTheStartTimeAndDetectsTheSteadyState) {
    struct Case {
        const char* what;
        double (*rate)(double t);
        int steady;
    };
    const Case cases[] = {
        {"settling", [](double t) { return 1.0 / (1.0 + t * t); }, 1},
        {"oscillating", [](double t) { return std::sin(3 * t); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Simulator local;
        local.startTime = 0.5;
        ContinuousSystem& system = *local.GetContinuousSystem();
        system.AllocateStates(1, 0, 0, 0);
        std::vector<double> seen;
        AppendInstruction(system.GetBlock(kContinuousOutputBlock),
                          new FunctionInstruction([&] { seen.push_back(local.time); }));
        system.InsertSteadyStateInstructions();
        StubMethod method(&local);
        local.SetIntegrationMethod(&method);
        local.steadyStateAnalysis = 1;
        ASSERT_EQ(system.PrepareRun(0), 1);
        ASSERT_EQ(system.GetSteadyStateAnalyzerCount(), 1);

        // Major steps feed the analyzer with the simulation time; minor
        // steps feed nothing.
        for (int i = 0; i <= 400; ++i) {
            local.time = 0.25 * i;
            system.GetWorkingSlices().independentRates[0] = c.rate(local.time);
            local.majorStep = 0;
            system.CalculateOutput();
            local.majorStep = 1;
            system.CalculateOutput();
        }
        // The block saw the start time and the simulator's time came back.
        EXPECT_EQ(seen.size(), 802u);
        EXPECT_EQ(seen.back(), 0.5);
        EXPECT_EQ(local.time, 100.0);
        SteadyStateAnalyzer* analyzer = system.GetSteadyStateAnalyzer(0);
        EXPECT_EQ(analyzer->times[analyzer->GetCount() - 1], 100.0);
        EXPECT_EQ(analyzer->recentTimes[1], 99.75);
        EXPECT_EQ(system.IsSteadyState(0.001, 0.001), c.steady);
        local.SetIntegrationMethod(nullptr);
    }
}

TEST_F(ContinuousSystemTest, OutputUpdatesGoJustBeforeTheEndOfTheOutputBlock) {
    std::vector<std::string> log;
    AppendRecorder(cs().GetBlock(kContinuousOutputBlock), log, "model");
    EXPECT_EQ(cs().InsertOutputUpdate(new FunctionInstruction([&] { log.push_back("update"); })), 1);
    EXPECT_EQ(cs().InsertOutputUpdate(nullptr), 0);
    cs().CalculateOutput();
    EXPECT_EQ(log, (std::vector<std::string>{"model", "update"}));
    EXPECT_EQ(cs().GetBlock(kContinuousOutputBlock)->GetAt(2)->index, 2);
}

TEST_F(ContinuousSystemTest, BlocksAreWrittenAsSectionsAndReadBack) {
    OperandLists lists;
    MyString text;
    // Instructions in the Jacobian blocks only: nothing is written.
    cs().AddJacobianInstruction(L"end", nullptr, nullptr, nullptr, 1);
    cs().AddStaticJacobianInstruction(L"end", nullptr, nullptr, nullptr, 1);
    cs().WriteBlocks(text, 1, lists);
    EXPECT_TRUE(text.IsEmpty());

    cs().ClearInstructions();
    cs().GetBlock(kContinuousOutputBlock)->ReadText(L"warn \"level < 3 & rising\"\nend\n", lists);
    cs().GetBlock(kContinuousInitialBlock)->ReadText(L"end\n", lists);
    sim.GetOperandLists(lists);
    text.AppendWide(L"<Blocks>\n");
    cs().WriteBlocks(text, 1, lists);
    text.AppendWide(L"</Blocks>\n");
    const std::wstring written = text.GetString();
    EXPECT_LT(written.find(L"<InitialBlock>"), written.find(L"<OutputBlock>"));
    EXPECT_EQ(written.find(L"<DynamicBlock>"), std::wstring::npos);

    XMLDocument document;
    ASSERT_EQ(document.LoadString(written.c_str()), 1) << document.GetErrorText();
    ContinuousSystem copy(&sim);
    copy.ReadBlocks(document.FindSection(L"Blocks"), lists);
    EXPECT_EQ(copy.GetBlock(kContinuousInitialBlock)->GetCount(), 3);
    EXPECT_EQ(copy.GetDynamicBlock()->GetCount(), 2);
    InstructionBlock* output = copy.GetBlock(kContinuousOutputBlock);
    ASSERT_EQ(output->GetCount(), 4);
    MyString original, again;
    cs().GetBlock(kContinuousOutputBlock)->WriteText(original, lists);
    sim.GetOperandLists(lists);
    output->WriteText(again, lists);
    EXPECT_STREQ(again.GetString(), original.GetString());
    EXPECT_TRUE(CapturedMessages().empty());
}
