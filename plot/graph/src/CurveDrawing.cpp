// Drawing a curve: lines of every run, direction arrows, tick symbols, the
// newest sample during a run and the samples shown in legends.
#include <algorithm>
#include <cfloat>
#include <cmath>

#include "platform/dc.h"
#include "plot/Axis.h"
#include "plot/Curve.h"
#include "plot/CurveData.h"
#include "plot/PointFunctions.h"
#include "plot/Run.h"
#include "plot/VariableData.h"
#include "CurveTickMap.h"

using namespace curve_map;

namespace {

// MaskBlt: keep the destination where the mask is white, copy elsewhere.
constexpr DWORD kKeepDestination = 0x00AA0029u;

// A tick symbol rendered once into a memory bitmap with its mask, stamped
// where it is needed: white pixels of the image are transparent.
class SymbolStamp {
public:
    SymbolStamp(Curve& curve, CDC* dc, int w, int h, COLORREF background) : w_(w), h_(h) {
        // Any early return leaves ok_ false, so callers must ask Ok() before they stamp.
        if (!image_.CreateCompatibleDC(dc) || !bitmap_.CreateCompatibleBitmap(dc, w, h)) return;
        oldBitmap_ = image_.SelectObject(&bitmap_);
        image_.FillSolidRect(0, 0, w, h, background);
        curve.DrawTickSymbol(&image_, POINT{0, 0}, w, h, curve.GetTickColor());
        CDC maskDC;
        if (!maskDC.CreateCompatibleDC(dc) || !mask_.CreateBitmap(w, h, 1, 1, nullptr)) return;
        CBitmap* oldMask = maskDC.SelectObject(&mask_);
        // Copying a colour bitmap to a monochrome one turns pixels of the source's background
        // colour white and all others black. With that colour set to white for the copy, the mask
        // is white exactly where the image is white.
        COLORREF oldBk = image_.SetBkColor(RGB(255, 255, 255));
        maskDC.BitBlt(0, 0, w, h, &image_, 0, 0, SRCCOPY);
        image_.SetBkColor(oldBk);
        maskDC.SelectObject(oldMask);
        ok_ = true;
    }
    ~SymbolStamp() {
        // A bitmap must not be deleted while a device context holds it. Members are destroyed in
        // reverse order, bitmap_ before image_, so the old bitmap has to go back in here.
        if (oldBitmap_) image_.SelectObject(oldBitmap_);
    }
    bool Ok() const { return ok_; }
    void Stamp(CDC* dc, int left, int top) {
        // MAKEROP4 takes the operation for white mask pixels first and the one for black pixels
        // second; swapping them would copy the surroundings and leave out the symbol.
        dc->MaskBlt(left, top, w_, h_, &image_, 0, 0, mask_, 0, 0, MAKEROP4(kKeepDestination, SRCCOPY));
    }

private:
    int w_, h_;
    CDC image_;
    CBitmap bitmap_;
    CBitmap mask_;
    CBitmap* oldBitmap_ = nullptr;
    bool ok_ = false;
};

// The 7 x 7 screen patterns of the tick styles 0 to 10, rows top down,
// '#' a set pixel.
const char* const kSymbolCells[11][7] = {
    {"..###..", ".#####.", "#######", "#######", "#######", ".#####.", "..###.."},  // filled circle
    {"..###..", ".#...#.", "#.....#", "#.....#", "#.....#", ".#...#.", "..###.."},  // circle
    {"#######", "#######", "#######", "#######", "#######", "#######", "#######"},  // filled square
    {"#######", "#.....#", "#.....#", "#.....#", "#.....#", "#.....#", "#######"},  // square
    {"...#...", "..###..", ".#####.", "#######", ".#####.", "..###..", "...#..."},  // filled diamond
    {"...#...", "..#.#..", ".#...#.", "#.....#", ".#...#.", "..#.#..", "...#..."},  // diamond
    {".......", ".......", ".......", "...#...", ".......", ".......", "......."},  // dot
    {".......", ".......", "..###..", "..###..", "..###..", ".......", "......."},  // small block
    {"#..#..#", ".#.#.#.", "..###..", "#######", "..###..", ".#.#.#.", "#..#..#"},  // star
    {"#.....#", ".#...#.", "..#.#..", "...#...", "..#.#..", ".#...#.", "#.....#"},  // diagonal cross
    {"...#...", "...#...", "...#...", "#######", "...#...", "...#...", "...#..."},  // plus
};

}  // namespace

