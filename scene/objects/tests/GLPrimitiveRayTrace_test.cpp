// The primitives for the ray tracer: exact cylinders and spheres hit where
// the analytic formulas say, their triangle forms differ from them only by
// the tessellation error, the shapes that must use triangles do, and the
// block is traced with its outer faces only.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "scene/GLCube.h"
#include "scene/GLCylinder.h"
#include "scene/GLScene.h"
#include "scene/GLSphere.h"
#include "scene/RayCylinder.h"
#include "scene/RaySphere.h"

namespace {

struct RayPrimitiveScene {
    RayPrimitiveScene() {
        root = new GLBasicObject(GLBasicObject::kFrame, &scene, nullptr);
        scene.SetRootFrame(root);
    }
    GLScene scene;
    GLBasicObject* root;
};

RayTraceRay MakePrimitiveRay(GLVECTOR origin, GLVECTOR direction) {
    RayTraceRay ray;
    ray.origin = origin;
    const double length =
        std::sqrt(direction.x * direction.x + direction.y * direction.y + direction.z * direction.z);
    ray.direction = {direction.x / length, direction.y / length, direction.z / length};
    ray.nearestDistance = 100000;
    return ray;
}

struct RayCase {
    GLVECTOR origin;     // relative to the object's position
    GLVECTOR direction;
    double distance;     // -1: a miss
    GLVECTOR normal;     // of the analytic shape at the hit
};

// Traces the cases through a collected mesh: the distance, and for hits the
// normal, the point and the prepared colours. tolerance 0 asks for the exact
// values (1e-9), else the distance may differ by that much and the normal
// is not compared.
void TraceCases(const GLMesh& mesh, const GLVECTOR& at, const RayCase* cases, int count, double tolerance) {
    for (int i = 0; i < count; ++i) {
        const RayCase& c = cases[i];
        SCOPED_TRACE(testing::Message() << "ray " << i);
        RayTraceRay ray = MakePrimitiveRay({at.x + c.origin.x, at.y + c.origin.y, at.z + c.origin.z}, c.direction);
        // The shadow test sees the shape the rays see, the ray's limit kept.
        RayTraceRay shadow = ray;
        EXPECT_EQ(c.distance >= 0, mesh.HitsRay(&shadow));
        EXPECT_EQ(ray.nearestDistance, shadow.nearestDistance);
        RayHitCell cell;
        const double d = mesh.IntersectRay(&ray, &cell);
        if (c.distance < 0) {
            EXPECT_EQ(-1.0, d);
            continue;
        }
        EXPECT_NEAR(c.distance, d, tolerance > 0 ? tolerance : 1e-9);
        EXPECT_DOUBLE_EQ(d, ray.nearestDistance);
        RayHitRecord hit;
        mesh.GetRayHit(&ray, &hit, &cell);
        EXPECT_NEAR(ray.origin.x + d * ray.direction.x, hit.point.x, 1e-9);
        EXPECT_NEAR(ray.origin.y + d * ray.direction.y, hit.point.y, 1e-9);
        EXPECT_NEAR(ray.origin.z + d * ray.direction.z, hit.point.z, 1e-9);
        if (tolerance == 0) {
            EXPECT_NEAR(c.normal.x, hit.normal.x, 1e-9);
            EXPECT_NEAR(c.normal.y, hit.normal.y, 1e-9);
            EXPECT_NEAR(c.normal.z, hit.normal.z, 1e-9);
            EXPECT_DOUBLE_EQ(mesh.RayData.RayDiffuse.red, hit.diffuse.red);
            EXPECT_DOUBLE_EQ(mesh.RayData.RayAmbient.green, hit.ambient.green);
            EXPECT_DOUBLE_EQ(mesh.GetShininessPower()->GetValue(), hit.shininess);
        }
    }
}

// The ray's hit on the ellipsoid of the radii around the origin: the near
// root of the quadratic along the unit direction, the unit gradient there.
RayCase EllipsoidCase(GLVECTOR origin, GLVECTOR direction, GLVECTOR radii) {
    const double length =
        std::sqrt(direction.x * direction.x + direction.y * direction.y + direction.z * direction.z);
    const double d[3] = {direction.x / length, direction.y / length, direction.z / length};
    const double o[3] = {origin.x, origin.y, origin.z};
    const double r[3] = {radii.x, radii.y, radii.z};
    double a = 0, b = 0, c = -1;
    for (int k = 0; k < 3; ++k) {
        a += d[k] * d[k] / (r[k] * r[k]);
        b += 2 * o[k] * d[k] / (r[k] * r[k]);
        c += o[k] * o[k] / (r[k] * r[k]);
    }
    const double disc = b * b - 4 * a * c;
    if (disc < 0) return {origin, direction, -1, {0, 0, 0}};
    const double t = (-b - std::sqrt(disc)) / (2 * a);
    double g[3], norm = 0;
    for (int k = 0; k < 3; ++k) {
        g[k] = (o[k] + t * d[k]) / (r[k] * r[k]);
        norm += g[k] * g[k];
    }
    norm = std::sqrt(norm);
    return {origin, direction, t, {g[0] / norm, g[1] / norm, g[2] / norm}};
}

}  // namespace

