// Runs with events, sampled parts and output points, taken by every
// integration method that integrates, against closed forms and against
// reference solutions computed independently (data/runs_reference.py).

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "testing/engine/ContinuousSystemTestSupport.h"
#include "MethodTestModel.h"
#include "engine/AdamsBashforth2Method.h"
#include "engine/BackwardEulerMethod.h"
#include "engine/DiscreteSystem.h"
#include "engine/EulerMethod.h"
#include "engine/EventInstructions.h"
#include "engine/RungeKuttaMethods.h"
#include "engine/VariableStepMethods.h"

namespace {

struct RunMethod {
    const char* name;
    int order; // of a fixed-step method; 0 for a variable-step one
    std::function<std::unique_ptr<IntegrationMethod>(Simulator*)> make;
    // The largest global error on the forced oscillator in units of the
    // tolerance a variable-step method is given (its local error): the
    // multistep methods collect more along the way.
    double globalErrorFactor = 0.0;
};

template <class M> std::function<std::unique_ptr<IntegrationMethod>(Simulator*)> MakeRunMethod() {
    return [](Simulator* s) { return std::make_unique<M>(s); };
}

const RunMethod kRunMethods[] = {
    {"Euler", 1, MakeRunMethod<EulerMethod>()},
    {"RungeKutta2", 2, MakeRunMethod<RungeKutta2>()},
    {"RungeKutta4", 4, MakeRunMethod<RungeKutta4>()},
    {"AdamsBashforth2", 2, MakeRunMethod<AdamsBashforth2>()},
    {"BackwardEuler", 1, MakeRunMethod<BackwardEuler>()},
    {"RungeKuttaFehlberg", 0, MakeRunMethod<RungeKuttaFehlberg>(), 1.0},
    {"RungeKutta8", 0, MakeRunMethod<RungeKutta8>(), 5.0},
    {"VodeAdams", 0, MakeRunMethod<VodeAdams>(), 300.0},
    {"BDF", 0, MakeRunMethod<BDFMethod>(), 150.0},
    {"MeBDFi", 0, MakeRunMethod<MeBDFiMethod>(), 1.0},
};

// The step size of a fixed-step method, or both tolerances of a
// variable-step one; an implicit fixed-step method solves its steps far
// below their truncation error.
void ConfigureRunMethod(IntegrationMethod& m, double step, double tolerance) {
    if (auto* f = dynamic_cast<FixedStepFamily<ExplicitMethod>*>(&m)) f->StepSize = step;
    if (auto* f = dynamic_cast<FixedStepFamily<ImplicitMethod>*>(&m)) f->StepSize = step;
    if (auto* b = dynamic_cast<BackwardEuler*>(&m)) b->RelativeTolerance = 1e-8;
    if (auto* v = dynamic_cast<VariableStepFamily<ExplicitMethod>*>(&m))
        v->RelativeTolerance = v->AbsoluteTolerance = tolerance;
    if (auto* v = dynamic_cast<VariableStepFamily<ImplicitMethod>*>(&m))
        v->RelativeTolerance = v->AbsoluteTolerance = tolerance;
}

template <class F> void ForEachVariableStepOf(IntegrationMethod& m, F&& f) {
    if (auto* v = dynamic_cast<VariableStepFamily<ExplicitMethod>*>(&m)) f(*v);
    if (auto* v = dynamic_cast<VariableStepFamily<ImplicitMethod>*>(&m)) f(*v);
}

// The captured messages, for a failure's text.
std::string CapturedSummary() {
    std::string all;
    for (const CapturedMessage& m : CapturedMessages()) {
        all += "\n[" + std::to_string(m.kind) + "] ";
        for (wchar_t c : m.text)
            all += c < 128 ? char(c) : '?';
    }
    return all;
}

testing_support::NamedRows RunsReferences() {
    return testing_support::ReadNamedRows(std::string(ENGINE_SOURCE_DIR) + "/core/tests/data/runs_reference.txt");
}

class RunsAcrossMethods : public InstructionModelTest {
protected:
    void Fresh(int states, std::vector<double> initial) {
        CapturedMessages().clear();
        sim.SetIntegrationMethod(nullptr);
        sim.ClearInstructions();
        nextVariable = 0;
        ASSERT_EQ(cs().AllocateStates(states, 0, 0, 0), 1);
        for (size_t i = 0; i < initial.size(); ++i)
            cs().GetInitialValueVector()[i] = initial[i];
    }
    int Start(IntegrationMethod& m, double start, double finish) {
        sim.startTime = start;
        sim.finishTime = finish;
        sim.SetIntegrationMethod(&m);
        return sim.InitializeRun();
    }
    // Steps to the end; the times of the event points at which the given
    // state event fired (located in the step before).
    int RunRecordingEvents(std::vector<std::vector<double>>& fired) {
        fired.assign(static_cast<size_t>(sim.events.GetCount()), {});
        int result = 1;
        for (int guard = 0; guard < 1000000 && result == 1; ++guard) {
            std::vector<int> located;
            const bool point = sim.EventPointPending();
            for (int i = 0; i < sim.events.GetCount(); ++i)
                located.push_back(point && sim.events[i]->located);
            result = sim.DoStep();
            for (size_t i = 0; i < located.size(); ++i)
                if (located[i]) fired[i].push_back(sim.time);
        }
        return result;
    }
    void TearDown() override {
        sim.SetIntegrationMethod(nullptr);
        InstructionModelTest::TearDown();
    }

};

} // namespace

// x0' = x1, x1' = -4 x0 - 0.4 x1 + cos(1.5 t) from (1, 0), output every
// 2.5 s to 10: each output point lies on its grid point; a variable-step
// method at tolerance 1e-9 stays within its factor of it of the reference
// (scipy's own methods at that tolerance: RK45 1.3, LSODA 7.3, BDF 63); a
// fixed-step method's error falls by 2^order when its step is halved.
TEST_F(RunsAcrossMethods, ForcedOscillatorAgainstTheReference) {
    const testing_support::NamedRows references = RunsReferences();
    const std::vector<std::vector<double>>& rows = references.at("forced");
    ASSERT_EQ(rows.size(), 4u);
    for (const RunMethod& method : kRunMethods) {
        SCOPED_TRACE(method.name);
        std::vector<double> errors;
        for (const double step : {0.01, 0.005}) {
            Fresh(2, {1.0, 0.0});
            double* t = Variable();
            double* c = Variable();
            double* spring = Variable();
            double* damping = Variable();
            double* force = Variable();
            Add(L"mov", Rate(0), State(1));
            Add(L"tim", t, nullptr);
            Add(L"mul", c, t, Constant(1.5));
            Add(L"cos", force, c);
            Add(L"mul", spring, State(0), Constant(-4.0));
            Add(L"mul", damping, State(1), Constant(-0.4));
            Add(L"add", spring, spring, damping);
            Add(L"add", Rate(1), spring, force);
            std::unique_ptr<IntegrationMethod> m = method.make(&sim);
            ConfigureRunMethod(*m, step, 1e-9);
            sim.useOutputAfterEach = 1;
            sim.outputInterval = 2.5;
            ASSERT_EQ(Start(*m, 0.0, 10.0), 1);
            double largest = 0.0, scaled = 0.0;
            int result = 1;
            for (size_t k = 0; k < rows.size() && result == 1; ++k) {
                result = sim.StepToNextOutput();
                const std::vector<double>& row = rows[k];
                EXPECT_EQ(sim.time, row[0]) << k;
                for (int i = 0; i < 2; ++i) {
                    const double error = std::fabs(*State(i) - row[size_t(i) + 1]);
                    largest = std::max(largest, error);
                    scaled = std::max(scaled, error / (1e-9 * std::fabs(row[size_t(i) + 1]) + 1e-9));
                }
            }
            EXPECT_EQ(result, 2) << CapturedSummary();
            EXPECT_EQ(sim.time, 10.0);
            if (method.order == 0) {
                EXPECT_LE(scaled, method.globalErrorFactor) << "largest error " << largest;
                break;
            }
            errors.push_back(largest);
        }
        if (method.order > 0) {
            ASSERT_EQ(errors.size(), 2u);
            const double expected = std::pow(2.0, method.order);
            EXPECT_NEAR(errors[0] / errors[1], expected, 0.15 * expected) << errors[0] << " " << errors[1];
        }
        EXPECT_TRUE(CapturedTexts(kSimulatorError).empty());
    }
}

