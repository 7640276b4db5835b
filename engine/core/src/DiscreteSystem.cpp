// A discrete system: its blocks and hold instructions, sampling and the
// sample and hold times. The run-specification forms are in
// DiscreteSystemSettings.cpp.

#include "engine/DiscreteSystem.h"

#include <cstring>

#include "engine/ContinuousSystem.h"
#include "engine/DelayInstructions.h"
#include "engine/EventInstructions.h"
#include "engine/InstructionBlock.h"
#include "engine/RandomGenerators.h"
#include "engine/Simulator.h"
#include "foundation/XMLFunctions.h"

// Runs a system that changes only at samples. At each sample Evaluate turns the computed rates
// into the current states and runs the dynamic block; the hold instructions are kept in a separate
// list so that they can run later, at the hold time. UpdateSample decides what is due, either from
// the sample and hold times or, for an event-driven system, from its trigger. PrepareTimeEvents
// and PrepareRun set the first times, and ComputeNextSampleTime derives each following one. Static
// instructions run in PrepareRun and CalculateAll, not at samples.
DiscreteSystem::DiscreteSystem(Simulator* owner, const wchar_t* name, int eventDriven)
    : DynamicSystem(owner), eventDriven(eventDriven), staticBlock(new InstructionBlock(owner)) {
    if (owner) owner->SetDefaultSampleTime(this);
    this->name.AssignWide(name ? name : L"");
}

// Both hold lists own their instructions, so the cached ones are deleted as well. The static block
// is deleted here because the constructor created it; the dynamic block is only cleared.
DiscreteSystem::~DiscreteSystem() {
    dynamicBlock->Clear();
    staticBlock->Clear();
    DeleteHoldInstructions(holdInstructions);
    DeleteHoldInstructions(cachedHoldInstructions);
    delete staticBlock;
    delete randomGenerator;
}

void DiscreteSystem::DeleteHoldInstructions(MyArray<holdInstruction*>& list) {
    for (int i = 0; i < list.GetCount(); ++i) delete list[i];
    list.RemoveAll();
}

// ---- Blocks ----

void DiscreteSystem::ClearInstructions() {
    // Lets PrepareTimeEvents place the time events again for the next set of instructions.
    timeEventsPlaced = 0;
    dynamicBlock->Clear();
    staticBlock->Clear();
    DeleteHoldInstructions(holdInstructions);
}

// An instruction named exactly "hold" goes to the hold list; any other name, or none, goes to the
// base class. Returns null when the list cannot take the instruction, which is then deleted.
Instruction* DiscreteSystem::AddInstruction(const wchar_t* name, double* destination, double* operand1,
                                            double* operand2, int line) {
    if (!name || std::wcscmp(name, L"hold") != 0)
        return DynamicSystem::AddInstruction(name, destination, operand1, operand2, line);
    auto* hold = new holdInstruction(0, destination, operand1, operand2, owner);
    hold->lineNumber = line;
    if (holdInstructions.Add(hold) < 0) {
        delete hold;
        return nullptr;
    }
    return hold;
}

void DiscreteSystem::ReplaceOperand(double* oldAddress, double* newAddress, int count) {
    staticBlock->RelocateOperands(oldAddress, newAddress, count);
    dynamicBlock->RelocateOperands(oldAddress, newAddress, count);
}

// Compiles the static block first and stops at the first failure with 0. With keepCurrent, blocks
// that are still current are not compiled again.
int DiscreteSystem::CompileWarpCode(bool keepCurrent) {
    for (InstructionBlock* block : {staticBlock, dynamicBlock}) {
        if (!(keepCurrent ? block->CompileUnlessCurrent() : block->Compile())) return 0;
    }
    return 1;
}

void DiscreteSystem::CacheInstructions() {
    DeleteHoldInstructions(cachedHoldInstructions);
    if (holdInstructions.GetData()) {
        // The pointers move: the live list is emptied without deleting, so each instruction keeps
        // exactly one owner. RestoreInstructions moves them back the same way.
        cachedHoldInstructions.AppendArray(holdInstructions);
        holdInstructions.RemoveAll();
    }
    staticBlock->Cache();
    dynamicBlock->Cache();
}

void DiscreteSystem::RestoreInstructions() {
    DeleteHoldInstructions(holdInstructions);
    if (cachedHoldInstructions.GetData()) {
        holdInstructions.AppendArray(cachedHoldInstructions);
        cachedHoldInstructions.RemoveAll();
    }
    // The time events come back with the continuous system's cached blocks.
    timeEventsPlaced = 1;
    staticBlock->Restore();
    dynamicBlock->Restore();
}

