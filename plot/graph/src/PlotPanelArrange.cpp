// The plot panel's toggle states (strip chart of single curves, all curves
// in one plot), zoom and pan forwarded to its graph plots, and X axes kept
// in step.
#include <cmath>

#include "plot/CurveData.h"
#include "plot/GraphPlot.h"
#include "plot/PlotManager.h"
#include "plot/PlotPanel.h"

namespace {

// A data range given to an axis by its scaling mode; an axis in Manual
// mode keeps its range.
void ApplyDataRange(Axis* axis, double low, double high) {
    if (!axis || axis->GetScalingMode() == Manual) return;
    axis->SetDataValid(0);
    axis->FitRange(low, high);
}

}  // namespace

// ---- toggle states ----------------------------------------------------------------

void PlotPanel::ArrangePlots() {
    busy = 1;
    // Each call moves one step on: from base to strip chart, from strip chart to one plot, and
    // from any other state back to base. While busy is set, ResetToggleState returns at once, so
    // it cannot drop the kept base plots in the middle of a rearrangement.
    if (toggleState == kToggleBase) MakeStripChart();
    else if (toggleState == kToggleStripChart) MakeOnePlot();
    else RestoreBasePlots();
    ApplyToggledLayout();
}

// The common last step of a toggle, also used when a stored toggle state is read. It clears busy,
// so a caller that rearranges plots sets busy first and ends here.
void PlotPanel::ApplyToggledLayout() {
    busy = 0;
    SetTiling(tiling, 1);
    bool strip = IsStripChartMode();
    MyArray<GraphPlot*> graphs;
    GetGraphPlots(graphs, false);
    for (int i = 0; i < graphs.GetCount(); ++i) {
        graphs[i]->ZoomNormal(0);
        // Strip-chart members are not drawn one by one here, because their plot areas and X ranges
        // have to be aligned as a group first; DrawStripChartGroups does both below.
        if (!strip) graphs[i]->DrawToWindow(GraphPlot::kOwnLayout);
    }
    if (strip) DrawStripChartGroups(-1);
    else EndDrawCallbacks();
}

void PlotPanel::EndDrawCallbacks() {
    MyArray<GraphPlot*> graphs;
    GetGraphPlots(graphs, false);
    for (int i = 0; i < graphs.GetCount(); ++i) graphs[i]->DoEndDrawCallback();
}

// Undoes a toggle: deletes the plots the toggle made and puts the kept base plots back in their
// old order. It also serves as the first step of both Make methods, so that they start from the
// base plots and not from plots made by an earlier toggle.
void PlotPanel::RestoreBasePlots() {
    toggleState = kToggleBase;
    // An empty basePlots means that nothing was set aside, so plots and tiling stay as they are
    // and the call has merely reset the state.
    if (basePlots.GetCount() == 0) return;
    tiling = savedTiling;
    MyArray<Plot*> generated;
    // Whatever the panel lists now that is not a kept base plot was made by the toggle. Base plots
    // that stayed visible are in both lists and must not be deleted.
    for (int i = 0; i < plots.GetCount(); ++i)
        if (plots[i] && !basePlots.Contains(plots[i])) generated.Add(plots[i]);
    // The base list is copied and the member emptied before the first deletion, so code reached
    // through DeletePlot finds no toggle in progress in basePlots.
    MyArray<Plot*> base;
    base.AppendArray(basePlots);
    basePlots.RemoveAll();
    for (int i = 0; i < generated.GetCount(); ++i) {
        if (manager && manager->DeletePlot(generated[i])) continue;
        // Without a manager, or when it does not delete the plot, the panel at least takes the
        // plot off its own list.
        RemovePlot(generated[i]);
    }
    plots.RemoveAll();
    plots.AppendArray(base);
    for (int i = 0; i < plots.GetCount(); ++i)
        if (plots[i]) plots[i]->SetPlotPanel(this);
}

// Sets aside the first count entries, which are the panel's own plots; entries behind them were
// added by the toggle. With plots A (pure graph), T (another kind), s1, s2 and a count of 2,
// basePlots becomes A, T and plots becomes T, s1, s2.
void PlotPanel::KeepBasePlots(int count) {
    for (int i = 0; i < count && i < plots.GetCount(); ++i) {
        Plot* plot = plots[i];
        if (!plot) continue;
        basePlots.Add(plot);
        GraphPlot* graph = ToGraphPlot(plot);
        // The entry is emptied and not removed, so the index i keeps matching the original
        // positions until RemoveEmptyEntries closes the gaps. The plot itself lives on in
        // basePlots, including a pure graph that was invisible and gave no curves.
        if (graph && graph->IsPureGraphPlot()) plots[i] = nullptr;
    }
    RemoveEmptyEntries();
    if (plots.GetCount() == 0) {
        // Nothing to show: the base plots come back with their own tiling.
        savedTiling = tiling;
        RestoreBasePlots();
        return;
    }
    // RestoreBasePlots puts this tiling back, so it must be saved before the next line replaces
    // it. Both toggled states use the strip-chart tiling.
    savedTiling = tiling;
    tiling = kTileStripChart;
}

