/*
 * Keeps the list of plots that share one window and passes the window handle, drawing calls and
 * tiling changes on to them. A slot of the list may be null, so the loops test each pointer, and
 * the searches by type go through Counts, which rejects null itself. Plots are held as plain
 * pointers: removing or detaching one clears its window handle but does not delete it. The drawing
 * methods do nothing until the panel is visible, which SetWindowHandle arranges once it gets a
 * live window.
 */
#include "plot/PlotPanel.h"

#include "platform/messages.h"
#include "plot/GraphPlot.h"
#include "plot/Plot.h"

PlotPanel::PlotPanel(PlotManager* owner, const wchar_t* text) : manager(owner), name(text) {}

PlotPanel::~PlotPanel() = default;

int PlotPanel::HasPersistentPlot() const {
    for (int i = 0; i < plots.GetCount(); ++i)
        if (plots[i] && plots[i]->IsPersistent()) return 1;
    return 0;
}

void PlotPanel::SetWindowHandle(HWND window) {
    windowHandle = window;
    for (int i = 0; i < plots.GetCount(); ++i)
        if (plots[i]) plots[i]->SetWindowHandle(window);
    // A null or dead handle still reaches the plots above, but leaves the panel's visibility as it
    // was.
    if (window && IsWindow(window)) visible = 1;
}

int PlotPanel::AddPlot(Plot* plot) {
    if (!plot) return 0;
    if (ContainsPlot(plot)) return 1;
    // An empty slot is used before the list grows. If the list can't grow, the plot is left
    // untouched, since its window and panel are set only after it has a place.
    int empty = plots.Find(nullptr);
    if (empty >= 0) plots[empty] = plot;
    else if (plots.Add(plot) < 0) return 0;
    plot->SetWindowHandle(windowHandle);
    plot->SetPlotPanel(this);
    return 1;
}

int PlotPanel::RemovePlot(Plot* plot) {
    if (!plot) return 0;
    int found = 0;
    // Runs backwards because RemoveAt moves the later items down; going forwards would skip the
    // item after each removal. Null slots are dropped on the same pass, also when the plot isn't
    // found.
    for (int i = plots.GetCount() - 1; i >= 0; --i) {
        if (plots[i] == plot) {
            found = 1;
            plot->SetWindowHandle(nullptr);
        }
        if (!plots[i] || plots[i] == plot) plots.RemoveAt(i);
    }
    return found;
}

void PlotPanel::DetachAllPlots() {
    for (int i = 0; i < plots.GetCount(); ++i)
        if (plots[i]) plots[i]->SetWindowHandle(nullptr);
    plots.RemoveAll();
}

bool PlotPanel::Counts(const Plot* plot, int type, int visibleOnly) const {
    if (!plot) return false;
    if (visibleOnly && !plot->IsVisible()) return false;
    return type == kAnyPlotType || plot->GetTypeCode() == type;
}

Plot* PlotPanel::GetPlotById(int id) const {
    // A new plot carries the id -1, so several plots may share it and it can't single one out.
    if (id == -1) return nullptr;
    for (int i = 0; i < plots.GetCount(); ++i)
        if (plots[i] && plots[i]->GetPlotId() == id) return plots[i];
    return nullptr;
}

int PlotPanel::ContainsPlotId(int id) const { return GetPlotById(id) ? 1 : 0; }

int PlotPanel::ContainsPlot(const Plot* plot) const {
    if (!plot) return 0;
    for (int i = 0; i < plots.GetCount(); ++i)
        if (plots[i] == plot) return 1;
    return 0;
}

Plot* PlotPanel::GetFirstPlot(int type, int visibleOnly) const { return GetNthPlotOfType(0, type, visibleOnly); }

Plot* PlotPanel::GetLastPlot(int type, int visibleOnly) const {
    for (int i = plots.GetCount() - 1; i >= 0; --i)
        if (Counts(plots[i], type, visibleOnly)) return plots[i];
    return nullptr;
}

Plot* PlotPanel::GetNthPlotOfType(int n, int type, int visibleOnly) const {
    if (n < 0) return nullptr;
    for (int i = 0; i < plots.GetCount(); ++i) {
        if (!Counts(plots[i], type, visibleOnly)) continue;
        // n counts down over the matching plots only: with n = 1, the first match lowers it to 0
        // and the second is returned.
        if (n-- == 0) return plots[i];
    }
    return nullptr;
}

void PlotPanel::GetPlotIds(MyArray<int>& out, int visibleOnly) const {
    for (int i = 0; i < plots.GetCount(); ++i)
        if (Counts(plots[i], kAnyPlotType, visibleOnly)) out.Add(plots[i]->GetPlotId());
}

int PlotPanel::ContainsGLPlot() const {
    for (int i = 0; i < plots.GetCount(); ++i)
        if (plots[i] && plots[i]->AsGLPlot()) return 1;
    return 0;
}

int PlotPanel::GetNrOfPlots() const {
    int n = 0;
    for (int i = 0; i < plots.GetCount(); ++i)
        if (plots[i]) ++n;
    return n;
}

void PlotPanel::Draw() {
    if (!visible) return;
    for (int i = 0; i < plots.GetCount(); ++i)
        if (plots[i] && plots[i]->IsVisible()) plots[i]->DrawToWindow(1);
}

void PlotPanel::DrawNon3DPlots() {
    if (!visible) return;
    for (int i = 0; i < plots.GetCount(); ++i)
        if (plots[i] && plots[i]->IsVisible() && !plots[i]->AsGLPlot()) plots[i]->DrawToWindow(1);
}

void PlotPanel::DrawLastPoints(int count) {
    if (!visible) return;
    for (int i = 0; i < plots.GetCount(); ++i)
        if (plots[i] && plots[i]->IsVisible()) plots[i]->DrawLastPointsToWindow(count);
}

void PlotPanel::CalculatePlotAreas(CDC* dc, CDC* referenceDC) {
    if (!visible) return;
    // ToGraphPlot is reached only for a visible plot in a filled slot; a null result skips the
    // kinds that are not graphs.
    for (int i = 0; i < plots.GetCount(); ++i)
        if (GraphPlot* graph = plots[i] && plots[i]->IsVisible() ? ToGraphPlot(plots[i]) : nullptr)
            graph->CalculatePlotArea(dc, referenceDC, nullptr);
}

void PlotPanel::SetTiling(int mode, int force) {
    if (mode == tiling && !force) return;
    // Strip chart state is reset only on leaving mode 2. Going from 2 to 0 resets each graph,
    // while a forced 2 to 2 keeps the state.
    if (tiling == 2 && mode != 2)
        for (int i = 0; i < plots.GetCount(); ++i)
            if (GraphPlot* graph = ToGraphPlot(plots[i])) graph->SetStripChartState(0, 1, 1, 0);
    tiling = mode;
}
