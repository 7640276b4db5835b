// The call corpus: token tables, environment values and texts of replacement
// calls and environment references (nested, unbalanced, closed by the other
// construct's ")%", results holding calls or references, the round and size
// bounds and their messages, many calls, random texts) with what the engine
// gave for them, pinned in tests/data/call_corpus.expected: every result, text
// and message must stay the same. VELTRA_WRITE_CALL_CORPUS=1 writes the file
// anew instead of comparing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <cwchar>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/text.h"
#include "support/Zandor.h"
#include "testing/TempDir.h"
#include "testing/TestData.h"

namespace call_corpus {

// Escapes as testing_support::UnescapeLine reads them, then "{{N*TEXT}}" for
// TEXT written N times.
std::wstring Unescape(const std::string& utf8) {
    const std::wstring s = testing_support::UnescapeLine(platform::Utf8ToWide(utf8));
    std::wstring out;
    for (size_t i = 0; i < s.size(); ++i) {
        const size_t star = s.compare(i, 2, L"{{") == 0 ? s.find(L'*', i) : std::wstring::npos;
        const size_t end = star == std::wstring::npos ? star : s.find(L"}}", star);
        if (end == std::wstring::npos) {
            out += s[i];
            continue;
        }
        const std::wstring unit = s.substr(star + 1, end - star - 1);
        for (size_t k = std::wcstoul(s.c_str() + i + 2, nullptr, 10); k > 0; --k)
            out += unit;
        i = end + 1;
    }
    return out;
}

std::string Describe(const std::wstring& text) { return platform::WideToUtf8(testing_support::PinnedText(text)); }

struct Case {
    std::string name;
    std::vector<std::pair<std::wstring, std::wstring>> tokens, environment;
    std::wstring text;
};

std::deque<Case> ReadCases() {
    std::deque<Case> cases;
    std::istringstream in(testing_support::ReadFileBytes(testing_support::TestDataFile(__FILE__, "call_corpus.cases")));
    for (std::string line; std::getline(in, line);) {
        const size_t tab = line.find('\t');
        if (line.rfind("case ", 0) == 0) {
            cases.emplace_back();
            cases.back().name = line.substr(5);
        } else if (line.rfind("token ", 0) == 0) {
            cases.back().tokens.emplace_back(Unescape(line.substr(6, tab - 6)), Unescape(line.substr(tab + 1)));
        } else if (line.rfind("environment ", 0) == 0) {
            cases.back().environment.emplace_back(Unescape(line.substr(12, tab - 12)), Unescape(line.substr(tab + 1)));
        } else if (line.rfind("text ", 0) == 0) {
            cases.back().text = Unescape(line.substr(5));
        }
    }
    return cases;
}

std::vector<std::pair<int, std::wstring>>* g_messages = nullptr;
void Collect(int level, const wchar_t* text) { g_messages->emplace_back(level, text); }

// A case's results: the preprocessing's result, text and messages, then the
// substitution of a preprocessed text.
std::string Results(const Case& c) {
    for (const auto& [name, value] : c.environment)
        setenv(platform::WideToUtf8(name).c_str(), platform::WideToUtf8(value).c_str(), 1);
    std::vector<std::pair<int, std::wstring>> messages;
    g_messages = &messages;
    Zandor zandor;
    zandor.SetLogCallback(Collect);
    for (const auto& [name, value] : c.tokens)
        zandor.SetToken(MyString(name.c_str()), MyString(value.c_str()));
    MyString text(c.text.c_str());
    const bool preprocessed = zandor.PreparseConditionalTokens(text);
    const std::wstring resolved = text.GetString() ? text.GetString() : L"";
    std::string out = "case " + c.name + "\n" + (preprocessed ? "resolved " : "failed ") + Describe(resolved) + "\n";
    if (preprocessed) {
        MyString substituted;
        const bool ok = zandor.Substitute(text, substituted);
        out += (ok ? "substituted " : "stopped ") + Describe(substituted.GetString() ? substituted.GetString() : L"") +
               "\n";
    }
    for (const auto& [level, message] : messages)
        out += "message " + std::to_string(level) + " " + Describe(message) + "\n";
    for (const auto& environment : c.environment)
        unsetenv(platform::WideToUtf8(environment.first).c_str());
    g_messages = nullptr;
    return out + "end\n";
}

TEST(CallCorpus, EveryCaseGivesItsPinnedResults) {
    const std::deque<Case> cases = ReadCases();
    ASSERT_GT(cases.size(), 250u);
    testing_support::CheckPinnedResults(testing_support::TestDataFile(__FILE__, "call_corpus.expected"), "VELTRA_WRITE_CALL_CORPUS",
                                        cases.size(), [&](size_t i) { return Results(cases[i]); });
}

} // namespace call_corpus