GraphPlot* PlotPanel::NewGraphPlot() {
    if (!manager) return nullptr;
    if (manager->GetPlotPanelById(panelId) == this) return manager->CreateGraphPlot(panelId);
    // A panel the manager cannot find by its id (while a specification is
    // read) takes the plot itself.
    GraphPlot* plot = manager->CreateGraphPlot(-1);
    if (!plot) return nullptr;
    // The settings source is looked up before AddPlot; afterwards the last graph plot could be the
    // new one itself.
    if (GraphPlot* last = ToGraphPlot(GetLastPlot(kGraphPlotType, 0))) plot->CopySettings(last);
    AddPlot(plot);
    return plot;
}

// Gives each drawn curve of the visible pure graph plots a plot of its own, then lets
// KeepBasePlots hide the sources.
void PlotPanel::MakeStripChart() {
    RestoreBasePlots();
    // Set after RestoreBasePlots, which resets the state to base.
    toggleState = kToggleStripChart;
    // The count is taken before any plot is made. New plots join the same list, and a loop up to
    // the live count would treat them as sources too.
    int n = plots.GetCount();
    for (int i = 0; i < n; ++i) {
        GraphPlot* source = ToGraphPlot(plots[i]);
        if (!source || !source->IsPureGraphPlot() || !source->IsVisible() || !manager) continue;
        for (int c = 0; c < source->GetNrOfCurves(); ++c) {
            Curve* curve = source->GetCurve(c);
            if (!curve || !curve->IsDrawn()) continue;
            GraphPlot* single = NewGraphPlot();
            if (!single) continue;
            manager->CopyCurve(source->GetPlotId(), c, single->GetPlotId(), -1, 0);
            // The curve's display name becomes the title of its single plot, but the title is
            // switched off for display.
            if (Axis* y = source->GetYAxisOfCurve(curve->GetId(), 1)) {
                MyString title;
                curve->GetDisplayName(y, title, 0);
                single->SetTitle(title);
                single->SetShowTitle(0);
            }
            Axis* x = source->GetXAxisOfCurve(curve->GetId(), 0);
            Axis* singleX = single->GetXAxis(0);
            if (x && singleX) singleX->SetLabel(x->GetLabel());
        }
    }
    KeepBasePlots(n);
}

void PlotPanel::MakeOnePlot() {
    RestoreBasePlots();
    toggleState = kToggleOnePlot;
    int n = plots.GetCount();
    GraphPlot* combined = NewGraphPlot();
    // This also covers a missing manager, since NewGraphPlot returns null then; the manager can
    // therefore be used unchecked in the loop below.
    if (!combined) {
        // Nothing has been set aside yet at this point, so this call just takes the state back to
        // base.
        RestoreBasePlots();
        return;
    }
    combined->SetTitle(name);
    for (int i = 0; i < n; ++i) {
        GraphPlot* source = ToGraphPlot(plots[i]);
        if (!source || !source->IsPureGraphPlot() || !source->IsVisible()) continue;
        for (int c = 0; c < source->GetNrOfCurves(); ++c) {
            Curve* curve = source->GetCurve(c);
            if (curve && curve->IsDrawn()) manager->CopyCurve(source->GetPlotId(), c, combined->GetPlotId(), -1, 0);
        }
    }
    KeepBasePlots(n);
}

// Accepts the plots now in the panel as the new base state, in contrast to RestoreBasePlots, which
// brings the old ones back. Kept base plots that the panel no longer lists would have no way back,
// so they are deleted.
void PlotPanel::ResetToggleState() {
    if (busy) return;
    toggleState = kToggleBase;
    MyArray<Plot*> hidden;
    // A base plot still shown in the panel is spared, and one kept twice is collected once, so no
    // plot is deleted twice.
    for (int i = 0; i < basePlots.GetCount(); ++i)
        if (basePlots[i] && !ContainsPlot(basePlots[i]) && !hidden.Contains(basePlots[i])) hidden.Add(basePlots[i]);
    basePlots.RemoveAll();
    for (int i = 0; i < hidden.GetCount(); ++i)
        if (manager) manager->DeletePlot(hidden[i]);
}

// ---- pan and zoom ---------------------------------------------------------------------

