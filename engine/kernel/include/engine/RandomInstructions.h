// Random-number instructions: noise signals, one new number per integration
// step, held through the intermediate stages of the step.
//
//   ran    D = A * 2 * (u - 0.5), u uniform in (0, 1)
//   gauss  D = A * n, n standard normal
//   ran2   D = A * 2 * (r / 32767 - 0.5), r from the platform's rand()
//
// B is the seed. "ran" and "gauss" have a generator of their own (the
// minimal standard generator with a 32-entry shuffle), restarted from B at
// every run, so a run with a non-zero seed repeats exactly; seed 0 takes a
// seed from the platform's rand(), which the simulator seeds once per run.
// "ran2" draws from the platform's rand() itself and, in the initial
// evaluation, seeds it with B (the first such request of a run wins).
#pragma once

#include <cstdint>

#include "engine/Instruction.h"

class RunContext;

// The minimal standard generator's step (multiplier 16807 modulo 2^31 - 1,
// by Schrage's method): the next state of a state in 1 .. 2^31 - 2.
int32_t MinimalStandardNext(int32_t state);

class ranInstruction : public Instruction {
public:
    ranInstruction(int index, double* d, double* a, double* b, RunContext* simulator);
    int Execute() override;
    const wchar_t* GetName() const override { return L"ran"; }

    // Restarts the sequence from the seed operand (seed 0: from a fresh
    // value of the platform's rand()); the next evaluation draws.
    virtual void ResetSeed();
    // The next uniform deviate in (0, 1).
    double NextUniform();

    int32_t shuffleOutput = 0; // 0 forces the generator to start again
    int32_t shuffleTable[32] = {};
    RunContext* simulator;
    double heldValue = 0.0;
    int32_t drawNext = 1;
    int32_t seedState = 0; // <= 0: the next draw starts from its absolute value

protected:
    // A (amplitude) times the instruction's deviate.
    virtual double Draw();
    // The seed state of the seed operand: -|s|.
    void SeedFromOperand();
};

class gaussInstruction : public ranInstruction {
public:
    gaussInstruction(int index, double* d, double* a, double* b, RunContext* simulator)
        : ranInstruction(index, d, a, b, simulator) {}
    const wchar_t* GetName() const override { return L"gauss"; }
    void ResetSeed() override;
    // The next standard normal deviate (polar method; the second deviate of
    // each pair is returned first and the first kept for the next call).
    double NextNormal();

    int32_t spareAvailable = 0;
    double spareDeviate = 0.0;

protected:
    double Draw() override;
};

class ran2Instruction : public Instruction {
public:
    ran2Instruction(int index, double* d, double* a, double* b, RunContext* simulator)
        : Instruction(index, d, a, b), simulator(simulator) {}
    int Execute() override;
    const wchar_t* GetName() const override { return L"ran2"; }

    RunContext* simulator;
    double heldValue = 0.0;
    int32_t drawNext = 1;
};
