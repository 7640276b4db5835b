// The run cycle: pre-initialisation, the start of every run, the step
// operations, the output grid, the accepted point, the end of a run, its
// continuation and the multiple-run mode.
//
// Everything here runs on the thread that runs the simulator. The
// math-error flag tested by the step routine is that thread's own, so a math
// error in one model never stops a model on another thread.

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/ContinuousSystem.h"
#include "engine/ControlInstructions.h"
#include "engine/DiscreteSystem.h"
#include "engine/DllLibraryList.h"
#include "engine/InstructionLists.h"
#include "engine/IntegrationMethod.h"
#include "engine/LinearSolveInstruction.h"
#include "engine/MathErrorQuestion.h"
#include "engine/MathErrors.h"
#include "engine/Simulator.h"
#include "engine/SimulatorConstraintSolver.h"
#include "foundation/FaultText.h"
#include "platform/timing.h"

#include "CoreTexts.h"

namespace {

constexpr const wchar_t* kNoMethod = L"No integration method set yet";

// Whole microseconds since a timer started, in 64-bit integer arithmetic; 0
// when it is not running or the counter cannot be read.
int64_t ElapsedMicroseconds(const PerformanceTimer& timer) {
    if (!timer.running || timer.frequency <= 0) return 0;
    LARGE_INTEGER now;
    if (!QueryPerformanceCounter(&now)) return 0;
    const int64_t ticks = now.QuadPart - timer.start;
    if (ticks <= 0) return 0;
    // The platform's counter counts nanoseconds: a division by a constant
    // (no divide instruction in every step), with the same result as the
    // general form.
    if (timer.frequency == 1000000000) return ticks / 1000;
    // Split so that ticks x 1,000,000 cannot overflow.
    return ticks / timer.frequency * 1000000 + ticks % timer.frequency * 1000000 / timer.frequency;
}

// Every existing discrete system of a simulator.
template <class F> void ForEachDiscrete(Simulator& s, F&& f) {
    for (int i = 0; i < s.discreteSystems.GetCount(); ++i) {
        if (s.discreteSystems[i]) f(*s.discreteSystems[i]);
    }
}

} // namespace

// ---- Helpers ----

void Simulator::ReportThrown(const wchar_t* text) {
    ReportError(text ? text : UnknownFaultText(), -1);
    noError = 0;
}

void Simulator::ResetRunState() {
    time = startTime;
    initialEvaluationPending = 1;
    initialising = 1;
    finishRequest = 0;
    normalStop = 0;
    stopRequest.store(0);
    majorStep = 1;
    randomSeeded = 0;
    stateEventPending = 0;
    timeEventPending = 0;
    resetPending = 0;
    pendingReinitialisations.RemoveAll();
    lastAcceptedTime = time;
    outputTime = std::numeric_limits<double>::infinity();
}

void Simulator::EndRunUnlessKeptOpen() {
    if (!KeepsRunOpen()) EndRun();
}

[[gnu::hot]] bool Simulator::FinishReached(const IntegrationMethod* method) const {
    // A run of whole steps can end a few units in the last place short of
    // the finish time; that remainder is not another step. The output grid
    // follows the same rule. While a method integrates over an interval (the
    // location of an event), the rounding stays below half of that interval,
    // however short it is, so that the interval is integrated, not taken as
    // already reached.
    if (!method) return TimeReached(finishTime, 0.0);
    double h = method->GetLastStepSize();
    const double interval = method->GetAdvanceInterval();
    if (interval > 0.0 && !(h > 0.0 && h <= interval)) h = interval;
    return TimeReached(finishTime, h);
}

