// What the host asks of a model's plots and editors beside the plot windows:
// whether stored data is present, the graph plots by position, the parameter
// editor in choose mode, and the 3D plot's scenery and movie requests.

#include "base/SimulatorLanguage.h"
#include "model/Model.h"
#include "model/ModelServices.h"
#include "model/SimulationLock.h"
#include "plot/Plot.h"
#include "plot/PlotManager.h"
#include "plot/VariableData.h"

int Model::GetPlotDataPresent() const {
    // A run appends to the data under the simulation lock.
    SimulationLock lock;
    if (!lock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutDraw)) return 0;
    std::shared_ptr<PlotManager> manager = HeldPlotManager();
    if (!manager) return 0;
    VariableData* time = manager->FindVariableData(L"time");
    if (!time || time->GetRunCount() == 0) return 0;
    const auto* newest = time->GetRun(0);
    return newest && newest->GetCount() > 0 ? 1 : 0;
}

int Model::GetNthPlotId(int n) {
    SimulationLock lock;
    if (!TryLockWhenIdle(SIMULATION_LOCK_SOURCE, lock)) return 0;
    std::shared_ptr<PlotManager> manager = HeldPlotManager();
    if (!manager) return -1;
    Plot* plot = manager->GetNthGraphPlot(n, 0);
    return plot ? manager->GetPlotIdOf(plot) : -1;
}

