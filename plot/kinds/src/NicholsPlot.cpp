/*
 * Draws a Nichols chart: open-loop gain against phase, with dotted contours of constant
 * closed-loop magnitude and phase, and labelled dots for the margins. The contour functions work
 * in the complex plane of the open-loop value L and yield points where L/(1+L) has a fixed
 * magnitude or phase; MapValue turns such a point into a pixel on the first x and y axes. DrawGrid
 * joins the pixels into polylines before the base grid, and Draw adds the dots after the base
 * class has drawn.
 */
#include "plot/NicholsPlot.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "foundation/Geometry.h"
#include "platform/format.h"
#include "plot/MarginDotPass.h"

namespace {

void DrawPolyline(CDC* dc, const std::vector<POINT>& points) {
    if (!points.empty()) dc->Polyline(points.data(), static_cast<int>(points.size()));
}

}  // namespace

// In decibels. 0 must not be added: MagnitudeContour divides by 1 - M * M, which is zero there, so
// ZeroDecibelContour handles that level.
const double NicholsPlot::kMagnitudeLevels[10] = {-40, -20, -12, -6, -3, -1, 0.5, 1, 3, 6};
const double NicholsPlot::kPhaseLevels[13] = {5, 10, 20, 30, 45, 60, 90, 120, 135, 150, 160, 170, 175};

NicholsPlot::NicholsPlot(PlotManager* owner) : GraphPlot(owner) {
    typeCode = kNicholsPlotType;
    persistent = 1;
    useLegenda = 0;
    DeleteLegenda();
}

NicholsPlot::~NicholsPlot() = default;

void NicholsPlot::AddGainMargin(double margin, double gain, double phase, double frequency) {
    marks.AddGainMargin(margin, gain, phase, frequency);
}

void NicholsPlot::AddPhaseMargin(double margin, double phase, double gain, double real, double imaginary,
                                 double frequency) {
    marks.AddPhaseMargin(margin, phase, gain, real, imaginary, frequency);
}

void NicholsPlot::AddStabilityMargin(double margin, double gain, double phase, double frequency) {
    marks.AddStabilityMargin(margin, gain, phase, frequency);
}

void NicholsPlot::PrepareFonts(CDC* dc, CDC* referenceDC) {
    GraphPlot::PrepareFonts(dc, referenceDC);
    marks.PrepareFont(this, dc, referenceDC);
}

void NicholsPlot::Draw(CDC* dc, CDC* referenceDC, int recalculateLayout) {
    GraphPlot::Draw(dc, referenceDC, recalculateLayout);
    if (!dc || !dc->GetSafeHdc() || xAxes.GetCount() == 0 || yAxes.GetCount() == 0 || curves.GetCount() == 0 || !curves[0]) return;
    double xmin = xAxes[0]->GetMinimum(), xmax = xAxes[0]->GetMaximum();
    double ymin = yAxes[0]->GetMinimum(), ymax = yAxes[0]->GetMaximum();
    if (xmin == xmax || ymin == ymax) return;
    if (!marks.GetFont()) marks.PrepareFont(this, dc, referenceDC);
    MarginDotPass pass(dc, referenceDC, marks.GetFont(), plotArea, static_cast<int>(3.0 * pixelScaleX * lineScale));
    int yLinear = yAxes[0]->GetLinear();
    auto dot = [&](double phase, double gain, const std::wstring& label) {
        // Strict comparisons also reject NaN. The gain must already be in the units of the y axis,
        // since unlike MapValue nothing is converted to decibels here.
        if (!(ymin < gain && gain < ymax && xmin < phase && phase < xmax)) return;
        int x = MarginDotPass::Pixel(plotArea.left + plotArea.Width() * MarginDotPass::Fraction(phase, xmin, xmax, 1));
        int y = MarginDotPass::Pixel(plotArea.bottom - plotArea.Height() * MarginDotPass::Fraction(gain, ymin, ymax, yLinear));
        pass.Dot(x, y, label.c_str());
    };
    if (marks.gainMargins.GetCount() > 0) {
        const gainMargin* m = marks.gainMargins[0];
        dot(m->phase, m->gain, platform::FormatW(L"GM = %lg; freq = %lg", m->margin, m->frequency));
    }
    if (marks.phaseMargins.GetCount() > 0) {
        const phaseMargin* m = marks.phaseMargins[0];
        dot(m->phase, m->gain, platform::FormatW(L"PM = %lg; freq = %lg", m->margin, m->frequency));
    }
    if (marks.stabilityMargins.GetCount() > 0) {
        const stabilityMargin* m = marks.stabilityMargins[0];
        dot(m->phase, m->gain, platform::FormatW(L"MM = %lg; freq = %lg", m->margin, m->frequency));
    }
}

