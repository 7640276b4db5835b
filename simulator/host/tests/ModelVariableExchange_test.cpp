// The model's side of the variable exchange with scripting and
// co-simulation clients: monitored names kept or replaced, monitored values
// by name, the logged values as CSV for the co-simulation stop, every
// variable a client sees, and co-simulation stop conditions ending a run.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "host/DecayModel.h"
#include "host/ModelTable.h"
#include "model/Model.h"
#include "model/Variable.h"
#include "testing/TempDir.h"

namespace {

std::vector<MyString> Names(std::initializer_list<const wchar_t*> names) {
    std::vector<MyString> out;
    for (const wchar_t* name : names) out.emplace_back(name);
    return out;
}

std::vector<std::wstring> Texts(const std::vector<MyString>& names) {
    std::vector<std::wstring> texts;
    for (const MyString& name : names) texts.emplace_back(name.Text());
    return texts;
}

std::string ReadFile(const std::string& path) {
    // Binary mode keeps the carriage returns, which the expected CSV texts spell out.
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// The model is given the addresses of the fixture's own doubles. A test changes a value by
// assigning to the member, and the model reads the new one from there.
class Exchange : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(host.Valid());
        model = GetModelFromIndex(host.Index());
        ASSERT_TRUE(host.Declare(L"s", 'V', &s));
        ASSERT_TRUE(host.Declare(L"p", 'P', &p));
        ASSERT_TRUE(host.Declare(L"k", 'k', &k));
        // Three rows by one column. The model numbers the elements from 1, so v[0] in C++ is
        // "v[1]" in names and files.
        ASSERT_TRUE(model->Variables().AddVariable(MyString(L"v"), 'V', 0, 0, v, MyString(L""), MyString(L""), 3, 1));
    }
    // Stores the present values of the monitored variables as one point, as a step of a run would
    // otherwise have to do.
    void Snapshot() { model->Scripting().GetMonitoredVariables().StoreValues(); }

    host::HostModel host{L"exchange"};
    ModelHolder model;
    double s = 0.5, p = 2.0, k = 3.0;
    double v[3] = {1, 2, 3};
};

// The flag after the names chooses between replacing the monitored set (0) and adding to it (1). A
// vector counts as its elements.
TEST_F(Exchange, MonitoredNamesAreReplacedOrJoinedWithoutRepeats) {
    MyString error;
    std::vector<MyString> names;
    std::vector<double> values;
    ASSERT_EQ(model->Scripting().SetMonitorVariables(Names({L"s"}), 0, error), 1);
    // s is already monitored and is asked for again along with v, so the result is s once,
    // followed by the three elements.
    ASSERT_EQ(model->Scripting().SetMonitorVariables(Names({L"s", L"v"}), 1, error), 1);
    model->Scripting().GetMonitoredVariables().GetValues(names, values);
    EXPECT_EQ(Texts(names), (std::vector<std::wstring>{L"s", L"v[1]", L"v[2]", L"v[3]"}));
    ASSERT_EQ(model->Scripting().SetMonitorVariables(Names({L"v[2]"}), 0, error), 1);
    model->Scripting().GetMonitoredVariables().GetValues(names, values);
    EXPECT_EQ(Texts(names), (std::vector<std::wstring>{L"v[2]"}));
    // A bad name changes nothing.
    EXPECT_EQ(model->Scripting().SetMonitorVariables(Names({L"s", L"nope"}), 1, error), 0);
    EXPECT_STREQ(error.Text(), L"Variable name not found \"nope\"");
    EXPECT_EQ(model->Scripting().GetMonitoredVariables().GetCount(), 1);
}

