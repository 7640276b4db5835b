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

// "pva" with "-" for the outputs not asked for.
inline std::string Flags(bool p, bool v, bool a) {
    return std::string(p ? "p" : "-") + (v ? "v" : "-") + (a ? "a" : "-");
}

// The texts of a description with the golden values (stroke 1.5, start 0.25,
// stop 1.75, return 2.5, end 3.125, period 4.5, CV 0.3, CA 0.15, n 0.35,
// alpha 0.1, BB 12.5, BM -7): the type text, the implementation text after
// its settings block, and the icon text.
struct GoldenTexts {
    std::string type, implementation, icon;
};

inline GoldenTexts ExpectedTexts(int motionType, int law, bool p, bool v, bool a, bool wizard, bool events) {
    static std::map<std::string, Sections> files;
    const auto file = [](const std::string& name) -> const Sections& {
        auto found = files.find(name);
        if (found == files.end()) found = files.emplace(name, ReadSections(name)).first;
        return found->second;
    };
    const Sections& l = file("law_" + std::to_string(law) + ".txt");
    const Sections& m = file("motion_" + std::to_string(motionType) + ".txt");
    // The model gets no acceleration from the ramp (law 0).
    const std::string asked = Flags(p, v, a), gets = Flags(p, v, a && law != 0);
    GoldenTexts texts;
    texts.type = Section(l, "ports " + asked) + Section(m, "parameters") + Section(l, "shape") + "end;\n";
    texts.implementation = Section(m, "variables " + gets + " " + std::to_string(events ? 1 : 0)) +
                           Section(l, "declarations") + " equations\n" + Section(m, "time " + gets) +
                           (events ? Section(m, "events") : std::string()) + Section(l, "equations " + asked);
    texts.icon = Section(m, "icon " + std::to_string(wizard ? 1 : 0));
    return texts;
}

// The text after the settings block, which must open the text.
inline std::string AfterBlock(const std::string& text) {
    const std::string end = "\nDescriptionEnd\n*/\n";
    EXPECT_EQ(text.rfind("/*\nMotionType\t", 0), 0u);
    const size_t at = text.find(end);
    EXPECT_NE(at, std::string::npos);
    return at == std::string::npos ? text : text.substr(at + end.size());
}

}  // namespace wendrix_tests
