// The output grid: every output step ends on start + k x interval, for
// every integration method, interpreted and in native code, and the run
// still ends on its finish time, fixed-step runs after an event or with a
// finish time off their steps too.

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/AdamsBashforth2Method.h"
#include "engine/BackwardEulerMethod.h"
#include "engine/EulerMethod.h"
#include "engine/RungeKuttaMethods.h"
#include "engine/VariableStepMethods.h"
#include "testing/engine/ContinuousSystemTestSupport.h"

namespace {

struct MethodKind {
    const char* name;
    bool variableStep;
    std::function<std::unique_ptr<IntegrationMethod>(Simulator*)> make;
};

template <class M> std::function<std::unique_ptr<IntegrationMethod>(Simulator*)> Maker() {
    return [](Simulator* s) { return std::make_unique<M>(s); };
}

const MethodKind kMethods[] = {
    {"Euler", false, Maker<EulerMethod>()},
    {"AdamsBashforth2", false, Maker<AdamsBashforth2>()},
    {"RungeKutta2", false, Maker<RungeKutta2>()},
    {"RungeKutta4", false, Maker<RungeKutta4>()},
    {"BackwardEuler", false, Maker<BackwardEuler>()},
    {"RungeKuttaFehlberg", true, Maker<RungeKuttaFehlberg>()},
    {"RungeKutta8", true, Maker<RungeKutta8>()},
    {"VodeAdams", true, Maker<VodeAdams>()},
    {"BDF", true, Maker<BDFMethod>()},
    {"MeBDFi", true, Maker<MeBDFiMethod>()},
};

// The step of the table: the step size of a fixed-step method, the largest
// step of a variable-step one.
void SetStep(IntegrationMethod& method, bool variableStep, double step) {
    if (!variableStep) {
        if (auto* m = dynamic_cast<FixedStepFamily<ExplicitMethod>*>(&method)) m->StepSize = step;
        if (auto* m = dynamic_cast<FixedStepFamily<ImplicitMethod>*>(&method)) m->StepSize = step;
        return;
    }
    if (auto* m = dynamic_cast<VariableStepFamily<ExplicitMethod>*>(&method)) {
        m->UseMaximumStepSize = 1;
        m->MaximumStepSize = step;
    }
    if (auto* m = dynamic_cast<VariableStepFamily<ImplicitMethod>*>(&method)) {
        m->UseMaximumStepSize = 1;
        m->MaximumStepSize = step;
    }
}

} // namespace

// x0' = 1, x1' = -x1 from (0, 1); the dynamic block copies the time (the
// "tim" kind, compiled in warp mode) into the variable it answers.
double* BuildModel(Simulator& s, bool native) {
    ContinuousSystem& cs = *s.GetContinuousSystem();
    EXPECT_EQ(cs.AllocateStates(2, 0, 0, 0), 1);
    const ContinuousSlices& w = cs.GetModelSlices();
    EXPECT_NE(s.AddDynamicInstruction(L"mov", w.independentRates, s.AddConstant(1.0)->values, nullptr, 1),
              nullptr);
    EXPECT_NE(s.AddDynamicInstruction(L"inv", w.independentRates + 1, w.independentStates + 1, nullptr, 2),
              nullptr);
    double* modelTime = s.GetVariable(0, 1, 1, 0);
    EXPECT_NE(s.AddDynamicInstruction(L"tim", modelTime, nullptr, nullptr, 3), nullptr);
    cs.GetInitialValueVector()[1] = 1.0;
    if (native) {
        for (int block = 0; block <= 8; ++block)
            if (InstructionBlock* b = cs.GetBlock(block)) b->SetLockMemory(0);
        s.SetWarpCode(1);
        EXPECT_EQ(s.warp, 1);
        EXPECT_TRUE(cs.GetBlock(kContinuousDynamicBlock)->HasNativeCode());
    }
    return modelTime;
}

using OutputGrid = EngineTest;

