// What a run does with the model's variables and outputs: the
// initialisation of a fresh run, the computed values at its start, the
// extremes and checks after each step, and the storing of output points
// with the drawing cadence. The run's path itself is ModelRunControl.cpp.

#include "base/SimulatorLanguage.h"
#include "engine/Simulator.h"
#include "model/BreakPoint.h"
#include "model/ExportData.h"
#include "model/Model.h"
#include "model/Variable.h"
#include "plot/PlotManagerTable.h"

namespace {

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

// ---- A fresh run ----

int Model::InitializeModel() {
    const int state = runState.load();
    if (state != kRunIdle && state != kRunFinished) return 1;
    stopRequested.store(0);
    activeRun.outputPointsTotal.store(0);
    activeRun.outputPointsSinceDraw = 0;
    activeRun.elapsedRunTime.store(0);
    GetLog().ResetLogCounts();
    if (multipleRunBusy.load() == 0) activeRun.runStartTick = ::timeGetTime();
    const bool warp = GetInWarpMode() != 0;
    ApplyClearVarsAtStart();
    if (valuesTracked) {
        for (int list : kExtremesLists) {
            for (int i = 0; i < variables.List(list).GetCount(); ++i) variables.List(list)[i]->ResetMinMax();
        }
    }
    {
        SimulationLock lock;
        if (lock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutIdleEdit) && !IsBusy()) valuesTracked = warp ? 0 : 1;
    }
    if (!InitializeSimulator()) return 0;
    if (const double* time = SimulationTime()) activeRun.lastOutputTime.store(*time);
    UpdateVariableExtremes();
    if (newRunPerRun == 1) PlotManagerCreateNewRun(PlotManagerHandle());
    ConnectVariables(0);
    StoreOutputPoint(1);
    runState.store(kRunRunning);
    breakPoints.LoadPendingBreakPoints();
    for (int i = 0; i < breakPoints.GetBreakPointCount(); ++i) breakPoints.GetBreakPoint(i)->ResetCounter();
    return 1;
}

void Model::RegisterStateVariables() {
    WithSimulator([&](Simulator& simulator) {
        simulator.ClearStateVariables();
        for (int list : kStateLists) {
            for (int i = 0; i < variables.List(list).GetCount(); ++i) {
                Variable* variable = variables.List(list)[i];
                if (variable->GetValueStorage())
                    simulator.AddStateVariable(variable->GetValueStorage(), variable->GetSize());
            }
        }
    });
}

int Model::InitializeSimulator() {
    if (simulatorIndex.load() < 0) return 0;
    RegisterStateVariables();
    return WithSimulator(0, [](Simulator& simulator) { return simulator.InitializeRun(); });
}

int Model::IsSimulatorInitialized() {
    return WithSimulator(0, [](Simulator& simulator) { return simulator.IsInitialized(); });
}

void Model::ClearComputedValues() {
    for (int list : kClearedLists) {
        for (int i = 0; i < variables.List(list).GetCount(); ++i) variables.List(list)[i]->ClearValues();
    }
}

void Model::ApplyClearVarsAtStart() {
    switch (modelSettings.GetClearVarsAtStart()) {
        case 0:
            SetComputedValuesUndefined();
            break;
        case 1:
            ClearComputedValues();
            break;
        default:
            break;
    }
}

void Model::SetComputedValuesUndefined() {
    if (GetInWarpMode() != 0) return;
    for (int list : kUndefinedLists) {
        for (int i = 0; i < variables.List(list).GetCount(); ++i) variables.List(list)[i]->SetValuesUndefined();
    }
    for (int list : kRearmedLists) {
        for (int i = 0; i < variables.List(list).GetCount(); ++i) variables.List(list)[i]->SetLargeValueWarned(0);
    }
}

void Model::UpdateVariableExtremes() {
    if (!valuesTracked) return;
    for (int list : kExtremesLists) {
        for (int i = 0; i < variables.List(list).GetCount(); ++i) variables.List(list)[i]->UpdateMinMax();
    }
}

int Model::CheckRunStart() {
    if (GetInWarpMode() != 0) return 0;
    for (int list : kLargeValueLists) {
        for (int i = 0; i < variables.List(list).GetCount(); ++i) {
            Variable* variable = variables.List(list)[i];
            if (!variable->GetValueStorage() || variable->GetArithmeticType() != kArithmeticReal) continue;
            if (variable->GetLargeValueWarned() || !variable->ExceedsMagnitude(1e30)) continue;
            MyString name;
            variable->GetName(name);
            MyString text;
            text.Format(SimulatorMessage(L"VariableIsVeryLarge", L"Variable \"%s\" has become very large").c_str(),
                        name.GetString());
            GetLog().LogWarning(text.GetString());
            variable->SetLargeValueWarned(1);
        }
    }
    // In list order; the first that fires ends the check, so later ones do
    // not count this point.
    for (int i = 0; i < breakPoints.GetBreakPointCount(); ++i) {
        if (breakPoints.GetBreakPoint(i)->Check()) return 1;
    }
    return 0;
}

// ---- Output points ----

void Model::StoreOutputPoint(int draw) {
    const int plots = PlotManagerHandle();
    PlotManagerStoreOutputPoint(plots);
    if (exportData) exportData->WriteOutputLine();
    scripting.GetLoggedVariables().StoreValues();
    scripting.GetMonitoredVariables().StoreValues();
    if (const double* time = SimulationTime()) activeRun.lastOutputTime.store(*time);
    activeRun.outputPointsTotal.fetch_add(1);
    ++activeRun.outputPointsSinceDraw;
    if (!draw) return;
    const int every = modelSettings.GetUpdateAfterNPoints();
    if (activeRun.outputPointsSinceDraw < every || activeRun.suppressPlotUpdates.load() != 0) return;
    uint64_t now = 0;
    if (every == 1) {
        now = activeRun.StopwatchMilliseconds();
        if (now - activeRun.lastDrawTime < 20) return;
    }
    PlotManagerDrawLastPoints(plots, activeRun.outputPointsSinceDraw + 1);
    activeRun.outputPointsSinceDraw = 0;
    activeRun.lastDrawTime = now;
}