// The name is written in any case, the block only when there is something in it. Hold instructions
// follow the dynamic ones in the same element; static instructions are not written.
void DiscreteSystem::WriteBlocks(MyString& text, int depth, const OperandLists& lists) {
    AppendXmlElement(text, L"Name", name.GetString(), depth, 0, 1);
    if (!dynamicBlock->HasInstructions() && holdInstructions.GetCount() == 0) return;
    MyString instructions;
    dynamicBlock->WriteText(instructions, lists);
    for (int i = 0; i < holdInstructions.GetCount(); ++i) holdInstructions[i]->WriteText(instructions, lists);
    instructions.AppendWide(L"\n");
    AppendXmlElement(text, L"DynamicBlock", instructions.GetString(), depth, 0, 1);
}

void DiscreteSystem::ReadBlocks(const XMLSection* section, const OperandLists& lists) {
    if (!section) return;
    GetXmlChildString(section, L"Name", name);
    ReadBlockSection(section, L"DynamicBlock", dynamicBlock, lists);
}

Instruction* DiscreteSystem::AddStaticInstruction(const wchar_t* name, double* destination, double* operand1,
                                                  double* operand2, int line) {
    return staticBlock->AddInstructionByName(name, destination, operand1, operand2, line);
}

int DiscreteSystem::HasInstructions() const {
    return dynamicBlock->HasInstructions() || staticBlock->HasInstructions() ? 1 : 0;
}

// An interval of 0 or less is accepted here, but UpdateSample then does nothing for a system that
// is not event-driven.
void DiscreteSystem::SetTimeInterval(double sampleTime) {
    timeInterval = sampleTime;
    if (owner) owner->SetLastSampleTime(sampleTime);
}

// ---- Evaluation ----

void DiscreteSystem::Evaluate() {
    // The rates vector holds the next states. For a counter whose rate is state + 1, a rate of 1
    // becomes the state and the block then computes 2. The block works on the model storage, so
    // the states are stored before it and its results loaded after it.
    if (workingLength > 0 && states.Working() && rates.Working())
        std::memcpy(states.Working(), rates.Working(), sizeof(double) * static_cast<size_t>(workingLength));
    StoreMappedValues();
    dynamicBlock->Execute();
    LoadMappedValues();
}

void DiscreteSystem::ExecuteHoldInstructions() {
    for (int i = 0; i < holdInstructions.GetCount(); ++i) holdInstructions[i]->Execute();
}

int DiscreteSystem::PrepareRun(int mode) {
    if (owner) owner->SeedRandom(0);
    // Sample 1 is the first after the start, and the counter then moves on to the following one.
    // With start 0, interval 0.5, global time and no delays, the first sample falls at 0.5 and the
    // next at 1.0.
    sampleCounter = 1;
    ComputeNextSampleTime();
    nextHoldTime = nextSampleTime + holdTimeDelay;
    ++sampleCounter;
    if (!staticBlock->CompileIfNeeded()) return 0;
    if (!DynamicSystem::PrepareRun(mode)) return 0;
    staticBlock->Execute();
    StoreMappedValues();
    // The block is run directly instead of through Evaluate, which would overwrite the initial
    // states with the rates.
    dynamicBlock->Execute();
    LoadMappedValues();
    ExecuteHoldInstructions();
    return 1;
}

// The initial values keep the model length; with extra mappers, the model's
// share is the start of the working states and the rest is the added
// parties' to set.
void DiscreteSystem::InitialCondsToStates() {
    const int n = workingLength < modelLength ? workingLength : modelLength;
    if (n > 0 && states.Working() && initialValues.Working())
        std::memcpy(states.Working(), initialValues.Working(), sizeof(double) * static_cast<size_t>(n));
    StoreMappedValues();
}

void DiscreteSystem::CondsToInitialValues() {
    // Fetches the model's current values before they are saved as initial values.
    LoadMappedValues();
    const int n = workingLength < modelLength ? workingLength : modelLength;
    if (n > 0 && states.Working() && initialValues.Working())
        std::memcpy(initialValues.Working(), states.Working(), sizeof(double) * static_cast<size_t>(n));
}

// Recomputes from the present states: the rates are not copied into them and no hold instruction
// runs, so the system does not advance by a sample.
void DiscreteSystem::CalculateAll() {
    CompileWarpCode();
    staticBlock->Execute();
    StoreMappedValues();
    dynamicBlock->Execute();
    LoadMappedValues();
}

void DiscreteSystem::UpdateSample() {
    const double now = owner ? owner->time : 0.0;
    // An event-driven system ignores the times. Clearing the trigger makes one trigger cause one
    // evaluation.
    if (eventDriven) {
        if (!triggered) return;
        Evaluate();
        ExecuteHoldInstructions();
        triggered = 0;
        return;
    }
    if (timeInterval <= 0.0) return;
    if (nextSampleTime <= now) {
        Evaluate();
        // Must precede the hold update: without global time the next sample is counted from
        // nextHoldTime, which still belongs to the current sample here. With interval 1 and hold
        // delay 0.2, the sample at 1 sets the next to 2, and the hold at 1.2 then moves the hold
        // time to 2.2.
        ComputeNextSampleTime();
        if (nextHoldTime <= now) {
            ExecuteHoldInstructions();
            nextHoldTime = nextSampleTime + holdTimeDelay;
        }
        ++sampleCounter;
        triggered = 0;
    } else if (nextHoldTime <= now) {
        ExecuteHoldInstructions();
        nextHoldTime = nextSampleTime + holdTimeDelay;
    }
}

