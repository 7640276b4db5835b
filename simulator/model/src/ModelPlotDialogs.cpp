// The requests of the plot property dialogs: the model thread opens them
// when the model is idle.

#include "model/Model.h"
#include "model/ModelMessages.h"
#include "model/SimulationLock.h"

int Model::PostPlotDialogRequest(ModelMessage message, void* plot) {
    if (!plot) return 0;
    SimulationLock lock;
    if (!TryLockWhenIdle(SIMULATION_LOCK_SOURCE, lock)) return RefuseRunOperation();
    lock.Unlock();
    return PostWithRetries(ModelMessageId(message), reinterpret_cast<WPARAM>(plot), static_cast<LPARAM>(-1), 0) ? 1
                                                                                                                 : 0;
}

int Model::PostPlotSpecsDialog(GraphPlot* plot, int, int) {
    return PostPlotDialogRequest(ModelMessage::PlotSpecsDialog, plot);
}

int Model::PostGLPlotSpecsDialog(Plot* plot) { return PostPlotDialogRequest(ModelMessage::GLPlotSpecsDialog, plot); }

int Model::PostD3DPlotSpecsDialog(Plot* plot) { return PostPlotDialogRequest(ModelMessage::D3DPlotSpecsDialog, plot); }

int Model::ReOrderCurves(GraphPlot* plot) {
    if (!plot) return 0;
    SimulationLock lock;
    if (!TryLockWhenIdle(SIMULATION_LOCK_SOURCE, lock)) return RefuseRunOperation();
    return 1;
}
