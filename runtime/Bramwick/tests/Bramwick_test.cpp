// The collision library's exports, loaded by path as the engine loads it:
// call sequences in a model's order with their results and outputs, the
// index, count and text checks, forces through the exports and two threads
// calling at once.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/ModelCall.h"
#include "platform/modules.h"
#include "testing/ModelLibrary.h"

namespace {

using ModelFunctionPointer = int (*)(double*, int, double*, int, int);
const double kNaN = std::numeric_limits<double>::quiet_NaN();
// Marks output slots that a call left alone. It works because no expected result in this file is
// -7.
const double kUntouched = -7;

// One row per call, in a model's order: the export, its inputs, nOut, the
// result and the outputs after it (kUntouched where nothing is written).
struct Step {
    const char* name;
    std::vector<double> in;
    // The number of outputs offered to the export. Several exports choose by this count whether
    // they write an index, a done flag or nothing.
    int nOut;
    int result;
    // Needs one entry per offered output, since RunSteps compares the sizes before the values.
    std::vector<double> out;
};

using Answer = testing_support::ModelLibrary::Answer;

// Gives each test a library without scenes. The scenes live inside the loaded library and not in
// the fixture, so they are ended both before and after a test; otherwise the indices expected here
// would depend on which tests ran earlier.
class Bramwick : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(library.Loaded()) << platform::LastModuleError();
        registerModelPath = reinterpret_cast<int (*)(const char*)>(library.Entry("RegisterModelPath"));
        ASSERT_TRUE(registerModelPath);
        // Comes before the path is cleared, because a path registered while a scene is active goes
        // to that scene alone and would not reset the one for new scenes.
        library.CallPlain("Terminate");
        registerModelPath("");
    }
    void TearDown() override { library.CallPlain("Terminate"); }

    // Fetches the raw export for tests that pass null arrays or call from several threads. A
    // missing name is recorded as a failure, but the null pointer is still returned.
    ModelFunctionPointer Function(const char* name) {
        auto f = reinterpret_cast<ModelFunctionPointer>(library.Entry(name));
        EXPECT_NE(f, nullptr) << name;
        return f;
    }
    // Passes the marker value along, so outputs that the export does not write can be told apart
    // from written zeros.
    Answer Call(const char* name, std::vector<double> in, int nOut = 0, int major = 1) {
        return library.Call(name, in, nOut, major, kUntouched);
    }
    int Result(const char* name, std::vector<double> in, int nOut = 0, int major = 1) {
        return Call(name, std::move(in), nOut, major).result;
    }
    // Packs a text into the one double that text inputs take. The slot refers to the characters,
    // so they must outlive the call; the tests pass string literals, which do.
    double Text(const char* text) {
        double slot;
        SetTextSlot(&slot, text);
        return slot;
    }
    // A row-major 4 x 4 matrix without rotation. The translation sits at positions 3, 7 and 11.
    std::vector<double> Pose(double x, double y, double z) {
        return {1, 0, 0, x, 0, 1, 0, y, 0, 0, 1, z, 0, 0, 0, 1};
    }

    // Plays the rows in order against the same library state, so a row may rely on the scenes and
    // bodies made before it. A wrong result is recorded and the run goes on, and the trace names
    // the row by its position and export.
    void RunSteps(const std::vector<Step>& steps) {
        for (size_t i = 0; i < steps.size(); ++i) {
            const Step& s = steps[i];
            SCOPED_TRACE(std::to_string(i) + " " + s.name);
            Answer a;
            // This export takes no arrays, so it is called through CallPlain and leaves the
            // outputs empty.
            if (std::string(s.name) == "TerminateRun")
                a.result = library.CallPlain(s.name);
            else
                a = Call(s.name, s.in, s.nOut);
            EXPECT_EQ(a.result, s.result);
            // Stops the sequence on a size mismatch, since the loop below would read past the
            // shorter vector.
            ASSERT_EQ(a.out.size(), s.out.size());
            for (size_t k = 0; k < s.out.size(); ++k)
                EXPECT_NEAR(a.out[k], s.out[k], 1e-9) << "out[" << k << "]";
        }
    }

    testing_support::ModelLibrary library{L"Bramwick.so"};
    int (*registerModelPath)(const char*) = nullptr;
};

