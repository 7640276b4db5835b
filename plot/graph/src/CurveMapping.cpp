// Mapping a run's values to the pixels of the plot area: clipping at the
// edges and thinning the polyline as it is built.
#include <cfloat>
#include <cmath>

#include "plot/Axis.h"
#include "plot/Curve.h"
#include "plot/CurveData.h"
#include "plot/VariableData.h"

namespace {

// Turns a curve's paired x and y samples into one pixel polyline per run, stored in runPoints.
// CalculatePoints walks the runs and hands their arrays to CalculateRunPoints, which builds an
// AxisMap per axis and a Clip for the area, then goes through the samples in order. A segment with
// an end off the area becomes points on the edge; one wholly inside goes through a merge step that
// may overwrite the polyline's tail instead of growing it. That step relies on the last pixel, its
// outcode and the last two values carried from sample to sample.
constexpr int kSat = Curve::kSaturation;

// The cast truncates toward zero, so the half is added away from zero: 2.5 gives 3 and -2.5 gives
// -3.
int RoundHalfAway(double q) { return static_cast<int>(q >= 0 ? q + 0.5 : q - 0.5); }

// Scale and offset of one axis over the plot area: pixel = value * s + o,
// value in decades on a logarithmic axis.
struct AxisMap {
    int linear;
    double s, o;
    bool isY;
    // A span so short against the area (a range of subnormal values) that
    // the scale overflows maps through the axis's own low end and span.
    bool divide = false;
    double low = 0, span = 1, extent = 0, origin = 0;

    // The Y axis passes the bottom edge and a negative length, because pixel rows grow downward.
    // With values 0 to 10, bottom 300 and height 200, s is -20 and o is 300, so 5 maps to row 200.
    AxisMap(int isLinear, double axisLow, double axisSpan, double edge, double length, bool y)
        : linear(isLinear), s(length / axisSpan), o(0), isY(y) {
        o = edge - s * axisLow;
        if (!std::isfinite(s) || !std::isfinite(o)) {
            divide = true;
            low = axisLow;
            span = axisSpan;
            extent = length;
            origin = edge;
        }
    }

    int Map(double v) const {
        // A value beyond the double range lies beyond that end of the axis
        // (NaN counts as large); on the Y axis large values lie above.
        if (!(v > -DBL_MAX && v < DBL_MAX)) return (v < 0) != isY ? -kSat : kSat;
        double q;
        if (!linear) {
            // Tested before log10, which has no finite result for zero or negative values.
            if (v <= 0) return isY ? kSat : -kSat;  // beyond the minimum
            v = std::log10(v);
        }
        // Dividing by the span first keeps the intermediate a fraction of the axis, where the
        // scale itself would be infinite.
        q = divide ? origin + (v - low) / span * extent : v * s + o;
        // Converting a double outside the int range is undefined, so such pixels are pinned before
        // rounding.
        if (std::fabs(q) > 2147483647.0) return q < 0 ? -kSat : kSat;
        return RoundHalfAway(q);
    }
};

struct Clip {
    int left, top, right, bottom;

    // The codes are bit flags, one horizontal plus one vertical: 5 is left and above, 10 is right
    // and below. Two codes with a common bit therefore lie beyond the same edge. A point exactly
    // on an edge counts as inside.
    int Outcode(const POINT& p) const {
        return (p.x < left ? 1 : p.x > right ? 2 : 0) + (p.y < top ? 4 : p.y > bottom ? 8 : 0);
    }
    POINT Clamp(POINT p) const {
        if (p.x < left) p.x = left;
        if (p.x > right) p.x = right;
        if (p.y < top) p.y = top;
        if (p.y > bottom) p.y = bottom;
        return p;
    }
    // Where the line through p and q meets the edge(s) of the code,
    // measured from p; clamped into the rectangle.
    POINT ToEdge(int code, POINT p, POINT q) const {
        double dx = static_cast<double>(q.x) - p.x, dy = static_cast<double>(q.y) - p.y;
        double x = p.x, y = p.y;
        auto atX = [&](double edge) {
            x = edge;
            y = dx == 0 ? p.y : p.y - std::trunc(dy / dx * (p.x - edge));
        };
        auto atY = [&](double edge) {
            y = edge;
            x = dy == 0 ? p.x : p.x - std::trunc(dx / dy * (p.y - edge));
        };
        switch (code) {
            case 1: atX(left); break;
            case 2: atX(right); break;
            case 4: atY(top); break;
            case 8: atY(bottom); break;
            case 5:
            case 6:
                // For a corner code the side edge is tried first, and if that crossing is still
                // above the area the line enters through the top. With left and top at 0, p
                // (10,10) and q (-10,-30), the side gives y = -10, so the top is used and the
                // result is (5,0).
                atX(code == 5 ? left : right);
                if (y < top) atY(top);
                break;
            case 9:
            case 10:
                atX(code == 9 ? left : right);
                if (y > bottom) atY(bottom);
                break;
            default: return Clamp(p);
        }
        // A line between two outer points can miss the rectangle altogether; its computed crossing
        // is then pulled to the border.
        if (x < left) x = left;
        if (x > right) x = right;
        if (y < top) y = top;
        if (y > bottom) y = bottom;
        return POINT{static_cast<LONG>(x), static_cast<LONG>(y)};
    }
};

bool Same(const POINT& a, const POINT& b) { return a.x == b.x && a.y == b.y; }

}  // namespace

