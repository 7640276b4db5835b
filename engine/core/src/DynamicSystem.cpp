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

// One element more than asked for is allocated, so a length of 0 still gives a real pointer and
// null means a negative length or no memory. A length of 3 reserves four zeroed doubles. The
// memory comes from calloc, so it has to be released with free.
OwnedVector AllocateZeroedVector(int n) {
    if (n < 0) return nullptr;
    return OwnedVector(static_cast<double*>(std::calloc(static_cast<size_t>(n) + 1, sizeof(double))));
}

DynamicSystem::DynamicSystem(Simulator* owner) : owner(owner), dynamicBlock(new InstructionBlock(owner)) {}

// The block, the mappers and the analyzers are owned through plain pointers and are deleted by
// hand.
DynamicSystem::~DynamicSystem() {
    delete dynamicBlock;
    DeleteStateMappers();
    FreeVectors();
    DeleteSteadyStateAnalyzers();
}

// Both lengths go to zero with the vectors, so loops over workingLength find nothing to touch.
void DynamicSystem::FreeVectors() {
    for (SystemVector* vector : {&states, &rates, &initialValues, &previousValues})
        vector->Clear();
    workingLength = modelLength = 0;
}

// Expects the vectors in the order states, rates, initial values, previous values, and moves them
// out of the caller's array. Setting both lengths to the same value marks the unmapped condition.
void DynamicSystem::SetModelVectors(OwnedVector (&fresh)[4], int n) {
    SystemVector* vectors[] = {&states, &rates, &initialValues, &previousValues};
    for (int i = 0; i < 4; ++i)
        vectors[i]->SetModel(std::move(fresh[i]));
    modelLength = workingLength = n;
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

// Reports the reason and asks for the run to end as not normal. Its callers still have to return 0
// themselves.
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

void DynamicSystem::ReplaceOperand(double* oldAddress, double* newAddress, int count) {
    dynamicBlock->RelocateOperands(oldAddress, newAddress, count);
}

DynamicStateMapper* DynamicSystem::CreateStateMapper() {
    return new DynamicStateMapper;
}

DynamicStateMapper* DynamicSystem::GetStateMapper(int i) {
    if (i < 0 || i >= stateMappers.GetCount()) return nullptr;
    return stateMappers[i];
}

// Takes ownership even on failure: if the list cannot grow, the mapper is deleted, and the caller
// must not use it after a result of -1.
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

int DynamicSystem::CompileWarpCode(bool keepCurrent) {
    return (keepCurrent ? dynamicBlock->CompileUnlessCurrent() : dynamicBlock->Compile()) ? 1 : 0;
}

int DynamicSystem::MapStates() {
    // Lays the mappers' states end to end in new working vectors. With counts 2, 3 and 1 the
    // length is 6, mapper 1 starts at 2 and mapper 2 at 5, while slots 0 and 1 mirror mapper 0.
    // Without mappers the model storage goes on being used directly.
    const int mapperCount = stateMappers.GetCount();
    if (mapperCount == 0) return 1;
    // Mapper 0 is the model's own share: it copies into the model storage,
    // so it can be no longer than that.
    long long total = 0;
    // Negative counts add nothing, and the wide type keeps a sum of several large counts from
    // overflowing before it is checked.
    for (int i = 0; i < mapperCount; ++i)
        total += stateMappers[i]->count > 0 ? stateMappers[i]->count : 0;
    if (total > RunContext::kMaxVariableElements || stateMappers[0]->count > modelLength) {
        RefuseMapping(L"Invalid numbers of discrete states for a state mapper");
        return 0;
    }
    const int length = static_cast<int>(total);
    // All three vectors are obtained before the first is handed over, so a refusal for lack of
    // memory leaves the present vectors and lengths unchanged.
    OwnedVector mappedStates(AllocateZeroedVector(length)), mappedRates(AllocateZeroedVector(length));
    OwnedVector mappedPrevious(AllocateZeroedVector(length));
    if (!mappedStates || !mappedRates || !mappedPrevious) {
        RefuseMapping(L"Not enough memory for the mapped discrete states");
        return 0;
    }
    states.Map(std::move(mappedStates));
    rates.Map(std::move(mappedRates));
    previousValues.Map(std::move(mappedPrevious));
    workingLength = length;
    // Mapper 0 keeps pointing at the model storage, and StoreMappedValues and LoadMappedValues
    // copy between that storage and the first working slots.
    stateMappers[0]->states = states.Model();
    stateMappers[0]->rates = rates.Model();
    int offset = stateMappers[0]->count > 0 ? stateMappers[0]->count : 0;
    for (int i = 1; i < mapperCount; ++i) {
        stateMappers[i]->states = states.Working() + offset;
        stateMappers[i]->rates = rates.Working() + offset;
        offset += stateMappers[i]->count > 0 ? stateMappers[i]->count : 0;
    }
    return 1;
}

int DynamicSystem::LoadMappedValues() {
    // Equal pointers mean that no mapping is in place and the values are already where they
    // belong. Otherwise the model's rates are copied into the front of the working vector; the
    // other mappers' slices lie there already.
    if (states.Working() == states.Model() || stateMappers.GetCount() == 0) return 1;
    const DynamicStateMapper* own = stateMappers[0];
    if (own->count > 0 && own->rates && rates.Working())
        std::memcpy(rates.Working(), own->rates, sizeof(double) * static_cast<size_t>(own->count));
    return 1;
}

int DynamicSystem::StoreMappedValues() {
    // The opposite direction to LoadMappedValues, and for states: the working values go back into
    // the model storage.
    if (states.Working() == states.Model() || stateMappers.GetCount() == 0) return 1;
    const DynamicStateMapper* own = stateMappers[0];
    if (own->count > 0 && own->states && states.Working())
        std::memcpy(own->states, states.Working(), sizeof(double) * static_cast<size_t>(own->count));
    return 1;
}

void DynamicSystem::ResetStateMapping() {
    // The mappers go first because they hold pointers into the vectors about to be unmapped. The
    // length then falls back to the model's own.
    DeleteStateMappers();
    for (SystemVector* vector : {&states, &rates, &initialValues, &previousValues})
        vector->Unmap();
    workingLength = modelLength;
}

int DynamicSystem::PrepareRun(int) {
    // Fails only when the block does not compile. The analyzers of an earlier run are dropped in
    // any case, even if this run needs none.
    if (!dynamicBlock->CompileIfNeeded()) return 0;
    DeleteSteadyStateAnalyzers();
    if (!owner || !owner->steadyStateAnalysis) return 1;
    // One analyzer for each working state, so the states must be mapped by now for those of the
    // other mappers to be covered.
    for (int i = 0; i < workingLength; ++i) {
        if (steadyStateAnalyzers.Add(new SteadyStateAnalyzer) < 0) break;
    }
    return 1;
}

void DynamicSystem::InitialCondsToStates() {}

void DynamicSystem::CondsToInitialValues() {}

void DynamicSystem::CalculateDynamic() {
    // The order matters: the block works on the model storage, so the current states must be there
    // before it runs, and the rates it computes must be brought back afterwards.
    StoreMappedValues();
    dynamicBlock->Execute();
    LoadMappedValues();
}

void DynamicSystem::CalculateAll() {
    CalculateDynamic();
}

void DynamicSystem::SavePreviousStates() {
    // Covers the full working length, mapped shares included.
    if (workingLength > 0 && previousValues.Working() && states.Working())
        std::memcpy(previousValues.Working(), states.Working(), sizeof(double) * static_cast<size_t>(workingLength));
    // Brings the model storage level with the working states that have just been saved.
    StoreMappedValues();
}

void DynamicSystem::UpdateSteadyStateAnalyzers() {
    // The smaller count is used because PrepareRun may have stopped early, and because there are
    // no analyzers when the analysis is off.
    const int n = workingLength < steadyStateAnalyzers.GetCount() ? workingLength : steadyStateAnalyzers.GetCount();
    for (int i = 0; i < n; ++i)
        steadyStateAnalyzers[i]->AddSample(owner->time, rates.Working()[i]);
}

void DynamicSystem::CacheInstructions() {
    dynamicBlock->Cache();
}

void DynamicSystem::RestoreInstructions() {
    dynamicBlock->Restore();
}

void DynamicSystem::WriteBlockSection(MyString& text, int depth, const wchar_t* name,
                                      const InstructionBlock* block, const OperandLists& lists) {
    // An empty block writes no element at all, which ReadBlockSection accepts as a missing one.
    if (!block->HasInstructions()) return;
    MyString instructions;
    block->WriteText(instructions, lists);
    AppendXmlElement(text, name, instructions.GetString(), depth, 0, 1);
}

void DynamicSystem::ReadBlockSection(const XMLSection* section, const wchar_t* name, InstructionBlock* block,
                                     const OperandLists& lists) {
    // A missing section, element or text is not an error; the block then keeps the instructions it
    // has.
    if (!section) return;
    const XMLSection* blockSection = section->FindSection(name);
    if (!blockSection) return;
    const XMLText* text = blockSection->GetTextEntity(0);
    if (text) block->ReadText(text->GetText(), lists);
}

// The element name must stay the same as in ReadBlocks, or written blocks would no longer be
// found.
void DynamicSystem::WriteBlocks(MyString& text, int depth, const OperandLists& lists) {
    WriteBlockSection(text, depth, L"DynamicBlock", dynamicBlock, lists);
}

void DynamicSystem::ReadBlocks(const XMLSection* section, const OperandLists& lists) {
    ReadBlockSection(section, L"DynamicBlock", dynamicBlock, lists);
}

// On success the old mappers are gone, so any mapping has to be set up again with new ones. A
// count of 0 is allowed and still gives real vectors.
int DynamicSystem::AllocateStates(int n) {
    // A count beyond the largest variable, or vectors that cannot be had,
    // are refused and change nothing.
    if (n < 0 || n > RunContext::kMaxVariableElements) {
        owner->ReportError(L"Invalid number of discrete states", -1);
        return 0;
    }
    OwnedVector fresh[4];
    bool allocated = true;
    for (OwnedVector& vector : fresh) {
        vector = AllocateZeroedVector(n);
        // One failure keeps the flag false for the rest of the loop. Vectors already obtained are
        // released when the array goes out of scope.
        allocated = allocated && vector;
    }
    if (!allocated) {
        owner->ReportError(L"Not enough memory for the discrete states", -1);
        return 0;
    }
    // Mappers point into the old vectors and analyzers match the old length, so both go before the
    // new vectors are set.
    DeleteStateMappers();
    DeleteSteadyStateAnalyzers();
    SetModelVectors(fresh, n);
    return 1;
}

[[gnu::hot]] int DynamicSystem::GetNumberOfEvaluations() const {
    return dynamicBlock->GetRunCounter();
}
