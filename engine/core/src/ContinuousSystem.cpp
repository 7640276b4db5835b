// The continuous system: its nine blocks.

#include "engine/ContinuousSystem.h"

#include "engine/InstructionBlock.h"

ContinuousSystem::ContinuousSystem(Simulator* owner)
    : DynamicSystem(owner), initialBlock(new InstructionBlock(owner)),
      staticBlock(new InstructionBlock(owner)), inputBlock(new InstructionBlock(owner)),
      outputBlock(new InstructionBlock(owner)), exitBlock(new InstructionBlock(owner)),
      algebraicBlock(new InstructionBlock(owner)), staticJacobianBlock(new InstructionBlock(owner)),
      jacobianBlock(new InstructionBlock(owner)) {}

ContinuousSystem::~ContinuousSystem() {
    delete initialBlock;
    delete staticBlock;
    delete inputBlock;
    delete outputBlock;
    delete exitBlock;
    delete algebraicBlock;
    delete staticJacobianBlock;
    delete jacobianBlock;
}

InstructionBlock* ContinuousSystem::GetBlock(int blockCode) const {
    switch (blockCode) {
    case kContinuousInitialBlock:
        return initialBlock;
    case kContinuousExitBlock:
        return exitBlock;
    case kContinuousStaticBlock:
        return staticBlock;
    case kContinuousInputBlock:
        return inputBlock;
    case kContinuousDynamicBlock:
        return dynamicBlock;
    case kContinuousOutputBlock:
        return outputBlock;
    case kContinuousAlgebraicBlock:
        return algebraicBlock;
    case kContinuousJacobianBlock:
        return jacobianBlock;
    case kContinuousStaticJacobianBlock:
        return staticJacobianBlock;
    default:
        return nullptr;
    }
}

void ContinuousSystem::ClearInstructions() {
    for (int code = 0; code <= kContinuousStaticJacobianBlock; ++code)
        GetBlock(code)->Clear();
}

Instruction* ContinuousSystem::AddExtendedInstruction(int blockCode, const wchar_t* name,
                                                      MyArray<double*>& destinations,
                                                      MyArray<double*>& operands, int line) {
    InstructionBlock* block = GetBlock(blockCode);
    return block ? block->AddExtendedInstructionByName(name, destinations, operands, line) : nullptr;
}

void ContinuousSystem::ReplaceOperand(double* oldAddress, double* newAddress) {
    for (int code = 0; code <= kContinuousStaticJacobianBlock; ++code)
        GetBlock(code)->RelocateOperands(oldAddress, newAddress);
}

void ContinuousSystem::CacheInstructions() {
    for (int code = 0; code <= kContinuousStaticJacobianBlock; ++code)
        GetBlock(code)->Cache();
}

void ContinuousSystem::RestoreInstructions() {
    for (int code = 0; code <= kContinuousStaticJacobianBlock; ++code)
        GetBlock(code)->Restore();
}

Instruction* ContinuousSystem::AddInitInstruction(const wchar_t* name, double* d, double* a, double* b,
                                                  int line) {
    return initialBlock->AddInstructionByName(name, d, a, b, line);
}

Instruction* ContinuousSystem::AddExitInstruction(const wchar_t* name, double* d, double* a, double* b,
                                                  int line) {
    return exitBlock->AddInstructionByName(name, d, a, b, line);
}

Instruction* ContinuousSystem::AddStaticInstruction(const wchar_t* name, double* d, double* a, double* b,
                                                    int line) {
    return staticBlock->AddInstructionByName(name, d, a, b, line);
}

Instruction* ContinuousSystem::AddInputInstruction(const wchar_t* name, double* d, double* a, double* b,
                                                   int line) {
    return inputBlock->AddInstructionByName(name, d, a, b, line);
}

Instruction* ContinuousSystem::AddOutputInstruction(const wchar_t* name, double* d, double* a, double* b,
                                                    int line) {
    return outputBlock->AddInstructionByName(name, d, a, b, line);
}

Instruction* ContinuousSystem::AddAlgebraicInstruction(const wchar_t* name, double* d, double* a, double* b,
                                                       int line) {
    return algebraicBlock->AddInstructionByName(name, d, a, b, line);
}

Instruction* ContinuousSystem::AddStaticJacobianInstruction(const wchar_t* name, double* d, double* a,
                                                            double* b, int line) {
    return staticJacobianBlock->AddInstructionByName(name, d, a, b, line);
}

Instruction* ContinuousSystem::AddJacobianInstruction(const wchar_t* name, double* d, double* a, double* b,
                                                      int line) {
    return jacobianBlock->AddInstructionByName(name, d, a, b, line);
}

void ContinuousSystem::ClearAlgebraicInstructions() {
    algebraicBlock->Clear();
    algebraicBlockFlag = 0;
}

void ContinuousSystem::CalculateJacobian() {
    jacobianBlock->Execute();
}
