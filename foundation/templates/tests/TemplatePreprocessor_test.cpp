// Tests of the template preprocessor: conditions, nested blocks, malformed
// blocks, keyword replacement (self-referring values included) and reading.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "foundation/TemplatePreprocessor.h"
#include "testing/TempDir.h"

namespace {

class Keywords {
public:
    Keywords(std::initializer_list<std::pair<const wchar_t*, const wchar_t*>> pairs) {
        for (const auto& p : pairs)
            list.Add(new keywordStruct(p.first, p.second));
    }
    void add(const wchar_t* name, const wchar_t* value) { list.Add(new keywordStruct(name, value)); }
    const MyArray<keywordStruct*>& get() const { return list; }

private:
    MyDeepDeleteArray<keywordStruct*> list;
};

std::wstring Preprocess(const wchar_t* text, const Keywords& keywords, int* result = nullptr) {
    MyString s(text);
    int r = PreprocessText(s, keywords.get());
    if (result) *result = r;
    return s.GetString();
}

std::wstring Replace(const wchar_t* text, const Keywords& keywords, int once, int* result = nullptr) {
    MyString out;
    int r = ReplaceKeywords(MyString(text), out, keywords.get(), once);
    if (result) *result = r;
    return out.GetString();
}

TEST(TemplateConditions, TableOfConditions) {
    Keywords k{{L"FALSY", L"False"}, {L"ONE", L"1"}, {L"YES", L"yes"}, {L"ZERO", L"0"},
               {L"NAME", L"abc"},    {L"N", L"'7'"}, {L"Q", L"\"x\""}};
    struct Case {
        const wchar_t* condition;
        int expected;
    } cases[] = {
        {L"FALSY", 0},
        {L"ONE", 1},
        {L"YES", 1},
        {L"ZERO", 0},
        {L"UNDEFINED", 0},
        {L"not(and(YES,FALSY))", 1},
        {L"NOT (YES)", 0}, // a blank before the parenthesis: no such operator
        {L"Or(FALSY, ONE)", 1},
        {L"and(or(ZERO,not(ZERO)), YES)", 1},
        {L"and(YES)", 0},    // no comma
        {L"and(YES,ONE", 0}, // no closing parenthesis
        {L"eq(NAME,abc)", 1},
        {L"eq(NAME, \"abc\")", 1},
        {L"eq(NAME,abd)", 0},
        {L"neq(NAME,abd)", 1},
        {L"neq(UNDEFINED,abc)", 0},
        {L"eq(Q,x)", 1},
        {L"less(N,10)", 1},
        {L"leq(N,7)", 1},
        {L"greater(N,7)", 0},
        {L"geq(N,\"7\")", 1}, // the right operand keeps its quotes and reads as 0
        {L"less(N,\"7\")", 0},
        {L"less(UNDEFINED,10)", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EvaluatePreprocessCondition(MyString(c.condition), k.get()), c.expected)
            << (const wchar_t*)c.condition;
}

TEST(TemplateBlocks, FlagValuesKeepOrDropTheBlock) {
    const wchar_t* text = L"a\n%IF%%FLAG% rest ignored\nkept\n%ELSE%\nother\n%ENDIF%\nb\n";
    struct Case {
        const wchar_t* value;
        const wchar_t* expected;
    } cases[] = {{L"False", L"a\nother\nb\n"},
                 {L"1", L"a\nkept\nb\n"},
                 {L"yes", L"a\nkept\nb\n"},
                 {nullptr, L"a\nother\nb\n"}};
    for (const Case& c : cases) {
        Keywords k = c.value ? Keywords{{L"FLAG", c.value}} : Keywords{};
        int result = -1;
        EXPECT_EQ(Preprocess(text, k, &result), c.expected);
        EXPECT_EQ(result, 1);
    }
    int result = -1;
    EXPECT_EQ(Preprocess(L"x\n%IF%%FLAG%\nonly\n%ENDIF%\ny", Keywords{}, &result), L"x\ny");
}

TEST(TemplateBlocks, NestedBlocks) {
    const wchar_t* text = L"start\n"
                          L"%IF%%OUTER%\n"
                          L"outer-yes\n"
                          L"%IF%%and(INNER, not(OFF))%\n"
                          L"inner-yes\n"
                          L"%ELSE%\n"
                          L"inner-no\n"
                          L"%ENDIF%\n"
                          L"%ELSE%\n"
                          L"outer-no\n"
                          L"%IF%%INNER%\n"
                          L"nested-in-else\n"
                          L"%ENDIF%\n"
                          L"%ENDIF%\n"
                          L"end\n";
    struct Case {
        const wchar_t *outer, *inner, *off, *expected;
    } cases[] = {
        {L"1", L"yes", L"0", L"start\nouter-yes\ninner-yes\nend\n"},
        {L"1", L"yes", L"1", L"start\nouter-yes\ninner-no\nend\n"},
        {L"0", L"yes", L"0", L"start\nouter-no\nnested-in-else\nend\n"},
        {L"0", L"0", L"0", L"start\nouter-no\nend\n"},
    };
    for (const Case& c : cases) {
        Keywords k{{L"OUTER", c.outer}, {L"INNER", c.inner}, {L"OFF", c.off}};
        int result = -1;
        EXPECT_EQ(Preprocess(text, k, &result), c.expected) << c.outer << c.inner << c.off;
        EXPECT_EQ(result, 1);
    }
    // Text before a marker on its line stays with the part above it.
    EXPECT_EQ(Preprocess(L"  %IF%%A%\n  yes\n  %ELSE%\n  no\n  %ENDIF%\nz", Keywords{{L"A", L"1"}}),
              L"    yes\n  z");
}

TEST(TemplateBlocks, MalformedBlocks) {
    struct Case {
        const wchar_t* text;
        int result;
        const wchar_t* expected;
    } cases[] = {
        // Without %IF% nothing is a block.
        {L"a %ELSE% b %ENDIF% c", 1, L"a %ELSE% b %ENDIF% c"},
        // A second %ELSE% of the same level.
        {L"%IF%%A%\n1\n%ELSE%\n2\n%ELSE%\n3\n%ENDIF%\n", 0, L"%IF%%A%\n1\n%ELSE%\n2\n%ELSE%\n3\n%ENDIF%\n"},
        // A missing %ENDIF%: the earlier block stays resolved.
        {L"%IF%%A%\nx\n%ENDIF%\n%IF%%A%\ny\n", 0, L"x\n%IF%%A%\ny\n"},
        // The first marker is no %IF%.
        {L"%ENDIF%\n%IF%%A%\n%ENDIF%\n", 0, L"%ENDIF%\n%IF%%A%\n%ENDIF%\n"},
        // A condition without its closing percent sign.
        {L"%IF%", 0, L"%IF%"},
    };
    for (const Case& c : cases) {
        int result = -1;
        EXPECT_EQ(Preprocess(c.text, Keywords{{L"A", L"1"}}, &result), c.expected);
        EXPECT_EQ(result, c.result) << (const wchar_t*)c.text;
    }
}

TEST(TemplateKeywords, Replacement) {
    Keywords k{{L"A", L"alpha"}, {L"B", L"[%A%]"}, {L"A", L"second"}};
    int result = -1;
    EXPECT_EQ(Replace(L"50%% and %A%", k, 0, &result), L"50%% and alpha");
    EXPECT_EQ(result, 0);
    EXPECT_EQ(Replace(L"%B% %A% %C%", k, 0, &result), L"[alpha] alpha %C%");
    EXPECT_EQ(result, 1);
    // once: only the keyword of the first pair, in all its places.
    EXPECT_EQ(Replace(L"%B%-%B%-%A%", k, 1, &result), L"[%A%]-[%A%]-%A%");
    EXPECT_EQ(result, 1);
    EXPECT_EQ(Replace(L"no pair %", k, 0, &result), L"no pair %");
    EXPECT_EQ(result, 0);
}

TEST(TemplateKeywords, SelfReferringValuesStop) {
    Keywords direct{{L"A", L"x%A%"}};
    Keywords doubling{{L"A", L"%A%%A%"}};
    Keywords cycle{{L"A", L"<%B%>"}, {L"B", L"(%A%)"}};
    for (const Keywords* k : {&direct, &doubling, &cycle}) {
        int result = -1;
        std::wstring out = Replace(L"start %A% end", *k, 0, &result);
        EXPECT_EQ(result, 1);
        EXPECT_EQ(out.substr(0, 6), L"start ");
        EXPECT_EQ(out.substr(out.size() - 4), L" end");
        // The expansion stopped with a reference left in the text.
        EXPECT_NE(out.find(L"%"), std::wstring::npos);
    }
    // A keyword whose value leads back to it is expanded 16 times, however
    // many other keywords there are.
    EXPECT_EQ(Replace(L"%A%", direct, 0), std::wstring(16, L'x') + L"%A%");
    Keywords crowded{{L"A", L"x%A%"}, {L"B", L"b"}, {L"C", L"c"}, {L"D", L"d"}, {L"E", L"e"}};
    EXPECT_EQ(Replace(L"%A% %B%", crowded, 0), std::wstring(16, L'x') + L"%A% %B%");
}

TEST(TemplateKeywords, AKeywordBroughtBackByManyValuesIsReplacedEveryTime) {
    // Twenty keywords whose values hold the same one: it comes back after
    // each of their passes, with no value leading back to itself.
    Keywords k{{L"A", L"a"}};
    std::wstring text, expected;
    for (int i = 0; i < 20; ++i) {
        const std::wstring name = L"B" + std::to_wstring(i);
        k.add(name.c_str(), (L"<%A%" + std::to_wstring(i) + L">").c_str());
        text += L"%" + name + L"% ";
        expected += L"<a" + std::to_wstring(i) + L"> ";
    }
    EXPECT_EQ(Replace(text.c_str(), k, 0), expected);
}

// A model's equations as one large value, with references to the array
// names in every line, go whole into a short template.
TEST(TemplateKeywords, ALargeValueGoesWholeIntoASmallTemplate) {
    std::wstring equations, expected;
    for (int i = 0; i < 60000; ++i) {
        const std::wstring n = std::to_wstring(i);
        equations += L"    %R%[" + n + L"] = -%S%[" + n + L"] * %P%[0];\n";
        expected += L"    R[" + n + L"] = -s[" + n + L"] * P[0];\n";
    }
    ASSERT_GT(equations.size(), 2000000u);
    Keywords k{{L"EQUATIONS", equations.c_str()}, {L"R", L"R"}, {L"S", L"s"}, {L"P", L"P"}};
    EXPECT_EQ(Replace(L"void Rates(void) {\n%EQUATIONS%}\n", k, 0), L"void Rates(void) {\n" + expected + L"}\n");
}

TEST(TemplateKeywords, PercentSignsThatNameNoKeywordAreKeptInPlace) {
    // Printf formats in a code template: many pairs that name no keyword
    // between the references.
    Keywords k{{L"N", L"7"}};
    std::wstring text, expected;
    for (int i = 0; i < 2000; ++i) {
        text += L"printf(\"%d %s\", %N%);\n";
        expected += L"printf(\"%d %s\", 7);\n";
    }
    EXPECT_EQ(Replace(text.c_str(), k, 0), expected);
}

TEST(TemplateFile, LineEndsAndMissingFile) {
    testing_support::TempDir dir;
    struct Case {
        std::string bytes;
        int lineEnd;
        const wchar_t* expected;
    } cases[] = {
        {"a\r\nb", 2, L"a\nb\n"},
        {"a\nb\n", 2, L"a\nb\n"},
        {"a\rb\n\nc", 0, L"a\r\nb\r\n\r\nc\r\n"},
        {"a\nb", 1, L"a\rb\r"},
        {std::string("x\0y", 3), 2, L"x\ny\n"},
        {"", 2, L""},
        {"caf\xc3\xa9\n", 2, L"caf\u00e9\n"},
    };
    for (const Case& c : cases) {
        std::string path = dir.write("t.txt", c.bytes);
        MyString text(L"old");
        std::wstring wpath(path.begin(), path.end());
        EXPECT_EQ(ReadTextFile(wpath.c_str(), text, c.lineEnd), 1);
        EXPECT_STREQ(text.GetString(), c.expected);
    }
    MyString text(L"old");
    std::wstring missing = L"/nonexistent/template.txt";
    EXPECT_EQ(ReadTextFile(missing.c_str(), text, 2), 0);
    EXPECT_STREQ(text.GetString(), L"");
}

} // namespace
