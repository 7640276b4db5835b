// The decoration pass of a graph plot: the title above the plot area, the X
// values and the X label below it, and left of it one turned label per curve
// (with a box in the curve's colour) and one column of values per Y axis.
// An axis that cannot be scaled shows an error text in place of its values.
//
// The same pass measures (drawDecorations 0: nothing is drawn, the edges of
// the working rectangle move so that every text fits into the plot's
// rectangle) and draws (the texts land where the measuring run made room).
#include <algorithm>
#include <cmath>
#include <string>

#include "platform/dc.h"
#include "platform/format.h"
#include "plot/CurveData.h"
#include "plot/GraphPlot.h"
#include "plot/PlotText.h"

namespace {

// The margins of the pass in device pixels.
struct Units {
    // The numbers in the names are base pixels before scaling: h margins follow pixelScaleX and
    // lineScale, v margins pixelScaleY and fontScale. The product is formed first and then
    // truncated, so at a combined scale of 1.5 h5 is 7 and h2 is 3.
    int h2, h4, h5;
    int v1, v2, v4, v5, v8;
    int v3b;
    Units(double pixelScaleX, double pixelScaleY, double lineScale, double fontScale) {
        double h = pixelScaleX * lineScale, v = pixelScaleY * fontScale;
        h2 = static_cast<int>(2 * h);
        h4 = static_cast<int>(4 * h);
        h5 = static_cast<int>(5 * h);
        v1 = static_cast<int>(1 * v);
        v2 = static_cast<int>(2 * v);
        v4 = static_cast<int>(4 * v);
        v5 = static_cast<int>(5 * v);
        v8 = static_cast<int>(8 * v);
        // Leaves fontScale out, unlike the other vertical margins, so this gap stays the same when
        // the texts grow.
        v3b = static_cast<int>(3 * pixelScaleY);
    }
};

// Selects a font into the output context and, when given, the measuring
// context; puts both back when it goes out of scope.
class FontSelection {
public:
    // GetTextExtent measures with the font selected in its own context, so both contexts need the
    // same font or the measured sizes would not match the drawn text.
    FontSelection(CDC* dc, CDC* attribDC, CFont* font) : dc_(dc), attribDC_(attribDC) {
        old_ = dc_->SelectObject(font);
        if (attribDC_) oldAttrib_ = attribDC_->SelectObject(font);
    }
    // A GDI font must not be deleted while a context still holds it; restoring here also covers
    // the early returns inside a selection's scope.
    ~FontSelection() {
        dc_->SelectObject(old_);
        if (attribDC_) attribDC_->SelectObject(oldAttrib_);
    }
    // A copy would put the old fonts back a second time, possibly over a later selection.
    FontSelection(const FontSelection&) = delete;
    FontSelection& operator=(const FontSelection&) = delete;

private:
    CDC* dc_;
    CDC* attribDC_;
    CFont* old_ = nullptr;
    CFont* oldAttrib_ = nullptr;
};

// The number shown at a relative tick position. `minimum` and `span` are in
// decades on a logarithmic axis.
std::wstring TickText(double t, double minimum, double span, int linear) {
    double value;
    if (linear) {
        value = t * span + minimum;
        // Rounding can leave a zero tick at something like 1e-16, which %g would print as such.
        // With a span of 10, everything below 1e-7 in size is shown as 0.
        if (std::fabs(value) < 1e-8 * span) value = 0;
    } else {
        // With limits 1 and 1000 the caller passes minimum 0 and span 3, so the tick at t = 1/3
        // reads 10.
        value = std::pow(10.0, t * span + minimum);
    }
    return platform::FormatW(L"%g", value);
}

// The value of a relative tick position (for the sign allowance).
double TickValue(double t, double minimum, double span, int linear) {
    return linear ? t * span + minimum : std::pow(10.0, t * span + minimum);
}

// An axis label with the unit appended when both are not empty.
std::wstring LabelWithUnit(const wchar_t* label, CurveData* data) {
    // A null label counts as empty, and an empty label stays empty even if the data has a unit.
    // Label "Time" with unit "s" becomes "Time {s}".
    std::wstring text = label ? label : L"";
    if (text.empty() || !data) return text;
    MyString unit;
    data->GetUnit(unit);
    if (!unit.IsEmpty()) text += std::wstring(L" {") + unit.GetString() + L"}";
    return text;
}

CSize Measure(CDC* measure, const std::wstring& text) { return measure->GetTextExtent(text.c_str()); }

}  // namespace

