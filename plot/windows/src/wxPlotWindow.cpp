/*
 * Links the mouse, size and paint messages of a window to the plots of one plot panel. Most
 * handlers run under the owner's updating flag, find the plot under the pointer and keep it in
 * activePlot, which later motions and the release refer to. Graph plots go through the gestures of
 * the base class, whose results come back through the overrides here, while GL plots have their
 * mouse input forwarded. Drawing, zooming and panning are requested from the owner's callback. The
 * panel is held by id and looked up for each use, but activePlot is a plain pointer and must be
 * cleared before its plot goes away.
 */
#include "plot/wxPlotWindow.h"

#include "plot/MyFileDropTarget.h"
#include "plot/Plot.h"
#include "plot/PlotManager.h"
#include "plot/PlotManagerTable.h"
#include "plot/PlotPanel.h"
#include "plot/SimulatorPlotPanel.h"
#include "plot/SimulatorPlotPanelCallback.h"

namespace {

// Holds the owner's updating flag while a guarded handler runs. A handler
// reached while the flag is already set is blocked: the flag is cleared and
// the handler does nothing. Without an owner the handler runs unguarded.
class UpdatingGuard {
public:
    explicit UpdatingGuard(SimulatorPlotPanel* owner) : owner_(owner) {
        if (!owner_) return;
        if (owner_->IsUpdating()) {
            owner_->SetUpdating(false);
            // With the owner dropped, the destructor of a blocked guard leaves the flag alone.
            owner_ = nullptr;
            blocked_ = true;
            return;
        }
        owner_->SetUpdating(true);
    }
    ~UpdatingGuard() {
        if (owner_) owner_->SetUpdating(false);
    }
    UpdatingGuard(const UpdatingGuard&) = delete;
    UpdatingGuard& operator=(const UpdatingGuard&) = delete;
    bool Blocked() const { return blocked_; }

private:
    SimulatorPlotPanel* owner_;
    bool blocked_ = false;
};

// Runs a handler's body under the guard.
template <class Body>
void Guarded(SimulatorPlotPanel* owner, Body body) {
    // The flag is given back when the guard leaves scope, even if the body throws.
    UpdatingGuard guard(owner);
    if (!guard.Blocked()) body();
}

int Control(UINT flags) { return (flags & MK_CONTROL) ? 1 : 0; }
int Shift(UINT flags) { return (flags & MK_SHIFT) ? 1 : 0; }

// Every visible GL plot of the panel redraws by itself.
void AutoRedrawGLPlots(PlotPanel* panel) {
    MyArray<Plot*> visible;
    panel->GetVisiblePlots(visible);
    for (int i = 0; i < visible.GetCount(); ++i)
        if (visible[i] && visible[i]->AsGLPlot()) visible[i]->SetAutoRedraw(1);
}

}  // namespace

IMPLEMENT_DYNCREATE(wxPlotWindow, wxOwnerDrawWindow)

BEGIN_MESSAGE_MAP(wxPlotWindow, wxOwnerDrawWindow)
    ON_WM_SIZE()
    ON_WM_PAINT()
    PLOT_ON_MOUSE(WM_LBUTTONDOWN, OnLeftDown)
    PLOT_ON_MOUSE(WM_LBUTTONUP, OnLeftUp)
    PLOT_ON_MOUSE(WM_LBUTTONDBLCLK, OnLeftDClick)
    PLOT_ON_MOUSE(WM_RBUTTONDOWN, OnRightDown)
    PLOT_ON_MOUSE(WM_RBUTTONUP, OnRightUp)
    PLOT_ON_MOUSE(WM_MOUSEMOVE, OnMotion)
    ON_MESSAGE(WM_MOUSEWHEEL, &wxPlotWindow::OnMouseWheel)
    ON_MESSAGE(WM_CHAR, &wxPlotWindow::OnChar)
END_MESSAGE_MAP()

wxPlotWindow::wxPlotWindow(CWnd* parent, UINT id, const RECT& rect, DWORD style) {
    // Without a window there is nothing the drop target could be registered on.
    if (!CreateOwnerDrawWindow(parent, id, rect, style)) return;
    dropTarget = new MyFileDropTarget(this);
    dropTarget->Register(this);
}