TEST(GLPrimitiveRayTraceTest, ExactCylinderMatchesTheFormulasAndItsTriangles) {
    RayPrimitiveScene s;
    const GLVECTOR at{1, 2, 3};
    // Radius 0.5 scaled to 1 along x, 0.5 along y; height 2 scaled to 3; the
    // side from z = 0 to 3 above the position.
    auto makeCylinder = [&](int textured) {
        auto* c = new GLCylinder(&s.scene, s.root);
        c->GetPosition().Set(at.x, at.y, at.z);
        c->GetMeshScale().Set(2, 1, 1.5);
        c->Height = 2;
        c->CenterInOrigin = 0;
        c->Accuracy = 64;
        c->Textured = textured;
        c->GetColorValue().SetValues(0.2, 0.4, 0.6, 1);
        return c;
    };
    const RayCase cases[] = {
        {{5, 0, 1}, {-1, 0, 0}, 4.0, {1, 0, 0}},
        {{0, 5, 1}, {0, -1, 0}, 4.5, {0, 1, 0}},
        {{-5, 0, 2.5}, {1, 0, 0}, 4.0, {-1, 0, 0}},
        {{0.2, 0.1, 10}, {0, 0, -1}, 7.0, {0, 0, 1}},
        {{0.2, 0.1, -10}, {0, 0, 1}, 10.0, {0, 0, -1}},
        {{1.5, 5, 1}, {0, -1, 0}, -1, {0, 0, 0}},
        {{0, 5, 3.5}, {0, -1, 0}, -1, {0, 0, 0}},
    };
    GLCylinder* exact = makeCylinder(0);
    ASSERT_EQ(1, exact->UsesExactRayShape());
    exact->CollectRayPrimitives(nullptr);
    ASSERT_EQ(1, exact->RayCylinders.GetCount());
    EXPECT_EQ(0, exact->RayData.RayTriangles.GetSize());
    // Without triangles there is no tree and no box: the tracer asks the
    // exact shape about every ray.
    exact->BuildRayTree();
    double low[3], high[3];
    EXPECT_FALSE(exact->GetRayBounds(low, high));
    TraceCases(*exact, at, cases, 7, 0);

    // The textured cylinder is traced through its 64-segment triangles: off
    // by at most the gap between the polygon and the circle.
    GLCylinder* triangles = makeCylinder(1);
    ASSERT_EQ(0, triangles->UsesExactRayShape());
    triangles->CollectRayPrimitives(nullptr);
    triangles->BuildRayTree();
    EXPECT_EQ(0, triangles->RayCylinders.GetCount());
    EXPECT_EQ(64 * 4 * 2 + 128, triangles->RayData.RayTriangles.GetSize());
    EXPECT_TRUE(triangles->GetRayBounds(low, high));
    TraceCases(*triangles, at, cases, 7, 1.0 * (1 - std::cos(M_PI / 64)) + 1e-9);

    exact->FreeRayTriangles();
    EXPECT_EQ(0, exact->RayCylinders.GetCount());
    RayTraceRay ray = MakePrimitiveRay({at.x + 5, at.y, at.z + 1}, {-1, 0, 0});
    RayHitCell cell;
    EXPECT_EQ(-1.0, exact->IntersectRay(&ray, &cell));
}