// A monitored variable answers from its stored points and any other from its present value, so one
// request can mix the two.
TEST_F(Exchange, MonitoredValuesByNameAnswerOneValueEach) {
    MyString error;
    ASSERT_EQ(model->Scripting().SetMonitorVariables(Names({L"v"}), 0, error), 1);
    Snapshot();
    v[0] = 100.0;  // after the snapshot: a monitored element answers its newest point
    s = 0.25;      // not monitored, nothing stored of it: its value as it stands
    std::vector<MyString> names;
    std::vector<std::vector<double>> values;
    ASSERT_EQ(model->Scripting().GetMonitorValues(Names({L"v", L"s", L"v[3]"}), names, values, error), 1) << error.Text();
    // The answer follows the request: v expands to three elements, then s, then v[3] once more
    // because it was also asked for by itself. Here repeats are kept. The first value is 1 and not
    // 100, since the snapshot came before the change.
    EXPECT_EQ(Texts(names), (std::vector<std::wstring>{L"v[1]", L"v[2]", L"v[3]", L"s", L"v[3]"}));
    EXPECT_EQ(values, (std::vector<std::vector<double>>{{1}, {2}, {3}, {0.25}, {3}}));
    // An empty request means everything monitored.
    ASSERT_EQ(model->Scripting().GetMonitorValues({}, names, values, error), 1);
    EXPECT_EQ(Texts(names), (std::vector<std::wstring>{L"v[1]", L"v[2]", L"v[3]"}));

    EXPECT_EQ(model->Scripting().GetMonitorValues(Names({L"s", L"nope"}), names, values, error), 0);
    EXPECT_STREQ(error.Text(), L"Variable not found : \"nope\"");
    // A failed request also empties the names left by the previous successful call.
    EXPECT_TRUE(names.empty());
    // Replacing with no names empties the monitored set, which turns the empty request into an
    // error.
    ASSERT_EQ(model->Scripting().SetMonitorVariables({}, 0, error), 1);
    EXPECT_EQ(model->Scripting().GetMonitorValues({}, names, values, error), 0);
    EXPECT_STREQ(error.Text(), L"No variables found");
}

TEST_F(Exchange, TheCoSimulationStopWritesTheLoggedValuesToTheFileItWasGiven) {
    testing_support::TempDir folder;
    const std::string file = folder.path() + "/stop.csv";
    MyString error;
    // The file name, the variables and the overwrite flag are stored here; the stop further down
    // is given none of them.
    ASSERT_EQ(model->Scripting().SetLogVariables(MyString(file.c_str(), 1), Names({L"s", L"v[2]"}), 0, error), 1);
    // Two points are stored. The first adds nothing and gives 0.5 and 2, the second adds 1 and
    // gives 1.5 and 3. The C++ element v[1] is the logged "v[2]".
    for (double add : {0.0, 1.0}) {
        s += add;
        v[1] += add;
        model->Scripting().GetLoggedVariables().StoreValues();
    }
    ASSERT_EQ(model->Scripting().WriteLogForCoSimulationStop(error), 1) << error.Text();
    // One header line and one line per stored point; the values are separated by a comma and a
    // tab, the names by a comma alone.
    EXPECT_EQ(ReadFile(file), "\"s\",\"v[2]\"\r\n0.5,\t2\r\n1.5,\t3\r\n");
    // Set with overwrite 0: a second stop leaves the file and says why.
    EXPECT_EQ(model->Scripting().WriteLogForCoSimulationStop(error), 0);
    EXPECT_NE(std::wstring(error.Text()).find(L"already exists; Overwrite not allowed."), std::wstring::npos);
    // The scripting writer takes its own file, names and flag.
    ASSERT_EQ(model->Scripting().WriteLogToCSV(MyString(file.c_str(), 1), Names({L"v[2]"}), 1, error), 1) << error.Text();
    EXPECT_EQ(ReadFile(file), "\"v[2]\"\r\n2\r\n3\r\n");
    // The default set: no file, overwrite allowed.
    ASSERT_EQ(model->Scripting().SetLogVariablesDefault(Names({L"s"}), error), 1);
    EXPECT_TRUE(model->Scripting().GetLoggedVariables().GetFileName().IsEmpty());
    EXPECT_EQ(model->Scripting().GetLoggedVariables().GetOverwriteAllowed(), 1);
}

// The second argument leaves out the parameters when it is 1. Constants are not parameters in this
// sense and stay in the list.
TEST_F(Exchange, AllVariablesComeInTheClientsOrderAndParametersCanBeLeftOut) {
    std::vector<Variable*> all;
    std::vector<Variable*> withoutParameters;
    ASSERT_EQ(model->Scripting().GetAllVariables(all, 0), 1);
    ASSERT_EQ(model->Scripting().GetAllVariables(withoutParameters, 1), 1);
    auto named = [](const std::vector<Variable*>& list) {
        std::vector<std::wstring> names;
        for (Variable* variable : list) {
            MyString name;
            variable->GetName(name);
            names.emplace_back(name.Text());
        }
        return names;
    };
    const std::vector<std::wstring> names = named(all);
    const std::vector<std::wstring> lessNames = named(withoutParameters);
    // The difference is exactly one, because p is the only parameter the fixture declares.
    ASSERT_EQ(all.size(), withoutParameters.size() + 1);
    // Gives a name's position in the list; a name that isn't there gets the list's size.
    auto at = [&](const wchar_t* name) { return std::find(names.begin(), names.end(), name) - names.begin(); };
    EXPECT_LT(at(L"s"), at(L"p")) << "variables before parameters";
    EXPECT_LT(at(L"p"), at(L"k")) << "parameters before constants";
    EXPECT_EQ(std::find(lessNames.begin(), lessNames.end(), L"p"), lessNames.end());
    EXPECT_NE(std::find(lessNames.begin(), lessNames.end(), L"k"), lessNames.end());
}

