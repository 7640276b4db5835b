// A model run by the engine that calls the run-time libraries through "dll"
// instructions: the libraries are found by their ".dll" names in the
// program folder, the model folder reaches the table library, and a failed
// parameter check reaches the simulator's messages with the library's text.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/ContinuousSystem.h"
#include "engine/DllLibraryList.h"
#include "engine/InstructionBlock.h"
#include "engine/Simulator.h"
#include "engine/SimulatorMessages.h"
#include "platform/text.h"
#include "testing/TempDir.h"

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

    // y = library.function(u) in the dynamic block.
    void AddCall(const wchar_t* library, const wchar_t* function, double* u, double* nu, double* y, double* ny) {
        MyArray<double*> destinations, operands;
        destinations.Add(y);
        for (double* operand : {Text(library), Text(function), u, nu, y, ny})
            operands.Add(operand);
        ASSERT_NE(sim.AddInstructionList(kDynamicBlockCode, L"dll", destinations, operands, 3), nullptr);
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
