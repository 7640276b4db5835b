#include "plot/StepResponsePlot.h"

StepResponsePlot::StepResponsePlot(PlotManager* owner) : GraphPlot(owner) { typeCode = kStepResponsePlotType; }
