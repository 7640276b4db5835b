#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "testing/engine/ContinuousSystemTestSupport.h"
#include "MethodTestModel.h"
#include "engine/AdamsBashforth2Method.h"
#include "engine/BackwardEulerMethod.h"
#include "engine/EulerMethod.h"
#include "engine/GeneralizedAdamsMoultonMethod.h"
#include "engine/RungeKuttaMethods.h"
#include "foundation/ToolSettings.h"
#include "foundation/XMLDocument.h"

namespace {

const wchar_t* const kAlphaText =
    L"Integration method error: Alpha value must be 1.0 when the model itself is implicit.";

// The XML elements of a method inside a "Method" section, parsed back.
struct XmlForm {
    XMLDocument document;
    const XMLSection* section = nullptr;

    explicit XmlForm(IntegrationMethod& method) {
        MyString written;
        written.AppendWide(L"<Method>\n");
        method.WriteProperties(written, 1);
        written.AppendWide(L"</Method>\n");
        if (document.LoadString(written.GetString())) section = document.FindSection(L"Method");
    }
};

std::vector<std::wstring> ReportOf(IntegrationMethod& method) {
    MyDeepDeleteArrayOf<MyString> lines;
    method.WriteReport(lines);
    std::vector<std::wstring> texts;
    for (int i = 0; i < lines.GetCount(); ++i)
        texts.emplace_back(lines[i]->GetString());
    return texts;
}

std::string TextForm(IntegrationMethod& method) {
    std::ostringstream out;
    method.WriteSettings(out);
    return out.str();
}

// Reads a text form back: the key word first, then the values.
std::string ReadTextForm(IntegrationMethod& method, const std::string& text) {
    std::istringstream in(text);
    std::string key;
    in >> key;
    method.ReadSettings(in);
    return key;
}

constexpr double kSpring = 4.0;
constexpr double kDamping = 0.4;

// x'' = -k x - c x' with x(0) = 1, x'(0) = 0, and its exact solution.
std::unique_ptr<TestModel> Oscillator() {
    return std::make_unique<TestModel>(2, 0, 0, std::vector<double>{1.0, 0.0}, [](TestModel& m) {
        const ContinuousSlices& w = m.Slices();
        w.independentRates[0] = w.independentStates[1];
        w.independentRates[1] = -kSpring * w.independentStates[0] - kDamping * w.independentStates[1];
    });
}
double OscillatorExact(double t) {
    const double wd = std::sqrt(kSpring - kDamping * kDamping / 4.0);
    return std::exp(-kDamping * t / 2.0) * (std::cos(wd * t) + kDamping / 2.0 / wd * std::sin(wd * t));
}

// A stiff linear system: x1' = -x1, x2' = -lambda (x2 - x1), x(0) = (1, 0);
// the slow state drives the fast one.
std::unique_ptr<TestModel> Stiff(double lambda) {
    return std::make_unique<TestModel>(2, 0, 0, std::vector<double>{1.0, 0.0}, [lambda](TestModel& m) {
        const ContinuousSlices& w = m.Slices();
        w.independentRates[0] = -w.independentStates[0];
        w.independentRates[1] = -lambda * (w.independentStates[1] - w.independentStates[0]);
    });
}
double StiffExact(double lambda, double t) {
    return lambda / (lambda - 1.0) * (std::exp(-t) - std::exp(-lambda * t));
}

// y' = k y, or y' = t with rateIsTime; y(0) = y0.
std::unique_ptr<TestModel> Scalar(double y0, double k, bool rateIsTime = false) {
    return std::make_unique<TestModel>(1, 0, 0, std::vector<double>{y0}, [k, rateIsTime](TestModel& m) {
        m.Slices().independentRates[0] = rateIsTime ? m.sim.time : k * m.Slices().independentStates[0];
    });
}

template <class M> M* WithStep(M* method, double h) {
    method->StepSize = h;
    return method;
}

} // namespace

class FixedStepMethodsTest : public EngineTest {
protected:
    void CheckConvergenceOrders(bool stiff);
};

