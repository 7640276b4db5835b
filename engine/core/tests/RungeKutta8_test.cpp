// The Runge-Kutta 8 method through a simulator: what its initialisation
// makes of the settings, the evaluations of each step, and the messages of
// the core's results.

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "MethodTestModel.h"
#include "engine/VariableStepMethods.h"
#include "platform/text.h"

namespace {

bool StartsWith(const std::wstring& text, const wchar_t* prefix) {
    return text.rfind(prefix, 0) == 0;
}

} // namespace

class RungeKutta8MethodTest : public EngineTest {};

TEST_F(RungeKutta8MethodTest, EveryCoreResultMapsToItsText) {
    struct Case {
        int status;
        const wchar_t* text; // null: none
    };
    const wchar_t* unknown = L"Dopri8(5,3) reports : Unknown Error.";
    const Case cases[] = {
        {-4, L"Dopri8(5,3) reports : The problem is probably stiff (interrupted)."},
        {-3, L"Dopri8(5,3) reports : Step size becomes too small."},
        {-2, L"Dopri8(5,3) reports : larger number of evaluations is needed."},
        {-1, L"Dopri8(5,3) reports : Input is Inconsistent."},
        {1, nullptr},
        {2, nullptr},
        {0, unknown},
        {3, unknown},
        {-5, unknown},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        const wchar_t* text = RungeKutta8::StepFailureText(c.status);
        if (!c.text) {
            EXPECT_EQ(text, nullptr);
        } else {
            ASSERT_NE(text, nullptr);
            EXPECT_EQ(std::wstring(text), c.text);
        }
    }
}

// The initialisation evaluates the model once as the family does, then at
// the start for the first stage (minor), at a trial point when no first step
// is given (minor) and once as a major step. Each step costs 11 minor
// evaluations per attempt, one minor at the new point and one major.
TEST_F(RungeKutta8MethodTest, EvaluationsOfTheInitialisationAndOfEachStep) {
    for (int useInitial : {0, 1}) {
        SCOPED_TRACE(useInitial);
        std::unique_ptr<TestModel> model = VanDerPol(5.0);
        RungeKutta8 method(&model->sim);
        method.UseInitialStepSize = useInitial;
        method.InitialStepSize = 1e-3;
        ASSERT_EQ(model->Start(method, 20.0), 1);
        model->flags.clear();
        ASSERT_EQ(method.Initialize(1, 1), 1);
        EXPECT_EQ(model->flags, useInitial ? std::vector<int>({1, 0, 1}) : std::vector<int>({1, 0, 0, 1}));

        int rejected = 0;
        for (int step = 0; step < 40; ++step) {
            const int attemptsBefore = method.GetCore().steps;
            const double t0 = model->sim.time;
            model->flags.clear();
            method.Step();
            const int attempts = method.GetCore().steps - attemptsBefore;
            ASSERT_GE(attempts, 1);
            rejected += attempts - 1;
            std::vector<int> expected(size_t(11 * attempts + 1), 0);
            expected.push_back(1);
            EXPECT_EQ(model->flags, expected) << "step " << step;
            EXPECT_EQ(method.GetLastStepSize(), model->sim.time - t0);
        }
        EXPECT_GT(rejected, 0) << "the problem should reject some attempts";
    }
    EXPECT_TRUE(CapturedTexts(kSimulatorError).empty());
}

TEST_F(RungeKutta8MethodTest, InitialisationCompletesTheSettings) {
    std::unique_ptr<TestModel> model = HarmonicOscillator();
    RungeKutta8 method(&model->sim);
    method.Factor1 = 0.0;
    method.SafetyFactor = 0.0;
    method.MaxNrSteps = 0;
    method.UseStiffnessDetection = 1;
    method.MaxNrStiffnessSteps = -5;
    ASSERT_EQ(model->Start(method, 1.0), 1);
    EXPECT_EQ(method.Factor1, 0.333);
    EXPECT_EQ(method.SafetyFactor, 0.9);
    EXPECT_EQ(method.MaxNrSteps, 100000);
    EXPECT_EQ(method.UseStiffnessDetection, 0) << "a negative count switches the test off";
    EXPECT_EQ(model->RunToEnd(), 2);
    EXPECT_TRUE(CapturedTexts(kSimulatorError).empty());
}