void PlotPanel::Pan(int x, int y, int dx, int dy, Plot* plot) {
    GraphPlot* given = ToGraphPlot(plot);
    MyArray<GraphPlot*> graphs;
    GetGraphPlots(graphs, false);
    if (IsStripChartMode()) {
        // A plot that is not a pure graph belongs to no strip-chart group, so it pans alone and
        // the other plots keep their ranges.
        if (plot && !(given && given->IsPureGraphPlot())) {
            if (given) {
                given->Pan(x, y, dx, dy);
                given->DrawToWindow(1);
            }
            EndDrawCallbacks();
            return;
        }
        VariableData* xVariable = given ? given->GetXVariableData(0) : nullptr;
        for (int i = 0; i < graphs.GetCount(); ++i) {
            if (!graphs[i]->IsPureGraphPlot()) continue;
            // The given plot follows the mouse in both directions. Plots on the same X variable
            // follow with dx alone, so their X ranges stay in step while their Y ranges stay put.
            if (graphs[i] == given) graphs[i]->Pan(x, y, dx, dy);
            else if (graphs[i]->GetXVariableData(0) == xVariable) graphs[i]->Pan(x, y, dx, 0);
        }
        DrawStripChartGroups(-1);
        return;
    }
    if (plot) {
        if (given) {
            given->Pan(x, y, dx, dy);
            given->DrawToWindow(1);
        }
    } else {
        for (int i = 0; i < graphs.GetCount(); ++i) {
            graphs[i]->Pan(x, y, dx, dy);
            graphs[i]->DrawToWindow(GraphPlot::kOwnLayout);
        }
    }
    EndDrawCallbacks();
}

void PlotPanel::ZoomInArea(const MyRect& area, Plot* plot) {
    GraphPlot* given = ToGraphPlot(plot);
    MyArray<GraphPlot*> graphs;
    GetGraphPlots(graphs, false);
    bool strip = IsStripChartMode();
    // The strict comparison below leaves rectangles without width or height to the later code,
    // where a strip chart treats them as a click.
    bool pureGiven = given && given->IsPureGraphPlot();
    if (area.left > area.right || area.top > area.bottom) {
        // An inverted rectangle zooms out.
        ZoomOut(plot);
        return;
    }
    if (!strip) {
        for (int i = 0; i < graphs.GetCount(); ++i) {
            // If the given plot is no graph plot, given is null and matches no entry, so nothing
            // is zoomed.
            if (plot && graphs[i] != given) continue;
            // Each plot gets a fresh copy, so whatever ZoomToRectangle writes into the rectangle
            // cannot reach the next plot.
            MyRect copy = area;
            graphs[i]->ZoomToRectangle(&copy, 0);
            graphs[i]->DrawToWindow(plot ? 1 : GraphPlot::kOwnLayout);
        }
        EndDrawCallbacks();
        return;
    }
    if (plot && !pureGiven) {
        if (given) {
            MyRect copy = area;
            given->ZoomToRectangle(&copy, 0);
            given->DrawToWindow(1);
        }
        return;
    }
    MyRect zoom = area;
    if (zoom.left == zoom.right || zoom.top == zoom.bottom) {
        // A click zooms into the middle half of the plot.
        Plot* around = plot ? plot : GetFirstPlot(kGraphPlotType, 1);
        if (!around) return;
        MyRect r = around->GetRect();
        // A quarter is cut off at each side, rounded down to whole units. A plot from 0 to 400
        // across and 0 to 202 down gives cuts of 100 and 50, so the zoom covers 100 to 300 and 50
        // to 152.
        double qx = std::trunc(r.Width() / 4.0), qy = std::trunc(r.Height() / 4.0);
        zoom = MyRect(r.left + qx, r.top + qy, r.right - qx, r.bottom - qy);
    }
    // When the first and last graph plot are the same, there is no other plot to keep in step, and
    // the rectangle applies in both directions even if no plot was given.
    if (GetFirstPlot(kGraphPlotType, 1) == GetLastPlot(kGraphPlotType, 1)) {
        for (int i = 0; i < graphs.GetCount(); ++i) {
            MyRect copy = zoom;
            graphs[i]->ZoomToRectangle(&copy, 0);
        }
    } else {
        // The X extent applies to every plot, the Y extent to the given one.
        for (int i = 0; i < graphs.GetCount(); ++i) {
            if (!graphs[i]->IsPureGraphPlot()) continue;
            MyRect copy = zoom;
            // A plot's own top and bottom make the rectangle cover its full height, which leaves
            // its Y range alone. Without a given plot this holds for all the pure graphs, so just
            // X is zoomed.
            if (graphs[i] != given) {
                copy.top = graphs[i]->GetPlotArea().top;
                copy.bottom = graphs[i]->GetPlotArea().bottom;
            }
            graphs[i]->ZoomToRectangle(&copy, 0);
        }
    }
    DrawStripChartGroups(-1);
}

