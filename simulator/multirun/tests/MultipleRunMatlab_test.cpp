// The MATLAB export of the fake model's multiple runs: the scripts and data
// files of a sweep, a Monte Carlo run and an optimisation, the data read back
// by numpy, names made safe for MATLAB, the refusals, and the commands the
// MATLAB link is given.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "MulrunTestSupport.h"
#include "app/MatlabLink.h"
#include "platform/text.h"
#include "testing/TempDir.h"

namespace {

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

class MultipleRunMatlab : public FakeModelTest {
protected:
    void SetUp() override {
        FakeModelTest::SetUp();
        log = std::make_unique<MulrunLogCapture>(*model);
        model->SetExperimentFileName(MyString(platform::Utf8ToWide(temp.file("it's here/experiment.txt")).c_str()));
        std::filesystem::create_directories(temp.file("it's here"));
        SetMatlabCommandSink([this](const char* command) {
            commands.emplace_back(command);
            return 1;
        });
    }
    void TearDown() override { SetMatlabCommandSink(nullptr); }
    std::string Folder() const { return temp.file("it's here/matlab"); }
    std::string File(const char* name) const { return testing_support::ReadFileBytes(Folder() + "/" + name); }
    std::string Cd() const {
        std::string quoted;
        for (char c : Folder()) quoted += c == '\'' ? std::string("''") : std::string(1, c);
        return "cd ('" + quoted + "')";
    }
    void ExpectDataIs(const char* name, size_t rows, size_t columns, const std::vector<double>& values) {
        const MulrunNumpyData loaded = MulrunLoadWithNumpy(Folder() + "/" + name);
        EXPECT_EQ(loaded.rows, rows);
        EXPECT_EQ(loaded.columns, columns);
        ASSERT_EQ(loaded.values.size(), values.size());
        for (size_t i = 0; i < values.size(); ++i)
            EXPECT_NEAR(loaded.values[i], values[i], 1e-12 * std::max(1.0, std::fabs(values[i]))) << i;
    }
    testing_support::TempDir temp;
    std::unique_ptr<MulrunLogCapture> log;
    std::vector<std::string> commands;
};

}  // namespace

TEST_F(MultipleRunMatlab, ASweepOfOneVariableWritesALinePlot) {
    Vary(L"k", 1.0, 3.0);
    Criterion(0, 0.0);
    settings().Steps = 5;
    ASSERT_EQ(run().Run(), 1);
    // The operation the host's export calls makes the plot.
    run().CreateMatlabPlot();
    EXPECT_EQ(Lines(File("mulrun.m")),
              (std::vector<std::string>{"load mr.dat;", "k = [1 1.5 2 2.5 3];", "figure (1);", "cla",
                                        "plot (k, mr);", "xlabel ('k');", "ylabel ('y');"}));
    const std::string data = File("mr.dat");
    EXPECT_EQ(data.find('\n'), std::string::npos);  // one line, no line break after the last value
    ExpectDataIs("mr.dat", 1, 5, run().GetResults());
    EXPECT_EQ(commands, (std::vector<std::string>{Cd(), "mulrun"}));
    const std::vector<std::wstring> information = log->Texts(kModelLogInformation);
    ASSERT_EQ(information.size(), 1u);
    EXPECT_EQ(information[0], L"Matlab file \"" + platform::Utf8ToWide(Folder() + "/mulrun.m") + L"\" successfully written");
    EXPECT_EQ(log->Texts(kModelLogMessage).back(),
              L"Matlab data file \"" + platform::Utf8ToWide(Folder() + "/mr.dat") + L"\" successfully written");
}

TEST_F(MultipleRunMatlab, ASweepOfTwoVariablesWritesASurfaceWithItsRecordedAxes) {
    Vary(L"k", 1.0, 3.0);
    Vary(L"T", 0.1, 1.0, 0);  // logarithmic: the axis holds the values swept
    Criterion(2, 1.5);
    settings().Steps = 3;
    settings().JoinParameterVariation = 0;
    ASSERT_EQ(run().Run(), 1);
    run().CreateMatlabPlot();
    const std::vector<std::string> script = Lines(File("mulrun.m"));
    ASSERT_EQ(script.size(), 21u);
    EXPECT_EQ(script[1], "k = [1 2 3];");
    EXPECT_EQ(script[2], "T = [0.1 0.3162277660168 1];");
    EXPECT_EQ(script[6], "surfl (k, T, mr);");
    EXPECT_EQ(script[15], "pcolor (k, T, mr);");
    ExpectDataIs("mr.dat", 3, 3, run().GetResults());
    // A joined sweep of two variables, and a sweep cut short, are refused.
    settings().JoinParameterVariation = 1;
    run().CreateMatlabPlot();
    settings().JoinParameterVariation = 0;
    model->stopAtRun = model->seen.size() + 8;
    EXPECT_EQ(run().Run(), 0);
    std::filesystem::remove_all(Folder());
    run().CreateMatlabPlot();
    EXPECT_FALSE(std::filesystem::exists(Folder()));
    EXPECT_EQ(log->Texts(kModelLogError),
              (std::vector<std::wstring>{L"Surface plot is only possible when joined parameter variations is disabled",
                                         L"Incorrect number of data, maybe the multiple run was interrupted?"}));
}

