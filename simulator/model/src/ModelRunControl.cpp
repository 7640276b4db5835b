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

}  // namespace

// ---- Requests ----

void Model::RequestStart(CompletionFunction function, HWND window, UINT message) {
    RequestRun(function, window, message, modelSettings.GetBruteForceAlways() == 1 ? 1 : 0);
}

void Model::RequestBruteForceStart(CompletionFunction function, HWND window, UINT message) {
    RequestRun(function, window, message, 1);
}

void Model::RequestRun(CompletionFunction function, HWND window, UINT message, int suppressPlots,
                       const ModelMessage* startMessage) {
    SimulationLock lock;
    if (!lock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutRun)) return;
    if (!replay.GiveWay(lock) || IsBusy()) return;
    if (suppressPlots >= 0) activeRun.suppressPlotUpdates.store(suppressPlots);
    activeRun.completion = function;
    activeRun.replyWindow = window;
    activeRun.replyMessage = message;
    // The run's lines reach the host even when one repeats the last line
    // posted before the request.
    GetLog().ForgetLastLogText();
    if (!PreInitializeRun()) {
        // A run that cannot start has failed: the model is idle, with
        // nothing to continue, and the simulator answers that the run did
        // not succeed; the reason is in the log.
        runState.store(kRunIdle);
        activeRun.ReportEndAtOnce(lock);
        return;
    }
    const ModelMessage start = startMessage                              ? *startMessage
                               : modelSettings.GetPerformRealtime() != 0 && suppressPlots == 0 ? ModelMessage::AttemptRealtimeSimulation
                                                                            : ModelMessage::StartSimulation;
    if (!activeRun.PostRunMessage(start, 0)) activeRun.ReportEndAtOnce(lock);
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
    activeRun.completion = function;
    activeRun.replyWindow = window;
    activeRun.replyMessage = message;
    GetLog().ForgetLastLogText();
    if (!activeRun.PostRunMessage(ModelMessage::ContinueSimulation, 0)) activeRun.ReportEndAtOnce(lock);
}

// ---- Preparation ----

int Model::PrepareRun() {
    SimulationLock lock;
    if (!lock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutRun) || IsBusy()) return 0;
    return PreInitializeRun();
}

int Model::PreInitializeRun() {
    if (!activeRun.timeEventAdded && simulatorIndex.load() >= 0 &&
        (variables.List(kListImportVariables).GetCount() > 0 ||
         variables.List(kListExportVariables).GetCount() > 0)) {
        WithSimulator([&](Simulator& simulator) {
            simulator.AddDynamicInstruction(L"timeEvent", &activeRun.timeEventOutput, &activeRun.coSimulationTargetTime, nullptr,
                                            -1);
        });
        activeRun.timeEventAdded = 1;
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
        // The run's clock starts as it is asked to begin, so that a run that
        // cannot begin reports the time it tried, not the time since an
        // earlier run (or the clock's origin).
        activeRun.elapsedRunTime.store(0);
        if (multipleRunBusy.load() == 0) activeRun.runStartTick = Now();
        activeRun.coSimulationHalted = 0;
        if (exportData && !exportData->OpenForWriting(0)) {
            GetLog().LogError(SimulatorMessage(L"CannotOpenWriteStream", L"Could not open write stream").c_str());
            FailRunOnDataFile();
            return 0;
        }
        if (!InitializeModel()) return 0;
        activeRun.continuationPaused = 0;
        if (multipleRunBusy.load() == 0) activeRun.LogMessageKey(L"StartingSimulation", L"Starting Simulation");
        activeRun.elapsedRunTime.store(0);
        if (multipleRunBusy.load() == 0) activeRun.runStartTick = Now();
        activeRun.PublishRunSpan();
        runState.store(kRunRunning);
        stopRequested.store(0);
        if (activeRun.endlessSimulation.load() == 1 && simulatorIndex.load() >= 0)
            PlotManagerApplyVariableValue(PlotManagerHandle(), builtInNames[0].GetString(), activeRun.RunSpan());
        if (activeRun.drawAtEnd == 1) PlotManagerDrawAll(PlotManagerHandle());
        return 1;
    }
    if (state == kRunRunning) {
        GetLog().LogError(SimulatorMessage(L"SimulationStillBusyNotPossible", L"Simulation is still busy, this should not be possible")
                     .c_str());
        return 0;
    }
    if (state == kRunStopped) {
        // A resume that cannot begin adds nothing of the pause to the time
        // the run computed.
        activeRun.runStartTick = Now();
        if (exportData && !exportData->OpenForWriting(1)) {
            GetLog().LogError(SimulatorMessage(L"CouldNotReopenWriteStream", L"Could not re-open write stream").c_str());
            FailRunOnDataFile();
            return 0;
        }
        activeRun.LogMessageKey(L"ContinueSimulation", L"Continuing Simulation");
        ResumePausedContinuation();
        activeRun.runStartTick = Now();
        activeRun.PublishRunSpan();
        runState.store(kRunRunning);
        stopRequested.store(0);
        return 1;
    }
    GetLog().LogError(L"Unknown simulation state");
    return 0;
}

