// The continuous system: its nine blocks, the run preparation, the
// evaluation sequences and the internal instructions placed before a run.

#include "engine/ContinuousSystem.h"

#include <cstdlib>

#include "engine/ControlInstructions.h"
#include "engine/DelayInstructions.h"
#include "engine/InstructionBlock.h"
#include "engine/IntegrationMethod.h"
#include "engine/Simulator.h"
#include "foundation/FaultText.h"

// Holds a model's instructions in blocks, one per phase of a run, and executes them in the
// sequences that a simulation needs. Instructions are added by name or read from XML, PrepareRun
// compiles the blocks and readies the integration method, and the Calculate methods then run them.
// Eight blocks are created and deleted here, while the dynamic block belongs to the base class.
// PrepareRun must come before the dynamic evaluations, because it sets algebraicBlockFlag and
// solveLoops and sizes the loop solver. The state mappers wrap the dynamic part: values are stored
// before it and loaded after it.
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
    DeleteStateMappers();
    // The output arrays go with their owners; the base deletes the analyzers
    // and the dynamic block and frees the vectors.
}

// The pointer stays owned by the system. An unknown code gives nullptr, so callers must test the
// result.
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

// ---- Blocks ----

void ContinuousSystem::ClearInstructions() {
    for (InstructionBlock* block : {dynamicBlock, initialBlock, staticBlock, inputBlock, outputBlock,
                                    algebraicBlock, exitBlock, staticJacobianBlock, jacobianBlock})
        block->Clear();
    // The emptied blocks no longer hold the steady-state instructions. If the flag stayed 1,
    // InsertSteadyStateInstructions would return 0 and leave the next model without them.
    steadyStateInstructionsPlaced = 0;
}

Instruction* ContinuousSystem::AddExtendedInstruction(int blockCode, const wchar_t* name,
                                                      MyArray<double*>& destinations,
                                                      MyArray<double*>& operands, int line) {
    InstructionBlock* block = GetBlock(blockCode);
    // An unknown block code adds nothing and gives nullptr.
    return block ? block->AddExtendedInstructionByName(name, destinations, operands, line) : nullptr;
}

// Instructions refer to their operands by address, so values that move must be relocated in all
// nine blocks. A block left out would go on using the old addresses.
void ContinuousSystem::ReplaceOperand(double* oldAddress, double* newAddress, int count) {
    for (InstructionBlock* block : {initialBlock, staticBlock, inputBlock, dynamicBlock, outputBlock, exitBlock,
                                    algebraicBlock, staticJacobianBlock, jacobianBlock})
        block->RelocateOperands(oldAddress, newAddress, count);
}

int ContinuousSystem::CompileWarpCode(bool keepCurrent) {
    for (InstructionBlock* block : {dynamicBlock, initialBlock, staticBlock, inputBlock, outputBlock,
                                    algebraicBlock, exitBlock, staticJacobianBlock, jacobianBlock}) {
        // The first failure ends the loop, so after a result of 0 the blocks earlier in the list
        // may be compiled and the later ones not. The dynamic block is tried first.
        if (!(keepCurrent ? block->CompileUnlessCurrent() : block->Compile())) return 0;
    }
    return 1;
}

// The list must name the same blocks as the one in RestoreInstructions, otherwise a block would be
// restored without having been cached, or the reverse.
void ContinuousSystem::CacheInstructions() {
    for (InstructionBlock* block : {initialBlock, staticBlock, inputBlock, outputBlock, algebraicBlock,
                                    exitBlock, staticJacobianBlock, jacobianBlock, dynamicBlock})
        block->Cache();
}

void ContinuousSystem::RestoreInstructions() {
    for (InstructionBlock* block : {initialBlock, staticBlock, inputBlock, outputBlock, algebraicBlock,
                                    exitBlock, staticJacobianBlock, jacobianBlock, dynamicBlock})
        block->Restore();
}

// ReadBlocks looks the sections up by these same names, so a name can only change in both methods
// together. The two Jacobian blocks have no section.
void ContinuousSystem::WriteBlocks(MyString& text, int depth, const OperandLists& lists) {
    WriteBlockSection(text, depth, L"InitialBlock", initialBlock, lists);
    WriteBlockSection(text, depth, L"StaticBlock", staticBlock, lists);
    WriteBlockSection(text, depth, L"InputBlock", inputBlock, lists);
    WriteBlockSection(text, depth, L"DynamicBlock", dynamicBlock, lists);
    WriteBlockSection(text, depth, L"OutputBlock", outputBlock, lists);
    WriteBlockSection(text, depth, L"ExitBlock", exitBlock, lists);
    WriteBlockSection(text, depth, L"AlgebraicBlock", algebraicBlock, lists);
}

