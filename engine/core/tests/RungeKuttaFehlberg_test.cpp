// The Runge-Kutta-Fehlberg method through a simulator: the target of each
// step, the major-step flags, the mapping of the routine's results to
// messages, and published problems against stored reference values.

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "MethodTestModel.h"
#include "engine/Rkf45.h"
#include "engine/VariableStepMethods.h"
#include "testing/TestData.h"

namespace {

constexpr double kEps = std::numeric_limits<double>::epsilon();
const wchar_t kToleranceText[] = L"Tolerance test failed in the Runge-Kutta Fehlberg method.";

std::unique_ptr<TestModel> Arenstorf() {
    return std::make_unique<TestModel>(
        4, 0, 0, std::vector<double>{0.994, 0.0, 0.0, -2.00158510637908252240537862224}, [](TestModel& m) {
            const ContinuousSlices& w = m.Slices();
            const double* y = w.independentStates;
            double* f = w.independentRates;
            const double mu = 0.012277471, mu1 = 1.0 - mu;
            const double d1 = std::pow((y[0] + mu) * (y[0] + mu) + y[1] * y[1], 1.5);
            const double d2 = std::pow((y[0] - mu1) * (y[0] - mu1) + y[1] * y[1], 1.5);
            f[0] = y[2];
            f[1] = y[3];
            f[2] = y[0] + 2.0 * y[3] - mu1 * (y[0] + mu) / d1 - mu * (y[0] - mu1) / d2;
            f[3] = y[1] - 2.0 * y[2] - mu1 * y[1] / d1 - mu * y[1] / d2;
        });
}

// Reference rows "name t y..." of data/rkf45_reference.txt.
testing_support::NamedRows LoadReferences() {
    return testing_support::ReadNamedRows(std::string(ENGINE_SOURCE_DIR) + "/core/tests/data/rkf45_reference.txt");
}

} // namespace

class RungeKuttaFehlbergTest : public EngineTest {};

TEST_F(RungeKuttaFehlbergTest, EveryResultCodeMapsToItsText) {
    struct Case {
        int iflag;
        int maximumStepInUse;
        const wchar_t* text; // null: none
    };
    const wchar_t* rotten = L"Something's rotten in the Runge-Kutta Fehlberg method.";
    const Case cases[] = {
        {-2, 0, nullptr},
        {2, 0, nullptr},
        {4, 0, nullptr},
        {3, 0, kToleranceText},
        {5, 0, kToleranceText},
        {6, 1, kToleranceText},
        {7, 1, nullptr},
        {7, 0, L"Failed to converge in the Runge-Kutta Fehlberg method."},
        {8, 0, L"Method arguments inaccurate in the Runge-Kutta Fehlberg method."},
        {-1, 0, rotten},
        {0, 0, rotten},
        {1, 0, rotten},
        {-3, 0, rotten},
        {9, 0, rotten},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.iflag);
        const wchar_t* text = RungeKuttaFehlberg::ResultText(c.iflag, c.maximumStepInUse);
        if (!c.text) {
            EXPECT_EQ(text, nullptr);
        } else {
            ASSERT_NE(text, nullptr);
            EXPECT_EQ(std::wstring(text), c.text);
        }
    }
}

// The first step after a start or an event goes to the restart target,
// which is limited to the finish time and to the maximum step.
TEST_F(RungeKuttaFehlbergTest, RestartTargetAfterAnEvent) {
    struct Case {
        const char* name;
        double t0, lastStep, finish;
        int useInitial;
        double initial;
        int useMaximum;
        double maximum;
        double expected;
    };
    const Case cases[] = {
        {"a tenth of the last step", 2.0, 0.5, 10.0, 0, 0.0, 0, 0.0, 2.05},
        {"limited to the maximum step", 2.0, 0.5, 10.0, 0, 0.0, 1, 0.03, 2.03},
        {"an initial step beyond the maximum step", 2.0, 0.5, 10.0, 1, 0.5, 1, 0.03, 2.03},
        {"the initial step size", 2.0, 0.5, 10.0, 1, 0.01, 0, 0.0, 2.01},
        {"an initial step size of 0 plays no part", 2.0, 0.5, 10.0, 1, 0.0, 0, 0.0, 2.05},
        {"limited to the finish time", 2.0, 0.5, 2.02, 0, 0.0, 0, 0.0, 2.02},
        {"an initial step beyond the finish time", 2.0, 0.5, 2.04, 1, 1.0, 0, 0.0, 2.04},
        {"no last step at a late time", 1e6, 0.0, 2e6, 0, 0.0, 0, 0.0, 1e6 + 10.0 * 1e6 * kEps},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<TestModel> model = Exponential(1.0, -1.0);
        RungeKuttaFehlberg method(&model->sim);
        method.UseInitialStepSize = c.useInitial;
        method.InitialStepSize = c.initial;
        method.UseMaximumStepSize = c.useMaximum;
        method.MaximumStepSize = c.maximum;
        ASSERT_EQ(model->Start(method, c.finish), 1);
        // An event at t0 that re-initialises the run.
        model->sim.time = c.t0;
        model->Slices().independentStates[0] = 0.5;
        method.lastStepSize = c.lastStep;
        model->sim.initialising = 1;
        ASSERT_EQ(method.Initialize(1, 1), 1);
        model->sim.initialising = 0;
        method.Step();
        EXPECT_DOUBLE_EQ(model->sim.time, c.expected);
        EXPECT_LE(model->sim.time, c.finish);
        EXPECT_EQ(method.GetResultCode(), 2);
        EXPECT_NEAR(model->State(), 0.5 * std::exp(c.t0 - model->sim.time), 1e-9);
        // Without a restart the next step aims at the finish time again.
        if (model->sim.time < c.finish) {
            const double before = model->sim.time;
            method.Step();
            EXPECT_GT(model->sim.time - before, c.useMaximum ? 0.0 : c.expected - c.t0);
        }
    }
}

