// The Vode Adams method through a simulator: the mapping of the solver's
// return values to messages, the options handed to the solver, the stop at
// the finish time, the remembered point, and published problems (non-stiff
// with Adams formulas and functional iteration, stiff with BDF and Newton)
// against stored reference values.

#include <cvode/cvode.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "MethodTestModel.h"
#include "engine/VariableStepMethods.h"
#include "foundation/MyMatrix.h"
#include "testing/TestData.h"

namespace {

// Robertson's kinetics; with `jacobian` the model's Jacobian block gives
// every element.
std::unique_ptr<TestModel> Robertson(bool jacobian = false) {
    auto model = std::make_unique<TestModel>(3, 0, 0, std::vector<double>{1.0, 0.0, 0.0}, [](TestModel& m) {
        const ContinuousSlices& w = m.Slices();
        const double* y = w.independentStates;
        double* f = w.independentRates;
        f[0] = -0.04 * y[0] + 1e4 * y[1] * y[2];
        f[2] = 3e7 * y[1] * y[1];
        f[1] = -f[0] - f[2];
    });
    if (jacobian) {
        TestModel* m = model.get();
        AppendInstruction(m->cs().GetBlock(kContinuousJacobianBlock), new FunctionInstruction([m] {
                              const double* y = m->Slices().independentStates;
                              MyMatrix& J = *m->cs().GetJacobianMatrix();
                              MyMatrix& valid = *m->cs().GetJacobianValidElementsMatrix();
                              const double rows[3][3] = {{-0.04, 1e4 * y[2], 1e4 * y[1]},
                                                         {0.04, -1e4 * y[2] - 6e7 * y[1], -1e4 * y[1]},
                                                         {0.0, 6e7 * y[1], 0.0}};
                              for (int i = 0; i < 3; ++i)
                                  for (int j = 0; j < 3; ++j) {
                                      J.SetAt(rows[i][j], i, j);
                                      valid.SetAt(1.0, i, j);
                                  }
                          }));
    }
    return model;
}

std::unique_ptr<TestModel> Hires() {
    return std::make_unique<TestModel>(8, 0, 0, std::vector<double>{1.0, 0, 0, 0, 0, 0, 0, 0.0057}, [](TestModel& m) {
        const ContinuousSlices& w = m.Slices();
        const double* y = w.independentStates;
        double* f = w.independentRates;
        f[0] = -1.71 * y[0] + 0.43 * y[1] + 8.32 * y[2] + 0.0007;
        f[1] = 1.71 * y[0] - 8.75 * y[1];
        f[2] = -10.03 * y[2] + 0.43 * y[3] + 0.035 * y[4];
        f[3] = 8.32 * y[1] + 1.71 * y[2] - 1.12 * y[3];
        f[4] = -1.745 * y[4] + 0.43 * y[5] + 0.43 * y[6];
        f[5] = -280.0 * y[5] * y[7] + 0.69 * y[3] + 1.71 * y[4] - 0.43 * y[5] + 0.69 * y[6];
        f[6] = 280.0 * y[5] * y[7] - 1.81 * y[6];
        f[7] = -f[6];
    });
}

void UseFormulas(VodeAdams& method, bool bdf, bool newton) {
    method.SetUseBDF(bdf ? 1 : 0);
    method.SetUseNewton(newton ? 1 : 0);
}

} // namespace

class VodeAdamsTest : public EngineTest {};

