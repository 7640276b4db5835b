// The bodies: each kind's Bullet shape, scaling and margin, the stored
// settings with their checks, and the filtered wrench.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "bramwick/BulletCollisionObject.h"
#include "bramwick/BulletCollisionScene.h"

using namespace bramwick;

namespace {

// Checks the bodies at two levels. The shape and default tests go through a Bullet scene, reach
// each body as a plain CollisionObject and cast across to its Bullet side to read the shape Bullet
// uses. The settings and filter tests need no scene: they build a SphereCollisionObject directly
// and drive the setters and the wrench filter it has from its base. Calls within a test share one
// body, so many expected values depend on what earlier calls left behind.
btVector3 ScalingOf(CollisionObject* body) {
    return dynamic_cast<BulletCollisionObject*>(body)->GetCollisionShape()->getLocalScaling();
}

// The cast is checked at run time and gives null for a body with no Bullet side. Callers use the
// result directly, so pass bodies of a Bullet scene.
BulletCollisionObject* BulletOf(CollisionObject* body) {
    return dynamic_cast<BulletCollisionObject*>(body);
}

TEST(CollisionBodies, EachKindHasItsShapeScalingAndMargin) {
    BulletCollisionScene scene;
    struct Case {
        const char* kind;
        int index;
        int shapeType;
        // Box scalings are half the sizes: a cube of 1, 2, 3 gives 0.5, 1, 1.5. The cylinder's are
        // its radius in x and y but its full length in z.
        btVector3 scaling;
        double margin;
    };
    // Filling the table also builds the scene. A braced list is evaluated in order, so the rows
    // get indices 0 to 4, which the checks after the loop rely on; a new row belongs at the end.
    const Case cases[] = {
        {"sphere", scene.AddSphere(0.25), SPHERE_SHAPE_PROXYTYPE, btVector3(1, 1, 1), 0.25},
        {"cube", scene.AddCube(1, 2, 3), BOX_SHAPE_PROXYTYPE, btVector3(0.5, 1, 1.5), 0.01},
        {"cylinder", scene.AddCylinder(0.5, 2), CYLINDER_SHAPE_PROXYTYPE, btVector3(0.5, 0.5, 2), 0.01},
        {"convex hull", scene.AddConvexHullShape(), CONVEX_HULL_SHAPE_PROXYTYPE, btVector3(1, 1, 1), 0.01},
        {"plane", scene.AddPlane(10, 20, 4), BOX_SHAPE_PROXYTYPE, btVector3(5, 10, 2), 0.01},
    };
    for (const Case& c : cases) {
        CollisionObject* body = scene.GetObject(c.index);
        // ASSERT, since the lines below dereference the body; EXPECT would carry on into a null
        // pointer.
        ASSERT_NE(nullptr, body) << c.kind;
        BulletCollisionObject* bullet = BulletOf(body);
        ASSERT_NE(nullptr, bullet->GetBulletObject()) << c.kind;
        EXPECT_EQ(body, bullet->GetCollisionObject()) << c.kind;
        EXPECT_EQ(c.shapeType, bullet->GetCollisionShape()->getShapeType()) << c.kind;
        EXPECT_EQ(bullet->GetCollisionShape(), bullet->GetBulletObject()->getCollisionShape()) << c.kind;
        EXPECT_TRUE((ScalingOf(body) - c.scaling).fuzzyZero()) << c.kind;
        // A Bullet sphere reports its radius as its margin, hence 0.25 in the first row. The 0.01
        // of the others needs btScalar to be double: as a float it is off by about 2e-10, far more
        // than this comparison allows.
        EXPECT_DOUBLE_EQ(c.margin, bullet->GetCollisionShape()->getMargin()) << c.kind;
        EXPECT_TRUE(bullet->GetBulletObject()->getCollisionFlags() & btCollisionObject::CF_STATIC_OBJECT) << c.kind;
        // A void pointer keeps no type, so the address must be that of the BulletCollisionObject
        // part itself; another base of the same body may lie at a different address.
        EXPECT_EQ(static_cast<void*>(bullet), bullet->GetBulletObject()->getUserPointer()) << c.kind;
    }
    // The sphere's radius lives in the shape; the cylinder's axis is z.
    auto* sphere = static_cast<btSphereShape*>(BulletOf(scene.GetObject(0))->GetCollisionShape());
    EXPECT_DOUBLE_EQ(0.25, sphere->getRadius());
    auto* cylinder = static_cast<btCylinderShape*>(BulletOf(scene.GetObject(2))->GetCollisionShape());
    EXPECT_EQ(2, cylinder->getUpAxis());
    // Half the length of 2: the unscaled half height 0.5 times the z scaling 2.
    EXPECT_NEAR(1.0, cylinder->getHalfExtentsWithMargin().z(), 1e-12);
    EXPECT_NEAR(0.5, cylinder->getHalfExtentsWithMargin().x(), 1e-12);
    // Only the shapes that take a margin accept one.
    EXPECT_FALSE(scene.GetObject(0)->SetCollisionMargin(0.02));
    EXPECT_FALSE(scene.GetObject(1)->SetCollisionMargin(0.02));
    EXPECT_TRUE(scene.GetObject(2)->SetCollisionMargin(0.02));
    // The pointer was taken before the margin changed, so the existing shape must have been
    // altered in place, not replaced.
    EXPECT_DOUBLE_EQ(0.02, cylinder->getMargin());
    EXPECT_TRUE(scene.GetObject(3)->SetCollisionMargin(0.03));
    EXPECT_FALSE(scene.GetObject(4)->SetCollisionMargin(0.02));
}

TEST(CollisionBodies, NewVariantsKeepTheirDefaults) {
    // Held by pointer so that the scene can be destroyed before the bodies, ahead of the end of
    // the test.
    auto owner = std::make_unique<BulletCollisionScene>();
    BulletCollisionScene& scene = *owner;
    auto* sphere = static_cast<BulletSphereCollisionObject*>(scene.CreateSphere());
    // The stored radius of a new sphere, 0.1, is not its shape's radius, 1.0; the two are pinned
    // separately.
    EXPECT_DOUBLE_EQ(0.1, sphere->GetRadius());
    EXPECT_DOUBLE_EQ(1.0, static_cast<btSphereShape*>(sphere->GetCollisionShape())->getRadius());
    auto* cylinder = static_cast<BulletCylinderCollisionObject*>(scene.CreateCylinder());
    EXPECT_DOUBLE_EQ(1.0, cylinder->GetRadius());
    EXPECT_DOUBLE_EQ(1.0, cylinder->GetLength());
    EXPECT_TRUE((cylinder->GetCollisionShape()->getLocalScaling() - btVector3(1, 1, 1)).fuzzyZero());
    auto* cube = static_cast<BulletCubeCollisionObject*>(scene.CreateCube());
    double x, y, z;
    cube->GetSize(&x, &y, &z);
    EXPECT_EQ(1.0, x);
    EXPECT_EQ(1.0, y);
    EXPECT_EQ(1.0, z);
    EXPECT_TRUE((cube->GetCollisionShape()->getLocalScaling() - btVector3(0.5, 0.5, 0.5)).fuzzyZero());
    // A non-convex hull has no Bullet object before its mesh: no pose.
    auto* hull = static_cast<BulletNonConvexHullCollisionObject*>(scene.CreateNonConvexHull());
    EXPECT_EQ(nullptr, hull->GetBulletObject());
    MyMatrix h(4, 4);
    h.SetIdentity();
    // The value comes first, then row and column: this is an x translation of 5, which the refused
    // call must not leave in the pose.
    h.SetAt(5, 0, 3);
    EXPECT_FALSE(hull->SetHMatrix(h));
    EXPECT_EQ(0.0, hull->Pose().GetAt(0, 3));
    // The bodies the scene did not list go after its world.
    owner.reset();
    // The checks above are all EXPECTs, so a failed one still reaches these deletes.
    delete hull;
    delete cube;
    delete cylinder;
    delete sphere;
}

TEST(CollisionBodies, StoredSettingsAreChecked) {
    SphereCollisionObject body;
    EXPECT_TRUE(body.SetHuntCrosselyN(2));
    EXPECT_TRUE(body.SetHuntCrosselyN(0));
    // Both ends of 0 to 2 are accepted. A refused value leaves the last accepted one, here the 0
    // set just before.
    EXPECT_FALSE(body.SetHuntCrosselyN(2.0000001));
    EXPECT_FALSE(body.SetHuntCrosselyN(-0.1));
    EXPECT_EQ(0.0, body.GetHuntCrosselyN());
    EXPECT_TRUE(body.SetHuntCrosselyAlpha(0));
    EXPECT_FALSE(body.SetHuntCrosselyAlpha(-1));
    EXPECT_EQ(0.0, body.GetHuntCrosselyAlpha());

    struct Modulus {
        bool (CollisionObject::*set)(double, double);
        double a, b, g;
    };
    // Moduli go in at full size and the shear modulus comes back times 1e-9. With K = 5e9 and
    // lambda = 3e9, G = 1.5 (K - lambda) = 3e9, read as 3. The rows expect 3, 6, 1, 2.4 and 1.2,
    // all different, so a setter that stored nothing would fail on the shared body.
    const Modulus moduli[] = {
        {&CollisionObject::SetMaterialKLambda, 5e9, 3e9, 1.5 * 2e9 * 1e-9},
        {&CollisionObject::SetMaterialLambdaNu, 6e9, 0.25, 6e9 * 0.5 / 0.5 * 1e-9},
        {&CollisionObject::SetMaterialENu, 2e9, 0, 1.0},
        {&CollisionObject::SetMaterialKNu, 4e9, 0.25, 1.5 * 4e9 * 0.5 / 1.25 * 1e-9},
        {&CollisionObject::SetMaterialKE, 2e9, 3e9, 3 * 2e9 * 3e9 / (18e9 - 3e9) * 1e-9},
    };
    for (const Modulus& m : moduli) {
        EXPECT_TRUE((body.*m.set)(m.a, m.b));
        EXPECT_NEAR(m.g, body.GetShearModulus(), 1e-12);
    }
    EXPECT_TRUE(body.SetHuntCrosselyG(7e9));
    EXPECT_NEAR(7.0, body.GetShearModulus(), 1e-12);

    MyMatrix five(5, 1), six(6, 1), seven(7, 1);
    for (int k = 0; k < 6; ++k)
        six.values[k] = k + 1;
    EXPECT_FALSE(body.SetContactParameters(five));
    EXPECT_FALSE(body.SetContactParameters(seven));
    EXPECT_FALSE(body.SetFrictionParameters(five));
    EXPECT_FALSE(body.SetFrictionParameters(seven));
    EXPECT_TRUE(body.SetContactParameters(six));
    // Six contact values are not stored one to one: the fourth fills two places, the fifth moves
    // to the end and the sixth is dropped.
    const double contact[6] = {1, 2, 3, 4, 4, 5};
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(contact[k], body.ContactParameters()[k]) << k;
    // Friction parameters overwrite the same six numbers, this time unchanged and in order.
    EXPECT_TRUE(body.SetFrictionParameters(six));
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(k + 1.0, body.ContactParameters()[k]) << k;
    EXPECT_TRUE(body.StoreSpringConstant(5));
    EXPECT_EQ(5.0, body.GetSpringConstant());
}

TEST(CollisionBodies, FilteredWrenchFollowsTheWrenchAtALimitedRate) {
    SphereCollisionObject body;
    MyMatrix w(6, 1);
    w.values[0] = 10000;
    w.values[5] = 1;
    body.SetContactForce(w);
    double out[6];
    // The first call gives the state (zeros) and takes the time.
    ASSERT_TRUE(body.GetFilteredContactForce(out, 1.0, false));
    for (double v : out)
        EXPECT_EQ(0.0, v);
    ASSERT_TRUE(body.GetFilteredContactForce(out, 1.0, true));
    for (double v : out)
        EXPECT_EQ(0.0, v);
    // dt = 0.001: the rate of 10000 * 628 is limited to 1e6, a step of
    // 1000; the other component moves by 628.31853 * 0.001.
    ASSERT_TRUE(body.GetFilteredContactForce(out, 1.001, false));
    EXPECT_NEAR(1000.0, out[0], 1e-6);
    EXPECT_NEAR(0.62831853, out[5], 1e-9);
    // Without update the state stayed.
    ASSERT_TRUE(body.GetFilteredContactForce(out, 1.001, true));
    EXPECT_NEAR(1000.0, out[0], 1e-6);
    // The remaining 9000 times 628 is about 5.7e6, still over the limit, so the state moves by
    // another full 1000.
    ASSERT_TRUE(body.GetFilteredContactForce(out, 1.002, true));
    EXPECT_NEAR(2000.0, out[0], 1e-6);
}

// A steady wrench at steps longer than 1 / 628 s: the filter reaches it and
// stays there, at any step, where an unlimited step would swing past it
// (3.14 at 5 ms, then -3.6, ... ever wider).
TEST(CollisionBodies, FilteredWrenchNeverPassesTheWrenchAtLongSteps) {
    // The first two steps are shorter than 1 / 628 s, about 0.0016 s; the rest are longer.
    for (double dt : {0.0005, 0.001, 0.002, 0.005, 0.01, 1.0}) {
        SCOPED_TRACE(testing::Message() << "dt " << dt);
        SphereCollisionObject body;
        MyMatrix w(6, 1);
        w.values[5] = 1;
        w.values[3] = -2;
        body.SetContactForce(w);
        double out[6];
        double previous = 0;
        // Step 0 only starts the clock and returns zeros. At the shortest dt each later step
        // leaves about 0.69 of the gap, so 200 of them close it far below the 1e-9 asked for after
        // the loop.
        for (int step = 0; step <= 200; ++step) {
            ASSERT_TRUE(body.GetFilteredContactForce(out, step * dt, true));
            // Rising towards 1 without passing it, and -2 the same way.
            EXPECT_GE(out[5], previous);
            EXPECT_LE(out[5], 1.0);
            EXPECT_GE(out[3], -2.0);
            EXPECT_LE(out[3], 0.0);
            previous = out[5];
        }
        EXPECT_NEAR(1.0, out[5], 1e-9);
        EXPECT_NEAR(-2.0, out[3], 1e-9);
        // Short steps keep the filter's own rate: 628.31853 * dt of the way.
        if (dt * 628.31853 <= 1) {
            // A new body is needed because the first has already settled. For dt = 0.0005 its
            // first real step reaches 0.314.
            SphereCollisionObject fresh;
            fresh.SetContactForce(w);
            ASSERT_TRUE(fresh.GetFilteredContactForce(out, 0, true));
            ASSERT_TRUE(fresh.GetFilteredContactForce(out, dt, true));
            EXPECT_NEAR(628.31853 * dt, out[5], 1e-12);
        }
    }
}

} // namespace
