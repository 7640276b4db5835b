// The continuous-time part of a model: nine instruction blocks (the
// inherited dynamic block and the initial, static, input, output, exit,
// algebraic, static Jacobian and Jacobian blocks).
//
// This is the first form of the class: blocks and the operations that fill,
// clear, relocate and cache them; the vectors, state mapping, algebraic
// loops and evaluation sequences join it later.
#pragma once

#include "engine/DynamicSystem.h"

class IntegrationMethod;

// Block codes of ContinuousSystem::AddExtendedInstruction and GetBlock.
enum ContinuousBlockCode {
    kContinuousInitialBlock = 0,
    kContinuousExitBlock = 1,
    kContinuousStaticBlock = 2,
    kContinuousInputBlock = 3,
    kContinuousDynamicBlock = 4,
    kContinuousOutputBlock = 5,
    kContinuousAlgebraicBlock = 6,
    kContinuousJacobianBlock = 7,
    kContinuousStaticJacobianBlock = 8,
};

class ContinuousSystem : public DynamicSystem {
public:
    explicit ContinuousSystem(Simulator* owner);
    ~ContinuousSystem() override;

    void ClearInstructions() override;
    // Adds to the block of a block code; null for a code outside 0..8.
    Instruction* AddExtendedInstruction(int blockCode, const wchar_t* name, MyArray<double*>& destinations,
                                        MyArray<double*>& operands, int line) override;
    void ReplaceOperand(double* oldAddress, double* newAddress) override;
    void CacheInstructions() override;
    void RestoreInstructions() override;

    Instruction* AddInitInstruction(const wchar_t* name, double* d, double* a, double* b, int line);
    Instruction* AddExitInstruction(const wchar_t* name, double* d, double* a, double* b, int line);
    Instruction* AddStaticInstruction(const wchar_t* name, double* d, double* a, double* b, int line);
    Instruction* AddInputInstruction(const wchar_t* name, double* d, double* a, double* b, int line);
    Instruction* AddOutputInstruction(const wchar_t* name, double* d, double* a, double* b, int line);
    Instruction* AddAlgebraicInstruction(const wchar_t* name, double* d, double* a, double* b, int line);
    Instruction* AddStaticJacobianInstruction(const wchar_t* name, double* d, double* a, double* b, int line);
    Instruction* AddJacobianInstruction(const wchar_t* name, double* d, double* a, double* b, int line);
    void ClearAlgebraicInstructions();
    // Runs the Jacobian block.
    virtual void CalculateJacobian();

    void SetIntegrationMethod(IntegrationMethod* method) { integrationMethod = method; }
    // The block of a block code, null outside 0..8.
    InstructionBlock* GetBlock(int blockCode) const;

    IntegrationMethod* integrationMethod = nullptr; // not owning
    double algebraicTolerance = 1e-7;
    int32_t algebraicBlockFlag = 0;

private:
    InstructionBlock* initialBlock;
    InstructionBlock* staticBlock;
    InstructionBlock* inputBlock;
    InstructionBlock* outputBlock;
    InstructionBlock* exitBlock;
    InstructionBlock* algebraicBlock;
    InstructionBlock* staticJacobianBlock;
    InstructionBlock* jacobianBlock;
};
