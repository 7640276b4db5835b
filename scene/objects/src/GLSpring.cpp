// The spring: its arrays, the geometry of a draw and the tube.
#include "scene/GLSpring.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/log.h"
#include "scene/GLObjectScene.h"
#include "scene/GLSpringGeometry.h"

namespace {

// The transformation of a position and an orientation (no scale), from
// their current values.
void SpringFrameOf(const GLPosition& position, GLOrientation& orientation, GLMATRIX* out) {
    // The matrix has to be computed before it is fetched, or it would not follow the current
    // angles. The rotation is then completed to a full transformation, with the position in
    // elements 12 to 14 and 0, 0, 0, 1 in the remaining places.
    orientation.ComputeMatrix();
    orientation.GetMatrix(out->m);
    out->m[3] = out->m[7] = out->m[11] = 0;
    out->m[12] = position.GetX();
    out->m[13] = position.GetY();
    out->m[14] = position.GetZ();
    out->m[15] = 1;
}

// A single NaN or infinity in any frame rejects them all; an empty array passes.
bool SpringFramesFinite(const MyArray<GLMATRIX>& frames) {
    for (int i = 0; i < frames.GetCount(); ++i)
        for (double v : frames[i].m)
            if (!std::isfinite(v)) return false;
    return true;
}

// The normal must be set first, because glVertex3d takes the current one.
void SpringGLCorner(const GLVECTOR& point, const GLVECTOR& normal) {
    glNormal3d(normal.x, normal.y, normal.z);
    glVertex3d(point.x, point.y, point.z);
}

} // namespace

GLSpring::GLSpring(GLObjectScene* scene, GLBasicObject* parent) : GLMesh(kSpring, scene, parent) {
    name.AssignWide(L"Spring");
    // Gives the end an offset of its own, since a spring of length 0 draws nothing. The name above
    // is set before the arrays are prepared because a refused budget is logged under it.
    EndPosition.Set(0, 0, 1);
    PrepareSpringArrays(0);
}

// Charging 0 hands this spring's share of the work budget back to the scene.
GLSpring::~GLSpring() {
    if (scene) scene->ChargeShapeWork(chargedSceneWork, 0);
}

bool GLSpring::IsMovable(bool) { return false; }
bool GLSpring::IsRotatable(bool) { return false; }
bool GLSpring::IsScalable(bool) { return false; }

// Moves both ends by scaling their coordinates. The wire and rest radii and the orientations keep
// their values.
void GLSpring::ScaleBy(double factor) {
    for (GLValue* v : {position.GetXValue(), position.GetYValue(), position.GetZValue(), EndPosition.GetXValue(),
                       EndPosition.GetYValue(), EndPosition.GetZValue()})
        v->MultiplyValue(factor);
}

bool GLSpring::CollectVariableValues(GLValueList& values, GLObjectList& objects) {
    bool added = GLBasicObject::CollectVariableValues(values, objects);
    // Each call stands in its own statement so that all of them run; joining them with || would
    // stop collecting after the first success.
    if (EndPosition.CollectVariableValues(values)) added = true;
    if (EndOrientation.CollectVariableValues(values)) added = true;
    return added;
}

bool GLSpring::Render(bool applyTransformation, int mode) {
    return GLMesh::Render(applyTransformation, mode);
}

void GLSpring::RenameVariables(const MyString& oldPath, const MyString& newPath) {
    GLMesh::RenameVariables(oldPath, newPath);
    for (GLVector* v : {static_cast<GLVector*>(&EndPosition), &EndOrientation.GetDirection(), &EndOrientation.GetUp(),
                        &EndOrientation.GetAngles(), &EndOrientation.GetEulerParameters()})
        for (GLValue* value : {v->GetXValue(), v->GetYValue(), v->GetZValue()})
            value->RenameVariable(oldPath, newPath);
    if (EndOrientation.GetRotationParameter()) EndOrientation.GetRotationParameter()->RenameVariable(oldPath, newPath);
}

// Each step of the tube has two triangles per ring element, and each of the two end caps has
// circleElements - 2. For 10 steps and 8 elements that is 160 + 12 = 172. One or two elements make
// no cap. The 2LL factor comes first so that the product is formed in 64 bits.
long long GLSpring::SpringTriangleCount(int springAccuracy, int circleElements) {
    if (springAccuracy < 1 || circleElements < 1) return 0;
    const long long fans = circleElements > 2 ? 2LL * (circleElements - 2) : 0;
    return 2LL * springAccuracy * circleElements + fans;
}

