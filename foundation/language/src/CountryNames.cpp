/*
 * Finds a country's name by scanning the compiled-in rows for a code of exactly two characters,
 * ignoring case; null or another length gives null before the scan starts.
 */
#include "foundation/CountryNames.h"

#include <iterator>

#include "platform/text.h"

namespace {

struct CountryRow {
    const wchar_t* code;
    const wchar_t* name;
};

// In code order.
const CountryRow kCountryRows[] = {
#include "CountryNameTable.inc"
};

}  // namespace

const wchar_t* CountryNameOfCode(const wchar_t* code) {
    if (!code || !code[0] || !code[1] || code[2]) return nullptr;
    for (const CountryRow& row : kCountryRows)
        if (platform::EqualsNoCase(row.code, code)) return row.name;
    return nullptr;
}

int CountryNameCount() { return static_cast<int>(std::size(kCountryRows)); }