double Simulator::NextOutputTime(const IntegrationMethod* method) const {
    const double h = method ? method->GetLastStepSize() : 0.0;
    // The grid points are start + k x interval, each computed from its k, so
    // that a long run with a short interval keeps its grid; the first one
    // that the time has not reached is next.
    double k = std::floor((time - startTime) / outputInterval);
    if (!(k >= 0.0)) k = 0.0;
    double next = startTime + k * outputInterval;
    // A time just short of a point by rounding has reached it. The guard
    // ends the search where the interval is below the resolution of the
    // time.
    for (int i = 0; i < 3 && TimeReached(next, h); ++i)
        next = startTime + (k + 1.0 + i) * outputInterval;
    return next;
}

[[gnu::hot]] bool Simulator::StopRequested() const {
    return finishRequest == 1 || MathErrorFlag() != 0 || stopRequest.load() != 0;
}

int Simulator::StopRun() {
    MathErrorFlag() = 0;
    // A stop from outside ends the run without the normal-stop mark.
    if (stopRequest.exchange(0) != 0) normalStop = 0;
    finishRequest = 1;
    EndRunUnlessKeptOpen();
    return normalStop ? 2 : 0;
}

void Simulator::InitialValuesToStates() {
    continuousSystem->InitialCondsToStates();
    ForEachDiscrete(*this, [](DiscreteSystem& d) { d.InitialCondsToStates(); });
    // Libraries that refuse report it themselves; the run goes on.
    if (modelLibraries) modelLibraries->GetSFunctionInitialStates();
    ResetRandomSeeds();
}

void Simulator::HandleEventPoint(bool dropNewResets) {
    initialising = ApplyEventActions();
    if (integrationMethod) integrationMethod->Initialize(1, 1);
    if (dropNewResets) DropPendingReinitialisations();
    initialising = 0;
    RememberPoint();
}

void Simulator::DropPendingReinitialisations() {
    pendingReinitialisations.RemoveAll();
    resetPending = 0;
}

void Simulator::DropRepeatedResets(const std::vector<resintInstruction*>& applied) {
    for (int i = pendingReinitialisations.GetCount() - 1; i >= 0; --i) {
        if (std::find(applied.begin(), applied.end(), pendingReinitialisations[i]) != applied.end())
            pendingReinitialisations.RemoveAt(i);
    }
    if (pendingReinitialisations.GetCount() == 0) resetPending = 0;
}

// ---- Evaluations for the integration methods ----

void Simulator::CalculateStatic() {
    if (!finishRequest) continuousSystem->CalculateStatic();
}

[[gnu::hot]] void Simulator::CalculateInput() {
    if (!finishRequest) continuousSystem->CalculateInput();
}

[[gnu::hot]] void Simulator::CalculateDynamic() {
    if (!finishRequest) continuousSystem->CalculateDynamic();
}

[[gnu::hot]] void Simulator::CalculateOutput() {
    if (!finishRequest) continuousSystem->CalculateOutput();
}

int Simulator::GetNrOfStates() const {
    return continuousSystem->GetWorkingCounts().independent;
}

int Simulator::GetNrOfDependentStates() const {
    return continuousSystem->GetWorkingCounts().dependent;
}

int Simulator::GetNrOfAlgebraicLoopVariables() const {
    return continuousSystem->GetWorkingCounts().algebraicLoop;
}

int Simulator::GetNrOfConstraintVariables() const {
    return continuousSystem->GetWorkingCounts().constraint;
}

[[gnu::hot]] double* Simulator::GetStateVector() const {
    return continuousSystem->GetWorkingSlices().independentStates;
}

[[gnu::hot]] double* Simulator::GetRateVector() const {
    return continuousSystem->GetWorkingSlices().independentRates;
}

// ---- Pre-initialisation ----

