// The plot panel: its plot list and base list, finders and layouts.
#include "plot/PlotPanel.h"

#include <cmath>

#include "platform/messages.h"
#include "plot/GraphPlot.h"
#include "plot/Plot.h"
#include "plot/PlotManager.h"

PlotPanel::PlotPanel(PlotManager* owner, const wchar_t* text) : manager(owner), name(text) {}

// Plots in the plot list are only detached, while those held by the base list alone are handed to
// the manager for deletion. Each is collected once even if the base list repeats it, so none is
// deleted twice.
PlotPanel::~PlotPanel() {
    if (fullScreen) SetFullScreen(2);
    // Plots that only the base list holds belong to nobody else.
    MyArray<Plot*> hidden;
    for (int i = 0; i < basePlots.GetCount(); ++i)
        if (basePlots[i] && !ContainsPlot(basePlots[i]) && !hidden.Contains(basePlots[i])) hidden.Add(basePlots[i]);
    // Emptied before the deletions, so the base list never holds a pointer to a deleted plot.
    basePlots.RemoveAll();
    for (int i = 0; i < hidden.GetCount(); ++i) {
        // With no manager, or when it does not delete the plot, the plot is only cut loose from
        // the window and this panel.
        if (manager && manager->DeletePlot(hidden[i])) continue;
        hidden[i]->SetWindowHandle(nullptr);
        if (hidden[i]->GetPlotPanel() == this) hidden[i]->SetPlotPanel(nullptr);
    }
    // The plots that stay with the manager must not keep a dangling panel.
    for (int i = 0; i < plots.GetCount(); ++i) {
        if (!plots[i]) continue;
        plots[i]->SetWindowHandle(nullptr);
        if (plots[i]->GetPlotPanel() == this) plots[i]->SetPlotPanel(nullptr);
    }
}

int PlotPanel::HasPersistentPlot() const {
    for (int i = 0; i < plots.GetCount(); ++i)
        if (plots[i] && plots[i]->IsPersistent()) return 1;
    return 0;
}

// In the base state the tiling decides. In any other toggle state a strip chart tiling alone does
// not count.
int PlotPanel::IsStripChartMode() const {
    return toggleState == kToggleStripChart || (toggleState == kToggleBase && tiling == kTileStripChart);
}

void PlotPanel::SetWindowHandle(HWND window) {
    // Full screen is left while the old handle is still stored and its window still exists. The
    // base list gets the new handle too, so plots waiting there have it when they return.
    if (fullScreen && windowHandle && IsWindow(windowHandle)) SetFullScreen(2);
    windowHandle = window;
    for (int i = 0; i < plots.GetCount(); ++i)
        if (plots[i]) plots[i]->SetWindowHandle(window);
    for (int i = 0; i < basePlots.GetCount(); ++i)
        if (basePlots[i]) basePlots[i]->SetWindowHandle(window);
    if (window && IsWindow(window)) visible = 1;
}

void PlotPanel::SetRect(const MyRect& value) {
    rect = value;
    LayoutPlots();
}

// ---- plot list ------------------------------------------------------------------

int PlotPanel::AddPlot(Plot* plot) {
    // A plot already listed gives 1 without a new layout or a toggle reset. The window and the
    // panel are set before LayoutPlots, which already places the new plot.
    if (!plot) return 0;
    if (ContainsPlot(plot)) return 1;
    int empty = plots.Find(nullptr);
    if (empty >= 0) plots[empty] = plot;
    else if (plots.Add(plot) < 0) return 0;
    plot->SetWindowHandle(windowHandle);
    plot->SetPlotPanel(this);
    LayoutPlots();
    ResetToggleState();
    return 1;
}

// The result tells only whether the plot list held the plot; one found in the base list alone is
// taken out and still gives 0. The toggle state is left alone, and so is the plot's panel pointer.
int PlotPanel::RemovePlot(Plot* plot) {
    if (!plot) return 0;
    for (int i = basePlots.GetCount() - 1; i >= 0; --i)
        if (basePlots[i] == plot) basePlots.RemoveAt(i);
    int found = 0;
    for (int i = 0; i < plots.GetCount(); ++i) {
        if (plots[i] != plot) continue;
        // The entry is only emptied here, which keeps the indexes steady during the loop;
        // LayoutPlots then closes the gap.
        plots[i] = nullptr;
        found = 1;
    }
    if (found) plot->SetWindowHandle(nullptr);
    LayoutPlots();
    return found;
}