// x = sin t (x0' = x1, x1' = -x0 from (0, 1)) crosses zero at k pi; an
// event either way on x0 fires once per crossing, at its time within the
// location's epsilon and the method's own error.
TEST_F(RunsAcrossMethods, SineCrossesZeroAtMultiplesOfPi) {
    for (const RunMethod& method : kRunMethods) {
        SCOPED_TRACE(method.name);
        Fresh(2, {0.0, 1.0});
        double* pulse = Variable();
        Add(L"mov", Rate(0), State(1));
        Add(L"inv", Rate(1), State(0));
        Add(L"ev3", pulse, State(0));
        std::unique_ptr<IntegrationMethod> m = method.make(&sim);
        ConfigureRunMethod(*m, method.order == 1 ? 1e-4 : 0.01, 1e-10);
        ASSERT_EQ(Start(*m, 0.0, 20.0), 1);
        std::vector<std::vector<double>> fired;
        EXPECT_EQ(RunRecordingEvents(fired), 2) << CapturedSummary();
        EXPECT_EQ(sim.time, 20.0);
        EXPECT_EQ(fired[0].size(), 6u);
        if (fired[0].size() != 6u) continue;
        const double allowed = sim.eventEpsilon + ((method.order == 1 || method.order == 2) ? 2e-3 : 1e-5);
        for (size_t k = 0; k < fired[0].size(); ++k)
            EXPECT_NEAR(fired[0][k], double(k + 1) * M_PI, allowed) << k;
        EXPECT_TRUE(CapturedTexts(kSimulatorError).empty());
        EXPECT_TRUE(CapturedTexts(kSimulatorWarning).empty());
    }
}

// A relay with hysteresis: x' = u - x from 0 with u = 1; u becomes -1 when
// x rises through 0.5 and 1 when it falls through -0.5. The switches lie at
// ln 2 + k ln 3; each is applied once (u keeps its sign until the next).
TEST_F(RunsAcrossMethods, RelayWithHysteresisSwitchesAtItsClosedFormTimes) {
    for (const RunMethod& method : kRunMethods) {
        SCOPED_TRACE(method.name);
        Fresh(2, {0.0, 1.0});
        double* up = Variable();
        double* down = Variable();
        double* high = Variable();
        double* low = Variable();
        Add(L"sub", Rate(0), State(1), State(0));
        Add(L"mov", Rate(1), Constant(0.0));
        Add(L"sub", high, State(0), Constant(0.5));
        Add(L"add", low, State(0), Constant(0.5));
        Add(L"ev2", up, high);
        Add(L"ev1", down, low);
        Add(L"resint", State(1), up, Constant(-1.0));
        Add(L"resint", State(1), down, Constant(1.0));
        std::unique_ptr<IntegrationMethod> m = method.make(&sim);
        ConfigureRunMethod(*m, method.order == 1 ? 1e-4 : 0.01, 1e-10);
        ASSERT_EQ(Start(*m, 0.0, 10.0), 1);
        std::vector<std::vector<double>> fired;
        int result = 1;
        std::vector<double> switches;
        double u = *State(1);
        int wrongSign = 0;
        for (int guard = 0; guard < 1000000 && result == 1; ++guard) {
            result = sim.DoStep();
            if (*State(1) != u) {
                switches.push_back(sim.time);
                u = *State(1);
            }
            if ((u > 0 && *State(0) > 0.5 + 1e-4) || (u < 0 && *State(0) < -0.5 - 1e-4)) ++wrongSign;
        }
        EXPECT_EQ(result, 2) << CapturedSummary();
        EXPECT_EQ(wrongSign, 0);
        EXPECT_EQ(switches.size(), 9u);
        if (switches.size() != 9u) continue;
        const double allowed = sim.eventEpsilon + ((method.order == 1 || method.order == 2) ? 1e-3 : 1e-5);
        for (size_t k = 0; k < switches.size(); ++k)
            EXPECT_NEAR(switches[k], std::log(2.0) + double(k) * std::log(3.0), allowed) << k;
        EXPECT_TRUE(CapturedTexts(kSimulatorError).empty());
    }
}

// Two events in one step (x' = 1 through 0.5031 and 0.5072, steps of 0.01
// or more): each fires at its own time, the earlier first.
TEST_F(RunsAcrossMethods, TwoEventsInOneStepFireInTheirOrder) {
    for (const RunMethod& method : kRunMethods) {
        SCOPED_TRACE(method.name);
        Fresh(1, {0.0});
        double* first = Variable();
        double* second = Variable();
        double* f1 = Variable();
        double* f2 = Variable();
        Add(L"mov", Rate(0), Constant(1.0));
        Add(L"sub", f1, State(0), Constant(0.5031));
        Add(L"sub", f2, State(0), Constant(0.5072));
        Add(L"ev2", second, f2);
        Add(L"ev2", first, f1);
        std::unique_ptr<IntegrationMethod> m = method.make(&sim);
        ConfigureRunMethod(*m, 0.01, 1e-8);
        ForEachVariableStepOf(*m, [](auto& v) {
            v.UseMaximumStepSize = 1;
            v.MaximumStepSize = 0.1;
        });
        ASSERT_EQ(Start(*m, 0.0, 1.0), 1);
        std::vector<std::vector<double>> fired;
        EXPECT_EQ(RunRecordingEvents(fired), 2) << CapturedSummary();
        EXPECT_EQ(fired[0].size(), 1u);
        if (fired[0].size() != 1u) continue;
        EXPECT_EQ(fired[1].size(), 1u);
        if (fired[1].size() != 1u) continue;
        EXPECT_NEAR(fired[0][0], 0.5072, sim.eventEpsilon + 1e-9);
        EXPECT_NEAR(fired[1][0], 0.5031, sim.eventEpsilon + 1e-9);
        EXPECT_EQ(sim.time, 1.0);
        EXPECT_NEAR(*State(0), 1.0, 1e-9);
    }
}

