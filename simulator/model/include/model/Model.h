// One open model of the host: a thread of its own and the owner of what the
// library knows about the model.
//
// The host never holds a Model pointer; it names a model by its index in the
// model table (host/ModelTable.h), which holds the models through shared
// holders. Work that changes a run is posted to the model's thread as a
// registered thread message and runs there, one message at a time, in
// posting order.
//
// Life: the thread starts with the model (AfxBeginThread on Model's
// factory). The thread keeps the model alive while it runs; the model is
// deleted by whichever lets it go last, the thread at its end or the last
// holder, never by the thread's end alone (m_bAutoDelete is off).
//
// Locking: changes of model data take the library's simulation lock
// (model/SimulationLock.h). The notify window, the indexes and the run state
// are single words read by any thread; the log counts and kept run messages
// have their own mutex.
//
// The class is visible outside the library for the test host.
#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <initializer_list>
#include <iosfwd>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/SimulatorTable.h"
#include "foundation/MyArray.h"
#include "foundation/MyString.h"
#include "foundation/ModelFiles.h"
#include "foundation/XMLDocument.h"
#include "model/PlotWindowList.h"
#include "model/ExperimentState.h"
#include "model/LoggedVariables.h"
#include "model/ModelLog.h"
#include "model/ModelLinearisation.h"
#include "model/ModelAnimations.h"
#include "model/ModelBreakPoints.h"
#include "model/ModelPlots.h"
#include "model/ModelDialogs.h"
#include "model/ModelProperties.h"
#include "model/ModelReplay.h"
#include "model/ModelRun.h"
#include "model/ModelStoredRuns.h"
#include "model/ModelScripting.h"
#include "model/ModelSettings.h"
#include "model/ModelVariables.h"

#include "model/ModelMessages.h"
#include "model/ModelSetting.h"
#include "model/SimulationLock.h"
#include "model/SimulatorThread.h"
#include "model/Variable.h"
#include "model/VariableLookup.h"
#include "platform/export.h"
#include "platform/timing.h"

// Run states: idle, running, stopped (resumable), finished (continuable).
enum ModelRunState {
    kRunIdle = 0,
    kRunRunning = 1,
    kRunStopped = 2,
    kRunFinished = 3,
};

class CBitmap;
class ModelWindows;
class CWnd;
class CBreakPoint;
class CD3DPlotDialog;
class CAnimationPlaybackDialog;
class CGLPlotDialog;
class D3DBasicObject;
class GLBasicObject;
class CMultipleRun;
struct SelectedVariable;
class CodeGenerator;
class ExportData;
class LinearizationInfoObject;
class PSDAnalysis;
class SimulatorPlotPanel;
class SimulatorPlotPanelCallback;
class Plot;
class PlaybackClock;
class PlotManager;
class GraphPlot;
class IntegrationMethod;
class TModel;
class Unit;
class TVariable;
class CImageList;
class Variable;
class XMLSection;
class xrlMethodResponse;
class xrlStruct;
class ToolSettings;
struct VariableStructure;

class VELTRA_EXPORT Model : public CSimulatorThread {
public:
    Model();
    ~Model() override;
    Model(const Model&) = delete;
    Model& operator=(const Model&) = delete;

    // The thread factory of the class (AfxBeginThread); null when memory
    // runs out.
    static CWinThread* CreateObject();

    // ---- Thread ----
    // No idle work; FALSE, so the loop waits for the next message.
    BOOL OnIdle(LONG count) override;
    // Ends a running or stopped run, clears the model when it is idle
    // (simulation lock, 1000 ms), then posts the thread's end; the post's
    // result. A running run is stopped and, unless called on the model's own
    // thread, waited for (at most 10 s) until its handler has ended it as a
    // stop does (completion function or reply message, once); a run message
    // not handled yet reports its end at once. The clearing is skipped, the
    // end posted all the same, when the lock is not had or the model is
    // busy.
    int KillThread() override;
    // Called as the thread ends: the thread lets the model go.
    void Delete() override;
    // Keeps the model alive while its thread runs (the table's holder).
    void KeepAliveWhileRunning(std::shared_ptr<Model> self);
    // Handler of "GLSetBounds": nothing.
    void OnGLSetBounds(WPARAM wParam, LPARAM lParam);
    // The model's windows (model/ModelWindows.h), made by the areas above
    // and given once, before the model is shared; null for a model that
    // has none, which then shows and paints nothing.
    void SetWindows(std::shared_ptr<ModelWindows> windows);
    ModelWindows* GetWindows() const { return windows.load(); }
    // The model's windows, or a stand-in that does nothing.
    ModelWindows& Windows() const;

