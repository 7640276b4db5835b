// The customize manager's instance manager: the running instances of a
// program counted by their marks, this process once, marks of processes
// that have ended dropped, the allowed number checked, and a window of
// another running instance brought forward when more run than allowed.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/customize.h"
#include "platform/files.h"
#include "platform/winapi.h"
#include "testing/ChildProcess.h"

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

TEST(InstanceManager, TooManyBringARunningInstanceForwardRestoredWhenMinimised) {
    constexpr int kChildLineMs = 60000;  // generous: the machine may be loaded
    // Another process with a top-level window, marked as an instance.
    child_test::Child other({child_test::WindowChildPath(), "Running instance"});
    const std::string handle = other.ReadLine(kChildLineMs);
    const HWND window = reinterpret_cast<HWND>(static_cast<uintptr_t>(std::stoull(handle.empty() ? "0" : handle)));
    ASSERT_NE(window, nullptr);
    const std::string folder = platform::RuntimeFolder() + "/instances";
    ASSERT_TRUE(platform::CreateFolders(folder, true));
    const std::string mark = folder + "/Limited." + std::to_string(platform::ProcessIdOfWindow(window));
    std::ofstream(mark).put('\n');
    auto command = [&](const std::string& line) {
        other.WriteLine(line);
        return other.ReadLine(kChildLineMs);
    };
    {
        COXInstanceManager instances(L"Limited");
        instances.SetMaxAllowedInstances(2);
        EXPECT_EQ(instances.GetNumberOfInstances(), 2);
        EXPECT_TRUE(instances.CheckMaxAllowedInstances());
        EXPECT_EQ(command("minimize " + handle), "minimized");
        EXPECT_EQ(command("foreground"), "0") << "nothing made the window the foreground one yet";
        instances.SetMaxAllowedInstances(1);
        EXPECT_FALSE(instances.CheckMaxAllowedInstances());
        EXPECT_EQ(command("iconic " + handle), "0") << "restored";
        EXPECT_EQ(command("foreground"), handle);
    }
    platform::RemoveFile(mark);
    other.CloseInput();
    EXPECT_EQ(other.Wait(kChildLineMs), 0);
}

TEST(CustomizeManager, TheInstanceManagerPageTakesItsLimitAndSection) {
    COXCustomizeManager manager;
    EXPECT_TRUE(manager.InitializeInstanceManager(3, L"CustomizeInstanceManager"));
    EXPECT_EQ(manager.GetInstanceManager().GetMaxAllowedInstances(), 3);
    EXPECT_EQ(manager.GetInstanceManagerSection(), L"CustomizeInstanceManager");
    EXPECT_TRUE(manager.GetInstanceManager().CheckMaxAllowedInstances());
}

}  // namespace
