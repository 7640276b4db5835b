// The cylinder primitive for the ray tracer: one exact ray cylinder per
// collection when the shape is a straight cylinder, else its triangles.
#include "scene/GLCylinder.h"
#include "scene/RayCylinder.h"

void GLCylinder::AddExactRayShape() {
    GLMATRIX m;
    double s[3];
    GetNormalisedWorldMatrix(&m, s);
    // The scale is kept apart from the matrix, so the sizes of the record have to carry it.
    const double length = s[2] * MeshScale.GetZ() * Height;
    if (!CenterInOrigin) {
        GLVECTOR centre;
        // Without centring, the matrix origin is at the base and has to move to the middle. With
        // Height 2, s[2] = 3 and a mesh scale of 1 the length is 6, and the origin moves 3 along
        // the local z axis.
        const GLVECTOR half{0.0, 0.0, length / 2};
        TransformGLPoint(&centre, &m, &half);
        m.m[12] = centre.x;
        m.m[13] = centre.y;
        m.m[14] = centre.z;
    }
    // UsesExactRayShape accepts equal radii only, so either one serves.
    const double r = UpperRadius != 0 ? UpperRadius : LowerRadius;
    if (RayCylinder* cylinder = AddRayRecord(RayCylinders))
        cylinder->SetTransform(m, GLVECTOR{s[0] * MeshScale.GetX() * r, s[1] * MeshScale.GetY() * r, length});
}

void GLCylinder::FreeRayTriangles() {
    DeleteRayRecords(RayCylinders);
    GLMesh::FreeRayTriangles();
}

bool GLCylinder::IntersectOwnRay(RayTraceRay* ray, RayHitCell*, double& distance) const {
    // False means there is no exact record, and distance is left untouched; with records the
    // result is true whatever distance comes back.
    if (RayCylinders.GetCount() == 0) return false;
    distance = IntersectRayCylinders(RayCylinders, ray);
    return true;
}

void GLCylinder::GetRayHit(const RayTraceRay* ray, RayHitRecord* hit, const RayHitCell* cell) const {
    GetExactRayHit(RayCylinders, ray, hit, cell);
}
