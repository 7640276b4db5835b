// Placeholders of the parameter relations: "%Key%" in a relation text
// stands for the key's value in the cell the text is written for.
#pragma once

#include <string_view>
#include <utility>
#include <vector>

#include "foundation/MyString.h"

class PlaceholderMap {
public:
    // Replaces the value of an existing key, else appends the pair.
    void Set(const wchar_t* key, const wchar_t* value);
    // The value of the key (exact, case-sensitive), or null.
    const MyString* Find(std::wstring_view key) const;
    void Clear() { entries_.clear(); }
    int GetCount() const { return static_cast<int>(entries_.size()); }

private:
    std::vector<std::pair<MyString, MyString>> entries_;
};

// The text with its placeholders replaced into `out`. From the first "%"
// to the next "%": when the map holds the text between them as a key, every
// "%key%" of the rest of the text takes the key's value and the rest is
// scanned again from that point; otherwise the text up to the second "%"
// stays and the scan goes on from it (so it may open the next placeholder).
// A "%" without a partner stays. A value put in is never scanned again, so a
// value holding its own placeholder cannot make the substitution loop.
void SubstitutePlaceholders(const MyString& text, const PlaceholderMap& map, MyString& out);
