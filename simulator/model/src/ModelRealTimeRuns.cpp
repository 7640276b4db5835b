// Real-time runs, paced against the wall clock, and single steps, which
// advance a run by one output step and leave it stopped.
//
// Locking: the handlers hold the model's lock while they compute, at most
// about 20 ms at a time, and never while they sleep, so that drawing and
// stopping get the lock in between.

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "base/SimulatorLanguage.h"
#include "engine/Simulator.h"
#include "engine/SimulatorTable.h"
#include "model/ExportData.h"
#include "model/Model.h"
#include "model/ModelMessages.h"
#include "platform/sync.h"
#include "platform/thread.h"
#include "platform/timing.h"

namespace {

// The longest stretch of computing under one hold of the lock.
constexpr uint64_t kRealTimeLockSliceMs = 20;
// The longest sleep of the pacing: a longer wait is slept in pieces of this
// length, the stopwatch read again after each, so that a stop ends the wait
// within a second, however far apart the output points lie.
constexpr double kLongestPacingSleepMs = 1000.0;
// How long a single-step request waits for its handler to begin a run.
constexpr int kSingleStepPolls = 10;
constexpr DWORD kSingleStepPollMs = 100;

}  // namespace

// ---- Real time ----

void Model::AttemptRealtimeSimulation(CompletionFunction function) { RequestRealtime(function, nullptr, 0); }
void Model::AttemptRealtimeSimulationWithHwnd(HWND window, UINT message) { RequestRealtime(nullptr, window, message); }

void Model::RequestRealtime(CompletionFunction function, HWND window, UINT message) {
    const ModelMessage start = ModelMessage::AttemptRealtimeSimulation;
    RequestRun(function, window, message, -1, &start);
}

void Model::OnAttemptRealtimeSimulation(WPARAM mode, LPARAM) {
    ModelRun::HandlerScope handler(activeRun);
    SimulationLock& lock = *simulationLock;
    if (!activeRun.LockRunHandler(lock)) return;
    if (simulatorIndex.load() < 0) {
        lock.Unlock();
        return;
    }
    const double finish = WithSimulator(0.0, [](Simulator& simulator) { return simulator.GetFinishTime(); });
    const bool endless = activeRun.endlessSimulation.load() == 1;
    auto restoreFinish = [&] {
        if (endless) WithSimulator([&](Simulator& simulator) { simulator.SetFinishTime(finish); });
    };
    const double* time = SimulationTime();
    activeRun.StartProgressTimer();
    if (mode == 0) {
        if (!BeginRun() || !time) {
            activeRun.EndUnbegunRun(lock);
            return;
        }
    } else if (mode == 1 && time) {
        WithSimulator([&](Simulator& simulator) { simulator.ContinueRun(finish - simulator.GetStartTime()); });
        activeRun.runStartTick = ::timeGetTime();
        runState.store(kRunRunning);
    } else {
        runState.store(kRunFinished);
        EndRun();
        runState.store(kRunIdle);
        lock.Unlock();
        return;
    }
    // The wall clock starts where the run stands before its first output
    // step, so that the first step is paced as the others are; the next
    // length of an endless run goes on with the clock and the delay of the
    // length before it, so that the lengths follow each other in real time.
    const bool keepClock = mode == 1 && activeRun.pacingKept;
    activeRun.pacingKept = 0;
    const double begin = *time;
    const double startMs = static_cast<double>(activeRun.StopwatchMilliseconds());
    int r = SimulateOutputStep(1);
    lock.Unlock();
    const double offset = keepClock ? activeRun.pacingOffset : startMs - begin * 1000.0;
    if (r == 1) activeRun.LogMessageKey(L"SimulationRunning", L"Simulation Running...");
    double delay = keepClock ? activeRun.pacingDelay : 0.0;
    bool held = false;
    uint64_t lockTick = 0;
    auto lockAgain = [&] {
        if (!activeRun.RelockRun(lock)) return false;
        lockTick = activeRun.StopwatchMilliseconds();
        held = true;
        return true;
    };
    // A stop (or the model's clearing) ends the run as a stop.
    auto stopped = [&] {
        if (runState.load() == kRunRunning) return false;
        if (runState.load() == kRunStopped || killRequested.load()) EndRun();
        restoreFinish();
        activeRun.SetRealTimeProgress(0, activeRun.realTimeElapsed.load());
        lock.Unlock();
        return true;
    };
    while (r != 0) {
        if (!held && !lockAgain()) {
            restoreFinish();
            return;
        }
        if (stopped()) return;
        const double clock = static_cast<double>(activeRun.StopwatchMilliseconds()) - offset;
        activeRun.SetRealTimeProgress(1, clock);
        const double wait = *time * 1000.0 - clock + delay;
        if (wait > 0.0) {
            // One millisecond short of the wait; a wait of 1 ms or less is
            // not slept.
            const double w = std::floor(wait);
            if (w > 1.0) {
                const double sleep = std::min(w - 1.0, kLongestPacingSleepMs);
                lock.Unlock();
                held = false;
                activeRun.PacingSleep(static_cast<DWORD>(sleep));
                if (!lockAgain()) {
                    restoreFinish();
                    return;
                }
                if (stopped()) return;
                if (sleep < w - 1.0) continue;  // the wait goes on
            }
        } else {
            // Behind the wall clock: without catching up the delay is
            // accepted and pacing goes on from the later time.
            if (modelSettings.GetCatchUpInRealtime() == 0) delay -= wait;
            if (modelSettings.GetMaximumRealtimeLag() > 0 && delay > static_cast<double>(modelSettings.GetMaximumRealtimeLag())) {
                activeRun.AddElapsed();
                runState.store(kRunFinished);
                EndRun();
                GetLog().LogError(SimulatorMessage(L"SimulationBehindRealTime",
                                          L"Simulation could not keep up with real time including allowed lag "
                                          L"time, simulation has stopped.")
                             .c_str());
                activeRun.SetRealTimeProgress(0, clock);
                lock.Unlock();
                restoreFinish();
                return;
            }
        }
        r = SimulateOutputStep(1);
        if (r != 0 && activeRun.StopwatchMilliseconds() - lockTick <= kRealTimeLockSliceMs) continue;
        lock.Unlock();
        held = false;
    }
    activeRun.SetRealTimeProgress(0, activeRun.realTimeElapsed.load());
    if (!held && !lockAgain()) {
        restoreFinish();
        return;
    }
    const bool reached = endless && WithSimulator(false, [](Simulator& simulator) {
                             return simulator.GetTime() >= simulator.GetFinishTime();
                         });
    restoreFinish();
    if (endless && activeRun.suppressPlotUpdates.load() == 0 && reached) {
        activeRun.pacingOffset = offset;
        activeRun.pacingDelay = delay;
        activeRun.pacingKept = 1;
        activeRun.ContinueEndlessRun(lock, ModelMessage::AttemptRealtimeSimulation, 1);
        return;
    }
    activeRun.WriteEndLine();
    lock.Unlock();
}

