#include "plot/ScopePlot.h"

ScopePlot::ScopePlot(PlotManager* owner) : GraphPlot(owner) { typeCode = kScopePlotType; }
