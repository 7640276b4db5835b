// The simulator: the simulation engine of one compiled model.
//
// The host builds a simulator (creates it, sizes its vectors, creates its
// discrete systems, pushes every compiled instruction into a block by name),
// then the model's thread runs it. The simulator owns its continuous system,
// its discrete systems, its model-library list, its constraint solver, its
// MATLAB connection and its variable records; it keeps tables of the
// instructions that need attention outside the normal block evaluation, the
// run settings, and the run's time, step and error state, and reports logs,
// warnings and errors through the message callback.
//
// A simulator is used by one thread at a time (the host's thread while it is
// built, the model's thread while it runs). Its run state is kept in plain
// public members that the instructions, systems and integration methods read
// and write directly.
#pragma once

#include <cstdint>

#include "engine/OperandLists.h"
#include "engine/SimulationVariable.h"
#include "engine/SimulatorMessages.h"
#include "foundation/MyArray.h"
#include "foundation/MyString.h"

class ContinuousSystem;
class DiscreteSystem;
class DllLibraryList;
class Instruction;
class IntegrationMethod;
class MatlabConnection;
class SimulatorConstraintSolver;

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
struct InstructionListEntry;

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

// The instruction tables and run scalars that Simulator::CacheInstructions
// moves aside and Simulator::RestoreInstructions puts back.
struct SimulatorInstructionCache {
    MyArray<eventInstruction*> events;
    MyArray<timeEventInstruction*> timeEvents;
    MyArray<holdInstruction*> holds;
    MyArray<delayInstruction*> delays;
    MyArray<timeDelayInstruction*> timeDelays;
    MyArray<linsolveInstruction*> linearSolves;
    MyArray<dllInstruction*> modelLibraryCalls;
    MyArray<MatlabInstruction*> matlabCalls;
    MyArray<initialInstruction*> initials;
    MyArray<ranInstruction*> randoms;
    MyArray<warnInstruction*> warnings;
    MyArray<tabInstruction*> tables;
    MyArray<inpInstruction*> inputs;

    double time = 0.0;
    int32_t timeDelaysPresent = 0;
    int32_t delaysPresent = 0;
    int32_t eventsPresent = 0;
    double startTime = 0.0;
    double finishTime = 0.0;
    int32_t finishRequest = 0;
    int32_t initialEvaluationPending = 0;
    int32_t initialising = 0;
    int32_t stateEventPending = 0;
    int32_t timeEventPending = 0;
    int32_t preInitialised = 0;
    double lastAcceptedTime = 0.0;
};

// Block codes of Simulator::AddInstructionList.
enum SimulatorBlockCode {
    kInitialBlockCode = 0,
    kExitBlockCode = 1,
    kStaticBlockCode = 2,
    kInputBlockCode = 3,
    kDynamicBlockCode = 4,
    kOutputBlockCode = 5,
    kAlgebraicBlockCode = 6,
    kDiscreteBlockCodeBase = 100,
};

class Simulator {
public:
    Simulator();
    virtual ~Simulator();
    Simulator(const Simulator&) = delete;
    Simulator& operator=(const Simulator&) = delete;

    // Runs the continuous system's Jacobian block.
    virtual void CalculateJacobian();

    // Empties the simulator: instructions, variable records, discrete
    // systems (current and cached), constraint solver, MATLAB connection.
    void Clean();
    // Deletes the variable records and state variables, clears the
    // instructions of every system and empties the special tables.
    void ClearInstructions();

    // ---- Variable tables (SimulatorVariables.cpp) ----
    // Entry `index` of the variable table, grown to hold it (new entries
    // null). An absent entry is created with rows x columns values. Returns
    // the storage, or, with wantRecord, the record (in a `double*` slot); an
    // existing entry asked for as a record takes the given shape, its storage
    // growing when the shape needs more room (the operands of the old storage
    // are relocated). Null for a refused index or shape.
    double* GetVariable(int index, int rows, int columns, int wantRecord);
    // The address of element k of entry `index`; the entry is created, or its
    // storage grown to k + 1 rows by 1 column (operands relocated, values
    // kept), when needed. Null for a refused index or element.
    double* GetVariableElement(int index, int element);
    // The constant record of a number; equal numbers share one record.
    SimulationVariable* AddConstant(double value);
    // A new string-constant record holding a UTF-8 copy of the text.
    SimulationVariable* AddStringConstant(const wchar_t* text);
    // A new 1 x 1 record over a double that lives elsewhere.
    SimulationVariable* AddVariableReference(double* address);
    void AddStateVariable(double* address, int count);
    void ClearStateVariables();
    // Fills the text form's lists: U the variable table, L the constants,
    // the string list the string constants. Other lists are left alone.
    void GetOperandLists(OperandLists& lists);

