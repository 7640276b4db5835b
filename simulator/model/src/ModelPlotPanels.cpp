// The plot panels of a model: deleting a panel with its plots.

#include "model/Model.h"
#include "model/SimulationLock.h"
#include "plot/PlotManager.h"
#include "plot/PlotManagerTable.h"

int Model::DeletePlotPanel(int panelId) {
    SimulationLock lock;
    if (!TryLockWhenIdle(SIMULATION_LOCK_SOURCE, lock)) return 0;
    PlotManagerRef manager = LockPlotManager(GetPlotManagerIndex());
    return manager ? manager->DeletePlotPanel(panelId) : 0;
}

void Model::ClearGraphPlot() {}
