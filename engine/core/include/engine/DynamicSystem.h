// The common base of the continuous system and the discrete systems: the
// instruction blocks of one part of a model, the working vectors that the
// integration method works on and the model storage that the instructions
// read and write.
//
// This is the first form of the class: it holds its members and does the
// block work that the simulator asks of it; state mapping, steady-state
// analysis and the evaluation sequences join it later.
#pragma once

#include <cstdint>

#include "foundation/MyArray.h"

class Instruction;
class InstructionBlock;
class Simulator;

class DynamicSystem {
public:
    explicit DynamicSystem(Simulator* owner);
    virtual ~DynamicSystem();
    DynamicSystem(const DynamicSystem&) = delete;
    DynamicSystem& operator=(const DynamicSystem&) = delete;

    // Empties the blocks.
    virtual void ClearInstructions();
    // Adds to the dynamic block by name.
    virtual Instruction* AddInstruction(const wchar_t* name, double* destination, double* operand1,
                                        double* operand2, int line);
    // Adds to the dynamic block through the extended creator; the block code
    // is ignored here.
    virtual Instruction* AddExtendedInstruction(int blockCode, const wchar_t* name,
                                                MyArray<double*>& destinations, MyArray<double*>& operands,
                                                int line);
    // Every instruction slot that holds the old address takes the new one.
    virtual void ReplaceOperand(double* oldAddress, double* newAddress);
    // Compiles the blocks to native code; 1 on success.
    virtual int CompileWarpCode();
    virtual void InitialCondsToStates();
    virtual void CondsToInitialValues();
    // Runs the dynamic block.
    virtual void CalculateDynamic();
    virtual void CalculateAll();
    virtual void UpdateSteadyStateAnalyzers();
    // Moves the instruction lists aside and puts them back.
    virtual void CacheInstructions();
    virtual void RestoreInstructions();

    // Allocates the model storage for n entries (zeroed) and makes the
    // working vectors the model storage; 1.
    int AllocateStates(int n);

    Simulator* GetOwner() const { return owner; }
    InstructionBlock* GetDynamicBlock() const { return dynamicBlock; }
    double* GetStateVector() const { return workingStates; }
    double* GetRateVector() const { return workingRates; }
    double* GetInitialValueVector() const { return initialValues; }
    int GetWorkingLength() const { return workingLength; }

protected:
    void FreeVectors();

    Simulator* owner;
    InstructionBlock* dynamicBlock;
    double* workingStates = nullptr;
    double* workingRates = nullptr;
    double* initialValues = nullptr;
    double* previousValues = nullptr;
    int32_t workingLength = 0;
    double* modelStates = nullptr;
    double* modelRates = nullptr;
    double* modelInitialValues = nullptr;
    double* modelPreviousValues = nullptr;
    int32_t modelLength = 0;
};
