// The graph plot's side of the plot window's mouse actions: zooming into a
// dragged rectangle, zoom steps, the normal ranges, panning, dragging the
// legend, the curve point nearest to the mouse and the pixel of a point.
//
// Pixels of the plot area become relative axis positions: 0 at an axis
// minimum, 1 at its maximum; Y grows upwards on the axes and downwards on
// the screen.
#include <algorithm>

#include "foundation/MyArray.h"
#include "plot/GraphPlot.h"

// Last step of ZoomToRectangle, ZoomIn, ZoomOut and ZoomNormal. They change the axes first, so
// that the drawing done here shows the new ranges. With redraw 0, or a plot that is not visible,
// only plotArea changes.
void GraphPlot::EndZoom(int redraw) {
    // A provisional area until the next layout.
    plotArea = rect;
    plotArea.Deflate(20, 20);
    if (visible && redraw) DrawToWindow(1);
}

void GraphPlot::ZoomToRectangle(MyRect* dragged, int redraw) {
    if (!dragged) return;
    if (dragged->Width() < 5 && dragged->Height() < 5) {
        // Only the sentinel rectangle acts: one step in around the middle.
        if (*dragged == MyRect(-1, -1, -1, -1)) {
            MyPoint centre((plotArea.left + plotArea.right) * 0.5, (plotArea.top + plotArea.bottom) * 0.5);
            ZoomIn(&centre, redraw);
        }
        return;
    }
    if (dragged->right < dragged->left || dragged->bottom < dragged->top) {
        ZoomOut(redraw);  // dragged backwards
        return;
    }
    MyRect clipped;
    // A rectangle that misses the plot area leaves the axes and plotArea as they were.
    if (!clipped.IntersectWith(*dragged, plotArea)) return;
    double w = plotArea.Width(), h = plotArea.Height();
    // A side under 3 pixels would leave next to no range, so it grows by a quarter of the plot
    // area each way, held to the area's edges. With the area at 100..500, a side 300..302 becomes
    // 200..402.
    if (clipped.Width() < 3) {
        clipped.left = std::max(clipped.left - w / 4, plotArea.left);
        clipped.right = std::min(clipped.right + w / 4, plotArea.right);
    }
    if (clipped.Height() < 3) {
        clipped.top = std::max(clipped.top - h / 4, plotArea.top);
        clipped.bottom = std::min(clipped.bottom + h / 4, plotArea.bottom);
    }
    // Over an area 100..500, a side 200..300 gives from 0.25 and to 0.5. A zero width or height
    // gives fractions of 0 in place of a division by zero.
    double from = w != 0 ? (clipped.left - plotArea.left) / w : 0, to = w != 0 ? (clipped.right - plotArea.left) / w : 0;
    // The rectangle's bottom gives the lower value: with the area's top at 50 and a height of 200,
    // a side 100..150 gives lower 0.5 and upper 0.75.
    double lower = h != 0 ? 1 - (clipped.bottom - plotArea.top) / h : 0;
    double upper = h != 0 ? 1 - (clipped.top - plotArea.top) / h : 0;
    for (int i = 0; i < xAxes.GetCount(); ++i) xAxes[i]->ZoomTo(from, to);
    for (int i = 0; i < yAxes.GetCount(); ++i) yAxes[i]->ZoomTo(lower, upper);
    EndZoom(redraw);
}

void GraphPlot::ZoomIn(MyPoint*, int redraw) {
    for (int i = 0; i < xAxes.GetCount(); ++i) xAxes[i]->ZoomIn(0.5);
    for (int i = 0; i < yAxes.GetCount(); ++i) yAxes[i]->ZoomIn(0.5);
    EndZoom(redraw);
}

void GraphPlot::ZoomOut(int redraw) {
    for (const MyArray<Axis*>* list : {&xAxes, &yAxes, &zAxes})
        for (int i = 0; i < list->GetCount(); ++i) (*list)[i]->ZoomOut();
    EndZoom(redraw);
}

void GraphPlot::ZoomNormal(int redraw) {
    for (const MyArray<Axis*>* list : {&xAxes, &yAxes, &zAxes})
        for (int i = 0; i < list->GetCount(); ++i) (*list)[i]->ResetRange(1);
    // Has to follow the resets and come before EndZoom, which may draw at once with these ranges.
    RecalculateAxisRanges();
    EndZoom(redraw);
}

