// The customize manager's instance manager: the running instances of a
// program counted by their marks, this process once, marks of processes
// that have ended dropped, and the allowed number checked.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/customize.h"
#include "platform/files.h"

namespace {

TEST(InstanceManager, CountsLiveInstancesAndChecksTheLimit) {
    const std::string folder = platform::RuntimeFolder() + "/instances";
    ASSERT_TRUE(platform::CreateFolders(folder, true));
    // A mark left by a process that has ended (no process has this id).
    const std::string stale = folder + "/Counted.999999999";
    std::ofstream(stale).put('\n');
    // A mark of another program does not count.
    const std::string other = folder + "/Other.1";
    std::ofstream(other).put('\n');
    {
        COXInstanceManager instances(L"Counted");
        EXPECT_EQ(instances.GetMaxAllowedInstances(), 1000);
        EXPECT_EQ(instances.GetNumberOfInstances(), 1);
        EXPECT_EQ(instances.GetNumberOfInstances(), 1) << "this process counts once";
        EXPECT_EQ(platform::StatusOfPath(stale).kind, platform::FileStatus::kNone) << "the stale mark is removed";
        EXPECT_TRUE(instances.CheckMaxAllowedInstances());
        instances.SetMaxAllowedInstances(0);
        EXPECT_FALSE(instances.CheckMaxAllowedInstances());
        // A second instance manager of this process sees the same instance.
        COXInstanceManager again(L"Counted");
        EXPECT_EQ(again.GetNumberOfInstances(), 1);
    }
    std::vector<std::string> left;
    ASSERT_TRUE(platform::ListFolder(folder, &left));
    for (const std::string& name : left) EXPECT_NE(name.rfind("Counted.", 0), 0u) << name << " outlived its manager";
    platform::RemoveFile(other);
}

TEST(CustomizeManager, TheInstanceManagerPageTakesItsLimitAndSection) {
    COXCustomizeManager manager;
    EXPECT_TRUE(manager.InitializeInstanceManager(3, L"CustomizeInstanceManager"));
    EXPECT_EQ(manager.GetInstanceManager().GetMaxAllowedInstances(), 3);
    EXPECT_EQ(manager.GetInstanceManagerSection(), L"CustomizeInstanceManager");
    EXPECT_TRUE(manager.GetInstanceManager().CheckMaxAllowedInstances());
}

}  // namespace
