/*
 * Gives a plain Plot its type code and marks it persistent.
 */
#include "plot/VisualPlot.h"

VisualPlot::VisualPlot(PlotManager* owner) : Plot(owner) {
    typeCode = kVisualPlotType;
    persistent = 1;
}