    // Largest index of the variable table and largest element count of one
    // variable that the variable operations accept.
    static constexpr int kMaxVariableIndex = 1 << 24;
    static constexpr int kMaxVariableElements = 1 << 24;

    // ---- Adding instructions (Simulator.cpp) ----
    Instruction* AddInitInstruction(const wchar_t* name, double* destination, double* operand1,
                                    double* operand2, int line);
    Instruction* AddStaticInstruction(const wchar_t* name, double* destination, double* operand1,
                                      double* operand2, int line);
    Instruction* AddInputInstruction(const wchar_t* name, double* destination, double* operand1,
                                     double* operand2, int line);
    Instruction* AddDynamicInstruction(const wchar_t* name, double* destination, double* operand1,
                                       double* operand2, int line);
    Instruction* AddOutputInstruction(const wchar_t* name, double* destination, double* operand1,
                                      double* operand2, int line);
    Instruction* AddExitInstruction(const wchar_t* name, double* destination, double* operand1,
                                    double* operand2, int line);
    Instruction* AddAlgebraicInstruction(const wchar_t* name, double* destination, double* operand1,
                                         double* operand2, int line);
    Instruction* AddStaticJacobianInstruction(const wchar_t* name, double* destination, double* operand1,
                                              double* operand2, int line);
    Instruction* AddJacobianInstruction(const wchar_t* name, double* destination, double* operand1,
                                        double* operand2, int line);
    Instruction* AddDiscreteInstruction(int discreteIndex, const wchar_t* name, double* destination,
                                        double* operand1, double* operand2, int line);
    Instruction* AddDiscreteStaticInstruction(int discreteIndex, const wchar_t* name, double* destination,
                                              double* operand1, double* operand2, int line);
    // Adds to the block of a block code (SimulatorBlockCode; 100 + k for
    // discrete system k): one destination and at most two operands go to the
    // single form, anything else to the array form.
    Instruction* AddInstructionList(int block, const wchar_t* name, MyArray<double*>& destinations,
                                    MyArray<double*>& operands, int line);
    void ClearAlgebraicInstructions();
    // Creates the constraint solver on first use and adds a constraint.
    void AddConstraint(double* variable, double* output, double* initialValue);

    // ---- Special instruction tables ----
    void AddRanInstruction(ranInstruction* instruction);
    void AddMatlabInstruction(MatlabInstruction* instruction);
    void AddInitialInstruction(initialInstruction* instruction);
    // The new index in the warn table, -1 when the table cannot grow.
    int AddWarnInstruction(warnInstruction* instruction);

    // ---- Instruction cache ----
    void CacheInstructions();
    void RestoreInstructions();

    // ---- Discrete systems (SimulatorDiscrete.cpp) ----
    int FindOrCreateDiscreteSystem(const wchar_t* name, int eventDriven);
    void DeleteDiscreteSystem(int discreteIndex);
    void TransferDiscreteSystemsToCache();
    int GetNrDiscreteSystems() const;
    void DeleteUnusedDiscreteSystems();
    void SetDefaultSampleTime(DiscreteSystem* system);
    int AllocateDiscreteStatesAndRates(int discreteIndex, int count);
    void TriggerDiscreteSystem(int discreteIndex);
    int CalculateDiscreteSystem(int discreteIndex);
    // The system at a discrete index, null for an index out of range or an
    // empty slot.
    DiscreteSystem* GetDiscreteSystem(int discreteIndex) const;
    double* GetDiscreteStates(int discreteIndex) const;
    double* GetDiscreteRates(int discreteIndex) const;
    double* GetInitialDiscreteStates(int discreteIndex) const;
    int GetNrOfDiscreteStates(int discreteIndex) const;
    double* GetSampleTime(int discreteIndex) const;
    void SetLastSampleTime(double sampleTime) { lastSampleTime = sampleTime; }

