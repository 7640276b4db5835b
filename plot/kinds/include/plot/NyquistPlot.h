// Graph plot kinds. They keep the graph plot's model and add their own
// drawing and settings as those are filled in.
#pragma once

#include "plot/GraphPlot.h"

// The Nyquist diagram of a linear system.
class NyquistPlot : public GraphPlot {
public:
    explicit NyquistPlot(PlotManager* manager);
};
