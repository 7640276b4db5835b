// A model run by the engine that calls the run-time libraries through "dll"
// instructions: the libraries are found by their ".dll" names in the
// program folder, the model folder reaches the table library, and a failed
// parameter check reaches the simulator's messages with the library's text;
// a ball dropped onto a plane through the collision library rebounds as its
// contact law says.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "engine/ContinuousSystem.h"
#include "engine/DllLibraryList.h"
#include "engine/InstructionBlock.h"
#include "engine/RungeKuttaMethods.h"
#include "engine/Simulator.h"
#include "engine/SimulatorMessages.h"
#include "platform/text.h"
#include "testing/TempDir.h"
#include "testing/TestData.h"

namespace {

std::vector<std::wstring>& Errors() {
    static std::vector<std::wstring> errors;
    return errors;
}

int CaptureErrors(int, int kind, const wchar_t* text) {
    if (kind == kSimulatorError) Errors().push_back(text ? text : L"");
    return 0;
}

class RuntimeLibraries : public ::testing::Test {
protected:
    void SetUp() override {
        Errors().clear();
        SetSimulatorMessageCallback(&CaptureErrors);
    }
    void TearDown() override { SetSimulatorMessageCallback(nullptr); }

    double* Text(const wchar_t* text) { return sim.AddStringConstant(text)->values; }

    // y = library.function(u) in the block (the dynamic block unless told).
    void AddCall(const wchar_t* library, const wchar_t* function, double* u, double* nu, double* y, double* ny,
                 int block = kDynamicBlockCode) {
        MyArray<double*> destinations, operands;
        destinations.Add(y);
        for (double* operand : {Text(library), Text(function), u, nu, y, ny})
            operands.Add(operand);
        ASSERT_NE(sim.AddInstructionList(block, L"dll", destinations, operands, 3), nullptr);
    }
    int RunDynamic() {
        sim.GetContinuousSystem()->GetDynamicBlock()->Execute();
        return sim.finishRequest;
    }

    Simulator sim;
};

} // namespace

TEST_F(RuntimeLibraries, AModelCallsTheMotionLawsAndTheTables) {
    testing_support::TempDir modelFolder;
    modelFolder.write("table.txt", "0 10 20\n1 0.5 0.7\n2 0.6 0.9\n3 0.8 1.2\n");
    sim.SetModelFileName(platform::Utf8ToWide(modelFolder.file("model.vmx")).c_str());

    // The 3-4-5 law at u = 0.5, the table's index, then a look-up in it.
    double* law = sim.GetVariable(0, 1, 1, 0);
    double* motion = sim.GetVariable(1, 3, 1, 0);
    double* name = sim.GetVariable(2, 1, 1, 0);
    double* lookup = sim.GetVariable(3, 3, 1, 0);
    double* value = sim.GetVariable(4, 1, 1, 0);
    double one = 1, three = 3;
    law[0] = 0.5;
    *name = *Text(L"table.txt");
    AddCall(L"Caddel.dll", L"ProfilePolynomial345", law, &one, motion, &three);
    // The table's index is the look-up's first input.
    lookup[0] = -1;
    lookup[1] = 1.5;
    lookup[2] = 15;
    AddCall(L"Ostwin.dll", L"OstwinInit", name, &one, lookup, &one);
    AddCall(L"Ostwin.dll", L"TableRead", lookup, &three, value, &one);

    sim.BindModelLibraryCalls();
    ASSERT_EQ(sim.GetModelLibraries()->InitializeRunAll(), 1);
    ASSERT_EQ(RunDynamic(), 0) << (Errors().empty() ? L"" : Errors().front());
    EXPECT_EQ(lookup[0], 0);
    EXPECT_DOUBLE_EQ(motion[0], 0.5);
    EXPECT_DOUBLE_EQ(motion[1], 1.875);
    EXPECT_DOUBLE_EQ(motion[2], 0);
    EXPECT_NEAR(*value, 0.675, 1e-12);
    sim.GetModelLibraries()->TerminateRunAll();
    sim.UnbindModelLibraryCalls();
    sim.GetModelLibraries()->TerminateAll();
}

TEST_F(RuntimeLibraries, AFailedCheckReportsTheLibrarysText) {
    double* in = sim.GetVariable(0, 3, 1, 0);
    double* out = sim.GetVariable(1, 3, 1, 0);
    double three = 3;
    in[0] = 0.5;
    in[1] = 2; // crank longer than the rod
    in[2] = 1;
    AddCall(L"Caddel.dll", L"ProfileCrankRod", in, &three, out, &three);
    sim.BindModelLibraryCalls();
    EXPECT_EQ(RunDynamic(), 1);
    ASSERT_EQ(Errors().size(), 2u);
    EXPECT_EQ(Errors()[1], L"[Caddel] error: The Crank Length must be smaller than the Rod Length");
    sim.UnbindModelLibraryCalls();
    sim.GetModelLibraries()->TerminateAll();
}

