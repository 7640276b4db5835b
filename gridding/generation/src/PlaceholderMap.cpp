// The placeholder map and the substitution of its keys in a relation text.
#include "gridding/PlaceholderMap.h"

#include <string>

void PlaceholderMap::Set(const wchar_t* key, const wchar_t* value) {
    const std::wstring_view k(key ? key : L"");
    for (auto& entry : entries_) {
        if (std::wstring_view(entry.first.Text()) == k) {
            entry.second.AssignWide(value ? value : L"");
            return;
        }
    }
    entries_.emplace_back(MyString(key ? key : L""), MyString(value ? value : L""));
}

const MyString* PlaceholderMap::Find(std::wstring_view key) const {
    for (const auto& entry : entries_) {
        if (std::wstring_view(entry.first.Text()) == key) return &entry.second;
    }
    return nullptr;
}

namespace {

// The text still to be scanned, with a mark on every character a value put
// in: those are never looked at again, neither as a "%" nor inside a key.
struct PlaceholderRest {
    std::wstring text;
    std::vector<bool> put;

    // The next "%" of the original text at or after `from`.
    size_t NextPercent(size_t from) const {
        for (size_t i = text.find(L'%', from); i != std::wstring::npos; i = text.find(L'%', i + 1)) {
            if (!put[i]) return i;
        }
        return std::wstring::npos;
    }
    bool IsOriginal(size_t at, size_t n) const {
        for (size_t i = at; i < at + n; ++i) {
            if (put[i]) return false;
        }
        return true;
    }
};

// Every "%key%" of the original text from `start` on takes the value, left to
// right and without overlaps; the text before `start` is left out.
PlaceholderRest ReplacePlaceholderFrom(const PlaceholderRest& rest, size_t start, const std::wstring& pattern,
                                       const MyString& value) {
    PlaceholderRest next;
    const std::wstring_view v(value.Text());
    size_t from = start;
    size_t at = rest.text.find(pattern, from);
    while (at != std::wstring::npos) {
        if (!rest.IsOriginal(at, pattern.size())) {
            at = rest.text.find(pattern, at + 1);
            continue;
        }
        next.text.append(rest.text, from, at - from);
        next.put.insert(next.put.end(), rest.put.begin() + static_cast<std::ptrdiff_t>(from),
                        rest.put.begin() + static_cast<std::ptrdiff_t>(at));
        next.text.append(v);
        next.put.insert(next.put.end(), v.size(), true);
        from = at + pattern.size();
        at = rest.text.find(pattern, from);
    }
    next.text.append(rest.text, from, std::wstring::npos);
    next.put.insert(next.put.end(), rest.put.begin() + static_cast<std::ptrdiff_t>(from), rest.put.end());
    return next;
}

}  // namespace

void SubstitutePlaceholders(const MyString& text, const PlaceholderMap& map, MyString& out) {
    std::wstring done;
    PlaceholderRest rest;
    rest.text = text.Text();
    rest.put.assign(rest.text.size(), false);
    size_t start = 0;  // what lies before it is done
    for (;;) {
        const size_t a = rest.NextPercent(start);
        const size_t b = a == std::wstring::npos ? a : rest.NextPercent(a + 1);
        if (b == std::wstring::npos) break;
        const MyString* value = rest.IsOriginal(a + 1, b - a - 1)
                                    ? map.Find(std::wstring_view(rest.text).substr(a + 1, b - a - 1))
                                    : nullptr;
        if (!value) {
            start = b;  // the closing "%" may open the next placeholder
            continue;
        }
        const std::wstring pattern = rest.text.substr(a, b - a + 1);
        done.append(rest.text, 0, start);
        rest = ReplacePlaceholderFrom(rest, start, pattern, *value);
        start = 0;
    }
    done.append(rest.text);
    out.AssignWide(done.c_str());
}