    // ---- Identity and links ----
    // The model's one way to its simulator: fn runs on it, held for the call
    // through the engine's table (WithSimulator, SimulatorTable.h); `failure`
    // when the model has no simulator, its slot was cleared, or fn throws
    // (the simulator reports the fault).
    template <class Result, class Fn> Result WithSimulator(Result failure, Fn&& fn) const {
        return ::WithSimulator(simulatorIndex.load(), failure, std::forward<Fn>(fn));
    }
    template <class Fn> void WithSimulator(Fn&& fn) const {
        ::WithSimulator(simulatorIndex.load(), std::forward<Fn>(fn));
    }
    void SetModelName(const MyString& name);
    MyString GetModelName() const;
    int GetModelIndex() const { return modelIndex.load(); }
    int GetSimulatorIndex() const { return simulatorIndex.load(); }
    // The handle of the model's plot manager; -1 when it has none, or when
    // its manager was cleared behind its back (the handle may name another
    // manager since).
    int GetPlotManagerIndex() const { return PlotManagerHandle(); }
    // Attaches the engine objects (simulation lock, 1000 ms, only when idle):
    // records the three indexes; with a simulator, resets the run state,
    // hands the simulator the model's message function with the model index
    // and the warp mode. 1 when attached; 0 when the lock was not had, the
    // model is busy, or there is no such simulator (the indexes are then
    // recorded all the same, except after a refused lock).
    // The plot manager becomes the model's own: the model keeps it and
    // clears it when it is cleared (ClearModel), so the host does not clear
    // it after handing it over. A manager replaced by a later call is the
    // caller's again; the model never clears it.
    int SetSimulatorAndPlotManager(int modelIndex, int simulatorIndex, int plotManagerIndex);
    // The host window that receives the model's notifications.
    void SetNotifyWindow(HWND window) { notifyWindow.store(window); }
    HWND GetNotifyWindow() const { return notifyWindow.load(); }
    // ---- Submodel renaming and the model's files (ModelFileCollection.cpp) ----
    // Applies a submodel rename (the model's dialogs closed first, then under
    // the simulation lock, 5000 ms; nothing on a time-out) to every holder of
    // variable names: the plot manager, the multiple run, the data export,
    // the breakpoints, the names of every variable and entry and the saved
    // entry names; the pair joins the renamed submodels.
    void ChangedSubmodelName(const MyString& oldName, const MyString& newName);
    // The (old, new) names of every rename applied, in order.
    std::vector<std::pair<MyString, MyString>> GetRenamedSubmodels() const;
    // The experiment file's folder, without the separator after it: 1, or 0
    // (out empty) when the name holds no separator.
    int GetExperimentDirectory(MyString& out) const;
    // The name of the time variable, whose newest run a movie plays.
    const MyString& GetTimeVariableName() const { return builtInNames[0]; }
    // Appends the names of the files the model depends on: the experiment
    // file, the data export's and the plots' files, and the text parameters
    // that name a file (as written when it exists, else beside the
    // experiment file when it is there, and as written when it has an
    // extension). 1, or 0 when the simulation lock was not had in 5000 ms.
    int CollectModelFiles(MyArray<MyString*>& list);
    // Empties the model. With a lock (held by the caller) the lock is
    // released while the model's dialogs close and taken back. Mode 0
    // clears completely (the plot manager, saved names, display units and
    // cached initial values too); mode 1 clears for a reload, saving the
    // names of favourites and probes and the display units and keeping the
    // cached initial values. Either way the variables, favourites, probes,
    // node images and vector addresses go and the run state becomes idle.
    void Clear(SimulationLock* lock, int mode);
    // Closes the model's open modeless dialogs: on the model's thread at
    // once; from another thread by their close messages, returning when the
    // model's thread has destroyed them (answering what is sent to the
    // caller's windows meanwhile), or, once that thread has ended, by
    // destroying what is left. A model with dialogs of its own closes them
    // too.
    virtual void CloseDialogs();

    // ---- Run state ----
    int GetRunState() const { return runState.load(); }
    // The run state becomes not initialised (0) and no stop is requested,
    // without lock.
    void SetNotInitialized() {
        runState.store(kRunIdle);
        stopRequested.store(0);
    }
    int GetMultipleRunBusy() const { return multipleRunBusy.load(); }
    // The model's multiple run (owned; made anew when the model is bound to
    // its simulator), and whether one goes on. Setting one (simulation lock,
    // 5000 ms) deletes the one before; null leaves the model without. 1 when
    // set; 0 while a multiple run goes on or without the lock, the given one
    // then staying the caller's.
    CMultipleRun* GetMultipleRun() const { return multipleRun.load(); }
    int SetMultipleRun(CMultipleRun* run);
    void SetMultipleRunBusy(int busy) { multipleRunBusy.store(busy); }
    // Running, or a multiple run in progress.
    bool IsBusy() const { return runState.load() == kRunRunning || multipleRunBusy.load() != 0; }
    int GetStopRequested() const { return stopRequested.load(); }
    // The simulated time of the newest output point, published for other
    // threads (progress, getters); the start time before the first point.
    double GetLastOutputTime() const { return activeRun.lastOutputTime.load(); }
    int GetOutputPointsTotal() const { return activeRun.outputPointsTotal.load(); }
    // Whether a run request's handler is still to come or going on on the
    // model's thread (a request that was refused posted none).
    bool RunHandlerPending() const { return activeRun.runHandlersPending.load() > 0; }

