// The two-dimensional plot, base of every graph kind (time plots, Bode,
// FFT, Nyquist, Nichols, step response, pole-zero, histogram, scope).
//
// So far the plot holds its type code and the number of its curves; axes,
// curves, drawing and persistence are not kept yet. No lock: callers hold
// the model's simulation lock.
#pragma once

#include "plot/Plot.h"

class GraphPlot : public Plot {
public:
    explicit GraphPlot(PlotManager* manager);
    GraphPlot(PlotManager* manager, const MyRect& rect);
    ~GraphPlot() override;

    // Every graph kind answers as a graph plot.
    Plot* AsGraphPlot() override { return this; }
    // 0 for the analysis kinds (step response, Bode, FFT, Bode gain and
    // phase, Nichols, Nyquist, pole-zero, scope, visual), else 1.
    int IsPureGraphPlot() override;
    int DrawLastPoints(int count, CDC* dc) override;
    int DrawLastPoint(CDC* dc) override;

    // Adds a curve and returns its id; a plot whose only curve has no
    // variable yet keeps that curve and returns 0.
    virtual int AddCurve();
    virtual int GetNrOfCurves() const;
    // Takes over the other plot's appearance settings; 1.
    virtual int CopySettings(GraphPlot* other);

private:
    int curveCount = 0;
};

// The graph plot behind a plot, null for other kinds.
inline GraphPlot* ToGraphPlot(Plot* plot) {
    return plot ? dynamic_cast<GraphPlot*>(plot->AsGraphPlot()) : nullptr;
}
