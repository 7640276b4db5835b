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
    RestartMinMax(variableLists, kVariableListCount);
    runState.store(kRunIdle);
    const int plots = PlotManagerHandle();
    PlotManagerClearLastRun(plots);
    PlotManagerRecalculateAxisRanges(plots);
    if (distributeCurvesAtEnd == 1) PlotManagerToggleCurveDistribution(plots);
    // The replay clock plays over the newest run that is left.
    if (replayClock) BindReplayClock();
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
    RestartMinMax(variableLists, kVariableListCount);
    runState.store(kRunIdle);
    PlotManagerClearAllRuns(PlotManagerHandle());
    // The replay clock plays over the newest run that is left.
    if (replayClock) BindReplayClock();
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

int Model::RemoveVariableFromLists(std::initializer_list<int> lists, const std::function<bool(Variable&)>& matches) {
    for (int list : lists) {
        VariableList& variables = variableLists[list];
        for (int i = 0; i < variables.GetCount(); ++i) {
            if (!matches(*variables[i])) continue;
            // Favourite and probe entries stand for the variable: they go first.
            for (auto& entries : entryLists) {
                for (int e = entries.GetCount() - 1; e >= 0; --e) {
                    if (entries[e]->GetRootVariable() == variables[i]) {
                        delete entries[e];
                        entries.RemoveAt(e);
                    }
                }
            }
            {
                std::lock_guard<std::mutex> lookup(lookupMutex);
                lookupCache = VariableLookupCache();
            }
            delete variables[i];
            variables.RemoveAt(i);
            return 1;
        }
    }
    return 0;
}

int Model::RemoveVariable(const MyString& name) {
    return RemoveVariableFromLists({kListVariables, kListAutoAdded, kListImportVariables},
                                   [&name](Variable& variable) { return variable.HasName(name) != 0; });
}

int Model::RemoveVariableOfStorage(const double* storage) {
    if (!storage) return 0;
    return RemoveVariableFromLists({kListAutoAdded, kListImportVariables},
                                   [storage](Variable& variable) { return variable.GetValueStorage() == storage; });
}

void Model::OnPlotManagerDraw(WPARAM, LPARAM) { RedrawAllPlots(); }

void Model::RedrawAllPlots() {
    SimulationLock lock;
    if (!TryLockWhenIdle(SIMULATION_LOCK_SOURCE, lock)) return;
    PlotManagerDrawAll(PlotManagerHandle());
}
