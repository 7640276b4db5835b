// The continuous-time part of a model.
//
// Nine instruction blocks: the inherited dynamic block and the initial,
// static, input, output, exit, algebraic, static Jacobian and Jacobian
// blocks. The model's inputs are what the integration method supplies
// (independent states, dependent rates, algebraic-loop inputs, constraint
// inputs); its outputs are what the instructions compute from them
// (independent rates, dependent states, algebraic-loop outputs, constraint
// outputs). With N the sum of the four counts, the inputs lie in the two
// combined vectors V0 (working states) and V1 (working rates):
//
//   V0[0 .. nIndep)                     independent states
//   V1[nIndep .. nIndep + nDep)         dependent rates
//   V0[nIndep + nDep .. + nAlg)         algebraic-loop inputs
//   V0[nIndep + nDep + nAlg .. N)       constraint inputs
//
// and each output slice is an array of its own. The initial-value and
// previous-value vectors use the input layout (independent states,
// dependent rates, loop inputs, constraint inputs). The model storage has the
// same layout over its own vectors; the working slices are the model slices
// except between a MapStates that finds state mappers and the next
// ResetStateMapping. Slices of a zero count are null, except the independent
// rates, which always have an array.
//
// Algebraic loops are solved inside the evaluations: the loop inputs are
// searched with MINPACK's hybrid method until every loop output equals its
// input.
//
// The system is used by the thread that runs its simulator; it takes no
// locks. The loop solver reaches the system through its user pointer, so
// solves on different threads never share state.
#pragma once

#include <cstdint>

#include <string>

#include "engine/NonlinearSolver.h"
#include "engine/DynamicSystem.h"
#include "foundation/MyMatrix.h"

class ContinuousStateMapper;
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

// The Jacobian matrices of the states (N x N) are sized by AllocateStates
// when they can be had: a system of more than 46 340 states, or one the
// memory cannot give them, gets them empty (0 x 0) and runs with every
// method that needs no dense Jacobian. The refusal, by PrepareRun for a model
// whose Jacobian blocks would fill them and by the implicit methods for a
// dense Jacobian that no matrix can hold:
inline constexpr const wchar_t* kJacobianMemoryText = L"Not enough memory for the Jacobian matrix of the states";

// The eight slices of a continuous system.
struct ContinuousSlices {
    double* independentStates = nullptr;
    double* independentRates = nullptr;
    double* dependentStates = nullptr;
    double* dependentRates = nullptr;
    double* algebraicLoopInputs = nullptr;
    double* algebraicLoopOutputs = nullptr;
    double* constraintInputs = nullptr;
    double* constraintOutputs = nullptr;
};

// The four counts of a continuous system.
struct ContinuousCounts {
    int32_t independent = 0;
    int32_t dependent = 0;
    int32_t algebraicLoop = 0;
    int32_t constraint = 0;

    int Total() const { return independent + dependent + algebraicLoop + constraint; }
};

// The text of a loop solver's result code other than 1.
std::wstring AlgebraicLoopMessage(int resultCode);

class ContinuousSystem : public DynamicSystem {
public:
    explicit ContinuousSystem(Simulator* owner);
    ~ContinuousSystem() override;

    // ---- Overrides of the dynamic-system operations ----
    void ClearInstructions() override;
    // Adds to the block of a block code; null for a code outside 0..8.
    Instruction* AddExtendedInstruction(int blockCode, const wchar_t* name, MyArray<double*>& destinations,
                                        MyArray<double*>& operands, int line) override;
    void ReplaceOperand(double* oldAddress, double* newAddress, int count = 1) override;
    DynamicStateMapper* CreateStateMapper() override;
    int CompileWarpCode(bool keepCurrent = false) override;
    int MapStates() override;
    int LoadMappedValues() override;
    int StoreMappedValues() override;
    void ResetStateMapping() override;
    // Prepares the nine blocks, decides who solves the algebraic loops, sizes
    // the loop solver and has the integration method check the model (mode
    // 1: initialise it); 0 when any of this fails.
    int PrepareRun(int mode) override;
    void InitialCondsToStates() override;
    void CondsToInitialValues() override;
    // One model evaluation for the integration method.
    void CalculateDynamic() override;
    // Every block once, in run order.
    void CalculateAll() override;
    void SavePreviousStates() override;
    void UpdateSteadyStateAnalyzers() override;
    void CacheInstructions() override;
    void RestoreInstructions() override;
    void WriteBlocks(MyString& text, int depth, const OperandLists& lists) override;
    void ReadBlocks(const XMLSection* section, const OperandLists& lists) override;

    // ---- Operations of the continuous system ----
    // Zeroes V0 and V1 over N entries and the output slices and inputs.
    virtual void ClearStateValues();
    // Mapper i when it is a continuous mapper, else null.
    virtual ContinuousStateMapper* GetContinuousStateMapper(int i);
    virtual void CalculateStaticJacobian();
    virtual void CalculateJacobian();
    // Puts the loop inputs into the algebraic-loop input slice, runs the
    // algebraic block (the dynamic block when it is empty) and sets
    // residual i = loop output i - loop input i; 1.
    virtual int EvaluateAlgebraicLoop(const double* inputs, double* residuals);

    // Sizes the model storage and the Jacobian matrices (N x N); mappers are
    // deleted and the working slices become the model slices. 1, or 0
    // (reported, nothing changed) for a negative count or a total too large.
    int AllocateStates(int nIndep, int nDep, int nAlg, int nConstr);
    // Appends a continuous mapper with these counts (mapper 0, of the model
    // counts, first when there is none); its index, or -1 (reported) for a
    // negative count.
    int AddStateMapper(int nIndep, int nDep, int nAlg, int nConstr);
    // The working address of a model-storage address of an independent or
    // dependent state; any other address comes back unchanged.
    double* MapStatePointer(double* address);

