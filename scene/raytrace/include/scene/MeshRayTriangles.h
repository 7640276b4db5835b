// The ray-tracing data of a mesh: its triangles in world coordinates, the
// bounding-sphere tree over them and the colours prepared for the tracer,
// with the nearest-hit search and the hit description (texture sampling
// included). Built on one thread before tracing, then only read.
#pragma once

#include "foundation/MyArray.h"
#include "scene/RayTriangle.h"
#include "scene/RayTriangleTree.h"

// A texture's texels as the tracer samples them: rows of width texels from
// the row at v = 0, 3 bytes red, green, blue per texel, or 4 with alpha.
struct RayTexture {
    const unsigned char* texels = nullptr;
    int width = 0;
    int height = 0;
    int hasAlpha = 0;
};

// The colour at (u, v), bilinear between the four texels around the point,
// each channel 0..1; with alpha, *alpha is the alpha of the first texel of
// the four. Coordinates wrap around the texture. false (nothing written)
// for a texture without texels or a coordinate that is not finite.
bool SampleRayTexture(const RayTexture& texture, double u, double v, double rgb[3], double* alpha);

class MeshRayTriangles {
public:
    MeshRayTriangles() = default;
    ~MeshRayTriangles();
    MeshRayTriangles(const MeshRayTriangles&) = delete;
    MeshRayTriangles& operator=(const MeshRayTriangles&) = delete;

    // Deletes the triangles (last first) and the tree.
    void FreeRayTriangles();
    // A new tree with leaves of 8 over the triangles; none without triangles.
    void BuildRayTree();
    // The nearest hit through the tree, or (without a tree) the nearest
    // triangle in list order; the index or triangle goes into the cell only.
    double IntersectRay(RayTraceRay* ray, RayHitCell* cell) const;
    // The hit of the triangle in the cell. With a texture (may be null)
    // the colours are the texture's colour at the hit times the prepared
    // colours, and the shininess is shininessPower.
    void GetRayHit(const RayTraceRay* ray, RayHitRecord* hit, const RayHitCell* cell, const RayTexture* texture,
                   double shininessPower) const;

    MyArray<RayTriangle*> RayTriangles;  // owned
    RayTriangleTree* RayTree = nullptr;  // owned
    GLColor RayAmbient;
    GLColor RayDiffuse;
    GLColor RaySpecular;
};
