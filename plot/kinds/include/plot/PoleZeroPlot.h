// Graph plot kinds. They keep the graph plot's model and add their own
// drawing and settings as those are filled in.
#pragma once

#include "plot/GraphPlot.h"

// The poles and zeros of a linear system.
class PoleZeroPlot : public GraphPlot {
public:
    explicit PoleZeroPlot(PlotManager* manager);
};
