// The stand-alone run-specification file read from files that never end or
// hold endless lines: only regular files are read, in bounded pieces.
#include <gtest/gtest.h>

#include <chrono>
#include <fcntl.h>
#include <future>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/EngineExports.h"
#include "engine/IntegrationMethod.h"
#include "platform/text.h"
#include "testing/TempDir.h"

namespace {

class RunSpecFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        simulator = CreateSimulator();
        euler = CreateEulerMethod(simulator);
    }
    void TearDown() override {
        ClearAllIntegrationMethods();
        ClearAllSimulators();
    }
    int Load(const std::string& path) { return LoadRunSpecs(simulator, platform::Utf8ToWide(path).c_str()); }

    testing_support::TempDir dir;
    int simulator = -1;
    int euler = -1;
};

}  // namespace

TEST_F(RunSpecFilesTest, APipeIsNotWaitedFor) {
    const double start = GetStartTime(simulator), finish = GetFinishTime(simulator);
    const std::string fifo = dir.file("spec.fifo");
    ASSERT_EQ(0, mkfifo(fifo.c_str(), 0600));
    auto load = std::async(std::launch::async, [&] { return Load(fifo); });
    if (load.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
        // Let the reader go: a writer that closes at once ends its file.
        int fd = open(fifo.c_str(), O_WRONLY);
        if (fd >= 0) close(fd);
        load.wait();
        FAIL() << "the reader waited for a writer of the pipe";
    }
    EXPECT_EQ(1, load.get());
    EXPECT_EQ(start, GetStartTime(simulator));
    EXPECT_EQ(finish, GetFinishTime(simulator));
}

TEST_F(RunSpecFilesTest, EndlessWordsAndLinesAreReadInBoundedPieces) {
    const std::string longWord(3 << 20, 'w');
    const std::string path = dir.write("long.spc", longWord + " b c d e 0\n"
                                                   "start 1.5 finish 12 " + longWord + "\n"
                                                   "#Tstep 0.025\n"
                                                   "#Tcomint 1 0.5 " + longWord + "\n"
                                                   "#Tstep 99\n");
    EXPECT_EQ(1, Load(path));
    EXPECT_EQ(1.5, GetStartTime(simulator));
    EXPECT_EQ(12.0, GetFinishTime(simulator));
    // The overlong line is the last one read.
    EXPECT_EQ(0.025, GetIntegrationMethod(euler)->GetInitialStepSize());
}
