// The built program: started headless, with no UI driver, its dialog is
// cancelled at once and it ends with 0, also as a copy in a folder without
// the support library. The dialog under a script, as a program copied into
// a folder with the support library and into one without it: the library is
// looked up in the program's own folder, and without it the model loads
// empty after the message.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/modules.h"
#include "platform/text.h"
#include "testing/ChildProcess.h"
#include "testing/TempDir.h"

namespace {

namespace fs = std::filesystem;

// A folder holding a copy of the program and of the platform library it
// links, with the support library or without it.
std::string CopyProgram(const testing_support::TempDir& dir, const std::string& folder, const char* program,
                        bool withSupport) {
    const fs::path to = dir.file(folder);
    fs::create_directories(to);
    const fs::path bin = fs::path(SUPPORT_LIBRARY_PATH).parent_path();
    fs::copy_file(bin / "platform.so", to / "platform.so");
    if (withSupport) fs::copy_file(SUPPORT_LIBRARY_PATH, to / "Support.so");
    const fs::path copy = to / fs::path(program).filename();
    fs::copy_file(program, copy);
    return copy.string();
}

TEST(MesharoProgram, StartedHeadlessEndsWithZero) {
    testing_support::TempDir dir;
    const std::string copy = CopyProgram(dir, "alone", MESHARO_PROGRAM, false);
    for (const std::string& program : {std::string(MESHARO_PROGRAM), copy}) {
        SCOPED_TRACE(program);
        // The test main runs headless; the child inherits VELTRA_DISPLAY.
        EXPECT_EQ(child_test::Run({program}).first, 0);
    }
}

TEST(MesharoProgram, TheSupportLibraryIsLookedUpInTheProgramsFolder) {
    testing_support::TempDir dir;
    // The model file, written by the support library.
    HMODULE support = LoadLibraryW(platform::Utf8ToWide(SUPPORT_LIBRARY_PATH).c_str());
    ASSERT_NE(support, nullptr);
    using SaveCall = int (*)(const wchar_t*, const wchar_t*, const unsigned char*, int, int);
    auto save = reinterpret_cast<SaveCall>(GetProcAddress(support, "SaveModelToXML"));
    ASSERT_NE(save, nullptr);
    const std::string model = dir.file("rod.vmx");
    ASSERT_EQ(save(platform::Utf8ToWide(model).c_str(), L"Rod 0 0\r type Rod\r  ports\r   signal in u;\r"
                                                        L"   signal out y;\r end;",
                   nullptr, 0, 0),
              1);
    FreeLibrary(support);

    const auto beside = child_test::Run({CopyProgram(dir, "with", MESHARO_SCRIPTED, true), model});
    EXPECT_EQ(beside.first, 0);
    EXPECT_EQ(beside.second, "ports 2\n");
    const auto alone = child_test::Run({CopyProgram(dir, "without", MESHARO_SCRIPTED, false), model});
    EXPECT_EQ(alone.first, 0);
    EXPECT_EQ(alone.second, "Error: Error: Support.dll is missing, cannot read model info\nports 0\n");
}

}  // namespace
