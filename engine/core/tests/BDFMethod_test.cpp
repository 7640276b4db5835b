// The BDF method through a simulator: the mapping of the solver's return
// values to result codes, their classes and lines, differential-algebraic
// problems against stored references or closed forms, the fixed steps of a
// model without unknowns, and the progress question answered through the UI
// driver.

#include <ida/ida.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "MethodTestModel.h"
#include "engine/VariableStepMethods.h"
#include "platform/msgbox.h"
#include "testing/ScriptedUiDriver.h"

namespace {

// The pendulum of length 1 in index-1 form: the multiplier is the loop
// variable whose output is its input plus the residual of
// l (x^2 + y^2) = u^2 + v^2 - g y.
std::unique_ptr<TestModel> Pendulum() {
    return std::make_unique<TestModel>(4, 0, 1, std::vector<double>{1.0, 0.0, 0.0, 0.0, 0.0}, [](TestModel& m) {
        const ContinuousSlices& w = m.Slices();
        const double* s = w.independentStates;
        const double g = 9.81;
        const double lambda = w.algebraicLoopInputs[0];
        w.independentRates[0] = s[2];
        w.independentRates[1] = s[3];
        w.independentRates[2] = -lambda * s[0];
        w.independentRates[3] = -lambda * s[1] - g;
        w.algebraicLoopOutputs[0] =
            lambda + (s[2] * s[2] + s[3] * s[3] - g * s[1] - lambda * (s[0] * s[0] + s[1] * s[1]));
    });
}

// x1' = -x1; the dependent state z = x1^2; x2' = z'. So x2 = exp(-2t) - 1.
std::unique_ptr<TestModel> DependentState() {
    return std::make_unique<TestModel>(2, 1, 0, std::vector<double>{1.0, 0.0, 0.0}, [](TestModel& m) {
        const ContinuousSlices& w = m.Slices();
        const double* x = w.independentStates;
        w.independentRates[0] = -x[0];
        w.dependentStates[0] = x[0] * x[0];
        w.independentRates[1] = w.dependentRates[0];
    });
}

} // namespace

class BDFMethodTest : public EngineTest {};

TEST_F(BDFMethodTest, EverySolverReturnMapsToItsResultCodeAndClass) {
    using Kind = BDFMethod::FailureKind;
    struct Case {
        int solverReturn;
        int idid;
        Kind kind;
        const wchar_t* secondLine;
    };
    const Case cases[] = {
        {IDA_SUCCESS, 0, Kind::kFatal, nullptr},
        {IDA_TSTOP_RETURN, 0, Kind::kFatal, nullptr},
        {IDA_TOO_MUCH_WORK, -1, Kind::kContinue, L"About 500 steps are taken."},
        {IDA_TOO_MUCH_ACC, -2, Kind::kContinue, L"The error tolerances are too stringent."},
        {IDA_ERR_FAIL, -6, Kind::kRestart, L"Repeated error test failures occurred on the last attempted step."},
        {IDA_CONV_FAIL, -7, Kind::kRestart,
         L"Repeated convergence test failures occurred on the last attempted step"},
        {IDA_LSETUP_FAIL, -8, Kind::kFatal, L"Warning in BDF integration method:"},
        {IDA_REP_RES_ERR, -10, Kind::kRestart, L"Multiple convergence test failures"},
        {IDA_RES_FAIL, -11, Kind::kFatal, L"Stop condition encountered in model calculation."},
        {IDA_FIRST_RES_FAIL, -12, Kind::kFatal, L"Failure in computation of the initial set of derivatives."},
        {IDA_ILL_INPUT, -33, Kind::kFatal, L"Trouble. Can not recover from it."},
        {IDA_LSOLVE_FAIL, -100, Kind::kFatal, L"Unknown error:"},
        {IDA_NLS_FAIL, -100, Kind::kFatal, L"Unknown error:"},
        {IDA_MEM_NULL, -100, Kind::kFatal, L"Unknown error:"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.solverReturn);
        EXPECT_EQ(BDFMethod::ResultCode(c.solverReturn), c.idid);
        if (!c.secondLine) continue;
        EXPECT_EQ(BDFMethod::FailureKindOf(c.idid), c.kind);
        const wchar_t* const* lines = BDFMethod::FatalLines(c.idid);
        ASSERT_NE(lines[0], nullptr);
        ASSERT_NE(lines[1], nullptr);
        EXPECT_EQ(std::wstring(lines[1]), c.secondLine);
    }
    // The codes without a solver counterpart keep their classes and lines.
    EXPECT_EQ(BDFMethod::FailureKindOf(-9), BDFMethod::kRestart);
    EXPECT_EQ(std::wstring(BDFMethod::FatalLines(-3)[1]),
              L"A solution component is zero and its absolute tolerance is zero");
    EXPECT_EQ(std::wstring(BDFMethod::FatalLines(-8)[0]), L"The matrix of partial derivatives is singular.");
    const wchar_t* const* unknown = BDFMethod::FatalLines(-4);
    EXPECT_EQ(std::wstring(unknown[2]), L"");
    EXPECT_EQ(std::wstring(unknown[3]), L"No further integration is possible.");
    EXPECT_EQ(unknown[4], nullptr);
}