// Scales the 7 x 7 cell and makes both sides odd, so that the symbol has a middle pixel to centre
// on its sample. A scale of 2 gives 14 and then 15; 6.25 gives 43.75, cut to 43.
SIZE Curve::TickSymbolSize(double scaleX, double scaleY) {
    int w = static_cast<int>(scaleX * 7.0), h = static_cast<int>(scaleY * 7.0);
    if (w % 2 == 0) ++w;
    if (h % 2 == 0) ++h;
    return SIZE{w, h};
}

// Relates the output's resolution to that of the reference device: 600 dots per inch against 96 at
// scale 1 gives 6.25. Without a reference the device is compared with itself and the scale passes
// through, as it does when the reference reports no resolution. The members are overwritten, so
// callers that print save and restore them.
void Curve::SetPrintScales(CDC* dc, CDC* refDC, double scaleX, double scaleY) {
    CDC* ref = refDC ? refDC : dc;
    int refX = ref->GetDeviceCaps(LOGPIXELSX), refY = ref->GetDeviceCaps(LOGPIXELSY);
    printScaleX = refX > 0 ? dc->GetDeviceCaps(LOGPIXELSX) * scaleX / refX : scaleX;
    printScaleY = refY > 0 ? dc->GetDeviceCaps(LOGPIXELSY) * scaleY / refY : scaleY;
}

void Curve::OutputPolyline(CDC* dc, const POINT* points, int count) { dc->Polyline(points, count); }

// Treats each stretch of consecutive points with the same x as one column and keeps at most six of
// them. A line that returns to a column later starts a new stretch there, so the order of drawing
// is kept. The output is emptied even when there are no points.
void Curve::ReduceByColumn(const POINT* points, int count, MyArray<POINT>& out) {
    out.SetSize(0);
    out.SetGrowBy(1024);
    if (!points) return;
    for (int i = 0; i < count;) {
        int low = i, high = i, j = i + 1;
        for (; j < count && points[j].x == points[i].x; ++j) {
            if (points[j].y < points[low].y) low = j;
            if (points[j].y > points[high].y) high = j;
        }
        // Up to six points are copied as they are. Beyond that, the second and the second to last
        // point are sure to exist and to differ.
        if (j - i <= 6) {
            for (int k = i; k < j; ++k) out.Add(points[k]);
        } else {
            // The second and the second to last point keep the directions in
            // which the line leaves and enters the column, so the joins with
            // the neighbouring columns stay as they were.
            int keep[6] = {i, i + 1, low, high, j - 2, j - 1};
            // Sorting the indices restores the drawing order and brings equal ones together, so
            // each point goes out once. For eight points with y 0 9 1 2 3 4 5 -8, low is 7 and
            // high is 1; the sorted list 0 1 1 6 7 7 leaves 0, 1, 6 and 7.
            std::sort(keep, keep + 6);
            for (int k = 0; k < 6; ++k)
                if (k == 0 || keep[k] != keep[k - 1]) out.Add(points[keep[k]]);
        }
        i = j;
    }
}

void Curve::Draw(const MyRect& area, Axis* xAxis, Axis* yAxis, CDC* dc, CDC* refDC, double scaleX, double scaleY) {
    if (!dc) return;
    // Printing borrows the thickness, the scales and the pens of the screen: they are set for the
    // printer, used and put back, so the next screen drawing finds its own values. At a scale of
    // 6.25 a thickness of 2 becomes 12.
    int savedThickness = lineThickness;
    double savedX = printScaleX, savedY = printScaleY;
    bool printing = dc->IsPrinting();
    if (printing) {
        SetPrintScales(dc, refDC, scaleX, scaleY);
        lineThickness = static_cast<int>(lineThickness * printScaleX);
        RebuildPens();
    }
    // DrawCalculated strokes what is in runPoints, so the points must be calculated first for this
    // area and these axes.
    CalculatePoints(area, xAxis, yAxis);
    DrawCalculated(area, xAxis, yAxis, dc, refDC);
    if (printing) {
        lineThickness = savedThickness;
        printScaleX = savedX;
        printScaleY = savedY;
        RebuildPens();
    }
}

