// Delay and hold instructions: kinds that give a model memory across time.
//
//   delay   D = the input (A) as it was at the previous evaluation of the
//           output block; B is the initial value
//   dly     D = A, frozen while a state reset is pending; B initial value
//   tdl     transport delay: D = A as it was B time units ago, interpolated
//           in a recorded history of A
//   hold    D = A, refreshed by the simulator once per integration step;
//           B initial value
//   resint  when A is non-zero at an accepted point or a restart, the
//           integrated state behind D is set to B at the next event point
//
// and the two update members that the simulator puts at the end of the
// output block (no name, no text form): one makes every delay take its
// input, the other makes every transport delay record a sample.
//
// The simulator keeps "delay", "tdl", "hold" and pending "resint"
// instructions in tables of its own (not owning); the blocks own them.
// The input of "delay", "dly" and "tdl" is not checked for finiteness before
// Execute: it may not be computed yet in the current evaluation.
#pragma once

#include <cstdint>
#include <deque>

#include "engine/Instruction.h"

class RunContext;

class delayInstruction : public Instruction {
public:
    delayInstruction(int index, double* d, double* a, double* b, RunContext* simulator)
        : Instruction(index, d, a, b), simulator(simulator) {}
    int Execute() override;
    int ExecuteChecked(RunContext* simulator) override;
    const wchar_t* GetName() const override { return L"delay"; }

    // held = input, unless a reset is pending.
    void SampleInput();
    // saved = held at an accepted point, unless a reset is pending.
    void SaveState();
    // held = saved when a step is taken back.
    void RestoreState() { heldValue = savedValue; }

    RunContext* simulator;
    double heldValue = 0.0;
    double savedValue = 0.0;
};

class dlyInstruction : public Instruction {
public:
    dlyInstruction(int index, double* d, double* a, double* b, RunContext* simulator)
        : Instruction(index, d, a, b), simulator(simulator) {}
    int Execute() override;
    int ExecuteChecked(RunContext* simulator) override;
    const wchar_t* GetName() const override { return L"dly"; }

    RunContext* simulator;
};

// One recorded sample of a transport delay's input.
struct TimeDelaySample {
    double time;
    double value;
};

class timeDelayInstruction : public Instruction {
public:
    timeDelayInstruction(int index, double* d, double* a, double* b, RunContext* simulator)
        : Instruction(index, d, a, b), simulator(simulator) {}
    int Execute() override;
    int ExecuteChecked(RunContext* simulator) override;
    const wchar_t* GetName() const override { return L"tdl"; }

    // Appends (current time, input) at accepted points (major step 1).
    void Record();
    // Drops every sample later than t (the time of the last accepted
    // step); the newest kept sample becomes the cursor.
    void CutBack(double t);
    // Empties the history and restarts the trim counter (run preparation).
    void ResetHistory();

    int GetSampleCount() const { return static_cast<int>(history.size()); }
    const TimeDelaySample& GetSample(int i) const { return history[static_cast<size_t>(i)]; }

    RunContext* simulator;
    // Samples in time order, oldest first; lookups start at the cursor (the
    // position where the previous lookup ended).
    std::deque<TimeDelaySample> history;
    int32_t cursor = 0;
    int32_t trimInterval = 100;
    int32_t trimCounter = 0;

private:
    // Frees the oldest samples so that the history still starts at or
    // before tk.
    void Trim(double tk);
};

class holdInstruction : public Instruction {
public:
    holdInstruction(int index, double* d, double* a, double* b, RunContext* simulator)
        : Instruction(index, d, a, b), simulator(simulator) {}
    int Execute() override;
    const wchar_t* GetName() const override { return L"hold"; }

    RunContext* simulator;
};

class resintInstruction : public Instruction {
public:
    resintInstruction(int index, double* d, double* a, double* b, RunContext* simulator)
        : Instruction(index, d, a, b), simulator(simulator), target(d) {}
    int Execute() override;
    void RelocateOperands(double* oldAddress, double* newAddress, int count = 1) override;
    const wchar_t* GetName() const override { return L"resint"; }

    // Writes the pending value into the target; 1.
    int ApplyReset();

    RunContext* simulator;
    double* target;            // the storage the reset writes
    double pendingValue = 0.0; // the value it writes
};

class delayUpdateInstruction : public Instruction {
public:
    delayUpdateInstruction(int index, RunContext* simulator)
        : Instruction(index, nullptr, nullptr, nullptr), simulator(simulator) {}
    int Execute() override;
    const wchar_t* GetName() const override { return nullptr; }

    RunContext* simulator;
};

class tdlUpdateInstruction : public Instruction {
public:
    tdlUpdateInstruction(int index, RunContext* simulator)
        : Instruction(index, nullptr, nullptr, nullptr), simulator(simulator) {}
    int Execute() override;
    const wchar_t* GetName() const override { return nullptr; }

    RunContext* simulator;
};
