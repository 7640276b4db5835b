#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "testing/engine/ContinuousSystemTestSupport.h"
#include "engine/DiscreteSystem.h"
#include "engine/EulerMethod.h"
#include "engine/EventInstructions.h"
#include "engine/RungeKuttaMethods.h"
#include "engine/VariableStepMethods.h"

namespace {

constexpr double kG = 9.81;

// What an event point did.
struct EventPoint {
    double time;
    int stateEvents; // located state events fired
    int timeEvents;  // time events fired
};

} // namespace

// Models with events, run by Euler (or Runge-Kutta 4) through the
// simulator's step of the run (DoStep) or through this test's own copy of its
// event handling, which calls LocateEvents to see its result: an event point
// when an event flag is set, else a step, the location of its events when it
// set one, then the accepted point.
class EventLocation : public InstructionModelTest {
protected:
    void UseEuler(double finish, double stepSize) { UseMethod(euler, finish, stepSize); }

    void UseMethod(ExplicitFixedStep& m, double finish, double stepSize) {
        sim.startTime = 0.0;
        sim.finishTime = finish;
        m.StepSize = stepSize;
        method = &m;
        sim.SetIntegrationMethod(method);
    }

    int Start() {
        points.clear();
        locateResults.clear();
        return sim.InitializeRun();
    }

    // One call of the step routine: the simulator's own (DoStep), or this
    // test's, which locates through LocateEvents to see its result.
    int StepCall() {
        const bool eventPoint = sim.eventsPresent && sim.EventPointPending();
        int state = 0;
        for (int i = 0; i < sim.events.GetCount(); ++i)
            state += sim.events[i]->located;
        std::vector<double> lastFired;
        for (int i = 0; i < sim.timeEvents.GetCount(); ++i)
            lastFired.push_back(sim.timeEvents[i]->lastFiringTime);
        const int result = viaDoStep ? sim.DoStep() : OwnStep(eventPoint);
        if (eventPoint) {
            int timed = 0;
            for (int i = 0; i < sim.timeEvents.GetCount(); ++i)
                timed += sim.timeEvents[i]->lastFiringTime != lastFired[static_cast<size_t>(i)] ? 1 : 0;
            if (state || timed) points.push_back({sim.time, state, timed});
        }
        return result;
    }

    int OwnStep(bool eventPoint) {
        if (eventPoint) {
            sim.initialising = sim.ApplyEventActions();
            sim.stateEventPending = 0;
            sim.timeEventPending = 0;
            method->Initialize(1, 1);
            sim.initialising = 0;
            sim.RememberPoint();
            ++sim.stepCount;
            return 1;
        }
        const int result = sim.Step(method);
        if (result != 0 && (sim.stateEventPending || sim.timeEventPending))
            locateResults.push_back(sim.LocateEvents());
        sim.RememberPoint();
        ++sim.stepCount;
        return result;
    }

    int RunToEnd() {
        int result = 1;
        for (int guard = 0; guard < 100000 && result == 1; ++guard)
            result = StepCall();
        return result;
    }

    std::vector<double> PointTimes() const {
        std::vector<double> times;
        for (const EventPoint& p : points)
            times.push_back(p.time);
        return times;
    }

    EulerMethod euler{&sim};
    RungeKutta4 rk4{&sim};
    ExplicitFixedStep* method = &euler; // the method of the run
    std::vector<EventPoint> points;
    std::vector<int> locateResults;
    bool viaDoStep = false;
};

