/*
 * Draws the background lines of a plot: grid lines or short inward ticks, the axes through zero,
 * and a flat frame or a sunken 3D edge. Draw is the entry; it picks a linear or a logarithmic
 * routine for each direction and draws the frame last. Axes supply tick positions as fractions of
 * their length, and without an axis the side is split evenly by the tick counts. The grid, axis
 * and frame pens are owned members built from the current colours and penWidth, so a change to
 * these takes effect only through MakePens. The drawing routines put the device's earlier pen back
 * before they end.
 */
#include "plot/Grid.h"

#include <cmath>
#include <vector>

#include "foundation/MyArray.h"
#include "platform/dc.h"
#include "plot/Axis.h"

namespace {

int Nearest(double v) { return static_cast<int>(v >= 0 ? v + 0.5 : v - 0.5); }

// The pixels from an axis's minimum to its zero over a side of the given
// length, for min < 0 < max. A range near the ends of the doubles overflows
// the plain product (length * min) or the span: then the fraction is taken
// first, from halves, which keeps it within -1..0.
double ZeroOffset(double length, double min, double max) {
    // The result is negative: a length of 400 with the range -1..3 gives -100. Callers subtract it
    // from the left edge, or add it to the bottom edge, to move into the area.
    double offset = length * min / (max - min);
    if (std::isfinite(offset)) return offset;
    // For a length of 400 and a range of -1.7e308..1.7e308 the first formula gives NaN. The halves
    // give -0.85e308 / 1.7e308 = -0.5, hence -200.
    return length * ((0.5 * min) / (0.5 * max - 0.5 * min));
}

// A COLORREF holds red in its lowest byte: 0x00FF8040 has red 0x40, green 0x80 and blue 0xFF.
int Red(COLORREF c) { return c & 0xFF; }
int Green(COLORREF c) { return (c >> 8) & 0xFF; }
int Blue(COLORREF c) { return (c >> 16) & 0xFF; }

// LineTo leaves out the end pixel, so a line from 10 to 13 colours 10, 11 and 12. Callers that
// want the last pixel pass one more.
void GridLine(CDC* dc, int x1, int y1, int x2, int y2) {
    dc->MoveTo(x1, y1);
    dc->LineTo(x2, y2);
}

// A line in a temporary pen.
void PenLine(CDC* dc, COLORREF color, const POINT (&p)[3]) {
    CPen pen(PS_SOLID, 1, color);
    CPen* old = dc->SelectObject(&pen);
    dc->MoveTo(p[0].x, p[0].y);
    dc->LineTo(p[1].x, p[1].y);
    dc->LineTo(p[2].x, p[2].y);
    // The local pen is destroyed on return and must not be selected in the device then.
    dc->SelectObject(old);
}

}  // namespace

Grid::Grid() {
    // Sets the four edge colours from the system's button shades, as the button face colour is the
    // special case of SetBackgroundColor.
    SetBackgroundColor(GetSysColor(COLOR_BTNFACE));
    // MakePens deletes the old pens first, so the pen pointers must already be null here through
    // their declarations.
    MakePens();
}

Grid::~Grid() { DeletePens(); }

// Mixes the grid colour about halfway with white, so that minor lines look fainter. A channel of 0
// gives 127, 200 gives 227 and 255 gives 254, so the result stays within a byte.
COLORREF Grid::GetMinorGridColor() const {
    return RGB(Red(gridColor) / 2 + 127, Green(gridColor) / 2 + 127, Blue(gridColor) / 2 + 127);
}

void Grid::DeletePens() {
    // The pointers are nulled after the delete, which lets MakePens and the destructor call this
    // repeatedly. None of the pens may be selected in a device at that moment.
    for (CPen** pen : {&gridPen, &axisPen, &framePen, &minorGridPen}) {
        delete *pen;
        *pen = nullptr;
    }
}

// Pens take their colour and width when created, so this has to run after each change of a colour
// or of penWidth. It replaces the pen objects: a pointer to an old pen is invalid afterwards.
void Grid::MakePens() {
    DeletePens();
    gridPen = new CPen(PS_SOLID, penWidth, gridColor);
    axisPen = new CPen(PS_SOLID, penWidth, axisColor);
    framePen = new CPen(PS_SOLID, penWidth, frameColor);
    minorGridPen = new CPen(PS_SOLID, penWidth, GetMinorGridColor());
}

