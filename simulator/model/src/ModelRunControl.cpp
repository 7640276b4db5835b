// A model's runs, from request to end: the requests that other threads
// make and what they prepare, the handlers that run them on the model's
// thread, how a run begins, its output steps (the engine's), stopping,
// explicit ending and the end of a run with its report. What a run does
// with the variables and outputs is ModelRunPreparation.cpp.
//
// Locking: requests take a lock object of their own on the simulation
// mutex, handlers the model's own lock object, which they release between
// output steps. The run state, the stop flag and the published output time
// are atomics that other threads read without the lock; everything else of
// a run changes under the lock.

#include <chrono>
#include <map>
#include <memory>
#include <mutex>

#include "base/SimulatorLanguage.h"
#include "engine/ContinuousSystem.h"
#include "engine/Simulator.h"
#include "engine/SimulatorTable.h"
#include "model/ExportData.h"
#include "model/Model.h"
#include "model/ModelWindows.h"
#include "model/ModelMessages.h"
#include "model/ModelServices.h"
#include "platform/messages.h"
#include "plot/PlotManagerTable.h"

namespace {

DWORD Now() { return ::timeGetTime(); }

// The models whose progress timers run, by timer id (the model's address).
// A tick finds its model here and holds it while it paints, so a tick that
// comes after its model went paints nothing.
std::mutex g_progressTimersMutex;  // guards g_progressTimers
std::map<UINT_PTR, std::weak_ptr<Model>> g_progressTimers;

// The progress timer of a run with a reply window, on the window's thread:
// the model paints one frame of its indicator.
void ProgressTimerProc(HWND, UINT, UINT_PTR id, DWORD) {
    std::shared_ptr<Model> model;
    {
        std::lock_guard<std::mutex> timers(g_progressTimersMutex);
        auto found = g_progressTimers.find(id);
        if (found != g_progressTimers.end()) model = found->second.lock();
    }
    if (model) model->Windows().DrawProgress();
}

}  // namespace

bool Model::RelockRun(SimulationLock& lock) {
    // A run in progress is never left behind: other users of the lock let
    // it go within their own time-outs, so the handler waits on.
    while (!lock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutRun)) {
        if (runState.load() != kRunRunning) return lock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutRun) != 0;
    }
    return true;
}

void Model::AddElapsed() { elapsedRunTime.store(elapsedRunTime.load() + (Now() - runStartTick)); }

BOOL Model::PostRunMessage(ModelMessage message, WPARAM wParam) {
    // Counted before the post, so that the handler never finishes before
    // the count knows of it.
    runHandlersPending.fetch_add(1);
    if (PostWithRetries(ModelMessageId(message), wParam, 0, kPostRetries)) return TRUE;
    RunHandlerDone();
    return FALSE;
}

void Model::RunHandlerDone() {
    {
        // A handler called directly (not posted) was never counted.
        std::lock_guard<std::mutex> lock(runHandlerMutex);
        int pending = runHandlersPending.load();
        while (pending > 0 && !runHandlersPending.compare_exchange_weak(pending, pending - 1)) {
        }
    }
    runHandlerEnded.notify_all();
}

bool Model::WaitForRunHandlers(DWORD timeoutMs) {
    const DWORD start = ::GetTickCount();
    std::unique_lock<std::mutex> lock(runHandlerMutex);
    while (runHandlersPending.load() > 0) {
        if (::GetTickCount() - start >= timeoutMs) return false;
        lock.unlock();
        // Messages sent to the caller's windows (drawing at the end of the
        // run) are answered meanwhile.
        MSG msg;
        ::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE);
        lock.lock();
        runHandlerEnded.wait_for(lock, std::chrono::milliseconds(5));
    }
    return true;
}

