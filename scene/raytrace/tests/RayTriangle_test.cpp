/*
 * Checks a single triangle on its own: its set-up, the ray test and the record of a hit. Intersect
 * answers the distance or -1 and leaves its weights in the ray's candidate fields, while GetHit
 * reads the nearest fields, so a caller has to copy the weights across between the two calls.
 */
#include "scene/RayTriangle.h"

#include <cmath>

#include <gtest/gtest.h>

namespace {

// The first two colours differ only in alpha, so a mix-up of ambient and diffuse shows up there
// alone.
const GLCOLOR kColour{0.1, 0.2, 0.3, 1.0};
const GLCOLOR kSecond{0.1, 0.2, 0.3, 0.4};
const GLCOLOR kThird{0.5, 0.6, 0.7, 1.0};

// Each corner normal lies along a different axis, so in an interpolated normal z carries w0, x
// carries w1 and y carries w2.
RayTriangle UnitTriangle() {
    RayTriangle t;
    t.Set({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 0, 0}, {0, 1, 0}, &kColour, &kSecond, &kThird, 15.0);
    return t;
}

RayTraceRay Down(double x, double y, double z) {
    RayTraceRay ray;
    ray.origin = {x, y, z};
    ray.direction = {0, 0, -1};
    ray.nearestDistance = 100000.0;
    return ray;
}

}  // namespace

TEST(RayTriangle, SetComputesNormalAndArea) {
    RayTriangle t = UnitTriangle();
    EXPECT_EQ(0.5, t.area);
    EXPECT_EQ(1.0, t.normal.z);
    EXPECT_EQ(0, t.textured);
    // A triangle without area has no normal and is never hit.
    RayTriangle flat;
    flat.Set({0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {0, 0, 1}, {0, 0, 1}, {0, 0, 1}, &kColour, &kSecond, &kThird, 1);
    EXPECT_EQ(0.0, flat.area);
    EXPECT_EQ(0.0, flat.normal.x + flat.normal.y + flat.normal.z);
    // Aimed at a point on the line the corners share, so the miss comes from the missing area and
    // not from the aim.
    RayTraceRay ray = Down(0.5, 0, 1);
    EXPECT_EQ(-1.0, flat.Intersect(&ray));
}

TEST(RayTriangle, HitsAndMisses) {
    RayTriangle t = UnitTriangle();
    RayTraceRay ray = Down(0.25, 0.25, 1);
    EXPECT_DOUBLE_EQ(1.0, t.Intersect(&ray));
    EXPECT_DOUBLE_EQ(0.25, ray.candidateW1);
    EXPECT_DOUBLE_EQ(0.25, ray.candidateW2);  // so w0 = 0.5

    // Each ray breaks one condition. The first meets the plane at w1 = w2 = 0.75, which leaves w0
    // = -0.5.
    struct Miss {
        const char* what;
        RayTraceRay ray;
    } misses[] = {
        {"outside the edge", Down(0.75, 0.75, 1)},
        {"beyond the distance limit", [] {
             RayTraceRay r = Down(0.25, 0.25, 1);
             r.nearestDistance = 0.5;
             return r;
         }()},
        {"nearer than 1e-6", Down(0.25, 0.25, 1e-7)},
        {"behind the origin", Down(0.25, 0.25, -1)},
        {"parallel", [] {
             RayTraceRay r = Down(0.25, 0.25, 1);
             r.direction = {1, 0, 0};
             return r;
         }()},
    };
    for (Miss& m : misses) {
        // No hit inside a triangle has a negative weight, so -3 still standing afterwards proves
        // that a miss writes no candidate.
        m.ray.candidateW1 = m.ray.candidateW2 = -3.0;
        EXPECT_EQ(-1.0, t.Intersect(&m.ray)) << m.what;
        EXPECT_EQ(-3.0, m.ray.candidateW1) << m.what;
    }
    // The back face is hit as well.
    RayTraceRay up = Down(0.25, 0.25, -1);
    up.direction = {0, 0, 1};
    EXPECT_DOUBLE_EQ(1.0, t.Intersect(&up));
}

TEST(RayTriangle, HitInterpolatesNormalsAndTextureCoordinates) {
    RayTriangle t = UnitTriangle();
    RayTraceRay ray = Down(0.25, 0.25, 1);
    // Accepts the candidate by hand, as a search over several triangles does for its nearest hit.
    ray.nearestDistance = t.Intersect(&ray);
    ray.nearestW1 = ray.candidateW1;
    ray.nearestW2 = ray.candidateW2;
    RayHitRecord hit;
    t.GetHit(&ray, &hit);
    EXPECT_DOUBLE_EQ(0.25, hit.point.x);
    EXPECT_DOUBLE_EQ(0.0, hit.point.z);
    // 0.5 (0, 0, 1) + 0.25 (1, 0, 0) + 0.25 (0, 1, 0), normalised.
    double l = std::sqrt(0.25 + 0.0625 + 0.0625);
    EXPECT_NEAR(0.25 / l, hit.normal.x, 1e-15);
    EXPECT_NEAR(0.25 / l, hit.normal.y, 1e-15);
    EXPECT_NEAR(0.5 / l, hit.normal.z, 1e-15);
    EXPECT_EQ(0.3, hit.ambient.blue);
    EXPECT_EQ(1.0, hit.ambient.alpha);
    EXPECT_EQ(0.4, hit.diffuse.alpha);
    EXPECT_EQ(0.7, hit.specular.blue);
    EXPECT_EQ(15.0, hit.shininess);

    // Textured: (u, v) interpolated, the colours not written.
    const double uv0[2] = {0, 0}, uv1[2] = {1, 0}, uv2[2] = {0, 1};
    t.SetTextured({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, 0, 1}, {0, 0, 1}, uv0, uv1, uv2, &kColour,
                  &kSecond, &kThird, 15.0);
    RayHitRecord textured;
    // Weights set without a new Intersect: w0 = 0.25, so u = 0.25 * 1 and v = 0.5 * 1.
    ray.nearestW1 = 0.25;
    ray.nearestW2 = 0.5;
    t.GetHit(&ray, &textured);
    EXPECT_DOUBLE_EQ(0.25, textured.u);
    EXPECT_DOUBLE_EQ(0.5, textured.v);
    // The record is fresh, so zero means ambient was left alone; specular is still filled in for a
    // textured triangle.
    EXPECT_EQ(0.0, textured.ambient.red);
    EXPECT_EQ(0.7, textured.specular.blue);
    // At the third corner exactly (w2 = 1) its own normal and pair.
    ray.nearestW1 = 0.0;
    ray.nearestW2 = 1.0;
    t.GetHit(&ray, &textured);
    EXPECT_EQ(0.0, textured.u);
    EXPECT_EQ(1.0, textured.v);
}