void Curve::CalculatePoints(const MyRect& area, Axis* xAxis, Axis* yAxis) {
    // Returning here leaves the points of an earlier calculation in place.
    if (!visible || lineStyle == 5 || !xData || !yData || !xData->GetRun(0) || !xAxis || !yAxis) return;
    int n = CountRuns();
    const UnitConversion cx = xData->GetConversion(), cy = yData->GetConversion();
    for (int r = n - 1; r >= 0; --r) {
        const MyArray<double>* xs = xData->GetRun(r);
        const MyArray<double>* ys = yData->GetRun(r);
        if (!xs || !ys) break;
        CalculateRunPoints(r, area, xAxis, yAxis, xs->GetData(), xs->GetCount(), ys->GetData(), ys->GetCount(), cx,
                           cy);
    }
}

void Curve::CalculateRunPoints(int run, const MyRect& area, Axis* xAxis, Axis* yAxis, const double* xs, int nx,
                               const double* ys, int ny, const UnitConversion& cx,
                               const UnitConversion& cy) {
    if (run < 0 || !xAxis || !yAxis) return;
    if (nx != ny) {
        if (run < runPoints.GetCount()) runPoints[run]->SetSize(0);
        return;
    }
    while (runPoints.GetCount() <= run) {
        auto* entry = new MyArray<POINT>();
        // The list holds pointers, so an entry it did not take has to be deleted here.
        if (runPoints.Add(entry) < 0) {
            delete entry;
            return;
        }
    }
    MyArray<POINT>& points = *runPoints[run];
    int n = nx;
    // Emptied before the checks below, so that a run too short to draw or an unusable axis leaves
    // no stale polyline.
    points.SetSize(0);
    if (n < 2 || !xs || !ys) return;

    double xmin = xAxis->GetMinimum(), xmax = xAxis->GetMaximum();
    double ymin = yAxis->GetMinimum(), ymax = yAxis->GetMaximum();
    int xLinear = xAxis->GetLinear() == 1, yLinear = yAxis->GetLinear() == 1;
    if ((!xLinear && (xmin <= 0 || xmax <= 0)) || (!yLinear && (ymin <= 0 || ymax <= 0))) return;
    // Logarithmic limits are turned into decades: 10 to 1000 gives a low end of 1 and a span of 2.
    double xLow = xLinear ? xmin : std::log10(xmin), xSpan = (xLinear ? xmax : std::log10(xmax)) - xLow;
    double yLow = yLinear ? ymin : std::log10(ymin), ySpan = (yLinear ? ymax : std::log10(ymax)) - yLow;
    if (xSpan == 0 || ySpan == 0) return;
    double width = area.Width(), height = area.Height();
    if (width == 0 || height == 0) return;
    AxisMap mx(xLinear, xLow, xSpan, area.left, width, false);
    AxisMap my(yLinear, yLow, ySpan, area.bottom, -height, true);
    Clip clip{static_cast<int>(area.left), static_cast<int>(area.top), static_cast<int>(area.right),
              static_cast<int>(area.bottom)};

    bool staircase = lineOrder == 0;
    double cells = std::trunc(width * height * 0.1);
    // This bounds the growth step, not the number of points: a 200 by 100 area gives at most 2000.
    // A staircase doubles it, since a step adds a corner as well as the point.
    int g = n < cells ? n : static_cast<int>(cells);
    if (staircase) g *= 2;
    if (g > 0) points.SetGrowBy(g);

    double px = xSpan / width, py = ySpan / height;
    bool noClip = true;
    if (VariableData* data = xData ? xData->GetVariableData() : nullptr) {
        double dmin = 0, dmax = 0;
        data->GetMinimum(dmin, 0);
        data->GetMaximum(dmax, 0);
        // Clipping is skipped when the data stays at least a pixel inside both ends. On a linear
        // axis from 0 to 100 over 200 pixels, a pixel is 0.5, so data from 0.5 to 99.5 qualifies
        // and a minimum of 0.4 does not.
        noClip = !(xmin + px > dmin) && !(dmax > xmax - px);
    }
    if (VariableData* data = yData ? yData->GetVariableData() : nullptr) {
        double dmin = 0, dmax = 0;
        data->GetMinimum(dmin, 0);
        data->GetMaximum(dmax, 0);
        if (ymin + py > dmin || dmax > ymax - py) noClip = false;
    }

    auto value = [&](int i) {
        return MyPoint(cx.Apply(xs[i]), cy.Apply(ys[i]));
    };
    auto append = [&](POINT p) { points.Add(p); };

    // The data's range leaves an appended NaN out, while the run holds its
    // large substitute: a point off the area ends the unclipped mapping, and
    // clipping holds from there on (the points before it lie inside).
    auto offArea = [&](const POINT& p) {
        if (noClip && clip.Outcode(p) != 0) noClip = false;
    };
    MyPoint v = value(0);
    POINT last{mx.Map(v.x), my.Map(v.y)};
    offArea(last);
    int lastCode = 0;
    if (noClip) {
        append(last);
    } else {
        lastCode = clip.Outcode(last);
        append(lastCode ? clip.Clamp(last) : last);
    }
    // The zero placeholder never enters a slope: the merge needs more than two points, and an
    // earlier sample that added points has set previousValue by then.
    MyPoint lastValue = v, previousValue(0, 0);

    for (int i = 1; i < n; ++i) {
        v = value(i);
        POINT p{mx.Map(v.x), my.Map(v.y)};
        offArea(p);
        // offArea has to run first, as it may switch clipping on for this very point.
        int code = noClip ? 0 : clip.Outcode(p);
        if (lastCode != 0 || code != 0) {
            if (lastCode != 0 && code == 0) {  // entering
                append(clip.ToEdge(lastCode, p, last));
                append(p);
            } else if (lastCode != 0 && code == lastCode) {
                // still outside on the same side: nothing
            } else if (lastCode != 0 && (code & lastCode)) {
                // Both ends lie beyond a common edge, so the line follows the border. In an area
                // from 0 to 100, going from (-20,-10) to (40,-10) adds (0,0) and (40,0).
                POINT a = clip.Clamp(last), b = clip.Clamp(p);
                append(a);
                if (!Same(a, b)) append(b);
            } else if (lastCode != 0) {  // from one side to another
                POINT e1 = clip.ToEdge(lastCode, p, last), e2 = clip.ToEdge(code, last, p);
                append(e1);
                if (!Same(e1, e2)) append(e2);
            } else {  // leaving
                append(clip.ToEdge(code, last, p));
            }
            previousValue = lastValue;
            lastValue = v;
            // Updated even when nothing was added, so a later entry is measured from the nearest
            // outer sample.
            last = p;
            lastCode = code;
            continue;
        }
        // Merge step.
        if (Same(p, last)) continue;
        int k = points.GetCount();
        POINT* pts = points.GetData();
        bool replaced = false;
        if (k > 2) {
            // In a staircase the corner sits between two samples, so the previous sample is one
            // place further back.
            const POINT& a = pts[staircase ? k - 3 : k - 2];
            long long dxNext = static_cast<long long>(last.x) - p.x, dxPrev = static_cast<long long>(a.x) - last.x;
            long long dyPrev = static_cast<long long>(last.y) - a.y, dyNext = static_cast<long long>(p.y) - last.y;
            // The product is negative when the line turns back, and the turning point must then
            // stay. Going from row 10 to 50 to 30 gives 40 * -20, so the peak at 50 is kept.
            bool vertical = last.x == p.x && a.x == last.x && dyPrev * dyNext >= 0;
            bool horizontal = p.y == last.y && a.y == last.y && dxNext * dxPrev >= 0;
            if (vertical || horizontal) {
                if (staircase) {
                    pts[k - 2] = POINT{p.x, last.y};
                    pts[k - 1] = p;
                } else {
                    pts[k - 1] = p;
                }
                replaced = true;
            } else if (lineOrder == 1 && dxNext * dxPrev > 0 && dyPrev * dyNext > 0) {
                double m = (v.y - lastValue.y) / (v.x - lastValue.x);
                // Slopes use values because rounded pixels are too coarse. After merges, m0 spans
                // the whole merged segment. With m = 2, an m0 of 1.999 merges (0.001 is under
                // 0.002), while 1.99 does not.
                double m0 = (lastValue.y - previousValue.y) / (lastValue.x - previousValue.x);
                if (std::fabs(m) * 0.001 > std::fabs(m - m0)) {
                    // The segments merge; the merged segment's start stays the
                    // reference of the slope.
                    pts[k - 1] = p;
                    lastValue = v;
                    last = p;
                    continue;
                }
            }
        }
        if (!replaced) {
            // A step runs level to the new x, then vertically: (10,50) to (20,30) passes through
            // (20,50).
            if (staircase) append(POINT{p.x, last.y});
            append(p);
        }
        previousValue = lastValue;
        lastValue = v;
        last = p;
    }
    // Samples staying on one side added nothing, so the polyline is finished at the border
    // position nearest the final sample.
    if (lastCode != 0) append(clip.Clamp(last));
}
