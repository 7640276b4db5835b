// An elliptic cylinder with flat caps as an exact ray-tracing primitive. In
// its own frame, scaled by the inverse sizes, it is x^2 + y^2 <= 1 with
// -0.5 <= z <= 0.5.
#pragma once

#include "foundation/MyArray.h"
#include "scene/RayTraceRecords.h"

class RayCylinder {
public:
    RayCylinder();

    // The centre is m's translation, the axes m's columns; sizes: radius
    // along local x, radius along local y, length along local z.
    void SetTransform(const GLMATRIX& m, const GLVECTOR& sizes);

    // Distance to the nearest side or cap hit within the ray's distance
    // limit, or -1; a ray parallel to the axis can only meet a cap. Leaves
    // the local ray, distance and part in the ray for GetHit.
    double Intersect(RayTraceRay* ray) const;
    // Point, normal and texture coordinates (0, 0) of the hit the last
    // Intersect left in the ray.
    void GetHit(const RayTraceRay* ray, RayHitRecord* hit) const;

    GLVECTOR centre{0.0, 0.0, 0.0};
    GLMATRIX rotation{};
    GLVECTOR sizes{1.0, 1.0, 1.0};
    GLVECTOR inverseSizes{1.0, 1.0, 1.0};

private:
    // The cap hit of a ray parallel to the axis (local origin o, unit local
    // direction e, length the scale of the direction into local units).
    double IntersectAlongAxis(RayTraceRay* ray, const GLVECTOR& o, const GLVECTOR& e, double length) const;
};

// The nearest of a shape's cylinders within the ray's distance limit: the
// limit becomes that distance, the ray's primitive index that cylinder's
// index, and the ray keeps the local values of that hit for GetHit. -1,
// with the ray unchanged, when none is hit.
double IntersectRayCylinders(const MyArray<RayCylinder*>& cylinders, RayTraceRay* ray);