// Differential-algebraic problems through the run cycle, against stored
// references (scipy's Radau on their ODE forms) or the closed form, within
// a modest multiple of the tolerance scale.
TEST_F(BDFMethodTest, DifferentialAlgebraicProblemsMatchTheirReferences) {
    const auto references = VariableStepReferences();
    struct Case {
        const char* name;
        std::unique_ptr<TestModel> (*make)();
        double rtol, atol, bound;
    };
    const Case cases[] = {
        {"robertson", &RobertsonDae, 1e-6, 1e-10, 100.0},
        {"pendulum", &Pendulum, 1e-7, 1e-7, 100.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(references.count(c.name), 1u);
        for (const std::vector<double>& row : references.at(c.name)) {
            SCOPED_TRACE(row[0]);
            std::unique_ptr<TestModel> model = c.make();
            BDFMethod method(&model->sim);
            method.RelativeTolerance = method.AlgebraicRelativeTolerance = c.rtol;
            method.AbsoluteTolerance = method.AlgebraicAbsoluteTolerance = c.atol;
            ASSERT_EQ(model->Start(method, row[0]), 1);
            EXPECT_EQ(method.GetNumberOfUnknowns(), c.make == &RobertsonDae ? 3 : 5);
            EXPECT_EQ(model->RunToEnd(), 2);
            EXPECT_EQ(model->sim.time, row[0]);
            EXPECT_LT(ScaledError(*model, row, c.rtol, c.atol), c.bound);
        }
    }

    std::unique_ptr<TestModel> model = DependentState();
    BDFMethod method(&model->sim);
    ASSERT_EQ(model->Start(method, 2.0), 1);
    EXPECT_EQ(model->RunToEnd(), 2);
    EXPECT_NEAR(model->State(0), std::exp(-2.0), 1e-3);
    EXPECT_NEAR(model->State(1), std::exp(-4.0) - 1.0, 1e-3);
    EXPECT_NEAR(model->Slices().dependentStates[0], std::exp(-4.0), 1e-3);
    EXPECT_TRUE(CapturedTexts(kSimulatorError).empty());
}

// Robertson's kinetics over the long run of the stiff test set, as three
// states and with y3 from the conservation law as a loop variable: the
// first steps (near 1e-9) lie far below the roundoff of the finish time, and
// the run reaches 4e6 and 4e10 within a modest multiple of the tolerance
// scale of scipy's Radau (data/stiff_reference.py). Before, the smallest
// step followed the finish time (3.6e-5 for 4e10), and the run ended at its
// start with repeated error test failures.
TEST_F(BDFMethodTest, AStiffStartOfALongRunTakesStepsBelowTheRoundoffOfItsFinish) {
    const testing_support::NamedRows references =
        testing_support::ReadNamedRows(std::string(ENGINE_SOURCE_DIR) + "/core/tests/data/stiff_reference.txt");
    ASSERT_EQ(references.count("robertson_long"), 1u);
    auto threeStates = [] {
        return std::make_unique<TestModel>(3, 0, 0, std::vector<double>{1.0, 0.0, 0.0}, [](TestModel& m) {
            const ContinuousSlices& w = m.Slices();
            const double* y = w.independentStates;
            double* f = w.independentRates;
            f[0] = -0.04 * y[0] + 1e4 * y[1] * y[2];
            f[2] = 3e7 * y[1] * y[1];
            f[1] = -f[0] - f[2];
        });
    };
    for (const bool loop : {false, true})
        for (const std::vector<double>& row : references.at("robertson_long")) {
            SCOPED_TRACE(testing::Message() << (loop ? "loop variable" : "three states") << " to " << row[0]);
            CapturedMessages().clear();
            std::unique_ptr<TestModel> model = loop ? RobertsonDae() : threeStates();
            BDFMethod method(&model->sim);
            method.RelativeTolerance = method.AlgebraicRelativeTolerance = 1e-6;
            method.AbsoluteTolerance = method.AlgebraicAbsoluteTolerance = 1e-10;
            ASSERT_EQ(model->Start(method, row[0]), 1);
            EXPECT_EQ(model->RunToEnd(), 2);
            EXPECT_EQ(model->sim.time, row[0]);
            const std::vector<double> y = loop ? std::vector<double>{row[0], row[1], row[2]} : row;
            EXPECT_LT(ScaledError(*model, y, 1e-6, 1e-10), 100.0);
            EXPECT_TRUE(CapturedTexts(kSimulatorError).empty());
        }
}

// Steps end at the finish time exactly, each with one major evaluation at
// the accepted point after the solver's minor ones.
TEST_F(BDFMethodTest, StepsEndAtTheFinishTimeWithOneMajorEvaluation) {
    std::unique_ptr<TestModel> model = HarmonicOscillator();
    BDFMethod method(&model->sim);
    ASSERT_EQ(model->Start(method, 2.7), 1);
    int steps = 0;
    while (model->sim.time < 2.7 && steps < 100000) {
        model->flags.clear();
        method.Step();
        ++steps;
        ASSERT_EQ(method.GetResultCode(), 0);
        ASSERT_FALSE(model->flags.empty());
        EXPECT_EQ(model->flags.back(), 1);
        for (size_t i = 0; i + 1 < model->flags.size(); ++i)
            EXPECT_EQ(model->flags[i], 0);
    }
    EXPECT_EQ(model->sim.time, 2.7);
    EXPECT_NEAR(model->State(0), std::cos(2.7), 5e-3);
}

TEST_F(BDFMethodTest, ModelWithoutUnknownsAdvancesInFixedSteps) {
    ExpectFixedStepsWithoutUnknowns<BDFMethod>();
    // With unknowns the interval plays no part.
    std::unique_ptr<TestModel> model = HarmonicOscillator();
    BDFMethod method(&model->sim);
    method.useCommunicationInterval = 1;
    method.CommunicationInterval = 0.25;
    ASSERT_EQ(model->Start(method, 2.0), 1);
    EXPECT_EQ(method.UseFixedStepSize, 0);
    method.Step();
    EXPECT_LT(model->sim.time, 0.25);
}

TEST_F(BDFMethodTest, ZeroToleranceForAZeroUnknownEndsTheRun) {
    std::unique_ptr<TestModel> model = RobertsonDae();
    BDFMethod method(&model->sim);
    method.AbsoluteTolerance = 0.0;
    ASSERT_EQ(model->Start(method, 1.0), 1);
    EXPECT_EQ(model->RunToEnd(), 0);
    EXPECT_EQ(method.GetResultCode(), -3);
    EXPECT_EQ(CapturedTexts(kSimulatorError),
              std::vector<std::wstring>{L"Warning in BDF integration method:\r\n"
                                        L"A solution component is zero and its absolute tolerance is zero\r\n"
                                        L"so a relative error test is impossible.\r\n"
                                        L"Change tolerance(s) if you want to continue.\r\n"});
}

// The tolerances are those of each run's start: after a run with positive
// ones, a zero absolute tolerance for a zero unknown ends the next run as it
// would the first.
TEST_F(BDFMethodTest, ToleranceSetBetweenRunsIsTheOneTested) {
    std::unique_ptr<TestModel> model = RobertsonDae();
    BDFMethod method(&model->sim);
    ASSERT_EQ(model->Start(method, 1.0), 1);
    EXPECT_EQ(model->RunToEnd(), 2);
    EXPECT_EQ(method.GetResultCode(), 0);
    method.AbsoluteTolerance = 0.0;
    ASSERT_EQ(model->Start(method, 1.0), 1);
    EXPECT_EQ(model->RunToEnd(), 0);
    EXPECT_EQ(method.GetResultCode(), -3);
    EXPECT_EQ(model->sim.time, 0.0);
}

// A negative tolerance, or one that is not a number, is the solver's illegal
// input, whatever the unknowns' values: the run ends with that error at its
// first step, and the log says why (before, a zero unknown got the text of a
// zero tolerance, and a nonzero one ran on until the weights broke).
TEST_F(BDFMethodTest, NegativeOrNaNToleranceIsRefusedAsIllegalInput) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* name;
        double rtol, atol, algebraicRtol, algebraicAtol;
    };
    const Case cases[] = {
        {"negative absolute", 1e-5, -1e-6, 1e-5, 1e-5},
        {"negative relative", -1e-5, 1e-5, 1e-5, 1e-5},
        {"relative not a number", nan, 1e-5, 1e-5, 1e-5},
        {"negative algebraic absolute", 1e-5, 1e-5, 1e-5, -1e-5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CapturedMessages().clear();
        std::unique_ptr<TestModel> model = RobertsonDae();
        BDFMethod method(&model->sim);
        method.RelativeTolerance = c.rtol;
        method.AbsoluteTolerance = c.atol;
        method.AlgebraicRelativeTolerance = c.algebraicRtol;
        method.AlgebraicAbsoluteTolerance = c.algebraicAtol;
        ASSERT_EQ(model->Start(method, 1.0), 1);
        EXPECT_EQ(model->RunToEnd(), 0);
        EXPECT_EQ(method.GetResultCode(), -33);
        EXPECT_EQ(model->sim.time, 0.0);
        EXPECT_EQ(CapturedTexts(kSimulatorError),
                  std::vector<std::wstring>{L"Error in BDF integration method:\r\n"
                                            L"Trouble. Can not recover from it.\r\n"
                                            L"No further integration is possible.\r\n"});
        const std::vector<std::wstring> log = CapturedTexts(kSimulatorLog);
        EXPECT_NE(std::find(log.begin(), log.end(), L"BDF integration method: a tolerance is negative or not a number."),
                  log.end());
    }
}