int PlotPanel::RemovePlotsWhere(const std::function<bool(const Plot*)>& doomed) {
    // Packs the base list in place: from A, B, C with B doomed, C moves to index 1 and the size
    // becomes 2. Null entries are kept. A plot in both lists is put to the predicate twice, so it
    // must still be alive and get the same answer both times.
    int kept = 0;
    for (int i = 0; i < basePlots.GetCount(); ++i)
        if (!basePlots[i] || !doomed(basePlots[i])) basePlots[kept++] = basePlots[i];
    const bool baseChanged = kept != basePlots.GetCount();
    basePlots.SetSize(kept);
    int found = 0;
    for (int i = 0; i < plots.GetCount(); ++i) {
        if (!plots[i] || !doomed(plots[i])) continue;
        plots[i]->SetWindowHandle(nullptr);
        plots[i] = nullptr;
        ++found;
    }
    // One layout serves all removals, and none is done when neither list changed.
    if (found || baseChanged) LayoutPlots();
    return found;
}

// The id is resolved by the manager, not by this panel. A plot that belongs to another panel is
// found but not removed, and the result is 0.
int PlotPanel::RemovePlotById(int id) {
    Plot* plot = manager ? manager->GetPlotById(id) : nullptr;
    return plot ? RemovePlot(plot) : 0;
}

void PlotPanel::RemoveEmptyEntries() {
    // Goes from the back, so that a removal does not shift entries still to be looked at.
    for (int i = plots.GetCount() - 1; i >= 0; --i)
        if (!plots[i]) plots.RemoveAt(i);
}

// Entry i of the order names the old position of the plot that goes to i: 0, 2, 1 turns A B C into
// A C B. Empty entries go first, since positions count plots only. A refused order leaves the
// sequence of the plots as it was.
void PlotPanel::ReorderPlots(const MyArray<int>& order) {
    RemoveEmptyEntries();
    int n = plots.GetCount();
    if (order.GetCount() != n) return;
    // Only a permutation: every old position exactly once.
    MyArray<Plot*> reordered;
    if (!reordered.EnsureCapacity(n)) return;
    MyArray<int> seen;
    for (int i = 0; i < n; ++i)
        if (seen.Add(0) < 0) return;
    for (int i = 0; i < n; ++i) {
        int from = order[i];
        // With the count already equal to n, being in range and unrepeated is enough to make this
        // a permutation. The list is written only after the last entry has passed.
        if (from < 0 || from >= n || seen[from]) return;
        seen[from] = 1;
        reordered.Add(plots[from]);
    }
    for (int i = 0; i < n; ++i) plots[i] = reordered[i];
    ResetToggleState();
    // Forced because the mode does not change; without it SetTiling would return at once and the
    // plots would keep their old places. In a strip chart it also clears and rebuilds the groups.
    SetTiling(tiling, 1);
}

// Nothing is deleted, and the plots keep their panel pointers.
void PlotPanel::DetachAllPlots() {
    for (int i = 0; i < plots.GetCount(); ++i)
        if (plots[i]) plots[i]->SetWindowHandle(nullptr);
    for (int i = 0; i < basePlots.GetCount(); ++i)
        if (basePlots[i]) basePlots[i]->SetWindowHandle(nullptr);
    plots.RemoveAll();
    basePlots.RemoveAll();
}

// ---- finders ----------------------------------------------------------------------

bool PlotPanel::Counts(const Plot* plot, int type, int visibleOnly) const {
    if (!plot) return false;
    if (visibleOnly && !plot->IsVisible()) return false;
    return type == kAnyPlotType || plot->GetTypeCode() == type;
}

Plot* PlotPanel::GetPlotById(int id) const {
    // The manager sets the id of plots to -1 while it reads a new specification, several at once,
    // so -1 must not match a plot.
    if (id == -1) return nullptr;
    for (int i = 0; i < plots.GetCount(); ++i)
        if (plots[i] && plots[i]->GetPlotId() == id) return plots[i];
    return nullptr;
}