// Brings the path and ring arrays into line with the counts and the scene's budget. Without force
// an array is refilled only when its size is wrong, so a change that leaves the sizes alone, such
// as a new wire radius, needs force.
void GLSpring::PrepareSpringArrays(int force) {
    const int points = SpringAccuracy >= 1 ? SpringAccuracy + 1 : 0;
    // The scene's budget is charged before the arrays are sized.
    const long long wanted = SceneWorkOf(SpringShapeWork(SpringAccuracy, CircleElements));
    if (scene && !scene->ChargeShapeWork(chargedSceneWork, wanted)) {
        platform::Log(platform::LogLevel::Error, std::wstring(name.GetString()) + L": " +
                                                     scene->SceneWorkError(chargedSceneWork, wanted).GetString() +
                                                     L" The spring is not drawn.");
        // A refused spring gives up its whole charge and empties all four arrays, which makes
        // ComputeSpringGeometry return 0. The next call asks for the budget again, so the spring
        // can come back once there is room.
        scene->ChargeShapeWork(chargedSceneWork, 0);
        PathPoints.RemoveAll();
        Frames.RemoveAll();
        RingPoints.RemoveAll();
        RingNormals.RemoveAll();
        return;
    }
    if (force || PathPoints.GetCount() != points) {
        if (!PathPoints.SetSize(points) || !Frames.SetSize(points)) {
            // Both arrays are emptied together so that their lengths never differ; the loop below
            // then has nothing to fill.
            PathPoints.RemoveAll();
            Frames.RemoveAll();
        }
        for (int i = 0; i < PathPoints.GetCount(); ++i) {
            PathPoints[i] = {0, 0, 0};
            SetGLIdentity(&Frames[i]);
        }
    }
    const int n = CircleElements >= 1 ? CircleElements : 0;
    if (force || RingPoints.GetCount() != n) {
        if (!RingPoints.SetSize(n) || !RingNormals.SetSize(n)) {
            RingPoints.RemoveAll();
            RingNormals.RemoveAll();
        }
        for (int i = 0; i < RingPoints.GetCount(); ++i) {
            // The ring lies in the plane x = 0, so each frame places it across its own x axis.
            // Normals are unit vectors and points are the same vectors times WireRadius; with n =
            // 4 the angles are 0, 90, 180 and 270 degrees. The last point does not repeat the
            // first, so drawing has to close the ring.
            const double a = 2 * M_PI * i / n;
            RingNormals[i] = {0, std::cos(a), std::sin(a)};
            RingPoints[i] = {0, WireRadius * std::cos(a), WireRadius * std::sin(a)};
        }
    }
}

// Points count the path and a single ring, not every tube vertex: 10 steps and 8 elements give 11
// + 8 = 19.
GLShapeWork GLSpring::SpringShapeWork(int springAccuracy, int circleElements) {
    GLShapeWork work;
    work.triangles = SpringTriangleCount(springAccuracy, circleElements);
    work.points = (springAccuracy >= 1 ? springAccuracy + 1LL : 0) + (circleElements >= 1 ? circleElements : 0);
    return work;
}

// Checks the limit for a single shape first and the room in the scene second. It only asks; the
// charge itself is made in PrepareSpringArrays. Without a scene the first check decides alone.
int GLSpring::AcceptSpringWork(const GLShapeWork& work) const {
    if (!AcceptShapeWork(work, name.GetString(), L"The subdivision is refused.")) return 0;
    const long long size = SceneWorkOf(work);
    if (!scene || scene->HasRoomForShapeWork(chargedSceneWork, size)) return 1;
    platform::Log(platform::LogLevel::Error, std::wstring(name.GetString()) + L": " +
                                                 scene->SceneWorkError(chargedSceneWork, size).GetString() +
                                                 L" The subdivision is refused.");
    return 0;
}

int GLSpring::SetSpringAccuracy(int value) {
    // The new value is tested before it is stored, so a refusal leaves the count, the arrays and
    // the charge as they were.
    if (!AcceptSpringWork(SpringShapeWork(value, CircleElements))) return 0;
    SpringAccuracy = value;
    PrepareSpringArrays(0);
    return 1;
}

int GLSpring::SetCircleElements(int value) {
    if (!AcceptSpringWork(SpringShapeWork(SpringAccuracy, value))) return 0;
    CircleElements = value;
    PrepareSpringArrays(0);
    return 1;
}

void GLSpring::SetWireRadius(double value) {
    WireRadius = value;
    // The ring keeps its number of points, so only force makes it take the new radius.
    PrepareSpringArrays(1);
}

