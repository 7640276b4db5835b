// Interactive moves of scene objects: camera-relative moves and turns, and
// drags under the six locks and the mouse's axis constraint (with snapping,
// the scene's info text and the move marker).
//
// Moves run where the tree may be changed: on the render thread of the window
// that got the mouse, under the process-wide render lock (the window's
// MouseMove), or on a thread that holds the scene's render-thread locks.
#include <cmath>

#include "scene/GLObjectNesting.h"
#include "foundation/NumberHelpers.h"
#include "scene/GLBasicObject.h"
#include "scene/GLCamera.h"
#include "scene/GLCameraViewport.h"
#include "scene/GLMouseEvent.h"
#include "scene/GLObjectScene.h"

namespace {

// Half a degree per pixel of mouse movement, in radians.
constexpr double kMoveRadiansPerPixel = 0.008726646259971648;
// The step onto which dragged angles snap: half a degree.
constexpr double kMoveAngleSnapStep = 0.008726646259971648;

// The mouse record as a drag reads it: left and right button, snap, axis.
struct MoveMouseState {
    explicit MoveMouseState(const GLMouseEvent* mouse)
        : left(mouse && mouse->dragModeA),
          right(mouse && mouse->dragModeB),
          snap(mouse && mouse->noShift),
          axis(mouse ? mouse->axis : -1) {}
    bool left;
    bool right;
    bool snap;
    int axis;
};

// The rotation by the angle (degrees) about the axis through the origin, as
// glRotated builds it; the identity for a zero axis.
void MoveRotationAboutAxis(double degrees, GLVECTOR axis, GLMATRIX* out) {
    SetGLIdentity(out);
    if (!NormalizeGLVector(&axis)) return;
    const double radians = degrees * M_PI / 180.0;
    const double c = std::cos(radians), s = std::sin(radians), t = 1.0 - c;
    const double x = axis.x, y = axis.y, z = axis.z;
    // Column-major: element (row r, column c) at 4c + r.
    out->m[0] = x * x * t + c;
    out->m[1] = y * x * t + z * s;
    out->m[2] = x * z * t - y * s;
    out->m[4] = x * y * t - z * s;
    out->m[5] = y * y * t + c;
    out->m[6] = y * z * t + x * s;
    out->m[8] = x * z * t + y * s;
    out->m[9] = y * z * t - x * s;
    out->m[10] = z * z * t + c;
}

GLValue* MoveComponent(GLVector& vector, int index) {
    switch (index) {
        case 0:
            return vector.GetXValue();
        case 1:
            return vector.GetYValue();
        default:
            return vector.GetZValue();
    }
}

}  // namespace

double GLBasicObject::GetComponentValue(const GLVector& vector, int index) {
    switch (index) {
        case 0:
            return vector.GetX();
        case 1:
            return vector.GetY();
        case 2:
            return vector.GetZ();
        default:
            return 0.0;
    }
}

void GLBasicObject::MoveWithMouse(GLCameraViewport* viewport, GLCamera* camera, GLMouseEvent* mouse, const MyPoint&,
                                  double dx, double dy, int depthMode, int rotateOnly) {
    if (!camera) return;
    const MoveMouseState state(mouse);
    const bool turning = (state.right && !state.left) || (rotateOnly && state.left);
    if (turning) {
        if (!IsRotatable(false)) return;
        GLMATRIX m;
        GetMatrixRelativeTo(camera, &m, false);
        GLMATRIX inverse;
        InvertGLTransformation(&m, &inverse);
        // The camera's axes in this object's coordinates.
        const GLVECTOR points[4] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
        GLVECTOR mapped[4];
        for (int i = 0; i < 4; ++i)
            TransformGLPoint(&mapped[i], &inverse, &points[i]);
        GLVECTOR axes[3];
        for (int i = 0; i < 3; ++i)
            axes[i] = {mapped[i + 1].x - mapped[0].x, mapped[i + 1].y - mapped[0].y, mapped[i + 1].z - mapped[0].z};
        GLMATRIX turn;
        if (depthMode == 1) {
            MoveRotationAboutAxis((dx + dy) / 2.0, axes[2], &turn);
        } else {
            GLMATRIX first, second;
            MoveRotationAboutAxis(-dy / 2.0, axes[0], &first);
            MoveRotationAboutAxis(dx / 2.0, axes[1], &second);
            MultiplyGLTransformations(&turn, &first, &second);
        }
        GLMATRIX turned;
        MultiplyGLTransformations(&turned, &m, &turn);
        SetMatrixRelativeTo(camera, &turned);
        return;
    }
    if (!state.left) return;
    if (!IsMovable(false)) return;
    const double pixel = camera->GetPixelSize(viewport, this, nullptr);
    GLMATRIX m;
    GetMatrixRelativeTo(camera, &m, false);
    if (depthMode == 1) {
        if (!camera->Perspective) return;
        const double a = std::fabs(m.m[14]);
        double base = a;
        if (a > camera->Back)
            base = camera->Back;
        else if (camera->Front > a)
            base = camera->Front;
        m.m[14] -= 0.01 * base * dy;
    } else {
        m.m[12] -= dx * pixel;
        m.m[13] -= dy * pixel;
    }
    SetMatrixRelativeTo(camera, &m);
}

