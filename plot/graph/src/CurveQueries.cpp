// A curve outside its full redraw: the newest samples drawn while a run
// goes on, the sample nearest to a pixel and the pixel of a sample, fitting
// the axes to the data, the listing lines, the unit of an axis and the name
// a curve is shown under.
#include <cfloat>
#include <cmath>
#include <string>

#include "foundation/MyArray.h"
#include "platform/dc.h"
#include "platform/format.h"
#include "plot/Axis.h"
#include "plot/Curve.h"
#include "plot/CurveData.h"
#include "plot/PointFunctions.h"
#include "CurveTickMap.h"

using namespace curve_map;

namespace {

// Origin and span of an axis, in decades on a logarithmic axis; false when
// a logarithmic bound is not positive or the span is 0.
bool AxisSpan(const Axis& axis, double& origin, double& span) {
    double low = axis.GetMinimum(), high = axis.GetMaximum();
    if (axis.GetLinear() == 1) {
        origin = low;
        span = high - low;
    } else {
        if (low <= 0 || high <= 0) return false;
        // Bounds 10 and 1000 on a logarithmic axis give origin 1 and span 2. The span is negative
        // when the maximum lies below the minimum.
        origin = std::log10(low);
        span = std::log10(high) - origin;
    }
    return span != 0;
}

}  // namespace

int Curve::DrawNewestPoints(int n, const MyRect& area, Axis* xAxis, Axis* yAxis, CDC* dc, const MyRect* hitRect,
                            int* hit) {
    // A 1 from the line means that an axis was refitted while the pixels just drawn follow its old
    // bounds, so the tick symbol is left out.
    if (DrawNewestLine(n, area, xAxis, yAxis, dc, hitRect, hit) == 1) return 1;
    return DrawNewestTick(area, xAxis, yAxis, dc, hitRect, hit);
}

int Curve::DrawNewestLine(int n, const MyRect& area, Axis* xAxis, Axis* yAxis, CDC* dc, const MyRect* hitRect,
                          int* hit) {
    if (!dc || !xAxis || !yAxis || !xData || !yData || !visible || lineStyle == 5) return 0;
    if (pens.GetCount() == 0) RebuildPens();
    CPen* old = pens.GetCount() > 0 ? dc->SelectObject(pens[0]) : nullptr;
    // The destructor puts the previous pen back on every return below, the early ones included.
    struct PenBack {
        CDC* dc;
        CPen* pen;
        ~PenBack() {
            if (pen) dc->SelectObject(pen);
        }
    } back{dc, old};
    const Run* xs = xData->GetRun(0);
    const Run* ys = yData->GetRun(0);
    if (!xs || !ys || xs->GetCount() < 2 || xs->GetCount() != ys->GetCount()) return 0;
    const UnitConversion cx = xData->GetConversion(), cy = yData->GetConversion();
    xAxis->SetDataValid(1);
    yAxis->SetDataValid(1);
    int length = xs->GetCount();
    if (n < 1) n = 1;  // at least the newest sample
    if (n > length) n = length;
    TickMap map;
    // Prepare does not set these two flags, and MapX and MapY return 0 while theirs is off.
    map.hasX = map.hasY = true;
    if (!map.Prepare(area, *xAxis, *yAxis)) return 0;

    MyArray<POINT> points;
    points.SetGrowBy(lineOrder != 0 ? 1024 : 2048);
    // With 10 samples and n = 3 the polyline covers the samples 7, 8 and 9.
    int first = length - n;
    POINT p{map.MapX(cx.Apply((*xs)[first])), map.MapY(cy.Apply((*ys)[first]))};
    ClampPointToRect(p, area);
    points.Add(p);
    int fitted = 0;
    for (int i = first + 1; i < length; ++i) {
        double x = cx.Apply((*xs)[i]), y = cy.Apply((*ys)[i]);
        POINT q{map.MapX(x), map.MapY(y)};
        bool columnMoved = ClampPointXToRect(q, area) != 0;
        bool rowMoved = ClampYToRect(q.y, area) != 0;
        // A moved pixel means that the sample lies outside the axis, and the fit gets the
        // converted value, not the clamped pixel. After one successful fit no other is tried. The
        // map keeps the bounds copied by Prepare, so the remaining samples still follow the old
        // ones.
        if (columnMoved && !fitted) fitted = FitToValue(xAxis, x);
        if (rowMoved && !fitted) fitted = FitToValue(yAxis, y);
        // A staircase turns at the new column, on the previous row.
        if (lineOrder == 0) points.Add(POINT{q.x, points[points.GetCount() - 1].y});
        points.Add(q);
    }
    SimplifyPolyline(points);
    OutputPolyline(dc, points.GetData(), points.GetCount());
    MarkTouched(hitRect, hit, points.GetData(), points.GetCount());
    return fitted ? 1 : 0;
}

