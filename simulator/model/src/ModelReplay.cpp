// Replays of stored runs: frame by frame as fast as the plots draw, or paced
// by the replay clock against the wall clock; the clock's preparation after
// every run, the replay buttons and the caller-side replay controls.
//
// The clock plays over the model's own copy of the newest "time" run, taken
// when the clock is prepared, so that no later change of the plot data
// leaves it pointing into freed values. The clock, the copy and the
// handshake of the button steps change under the simulation lock.

#include "model/ModelReplay.h"

#include <iterator>

#include "animation/PlaybackClock.h"
#include "model/Model.h"
#include "model/ModelMessages.h"
#include "model/ModelWindows.h"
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

ModelReplay::ModelReplay(Model& model) : model(model) {}
ModelReplay::~ModelReplay() = default;

void ModelReplay::Rewind() {
    if (!clock) return;
    const double speed = clock->GetSpeed();
    const double position = clock->GetPosition();
    if (speed < 0.0 && position <= 0.0) clock->SetPosition(1.0);
    if (speed >= 0.0 && position >= 1.0) clock->SetPosition(0.0);
}

int ModelReplay::Bind() {
    // A stale binding is never left: without time data the clock has none.
    clock->SetTimeArray(nullptr);
    times.RemoveAll();
    const MyString& timeName = model.builtInNames[0];
    MyArray<VariableData*>* data = PlotManagerGetVariableDataArray(model.PlotManagerHandle());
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
    Variable* time = model.Variables().FindVariable(timeName, &row, &column, 1);
    if (!time) return 0;
    if (!times.CopyAt(newest, 0)) return 0;
    clock->SetTimeArray(&times);
    // The stored times are seconds, or values of the time's own unit when
    // the units are not computed in SI: as many of them pass per second as
    // make one second of the run, whatever unit the time is shown in.
    const Unit* unit = time->GetUnit();
    const double seconds = unit && !unit->GetComputeOnlyInSI() ? ConversionBetween(unit, nullptr).factor : 1.0;
    clock->SetTimeScale(seconds != 0.0 ? 1.0 / seconds : 1.0);
    return 1;
}

int ModelReplay::PrepareClock() {
    if (clock)
        Rewind();
    else
        clock = std::make_unique<PlaybackClock>();
    return Bind();
}

PlaybackClock& ModelReplay::ClockForSettings() {
    if (!clock) clock = std::make_unique<PlaybackClock>();
    return *clock;
}

// The replay controls of the plot panel windows read and set the clock; the
// callers hold the simulation lock.
bool ModelReplay::GetControlsState(ReplayControlsState& state) const {
    if (!clock) return false;
    state.active = clock->IsActive() != 0;
    state.speed = clock->GetSpeed();
    state.sampleIndex = clock->GetSampleIndex();
    state.time = clock->GetCurrentTime();
    state.start = clock->GetStartTime();
    state.end = clock->GetEndTime();
    return true;
}

void ModelReplay::SetClockPosition(double position) {
    if (clock) clock->SetPosition(position);
}

void ModelReplay::SetClockSpeed(double speed) {
    if (!clock) return;
    clock->SetUserDefinedSpeed(1);
    clock->SetSpeed(speed);
}

void ModelReplay::DropClockTimes() {
    if (clock) Bind();
}

void ModelReplay::DeleteClock() {
    clock.reset();
    times.RemoveAll();
}

bool ModelReplay::GiveWay(SimulationLock& lock) {
    if (!clock || !clock->IsActive()) return true;
    // The replay handler sees the stop and ends.
    model.runState.store(kRunStopped);
    lock.Unlock();
    ::Sleep(1000);
    return model.TryLockWhenIdle(SIMULATION_LOCK_SOURCE, lock) != 0;
}

// ---- Requests ----

void ModelReplay::Request(CompletionFunction function, HWND window, UINT message, ModelMessage replay) {
    SimulationLock lock;
    if (!lock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutRun)) return;
    if (replay == ModelMessage::ReplaySimulation && !GiveWay(lock)) return;
    if (model.multipleRunBusy.load() != 0 || model.runState.load() == kRunRunning) return;
    model.activeRun.completion = function;
    model.activeRun.replyWindow = window;
    model.activeRun.replyMessage = message;
    if (!model.activeRun.PostRunMessage(replay, 0)) model.activeRun.ReportEndAtOnce(lock);
}

