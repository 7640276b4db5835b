#include "scene/RayTriangleTree.h"

#include <algorithm>
#include <cmath>

#include <emmintrin.h>

#include "RayVector.h"

using namespace ray_vector;

namespace {

// Rounding allowance of the culling by distance, relative to the sizes in
// the test: a mesh's own corners lie on its bounds.
constexpr double kRayTreeCullMargin = 1e-6;
// The boxes grow by this part of their largest coordinate (plus one), far
// more than the rounding of a triangle's own test.
constexpr double kRayTreeBoxPadding = 1e-7;
// The inverse of a zero direction component in the slab test.
constexpr double kRayTreeHugeInverse = 1e300;

}  // namespace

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
    double size = 0.0;
    for (double v : {boxMin.x, boxMin.y, boxMin.z, boxMax.x, boxMax.y, boxMax.z}) size = std::max(size, std::fabs(v));
    const double boxPadding = kRayTreeBoxPadding * (1.0 + size);
    const double lows[3] = {boxMin.x, boxMin.y, boxMin.z}, highs[3] = {boxMax.x, boxMax.y, boxMax.z};
    for (int k = 0; k < 3; ++k) {
        paddedLow[k] = lows[k] - boxPadding;
        paddedHigh[k] = highs[k] + boxPadding;
    }
    if (left) {
        left->sameBounds = left->SameBoundsAs(*this);
        right->sameBounds = right->SameBoundsAs(*this);
    }
}

bool RayTriangleTree::SameBoundsAs(const RayTriangleTree& other) const {
    for (int k = 0; k < 3; ++k)
        if (paddedLow[k] != other.paddedLow[k] || paddedHigh[k] != other.paddedHigh[k]) return false;
    return true;
}

namespace {

// 1 / v, or a huge finite value of v's sign for a zero or tiny v, so that
// no slab distance is 0 x infinity.
double RayTreeInverse(double v) {
    double r = 1.0 / v;
    return std::fabs(r) <= kRayTreeHugeInverse ? r : std::copysign(kRayTreeHugeInverse, v);
}

}  // namespace

bool RayTriangleTree::Reaches(RayTraceRay& ray) const {
    // Slabs of the box, padded for rounding, in the ray's inverse direction,
    // which the ray keeps for the direction it was worked out for.
    const GLVECTOR& d = ray.direction;
    if (!(ray.reciprocalOf.x == d.x && ray.reciprocalOf.y == d.y && ray.reciprocalOf.z == d.z)) {
        ray.reciprocal = {RayTreeInverse(d.x), RayTreeInverse(d.y), RayTreeInverse(d.z)};
        ray.reciprocalOf = d;
    }
    // Without branches until the answer, as the outcomes are hard to
    // predict; x and y side by side.
    const GLVECTOR& o = ray.origin;
    const GLVECTOR& r = ray.reciprocal;
    __m128d oxy = _mm_loadu_pd(&o.x), rxy = _mm_loadu_pd(&r.x);
    __m128d t1 = _mm_mul_pd(_mm_sub_pd(_mm_loadu_pd(paddedLow), oxy), rxy);
    __m128d t2 = _mm_mul_pd(_mm_sub_pd(_mm_loadu_pd(paddedHigh), oxy), rxy);
    __m128d nearXY = _mm_min_pd(t1, t2), farXY = _mm_max_pd(t1, t2);
    double z1 = (paddedLow[2] - o.z) * r.z, z2 = (paddedHigh[2] - o.z) * r.z;
    double enter = std::max({_mm_cvtsd_f64(nearXY), _mm_cvtsd_f64(_mm_unpackhi_pd(nearXY, nearXY)), std::min(z1, z2)});
    double leave = std::min({_mm_cvtsd_f64(farXY), _mm_cvtsd_f64(_mm_unpackhi_pd(farXY, farXY)), std::max(z1, z2)});
    // A ray that enters the box beyond its nearest hit so far finds nothing
    // nearer inside.
    double limit = ray.nearestDistance + kRayTreeCullMargin * (1.0 + std::fabs(enter));
    return (enter <= leave) & (leave >= 0.0) & (enter <= limit);
}

double RayTriangleTree::Intersect(RayTraceRay* ray, const RayTriangle** triangle) const {
    if (!Reaches(*ray)) return -1.0;
    return Search(ray, triangle);
}

double RayTriangleTree::Search(RayTraceRay* ray, const RayTriangle** triangle) const {
    if (left) {
        // The left side first, so that of equally near hits the one earlier
        // in the list wins, as in a search of the whole list. A child with
        // this node's bounds gives this node's answer while the ray's limit
        // is the one this node was tested with.
        const double limit = ray->nearestDistance;
        double d1 = left->sameBounds || left->Reaches(*ray) ? left->Search(ray, triangle) : -1.0;
        bool rightSame = right->sameBounds && ray->nearestDistance == limit;
        double d2 = rightSame || right->Reaches(*ray) ? right->Search(ray, triangle) : -1.0;
        if (d1 < 0.0) return d2;
        if (d2 >= 0.0 && d2 <= d1) return d2;
        return d1;
    }
    // Each hit lowers the ray's limit at once, so that the triangles after
    // it give up early on anything farther.
    const RayTriangle* found = nullptr;
    for (int k = 0; k < triangles.GetSize(); ++k) {
        double s = triangles[k]->Intersect(ray);
        if (s > 0.0 && s < ray->nearestDistance) {
            found = triangles[k];
            ray->nearestDistance = s;
            ray->nearestW1 = ray->candidateW1;
            ray->nearestW2 = ray->candidateW2;
        }
    }
    if (!found) return -1.0;
    *triangle = found;
    return ray->nearestDistance;
}

bool RayTriangleTree::HitsAny(RayTraceRay* ray) const {
    return Reaches(*ray) && HitsBelow(ray);
}

bool RayTriangleTree::HitsBelow(RayTraceRay* ray) const {
    if (left) {
        // The limit stays, so a child with this node's bounds is reached.
        return ((left->sameBounds || left->Reaches(*ray)) && left->HitsBelow(ray)) ||
               ((right->sameBounds || right->Reaches(*ray)) && right->HitsBelow(ray));
    }
    for (int k = 0; k < triangles.GetSize(); ++k) {
        double s = triangles[k]->Intersect(ray);
        if (s > 0.0 && s < ray->nearestDistance) return true;
    }
    return false;
}

void RayTriangleTree::GetHit(const RayTraceRay* ray, RayHitRecord* hit, const RayTriangle* triangle) {
    if (triangle) triangle->GetHit(ray, hit);
}