// Tolerances far below the unit roundoff make every step fail without
// advancing ("too much accuracy", a failure the run goes on after): a
// warning for each of the first 49 failures, then the question; No ends the
// run with the failure's lines, Yes goes on for 50 more.
TEST_F(BDFMethodTest, TheFiftiethFailureAsksWhetherToGoOn) {
    for (int answer : {IDNO, IDYES}) {
        SCOPED_TRACE(answer);
        CapturedMessages().clear();
        std::unique_ptr<TestModel> model = Exponential(1.0, -1.0);
        BDFMethod method(&model->sim);
        method.RelativeTolerance = method.AbsoluteTolerance = 1e-20;
        ASSERT_EQ(model->Start(method, 1.0), 1);
        platform::ScriptedUiDriver driver;
        driver.MessageBox(answer);
        if (answer == IDYES) driver.MessageBox(IDNO);
        platform::UiDriverScope scope(&driver);
        EXPECT_EQ(model->RunToEnd(), 0);
        EXPECT_TRUE(driver.Finished());
        const std::vector<platform::UiEvent> events = driver.Events();
        ASSERT_EQ(events.size(), answer == IDYES ? 2u : 1u);
        EXPECT_EQ(events[0].text, L"BDF Method is not making good progress, Continue integration?");
        EXPECT_EQ(events[0].caption, L"Veltra Warning");
        const std::vector<std::wstring> warnings = CapturedTexts(kSimulatorWarning);
        EXPECT_EQ(warnings.size(), answer == IDYES ? 98u : 49u);
        EXPECT_EQ(warnings.front(), L"About 500 steps are taken: BDF Method is not making good progress...");
        EXPECT_EQ(method.GetResultCode(), -2);
        EXPECT_EQ(CapturedTexts(kSimulatorError),
                  std::vector<std::wstring>{L"Warning in BDF integration method:\r\n"
                                            L"The error tolerances are too stringent.\r\n"
                                            L"Continue integration with relaxed tolerances?\r\n"});
        EXPECT_EQ(model->sim.finishRequest, 1);
        EXPECT_EQ(model->sim.time, 0.0);
    }
}