TEST_F(VodeAdamsTest, EverySolverReturnMapsToItsText) {
    const wchar_t* tolerance = L"Tolerance test failed in the Vode Adams method.";
    const wchar_t* linear = L"The linear solver's setup routine failed in the Vode Adams method.";
    const wchar_t* rotten = L"Something's rotten in the Vode Adams method.";
    struct Case {
        int solverReturn;
        int code;
        const wchar_t* text; // null: none
    };
    const Case cases[] = {
        {CV_SUCCESS, 0, nullptr},
        {CV_TSTOP_RETURN, 0, nullptr},
        {CV_MEM_NULL, -1, L"Bailing Out"},
        {CV_NO_MALLOC, -1, L"Bailing Out"},
        {CV_ILL_INPUT, -2, L"Method arguments inaccurate in the Vode Adams method."},
        {CV_TOO_MUCH_WORK, -3, L"Too many steps taken in the Vode Adams method."},
        {CV_TOO_MUCH_ACC, -4, tolerance},
        {CV_ERR_FAILURE, -5, tolerance},
        {CV_CONV_FAILURE, -6, L"Failed to converge in the Vode Adams method."},
        {CV_LSETUP_FAIL, -7, linear},
        {CV_LSOLVE_FAIL, -8, linear},
        {CV_ROOT_RETURN, -100, rotten},
        {CV_RHSFUNC_FAIL, -100, rotten},
        {CV_UNREC_RHSFUNC_ERR, -100, rotten},
        {CV_NLS_FAIL, -100, rotten},
        {CV_MEM_FAIL, -100, rotten},
        {12345, -100, rotten},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.solverReturn);
        EXPECT_EQ(VodeAdams::ResultCode(c.solverReturn), c.code);
        const wchar_t* text = VodeAdams::ResultText(c.code);
        if (!c.text) {
            EXPECT_EQ(text, nullptr);
        } else {
            ASSERT_NE(text, nullptr);
            EXPECT_EQ(std::wstring(text), c.text);
        }
    }
}

// The step-size options reach the solver only while a step-size setting is
// in use: the first step is the initial step size (whatever its use flag),
// and no step is longer than the maximum, or a thousandth of the run when
// only the initial step size is in use.
TEST_F(VodeAdamsTest, StepSizeOptionsAreHandedInOnlyWhenInUse) {
    struct Case {
        const char* name;
        int useInitial, useMaximum;
        double firstStep;   // 0: the solver's own estimate
        double longestStep; // 0: no limit
    };
    const Case cases[] = {
        {"neither in use", 0, 0, 0.0, 0.0},
        {"initial step in use", 1, 0, 0.002, 0.01},
        {"maximum step in use", 0, 1, 0.002, 0.05},
        {"both in use", 1, 1, 0.002, 0.05},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<TestModel> model = Exponential(1.0, -0.1);
        VodeAdams method(&model->sim);
        UseFormulas(method, false, false);
        method.UseInitialStepSize = c.useInitial;
        method.UseMaximumStepSize = c.useMaximum;
        method.InitialStepSize = 0.002;
        method.MaximumStepSize = 0.05;
        ASSERT_EQ(model->Start(method, 10.0), 1);
        method.Step();
        const double first = method.GetLastStepSize();
        if (c.firstStep > 0.0)
            EXPECT_DOUBLE_EQ(first, c.firstStep);
        else
            EXPECT_NE(first, 0.002);
        double longest = 0.0;
        while (model->sim.time < 10.0 && method.GetResultCode() == 0) {
            method.Step();
            longest = std::max(longest, method.GetLastStepSize());
        }
        EXPECT_EQ(model->sim.time, 10.0);
        if (c.longestStep > 0.0)
            EXPECT_LE(longest, c.longestStep * (1.0 + 1e-12));
        else
            EXPECT_GT(longest, 0.05);
        EXPECT_NEAR(model->State(), std::exp(-1.0), 1e-4);
    }
}

// Steps held at the maximum step size from the first one on still raise
// their order: the error of y' = -y over the run stays near the tolerance
// (1e-6). Before, a first step at the maximum kept order 1 for the whole
// run, and the error grew with every step to 270 times the tolerance.
TEST_F(VodeAdamsTest, StepsHeldAtTheMaximumStillRaiseTheirOrder) {
    struct Case {
        const char* name;
        int useInitial, useMaximum;
        double initial, maximum, finish;
    };
    const Case cases[] = {
        {"first step at the maximum", 1, 1, 0.01, 0.01, 10.0},
        {"first step above the maximum", 1, 1, 0.5, 0.01, 10.0},
        {"first step beyond a thousandth of the run", 1, 0, 0.05, 0.0, 2.0},
        {"first step a thousandth of the run", 1, 0, 0.001, 0.0, 1.0},
    };
    for (const bool bdf : {false, true})
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << (bdf ? ", BDF" : ", Adams"));
            std::unique_ptr<TestModel> model = Exponential(1.0, -1.0);
            VodeAdams method(&model->sim);
            UseFormulas(method, bdf, bdf);
            method.RelativeTolerance = method.AbsoluteTolerance = 1e-6;
            method.UseInitialStepSize = c.useInitial;
            method.InitialStepSize = c.initial;
            method.UseMaximumStepSize = c.useMaximum;
            method.MaximumStepSize = c.maximum;
            ASSERT_EQ(model->Start(method, c.finish), 1);
            double largest = 0.0;
            while (model->sim.time < c.finish && method.GetResultCode() == 0) {
                method.Step();
                largest = std::max(largest, std::fabs(model->State() - std::exp(-model->sim.time)));
            }
            EXPECT_EQ(model->sim.time, c.finish);
            EXPECT_LT(largest, 1e-5);
        }
}