void Model::ReportEndAtOnce(SimulationLock& lock, WPARAM endCode) {
    // Called with the lock held; the caller is told after the lock is gone.
    CompletionFunction function = completion;
    HWND window = replyWindow;
    UINT message = replyMessage;
    completion = nullptr;
    replyWindow = nullptr;
    replyMessage = 0;
    lock.Unlock();
    if (function) {
        function();
    } else if (window && message && ::IsWindow(window)) {
        ::PostMessageW(window, message, endCode, 0);
    }
}

// ---- Requests ----

void Model::RequestStart(CompletionFunction function, HWND window, UINT message) {
    RequestRun(function, window, message, bruteForceAlways.load() == 1 ? 1 : 0);
}

void Model::RequestBruteForceStart(CompletionFunction function, HWND window, UINT message) {
    RequestRun(function, window, message, 1);
}

void Model::RequestRun(CompletionFunction function, HWND window, UINT message, int suppressPlots,
                       const ModelMessage* startMessage) {
    SimulationLock lock;
    if (!lock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutRun)) return;
    if (!replay.GiveWay(lock) || IsBusy()) return;
    if (suppressPlots >= 0) suppressPlotUpdates.store(suppressPlots);
    completion = function;
    replyWindow = window;
    replyMessage = message;
    // The run's lines reach the host even when one repeats the last line
    // posted before the request.
    GetLog().ForgetLastLogText();
    if (!PreInitializeRun()) {
        // A run that cannot start has failed: the model is idle, with
        // nothing to continue, and the simulator answers that the run did
        // not succeed; the reason is in the log.
        runState.store(kRunIdle);
        ReportEndAtOnce(lock);
        return;
    }
    const ModelMessage start = startMessage                              ? *startMessage
                               : performRealtime != 0 && suppressPlots == 0 ? ModelMessage::AttemptRealtimeSimulation
                                                                            : ModelMessage::StartSimulation;
    if (!PostRunMessage(start, 0)) ReportEndAtOnce(lock);
}

void Model::RequestContinue(CompletionFunction function, HWND window, UINT message) {
    SimulationLock lock;
    if (!lock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutRun)) return;
    if (multipleRunBusy.load() == 1) return;
    const int state = runState.load();
    if (state == kRunIdle || state == kRunStopped) {
        lock.Unlock();
        RequestStart(function, window, message);
        return;
    }
    if (state != kRunFinished) return;
    completion = function;
    replyWindow = window;
    replyMessage = message;
    GetLog().ForgetLastLogText();
    if (!PostRunMessage(ModelMessage::ContinueSimulation, 0)) ReportEndAtOnce(lock);
}

// ---- Preparation ----

int Model::PrepareRun() {
    SimulationLock lock;
    if (!lock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutRun) || IsBusy()) return 0;
    return PreInitializeRun();
}

int Model::PreInitializeRun() {
    if (!timeEventAdded && simulatorIndex.load() >= 0 &&
        (variables.List(kListImportVariables).GetCount() > 0 ||
         variables.List(kListExportVariables).GetCount() > 0)) {
        WithSimulator([&](Simulator& simulator) {
            simulator.AddDynamicInstruction(L"timeEvent", &timeEventOutput, &coSimulationTargetTime, nullptr,
                                            -1);
        });
        timeEventAdded = 1;
    }
    switch (runState.load()) {
        case kRunRunning:
            GetLog().LogError(SimulatorMessage(L"SimulationAlreadyBusy", L"Simulation already busy running, should not be possible")
                         .c_str());
            return 0;
        case kRunStopped:
            return 1;
        case kRunIdle:
        case kRunFinished:
            return WithSimulator(0, [](Simulator& simulator) { return simulator.PreInitialize(); }) ? 1 : 0;
        default:
            GetLog().LogError(L"Unknown simulation state");
            return 0;
    }
}