// One table for every fixed-step method: halving the step divides the
// error by 2 to the method's order.
void FixedStepMethodsTest::CheckConvergenceOrders(bool stiff) {
    struct Case {
        const char* name;
        std::function<IntegrationMethod*(Simulator*, double)> make;
        double ratio;
    };
    const Case cases[] = {
        {"Euler", [](Simulator* s, double h) { return WithStep(new EulerMethod(s), h); }, 2.0},
        {"RungeKutta2", [](Simulator* s, double h) { return WithStep(new RungeKutta2(s), h); }, 4.0},
        {"RungeKutta4", [](Simulator* s, double h) { return WithStep(new RungeKutta4(s), h); }, 16.0},
        {"AdamsBashforth", [](Simulator* s, double h) { return WithStep(new AdamsBashforth2(s), h); }, 4.0},
        {"BackwardEuler",
         [](Simulator* s, double h) {
             auto* m = WithStep(new BackwardEuler(s), h);
             m->RelativeTolerance = 1e-12; // solve far below the truncation error
             return m;
         },
         2.0},
    };
    const double lambda = 50.0;
    std::unique_ptr<TestModel> model = stiff ? Stiff(lambda) : Oscillator();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<double> errors;
        // The stiff steps keep lambda h within every explicit method's
        // stability region (Adams-Bashforth 2's ends at lambda h = 1).
        const double coarse = stiff ? 0.01 : 0.02;
        for (double h : {coarse, coarse / 2.0}) {
            std::unique_ptr<IntegrationMethod> method(c.make(&model->sim, h));
            ASSERT_EQ(model->Start(*method, 2.0), 1);
            EXPECT_EQ(model->RunToEnd(), 2);
            const double t = model->sim.time;
            EXPECT_NEAR(t, 2.0, h * 1.01);
            const double exact = stiff ? StiffExact(lambda, t) : OscillatorExact(t);
            errors.push_back(std::fabs(model->State(stiff ? 1 : 0) - exact));
            model->sim.SetIntegrationMethod(nullptr);
        }
        ASSERT_GT(errors[1], 0.0);
        EXPECT_NEAR(errors[0] / errors[1], c.ratio, c.ratio * 0.1) << errors[0] << " " << errors[1];
    }
    EXPECT_TRUE(CapturedTexts(kSimulatorError).empty());
}

TEST_F(FixedStepMethodsTest, ConvergenceOrderOnTheOscillator) {
    CheckConvergenceOrders(false);
}

TEST_F(FixedStepMethodsTest, ConvergenceOrderOnAStiffLinearSystem) {
    CheckConvergenceOrders(true);
}

TEST_F(FixedStepMethodsTest, BackwardEulerStaysStableWhereEulerExplodes) {
    // lambda h = 10: forward Euler multiplies the fast error by -9 per step.
    const double lambda = 1000.0, h = 0.01;
    std::unique_ptr<TestModel> model = Stiff(lambda);
    EulerMethod euler(&model->sim);
    euler.StepSize = h;
    ASSERT_EQ(model->Start(euler, 0.2), 1);
    model->RunToEnd();
    EXPECT_GT(std::fabs(model->State(1)), 1e6);

    BackwardEuler backward(&model->sim);
    backward.StepSize = h;
    ASSERT_EQ(model->Start(backward, 0.2), 1);
    EXPECT_EQ(model->RunToEnd(), 2);
    EXPECT_NEAR(model->State(1), StiffExact(lambda, model->sim.time), 0.01);
    EXPECT_TRUE(CapturedTexts(kSimulatorError).empty());
}

