// Event and trigger instructions: where something discontinuous happens in
// a run, so that the integration can stop exactly there, let the model react
// and restart.
//
//   rst ev1     state event: D pulse, A event function, B restart source;
//   ev2 ev3     crossing of zero downward (rst, ev1), upward (ev2), either
//               way (ev3)
//   triggerDown state events that also trigger discrete system trunc32(B)
//   triggerUp   (downward, upward, either way)
//   trigger
//   evt         state event without an event function (never crosses by
//               itself); always restarts
//   timeEvent   time event at the time held by A; B restart source
//   timeTrigger time event that also triggers discrete system trunc32(B)
//   frequencyEvent    periodic time event: A period, B offset (may be
//   frequencyTrigger  absent); fires at start + k x period + offset
//
// The destination, when given, carries a pulse: 1 in the evaluation that
// follows the firing of the event, 0 otherwise. A restart source that is
// absent or greater than 0 when the event is created makes its firing
// restart the integration method.
//
// The creators register state events in the simulator's state-event list
// and time events in its time-event list (not owning; the blocks own the
// instructions) and set the simulator's events-present flag. The simulator
// drives detection (Execute at major evaluations), localisation inside a
// step (Simulator::LocateEvents) and firing (Simulator::ApplyEventActions).
//
// A state event sets the simulator's state-event-pending flag when it sees
// its crossing; a time event sets the time-event-pending flag when its time
// has come within the current step.
#pragma once

#include <cstdint>

#include "engine/Instruction.h"
#include "foundation/MyArray.h"

class RunContext;

// Crossing directions of the state events.
enum EventDirection : int32_t {
    kEventDownward = 0,
    kEventUpward = 1,
    kEventEitherWay = 2,
};

// The direction rule between two values of an event function: the sign of a
// value is -1 below 0 and +1 otherwise (0 counts as positive). Without a
// previous value (`previousKnown` false: none evaluated yet, or forgotten
// after a firing or a step without evaluation) nothing crosses. True when
// the rule of the direction holds.
bool EventCrosses(int direction, bool previousKnown, double previous, double current);

// A point of an event function between two major evaluations.
struct minorStepEvent {
    double time = 0.0;
    double value = 0.0;
};

class eventInstruction : public Instruction {
public:
    // `name` is the kind's mnemonic (the text form writes it back).
    eventInstruction(int index, double* d, double* a, double* b, RunContext* simulator, int direction,
                     int trigger, const wchar_t* name);
    ~eventInstruction() override;
    int Execute() override;
    const wchar_t* GetName() const override { return name; }

    // The crossing test of Execute; acts only at a major evaluation.
    virtual void DetectCrossing(int majorStep);
    // value copy := previous value.
    virtual void KeepPreviousValue();
    // 1 when the direction rule holds between the previous and the current
    // value.
    virtual int HasCrossed() const;
    // Marks the event fired, writes the pulse; the restart flag.
    virtual int Fire();
    // (current - previous value) / (detection time - previous time); 0 when
    // the two times are equal.
    virtual double GetSlope() const;
    virtual double GetValue() const { return currentValue; }
    virtual int GetRestartFlag() const { return restartFlag; }
    virtual void SetRestartFlag(int flag) { restartFlag = flag; }
    // Forgets everything of an earlier run; 0.
    virtual int ResetRun();

    // After every accepted step: the current value becomes the previous one
    // (or both are forgotten when the event was not evaluated in the step).
    void AcceptStep();
    // When a step is taken back.
    void RestoreStep();

    // The event function now: operand 1, or 0 for a kind without one.
    double EventFunction() const { return operand1 ? *operand1 : 0.0; }

    // Fields in record order.
    MyArray<minorStepEvent*> minorSteps; // owning
    int32_t direction;
    int32_t fired = 0;
    int32_t trigger;
    int32_t restartFlag = 1;
    double valueCopy = 0.0;
    RunContext* simulator; // not owning
    double previousValue = 0.0;
    double previousTime = 0.0;
    double estimatedTime = 0.0;
    // Localisation values (Simulator::LocateEvents).
    double leftValue = 0.0;
    double trialValue = 0.0;
    double rightValue = 0.0;
    double nextEstimate = 0.0;
    double leftSlope = 0.0;
    double rightSlope = 0.0;
    double weightedSlope = 0.0;
    int64_t evaluationStep = 0; // the run's step count at the last major evaluation
    int32_t savedDetected = 0;
    double detectionTime = 0.0;
    int32_t detected = 0;
    int32_t located = 0;
    double currentValue = 0.0;
    int32_t evaluated = 0;
    // Located within the event epsilon of its estimated crossing before its
    // function has crossed (Simulator::LocateEvents): its firing stands for
    // the crossing that the next step sees.
    int32_t locatedAhead = 0;
    // Set by such a firing, at its time: the accepted points at that time
    // keep no previous value, so that the crossing the firing stood for
    // does not fire again in the step after them.
    int32_t crossingFired = 0;
    double crossingFiredTime = 0.0;
    // The previous value is the event function's own at the previous
    // accepted point. It is 0 also where there is none; a function that is
    // exactly 0 there still crosses when it goes on below 0.
    int32_t previousKnown = 0;

protected:
    void ClearMinorSteps();

    const wchar_t* name;
};

// The state event without an event function ("evt"): fires without writing
// its destination.
class evtInstruction : public eventInstruction {
public:
    evtInstruction(int index, double* d, RunContext* simulator);
    int Fire() override;
};

class timeEventInstruction : public Instruction {
public:
    timeEventInstruction(int index, double* d, double* a, double* b, RunContext* simulator, int trigger,
                         const wchar_t* name);
    int Execute() override;
    // Null for an internal event, so that text dumps leave it out.
    const wchar_t* GetName() const override { return internal ? nullptr : name; }

    // Unless internal: saved event time and pending flag := current ones,
    // and back.
    virtual void SaveEventTime();
    virtual void RestoreEventTime();
    virtual void SetInternal() { internal = 1; }
    virtual int GetRestartFlag() const { return restartFlag; }
    virtual void SetRestartFlag(int flag) { restartFlag = flag; }
    virtual double GetEventTime() const { return eventTime; }
    // Fires when the current time has reached the event time; the pending
    // flag is cleared either way. The restart flag.
    virtual int Fire();

    // Fields in record order.
    int32_t trigger;
    int32_t fired = 0;
    double eventTime = 0.0;
    double lastFiringTime = 0.0;
    int32_t internal = 0;
    int32_t restartFlag = 1;
    RunContext* simulator; // not owning
    int32_t pending = 0;
    double savedEventTime = 0.0;
    int32_t savedPending = 0;

protected:
    // The pulse: 1 while fired (cleared by a major evaluation), else 0.
    void WritePulse();
    // Marks the event pending when its time has come within the current
    // step; `checkLastFiring` also asks that it has not fired at that time.
    bool DetectDue(bool checkLastFiring);

    const wchar_t* name;
};

class frequencyEventInstruction : public timeEventInstruction {
public:
    frequencyEventInstruction(int index, double* d, double* period, double* offset, RunContext* simulator,
                              int trigger, const wchar_t* name);
    int Execute() override;
    int Fire() override;

    // The offset (operand 2), null when absent.
    double* Offset() const { return operand2; }

    // 64 bits: a short period over a long run passes 2^31 firings.
    int64_t periodCount = 0;
};