TEST_F(EventLocation, BouncingBallLocatesEachBounceWithinTheEventEpsilon) {
    const double e = 0.8, h = 0.01;
    // The reset of the velocity is requested either by the event's pulse
    // (in the evaluation right after the event fired: applied at the next
    // event point) or by the state at the located point (below the floor
    // and falling: applied together with the event).
    // Euler moves the height linearly over a step; Runge-Kutta 4 follows
    // the flight's parabola exactly (up to rounding).
    struct Case {
        bool rk4;
        bool byPulse;
        bool doStep;
    };
    const Case cases[] = {{false, true, false}, {false, true, true}, {false, false, false}, {false, false, true},
                          {true, true, false},  {true, true, true},  {true, false, false},  {true, false, true}};
    for (const Case c : cases) {
        SCOPED_TRACE(testing::Message() << (c.rk4 ? "RK4, " : "Euler, ") << (c.byPulse ? "pulse" : "state")
                                        << (c.doStep ? ", DoStep" : ""));
        viaDoStep = c.doStep;
        sim.ClearInstructions();
        ASSERT_EQ(cs().AllocateStates(2, 0, 0, 0), 1);
        cs().GetInitialValueVector()[0] = 1.0; // height
        cs().GetInitialValueVector()[1] = 0.0; // velocity
        double* pulse = Variable();
        double* bounced = Variable();
        Add(L"mov", Rate(0), State(1));
        Add(L"mov", Rate(1), Constant(-kG));
        Add(L"ev1", pulse, State(0));
        Add(L"mul", bounced, Constant(-e), State(1));
        if (c.byPulse) {
            Add(L"resint", State(1), pulse, bounced);
        } else {
            double* below = Variable();
            double* falling = Variable();
            double* condition = Variable();
            Add(L"tlt", below, State(0), Constant(0.0));
            Add(L"tlt", falling, State(1), Constant(0.0));
            Add(L"and", condition, below, falling);
            Add(L"resint", State(1), condition, bounced);
        }
        UseMethod(c.rk4 ? static_cast<ExplicitFixedStep&>(rk4) : euler, 2.5, h);
        ASSERT_EQ(Start(), 1);

        // Each location ends the step within the epsilon after the crossing
        // of the step it shortens, known in closed form from the step start:
        // linear for Euler, the parabola for Runge-Kutta 4.
        auto crossing = [&](double ts, double hs, double vs) {
            return c.rk4 ? ts + (vs + std::sqrt(vs * vs + 2.0 * kG * hs)) / kG : ts + hs / -vs;
        };
        struct Located {
            double time, crossing, heightAfter, velocityAtCrossing;
        };
        std::vector<Located> located;
        std::vector<double> velocitiesAfterReset;
        int result = 1;
        for (int guard = 0; guard < 100000 && result == 1; ++guard) {
            const bool eventPoint = sim.EventPointPending();
            const double velocityBefore = *State(1);
            const double ts = sim.lastAcceptedTime;
            const double hs = cs().GetPreviousValueVector()[0];
            const double vs = cs().GetPreviousValueVector()[1];
            result = StepCall();
            if (!eventPoint && sim.events[0]->located)
                located.push_back({sim.time, crossing(ts, hs, vs), *State(0), vs - kG * (sim.time - ts)});
            if (eventPoint && velocityBefore < 0 && *State(1) > 0) velocitiesAfterReset.push_back(*State(1));
        }
        EXPECT_EQ(result, 2);

        ASSERT_EQ(located.size(), 4u);
        ASSERT_EQ(points.size(), 4u);
        ASSERT_EQ(velocitiesAfterReset.size(), 4u);
        for (size_t k = 0; k < located.size(); ++k) {
            SCOPED_TRACE(k);
            EXPECT_GE(located[k].time, located[k].crossing - 1e-12);
            EXPECT_LE(located[k].time, located[k].crossing + sim.eventEpsilon);
            EXPECT_LE(located[k].heightAfter, 1e-12);
            EXPECT_EQ(points[k].time, located[k].time) << "the event fires where it was located";
            EXPECT_EQ(points[k].stateEvents, 1);
            // The reset reverses and damps the velocity of the crossing.
            EXPECT_NEAR(velocitiesAfterReset[k], -e * located[k].velocityAtCrossing, 1e-9);
        }

        // The bounces against the exact flights: the fall from rest takes
        // sqrt(2 / g), each later flight 2 e^k v1 / g.
        const double v1 = std::sqrt(2.0 * kG);
        std::vector<double> exact = {std::sqrt(2.0 / kG)};
        for (size_t k = 1; k < located.size(); ++k)
            exact.push_back(exact.back() + 2.0 * std::pow(e, static_cast<double>(k)) * v1 / kG);
        if (c.rk4) {
            // Runge-Kutta 4 integrates each flight exactly, so only the
            // location's error (within the epsilon) carries on.
            for (size_t k = 0; k < located.size(); ++k)
                EXPECT_NEAR(located[k].time, exact[k], sim.eventEpsilon) << k;
            continue;
        }
        // The first bounce against the closed form of Euler's steps from
        // rest: h_n = 1 - g h^2 n (n - 1) / 2, v_n = -g n h.
        int n = 1;
        while (1.0 - kG * h * h * (n + 1) * n / 2.0 > 0.0)
            ++n;
        const double hn = 1.0 - kG * h * h * n * (n - 1) / 2.0;
        const double eulerCrossing = n * h + hn / (kG * n * h);
        EXPECT_NEAR(located[0].time, eulerCrossing, sim.eventEpsilon);
        // ... and of the exact fall, which Euler follows to within a step.
        EXPECT_NEAR(located[0].time, exact[0], h);
        // Later bounces follow the exact flights to within a few steps.
        for (size_t k = 1; k < located.size(); ++k)
            EXPECT_NEAR(located[k].time, exact[k], 4 * h * static_cast<double>(k + 1)) << k;
    }
    EXPECT_TRUE(CapturedTexts(kSimulatorWarning).empty());
}