// At the start time without an initial step size, the routine's own
// starting step toward the finish time decides the first step.
TEST_F(RungeKuttaFehlbergTest, FirstStepOfARunIsTheRoutinesOwn) {
    std::unique_ptr<TestModel> model = Exponential(1.0, -1.0);
    RungeKuttaFehlberg method(&model->sim);
    ASSERT_EQ(model->Start(method, 5.0), 1);
    method.Step();

    struct Direct {
        static int Rates(void*, double*, double* y, double* yp) {
            yp[0] = -y[0];
            return 0;
        }
    };
    int n = 1, iflag = -1;
    double y = 1.0, t = 0.0, tout = 5.0, relerr = 1e-6, abserr = 1e-6;
    std::vector<double> work(9);
    std::vector<int> iwork(5);
    Rkf45(&Direct::Rates, nullptr, &n, &y, &t, &tout, &relerr, &abserr, &iflag, work.data(), iwork.data());
    ASSERT_EQ(iflag, -2);
    EXPECT_EQ(model->sim.time, t);
    EXPECT_EQ(model->State(), y);
    EXPECT_EQ(method.GetLastStepSize(), t);
}

// With event handling active every evaluation inside the routine is minor
// and one major evaluation follows at the accepted point; without it every
// evaluation is major. The simulator ends the step at the routine's last
// evaluation.
TEST_F(RungeKuttaFehlbergTest, MajorStepFlagsAndTheAcceptedPoint) {
    for (int events : {0, 1}) {
        SCOPED_TRACE(events);
        std::vector<double> seenTimes, seenStates;
        auto model = std::make_unique<TestModel>(1, 0, 0, std::vector<double>{1.0}, [&](TestModel& m) {
            seenTimes.push_back(m.sim.time);
            seenStates.push_back(m.Slices().independentStates[0]);
            m.Slices().independentRates[0] = std::cos(m.sim.time) * m.Slices().independentStates[0];
        });
        RungeKuttaFehlberg method(&model->sim);
        ASSERT_EQ(model->Start(method, 3.0), 1);
        for (int step = 0; step < 5; ++step) {
            model->sim.eventHandlingActive = events;
            model->flags.clear();
            seenTimes.clear();
            seenStates.clear();
            method.Step();
            ASSERT_EQ(method.GetResultCode(), -2);
            const size_t count = model->flags.size();
            ASSERT_GE(count, 7u) << "a start evaluation, five stages and the accepted point";
            for (size_t i = 0; i + 1 < count; ++i) EXPECT_EQ(model->flags[i], events ? 0 : 1) << i;
            EXPECT_EQ(model->flags.back(), 1);
            // The routine's last evaluation is at the accepted point.
            const size_t last = events ? count - 2 : count - 1;
            EXPECT_EQ(seenTimes[last], model->sim.time);
            EXPECT_EQ(seenStates[last], model->State());
            if (events) {
                EXPECT_EQ(seenTimes.back(), model->sim.time);
                EXPECT_EQ(seenStates.back(), model->State());
            }
            EXPECT_NEAR(model->State(), std::exp(std::sin(model->sim.time)), 1e-5);
        }
    }
}

