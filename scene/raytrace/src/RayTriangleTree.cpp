#include "scene/RayTriangleTree.h"

#include <algorithm>
#include <cmath>

#include "RayBox.h"
#include "RayVector.h"

using namespace ray_vector;

namespace {

// The boxes grow by this part of their largest coordinate (plus one), far
// more than the rounding of a triangle's own test.
constexpr double kRayTreeBoxPadding = 1e-7;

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

bool RayTriangleTree::Reaches(RayTraceRay& ray) const {
    double enter;
    return Reaches(ray, &enter);
}

bool RayTriangleTree::Reaches(RayTraceRay& ray, double* enter) const {
    ray_box::KeepReciprocal(ray);
    return ray_box::Reaches(ray, paddedLow, paddedHigh, enter);
}

bool RayTriangleTree::GetPaddedBox(double low[3], double high[3]) const {
    for (int k = 0; k < 3; ++k) {
        low[k] = paddedLow[k];
        high[k] = paddedHigh[k];
    }
    return triangles.GetSize() > 0 || left;
}

double RayTriangleTree::Intersect(RayTraceRay* ray, const RayTriangle** triangle) const {
    if (!Reaches(*ray)) return -1.0;
    return Search(ray, triangle);
}

double RayTriangleTree::Search(RayTraceRay* ray, const RayTriangle** triangle) const {
    if (left) {
        // The child whose box the ray enters first is searched first, the
        // other only where the ray enters its box within the hit found
        // (a child with this node's bounds is reached while the ray's limit
        // is the one this node was tested with, and then comes first). Of
        // equally near hits the one earlier in the list wins, as in a
        // search of the whole list: a left child searched second is asked
        // with the limit one step beyond the right child's hit, so that it
        // keeps a hit at the same distance.
        double enterLeft = -INFINITY, enterRight = -INFINITY;
        const bool reachesLeft = left->sameBounds || left->Reaches(*ray, &enterLeft);
        const bool reachesRight = right->sameBounds || right->Reaches(*ray, &enterRight);
        if (!reachesLeft) return reachesRight ? right->Search(ray, triangle) : -1.0;
        if (!reachesRight) return left->Search(ray, triangle);
        const bool rightFirst = enterRight < enterLeft;
        const RayTriangleTree* first = rightFirst ? right : left;
        const RayTriangleTree* second = rightFirst ? left : right;
        const double found = first->Search(ray, triangle);
        if (found < 0.0) return second->Search(ray, triangle);
        double enterSecond = rightFirst ? enterLeft : enterRight;
        if (second->sameBounds && !second->Reaches(*ray, &enterSecond)) return found;
        if (!ray_box::EntersWithin(enterSecond, found)) return found;
        if (!rightFirst) {
            const double d = second->Search(ray, triangle);
            return d >= 0.0 ? d : found;
        }
        ray->nearestDistance = std::nextafter(found, INFINITY);
        const double d = second->Search(ray, triangle);
        if (d >= 0.0) return d;
        ray->nearestDistance = found;
        return found;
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