void Grid::SetGridColor(COLORREF color) {
    gridColor = color;
    // Rebuilds the minor pen as well, whose colour is derived from gridColor.
    MakePens();
}

void Grid::SetAxisColor(COLORREF color) {
    axisColor = color;
    MakePens();
}

void Grid::SetFrameColor(COLORREF color) {
    frameColor = color;
    MakePens();
}

int Grid::SetXTicks(int value) {
    // At least 1, because the drawing routines divide the side by this count. In the linear grid 1
    // means one undivided side with no inner line.
    xTicks = value <= 0 ? 1 : value;
    return 1;
}

int Grid::SetYTicks(int value) {
    yTicks = value <= 0 ? 1 : value;
    return 1;
}

int Grid::SetZTicks(int value) {
    zTicks = value <= 0 ? 1 : value;
    return 1;
}

// Chooses the four colours of the 3D edge for a background. The pens need no rebuilding, since
// Draw makes temporary ones for these colours.
void Grid::SetBackgroundColor(COLORREF c) {
    if (c == GetSysColor(COLOR_BTNFACE)) {
        shadowColor = GetSysColor(COLOR_BTNSHADOW);
        darkShadowColor = GetSysColor(COLOR_3DDKSHADOW);
        highlightColor = GetSysColor(COLOR_BTNHIGHLIGHT);
        lightColor = GetSysColor(COLOR_3DLIGHT);
        return;
    }
    // For other backgrounds the shades are computed: a channel of 200 gives a shadow of 100 and a
    // highlight of 200 + (127 - 100) = 227. A channel of 255 keeps a highlight of 255, so no
    // channel overflows.
    shadowColor = RGB(Red(c) / 2, Green(c) / 2, Blue(c) / 2);
    darkShadowColor = 0;
    highlightColor = RGB(Red(c) + (127 - Red(c) / 2), Green(c) + (127 - Green(c) / 2), Blue(c) + (127 - Blue(c) / 2));
    lightColor = c;
}

// Scales a length in pixels to the device: base 3 at a scale of 2.5 gives 7.5, rounded to 8.
int Grid::TickLength(double scale, int base) const { return Nearest(base * scale); }

void Grid::Draw(const MyRect& area, CDC* dc, void*, int drawZeroAxes, Axis* xAxis, Axis* yAxis, int) {
    if (!dc) return;
    int savedWidth = penWidth;
    bool scaled = scaleX != 1.0;
    // On a scaled device the pens are rebuilt wider for this call only. This happens before any
    // pen is selected, because MakePens deletes the old ones.
    if (scaled) {
        penWidth = static_cast<int>(penWidth * scaleX);
        MakePens();
    }
    CPen* previous = nullptr;
    // With full lines the grid pen is selected here, and the logarithmic routines take whatever
    // pen they find as the one for major lines. In tick mode the device's own pen stays in use.
    if (drawGrid == 1) previous = dc->SelectObject(gridPen);
    // The logarithmic form needs both axes present; a logarithmic axis without its partner is
    // drawn by the linear routine.
    if (xAxis && yAxis && !xAxis->GetLinear()) DrawXGridLog(xAxis, area, dc);
    else DrawXGridLinear(xAxis, area, dc);
    if (!yAxis || !xAxis || yAxis->GetLinear()) DrawYGridLinear(yAxis, area, dc);
    else DrawYGridLog(yAxis, area, dc);
    if (drawZeroAxes) DrawZeroAxes(xAxis, yAxis, area, dc);
    if (drawGrid == 1) dc->SelectObject(previous);

    int left = static_cast<int>(area.left), top = static_cast<int>(area.top);
    int right = static_cast<int>(area.right), bottom = static_cast<int>(area.bottom);
    // Printing takes the flat frame even when the 3D look is on.
    if (use3DLook == 0 || dc->IsPrinting()) {
        CPen* old = dc->SelectObject(framePen);
        POINT frame[5] = {{left, top}, {right, top}, {right, bottom}, {left, bottom}, {left, top}};
        dc->Polyline(frame, 5);
        dc->SelectObject(old);
    } else {
        // Two rings lie outside the area, at 1 and 2 pixels. Dark colours at the left and top with
        // light ones at the right and bottom make the plot look sunken.
        PenLine(dc, shadowColor, {{left - 2, bottom + 1}, {left - 2, top - 2}, {right + 1, top - 2}});
        PenLine(dc, darkShadowColor, {{left - 1, bottom}, {left - 1, top - 1}, {right, top - 1}});
        PenLine(dc, highlightColor, {{left - 2, bottom + 2}, {right + 2, bottom + 2}, {right + 2, top - 2}});
        PenLine(dc, lightColor, {{left - 1, bottom + 1}, {right + 1, bottom + 1}, {right + 1, top - 1}});
    }
    if (scaled) {
        // The saved width is put back rather than divided by the scale, since the cast above may
        // have cut off a fraction. The scaled pens are out of the device by now and can be
        // deleted.
        penWidth = savedWidth;
        MakePens();
    }
}