// ---- Stop conditions ----

struct StopRun {
    // The member decay is built before this body runs. If it failed, event and variable stay null,
    // and the tests check for that before using them.
    explicit StopRun(double condition) {
        if (!decay.ok) return;
        // The condition is a parameter, so it holds the same value at every point of the run.
        event = decay.builder->DeclareParameter(L"event", condition);
        int row = 0, column = 0;
        // The search also reports a row and column, which a scalar doesn't need.
        variable = decay.model().Variables().FindVariable(MyString(L"event"), &row, &column, 1);
    }
    // Steps of 0.125 reach a target of a multiple of them exactly.
    host::DecayModel decay{0.5, 2.0, L"decay", 0.125};
    double* event = nullptr;
    Variable* variable = nullptr;
};

// A target time is set in every case, and the run must stop at the first point where either the
// condition or the target is met, with one end and not two.
TEST(StopConditions, AConditionOrTheTargetEndsARunOnceAtTheFirstPointMet) {
    struct Case {
        const char* name;
        double condition;
        double target;
        double stopsAt;
        int endLines;
    };
    // NaN compares unequal to 0, and as a condition it counts as met.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // With steps of 0.125, a target of 0.5 is hit exactly on the fourth step, while 0.3 is passed
    // at 0.375, after 0.125 and 0.25. A met condition stops at 0.125, the first point after the
    // start. The last column is 0 just where the stopping time equals the target.
    const Case cases[] = {
        {"condition 0: the target, reached exactly", 0.0, 0.5, 0.5, 0},
        {"condition 0: the target, overshot", 0.0, 0.3, 0.375, 1},
        {"condition 1: the first point", 1.0, 0.5, 0.125, 1},
        {"NaN: the first point", nan, 0.5, 0.125, 1},
        {"both at the first point", 1.0, 0.125, 0.125, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new model for each case, so no condition, target or log line carries over.
        StopRun run(c.condition);
        ASSERT_TRUE(run.decay.ok && run.variable);
        Model& model = run.decay.model();
        model.Scripting().AddCoSimulationStopCondition(run.variable);
        // Added a second time on purpose; the count must stay at one.
        model.Scripting().AddCoSimulationStopCondition(run.variable);
        EXPECT_EQ(model.Scripting().GetCoSimulationStopConditionCount(), 1) << "added once";
        model.SetCoSimulationTargetTime(c.target);
        // Run answers 1 for a stopped run and 0 for one that reached its end time.
        EXPECT_EQ(run.decay.host.Run(), 1) << "stopped";
        EXPECT_EQ(model.GetRunState(), kRunStopped);
        EXPECT_NEAR(run.decay.Time(), c.stopsAt, 1e-9);
        EXPECT_TRUE(run.decay.NoMoreEnds()) << "ended once";
        EXPECT_EQ(run.decay.CountLines(L"Simulation stopped after"), 1);
        EXPECT_EQ(run.decay.CountLines(L"======= Finished Simulation"), c.endLines);
    }
}

// The condition is 1 and would stop the run at 0.125 if it were looked at. With no target set, the
// run goes on to its end time of 2.0.
TEST(StopConditions, WithoutATargetTheConditionsAreNotLookedAt) {
    StopRun run(1.0);
    ASSERT_TRUE(run.decay.ok && run.variable);
    run.decay.model().Scripting().AddCoSimulationStopCondition(run.variable);
    EXPECT_EQ(run.decay.host.Run(), 0) << "finished";
    EXPECT_NEAR(run.decay.Time(), 2.0, 1e-9);
    // The conditions go with the variables.
    run.decay.model().Variables().ClearModelVariables();
    // The conditions name variables of the model, so they must not outlast them.
    EXPECT_EQ(run.decay.model().Scripting().GetCoSimulationStopConditionCount(), 0);
}

}  // namespace
