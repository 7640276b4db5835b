#include <memory>
#include <string>
#include <vector>

#include "testing/engine/InstructionKindTestSupport.h"
#include "engine/DiscreteSystem.h"
#include "engine/EventInstructions.h"

TEST(EventDirection, RulesIncludingValuesThatAreExactlyZero) {
    struct Case {
        int direction;
        double previous, current;
        bool crosses;
    };
    const Case cases[] = {
        {kEventDownward, 2.0, -1.0, true},
        {kEventDownward, -2.0, 1.0, false},
        {kEventDownward, 2.0, 0.0, false}, // 0 counts as positive
        {kEventDownward, 2.0, -0.0, false},
        {kEventDownward, 0.0, -1.0, true}, // from the function's own 0
        {kEventDownward, -0.0, -1.0, true},
        {kEventDownward, 1.0, 3.0, false},
        {kEventUpward, -2.0, 1.0, true},
        {kEventUpward, -2.0, 0.0, true},
        {kEventUpward, 2.0, -1.0, false},
        {kEventUpward, 0.0, 1.0, false},
        {kEventEitherWay, 2.0, -1.0, true},
        {kEventEitherWay, -2.0, 1.0, true},
        {kEventEitherWay, -2.0, 0.0, true},
        {kEventEitherWay, 2.0, 0.0, false},
        {kEventEitherWay, 0.0, -1.0, true},
        {kEventEitherWay, -1.0, -3.0, false},
        {7, 2.0, -1.0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.direction << ": " << c.previous << " -> " << c.current);
        EXPECT_EQ(EventCrosses(c.direction, true, c.previous, c.current), c.crosses);
        // Without a previous value nothing crosses.
        EXPECT_FALSE(EventCrosses(c.direction, false, c.previous, c.current));
    }
}

class EventKinds : public InstructionKindTest {
protected:
    eventInstruction* State(const wchar_t* name, double* d, double* a, double* b = nullptr) {
        made.push_back(Make(name, d, a, b));
        return dynamic_cast<eventInstruction*>(made.back().get());
    }
    timeEventInstruction* Timed(const wchar_t* name, double* d, double* a, double* b = nullptr) {
        made.push_back(Make(name, d, a, b));
        return dynamic_cast<timeEventInstruction*>(made.back().get());
    }
    // An evaluation at an accepted point (major step, no restart).
    int Major(Instruction* instruction) {
        sim.majorStep = 1;
        sim.initialising = 0;
        sim.initialEvaluationPending = 0;
        return instruction->ExecuteChecked(&sim);
    }
    // The run's first evaluation: a restart at the start time.
    int Initial(Instruction* instruction) {
        sim.time = sim.startTime;
        sim.lastAcceptedTime = sim.startTime;
        sim.majorStep = 1;
        sim.initialising = 1;
        sim.initialEvaluationPending = 1;
        const int next = instruction->ExecuteChecked(&sim);
        sim.initialising = 0;
        sim.initialEvaluationPending = 0;
        return next;
    }
    // A step to time t with the event function's value f at its end.
    void StepTo(eventInstruction* e, double* f, double t, double value) {
        sim.time = t;
        *f = value;
        Major(e);
    }
    void Accept(eventInstruction* e) {
        e->AcceptStep();
        sim.lastAcceptedTime = sim.time;
        ++sim.stepCount;
    }

    std::vector<std::unique_ptr<Instruction>> made;
};

