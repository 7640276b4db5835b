// Delay and hold instructions: Execute of each kind, the transport delay's
// history, and the creators.

#include "engine/DelayInstructions.h"

#include "KindSupport.h"
#include "engine/RunContext.h"

namespace {

// The checked execution of a kind whose input (operand 1) is not checked:
// the second operand before Execute, the destination after it.
int ExecuteWithInputUnchecked(Instruction& instruction, RunContext* simulator) {
    // Operand 1 is deliberately passed over, so a non-finite input is not reported here. It shows
    // up only if it reaches the destination, which is checked below.
    if (instruction.operand2 && !IsKernelFinite(*instruction.operand2))
        return ReportRuntimeError(simulator, instruction.lineNumber, L"UseOfUnInitializedVariable");
    const int next = instruction.Execute();
    // A 0 has to pass through as it is; checking the destination after a failed Execute could
    // report a second error on top of the first.
    if (next == 0) return 0;
    if (instruction.destination && !IsKernelFinite(*instruction.destination))
        return ReportRuntimeError(simulator, instruction.lineNumber, L"BadCalculationResultInInstruction",
                                  instruction.GetName());
    return next;
}

// The value on the line through (t0, y0) and (t1, y1) at t; t1 differs from t0.
double Interpolate(const TimeDelaySample& older, const TimeDelaySample& newer, double t) {
    // Also extrapolates when t lies outside the two samples. With samples (1, 10) and (2, 20), t =
    // 1.5 gives 15 and t = 3 gives 30.
    return older.value + (newer.value - older.value) * (t - older.time) / (newer.time - older.time);
}

} // namespace

// ---- delay ----

int delayInstruction::Execute() {
    // The first evaluation takes the initial value from operand2 and holds it as well, so that
    // later evaluations repeat it until SampleInput replaces it. Execute does not read operand1 at
    // all.
    if (simulator->initialEvaluationPending == 1) {
        *destination = *operand2;
        heldValue = *destination;
    } else {
        *destination = heldValue;
    }
    return index + 1;
}

int delayInstruction::ExecuteChecked(RunContext* s) {
    return ExecuteWithInputUnchecked(*this, s);
}

// The one place where operand1 enters the delay. A new input therefore appears at the destination
// at the first Execute after a sampling, and the held value is frozen while a reset is pending.
void delayInstruction::SampleInput() {
    if (!simulator->resetPending) heldValue = *operand1;
}

void delayInstruction::SaveState() {
    if (!simulator->resetPending) savedValue = heldValue;
}

// ---- dly ----

int dlyInstruction::Execute() {
    if (simulator->initialEvaluationPending == 1)
        *destination = *operand2;
    else if (!(simulator->resetPending && !simulator->initialising))
        *destination = *operand1;
    return index + 1;
}

int dlyInstruction::ExecuteChecked(RunContext* s) {
    return ExecuteWithInputUnchecked(*this, s);
}

// ---- tdl ----

int timeDelayInstruction::ExecuteChecked(RunContext* s) {
    return ExecuteWithInputUnchecked(*this, s);
}

