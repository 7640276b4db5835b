// The support library's frame: its application object and profile, the
// life-cycle exports and their release steps, shortcuts, self-registration.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>
#include <unistd.h>

#include "platform/files.h"
#include "platform/text.h"
#include "support/SupportFrame.h"
#include "testing/TempDir.h"

namespace {

std::vector<int>& Released() {
    static std::vector<int> steps;
    return steps;
}

TEST(SupportFrame, TerminateRunsTheReleaseStepsInOrderAndStaysUsable) {
    void (*const images)() = [] { Released().push_back(4); };
    void (*const tokens)() = [] { Released().push_back(1); };
    void (*const folder)() = [] { Released().push_back(2); };
    RegisterSupportReleaseStep(SupportReleaseStep::ImagesAndFonts, images);
    RegisterSupportReleaseStep(SupportReleaseStep::TokenParser, tokens);
    RegisterSupportReleaseStep(SupportReleaseStep::TemporaryFolder, folder);
    Released().clear();
    EXPECT_EQ(SupportTerminate(), 1) << "without an initialisation first";
    EXPECT_EQ(Released(), (std::vector<int>{1, 2, 4}));
    EXPECT_EQ(SupportInitialize(), 1);
    EXPECT_EQ(SupportInitialize(), 1);
    EXPECT_EQ(SupportTerminate(), 1);
    EXPECT_EQ(Released(), (std::vector<int>{1, 2, 4, 1, 2, 4}));
    UnregisterSupportReleaseStep(SupportReleaseStep::ImagesAndFonts, images);
    UnregisterSupportReleaseStep(SupportReleaseStep::TokenParser, tokens);
    UnregisterSupportReleaseStep(SupportReleaseStep::TemporaryFolder, folder);
    SupportTerminate();
    EXPECT_EQ(Released().size(), 6u) << "the areas' own steps still run, the forgotten ones not";
    OpenWelcomeScreen();
}

TEST(SupportFrame, TheApplicationKeepsItsProfileUnderTheProductKey) {
    CSupportApp& app = SupportApp();
    EXPECT_EQ(app.ProfileKeyPath(), L"Software\\Veltra\\version 4.6");
    EXPECT_TRUE(app.WriteProfileInt(L"Tests", L"Value", 7));
    EXPECT_EQ(app.GetProfileInt(L"Tests", L"Value", 0), 7u);
    EXPECT_EQ(SupportMessageBoxesAllowed(), 1);
    EXPECT_NE(SupportResourceModule(), nullptr);
}

TEST(SupportFrame, ShortcutsLeadToTheirTargets) {
    testing_support::TempDir dir;
    const std::string target = dir.write("target.vmx", "m");
    const std::string link = dir.file("link.vmx");
    const std::string chain = dir.file("chain.vmx");
    ASSERT_EQ(symlink(target.c_str(), link.c_str()), 0);
    ASSERT_EQ(symlink(link.c_str(), chain.c_str()), 0);
    ASSERT_EQ(symlink(dir.file("nowhere").c_str(), dir.file("dangling").c_str()), 0);
    const CSupportApp& app = SupportApp();
    auto W = [](const std::string& s) { return platform::Utf8ToWide(s); };
    const std::wstring canonical = W(std::filesystem::canonical(target).string());
    EXPECT_EQ(app.ResolveShortcut(W(link)), canonical);
    EXPECT_EQ(app.ResolveShortcut(W(chain)), canonical) << "followed to the final target";
    EXPECT_EQ(app.ResolveShortcut(W(target)), W(target)) << "not a shortcut";
    EXPECT_EQ(app.ResolveShortcut(W(dir.file("dangling"))), W(dir.file("dangling")));
    EXPECT_EQ(app.ResolveShortcut(L""), L"");
}

TEST(SupportFrame, SelfRegistrationHasNoClasses) {
    void* object = reinterpret_cast<void*>(1);
    EXPECT_EQ(DllGetClassObject(nullptr, nullptr, &object), static_cast<int32_t>(0x80040111u));
    EXPECT_EQ(object, nullptr);
    EXPECT_EQ(DllCanUnloadNow(), 0);
    EXPECT_EQ(DllRegisterServer(), 0);
    EXPECT_EQ(DllUnregisterServer(), 0);
}

TEST(SupportFrame, TemporaryFoldersAreMadeAndRemovedWithoutFollowingLinks) {
    testing_support::TempDir dir;
    const std::string outside = dir.write("outside/keep.txt", "kept");
    std::string error;
    const std::string folder = platform::CreateTemporaryFolder("bgImage", dir.path(), &error);
    ASSERT_FALSE(folder.empty()) << error;
    EXPECT_EQ(std::filesystem::status(folder).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_all);
    std::filesystem::create_directories(folder + "/a/b");
    std::ofstream(folder + "/a/b/file.txt") << "x";
    ASSERT_EQ(symlink(dir.file("outside").c_str(), (folder + "/a/link").c_str()), 0);
    EXPECT_TRUE(platform::RemoveFolderTree(folder));
    EXPECT_FALSE(std::filesystem::exists(folder));
    EXPECT_EQ(testing_support::ReadFileBytes(outside), "kept");
    EXPECT_TRUE(platform::RemoveFolderTree(folder)) << "nothing there";
    EXPECT_TRUE(platform::CreateTemporaryFolder("x", dir.file("missing/folder"), &error).empty());
    EXPECT_FALSE(error.empty());
}

}  // namespace