// Scans the samples of the runs and compares squared distances in pixels, so that axes of
// different scale weigh equally. Returns the index within the run, or -1 for a position outside
// the area or when no sample has a finite distance.
int Curve::FindClosestPoint(const MyRect& area, Axis* xAxis, Axis* yAxis, const double position[2], MyPoint* pixel,
                            int* run) {
    if (!IsDrawn() || !xData || !yData || !xAxis || !yAxis || !position) return -1;
    double px = position[0], py = position[1];
    if (!(area.left <= px && px <= area.right && area.top <= py && py <= area.bottom)) return -1;
    double w = area.Width(), h = area.Height();
    if (w == 0 || h == 0) return -1;
    if (!xData->GetRun(0) || !yData->GetRun(0)) return -1;
    double xOrigin, xSpan, yOrigin, ySpan;
    if (!AxisSpan(*xAxis, xOrigin, xSpan) || !AxisSpan(*yAxis, yOrigin, ySpan)) return -1;
    // The early returns above leave *run as the caller set it.
    if (run) *run = -1;
    bool xLog = xAxis->GetLinear() != 1, yLog = yAxis->GetLinear() != 1;
    // Turns the pixel into axis units, decades on a logarithmic axis: with left 100, width 400 and
    // an axis from 0 to 10, px 200 becomes 2.5. A sample at 3 then has a dx of -20 pixels.
    double u = xOrigin + xSpan * (px - area.left) / w;
    double v = yOrigin + ySpan * (area.bottom - py) / h;
    const UnitConversion cx = xData->GetConversion(), cy = yData->GetConversion();
    double best = DBL_MAX, bestX = 0, bestY = 0;
    int bestIndex = -1, bestRun = -1;
    for (int r = 0;; ++r) {
        const Run* xs = xData->GetRun(r);
        const Run* ys = yData->GetRun(r);
        if (!xs || !ys) break;
        if (xs->GetCount() != ys->GetCount()) continue;
        for (int i = 0; i < xs->GetCount(); ++i) {
            double x = cx.Apply((*xs)[i]), y = cy.Apply((*ys)[i]);
            if (xLog) x = std::log10(x);
            if (yLog) y = std::log10(y);
            double dx = (u - x) * w / xSpan, dy = (v - y) * h / ySpan;
            double d = dx * dx + dy * dy;
            if (d < best) {  // NaN and infinite distances never win
                best = d;
                bestIndex = i;
                bestRun = r;
                bestX = x;
                bestY = y;
            }
        }
    }
    if (bestIndex < 0) return -1;
    // bestX and bestY are already in decades on a logarithmic axis, like the origin and span, so
    // no second logarithm is taken.
    POINT p{Saturate(area.left + w * (bestX - xOrigin) / xSpan), Saturate(area.bottom - h * (bestY - yOrigin) / ySpan)};
    ClampPointToRect(p, area);
    if (pixel) pixel->Set(p.x, p.y);
    if (run) *run = bestRun;
    return bestIndex;
}

int Curve::GetPointPosition(const MyRect& area, Axis* xAxis, Axis* yAxis, int index, int run, double position[2]) {
    if (!xAxis || !yAxis || !xData || !yData || !IsDrawn() || index < 0 || run < 0 || !position) return 0;
    const Run* xs = xData->GetRun(run);
    const Run* ys = yData->GetRun(run);
    // Both runs must reach the index, but unlike in FindClosestPoint their lengths may differ.
    if (!xs || !ys || xs->GetCount() < index + 1 || ys->GetCount() < index + 1) return 0;
    TickMap map;
    map.hasX = map.hasY = true;
    if (!map.Prepare(area, *xAxis, *yAxis)) return 0;
    MyPoint p(map.MapX(xData->GetConversion().Apply((*xs)[index])), map.MapY(yData->GetConversion().Apply((*ys)[index])));
    ClampMyPointToRect(p, area);
    position[0] = p.x;
    position[1] = p.y;
    return 1;
}

void Curve::RecalculateAxisRanges(Axis* xAxis, Axis* yAxis) {
    if (!visible) return;
    // With this pair of styles the axes are refitted without consulting the curve's data.
    if (lineStyle == 5 && tickStyle == 11) {
        if (xAxis) xAxis->Refit();
        if (yAxis) yAxis->Refit();
        return;
    }
    if (xData) xData->FitAxis(xAxis);
    else if (xAxis) xAxis->Refit();
    if (yData) yData->FitAxis(yAxis);
    else if (yAxis) yAxis->Refit();
}

void Curve::WriteSpecifications(MyArray<MyString*>& lines, Axis* xAxis, Axis* yAxis) {
    if (!xData || !yData) return;
    auto add = [&](const std::wstring& text) {
        MyString* line = new MyString(text.c_str());
        // The array holds the line once it is added; after a failed Add it is still ours to
        // delete.
        if (lines.Add(line) < 0) delete line;
    };
    auto variable = [](CurveData* data, Axis* axis) {
        MyString name;
        data->GetName(name);
        std::wstring text = name.GetString() ? name.GetString() : L"";
        // A variable t on an axis from 0 to 10 gives t, 0 and 10 separated by tabs.
        if (axis) text += platform::FormatW(L"\t%.13lg\t%.13lg", axis->GetMinimum(), axis->GetMaximum());
        return text;
    };
    add(std::wstring(L"Curve :\t") + (yAxis && yAxis->GetLabel() ? yAxis->GetLabel() : L""));
    add(L"X-Axis:");
    add(variable(xData, xAxis));
    add(L"Y-Axes:");
    add(variable(yData, yAxis));
}

// Returns 1 for a unit that is not empty. Another axis number, or an axis without data, returns 0
// and leaves unit untouched.
int Curve::GetUnit(int axis, MyString& unit) const {
    CurveData* data = axis == 0 ? xData : axis == 1 ? yData : axis == 2 ? zData : nullptr;
    if (!data) return 0;
    data->GetUnit(unit);
    return unit.IsEmpty() ? 0 : 1;
}

void Curve::GetDisplayName(Axis* axis, MyString& name, int withUnit) const {
    // An axis without a label gives an empty name; the y variable's name is used when no axis is
    // passed. The unit comes from the y data in both cases, as in "speed {m/s}".
    if (axis) name.AssignWide(axis->GetLabel() ? axis->GetLabel() : L"");
    else if (yData) yData->GetName(name);
    if (withUnit && yData) {
        MyString unit;
        yData->GetUnit(unit);
        if (!unit.IsEmpty()) {
            name.AppendWide(L" {");
            name.Append(unit);
            name.AppendWide(L"}");
        }
    }
}