// Points with |L/(1+L)| = M form a circle with centre c on the real axis and radius rho. For m =
// 6, M is 1.995, c is -1.335 and rho is 0.669. The loop stops at s = 0.99 and leaves the line
// open: for M < 1 its ends map to -360 and near 0 degrees, and closing it would draw a stroke
// across the chart.
std::vector<Complex> NicholsPlot::MagnitudeContour(double m) {
    std::vector<Complex> points;
    double M = std::pow(10.0, m / 20);
    double c = M * M / (1 - M * M);
    double rho = std::fabs(M / (1 - M * M));
    for (int i = 0; i < 100; ++i) {
        double s = i / 100.0;
        double t;
        // Both spacings crowd the samples around the circle's point nearest the origin, at theta 0
        // for M > 1 and at pi otherwise. For M > 1 the first step in t is 0.0002, while near s =
        // 0.5 it is about 0.02.
        if (M > 1) t = s < 0.5 ? 2 * s * s : 1 - 2 * (1 - s) * (1 - s);
        else t = s < 0.5 ? 0.5 - 2 * (0.5 - s) * (0.5 - s) : 0.5 + 2 * (0.5 - s) * (0.5 - s);
        double theta = 2 * std::numbers::pi * t;
        points.emplace_back(c + rho * std::cos(theta), rho * std::sin(theta));
    }
    return points;
}

// For M = 1 the circle becomes the vertical line with real part -0.5. The quadratic spacing runs
// from -25 to 25 with the finest steps around the real axis.
std::vector<Complex> NicholsPlot::ZeroDecibelContour() {
    std::vector<Complex> points;
    for (int i = 0; i <= 100; ++i) {
        double v = (i - 50) * (i - 50) / 100.0;
        // At i = 50 the value has to be +0, which MapValue turns into -180 degrees; with -0, atan2
        // would return -pi and the phase would be -540.
        points.emplace_back(-0.5, i < 50 ? -v : v);
    }
    return points;
}

// Points where L/(1+L) has the phase phi or phi - 180 lie on a circle through 0 and -1 with centre
// (-0.5, k) and radius a; phi = 45 gives k = 0.5 and a = 0.707. The stretch inside the 6 dB circle
// around -1 is cut out, so the result can hold more than one piece.
std::vector<NicholsPlot::Polyline> NicholsPlot::PhaseContour(double phi) {
    double k, a;
    if (phi == 90) {
        k = 0;
        a = 0.5;
    } else {
        double N = std::tan(phi * std::numbers::pi / 180);
        k = 1 / (2 * N);
        a = std::sqrt((N * N + 1) / (4 * N * N));
    }
    double M6 = std::pow(10.0, 0.3);
    double c6 = M6 * M6 / (1 - M6 * M6);
    double rho6 = std::fabs(M6 / (1 - M6 * M6));
    std::vector<Polyline> pieces;
    Polyline current;
    int inside = 0;
    Complex saved(0, 0);
    for (int n = 0; n < 100;) {
        double s = n / 100.0;
        double t = s <= 0.5 ? 2 * s * s : 1 - 2 * (1 - s) * (1 - s);
        // The subtracted angle puts sample 0 at the origin, and the spacing of t makes the samples
        // densest there.
        double theta = 2 * std::numbers::pi * t - (std::numbers::pi - std::atan2(k, -0.5));
        double u = -0.5 + a * std::cos(theta);
        double v = k + a * std::sin(theta);
        double d = std::sqrt((u - c6) * (u - c6) + v * v);
        bool again = false;
        int onBoundary = 0;
        if (d < rho6) {
            // Moves the sample radially onto the 6 dB circle and remembers it, because the last
            // such point starts the next piece. At d = 0 there is no direction to move in.
            if (d > 0) {
                u = c6 + (u - c6) * rho6 / d;
                v = v * rho6 / d;
                saved = Complex(u, v);
            }
            onBoundary = 1;
            // The first sample inside was kept as the end of the piece; the second closes the
            // piece, and further ones are skipped.
            if (inside == 1) {
                if (!current.empty()) pieces.push_back(current);
                current.clear();
                ++n;
                continue;
            }
            inside = 1;
        } else if (inside == 1) {
            // First sample outside again: the remembered boundary point goes in first and n stays,
            // so the next round adds the sample itself.
            u = saved.re;
            v = saved.im;
            onBoundary = 1;
            inside = 0;
            again = true;
        }
        // Samples 1 and 99 lie close to the origin on either side of it. DrawGrid labels them, for
        // phi = 45 with -315 and -135.
        int label = n == 1 ? 1 : n == 99 ? 2 : 0;
        current.push_back(ContourPoint{Complex(u, v), onBoundary, label});
        if (!again) ++n;
    }
    if (!current.empty()) pieces.push_back(current);
    return pieces;
}