int Simulator::PreInitialize() {
    return Guarded(0, [&] {
        if (!RunTimesValid()) {
            // A run that cannot start has failed (SimulatorRunSucceeded 0).
            ReportError(FinishBeforeStartText(), -1);
            noError = 0;
            EndRunUnlessKeptOpen();
            return 0;
        }
        for (int i = 0; i < discreteCache.GetCount(); ++i) {
            DiscreteSystem* cached = discreteCache[i];
            if (cached && discreteSystems.Find(cached) < 0) delete cached;
        }
        discreteCache.RemoveAll();
        DeleteUnusedDiscreteSystems();

        int codeAdded = InsertDelayUpdates();

        ResetRunState();

        ResetStateEvents();
        // The work list of the event location grows by the number of state
        // events.
        eventWorkList.SetGrowBy(events.GetCount());
        eventWorkList.RemoveAll();
        ResetTimeDelays();

        continuousSystem->ResetStateMapping();
        ForEachDiscrete(*this, [](DiscreteSystem& d) { d.ResetStateMapping(); });
        BindModelLibraryCalls();
        if (finishRequest == 1) {
            EndRunUnlessKeptOpen();
            return 0;
        }

        if (continuousSystem->MapStates()) codeAdded = 1;
        ForEachDiscrete(*this, [&codeAdded](DiscreteSystem& d) {
            if (d.MapStates()) codeAdded = 1;
        });
        // A mapping that could not be laid out ended the run.
        if (finishRequest == 1) {
            EndRunUnlessKeptOpen();
            return 0;
        }
        ForEachDiscrete(*this, [&codeAdded](DiscreteSystem& d) {
            if (d.PrepareTimeEvents()) codeAdded = 1;
        });
        OrderDiscreteSystems();
        preInitialised = 1;
        if (steadyStateAnalysis && continuousSystem->InsertSteadyStateInstructions()) codeAdded = 1;

        // Native code is only run in warp mode, so it is only made again
        // there; the runs of a multiple run after its first keep what did
        // not change.
        if (codeAdded && warp == 1) {
            const bool compiled = InitializeWarp(keepNativeCode);
            keepNativeCode = compiled && multipleRunMode == 1;
            return compiled ? 1 : 0;
        }
        return 1;
    });
}

// ---- Initialisation of a run ----

int Simulator::InitializeRun() {
    // Until this initialisation succeeds the simulator is not initialised,
    // whatever an earlier run left (a step then answers 0).
    ResetInitialization();
    const int initialised = Guarded(0, [&] {
        InstallMathErrorQuestion();
        stepCount = 0;
        noError = 1;
        errorLine = -1;
        errorText.Empty();
        runEnded = 0;

        // Times that are not finite, or a finish not after the start, would
        // never let the run end.
        if (!RunTimesValid()) {
            ReportError(FinishBeforeStartText(), -1);
            noError = 0;
            return 0;
        }
        // An output grid without spacing would never let a call return.
        if (useOutputAfterEach && !(outputInterval > 0.0)) {
            ReportError(OutputIntervalNotPositiveText(), -1);
            return 0;
        }
        if (!preInitialised) {
            if (!PreInitialize()) return 0;
            preInitialised = 1;
        }

        continuousSystem->ClearStateValues();
        InitialValuesToStates();
        if (modelLibraries && !modelLibraries->InitializeRunAll()) return 0;

        ResetRunState();
        runTimer.Start();

        continuousSystem->CalculateInitial();
        if (!noError) return 0;
        // The initial block may have changed initial values.
        InitialValuesToStates();

        for (int i = 0; i < warnings.GetCount(); ++i) warnings[i]->Reset();
        for (int i = 0; i < initials.GetCount(); ++i) initials[i]->Reset();
        ResetTableResolutions();
        ExecuteHoldInstructions();
        if (!InitialModelLibraryCalls()) {
            EndRunUnlessKeptOpen();
            return 0;
        }

        if (!continuousSystem->PrepareRun(0)) {
            if (!continuousSystem->GetIntegrationMethod()) ReportError(kNoMethod, -1);
            EndRunUnlessKeptOpen();
            return 0;
        }
        methodChanged.store(0);
        runTimesChanged.store(0);
        bool discretePrepared = true;
        ForEachDiscrete(*this, [&discretePrepared](DiscreteSystem& d) {
            if (!d.PrepareRun(0)) discretePrepared = false;
        });
        if (!discretePrepared) {
            EndRunUnlessKeptOpen();
            return 0;
        }

        if (eventsPresent || constraintSolver) {
            if (EventPointPending()) {
                HandleEventPoint(true);
            } else {
                RememberPoint();
            }
        }
        eventHandlingActive = eventsPresent || timeDelaysPresent ? 1 : 0;
        if (constraintSolver && !constraintSolver->Initialize()) {
            EndRunUnlessKeptOpen();
            return 0;
        }

        initialEvaluationPending = 0;
        initialising = 0;
        return 1;
    });
    // A run that could not be prepared has not succeeded (RunSucceeded).
    if (!initialised) noError = 0;
    return initialised;
}