void Curve::DrawCalculated(const MyRect& area, Axis* xAxis, Axis* yAxis, CDC* dc, CDC* refDC) {
    if (!dc) return;
    if (visible && lineStyle != 5 && xData && yData && xData->GetRun(0)) {
        int n = CountRuns();
        // Runs may have been added or removed since the pens were made, and the fading depends on
        // their number.
        if (n > 0 && n != pens.GetCount()) RebuildPens();
        // Without a point list for each run the lines are left out; the symbols below are still
        // drawn, as they read the samples themselves.
        if (runPoints.GetCount() >= n) {
            bool thin = lineThickness == 1 && !dc->IsPrinting();
            int chunk = thin ? kThinChunk : kThickChunk;
            // Runs are drawn from the last to the first, so that run 0 lies on top.
            for (int r = n - 1; r >= 0; --r) {
                CPen* pen = r < pens.GetCount() ? pens[r] : nullptr;
                CPen* old = pen ? dc->SelectObject(pen) : nullptr;
                const MyArray<POINT>& points = *runPoints[r];
                if (directionArrows) DrawDirectionArrow(dc, points);
                int count = points.GetCount();
                const POINT* line = points.GetData();
                // A solid line one pixel wide with more points than the area
                // has pixel columns is drawn from its reduction by column:
                // the pixels of the full line from a small part of the points. Dashes
                // follow the length of the line and the joins of wider pens
                // depend on every turn, so those strokes keep every point.
                if (thin && lineStyle == 0 && count > area.Width() + 1) {
                    // The reduction goes to a member buffer that each run reuses, so line is valid
                    // only until the next reduction.
                    ReduceByColumn(line, count, reducedPoints);
                    count = reducedPoints.GetCount();
                    line = reducedPoints.GetData();
                }
                // Consecutive chunks share one point, so the line has no gap.
                for (int start = 0; start < count - 1; start += chunk - 1) {
                    // With chunks of 4 and 10 points the pieces start at 0, 3 and 6 and cover
                    // points 0 to 3, 3 to 6 and 6 to 9. A single point draws nothing.
                    int length = count - start < chunk ? count - start : chunk;
                    OutputPolyline(dc, line + start, length);
                }
                if (old) dc->SelectObject(old);
            }
        }
    }
    DrawTicks(area, xAxis, yAxis, dc, refDC);
}

// Draws a filled triangle near the start of a run, pointing the way the samples go. All lengths
// are in screen pixels multiplied by k, the horizontal print scale.
void Curve::DrawDirectionArrow(CDC* dc, const MyArray<POINT>& points) {
    if (points.GetCount() < 2) return;
    double k = printScaleX;
    const POINT s = points[0];
    auto dist = [&](const POINT& p) {
        double dx = static_cast<double>(p.x) - s.x, dy = static_cast<double>(p.y) - s.y;
        return std::sqrt(dx * dx + dy * dy);
    };
    // The direction is taken at the first point more than 50 pixels from the start. A run that
    // never gets that far has no arrow.
    int f = -1;
    for (int i = 1; i < points.GetCount(); ++i)
        if (dist(points[i]) > 50.0 * k) {
            f = i;
            break;
        }
    if (f < 0) return;
    const POINT far = points[f];
    // The arrow starts from the latest earlier point that lies at least 14 pixels nearer to the
    // start. Two adjacent points could be a pixel apart, and their rounding would make the angle
    // jump. The start itself qualifies, since reach is above 36 pixels.
    double reach = dist(far) - 14.0 * k;
    POINT b = points[0];
    for (int i = f - 1; i >= 0; --i)
        if (dist(points[i]) < reach) {
            b = points[i];
            break;
        }
    POINT t;
    if (b.x == far.x) {
        int step = RoundHalfAway(15.0 * k);
        t = POINT{b.x, far.y >= b.y ? b.y + step : b.y - step};
    } else {
        double a = std::atan2(static_cast<double>(far.y - b.y), static_cast<double>(far.x - b.x));
        t = POINT{b.x + RoundHalfAway(std::cos(a) * 15.0 * k), b.y + RoundHalfAway(std::sin(a) * 15.0 * k)};
    }
    double a = std::atan2(static_cast<double>(t.y - b.y), static_cast<double>(t.x - b.x));
    // The triangle is set around t: for a line to the right with b at (0, 0) and k = 1, t is (15,
    // 0), the two back corners are (12, 3) and (12, -3), and the point is at (30, 0).
    double size = std::sqrt(18.0 * k * k);
    double d = std::sqrt(static_cast<double>(t.x - b.x) * (t.x - b.x) + static_cast<double>(t.y - b.y) * (t.y - b.y));
    const double q = 2.356194490192345;
    POINT corners[4] = {
        {t.x + RoundHalfAway(size * std::cos(a + q)), t.y + RoundHalfAway(size * std::sin(a + q))},
        {t.x + RoundHalfAway(d * std::cos(a)), t.y + RoundHalfAway(d * std::sin(a))},
        {t.x + RoundHalfAway(size * std::cos(a - q)), t.y + RoundHalfAway(size * std::sin(a - q))},
        {0, 0},
    };
    corners[3] = corners[0];
    CBrush brush(lineColor);
    CBrush* old = dc->SelectObject(&brush);
    dc->Polygon(corners, 4);
    dc->SelectObject(old);
}