    // Evaluation sequences.
    void CalculateInitial();
    void CalculateStatic();
    void CalculateInput();
    void CalculateOutput();
    void CalculateExit();
    // With 0 as CalculateAll; otherwise the dynamic block, the loop
    // solution and the output block.
    void CalculateModel(int dynamicPartOnly);

    Instruction* AddInitInstruction(const wchar_t* name, double* d, double* a, double* b, int line);
    Instruction* AddExitInstruction(const wchar_t* name, double* d, double* a, double* b, int line);
    Instruction* AddStaticInstruction(const wchar_t* name, double* d, double* a, double* b, int line);
    Instruction* AddInputInstruction(const wchar_t* name, double* d, double* a, double* b, int line);
    Instruction* AddOutputInstruction(const wchar_t* name, double* d, double* a, double* b, int line);
    Instruction* AddAlgebraicInstruction(const wchar_t* name, double* d, double* a, double* b, int line);
    Instruction* AddStaticJacobianInstruction(const wchar_t* name, double* d, double* a, double* b, int line);
    Instruction* AddJacobianInstruction(const wchar_t* name, double* d, double* a, double* b, int line);
    // Empties the algebraic block and clears the algebraic-block flag.
    void ClearAlgebraicInstructions();
    int HasJacobian() const;
    // 1 when the model or the working layout has algebraic-loop variables.
    int HasAlgebraicLoops() const;

    // Internal instructions placed before a run. InsertOutputUpdate puts an
    // update instruction (the system takes it over) just before the end
    // entry of the output block and releases the block's native code; 1, or
    // 0 when the block cannot grow (the instruction is deleted then).
    int InsertOutputUpdate(Instruction* instruction);
    // The transport-delay and the delay update instructions, placed that way.
    int InsertTdlUpdate();
    int InsertDelayUpdate();
    // Time freezing around the input, dynamic and output blocks and the
    // analysis at the end of the output block, once until the instructions
    // are cleared; 1 when placed now, 0 when already placed.
    int InsertSteadyStateInstructions();

    void SetIntegrationMethod(IntegrationMethod* method) { integrationMethod = method; }
    IntegrationMethod* GetIntegrationMethod() const { return integrationMethod; }
    // The block of a block code, null outside 0..8.
    InstructionBlock* GetBlock(int blockCode) const;

    const ContinuousSlices& GetWorkingSlices() const { return working; }
    const ContinuousSlices& GetModelSlices() const { return model; }
    const ContinuousCounts& GetWorkingCounts() const { return workingCounts; }
    const ContinuousCounts& GetModelCounts() const { return modelCounts; }
    MyMatrix* GetJacobianMatrix() { return &jacobianMatrix; }
    MyMatrix* GetJacobianValidElementsMatrix() { return &jacobianValidElements; }
    double* GetLoopIterationVector() const { return loopIteration.get(); }
    int GetSolverWorkspaceLength() const { return loopSolver.GetWorkspaceLength(); }
    int GetSolverResultCode() const { return solverResultCode; }
    int GetAlgebraicBlockFlag() const { return algebraicBlockFlag; }
    int GetSolveLoopsFlag() const { return solveLoops; }
    double* GetSavedSimulationTime() { return &savedSimulationTime; }

    IntegrationMethod* integrationMethod = nullptr; // not owning
    double algebraicTolerance = 1e-7;

private:
    // The working output arrays of a mapping, allocated before it changes
    // anything.
    struct MappedOutputs {
        OwnedVector independentRates, dependentStates, algebraicLoopOutputs, constraintOutputs;
    };
    // Points the working slices into V0 and V1 for the working counts and
    // gives the output slices the new zeroed arrays.
    void LayOutWorkingSlices(MappedOutputs outputs);
    // A new zeroed loop-iteration vector for the working loop count; false,
    // with the old one kept, when the memory is not there.
    bool ReplaceLoopIterationVector();
    // Copies between the model slices and the starts of the working slices
    // for mapper 0's counts (toWorking: load, else store).
    void CopyMappedSlices(bool toWorking);
    // Sizes the loop solver for the working loop count; 0 when the memory is
    // not there.
    int SizeLoopSolver();
    // The loop solution: searches the loop inputs that make every loop output
    // equal its input, and reports a failure at a major step.
    void SolveAlgebraicLoops();

    NonlinearSolver loopSolver;
    int32_t solverResultCode = 0;
    InstructionBlock* initialBlock;
    InstructionBlock* staticBlock;
    InstructionBlock* inputBlock;
    InstructionBlock* outputBlock;
    InstructionBlock* exitBlock;
    InstructionBlock* algebraicBlock;
    InstructionBlock* staticJacobianBlock;
    InstructionBlock* jacobianBlock;
    MyMatrix jacobianMatrix;
    MyMatrix jacobianValidElements;
    int32_t algebraicBlockFlag = 0;
    int32_t solveLoops = 1;
    int32_t steadyStateInstructionsPlaced = 0;
    double savedSimulationTime = 0.0;
    // The arrays of the output slices, in slice order; the slices below are
    // views into them and into the base's states and rates.
    SystemVector independentRateVector;
    SystemVector dependentStateVector;
    SystemVector loopOutputVector;
    SystemVector constraintOutputVector;
    ContinuousSlices working;
    OwnedVector loopIteration;
    int32_t loopIterationLength = 0;
    ContinuousCounts workingCounts;
    ContinuousSlices model;
    ContinuousCounts modelCounts;
};