    // ---- Reporting (SimulatorMessages.cpp) ----
    // Sets the process-wide callback and this simulator's context.
    void SetMessageCallback(int context, SimulatorMessageCallback callback);
    void LogMessage(const wchar_t* text);
    void ReportWarning(const wchar_t* text, int line);
    void ReportError(const wchar_t* text, int line);
    // Sends the texts of a null-terminated array as one error, each followed
    // by CR LF.
    void ReportErrorLines(const wchar_t* const* texts);
    // Records the first error line of a run; returns the line, or 0 when one
    // was already recorded.
    int SetErrorLine(int line);
    int GetErrorLine() const { return errorLine; }
    const wchar_t* GetLastError() const { return errorText.GetString(); }

    // ---- Settings and state ----
    double GetStartTime() const { return startTime; }
    double GetFinishTime() const { return finishTime; }
    double GetTime() const { return time; }
    void SetStartTime(double t) { startTime = t; }
    void SetFinishTime(double t) { finishTime = t; }
    void SetIntegrationMethod(IntegrationMethod* method);
    IntegrationMethod* GetIntegrationMethod() const { return integrationMethod; }
    void SetUpdateHoldInstructions(int flag) { updateHoldInstructions = flag; }
    int GetUpdateHoldInstructions() const { return updateHoldInstructions; }
    void SetCreateMissingDiscreteSystems(int flag) { createMissingDiscreteSystems = flag; }
    void SetContinuationMode(int flag) { continuationMode = flag; }
    void SetStaticBlocksPending(int flag) { staticBlocksPending = flag; }
    void SetModelFileName(const wchar_t* name) { modelFileName.AssignWide(name); }
    const MyString& GetModelFileName() const { return modelFileName; }
    // "Number of constraint solving evaluations: %d" with a constraint
    // solver; the text is left alone otherwise.
    void GetAdditionalInfo(MyString& text) const;
    // 1 when a model library's entry point was called (1 without a list).
    int ModelLibrariesCalled() const;
    // Releases the table files that this simulator's instructions opened; 1.
    int ReleaseTableFiles();
    ContinuousSystem* GetContinuousSystem() const { return continuousSystem; }
    DllLibraryList* GetModelLibraries() const { return modelLibraries; }
    SimulatorConstraintSolver* GetConstraintSolver() const { return constraintSolver; }

    // Seeds the run's random generator once per run; seed 0 takes the
    // process clock after a 1 ms pause.
    void SeedRandom(int seed);

    // ---- Native code (SimulatorWarp.cpp) ----
    // Clears the floating-point exception flags and stores the warp setting;
    // a non-zero flag compiles the continuous system, then every discrete
    // system in list order (failures are reported by the blocks, not
    // returned).
    void SetWarpCode(int flag);
    // Clears the floating-point exception flags and compiles the continuous
    // system, then the discrete systems; false at the first system that
    // fails (the later ones are left alone). The warp setting is unchanged.
    bool InitializeWarp();

    // Connects to MATLAB on first use; non-zero when connected.
    int ConnectToMatlab();
    MatlabConnection* GetMatlabConnection() const { return matlabConnection; }

    // ---- Special tables at the fixed points of a run (SimulatorSpecialTables.cpp) ----
    // Run preparation: the update members of the delays and of the transport
    // delays go to the end of the output block, each once per set flag
    // (which is cleared); 1 when code was added.
    int InsertDelayUpdates();
    // Run preparation: every transport delay's history is emptied.
    void ResetTimeDelays();
    // Run preparation: every model-library call binds its library; the end
    // of a run outside multiple-run mode forgets the bindings.
    void BindModelLibraryCalls();
    void UnbindModelLibraryCalls();
    // Run initialisation: the random kinds restart their sequences (the
    // random-seeded flag is cleared afterwards); the table kinds resolve
    // their files again; every hold executes; the model-library calls make
    // their initial call (0 when one failed).
    void ResetRandomSeeds();
    void ResetTableResolutions();
    void ExecuteHoldInstructions();
    int InitialModelLibraryCalls();
    // The update members' work: every delay takes its input, every
    // transport delay records a sample.
    void SampleDelayInputs();
    void RecordTimeDelays();
    // Accepted point: every delay saves its held value.
    void SaveDelayStates();
    // Rollback to the step start at time t: every delay takes its saved
    // value back, every transport delay drops its samples after t.
    void RollBackDelays(double t);
    // Event point: applies and empties the pending state resets; the
    // number applied.
    int ApplyPendingReinitialisations();
    // End of run: every MATLAB instruction gives its connection back.
    void ReleaseMatlabConnections();
    // Deletes the entries of the instruction lists without finishing them.
    void ClearInstructionLists();

