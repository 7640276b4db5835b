// A sphere, or an ellipsoid given by a rigid transformation and three radii,
// as an exact ray-tracing primitive.
#pragma once

#include "foundation/MyArray.h"
#include "scene/RayTraceRecords.h"

class RaySphere {
public:
    RaySphere();

    void SetSphere(const GLVECTOR& centre, double radius);
    // The ellipsoid's centre is m's translation; its axes are m's columns.
    void SetEllipsoid(const GLMATRIX& m, const GLVECTOR& radii);

    // Distance along the ray's direction to the sphere (the near root, else
    // the far root, which is negative when the sphere lies behind the
    // origin), or -1 when the ray's line misses it. For a sphere, `inside`
    // (when given) becomes 1 for a hit in front of the origin or an origin
    // within the sphere, else 0; ellipsoids leave it untouched. Only locals
    // are written: many threads may test one sphere at once.
    double Intersect(const RayTraceRay* ray, int* inside = nullptr) const;
    // Point at the ray's distance limit, its normal (for an ellipsoid the
    // unit gradient of its surface) and texture coordinates (0, 0).
    void GetHit(const RayTraceRay* ray, RayHitRecord* hit) const;

    GLVECTOR centre{0.0, 0.0, 0.0};
    GLMATRIX rotation{};
    GLVECTOR radii{1.0, 1.0, 1.0};
    GLVECTOR inverseRadii{1.0, 1.0, 1.0};
    int ellipsoid = 0;
    double radius = 1.0;
    double radiusSquared = 1.0;
    double inverseRadius = 1.0;
};

// The nearest of a shape's spheres in front of the ray's origin and within
// its distance limit: the limit becomes that distance and the ray's
// primitive index that sphere's index. -1, with the ray unchanged, when none
// is hit. Only the ray is written, so many threads may search at once.
double IntersectRaySpheres(const MyArray<RaySphere*>& spheres, RayTraceRay* ray);
