// What a model does to its plots for the plot windows and the plot exports:
// zooming, clicks and pans, distributing curves, the numerical-values cross,
// and new plots filled with the model's plot variables.

#include "base/SimulatorLanguage.h"
#include "model/Model.h"
#include "model/ModelServices.h"
#include "model/ModelWindows.h"
#include "plot/Axis.h"
#include "plot/Curve.h"
#include "plot/GraphPlot.h"
#include "plot/PlotManager.h"
#include "plot/PlotManagerTable.h"
#include "plot/PlotPanel.h"

namespace {

// The lists whose plot variables fill a new graph plot, in this order.
const int kInterestingLists[] = {
    kListVariables,           kListExportVariables,  kListImportVariables,  kListIndependentStates,
    kListIndependentRates,    kListDependentStates,  kListDependentRates,   kListAlgebraicLoopInputs,
    kListAlgebraicLoopOutputs, kListConstraintInputs, kListConstraintOutputs, kListL,
};

}  // namespace

// ---- Drags and zoom ----

void Model::GraphPlotDrag(int, int, int) {
    SimulationLock lock;
    lock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutDraw);
}

void Model::GraphPlotDragWithPoint(int, int, int, int, int) {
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
    model.SetExperimentDirty();
}

PlotPanel* PlotPanelOfHandle(int handle, int panelId) {
    PlotManager* manager = GetPlotManager(handle);
    return manager ? manager->GetPlotPanelById(panelId) : nullptr;
}

}  // namespace

void Model::ZoomInArea(int plotId, int left, int top, int right, int bottom) {
    ZoomUnderDrawLock(*this, [&](int handle) { PlotManagerZoomInArea(handle, plotId, left, top, right, bottom); });
}

void Model::ZoomOut(int plotId) {
    ZoomUnderDrawLock(*this, [&](int handle) { PlotManagerZoomOut(handle, plotId); });
}

void Model::ZoomNormal(int plotId) {
    ZoomUnderDrawLock(*this, [&](int handle) { PlotManagerZoomNormal(handle, plotId); });
}

void Model::ZoomInPlotPanel(int panelId) {
    ZoomUnderDrawLock(*this, [&](int handle) {
        if (PlotPanel* panel = PlotPanelOfHandle(handle, panelId)) panel->ZoomInArea(MyRect(-1, -1, -1, -1), nullptr);
    });
}

void Model::ZoomOutPlotPanel(int panelId) {
    ZoomUnderDrawLock(*this, [&](int handle) {
        if (PlotPanel* panel = PlotPanelOfHandle(handle, panelId)) panel->ZoomOut(nullptr);
    });
}

void Model::ZoomNormalPlotPanel(int panelId) {
    ZoomUnderDrawLock(*this, [&](int handle) {
        if (PlotPanel* panel = PlotPanelOfHandle(handle, panelId)) panel->ZoomNormal(nullptr);
    });
}

void Model::PlotClick(int plotId, int x, int y) {
    SimulationLock lock;
    if (!lock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutDraw)) return;
    PlotManager* manager = GetPlotManager(GetPlotManagerIndex());
    Plot* plot = manager ? manager->GetPlotById(plotId) : nullptr;
    if (!plot) return;
    plot->OnMouseMove(x, y);
    if (PlotPanel* panel = plot->GetPlotPanel()) {
        panel->Draw();
    } else {
        plot->DrawToWindow(1);
    }
}

void Model::SetPlotRange(int panelId, int plotId, int a, int b, int c, int d) {
    SimulationLock lock;
    if (!lock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutDraw)) return;
    PlotManager* manager = GetPlotManager(GetPlotManagerIndex());
    PlotPanel* panel = manager ? manager->GetPlotPanelById(panelId) : nullptr;
    GraphPlot* plot = manager ? ToGraphPlot(manager->GetPlotById(plotId)) : nullptr;
    if (!panel || !plot) return;
    panel->Pan(a, b, c, d, plot);
    panel->Draw();
}

void Model::DistributeCurves(int panelId) {
    SimulationLock lock;
    if (!lock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutRun)) return;
    if (PlotManagerArrangePlotPanel(GetPlotManagerIndex(), panelId)) {
        Windows().RefreshPlotWindowsOfPanel(panelId);
        SetExperimentDirty();
    } else {
        GetLog().Log(SimulatorMessage(L"DistributeCurvesNotPossible",
                             L"Distribute curves not possible: Maybe shared y-axis is enabled?")
                .c_str(),
            kModelLogInformation);
    }
}

