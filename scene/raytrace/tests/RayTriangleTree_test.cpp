#include "scene/RayTriangleTree.h"

#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include <gtest/gtest.h>

namespace {

const GLCOLOR kWhite{1, 1, 1, 1};

// Triangles that the caller owns, as a mesh keeps them.
struct Triangles {
    std::vector<std::unique_ptr<RayTriangle>> owned;
    MyArray<RayTriangle*> list;

    // A small triangle across the z axis at height z, shifted by (dx, dy).
    RayTriangle* Add(double z, double dx = 0, double dy = 0, double size = 1) {
        auto t = std::make_unique<RayTriangle>();
        GLVECTOR n{0, 0, 1};
        t->Set({dx - size, dy - size, z}, {dx + size, dy - size, z}, {dx, dy + size, z}, n, n, n, &kWhite, &kWhite,
               &kWhite, 0);
        list.Add(t.get());
        owned.push_back(std::move(t));
        return list[list.GetSize() - 1];
    }
    void Add(GLVECTOR a, GLVECTOR b, GLVECTOR c) {
        auto t = std::make_unique<RayTriangle>();
        GLVECTOR n{0, 0, 1};
        t->Set(a, b, c, n, n, n, &kWhite, &kWhite, &kWhite, 0);
        list.Add(t.get());
        owned.push_back(std::move(t));
    }
};

RayTraceRay Down(double x, double y) {
    RayTraceRay ray;
    ray.origin = {x, y, 10};
    ray.direction = {0, 0, -1};
    ray.nearestDistance = 100000.0;
    return ray;
}

}  // namespace

TEST(RayTriangleTree, SplitsInListOrderAboveTheLeafSize) {
    Triangles eight;
    for (int k = 0; k < 8; ++k) eight.Add(k);
    RayTriangleTree leaf(eight.list, 8);
    EXPECT_EQ(nullptr, leaf.Left());
    EXPECT_EQ(8, leaf.Triangles().GetSize());
    // The sphere surrounds the box of all corners: (-1, -1, 0) to (1, 1, 7).
    EXPECT_DOUBLE_EQ(3.5, leaf.Bounds().centre.z);
    EXPECT_DOUBLE_EQ(std::sqrt(1 + 1 + 3.5 * 3.5), leaf.Bounds().radius);

    Triangles nine;
    for (int k = 0; k < 9; ++k) nine.Add(k);
    RayTriangleTree root(nine.list, 8);
    ASSERT_NE(nullptr, root.Left());
    EXPECT_EQ(0, root.Triangles().GetSize());
    EXPECT_EQ(4, root.Left()->Triangles().GetSize());
    EXPECT_EQ(5, root.Right()->Triangles().GetSize());
    EXPECT_EQ(nine.list[0], root.Left()->Triangles()[0]);
    EXPECT_EQ(nine.list[4], root.Right()->Triangles()[0]);
    EXPECT_DOUBLE_EQ(4.0, root.Bounds().centre.z);
}

TEST(RayTriangleTree, NearestHitWhicheverLeafComesFirst) {
    for (bool nearFirst : {true, false}) {
        Triangles t;
        // Distances 3 and 5 from z = 10, in different leaves of size 1.
        RayTriangle* near = nullptr;
        if (nearFirst) near = t.Add(7);
        t.Add(5);
        if (!nearFirst) near = t.Add(7);
        RayTriangleTree tree(t.list, 1);
        RayTraceRay ray = Down(0.1, 0.2);
        const RayTriangle* hit = nullptr;
        EXPECT_DOUBLE_EQ(3.0, tree.Intersect(&ray, &hit)) << nearFirst;
        EXPECT_EQ(near, hit);
        EXPECT_DOUBLE_EQ(3.0, ray.nearestDistance);
        RayHitRecord record;
        RayTriangleTree::GetHit(&ray, &record, hit);
        EXPECT_DOUBLE_EQ(7.0, record.point.z);
        EXPECT_DOUBLE_EQ(0.2, record.point.y);

        // A limit below every hit: nothing, and the ray stays as it was.
        RayTraceRay limited = Down(0.1, 0.2);
        limited.nearestDistance = 2.0;
        limited.nearestW1 = limited.nearestW2 = 0.125;
        const RayTriangle* none = nullptr;
        EXPECT_EQ(-1.0, tree.Intersect(&limited, &none));
        EXPECT_EQ(nullptr, none);
        EXPECT_EQ(2.0, limited.nearestDistance);
        EXPECT_EQ(0.125, limited.nearestW1);
    }
    // GetHit of no triangle writes nothing.
    RayHitRecord untouched;
    RayTraceRay ray = Down(0, 0);
    RayTriangleTree::GetHit(&ray, &untouched, nullptr);
    EXPECT_EQ(0.0, untouched.point.z);
}

