// The country names by ISO 3166 two-letter code, from the compiled table.
#include <gtest/gtest.h>

#include <string>

#include "foundation/CountryNames.h"

namespace {

TEST(CountryNames, CodesGiveTheirEnglishNamesAndOthersNone) {
    struct Case {
        const wchar_t* code;
        const wchar_t* name;  // null: not in the table
    };
    const Case cases[] = {
        {L"DE", L"Germany"},        {L"de", L"Germany"},      {L"NL", L"Netherlands"},
        {L"GB", L"United Kingdom"}, {L"US", L"United States"}, {L"AD", L"Andorra"},
        {L"ZW", L"Zimbabwe"},       {L"CI", L"Côte d'Ivoire"}, {L"UK", nullptr},
        {L"EN", nullptr},           {L"All", nullptr},        {L"D", nullptr},
        {L"", nullptr},             {nullptr, nullptr},
    };
    for (const Case& c : cases) {
        const wchar_t* name = CountryNameOfCode(c.code);
        if (!c.name) {
            EXPECT_EQ(name, nullptr);
        } else {
            ASSERT_NE(name, nullptr);
            EXPECT_EQ(std::wstring(name), c.name);
        }
    }
    EXPECT_GT(CountryNameCount(), 240);
}

}  // namespace
