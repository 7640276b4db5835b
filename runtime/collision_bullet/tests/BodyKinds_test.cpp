// The body kinds that both collision libraries build on: their stored
// shapes and defaults, and the way from a Bullet object back to its body.
#include <gtest/gtest.h>

#include <memory>

#include "bramwick/BodyKinds.h"

using namespace bramwick;

namespace {

// A library's body class of its own, as the kinds take it.
class LibraryBody : public CollisionBody {
public:
    explicit LibraryBody(int index = -1) : CollisionBody(index) {}
};

TEST(BodyKinds, EveryKindStartsWithItsDefaultsAndKeepsWhatIsSet) {
    SphereBody<LibraryBody> sphere(3);
    EXPECT_EQ(sphere.GetIndex(), 3);
    EXPECT_EQ(sphere.GetRadius(), 0.1);
    sphere.SetRadius(0.25);
    EXPECT_EQ(sphere.GetRadius(), 0.25);

    CubeBody<LibraryBody> cube;
    double x = 0, y = 0, z = 0;
    cube.GetSize(&x, &y, &z);
    EXPECT_EQ(x, 1.0);
    EXPECT_EQ(y, 1.0);
    EXPECT_EQ(z, 1.0);
    double given[3] = {2, 3, 4};
    cube.SetSize(MyMatrix(given, 3, 1));
    MyMatrix size(3, 1);
    cube.GetSize(size);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(size.values[i], given[i]) << i;

    CylinderBody<LibraryBody> cylinder;
    EXPECT_EQ(cylinder.GetRadius(), 1.0);
    EXPECT_EQ(cylinder.GetLength(), 1.0);
    cylinder.SetLength(0.5);
    EXPECT_EQ(cylinder.GetLength(), 0.5);

    PlaneBody<LibraryBody> plane;
    EXPECT_EQ(plane.Sizes()[0], 100.0);
    EXPECT_EQ(plane.Sizes()[1], 100.0);
    EXPECT_EQ(plane.Sizes()[2], 1000.0);
    MyMatrix frame(4, 4);
    plane.GetFrame(frame);
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            EXPECT_EQ(frame.GetAt(i, j), i == j ? 1.0 : 0.0);
    plane.SetSize(1, 2, 3);
    EXPECT_EQ(plane.Sizes()[2], 3.0);
}

TEST(BodyKinds, PoseTwistFlagAndSpringConstantAreStored) {
    LibraryBody body;
    EXPECT_FALSE(body.GetFlag());
    EXPECT_EQ(body.GetSpringConstant(), 100000.0);
    body.SetFlag(true);
    body.SetSpringConstant(5);
    EXPECT_TRUE(body.GetFlag());
    EXPECT_EQ(body.GetSpringConstant(), 5.0);
    MyMatrix h(4, 4);
    h.SetIdentity();
    h.SetAt(0.5, 2, 3);
    ASSERT_TRUE(body.SetHMatrix(h));
    MyMatrix back(4, 4);
    body.GetHMatrix(back);
    EXPECT_EQ(back.GetAt(2, 3), 0.5);
    double twist[6] = {1, 2, 3, 4, 5, 6};
    ASSERT_TRUE(body.SetTwist(MyMatrix(twist, 6, 1)));
    MyMatrix t(6, 1);
    body.GetTwist(t);
    EXPECT_EQ(t.values[5], 6.0);
}

// A variant over a kind: its Bullet object's user pointer leads back to it.
class TestSphere : public BulletKind<LibraryBody, SphereBody<LibraryBody>, btSphereShape> {
public:
    TestSphere() : BulletKind(std::make_unique<btSphereShape>(1.0)) {
        object = &bullet;
        bullet.setUserPointer(static_cast<BulletBody<LibraryBody>*>(this));
    }
    btCollisionObject bullet;
};

TEST(BodyKinds, ABulletObjectLeadsBackToItsBody) {
    TestSphere sphere;
    EXPECT_EQ(BulletBody<LibraryBody>::BodyOf(sphere.GetBulletObject()), static_cast<LibraryBody*>(&sphere));
    EXPECT_EQ(sphere.GetCollisionShape()->getShapeType(), SPHERE_SHAPE_PROXYTYPE);
    btCollisionObject stranger;
    EXPECT_EQ(BulletBody<LibraryBody>::BodyOf(&stranger), nullptr);
    EXPECT_EQ(BulletBody<LibraryBody>::BodyOf(nullptr), nullptr);
}

} // namespace
