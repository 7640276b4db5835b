// A plot panel: the plots shown together in one plot window, in order.
//
// The panel lists plots but never owns them (the plot manager does). This
// holds the panel's identity, its plot list and the finders and drawing
// calls that the plot manager uses; layouts, toggle states and the panel's
// persistence are not kept yet. No lock: callers hold the model's
// simulation lock.
#pragma once

#include "foundation/Geometry.h"
#include "foundation/MyArray.h"
#include "foundation/MyString.h"
#include "platform/types.h"

class CDC;
class Plot;
class PlotManager;

class PlotPanel {
public:
    PlotPanel(PlotManager* manager, const wchar_t* name);
    PlotPanel(const PlotPanel&) = delete;
    PlotPanel& operator=(const PlotPanel&) = delete;

    // 1 when a plot of the plot list is persistent.
    virtual int HasPersistentPlot() const;
    virtual ~PlotPanel();

    int GetPlotPanelId() const { return panelId; }
    void SetPlotPanelId(int id) { panelId = id; }
    int GetLoadedId() const { return loadedId; }
    void SetLoadedId(int id) { loadedId = id; }
    int IsVisible() const { return visible; }
    void SetVisible(int value) { visible = value; }
    void SetName(const wchar_t* text) { name.AssignWide(text); }
    void GetName(MyString& out) const { out.Assign(name); }
    HWND GetWindowHandle() const { return windowHandle; }
    // Stores the window and gives it to every plot; a window makes the
    // panel visible.
    void SetWindowHandle(HWND window);
    void GetRect(MyRect& out) const { out = rect; }
    void SetRect(const MyRect& value) { rect = value; }

    // Null gives 0, a listed plot 1. Otherwise the plot gets the panel's
    // window, records the panel and takes the first empty entry or is
    // appended; 1 (0 when it could not be stored).
    int AddPlot(Plot* plot);
    // Takes the plot out of the list (its window handle becomes null); 1
    // when it was listed. The plot's panel reference stays.
    int RemovePlot(Plot* plot);
    // Every plot gets a null window handle; the list is emptied.
    void DetachAllPlots();

    // Finders in list order; visibleOnly counts only visible plots, type 14
    // matches every kind.
    Plot* GetPlotById(int id) const;
    int ContainsPlotId(int id) const;
    int ContainsPlot(const Plot* plot) const;
    Plot* GetFirstPlot(int type, int visibleOnly) const;
    Plot* GetLastPlot(int type, int visibleOnly) const;
    Plot* GetNthPlotOfType(int n, int type, int visibleOnly) const;
    void GetPlotIds(MyArray<int>& out, int visibleOnly) const;
    int ContainsGLPlot() const;
    int GetNrOfPlots() const;

    // Leaves a toggle state: nothing to do while none is kept.
    void ResetToggleState() {}
    // Tiling: 0 rows, 1 columns, 2 strip chart. Leaving the strip chart
    // clears the strip-chart state of the panel's graph plots; nothing
    // happens when the mode is unchanged and force is 0.
    void SetTiling(int mode, int force);
    int GetTiling() const { return tiling; }

    // Drawing: every visible plot into the panel's window; the newest
    // points of every visible plot.
    void Draw();
    void DrawNon3DPlots();
    void DrawLastPoints(int count);
    // Lays out every visible graph plot of the panel (each measures its
    // decorations and takes the plot area that remains).
    void CalculatePlotAreas(CDC* dc, CDC* referenceDC);

private:
    bool Counts(const Plot* plot, int type, int visibleOnly) const;

    PlotManager* manager;
    int panelId = -1;
    int loadedId = -1;
    int visible = 1;
    MyArray<Plot*> plots;  // not owned; may hold empty entries
    MyRect rect;
    MyString name;
    HWND windowHandle = nullptr;
    int tiling = 0;
};