int Simulator::InitializeTime(double start, double finish) {
    startTime = start;
    finishTime = finish;
    return InitializeRun();
}

bool Simulator::RunTimesValid() const {
    return std::isfinite(startTime) && std::isfinite(finishTime) && startTime < finishTime;
}

void Simulator::ResetInitialization() {
    initialEvaluationPending = 1;
    initialising = 1;
}

// ---- Steps ----

[[gnu::hot]] int Simulator::Step(IntegrationMethod* method) {
    return Guarded(0, [&]() __attribute__((hot)) {
        if (stopRequest.load() != 0 && finishRequest != 1) return StopRun();
        if (FinishReached(method) || finishRequest == 1) {
            if (method && method->IsAdvancing()) return 2;
            EndRunUnlessKeptOpen();
            // A finish that an error or a stop asked for outside this
            // routine's own tests (the static blocks recalculated before
            // the step) is no end of the run by its finish.
            return finishRequest == 1 && !normalStop ? 0 : 2;
        }
        if (!method) {
            ReportError(kNoMethod, -1);
            noError = 0;
            normalStop = 0;
            return StopRun();
        }
        continuousSystem->CalculateInput();
        if (StopRequested()) return StopRun();
        method->Step();
        if (StopRequested()) return StopRun();
        continuousSystem->CalculateOutput();
        if (StopRequested()) return StopRun();
        if (!eventsPresent) lastAcceptedTime = time;
        if (!FinishReached(method)) return 1;
        // An event found in the last step is located and fired first; the
        // step after it ends the run.
        if (stateEventPending || timeEventPending) return 1;
        // The finish of an interval that the method integrates over while an
        // event time is located is not the end of the run.
        if (method->IsAdvancing()) return 2;
        EndRunUnlessKeptOpen();
        return 2;
    });
}

[[gnu::hot]] int Simulator::PlainStep(IntegrationMethod* method) {
    const int evaluationsBefore = continuousSystem->GetNumberOfEvaluations();
    stepTimer.Start();
    // Parameters changed from outside the run since the last step: what
    // depends on them is calculated again before the step, the static
    // blocks and the model at the point the step starts from, where the
    // method is set up anew (the rates it kept are the old parameters').
    const bool parametersNew = parametersChanged.exchange(0) != 0;
    if (parametersNew) staticBlocksPending = 1;
    if (staticBlocksPending) {
        if (!finishRequest) continuousSystem->CalculateStatic();
        staticBlocksPending = 0;
    }
    if (parametersNew && method && !finishRequest) method->Initialize(1, 1);
    if (updateHoldInstructions == 1 && holds.GetCount() > 0) ExecuteHoldInstructions();
    const int result = Step(method);
    lastStepTime = static_cast<double>(ElapsedMicroseconds(stepTimer)) * 1e-6;
    lastStepSize = method ? method->GetLastStepSize() : 0.0;
    lastStepEvaluations = static_cast<double>(continuousSystem->GetNumberOfEvaluations() - evaluationsBefore);
    return result;
}

int Simulator::MeasuredStep(IntegrationMethod* method) {
    return Guarded(0, [&] {
        return PlainStep(method);
    });
}

