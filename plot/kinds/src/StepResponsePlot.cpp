/*
 * Draws a step response with its steady state, peak, rise time and settling time marked on it. Two
 * free functions search the samples and give fractional sample positions, which are then
 * interpolated in the time and value runs. Analyse turns these into values, pixels and visibility
 * flags, and both Draw (dots and labels) and DrawGrid (dotted guide lines) start from it. Nothing
 * is cached between them, so each call uses the current axes and steady state.
 */
#include "plot/StepResponsePlot.h"

#include <cmath>
#include <cwchar>

#include "platform/format.h"
#include "plot/CurveData.h"
#include "plot/MarginDotPass.h"
#include "plot/Run.h"

// Finds where the response crosses 10% and then 90% of the steady state, by linear interpolation
// between samples. For v = {0, 0.5, 0.8, 1} and ss = 1 the positions are 0.2 and 2.5. Use the
// results only when it returns 1, since *p10 is already written when the 90% search fails.
int FindRiseTimePositions(const double* v, int count, double ss, double* p10, double* p90) {
    if (ss == 0 || !v || count < 4) return 0;
    double l10 = 0.1 * ss, l90 = 0.9 * ss;
    // Accepts crossings in both directions, so a negative steady state works too. The strict
    // comparisons also mean that the two samples differ, which keeps the interpolation from
    // dividing by zero.
    auto crosses = [&](int k, double level) {
        return (v[k - 1] < level && level < v[k]) || (v[k - 1] > level && level > v[k]);
    };
    int k = 1;
    for (; k < count; ++k)
        if (crosses(k, l10)) break;
    if (k >= count) return 0;
    *p10 = (k - 1) + (l10 - v[k - 1]) / (v[k] - v[k - 1]);
    for (++k; k < count; ++k)
        if (crosses(k, l90)) {
            *p90 = (k - 1) + (l90 - v[k - 1]) / (v[k] - v[k - 1]);
            return 1;
        }
    return 0;
}

// Walks back from the end to the last sample outside the 5% band and interpolates where the
// response enters for good. For v = {0, 1.2, 1, 1} and ss = 1 that is 1 + 0.15 / 0.2 = 1.75.
// Returns 0 when the last sample is outside, or when no sample is.
int FindSettlingPosition(const double* v, int count, double ss, double* position) {
    if (ss == 0 || !v || count < 4) return 0;
    // The factors swap for a negative steady state to keep lower below upper: ss = -2 gives -2.1
    // to -1.9.
    double lower = ss > 0 ? 0.95 * ss : 1.05 * ss;
    double upper = ss > 0 ? 1.05 * ss : 0.95 * ss;
    auto insideBand = [&](double value) { return lower <= value && value <= upper; };
    if (!insideBand(v[count - 1])) return 0;
    for (int k = count - 2; k >= 0; --k) {
        if (insideBand(v[k])) continue;
        if (v[k] > upper) *position = k + (v[k] - upper) / (v[k] - v[k + 1]);
        else *position = k + (lower - v[k]) / (v[k + 1] - v[k]);
        return 1;
    }
    return 0;
}

namespace {

// The value at a fractional position of a run; 0 when the run does not
// hold both neighbours (or the position itself when it is the last).
int ValueAt(const Run* run, double position, double* out) {
    // Written as a negation so that a NaN position is refused as well.
    if (!run || !(position >= 0)) return 0;
    int n = run->GetCount();
    int i = static_cast<int>(std::floor(position));
    if (i >= n) return 0;
    const double* v = run->GetData();
    // The last sample has no right neighbour to interpolate with, so only its exact position is
    // accepted.
    if (i == n - 1) {
        if (position != i) return 0;
        *out = v[i];
        return 1;
    }
    *out = v[i] + (v[i + 1] - v[i]) * (position - i);
    return 1;
}

}  // namespace

StepResponsePlot::StepResponsePlot(PlotManager* owner) : GraphPlot(owner) {
    typeCode = kStepResponsePlotType;
    annotationFontDescription.lfHeight = 10;
    annotationFontDescription.lfWeight = 400;
    annotationFontDescription.lfQuality = 4;
    annotationFontDescription.lfPitchAndFamily = 0x22;
    std::wcscpy(annotationFontDescription.lfFaceName, L"Arial");
    useLegenda = 0;
    DeleteLegenda();
    persistent = 1;
}

StepResponsePlot::~StepResponsePlot() { delete annotationFont; }

// Takes effect at the next drawing. An infinite value of 1 suppresses all annotations, while an
// unstable response keeps just its steady state.
void StepResponsePlot::SetSteadyState(double value, int infinite, int stable) {
    steadyStateValue = value;
    steadyStateInfinite = infinite;
    isStable = stable;
}