// Events where the run has points of its own: a time event at the start,
// at an output point and at the finish time, and a state event whose
// crossing is an output point, each fires once; the output points stay
// on their grid and the run ends on its finish time.
TEST_F(RunsAcrossMethods, EventsAtTheStartAnOutputPointAndTheFinish) {
    for (const RunMethod& method : kRunMethods) {
        SCOPED_TRACE(method.name);
        // x0' = -1 from 1.5 crosses 0 at the output point 1.5; x1 counts
        // the firings of the state event (its pulse resets x1); the model
        // sees each time event's pulse once, at the time of its firing.
        Fresh(2, {1.5, 0.0});
        double* pulses[3] = {Variable(), Variable(), Variable()};
        double* crossing = Variable();
        double* count = Variable();
        Add(L"mov", Rate(0), Constant(-1.0));
        Add(L"mov", Rate(1), Constant(0.0));
        Add(L"timeEvent", pulses[0], Constant(0.0));
        Add(L"timeEvent", pulses[1], Constant(2.5));
        Add(L"timeEvent", pulses[2], Constant(4.0));
        Add(L"ev1", crossing, State(0));
        Add(L"add", count, State(1), Constant(1.0));
        Add(L"resint", State(1), crossing, count);
        std::vector<double> seenPulses[3];
        AppendInstruction(cs().GetBlock(kContinuousDynamicBlock), new FunctionInstruction([&] {
                              for (int i = 0; i < 3; ++i)
                                  if (sim.majorStep && *pulses[i] > 0.0) seenPulses[i].push_back(sim.time);
                          }));
        std::unique_ptr<IntegrationMethod> m = method.make(&sim);
        ConfigureRunMethod(*m, 0.01, 1e-8);
        sim.useOutputAfterEach = 1;
        sim.outputInterval = 0.5;
        ASSERT_EQ(Start(*m, 0.0, 4.0), 1);
        std::vector<double> outputs;
        size_t finishPulsesAtLastOutput = 0;
        int result = 1;
        for (int guard = 0; guard < 100 && result == 1; ++guard) {
            result = sim.StepToNextOutput();
            outputs.push_back(sim.time);
            finishPulsesAtLastOutput = seenPulses[2].size();
        }
        EXPECT_EQ(result, 2) << CapturedSummary();
        std::string seen;
        for (double t : outputs) {
            char text[32];
            std::snprintf(text, sizeof text, " %.17g", t);
            seen += text;
        }
        // The event at the finish fires at an event point of its own after
        // the step that reached the finish, before the finish is given: it
        // is given once, the run's last output, with the values after the
        // event. (It was given twice, before and after the event.)
        EXPECT_EQ(outputs.size(), 8u) << seen;
        if (outputs.size() != 8u) continue;
        for (size_t k = 0; k < 8; ++k)
            EXPECT_EQ(outputs[k], 0.5 * double(k + 1)) << k << seen;
        EXPECT_EQ(finishPulsesAtLastOutput, 1u);
        EXPECT_EQ(*State(1), 1.0) << "the crossing at 1.5 fired once";
        const double eventTimes[3] = {0.0, 2.5, 4.0};
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(seenPulses[i], std::vector<double>{eventTimes[i]}) << i;
        EXPECT_NEAR(*State(0), -2.5, 1e-9);
        EXPECT_TRUE(CapturedTexts(kSimulatorError).empty());
    }
}

// A sampled part with sample time 0.1 beside a continuous ramp: every
// evaluation is made at start + k 0.1 exactly (not at a sum of steps), for
// every method, and none is skipped or repeated; fixed steps of 0.03, and of
// a third of the sample time, whose ends come within rounding of the
// samples.
TEST_F(RunsAcrossMethods, SampleTimesAreWholeMultiplesOfTheSampleTime) {
    for (const RunMethod& method : kRunMethods) {
        for (const auto& [start, step] : {std::pair{0.0, 0.03}, {1000.0, 0.03}, {0.0, 0.1 / 3.0}, {1000.0, 0.1 / 3.0}}) {
            if (method.order == 0 && step != 0.03) continue;
            SCOPED_TRACE(testing::Message() << method.name << " from " << start << " step " << step);
            Fresh(1, {0.0});
            Add(L"mov", Rate(0), Constant(1.0));
            const int k = sim.FindOrCreateDiscreteSystem(L"d", 0);
            DiscreteSystem& d = *sim.GetDiscreteSystem(k);
            ASSERT_EQ(sim.AllocateDiscreteStatesAndRates(k, 1), 1);
            d.SetTimeInterval(0.1);
            sim.AddDiscreteInstruction(k, L"add", sim.GetDiscreteRates(k), sim.GetDiscreteStates(k), Constant(1.0),
                                       ++line);
            std::vector<double> samples;
            AppendInstruction(d.GetDynamicBlock(), new FunctionInstruction([&] { samples.push_back(sim.time); }));
            std::unique_ptr<IntegrationMethod> m = method.make(&sim);
            ConfigureRunMethod(*m, step, 1e-6);
            const double span = 200.0;
            ASSERT_EQ(Start(*m, start, start + span), 1);
            int result = 1;
            for (int guard = 0; guard < 1000000 && result == 1; ++guard)
                result = sim.DoStep();
            EXPECT_EQ(result, 2) << CapturedSummary();
            EXPECT_EQ(sim.time, start + span);
            EXPECT_EQ(samples.size(), 2001u);
        if (samples.size() != 2001u) continue;
            int off = 0;
            for (size_t i = 0; i < samples.size(); ++i)
                if (samples[i] != start + double(i) * 0.1 && off++ < 3)
                    ADD_FAILURE() << i << ": " << samples[i] - (start + double(i) * 0.1);
            EXPECT_EQ(off, 0);
            EXPECT_EQ(sim.GetDiscreteStates(k)[0], 2000.0);
            EXPECT_NEAR(*State(0), span, 1e-6);
            EXPECT_TRUE(CapturedTexts(kSimulatorError).empty());
        }
    }
}

// The variable-step methods keep their steps within the maximum step and
// begin with the initial step when one is set; without one a method's own
// first step is within the maximum step too. (The modified BDF method took
// steps up to ten times the maximum step, 0.5 for 0.05, and without an
// initial step began with a thousandth of the finish time, 0.1 for a run to
// 100.)
TEST_F(RunsAcrossMethods, VariableStepsKeepTheirMaximumAndInitialStep) {
    struct Case {
        double initial;  // 0: none
        double finish;
    };
    for (const RunMethod& method : kRunMethods) {
        if (method.order) continue;
        for (const Case c : {Case{1e-4, 2.0}, Case{0.0, 100.0}, Case{0.5, 2.0}}) {
            SCOPED_TRACE(testing::Message() << method.name << ", initial step " << c.initial << ", finish " << c.finish);
            Fresh(1, {1.0});
            Add(L"inv", Rate(0), State(0));
            std::unique_ptr<IntegrationMethod> m = method.make(&sim);
            ConfigureRunMethod(*m, 0.0, 1e-6);
            ForEachVariableStepOf(*m, [c](auto& v) {
                v.UseMaximumStepSize = 1;
                v.MaximumStepSize = 0.05;
                v.UseInitialStepSize = c.initial > 0.0 ? 1 : 0;
                v.InitialStepSize = c.initial;
            });
            ASSERT_EQ(Start(*m, 0.0, c.finish), 1);
            std::vector<double> steps;
            int result = 1;
            double before = sim.time;
            for (int guard = 0; guard < 100000 && result == 1; ++guard) {
                result = sim.DoStep();
                steps.push_back(sim.time - before);
                before = sim.time;
            }
            EXPECT_EQ(result, 2) << CapturedSummary();
            ASSERT_FALSE(steps.empty());
            if (c.initial > 0.0) EXPECT_LE(steps.front(), std::min(c.initial, 0.05) * (1.0 + 1e-9));
            EXPECT_LE(*std::max_element(steps.begin(), steps.end()), 0.05 * (1.0 + 1e-9));
            EXPECT_NEAR(*State(0), std::exp(-c.finish), 1e-5);
        }
    }
}

