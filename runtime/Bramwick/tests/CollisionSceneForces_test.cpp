// The contact force law of one contact point, against the values of
// tests/data/contact_forces.py, and the law inside the scenes' contact
// computations.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bramwick/BulletCollisionScene.h"
#include "collision_poses.h"

using namespace bramwick;

namespace {

struct ForceCase {
    std::string name;
    double k, c[6], depth, depthSum, depthMax, scale;
    double rotation[9], pointA[3], pointB[3], twistA[6], twistB[6], wrenchA[6];
};

std::vector<ForceCase> ReadForceCases() {
    std::vector<ForceCase> cases;
    std::ifstream file(VELTRA_TEST_DATA_DIR "/contact_forces.txt");
    std::string line;
    while (std::getline(file, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream in(line);
        ForceCase c;
        in >> c.name >> c.k;
        for (double& v : c.c) in >> v;
        in >> c.depth >> c.depthSum >> c.depthMax >> c.scale;
        for (double* group : {c.rotation}) for (int i = 0; i < 9; ++i) in >> group[i];
        for (double* group : {c.pointA, c.pointB}) for (int i = 0; i < 3; ++i) in >> group[i];
        for (double* group : {c.twistA, c.twistB, c.wrenchA}) for (int i = 0; i < 6; ++i) in >> group[i];
        EXPECT_FALSE(in.fail()) << line;
        cases.push_back(c);
    }
    return cases;
}

MyMatrix Frame(const double rotation[9], const double point[3]) {
    MyMatrix frame(4, 4);
    frame.SetIdentity();
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j)
            frame.SetAt(rotation[i * 3 + j], i, j);
        frame.SetAt(point[i], i, 3);
    }
    return frame;
}

// The wrenches on both bodies of a base scene after one pair force.
struct PairResult {
    double a[6], b[6];
};

PairResult RunPairForce(const ForceCase& c) {
    CollisionScene scene;
    scene.SetMaterialInteraction(0, 0, c.c, c.k);
    scene.SetApplyManifoldScale(c.scale != 0);
    scene.AddSphere(1);
    scene.AddSphere(1);
    CollisionObject& a = *scene.GetObject(0);
    CollisionObject& b = *scene.GetObject(1);
    const double identity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    a.SetContactMatrix(Frame(c.rotation, c.pointA));
    b.SetContactMatrix(Frame(identity, c.pointB));
    a.SetTwist(MyMatrix(const_cast<double*>(c.twistA), 6, 1));
    b.SetTwist(MyMatrix(const_cast<double*>(c.twistB), 6, 1));
    EXPECT_TRUE(scene.CalculatePairForce(a, b, c.depth, c.depthSum, c.depthMax));
    PairResult r;
    MyMatrix wa(r.a, 6, 1), wb(r.b, 6, 1);
    a.GetContactForce(wa);
    b.GetContactForce(wb);
    return r;
}

TEST(ContactForces, EveryCaseGivesTheReferenceWrenchesSummingToZero) {
    const std::vector<ForceCase> cases = ReadForceCases();
    ASSERT_GE(cases.size(), 14u);
    for (const ForceCase& c : cases) {
        SCOPED_TRACE(c.name);
        const PairResult r = RunPairForce(c);
        for (int i = 0; i < 6; ++i) {
            EXPECT_NEAR(r.a[i], c.wrenchA[i], 1e-12 * (1 + std::fabs(c.wrenchA[i]))) << i;
            EXPECT_TRUE(std::isfinite(r.a[i])) << i;
            EXPECT_NEAR(r.a[i] + r.b[i], 0, 1e-15) << i;
        }
    }
}

