// Multiple runs steered by a multiple-run library: two test libraries (one
// with only the two entry points a run needs, one with all ten that notes
// its calls in a file), the path of the library, the clamped values, the
// messages, the setup dialog and the one library run at a time.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <sstream>

#include "MulrunTestSupport.h"
#include "platform/text.h"
#include "testing/TempDir.h"

namespace {

MyString Wide(const std::string& text) { return MyString(platform::Utf8ToWide(text).c_str()); }

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::string Printed(const char* format, double a, double b, double c) {
    char text[256];
    std::snprintf(text, sizeof text, format, a, b, c);
    return text;
}

// The lag's end value y(1).
double EndValue(double k, double T) { return k * (1.0 - std::exp(-1.0 / T)) + std::exp(-1.0 / T); }

class MultipleRunLibrary : public FakeModelTest {
protected:
    void SetUp() override {
        FakeModelTest::SetUp();
        log = std::make_unique<MulrunLogCapture>(*model);
        settings().RunType = static_cast<int>(MulrunType::DLL);
    }
    std::unique_ptr<MulrunLogCapture> log;
    testing_support::TempDir temp;
};

}  // namespace

TEST_F(MultipleRunLibrary, TheTwoRequiredEntryPointsRunWithClampedValuesAndThreeWarnings) {
    MulrunVar& k = Vary(L"k", 1.0, 5.0);
    k.Nominal = 10.0;  // beyond the bounds: each run clamps it to 5
    Criterion(0, 0.0);
    settings().DllName = Wide(MULRUN_MINIMAL_LIBRARY);
    ASSERT_EQ(run().Run(), 1);
    // Three runs the library asked for, then the final run.
    ASSERT_EQ(model->seen.size(), 4u);
    for (const auto& seen : model->seen) EXPECT_EQ(seen[0], 5.0);
    EXPECT_EQ(Values(k), std::vector<double>(3, 5.0));
    ExpectNear(run().GetResults(), std::vector<double>(3, EndValue(5.0, 0.5)), 1e-12);
    EXPECT_EQ(run().GetRunCounter(), 3);
    EXPECT_EQ(model->k, 2.0);
    const std::string path = std::filesystem::canonical(MULRUN_MINIMAL_LIBRARY).string();
    const std::vector<std::wstring> information = {
        platform::Utf8ToWide("Multiple run library loaded: " + path),
        L"Warning : Cannot find the \"ClearSettings\" function in the DLL",
        L"Warning : Cannot find the \"AddParameter\" function in the DLL",
        L"Warning : Cannot find the \"SetCriteriumVariable\" function in the DLL",
    };
    EXPECT_EQ(log->Texts(kModelLogInformation), information);
    EXPECT_TRUE(log->Texts(kModelLogError).empty());
}

TEST_F(MultipleRunLibrary, AllTenEntryPointsAreCalledInTheContractsOrder) {
    Vary(L"k", 0.5, 3.0);
    Vary(L"T", 0.05, 1.0);
    Criterion(0, 0.0);
    const std::string notes = temp.file("run.txt");
    settings().DllName = Wide(MULRUN_FULL_LIBRARY);
    settings().DllSettings = Wide(notes + "\nthe library's own settings");
    ASSERT_EQ(run().Run(), 1);
    const std::string first = Printed("run 1 %.17g %.17g %.17g", 3.0, 1.0, EndValue(3.0, 1.0));
    const double middleT = 0.5 * (0.05 + 1.0);
    const std::string second = Printed("run 1 %.17g %.17g %.17g", 1.75, middleT, EndValue(1.75, middleT));
    const std::vector<std::string> expected = {
        "Initialize", "SetDoSimulationRunCallback", "ClearSettings", "ReadExperimentData",
        "AddParameter k 0.5 3", "AddParameter T 0.050000000000000003 1", "SetCriteriumVariable y",
        "StartMultipleRun", first, second, "Terminate",
    };
    EXPECT_EQ(Lines(testing_support::ReadFileBytes(notes)), expected);
    // Two runs, then the final one with the values the library left.
    ASSERT_EQ(model->seen.size(), 3u);
    EXPECT_EQ(model->seen[2][0], 1.75);
    ExpectNear(run().GetResults(), {EndValue(3.0, 1.0), EndValue(1.75, middleT)}, 1e-12);
    EXPECT_EQ(model->k, 2.0);
    EXPECT_EQ(model->T, 0.5);
    EXPECT_TRUE(log->Texts(kModelLogError).empty());
}