TEST_F(EventLocation, TimeEventsFireExactlyAtTheirTimes) {
    // With and without a state event beside them (which takes the general
    // path of the location).
    for (int variant = 0; variant < 4; ++variant) {
        const bool withStateEvent = variant % 2 == 1;
        viaDoStep = variant >= 2;
        SCOPED_TRACE(testing::Message() << "state event " << withStateEvent << ", DoStep " << viaDoStep);
        sim.ClearInstructions();
        ASSERT_EQ(cs().AllocateStates(1, 0, 0, 0), 1);
        Add(L"mov", Rate(0), Constant(1.0));
        Add(L"timeEvent", Variable(), Constant(0.255));
        Add(L"timeEvent", Variable(), Constant(0.62));
        // Inside the last step, which reaches the finish time: it still
        // fires at its time, and the step after it, shortened, ends the run
        // on the finish time.
        Add(L"timeEvent", Variable(), Constant(0.95));
        if (withStateEvent) Add(L"ev1", Variable(), Constant(1.0));
        UseEuler(1.0, 0.1);
        ASSERT_EQ(Start(), 1);
        EXPECT_EQ(RunToEnd(), 2);
        ASSERT_EQ(points.size(), 3u);
        const double times[] = {0.255, 0.62, 0.95};
        for (size_t k = 0; k < 3; ++k) {
            EXPECT_EQ(points[k].time, times[k]) << k;
            EXPECT_EQ(points[k].timeEvents, 1) << k;
        }
        EXPECT_EQ(sim.time, 1.0);
        EXPECT_NEAR(*State(0), sim.time, 1e-12) << "the state followed the shortened steps";
    }
}

TEST_F(EventLocation, FrequencyEventsFireAtTheirPeriod) {
    for (bool doStep : {false, true}) {
        SCOPED_TRACE(doStep ? "DoStep" : "own step routine");
        viaDoStep = doStep;
        sim.ClearInstructions();
        ASSERT_EQ(cs().AllocateStates(1, 0, 0, 0), 1);
        Add(L"mov", Rate(0), Constant(1.0));
        Add(L"frequencyEvent", Variable(), Constant(0.25));
        UseEuler(1.12, 0.1);
        ASSERT_EQ(Start(), 1);
        // The firing at the start time changes the last firing time only
        // when the run begins with one before it.
        sim.timeEvents[0]->lastFiringTime = -1.0;
        EXPECT_EQ(RunToEnd(), 2);
        ASSERT_EQ(points.size(), 5u);
        EXPECT_EQ(points[0].time, 0.0);
        for (int k = 1; k < 5; ++k)
            EXPECT_EQ(points[k].time, 0.25 * k) << k;
    }
}

// Fixed steps that come within rounding of a time event without reaching
// it (0.1 x 3 lies an ulp past the step end 0.3 of steps of 0.01): the event
// still fires there, and the later ones fire at their times. With only time
// events, and with a state event beside them (the general path of the
// location).
TEST_F(EventLocation, TimeEventsJustPastAFixedStepEndFireThere) {
    struct Case {
        const char* what;
        const wchar_t* kind;
        double time; // the period, or the event's time
        bool withStateEvent;
        std::vector<double> times;
    };
    const std::vector<double> tenths = {0.0, 0.1, 0.2, 0.1 * 3, 0.4, 0.5, 0.1 * 6, 0.1 * 7, 0.8, 0.9, 1.0};
    const Case cases[] = {
        {"frequency event of period 0.1", L"frequencyEvent", 0.1, false, tenths},
        {"frequency event beside a state event", L"frequencyEvent", 0.1, true, tenths},
        {"time event at 0.1 x 3", L"timeEvent", 0.1 * 3, false, {0.1 * 3}},
        {"time event at 0.1 x 3 beside a state event", L"timeEvent", 0.1 * 3, true, {0.1 * 3}},
    };
    for (int variant = 0; variant < 8; ++variant) {
        const Case& c = cases[variant % 4];
        viaDoStep = variant >= 4;
        SCOPED_TRACE(testing::Message() << c.what << ", DoStep " << viaDoStep);
        sim.ClearInstructions();
        ASSERT_EQ(cs().AllocateStates(1, 0, 0, 0), 1);
        Add(L"mov", Rate(0), Constant(1.0));
        Add(c.kind, Variable(), Constant(c.time));
        if (c.withStateEvent) Add(L"ev1", Variable(), Constant(1.0)); // never crosses
        UseEuler(1.0, 0.01);
        ASSERT_EQ(Start(), 1);
        sim.timeEvents[0]->lastFiringTime = -1.0;
        EXPECT_EQ(RunToEnd(), 2);
        EXPECT_EQ(PointTimes(), c.times);
        EXPECT_EQ(sim.time, 1.0);
    }
}

