// Event and trigger instructions: detection of state and time events, their
// firing and their part in taking a step back.

#include "engine/EventInstructions.h"

#include "KindSupport.h"
#include "engine/EngineMessages.h"
#include "engine/RunContext.h"

// Detects events in two ways: state events compare the sign of a function with its sign at the
// last accepted step, and time events compare a due time with the clock. Execute notes a detection
// and raises a pending flag in the simulator; a later Fire sets fired, which the next Execute
// turns into a pulse of 1.0 at the destination. AcceptStep and SaveEventTime keep the state that
// RestoreStep and RestoreEventTime return to when a step is taken back. The creators enter the
// instructions in the simulator's event lists and set eventsPresent.
bool EventCrosses(int direction, bool previousKnown, double previous, double current) {
    if (!previousKnown) return false;
    // Zero counts as positive. Going from 0.0 to -0.1 is a downward crossing and from -0.1 to 0.0
    // an upward one, while 0.1 to 0.0 is none.
    const int before = previous < 0.0 ? -1 : 1;
    const int after = current < 0.0 ? -1 : 1;
    switch (direction) {
    case kEventDownward:
        return before == 1 && after == -1;
    case kEventUpward:
        return before == -1 && after == 1;
    case kEventEitherWay:
        return before != after;
    default:
        return false;
    }
}

namespace {

// A restart source that is absent or greater than 0 makes the firing
// restart the integration method.
int RestartFromSource(const double* source) {
    return !source || *source > 0.0 ? 1 : 0;
}

} // namespace

// ---- State events ----

eventInstruction::eventInstruction(int index, double* d, double* a, double* b, RunContext* simulator,
                                   int direction, int trigger, const wchar_t* name)
    : Instruction(index, d, a, b), direction(direction), trigger(trigger), simulator(simulator), name(name) {
    minorSteps.SetGrowBy(1);
    // The restart source is read once, at creation; changing it during the run does not alter the
    // flag.
    restartFlag = RestartFromSource(b);
    previousTime = simulator ? simulator->startTime : 0.0;
}

eventInstruction::~eventInstruction() {
    ClearMinorSteps();
}

void eventInstruction::ClearMinorSteps() {
    minorSteps.DeleteAll();
}

int eventInstruction::Execute() {
    // The pulse must be written before fired is cleared further down. Forgetting the previous
    // value along with it keeps the jump caused by the event from being taken for another
    // crossing.
    if (destination) {
        if (fired) {
            *destination = 1.0;
            previousValue = 0.0;
            previousKnown = 0;
        } else {
            *destination = 0.0;
        }
    }
    if (simulator->majorStep) {
        currentValue = EventFunction();
        evaluated = 1;
    }
    // The evaluation right after events fired (or the run's first one)
    // starts afresh.
    if (simulator->initialising) {
        detected = 0;
        located = 0;
        fired = 0;
        // Marks the step as evaluated, so that AcceptStep keeps currentValue as the first value to
        // compare with.
        evaluationStep = simulator->stepCount;
        return index + 1;
    }
    // Cleared at major steps only, so the pulse also lasts through minor evaluations that come
    // before the next major one.
    if (simulator->majorStep) fired = 0;
    if (simulator->lastAcceptedTime > previousTime) {
        // The event was not evaluated at the step start: no value to compare.
        detected = 0;
        previousValue = 0.0;
        previousKnown = 0;
        // With previousKnown at 0 no crossing can be found in this call; comparison resumes once
        // AcceptStep has stored a value.
        DetectCrossing(simulator->majorStep);
    } else if (!detected) {
        DetectCrossing(simulator->majorStep);
    }
    // Must follow DetectCrossing, which needs the step of the evaluation before this one to
    // recognise a gap.
    if (simulator->majorStep) evaluationStep = simulator->stepCount;
    return index + 1;
}

