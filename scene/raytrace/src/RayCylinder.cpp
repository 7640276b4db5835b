#include "scene/RayCylinder.h"

#include <algorithm>
#include <cmath>

#include "RayVector.h"

using namespace ray_vector;

RayCylinder::RayCylinder() { SetGLIdentity(&rotation); }

void RayCylinder::SetTransform(const GLMATRIX& m, const GLVECTOR& s) {
    centre = Translation(m);
    rotation = WithoutTranslation(m);
    sizes = s;
    inverseSizes = {1.0 / s.x, 1.0 / s.y, 1.0 / s.z};
}

double RayCylinder::Intersect(RayTraceRay* ray) const {
    GLVECTOR o = Multiply(RotateTransposed(rotation, Sub(ray->origin, centre)), inverseSizes);
    GLVECTOR e = Multiply(RotateTransposed(rotation, ray->direction), inverseSizes);
    double length = GLVectorLength(&e);
    e = {e.x / length, e.y / length, e.z / length};
    ray->localOrigin = o;
    ray->localDirection = e;

    double a = e.x * e.x + e.y * e.y;
    double b = 2.0 * (e.x * o.x + e.y * o.y);
    double c = o.x * o.x + o.y * o.y - 1.0;
    if (a == 0.0) return IntersectAlongAxis(ray, o, e, length);
    double disc = b * b - 4.0 * a * c;
    if (disc <= 0.0) return -1.0;
    double root = std::sqrt(disc);
    double t1 = (-b - root) / (2.0 * a);
    double t2 = (-b + root) / (2.0 * a);
    if (t1 <= 0.0 && t2 <= 0.0) return -1.0;
    auto withinLength = [&](double t) {
        double z = e.z * t + o.z;
        return t > 0.0 && z >= -0.5 && z <= 0.5;
    };
    if (!withinLength(t1)) t1 = -1.0;
    if (!withinLength(t2)) t2 = -1.0;

    double t;
    int part;
    if (t1 > 0.0 && t2 > 0.0) {
        part = 0;
        t = std::min(t1, t2);
    } else {
        double g = ray->nearestDistance * length;
        double tb = -1.0, tt = -1.0;
        if (e.z != 0.0) {
            auto onCap = [&](double s) {
                double x = o.x + s * e.x, y = o.y + s * e.y;
                return x * x + y * y > 1.0 ? -1.0 : s;
            };
            tb = onCap((-0.5 - o.z) / e.z);
            tt = onCap((0.5 - o.z) / e.z);
        }
        bool sideNearer = false;
        for (double s : {t1, t2}) {
            if (s > 0.0) {
                sideNearer |= s < g;
                g = std::min(g, s);
            }
        }
        bool bottomNearer = tb > 0.0 && tb < g;
        double nearest = bottomNearer ? tb : g;
        if (tt > 0.0 && tt < nearest) {
            part = 2;
            t = tt;
        } else {
            part = bottomNearer ? 1 : 0;
            if (!sideNearer && !bottomNearer) return -1.0;
            t = nearest;
        }
    }
    ray->localDistance = t;
    ray->hitPart = part;
    return t / length;
}

double RayCylinder::IntersectAlongAxis(RayTraceRay* ray, const GLVECTOR& o, const GLVECTOR& e, double length) const {
    // A ray along the axis never meets the side; inside the radius it meets
    // the cap it travels towards (or, from inside, the one ahead).
    if (o.x * o.x + o.y * o.y > 1.0) return -1.0;
    const double toBottom = (-0.5 - o.z) / e.z;
    const double toTop = (0.5 - o.z) / e.z;
    double t = -1.0;
    int part = 0;
    if (toBottom > 0.0 && (toTop <= 0.0 || toBottom < toTop)) {
        t = toBottom;
        part = 1;
    } else if (toTop > 0.0) {
        t = toTop;
        part = 2;
    }
    if (t <= 0.0 || t / length >= ray->nearestDistance) return -1.0;
    ray->localDistance = t;
    ray->hitPart = part;
    return t / length;
}

void RayCylinder::GetHit(const RayTraceRay* ray, RayHitRecord* hit) const {
    GLVECTOR x = AddScaled(ray->localOrigin, ray->localDistance, ray->localDirection);
    GLVECTOR local;
    if (ray->hitPart == 1)
        local = {0.0, 0.0, -inverseSizes.z};
    else if (ray->hitPart == 2)
        local = {0.0, 0.0, inverseSizes.z};
    else
        local = {x.x * inverseSizes.x, x.y * inverseSizes.y, 0.0};
    hit->normal = Rotate(rotation, local);
    NormalizeGLVector(&hit->normal);
    hit->point = Add(centre, Rotate(rotation, Multiply(x, sizes)));
    hit->u = 0.0;
    hit->v = 0.0;
}

double IntersectRayCylinders(const MyArray<RayCylinder*>& cylinders, RayTraceRay* ray) {
    const RayTraceRay before = *ray;
    double best = ray->nearestDistance;
    int found = -1;
    RayTraceRay kept = before;
    for (int i = 0; i < cylinders.GetSize(); ++i) {
        double d = cylinders[i]->Intersect(ray);
        if (d > 0.0 && d < best) {
            best = d;
            found = i;
            kept = *ray;
        }
    }
    if (found < 0) {
        *ray = before;
        return -1.0;
    }
    *ray = kept;
    ray->nearestDistance = best;
    ray->primitiveIndex = found;
    return best;
}
