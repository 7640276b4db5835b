// The run in progress: its handlers counted, its end reported, its clocks,
// its progress timer and published progress, its co-simulation checks and
// the lines that close it.

#include <chrono>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>

#include "base/SimulatorLanguage.h"
#include "engine/ContinuousSystem.h"
#include "engine/IntegrationMethod.h"
#include "engine/Simulator.h"
#include "model/Model.h"
#include "model/ModelRun.h"
#include "model/ModelWindows.h"
#include "platform/messages.h"
#include "platform/timing.h"
#include "plot/PlotManagerTable.h"

namespace {

DWORD RunNow() { return ::timeGetTime(); }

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

// ---- Run handlers ----

BOOL ModelRun::PostRunMessage(ModelMessage message, WPARAM wParam) {
    // Counted before the post, so that the handler never finishes before
    // the count knows of it.
    runHandlersPending.fetch_add(1);
    if (model.PostWithRetries(ModelMessageId(message), wParam, 0, kPostRetries)) return TRUE;
    RunHandlerDone();
    return FALSE;
}

void ModelRun::RunHandlerDone() {
    {
        // A handler called directly (not posted) was never counted.
        std::lock_guard<std::mutex> lock(runHandlerMutex);
        int pending = runHandlersPending.load();
        while (pending > 0 && !runHandlersPending.compare_exchange_weak(pending, pending - 1)) {
        }
    }
    runHandlerEnded.notify_all();
}

bool ModelRun::WaitForRunHandlers(DWORD timeoutMs) {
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

bool ModelRun::LockRunHandler(SimulationLock& lock) {
    if (!lock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutRun)) return false;
    if (!model.killRequested.load()) return true;
    // The model is being cleared: the run ends before it began, as a stop.
    ReportEndAtOnce(lock, 1);
    return false;
}

bool ModelRun::RelockRun(SimulationLock& lock) {
    // A run in progress is never left behind: other users of the lock let
    // it go within their own time-outs, so the handler waits on.
    while (!lock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutRun)) {
        if (model.runState.load() != kRunRunning) return lock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutRun) != 0;
    }
    return true;
}

