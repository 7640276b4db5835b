// The golden texts of tests/data/generated (written by
// tests/data/make_cam_texts.py): per law, sections "type <m><o>",
// "implementation <m><o>" (after the settings block) and "icon <o>".
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "testing/TestData.h"

namespace lobrin_tests {

using Sections = testing_support::TextSections;

inline Sections ReadCamSections(const std::string& name) {
    const std::string path = testing_support::TestDataFile(__FILE__, "generated/" + name);
    EXPECT_TRUE(std::ifstream(path)) << name;
    return testing_support::ReadTextSections(path);
}

// The end of the settings block.
inline const std::string kBlockEnd = "\nDescriptionEnd\n*/\n";

// The text after the settings block; the whole text without one.
inline std::string AfterCamBlock(const std::string& text) {
    const size_t end = text.find(kBlockEnd);
    return end == std::string::npos ? text : text.substr(end + kBlockEnd.size());
}

}  // namespace lobrin_tests
