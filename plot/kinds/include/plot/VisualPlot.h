// A plot that takes a place in a plot panel and draws nothing at all: no
// curves, axes or background of its own.
#pragma once

#include "plot/Plot.h"

class VisualPlot : public Plot {
public:
    explicit VisualPlot(PlotManager* manager);

    Plot* AsVisualPlot() override { return this; }
    int DrawLastPoints(int, CDC*) override { return 0; }
    void Draw(CDC*, CDC*, int) override {}
    int DrawLastPoint(CDC*) override { return 0; }
};
