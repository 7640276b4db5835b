// The Nyquist diagram of a linear system: the complex open-loop response
// with the real part on X and the imaginary part on Y over a fixed -2 .. 2
// range. The grid adds the dotted unit circle and, for each stability
// margin, the circle around the critical point -1 through its point; the
// curves carry arrows in the direction of increasing frequency; the first
// gain, phase and stability margins are labelled dots.
#pragma once

#include "plot/GraphPlot.h"
#include "plot/MarginMarks.h"

class NyquistPlot : public GraphPlot {
public:
    explicit NyquistPlot(PlotManager* manager);
    ~NyquistPlot() override;

    Plot* AsNyquistPlot() override { return this; }
    int ToggleCurveDistribution(int) override { return 1; }
    void Draw(CDC* dc, CDC* referenceDC, int recalculateLayout) override;
    void PrepareFonts(CDC* dc, CDC* referenceDC) override;
    // X axes that follow the data return to Manual -2 .. 2.
    int SetXVariable(int curveId, const wchar_t* name, double* valuePointer, const UnitConversion& conversion) override;
    void DrawGrid(CDC* dc, CDC* referenceDC) override;
    int DistributeCurves() override { return 1; }

    // The gain at the crossing is 1 / margin (1e308 for a margin of 0).
    void AddGainMargin(double margin, double frequency);
    void AddPhaseMargin(double margin, double real, double imaginary, double frequency);
    void AddStabilityMargin(double margin, double real, double imaginary, double frequency);
    void ClearMargins() { marks.Clear(); }
    const MarginMarks& GetMarginMarks() const { return marks; }

    // A margin circle around -1 through (real, imaginary): its radius.
    static double MarginCircleRadius(double real, double imaginary);

private:
    // Pixels of a value pair on the linear axes.
    POINT Map(double x, double y) const;

    MarginMarks marks;
};
