// The engine's C interface, driven as the host drives it: through the
// simulator library's functions only.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>

#include "engine/EngineExports.h"
#include "engine/EulerMethod.h"
#include "engine/IntegrationMethod.h"
#include "engine/SimulatorTable.h"
#include "host/HostSimulator.h"
#include "testing/TempDir.h"

namespace {

// Checks the index tables of simulators and integration methods, the value each call gives for a
// bad index, the loading of run specs files, and one complete run. Both tables outlive a single
// test, so the fixture empties them before and after each one; that is why the tests can expect
// literal indices such as 0 or 3. Methods are cleared before the simulators they belong to. Some
// tests call the exported functions with raw indices, others go through host::HostSimulator, and
// both work on the same tables.
class EngineExportsTest : public ::testing::Test {
protected:
    void SetUp() override { ClearEverything(); }
    void TearDown() override { ClearEverything(); }
    static void ClearEverything() {
        ClearAllIntegrationMethods();
        ClearAllSimulators();
    }
};

TEST_F(EngineExportsTest, SimulatorIndicesFollowTheTableRules) {
    EXPECT_EQ(CreateSimulator(), 0);
    // The index is the position in the table, so three creations on an emptied table give 0, 1 and
    // 2.
    EXPECT_EQ(CreateSimulator(), 1);
    EXPECT_EQ(CreateSimulator(), 2);
    ClearSimulator(1);
    ClearSimulator(1); // a second clearing deletes nothing
    // Slot 1 is empty by now, yet the new simulator gets 3: indices are not reused, so an index
    // kept by the host cannot come to mean another simulator.
    EXPECT_EQ(CreateSimulator(), 3);
    // The cleared slot stays empty: every function treats it as invalid.
    EXPECT_EQ(GetSimulationTime(1), nullptr);
    EXPECT_EQ(CreateEulerMethod(1), -1);
    EXPECT_NE(GetSimulationTime(0), nullptr);
    // -1 and the count are no-ops.
    ClearSimulator(-1);
    // Four slots exist here (0 to 3, with 1 empty), so 4 is the first index past the end.
    // Simulator 3 must survive the call.
    ClearSimulator(4);
    EXPECT_NE(GetSimulationTime(3), nullptr);
    ClearAllSimulators();
    EXPECT_EQ(GetSimulationTime(0), nullptr);
    // Clearing everything drops the slots as well, so numbering restarts at 0, unlike after a
    // single ClearSimulator.
    EXPECT_EQ(CreateSimulator(), 0);
}

TEST_F(EngineExportsTest, InvalidSimulatorIndicesGiveTheFailureValueOfEveryFamily) {
    ASSERT_EQ(CreateSimulator(), 0);
    // Leaves slot 0 present but empty, which makes 0 a bad index of a different kind from those
    // outside the table.
    ClearSimulator(0);
    // One value for each way to be invalid: below the table, a cleared slot, the count itself (one
    // slot exists, so 1), and far beyond the end.
    for (int bad : {-1, 0, 1, 1000}) {
        SCOPED_TRACE(bad);
        // Life cycle and instruction lists: no effect, no crash.
        CleanSimulator(bad);
        ClearInstructions(bad);
        ClearAlgebraicInstructions(bad);
        EngineCacheInstructions(bad);
        EngineRestoreInstructions(bad);
        double value = 0.0;
        AddDynamicInstruction(bad, L"mov", &value, &value, nullptr, 1);
        AddDiscreteInstruction(bad, 0, L"mov", &value, &value, nullptr, 1);
        double* list[1] = {&value};
        AddInstructionList(bad, 4, L"mov", list, 1, list, 1, 1);
        AddStateVariable(bad, &value, 1);
        CondsToInitialValues(bad);
        InitialCondsToStates(bad);
        SetWarpCode(bad, 0);
        InitializeWarp(bad);
        SetDiscreteTimeInterval(bad, 0, 1.0);
        // Vectors and counts.
        EXPECT_EQ(AllocateStatesAndRates(bad, 1, 0, 0, 0), 0);
        // The failure value depends on what a call returns: null for pointers, 0 for counts, times
        // and success flags, -1 for created indices and for the error line.
        EXPECT_EQ(GetIndepStates(bad), nullptr);
        EXPECT_EQ(GetIndepRates(bad), nullptr);
        EXPECT_EQ(GetInitialStates(bad), nullptr);
        EXPECT_EQ(GetNrOfIndepStates(bad), 0);
        EXPECT_EQ(GetJacobianMatrix(bad), nullptr);
        // Discrete systems.
        EXPECT_EQ(CreateDiscreteSystem(bad, L"d", 0), -1);
        EXPECT_EQ(GetNrDiscreteSystems(bad), 0);
        EXPECT_EQ(GetDiscreteStates(bad, 0), nullptr);
        EXPECT_EQ(GetDiscreteTimeInterval(bad, 0), nullptr);
        // Initialisation and status.
        EXPECT_EQ(PreInitializeSimulator(bad), 0);
        EXPECT_EQ(EngineInitializeSimulator(bad), 0);
        EXPECT_EQ(InitializeSimulatorTime(bad, 0.0, 1.0), 0);
        EXPECT_EQ(GetStartTime(bad), 0.0);
        EXPECT_EQ(GetFinishTime(bad), 0.0);
        EXPECT_EQ(GetSimulationTime(bad), nullptr);
        EXPECT_EQ(GetLastStepSize(bad), 0.0);
        EXPECT_EQ(SimulatorGetLastError(bad), nullptr);
        EXPECT_EQ(GetErrorLineNumber(bad), -1);
        EXPECT_EQ(SimulatorStep(bad), 0);
        // Integration methods.
        EXPECT_EQ(CreateEulerMethod(bad), -1);
        EXPECT_EQ(CreateGetAndSetEulerMethod(bad), nullptr);
        EXPECT_EQ(CreateRungeKutta8(bad), -1);
        EXPECT_EQ(CreateGetAndSetMeBDFiMethod(bad), nullptr);
        EXPECT_EQ(GetIntegrationMethodName(bad), nullptr);
        // The 0 comes from the simulator index and not from the missing file: with a live
        // simulator, a missing file still counts as success, as
        // UnknownMethodCodeWarnsAndChangesNothing expects.
        EXPECT_EQ(LoadRunSpecs(bad, L"/nonexistent"), 0);
        SetIntegrationMethod(bad, 0);
        ClearIntegrationMethodsWithSimulator(bad);
    }
}

TEST_F(EngineExportsTest, InvalidMethodIndicesAreNoOps) {
    const int sim = CreateSimulator();
    const int euler = CreateEulerMethod(sim);
    ASSERT_EQ(euler, 0);
    // The table holds one method at index 0, so 1 is the count, the first index past the end.
    for (int bad : {-1, 1, 1000}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(GetIntegrationMethod(bad), nullptr);
        SetIntegrationMethod(sim, bad);
        ClearIntegrationMethod(bad);
    }
    // Creating a method does not select it, and the refused selections above leave the simulator
    // without a current method, so the name is still empty.
    EXPECT_EQ(GetIntegrationMethodName(sim), std::wstring());
    EXPECT_NE(GetIntegrationMethod(euler), nullptr);
}

TEST_F(EngineExportsTest, MethodTableSelectionNamesAndDeletion) {
    const int a = CreateSimulator();
    const int b = CreateSimulator();
    const int first = CreateEulerMethod(a);
    const int second = CreateRungeKutta8(a);
    // All simulators share one method table: the two methods of a take 0 and 1, and the first
    // method of b gets 2, not 0.
    const int other = CreateBDFMethod(b);
    ASSERT_EQ(first, 0);
    ASSERT_EQ(second, 1);
    ASSERT_EQ(other, 2);

    // Without a current method the name is the empty text, not null.
    const wchar_t* none = GetIntegrationMethodName(a);
    // Must stop the test on null, because building a std::wstring from a null pointer is
    // undefined.
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(std::wstring(none), L"");

    SetIntegrationMethod(a, first);
    EXPECT_EQ(std::wstring(GetIntegrationMethodName(a)), L"Euler");
    // A method of another simulator is refused.
    SetIntegrationMethod(a, other);
    EXPECT_EQ(std::wstring(GetIntegrationMethodName(a)), L"Euler");
    SetIntegrationMethod(b, other);
    // One process-wide text: the second call overwrites the first.
    const wchar_t* nameA = GetIntegrationMethodName(a);
    const wchar_t* nameB = GetIntegrationMethodName(b);
    // Compares the addresses, not the texts. After the second call nameA also reads as the name of
    // b's method, so a caller who needs both names has to copy the first.
    EXPECT_EQ(nameA, nameB);
    EXPECT_EQ(std::wstring(nameB), L"Backward Differentiation Formula (BDF)");

    // Clearing the current method detaches it.
    ClearIntegrationMethod(first);
    EXPECT_EQ(GetIntegrationMethod(first), nullptr);
    EXPECT_EQ(std::wstring(GetIntegrationMethodName(a)), L"");
    ClearIntegrationMethod(first); // twice: nothing

    // Only the methods of that simulator go; the others keep their indices.
    ClearIntegrationMethodsWithSimulator(a);
    EXPECT_EQ(GetIntegrationMethod(second), nullptr);
    EXPECT_NE(GetIntegrationMethod(other), nullptr);
    // Slots 0 and 1 are empty and 2 is in use, so the next index is 3; cleared method slots are
    // not reused either.
    EXPECT_EQ(CreateEulerMethod(a), 3);

    // Clearing a simulator takes its methods along; clearing all methods
    // afterwards never touches the freed simulator.
    ClearSimulator(b);
    EXPECT_EQ(GetIntegrationMethod(other), nullptr);
    ClearAllIntegrationMethods();
    EXPECT_EQ(CreateEulerMethod(a), 0);
}

TEST_F(EngineExportsTest, EveryMethodClassIsCreatedWithItsNames) {
    struct Case {
        const char* key;
        const wchar_t* display;
    };
    // Pairs the key that creates a method with the name shown to the user; the two differ for most
    // classes, so neither can stand in for the other.
    const Case cases[] = {
        {"Euler", L"Euler"},
        {"RungeKutta8", L"Runge-Kutta Dormand Prince 8"},
        {"RungeKuttaFehlberg", L"Runge-Kutta-Fehlberg"},
        {"VodeAdams", L"Vode Adams"},
        {"BDFMethod", L"Backward Differentiation Formula (BDF)"},
        {"MeBDFiMethod", L"Modified Backward Differentiation Formula (MeBDF)"},
        {"BackwardEuler", L"Backward Euler"},
        {"AdamsBashforth", L"Adams-Bashforth 2"},
        {"RungeKutta2", L"Runge-Kutta 2"},
        {"RungeKutta4", L"Runge-Kutta 4"},
        {"GeneralizedAdamsMoulton", L"Generalized Adams-Moulton"},
    };
    host::HostSimulator simulator;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        const int method = simulator.CreateMethod(c.key);
        ASSERT_GE(method, 0);
        // MethodName reports the current method, so each new one has to be selected before its
        // display name can be compared.
        simulator.SelectMethod(method);
        EXPECT_EQ(simulator.MethodName(), c.display);
        const std::string key = c.key;
        // Widens the key character by character, which is enough because the keys are plain ASCII.
        EXPECT_EQ(std::wstring(GetIntegrationMethod(method)->GetKeyName()),
                  std::wstring(key.begin(), key.end()));
    }
    // The second creation name of backward Euler.
    const int second = CreateBackwardEuler(simulator.Index());
    ASSERT_GE(second, 0);
    EXPECT_EQ(std::wstring(GetIntegrationMethod(second)->GetKeyName()), L"BackwardEuler");
}

} // namespace