TEST(RayTriangleTree, EmptyListIsALeafAroundTheOrigin) {
    MyArray<RayTriangle*> none;
    RayTriangleTree tree(none, 8);
    EXPECT_EQ(1.0, tree.Bounds().radius);
    EXPECT_EQ(0.0, tree.Bounds().centre.x);
    RayTraceRay ray = Down(0, 0);
    const RayTriangle* hit = nullptr;
    EXPECT_EQ(-1.0, tree.Intersect(&ray, &hit));
}

namespace {

// The nearest hit over the whole list (the first one on ties), as the
// tracer searches a mesh without a tree; -1 without a hit.
int BruteForceNearest(const Triangles& t, const RayTraceRay& ray, double* best) {
    int bestIndex = -1;
    *best = -1.0;
    for (int i = 0; i < t.list.GetSize(); ++i) {
        RayTraceRay probe = ray;
        double s = t.list[i]->Intersect(&probe);
        if (s > 0.0 && (bestIndex < 0 || s < *best)) {
            *best = s;
            bestIndex = i;
        }
    }
    return bestIndex;
}

// The tree finds the brute-force hit (distance, triangle, weights) or none,
// and says whether there is any hit; returns whether the ray hit.
bool ExpectTreeAgrees(const Triangles& t, const RayTriangleTree& tree, const RayTraceRay& start, const char* what) {
    double best;
    const int bestIndex = BruteForceNearest(t, start, &best);
    RayTraceRay any = start;
    EXPECT_EQ(bestIndex >= 0, tree.HitsAny(&any)) << what << " " << start.origin.x << "," << start.origin.y << "," << start.origin.z << " d " << start.direction.x << "," << start.direction.y << "," << start.direction.z;
    EXPECT_EQ(start.nearestDistance, any.nearestDistance) << what;
    RayTraceRay ray = start;
    const RayTriangle* hit = nullptr;
    double d = tree.Intersect(&ray, &hit);
    // Without the test of the tree's own box, the same answers.
    RayTraceRay below = start;
    const RayTriangle* belowHit = nullptr;
    EXPECT_EQ(d, tree.Search(&below, &belowHit)) << what;
    EXPECT_EQ(hit, belowHit) << what;
    RayTraceRay anyBelow = start;
    EXPECT_EQ(bestIndex >= 0, tree.HitsBelow(&anyBelow)) << what;
    if (bestIndex < 0) {
        EXPECT_EQ(-1.0, d) << what;
        EXPECT_EQ(nullptr, hit) << what;
        return false;
    }
    RayTraceRay own = start;
    t.list[bestIndex]->Intersect(&own);
    EXPECT_EQ(best, d) << what;
    EXPECT_EQ(best, ray.nearestDistance) << what;
    EXPECT_EQ(t.list[bestIndex], hit) << what << " " << start.origin.x << "," << start.origin.y << "," << start.origin.z << " d " << std::hexfloat << start.direction.x << "," << start.direction.y << "," << start.direction.z << " idx " << bestIndex << " t " << best;
    EXPECT_EQ(own.candidateW1, ray.nearestW1) << what;
    EXPECT_EQ(own.candidateW2, ray.nearestW2) << what;
    return true;
}

RayTraceRay RayFromTo(GLVECTOR from, GLVECTOR to) {
    RayTraceRay ray;
    ray.origin = from;
    GLVECTOR d{to.x - from.x, to.y - from.y, to.z - from.z};
    NormalizeGLVector(&d);
    ray.direction = d;
    ray.nearestDistance = 100000.0;
    return ray;
}

}  // namespace

