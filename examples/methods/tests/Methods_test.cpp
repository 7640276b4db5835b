// The methods demo: its table as the program prints it, one line for every
// method on each problem it accepts, and the pendulum built as the host
// builds it in each of its forms against the stored reference.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "BouncingBall.h"
#include "Methods.h"
#include "platform/text.h"
#include "testing/TempDir.h"
#include "testing/TestData.h"

namespace {

testing_support::NamedRows EngineReferences(const char* file) {
    return testing_support::ReadNamedRows(std::string(ENGINE_TEST_DATA_DIR) + "/" + file);
}

// The program's output, line by line.
std::vector<std::string> ProgramLines(const std::string& arguments) {
    std::vector<std::string> lines;
    FILE* pipe = popen((std::string(METHODS_PROGRAM) + " " + arguments).c_str(), "r");
    if (!pipe) return lines;
    char buffer[4096];
    while (std::fgets(buffer, sizeof buffer, pipe)) {
        std::string line(buffer);
        while (!line.empty() && line.back() == '\n')
            line.pop_back();
        lines.push_back(line);
    }
    EXPECT_EQ(pclose(pipe), 0);
    return lines;
}

struct Row {
    long steps = 0;
    double evaluations = 0.0, error = 0.0, milliseconds = 0.0;
};

} // namespace

// Every method's line with a bound on its error that matches its order at
// the demo's settings; the refusing entry prints one line with its reason.
TEST(MethodsDemoTest, TablePrintsEveryMethodOnEveryProblemItAccepts) {
    const struct Expected {
        const char* key;
        const char* problem;
        double bound;
    } expected[] = {
        {"Euler", "oscillator", 0.1},           {"Euler", "bouncing ball", 0.3},
        {"BackwardEuler", "oscillator", 0.1},   {"BackwardEuler", "bouncing ball", 0.3},
        {"RungeKutta2", "oscillator", 1e-3},    {"RungeKutta2", "bouncing ball", 1e-6},
        {"RungeKutta4", "oscillator", 1e-7},    {"RungeKutta4", "bouncing ball", 1e-6},
        {"AdamsBashforth", "oscillator", 2e-3}, {"AdamsBashforth", "bouncing ball", 2e-2},
        {"RungeKutta8", "oscillator", 1e-5},    {"RungeKutta8", "bouncing ball", 1e-6},
        {"RungeKuttaFehlberg", "oscillator", 1e-5}, {"RungeKuttaFehlberg", "bouncing ball", 1e-6},
        {"VodeAdams", "oscillator", 1e-3},      {"VodeAdams", "bouncing ball", 1e-3},
        {"BDFMethod", "oscillator", 1e-3},      {"BDFMethod", "bouncing ball", 1e-3},
        {"BDFMethod", "Robertson", 1e-4},       {"MeBDFiMethod", "oscillator", 5e-3},
        {"MeBDFiMethod", "bouncing ball", 1e-6}, {"MeBDFiMethod", "Robertson", 1e-4},
        {"MeBDFiMethod", "pendulum", 1e-3},  // index 3: velocities weighed by the step
    };
    testing_support::TempDir dir;
    const std::string csvPath = dir.file("methods.csv");
    std::vector<std::string> lines = ProgramLines("--csv " + csvPath);
    // The table, then the line naming the CSV file.
    ASSERT_EQ(lines.size(), 2 + std::size(expected) + 1 + 1);
    EXPECT_EQ(lines[1].rfind("method", 0), 0u) << lines[1];
    EXPECT_EQ(lines.back(), "  the table: " + csvPath);
    lines.pop_back();

    // "key problem steps evaluations error time", the problem perhaps of
    // two words.
    std::map<std::pair<std::string, std::string>, Row> rows;
    std::string refusal;
    for (size_t i = 2; i < lines.size(); ++i) {
        std::istringstream in(lines[i]);
        std::string key, word, problem;
        in >> key >> word;
        if (word == "refused:") {
            refusal = key + " " + lines[i].substr(lines[i].find("refused:"));
            continue;
        }
        problem = word;
        if (word == "bouncing") {
            in >> word;
            problem += " " + word;
        }
        Row row;
        std::string error;
        in >> row.steps >> row.evaluations >> error >> row.milliseconds;
        ASSERT_FALSE(in.fail()) << lines[i];
        row.error = std::strtod(error.c_str(), nullptr);
        EXPECT_TRUE(rows.emplace(std::make_pair(key, problem), row).second) << lines[i];
    }
    EXPECT_EQ(rows.size(), std::size(expected));
    for (const Expected& e : expected) {
        SCOPED_TRACE(std::string(e.key) + " " + e.problem);
        auto found = rows.find({e.key, e.problem});
        ASSERT_NE(found, rows.end());
        const Row& row = found->second;
        EXPECT_GT(row.steps, 10);
        EXPECT_GE(row.evaluations, double(row.steps));
        EXPECT_LT(row.error, e.bound);
        EXPECT_GE(row.milliseconds, 0.0);
    }
    // The fixed-step methods take the run over 10 s at 0.01 in 1000 steps.
    for (const char* key : {"Euler", "BackwardEuler", "RungeKutta2", "RungeKutta4", "AdamsBashforth"})
        EXPECT_EQ((rows[{key, "oscillator"}].steps), 1000) << key;
    EXPECT_EQ(refusal, "GeneralizedAdamsMoulton refused: Integration method error: the Generalized Adams-Moulton "
                       "method cannot integrate a model; choose another integration method");

    // The CSV file holds the same table: a heading, then one row per line
    // printed, with the same steps.
    std::ifstream csv(csvPath);
    std::string line;
    ASSERT_TRUE(std::getline(csv, line));
    EXPECT_EQ(line, "method,problem,outcome,steps,evaluations,largest error,time ms");
    size_t ok = 0, refused = 0;
    while (std::getline(csv, line)) {
        std::vector<std::string> fields;
        std::istringstream in(line);
        for (std::string field; std::getline(in, field, ',');) fields.push_back(field);
        ASSERT_GE(fields.size(), 3u) << line;
        if (fields[2] == "ok") {
            ASSERT_EQ(fields.size(), 7u) << line;
            const auto found = rows.find({fields[0], fields[1]});
            ASSERT_NE(found, rows.end()) << line;
            EXPECT_EQ(std::stol(fields[3]), found->second.steps) << line;
            ++ok;
        } else {
            EXPECT_EQ(fields[2].rfind("refused", 0), 0u) << line;
            ++refused;
        }
    }
    EXPECT_EQ(ok, std::size(expected));
    EXPECT_EQ(refused, 1u);
}