TEST_F(RungeKutta8MethodTest, RefusedSettingsFailTheInitialisation) {
    struct Case {
        const char* name;
        void (*set)(RungeKutta8&);
        const wchar_t* text;
    };
    const Case cases[] = {
        {"negative step limit, unused", [](RungeKutta8& m) { m.MaxNrSteps = -1; },
         L"Dopri8(5,3) reports : Wrong input, nmax = -1\r\n"},
        {"safety factor 1", [](RungeKutta8& m) { m.SafetyFactor = 1.0; },
         L"Dopri8(5,3) reports : Curious input for safety factor, safe = 1\r\n"},
        {"beta 0.5", [](RungeKutta8& m) { m.Beta = 0.5; },
         L"Dopri8(5,3) reports : Curious input for beta : beta = 0.5\r\n"},
        // Without a measure for the error the states would become NaN, which
        // the model would report as a variable without a value.
        {"both tolerances 0",
         [](RungeKutta8& m) {
             m.RelativeTolerance = 0.0;
             m.AbsoluteTolerance = 0.0;
         },
         L"Dopri8(5,3) reports : Curious input for tolerances, rtol = 0, atol = 0\r\n"},
        {"negative relative tolerance", [](RungeKutta8& m) { m.RelativeTolerance = -1e-6; },
         L"Dopri8(5,3) reports : Curious input for tolerances, rtol = -1e-06, atol = 1e-06\r\n"},
        {"absolute tolerance not a number", [](RungeKutta8& m) { m.AbsoluteTolerance = NAN; },
         L"Dopri8(5,3) reports : Curious input for tolerances, rtol = 1e-06, atol = nan\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CapturedMessages().clear();
        std::unique_ptr<TestModel> model = HarmonicOscillator();
        RungeKutta8 method(&model->sim);
        c.set(method);
        EXPECT_EQ(model->Start(method, 1.0), 0);
        const std::vector<std::wstring> errors = CapturedTexts(kSimulatorError);
        ASSERT_FALSE(errors.empty());
        EXPECT_EQ(errors[0], c.text);
        // Without a successful initialisation a step is an error.
        CapturedMessages().clear();
        method.Step();
        EXPECT_EQ(CapturedTexts(kSimulatorError),
                  std::vector<std::wstring>{L"Dopri8(5,3) reports : Error in integration step."});
        EXPECT_EQ(model->sim.finishRequest, 1);
    }
}

// One tolerance at 0 still measures the error; a given first step is taken
// toward the finish whatever its sign, so a negative one runs exactly as its
// size does (not back in time until the states overflow).
TEST_F(RungeKutta8MethodTest, UsableTolerancesAndTheFirstStepsSign) {
    struct Case {
        const char* name;
        double rtol, atol, first;
    };
    const Case cases[] = {
        {"absolute tolerance 0", 1e-8, 0.0, 0.1},
        {"relative tolerance 0", 0.0, 1e-8, 0.1},
        {"first step 0.1", 1e-8, 1e-8, 0.1},
        {"first step -0.1", 1e-8, 1e-8, -0.1},
    };
    std::vector<double> ends;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CapturedMessages().clear();
        std::unique_ptr<TestModel> model = HarmonicOscillator();
        RungeKutta8 method(&model->sim);
        method.RelativeTolerance = c.rtol;
        method.AbsoluteTolerance = c.atol;
        method.UseInitialStepSize = 1;
        method.InitialStepSize = c.first;
        ASSERT_EQ(model->Start(method, 2.0), 1);
        double earliest = 0.0;
        int result = 1;
        for (int guard = 0; guard < 100000 && result == 1; ++guard) {
            result = model->sim.StepToNextOutput();
            earliest = std::min(earliest, model->sim.time);
        }
        EXPECT_EQ(result, 2);
        EXPECT_EQ(earliest, 0.0);
        EXPECT_EQ(model->sim.time, 2.0);
        EXPECT_NEAR(model->State(0), std::cos(2.0), 1e-6);
        EXPECT_NEAR(model->State(1), -std::sin(2.0), 1e-6);
        EXPECT_TRUE(CapturedTexts(kSimulatorError).empty());
        ends.push_back(model->State(0));
    }
    EXPECT_EQ(ends[3], ends[2]) << "the first step's size decides, not its sign";
}