// ---- Sample times ----

void DiscreteSystem::ReportSampleError(const wchar_t* format) {
    // The format needs one %s for the system's name. Besides reporting, this asks the simulator to
    // finish and marks the stop as not normal.
    if (!owner) return;
    MyString text;
    text.Format(format, name.GetString());
    owner->ReportError(text.GetString(), -1);
    owner->finishRequest = 1;
    owner->normalStop = 0;
}

void DiscreteSystem::ComputeNextSampleTime() {
    const double start = owner ? owner->startTime : 0.0;
    const bool initialPending = owner && owner->initialEvaluationPending;
    double previous = nextSampleTime;
    // Multiplying from the start time, rather than adding to the last sample, keeps rounding
    // errors and variable delays from building up.
    const double globalTime = start + sampleCounter * timeInterval + initialSampleTimeDelay + fixedSampleTimeDelay;
    if (initialPending) {
        // A new generator with a fixed seed is made at the start of a run, so the random delays do
        // not continue the previous run's sequence.
        delete randomGenerator;
        randomGenerator = nullptr;
        if (useVariableTimeDelay) {
            randomGenerator = uniformTimeDelay ? new Random : new Gauss;
            randomGenerator->Seed(0);
        }
        // The sample time left from an earlier run must not take part in the check below.
        previous = start;
        nextSampleTime = useGlobalTime ? globalTime : start + initialSampleTimeDelay + fixedSampleTimeDelay;
    } else {
        // Without global time the interval plays no part: a hold time of 1.2 and a fixed delay of
        // 0.5 give a sample at 1.7.
        nextSampleTime = useGlobalTime ? globalTime : nextHoldTime + fixedSampleTimeDelay;
    }
    if (useVariableTimeDelay && randomGenerator) {
        // For the uniform delay, limits 0.1 and 0.3 and a draw of 0.5 add 0.2. The other kind
        // scales the draw by the deviation and adds the mean.
        if (uniformTimeDelay)
            nextSampleTime += variableTimeDelayMin + (variableTimeDelayMax - variableTimeDelayMin) *
                                                         randomGenerator->Next();
        else
            nextSampleTime += variableTimeDelayDeviation * randomGenerator->Next() + variableTimeDelayMean;
    }
    // Samples must move strictly forward, and each must come after the pending hold. With interval
    // 1 and hold delay 1, the sample at 1 yields 2 for both times and is reported as missing. The
    // hold check is left out initially, because the callers set nextHoldTime only afterwards.
    if (nextSampleTime <= previous)
        ReportSampleError(L"Error calculating new sample time event\nfor discrete system identified with %s");
    else if (!initialPending && nextSampleTime <= nextHoldTime)
        ReportSampleError(L"Missing sample in discrete system identified with %s");
}

int DiscreteSystem::PrepareTimeEvents() {
    sampleCounter = 1;
    if (eventDriven) return 1;
    // The events receive the addresses of the time fields, so they are placed once and the fields
    // are simply updated later.
    if (!timeEventsPlaced && owner) {
        Instruction* event = owner->AddOutputInstruction(L"timeEvent", nullptr, &nextSampleTime, nullptr, -1);
        if (auto* timeEvent = dynamic_cast<timeEventInstruction*>(event)) timeEvent->SetInternal();
        // The hold time is placed even without hold instructions: counted
        // from the previous sample, the next sample time follows the hold
        // time, which only moves on when an update falls due at it.
        event = owner->AddOutputInstruction(L"timeEvent", nullptr, &nextHoldTime, nullptr, -1);
        if (auto* timeEvent = dynamic_cast<timeEventInstruction*>(event)) timeEvent->SetInternal();
        timeEventsPlaced = 1;
    }
    if (timeInterval <= 0.0) return 0;
    ComputeNextSampleTime();
    nextHoldTime = nextSampleTime + holdTimeDelay;
    ++sampleCounter;
    return 1;
}

void DiscreteSystem::ResetSettings() {
    timeInterval = 1.0;
    // Comes after the 1.0 so that a sample time set by the owner prevails. With the values below,
    // samples fall at whole multiples of the interval from the start.
    if (owner) owner->SetDefaultSampleTime(this);
    useGlobalTime = 1;
    useVariableTimeDelay = 0;
    initialSampleTimeDelay = fixedSampleTimeDelay = 0.0;
    variableTimeDelayMin = variableTimeDelayMax = 0.0;
    variableTimeDelayMean = variableTimeDelayDeviation = 0.0;
    holdTimeDelay = 0.0;
    uniformTimeDelay = 0;
    actionOnSampleMissed = 0;
}