TEST_F(EventLocation, EarliestOfSeveralEventsInOneStepEndsIt) {
    // x' = -1 from 1: x - 0.47 crosses at 0.53, x - 0.43 at 0.57; both in
    // the step from 0.5 to 0.6. A time event may come before, between or not
    // at all.
    struct Case {
        double timeEvent; // < 0: none
        std::vector<double> times;
        std::vector<int> kinds; // 1 state, 2 time
    };
    const Case cases[] = {
        {-1.0, {0.53, 0.57}, {1, 1}},
        {0.55, {0.53, 0.55, 0.57}, {1, 2, 1}},
        {0.51, {0.51, 0.53, 0.57}, {2, 1, 1}},
    };
    for (int variant = 0; variant < 6; ++variant) {
        const Case& c = cases[variant % 3];
        viaDoStep = variant >= 3;
        SCOPED_TRACE(testing::Message() << "time event " << c.timeEvent << ", DoStep " << viaDoStep);
        sim.ClearInstructions();
        ASSERT_EQ(cs().AllocateStates(1, 0, 0, 0), 1);
        cs().GetInitialValueVector()[0] = 1.0;
        double* f1 = Variable();
        double* f2 = Variable();
        Add(L"mov", Rate(0), Constant(-1.0));
        Add(L"sub", f1, State(0), Constant(0.47));
        Add(L"sub", f2, State(0), Constant(0.43));
        Add(L"ev1", nullptr, f1);
        Add(L"ev1", nullptr, f2);
        if (c.timeEvent >= 0) Add(L"timeEvent", nullptr, Constant(c.timeEvent));
        UseEuler(1.0, 0.1);
        ASSERT_EQ(Start(), 1);
        EXPECT_EQ(RunToEnd(), 2);
        ASSERT_EQ(points.size(), c.times.size());
        for (size_t k = 0; k < points.size(); ++k) {
            SCOPED_TRACE(k);
            if (c.kinds[k] == 2) {
                EXPECT_EQ(points[k].time, c.times[k]);
                EXPECT_EQ(points[k].timeEvents, 1);
                EXPECT_EQ(points[k].stateEvents, 0);
            } else {
                EXPECT_GE(points[k].time, c.times[k] - 1e-12);
                EXPECT_LE(points[k].time, c.times[k] + sim.eventEpsilon);
                EXPECT_EQ(points[k].stateEvents, 1) << "one event at a time";
                EXPECT_EQ(points[k].timeEvents, 0);
            }
        }
    }
}

// A state event whose crossing lies just after a time event in the same
// step, within the event epsilon, fires with the time event although its
// function has not crossed yet; the crossing that follows at once is the
// one it fired for, and the event does not fire again for it. Its next
// crossing fires as usual. f = |x - 0.8| - (0.35 - 1e-9) crosses downward
// 1e-9 after the time event at 0.45 and upward at 1.15 - 1e-9; a counter
// state counts the pulses of the event (reset to itself + 1 by each).
TEST_F(EventLocation, StateEventFiredAheadOfItsCrossingFiresOnce) {
    for (bool doStep : {false, true}) {
        viaDoStep = doStep;
        SCOPED_TRACE(doStep ? "DoStep" : "own step routine");
        sim.ClearInstructions();
        ASSERT_EQ(cs().AllocateStates(2, 0, 0, 0), 1);
        double* f = Variable();
        double* pulse = Variable();
        double* next = Variable();
        Add(L"mov", Rate(0), Constant(1.0));
        Add(L"mov", Rate(1), Constant(0.0));
        Add(L"sub", f, State(0), Constant(0.8));
        Add(L"abs", f, f);
        Add(L"sub", f, f, Constant(0.35 - 1e-9));
        Add(L"timeEvent", Variable(), Constant(0.45));
        Add(L"ev3", pulse, f);
        Add(L"add", next, State(1), Constant(1.0));
        Add(L"resint", State(1), pulse, next);
        UseEuler(1.5, 0.1);
        ASSERT_EQ(Start(), 1);
        std::vector<double> counted;
        double count = 0.0;
        for (int guard = 0; guard < 100000; ++guard) {
            const int result = StepCall();
            if (*State(1) != count) {
                count = *State(1);
                counted.push_back(sim.time);
            }
            if (result != 1) break;
        }
        EXPECT_EQ(counted.size(), 2u) << testing::PrintToString(counted);
        if (counted.size() < 2) continue;
        EXPECT_EQ(counted[0], 0.45);
        EXPECT_NEAR(counted[1], 1.15, 2 * sim.eventEpsilon);
    }
}

