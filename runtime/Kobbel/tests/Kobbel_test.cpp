// The older contact-force library's exports, loaded by path as the engine
// loads it, beside the collision library: call sequences with their results
// and outputs, and the contact law through the exports.
#include <gtest/gtest.h>

#include <malloc.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/modules.h"
#include "testing/ModelLibrary.h"

namespace {

using Library = testing_support::ModelLibrary;
using Answer = Library::Answer;
const double kUntouched = -7;

std::vector<double> Pose(double x, double y, double z) {
    return {1, 0, 0, x, 0, 1, 0, y, 0, 0, 1, z, 0, 0, 0, 1};
}

class Kobbel : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(kobbel.Loaded()) << platform::LastModuleError();
        kobbel.CallPlain("Terminate");
    }
    void TearDown() override { kobbel.CallPlain("Terminate"); }

    // The wrench on body `index` of the active scene.
    std::vector<double> Wrench(double index) {
        Answer a = kobbel.Call("GetContactForce", {index}, 6);
        EXPECT_EQ(a.result, 0);
        return a.out;
    }

    Library kobbel{L"Kobbel.so"};
};

TEST_F(Kobbel, TheLibraryHasItsExportsAndNoneOfTheNewerOnes) {
    const char* names[] = {"Initialize", "Terminate", "SetSimulationTime", "InitializeEmptyScene",
                           "InitializeSpheresScene", "SelectActiveCollisionScene", "AddSphere", "AddCube",
                           "AddCylinder", "AddPlane", "SelectActiveCollisionObject", "SetHMatrix", "SetTwist",
                           "SetContactParameters", "SetFrictionParameters", "SetSpringConstant", "SetHuntCrosselyG",
                           "SetHuntCrosselyN", "SetHuntCrosselyAlpha", "SetMaterialKLambda", "SetMaterialLambdaNu",
                           "SetMaterialENu", "SetMaterialKNu", "SetMaterialKE", "CalculateContactForce",
                           "GetContactForce"};
    EXPECT_EQ(std::size(names), 26u);
    for (const char* name : names)
        EXPECT_NE(kobbel.Entry(name), nullptr) << name;
    for (const char* name : {"RegisterModelPath", "InitializeRun", "TerminateRun", "LastErrorMessage", "SetTime",
                             "AddMaterial", "GetFilteredContactForce", "AddConvexHullShape"})
        EXPECT_EQ(kobbel.Entry(name), nullptr) << name;
    EXPECT_EQ(reinterpret_cast<int (*)()>(kobbel.Entry("Initialize"))(), 0);
}

// Two spheres of radius 0.5 overlapping by 0.01 along x at height (2, 3).
void TwoSpheres(const Library& k, double kA, double kB) {
    ASSERT_EQ(k.Result("InitializeEmptyScene", {}), 0);
    ASSERT_EQ(k.Call("AddSphere", {}, 1).out[0], 0); // radius 0.5 when nIn is not 1
    ASSERT_EQ(k.Result("SetHMatrix", Pose(1, 2, 3)), 0);
    ASSERT_EQ(k.Result("SetSpringConstant", {kA}), 0);
    ASSERT_EQ(k.Call("AddSphere", {0.5, 9}, 1).out[0], 1);
    ASSERT_EQ(k.Result("SetHMatrix", Pose(1.99, 2, 3)), 0);
    ASSERT_EQ(k.Result("SetSpringConstant", {kB}), 0);
}

TEST_F(Kobbel, OverlappingSpheresPushEachOtherApart) {
    struct Case {
        double kA, kB, force;
    } cases[] = {{100000, 100000, 500}, {100000, 300000, 750}, {300000, 100000, 750}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kB);
        TwoSpheres(kobbel, c.kA, c.kB);
        ASSERT_EQ(kobbel.Result("CalculateContactForce", {}), 0);
        const std::vector<double> first = Wrench(0), second = Wrench(1);
        // Along the normal, opposite, with the moment of the force about
        // the world origin (its line runs through y = 2, z = 3).
        const double expected[6] = {0, -3 * c.force, 2 * c.force, -c.force, 0, 0};
        for (int i = 0; i < 6; ++i) {
            EXPECT_NEAR(first[i], expected[i], 1e-6 * c.force) << i;
            EXPECT_NEAR(second[i], -expected[i], 1e-6 * c.force) << i;
        }
        // No accumulation over calls.
        ASSERT_EQ(kobbel.Result("CalculateContactForce", {}), 0);
        EXPECT_NEAR(Wrench(0)[3], -c.force, 1e-6 * c.force);
    }
}

