// The case rule gives the same answers whatever the process's locale: a name
// that matches in the registry matches in a sorted list and a file name too.
#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "platform/registry.h"
#include "platform/text.h"

namespace {

struct CaseRow {
    const wchar_t* a;
    const wchar_t* b;
    int order;  // sign of CompareNoCase(a, b)
};

const CaseRow kRows[] = {
    {L"Hello", L"hELLO", 0},
    {L"Hello", L"hello!", -1},
    {L"apple", L"Banana", -1},
    {L"_x", L"a", -1},  // folded to lower case: '_' sorts before letters
    {L"Z", L"_", 1},
    {L"\u00C4pfel", L"\u00E4PFEL", 0},     // German umlauts
    {L"Stra\u00DFe", L"STRASSE", 1},       // sharp s stays one letter
    {L"\u1E9E", L"\u00DF", 0},             // capital sharp s folds to sharp s
    {L"INFO", L"info", 0},                 // dotted and dotless i as in every
    {L"I", L"\u0131", -1},                 // other language, also under the
    {L"\u0130", L"i", 0},                  // Turkish locale
    {L"\u0131", L"i", 1},
    {L"\u03A3\u039F\u03A3", L"\u03C3\u03BF\u03C3", 0},
};

const char* const kLocales[] = {"C", "de_DE.UTF-8", "tr_TR.UTF-8"};

int Sign(int v) { return v < 0 ? -1 : (v > 0 ? 1 : 0); }

class CaseRuleTest : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        saved_ = std::setlocale(LC_ALL, nullptr);
        ASSERT_NE(std::setlocale(LC_ALL, GetParam()), nullptr) << GetParam() << " is missing (scripts/install-deps)";
    }
    void TearDown() override { std::setlocale(LC_ALL, saved_.c_str()); }
    std::string saved_;
};

TEST_P(CaseRuleTest, SameAnswersInEveryLocale) {
    for (const CaseRow& row : kRows) {
        SCOPED_TRACE(platform::WideToUtf8(row.a) + " / " + platform::WideToUtf8(row.b));
        EXPECT_EQ(Sign(platform::CompareNoCase(row.a, row.b)), row.order);
        EXPECT_EQ(Sign(platform::CompareNoCase(row.b, row.a)), -row.order);
        EXPECT_EQ(platform::EqualsNoCase(row.a, row.b), row.order == 0);
        EXPECT_EQ(platform::FoldCase(row.a) == platform::FoldCase(row.b), row.order == 0);
    }
    EXPECT_EQ(platform::FoldCase(L"I\u0130\u00C4\u1E9E"), L"ii\u00E4\u00DF");
    EXPECT_EQ(platform::UpperCase(L"i\u0131\u00E4\u00DF"), L"II\u00C4\u00DF");
    EXPECT_TRUE(platform::StartsWithNoCase(L"\u00C4rger", L"\u00E4R"));
    EXPECT_FALSE(platform::StartsWithNoCase(L"\u00C4", L"\u00E4r"));
}

// The UTF-8 forms follow the wide rule character by character and keep the
// bytes of a malformed text as they are.
TEST_P(CaseRuleTest, Utf8FormsFollowTheRuleAndKeepMalformedBytes) {
    const struct {
        const char* text;
        const char* folded;
        const char* upper;
    } cases[] = {
        {"Content-Length", "content-length", "CONTENT-LENGTH"},
        {"\xC3\x84pfel \xC4\xB0", "\xC3\xA4pfel i", "\xC3\x84PFEL \xC4\xB0"},  // umlaut, dotted capital I
        {"\xE1\xBA\x9E", "\xC3\x9F", "\xE1\xBA\x9E"},                            // capital sharp s
        {"A\xC3", "a\xC3", "A\xC3"},                                            // cut sequence
        {"\xC0\xC1Z", "\xC0\xC1z", "\xC0\xC1Z"},                                // overlong lead bytes
        {"\xED\xA0\x80" "B", "\xED\xA0\x80" "b", "\xED\xA0\x80" "B"},           // encoded surrogate
        {"\x80\xFFq", "\x80\xFFq", "\x80\xFFQ"},                                // stray bytes
        {"", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(platform::FoldCaseUtf8(c.text), c.folded);
        EXPECT_EQ(platform::UpperCaseUtf8(c.text), c.upper);
        EXPECT_TRUE(platform::EqualsNoCaseUtf8(c.text, c.upper));
    }
    EXPECT_TRUE(platform::EqualsNoCaseUtf8("UTF8", "utf8"));
    EXPECT_FALSE(platform::EqualsNoCaseUtf8("UTF8", "UTF-8"));
    EXPECT_FALSE(platform::EqualsNoCaseUtf8("\xC3\x84", "\xC3\xA5"));
}

// The registry finds a key under any case of its name by the same rule.
TEST_P(CaseRuleTest, RegistryNamesFollowTheRule) {
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\CaseRule\\\u00C4rger\u0130", 0, nullptr, 0, KEY_ALL_ACCESS,
                              nullptr, &key, nullptr),
              ERROR_SUCCESS);
    RegCloseKey(key);
    EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\caserule\\\u00E4RGERi", 0, KEY_READ, &key), ERROR_SUCCESS);
    RegCloseKey(key);
    EXPECT_NE(RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\caserule\\\u00E4RGER\u0131", 0, KEY_READ, &key),
              ERROR_SUCCESS);
}

INSTANTIATE_TEST_SUITE_P(Locales, CaseRuleTest, ::testing::ValuesIn(kLocales));

}  // namespace