int Model::BeginRun() {
    const int state = runState.load();
    if (state == kRunIdle || state == kRunFinished) {
        if (exportData && !exportData->OpenForWriting(0)) {
            GetLog().LogError(SimulatorMessage(L"CannotOpenWriteStream", L"Could not open write stream").c_str());
            return 0;
        }
        if (!InitializeModel()) return 0;
        if (multipleRunBusy.load() == 0) LogMessageKey(L"StartingSimulation", L"Starting Simulation");
        elapsedRunTime.store(0);
        if (multipleRunBusy.load() == 0) runStartTick = Now();
        PublishRunSpan();
        runState.store(kRunRunning);
        stopRequested.store(0);
        if (endlessSimulation.load() == 1 && simulatorIndex.load() >= 0)
            PlotManagerApplyVariableValue(PlotManagerHandle(), builtInNames[0].GetString(), RunSpan());
        if (drawAtEnd == 1) PlotManagerDrawAll(PlotManagerHandle());
        return 1;
    }
    if (state == kRunRunning) {
        GetLog().LogError(SimulatorMessage(L"SimulationStillBusyNotPossible", L"Simulation is still busy, this should not be possible")
                     .c_str());
        return 0;
    }
    if (state == kRunStopped) {
        if (exportData && !exportData->OpenForWriting(1)) {
            GetLog().LogError(SimulatorMessage(L"CouldNotReopenWriteStream", L"Could not re-open write stream").c_str());
            return 0;
        }
        LogMessageKey(L"ContinueSimulation", L"Continuing Simulation");
        runStartTick = Now();
        PublishRunSpan();
        runState.store(kRunRunning);
        stopRequested.store(0);
        return 1;
    }
    GetLog().LogError(L"Unknown simulation state");
    return 0;
}

// ---- Stopping and ending ----

Model::RunProgress Model::GetRunProgress() const {
    RunProgress progress;
    progress.elapsedMs = elapsedRunTime.load() + (Now() - runStartTick.load());
    progress.outputTime = lastOutputTime.load();
    progress.startTime = publishedStartTime.load();
    progress.finishTime = publishedFinishTime.load();
    progress.multipleRun = multipleRunBusy.load();
    progress.realTime = realTimeRunning.load();
    progress.realTimeElapsedMs = realTimeElapsed.load();
    return progress;
}

int Model::StopSimulation() {
    SimulationLock lock;
    if (!lock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutStop)) {
        // A run keeps the lock: the simulator stops at its next step.
        WithSimulator([](Simulator& simulator) { simulator.RequestStop(); });
        if (endlessSimulation.load() == 1) runState.store(kRunStopped);
        return 1;
    }
    // A multiple run ends after the run in progress.
    if (CMultipleRun* run = multipleRun.load()) {
        if (auto stop = GetModelServices().stopMultipleRun) stop(run);
    }
    if (multipleRunBusy.load() == 0) {
        if (runState.load() != kRunRunning) {
            lock.Unlock();
            if (endlessSimulation.load() == 1) runState.store(kRunStopped);
            stopRequested.store(1);
            return 0;
        }
        AddElapsed();
    } else if (runState.load() != kRunStopped) {
        AddElapsed();
    }
    runState.store(kRunStopped);
    stopRequested.store(1);
    replay.PrepareClock();
    return 1;
}

void Model::ExplicitEndSimulation() {
    SimulationLock lock;
    if (!TryLockWhenIdle(SIMULATION_LOCK_SOURCE, lock)) return;
    if (runState.load() != kRunFinished) return;
    WithSimulator([&](Simulator& simulator) {
        // The simulator's end processing of the run kept open for a
        // continuation: the exit block and the end of its libraries.
        simulator.EndRun();
        if (simulator.runEnded) runState.store(kRunIdle);
    });
}

void Model::SetCoSimulationTargetTime(double target) {
    SimulationLock lock;
    lock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutRun);
    coSimulationTargetTime = target;
    coSimulationStopAtTime.store(target > 0.0 ? 1 : 0);
}

// ---- Handlers ----

