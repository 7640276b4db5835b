// Replays of stored runs: frame by frame as fast as the plots draw, or paced
// by the replay clock against the wall clock; the clock's preparation after
// every run, the replay buttons and the caller-side replay controls.
//
// The clock plays over the model's own copy of the newest "time" run, taken
// when the clock is prepared, so that no later change of the plot data
// leaves it pointing into freed values. The clock, the copy and the
// handshake of the button steps change under the simulation lock.

#include <iterator>

#include "animation/PlaybackClock.h"
#include "model/Model.h"
#include "model/ModelMessages.h"
#include "model/Variable.h"
#include "platform/messages.h"
#include "platform/sync.h"
#include "platform/timing.h"
#include "plot/PlotManagerTable.h"
#include "plot/Run.h"
#include "plot/VariableData.h"

namespace {

// The speeds of the replay's speed selection; 7 keeps the clock's speed.
constexpr double kReplaySpeeds[] = {1.0, 0.125, 0.25, 0.5, 2.0, 4.0, 8.0};
constexpr int kUserDefinedSpeedSelection = 7;
// The button steps wait at most 20 x 10 ms for their handler.
constexpr int kReplayStepPolls = 20;
constexpr DWORD kReplayStepPollMs = 10;

}  // namespace

// ---- The clock ----

void Model::RewindReplayClock() {
    if (!replayClock) return;
    const double speed = replayClock->GetSpeed();
    const double position = replayClock->GetPosition();
    if (speed < 0.0 && position <= 0.0) replayClock->SetPosition(1.0);
    if (speed >= 0.0 && position >= 1.0) replayClock->SetPosition(0.0);
}

int Model::BindReplayClock() {
    // A stale binding is never left: without time data the clock has none.
    replayClock->SetTimeArray(nullptr);
    replayTimes.RemoveAll();
    const MyString& timeName = builtInNames[0];
    MyArray<VariableData*>* data = PlotManagerGetVariableDataArray(PlotManagerHandle());
    const ::Run* newest = nullptr;
    for (int i = 0; data && i < data->GetCount(); ++i) {
        if ((*data)[i] && MyStringEqualsWide(timeName, (*data)[i]->GetName())) {
            newest = (*data)[i]->GetRun(0);
            break;
        }
    }
    if (!newest) return 0;
    int row = 0;
    int column = 0;
    Variable* time = FindVariable(timeName, &row, &column, 1);
    if (!time) return 0;
    if (!replayTimes.CopyAt(newest, 0)) return 0;
    replayClock->SetTimeArray(&replayTimes);
    const double factor = time->GetDisplayFactor();
    replayClock->SetTimeScale(factor != 0.0 ? 1.0 / factor : 1.0);
    return 1;
}

int Model::PrepareReplayClock() {
    if (replayClock)
        RewindReplayClock();
    else
        replayClock = std::make_unique<PlaybackClock>();
    return BindReplayClock();
}

void Model::DeleteReplayClock() {
    replayClock.reset();
    replayTimes.RemoveAll();
}

bool Model::GiveWayToReplay(SimulationLock& lock) {
    if (!replayClock || !replayClock->IsActive()) return true;
    // The replay handler sees the stop and ends.
    runState.store(kRunStopped);
    lock.Unlock();
    ::Sleep(1000);
    return TryLockWhenIdle(SIMULATION_LOCK_SOURCE, lock) != 0;
}

// ---- Requests ----

void Model::RequestReplay(CompletionFunction function, HWND window, UINT message, ModelMessage replay) {
    SimulationLock lock;
    if (!lock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutRun)) return;
    if (replay == ModelMessage::ReplaySimulation && !GiveWayToReplay(lock)) return;
    if (multipleRunBusy.load() != 0 || runState.load() == kRunRunning) return;
    completion = function;
    replyWindow = window;
    replyMessage = message;
    if (!PostRunMessage(replay, 0)) ReportEndAtOnce(lock);
}

void Model::ReplaySimulation(CompletionFunction function) {
    RequestReplay(function, nullptr, 0, ModelMessage::ReplaySimulation);
}
void Model::ReplaySimulationWithHwnd(HWND window, UINT message) {
    RequestReplay(nullptr, window, message, ModelMessage::ReplaySimulation);
}
void Model::ReplayRealTimeSimulation(CompletionFunction function) {
    RequestReplay(function, nullptr, 0, ModelMessage::ReplayRealTimeSimulation);
}
void Model::ReplayRealTimeSimulationWithHwnd(HWND window, UINT message) {
    RequestReplay(nullptr, window, message, ModelMessage::ReplayRealTimeSimulation);
}

// Reports a replay's end (lock held); the lock stays held.
void Model::ReportReplayEnd() {
    CompletionFunction function = completion;
    HWND window = replyWindow;
    UINT message = replyMessage;
    completion = nullptr;
    replyWindow = nullptr;
    replyMessage = 0;
    if (function) {
        function();
    } else if (window && message && ::IsWindow(window)) {
        ::PostMessageW(window, message, 0, 0);
    }
}

// ---- Handlers ----