TEST_F(RungeKuttaFehlbergTest, ToleranceFailuresEndTheRun) {
    struct Case {
        const char* name;
        double y0, k, relerr, abserr;
        double lastEvaluation; // the time the simulator is left at
    };
    // The raised tolerance stops before any evaluation; the impossible
    // relative test after the stages of the first attempt.
    const Case cases[] = {
        {"relative tolerance below the floor", 1.0, -1.0, 1e-20, 1e-6, 0.0},
        {"zero absolute tolerance and a zero state", 0.0, -1.0, 1e-6, 0.0, 26 * kEps / 2.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CapturedMessages().clear();
        std::unique_ptr<TestModel> model = Exponential(c.y0, c.k);
        RungeKuttaFehlberg method(&model->sim);
        method.RelativeTolerance = c.relerr;
        method.AbsoluteTolerance = c.abserr;
        ASSERT_EQ(model->Start(method, 1.0), 1);
        EXPECT_EQ(model->RunToEnd(), 0);
        EXPECT_EQ(CapturedTexts(kSimulatorError), std::vector<std::wstring>{kToleranceText});
        EXPECT_EQ(model->sim.finishRequest, 1);
        EXPECT_EQ(model->sim.normalStop, 0);
        EXPECT_EQ(model->sim.time, c.lastEvaluation);
    }
    // The raised relative tolerance stays in the setting.
    std::unique_ptr<TestModel> model = Exponential(1.0, -1.0);
    RungeKuttaFehlberg method(&model->sim);
    method.RelativeTolerance = 0.0;
    ASSERT_EQ(model->Start(method, 1.0), 1);
    method.Step();
    EXPECT_EQ(method.GetResultCode(), 3);
    EXPECT_EQ(method.RelativeTolerance, 2.0 * kEps + 1e-12);
}

// A tolerance that is not a number is refused like a negative one, at the
// first step (before, a NaN absolute tolerance failed every error test and
// the run crept on without end).
TEST_F(RungeKuttaFehlbergTest, ToleranceThatIsNotANumberIsRefused) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double tolerances[][2] = {{nan, 1e-6}, {1e-6, nan}, {-1e-6, 1e-6}};
    for (const auto& tolerance : tolerances) {
        SCOPED_TRACE(testing::Message() << tolerance[0] << " " << tolerance[1]);
        CapturedMessages().clear();
        std::unique_ptr<TestModel> model = Exponential(1.0, -1.0);
        RungeKuttaFehlberg method(&model->sim);
        method.RelativeTolerance = tolerance[0];
        method.AbsoluteTolerance = tolerance[1];
        ASSERT_EQ(model->Start(method, 1.0), 1);
        EXPECT_EQ(model->RunToEnd(), 0);
        EXPECT_EQ(method.GetResultCode(), 8);
        EXPECT_EQ(model->sim.time, 0.0);
        EXPECT_EQ(CapturedTexts(kSimulatorError),
                  std::vector<std::wstring>{L"Method arguments inaccurate in the Runge-Kutta Fehlberg method."});
    }
}

// Steps whose stage sums leave the range of the doubles: y' = y from 1e300
// (the sums of the rates times the formula's integer weights overflow from
// about 4e301) and y' = y^2 from 1, which is 1 / (1 - t). The run ends with
// the tolerance text, every state a number that follows the closed form
// until then. Before, the error estimate passed over the ratios that were no
// number and the steps were accepted: the run ended at its finish as if
// integrated, with a state that was no number.
TEST_F(RungeKuttaFehlbergTest, StepsWhoseSumsLeaveTheRangeOfTheDoublesEndTheRun) {
    const bool squares[] = {false, true};
    for (const bool square : squares) {
        SCOPED_TRACE(square ? "square" : "exponential");
        CapturedMessages().clear();
        const double y0 = square ? 1.0 : 1e300;
        TestModel model(1, 0, 0, {y0}, [square](TestModel& m) {
            const double y = m.Slices().independentStates[0];
            m.Slices().independentRates[0] = square ? y * y : y;
        });
        RungeKuttaFehlberg method(&model.sim);
        ASSERT_EQ(model.Start(method, 30.0), 1);
        EXPECT_EQ(model.RunToEnd(), 0);
        EXPECT_EQ(method.GetResultCode(), 6);
        EXPECT_EQ(CapturedTexts(kSimulatorError), std::vector<std::wstring>{kToleranceText});
        const double t = model.sim.time;
        EXPECT_GT(t, square ? 0.99 : 3.0);
        EXPECT_LT(t, square ? 1.0 : std::log(std::numeric_limits<double>::max() / y0));
        ASSERT_TRUE(std::isfinite(model.State(0)));
        if (!square) EXPECT_NEAR(model.State(0) / (y0 * std::exp(t)), 1.0, 1e-4);
    }
}