bool Model::CoSimulationStop() {
    if (coSimulationStopAtTime.load() != 1) return false;
    // The target reached or a stop condition met, or both at once: the run
    // ends once.
    const double* time = SimulationTime();
    const bool atTarget = time && *time >= coSimulationTargetTime;
    if (!atTarget && !scripting.StopConditionMet()) return false;
    runState.store(kRunStopped);
    EndRun();
    return true;
}

bool Model::TargetReachedExactly() {
    if (coSimulationStopAtTime.load() != 1) return false;
    const double* time = SimulationTime();
    return time && *time == coSimulationTargetTime;
}

void Model::ContinueEndlessRun(SimulationLock& lock, ModelMessage continuation, WPARAM wParam) {
    const int plots = PlotManagerHandle();
    PlotManagerClearNewestRun(plots);
    PlotManagerApplyVariableValue(plots, builtInNames[0].GetString(), RunSpan());
    PlotManagerRecalculateAxisRanges(plots);
    PlotManagerDrawAll(plots);
    PostRunMessage(continuation, wParam);
    lock.Unlock();
}

bool Model::LockRunHandler(SimulationLock& lock) {
    if (!lock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutRun)) return false;
    if (!killRequested.load()) return true;
    // The model is being cleared: the run ends before it began, as a stop.
    ReportEndAtOnce(lock, 1);
    return false;
}

void Model::EndUnbegunRun(SimulationLock& lock) {
    AddElapsed();
    runState.store(kRunFinished);
    EndRun();
    runState.store(kRunIdle);
    WriteEndLine();
    lock.Unlock();
}

void Model::OnStartSimulation(WPARAM, LPARAM) {
    RunHandlerScope handler(*this);
    SimulationLock& lock = *simulationLock;
    if (!LockRunHandler(lock)) return;
    StartProgressTimer();
    if (!BeginRun()) {
        EndUnbegunRun(lock);
        return;
    }
    if (CheckRunStart()) {
        AddElapsed();
        runState.store(kRunStopped);
        EndRun();
        lock.Unlock();
        return;
    }
    int r = 0;
    const double* time = SimulationTime();
    if (coSimulationStopAtTime.load() == 1 && time && *time >= coSimulationTargetTime) {
        runState.store(kRunStopped);
        EndRun();
    } else {
        r = SimulateOutputStep(1);
        if (r == 1) {
            LogMessageKey(L"SimulationRunning", L"Simulation Running...");
            if (CoSimulationStop()) r = 0;
        }
    }
    lock.Unlock();
    while (r != 0) {
        if (!RelockRun(lock)) return;
        if (CheckRunStart()) {
            AddElapsed();
            runState.store(kRunStopped);
            EndRun();
            lock.Unlock();
            return;
        }
        if (runState.load() != kRunRunning) {
            // Stopped meanwhile (also by the model's clearing, which may have
            // made it idle already): the run ends as a stop.
            if (runState.load() == kRunStopped || killRequested.load()) EndRun();
            lock.Unlock();
            return;
        }
        r = SimulateOutputStep(1);
        if (r != 0 && CoSimulationStop()) r = 0;
        lock.Unlock();
    }
    if (!RelockRun(lock)) return;
    if (endlessSimulation.load() == 1 && suppressPlotUpdates.load() == 0 && runState.load() == kRunFinished) {
        ContinueEndlessRun(lock);
        return;
    }
    if (!TargetReachedExactly()) WriteEndLine();
    lock.Unlock();
}

void Model::OnContinueSimulation(WPARAM, LPARAM) {
    RunHandlerScope handler(*this);
    SimulationLock& lock = *simulationLock;
    if (!LockRunHandler(lock)) return;
    // The run goes on with its simulator held for the whole continuation.
    if (!WithSimulator(false, [&](Simulator& simulator) {
            ContinueHeldRun(simulator, lock);
            return true;
        }))
        lock.Unlock();
}