wxPlotWindow::~wxPlotWindow() {
    plotManagerHandle = -1;
    plotPanelId = -1;
    // The window owns its drop target.
    delete dropTarget;
}

// Asked of the owner each time, so a changed callback takes effect at once. Null without an owner,
// which is why callers test the result.
SimulatorPlotPanelCallback* wxPlotWindow::GetCallback() const { return owner ? owner->GetCallback() : nullptr; }

void wxPlotWindow::SetPlotManager(int handle) {
    // A panel id has meaning only within its manager, so another handle, or -1, forgets it.
    // Setting the present handle again keeps the panel.
    if (handle == -1 || handle != plotManagerHandle) {
        plotPanelId = -1;
        plotManagerHandle = handle;
    }
}

// Hides the panel shown so far and ties the new one to this window. The id is stored before the
// manager is looked up, so it is kept even when there is no manager. A negative id leaves the
// window without a panel.
void wxPlotWindow::SetPlotPanelId(int panelId) {
    int oldId = plotPanelId;
    plotPanelId = panelId;
    PlotManager* manager = GetPlotManager(plotManagerHandle);
    if (!manager) return;
    if (PlotPanel* old = oldId >= 0 ? manager->GetPlotPanelById(oldId) : nullptr) old->SetVisible(0);
    PlotPanel* panel = panelId >= 0 ? manager->GetPlotPanelById(panelId) : nullptr;
    if (!panel) return;
    panel->SetWindowHandle(m_hWnd);
    AutoRedrawGLPlots(panel);
}

// The lookup by id on every call avoids holding a panel pointer between messages. Callers have to
// expect null.
PlotPanel* wxPlotWindow::GetPlotPanel() const {
    if (plotPanelId < 0) return nullptr;
    PlotManager* manager = GetPlotManager(plotManagerHandle);
    return manager ? manager->GetPlotPanelById(plotPanelId) : nullptr;
}

// False means that there is no panel or that the panel reported no synchronization; nothing is
// redrawn then. With drawNow the callback draws before the return, otherwise the drawing waits for
// the next WM_PAINT.
bool wxPlotWindow::SynchronizeXAxes(MyArray<int>* plotIds, bool drawNow) {
    PlotPanel* panel = GetPlotPanel();
    if (!panel || !panel->SynchronizeXAxesOfPlots(plotIds)) return false;
    AutoRedrawGLPlots(panel);
    if (drawNow) Redraw();
    else Invalidate(FALSE);
    return true;
}

Plot* wxPlotWindow::PlotAt(CPoint point) const {
    PlotPanel* panel = GetPlotPanel();
    return panel ? panel->GetPlotAtPoint(point.x, point.y) : nullptr;
}

// ---- gestures of the base ------------------------------------------------------

void wxPlotWindow::Redraw() {
    SimulatorPlotPanelCallback* callback = GetCallback();
    PlotPanel* panel = GetPlotPanel();
    // The window draws nothing itself; without a callback or a panel this does nothing.
    if (callback && panel) callback->DrawPlotPanel(panel->GetPlotPanelId());
}

void wxPlotWindow::OnRectangleSelected(int x, int y, int width, int height) {
    if (!activePlot) return;
    // Only graph plots can be zoomed to an area.
    if (!activePlot->AsGraphPlot()) {
        activePlot = nullptr;
        return;
    }
    MyRect area;
    area.left = x;
    area.top = y;
    // The edges are inclusive: x = 10 with a width of 5 gives right = 14.
    area.right = x + width - 1;
    area.bottom = y + height - 1;
    if (SimulatorPlotPanelCallback* callback = GetCallback()) callback->ZoomInArea(&area, activePlot->GetPlotId());
}

void wxPlotWindow::OnPan(int x, int y, int dx, int dy) {
    SimulatorPlotPanelCallback* callback = GetCallback();
    PlotPanel* panel = GetPlotPanel();
    if (activePlot && callback && panel)
        callback->SetPlotRange(panel->GetPlotPanelId(), activePlot->GetPlotId(), x, y, dx, dy);
}

// The answer chooses the gesture in the base class: true starts a drag, false a rubber band.
// activePlot is kept in both cases, since OnRectangleSelected needs it for the zoom.
bool wxPlotWindow::OnBeginDrag(int x, int y) {
    if (!GetPlotPanel()) return false;
    activePlot = PlotAt(CPoint(x, y));
    return activePlot && activePlot->OnButtonDown(x, y);
}

