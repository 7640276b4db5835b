// Open requests reach the UI driver with the file as one argument.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <cstdlib>
#include <string>
#include <thread>

#include "platform/modules.h"
#include "platform/shellapi.h"
#include "platform/text.h"
#include "testing/LogCapture.h"
#include "testing/ScriptedUiDriver.h"
#include "testing/TempDir.h"

namespace {

// ShellExecute returns a number dressed as a handle: above 32 means success, anything else is an
// error code.
INT_PTR Answer(HINSTANCE result) { return reinterpret_cast<INT_PTR>(result); }

}  // namespace

// The help address of a module in a folder named with Latin-1 bytes (no
// UTF-8) names the help beside that folder by its own bytes.
TEST(HelpTopicAddress, TheAddressKeepsTheBytesOfTheModulesFolder) {
    testing_support::TempDir temp;
    // A lone E9 byte is not valid UTF-8, so a conversion that assumes UTF-8 would lose or replace
    // it.
    const std::string folder = temp.file("bytes-\xE9t\xE9");
    ASSERT_TRUE(std::filesystem::create_directory(folder));
    const std::string program = std::filesystem::path(platform::ModulePath(nullptr)).parent_path().string();
    std::filesystem::copy_file(program + "/testmod.so", folder + "/testmod.so");
    // The wide name has to turn back into the same bytes, or the loader would not find the copied
    // module.
    HMODULE module = LoadLibraryW(platform::FileNameToWide(folder + "/testmod.so").c_str());
    ASSERT_NE(module, nullptr) << platform::LastModuleError();
    // An address inside the copy tells HelpTopicAddress which module is asking. The module must
    // stay loaded until the address and its path have been read.
    const void* anchor = reinterpret_cast<const void*>(GetProcAddress(module, "TestModAdd"));
    ASSERT_NE(anchor, nullptr);
    const std::wstring address = platform::HelpTopicAddress(anchor, L"veltra.chm", L"a b", L" ");
    const std::string own = std::filesystem::path(platform::ModulePath(module)).parent_path().string();
    EXPECT_NE(own.find("bytes-\xE9t\xE9"), std::string::npos) << own;
    // The blank in the topic a b becomes an underscore, and the help folder is reached from the
    // module's folder through its parent.
    EXPECT_EQ(platform::WideToFileName(address), own + "/../Help/veltra.chm::/a_b");
    FreeLibrary(module);
}

// A null verb and an empty one both arrive as open. Blanks, quotes and semicolons in the file name
// must come through unchanged, with no quoting added.
TEST(ShellExecute, TheDriverSeesVerbAndFileAsTheyWereGiven) {
    struct Case {
        const wchar_t* verb;
        const wchar_t* file;
        const wchar_t* seenVerb;
    };
    const Case cases[] = {
        {L"explore", L"/tmp/library", L"explore"},
        {nullptr, L"/tmp/a folder with blanks", L"open"},
        {L"", L"/tmp/\"quoted\" name; rm -rf x", L"open"},
    };
    for (const Case& c : cases) {
        // A fresh driver for each case keeps the count of events at one. The scope is declared
        // after the driver and so ends before it.
        platform::ScriptedUiDriver driver;
        platform::UiDriverScope scope(&driver);
        EXPECT_GT(Answer(ShellExecuteW(nullptr, c.verb, c.file, L"ignored", nullptr, SW_SHOWNORMAL)), 32);
        auto events = driver.Events();
        ASSERT_EQ(events.size(), 1u) << c.file;
        EXPECT_EQ(events[0].kind, platform::UiEvent::Kind::ShellOpen);
        EXPECT_EQ(events[0].caption, c.seenVerb);
        EXPECT_EQ(events[0].text, c.file);
    }
}

// A null or empty file is refused before the driver is asked. The inner block then ends the
// driver's scope, so the later call has to look for an opener on PATH.
TEST(ShellExecute, FailsWithoutFileOrTaker) {
    {
        platform::ScriptedUiDriver driver;
        platform::UiDriverScope scope(&driver);
        EXPECT_EQ(Answer(ShellExecuteW(nullptr, L"open", nullptr, nullptr, nullptr, SW_SHOWNORMAL)), SE_ERR_FNF);
        EXPECT_EQ(Answer(ShellExecuteW(nullptr, L"open", L"", nullptr, nullptr, SW_SHOWNORMAL)), SE_ERR_FNF);
        EXPECT_TRUE(driver.Events().empty());
    }
    // No opener on the search path, whatever the machine has installed.
    testing_support::TempDir empty;
    const char* path = std::getenv("PATH");
    // Copied because setenv may invalidate the pointer that getenv returned.
    const std::string before = path ? path : "";
    ::setenv("PATH", empty.path().c_str(), 1);
    testing_support::LogCapture log;
    // PATH is restored right after this call and before the checks, so a failing ASSERT cannot
    // leave the changed value to later tests.
    const INT_PTR result = Answer(ShellExecuteW(nullptr, L"open", L"/tmp/x", nullptr, nullptr, SW_SHOWNORMAL));
    ::setenv("PATH", before.c_str(), 1);
    EXPECT_EQ(result, SE_ERR_NOASSOC);
    ASSERT_EQ(log.texts().size(), 1u);
    EXPECT_NE(log.texts()[0].find(L"/tmp/x"), std::wstring::npos);
}

// Without a UI driver the desktop's opener gets the file as its one argument:
// a stand-in xdg-open first on PATH writes what it was given.
TEST(ShellExecute, WithoutADriverTheOpenerGetsTheFileAsItsOneArgument) {
    testing_support::TempDir dir;
    const std::string seen = dir.file("seen");
    // The script writes the argument count and the first argument to a .part file and then renames
    // it, so the test never reads a half-written result.
    const std::string opener = dir.write("xdg-open", "#!/bin/sh\n{ echo \"$#\"; printf '%s' \"$1\"; } > '" + seen +
                                                         ".part' && mv '" + seen + ".part' '" + seen + "'\n");
    ASSERT_EQ(::chmod(opener.c_str(), 0755), 0);
    const char* path = std::getenv("PATH");
    // The old PATH stays behind the new folder because the script itself needs mv.
    const std::string before = path ? path : "";
    ::setenv("PATH", (dir.path() + ":" + before).c_str(), 1);
    testing_support::LogCapture log;
    const wchar_t* file = L"/tmp/a picture; with \"quotes\".png";
    const INT_PTR result = Answer(ShellExecuteW(nullptr, L"open", file, nullptr, nullptr, SW_SHOWNORMAL));
    ::setenv("PATH", before.c_str(), 1);
    EXPECT_GT(result, 32);
    std::string bytes;
    // The opener runs on its own, so its file may appear after ShellExecuteW returns. The loop
    // waits up to 500 times 10 ms, about 5 seconds, and takes an empty read as not there yet.
    for (int i = 0; i < 500 && (bytes = testing_support::ReadFileBytes(seen)).empty(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(bytes, "1\n/tmp/a picture; with \"quotes\".png");
    ASSERT_EQ(log.texts().size(), 1u);
}