// An event function that is exactly 0 at an accepted point and goes on
// past it crosses there (0 counts as positive): x' = -1 from 1 in steps of
// 0.25 meets 0.5 exactly at a step's end. Downward through 0 (x - 0.5),
// upward onto 0 (0.5 - x), either way, each fires once, at 0.5; before, the
// 0 at the step's end hid every downward crossing from it, so ev1 and ev3 of
// x - 0.5 never fired.
TEST_F(EventLocation, CrossingFromAnExactZeroAtAStepEndFires) {
    struct Case {
        const wchar_t* kind;
        bool falling; // x - 0.5, else 0.5 - x
    };
    const Case cases[] = {
        {L"ev1", true}, {L"ev3", true}, {L"rst", true}, {L"ev2", false}, {L"ev3", false},
    };
    for (int variant = 0; variant < 10; ++variant) {
        const Case& c = cases[variant % 5];
        viaDoStep = variant >= 5;
        SCOPED_TRACE(testing::Message() << std::string(c.kind, c.kind + 3) << (c.falling ? " x - 0.5" : " 0.5 - x")
                                        << ", DoStep " << viaDoStep);
        sim.ClearInstructions();
        ASSERT_EQ(cs().AllocateStates(1, 0, 0, 0), 1);
        cs().GetInitialValueVector()[0] = 1.0;
        double* f = Variable();
        Add(L"mov", Rate(0), Constant(-1.0));
        if (c.falling)
            Add(L"sub", f, State(0), Constant(0.5));
        else
            Add(L"sub", f, Constant(0.5), State(0));
        Add(c.kind, nullptr, f);
        UseEuler(1.0, 0.25);
        ASSERT_EQ(Start(), 1);
        EXPECT_EQ(RunToEnd(), 2);
        ASSERT_EQ(points.size(), 1u);
        EXPECT_EQ(points[0].stateEvents, 1);
        EXPECT_GE(points[0].time, 0.5);
        EXPECT_LE(points[0].time, 0.5 + sim.eventEpsilon);
    }
}

TEST_F(EventLocation, StepShorterThanTheEpsilonIsNotRepeated) {
    ASSERT_EQ(cs().AllocateStates(1, 0, 0, 0), 1);
    cs().GetInitialValueVector()[0] = 1.0;
    Add(L"mov", Rate(0), Constant(-1.0));
    Add(L"ev1", nullptr, State(0));
    UseEuler(2.0, 0.3);
    sim.eventEpsilon = 0.5;
    ASSERT_EQ(Start(), 1);
    EXPECT_EQ(RunToEnd(), 2);
    ASSERT_EQ(points.size(), 1u);
    EXPECT_DOUBLE_EQ(points[0].time, 1.2) << "located at the end of the step that crossed";
    EXPECT_EQ(locateResults, std::vector<int>{1});
}

