#include "plot/BodePhasePlot.h"

BodePhasePlot::BodePhasePlot(PlotManager* owner) : GraphPlot(owner) { typeCode = kBodePhasePlotType; }