void PlotPanel::ZoomOut(Plot* plot) {
    GraphPlot* given = ToGraphPlot(plot);
    MyArray<GraphPlot*> graphs;
    GetGraphPlots(graphs, false);
    if (IsStripChartMode()) {
        if (plot && !(given && given->IsPureGraphPlot())) {
            if (given) given->ZoomOut(1);
            return;
        }
        // Members of a strip chart share X ranges, so zooming out of one pure graph zooms out of
        // all the graph plots.
        for (int i = 0; i < graphs.GetCount(); ++i) graphs[i]->ZoomOut(0);
        DrawStripChartGroups(-1);
        return;
    }
    if (plot) {
        if (given) given->ZoomOut(1);
    } else {
        for (int i = 0; i < graphs.GetCount(); ++i) {
            graphs[i]->ZoomOut(0);
            graphs[i]->DrawToWindow(GraphPlot::kOwnLayout);
        }
    }
    EndDrawCallbacks();
}

void PlotPanel::ZoomNormal(Plot* plot) {
    GraphPlot* given = ToGraphPlot(plot);
    MyArray<GraphPlot*> graphs;
    GetGraphPlots(graphs, false);
    if (IsStripChartMode()) {
        // The plot argument has no effect in a strip chart: all graph plots go back together.
        for (int i = 0; i < graphs.GetCount(); ++i) graphs[i]->ZoomNormal(0);
        DrawStripChartGroups(-1);
        return;
    }
    if (plot) {
        if (given) given->ZoomNormal(1);
    } else {
        for (int i = 0; i < graphs.GetCount(); ++i) {
            graphs[i]->ZoomNormal(0);
            graphs[i]->DrawToWindow(GraphPlot::kOwnLayout);
        }
    }
    EndDrawCallbacks();
}

// ---- X axes in step -----------------------------------------------------------------

int PlotPanel::SynchronizeXAxes(int plotId) {
    MyArray<int> ids;
    // With -1 the list stays empty, which differs from passing no list: an empty list names no
    // reference plot, so a strip chart is then merely laid out.
    if (plotId != -1) ids.Add(plotId);
    return SynchronizeXAxesOfPlots(&ids);
}

int PlotPanel::SynchronizeXAxesOfPlots(const MyArray<int>* ids) {
    // The ids are checked before anything changes, so one unknown id makes the call return 0 with
    // the panel untouched.
    if (ids)
        for (int i = 0; i < ids->GetCount(); ++i)
            if ((*ids)[i] == -1 || !GetPlotById((*ids)[i])) return 0;
    if (!IsStripChartMode()) {
        LayoutPlots();
        return 1;
    }
    if (!manager) return 0;
    GraphPlot* reference = nullptr;
    if (ids) {
        for (int i = 0; i < ids->GetCount() && !reference; ++i) {
            GraphPlot* graph = ToGraphPlot(GetPlotById((*ids)[i]));
            if (graph && graph->IsPureGraphPlot()) reference = graph;
        }
    } else {
        MyArray<GraphPlot*> pure;
        GetGraphPlots(pure, true);
        if (pure.GetCount() > 0) reference = pure[0];
    }
    if (!reference) {
        LayoutPlots();
        return 1;
    }
    Curve* first = reference->GetCurve(0);
    Axis* referenceAxis = first ? reference->GetXAxisOfCurve(first->GetId(), 0) : nullptr;
    CurveData* referenceData = first ? first->GetXData() : nullptr;
    MyString referenceName;
    if (!referenceAxis || !referenceData || !referenceData->GetName(referenceName)) return 0;
    // The reference axis is reset before its limits are read, so the others receive the reset
    // range and not one left by a zoom or pan.
    referenceAxis->ResetRange(0);
    double low = referenceAxis->GetMinimum(), high = referenceAxis->GetMaximum();
    MyArray<GraphPlot*> graphs;
    GetGraphPlots(graphs, false);
    for (int i = 0; i < graphs.GetCount(); ++i) {
        if (graphs[i] == reference) continue;
        for (int c = 0; c < graphs[i]->GetNrOfCurves(); ++c) {
            Curve* curve = graphs[i]->GetCurve(c);
            Axis* axis = curve ? graphs[i]->GetXAxisOfCurve(curve->GetId(), 0) : nullptr;
            CurveData* data = curve ? curve->GetXData() : nullptr;
            MyString curveName;
            // Curves match by the name of their X data, not by the data object, so separate
            // objects with equal names are synchronized too.
            if (!axis || !data || !data->GetName(curveName) || !MyStringEquals(curveName, referenceName)) continue;
            // The axis is reset first and then fitted to the reference. With a reference of 0 to
            // 50, an axis whose own reset gives 0 to 30 is fitted to 0 to 50, unless it is in
            // Manual mode.
            axis->ResetRange(0);
            ApplyDataRange(axis, low, high);
        }
    }
    LayoutPlots();
    return 1;
}