// L, R, T and B collect the outermost edges of the texts placed around plotArea; the end of the
// method shifts area by the amount they miss rect. CalculatePlotArea keeps the shifted area as the
// new plotArea, while Draw passes a copy and drops it.
void GraphPlot::DrawDecorations(MyRect& area, CDC* dc, CDC* attribDC) {
    if (!dc) return;
    CDC* measure = attribDC ? attribDC : dc;
    Units u(pixelScaleX, pixelScaleY, lineScale, fontScale);
    dc->SetBkMode(TRANSPARENT);
    int L = static_cast<int>(area.left), R = static_cast<int>(area.right);
    int T = static_cast<int>(area.top), B = static_cast<int>(area.bottom);

    if (showTitle && !title.IsEmpty() && !(stripChartMember && !stripChartShowTitle)) {
        COLORREF oldColor = dc->SetTextColor(titleColor);
        {
            FontSelection fonts(dc, attribDC, titleFont);
            CSize size = measure->GetTextExtent(title.GetString());
            // With rect.top 0, text height 20, v5 5 and v2 2, measuring gives T = -25 and moves
            // the top edge to 27. The drawing run then puts the title at 27 - 5 - 20 = 2, which is
            // v2 below the edge.
            T = std::min(static_cast<int>(plotArea.top - u.v5 - size.cy), T);
            int x;
            if (titlePosition == 1)
                x = static_cast<int>((plotArea.Width() - size.cx) * 0.5 + plotArea.left);
            else if (titlePosition == 2)
                x = static_cast<int>(plotArea.right) - size.cx;
            else
                x = static_cast<int>(plotArea.left);
            if (drawDecorations) dc->TextOut(x, T, title.GetString());
        }
        dc->SetTextColor(oldColor);
    }

    // The X texts must come first: they assign B from plotArea.bottom, whereas the Y texts merge
    // their extents into T, B and R with min and max and start L afresh. In the other order the Y
    // extents in B would be lost.
    DrawXAxisTexts(L, R, T, B, dc, attribDC);
    DrawYAxisTexts(L, R, T, B, dc, attribDC);

    // Fit the working rectangle so that everything placed lies inside rect.
    double targetLeft = rect.left + u.h5;
    if (L != targetLeft) {
        double newLeft = area.left + (targetLeft - L);
        // If the texts need more room than there is, the edge stays put, so the rectangle never
        // gets turned inside out here. The top and bottom edges have the same guard.
        if (area.right >= newLeft) area.left = newLeft;
    }
    // The right edge moves inward only; the other three can move either way.
    double d = R - (rect.right - u.h5);
    if (d > 0) area.right -= d;
    double targetTop = rect.top + u.v2;
    if (T != targetTop) {
        double newTop = area.top + (targetTop - T);
        if (area.bottom >= newTop) area.top = newTop;
    }
    bool xValuesShown = showXValues && (!stripChartMember || stripChartShowXValues);
    double extra = xValuesShown ? u.v3b : 0;
    // With both bottoms at 300, values and label 16 high, v2 2 and v3b 3, B ends at 300 + 4 + 16 +
    // 18 = 338 and the new bottom is 300 - 41 = 259. Drawing from 259 ends at 297, 3 above the
    // edge.
    if (extra != rect.bottom - B) {
        double newBottom = area.bottom - (B + extra - rect.bottom);
        if (newBottom >= area.top) area.bottom = newBottom;
    }
    dc->SetBkMode(OPAQUE);
}

