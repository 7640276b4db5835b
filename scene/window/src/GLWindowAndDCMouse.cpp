// The mouse of a GL window: selection and hover highlight, divider drags of
// the four-viewport layout, camera navigation, maximising a viewport and
// picking. Runs on the thread that has the context (the render thread of the
// concrete window).
#include <algorithm>

#include "scene/GLBasicObject.h"
#include "scene/GLCamera.h"
#include "scene/GLMouseEvent.h"
#include "scene/GLScene.h"
#include "scene/GLViewPort.h"
#include "scene/GLWindowAndDC.h"

namespace {

// Pixels on each side of the pointer within which a press grabs a divider.
constexpr double kDividerBand = 5.0;

double Clamp01(double value) { return std::min(1.0, std::max(0.0, value)); }

}  // namespace

void GLWindowAndDC::StartGesture() {
    mouseDown = 1;
    dragHorizontalDivider = dragVerticalDivider = 0;
    dividerMoved = mouseMoved = cameraMoved = 0;
}

void GLWindowAndDC::MouseDown(const MyPoint& point, int extend, int extend2) {
    StartGesture();
    MyPoint p = point;
    ToWindowCoordinates(&p);
    GLViewPort* viewPort = GetViewPortAt(p, 1);
    GLScene* scene = viewPort ? viewPort->GetScene() : nullptr;
    if (!scene) return;
    if (!viewPort->IsMaximized()) {
        const MyRect area = GetRect();
        const double width = area.Width(), height = area.Height();
        if (width != 0.0 && split.x >= (p.x - kDividerBand) / width && split.x <= (p.x + kDividerBand) / width)
            dragVerticalDivider = 1;
        if (height != 0.0 && split.y >= (p.y - kDividerBand) / height && split.y <= (p.y + kDividerBand) / height)
            dragHorizontalDivider = 1;
    }
    lastMousePoint = p;
    if (dragVerticalDivider || dragHorizontalDivider) return;
    const bool add = extend != 0 || extend2 != 0;
    // A context that cannot be made current still lets the scene answer.
    MakeCurrent();
    GLObjectList hits;
    if (scene->PickObjects(viewPort, p, &hits, 1)) {
        scene->AddToSelection(hits[0], add, 0, 0, true);
        // The further objects of the click go to list 1 together.
        for (int i = 1; i < hits.GetCount(); ++i)
            scene->AddToSelection(hits[i], add || i > 1, 1, 0, true);
    } else {
        scene->Deselect(0);
        scene->Deselect(1);
    }
    ReleaseCurrent();
    RequestRedraw(scene);
}

void GLWindowAndDC::BeginDrag(const MyPoint& point) {
    StartGesture();
    MyPoint p = point;
    ToWindowCoordinates(&p);
    lastMousePoint = p;
}

void GLWindowAndDC::MouseUp(int, int, int) {
    StartGesture();
    mouseDown = 0;
}

int GLWindowAndDC::MouseMove(GLMouseEvent* event, const MyPoint& point, int a, int b, int* moved,
                             GLBasicObject** movedObject) {
    MyPoint p = point;
    ToWindowCoordinates(&p);
    const bool forced = event && event->forceNavigation;
    const bool hover = !forced && (!mouseDown || dragLineShown);
    // A divider follows the pointer beyond the window's edges too (the split
    // then stays at 0 or 1), so it is dragged before any viewport is looked
    // for.
    if (!hover && (dragHorizontalDivider || dragVerticalDivider)) {
        const MyRect area = GetRect();
        const double width = area.Width(), height = area.Height();
        if (dragHorizontalDivider && height != 0.0) split.y = Clamp01(p.y / height);
        if (dragVerticalDivider && width != 0.0) split.x = Clamp01(p.x / width);
        ApplySplitLayout();
        dividerMoved = 1;
        return 1;
    }
    GLViewPort* viewPort = GetViewPortAt(p, 1);
    GLScene* scene = viewPort ? viewPort->GetScene() : nullptr;
    if (!scene) return 0;
    if (dragLineShown) dragLineEnd = p;
    if (hover) {
        // The object under the mouse is the only one highlighted.
        MakeCurrent();
        GLObjectList hits;
        if (scene->PickObjects(viewPort, p, &hits, 1))
            scene->AddToSelection(hits[0], false, 2, 0, true);
        else
            scene->Deselect(2);
        ReleaseCurrent();
        lastMousePoint = p;
        RequestRedraw(scene);
        return 0;
    }
    // A camera drag stays in the viewport it started in.
    if (GetViewPortAt(lastMousePoint, 1) != viewPort) return 1;
    double dx = p.x - lastMousePoint.x, dy = p.y - lastMousePoint.y;
    if (forced && (event->displacement.x != 0.0 || event->displacement.y != 0.0)) {
        dx = event->displacement.x;
        dy = event->displacement.y;
    }
    if (dx != 0.0 || dy != 0.0) scene->HandleMouse(viewPort, event, p, dx, dy, a, b, moved, movedObject);
    lastMousePoint = p;
    mouseMoved = cameraMoved = 1;
    RequestRedraw(scene);
    return 1;
}

GLBasicObject* GLWindowAndDC::DoubleClick(const MyPoint& point) {
    if (GLBasicObject* object = PickObject(point, 0)) return object;
    MyPoint p = point;
    ToWindowCoordinates(&p);
    GLViewPort* viewPort = GetViewPortAt(p, 1);
    GLScene* scene = viewPort ? viewPort->GetScene() : nullptr;
    if (!scene) return nullptr;
    if (viewPort->IsMaximized()) {
        viewPort->SetMaximized(0);
        for (GLViewPort* each : GetViewPorts())
            each->SetEnabled(1);
    } else {
        viewPort->SetMaximized(1);
        for (GLViewPort* each : GetViewPorts())
            each->SetEnabled(each == viewPort ? 1 : 0);
    }
    RequestRedraw(scene);
    return nullptr;
}

void GLWindowAndDC::MaximizeViewPortOfCameraType(int type) {
    const std::vector<GLViewPort*> ports = GetViewPorts();
    for (GLViewPort* viewPort : ports) {
        viewPort->SetMaximized(0);
        viewPort->SetEnabled(0);
    }
    for (GLViewPort* viewPort : ports) {
        GLCamera* camera = viewPort->GetCamera();
        if (!camera || camera->GetCameraType() != type) continue;
        viewPort->SetMaximized(1);
        viewPort->SetEnabled(1);
        if (GLScene* scene = viewPort->GetScene()) RequestRedraw(scene);
        return;
    }
    for (GLViewPort* viewPort : ports)
        viewPort->SetEnabled(1);
    if (!autoRedraw) {
        redrawPending = 1;
        return;
    }
    for (GLViewPort* viewPort : ports) {
        if (GLScene* scene = viewPort->GetScene()) RequestRedraw(scene);
    }
}

GLBasicObject* GLWindowAndDC::PickObject(const MyPoint& point, int converted) {
    MyPoint p = point;
    if (!converted) ToWindowCoordinates(&p);
    GLViewPort* viewPort = GetViewPortAt(p, 1);
    GLScene* scene = viewPort ? viewPort->GetScene() : nullptr;
    if (!scene) return nullptr;
    MakeCurrent();
    GLBasicObject* object = scene->PickObject(viewPort, p, nullptr, 1);
    ReleaseCurrent();
    return object;
}
