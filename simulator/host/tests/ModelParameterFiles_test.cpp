// Parameter and initial-value files of the older experiment form read into
// a model declared as the host declares one, and the loading of experiment
// and data files by their extension.

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "experiments/ExperimentFile.h"
#include "host/HostExports.h"
#include "host/HostModel.h"
#include "host/HostStrings.h"
#include "host/ModelTable.h"
#include "model/Model.h"
#include "model/StringSlots.h"
#include "model/Variable.h"
#include "platform/text.h"
#include "plot/PlotManagerTable.h"
#include "testing/TempDir.h"

namespace {

// Writes small parameter files into a temporary folder, reads them through ExperimentFile and
// checks the declared variables, the simulator's initial states and the log. The fixture needs a
// valid host with allocated states before it fetches the model. Each test then declares its
// variables before reading, because names in a file are matched against what is declared. Most
// tests go through Read(), while the last one loads experiments and data files by their extension.
class ParameterFiles : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(host.Valid());
        // Two initial states in the simulator's vector.
        ASSERT_TRUE(host.Allocate(2));
        model = GetModelFromIndex(host.Index());
        ASSERT_TRUE(model);
    }
    int Read(const std::string& text) {
        // The same file name is used at each call, so a second Read in a test replaces the text of
        // the first.
        const std::string path = folder.write("pars.par", text);
        return ExperimentFile(*model).ReadParameterFile(MyString(platform::Utf8ToWide(path).c_str()));
    }
    bool Logged(const std::wstring& text) {
        // Pending notifications are delivered before the lines are searched; a message still
        // waiting would otherwise be missed. The whole line has to match.
        host.Notify().Pump();
        for (const std::wstring& line : host.LogLines())
            if (line == text) return true;
        return false;
    }
    double* InitialStates() { return host.Simulator().InitialStates(); }

    // Members are destroyed in reverse order, so the model holder lets go before the host it was
    // fetched from is taken down.
    host::HostModel host{L"pars"};
    ModelHolder model;
    testing_support::TempDir folder;
};

TEST_F(ParameterFiles, NamesWithBackquotesAndTheUnderscoreFormFindTheirParameters) {
    double ab = 0, k = 0, c = 0;
    ASSERT_EQ(host.Declare(L"sub\\ab", 'P', &ab), &ab);
    ASSERT_EQ(host.Declare(L"k", 'P', &k), &k);
    ASSERT_EQ(host.Declare(L"sub\\_c", 'P', &c), &c);
    ASSERT_NE(host.Declare(L"x", 's'), nullptr);
    ASSERT_NE(host.Declare(L"y", 's'), nullptr);
    // Five leading words come before #DParam, here "v 3.6 h h h" and elsewhere "1 2 3 4 5". A
    // backquote stands for the backslash, so sub`ab finds sub\ab, and line ends separate words
    // just as spaces do.
    EXPECT_EQ(Read("v 3.6 h h h\n#DParam\nsub`ab 2.5\nk 3e-1 sub`c -4\n#DIncond\nx 0.1\ny 0.2\n"), 1);
    EXPECT_EQ(ab, 2.5);
    EXPECT_EQ(k, 0.3);
    EXPECT_EQ(c, -4.0) << "sub\\c found as sub\\_c";
    // The plain name sub\c is not declared, but a miss may be logged only once the underscore form
    // has failed too.
    EXPECT_FALSE(Logged(L"Parameter 'sub`c' not found, value is -4"));
    EXPECT_EQ(InitialStates()[0], 0.1) << "by position, since the model has parameters";
    EXPECT_EQ(InitialStates()[1], 0.2);
}

