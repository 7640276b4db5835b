// The ray-tracing data of a mesh: its triangles in world coordinates, the
// bounding-sphere tree over them and the colours prepared for the tracer,
// with the nearest-hit search and the hit description (texture sampling
// included). Built on one thread before tracing, then only read.
#pragma once

#include <cstdint>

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

class GLSurface;

// A mesh's current colour numbers, as its ray colours are made from them.
struct MeshRayColorInput {
    double rgba[4] = {1.0, 1.0, 1.0, 1.0};  // the colour's current values
    double multipliers[3] = {1.0, 1.0, 1.0};
    double offsets[3] = {0.0, 0.0, 0.0};
    int range01 = 1;  // 1: components run 0..1; 0: 0..255
    // The colour map's 256 entries (red bits 0-7, green 8-15, blue 16-23)
    // when the mesh colours through it, else null.
    const uint32_t* colorMap = nullptr;
    double specular[3] = {0.5, 0.5, 0.5};
};

// The colours a mesh gives its ray triangles: colour (value x multiplier +
// offset, divided by 255 in the 0..255 range, not limited; alpha 1), second
// colour (the same with the colour's alpha) and third colour (the specular
// colour, alpha 1).
void MeshRayTriangleColors(const MeshRayColorInput& in, GLCOLOR* colour, GLCOLOR* second, GLCOLOR* third);
// The colours a mesh prepares for hits on its shape: ambient and diffuse red,
// green and blue from the colour (or through the colour map), limited to
// 0..1; the diffuse alpha is the colour's alpha; specular red, green and
// blue as they are. The alphas of ambient and specular stay.
void MeshRayColors(const MeshRayColorInput& in, GLCOLOR* ambient, GLCOLOR* diffuse, GLCOLOR* specular);

class MeshRayTriangles {
public:
    MeshRayTriangles() = default;
    ~MeshRayTriangles();
    MeshRayTriangles(const MeshRayTriangles&) = delete;
    MeshRayTriangles& operator=(const MeshRayTriangles&) = delete;

    // Appends one ray triangle per triangle of the surface (from its arrays
    // when it has them, else from its list) in world coordinates: corner =
    // W (meshScale * vertex) + t, normal = unit(W^-T (normal / meshScale)),
    // W and t the linear part (turn and scales) and translation of world: a
    // normal stays perpendicular to a surface stretched by an uneven scale,
    // as GL turns the normals of a scaled mesh it draws. The colours are the surface's own
    // three when useSurfaceColors is set, else the ones given; textured
    // triangles carry the surface's texture coordinates. 0 (nothing added)
    // when the list cannot grow.
    int AddSurface(const GLSurface& surface, const GLMATRIX& world, const GLVECTOR& meshScale, int useSurfaceColors,
                   const GLCOLOR& colour, const GLCOLOR& second, const GLCOLOR& third, double shininess,
                   int textured);
    // Deletes the triangles (last first) and the tree.
    void FreeRayTriangles();
    // A new tree with leaves of 8 over the triangles; none without triangles.
    void BuildRayTree();
    // The nearest hit through the tree, or (without a tree) the nearest
    // triangle in list order; the index or triangle goes into the cell only.
    double IntersectRay(RayTraceRay* ray, RayHitCell* cell) const;
    // Whether IntersectRay would find a hit; through the tree it stops at
    // the first. The ray's distance limit stays.
    bool HitsRay(RayTraceRay* ray) const;
    // The tree's padded box; false without a tree, as every triangle is
    // then tested.
    bool GetRayBounds(double low[3], double high[3]) const;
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