int Simulator::SetUpChangedMethod() {
    methodChanged.store(0);
    if (!integrationMethod || finishRequest) return 1;
    return Guarded(0, [&] {
        if (integrationMethod->CheckModel()) return 1;
        noError = 0;
        return 0;
    });
}

int Simulator::CheckChangedRunTimes() {
    runTimesChanged.store(0);
    if (finishRequest || (std::isfinite(startTime) && std::isfinite(finishTime))) return 1;
    ReportError(FinishBeforeStartText(), -1);
    noError = 0;
    return 0;
}

[[gnu::hot]] int Simulator::DoStep() {
    // A method chosen while the run was open takes the run on from where it
    // stands, set up there as at a start (the method before it integrated up
    // to here).
    if (methodChanged.load() != 0 && !SetUpChangedMethod()) return 0;
    if (runTimesChanged.load() != 0 && !CheckChangedRunTimes()) return 0;
    if (eventsPresent || constraintSolver) return StepWithEvents();
    return Guarded(0, [&]() __attribute__((hot)) {
        const int result = PlainStep(integrationMethod);
        ++stepCount;
        return result;
    });
}

int Simulator::StepWithEvents() {
    return Guarded(0, [&] {
        if (eventsPresent && EventPointPending()) {
            const bool timeEventOnEntry = timeEventPending != 0;
            // The time events due here fire now: a time event pending after
            // the evaluation that follows is one that this evaluation found
            // due. (The flag left set would drop every reset that a time
            // event's pulse asks for.)
            timeEventPending = 0;
            // An event point of state resets alone: a reset that the
            // evaluation after it asks for again (its condition still holds,
            // as for a state kept at a bound) waits for the step after this
            // point, whose accepted evaluation asks again while the
            // condition holds. Taken at once it would make every call an
            // event point at one time, and the run would never go on.
            const bool resetsOnly = !stateEventPending && !timeEventOnEntry;
            if (resetsOnly)
                appliedResets.assign(pendingReinitialisations.GetData(),
                                     pendingReinitialisations.GetData() + pendingReinitialisations.GetCount());
            // Resets that the evaluation after the event asks for wait for the
            // next event point.
            HandleEventPoint(false);
            if (resetsOnly) DropRepeatedResets(appliedResets);
            if (timeEventPending) {
                if (!timeEventOnEntry)
                    HandleEventPoint(true);
                else
                    DropPendingReinitialisations();
            }
            stateEventPending = 0;
            timeEventPending = 0;
            ++stepCount;
            // A stop or an error in the evaluations of the event point (a
            // stop behind the event's pulse) ends the run here, with the
            // end-of-run actions of its kind.
            if (StopRequested()) return StopRun();
            return 1;
        }
        int result;
        if (constraintSolver) {
            // The solver repeats measured steps from this point until the
            // constraints hold.
            RememberPoint();
            result = constraintSolver->Solve() ? constraintSolver->GetLastResult() : 0;
        } else {
            result = PlainStep(integrationMethod);
        }
        if (eventsPresent && result != 0) {
            // The step ends at the earliest event it passed.
            if (stateEventPending || timeEventPending) HandleStateEvent();
            RememberPoint();
            // A stop, an error or a math error met while the event was
            // located ends the run there: the step routine inside the
            // location answered, but its answer is not this step's.
            if (StopRequested()) result = StopRun();
        }
        ++stepCount;
        return result;
    });
}

