// The ray and hit records that the ray tracer hands to the ray primitives
// and meshes. Each tracing thread owns the records it passes; a primitive
// only reads itself and writes these records, so primitives are shared by
// all tracing threads without a lock.
#pragma once

#include "scene/GLColor.h"
#include "scene/GLVectorMath.h"

struct RayTraceRay {
    GLVECTOR origin{0.0, 0.0, 0.0};
    GLVECTOR direction{0.0, 0.0, 1.0};  // unit length
    // The distance limit: a primitive reports only hits up to it, and the
    // nearest-hit searches lower it to the hit they keep. The tracer sets it
    // to 100000 before tracing a ray.
    double nearestDistance = -1.0;
    int primitiveIndex = -1;  // the exact primitive hit (spheres, cylinders); -1 none
    int inside = 0;           // the ray travels inside a closed mesh
    int transmitted = 0;      // the ray continues through a transparent surface

    // Triangle weights (w1, w2) of the corners P1 and P2: every successful
    // triangle test writes the candidate pair; the nearest-hit searches copy
    // the pair they keep into the nearest pair, which the triangle hit reads.
    double candidateW1 = 0.0;
    double candidateW2 = 0.0;
    double nearestW1 = 0.0;
    double nearestW2 = 0.0;

    // Cylinders: the ray in the cylinder's scaled frame, the distance along
    // it and the part hit (0 side, 1 bottom cap, 2 top cap), left by the
    // last cylinder test for the cylinder hit.
    GLVECTOR localOrigin{0.0, 0.0, 0.0};
    GLVECTOR localDirection{0.0, 0.0, 0.0};
    double localDistance = 0.0;
    int hitPart = 0;

    // The box tests of the tracer and the triangle trees: 1 / direction per
    // component (a huge value of the component's sign for a zero one), for
    // the direction in reciprocalOf.
    GLVECTOR reciprocalOf{0.0, 0.0, 0.0};
    GLVECTOR reciprocal{0.0, 0.0, 0.0};
};

// The description of one hit. The three colours start black with alpha 1.
struct RayHitRecord {
    GLVECTOR point{0.0, 0.0, 0.0};
    GLVECTOR normal{0.0, 0.0, 0.0};  // unit length
    GLColor ambient;                 // the surface colour
    GLColor specular;
    GLColor diffuse;  // alpha: the surface's opacity (1 opaque, 0 fully transparent)
    double shininess = 0.0;
    double u = 0.0;  // texture coordinates of the hit point
    double v = 0.0;
};

class RayTriangle;

// Which primitive of a mesh the nearest-hit search found, filled by the
// mesh's intersection and read by its hit description: an index into the
// mesh's own primitives, or the triangle a triangle tree returned.
struct RayHitCell {
    int index = -1;
    const RayTriangle* triangle = nullptr;
};
