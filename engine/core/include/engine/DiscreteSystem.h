// One sampled (or event-driven) part of a model: difference equations in a
// dynamic block, a static block, hold instructions that keep its outputs
// between samples, and its timing settings.
//
// The working state vector holds the current states x[k], the working rate
// vector the next states that the dynamic block computes, and the
// initial-value vector the initial states.
//
// With global time the k-th sample lies at start + k*T + initial delay +
// fixed delay (+ a random delay); without it each sample follows the
// previous hold time by the fixed delay (+ a random delay). Two internal
// time events in the continuous output block make the run stop at the next
// sample and hold times.
//
// A system is used by the thread that runs its simulator; it takes no locks.
#pragma once

#include <cstdint>
#include <iosfwd>

#include "engine/DynamicSystem.h"
#include "foundation/MyString.h"

class Random;
template <class Owner> class SettingsTable;
class holdInstruction;

class DiscreteSystem : public DynamicSystem {
public:
    // Creates both blocks, lets the simulator give the first sample time and
    // copies the name.
    DiscreteSystem(Simulator* owner, const wchar_t* name, int eventDriven);
    ~DiscreteSystem() override;

    // Empties both blocks and deletes the hold instructions.
    void ClearInstructions() override;
    // "hold" goes to the hold list, every other name to the dynamic block.
    Instruction* AddInstruction(const wchar_t* name, double* destination, double* operand1, double* operand2,
                                int line) override;
    void ReplaceOperand(double* oldAddress, double* newAddress, int count = 1) override;
    // The static block, then the dynamic block; 0 at the first failure.
    int CompileWarpCode(bool keepCurrent = false) override;
    // Takes the first sample and prepares the blocks; 0 when a block cannot
    // be prepared (nothing is evaluated then).
    int PrepareRun(int mode) override;
    void InitialCondsToStates() override;
    void CondsToInitialValues() override;
    // Compiles, then runs the static and the dynamic block once.
    void CalculateAll() override;
    void CacheInstructions() override;
    void RestoreInstructions() override;
    // "Name", then "DynamicBlock" with the dynamic block and the hold
    // instructions; the static block is not written.
    void WriteBlocks(MyString& text, int depth, const OperandLists& lists) override;
    void ReadBlocks(const XMLSection* section, const OperandLists& lists) override;

    virtual Instruction* AddStaticInstruction(const wchar_t* name, double* destination, double* operand1,
                                              double* operand2, int line);
    virtual int HasInstructions() const;
    // Takes a sample when one is due (or, event-driven, when triggered) and
    // updates the held outputs when their time has come.
    virtual void UpdateSample();
    virtual void Trigger() { triggered = 1; }
    virtual int IsEventDriven() const { return eventDriven; }
    virtual void AppendName(MyString& text) const { text.AppendWide(name.GetString()); }
    virtual MyString* GetName() { return &name; }

    // Sets the sample time and makes the simulator remember it.
    void SetTimeInterval(double sampleTime);
    double* GetTimeInterval() { return &timeInterval; }
    InstructionBlock* GetStaticBlock() const { return staticBlock; }
    int GetHoldCount() const { return holdInstructions.GetCount(); }

    // Computes the next sample time from the settings and the sample counter;
    // a time that does not move forward stops the run with an error.
    void ComputeNextSampleTime();
    // Places the time events of the sample and hold times (once) and takes
    // the first sample time; 0 for a time-driven system without a positive
    // sample time.
    int PrepareTimeEvents();
    // The default timing settings.
    void ResetSettings();

    // Run specification, text form: the "DiscreteSystem" line and, from
    // version 3.2 on, one line per setting and "DiscreteSystemEnd".
    int WriteSettings(std::ostream& out, double version);
    // Reads setting lines until one is not a setting (that line is consumed).
    void ReadSettings(std::istream& in);
    // 1 when the line was a setting (read or reported), 0 otherwise.
    int ReadSettingLine(const char* line);
    // Run specification, XML form: one element per setting.
    void WriteProperties(MyString& text, int depth);
    int ReadProperties(const XMLSection* section);
    // Appends the report lines of the settings.
    void WriteReport(MyArray<MyString*>& lines);
    // The timing settings' rows, which the text and XML forms and the report
    // walk (the run properties bind them by key too).
    static const SettingsTable<DiscreteSystem>& SettingRows();

    double timeInterval = 1.0;
    double initialSampleTimeDelay = 0.0;
    double fixedSampleTimeDelay = 0.0;
    double variableTimeDelayMin = 0.0;
    double variableTimeDelayMax = 0.0;
    double variableTimeDelayMean = 0.0;
    double variableTimeDelayDeviation = 0.0;
    int32_t useVariableTimeDelay = 0;
    int32_t uniformTimeDelay = 0;
    int32_t useGlobalTime = 1;
    double holdTimeDelay = 0.0;
    int32_t actionOnSampleMissed = 0; // stored and written only
    double nextSampleTime = 0.0;
    double nextHoldTime = 0.0;
    Random* randomGenerator = nullptr; // owning; exists while a variable delay is used
    int32_t timeEventsPlaced = 0;
    int64_t sampleCounter = 0; // 64 bits: a short sample time over a long run passes 2^31
    int32_t eventDriven = 0;
    int32_t triggered = 0;
    int32_t orderNumber = 0;

private:
    // Next states become current states, then the dynamic block runs.
    void Evaluate();
    void ExecuteHoldInstructions();
    static void DeleteHoldInstructions(MyArray<holdInstruction*>& list);
    void ReportSampleError(const wchar_t* format);

    MyArray<holdInstruction*> holdInstructions;       // owning
    MyArray<holdInstruction*> cachedHoldInstructions; // owning
    MyString name;
    InstructionBlock* staticBlock;
};
