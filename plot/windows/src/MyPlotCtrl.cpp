/*
 * Hosts one plot (graph, 3D or Bode) in a child window and turns mouse and key input into panning,
 * zooming, legend drags and a full-screen view. SetPlotManager chooses the manager and the kind of
 * plot; painting and input then work on whichever plot pointer is set. Button handlers open a
 * gesture by setting zooming or panning, OnMouseMove applies it step by step from lastPoint, and
 * the button-up handlers close it. Most events are offered to the callback first, and a nonzero
 * answer from it ends the control's own handling.
 */
#include "plot/MyPlotCtrl.h"

#include <cstdlib>

#include "platform/app.h"
#include "platform/cursor.h"
#include "platform/tracker.h"
#include "plot/GraphPlot.h"
#include "plot/PlotKindsGraph.h"
#include "plot/PlotManager.h"

MyPlotCtrlComm::~MyPlotCtrlComm() = default;
// Zero means "not taken", so the control goes on with its own handling. The control ignores the
// results of OnLButtonClick and OnRButtonDown.
int MyPlotCtrlComm::OnMouseMove(UINT, int, int) { return 0; }
int MyPlotCtrlComm::OnLButtonUp(UINT, int, int) { return 0; }
int MyPlotCtrlComm::OnLButtonClick(UINT, int, int) { return 0; }
int MyPlotCtrlComm::OnRButtonDown(UINT, int, int) { return 0; }
int MyPlotCtrlComm::OnRButtonUp(UINT, int, int) { return 0; }
int MyPlotCtrlComm::OnLButtonDblClk(UINT, int, int) { return 0; }
int MyPlotCtrlComm::OnKeyDown(UINT, int, int) { return 0; }

IMPLEMENT_DYNAMIC(MyPlotCtrl, CWnd)

BEGIN_MESSAGE_MAP(MyPlotCtrl, CWnd)
    ON_WM_PAINT()
    ON_WM_SIZE()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDOWN()
    ON_WM_RBUTTONDOWN()
    ON_WM_RBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_KEYDOWN()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

MyPlotCtrl::~MyPlotCtrl() {
    // The window goes first, while the plots still exist, so no message can reach a handler that
    // would use a deleted plot.
    if (m_hWnd) DestroyWindow();
    ReleasePlots();
}

void MyPlotCtrl::SetPlotManager(PlotManager* manager, bool isGraph) { SetPlotManager(manager, isGraph ? kGraph : k3D); }

// Leaves at most one plot set, the one of the asked kind. A null manager keeps the present one, or
// creates an owned one if there is none. With a graph shown, a call with null and k3D creates the
// 3D plot, deletes the graph in the same manager and clears graphPlot.
void MyPlotCtrl::SetPlotManager(PlotManager* manager, int kind) {
    if (kind < kGraph || kind > kBode) return;
    // The control makes graph plots of the kinds table's graph kinds.
    RegisterGraphPlotKinds();
    if (plotManager) {
        if (manager && manager != plotManager) {
            // These plots belong to the old manager, so the pointers must go before the new
            // manager is asked to create or delete anything.
            graphPlot = nullptr;
            plot3D = nullptr;
            bodePlot = nullptr;
            if (ownsManager) delete plotManager;
            plotManager = manager;
            ownsManager = 0;
        }
    } else if (!manager) {
        plotManager = new PlotManager;
        ownsManager = 1;
    } else {
        plotManager = manager;
        ownsManager = 0;
    }
    Plot* shown = nullptr;
    if (kind == kGraph) {
        if (!graphPlot) graphPlot = plotManager->CreateGraphPlot(-1);
        shown = graphPlot;
    } else if (kind == k3D) {
        if (!plot3D) plot3D = plotManager->CreateGLPlot(-1);
        shown = plot3D;
    } else {
        if (!bodePlot) bodePlot = ToGraphPlot(plotManager->CreateBodePlot(-1));
        shown = bodePlot;
    }
    if (shown) shown->SetWindowHandle(m_hWnd);
    Plot* others[] = {graphPlot, plot3D, bodePlot};
    for (Plot* other : others)
        if (other && other != shown) plotManager->DeletePlot(other);
    if (graphPlot != shown) graphPlot = nullptr;
    if (plot3D != shown) plot3D = nullptr;
    if (bodePlot != shown) bodePlot = nullptr;
}

// An owned manager is deleted as a whole. A borrowed one lives on, so only this control's plots
// are taken out of it. Clearing the pointers lets SetPlotManager start afresh afterwards.
void MyPlotCtrl::ReleasePlots() {
    if (ownsManager) {
        delete plotManager;
    } else if (plotManager) {
        Plot* plots[] = {graphPlot, plot3D, bodePlot};
        for (Plot* plot : plots)
            if (plot) plotManager->DeletePlot(plot);
    }
    ownsManager = 0;
    plotManager = nullptr;
    graphPlot = nullptr;
    plot3D = nullptr;
    bodePlot = nullptr;
}

