// The stored runs of a model.

#include <mutex>

#include "base/SimulatorLanguage.h"
#include "model/Model.h"
#include "model/ModelMessages.h"
#include "model/Variable.h"
#include "plot/PlotManagerTable.h"

int Model::RefuseRunOperation() {
    GetLog().LogError(SimulatorMessage(L"SimulationStillRunningStopFirst", L"Simulation Still running: Stop simulation first.")
                 .c_str());
    return 0;
}

void Model::FinishRunOperation(SimulationLock& lock) {
    lock.Unlock();
    PostWithRetries(ModelMessageId(ModelMessage::PlotManagerDraw), 0, 0, 0);
}

int Model::CreateNewRun() {
    SimulationLock lock;
    if (!TryLockWhenIdle(SIMULATION_LOCK_SOURCE, lock)) return RefuseRunOperation();
    runState.store(kRunIdle);
    const int plots = PlotManagerHandle();
    PlotManagerCreateNewRun(plots);
    PlotManagerRecalculateAxisRanges(plots);
    if (distributeCurvesAtEnd == 1) PlotManagerToggleCurveDistribution(plots);
    FinishRunOperation(lock);
    return 1;
}

namespace {

// The variables' minimum and maximum tracking starts again.
void RestartMinMax(const VariableList* lists, int count) {
    for (int l = 0; l < count; ++l) {
        for (int i = 0; i < lists[l].GetCount(); ++i) lists[l][i]->ResetMinMax();
    }
}

}  // namespace

int Model::ClearLastRun() {
    SimulationLock lock;
    if (!TryLockWhenIdle(SIMULATION_LOCK_SOURCE, lock)) return RefuseRunOperation();
    RestartMinMax(variables.AllLists(), kVariableListCount);
    runState.store(kRunIdle);
    const int plots = PlotManagerHandle();
    PlotManagerClearLastRun(plots);
    PlotManagerRecalculateAxisRanges(plots);
    if (distributeCurvesAtEnd == 1) PlotManagerToggleCurveDistribution(plots);
    // The replay clock plays over the newest run that is left.
    replay.DropClockTimes();
    FinishRunOperation(lock);
    return 1;
}

int Model::ClearPreviousRuns() {
    SimulationLock lock;
    if (!TryLockWhenIdle(SIMULATION_LOCK_SOURCE, lock)) return RefuseRunOperation();
    PlotManagerClearPreviousRuns(PlotManagerHandle());
    FinishRunOperation(lock);
    return 1;
}

int Model::ClearAllRuns() {
    SimulationLock lock;
    if (!TryLockWhenIdle(SIMULATION_LOCK_SOURCE, lock)) return RefuseRunOperation();
    RestartMinMax(variables.AllLists(), kVariableListCount);
    runState.store(kRunIdle);
    PlotManagerClearAllRuns(PlotManagerHandle());
    // The replay clock plays over the newest run that is left.
    replay.DropClockTimes();
    FinishRunOperation(lock);
    return 1;
}

void Model::DiscardLastRun() {
    runState.store(kRunIdle);
    PlotManagerClearLastRun(PlotManagerHandle());
}

void Model::DiscardLastRunAndDraw() {
    DiscardLastRun();
    PlotManagerDrawAll(PlotManagerHandle());
}

int Model::RemoveVariable(const MyString& name) {
    return variables.RemoveVariableFromLists({kListVariables, kListAutoAdded, kListImportVariables},
                                   [&name](Variable& variable) { return variable.HasName(name) != 0; });
}

int Model::RemoveVariableOfStorage(const double* storage) {
    if (!storage) return 0;
    // A storage is one variable's own.
    return variables.RemoveVariableFromLists(
        {kListAutoAdded, kListImportVariables},
        [storage](Variable& variable) { return variable.GetValueStorage() == storage; }, true);
}

void Model::OnPlotManagerDraw(WPARAM, LPARAM) { RedrawAllPlots(); }

void Model::RedrawAllPlots() {
    SimulationLock lock;
    if (!TryLockWhenIdle(SIMULATION_LOCK_SOURCE, lock)) return;
    PlotManagerDrawAll(PlotManagerHandle());
}
