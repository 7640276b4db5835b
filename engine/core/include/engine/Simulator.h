// The simulator: the simulation engine of one compiled model.
//
// The host builds a simulator (creates it, sizes its vectors, creates its
// discrete systems, pushes every compiled instruction into a block by name),
// then the model's thread runs it. The simulator owns its continuous system,
// its discrete systems, its model-library list, its constraint solver, its
// MATLAB connection and its variable records; it keeps tables of the
// instructions that need attention outside the normal block evaluation, the
// run settings, and the run's time, step and error state, and reports logs,
// warnings and errors through the message callback. It is the run context
// (RunContext.h) through which the instructions see the run.
//
// A simulator is used by one thread at a time (the host's thread while it is
// built, the model's thread while it runs). Its run state is kept in plain
// public members that the instructions, systems and integration methods read
// and write directly.
#pragma once

#include <atomic>
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/OperandLists.h"
#include "engine/RunContext.h"
#include "engine/SimulationVariable.h"
#include "engine/SimulatorMessages.h"
#include "foundation/MyArray.h"
#include "foundation/MyString.h"

class ContinuousSystem;
template <class Owner> class SettingsTable;
class ToolSettings;
class XMLSection;
class DiscreteSystem;
class DllLibraryList;
class Instruction;
class IntegrationMethod;
class MatlabConnection;
class SimulatorConstraintSolver;

struct InstructionListEntry;

// What the caller of an output step does between the integration steps of
// one output interval (the model's thread follows its variables' extremes
// and gives its lock up between steps).
class OutputStepObserver {
public:
    virtual ~OutputStepObserver() = default;
    // After each step that went on (1) or finished the run (2).
    virtual void StepTaken() = 0;
    // Before the next step of an interval whose grid point is still ahead;
    // false ends the interval at the point reached.
    virtual bool GoOn() = 0;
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

class Simulator : public RunContext {
public:
    Simulator();
    ~Simulator() override;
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
    double* GetVariable(int index, int rows, int columns, int wantRecord) override;
    // The address of element k of entry `index`; the entry is created, or its
    // storage grown to k + 1 rows by 1 column (operands relocated, values
    // kept), when needed. Null for a refused index or element.
    double* GetVariableElement(int index, int element) override;
    // The constant record of a number; equal numbers share one record.
    SimulationVariable* AddConstant(double value) override;
    SimulationVariable* AddUnsharedConstant(double value) override;
    // A new string-constant record holding a UTF-8 copy of the text.
    SimulationVariable* AddStringConstant(const wchar_t* text) override;
    // A new 1 x 1 record over a double that lives elsewhere.
    SimulationVariable* AddVariableReference(double* address) override;
    // Records over storage that lives elsewhere (a host's variables), one
    // for each wanted storage into `records`, null for a null address: the
    // record this gave for the address before while it still has that
    // address and shape, else a new one of the shape. The blocks of a model
    // read one after the other so share one record per variable.
    struct HostStorage {
        double* address = nullptr;
        int rows = 1;
        int columns = 1;
    };
    void AddSharedVariableReferences(const std::vector<HostStorage>& wanted, std::vector<SimulationVariable*>& records);
    void AddStateVariable(double* address, int count);
    void ClearStateVariables();
    // The continuous system's vectors of the given sizes (AllocateStates);
    // with dependent states or constraints, a method of the simulator that
    // supports them becomes current unless the current one does. 1, or 0.
    int AllocateStatesAndRates(int independent, int dependent, int algebraicLoop, int constraints);
    // The initial conditions of the continuous and every discrete system
    // become their initial values.
    void CondsToInitialValues();
    // Fills the text form's lists: U the variable table, L the constants,
    // the string list the string constants. Other lists are left alone.
    void GetOperandLists(OperandLists& lists);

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
    void AddConstraint(double* variable, double* output, double* initialValue) override;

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
    void TriggerDiscreteSystem(int discreteIndex) override;
    int CalculateDiscreteSystem(int discreteIndex);
    // The system at a discrete index, null for an index out of range or an
    // empty slot.
    DiscreteSystem* GetDiscreteSystem(int discreteIndex) const;
    double* GetDiscreteStates(int discreteIndex) const;
    double* GetDiscreteRates(int discreteIndex) const;
    double* GetInitialDiscreteStates(int discreteIndex) const;
    int GetNrOfDiscreteStates(int discreteIndex) const;
    double* GetSampleTime(int discreteIndex) const override;
    void SetLastSampleTime(double sampleTime) { lastSampleTime = sampleTime; }