// On the screen the symbol is set pixel by pixel from its 7 x 7 pattern, and w and h have no
// effect. When printing it is drawn with shapes of size w by h, and color has no effect: the
// caller must have selected a pen and a brush of the tick colour.
void Curve::DrawTickSymbol(CDC* dc, POINT origin, int w, int h, COLORREF color) {
    if (!dc || !visible || tickStyle < 0 || tickStyle >= 11) return;
    if (!dc->IsPrinting()) {
        for (int row = 0; row < 7; ++row)
            for (int col = 0; col < 7; ++col)
                if (kSymbolCells[tickStyle][row][col] == '#') dc->SetPixel(origin.x + col, origin.y + row, color);
        return;
    }
    int left = origin.x, top = origin.y, hw = static_cast<int>(w * 0.5), hh = static_cast<int>(h * 0.5);
    bool hollow = tickStyle == 1 || tickStyle == 3 || tickStyle == 5;
    CBrush* oldBrush = nullptr;
    // The outlined styles share the shape calls of the filled ones and differ only in this empty
    // brush.
    if (hollow) oldBrush = static_cast<CBrush*>(dc->SelectStockObject(NULL_BRUSH));
    switch (tickStyle) {
        case 0:
        case 1: dc->Ellipse(left, top, left + w, top + h); break;
        case 2:
        case 3: dc->Rectangle(left, top, left + w, top + h); break;
        case 4:
        case 5: {
            int cx = left + hw, cy = top + hh;
            // A polygon includes its corner points, while Ellipse and Rectangle stop short of the
            // right and bottom edge; hence the - 1. For w = 43 the corners lie at 0, 21 and 42.
            POINT corners[4] = {{cx, top}, {left + w - 1, cy}, {cx, top + h - 1}, {left, cy}};
            dc->Polygon(corners, 4);
            break;
        }
        case 6: {
            // The dot keeps one seventh of the cell around its middle: for w = 43, dw is 6 and the
            // ellipse runs from 18 to 25.
            int dw = w / 7, dh = h / 7;
            dc->Ellipse(left + hw - dw / 2, top + hh - dh / 2, left + w + dw / 2 - hw, top + h + dh / 2 - hh);
            break;
        }
        // Fills the middle third: for w = 43 from 14 to 29.
        case 7: dc->Ellipse(left + w / 3, top + h / 3, left + w - w / 3, top + h - h / 3); break;
        // The star is the upright cross drawn here plus the diagonals of the next case.
        case 8:
            dc->MoveTo(left, top + hh);
            dc->LineTo(left + w, top + hh);
            dc->MoveTo(left + hw, top);
            dc->LineTo(left + hw, top + h);
            [[fallthrough]];
        case 9:
            dc->MoveTo(left, top);
            dc->LineTo(left + w, top + h);
            dc->MoveTo(left, top + h);
            dc->LineTo(left + w, top);
            break;
        case 10:
            dc->MoveTo(left, top + hh);
            dc->LineTo(left + w, top + hh);
            dc->MoveTo(left + hw, top);
            dc->LineTo(left + hw, top + h);
            break;
        default: break;
    }
    if (oldBrush) dc->SelectObject(oldBrush);
}

