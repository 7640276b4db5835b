// Graph plot kinds. They keep the graph plot's model and add their own
// drawing and settings as those are filled in.
#pragma once

#include "plot/GraphPlot.h"

// The phase part of a Bode diagram; it lives inside a BodePlot.
class BodePhasePlot : public GraphPlot {
public:
    explicit BodePhasePlot(PlotManager* manager);
    int IsInnerPlot() const override { return 1; }
};