TEST_F(MultipleRunMatlab, AMonteCarloRunWritesAScatterPlotMarkingTheSmallestAndLargestRuns) {
    Vary(L"k", 1.0, 3.0);
    Vary(L"T", 0.2, 0.8);
    Criterion(2, 1.5);
    settings().RunType = static_cast<int>(MulrunType::MonteCarlo);
    settings().Steps = 12;
    ASSERT_EQ(run().Run(), 1);
    run().CreateMatlabPlot();
    const std::string a = std::to_string(1 + run().IndexOfSmallestResult());
    const std::string b = std::to_string(1 + run().IndexOfLargestResult());
    const std::vector<std::string> script = Lines(File("monte.m"));
    ASSERT_EQ(script.size(), 16u);
    EXPECT_EQ(script[1], "y = mc(:,1);");
    EXPECT_EQ(script[3], "T = mc(:,3);");
    EXPECT_EQ(script[7], "plot3 (k(" + a + "), T(" + a + "), y(" + a + "), 'g.', 'EraseMode', 'none');");
    EXPECT_EQ(script[13], "plot (k(" + b + "), T(" + b + "), 'y.', 'EraseMode', 'none');");
    std::vector<double> expected;
    const std::vector<double> results = run().GetResults(), ks = Values(*settings().GetVariable(0)),
                              Ts = Values(*settings().GetVariable(1));
    for (size_t i = 0; i < results.size(); ++i) expected.insert(expected.end(), {results[i], ks[i], Ts[i]});
    ExpectDataIs("mc.dat", 12, 3, expected);
    EXPECT_EQ(commands, std::vector<std::string>{Cd() + "\nmonte"});
}

TEST_F(MultipleRunMatlab, AnOptimisationWritesItsPath) {
    Vary(L"k", 0.5, 3.0);
    Criterion(2, 1.5);
    settings().RunType = static_cast<int>(MulrunType::Optimization);
    ASSERT_EQ(run().Run(), 1);
    run().CreateMatlabPlot();
    const std::string last = std::to_string(run().GetResultCount());
    EXPECT_EQ(Lines(File("optim.m")),
              (std::vector<std::string>{"load opt.dat;", "k = opt(:,1);", "y = opt(:,2);", "figure (1);", "hold on;",
                                        "plot (k, y, 'y');", "plot (k, y, 'r.', 'EraseMode', 'none');",
                                        "plot (k(" + last + "), y(" + last + "), 'g.', 'EraseMode', 'none');",
                                        "hold off;", "zoom;"}));
    std::vector<double> expected;
    const std::vector<double> results = run().GetResults(), ks = Values(*settings().GetVariable(0));
    for (size_t i = 0; i < results.size(); ++i) expected.insert(expected.end(), {ks[i], results[i]});
    ExpectDataIs("opt.dat", results.size(), 2, expected);
    EXPECT_EQ(commands, std::vector<std::string>{Cd() + "\noptim"});
}

TEST_F(MultipleRunMatlab, NamesBecomeIdentifiersAndQuotedLabels) {
    // Variables bound to k and T under names MATLAB cannot take, with three
    // recorded runs.
    int row = 0, column = 0;
    for (const wchar_t* name : {L"a'b;c", L"k[1,2]"}) {
        Variable* variable = model->Variables().FindParameter(MyString(name[0] == L'a' ? L"k" : L"T"), &row, &column, 0);
        settings().AddVariable(new MulrunVar(variable, MyString(name), 0, 0));
    }
    settings().SetResultVariableName(MyString(L"y"));
    settings().Steps = 3;
    settings().JoinParameterVariation = 0;
    for (int r = 0; r < 9; ++r) {
        settings().GetVariable(0)->RecordCurrentValue();
        settings().GetVariable(1)->RecordCurrentValue();
        run().SetCriterion(r);
        run().StoreCriterion();
    }
    run().CreateMatlabPlot();
    const std::vector<std::string> script = Lines(File("mulrun.m"));
    ASSERT_EQ(script.size(), 21u);
    EXPECT_EQ(script[1], "a_b_c = [2 2 2];");
    EXPECT_EQ(script[2], "k_1_2_ = [0.5 0.5 0.5];");
    EXPECT_EQ(script[9], "xlabel ('a''bc');");
    EXPECT_EQ(script[10], "ylabel ('k[12]');");
    EXPECT_EQ(commands.front(), Cd());
}

