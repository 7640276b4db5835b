#include "plot/NyquistPlot.h"

NyquistPlot::NyquistPlot(PlotManager* owner) : GraphPlot(owner) { typeCode = kNyquistPlotType; }
