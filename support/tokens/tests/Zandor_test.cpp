// Tests of the token engine: its tables, recursion limit and messages,
// substitution and preprocessing over golden files, and XML escaping.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "foundation/TemplatePreprocessor.h"
#include "platform/text.h"
#include "support/Zandor.h"
#include "testing/TempDir.h"

namespace {

using Lines = std::vector<std::pair<int, std::wstring>>;

// Collects the messages of the engine under test. The callback is a plain
// function, so the collected lines live in one place per process.
Lines g_lines;
void Collect(int level, const wchar_t* text) {
    g_lines.emplace_back(level, text);
}

class ZandorTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_lines.clear();
        zandor.SetLogCallback(Collect);
    }
    std::wstring Substitute(const wchar_t* text, bool* ok = nullptr) {
        MyString out;
        bool result = zandor.Substitute(MyString(text), out);
        if (ok) *ok = result;
        return out.GetString();
    }
    Zandor zandor;
};

std::string DataFile(const std::string& name) {
    return testing_support::ReadFileBytes(std::string(VELTRA_TEST_DATA_DIR) + "/text/" + name);
}

TEST_F(ZandorTest, TablesReplaceValuesAndSystemTokensWin) {
    zandor.SetToken(L"A", L"token");
    zandor.SetToken(L"A", L"again");
    zandor.SetToken(L"B", L"b");
    EXPECT_EQ(zandor.GetTokenCount(), 2);
    EXPECT_EQ(Substitute(L"%A%"), L"again");
    zandor.SetSystemToken(L"A", L"system");
    EXPECT_EQ(zandor.GetSystemTokenCount(), 1);
    EXPECT_EQ(Substitute(L"%A% %B% %a%"), L"system b %a%");
    MyString value;
    EXPECT_TRUE(zandor.LookupToken(MyString(L"A"), value));
    EXPECT_STREQ(value.GetString(), L"system");
    zandor.ClearSystemTokens();
    EXPECT_EQ(Substitute(L"%A%"), L"again");
    zandor.ClearTokens();
    EXPECT_EQ(zandor.GetTokenCount(), 0);
    EXPECT_FALSE(zandor.LookupToken(MyString(L"A"), value));
    EXPECT_TRUE(g_lines.empty());
}

TEST_F(ZandorTest, RecursionIsLimitedAndChangesAreReported) {
    EXPECT_EQ(zandor.GetRecursion(), 10u);
    zandor.SetRecursion(300);
    EXPECT_EQ(zandor.GetRecursion(), 256u);
    zandor.SetRecursion(256);
    zandor.SetRecursion(1000);
    zandor.SetRecursion(0);
    EXPECT_EQ(zandor.GetRecursion(), 0u);
    Lines expected{{200, L"Token parser: Changed recursion from set 10 to 256."},
                   {200, L"Token parser: Changed recursion from set 256 to 0."}};
    EXPECT_EQ(g_lines, expected);
}

TEST_F(ZandorTest, WithoutCallbackMessagesAreDropped) {
    zandor.SetLogCallback(nullptr);
    zandor.SetRecursion(3);
    EXPECT_EQ(zandor.GetRecursion(), 3u);
    EXPECT_TRUE(g_lines.empty());
}

// One golden case: the tokens and recursion limit, the input file, the
// expected output file (none when preprocessing must fail) and the messages.
struct TextCase {
    const char* name;
    const char* input;
    std::vector<std::pair<const wchar_t*, const wchar_t*>> tokens;
    unsigned recursion;
    const char* expected;
    Lines lines;
};

