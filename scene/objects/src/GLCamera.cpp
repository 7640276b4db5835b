// Cameras: construction, the viewing volume and its arithmetic (automatic
// planes, projection and viewing matrices, culling planes, pixel sizes,
// switching between perspective and orthographic).
#include "scene/GLCamera.h"

#include <algorithm>
#include <cmath>

#include "foundation/Geometry.h"
#include "scene/GLCameraViewport.h"
#include "scene/GLObjectScene.h"

namespace {

// Turns a camera's stored settings into the numbers used for drawing, culling and ray tracing.
// World axes come from GetMatrixRelativeTo with a null target: columns 0 to 2 hold the axes,
// column 3 the eye point. ProjectionMatrix and SetPerspective refresh the automatic Front and Back
// first, while the culling planes and the ray tracing data take both fields as they stand.
// UpdateCullingPlanes stores frames and inverses that IsSphereInView later reads, so it has to run
// again after the camera, its planes or the aspect ratio change.
GLVECTOR Vector(const GLVector& v) { return {v.GetX(), v.GetY(), v.GetZ()}; }
// Matrices are stored column by column with four values each, so c = 3 reads m[12] to m[14], the
// translation.
GLVECTOR Column(const GLMATRIX& m, int c) { return {m.m[4 * c], m.m[4 * c + 1], m.m[4 * c + 2]}; }
// The factor applies to b alone: f = -1.0 gives the difference a - b, and a distance gives a point
// along the direction b.
GLVECTOR Add(const GLVECTOR& a, const GLVECTOR& b, double f = 1.0) { return {a.x + f * b.x, a.y + f * b.y, a.z + f * b.z}; }
GLVECTOR Cross(const GLVECTOR& a, const GLVECTOR& b) {
    GLVECTOR out;
    GLCrossProduct(&out, &a, &b);
    return out;
}
double Dot(const GLVECTOR& a, const GLVECTOR& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
bool IsZero(const GLVECTOR& v) { return v.x == 0.0 && v.y == 0.0 && v.z == 0.0; }

// The larger of the scene's reference-frame and grid sizes; 0 without scene.
double SceneSize(const GLObjectScene* scene) {
    return scene ? std::max(scene->GetRefFramesSize(), scene->GetGridSize()) : 0.0;
}

bool AnyBound(const GLVector& v) {
    return v.GetXValue()->IsVariable() || v.GetYValue()->IsVariable() || v.GetZValue()->IsVariable();
}

void Multiply(GLVector& v, double factor) {
    v.GetXValue()->MultiplyValue(factor);
    v.GetYValue()->MultiplyValue(factor);
    v.GetZValue()->MultiplyValue(factor);
}

}  // namespace

GLCamera::GLCamera(GLObjectScene* scene, GLBasicObject* parent) : GLBasicObject(kCamera, scene, parent) {
    name.AppendWide(L"Camera");
    orientation.SetOrientationType(0);
    orientation.GetDirection().Set(-1.0, -1.0, -2.0);
    orientation.GetUp().Set(-0.1, 0.97, -0.2);
    orientation.UpdateMatrix(1);
    double c = SceneSize(scene);
    // Without a scene, or with sizes of 0, the camera would start on its look-at point at the
    // origin. The fallback puts it at (10, 5, 5); a size of 2 gives (20, 10, 10).
    if (c == 0.0) c = 1.0;
    position.Set(10.0 * c, 5.0 * c, 5.0 * c);
    lookAtPosition.Set(0.0, 0.0, 0.0);
    AlwaysUpVector.Set(0.0, 0.0, 1.0);
    // Gives the planes defined matrices before the first UpdateCullingPlanes.
    for (CullingPlane& plane : cullingPlanes) {
        SetGLIdentity(&plane.frame);
        SetGLIdentity(&plane.inverse);
    }
    if (scene) scene->AddCamera(this);
}

GLCamera::~GLCamera() {
    // Undoes AddCamera from the constructor, so a non-null scene must still be alive here.
    if (scene) scene->RemoveCamera(this);
}

// With UseLookAt at 1 the orientation is recomputed by AimAtLookAt, which would overwrite a
// rotation.
bool GLCamera::IsRotatable(bool) { return UseLookAt != 1; }

bool GLCamera::CollectVariableValues(GLValueList& values, GLObjectList& objects) {
    bool result = GLBasicObject::CollectVariableValues(values, objects);
    // Variables in the look-at point count only while it is in use; a true result from the base
    // class is kept either way.
    if (UseLookAt && lookAtPosition.CollectVariableValues(values)) result = true;
    return result;
}

double GLCamera::ViewingDistance() const {
    GLVECTOR p = Vector(position);
    // Without a look-at point the distance to the origin stands in for the viewing distance.
    if (!UseLookAt) return GLVectorLength(&p);
    GLVECTOR target = Vector(lookAtPosition);
    return GLPointDistance(&p, &target);
}

// Front and Back stay as set unless there is a scene, AutoFrontBack is 1 and the scene size is not
// 0. A size of 2 gives 0.02 and 200; a viewing distance of 300 then raises Back to 3000, and one
// of 0.01 lowers Front to 0.001.
void GLCamera::UpdateAutoFrontBack() {
    if (!scene || AutoFrontBack != 1) return;
    double s = SceneSize(scene);
    if (s == 0.0) return;
    Front = 0.01 * s;
    Back = 100.0 * s;
    double d = ViewingDistance();
    if (d > Back) Back = 10.0 * d;
    if (Front > d) Front = 0.1 * d;
}

// Writes the matrix in OpenGL's column order. The aspect ratio and Back - Front are divisors and
// must not be 0.
void GLCamera::ProjectionMatrix(double aspect, double out[16]) {
    UpdateAutoFrontBack();
    // The branches below set only some entries and rely on the rest being 0.
    std::fill(out, out + 16, 0.0);
    const double n = Front, f = Back;
    if (Perspective) {
        // A frustum of half height h at the near plane, as the utility
        // library's perspective call builds it.
        const double h = n * std::tan(Fieldy * 0.5 * kRadiansPerDegree);
        // With Fieldy 90 and aspect 2, h equals n, so out[0] is 0.5 and out[5] is 1.
        out[0] = n / (aspect * h);
        out[5] = n / h;
        out[10] = -(f + n) / (f - n);
        // Puts -z into w, so the division by w shrinks what is farther away.
        out[11] = -1.0;
        out[14] = -2.0 * f * n / (f - n);
    } else {
        // The orthographic box: the horizontal planes, the vertical extent
        // from them through the aspect ratio.
        const double l = LeftPlane, r = RightPlane, b = LeftPlane / aspect, t = RightPlane / aspect;
        // Planes of -4 and 4 with aspect 2 give b = -2 and t = 2, hence 0.25 here and 0.5 in
        // out[5].
        out[0] = 2.0 / (r - l);
        out[5] = 2.0 / (t - b);
        out[10] = -2.0 / (f - n);
        out[12] = -(r + l) / (r - l);
        out[13] = -(t + b) / (t - b);
        out[14] = -(f + n) / (f - n);
        out[15] = 1.0;
    }
}

void GLCamera::SetDirectionUp(const GLVECTOR& direction, const GLVECTOR& up) {
    orientation.GetUp().Set(up.x, up.y, up.z);
    orientation.GetDirection().Set(direction.x, direction.y, direction.z);
    // Takes no arguments and works from the stored vectors, so both must be set before it.
    orientation.SetAxesFromDirectionUp();
    orientation.ComputeParameters();
}

void GLCamera::AimAtLookAt() {
    if (!UseLookAt) return;
    GLVECTOR v = Add(Vector(lookAtPosition), Vector(position), -1.0);
    // A view vector that cannot be normalised is replaced by the Y axis, so the steps below still
    // have a direction.
    if (!NormalizeGLVector(&v)) v = {0.0, 1.0, 0.0};
    GLVECTOR u;
    if (AlwaysUseUp) {
        // Normalises the stored vector itself, not a copy.
        AlwaysUpVector.Normalize();
        u = Vector(AlwaysUpVector);
    } else {
        double rotation[16];
        orientation.GetMatrix(rotation);
        // The up vector is derived from the new view direction and the current side axis, which
        // carries the present roll over.
        u = Cross(v, {rotation[0], rotation[1], rotation[2]});
    }
    GLVECTOR r = Cross(u, v);
    // An up vector parallel to the view leaves no side axis. Rotating the components of v supplies
    // another: v = (0, 0, 1) gives r = (0, 1, 0) and u = (-1, 0, 0).
    if (IsZero(r)) {
        r = {v.y, v.z, v.x};
        u = Cross(v, r);
    }
    SetDirectionUp(v, u);
}

void GLCamera::GetRayTraceCamera(RayTraceCamera* out) {
    out->perspective = Perspective ? 1 : 0;
    out->front = Front;
    out->fieldy = Fieldy;
    out->rightPlane = RightPlane;
    GetMatrixRelativeTo(nullptr, &out->world, false);
    // The window looks along the camera's unit axes (ModelViewMatrix): a
    // scale in the world matrix (the camera's own or a frame's above it)
    // must not widen or bend the traced view. Axes that are unit and square
    // to each other already are kept as they are.
    GLMATRIX& w = out->world;
    const GLVECTOR x = Column(w, 0), y = Column(w, 1), z = Column(w, 2);
    auto near = [](double a, double b) { return std::fabs(a - b) <= 1e-12; };
    if (near(GLDotProduct(&x, &x), 1) && near(GLDotProduct(&y, &y), 1) && near(GLDotProduct(&z, &z), 1) &&
        near(GLDotProduct(&x, &y), 0) && near(GLDotProduct(&y, &z), 0) && near(GLDotProduct(&z, &x), 0))
        return;
    // The view direction is kept and the other two axes are rebuilt around it. With z = (0, 0, 2)
    // and y = (0, 3, 0) the result is (1, 0, 0), (0, 1, 0), (0, 0, 1). Column 3, the eye point, is
    // not touched.
    GLVECTOR f = z;
    NormalizeGLVector(&f);
    GLVECTOR left = Cross(y, f);
    NormalizeGLVector(&left);
    const GLVECTOR up = Cross(f, left);
    const GLVECTOR axes[3] = {left, up, f};
    for (int c = 0; c < 3; ++c) {
        w.m[4 * c] = axes[c].x;
        w.m[4 * c + 1] = axes[c].y;
        w.m[4 * c + 2] = axes[c].z;
    }
}

void GLCamera::ModelViewMatrix(double out[16]) {
    GLMATRIX w;
    GetMatrixRelativeTo(nullptr, &w, false);
    // The utility library's look-at: eye at the origin of the camera, looking
    // along its Z axis with its Y axis up.
    const GLVECTOR eye = Column(w, 3);
    GLVECTOR f = Column(w, 2);
    NormalizeGLVector(&f);
    const GLVECTOR up = Column(w, 1);
    GLVECTOR s = Cross(f, up);
    NormalizeGLVector(&s);
    // Rebuilding up from s and f keeps the three axes square even if the world matrix is skewed.
    const GLVECTOR u = Cross(s, f);
    out[0] = s.x;
    out[4] = s.y;
    out[8] = s.z;
    out[1] = u.x;
    out[5] = u.y;
    out[9] = u.z;
    // OpenGL looks along -Z, so the view direction enters negated. An eye at (0, 0, 5) with f =
    // (0, 0, -1) gives out[14] = -5, which places the world origin 5 units in front.
    out[2] = -f.x;
    out[6] = -f.y;
    out[10] = -f.z;
    out[3] = out[7] = out[11] = 0.0;
    out[12] = -Dot(s, eye);
    out[13] = -Dot(u, eye);
    out[14] = Dot(f, eye);
    out[15] = 1.0;
}

// Builds a frame with its origin on the plane and its unit Z axis along the normal. Through the
// stored inverse, the local z of a world point is its signed distance from the plane.
void GLCamera::SetCullingPlane(int index, const GLVECTOR& normal, const GLVECTOR& origin) {
    GLVECTOR n = normal;
    NormalizeGLVector(&n);
    GLVECTOR y = Cross(n, {1.0, 0.0, 0.0});
    // A normal close to the X axis makes the first cross product nearly vanish, so the Y axis
    // replaces it.
    if (std::fabs(y.x) < 0.01 && std::fabs(y.y) < 0.01 && std::fabs(y.z) < 0.01) y = Cross(n, {0.0, 1.0, 0.0});
    GLVECTOR x = Cross(y, n);
    NormalizeGLVector(&x);
    NormalizeGLVector(&y);
    GLMATRIX& m = cullingPlanes[index].frame;
    const GLVECTOR columns[4] = {x, y, n, origin};
    for (int c = 0; c < 4; ++c) {
        m.m[4 * c] = columns[c].x;
        m.m[4 * c + 1] = columns[c].y;
        m.m[4 * c + 2] = columns[c].z;
        m.m[4 * c + 3] = c == 3 ? 1.0 : 0.0;
    }
    InvertGLTransformation(&m, &cullingPlanes[index].inverse);
}

int GLCamera::UpdateCullingPlanes(double aspect) {
    GLMATRIX w;
    GetMatrixRelativeTo(nullptr, &w, false);
    GLVECTOR x = Column(w, 0), y = Column(w, 1), z = Column(w, 2);
    NormalizeGLVector(&x);
    NormalizeGLVector(&y);
    NormalizeGLVector(&z);
    const GLVECTOR o = Column(w, 3);
    // The order matters: planes 0 and 1 limit the depth and are tested even when the side planes 2
    // to 5 are not.
    SetCullingPlane(0, z, Add(o, z, Front));
    SetCullingPlane(1, {-z.x, -z.y, -z.z}, Add(o, z, Back));
    // The side planes pass through the eye and points beside the centre of
    // the near plane; at a field of 90 degrees or more the tangent of the
    // full angle gives no extent, and the side planes are not tested.
    const double k = Front * std::tan(Fieldy * kRadiansPerDegree);
    sidePlanesUsable = Fieldy < 90.0 && k >= 0.0;
    const GLVECTOR c = Add(o, z, Front);
    const GLVECTOR lower = Add(c, y, -aspect * k), upper = Add(c, y, aspect * k);
    const GLVECTOR right = Add(c, x, k), left = Add(c, x, -k);
    // The order of the factors turns each normal into the volume. In camera axes, a lower offset
    // of (0, -1, 1) crossed with (1, 0, 0) gives (0, 1, 1), which points up and forward.
    SetCullingPlane(2, Cross(Add(lower, o, -1.0), x), lower);
    SetCullingPlane(3, Cross(x, Add(upper, o, -1.0)), upper);
    SetCullingPlane(4, Cross(Add(right, o, -1.0), y), right);
    SetCullingPlane(5, Cross(y, Add(left, o, -1.0)), left);
    return 1;
}

// The matrix moves only the centre; the radius is compared in world units. Planes are tested one
// by one, so a sphere outside near an edge can still yield 1.
int GLCamera::IsSphereInView(const GLMATRIX& m, const GLVECTOR& centre, double radius) const {
    GLVECTOR world;
    TransformGLPoint(&world, &m, &centre);
    const int planes = sidePlanesUsable ? 6 : 2;
    for (int i = 0; i < planes; ++i) {
        GLVECTOR local;
        TransformGLPoint(&local, &cullingPlanes[i].inverse, &world);
        // With radius 2, a centre 1.5 behind a plane still counts as visible, while one 2.5 behind
        // is rejected.
        if (local.z < 0.0 && local.z < -radius) return 0;
    }
    return 1;
}

// Both directions convert at the same depth d, so switching there and back restores the angle
// while Front and Back stay put. With Front 1, Back 100 and Fieldy 45, d is 10 and the planes
// become -10 and 10; atan2(10, 10) returns 45 degrees.
void GLCamera::SetPerspective(int perspective) {
    if (perspective == Perspective) return;
    UpdateAutoFrontBack();
    double d = Back / 10.0;
    // Keeps the depth between the planes: Front 20 and Back 100 give 60 instead of 10.
    if (Front >= d) d = (Front + Back) / 2.0;
    if (d == 0.0) d = 10.0;
    if (perspective) {
        Perspective = 1;
        Fieldy = std::atan2(TopPlane, d) * kDegreesPerRadian;
        CameraType = 0;
        return;
    }
    Perspective = 0;
    CameraType = 4;
    const double e = d * std::tan(Fieldy * kRadiansPerDegree);
    TopPlane = RightPlane = e;
    BottomPlane = LeftPlane = -e;
    orientation.SyncAxes();
    GLVector& direction = orientation.GetDirection();
    const double dx = direction.GetX(), dy = direction.GetY(), dz = direction.GetZ();
    // The comparisons are exact: (0, 0, -1) gets type 1, but the slightest tilt leaves 4.
    if (dx == 0.0 && dy == 0.0)
        CameraType = 1;
    else if (dx == 0.0 && dz == 0.0)
        CameraType = 2;
    else if (dy == 0.0 && dz == 0.0)
        CameraType = 3;
}

void GLCamera::ScaleCamera(double factor) {
    // One variable component is enough to leave the whole vector unscaled, so the variable's value
    // is not altered.
    if (!AnyBound(position)) Multiply(position, factor);
    if (UseLookAt && !AnyBound(lookAtPosition)) Multiply(lookAtPosition, factor);
    for (double* plane : {&Front, &Back, &LeftPlane, &RightPlane, &TopPlane, &BottomPlane})
        *plane *= factor;
}

// Returns the length one pixel covers, in perspective at the distance of the object. The step
// pointer may be null.
double GLCamera::GetPixelSize(GLCameraViewport* viewport, GLBasicObject* object, double* step) {
    double result;
    MyRect rect;
    if (!viewport || !viewport->GetPixelRect(rect)) {
        result = Back / 1000.0;
    } else {
        const double width = rect.Width(), height = rect.Height();
        if (height == 0.0 || width == 0.0) {
            if (step) *step = 0.0;
            return 0.0;
        }
        if (Perspective) {
            GLMATRIX relative;
            GetMatrixRelativeTo(object, &relative, false);
            const GLVECTOR t = Column(relative, 3);
            // Fieldy 90, distance 5 and height 100 give 0.1.
            result = std::tan(Fieldy * 0.5 * kRadiansPerDegree) * 2.0 * GLVectorLength(&t) / height;
        } else {
            result = (TopPlane - BottomPlane) / width;
        }
    }
    if (step) {
        const double m = std::fabs(result);
        if (result == 0.0 || !std::isfinite(m)) {
            *step = 0.0;
        } else if (m >= 1.0) {
            *step = 10.0;
        } else {
            // Finds the smallest power of ten strictly above the pixel size: 0.03 starts at 0.01
            // and ends at 0.1, and exactly 0.01 also gives 0.1. The two loops also absorb rounding
            // in the logarithm.
            double p = std::pow(10.0, std::floor(std::log10(m)));
            while (p <= m)
                p *= 10.0;
            while (p / 10.0 > m)
                p /= 10.0;
            *step = p;
        }
    }
    return result;
}
