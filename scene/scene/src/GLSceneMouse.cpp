// Mouse drags: camera navigation through the viewport, or dragging the
// selected objects.
#include "scene/GLBasicObject.h"
#include "scene/GLMouseEvent.h"
#include "scene/GLScene.h"

// Routes a mouse drag by the scene's dimension and by selection list 0. In 2D the selected objects
// are moved by the offsets; with none selected the root frame is panned or the viewport takes the
// event. In 3D the viewport navigates when nothing is selected or the event forces it, and
// otherwise one object is dragged, with other drag modes tried if the first is refused. Only the
// 3D path uses moved and movedObject, so a 2D caller finds them unchanged.
void GLScene::HandleMouse(GLSceneViewport* viewport, GLMouseEvent* event, const MyPoint& position, double dx, double dy,
                          int mode1, int mode2, int* moved, GLBasicObject** movedObject) {
    if (threeDimensional)
        HandleMouse3D(viewport, event, position, dx, dy, mode1, mode2, moved, movedObject);
    else
        HandleMouse2D(viewport, event, position, dx, dy, mode1, mode2, 0);
}

void GLScene::HandleMouse2D(GLSceneViewport* viewport, GLMouseEvent* event, const MyPoint& position, double dx, double dy,
                            int pan, int mode, int) {
    const GLObjectList& selected = GetSelection(0);
    if (selected.GetCount() > 0) {
        for (int i = 0; i < selected.GetCount(); ++i)
            selected[i]->MoveBy(0, dx, dy, 0.0);
        return;
    }
    // Panning adds to x and y and puts z back to 0: a root at (10, 5) dragged by (3, -2) ends at
    // (13, 3).
    if (pan && rootFrame) {
        GLPosition& p = rootFrame->GetPosition();
        p.Set(p.GetX() + dx, p.GetY() + dy, 0.0);
        return;
    }
    if (viewport) viewport->HandleMouse(event, position, dx, dy, 0, mode);
}

void GLScene::HandleMouse3D(GLSceneViewport* viewport, GLMouseEvent* event, const MyPoint& position, double dx, double dy,
                            int mode1, int mode2, int* moved, GLBasicObject** movedObject) {
    if (!viewport && manager) viewport = manager->GetDefaultViewport();
    if (!viewport) return;
    // Cleared before the branches below, so navigation and a refused drag both report that nothing
    // moved.
    if (moved) *moved = 0;
    if (movedObject) *movedObject = nullptr;
    const GLObjectList& selected = GetSelection(0);
    if (selected.GetCount() == 0 || (event && event->forceNavigation)) {
        viewport->HandleMouse(event, position, dx, dy, mode1, mode2);
        return;
    }
    // A selected object inside another selected object moves with it.
    GLObjectList dragged;
    // With a frame and its own child selected, the child is dropped, one object remains and the
    // frame is dragged. Two unrelated objects both remain, and the count test below then ends the
    // call.
    for (int i = 0; i < selected.GetCount(); ++i) {
        bool inside = false;
        for (int j = 0; j < selected.GetCount() && !inside; ++j)
            inside = j != i && selected[j]->IsDescendant(selected[i]);
        if (!inside) dragged.Add(selected[i]);
    }
    if (dragged.GetCount() != 1) return;
    int frameMode = dragFrameFirst;
    // The second mode needs dragModeB without dragModeA; both or neither give the first.
    if (event && event->dragModeB && !event->dragModeA) frameMode = dragFrameSecond;
    GLBasicObject* object = dragged[0];
    auto drag = [&](int mode) {
        return object->DragWithMouse(viewport, mode, viewport->GetCamera(), nullptr, event, position, dx, dy, mode1,
                                     mode2, movedObject);
    };
    // A mode the object cannot move in falls back on the others.
    bool result = drag(frameMode);
    if (!result) {
        // An entry of -1 means no further mode. Mode 3 tries 1 then 0, mode 1 tries 3 then 0, mode
        // 0 tries 1 then 3, and other modes have no fallback. The first success ends the loop.
        int fallbacks[2] = {-1, -1};
        if (frameMode == 3) {
            fallbacks[0] = 1;
            fallbacks[1] = 0;
        } else if (frameMode == 1) {
            fallbacks[0] = 3;
            fallbacks[1] = 0;
        } else if (frameMode == 0) {
            fallbacks[0] = 1;
            fallbacks[1] = 3;
        }
        for (int fallback : fallbacks) {
            if (result || fallback < 0) break;
            result = drag(fallback);
        }
    }
    if (result && moved) *moved = 1;
}
