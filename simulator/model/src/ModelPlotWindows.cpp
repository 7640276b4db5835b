// The plot panels of a model as the model keeps them: the structural
// operations on panels that the exports and the panel windows ask for, the
// stored panel rectangles, the queries, and the replay clock as the panel
// windows show it. The windows themselves are the views'
// (views/ModelViews.h).

#include <algorithm>
#include <vector>

#include "animation/PlaybackClock.h"
#include "engine/Simulator.h"
#include "model/Model.h"
#include "model/ModelPlots.h"
#include "model/ModelMessages.h"
#include "model/ModelServices.h"
#include "model/ModelWindows.h"
#include "model/Variable.h"
#include "platform/winapi.h"
#include "plot/GraphPlot.h"
#include "plot/PlotManager.h"
#include "plot/PlotManagerTable.h"
#include "plot/PlotPanel.h"

namespace {

// The model's plot manager if it is still the one of its handle.
PlotManager* ManagerOf(const Model& model) { return GetPlotManager(model.GetPlotManagerIndex()); }

}  // namespace

// ---- Structural operations ----



int Model::DeletePlotPanel(int panelId) {
    SimulationLock lock;
    // The result tells three cases apart: -1 when the lock or the manager is not to be had, 0 when
    // the manager deletes nothing, 1 when the panel is gone.
    if (!TryLockWhenIdle(SIMULATION_LOCK_SOURCE, lock)) return -1;
    PlotManager* manager = ManagerOf(*this);
    if (!manager) return -1;
    // The multiple run forgets the panel's histograms (shown or not) before
    // they go with the panel, so no result list stays bound to a dead plot.
    if (PlotPanel* panel = manager->GetPlotPanelById(panelId)) {
        // The ids are gathered completely before the first histogram is cleared, so clearing
        // cannot disturb the numbering that the walk over the panel relies on.
        std::vector<int> histograms;
        for (int n = 0;; ++n) {
            Plot* plot = panel->GetNthPlotOfType(n, kHistogramType, 0);
            if (!plot) break;
            histograms.push_back(plot->GetPlotId());
        }
        CMultipleRun* run = GetMultipleRun();
        auto clear = GetModelServices().clearMultipleRunHistogram;
        if (run && clear)
            for (int plotId : histograms) clear(run, -1, plotId);
    }
    const int result = manager->DeletePlotPanel(panelId) ? 1 : 0;
    if (result == 1) {
        // The stored rectangle and the window go only after the manager has deleted the panel;
        // after a failed deletion both stay. The refresh below runs in either case.
        plots.DeletePlotPanelWindowRectangle(panelId);
        Windows().RemovePlotWindow(panelId);
    }
    Windows().RefreshPlotWindows(-1);
    return result;
}

// Returns the new panel's id, or -1 if the type is kAnyPlotType, which selects plots in queries
// and names no kind to create, or if the lock or the manager is missing.
int ModelPlots::CreatePlotPanelWithPlot(int plotType) {
    if (plotType == kAnyPlotType) return -1;
    SimulationLock lock;
    if (!model.TryLockWhenIdle(SIMULATION_LOCK_SOURCE, lock)) return -1;
    PlotManager* manager = ManagerOf(model);
    if (!manager) return -1;
    const int panelId = manager->CreatePlotPanelWithPlot(plotType);
    // Only a graph plot is filled at once with the model's plot variables; panels of other types
    // are left as the manager creates them. AsGraphPlot is tested before the cast, so a plot of
    // another class is never treated as a graph plot.
    if (panelId >= 0 && plotType == kGraphPlotType) {
        if (PlotPanel* panel = manager->GetPlotPanelById(panelId))
            if (Plot* plot = panel->GetNthPlotOfType(0, kAnyPlotType, 0))
                if (plot->AsGraphPlot()) FillWithPlotVariables(static_cast<GraphPlot*>(plot->AsGraphPlot()));
    }
    // A new window takes the middle third of the primary monitor.
    MyRect monitor;
    auto monitorRect = GetModelServices().primaryMonitorRect;
    // These plain fractions remain if the monitor's size cannot be had. On a monitor of 1920 by
    // 1080 at the origin the rectangle becomes 633.6, 356.4 to 1286.4, 723.6.
    MyRect rect(0.33, 0.33, 0.67, 0.67);
    if (monitorRect && monitorRect(&monitor)) {
        const double width = monitor.right - monitor.left;
        const double height = monitor.bottom - monitor.top;
        rect = MyRect(monitor.left + 0.33 * width, monitor.top + 0.33 * height, monitor.left + 0.67 * width,
                      monitor.top + 0.67 * height);
    }
    // A failed creation has no panel under this id, so no rectangle is stored and the manager's
    // result is returned as it came.
    if (manager->GetPlotPanelById(panelId)) SetPlotPanelWindowRectangle(panelId, rect);
    return panelId;
}


