// Camera navigation with the mouse: turning in place, rolling, moving along
// the view, orbiting the look-at point and panning with it.
#include <cmath>

#include "scene/GLCamera.h"
#include "scene/GLObjectScene.h"

namespace {

// Turns mouse movement in pixels, at half a degree each for rotations, into changes of the
// camera's position, look-at point, orientation or orthographic planes. HandleMouse chooses the
// action from ctrl, shift and UseLookAt, and hands turning and rolling to RotateInPlace. Shifts
// are scaled by a step taken from the look-at distance or from Back, so the same drag covers more
// ground in a larger view. Locked position components are left out of the moves.
constexpr double kRadiansPerPixel = 0.5 * 0.017453292519943295;

// A rotation about one axis (0 X, 1 Y, 2 Z) as a transformation.
GLMATRIX AxisRotation(int axis, double angle) {
    GLMATRIX m;
    SetGLIdentity(&m);
    const double c = std::cos(angle), s = std::sin(angle);
    // Taking the axes cyclically gives a positive angle the same sense for each: axis 2 yields i =
    // 0 and j = 1, turning X towards Y.
    const int i = (axis + 1) % 3, j = (axis + 2) % 3;
    m.m[4 * i + i] = c;
    m.m[4 * i + j] = s;
    m.m[4 * j + i] = -s;
    m.m[4 * j + j] = c;
    return m;
}

}  // namespace

void GLCamera::RotateInPlace(double dx, double dy, int ctrl) {
    orientation.ComputeMatrix();
    GLMATRIX w;
    GetMatrixRelativeTo(nullptr, &w, false);
    GLMATRIX r;
    SetGLIdentity(&r);
    // Each lock drops only its own angle. With everything relevant locked, r stays the identity.
    if (ctrl) {
        if (!lockZRoll) r = AxisRotation(2, (-dx - dy) * kRadiansPerPixel);
    } else {
        if (!lockXPitch) r = AxisRotation(0, dy * kRadiansPerPixel);
        if (!lockYYaw) {
            GLMATRIX yaw = AxisRotation(1, -dx * kRadiansPerPixel);
            // The pitch is copied so that the product does not write over a matrix it is reading.
            GLMATRIX pitched = r;
            MultiplyGLTransformations(&r, &pitched, &yaw);
        }
    }
    GLMATRIX turned;
    MultiplyGLTransformations(&turned, &w, &r);
    SetMatrixRelativeTo(nullptr, &turned);
}