void ModelReplay::Start(CompletionFunction function) {
    Request(function, nullptr, 0, ModelMessage::ReplaySimulation);
}
void ModelReplay::StartWithHwnd(HWND window, UINT message) {
    Request(nullptr, window, message, ModelMessage::ReplaySimulation);
}
void ModelReplay::StartRealTime(CompletionFunction function) {
    Request(function, nullptr, 0, ModelMessage::ReplayRealTimeSimulation);
}
void ModelReplay::StartRealTimeWithHwnd(HWND window, UINT message) {
    Request(nullptr, window, message, ModelMessage::ReplayRealTimeSimulation);
}

// Reports a replay's end (lock held); the lock stays held.
void ModelReplay::ReportEnd() {
    CompletionFunction function = model.activeRun.completion;
    HWND window = model.activeRun.replyWindow;
    UINT message = model.activeRun.replyMessage;
    model.activeRun.completion = nullptr;
    model.activeRun.replyWindow = nullptr;
    model.activeRun.replyMessage = 0;
    if (function) {
        function();
    } else if (window && message && ::IsWindow(window)) {
        ::PostMessageW(window, message, 0, 0);
    }
}

// ---- Handlers ----

void ModelReplay::OnReplaySimulation() {
    ModelRun::HandlerScope handler(model.activeRun);
    SimulationLock& lock = *model.simulationLock;
    for (;;) {
        const bool loop = model.Settings().GetLoop3DAnimation() != 0;
        if (!lock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutRun)) {
            if (model.runState.load() != kRunRunning) ReportEnd();
            return;
        }
        if (model.runState.load() == kRunRunning) {
            lock.Unlock();
            return;
        }
        const int before = model.runState.load();
        model.runState.store(kRunRunning);
        // A GL plot takes every frame: the replay ends after the stored
        // run's last sample all the same.
        const int samples = PlotManagerGetVariableDataRunValues(model.PlotManagerHandle(), model.builtInNames[0].GetString(), 0,
                                                                 nullptr, 0);
        const int plots = model.PlotManagerHandle();
        for (int frame = 0; frame < samples && PlotManagerSetPlaybackPosition(plots, 0, frame) == 1; ++frame) {
            lock.Unlock();
            if (!lock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutRun)) {
                model.runState.store(before);
                ReportEnd();
                return;
            }
            if (model.runState.load() == kRunStopped) {
                model.runState.store(before);
                ReportEnd();
                lock.Unlock();
                return;
            }
        }
        // The state is the one found before anyone hears of the end.
        model.runState.store(before);
        if (!loop) ReportEnd();
        lock.Unlock();
        if (!loop || samples <= 0) return;
    }
}

