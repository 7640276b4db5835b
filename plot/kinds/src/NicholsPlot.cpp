#include "plot/NicholsPlot.h"

NicholsPlot::NicholsPlot(PlotManager* owner) : GraphPlot(owner) { typeCode = kNicholsPlotType; }
