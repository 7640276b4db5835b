/*
 * Runs the toMatlab, fromMatlab and doMatlab instructions in a simulator's dynamic block against a
 * bridge library that stands in for MATLAB. The fixture points MatlabConnection at the bridge
 * folder, the tests add instructions and execute the block, and the results are read from the
 * simulator's variables and messages or directly from the bridge. The bridge's workspace and
 * counters are shared by everything that has the library loaded, so the tests compare counts
 * across several connections. They also cover what ends a run: refused transfers, failed commands,
 * no bridge at all, and MATLAB breaking off.
 */
#include <dlfcn.h>

#include <map>
#include <string>
#include <vector>

#include "testing/engine/EngineTestSupport.h"
#include "engine/ContinuousSystem.h"
#include "engine/MatlabConnection.h"
#include "engine/MatlabInstructions.h"
#include "platform/text.h"

namespace {

// The tests' bridge (a workspace in memory), kept loaded by the test so its
// workspace and counts outlive the connections that come and go.
class FakeBridge {
public:
    // The folder is static state of MatlabConnection, so it applies to connections made later,
    // whoever makes them. The dlopen shares the one loaded library with those connections; if the
    // folder has no such file, the handle stays null.
    explicit FakeBridge(const std::string& folder) {
        MatlabConnection::SetBridgeFolder(platform::Utf8ToWide(folder).c_str());
        handle = ::dlopen((folder + "/Orbic2015.so").c_str(), RTLD_NOW);
    }
    // Resets the static folder so it doesn't reach the next test, then gives back this object's
    // own hold on the library.
    ~FakeBridge() {
        MatlabConnection::SetBridgeFolder(nullptr);
        if (handle) ::dlclose(handle);
    }
    // Null when the library or the symbol is absent. The cast isn't checked, so the caller must
    // name the function's exact signature.
    template <class Function>
    Function Entry(const char* name) const {
        return reinterpret_cast<Function>(handle ? ::dlsym(handle, name) : nullptr);
    }
    // Answers -1 when the function can't be found, which keeps that apart from a true count of 0.
    int Count(const char* name) const {
        auto count = Entry<int (*)()>(name);
        return count ? count() : -1;
    }
    // The values must fill rows * columns entries, because only the pointer and the shape are
    // passed on.
    void Put(const char* name, std::vector<double> values, int rows, int columns) const {
        auto send = Entry<int (*)(const char*, const double*, int, int)>("SendMatrixToMatlab");
        if (send) send(name, values.data(), rows, columns);
    }
    // The shape parameters are local copies whose addresses go to the bridge. A failed read gives
    // an empty vector, which differs from any expected matrix.
    std::vector<double> Get(const char* name, int rows, int columns) const {
        auto get = Entry<int (*)(const char*, double*, int, int*, int*)>("GetMatrixFromMatlab");
        std::vector<double> values(static_cast<size_t>(rows * columns));
        if (!get || !get(name, values.data(), rows * columns, &rows, &columns)) return {};
        return values;
    }
    void* handle = nullptr;
};

} // namespace

class MatlabInstructions : public EngineTest {
protected:
    // The initial evaluation is when instructions take their connection, so each test starts in
    // it.
    void SetUp() override {
        EngineTest::SetUp();
        sim.initialEvaluationPending = 1;
        sim.majorStep = 1;
    }
    // As a member it is built before SetUp and lives through the whole test body, so the folder is
    // set before an instruction can connect.
    FakeBridge bridge{VELTRA_BRIDGE_FIXTURES "/full"};
    double* Text(const wchar_t* text) { return sim.AddStringConstant(text)->values; }
    // Returns the record itself as the operand, not its values. The values must not outnumber the
    // elements, since the copy has no bounds check.
    double* Matrix(int index, int rows, int columns, std::vector<double> values) {
        double* record = sim.GetVariable(index, rows, columns, 1);
        for (size_t i = 0; i < values.size(); ++i)
            AsRecord(record)->values[i] = values[i];
        return record;
    }
    // Executes the block once; 0 means the run may go on, 1 that it was told to stop.
    int RunDynamic() {
        sim.GetContinuousSystem()->GetDynamicBlock()->Execute();
        return sim.finishRequest;
    }
};

