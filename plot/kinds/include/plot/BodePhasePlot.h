// The phase half of a Bode diagram: a graph plot of phase over frequency
// that marks the stability figures at their phase and draws a dotted
// reference line at -180 degrees (or -pi) on a linear phase axis. It lives
// inside a BodePlot.
#pragma once

#include "plot/GraphPlot.h"
#include "plot/MarginMarks.h"

class BodePhasePlot : public GraphPlot {
public:
    explicit BodePhasePlot(PlotManager* manager);
    ~BodePhasePlot() override;

    int IsInnerPlot() const override { return 1; }
    Plot* AsBodePhasePlot() override { return this; }
    void Draw(CDC* dc, CDC* referenceDC, int recalculateLayout) override;
    void PrepareFonts(CDC* dc, CDC* referenceDC) override;
    void DrawGrid(CDC* dc, CDC* referenceDC) override;

    void AddGainMargin(double margin, double gain, double phase, double frequency);
    void AddPhaseMargin(double margin, double phase, double gain, double real, double imaginary, double frequency);
    void AddStabilityMargin(double margin, double gain, double phase, double frequency);
    void AddPeakResponse(double peak, double phase, double frequency);
    void ClearMargins() { marks.Clear(); }
    const MarginMarks& GetMarginMarks() const { return marks; }
    // Whether the phases it shows are in degrees (else radians).
    void SetPhaseInDegrees(int value) { phaseInDegrees = value; }
    int GetPhaseInDegrees() const { return phaseInDegrees; }
    // The pixel row of the reference line; 0 when none is drawn.
    int GetReferenceRow(int* row) const;

private:
    MarginMarks marks;
    int phaseInDegrees = 1;
};