TEST_F(EventKinds, CreatorsRegisterSetRestartFlagsAndNames) {
    struct Case {
        const wchar_t* name;
        bool timed;
        int direction; // state kinds
        int trigger;
        const wchar_t* written;
    };
    const Case cases[] = {
        {L"rst", false, kEventDownward, 0, L"rst"},
        {L"ev1", false, kEventDownward, 0, L"ev1"},
        {L"ev2", false, kEventUpward, 0, L"ev2"},
        {L"ev3", false, kEventEitherWay, 0, L"ev3"},
        {L"triggerDown", false, kEventDownward, 1, L"triggerDown"},
        {L"triggerUp", false, kEventUpward, 1, L"triggerUp"},
        {L"trigger", false, kEventEitherWay, 1, L"trigger"},
        {L"timeEvent", true, 0, 0, L"timeEvent"},
        {L"timeTrigger", true, 0, 1, L"timeTrigger"},
    };
    int states = 0, timed = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Restart source: absent or positive restarts, 0 or negative not.
        for (double* source : {static_cast<double*>(nullptr), Value(0.5), Value(0.0), Value(-1.0)}) {
            const int restart = !source || *source > 0.0 ? 1 : 0;
            sim.eventsPresent = 0;
            if (c.timed) {
                timeEventInstruction* e = Timed(c.name, Value(0), Value(1), source);
                ASSERT_NE(e, nullptr);
                EXPECT_EQ(e->GetRestartFlag(), restart);
                EXPECT_EQ(e->trigger, c.trigger);
                EXPECT_STREQ(e->GetName(), c.written);
                EXPECT_EQ(sim.timeEvents[timed++], e);
            } else {
                eventInstruction* e = State(c.name, Value(0), Value(1), source);
                ASSERT_NE(e, nullptr);
                EXPECT_EQ(e->GetRestartFlag(), restart);
                EXPECT_EQ(e->direction, c.direction);
                EXPECT_EQ(e->trigger, c.trigger);
                EXPECT_STREQ(e->GetName(), c.written);
                EXPECT_EQ(sim.events[states++], e);
            }
            EXPECT_EQ(sim.eventsPresent, 1);
        }
    }

    // evt has no operands and always restarts; the periodic kinds always
    // restart; an internal time event has no name.
    eventInstruction* evt = State(L"evt", Value(0), Value(1), Value(0));
    ASSERT_NE(evt, nullptr);
    EXPECT_EQ(evt->operand1, nullptr);
    EXPECT_EQ(evt->GetRestartFlag(), 1);
    EXPECT_STREQ(evt->GetName(), L"evt");
    for (const wchar_t* name : {L"frequencyEvent", L"frequencyTrigger"}) {
        timeEventInstruction* f = Timed(name, Value(0), Value(1), Value(-3));
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->GetRestartFlag(), 1);
        EXPECT_STREQ(f->GetName(), name);
    }
    timeEventInstruction* internal = Timed(L"timeEvent", nullptr, Value(1));
    internal->SetInternal();
    EXPECT_EQ(internal->GetName(), nullptr);

    // Kinds that need an event function or a time refuse without one.
    for (const wchar_t* name : {L"ev1", L"trigger", L"timeEvent", L"frequencyEvent"}) {
        ClearReports();
        EXPECT_EQ(Make(name, Value(0), nullptr), nullptr) << name;
        EXPECT_EQ(LastError(), std::wstring(L"Missing operand in \"") + name + L"\" instruction... ignoring instruction");
    }
}

TEST_F(EventKinds, StateEventDetectsItsCrossingAtMajorEvaluationsOnly) {
    double pulse = 5, f = 1;
    eventInstruction* e = State(L"ev1", &pulse, &f);
    ASSERT_EQ(Initial(e), 2);
    EXPECT_EQ(pulse, 0);
    Accept(e);
    EXPECT_EQ(e->previousValue, 1);

    // An intermediate stage below zero is not a detection.
    sim.majorStep = 0;
    f = -1;
    sim.time = 0.05;
    e->ExecuteChecked(&sim);
    EXPECT_EQ(e->detected, 0);
    EXPECT_EQ(sim.stateEventPending, 0);

    StepTo(e, &f, 0.1, 0.5);
    EXPECT_EQ(e->detected, 0);
    Accept(e);
    StepTo(e, &f, 0.2, -0.5);
    EXPECT_EQ(e->detected, 1);
    EXPECT_EQ(sim.stateEventPending, 1);
    EXPECT_EQ(e->detectionTime, 0.2);
    EXPECT_EQ(e->GetValue(), -0.5);
    EXPECT_DOUBLE_EQ(e->GetSlope(), -10.0); // (-0.5 - 0.5) / (0.2 - 0.1)
    EXPECT_EQ(e->HasCrossed(), 1);

    // Taking the step back restores the value and the detected flag of the
    // step start.
    e->RestoreStep();
    EXPECT_EQ(e->currentValue, 0.5);
    EXPECT_EQ(e->detected, 0);

    // Firing: the pulse is written at once and by the next evaluation, which
    // forgets the previous value; the one after writes 0 again.
    StepTo(e, &f, 0.2, -0.5);
    e->located = 1;
    EXPECT_EQ(e->Fire(), 1);
    EXPECT_EQ(pulse, 1);
    EXPECT_EQ(e->detected, 0);
    EXPECT_EQ(e->located, 0);
    Major(e);
    EXPECT_EQ(pulse, 1);
    EXPECT_EQ(e->previousValue, 0);
    EXPECT_EQ(e->fired, 0);
    Major(e);
    EXPECT_EQ(pulse, 0);
}