// (method, step, interval) -> the largest distance of an output time from
// its grid point, interpreted and native; the last output is the finish.
TEST_F(OutputGrid, OutputTimesAreTheGridPointsForEveryMethod) {
    const double start = 0.0, finish = 10.0;
    for (const bool native : {false, true}) {
        for (const MethodKind& kind : kMethods) {
            for (const double step : {0.01, 0.001, 0.025}) {
                for (const double interval : {0.1, 0.5}) {
                    SCOPED_TRACE(testing::Message() << (native ? "native " : "interpreted ") << kind.name
                                                    << " step " << step << " interval " << interval);
                    Simulator sim;
                    double* modelTime = BuildModel(sim, native);
                    std::unique_ptr<IntegrationMethod> method = kind.make(&sim);
                    SetStep(*method, kind.variableStep, step);
                    sim.startTime = start;
                    sim.finishTime = finish;
                    sim.useOutputAfterEach = 1;
                    sim.outputInterval = interval;
                    sim.SetIntegrationMethod(method.get());
                    ASSERT_EQ(sim.InitializeRun(), 1);

                    const int points = int(std::lround((finish - start) / interval));
                    double gridError = 0.0, modelError = 0.0;
                    int k = 0, last = 1;
                    while (last == 1 && k < points + 5) {
                        last = sim.StepToNextOutput();
                        if (last == 0) break;
                        ++k;
                        gridError = std::max(gridError, std::fabs(sim.time - (start + k * interval)));
                        modelError = std::max(modelError, std::fabs(*modelTime - sim.time));
                    }
                    EXPECT_EQ(last, 2);
                    EXPECT_EQ(k, points);
                    EXPECT_LE(gridError, 1e-12);
                    EXPECT_LE(modelError, 1e-12) << "the model saw the time of its output point";
                    // The finish rule: the run ends on the finish time.
                    EXPECT_EQ(sim.time, finish);
                    const ContinuousSlices& w = sim.GetContinuousSystem()->GetModelSlices();
                    EXPECT_NEAR(w.independentStates[0], finish - start, 1e-9);
                    EXPECT_NEAR(w.independentStates[1], std::exp(-(finish - start)),
                                kind.variableStep ? 1e-4 : 2e-4);
                    sim.SetIntegrationMethod(nullptr);
                }
            }
        }
    }
    EXPECT_TRUE(CapturedTexts(kSimulatorError).empty());
}

// The grid rule and the finish rule are one rounding rule: a time a few
// units in the last place short of a point has reached it, a time a
// fraction of a step short has not.
TEST_F(OutputGrid, RoundingRuleOfTimePoints) {
    struct Case {
        double time, target, step;
        bool reached;
    };
    const double justBelowOne = std::nextafter(1.0, 0.0);
    const Case cases[] = {
        {0.09999999999999999, 0.1, 0.01, true},
        {justBelowOne, 1.0, 0.1, true},
        {0.1, 0.1, 0.01, true},
        {0.11, 0.1, 0.01, true},
        {0.09, 0.1, 0.01, false},
        {0.0999, 0.1, 0.01, false},
        {1e6 - 1e-4, 1e6, 1e-4, false}, // never as much as half a step
        {1e6 - 1e-12, 1e6, 1e-4, true},
        {1.0 - 1e-14, 1.0, 0.0, true}, // no step known yet
        {0.5, 1.0, 0.0, false},
        // Far from time 0: a few dozen units in the last place, never a
        // sizeable part of a step, nor a second with no step known.
        {1e9 - 5e-6, 1e9, 0.06, true},
        {1e9 - 1e-4, 1e9, 0.06, false},
        {1e9 - 0.03, 1e9, 0.06, false},
        {1e9 - 5e-6, 1e9, 0.0, true},
        {1e9 - 0.5, 1e9, 0.0, false},
        {-1e9 - 0.5, -1e9, 0.0, false},
        {1e12 - 1.0, 1e12, 0.0, false},
        // Just past and within a billionth of the target, the largest
        // rounding there is; an endless target is never reached.
        {1.0 - 2e-9, 1.0, 0.0, false},
        {1.0 - 2e-9, 1.0, 1.0, false},
        {1.0 - 1e-15, 1.0, 1e-3, true},
        {0.0, std::numeric_limits<double>::infinity(), 0.1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.time << " " << c.target << " " << c.step);
        sim.time = c.time;
        EXPECT_EQ(sim.TimeReached(c.target, c.step), c.reached);
    }
    // A fixed step that ends within rounding of the output point or the
    // finish time ends on the point itself.
    sim.finishTime = 1.0;
    sim.outputTime = 0.3;
    EXPECT_EQ(sim.SnapStepEnd(0.2 + 0.1, 0.1), 0.3);
    EXPECT_EQ(sim.SnapStepEnd(0.1 + 0.1 + 0.1 + 0.1 + 0.1 + 0.1 + 0.1 + 0.1 + 0.1 + 0.1, 0.1), 1.0);
    EXPECT_EQ(sim.SnapStepEnd(0.5 + 0.1, 0.1), 0.5 + 0.1);
    EXPECT_EQ(sim.StepLimit(), 0.3);
}

