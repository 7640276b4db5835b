// The hand-over of generated files across processes: a host stand-in owns a
// window and a second program runs the editor's document with a link to it;
// each generation with the link writes "InterCommunication" and then sends
// the host's message with (0, 0), the first naming the host's submodel, the
// second the name the first generation chose, without scenery an empty
// scenery file; a second document carries no link; a host window that is
// gone gets nothing, and the document does not wait for it.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "testing/ChildProcess.h"
#include "testing/TempDir.h"

namespace {

std::string HostStandIn() { return VELTRA_TEST_FIXTURE_DIR "/multibody_host_standin"; }
std::string DocumentChild() { return VELTRA_TEST_FIXTURE_DIR "/multibody_handover_document"; }

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line))
        lines.push_back(line);
    return lines;
}

TEST(HandOver, TheHostGetsItsMessageAfterEachGenerationWithTheFilesNamed) {
    testing_support::TempDir dir;
    child_test::Child host({HostStandIn()});
    ASSERT_TRUE(host.started());
    std::istringstream first(host.ReadLine(60000));
    std::string window, message;
    first >> window >> message;
    ASSERT_FALSE(window.empty());
    ASSERT_FALSE(message.empty());

    const auto [status, output] = child_test::Run({DocumentChild(), window, message, dir.path()});
    EXPECT_EQ(0, status);
    EXPECT_EQ((std::vector<std::string>{"generated Pendulum1", "generated Pendulum2", "generated ",
                                        "second link 0"}),
              Lines(output));

    // The document has ended: what the host printed is there already.
    std::vector<std::string> seen;
    for (std::string line; seen.size() < 8 && !(line = host.ReadLine(60000)).empty();)
        seen.push_back(line);
    const std::string folder = dir.path();
    EXPECT_EQ((std::vector<std::string>{
                  "callback 0 0", "SubmodelName HostSubmodel missing",
                  "VeltraModelFile " + folder + "/first.vmx exists", "VeltraSceneryFile " + folder + "/first.scn exists",
                  "callback 0 0", "SubmodelName Pendulum1 missing",
                  "VeltraModelFile " + folder + "/second.vmx exists", "VeltraSceneryFile  missing"}),
              seen);
    host.CloseInput();
    EXPECT_EQ(0, host.Wait(60000));
    EXPECT_EQ("", host.ReadAll(1000)) << "the second document sent nothing";

    // The host has gone: its window gets nothing, and nobody waits.
    const auto [again, rest] = child_test::Run({DocumentChild(), window, message, dir.path()});
    EXPECT_EQ(0, again);
    EXPECT_EQ(4u, Lines(rest).size());
}

}  // namespace