// A model without states: each step goes straight to its target, with one
// evaluation, and records its length.
TEST_F(RungeKuttaFehlbergTest, ModelWithoutStatesStepsToTheTarget) {
    TestModel model(0, 0, 0, {}, [](TestModel&) {});
    RungeKuttaFehlberg method(&model.sim);
    method.UseMaximumStepSize = 1;
    method.MaximumStepSize = 0.4;
    ASSERT_EQ(model.Start(method, 1.0), 1);
    const double expected[] = {0.4, 0.8, 1.0};
    for (double t : expected) {
        const double before = model.sim.time;
        model.flags.clear();
        method.Step();
        EXPECT_DOUBLE_EQ(model.sim.time, t);
        EXPECT_EQ(model.flags.size(), 1u);
        EXPECT_DOUBLE_EQ(method.GetLastStepSize(), t - before);
    }
}

TEST_F(RungeKuttaFehlbergTest, SetBackRestoresTheLastStepSize) {
    std::unique_ptr<TestModel> model = Exponential(1.0, -1.0);
    RungeKuttaFehlberg method(&model->sim);
    ASSERT_EQ(model->Start(method, 5.0), 1);
    method.lastStepSize = 0.25;
    method.SetBackRememberedState(); // nothing remembered yet: no change
    EXPECT_EQ(method.GetLastStepSize(), 0.25);
    method.Step();
    method.RememberState();
    const double remembered = method.GetLastStepSize();
    method.Step();
    EXPECT_NE(method.GetLastStepSize(), remembered);
    method.SetBackRememberedState();
    EXPECT_EQ(method.GetLastStepSize(), remembered);
}

