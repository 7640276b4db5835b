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
