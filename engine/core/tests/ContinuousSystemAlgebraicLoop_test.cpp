#include <algorithm>
#include <cmath>

#include "testing/engine/ContinuousSystemTestSupport.h"

namespace {

// Roots of the loops below, made once with scipy.optimize.root (method
// "hybr") by data/algebraic_loop_reference.py.
const double kSingleRoot = 0.73908513321516067;
const double kPairRoot[2] = {0.42125119192988419, 0.66582682716640251};

} // namespace

// A model whose loop outputs are computed from its loop inputs by one
// instruction of the dynamic block (or of the algebraic block).
class AlgebraicLoopTest : public EngineTest {
protected:
    ContinuousSystem& cs() { return *sim.GetContinuousSystem(); }

    // Sizes the model with n loop variables, places the loop equations and
    // prepares a run with the stub method.
    void Build(int n, std::function<void(const double* in, double* out)> equations,
               int block = kContinuousDynamicBlock) {
        ASSERT_EQ(cs().AllocateStates(1, 0, n, 0), 1);
        AppendInstruction(cs().GetBlock(block), new FunctionInstruction([this, n, equations] {
                              const ContinuousSlices& s = cs().GetWorkingSlices();
                              equations(s.algebraicLoopInputs, s.algebraicLoopOutputs);
                              lastInputs.assign(s.algebraicLoopInputs, s.algebraicLoopInputs + n);
                              majorSteps.push_back(sim.majorStep);
                          }));
        sim.SetIntegrationMethod(&method);
        cs().MapStates();
        ASSERT_EQ(cs().PrepareRun(0), 1);
    }
    void TearDown() override {
        sim.SetIntegrationMethod(nullptr);
        EngineTest::TearDown();
    }
    double* LoopInputs() { return cs().GetWorkingSlices().algebraicLoopInputs; }

    StubMethod method{&sim};
    std::vector<double> lastInputs;
    std::vector<int> majorSteps;
};

TEST_F(AlgebraicLoopTest, SolvesASingleLoop) {
    Build(1, [](const double* in, double* out) { out[0] = std::cos(in[0]); });
    LoopInputs()[0] = 0.0;
    cs().CalculateDynamic();
    EXPECT_EQ(cs().GetSolverResultCode(), 1);
    EXPECT_NEAR(LoopInputs()[0], kSingleRoot, 1e-6);
    EXPECT_NEAR(cs().GetWorkingSlices().algebraicLoopOutputs[0], kSingleRoot, 1e-6);
    EXPECT_TRUE(CapturedMessages().empty());
}

TEST_F(AlgebraicLoopTest, SolvesAPairOfLoopsWithTheMajorStepFlagDownMeanwhile) {
    Build(2, [](const double* in, double* out) {
        out[0] = std::cos(in[1]) / 2 + 0.1 * in[0] * in[1];
        out[1] = std::sin(in[0]) + 0.5 * std::exp(-in[1]);
    });
    LoopInputs()[0] = 1.0;
    LoopInputs()[1] = 1.0;
    sim.majorStep = 1;
    cs().CalculateDynamic();
    EXPECT_EQ(cs().GetSolverResultCode(), 1);
    EXPECT_NEAR(LoopInputs()[0], kPairRoot[0], 1e-6);
    EXPECT_NEAR(LoopInputs()[1], kPairRoot[1], 1e-6);
    // Every residual evaluation ran at a minor step, the final evaluation at
    // the major step again.
    ASSERT_GE(majorSteps.size(), 3u);
    for (size_t i = 0; i + 1 < majorSteps.size(); ++i)
        EXPECT_EQ(majorSteps[i], 0) << i;
    EXPECT_EQ(majorSteps.back(), 1);
    EXPECT_EQ(sim.majorStep, 1);
    EXPECT_TRUE(CapturedMessages().empty());

    // The whole-model evaluations solve as well.
    LoopInputs()[0] = LoopInputs()[1] = 0.0;
    cs().CalculateModel(1);
    EXPECT_NEAR(LoopInputs()[1], kPairRoot[1], 1e-6);
}

TEST_F(AlgebraicLoopTest, AlgebraicBlockReplacesTheDynamicBlockInTheSearch) {
    std::vector<std::string> log;
    AppendRecorder(cs().GetDynamicBlock(), log, "dynamic");
    Build(
        1, [&log](const double* in, double* out) {
            log.push_back("algebraic");
            out[0] = std::cos(in[0]);
        },
        kContinuousAlgebraicBlock);
    EXPECT_EQ(cs().GetAlgebraicBlockFlag(), 1);
    cs().CalculateDynamic();
    EXPECT_NEAR(LoopInputs()[0], kSingleRoot, 1e-6);
    ASSERT_GE(log.size(), 4u);
    EXPECT_EQ(log.front(), "dynamic");
    EXPECT_EQ(log.back(), "dynamic");
    for (size_t i = 1; i + 1 < log.size(); ++i)
        EXPECT_EQ(log[i], "algebraic") << i;
}

