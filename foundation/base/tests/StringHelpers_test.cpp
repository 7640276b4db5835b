#include "foundation/StringHelpers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::wstring> Texts(const MyArray<MyString*>& list) {
    std::vector<std::wstring> out;
    for (int i = 0; i < list.GetSize(); ++i) out.push_back(list[i]->GetString());
    return out;
}

}  // namespace

TEST(StringHelpersTest, StripQuotesRemovesOneEnclosingPair) {
    struct Case {
        const wchar_t* text;
        const wchar_t* expected;
    };
    const Case cases[] = {
        {L"\"\"", L""},          {L"\"", L""},           {L"\"abc", L"\"abc"}, {L"abc\"", L"abc\""},
        {L"\"a b\"", L"a b"},    {L"\"\"x\"\"", L"\"x\""}, {L"plain", L"plain"}, {L"", L""},
    };
    for (const Case& c : cases) {
        MyString s(c.text);
        StripQuotes(s);
        EXPECT_EQ(std::wstring(s.GetString()), c.expected) << c.text;
        EXPECT_EQ(s.GetSize(), s.GetLength() + 1) << c.text;
    }
}

TEST(StringHelpersTest, SplitIntoLinesHandlesEveryLineBreak) {
    struct Case {
        const char* what;
        const wchar_t* text;
        int keepEmpty;
        int trim;
        std::vector<std::wstring> lines;
    };
    const Case cases[] = {
        {"CR LF pairs keep the empty line", L"a\r\n\r\nb", 1, 0, {L"a", L"", L"b"}},
        {"CR LF pairs drop the empty line", L"a\r\n\r\nb", 0, 0, {L"a", L"b"}},
        {"LF then CR gives an empty line", L"a\n\rb", 1, 0, {L"a", L"", L"b"}},
        {"trailing break gives no empty line", L"a\nb\n", 1, 0, {L"a", L"b"}},
        {"lone CR and LF", L"a\rb\nc", 1, 0, {L"a", L"b", L"c"}},
        {"trim of the last line", L"a\nx  ", 1, 1, {L"a", L"x"}},
        {"trim of every line", L"  a \r\n\tb\t", 1, 1, {L"a", L"b"}},
        {"blank lines trimmed away and dropped", L"a\n   \nb", 0, 1, {L"a", L"b"}},
        {"blank line kept untrimmed", L"a\n   \nb", 1, 0, {L"a", L"   ", L"b"}},
        {"leading breaks", L"\n\nx", 1, 0, {L"", L"", L"x"}},
        {"single character", L"x", 0, 0, {L"x"}},
        {"empty text", L"", 1, 0, {}},
    };
    for (const Case& c : cases) {
        MyDeepDeleteArray<MyString*> lines;
        SplitIntoLines(c.text, lines, c.keepEmpty, c.trim);
        EXPECT_EQ(Texts(lines), c.lines) << c.what;
    }

    // Lines are appended to what the list already holds.
    MyDeepDeleteArray<MyString*> lines;
    lines.Add(new MyString(L"before"));
    SplitIntoLines(L"x\ny", lines, 0, 0);
    EXPECT_EQ(Texts(lines), (std::vector<std::wstring>{L"before", L"x", L"y"}));
}

TEST(StringHelpersTest, SplitAtSeparatorsKeepsEmptyPartsButNoTrailingOne) {
    struct Case {
        const wchar_t* text;
        const wchar_t* separators;
        std::vector<std::wstring> parts;
    };
    const Case cases[] = {
        {L",a;;b,", L",;", {L"", L"a", L"", L"b"}},
        {L"a,b", L",", {L"a", L"b"}},
        {L"abc", L",", {L"abc"}},
        {L",,", L",", {L"", L""}},
        {L"a,b", L"", {}},
        {L"", L",", {}},
        {L"4, 6, 12", L".,", {L"4", L" 6", L" 12"}},
    };
    for (const Case& c : cases) {
        MyDeepDeleteArray<MyString*> parts;
        SplitAtSeparators(c.text, parts, c.separators);
        EXPECT_EQ(Texts(parts), c.parts) << c.text;
    }
}

TEST(StringHelpersTest, ShortenedForMessageKeepsAtMostTheGivenCharacters) {
    const struct {
        std::wstring text;
        size_t most;
        std::wstring expected;
    } cases[] = {
        {L"", 200, L""},
        {std::wstring(200, L'a'), 200, std::wstring(200, L'a')},
        {std::wstring(201, L'a'), 200, std::wstring(200, L'a') + L"..."},
        {L"\u20acbc", 1, L"\u20ac..."},
    };
    for (const auto& c : cases) EXPECT_EQ(ShortenedForMessage(c.text, c.most), c.expected);
}
