// Graph plot kinds. They keep the graph plot's model and add their own
// drawing and settings as those are filled in.
#pragma once

#include "plot/BodePlot.h"

// The spectrum of logged signals, drawn as a Bode diagram.
class FFTPlot : public BodePlot {
public:
    explicit FFTPlot(PlotManager* manager);
};