void GraphPlot::DrawXAxisTexts(int& L, int& R, int& T, int& B, CDC* dc, CDC* attribDC) {
    (void)T;
    if (xAxes.GetCount() == 0 || !xAxes[0]) return;
    Axis* axis = xAxes[0];
    CDC* measure = attribDC ? attribDC : dc;
    Units u(pixelScaleX, pixelScaleY, lineScale, fontScale);
    double minimum = axis->GetMinimum(), maximum = axis->GetMaximum();
    int linear = axis->GetLinear();
    // The logarithm of zero or a negative limit is not usable, so this is tested before log10. B
    // advances past the error text in both runs, which reserves its room.
    if (!linear && (minimum <= 0 || maximum <= 0)) {
        FontSelection fonts(dc, attribDC, valuesFont);
        std::wstring text = PlotMessage(L"PlotErrorNegativeLogScalingX",
                                        L"Error: Negative Or Zero values on logarithmic x-scale");
        int hgt = Measure(measure, text).cy;
        B = static_cast<int>(static_cast<double>(hgt / 4) + plotArea.bottom);
        if (drawDecorations) dc->TextOut(static_cast<int>(plotArea.left), B, text.c_str());
        B += hgt + 2;
        return;
    }
    if (!linear) {
        minimum = std::log10(minimum);
        maximum = std::log10(maximum);
    }
    double span = maximum - minimum;
    if (span <= 0) {
        B = static_cast<int>(plotArea.bottom) + 2;
        return;
    }
    MyArray<double> ticks;
    axis->GetTickPositions(ticks);
    // ticks[1] is read below as the sample for the line height, so two positions are required.
    if (ticks.GetCount() < 2) return;

    COLORREF oldColor = dc->SetTextColor(valuesColor);
    bool xValuesShown = showXValues && (!stripChartMember || stripChartShowXValues);
    {
        FontSelection fonts(dc, attribDC, valuesFont);
        CSize size = Measure(measure, TickText(ticks[1], minimum, span, linear));
        int w = size.cx, hgt = size.cy;
        B = static_cast<int>(static_cast<double>(hgt / 4) + plotArea.bottom);
        if (xValuesShown) {
            // Starting at -h5 makes the overlap test for the first text come down to x > 0.
            int lastRight = -u.h5, x = R;
            for (int i = 0; i < ticks.GetCount(); ++i) {
                double t = ticks[i];
                if (t < 0 || t > 1) continue;
                std::wstring text = TickText(t, minimum, span, linear);
                size = Measure(measure, text);
                w = size.cx;
                hgt = size.cy;
                // Centres the text on its tick: left 50, width 400, t 0.25 and a text 30 wide give
                // 50 + 100 - 15 = 135.
                x = static_cast<int>(plotArea.left) + static_cast<int>(plotArea.Width() * t) -
                    static_cast<int>(w * 0.5);
                if (x < L) L = x - u.h5;
                // Thins out crowded values: after a text ending at 165 with h5 5, the next one is
                // drawn if it starts at 171 or later.
                if (x > lastRight + u.h5) {
                    if (drawDecorations) dc->TextOut(x, B, text.c_str());
                    lastRight = x + w;
                }
            }
            R = x + w;
            B += hgt;
        }
    }

    // In a strip chart the label follows the switch for the X values, so a member without values
    // has no X label either.
    if (!(stripChartMember && !stripChartShowXValues)) {
        dc->SetTextColor(labelColor);
        FontSelection fonts(dc, attribDC, labelFont);
        Curve* first = GetFirstCurve();
        std::wstring text = LabelWithUnit(axis->GetLabel(), first ? first->GetXData() : nullptr);
        if (!text.empty()) {
            CSize size = Measure(measure, text);
            int x = static_cast<int>(plotArea.left + (plotArea.right - plotArea.left) * 0.5) - size.cx / 2;
            if (drawDecorations) dc->TextOut(x, B, text.c_str());
            B += u.v2 + size.cy;
        }
    }
    dc->SetTextColor(oldColor);
}