void Grid::DrawXGridLinear(Axis* axis, const MyRect& area, CDC* dc) {
    double width = area.Width();
    int top = static_cast<int>(area.top), bottom = static_cast<int>(area.bottom);
    // These ticks are vertical and scale with scaleY; those of the Y direction are horizontal and
    // use scaleX.
    int length = TickLength(scaleY, 3);
    if (axis) {
        // An axis without extent gets no lines at all, not even the even division used when there
        // is no axis.
        if (axis->GetMaximum() - axis->GetMinimum() == 0) return;
        MyArray<double> ticks;
        axis->GetTickPositions(ticks);
        for (int i = 0; i < ticks.GetCount(); ++i) {
            double p = ticks[i];
            if (p < 0 || p > 1) continue;
            // With left at 50, a width of 400 and p = 0.25 the line falls at 150. DrawZeroAxes
            // rounds the same way, so its ticks meet these lines on the same pixel.
            int x = static_cast<int>(area.left) + Nearest(p * width);
            if (drawGrid == 1) {
                GridLine(dc, x, top, x, bottom);
            } else {
                GridLine(dc, x, top, x, top + length);
                GridLine(dc, x, bottom, x, bottom - length);
            }
        }
        return;
    }
    // The loops start at 1 and stop before xTicks, which leaves both borders to the frame: a width
    // of 400 with 5 ticks gives a step of 80 and four lines, at 80, 160, 240 and 320 from the
    // left.
    double step = width / xTicks;
    if (drawGrid == 1) {
        for (int i = 1; i < xTicks; ++i) {
            int x = Nearest(area.left + i * step);
            GridLine(dc, x, top, x, bottom);
        }
        return;
    }
    for (int i = 1; i < xTicks; ++i) GridLine(dc, Nearest(area.left + i * step), top, Nearest(area.left + i * step), top + length);
    for (int i = 1; i < xTicks; ++i)
        GridLine(dc, Nearest(area.left + i * step), bottom, Nearest(area.left + i * step), bottom - length);
}

void Grid::DrawYGridLinear(Axis* axis, const MyRect& area, CDC* dc) {
    double height = area.Height();
    int left = static_cast<int>(area.left), right = static_cast<int>(area.right);
    int length = TickLength(scaleX, 3);
    if (axis) {
        if (axis->GetMaximum() - axis->GetMinimum() == 0) return;
        MyArray<double> ticks;
        axis->GetTickPositions(ticks);
        for (int i = 0; i < ticks.GetCount(); ++i) {
            double p = ticks[i];
            if (p < 0 || p > 1) continue;
            // Fractions grow upwards from the bottom edge: with bottom at 450, a height of 400 and
            // p = 0.25 the line falls at 350.
            int y = static_cast<int>(area.bottom) - Nearest(p * height);
            if (drawGrid == 1) {
                GridLine(dc, left, y, right, y);
            } else {
                GridLine(dc, left, y, left + length, y);
                GridLine(dc, right, y, right - length, y);
            }
        }
        return;
    }
    // Counted from the top, unlike the tick positions of an axis.
    double step = height / yTicks;
    if (drawGrid == 1) {
        for (int i = 1; i < yTicks; ++i) {
            int y = Nearest(area.top + i * step);
            GridLine(dc, left, y, right, y);
        }
        return;
    }
    for (int i = 1; i < yTicks; ++i) GridLine(dc, left, Nearest(area.top + i * step), left + length, Nearest(area.top + i * step));
    for (int i = 1; i < yTicks; ++i)
        GridLine(dc, right, Nearest(area.top + i * step), right - length, Nearest(area.top + i * step));
}

