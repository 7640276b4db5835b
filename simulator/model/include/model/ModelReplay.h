// A model's replays of its stored runs and the replay clock they play by.
// The model holds one (Model::Replay).
//
// The newest stored run is played back on the model's thread: frame by
// frame as fast as the plots draw ("ReplaySimulation", at most one frame
// per stored sample), or paced by the replay clock against the wall clock
// ("ReplayRealTimeSimulation"). A replay keeps the run state at 1 while it
// plays (so run requests are refused) and restores it at its end, which is
// reported as a run's (wParam 0). A stop (run state 2) ends it. With the 3D
// replay looping and a 3D plot present, the real-time replay starts over
// until it is stopped.
//
// The clock plays over the replay's own copy of the newest "time" run, taken
// when the clock is prepared, so that no later change of the plot data
// leaves it pointing into freed values. The clock, the copy and the
// handshake of the button steps change under the simulation lock.
#pragma once

#include <atomic>
#include <memory>

#include "foundation/MyArray.h"
#include "model/ModelMessages.h"
#include "model/PlotWindowList.h"
#include "platform/export.h"
#include "platform/types.h"

class Model;
class PlaybackClock;
class SimulationLock;

class VELTRA_EXPORT ModelReplay {
public:
    using CompletionFunction = void (*)();
    explicit ModelReplay(Model& model);
    ~ModelReplay();
    ModelReplay(const ModelReplay&) = delete;
    ModelReplay& operator=(const ModelReplay&) = delete;

    // ---- Requests (any thread; simulation lock 5000 ms) ----
    // Refused while a run or a multiple run goes on; the frame-by-frame
    // replay first stops an active real-time one. The end is reported to
    // the function, else the window.
    void Start(CompletionFunction function);
    void StartWithHwnd(HWND window, UINT message);
    void StartRealTime(CompletionFunction function);
    void StartRealTimeWithHwnd(HWND window, UINT message);
    void Request(CompletionFunction function, HWND window, UINT message, ModelMessage replay);

    // ---- Handlers on the model's thread ----
    void OnReplaySimulation();
    void OnReplayRealTimeSimulation();
    // The replay buttons: the clock to the start or the end, or one sample
    // back or on; the plots show the sample when the clock does not play.
    // Each clears the button step's handshake.
    void MoveClock(ModelMessage button);
    // A playing clock: the replay stopped and the clock at the start.
    void OnStopButton();

    // ---- Replay controls ----
    // Any thread; simulation lock 5000 ms, nothing and the defaults without
    // it or without a clock. Play posts the real-time replay; pause stops a
    // playing or paused replay and plays a stopped one; stop stops the clock
    // (the replay then ends, a looping one too), or the simulation without a
    // clock. The four buttons post their handler and wait at most 200 ms for
    // it, without the lock. Speed selection: 0 1x, 1 1/8x, 2 1/4x, 3 1/2x,
    // 4 2x, 5 4x, 6 8x, 7 the clock's speed as a user-defined one, any
    // other 1x.
    void Play();
    void Pause();
    void Stop();
    void Left();
    void Right();
    void StepBackward();
    void StepForward();
    void ChangeSpeedSelection(int selection);
    void SetUserDefinedSpeed(double speed);
    double GetUserDefinedSpeed() const;
    void SetSliderPos(double position);
    double GetSliderPos() const;
    double GetMovieEndTime() const;
    double GetCurrentTime() const;
    int GetCurrentIndex() const;
    void GetCurrentTimeAndIndex(double* time, int* index) const;
    int GetIsPlaying() const;

    // ---- The clock (the caller holds the simulation lock) ----
    // The clock rewound when it stands at the end it plays towards (made
    // when there is none) and bound to a copy of the newest run of the plot
    // data "time", one second of the run to a second of the clock whatever
    // unit the time is shown in; 1 when bound, 0 without such data or
    // variable (the clock then has no samples). At the end of every run, on
    // a stop and by a replay.
    int PrepareClock();
    // The clock (owned; null until first needed), and the clock made when
    // there is none (for the experiment's settings).
    PlaybackClock* GetClock() const { return clock.get(); }
    PlaybackClock& ClockForSettings();
    // The clock's state for the replay controls; false without a clock.
    bool GetControlsState(ReplayControlsState& state) const;
    // A clock's position (0 to 1 of the run) and user-defined speed;
    // nothing without a clock.
    void SetClockPosition(double position);
    void SetClockSpeed(double speed);
    // The clock binds to what the stored runs hold now (nothing once they
    // went); nothing without a clock.
    void DropClockTimes();
    // The clock and its times go (the model is cleared).
    void DeleteClock();
    // A run request in the way of an active replay: the replay is stopped
    // and given a second to end, then the lock is taken again when the
    // model is idle; false when it is not.
    bool GiveWay(SimulationLock& lock);
    // The button step handshake: set by a replay button's request, cleared
    // by the model thread once it handled it.
    std::atomic<int>& StepHandshake() { return stepHandshake; }

private:
    void Rewind();
    int Bind();
    // Reports a replay's end (lock held); the lock stays held.
    void ReportEnd();
    void PostPlay(SimulationLock& lock);
    void ButtonStep(ModelMessage button);

    // The clock and the copy of the stored times it plays over; guarded by
    // the simulation lock.
    std::unique_ptr<PlaybackClock> clock;
    MyArray<double> times;
    // The stop button was pressed: a looping real-time replay ends instead
    // of starting over; guarded by the simulation lock.
    bool stopPressed = false;
    std::atomic<int> stepHandshake{0};
    Model& model;
};
