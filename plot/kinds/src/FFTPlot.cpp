#include "plot/FFTPlot.h"

FFTPlot::FFTPlot(PlotManager* owner) : BodePlot(owner) { typeCode = kFFTPlotType; }
