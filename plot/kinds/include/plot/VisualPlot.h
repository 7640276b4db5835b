// Graph plot kinds. They keep the graph plot's model and add their own
// drawing and settings as those are filled in.
#pragma once

#include "plot/GraphPlot.h"

// A plot of the visual kind.
class VisualPlot : public GraphPlot {
public:
    explicit VisualPlot(PlotManager* manager);
};