    // ---- Run control (ModelRunControl.cpp) ----
    // Runs happen on the model's thread only. A request (any other thread)
    // takes the simulation lock (5000 ms), refuses while the model is busy,
    // keeps how the caller hears of the end (a completion function called
    // on the model's thread, or a message posted to a window: wParam 0
    // finished or failed, 1 stopped) and posts a registered message to the
    // model's thread, whose handler runs the run in output steps, releasing
    // the lock between them.
    using CompletionFunction = void (*)();
    void StartSimulation(CompletionFunction function) { RequestStart(function, nullptr, 0); }
    void StartSimulationWithHwnd(HWND window, UINT message) { RequestStart(nullptr, window, message); }
    void BruteForceSimulation(CompletionFunction function) { RequestBruteForceStart(function, nullptr, 0); }
    void BruteForceSimulationWithHwnd(HWND window, UINT message) { RequestBruteForceStart(nullptr, window, message); }
    void ContinueSimulation(CompletionFunction function) { RequestContinue(function, nullptr, 0); }
    void ContinueSimulationWithHwnd(HWND window, UINT message) { RequestContinue(nullptr, window, message); }
    // Start (or resume a stopped run): posts "StartSimulation". A failing
    // preparation of a fresh run reports the end at once (run state 3), and
    // so does a post that fails (the run state unchanged). The end is
    // reported to the function or window given with this request only.
    void RequestStart(CompletionFunction function, HWND window, UINT message);
    // The same with the plots not drawn during the run.
    void RequestBruteForceStart(CompletionFunction function, HWND window, UINT message);
    // A finished run goes on by one run length ("ContinueSimulation"); an
    // idle or stopped model is started instead.
    void RequestContinue(CompletionFunction function, HWND window, UINT message);
    // Stops a run (simulation lock, 10000 ms): run state 2, to be resumed by
    // a start. When the lock is not had, the simulator is asked to stop at
    // its next step. 1 when a run was stopped or asked to stop, else 0.
    int StopSimulation();
    // Closes a finished run that will not be continued (1000 ms, idle): the
    // simulator's end processing runs and the model becomes idle.
    void ExplicitEndSimulation();
    // Handlers on the model's thread.
    void OnStartSimulation(WPARAM wParam, LPARAM lParam);
    void OnContinueSimulation(WPARAM wParam, LPARAM lParam);
    // On the requesting thread under its lock: 1 when a run may start (a
    // stopped run resumes; a fresh one is pre-initialised by the engine).
    int PreInitializeRun();
    // On the model thread: a fresh run is initialised, a stopped one
    // resumed; 1 when the run is in progress.
    int BeginRun();
    // A paused continuation that is resumed or stepped gets its extended
    // finish time back for the while it runs (EndRun restores the run's own).
    void ResumePausedContinuation();
    // Advances to the next output point with the engine's output step and
    // stores the point; the lock is given up between the integration steps
    // of an output interval. 1 when the run goes on, 0 when it is over (and
    // has been ended).
    int SimulateOutputStep(int draw);
    // Ends the current run (model thread, lock held): final drawing, the
    // statistics line, the simulator's end of run, the end notification,
    // the progress timer stopped.
    void EndRun();
    // While set, a run that reaches its finish time clears its newest
    // stored run and goes on by one run length until it is stopped.
    void SetEndlessSimulation(int endless) { activeRun.endlessSimulation.store(endless); }
    int GetEndlessSimulation() const { return activeRun.endlessSimulation.load(); }
    // The co-simulation target: a run stops (state 2) once the simulated
    // time reaches the target, also one below 0 (a run may start before
    // 0); 0.0 switches it off.
    void SetCoSimulationTargetTime(double target);
    // The time a run has computed so far, in milliseconds.
    DWORD GetElapsedRunTime() const { return activeRun.elapsedRunTime.load(); }

