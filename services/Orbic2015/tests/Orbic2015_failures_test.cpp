// The bridge's failure rules: no octave-cli on the PATH, an engine that ends
// before its first answer, and a fake engine first on the PATH that dies in
// a call once (the call is repeated on a new engine) or twice (-1).

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "BridgeTestSupport.h"
#include "Orbic2015.h"
#include "testing/TempDir.h"

namespace {

constexpr const char* kNotFoundText =
    "Could not find the Matlab COM component.\nMake sure that Matlab is installed and that the Matlab COM "
    "Automation Server is enabled.\nCheck the Veltra Reference Manual for the details.\n";

// The PATH of the test, replaced for its lifetime.
class PathScope {
public:
    explicit PathScope(const std::string& path) {
        const char* old = std::getenv("PATH");
        saved = old ? old : "";
        ::setenv("PATH", path.c_str(), 1);
    }
    ~PathScope() { ::setenv("PATH", saved.c_str(), 1); }

private:
    std::string saved;
};

class BridgeFailures : public orbic_test::BridgeTest {
protected:
    // The fake engine as "octave-cli" first on the PATH.
    void UseFakeEngine(int deaths, bool deadAtStart = false) {
        const std::string bin = folder.file("bin");
        std::filesystem::create_directories(bin);
        std::filesystem::copy_file(std::string(VELTRA_TEST_DATA_DIR) + "/fake_octave_cli.py", bin + "/octave-cli");
        std::filesystem::permissions(bin + "/octave-cli", std::filesystem::perms::owner_all);
        folder.write("deaths", std::to_string(deaths));
        if (deadAtStart) folder.write("dead-at-start", "");
        ::setenv("FAKE_ENGINE_STATE", folder.path().c_str(), 1);
        const char* path = std::getenv("PATH");
        fakePath = std::make_unique<PathScope>(bin + ":" + (path ? path : ""));
    }
    void TearDown() override {
        BridgeTest::TearDown();
        fakePath.reset();
    }
    int Starts() {
        std::ifstream file(folder.file("starts"));
        const std::string lines((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        int count = 0;
        for (char c : lines) count += c == '\n' ? 1 : 0;
        return count;
    }
    testing_support::TempDir folder;
    std::unique_ptr<PathScope> fakePath;
};

}  // namespace

TEST_F(BridgeFailures, WithoutOctaveOnThePathNothingStarts) {
    testing_support::TempDir empty;
    PathScope path(empty.path());
    EXPECT_EQ(StartMatlab(""), 0);
    EXPECT_STREQ(GetLastMatlabError(), kNotFoundText);
    // The transfers that start an engine first say so; the others break off.
    const double one = 1;
    EXPECT_EQ(SendMatrixToMatlab("a", &one, 1, 1), 0);
    EXPECT_STREQ(GetLastMatlabError(), "Cannot start Matlab");
    EXPECT_EQ(Execute("a = 1"), -1);
    const char* output = Request("a");
    ASSERT_NE(output, nullptr);
    EXPECT_STREQ(output, "");
    EXPECT_EQ(StopMatlab(), 0);
    // A new start clears the text first.
    EXPECT_EQ(StartMatlab(""), 0);
    EXPECT_STREQ(GetLastMatlabError(), kNotFoundText);
}

TEST_F(BridgeFailures, AnEngineThatEndsBeforeItsFirstAnswerDoesNotConnect) {
    UseFakeEngine(0, true);
    EXPECT_EQ(StartMatlab(""), 0);
    EXPECT_STREQ(GetLastMatlabError(), "Could not connect to Matlab\n");
    EXPECT_EQ(Starts(), 1);
}

TEST_F(BridgeFailures, AnEngineThatDiesOnceInACallIsStartedAgainAndTheCallRepeated) {
    UseFakeEngine(1);
    ASSERT_EQ(StartMatlab(""), 1) << GetLastMatlabError();
    EXPECT_EQ(Starts(), 1);
    EXPECT_EQ(Execute("first"), 1);
    EXPECT_EQ(Starts(), 2);
    // The new engine serves on; what other programs wrote before the mark
    // is not part of the output.
    EXPECT_STREQ(Request("second"), "ran second");
    EXPECT_EQ(Starts(), 2);
    EXPECT_EQ(StopMatlab(), 1);
}

TEST_F(BridgeFailures, AnEngineThatDiesInTheRepeatTooBreaksOff) {
    UseFakeEngine(2);
    ASSERT_EQ(StartMatlab(""), 1) << GetLastMatlabError();
    EXPECT_EQ(Execute("first"), -1);
    EXPECT_EQ(Starts(), 2);
    EXPECT_EQ(StopMatlab(), 0) << "no engine is left connected";
    // The next call starts one again.
    EXPECT_STREQ(Request("third"), "ran third");
    EXPECT_EQ(Starts(), 3);
    // Every transfer follows the same rule.
    folder.write("deaths", "2");
    int rows = 0, cols = 0;
    EXPECT_EQ(GetRowsColumnsFromMatlab("a", &rows, &cols), -1);
    EXPECT_EQ(Starts(), 4);
    // Without an engine the first try is the missing engine's: a call
    // repeated once dies once only after a start.
    ASSERT_EQ(StartMatlab(""), 1);
    EXPECT_EQ(Starts(), 5);
    folder.write("deaths", "1");
    EXPECT_EQ(Execute("fourth"), 1);
    EXPECT_EQ(Starts(), 6);
}