// ---- Single steps ----

void Model::OneSimulationStep(CompletionFunction function) { RequestSingleStep(function, nullptr, 0); }
void Model::OneSimulationStepWithHwnd(HWND window, UINT message) { RequestSingleStep(nullptr, window, message); }

void Model::RequestSingleStep(CompletionFunction function, HWND window, UINT message) {
    SimulationLock lock;
    if (!TryLockWhenIdle(SIMULATION_LOCK_SOURCE, lock)) return;
    if (function) activeRun.completion = function;
    activeRun.replyWindow = window;
    activeRun.replyMessage = message;
    activeRun.runStartTick = ::timeGetTime();
    stopRequested.store(0);
    GetLog().ForgetLastLogText();
    const int state = runState.load();
    const bool fresh = state == kRunIdle || state == kRunFinished;
    if (fresh) {
        activeRun.elapsedRunTime.store(0);
        if (!PreInitializeRun()) {
            activeRun.AddElapsed();
            const bool fine = WithSimulator(false, [](Simulator& simulator) { return simulator.RunSucceeded() != 0; });
            runState.store(fine ? kRunFinished : kRunIdle);
            activeRun.ReportEndAtOnce(lock);
            return;
        }
    }
    activeRun.PostRunMessage(ModelMessage::SingleStep, 0);
    lock.Unlock();
    // The caller returns once the handler has begun a fresh run.
    for (int i = 0; fresh && i < kSingleStepPolls && runState.load() == kRunIdle; ++i) ::Sleep(kSingleStepPollMs);
    ::SwitchToThread();
    ::Sleep(1);
}

void Model::OnSingleStep(WPARAM, LPARAM) {
    ModelRun::HandlerScope handler(activeRun);
    SimulationLock& lock = *simulationLock;
    if (!activeRun.LockRunHandler(lock)) return;
    const int state = runState.load();
    const bool fresh = state == kRunIdle || state == kRunFinished;
    // A fresh run's step is its first output point.
    if (fresh && !BeginRun()) {
        activeRun.EndUnbegunRun(lock);
        return;
    }
    // A resumed step appends its record to the run's data file, which the
    // step before closed, as a resumed run does.
    if (!fresh && exportData && !exportData->OpenForWriting(1)) {
        GetLog().LogError(SimulatorMessage(L"CouldNotReopenWriteStream", L"Could not re-open write stream").c_str());
        activeRun.EndUnbegunRun(lock);
        return;
    }
    runState.store(kRunRunning);
    activeRun.suppressPlotUpdates.store(1);
    int r = 1;
    if (fresh) {
        activeRun.AddElapsed();
    } else {
        ResumePausedContinuation();
        r = SimulateOutputStep(1);
        // After a halt at a co-simulation target the first output step only
        // fires the target's time event at the point stored there: the step
        // is the integration step after it.
        if (r == 1 && activeRun.boundaryRepeated) r = SimulateOutputStep(1);
        if (r == 1) activeRun.AddElapsed();
    }
    if (r == 1) {
        // A breakpoint met changes nothing: the run stops after the step.
        CheckRunStart();
        runState.store(kRunStopped);
        // A step that reaches the co-simulation target halts there, as a
        // run does: the point is the boundary the next step starts from.
        const double* time = SimulationTime();
        if (activeRun.coSimulationStopAtTime.load() == 1 && time && *time >= activeRun.coSimulationTargetTime)
            activeRun.MarkCoSimulationHalt();
    }
    activeRun.suppressPlotUpdates.store(0);
    if (r == 1) EndRun();
    lock.Unlock();
}
