// The requests of the plot property dialogs: the model thread opens them
// when the model is idle.

#include <atomic>

#include "model/Model.h"
#include "model/ModelPlots.h"
#include "model/ModelMessages.h"
#include "model/SimulationLock.h"
#include "plot/GraphPlot.h"
#include "plot/PlotManager.h"
#include "plot/PlotManagerTable.h"

namespace {

// The choose-variable flag travelling with "PlotSpecsDialog": one value for
// the library, written under the simulation lock just before the post and
// read by the model thread's handler.
std::atomic<int> plotSpecsChooseVariable{0};

}  // namespace

int ModelPlots::GetPlotSpecsChooseVariable() { return plotSpecsChooseVariable.load(); }

int ModelPlots::PostPlotDialogRequest(ModelMessage message, void* plot, LPARAM lParam, int chooseVariable) {
    if (!plot) return 0;
    SimulationLock lock;
    if (!model.TryLockWhenIdle(SIMULATION_LOCK_SOURCE, lock)) return model.dialogs.RefuseDialogOperation();
    if (message == ModelMessage::PlotSpecsDialog) plotSpecsChooseVariable.store(chooseVariable);
    return model.PostWithRetries(ModelMessageId(message), reinterpret_cast<WPARAM>(plot), lParam, 0) ? 1 : 0;
}

int ModelPlots::PostPlotSpecsDialog(GraphPlot* plot, int curveIndex, int chooseVariable) {
    return PostPlotDialogRequest(ModelMessage::PlotSpecsDialog, plot, static_cast<LPARAM>(curveIndex), chooseVariable);
}

int ModelPlots::PostGLPlotSpecsDialog(Plot* plot) {
    return PostPlotDialogRequest(ModelMessage::GLPlotSpecsDialog, plot, 0, 0);
}

int ModelPlots::PostD3DPlotSpecsDialog(Plot* plot) {
    return PostPlotDialogRequest(ModelMessage::D3DPlotSpecsDialog, plot, 0, 0);
}

void ModelPlots::OpenPlotDialog(int plotId, int curveIndex, int chooseVariable) {
    PlotManager* manager = GetPlotManager(model.GetPlotManagerIndex());
    Plot* plot = manager ? manager->GetPlotById(plotId) : nullptr;
    if (!plot) return;
    if (plot->GetTypeCode() == kGraphPlotType) {
        if (GraphPlot* graph = ToGraphPlot(plot)) PostPlotSpecsDialog(graph, curveIndex, chooseVariable);
    } else if (plot->GetTypeCode() == kGLPlotType) {
        PostGLPlotSpecsDialog(plot);
    } else if (GraphPlot* graph = ToGraphPlot(plot)) {
        PostPlotSpecsDialog(graph, -1, 0);
    }
}