// ---- Stored panel rectangles ----

int ModelPlots::SetPlotPanelWindowRectangle(int panelId, const MyRect& rect) {
    // A rectangle is taken only for a panel that exists now. The check comes before the mutex,
    // which guards just the list.
    PlotManager* manager = ManagerOf(model);
    if (!manager || !manager->GetPlotPanelById(panelId)) return 0;
    std::lock_guard<std::mutex> guard(panelRectangleMutex);
    // An existing entry is overwritten in place, so repeated calls for one panel do not lengthen
    // the list.
    for (PlotPanelRectangle& entry : panelRectangles)
        if (entry.panelId == panelId) {
            entry.rect = rect;
            return 1;
        }
    panelRectangles.push_back(PlotPanelRectangle{rect, panelId});
    return 1;
}

int ModelPlots::GetPlotPanelWindowRectangle(int panelId, MyRect& rect) const {
    // On 0 the caller's rectangle is left untouched, so it may hold a default beforehand.
    std::lock_guard<std::mutex> guard(panelRectangleMutex);
    for (const PlotPanelRectangle& entry : panelRectangles)
        if (entry.panelId == panelId) {
            rect = entry.rect;
            return 1;
        }
    return 0;
}

int ModelPlots::GetNthPlotPanelWindowRectangle(int n, MyRect& rect) const {
    PlotManager* manager = ManagerOf(model);
    PlotPanel* panel = manager ? manager->GetNthPlotPanel(n, 1) : nullptr;
    // The mutex is not locked here because the called method locks it, and a std::mutex must not
    // be locked twice by one thread.
    return panel ? GetPlotPanelWindowRectangle(panel->GetPlotPanelId(), rect) : 0;
}

int ModelPlots::DeletePlotPanelWindowRectangle(int panelId) {
    std::lock_guard<std::mutex> guard(panelRectangleMutex);
    auto found = std::find_if(panelRectangles.begin(), panelRectangles.end(),
                              [&](const PlotPanelRectangle& entry) { return entry.panelId == panelId; });
    // A panel without a stored rectangle gives 0 and changes nothing.
    if (found == panelRectangles.end()) return 0;
    panelRectangles.erase(found);
    return 1;
}

int ModelPlots::DeletePlotPanelWindowRectangles() {
    std::lock_guard<std::mutex> guard(panelRectangleMutex);
    panelRectangles.clear();
    return 1;
}

// ---- Queries ----

int ModelPlots::GetWindowRectangleForPlotPanel(int panelId, MyRect& rect) {
    // Reads the panel's own rectangle, not the stored list. The result 1 means that the lock was
    // obtained; for an unknown panel it is still 1 and the rectangle stays as passed in.
    SimulationLock lock;
    if (!model.TryLockWhenIdle(SIMULATION_LOCK_SOURCE, lock)) return 0;
    PlotManager* manager = ManagerOf(model);
    if (PlotPanel* panel = manager ? manager->GetPlotPanelById(panelId) : nullptr) panel->GetRect(rect);
    return 1;
}

int ModelPlots::GetNthPlotPanelId(int n, int visibleOnly) {
    SimulationLock lock;
    // A refused lock gives 0, a missing manager or panel gives -1.
    if (!model.TryLockWhenIdle(SIMULATION_LOCK_SOURCE, lock)) return 0;
    PlotManager* manager = ManagerOf(model);
    PlotPanel* panel = manager ? manager->GetNthPlotPanel(n, visibleOnly) : nullptr;
    return panel ? panel->GetPlotPanelId() : -1;
}

int ModelPlots::PlotPanelContains3DPlot(int panelId) {
    SimulationLock lock;
    // Here -1 means that the question could not be answered because the lock was refused; a
    // negative panel id or a missing manager counts as no 3D plot.
    if (!model.TryLockWhenIdle(SIMULATION_LOCK_SOURCE, lock)) return -1;
    PlotManager* manager = ManagerOf(model);
    return manager && panelId >= 0 ? manager->PlotPanelContainsGLPlot(panelId) : 0;
}

int ModelPlots::PlotPanelCanOpen(int panelId) {
    SimulationLock lock;
    if (!model.TryLockWhenIdle(SIMULATION_LOCK_SOURCE, lock)) return 0;
    PlotManager* manager = ManagerOf(model);
    return manager && manager->GetPlotPanelById(panelId) ? 1 : 0;
}