// Returns 0 only when a roll is refused because of the fixed up vector, and 1 otherwise.
int GLCamera::HandleMouse(GLCameraViewport*, GLMouseEvent*, const MyPoint&, double dx, double dy, int ctrl,
                          int shift) {
    const int locks[3] = {lockX, lockY, lockZ};
    GLValue* const components[3] = {position.GetXValue(), position.GetYValue(), position.GetZValue()};
    GLValue* const targets[3] = {lookAtPosition.GetXValue(), lookAtPosition.GetYValue(), lookAtPosition.GetZValue()};
    // The distance from the look-at point over the unlocked components.
    auto unlockedDistance = [&]() {
        double sum = 0.0;
        for (int i = 0; i < 3; ++i) {
            if (locks[i]) continue;
            const double d = components[i]->GetValue() - targets[i]->GetValue();
            sum += d * d;
        }
        return std::sqrt(sum);
    };
    double toTarget[3];
    for (int i = 0; i < 3; ++i)
        toTarget[i] = components[i]->GetValue() - targets[i]->GetValue();
    // A look-at distance of 50 gives 0.5 per pixel, counted over all components, locked ones
    // included.
    const double step = UseLookAt ? std::sqrt(toTarget[0] * toTarget[0] + toTarget[1] * toTarget[1] +
                                              toTarget[2] * toTarget[2]) /
                                        100.0
                                  : Back / 1000.0;
    GLVECTOR x, y, z;
    // Mind the argument order: the second result serves below as the view direction, the third as
    // up.
    orientation.GetAxes(&x, &z, &y);
    const double axisX[3] = {x.x, x.y, x.z}, axisY[3] = {y.x, y.y, y.z}, axisZ[3] = {z.x, z.y, z.z};

    // Must come first: it also takes ctrl with shift for cameras without a look-at point, so the
    // next branch deals only with those that have one.
    if (shift && !UseLookAt) {
        RotateInPlace(dx, dy, ctrl);
        return 1;
    }
    if (ctrl && shift) {
        // AimAtLookAt would rebuild the orientation from the fixed up vector and discard the roll.
        if (AlwaysUseUp) return 0;
        RotateInPlace(dx, dy, 1);
        return 1;
    }
    // Render counts this down, so the marker disappears after a few drawings without further
    // movement.
    lookAtMarkerFrames = 4;
    if (ctrl) {
        if (Perspective) {
            // With a step of a hundredth of the distance, a dy of -100 can land exactly on the
            // point. There the step would be 0 and later drags could not leave, so the move is
            // made a second time.
            for (int pass = 0; pass < 2; ++pass) {
                for (int i = 0; i < 3; ++i) {
                    if (!locks[i]) components[i]->SubtractValue(step * dy * axisZ[i]);
                }
                // Landing on the look-at point carries the camera through it.
                if (!UseLookAt || unlockedDistance() != 0.0) break;
            }
        } else {
            const double factor = 1.0 + step * dy;
            LeftPlane *= factor;
            TopPlane *= factor;
            RightPlane *= factor;
            BottomPlane *= factor;
        }
        return 1;
    }

    // Has to be measured before the pan changes the position, since the orbit restores this
    // distance.
    const double distance = UseLookAt ? unlockedDistance() : 0.0;
    double pan[3];
    for (int i = 0; i < 3; ++i)
        pan[i] = locks[i] ? 0.0 : step * (dx * axisX[i] + dy * axisY[i]);
    const double sign = scene && scene->GetInvertMouseMovement() ? -1.0 : 1.0;
    for (int i = 0; i < 3; ++i)
        components[i]->AddValue(sign * pan[i]);
    if (!UseLookAt) return 1;
    if (shift) {
        // Moving the point by the same amount as the camera leaves the viewing direction
        // unchanged.
        for (int i = 0; i < 3; ++i)
            targets[i]->AddValue(sign * pan[i]);
        SetDirectionUp(z, y);
        return 1;
    }
    // Orbit: the camera keeps its distance from the point and looks at it.
    GLVECTOR v;
    auto viewVector = [&]() {
        v = {targets[0]->GetValue() - components[0]->GetValue(), targets[1]->GetValue() - components[1]->GetValue(),
             targets[2]->GetValue() - components[2]->GetValue()};
        return GLVectorLength(&v);
    };
    double length = viewVector();
    if (length == 0.0) {
        for (int i = 0; i < 3; ++i) {
            if (!locks[i]) components[i]->SubtractValue(pan[i]);
        }
        length = viewVector();
    }
    // Without locks, a distance of 3 and a sideways pan of 4 give length 5 and f = 0.6, which
    // draws the camera back to 3 from the point.
    const double f = length > 0.0 ? distance / length : 1.0;
    const double vc[3] = {v.x, v.y, v.z};
    for (int i = 0; i < 3; ++i) {
        if (!locks[i]) components[i]->SetValue(targets[i]->GetValue() - f * vc[i]);
    }
    NormalizeGLVector(&v);
    GLVECTOR u;
    if (AlwaysUseUp) {
        u = {AlwaysUpVector.GetX(), AlwaysUpVector.GetY(), AlwaysUpVector.GetZ()};
        NormalizeGLVector(&u);
    } else {
        // x is still the side axis from before the move, so the roll carries over as in
        // AimAtLookAt.
        GLCrossProduct(&u, &v, &x);
    }
    SetDirectionUp(v, u);
    return 1;
}