TEST_F(Bramwick, TheLibraryHasItsExportsAndNoErrorText) {
    const char* names[] = {
        "Initialize", "InitializeRun", "Terminate", "TerminateRun", "RegisterModelPath", "SetSimulationTime",
        "InitializeEmptyScene", "InitializeSpheresScene", "SelectActiveCollisionScene",
        "SelectActiveCollisionObject", "AddMaterial", "SetMaterial", "SetMaterialId", "SetMaterialInteraction",
        "SetDefaultMaterialInteraction", "AddSphere", "AddCube", "AddCylinder", "AddPlane", "AddConvexHullShape",
        "AddNonConvexHullShape", "AddTriangleMeshFromSTLFile", "SetGroupId", "SetMask", "SetHMatrix", "SetTwist",
        "SetContactParameters", "SetFrictionParameters", "SetSpringConstant", "SetHuntCrosselyG",
        "SetHuntCrosselyN", "SetHuntCrosselyAlpha", "SetMaterialKLambda", "SetMaterialLambdaNu",
        "SetMaterialENu", "SetMaterialKNu", "SetMaterialKE", "SetTime", "SetCollisionMargin", "SetScaleFactor",
        "SetApplyManifoldScale", "SetInterpolateForceTime", "SetDynamicInterpolation",
        "SetDynamicAllowedPenetration", "SetInterpolationMethodZOH", "CalculateContactForce",
        "CalculateContactPoints", "GetContactForce", "GetFilteredContactForce", "GetContactPointMatrix",
        "GetContactPointFromIndex", "GetContactDistanceFromIndex", "GetContactForceFromIndex"};
    // Catches a name dropped from or added to the list by accident, which the loop alone would not
    // notice.
    EXPECT_EQ(std::size(names), 53u);
    for (const char* name : names)
        EXPECT_NE(library.Entry(name), nullptr) << name;
    // These two must be absent: the library offers no error or warning text, only results.
    for (const char* name : {"LastErrorMessage", "LastWarningMessage"})
        EXPECT_EQ(library.Entry(name), nullptr) << name;
    // Both calls succeed without any scene.
    EXPECT_EQ(library.CallPlain("Initialize"), 0);
    EXPECT_EQ(library.CallPlain("InitializeRun"), 0);
}

