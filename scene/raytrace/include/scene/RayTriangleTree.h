// A tree of bounding spheres and boxes over a mesh's ray triangles, two
// children per inner node: a ray that misses a node's box skips every
// triangle below it. Built once before tracing, then only read (by many
// threads at once).
#pragma once

#include "foundation/MyArray.h"
#include "scene/RaySphere.h"
#include "scene/RayTriangle.h"

class RayTriangleTree {
public:
    // Leaves hold at most leafSize triangles; a larger list is split in
    // list order, the first half (rounded down) to the left. The triangles
    // are not owned.
    RayTriangleTree(const MyArray<RayTriangle*>& triangles, int leafSize);
    ~RayTriangleTree();
    RayTriangleTree(const RayTriangleTree&) = delete;
    RayTriangleTree& operator=(const RayTriangleTree&) = delete;

    // Distance of the nearest hit within the ray's distance limit, or -1.
    // A hit lowers the limit to it, sets the ray's nearest weights and
    // *triangle; a miss leaves the ray's limit and nearest weights alone.
    double Intersect(RayTraceRay* ray, const RayTriangle** triangle) const;
    // Whether the ray hits any triangle within its distance limit, as
    // Intersect would find one; stops at the first. The limit stays.
    bool HitsAny(RayTraceRay* ray) const;
    // Intersect and HitsAny without the test of the tree's own box, for a
    // ray already known to reach it (GetPaddedBox). The answers are the same
    // for any ray: the box tests only save work.
    double Search(RayTraceRay* ray, const RayTriangle** triangle) const;
    bool HitsBelow(RayTraceRay* ray) const;
    // The triangle's hit description; nothing for a null triangle.
    static void GetHit(const RayTraceRay* ray, RayHitRecord* hit, const RayTriangle* triangle);

    const RayTriangleTree* Left() const { return left; }
    const RayTriangleTree* Right() const { return right; }
    const MyArray<RayTriangle*>& Triangles() const { return triangles; }
    const RaySphere& Bounds() const { return sphere; }
    // The box the tree's test starts with: its triangles' bounds grown for
    // rounding, so that every hit the tree finds lies in it. False for a
    // tree without triangles.
    bool GetPaddedBox(double low[3], double high[3]) const;

private:
    RayTriangleTree(const RayTriangle* const* list, int n, int leafSize);
    void Build(const RayTriangle* const* list, int n);
    // Whether the ray meets the node's box (padded for rounding) in front of
    // its origin, entering it no farther than the ray's distance limit. The
    // box lies within the sphere, so it is the tighter test. Keeps the
    // direction's inverse in the ray.
    bool Reaches(RayTraceRay& ray) const;
    // The same, with where the ray enters the box (meaningful where it
    // reaches it).
    bool Reaches(RayTraceRay& ray, double* enter) const;
    bool SameBoundsAs(const RayTriangleTree& other) const;

    RaySphere sphere;
    GLVECTOR boxMin{0.0, 0.0, 0.0};
    GLVECTOR boxMax{0.0, 0.0, 0.0};
    RayTriangleTree* left = nullptr;
    RayTriangleTree* right = nullptr;
    MyArray<RayTriangle*> triangles;
    int leafSize = 8;
    double paddedLow[3] = {0.0, 0.0, 0.0};   // the box grown for rounding
    double paddedHigh[3] = {0.0, 0.0, 0.0};
    bool sameBounds = false;  // the parent's padded box
};