int timeDelayInstruction::Execute() {
    const double tau = *operand2;
    // A zero delay is a run-time error that returns 0, while a negative one is reported and then
    // carried on with: at time 5 a tau of -1 looks up time 6, normally beyond the newest sample.
    if (tau == 0.0)
        return ReportRuntimeErrorText(simulator, lineNumber,
                                      L"Zero value given as delay time. This is not allowed.");
    if (tau < 0.0)
        simulator->ReportWarning(L"Negative delay time detected in time delay function", lineNumber);
    const double td = simulator->time - tau;
    const int count = static_cast<int>(history.size());
    // Nothing is known from before the start of the run, so the output is 0 until a full delay has
    // passed. With startTime 0 and tau 0.5, time 0.3 gives td = -0.2 and hence 0.
    if (td < simulator->startTime || count == 0) {
        *destination = 0.0;
        return index + 1;
    }
    // The cursor keeps the position of the last lookup, so the search usually moves only a few
    // samples in either direction. An index that no longer fits the history restarts at the oldest
    // sample.
    if (cursor < 0 || cursor >= count) cursor = 0;

    bool computed = false; // interpolated or extrapolated
    int i = cursor;
    if (history[i].time <= td) {
        // Stops at the last sample at or before td, passing over earlier samples of the same time.
        // The next sample, if there is one, is strictly later than td, so the interpolation cannot
        // divide by zero.
        while (i + 1 < count && history[i + 1].time <= td)
            ++i;
        if (i + 1 < count) {
            *destination = Interpolate(history[i], history[i + 1], td);
            computed = true;
        } else {
            // Beyond the newest sample: extrapolate from the newest and the
            // nearest older sample at another time.
            const TimeDelaySample& newest = history[i];
            int j = i - 1;
            // Samples sharing the newest time would give a zero divisor. For (1, 2), (2, 4), (2,
            // 5) and td = 2.5, the line runs through (1, 2) and (2, 5) and gives 6.5.
            while (j >= 0 && history[j].time == newest.time)
                --j;
            // All samples up to here share one time, so no slope exists and the newest value is
            // held. computed stays false, so this lookup does not count towards trimming.
            if (j < 0) {
                *destination = newest.value;
            } else {
                *destination = Interpolate(history[j], newest, td);
                computed = true;
            }
        }
        cursor = i;
    } else {
        // The sample at the cursor is later than td here, so the loop steps back at least once and
        // i + 1 below is a valid index. It ends on a sample strictly before td.
        while (i >= 0 && history[i].time >= td)
            --i;
        if (i < 0) {
            *destination = 0.0;
            cursor = 0;
        } else {
            *destination = Interpolate(history[i], history[i + 1], td);
            cursor = i;
            computed = true;
        }
    }

    if (computed && simulator->majorStep) {
        // Counts computed lookups at major steps and trims on each trimInterval-th one: with an
        // interval of 100, the first 99 raise the counter and the next one trims.
        if (trimCounter + 1 >= trimInterval) {
            trimCounter = 0;
            // With events present a step may be taken back, so samples needed for a lookup from
            // the last accepted time must survive the trim.
            const double reference = simulator->eventsPresent ? simulator->lastAcceptedTime : simulator->time;
            Trim(reference - tau);
        } else {
            ++trimCounter;
        }
    }
    return index + 1;
}

// For sample times 0, 1, 2, 3, 4 and tk = 2.5, last is 2 and first is 1, so only the sample at
// time 0 goes. With fewer than three samples at or before tk nothing is erased. The cursor is
// reset because erasing shifts the indexes.
void timeDelayInstruction::Trim(double tk) {
    // The last sample at or before tk; the one before it becomes the first,
    // so that a later lookup near tk still has a sample on each side.
    int last = -1;
    for (int i = 0; i < static_cast<int>(history.size()) && history[i].time <= tk; ++i)
        last = i;
    const int first = last - 1;
    if (first > 0) history.erase(history.begin(), history.begin() + first);
    cursor = 0;
}

// Only major steps add to the history. A repeated time is not rejected, which is why the lookup
// has to cope with several samples at one time.
void timeDelayInstruction::Record() {
    if (simulator->majorStep != 1) return;
    history.push_back({simulator->time, *operand1});
    if (history.size() == 1) cursor = 0;
}

// Undoes recordings made after t, so that samples appended afterwards keep the history in time
// order, which the searches and Trim rely on. The cursor moves to the newest sample left.
void timeDelayInstruction::CutBack(double t) {
    // Every sample recorded after t goes; the samples at or before t stay.
    while (!history.empty() && history.back().time > t)
        history.pop_back();
    cursor = history.empty() ? 0 : static_cast<int32_t>(history.size()) - 1;
}

void timeDelayInstruction::ResetHistory() {
    history.clear();
    cursor = 0;
    trimCounter = 0;
}

// ---- hold ----