// One long sequence in which later rows build on earlier ones: scenes, then bodies, settings,
// forces, materials and the restart after the end. Inserting a body or a scene shifts the indices
// expected further down.
TEST_F(Bramwick, ScenesIndicesAndTheOutputRules) {
    const double u = kUntouched;
    // Index inputs are cut toward zero, so 2.9 selects scene 2 and -0.5 scene 0, while -1, NaN and
    // 1e300 are refused. A new body's index is written only when exactly one output is offered,
    // but the body is added in any case: the AddSphere row with two outputs leaves both untouched,
    // and the cube after it still gets index 2.
    const std::vector<Step> steps = {
        // No scene yet.
        {"SetTime", {0}, 0, 1, {}},
        {"SetHMatrix", Pose(0, 0, 0), 0, 1, {}},
        {"AddSphere", {0.5}, 1, 1, {u}},
        {"GetContactForce", {0}, 6, 1, {u, u, u, u, u, u}},
        {"SetSimulationTime", {3}, 0, 0, {}},
        {"SetSimulationTime", {}, 0, 0, {}},
        // Three scenes: their indices, and truncation toward zero.
        {"InitializeEmptyScene", {}, 1, 0, {0}},
        {"InitializeEmptyScene", {}, 2, 0, {1, u}},
        {"InitializeEmptyScene", {}, 0, 0, {}},
        {"SelectActiveCollisionScene", {2.9}, 2, 0, {1, u}},
        {"SelectActiveCollisionScene", {-0.5}, 1, 0, {u}},
        {"SelectActiveCollisionScene", {-1}, 2, 1, {u, u}},
        {"SelectActiveCollisionScene", {3}, 2, 1, {u, u}},
        {"SelectActiveCollisionScene", {kNaN}, 2, 1, {u, u}},
        {"SelectActiveCollisionScene", {1e300}, 2, 1, {u, u}},
        {"SelectActiveCollisionScene", {0, 1}, 2, 1, {u, u}},
        // Scene 0: the new-index rule and the defaults for other counts.
        {"AddSphere", {0.5, 7}, 1, 0, {0}},
        {"AddSphere", {}, 2, 0, {u, u}},
        {"AddCube", {1, 2}, 1, 0, {2}},
        {"AddCylinder", {}, 1, 0, {3}},
        {"AddPlane", {}, 1, 0, {4}},
        {"AddConvexHullShape", {}, 1, 0, {5}},
        {"AddNonConvexHullShape", {1, 2, 3}, 1, 0, {6}},
        // The box, cylinder and plane away from the spheres.
        {"SelectActiveCollisionObject", {2}, 0, 0, {}},
        {"SetHMatrix", Pose(10, 10, 10), 0, 0, {}},
        {"SelectActiveCollisionObject", {3}, 0, 0, {}},
        {"SetHMatrix", Pose(20, 20, 20), 0, 0, {}},
        {"SelectActiveCollisionObject", {4}, 0, 0, {}},
        {"SetHMatrix", Pose(0, 0, -100), 0, 0, {}},
        // The done flag: nOut 1 keeps out[0], 3 sets out[0] alone.
        {"SelectActiveCollisionObject", {1}, 1, 0, {u}},
        {"SetHMatrix", Pose(0.99, 0, 0), 3, 0, {1, u, u}},
        {"SetTwist", {0, 0, 0, 0, 0, 0}, 2, 0, {1, u}},
        {"SetHMatrix", std::vector<double>(15, 0), 2, 1, {u, u}},
        {"SetHMatrix", std::vector<double>(17, 0), 2, 1, {u, u}},
        {"SetTwist", {0, 0, 0, 0, 0}, 0, 1, {}},
        {"SelectActiveCollisionObject", {99}, 2, 0, {1, u}}, // keeps body 1
        {"SelectActiveCollisionObject", {kNaN}, 0, 0, {}},
        {"SelectActiveCollisionObject", {}, 0, 1, {}},
        {"SetContactParameters", {1, 2, 3, 4, 5, 6}, 2, 0, {1, u}},
        {"SetContactParameters", {1, 2, 3, 4, 5}, 2, 1, {u, u}},
        {"SetFrictionParameters", {1, 2, 3, 4}, 2, 0, {1, u}},
        {"SetFrictionParameters", {1, 2, 3, 4, 5}, 2, 0, {1, u}},
        {"SetSpringConstant", {5}, 2, 0, {1, u}},
        {"SetHuntCrosselyN", {2.5}, 2, 1, {u, u}},
        {"SetHuntCrosselyN", {2}, 2, 0, {1, u}},
        {"SetHuntCrosselyAlpha", {-0.1}, 2, 1, {u, u}},
        {"SetHuntCrosselyG", {1e9}, 2, 0, {1, u}},
        {"SetMaterialKLambda", {1, 2}, 2, 0, {1, u}},
        {"SetMaterialLambdaNu", {1}, 2, 1, {u, u}},
        {"SetMaterialENu", {1, 0}, 2, 0, {1, u}},
        {"SetMaterialKNu", {1, 0.3}, 2, 0, {1, u}},
        {"SetMaterialKE", {1, 2}, 2, 0, {1, u}},
        {"SetCollisionMargin", {0.02}, 2, 0, {1, u}}, // a sphere has no margin: still 0
        {"SetScaleFactor", {-1}, 2, 0, {1, u}},
        {"SetGroupId", {65537.9}, 2, 0, {1, u}},
        {"SetMask", {-1}, 2, 0, {1, u}},
        {"SetApplyManifoldScale", {1}, 2, 0, {1, u}},
        {"SetInterpolateForceTime", {-1}, 2, 1, {u, u}},
        {"SetInterpolateForceTime", {0}, 2, 0, {1, u}},
        {"SetDynamicInterpolation", {-1}, 2, 1, {u, u}},
        {"SetDynamicInterpolation", {0}, 2, 0, {1, u}},
        {"SetDynamicAllowedPenetration", {0}, 2, 1, {u, u}},
        {"SetDynamicAllowedPenetration", {0.01}, 2, 0, {1, u}},
        {"SetInterpolationMethodZOH", {0}, 2, 0, {1, u}},
        {"SetTime", {0}, 2, 0, {1, u}},
        {"SetTime", {0, 1}, 2, 1, {u, u}},
        // Spheres 0 and 1 (radius 0.5 by default) overlap by 0.01: k = 10.
        {"CalculateContactForce", {}, 2, 0, {1, u}},
        {"CalculateContactPoints", {}, 0, 0, {}},
        {"GetContactForce", {-0.5}, 6, 0, {0, 0, 0, -0.1, 0, 0}},
        {"GetContactForce", {1.7}, 6, 0, {0, 0, 0, 0.1, 0, 0}},
        {"GetContactForce", {-1}, 6, 1, {u, u, u, u, u, u}},
        {"GetContactForce", {-1.5}, 6, 1, {u, u, u, u, u, u}},
        {"GetContactForce", {7}, 6, 1, {u, u, u, u, u, u}},
        {"GetContactForce", {kNaN}, 6, 1, {u, u, u, u, u, u}},
        {"GetContactForce", {-1e300}, 6, 1, {u, u, u, u, u, u}},
        {"GetContactForce", {0}, 5, 1, {u, u, u, u, u}},
        {"GetContactForce", {0}, 7, 1, {u, u, u, u, u, u, u}},
        {"GetContactForce", {0, 1}, 6, 1, {u, u, u, u, u, u}},
        {"GetFilteredContactForce", {0, 0}, 6, 0, {0, 0, 0, 0, 0, 0}},
        {"GetFilteredContactForce", {7, 0}, 6, 1, {u, u, u, u, u, u}},
        {"GetFilteredContactForce", {0}, 6, 1, {u, u, u, u, u, u}},
        // Contact points are not offered.
        {"GetContactPointMatrix", {}, 12, 0, std::vector<double>(12, 0)},
        {"GetContactPointFromIndex", {0}, 16, 0, std::vector<double>(16, 0)},
        {"GetContactPointFromIndex", {0}, 15, 1, std::vector<double>(15, u)},
        {"GetContactDistanceFromIndex", {0}, 1, 0, {0}},
        {"GetContactDistanceFromIndex", {}, 1, 1, {u}},
        {"GetContactForceFromIndex", {0}, 7, 0, std::vector<double>(7, 0)},
        {"GetContactForceFromIndex", {0}, 6, 1, std::vector<double>(6, u)},
        // Materials by name and index.
        {"SetMaterialId", {0}, 0, 0, {}},
        {"SetMaterialId", {}, 0, 1, {}},
        {"SetMaterialInteraction", {0, -1, 0, 0, 0, 1, 1, 10, 20}, 0, 0, {}},
        {"SetMaterialInteraction", {0, 1, 0, 0, 0, 1, 1, 10, 20}, 0, 1, {}},
        {"SetMaterialInteraction", {0, 0, 0, 0, 0, 1, 1, 10}, 0, 1, {}},
        {"SetDefaultMaterialInteraction", {0, 0, 0, 1, 1, 10, 30}, 0, 0, {}},
        {"SetDefaultMaterialInteraction", {0, 0, 0, 1, 1, 10}, 0, 1, {}},
        {"CalculateContactForce", {}, 0, 0, {}},
        {"GetContactForce", {0}, 6, 0, {0, 0, 0, -0.3, 0, 0}},
        // Spheres scenes.
        {"InitializeSpheresScene", {2}, 1, 1, {u}},
        {"InitializeSpheresScene", {2, 0.25}, 1, 0, {u}},
        {"GetContactForce", {2}, 6, 0, {0, 0, 0, 0, 0, 0}}, // the plane after two spheres
        {"GetContactForce", {3}, 6, 1, {u, u, u, u, u, u}},
        // After Terminate, indices start at 0 again.
        {"TerminateRun", {}, 0, 0, {}},
        {"SetTime", {0}, 0, 1, {}},
        {"SelectActiveCollisionScene", {0}, 0, 1, {}},
        {"InitializeEmptyScene", {}, 1, 0, {0}},
    };
    // The expected forces follow from the poses. Two spheres of radius 0.5 whose centres are 0.99
    // apart overlap by 0.01, and with zero twists only the spring acts: k = 10 gives 0.1, pushing
    // sphere 0 toward -x and sphere 1 toward +x. After the default interaction is set to k = 30,
    // the same overlap gives 0.3. The row with k = 20 in between reaches the same record through
    // id -1, and the later call replaces it.
    RunSteps(steps);
}