TEST_F(EventLocation, ResetWithoutAnEventIsApplied) {
    // x' = 1; once the step reaches 0.33 a reset of x to -5 is requested.
    // Run by this test's step routine and by the simulator's own.
    for (bool doStep : {false, true}) {
        SCOPED_TRACE(doStep ? "DoStep" : "own step routine");
        viaDoStep = doStep;
        sim.ClearInstructions();
        ASSERT_EQ(cs().AllocateStates(1, 0, 0, 0), 1);
        double* condition = Variable();
        bool requested = false;
        Add(L"mov", Rate(0), Constant(1.0));
        AppendInstruction(cs().GetDynamicBlock(), new FunctionInstruction([&] {
                              *condition = 0.0;
                              if (sim.majorStep && !sim.initialising && sim.time >= 0.33 && !requested) {
                                  *condition = 1.0;
                                  requested = true;
                              }
                          }));
        Add(L"resint", State(0), condition, Constant(-5.0));
        UseEuler(1.0, 0.1);
        ASSERT_EQ(Start(), 1);
        int result = 1;
        double resetAt = -1;
        for (int guard = 0; guard < 1000 && result == 1; ++guard) {
            const bool pending = sim.resetPending != 0;
            const double t = sim.time;
            result = StepCall();
            if (pending) {
                resetAt = t;
                EXPECT_EQ(*State(0), -5.0);
            }
        }
        EXPECT_EQ(result, 2);
        EXPECT_NEAR(resetAt, 0.4, 1e-12);
        EXPECT_NEAR(*State(0), -5.0 + (sim.time - 0.4), 1e-9);
        EXPECT_EQ(sim.pendingReinitialisations.GetCount(), 0);
    }
}

TEST_F(EventLocation, EventPointFiresLocatedEventsAndOrsTheRestartFlags) {
    double zero = 0, f = 1;
    Add(L"ev1", nullptr, &f, &zero);
    Add(L"timeEvent", nullptr, Constant(0.0), &zero);
    eventInstruction* state = sim.events[0];
    timeEventInstruction* timed = sim.timeEvents[0];
    ASSERT_EQ(state->GetRestartFlag(), 0);
    ASSERT_EQ(timed->GetRestartFlag(), 0);

    state->located = 1;
    timed->pending = 1;
    EXPECT_EQ(sim.ApplyEventActions(), 0) << "neither restarts";
    EXPECT_EQ(state->fired, 1);
    EXPECT_EQ(timed->fired, 1);
    EXPECT_EQ(timed->pending, 0);

    // A state reset always restarts; the reset list and flag are emptied.
    ASSERT_EQ(cs().AllocateStates(1, 0, 0, 0), 1);
    double condition = 1, value = 3;
    Add(L"resint", State(0), &condition, &value);
    sim.initialising = 1;
    cs().CalculateDynamic();
    sim.initialising = 0;
    ASSERT_EQ(sim.resetPending, 1);
    state->located = 1;
    state->SetRestartFlag(0);
    EXPECT_EQ(sim.ApplyEventActions(), 1);
    EXPECT_EQ(*State(0), 3.0);
    EXPECT_EQ(sim.resetPending, 0);
    EXPECT_EQ(sim.pendingReinitialisations.GetCount(), 0);
}

namespace {

// The variable-step methods, each made for a simulator.
struct VariableStepMaker {
    const char* name;
    std::unique_ptr<IntegrationMethod> (*make)(Simulator*);
};

const std::vector<VariableStepMaker>& VariableStepMethods() {
    static const std::vector<VariableStepMaker> methods = {
        {"RungeKuttaFehlberg", [](Simulator* s) -> std::unique_ptr<IntegrationMethod> {
             return std::make_unique<RungeKuttaFehlberg>(s);
         }},
        {"RungeKutta8", [](Simulator* s) -> std::unique_ptr<IntegrationMethod> {
             return std::make_unique<RungeKutta8>(s);
         }},
        {"VodeAdams", [](Simulator* s) -> std::unique_ptr<IntegrationMethod> { return std::make_unique<VodeAdams>(s); }},
        {"BDFMethod", [](Simulator* s) -> std::unique_ptr<IntegrationMethod> { return std::make_unique<BDFMethod>(s); }},
        {"MeBDFiMethod", [](Simulator* s) -> std::unique_ptr<IntegrationMethod> {
             return std::make_unique<MeBDFiMethod>(s);
         }},
    };
    return methods;
}

} // namespace