TEST_F(MatlabInstructions, ValuesTravelBothWaysAndCommandsRun) {
    ASSERT_TRUE(bridge.handle);
    double* a = Matrix(0, 2, 2, {1, 2, 3, 4});
    double* b = Matrix(1, 2, 2, {0, 0, 0, 0});
    ASSERT_NE(sim.AddDynamicInstruction(L"toMatlab", a, Text(L"A"), nullptr, 1), nullptr);
    ASSERT_NE(sim.AddDynamicInstruction(L"doMatlab", Text(L"B = A * 2;"), nullptr, nullptr, 2), nullptr);
    // Reads A and not B, so the expected values are those sent and don't depend on the bridge
    // working out the command.
    ASSERT_NE(sim.AddDynamicInstruction(L"fromMatlab", b, Text(L"A"), nullptr, 3), nullptr);
    EXPECT_EQ(sim.matlabCalls.GetCount(), 3);

    EXPECT_EQ(RunDynamic(), 0);
    EXPECT_EQ(bridge.Get("A", 2, 2), (std::vector<double>{1, 2, 3, 4}));
    EXPECT_EQ(bridge.Count("FakeBridgeCommands"), 1);
    EXPECT_EQ(std::vector<double>(AsRecord(b)->values, AsRecord(b)->values + 4),
              (std::vector<double>{1, 2, 3, 4}));
    EXPECT_TRUE(CapturedTexts(kSimulatorError).empty());
}