// Fixed steps end on origin + n x h from where steps of that size began,
// not on the sum of the steps; a time the steps did not reach (an event's,
// a step of another size) begins anew there.
TEST_F(OutputGrid, FixedStepsEndOnWholeStepsFromTheirOrigin) {
    struct SteppingEuler : EulerMethod {
        using EulerMethod::EulerMethod;
        double StepTo(double t0, double h) { return FixedStepEnd(t0, h); }
    } euler(&sim);
    sim.startTime = 0.0;
    sim.finishTime = 10.0;
    sim.time = 0.0;
    double sum = 0.0;
    for (int n = 1; n <= 50; ++n) {
        sum += 0.01;
        sim.time = euler.StepTo(sim.time, 0.01);
        ASSERT_EQ(sim.time, n * 0.01) << n;
    }
    EXPECT_NE(sum, sim.time) << "the sum itself is off";
    // An event moved the time: the steps begin there.
    sim.time = 0.537;
    EXPECT_EQ(euler.StepTo(sim.time, 0.01), 0.537 + 0.01);
    // Another size (an interval advanced over) begins anew as well.
    EXPECT_EQ(euler.StepTo(0.2, 0.04999999999999999), 0.2 + 0.04999999999999999);
}

// (fixed-step method, step, finish, event) -> the run ends on the finish
// time itself: a whole step from an event's time, or from a start whose
// finish lies off the steps, would pass it, so the last step is shortened.
// Where the steps reach the finish, every step is the one a longer run
// takes, bit for bit.
TEST_F(OutputGrid, FixedStepRunsEndOnTheirFinishTime) {
    struct Case {
        double step, finish;
        bool event; // a time event at 0.537 moves the steps' origin
    };
    const Case cases[] = {
        {0.01, 1.0, false}, {0.01, 1.0, true},  {0.03, 1.0, false}, {0.03, 1.0, true},
        {0.025, 2.0, true}, {0.1, 0.55, false}, {0.001, 1.0, true}, {0.25, 3.0, true},
    };
    for (const MethodKind& kind : kMethods) {
        if (kind.variableStep) continue;
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << kind.name << " step " << c.step << " finish " << c.finish
                                            << (c.event ? " with an event" : ""));
            // The run to the finish, and one twice as long: their states at
            // each step's end, and the times.
            std::vector<std::vector<double>> runs[2];
            std::vector<double> times[2];
            for (int longer = 0; longer < 2; ++longer) {
                Simulator sim;
                BuildModel(sim, false);
                if (c.event)
                    EXPECT_NE(sim.AddDynamicInstruction(L"timeEvent", sim.GetVariable(1, 1, 1, 0),
                                                        sim.AddConstant(0.537)->values, nullptr, 4),
                              nullptr);
                std::unique_ptr<IntegrationMethod> method = kind.make(&sim);
                SetStep(*method, false, c.step);
                sim.startTime = 0.0;
                sim.finishTime = longer ? 2.0 * c.finish : c.finish;
                sim.SetIntegrationMethod(method.get());
                ASSERT_EQ(sim.InitializeRun(), 1);
                const ContinuousSlices& w = sim.GetContinuousSystem()->GetModelSlices();
                int result = 1;
                for (int guard = 0; guard < 100000 && result == 1; ++guard) {
                    result = sim.StepToNextOutput();
                    if (longer && sim.time > c.finish) break;
                    times[longer].push_back(sim.time);
                    runs[longer].push_back({w.independentStates[0], w.independentStates[1]});
                }
                if (!longer) {
                    EXPECT_EQ(result, 2);
                    EXPECT_EQ(sim.time, c.finish);
                    EXPECT_NEAR(w.independentStates[0], c.finish, 1e-9) << "the ramp followed the last step";
                    EXPECT_NEAR(w.independentStates[1], std::exp(-c.finish), 0.2 * c.step);
                }
                sim.SetIntegrationMethod(nullptr);
            }
            // Every step before the last is the longer run's own; so is the
            // last where the whole steps from their origin reach the finish.
            const double origin = c.event ? 0.537 : 0.0, steps = (c.finish - origin) / c.step;
            const bool shortened = std::fabs(steps - std::round(steps)) > 1e-6;
            EXPECT_EQ(shortened, times[1].empty() || times[1].back() != c.finish);
            const size_t same = times[0].size() - (shortened ? 1 : 0);
            ASSERT_GE(times[1].size(), same);
            for (size_t i = 0; i < same; ++i) {
                ASSERT_EQ(times[0][i], times[1][i]) << i;
                ASSERT_EQ(runs[0][i], runs[1][i]) << i;
            }
        }
    }
    EXPECT_TRUE(CapturedTexts(kSimulatorError).empty());
}

