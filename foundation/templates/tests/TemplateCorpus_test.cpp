// The template corpus: keyword lists and texts (stray percent signs, neighbouring
// and produced references, self-reference up to the pass and size bounds,
// nested, unbalanced and overlapping blocks, the code generator's templates,
// random texts) with the results the preprocessor gave for them, pinned in
// tests/data/template_corpus.expected: every result must stay the same.
// VELTRA_WRITE_TEMPLATE_CORPUS=1 writes the file anew instead of comparing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/TemplatePreprocessor.h"
#include "platform/text.h"
#include "testing/TempDir.h"
#include "testing/TestData.h"

namespace template_corpus {

std::wstring Unescape(const std::string& utf8) { return testing_support::UnescapeLine(platform::Utf8ToWide(utf8)); }

// A result as one line: short texts escaped, long ones (self-reference grows
// them to the size bound) as their length and a hash of their characters.
std::string Describe(int result, const std::wstring& text) {
    return std::to_string(result) + ' ' + platform::WideToUtf8(testing_support::PinnedText(text));
}

std::wstring Text(const MyString& s) { return s.GetString() ? s.GetString() : L""; }

struct Case {
    std::string name;
    MyDeepDeleteArray<keywordStruct*> keywords;
    std::wstring text;
};

std::deque<Case> ReadCases() {
    std::deque<Case> cases;
    std::istringstream in(testing_support::ReadFileBytes(testing_support::TestDataFile(__FILE__, "template_corpus.cases")));
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("case ", 0) == 0) {
            cases.emplace_back();
            cases.back().name = line.substr(5);
        } else if (line == "null") {
            cases.back().keywords.Add(nullptr);
        } else if (line.rfind("keyword ", 0) == 0) {
            const size_t tab = line.find('\t');
            cases.back().keywords.Add(new keywordStruct(Unescape(line.substr(8, tab - 8)).c_str(),
                                                        Unescape(line.substr(tab + 1)).c_str()));
        } else if (line.rfind("text ", 0) == 0) {
            cases.back().text = Unescape(line.substr(5));
        }
    }
    return cases;
}

// Each case's results: the replacement with once = 0 and once = 1, the
// blocks resolved, and the generator's order (blocks, then replacement).
std::string Results(const Case& c) {
    std::string out = "case " + c.name + "\n";
    const MyString text(c.text.c_str());
    MyString replaced;
    int result = ReplaceKeywords(text, replaced, c.keywords, 0);
    out += "replace " + Describe(result, Text(replaced)) + "\n";
    result = ReplaceKeywords(text, replaced, c.keywords, 1);
    out += "once " + Describe(result, Text(replaced)) + "\n";
    MyString blocks(c.text.c_str());
    result = PreprocessText(blocks, c.keywords);
    out += "blocks " + Describe(result, Text(blocks)) + "\n";
    result = ReplaceKeywords(blocks, replaced, c.keywords, 0);
    out += "generated " + Describe(result, Text(replaced)) + "\n";
    return out;
}

} // namespace template_corpus

namespace template_corpus {

TEST(TemplateCorpus, EveryCaseGivesItsPinnedResults) {
    const std::deque<Case> cases = ReadCases();
    ASSERT_GT(cases.size(), 250u);
    testing_support::CheckPinnedResults(testing_support::TestDataFile(__FILE__, "template_corpus.expected"), "VELTRA_WRITE_TEMPLATE_CORPUS",
                                        cases.size(), [&](size_t i) { return Results(cases[i]); });
}

} // namespace template_corpus
