// What a model does to its plots for the plot windows and the plot exports:
// clicks and pans, the numerical-values cross, and new plots filled with the
// model's plot variables. Zooms, drags and the distribution of curves are
// the views' (views/ModelViews.h).

#include "model/Model.h"
#include "model/ModelPlots.h"
#include "model/ModelServices.h"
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

// Hands the position to the plot's own mouse handling and then redraws. A plot that belongs to a
// panel is redrawn through the panel; one without a panel draws itself.
void ModelPlots::PlotClick(int plotId, int x, int y) {
    SimulationLock lock;
    if (!lock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutDraw)) return;
    PlotManager* manager = GetPlotManager(model.GetPlotManagerIndex());
    Plot* plot = manager ? manager->GetPlotById(plotId) : nullptr;
    if (!plot) return;
    plot->OnMouseMove(x, y);
    if (PlotPanel* panel = plot->GetPlotPanel()) {
        panel->Draw();
    } else {
        plot->DrawToWindow(1);
    }
}

// Pans a panel with the four values given, relative to one of its plots. Nothing happens unless
// the panel exists and the id names a graph plot; the redraw must follow the pan to show it.
void ModelPlots::SetPlotRange(int panelId, int plotId, int a, int b, int c, int d) {
    SimulationLock lock;
    if (!lock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutDraw)) return;
    PlotManager* manager = GetPlotManager(model.GetPlotManagerIndex());
    PlotPanel* panel = manager ? manager->GetPlotPanelById(panelId) : nullptr;
    GraphPlot* plot = manager ? ToGraphPlot(manager->GetPlotById(plotId)) : nullptr;
    if (!panel || !plot) return;
    panel->Pan(a, b, c, d, plot);
    panel->Draw();
}

// The position decides what a graph plot does: inside the plot area the values cross is drawn,
// outside it the property dialog is requested. A GL plot gets its dialog wherever the point lies.
void ModelPlots::ShowPlotValuesAt(int plotId, int x, int y) {
    PlotManager* manager = GetPlotManager(model.GetPlotManagerIndex());
    Plot* plot = manager ? manager->GetPlotById(plotId) : nullptr;
    if (!plot) return;
    if (GraphPlot* graph = ToGraphPlot(plot)) {
        MyPoint point(x, y);
        if (graph->IsInPlotArea(&point, 0)) {
            if (auto cross = GetModelServices().drawNumericalValuesCross)
                cross(model.GetModelIndex(), graph->GetWindowHandle(), plotId, x, y);
        } else {
            // This only posts a request, which is refused while the model is not idle. The -1 and
            // 0 are the same curve index and choose-variable flag that OpenPlotDialog passes when
            // it has no particular curve.
            PostPlotSpecsDialog(graph, -1, 0);
        }
    } else if (plot->AsGLPlot()) {
        PostGLPlotSpecsDialog(plot);
    }
}

// ---- New plots ----

void ModelPlots::FillWithPlotVariables(GraphPlot* plot) {
    const int handle = model.GetPlotManagerIndex();
    UnitConversion conversion;
    double* time = model.variables.FindValuePointer(model.builtInNames[0], &conversion);
    // The first built-in name supplies the horizontal axis. Without its value the function leaves
    // before adding any curve or drawing.
    if (!time) return;
    int added = 0;
    // The |= matters: a short-circuiting || would stop calling AddPlotVariablesOfList after the
    // first list that added something. If only the second list adds a curve, added still ends
    // nonzero and the later lists are still visited.
    for (int list : kInterestingLists) added |= AddPlotVariablesOfList(plot, model.variables.List(list));
    model.ConnectVariables(1);
    // When the lists added curves, the x variable is set through curve 0. When they added none, a
    // new curve is made to carry it; a negative id means that failed, and the axis setup is
    // skipped.
    const int curve = added && plot->GetCurve(0) ? plot->GetCurve(0)->GetId() : plot->AddCurve();
    if (curve >= 0) {
        PlotManagerSetXVariable(handle, plot->GetPlotId(), curve, model.builtInNames[0].GetString(), time, conversion);
        PlotManagerSetXAxisScaling(handle, plot->GetPlotId(), curve, 3);
    }
    // Ranges are recalculated and curves distributed before the draw, so the first picture already
    // has its final axes.
    PlotManagerRecalculateAxisRanges(handle);
    if (model.Settings().GetDistributeCurvesAtEnd() == 1) PlotManagerToggleCurveDistribution(handle);
    PlotManagerDrawAddedPlot(handle, plot->GetPlotId());
}

// A negative id creates a new panel and takes its first plot; any other id is passed on to create
// a graph plot there. Returns the new plot's id, or -1 if the model was not idle or no plot came
// about.
int ModelPlots::PlotInterestingVariables(int id) {
    SimulationLock lock;
    if (!model.TryLockWhenIdle(SIMULATION_LOCK_SOURCE, lock)) return -1;
    PlotManager* manager = GetPlotManager(model.GetPlotManagerIndex());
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
    // Marked only after the null check, so a failed creation does not mark the experiment as
    // changed.
    model.Experiment().SetDirty();
    SetPlotTitleWithPlotManager(model.GetPlotManagerIndex(), plot->GetPlotId(), model.GetModelName().GetString());
    FillWithPlotVariables(plot);
    return plot->GetPlotId();
}

// Chooses between a new panel and an existing one as PlotInterestingVariables does, but adds a
// single curve with only its x variable set, and no variables from the model's lists.
int ModelPlots::CreateFFTPlot(int panelId) {
    SimulationLock lock;
    if (!model.TryLockWhenIdle(SIMULATION_LOCK_SOURCE, lock)) return -1;
    const int handle = model.GetPlotManagerIndex();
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
    model.Experiment().SetDirty();
    SetPlotTitleWithPlotManager(handle, plot->GetPlotId(), L"FFT");
    UnitConversion conversion;
    // If the first built-in variable is not found, the plot stays without a curve and is not drawn
    // here, yet its id is still returned because the plot exists.
    if (double* time = model.variables.FindValuePointer(model.builtInNames[0], &conversion)) {
        const int curve = plot->AddCurve();
        if (curve >= 0) {
            PlotManagerSetXVariable(handle, plot->GetPlotId(), curve, model.builtInNames[0].GetString(), time, conversion);
            PlotManagerSetXAxisScaling(handle, plot->GetPlotId(), curve, 3);
        }
        PlotManagerRecalculateAxisRanges(handle);
        if (model.Settings().GetDistributeCurvesAtEnd() == 1) PlotManagerToggleCurveDistribution(handle);
        PlotManagerDrawPlot(handle, plot->GetPlotId());
    }
    return plot->GetPlotId();
}

