#include "plot/VisualPlot.h"

VisualPlot::VisualPlot(PlotManager* owner) : GraphPlot(owner) { typeCode = kVisualPlotType; }