// Draws the symbols of all runs straight from the samples, without using runPoints, and leaves out
// those too close to the last one drawn.
void Curve::DrawTicks(const MyRect& area, Axis* xAxis, Axis* yAxis, CDC* dc, CDC* refDC) {
    if (!xAxis || !yAxis || !xData || !yData || !visible || tickStyle == 11) return;
    COLORREF background = (refDC && !dc->GetSafeHdc() ? refDC : dc)->GetBkColor();
    bool printing = dc->IsPrinting();
    int w = 7, h = 7, hw = 3, hh = 3;
    if (printing) {
        SIZE size = TickSymbolSize(printScaleX, printScaleY);
        w = size.cx;
        h = size.cy;
        hw = static_cast<int>(w * 0.5);
        hh = static_cast<int>(h * 0.5);
    }
    SymbolStamp stamp(*this, dc, w, h, background);
    // Only the screen path uses the stamp, so printing goes on without it.
    if (!printing && !stamp.Ok()) return;
    CPen printPen;
    CBrush printBrush;
    CPen* oldPen = nullptr;
    CBrush* oldBrush = nullptr;
    if (printing) {
        // These are the pen and brush DrawTickSymbol relies on when printing. They are deselected
        // at the end, before their destructors run.
        printPen.CreatePen(PS_SOLID, static_cast<int>(printScaleX), tickColor);
        printBrush.CreateSolidBrush(tickColor);
        oldPen = dc->SelectObject(&printPen);
        oldBrush = dc->SelectObject(&printBrush);
    }
    const UnitConversion cx = xData->GetConversion(), cy = yData->GetConversion();
    double dxmin = 0, dxmax = 0, dymin = 0, dymax = 0;
    if (VariableData* x = xData->GetVariableData()) {
        x->GetMinimum(dxmin, xAxis->GetLinear() ? 0 : 1);
        x->GetMaximum(dxmax, xAxis->GetLinear() ? 0 : 1);
    }
    if (VariableData* y = yData->GetVariableData()) {
        y->GetMinimum(dymin, yAxis->GetLinear() ? 0 : 1);
        y->GetMaximum(dymax, yAxis->GetLinear() ? 0 : 1);
    }
    // True when both axes cover the whole extent of the data, which spares the comparison for each
    // sample.
    bool inRange = !(xAxis->GetMinimum() > dxmin) && !(dxmax > xAxis->GetMaximum()) &&
                   !(yAxis->GetMinimum() > dymin) && !(yAxis->GetMaximum() < dymax);
    // The least distance is kept squared, so no root is needed per sample. A threshold of 5 on the
    // screen gives 25: a step of 3 by 4 is left out, one of 4 by 4 is drawn. Both print scales
    // enter, so the gaps grow with the symbols.
    double spacing = printScaleX * pixelThreshold * pixelThreshold * printScaleY;
    auto draw = [&](const POINT& p) {
        if (printing) DrawTickSymbol(dc, POINT{p.x - hw, p.y - hh}, w, h, tickColor);
        else stamp.Stamp(dc, p.x - hw, p.y - hh);
    };
    for (int r = 0;; ++r) {
        const Run* xs = xData->GetRun(r);
        const Run* ys = yData->GetRun(r);
        // The first run that either variable lacks ends the loop, while a run that is empty or has
        // unequal counts is only skipped.
        if (!xs || !ys) break;
        TickMap map;
        map.hasX = map.hasY = true;
        if (!map.Prepare(area, *xAxis, *yAxis)) continue;
        int n = xs->GetCount();
        if (n != ys->GetCount() || n == 0) continue;
        auto sample = [&](int i) { return MyPoint(cx.Apply((*xs)[i]), cy.Apply((*ys)[i])); };
        MyPoint v = sample(0);
        POINT last{map.MapX(v.x), map.MapY(v.y)};
        // The clamp reports a point outside the area; such a sample gets no symbol instead of one
        // pushed to the border.
        if (ClampPointToRect(last, area)) {
            last = POINT{0, 0};
        } else {
            draw(last);
        }
        for (int i = 1; i < n; ++i) {
            v = sample(i);
            if (!inRange && (v.x < dxmin || v.x > dxmax || v.y < dymin || v.y > dymax)) continue;
            POINT p{map.MapX(v.x), map.MapY(v.y)};
            if (ClampPointToRect(p, area)) continue;
            double dx = static_cast<double>(p.x) - last.x, dy = static_cast<double>(p.y) - last.y;
            // The distance is measured from the last symbol drawn, not from the previous sample,
            // so many small steps add up to the next symbol.
            if (dx * dx + dy * dy > spacing) {
                draw(p);
                last = p;
            }
        }
    }
    if (oldPen) dc->SelectObject(oldPen);
    if (oldBrush) dc->SelectObject(oldBrush);
}

