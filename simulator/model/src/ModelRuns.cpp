// The stored runs of a model.

#include <mutex>

#include "base/SimulatorLanguage.h"
#include "model/LoggedVariables.h"
#include "model/Model.h"
#include "model/ModelScripting.h"
#include "model/ModelStoredRuns.h"
#include "model/ModelMessages.h"
#include "model/Variable.h"
#include "plot/PlotManagerTable.h"

// Logs why a run operation was turned down and returns 0, so that callers can hand the failure
// straight back in their own return statement.
int ModelStoredRuns::RefuseRunOperation() {
    model.GetLog().LogError(SimulatorMessage(L"SimulationStillRunningStopFirst", L"Simulation Still running: Stop simulation first.")
                 .c_str());
    return 0;
}

// The lock goes before the message is posted, because the redraw takes the lock itself and gives
// up when it can't get it. Callers must have finished changing the plots and the model by this
// point.
void ModelStoredRuns::FinishRunOperation(SimulationLock& lock) {
    lock.Unlock();
    model.PostWithRetries(ModelMessageId(ModelMessage::PlotManagerDraw), 0, 0, 0);
}

// Refused with 0 while the model can't be locked idle.
int ModelStoredRuns::CreateNewRun() {
    SimulationLock lock;
    if (!model.TryLockWhenIdle(SIMULATION_LOCK_SOURCE, lock)) return RefuseRunOperation();
    // InitializeModel initialises only from the idle or finished state and returns early from
    // others. Going back to idle therefore makes the next start a fresh run, also after a stopped
    // one.
    model.runState.store(kRunIdle);
    const int plots = model.PlotManagerHandle();
    PlotManagerCreateNewRun(plots);
    PlotManagerRecalculateAxisRanges(plots);
    if (model.Settings().GetDistributeCurvesAtEnd() == 1) PlotManagerToggleCurveDistribution(plots);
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

// Besides the plots' newest run, this drops what was derived from it: the extremes of the
// variables in all lists, the run state and the replay clock's times. All of it happens under one
// lock, and the redraw is only posted.
int ModelStoredRuns::ClearLastRun() {
    SimulationLock lock;
    if (!model.TryLockWhenIdle(SIMULATION_LOCK_SOURCE, lock)) return RefuseRunOperation();
    RestartMinMax(model.variables.AllLists(), kVariableListCount);
    model.runState.store(kRunIdle);
    const int plots = model.PlotManagerHandle();
    PlotManagerClearLastRun(plots);
    PlotManagerRecalculateAxisRanges(plots);
    if (model.Settings().GetDistributeCurvesAtEnd() == 1) PlotManagerToggleCurveDistribution(plots);
    // The replay clock plays over the newest run that is left.
    model.replay.DropClockTimes();
    FinishRunOperation(lock);
    return 1;
}

// The newest run stays, so the run state, the extremes and the replay clock, which belong to it,
// are left alone.
int ModelStoredRuns::ClearPreviousRuns() {
    SimulationLock lock;
    if (!model.TryLockWhenIdle(SIMULATION_LOCK_SOURCE, lock)) return RefuseRunOperation();
    PlotManagerClearPreviousRuns(model.PlotManagerHandle());
    FinishRunOperation(lock);
    return 1;
}

// Same resets as ClearLastRun, but with no run left there are no axis ranges to recalculate and no
// curves to distribute.
int ModelStoredRuns::ClearAllRuns() {
    SimulationLock lock;
    if (!model.TryLockWhenIdle(SIMULATION_LOCK_SOURCE, lock)) return RefuseRunOperation();
    RestartMinMax(model.variables.AllLists(), kVariableListCount);
    model.runState.store(kRunIdle);
    PlotManagerClearAllRuns(model.PlotManagerHandle());
    // The replay clock plays over the newest run that is left.
    model.replay.DropClockTimes();
    FinishRunOperation(lock);
    return 1;
}

// The bare removal for callers that handle locking and drawing themselves: it takes no lock, posts
// no redraw and leaves the extremes and the replay clock as they are.
void ModelStoredRuns::DiscardLastRun() {
    model.runState.store(kRunIdle);
    PlotManagerClearLastRun(model.PlotManagerHandle());
}

void ModelStoredRuns::DiscardLastRunAndDraw() {
    DiscardLastRun();
    PlotManagerDrawAll(model.PlotManagerHandle());
}

// Used as the match test of the removals below, with a side effect: on a match it first cuts the
// references to the variable, then returns true to have it removed. It must therefore not be
// called merely to ask whether a variable matches.
bool ModelStoredRuns::Removing(Variable& variable, bool matches) {
    // The variable that matches is deleted next: no breakpoint may keep it,
    // no logged or monitored entry read its values.
    if (!matches) return false;
    model.BreakPoints().ForgetVariable(&variable);
    // The number of doubles in the storage, so that entries on single elements are found too: 3
    // rows by 4 columns give 12. A variable with no positive dimensions counts as one value. The
    // cast comes first so that the product is formed in size_t.
    const size_t count = variable.rows > 0 && variable.columns > 0 ? static_cast<size_t>(variable.rows) * variable.columns : 1;
    model.Scripting().GetLoggedVariables().ForgetStorage(variable.GetValueStorage(), count);
    model.Scripting().GetMonitoredVariables().ForgetStorage(variable.GetValueStorage(), count);
    return true;
}

// Matches by name in the three lists given here; variables in other lists are not considered.
int ModelStoredRuns::RemoveVariable(const MyString& name) {
    return model.variables.RemoveVariableFromLists({kListVariables, kListAutoAdded, kListImportVariables},
                                   [&](Variable& variable) { return Removing(variable, variable.HasName(name) != 0); });
}

int ModelStoredRuns::RemoveVariableOfStorage(const double* storage) {
    // Without this test a null storage would match a variable that has no storage yet.
    if (!storage) return 0;
    // A storage is one variable's own.
    return model.variables.RemoveVariableFromLists(
        {kListAutoAdded, kListImportVariables},
        [&](Variable& variable) { return Removing(variable, variable.GetValueStorage() == storage); }, true);
}

void ModelStoredRuns::OnPlotManagerDraw(WPARAM, LPARAM) { RedrawAllPlots(); }

// A redraw that finds the model busy is dropped without a logged error, unlike the run operations,
// which report their refusal.
void ModelStoredRuns::RedrawAllPlots() {
    SimulationLock lock;
    if (!model.TryLockWhenIdle(SIMULATION_LOCK_SOURCE, lock)) return;
    PlotManagerDrawAll(model.PlotManagerHandle());
}

// ---- The model's handlers ----

void Model::OnPlotManagerDraw(WPARAM wParam, LPARAM lParam) { storedRuns.OnPlotManagerDraw(wParam, lParam); }
