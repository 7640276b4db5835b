// The cube primitive: its surface, drawing, box and ray-trace collection.
#include "scene/GLCube.h"

#include <GL/gl.h>

#include "scene/GLDrawingRoutines.h"
#include "scene/GLShapeBuilders.h"

GLCube::GLCube(GLObjectScene* scene, GLBasicObject* parent) : GLPrimitive(kCube, scene, parent, L"Block") {}

// Maps every value other than kCorner and kCenter to kBottom, so the geometry methods have just
// three cases to handle.
int GLCube::BoxPlacement() const {
    return CubeCenter == kCorner || CubeCenter == kCenter ? CubeCenter : kBottom;
}

long long GLCube::GetShapeTriangleCount() const {
    return BoxTriangleCount(Accuracy, ShowInnerSide ? 2 : 0);
}

int GLCube::BuildShapeTriangles(GLSurface& surface) {
    return BuildBox(0, 0, 0, RibLength, RibLength, RibLength, ShowInnerSide ? 2 : 0, BoxPlacement(), Accuracy,
                    &surface);
}

// The middle of the cube for its placement. With an edge of 2 this is (1, 1, 1) for kCorner, (0,
// 0, 1) for kBottom and the origin for kCenter.
void GLCube::GetTextureCentre(double centre[3]) const {
    const double b = RibLength / 2;
    const int placement = BoxPlacement();
    centre[0] = centre[1] = placement == kCorner ? b : 0.0;
    centre[2] = placement == kCenter ? 0.0 : b;
}

int GLCube::DrawShape() {
    if (BuildOnly) return 1;
    // The negated test also catches a value that is not a number.
    if (!(RibLength > 0)) RibLength = 1.0;
    BuildCube();
    return 1;
}

// Brings the surface up to date, then chooses between a wire cube, a plain box for picking and the
// full mesh.
void GLCube::BuildCube() {
    if (!(RibLength > 0)) RibLength = 1.0;
    const double b = RibLength / 2;
    BuildIfNeeded();
    const int placement = BoxPlacement();
    if (GetEffectiveRenderQuality()) {
        // The wire cube is drawn from its half edge, so the matrix moves it to the placement and
        // is restored afterwards.
        glPushMatrix();
        if (placement == kBottom) glTranslated(0, 0, b);
        if (placement == kCorner) glTranslated(b, b, b);
        DrawWireCube(b, 1.0);
        glPopMatrix();
    } else if (IsScenePicking()) {
        // Picking needs only the outline of the faces, so the subdivision is 1 whatever Accuracy
        // says.
        BuildBox(0, 0, 0, RibLength, RibLength, RibLength, ShowInnerSide ? 2 : 0, placement, 1, nullptr);
    } else if (!BuildOnly) {
        DrawMesh(0);
    }
}

// An edge of 2 with kBottom gives (-1, -1, 0, 1, 1, 2).
int GLCube::GetBoundingBox(double box[6]) {
    const double a = RibLength;
    const double b = a / 2;
    const int placement = BoxPlacement();
    const double lo = placement == kCorner ? 0.0 : -b;
    const double hi = placement == kCorner ? a : b;
    const double zLo = placement == kCenter ? -b : 0.0;
    const double zHi = placement == kCenter ? b : a;
    const double values[6] = {lo, lo, zLo, hi, hi, zHi};
    for (int i = 0; i < 6; ++i)
        box[i] = values[i];
    return 1;
}

void GLCube::CollectRayPrimitives(MyArray<GLMesh*>* meshes) {
    // The tracer sees the outer faces only; the next draw builds the inner
    // faces again.
    const int inner = ShowInnerSide;
    // While this is set DrawShape returns without drawing, so the surface can be built outside a
    // draw. It is cleared as the last step.
    BuildOnly = 1;
    ShowInnerSide = 0;
    if (!(RibLength > 0)) RibLength = 1.0;
    BuildSurface();
    // The flag is restored once the surface exists; the collected mesh keeps its outer faces only.
    ShowInnerSide = inner;
    GLMesh::CollectRayPrimitives(meshes);
    RequestRebuild();
    BuildOnly = 0;
}