// A non-zero result from the segment means that a coordinate outside the area had its axis fitted;
// it is passed on at once and the symbol is left out.
int Curve::DrawNewestPoint(const MyRect& area, Axis* xAxis, Axis* yAxis, CDC* dc, const MyRect* updateRect,
                           int* touched) {
    if (DrawNewestSegment(area, xAxis, yAxis, dc, updateRect, touched)) return 1;
    return DrawNewestTick(area, xAxis, yAxis, dc, updateRect, touched);
}

int Curve::DrawNewestSegment(const MyRect& area, Axis* xAxis, Axis* yAxis, CDC* dc, const MyRect* updateRect,
                             int* touched) {
    // The check on the pen count is what allows pens[0] below.
    if (!dc || !xAxis || !yAxis || !xData || !yData || !visible || lineStyle == 5 || pens.GetCount() == 0) return 0;
    const Run* xs = xData->GetRun(0);
    const Run* ys = yData->GetRun(0);
    if (!xs || !ys || xs->GetCount() != ys->GetCount() || xs->GetCount() < 2) return 0;
    xAxis->SetDataValid(1);
    yAxis->SetDataValid(1);
    TickMap map;
    map.hasX = map.hasY = true;
    if (!map.Prepare(area, *xAxis, *yAxis)) return 0;
    CPen* old = dc->SelectObject(pens[0]);
    const UnitConversion cx = xData->GetConversion(), cy = yData->GetConversion();
    int n = xs->GetCount();
    POINT p0{map.MapX(cx.Apply((*xs)[n - 2])), map.MapY(cy.Apply((*ys)[n - 2]))};
    // The result is ignored: only the newest sample may ask for an axis to be fitted.
    ClampPointToRect(p0, area);
    MyPoint v(cx.Apply((*xs)[n - 1]), cy.Apply((*ys)[n - 1]));
    int result = 0;
    POINT points[3];
    int count;
    if (lineOrder != 0) {
        POINT p1{map.MapX(v.x), map.MapY(v.y)};
        // Each coordinate is clamped by itself, so only the axis that was exceeded is fitted. The
        // segment is still drawn, up to the border.
        if (ClampPointXToRect(p1, area)) result |= FitToValue(xAxis, v.x);
        if (ClampYToRect(p1.y, area)) result |= FitToValue(yAxis, v.y);
        points[0] = p0;
        points[1] = p1;
        count = 2;
    } else {
        // Order 0 draws a step, first across at the old height and then to the new value: from
        // (10, 50) to a sample at (20, 30) the line passes (20, 50).
        POINT p1{map.MapX(v.x), p0.y};
        if (ClampPointXToRect(p1, area)) result |= FitToValue(xAxis, v.x);
        ClampYToRect(p1.y, area);
        POINT p2{p1.x, map.MapY(v.y)};
        if (ClampYToRect(p2.y, area)) result |= FitToValue(yAxis, v.y);
        points[0] = p0;
        points[1] = p1;
        points[2] = p2;
        count = 3;
    }
    OutputPolyline(dc, points, count);
    MarkTouched(updateRect, touched, points, count);
    dc->SelectObject(old);
    return result;
}

