// Preprocessing of a file's text before substitution: conditional blocks,
// replacement calls "%REPLACE(text,"old","new")%" and environment references
// "%ENVIRONMENT(NAME)%", resolved in that order against a copy of the token
// table.
//
// Conditional blocks follow the template preprocessor's rules (markers,
// levels, conditions, kept branches) and are resolved by it. Its integer
// comparisons read 64-bit numbers, as conditions here do.
#include "support/Zandor.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "ZandorInternal.h"
#include "foundation/StringHelpers.h"
#include "foundation/TemplatePreprocessor.h"
#include "platform/text.h"

using zandor_internal::StoreWide;
using zandor_internal::ToWide;

namespace {

// Kinds of the call constructs; conditional blocks are the template
// preprocessor's.
enum class KeywordKind { ReplaceOpen, ReplaceClose, EnvironmentOpen, EnvironmentClose };

// One occurrence of a construct keyword: position of its first character,
// nesting level (may become negative) and kind.
struct Keyword {
    size_t position;
    int level;
    KeywordKind kind;
};

// Appends every occurrence of `text`, each search starting one character
// after the previous find.
void FindKeywords(const std::wstring& s, const wchar_t* text, KeywordKind kind, std::vector<Keyword>& list) {
    for (size_t at = s.find(text); at != std::wstring::npos; at = s.find(text, at + 1))
        list.push_back(Keyword{at, 0, kind});
}

// Orders by position and gives levels: an opening keyword takes the depth
// and deepens it; a closing one lowers the depth and takes it.
void SortKeywords(std::vector<Keyword>& list, KeywordKind opening) {
    std::sort(list.begin(), list.end(), [](const Keyword& a, const Keyword& b) { return a.position < b.position; });
    int depth = 0;
    for (Keyword& k : list)
        k.level = k.kind == opening ? depth++ : --depth;
}

// The process environment's value of a name; empty when it is not set.
std::wstring EnvironmentValue(const std::wstring& name) {
    if (name.empty() || name.find_first_of(L"=") != std::wstring::npos || name.find(L'\0') != std::wstring::npos)
        return std::wstring();
    const char* value = std::getenv(platform::WideToUtf8(name).c_str());
    return value ? platform::Utf8ToWide(value) : std::wstring();
}

} // namespace

bool Zandor::EvaluateCondition(const MyString& condition, const MyArray<keywordStruct*>& list) {
    return EvaluatePreprocessCondition(condition, list) != 0;
}

bool Zandor::SubstituteFromList(const MyString& text, MyString& output, const MyArray<keywordStruct*>& list,
                                bool firstOnly) {
    return ReplaceKeywords(text, output, list, firstOnly ? 1 : 0) == 1;
}

bool Zandor::ResolveCalls(std::wstring& text, bool environment, const MyArray<keywordStruct*>& list) {
    const wchar_t* openText = environment ? L"%ENVIRONMENT(" : L"%REPLACE(";
    const size_t openLength = environment ? 13 : 9;
    const KeywordKind open = environment ? KeywordKind::EnvironmentOpen : KeywordKind::ReplaceOpen;
    const KeywordKind close = environment ? KeywordKind::EnvironmentClose : KeywordKind::ReplaceClose;
    const size_t npos = std::wstring::npos;

    // A resolved construct is searched again, so a value that brings its own
    // construct back would repeat without end; the pass stops at a bound.
    size_t rounds = 10000;
    for (size_t at = text.find(openText); at != npos; at = text.find(openText, at + 1))
        ++rounds;
    const size_t sizeLimit = 64 * text.size() + 1000000;

    for (size_t round = 0;; ++round) {
        if (text.find(openText) == npos) return true;
        if (round >= rounds || text.size() > sizeLimit) {
            Log(kLevelError, L"Resolving %s)%% stopped: the resolved text keeps bringing back the construct.",
                openText);
            return false;
        }
        std::vector<Keyword> keywords;
        FindKeywords(text, openText, open, keywords);
        size_t opens = keywords.size();
        // Every ")%" counts, also those that close the other kind of construct.
        FindKeywords(text, L")%", close, keywords);
        if (keywords.size() == opens) return false;
        SortKeywords(keywords, open);
        if (keywords[0].kind != open) return false;
        const Keyword* closing = nullptr;
        for (size_t i = 1; i < keywords.size() && !closing; ++i)
            if (keywords[i].kind == close && keywords[i].level == keywords[0].level) closing = &keywords[i];
        if (!closing) return false;

        const size_t start = keywords[0].position;
        const size_t end = closing->position;
        const size_t arguments = start + openLength;
        std::wstring result;
        if (environment) {
            result = EnvironmentValue(text.substr(arguments, end - arguments));
        } else {
            size_t comma = text.find(L',', arguments);
            if (comma == npos || comma >= end) return false;
            size_t quotes[4];
            size_t from = comma;
            for (size_t& q : quotes) {
                q = text.find(L'"', from);
                if (q == npos || q >= end) return false;
                from = q + 1;
            }
            MyString argument(text.substr(arguments, comma - arguments).c_str());
            MyString substituted;
            SubstituteFromList(argument, substituted, list, false);
            // The replaced text must fit, with the text around the call, in
            // the size bound: checked before it is built.
            const size_t around = text.size() - (end + 2 - start);
            const size_t room = sizeLimit - std::min(sizeLimit, around);
            if (!ReplaceAllWithin(ToWide(substituted), text.substr(quotes[0] + 1, quotes[1] - quotes[0] - 1),
                                  text.substr(quotes[2] + 1, quotes[3] - quotes[2] - 1), room, result)) {
                Log(kLevelError, L"Resolving %s)%% stopped: the text would grow beyond %Iu characters.", openText,
                    sizeLimit);
                return false;
            }
        }
        text.replace(start, end + 2 - start, result);
    }
}

bool Zandor::PreparseConditionalTokens(MyString& text) {
    MyDeepDeleteArray<keywordStruct*> list;
    for (const auto& t : tokens)
        list.Add(new keywordStruct(t.first.c_str(), t.second.c_str()));
    if (!PreprocessText(text, list)) return false;
    std::wstring s = ToWide(text);
    bool ok = ResolveCalls(s, false, list) && ResolveCalls(s, true, list);
    StoreWide(text, s);
    return ok;
}
