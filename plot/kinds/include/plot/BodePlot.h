// Graph plot kinds. They keep the graph plot's model and add their own
// drawing and settings as those are filled in.
#pragma once

#include "plot/BodeGainPlot.h"
#include "plot/BodePhasePlot.h"
#include "plot/GraphPlot.h"

// The Bode diagram: a gain and a phase plot over frequency.
class BodePlot : public GraphPlot {
public:
    explicit BodePlot(PlotManager* manager);
};
