/*
 * Draws the phase half of a Bode diagram, with labelled dots for margins and a peak and a dotted
 * reference line at minus half a turn. Draw reads the stored marks, takes the first of each kind
 * and places it at its frequency and phase. DrawGrid adds the line to the grid of GraphPlot and
 * asks GetReferenceRow for its pixel row. Both work on the first X and Y axes, and DrawGrid may
 * change their limits.
 */
#include "plot/BodePhasePlot.h"

#include "platform/format.h"
#include "plot/MarginDotPass.h"

BodePhasePlot::BodePhasePlot(PlotManager* owner) : GraphPlot(owner) {
    typeCode = kBodePhasePlotType;
    persistent = 1;
    useLegenda = 0;
    DeleteLegenda();
}

BodePhasePlot::~BodePhasePlot() = default;

void BodePhasePlot::AddGainMargin(double margin, double gain, double phase, double frequency) {
    marks.AddGainMargin(margin, gain, phase, frequency);
}

void BodePhasePlot::AddPhaseMargin(double margin, double phase, double gain, double real, double imaginary,
                                   double frequency) {
    marks.AddPhaseMargin(margin, phase, gain, real, imaginary, frequency);
}

void BodePhasePlot::AddStabilityMargin(double margin, double gain, double phase, double frequency) {
    marks.AddStabilityMargin(margin, gain, phase, frequency);
}

// Unlike the gain half, this one keeps no flag for sorting: Draw shows the peak that stands first
// in the list.
void BodePhasePlot::AddPeakResponse(double peak, double phase, double frequency) {
    marks.AddPeakResponse(peak, phase, frequency);
}

void BodePhasePlot::PrepareFonts(CDC* dc, CDC* referenceDC) {
    GraphPlot::PrepareFonts(dc, referenceDC);
    marks.PrepareFont(this, dc, referenceDC);
}

void BodePhasePlot::Draw(CDC* dc, CDC* referenceDC, int recalculateLayout) {
    GraphPlot::Draw(dc, referenceDC, recalculateLayout);
    if (!dc || !dc->GetSafeHdc() || xAxes.GetCount() == 0 || yAxes.GetCount() == 0) return;
    if (curves.GetCount() == 0 || !curves[0]) return;
    Axis* x = xAxes[0];
    Axis* y = yAxes[0];
    double minX = x->GetMinimum(), maxX = x->GetMaximum();
    double minY = y->GetMinimum(), maxY = y->GetMaximum();
    if (minX == maxX || minY == maxY) return;
    if (!marks.GetFont()) marks.PrepareFont(this, dc, referenceDC);
    int r = static_cast<int>(3.0 * lineScale * pixelScaleX);
    MarginDotPass pass(dc, referenceDC, marks.GetFont(), plotArea, r);
    // The frequency maps as the X axis shows it, as on the gain half.
    int xLinear = x->GetLinear(), yLinear = y->GetLinear();
    // The range test sits inside the lambda, so the calls below need no check of their own. A mark
    // on a limit, or one with a NaN, fails it and is dropped.
    auto dot = [&](double f, double v, const std::wstring& label) {
        if (!(minY < v && v < maxY && minX < f && f < maxX)) return;
        int px = MarginDotPass::Round(plotArea.left + plotArea.Width() * MarginDotPass::Fraction(f, minX, maxX, xLinear));
        int py = MarginDotPass::Round(plotArea.bottom -
                                      plotArea.Height() * MarginDotPass::Fraction(v, minY, maxY, yLinear));
        pass.Dot(px, py, label.c_str());
    };
    if (marks.gainMargins.GetCount() > 0) {
        const gainMargin* m = marks.gainMargins[0];
        dot(m->frequency, m->phase, platform::FormatW(L"GM = %lg; freq = %lg", m->margin, m->frequency));
    }
    if (marks.phaseMargins.GetCount() > 0) {
        const phaseMargin* m = marks.phaseMargins[0];
        dot(m->frequency, m->phase, platform::FormatW(L"PM = %lg; freq = %lg", m->margin, m->frequency));
    }
    if (marks.stabilityMargins.GetCount() > 0) {
        const stabilityMargin* m = marks.stabilityMargins[0];
        dot(m->frequency, m->phase, platform::FormatW(L"MM = %lg; freq = %lg", m->margin, m->frequency));
    }
    if (marks.peakResponses.GetCount() > 0) {
        const peakResponse* p = marks.peakResponses[0];
        dot(p->frequency, p->phase, platform::FormatW(L"peak = %lg; freq = %lg", p->phase, p->frequency));
    }
}

// Finds the pixel row of -180 degrees, or of -pi in radians. With a linear axis from -360 to 0 and
// an area from row 100 to 500, the fraction is 180 / 360 and the row 500 - 400 * 0.5 = 300.
// Returns 0 and leaves row untouched for a logarithmic axis, coinciding limits or a reference on
// or beyond the edge of the area; row may be null.
int BodePhasePlot::GetReferenceRow(int* row) const {
    if (yAxes.GetCount() == 0 || !yAxes[0]->GetLinear()) return 0;
    const Axis* y = yAxes[0];
    if (y->GetMinimum() == y->GetMaximum()) return 0;
    double reference = phaseInDegrees == 1 ? -180.0 : -3.141592653589793;
    int value = MarginDotPass::Round(plotArea.bottom - plotArea.Height() * (reference - y->GetMinimum()) /
                                                           (y->GetMaximum() - y->GetMinimum()));
    if (!(plotArea.top < value && value < plotArea.bottom)) return 0;
    if (row) *row = value;
    return 1;
}

void BodePhasePlot::DrawGrid(CDC* dc, CDC* referenceDC) {
    GraphPlot::DrawGrid(dc, referenceDC);
    if (!dc || !dc->GetSafeHdc() || curves.GetCount() == 0 || !curves[0] || xAxes.GetCount() == 0 || yAxes.GetCount() == 0) return;
    Axis* x = xAxes[0];
    Axis* y = yAxes[0];
    if (y->GetMinimum() == y->GetMaximum()) return;
    if (!y->GetLinear()) {
        if (y->GetMinimum() < 0) y->SetMinimum(1e-5);
        if (y->GetMaximum() < 0) y->SetMaximum(100000);
    }
    if (x->GetMinimum() < 0) x->SetMinimum(1e-5);
    if (x->GetMaximum() < 0) x->SetMaximum(100000);
    // In opaque mode the gaps of a dotted pen are filled with the background colour; transparent
    // mode keeps what lies beneath.
    dc->SetBkMode(TRANSPARENT);
    int row = 0;
    if (GetReferenceRow(&row)) {
        CPen pen(PS_DOT, 1, grid->GetGridColor());
        CPen* old = dc->SelectObject(&pen);
        dc->MoveTo(static_cast<int>(plotArea.left), row);
        dc->LineTo(static_cast<int>(plotArea.right), row);
        // The old pen goes back in before the local one is destroyed at the end of the block, as a
        // GDI pen must not be deleted while it is selected.
        dc->SelectObject(old);
    }
    dc->SetBkMode(OPAQUE);
}