TEST_F(EventKinds, ExactZeroesAndFirstEvaluations) {
    struct Case {
        const wchar_t* name;
        double before, after;
        int detected;
    };
    const Case cases[] = {
        {L"ev1", 2.0, 0.0, 0},  // down to exactly 0: not a downward crossing
        {L"ev2", -2.0, 0.0, 1}, // up to exactly 0: an upward crossing
        {L"ev3", 0.0, -1.0, 1}, // on from the function's own 0 (positive)
        {L"ev1", 0.0, -1.0, 1},
        {L"ev2", 0.0, 1.0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.before << " -> " << c.after);
        sim.stepCount = 0;
        sim.stateEventPending = 0;
        double f = c.before;
        eventInstruction* e = State(c.name, nullptr, &f);
        Initial(e);
        Accept(e);
        StepTo(e, &f, 0.1, c.after);
        EXPECT_EQ(e->detected, c.detected);
        EXPECT_EQ(sim.stateEventPending, c.detected);
    }

    // After ResetRun there is no previous value: the first step cannot report
    // a crossing.
    double f = 1;
    eventInstruction* e = State(L"ev1", nullptr, &f);
    e->ResetRun();
    sim.stepCount = 0;
    sim.stateEventPending = 0;
    sim.lastAcceptedTime = 0;
    StepTo(e, &f, 0.1, -1);
    EXPECT_EQ(e->detected, 0);

    // An event that was not evaluated in the previous step forgets its
    // values when the step is accepted.
    e->evaluationStep = 0;
    sim.stepCount = 3;
    e->AcceptStep();
    EXPECT_EQ(e->previousValue, 0);
    EXPECT_EQ(e->previousTime, 0);
}

// A run of more than 2^31 steps counts on, and its events are detected as
// before (the count went negative there, an overflow of a 32-bit int).
TEST_F(EventKinds, EventsAreDetectedPastTwoToTheThirtyFirstSteps) {
    double f = 1;
    sim.stepCount = INT32_MAX;
    sim.stateEventPending = 0;
    eventInstruction* e = State(L"ev1", nullptr, &f);
    Initial(e);
    Accept(e);
    EXPECT_EQ(sim.stepCount, int64_t{INT32_MAX} + 1);
    StepTo(e, &f, 0.1, 0.5);
    EXPECT_EQ(e->detected, 0);
    Accept(e);
    StepTo(e, &f, 0.2, -1.0);
    EXPECT_EQ(e->detected, 1);
    EXPECT_EQ(sim.stateEventPending, 1);
}

TEST_F(EventKinds, TriggersWakeTheDiscreteSystemOfTheirIndex) {
    for (const wchar_t* name : {L"first", L"second", L"third"})
        sim.FindOrCreateDiscreteSystem(name, 1);
    double f = 1, index = 2.9, outside = 7;
    eventInstruction* e = State(L"triggerDown", nullptr, &f, &index);
    eventInstruction* lost = State(L"trigger", nullptr, &f, &outside);
    Initial(e);
    Initial(lost);
    lost->AcceptStep();
    Accept(e);
    StepTo(e, &f, 0.1, -1);
    Major(lost); // an index outside the list triggers nothing
    EXPECT_EQ(sim.GetDiscreteSystem(0)->triggered, 0);
    EXPECT_EQ(sim.GetDiscreteSystem(1)->triggered, 0);
    EXPECT_EQ(sim.GetDiscreteSystem(2)->triggered, 1);

    // A time trigger does the same when its time comes.
    double when = 0.15;
    double zero = 0;
    timeEventInstruction* t = Timed(L"timeTrigger", nullptr, &when, &zero);
    Initial(t);
    sim.lastAcceptedTime = 0.1;
    sim.time = 0.2;
    Major(t);
    EXPECT_EQ(t->pending, 1);
    EXPECT_EQ(sim.timeEventPending, 1);
    EXPECT_EQ(sim.GetDiscreteSystem(0)->triggered, 1);
}