// Unlike GetPlotById this also looks in the base list, so an id can be contained here although
// GetPlotById gives null.
int PlotPanel::ContainsPlotId(int id) const {
    if (id == -1) return 0;
    if (GetPlotById(id)) return 1;
    for (int i = 0; i < basePlots.GetCount(); ++i)
        if (basePlots[i] && basePlots[i]->GetPlotId() == id) return 1;
    return 0;
}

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
        // n falls only on entries that count. In a list of A, null, B the call with n = 1 gives B.
        if (n-- == 0) return plots[i];
    }
    return nullptr;
}

void PlotPanel::GetPlotIds(MyArray<int>& out, int visibleOnly) const {
    for (int i = 0; i < plots.GetCount(); ++i)
        if (Counts(plots[i], kAnyPlotType, visibleOnly)) out.Add(plots[i]->GetPlotId());
}

// The index counts only what the filter lets through. With a hidden A before B, B has index 0
// among the visible plots and 1 among all of them.
int PlotPanel::GetPlotIndex(int id, int visibleOnly) const {
    int n = 0;
    for (int i = 0; i < plots.GetCount(); ++i) {
        if (!Counts(plots[i], kAnyPlotType, visibleOnly)) continue;
        if (plots[i]->GetPlotId() == id) return n;
        ++n;
    }
    return -1;
}

int PlotPanel::ContainsGLPlot() const {
    for (int i = 0; i < plots.GetCount(); ++i)
        if (plots[i] && plots[i]->AsGLPlot()) return 1;
    return 0;
}

// The manager's WriteXML uses this to leave out plots that are in the panel only for a toggled
// view. While the panel is toggled and has a base list, that list decides; otherwise, and for
// plots of another panel, the answer is 1.
int PlotPanel::IsListedPlot(const Plot* plot) const {
    if (!plot) return 0;
    if (plot->GetPlotPanel() != this || toggleState == kToggleBase || basePlots.GetCount() == 0) return 1;
    return basePlots.Contains(const_cast<Plot*>(plot));
}

void PlotPanel::GetVisiblePlots(MyArray<Plot*>& out) const {
    // The stored flag, whatever a kind answers.
    for (int i = 0; i < plots.GetCount(); ++i)
        if (plots[i] && plots[i]->Plot::IsVisible()) out.Add(plots[i]);
}

// Uses the same stored flag as GetVisiblePlots, so the two agree. LayoutPlots asks the plot itself
// and can arrive at another number.
int PlotPanel::GetVisiblePlotCount() const {
    int n = 0;
    for (int i = 0; i < plots.GetCount(); ++i)
        if (plots[i] && plots[i]->Plot::IsVisible()) ++n;
    return n;
}

int PlotPanel::GetNrOfPlots() const {
    int n = 0;
    for (int i = 0; i < plots.GetCount(); ++i)
        if (plots[i]) ++n;
    return n;
}

// Where rectangles overlap, the plot earlier in the list is found.
Plot* PlotPanel::GetPlotAtPoint(int x, int y) const {
    for (int i = 0; i < plots.GetCount(); ++i)
        if (plots[i] && plots[i]->IsVisible() && plots[i]->GetRect().ContainsPoint(x, y)) return plots[i];
    return nullptr;
}

void PlotPanel::GetGraphPlots(MyArray<GraphPlot*>& out, bool pureOnly) const {
    for (int i = 0; i < plots.GetCount(); ++i) {
        GraphPlot* graph = ToGraphPlot(plots[i]);
        if (graph && (!pureOnly || graph->IsPureGraphPlot())) out.Add(graph);
    }
}

// ---- layout -------------------------------------------------------------------------