// What octave-cli holds in the variables of a script's first plot line once
// it has changed to the folder (cd, the export's command) and run the
// script's lines before its first figure: one list of values per argument
// that names a variable, in the line's order.
std::vector<std::vector<double>> OctavePlotArguments(const std::string& cd, const std::vector<std::string>& script) {
    std::string program = cd + ";";
    std::vector<std::string> arguments;
    for (const std::string& line : script) {
        if (line.rfind("figure", 0) == 0) break;
        program += " " + line;
    }
    for (const std::string& line : script) {
        const size_t open = line.find(" ("), close = line.rfind(')');
        if (line.rfind("plot", 0) != 0 || open == std::string::npos || close < open) continue;
        std::istringstream in(line.substr(open + 2, close - open - 2));
        for (std::string word; std::getline(in, word, ',');) {
            word.erase(0, word.find_first_not_of(' '));
            if (word.empty() || word[0] == '\'') break;
            arguments.push_back(word);
        }
        break;
    }
    for (const std::string& argument : arguments) program += " printf ('values'); printf (' %.17g', " + argument + "); printf ('\\n');";
    std::string command = "octave-cli --no-gui --quiet --norc --eval " + MulrunShellWord(program) + " 2>&1";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    std::vector<std::vector<double>> out;
    if (!pipe) return out;
    std::string output;
    char buffer[4096];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe.get())) > 0;) output.append(buffer, n);
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("values", 0) != 0) continue;
        std::istringstream numbers(line.substr(6));
        std::vector<double> values;
        for (double v; numbers >> v;) values.push_back(v);
        out.push_back(values);
    }
    if (out.size() != arguments.size()) ADD_FAILURE() << "octave-cli: " << output;
    return out;
}

