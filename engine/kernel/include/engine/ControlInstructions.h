// Control instructions: kinds that steer a run rather than compute model
// values.
//
//   end      ends the run (as a failure)
//   stop     ends the run on a model condition, with a message (D) and an
//            optional location (A); only at accepted points
//   warn     writes a warning (D) to the log, once per run unless the repeat
//            control (A) is 0.0; optional location (B)
//   initial  holds a matrix (D) at the value its input (A) had when it first
//            ran in the run
//   trace    D = sum of the diagonal of the matrix A
//   flk/hlg  record the output / input vector of the next model-library call
//            and make a nop instruction
// and the three members that the continuous system inserts for a
// steady-state analysis (no name, no text form).
//
// Texts (message, location) are string constants in double slots.
#pragma once

#include <cstdint>

#include "engine/Instruction.h"
#include "engine/NativeSequence.h"

class RunContext;

class endInstruction : public Instruction {
public:
    endInstruction(int index, RunContext* simulator)
        : Instruction(index, nullptr, nullptr, nullptr), simulator(simulator) {}
    int Execute() override;
    const wchar_t* GetName() const override { return L"end"; }
    VELTRA_NATIVE_SEQUENCE

    RunContext* simulator;
};

class nopInstruction : public Instruction {
public:
    explicit nopInstruction(int index) : Instruction(index, nullptr, nullptr, nullptr) {}
    int Execute() override { return index + 1; }
    const wchar_t* GetName() const override { return L"nop"; }
    VELTRA_NATIVE_SEQUENCE
};

class stopInstruction : public Instruction {
public:
    stopInstruction(int index, double* d, double* a, double* b, RunContext* simulator)
        : Instruction(index, d, a, b), simulator(simulator) {}
    int Execute() override;
    const wchar_t* GetName() const override { return L"stop"; }

    RunContext* simulator;
};

class warnInstruction : public Instruction {
public:
    warnInstruction(int index, double* d, double* a, double* b, RunContext* simulator)
        : Instruction(index, d, a, b), simulator(simulator) {}
    int Execute() override;
    const wchar_t* GetName() const override { return L"warn"; }
    // A new run writes the warning again.
    void Reset() { fired = 0; }

    RunContext* simulator;
    int32_t fired = 0;
};

class initialInstruction : public Instruction {
public:
    // Both positions are records; the shape is taken from them now, and a
    // destination and input of different shapes are reported and leave the
    // instruction invalid (every execution then stops the run).
    initialInstruction(int index, double* d, double* a, double* b, RunContext* simulator);
    ~initialInstruction() override;
    int Execute() override;
    const wchar_t* GetName() const override { return L"initial"; }
    bool IsIndirectResult(int position) const override { return position == 0; }
    bool IsIndirectOperand(int position) const override { return position == 0; }
    // A new run captures the input again.
    void Reset() { captured = 0; }

    RunContext* simulator;
    int32_t captured = 0;
    double* savedValue = nullptr; // rows x columns doubles, owned
    int32_t valid = 0;
    int32_t rows = 0; // shape of both records at creation
    int32_t columns = 0;
};

class traceInstruction : public Instruction {
public:
    traceInstruction(int index, double* d, double* a, double* b, RunContext* simulator)
        : Instruction(index, d, a, b), simulator(simulator) {}
    int Execute() override;
    const wchar_t* GetName() const override { return L"trace"; }
    bool IsIndirectOperand(int position) const override { return position == 0; }

    RunContext* simulator;
};

// Steady-state members: while the simulator analyses a steady state, init
// keeps the current time in its slot and runs the model at the start time,
// exit puts the time back, and analyze feeds the analyzers at major steps.
class sstmInitInstruction : public Instruction {
public:
    sstmInitInstruction(int index, RunContext* simulator, double* timeSlot)
        : Instruction(index, nullptr, nullptr, nullptr), simulator(simulator), timeSlot(timeSlot) {}
    int Execute() override;
    const wchar_t* GetName() const override { return nullptr; }

    RunContext* simulator;
    double* timeSlot;
};

class sstmExitInstruction : public Instruction {
public:
    sstmExitInstruction(int index, RunContext* simulator, double* timeSlot)
        : Instruction(index, nullptr, nullptr, nullptr), simulator(simulator), timeSlot(timeSlot) {}
    int Execute() override;
    const wchar_t* GetName() const override { return nullptr; }

    RunContext* simulator;
    double* timeSlot;
};

class ssAnalyzeInstruction : public Instruction {
public:
    ssAnalyzeInstruction(int index, RunContext* simulator)
        : Instruction(index, nullptr, nullptr, nullptr), simulator(simulator) {}
    int Execute() override;
    const wchar_t* GetName() const override { return nullptr; }

    RunContext* simulator;
};

// The output and input vectors that the latest "flk" and "hlg" recorded for
// the next model-library call instruction. They belong to the thread that
// builds the model, so simulators built on two threads never mix them.
struct PendingLibraryCall {
    double* outputVector = nullptr;
    int32_t outputCount = 0;
    double* outputCountAddress = nullptr;
    double* inputVector = nullptr;
    int32_t inputCount = 0;
    double* inputCountAddress = nullptr;
};
PendingLibraryCall& PendingLibraryCallVectors();