void ModelReplay::OnReplayRealTimeSimulation() {
    ModelRun::HandlerScope handler(model.activeRun);
    SimulationLock& lock = *model.simulationLock;
    for (bool first = true;; first = false) {
        const bool looping = model.Settings().GetLoop3DAnimation() != 0 && PlotManagerHasLoopingPlots(model.PlotManagerHandle()) == 1;
        if (!lock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutRun)) {
            if (model.runState.load() != kRunRunning) ReportEnd();
            return;
        }
        if (model.runState.load() == kRunRunning) {
            lock.Unlock();
            return;
        }
        // A stop pressed between two rounds of a looping replay ends it.
        if (first) {
            stopPressed = false;
        } else if (stopPressed) {
            clock->Stop();
            ReportEnd();
            lock.Unlock();
            return;
        }
        if (!PrepareClock()) {
            ReportEnd();
            lock.Unlock();
            return;
        }
        const int before = model.runState.load();
        model.runState.store(kRunRunning);
        model.stopRequested.store(0);
        clock->Play();
        double fraction = 0.0;
        int index = clock->GetSampleIndexAndFraction(&fraction);
        int lastIndex = index - 1;
        double lastFraction = 0.0;
        const int plots = model.PlotManagerHandle();
        // Ends the replay on a lock lost or a stop: the clock stopped, the
        // end reported, the run state restored.
        auto abandon = [&](bool held) {
            if (!held) lock.Lock(SIMULATION_LOCK_SOURCE, INFINITE);
            clock->Stop();
            model.runState.store(before);
            ReportEnd();
            lock.Unlock();
        };
        // The clock is the replay's time base: it plays to its end whether or
        // not a plot takes the positions; the plots are drawn only when the
        // position has moved.
        while (clock->IsActive()) {
            lock.Unlock();
            ::Sleep(10);
            // The playback dialog stays usable: its messages (and only its)
            // are handled between the polls, with the lock free.
            if (!model.Windows().DispatchPlaybackDialogMessages()) return abandon(false);
            if (!lock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutRun)) return abandon(false);
            if (model.runState.load() == kRunStopped) return abandon(true);
            if (index != lastIndex || fraction != lastFraction) {
                PlotManagerSetPlaybackPositionAndTime(plots, 0, index, fraction);
                lastIndex = index;
                lastFraction = fraction;
            }
            index = clock->GetSampleIndexAndFraction(&fraction);
        }
        // The query that passed an end stopped the clock there: that end is
        // drawn too, so the replay's last frame shows it.
        if (index != lastIndex || fraction != lastFraction) PlotManagerSetPlaybackPositionAndTime(plots, 0, index, fraction);
        model.runState.store(before);
        // A looping replay starts over unless the stop button ended it.
        const bool again = looping && !stopPressed;
        if (!again) {
            clock->Stop();
            ReportEnd();
        }
        if (model.Settings().GetLoop3DAnimation() != 0) clock->SetPosition(clock->GetSpeed() < 0.0 ? 1.0 : 0.0);
        lock.Unlock();
        ::Sleep(0);
        if (!again) return;
    }
}

void ModelReplay::MoveClock(ModelMessage button) {
    SimulationLock& lock = *model.simulationLock;
    if (!lock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutRun)) {
        stepHandshake.store(0);
        return;
    }
    if (!clock) {
        stepHandshake.store(0);
        lock.Unlock();
        return;
    }
    int index = 0;
    switch (button) {
        case ModelMessage::ReplayRTLeftButton:
            clock->SetPosition(0.0);
            index = clock->GetSampleIndex();
            break;
        case ModelMessage::ReplayRTRightButton:
            clock->SetPosition(1.0);
            index = clock->GetSampleIndex();
            break;
        case ModelMessage::ReplayRTStepBackwardButton:
            index = clock->StepSamples(-1);
            break;
        default:
            index = clock->StepSamples(1);
            break;
    }
    if (clock->GetState() != PlaybackClock::kPlaying) PlotManagerSetPlaybackPosition(model.PlotManagerHandle(), 0, index);
    stepHandshake.store(0);
    lock.Unlock();
}


void ModelReplay::OnStopButton() {
    SimulationLock& lock = *model.simulationLock;
    if (!lock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutRun)) {
        stepHandshake.store(0);
        return;
    }
    if (clock && clock->GetState() == PlaybackClock::kPlaying) {
        model.StopSimulation();
        clock->SetPosition(0.0);
    }
    stepHandshake.store(0);
    lock.Unlock();
}

// ---- Caller-side controls ----

void ModelReplay::PostPlay(SimulationLock& lock) {
    // Counted as a run message, with the retries of a run request.
    model.activeRun.PostRunMessage(ModelMessage::ReplayRealTimeSimulation, 0);
    lock.Unlock();
}

void ModelReplay::Play() {
    SimulationLock lock;
    if (!lock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutRun)) return;
    PostPlay(lock);
}

void ModelReplay::Pause() {
    SimulationLock lock;
    if (!lock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutRun)) return;
    if (!clock) return;
    if (clock->IsActive()) {
        lock.Unlock();
        model.StopSimulation();
        return;
    }
    PostPlay(lock);
}

void ModelReplay::Stop() {
    SimulationLock lock;
    if (!lock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutRun)) return;
    if (clock) {
        clock->Stop();
        stopPressed = true;
        return;
    }
    lock.Unlock();
    model.StopSimulation();
}