void Model::ContinueHeldRun(Simulator& simulator, SimulationLock& lock) {
    StartProgressTimer();
    const double finish = simulator.GetFinishTime();
    const double span = finish - simulator.GetStartTime();
    // The finish time is extended only while the continuation runs; it is
    // restored before the end is reported. EndRun may have restored it
    // already, and the host may be reading it since: it is written once.
    auto restoreFinish = [&] {
        if (!continuationFinishPending) return;
        simulator.SetFinishTime(finish);
        continuationFinishPending = 0;
    };
    continuationFinish = finish;
    continuationFinishPending = 1;
    if (runState.load() == kRunStopped) {
        restoreFinish();
        EndRun();
        lock.Unlock();
        return;
    }
    if (endlessSimulation.load() == 0)
        LogMessageKey(L"ContinueSimulationFromFinishedPoint", L"Continuing Simulation From Finished Point");
    if (exportData && !exportData->OpenForWriting(1)) {
        lock.Unlock();
        return;
    }
    simulator.ContinueRun(span);
    if (simulator.GetTime() == simulator.GetStartTime()) elapsedRunTime.store(0);
    runStartTick = Now();
    publishedStartTime.store(simulator.GetStartTime());
    publishedFinishTime.store(simulator.GetFinishTime());
    runState.store(kRunRunning);
    stopRequested.store(0);
    if (coSimulationStopAtTime.load() == 1 && simulator.GetTime() >= coSimulationTargetTime) {
        runState.store(kRunStopped);
        restoreFinish();
        EndRun();
        lock.Unlock();
        return;
    }
    int r = SimulateOutputStep(1);
    if (r == 0) {
        restoreFinish();
        lock.Unlock();
        return;
    }
    // The run is ended once: a co-simulation stop ends it here.
    bool ended = false;
    if (CoSimulationStop()) {
        r = 0;
        ended = true;
    }
    lock.Unlock();
    while (r != 0) {
        if (!RelockRun(lock)) {
            restoreFinish();
            AddElapsed();
            runState.store(kRunFinished);
            return;
        }
        if (CheckRunStart()) {
            AddElapsed();
            runState.store(kRunStopped);
            restoreFinish();
            EndRun();
            lock.Unlock();
            return;
        }
        if (runState.load() != kRunRunning) {
            restoreFinish();
            if (runState.load() == kRunStopped || killRequested.load()) EndRun();
            lock.Unlock();
            return;
        }
        r = SimulateOutputStep(1);
        if (r != 0 && CoSimulationStop()) {
            r = 0;
            ended = true;
        }
        lock.Unlock();
    }
    if (!lock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutRun)) {
        restoreFinish();
        return;
    }
    restoreFinish();
    if (multipleRunBusy.load() == 1) {
        lock.Unlock();
        return;
    }
    if (runState.load() == kRunStopped) {
        if (!ended) EndRun();
        lock.Unlock();
        return;
    }
    if (endlessSimulation.load() == 1 && suppressPlotUpdates.load() == 0 && runState.load() == kRunFinished) {
        ContinueEndlessRun(lock);
        return;
    }
    if (!TargetReachedExactly()) WriteEndLine();
    lock.Unlock();
}

// ---- Output steps ----

// The model's side of the engine's output step: the variables' extremes
// after each integration step, and between two steps of an output interval
// the co-simulation target and the simulation lock given up, so that other
// threads can draw, stop or read meanwhile.
class ModelOutputStep final : public OutputStepObserver {
public:
    ModelOutputStep(Model& model, const Simulator& simulator) : model(model), simulator(simulator) {}

    void StepTaken() override { model.UpdateVariableExtremes(); }

