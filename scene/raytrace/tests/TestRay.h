// A ray for the primitives' hit tables.
#pragma once

#include <cmath>

#include "scene/RayTraceRecords.h"

namespace raytrace_test {

// A ray from origin along direction (made unit length), with the tracer's
// usual far limit.
inline RayTraceRay Ray(GLVECTOR origin, GLVECTOR direction) {
    RayTraceRay ray;
    ray.origin = origin;
    double l = std::sqrt(direction.x * direction.x + direction.y * direction.y + direction.z * direction.z);
    ray.direction = {direction.x / l, direction.y / l, direction.z / l};
    ray.nearestDistance = 100000.0;
    return ray;
}

}  // namespace raytrace_test