void GraphPlot::DrawYAxisTexts(int& L, int& R, int& T, int& B, CDC* dc, CDC* attribDC) {
    CDC* measure = attribDC ? attribDC : dc;
    Units u(pixelScaleX, pixelScaleY, lineScale, fontScale);
    int n = curves.GetCount();
    // Curves with this pair of styles do not count as shown; the count decides in DrawYAxisValues
    // where a strip chart's values are aligned.
    int shownCurves = n;
    for (int i = 0; i < n; ++i)
        if (curves[i]->GetLineStyle() == 5 && curves[i]->GetTickStyle() == 11) --shownCurves;

    COLORREF oldColor = dc->SetTextColor(labelColor);
    // x is the running left edge of the next column. Labels and value columns each push it right
    // by their width, also when nothing is drawn, so both runs get the same positions.
    int x = static_cast<int>(rect.left + plotAreaOffset) + u.h5;
    L = x;
    int centreY = static_cast<int>(plotArea.top + (plotArea.bottom - plotArea.top) * 0.5);
    {
        FontSelection fonts(dc, attribDC, verticalLabelFont);
        bool complete = true;
        if (n > 0) {
            for (int i = 0; i < n && complete; ++i) {
                Curve* curve = curves[i];
                // A curve of this kind gets no label beside others, but is still handled when it
                // is the only one.
                if (curve->GetLineStyle() == 5 && curve->GetTickStyle() == 11 && n > 1) continue;
                Axis* axis = GetYAxisOfCurve(curve->GetId(), 1);
                complete = DrawYAxisLabel(axis, curve, centreY, x, dc, measure) != 0;
            }
        } else {
            // Without curves nothing is written here; the call just reports whether an axis
            // exists.
            complete = DrawYAxisLabel(yAxes.GetCount() > 0 ? yAxes[0] : nullptr, nullptr, centreY, x, dc, measure) != 0;
        }
        if (!complete) {
            // A curve without a Y axis: no values at all.
            if (L > rect.left - u.h5) L = static_cast<int>(rect.left) - u.h5;
            if (rect.right + u.h5 > R) R = static_cast<int>(rect.right) + u.h5;
            dc->SetTextColor(oldColor);
            return;
        }
    }

    dc->SetTextColor(valuesColor);
    {
        FontSelection fonts(dc, attribDC, valuesFont);
        MyArray<double> ticks;  // the first column's positions serve every column
        int columns = 0;
        if (sharedYAxis) {
            if (n > 0 && curves[0]->GetShowYValues())
                columns += DrawYAxisValues(GetYAxisOfCurve(curves[0]->GetId(), 0), ticks, x, shownCurves, T, B, dc,
                                           attribDC, measure);
        } else {
            for (int i = 0; i < n; ++i) {
                Curve* curve = curves[i];
                if (!curve->IsDrawn() || !curve->GetShowYValues()) continue;
                columns += DrawYAxisValues(GetYAxisOfCurve(curve->GetId(), 0), ticks, x, shownCurves, T, B, dc,
                                           attribDC, measure);
            }
        }
        // Keeps a scale beside a plot whose curves gave no column. The count of 0 selects the
        // column alignment.
        if (columns == 0)
            DrawYAxisValues(yAxes.GetCount() > 0 ? yAxes[0] : nullptr, ticks, x, 0, T, B, dc, attribDC, measure);
    }
    // Turns the columns' width into an edge left of plotArea. With both lefts at 100, x at 160 and
    // h5 5, L is 40; DrawDecorations then moves the left edge by 105 - 40 to 165, h5 right of x.
    L = static_cast<int>(rect.left + plotArea.left - x);
    R = std::max(R, static_cast<int>(rect.right + plotArea.right - (static_cast<int>(rect.right) - u.v2)));
    dc->SetTextColor(oldColor);
}

// Returns 0 just for a missing axis, which makes the caller give up the values; a hidden curve or
// an empty label returns 1 and leaves x alone. measureDC must already hold verticalLabelFont,
// which the caller selects.
int GraphPlot::DrawYAxisLabel(Axis* axis, Curve* curve, int centreY, int& x, CDC* dc, CDC* measureDC) {
    if (useLegenda) return 1;  // the legend names the curves
    if (!axis) return 0;
    if (!curve || !curve->IsDrawn()) return 1;
    Units u(pixelScaleX, pixelScaleY, lineScale, fontScale);
    CFont* old = dc->SelectObject(verticalLabelFont);
    std::wstring text = LabelWithUnit(axis->GetLabel(), curve->GetYData());
    if (text.empty()) {
        dc->SelectObject(old);
        return 1;
    }
    CSize size = Measure(measureDC, text);
    // The text is turned, so its cx runs vertically: at centreY 200 a text 80 long starts at 240
    // and ends at 160. For the same reason x advances by cy.
    int bottom = centreY + static_cast<int>(size.cx * 0.5);
    if (drawDecorations) {
        // The turned text runs upward from its lower end.
        dc->TextOut(x, bottom, text.c_str());
        int left = x + static_cast<int>(size.cy * 0.5) - u.h2, top = bottom + u.v4;
        RECT box{left, top, left + u.h4, top + u.v8};
        CBrush brush(curve->GetLineColor());
        dc->FillRect(&box, &brush);
    }
    dc->SelectObject(old);
    x += size.cy + u.v1;
    return 1;
}