TEST_F(ZandorTest, GoldenTexts) {
    setenv("ZANDOR_TEST_HOME", "/home/ada", 1);
    unsetenv("ZANDOR_TEST_UNSET");
    const TextCase cases[] = {
        {"plain", "plain.txt", {{L"NAME", L"World"}, {L"FILE_NAME", L"token.txt"}}, 10, "plain.expected", {}},
        {"nested",
         "nested.txt",
         {{L"GREETING", L"Hello %FULL%"}, {L"FULL", L"%FIRST% %LAST%"}, {L"FIRST", L"Ada"}, {L"LAST", L"Lovelace"}},
         10,
         "nested.expected",
         {}},
        {"recursion 10", "recursive.txt", {{L"A", L"%B%"}, {L"B", L"%A%"}}, 10, "recursive_10.expected", {}},
        {"recursion 1",
         "recursive.txt",
         {{L"A", L"%B%"}, {L"B", L"%A%"}},
         1,
         "recursive_1.expected",
         {{200, L"Token parser: Changed recursion from set 10 to 1."}}},
        {"recursion 0",
         "recursive.txt",
         {{L"A", L"%B%"}, {L"B", L"%A%"}},
         0,
         "recursive_0.expected",
         {{200, L"Token parser: Changed recursion from set 10 to 0."}}},
        {"indent", "indent.txt", {{L"BODY", L"one\ntwo\n  three"}}, 10, "indent.expected", {}},
        {"debug", "conditional.txt", {{L"DEBUG", L"1"}, {L"LEVEL", L"5"}}, 10, "conditional_debug.expected", {}},
        {"release", "conditional.txt", {{L"DEBUG", L"False"}, {L"LEVEL", L"5"}}, 10, "conditional_release.expected",
         {}},
        {"CR LF lines", "conditional_crlf.txt", {}, 10, "conditional_crlf.expected", {}},
        {"else without if", "else_without_if.txt", {}, 10, "else_without_if.expected", {}},
        {"endif first", "endif_first.txt", {{L"X", L"1"}}, 10, nullptr, {}},
        {"if unclosed", "if_unclosed.txt", {{L"X", L"1"}}, 10, nullptr, {}},
        {"two else", "two_else.txt", {{L"X", L"1"}}, 10, nullptr, {}},
        {"replace and environment", "replace.txt", {{L"NAME", L"a-b-c"}}, 10, "replace.expected", {}},
        {"replace missing quote", "replace_missing_quote.txt", {{L"NAME", L"a-b-c"}}, 10, nullptr, {}},
        {"environment first", "environment_first.txt", {}, 10, nullptr, {}},
        {"environment inside replace", "env_inside_replace.txt", {}, 10, nullptr, {}},
        {"constructs in values", "value_constructs.txt", {{L"CODE", L"%IF% %X%"}}, 10, "value_constructs.expected",
         {}},
        {"token named IF", "value_constructs.txt", {{L"CODE", L"%IF% %X%"}, {L"IF", L"[if]"}}, 10,
         "value_constructs_if.expected", {}},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.name);
        Zandor z;
        g_lines.clear();
        z.SetLogCallback(Collect);
        z.SetRecursion(c.recursion);
        for (const auto& t : c.tokens)
            z.SetToken(t.first, t.second);
        z.SetSystemToken(L"FILE_NAME", L"system.txt");
        MyString text(platform::Utf8ToWide(DataFile(c.input)).c_str());
        bool preprocessed = z.PreparseConditionalTokens(text);
        EXPECT_EQ(preprocessed, c.expected != nullptr);
        if (preprocessed && c.expected) {
            MyString out;
            EXPECT_TRUE(z.Substitute(text, out));
            EXPECT_EQ(platform::WideToUtf8(out.GetString()), DataFile(c.expected));
        }
        EXPECT_EQ(g_lines, c.lines);
    }
}

TEST_F(ZandorTest, ConditionsCompareSixtyFourBitNumbers) {
    MyDeepDeleteArray<keywordStruct*> list;
    list.Add(new keywordStruct(L"BIG", L"5000000000"));
    list.Add(new keywordStruct(L"N", L"abc"));
    EXPECT_TRUE(Zandor::EvaluateCondition(MyString(L"greater(BIG,4294967296)"), list));
    EXPECT_TRUE(Zandor::EvaluateCondition(MyString(L"less(N,10)"), list));
    EXPECT_FALSE(Zandor::EvaluateCondition(MyString(L"eq(MISSING,\"x\")"), list));
    MyString out;
    EXPECT_FALSE(Zandor::SubstituteFromList(MyString(L"%X% %N%"), out, list, false));
    EXPECT_STREQ(out.GetString(), L"%X% abc");
}