// Notes a crossing at major steps only. The gap test allows consecutive steps: a last evaluation
// in step 4 passes at stepCount 5 but is refused at stepCount 6.
void eventInstruction::DetectCrossing(int majorStep) {
    // Not evaluated in the previous step: the previous value is not its own.
    if (evaluationStep + 1 < simulator->stepCount) return;
    if (!EventCrosses(direction, previousKnown != 0, previousValue, EventFunction())) return;
    if (majorStep != 1) return;
    detected = 1;
    simulator->stateEventPending = 1;
    // For the trigger kinds operand2 holds the number of the discrete system, truncated to an
    // integer. The same operand supplied restartFlag at construction.
    if (trigger && operand2) simulator->TriggerDiscreteSystem(Trunc32(*operand2));
    detectionTime = simulator->time;
    ClearMinorSteps();
}

void eventInstruction::KeepPreviousValue() {
    valueCopy = previousValue;
}

// Works from the value stored at the last major evaluation, whereas DetectCrossing evaluates the
// function afresh.
int eventInstruction::HasCrossed() const {
    return EventCrosses(direction, previousKnown != 0, previousValue, currentValue) ? 1 : 0;
}

// Ends the detection and returns whether the integration method has to restart. locatedAhead is
// moved into crossingFired before it is cleared, because AcceptStep uses it with the firing time
// to discard the value from before the crossing.
int eventInstruction::Fire() {
    fired = 1;
    detected = 0;
    located = 0;
    crossingFired = locatedAhead;
    crossingFiredTime = simulator->time;
    locatedAhead = 0;
    if (destination) *destination = 1.0;
    return restartFlag;
}

double eventInstruction::GetSlope() const {
    if (detectionTime == previousTime) return 0.0;
    return (currentValue - previousValue) / (detectionTime - previousTime);
}

// Clears the state of a run but leaves restartFlag, which comes from the creation operands. With
// previousKnown at 0, a value must be accepted before a crossing can be found.
int eventInstruction::ResetRun() {
    currentValue = 0.0;
    previousValue = 0.0;
    previousKnown = 0;
    previousTime = 0.0;
    estimatedTime = 0.0;
    valueCopy = 0.0;
    detected = 0;
    located = 0;
    fired = 0;
    savedDetected = 0;
    evaluationStep = 0;
    locatedAhead = 0;
    crossingFired = 0;
    crossingFiredTime = 0.0;
    return 0;
}

// Chooses what the next step compares with. The stored value is used only if the event was
// evaluated in this step and did not just fire ahead of its crossing; otherwise the previous value
// is marked unknown.
void eventInstruction::AcceptStep() {
    if (crossingFired && !(simulator->time > crossingFiredTime)) {
        // Fired ahead of its crossing: no value to compare in the next step.
        previousValue = 0.0;
        previousKnown = 0;
        previousTime = simulator->time;
    } else if (evaluationStep < simulator->stepCount) {
        previousValue = 0.0;
        previousKnown = 0;
        previousTime = 0.0;
    } else {
        previousValue = currentValue;
        previousKnown = 1;
        previousTime = simulator->time;
    }
    // Comes after the test above, so the firing mark still applies to a step accepted at the
    // firing time itself and lapses when the clock has moved past it.
    if (simulator->time > crossingFiredTime) crossingFired = 0;
    savedDetected = detected;
}

// Returns to what the last AcceptStep stored, so a crossing detected in the abandoned step is
// forgotten and can be found again.
void eventInstruction::RestoreStep() {
    currentValue = previousValue;
    detected = savedDetected;
}

evtInstruction::evtInstruction(int index, double* d, RunContext* simulator)
    : eventInstruction(index, d, nullptr, nullptr, simulator, kEventDownward, 0, L"evt") {
    restartFlag = 1;
}

// Differs from the base version in leaving the destination untouched at the moment of firing.
int evtInstruction::Fire() {
    fired = 1;
    detected = 0;
    located = 0;
    crossingFired = locatedAhead;
    crossingFiredTime = simulator->time;
    locatedAhead = 0;
    return restartFlag;
}

// ---- Time events ----

timeEventInstruction::timeEventInstruction(int index, double* d, double* a, double* b, RunContext* simulator,
                                           int trigger, const wchar_t* name)
    : Instruction(index, d, a, b), trigger(trigger), restartFlag(RestartFromSource(b)), simulator(simulator),
      name(name) {}

