// The run in progress of a model: how its end is reported, its run handlers
// counted, its clocks, counters and published progress, its continuation
// and co-simulation target, and the lines that close it in the log. The
// model holds one (Model::ActiveRun); the model's run control drives it.
//
// Written by run requests and handlers under the simulation lock; the
// atomics are also read without it (the progress indicator, the getters).
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>

#include "model/ModelMessages.h"
#include "platform/export.h"
#include "platform/types.h"

class Model;
class SimulationLock;

class VELTRA_EXPORT ModelRun {
public:
    using CompletionFunction = void (*)();
    explicit ModelRun(Model& model) : model(model) {}
    ModelRun(const ModelRun&) = delete;
    ModelRun& operator=(const ModelRun&) = delete;

    // ---- Progress ----
    // What the run has published for its progress indicator, read without
    // the simulation lock: the time computed so far (ms, the current stretch
    // included), the newest output time, the run's start and finish times,
    // whether a multiple run or a real-time run goes on and the real-time
    // run's clock (the simulated time, in ms, that the wall clock has
    // reached).
    struct RunProgress {
        DWORD elapsedMs = 0;
        double outputTime = 0.0;
        double startTime = 0.0;
        double finishTime = 0.0;
        int multipleRun = 0;
        int realTime = 0;
        double realTimeElapsedMs = 0.0;
    };
    RunProgress GetRunProgress() const;
    // The window the indicator paints into; null while no timer runs.
    HWND GetStatusWindow() const { return progressTimerWindow.load(); }
    // What a real-time run publishes for the indicator: whether it runs and
    // its clock, the simulated time in milliseconds that the wall clock has
    // reached.
    void SetRealTimeProgress(int running, double elapsedMs) {
        realTimeElapsed.store(elapsedMs);
        realTimeRunning.store(running);
    }
    // Stores the window (and message) notified at the end of a run.
    void SetReplyWindow(HWND window, UINT message);
    // Starts the progress timer on the reply window; 0 when the interval is
    // 0.
    int StartProgressTimer();
    // Stops the progress timer.
    void EraseProgressBar();

    // ---- Pacing ----
    // What real-time runs pace against: the stopwatch's reading in
    // microseconds and a sleep of so many milliseconds. Tests give their own,
    // so that pacing over days is checked at once; empty functions restore
    // the performance counter and ::Sleep. Set while no run goes on.
    void SetPacingClock(std::function<int64_t()> microseconds, std::function<void(DWORD)> sleep);

private:
    friend class Model;
    friend class ModelOutputStep;
    friend class ModelReplay;

    // ---- Run handlers ----
    // Posts a run message to the model's thread with the retries of a run
    // request; counted as pending until its handler returns.
    BOOL PostRunMessage(ModelMessage message, WPARAM wParam);
    // A run handler returned (or its post failed).
    void RunHandlerDone();
    // Waits until no run message is pending or handled, at most the time-out;
    // whether none is.
    bool WaitForRunHandlers(DWORD timeoutMs);
    // Marks a run handler's return on every way out.
    struct HandlerScope {
        explicit HandlerScope(ModelRun& run) : run(run) {}
        ~HandlerScope() { run.RunHandlerDone(); }
        HandlerScope(const HandlerScope&) = delete;
        HandlerScope& operator=(const HandlerScope&) = delete;
        ModelRun& run;
    };
    // A run handler takes the model's lock; false when it was not had or
    // when the model is being cleared (the run's end then reported as a
    // stop).
    bool LockRunHandler(SimulationLock& lock);
    // Takes the handler's lock back between output steps; waits on while
    // the run is in progress. False when it was not had.
    bool RelockRun(SimulationLock& lock);
    // Reports the end of a run that never ran: the completion function,
    // else the reply message (wParam `endCode`: 0 finished or failed, 1
    // stopped), each forgotten after use; the caller's held lock is released
    // before the report.
    void ReportEndAtOnce(SimulationLock& lock, WPARAM endCode = 0);
    // A run whose beginning failed ends (finished, then idle, with the end
    // line); releases the lock.
    void EndUnbegunRun(SimulationLock& lock);
    // Endless runs: the newest stored run is cleared, the plots show one
    // run length, and the run posts its own continuation (a real-time run
    // its real-time message with mode 1).
    void ContinueEndlessRun(SimulationLock& lock, ModelMessage continuation = ModelMessage::ContinueSimulation,
                            WPARAM wParam = 0);
    // The co-simulation checks after an output step; true when the run was
    // stopped.
    bool CoSimulationStop();
    bool TargetReachedExactly();
    // The run halts at a co-simulation target: the point stored there ends
    // the master's step.
    void MarkCoSimulationHalt() { coSimulationHalted = 1; }
    // Whether the point an output step reached is one the run stored
    // already: the boundary of two co-simulation steps (the point where the
    // first step halted, which its continuation reaches again as it fires
    // the target's time event, or a target a rounding past the point stored
    // last) at the time of the point stored last, within the rounding of the
    // run's time, unless a stop condition is met there. A boundary is one
    // point of the run, as in a run that is not stepped. Clears the halt.
    bool RepeatsBoundaryPoint();

