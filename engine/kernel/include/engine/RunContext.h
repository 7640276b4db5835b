// The run context: what the instructions of a model see of the run that
// executes them.
//
// Instructions and blocks never see the simulator itself. They read and write
// the run state (one struct of plain members), register themselves in the
// special instruction tables, look variables and constants up, report
// messages, and call the few services of the run through the virtual members
// below. The simulator implements the context; tests drive blocks through a
// small context of their own.
//
// A context is used by one thread at a time.
#pragma once

#include <cstdint>
#include <limits>

#include "engine/RecordAddressIndex.h"
#include "engine/SimulationVariable.h"
#include "foundation/MyArray.h"
#include "foundation/MyString.h"

class ContinuousStateMapper;
class MatlabConnection;
struct TableFileOwnerKey;

// Kinds kept in the special instruction tables.
class eventInstruction;
class timeEventInstruction;
class holdInstruction;
class delayInstruction;
class timeDelayInstruction;
class linsolveInstruction;
class dllInstruction;
class MatlabInstruction;
class resintInstruction;
class initialInstruction;
class ranInstruction;
class warnInstruction;
class tabInstruction;
class inpInstruction;

// A wall-clock timer over the performance counter.
struct PerformanceTimer {
    int64_t frequency = 0; // counts per second, read at construction
    int64_t start = 0;     // count when started
    uint8_t running = 0;

    PerformanceTimer();
    void Start();
    // Seconds since Start, 0 when not running.
    double Elapsed() const;
};

// The run state that instructions read and write.
struct RunState {
    double startTime = 0.0;
    double finishTime = 10.0;
    double time = 0.0;
    double lastAcceptedTime = 0.0;
    // The output grid point that the current output step ends at, infinite
    // while no output step is on its way to one.
    double outputTime = std::numeric_limits<double>::infinity();
    int32_t finishRequest = 0;            // 1 once the run must end
    int32_t normalStop = 0;               // 1: the end was requested by the model itself
    int32_t noError = 1;
    int32_t errorLine = -1;               // the first error line of a run, -1 when none
    int32_t initialEvaluationPending = 1; // from the start of an initialisation until it succeeded
    int32_t initialising = 1;             // while the model is evaluated for initialisation
    int32_t majorStep = 1;
    int32_t warp = 0;
    int32_t steadyStateAnalysis = 0;
    // Steps of the run: 64 bits, so that a long run counts on past 2^31.
    int64_t stepCount = 0;
    int32_t timeDelaysPresent = 0;
    int32_t delaysPresent = 0;
    int32_t eventsPresent = 0;
    int32_t stateEventPending = 0;
    int32_t timeEventPending = 0;
    // Set by pending integrator resets, cleared after the step's event
    // handling.
    int32_t resetPending = 0;
    // Set by instruction creators whose kinds need evaluations at accepted
    // time points.
    int32_t needsAcceptedEvaluations = 0;
    PerformanceTimer runTimer; // the real-time clock of a run

    // ---- Points of the run's time ----
    // How close the time must come to a target point (the finish time, an
    // output point) to have reached it: the rounding that summed steps
    // collect, a billionth of the target's size or of the step, whichever is
    // larger, never half a step, and never more than a millionth of the step
    // or 64 units in the target's last place, whichever is larger (64 units
    // when no step is known). `step` is the last step size (0 when none is
    // known yet).
    static double TimeRounding(double target, double step);
    // The time is at or past the target, up to TimeRounding; a step longer
    // than the run (finish less start) counts as the run's length, since no
    // step of the run is longer.
    bool TimeReached(double target, double step) const;
    // Where the next step has to end at the latest: the finish time, or the
    // output point before it that the output step is on its way to.
    double StepLimit() const;
    // The end of a fixed step of size h that would end at `end`: the output
    // point or the finish time itself when `end` lies within rounding of it,
    // so that the run's times are those points; else `end`.
    double SnapStepEnd(double end, double h) const;
};

// The instructions that need attention outside the normal block evaluation.
// The blocks own the instructions.
struct SpecialInstructionTables {
    MyArray<eventInstruction*> events; // state events
    MyArray<timeEventInstruction*> timeEvents;
    MyArray<holdInstruction*> holds;
    MyArray<delayInstruction*> delays;
    MyArray<timeDelayInstruction*> timeDelays;
    MyArray<linsolveInstruction*> linearSolves;
    MyArray<dllInstruction*> modelLibraryCalls;
    MyArray<MatlabInstruction*> matlabCalls;
    MyArray<resintInstruction*> pendingReinitialisations;
    MyArray<initialInstruction*> initials;
    MyArray<ranInstruction*> randoms;
    MyArray<warnInstruction*> warnings;
    MyArray<tabInstruction*> tables;
    MyArray<inpInstruction*> inputs;
};

// The records that operands point into. The context's owner owns them.
struct VariableTables {
    MyArray<SimulationVariable*> constants;
    MyArray<SimulationVariable*> variables;  // slots may be null
    MyArray<SimulationVariable*> references; // records over doubles that live elsewhere
};

class RunContext : public RunState, public SpecialInstructionTables, public VariableTables {
public:
    RunContext() = default;
    virtual ~RunContext() = default;
    RunContext(const RunContext&) = delete;
    RunContext& operator=(const RunContext&) = delete;

    // Largest index of the variable table and largest element count of one
    // variable that the variable operations accept.
    static constexpr int kMaxVariableIndex = 1 << 24;
    static constexpr int kMaxVariableElements = 1 << 24;

