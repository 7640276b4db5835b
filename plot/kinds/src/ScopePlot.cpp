/*
 * Moves the time axis along with the data: before new points are drawn, the last x value is
 * compared with the axis limits. If it lies outside, the axis moves and the whole plot is redrawn;
 * otherwise the base class adds the points.
 */
#include "plot/ScopePlot.h"

#include "plot/CurveData.h"
#include "plot/Run.h"

ScopePlot::ScopePlot(PlotManager* owner) : GraphPlot(owner) {
    typeCode = kScopePlotType;
    persistent = 1;
    GraphPlot::ReadDefaultSettings();
}

void ScopePlot::ReadDefaultSettings() { GraphPlot::ReadDefaultSettings(); }
void ScopePlot::WriteDefaultSettings() { GraphPlot::WriteDefaultSettings(); }
void ScopePlot::ReadGraphDefaultSettings() { GraphPlot::ReadDefaultSettings(); }

int ScopePlot::AdvanceXRange() {
    if (xAxes.GetCount() != 1 || curves.GetCount() < 1 || !curves[0]) return 0;
    CurveData* x = curves[0]->GetXData();
    Run* run = x ? x->GetRun(0) : nullptr;
    if (!run || run->GetCount() == 0) return 0;
    // The axis shows the time in its display unit, as the curve draws it.
    double v = x->GetConversion().Apply(run->GetData()[run->GetCount() - 1]);
    Axis* axis = GetXAxis(0);
    if (!axis) return 0;
    double xmin = axis->GetMinimum(), xmax = axis->GetMaximum();
    // Left of the axis, the value becomes the minimum and the width stays: 5 to 15 with v = 2
    // gives 2 to 12.
    if (v < xmin) {
        axis->SetMinimum(v);
        axis->SetMaximum(xmax + v - xmin);
        return 1;
    }
    // Pages on by one width per call: 0 to 10 becomes 10 to 20, however far v lies beyond.
    if (v > xmax) {
        axis->SetMinimum(xmax);
        axis->SetMaximum(2 * xmax - xmin);
        return 1;
    }
    return 0;
}

int ScopePlot::DrawLastPoints(int count, CDC* dc) {
    if (AdvanceXRange()) {
        RecalculateAxisRanges();
        Draw(dc, nullptr, 1);
        return 1;
    }
    return GraphPlot::DrawLastPoints(count, dc);
}

int ScopePlot::DrawLastPoint(CDC* dc) {
    if (AdvanceXRange()) {
        RecalculateAxisRanges();
        Draw(dc, nullptr, 1);
        return 0;
    }
    return GraphPlot::DrawLastPoint(dc);
}
