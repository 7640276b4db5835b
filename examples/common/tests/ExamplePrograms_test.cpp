// The example programs' command lines as a user meets them: the usage with
// the method key names for --help, a refusal with the usage for a mistake,
// and the CSV file each writes.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <sys/wait.h>

#include "Oscillator.h"
#include "testing/TempDir.h"

namespace {

struct Outcome {
    int status = -1;
    std::string output; // stdout and stderr together
};

Outcome RunProgram(const std::string& program, const std::string& arguments) {
    Outcome outcome;
    FILE* pipe = popen((program + " " + arguments + " 2>&1").c_str(), "r");
    if (!pipe) return outcome;
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) outcome.output.append(buffer, n);
    const int raw = pclose(pipe);
    outcome.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return outcome;
}

// The files of a folder: name and bytes.
std::map<std::string, std::string> FilesIn(const std::string& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        files[entry.path().filename().string()] = bytes.str();
    }
    return files;
}

} // namespace

TEST(ExampleProgramsTest, UsageAndRefusals) {
    struct Case {
        const char* program;
        const char* arguments;
        int status;
        const char* says; // a part of what the program prints
    };
    const Case cases[] = {
        {OSCILLATOR_PROGRAM, "--help", 0, "usage: veltra-oscillator [--csv file] [--interval seconds]"},
        {OSCILLATOR_PROGRAM, "--help", 0, "RungeKutta8 VodeAdams MeBDFiMethod"},
        {OSCILLATOR_PROGRAM, "NoSuchMethod", 2, "unknown method NoSuchMethod"},
        {OSCILLATOR_PROGRAM, "Euler fast", 2, "the step size fast is not a positive number"},
        {OSCILLATOR_PROGRAM, "Euler 0.01x", 2, "the step size 0.01x is not a positive number"},
        {OSCILLATOR_PROGRAM, "Euler -0.01", 2, "usage: veltra-oscillator"},
        {OSCILLATOR_PROGRAM, "--interval soon", 2, "--interval needs a number of seconds"},
        {OSCILLATOR_PROGRAM, "--verbose", 2, "unknown option --verbose"},
        {OSCILLATOR_MODEL_PROGRAM, "--help", 0, "usage: veltra-oscillator-model [--csv file] [method key name]"},
        {OSCILLATOR_MODEL_PROGRAM, "Nope", 2, "method key names:    RungeKutta8"},
        {BOUNCING_BALL_PROGRAM, "RungeKutta4 x", 2, "is not a positive number"},
        {METHODS_PROGRAM, "--help", 0, "usage: veltra-methods [--csv file]\n"},
        {METHODS_PROGRAM, "Euler", 2, "too many arguments"},
        // Only methods that integrate are offered; the one that cannot is
        // named with the reason and refused with it.
        {OSCILLATOR_PROGRAM, "--help", 0, "RungeKutta4 AdamsBashforth RungeKutta2"},
        {OSCILLATOR_PROGRAM, "--help", 0, "(GeneralizedAdamsMoulton is not among them: it keeps settings only"},
        {OSCILLATOR_PROGRAM, "GeneralizedAdamsMoulton", 2,
         "GeneralizedAdamsMoulton cannot integrate a model (it has no integration algorithm); choose another method"},
        {BOUNCING_BALL_PROGRAM, "GeneralizedAdamsMoulton", 2, "cannot integrate a model"},
        // A CSV file in a folder that is not there is refused, the folder
        // not made.
        {OSCILLATOR_PROGRAM, "--csv /missing/dir/x.csv", 2,
         "veltra-oscillator: the folder /missing/dir of the CSV file does not exist"},
        {OSCILLATOR_MODEL_PROGRAM, "--csv /missing/dir/x.csv", 2, "the folder /missing/dir of the CSV file does not exist"},
        {BOUNCING_BALL_PROGRAM, "--csv /missing/x.csv", 2, "the folder /missing of the CSV file does not exist"},
        {METHODS_PROGRAM, "--csv /missing/dir/x.csv", 2, "the folder /missing/dir of the CSV file does not exist"},
        {OSCILLATOR_PROGRAM, "--csv", 2, "--csv needs a file name"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.program) + " " + c.arguments);
        const Outcome outcome = RunProgram(c.program, c.arguments);
        EXPECT_EQ(outcome.status, c.status);
        EXPECT_NE(outcome.output.find(c.says), std::string::npos) << outcome.output;
    }
    EXPECT_FALSE(std::filesystem::exists("/missing"));
}