    bool GoOn() override {
        if (model.coSimulationStopAtTime.load() == 1 && simulator.GetTime() >= model.coSimulationTargetTime)
            return false;
        SimulationLock& lock = *model.simulationLock;
        lock.Unlock();
        if (!lock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutRun)) {
            // The run ends as a failure, reported under the lock.
            lock.Lock(SIMULATION_LOCK_SOURCE, INFINITE);
            lockLost = true;
            return false;
        }
        // Stopped (or cleared) meanwhile: the point reached is stored and the
        // handler ends the run.
        return model.runState.load() == kRunRunning;
    }

    // The lock was not had back in time: the run fails.
    bool lockLost = false;

private:
    Model& model;
    const Simulator& simulator;
};

int Model::SimulateOutputStep(int draw) {
    const int r = WithSimulator(0, [&](Simulator& simulator) {
        ModelOutputStep observer(*this, simulator);
        const int step = simulator.OutputStep(&observer);
        return observer.lockLost ? 0 : step;
    });
    if (r == 1) {
        StoreOutputPoint(draw);
        return 1;
    }
    if (r == 2) {
        StoreOutputPoint(draw);
        if (runState.load() != kRunFinished) {
            AddElapsed();
            runState.store(kRunFinished);
        }
        EndRun();
        return 0;
    }
    runState.store(kRunIdle);
    EndRun();
    return 0;
}

// ---- The end of a run ----

void Model::EndRun() {
    const int plots = PlotManagerHandle();
    if (continuationFinishPending) {
        // A continuation ends: the simulator's finish time is the run's own
        // again before anyone hears of the end.
        WithSimulator([&](Simulator& simulator) { simulator.SetFinishTime(continuationFinish); });
        continuationFinishPending = 0;
    }
    if (exportData) exportData->CloseOutput();
    if (outputPointsSinceDraw > 0 && suppressPlotUpdates.load() == 0) {
        PlotManagerDrawLastPoints(plots, outputPointsSinceDraw + 1);
        outputPointsSinceDraw = 0;
    }
    PlotManagerRecalculatePlotData(plots);
    const bool shortOfTarget =
        coSimulationStopAtTime.load() == 1 &&
        WithSimulator(false,
                      [](Simulator& simulator) { return simulator.GetFinishTime() > simulator.time; }) &&
        runState.load() != kRunFinished;
    if (drawAtEnd == 1 && !shortOfTarget) {
        PlotManagerRecalculateAxisRanges(plots);
        if (distributeCurvesAtEnd == 1) PlotManagerToggleCurveDistribution(plots);
        PlotManagerDrawAll(plots);
    }
    if (modelLog.GetCoSimulationStepValue() <= 0) {
        WriteStatisticsLine();
        if (runState.load() == kRunFinished && multipleRunBusy.load() == 1) return;
    }
    const bool held = WithSimulator(false, [&](Simulator& simulator) {
        const int ok = simulator.RunSucceeded();
        // A finished or stopped run stays open for a continuation or a
        // resume; the simulator ends the run when it failed, or when the
        // run is ended explicitly.
        const int state = runState.load();
        if (!ok || (state != kRunFinished && state != kRunStopped)) simulator.EndRun();
        if (!ok) runState.store(kRunIdle);
        return true;
    });
    if (!held) runState.store(kRunIdle);
    // The stored run is ready to be replayed before anyone hears of the end.
    replay.PrepareClock();
    const int state = runState.load();
    bool notify = true;
    if (endlessSimulation.load() == 1) {
        if (suppressPlotUpdates.load() != 1 && state == kRunFinished)
            notify = false;  // the run goes on; nobody is told
        else
            PlotManagerApplyVariableValue(plots, builtInNames[0].GetString(), 0.0);
    }
    if (notify) {
        if (completion) {
            CompletionFunction function = completion;
            if (state == kRunFinished) completion = nullptr;
            function();
        } else if (replyWindow && replyMessage) {
            if (::IsWindow(replyWindow)) ::PostMessageW(replyWindow, replyMessage, state == kRunStopped ? 1 : 0, 0);
            if (state == kRunFinished) {
                replyWindow = nullptr;
                replyMessage = 0;
            }
        }
    }
    if (multipleRunBusy.load() == 1) return;
    EraseProgressBar();
}

