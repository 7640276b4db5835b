// Keyword replacement, condition evaluation and conditional blocks of the
// template preprocessor.
#include "foundation/TemplatePreprocessor.h"

#include <algorithm>
#include <cwchar>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "foundation/StringHelpers.h"

namespace {

std::wstring ToWide(const MyString& s) {
    const wchar_t* text = s.GetString();
    if (!text) return std::wstring();
    return std::wstring(text, (size_t)s.GetLength());
}

void StoreWide(MyString& target, const std::wstring& text) {
    target.Empty();
    target.AssignWide(text.c_str());
}

const keywordStruct* FindKeyword(const MyArray<keywordStruct*>& keywords, const std::wstring& name) {
    for (int i = 0; i < keywords.GetCount(); ++i) {
        const keywordStruct* k = keywords[i];
        if (k && k->name.GetString() && name == k->name.GetString()) return k;
    }
    return nullptr;
}

std::wstring WithoutQuotes(const std::wstring& s) {
    std::wstring out;
    for (wchar_t c : s)
        if (c != L'"' && c != L'\'') out += c;
    return out;
}

bool EqualsNoCase(const std::wstring& a, const wchar_t* b) {
    MyString s(a.c_str());
    return s.CompareNoCase(b) == 0;
}

// The names of the keywords whose values lead back to themselves: a value
// refers to each keyword whose reference ("%NAME%") it holds. The first
// definition of a name counts, as for the replacement.
std::unordered_set<std::wstring> SelfReferringNames(const MyArray<keywordStruct*>& keywords) {
    std::vector<std::wstring> names, values;
    for (int i = 0; i < keywords.GetCount(); ++i) {
        const keywordStruct* k = keywords[i];
        if (!k || !k->name.GetString()) continue;
        std::wstring name = k->name.GetString();
        if (std::find(names.begin(), names.end(), name) != names.end()) continue;
        names.push_back(std::move(name));
        values.push_back(ToWide(k->value));
    }
    const size_t n = names.size();
    std::vector<std::vector<size_t>> refers(n);
    for (size_t i = 0; i < n; ++i)
        for (size_t j = 0; j < n; ++j)
            if (values[i].find(L"%" + names[j] + L"%") != std::wstring::npos) refers[i].push_back(j);
    std::unordered_set<std::wstring> found;
    for (size_t start = 0; start < n; ++start) {
        std::vector<char> seen(n, 0);
        std::vector<size_t> stack(refers[start].begin(), refers[start].end());
        while (!stack.empty()) {
            const size_t at = stack.back();
            stack.pop_back();
            if (at == start) {
                found.insert(names[start]);
                break;
            }
            if (seen[at]) continue;
            seen[at] = 1;
            stack.insert(stack.end(), refers[at].begin(), refers[at].end());
        }
    }
    return found;
}

// The replacement loop: the text before `from` in `rest` is final; each step
// either replaces the keyword named by the first pair of percent signs
// throughout the rest (one pass) or, when the pair names none, moves `from`
// to the pair's second sign, so that sign may open the next reference.
int Replace(const std::wstring& text, std::wstring& out, const MyArray<keywordStruct*>& keywords, int once) {
    std::wstring rest = text;
    std::wstring scratch;  // the next pass's text; the two keep their room
    size_t from = 0;
    out.clear();
    int result = -1;
    const size_t passLimit = 16 * ((size_t)keywords.GetCount() + 1);
    const size_t sizeLimit = 64 * text.size() + 1000000;
    constexpr size_t kSelfReferringPasses = 16;
    size_t passes = 0;
    std::unordered_map<std::wstring, size_t> passesOf;
    std::optional<std::unordered_set<std::wstring>> selfReferring;  // worked out when first needed
    for (;;) {
        size_t open = rest.find(L'%', from);
        size_t close = open == std::wstring::npos ? open : rest.find(L'%', open + 1);
        if (close == std::wstring::npos) {
            if (result < 0) result = 0;
            break;
        }
        std::wstring name = rest.substr(open + 1, close - open - 1);
        const keywordStruct* k = FindKeyword(keywords, name);
        if (!k) {
            if (result < 0) result = 0;
            from = close;
            once = 0;
            continue;
        }
        if (result < 0) result = 1;
        // A value that brings back references to itself would expand without
        // end; the passes stop at a bound and leave what is left unreplaced:
        // 16 of such a keyword, or passes of all keywords in all, or the
        // size, which is checked before a pass builds its text.
        if (++passesOf[name] > kSelfReferringPasses) {
            if (!selfReferring) selfReferring = SelfReferringNames(keywords);
            if (selfReferring->count(name)) break;
        }
        out.append(rest, 0, from);
        rest.erase(0, from);
        from = 0;
        const size_t room = sizeLimit - std::min(sizeLimit, out.size());
        if (!ReplaceAllWithin(rest, L"%" + name + L"%", ToWide(k->value), room, scratch)) break;
        rest.swap(scratch);
        if (once) break;
        if (++passes >= passLimit) break;
    }
    out += rest;
    return result;
}

// A signed 64-bit decimal integer from the text's start: leading blanks and
// a sign allowed, reading stops at the first other character, no digits give
// 0, values beyond the range clamp.
long long ReadInteger(const std::wstring& text) {
    return std::wcstoll(text.c_str(), nullptr, 10);
}

constexpr int kMaxConditionDepth = 200;

int Evaluate(const std::wstring& condition, const MyArray<keywordStruct*>& keywords, int depth) {
    if (depth > kMaxConditionDepth) return 0;
    size_t open = condition.find(L'(');
    if (open == std::wstring::npos) {
        const keywordStruct* k = FindKeyword(keywords, condition);
        if (!k) return 0;
        std::wstring value = ToWide(k->value);
        return (EqualsNoCase(value, L"false") || EqualsNoCase(value, L"0")) ? 0 : 1;
    }
    std::wstring op = condition.substr(0, open);
    static const wchar_t* const kOperators[] = {L"and",  L"or",  L"not",     L"eq", L"neq",
                                                L"less", L"leq", L"greater", L"geq"};
    int which = -1;
    for (int i = 0; i < 9; ++i)
        if (EqualsNoCase(op, kOperators[i])) which = i;
    if (which < 0) return 0;
    size_t close = condition.rfind(L')');
    if (close == std::wstring::npos || close < open) return 0;
    std::wstring inner = condition.substr(open + 1, close - open - 1);
    if (which == 2) return Evaluate(TrimmedText(inner), keywords, depth + 1) ? 0 : 1;

    int nesting = 0;
    size_t comma = std::wstring::npos;
    for (size_t i = 0; i < inner.size(); ++i) {
        if (inner[i] == L'(')
            ++nesting;
        else if (inner[i] == L')')
            --nesting;
        else if (inner[i] == L',' && nesting == 0) {
            comma = i;
            break;
        }
    }
    if (comma == std::wstring::npos) return 0;
    std::wstring left = TrimmedText(inner.substr(0, comma));
    std::wstring right = TrimmedText(inner.substr(comma + 1));
    if (which == 0 || which == 1) {
        int a = Evaluate(left, keywords, depth + 1);
        int b = Evaluate(right, keywords, depth + 1);
        return which == 0 ? (a && b) : (a || b);
    }

    // Comparisons: V is the keyword's value in double quotes.
    std::wstring v;
    if (Replace(L"\"%" + left + L"%\"", v, keywords, 1) != 1) return 0;
    if (which == 3 || which == 4) {
        bool equal = v == right || WithoutQuotes(v) == right;
        return (which == 3) == equal ? 1 : 0;
    }
    long long a = ReadInteger(WithoutQuotes(v));
    long long b = ReadInteger(right);
    switch (which) {
    case 5:
        return a < b;
    case 6:
        return a <= b;
    case 7:
        return a > b;
    default:
        return a >= b;
    }
}

enum MarkerKind { kIf = 0, kElse = 1, kEndIf = 2 };

// Index just after the end of the line that starts at or before `from`: the
// first CR or LF at or after it (a CR LF pair counts as one), or the text's
// end.
size_t AfterLineEnd(const std::wstring& s, size_t from) {
    if (from >= s.size()) return s.size();
    size_t at = s.find_first_of(L"\r\n", from);
    if (at == std::wstring::npos) return s.size();
    if (s[at] == L'\r' && at + 1 < s.size() && s[at + 1] == L'\n') ++at;
    return at + 1;
}

// Resolves the first block of the text. 1: resolved, 2: no block left,
// 0: malformed.
int ResolveFirstBlock(std::wstring& s, const MyArray<keywordStruct*>& keywords) {
    static const wchar_t* const kMarkers[] = {L"%IF%", L"%ELSE%", L"%ENDIF%"};
    std::vector<preProcessStruct> markers;
    bool anyIf = false;
    for (int kind = 0; kind < 3; ++kind) {
        std::wstring m = kMarkers[kind];
        for (size_t at = s.find(m); at != std::wstring::npos; at = s.find(m, at + 1)) {
            markers.push_back(preProcessStruct{(int)at, 0, kind});
            if (kind == kIf) anyIf = true;
        }
    }
    if (!anyIf) return 2;
    std::sort(markers.begin(), markers.end(),
              [](const preProcessStruct& a, const preProcessStruct& b) { return a.position < b.position; });
    int n = 0;
    for (preProcessStruct& m : markers) {
        if (m.kind == kIf)
            m.level = n++;
        else if (m.kind == kElse)
            m.level = n - 1;
        else
            m.level = --n;
    }
    if (markers[0].kind != kIf) return 0;
    int level = markers[0].level;
    int elseIndex = -1, endIndex = -1;
    for (size_t i = 1; i < markers.size() && endIndex < 0; ++i) {
        if (markers[i].level != level) continue;
        if (markers[i].kind == kIf) return 0;
        if (markers[i].kind == kElse) {
            if (elseIndex >= 0) return 0;
            elseIndex = (int)i;
        } else {
            endIndex = (int)i;
        }
    }
    if (endIndex < 0) return 0;

    size_t ifPos = markers[0].position;
    size_t open = s.find(L'%', ifPos + 4);
    size_t close = open == std::wstring::npos ? open : s.find(L'%', open + 1);
    if (close == std::wstring::npos) return 0;
    MyString condition(s.substr(open + 1, close - open - 1).c_str());
    bool holds = EvaluatePreprocessCondition(condition, keywords) != 0;

    size_t endPos = markers[endIndex].position;
    size_t elsePos = elseIndex >= 0 ? (size_t)markers[elseIndex].position : std::wstring::npos;
    size_t keepFrom = 0, keepTo = 0;
    if (holds) {
        keepFrom = AfterLineEnd(s, close + 1);
        keepTo = elseIndex >= 0 ? elsePos : endPos;
    } else if (elseIndex >= 0) {
        keepFrom = AfterLineEnd(s, elsePos + 6);
        keepTo = endPos;
    }
    std::wstring kept = keepFrom < keepTo ? s.substr(keepFrom, keepTo - keepFrom) : std::wstring();
    size_t blockEnd = AfterLineEnd(s, endPos + 7);
    s.replace(ifPos, blockEnd - ifPos, kept);
    return 1;
}

} // namespace

int ReplaceKeywords(const MyString& text, MyString& result, const MyArray<keywordStruct*>& keywords,
                    int once) {
    std::wstring out;
    int found = Replace(ToWide(text), out, keywords, once);
    StoreWide(result, out);
    return found;
}

int EvaluatePreprocessCondition(const MyString& condition, const MyArray<keywordStruct*>& keywords) {
    return Evaluate(ToWide(condition), keywords, 0);
}

int PreprocessText(MyString& text, const MyArray<keywordStruct*>& keywords) {
    std::wstring s = ToWide(text);
    bool changed = false;
    int result;
    // Every pass removes at least the markers of one block, so the text
    // shrinks and the passes end.
    for (;;) {
        int step = ResolveFirstBlock(s, keywords);
        if (step == 1) {
            changed = true;
            continue;
        }
        result = step == 2 ? 1 : 0;
        break;
    }
    if (changed) StoreWide(text, s);
    return result;
}