TEST_F(ParameterFiles, MissingNamesAreLoggedAndATextValueKeepsItsQuotes) {
    double text = 0, k = 0;
    // A text parameter keeps its text in a block whose address is held in the double, which
    // DoubleToCharPointer turns back into a pointer.
    ASSERT_NE(host.Declare(L"label", 'P', &text, nullptr, kArithmeticString), nullptr);
    ASSERT_EQ(host.Declare(L"k", 'P', &k), &k);
    EXPECT_EQ(Read("1 2 3 4 5 #DParam label \"abc\" other 7\n"), 1);
    EXPECT_STREQ(DoubleToCharPointer(text), "\"abc\"");
    // The variable belongs to the test, so the test frees the block it refers to.
    ReleaseCharPointerFromDoubleAndClear(&text);
    EXPECT_EQ(k, 0.0);
    EXPECT_TRUE(Logged(L"Parameter 'other' not found, value is 7"));
    // An unknown name with a text value is logged without the value. Its value is still consumed,
    // so k after it is read correctly as 1.
    EXPECT_EQ(Read("1 2 3 4 5 #DParam gone \"t\" k 1\n"), 1);
    EXPECT_TRUE(Logged(L"Parameter 'gone' not found"));
    EXPECT_EQ(k, 1.0);
}

// A text read again replaces the block of the text before (LeakSanitizer
// sees no block left over).
TEST_F(ParameterFiles, ATextReadAgainReplacesItsBlock) {
    double text = 0;
    ASSERT_NE(host.Declare(L"label", 'P', &text, nullptr, kArithmeticString), nullptr);
    EXPECT_EQ(Read("1 2 3 4 5 #DParam label \"first\"\n"), 1);
    EXPECT_STREQ(DoubleToCharPointer(text), "\"first\"");
    EXPECT_EQ(Read("1 2 3 4 5 #DParam label \"a_longer_second\"\n"), 1);
    EXPECT_STREQ(DoubleToCharPointer(text), "\"a_longer_second\"");
    // A number gives the block back; one that would read as an address is
    // not kept, so a later text frees nothing that is not a block.
    EXPECT_EQ(Read("1 2 3 4 5 #DParam label 2.5\n"), 1);
    EXPECT_EQ(DoubleToCharPointer(text), nullptr);
    // 1e-310 lies below the smallest normal double, about 2.2e-308, so its upper bits are zero and
    // its bit pattern looks like an address.
    EXPECT_EQ(Read("1 2 3 4 5 #DParam label 1e-310\n"), 1);
    EXPECT_EQ(DoubleToCharPointer(text), nullptr);
    EXPECT_EQ(Read("1 2 3 4 5 #DParam label \"third\"\n"), 1);
    EXPECT_STREQ(DoubleToCharPointer(text), "\"third\"");
    ReleaseCharPointerFromDoubleAndClear(&text);
}

TEST_F(ParameterFiles, WithoutParametersInitialValuesAreFoundByName) {
    double xi = 0, yi = 0;
    ASSERT_EQ(host.Declare(L"m\\x_initial", 'I', &xi), &xi);
    ASSERT_EQ(host.Declare(L"m\\_y", 'I', &yi), &yi);
    ASSERT_NE(host.Declare(L"m\\x", 's'), nullptr);
    ASSERT_NE(host.Declare(L"m\\y", 's'), nullptr);
    // With no 'P' parameter declared, m`x is looked up by name: m\x, then m\_x, then m\x_initial,
    // which matches. m`y already matches on the second try as m\_y.
    EXPECT_EQ(Read("1 2 3 4 5 #DParam #DIncond m`x 5 m`y 6\n"), 1);
    EXPECT_EQ(xi, 5.0) << "found on the third try, with \"_initial\"";
    EXPECT_EQ(yi, 6.0);
    EXPECT_EQ(InitialStates()[0], 0.0) << "not by position";
    // A name that matches nothing.
    double zi = 0;
    ASSERT_NE(host.Declare(L"z", 's', &zi), nullptr);
    // The log shows the last form tried, hence "zz_initial" for the word zz.
    EXPECT_EQ(Read("1 2 3 4 5 #DParam #DIncond a 1 b 2 zz 3\n"), 1);
    EXPECT_TRUE(Logged(L"Initial Value 'zz_initial' not found, value is 3"));
}

