// Engineering numbers with SI prefixes.

#include "model/ValueFormatting.h"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "platform/format.h"

namespace {

// Converts between numbers and texts with a prefix letter, such as 2500 and "2.5k". Parsing trims
// the text, judges it by its last character and multiplies the mantissa by the letter's factor
// from a table. Formatting goes the other way through a chain of magnitude ranges, and the variant
// with a unit puts prefix and unit together in braces. The parser accepts more letters than the
// formatter produces, among them h, c and d.
struct PrefixFactor {
    wchar_t letter;
    double factor;
};

// Each letter occurs once, so the order is free, but case counts: M is 1e6 and m is 1e-3.
const PrefixFactor kInputPrefixes[] = {
    {L'Y', 1e24},  {L'Z', 1e21},  {L'E', 1e18},  {L'P', 1e15},  {L'T', 1e12},  {L'G', 1e9},   {L'M', 1e6},
    {L'k', 1e3},   {L'h', 100.0}, {L'c', 0.01},  {L'd', 0.1},   {L'm', 1e-3},  {L'u', 1e-6},  {L'n', 1e-9},
    {L'p', 1e-12}, {L'f', 1e-15}, {L'a', 1e-18}, {L'z', 1e-21}, {L'y', 1e-24},
};

bool IsTrimmed(wchar_t c) { return c == L' ' || c == L'\t' || c == L'\n' || c == L'\r'; }

// One number, as %lg reads it, and nothing else but blanks around it: a
// text that only begins with a number is none ("36 km/h" would read 36 and
// its last letter would make it 3600, "1 min" 1e-9, "2km" 0.002).
bool ReadNumber(const wchar_t* text, double* value) {
    while (*text && IsTrimmed(*text)) ++text;
    const wchar_t* end = nullptr;
    double number = platform::StrToDouble(text, &end);
    if (end == text) return false;
    while (*end && IsTrimmed(*end)) ++end;
    if (*end) return false;
    *value = number;
    return true;
}

}  // namespace

// Returns 0 and leaves *value alone when the text is no number. The text itself is rewritten
// without its outer blanks in either case.
int ParseValueWithPrefix(MyString& text, double* value) {
    std::wstring trimmed(text.GetString() ? text.GetString() : L"");
    size_t first = 0;
    while (first < trimmed.size() && IsTrimmed(trimmed[first])) ++first;
    size_t last = trimmed.size();
    while (last > first && IsTrimmed(trimmed[last - 1])) --last;
    trimmed = trimmed.substr(first, last - first);
    text.AssignWide(trimmed.c_str());
    if (trimmed.empty()) return 0;
    const wchar_t end = trimmed.back();
    double number = 0.0;
    if (end >= L'0' && end <= L'9') {
        if (!ReadNumber(trimmed.c_str(), &number)) return 0;
        *value = number;
        return 1;
    }
    // Refuses an exponent right after a single leading digit when a letter ends the text, as in
    // "1e5k"; "1e5" has already been read above.
    if (trimmed.find(L'e') == 1) return 0;
    for (const PrefixFactor& prefix : kInputPrefixes) {
        if (prefix.letter != end) continue;
        // "2.5k" leaves "2.5", which gives 2.5 * 1e3 = 2500. "2.5 k" works too, as ReadNumber
        // accepts the blank.
        std::wstring mantissa = trimmed.substr(0, trimmed.size() - 1);
        if (!ReadNumber(mantissa.c_str(), &number)) return 0;
        *value = number * prefix.factor;
        return 1;
    }
    return 0;
}

int FormatValue(double* value, MyString& number, MyString& prefix, int usePrefix, int hexDump) {
    prefix.Empty();
    const double v = *value;
    if (hexDump) {
        uint64_t bits = 0;
        std::memcpy(&bits, &v, sizeof bits);
        // The value 1.0 gives "0 3FF 0".
        number.Format(L"%X %X %llX", static_cast<unsigned>(bits >> 63), static_cast<unsigned>((bits >> 52) & 0x7FF),
                      static_cast<unsigned long long>(bits & 0xFFFFFFFFFFFFFull));
        return 1;
    }
    // NaN fails both comparisons, so it is printed plainly, like the infinities.
    if (!usePrefix || !(v > -DBL_MAX && v < DBL_MAX)) {
        number.Format(L"%.15lg", v);
        return 1;
    }
    const double a = std::fabs(v);
    double multiplier = 1.0;
    const wchar_t* letter = L"";
    // Zero ends here as well and is printed without a prefix.
    if (a > 1e15 || a < 1e-18) {
        number.Format(L"%.15g", v);
        return 1;
    }
    // Nothing to scale between 1 and 1000. The tests below depend on their order, each bounding
    // the next: 0.0025 becomes 2.5 with "m", 1500 becomes 1.5 with "k".
    if (a > 1.0 && a < 1000.0) {
    } else if (a < 1e-15) {
        multiplier = 1e18, letter = L"a";
    } else if (a < 1e-12) {
        multiplier = 1e15, letter = L"f";
    } else if (a < 1e-9) {
        multiplier = 1e12, letter = L"p";
    } else if (a < 1e-6) {
        multiplier = 1e9, letter = L"n";
    } else if (a < 0.001) {
        multiplier = 1e6, letter = L"u";
    } else if (a < 1.0) {
        multiplier = 1000.0, letter = L"m";
    } else if (a >= 1e12) {
        multiplier = 1e-12, letter = L"T";
    } else if (a >= 1e9) {
        multiplier = 1e-9, letter = L"G";
    } else if (a >= 1e6) {
        multiplier = 1e-6, letter = L"M";
    } else if (a >= 1000.0) {
        multiplier = 0.001, letter = L"k";
    }
    // The caller's number is overwritten with the scaled one, so pass a copy if the original is
    // still needed.
    if (*letter) *value = v * multiplier;
    number.Format(L"%.15lg", *value);
    prefix.AssignWide(letter);
    return 1;
}

int FormatValueWithUnit(double* value, MyString& out, const MyString& unit, int usePrefix, int hexDump) {
    MyString number, prefix;
    FormatValue(value, number, prefix, usePrefix, hexDump);
    const wchar_t* unitText = unit.GetString() ? unit.GetString() : L"";
    // Braces appear only when there is something to put in them: 1500 with unit "m" and prefixes
    // on gives "1.5 {km}".
    if (prefix.IsEmpty() && !*unitText) {
        out.Format(L"%s", number.GetString() ? number.GetString() : L"");
    } else {
        out.Format(L"%s {%s%s}", number.GetString() ? number.GetString() : L"",
                   prefix.GetString() ? prefix.GetString() : L"", unitText);
    }
    return 1;
}