namespace {

// One direction of a logarithmic grid. `along` maps a distance along the
// axis (pixels from the axis start) to a coordinate; lines and ticks cross
// the other direction between `low` and `high` (the area's edges there).
struct LogDirection {
    double start;   // pixel of relative position 0
    double extent;  // pixels from position 0 to 1
    double sign;    // +1 for X (rightwards), -1 for Y (upwards)
    // Exclusive, so a tick at relative position 0 or 1 falls on the frame and is not drawn over
    // it.
    int edgeLow, edgeHigh;  // the edges between which lines must lie (exclusive)
    int crossLow, crossHigh;  // the edges lines run between
    bool vertical;  // lines of the X direction are vertical

    // With an extent of 400 and p = 0.25, X from start 50 gives 150 and Y from start 450 gives
    // 350.
    int At(double p) const { return static_cast<int>(start) + static_cast<int>(sign) * Nearest(p * extent); }
    bool Inside(int c) const { return c > edgeLow && c < edgeHigh; }
    void FullLine(CDC* dc, int c) const {
        if (vertical) GridLine(dc, c, crossLow, c, crossHigh);
        else GridLine(dc, crossLow, c, crossHigh, c);
    }
    // A tick inwards from the low cross edge (top or left) and one from the
    // high cross edge.
    void TickLow(CDC* dc, int c, int length) const {
        if (vertical) GridLine(dc, c, crossLow, c, crossLow + length);
        else GridLine(dc, crossLow, c, crossLow + length, c);
    }
    void TickHigh(CDC* dc, int c, int length) const {
        if (vertical) GridLine(dc, c, crossHigh, c, crossHigh - length);
        else GridLine(dc, crossHigh, c, crossHigh - length, c);
    }
};

// Where the minor lines of a logarithmic grid lie between a tick and the
// next, as fractions of the distance between them: at 2 .. `last` times the
// tick's value when the ticks are a decade apart, and at the steps a power
// of ten finer when they are several decades apart (every decade between
// ticks ten decades apart), where 2 .. 9 times the value would lie at 2^10 ..
// 9^10 times it and mark no value of the axis.
std::vector<double> MinorFractions(double decades, double tickDecades, int last) {
    std::vector<double> fractions;
    // Ticks about a decade apart take the second branch, where factor 2 lies at 0.301 and factor 9
    // at 0.954 of the distance. For wider ticks the tenths are evenly spaced: between ticks ten
    // decades apart, 0.1 is one decade.
    if (decades > 1 && tickDecades > 1.5) {
        for (int q = 1; q <= 9; ++q) fractions.push_back(q / 10.0);
    } else {
        for (int f = 2; f <= last; ++f) fractions.push_back(std::log10(static_cast<double>(f)));
    }
    return fractions;
}

}  // namespace

