// The gain half of a Bode diagram: a graph plot of gain over frequency that
// also marks the stability figures handed to it (gain, phase and stability
// margins, peak responses) as labelled dots. It lives inside a BodePlot;
// the FFT plot also marks its spectrum peaks here.
#pragma once

#include "plot/GraphPlot.h"
#include "plot/MarginMarks.h"

class BodeGainPlot : public GraphPlot {
public:
    explicit BodeGainPlot(PlotManager* manager);
    ~BodeGainPlot() override;

    int IsInnerPlot() const override { return 1; }
    Plot* AsBodeGainPlot() override { return this; }
    void Draw(CDC* dc, CDC* referenceDC, int recalculateLayout) override;
    void PrepareFonts(CDC* dc, CDC* referenceDC) override;

    void AddGainMargin(double margin, double gain, double phase, double frequency);
    void AddPhaseMargin(double margin, double phase, double gain, double real, double imaginary, double frequency);
    void AddStabilityMargin(double margin, double gain, double phase, double frequency);
    // Marks the list for sorting before the next draw.
    void AddPeakResponse(double peak, double phase, double frequency);
    void ClearMargins() { marks.Clear(); }
    // 0 draws at most the five largest peaks.
    void SetShowAllPeaks(int value) { showAllPeaks = value; }
    int GetShowAllPeaks() const { return showAllPeaks; }
    void SortPeakResponses();
    int PeaksNeedSorting() const { return peaksNeedSorting; }
    const MarginMarks& GetMarginMarks() const { return marks; }

private:
    MarginMarks marks;
    int showAllPeaks = 0;
    int peaksNeedSorting = 0;
};