void Model::FailRunOnDataFile() {
    WithSimulator([](Simulator& simulator) { simulator.noError = 0; });
}

void Model::ResumePausedContinuation() {
    if (!activeRun.continuationPaused) return;
    activeRun.continuationPaused = 0;
    WithSimulator([&](Simulator& simulator) {
        activeRun.continuationFinish = simulator.GetFinishTime();
        activeRun.continuationFinishPending = 1;
        simulator.SetFinishTime(activeRun.pausedContinuationFinish);
    });
}

// ---- Stopping and ending ----

int Model::StopSimulation() {
    SimulationLock lock;
    if (!lock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutStop)) {
        // A run keeps the lock: the simulator stops at its next step.
        WithSimulator([](Simulator& simulator) { simulator.RequestStop(); });
        if (activeRun.endlessSimulation.load() == 1) runState.store(kRunStopped);
        return 1;
    }
    // A multiple run ends after the run in progress.
    if (CMultipleRun* run = multipleRun.load()) {
        if (auto stop = GetModelServices().stopMultipleRun) stop(run);
    }
    if (multipleRunBusy.load() == 0) {
        if (runState.load() != kRunRunning) {
            lock.Unlock();
            if (activeRun.endlessSimulation.load() == 1) runState.store(kRunStopped);
            stopRequested.store(1);
            return 0;
        }
        activeRun.AddElapsed();
    } else if (runState.load() != kRunStopped) {
        activeRun.AddElapsed();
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
    activeRun.coSimulationTargetTime = target;
    // 0 is no target; a run that starts before 0 halts at negative targets
    // as at positive ones.
    activeRun.coSimulationStopAtTime.store(target != 0.0 ? 1 : 0);
}

// ---- Handlers ----

