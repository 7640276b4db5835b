#include <map>
#include <string>
#include <vector>

#include "testing/engine/EngineTestSupport.h"
#include "engine/ContinuousSystem.h"
#include "engine/MatlabConnection.h"
#include "engine/MatlabInstructions.h"

namespace {

// A workspace in memory standing in for MATLAB.
class WorkspaceConnection : public MatlabConnection {
public:
    struct Variable {
        int rows, columns;
        std::vector<double> values;
    };

    int SendMatrix(const char* name, const double* values, int rows, int columns) override {
        if (std::string(name) == "readonly") {
            SetLastError(L"variable is read-only");
            return 0;
        }
        workspace[name] = {rows, columns, std::vector<double>(values, values + rows * columns)};
        return 1;
    }
    int GetMatrix(const char* name, double* values, int capacity, int* rows, int* columns, int) override {
        auto found = workspace.find(name);
        if (found == workspace.end()) {
            SetLastError(L"Undefined variable");
            return 0;
        }
        const Variable& v = found->second;
        if (v.rows != *rows || v.columns != *columns || v.rows * v.columns > capacity) {
            SetLastError(L"size differs");
            *rows = v.rows;
            *columns = v.columns;
            return 0;
        }
        for (int i = 0; i < v.rows * v.columns; ++i)
            values[i] = v.values[static_cast<size_t>(i)];
        return 1;
    }
    int Execute(const char* command) override {
        commands.push_back(command);
        if (std::string(command).find("error") != std::string::npos) {
            SetLastError(L"Undefined function 'error_here'");
            return 0;
        }
        return 1;
    }

    std::map<std::string, Variable> workspace;
    std::vector<std::string> commands;
    int opened = 0, closed = 0;

protected:
    int Open() override {
        ++opened;
        return 1;
    }
    void Close() override { ++closed; }
};

} // namespace

class MatlabInstructions : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        sim.initialEvaluationPending = 1;
        sim.majorStep = 1;
    }
    WorkspaceConnection* InstallWorkspace() {
        auto* connection = new WorkspaceConnection;
        sim.matlabConnection = connection;
        return connection;
    }
    double* Text(const wchar_t* text) { return sim.AddStringConstant(text)->values; }
    double* Matrix(int index, int rows, int columns, std::vector<double> values) {
        double* record = sim.GetVariable(index, rows, columns, 1);
        for (size_t i = 0; i < values.size(); ++i)
            AsRecord(record)->values[i] = values[i];
        return record;
    }
    int RunDynamic() {
        sim.GetContinuousSystem()->GetDynamicBlock()->Execute();
        return sim.finishRequest;
    }
};

TEST_F(MatlabInstructions, ValuesTravelBothWaysAndCommandsRun) {
    WorkspaceConnection* workspace = InstallWorkspace();
    double* a = Matrix(0, 2, 2, {1, 2, 3, 4});
    double* b = Matrix(1, 2, 2, {0, 0, 0, 0});
    ASSERT_NE(sim.AddDynamicInstruction(L"toMatlab", a, Text(L"A"), nullptr, 1), nullptr);
    ASSERT_NE(sim.AddDynamicInstruction(L"doMatlab", Text(L"B = A * 2;"), nullptr, nullptr, 2), nullptr);
    ASSERT_NE(sim.AddDynamicInstruction(L"fromMatlab", b, Text(L"A"), nullptr, 3), nullptr);
    EXPECT_EQ(sim.matlabCalls.GetCount(), 3);

    EXPECT_EQ(RunDynamic(), 0);
    const WorkspaceConnection::Variable& sent = workspace->workspace["A"];
    EXPECT_EQ(sent.rows, 2);
    EXPECT_EQ(sent.columns, 2);
    EXPECT_EQ(sent.values, (std::vector<double>{1, 2, 3, 4}));
    EXPECT_EQ(workspace->commands, std::vector<std::string>{"B = A * 2;"});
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
         {L"Error getting value from Matlab for variable \"nothing\"", L"Undefined variable"}},
        {"variable of another shape",
         L"fromMatlab",
         3,
         1,
         L"A",
         {L"Error getting value from Matlab for variable \"A\"", L"size differs"}},
        {"command fails",
         L"doMatlab",
         0,
         0,
         L"x = error_here(1)",
         {L"Error excuting Matlab command", L"Undefined function 'error_here'"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CapturedMessages().clear();
        sim.Clean();
        sim.finishRequest = 0;
        sim.errorLine = -1;
        WorkspaceConnection* workspace = InstallWorkspace();
        workspace->workspace["A"] = {2, 2, {1, 2, 3, 4}};
        double* variable =
            c.rows ? Matrix(0, c.rows, c.columns, std::vector<double>(size_t(c.rows * c.columns), 7.0))
                   : nullptr;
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
    double* a = Matrix(0, 1, 1, {1});
    ASSERT_NE(sim.AddDynamicInstruction(L"toMatlab", a, Text(L"A"), nullptr, 4), nullptr);
    EXPECT_EQ(RunDynamic(), 1);
    EXPECT_EQ(CapturedTexts(kSimulatorError),
              (std::vector<std::wstring>{L"MatlabConnection: no MATLAB bridge library could be loaded",
                                         L"Cannot connect to Matlab"}));
    EXPECT_EQ(sim.GetMatlabConnection(), nullptr);
    EXPECT_EQ(sim.GetErrorLine(), 4);
    // Once the run is told to stop no connection is tried.
    CapturedMessages().clear();
    EXPECT_EQ(sim.ConnectToMatlab(), 0);
    EXPECT_TRUE(CapturedTexts(kSimulatorError).empty());
}

TEST_F(MatlabInstructions, EachInstructionCountsOneUseUntilTheRunEnds) {
    WorkspaceConnection* workspace = InstallWorkspace();
    ASSERT_NE(sim.AddDynamicInstruction(L"doMatlab", Text(L"a = 1;"), nullptr, nullptr, 1), nullptr);
    ASSERT_NE(sim.AddDynamicInstruction(L"doMatlab", Text(L"b = 2;"), nullptr, nullptr, 2), nullptr);
    // The initial evaluation takes the connection at every execution, the
    // later evaluations keep it.
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        sim.initialEvaluationPending = 1;
        RunDynamic();
        RunDynamic();
        sim.initialEvaluationPending = 0;
        RunDynamic();
        EXPECT_EQ(workspace->GetUseCount(), 2);
        EXPECT_EQ(workspace->opened, run + 1);
        sim.ReleaseMatlabConnections();
        EXPECT_EQ(workspace->GetUseCount(), 0);
        EXPECT_EQ(workspace->closed, run + 1);
        EXPECT_EQ(sim.matlabCalls[0]->connection, nullptr);
    }
    EXPECT_EQ(workspace->commands.size(), 12u);

    // Deleting the instructions gives their uses back.
    RunDynamic();
    EXPECT_EQ(workspace->GetUseCount(), 2);
    sim.ClearInstructions();
    EXPECT_EQ(workspace->GetUseCount(), 0);
    EXPECT_EQ(workspace->closed, 3);
    EXPECT_EQ(workspace->Release(), 0);
}