void ContinuousSystem::ReadBlocks(const XMLSection* section, const OperandLists& lists) {
    ReadBlockSection(section, L"InitialBlock", initialBlock, lists);
    ReadBlockSection(section, L"StaticBlock", staticBlock, lists);
    ReadBlockSection(section, L"InputBlock", inputBlock, lists);
    ReadBlockSection(section, L"DynamicBlock", dynamicBlock, lists);
    ReadBlockSection(section, L"OutputBlock", outputBlock, lists);
    ReadBlockSection(section, L"ExitBlock", exitBlock, lists);
    ReadBlockSection(section, L"AlgebraicBlock", algebraicBlock, lists);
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
    // With the flag at 0, EvaluateAlgebraicLoop executes the dynamic block instead. Left at 1, it
    // would run the emptied block, and the loop outputs would not be computed again for new
    // inputs.
    algebraicBlockFlag = 0;
}

int ContinuousSystem::HasJacobian() const {
    return staticJacobianBlock->HasInstructions() || jacobianBlock->HasInstructions() ? 1 : 0;
}

// Either count is enough: a model count of 2 gives 1 even while the working count is still 0.
int ContinuousSystem::HasAlgebraicLoops() const {
    return modelCounts.algebraicLoop > 0 || workingCounts.algebraicLoop > 0 ? 1 : 0;
}

// ---- Run preparation ----

int ContinuousSystem::PrepareRun(int mode) {
    if (!DynamicSystem::PrepareRun(mode)) return 0;
    const int n = modelCounts.Total();
    // The matrices are not allocated here, only checked: both must have one row per element of the
    // total count. A model without Jacobian instructions or with a total of 0 skips the check.
    if (HasJacobian() && n > 0 && (jacobianMatrix.rows != n || jacobianValidElements.rows != n)) {
        owner->ReportError(kJacobianMemoryText, -1);
        return 0;
    }
    // CalculateStatic, CalculateInput, CalculateOutput and the Jacobian calls execute their blocks
    // without a compile check of their own, so the compiling has to be done by now.
    for (InstructionBlock* block : {initialBlock, staticBlock, inputBlock, outputBlock, algebraicBlock,
                                    exitBlock, staticJacobianBlock, jacobianBlock}) {
        if (!block->CompileIfNeeded()) return 0;
    }
    algebraicBlockFlag = algebraicBlock->HasInstructions() ? 1 : 0;
    // A method that supports dependent states gets 0, and CalculateDynamic then leaves the loops
    // unsolved. Other methods get 1, so that the loops are solved within each dynamic evaluation.
    solveLoops = integrationMethod && integrationMethod->SupportsDependentStates() ? 0 : 1;
    // This must precede the method's Initialize or CheckModel, which can already evaluate the
    // model: SolveAlgebraicLoops returns without solving when its workspace does not fit the loop
    // count.
    if (!SizeLoopSolver()) return 0;
    if (!integrationMethod) return 0;
    try {
        // Mode 1 only initialises the method again, with a model evaluation; other modes run its
        // full check. For AdamsBashforth2, for example, the check also sizes the history anew and
        // drops the remembered one, while Initialize just makes the next step a starting step.
        const int accepted = mode == 1 ? integrationMethod->Initialize(1, 1) : integrationMethod->CheckModel();
        return accepted ? 1 : 0;
    } catch (const wchar_t* text) {
        // A thrown text becomes the reported error, with a general text in place of a null
        // pointer. Neither this nor another exception leaves the method; the preparation fails
        // with 0.
        owner->ReportError(text ? text : UnknownFaultText(), -1);
    } catch (...) {
        owner->ReportError(UnknownFaultText(), -1);
    }
    return 0;
}

// ---- Evaluation sequences ----

void ContinuousSystem::CalculateInitial() {
    // Compiling on demand covers instructions added since the last compilation, so this call does
    // not depend on PrepareRun having compiled the block.
    initialBlock->CompileIfNeeded();
    initialBlock->Execute();
}

void ContinuousSystem::CalculateExit() {
    exitBlock->CompileIfNeeded();
    exitBlock->Execute();
}

void ContinuousSystem::CalculateStatic() {
    staticBlock->Execute();
    // The static Jacobian instructions run after the static block, so they can use the values it
    // has just computed.
    staticJacobianBlock->Execute();
}

[[gnu::hot]] void ContinuousSystem::CalculateInput() {
    inputBlock->Execute();
}

[[gnu::hot]] void ContinuousSystem::CalculateOutput() {
    outputBlock->Execute();
}

void ContinuousSystem::CalculateStaticJacobian() {
    staticJacobianBlock->Execute();
}

