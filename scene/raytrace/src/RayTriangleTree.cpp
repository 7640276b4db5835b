#include "scene/RayTriangleTree.h"

#include <algorithm>
#include <cmath>

#include "RayVector.h"

using namespace ray_vector;

namespace {

// Rounding allowance of the culling by distance, relative to the sizes in
// the test: a mesh's own corners lie on its bounds.
constexpr double kRayTreeCullMargin = 1e-6;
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
    boxPadding = kRayTreeBoxPadding * (1.0 + size);
    if (left) {
        left->sameBounds = left->SameBoundsAs(*this);
        right->sameBounds = right->SameBoundsAs(*this);
    }
}

bool RayTriangleTree::SameBoundsAs(const RayTriangleTree& other) const {
    auto same = [](const GLVECTOR& a, const GLVECTOR& b) { return a.x == b.x && a.y == b.y && a.z == b.z; };
    return same(boxMin, other.boxMin) && same(boxMax, other.boxMax) && boxPadding == other.boxPadding;
}

bool RayTriangleTree::Reaches(Query& query) const {
    const RayTraceRay& ray = *query.ray;
    GLVECTOR d = Sub(ray.origin, sphere.centre);
    double b = Dot(ray.direction, d);
    double dd = Dot(d, d);
    double c = dd - sphere.radiusSquared;
    // The discriminant with an allowance for its rounding, so that a ray
    // grazing the sphere where a mesh's outermost corner touches it still
    // reaches the corner.
    double allowance = kRayTreeCullMargin * (dd + sphere.radiusSquared);
    double disc = b * b - c + allowance;
    if (disc <= 0.0) return false;
    // The sphere lies behind an origin outside it when its centre does.
    if (b > 0.0 && c > allowance) return false;
    // A ray that enters the sphere (at -b - sqrt(disc)) beyond its nearest
    // hit so far finds nothing nearer inside; compared without the root.
    double beyond = -b - (ray.nearestDistance + kRayTreeCullMargin * (sphere.radius + std::fabs(b)));
    if (beyond > 0.0 && beyond * beyond > disc) return false;

    // The box, padded for rounding, is tighter than the sphere around it
    // (flat meshes above all). Slabs in the ray's inverse direction,
    // worked out at the first box of a search.
    if (!query.inverseReady) {
        for (int k = 0; k < 3; ++k) {
            double v = (&ray.direction.x)[k];
            query.inverse[k] = v != 0.0 ? 1.0 / v : 0.0;
        }
        query.inverseReady = true;
    }
    double enter = -HUGE_VAL, leave = HUGE_VAL;
    for (int k = 0; k < 3; ++k) {
        double o = (&ray.origin.x)[k];
        double lo = (&boxMin.x)[k] - boxPadding, hi = (&boxMax.x)[k] + boxPadding;
        if ((&ray.direction.x)[k] == 0.0) {
            if (!(o >= lo && o <= hi)) return false;
            continue;
        }
        double t1 = (lo - o) * query.inverse[k], t2 = (hi - o) * query.inverse[k];
        if (t1 > t2) std::swap(t1, t2);
        enter = std::max(enter, t1);
        leave = std::min(leave, t2);
    }
    return enter <= leave && leave >= 0.0 &&
           enter - ray.nearestDistance <= kRayTreeCullMargin * (1.0 + std::fabs(enter));
}

double RayTriangleTree::Intersect(RayTraceRay* ray, const RayTriangle** triangle) const {
    Query query{ray};
    if (!Reaches(query)) return -1.0;
    return Search(query, triangle);
}

double RayTriangleTree::Search(Query& query, const RayTriangle** triangle) const {
    RayTraceRay* ray = query.ray;
    if (left) {
        // The left side first, so that of equally near hits the one earlier
        // in the list wins, as in a search of the whole list. A child with
        // this node's bounds gives this node's answer while the ray's limit
        // is the one this node was tested with.
        const double limit = ray->nearestDistance;
        double d1 = left->sameBounds || left->Reaches(query) ? left->Search(query, triangle) : -1.0;
        bool rightSame = right->sameBounds && ray->nearestDistance == limit;
        double d2 = rightSame || right->Reaches(query) ? right->Search(query, triangle) : -1.0;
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

bool RayTriangleTree::HitsAny(RayTraceRay* ray) const {
    Query query{ray};
    return Reaches(query) && HitsBelow(query);
}

bool RayTriangleTree::HitsBelow(Query& query) const {
    if (left) {
        // The limit stays, so a child with this node's bounds is reached.
        return ((left->sameBounds || left->Reaches(query)) && left->HitsBelow(query)) ||
               ((right->sameBounds || right->Reaches(query)) && right->HitsBelow(query));
    }
    RayTraceRay* ray = query.ray;
    for (int k = 0; k < triangles.GetSize(); ++k) {
        double s = triangles[k]->Intersect(ray);
        if (s > 0.0 && s < ray->nearestDistance) return true;
    }
    return false;
}

void RayTriangleTree::GetHit(const RayTraceRay* ray, RayHitRecord* hit, const RayTriangle* triangle) {
    if (triangle) triangle->GetHit(ray, hit);
}