// Through the run cycle, published problems match the stored references to
// within a small multiple of the tolerance.
TEST_F(RungeKuttaFehlbergTest, PublishedProblemsMatchTheirReferences) {
    const auto references = LoadReferences();
    struct Case {
        const char* name;
        std::unique_ptr<TestModel> (*make)();
        double amplification;
    };
    // The orbit's close passes by the heavier body amplify the local errors
    // by about 1e5 over a whole period.
    const Case cases[] = {{"vanderpol", [] { return VanDerPol(1.0); }, 100.0}, {"arenstorf", &Arenstorf, 2e5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(references.count(c.name), 1u);
        for (const std::vector<double>& row : references.at(c.name)) {
            SCOPED_TRACE(row[0]);
            for (double tolerance : {1e-6, 1e-9}) {
                SCOPED_TRACE(tolerance);
                std::unique_ptr<TestModel> model = c.make();
                RungeKuttaFehlberg method(&model->sim);
                method.RelativeTolerance = method.AbsoluteTolerance = tolerance;
                ASSERT_EQ(model->Start(method, row[0]), 1);
                EXPECT_EQ(model->RunToEnd(), 2);
                EXPECT_DOUBLE_EQ(model->sim.time, row[0]);
                double largest = 0.0;
                for (size_t i = 1; i < row.size(); ++i)
                    largest = std::max(largest, std::fabs(model->State(int(i - 1)) - row[i]));
                EXPECT_LT(largest, c.amplification * tolerance);
            }
        }
    }
    EXPECT_TRUE(CapturedTexts(kSimulatorError).empty());
}

// Two models integrating on two threads give what each gives alone.
TEST_F(RungeKuttaFehlbergTest, ModelsOnTwoThreadsDoNotMeet) {
    auto run = [](std::unique_ptr<TestModel> (*make)(), std::vector<double>& out) {
        std::unique_ptr<TestModel> model = make();
        RungeKuttaFehlberg method(&model->sim);
        model->Start(method, 6.0);
        model->RunToEnd();
        for (int i = 0; i < model->sim.GetNrOfStates(); ++i) out.push_back(model->State(i));
    };
    std::vector<double> vdpAlone, arenstorfAlone, vdp, arenstorf;
    run([] { return VanDerPol(1.0); }, vdpAlone);
    run(&Arenstorf, arenstorfAlone);
    std::thread a([&] { run([] { return VanDerPol(1.0); }, vdp); });
    std::thread b([&] { run(&Arenstorf, arenstorf); });
    a.join();
    b.join();
    EXPECT_EQ(vdp, vdpAlone);
    EXPECT_EQ(arenstorf, arenstorfAlone);
}

namespace {

// A damped chain of 9 masses with a cubic spring at the wall (18 states, so
// the routine's four-wide loops leave two over), driven at the wall.
std::unique_ptr<TestModel> DrivenChain() {
    constexpr int kMasses = 9;
    std::vector<double> initial(2 * kMasses, 0.0);
    for (int i = 0; i < kMasses; ++i) initial[i] = 0.1 * (i % 3) - 0.05 * i;
    return std::make_unique<TestModel>(2 * kMasses, 0, 0, initial, [](TestModel& m) {
        const ContinuousSlices& w = m.Slices();
        const double* x = w.independentStates;
        const double* v = x + kMasses;
        double* f = w.independentRates;
        const double wall = 0.3 * std::sin(2.0 * m.sim.time);
        for (int i = 0; i < kMasses; ++i) {
            const double left = i > 0 ? x[i - 1] : wall;
            const double stretch = x[i] - left;
            const double pull = i + 1 < kMasses ? x[i + 1] - x[i] : 0.0;
            const double damp = (i + 1 < kMasses ? v[i + 1] : 0.0) - 2.0 * v[i] + (i > 0 ? v[i - 1] : 0.0);
            f[i] = v[i];
            f[kMasses + i] = pull - stretch - 0.5 * stretch * stretch * stretch + 0.05 * damp;
        }
    });
}

} // namespace

// Every step of the method is the routine's own step: started afresh in
// one-step mode toward the finish time, on the states as the simulator left
// them. Compared bit for bit, step by step, with the routine called on plain
// arrays; the states at the finish against the values this integration has
// always given.
TEST_F(RungeKuttaFehlbergTest, StepsAreTheRoutinesStepsBitForBit) {
    std::unique_ptr<TestModel> model = DrivenChain();
    RungeKuttaFehlberg method(&model->sim);
    method.RelativeTolerance = 1e-7;
    method.AbsoluteTolerance = 1e-8;
    constexpr double kFinish = 4.0;
    ASSERT_EQ(model->Start(method, kFinish), 1);

    int n = model->sim.GetNrOfStates();
    std::vector<double> y(model->Slices().independentStates, model->Slices().independentStates + n);
    std::vector<double> work(6 * size_t(n) + 3);
    std::vector<int> iwork(5);
    struct Plain {
        TestModel* model;
        int n;
        // The model's own equations on the caller's arrays: the model's
        // states are set to y for the call and put back after it.
        static int Rates(void* context, double* t, double* y, double* yp) {
            auto* p = static_cast<Plain*>(context);
            const ContinuousSlices& w = p->model->Slices();
            std::vector<double> kept(w.independentStates, w.independentStates + p->n);
            const double time = p->model->sim.time;
            std::copy(y, y + p->n, w.independentStates);
            p->model->sim.time = *t;
            p->model->sim.CalculateDynamic();
            std::copy(w.independentRates, w.independentRates + p->n, yp);
            std::copy(kept.begin(), kept.end(), w.independentStates);
            p->model->sim.time = time;
            return 0;
        }
    } plain{model.get(), n};
    double t = 0.0;
    int steps = 0;
    while (t < kFinish) {
        ASSERT_LT(++steps, 10000);
        int iflag = -1;
        double tout = kFinish, relerr = 1e-7, abserr = 1e-8;
        Rkf45(&Plain::Rates, &plain, &n, y.data(), &t, &tout, &relerr, &abserr, &iflag, work.data(), iwork.data());
        ASSERT_TRUE(iflag == -2 || iflag == 2) << iflag;
        ASSERT_GE(model->sim.StepToNextOutput(), 1);
        ASSERT_EQ(model->sim.time, t) << steps;
        for (int i = 0; i < n; ++i) ASSERT_EQ(model->State(i), y[i]) << steps << " " << i;
    }
    EXPECT_GT(steps, 20);
    const double finish[] = {
        -0x1.f484d1519c229p-3, -0x1.bbb5bbd6995d7p-4, 0x1.5ed440a0744b1p-5,
        -0x1.bae7ad86904c2p-4, -0x1.447722153276ep-4, -0x1.3d58b04d919e6p-6,
        -0x1.1d1b35b46a2adp-3, -0x1.49f21662405fp-3, -0x1.9c0f345ea02a5p-4,
        0x1.1de72333e0fa9p-2, -0x1.ac24a83a5bf98p-3, -0x1.1698e6c2c5a7cp-3,
        0x1.5c528c593d688p-4, 0x1.bad56ddc27055p-6, -0x1.419a35aba8cd3p-6,
        0x1.80b274bb0d437p-4, -0x1.1187b87ac6f83p-5, 0x1.7d1be55c8273p-4,
    };
    ASSERT_EQ(size_t(n), std::size(finish));
    for (int i = 0; i < n; ++i) EXPECT_EQ(y[i], finish[i]) << i;
}