void Grid::DrawXGridLog(Axis* axis, const MyRect& area, CDC* dc) {
    LogDirection d{area.left,
                   area.Width(),
                   1.0,
                   static_cast<int>(area.left),
                   static_cast<int>(area.right),
                   static_cast<int>(area.top),
                   static_cast<int>(area.bottom),
                   true};
    // The pen found here is kept for the major lines and put back at the end. The code below
    // switches between it and the minor pen.
    CPen* previous = dc->SelectObject(minorGridPen);
    int shortTick = TickLength(scaleY, 3), decadeTick = TickLength(scaleY, 6);
    auto draw = [&](Axis* a, int divisions) {
        if (!a) {
            // Without an axis each division stands for one decade. With an extent of 300 and 3
            // divisions the step is 100, and j = 2 lies 30 pixels into its division. j = 1 is the
            // decade itself, as log10(1) is 0, and takes the major pen and the longer tick.
            double step = d.extent / divisions;
            for (int i = 0; i < divisions; ++i) {
                double base = d.start + i * step;
                auto pos = [&](int j) { return Nearest(base + std::log10(static_cast<double>(j)) * step); };
                if (drawGrid == 1) {
                    for (int j = 1; j <= 9; ++j) {
                        dc->SelectObject(j == 1 ? previous : minorGridPen);
                        d.FullLine(dc, pos(j));
                    }
                } else {
                    for (int j = 1; j <= 9; ++j) {
                        dc->SelectObject(j == 1 ? previous : minorGridPen);
                        d.TickLow(dc, pos(j), j == 1 ? decadeTick : shortTick);
                    }
                    for (int j = 1; j <= 9; ++j) {
                        dc->SelectObject(j == 1 ? previous : minorGridPen);
                        d.TickHigh(dc, pos(j), j == 1 ? decadeTick : shortTick);
                    }
                }
            }
            return;
        }
        double lo = a->GetMinimum(), hi = a->GetMaximum();
        // A logarithm needs positive limits; otherwise nothing is drawn in this direction. The
        // next test also drops an empty or reversed range.
        if (lo <= 0 || hi <= 0) return;
        double decades = std::log10(hi) - std::log10(lo);
        if (decades <= 0) return;
        MyArray<double> ticks;
        a->GetTickPositions(ticks);
        int n = ticks.GetCount();
        // The spacing is taken from a pair of ticks, so a single tick is not enough.
        if (n < 2) return;
        int count = decades <= 1 ? 10 : 9;
        // Tick positions are fractions of the whole range: for 1..1000, three decades, ticks at 0
        // and 1/3 give 1 decade.
        const double tickDecades = (ticks[1] - ticks[0]) * decades;
        const std::vector<double> lines = MinorFractions(decades, tickDecades, count);
        const std::vector<double> shortTicks = MinorFractions(decades, tickDecades, count - 1);
        double m = 0;
        for (int k = 0; k < n; ++k) {
            int c = d.At(ticks[k]);
            // The last tick has no successor and keeps the previous distance, so minor lines go on
            // towards the end of the axis. For a range 1..500 with ticks at 1, 10 and 100, the
            // lines for 200 to 400 still appear and Inside drops those from 500 on.
            if (k + 1 < n) m = (ticks[k + 1] - ticks[k]) * d.extent;
            auto minor = [&](double q) { return Nearest(c + d.sign * q * m); };
            if (drawGrid == 1) {
                if (d.Inside(c)) {
                    dc->SelectObject(previous);
                    d.FullLine(dc, c);
                }
                if (decades > 1) {
                    dc->SelectObject(minorGridPen);
                    for (double q : lines)
                        if (d.Inside(minor(q))) d.FullLine(dc, minor(q));
                }
            } else {
                // The first pass draws ticks from the top edge, the second from the bottom edge.
                for (int high = 0; high < 2; ++high) {
                    auto tick = [&](int at, int length) {
                        if (high) d.TickHigh(dc, at, length);
                        else d.TickLow(dc, at, length);
                    };
                    if (d.Inside(c)) {
                        dc->SelectObject(previous);
                        tick(c, decadeTick);
                    }
                    for (double q : shortTicks)
                        if (d.Inside(minor(q))) {
                            dc->SelectObject(minorGridPen);
                            tick(minor(q), shortTick);
                        }
                }
            }
        }
    };
    draw(axis, xTicks);
    // The minor pen must leave the device before MakePens may delete it.
    dc->SelectObject(previous);
}

