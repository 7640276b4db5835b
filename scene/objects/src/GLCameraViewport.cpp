/*
 * Turns a mouse position in the viewport into a point on an axis-aligned plane, in the coordinates
 * of a reference object. A ray is built from the camera's matrix, cut with the plane, limited to
 * the camera's front and back distances, and the hit is snapped to a fraction of the scene's grid.
 * Every refusal returns 0 before the output point is written.
 */
#include "scene/GLCameraViewport.h"

#include <cmath>

#include "foundation/NumberHelpers.h"
#include "scene/GLCamera.h"
#include "scene/GLObjectScene.h"

int GLCameraViewport::ProjectMouseToPlane(GLBasicObject* reference, GLCamera* viewCamera, const MyPoint& mouse,
                                          GLVECTOR* out, int axis, double value) const {
    if (!IsEnabled()) return 0;
    GLCamera* camera = GetCamera();
    // A camera passed in supplies the ray, while the grid step below still comes from the
    // viewport's own camera.
    GLCamera* c = viewCamera ? viewCamera : camera;
    if (!c) return 0;
    MyRect p;
    GetPixelRect(p);
    const int pw = static_cast<int>(p.Width()), ph = static_cast<int>(p.Height());
    if (pw == 0 || ph == 0) return 0;
    const double aspectRatio = GetAspectRatio();
    GLMATRIX m;
    c->GetMatrixRelativeTo(reference, &m, false);
    const GLVECTOR row0 = {m.m[0], m.m[1], m.m[2]}, row1 = {m.m[4], m.m[5], m.m[6]}, row2 = {m.m[8], m.m[9], m.m[10]};
    GLVECTOR origin = {m.m[12], m.m[13], m.m[14]};
    GLVECTOR direction;
    if (c->Perspective) {
        const double h = std::tan(0.5 * c->Fieldy * M_PI / 180.0) * c->Front;
        const double a = aspectRatio * h;
        // Screen x runs against row 0: the left edge gives +a and the right edge -a. In a 200
        // pixel wide view, 50 pixels in gives a - 50 * 2a / 200 = a / 2.
        const double cx = a - (mouse.x - p.left) * 2.0 * a / pw;
        const double cy = h - (mouse.y - p.top) * 2.0 * h / ph;
        direction = {cx * row0.x + cy * row1.x + c->Front * row2.x, cx * row0.y + cy * row1.y + c->Front * row2.y,
                     cx * row0.z + cy * row1.z + c->Front * row2.z};
        NormalizeGLVectorByReciprocal(&direction);
    } else {
        direction = row2;
        NormalizeGLVectorByReciprocal(&direction);
        const double r = c->RightPlane, r2 = r / aspectRatio;
        const double cx = r - (mouse.x - p.left) * 2.0 * r / pw;
        const double cy = r2 - (mouse.y - p.top) * 2.0 * r2 / ph;
        origin = {origin.x + cx * row0.x + cy * row1.x, origin.y + cx * row0.y + cy * row1.y,
                  origin.z + cx * row0.z + cy * row1.z};
        // Types 1 to 3 override the caller's axis, and only for an orthographic camera.
        switch (c->GetCameraType()) {
            case 1:
                axis = 2;
                break;
            case 2:
                axis = 1;
                break;
            case 3:
                axis = 0;
                break;
            default:
                break;
        }
    }
    const double d[3] = {direction.x, direction.y, direction.z};
    const double o[3] = {origin.x, origin.y, origin.z};
    if (axis == -1) axis = 2;
    if (axis < 0 || axis > 2 || d[axis] == 0.0) return 0;
    const double t = (value - o[axis]) / d[axis];
    // The direction has unit length, so t is the distance along the ray, not the depth along the
    // view axis.
    if (t < c->Front || t > c->Back) return 0;
    double point[3] = {o[0] + t * d[0], o[1] + t * d[1], o[2] + t * d[2]};
    GLObjectScene* scene = camera ? camera->GetScene() : nullptr;
    const double step = scene ? scene->GetGridSize() / 10.0 : 0.1;
    for (double& v : point)
        SnapToGridStep(v, step);
    *out = {point[0], point[1], point[2]};
    return 1;
}