// Step sizes that would leave a run from 1 to 2 without an end are refused
// at its start with their reason: a step (fixed, or the maximum in use) that
// no longer moves the time, an initial step in use that is no finite number,
// a maximum step in use that is no number. An infinite maximum step is no
// limit and the run ends. Before, the fixed-step methods and the
// Runge-Kutta-Fehlberg method stood at 1 step after step, the BDF method at
// 1.0000000000000018, and the modified BDF method ended the run as a
// success with states that were no number; Runge-Kutta 8 with an initial
// step, Vode Adams with a maximum step and the modified BDF method with an
// initial step that were no number never came back from the run. A maximum
// step of 0 limits nothing (the modified BDF method stopped at 0.002 with
// failed corrector convergence).
TEST_F(RunsAcrossMethods, StepSizesThatCannotEndTheRunAreRefusedAtItsStart) {
    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    const std::wstring tooSmall = L"Integration method error: step size too small to advance the time";
    const std::wstring initialText = L"Integration method error: the initial step size must be a finite number";
    const std::wstring maximumText = L"Integration method error: the maximum step size must be a number";
    struct Case {
        const char* name;
        bool variableStep;
        int useInitial;
        double initial;
        int useMaximum;
        double maximum; // the step size of a fixed-step method
        const std::wstring* text; // null: the run ends at the finish
    };
    const Case cases[] = {
        {"fixed step of 1e-300", false, 0, 0.0, 0, 1e-300, &tooSmall},
        {"maximum step of 1e-300", true, 0, 0.0, 1, 1e-300, &tooSmall},
        {"initial step not a number", true, 1, nan, 0, 0.0, &initialText},
        {"infinite initial step", true, 1, inf, 0, 0.0, &initialText},
        {"maximum step not a number", true, 0, 0.0, 1, nan, &maximumText},
        {"infinite maximum step", true, 0, 0.0, 1, inf, nullptr},
        {"maximum step of 0", true, 0, 0.0, 1, 0.0, nullptr},
    };
    for (const RunMethod& method : kRunMethods)
        for (const Case& c : cases) {
            if (c.variableStep != (method.order == 0)) continue;
            SCOPED_TRACE(testing::Message() << method.name << ", " << c.name);
            Fresh(1, {1.0});
            Add(L"inv", Rate(0), State(0));
            std::unique_ptr<IntegrationMethod> m = method.make(&sim);
            ConfigureRunMethod(*m, c.maximum, 1e-6);
            ForEachVariableStepOf(*m, [&c](auto& v) {
                v.UseInitialStepSize = c.useInitial;
                v.InitialStepSize = c.initial;
                v.UseMaximumStepSize = c.useMaximum;
                v.MaximumStepSize = c.maximum;
            });
            const int started = Start(*m, 1.0, 2.0);
            if (c.text) {
                EXPECT_EQ(started, 0);
                EXPECT_EQ(CapturedTexts(kSimulatorError), std::vector<std::wstring>{*c.text});
                continue;
            }
            ASSERT_EQ(started, 1) << CapturedSummary();
            int result = 1;
            for (int guard = 0; guard < 100000 && result == 1; ++guard)
                result = sim.DoStep();
            EXPECT_EQ(result, 2) << CapturedSummary();
            EXPECT_EQ(sim.time, 2.0);
            EXPECT_NEAR(*State(0), std::exp(-1.0), 1e-4);
        }
}

// A model without states steps in fixed steps of the first step size in use
// that is above 0, else of a thousandth of the run, and ends at the finish.
// Before, a maximum (or with the BDF methods an initial step or a
// communication interval) of 0 in use left the time at 0 step after step,
// and one of -0.1 ran the time backwards.
TEST_F(RunsAcrossMethods, AModelWithoutStatesEndsItsRunWhateverItsStepSizes) {
    struct Case {
        const char* name;
        int useInitial;
        double initial;
        int useMaximum;
        double maximum;
        int useInterval; // the BDF methods' communication interval, 0
    };
    const Case cases[] = {
        {"maximum step of 0", 0, 0.0, 1, 0.0, 0},
        {"maximum step of -0.1", 0, 0.0, 1, -0.1, 0},
        {"maximum step of 0 and an initial step", 1, 0.25, 1, 0.0, 0},
        {"initial step of 0", 1, 0.0, 0, 0.0, 0},
        {"communication interval of 0 and a maximum step", 0, 0.0, 1, 0.5, 1},
    };
    for (const RunMethod& method : kRunMethods)
        for (const Case& c : cases) {
            if (method.order) continue;
            SCOPED_TRACE(testing::Message() << method.name << ", " << c.name);
            TestModel model(0, 0, 0, {}, [](TestModel&) {});
            std::unique_ptr<IntegrationMethod> m = method.make(&model.sim);
            ForEachVariableStepOf(*m, [&c](auto& v) {
                v.UseInitialStepSize = c.useInitial;
                v.InitialStepSize = c.initial;
                v.UseMaximumStepSize = c.useMaximum;
                v.MaximumStepSize = c.maximum;
            });
            if (auto* b = dynamic_cast<BDFFamily*>(m.get())) {
                b->useCommunicationInterval = c.useInterval;
                b->CommunicationInterval = 0.0;
            }
            ASSERT_EQ(model.Start(*m, 2.0), 1);
            int result = 1, steps = 0;
            double before = model.sim.time, longest = 0.0;
            for (; steps < 5000 && result == 1; ++steps) {
                result = model.sim.DoStep();
                if (!(model.sim.time > before)) {
                    ADD_FAILURE() << "the time went from " << before << " to " << model.sim.time;
                    break;
                }
                longest = std::max(longest, model.sim.time - before);
                before = model.sim.time;
            }
            EXPECT_EQ(result, 2);
            EXPECT_EQ(model.sim.time, 2.0);
            if (c.maximum > 0.0) EXPECT_DOUBLE_EQ(longest, c.maximum);
        }
}

// y' = y^2 from 1 leaves every bound at t = 1: a run to 2 cannot hold its
// tolerance and ends with a message and result 0, never as a success.
TEST_F(RunsAcrossMethods, ToleranceThatCannotBeHeldEndsTheRunWithAMessage) {
    for (const RunMethod& method : kRunMethods) {
        if (method.order) continue;
        SCOPED_TRACE(method.name);
        Fresh(1, {1.0});
        Add(L"mul", Rate(0), State(0), State(0));
        std::unique_ptr<IntegrationMethod> m = method.make(&sim);
        ConfigureRunMethod(*m, 0.0, 1e-8);
        ASSERT_EQ(Start(*m, 0.0, 2.0), 1);
        int result = 1;
        for (int guard = 0; guard < 1000000 && result == 1; ++guard)
            result = sim.DoStep();
        EXPECT_EQ(result, 0) << "at time " << sim.time << " y " << *State(0);
        EXPECT_LT(sim.time, 1.0 + 1e-3);
        EXPECT_FALSE(CapturedTexts(kSimulatorError).empty());
    }
}

