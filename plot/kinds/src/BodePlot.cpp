#include "plot/BodePlot.h"

BodePlot::BodePlot(PlotManager* owner) : GraphPlot(owner) { typeCode = kBodePlotType; }