// The movement becomes a fraction of the axis: 50 pixels over a width of 400 pass 0.125 to the X
// axes. The area is reset as in EndZoom, but nothing is drawn here.
void GraphPlot::Pan(double, double, double dx, double dy) {
    double w = plotArea.Width(), h = plotArea.Height();
    if (w != 0)
        for (int i = 0; i < xAxes.GetCount(); ++i) xAxes[i]->Pan(dx / w);
    if (h != 0)
        for (int i = 0; i < yAxes.GetCount(); ++i) yAxes[i]->Pan(dy / h);
    plotArea = rect;
    plotArea.Deflate(20, 20);
}

int GraphPlot::OnButtonDown(int x, int y) {
    if (!useLegenda || !legenda) return 0;
    // Cleared before the hit test, so a press outside the legend also ends an earlier drag. The
    // result 1 tells that the legend took the press.
    legenda->dragging = 0;
    if (!legenda->Contains(x, y)) return 0;
    legenda->dragging = 1;
    return 1;
}

int GraphPlot::OnMouseMove(int dx, int dy) {
    if (useLegenda && legenda && legenda->dragging) return legenda->Move(dx, dy);
    return 0;
}

// Each curve offers its own nearest point, and the nearest of these wins. Returns the point's
// index, or -1 with *outCurveId at -1 when there is none; outPixel and outRun are then left
// untouched. *outCurveId receives the curve's GetId(), whereas GetPointPosition takes a position
// in the curve list.
int GraphPlot::FindClosestPoint(MyPoint* point, MyPoint* outPixel, int* outCurveId, int* outRun) {
    if (outCurveId) *outCurveId = -1;
    if (!point) return -1;
    MyArray<ClosestPoint> candidates;
    candidates.SetGrowBy(1);
    double position[2] = {point->x, point->y};
    for (int i = 0; i < curves.GetCount(); ++i) {
        MyPoint pixel;
        int run = -1;
        int index = curves[i]->FindClosestPoint(plotArea, AxisOfIndex(xAxes, i, sharedXAxis),
                                                AxisOfIndex(yAxes, i, sharedYAxis), position, &pixel, &run);
        if (index == -1) continue;
        candidates.Add(ClosestPoint{static_cast<int>(pixel.x), static_cast<int>(pixel.y), index,
                                    curves[i]->GetId(), run});
    }
    if (candidates.GetCount() == 0) return -1;
    // The mouse position is cut to whole pixels like the candidates. The type is 64 bits wide
    // because the square of a difference above 46340 no longer fits an int.
    long long qx = static_cast<int>(point->x), qy = static_cast<int>(point->y);
    int best = 0;
    long long bestDistance = -1;
    for (int k = 0; k < candidates.GetCount(); ++k) {
        long long dx = candidates[k].x - qx, dy = candidates[k].y - qy;
        long long d = dx * dx + dy * dy;
        if (k == 0 || d < bestDistance) {  // the earlier curve wins a tie
            best = k;
            bestDistance = d;
        }
    }
    const ClosestPoint& c = candidates[best];
    if (outPixel) outPixel->Set(c.x, c.y);
    if (outCurveId) *outCurveId = c.curveId;
    if (outRun) *outRun = c.run;
    return c.index;
}

int GraphPlot::GetPointPosition(int run, int curveIndex, int pointIndex, double* out) {
    if (curveIndex < 0 || curveIndex >= curves.GetCount() || pointIndex < 0) return 0;
    return curves[curveIndex]->GetPointPosition(plotArea, AxisOfIndex(xAxes, curveIndex, sharedXAxis),
                                                AxisOfIndex(yAxes, curveIndex, sharedYAxis), pointIndex, run, out);
}

int GraphPlot::IsInPlotArea(MyPoint* point, int ignoreLegend) {
    if (!point) return 0;
    if (!ignoreLegend && legenda && legenda->Contains(point->x, point->y)) return 0;
    MyRect grown = plotArea;
    // One pixel of tolerance, so that a point just outside an edge still counts as in the area.
    grown.Inflate(1, 1);
    return grown.ContainsPoint(point->x, point->y);
}