// A variable named as the data a script loads ("mr" of mr.dat), as a
// function it calls or a keyword gets an identifier of its own, so that
// MATLAB (here octave-cli) plots what was run: a sweep over "mr" plotted
// "plot (mr, mr)", the axis against itself, and a Monte Carlo run with a
// variable "mc" overwrote the data it went on to read ("mc(_,3): out of
// bound").
TEST_F(MultipleRunMatlab, NamesTheScriptsUseThemselvesGetIdentifiersOfTheirOwn) {
    struct Case {
        const char* name;
        MulrunType type;
        const char* script;
        std::vector<const char*> labels;  // k's and T's (one variable without T's)
        const char* result;
    };
    const Case cases[] = {
        {"a sweep over mr", MulrunType::MultipleRun, "mulrun.m", {"mr"}, "y"},
        {"an optimisation of plot", MulrunType::Optimization, "optim.m", {"k"}, "plot"},
        {"a Monte Carlo run over mc and end", MulrunType::MonteCarlo, "monte.m", {"mc", "end"}, "y"},
        {"an optimisation of opt over optim", MulrunType::Optimization, "optim.m", {"optim"}, "opt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        model = host::MakeFakeRunModel();
        model->SetExperimentFileName(MyString(platform::Utf8ToWide(temp.file("it's here/experiment.txt")).c_str()));
        int row = 0, column = 0;
        const wchar_t* parameters[] = {L"k", L"T"};
        for (size_t i = 0; i < c.labels.size(); ++i) {
            Variable* variable = model->Variables().FindParameter(MyString(parameters[i]), &row, &column, 0);
            variable->SetLabel(MyString(platform::Utf8ToWide(c.labels[i]).c_str()));
            Vary(parameters[i], i == 0 ? 1.0 : 0.2, i == 0 ? 3.0 : 0.8);
        }
        model->Variables().FindVariable(MyString(L"y"), &row, &column, 0)->SetLabel(
            MyString(platform::Utf8ToWide(c.result).c_str()));
        Criterion(2, 1.5);
        settings().RunType = static_cast<int>(c.type);
        settings().Steps = 5;
        ASSERT_EQ(run().Run(), 1);
        run().CreateMatlabPlot();
        const std::vector<std::vector<double>> shown = OctavePlotArguments(Cd(), Lines(File(c.script)));
        std::vector<std::vector<double>> expected;
        for (int i = 0; i < settings().GetVariableCount(); ++i) expected.push_back(Values(*settings().GetVariable(i)));
        if (c.type == MulrunType::MonteCarlo) expected.insert(expected.begin() + 2, run().GetResults());
        else expected.push_back(run().GetResults());
        ASSERT_EQ(shown.size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i) ExpectNear(shown[i], expected[i], 1e-10);
    }
}

// An experiment in a folder named in another code page (Latin-1 "\xE9",
// no UTF-8) gets its export in the folder "matlab" beside it, and MATLAB
// changes to that folder: the folder was looked for under U+FFFD in place
// of the byte, and the export ended with "Could not create matlab
// directory".
TEST_F(MultipleRunMatlab, AnExperimentInAFolderNamedInAnotherCodePageGetsTheExportBesideIt) {
    const std::string folder = temp.file("bytes-\xE9t\xE9");
    std::filesystem::create_directories(folder);
    model->SetExperimentFileName(MyString(platform::FileNameToWide(folder + "/experiment.txt").c_str()));
    Vary(L"k", 1.0, 3.0);
    Criterion(0, 0.0);
    settings().Steps = 3;
    ASSERT_EQ(run().Run(), 1);
    run().CreateMatlabPlot();
    EXPECT_TRUE(log->Texts(kModelLogError).empty());
    const std::vector<std::string> script = Lines(testing_support::ReadFileBytes(folder + "/matlab/mulrun.m"));
    ASSERT_EQ(script.size(), 7u);
    EXPECT_EQ(script[1], "k = [1 2 3];");
    EXPECT_TRUE(std::filesystem::exists(folder + "/matlab/mr.dat"));
    EXPECT_EQ(commands, (std::vector<std::string>{"cd ('" + folder + "/matlab')", "mulrun"}));
}

// A run that made no runs at all (a sweep or a Monte Carlo run of 0 steps,
// which a stored experiment can hold, or an optimisation not yet run) has
// nothing to export: the sweep wrote an empty mr.dat that MATLAB's load
// refuses ("unable to determine file format"), the others scripts that mark
// run 0, which MATLAB has not.
TEST_F(MultipleRunMatlab, AMultipleRunWithoutRunsIsRefusedByEveryExport) {
    Vary(L"k", 1.0, 3.0);
    Criterion(0, 0.0);
    for (MulrunType type : {MulrunType::MultipleRun, MulrunType::MonteCarlo, MulrunType::Optimization}) {
        SCOPED_TRACE(static_cast<int>(type));
        settings().RunType = static_cast<int>(type);
        settings().Steps = 0;
        if (type != MulrunType::Optimization) {
            EXPECT_EQ(run().Run(), 1);
        }
        ASSERT_EQ(run().GetResultCount(), 0);
        run().CreateMatlabPlot();
        EXPECT_FALSE(std::filesystem::exists(Folder()));
        EXPECT_TRUE(commands.empty());
    }
    // The log keeps one of a row of equal messages.
    const std::vector<std::wstring> errors = log->Texts(kModelLogError);
    EXPECT_FALSE(errors.empty());
    for (const std::wstring& error : errors)
        EXPECT_EQ(error, L"Incorrect number of data, maybe the multiple run was interrupted?");
}

TEST_F(MultipleRunMatlab, ThreeVariablesAreRefusedByEveryExport) {
    Vary(L"k", 1.0, 3.0);
    Vary(L"T", 0.2, 0.8);
    Vary(L"y0", 0.0, 1.0);
    Criterion(0, 0.0);
    for (MulrunType type : {MulrunType::MultipleRun, MulrunType::MonteCarlo, MulrunType::Optimization,
                            MulrunType::Sensitivity}) {
        settings().RunType = static_cast<int>(type);
        run().CreateMatlabPlot();
    }
    EXPECT_EQ(log->Texts(kModelLogError),
              (std::vector<std::wstring>{
                  L"number of parameters incorrect for surface plot. The number must be 1 or 2 parameters/initial values",
                  L"number of parameters incorrect for monte carlo surface plot. The number must be 1 or 2 "
                  L"parameters/initial values",
                  L"number of parameters incorrect for trajectory plot. The number must be 1 or 2 parameters/initial "
                  L"values"}));
    EXPECT_FALSE(std::filesystem::exists(Folder()));
    EXPECT_TRUE(commands.empty());
    // Without an experiment file nothing is written either.
    model->SetExperimentFileName(MyString(L""));
    settings().RunType = 3;
    run().CreateMatlabPlot();
    EXPECT_EQ(log->Texts(kModelLogError).back(), L"No experiment name set: Save experiment first");
}
