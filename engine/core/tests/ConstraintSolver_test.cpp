#include <cmath>
#include <latch>
#include <string>
#include <thread>
#include <vector>

#include "testing/engine/ContinuousSystemTestSupport.h"
#include "engine/EulerMethod.h"
#include "engine/SimulatorConstraintSolver.h"

namespace {

// A model with one algebraic constraint, run by Euler: x' = u, and u is
// chosen at every step so that g = x - sin(t) is zero at the step's end.
struct ConstrainedModel {
    explicit ConstrainedModel(Simulator& sim) : sim(sim), euler(&sim) {}

    ContinuousSystem& cs() { return *sim.GetContinuousSystem(); }
    double* Constant(double value) { return sim.AddConstant(value)->values; }
    double* Variable() { return sim.GetVariable(next++, 1, 1, 0); }
    double* State(int i) { return cs().GetModelSlices().independentStates + i; }
    double* Rate(int i) { return cs().GetModelSlices().independentRates + i; }

    // The residual instructions run after `before` (an instruction of the
    // test's own, may be null).
    void Build(double stepSize, double finish, FunctionInstruction* before = nullptr) {
        EXPECT_EQ(cs().AllocateStates(1, 0, 0, 0), 1);
        u = Variable();
        g = Variable();
        double* t = Variable();
        double* s = Variable();
        if (before) AppendInstruction(cs().GetDynamicBlock(), before);
        EXPECT_NE(sim.AddDynamicInstruction(L"mov", Rate(0), u, nullptr, 1), nullptr);
        EXPECT_NE(sim.AddDynamicInstruction(L"tim", t, nullptr, nullptr, 2), nullptr);
        EXPECT_NE(sim.AddDynamicInstruction(L"sin", s, t, nullptr, 3), nullptr);
        EXPECT_NE(sim.AddDynamicInstruction(L"sub", g, State(0), s, 4), nullptr);
        // A "constraint" line makes no instruction: it goes to the solver.
        EXPECT_EQ(sim.AddDynamicInstruction(L"constraint", u, g, Constant(0.25), 5), nullptr);
        sim.startTime = 0.0;
        sim.finishTime = finish;
        euler.StepSize = stepSize;
        sim.SetIntegrationMethod(&euler);
    }

    SimulatorConstraintSolver& Solver() { return *sim.GetConstraintSolver(); }

    // The run's start (with the initial solve) and one step of the run.
    int Start() { return sim.InitializeRun(); }
    int StepCall() { return sim.DoStep(); }

    Simulator& sim;
    EulerMethod euler;
    int next = 0;
    double* u = nullptr;
    double* g = nullptr;
};

} // namespace

class ConstraintSolverTest : public EngineTest {};

TEST_F(ConstraintSolverTest, ConstraintHoldsAtEveryOutputPoint) {
    ConstrainedModel model(sim);
    model.Build(0.05, 1.0);
    ASSERT_EQ(model.Start(), 1);
    EXPECT_GT(model.Solver().GetEvaluationCount(), 0);
    EXPECT_EQ(sim.time, 0.0) << "the initial solve leaves the run at its start";

    int result = 1;
    std::vector<double> times;
    for (int guard = 0; guard < 100 && result == 1; ++guard) {
        result = model.StepCall();
        times.push_back(sim.time);
        // Each solved step is two steps of the method.
        EXPECT_NEAR(sim.time, 0.1 * static_cast<double>(times.size()), 1e-12);
        EXPECT_LT(std::fabs(*model.g), 1e-8) << "at t = " << sim.time;
        EXPECT_NEAR(*model.State(0), std::sin(sim.time), 1e-8);
    }
    EXPECT_EQ(result, 2);
    EXPECT_EQ(times.size(), 10u);
    EXPECT_TRUE(CapturedTexts(kSimulatorError).empty());

    MyString info;
    sim.GetAdditionalInfo(info);
    EXPECT_EQ(std::wstring(info.GetString()),
              L"Number of constraint solving evaluations: " + std::to_wstring(model.Solver().GetEvaluationCount()));
}