// Stamps the symbol of the last sample of run 0 at the fixed screen size, with no regard to the
// pixel threshold. A sample outside the area is stamped at the border, and its axis is asked to
// fit the value.
int Curve::DrawNewestTick(const MyRect& area, Axis* xAxis, Axis* yAxis, CDC* dc, const MyRect* updateRect,
                          int* touched) {
    if (!dc || !xAxis || !yAxis || !xData || !yData || !visible || tickStyle == 11) return 0;
    const Run* xs = xData->GetRun(0);
    const Run* ys = yData->GetRun(0);
    if (!xs || !ys) return 0;
    TickMap map;
    map.hasX = map.hasY = true;
    if (!map.Prepare(area, *xAxis, *yAxis)) return 0;
    int n = xs->GetCount();
    if (n != ys->GetCount() || n < 1) return 0;
    SymbolStamp stamp(*this, dc, 7, 7, dc->GetBkColor());
    if (!stamp.Ok()) return 0;
    MyPoint v(xData->GetConversion().Apply((*xs)[n - 1]), yData->GetConversion().Apply((*ys)[n - 1]));
    POINT p{map.MapX(v.x), map.MapY(v.y)};
    int result = 0;
    if (ClampPointXToRect(p, area)) result |= FitToValue(xAxis, v.x);
    if (ClampYToRect(p.y, area)) result |= FitToValue(yAxis, v.y);
    // 3 is half of the 7 pixel cell, which puts its middle pixel on the sample.
    stamp.Stamp(dc, p.x - 3, p.y - 3);
    MarkTouched(updateRect, touched, &p, 1);
    return result;
}

void Curve::DrawLegendLine(const MyRect& rect, CDC* dc, CDC* refDC) {
    if (!dc || !visible || lineStyle == 5) return;
    // A curve without symbols is shown as a filled bar in the line colour, a curve with symbols as
    // a line through the middle of the rectangle.
    if (tickStyle == 11) {
        MyRect bar = rect;
        double height = bar.Height();
        // The bar is at most twice as wide as it is high and stays centred: 100 by 10 has an
        // excess of 80, and 40 taken from each side leaves 20 by 10.
        if (bar.Width() > 2 * height) {
            double excess = bar.Width() - std::trunc(2 * height);
            bar.Deflate(excess / 2, 0);
        }
        RECT r;
        bar.ToRECT(r);
        CBrush brush(lineColor);
        dc->FillRect(&r, &brush);
        return;
    }
    bool printing = dc->IsPrinting();
    int savedThickness = lineThickness;
    double savedX = printScaleX, savedY = printScaleY;
    // The same exchange of thickness, scales and pens as in Draw, undone below; the legend uses
    // scale 1, so only the resolutions count.
    if (printing) {
        SetPrintScales(dc, refDC, 1.0, 1.0);
        lineThickness = static_cast<int>(lineThickness * printScaleX);
        RebuildPens();
    }
    if (pens.GetCount() > 0) {
        CPen* old = dc->SelectObject(pens[0]);
        int y = static_cast<int>(rect.top + rect.Height() * 0.5);
        dc->MoveTo(static_cast<int>(rect.left), y);
        dc->LineTo(static_cast<int>(rect.right), y);
        dc->SelectObject(old);
    }
    if (printing) {
        lineThickness = savedThickness;
        printScaleX = savedX;
        printScaleY = savedY;
        RebuildPens();
    }
}

void Curve::DrawLegendSymbol(const MyPoint& centre, CDC* dc, CDC* refDC) {
    if (!dc || !visible || tickStyle == 11) return;
    COLORREF background = (refDC ? refDC : dc)->GetBkColor();
    bool printing = dc->IsPrinting();
    double savedX = printScaleX, savedY = printScaleY;
    int w = 7, h = 7;
    if (printing) {
        SetPrintScales(dc, refDC, 1.0, 1.0);
        SIZE size = TickSymbolSize(printScaleX, printScaleY);
        w = size.cx;
        h = size.cy;
    }
    // Half the size is cut to a whole number before it is subtracted, so a 7 pixel symbol begins 3
    // pixels left of the centre.
    int left = static_cast<int>(centre.x) - static_cast<int>(w * 0.5);
    int top = static_cast<int>(centre.y) - static_cast<int>(h * 0.5);
    if (printing) {
        CPen pen(PS_SOLID, static_cast<int>(printScaleX), tickColor);
        CBrush brush(tickColor);
        CPen* oldPen = dc->SelectObject(&pen);
        CBrush* oldBrush = dc->SelectObject(&brush);
        DrawTickSymbol(dc, POINT{left, top}, w, h, tickColor);
        // The old pen and brush go back before the local ones are destroyed, since GDI objects
        // must not be deleted while selected.
        dc->SelectObject(oldPen);
        dc->SelectObject(oldBrush);
        printScaleX = savedX;
        printScaleY = savedY;
        return;
    }
    SymbolStamp stamp(*this, dc, w, h, background);
    if (stamp.Ok()) stamp.Stamp(dc, left, top);
}
