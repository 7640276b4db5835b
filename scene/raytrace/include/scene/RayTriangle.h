// A mesh triangle in world coordinates as a ray-tracing primitive: corners,
// corner normals, optional texture coordinates and the mesh's colours.
#pragma once

#include "scene/RayTraceRecords.h"

class RayTriangle {
public:
    RayTriangle();

    // colour: the surface colour with alpha 1; secondColour: the same with
    // the surface's own alpha; thirdColour: the specular colour; value: the
    // shininess. The colours are copied.
    void Set(const GLVECTOR& p0, const GLVECTOR& p1, const GLVECTOR& p2, const GLVECTOR& n0, const GLVECTOR& n1,
             const GLVECTOR& n2, const GLCOLOR* colour, const GLCOLOR* secondColour, const GLCOLOR* thirdColour,
             double value);
    // uv0 .. uv2: (u, v) per corner.
    void SetTextured(const GLVECTOR& p0, const GLVECTOR& p1, const GLVECTOR& p2, const GLVECTOR& n0,
                     const GLVECTOR& n1, const GLVECTOR& n2, const double uv0[2], const double uv1[2],
                     const double uv2[2], const GLCOLOR* colour, const GLCOLOR* secondColour,
                     const GLCOLOR* thirdColour, double value);

    // Distance to the triangle within the ray's distance limit (and at least
    // 1e-6), or -1. A hit stores its weights as the ray's candidate pair.
    double Intersect(RayTraceRay* ray) const;
    // Point at the ray's distance limit, the normal interpolated with the
    // ray's nearest weights, and the colours (untextured) or the
    // interpolated texture coordinates (textured).
    void GetHit(const RayTraceRay* ray, RayHitRecord* hit) const;

    // The smallest and largest corner coordinate per axis.
    void Bounds(GLVECTOR* min, GLVECTOR* max) const;

    GLVECTOR p0{}, p1{}, p2{};
    GLVECTOR normal{};  // unit face normal
    GLVECTOR n0{}, n1{}, n2{};
    int textured = 0;
    double uv[3][2] = {};
    double area = 0.0;
    GLColor colour;
    GLColor secondColour;
    GLColor thirdColour;
    double value = 0.0;
};