TEST(GLPrimitiveRayTraceTest, ExactSpheresAndEllipsoidsMatchTheFormulasAndTheirTriangles) {
    struct Scale {
        double x, y, z;
        int ellipsoid;
    };
    for (const Scale& scale : {Scale{1, 1, 1, 0}, Scale{1, 2, 1, 1}}) {
        SCOPED_TRACE(scale.ellipsoid ? "ellipsoid" : "sphere");
        RayPrimitiveScene s;
        const GLVECTOR at{-1, 0.5, 2};
        auto makeSphere = [&](int advanced) {
            auto* sphere = new GLSphere(&s.scene, s.root);
            sphere->GetPosition().Set(at.x, at.y, at.z);
            sphere->GetMeshScale().Set(scale.x, scale.y, scale.z);
            sphere->Accuracy = 80;
            sphere->SphereAdvanced = advanced;  // the full angles, through triangles
            return sphere;
        };
        const GLVECTOR radii{0.5 * scale.x, 0.5 * scale.y, 0.5 * scale.z};
        // Rays off the triangles' edges and corners (the triangle form would
        // meet them on an edge).
        const RayCase cases[] = {
            EllipsoidCase({0.013, 5, 0.021}, {0, -1, 0}, radii),
            EllipsoidCase({5, 0.2, 0.05}, {-1, 0, 0}, radii),
            EllipsoidCase({0.017, 0.011, -5}, {0, 0.1, 1}, radii),
            EllipsoidCase({0.6, 5, 0}, {0, -1, 0}, radii),
        };
        const double ry = radii.y;
        GLSphere* exact = makeSphere(0);
        ASSERT_EQ(1, exact->UsesExactRayShape());
        exact->CollectRayPrimitives(nullptr);
        ASSERT_EQ(1, exact->RaySpheres.GetCount());
        EXPECT_EQ(scale.ellipsoid, exact->RaySpheres[0]->ellipsoid);
        if (scale.ellipsoid) {
            EXPECT_DOUBLE_EQ(1.0, exact->RaySpheres[0]->radii.y);
            EXPECT_DOUBLE_EQ(0.5, exact->RaySpheres[0]->radii.x);
        } else {
            EXPECT_DOUBLE_EQ(0.5, exact->RaySpheres[0]->radius);
        }
        EXPECT_EQ(0, exact->RayData.RayTriangles.GetSize());
        exact->BuildRayTree();
        double low[3], high[3];
        EXPECT_FALSE(exact->GetRayBounds(low, high)) << "no tree, no box: every ray asks the exact shape";
        TraceCases(*exact, at, cases, 4, 0);

        GLSphere* triangles = makeSphere(1);
        ASSERT_EQ(0, triangles->UsesExactRayShape());
        triangles->CollectRayPrimitives(nullptr);
        triangles->BuildRayTree();
        EXPECT_EQ(0, triangles->RaySpheres.GetCount());
        EXPECT_EQ(80 * 80, triangles->RayData.RayTriangles.GetSize());
        EXPECT_TRUE(triangles->GetRayBounds(low, high));
        // The flat quads lie at most r sin^2(pi/m) inside the surface (r the
        // largest radius); oblique rays may see twice that.
        const double gap = std::max(0.5, ry) * std::pow(std::sin(M_PI / 80), 2);
        TraceCases(*triangles, at, cases, 4, 2 * gap + 1e-9);
    }
}

TEST(GLPrimitiveRayTraceTest, ShapesWithoutAnExactFormAreTracedAsTriangles) {
    RayPrimitiveScene s;
    auto cylinder = [&](double upper, int accuracy, int textured) {
        auto* c = new GLCylinder(&s.scene, s.root);
        c->UpperRadius = upper;
        c->Accuracy = accuracy;
        c->Textured = textured;
        return c;
    };
    for (GLCylinder* c : {cylinder(0.0, 16, 0), cylinder(0.5, 5, 0), cylinder(0.5, 16, 1)}) {
        EXPECT_EQ(0, c->UsesExactRayShape());
        c->CollectRayPrimitives(nullptr);
        EXPECT_EQ(0, c->RayCylinders.GetCount());
        EXPECT_EQ(c->GetShapeTriangleCount(), c->RayData.RayTriangles.GetSize());
        EXPECT_GT(c->RayData.RayTriangles.GetSize(), 0);
    }
    auto sphere = [&](int advanced, int accuracy, int textured) {
        auto* p = new GLSphere(&s.scene, s.root);
        p->SphereAdvanced = advanced;
        p->Accuracy = accuracy;
        p->Textured = textured;
        return p;
    };
    for (GLSphere* p : {sphere(1, 30, 0), sphere(0, 9, 0), sphere(0, 30, 1)}) {
        EXPECT_EQ(0, p->UsesExactRayShape());
        p->CollectRayPrimitives(nullptr);
        EXPECT_EQ(0, p->RaySpheres.GetCount());
        EXPECT_EQ(p->GetShapeTriangleCount(), p->RayData.RayTriangles.GetSize());
    }
}

TEST(GLPrimitiveRayTraceTest, TheBlockIsTracedWithItsOuterFacesAndRebuiltWithItsInnerOnesAfterwards) {
    RayPrimitiveScene s;
    auto* cube = new GLCube(&s.scene, s.root);
    cube->BuildIfNeeded();
    EXPECT_EQ(384, cube->GetBuiltTriangleCount());
    const long long builds = cube->GetBuildCount();
    cube->CollectRayPrimitives(nullptr);
    EXPECT_EQ(192, cube->RayData.RayTriangles.GetSize());
    EXPECT_EQ(1, cube->ShowInnerSide);
    EXPECT_EQ(0, cube->BuildOnly);
    EXPECT_EQ(0, cube->IsMeshBuilt());
    cube->BuildIfNeeded();
    EXPECT_EQ(builds + 2, cube->GetBuildCount());
    EXPECT_EQ(384, cube->GetBuiltTriangleCount());
    cube->FreeRayTriangles();
    EXPECT_EQ(0, cube->RayData.RayTriangles.GetSize());
}