TEST_F(ZandorTest, RunawayExpansionStopsWithAnError) {
    // Each value holds the next one four times: 4^20 copies if unbounded.
    zandor.SetRecursion(256);
    for (int i = 0; i < 20; ++i) {
        std::wstring next = L"%T" + std::to_wstring(i + 1) + L"%";
        zandor.SetToken(MyString((L"T" + std::to_wstring(i)).c_str()), MyString((next + next + next + next).c_str()));
    }
    zandor.SetToken(L"T20", L"x");
    // And a chain whose values are empty: no output, but 2^30 look-ups.
    for (int i = 0; i < 30; ++i) {
        std::wstring next = L"%E" + std::to_wstring(i + 1) + L"%";
        zandor.SetToken(MyString((L"E" + std::to_wstring(i)).c_str()), MyString((next + next).c_str()));
    }
    for (const wchar_t* text : {L"a %T0% b", L"%E0%"}) {
        g_lines.clear();
        bool ok = true;
        std::wstring out = Substitute(text, &ok);
        EXPECT_FALSE(ok);
        EXPECT_LT(out.size(), 200000000u);
        ASSERT_EQ(g_lines.size(), 1u);
        EXPECT_EQ(g_lines[0].first, 50);
        EXPECT_NE(g_lines[0].second.find(L"Substitution stopped"), std::wstring::npos);
    }
}

