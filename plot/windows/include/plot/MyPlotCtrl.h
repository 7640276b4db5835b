// A child window that shows one plot of a plot manager inside a dialog with
// the usual mouse interaction: rubber-band zoom (past 8 pixels), panning with
// the right button or with Shift, zoom reset by a still right click,
// dragging the legend, rotating a 3D scene, and a full-screen view on double
// click (left again with a double click or Escape) when the owner allows it.
// It paints through a memory DC. The dialog that embeds it can take over any
// mouse or key event through a MyPlotCtrlComm.
#pragma once

#include "platform/wnd.h"

class GraphPlot;
class Plot;
class PlotManager;

// The embedding dialog's say in the control's events: each handler returns 1
// when it handled the event, which ends the control's own handling. The
// base handles nothing.
class MyPlotCtrlComm {
public:
    virtual ~MyPlotCtrlComm();
    virtual int OnMouseMove(UINT flags, int x, int y);
    virtual int OnLButtonUp(UINT flags, int x, int y);
    virtual int OnLButtonClick(UINT flags, int x, int y);
    virtual int OnRButtonDown(UINT flags, int x, int y);
    virtual int OnRButtonUp(UINT flags, int x, int y);
    virtual int OnLButtonDblClk(UINT flags, int x, int y);
    virtual int OnKeyDown(UINT key, int repeat, int flags);
};

class MyPlotCtrl : public CWnd {
    DECLARE_DYNAMIC(MyPlotCtrl)
public:
    enum Kind { kGraph = 0, k3D = 1, kBode = 2 };

    MyPlotCtrl() = default;
    // Destroys the window, then ReleasePlots.
    ~MyPlotCtrl() override;

    // Shows a plot of `kind` (0 graph plot, 1 3D plot, 2 Bode plot; other
    // kinds change nothing) of a manager. A null manager keeps the one set,
    // or, with none set, makes the control create and own one; another
    // manager replaces the one set (deleted when owned; its plots are
    // forgotten) and is not owned. The plot is created in no panel unless it
    // exists and draws into the control; the plots of the other kinds are
    // deleted from the manager.
    void SetPlotManager(PlotManager* manager, int kind);
    // A graph plot (true) or a 3D plot (false).
    void SetPlotManager(PlotManager* manager, bool isGraph);
    void SetFullScreenAllowed(int flag) { fullScreenAllowed = flag; }
    // Deletes the owned manager, or the control's plots from a shared one.
    void ReleasePlots();
    void SetCallback(MyPlotCtrlComm* value) { callback = value; }
    // The control puts itself at its parent's origin with every size it is
    // given.
    void SetSizeFollow(int flag) { sizeFollow = flag; }
    void SetDoubleBuffering(int flag) { doubleBuffering = flag; }

    PlotManager* GetPlotManager() const { return plotManager; }
    GraphPlot* GetGraphPlot() const { return graphPlot; }
    Plot* Get3DPlot() const { return plot3D; }
    GraphPlot* GetBodePlot() const { return bodePlot; }
    // Draws the control's plots into its window: whole, the newest point,
    // or the newest `count` points.
    void Draw();
    void DrawLastPoint();
    void DrawLastPoints(int count);
    int IsFullScreen() const { return fullScreen; }
    // Leaves or enters the full-screen view, when allowed.
    void ToggleFullScreen();

protected:
    void OnPaint();
    void OnSize(UINT type, int cx, int cy);
    void OnMouseMove(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnLButtonDown(UINT flags, CPoint point);
    void OnRButtonDown(UINT flags, CPoint point);
    void OnRButtonUp(UINT flags, CPoint point);
    void OnLButtonDblClk(UINT flags, CPoint point);
    void OnKeyDown(UINT key, UINT repeat, UINT flags);
    BOOL OnEraseBkgnd(CDC* dc);

private:
    // The 2D plot: the graph plot, else the Bode plot.
    GraphPlot* Plot2D() const;
    void Capture();
    void Release();

    int zooming = 0;  // a left-button drag: rubber band, legend drag or 3D rotation
    CPoint lastPoint{0, 0};
    int panning = 0;
    int moved = 0;  // panned since the button went down
    CWnd* savedParent = nullptr;
    CRect savedRect;  // in the saved parent's client coordinates
    int fullScreen = 0;
    int fullScreenAllowed = 0;
    int captured = 0;
    int doubleBuffering = 1;
    MyPlotCtrlComm* callback = nullptr;  // not owned
    int sizeGuard = 0;
    int sizeFollow = 0;
    int ownsManager = 0;
    PlotManager* plotManager = nullptr;
    GraphPlot* graphPlot = nullptr;
    Plot* plot3D = nullptr;
    GraphPlot* bodePlot = nullptr;

    DECLARE_MESSAGE_MAP()
};