// Parameters given to either body act alike; a zero spring sum leaves the
// damping alone and finite.
TEST_F(Kobbel, ParametersOfEitherBodyEnterTheLaw) {
    const std::vector<double> approach = {0, 0, 0, 1, 0, 0};
    std::vector<double> results[2];
    for (int onBody = 0; onBody < 2; ++onBody) {
        TwoSpheres(kobbel, 100000, 100000);
        ASSERT_EQ(kobbel.Result("SelectActiveCollisionObject", {double(onBody)}), 0);
        // Four values: rolling, spin, sliding and normal damping.
        ASSERT_EQ(kobbel.Result("SetFrictionParameters", {0, 0, 0, 30}), 0);
        ASSERT_EQ(kobbel.Result("SelectActiveCollisionObject", {0}), 0);
        ASSERT_EQ(kobbel.Result("SetTwist", approach), 0);
        ASSERT_EQ(kobbel.Result("CalculateContactForce", {}), 0);
        results[onBody] = Wrench(0);
        EXPECT_NEAR(results[onBody][3], -500 - 30 * 1, 1e-6);
    }
    for (int i = 0; i < 6; ++i)
        EXPECT_NEAR(results[0][i], results[1][i], 1e-9) << i;

    TwoSpheres(kobbel, 100000, -100000);
    ASSERT_EQ(kobbel.Result("SetFrictionParameters", {0, 0, 0, 30}), 0);
    ASSERT_EQ(kobbel.Result("SelectActiveCollisionObject", {0}), 0);
    ASSERT_EQ(kobbel.Result("SetTwist", approach), 0);
    ASSERT_EQ(kobbel.Result("CalculateContactForce", {}), 0);
    const std::vector<double> w = Wrench(0);
    for (int i = 0; i < 6; ++i)
        EXPECT_TRUE(std::isfinite(w[i])) << i;
    EXPECT_NEAR(w[3], -30, 1e-9);
}

// A sphere sliding on a plane: -k depth c3 v at every speed.
TEST_F(Kobbel, SlidingFrictionHasNoLimit) {
    for (double speed : {0.5, 50.0, 5000.0}) {
        SCOPED_TRACE(speed);
        ASSERT_EQ(kobbel.Result("InitializeEmptyScene", {}), 0);
        ASSERT_EQ(kobbel.Result("AddPlane", {10, 10, 1}), 0);
        ASSERT_EQ(kobbel.Result("SetHMatrix", Pose(0, 0, -0.5)), 0); // upper face at 0
        ASSERT_EQ(kobbel.Result("AddSphere", {0.1}), 0);
        ASSERT_EQ(kobbel.Result("SetHMatrix", Pose(0, 0, 0.09)), 0);
        ASSERT_EQ(kobbel.Result("SetContactParameters", {0, 0, 0, 0.8, 0, 0}), 0);
        ASSERT_EQ(kobbel.Result("SetTwist", {0, 0, 0, speed, 0, 0}), 0);
        ASSERT_EQ(kobbel.Result("CalculateContactForce", {}), 0);
        const std::vector<double> w = Wrench(1);
        EXPECT_NEAR(w[3], -50000 * 0.01 * 0.8 * speed, 1e-6 * speed);
        EXPECT_NEAR(w[4], 0, 1e-6 * speed);
        EXPECT_NEAR(w[5], 500, 1e-6);
    }
}

struct Step {
    const char* name;
    std::vector<double> in;
    int nOut;
    int result;
    std::vector<double> out;
};

