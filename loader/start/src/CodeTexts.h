// Tables of message texts by code, as the loader's reports use them.
#pragma once

#include <cstddef>

namespace loader {

struct CodeText {
    long code;
    const wchar_t* text;
};

// The text of a code in a table; `otherwise` when the table has none.
template <size_t N>
const wchar_t* TextOfCode(const CodeText (&table)[N], long code, const wchar_t* otherwise = nullptr) {
    for (const CodeText& entry : table)
        if (entry.code == code) return entry.text;
    return otherwise;
}

}  // namespace loader