// Rebuilds the frames from the current end values on each call. The centre line is found in the
// start frame's coordinates, turned into frames and, for representation 1, coiled. Returns 0 as
// soon as a stage has nothing drawable.
int GLSpring::ComputeSpringGeometry() {
    PrepareSpringArrays(0);
    const int count = PathPoints.GetCount();
    // Also catches arrays emptied by a refused budget or a failed resize, and guarantees at least
    // two path points before the address of the first is taken.
    if (SpringAccuracy < 1 || count != SpringAccuracy + 1 || RingPoints.GetCount() < 1) return 0;
    // Written as a negated comparison so that NaN, for which every comparison is false, is refused
    // as well.
    if (!(WireRadius > 0) || !std::isfinite(WireRadius)) return 0;
    GLMATRIX start, end, inverse, endInStart;
    SpringFrameOf(position, orientation, &start);
    SpringFrameOf(EndPosition, EndOrientation, &end);
    InvertGLTransformation(&start, &inverse);
    // Inverse start times end expresses the end frame relative to the start, so moving both ends
    // together leaves the shape unchanged.
    MultiplyGLTransformations(&endInStart, &inverse, &end);
    if (!SpringCentreLine(SpringType, &endInStart, count, &PathPoints[0])) return 0;
    ComputeSpringFrames(&PathPoints[0], count, &Frames[0]);
    const double length = SpringCentreLineLength(&Frames[0], count, SpringType);
    // The end frame on the start frame: nothing to draw.
    if (!(length > 0) || !std::isfinite(length)) return 0;
    CoilRadius = 0;
    PitchAngle = 0;
    if (SpringRepresentation == 1)
        CoilSpringFrames(&Frames[0], count, SpringType, NrTurns, WireRadius, RestRadius, &CoilRadius, &PitchAngle);
    // Values bound to variables that are not numbers draw nothing.
    return SpringFramesFinite(Frames) ? 1 : 0;
}

// Sweeps the ring along the frames while holding only two rings, so each ring is transformed once
// and memory does not grow with the number of frames. Relies on frames that ComputeSpringGeometry
// has just accepted.
void GLSpring::DrawSpringTube() {
    const int n = RingPoints.GetCount();
    const int frames = Frames.GetCount();
    if (n < 1 || frames < 1) return;
    std::vector<GLVECTOR> previous(2 * n), current(2 * n); // points, then normals
    auto ring = [&](int i, std::vector<GLVECTOR>& out) {
        for (int k = 0; k < n; ++k) {
            // Points take the whole transformation, whereas normals are directions and are only
            // rotated. Entry k is a point and entry n + k its normal.
            TransformGLPoint(&out[k], &Frames[i], &RingPoints[k]);
            RotateGLVector(&out[n + k], &Frames[i], &RingNormals[k]);
        }
    };
    auto fan = [&](const std::vector<GLVECTOR>& r, bool downwards) {
        glBegin(GL_TRIANGLE_FAN);
        for (int j = 0; j < n; ++j) {
            // The two caps look in opposite directions, so the first ring is run backwards and the
            // last forwards.
            const int k = downwards ? n - 1 - j : j;
            SpringGLCorner(r[k], r[n + k]);
        }
        glEnd();
    };
    ring(0, current);
    fan(current, true);
    for (int i = 1; i < frames; ++i) {
        // The swap keeps the last ring as previous without copying; the buffer now in current is
        // then overwritten completely.
        previous.swap(current);
        ring(i, current);
        if (i == frames - 1) fan(current, false);
        for (int k = 0; k < n; ++k) {
            // Joins the last element to the first: with n = 8, element 7 continues at 0.
            const int next = k + 1 < n ? k + 1 : 0;
            glBegin(GL_TRIANGLES);
            SpringGLCorner(previous[k], previous[n + k]);
            SpringGLCorner(previous[next], previous[n + next]);
            SpringGLCorner(current[next], current[n + next]);
            SpringGLCorner(previous[k], previous[n + k]);
            SpringGLCorner(current[next], current[n + next]);
            SpringGLCorner(current[k], current[n + k]);
            glEnd();
        }
    }
}

// Returns 1 even when there is no geometry to draw.
int GLSpring::DrawShape() {
    if (ComputeSpringGeometry()) DrawSpringTube();
    return 1;
}

// Corners are relative to position: a start at (1, 0, 0) and an end at (1, 0, 3) give the far
// corner (0, 0, 3).
int GLSpring::GetBoundingBox(double box[6]) {
    box[0] = box[1] = box[2] = 0;
    box[3] = EndPosition.GetX() - position.GetX();
    box[4] = EndPosition.GetY() - position.GetY();
    box[5] = EndPosition.GetZ() - position.GetZ();
    return 1;
}
