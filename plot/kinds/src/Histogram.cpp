#include "plot/Histogram.h"

Histogram::Histogram(PlotManager* owner) : GraphPlot(owner) { typeCode = kHistogramType; }
