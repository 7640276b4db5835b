// docs/instructions.md lists every instruction of the table, and nothing
// else, so the page cannot drift from the names a model may use.

#include <fstream>
#include <regex>
#include <set>
#include <string>

#include "engine/InstructionTable.h"
#include "platform/text.h"
#include "gtest/gtest.h"

TEST(InstructionDocsTest, ThePageListsExactlyTheNamesOfTheTable) {
    std::ifstream in(std::string(VELTRA_SOURCE_DIR) + "/docs/instructions.md");
    ASSERT_TRUE(in) << "docs/instructions.md is missing";
    std::multiset<std::string> page;
    const std::regex row(R"(^\| `([A-Za-z0-9]+)` \|)");
    std::string line;
    std::smatch match;
    while (std::getline(in, line))
        if (std::regex_search(line, match, row)) page.insert(match[1]);

    std::set<std::string> table;
    for (const InstructionTableRow* r = g_instructionTable; r->name; ++r)
        table.insert(platform::WideToUtf8(r->name));
    ASSERT_EQ(static_cast<int>(table.size()), InstructionTableSize());

    for (const std::string& name : table) EXPECT_EQ(page.count(name), 1u) << name << " is listed " << page.count(name) << " times";
    for (const std::string& name : page) EXPECT_TRUE(table.count(name)) << name << " is no instruction";
}
