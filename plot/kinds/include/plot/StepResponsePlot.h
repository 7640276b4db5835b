// Graph plot kinds. They keep the graph plot's model and add their own
// drawing and settings as those are filled in.
#pragma once

#include "plot/GraphPlot.h"

// The step response of a linear system with its characteristic values.
class StepResponsePlot : public GraphPlot {
public:
    explicit StepResponsePlot(PlotManager* manager);
};
