#include "scene/RaySphere.h"

#include <cmath>

#include <gtest/gtest.h>

#include "TestRay.h"

namespace {

using raytrace_test::Ray;

void ExpectVector(GLVECTOR expected, GLVECTOR actual) {
    EXPECT_NEAR(expected.x, actual.x, 1e-12);
    EXPECT_NEAR(expected.y, actual.y, 1e-12);
    EXPECT_NEAR(expected.z, actual.z, 1e-12);
}

GLMATRIX Rotation(double angle, double tx, double ty, double tz) {
    // About z by angle, then translated.
    double c = std::cos(angle), s = std::sin(angle);
    return {{c, s, 0, 0, -s, c, 0, 0, 0, 0, 1, 0, tx, ty, tz, 1}};
}

}  // namespace

TEST(RaySphere, HitsOfTheUnitSphere) {
    struct Case {
        GLVECTOR origin, direction;
        double distance;
        int inside;
        GLVECTOR point;
    } cases[] = {
        {{0, 0, -5}, {0, 0, 1}, 4.0, 1, {0, 0, -1}},  // from outside: the near root
        {{0, 0, 0}, {0, 0, 1}, 1.0, 1, {0, 0, 1}},    // from the centre: the far root
        {{0, 0, 5}, {0, 0, 1}, -4.0, 0, {}},          // the sphere lies behind the origin
    };
    RaySphere sphere;
    sphere.SetSphere({0, 0, 0}, 1.0);
    for (const Case& c : cases) {
        RayTraceRay ray = Ray(c.origin, c.direction);
        int inside = -7;
        double d = sphere.Intersect(&ray, &inside);
        EXPECT_DOUBLE_EQ(c.distance, d);
        EXPECT_EQ(c.inside, inside);
        if (d > 0) {
            ray.nearestDistance = d;
            RayHitRecord hit;
            hit.u = hit.v = 9.0;
            sphere.GetHit(&ray, &hit);
            ExpectVector(c.point, hit.point);
            ExpectVector(c.point, hit.normal);  // the unit sphere's normal is its point
            EXPECT_EQ(0.0, hit.u);
            EXPECT_EQ(0.0, hit.v);
        }
    }
    // A ray passing beside it, and one that only touches it, miss.
    RayTraceRay beside = Ray({2, 0, -5}, {0, 0, 1});
    EXPECT_EQ(-1.0, sphere.Intersect(&beside));
    RayTraceRay touching = Ray({1, 0, -5}, {0, 0, 1});
    EXPECT_EQ(-1.0, sphere.Intersect(&touching));
}

TEST(RaySphere, NormalOfALargerSphereIsScaledByItsInverseRadius) {
    RaySphere sphere;
    sphere.SetSphere({1, 2, 3}, 2.0);
    RayTraceRay ray = Ray({1, 2, -10}, {0, 0, 1});
    ray.nearestDistance = sphere.Intersect(&ray);
    EXPECT_DOUBLE_EQ(11.0, ray.nearestDistance);
    RayHitRecord hit;
    sphere.GetHit(&ray, &hit);
    ExpectVector({1, 2, 1}, hit.point);
    ExpectVector({0, 0, -1}, hit.normal);
    // A radius of 0 or below gives no inverse radius.
    sphere.SetSphere({0, 0, 0}, 0.0);
    EXPECT_EQ(0.0, sphere.inverseRadius);
}

TEST(RaySphere, EllipsoidHitsAlongItsAxes) {
    RaySphere ellipsoid;
    GLMATRIX identity;
    SetGLIdentity(&identity);
    ellipsoid.SetEllipsoid(identity, {2, 1, 1});
    RayTraceRay ray = Ray({-5, 0, 0}, {1, 0, 0});
    int inside = -7;
    ray.nearestDistance = ellipsoid.Intersect(&ray, &inside);
    EXPECT_DOUBLE_EQ(3.0, ray.nearestDistance);
    EXPECT_EQ(-7, inside);  // ellipsoids leave it alone
    RayHitRecord hit;
    ellipsoid.GetHit(&ray, &hit);
    ExpectVector({-2, 0, 0}, hit.point);
    ExpectVector({-1, 0, 0}, hit.normal);

    // Turned a quarter about z and moved: the long axis now runs along y.
    ellipsoid.SetEllipsoid(Rotation(M_PI / 2, 1, 1, 0), {2, 1, 1});
    RayTraceRay along = Ray({1, -9, 0}, {0, 1, 0});
    EXPECT_NEAR(8.0, ellipsoid.Intersect(&along), 1e-12);
    RayTraceRay across = Ray({-9, 1, 0}, {1, 0, 0});
    along.nearestDistance = ellipsoid.Intersect(&across);
    EXPECT_NEAR(9.0, along.nearestDistance, 1e-12);
    // A slanted hit: the normal is the gradient of the surface, unit length.
    RayTraceRay slanted = Ray({1 + 0.5, -9, 0}, {0, 1, 0});
    slanted.nearestDistance = ellipsoid.Intersect(&slanted);
    ellipsoid.GetHit(&slanted, &hit);
    double py = hit.point.y - 1, px = hit.point.x - 1;
    EXPECT_NEAR(1.0, py * py / 4 + px * px, 1e-12);
    GLVECTOR gradient = {2 * px, py / 2, 0};
    double l = std::hypot(gradient.x, gradient.y);
    ExpectVector({gradient.x / l, gradient.y / l, 0}, hit.normal);
}

TEST(RaySphere, NearestOfSeveralSpheres) {
    RaySphere near, far, behind;
    near.SetSphere({0, 0, 2}, 1.0);
    far.SetSphere({0, 0, 6}, 1.0);
    behind.SetSphere({0, 0, -6}, 1.0);
    MyArray<RaySphere*> list;
    for (RaySphere* s : {&far, &behind, &near}) list.Add(s);
    RayTraceRay ray = Ray({0, 0, -2}, {0, 0, 1});
    EXPECT_DOUBLE_EQ(3.0, IntersectRaySpheres(list, &ray));
    EXPECT_EQ(2, ray.primitiveIndex);
    EXPECT_DOUBLE_EQ(3.0, ray.nearestDistance);
    RayHitRecord hit;
    list[ray.primitiveIndex]->GetHit(&ray, &hit);
    ExpectVector({0, 0, 1}, hit.point);
    // A limit before every sphere: nothing, the ray unchanged.
    RayTraceRay limited = Ray({0, 0, -2}, {0, 0, 1});
    limited.nearestDistance = 2.5;
    EXPECT_EQ(-1.0, IntersectRaySpheres(list, &limited));
    EXPECT_EQ(-1, limited.primitiveIndex);
    EXPECT_EQ(2.5, limited.nearestDistance);
}
