// The cylinder primitive: its surface, drawing and box.
#include "scene/GLCylinder.h"

#include <algorithm>

#include "scene/GLCylinderGeometry.h"
#include "scene/RayCylinder.h"

namespace {
// Stacks along the axis of the cylinder's own surface.
constexpr int kCylinderStacks = 4;
// Segments of the coarse cylinder drawn for picking.
constexpr int kCylinderPickSegments = 8;
}  // namespace

GLCylinder::GLCylinder(GLObjectScene* scene, GLBasicObject* parent) : GLPrimitive(kCylinder, scene, parent, L"Cylinder") {
    RayCylinders.SetGrowBy(1);
}

GLCylinder::~GLCylinder() {
    DeleteRayRecords(RayCylinders);
}

void GLCylinder::MakeCone() {
    // The base then lies at z = 0 and the tip at z = Height. The built mesh still has the former
    // shape, hence the rebuild request.
    UpperRadius = 0.0;
    CenterInOrigin = 0;
    RequestRebuild();
}

// Takes the same sizes, stack count and flags as BuildShapeTriangles, so the count stays true to
// the triangles built.
long long GLCylinder::GetShapeTriangleCount() const {
    return CylinderTriangleCount(Height, Accuracy, kCylinderStacks, LowerClosed, UpperClosed, SideMode);
}

int GLCylinder::BuildShapeTriangles(GLSurface& surface) {
    return AddCylinderTriangles(LowerRadius, UpperRadius, Accuracy, kCylinderStacks, Height, LowerClosed,
                                UpperClosed, SideMode, CenterInOrigin, &surface);
}

void GLCylinder::GetTextureCentre(double centre[3]) const {
    centre[0] = centre[1] = 0.0;
    centre[2] = CenterInOrigin ? 0.0 : Height / 2;
}

int GLCylinder::DrawShape() {
    BuildIfNeeded();
    // While picking, more than 10 segments are replaced by 8 and drawn directly; at 10 or fewer
    // the mesh itself is drawn.
    if (IsScenePicking() && Accuracy > 10)
        DrawCylinderDirectly(LowerRadius, UpperRadius, kCylinderPickSegments, kCylinderStacks, Height, LowerClosed,
                             UpperClosed, SideMode, CenterInOrigin);
    else
        DrawMesh(0);
    return 1;
}

int GLCylinder::GetBoundingBox(double box[6]) {
    // The wider end bounds x and y: radii 1 and 3 with a centred height of 4 give -3, -3, -2 to 3,
    // 3, 2.
    const double r = std::max(LowerRadius, UpperRadius);
    const double z0 = CenterInOrigin ? -Height / 2 : 0.0;
    const double z1 = CenterInOrigin ? Height / 2 : Height;
    const double b[6] = {-r, -r, z0, r, r, z1};
    for (int i = 0; i < 6; ++i)
        box[i] = b[i];
    return 1;
}

int GLCylinder::UsesExactRayShape() const {
    // Unequal radii, fewer than 6 segments or a texture keep the shape on its triangles.
    return LowerRadius == UpperRadius && Accuracy >= 6 && !Textured ? 1 : 0;
}