// Each step is one internal solver step with minor evaluations, then one
// major evaluation at the accepted point; the last point is the finish time
// exactly (the solver's stop time), never after it.
TEST_F(VodeAdamsTest, StepsEndAtTheFinishTimeWithOneMajorEvaluation) {
    for (bool bdf : {false, true}) {
        SCOPED_TRACE(bdf);
        std::unique_ptr<TestModel> model = HarmonicOscillator();
        VodeAdams method(&model->sim);
        UseFormulas(method, bdf, bdf);
        ASSERT_EQ(model->Start(method, 3.3), 1);
        int steps = 0;
        while (model->sim.time < 3.3 && steps < 100000) {
            model->flags.clear();
            const double before = model->sim.time;
            method.Step();
            ++steps;
            ASSERT_EQ(method.GetResultCode(), 0);
            ASSERT_FALSE(model->flags.empty());
            EXPECT_EQ(model->flags.back(), 1);
            for (size_t i = 0; i + 1 < model->flags.size(); ++i)
                EXPECT_EQ(model->flags[i], 0);
            EXPECT_DOUBLE_EQ(method.GetLastStepSize(), model->sim.time - before);
        }
        EXPECT_EQ(model->sim.time, 3.3);
        EXPECT_GT(steps, 10);
        EXPECT_NEAR(model->State(0), std::cos(3.3), 1e-4);
        EXPECT_NEAR(model->State(1), -std::sin(3.3), 1e-4);
    }
}

TEST_F(VodeAdamsTest, ZeroAbsoluteToleranceWithAZeroStateStopsTheRun) {
    std::unique_ptr<TestModel> model = Exponential(0.0, -1.0);
    VodeAdams method(&model->sim);
    method.AbsoluteTolerance = 0.0;
    EXPECT_EQ(model->Start(method, 1.0), 0);
    EXPECT_EQ(CapturedTexts(kSimulatorWarning),
              std::vector<std::wstring>{L"Error initialize Vode method, because absolute tolerance is 0.0."});
    EXPECT_EQ(model->sim.finishRequest, 1);

    // A zero absolute tolerance with no state at zero is usable.
    CapturedMessages().clear();
    std::unique_ptr<TestModel> nonzero = Exponential(1.0, -1.0);
    VodeAdams usable(&nonzero->sim);
    usable.AbsoluteTolerance = 0.0;
    ASSERT_EQ(nonzero->Start(usable, 1.0), 1);
    EXPECT_EQ(nonzero->RunToEnd(), 2);
    EXPECT_NEAR(nonzero->State(), std::exp(-1.0), 1e-5);
}