TEST_F(RuntimeLibraries, AGeneratedJointsRotationComesFromTheRotationLibrary) {
    double* angles = sim.GetVariable(0, 3, 1, 0);
    double* h = sim.GetVariable(1, 4, 4, 0);
    double three = 3, sixteen = 16;
    angles[0] = 0;
    angles[1] = 0;
    angles[2] = M_PI / 2; // a quarter turn about z
    AddCall(L"Eskarot.dll", L"HMatrixFromEulXYZr", angles, &three, h, &sixteen);
    sim.BindModelLibraryCalls();
    ASSERT_EQ(RunDynamic(), 0) << (Errors().empty() ? L"" : Errors().front());
    const double expected[16] = {0, -1, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(h[i], expected[i], 1e-15) << i;
    sim.UnbindModelLibraryCalls();
    sim.GetModelLibraries()->TerminateAll();
}

// A ball dropped onto a plane through the collision library's exports, with
// interpolation off: its first rebound against the integration of
// tests/data/dropped_ball.py.
TEST_F(RuntimeLibraries, ABallDroppedOnAPlaneReboundsAsTheContactLawSays) {
    const double mass = 2, radius = 0.05, height = 0.15, g = 9.81;
    std::ifstream file(testing_support::TestDataFile(__FILE__, "dropped_ball.txt"));
    std::string line;
    std::getline(file, line);
    double touch, leave, leaveSpeed, apexTime, apex;
    ASSERT_TRUE(file >> touch >> leave >> leaveSpeed >> apexTime >> apex);

    ContinuousSystem& cs = *sim.GetContinuousSystem();
    ASSERT_EQ(cs.AllocateStates(2, 0, 0, 0), 1);
    double* z = cs.GetModelSlices().independentStates;
    double* rates = cs.GetModelSlices().independentRates;
    cs.GetInitialValueVector()[0] = height;
    cs.GetInitialValueVector()[1] = 0;

    int next = 0;
    auto variable = [&](int rows) { return sim.GetVariable(next++, rows, 1, 0); };
    double* scene = variable(1);
    double* off = variable(1);
    double* interaction = variable(7);
    double* planeSize = variable(3);
    double* planePose = variable(16);
    double* plane = variable(1);
    double* sphereRadius = variable(1);
    double* ball = variable(1);
    double* pose = variable(16);
    double* twist = variable(6);
    double* done = variable(1);
    double* wrench = variable(6);
    double* acceleration = variable(1);
    double zero = 0, one = 1, three = 3, six = 6, seven = 7, sixteen = 16;
    const double interactionValues[7] = {0, 0, 0, 0, 0, 20, 10000};
    std::copy(interactionValues, interactionValues + 7, interaction);
    planeSize[0] = 100, planeSize[1] = 100, planeSize[2] = 1000;
    // The plane's collision surface lies at its pose's height.
    const double identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    std::copy(identity, identity + 16, planePose);
    *sphereRadius = radius;

    const wchar_t* collision = L"Bramwick.dll";
    AddCall(collision, L"InitializeEmptyScene", off, &zero, scene, &one, kInitialBlockCode);
    AddCall(collision, L"SetInterpolateForceTime", off, &one, done, &one, kInitialBlockCode);
    AddCall(collision, L"SetDefaultMaterialInteraction", interaction, &seven, done, &one, kInitialBlockCode);
    AddCall(collision, L"AddPlane", planeSize, &three, plane, &one, kInitialBlockCode);
    AddCall(collision, L"SetHMatrix", planePose, &sixteen, done, &one, kInitialBlockCode);
    AddCall(collision, L"AddSphere", sphereRadius, &one, ball, &one, kInitialBlockCode);

    // Every evaluation: the ball's pose and twist from the states, the
    // forces, and the rates.
    for (int i : {0, 5, 10, 15})
        sim.AddDynamicInstruction(L"mov", pose + i, sim.AddConstant(1)->values, nullptr, 4);
    sim.AddDynamicInstruction(L"mov", pose + 11, z, nullptr, 4);
    sim.AddDynamicInstruction(L"mov", twist + 5, z + 1, nullptr, 4);
    AddCall(collision, L"SetTime", &sim.time, &one, done, &one);
    AddCall(collision, L"SelectActiveCollisionObject", ball, &one, done, &one);
    AddCall(collision, L"SetHMatrix", pose, &sixteen, done, &one);
    AddCall(collision, L"SetTwist", twist, &six, done, &one);
    AddCall(collision, L"CalculateContactForce", off, &zero, done, &one);
    AddCall(collision, L"GetContactForce", ball, &one, wrench, &six);
    sim.AddDynamicInstruction(L"mov", rates, z + 1, nullptr, 5);
    sim.AddDynamicInstruction(L"mul", acceleration, wrench + 5, sim.AddConstant(1 / mass)->values, 5);
    sim.AddDynamicInstruction(L"add", rates + 1, acceleration, sim.AddConstant(-g)->values, 5);

    RungeKutta4 method(&sim);
    method.StepSize = 0.0001;
    sim.SetIntegrationMethod(&method);
    sim.startTime = 0;
    sim.finishTime = 0.4;
    ASSERT_EQ(sim.InitializeRun(), 1) << (Errors().empty() ? L"" : Errors().front());
    EXPECT_EQ(*scene, 0);
    EXPECT_EQ(*plane, 0);
    EXPECT_EQ(*ball, 1);
    // The highest point after the ball has left the plane.
    double highest = 0, highestTime = 0, firstContact = -1;
    bool rising = false;
    int result = 1;
    for (int guard = 0; guard < 100000 && result == 1; ++guard) {
        result = sim.DoStep();
        if (firstContact < 0 && z[0] < radius) firstContact = sim.time;
        if (firstContact >= 0 && z[1] > 0) rising = true;
        if (rising && z[0] > highest) {
            highest = z[0];
            highestTime = sim.time;
        }
    }
    EXPECT_EQ(result, 2) << (Errors().empty() ? L"" : Errors().front());
    EXPECT_NEAR(firstContact, touch, 0.0002);
    // Within 2 % of the rebound above the surface.
    EXPECT_NEAR(highest - radius, apex - radius, 0.02 * (apex - radius));
    EXPECT_NEAR(highestTime, apexTime, 0.02 * (apexTime - touch));
    sim.GetModelLibraries()->TerminateAll();
}