// Backward Euler on y' = k y gives y_n = y0 / (1 - h k)^n. Steps whose first
// guess cancels the state (h k = -1: y0 + h k y0 is a rounding error beside
// y0) and states down to and below the smallest normal double lost the
// solver's difference quotients: the run ended "not making good progress",
// or handed the model a trial that is not a number, which a model's checks
// report as an uninitialised variable (as this model does). The solution
// keeps to the closed form down to the tolerance of the smallest scale.
TEST_F(FixedStepMethodsTest, BackwardEulerSolvesStepsWithTinyOrCancellingStates) {
    struct Case {
        const char* name;
        double y0, k, h;
    };
    const Case cases[] = {
        {"a first guess that cancels the state", 1e-200, -0.1, 10.0},
        {"a decay through the smallest doubles", 1.0, -1.0, 10.0},
        {"a decay from far down", 1e-209, -1.0, 10.0},
        {"an alternating decay", 1e-209, 1.0, 10.0},
        {"a start below the smallest normal double", 1e-310, -1.0, 10.0},
    };
    const double floor = 1e-5 * std::numeric_limits<double>::min() / std::numeric_limits<double>::epsilon();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CapturedMessages().clear();
        std::unique_ptr<TestModel> model =
            std::make_unique<TestModel>(1, 0, 0, std::vector<double>{c.y0}, [k = c.k](TestModel& m) {
                const double y = m.Slices().independentStates[0];
                if (!std::isfinite(y)) {
                    m.sim.ReportError(L"Use of uninitialized variable", -1);
                    m.sim.noError = 0;
                }
                m.Slices().independentRates[0] = k * y;
            });
        BackwardEuler method(&model->sim);
        method.StepSize = c.h;
        ASSERT_EQ(model->Start(method, 300.0 * c.h), 1);
        double exact = c.y0;
        int steps = 0;
        int result = 1;
        while (result == 1 && steps < 400) {
            result = model->sim.DoStep();
            ++steps;
            if (result == 0) break;
            exact /= 1.0 - c.h * c.k;
            ASSERT_NEAR(model->State(), exact, 1e-4 * std::fabs(exact) + floor) << "step " << steps;
        }
        EXPECT_EQ(result, 2);
        EXPECT_EQ(model->sim.time, 300.0 * c.h);
        EXPECT_TRUE(CapturedTexts(kSimulatorError).empty());
    }
}