// A run of ten million steps goes to its finish time: no step count stops it.
TEST(ExampleProgramsTest, ALongFixedStepRunEndsAtItsFinishTime) {
    testing_support::TempDir dir;
    const std::string csv = dir.file("long.csv");
    const Outcome outcome = RunProgram(OSCILLATOR_PROGRAM, "--csv " + csv + " RungeKutta4 1e-6");
    ASSERT_EQ(outcome.status, 0) << outcome.output;
    EXPECT_NE(outcome.output.find("method Runge-Kutta 4, 1000000"), std::string::npos) << outcome.output;
    EXPECT_NE(outcome.output.find("\n   10.00     0.07911602"), std::string::npos) << outcome.output;
}

// With an interval, every method writes one row per interval, on the grid.
TEST(ExampleProgramsTest, TheOscillatorWritesEvenlySpacedRows) {
    testing_support::TempDir dir;
    for (const char* method : {"RungeKutta4", "VodeAdams", "RungeKuttaFehlberg"}) {
        SCOPED_TRACE(method);
        const std::string csv = dir.file(std::string(method) + ".csv");
        const Outcome outcome = RunProgram(OSCILLATOR_PROGRAM, "--csv " + csv + " --interval 0.5 " + method);
        ASSERT_EQ(outcome.status, 0) << outcome.output;
        std::ifstream in(csv);
        std::string line;
        ASSERT_TRUE(std::getline(in, line));
        EXPECT_EQ(line, "time,position,velocity");
        int rows = 0;
        const oscillator::Parameters p;
        while (std::getline(in, line)) {
            double t = 0.0, x = 0.0;
            ASSERT_EQ(std::sscanf(line.c_str(), "%lf,%lf", &t, &x), 2) << line;
            EXPECT_EQ(t, 0.5 * rows) << line;
            // Between the steps the rows keep the methods' accuracy.
            EXPECT_NEAR(x, oscillator::ExactPosition(p, t), 1e-3) << line;
            ++rows;
        }
        EXPECT_EQ(rows, 21); // 0, 0.5, ..., 10
    }
}

TEST(ExampleProgramsTest, TheModelRunWritesItsPointAtTheFinish) {
    testing_support::TempDir dir;
    const std::string csv = dir.file("model.csv");
    const Outcome outcome = RunProgram(OSCILLATOR_MODEL_PROGRAM, "--csv " + csv + " RungeKutta4 0.01");
    ASSERT_EQ(outcome.status, 0) << outcome.output;
    std::ifstream in(csv);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str().rfind("time,position,velocity,closed form\n10.000000,", 0), 0u) << text.str();
}

// The disk fills while a program writes its files (a file-size limit with
// its signal ignored fails a write as a full disk does): the program ends
// with status 1 and names what it could not write, the files of an earlier
// run stay whole and nothing is left beside them. The model run writes its
// data file during the run, so that run fails rather than read back and
// check the data file the earlier run left.
TEST(ExampleProgramsTest, AFullDiskFailsTheRunAndKeepsTheEarlierFiles) {
    struct Case {
        const char* program;
        const char* says;
    };
    const Case cases[] = {
        {OSCILLATOR_PROGRAM, "Cannot write "},
        {OSCILLATOR_MODEL_PROGRAM, "Could not write the data file"},
        {BOUNCING_BALL_PROGRAM, "Cannot write "},
        {METHODS_PROGRAM, "Cannot write "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.program);
        testing_support::TempDir dir;
        const std::string csv = dir.file("run.csv");
        ASSERT_EQ(RunProgram(c.program, "--csv " + csv).status, 0);
        const std::map<std::string, std::string> before = FilesIn(dir.path());
        // One block of 512 bytes: less than the CSV file or the data file of each.
        const Outcome outcome = RunProgram("trap '' XFSZ; ulimit -f 1; " + std::string(c.program), "--csv " + csv);
        EXPECT_EQ(outcome.status, 1) << outcome.output;
        EXPECT_NE(outcome.output.find(c.says), std::string::npos) << outcome.output;
        EXPECT_EQ(FilesIn(dir.path()), before);
    }
}