namespace {

// Adds a temporary directory to the cleared tables. A HostSimulator local to a test body is
// destroyed before TearDown clears the tables.
class LoadRunSpecsTest : public EngineExportsTest {
protected:
    std::string WriteFile(const std::string& name, const std::string& text) { return dir.write(name, text); }
    testing_support::TempDir dir;
};

TEST_F(LoadRunSpecsTest, OldFileSelectsItsMethodAndSetsTimesAndSettings) {
    host::HostSimulator simulator;
    const int rk8 = simulator.CreateMethod("RungeKutta8");
    const int euler = simulator.CreateMethod("Euler");
    // Starts from the other method, so that ending on Euler can only come from the file.
    simulator.SelectMethod(rk8);
    // The sixth field of the first line is the method code, here 0 for Euler. The second #Tstep,
    // after the blank line, must have no effect: the step stays 0.025 and does not become 99.
    const std::string path = WriteFile("euler.spc", "a b c d e 0\r\n"
                                                    "start 1.5 finish 12 rest of line\r\n"
                                                    "#Tstep 0.025\r\n"
                                                    "#Tcomint 1 0.5\r\n"
                                                    "\r\n"
                                                    "#Tstep 99\r\n");
    ASSERT_TRUE(simulator.LoadRunSpecs(path));
    EXPECT_EQ(simulator.MethodName(), L"Euler");
    EXPECT_DOUBLE_EQ(GetStartTime(simulator.Index()), 1.5);
    EXPECT_DOUBLE_EQ(GetFinishTime(simulator.Index()), 12.0);
    // Read from the Euler object itself, which shows that the step setting went to the method the
    // file selected.
    EXPECT_DOUBLE_EQ(GetIntegrationMethod(euler)->GetInitialStepSize(), 0.025);
}

TEST_F(LoadRunSpecsTest, UnknownMethodCodeWarnsAndChangesNothing) {
    host::HostSimulator simulator;
    const int euler = simulator.CreateMethod("Euler");
    simulator.SelectMethod(euler);
    const std::string path = WriteFile("six.spc", "a b c d e 6\r\nstart 3 finish 4\r\n");
    ASSERT_TRUE(simulator.LoadRunSpecs(path));
    EXPECT_EQ(simulator.MethodName(), L"Euler");
    // The file asks for a start at 3, but the time stays 0: an unknown code stops the times from
    // being applied too, although the load still reports success.
    EXPECT_DOUBLE_EQ(GetStartTime(simulator.Index()), 0.0);
    const std::vector<std::wstring> messages = simulator.Messages();
    // Guards the back() call below, which is undefined on an empty vector.
    ASSERT_FALSE(messages.empty());
    EXPECT_NE(messages.back().find(L"Unknown integration method in run specs file"), std::wstring::npos);
    // A missing file: 1, nothing changes.
    EXPECT_TRUE(simulator.LoadRunSpecs(dir.file("missing.spc")));
    EXPECT_EQ(simulator.MethodName(), L"Euler");
}

} // namespace