void timeEventInstruction::WritePulse() {
    if (!destination) return;
    if (fired) {
        *destination = 1.0;
        // Minor evaluations repeat the 1.0; the first major evaluation writes it once more and
        // then ends the pulse.
        if (simulator->majorStep) fired = 0;
    } else {
        *destination = 0.0;
    }
}

// An event is due when it lies after the last accepted time and no later than now. From 1.0 to
// 1.5, an event at 1.2 or 1.5 is due and one at 1.0 is not, unless 1.0 is the start time. The
// pending flag stops a second detection before Fire.
bool timeEventInstruction::DetectDue(bool checkLastFiring) {
    if (!simulator->majorStep || pending) return false;
    if (eventTime > simulator->time) return false;
    // An event at the very start of the run is caught by the first step.
    if (!(eventTime > simulator->lastAcceptedTime || simulator->lastAcceptedTime == simulator->startTime))
        return false;
    // Keeps an event time that has already fired from being detected again while the operand still
    // holds it.
    if (checkLastFiring && !(eventTime > lastFiringTime)) return false;
    pending = 1;
    simulator->timeEventPending = 1;
    return true;
}

int timeEventInstruction::Execute() {
    WritePulse();
    if (simulator->majorStep) eventTime = *operand1;
    // A last firing before the start lets an event at exactly startTime pass the check in
    // DetectDue: with start 0 the comparison is 0 against -1.
    if (simulator->initialEvaluationPending) lastFiringTime = simulator->startTime - 1.0;
    if (simulator->initialising) {
        pending = 0;
        return index + 1;
    }
    // DetectDue returns true only on a new detection, so the discrete system is triggered once per
    // detection and not at each evaluation while the event is pending.
    if (DetectDue(true) && trigger && operand2) simulator->TriggerDiscreteSystem(Trunc32(*operand2));
    return index + 1;
}

void timeEventInstruction::SaveEventTime() {
    if (internal) return;
    savedEventTime = eventTime;
    savedPending = pending;
}

void timeEventInstruction::RestoreEventTime() {
    if (internal) return;
    eventTime = savedEventTime;
    pending = savedPending;
}

// Other events can cause a firing at an earlier time. In that case there is no pulse, but pending
// is still cleared, so the event can be detected again when its time comes.
int timeEventInstruction::Fire() {
    if (simulator->time >= eventTime) {
        fired = 1;
        lastFiringTime = simulator->time;
    }
    pending = 0;
    return restartFlag;
}

frequencyEventInstruction::frequencyEventInstruction(int index, double* d, double* period, double* offset,
                                                     RunContext* simulator, int trigger, const wchar_t* name)
    : timeEventInstruction(index, d, period, offset, simulator, trigger, name) {
    // The base constructor derived the flag from operand2, which is the offset here; an offset of
    // 0.0 would have turned the restart off.
    restartFlag = 1;
}

int frequencyEventInstruction::Execute() {
    if (simulator->initialEvaluationPending) {
        periodCount = 0;
        // Written as a negated comparison so that a NaN period is refused along with zero and
        // negative ones.
        if (!(*operand1 > 0.0)) return ReportRuntimeError(simulator, lineNumber, L"FrequencyEventLargerZero");
    }
    WritePulse();
    // Computed from the count rather than by adding periods, so rounding errors do not build up.
    // With start 0, period 0.5, offset 0.1 and count 3, the event time is 1.6.
    eventTime = periodCount * *operand1 + simulator->startTime;
    if (Offset()) eventTime += *Offset();
    // At count 0 this refuses a negative offset; an offset of 0 passes.
    if (eventTime < simulator->startTime)
        return ReportRuntimeError(simulator, lineNumber, L"FrequencyEventOffsetLargerZero");
    if (simulator->initialising) {
        pending = 0;
        return index + 1;
    }
    // The last firing needs no check, because Fire raises periodCount and the event time then
    // moves on by a period.
    DetectDue(false);
    return index + 1;
}

// The count advances only when the event time has been reached; a call before that leaves the same
// event to be detected later.
int frequencyEventInstruction::Fire() {
    if (!(eventTime > simulator->time)) {
        fired = 1;
        lastFiringTime = simulator->time;
        ++periodCount;
    }
    pending = 0;
    return 1;
}

