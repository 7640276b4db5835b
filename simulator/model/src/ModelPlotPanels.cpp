// The plot panels of a model: what a model that fills its graph plots
// itself refines.

#include "model/Model.h"
#include "model/SimulationLock.h"
#include "plot/PlotManager.h"
#include "plot/PlotManagerTable.h"

void Model::ClearGraphPlot() {}