// A time event at the start time fires there, in an event point at the
// start, and the fixed steps that follow end on whole steps from the start.
// Before, the location stepped a few units in the last place of the first
// step's end past the start, and every later step ended that far off its
// grid (0.010000000000000011, ...).
TEST_F(RunsAcrossMethods, TimeEventAtTheStartKeepsTheStepsOnTheirGrid) {
    for (const RunMethod& method : kRunMethods) {
        for (const bool withStateEvent : {false, true}) {
            SCOPED_TRACE(testing::Message() << method.name << (withStateEvent ? " with a state event" : ""));
            Fresh(1, {1.0});
            double* pulse = Variable();
            double* crossing = Variable();
            Add(L"mov", Rate(0), Constant(-1.0));
            Add(L"timeEvent", pulse, Constant(0.0));
            if (withStateEvent) Add(L"ev1", crossing, State(0));
            std::vector<double> pulses;
            AppendInstruction(cs().GetBlock(kContinuousDynamicBlock), new FunctionInstruction([&] {
                                  if (sim.majorStep && *pulse > 0.0) pulses.push_back(sim.time);
                              }));
            std::unique_ptr<IntegrationMethod> m = method.make(&sim);
            ConfigureRunMethod(*m, 0.01, 1e-8);
            ASSERT_EQ(Start(*m, 0.0, 0.5), 1);
            std::vector<double> times;
            int result = 1;
            for (int guard = 0; guard < 100000 && result == 1; ++guard) {
                result = sim.DoStep();
                times.push_back(sim.time);
            }
            EXPECT_EQ(result, 2);
            EXPECT_EQ(pulses, std::vector<double>{0.0});
            EXPECT_EQ(sim.time, 0.5);
            if (method.order == 0) continue;
            // The first step is taken back to the event point at the start.
            ASSERT_GE(times.size(), 52u);
            EXPECT_EQ(times[0], 0.0);
            EXPECT_EQ(times[1], 0.0);
            for (size_t k = 2; k < times.size(); ++k)
                ASSERT_EQ(times[k], double(k - 1) * 0.01) << k;
        }
    }
}

// Two event functions that cross zero at the same time (x - 0.5 and
// 2 x - 1 with x' = 1): both are located in one location and fire together
// at one event point, once each.
TEST_F(RunsAcrossMethods, TwoEventsAtTheSameTimeFireAtOneEventPoint) {
    for (const RunMethod& method : kRunMethods) {
        SCOPED_TRACE(method.name);
        Fresh(1, {0.0});
        double* first = Variable();
        double* second = Variable();
        double* f1 = Variable();
        double* f2 = Variable();
        Add(L"mov", Rate(0), Constant(1.0));
        Add(L"sub", f1, State(0), Constant(0.5));
        Add(L"mul", f2, f1, Constant(2.0));
        Add(L"ev2", first, f1);
        Add(L"ev2", second, f2);
        std::unique_ptr<IntegrationMethod> m = method.make(&sim);
        ConfigureRunMethod(*m, 0.03, 1e-8);
        ASSERT_EQ(Start(*m, 0.0, 1.0), 1);
        std::vector<std::vector<double>> fired;
        EXPECT_EQ(RunRecordingEvents(fired), 2) << CapturedSummary();
        EXPECT_EQ(fired[0].size(), 1u);
        EXPECT_EQ(fired[1].size(), 1u);
        if (fired[0].size() != 1u || fired[1].size() != 1u) continue;
        EXPECT_EQ(fired[0][0], fired[1][0]) << "one event point";
        EXPECT_NEAR(fired[0][0], 0.5, sim.eventEpsilon + 1e-9);
        EXPECT_EQ(sim.time, 1.0);
    }
}

// An output interval that does not divide the run (0.3 to 1): the output
// points are 0.3, 0.6 and 0.9 (each start + k x interval) and the last one
// is the finish time, for every method.
TEST_F(RunsAcrossMethods, OutputIntervalThatDoesNotDivideTheRun) {
    for (const RunMethod& method : kRunMethods) {
        for (const double step : {0.01, 0.07}) {
            SCOPED_TRACE(testing::Message() << method.name << " step " << step);
            Fresh(2, {0.0, 1.0});
            Add(L"mov", Rate(0), Constant(1.0));
            Add(L"inv", Rate(1), State(1));
            std::unique_ptr<IntegrationMethod> m = method.make(&sim);
            ConfigureRunMethod(*m, step, 1e-8);
            sim.useOutputAfterEach = 1;
            sim.outputInterval = 0.3;
            ASSERT_EQ(Start(*m, 0.0, 1.0), 1);
            std::vector<double> outputs;
            int result = 1;
            for (int guard = 0; guard < 100 && result == 1; ++guard) {
                result = sim.StepToNextOutput();
                outputs.push_back(sim.time);
            }
            EXPECT_EQ(result, 2) << CapturedSummary();
            // A variable-step method ends a step on the point; a fixed-step
            // one gives the first of its whole steps at or past it (the grid
            // does not shorten fixed steps), and ends its last step on the
            // finish.
            std::vector<double> expected;
            for (int k = 1; k <= 3; ++k) {
                const double point = double(k) * 0.3;
                const double end = std::ceil(point / step - 1e-9) * step;
                expected.push_back(method.order == 0 || std::fabs(end - point) < 1e-9 ? point : end);
            }
            expected.push_back(1.0);
            EXPECT_EQ(outputs, expected);
            EXPECT_NEAR(*State(0), 1.0, 1e-12);
            if (method.order == 0 || method.order == 4) {
                EXPECT_NEAR(*State(1), std::exp(-1.0), 1e-5);
            }
        }
    }
}

// A sampled part with sample time 0.1 and hold delay 0.03: the held output
// shows the sample of k 0.1 from k 0.1 + 0.03 on, for every method.
TEST_F(RunsAcrossMethods, HeldOutputsChangeAtTheHoldTimes) {
    for (const RunMethod& method : kRunMethods) {
        SCOPED_TRACE(method.name);
        Fresh(1, {0.0});
        Add(L"mov", Rate(0), Constant(1.0));
        const int k = sim.FindOrCreateDiscreteSystem(L"d", 0);
        DiscreteSystem& d = *sim.GetDiscreteSystem(k);
        ASSERT_EQ(sim.AllocateDiscreteStatesAndRates(k, 1), 1);
        d.SetTimeInterval(0.1);
        d.holdTimeDelay = 0.03;
        double* held = Variable();
        sim.AddDiscreteInstruction(k, L"add", sim.GetDiscreteRates(k), sim.GetDiscreteStates(k), Constant(1.0),
                                   ++line);
        sim.AddDiscreteInstruction(k, L"hold", held, sim.GetDiscreteStates(k), Constant(-1.0), ++line);
        // Every change of the held value, with the time it is first seen.
        std::vector<std::pair<double, double>> changes;
        double last = -2.0;
        AppendInstruction(cs().GetBlock(kContinuousDynamicBlock), new FunctionInstruction([&] {
                              if (sim.majorStep && *held != last) {
                                  changes.push_back({sim.time, *held});
                                  last = *held;
                              }
                          }));
        std::unique_ptr<IntegrationMethod> m = method.make(&sim);
        ConfigureRunMethod(*m, 0.02, 1e-8);
        ASSERT_EQ(Start(*m, 0.0, 1.0), 1);
        int result = 1;
        for (int guard = 0; guard < 100000 && result == 1; ++guard)
            result = sim.DoStep();
        EXPECT_EQ(result, 2) << CapturedSummary();
        // Before the first step the model saw the destination as it was (the
        // sampled part is prepared after the continuous one); from the first
        // step on the initial value, then from each hold time n 0.1 + 0.03
        // the state of the sample at n 0.1 (the states count the samples).
        ASSERT_EQ(changes.size(), 11u);
        EXPECT_EQ(changes[1].second, -1.0);
        for (int n = 1; n <= 9; ++n) {
            EXPECT_EQ(changes[size_t(n) + 1].first, double(n) * 0.1 + 0.03) << n;
            EXPECT_EQ(changes[size_t(n) + 1].second, double(n)) << n;
        }
    }
}