// Solutions that leave the range of the doubles: y' = y from 1e300, which
// passes the largest double at t = ln(DBL_MAX / 1e300), and y' = y^2 from 1,
// which is 1 / (1 - t). The run ends with the failure's lines where the
// solution leaves the range (the progress question answered No), within a
// few hundred steps. Before, the exponential's steps shrank to a unit in
// the last place of the time and went on without end: 200000 steps stood at
// t = 19.
TEST_F(BDFMethodTest, ASolutionLeavingTheRangeOfTheDoublesEndsTheRun) {
    struct Case {
        const char* name;
        double y0;
        bool square;
        double leaves; // where the closed form leaves the range
        int idid;
        std::wstring lines;
    };
    const Case cases[] = {
        {"exponential", 1e300, false, std::log(std::numeric_limits<double>::max() / 1e300), -7,
         L"Warning in BDF integration method:\r\n"
         L"Repeated convergence test failures occurred on the last attempted step\r\n"
         L"probably due to an inaccurate or illconditioned jacobian.\r\n"
         L"Continue integration?\r\n"},
        {"square", 1.0, true, 1.0, -6,
         L"Warning in BDF integration method:\r\n"
         L"Repeated error test failures occurred on the last attempted step.\r\n"
         L"A singularity in the solution may be present.\r\n"
         L"Continue integration?\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CapturedMessages().clear();
        TestModel model(1, 0, 0, {c.y0}, [square = c.square](TestModel& m) {
            const double y = m.Slices().independentStates[0];
            m.Slices().independentRates[0] = square ? y * y : y;
        });
        BDFMethod method(&model.sim);
        ASSERT_EQ(model.Start(method, 30.0), 1);
        platform::ScriptedUiDriver driver;
        driver.MessageBox(IDNO);
        platform::UiDriverScope scope(&driver);
        int result = 1, steps = 0;
        for (; steps < 5000 && result == 1; ++steps)
            result = model.sim.StepToNextOutput();
        EXPECT_EQ(result, 0);
        EXPECT_LT(steps, 2000);
        EXPECT_TRUE(driver.Finished());
        EXPECT_EQ(method.GetResultCode(), c.idid);
        EXPECT_EQ(CapturedTexts(kSimulatorError), std::vector<std::wstring>{c.lines});
        EXPECT_NEAR(model.sim.time, c.leaves, 1e-3);
        // Up to there the exponential follows its closed form (near the
        // pole of the square no step does).
        const double exact = c.y0 * std::exp(model.sim.time);
        if (!c.square && std::isfinite(exact)) EXPECT_NEAR(model.State(0) / exact, 1.0, 0.01);
    }
}

// Two models integrating on two threads give what each gives alone.
TEST_F(BDFMethodTest, ModelsOnTwoThreadsDoNotMeet) {
    auto run = [](std::unique_ptr<TestModel> (*make)(), std::vector<double>& out) {
        std::unique_ptr<TestModel> model = make();
        BDFMethod method(&model->sim);
        model->Start(method, 2.0);
        model->RunToEnd();
        for (int i = 0; i < method.GetNumberOfUnknowns(); ++i)
            out.push_back(model->State(i));
    };
    std::vector<double> robertsonAlone, pendulumAlone, robertsonThread, pendulumThread;
    run(&RobertsonDae, robertsonAlone);
    run(&Pendulum, pendulumAlone);
    std::thread a([&] { run(&RobertsonDae, robertsonThread); });
    std::thread b([&] { run(&Pendulum, pendulumThread); });
    a.join();
    b.join();
    EXPECT_EQ(robertsonThread, robertsonAlone);
    EXPECT_EQ(pendulumThread, pendulumAlone);
    EXPECT_EQ(robertsonAlone.size(), 3u);
}