// Single steps from a known point, with the major-step flags the model sees
// during each step.
TEST_F(FixedStepMethodsTest, SingleStepsAndTheirEvaluations) {
    struct Case {
        const char* name;
        std::function<IntegrationMethod*(Simulator*)> make;
        double k;        // y' = k y
        bool rateIsTime; // y' = t instead
        double y0;
        std::vector<double> values; // after each step
        std::vector<int> flags;     // of one step's evaluations
        double tolerance;
    };
    const auto rk2 = [](Simulator* s) { return WithStep(new RungeKutta2(s), 0.1); };
    const auto be = [](Simulator* s, double alpha) {
        auto* m = WithStep(new BackwardEuler(s), 0.1);
        m->SetAlpha(alpha);
        return m;
    };
    const Case cases[] = {
        {"RungeKutta2", rk2, 1.0, false, 1.0, {1.105}, {0, 1}, 1e-15},
        {"RungeKutta4",
         [](Simulator* s) { return WithStep(new RungeKutta4(s), 0.1); },
         1.0,
         false,
         1.0,
         {1.0 + 0.1 + 0.01 / 2 + 0.001 / 6 + 0.0001 / 24},
         {0, 0, 0, 1},
         1e-15},
        // The midpoint rule is exact when the rate depends on time only.
        {"RungeKutta2 on y' = t", rk2, 0.0, true, 3.0, {3.005, 3.02}, {0, 1}, 1e-14},
        // An Euler start step, then the two-step rule.
        {"AdamsBashforth",
         [](Simulator* s) { return WithStep(new AdamsBashforth2(s), 0.1); },
         1.0,
         false,
         1.0,
         {1.1, 1.215},
         {1},
         1e-15},
        // Backward Euler: y1 = y0 / (1 + h) on y' = -y.
        {"BackwardEuler", [be](Simulator* s) { return be(s, 1.0); }, -1.0, false, 1.0, {1.0 / 1.1}, {}, 1e-6},
        // Alpha blends the start rate -1 with the end rate -1 / 1.1.
        {"BackwardEuler alpha 0.5",
         [be](Simulator* s) { return be(s, 0.5); },
         -1.0,
         false,
         1.0,
         {1.0 - 0.05 - 0.05 / 1.1},
         {},
         1e-6},
        // Alpha 0 is exactly the forward Euler step, without the solver.
        {"BackwardEuler alpha 0",
         [be](Simulator* s) { return be(s, 0.0); },
         -1.0,
         false,
         1.0,
         {0.9, 0.81},
         {1},
         1e-15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<TestModel> model = Scalar(c.y0, c.k, c.rateIsTime);
        std::unique_ptr<IntegrationMethod> method(c.make(&model->sim));
        ASSERT_EQ(model->Start(*method), 1);
        for (double expected : c.values) {
            model->flags.clear();
            method->Step();
            EXPECT_NEAR(model->State(), expected, c.tolerance);
            if (!c.flags.empty()) {
                EXPECT_EQ(model->flags, c.flags);
            }
        }
        EXPECT_NEAR(model->sim.time, 0.1 * double(c.values.size()), 1e-15);
    }
}

// A model without states: each step advances the time and evaluates as many
// times as with states.
TEST_F(FixedStepMethodsTest, ModelWithoutStatesOnlyAdvancesTheTime) {
    struct Case {
        const char* name;
        std::function<IntegrationMethod*(Simulator*)> make;
        size_t evaluations;
    };
    const Case cases[] = {
        {"RungeKutta2", [](Simulator* s) { return WithStep(new RungeKutta2(s), 0.25); }, 2},
        {"RungeKutta4", [](Simulator* s) { return WithStep(new RungeKutta4(s), 0.25); }, 4},
        {"AdamsBashforth", [](Simulator* s) { return WithStep(new AdamsBashforth2(s), 0.25); }, 1},
        {"BackwardEuler", [](Simulator* s) { return WithStep(new BackwardEuler(s), 0.25); }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestModel model(0, 0, 0, {}, [](TestModel&) {});
        std::unique_ptr<IntegrationMethod> method(c.make(&model.sim));
        ASSERT_EQ(model.Start(*method), 1);
        for (int step = 1; step <= 2; ++step) {
            model.flags.clear();
            method->Step();
            EXPECT_DOUBLE_EQ(model.sim.time, 0.25 * step);
            EXPECT_EQ(model.flags.size(), c.evaluations);
            ASSERT_FALSE(model.flags.empty());
            EXPECT_EQ(model.flags.back(), 1);
        }
    }
    EXPECT_TRUE(CapturedTexts(kSimulatorError).empty());
}

TEST_F(FixedStepMethodsTest, AdamsBashforthRestoresItsHistoryAfterASetBack) {
    std::unique_ptr<TestModel> model = Scalar(1.0, 1.0);
    AdamsBashforth2 method(&model->sim);
    method.StepSize = 0.1;
    ASSERT_EQ(model->Start(method), 1);
    // Without a remembered history a set-back changes nothing.
    method.SetBackRememberedState();
    method.Step(); // Euler start: 1.1, history 1
    method.RememberState();
    const double y = model->State(), t = model->sim.time;
    method.Step(); // history becomes 1.1
    const double expected = model->State();
    EXPECT_NEAR(expected, 1.215, 1e-15);

    // Back to the remembered point: the next step uses the restored history.
    model->Slices().independentStates[0] = y;
    model->sim.time = t;
    model->sim.CalculateDynamic();
    method.SetBackRememberedState();
    method.Step();
    EXPECT_DOUBLE_EQ(model->State(), expected);

    // Initialize starts again with an Euler step.
    model->Slices().independentStates[0] = y;
    model->sim.time = t;
    ASSERT_EQ(method.Initialize(1, 1), 1);
    EXPECT_EQ(method.IsStarting(), 1);
    method.Step();
    EXPECT_DOUBLE_EQ(model->State(), 1.1 + 0.1 * 1.1);
}

TEST_F(FixedStepMethodsTest, BackwardEulerSolvesTheDependentStatesOfAnImplicitModel) {
    // d = -d' as a dependent state: the model computes d from its derivative.
    TestModel model(0, 1, 0, {-1.0},
                    [](TestModel& m) { m.Slices().dependentStates[0] = -m.Slices().dependentRates[0]; });
    BackwardEuler method(&model.sim);
    method.StepSize = 0.1;
    method.RelativeTolerance = 1e-10;
    ASSERT_EQ(model.Start(method), 1);
    EXPECT_DOUBLE_EQ(model.Slices().dependentStates[0], 1.0);
    method.Step();
    EXPECT_NEAR(model.Slices().dependentStates[0], 1.0 / 1.1, 1e-8);
    EXPECT_NEAR(model.Slices().dependentRates[0], -1.0 / 1.1, 1e-7);
    EXPECT_TRUE(CapturedTexts(kSimulatorError).empty());
}

TEST_F(FixedStepMethodsTest, BackwardEulerEndsTheRunWhenTheModelFailsDuringTheSolve) {
    // The model reports an error at every point after the start.
    std::unique_ptr<TestModel> model =
        std::make_unique<TestModel>(1, 0, 0, std::vector<double>{1.0}, [](TestModel& m) {
            m.Slices().independentRates[0] = -m.Slices().independentStates[0];
            if (m.sim.time > 0.0) m.sim.noError = 0;
        });
    BackwardEuler method(&model->sim);
    method.StepSize = 0.1;
    ASSERT_EQ(model->Start(method), 1);
    method.Step();
    EXPECT_EQ(model->sim.finishRequest, 1);
    EXPECT_EQ(model->sim.normalStop, 0);
    EXPECT_DOUBLE_EQ(model->sim.time, 0.1);
    const std::vector<std::wstring> errors = CapturedTexts(kSimulatorError);
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors.back(), L"Error determining solution: Unknown error");
}

// The models' functions check no operands, as compiled code and model
// libraries do not: a step whose new state is no longer a finite number ends
// the run there as a failure instead of carrying it to the finish time.
// y' = y from 1e300 leaves the double range where 1e300 e^t passes the
// largest double (for Adams-Bashforth, whose step forms 3 y', where 3e300 e^t
// does), y' = y^2 from 1 at the pole of 1/(1 - t); the explicit steps of 0.01
// lag that growth by less than 0.2. A run that ends before the overflow
// finishes as before, on the closed form.
TEST_F(FixedStepMethodsTest, AStateLeavingTheRangeOfTheDoublesEndsTheRun) {
    struct Method {
        const char* name;
        std::function<IntegrationMethod*(Simulator*)> make;
        double multiple; // the largest multiple of a rate that the step forms
    };
    const Method methods[] = {
        {"Euler", [](Simulator* s) { return WithStep(new EulerMethod(s), 0.01); }, 1.0},
        {"RungeKutta2", [](Simulator* s) { return WithStep(new RungeKutta2(s), 0.01); }, 1.0},
        {"RungeKutta4", [](Simulator* s) { return WithStep(new RungeKutta4(s), 0.01); }, 1.0},
        {"AdamsBashforth", [](Simulator* s) { return WithStep(new AdamsBashforth2(s), 0.01); }, 3.0},
        {"BackwardEuler alpha 0",
         [](Simulator* s) {
             auto* m = WithStep(new BackwardEuler(s), 0.01);
             m->SetAlpha(0.0);
             return m;
         },
         1.0},
    };
    struct Model {
        const char* name;
        double y0;
        bool square;
        double finish;
        bool leaves; // the closed form leaves the doubles before the finish
    };
    const Model models[] = {
        {"y' = y from 1e300", 1e300, false, 100.0, true},
        {"y' = y^2 from 1", 1.0, true, 2.0, true},
        {"y' = y from 1e300, ending before the overflow", 1e300, false, 17.5, false},
    };
    for (const Model& mo : models) {
        for (const Method& me : methods) {
            SCOPED_TRACE(std::string(mo.name) + ", " + me.name);
            CapturedMessages().clear();
            double lastFinite = -1.0; // the time of the last major point with a finite state
            TestModel model(1, 0, 0, {mo.y0}, [&mo, &lastFinite](TestModel& m) {
                const double y = m.Slices().independentStates[0];
                m.Slices().independentRates[0] = mo.square ? y * y : y;
                if (m.sim.majorStep && std::isfinite(y)) lastFinite = m.sim.time;
            });
            std::unique_ptr<IntegrationMethod> method(me.make(&model.sim));
            ASSERT_EQ(model.Start(*method, mo.finish), 1);
            const int last = model.RunToEnd();
            const double t = model.sim.time;
            if (!mo.leaves) {
                EXPECT_EQ(last, 2);
                EXPECT_EQ(t, mo.finish);
                EXPECT_NEAR(model.State() / (mo.y0 * std::exp(t)), 1.0, 0.1);
                EXPECT_TRUE(CapturedTexts(kSimulatorError).empty());
                continue;
            }
            EXPECT_EQ(last, 0);
            EXPECT_EQ(model.sim.finishRequest, 1);
            EXPECT_EQ(model.sim.normalStop, 0);
            EXPECT_FALSE(std::isfinite(model.State()));
            EXPECT_NEAR(t - lastFinite, 0.01, 1e-9) << "the run ends at the first step past the doubles";
            const double leaving =
                mo.square ? 1.0 : std::log(std::numeric_limits<double>::max() / (me.multiple * mo.y0));
            EXPECT_GE(t, leaving);
            EXPECT_LE(t, leaving + 0.2);
            EXPECT_EQ(CapturedTexts(kSimulatorError), std::vector<std::wstring>{L"bad calculation result"});
        }
    }
}

// Runs the methods refuse, each with its message.
TEST_F(FixedStepMethodsTest, ModelChecksRefuseWithTheirMessages) {
    struct Case {
        const char* name;
        int nS, nD, nA;
        std::function<IntegrationMethod*(Simulator*)> make;
        const wchar_t* text;
    };
    const wchar_t* implicitText =
        L"The model is implicit, simulation with an explicit integration method is not possible";
    const Case cases[] = {
        {"RungeKutta2, dependent states", 1, 1, 0, [](Simulator* s) { return new RungeKutta2(s); },
         implicitText},
        {"RungeKutta4, dependent states", 1, 1, 0, [](Simulator* s) { return new RungeKutta4(s); },
         implicitText},
        {"AdamsBashforth, dependent states", 1, 1, 0, [](Simulator* s) { return new AdamsBashforth2(s); },
         implicitText},
        {"RungeKutta4, step size 0", 1, 0, 0, [](Simulator* s) { return WithStep(new RungeKutta4(s), 0.0); },
         L"Integration method error: step size must be larger than 0"},
        {"BackwardEuler, algebraic loop", 1, 0, 1, [](Simulator* s) { return new BackwardEuler(s); },
         L"The Backward Euler method cannot handle algebraic loops or constraints"},
        {"BackwardEuler, alpha 0.5 on an implicit model", 1, 1, 0,
         [](Simulator* s) {
             auto* m = new BackwardEuler(s);
             m->SetAlpha(0.5);
             return m;
         },
         kAlphaText},
        {"BackwardEuler, step size -1", 1, 0, 0,
         [](Simulator* s) { return WithStep(new BackwardEuler(s), -1.0); },
         L"Integration method error: step size must be larger than 0"},
        {"GeneralizedAdamsMoulton", 1, 0, 0, [](Simulator* s) { return new GeneralizedAdamsMoulton(s); },
         L"Integration method error: the Generalized Adams-Moulton method cannot integrate a model; choose "
         L"another "
         L"integration method"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CapturedMessages().clear();
        TestModel model(c.nS, c.nD, c.nA, {}, [](TestModel&) {});
        std::unique_ptr<IntegrationMethod> method(c.make(&model.sim));
        model.sim.startTime = 0.0;
        model.sim.finishTime = 1.0;
        model.sim.SetIntegrationMethod(method.get());
        EXPECT_EQ(model.sim.InitializeRun(), 0);
        const std::vector<std::wstring> errors = CapturedTexts(kSimulatorError);
        ASSERT_FALSE(errors.empty());
        EXPECT_EQ(errors.front(), c.text);
    }
}

TEST_F(FixedStepMethodsTest, GeneralizedAdamsMoultonStepChangesNothing) {
    std::unique_ptr<TestModel> model = Scalar(2.0, 1.0);
    GeneralizedAdamsMoulton method(&model->sim);
    model->sim.time = 0.5;
    method.Step();
    method.Advance(1.0);
    EXPECT_EQ(model->sim.time, 0.5);
    EXPECT_TRUE(model->flags.empty());
    EXPECT_EQ(method.IsFixedStep(), 0);
    EXPECT_STREQ(method.GetDisplayName(), L"Generalized Adams-Moulton");
}

// ---- Settings ----

TEST_F(FixedStepMethodsTest, NamesTextFormsAndReports) {
    struct Case {
        std::function<IntegrationMethod*(Simulator*)> make;
        const wchar_t* display;
        const char* key;
        std::vector<std::wstring> report;
    };
    const Case cases[] = {
        {[](Simulator* s) { return WithStep(new RungeKutta2(s), 0.125); },
         L"Runge-Kutta 2",
         "RungeKutta2",
         {L"RungeKutta2", L"Step Size:\t0.125"}},
        {[](Simulator* s) { return WithStep(new RungeKutta4(s), 0.125); },
         L"Runge-Kutta 4",
         "RungeKutta4",
         {L"RungeKutta4", L"Step Size:\t0.125"}},
        {[](Simulator* s) { return WithStep(new AdamsBashforth2(s), 0.125); },
         L"Adams-Bashforth 2",
         "AdamsBashforth",
         {L"AdamsBashforth", L"Step Size:\t0.125"}},
        {[](Simulator* s) {
             auto* m = WithStep(new BackwardEuler(s), 0.125);
             m->SetAlpha(0.25);
             return m;
         },
         L"Backward Euler",
         "BackwardEuler",
         {L"BackwardEuler", L"Absolute Tolerance:\t1e-05", L"Relative Tolerance:\t1e-05",
          L"Algebraic Loop Absolute Tolerance:\t1e-05", L"Algebraic Loop Relative Tolerance:\t1e-05",
          L"Step Size:\t0.125", L"Alpha = 0.25"}},
        {[](Simulator* s) {
             auto* m = new GeneralizedAdamsMoulton(s);
             m->UseMaximumStepSize = 1;
             m->MaximumStepSize = 0.125;
             return m;
         },
         L"Generalized Adams-Moulton",
         "GeneralizedAdamsMoulton",
         {L"GeneralizedAdamsMoulton", L"Absolute Tolerance:\t1e-05", L"Relative Tolerance:\t1e-05",
          L"Algebraic Loop Absolute Tolerance:\t1e-05", L"Algebraic Loop Relative Tolerance:\t1e-05",
          L"Maximum Step Size:\t0.125"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        std::unique_ptr<IntegrationMethod> original(c.make(&sim));
        std::unique_ptr<IntegrationMethod> fresh(c.make(&sim));
        EXPECT_STREQ(original->GetDisplayName(), c.display);
        EXPECT_EQ(std::wstring(original->GetKeyName()), std::wstring(c.key, c.key + std::strlen(c.key)));
        EXPECT_EQ(ReportOf(*original), c.report);

        // The text form: the key on a line of its own, then one line of
        // tab-preceded values; read back into a method with other values.
        const std::string text = TextForm(*original);
        EXPECT_EQ(text.rfind(std::string(c.key) + "\r\n\t", 0), 0u) << text;
        EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
        std::unique_ptr<IntegrationMethod> fromText(c.make(&sim));
        MyString bigStep(L"stepsize"), value(L"0.5");
        fromText->GetOrSetSetting(bigStep, value);
        EXPECT_EQ(ReadTextForm(*fromText, text), c.key);
        EXPECT_EQ(TextForm(*fromText), text);

        XmlForm xml(*original);
        ASSERT_NE(xml.section, nullptr);
        std::unique_ptr<IntegrationMethod> fromXml(c.make(&sim));
        EXPECT_EQ(fromXml->ReadProperties(xml.section), 1);
        EXPECT_EQ(TextForm(*fromXml), text);

        ToolSettings root(nullptr, L"root");
        EXPECT_EQ(original->ListSettings(&root), 1);
        ASSERT_EQ(root.GetChildren().GetCount(), 1);
        EXPECT_EQ(std::wstring(root.GetChildren()[0]->GetName().GetString()), original->GetKeyName());
    }
}

TEST_F(FixedStepMethodsTest, BackwardEulerAlphaStaysWithinZeroAndOne) {
    BackwardEuler method(&sim);
    EXPECT_EQ(method.GetAlpha(), 1.0);
    EXPECT_EQ(TextForm(method), "BackwardEuler\r\n\t1e-05\t1e-05\t1e-05\t1e-05\t0.01\t1\r\n");

    // Text form.
    ReadTextForm(method, "BackwardEuler\r\n\t1e-05\t1e-05\t1e-05\t1e-05\t0.01\t1.5\r\n");
    EXPECT_EQ(method.GetAlpha(), 1.0);
    ReadTextForm(method, "BackwardEuler\r\n\t1e-05\t1e-05\t1e-05\t1e-05\t0.01\t-2\r\n");
    EXPECT_EQ(method.GetAlpha(), 0.0);

    // XML form; a missing element keeps the value.
    XMLDocument doc;
    ASSERT_EQ(doc.LoadString(L"<Method>\n<Alpha>1.5</Alpha>\n</Method>\n"), 1);
    method.ReadProperties(doc.FindSection(L"Method"));
    EXPECT_EQ(method.GetAlpha(), 1.0);
    method.SetAlpha(0.5);
    XMLDocument empty;
    ASSERT_EQ(empty.LoadString(L"<Method>\n</Method>\n"), 1);
    method.ReadProperties(empty.FindSection(L"Method"));
    EXPECT_EQ(method.GetAlpha(), 0.5);

    // Property page and scripting.
    method.SetAlpha(1.5);
    EXPECT_EQ(method.GetAlpha(), 1.0);
    method.SetAlpha(std::nan(""));
    EXPECT_EQ(method.GetAlpha(), 1.0);
    MyString name(L"alpha"), value(L"0.375");
    EXPECT_EQ(method.GetOrSetSetting(name, value), 1);
    EXPECT_EQ(method.GetAlpha(), 0.375);
    MyString tooBig(L"1.5");
    method.GetOrSetSetting(name, tooBig);
    MyString read;
    method.GetOrSetSetting(name, read);
    EXPECT_STREQ(read.GetString(), L"1");
    MyString other(L"stepsize"), step(L"0.02");
    EXPECT_EQ(method.GetOrSetSetting(other, step), 1);
    EXPECT_EQ(method.StepSize, 0.02);

    ToolSettings root(nullptr, L"root");
    ASSERT_EQ(method.ListSettings(&root), 1);
    ToolSettings* group = root.GetChildren()[0];
    ASSERT_EQ(group->GetSettings().GetCount(), 4);
    EXPECT_STREQ(group->GetSettings()[0]->name.GetString(), L"alpha");
    EXPECT_STREQ(group->GetSettings()[0]->value.GetString(), L"1");
    EXPECT_STREQ(group->GetSettings()[1]->name.GetString(), L"stepsize");
}

// More states than the nonlinear solver's integers can count (here through a
// state mapper, which costs no Jacobian): the check refuses them with a
// clear error, and a step after it ends the run without touching arrays
// sized for another count.
TEST_F(FixedStepMethodsTest, BackwardEulerRefusesMoreStatesThanItsSolverTakes) {
    ContinuousSystem& cs = *sim.GetContinuousSystem();
    ASSERT_EQ(cs.AllocateStates(1, 0, 0, 0), 1);
    ASSERT_GE(cs.AddStateMapper(NonlinearSolver::kMaximumCount, 0, 0, 0), 0);
    ASSERT_EQ(cs.MapStates(), 1);
    ASSERT_EQ(sim.GetNrOfStates(), NonlinearSolver::kMaximumCount + 1);
    BackwardEuler method(&sim);
    sim.SetIntegrationMethod(&method);
    EXPECT_EQ(method.CheckModel(), 0);
    const std::vector<std::wstring> errors = CapturedTexts(kSimulatorError);
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors.back(),
              L"The Backward Euler method cannot solve for more than 26752 states and derivatives of dependent "
              L"states");
    sim.finishRequest = 0;
    method.Step();
    EXPECT_EQ(sim.finishRequest, 1);
    EXPECT_EQ(sim.normalStop, 0);
    sim.SetIntegrationMethod(nullptr);

    NonlinearSolver solver;
    EXPECT_FALSE(solver.Resize(NonlinearSolver::kMaximumCount + 1));
    EXPECT_FALSE(solver.Resize(-1));
    EXPECT_EQ(solver.GetCount(), 0);
    EXPECT_EQ(solver.GetWorkspaceLength(), 0);
}
