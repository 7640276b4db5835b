// A discrete system: name, sample time and its two blocks.

#include "engine/DiscreteSystem.h"

#include "engine/InstructionBlock.h"
#include "engine/Simulator.h"

DiscreteSystem::DiscreteSystem(Simulator* owner, const wchar_t* name, int eventDriven)
    : DynamicSystem(owner), eventDriven(eventDriven), staticBlock(new InstructionBlock(owner)) {
    if (owner) owner->SetDefaultSampleTime(this);
    this->name.AssignWide(name);
}

DiscreteSystem::~DiscreteSystem() {
    delete staticBlock;
}

void DiscreteSystem::ClearInstructions() {
    dynamicBlock->Clear();
    staticBlock->Clear();
}

void DiscreteSystem::ReplaceOperand(double* oldAddress, double* newAddress) {
    staticBlock->RelocateOperands(oldAddress, newAddress);
    dynamicBlock->RelocateOperands(oldAddress, newAddress);
}

void DiscreteSystem::CacheInstructions() {
    staticBlock->Cache();
    dynamicBlock->Cache();
}

void DiscreteSystem::RestoreInstructions() {
    staticBlock->Restore();
    dynamicBlock->Restore();
}

Instruction* DiscreteSystem::AddStaticInstruction(const wchar_t* name, double* destination, double* operand1,
                                                  double* operand2, int line) {
    return staticBlock->AddInstructionByName(name, destination, operand1, operand2, line);
}

int DiscreteSystem::HasInstructions() const {
    return dynamicBlock->HasInstructions() || staticBlock->HasInstructions() ? 1 : 0;
}

void DiscreteSystem::SetTimeInterval(double sampleTime) {
    timeInterval = sampleTime;
    if (owner) owner->SetLastSampleTime(sampleTime);
}