void Model::WriteStatisticsLine() {
    MyString info;
    int steps = 0;
    const bool held = WithSimulator(false, [&](Simulator& simulator) {
        simulator.GetAdditionalInfo(info);
        steps = simulator.GetContinuousSystem()->GetNumberOfEvaluations();
        return true;
    });
    if (!held) return;
    switch (runState.load()) {
        case kRunFinished:
            if (multipleRunBusy.load() == 1 || endlessSimulation.load() == 1) return;
            break;
        case kRunStopped:
            break;
        case kRunRunning:
            LogMessageKey(L"SimulationStillBusyNotPossible", L"Simulation is still busy, this should not be possible");
            return;
        case kRunIdle:
            return;
        default:
            GetLog().LogError(L"Unknown state");
            return;
        }
    const double seconds = static_cast<double>(elapsedRunTime.load()) / 1000.0;
    MyString line;
    line.Format(SimulatorMessage(L"SimStoppedAfterNSeconds", L"Simulation stopped after %g seconds").c_str(), seconds);
    MyString part;
    part.Format(L".\t\t%ls: %d\t\t%ls: %d\t\t", SimulatorMessage(L"ModelCalculations", L"Model calculations").c_str(),
                steps, SimulatorMessage(L"NumberOutputPoints", L"Number of output points").c_str(),
                outputPointsTotal.load());
    line.Append(part);
    if (seconds > 0.001) {
        part.Format(L"%ls: %d", SimulatorMessage(L"AverageStepsPerSecond", L"Average steps per second").c_str(),
                    static_cast<int>(steps / seconds));
        line.Append(part);
    }
    GetLog().Log(line.GetString(), kModelLogMessage);
    if (!info.IsEmpty()) GetLog().Log(info.GetString(), kModelLogMessage);
}

void Model::WriteEndLine() {
    MyString line;
    line.Format(L"======= %ls - %d %ls, %d %ls =======",
                SimulatorMessage(L"FinishedSimulation", L"Finished Simulation").c_str(), GetLog().GetErrorCount(),
                SimulatorMessage(L"ErrorsOneOrMore", L"errors").c_str(), GetLog().GetWarningCount(),
                SimulatorMessage(L"WarningsOneOrMore", L"warnings").c_str());
    GetLog().Log(line.GetString(), kModelLogMessage);
}

void Model::LogMessageKey(const wchar_t* key, const wchar_t* english) {
    GetLog().Log(SimulatorMessage(key, english).c_str(), kModelLogMessage);
}

// ---- Reply window and progress ----

void Model::SetReplyWindow(HWND window, UINT message) {
    replyWindow = window;
    replyMessage = message;
}

int Model::StartProgressTimer() {
    if (progressIntervalMs == 0) return 0;
    if (!replyWindow || progressTimerRunning) return 1;
    progressTimerWindow = replyWindow;
    {
        std::weak_ptr<Model> held;
        {
            std::lock_guard<std::mutex> own(selfMutex);
            held = self;
        }
        std::lock_guard<std::mutex> timers(g_progressTimersMutex);
        g_progressTimers[reinterpret_cast<UINT_PTR>(this)] = held;
    }
    ::SetTimer(progressTimerWindow, reinterpret_cast<UINT_PTR>(this), static_cast<UINT>(progressIntervalMs),
               &ProgressTimerProc);
    progressTimerRunning = 1;
    return 1;
}

void Model::EraseProgressBar() {
    if (!progressTimerWindow || !progressTimerRunning) return;
    ::KillTimer(progressTimerWindow, reinterpret_cast<UINT_PTR>(this));
    {
        std::lock_guard<std::mutex> timers(g_progressTimersMutex);
        g_progressTimers.erase(reinterpret_cast<UINT_PTR>(this));
    }
    progressTimerWindow = nullptr;
    progressTimerRunning = 0;
}