[[gnu::hot]] int Simulator::StepToNextOutput(OutputStepObserver* observer) {
    auto step = [&]() __attribute__((hot)) {
        const int result = DoStep();
        if (observer && result != 0) observer->StepTaken();
        return result;
    };
    // A step that ends on the finish time goes on (result 1) only while
    // events fire there; once they have fired the run ends with nothing
    // left to compute, so the finish is given once: the run's end is taken
    // in the same call, with the values after the events.
    auto eventsDoneAtFinish = [&] {
        return eventsPresent && !EventPointPending() && FinishReached(integrationMethod) && stopRequest.load() == 0;
    };
    outputTime = std::numeric_limits<double>::infinity();
    if (!useOutputAfterEach || !(outputInterval > 0.0)) {
        const int result = step();
        return result == 1 && eventsDoneAtFinish() ? step() : result;
    }
    // While the steps are on their way to the point, variable-step methods
    // end a step there and fixed-step methods that reach it by rounding
    // take its time. The finish time is not left before the events there
    // have fired: it is the run's last output point.
    const double next = NextOutputTime(integrationMethod);
    outputTime = next;
    int result;
    do {
        result = step();
    } while (result != 0 && result != 2 &&
             (!TimeReached(next, integrationMethod ? integrationMethod->GetLastStepSize() : 0.0) ||
              FinishReached(integrationMethod)) &&
             stopRequest.load() == 0 && (!observer || observer->GoOn()));
    outputTime = std::numeric_limits<double>::infinity();
    return result;
}

[[gnu::hot]] int Simulator::OutputStep(OutputStepObserver* observer) {
    if (initialEvaluationPending == 1 && initialising == 1) return 0;
    if (finishRequest != 1) return StepToNextOutput(observer);
    // A finish asked for before any step (a stop in the initial block) has
    // not ended the run yet; an ended run is not ended again.
    EndRunUnlessKeptOpen();
    const int result = normalStop ? 2 : 0;
    if (observer && result != 0) observer->StepTaken();
    return result;
}

// ---- Accepted point ----

void Simulator::RememberPoint() {
    continuousSystem->SavePreviousStates();
    SaveDelayStates();
    for (int i = 0; i < linearSolves.GetCount(); ++i)
        linearSolves[i]->SaveState();
    RememberEventStates();
    for (int i = 0; i < stateVariables.GetCount(); ++i) {
        if (stateVariables[i]) stateVariables[i]->Save();
    }
    if (modelLibraries) modelLibraries->RememberStateAll();
    lastAcceptedTime = time;
    if (integrationMethod) integrationMethod->RememberState();
}

// ---- End, continuation, multiple runs ----

void Simulator::EndRun() {
    if (runEnded) return;
    runEnded = 1;
    ReleaseTableFiles();
    FinishInstructionLists(this);
    // After a user stop or an error the exit block does not run.
    if (finishRequest == 0 || normalStop == 1) continuousSystem->CalculateExit();
    Guarded(0, [&] {
        ReleaseMatlabConnections();
        if (steadyStateAnalysis && !continuousSystem->IsSteadyState(0.001, 0.001))
            ReportError(L"Steady state has not been reached yet\nChoose \"Continue simulation\" to simulate further.",
                        -1);
        if (modelLibraries) modelLibraries->TerminateRunAll();
        if (!multipleRunMode) {
            UnbindModelLibraryCalls();
            if (modelLibraries) modelLibraries->TerminateAll();
        }
        return 0;
    });
}

void Simulator::ContinueRun(double extra) {
    Guarded(0, [&] {
        // The run's own finish rule: a fixed-step run that ended a rounding
        // short of its finish time has reached it and goes on by `extra`.
        if (FinishReached(integrationMethod)) finishTime = time + extra;
        runEnded = 0;
        if (integrationMethod) integrationMethod->Initialize(1, 0);
        return 0;
    });
}

int Simulator::SetMultipleRunMode(int mode) {
    multipleRunMode = mode;
    keepNativeCode = false;
    if (mode == 1) return 1;
    UnbindModelLibraryCalls();
    return modelLibraries ? modelLibraries->TerminateAll() : 1;
}

int Simulator::PrepareIntegration(int mode) {
    ExecuteHoldInstructions();
    InitialModelLibraryCalls();
    if (!continuousSystem->PrepareRun(mode)) {
        if (!continuousSystem->GetIntegrationMethod()) ReportError(kNoMethod, -1);
        return 0;
    }
    ForEachDiscrete(*this, [](DiscreteSystem& d) { d.PrepareRun(0); });
    return 1;
}