TEST_F(Kobbel, ScenesIndicesAndTheOutputRules) {
    const double u = kUntouched;
    const std::vector<Step> steps = {
        {"AddSphere", {0.5}, 1, 1, {u}},
        {"SetHMatrix", Pose(0, 0, 0), 0, 1, {}},
        {"GetContactForce", {0}, 6, 1, std::vector<double>(6, u)},
        {"SetSimulationTime", {2}, 0, 0, {}},
        // Object 3 before any scene: scene 0 with five spheres and the plane.
        {"SelectActiveCollisionObject", {3}, 2, 0, {1, u}},
        {"GetContactForce", {5}, 6, 0, std::vector<double>(6, 0)},
        {"GetContactForce", {6}, 6, 1, std::vector<double>(6, u)},
        {"GetContactForce", {-1}, 6, 1, std::vector<double>(6, u)},
        {"GetContactForce", {std::numeric_limits<double>::quiet_NaN()}, 6, 1, std::vector<double>(6, u)},
        {"GetContactForce", {0}, 3, 1, {u, u, u}},
        {"InitializeEmptyScene", {}, 1, 0, {1}},
        {"InitializeSpheresScene", {2}, 1, 1, {u}},
        {"InitializeSpheresScene", {0, 0.3}, 1, 0, {u}}, // scene 2: the plane alone
        {"GetContactForce", {0}, 6, 0, std::vector<double>(6, 0)},
        {"GetContactForce", {1}, 6, 1, std::vector<double>(6, u)},
        {"SelectActiveCollisionScene", {2.9}, 2, 0, {1, u}},
        {"SelectActiveCollisionScene", {3}, 2, 1, {u, u}},
        {"SelectActiveCollisionScene", {-0.5}, 1, 0, {u}},
        // Scene 0: body 3 is active. The done flag and the counts.
        {"SetSpringConstant", {5}, 1, 0, {u}},
        {"SetSpringConstant", {5}, 2, 0, {1, u}},
        {"SetSpringConstant", {5, 6}, 2, 1, {u, u}},
        {"SetHMatrix", std::vector<double>(15, 0), 2, 1, {u, u}},
        {"SetTwist", {0, 0, 0, 0, 0, 0}, 3, 0, {1, u, u}},
        {"SetContactParameters", {1, 2, 3, 4, 5}, 0, 1, {}},
        {"SetFrictionParameters", {1, 2, 3, 4, 5}, 2, 0, {1, u}},
        {"SetHuntCrosselyN", {2.5}, 2, 1, {u, u}},
        {"SetHuntCrosselyN", {0}, 2, 0, {1, u}},
        {"SetHuntCrosselyAlpha", {-1}, 0, 1, {}},
        {"SetHuntCrosselyG", {1e9}, 0, 0, {}},
        {"SetMaterialENu", {2e9, 0.3}, 0, 0, {}},
        {"SetMaterialKE", {2e9}, 0, 1, {}},
        {"SelectActiveCollisionObject", {99}, 0, 0, {}},
        {"AddCube", {}, 1, 0, {6}},
        {"AddCylinder", {0.2, 0.5}, 1, 0, {7}},
        {"AddPlane", {1, 2}, 2, 0, {u, u}},
        // Scenes survive: after Terminate, indices start at 0 again.
        {"Terminate", {}, 0, 0, {}},
        {"SetSpringConstant", {5}, 0, 1, {}},
        {"InitializeEmptyScene", {}, 1, 0, {0}},
    };
    for (size_t i = 0; i < steps.size(); ++i) {
        const Step& s = steps[i];
        SCOPED_TRACE(std::to_string(i) + " " + s.name);
        Answer a;
        if (std::string(s.name) == "Terminate")
            a.result = kobbel.CallPlain("Terminate");
        else
            a = kobbel.Call(s.name, s.in, s.nOut);
        EXPECT_EQ(a.result, s.result);
        ASSERT_EQ(a.out.size(), s.out.size());
        for (size_t k = 0; k < s.out.size(); ++k)
            EXPECT_EQ(a.out[k], s.out[k]) << "out[" << k << "]";
    }
}

