// The common base of the continuous system and the discrete systems: the
// instruction blocks of one part of a model, the working vectors that the
// integration method works on, the model storage that the instructions read
// and write, the state mappers between the two, and one steady-state analyzer
// per working entry while the simulator analyses a steady state.
//
// Each of the four vectors (states, rates, initial values, previous values)
// is a SystemVector: the model storage, and a working vector that is the
// model storage (always after ResetStateMapping) or an array of its own that
// MapStates allocated. Every array has one spare entry beyond its length and
// is zeroed over its length. The base holds one block, the dynamic block
// ("DynamicBlock").
//
// A system is used by the thread that runs its simulator; it takes no locks.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <utility>

#include "foundation/MyArray.h"

class DynamicStateMapper;
class Instruction;
class InstructionBlock;
class MyString;
class Simulator;
class SteadyStateAnalyzer;
class XMLSection;
struct OperandLists;

// Owns an array of doubles of a system.
struct FreeVector {
    void operator()(double* vector) const { std::free(vector); }
};
using OwnedVector = std::unique_ptr<double, FreeVector>;

// A new array of n doubles (n + 1 allocated) zeroed over its length; empty
// when n is negative or the memory is not there.
OwnedVector AllocateZeroedVector(int n);

// One vector of a system: the model storage, whose address the instructions
// and the exports hold, and the working vector the integration method works
// on. Without a state mapping the working vector is the model storage; a
// mapping gives it an array of its own (or none, for a slice of count 0)
// until the mapping is reset. The model array keeps its address until the
// next SetModel.
class SystemVector {
public:
    double* Model() const { return model.get(); }
    double* Working() const { return working; }
    // Takes a new model array; the working vector becomes it.
    void SetModel(OwnedVector fresh) {
        mapped.reset();
        model = std::move(fresh);
        working = model.get();
    }
    // The working vector becomes an array of its own (possibly none).
    void Map(OwnedVector fresh) {
        mapped = std::move(fresh);
        working = mapped.get();
    }
    // The working vector becomes the model storage again.
    void Unmap() {
        mapped.reset();
        working = model.get();
    }
    void Clear() { SetModel(nullptr); }

private:
    OwnedVector model;
    OwnedVector mapped;
    double* working = nullptr; // the model array or the mapped one
};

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
    // Every instruction slot that holds the old address takes the new one;
    // with a count, every slot that holds one of `count` doubles from the old
    // address takes the same double from the new one.
    virtual void ReplaceOperand(double* oldAddress, double* newAddress, int count = 1);
    // A new mapper of the system's kind, not yet stored.
    virtual DynamicStateMapper* CreateStateMapper();
    // Mapper i, null when i is outside the list.
    virtual DynamicStateMapper* GetStateMapper(int i);
    // Compiles the blocks to native code; 1 on success. Keeping current
    // code, a block whose members did not change since its code was written
    // keeps that code.
    virtual int CompileWarpCode(bool keepCurrent = false);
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
    double* GetStateVector() const { return states.Working(); }
    double* GetRateVector() const { return rates.Working(); }
    double* GetInitialValueVector() const { return initialValues.Working(); }
    double* GetPreviousValueVector() const { return previousValues.Working(); }
    int GetWorkingLength() const { return workingLength; }
    double* GetModelStateVector() const { return states.Model(); }
    double* GetModelRateVector() const { return rates.Model(); }
    int GetModelLength() const { return modelLength; }

protected:
    // Frees the four vectors; lengths 0.
    void FreeVectors();
    // Makes the four vectors new model arrays of length n (working vectors
    // unmapped).
    void SetModelVectors(OwnedVector (&fresh)[4], int n);
    void DeleteStateMappers();
    void DeleteSteadyStateAnalyzers();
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
    SystemVector states;
    SystemVector rates;
    SystemVector initialValues;
    SystemVector previousValues;
    int32_t workingLength = 0;
    MyArray<SteadyStateAnalyzer*> steadyStateAnalyzers; // owning
    int32_t modelLength = 0;
};

