// The golden texts of tests/data/generated (written by
// tests/data/make_generated_texts.py): sections, each a line "@@ <name>"
// followed by its text.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>

#include "testing/TestData.h"

namespace wendrix_tests {

using Sections = testing_support::TextSections;

inline Sections ReadSections(const std::string& name) {
    const std::string path = testing_support::TestDataFile(__FILE__, "generated/" + name);
    EXPECT_TRUE(std::ifstream(path)) << name;
    return testing_support::ReadTextSections(path);
}

inline const std::string& Section(const Sections& sections, const std::string& name) {
    static const std::string kMissing = "(no section)";
    const auto found = sections.find(name);
    EXPECT_NE(found, sections.end()) << name;
    return found == sections.end() ? kMissing : found->second;
}

// The default description's type, implementation and icon texts.
inline const std::string& DefaultText(const std::string& name) {
    static const Sections texts = ReadSections("default_texts.txt");
    return Section(texts, name);
}

}  // namespace wendrix_tests