TEST_F(ParameterFiles, AnOversizedFileWritesNothingPastTheInitialStates) {
    double k = 0;
    ASSERT_EQ(host.Declare(L"k", 'P', &k), &k);
    // Three states with storage of their own, and room for two initial
    // values in the simulator's vector.
    double states[3] = {};
    for (int i = 0; i < 3; ++i) ASSERT_NE(host.Declare((L"s" + std::to_wstring(i)).c_str(), 's', &states[i]), nullptr);
    double* initials = InitialStates();
    ASSERT_NE(initials, nullptr);
    // The values go in by position, as a parameter is declared. Positions 0 and 1 are filled; the
    // third value has no room and is logged, counted from 1, while the read still answers 1.
    EXPECT_EQ(Read("1 2 3 4 5 #DParam k 1 #DIncond s0 1 s1 2 s2 3\n"), 1);
    EXPECT_EQ(initials[0], 1.0);
    EXPECT_EQ(initials[1], 2.0);
    EXPECT_TRUE(Logged(L"Initial value 3 ('s2') lies outside the initial states, value is 3"));
}

TEST_F(ParameterFiles, AnUnreadableFileAndAnOverlongTokenFail) {
    const std::string missing = folder.file("missing.par");
    EXPECT_EQ(ExperimentFile(*model).ReadParameterFile(MyString(platform::Utf8ToWide(missing).c_str())), 0);
    EXPECT_TRUE(Logged(L"Error opening file: " + platform::Utf8ToWide(missing)));
    double k = 0;
    ASSERT_EQ(host.Declare(L"k", 'P', &k), &k);
    // 300 nines are just under 1e300, which still fits a double, so the read fails because of the
    // token's length and not its value.
    EXPECT_EQ(Read("1 2 3 4 5 #DParam k " + std::string(300, '9') + "\n"), 0);
    EXPECT_EQ(k, 0.0) << "the token is not taken";
}

TEST_F(ParameterFiles, ExperimentAndDataFilesAreLoadedByTheirExtension) {
    double x = 0;
    ASSERT_EQ(host.Declare(L"x", 'N', &x), &x);
    const int plots = model->GetPlotManagerIndex();
    // The data column x needs a registered variable of that name to receive its run.
    PlotManagerRegisterVariable(plots, L"x", &x, 1.0);
    const int runs = PlotManagerGetVariableDataRunCount(plots, L"x");
    const std::string csv = folder.write("data.CSV", "x\n1\n2\n");
    EXPECT_EQ(ExperimentFile(*model).LoadExperimentOrData(MyString(platform::Utf8ToWide(csv).c_str())), 1);
    // The two rows form a single run, and the capital letters in ".CSV" do not matter.
    EXPECT_EQ(PlotManagerGetVariableDataRunCount(plots, L"x"), runs + 1);
    const std::string damaged = folder.write("damaged.n", "t\n4\n\"x\"\n");
    EXPECT_EQ(ExperimentFile(*model).LoadExperimentOrData(MyString(platform::Utf8ToWide(damaged).c_str())), 0);
    // An experiment of the older form answers 1 whatever its loading gave.
    EXPECT_EQ(ExperimentFile(*model).LoadExperimentOrData(MyString(platform::Utf8ToWide(folder.file("run.EXP")).c_str())), 1);
    // The host's export: 1 for an experiment of any name that loaded, 0 for
    // an imported data file ("csv", "n"), -1 when nothing was loaded.
    const std::string experiment = folder.write("run.VMX", "<Experiment/>\n");
    EXPECT_EQ(LoadExperiment(host.Index(), platform::Utf8ToWide(experiment).c_str()), 1);
    for (const char* name : {"run.xml", "run.tmp"}) {
        const std::string other = folder.write(name, "<Experiment/>\n");
        EXPECT_EQ(LoadExperiment(host.Index(), platform::Utf8ToWide(other).c_str()), 1) << name;
    }
    EXPECT_EQ(LoadExperiment(host.Index(), platform::Utf8ToWide(folder.file("missing.vmx")).c_str()), -1);
    EXPECT_EQ(LoadExperiment(host.Index(), platform::Utf8ToWide(csv).c_str()), 0);
    // The same damaged file gave 0 from LoadExperimentOrData. The export answers -1, because its 0
    // already means an imported data file.
    EXPECT_EQ(LoadExperiment(host.Index(), platform::Utf8ToWide(damaged).c_str()), -1);
    EXPECT_EQ(LoadExperiment(-1, L"x.csv"), -1);
}

}  // namespace