TEST_F(AlgebraicLoopTest, MethodThatSolvesTheLoopsItselfTurnsTheSearchOff) {
    method.dependentStates = 1;
    Build(1, [](const double* in, double* out) { out[0] = std::cos(in[0]); });
    LoopInputs()[0] = 0.25;
    cs().CalculateDynamic();
    EXPECT_EQ(majorSteps.size(), 1u);
    EXPECT_EQ(LoopInputs()[0], 0.25);
}

// A system whose residual evaluation can refuse.
class RefusingSystem : public ContinuousSystem {
public:
    using ContinuousSystem::ContinuousSystem;
    int EvaluateAlgebraicLoop(const double* inputs, double* residuals) override {
        ContinuousSystem::EvaluateAlgebraicLoop(inputs, residuals);
        return ++evaluations < 3 ? 1 : 0;
    }
    int evaluations = 0;
};

TEST_F(AlgebraicLoopTest, FailedSearchStopsTheRunAtAMajorStepOnly) {
    const std::wstring noProgress =
        L"Error determining algebraic loop variables: iteration for algebraic loop is not making good progress.";
    struct Case {
        const char* what;
        double tolerance;
        bool refuse;
        std::vector<int> codes;
        std::wstring message;
    };
    const Case cases[] = {
        {"improper input", -1.0, false, {0},
         L"Error determining algebraic loop variables: improper input parameters for hybrid function."},
        {"no root", 1e-7, false, {4, 5}, noProgress},
        {"refused evaluation", 1e-7, true, {-1}, L"Error determining algebraic loop variables: ???"},
    };
    for (const Case& c : cases) {
        for (int major : {1, 0}) {
            SCOPED_TRACE(testing::Message() << c.what << (major ? " at a major step" : " at a minor step"));
            Simulator local;
            RefusingSystem system(&local);
            system.evaluations = c.refuse ? 0 : -1000000;
            ASSERT_EQ(system.AllocateStates(0, 0, 1, 0), 1);
            std::vector<double> seen;
            // out = in^2 + 1 never equals in.
            AppendInstruction(system.GetDynamicBlock(), new FunctionInstruction([&] {
                                  const ContinuousSlices& s = system.GetWorkingSlices();
                                  s.algebraicLoopOutputs[0] = s.algebraicLoopInputs[0] * s.algebraicLoopInputs[0] + 1;
                                  seen.push_back(s.algebraicLoopInputs[0]);
                              }));
            StubMethod stub(&local);
            system.SetIntegrationMethod(&stub);
            system.MapStates();
            ASSERT_EQ(system.PrepareRun(0), 1);
            system.algebraicTolerance = c.tolerance;
            system.GetWorkingSlices().algebraicLoopInputs[0] = 0.5;
            local.majorStep = major;
            local.normalStop = 1;
            CapturedMessages().clear();

            system.CalculateDynamic();
            EXPECT_NE(std::find(c.codes.begin(), c.codes.end(), system.GetSolverResultCode()), c.codes.end())
                << system.GetSolverResultCode();
            EXPECT_EQ(local.majorStep, major);
            std::vector<std::wstring> errors = CapturedTexts(kSimulatorError);
            if (major) {
                ASSERT_EQ(errors.size(), 1u);
                EXPECT_EQ(errors[0], c.message);
                EXPECT_EQ(local.finishRequest, 1);
                EXPECT_EQ(local.normalStop, 0);
            } else {
                EXPECT_TRUE(errors.empty());
                EXPECT_EQ(local.finishRequest, 0);
            }
            // The evaluation after the search ran with the inputs of the last
            // residual evaluation.
            ASSERT_FALSE(seen.empty());
            EXPECT_EQ(seen.back(), seen.size() >= 2 ? seen[seen.size() - 2] : 0.5);
        }
    }
}

TEST_F(AlgebraicLoopTest, ResultCodesHaveTheirMessages) {
    const struct {
        int code;
        const wchar_t* tail;
    } cases[] = {
        {0, L"improper input parameters for hybrid function."},
        {2, L"too much model evaluations were taken."},
        {3, L"no further improvement, tolerance too small."},
        {4, L"iteration for algebraic loop is not making good progress."},
        {5, L"iteration for algebraic loop is not making good progress."},
        {6, L"???"},
        {-1, L"???"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(std::wstring(AlgebraicLoopMessage(c.code)),
                  std::wstring(L"Error determining algebraic loop variables: ") + c.tail)
            << c.code;
}

TEST_F(AlgebraicLoopTest, NoLoopsNoSearch) {
    ASSERT_EQ(cs().AllocateStates(2, 0, 0, 0), 1);
    sim.SetIntegrationMethod(&method);
    ASSERT_EQ(cs().PrepareRun(0), 1);
    EXPECT_EQ(cs().GetSolverWorkspaceLength(), 0);
    int runs = 0;
    AppendInstruction(cs().GetDynamicBlock(), new FunctionInstruction([&] { ++runs; }));
    cs().CalculateDynamic();
    cs().CalculateModel(1);
    EXPECT_EQ(runs, 2);
}