void StepResponsePlot::PrepareFonts(CDC* dc, CDC* referenceDC) {
    GraphPlot::PrepareFonts(dc, referenceDC);
    // The plot owns this font: each call replaces it, and the destructor frees the last one.
    delete annotationFont;
    annotationFont = new CFont();
    CreateScaledFont(dc, referenceDC, annotationFont, &annotationFontDescription, 1.0, 0);
}

POINT StepResponsePlot::Map(double x, double y) const {
    const Axis* ax = xAxes[0];
    const Axis* ay = yAxes[0];
    auto pixel = [](double v) {
        // The negated test also turns NaN into -1e6; both clamps keep far-off points within a
        // range that pixel arithmetic can hold.
        if (!(v > -1e6)) v = -1e6;
        if (v > 1e6) v = 1e6;
        return MarginDotPass::Round(v);
    };
    POINT p;
    p.x = static_cast<int>(plotArea.left) +
          pixel((x - ax->GetMinimum()) / (ax->GetMaximum() - ax->GetMinimum()) * plotArea.Width());
    p.y = static_cast<int>(plotArea.bottom) -
          pixel((y - ay->GetMinimum()) / (ay->GetMaximum() - ay->GetMinimum()) * plotArea.Height());
    return p;
}

int StepResponsePlot::Inside(POINT p) const {
    return plotArea.left <= p.x && p.x <= plotArea.right && plotArea.top <= p.y && p.y <= plotArea.bottom;
}

// Returns 1 as soon as the steady state could be evaluated, even if nothing else was found.
// Callers must therefore look at the flag of each annotation before using its pixels.
int StepResponsePlot::Analyse(Annotations& out) const {
    out = Annotations();
    if (!calculateStepResponseValues || steadyStateInfinite == 1) return 0;
    if (xAxes.GetCount() == 0 || yAxes.GetCount() == 0) return 0;
    const Axis* ax = xAxes[0];
    const Axis* ay = yAxes[0];
    if (ax->GetMinimum() == ax->GetMaximum() || ay->GetMinimum() == ay->GetMaximum()) return 0;
    double ss = steadyStateValue;
    out.steadyStateInRange = ay->GetMinimum() <= ss && ss <= ay->GetMaximum();
    out.steadyStateRow = Map(ax->GetMinimum(), ss).y;
    if (!isStable) return 1;
    Curve* curve = GetFirstCurve();
    CurveData* xData = curve ? curve->GetXData() : nullptr;
    CurveData* yData = curve ? curve->GetYData() : nullptr;
    Run* xRun = xData && xData->GetVariableData() ? xData->GetRun(0) : nullptr;
    Run* yRun = yData && yData->GetVariableData() ? yData->GetRun(0) : nullptr;
    if (!xRun || !yRun) return 1;
    const double* y = yRun->GetData();
    int n = yRun->GetCount();

    // The peak is sought on the side the response heads for, and counts only if it exceeds the
    // steady state in magnitude. The index is checked against both runs because their lengths may
    // differ.
    int peak = ss >= 0 ? yData->FindMaximum(0) : yData->FindMinimum(0);
    if (peak >= 0 && peak < n && peak < xRun->GetCount() && std::fabs(y[peak]) > std::fabs(ss)) {
        out.peakX = xRun->GetData()[peak];
        out.peakY = y[peak];
        out.peakPixel = Map(out.peakX, out.peakY);
        out.peak = Inside(out.peakPixel);
    }
    double p10 = 0, p90 = 0;
    if (!FindRiseTimePositions(y, n, ss, &p10, &p90)) return 1;
    // Positions found in the response are read from the time run only where
    // that run holds them.
    if (!ValueAt(xRun, p10, &out.x10) || !ValueAt(xRun, p90, &out.x90) || !ValueAt(yRun, p10, &out.y10) ||
        !ValueAt(yRun, p90, &out.y90))
        return 1;
    out.pixel10 = Map(out.x10, out.y10);
    out.pixel90 = Map(out.x90, out.y90);
    out.rise = Inside(out.pixel10) && Inside(out.pixel90);
    double ps = 0;
    if (!FindSettlingPosition(y, n, ss, &ps)) return 1;
    if (!ValueAt(xRun, ps, &out.xs) || !ValueAt(yRun, ps, &out.ys)) return 1;
    out.settlingPixel = Map(out.xs, out.ys);
    out.settling = Inside(out.settlingPixel);
    return 1;
}

// The word follows the signed comparison, the percentage is relative to ss: 1.2 against 1 reads
// "overshoot = 20%", -1.2 against -1 "undershoot = 20%". Near a zero steady state the peak itself
// is shown, as the division would blow up.
MyString StepResponsePlot::OvershootText(double peak, double ss) {
    const wchar_t* word = peak > ss ? L"overshoot" : L"undershoot";
    std::wstring text;
    if (std::fabs(ss) < 1e-6) {
        text = platform::FormatW(L"%s = %.4lg", word, peak);
    } else {
        double q = (peak - ss) * 100 / ss;
        if (std::fabs(q) > 10) q = MarginDotPass::Round(q);
        text = platform::FormatW(L"%s = %.4lg%%", word, q);
    }
    return MyString(text.c_str());
}