void ContinuousSystem::CalculateJacobian() {
    jacobianBlock->Execute();
}

[[gnu::hot]] void ContinuousSystem::CalculateDynamic() {
    // The store and the load enclose the whole evaluation, so the solver's trial evaluations also
    // run between them.
    StoreMappedValues();
    if (workingCounts.algebraicLoop >= 1 && solveLoops) {
        // A separate algebraic block may need values from the dynamic block, so that one runs once
        // before the search. Without an algebraic block each residual evaluation executes the
        // dynamic block itself, and this extra run is not needed.
        if (algebraicBlockFlag) dynamicBlock->Execute();
        SolveAlgebraicLoops();
    }
    // The solver leaves the loop inputs at its last residual evaluation. This run brings the
    // results of the dynamic block into line with them, and it is the only run when no loops are
    // solved.
    dynamicBlock->Execute();
    LoadMappedValues();
}

void ContinuousSystem::CalculateAll() {
    CalculateModel(0);
}

// A nonzero dynamicPartOnly leaves out the initial, static, input and exit blocks; the mapping,
// the dynamic block, the loop solving and the output block still run.
void ContinuousSystem::CalculateModel(int dynamicPartOnly) {
    if (!dynamicPartOnly) {
        // Native code is only run in warp mode, so it is only made there.
        if (owner->warp == 1) CompileWarpCode();
        initialBlock->Execute();
        staticBlock->Execute();
        staticJacobianBlock->Execute();
        inputBlock->Execute();
    }
    StoreMappedValues();
    dynamicBlock->Execute();
    LoadMappedValues();
    if (workingCounts.algebraicLoop >= 1) SolveAlgebraicLoops();
    outputBlock->Execute();
    if (!dynamicPartOnly) exitBlock->Execute();
}

// ---- Internal instructions ----

namespace {

// Puts an instruction at a position of a block's list with that position as
// its index; on failure it is reported and deleted.
bool PlaceInstruction(InstructionBlock* block, int position, Instruction* instruction, Simulator* owner) {
    instruction->index = position;
    // A negative result means the list did not take the instruction, so it is deleted here.
    // Callers must not use the pointer after a result of false.
    if (block->GetLiveList().InsertAt(position, instruction) >= 0) return true;
    delete instruction;
    owner->ReportError(L"Error allocating memory", -1);
    return false;
}

} // namespace

int ContinuousSystem::InsertOutputUpdate(Instruction* instruction) {
    if (!instruction) return 0;
    // The instruction goes in front of the block's last one, which stays last: with 5 instructions
    // the position is 4 and the old last one moves to 5. The block must already hold an
    // instruction, since a count of 0 would give position -1.
    const bool placed = PlaceInstruction(outputBlock, outputBlock->GetCount() - 1, instruction, owner);
    // Native code made earlier does not contain the new instruction and would skip the update.
    outputBlock->FreeNativeCode();
    return placed ? 1 : 0;
}

int ContinuousSystem::InsertTdlUpdate() {
    // The index 0 is provisional; PlaceInstruction replaces it with the real position.
    return InsertOutputUpdate(new tdlUpdateInstruction(0, owner));
}

int ContinuousSystem::InsertDelayUpdate() {
    return InsertOutputUpdate(new delayUpdateInstruction(0, owner));
}

int ContinuousSystem::InsertSteadyStateInstructions() {
    // A second call would put a second set into the blocks, so it returns 0 and changes nothing
    // until ClearInstructions resets the flag.
    if (steadyStateInstructionsPlaced) return 0;
    for (InstructionBlock* block : {inputBlock, dynamicBlock, outputBlock}) {
        // The entry instruction goes behind the block's first instruction and the exit instruction
        // in front of its last, so both outer ones keep their places. In a block of 4, entry goes
        // to position 1, which makes 5, and exit to position 4. Both share the address of
        // savedSimulationTime.
        PlaceInstruction(block, 1, new sstmInitInstruction(1, owner, &savedSimulationTime), owner);
        PlaceInstruction(block, block->GetCount() - 1,
                         new sstmExitInstruction(block->GetCount() - 1, owner, &savedSimulationTime), owner);
        // Only the output block gets the analysis. The count is read again after the exit
        // instruction was added, so the analysis lands between that and the last instruction:
        // position 5 in the block that began with 4.
        if (block == outputBlock)
            PlaceInstruction(block, block->GetCount() - 1, new ssAnalyzeInstruction(block->GetCount() - 1, owner),
                             owner);
        // The insertions shift the instructions behind them, whose stored indices then no longer
        // match their positions.
        block->Renumber();
    }
    steadyStateInstructionsPlaced = 1;
    return 1;
}