void ModelRun::ReportEndAtOnce(SimulationLock& lock, WPARAM endCode) {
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

void ModelRun::EndUnbegunRun(SimulationLock& lock) {
    AddElapsed();
    model.runState.store(kRunFinished);
    model.EndRun();
    model.runState.store(kRunIdle);
    WriteEndLine();
    lock.Unlock();
}

void ModelRun::ContinueEndlessRun(SimulationLock& lock, ModelMessage continuation, WPARAM wParam) {
    const int plots = model.PlotManagerHandle();
    PlotManagerClearNewestRun(plots);
    PlotManagerApplyVariableValue(plots, model.builtInNames[0].GetString(), RunSpan());
    PlotManagerRecalculateAxisRanges(plots);
    PlotManagerDrawAll(plots);
    PostRunMessage(continuation, wParam);
    lock.Unlock();
}

bool ModelRun::CoSimulationStop() {
    if (coSimulationStopAtTime.load() != 1) return false;
    // The target reached or a stop condition met, or both at once: the run
    // ends once.
    const double* time = model.SimulationTime();
    const bool atTarget = time && *time >= coSimulationTargetTime;
    const bool conditionMet = model.scripting.StopConditionMet();
    if (!atTarget && !conditionMet) return false;
    // A target on the finish time is the run's end: the run goes on to
    // finish there (the event point at the finish, then the end), so that
    // the step that reaches the finish finds the run finished.
    if (!conditionMet &&
        model.WithSimulator(false, [](Simulator& simulator) { return simulator.RunFinishReached(); }))
        return false;
    model.runState.store(kRunStopped);
    MarkCoSimulationHalt();
    model.EndRun();
    return true;
}

bool ModelRun::RepeatsBoundaryPoint() {
    const bool afterHalt = coSimulationHalted != 0;
    coSimulationHalted = 0;
    const double* time = model.SimulationTime();
    if (!time || outputPointsTotal.load() == 0) return false;
    const bool atTarget = coSimulationStopAtTime.load() == 1 && *time >= coSimulationTargetTime;
    // A stop condition met there (an event the master hears of) makes the
    // point the step's own, with the values the master's inputs gave.
    if ((!afterHalt && !atTarget) || model.scripting.StopConditionMet()) return false;
    const double step = model.WithSimulator(0.0, [](Simulator& simulator) {
        const IntegrationMethod* method = simulator.GetIntegrationMethod();
        return method ? method->GetLastStepSize() : 0.0;
    });
    return std::fabs(*time - lastOutputTime.load()) <= Simulator::TimeRounding(*time, step);
}

bool ModelRun::TargetReachedExactly() {
    if (coSimulationStopAtTime.load() != 1) return false;
    const double* time = model.SimulationTime();
    return time && *time == coSimulationTargetTime;
}

// ---- Clocks ----

uint64_t ModelRun::StopwatchMilliseconds() const {
    int64_t micro = 0;
    if (pacingMicroseconds) {
        micro = pacingMicroseconds();
    } else {
        if (!stopwatchStarted || stopwatchFrequency.QuadPart <= 0) return 0;
        LARGE_INTEGER now;
        if (!::QueryPerformanceCounter(&now)) return 0;
        const int64_t ticks = now.QuadPart - stopwatchStart.QuadPart;
        const int64_t frequency = stopwatchFrequency.QuadPart;
        micro = ticks / frequency * 1000000 + ticks % frequency * 1000000 / frequency;
    }
    return micro > 0 ? static_cast<uint64_t>(micro) / 1000 : 0;
}

void ModelRun::PacingSleep(DWORD milliseconds) const {
    if (pacingSleep)
        pacingSleep(milliseconds);
    else
        ::Sleep(milliseconds);
}

void ModelRun::SetPacingClock(std::function<int64_t()> microseconds, std::function<void(DWORD)> sleep) {
    pacingMicroseconds = std::move(microseconds);
    pacingSleep = std::move(sleep);
}

void ModelRun::AddElapsed() { elapsedRunTime.store(elapsedRunTime.load() + (RunNow() - runStartTick)); }

double ModelRun::RunSpan() const {
    return model.WithSimulator(
        0.0, [](Simulator& simulator) { return simulator.GetFinishTime() - simulator.GetStartTime(); });
}

void ModelRun::PublishRunSpan() {
    model.WithSimulator([this](Simulator& simulator) {
        publishedStartTime.store(simulator.GetStartTime());
        publishedFinishTime.store(simulator.GetFinishTime());
    });
}

// ---- Progress ----

ModelRun::RunProgress ModelRun::GetRunProgress() const {
    RunProgress progress;
    progress.elapsedMs = elapsedRunTime.load() + (RunNow() - runStartTick.load());
    progress.outputTime = lastOutputTime.load();
    progress.startTime = publishedStartTime.load();
    progress.finishTime = publishedFinishTime.load();
    progress.multipleRun = model.multipleRunBusy.load();
    progress.realTime = realTimeRunning.load();
    progress.realTimeElapsedMs = realTimeElapsed.load();
    return progress;
}

void ModelRun::SetReplyWindow(HWND window, UINT message) {
    replyWindow = window;
    replyMessage = message;
}

int ModelRun::StartProgressTimer() {
    if (model.Settings().GetProgressInterval() == 0) return 0;
    if (!replyWindow || progressTimerRunning) return 1;
    progressTimerWindow = replyWindow;
    {
        std::weak_ptr<Model> held;
        {
            std::lock_guard<std::mutex> own(model.selfMutex);
            held = model.self;
        }
        std::lock_guard<std::mutex> timers(g_progressTimersMutex);
        g_progressTimers[reinterpret_cast<UINT_PTR>(&model)] = held;
    }
    ::SetTimer(progressTimerWindow, reinterpret_cast<UINT_PTR>(&model), static_cast<UINT>(model.Settings().GetProgressInterval()),
               &ProgressTimerProc);
    progressTimerRunning = 1;
    return 1;
}

void ModelRun::EraseProgressBar() {
    if (!progressTimerWindow || !progressTimerRunning) return;
    ::KillTimer(progressTimerWindow, reinterpret_cast<UINT_PTR>(&model));
    {
        std::lock_guard<std::mutex> timers(g_progressTimersMutex);
        g_progressTimers.erase(reinterpret_cast<UINT_PTR>(&model));
    }
    progressTimerWindow = nullptr;
    progressTimerRunning = 0;
}

// ---- Log lines ----

void ModelRun::WriteStatisticsLine() {
    MyString info;
    int steps = 0;
    const bool held = model.WithSimulator(false, [&](Simulator& simulator) {
        simulator.GetAdditionalInfo(info);
        steps = simulator.GetContinuousSystem()->GetNumberOfEvaluations();
        return true;
    });
    if (!held) return;
    switch (model.runState.load()) {
        case kRunFinished:
            if (model.multipleRunBusy.load() == 1 || endlessSimulation.load() == 1) return;
            break;
        case kRunStopped:
            break;
        case kRunRunning:
            LogMessageKey(L"SimulationStillBusyNotPossible", L"Simulation is still busy, this should not be possible");
            return;
        case kRunIdle:
            return;
        default:
            model.GetLog().LogError(L"Unknown state");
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
    model.GetLog().Log(line.GetString(), kModelLogMessage);
    if (!info.IsEmpty()) model.GetLog().Log(info.GetString(), kModelLogMessage);
}

void ModelRun::WriteEndLine() {
    ModelLog& log = model.GetLog();
    MyString line;
    line.Format(L"======= %ls - %d %ls, %d %ls =======",
                SimulatorMessage(L"FinishedSimulation", L"Finished Simulation").c_str(), log.GetErrorCount(),
                SimulatorMessage(L"ErrorsOneOrMore", L"errors").c_str(), log.GetWarningCount(),
                SimulatorMessage(L"WarningsOneOrMore", L"warnings").c_str());
    log.Log(line.GetString(), kModelLogMessage);
}

void ModelRun::LogMessageKey(const wchar_t* key, const wchar_t* english) {
    model.GetLog().Log(SimulatorMessage(key, english).c_str(), kModelLogMessage);
}
