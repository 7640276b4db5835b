/*
 * Tests one triangle against a ray and describes the hit that was kept. Set or SetTextured comes
 * first, since the plane normal and area computed there are what Intersect divides and projects
 * by. Intersect leaves corner weights in the ray as candidates; the caller copies them to the
 * nearest weights if it keeps the hit, and GetHit later interpolates from those.
 */
#include "scene/RayTriangle.h"

#include <algorithm>

#include "RayVector.h"

using namespace ray_vector;

RayTriangle::RayTriangle() = default;

void RayTriangle::Set(const GLVECTOR& a, const GLVECTOR& b, const GLVECTOR& c, const GLVECTOR& na,
                      const GLVECTOR& nb, const GLVECTOR& nc, const GLCOLOR* first, const GLCOLOR* second,
                      const GLCOLOR* third, double v) {
    p0 = a;
    p1 = b;
    p2 = c;
    n0 = na;
    n1 = nb;
    n2 = nc;
    GLVECTOR n = Cross(Sub(p1, p0), Sub(p2, p0));
    // The cross product's length is twice the area, so it has to be read before n is made unit
    // length.
    area = GLVectorLength(&n) / 2.0;
    NormalizeGLVector(&n);
    normal = n;
    colour.Set(first->red, first->green, first->blue, first->alpha);
    secondColour.Set(second->red, second->green, second->blue, second->alpha);
    thirdColour.Set(third->red, third->green, third->blue, third->alpha);
    value = v;
}

void RayTriangle::SetTextured(const GLVECTOR& a, const GLVECTOR& b, const GLVECTOR& c, const GLVECTOR& na,
                              const GLVECTOR& nb, const GLVECTOR& nc, const double uv0[2], const double uv1[2],
                              const double uv2[2], const GLCOLOR* first, const GLCOLOR* second,
                              const GLCOLOR* third, double v) {
    Set(a, b, c, na, nb, nc, first, second, third, v);
    const double* pairs[3] = {uv0, uv1, uv2};
    for (int k = 0; k < 3; ++k) {
        uv[k][0] = pairs[k][0];
        uv[k][1] = pairs[k][1];
    }
    textured = 1;
}

double RayTriangle::Intersect(RayTraceRay* ray) const {
    double den = Dot(normal, ray->direction);
    // A ray nearly parallel to the plane counts as a miss, which also keeps the division below
    // away from zero.
    if (den > -1e-6 && den < 1e-6) return -1.0;
    double t = Dot(Sub(p0, ray->origin), normal) / den;
    // A hit exactly at the current limit still passes here; callers that want only nearer ones
    // compare again.
    if (t > ray->nearestDistance || t < 1e-6) return -1.0;
    GLVECTOR x = AddScaled(ray->origin, t, ray->direction);
    double twiceArea = 2.0 * area;
    // Each weight is the signed area opposite its corner over the whole, negative outside that
    // edge. For corners (0,0,0), (1,0,0), (0,1,0) and x = (0.25,0.25,0), w0 = 0.5 / 1 = 0.5, and
    // w1 and w2 are 0.25.
    double w0 = Dot(Cross(Sub(p1, x), Sub(p2, x)), normal) / twiceArea;
    if (w0 < 0.0) return -1.0;
    double w1 = Dot(Cross(Sub(p2, x), Sub(p0, x)), normal) / twiceArea;
    if (w1 < 0.0) return -1.0;
    double w2 = 1.0 - w0 - w1;
    if (w2 < 0.0) return -1.0;
    ray->candidateW1 = w1;
    ray->candidateW2 = w2;
    return t;
}

namespace {

// w0 a + w1 b + w2 c with w0 = 1 - w1 - w2, as (1 - w2)((1 - m) a + m b) + w2 c
// with m = w1 / (1 - w2); c itself when w2 is exactly 1. One coordinate.
inline double InterpolateRayCorner(double a, double b, double c, double w1, double w2) {
    if (w2 == 1.0) return c;
    const double m = w1 / (1.0 - w2);
    return (1.0 - w2) * ((1.0 - m) * a + m * b) + w2 * c;
}

}  // namespace

// Needs nearestDistance and both nearest weights to belong to this triangle's hit. A textured
// triangle fills u and v but leaves ambient and diffuse untouched, for the caller to supply.
void RayTriangle::GetHit(const RayTraceRay* ray, RayHitRecord* hit) const {
    hit->point = AddScaled(ray->origin, ray->nearestDistance, ray->direction);
    const double w1 = ray->nearestW1, w2 = ray->nearestW2;
    // Component by component in registers, stored once.
    GLVECTOR normal{InterpolateRayCorner(n0.x, n1.x, n2.x, w1, w2), InterpolateRayCorner(n0.y, n1.y, n2.y, w1, w2),
                    InterpolateRayCorner(n0.z, n1.z, n2.z, w1, w2)};
    NormalizeGLVectorByReciprocal(&normal);
    hit->normal = normal;
    if (textured) {
        hit->u = InterpolateRayCorner(uv[0][0], uv[1][0], uv[2][0], w1, w2);
        hit->v = InterpolateRayCorner(uv[0][1], uv[1][1], uv[2][1], w1, w2);
    } else {
        hit->ambient = colour;
        hit->diffuse = secondColour;
    }
    hit->specular = thirdColour;
    hit->shininess = value;
}

void RayTriangle::Bounds(GLVECTOR* min, GLVECTOR* max) const {
    *min = {std::min({p0.x, p1.x, p2.x}), std::min({p0.y, p1.y, p2.y}), std::min({p0.z, p1.z, p2.z})};
    *max = {std::max({p0.x, p1.x, p2.x}), std::max({p0.y, p1.y, p2.y}), std::max({p0.z, p1.z, p2.z})};
}