    // ---- Reporting (SimulatorMessages.cpp) ----
    // Sets the process-wide callback and this simulator's context.
    void SetMessageCallback(int context, SimulatorMessageCallback callback);
    void LogMessage(const wchar_t* text) override;
    void ReportWarning(const wchar_t* text, int line) override;
    void ReportError(const wchar_t* text, int line) override;
    // Sends the texts of a null-terminated array as one error, each followed
    // by CR LF.
    void ReportErrorLines(const wchar_t* const* texts);
    const wchar_t* GetLastError() const { return errorText.GetString(); }

    // ---- Settings and state ----
    double GetStartTime() const { return startTime; }
    double GetFinishTime() const { return finishTime; }
    double GetTime() const { return time; }
    // The time has reached the finish time by the rule that ends the run.
    bool RunFinishReached() const { return FinishReached(integrationMethod); }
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
    const MyString& GetModelFileName() const override { return modelFileName; }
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
    // 1 when the continuous system has algebraic-loop variables.
    int HasAlgebraicRelations() const;
    // The tolerance of the algebraic-loop iteration (the run setting
    // "AlgebraicTolerance"); 0 and nothing set without a continuous system.
    double GetAlgebraicTolerance() const;
    void SetAlgebraicTolerance(double tolerance);
    // The run settings' rows, which every form of the run specification
    // walks (the run properties bind them by key too).
    static const SettingsTable<Simulator>& RunSpecSettingRows();

    // Seeds the run's random generator once per run; seed 0 takes the
    // process clock after a 1 ms pause.
    void SeedRandom(int seed) override;

    // ---- Run specification (SimulatorRunSpecs.cpp) ----
    // Text form: key TAB value lines, then each sampled discrete system's
    // block. ReadRunSpecLine answers 1 for a line of the simulator (also
    // after a reported read error), 0 for any other line.
    void ResetRunSpecReading();
    int ReadRunSpecLine(const char* line, std::istream& in);
    int WriteRunSpecs(std::ostream& out, double version);
    // XML form, inside the "SimulatorSettings" section.
    int WriteProperties(MyString& text, int& depth);
    int ReadProperties(const XMLSection* section);
    void WriteReport(MyArray<MyString*>& lines);
    // Scripting parameters; `methods` are the simulator's methods.
    int ListSettings(ToolSettings* group, const MyArray<IntegrationMethod*>& methods);
    int GetOrSetSetting(const MyString& name, MyString& value, const MyArray<IntegrationMethod*>& methods);

    // ---- Native code (SimulatorWarp.cpp) ----
    // Clears the floating-point exception flags and stores the warp setting;
    // a non-zero flag compiles the continuous system, then every discrete
    // system in list order (failures are reported by the blocks, not
    // returned).
    void SetWarpCode(int flag) override;
    // Clears the floating-point exception flags and compiles the continuous
    // system, then the discrete systems; false at the first system that
    // fails (the later ones are left alone). The warp setting is unchanged.
    // Keeping current code, blocks whose members did not change keep theirs.
    bool InitializeWarp(bool keepCurrent = false);

    // Connects to MATLAB on first use; non-zero when connected.
    int ConnectToMatlab() override;
    MatlabConnection* GetMatlabConnection() const override { return matlabConnection; }

    // ---- Run-context services (Simulator.cpp) ----
    double GetMethodLastStepSize() const override;
    double GetMethodInitialStepSize() const override;
    double* MapStatePointer(double* address) override;
    ContinuousStateMapper* GetStateMapper(int index) override;
    void UpdateSteadyStateAnalyzers() override;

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
    void SampleDelayInputs() override;
    void RecordTimeDelays() override;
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