// Selecting a body while no scene exists creates the default scene instead of failing. The test
// then checks what that scene holds and which index it took.
TEST_F(Bramwick, TheDefaultSceneComesWithTheFirstObjectSelection) {
    // Offering two outputs asks for the done flag, which is written to the first one.
    Answer a = Call("SelectActiveCollisionObject", {3}, 2);
    EXPECT_EQ(a.result, 0);
    EXPECT_EQ(a.out[0], 1);
    // Scene 0 holds five spheres of radius 0.25 at the origin and the plane:
    // the spheres overlap each other fully.
    EXPECT_EQ(Result("CalculateContactForce", {}), 0);
    // Five spheres and the plane make indices 0 to 5, so 6 is the first one refused.
    for (int body = 0; body < 6; ++body)
        EXPECT_EQ(Result("GetContactForce", {double(body)}, 6), 0) << body;
    EXPECT_EQ(Result("GetContactForce", {6}, 6), 1);
    EXPECT_EQ(Result("SelectActiveCollisionScene", {0}), 0);
    // The default scene took index 0, so the next scene gets 1.
    EXPECT_EQ(Call("InitializeEmptyScene", {}, 1).out[0], 1);
}

// Covers inputs that carry a text, with good slots as well as plain numbers that hold none. The
// steps share one scene, and the order matters: the same SetMaterial call fails before a body
// exists and succeeds after.
TEST_F(Bramwick, TextsTravelInTheirSlots) {
    ASSERT_EQ(Result("InitializeEmptyScene", {}), 0);
    // Index 0 already belongs to the default material that every scene starts with, so the first
    // added one is 1.
    EXPECT_EQ(Call("AddMaterial", {Text("steel")}, 1).out[0], 1);
    EXPECT_EQ(Call("AddMaterial", {Text("rubber")}, 0).result, 0);
    EXPECT_EQ(Result("AddMaterial", {0.0}, 1), 1);   // no text address
    EXPECT_EQ(Result("AddMaterial", {2.5}, 1), 1);
    EXPECT_EQ(Result("SetMaterial", {Text("steel")}), 1); // no body yet
    ASSERT_EQ(Call("AddSphere", {0.5}, 1).out[0], 0);
    EXPECT_EQ(Result("SetMaterial", {Text("steel")}), 0);
    // Material names are compared with regard to case.
    EXPECT_EQ(Result("SetMaterial", {Text("Steel")}), 1);
    EXPECT_EQ(Result("SetMaterial", {1.0}), 1);
    EXPECT_EQ(Result("AddTriangleMeshFromSTLFile", {Text("cube.stl")}), 1); // a sphere takes no mesh
    // The hull becomes the active body on creation, so the mesh calls below go to it and no longer
    // to the sphere.
    ASSERT_EQ(Call("AddConvexHullShape", {}, 1).out[0], 1);
    EXPECT_EQ(Result("AddTriangleMeshFromSTLFile", {Text("missing.stl")}), 1);
    EXPECT_EQ(Result("AddTriangleMeshFromSTLFile", {0.0}), 1);
    // The full path is found although the fixture registered an empty model path.
    EXPECT_EQ(Result("AddTriangleMeshFromSTLFile", {Text(VELTRA_TEST_DATA_DIR "/cube.stl")}), 0);
}

