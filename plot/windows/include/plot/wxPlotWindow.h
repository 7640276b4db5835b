// The window in which one plot panel of a model's plot manager is shown and
// operated. It draws nothing itself: painting, resizing and every gesture
// end in calls on the plot panel (which draws into this window) or on the
// owner's callback. Graph plots get the gestures of wxOwnerDrawWindow
// (rubber band: zoom; drag: the legend; right drag: pan); 3D animation plots
// get the raw mouse input.
//
// The panel is looked up afresh at every use from the plot manager handle
// and the panel id and never kept. The active plot is the plot the current
// mouse action works on; the owner clears it (ClearActivePlot) whenever the
// panel's plots may have changed.
//
// The mouse, size and right-button handlers run inside the owner's updating
// guard: one reached while another still runs (from inside the plot menu's
// modal loop, say) does nothing.
#pragma once

#include "foundation/MyArray.h"
#include "plot/wxOwnerDrawWindow.h"

class MyFileDropTarget;
class Plot;
class PlotPanel;
class SimulatorPlotPanel;
class SimulatorPlotPanelCallback;

class wxPlotWindow : public wxOwnerDrawWindow {
    DECLARE_DYNCREATE(wxPlotWindow)
public:
    // The owner creates it with id 10019.
    static constexpr UINT kWindowId = 10019;

    wxPlotWindow() = default;
    // Creates the child window and installs its file drop target.
    wxPlotWindow(CWnd* parent, UINT id, const RECT& rect, DWORD style);
    ~wxPlotWindow() override;

    void SetOwner(SimulatorPlotPanel* value) { owner = value; }
    SimulatorPlotPanel* GetOwner() const { return owner; }
    // -1, or a handle other than the stored one: the panel id becomes -1.
    void SetPlotManager(int handle);
    int GetPlotManagerHandle() const { return plotManagerHandle; }
    // The old panel becomes invisible; the new one draws into this window
    // and its 3D animation plots redraw by themselves.
    void SetPlotPanelId(int panelId);
    int GetPlotPanelId() const { return plotPanelId; }
    PlotPanel* GetPlotPanel() const;
    // Synchronises the X axes of the plots (null: all); true, and a redraw,
    // when any axis changed. Without `drawNow` the window is only marked to
    // be drawn when it next paints (WM_PAINT draws the panel).
    bool SynchronizeXAxes(MyArray<int>* plotIds, bool drawNow = true);
    virtual void ClearActivePlot() { activePlot = nullptr; }
    virtual void ClearActivePlot(int) { activePlot = nullptr; }
    Plot* GetActivePlot() const { return activePlot; }
    // The owner's callback; null without an owner.
    SimulatorPlotPanelCallback* GetCallback() const;
    // A command of the plot menu, for the active plot and this window's
    // panel.
    void OnMenuCommand(UINT id);

    void Redraw() override;
    void OnRectangleSelected(int x, int y, int width, int height) override;
    void OnPan(int x, int y, int dx, int dy) override;
    bool OnBeginDrag(int x, int y) override;
    void OnDrag(int dx, int dy) override;

protected:
    void OnSize(UINT type, int cx, int cy);
    void OnPaint();
    void OnLeftDown(UINT flags, CPoint point);
    void OnLeftUp(UINT flags, CPoint point);
    void OnLeftDClick(UINT flags, CPoint point);
    void OnRightDown(UINT flags, CPoint point);
    void OnRightUp(UINT flags, CPoint point);
    void OnMotion(UINT flags, CPoint point);
    LRESULT OnMouseWheel(WPARAM wParam, LPARAM lParam);
    LRESULT OnChar(WPARAM wParam, LPARAM lParam);

private:
    // The handlers' bodies (after the updating guard).
    void LeftDown(UINT flags, CPoint point);
    void LeftUp(UINT flags, CPoint point);
    void LeftDClick(UINT flags, CPoint point);
    void RightDown(UINT flags, CPoint point);
    void RightUp(UINT flags, CPoint point);
    // Steps 1 to 4 of a motion; `wheel`: a wheel step on a 3D animation
    // plot moves as with the left button and Control held.
    void Motion(UINT flags, CPoint point, bool wheel);
    // The plot menu of the active plot at the pointer.
    void PopupPlotMenu(CPoint point);
    Plot* PlotAt(CPoint point) const;

    Plot* activePlot = nullptr;  // not owned
    int plotManagerHandle = -1;
    int plotPanelId = -1;
    SimulatorPlotPanel* owner = nullptr;  // not owned
    MyFileDropTarget* dropTarget = nullptr;  // owned

    DECLARE_MESSAGE_MAP()
};