// With the contact frame at the origin the world wrench is the wrench in
// contact coordinates: the law's own numbers.
TEST(ContactForces, TheLawsCasesInContactCoordinates) {
    struct Expected {
        const char* name;
        int component;
        double value;
        double normal; // w5, the spring and damping along the normal
    } expected[] = {
        {"rest", 5, -0.1, -0.1},                // -k depth under the default interaction
        {"damping_approach", 5, -0.2, -0.2},    // damping 10 limited to H = 0.1
        {"damping_separation", 5, 0.0, 0.0},   // never pulls
        {"friction_slow", 3, -0.05, -0.1},      // c3 H u3
        {"friction_limit", 3, -0.1, -0.1},      // at most H
        {"manifold_scaled_1", 5, -5, -5},     // 0.01 k times 0.03 / 0.06
        {"manifold_scaled_2", 5, -10, -10},
        {"manifold_scaled_3", 5, -15, -15},
        {"manifold_unscaled_1", 5, -10, -10},
        {"manifold_unscaled_3", 5, -30, -30},
        {"touching", 5, 0.0, 0.0},             // depths summing to 0: factor 1, no NaN
    };
    const std::vector<ForceCase> cases = ReadForceCases();
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.name);
        const ForceCase* found = nullptr;
        for (const ForceCase& c : cases)
            if (c.name == e.name) found = &c;
        ASSERT_NE(found, nullptr);
        const PairResult r = RunPairForce(*found);
        for (int i = 0; i < 6; ++i)
            EXPECT_NEAR(r.a[i], i == e.component ? e.value : i == 5 ? e.normal : 0.0, 1e-12) << i;
    }
}

// Friction is limited as a vector: at every angle of the slip between the
// two tangents a fast slip gives a friction of length H = k depth = 0.1
// against it, and a slow one c H u.
TEST(ContactForces, FrictionIsLimitedInLengthAgainstTheSlip) {
    const double pi = std::acos(-1.0);
    struct Slip {
        double degrees, speed, length;
    } slips[] = {
        {0, 5, 0.1}, {30, 5, 0.1}, {45, 5, 0.1}, {60, 5, 0.1}, {90, 5, 0.1}, {135, 5, 0.1},
        {45, 1, 0.1},    // exactly at the limit
        {30, 0.5, 0.05}, // below it: 1 x H x 0.5
    };
    for (const Slip& slip : slips) {
        SCOPED_TRACE(slip.degrees);
        SCOPED_TRACE(slip.speed);
        const double angle = slip.degrees * pi / 180;
        ForceCase c{};
        c.k = 10;
        c.c[3] = c.c[4] = 1;
        c.depth = c.depthSum = c.depthMax = 0.01;
        c.scale = 1;
        c.rotation[0] = c.rotation[4] = c.rotation[8] = 1;
        c.twistA[3] = slip.speed * std::cos(angle);
        c.twistA[4] = slip.speed * std::sin(angle);
        const PairResult r = RunPairForce(c);
        EXPECT_NEAR(std::hypot(r.a[3], r.a[4]), slip.length, 1e-15);
        EXPECT_NEAR(r.a[3], -slip.length * std::cos(angle), 1e-15);
        EXPECT_NEAR(r.a[4], -slip.length * std::sin(angle), 1e-15);
        EXPECT_NEAR(r.a[5], -0.1, 1e-15);
    }
}

TEST(ContactForces, TheMomentIsThatOfTheForceAtTheMidpoint) {
    const std::vector<ForceCase> cases = ReadForceCases();
    for (const ForceCase& c : cases) {
        if (c.name != "rest_rotated_offset") continue;
        const PairResult r = RunPairForce(c);
        // The force is -k depth along the frame's normal (rotation column 2).
        const double n[3] = {c.rotation[2], c.rotation[5], c.rotation[8]};
        double p[3];
        for (int i = 0; i < 3; ++i) {
            p[i] = 0.5 * (c.pointA[i] + c.pointB[i]);
            EXPECT_NEAR(r.a[3 + i], -0.1 * n[i], 1e-14);
        }
        const double* f = r.a + 3;
        const double moment[3] = {p[1] * f[2] - p[2] * f[1], p[2] * f[0] - p[0] * f[2], p[0] * f[1] - p[1] * f[0]};
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(r.a[i], moment[i], 1e-14);
        return;
    }
    FAIL() << "no case rest_rotated_offset";
}

