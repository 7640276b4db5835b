// Graph plot kinds. They keep the graph plot's model and add their own
// drawing and settings as those are filled in.
#pragma once

#include "plot/GraphPlot.h"

// The gain part of a Bode diagram; it lives inside a BodePlot.
class BodeGainPlot : public GraphPlot {
public:
    explicit BodeGainPlot(PlotManager* manager);
    int IsInnerPlot() const override { return 1; }
};