void wxPlotWindow::OnDrag(int dx, int dy) {
    SimulatorPlotPanelCallback* callback = GetCallback();
    if (activePlot && callback) callback->PlotClick(activePlot->GetPlotId(), dx, dy);
}

// ---- handlers -------------------------------------------------------------------

void wxPlotWindow::OnSize(UINT, int cx, int cy) {
    Guarded(owner, [&] {
        // The panel must know its new size before it is drawn.
        if (PlotPanel* panel = GetPlotPanel()) panel->SetRect(MyRect(0, 0, cx, cy));
        Redraw();
    });
}

void wxPlotWindow::OnPaint() {
    // Needed to validate the window, although the drawing does not go through this dc. Painting is
    // not guarded, so it also happens while the owner is updating.
    CPaintDC dc(this);
    Redraw();
}

void wxPlotWindow::OnLeftDown(UINT flags, CPoint point) { Guarded(owner, [&] { LeftDown(flags, point); }); }

void wxPlotWindow::OnLeftUp(UINT flags, CPoint point) { Guarded(owner, [&] { LeftUp(flags, point); }); }

void wxPlotWindow::OnLeftDClick(UINT flags, CPoint point) { Guarded(owner, [&] { LeftDClick(flags, point); }); }

void wxPlotWindow::OnRightDown(UINT flags, CPoint point) { Guarded(owner, [&] { RightDown(flags, point); }); }

void wxPlotWindow::OnRightUp(UINT flags, CPoint point) { Guarded(owner, [&] { RightUp(flags, point); }); }

void wxPlotWindow::OnMotion(UINT flags, CPoint point) { Guarded(owner, [&] { Motion(flags, point, false); }); }

LRESULT wxPlotWindow::OnMouseWheel(WPARAM wParam, LPARAM lParam) {
    // The wheel always reaches the default processing.
    LRESULT result = Default();
    // A Guarded body would not fit here, as the result of the default processing has to be
    // returned in the blocked case too.
    UpdatingGuard guard(owner);
    if (guard.Blocked()) return result;
    CPoint point(lParam);  // screen coordinates
    // PlotAt and the callback work in client coordinates.
    ScreenToClient(&point);
    Motion(LOWORD(wParam), point, true);
    return result;
}

LRESULT wxPlotWindow::OnChar(WPARAM wParam, LPARAM) {
    PlotPanel* panel = GetPlotPanel();
    if (!panel) return Default();
    // 27 is the Escape key. With a panel present, every character ends here and does not reach the
    // default processing.
    if (wParam == 27 && panel->IsFullScreen()) panel->SetFullScreen(2);
    return 0;
}

// ---- bodies -----------------------------------------------------------------------

void wxPlotWindow::LeftDown(UINT flags, CPoint point) {
    if (!GetPlotPanel()) {
        wxOwnerDrawWindow::OnLeftDown(flags, point);
        return;
    }
    // Remembered for the motions and the release that follow. Graph plots and empty places go on
    // to the base class, which prepares a band or a drag; other plots do not start those gestures.
    activePlot = PlotAt(point);
    if (!activePlot || activePlot->AsGraphPlot()) {
        wxOwnerDrawWindow::OnLeftDown(flags, point);
        return;
    }
    // The base handler, which would set these, is not called for such a plot.
    leftPressed = 1;
    moved = 0;
    if (!activePlot->AsGLPlot()) return;  // the older 3D kind takes no mouse input
    if (SimulatorPlotPanelCallback* callback = GetCallback())
        callback->ForwardMouseMessage(activePlot->GetPlotId(), point.x, point.y, Control(flags), Shift(flags));
    else
        wxOwnerDrawWindow::OnLeftDown(flags, point);
}

