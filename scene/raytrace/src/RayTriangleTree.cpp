#include "scene/RayTriangleTree.h"

#include <algorithm>
#include <cmath>

#include "RayVector.h"

using namespace ray_vector;

RayTriangleTree::RayTriangleTree(const MyArray<RayTriangle*>& list, int size)
    : RayTriangleTree(list.GetData(), list.GetSize(), size) {}

RayTriangleTree::RayTriangleTree(const RayTriangle* const* list, int n, int size) : leafSize(size) {
    sphere.SetSphere({0.0, 0.0, 0.0}, 1.0);
    Build(list, n);
}

RayTriangleTree::~RayTriangleTree() {
    delete left;
    delete right;
}

void RayTriangleTree::Build(const RayTriangle* const* list, int n) {
    if (n <= leafSize || n <= 1) {
        if (n <= 0) return;
        triangles.EnsureCapacity(n);
        list[0]->Bounds(&boxMin, &boxMax);
        for (int k = 0; k < n; ++k) {
            triangles.Add(const_cast<RayTriangle*>(list[k]));
            GLVECTOR lo, hi;
            list[k]->Bounds(&lo, &hi);
            boxMin = {std::min(boxMin.x, lo.x), std::min(boxMin.y, lo.y), std::min(boxMin.z, lo.z)};
            boxMax = {std::max(boxMax.x, hi.x), std::max(boxMax.y, hi.y), std::max(boxMax.z, hi.z)};
        }
    } else {
        int half = n / 2;
        left = new RayTriangleTree(list, half, leafSize);
        right = new RayTriangleTree(list + half, n - half, leafSize);
        boxMin = {std::min(left->boxMin.x, right->boxMin.x), std::min(left->boxMin.y, right->boxMin.y),
                  std::min(left->boxMin.z, right->boxMin.z)};
        boxMax = {std::max(left->boxMax.x, right->boxMax.x), std::max(left->boxMax.y, right->boxMax.y),
                  std::max(left->boxMax.z, right->boxMax.z)};
    }
    GLVECTOR centre = Scale(Add(boxMin, boxMax), 0.5);
    double radius = GLPointDistance(&boxMin, &centre);
    sphere.SetSphere(centre, radius);
}

double RayTriangleTree::Intersect(RayTraceRay* ray, const RayTriangle** triangle) const {
    GLVECTOR d = Sub(ray->origin, sphere.centre);
    double b = Dot(ray->direction, d);
    double disc = b * b - (Dot(d, d) - sphere.radiusSquared);
    if (disc <= 0.0) return -1.0;
    double root = std::sqrt(disc);
    double t = -b - root;
    if (t < 0.0) t = -b + root;
    if (t < 0.0) return -1.0;

    if (left) {
        double d1 = left->Intersect(ray, triangle);
        double d2 = right->Intersect(ray, triangle);
        if (d1 < 0.0) return d2;
        if (d2 >= 0.0 && d2 <= d1) return d2;
        return d1;
    }
    int n = triangles.GetSize();
    if (n == 0) return -1.0;
    double best = ray->nearestDistance;
    const RayTriangle* found = nullptr;
    double w1 = 0.0, w2 = 0.0;
    for (int k = 0; k < n; ++k) {
        double s = triangles[k]->Intersect(ray);
        if (s > 0.0 && s < best) {
            best = s;
            found = triangles[k];
            w1 = ray->candidateW1;
            w2 = ray->candidateW2;
        }
    }
    if (!found) return -1.0;
    ray->nearestDistance = best;
    ray->nearestW1 = w1;
    ray->nearestW2 = w2;
    *triangle = found;
    return best;
}

void RayTriangleTree::GetHit(const RayTraceRay* ray, RayHitRecord* hit, const RayTriangle* triangle) {
    if (triangle) triangle->GetHit(ray, hit);
}
