// The common base of the continuous system and the discrete systems: the
// instruction blocks of one part of a model, the working vectors that the
// integration method works on, the model storage that the instructions read
// and write, the state mappers between the two, and one steady-state analyzer
// per working entry while the simulator analyses a steady state.
//
// Each working vector (states, rates, initial values, previous values) is
// either the model-storage vector in the same position (always after
// ResetStateMapping) or an array of its own that MapStates allocated; a
// working vector is freed only when it differs from its model-storage vector.
// Every vector has one spare entry beyond its length and is zeroed over its
// length. The base holds one block, the dynamic block ("DynamicBlock").
//
// A system is used by the thread that runs its simulator; it takes no locks.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <memory>

#include "foundation/MyArray.h"

class DynamicStateMapper;
class Instruction;
class InstructionBlock;
class MyString;
class Simulator;
class SteadyStateAnalyzer;
class XMLSection;
struct OperandLists;

// A new array of n doubles (n + 1 allocated) zeroed over its length; null
// when n is negative or the memory is not there.
double* AllocateZeroedVector(int n);

// Owns such an array until it is released into the system's vectors.
struct FreeVector {
    void operator()(double* vector) const { std::free(vector); }
};
using OwnedVector = std::unique_ptr<double, FreeVector>;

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
    // A new mapper of the system's kind, not yet stored.
    virtual DynamicStateMapper* CreateStateMapper();
    // Mapper i, null when i is outside the list.
    virtual DynamicStateMapper* GetStateMapper(int i);
    // Compiles the blocks to native code; 1 on success.
    virtual int CompileWarpCode();
    // Lays the working vectors out over the mappers; 1 when they were laid
    // out. Counts that overflow or vectors that cannot be had change nothing,
    // are reported and end the run (RefuseMapping); 0.
    virtual int MapStates();
    // Model storage into the working vectors, and back; 1.
    virtual int LoadMappedValues();
    virtual int StoreMappedValues();
    // Deletes the mappers and makes the working vectors the model storage.
    virtual void ResetStateMapping();
    // Prepares the blocks for a run and recreates the steady-state
    // analyzers; 0 when a block cannot be prepared.
    virtual int PrepareRun(int mode);
    // Initial values into the working inputs, and back. The base has no
    // input layout of its own; each kind of system gives these.
    virtual void InitialCondsToStates();
    virtual void CondsToInitialValues();
    // Store, run the dynamic block, load.
    virtual void CalculateDynamic();
    virtual void CalculateAll();
    // Copies the working states into the previous-value vector, then stores.
    virtual void SavePreviousStates();
    // Feeds analyzer i with (simulation time, working rate i).
    virtual void UpdateSteadyStateAnalyzers();
    // Moves the instruction lists aside and puts them back.
    virtual void CacheInstructions();
    virtual void RestoreInstructions();
    // The blocks that hold instructions as XML sections named after them,
    // and the sections read back into their blocks.
    virtual void WriteBlocks(MyString& text, int depth, const OperandLists& lists);
    virtual void ReadBlocks(const XMLSection* section, const OperandLists& lists);

    // Allocates the model storage for n entries (zeroed) and makes the
    // working vectors the model storage; mappers and analyzers are deleted.
    // 1, or 0 (nothing changed) for a negative n.
    int AllocateStates(int n);
    // 1 when every analyzer shows a settled value, 0 otherwise. Inserts the
    // sample at 90 % of the recorded time span into each analyzer it judges
    // by its window.
    int IsSteadyState(double relativeTolerance, double absoluteTolerance);
    // Run counter of the dynamic block.
    int GetNumberOfEvaluations() const;
    // Stores a mapper (the system owns it from now on); its index, or -1
    // when the list cannot grow (the mapper is deleted then).
    int AppendStateMapper(DynamicStateMapper* mapper);
    int GetStateMapperCount() const { return stateMappers.GetCount(); }
    int GetSteadyStateAnalyzerCount() const { return steadyStateAnalyzers.GetCount(); }
    SteadyStateAnalyzer* GetSteadyStateAnalyzer(int i) const;

    Simulator* GetOwner() const { return owner; }
    InstructionBlock* GetDynamicBlock() const { return dynamicBlock; }
    double* GetStateVector() const { return workingStates; }
    double* GetRateVector() const { return workingRates; }
    double* GetInitialValueVector() const { return initialValues; }
    double* GetPreviousValueVector() const { return previousValues; }
    int GetWorkingLength() const { return workingLength; }
    double* GetModelStateVector() const { return modelStates; }
    double* GetModelRateVector() const { return modelRates; }
    int GetModelLength() const { return modelLength; }

protected:
    // Frees the working vectors that differ from the model storage, then the
    // model storage; all null, lengths 0.
    void FreeVectors();
    void DeleteStateMappers();
    void DeleteSteadyStateAnalyzers();
    // Replaces a working vector by a new one, freeing the old one when it
    // differs from its model-storage counterpart.
    static void ReplaceWorkingVector(double*& working, const double* model, OwnedVector fresh);
    // Reports a mapping that cannot be laid out and requests the end of the
    // run (not a normal stop).
    void RefuseMapping(const wchar_t* text);
    // Writes a block that holds instructions as a section of that name; reads
    // a present section into its block.
    static void WriteBlockSection(MyString& text, int depth, const wchar_t* name, const InstructionBlock* block,
                                  const OperandLists& lists);
    static void ReadBlockSection(const XMLSection* section, const wchar_t* name, InstructionBlock* block,
                                 const OperandLists& lists);

    MyArray<DynamicStateMapper*> stateMappers; // owning
    Simulator* owner;                          // not owning
    InstructionBlock* dynamicBlock;            // owning
    double* workingStates = nullptr;
    double* workingRates = nullptr;
    double* initialValues = nullptr;
    double* previousValues = nullptr;
    int32_t workingLength = 0;
    MyArray<SteadyStateAnalyzer*> steadyStateAnalyzers; // owning
    double* modelStates = nullptr;
    double* modelRates = nullptr;
    double* modelInitialValues = nullptr;
    double* modelPreviousValues = nullptr;
    int32_t modelLength = 0;
};