void wxPlotWindow::LeftUp(UINT flags, CPoint point) {
    // Cleared first, because not every path below reaches the base handler.
    leftPressed = 0;
    if (!activePlot) {
        wxOwnerDrawWindow::OnLeftUp(flags, point);
        return;
    }
    SimulatorPlotPanelCallback* callback = GetCallback();
    if (activePlot->AsGraphPlot()) {
        // After a motion the base class finishes the gesture, which for a band leads to
        // OnRectangleSelected. Without one, the release counts as a click and activates the point.
        if (HasMoved() || !callback) {
            wxOwnerDrawWindow::OnLeftUp(flags, point);
            return;
        }
        // A click. A band started by a motion onto the press point itself
        // drew nothing; it ends here too, so that the next press starts afresh.
        rectangleMode = 0;
        dragMode = 0;
        Release();
        callback->ActivateFromClickedPoint(activePlot->GetPlotId(), point.x, point.y);
        return;
    }
    if (activePlot->AsGLPlot()) {
        activePlot->OnLeftUp3D(point.x, point.y, Control(flags));
        if (callback)
            callback->ForwardMouseMessage(activePlot->GetPlotId(), point.x, point.y, Control(flags), Shift(flags));
        else
            wxOwnerDrawWindow::OnLeftUp(flags, point);
    }
    // Only plots other than graphs get here. A graph stays active after the release, so Motion
    // keeps passing its motions to the base class.
    activePlot = nullptr;
}

void wxPlotWindow::LeftDClick(UINT flags, CPoint point) {
    if (!GetPlotPanel()) {
        OnReleaseAndSkip(flags, MAKELPARAM(point.x, point.y));
        return;
    }
    activePlot = PlotAt(point);
    if (!activePlot) {
        OnReleaseAndSkip(flags, MAKELPARAM(point.x, point.y));
        return;
    }
    if (SimulatorPlotPanelCallback* callback = GetCallback()) {
        callback->ShowPlotValuesAt(activePlot->GetPlotId(), point.x, point.y);
        // Leaves the flag clear for the button release that follows the double click.
        moved = 0;
    }
}

void wxPlotWindow::RightDown(UINT flags, CPoint point) {
    bool threeD = false;
    if (GetPlotPanel()) {
        // Noted before the base class records the start of the pan, because OnPan works on
        // activePlot.
        activePlot = PlotAt(point);
        threeD = activePlot && !activePlot->AsGraphPlot();
    }
    wxOwnerDrawWindow::OnRightDown(flags, point);
    if (threeD) {
        moved = 0;
        rightPressed = 1;
    }
}

void wxPlotWindow::RightUp(UINT flags, CPoint point) {
    if (!activePlot) {
        wxOwnerDrawWindow::OnRightUp(flags, point);
        return;
    }
    // The menu path below does not call the base handler, so the flag is cleared here.
    rightPressed = 0;
    if (HasMoved()) {
        wxOwnerDrawWindow::OnRightUp(flags, point);
        return;
    }
    // A right click without motion opens the menu; activePlot is dropped only after the call has
    // returned.
    PopupPlotMenu(point);
    activePlot = nullptr;
}

void wxPlotWindow::Motion(UINT flags, CPoint point, bool wheel) {
    // A motion passed on reaches the base's gestures; a wheel step has had
    // its default processing already.
    auto passOn = [&] {
        if (!wheel) wxOwnerDrawWindow::OnMotion(flags, point);
    };
    // An active graph gets its motions wherever the pointer is, so a band can be drawn beyond the
    // plot's border.
    if (activePlot && activePlot->AsGraphPlot()) {
        passOn();
        return;
    }
    Plot* under = PlotAt(point);
    // The pointer has left the active plot, which therefore gets no 3D input. Without an active
    // plot the code goes on, so a GL plot also receives motions with no button pressed.
    if (activePlot && under != activePlot) {
        passOn();
        return;
    }
    if (!under || !under->AsGLPlot()) return;
    SimulatorPlotPanelCallback* callback = GetCallback();
    if (!callback) {
        passOn();
        return;
    }
    // A wheel step is sent as a motion with the button down, Control set and Shift clear,
    // whichever keys are really held.
    if (wheel)
        callback->D3DPlotMouseDownMove(under->GetPlotId(), point.x, point.y, 1, 0);
    else if (leftPressed)
        callback->D3DPlotMouseDownMove(under->GetPlotId(), point.x, point.y, Control(flags), Shift(flags));
    else
        callback->D3DPlotMouseMove(under->GetPlotId(), point.x, point.y, Control(flags), Shift(flags));
}

