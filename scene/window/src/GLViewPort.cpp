#include "scene/GLViewPort.h"

#include "scene/GLCamera.h"
#include "scene/GLScene.h"
#include "scene/GLWindowAndDC.h"

GLViewPort::GLViewPort(GLWindowAndDC* window, int id) : id(id), window(window) {
    SetRelativeRect(MyRect(0, 0, 1, 1));
}

bool GLViewPort::SetRelativeRect(const MyRect& relative) {
    relativeRect = relative;
    const double windowWidth = window ? window->GetRect().Width() : 0.0;
    const double windowHeight = window ? window->GetRect().Height() : 0.0;
    const double height = relativeRect.Height() * windowHeight;
    aspectRatio = height == 0.0 ? 10000.0 : relativeRect.Width() * windowWidth / height;
    return true;
}

bool GLViewPort::GetPixelRect(MyRect& out) const {
    if (!window) return false;
    const MyRect& r = window->GetRect();
    if (wholeWindow) {
        out = r;
        return true;
    }
    const double w = r.Width(), h = r.Height();
    out = MyRect(relativeRect.left * w + r.left, relativeRect.top * h + r.top, relativeRect.right * w + r.left,
                 relativeRect.bottom * h + r.top);
    return true;
}

GLScene* GLViewPort::GetScene() const { return camera ? camera->GetScene() : nullptr; }

void GLViewPort::HandleMouse(GLMouseEvent* event, const MyPoint& position, double dx, double dy, int ctrl,
                             int shift) {
    GLScene* scene = GetScene();
    if (scene && scene->Is3D()) camera->HandleMouse(this, event, position, dx, dy, ctrl, shift);
}
