// Run preparation and output steps: what a start request prepares, how a
// run begins (fresh or resumed), the initialisation of a fresh run, the
// output step and the storing of output points with the drawing cadence.

#include <cmath>

#include "base/SimulatorLanguage.h"
#include "engine/EngineExports.h"
#include "engine/Simulator.h"
#include "engine/SimulatorTable.h"
#include "model/BreakPoint.h"
#include "model/ExportData.h"
#include "model/Model.h"
#include "model/Variable.h"
#include "plot/PlotManagerTable.h"

namespace {

DWORD Now() { return ::timeGetTime(); }

// The lists whose extremes a run follows, in this order.
const int kExtremesLists[] = {
    kListVariables,        kListIndependentStates,    kListIndependentRates,    kListDependentStates,
    kListDependentRates,   kListAlgebraicLoopInputs,  kListAlgebraicLoopOutputs, kListConstraintInputs,
    kListConstraintOutputs, kListImportVariables,     kListExportVariables,     kListConstants,
    kListL,
};

// The lists whose storage the simulator saves and restores with its
// accepted points, in this order.
const int kStateLists[] = {
    kListVariables,        kListIndependentRates,  kListDependentStates,   kListAlgebraicLoopInputs,
    kListAlgebraicLoopOutputs, kListConstraintInputs, kListConstraintOutputs,
};

// Computed values: undefined (NaN) at the start of a run, their large-value
// warnings re-armed; the states and the loops' inputs only re-armed.
const int kUndefinedLists[] = {kListVariables, kListIndependentRates, kListDependentStates,
                               kListAlgebraicLoopOutputs};
const int kRearmedLists[] = {kListIndependentStates, kListDependentRates, kListAlgebraicLoopInputs};
// Computed values cleared to 0.0.
const int kClearedLists[] = {kListVariables,        kListExportVariables, kListImportVariables,
                             kListIndependentRates, kListDependentStates, kListAlgebraicLoopOutputs};

// The lists whose very large values are reported after an output step.
const int kLargeValueLists[] = {kListIndependentStates, kListIndependentRates,    kListDependentRates,
                                kListDependentStates,   kListAlgebraicLoopInputs, kListAlgebraicLoopOutputs};

}  // namespace

// ---- Preparation ----

int Model::PreInitializeRun() {
    const int sim = simulatorIndex.load();
    if (!timeEventAdded && sim >= 0 &&
        (variableLists[kListImportVariables].GetCount() > 0 || variableLists[kListExportVariables].GetCount() > 0)) {
        ::AddDynamicInstruction(sim, L"timeEvent", &timeEventOutput, &coSimulationTargetTime, nullptr, -1);
        timeEventAdded = 1;
    }
    switch (runState.load()) {
        case kRunRunning:
            LogError(SimulatorMessage(L"SimulationAlreadyBusy", L"Simulation already busy running, should not be possible")
                         .c_str());
            return 0;
        case kRunStopped:
            return 1;
        case kRunIdle:
        case kRunFinished:
            return ::PreInitializeSimulator(sim) ? 1 : 0;
        default:
            LogError(L"Unknown simulation state");
            return 0;
    }
}

int Model::BeginRun() {
    const int state = runState.load();
    if (state == kRunIdle || state == kRunFinished) {
        if (exportData && !exportData->OpenForWriting(0)) {
            LogError(SimulatorMessage(L"CannotOpenWriteStream", L"Could not open write stream").c_str());
            return 0;
        }
        if (!InitializeModel()) return 0;
        if (multipleRunBusy.load() == 0) LogMessageKey(L"StartingSimulation", L"Starting Simulation");
        elapsedRunTime.store(0);
        if (multipleRunBusy.load() == 0) runStartTick = Now();
        runState.store(kRunRunning);
        stopRequested.store(0);
        const int sim = simulatorIndex.load();
        if (endlessSimulation.load() == 1 && sim >= 0) {
            PlotManagerApplyVariableValue(plotManagerIndex.load(), builtInNames[0].GetString(),
                                          ::GetFinishTime(sim) - ::GetStartTime(sim));
        }
        if (drawAtEnd == 1) PlotManagerDrawAll(plotManagerIndex.load());
        return 1;
    }
    if (state == kRunRunning) {
        LogError(SimulatorMessage(L"SimulationStillBusyNotPossible", L"Simulation is still busy, this should not be possible")
                     .c_str());
        return 0;
    }
    if (state == kRunStopped) {
        if (exportData && !exportData->OpenForWriting(1)) {
            LogError(SimulatorMessage(L"CouldNotReopenWriteStream", L"Could not re-open write stream").c_str());
            return 0;
        }
        LogMessageKey(L"ContinueSimulation", L"Continuing Simulation");
        runStartTick = Now();
        runState.store(kRunRunning);
        stopRequested.store(0);
        return 1;
    }
    LogError(L"Unknown simulation state");
    return 0;
}

