// Comparison of written text with a golden file of this folder's test data.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "platform/text.h"
#include "testing/TestData.h"

namespace scene_test {

inline std::string ReadFileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Compares a written text with its golden file; on a difference the text is
// left beside the test program as <name>.actual for a look with diff.
inline void ExpectGolden(const std::string& name, const std::wstring& text) {
    const std::string actual = platform::WideToUtf8(text);
    const std::string expected = ReadFileBytes(testing_support::TestDataFile(__FILE__, name));
    EXPECT_FALSE(expected.empty()) << name;
    if (actual != expected) {
        std::ofstream(name + ".actual", std::ios::binary) << actual;
        ADD_FAILURE() << name << " differs from what was written; see " << name << ".actual";
    }
}

}  // namespace scene_test