TEST_F(EventKinds, TimeEventSchedule) {
    double pulse = 3, when = 0.0, noRestart = 0;
    timeEventInstruction* e = Timed(L"timeEvent", &pulse, &when, &noRestart);
    EXPECT_EQ(e->GetRestartFlag(), 0);
    Initial(e);
    EXPECT_EQ(e->lastFiringTime, -1.0);
    EXPECT_EQ(e->pending, 0) << "the run's first evaluation only reads the time";

    // An event at the start time is caught by the first step.
    sim.time = 0.1;
    Major(e);
    EXPECT_EQ(e->pending, 1);
    EXPECT_EQ(sim.timeEventPending, 1);
    sim.time = 0.0;
    EXPECT_EQ(e->Fire(), 0) << "fires without restarting";
    EXPECT_EQ(e->fired, 1);
    EXPECT_EQ(e->pending, 0);
    EXPECT_EQ(e->lastFiringTime, 0.0);
    Major(e);
    EXPECT_EQ(pulse, 1);
    Major(e);
    EXPECT_EQ(pulse, 0);

    // Not again at the time it fired.
    sim.timeEventPending = 0;
    sim.lastAcceptedTime = 0.0;
    sim.time = 0.1;
    Major(e);
    EXPECT_EQ(e->pending, 0);

    // A later time: due only once the step reaches it, and only when it lies
    // after the step start.
    when = 0.35;
    sim.lastAcceptedTime = 0.2;
    sim.time = 0.3;
    Major(e);
    EXPECT_EQ(e->pending, 0);
    e->SaveEventTime();
    sim.time = 0.4;
    Major(e);
    EXPECT_EQ(e->pending, 1);
    e->RestoreEventTime(); // the step is taken back
    EXPECT_EQ(e->pending, 0);
    // Fire before the time leaves the event waiting for its time.
    sim.time = 0.3;
    e->pending = 1;
    e->Fire();
    EXPECT_EQ(e->fired, 0);
    EXPECT_EQ(e->pending, 0);
    sim.lastAcceptedTime = 0.4;
    sim.time = 0.5;
    Major(e);
    EXPECT_EQ(e->pending, 0) << "the time lies before the step start";

    // An internal event keeps nothing for a rollback.
    timeEventInstruction* internal = Timed(L"timeEvent", nullptr, &when);
    internal->SetInternal();
    internal->pending = 1;
    internal->SaveEventTime();
    internal->pending = 0;
    internal->RestoreEventTime();
    EXPECT_EQ(internal->pending, 0);
}

TEST_F(EventKinds, FrequencyEventTimesAndErrors) {
    struct Case {
        double period;
        double* offset;
        std::vector<double> times;
    };
    double half = 0.5;
    const Case cases[] = {
        {1.0, nullptr, {0.0, 1.0, 2.0, 3.0}},
        {1.0, &half, {0.5, 1.5, 2.5, 3.5}},
    };
    for (const Case& c : cases) {
        double pulse = 0, period = c.period;
        timeEventInstruction* f = Timed(L"frequencyEvent", &pulse, &period, c.offset);
        Initial(f);
        for (double expected : c.times) {
            EXPECT_EQ(f->GetEventTime(), expected);
            sim.time = expected;
            EXPECT_EQ(f->Fire(), 1);
            EXPECT_EQ(f->fired, 1);
            Major(f); // the pulse, then the next period
            EXPECT_EQ(pulse, 1);
        }
    }

    struct ErrorCase {
        double period, offset;
        const wchar_t* text;
    };
    const ErrorCase errors[] = {
        {0.0, 0.0, L"Frequency Event should have a value larger than zero"},
        {-1.0, 0.0, L"Frequency Event should have a value larger than zero"},
        {1.0, -0.5, L"Offset in Frequency Event should have a value larger than zero"},
    };
    for (const ErrorCase& c : errors) {
        SCOPED_TRACE(c.text);
        ClearReports();
        double period = c.period, offset = c.offset;
        timeEventInstruction* f = Timed(L"frequencyEvent", nullptr, &period, &offset);
        EXPECT_EQ(Initial(f), 0);
        EXPECT_EQ(LastError(), c.text);
        ExpectRunStoppedAt7();
    }

    // Firings past the 32-bit range (a 1 ms period after 24.9 days) keep
    // their times.
    ClearReports();
    double pulse = 0, period = 1e-3;
    auto* f = static_cast<frequencyEventInstruction*>(Timed(L"frequencyEvent", &pulse, &period));
    Initial(f);
    f->periodCount = INT32_MAX;
    EXPECT_EQ(Major(f), 2);
    sim.time = f->GetEventTime();
    EXPECT_EQ(f->Fire(), 1);
    EXPECT_EQ(Major(f), 2);
    EXPECT_EQ(f->GetEventTime(), 2147483648.0 * 1e-3);
    EXPECT_TRUE(Errors().empty());
}