TEST(RayTriangleTree, AgreesWithABruteForceSearchOnRandomRays) {
    std::mt19937 random(90);
    std::uniform_real_distribution<double> coordinate(-5.0, 5.0);
    auto point = [&] { return GLVECTOR{coordinate(random), coordinate(random), coordinate(random)}; };
    Triangles t;
    for (int k = 0; k < 300; ++k) {
        // Small triangles scattered through a cube, in no spatial order.
        GLVECTOR c = point();
        t.Add(c, {c.x + coordinate(random) / 5, c.y + coordinate(random) / 5, c.z + coordinate(random) / 5},
              {c.x + coordinate(random) / 5, c.y + coordinate(random) / 5, c.z + coordinate(random) / 5});
    }
    RayTriangleTree tree(t.list, 8);
    int hits = 0;
    for (int k = 0; k < 3000; ++k) hits += ExpectTreeAgrees(t, tree, RayFromTo(point(), point()), "random");
    EXPECT_GT(hits, 100);  // the random scene is dense enough to matter
}

TEST(RayTriangleTree, AgreesWithABruteForceSearchOnCornersEdgesAndTies) {
    // The bounds pass through the meshes' own corners, a flat mesh has a box
    // of no thickness, and coincident faces tie: the tree must still find
    // exactly what the whole list finds.
    Triangles grid;  // a flat 4 x 4 grid of squares at z = 0, two triangles each
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            GLVECTOR a{double(i), double(j), 0}, b{i + 1.0, double(j), 0}, c{i + 1.0, j + 1.0, 0},
                d{double(i), j + 1.0, 0};
            grid.Add(a, b, c);
            grid.Add(a, c, d);
        }
    Triangles boxes;  // a unit box, then the same box again (ties), then a box on top
    for (double lift : {0.0, 0.0, 1.0}) {
        GLVECTOR c[8];
        for (int k = 0; k < 8; ++k) c[k] = {double(k & 1), double((k >> 1) & 1), ((k >> 2) & 1) + lift};
        const int faces[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 6, 7, 3}, {1, 3, 7, 5}, {0, 4, 6, 2}};
        for (const auto& f : faces) {
            boxes.Add(c[f[0]], c[f[1]], c[f[2]]);
            boxes.Add(c[f[0]], c[f[2]], c[f[3]]);
        }
    }
    struct Case {
        const char* what;
        const Triangles* mesh;
        std::vector<GLVECTOR> origins;
        bool hits;  // whether some rays hit (none edge-on)
        std::vector<GLVECTOR> targets;
    } cases[] = {
        {"grid from above", &grid, {{2.0, 2.0, 5.0}, {-3.0, 1.0, 2.0}, {4.0, 4.0, 3.0}}, true, {}},
        {"grid edge-on", &grid, {{-1.0, 2.0, 0.0}, {2.0, -1.0, 0.0}}, false, {}},
        {"boxes from outside", &boxes, {{3.0, 3.0, 4.0}, {0.5, 0.5, 5.0}, {-2.0, 0.5, 1.0}}, true, {}},
        {"boxes from inside", &boxes, {{0.5, 0.5, 0.5}, {0.25, 0.75, 1.5}, {1.0, 1.0, 1.0}}, true, {}},
    };
    for (Case& c : cases) {
        // Aim at every corner, every edge's middle and every face's centre of
        // the unit grid through the meshes, and straight along the axes.
        for (int i = -1; i <= 8; ++i)
            for (int j = -1; j <= 8; ++j)
                for (int k = 0; k <= 4; ++k) c.targets.push_back({i / 2.0, j / 2.0, k / 2.0});
        RayTriangleTree tree(c.mesh->list, 8);
        int hits = 0;
        for (const GLVECTOR& o : c.origins) {
            for (const GLVECTOR& to : c.targets)
                if (to.x != o.x || to.y != o.y || to.z != o.z) hits += ExpectTreeAgrees(*c.mesh, tree, RayFromTo(o, to), c.what);
            for (GLVECTOR axis : {GLVECTOR{1, 0, 0}, GLVECTOR{-1, 0, 0}, GLVECTOR{0, 1, 0}, GLVECTOR{0, -1, 0},
                                  GLVECTOR{0, 0, 1}, GLVECTOR{0, 0, -1}})
                hits += ExpectTreeAgrees(*c.mesh, tree, RayFromTo(o, {o.x + axis.x, o.y + axis.y, o.z + axis.z}),
                                         c.what);
        }
        if (c.hits)
            EXPECT_GT(hits, 20) << c.what;
        else
            EXPECT_EQ(0, hits) << c.what;
    }
}
