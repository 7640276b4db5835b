// The resource identifier table: its window and command rows, the built
// dialogs' controls, one number per name, and the language service's use of
// it.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/ResourceIdentifiers.h"
#include "base/SimulatorLanguage.h"
#include "foundation/LanguageToggle.h"

namespace {

TEST(ResourceIdentifiers, RowsGiveTheNumbersOfTheResources) {
    std::vector<std::wstring> names;
    std::vector<int> ids;
    ResourceIdentifierRows(names, ids);
    ASSERT_EQ(names.size(), ids.size());
    ASSERT_GT(names.size(), 113u + 51u);
    EXPECT_EQ(names[0], L"IDC_MULRUN_RESULT_VARIABLE_PAGE");
    EXPECT_EQ(ids[0], 204);
    EXPECT_EQ(names[112], L"IDD_ZERO_POLE_EDITOR");
    EXPECT_EQ(names.back(), L"POP_RENAME_OBJECT");
    std::map<std::wstring, int> numbers;
    for (size_t i = 0; i < names.size(); ++i) {
        EXPECT_GE(ids[i], 1) << names[i];
        EXPECT_LE(ids[i], 65535) << names[i];
        auto [at, added] = numbers.emplace(names[i], ids[i]);
        EXPECT_EQ(at->second, ids[i]) << names[i] << " has one number";
    }
    const std::pair<const wchar_t*, int> expected[] = {
        {L"IDD_ABCD_EDITOR", 173}, {L"IDD_ABOUT_BOX", 262}, {L"IDC_MULRUN_RESULT_VARIABLE_PAGE", 204},
        {L"IDC_HELP_BUTTON", 1023}, {L"IDOK", 1}, {L"IDCANCEL", 2}, {L"ID_HELP", 57670}, {L"IDHELP", 9},
        {L"IDD_COPY", 32792}, {L"IDD_NUM_VAL_DLG", 116}, {L"IDD_ORDER_CURVES_DIALOG", 264}};
    for (const auto& [name, id] : expected) {
        ASSERT_TRUE(numbers.count(name)) << name;
        EXPECT_EQ(numbers[name], id) << name;
    }
}

TEST(ResourceIdentifiers, TheLibrarysLanguageServiceTakesTheTable) {
    // The library's language loads its built-in table, which has no list of
    // its own: the names come from this table.
    SelectLanguageFromRegistry();
    std::vector<std::wstring> rowNames;
    std::vector<int> rowIds;
    ResourceIdentifierRows(rowNames, rowIds);
    const LanguageToggle& language = SimulatorLanguage();
    EXPECT_GE(language.GetDefines().size(), rowNames.size());
    EXPECT_EQ(language.GetDefineValue(L"IDD_ORDER_CURVES_DIALOG"), 264);
    EXPECT_EQ(language.GetDefineValue(L"IDC_HELP_BUTTON"), 1023);
    EXPECT_EQ(language.GetDefineValue(L"ID_HELP"), 57670);
}

}  // namespace