POINT NicholsPlot::MapValue(const Complex& value, double minimumGain) const {
    const Axis* ax = xAxes[0];
    const Axis* ay = yAxes[0];
    double g = std::sqrt(value.re * value.re + value.im * value.im);
    // Keeps log10 away from 0 for contours that pass through the origin; the phase contours use
    // 0.01, which is -40 dB.
    if (g < minimumGain) g = minimumGain;
    double p = std::atan2(value.im, value.re) - 2 * std::numbers::pi;
    // Gives phases from -360 up to 0 degrees without a jump at the negative real axis: i maps to
    // -270, -1 to -180 and -i to -90.
    if (value.im < 0) p += 2 * std::numbers::pi;
    if (phaseInRadians == 0) p *= kDegreesPerRadian;
    double xmin = ax->GetMinimum(), xmax = ax->GetMaximum();
    double ymin = ay->GetMinimum(), ymax = ay->GetMaximum();
    POINT point;
    point.x = MarginDotPass::Pixel(plotArea.left + plotArea.Width() * (p - xmin) / (xmax - xmin));
    // A linear axis is taken to be in decibels, a logarithmic one in absolute gain.
    if (ay->GetLinear())
        point.y = MarginDotPass::Pixel(plotArea.bottom - plotArea.Height() * (20 * std::log10(g) - ymin) / (ymax - ymin));
    else
        point.y = MarginDotPass::Pixel(plotArea.bottom - plotArea.Height() * (std::log10(g) - std::log10(ymin)) /
                                              (std::log10(ymax) - std::log10(ymin)));
    return point;
}

void NicholsPlot::DrawGrid(CDC* dc, CDC* referenceDC) {
    if (!dc || !dc->GetSafeHdc() || xAxes.GetCount() == 0 || yAxes.GetCount() == 0 || curves.GetCount() == 0 || !curves[0] ||
        xAxes[0]->GetMinimum() == xAxes[0]->GetMaximum() || yAxes[0]->GetMinimum() == yAxes[0]->GetMaximum()) {
        GraphPlot::DrawGrid(dc, referenceDC);
        return;
    }
    if (!marks.GetFont()) marks.PrepareFont(this, dc, referenceDC);
    CDC* textDC = referenceDC ? referenceDC : dc;
    CFont* oldFont = nullptr;
    CFont* oldTextFont = nullptr;
    if (marks.GetFont() && marks.GetFont()->GetSafeHandle()) {
        oldFont = dc->SelectObject(marks.GetFont());
        if (textDC != dc) oldTextFont = textDC->SelectObject(marks.GetFont());
    }
    COLORREF gridColor = grid->GetGridColor();
    dc->SetTextColor(gridColor);
    dc->SetBkMode(TRANSPARENT);
    CPen pen(PS_DOT, 1, gridColor);
    CPen* oldPen = dc->SelectObject(&pen);
    RECT clip;
    plotArea.ToRECT(clip);
    CRgn region;
    region.CreateRectRgnIndirect(&clip);
    dc->SelectClipRgn(&region);
    auto insideArea = [&](POINT p) { return plotArea.ContainsPoint(p.x, p.y); };
    std::vector<POINT> line;

    for (double m : kMagnitudeLevels) {
        std::vector<Complex> values = MagnitudeContour(m);
        double M = std::pow(10.0, m / 20);
        // Index 50 is the leftmost point of the circle for M > 1, at -180 degrees; index 0 is the
        // rightmost one for M < 1, at -360.
        int labelAt = M > 1 ? 50 : 0;
        line.clear();
        for (int i = 0; i < static_cast<int>(values.size()); ++i) {
            POINT p = MapValue(values[i], 0);
            line.push_back(p);
            if (i == labelAt && insideArea(p))
                dc->TextOut(p.x, p.y + 2, platform::FormatW(L"%lg dB", m).c_str());
        }
        DrawPolyline(dc, line);
    }

    std::vector<Complex> zero = ZeroDecibelContour();
    line.clear();
    for (int i = 0; i < static_cast<int>(zero.size()); ++i) {
        POINT p = MapValue(zero[i], 0);
        line.push_back(p);
        if (i == 100 && insideArea(p))
            dc->TextOut(p.x, p.y + static_cast<int>(2 * pixelScaleX * lineScale), L"0 dB");
    }
    DrawPolyline(dc, line);

    for (double phi : kPhaseLevels) {
        for (const Polyline& piece : PhaseContour(phi)) {
            line.clear();
            for (const ContourPoint& point : piece) {
                POINT p = MapValue(point.value, 0.01);
                line.push_back(p);
                if (point.label && insideArea(p))
                    dc->TextOut(p.x, p.y, platform::FormatW(L"%lg", phi - (point.label == 1 ? 360 : 180)).c_str());
            }
            DrawPolyline(dc, line);
        }
    }

    // The pen must leave the context before it is destroyed, and clipping must end before the base
    // grid is drawn.
    dc->SelectObject(oldPen);
    dc->SelectClipRgn(nullptr);
    dc->SetTextColor(RGB(0, 0, 0));
    if (oldFont) dc->SelectObject(oldFont);
    if (oldTextFont) textDC->SelectObject(oldTextFont);
    dc->SetBkMode(OPAQUE);
    GraphPlot::DrawGrid(dc, referenceDC);
}