namespace {

// A whole host sequence: simulator, method, vectors, a sampled subsystem,
// instructions through the list form, run specification times, run.
TEST_F(EngineExportsTest, FullHostSequenceRunsARamp) {
    const int sim = CreateSimulator();
    ASSERT_EQ(sim, 0);
    // Creates and selects in one call, so the simulator has a current method before the vectors
    // are allocated.
    EulerMethod* euler = CreateGetAndSetEulerMethod(sim);
    ASSERT_NE(euler, nullptr);
    ASSERT_EQ(AllocateStatesAndRates(sim, 1, 0, 0, 0), 1);
    EXPECT_EQ(std::wstring(GetIntegrationMethodName(sim)), L"Euler"); // unchanged by the allocation
    // The vectors are fetched after the allocation that sizes them, and the model is then built on
    // these addresses.
    double* x = GetIndepStates(sim);
    double* r = GetIndepRates(sim);
    double* x0 = GetInitialStates(sim);
    double* t = GetSimulationTime(sim);
    ASSERT_TRUE(x && r && x0 && t);
    EXPECT_EQ(GetNrOfIndepStates(sim), 1);

    const int d = CreateDiscreteSystem(sim, L"sampler", 0);
    ASSERT_EQ(d, 0);
    EXPECT_EQ(AllocateDiscreteStatesAndRates(sim, d, 1), 1);
    SetDiscreteTimeInterval(sim, d, 0.5);
    ASSERT_NE(GetDiscreteTimeInterval(sim, d), nullptr);
    EXPECT_DOUBLE_EQ(*GetDiscreteTimeInterval(sim, d), 0.5);
    EXPECT_EQ(GetNrDiscreteSystems(sim), 1);

    // The instructions receive the addresses of these locals, which stay alive until after the
    // simulator is cleared.
    double two = 2.0;
    double ignored = 0.0;
    double* destinations[1] = {r};
    double* operands[1] = {&two};
    AddInstructionList(sim, 4, L"mov", destinations, 1, operands, 1, 1); // x' = 2
    double* elsewhere[1] = {&ignored};
    AddInstructionList(sim, 42, L"mov", elsewhere, 1, operands, 1, 2);  // no block: nothing
    AddInstructionList(sim, 107, L"mov", elsewhere, 1, operands, 1, 3); // no such discrete system
    // The start value goes into the initial states before initialisation; the run then begins at x
    // = 1.
    x0[0] = 1.0;

    ASSERT_EQ(InitializeSimulatorTime(sim, 0.0, 1.0), 1) << SimulatorGetLastError(sim);
    EXPECT_EQ(EngineIsSimulatorInitialized(sim), 1);
    int code = 1;
    // A code of 1 means the run goes on and 2 that it has finished. The guard is far above the
    // roughly 100 steps needed, so a run that never finishes fails the test instead of hanging it.
    for (int guard = 0; code == 1 && guard < 100000; ++guard)
        code = SimulatorStep(sim);
    EXPECT_EQ(code, 2);
    EXPECT_EQ(SimulatorRunSucceeded(sim), 1);
    EXPECT_NEAR(*t, 1.0, 1e-9);
    // With x' = 2 from x = 1 over one time unit, x ends at 1 + 2 * 1 = 3. Euler is exact for a
    // constant rate, so only rounding is left to tolerate.
    EXPECT_NEAR(x[0], 3.0, 1e-9);
    EXPECT_DOUBLE_EQ(ignored, 0.0);
    EXPECT_GT(GetNumberOfStepsTaken(sim), 0);
    // The test sets no step size, so 0.01 is the engine's own choice. It fits 50 times into the
    // 0.5 sample interval, so no shortened step is expected at the end.
    EXPECT_NEAR(GetLastStepSize(sim), 0.01, 1e-12);

    ClearIntegrationMethodsWithSimulator(sim);
    ClearSimulator(sim);
}

} // namespace

