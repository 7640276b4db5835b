/*
 * Draws a Nyquist plot in the complex plane: curves with direction arrows, dotted circles as part
 * of the grid and labelled dots for the margins. The Add methods store records in marks; DrawGrid
 * turns the stability records into circles around the critical point -1, while Draw puts a dot on
 * the first record of each margin kind once the base class has drawn. Map converts values to
 * pixels and needs an axis in each direction whose minimum and maximum differ.
 */
#include "plot/NyquistPlot.h"

#include <cmath>

#include "platform/format.h"
#include "plot/MarginDotPass.h"

namespace {

void FixRange(Axis* axis) {
    axis->SetScaling(Manual);
    axis->SetMinimum(-2);
    axis->SetMaximum(2);
}

}  // namespace

NyquistPlot::NyquistPlot(PlotManager* owner) : GraphPlot(owner) {
    typeCode = kNyquistPlotType;
    persistent = 1;
    useLegenda = 0;
    DeleteLegenda();
    for (int i = 0; i < xAxes.GetCount(); ++i) FixRange(xAxes[i]);
    for (int i = 0; i < yAxes.GetCount(); ++i) FixRange(yAxes[i]);
}

NyquistPlot::~NyquistPlot() = default;

void NyquistPlot::AddGainMargin(double margin, double frequency) {
    // The gain is the distance from the origin at which the curve crosses the negative real axis:
    // margin 2 gives 0.5. Margin 0 gets a huge finite value instead of a division by zero.
    marks.AddGainMargin(margin, margin == 0 ? 1e308 : 1.0 / margin, 0.0, frequency);
}

void NyquistPlot::AddPhaseMargin(double margin, double real, double imaginary, double frequency) {
    marks.AddPhaseMargin(margin, 0.0, 0.0, real, imaginary, frequency);
}

void NyquistPlot::AddStabilityMargin(double margin, double real, double imaginary, double frequency) {
    marks.AddStabilityPoint(margin, real, imaginary, frequency);
}

// Distance from the point to -1, so a circle around -1 with this radius runs through the point;
// (-0.5, 0.5) gives 0.707.
double NyquistPlot::MarginCircleRadius(double real, double imaginary) {
    return std::sqrt((real + 1) * (real + 1) + imaginary * imaginary);
}

void NyquistPlot::PrepareFonts(CDC* dc, CDC* referenceDC) {
    GraphPlot::PrepareFonts(dc, referenceDC);
    marks.PrepareFont(this, dc, referenceDC);
}

int NyquistPlot::SetXVariable(int curveId, const wchar_t* name, double* valuePointer,
                              const UnitConversion& conversion) {
    int result = GraphPlot::SetXVariable(curveId, name, valuePointer, conversion);
    // An axis that is not on Manual after the base call gets the fixed range; one already on
    // Manual keeps its limits, so a range set by hand survives.
    for (int i = 0; i < xAxes.GetCount(); ++i)
        if (xAxes[i]->GetScaling() != Manual) FixRange(xAxes[i]);
    return result;
}

POINT NyquistPlot::Map(double x, double y) const {
    const Axis* ax = xAxes[0];
    const Axis* ay = yAxes[0];
    POINT p;
    p.x = MarginDotPass::Pixel(plotArea.left + plotArea.Width() * (x - ax->GetMinimum()) / (ax->GetMaximum() - ax->GetMinimum()));
    // Pixel rows count downward, so the offset is taken from the maximum: in the range -2 to 2, y
    // = 1 lies a quarter of the height below the top.
    p.y = MarginDotPass::Pixel(plotArea.top + plotArea.Height() * (ay->GetMaximum() - y) / (ay->GetMaximum() - ay->GetMinimum()));
    return p;
}