    // ---- Run cycle (SimulatorRunCycle.cpp) ----
    // Step operations answer 0 (the run stopped without the normal-stop
    // mark: an error, a math error or a user stop), 1 (a step was taken and
    // the run goes on) or 2 (the run is finished).
    //
    // Once after the model was built (again after ClearInstructions):
    // discrete systems, delay updates, state mapping, library bindings,
    // native code. 1, or 0 (reported) for a finish time not after the start
    // time and for failures of the steps.
    int PreInitialize();
    // The start of every run (pre-initialising first when needed): initial
    // values, the model libraries' run start, the initial block, the special
    // instructions, the run preparation with the method's model check, the
    // first accepted point. 1, or 0 (reported) when the run cannot start;
    // also refuses output after each interval with an interval not above 0.
    int InitializeRun();
    // Stores both times, then InitializeRun.
    int InitializeTime(double start, double finish);
    // Marks the simulator as not initialised.
    void ResetInitialization();
    // 0 while the first evaluation of a run's initialisation is pending,
    // else 1.
    int IsInitialized() const { return initialEvaluationPending == 1 && initialising == 1 ? 0 : 1; }
    // 1 when the run ended without an error and, after a finish request,
    // by a normal stop; else 0.
    int RunSucceeded() const {
        if (finishRequest == 1 && !normalStop) return 0;
        return noError;
    }
    // Start and finish are finite and the finish lies after the start.
    bool RunTimesValid() const;
    // The step routine: input block, one method step, output block, with the
    // stop test (finish request or this thread's math-error flag) after
    // each, and the finish test.
    int Step(IntegrationMethod* method);
    // Step with the bookkeeping of a plain step (static blocks, holds, step
    // timing, last step size and evaluations).
    int MeasuredStep(IntegrationMethod* method);
    // One step of the run: an event point when one is pending, else a plain
    // step; then the accepted point when the model has events.
    int DoStep();
    // DoStep until the first accepted point at or past the next point of the
    // output grid (start + k x interval, reached up to the rounding of
    // TimeReached) when output after each interval is on; one DoStep
    // otherwise. Variable-step methods end a step at the point, and a fixed
    // step that reaches it by rounding ends at the point itself. The observer, when given, hears of each step
    // and may end the interval early.
    int StepToNextOutput(OutputStepObserver* observer = nullptr);
    // One output step of a run: 0 for a simulator that is not initialised
    // (never, or its last initialisation failed); once the run is asked to
    // finish, 2 after a normal stop and 0 otherwise; else StepToNextOutput.
    // 1 while the run goes on.
    int OutputStep(OutputStepObserver* observer = nullptr);
    // Makes the current point the last accepted one.
    void RememberPoint();
    // The end-of-run actions, once per run: table files, instruction lists,
    // the exit block after a normal end, MATLAB connections, the
    // steady-state check, the model libraries.
    void EndRun();
    // Continues a run past its finish time: when the finish time has been
    // reached (FinishReached, the rule that ended the run), it becomes the
    // time + `extra`.
    void ContinueRun(double extra);
    // 1 for mode 1; otherwise the libraries are unloaded and that result.
    int SetMultipleRunMode(int mode);
    // The preparation part of the initialisation; 1, or 0 (reported).
    int PrepareIntegration(int mode);
    // The continuous system's evaluations, skipped while a finish is
    // requested; the integration methods evaluate the model through these.
    void CalculateStatic();
    void CalculateInput();
    void CalculateDynamic();
    void CalculateOutput();

    // ---- Working vectors of the integration methods (SimulatorRunCycle.cpp) ----
    // Counts of the continuous system's working layout.
    int GetNrOfStates() const;
    int GetNrOfDependentStates() const;
    int GetNrOfAlgebraicLoopVariables() const;
    int GetNrOfConstraintVariables() const;
    // The working independent states and their rates.
    double* GetStateVector() const;
    double* GetRateVector() const;

    // ---- Events: location inside a step and the event point (SimulatorEvents.cpp) ----
    // The event flags: a state event saw its crossing (stateEventPending), a
    // time event's time came within the step (timeEventPending), a state
    // reset waits (resetPending). Any of them makes the step that set it end
    // at the event (HandleStateEvent) and the next step call an event point
    // (ApplyEventActions, then the method set up again and the point
    // remembered).
    int EventPointPending() const { return stateEventPending || timeEventPending || resetPending ? 1 : 0; }
    // The event point: every located state event and every pending time
    // event fires, the ordered discrete systems take their samples, the
    // pending re-initialisations are applied (the list is emptied and the
    // reset-pending flag cleared, so that a reset requested by the
    // evaluation that follows is seen). Non-zero when the integration method
    // must restart: the OR of the events' restart flags and of the resets.
    // The event flags are left to the caller.
    int ApplyEventActions();
    // After a step that set an event flag: LocateEvents.
    void HandleStateEvent();
    // Shortens the step just taken so that it ends at its earliest event:
    // within EventEpsilon after the earliest state-event crossing, or exactly
    // at the earliest due time event, whichever comes first; the events
    // found there are flagged located. Leaves the simulator at the new end
    // of the step; the caller accepts the point. 1 when the step was already
    // short enough, else 0.
    int LocateEvents();
    // Rebuilds the ordered discrete systems: every existing sampled system
    // by ascending order number, ties in table order.
    void OrderDiscreteSystems();
    // Run preparation: every state event forgets its earlier run.
    void ResetStateEvents();
    // Accepted point: every state event accepts the step, every time event
    // saves its event time.
    void RememberEventStates();
    // Takes the simulator back to the last accepted point: time, states,
    // delays, transport delays, events, state variables, model libraries and
    // the method; then evaluates the continuous system there.
    void RestoreStepStart();
    // The continuous system's input, dynamic and output evaluations; 0 after
    // a thrown error (reported, no-error flag cleared).
    int EvaluateContinuousSystem();
    // Operations of LocateEvents. The earliest pending time event (ties: the
    // first listed), null with the current time when none is pending.
    void FindEarliestTimeEvent(double& eventTime, timeEventInstruction*& event) const;
    // Every detected state event estimates its crossing time from its slope
    // and joins the candidates; the earliest (ties: the last listed), null
    // with the current time when none was detected.
    void EstimateEventTimes(double& eventTime, eventInstruction*& event);
    // The evaluated and detected state event with the earliest next
    // estimate (ties: the first listed); 1 when there is one.
    int FindEarliestStateEvent(eventInstruction*& event) const;
    // The earliest next estimate, preferably of an event whose value changed
    // sign in the step; 1 when there is one.
    int NextTrialTime(double& trialTime, int preferSignChange) const;
    // Every state event whose direction rule holds becomes located; 1 when
    // one did.
    int FlagLocatedEvents();