void Model::ShowPlotValuesAt(int plotId, int x, int y) {
    PlotManager* manager = GetPlotManager(GetPlotManagerIndex());
    Plot* plot = manager ? manager->GetPlotById(plotId) : nullptr;
    if (!plot) return;
    if (GraphPlot* graph = ToGraphPlot(plot)) {
        MyPoint point(x, y);
        if (graph->IsInPlotArea(&point, 0)) {
            if (auto cross = GetModelServices().drawNumericalValuesCross)
                cross(GetModelIndex(), graph->GetWindowHandle(), plotId, x, y);
        } else {
            PostPlotSpecsDialog(graph, -1, 0);
        }
    } else if (plot->AsGLPlot()) {
        PostGLPlotSpecsDialog(plot);
    }
}

// ---- New plots ----

void Model::FillWithPlotVariables(GraphPlot* plot) {
    const int handle = GetPlotManagerIndex();
    double factor = 1.0;
    double* time = FindValuePointer(builtInNames[0], &factor);
    if (!time) return;
    int added = 0;
    for (int list : kInterestingLists) added |= AddPlotVariablesOfList(plot, variableLists[list]);
    ConnectVariables(1);
    const int curve = added && plot->GetCurve(0) ? plot->GetCurve(0)->GetId() : plot->AddCurve();
    if (curve >= 0) {
        PlotManagerSetXVariable(handle, plot->GetPlotId(), curve, builtInNames[0].GetString(), time, factor);
        PlotManagerSetXAxisScaling(handle, plot->GetPlotId(), curve, 3);
    }
    PlotManagerRecalculateAxisRanges(handle);
    if (distributeCurvesAtEnd == 1) PlotManagerToggleCurveDistribution(handle);
    PlotManagerDrawPlot(handle, plot->GetPlotId());
}

int Model::PlotInterestingVariables(int id) {
    SimulationLock lock;
    if (!TryLockWhenIdle(SIMULATION_LOCK_SOURCE, lock)) return -1;
    PlotManager* manager = GetPlotManager(GetPlotManagerIndex());
    if (!manager) return -1;
    GraphPlot* plot = nullptr;
    if (id < 0) {
        const int panelId = manager->CreatePlotPanelWithPlot(kGraphPlotType);
        PlotPanel* panel = manager->GetPlotPanelById(panelId);
        plot = panel ? ToGraphPlot(panel->GetNthPlotOfType(0, kAnyPlotType, 0)) : nullptr;
    } else {
        plot = manager->CreateGraphPlot(id);
    }
    if (!plot) return -1;
    SetExperimentDirty();
    SetPlotTitleWithPlotManager(GetPlotManagerIndex(), plot->GetPlotId(), GetModelName().GetString());
    FillWithPlotVariables(plot);
    return plot->GetPlotId();
}

int Model::CreateFFTPlot(int panelId) {
    SimulationLock lock;
    if (!TryLockWhenIdle(SIMULATION_LOCK_SOURCE, lock)) return -1;
    const int handle = GetPlotManagerIndex();
    PlotManager* manager = GetPlotManager(handle);
    if (!manager) return -1;
    GraphPlot* plot = nullptr;
    if (panelId < 0) {
        const int made = manager->CreatePlotPanelWithPlot(kFFTPlotType);
        PlotPanel* panel = manager->GetPlotPanelById(made);
        plot = panel ? ToGraphPlot(panel->GetNthPlotOfType(0, kAnyPlotType, 0)) : nullptr;
    } else {
        plot = ToGraphPlot(manager->CreateFFTPlot(panelId));
    }
    if (!plot) return -1;
    SetExperimentDirty();
    SetPlotTitleWithPlotManager(handle, plot->GetPlotId(), L"FFT");
    double factor = 1.0;
    if (double* time = FindValuePointer(builtInNames[0], &factor)) {
        const int curve = plot->AddCurve();
        if (curve >= 0) {
            PlotManagerSetXVariable(handle, plot->GetPlotId(), curve, builtInNames[0].GetString(), time, factor);
            PlotManagerSetXAxisScaling(handle, plot->GetPlotId(), curve, 3);
        }
        PlotManagerRecalculateAxisRanges(handle);
        if (distributeCurvesAtEnd == 1) PlotManagerToggleCurveDistribution(handle);
        PlotManagerDrawPlot(handle, plot->GetPlotId());
    }
    return plot->GetPlotId();
}

