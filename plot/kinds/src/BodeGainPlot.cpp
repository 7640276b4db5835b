/*
 * Draws the gain half of a Bode diagram and marks characteristic points on it as labelled dots.
 * The Add methods store margins and peaks in marks, where they stay until a draw reads them. Draw
 * lets GraphPlot paint first and then places the dots over it, with the frequency across and the
 * gain upwards. New peaks raise a flag, and the next draw that gets as far as the dots sorts them
 * before it picks which to show.
 */
#include "plot/BodeGainPlot.h"

#include "platform/format.h"
#include "plot/MarginDotPass.h"

BodeGainPlot::BodeGainPlot(PlotManager* owner) : GraphPlot(owner) {
    typeCode = kBodeGainPlotType;
    persistent = 1;
    useLegenda = 0;
    DeleteLegenda();
}

BodeGainPlot::~BodeGainPlot() = default;

void BodeGainPlot::AddGainMargin(double margin, double gain, double phase, double frequency) {
    marks.AddGainMargin(margin, gain, phase, frequency);
}

void BodeGainPlot::AddPhaseMargin(double margin, double phase, double gain, double real, double imaginary,
                                  double frequency) {
    marks.AddPhaseMargin(margin, phase, gain, real, imaginary, frequency);
}

void BodeGainPlot::AddStabilityMargin(double margin, double gain, double phase, double frequency) {
    marks.AddStabilityMargin(margin, gain, phase, frequency);
}

// Sorting waits for the next draw, so a series of peaks is sorted once and not after each
// addition.
void BodeGainPlot::AddPeakResponse(double peak, double phase, double frequency) {
    marks.AddPeakResponse(peak, phase, frequency);
    peaksNeedSorting = 1;
}

void BodeGainPlot::SortPeakResponses() {
    marks.SortPeakResponses();
    peaksNeedSorting = 0;
}

void BodeGainPlot::PrepareFonts(CDC* dc, CDC* referenceDC) {
    GraphPlot::PrepareFonts(dc, referenceDC);
    marks.PrepareFont(this, dc, referenceDC);
}

void BodeGainPlot::Draw(CDC* dc, CDC* referenceDC, int recalculateLayout) {
    GraphPlot::Draw(dc, referenceDC, recalculateLayout);
    if (!dc || !dc->GetSafeHdc() || xAxes.GetCount() == 0 || yAxes.GetCount() == 0) return;
    if (curves.GetCount() == 0 || !curves[0]) return;
    Axis* x = xAxes[0];
    Axis* y = yAxes[0];
    // The base class has already painted by now, so returning here leaves out just the dots;
    // limits that coincide give no scale to place them on.
    if (x->GetMinimum() == x->GetMaximum() || y->GetMinimum() == y->GetMaximum()) return;
    if (!marks.GetFont()) marks.PrepareFont(this, dc, referenceDC);
    int r = static_cast<int>(3.0 * lineScale * pixelScaleX);
    MarginDotPass pass(dc, referenceDC, marks.GetFont(), plotArea, r);

    // A logarithmic axis cannot show negative limits: they are replaced on
    // the axis itself.
    double minY = y->GetMinimum(), maxY = y->GetMaximum();
    if (!y->GetLinear()) {
        if (minY < 0) y->SetMinimum(minY = 1e-5);
        if (maxY < 0) y->SetMaximum(maxY = 100000);
    }
    double minX = x->GetMinimum(), maxX = x->GetMaximum();
    if (minX < 0) x->SetMinimum(minX = 1e-5);
    if (maxX < 0) x->SetMaximum(maxX = 100000);
    // Every dot maps its frequency as the X axis shows it, linearly or in
    // decades, so that it lies on the curve it marks.
    int xLinear = x->GetLinear(), yLinear = y->GetLinear();

    // The limits are exclusive: with a range of 1 to 100, a mark at exactly 100 is not drawn. A
    // NaN fails the comparisons and is left out too.
    auto visible = [&](double f, double v) { return minY < v && v < maxY && minX < f && f < maxX; };
    auto dot = [&](double f, double v, const std::wstring& label) {
        int px = MarginDotPass::Round(plotArea.left + plotArea.Width() * MarginDotPass::Fraction(f, minX, maxX, xLinear));
        // Pixel rows count downwards, so the height is subtracted from the bottom. In an area from
        // row 50 to 250, a value halfway up the axis lands on row 150.
        int py = MarginDotPass::Round(plotArea.bottom -
                                      plotArea.Height() * MarginDotPass::Fraction(v, minY, maxY, yLinear));
        pass.Dot(px, py, label.c_str());
    };
    if (marks.gainMargins.GetCount() > 0) {
        const gainMargin* m = marks.gainMargins[0];
        if (visible(m->frequency, m->gain))
            dot(m->frequency, m->gain, platform::FormatW(L"GM=%lg; freq=%lg", m->margin, m->frequency));
    }
    if (marks.phaseMargins.GetCount() > 0) {
        const phaseMargin* m = marks.phaseMargins[0];
        if (visible(m->frequency, m->gain))
            dot(m->frequency, m->gain, platform::FormatW(L"PM=%lg; freq=%lg", m->margin, m->frequency));
    }
    if (marks.stabilityMargins.GetCount() > 0) {
        const stabilityMargin* m = marks.stabilityMargins[0];
        if (visible(m->frequency, m->gain))
            dot(m->frequency, m->gain, platform::FormatW(L"MM = %lg; freq = %lg", m->margin, m->frequency));
    }
    int count = marks.peakResponses.GetCount();
    if (count > 0 && peaksNeedSorting) SortPeakResponses();
    // The cut comes after the sorting, so of 8 peaks the first five in sorted order remain, and
    // fewer are drawn if some lie outside the limits.
    if (!showAllPeaks && count > 5) count = 5;
    for (int i = 0; i < count; ++i) {
        const peakResponse* p = marks.peakResponses[i];
        if (visible(p->frequency, p->peak))
            dot(p->frequency, p->peak, platform::FormatW(L"peak = %lg; freq = %lg", p->peak, p->frequency));
    }
}