    // ---- Members in record order ----
    MyArray<SimulationVariable*> constants;           // owning
    MyArray<SimulationVariable*> variables;           // owning; slots may be null
    MyArray<SimulationVariable*> references;          // owning the records only
    MyArray<SimulationStateVariable*> stateVariables; // owning
    MyString errorText;   // errors with a model line since the last initialisation
    MyString warningText; // warnings with a model line
    int32_t messageContext = -1;
    int32_t createMissingDiscreteSystems = 0;
    int32_t updateHoldInstructions = 1;
    double lastSampleTime = 1.0;
    PerformanceTimer stepTimer;
    PerformanceTimer runTimer; // the real-time clock of a run
    int32_t noError = 1;
    int32_t eventHandlingActive = 0;
    int32_t timeDelaysPresent = 0;
    int32_t delaysPresent = 0;
    int32_t eventsPresent = 0;
    double eventEpsilon = 1e-6;

    // Special instruction tables: the blocks own the instructions.
    MyArray<eventInstruction*> events; // state events
    MyArray<timeEventInstruction*> timeEvents;
    MyArray<eventInstruction*> eventWorkList; // candidates of the event location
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

    SimulatorInstructionCache instructionCache;
    DllLibraryList* modelLibraries = nullptr;              // owning
    MatlabConnection* matlabConnection = nullptr;          // owning; created on first use
    IntegrationMethod* integrationMethod = nullptr;        // not owning
    ContinuousSystem* continuousSystem = nullptr;          // owning
    MyArray<DiscreteSystem*> discreteSystems;              // owning; slots may be null
    MyArray<DiscreteSystem*> discreteCache;                // systems kept for reuse by name
    MyArray<DiscreteSystem*> orderedDiscreteSystems;       // sampled systems by order number; not owning
    SimulatorConstraintSolver* constraintSolver = nullptr; // owning
    MyString modelFileName;
    int32_t errorLine = -1;
    int32_t warp = 0;
    double startTime = 0.0;
    double finishTime = 10.0;
    double time = 0.0;
    int32_t finishRequest = 0;            // 1 once the run must end
    int32_t normalStop = 0;               // 1: the end was requested by the model itself
    int32_t initialEvaluationPending = 1; // from the start of an initialisation until it succeeded
    int32_t initialising = 1;             // while the model is evaluated for initialisation
    double lastStepSize = 0.0;
    double lastStepTime = 0.0;
    double lastStepEvaluations = 0.0;
    int32_t steadyStateAnalysis = 0;
    int32_t randomSeeded = 0;
    int32_t staticBlocksPending = 0;
    int32_t stateEventPending = 0;
    int32_t timeEventPending = 0;
    int32_t multipleRunMode = 0;
    int32_t discreteOrderCounter = 0;
    int32_t majorStep = 1;
    int32_t preInitialised = 0;
    double lastAcceptedTime = 0.0;
    int32_t stepCount = 0;
    int32_t useOutputAfterEach = 0;
    double outputInterval = 0.1;
    int32_t continuationMode = 0;
    // Set by pending integrator resets, cleared after the step's event
    // handling.
    int32_t resetPending = 0;
    // Set by instruction creators whose kinds need evaluations at accepted
    // time points.
    int32_t needsAcceptedEvaluations = 0;
    // Values that instructions follow over a run; finished and emptied at
    // the end of the run (FinishInstructionLists). Owning.
    MyArray<InstructionListEntry*> instructionLists;

private:
    // Moves every element address of an old storage to a new one in the
    // instructions of every system.
    void RelocateStorage(double* oldValues, double* newValues, int count);
    // Gives a variable record storage for `needed` elements, keeping its
    // values and relocating the operands of the old storage.
    bool GrowVariableStorage(SimulationVariable* variable, int needed);
    void DeleteVariableRecords();
    DiscreteSystem* DiscreteForAdd(int discreteIndex);
};
