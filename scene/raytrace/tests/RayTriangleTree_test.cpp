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
    for (int k = 0; k < 3000; ++k) {
        RayTraceRay ray;
        ray.origin = point();
        GLVECTOR d = point();
        NormalizeGLVector(&d);
        ray.direction = d;
        ray.nearestDistance = 100000.0;
        RayTraceRay brute = ray;
        double best = -1.0;
        int bestIndex = -1;
        for (int i = 0; i < t.list.GetSize(); ++i) {
            RayTraceRay probe = brute;
            double s = t.list[i]->Intersect(&probe);
            if (s > 0.0 && (bestIndex < 0 || s < best)) {
                best = s;
                bestIndex = i;
            }
        }
        const RayTriangle* hit = nullptr;
        double d2 = tree.Intersect(&ray, &hit);
        if (bestIndex < 0) {
            EXPECT_EQ(-1.0, d2);
            EXPECT_EQ(nullptr, hit);
            continue;
        }
        ++hits;
        EXPECT_EQ(best, d2);
        EXPECT_EQ(best, ray.nearestDistance);
        EXPECT_EQ(t.list[bestIndex], hit);
    }
    EXPECT_GT(hits, 100);  // the random scene is dense enough to matter
}