void PlotPanel::LayoutPlots() {
    // Comes before everything else, even the return for no visible plots, because callers rely on
    // it to close gaps and the loop below uses the entries without a null test.
    RemoveEmptyEntries();
    MyArray<Plot*> shown;
    for (int i = 0; i < plots.GetCount(); ++i)
        if (plots[i]->IsVisible()) shown.Add(plots[i]);
    int n = shown.GetCount();
    if (n == 0) return;
    if (tiling == kTileStripChart) {
        LayoutStripChart(shown);
        return;
    }
    // Other tilings leave the rectangles of the plots as they are.
    if (tiling != kTileRows && tiling != kTileColumns) return;
    // Lines (rows or columns): one line up to three plots; else r lines,
    // the first f of them with q plots and the others with q + 1.
    int r = 1, q = n, f = 1;
    if (n > 3) {
        // The two loops correct a root that rounding put one off, so r is the largest whole number
        // whose square does not exceed n.
        r = static_cast<int>(std::sqrt(static_cast<double>(n)));
        while ((r + 1) * (r + 1) <= n) ++r;
        while (r * r > n) --r;
        // For n = 7, r is 2, q is 2 + 3 / 2 = 3 and f is 2 * 4 - 7 = 1, so the lines hold 3 and 4
        // plots. The lines add up to r * (q + 1) - f, which is n.
        q = r + (n - r * r) / r;
        f = r * (q + 1) - n;
    }
    double L = rect.left, T = rect.top, W = rect.Width(), H = rect.Height();
    int next = 0;
    for (int k = 0; k < r; ++k) {
        int m = k < f ? q : q + 1;
        for (int j = 0; j < m && next < n; ++j, ++next) {
            // The right edge of one plot is computed by the same expression as the left edge of
            // the next, so neighbours meet without a gap. For columns the two directions change
            // places.
            if (tiling == kTileRows)
                shown[next]->SetRectCoordinates(L + j * W / m, T + k * H / r, L + (j + 1) * W / m, T + (k + 1) * H / r, 0);
            else
                shown[next]->SetRectCoordinates(L + k * W / r, T + j * H / m, L + (k + 1) * W / r, T + (j + 1) * H / m, 0);
        }
    }
}

void PlotPanel::LayoutStripChart(MyArray<Plot*>& shown) {
    int n = shown.GetCount();
    // Groups: consecutive pure graph plots on one X variable.
    for (int i = 0; i < n;) {
        GraphPlot* first = ToGraphPlot(shown[i]);
        if (!first || !first->IsPureGraphPlot()) {
            ++i;
            continue;
        }
        // Variables are compared by pointer. Neighbouring plots that both have no X variable
        // therefore also form a group.
        VariableData* x = first->GetXVariableData(0);
        int end = i + 1;
        while (end < n) {
            GraphPlot* next = ToGraphPlot(shown[end]);
            if (!next || !next->IsPureGraphPlot() || next->GetXVariableData(0) != x) break;
            ++end;
        }
        // Each plot gets its place in the group, and the last one is flagged. Two plots on the
        // same X variable get flag 0 with place 0 and flag 1 with place 1; a plot alone in its
        // group is first and last at once.
        for (int k = i; k < end; ++k) ToGraphPlot(shown[k])->SetStripChartState(1, 0, k == end - 1 ? 1 : 0, k - i);
        i = end;
    }
    double sum = 0.0;
    for (int i = 0; i < n; ++i) sum += shown[i]->GetRelativeHeight();
    // Written this way round so that a sum that is not a number is caught as well as zero. The
    // group states are already set, but the rectangles stay as they were.
    if (!(sum > 0.0)) return;
    double T = rect.top, H = rect.Height(), c = 0.0;
    for (int i = 0; i < n; ++i) {
        // Heights are shares of the sum: relative heights 1, 1 and 2 in a panel 400 high give 100,
        // 100 and 200. The running share c is the top of the next plot.
        double h = shown[i]->GetRelativeHeight() / sum;
        shown[i]->SetRectCoordinates(rect.left, T + c * H, rect.right, T + (c + h) * H, 0);
        c += h;
    }
}

void PlotPanel::SetTiling(int mode, int force) {
    if (mode == tiling && !force) return;
    // Tests the old mode, so it must run before tiling is replaced. It takes in hidden graph plots
    // and those that are not pure, so no plot in the list keeps a group place from the strip
    // chart.
    if (tiling == kTileStripChart) {
        MyArray<GraphPlot*> graphs;
        GetGraphPlots(graphs, false);
        for (int i = 0; i < graphs.GetCount(); ++i) graphs[i]->SetStripChartState(0, 1, 1, -1);
    }
    tiling = mode;
    LayoutPlots();
}

// Resets the toggle state even when SetTiling returned early for an unchanged mode. SetTiling
// alone leaves that state as it is.
void PlotPanel::ChooseTiling(int mode, int force) {
    SetTiling(mode, force);
    ResetToggleState();
}