    // ---- Real-time runs and single steps (ModelRealTimeRuns.cpp) ----
    // A real-time run: requested as a start is ("AttempRealtimeSimulation"),
    // its handler paces the output steps against the wall clock, computing
    // under the lock at most about 20 ms at a time and sleeping without it.
    // Behind the clock, the delay is accepted (catch up 0) or made up by
    // running without pauses (catch up 1); with catch up 0 a delay beyond
    // the maximum lag ends the run finished with "SimulationBehindRealTime".
    // No breakpoint or co-simulation checks. Mode 1 of the message
    // continues a finished run by one run length (endless runs), any mode
    // but 0 and 1 ends the run.
    void AttemptRealtimeSimulation(CompletionFunction function);
    void AttemptRealtimeSimulationWithHwnd(HWND window, UINT message);
    void RequestRealtime(CompletionFunction function, HWND window, UINT message);
    void OnAttemptRealtimeSimulation(WPARAM mode, LPARAM lParam);
    // A single step (simulation lock 1000 ms, only when idle; "SingleStep"):
    // from idle or finished the run begins and its first output point is the
    // step, else one output step is computed; either way the run stops
    // (state 2) with its statistics line and end report (wParam 1), unless
    // the step reached the run's end. A request that begins a run waits at
    // most 1000 ms for the handler to begin it.
    void OneSimulationStep(CompletionFunction function);
    void OneSimulationStepWithHwnd(HWND window, UINT message);
    void RequestSingleStep(CompletionFunction function, HWND window, UINT message);
    void OnSingleStep(WPARAM wParam, LPARAM lParam);

    // ---- Replays of stored runs (ModelReplay.h) and their handlers ----
    ModelReplay& Replay() { return replay; }
    const ModelReplay& Replay() const { return replay; }
    void OnReplaySimulation(WPARAM wParam, LPARAM lParam);
    void OnReplayRealTimeSimulation(WPARAM wParam, LPARAM lParam);
    void OnReplayRTLeftButton(WPARAM wParam, LPARAM lParam);
    void OnReplayRTRightButton(WPARAM wParam, LPARAM lParam);
    void OnReplayRTStepBackwardButton(WPARAM wParam, LPARAM lParam);
    void OnReplayRTStepForwardButton(WPARAM wParam, LPARAM lParam);
    void OnReplayRTStopButton(WPARAM wParam, LPARAM lParam);

    // ---- Multiple runs and the data file ----
    void StartMultipleRunSimulation(CompletionFunction function);
    void StartMultipleRunSimulationWithHwnd(HWND window, UINT message);
    // The model's data file read into the plots on its thread
    // ("StartReadDataFile"); refused while a run goes on. The end is
    // reported as a run's (wParam 0).
    void ReadDataFile(CompletionFunction function);
    void ReadDataFileWithHwnd(HWND window, UINT message);
    void RequestReadDataFile(CompletionFunction function, HWND window, UINT message);
    // Handler of "StartReadDataFile": a stopped run becomes finished, the
    // data file's columns a new run of the plot data.
    void OnStartReadDataFile(WPARAM wParam, LPARAM lParam);
    // The analyses, built elsewhere: they do nothing here.
    int DoFastFourierAnalysis(int plotId);
    // 0: nothing resampled.
    int ResampleData();

    // ---- What a run does with the variables and outputs (ModelRunPreparation.cpp) ----
    // Initialises a fresh run: counters and values, the engine, the first
    // output point. 1 when done (also when nothing had to be done).
    int InitializeModel();
    // Stores one output point: plot data, export line, counters, and the
    // plots drawn every N points, at most every 20 ms when N is 1.
    void StoreOutputPoint(int draw);
    void UpdateVariableExtremes();
    void RegisterStateVariables();
    int InitializeSimulator();
    int IsSimulatorInitialized();
    void ClearComputedValues();
    void SetComputedValuesUndefined();
    // After each output step: warns once per variable about values beyond
    // 1e30 and answers 1 when a breakpoint is met.
    int CheckRunStart();
    // ---- The run in progress (ModelRun.h) ----
    ModelRun& ActiveRun() { return activeRun; }
    const ModelRun& ActiveRun() const { return activeRun; }

    // ---- Simulation lock ----
    // A held lock (5000 ms) that the caller releases with UnlockSimulation;
    // null on time-out.
    SimulationLock* LockSimulation(const char* sourceFile, int sourceLine);
    // The same with 1000 ms, and null when the model is busy.
    SimulationLock* LockSimulationWhenIdle(const char* sourceFile, int sourceLine);
    // Releases and deletes a lock of the two above; null is ignored.
    static void UnlockSimulation(SimulationLock* lock);
    // Locks a caller's lock (1000 ms); 1 when held and the model is idle,
    // else 0 with the lock released.
    int TryLockWhenIdle(const char* sourceFile, int sourceLine, SimulationLock& lock);

    // ---- Variables (ModelVariables.h) ----
    ModelVariables& Variables() { return variables; }
    const ModelVariables& Variables() const { return variables; }

    // ---- Log ----

    ModelLog& GetLog() { return modelLog; }
    const ModelLog& GetLog() const { return modelLog; }