// A million samples of 0.1: the last lies at exactly 1e5, not where a sum
// of a million tenths would put it (100000.00000133288).
TEST_F(RunsAcrossMethods, AMillionSamplesStayOnTheirGrid) {
    Fresh(1, {0.0});
    Add(L"mov", Rate(0), Constant(1.0));
    const int k = sim.FindOrCreateDiscreteSystem(L"d", 0);
    DiscreteSystem& d = *sim.GetDiscreteSystem(k);
    ASSERT_EQ(sim.AllocateDiscreteStatesAndRates(k, 1), 1);
    d.SetTimeInterval(0.1);
    sim.AddDiscreteInstruction(k, L"add", sim.GetDiscreteRates(k), sim.GetDiscreteStates(k), Constant(1.0), ++line);
    size_t count = 0, off = 0;
    double lastSample = 0.0;
    AppendInstruction(d.GetDynamicBlock(), new FunctionInstruction([&] {
                          if (sim.time != double(count) * 0.1) ++off;
                          lastSample = sim.time;
                          ++count;
                      }));
    RungeKutta4 m(&sim);
    m.StepSize = 0.1;
    ASSERT_EQ(Start(m, 0.0, 1e5), 1);
    int result = 1;
    for (int guard = 0; guard < 10000000 && result == 1; ++guard)
        result = sim.DoStep();
    EXPECT_EQ(result, 2);
    EXPECT_EQ(count, 1000001u);
    EXPECT_EQ(off, 0u);
    EXPECT_EQ(lastSample, 1e5);
    EXPECT_EQ(sim.GetDiscreteStates(k)[0], 1e6);
}

// A ball dropped from 1 m bounces with restitution 0.8 (its velocity reset
// by the pulse of an event on its height): the first five impacts lie at
// sqrt(2 / g) and then 2 e^k sqrt(2 g) / g apart. Every method of second
// order or more follows the flights exactly (constant acceleration), so
// only the location's epsilon remains; the first-order ones are a step off
// per flight at most, Adams-Bashforth 2 a few.
TEST_F(RunsAcrossMethods, BouncingBallImpactsAtTheirClosedFormTimes) {
    const double g = 9.81, e = 0.8;
    std::vector<double> exact = {std::sqrt(2.0 / g)};
    for (int k = 1; k < 5; ++k)
        exact.push_back(exact.back() + 2.0 * std::pow(e, k) * std::sqrt(2.0 * g) / g);
    for (const RunMethod& method : kRunMethods) {
        SCOPED_TRACE(method.name);
        Fresh(2, {1.0, 0.0});
        double* pulse = Variable();
        double* bounced = Variable();
        Add(L"mov", Rate(0), State(1));
        Add(L"mov", Rate(1), Constant(-g));
        Add(L"ev1", pulse, State(0));
        Add(L"mul", bounced, Constant(-e), State(1));
        Add(L"resint", State(1), pulse, bounced);
        std::unique_ptr<IntegrationMethod> m = method.make(&sim);
        const double h = method.order == 1 ? 1e-4 : 0.01;
        ConfigureRunMethod(*m, h, 1e-10);
        ASSERT_EQ(Start(*m, 0.0, 3.0), 1);
        std::vector<std::vector<double>> fired;
        EXPECT_EQ(RunRecordingEvents(fired), 2) << CapturedSummary();
        EXPECT_GE(fired[0].size(), exact.size());
        for (size_t k = 0; k < std::min(exact.size(), fired[0].size()); ++k) {
            // Adams-Bashforth starts each flight with an Euler step.
            const bool startsWithEuler = std::string(method.name) == "AdamsBashforth2";
            const double allowed = sim.eventEpsilon * double(k + 1) +
                                   (method.order == 1 ? 4.0 * h * double(k + 1) : startsWithEuler ? 1e-3 * double(k + 1) : 1e-7);
            EXPECT_NEAR(fired[0][k], exact[k], allowed) << k;
        }
        EXPECT_LE(*State(0), 1.0) << "no bounce gains height";
    }
}

// An event-driven sampled part triggered by x = sin t crossing zero (either
// way): besides its evaluation at preparation it is evaluated once per
// crossing, at the crossing's located time, for every method.
TEST_F(RunsAcrossMethods, TriggeredPartIsEvaluatedOncePerCrossing) {
    for (const RunMethod& method : kRunMethods) {
        SCOPED_TRACE(method.name);
        Fresh(2, {0.0, 1.0});
        const int k = sim.FindOrCreateDiscreteSystem(L"e", 1);
        DiscreteSystem& d = *sim.GetDiscreteSystem(k);
        ASSERT_EQ(sim.AllocateDiscreteStatesAndRates(k, 1), 1);
        sim.AddDiscreteInstruction(k, L"add", sim.GetDiscreteRates(k), sim.GetDiscreteStates(k), Constant(1.0),
                                   ++line);
        std::vector<double> evaluations;
        AppendInstruction(d.GetDynamicBlock(), new FunctionInstruction([&] { evaluations.push_back(sim.time); }));
        double* pulse = Variable();
        Add(L"mov", Rate(0), State(1));
        Add(L"inv", Rate(1), State(0));
        Add(L"trigger", pulse, State(0), Constant(double(k)));
        std::unique_ptr<IntegrationMethod> m = method.make(&sim);
        ConfigureRunMethod(*m, method.order == 1 ? 1e-4 : 0.01, 1e-10);
        ASSERT_EQ(Start(*m, 0.0, 20.0), 1);
        int result = 1;
        for (int guard = 0; guard < 1000000 && result == 1; ++guard)
            result = sim.DoStep();
        EXPECT_EQ(result, 2) << CapturedSummary();
        EXPECT_EQ(evaluations.size(), 7u);
        if (evaluations.size() != 7u) continue;
        EXPECT_EQ(evaluations[0], 0.0);
        const double allowed = sim.eventEpsilon + (method.order == 1 || method.order == 2 ? 2e-3 : 1e-5);
        for (size_t n = 1; n < evaluations.size(); ++n)
            EXPECT_NEAR(evaluations[n], double(n) * M_PI, allowed) << n;
        EXPECT_EQ(sim.GetDiscreteStates(k)[0], 6.0);
    }
}