// Separates the path for new scenes from the path of an active scene. The same short file name is
// loaded three times, and only the registered path decides whether it is found.
TEST_F(Bramwick, MeshNamesAreFoundBesideTheRegisteredModel) {
    // No scene exists yet, so this path is kept for the scenes created later.
    registerModelPath(VELTRA_TEST_DATA_DIR "/model.vmx");
    ASSERT_EQ(Result("InitializeEmptyScene", {}), 0);
    ASSERT_EQ(Result("AddConvexHullShape", {}), 0);
    EXPECT_EQ(Result("AddTriangleMeshFromSTLFile", {Text("cube.stl")}), 0);
    // Registered while a scene is active, the path is that scene's only.
    registerModelPath("/nowhere/model.vmx");
    // Fails because the active scene now looks in a directory without that file.
    EXPECT_EQ(Result("AddTriangleMeshFromSTLFile", {Text("cube.stl")}), 1);
    // The second scene starts with the path registered before any scene existed and not with the
    // one given to the first scene, so the mesh is found again.
    ASSERT_EQ(Result("InitializeEmptyScene", {}), 0);
    ASSERT_EQ(Result("AddConvexHullShape", {}), 0);
    EXPECT_EQ(Result("AddTriangleMeshFromSTLFile", {Text("cube.stl")}), 0);
}