    // ---- Members ----
    // The run state, the special tables and the variable tables are the
    // run context's (RunContext.h); the variable tables are owning,
    // `references` owning the records only.
    MyArray<SimulationStateVariable*> stateVariables; // owning
    MyString errorText;   // errors with a model line since the last initialisation
    MyString warningText; // warnings with a model line
    int32_t messageContext = -1;
    int32_t createMissingDiscreteSystems = 0;
    int32_t updateHoldInstructions = 1;
    double lastSampleTime = 1.0;
    PerformanceTimer stepTimer;
    int32_t eventHandlingActive = 0;
    double eventEpsilon = 1e-6;

    MyArray<eventInstruction*> eventWorkList; // candidates of the event location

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
    double lastStepSize = 0.0;
    double lastStepTime = 0.0;
    double lastStepEvaluations = 0.0;
    int32_t randomSeeded = 0;
    int32_t staticBlocksPending = 0;
    int32_t multipleRunMode = 0;
    // The runs of a multiple run after its first keep the native code of
    // the blocks whose members did not change (only values change between
    // them): set by a pre-initialisation in warp mode within a multiple run,
    // cleared when the mode changes.
    bool keepNativeCode = false;
    int32_t discreteOrderCounter = 0;
    int32_t preInitialised = 0;
    int32_t useOutputAfterEach = 0;
    double outputInterval = 0.1;
    int32_t continuationMode = 0;
    // Values that instructions follow over a run; finished and emptied at
    // the end of the run (FinishInstructionLists). Owning.
    MyArray<InstructionListEntry*> instructionLists;
    // 1 once the end-of-run actions ran; cleared when a run starts or is
    // continued, so that they run once per run.
    int32_t runEnded = 0;
    // A stop asked for by another thread (RequestStop): the only member
    // that a thread other than the run's own writes while the run goes on.
    // The step routine's stop test reads it; the run's own thread then ends
    // the run as a stop without the normal-stop mark.
    std::atomic<int32_t> stopRequest{0};

    // Asks a running run to stop at its next step; safe from any thread.
    void RequestStop() { stopRequest.store(1); }