// (method, start far from 0, output interval) -> the run ends on its finish
// time and every output point is its grid point, with x0 = t - start and
// x1 = exp(-(t - start)) there. Before, a billionth of the time, a second at
// 1e9, counted as rounding: a run ended up to half a step short of its
// finish, a variable-step output point was taken where a step ended near
// it, the first points merged before a step was known, and at 1e11 the run
// ended at its start.
TEST_F(OutputGrid, RunsFarFromTimeZeroEndOnTheirFinishAndKeepTheirPoints) {
    const double span = 5.0;
    for (const MethodKind& kind : kMethods) {
        for (const double start : {1e9, -1e9 - span, 1e11}) {
            for (const double interval : {0.0, 0.25}) {
                SCOPED_TRACE(testing::Message() << kind.name << " from " << start << " interval " << interval);
                CapturedMessages().clear();
                Simulator sim;
                BuildModel(sim, false);
                std::unique_ptr<IntegrationMethod> method = kind.make(&sim);
                if (!kind.variableStep) SetStep(*method, false, 0.01);
                sim.startTime = start;
                sim.finishTime = start + span;
                sim.useOutputAfterEach = interval > 0.0 ? 1 : 0;
                sim.outputInterval = interval;
                sim.SetIntegrationMethod(method.get());
                ASSERT_EQ(sim.InitializeRun(), 1);
                const ContinuousSlices& w = sim.GetContinuousSystem()->GetModelSlices();
                int k = 0, last = 1;
                double gridError = 0.0;
                while (last == 1 && k < 100000) {
                    last = sim.StepToNextOutput();
                    ++k;
                    if (interval > 0.0) gridError = std::max(gridError, std::fabs(sim.time - (start + k * interval)));
                }
                EXPECT_EQ(last, 2);
                EXPECT_EQ(sim.time, start + span);
                if (interval > 0.0) {
                    EXPECT_EQ(k, int(span / interval));
                    EXPECT_EQ(gridError, 0.0);
                }
                // The steps' lengths are resolved to the time's last place.
                const double resolution = std::nextafter(std::fabs(start), INFINITY) - std::fabs(start);
                EXPECT_NEAR(w.independentStates[0], span, 1e-6 + 1000.0 * resolution);
                EXPECT_NEAR(w.independentStates[1], std::exp(-span), kind.variableStep ? 1e-4 : 2e-4);
                EXPECT_TRUE(CapturedTexts(kSimulatorError).empty());
                sim.SetIntegrationMethod(nullptr);
            }
        }
    }
}

// (method, start, finish, step or largest step longer than the run, output
// interval) -> the run ends on the finish with x0 = the span, a fixed-step
// run in one step shortened to the finish. Before,
// the rounding of the finish time grew with the step, and from a step of a
// billion spans the run ended at its start, reported as finished.
TEST_F(OutputGrid, AStepLongerThanTheRunEndsOnTheFinish) {
    struct Case {
        double start, finish, step;
    };
    const Case cases[] = {
        {0.0, 10.0, 1e10}, {0.0, 10.0, 1e300}, {-10.0, 0.0, 1e12}, {1e9, 1e9 + 5.0, 1e20}, {0.0, 1e-3, 1e7},
    };
    for (const MethodKind& kind : kMethods) {
        for (const Case& c : cases) {
            for (const double interval : {0.0, (c.finish - c.start) / 4.0}) {
                SCOPED_TRACE(testing::Message() << kind.name << " " << c.start << ".." << c.finish << " step "
                                                << c.step << " interval " << interval);
                Simulator sim;
                BuildModel(sim, false);
                std::unique_ptr<IntegrationMethod> method = kind.make(&sim);
                SetStep(*method, kind.variableStep, c.step);
                sim.startTime = c.start;
                sim.finishTime = c.finish;
                sim.useOutputAfterEach = interval > 0.0 ? 1 : 0;
                sim.outputInterval = interval;
                sim.SetIntegrationMethod(method.get());
                ASSERT_EQ(sim.InitializeRun(), 1);
                int result = 1, points = 0;
                while (result == 1 && points < 100000) {
                    result = sim.StepToNextOutput();
                    ++points;
                }
                EXPECT_EQ(result, 2);
                if (!kind.variableStep) {
                    EXPECT_EQ(points, 1) << "the one step passes every grid point";
                }
                EXPECT_EQ(sim.time, c.finish);
                const ContinuousSlices& w = sim.GetContinuousSystem()->GetModelSlices();
                EXPECT_NEAR(w.independentStates[0], c.finish - c.start, 1e-6) << "the ramp followed the step";
                sim.SetIntegrationMethod(nullptr);
            }
        }
    }
}
