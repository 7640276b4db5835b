#include "plot/BodeGainPlot.h"

BodeGainPlot::BodeGainPlot(PlotManager* owner) : GraphPlot(owner) { typeCode = kBodeGainPlotType; }