void NyquistPlot::Draw(CDC* dc, CDC* referenceDC, int recalculateLayout) {
    for (int i = 0; i < curves.GetCount(); ++i)
        if (curves[i]) curves[i]->SetDirectionArrows(1);
    GraphPlot::Draw(dc, referenceDC, recalculateLayout);
    if (!dc || !dc->GetSafeHdc() || xAxes.GetCount() == 0 || yAxes.GetCount() == 0 || curves.GetCount() == 0 || !curves[0]) return;
    double xmin = xAxes[0]->GetMinimum(), xmax = xAxes[0]->GetMaximum();
    double ymin = yAxes[0]->GetMinimum(), ymax = yAxes[0]->GetMaximum();
    if (xmin == xmax || ymin == ymax) return;
    if (!marks.GetFont()) marks.PrepareFont(this, dc, referenceDC);
    RECT clip;
    plotArea.ToRECT(clip);
    CRgn region;
    region.CreateRectRgnIndirect(&clip);
    dc->SelectClipRgn(&region);
    {
        // The inner block ends the pass, which puts the old fonts back, before clipping is lifted.
        // The clip region keeps dots and labels near the edge within the plot area.
        MarginDotPass pass(dc, referenceDC, marks.GetFont(), plotArea, static_cast<int>(3.0 * pixelScaleX));
        auto inside = [&](double x, double y) { return xmin < x && x < xmax && ymin < y && y < ymax; };
        if (marks.gainMargins.GetCount() > 0) {
            const gainMargin* m = marks.gainMargins[0];
            // Margin 2 lands at -0.5. Margin 0.4 lands at -2.5, outside the initial range of -2 to
            // 2, and gets no dot.
            double x = m->margin == 0 ? -1e308 : -1.0 / m->margin;
            if (inside(x, 0)) {
                POINT p = Map(x, 0);
                pass.Dot(p.x, p.y, platform::FormatW(L"GM = %lg; freq = %lg", m->margin, m->frequency).c_str());
            }
        }
        if (marks.phaseMargins.GetCount() > 0) {
            const phaseMargin* m = marks.phaseMargins[0];
            if (inside(m->real, m->imaginary)) {
                POINT p = Map(m->real, m->imaginary);
                pass.Dot(p.x, p.y, platform::FormatW(L"PM = %lg; freq = %lg", m->margin, m->frequency).c_str());
            }
        }
        if (marks.stabilityMargins.GetCount() > 0) {
            const stabilityMargin* m = marks.stabilityMargins[0];
            if (inside(m->real, m->imaginary)) {
                POINT p = Map(m->real, m->imaginary);
                pass.Dot(p.x, p.y, platform::FormatW(L"MM = %lg; freq = %lg", m->margin, m->frequency).c_str());
            }
        }
    }
    dc->SelectClipRgn(nullptr);
}

void NyquistPlot::DrawGrid(CDC* dc, CDC* referenceDC) {
    if (!dc || !dc->GetSafeHdc() || xAxes.GetCount() == 0 || yAxes.GetCount() == 0 || curves.GetCount() == 0 || !curves[0] ||
        xAxes[0]->GetMinimum() == xAxes[0]->GetMaximum() || yAxes[0]->GetMinimum() == yAxes[0]->GetMaximum()) {
        GraphPlot::DrawGrid(dc, referenceDC);
        return;
    }
    double xmin = xAxes[0]->GetMinimum(), xmax = xAxes[0]->GetMaximum();
    double ymin = yAxes[0]->GetMinimum(), ymax = yAxes[0]->GetMaximum();
    dc->SetBkMode(TRANSPARENT);
    RECT clip;
    plotArea.ToRECT(clip);
    CRgn region;
    region.CreateRectRgnIndirect(&clip);
    dc->SelectClipRgn(&region);
    CPen pen(PS_DOT, 1, grid->GetGridColor());
    CPen* oldPen = dc->SelectObject(&pen);
    // The empty brush leaves the inside of the ellipses unpainted, so circles that overlap stay
    // visible.
    CGdiObject* oldBrush = dc->SelectStockObject(NULL_BRUSH);
    // Unit circle around the origin, given by its upper left and lower right corners; with unequal
    // axis scales it appears as an ellipse.
    POINT a = Map(-1, 1), b = Map(1, -1);
    dc->Ellipse(a.x, a.y, b.x, b.y);
    // Each stability record whose point is in range gets a circle, limits included, whereas Draw
    // marks the first record alone and excludes the limits.
    for (int i = 0; i < marks.stabilityMargins.GetCount(); ++i) {
        const stabilityMargin* m = marks.stabilityMargins[i];
        if (m->real < xmin || m->real > xmax || m->imaginary < ymin || m->imaginary > ymax) continue;
        double rho = MarginCircleRadius(m->real, m->imaginary);
        // Bounding box of the circle around -1: rho = 0.5 spans -1.5 to -0.5 horizontally and 0.5
        // to -0.5 vertically.
        POINT c1 = Map(-1 - rho, rho), c2 = Map(rho - 1, -rho);
        dc->Ellipse(c1.x, c1.y, c2.x, c2.y);
    }
    if (oldBrush) dc->SelectObject(static_cast<CBrush*>(oldBrush));
    dc->SelectObject(oldPen);
    dc->SetBkMode(OPAQUE);
    dc->SelectClipRgn(nullptr);
    GraphPlot::DrawGrid(dc, referenceDC);
}