int ModelPlots::GetNthPlotFromPlotPanel(int panelId, int n) {
    SimulationLock lock;
    if (!model.TryLockWhenIdle(SIMULATION_LOCK_SOURCE, lock)) return -1;
    PlotManager* manager = ManagerOf(model);
    PlotPanel* panel = manager ? manager->GetPlotPanelById(panelId) : nullptr;
    // The index counts plots of every type in the panel, so callers can walk n upward from 0 until
    // -1 comes back.
    Plot* plot = panel ? panel->GetNthPlotOfType(n, kAnyPlotType, 0) : nullptr;
    return plot ? plot->GetPlotId() : -1;
}

int ModelPlots::GetPlotTitle(int panelId, int plotId, MyString& title) {
    SimulationLock lock;
    if (!model.TryLockWhenIdle(SIMULATION_LOCK_SOURCE, lock)) return 0;
    PlotManager* manager = ManagerOf(model);
    PlotPanel* panel = manager ? manager->GetPlotPanelById(panelId) : nullptr;
    // The plot is searched within the given panel, so a plot id belonging to another panel gives 0
    // and leaves the title untouched.
    Plot* plot = panel ? panel->GetPlotById(plotId) : nullptr;
    if (!plot) return 0;
    plot->GetTitle(title);
    return 1;
}

// ---- Drawing ----

void ModelPlots::DrawPlot(int plotId) {
    SimulationLock lock;
    // Waits for the lock for a limited time instead of requiring an idle model, so a plot can be
    // drawn during a run whenever the run lets go of the lock. On a timeout this drawing is
    // dropped.
    if (!lock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutDraw)) return;
    PlotManagerDrawPlot(model.GetPlotManagerIndex(), plotId);
}




// ---- Runs and 3D requests of the panel windows ----

void Model::ClearVariableRuns() {
    // Without tracked values the minima and maxima are left alone.
    if (!valuesTracked) return;
    for (int list : {kListVariables, kListIndependentStates, kListIndependentRates, kListDependentStates,
                     kListDependentRates, kListAlgebraicLoopInputs, kListAlgebraicLoopOutputs, kListConstraintInputs,
                     kListConstraintOutputs, kListImportVariables, kListExportVariables, kListConstants,
                     kListInitials}) {
        for (int i = 0; i < variables.List(list).GetCount(); ++i)
            if (Variable* variable = variables.List(list)[i]) variable->ResetMinMax();
    }
}

// The run is ended before the initialization is reset, both within one access to the simulator.
void Model::EndRunAndResetSimulator() {
    WithSimulator([](Simulator& simulator) {
        simulator.EndRun();
        simulator.ResetInitialization();
    });
}

// Judges by the time variable alone: data is present if run 0, the newest, holds at least one
// point. A lock timeout also gives 0.
int ModelPlots::GetPlotDataPresent() const {
    // A run appends to the data under the simulation lock.
    SimulationLock lock;
    if (!lock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutDraw)) return 0;
    std::shared_ptr<PlotManager> manager = model.HeldPlotManager();
    if (!manager) return 0;
    VariableData* time = manager->FindVariableData(L"time");
    // The run count is tested first, so run 0 is requested only if there is one.
    if (!time || time->GetRunCount() == 0) return 0;
    const auto* newest = time->GetRun(0);
    return newest && newest->GetCount() > 0 ? 1 : 0;
}

int ModelPlots::GetNthPlotId(int n) {
    SimulationLock lock;
    if (!model.TryLockWhenIdle(SIMULATION_LOCK_SOURCE, lock)) return 0;
    std::shared_ptr<PlotManager> manager = model.HeldPlotManager();
    if (!manager) return -1;
    // Counts graph plots across the whole manager rather than within a panel.
    Plot* plot = manager->GetNthGraphPlot(n, 0);
    return plot ? manager->GetPlotIdOf(plot) : -1;
}

// Returns a copy made under the mutex, so the caller can go through it without a lock while the
// list changes.
std::vector<PlotPanelRectangle> ModelPlots::GetPlotPanelRectangles() const {
    std::lock_guard<std::mutex> guard(panelRectangleMutex);
    return panelRectangles;
}

void ModelPlots::AddPlotPanelRectangles(const std::vector<PlotPanelRectangle>& rectangles) {
    std::lock_guard<std::mutex> guard(panelRectangleMutex);
    // Entries are appended without a check against panels or earlier entries. If a panel id is
    // already in the list, lookups keep finding the earlier entry, since they stop at the first
    // match.
    panelRectangles.insert(panelRectangles.end(), rectangles.begin(), rectangles.end());
}