// Texts that would grow past the size bound in one step are refused before
// they are built: a value of many lines indented on a deeply indented line,
// and a replacement call that multiplies its text (each would take gigabytes;
// the corpus entries indent_many_lines.txt and replace_grows.txt of the
// token_template target hold the same).
TEST_F(ZandorTest, OneStepPastTheSizeBoundIsRefusedBeforeItIsBuilt) {
    zandor.SetToken(L"LINES", MyString(std::wstring(20000, L'\n').c_str()));
    const std::wstring indented = std::wstring(30000, L' ') + L"%LINES%";
    bool ok = true;
    std::wstring out = Substitute(indented.c_str(), &ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(out, indented);
    ASSERT_EQ(g_lines.size(), 1u);
    EXPECT_NE(g_lines[0].second.find(L"Substitution stopped"), std::wstring::npos);
    // A short value on the same line is indented as before.
    zandor.SetToken(L"TWO", L"a\nb");
    g_lines.clear();
    EXPECT_EQ(Substitute(L"  %TWO%", &ok), L"  a\n  b");
    EXPECT_TRUE(ok);

    g_lines.clear();
    MyString replace((L"%REPLACE(" + std::wstring(20000, L'a') + L",\"a\",\"" + std::wstring(20000, L'b') + L"\")%")
                         .c_str());
    EXPECT_FALSE(zandor.PreparseConditionalTokens(replace));
    ASSERT_EQ(g_lines.size(), 1u);
    EXPECT_NE(g_lines[0].second.find(L"would grow beyond"), std::wstring::npos);
    MyString small(L"%REPLACE(banana,\"a\",\"oo\")%");
    EXPECT_TRUE(zandor.PreparseConditionalTokens(small));
    EXPECT_EQ(std::wstring(small.GetString()), L"boonoonoo");
}

// Conditions and replacement calls read the token table as it is at each
// text, whichever way it changed since the text before; the size bound counts
// the values the tables hold now.
TEST_F(ZandorTest, ConstructsAndTheSizeBoundFollowTheTableAsItChanges) {
    testing_support::TempDir dir;
    const std::string tokenFile = dir.write("tokens.xml", "<tokens><token name=\"A\">0</token></tokens>");
    const std::wstring text = L"%IF% %A%\nyes\n%ELSE%\nno\n%ENDIF%\n%REPLACE(%A%,\"1\",\"one\")%";
    const struct {
        const char* step;
        std::function<void()> change;
        std::wstring expected;
    } steps[] = {
        {"set", [&] { zandor.SetToken(L"A", L"1"); }, L"yes\none"},
        {"replaced", [&] { zandor.SetToken(L"A", L"false"); }, L"no\nfalse"},
        {"cleared", [&] { zandor.ClearTokens(); }, L"no\n%A%"},
        {"set again", [&] { zandor.SetToken(L"A", L"1"); }, L"yes\none"},
        {"read from a file",
         [&] { zandor.LoadTokensFromFile(MyString(platform::Utf8ToWide(tokenFile).c_str()), false); },
         L"no\n0"},
        {"a system token", [&] { zandor.SetSystemToken(L"A", L"1"); }, L"no\n0"},
    };
    for (const auto& step : steps) {
        step.change();
        MyString preprocessed(text.c_str());
        ASSERT_TRUE(zandor.PreparseConditionalTokens(preprocessed)) << step.step;
        EXPECT_EQ(std::wstring(preprocessed.GetString()), step.expected) << step.step;
    }
    zandor.ClearTokens();
    zandor.ClearSystemTokens();

    // The bound is 64 times the text and the values together plus a million
    // characters: with one value of 100000 characters, 74 references fit and
    // 75 do not, also after a value as long was replaced or cleared away.
    const std::wstring value(100000, L'v');
    auto references = [](int n) {
        std::wstring refs;
        for (int i = 0; i < n; ++i)
            refs += L"%V%";
        return refs;
    };
    const struct {
        const char* step;
        std::function<void()> before;
    } bounds[] = {
        {"alone", [] {}},
        {"after a replaced value",
         [&] {
             zandor.SetToken(L"OLD", MyString(value.c_str()));
             zandor.SetToken(L"OLD", L"");
         }},
        {"after cleared tokens",
         [&] {
             zandor.SetToken(L"OLD", MyString(value.c_str()));
             zandor.ClearTokens();
         }},
        {"after cleared system tokens",
         [&] {
             zandor.SetSystemToken(L"OLD", MyString(value.c_str()));
             zandor.ClearSystemTokens();
         }},
    };
    for (const auto& bound : bounds) {
        zandor.ClearTokens();
        bound.before();
        zandor.SetToken(L"V", MyString(value.c_str()));
        bool ok = false;
        EXPECT_EQ(Substitute(references(74).c_str(), &ok).size(), 74 * value.size()) << bound.step;
        EXPECT_TRUE(ok) << bound.step;
        Substitute(references(75).c_str(), &ok);
        EXPECT_FALSE(ok) << bound.step;
    }
}

TEST_F(ZandorTest, SelfReferringConstructsStop) {
    setenv("ZANDOR_TEST_SELF", "%ENVIRONMENT(ZANDOR_TEST_SELF)%", 1);
    MyString text(L"x %ENVIRONMENT(ZANDOR_TEST_SELF)% y");
    EXPECT_FALSE(zandor.PreparseConditionalTokens(text));
    ASSERT_EQ(g_lines.size(), 1u);
    EXPECT_EQ(g_lines[0].first, 50);
    // A call whose text brings the call back ends too (here malformed).
    zandor.SetToken(L"T", L"%REPLACE(%T%,\"a\",\"b\")%");
    MyString replace(L"%REPLACE(%T%,\"a\",\"b\")%");
    EXPECT_FALSE(zandor.PreparseConditionalTokens(replace));
}

// Values with markup, escaped for XML, read back by Python's XML parser.
TEST_F(ZandorTest, XmlEscapingReadsBackAsTheValue) {
    testing_support::TempDir dir;
    const std::wstring value = L"<a & \"b\"> ]]> 'c' \r x \u00e9";
    zandor.SetToken(L"V", MyString(value.c_str()));
    MyString out;
    ASSERT_TRUE(zandor.Substitute(MyString(L"<r a=\"%V%\">%V%</r>"), out, 0, TokenEscaping::Xml));
    std::string xml = dir.write("out.xml", platform::WideToUtf8(out.GetString()));
    std::string expected = dir.write("value.txt", platform::WideToUtf8(value));
    std::string command = "/usr/bin/python3 -c \"import sys, xml.etree.ElementTree as E; r = E.parse(sys.argv[1]).getroot(); "
                          "v = open(sys.argv[2], encoding='utf-8', newline='').read(); "
                          "sys.exit(0 if r.get('a') == v and r.text == v else 1)\" '" +
                          xml + "' '" + expected + "'";
    EXPECT_EQ(std::system(command.c_str()), 0);
    // Without the flag the value goes in as it is.
    ASSERT_TRUE(zandor.Substitute(MyString(L"%V%"), out));
    EXPECT_EQ(std::wstring(out.GetString()), value);
}

} // namespace