    // ---- Stored runs (ModelStoredRuns.h) ----
    ModelStoredRuns& StoredRuns() { return storedRuns; }
    const ModelStoredRuns& StoredRuns() const { return storedRuns; }
    void OnPlotManagerDraw(WPARAM wParam, LPARAM lParam);

    // ---- Built-in variables and bindings by name ----
    // The run variable "time" over the simulator's time (unit second), also
    // known to the plot manager; 1 when added (a simulator is needed).
    int AddTimeVariable();
    // "time" and the three run variables over the simulator's last step
    // size, step time and number of calculations; 1.
    int AddSimulatorVariables();
    // Binds what the model keeps by name to its current variables: the
    // display units waiting for their variables and every plot data (value
    // pointer, display conversion, unit text, constancy). With `reportMissing` a plot
    // data whose variable is gone is logged as a warning. 1.
    int ConnectVariables(int reportMissing);
    // 1 deleted, 0 no such panel, -1 refused.
    virtual int DeletePlotPanel(int panelId);
    // The simulator ends its run and starts afresh at the next run.
    void EndRunAndResetSimulator();
    // Resets the minimum and maximum of the variables of the run lists.
    void ClearVariableRuns();

    // ---- 3D animation plots and their dialogs (ModelAnimations.h) and handlers ----
    ModelAnimations& Animations() { return animations; }
    const ModelAnimations& Animations() const { return animations; }
    void OnDrawPoint(WPARAM wParam, LPARAM lParam);
    void OnCreatePNGFromGLPlot(WPARAM wParam, LPARAM lParam);
    void OnGLClearPlot(WPARAM wParam, LPARAM lParam);
    void OnGLLeftMouseMove(WPARAM wParam, LPARAM lParam);
    void OnGLLeftMouseDownMove(WPARAM wParam, LPARAM lParam);
    void OnRegisterGLWindowHandle(WPARAM wParam, LPARAM lParam);
    void OnCreateAnimationVideo(WPARAM wParam, LPARAM lParam);
    void OnRayTraceScenery(WPARAM wParam, LPARAM lParam);
    void OnD3DPlotSpecsDialog(WPARAM wParam, LPARAM lParam);
    void OnCloseD3DPlotSpecsDialog(WPARAM wParam, LPARAM lParam);
    void OnGLPlotSpecsDialog(WPARAM wParam, LPARAM lParam);
    void OnCloseGLPlotSpecsDialog(WPARAM wParam, LPARAM lParam);
    void OnAnimationPlaybackDialog(WPARAM wParam, LPARAM lParam);
    void OnCloseAnimationPlaybackDialog(WPARAM wParam, LPARAM lParam);

    // ---- Plots, panels and their pictures and files (ModelPlots.h) ----
    ModelPlots& Plots() { return plots; }
    const ModelPlots& Plots() const { return plots; }

    // ---- Objects of the model ----
    ExportData* GetExportData() const { return exportData.get(); }
    // The generator of a kind (CodeGeneratorKind), made on first use.
    CodeGenerator* GetCodeGenerator(int kind);
    // ---- Breakpoints (ModelBreakPoints.h) ----
    ModelBreakPoints& BreakPoints() { return breakPoints; }
    const ModelBreakPoints& BreakPoints() const { return breakPoints; }


    void SetExperimentFileName(const MyString& name);
    MyString GetExperimentFileName() const;
    // The experiment file's name without folder and extension; 1, or 0
    // (name untouched) when the model has no experiment file.
    int GetExperimentName(MyString& name) const;


    // The plot manager learns of the new name, the model and its export
    // data keep it.
    void SetExperimentName(const MyString& name);
    // The id of the n-th GL and D3D plot (simulation lock, 1000 ms, only
    // when idle; 0 without it); -1 past the last.
    int GetNthGLPlotId(int n);
    int GetNthD3DPlotId(int n);
    void DeleteFrequencyResponses();
    // The power-spectral-density analysis (made and deleted through
    // ModelServices), made on first demand with `create`; null when none.
    PSDAnalysis* GetPSDObject(int create);

    // The model's generators of C code, MATLAB code and documentation.
    CodeGenerator* GetCCodeGenerator() { return GetCodeGenerator(0); }
    CodeGenerator* GetMatlabCodeGenerator() { return GetCodeGenerator(1); }
    CodeGenerator* GetDocumentationGenerator() { return GetCodeGenerator(2); }

    // ---- Dialogs: choosers, modeless dialogs, node images (ModelDialogs.h) ----
    ModelDialogs& Dialogs() { return dialogs; }
    const ModelDialogs& Dialogs() const { return dialogs; }
    void OnOpenParameterEditorDialog(WPARAM wParam, LPARAM lParam);
    void OnVariablesDialog(WPARAM wParam, LPARAM lParam);
    void OnCloseParameterEditorDialog(WPARAM wParam, LPARAM lParam);
    void OnCloseVariablesDialog(WPARAM wParam, LPARAM lParam);
    void OnPlotSpecsDialog(WPARAM wParam, LPARAM lParam);
    void OnClosePlotSpecsDialog(WPARAM wParam, LPARAM lParam);

