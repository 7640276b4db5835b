// The step response of a linear system, annotated with its characteristic
// values: the steady state, the overshoot or undershoot, the 10-90 % rise
// time and the +-5 % settling time, each with dotted guide lines and a
// label placed where it overlaps nothing. The values are computed anew on
// every draw from run 0 of the first curve and the steady state that the
// analysis hands over.
#pragma once

#include "plot/GraphPlot.h"

// The fractional sample positions where the values first cross 10 % and,
// in a later interval, 90 % of the steady state; 0 when either crossing is
// missing, for a steady state of 0 or fewer than 4 values.
int FindRiseTimePositions(const double* values, int count, double steadyState, double* p10, double* p90);
// The fractional sample position where the values enter the +-5 % band
// around the steady state for the last time; 0 when the last value lies
// outside the band, no value does, the steady state is 0 or there are fewer
// than 4 values.
int FindSettlingPosition(const double* values, int count, double steadyState, double* position);

class StepResponsePlot : public GraphPlot {
public:
    explicit StepResponsePlot(PlotManager* manager);
    ~StepResponsePlot() override;

    Plot* AsGraphPlot() override { return this; }
    Plot* AsStepResponsePlot() override { return this; }
    int ToggleCurveDistribution(int) override { return 1; }
    void Draw(CDC* dc, CDC* referenceDC, int recalculateLayout) override;
    void PrepareFonts(CDC* dc, CDC* referenceDC) override;
    void DrawGrid(CDC* dc, CDC* referenceDC) override;
    int DistributeCurves() override { return 1; }

    // The steady state, whether it is infinite (no annotations then) and
    // whether the system is stable (needed by all but the steady state).
    void SetSteadyState(double value, int infinite, int stable);
    void SetCalculateStepResponseValues(int value) { calculateStepResponseValues = value; }
    int GetCalculateStepResponseValues() const { return calculateStepResponseValues; }

    // What a draw annotates, in values and pixels; filled by Analyse.
    struct Annotations {
        int steadyStateInRange = 0;
        int steadyStateRow = 0;
        int peak = 0;  // the peak counts and lies inside
        double peakX = 0, peakY = 0;
        POINT peakPixel{0, 0};
        int rise = 0;  // both rise points exist and lie inside
        double x10 = 0, y10 = 0, x90 = 0, y90 = 0;
        POINT pixel10{0, 0}, pixel90{0, 0};
        int settling = 0;  // the settling point exists and lies inside
        double xs = 0, ys = 0;
        POINT settlingPixel{0, 0};
    };
    // 0 when nothing is annotated (values off, infinite steady state,
    // missing or degenerate axes).
    int Analyse(Annotations& out) const;
    // The label texts of the overshoot (or undershoot) for a peak value.
    static MyString OvershootText(double peak, double steadyState);

private:
    POINT Map(double x, double y) const;
    int Inside(POINT p) const;

    LOGFONTW annotationFontDescription{};
    CFont* annotationFont = nullptr;  // owned
    double steadyStateValue = 0.0;
    int steadyStateInfinite = 1;
    int isStable = 0;
    int calculateStepResponseValues = 1;
};