    // ---- Special instruction tables ----
    void AddRanInstruction(ranInstruction* instruction) { randoms.Add(instruction); }
    void AddMatlabInstruction(MatlabInstruction* instruction) { matlabCalls.Add(instruction); }
    void AddInitialInstruction(initialInstruction* instruction) { initials.Add(instruction); }
    // The new index in the warn table, -1 when the table cannot grow.
    int AddWarnInstruction(warnInstruction* instruction) { return warnings.Add(instruction); }

    // ---- Variables and constants ----
    // Entry `index` of the variable table, created or reshaped as needed (see
    // Simulator::GetVariable); the storage, or with wantRecord the record in
    // a `double*` slot. Null for a refused index or shape.
    virtual double* GetVariable(int index, int rows, int columns, int wantRecord) = 0;
    // The address of element k of entry `index`, created or grown as needed.
    virtual double* GetVariableElement(int index, int element) = 0;
    // The constant record of a number; equal numbers share one record.
    virtual SimulationVariable* AddConstant(double value) = 0;
    // A constant record of a number of its own, listed with the constants
    // but never shared: for a number written where the instruction puts its
    // result, so that the write changes no other operand.
    virtual SimulationVariable* AddUnsharedConstant(double value) = 0;
    // A new string-constant record holding a UTF-8 copy of the text.
    virtual SimulationVariable* AddStringConstant(const wchar_t* text) = 0;
    // A new 1 x 1 record over a double that lives elsewhere.
    virtual SimulationVariable* AddVariableReference(double* address) = 0;
    // The record of the variable, constant or reference table whose values
    // hold the double at `address`, with the element offset; false when no
    // record holds it (the address lies in storage the tables do not list,
    // such as the state vector or a model library's memory).
    bool FindHolder(const double* address, SimulationVariable*& record, int32_t& offset) const;
    // The number of doubles from an address to the end of the storage of the
    // variable or constant that holds it; -1 when no such record holds it.
    long long StorageRoom(const double* address) const;
    // Both look-ups go through indexes of the tables, which see records
    // appended to a table by themselves; a change to a record already
    // listed (its storage moved, its shape changed, a slot filled or
    // emptied, records deleted) is announced here.
    void RecordsChanged() { ++recordsStamp; }

    // ---- Messages ----
    virtual void LogMessage(const wchar_t* text) = 0;
    virtual void ReportWarning(const wchar_t* text, int line) = 0;
    // Reports an error; with a line (>= 0) it is also recorded as the run's
    // error (SetErrorLine).
    virtual void ReportError(const wchar_t* text, int line) = 0;
    // Records the first error line of a run and clears the no-error flag;
    // returns the line, or 0 when one was already recorded.
    int SetErrorLine(int line);
    int GetErrorLine() const { return errorLine; }

    // The key under which the shared table files of this run are kept (the
    // table-file list knows its users by an opaque address).
    const TableFileOwnerKey* TableFileOwner() const { return reinterpret_cast<const TableFileOwnerKey*>(this); }

    // ---- Services ----
    // Seeds the run's random generator once per run; seed 0 takes the
    // process clock.
    virtual void SeedRandom(int seed) = 0;
    // Triggers the event-driven discrete system at a discrete index.
    virtual void TriggerDiscreteSystem(int discreteIndex) = 0;
    // The sample time of a discrete system, null for an index without one.
    virtual double* GetSampleTime(int discreteIndex) const = 0;
    // The step sizes of the run's integration method (0 without one).
    virtual double GetMethodLastStepSize() const = 0;
    virtual double GetMethodInitialStepSize() const = 0;
    // State mapping: the working-vector address of a model state (the
    // address itself when it is not a mapped state), and the continuous
    // system's state mapper by index (null when none).
    virtual double* MapStatePointer(double* address) = 0;
    virtual ContinuousStateMapper* GetStateMapper(int index) = 0;
    // A steady-state analysis step of the continuous system.
    virtual void UpdateSteadyStateAnalyzers() = 0;
    // The update members of the delays and of the transport delays.
    virtual void SampleDelayInputs() = 0;
    virtual void RecordTimeDelays() = 0;
    // Adds an algebraic constraint of the model.
    virtual void AddConstraint(double* variable, double* output, double* initialValue) = 0;
    // Stores the warp setting (a non-zero flag compiles the systems).
    virtual void SetWarpCode(int flag) = 0;
    // The model file's name (relative table files are found beside it).
    virtual const MyString& GetModelFileName() const = 0;
    // MATLAB: connects on first use (non-zero when connected); the
    // connection, null when none.
    virtual int ConnectToMatlab() = 0;
    virtual MatlabConnection* GetMatlabConnection() const = 0;

private:
    // The walks the indexes replace, for the rare address an index cannot
    // settle alone (one that lies between a record's doubles).
    bool FindHolderByWalk(const double* address, SimulationVariable*& record, int32_t& offset) const;
    long long StorageRoomByWalk(const double* address) const;

    uint64_t recordsStamp = 0;
    // Per table: the holders of operands (variables, constants, references)
    // and the rooms of arrays (variables, constants).
    mutable RecordAddressIndex holderIndexes[3] = {RecordAddressIndex(RecordAddressIndex::Extent::Elements),
                                                   RecordAddressIndex(RecordAddressIndex::Extent::Elements),
                                                   RecordAddressIndex(RecordAddressIndex::Extent::Elements)};
    mutable RecordAddressIndex roomIndexes[2] = {RecordAddressIndex(RecordAddressIndex::Extent::Storage),
                                                 RecordAddressIndex(RecordAddressIndex::Extent::Storage)};
};
