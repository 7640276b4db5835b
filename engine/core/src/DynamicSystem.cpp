// The dynamic-system base: the dynamic block, the vectors, the state
// mapping and the block sections of the model file.

#include "engine/DynamicSystem.h"

#include <cstdlib>
#include <cstring>
#include <utility>

#include "engine/DynamicStateMapper.h"
#include "engine/InstructionBlock.h"
#include "engine/Simulator.h"
#include "engine/SteadyStateAnalyzer.h"
#include "foundation/MyString.h"
#include "foundation/XMLFunctions.h"
#include "foundation/XMLTree.h"

double* AllocateZeroedVector(int n) {
    if (n < 0) return nullptr;
    return static_cast<double*>(std::calloc(static_cast<size_t>(n) + 1, sizeof(double)));
}

DynamicSystem::DynamicSystem(Simulator* owner) : owner(owner), dynamicBlock(new InstructionBlock(owner)) {}

DynamicSystem::~DynamicSystem() {
    delete dynamicBlock;
    DeleteStateMappers();
    FreeVectors();
    DeleteSteadyStateAnalyzers();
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

void DynamicSystem::DeleteStateMappers() {
    for (int i = stateMappers.GetCount() - 1; i >= 0; --i)
        delete stateMappers[i];
    stateMappers.RemoveAll();
}

void DynamicSystem::DeleteSteadyStateAnalyzers() {
    for (int i = steadyStateAnalyzers.GetCount() - 1; i >= 0; --i)
        delete steadyStateAnalyzers[i];
    steadyStateAnalyzers.RemoveAll();
}

void DynamicSystem::ReplaceWorkingVector(double*& working, const double* model, OwnedVector fresh) {
    if (working != model) std::free(working);
    working = fresh.release();
}

void DynamicSystem::RefuseMapping(const wchar_t* text) {
    owner->ReportError(text, -1);
    owner->finishRequest = 1;
    owner->normalStop = 0;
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

DynamicStateMapper* DynamicSystem::CreateStateMapper() {
    return new DynamicStateMapper;
}

DynamicStateMapper* DynamicSystem::GetStateMapper(int i) {
    if (i < 0 || i >= stateMappers.GetCount()) return nullptr;
    return stateMappers[i];
}

int DynamicSystem::AppendStateMapper(DynamicStateMapper* mapper) {
    if (!mapper) return -1;
    int index = stateMappers.Add(mapper);
    if (index < 0) delete mapper;
    return index;
}

SteadyStateAnalyzer* DynamicSystem::GetSteadyStateAnalyzer(int i) const {
    if (i < 0 || i >= steadyStateAnalyzers.GetCount()) return nullptr;
    return steadyStateAnalyzers[i];
}

int DynamicSystem::CompileWarpCode() {
    return dynamicBlock->Compile() ? 1 : 0;
}

int DynamicSystem::MapStates() {
    const int mapperCount = stateMappers.GetCount();
    if (mapperCount == 0) return 1;
    long long total = 0;
    for (int i = 0; i < mapperCount; ++i)
        total += stateMappers[i]->count > 0 ? stateMappers[i]->count : 0;
    if (total > RunContext::kMaxVariableElements) {
        RefuseMapping(L"Invalid numbers of discrete states for a state mapper");
        return 0;
    }
    const int length = static_cast<int>(total);
    OwnedVector states(AllocateZeroedVector(length)), rates(AllocateZeroedVector(length));
    OwnedVector previous(AllocateZeroedVector(length));
    if (!states || !rates || !previous) {
        RefuseMapping(L"Not enough memory for the mapped discrete states");
        return 0;
    }
    ReplaceWorkingVector(workingStates, modelStates, std::move(states));
    ReplaceWorkingVector(workingRates, modelRates, std::move(rates));
    ReplaceWorkingVector(previousValues, modelPreviousValues, std::move(previous));
    workingLength = length;
    stateMappers[0]->states = modelStates;
    stateMappers[0]->rates = modelRates;
    int offset = stateMappers[0]->count > 0 ? stateMappers[0]->count : 0;
    for (int i = 1; i < mapperCount; ++i) {
        stateMappers[i]->states = workingStates + offset;
        stateMappers[i]->rates = workingRates + offset;
        offset += stateMappers[i]->count > 0 ? stateMappers[i]->count : 0;
    }
    return 1;
}

int DynamicSystem::LoadMappedValues() {
    if (workingStates == modelStates || stateMappers.GetCount() == 0) return 1;
    const DynamicStateMapper* own = stateMappers[0];
    if (own->count > 0 && own->rates && workingRates)
        std::memcpy(workingRates, own->rates, sizeof(double) * static_cast<size_t>(own->count));
    return 1;
}

int DynamicSystem::StoreMappedValues() {
    if (workingStates == modelStates || stateMappers.GetCount() == 0) return 1;
    const DynamicStateMapper* own = stateMappers[0];
    if (own->count > 0 && own->states && workingStates)
        std::memcpy(own->states, workingStates, sizeof(double) * static_cast<size_t>(own->count));
    return 1;
}

void DynamicSystem::ResetStateMapping() {
    DeleteStateMappers();
    double** working[] = {&workingStates, &workingRates, &initialValues, &previousValues};
    double* model[] = {modelStates, modelRates, modelInitialValues, modelPreviousValues};
    for (int i = 0; i < 4; ++i) {
        if (*working[i] != model[i]) std::free(*working[i]);
        *working[i] = model[i];
    }
    workingLength = modelLength;
}

int DynamicSystem::PrepareRun(int) {
    if (!dynamicBlock->CompileIfNeeded()) return 0;
    DeleteSteadyStateAnalyzers();
    if (!owner || !owner->steadyStateAnalysis) return 1;
    for (int i = 0; i < workingLength; ++i) {
        if (steadyStateAnalyzers.Add(new SteadyStateAnalyzer) < 0) break;
    }
    return 1;
}

void DynamicSystem::InitialCondsToStates() {}

void DynamicSystem::CondsToInitialValues() {}

void DynamicSystem::CalculateDynamic() {
    StoreMappedValues();
    dynamicBlock->Execute();
    LoadMappedValues();
}

void DynamicSystem::CalculateAll() {
    CalculateDynamic();
}

void DynamicSystem::SavePreviousStates() {
    if (workingLength > 0 && previousValues && workingStates)
        std::memcpy(previousValues, workingStates, sizeof(double) * static_cast<size_t>(workingLength));
    StoreMappedValues();
}

void DynamicSystem::UpdateSteadyStateAnalyzers() {
    const int n = workingLength < steadyStateAnalyzers.GetCount() ? workingLength : steadyStateAnalyzers.GetCount();
    for (int i = 0; i < n; ++i)
        steadyStateAnalyzers[i]->AddSample(owner->time, workingRates[i]);
}

void DynamicSystem::CacheInstructions() {
    dynamicBlock->Cache();
}

void DynamicSystem::RestoreInstructions() {
    dynamicBlock->Restore();
}

void DynamicSystem::WriteBlockSection(MyString& text, int depth, const wchar_t* name,
                                      const InstructionBlock* block, const OperandLists& lists) {
    if (!block->HasInstructions()) return;
    MyString instructions;
    block->WriteText(instructions, lists);
    AppendXmlElement(text, name, instructions.GetString(), depth, 0, 1);
}

void DynamicSystem::ReadBlockSection(const XMLSection* section, const wchar_t* name, InstructionBlock* block,
                                     const OperandLists& lists) {
    if (!section) return;
    const XMLSection* blockSection = section->FindSection(name);
    if (!blockSection) return;
    const XMLText* text = blockSection->GetTextEntity(0);
    if (text) block->ReadText(text->GetText(), lists);
}

void DynamicSystem::WriteBlocks(MyString& text, int depth, const OperandLists& lists) {
    WriteBlockSection(text, depth, L"DynamicBlock", dynamicBlock, lists);
}

void DynamicSystem::ReadBlocks(const XMLSection* section, const OperandLists& lists) {
    ReadBlockSection(section, L"DynamicBlock", dynamicBlock, lists);
}

int DynamicSystem::AllocateStates(int n) {
    // A count beyond the largest variable, or vectors that cannot be had,
    // are refused and change nothing.
    if (n < 0 || n > RunContext::kMaxVariableElements) {
        owner->ReportError(L"Invalid number of discrete states", -1);
        return 0;
    }
    double* fresh[4];
    bool allocated = true;
    for (double*& vector : fresh) {
        vector = AllocateZeroedVector(n);
        allocated = allocated && vector;
    }
    if (!allocated) {
        for (double* vector : fresh) std::free(vector);
        owner->ReportError(L"Not enough memory for the discrete states", -1);
        return 0;
    }
    DeleteStateMappers();
    FreeVectors();
    DeleteSteadyStateAnalyzers();
    double** model[] = {&modelStates, &modelRates, &modelInitialValues, &modelPreviousValues};
    for (int i = 0; i < 4; ++i)
        *model[i] = fresh[i];
    modelLength = workingLength = n;
    workingStates = modelStates;
    workingRates = modelRates;
    initialValues = modelInitialValues;
    previousValues = modelPreviousValues;
    return 1;
}

int DynamicSystem::GetNumberOfEvaluations() const {
    return dynamicBlock->GetRunCounter();
}