// The minimal library asks for its three runs whatever the answers: once the
// multiple run is asked to stop, the requests after it make no run, and no
// final run follows (the stop went unheeded: every request ran, then the
// final run).
TEST_F(MultipleRunLibrary, AStopEndsTheRunsTheLibraryAsksFor) {
    for (int stopAt : {1, 2}) {
        SCOPED_TRACE(stopAt);
        model = host::MakeFakeRunModel();
        settings().RunType = static_cast<int>(MulrunType::DLL);
        MulrunVar& k = Vary(L"k", 1.0, 5.0);
        Criterion(0, 0.0);
        settings().DllName = Wide(MULRUN_MINIMAL_LIBRARY);
        // That run reaches its end; the stop is asked for during it.
        model->stopRequestAtRun = stopAt;
        EXPECT_EQ(run().Run(), 0);
        EXPECT_EQ(static_cast<int>(model->seen.size()), stopAt);
        EXPECT_EQ(run().GetResultCount(), stopAt);
        EXPECT_EQ(k.ValueCount(), stopAt);
        EXPECT_EQ(run().GetRunCounter(), stopAt);
        EXPECT_EQ(model->k, 2.0);
        // The next multiple run is not stopped.
        model->stopRequestAtRun = 0;
        EXPECT_EQ(run().Run(), 1);
        EXPECT_EQ(static_cast<int>(model->seen.size()), stopAt + 4);
    }
}

// A run the library asked for that fails has no result: no number, which
// the smallest-result query passes over (as 0 it was the smallest of the
// library's runs, whose end values are all above 0).
TEST_F(MultipleRunLibrary, ARequestedRunThatFailsHasNoResult) {
    MulrunVar& k = Vary(L"k", 1.0, 5.0);
    Criterion(0, 0.0);
    settings().DllName = Wide(MULRUN_MINIMAL_LIBRARY);
    model->stopAtRun = 2;
    ASSERT_EQ(run().Run(), 1);
    const std::vector<double> results = run().GetResults();
    ASSERT_EQ(results.size(), 3u);
    EXPECT_TRUE(std::isnan(results[1]));
    EXPECT_NEAR(results[0], EndValue(2.0, 0.5), 1e-12);
    EXPECT_NEAR(results[2], EndValue(2.0, 0.5), 1e-12);
    // The failed run keeps its values, in step with the results.
    EXPECT_EQ(Values(k), std::vector<double>(3, 2.0));
    EXPECT_EQ(run().IndexOfSmallestResult(), 0);
    EXPECT_NEAR(run().GetMinResult(), EndValue(2.0, 0.5), 1e-12);
}

TEST_F(MultipleRunLibrary, ASecondLibraryRunWhileOneIsActiveIsRefused) {
    Vary(L"k", 0.5, 3.0);
    Criterion(0, 0.0);
    settings().DllName = Wide(MULRUN_FULL_LIBRARY);
    settings().DllSettings = Wide(temp.file("first.txt"));
    auto other = host::MakeFakeRunModel();
    MulrunLogCapture otherLog(*other);
    CMultipleRun& second = *other->GetMultipleRun();
    second.GetSettings()->RunType = static_cast<int>(MulrunType::DLL);
    second.GetSettings()->DllName = Wide(MULRUN_MINIMAL_LIBRARY);
    second.GetSettings()->SetResultVariableName(MyString(L"y"));
    std::vector<int> refused;
    model->onRun = [&](int r) {
        if (r == 1) {
            refused.push_back(second.Run());
            refused.push_back(run().RunLibrary());
        }
    };
    ASSERT_EQ(run().Run(), 1);
    EXPECT_EQ(refused, (std::vector<int>{0, 0}));
    EXPECT_TRUE(other->seen.empty());
    const std::wstring text = L"There might be a DLL multiple run simulation running, stop this first";
    EXPECT_EQ(otherLog.Texts(kModelLogError), std::vector<std::wstring>{text});
    EXPECT_EQ(log->Texts(kModelLogError), std::vector<std::wstring>{text});
    // The first run went on undisturbed: its two runs and the final one.
    EXPECT_EQ(model->seen.size(), 3u);
    EXPECT_EQ(run().GetResultCount(), 2);
    // Once it has ended the other model's library runs.
    model->onRun = nullptr;
    EXPECT_EQ(second.Run(), 1);
    EXPECT_EQ(other->seen.size(), 4u);
}