// A time event's pulse resets a state: x' = 1 from 0, reset to -1 by the
// pulse of a time event at 0.5 (restarting the method or not) or of a
// frequency event every 0.4 (at 0, 0.4 and 0.8). The reset happens at the
// event's time, at the event point after the one where the event fired;
// before, that event point dropped every reset its time event's pulse asked
// for and x ran on to 1.0.
TEST_F(RunsAcrossMethods, TimeEventPulsesResetAState) {
    struct Case {
        const wchar_t* kind;
        double time;       // the event time or the period
        double restart;    // operand 2 of a time event; < 0: none
        double lastReset;  // the last reset's time
    };
    const Case cases[] = {
        {L"timeEvent", 0.5, -1.0, 0.5},
        {L"timeEvent", 0.5, 0.0, 0.5},
        {L"frequencyEvent", 0.4, -1.0, 0.8},
    };
    for (const RunMethod& method : kRunMethods) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << method.name << ", " << (c.kind[0] == L't' ? "time" : "frequency") << " event " << c.time << ", restart " << c.restart);
            Fresh(1, {0.0});
            double* pulse = Variable();
            Add(L"mov", Rate(0), Constant(1.0));
            Add(c.kind, pulse, Constant(c.time), c.restart < 0.0 ? nullptr : Constant(c.restart));
            Add(L"resint", State(0), pulse, Constant(-1.0));
            std::unique_ptr<IntegrationMethod> m = method.make(&sim);
            ConfigureRunMethod(*m, 0.01, 1e-8);
            ASSERT_EQ(Start(*m, 0.0, 1.0), 1);
            int result = 1;
            for (int guard = 0; guard < 100000 && result == 1; ++guard)
                result = sim.DoStep();
            EXPECT_EQ(result, 2) << CapturedSummary();
            EXPECT_EQ(sim.time, 1.0);
            EXPECT_NEAR(*State(0), -1.0 + (1.0 - c.lastReset), 1e-6);
        }
    }
}

// A run whose state is reset at its finish time, continued: x' = 1 from 0,
// reset to 0 by a time event at 0.75, the finish; continued by 0.75 the run
// goes on from the value after the reset, x = t - 0.75. The modified BDF
// method took up its integration from before the reset (x reached 1.5).
TEST_F(RunsAcrossMethods, AContinuationStartsFromAResetAtTheFinish) {
    for (const RunMethod& method : kRunMethods) {
        SCOPED_TRACE(method.name);
        Fresh(1, {0.0});
        double* pulse = Variable();
        Add(L"mov", Rate(0), Constant(1.0));
        Add(L"timeEvent", pulse, Constant(0.75));
        Add(L"resint", State(0), pulse, Constant(0.0));
        std::unique_ptr<IntegrationMethod> m = method.make(&sim);
        ConfigureRunMethod(*m, 0.01, 1e-8);
        sim.continuationMode = 1;
        ASSERT_EQ(Start(*m, 0.0, 0.75), 1);
        int result = 1;
        for (int guard = 0; guard < 100000 && result == 1; ++guard)
            result = sim.DoStep();
        EXPECT_EQ(result, 2) << CapturedSummary();
        EXPECT_EQ(sim.time, 0.75);
        EXPECT_EQ(*State(0), 0.0) << "the reset at the finish";
        sim.ContinueRun(0.75);
        result = 1;
        double worst = 0.0;
        for (int guard = 0; guard < 100000 && result == 1; ++guard) {
            result = sim.DoStep();
            worst = std::max(worst, std::fabs(*State(0) - (sim.time - 0.75)));
        }
        EXPECT_EQ(result, 2) << CapturedSummary();
        EXPECT_NEAR(sim.time, 1.5, 1e-12);
        EXPECT_LT(worst, 1e-6) << "x = t - 0.75 throughout the continuation";
    }
}

// A run that a person stops, or that a math error ends, while a
// variable-step method locates an event (x' = 1 with an event where sin x
// crosses 0, output every 0.5 s) ends as stopped: the output step answers 0,
// the exit block does not run and a later output step takes no step. A stop
// by the model itself there ends the run normally (2, with the exit block).
// The step after the location went on as if nothing had happened, and the
// run's next step saw the finish request and answered 2, a finished run.
TEST_F(RunsAcrossMethods, AStopWhileAnEventIsLocatedEndsTheRunAsItsKindOfStop) {
    struct Case {
        const char* what;
        int result;
        bool exitBlockRuns;
    };
    const Case cases[] = {
        {"a person's stop", 0, false},
        {"a math error", 0, false},
        {"a stop by the model", 2, true},
    };
    for (const RunMethod& method : kRunMethods) {
        if (method.order != 0) continue; // fixed steps locate without the step routine
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << method.name << ", " << c.what);
            Fresh(1, {0.0});
            double* pulse = Variable();
            double* sine = Variable();
            Add(L"mov", Rate(0), Constant(1.0));
            Add(L"sin", sine, State(0));
            Add(L"ev3", pulse, sine);
            std::unique_ptr<IntegrationMethod> m = method.make(&sim);
            ConfigureRunMethod(*m, 0.01, 1e-6);
            bool stopped = false;
            AppendInstruction(cs().GetBlock(kContinuousDynamicBlock), new FunctionInstruction([&] {
                                  if (stopped || !m->IsAdvancing()) return;
                                  stopped = true;
                                  if (c.result == 2) {
                                      sim.finishRequest = 1;
                                      sim.normalStop = 1;
                                  } else if (std::string(c.what) == "a math error") {
                                      MathErrorFlag() = 1;
                                  } else {
                                      sim.RequestStop();
                                  }
                              }));
            int exits = 0;
            AppendInstruction(cs().GetBlock(kContinuousExitBlock), new FunctionInstruction([&] { ++exits; }));
            sim.useOutputAfterEach = 1;
            sim.outputInterval = 0.5;
            ASSERT_EQ(Start(*m, 0.0, 10.0), 1);
            int result = 1;
            for (int guard = 0; guard < 1000 && result == 1; ++guard)
                result = sim.OutputStep();
            sim.useOutputAfterEach = 0;
            ASSERT_TRUE(stopped) << "no event was located";
            EXPECT_EQ(result, c.result) << CapturedSummary();
            EXPECT_LT(sim.time, 3.5) << "the run ended in the location at pi";
            EXPECT_EQ(exits, c.exitBlockRuns ? 1 : 0);
            EXPECT_EQ(sim.RunSucceeded(), c.result == 2 ? 1 : 0);
            const double ended = sim.time;
            EXPECT_EQ(sim.OutputStep(), c.result) << "a run that has ended takes no step";
            EXPECT_EQ(sim.time, ended);
            EXPECT_EQ(MathErrorFlag(), 0);
        }
    }
}

