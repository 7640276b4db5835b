// The engines that a test starts get a home folder of their own: HOME in
// the test process's temporary folder (the children inherit it).
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

#include "testing/TempDir.h"

namespace orbic_test {

inline void GiveEnginesATemporaryHome() {
    const std::string home = testing_support::TestHome() + "/home";
    std::filesystem::create_directories(home);
    ::setenv("HOME", home.c_str(), 1);
}

}  // namespace orbic_test