    // Set when parameters, initial values or inputs were changed from
    // outside a run; safe from any thread. The next step calculates again what
    // depends on them and clears it.
    std::atomic<int32_t> parametersChanged{0};
    void SetParametersChanged() { parametersChanged.store(1); }
    // Set when another integration method became current (SetIntegrationMethod);
    // cleared when a run is prepared or by the next step, which sets the
    // method up where the run stands.
    std::atomic<int32_t> methodChanged{0};
    // Set when the start or the finish time was set through the scripting
    // settings; cleared when a run is prepared or by the next step, which
    // refuses times that are no finite numbers.
    std::atomic<int32_t> runTimesChanged{0};

private:
    // Run cycle helpers (SimulatorRunCycle.cpp). The code of every step is
    // kept together ([[gnu::hot]] there); what ends a run or reports a fault
    // runs once and lies apart ([[gnu::cold]]), so that a step's own code and
    // the solver's stay in the instruction cache between steps.
    // True when reaching the end leaves the run open: continuation mode
    // outside multiple-run mode.
    bool KeepsRunOpen() const { return continuationMode && !multipleRunMode; }
    // The end-of-run actions unless the run stays open.
    [[gnu::cold]] void EndRunUnlessKeptOpen();
    // The stop test of the step routine; true when the run must stop.
    bool StopRequested() const;
    // True when the time has reached the finish time, or lies short of it
    // by no more than the rounding of the summed step sizes.
    bool FinishReached(const IntegrationMethod* method) const;
    // The first point of the output grid that the time has not reached
    // (TimeReached with the method's last step size).
    double NextOutputTime(const IntegrationMethod* method) const;
    // Ends a stopped run; 2 after a stop by the model, else 0.
    [[gnu::cold]] int StopRun();
    // A plain step with the given method.
    int PlainStep(IntegrationMethod* method);
    // Sets the method that became current since the run was prepared up
    // for the run at the current point; 0 when it refuses.
    int SetUpChangedMethod();
    // The run's times set while it was open, checked where it stands; 0 when
    // one is no finite number (the run would never end).
    int CheckChangedRunTimes();
    // DoStep of a run with events or a constraint solver: an event point, a
    // step that the constraint solver repeats, the location of an event.
    int StepWithEvents();
    // The initial values into the states of every system and the model
    // libraries, then the random instructions restart.
    void InitialValuesToStates();
    // An event point: the event actions, the method set up again with an
    // evaluation, the point remembered. With dropNewResets the state resets
    // that the evaluation asked for are dropped.
    void HandleEventPoint(bool dropNewResets);
    // Empties the pending state resets and clears the reset-pending flag.
    void DropPendingReinitialisations();
    // Drops the pending state resets that are among `applied` (asked for
    // again by the evaluation after they were applied); clears the
    // reset-pending flag when none is left.
    void DropRepeatedResets(const std::vector<resintInstruction*>& applied);
    // Reports a thrown object and clears the no-error flag.
    [[gnu::cold]] void ReportThrown(const wchar_t* text);
    // Runs one part of the run cycle. An error thrown there (a text, or
    // anything else) is reported once through ReportThrown, and `failed` is
    // the result. Always inlined, so that a step's path has no call of its
    // own for the guard.
    template <class Result, class Body> [[gnu::always_inline]] Result Guarded(Result failed, Body body) {
        try {
            return body();
        } catch (const wchar_t* text) {
            ReportThrown(text);
        } catch (...) {
            ReportThrown(nullptr);
        }
        return failed;
    }
    // The run state at the start of a run: time at the start time, the
    // initial evaluation pending, no finish request, stop or pending event,
    // the random generator to be seeded, the start as the accepted point.
    void ResetRunState();
    // Moves every element address of an old storage to a new one in the
    // instructions of every system.
    void RelocateStorage(double* oldValues, double* newValues, int count);
    // Gives a variable record storage for `needed` elements, keeping its
    // values and relocating the operands of the old storage.
    bool GrowVariableStorage(SimulationVariable* variable, int needed);
    void DeleteVariableRecords();
    // A new 1 x 1 record of the variable table over zeroed storage of the
    // table's own blocks (the record does not own it); null without memory.
    SimulationVariable* NewScalarVariable();
    // The blocks that the variable table's 1 x 1 variables live in, one
    // after the other in the order they are made: a model's temporaries lie
    // in the order its instructions first reach them, whatever their
    // indices, so neighbouring instructions reach them at fixed distances.
    std::vector<std::unique_ptr<double[]>> scalarBlocks;
    size_t scalarBlockSize = 0;
    size_t scalarBlockUsed = 0;
    // A new listed 1 x 1 constant record of a number; null without memory.
    SimulationVariable* NewConstant(double value);
    // The constants that AddConstant never hands out again.
    std::unordered_set<const SimulationVariable*> unsharedConstants;
    // The storage that GrowVariableStorage gave a variable and its size in
    // doubles, which may pass the variable's capacity (the room to grow into
    // without moving; the capacity stays the room the variable was asked
    // for). Valid while the variable still holds that storage.
    struct GrownStorage {
        double* values = nullptr;
        int doubles = 0;
    };
    std::unordered_map<const SimulationVariable*, GrownStorage> grownStorage;
    // The first listed shared constant of each number, by the bits of the
    // number (-0 as 0, which equals it; never a NaN, which equals nothing).
    std::unordered_map<uint64_t, SimulationVariable*> sharedConstants;
    // The records AddSharedVariableReferences gave, by their address (sorted;
    // one per address, the last given).
    std::vector<std::pair<const double*, SimulationVariable*>> sharedReferences;
    DiscreteSystem* DiscreteForAdd(int discreteIndex);
    // The state resets an event point of resets alone applied (its storage
    // kept from point to point, so that the step path does not allocate).
    std::vector<resintInstruction*> appliedResets;
};
