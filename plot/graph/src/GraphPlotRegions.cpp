// The time intervals of a graph plot, matched against a point of the window:
// a click on the plot names the interval under it.
#include "plot/GraphPlot.h"

int GraphPlot::RegionAt(double x, double y) const {
    if (!plotArea.ContainsPoint(x, y)) return -1;
    Axis* axis = GetXAxis(0);
    const double width = plotArea.right - plotArea.left;
    if (!axis || width == 0) return -1;
    const double t = axis->GetMinimum() + (x - plotArea.left) / width * (axis->GetMaximum() - axis->GetMinimum());
    for (size_t i = 0; i < regions.size(); ++i) {
        if (regions[i].first <= t && t <= regions[i].second) return static_cast<int>(i);
    }
    return -1;
}