TEST_F(MatlabInstructions, FailuresStopTheRunWithTheConnectionsText) {
    struct Case {
        const char* what;
        const wchar_t* kind;
        int rows, columns;
        const wchar_t* name;
        std::vector<std::wstring> errors;
    };
    // Zero rows mark a case without a variable. Of the two expected errors the first is the
    // instruction's own and the second is the connection's text. In the shape case a 3 x 1
    // variable meets the 2 x 2 matrix A.
    const Case cases[] = {
        {"send refused",
         L"toMatlab",
         1,
         1,
         L"readonly",
         {L"Error sending value to Matlab for variable \"readonly\"", L"variable is read-only"}},
        {"variable missing",
         L"fromMatlab",
         1,
         1,
         L"nothing",
         {L"Error getting value from Matlab for variable \"nothing\"", L"MatlabConnection: Undefined variable"}},
        {"variable of another shape",
         L"fromMatlab",
         3,
         1,
         L"A",
         {L"Error getting value from Matlab for variable \"A\"", L"MatlabConnection: size differs"}},
        {"command fails",
         L"doMatlab",
         0,
         0,
         L"x = error_here(1)",
         {L"Error excuting Matlab command", L"MatlabConnection: Undefined function 'error_here'"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CapturedMessages().clear();
        sim.Clean();
        // The preceding case left this at 1, and a run told to stop tries no connection.
        sim.finishRequest = 0;
        sim.errorLine = -1;
        // The workspace outlives sim.Clean, so A is put back to the same content for each case.
        bridge.Put("A", {1, 2, 3, 4}, 2, 2);
        // Filled with 7, which A doesn't contain, so even a partial write into the first element
        // would show.
        double* variable =
            c.rows ? Matrix(0, c.rows, c.columns, std::vector<double>(size_t(c.rows * c.columns), 7.0))
                   : nullptr;
        // The transfers take the variable first and the name second; doMatlab has its command as
        // the first operand.
        Instruction* made = variable ? sim.AddDynamicInstruction(c.kind, variable, Text(c.name), nullptr, 9)
                                     : sim.AddDynamicInstruction(c.kind, Text(c.name), nullptr, nullptr, 9);
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(RunDynamic(), 1);
        EXPECT_EQ(CapturedTexts(kSimulatorError), c.errors);
        EXPECT_EQ(sim.normalStop, 0);
        EXPECT_EQ(sim.GetErrorLine(), 9);
        if (variable) {
            // A refused variable keeps its shape and its values.
            EXPECT_EQ(AsRecord(variable)->rows, c.rows);
            EXPECT_EQ(AsRecord(variable)->columns, c.columns);
            EXPECT_EQ(AsRecord(variable)->values[0], 7.0);
        }
    }
}

TEST_F(MatlabInstructions, WithoutMatlabTheInitialEvaluationStops) {
    // Replaces the folder the fixture has set, so the connection finds no bridge although the
    // fixture's library stays loaded.
    FakeBridge none(VELTRA_BRIDGE_FIXTURES "/none");
    double* a = Matrix(0, 1, 1, {1});
    ASSERT_NE(sim.AddDynamicInstruction(L"toMatlab", a, Text(L"A"), nullptr, 4), nullptr);
    EXPECT_EQ(RunDynamic(), 1);
    const std::vector<std::wstring> errors = CapturedTexts(kSimulatorError);
    // The texts are indexed below, so a wrong count has to end the test here.
    ASSERT_EQ(errors.size(), 2u);
    // The bridges tried, one a line.
    EXPECT_EQ(errors[0].rfind(L"Orbic2015.so failed with error 126: ", 0), 0u) << errors[0];
    EXPECT_NE(errors[0].find(L"\nOrbic2014.so failed"), std::wstring::npos);
    EXPECT_NE(errors[0].find(L"\nOrbic2010.so failed"), std::wstring::npos);
    EXPECT_EQ(errors[1], L"Cannot connect to Matlab");
    EXPECT_EQ(sim.GetMatlabConnection(), nullptr);
    EXPECT_EQ(sim.GetErrorLine(), 4);
    // Once the run is told to stop no connection is tried.
    CapturedMessages().clear();
    // finishRequest is still 1 from the failed run above.
    EXPECT_EQ(sim.ConnectToMatlab(), 0);
    EXPECT_TRUE(CapturedTexts(kSimulatorError).empty());
}

TEST_F(MatlabInstructions, EachInstructionCountsOneUseUntilTheRunEnds) {
    ASSERT_TRUE(bridge.handle);
    ASSERT_NE(sim.AddDynamicInstruction(L"doMatlab", Text(L"a = 1;"), nullptr, nullptr, 1), nullptr);
    ASSERT_NE(sim.AddDynamicInstruction(L"doMatlab", Text(L"b = 2;"), nullptr, nullptr, 2), nullptr);
    // The initial evaluation takes the connection at every execution, the
    // later evaluations keep it; the last release stops MATLAB.
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        sim.initialEvaluationPending = 1;
        RunDynamic();
        RunDynamic();
        sim.initialEvaluationPending = 0;
        RunDynamic();
        MatlabConnection* connection = sim.GetMatlabConnection();
        ASSERT_NE(connection, nullptr);
        // Two evaluations with the flag set still leave one use per instruction: 2, not 4.
        EXPECT_EQ(connection->GetReferenceCount(), 2);
        EXPECT_EQ(bridge.Count("FakeBridgeStops"), run);
        sim.ReleaseMatlabConnections();
        // The connection object outlives the release, so the pointer can still be asked.
        EXPECT_FALSE(connection->IsConnected());
        EXPECT_EQ(bridge.Count("FakeBridgeStops"), run + 1);
        EXPECT_EQ(sim.matlabCalls[0]->connection, nullptr);
    }
    // Two instructions, three evaluations and two runs: 2 * 3 * 2 = 12.
    EXPECT_EQ(bridge.Count("FakeBridgeCommands"), 12);

    // Deleting the instructions gives their uses back.
    RunDynamic();
    // The initial evaluation flag is 0 here, so an instruction that holds no connection takes one
    // in a later evaluation too.
    EXPECT_EQ(sim.GetMatlabConnection()->GetReferenceCount(), 2);
    sim.ClearInstructions();
    EXPECT_EQ(bridge.Count("FakeBridgeStops"), 3);
    // Both uses are already given back, so there is nothing left to release.
    EXPECT_FALSE(sim.GetMatlabConnection()->Release());
}

TEST_F(MatlabInstructions, MatlabBreakingOffFailsTheInstructionAndTheRunGoesOnToItsEnd) {
    ASSERT_TRUE(bridge.handle);
    auto breakOff = bridge.Entry<void (*)(int)>("FakeBridgeBreakOff");
    ASSERT_TRUE(breakOff);
    ASSERT_NE(sim.AddDynamicInstruction(L"doMatlab", Text(L"a = 1;"), nullptr, nullptr, 6), nullptr);
    // Makes the connection's Execute throw MatlabBrokeOff.
    breakOff(1);
    // That a value comes back at all shows the exception is handled before it leaves the block.
    EXPECT_EQ(RunDynamic(), 1);
    EXPECT_EQ(CapturedTexts(kSimulatorError).front(), L"Error excuting Matlab command");
    EXPECT_EQ(sim.GetErrorLine(), 6);
}
