// The built program: started headless, with no UI driver, its dialog is
// cancelled at once and it ends with 0, also as a copy in a folder without
// the support library.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "testing/ChildProcess.h"
#include "testing/TempDir.h"

namespace {

TEST(MesharoProgram, StartedHeadlessEndsWithZero) {
    testing_support::TempDir dir;
    const std::string copy = dir.file("Mesharo");
    std::filesystem::copy_file(MESHARO_PROGRAM, copy);
    // The platform library it links goes along; the support library does not.
    const std::filesystem::path folder = std::filesystem::path(MESHARO_PROGRAM).parent_path();
    std::filesystem::copy_file(folder / "platform.so", dir.file("platform.so"));
    for (const std::string& program : {std::string(MESHARO_PROGRAM), copy}) {
        SCOPED_TRACE(program);
        // The test main runs headless; the child inherits VELTRA_DISPLAY.
        EXPECT_EQ(child_test::Run({program}).first, 0);
    }
}

}  // namespace