void ModelReplay::ButtonStep(ModelMessage button) {
    SimulationLock lock;
    if (!lock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutRun)) return;
    stepHandshake.store(1);
    ::PostThreadMessageW(model.m_nThreadID, ModelMessageId(button), 0, 0);
    lock.Unlock();
    for (int i = 0; i < kReplayStepPolls && stepHandshake.load() == 1; ++i) ::Sleep(kReplayStepPollMs);
    stepHandshake.store(0);
}

void ModelReplay::Left() { ButtonStep(ModelMessage::ReplayRTLeftButton); }
void ModelReplay::Right() { ButtonStep(ModelMessage::ReplayRTRightButton); }
void ModelReplay::StepBackward() { ButtonStep(ModelMessage::ReplayRTStepBackwardButton); }
void ModelReplay::StepForward() { ButtonStep(ModelMessage::ReplayRTStepForwardButton); }

void ModelReplay::ChangeSpeedSelection(int selection) {
    SimulationLock lock;
    if (!lock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutRun) || !clock) return;
    clock->SetUserDefinedSpeed(selection == kUserDefinedSpeedSelection ? 1 : 0);
    if (selection == kUserDefinedSpeedSelection) return;
    const bool listed = selection >= 0 && selection < static_cast<int>(std::size(kReplaySpeeds));
    clock->SetSpeed(listed ? kReplaySpeeds[selection] : 1.0);
}

void ModelReplay::SetUserDefinedSpeed(double speed) {
    SimulationLock lock;
    if (!lock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutRun) || !clock) return;
    clock->SetUserDefinedSpeed(1);
    clock->SetSpeed(speed);
}

double ModelReplay::GetUserDefinedSpeed() const {
    SimulationLock lock;
    if (!lock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutRun) || !clock) return 1.0;
    return clock->GetSpeed();
}

void ModelReplay::SetSliderPos(double position) {
    SimulationLock lock;
    if (!lock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutRun) || !clock) return;
    clock->SetPosition(position);
    ::PostThreadMessageW(model.m_nThreadID, ModelMessageId(ModelMessage::DrawPoint), 0,
                         static_cast<LPARAM>(clock->GetSampleIndex()));
}

double ModelReplay::GetSliderPos() const {
    SimulationLock lock;
    if (!lock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutRun) || !clock) return 0.0;
    return clock->GetPosition();
}

double ModelReplay::GetMovieEndTime() const {
    SimulationLock lock;
    if (!lock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutRun) || !clock) return 0.0;
    return clock->GetEndTime();
}

double ModelReplay::GetCurrentTime() const {
    SimulationLock lock;
    if (!lock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutRun) || !clock) return 0.0;
    return clock->GetCurrentTime();
}

int ModelReplay::GetCurrentIndex() const {
    SimulationLock lock;
    if (!lock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutRun) || !clock) return 0;
    return clock->GetSampleIndex();
}

void ModelReplay::GetCurrentTimeAndIndex(double* time, int* index) const {
    SimulationLock lock;
    if (!lock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutRun) || !clock) return;
    clock->GetCurrentTimeAndIndex(time, index);
}

int ModelReplay::GetIsPlaying() const {
    SimulationLock lock;
    if (!lock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutRun) || !clock) return 0;
    return clock->IsActive();
}

// ---- The model's handlers ----

void Model::OnReplaySimulation(WPARAM, LPARAM) { replay.OnReplaySimulation(); }
void Model::OnReplayRealTimeSimulation(WPARAM, LPARAM) { replay.OnReplayRealTimeSimulation(); }
void Model::OnReplayRTLeftButton(WPARAM, LPARAM) { replay.MoveClock(ModelMessage::ReplayRTLeftButton); }
void Model::OnReplayRTRightButton(WPARAM, LPARAM) { replay.MoveClock(ModelMessage::ReplayRTRightButton); }
void Model::OnReplayRTStepBackwardButton(WPARAM, LPARAM) { replay.MoveClock(ModelMessage::ReplayRTStepBackwardButton); }
void Model::OnReplayRTStepForwardButton(WPARAM, LPARAM) { replay.MoveClock(ModelMessage::ReplayRTStepForwardButton); }
void Model::OnReplayRTStopButton(WPARAM, LPARAM) { replay.OnStopButton(); }