// ---- Creators ----

namespace {

// Only operand 1 is required; the destination and operand 2 may be null, and the instruction tests
// them before use. On failure nothing is registered.
Instruction* CreateStateEvent(int index, double* d, double* a, double* b, RunContext* simulator,
                              const wchar_t* name, int direction, int trigger) {
    if (!simulator || !OperandsGiven(d, a, b, kUsesOperand1, name, simulator)) return nullptr;
    eventInstruction* instruction = new eventInstruction(index, d, a, b, simulator, direction, trigger, name);
    simulator->events.Add(instruction);
    simulator->eventsPresent = 1;
    return instruction;
}

Instruction* RegisterTimeEvent(timeEventInstruction* instruction, RunContext* simulator) {
    simulator->timeEvents.Add(instruction);
    simulator->eventsPresent = 1;
    return instruction;
}

} // namespace

// The kind gives both the function name and the wide-string name, so the two cannot drift apart:
// ev1 yields Create_ev1 and L"ev1".
#define VELTRA_STATE_EVENT_CREATOR(kind, direction, trigger)                                                 \
    Instruction* Create_##kind(int index, double* d, double* a, double* b, RunContext* simulator) {           \
        return CreateStateEvent(index, d, a, b, simulator, L## #kind, direction, trigger);                   \
    }

VELTRA_STATE_EVENT_CREATOR(rst, kEventDownward, 0)
VELTRA_STATE_EVENT_CREATOR(ev1, kEventDownward, 0)
VELTRA_STATE_EVENT_CREATOR(ev2, kEventUpward, 0)
VELTRA_STATE_EVENT_CREATOR(ev3, kEventEitherWay, 0)
VELTRA_STATE_EVENT_CREATOR(triggerDown, kEventDownward, 1)
VELTRA_STATE_EVENT_CREATOR(triggerUp, kEventUpward, 1)
VELTRA_STATE_EVENT_CREATOR(trigger, kEventEitherWay, 1)

#undef VELTRA_STATE_EVENT_CREATOR

Instruction* Create_evt(int index, double* d, double*, double*, RunContext* simulator) {
    // Does not go through CreateStateEvent, which insists on an operand 1 that this kind does not
    // have.
    if (!simulator) return nullptr;
    evtInstruction* instruction = new evtInstruction(index, d, simulator);
    simulator->events.Add(instruction);
    simulator->eventsPresent = 1;
    return instruction;
}

Instruction* Create_timeEvent(int index, double* d, double* a, double* b, RunContext* simulator) {
    if (!simulator || !OperandsGiven(d, a, b, kUsesOperand1, L"timeEvent", simulator)) return nullptr;
    return RegisterTimeEvent(new timeEventInstruction(index, d, a, b, simulator, 0, L"timeEvent"), simulator);
}

Instruction* Create_timeTrigger(int index, double* d, double* a, double* b, RunContext* simulator) {
    if (!simulator || !OperandsGiven(d, a, b, kUsesOperand1, L"timeTrigger", simulator)) return nullptr;
    return RegisterTimeEvent(new timeEventInstruction(index, d, a, b, simulator, 1, L"timeTrigger"), simulator);
}

Instruction* Create_frequencyEvent(int index, double* d, double* a, double* b, RunContext* simulator) {
    if (!simulator || !OperandsGiven(d, a, b, kUsesOperand1, L"frequencyEvent", simulator)) return nullptr;
    return RegisterTimeEvent(new frequencyEventInstruction(index, d, a, b, simulator, 0, L"frequencyEvent"),
                             simulator);
}

// The trigger flag of the periodic kind names no discrete system; it
// behaves as frequencyEvent.
Instruction* Create_frequencyTrigger(int index, double* d, double* a, double* b, RunContext* simulator) {
    if (!simulator || !OperandsGiven(d, a, b, kUsesOperand1, L"frequencyTrigger", simulator)) return nullptr;
    return RegisterTimeEvent(
        new frequencyEventInstruction(index, d, a, b, simulator, 1, L"frequencyTrigger"), simulator);
}
