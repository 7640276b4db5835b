// The dynamic-system base: the dynamic block and the vectors.

#include "engine/DynamicSystem.h"

#include <cstdlib>

#include "engine/InstructionBlock.h"

DynamicSystem::DynamicSystem(Simulator* owner) : owner(owner), dynamicBlock(new InstructionBlock(owner)) {}

DynamicSystem::~DynamicSystem() {
    FreeVectors();
    delete dynamicBlock;
}

void DynamicSystem::FreeVectors() {
    double** working[] = {&workingStates, &workingRates, &initialValues, &previousValues};
    double* model[] = {modelStates, modelRates, modelInitialValues, modelPreviousValues};
    for (int i = 0; i < 4; ++i) {
        if (*working[i] != model[i]) std::free(*working[i]);
        *working[i] = nullptr;
        std::free(model[i]);
    }
    modelStates = modelRates = modelInitialValues = modelPreviousValues = nullptr;
    workingLength = modelLength = 0;
}

void DynamicSystem::ClearInstructions() {
    dynamicBlock->Clear();
}

Instruction* DynamicSystem::AddInstruction(const wchar_t* name, double* destination, double* operand1,
                                           double* operand2, int line) {
    return dynamicBlock->AddInstructionByName(name, destination, operand1, operand2, line);
}

Instruction* DynamicSystem::AddExtendedInstruction(int, const wchar_t* name, MyArray<double*>& destinations,
                                                   MyArray<double*>& operands, int line) {
    return dynamicBlock->AddExtendedInstructionByName(name, destinations, operands, line);
}

void DynamicSystem::ReplaceOperand(double* oldAddress, double* newAddress) {
    dynamicBlock->RelocateOperands(oldAddress, newAddress);
}

int DynamicSystem::CompileWarpCode() {
    return dynamicBlock->Compile() ? 1 : 0;
}

void DynamicSystem::InitialCondsToStates() {}

void DynamicSystem::CondsToInitialValues() {}

void DynamicSystem::CalculateDynamic() {
    dynamicBlock->Execute();
}

void DynamicSystem::CalculateAll() {
    CalculateDynamic();
}

void DynamicSystem::UpdateSteadyStateAnalyzers() {}

void DynamicSystem::CacheInstructions() {
    dynamicBlock->Cache();
}

void DynamicSystem::RestoreInstructions() {
    dynamicBlock->Restore();
}

int DynamicSystem::AllocateStates(int n) {
    FreeVectors();
    if (n < 0) n = 0;
    double** model[] = {&modelStates, &modelRates, &modelInitialValues, &modelPreviousValues};
    for (double** vector : model)
        *vector = static_cast<double*>(std::calloc(static_cast<size_t>(n) + 1, sizeof(double)));
    modelLength = workingLength = n;
    workingStates = modelStates;
    workingRates = modelRates;
    initialValues = modelInitialValues;
    previousValues = modelPreviousValues;
    return 1;
}
