// A plot panel: the plots shown together in one plot window, in order.
//
// The panel lists plots but never owns them (the plot manager does). It
// lays them out as rows, columns or a strip chart (full-width bands whose
// pure graph plots on one X variable form aligned groups sharing one X
// range), forwards zoom and pan to them, and can re-arrange the curves of
// its graph plots for a while: one plot per drawn curve (toggle state
// StripChart) or every drawn curve in one plot (OnePlot). The plots that
// such a state replaces wait in the base list and come back with the next
// toggle. No lock: callers hold the model's simulation lock; only the
// drawing runs on several threads, and it never changes the lists.
#pragma once

#include <functional>

#include "foundation/Geometry.h"
#include "foundation/MyArray.h"
#include "foundation/MyString.h"
#include "platform/dc.h"
#include "platform/types.h"

class GraphPlot;
class Plot;
class PlotManager;
class XMLSection;
template <class Owner> class SettingsTable;

enum PlotPanelTiling {
    kTileRows = 0,
    kTileColumns = 1,
    kTileStripChart = 2,
};

enum PlotPanelToggleState {
    kToggleBase = 0,
    kToggleStripChart = 1,
    kToggleOnePlot = 2,
};

class PlotPanel {
public:
    PlotPanel(PlotManager* manager, const wchar_t* name);
    PlotPanel(const PlotPanel&) = delete;
    PlotPanel& operator=(const PlotPanel&) = delete;

    // 1 when a plot of the plot list is persistent; the manager stores only
    // such panels.
    virtual int HasPersistentPlot() const;
    // Full screen: 1 enters, 2 leaves, any other value switches. Nothing
    // when the panel may not go full screen.
    virtual void SetFullScreen(int mode);
    virtual BYTE CanFullScreen() const { return canFullScreen; }
    virtual BYTE IsFullScreen() const { return fullScreen; }
    // Leaves full screen first; deletes (through the manager) the plots
    // that only the base list holds; every plot left gets no window.
    virtual ~PlotPanel();

    int GetPlotPanelId() const { return panelId; }
    void SetPlotPanelId(int id) { panelId = id; }
    int GetLoadedId() const { return loadedId; }
    void SetLoadedId(int id) { loadedId = id; }
    int IsVisible() const { return visible; }
    void SetVisible(int value) { visible = value; }
    // A null text leaves the name.
    void SetName(const wchar_t* text) {
        if (text) name.AssignWide(text);
    }
    void GetName(MyString& out) const { out.Assign(name); }
    HWND GetWindowHandle() const { return windowHandle; }
    // Leaves full screen when the old window is one; stores the window and
    // gives it to every plot of both lists; a window makes the panel
    // visible.
    void SetWindowHandle(HWND window);
    void GetRect(MyRect& out) const { out = rect; }
    // Stores the rectangle (client coordinates of the window) and lays the
    // plots out.
    void SetRect(const MyRect& value);
    void SetCanFullScreen(BYTE value) { canFullScreen = value; }
    int GetToggleState() const { return toggleState; }
    int IsBusy() const { return busy; }
    // Toggle state StripChart, or Base with tiling 2.
    int IsStripChartMode() const;

    // ---- plot list ----------------------------------------------------------
    // Null gives 0, a listed plot 1. Otherwise the plot gets the panel's
    // window, records the panel and takes the first empty entry or is
    // appended; the panel is laid out and leaves its toggle state (not
    // while busy); 1 (0 when it could not be stored).
    int AddPlot(Plot* plot);
    // Takes the plot out of both lists (its window handle becomes null) and
    // lays the panel out; 1 when it was in the plot list. The plot's panel
    // reference stays.
    int RemovePlot(Plot* plot);
    int RemovePlotById(int id);
    // RemovePlot for every plot that `doomed` says yes to, in one pass over
    // both lists and with one layout; the number of plot-list entries taken.
    int RemovePlotsWhere(const std::function<bool(const Plot*)>& doomed);
    // Entry i of the new list is entry order[i] of the old one. Only a
    // permutation of the plot positions is taken; then the panel leaves its
    // toggle state (not while busy) and applies its tiling again.
    void ReorderPlots(const MyArray<int>& order);
    // Every plot of both lists gets a null window handle; both lists are
    // emptied.
    void DetachAllPlots();

    // ---- finders, in list order ---------------------------------------------
    // visibleOnly counts only visible plots; type 14 matches every kind.
    Plot* GetPlotById(int id) const;
    // 1 when the plot list or the base list holds a plot with that id.
    int ContainsPlotId(int id) const;
    int ContainsPlot(const Plot* plot) const;
    Plot* GetFirstPlot(int type, int visibleOnly) const;
    Plot* GetLastPlot(int type, int visibleOnly) const;
    Plot* GetNthPlotOfType(int n, int type, int visibleOnly) const;
    void GetPlotIds(MyArray<int>& out, int visibleOnly) const;
    int GetPlotIndex(int id, int visibleOnly) const;
    int ContainsGLPlot() const;
    // 1 when the plot belongs to the panel's base: it records another panel
    // (or none), the panel shows its base, or the base list holds it.
    int IsListedPlot(const Plot* plot) const;
    // Appends every plot whose stored visible flag is set.
    void GetVisiblePlots(MyArray<Plot*>& out) const;
    // 1 when the plot waits in the base list while a toggle state is shown.
    int IsWaitingBasePlot(const Plot* plot) const {
        return plot && basePlots.Contains(const_cast<Plot*>(plot)) && !ContainsPlot(plot) ? 1 : 0;
    }
    int GetVisiblePlotCount() const;
    int GetNrOfPlots() const;
    // The first plot, in list order, that answers IsVisible and whose
    // rectangle holds the point (edges included); null when none.
    Plot* GetPlotAtPoint(int x, int y) const;

