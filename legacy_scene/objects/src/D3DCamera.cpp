// The camera of the older scene kind: the camera list, aiming, navigation and
// the projection switch.
#include "legacy_scene/D3DCamera.h"

#include "legacy_scene/D3DObjectScene.h"
#include "legacy_scene/D3DVectorMath.h"

namespace {

// Half a degree in radians, the turn for one pixel of mouse travel: 10 pixels turn the camera by 5
// degrees.
const float kHalfDegree = 3.14159265358979323846f / 360.0f;

float Distance(const float a[3], const float b[3]) {
    float d[3] = {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
    return Vec3Length(d);
}

}  // namespace

// The default view looks from (10, 5, 5) at the origin: the Z axis (-2, -1, -1) is the position
// scaled by -1/5. Scenes up to version 3.1 work without a look-at point.
D3DCamera::D3DCamera(D3DObjectScene* scene, D3DBasicObject* parent) : D3DBasicObject(kD3DKindCamera, scene, parent) {
    Name.AssignWide(L"Camera");
    if (scene && scene->GetVersion() <= 3.1) UseLookAtPosition = 0;
    AlwaysLookUpVector.SetValues(0.0f, 0.0f, 1.0f);
    Orientation.SetOrientationType(kOrientationAxes);
    Orientation.ZAxis.SetValues(-2.0f, -1.0f, -1.0f);
    Orientation.YAxis.SetValues(-0.2f, -0.1f, 0.97f);
    Orientation.ComputeMatrix();
    Position.SetValues(10.0f, 5.0f, 5.0f);
}

// Takes the camera off the scene's list so that the scene keeps no pointer to a deleted object.
D3DCamera::~D3DCamera() {
    if (Scene) Scene->RemoveCamera(this);
}

// While a look-at point is used, UpdateFromVariables derives the axes from it, so a free rotation
// would be overwritten.
int D3DCamera::IsRotatable() const { return UseLookAtPosition == 1 ? 0 : 1; }

int D3DCamera::IsActiveCamera() const { return Scene && Scene->GetActiveCamera() == this; }

// The camera leaves the scene's list before the update and is added again afterwards, so repeated
// updates do not enter it twice.
int D3DCamera::UpdateObject() {
    if (Scene) Scene->RemoveCamera(this);
    D3DBasicObject::UpdateObject();
    if (Scene && Scene->GetVersion() <= 3.1) UseLookAtPosition = 0;
    if (Scene) Scene->AddCamera(this);
    return 1;
}

int D3DCamera::CollectVariables(D3DValueList& values, D3DObjectList& objects) {
    int result = D3DBasicObject::CollectVariables(values, objects);
    // The look-at point contributes its variables only while it is in use.
    if (UseLookAtPosition) result |= LookAtPosition.CollectVariables(values);
    return result ? 1 : 0;
}

void D3DCamera::RenameVariables(const MyString& from, const MyString& to) {
    D3DBasicObject::RenameVariables(from, to);
    // Renamed even while the look-at point is switched off, so its variable names are still right
    // when it is switched on later.
    LookAtPosition.RenameVariables(from, to);
    AlwaysLookUpVector.RenameVariables(from, to);
}

// Turns the camera towards the look-at point. With force 0 this happens only if the position or
// the point depends on a variable, with 1 unconditionally, and with other values not at all.
void D3DCamera::UpdateFromVariables(int force) {
    if (UseLookAtPosition == 0) return;
    if (force == 0) {
        if (!Position.IsVariable() && !LookAtPosition.IsVariable()) return;
    } else if (force != 1) {
        return;
    }
    float x[3], y[3], z[3];
    Orientation.GetAxes(x, y, z);
    float position[3], target[3];
    Position.GetValues(position);
    LookAtPosition.GetValues(target);
    for (int i = 0; i < 3; ++i) z[i] = target[i] - position[i];
    // With the camera exactly on the point there is no direction, so the old orientation stays.
    if (!Vec3Normalize(z)) return;
    // Without the fixed up vector, y is still the current axis, so the camera keeps its roll.
    if (UseAlwaysLookUp) {
        AlwaysLookUpVector.Normalize();
        AlwaysLookUpVector.GetValues(y);
    }
    // X is made perpendicular to Y and Z, then Y is recomputed to be perpendicular to the new Z.
    // From (10, 0, 0) towards the origin with up (0, 0, 1), Z is (-1, 0, 0), X becomes (0, -1, 0)
    // and Y (0, 0, 1).
    Vec3Cross(x, y, z);
    Vec3Cross(y, z, x);
    Orientation.YAxis.SetValues(y[0], y[1], y[2]);
    Orientation.ZAxis.SetValues(z[0], z[1], z[2]);
    Orientation.UpdateMatrixFromAxes();
}

// Goes through MoveTo, so the position locks apply here too.
void D3DCamera::MoveBy(const float delta[3]) {
    float position[3];
    Position.GetValues(position);
    float moved[3] = {position[0] + delta[0], position[1] + delta[1], position[2] + delta[2]};
    MoveTo(moved);
}

// A locked coordinate keeps its value while the others move: with Y locked, going from (1, 2, 3)
// to (4, 5, 6) ends at (4, 2, 6).
void D3DCamera::MoveTo(const float target[3]) {
    float position[3];
    Position.GetValues(position);
    const int locks[3] = {LockPositionX, LockPositionY, LockPositionZ};
    for (int i = 0; i < 3; ++i)
        if (!locks[i]) position[i] = target[i];
    Position.SetValues(position[0], position[1], position[2]);
}

void D3DCamera::TurnBy(float x, float y, float z) {
    // The type is switched before the angles are read, because the turn is added to Bryant angles.
    // The angles are in radians.
    if (Orientation.GetOrientationType() != kOrientationBryant) Orientation.SetOrientationType(kOrientationBryant);
    float angles[3];
    Orientation.Angles.GetValues(angles);
    if (!LockRotationX) angles[0] += x;
    if (!LockRotationY) angles[1] += y;
    if (!LockRotationZ) angles[2] += z;
    Orientation.Angles.SetValues(angles[0], angles[1], angles[2]);
    Orientation.ComputeMatrix();
}

// With modeB 1 the drag turns the camera, or rolls it if modeA is 1 too. With modeA 1 alone it
// moves along the view direction, otherwise sideways. While a look-at point is used, a plain turn
// is not possible, so that drag falls through to the last branch and orbits the point.
void D3DCamera::MoveWithMouse(int dx, int dy, int modeA, int modeB) {
    // Travel per pixel grows with the depth of the view: a BackPlane of 500 gives 0.5 units per
    // pixel.
    const float step = BackPlane / 1000.0f;
    float x[3], y[3], z[3];
    Orientation.GetAxes(x, y, z);
    if (modeB == 1 && (UseLookAtPosition == 0 || modeA == 1)) {
        if (modeA == 1) {
            // Roll: first by dx, then by dy.
            TurnBy(0.0f, 0.0f, -dx * kHalfDegree);
            TurnBy(0.0f, 0.0f, -dy * kHalfDegree);
        } else {
            TurnBy(-dy * kHalfDegree, -dx * kHalfDegree, 0.0f);
        }
    } else if (modeA == 1) {
        // Z points into the view, so a negative dy moves the camera forward.
        float delta[3] = {-dy * step * z[0], -dy * step * z[1], -dy * step * z[2]};
        MoveBy(delta);
        if (UseLookAtPosition) {
            float position[3], target[3];
            Position.GetValues(position);
            LookAtPosition.GetValues(target);
            // Never stop on the point looked at: step through it.
            if (Distance(target, position) == 0.0f) MoveBy(delta);
        }
    } else {
        float position[3], target[3];
        Position.GetValues(position);
        LookAtPosition.GetValues(target);
        float before = UseLookAtPosition ? Distance(target, position) : 0.0f;
        float delta[3];
        for (int i = 0; i < 3; ++i) delta[i] = -dx * step * x[i] - dy * step * y[i];
        MoveBy(delta);
        if (UseLookAtPosition) {
            Position.GetValues(position);
            float v[3] = {target[0] - position[0], target[1] - position[1], target[2] - position[2]};
            float after = Vec3Length(v);
            // The move ended exactly on the point, which leaves no direction to scale, so the same
            // step is made once more.
            if (after == 0.0f) {
                MoveBy(delta);
                Position.GetValues(position);
                for (int i = 0; i < 3; ++i) v[i] = target[i] - position[i];
                after = Vec3Length(v);
            }
            // Keep the distance: the camera orbits the point.
            float k = after > 0.0f ? before / after : 1.0f;
            float orbit[3] = {target[0] - v[0] * k, target[1] - v[1] * k, target[2] - v[2] * k};
            MoveTo(orbit);
            // A vertical drag tilts about the old X axis: Z follows the new direction to the point
            // and Y is rebuilt from Z and X. The closing UpdateFromVariables starts from this Y
            // when no fixed up vector is used.
            if (dy != 0) {
                float newZ[3] = {v[0], v[1], v[2]};
                if (Vec3Normalize(newZ)) {
                    float newY[3];
                    Vec3Cross(newY, newZ, x);
                    Orientation.ZAxis.SetValues(newZ[0], newZ[1], newZ[2]);
                    Orientation.YAxis.SetValues(newY[0], newY[1], newY[2]);
                    Orientation.UpdateMatrixFromAxes();
                }
            }
            Orientation.SetOrientationType(Orientation.GetOrientationType());
        }
    }
    UpdateFromVariables(1);
}

// Converts PlaneField along with the switch, using the distance d from the origin. With d 10,
// FrontPlane 2 and a field of 4, the parallel view gets 10 * 4 / 2 = 20, and switching back gives
// 2 * 20 / 10 = 4. The early return keeps a repeated call from scaling twice. The result is 0 in
// either case.
int D3DCamera::SetPerspective(int perspective) {
    if (Perspective == perspective) return 0;
    float position[3];
    Position.GetValues(position);
    float d = Vec3Length(position);
    if (perspective == 0) {
        // FrontPlane is the divisor below, so a zero is replaced, and the replacement stays
        // stored.
        if (FrontPlane == 0.0f) FrontPlane = 1.0f;
        PlaneField = d * PlaneField / FrontPlane;
        Perspective = 0;
    } else {
        // A camera at the origin would divide by zero, so a distance of 10 stands in.
        if (d == 0.0f) d = 10.0f;
        PlaneField = FrontPlane * PlaneField / d;
        Perspective = 1;
    }
    return 0;
}