// The base scene's sphere on its plane and two Bullet spheres, all at rest
// under their material interaction: k depth along the normal, opposite on
// the two bodies.
TEST(ContactForces, ScenesApplyTheLawOfTheirBodiesMaterials) {
    {
        CollisionScene scene;
        scene.AddPlane(100, 100, 1);
        scene.AddSphere(0.1);
        ASSERT_TRUE(scene.SetHMatrix(Translation(0, 0, 0.09)));
        ASSERT_TRUE(scene.CalculateContactForces());
        MyMatrix w(6, 1);
        scene.GetContactForce(w, 1);
        EXPECT_NEAR(w.values[5], 10 * 0.01, 1e-12); // pushed up
        EXPECT_NEAR(w.values[0], 0 * 0.1, 1e-12);
        // Exactly touching: depth 0 gives no force and no NaN.
        ASSERT_TRUE(scene.SetHMatrix(Translation(0, 0, 0.1)));
        ASSERT_TRUE(scene.CalculateContactForces());
        scene.GetContactForce(w, 1);
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(w.values[i], 0) << i;
    }
    {
        BulletCollisionScene scene;
        const int steel = scene.AddMaterial("steel");
        const double c[6] = {0, 0, 0, 0, 0, 0};
        ASSERT_TRUE(scene.SetMaterialInteraction(steel, steel, c, 100000));
        scene.AddSphere(0.5);
        ASSERT_TRUE(scene.SetMaterial("steel"));
        scene.AddSphere(0.5);
        ASSERT_TRUE(scene.SetMaterial("steel"));
        ASSERT_TRUE(scene.SetHMatrix(Translation(0.99, 0, 0)));
        ASSERT_TRUE(scene.CalculateContactForces());
        MyMatrix w0(6, 1), w1(6, 1);
        scene.GetContactForce(w0, 0);
        scene.GetContactForce(w1, 1);
        EXPECT_NEAR(w0.values[3], -1000, 1e-6); // 100000 x 0.01, away from the other
        EXPECT_NEAR(w1.values[3], 1000, 1e-6);
        for (int i = 0; i < 6; ++i)
            EXPECT_NEAR(w0.values[i] + w1.values[i], 0, 1e-9) << i;
    }
}

// A unit cube whose lower face lies 0.01 below the plane's surface (the
// plane's pose height), at rest under k = 1000: its four corners share the
// spring force of the deepest, k x 0.01 = 10 upwards through its centre, so
// no moment about the world origin below it; the plane gets the opposite.
TEST(ContactForces, ACubeSunkIntoThePlaneGetsTheSpringForceOfItsDepth) {
    for (double thickness : {1.0, 1000.0}) {
        SCOPED_TRACE(thickness);
        BulletCollisionScene scene;
        const double c[6] = {0, 0, 0, 1, 1, 10};
        ASSERT_TRUE(scene.SetMaterialInteraction(0, 0, c, 1000));
        ASSERT_EQ(scene.AddPlane(100, 100, thickness), 0);
        ASSERT_TRUE(scene.SetHMatrix(Translation(0, 0, 0)));
        ASSERT_EQ(scene.AddCube(1, 1, 1), 1);
        ASSERT_TRUE(scene.SetHMatrix(Translation(0, 0, 0.49)));
        ASSERT_TRUE(scene.CalculateContactForces());
        MyMatrix cube(6, 1), plane(6, 1);
        scene.GetContactForce(cube, 1);
        scene.GetContactForce(plane, 0);
        const double expected[6] = {0, 0, 0, 0, 0, 10};
        for (int i = 0; i < 6; ++i) {
            EXPECT_NEAR(cube.values[i], expected[i], 1e-6) << i;
            EXPECT_NEAR(plane.values[i], -expected[i], 1e-6) << i;
        }
    }
}

} // namespace
