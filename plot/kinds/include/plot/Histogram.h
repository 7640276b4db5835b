// Graph plot kinds. They keep the graph plot's model and add their own
// drawing and settings as those are filled in.
#pragma once

#include "plot/GraphPlot.h"

// The distribution of logged values in bins.
class Histogram : public GraphPlot {
public:
    explicit Histogram(PlotManager* manager);
};