// The variable-step methods find every bounce of the closed form, each
// within its tolerance's reach.
TEST(MethodsDemoTest, VariableStepMethodsFindEveryBounce) {
    bouncing_ball::Parameters p;
    const std::vector<double> exact = bouncing_ball::ExactBounceTimes(p);
    ASSERT_EQ(exact.size(), 6u);
    for (const char* key : {"RungeKutta8", "RungeKuttaFehlberg", "VodeAdams", "BDFMethod", "MeBDFiMethod"}) {
        SCOPED_TRACE(key);
        const bouncing_ball::RunResult result = bouncing_ball::Run(key, p);
        ASSERT_TRUE(result.ok) << platform::WideToUtf8(result.error);
        ASSERT_EQ(result.bounceTimes.size(), exact.size());
        for (size_t i = 0; i < exact.size(); ++i)
            EXPECT_NEAR(result.bounceTimes[i], exact[i], 1e-3) << i;
        EXPECT_EQ(methods::RunBouncingBall(key).largestError, [&] {
            double largest = 0.0;
            for (size_t i = 0; i < exact.size(); ++i)
                largest = std::max(largest, std::fabs(result.bounceTimes[i] - exact[i]));
            return largest;
        }());
    }
}

// The reference values the demo carries are those of the stored files.
TEST(MethodsDemoTest, DemoReferencesAreTheStoredOnes) {
    const auto variableStep = EngineReferences("variable_step_reference.txt");
    const auto pendulum = EngineReferences("pendulum_reference.txt");
    bool robertsonFound = false, pendulumFound = false;
    for (const std::vector<double>& row : variableStep.at("robertson")) {
        if (row[0] != methods::kRobertsonFinish) continue;
        robertsonFound = true;
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(row[i + 1], methods::kRobertsonAt40[i]) << i;
    }
    for (const std::vector<double>& row : pendulum.at("pendulum")) {
        if (row[0] != 2.0) continue;
        pendulumFound = true;
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(row[i + 1], methods::kPendulumAt2[i]) << i;
    }
    EXPECT_TRUE(robertsonFound);
    EXPECT_TRUE(pendulumFound);
}

// The pendulum declared through the exports with its multiplier as a loop
// variable (index 1) or a constraint variable (index 1, 2 and 3), smart
// constraint solving on and off, meets the angle-coordinate reference in
// positions, velocities and multiplier at every stored time. The index-3
// form's velocities and multiplier are index-2 and index-3 unknowns, whose
// errors the solver weighs by the step: its bounds are ten times wider.
TEST(MethodsDemoTest, HostBuiltPendulumMeetsTheAngleCoordinateReference) {
    const auto references = EngineReferences("pendulum_reference.txt");
    ASSERT_EQ(references.count("pendulum"), 1u);
    ASSERT_EQ(references.count("multiplier"), 1u);
    const std::vector<std::vector<double>>& states = references.at("pendulum");
    const std::vector<std::vector<double>>& multipliers = references.at("multiplier");
    ASSERT_EQ(states.size(), multipliers.size());
    const struct {
        const char* name;
        methods::PendulumForm form;
        double widening;
    } forms[] = {
        {"loop index 1", methods::PendulumForm::LoopIndex1, 1.0},
        {"index 1", methods::PendulumForm::ConstraintIndex1, 1.0},
        {"index 2", methods::PendulumForm::ConstraintIndex2, 1.0},
        {"index 3", methods::PendulumForm::ConstraintIndex3, 10.0},
    };
    const double tolerance = 1e-7;
    for (const auto& f : forms) {
        for (bool smart : {true, false}) {
            for (size_t k = 0; k < states.size(); ++k) {
                const std::vector<double>& row = states[k];
                SCOPED_TRACE(std::string(f.name) + (smart ? " smart" : " all constraints") + " t " +
                             std::to_string(row[0]));
                methods::PendulumSettings settings;
                settings.form = f.form;
                settings.smartConstraintSolving = smart;
                settings.relativeTolerance = settings.absoluteTolerance = tolerance;
                settings.finishTime = row[0];
                const methods::PendulumRun run = methods::RunPendulum("MeBDFiMethod", settings);
                ASSERT_TRUE(run.outcome.ok) << platform::WideToUtf8(run.outcome.error);
                // The multiplier reacts to the states: it is carried either way.
                EXPECT_EQ(run.unknowns, 5);
                for (int i = 0; i < 4; ++i)
                    EXPECT_NEAR(run.state[i], row[i + 1],
                                f.widening * 100 * tolerance * (1.0 + std::fabs(row[i + 1])))
                        << i;
                EXPECT_NEAR(run.multiplier, multipliers[k][1], f.widening * 1e-4 * std::fabs(multipliers[k][1]));
            }
        }
    }
}
