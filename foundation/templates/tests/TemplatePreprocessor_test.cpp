// Tests of the template preprocessor: conditions, nested blocks, malformed
// blocks, keyword replacement (self-referring values included) and reading.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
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

// The passes as the rules state them, each finding every marker of the whole
// text and resolving the first block: a second opinion for small texts.
int PassByPass(std::wstring& s, const MyArray<keywordStruct*>& keywords) {
    static const std::pair<const wchar_t*, int> kinds[] = {{L"%IF%", 0}, {L"%ELSE%", 1}, {L"%ENDIF%", 2}};
    const auto lineEnd = [&](size_t from) {
        const size_t at = from >= s.size() ? std::wstring::npos : s.find_first_of(L"\r\n", from);
        if (at == std::wstring::npos) return s.size();
        return at + (s[at] == L'\r' && at + 1 < s.size() && s[at + 1] == L'\n' ? 2 : 1);
    };
    for (;;) {
        std::vector<std::pair<size_t, int>> markers;  // position, kind
        for (const auto& [text, kind] : kinds)
            for (size_t at = s.find(text); at != std::wstring::npos; at = s.find(text, at + 1))
                markers.emplace_back(at, kind);
        std::sort(markers.begin(), markers.end());
        const auto isIf = [](const auto& m) { return m.second == 0; };
        if (std::none_of(markers.begin(), markers.end(), isIf)) return 1;
        std::vector<int> levels;
        for (int n = 0; const auto& m : markers)
            levels.push_back(m.second == 0 ? n++ : m.second == 1 ? n - 1 : --n);
        if (markers[0].second != 0) return 0;
        size_t elseAt = std::wstring::npos, endAt = std::wstring::npos;
        for (size_t i = 1; i < markers.size() && endAt == std::wstring::npos; ++i) {
            if (levels[i] != levels[0]) continue;
            if (markers[i].second == 0 || (markers[i].second == 1 && elseAt != std::wstring::npos)) return 0;
            (markers[i].second == 1 ? elseAt : endAt) = markers[i].first;
        }
        if (endAt == std::wstring::npos) return 0;
        const size_t ifAt = markers[0].first;
        const size_t open = s.find(L'%', ifAt + 4);
        const size_t close = open == std::wstring::npos ? open : s.find(L'%', open + 1);
        if (close == std::wstring::npos) return 0;
        const MyString condition(s.substr(open + 1, close - open - 1).c_str());
        const bool holds = EvaluatePreprocessCondition(condition, keywords);
        size_t from = 0, to = 0;
        if (holds) from = lineEnd(close + 1), to = elseAt != std::wstring::npos ? elseAt : endAt;
        else if (elseAt != std::wstring::npos) from = lineEnd(elseAt + 6), to = endAt;
        const std::wstring kept = from < to ? s.substr(from, to - from) : std::wstring();
        s.replace(ifAt, lineEnd(endAt + 7) - ifAt, kept);
    }
}

// Templates made of random pieces (markers, their fragments, conditions,
// line ends of both kinds, text), and nested blocks of random depth, resolve
// as the passes of the rules resolve them, result and text.
TEST(TemplateBlocks, RandomTemplatesResolveAsThePassesOfTheRulesResolveThem) {
    Keywords k{{L"A", L"1"}, {L"B", L"0"}, {L"C", L"yes"}};
    const wchar_t* const pieces[] = {
        L"%IF%%A%\n", L"%IF%%B%\n", L"%IF% %C% rest\n", L"%IF%%B%\r\n", L"%ELSE%\n", L"%ELSE% x\r\n",
        L"%ENDIF%\n", L"%ENDIF%", L"  %ENDIF%\r\n", L"%END", L"IF%", L"%EL", L"SE%", L"%IF", L"%", L"text\n",
        L"x", L"\r", L"\n",
        L"%A%", L"%ENDIF%%IF%%A%\n", L"%IF%%A% %ENDIF%\n", L"line %B% here\n"};
    std::mt19937 random(20270101);
    int resolved = 0;
    for (int round = 0; round < 4000; ++round) {
        std::wstring text;
        if (round % 2 == 0) {
            const int count = 1 + static_cast<int>(random() % 24);
            for (int i = 0; i < count; ++i) text += pieces[random() % std::size(pieces)];
        } else {
            // Well-formed blocks nested up to eight deep, one after another.
            std::function<void(int)> block = [&](int depth) {
                text += std::wstring(random() % 3, L' ') + L"%IF%" + (random() % 2 ? L"%A%" : L"%B%") +
                        (random() % 2 ? L"\n" : L"\r\n");
                for (int part = 0; part < 2; ++part) {
                    for (int i = static_cast<int>(random() % 3); i-- > 0;) {
                        if (depth < 8 && random() % 2) block(depth + 1);
                        else text += L"line " + std::to_wstring(random() % 100) + L"\n";
                    }
                    if (part == 0 && random() % 2) text += L"%ELSE%\n";
                    else if (part == 0) break;
                }
                text += std::wstring(random() % 2, L' ') + L"%ENDIF%" + (random() % 3 ? L"\n" : L"");
            };
            for (int i = 1 + static_cast<int>(random() % 3); i-- > 0;) block(0);
        }
        std::wstring expected = text;
        const int expectedResult = PassByPass(expected, k.get());
        int result = -1;
        const std::wstring got = Preprocess(text.c_str(), k, &result);
        ASSERT_EQ(expectedResult, result) << testing::PrintToString(text);
        ASSERT_EQ(expected, got) << testing::PrintToString(text);
        resolved += expected != text;
    }
    EXPECT_GT(resolved, 2000);
}

// Blocks nested thousands deep resolve as the passes resolve them.
TEST(TemplateBlocks, DeeplyNestedBlocksResolveAsThePassesResolveThem) {
    Keywords k{{L"A", L"1"}, {L"B", L"0"}};
    for (const int depth : {1, 2, 40, 300}) {
        SCOPED_TRACE(depth);
        // Each block's inner block in its kept part: every fifth block's
        // after its %ELSE%, which it reaches by a condition that fails.
        std::wstring text;
        for (int i = 0; i < depth; ++i) {
            const std::wstring open = std::wstring(i % 3, L' ') + L"open " + std::to_wstring(i) + L"\n";
            text += i % 5 == 4 ? L"%IF%%B%\nnot " + std::to_wstring(i) + L"\n%ELSE%\n" + open
                                : L"%IF%%A%\n" + open;
        }
        text += L"middle\n";
        for (int i = depth; i-- > 0;)
            text += L"close " + std::to_wstring(i) + L"\n" + std::wstring(i % 2, L' ') + L"%ENDIF%\n";
        std::wstring expected = text;
        ASSERT_EQ(1, PassByPass(expected, k.get()));
        int result = -1;
        EXPECT_EQ(expected, Preprocess(text.c_str(), k, &result));
        EXPECT_EQ(1, result);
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