// The five-value friction form changes nothing: the same wrench as before.
TEST_F(Kobbel, FrictionWithFiveValuesChangesNothing) {
    TwoSpheres(kobbel, 100000, 100000);
    ASSERT_EQ(kobbel.Result("SetTwist", {0, 0, 0, -1, 0, 0}), 0);
    ASSERT_EQ(kobbel.Result("CalculateContactForce", {}), 0);
    const std::vector<double> before = Wrench(1);
    EXPECT_EQ(kobbel.Result("SetFrictionParameters", {0, 0, 0, 50, 0}), 0);
    ASSERT_EQ(kobbel.Result("CalculateContactForce", {}), 0);
    EXPECT_EQ(Wrench(1), before);
}

// Both libraries in one process: each export of a name answers from its
// own library's tables.
TEST_F(Kobbel, TheCollisionLibraryBesideItKeepsItsOwnScenes) {
    Library bramwick(L"Bramwick.so");
    ASSERT_TRUE(bramwick.Loaded()) << platform::LastModuleError();
    bramwick.CallPlain("Terminate");
    ASSERT_EQ(kobbel.Result("InitializeEmptyScene", {}), 0);
    EXPECT_EQ(kobbel.Call("AddSphere", {0.5}, 1).out[0], 0);
    EXPECT_EQ(bramwick.Result("AddSphere", {0.5}, 1), 1); // no scene there
    ASSERT_EQ(bramwick.Result("InitializeEmptyScene", {}), 0);
    EXPECT_EQ(bramwick.Call("AddSphere", {0.5}, 1).out[0], 0);
    EXPECT_EQ(bramwick.Call("AddSphere", {0.5}, 1).out[0], 1);
    EXPECT_EQ(kobbel.Call("AddSphere", {0.5}, 1).out[0], 1);
    EXPECT_EQ(bramwick.Call("AddSphere", {0.5}, 1).out[0], 2);
    EXPECT_NE(kobbel.Entry("AddSphere"), bramwick.Entry("AddSphere"));
    bramwick.CallPlain("Terminate");
}

// Scenes live until Terminate, across the runs of a multiple run, each run
// making its own: every scene stays usable and a scene of ten spheres takes
// little memory (each took 6.9 MB of collision pools before its first
// contact, 276 MB for 40 runs).
TEST_F(Kobbel, TheScenesOfManyRunsStayAndTakeLittleMemory) {
    constexpr int kRuns = 40, kSpheres = 10;
    const struct mallinfo2 before = mallinfo2();
    for (int run = 0; run < kRuns; ++run) {
        Answer scene = kobbel.Call("InitializeEmptyScene", {}, 1);
        ASSERT_EQ(scene.result, 0);
        EXPECT_EQ(scene.out[0], run);
        for (int i = 0; i < kSpheres; ++i) {
            ASSERT_EQ(kobbel.Call("AddSphere", {0.5}, 1).out[0], i);
            ASSERT_EQ(kobbel.Result("SetHMatrix", Pose(0.99 * i, 0, 0)), 0);
        }
        ASSERT_EQ(kobbel.Result("CalculateContactForce", {}), 0);
    }
    const struct mallinfo2 after = mallinfo2();
    const double grownMB = (double(after.uordblks + after.hblkhd) - double(before.uordblks + before.hblkhd)) / 1e6;
    EXPECT_LT(grownMB, 16) << grownMB << " MB for " << kRuns << " scenes of " << kSpheres << " spheres";
    // The first run's scene still gives its wrenches: the end sphere is
    // pushed back by 50000 times the depth.
    ASSERT_EQ(kobbel.Result("SelectActiveCollisionScene", {0}), 0);
    ASSERT_EQ(kobbel.Result("CalculateContactForce", {}), 0);
    EXPECT_NEAR(Wrench(0)[3], -50000 * 0.01, 1e-6);
}

} // namespace