    // ---- Warp mode and the instruction cache ----
    // The simulator's warp (native code) setting; 0 without simulator.
    int GetInWarpMode() const;
    // The following take the simulation lock (1000 ms) and refuse (0) while
    // the model is busy: compiling or swapping code under a running model
    // would replace code its thread executes.
    // Sets the simulator's warp setting; 1 when set.
    int SetWarpMode(int warp);
    // Stores the fast-mode copy and, with a simulator, sets its warp
    // setting; 1 when done.
    int SetFastMode(int fast);
    // The simulator's warp setting, kept as the fast-mode copy; the copy
    // without simulator.
    int GetFastMode();
    int CacheInstructions();
    int RestoreInstructions();
    // The simulator copies the current states into the initial values.
    int CopyStatesToInitials();

    // ---- Settings (ModelSettings.h) ----
    ModelSettings& Settings() { return modelSettings; }
    const ModelSettings& Settings() const { return modelSettings; }
    // The simulator calculates a discrete system once; its result, 0 without
    // simulator.
    int CalculateDiscreteModelOnce(int discreteIndex);
    // The simulator's integration method of a key name (else of the name
    // with "Method" appended); null when none.
    IntegrationMethod* FindIntegrationMethod(const MyString& name);

    // ---- Model properties by section and entry (ModelProperties.h) ----
    ModelProperties& Properties() { return properties; }
    const ModelProperties& Properties() const { return properties; }

    // The stored fast-mode copy of the simulator's warp setting.
    int GetFastModeCopy() const { return warpMode.load(); }

    // Tells the host that parameters or initial values were changed from
    // outside a run: posts "NotifyParametersChanged" to the notify window
    // and flags the simulator's parameters as changed.
    virtual void NotifyParametersChanged();
    // The co-simulation's suspended flag; each answers 1.
    int SuspendCoSimulation() {
        coSimulationSuspended.store(1);
        return 1;
    }
    int ResumeCoSimulation() {
        coSimulationSuspended.store(0);
        return 1;
    }
    int IsCoSimulationSuspended() const { return coSimulationSuspended.load(); }
    // Continues a finished run on the calling thread (the continuation's
    // handler, not posted).
    void ContinueSimulationNow() { OnContinueSimulation(0, 0); }
    // The function called at the end of the next run (simulation lock, 5000
    // ms); null for none.
    void SetRunCallback(CompletionFunction function);

    // ---- Scripting and co-simulation clients (ModelScripting.h) ----
    ModelScripting& Scripting() { return scripting; }
    const ModelScripting& Scripting() const { return scripting; }

    // ---- Settings for scripting clients (ModelScriptSettings.cpp) ----
    // Stores the model file name and passes it to the simulator (simulation
    // lock, 5000 ms; the simulator keeps its name when the lock is not had).
    // Attaching a simulator passes it the stored name.
    void SetModelFileName(const MyString& name);
    // Copies of the names; 1 when not empty.
    int GetModelFileName(MyString& out) const;
    int GetExperimentFileName(MyString& out) const;
    // The group "simulator" under the parent: "modelname", "modelfilename",
    // "modelexperimentname" and "fastmode", then the simulator's run
    // settings; 1, or 0 when the simulator failed to add its part.
    int QuerySettings(ToolSettings* parent);
    // The setting named after the first dot of a full name; 0 without a
    // dot or with nothing after it.
    int SetSetting(const MyString& fullName, MyString& value);
    // Sets a setting by its own name (compared with case), or reads it into
    // an empty value. A name the model does not know goes to the simulator
    // (1 without simulator).
    int SetModelSetting(const MyString& name, MyString& value);

    // Prepares a fresh run, or the resumption of a stopped one, under the
    // simulation lock (5000 ms); 0 while the model is busy, without the
    // lock, or when the simulator cannot pre-initialise.
    int PrepareRun();
    // Whether a co-simulation step drives the run (set and restored by the
    // step).
    void SetCoSimulationActive(int active) { coSimulationActive.store(active ? 1 : 0); }
    int IsCoSimulationActive() const { return coSimulationActive.load(); }
    // The model is being cleared (its thread asked to end).
    int IsBeingCleared() const { return killRequested.load(); }

    // ---- Linearisation (ModelLinearisation.h) ----
    ModelLinearisation& Linearisation() { return linearisation; }
    const ModelLinearisation& Linearisation() const { return linearisation; }

