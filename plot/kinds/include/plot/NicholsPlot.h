// The Nichols chart of a linear system: the open-loop gain over its phase,
// on a grid of closed-loop contours (magnitude contours with "dB" labels,
// the 0 dB line, phase contours kept outside the 6 dB circle), computed on
// complex open-loop values and mapped point by point; the first gain, phase
// and stability margins are labelled dots at (phase, gain).
#pragma once

#include <vector>

#include "plot/GraphPlot.h"
#include "plot/MarginMarks.h"

class NicholsPlot : public GraphPlot {
public:
    // One point of a contour: an open-loop value, whether it was moved onto
    // the 6 dB circle, and the label written at it (0 none, 1 the phase
    // minus 360 degrees, 2 minus 180 degrees).
    struct ContourPoint {
        Complex value;
        int onBoundary;
        int label;
    };
    using Polyline = std::vector<ContourPoint>;

    // The closed-loop magnitudes (dB) and phases (degrees) of the chart.
    static const double kMagnitudeLevels[10];
    static const double kPhaseLevels[13];

    explicit NicholsPlot(PlotManager* manager);
    ~NicholsPlot() override;

    Plot* AsNicholsPlot() override { return this; }
    int ToggleCurveDistribution(int) override { return 1; }
    void Draw(CDC* dc, CDC* referenceDC, int recalculateLayout) override;
    void PrepareFonts(CDC* dc, CDC* referenceDC) override;
    void DrawGrid(CDC* dc, CDC* referenceDC) override;
    int DistributeCurves() override { return 1; }

    void AddGainMargin(double margin, double gain, double phase, double frequency);
    void AddPhaseMargin(double margin, double phase, double gain, double real, double imaginary, double frequency);
    void AddStabilityMargin(double margin, double gain, double phase, double frequency);
    void ClearMargins() { marks.Clear(); }
    const MarginMarks& GetMarginMarks() const { return marks; }
    // 1: the phase axis is in radians; 0: in degrees.
    void SetPhaseInRadians(int value) { phaseInRadians = value; }
    int GetPhaseInRadians() const { return phaseInRadians; }

    // The 100 open-loop values of the closed-loop magnitude m dB.
    static std::vector<Complex> MagnitudeContour(double m);
    // The 101 values of the 0 dB line (real part -0.5).
    static std::vector<Complex> ZeroDecibelContour();
    // The pieces of the closed-loop phase contour of phi degrees, cut where
    // it enters the 6 dB circle and resumed where it leaves it.
    static std::vector<Polyline> PhaseContour(double phi);

private:
    // Pixel of an open-loop value: its phase on X, its gain on Y.
    POINT MapValue(const Complex& value, double minimumGain) const;

    MarginMarks marks;
    int phaseInRadians = 1;
};