    // ---- Clocks ----
    // Milliseconds since the stopwatch started, 0 when it is not running;
    // 64 bits, so that it never wraps while a model stays open.
    uint64_t StopwatchMilliseconds() const;
    // Sleeps so many milliseconds (the pacing clock's sleep).
    void PacingSleep(DWORD milliseconds) const;
    // Adds the stretch since the run's start tick to its computed time.
    void AddElapsed();
    // The run's length (finish time less start time), 0 without a simulator.
    double RunSpan() const;
    // Publishes the simulator's start and finish times for the indicator.
    void PublishRunSpan();

    // ---- Log lines ----
    // The line that closes every run: errors and warnings of the run.
    void WriteEndLine();
    // The statistics line of a run that ended (by run state).
    void WriteStatisticsLine();
    // Logs the language text of a key (English default), kind 0.
    void LogMessageKey(const wchar_t* key, const wchar_t* english);

    // Run messages posted and not yet handled to their end.
    std::mutex runHandlerMutex;  // guards the wait on runHandlerEnded
    std::condition_variable runHandlerEnded;
    std::atomic<int> runHandlersPending{0};
    std::atomic<int> endlessSimulation{0};

    // How the end is reported.
    CompletionFunction completion = nullptr;
    HWND replyWindow = nullptr;
    UINT replyMessage = 0;
    std::atomic<int> suppressPlotUpdates{0};
    int drawAtEnd = 1;
    std::atomic<DWORD> elapsedRunTime{0};
    std::atomic<DWORD> runStartTick{0};
    // The run's start and finish times, published as the run begins.
    std::atomic<double> publishedStartTime{0.0};
    std::atomic<double> publishedFinishTime{0.0};
    std::atomic<int> realTimeRunning{0};
    std::atomic<double> realTimeElapsed{0.0};
    std::atomic<int> coSimulationStopAtTime{0};
    double coSimulationTargetTime = 0.0;
    // The run halted at a co-simulation target and has taken no output step
    // since.
    int coSimulationHalted = 0;
    // The output step taken last reached that boundary point again (it only
    // fired the target's time event there) and stored nothing.
    int boundaryRepeated = 0;
    std::atomic<int> outputPointsTotal{0};
    int outputPointsSinceDraw = 0;
    uint64_t lastDrawTime = 0;
    LARGE_INTEGER stopwatchFrequency{};
    LARGE_INTEGER stopwatchStart{};
    int stopwatchStarted = 0;
    // The pacing of an endless real-time run, kept for its next length: the
    // offset of the wall clock from the simulated time and the accumulated
    // delay (ms), valid while pacingKept is 1.
    double pacingOffset = 0.0;
    double pacingDelay = 0.0;
    int pacingKept = 0;
    // The pacing clock a test gave (SetPacingClock); empty for the real ones.
    std::function<int64_t()> pacingMicroseconds;
    std::function<void(DWORD)> pacingSleep;
    std::atomic<double> lastOutputTime{0.0};
    int timeEventAdded = 0;
    // The finish time a continuation restores when it ends.
    double continuationFinish = 0.0;
    int continuationFinishPending = 0;
    // A continuation paused (by a breakpoint or a stop) keeps its extended
    // finish time here: resuming or stepping the run goes on towards it.
    int continuationPaused = 0;
    double pausedContinuationFinish = 0.0;
    double timeEventOutput = 0.0;
    std::atomic<HWND> progressTimerWindow{nullptr};
    int progressTimerRunning = 0;

    Model& model;
};