void StepResponsePlot::Draw(CDC* dc, CDC* referenceDC, int recalculateLayout) {
    GraphPlot::Draw(dc, referenceDC, recalculateLayout);
    if (!dc || !dc->GetSafeHdc()) return;
    Annotations a;
    if (!Analyse(a)) return;
    if (!annotationFont) PrepareFonts(dc, referenceDC);
    int S = static_cast<int>(3 * pixelScaleX * lineScale);
    int D = static_cast<int>(5 * pixelScaleX * lineScale);
    MarginDotPass pass(dc, referenceDC, annotationFont, plotArea, S);
    auto label = [&](const std::wstring& text, double left, double top) {
        CSize size = pass.Measure(text.c_str());
        pass.Label(MyRect(left, top, left + size.cx, top + size.cy), text.c_str());
    };
    // Registers the dot's box as occupied along with drawing it.
    auto circle = [&](POINT p) {
        pass.Circle(p.x, p.y);
        pass.Occupy(MyRect(p.x - S + 1, p.y - S + 1, p.x + S, p.y + S));
    };
    double ss = steadyStateValue;
    if (a.steadyStateInRange) {
        std::wstring text = platform::FormatW(L"Steady State = %lg", ss);
        CSize size = pass.Measure(text.c_str());
        label(text, plotArea.right - size.cx - 5 * pixelScaleX * lineScale, a.steadyStateRow);
    }
    if (a.peak) {
        circle(a.peakPixel);
        MyString text = OvershootText(a.peakY, ss);
        CSize size = pass.Measure(text.GetString());
        double left = a.peakPixel.x - size.cx / 2;
        if (left < plotArea.left) left = plotArea.left;
        int top;
        // The label goes on the outer side of the peak and flips to the other side when it would
        // leave the plot area. With D = 5, a text height of 12, the area's top at 20 and the peak
        // at 30, row 13 is too high, so the label starts at 35.
        if (ss >= 0) top = a.peakPixel.y - D - size.cy >= plotArea.top ? a.peakPixel.y - D - size.cy : a.peakPixel.y + D;
        else top = a.peakPixel.y + D + size.cy > plotArea.bottom ? a.peakPixel.y - D - size.cy : a.peakPixel.y + D;
        label(text.GetString(), left, top);
    }
    if (a.rise) {
        circle(a.pixel10);
        circle(a.pixel90);
        std::wstring text = platform::FormatW(L"rise time = %lg", a.x90 - a.x10);
        CSize size = pass.Measure(text.c_str());
        label(text, a.pixel10.x + (a.pixel90.x - a.pixel10.x) / 2 - size.cx / 2, a.pixel10.y - S - size.cy);
    }
    if (a.settling) {
        circle(a.settlingPixel);
        std::wstring text = platform::FormatW(L"settling time = %lg", a.xs);
        CSize size = pass.Measure(text.c_str());
        label(text, a.settlingPixel.x - size.cx / 2, a.settlingPixel.y - S - size.cy);
    }
}

void StepResponsePlot::DrawGrid(CDC* dc, CDC* referenceDC) {
    GraphPlot::DrawGrid(dc, referenceDC);
    if (!dc || !dc->GetSafeHdc()) return;
    Annotations a;
    if (!Analyse(a)) return;
    // Transparent mode leaves the gaps of the dotted pen unpainted.
    dc->SetBkMode(TRANSPARENT);
    CPen pen(PS_DOT, 1, grid->GetGridColor());
    CPen* old = dc->SelectObject(&pen);
    int left = static_cast<int>(plotArea.left), right = static_cast<int>(plotArea.right);
    auto line = [&](int x1, int y1, int x2, int y2) {
        dc->MoveTo(x1, y1);
        dc->LineTo(x2, y2);
    };
    if (a.steadyStateInRange) line(left, a.steadyStateRow, right, a.steadyStateRow);
    if (a.peak) line(left, a.peakPixel.y, a.peakPixel.x, a.peakPixel.y);
    if (a.rise) {
        line(a.pixel10.x, a.pixel10.y, a.pixel90.x, a.pixel10.y);
        // Continues from the end of the line before, closing the corner between the 10% and the
        // 90% point.
        dc->LineTo(a.pixel90.x, a.pixel90.y);
    }
    if (a.settling) line(left, a.settlingPixel.y, a.settlingPixel.x, a.settlingPixel.y);
    // The local pen must be deselected before it is destroyed at the end of the function.
    dc->SelectObject(old);
    dc->SetBkMode(OPAQUE);
}
