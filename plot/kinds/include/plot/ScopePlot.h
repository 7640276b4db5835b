// Graph plot kinds. They keep the graph plot's model and add their own
// drawing and settings as those are filled in.
#pragma once

#include "plot/GraphPlot.h"

// A plot that shows a moving window of the newest values.
class ScopePlot : public GraphPlot {
public:
    explicit ScopePlot(PlotManager* manager);
};