int GraphPlot::DrawYAxisValues(Axis* axis, MyArray<double>& ticks, int& x, int shownCurves, int& T, int& B, CDC* dc,
                               CDC* attribDC, CDC* measureDC) {
    if (!axis) return 0;
    Units u(pixelScaleX, pixelScaleY, lineScale, fontScale);
    double minimum = axis->GetMinimum(), maximum = axis->GetMaximum();
    int linear = axis->GetLinear();
    // Filled by the first column that has an axis and then reused, so the values of later columns
    // stand at the same heights.
    if (ticks.GetCount() == 0) axis->GetTickPositions(ticks);
    bool noScale;
    if (linear) {
        noScale = ticks.GetCount() < 2;
    } else if (minimum <= 0 || maximum <= 0) {
        noScale = true;
    } else {
        minimum = std::log10(minimum);
        maximum = std::log10(maximum);
        noScale = false;
    }
    double span = maximum - minimum;
    int minusWidth = Measure(measureDC, L"-").cx;
    double height = plotArea.Height();
    double base = plotArea.bottom, step = 1.0;
    int maxWidth = 0;
    if (!noScale && ticks.GetCount() >= 2) {
        base = plotArea.bottom - static_cast<int>(ticks[1] * height);
        // Linear values are placed by counting steps from ticks[1], which relies on evenly spaced
        // ticks. With bottom 450, height 400 and ticks 0, 0.25, 0.5, 0.75, base is 350 and step
        // 100, so i = 3 lands at 150.
        step = (ticks[1] - ticks[0]) * height;
        for (int i = 0; i < ticks.GetCount(); ++i) {
            double t = ticks[i];
            if (t < 0 || t > 1) continue;
            int w = Measure(measureDC, TickText(t, minimum, span, linear)).cx;
            // Values without a sign get the room of one, so a column up to 10 is about as wide as
            // one down to -10 and the plot area does not shift when the sign changes.
            if (TickValue(t, minimum, span, linear) >= 0) w += minusWidth;
            maxWidth = std::max(maxWidth, w);
        }
    }
    int lastTop = static_cast<int>(rect.bottom);

    if (noScale) {
        // The error text runs upward from the bottom of the plot area.
        FontSelection fonts(dc, attribDC, verticalLabelFont);
        std::wstring text = linear ? PlotMessage(L"PlotErrorNoScalingOnYAxis", L"Error: No scaling possible on this y-axis")
                                   : PlotMessage(L"PlotErrorNegativeLogScalingY",
                                                 L"Error: Negative Or Zero values on logarithmic y-scale");
        CSize size = Measure(measureDC, text);
        if (drawDecorations) {
            COLORREF old = dc->SetTextColor(valuesColor);
            dc->TextOut(x, static_cast<int>(plotArea.bottom), text.c_str());
            dc->SetTextColor(old);
        }
        // The error text takes up a column like values would, and returning 1 counts it as one, so
        // the caller's fallback does not add another.
        x += u.h5 + size.cy;
        return 1;
    }

    for (int i = 0; i < ticks.GetCount(); ++i) {
        double t = ticks[i];
        if (t < 0 || t > 1) continue;
        std::wstring text = TickText(t, minimum, span, linear);
        CSize size = Measure(measureDC, text);
        int w = size.cx, hgt = size.cy;
        int y = linear ? static_cast<int>(base - (i - 1) * step - hgt * 0.5)
                       : static_cast<int>(plotArea.bottom - static_cast<int>(t * height) - static_cast<int>(hgt * 0.5));
        // Ticks are taken from the bottom up. A text of height 16 at y 300 sets lastTop to 284;
        // with v2 2 the next needs y below 282 to be drawn.
        if (y < lastTop - u.v2) {
            if (drawDecorations && y > rect.top && y + hgt < rect.bottom) {
                // A strip chart plot with a single shown curve ends its values 2 * h5 left of the
                // plot area, whatever x is. Otherwise they are right-aligned in the column: x 20,
                // maxWidth 30 and w 12 start at 38 and end at 50.
                int tx = stripChartMember && shownCurves == 1 ? static_cast<int>(plotArea.left - 2 * u.h5 - w)
                                                              : x + maxWidth - w;
                dc->TextOut(tx, y, text.c_str());
            }
            lastTop = y - hgt;
        }
        // Skipped values count as well, so the room at the top and bottom does not depend on which
        // texts were thinned out.
        T = std::min(T, y);
        B = std::max(B, y + hgt);
    }
    x += u.h5 + maxWidth;
    return 1;
}
