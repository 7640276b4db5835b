// The graph plot's layout and drawing: the provisional plot area of a new
// rectangle, the measured layout, the full draw (background, decorations,
// grid, curves, legend), the curves in an ordered parallel loop, the
// incremental draw of the newest samples and the end-draw callback.
#include <mutex>

#include "platform/dc.h"
#include "platform/winapi.h"
#include "platform/messages.h"
#include "plot/GraphPlot.h"
#include "plot/PlotPanel.h"

namespace {

// The end-draw section: one end-draw callback runs at a time in the whole
// process (the plot panels call it from their parallel drawing loops).
std::mutex endDrawSection;

// The plot rectangle deflated by 20 pixels; an inverted result keeps
// 1 pixel of width and height.
MyRect ProvisionalArea(const MyRect& rect) {
    MyRect area = rect;
    area.Deflate(20, 20);
    if (area.left > area.right) area.right = area.left + 1;
    if (area.top > area.bottom) area.bottom = area.top + 1;
    return area;
}

}  // namespace

int GraphPlot::SetRect(const MyRect& value, int force) {
    if (value == rect && !force) return 1;
    Plot::SetRect(value, force);
    plotArea = ProvisionalArea(value);
    return 0;
}

double GraphPlot::GetRelativeHeight() {
    double height = 1.0;
    bool xValues = showXValues == 1 && (!stripChartMember || stripChartShowXValues);
    bool titleShown = showTitle == 1 && !title.IsEmpty() && (!stripChartMember || stripChartShowTitle);
    if (xValues) height += 0.4;
    if (titleShown) height += 0.2;
    return height;
}

void GraphPlot::SetStripChartState(int member, int showTitleValue, int showXValuesValue, int position) {
    stripChartMember = member;
    stripChartShowTitle = showTitleValue;
    stripChartShowXValues = showXValuesValue;
    stripChartPosition = position;
}

void GraphPlot::CalculatePlotArea(CDC* dc, CDC* referenceDC, MyRect* out) {
    layouts.fetch_add(1);
    if (!fontsPrepared) PrepareFonts(dc, referenceDC);
    MyRect working = rect;
    plotArea = rect;
    drawDecorations = 0;
    plotAreaOffset = 0;
    if (dc) DrawDecorations(working, dc, referenceDC);
    drawDecorations = 1;
    plotArea = working;
    if (out) *out = plotArea;
}

void GraphPlot::Draw(CDC* dc, CDC* referenceDC, int recalculateLayout) {
    if (!dc || !dc->GetSafeHdc()) return;
    if (!fontsPrepared) PrepareFonts(dc, referenceDC);
    Plot::Draw(dc, referenceDC, recalculateLayout);
    if (recalculateLayout == 1) {
        if (panel) panel->CalculatePlotAreas(dc, referenceDC);
        else CalculatePlotArea(dc, referenceDC, nullptr);
    } else if (recalculateLayout == kOwnLayout) {
        CalculatePlotArea(dc, referenceDC, nullptr);
    }
    if (plotArea.Width() == 0 || plotArea.Height() == 0) return;
    RECT r;
    plotArea.ToRECT(r);
    dc->FillSolidRect(&r, plotBGColor);
    MyRect copy = plotArea;
    DrawDecorations(copy, dc, referenceDC);
    DrawGrid(dc, referenceDC);
    DrawPoints(dc, referenceDC);
    DrawLegenda(dc, referenceDC);
}

void GraphPlot::DrawGrid(CDC* dc, CDC*) {
    grid->Draw(plotArea, dc, nullptr, sharedYAxis, xAxes.GetCount() > 0 ? xAxes[0] : nullptr,
               yAxes.GetCount() > 0 ? yAxes[0] : nullptr, 0);
}

void GraphPlot::DrawPoints(CDC* dc, CDC* referenceDC) {
    if (!dc) return;
    COLORREF oldBk = dc->SetBkColor(plotBGColor);
    int n = curves.GetCount();
    if (dc->IsPrinting() || n < 2) {
        for (int i = 0; i < n; ++i) {
            curves[i]->SetBackgroundColor(plotBGColor);
            curves[i]->Draw(plotArea, AxisOfIndex(xAxes, i, sharedXAxis), AxisOfIndex(yAxes, i, sharedYAxis), dc,
                            referenceDC, lineScale, fontScale);
        }
    } else {
        // Pens are made here, before the threads start.
        for (int i = 0; i < n; ++i) curves[i]->SetBackgroundColor(plotBGColor);
        // Each curve maps its runs on its own thread; the device calls run
        // in the ordered part, one curve at a time and in list order.
#pragma omp parallel for ordered schedule(static)
        for (int i = 0; i < n; ++i) {
            Curve* curve = curves[i];
            Axis* x = AxisOfIndex(xAxes, i, sharedXAxis);
            Axis* y = AxisOfIndex(yAxes, i, sharedYAxis);
            curve->CalculatePoints(plotArea, x, y);
#pragma omp ordered
            curve->DrawCalculated(plotArea, x, y, dc, referenceDC);
        }
    }
    dc->SetBkColor(oldBk);
}

void GraphPlot::DrawLegenda(CDC* dc, CDC* referenceDC) {
    if (useLegenda && legenda) legenda->Draw(dc, referenceDC);
}

template <typename DrawNewest>
int GraphPlot::DrawNewestOfCurves(CDC* dc, DrawNewest draw) {
    if (!dc) return 0;
    COLORREF oldBk = dc->SetBkColor(plotBGColor);
    MyRect legendRect;
    const MyRect* hitRect = nullptr;
    int overdrawn = 1;
    if (useLegenda && legenda) {
        legenda->GetRect(legendRect);
        hitRect = &legendRect;
        overdrawn = 0;  // set by a curve whose new segment crosses the legend
    }
    int result = 0;
    for (int i = 0; i < curves.GetCount(); ++i)
        result |= draw(curves[i], AxisOfIndex(xAxes, i, sharedXAxis), AxisOfIndex(yAxes, i, sharedYAxis), hitRect,
                       &overdrawn);
    if (result) Draw(dc, nullptr, 1);  // a sample left an axis range
    dc->SetBkColor(oldBk);
    if (overdrawn) DrawLegenda(dc, nullptr);
    return result;
}

int GraphPlot::DrawLastPoint(CDC* dc) {
    return DrawNewestOfCurves(dc, [&](Curve* curve, Axis* x, Axis* y, const MyRect* hitRect, int* hit) {
        return curve->DrawNewestPoint(plotArea, x, y, dc, hitRect, hit);
    });
}

int GraphPlot::DrawLastPoints(int count, CDC* dc) {
    return DrawNewestOfCurves(dc, [&](Curve* curve, Axis* x, Axis* y, const MyRect* hitRect, int* hit) {
        return curve->DrawNewestPoints(count, plotArea, x, y, dc, hitRect, hit);
    });
}

int GraphPlot::DrawToWindow(int flag) {
    const int drawn = Plot::DrawToWindow(flag);
    if (!panel) DoEndDrawCallback();
    return drawn;
}

void GraphPlot::DoEndDrawCallback() {
    if (!endDrawCallback) return;
    std::lock_guard<std::mutex> lock(endDrawSection);
    if (!windowHandle || !IsWindow(windowHandle)) return;
    HDC hdc = ::GetDC(windowHandle);
    if (!hdc) return;
    {
        CDC window;
        window.Attach(hdc);
        endDrawCallback->OnEndDraw(&window);
        window.Detach();
    }
    ::ReleaseDC(windowHandle, hdc);
}