    // ---- Single evaluation, co-simulation start and MATLAB (ModelRequests.cpp) ----
    // Evaluates the model's equations once on its thread (flag 1: the
    // dynamic part only) and waits for it at most 10 s; not on the model's
    // own thread. 1 when the evaluation ran; 0 when the model is busy (the
    // running error logged), is being cleared, or the evaluation did not run
    // in time.
    int CalculateModelOnce(int flag);
    // The same for a caller that holds the simulation lock with the model
    // idle (a linearisation): the model's thread evaluates on its behalf
    // while it waits.
    int CalculateModelOnceWhileLocked(int flag);
    void OnCalcModelOnce(WPARAM wParam, LPARAM lParam);
    // Waits for the model to be idle (ten tries of 1000 ms, 500 ms apart)
    // and posts the co-simulation's initialisation; 1 when posted.
    int RequestInitializeCoSimulation();
    void OnInitializeCoSimulation(WPARAM wParam, LPARAM lParam);
    // Posts the start of the MATLAB connection (no busy check).
    void StartMatlab();
    void OnStartMatlab(WPARAM wParam, LPARAM lParam);

    // ---- Multiple runs (ModelMultipleRun.cpp) ----
    // When neither a run nor a multiple run is busy, posts
    // "StartMultipleRunSimulation"; its end is reported to the function,
    // else the window.
    void RequestMultipleRun(CompletionFunction function, HWND window, UINT message);
    // The handler: the model's multiple run runs on the model's thread; a
    // multiple run that throws is logged as an error and its stored runs
    // cleared. Ends with the model idle and not busy.
    void OnStartMultipleRunSimulation(WPARAM wParam, LPARAM lParam);
    // One simulation of a multiple run, on the model's thread with the
    // handler's lock held (released meanwhile, taken back without time-out);
    // 1 when the run reached its finish time. The seam of tests.
    virtual int RunMultipleRunSimulation();
    // One simulation of a multiple run from its preparation to its end; 1
    // when it ran to the end of its steps.
    int SimulateOneMultipleRun();
    // One output step of a multiple run's simulation: the point stored when
    // asked, the multiple run's criterion accumulated when asked; 1 while
    // the run goes on, 0 when it is over (and ended).
    int SimulateStepInMultipleRun(int storePoints, int evaluate);

    // ---- What the experiment's files read and write (experiments/ExperimentFile.h) ----
    // The caller holds the simulation lock.
    ExperimentState& Experiment() { return experiment; }
    const ExperimentState& Experiment() const { return experiment; }
    // The run state becomes idle; a run is not in progress.
    void SetRunIdle() { runState.store(kRunIdle); }
    void SetFastModeCopy(int warp) { warpMode.store(warp); }
    // The simulator's time, null without a simulator.
    double* SimulationTime() const;

    DECLARE_THREAD_MESSAGE_MAP()

protected:
    // ---- For models that build their own content ----
    // Whether every run start opens a new run in the plot manager (1 after
    // construction).
    void SetNewRunPerRun(int value) { newRunPerRun = value; }
    // The name of the model's own time variable ("time" after construction);
    // the next Clear with mode 1 makes the variable under it.
    void SetTimeVariableName(const MyString& name) { builtInNames[0] = name; }
    // While not 0, stored output points are not drawn as they come and the
    // end of a run skips its drawing steps.
    void SetSuppressPlotUpdates(int value) { activeRun.suppressPlotUpdates.store(value); }
    // A double of the model's own, freed by the next Clear; null when memory
    // runs out. The caller holds the simulation lock.
    double* AddOwnedConstant(double value);
    // The values that the next run starts from: 0 its initial values.
    int initializationMode = 0;

private:
    // The doubles of AddOwnedConstant.
    std::vector<std::unique_ptr<double>> ownedConstants;
    // The continuation of a finished run on its held simulator, from the
    // "ContinueSimulation" handler with the lock taken; releases the lock.
    void ContinueHeldRun(Simulator& simulator, SimulationLock& lock);
    // The run has failed though the simulator went on (its data file could
    // not be opened or written): the simulator answers so, and the end of
    // the run makes the model idle.
    void FailRunOnDataFile();