GraphPlot* MyPlotCtrl::Plot2D() const { return graphPlot ? graphPlot : bodePlot; }

void MyPlotCtrl::Draw() {
    for (Plot* plot : {static_cast<Plot*>(graphPlot), plot3D, static_cast<Plot*>(bodePlot)})
        if (plot) plot->DrawToWindow(1);
}

void MyPlotCtrl::DrawLastPoint() {
    for (Plot* plot : {static_cast<Plot*>(graphPlot), plot3D, static_cast<Plot*>(bodePlot)})
        if (plot) plot->DrawLastPointToWindow();
}

void MyPlotCtrl::DrawLastPoints(int count) {
    for (Plot* plot : {static_cast<Plot*>(graphPlot), plot3D, static_cast<Plot*>(bodePlot)})
        if (plot) plot->DrawLastPointsToWindow(count);
}

void MyPlotCtrl::Capture() {
    SetCapture();
    captured = 1;
}

// May be called without a matching Capture, as the left button's release does after gestures that
// took none. The mouse is let go only if this window still holds it, so another window's capture
// is not broken.
void MyPlotCtrl::Release() {
    if (!captured) return;
    captured = 0;
    if (GetCapture() == this) ::ReleaseCapture();
}

// ---- painting and size ----------------------------------------------------------

BOOL MyPlotCtrl::OnEraseBkgnd(CDC*) { return TRUE; }

void MyPlotCtrl::OnPaint() {
    if (IsIconic()) {
        Default();
        return;
    }
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    GraphPlot* plots2D[] = {graphPlot, bodePlot};
    for (GraphPlot* plot : plots2D) {
        if (!plot) continue;
        RECT area;
        // In full screen the plots keep the rectangle that ToggleFullScreen gave them; otherwise
        // they follow the client area at each paint.
        if (fullScreen) {
            plot->GetRect().ToRECT(area);
        } else {
            area = client;
            plot->SetRect(MyRect(client), 0);
        }
        if (doubleBuffering) {
            CMemDC memory(&dc, &area);
            plot->Draw(&memory, nullptr, 1);
        } else {
            plot->Draw(&dc, nullptr, 1);
        }
    }
    if (plot3D) {
        // The 3D plot renders through its own context into the window.
        plot3D->SetRect(MyRect(client), 0);
        plot3D->DrawToWindow(1);
    }
}

void MyPlotCtrl::OnSize(UINT type, int cx, int cy) {
    // SetWindowPos below sends WM_SIZE again before it returns; the guard stops that nested call
    // from recursing.
    if (sizeGuard) return;
    sizeGuard = 1;
    CWnd::OnSize(type, cx, cy);
    if (m_hWnd && sizeFollow) SetWindowPos(nullptr, 0, 0, cx, cy, SWP_NOZORDER);
    sizeGuard = 0;
}

// ---- mouse and keys ---------------------------------------------------------------

void MyPlotCtrl::OnMouseMove(UINT flags, CPoint point) {
    // lastPoint follows the pointer even when the move is not used, so the next step is measured
    // from the latest position and the plot does not jump.
    if ((callback && callback->OnMouseMove(flags, point.x, point.y)) || (!zooming && !panning)) {
        lastPoint = point;
        return;
    }
    int dx = point.x - lastPoint.x, dy = point.y - lastPoint.y;
    lastPoint = point;
    if (GraphPlot* plot = Plot2D()) {
        if ((flags & MK_SHIFT) || panning) {
            SetCursor(LoadCursorW(nullptr, IDC_HAND));
            // The x step changes sign and the y step does not: a move from (100,100) to (110,95)
            // passes -10 and -5. Setting moved tells OnRButtonUp that this was a pan and not a
            // click.
            plot->Pan(point.x, point.y, -dx, dy);
            moved = 1;
            Invalidate(FALSE);
        } else if (!plot->OnMouseMove(dx, dy)) {
            // The plot no longer follows the drag, so the gesture ends here and full redraws come
            // back.
            zooming = 0;
            plot->SetFullRedraw(1);
        } else {
            Invalidate(FALSE);
        }
    } else if (plot3D) {
        plot3D->OnSceneCommand3D(point.x, point.y, (flags & MK_CONTROL) || panning ? 1 : 0, (flags & MK_SHIFT) ? 1 : 0, 0);
        Invalidate(FALSE);
    }
}