// A tolerance the solver cannot take refuses the run with an error that
// names it (not the warning about memory of a solver that cannot be made).
TEST_F(VodeAdamsTest, NegativeOrNaNToleranceRefusesTheRunWithItsReason) {
    struct Case {
        const char* name;
        double rtol, atol;
    };
    const Case cases[] = {
        {"negative relative", -1e-6, 1e-6},
        {"negative absolute", 1e-6, -1e-6},
        {"absolute not a number", 1e-6, NAN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CapturedMessages().clear();
        std::unique_ptr<TestModel> model = Exponential(1.0, -1.0);
        VodeAdams method(&model->sim);
        method.RelativeTolerance = c.rtol;
        method.AbsoluteTolerance = c.atol;
        EXPECT_EQ(model->Start(method, 1.0), 0);
        EXPECT_EQ(CapturedTexts(kSimulatorError),
                  std::vector<std::wstring>{
                      L"Error initialize Vode method, because a tolerance is negative or not a number."});
        EXPECT_TRUE(CapturedTexts(kSimulatorWarning).empty());
        EXPECT_EQ(model->sim.finishRequest, 1);
    }
}

// A solver failure is reported, the solver's own diagnostic goes to the
// log, and the run ends as failed.
TEST_F(VodeAdamsTest, SolverFailureEndsTheRunWithItsMessage) {
    std::unique_ptr<TestModel> model = Exponential(1.0, -1.0);
    VodeAdams method(&model->sim);
    method.RelativeTolerance = 1e-30;
    method.AbsoluteTolerance = 1e-300;
    ASSERT_EQ(model->Start(method, 1.0), 1);
    EXPECT_EQ(model->RunToEnd(), 0);
    EXPECT_EQ(method.GetResultCode(), -4);
    EXPECT_EQ(CapturedTexts(kSimulatorError),
              std::vector<std::wstring>{L"Tolerance test failed in the Vode Adams method."});
    const std::vector<std::wstring> logs = CapturedTexts(kSimulatorLog);
    ASSERT_FALSE(logs.empty());
    EXPECT_NE(logs.front().find(L"CVODE"), std::wstring::npos);
    EXPECT_EQ(model->sim.normalStop, 0);
}

// Rates that turn into no number from t = 0.5 on, or y' = -sqrt(y - 0.5) -
// 0.1, which does so where y reaches 0.5 near t = 0.9967: the solver's steps
// shrink until they no longer move the time (t + h = t), or move it by one
// or two units of its last place, and it takes them without end. The run
// ends with the method's tolerance message, short of its finish, in a few
// steps. Before, each model took 100 000 steps (the test's bound) and stood
// just short of t = 0.5 and at t = 0.9966, the run still going.
TEST_F(VodeAdamsTest, StepsThatNoLongerMoveTheTimeEndTheRun) {
    struct Case {
        const char* name;
        double (*rate)(double t, double y);
    };
    const Case cases[] = {
        {"no number from t = 0.5", [](double t, double y) { return t >= 0.5 ? std::nan("") : -y; }},
        {"the square root of a negative state", [](double, double y) { return -std::sqrt(y - 0.5) - 0.1; }},
    };
    for (const Case& c : cases) {
        for (int bdf : {0, 1}) {
            SCOPED_TRACE(testing::Message() << c.name << (bdf ? ", BDF and Newton" : ", Adams"));
            CapturedMessages().clear();
            TestModel model(1, 0, 0, {1.0}, [&c](TestModel& m) {
                m.Slices().independentRates[0] = c.rate(m.sim.time, m.Slices().independentStates[0]);
            });
            VodeAdams method(&model.sim);
            method.VodeUseBDF = method.VodeUseNewton = bdf;
            ASSERT_EQ(model.Start(method, 2.0), 1);
            int steps = 0, result = 1;
            for (; result == 1 && steps < 100000; ++steps)
                result = model.sim.StepToNextOutput();
            EXPECT_EQ(result, 0) << "after " << steps << " steps at t = " << model.sim.time;
            EXPECT_LT(steps, 1000);
            EXPECT_LT(model.sim.time, 1.0);
            EXPECT_EQ(CapturedTexts(kSimulatorError),
                      std::vector<std::wstring>{L"Tolerance test failed in the Vode Adams method."});
            EXPECT_EQ(model.sim.normalStop, 0);
        }
    }
}

TEST_F(VodeAdamsTest, ModelWithoutStatesStepsWithoutASolver) {
    struct Case {
        int useMaximum;
        std::vector<double> times;
    };
    const Case cases[] = {{1, {0.4, 0.8, 1.0}}, {0, {0.001, 0.002, 0.003}}};
    for (const Case& c : cases) {
        TestModel model(0, 0, 0, {}, [](TestModel&) {});
        VodeAdams method(&model.sim);
        method.UseMaximumStepSize = c.useMaximum;
        method.MaximumStepSize = 0.4;
        ASSERT_EQ(model.Start(method, 1.0), 1);
        for (double t : c.times) {
            model.flags.clear();
            method.Step();
            EXPECT_DOUBLE_EQ(model.sim.time, t);
            EXPECT_EQ(model.flags, std::vector<int>{1});
        }
    }
    EXPECT_TRUE(CapturedMessages().empty());
}

// Setting back takes the solver to the remembered point: the steps that
// follow start there again and the run ends on the same solution.
TEST_F(VodeAdamsTest, SetBackRestartsTheSolverAtTheRememberedPoint) {
    for (bool bdf : {false, true}) {
        SCOPED_TRACE(bdf);
        std::unique_ptr<TestModel> model = VanDerPol(1.0);
        VodeAdams method(&model->sim);
        UseFormulas(method, bdf, bdf);
        method.RelativeTolerance = method.AbsoluteTolerance = 1e-8;
        ASSERT_EQ(model->Start(method, 10.0), 1);
        for (int i = 0; i < 20; ++i)
            method.Step();
        method.RememberState();
        const double time = model->sim.time;
        const double step = method.GetLastStepSize();
        const std::vector<double> states = {model->State(0), model->State(1)};
        for (int i = 0; i < 5; ++i)
            method.Step();
        ASSERT_GT(model->sim.time, time);
        // The simulator takes time and states back, then the method.
        model->sim.time = time;
        model->Slices().independentStates[0] = states[0];
        model->Slices().independentStates[1] = states[1];
        method.SetBackRememberedState();
        EXPECT_EQ(method.GetLastStepSize(), step);
        method.Step();
        EXPECT_GT(model->sim.time, time);
        EXPECT_LE(model->sim.time - time, 1.5 * std::fabs(step));
        EXPECT_EQ(model->RunToEnd(), 2);
        const std::vector<double> row = VariableStepReferences().at("vanderpol1").back();
        EXPECT_LT(ScaledError(*model, row, 1e-8, 1e-8), 1000.0);
    }
}

// Through the run cycle, published problems match the stored references
// within a modest multiple of the tolerance scale: Van der Pol (mu = 1)
// with Adams formulas and functional iteration; stiff Van der Pol, the
// Robertson kinetics and HIRES with BDF and Newton iteration.
TEST_F(VodeAdamsTest, PublishedProblemsMatchTheirReferences) {
    const auto references = VariableStepReferences();
    struct Case {
        const char* name;
        std::unique_ptr<TestModel> (*make)();
        bool bdf;
        double rtol, atol, bound;
    };
    // The stiff oscillator's fast transitions amplify the local errors by a
    // few thousand over its span (the error shrinks with the tolerance).
    const Case cases[] = {
        {"vanderpol1", [] { return VanDerPol(1.0); }, false, 1e-8, 1e-8, 100.0},
        {"vanderpol1000", [] { return VanDerPol(1000.0); }, true, 1e-7, 1e-7, 1e4},
        {"robertson", [] { return Robertson(); }, true, 1e-6, 1e-10, 100.0},
        {"hires", &Hires, true, 1e-7, 1e-9, 100.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(references.count(c.name), 1u);
        for (const std::vector<double>& row : references.at(c.name)) {
            SCOPED_TRACE(row[0]);
            std::unique_ptr<TestModel> model = c.make();
            VodeAdams method(&model->sim);
            UseFormulas(method, c.bdf, c.bdf);
            method.RelativeTolerance = c.rtol;
            method.AbsoluteTolerance = c.atol;
            ASSERT_EQ(model->Start(method, row[0]), 1);
            EXPECT_EQ(model->RunToEnd(), 2);
            EXPECT_EQ(model->sim.time, row[0]);
            EXPECT_LT(ScaledError(*model, row, c.rtol, c.atol), c.bound);
        }
    }
    EXPECT_TRUE(CapturedTexts(kSimulatorError).empty());
}

// The model's Jacobian block replaces the differences: far fewer
// evaluations, the same solution.
TEST_F(VodeAdamsTest, TheModelsJacobianIsUsed) {
    const std::vector<double> row = VariableStepReferences().at("robertson").back();
    long evaluations[2] = {0, 0};
    for (int jacobian : {0, 1}) {
        SCOPED_TRACE(jacobian);
        std::unique_ptr<TestModel> model = Robertson(jacobian == 1);
        VodeAdams method(&model->sim);
        method.RelativeTolerance = 1e-6;
        method.AbsoluteTolerance = 1e-10;
        ASSERT_EQ(model->Start(method, row[0]), 1);
        EXPECT_EQ(model->RunToEnd(), 2);
        EXPECT_LT(ScaledError(*model, row, 1e-6, 1e-10), 100.0);
        evaluations[jacobian] = method.GetJacobianEvaluations();
        EXPECT_GT(evaluations[jacobian], 0);
    }
    // One evaluation per Jacobian instead of one per column.
    EXPECT_LT(evaluations[1] * 2, evaluations[0]);
}

// Two models integrating on two threads give what each gives alone.
TEST_F(VodeAdamsTest, ModelsOnTwoThreadsDoNotMeet) {
    auto run = [](std::unique_ptr<TestModel> (*make)(), bool bdf, std::vector<double>& out) {
        std::unique_ptr<TestModel> model = make();
        VodeAdams method(&model->sim);
        UseFormulas(method, bdf, bdf);
        model->Start(method, 6.0);
        model->RunToEnd();
        for (int i = 0; i < model->sim.GetNrOfStates(); ++i)
            out.push_back(model->State(i));
    };
    auto vdp = [] { return VanDerPol(1.0); };
    std::vector<double> vdpAlone, robertsonAlone, vdpThread, robertsonThread;
    run(vdp, false, vdpAlone);
    run([] { return Robertson(); }, true, robertsonAlone);
    std::thread a([&] { run(vdp, false, vdpThread); });
    std::thread b([&] { run([] { return Robertson(); }, true, robertsonThread); });
    a.join();
    b.join();
    EXPECT_EQ(vdpThread, vdpAlone);
    EXPECT_EQ(robertsonThread, robertsonAlone);
}

// The solver's stop time moves with the output points and with a continued
// run: every output step ends on its point, the continuation reaches the new
// finish, and the states there are the bits these calls of the solver have
// always given (a driven chain of 5 masses with a cubic spring at the wall,
// Newton iteration on the BDF formulas).
TEST_F(VodeAdamsTest, StopTimesFollowTheOutputPointsAndAContinuation) {
    constexpr int kMasses = 5;
    std::vector<double> initial(2 * kMasses, 0.0);
    for (int i = 0; i < kMasses; ++i) initial[i] = 0.2 * (i % 2) - 0.1 * i;
    TestModel model(2 * kMasses, 0, 0, initial, [](TestModel& m) {
        const ContinuousSlices& w = m.Slices();
        const double* x = w.independentStates;
        const double* v = x + kMasses;
        double* f = w.independentRates;
        const double wall = 0.5 * std::sin(3.0 * m.sim.time);
        for (int i = 0; i < kMasses; ++i) {
            const double stretch = x[i] - (i > 0 ? x[i - 1] : wall);
            const double pull = i + 1 < kMasses ? x[i + 1] - x[i] : 0.0;
            f[i] = v[i];
            f[kMasses + i] = pull - stretch - stretch * stretch * stretch - 0.2 * v[i];
        }
    });
    VodeAdams method(&model.sim);
    UseFormulas(method, true, true);
    model.sim.useOutputAfterEach = 1;
    model.sim.outputInterval = 0.35;
    model.sim.SetContinuationMode(1);
    ASSERT_EQ(model.Start(method, 3.0), 1);
    // The output points are the multiples of the interval.
    auto runToFinish = [&](int point, double finish) {
        for (;; ++point) {
            ASSERT_LT(point, 100);
            const int result = model.sim.StepToNextOutput();
            ASSERT_GE(result, 1);
            if (result == 2) break;
            EXPECT_NEAR(model.sim.time, 0.35 * point, 1e-9) << point;
        }
        EXPECT_EQ(model.sim.time, finish);
    };
    runToFinish(1, 3.0);
    model.sim.ContinueRun(1.5);
    ASSERT_EQ(model.sim.finishTime, 4.5);
    runToFinish(9, 4.5);
    EXPECT_TRUE(CapturedTexts(kSimulatorError).empty());
    const double finish[] = {
        -0x1.585ca3a8c2ec7p-5, -0x1.613940e0a6b7ep-3, -0x1.02035b96756c3p-5,
        -0x1.4c9a8a87e2a89p-8, 0x1.a2f6ac30d85ddp-5, -0x1.18f2d504acec6p-3,
        0x1.f816f5c270deep-4, 0x1.1c686541a1c77p-4, -0x1.63fc175e10f97p-4,
        0x1.8048c7fa92a91p-4,
    };
    for (int i = 0; i < 2 * kMasses; ++i) EXPECT_EQ(model.State(i), finish[i]) << i;
}