// A null array together with a count above 0 must be answered with 1 and not be read. One scene
// with one sphere is set up so that a missing scene or body cannot be the cause.
TEST_F(Bramwick, NullArraysWithCountsAnswerOne) {
    ASSERT_EQ(Result("InitializeEmptyScene", {}), 0);
    ASSERT_EQ(Result("AddSphere", {}), 0);
    double out[6] = {0};
    double in[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    for (const char* name : {"SetHMatrix", "SetTwist", "GetContactForce", "AddSphere", "SetTime",
                             "InitializeEmptyScene", "SelectActiveCollisionObject", "GetContactPointMatrix"}) {
        SCOPED_TRACE(name);
        // The raw pointer is needed because Call takes its inputs from a vector and so has no way
        // to pass null.
        ModelFunctionPointer f = Function(name);
        // Three cases: null inputs, null outputs, and null inputs while no outputs are asked for.
        EXPECT_EQ(f(nullptr, 16, out, 6, 1), 1);
        EXPECT_EQ(f(in, 16, nullptr, 6, 1), 1);
        EXPECT_EQ(f(nullptr, 1, nullptr, 0, 1), 1);
    }
}

// The filtered wrench of two spheres whose overlap changes, against
// tests/data/filtered_wrench.txt.
TEST_F(Bramwick, TheFilteredWrenchFollowsTheReferenceTimeline) {
    ASSERT_EQ(Result("InitializeEmptyScene", {}), 0);
    // Time 0 turns interpolation off, so the forces come straight from the current overlap at each
    // row's time.
    ASSERT_EQ(Result("SetInterpolateForceTime", {0}), 0);
    // The six coefficients are 0, which removes friction and damping, so the force is 1e6 times
    // the overlap: 0.0001 gives 100.
    ASSERT_EQ(Result("SetDefaultMaterialInteraction", {0, 0, 0, 0, 0, 0, 1e6}), 0);
    ASSERT_EQ(Result("AddSphere", {0.5}), 0);
    // The second sphere stays the active body, so the poses in the loop move sphere 1 and sphere 0
    // remains where it is.
    ASSERT_EQ(Result("AddSphere", {0.5}), 0);
    std::ifstream file(VELTRA_TEST_DATA_DIR "/filtered_wrench.txt");
    std::string line;
    int rows = 0;
    while (std::getline(file, line)) {
        // Blank lines and lines starting with # hold no data and are not counted as rows.
        if (line.empty() || line[0] == '#') continue;
        std::istringstream in(line);
        double t, overlap, expected;
        int major;
        in >> t >> major >> overlap >> expected;
        SCOPED_TRACE(line);
        // Two radii of 0.5 touch at a distance of 1, so a centre at 1 - overlap gives exactly the
        // overlap the row asks for.
        ASSERT_EQ(Result("SetHMatrix", Pose(1 - overlap, 0, 0)), 0);
        // The time is set before the calculation, and the same time is handed to the filter below.
        ASSERT_EQ(Result("SetTime", {t}), 0);
        ASSERT_EQ(Result("CalculateContactForce", {}, 0, major), 0);
        // The major flag is passed to the calculation and to the filter alike, so both see the
        // same kind of step.
        Answer a = Call("GetFilteredContactForce", {0, t}, 6, major);
        ASSERT_EQ(a.result, 0);
        // The tolerance is absolute near 0 and relative for large values: an expected 100 allows
        // about 1e-4.
        EXPECT_NEAR(a.out[3], expected, 1e-6 * (1 + std::fabs(expected)));
        EXPECT_EQ(a.out[4], 0);
        ++rows;
    }
    // Without this count the test would pass with a missing or empty data file, as the loop would
    // never run.
    EXPECT_EQ(rows, 12);
}

// Two models simulating at once, each in a scene of its own, select their
// scene before every use (ThreadSanitizer runs this too).
TEST_F(Bramwick, TwoThreadsCallTheExportsAtOnce) {
    // The library has no scenes at this point, so the two made here get indices 0 and 1, which the
    // threads below use.
    for (int scene = 0; scene < 2; ++scene) {
        ASSERT_EQ(Result("InitializeEmptyScene", {}), 0);
        // The interval of 0.001 spans two of the 0.0005 time steps used below, so the calls
        // exercise the interpolation as well as the direct calculation.
        ASSERT_EQ(Result("SetInterpolateForceTime", {0.001}), 0);
        ASSERT_EQ(Result("AddSphere", {0.5}), 0);
        ASSERT_EQ(Result("AddSphere", {0.5}), 0);
    }
    // The exports are looked up once on the main thread, so the threads only call them and the
    // lookup's own checks stay out of the threads.
    ModelFunctionPointer select = Function("SelectActiveCollisionScene");
    ModelFunctionPointer object = Function("SelectActiveCollisionObject");
    ModelFunctionPointer pose = Function("SetHMatrix");
    ModelFunctionPointer time = Function("SetTime");
    ModelFunctionPointer calculate = Function("CalculateContactForce");
    ModelFunctionPointer force = Function("GetContactForce");
    auto model = [&](int sceneIndex, int* failures) {
        for (int step = 0; step < 300; ++step) {
            // The inputs are local to the step, so the threads share no arrays and meet only
            // inside the library.
            double index = sceneIndex, body = 1, t = step * 0.0005, zero = 0;
            double h[16] = {1, 0, 0, 0.99, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
            double w[6];
            // Another thread may select its scene between two calls: every
            // call still answers 0, on one of the two scenes.
            const int r = select(&index, 1, nullptr, 0, 1) | object(&body, 1, nullptr, 0, 1) |
                          pose(h, 16, nullptr, 0, 1) | time(&t, 1, nullptr, 0, 1) |
                          calculate(nullptr, 0, nullptr, 0, step % 2) | force(&zero, 1, w, 6, 1);
            // A step counts once however many of its calls failed, because their results are
            // combined with a bitwise or. Counting replaces test assertions inside the thread.
            if (r != 0) ++*failures;
        }
    };
    // Each thread writes to its own counter, so the counting needs no lock.
    int failures[2] = {0, 0};
    std::thread first(model, 0, &failures[0]);
    std::thread second(model, 1, &failures[1]);
    // Both threads must have ended before the counters are read, and a thread object destroyed
    // without a join would end the program.
    first.join();
    second.join();
    EXPECT_EQ(failures[0], 0);
    EXPECT_EQ(failures[1], 0);
}

} // namespace
