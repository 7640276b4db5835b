#include "scene/RayCylinder.h"

#include <cmath>

#include <gtest/gtest.h>

#include "TestRay.h"

namespace {

using raytrace_test::Ray;

RayCylinder Cylinder(GLMATRIX m, GLVECTOR sizes) {
    RayCylinder c;
    c.SetTransform(m, sizes);
    return c;
}

const GLMATRIX kIdentity{{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}};

}  // namespace

TEST(RayCylinder, HitsSideAndCaps) {
    RayCylinder c = Cylinder(kIdentity, {1, 1, 2});
    struct Case {
        const char* what;
        GLVECTOR origin, direction;
        int part;  // -1: a miss
        GLVECTOR point, normal;
    } cases[] = {
        {"along the axis onto the top cap", {0, 0, 5}, {0, 0, -1}, 2, {0, 0, 1}, {0, 0, 1}},
        {"along the axis onto the bottom cap", {0.5, 0.5, -5}, {0, 0, 1}, 1, {0.5, 0.5, -1}, {0, 0, -1}},
        {"along the axis beside the caps", {1.5, 0, 5}, {0, 0, -1}, -1, {}, {}},
        {"along the axis from inside", {0, 0, 0.5}, {0, 0, 1}, 2, {0, 0, 1}, {0, 0, 1}},
        {"side", {-5, 0, 0}, {1, 0, 0}, 0, {-1, 0, 0}, {-1, 0, 0}},
        {"top cap", {0.5, 0, 5}, {0.1, 0, -1}, 2, {0.9, 0, 1}, {0, 0, 1}},
        {"bottom cap", {0.5, 0, -5}, {0.1, 0, 1}, 1, {0.9, 0, -1}, {0, 0, -1}},
        {"beside", {-5, 2, 0}, {1, 0, 0}, -1, {}, {}},
        {"above the top", {-5, 0, 1.5}, {1, 0, 0}, -1, {}, {}},
        {"behind", {5, 0, 0}, {1, 0, 0}, -1, {}, {}},
    };
    for (const Case& k : cases) {
        RayTraceRay ray = Ray(k.origin, k.direction);
        double d = c.Intersect(&ray);
        if (k.part < 0) {
            EXPECT_EQ(-1.0, d) << k.what;
            continue;
        }
        ASSERT_GT(d, 0.0) << k.what;
        EXPECT_EQ(k.part, ray.hitPart) << k.what;
        RayHitRecord hit;
        c.GetHit(&ray, &hit);
        EXPECT_NEAR(k.point.x, hit.point.x, 1e-12) << k.what;
        EXPECT_NEAR(k.point.y, hit.point.y, 1e-12) << k.what;
        EXPECT_NEAR(k.point.z, hit.point.z, 1e-12) << k.what;
        EXPECT_NEAR(k.normal.x, hit.normal.x, 1e-12) << k.what;
        EXPECT_NEAR(k.normal.z, hit.normal.z, 1e-12) << k.what;
        // The distance is measured in world units along the ray.
        EXPECT_NEAR(std::hypot(hit.point.x - k.origin.x, hit.point.z - k.origin.z), d, 1e-12) << k.what;
    }
    RayTraceRay side = Ray({-5, 0, 0}, {1, 0, 0});
    EXPECT_DOUBLE_EQ(4.0, c.Intersect(&side));
}

TEST(RayCylinder, EllipticAndTurned) {
    // Radii 2 (x) and 1 (y), its axis turned onto world x, centred at (0, 0, 3).
    GLMATRIX m{{0, 0, -1, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 3, 1}};
    RayCylinder c = Cylinder(m, {2, 1, 4});
    // Down onto it from above: local x is world -z, radius 2.
    RayTraceRay ray = Ray({1, 0, 10}, {0, 0, -1});
    double d = c.Intersect(&ray);
    EXPECT_NEAR(5.0, d, 1e-12);
    RayHitRecord hit;
    c.GetHit(&ray, &hit);
    EXPECT_NEAR(5.0, hit.point.z, 1e-12);
    EXPECT_NEAR(1.0, hit.normal.z, 1e-12);
    // Along the axis (world x) onto the cap at x = -2, and slanted onto it.
    RayTraceRay along = Ray({-10, 0.2, 3}, {1, 0, 0});
    EXPECT_NEAR(8.0, c.Intersect(&along), 1e-12);
    EXPECT_EQ(1, along.hitPart);
    RayTraceRay besideAxis = Ray({-10, 0.2, 5.5}, {1, 0, 0});
    EXPECT_EQ(-1.0, c.Intersect(&besideAxis));
    RayTraceRay cap = Ray({-10, -0.6, 3}, {1, 0.1, 0});
    EXPECT_NEAR(8.0 * std::sqrt(1.01), c.Intersect(&cap), 1e-12);
    EXPECT_EQ(1, cap.hitPart);  // local z = -x
    c.GetHit(&cap, &hit);
    EXPECT_NEAR(-1.0, hit.normal.x, 1e-12);
    EXPECT_NEAR(0.2, hit.point.y, 1e-12);
}

TEST(RayCylinder, DistanceLimitHidesFartherSideHitsButNotACap) {
    RayCylinder c = Cylinder(kIdentity, {1, 1, 2});
    // Entering through the side, leaving through the top: only one side
    // root lies within the length, so the limit decides.
    RayTraceRay ray = Ray({-5, 0, 0.5 - 4.5}, {1, 0, 1});
    ray.nearestDistance = 1.0;
    EXPECT_EQ(-1.0, c.Intersect(&ray));
    ray.nearestDistance = 100000.0;
    double d = c.Intersect(&ray);
    EXPECT_GT(d, 0.0);
    EXPECT_EQ(0, ray.hitPart);
}

TEST(RayCylinder, NearestOfSeveralCylindersKeepsItsLocalValues) {
    GLMATRIX atX = kIdentity;
    atX.m[12] = 3;
    RayCylinder near = Cylinder(kIdentity, {1, 1, 2}), far = Cylinder(atX, {1, 1, 2});
    MyArray<RayCylinder*> list;
    list.Add(&near);
    list.Add(&far);
    // From the right: the cylinder at x = 3 is nearer, tested last.
    RayTraceRay ray = Ray({10, 0, 0.25}, {-1, 0, 0});
    EXPECT_DOUBLE_EQ(6.0, IntersectRayCylinders(list, &ray));
    EXPECT_EQ(1, ray.primitiveIndex);
    RayHitRecord hit;
    list[ray.primitiveIndex]->GetHit(&ray, &hit);
    EXPECT_NEAR(4.0, hit.point.x, 1e-12);
    EXPECT_NEAR(0.25, hit.point.z, 1e-12);
    // From the left the first one wins and its local values stay.
    RayTraceRay left = Ray({-10, 0, 0.25}, {1, 0, 0});
    EXPECT_DOUBLE_EQ(9.0, IntersectRayCylinders(list, &left));
    EXPECT_EQ(0, left.primitiveIndex);
    list[left.primitiveIndex]->GetHit(&left, &hit);
    EXPECT_NEAR(-1.0, hit.point.x, 1e-12);
    // A miss leaves the whole ray as it was.
    RayTraceRay miss = Ray({-10, 5, 0}, {1, 0, 0});
    miss.localDistance = 42.0;
    EXPECT_EQ(-1.0, IntersectRayCylinders(list, &miss));
    EXPECT_EQ(42.0, miss.localDistance);
    EXPECT_EQ(-1, miss.primitiveIndex);
}