    // ---- tiling and toggle states -------------------------------------------
    // Tiling: 0 rows, 1 columns, 2 strip chart. Leaving 2 takes every
    // graph plot out of the strip chart; then the panel is laid out.
    // Nothing when the mode is unchanged and force is 0.
    void SetTiling(int mode, int force);
    int GetTiling() const { return tiling; }
    // The user's tiling command: SetTiling, then the toggle state is left.
    void ChooseTiling(int mode, int force);
    // Base -> StripChart -> OnePlot -> Base.
    void ArrangePlots();
    // The plots shown become the panel's own; base plots not shown are
    // deleted. Nothing while busy.
    void ResetToggleState();
    // Gives every visible plot its rectangle by the tiling.
    void LayoutPlots();

    // ---- zoom, pan and axes ---------------------------------------------------
    void Pan(int x, int y, int dx, int dy, Plot* plot);
    // An inverted rectangle zooms out; a click (zero width or height) in a
    // strip chart zooms into the middle half of the plot.
    void ZoomInArea(const MyRect& area, Plot* plot);
    void ZoomOut(Plot* plot);
    void ZoomNormal(Plot* plot);
    // -1: no axis changes (a strip chart is laid out again).
    int SynchronizeXAxes(int plotId);
    // The X axes of every graph plot whose curves share the reference
    // plot's X variable take its range. Null: the first pure graph plot is
    // the reference.
    int SynchronizeXAxesOfPlots(const MyArray<int>* ids);

    // ---- persistence ------------------------------------------------------------
    int WriteXML(MyString& out, int& depth);
    int ReadXML(XMLSection* section);

    // ---- drawing ------------------------------------------------------------------
    void Draw();
    void DrawNon3DPlots();
    void DrawLastPoints(int count);
    // The plot list group by group: count < 0 redraws, else the newest
    // points (a group is redrawn when a member asks for it).
    void DrawStripChartGroups(int count);
    // Aligns the plot areas of one group, gives every member the X range
    // of the reference member and draws the group.
    int DrawStripChartPlots(MyArray<GraphPlot*>& group);
    // Lays out every visible graph plot for an output device (a strip
    // chart group by group, aligned).
    void CalculatePlotAreas(CDC* dc, CDC* attribDC);
    void PrepareStripChartForDC(CDC* dc, CDC* attribDC);
    void AlignGroupForDC(CDC* dc, CDC* attribDC, MyArray<GraphPlot*>& group);

private:
    // The panel's keys of the XML form before its plot ids.
    static const SettingsTable<PlotPanel>& XmlSettings();
    bool Counts(const Plot* plot, int type, int visibleOnly) const;
    // Walks the visible plots in order: runs of pure graph plots on one X
    // variable go to onGroup, every other plot to onOther (after the group
    // before it).
    void WalkStripChartGroups(const std::function<void(MyArray<GraphPlot*>&)>& onGroup,
                              const std::function<void(Plot*)>& onOther);
    void RemoveEmptyEntries();
    void LayoutStripChart(MyArray<Plot*>& shown);
    // A new graph plot of this panel with the settings of its last one.
    GraphPlot* NewGraphPlot();
    void MakeStripChart();
    void MakeOnePlot();
    void RestoreBasePlots();
    // The base plots go to the base list, the pure graph plots among them
    // leave the plot list; then the panel falls back to Base when nothing
    // is shown, else takes tiling 2.
    void KeepBasePlots(int count);
    // Steps shared by ArrangePlots and ReadXML after a toggle.
    void ApplyToggledLayout();
    void EndDrawCallbacks();
    // The graph plots of the plot list.
    void GetGraphPlots(MyArray<GraphPlot*>& out, bool pureOnly) const;
    // Draws the plot list plot by plot: with two or more each renders into
    // a bitmap of its own on a drawing thread, and the bitmaps are copied
    // into the window in list order on the calling thread.
    void DrawPlots();
    struct PlotImage {
        CBitmap bitmap;
        RECT area{0, 0, 0, 0};
        int drawn = 0;
    };
    void CopyImage(PlotImage& image);

    int tiling = kTileRows;
    int toggleState = kToggleBase;
    int busy = 0;
    int drawingAgain = 0;
    PlotManager* manager;
    int panelId = -1;
    int loadedId = -1;
    int visible = 1;
    MyArray<Plot*> plots;      // not owned; may hold empty entries between operations
    MyArray<Plot*> basePlots;  // not owned; the panel's own plots while a toggle state is shown
    int savedTiling = kTileRows;
    MyRect rect{0, 0, 1, 1};
    MyString name;
    HWND windowHandle = nullptr;
    BYTE canFullScreen = 1;
    BYTE fullScreen = 0;
    HWND parentWindow = nullptr;
    HWND fullScreenWindow = nullptr;  // the panel's window while it covers the screen
    RECT savedWindowRect{0, 0, 0, 0};
    MyRect savedRect{0, 0, 1, 1};
};