// The variable-step methods locate through Advance over ever shorter
// intervals. x' = -1 crosses 0.2 half a second after the start, and the
// function's secant estimate meets it exactly, where its value is 0; the
// location's last intervals (a few units in the last place of the time, a
// tenth of the epsilon) must be integrated, not taken as reached, or the
// crossing is never seen (early) or the run never ends (late in time). The
// event fires once within the epsilon of its time; its pulse stores the
// time and counts in two more states.
TEST_F(EventLocation, VariableStepMethodsFireAnEventWhoseFunctionMeetsZeroExactly) {
    for (const VariableStepMaker& c : VariableStepMethods()) {
        for (double start : {0.0, 1000.0, 1e5}) {
            SCOPED_TRACE(testing::Message() << c.name << " from " << start);
            CapturedMessages().clear();
            sim.ClearInstructions();
            ASSERT_EQ(cs().AllocateStates(3, 0, 0, 0), 1);
            cs().GetInitialValueVector()[0] = 0.7;
            cs().GetInitialValueVector()[1] = -1.0;
            cs().GetInitialValueVector()[2] = 0.0;
            double* f = Variable();
            double* pulse = Variable();
            double* t = Variable();
            double* next = Variable();
            Add(L"mov", Rate(0), Constant(-1.0));
            Add(L"mov", Rate(1), Constant(0.0));
            Add(L"mov", Rate(2), Constant(0.0));
            Add(L"sub", f, State(0), Constant(0.2));
            Add(L"ev1", pulse, f);
            Add(L"tim", t, nullptr);
            Add(L"add", next, State(2), Constant(1.0));
            Add(L"resint", State(1), pulse, t);
            Add(L"resint", State(2), pulse, next);
            std::unique_ptr<IntegrationMethod> m = c.make(&sim);
            sim.startTime = start;
            sim.finishTime = start + 1.0;
            sim.SetIntegrationMethod(m.get());
            ASSERT_EQ(sim.InitializeRun(), 1);
            int result = 1;
            for (int guard = 0; guard < 10000 && result == 1; ++guard)
                result = sim.DoStep();
            EXPECT_EQ(result, 2);
            EXPECT_EQ(sim.time, start + 1.0);
            EXPECT_EQ(*State(2), 1.0) << "fired once";
            EXPECT_GE(*State(1), start + 0.5 - 1e-12 * (1.0 + start));
            EXPECT_LE(*State(1), start + 0.5 + sim.eventEpsilon);
            EXPECT_NEAR(*State(0), -0.3, 1e-6);
            EXPECT_TRUE(CapturedTexts(kSimulatorWarning).empty());
            EXPECT_TRUE(CapturedTexts(kSimulatorError).empty());
            sim.SetIntegrationMethod(nullptr);
        }
    }
}

// A ball dropped from 1 m that bounces with restitution 0.8 would come to
// rest at sqrt(2 / g) (1 + 2 e / (1 - e)) after ever shorter flights; its
// velocity is reset by the event's pulse. Each variable-step method locates
// the bounces at their closed-form times as far as it resolves them and
// then ends the run (the ball, no longer bounced, falls through the floor)
// instead of stepping on without end.
TEST_F(EventLocation, BallBouncingToRestEndsTheRunOfEveryVariableStepMethod) {
    const double e = 0.8;
    const double v1 = std::sqrt(2.0 * kG);
    std::vector<double> exact = {std::sqrt(2.0 / kG)};
    for (int k = 1; k < 20; ++k)
        exact.push_back(exact.back() + 2.0 * std::pow(e, k) * v1 / kG);
    const double rest = std::sqrt(2.0 / kG) * (1.0 + 2.0 * e / (1.0 - e));
    for (const VariableStepMaker& c : VariableStepMethods()) {
        SCOPED_TRACE(c.name);
        CapturedMessages().clear();
        sim.ClearInstructions();
        ASSERT_EQ(cs().AllocateStates(2, 0, 0, 0), 1);
        cs().GetInitialValueVector()[0] = 1.0;
        cs().GetInitialValueVector()[1] = 0.0;
        double* pulse = Variable();
        double* bounced = Variable();
        Add(L"mov", Rate(0), State(1));
        Add(L"mov", Rate(1), Constant(-kG));
        Add(L"ev1", pulse, State(0));
        Add(L"mul", bounced, Constant(-e), State(1));
        Add(L"resint", State(1), pulse, bounced);
        std::unique_ptr<IntegrationMethod> m = c.make(&sim);
        if (auto* v = dynamic_cast<VariableStepFamily<ExplicitMethod>*>(m.get()))
            v->RelativeTolerance = v->AbsoluteTolerance = 1e-8;
        if (auto* v = dynamic_cast<VariableStepFamily<ImplicitMethod>*>(m.get()))
            v->RelativeTolerance = v->AbsoluteTolerance = 1e-8;
        sim.startTime = 0.0;
        sim.finishTime = 6.0;
        sim.SetIntegrationMethod(m.get());
        ASSERT_EQ(sim.InitializeRun(), 1);
        std::vector<double> bounces;
        int result = 1;
        for (int guard = 0; guard < 100000 && result == 1; ++guard) {
            const bool located = sim.EventPointPending() && sim.events[0]->located;
            result = sim.DoStep();
            if (located) bounces.push_back(sim.time);
        }
        EXPECT_EQ(result, 2);
        EXPECT_EQ(sim.time, 6.0);
        ASSERT_GE(bounces.size(), exact.size());
        for (size_t k = 0; k < exact.size(); ++k)
            EXPECT_NEAR(bounces[k], exact[k], 1e-4) << k;
        EXPECT_LT(bounces.back(), rest);
        EXPECT_LT(*State(0), 0.0) << "no bounce after the flights end";
        sim.SetIntegrationMethod(nullptr);
    }
}

