#include "plot/PoleZeroPlot.h"

PoleZeroPlot::PoleZeroPlot(PlotManager* owner) : GraphPlot(owner) { typeCode = kPoleZeroPlotType; }
