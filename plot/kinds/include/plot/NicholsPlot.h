// Graph plot kinds. They keep the graph plot's model and add their own
// drawing and settings as those are filled in.
#pragma once

#include "plot/GraphPlot.h"

// The Nichols chart of a linear system.
class NicholsPlot : public GraphPlot {
public:
    explicit NicholsPlot(PlotManager* manager);
};
