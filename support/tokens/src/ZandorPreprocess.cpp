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
#include <cwchar>
#include <optional>
#include <string>
#include <string_view>

#include "ZandorInternal.h"
#include "foundation/StringHelpers.h"
#include "foundation/TemplatePreprocessor.h"
#include "platform/text.h"

using zandor_internal::StoreWide;
using zandor_internal::ToWide;

namespace {

// A call construct's opening, or ")%", which closes either kind.
bool OpensAt(const wchar_t* s, size_t size, size_t at, std::wstring_view open) {
    return s[at] == L'%' && size - at >= open.size() && std::wmemcmp(s + at, open.data(), open.size()) == 0;
}
bool ClosesAt(const wchar_t* s, size_t size, size_t at) { return s[at] == L')' && at + 1 < size && s[at + 1] == L'%'; }

// The text of a pass over the calls: a final part, in which no opening and
// no ")%" begins, then the rest, the characters of `buffer` from `from`,
// with room before them for a call's result.
class CallText {
public:
    explicit CallText(std::wstring&& text) : buffer(std::move(text)) {}
    size_t Size() const { return done.size() + buffer.size() - from; }
    const std::wstring& Buffer() const { return buffer; }
    size_t From() const { return from; }
    // Makes the rest's first characters final.
    void Keep(size_t count) {
        done.append(buffer, from, count);
        from += count;
    }
    // Puts the result in place of the rest's first characters, after the
    // last `back` final ones, which become part of the rest again: an
    // opening or ")%" may begin in them now.
    void Replace(size_t count, const std::wstring& result, size_t back) {
        from += count;
        back = std::min(back, done.size());
        const size_t needed = back + result.size();
        if (needed > from) {
            // Room for as much again as the rest holds, so that results
            // longer than their calls move the rest seldom.
            const size_t rest = buffer.size() - from;
            std::wstring grown(needed + rest, L'\0');
            grown.append(buffer, from, std::wstring::npos);
            buffer.swap(grown);
            from = needed + rest;
        }
        from -= needed;
        std::copy(done.end() - (std::ptrdiff_t)back, done.end(), buffer.begin() + (std::ptrdiff_t)from);
        std::copy(result.begin(), result.end(), buffer.begin() + (std::ptrdiff_t)(from + back));
        done.resize(done.size() - back);
    }
    std::wstring Join() {
        done.append(buffer, from, std::wstring::npos);
        return std::move(done);
    }

private:
    std::wstring done;
    std::wstring buffer;
    size_t from = 0;
};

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

// Each round resolves the text's first call: its opening must come before
// any ")%", and its closing is the first ")%" after which as many ")%" as
// openings follow it (every ")%" counts, also those of the other kind of
// construct). The call's result is put in its place and searched again, with
// the characters before it that may now begin an opening or ")%"; the text
// before that holds neither, so it is not searched again.
bool Zandor::ResolveCalls(std::wstring& text, bool environment) {
    const wchar_t* const openText = environment ? L"%ENVIRONMENT(" : L"%REPLACE(";
    const std::wstring_view open(openText);
    const size_t npos = std::wstring::npos;

    // A resolved construct is searched again, so a value that brings its own
    // construct back would repeat without end; the pass stops at a bound.
    size_t rounds = 10000;
    for (size_t at = text.find(openText); at != npos; at = text.find(openText, at + 1))
        ++rounds;
    const size_t sizeLimit = 64 * text.size() + 1000000;

    CallText t(std::move(text));
    auto finish = [&](bool ok) {
        text = t.Join();
        return ok;
    };
    for (size_t round = 0;; ++round) {
        const wchar_t* s = t.Buffer().data();
        const size_t size = t.Buffer().size();
        size_t start = t.From();
        while (start < size && !ClosesAt(s, size, start) && !OpensAt(s, size, start, open))
            ++start;
        const bool closesFirst = start < size && s[start] == L')';
        if (start == size || (closesFirst && t.Buffer().find(openText, start) == npos)) return finish(true);
        if (round >= rounds || t.Size() > sizeLimit) {
            Log(kLevelError, L"Resolving %s)%% stopped: the resolved text keeps bringing back the construct.",
                openText);
            return finish(false);
        }
        if (closesFirst) return finish(false);
        t.Keep(start - t.From());

        size_t end = start + open.size();
        for (size_t depth = 1; end < size; ++end) {
            if (ClosesAt(s, size, end)) {
                if (--depth == 0) break;
            } else if (OpensAt(s, size, end, open)) {
                ++depth;
            }
        }
        if (end == size) return finish(false);

        const std::wstring& b = t.Buffer();
        const size_t arguments = start + open.size();
        std::wstring result;
        if (environment) {
            result = EnvironmentValue(b.substr(arguments, end - arguments));
        } else {
            const size_t comma = b.find(L',', arguments);
            if (comma == npos || comma >= end) return finish(false);
            size_t quotes[4];
            size_t from = comma;
            for (size_t& q : quotes) {
                q = b.find(L'"', from);
                if (q == npos || q >= end) return finish(false);
                from = q + 1;
            }
            MyString argument(b.substr(arguments, comma - arguments).c_str());
            MyString substituted;
            ConstructTokens().Replace(argument, substituted, 0);
            // The replaced text must fit, with the text around the call, in
            // the size bound: checked before it is built.
            const size_t around = t.Size() - (end + 2 - start);
            const size_t room = sizeLimit - std::min(sizeLimit, around);
            if (!ReplaceAllWithin(ToWide(substituted), b.substr(quotes[0] + 1, quotes[1] - quotes[0] - 1),
                                  b.substr(quotes[2] + 1, quotes[3] - quotes[2] - 1), room, result)) {
                Log(kLevelError, L"Resolving %s)%% stopped: the text would grow beyond %Iu characters.", openText,
                    sizeLimit);
                return finish(false);
            }
        }
        t.Replace(end + 2 - start, result, open.size() - 1);
    }
}

KeywordReplacement& Zandor::ConstructTokens() {
    if (!constructTokens) {
        MyDeepDeleteArray<keywordStruct*> list;
        for (const auto& t : tokens)
            list.Add(new keywordStruct(t.first.c_str(), t.second.c_str()));
        constructTokens = std::make_unique<KeywordReplacement>(list);
    }
    return *constructTokens;
}

// The constructs read one copy of the token table for as long as the table
// stays as it is: a run over many files copied the whole table for each.
bool Zandor::PreparseConditionalTokens(MyString& text) {
    if (!ConstructTokens().Preprocess(text)) return false;
    std::wstring s = ToWide(text);
    bool ok = ResolveCalls(s, false) && ResolveCalls(s, true);
    StoreWide(text, s);
    return ok;
}
