// What the plot windows and the plot exports do to a model's plots through
// its views: drags, zooms and the distribution of a panel's curves, which
// models that fill graph plots themselves refine (LinearSystemViews).

#include "base/SimulatorLanguage.h"
#include "model/Model.h"
#include "model/SimulationLock.h"
#include "plot/PlotManager.h"
#include "plot/PlotManagerTable.h"
#include "plot/PlotPanel.h"
#include "views/ModelViews.h"

void ModelViews::GraphPlotDrag(int, int, int) {
    SimulationLock lock;
    lock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutDraw);
}

void ModelViews::GraphPlotDragWithPoint(int, int, int, int, int) {
    SimulationLock lock;
    lock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutDraw);
}

namespace {

// A zoom of the plot windows: under the lock for drawing (also during a
// run); the plot settings have changed even when nothing was found to zoom.
template <class Zoom> void ZoomUnderDrawLock(Model& model, Zoom&& zoom) {
    SimulationLock lock;
    if (!lock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutDraw)) return;
    zoom(model.GetPlotManagerIndex());
    model.Experiment().SetDirty();
}

PlotPanel* PlotPanelOfHandle(int handle, int panelId) {
    PlotManager* manager = GetPlotManager(handle);
    return manager ? manager->GetPlotPanelById(panelId) : nullptr;
}

}  // namespace

void ModelViews::ZoomInArea(int plotId, int left, int top, int right, int bottom) {
    ZoomUnderDrawLock(model, [&](int handle) { PlotManagerZoomInArea(handle, plotId, left, top, right, bottom); });
}

void ModelViews::ZoomOut(int plotId) {
    ZoomUnderDrawLock(model, [&](int handle) { PlotManagerZoomOut(handle, plotId); });
}

void ModelViews::ZoomNormal(int plotId) {
    ZoomUnderDrawLock(model, [&](int handle) { PlotManagerZoomNormal(handle, plotId); });
}

void ModelViews::ZoomInPlotPanel(int panelId) {
    ZoomUnderDrawLock(model, [&](int handle) {
        if (PlotPanel* panel = PlotPanelOfHandle(handle, panelId)) panel->ZoomInArea(MyRect(-1, -1, -1, -1), nullptr);
    });
}

void ModelViews::ZoomOutPlotPanel(int panelId) {
    ZoomUnderDrawLock(model, [&](int handle) {
        if (PlotPanel* panel = PlotPanelOfHandle(handle, panelId)) panel->ZoomOut(nullptr);
    });
}

void ModelViews::ZoomNormalPlotPanel(int panelId) {
    ZoomUnderDrawLock(model, [&](int handle) {
        if (PlotPanel* panel = PlotPanelOfHandle(handle, panelId)) panel->ZoomNormal(nullptr);
    });
}


void ModelViews::DistributeCurves(int panelId) {
    SimulationLock lock;
    if (!lock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutRun)) return;
    if (PlotManagerArrangePlotPanel(model.GetPlotManagerIndex(), panelId)) {
        RefreshPlotWindowsOfPanel(panelId);
        model.Experiment().SetDirty();
    } else {
        model.GetLog().Log(SimulatorMessage(L"DistributeCurvesNotPossible",
                             L"Distribute curves not possible: Maybe shared y-axis is enabled?")
                .c_str(),
            kModelLogInformation);
    }
}

void ModelViews::ClearGraphPlot() {}