TEST_F(ConstraintSolverTest, InitialValuesAndSatisfiedConstraints) {
    // g = u - 2: with the initial value 2 the constraint holds at once; a
    // constraint without an initial value starts from 0.
    struct Case {
        bool withInitial;
        double firstTrial;
    };
    for (const Case c : {Case{true, 2.0}, Case{false, 0.0}}) {
        SCOPED_TRACE(c.withInitial);
        Simulator local;
        ConstrainedModel model(local);
        std::vector<double> trials;
        ASSERT_EQ(model.cs().AllocateStates(1, 0, 0, 0), 1);
        double* u = model.Variable();
        double* g = model.Variable();
        *u = 7.0;
        local.AddDynamicInstruction(L"mov", model.Rate(0), u, nullptr, 1);
        AppendInstruction(model.cs().GetDynamicBlock(), new FunctionInstruction([&] { trials.push_back(*u); }));
        local.AddDynamicInstruction(L"sub", g, u, model.Constant(2.0), 2);
        local.AddConstraint(u, g, c.withInitial ? model.Constant(2.0) : nullptr);
        local.startTime = 0;
        local.finishTime = 1;
        model.euler.StepSize = 0.1;
        local.SetIntegrationMethod(&model.euler);
        ASSERT_EQ(local.InitializeRun(), 1);
        trials.clear();
        ASSERT_NE(model.Solver().Initialize(), 0);
        ASSERT_FALSE(trials.empty());
        EXPECT_EQ(trials.front(), c.firstTrial);
        EXPECT_NEAR(*u, 2.0, 1e-9);
        EXPECT_EQ(model.Solver().GetLastResult(), 1);
        if (c.withInitial) {
            EXPECT_LE(model.Solver().GetEvaluationCount(), 4);
        }
    }
}

TEST_F(ConstraintSolverTest, FailedEvaluationEndsTheStep) {
    ConstrainedModel model(sim);
    model.Build(0.05, 1.0, new FunctionInstruction([this] {
                    if (sim.majorStep && sim.time > 0.25)
                        ReportRuntimeErrorText(&sim, 9, L"model failed at %.3lg", sim.time);
                }));
    ASSERT_EQ(model.Start(), 1);
    int result = 1;
    for (int guard = 0; guard < 100 && result == 1; ++guard)
        result = model.StepCall();
    EXPECT_EQ(result, 0);
    EXPECT_LT(sim.time, 0.35);
    const std::vector<std::wstring> errors = CapturedTexts(kSimulatorError);
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors.back(), L"Error determining constraint variables: ???");
}

TEST_F(ConstraintSolverTest, MessagesOfTheResultCodes) {
    struct Case {
        int code;
        const wchar_t* text;
    };
    const Case cases[] = {
        {0, L"Error determining constraint variables: improper input parameters for hybrid function."},
        {2, L"Error determining constraint variables: too much model evaluations were taken."},
        {3, L"Error determining constraint variables: no further improvement, tolerance too small."},
        {4, L"Error determining constraint variables: iteration for constraints is not making good progress."},
        {5, L"Error determining constraint variables: iteration for constraints is not making good progress."},
        {-1, L"Error determining constraint variables: ???"},
        {6, L"Error determining constraint variables: ???"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ConstraintSolver::ResultMessage(c.code), c.text) << c.code;
}

TEST(ConstraintSolverThreads, TwoModelsOnTwoThreadsEachSeeTheirOwnSolver) {
    // Both threads wait inside their first residual evaluation until the
    // other one is inside its own too; then each goes on with its own solve,
    // which must converge on its own model.
    std::latch bothInside(2);
    struct Run {
        int evaluationsSeen = 0;
        int result = -1;
        double worstResidual = 0;
    };
    Run runs[2];
    auto body = [&bothInside](Run& run, double stepSize) {
        Simulator sim;
        ConstrainedModel model(sim);
        bool first = true;
        model.Build(stepSize, 0.5, new FunctionInstruction([&] {
                        const SimulatorConstraintSolver* solver = sim.GetConstraintSolver();
                        if (!solver || solver->GetEvaluationCount() == 0) return;
                        if (first) {
                            first = false;
                            bothInside.arrive_and_wait();
                        }
                        ++run.evaluationsSeen;
                    }));
        if (!model.Start()) return;
        int result = 1;
        while (result == 1) {
            result = model.StepCall();
            run.worstResidual = std::max(run.worstResidual, std::fabs(*model.g));
        }
        run.result = result;
    };
    std::thread a(body, std::ref(runs[0]), 0.05);
    std::thread b(body, std::ref(runs[1]), 0.025);
    a.join();
    b.join();
    for (const Run& run : runs) {
        EXPECT_GT(run.evaluationsSeen, 0);
        EXPECT_EQ(run.result, 2);
        EXPECT_LT(run.worstResidual, 1e-8);
    }
}