// The same ball without an event function: its velocity is reset at every
// step that ends below the floor while falling. Once the flights are shorter
// than the steps, every step ends with a reset and every method starts
// afresh at every step; each must still get on at the pace of its steps
// (before, the BDF method began each start with its own estimate, some
// 1e-9 s, and took millions of steps for a second).
TEST_F(EventLocation, BallResetAtEveryStepEndsTheRunOfEveryVariableStepMethod) {
    const double e = 0.8;
    for (const VariableStepMaker& c : VariableStepMethods()) {
        SCOPED_TRACE(c.name);
        CapturedMessages().clear();
        sim.ClearInstructions();
        ASSERT_EQ(cs().AllocateStates(2, 0, 0, 0), 1);
        cs().GetInitialValueVector()[0] = 1.0;
        cs().GetInitialValueVector()[1] = 0.0;
        double* below = Variable();
        double* falling = Variable();
        double* both = Variable();
        double* bounced = Variable();
        Add(L"mov", Rate(0), State(1));
        Add(L"mov", Rate(1), Constant(-kG));
        Add(L"tlt", below, State(0), Constant(0.0));
        Add(L"tlt", falling, State(1), Constant(0.0));
        Add(L"and", both, below, falling);
        Add(L"mul", bounced, Constant(-e), State(1));
        Add(L"resint", State(1), both, bounced);
        std::unique_ptr<IntegrationMethod> m = c.make(&sim);
        if (auto* v = dynamic_cast<VariableStepFamily<ExplicitMethod>*>(m.get()))
            v->RelativeTolerance = v->AbsoluteTolerance = 1e-6;
        if (auto* v = dynamic_cast<VariableStepFamily<ImplicitMethod>*>(m.get()))
            v->RelativeTolerance = v->AbsoluteTolerance = 1e-6;
        sim.startTime = 0.0;
        sim.finishTime = 6.0;
        sim.SetIntegrationMethod(m.get());
        ASSERT_EQ(sim.InitializeRun(), 1);
        int result = 1;
        double highest = *State(0);
        for (int guard = 0; guard < 100000 && result == 1; ++guard) {
            result = sim.DoStep();
            highest = std::max(highest, *State(0));
        }
        EXPECT_EQ(result, 2);
        EXPECT_EQ(sim.time, 6.0);
        EXPECT_LE(highest, 1.0 + 1e-6) << "no bounce gains height";
        EXPECT_TRUE(CapturedTexts(kSimulatorWarning).empty());
        EXPECT_TRUE(CapturedTexts(kSimulatorError).empty());
        sim.SetIntegrationMethod(nullptr);
    }
}

TEST(SimulatorDiscreteOrder, SampledSystemsByOrderNumberTiesInTableOrder) {
    Simulator sim;
    const wchar_t* names[] = {L"first", L"second", L"third", L"triggered", L"gone"};
    DiscreteSystem* systems[5];
    for (int i = 0; i < 5; ++i) {
        const int index = sim.FindOrCreateDiscreteSystem(names[i], i == 3 ? 1 : 0);
        ASSERT_EQ(index, i);
        systems[i] = sim.GetDiscreteSystem(index);
    }
    systems[0]->orderNumber = 2;
    systems[1]->orderNumber = 1;
    systems[2]->orderNumber = 1;
    systems[3]->orderNumber = 0;
    sim.DeleteDiscreteSystem(4);
    sim.OrderDiscreteSystems();
    ASSERT_EQ(sim.orderedDiscreteSystems.GetCount(), 3);
    EXPECT_EQ(sim.orderedDiscreteSystems[0], systems[1]);
    EXPECT_EQ(sim.orderedDiscreteSystems[1], systems[2]);
    EXPECT_EQ(sim.orderedDiscreteSystems[2], systems[0]);
    // Rebuilding gives the same list.
    sim.OrderDiscreteSystems();
    EXPECT_EQ(sim.orderedDiscreteSystems.GetCount(), 3);
}