bool GLBasicObject::DragWithMouse(GLCameraViewport* viewport, int mode, GLCamera* camera, GLBasicObject* dragged,
                                  GLMouseEvent* mouse, const MyPoint& point, double dx, double dy, int rollMode,
                                  int rotateOnly, GLBasicObject** moved) {
    if (!scene) return false;
    if (moved) *moved = this;
    const MoveMouseState state(mouse);

    // The locks in effect: the object's own, and the axis the mouse keeps to.
    bool lock[6] = {lockX != 0, lockY != 0, lockZ != 0, lockXPitch != 0, lockYYaw != 0, lockZRoll != 0};
    if (state.axis >= 0 && state.axis <= 2) {
        for (int i = 0; i < 3; ++i) {
            if (i == state.axis) continue;
            lock[i] = true;      // the other translations
            lock[3 + i] = true;  // the turns about the other axes
        }
    }
    const bool translationsLocked = lock[0] && lock[1] && lock[2];
    const bool rotationsLocked = lock[3] && lock[4] && lock[5];
    if (translationsLocked) {
        if (rotationsLocked) {
            if (!parent) return true;
            return GLDescend([&] {
                return parent->DragWithMouse(viewport, mode, camera, dragged ? dragged : this, mouse, point, dx, dy,
                                             rollMode, rotateOnly, moved);
            });
        }
        rotateOnly = 1;
    }
    if (lock[3] && lock[4] && !lock[5]) rollMode = 1;

    if (mode == 3) {
        const bool translationsFree = !lock[0] && !lock[1] && !lock[2];
        const bool rotationsFree = !lock[3] && !lock[4] && !lock[5];
        if (translationsLocked && rotationsLocked) return true;
        if (!(translationsFree && (rotationsFree || rotationsLocked)) && !(translationsLocked && rotationsFree))
            return false;
        // Locked turns stay locked: a turn of an object that may only move is
        // taken without turning it.
        const bool turning = (state.right && !state.left) || (rotateOnly && state.left);
        if (rotationsLocked && turning) return true;
        MoveWithMouse(viewport, camera, mouse, point, dx, dy, rollMode, rotateOnly);
        return true;
    }

    GLBasicObject* reference = nullptr;
    switch (mode) {
        case 0:
            reference = scene->GetRootFrame();
            break;
        case 1:
            reference = parent;
            break;
        case 2:
            reference = this;
            break;
        default:
            return false;
    }
    GLPosition p;
    GLOrientation o;
    GetTransformRelativeTo(reference, p, o);
    const bool rotates = translationsLocked || (state.right && !state.left);
    if (!rotates && !state.left) return false;

    if (rotates) {
        if (!IsRotatable(false)) return false;
        bool free[3] = {!lock[3] && rollMode == 0, !lock[4] && rollMode == 0, !lock[5]};
        if (state.axis >= 0 && state.axis <= 2) {
            for (int i = 0; i < 3; ++i)
                free[i] = free[i] && i == state.axis;
        } else if (free[0] && free[1] && free[2]) {
            free[1] = free[2] = false;
        }
        if (!free[0] && !free[1] && !free[2]) return false;
        if (o.GetOrientationType() != 1) o.SetOrientationType(1);
        GLOrientation turn;
        turn.GetAngles().Set(free[0] ? -dy * kMoveRadiansPerPixel : 0.0, free[1] ? -dx * kMoveRadiansPerPixel : 0.0,
                             free[2] ? -(dx + dy) * kMoveRadiansPerPixel : 0.0);
        turn.ComputeMatrix();
        GLMATRIX turnMatrix, current, product;
        turn.GetMatrix(turnMatrix.m);
        o.GetMatrix(current.m);
        MultiplyGLTransformations(&product, &turnMatrix, &current);
        o.SetMatrix(product.m);
        if (state.snap) o.SnapBryantAngles(kMoveAngleSnapStep);
        SetTransformRelativeTo(reference, p, o);
        if (reference != this) {
            MyString text;
            if (reversed) {
                GLOrientation inverse;
                o.GetInverse(inverse);
                inverse.GetDescription(text, scene->GetAngleUnit());
            } else {
                o.GetDescription(text, scene->GetAngleUnit());
            }
            scene->ShowInfo(text);
        }
        return true;
    }

    if (!IsMovable(false)) return false;
    double step, snapStep = 0.0;
    if (camera) {
        step = camera->GetPixelSize(viewport, this, &snapStep);
    } else {
        step = scene->GetGridSize() * 0.01;
    }
    const bool snapping = state.snap && snapStep != 0.0;

    int freeCount = 0, freeAxis = -1;
    for (int i = 0; i < 3; ++i) {
        if (!lock[i]) {
            ++freeCount;
            freeAxis = i;
        }
    }
    int axis = -1;
    if (freeCount == 1) {
        if (state.axis != -1 && state.axis != freeAxis) return false;
        axis = freeAxis;
    } else if (state.axis != -1) {
        if (state.axis < 0 || state.axis > 2) return false;
        if (!lock[state.axis]) axis = state.axis;
    }
    if (axis >= 0) {
        // One axis: the object's own position value along it.
        GLValue* value = MoveComponent(position, axis);
        double number = value->GetValue() + step * (dx + dy);
        if (snapping) SnapToGridStep(number, snapStep);
        value->SetValue(number);
        MyString text;
        // (+ 0.0: a zero shows without a sign.)
        text.Format(L"offset = %g {m}", (reversed ? -number : number) + 0.0);
        scene->ShowInfo(text);
        position.Get(markerPosition);
        markerSize = scene->GetGridSize();
        markerCountdown = 4;
        return true;
    }

    // Across the grid plane the camera looks at (k: the axis normal to it),
    // or along the object's k axis in depth mode.
    const int k = scene->GetGridTypeForCamera(camera);
    const int planeAxis = k >= 0 && k <= 2 ? k : 2;
    bool projected = false;
    if (rollMode == 1) {
        const double s = std::fabs(dx) >= std::fabs(dy) ? dx : dy;
        double rotationMatrix[16];
        o.GetMatrix(rotationMatrix);
        for (int i = 0; i < 3; ++i) {
            if (lock[i]) continue;
            GLValue* value = MoveComponent(p, i);
            value->SetValue(value->GetValue() - step * rotationMatrix[4 * planeAxis + i] * s);
        }
    } else {
        if (dragged) dragged->GetTransformRelativeTo(reference, p, o);
        projected = dragged != nullptr;
        GLVECTOR q;
        if (viewport && viewport->ProjectMouseToPlane(reference, camera, point, &q, planeAxis,
                                                      GetComponentValue(p, planeAxis)))
            p.Set(q.x, q.y, q.z);
    }
    if (snapping) p.SnapToStep(snapStep);

    // The locked position values stay as they were.
    double before[3];
    position.Get(before);
    if (projected) {
        GLMATRIX a, b, placed;
        dragged->GetMatrixRelativeTo(reference, &a, false);
        a.m[12] = p.GetX();
        a.m[13] = p.GetY();
        a.m[14] = p.GetZ();
        GetMatrixRelativeTo(dragged, &b, false);
        MultiplyGLTransformations(&placed, &a, &b);
        SetMatrixRelativeTo(reference, &placed);
    } else {
        SetTransformRelativeTo(reference, p, o);
    }
    bool restored = false;
    for (int i = 0; i < 3; ++i) {
        if (!lock[i]) continue;
        GLValue* value = MoveComponent(position, i);
        if (value->GetValue() != before[i]) {
            value->SetValue(before[i]);
            restored = true;
        }
    }
    if (restored) {
        GLOrientation unused;
        (projected ? dragged : this)->GetTransformRelativeTo(reference, p, unused);
    }

    GLBasicObject* marked = reference ? reference : this;
    p.Get(marked->markerPosition);
    marked->markerSize = scene->GetGridSize();
    marked->markerCountdown = 4;
    MyString text;
    const double sign = reversed ? -1.0 : 1.0;
    text.Format(L"pos = [%g, %g, %g] {m}", sign * p.GetX() + 0.0, sign * p.GetY() + 0.0, sign * p.GetZ() + 0.0);
    scene->ShowInfo(text);
    return true;
}