void Model::OnReplaySimulation(WPARAM, LPARAM) {
    RunHandlerScope handler(*this);
    SimulationLock& lock = *simulationLock;
    for (;;) {
        const bool loop = loop3DReplay.load() != 0;
        if (!lock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutRun)) {
            if (runState.load() != kRunRunning) ReportReplayEnd();
            return;
        }
        if (runState.load() == kRunRunning) {
            lock.Unlock();
            return;
        }
        const int before = runState.load();
        runState.store(kRunRunning);
        // A GL plot takes every frame: the replay ends after the stored
        // run's last sample all the same.
        const int samples = PlotManagerGetVariableDataRunValues(PlotManagerHandle(), builtInNames[0].GetString(), 0,
                                                                 nullptr, 0);
        const int plots = PlotManagerHandle();
        for (int frame = 0; frame < samples && PlotManagerSetPlaybackPosition(plots, 0, frame) == 1; ++frame) {
            lock.Unlock();
            if (!lock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutRun)) {
                runState.store(before);
                ReportReplayEnd();
                return;
            }
            if (runState.load() == kRunStopped) {
                runState.store(before);
                ReportReplayEnd();
                lock.Unlock();
                return;
            }
        }
        // The state is the one found before anyone hears of the end.
        runState.store(before);
        if (!loop) ReportReplayEnd();
        lock.Unlock();
        if (!loop || samples <= 0) return;
    }
}

void Model::OnReplayRealTimeSimulation(WPARAM, LPARAM) {
    RunHandlerScope handler(*this);
    SimulationLock& lock = *simulationLock;
    for (;;) {
        const bool looping = loop3DReplay.load() != 0 && PlotManagerHasLoopingPlots(PlotManagerHandle()) == 1;
        if (!lock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutRun)) {
            if (runState.load() != kRunRunning) ReportReplayEnd();
            return;
        }
        if (runState.load() == kRunRunning) {
            lock.Unlock();
            return;
        }
        if (!PrepareReplayClock()) {
            ReportReplayEnd();
            lock.Unlock();
            return;
        }
        const int before = runState.load();
        runState.store(kRunRunning);
        stopRequested.store(0);
        replayClock->Play();
        double fraction = 0.0;
        int index = replayClock->GetSampleIndexAndFraction(&fraction);
        int lastIndex = index - 1;
        double lastFraction = 0.0;
        const int plots = PlotManagerHandle();
        // Ends the replay on a lock lost or a stop: the clock stopped, the
        // end reported, the run state restored.
        auto abandon = [&](bool held) {
            if (!held) lock.Lock(SIMULATION_LOCK_SOURCE, INFINITE);
            replayClock->Stop();
            runState.store(before);
            ReportReplayEnd();
            lock.Unlock();
        };
        // The clock is the replay's time base: it plays to its end whether or
        // not a plot takes the positions; the plots are drawn only when the
        // position has moved.
        while (replayClock->IsActive()) {
            lock.Unlock();
            ::Sleep(10);
            // The playback dialog stays usable: its messages (and only its)
            // are handled between the polls, with the lock free.
            if (!DispatchPlaybackDialogMessages()) return abandon(false);
            if (!lock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutRun)) return abandon(false);
            if (runState.load() == kRunStopped) return abandon(true);
            if (index != lastIndex || fraction != lastFraction) {
                PlotManagerSetPlaybackPositionAndTime(plots, 0, index, fraction);
                lastIndex = index;
                lastFraction = fraction;
            }
            index = replayClock->GetSampleIndexAndFraction(&fraction);
        }
        runState.store(before);
        if (!looping) {
            replayClock->Stop();
            ReportReplayEnd();
        }
        if (loop3DReplay.load() != 0) replayClock->SetPosition(replayClock->GetSpeed() < 0.0 ? 1.0 : 0.0);
        lock.Unlock();
        ::Sleep(0);
        if (!looping) return;
    }
}

void Model::MoveReplayClock(ModelMessage button) {
    SimulationLock& lock = *simulationLock;
    if (!lock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutRun)) {
        replayStepHandshake.store(0);
        return;
    }
    if (!replayClock) {
        replayStepHandshake.store(0);
        lock.Unlock();
        return;
    }
    int index = 0;
    switch (button) {
        case ModelMessage::ReplayRTLeftButton:
            replayClock->SetPosition(0.0);
            index = replayClock->GetSampleIndex();
            break;
        case ModelMessage::ReplayRTRightButton:
            replayClock->SetPosition(1.0);
            index = replayClock->GetSampleIndex();
            break;
        case ModelMessage::ReplayRTStepBackwardButton:
            index = replayClock->StepSamples(-1);
            break;
        default:
            index = replayClock->StepSamples(1);
            break;
    }
    if (replayClock->GetState() != PlaybackClock::kPlaying) PlotManagerSetPlaybackPosition(PlotManagerHandle(), 0, index);
    replayStepHandshake.store(0);
    lock.Unlock();
}