int Model::InitializeModel() {
    const int state = runState.load();
    if (state != kRunIdle && state != kRunFinished) return 1;
    stopRequested.store(0);
    outputPointsTotal.store(0);
    outputPointsSinceDraw = 0;
    elapsedRunTime.store(0);
    ResetLogCounts();
    if (multipleRunBusy.load() == 0) runStartTick = Now();
    const int sim = simulatorIndex.load();
    const bool warp = sim >= 0 && ::GetWarpCode(sim) != 0;
    switch (clearVarsAtStart.load()) {
        case 0:
            if (!warp) SetComputedValuesUndefined();
            break;
        case 1:
            ClearComputedValues();
            break;
        default:
            break;
    }
    if (valuesTracked) {
        for (int list : kExtremesLists) {
            for (int i = 0; i < variableLists[list].GetCount(); ++i) variableLists[list][i]->ResetMinMax();
        }
    }
    {
        SimulationLock lock;
        if (lock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutIdleEdit) && !IsBusy()) valuesTracked = warp ? 0 : 1;
    }
    if (sim < 0) return 0;
    RegisterStateVariables();
    if (!::EngineInitializeSimulator(sim)) return 0;
    if (const double* time = ::GetSimulationTime(sim)) lastOutputTime.store(*time);
    UpdateVariableExtremes();
    if (newRunPerRun == 1) PlotManagerCreateNewRun(plotManagerIndex.load());
    ConnectVariables(0);
    StoreOutputPoint(1);
    runState.store(kRunRunning);
    for (int i = 0; i < breakPoints.GetCount(); ++i) breakPoints[i]->Reset();
    return 1;
}

void Model::RegisterStateVariables() {
    const int sim = simulatorIndex.load();
    ::ClearStateVariableArray(sim);
    for (int list : kStateLists) {
        for (int i = 0; i < variableLists[list].GetCount(); ++i) {
            Variable* variable = variableLists[list][i];
            if (variable->GetValueStorage()) ::AddStateVariable(sim, variable->GetValueStorage(), variable->GetSize());
        }
    }
}

int Model::InitializeSimulator() {
    const int sim = simulatorIndex.load();
    if (sim < 0) return 0;
    RegisterStateVariables();
    return ::EngineInitializeSimulator(sim);
}

int Model::IsSimulatorInitialized() {
    const int sim = simulatorIndex.load();
    return sim < 0 ? 0 : ::EngineIsSimulatorInitialized(sim);
}

void Model::ClearComputedValues() {
    for (int list : kClearedLists) {
        for (int i = 0; i < variableLists[list].GetCount(); ++i) variableLists[list][i]->ClearValues();
    }
}

void Model::SetComputedValuesUndefined() {
    const int sim = simulatorIndex.load();
    if (sim >= 0 && ::GetWarpCode(sim) != 0) return;
    for (int list : kUndefinedLists) {
        for (int i = 0; i < variableLists[list].GetCount(); ++i) variableLists[list][i]->SetValuesUndefined();
    }
    for (int list : kRearmedLists) {
        for (int i = 0; i < variableLists[list].GetCount(); ++i) variableLists[list][i]->SetLargeValueWarned(0);
    }
}

void Model::UpdateVariableExtremes() {
    if (!valuesTracked) return;
    for (int list : kExtremesLists) {
        for (int i = 0; i < variableLists[list].GetCount(); ++i) variableLists[list][i]->UpdateMinMax();
    }
}