TEST_F(MultipleRunLibrary, ACallbackOutsideALibraryRunDoesNothing) {
    Vary(L"k", 0.5, 3.0);
    Criterion(0, 0.0);
    EXPECT_EQ(CMultipleRun::DoSimulationRun(), 0);
    EXPECT_TRUE(model->seen.empty());
    // Without a result variable a requested run records nothing.
    settings().resultVariable = nullptr;
    EXPECT_EQ(run().DoLibrarySimulationRun(), 0);
    EXPECT_EQ(settings().GetVariable(0)->ValueCount(), 0);
    EXPECT_EQ(run().GetResultCount(), 0);
    EXPECT_TRUE(model->seen.empty());
}

TEST_F(MultipleRunLibrary, TheLibraryPathResolvesAgainstTheExperimentFolder) {
    const std::filesystem::path library = std::filesystem::canonical(MULRUN_MINIMAL_LIBRARY);
    model->SetExperimentFileName(Wide((library.parent_path() / "experiment.exp").string()));
    struct Case {
        std::string name;
        bool found;
    };
    const Case cases[] = {
        {"mulrun_minimal.dll", true},
        {"mulrun_minimal.DLL", true},
        {"mulrun_minimal", true},
        {"mulrun_minimal.so", true},
        {library.string(), true},
        {"missing.dll", false},
        {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const MyString resolved = run().ResolveLibraryPath(Wide(c.name));
        EXPECT_EQ(std::wstring(resolved.Text()), c.found ? platform::Utf8ToWide(library.string()) : L"");
    }
    // A library that is not found does not start.
    Criterion(0, 0.0);
    settings().DllName = Wide("missing.dll");
    EXPECT_EQ(run().Run(), 0);
    settings().DllName = Wide("mulrun_minimal.dll");
    EXPECT_EQ(run().Run(), 1);
    EXPECT_EQ(model->seen.size(), 4u);
}

// A library beside an experiment in a folder named in another code page
// (Latin-1 "\xE9", no UTF-8) is found and runs: the folder was looked for
// under U+FFFD in place of the byte, and the run did not start.
TEST_F(MultipleRunLibrary, ALibraryBesideAnExperimentInAFolderNamedInAnotherCodePageRuns) {
    const std::string folder = temp.file("bytes-\xE9t\xE9");
    std::filesystem::create_directories(folder);
    const std::string library = folder + "/mulrun_minimal.so";
    std::filesystem::copy_file(MULRUN_MINIMAL_LIBRARY, library);
    model->SetExperimentFileName(MyString(platform::FileNameToWide(folder + "/experiment.exp").c_str()));
    const MyString resolved = run().ResolveLibraryPath(Wide("mulrun_minimal.dll"));
    EXPECT_EQ(platform::WideToFileName(resolved.Text()), library);
    Criterion(0, 0.0);
    settings().DllName = Wide("mulrun_minimal.dll");
    EXPECT_EQ(run().Run(), 1);
    EXPECT_EQ(model->seen.size(), 4u);
}

TEST_F(MultipleRunLibrary, TheSetupDialogKeepsTheSettingsTheLibraryWrites) {
    const std::string notes = temp.file("setup.txt");
    MyString text = Wide(notes);
    EXPECT_EQ(run().ShowLibrarySetupDialog(Wide(MULRUN_FULL_LIBRARY), text), 1);
    EXPECT_EQ(std::wstring(text.Text()), platform::Utf8ToWide(notes + "\nconfigured"));
    EXPECT_EQ(Lines(testing_support::ReadFileBytes(notes)),
              (std::vector<std::string>{"Initialize", "ReadExperimentData", "ShowSetupDialog", "WriteExperimentData",
                                        "Terminate"}));
    EXPECT_EQ(std::wstring(settings().DllName.Text()), platform::Utf8ToWide(MULRUN_FULL_LIBRARY));
    // No text written: the settings are emptied.
    text = Wide(notes + "\nnull");
    EXPECT_EQ(run().ShowLibrarySetupDialog(Wide(MULRUN_FULL_LIBRARY), text), 1);
    EXPECT_TRUE(text.IsEmpty());
    // Without a setup dialog the settings stay.
    text = Wide("kept");
    EXPECT_EQ(run().ShowLibrarySetupDialog(Wide(MULRUN_MINIMAL_LIBRARY), text), 1);
    EXPECT_EQ(std::wstring(text.Text()), L"kept");
    // An empty name, and a library that does not load.
    EXPECT_EQ(run().ShowLibrarySetupDialog(MyString(L""), text), 1);
    EXPECT_EQ(run().ShowLibrarySetupDialog(Wide("missing.dll"), text), 0);
    EXPECT_EQ(std::wstring(text.Text()), L"kept");
}