void Grid::DrawYGridLog(Axis* axis, const MyRect& area, CDC* dc) {
    // Y starts at the bottom edge and runs upwards, hence the sign -1. Lines cross from left to
    // right.
    LogDirection d{area.bottom,
                   area.Height(),
                   -1.0,
                   static_cast<int>(area.top),
                   static_cast<int>(area.bottom),
                   static_cast<int>(area.left),
                   static_cast<int>(area.right),
                   false};
    CPen* previous = dc->SelectObject(minorGridPen);
    int shortTick = TickLength(scaleX, 3), decadeTick = TickLength(scaleX, 6);
    // A missing axis gives limits of 0; it is handled by the branch below, before any logarithm of
    // them is taken.
    double lo = axis ? axis->GetMinimum() : 0, hi = axis ? axis->GetMaximum() : 0;
    if (!axis) {
        double step = d.extent / yTicks;
        for (int i = 0; i < yTicks; ++i) {
            double base = d.start - i * step;
            auto pos = [&](int j) { return Nearest(base - std::log10(static_cast<double>(j)) * step); };
            for (int pass = 0; pass < (drawGrid == 1 ? 1 : 2); ++pass)
                for (int j = 1; j <= 9; ++j) {
                    dc->SelectObject(j == 1 ? previous : minorGridPen);
                    if (drawGrid == 1) d.FullLine(dc, pos(j));
                    else if (pass == 0) d.TickLow(dc, pos(j), j == 1 ? decadeTick : shortTick);
                    else d.TickHigh(dc, pos(j), j == 1 ? decadeTick : shortTick);
                }
        }
    } else if (lo > 0 && hi > 0 && std::log10(hi) - std::log10(lo) > 0) {
        double decades = std::log10(hi) - std::log10(lo);
        MyArray<double> ticks;
        axis->GetTickPositions(ticks);
        int n = ticks.GetCount();
        int count = decades <= 1 ? 10 : 9;
        // With fewer than two ticks the value is 0 and the loop below does not run, so ticks[1] is
        // not read.
        const double tickDecades = n >= 2 ? (ticks[1] - ticks[0]) * decades : 0;
        const std::vector<double> lines = MinorFractions(decades, tickDecades, count);
        const std::vector<double> shortTicks = MinorFractions(decades, tickDecades, count - 1);
        double m = 0;
        for (int k = 0; n >= 2 && k < n; ++k) {
            int c = d.At(ticks[k]);
            if (k + 1 < n) m = (ticks[k + 1] - ticks[k]) * d.extent;
            // Subtracts because a larger value lies higher on the screen; c is the tick's pixel
            // and m the distance to the next tick.
            auto minor = [&](double q) { return Nearest(c - q * m); };
            if (drawGrid == 1) {
                if (d.Inside(c)) {
                    dc->SelectObject(previous);
                    d.FullLine(dc, c);
                }
                if (decades > 1) {
                    dc->SelectObject(minorGridPen);
                    for (double q : lines)
                        if (d.Inside(minor(q))) d.FullLine(dc, minor(q));
                }
            } else {
                for (int pass = 0; pass < 2; ++pass) {
                    auto tick = [&](int at, int length) {
                        if (pass == 0) d.TickLow(dc, at, length);
                        else d.TickHigh(dc, at, length);
                    };
                    if (d.Inside(c)) {
                        dc->SelectObject(previous);
                        tick(c, decadeTick);
                    }
                    for (double q : shortTicks)
                        if (d.Inside(minor(q))) {
                            dc->SelectObject(minorGridPen);
                            tick(minor(q), shortTick);
                        }
                }
            }
        }
    }
    dc->SelectObject(previous);
}

// Draws the line x = 0 with ticks at the Y axis's positions, and y = 0 with ticks at those of the
// X axis. Each line appears only when zero lies strictly inside its range, so a logarithmic axis
// with positive limits has none.
void Grid::DrawZeroAxes(Axis* xAxis, Axis* yAxis, const MyRect& area, CDC* dc) {
    if (!xAxis || !yAxis) return;
    CPen* previous = dc->SelectObject(axisPen);
    MyArray<double> xTicksAt, yTicksAt;
    xAxis->GetTickPositions(xTicksAt);
    yAxis->GetTickPositions(yTicksAt);
    int hx = Nearest(3 * scaleX), hy = Nearest(3 * scaleY);
    int left = static_cast<int>(area.left), top = static_cast<int>(area.top);
    int right = static_cast<int>(area.right), bottom = static_cast<int>(area.bottom);
    double width = area.Width(), height = area.Height();
    double xmin = xAxis->GetMinimum(), xmax = xAxis->GetMaximum();
    if (xmin < 0 && 0 < xmax) {
        int x0 = left - Nearest(ZeroOffset(width, xmin, xmax));
        GridLine(dc, x0, top, x0, bottom);
        for (int i = 0; i < yTicksAt.GetCount(); ++i) {
            double p = yTicksAt[i];
            if (p < 0 || p > 1) continue;
            int y = bottom - Nearest(p * height);
            // A tick half that would reach the border is left out and the tick then starts or ends
            // at the line. The + 1 makes up for the end pixel that LineTo omits, so both halves
            // are equally long.
            int from = x0 - hx > left ? x0 - hx : x0;
            int to = x0 + hx < right ? x0 + hx + 1 : x0;
            GridLine(dc, from, y, to, y);
        }
    }
    double ymin = yAxis->GetMinimum(), ymax = yAxis->GetMaximum();
    if (ymin < 0 && 0 < ymax) {
        // Added here, as the negative offset has to move up from the bottom edge.
        int y0 = bottom + Nearest(ZeroOffset(height, ymin, ymax));
        GridLine(dc, left, y0, right, y0);
        for (int i = 0; i < xTicksAt.GetCount(); ++i) {
            double p = xTicksAt[i];
            if (p < 0 || p > 1) continue;
            int x = left + Nearest(p * width);
            int from = y0 - hy > top ? y0 - hy : y0;
            int to = y0 + hy < bottom ? y0 + hy + 1 : y0;
            GridLine(dc, x, from, x, to);
        }
    }
    dc->SelectObject(previous);
}