int Model::CheckRunStart() {
    const int sim = simulatorIndex.load();
    if (sim >= 0 && ::GetWarpCode(sim) != 0) return 0;
    for (int list : kLargeValueLists) {
        for (int i = 0; i < variableLists[list].GetCount(); ++i) {
            Variable* variable = variableLists[list][i];
            if (!variable->GetValueStorage() || variable->GetArithmeticType() != kArithmeticReal) continue;
            if (variable->GetLargeValueWarned() || !variable->ExceedsMagnitude(1e30)) continue;
            MyString name;
            variable->GetName(name);
            MyString text;
            text.Format(SimulatorMessage(L"VariableIsVeryLarge", L"Variable \"%s\" has become very large").c_str(),
                        name.GetString());
            LogWarning(text.GetString());
            variable->SetLargeValueWarned(1);
        }
    }
    for (int i = 0; i < breakPoints.GetCount(); ++i) {
        if (breakPoints[i]->IsMet()) return 1;
    }
    return 0;
}

// ---- Output steps ----

int Model::SimulateOutputStep(int draw) {
    const int sim = simulatorIndex.load();
    SimulatorHold simulator = HoldSimulator(sim);
    int r = 0;
    if (!simulator) {
        r = 0;
    } else if (!simulator->useOutputAfterEach || !(simulator->outputInterval > 0.0)) {
        r = ::SimulatorStep(sim);
        if (r != 0) UpdateVariableExtremes();
    } else {
        // Output on a grid of fixed intervals: the integration steps between
        // two points store nothing, and the lock is given up between them.
        const double start = simulator->GetStartTime();
        const double delta = simulator->outputInterval;
        const double next = start + (std::trunc((simulator->GetTime() - start) / delta) + 1.0) * delta;
        SimulationLock& lock = *simulationLock;
        bool stepped = false;
        for (;;) {
            int s;
            if (simulator->initialEvaluationPending == 1 && simulator->initialising == 1)
                s = 0;
            else if (simulator->finishRequest == 1)
                s = simulator->normalStop ? 2 : 0;
            else
                s = simulator->DoStep();
            if (s == 0) {
                r = 0;
                break;
            }
            if (s == 1) {
                UpdateVariableExtremes();
                if (simulator->GetTime() >= next) {
                    r = 1;
                    break;
                }
                stepped = true;
            } else if (s == 2) {
                UpdateVariableExtremes();
                r = 2;
                break;
            } else if (simulator->GetTime() >= next || !stepped) {
                r = 0;
                break;
            }
            if (coSimulationStopAtTime.load() == 1 && simulator->GetTime() >= coSimulationTargetTime) {
                r = s == 1 ? 1 : 0;
                break;
            }
            lock.Unlock();
            if (!lock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutRun)) {
                // The run ends as a failure, reported under the lock.
                lock.Lock(SIMULATION_LOCK_SOURCE, INFINITE);
                r = 0;
                break;
            }
            // Stopped (or cleared) meanwhile: the point reached is stored and
            // the handler ends the run.
            if (runState.load() != kRunRunning) {
                r = 1;
                break;
            }
        }
    }
    simulator.Release();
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

DWORD Model::StopwatchMilliseconds() const {
    if (!stopwatchStarted || stopwatchFrequency.QuadPart <= 0) return 0;
    LARGE_INTEGER now;
    if (!::QueryPerformanceCounter(&now)) return 0;
    const int64_t ticks = now.QuadPart - stopwatchStart.QuadPart;
    const int64_t frequency = stopwatchFrequency.QuadPart;
    const int64_t micro = ticks / frequency * 1000000 + ticks % frequency * 1000000 / frequency;
    return static_cast<DWORD>(static_cast<uint64_t>(static_cast<double>(micro) * 0.001));
}

void Model::StoreOutputPoint(int draw) {
    const int plots = plotManagerIndex.load();
    PlotManagerStoreOutputPoint(plots);
    if (exportData) exportData->WriteOutputLine();
    const int sim = simulatorIndex.load();
    if (const double* time = sim >= 0 ? ::GetSimulationTime(sim) : nullptr) lastOutputTime.store(*time);
    outputPointsTotal.fetch_add(1);
    ++outputPointsSinceDraw;
    if (!draw) return;
    const int every = updateAfterNPoints.load();
    if (outputPointsSinceDraw < every || suppressPlotUpdates.load() != 0) return;
    DWORD now = 0;
    if (every == 1) {
        now = StopwatchMilliseconds();
        if (static_cast<DWORD>(now - lastDrawTime) < 20) return;
    }
    PlotManagerDrawLastPoints(plots, outputPointsSinceDraw + 1);
    outputPointsSinceDraw = 0;
    lastDrawTime = now;
}