    Variable* AddBuiltInVariable(const MyString& name, double* storage, char letter, Unit* unit);
    void DeleteCodeGenerators();
    friend class ModelReplay;
    friend class ModelRun;
    friend class ModelSettings;
    friend class ModelVariables;
    friend class ModelStoredRuns;
    friend class ModelPlots;
    friend class ModelLinearisation;
    friend class ModelScripting;
    friend class ModelDialogs;
    friend class ModelAnimations;
    // The model's plot manager while the table still has it at the model's
    // handle, held for the caller; null otherwise.
    std::shared_ptr<PlotManager> HeldPlotManager() const;
    // The handle under the same test; -1 otherwise.
    int PlotManagerHandle() const;
    // The one start of the start requests: the plots' drawing suppressed
    // during the run or not (-1 leaves it as it is), the run begun by the
    // start message given, else by "AttempRealtimeSimulation" when the model
    // runs in real time and the plots are drawn, else by "StartSimulation".
    void RequestRun(CompletionFunction function, HWND window, UINT message, int suppressPlots,
                    const ModelMessage* startMessage = nullptr);
    // The model's side of the engine's output step.
    friend class ModelOutputStep;
    // The computed values at the start of a run by "ClearVarsAtStart": 0
    // undefined (not in warp mode), 1 zero, else as they are.
    void ApplyClearVarsAtStart();

    // The thread's own reference; released as the thread ends.
    std::mutex selfMutex;  // guards self
    std::shared_ptr<Model> self;

    mutable std::mutex nameMutex;  // guards modelName, modelFileName and renamedSubmodels
    MyString modelName;

    std::atomic<int> modelIndex{-1};
    std::atomic<int> simulatorIndex{-1};
    std::atomic<int> plotManagerIndex{-1};
    // The model's plot manager, held so that it lives while the model uses
    // it, and compared with the table's entry at the handle before each use.
    mutable std::mutex plotManagerMutex;  // guards plotManager
    std::shared_ptr<PlotManager> plotManager;
    std::atomic<HWND> notifyWindow{nullptr};

    std::atomic<int> runState{kRunIdle};
    std::atomic<int> multipleRunBusy{0};
    std::atomic<CMultipleRun*> multipleRun{nullptr};
    // Set once the model is being cleared (KillThread): a run handler ends
    // its run as a stop, and one not begun yet reports its end at once.
    std::atomic<int> killRequested{0};
    std::atomic<int> stopRequested{0};

    int valuesTracked = 1;
    int newRunPerRun = 1;
    // The run in progress (ModelRun.h).
    ModelRun activeRun{*this};

    // The model's windows: owned here, reached through the atomic pointer.
    std::shared_ptr<ModelWindows> windowsOwner;
    std::atomic<ModelWindows*> windows{nullptr};

    // The model's own lock object on the simulation mutex.
    std::unique_ptr<SimulationLock> simulationLock;


    // The model's log (ModelLog.h).
    ModelLog modelLog{*this};
    // The model's settings (ModelSettings.h).
    ModelSettings modelSettings{*this};
    std::atomic<int> warpMode{0};
    int explicitEnd = 1;
    MyString builtInNames[5];
    // The variables (ModelVariables.h); changed under the simulation lock.
    ModelVariables variables{*this};
    // The model's side of its dialogs (ModelDialogs.h).
    ModelDialogs dialogs{*this};
    // What the scripting and co-simulation clients log, monitor and ask (ModelScripting.h).
    ModelScripting scripting{*this};
    // The linearisations around operating points (ModelLinearisation.h).
    ModelLinearisation linearisation{*this};
    // The model's plots (ModelPlots.h).
    ModelPlots plots{*this};
    // The stored runs of the plot data (ModelStoredRuns.h).
    ModelStoredRuns storedRuns{*this};
    // The replays and their clock (ModelReplay.h).
    ModelReplay replay{*this};
    // The 3D animation plots and their dialogs (ModelAnimations.h).
    ModelAnimations animations{*this};


    // Data export settings, code generators (by kind) and breakpoints: the
    // model's own, changed under the simulation lock.
    std::unique_ptr<ExportData> exportData;
    CodeGenerator* codeGenerators[3] = {};
    ModelBreakPoints breakPoints{*this};


    mutable std::mutex experimentNameMutex;  // guards experimentFileName
    MyString experimentFileName;
    // The experiment's state (ExperimentState.h).
    ExperimentState experiment;

    // Scripting and co-simulation state (ModelHostRequests.cpp and
    // ModelScriptSettings.cpp).
    std::atomic<int> coSimulationSuspended{0};
    std::atomic<int> coSimulationActive{0};
    MyString modelFileName;       // guarded by nameMutex
    std::vector<std::pair<MyString, MyString>> renamedSubmodels;  // guarded by nameMutex
    // Single evaluations waiting for the model's thread (ModelRequests.cpp).
    struct EvaluationRequest;
    // The model's properties (ModelProperties.h).
    ModelProperties properties{*this};
    // Posts one evaluation and waits for it (see CalculateModelOnce).
    int RequestEvaluation(int flag, bool callerHoldsLock);
    std::mutex evaluationMutex;  // guards evaluations and nextEvaluation
    std::vector<std::shared_ptr<EvaluationRequest>> evaluations;
    LPARAM nextEvaluation = 0;
    // Ends every waiting evaluation with 0 (the model is being cleared).
    void ReleaseEvaluations();
};