void Model::OnReplayRTLeftButton(WPARAM, LPARAM) { MoveReplayClock(ModelMessage::ReplayRTLeftButton); }
void Model::OnReplayRTRightButton(WPARAM, LPARAM) { MoveReplayClock(ModelMessage::ReplayRTRightButton); }
void Model::OnReplayRTStepBackwardButton(WPARAM, LPARAM) { MoveReplayClock(ModelMessage::ReplayRTStepBackwardButton); }
void Model::OnReplayRTStepForwardButton(WPARAM, LPARAM) { MoveReplayClock(ModelMessage::ReplayRTStepForwardButton); }

void Model::OnReplayRTStopButton(WPARAM, LPARAM) {
    SimulationLock& lock = *simulationLock;
    if (!lock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutRun)) {
        replayStepHandshake.store(0);
        return;
    }
    if (replayClock && replayClock->GetState() == PlaybackClock::kPlaying) {
        StopSimulation();
        replayClock->SetPosition(0.0);
    }
    replayStepHandshake.store(0);
    lock.Unlock();
}

// ---- Caller-side controls ----

void Model::PostReplayPlay(SimulationLock& lock) {
    // Counted as a run message, with the retries of a run request.
    PostRunMessage(ModelMessage::ReplayRealTimeSimulation, 0);
    lock.Unlock();
}

void Model::ReplayPlay() {
    SimulationLock lock;
    if (!lock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutRun)) return;
    PostReplayPlay(lock);
}

void Model::ReplayPause() {
    SimulationLock lock;
    if (!lock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutRun)) return;
    if (!replayClock) return;
    if (replayClock->IsActive()) {
        lock.Unlock();
        StopSimulation();
        return;
    }
    PostReplayPlay(lock);
}

void Model::ReplayStop() {
    SimulationLock lock;
    if (!lock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutRun)) return;
    if (replayClock) {
        replayClock->Stop();
        return;
    }
    lock.Unlock();
    StopSimulation();
}

void Model::ReplayButtonStep(ModelMessage button) {
    SimulationLock lock;
    if (!lock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutRun)) return;
    replayStepHandshake.store(1);
    ::PostThreadMessageW(m_nThreadID, ModelMessageId(button), 0, 0);
    lock.Unlock();
    for (int i = 0; i < kReplayStepPolls && replayStepHandshake.load() == 1; ++i) ::Sleep(kReplayStepPollMs);
    replayStepHandshake.store(0);
}

void Model::ReplayLeft() { ReplayButtonStep(ModelMessage::ReplayRTLeftButton); }
void Model::ReplayRight() { ReplayButtonStep(ModelMessage::ReplayRTRightButton); }
void Model::ReplayStepBackward() { ReplayButtonStep(ModelMessage::ReplayRTStepBackwardButton); }
void Model::ReplayStepForward() { ReplayButtonStep(ModelMessage::ReplayRTStepForwardButton); }

void Model::ReplayChangeSpeedSelection(int selection) {
    SimulationLock lock;
    if (!lock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutRun) || !replayClock) return;
    replayClock->SetUserDefinedSpeed(selection == kUserDefinedSpeedSelection ? 1 : 0);
    if (selection == kUserDefinedSpeedSelection) return;
    const bool listed = selection >= 0 && selection < static_cast<int>(std::size(kReplaySpeeds));
    replayClock->SetSpeed(listed ? kReplaySpeeds[selection] : 1.0);
}

void Model::ReplaySetUserDefinedSpeed(double speed) {
    SimulationLock lock;
    if (!lock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutRun) || !replayClock) return;
    replayClock->SetUserDefinedSpeed(1);
    replayClock->SetSpeed(speed);
}

double Model::ReplayGetUserDefinedSpeed() const {
    SimulationLock lock;
    if (!lock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutRun) || !replayClock) return 1.0;
    return replayClock->GetSpeed();
}

void Model::ReplaySetSliderPos(double position) {
    SimulationLock lock;
    if (!lock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutRun) || !replayClock) return;
    replayClock->SetPosition(position);
    ::PostThreadMessageW(m_nThreadID, ModelMessageId(ModelMessage::DrawPoint), 0,
                         static_cast<LPARAM>(replayClock->GetSampleIndex()));
}

double Model::ReplayGetSliderPos() const {
    SimulationLock lock;
    if (!lock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutRun) || !replayClock) return 0.0;
    return replayClock->GetPosition();
}

double Model::ReplayGetMovieEndTime() const {
    SimulationLock lock;
    if (!lock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutRun) || !replayClock) return 0.0;
    return replayClock->GetEndTime();
}

double Model::ReplayGetCurrentTime() const {
    SimulationLock lock;
    if (!lock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutRun) || !replayClock) return 0.0;
    return replayClock->GetCurrentTime();
}

int Model::ReplayGetCurrentIndex() const {
    SimulationLock lock;
    if (!lock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutRun) || !replayClock) return 0;
    return replayClock->GetSampleIndex();
}

void Model::ReplayGetCurrentTimeAndIndex(double* time, int* index) const {
    SimulationLock lock;
    if (!lock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutRun) || !replayClock) return;
    replayClock->GetCurrentTimeAndIndex(time, index);
}

int Model::ReplayGetIsPlaying() const {
    SimulationLock lock;
    if (!lock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutRun) || !replayClock) return 0;
    return replayClock->IsActive();
}