int holdInstruction::Execute() {
    *destination = simulator->initialEvaluationPending == 1 ? *operand2 : *operand1;
    return index + 1;
}

// ---- resint ----

int resintInstruction::Execute() {
    const bool condition = *operand1 != 0.0;
    if (simulator->initialising) {
        if (condition) {
            target = simulator->MapStatePointer(destination);
            simulator->resetPending = 1;
            // The value is copied now and written by ApplyReset later, so a change of operand2 in
            // between has no effect.
            pendingValue = *operand2;
            // The list holds each instruction once, however often it is evaluated before the reset
            // is applied; the latest pendingValue wins.
            if (simulator->pendingReinitialisations.Find(this) < 0)
                simulator->pendingReinitialisations.Add(this);
        }
    } else if (simulator->majorStep && condition) {
        // Raising resetPending also freezes delayInstruction's sampling and saving, and makes
        // dlyInstruction keep its output.
        simulator->resetPending = 1;
        pendingValue = *operand2;
        if (simulator->pendingReinitialisations.Find(this) < 0) simulator->pendingReinitialisations.Add(this);
    }
    return index + 1;
}

// The base class does not know target, so it needs its own relocation; otherwise ApplyReset would
// write to the old storage.
void resintInstruction::RelocateOperands(double* oldAddress, double* newAddress, int count) {
    target = RelocatedAddress(target, oldAddress, newAddress, count);
    Instruction::RelocateOperands(oldAddress, newAddress, count);
}

int resintInstruction::ApplyReset() {
    if (target) *target = pendingValue;
    return 1;
}

// ---- Update members ----

int delayUpdateInstruction::Execute() {
    simulator->SampleDelayInputs();
    return index + 1;
}

int tdlUpdateInstruction::Execute() {
    simulator->RecordTimeDelays();
    return index + 1;
}

// ---- Creators ----

Instruction* Create_delay(int index, double* d, double* a, double* b, RunContext* simulator) {
    // A null result means that the simulator or an operand is missing, and in that case nothing
    // has been registered or flagged.
    if (!simulator || !OperandsGiven(d, a, b, kUsesDAB, L"delay", simulator)) return nullptr;
    delayInstruction* instruction = new delayInstruction(index, d, a, b, simulator);
    simulator->delays.Add(instruction);
    simulator->needsAcceptedEvaluations = 1;
    simulator->delaysPresent = 1;
    return instruction;
}

Instruction* Create_dly(int index, double* d, double* a, double* b, RunContext* simulator) {
    if (!simulator || !OperandsGiven(d, a, b, kUsesDAB, L"dly", simulator)) return nullptr;
    // Not added to any list: this kind works from its operands and the simulator's flags alone,
    // with no held value to sample or save.
    return new dlyInstruction(index, d, a, b, simulator);
}

Instruction* Create_tdl(int index, double* d, double* a, double* b, RunContext* simulator) {
    if (!simulator || !OperandsGiven(d, a, b, kUsesDAB, L"tdl", simulator)) return nullptr;
    timeDelayInstruction* instruction = new timeDelayInstruction(index, d, a, b, simulator);
    simulator->timeDelays.Add(instruction);
    simulator->timeDelaysPresent = 1;
    return instruction;
}

Instruction* Create_hold(int index, double* d, double* a, double* b, RunContext* simulator) {
    if (!simulator || !OperandsGiven(d, a, b, kUsesDAB, L"hold", simulator)) return nullptr;
    holdInstruction* instruction = new holdInstruction(index, d, a, b, simulator);
    simulator->holds.Add(instruction);
    return instruction;
}

Instruction* Create_resint(int index, double* d, double* a, double* b, RunContext* simulator) {
    if (!simulator || !OperandsGiven(d, a, b, kUsesDAB, L"resint", simulator)) return nullptr;
    // Counting as an event also makes timeDelayInstruction trim relative to the last accepted
    // time. The instruction joins pendingReinitialisations only when its condition asks for a
    // reset.
    simulator->eventsPresent = 1;
    return new resintInstruction(index, d, a, b, simulator);
}
