// The 3D mouse of the GL plot: presses, releases, moves and drags handed to
// its window, with the drag's keys read from the keyboard state.
#include "platform/menu.h"
#include "platform/winconst.h"
#include "scene/GLManager.h"
#include "scene/GLMouseEvent.h"
#include "scene/GLPlot.h"
#include "scene/GLSceneWithPlotManager.h"

namespace {

bool GLPlotKeyDown(int key) { return GetAsyncKeyState(key) != 0; }

}  // namespace

// noShift is inverted: 1 while Shift is up. The axis tests run from weakest to strongest because a
// later one overwrites an earlier: with Z and X both held, axis becomes 2, then 0.
void GLPlot::FillDragKeys(GLMouseEvent& event, bool fineFlag) {
    event.dragModeA = 1;
    event.dragModeB = 1;
    event.noShift = GLPlotKeyDown(VK_SHIFT) ? 0 : 1;
    // X over Y and C over Z.
    event.axis = -1;
    if (GLPlotKeyDown('Z')) event.axis = 2;
    if (GLPlotKeyDown('Y') || GLPlotKeyDown('C')) event.axis = 1;
    if (GLPlotKeyDown('X')) event.axis = 0;
    event.control = GLPlotKeyDown(VK_CONTROL) ? 1 : 0;
    event.forceNavigation = GLPlotKeyDown('V') || fineFlag ? 1 : 0;
}

// What the manager reports through moved and movedObject is dropped here; callers get just its
// result.
int GLPlot::MoveMouse(GLMouseEvent& event, const MyPoint& point, int a, int b) {
    int moved = -1;
    GLBasicObject* movedObject = nullptr;
    return glManager->MouseMove(windowIndex, &event, point, a, b, &moved, &movedObject);
}

void GLPlot::LeftButtonDown(const MyPoint& point, int a, int b) {
    // Set even when the scene holds an error, so the flag follows the button and not whether the
    // manager was told of the press.
    leftButtonDown = 1;
    if (!SceneHoldsError()) glManager->MouseDown(windowIndex, point, a, b);
}

void GLPlot::LeftButtonUp(const MyPoint& point, int a, int b) {
    (void)point;
    leftButtonDown = 0;
    if (!SceneHoldsError()) glManager->MouseUp(windowIndex, a, b, 0);
}

void GLPlot::OnLeftDown3D(int x, int y, int flags) { LeftButtonDown(MyPoint(x, y), flags, 0); }

void GLPlot::OnLeftUp3D(int x, int y, int flags) { LeftButtonUp(MyPoint(x, y), flags, 0); }

// A plain move means no drag is under way, so a leftButtonDown still at 1 is ended here. The event
// gets fixed neutral values instead of the keyboard state.
void GLPlot::OnMouseMove3D(int x, int y, int a, int b) {
    // A release that was missed comes first, at the last point.
    if (leftButtonDown == 1 && !SceneHoldsError()) LeftButtonUp(lastMousePoint, a, b);
    lastMousePoint = MyPoint(x, y);
    if (SceneHoldsError()) return;
    GLMouseEvent event;
    event.point = lastMousePoint;
    event.dragModeA = 1;
    event.dragModeB = 1;
    event.noShift = 1;
    event.axis = -1;
    event.control = 0;
    event.forceNavigation = 0;
    MoveMouse(event, lastMousePoint, 0, 0);
}

// The first call acts as the press and returns 1; later calls drag and return 0 until a release
// clears leftButtonDown. A scene error gives 1 and leaves the flag as it was.
int GLPlot::OnSceneCommand3D(int x, int y, int a, int b, int flag) {
    lastMousePoint = MyPoint(x, y);
    if (leftButtonDown == 0) {
        // The start of a drag: a press that selects nothing.
        if (SceneHoldsError()) return 1;
        const unsigned char selection = scene->GetSelectionEnabled();
        scene->SetSelectionEnabled(0);
        LeftButtonDown(lastMousePoint, a, b);
        scene->SetSelectionEnabled(selection);
        return 1;
    }
    if (SceneHoldsError()) return 1;
    GLMouseEvent event;
    event.point = lastMousePoint;
    FillDragKeys(event, flag != 0);
    MoveMouse(event, lastMousePoint, a, b);
    RedrawIfPending();
    return 0;
}

// Moves by a displacement with the point held at (0, 0); leftButtonDown and lastMousePoint stay
// untouched.
void GLPlot::DragBy(double dx, double dy, int a, int b) {
    if (SceneHoldsError()) return;
    GLMouseEvent event;
    event.point = MyPoint(0, 0);
    event.displacement = MyPoint(dx, dy);
    FillDragKeys(event, false);
    MoveMouse(event, MyPoint(0, 0), a, b);
    RedrawIfPending();
}