// A state held at a bound by a reset whose condition still holds after it
// (x' = -1 from 1, reset to 0 while x <= 0): every reset is followed by a
// step, so the time goes on, and a fixed-step run reaches its finish with x
// at the bound. The evaluation after each reset asked for it again, and the
// next call was the same event point once more: the time stayed where x
// first reached 0 and the run never ended.
TEST_F(RunsAcrossMethods, AResetWhoseConditionStillHoldsLetsTheTimeGoOn) {
    for (const RunMethod& method : kRunMethods) {
        SCOPED_TRACE(method.name);
        Fresh(1, {1.0});
        double* atBound = Variable();
        Add(L"mov", Rate(0), Constant(-1.0));
        Add(L"tle", atBound, State(0), Constant(0.0));
        Add(L"resint", State(0), atBound, Constant(0.0));
        std::unique_ptr<IntegrationMethod> m = method.make(&sim);
        ConfigureRunMethod(*m, 0.03, 1e-6);
        ASSERT_EQ(Start(*m, 0.0, 2.0), 1);
        int result = 1;
        int calls = 0;
        int callsAtOneTime = 0;
        int longestAtOneTime = 0;
        double before = sim.time;
        for (; calls < 20000 && result == 1; ++calls) {
            result = sim.DoStep();
            callsAtOneTime = sim.time > before ? 0 : callsAtOneTime + 1;
            longestAtOneTime = std::max(longestAtOneTime, callsAtOneTime);
            before = sim.time;
        }
        EXPECT_LE(longestAtOneTime, 2) << "calls in a row without the time going on";
        EXPECT_GT(sim.time, 1.0);
        EXPECT_TRUE(CapturedTexts(kSimulatorError).empty()) << CapturedSummary();
        if (method.order == 0) continue; // each reset restarts the solver with a short first step
        EXPECT_EQ(result, 2);
        EXPECT_EQ(sim.time, 2.0);
        EXPECT_GE(*State(0), -0.03 - 1e-12);
        EXPECT_LE(*State(0), 0.0);
    }
}

// A run that the model stops, or that an error ends, in the evaluation
// right after an event fired (x' = -1 from 1 with an event where x crosses
// 0, and a stop instruction behind the event's pulse) ends there with its
// end-of-run actions, with or without an output interval: 2 and the exit
// block for the model's stop, 0 for an error. Without an output interval
// the event point answered 1 and the next output step 2 without the
// end-of-run actions, so the exit block never ran and the model libraries
// were not told of the end.
TEST_F(RunsAcrossMethods, AStopInTheEvaluationAfterAnEventEndsTheRunThere) {
    struct Case {
        const char* what;
        const wchar_t* message;
        int result;
        bool exitBlockRuns;
    };
    const Case cases[] = {
        {"a stop by the model", L"done", 2, true},
        {"a stop with an error", L"error: out of range", 0, false},
    };
    for (const RunMethod& method : kRunMethods) {
        for (const Case& c : cases) {
            for (const int grid : {0, 1}) {
                SCOPED_TRACE(testing::Message() << method.name << ", " << c.what << (grid ? ", output grid" : ""));
                Fresh(1, {1.0});
                double* pulse = Variable();
                double* message = Variable();
                Add(L"mov", Rate(0), Constant(-1.0));
                Add(L"ev1", pulse, State(0));
                // Without the pulse the branch skips the stop.
                ASSERT_NE(sim.AddDynamicInstruction(L"bfa", Constant(2.0), pulse, nullptr, ++line), nullptr);
                ASSERT_NE(sim.AddDynamicInstruction(L"stop", sim.AddStringConstant(c.message)->values, nullptr, nullptr, ++line), nullptr);
                Add(L"mov", message, Constant(0.0));
                int exits = 0;
                AppendInstruction(cs().GetBlock(kContinuousExitBlock), new FunctionInstruction([&] { ++exits; }));
                std::unique_ptr<IntegrationMethod> m = method.make(&sim);
                ConfigureRunMethod(*m, 0.03, 1e-6);
                sim.useOutputAfterEach = grid;
                sim.outputInterval = 0.25;
                ASSERT_EQ(Start(*m, 0.0, 2.0), 1) << CapturedSummary();
                int result = 1;
                for (int guard = 0; guard < 10000 && result == 1; ++guard)
                    result = sim.OutputStep();
                sim.useOutputAfterEach = 0;
                EXPECT_EQ(result, c.result) << CapturedSummary();
                EXPECT_NEAR(sim.time, 1.0, 1e-5);
                EXPECT_EQ(exits, c.exitBlockRuns ? 1 : 0);
            }
        }
    }
}

// A parameter changed during a run to a value the model cannot take (p set
// to 0 while x' = 1 / p comes from the static block) ends the run as failed
// at the next step, with or without an output interval: the output step
// answers 0, the exit block does not run and the ended run takes no
// further step. The static blocks, calculated before the step, reported
// the error, and the step then took the finish request for the run's end
// and answered 2, a finished run.
TEST_F(RunsAcrossMethods, AParameterChangedToAValueTheModelCannotTakeFailsTheRun) {
    for (const RunMethod& method : kRunMethods) {
        for (const int grid : {0, 1}) {
            SCOPED_TRACE(testing::Message() << method.name << (grid ? ", output grid" : ""));
            Fresh(1, {0.0});
            double* p = Variable();
            double* k = Variable();
            *p = 2.0;
            ASSERT_NE(sim.AddStaticInstruction(L"div", k, Constant(1.0), p, ++line), nullptr);
            Add(L"mov", Rate(0), k);
            int exits = 0;
            AppendInstruction(cs().GetBlock(kContinuousExitBlock), new FunctionInstruction([&] { ++exits; }));
            std::unique_ptr<IntegrationMethod> m = method.make(&sim);
            ConfigureRunMethod(*m, 0.01, 1e-6);
            sim.useOutputAfterEach = grid;
            sim.outputInterval = 0.25;
            ASSERT_EQ(Start(*m, 0.0, 2.0), 1) << CapturedSummary();
            int result = 1;
            for (int guard = 0; guard < 10000 && result == 1 && sim.time < 0.5; ++guard)
                result = sim.OutputStep();
            ASSERT_EQ(result, 1) << CapturedSummary();
            EXPECT_NEAR(*State(0), sim.time / 2.0, 1e-9);
            *p = 0.0;
            sim.SetParametersChanged();
            const double changedAt = sim.time;
            EXPECT_EQ(sim.OutputStep(), 0);
            sim.useOutputAfterEach = 0;
            EXPECT_EQ(sim.RunSucceeded(), 0);
            EXPECT_EQ(exits, 0);
            EXPECT_EQ(sim.time, changedAt) << "no step after the error";
            EXPECT_EQ(sim.OutputStep(), 0);
            EXPECT_EQ(CapturedTexts(kSimulatorError).size(), 1u) << CapturedSummary();
        }
    }
}

// A run that the model stops in its initial block (a stop without an error,
// as after a check of its parameters) ends with its end-of-run actions: the
// first output step answers 2 and the exit block runs once. The output step
// answered 2 for the finish request and nothing ran the end of the run.
TEST_F(RunsAcrossMethods, AStopInTheInitialBlockEndsTheRunWithItsEndActions) {
    for (const RunMethod& method : kRunMethods) {
        SCOPED_TRACE(method.name);
        Fresh(1, {0.0});
        Add(L"mov", Rate(0), Constant(1.0));
        ASSERT_NE(sim.AddInitInstruction(L"stop", sim.AddStringConstant(L"nothing to do")->values, nullptr, nullptr,
                                         ++line),
                  nullptr);
        int exits = 0;
        AppendInstruction(cs().GetBlock(kContinuousExitBlock), new FunctionInstruction([&] { ++exits; }));
        std::unique_ptr<IntegrationMethod> m = method.make(&sim);
        ConfigureRunMethod(*m, 0.01, 1e-6);
        ASSERT_EQ(Start(*m, 0.0, 2.0), 1) << CapturedSummary();
        EXPECT_EQ(sim.OutputStep(), 2);
        EXPECT_EQ(sim.time, 0.0);
        EXPECT_EQ(exits, 1);
        EXPECT_EQ(sim.OutputStep(), 2);
        EXPECT_EQ(exits, 1) << "the end of the run runs once";
    }
}
