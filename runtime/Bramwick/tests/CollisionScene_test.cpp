// The scenes: Bullet's manifolds turned into contact frames and pair-force
// calls (recorded by a scene that overrides the pair force), scaling,
// filtering by group and mask, materials and interactions, meshes, and the
// base scene's own sphere tests.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "bramwick/BulletCollisionObject.h"
#include "bramwick/BulletCollisionScene.h"
#include "collision_poses.h"
#include "foundation/PathHelpers.h"

using namespace bramwick;

namespace {

struct PairCall {
    int a, b;
    double depth, depthSum, depthMax;
    MyMatrix frameA{4, 4}, frameB{4, 4};
};

template <class Scene>
class Recording : public Scene {
public:
    bool CalculatePairForce(CollisionObject& a, CollisionObject& b, double depth, double depthSum,
                            double depthMax) override {
        calls.emplace_back();
        PairCall& c = calls.back();
        c.a = a.GetIndex();
        c.b = b.GetIndex();
        c.depth = depth;
        c.depthSum = depthSum;
        c.depthMax = depthMax;
        a.GetContactMatrix(c.frameA);
        b.GetContactMatrix(c.frameB);
        return true;
    }
    std::vector<PairCall> calls;
};

using RecordingBulletScene = Recording<BulletCollisionScene>;
using RecordingBaseScene = Recording<CollisionScene>;

void Place(CollisionScene& scene, int index, double x, double y, double z) {
    ASSERT_TRUE(scene.SelectActiveCollisionObject(index));
    ASSERT_TRUE(scene.SetHMatrix(Translation(x, y, z)));
}

double Column(const MyMatrix& m, int row, int column) {
    return m.GetAt(row, column);
}

TEST(BulletWorld, TwoOverlappingStaticSpheresGiveOneManifold) {
    BulletWorld world;
    btSphereShape shape(1.0);
    btCollisionObject* a = AddStaticCollisionObject(world.World(), &shape, nullptr, 1, -1);
    btCollisionObject* b = AddStaticCollisionObject(world.World(), &shape, nullptr, 1, -1);
    const double h[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    const double g[16] = {1, 0, 0, 1.5, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    SetBulletTransform(a, h);
    SetBulletTransform(b, g);
    world.World()->performDiscreteCollisionDetection();
    ASSERT_EQ(1, world.Dispatcher()->getNumManifolds());
    btPersistentManifold* m = world.Dispatcher()->getManifoldByIndexInternal(0);
    ASSERT_EQ(1, m->getNumContacts());
    EXPECT_NEAR(-0.5, m->getContactPoint(0).getDistance(), 1e-9);
}

// A model makes its bodies before it places them, so they all join the
// world at the origin; the world pairs them from the poses at the
// detection, each sphere with its two neighbours on a line, never every body
// with every other (80 000 pairs made and dropped for 400 bodies, 5 million
// and a third of a gigabyte for 3200).
TEST(BulletWorld, BodiesMadeAtTheOriginPairAsTheyArePlaced) {
    constexpr int kSpheres = 400;
    BulletWorld world;
    btSphereShape shape(0.5);
    std::vector<btCollisionObject*> spheres;
    for (int i = 0; i < kSpheres; ++i)
        spheres.push_back(AddStaticCollisionObject(world.World(), &shape, nullptr, 1, -1));
    EXPECT_EQ(0, world.World()->getBroadphase()->getOverlappingPairCache()->getNumOverlappingPairs());
    for (int i = 0; i < kSpheres; ++i) {
        const double h[16] = {1, 0, 0, 0.9 * i, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
        SetBulletTransform(spheres[i], h);
    }
    world.World()->performDiscreteCollisionDetection();
    EXPECT_EQ(kSpheres - 1, world.World()->getBroadphase()->getOverlappingPairCache()->getNumOverlappingPairs());
    ASSERT_EQ(kSpheres - 1, world.Dispatcher()->getNumManifolds());
    for (int m = 0; m < kSpheres - 1; ++m) {
        const btPersistentManifold* manifold = world.Dispatcher()->getManifoldByIndexInternal(m);
        ASSERT_EQ(1, manifold->getNumContacts());
        EXPECT_NEAR(-0.1, manifold->getContactPoint(0).getDistance(), 1e-9);
    }
}

// The bodies join the broadphase at their poses when contacts are first
// detected, so its tree of boxes stays shallow: made at the origin, 1000
// bodies nested into a tree about as deep as they were many, which made
// making and first detecting bodies grow as the square of their count.
TEST(BulletWorld, BodiesJoinTheBroadphaseAtTheirPoses) {
    constexpr int kSpheres = 1000;
    BulletWorld world;
    btSphereShape shape(0.5);
    std::vector<btCollisionObject*> spheres;
    for (int i = 0; i < kSpheres; ++i)
        spheres.push_back(AddStaticCollisionObject(world.World(), &shape, nullptr, 1, -1));
    for (int i = 0; i < kSpheres; ++i) {
        const double h[16] = {1, 0, 0, 2.0 * (i % 40), 0, 1, 0, 2.0 * (i / 40), 0, 0, 1, 0, 0, 0, 0, 1};
        SetBulletTransform(spheres[i], h);
    }
    world.World()->performDiscreteCollisionDetection();
    EXPECT_EQ(kSpheres, world.World()->getNumCollisionObjects());
    auto* broadphase = static_cast<btDbvtBroadphase*>(world.World()->getBroadphase());
    const int depth = std::max(btDbvt::maxdepth(broadphase->m_sets[0].m_root), btDbvt::maxdepth(broadphase->m_sets[1].m_root));
    EXPECT_LT(depth, 40) << "a tree of " << kSpheres << " boxes " << depth << " deep";
    EXPECT_EQ(0, world.Dispatcher()->getNumManifolds());
}

TEST(BulletWorld, ContactFrameAxesTakeXAsReferenceForNormalsAlongZ) {
    btVector3 x, y;
    ContactFrameAxes(btVector3(0, 0, 1), x, y);
    EXPECT_TRUE((x - btVector3(0, 1, 0)).fuzzyZero());
    EXPECT_TRUE((y - btVector3(-1, 0, 0)).fuzzyZero());
    ContactFrameAxes(btVector3(1, 0, 0), x, y);
    EXPECT_TRUE((x - btVector3(0, -1, 0)).fuzzyZero());
    EXPECT_TRUE((y - btVector3(0, 0, -1)).fuzzyZero());
}

// Two bodies at their poses -> the calls, the depth, and the normal from
// the first body of each call into the second with the points on both.
struct ContactCase {
    const char* name;
    double scale;
    int (*addFirst)(CollisionScene&);
    double first[3];
    int (*addSecond)(CollisionScene&);
    double second[3];
    size_t calls;
    double depth;
    double normalFromSphere[3]; // normal from the body added first into the second
    double pointOnFirst[3];     // model units; |x| and |y| for the box's corners
    double pointOnSecond[3];
};

int HalfSphere(CollisionScene& s) { return s.AddSphere(0.5); }
int UnitCube(CollisionScene& s) { return s.AddCube(1, 1, 1); }
int Floor(CollisionScene& s) { return s.AddPlane(100, 100, 1000); }
// Boxes thinner than two margins (0.02).
int ThinPlate(CollisionScene& s) { return s.AddCube(2, 2, 0.01); }
int FlatPlate(CollisionScene& s) { return s.AddCube(2, 2, 0); }

TEST(BulletCollisionScene, OverlapsGiveTheAnalyticContacts) {
    // The plane's surface lies at its pose's height.
    const ContactCase cases[] = {
        {"sphere-sphere", 1, HalfSphere, {0, 0, 0}, HalfSphere, {0.8, 0, 0}, 1, 0.2, {1, 0, 0},
         {0.5, 0, 0}, {0.3, 0, 0}},
        {"sphere-sphere oblique", 1, HalfSphere, {0, 0, 0}, HalfSphere, {0.3, 0.4, 0.5}, 1,
         1 - std::sqrt(0.5), {0.3 / std::sqrt(0.5), 0.4 / std::sqrt(0.5), 0.5 / std::sqrt(0.5)},
         {0.15 / std::sqrt(0.5), 0.2 / std::sqrt(0.5), 0.25 / std::sqrt(0.5)},
         {0.3 - 0.15 / std::sqrt(0.5), 0.4 - 0.2 / std::sqrt(0.5), 0.5 - 0.25 / std::sqrt(0.5)}},
        {"sphere-sphere scaled", 2, HalfSphere, {0.5, 0, 0}, HalfSphere, {1.4, 0, 0}, 1, 0.1, {1, 0, 0},
         {1.0, 0, 0}, {0.9, 0, 0}},
        {"sphere-plane", 1, HalfSphere, {0, 0, 0.4}, Floor, {0, 0, 0}, 1, 0.1, {0, 0, -1}, {0, 0, -0.1},
         {0, 0, 0}},
        {"sphere-plane scaled", 2, HalfSphere, {0, 0, 0.4}, Floor, {0, 0, 0}, 1, 0.1, {0, 0, -1},
         {0, 0, -0.1}, {0, 0, 0}},
        {"box-plane", 1, UnitCube, {0, 0, 0.45}, Floor, {0, 0, 0}, 4, 0.05, {0, 0, -1}, {0.5, 0.5, -0.05},
         {0.5, 0.5, 0}},
        // A plate's faces lie where its size puts them, below as above it.
        {"sphere under a thin plate", 1, HalfSphere, {0, 0, 0}, ThinPlate, {0, 0, 0.4}, 1, 0.105, {0, 0, 1},
         {0, 0, 0.5}, {0, 0, 0.395}},
        {"sphere over a thin plate", 1, HalfSphere, {0, 0, 0.8}, ThinPlate, {0, 0, 0.4}, 1, 0.105, {0, 0, -1},
         {0, 0, 0.3}, {0, 0, 0.405}},
        {"sphere under a flat plate", 1, HalfSphere, {0.1, 0.2, 0}, FlatPlate, {0, 0, 0.4}, 1, 0.1, {0, 0, 1},
         {0.1, 0.2, 0.5}, {0.1, 0.2, 0.4}},
        {"sphere over a flat plate", 1, HalfSphere, {0.1, 0.2, 0.8}, FlatPlate, {0, 0, 0.4}, 1, 0.1, {0, 0, -1},
         {0.1, 0.2, 0.3}, {0.1, 0.2, 0.4}},
        {"sphere-sphere apart", 1, HalfSphere, {0, 0, 0}, HalfSphere, {1.2, 0, 0}, 0, 0, {1, 0, 0}, {}, {}},
        {"sphere-plane apart", 1, HalfSphere, {0, 0, 0.6}, Floor, {0, 0, 0}, 0, 0, {0, 0, -1}, {}, {}},
    };
    for (const ContactCase& c : cases) {
        RecordingBulletScene scene;
        ASSERT_TRUE(scene.SetScaleFactor(c.scale));
        const int first = c.addFirst(scene);
        Place(scene, first, c.first[0], c.first[1], c.first[2]);
        const int second = c.addSecond(scene);
        Place(scene, second, c.second[0], c.second[1], c.second[2]);
        ASSERT_TRUE(scene.CalculateContactForces()) << c.name;
        ASSERT_EQ(c.calls, scene.calls.size()) << c.name;
        double sum = 0;
        for (const PairCall& call : scene.calls)
            sum += call.depth;
        for (const PairCall& call : scene.calls) {
            EXPECT_NEAR(c.depth, call.depth, 1e-6) << c.name;
            EXPECT_NEAR(sum, call.depthSum, 1e-6) << c.name;
            EXPECT_NEAR(c.depth, call.depthMax, 1e-6) << c.name;
            // The normal is column 2 of A's frame, pointing from A into B.
            const double sign = call.a == first ? 1 : -1;
            for (int k = 0; k < 3; ++k) {
                EXPECT_NEAR(sign * c.normalFromSphere[k], Column(call.frameA, k, 2), 1e-6) << c.name << " n" << k;
                EXPECT_NEAR(-Column(call.frameA, k, 2), Column(call.frameB, k, 2), 1e-12) << c.name;
                EXPECT_NEAR(Column(call.frameA, k, 0), Column(call.frameB, k, 0), 1e-12) << c.name;
                EXPECT_NEAR(-Column(call.frameA, k, 1), Column(call.frameB, k, 1), 1e-12) << c.name;
            }
            // The points on both bodies (the box's at its corners).
            const MyMatrix& onFirst = call.a == first ? call.frameA : call.frameB;
            const MyMatrix& onSecond = call.a == first ? call.frameB : call.frameA;
            const bool corners = c.calls > 1;
            for (int k = 0; k < 3; ++k) {
                const double p1 = onFirst.GetAt(k, 3), p2 = onSecond.GetAt(k, 3);
                EXPECT_NEAR(c.pointOnFirst[k], corners && k < 2 ? std::fabs(p1) : p1, 1e-6) << c.name << " p1 " << k;
                EXPECT_NEAR(c.pointOnSecond[k], corners && k < 2 ? std::fabs(p2) : p2, 1e-6) << c.name << " p2 " << k;
            }
            // The two points lie one depth apart along the normal.
            for (int k = 0; k < 3; ++k)
                EXPECT_NEAR(Column(call.frameB, k, 3) - Column(call.frameA, k, 3),
                            -call.depth * Column(call.frameA, k, 2), 1e-6)
                    << c.name << " point " << k;
            EXPECT_EQ(1.0, call.frameA.GetAt(3, 3));
            EXPECT_EQ(1.0, call.frameB.GetAt(3, 3));
        }
    }
}


// A cylinder thinner than its margin keeps its surfaces where its radius
// and length put them: a sphere sunk 0.002 into a thin rod's side, a thin
// disc's rim or face touches it with that depth, along the normal of that
// surface, as a sphere does a thick cylinder. The margin lies inside the
// size, so a rod of radius 0.005 had read 0.005 for 0.002 (its core inside
// out), and a margin set larger than the radius did the same.
TEST(BulletCollisionScene, ThinCylindersKeepTheirSurfacesWhereTheirSizePutsThem) {
    struct CylinderCase {
        const char* name;
        double radius, length, margin;  // margin < 0: the default
        double sphere[3];               // centre of a sphere of radius 0.2
        double normal[3];               // from the sphere into the cylinder
    };
    const double sunk = 0.2 - 0.002;
    const CylinderCase cases[] = {
        {"beside a thick cylinder", 0.5, 1, -1, {0.5 + sunk, 0, 0.1}, {-1, 0, 0}},
        {"beside a rod of radius 0.005", 0.005, 1, -1, {0.005 + sunk, 0, 0.1}, {-1, 0, 0}},
        {"beside a rod of radius 0.001", 0.001, 1, -1, {0, -(0.001 + sunk), -0.2}, {0, 1, 0}},
        {"at the rim of a disc 0.004 thick", 0.5, 0.004, -1, {0.5 + sunk, 0, 0}, {-1, 0, 0}},
        {"on the face of a disc 0.004 thick", 0.5, 0.004, -1, {0.1, 0.2, 0.002 + sunk}, {0, 0, -1}},
        {"beside a rod whose margin was set above its radius", 0.02, 1, 0.05, {0.02 + sunk, 0, 0}, {-1, 0, 0}},
    };
    for (const CylinderCase& c : cases) {
        RecordingBulletScene scene;
        const int cylinder = scene.AddCylinder(c.radius, c.length);
        if (c.margin >= 0) {
            ASSERT_TRUE(scene.SetCollisionMargin(c.margin)) << c.name;
        }
        Place(scene, cylinder, 0, 0, 0);
        const int sphere = scene.AddSphere(0.2);
        Place(scene, sphere, c.sphere[0], c.sphere[1], c.sphere[2]);
        ASSERT_TRUE(scene.CalculateContactForces()) << c.name;
        ASSERT_EQ(1u, scene.calls.size()) << c.name;
        const PairCall& call = scene.calls[0];
        EXPECT_NEAR(0.002, call.depth, 2e-5) << c.name;
        const double sign = call.a == sphere ? 1 : -1;
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(sign * c.normal[k], Column(call.frameA, k, 2), 5e-3) << c.name << " n" << k;
    }
}
// A plane's surface passes through its pose whichever way the plane is
// turned: a sphere sunk 0.1 into it along its normal touches it once, with
// that depth and the plane's normal, at the point below the sphere's centre.
TEST(BulletCollisionScene, ATurnedPlaneKeepsItsSurfaceThroughItsPose) {
    struct Turn {
        const char* name;
        double angle;  // about the axis
        double axis[3];
    };
    const Turn turns[] = {{"level", 0, {1, 0, 0}},          {"30 about x", 30, {1, 0, 0}},
                          {"a wall", 90, {1, 0, 0}},         {"upside down", 180, {1, 0, 0}},
                          {"45 about y", 45, {0, 1, 0}},     {"oblique", 70, {0.6, 0, 0.8}}};
    const double pose[3] = {1, -2, 3};
    for (const Turn& turn : turns) {
        // Rodrigues' rotation of the unit axis by the angle.
        const double a = turn.angle * std::acos(-1.0) / 180, s = std::sin(a), c = std::cos(a);
        const double* u = turn.axis;
        double r[3][3];
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                r[i][j] = (i == j ? c : 0) + (1 - c) * u[i] * u[j];
        r[0][1] -= s * u[2], r[0][2] += s * u[1], r[1][0] += s * u[2];
        r[1][2] -= s * u[0], r[2][0] -= s * u[1], r[2][1] += s * u[0];
        const double n[3] = {r[0][2], r[1][2], r[2][2]};

        RecordingBulletScene scene;
        const int plane = scene.AddPlane(100, 100, 10);
        MyMatrix h(4, 4);
        h.SetIdentity();
        for (int i = 0; i < 3; ++i) {
            for (int j = 0; j < 3; ++j)
                h.SetAt(r[i][j], i, j);
            h.SetAt(pose[i], i, 3);
        }
        ASSERT_TRUE(scene.SetHMatrix(h));
        const int sphere = scene.AddSphere(0.5);
        // 2 along the plane's first axis, 0.4 above its surface.
        const double centre[3] = {pose[0] + 2 * r[0][0] + 0.4 * n[0], pose[1] + 2 * r[1][0] + 0.4 * n[1],
                                  pose[2] + 2 * r[2][0] + 0.4 * n[2]};
        Place(scene, sphere, centre[0], centre[1], centre[2]);
        ASSERT_TRUE(scene.CalculateContactForces()) << turn.name;
        ASSERT_EQ(1u, scene.calls.size()) << turn.name;
        const PairCall& call = scene.calls[0];
        EXPECT_NEAR(0.1, call.depth, 1e-6) << turn.name;
        const MyMatrix& onPlane = call.a == plane ? call.frameA : call.frameB;
        const MyMatrix& onSphere = call.a == plane ? call.frameB : call.frameA;
        for (int k = 0; k < 3; ++k) {
            // The plane's frame has its normal into the sphere.
            EXPECT_NEAR(n[k], Column(onPlane, k, 2), 1e-6) << turn.name << " n" << k;
            EXPECT_NEAR(centre[k] - 0.4 * n[k], Column(onPlane, k, 3), 1e-6) << turn.name << " p" << k;
            EXPECT_NEAR(centre[k] - 0.5 * n[k], Column(onSphere, k, 3), 1e-6) << turn.name << " p" << k;
        }
    }
}

TEST(BulletCollisionScene, ContactPointsComeBackInModelUnits) {
    // A sphere of radius 0.5 at (0.5, 0, 0) is one of radius 1 at (2, 0, 0)
    // in Bullet with the scale factor 2; its contact point on the +x side
    // lies at (2, 0, 0) in Bullet and at (1, 0, 0) in the model.
    RecordingBulletScene scene;
    ASSERT_TRUE(scene.SetScaleFactor(2));
    const int a = scene.AddSphere(0.5);
    Place(scene, a, 0.5, 0, 0);
    auto* bullet = dynamic_cast<BulletCollisionObject*>(scene.GetObject(a));
    EXPECT_DOUBLE_EQ(1.0, static_cast<btSphereShape*>(bullet->GetCollisionShape())->getRadius());
    EXPECT_DOUBLE_EQ(1.0, static_cast<SphereCollisionObject*>(scene.GetObject(a))->GetRadius());
    EXPECT_DOUBLE_EQ(1.0, scene.GetObject(a)->Pose().GetAt(0, 3));
    EXPECT_DOUBLE_EQ(1.0, bullet->GetBulletObject()->getWorldTransform().getOrigin().x());
    const int b = scene.AddSphere(0.5);
    Place(scene, b, 1.4, 0, 0);
    ASSERT_TRUE(scene.CalculateContactForces());
    ASSERT_EQ(1u, scene.calls.size());
    const PairCall& call = scene.calls[0];
    const MyMatrix& onFirst = call.a == a ? call.frameA : call.frameB;
    const MyMatrix& onSecond = call.a == a ? call.frameB : call.frameA;
    EXPECT_NEAR(1.0, onFirst.GetAt(0, 3), 1e-6);
    EXPECT_NEAR(0.9, onSecond.GetAt(0, 3), 1e-6);
    EXPECT_NEAR(0.1, call.depth, 1e-6);
}

TEST(BulletCollisionScene, BodiesOutsideEachOthersMaskNeverMeet) {
    struct Case {
        short groupA, maskA, groupB, maskB;
        size_t calls;
    };
    const Case cases[] = {{1, -1, 1, -1, 1}, {1, 1, 2, 2, 0}, {1, 2, 2, 1, 1}, {1, 2, 2, 2, 0},
                          {4, -1, 8, 4, 1}, {4, -1, 8, 3, 0}};
    for (const Case& c : cases) {
        RecordingBulletScene scene;
        scene.SetGroupId(c.groupA);
        scene.SetMask(c.maskA);
        Place(scene, scene.AddSphere(0.5), 0, 0, 0);
        scene.SetGroupId(c.groupB);
        scene.SetMask(c.maskB);
        Place(scene, scene.AddSphere(0.5), 0.5, 0, 0);
        ASSERT_TRUE(scene.CalculateContactForces());
        EXPECT_EQ(c.calls, scene.calls.size()) << c.groupA << " " << c.maskA << " " << c.groupB << " " << c.maskB;
    }
}

TEST(BulletCollisionScene, EmptyScenesAndUnloadedHullsGiveNothing) {
    RecordingBulletScene scene;
    EXPECT_TRUE(scene.CalculateContactForces());
    EXPECT_TRUE(scene.CalculateContactPoints());
    const int hull = scene.AddNonConvexHullShape();
    EXPECT_FALSE(scene.SetHMatrix(Translation(0, 0, 0)));
    // A convex hull without points yet lies where the sphere is.
    Place(scene, scene.AddConvexHullShape(), 0, 0, 0);
    Place(scene, scene.AddSphere(0.5), 0, 0, 0);
    EXPECT_TRUE(scene.CalculateContactPoints());
    EXPECT_TRUE(scene.CalculateContactForces());
    EXPECT_TRUE(scene.calls.empty());
    EXPECT_EQ(0, hull);
    // Its first mesh brings it into contact.
    ASSERT_TRUE(scene.SelectActiveCollisionObject(1));
    ASSERT_TRUE(scene.AddTriangleMeshFromSTLFile(VELTRA_TEST_DATA_DIR "/cube.stl"));
    EXPECT_TRUE(scene.CalculateContactForces());
    EXPECT_FALSE(scene.calls.empty());
}

TEST(BulletCollisionScene, HullsLoadTheirMeshes) {
    RecordingBulletScene scene;
    scene.SetModelPath(VELTRA_TEST_DATA_DIR "/model.mdl");
    const int convex = scene.AddConvexHullShape();
    ASSERT_TRUE(scene.AddTriangleMeshFromSTLFile("cube.stl"));
    auto* shape = static_cast<btConvexHullShape*>(
        dynamic_cast<BulletCollisionObject*>(scene.GetObject(convex))->GetCollisionShape());
    // The closed cube's 36 vertices hold each of its 8 corners once.
    EXPECT_EQ(8, shape->getNumPoints());
    EXPECT_FALSE(scene.AddTriangleMeshFromSTLFile("no_such_mesh.stl"));

    const int mesh = scene.AddNonConvexHullShape();
    ASSERT_TRUE(scene.AddTriangleMeshFromSTLFile("cube.stl"));
    auto* bullet = dynamic_cast<BulletCollisionObject*>(scene.GetObject(mesh));
    ASSERT_NE(nullptr, bullet->GetBulletObject());
    EXPECT_EQ(TRIANGLE_MESH_SHAPE_PROXYTYPE, bullet->GetCollisionShape()->getShapeType());
    // A second load adds a second Bullet object for the same body.
    ASSERT_TRUE(scene.AddTriangleMeshFromSTLFile(VELTRA_TEST_DATA_DIR "/text_quad.stl"));
    Place(scene, mesh, 0, 0, 5);
    // A sphere inside the cube's top face touches the mesh.
    Place(scene, scene.AddSphere(0.2), 0.5, 0.5, 6.1);
    ASSERT_TRUE(scene.CalculateContactForces());
    // The world holds the hull's object, the mesh's two and the sphere's.
    EXPECT_EQ(4, scene.World()->getNumCollisionObjects());
    bool meshCall = false;
    for (const PairCall& call : scene.calls)
        if (call.a == mesh || call.b == mesh) meshCall = true;
    EXPECT_TRUE(meshCall);
    // Bodies that take no mesh refuse one.
    scene.AddSphere(0.1);
    EXPECT_FALSE(scene.AddTriangleMeshFromSTLFile("cube.stl"));
}

// A hull's mesh is in model units like every other size: with any scale
// factor the unit cube (0..1 on each axis) meets a sphere of radius 0.5
// where it does at scale 1. The hull's margin is set to 0 so that its
// surface is the mesh's own.
TEST(BulletCollisionScene, HullMeshesTakeTheScaleFactor) {
    struct Case {
        const char* name;
        bool convex;
        double centre[3]; // the sphere's; the cube's corner lies at the origin
        size_t calls;
        double depth;
        double pointOnHull[3];
        double pointOnSphere[3];
    };
    const Case cases[] = {
        {"convex above", true, {0.5, 0.5, 1.4}, 1, 0.1, {0.5, 0.5, 1}, {0.5, 0.5, 0.9}},
        {"convex beside", true, {-0.3, 0.4, 0.6}, 1, 0.2, {0, 0.4, 0.6}, {0.2, 0.4, 0.6}},
        {"convex apart", true, {0.5, 0.5, 1.6}, 0, 0, {}, {}},
        {"convex apart beside", true, {1.7, 0.5, 0.5}, 0, 0, {}, {}},
        {"non-convex above", false, {0.5, 0.5, 1.4}, 1, 0.1, {0.5, 0.5, 1}, {0.5, 0.5, 0.9}},
        {"non-convex apart", false, {0.5, 0.5, 1.6}, 0, 0, {}, {}},
    };
    for (const Case& c : cases) {
        RecordingBulletScene scenes[2];
        const double scales[2] = {1, 2};
        for (int k = 0; k < 2; ++k) {
            const std::string name = std::string(c.name) + " at scale " + std::to_string(scales[k]);
            RecordingBulletScene& scene = scenes[k];
            ASSERT_TRUE(scene.SetScaleFactor(scales[k]));
            const int hull = c.convex ? scene.AddConvexHullShape() : scene.AddNonConvexHullShape();
            ASSERT_TRUE(scene.AddTriangleMeshFromSTLFile(VELTRA_TEST_DATA_DIR "/cube.stl")) << name;
            ASSERT_TRUE(scene.SetCollisionMargin(0));
            Place(scene, hull, 0, 0, 0);
            const int sphere = scene.AddSphere(0.5);
            Place(scene, sphere, c.centre[0], c.centre[1], c.centre[2]);
            ASSERT_TRUE(scene.CalculateContactForces()) << name;
            ASSERT_EQ(c.calls, scene.calls.size()) << name;
            for (const PairCall& call : scene.calls) {
                EXPECT_NEAR(c.depth, call.depth, 1e-6) << name;
                const MyMatrix& onHull = call.a == hull ? call.frameA : call.frameB;
                const MyMatrix& onSphere = call.a == hull ? call.frameB : call.frameA;
                for (int i = 0; i < 3; ++i) {
                    EXPECT_NEAR(c.pointOnHull[i], onHull.GetAt(i, 3), 1e-6) << name << " hull " << i;
                    EXPECT_NEAR(c.pointOnSphere[i], onSphere.GetAt(i, 3), 1e-6) << name << " sphere " << i;
                }
            }
        }
        // Both scales give the same contacts in model units.
        ASSERT_EQ(scenes[0].calls.size(), scenes[1].calls.size()) << c.name;
        for (size_t i = 0; i < scenes[0].calls.size(); ++i) {
            const PairCall &one = scenes[0].calls[i], &two = scenes[1].calls[i];
            EXPECT_NEAR(one.depth, two.depth, 1e-9) << c.name;
            for (int r = 0; r < 4; ++r)
                for (int col = 0; col < 4; ++col) {
                    EXPECT_NEAR(one.frameA.GetAt(r, col), two.frameA.GetAt(r, col), 1e-9) << c.name;
                    EXPECT_NEAR(one.frameB.GetAt(r, col), two.frameB.GetAt(r, col), 1e-9) << c.name;
                }
        }
    }
}

TEST(CollisionScene, MeshNamesAreFoundBesideTheModel) {
    const MyString folder(VELTRA_TEST_DATA_DIR, 1);
    MyString model(folder);
    model.AppendWide(L"/model.mdl");
    MyString expected(folder);
    expected.AppendWide(L"/cube.stl");
    struct Case {
        const wchar_t* name;
        const MyString& modelPath;
    };
    const Case cases[] = {{L"cube.stl", model}, {L"cube.stl", folder}, {L"other\\cube.stl", model}};
    for (const Case& c : cases) {
        const MyString resolved = CollisionScene::ResolveMeshFileName(MyString(c.name), c.modelPath);
        EXPECT_TRUE(MyStringEquals(expected, resolved)) << ToNativePath(resolved.GetString());
    }
    // An existing name with a separator stays as it is.
    EXPECT_TRUE(MyStringEquals(expected, CollisionScene::ResolveMeshFileName(expected, MyString(L"/nowhere"))));
}

TEST(CollisionScene, MaterialsAndInteractions) {
    CollisionScene scene;
    double c[6], k = 0;
    const double defaults[6] = {0, 0, 0, 1, 1, 10};
    for (int ids : {0, -1}) {
        ASSERT_TRUE(scene.GetMaterialInteraction(ids, ids, c, &k));
        EXPECT_EQ(10.0, k);
        for (int m = 0; m < 6; ++m)
            EXPECT_EQ(defaults[m], c[m]);
    }
    EXPECT_EQ(1, scene.AddMaterial("steel"));
    EXPECT_EQ(2, scene.AddMaterial("rubber"));
    EXPECT_EQ(3, scene.AddMaterial("steel"));
    // A pair without a record of its own uses the default pair.
    ASSERT_TRUE(scene.GetMaterialInteraction(1, 2, c, &k));
    EXPECT_EQ(10.0, k);
    const double own[6] = {1, 2, 3, 4, 5, 6};
    ASSERT_TRUE(scene.SetMaterialInteraction(1, 2, own, 50));
    ASSERT_TRUE(scene.GetMaterialInteraction(2, 1, c, &k));
    EXPECT_EQ(50.0, k);
    EXPECT_EQ(6.0, c[5]);
    ASSERT_TRUE(scene.GetMaterialInteraction("rubber", "steel", c, &k));
    EXPECT_EQ(50.0, k);
    EXPECT_FALSE(scene.GetMaterialInteraction("rubber", "glass", c, &k));
    // Ids must name materials; -1 is the default material.
    EXPECT_FALSE(scene.SetMaterialInteraction(4, 0, own, 1));
    EXPECT_FALSE(scene.SetMaterialInteraction(-2, 0, own, 1));
    ASSERT_TRUE(scene.SetMaterialInteraction(-1, -1, own, 20));
    ASSERT_TRUE(scene.GetMaterialInteraction(0, 0, c, &k));
    EXPECT_EQ(20.0, k);
    EXPECT_EQ(1.0, c[0]);
    // Cells outside the table fall back on the (replaced) default pair.
    ASSERT_TRUE(scene.GetMaterialInteraction(3, 7, c, &k));
    EXPECT_EQ(20.0, k);
    ASSERT_TRUE(scene.SetMaterialInteraction("steel", "steel", own, 30));
    ASSERT_TRUE(scene.GetMaterialInteraction(1, 1, c, &k));
    EXPECT_EQ(30.0, k);
    // Names are exact; a material reaches only the active object.
    EXPECT_FALSE(scene.SetMaterial("steel"));
    scene.AddSphere(1);
    EXPECT_FALSE(scene.SetMaterial("Default"));
    EXPECT_TRUE(scene.SetMaterial("rubber"));
    EXPECT_EQ(2, scene.GetObject(0)->GetMaterialId());
    EXPECT_TRUE(scene.SetMaterialId(17));
    EXPECT_EQ(17, scene.GetObject(0)->GetMaterialId());
}

TEST(CollisionScene, BodiesAndSettings) {
    CollisionScene scene;
    EXPECT_EQ(-1, scene.GetActiveObject());
    EXPECT_FALSE(scene.SetHMatrix(Translation(0, 0, 0)));
    EXPECT_FALSE(scene.SetHuntCrosselyN(1));
    EXPECT_FALSE(scene.SetScaleFactor(0));
    EXPECT_FALSE(scene.SetScaleFactor(-1));
    ASSERT_TRUE(scene.SetScaleFactor(2));
    EXPECT_EQ(0, scene.AddSphere(0.5));
    EXPECT_EQ(1, scene.AddCube(1, 2, 3));
    EXPECT_EQ(2, scene.AddCylinder(0.5, 3));
    EXPECT_EQ(3, scene.AddPlane(1, 2, 3));
    EXPECT_EQ(3, scene.GetActiveObject());
    EXPECT_DOUBLE_EQ(1.0, static_cast<SphereCollisionObject*>(scene.GetObject(0))->GetRadius());
    double x, y, z;
    static_cast<CubeCollisionObject*>(scene.GetObject(1))->GetSize(&x, &y, &z);
    EXPECT_EQ(6.0, z);
    EXPECT_EQ(6.0, static_cast<CylinderCollisionObject*>(scene.GetObject(2))->GetLength());
    EXPECT_EQ(4.0, static_cast<PlaneCollisionObject*>(scene.GetObject(3))->Sizes()[1]);
    EXPECT_FALSE(scene.SelectActiveCollisionObject(-1));
    EXPECT_FALSE(scene.SelectActiveCollisionObject(4));
    EXPECT_EQ(3, scene.GetActiveObject());
    ASSERT_TRUE(scene.SelectActiveCollisionObject(0));
    ASSERT_TRUE(scene.SetHMatrix(Translation(1, 0, 0)));
    EXPECT_EQ(2.0, scene.GetObject(0)->Pose().GetAt(0, 3));
    EXPECT_TRUE(scene.SetHuntCrosselyN(1.5));
    EXPECT_EQ(1.5, scene.GetObject(0)->GetHuntCrosselyN());
    MyMatrix w(6, 1);
    EXPECT_TRUE(scene.GetContactForce(w, 3));
    EXPECT_FALSE(scene.GetContactForce(w, 4));
    double out[6];
    EXPECT_FALSE(scene.GetFilteredContactForce(out, 0, true, -1));
    EXPECT_TRUE(scene.GetFilteredContactForce(out, 0, true, 0));
}

TEST(CollisionScene, BaseSceneTestsSpheresAndPlanes) {
    RecordingBaseScene scene;
    MyMatrix frame(4, 4);
    frame.SetIdentity();
    scene.CreateDefaultSpheres(0.5, 2, frame);
    ASSERT_EQ(3, scene.GetObjectCount());
    Place(scene, 0, 0, 0, 0.3);    // into the plane at z = 0 by 0.2
    Place(scene, 1, 0.8, 0, 0.3);  // into sphere 0 by 0.2, normal along x
    ASSERT_TRUE(scene.CalculateContactForces());
    ASSERT_EQ(3u, scene.calls.size());
    // Pair (0, 1): sphere 1 runs the test with P = 1, so the normal points
    // from sphere 1 to sphere 0; the tangent reference is y for that normal.
    const PairCall& spheres = scene.calls[0];
    EXPECT_EQ(0, spheres.a);
    EXPECT_EQ(1, spheres.b);
    EXPECT_NEAR(0.2, spheres.depth, 1e-12);
    EXPECT_EQ(spheres.depth, spheres.depthSum);
    EXPECT_NEAR(-1, spheres.frameB.GetAt(0, 2), 1e-12);
    EXPECT_NEAR(0.3, spheres.frameB.GetAt(0, 3), 1e-12);
    EXPECT_NEAR(0.5, spheres.frameA.GetAt(0, 3), 1e-12);
    double xlength = 0;
    for (int k = 0; k < 3; ++k)
        xlength += spheres.frameA.GetAt(k, 0) * spheres.frameA.GetAt(k, 0);
    EXPECT_NEAR(1, xlength, 1e-12);
    // Sphere-plane: the point under the sphere, and at z = 0 on the plane.
    const PairCall& plane = scene.calls[1];
    EXPECT_EQ(2, plane.b);
    EXPECT_NEAR(0.2, plane.depth, 1e-12);
    EXPECT_NEAR(-0.2, plane.frameA.GetAt(2, 3), 1e-12);
    EXPECT_EQ(0.0, plane.frameB.GetAt(2, 3));
    EXPECT_EQ(1.0, plane.frameA.GetAt(2, 2));
    // Bodies of other kinds never touch in the base scene.
    scene.calls.clear();
    Place(scene, scene.AddCube(1, 1, 1), 0, 0, 0);
    ASSERT_TRUE(scene.CalculateContactForces());
    EXPECT_EQ(3u, scene.calls.size());
}

} // namespace
