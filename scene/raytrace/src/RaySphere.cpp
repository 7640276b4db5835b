#include "scene/RaySphere.h"

#include <cmath>

#include "RayVector.h"

using namespace ray_vector;

RaySphere::RaySphere() { SetGLIdentity(&rotation); }

void RaySphere::SetSphere(const GLVECTOR& c, double r) {
    ellipsoid = 0;
    centre = c;
    radius = r;
    radiusSquared = r * r;
    inverseRadius = r > 0.0 ? 1.0 / r : 0.0;
}

void RaySphere::SetEllipsoid(const GLMATRIX& m, const GLVECTOR& r) {
    ellipsoid = 1;
    centre = Translation(m);
    rotation = WithoutTranslation(m);
    radii = r;
    inverseRadii = {1.0 / r.x, 1.0 / r.y, 1.0 / r.z};
    radius = radiusSquared = inverseRadius = 1.0;
}

double RaySphere::Intersect(const RayTraceRay* ray, int* inside) const {
    GLVECTOR d = Sub(ray->origin, centre);
    double b, c, length = 1.0;
    if (ellipsoid) {
        GLVECTOR o = Multiply(RotateTransposed(rotation, d), inverseRadii);
        GLVECTOR e = Multiply(RotateTransposed(rotation, ray->direction), inverseRadii);
        length = GLVectorLength(&e);
        e = {e.x / length, e.y / length, e.z / length};
        b = Dot(e, o);
        c = Dot(o, o) - 1.0;
    } else {
        b = Dot(ray->direction, d);
        c = Dot(d, d) - radiusSquared;
    }
    double disc = b * b - c;
    if (disc <= 0.0) return -1.0;
    double root = std::sqrt(disc);
    double t = -b - root;
    if (t < 0.0) t = -b + root;
    if (ellipsoid) return t / length;
    if (inside) *inside = (t >= 0.0 || GLVectorLength(&d) < radius) ? 1 : 0;
    return t;
}

void RaySphere::GetHit(const RayTraceRay* ray, RayHitRecord* hit) const {
    GLVECTOR x = AddScaled(ray->origin, ray->nearestDistance, ray->direction);
    hit->point = x;
    GLVECTOR d = Sub(x, centre);
    if (ellipsoid) {
        // The gradient of the surface: the point in the ellipsoid's frame
        // divided by the squared radii.
        GLVECTOR local = Multiply(Multiply(RotateTransposed(rotation, d), inverseRadii), inverseRadii);
        hit->normal = Rotate(rotation, local);
        NormalizeGLVectorByReciprocal(&hit->normal);
    } else {
        hit->normal = Scale(d, inverseRadius);
    }
    hit->u = 0.0;
    hit->v = 0.0;
}

double IntersectRaySpheres(const MyArray<RaySphere*>& spheres, RayTraceRay* ray) {
    double best = ray->nearestDistance;
    int found = -1;
    for (int i = 0; i < spheres.GetSize(); ++i) {
        double d = spheres[i]->Intersect(ray);
        if (d > 0.0 && d < best) {
            best = d;
            found = i;
        }
    }
    if (found < 0) return -1.0;
    ray->nearestDistance = best;
    ray->primitiveIndex = found;
    return best;
}