// Chooses the gesture in a fixed order for 2D plots: a drag the plot claims for itself, then a
// Shift pan, then a rubber-band zoom. A 3D plot just starts a drag that OnMouseMove turns into
// scene commands.
void MyPlotCtrl::OnLButtonDown(UINT flags, CPoint point) {
    if (GraphPlot* plot = Plot2D()) {
        lastPoint = point;
        if (plot->OnButtonDown(point.x, point.y)) {
            zooming = 1;  // a legend drag
            return;
        }
        if (flags & MK_SHIFT) {
            zooming = 1;  // a pan with the left button
            if (!fullScreen) Capture();
            return;
        }
        zooming = 0;
        plot->SetFullRedraw(1);
        CRectTracker tracker;
        // The tracker follows the mouse itself until the button is released, so click or zoom is
        // settled here. No rectangle means a click. Both sides must exceed 8 pixels: 9 by 9 zooms,
        // while 8 by 40 neither zooms nor counts as a click. The absolute values allow for a
        // rectangle drawn up or to the left.
        if (!tracker.TrackRubberBand(this, point, TRUE)) {
            if (callback) callback->OnLButtonClick(flags, point.x, point.y);
        } else if (std::abs(tracker.m_rect.Width()) > 8 && std::abs(tracker.m_rect.Height()) > 8) {
            MyRect dragged(tracker.m_rect);
            plot->ZoomToRectangle(&dragged, 0);
            Invalidate(FALSE);
        }
    } else if (plot3D) {
        zooming = 1;
        lastPoint = point;
    }
}

void MyPlotCtrl::OnLButtonUp(UINT flags, CPoint point) {
    // The capture is released before the callback is asked, so it is freed even when the callback
    // takes the event.
    Release();
    if (callback && callback->OnLButtonUp(flags, point.x, point.y)) return;
    GraphPlot* plots2D[] = {graphPlot, bodePlot};
    for (GraphPlot* plot : plots2D)
        if (plot && !plot->GetFullRedraw()) {
            plot->SetFullRedraw(1);
            Invalidate(FALSE);
        }
    zooming = 0;
    moved = 0;
    SetCursor(LoadCursorW(nullptr, IDC_ARROW));
}

void MyPlotCtrl::OnRButtonDown(UINT flags, CPoint point) {
    panning = 1;
    // Cleared at the press so that the release can tell a plain right click from a pan.
    moved = 0;
    if (!fullScreen) Capture();
    if (callback) callback->OnRButtonDown(flags, point.x, point.y);
}

void MyPlotCtrl::OnRButtonUp(UINT flags, CPoint point) {
    panning = 0;
    Release();
    if (callback && callback->OnRButtonUp(flags, point.x, point.y)) return;
    // A right click without a pan resets the zoom of the 2D plot, unless the callback took the
    // event.
    if (!moved) {
        GraphPlot* plots2D[] = {graphPlot, bodePlot};
        for (GraphPlot* plot : plots2D)
            if (plot) plot->ZoomNormal(0);
        Invalidate(FALSE);
    }
    moved = 0;
    SetCursor(LoadCursorW(nullptr, IDC_ARROW));
}

void MyPlotCtrl::OnLButtonDblClk(UINT flags, CPoint point) {
    if (callback && callback->OnLButtonDblClk(flags, point.x, point.y)) return;
    ToggleFullScreen();
}

void MyPlotCtrl::OnKeyDown(UINT key, UINT repeat, UINT flags) {
    if (callback && callback->OnKeyDown(key, static_cast<int>(repeat), static_cast<int>(flags))) return;
    // Escape only leaves full screen and never enters it. The key still goes on to the default
    // handling.
    if (key == VK_ESCAPE && fullScreen) ToggleFullScreen();
    Default();
}

// ---- full screen -----------------------------------------------------------------

void MyPlotCtrl::ToggleFullScreen() {
    if (!fullScreenAllowed) return;
    if (fullScreen) {
        // Cleared before the window moves back, so that paints caused by the move fit the plot to
        // the client area again.
        fullScreen = 0;
        SetParent(savedParent);
        SetWindowPos(&wndTop, savedRect.left, savedRect.top, savedRect.Width(), savedRect.Height(), SWP_SHOWWINDOW);
        return;
    }
    savedParent = GetParent();
    GetWindowRect(&savedRect);
    // A child window is placed in its parent's client coordinates, so the screen rectangle is
    // converted now for the way back.
    if (savedParent) savedParent->ScreenToClient(&savedRect);
    CRect target;
    CWnd* desktop = CWnd::GetDesktopWindow();
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    CWnd* main = AfxGetMainWnd();
    // A 2D plot fills the monitor that holds the main window, or this window if there is none. A
    // 3D plot, or a failed monitor query, takes the desktop window's rectangle.
    if (Plot2D() && GetMonitorInfoW(MonitorFromWindow(main ? main->m_hWnd : m_hWnd, MONITOR_DEFAULTTONEAREST), &monitor))
        target = monitor.rcMonitor;
    else
        desktop->GetWindowRect(&target);
    SetParent(desktop);
    SetWindowPos(&wndTopMost, target.left, target.top, target.Width(), target.Height(), SWP_SHOWWINDOW);
    Sleep(1);
    if (savedParent) savedParent->SetFocus();
    Sleep(1);
    desktop->SetFocus();
    Plot* plots[] = {graphPlot, plot3D, bodePlot};
    for (Plot* plot : plots)
        if (plot) plot->SetRect(MyRect(target), 0);
    fullScreen = 1;
}