namespace {

TEST_F(EngineExportsTest, AllocationSelectsAMethodThatCanSolveTheModel) {
    const int sim = CreateSimulator();
    const int euler = CreateEulerMethod(sim);
    CreateBDFMethod(sim);
    CreateMeBDFiMethod(sim);
    // BDF and MeBDF exist but are not selected; the allocation has to find them among the
    // simulator's methods.
    SetIntegrationMethod(sim, euler);
    struct Case {
        int dependent;
        int constraints;
        const wchar_t* selected;
    };
    // The order of the rows matters, since each case starts from the method the previous one left:
    // the second leaves Euler for BDF, and the third leaves BDF for MeBDF once a constraint is
    // added.
    const Case cases[] = {
        {0, 0, L"Euler"},                                             // independent states only: unchanged
        {1, 0, L"Backward Differentiation Formula (BDF)"},            // first with dependent states
        {1, 1, L"Modified Backward Differentiation Formula (MeBDF)"}, // constraints decide
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.selected);
        // Allocates again on the same simulator, always with two independent states, so only the
        // dependent states and constraints drive the selection.
        ASSERT_EQ(AllocateStatesAndRates(sim, 2, c.dependent, 0, c.constraints), 1);
        EXPECT_EQ(std::wstring(GetIntegrationMethodName(sim)), c.selected);
    }
}

} // namespace