void Model::OnStartSimulation(WPARAM, LPARAM) {
    ModelRun::HandlerScope handler(activeRun);
    SimulationLock& lock = *simulationLock;
    if (!activeRun.LockRunHandler(lock)) return;
    activeRun.StartProgressTimer();
    if (!BeginRun()) {
        activeRun.EndUnbegunRun(lock);
        return;
    }
    if (CheckRunStart()) {
        activeRun.AddElapsed();
        runState.store(kRunStopped);
        EndRun();
        lock.Unlock();
        return;
    }
    int r = 0;
    const double* time = SimulationTime();
    if (activeRun.coSimulationStopAtTime.load() == 1 && time && *time >= activeRun.coSimulationTargetTime) {
        runState.store(kRunStopped);
        activeRun.MarkCoSimulationHalt();
        EndRun();
    } else {
        r = SimulateOutputStep(1);
        if (r == 1) {
            activeRun.LogMessageKey(L"SimulationRunning", L"Simulation Running...");
            if (activeRun.CoSimulationStop()) r = 0;
        }
    }
    // The lock is kept from the run's last step to the handler's end: the
    // end is reported by then, and a caller that takes the lock on hearing
    // of it would keep the handler waiting in front of its own requests.
    if (r != 0) lock.Unlock();
    while (r != 0) {
        if (!activeRun.RelockRun(lock)) return;
        if (CheckRunStart()) {
            activeRun.AddElapsed();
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
        if (r != 0 && activeRun.CoSimulationStop()) r = 0;
        if (r != 0) lock.Unlock();
    }
    if (!lock.IsLocked() && !activeRun.RelockRun(lock)) return;
    if (activeRun.endlessSimulation.load() == 1 && activeRun.suppressPlotUpdates.load() == 0 && runState.load() == kRunFinished) {
        activeRun.ContinueEndlessRun(lock);
        return;
    }
    if (!activeRun.TargetReachedExactly()) activeRun.WriteEndLine();
    lock.Unlock();
}

void Model::OnContinueSimulation(WPARAM, LPARAM) {
    ModelRun::HandlerScope handler(activeRun);
    SimulationLock& lock = *simulationLock;
    if (!activeRun.LockRunHandler(lock)) return;
    // The run goes on with its simulator held for the whole continuation.
    if (!WithSimulator(false, [&](Simulator& simulator) {
            ContinueHeldRun(simulator, lock);
            return true;
        }))
        lock.Unlock();
}

void Model::ContinueHeldRun(Simulator& simulator, SimulationLock& lock) {
    activeRun.StartProgressTimer();
    const double finish = simulator.GetFinishTime();
    const double span = finish - simulator.GetStartTime();
    // The finish time is extended only while the continuation runs; it is
    // restored before the end is reported. EndRun may have restored it
    // already, and the host may be reading it since: it is written once.
    // A continuation that pauses keeps its extended finish time for the
    // resume.
    auto restoreFinish = [&] {
        if (!activeRun.continuationFinishPending) return;
        if (runState.load() == kRunStopped) {
            activeRun.pausedContinuationFinish = simulator.GetFinishTime();
            activeRun.continuationPaused = 1;
        }
        simulator.SetFinishTime(finish);
        activeRun.continuationFinishPending = 0;
    };
    activeRun.continuationFinish = finish;
    activeRun.continuationFinishPending = 1;
    if (runState.load() == kRunStopped) {
        // Nothing extended yet: a paused continuation stays as it was.
        activeRun.continuationFinishPending = 0;
        EndRun();
        lock.Unlock();
        return;
    }
    activeRun.continuationPaused = 0;
    if (activeRun.endlessSimulation.load() == 0)
        activeRun.LogMessageKey(L"ContinueSimulationFromFinishedPoint", L"Continuing Simulation From Finished Point");
    // A file that cannot be reopened fails the continuation, which ends at
    // once and is reported: the caller waits for its end.
    if (exportData && !exportData->OpenForWriting(1)) {
        GetLog().LogError(SimulatorMessage(L"CouldNotReopenWriteStream", L"Could not re-open write stream").c_str());
        FailRunOnDataFile();
        EndRun();
        lock.Unlock();
        return;
    }
    simulator.ContinueRun(span);
    if (simulator.GetTime() == simulator.GetStartTime()) activeRun.elapsedRunTime.store(0);
    activeRun.runStartTick = Now();
    activeRun.publishedStartTime.store(simulator.GetStartTime());
    activeRun.publishedFinishTime.store(simulator.GetFinishTime());
    runState.store(kRunRunning);
    stopRequested.store(0);
    if (activeRun.coSimulationStopAtTime.load() == 1 && simulator.GetTime() >= activeRun.coSimulationTargetTime) {
        runState.store(kRunStopped);
        activeRun.MarkCoSimulationHalt();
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
    if (activeRun.CoSimulationStop()) {
        r = 0;
        ended = true;
    }
    // As in a run's start, the lock is kept from the last step to the end.
    if (r != 0) lock.Unlock();
    while (r != 0) {
        if (!activeRun.RelockRun(lock)) {
            restoreFinish();
            activeRun.AddElapsed();
            runState.store(kRunFinished);
            return;
        }
        if (CheckRunStart()) {
            activeRun.AddElapsed();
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
        if (r != 0 && activeRun.CoSimulationStop()) {
            r = 0;
            ended = true;
        }
        if (r != 0) lock.Unlock();
    }
    if (!lock.IsLocked() && !lock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutRun)) {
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
    if (activeRun.endlessSimulation.load() == 1 && activeRun.suppressPlotUpdates.load() == 0 && runState.load() == kRunFinished) {
        activeRun.ContinueEndlessRun(lock);
        return;
    }
    if (!activeRun.TargetReachedExactly()) activeRun.WriteEndLine();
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
        if (model.activeRun.coSimulationStopAtTime.load() == 1 && simulator.GetTime() >= model.activeRun.coSimulationTargetTime)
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
    // A point the run stored already (the boundary of two co-simulation
    // steps) is not stored again.
    const bool stored = (r == 1 || r == 2) && activeRun.RepeatsBoundaryPoint();
    activeRun.boundaryRepeated = stored ? 1 : 0;
    if (r == 1) {
        if (!stored) StoreOutputPoint(draw);
        return 1;
    }
    if (r == 2) {
        if (!stored) StoreOutputPoint(draw);
        if (runState.load() != kRunFinished) {
            activeRun.AddElapsed();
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
    if (activeRun.continuationFinishPending) {
        // A continuation ends: the simulator's finish time is the run's own
        // again before anyone hears of the end. One that pauses keeps its
        // extended finish time for the resume.
        WithSimulator([&](Simulator& simulator) {
            if (runState.load() == kRunStopped) {
                activeRun.pausedContinuationFinish = simulator.GetFinishTime();
                activeRun.continuationPaused = 1;
            }
            simulator.SetFinishTime(activeRun.continuationFinish);
        });
        activeRun.continuationFinishPending = 0;
    }
    // Records that did not reach the data file fail the run: its file holds
    // what it held before, and a caller told of success would take it for
    // the run's.
    if (exportData && exportData->CloseOutput() && exportData->GetOutputFailed()) FailRunOnDataFile();
    if (activeRun.outputPointsSinceDraw > 0 && activeRun.suppressPlotUpdates.load() == 0) {
        PlotManagerDrawLastPoints(plots, activeRun.outputPointsSinceDraw + 1);
        activeRun.outputPointsSinceDraw = 0;
    }
    PlotManagerRecalculatePlotData(plots);
    const bool shortOfTarget =
        activeRun.coSimulationStopAtTime.load() == 1 &&
        WithSimulator(false,
                      [](Simulator& simulator) { return simulator.GetFinishTime() > simulator.time; }) &&
        runState.load() != kRunFinished;
    if (activeRun.drawAtEnd == 1 && !shortOfTarget) {
        PlotManagerRecalculateAxisRanges(plots);
        if (modelSettings.GetDistributeCurvesAtEnd() == 1) PlotManagerToggleCurveDistribution(plots);
        PlotManagerDrawAll(plots);
    }
    if (modelLog.GetCoSimulationStepValue() <= 0) {
        activeRun.WriteStatisticsLine();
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
    if (activeRun.endlessSimulation.load() == 1) {
        if (activeRun.suppressPlotUpdates.load() != 1 && state == kRunFinished)
            notify = false;  // the run goes on; nobody is told
        else
            PlotManagerApplyVariableValue(plots, builtInNames[0].GetString(), 0.0);
    }
    if (notify) {
        if (activeRun.completion) {
            CompletionFunction function = activeRun.completion;
            if (state == kRunFinished) activeRun.completion = nullptr;
            function();
        } else if (activeRun.replyWindow && activeRun.replyMessage) {
            if (::IsWindow(activeRun.replyWindow)) ::PostMessageW(activeRun.replyWindow, activeRun.replyMessage, state == kRunStopped ? 1 : 0, 0);
            if (state == kRunFinished) {
                activeRun.replyWindow = nullptr;
                activeRun.replyMessage = 0;
            }
        }
    }
    if (multipleRunBusy.load() == 1) return;
    activeRun.EraseProgressBar();
}

// ---- Reply window and progress ----