// Tolerances that leave a state without an error measure (a zero state with
// a zero absolute tolerance: 0 / 0), or a state so far above its tolerance
// that the squares of the error norm pass the double range, gave a first step
// and errors that were not numbers: the time became one too and the run never
// ended. Now such an error rejects the step: the run ends, at the finish or
// with the core's message, and every state and the time stay numbers.
TEST_F(RungeKutta8MethodTest, ErrorsWithoutAMeasureRejectTheStepRatherThanTurnTheTimeIntoNaN) {
    struct Case {
        const char* name;
        double y0, rtol, atol;
    };
    const Case cases[] = {
        {"a zero state with absolute tolerance 0", 0.0, 1e-6, 0.0},
        {"a huge state with relative tolerance 0", 1e300, 0.0, 1e-6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CapturedMessages().clear();
        std::unique_ptr<TestModel> model = Exponential(c.y0, -1.0);
        RungeKutta8 method(&model->sim);
        method.RelativeTolerance = c.rtol;
        method.AbsoluteTolerance = c.atol;
        ASSERT_EQ(model->Start(method, 5.0), 1);
        int result = 1;
        for (int guard = 0; guard < 100000 && result == 1; ++guard)
            result = model->sim.DoStep();
        EXPECT_NE(result, 1) << "the run ends";
        EXPECT_TRUE(std::isfinite(model->sim.time));
        EXPECT_TRUE(std::isfinite(model->State(0)));
        if (result == 2)
            EXPECT_NEAR(model->State(0), c.y0 * std::exp(-5.0), 1e-6 * c.y0);
        else
            EXPECT_FALSE(CapturedTexts(kSimulatorError).empty());
    }
}

// Late in a run, a state near 0 with a large rate makes the guessed first
// step (0.01 |y| / |f|) shorter than the time resolves; the run starts at a
// step that it resolves and ends at the closed form, instead of stopping at
// once with "step size too small". Early in a run the guess stands.
TEST_F(RungeKutta8MethodTest, FirstStepGuessIsOneTheTimeResolves) {
    for (double start : {0.0, 1e5}) {
        SCOPED_TRACE(start);
        CapturedMessages().clear();
        std::unique_ptr<TestModel> model = std::make_unique<TestModel>(
            1, 0, 0, std::vector<double>{1e-11}, [](TestModel& m) { m.Slices().independentRates[0] = -1.0; });
        RungeKutta8 method(&model->sim);
        method.RelativeTolerance = method.AbsoluteTolerance = 1e-8;
        model->sim.startTime = start;
        model->sim.finishTime = start + 1.0;
        model->sim.SetIntegrationMethod(&method);
        ASSERT_EQ(model->sim.InitializeRun(), 1);
        int result = 1;
        for (int guard = 0; guard < 10000 && result == 1; ++guard)
            result = model->sim.StepToNextOutput();
        EXPECT_EQ(result, 2);
        EXPECT_EQ(model->sim.time, start + 1.0);
        EXPECT_NEAR(model->State(0), 1e-11 - 1.0, 1e-9);
        EXPECT_TRUE(CapturedTexts(kSimulatorError).empty());
        model->sim.SetIntegrationMethod(nullptr);
    }
}

// A run that ends in the core reports the core's message, then the
// method's; a further step reports that the step cannot be taken.
TEST_F(RungeKutta8MethodTest, CoreFailuresEndTheRunWithTheirMessages) {
    struct Case {
        const char* name;
        double mu, finish;
        void (*set)(RungeKutta8&);
        const wchar_t* coreText;
        const wchar_t* methodText;
    };
    const Case cases[] = {
        {"stiff Van der Pol", 1000.0, 3000.0, [](RungeKutta8& m) { m.UseStiffnessDetection = 1; },
         L"Dopri8(5,3) reports : The problem seems to become stiff at x = ",
         L"Dopri8(5,3) reports : The problem is probably stiff (interrupted)."},
        {"step limit",
         1.0,
         20.0,
         [](RungeKutta8& m) {
             m.UseMaxNrSteps = 1;
             m.MaxNrSteps = 10;
         },
         L"Exit of Dopri8(5,3) at x = ", L"Dopri8(5,3) reports : larger number of evaluations is needed."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CapturedMessages().clear();
        std::unique_ptr<TestModel> model = VanDerPol(c.mu);
        RungeKutta8 method(&model->sim);
        c.set(method);
        ASSERT_EQ(model->Start(method, c.finish), 1);
        EXPECT_EQ(model->RunToEnd(), 0);
        const std::vector<std::wstring> errors = CapturedTexts(kSimulatorError);
        ASSERT_EQ(errors.size(), 2u);
        EXPECT_TRUE(StartsWith(errors[0], c.coreText)) << platform::WideToUtf8(errors[0]);
        EXPECT_EQ(errors[1], c.methodText);
        EXPECT_LT(model->sim.time, c.finish);

        CapturedMessages().clear();
        method.Step();
        EXPECT_EQ(CapturedTexts(kSimulatorError),
                  std::vector<std::wstring>{L"Dopri8(5,3) reports : Error in integration step."});
    }
}

// A model without states: a warning at the start, and each step goes to
// the finish time (or by the maximum step size) with one major evaluation.
TEST_F(RungeKutta8MethodTest, ModelWithoutStatesStepsToTheTarget) {
    TestModel model(0, 0, 0, {}, [](TestModel&) {});
    RungeKutta8 method(&model.sim);
    method.UseMaximumStepSize = 1;
    method.MaximumStepSize = 0.4;
    ASSERT_EQ(model.Start(method, 1.0), 1);
    EXPECT_EQ(CapturedTexts(kSimulatorWarning),
              std::vector<std::wstring>{L"Dopri8(5,3) reports : There are no states to integrate with this method."});
    for (double t : {0.4, 0.8, 1.0}) {
        const double before = model.sim.time;
        model.flags.clear();
        method.Step();
        EXPECT_DOUBLE_EQ(model.sim.time, t);
        EXPECT_EQ(model.flags, std::vector<int>{1});
        EXPECT_DOUBLE_EQ(method.GetLastStepSize(), t - before);
    }
}
