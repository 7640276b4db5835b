// Numbers in the text forms of stored settings.

#include "foundation/SettingsText.h"

#include <climits>
#include <locale>
#include <ostream>
#include <sstream>

#include "platform/format.h"

namespace {

template <class C> bool IsSpace(C c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// An optional sign and decimal digits after white space; false when no
// digit follows. The magnitude stops growing past 2^40 (enough to clamp).
bool ScanDecimal(const char* text, bool& negative, unsigned long long& magnitude, const char*& end) {
    const char* p = text;
    while (IsSpace(*p)) ++p;
    negative = false;
    if (*p == '+' || *p == '-') negative = *p++ == '-';
    if (*p < '0' || *p > '9') return false;
    magnitude = 0;
    for (; *p >= '0' && *p <= '9'; ++p)
        if (magnitude < (1ULL << 40)) magnitude = magnitude * 10 + static_cast<unsigned long long>(*p - '0');
    end = p;
    return true;
}

template <class C> bool ParseDouble(const C* text, double& value, const C** end) {
    if (!text) return false;
    const C* p = text;
    while (IsSpace(*p)) ++p;
    const C* stop = p;
    const double read = platform::StrToDouble(p, &stop);
    if (stop == p) return false;
    value = read;
    if (end) *end = stop;
    return true;
}

// The stream's number format in the C locale, whatever locale it carries.
template <class T> void WriteInCLocale(std::ostream& out, T value) {
    std::ostringstream text;
    text.copyfmt(out);
    text.imbue(std::locale::classic());
    text << value;
    out << text.str();
}

} // namespace

bool ParseSettingInt(const char* text, int& value, const char** end) {
    bool negative = false;
    unsigned long long magnitude = 0;
    const char* stop = nullptr;
    if (!text || !ScanDecimal(text, negative, magnitude, stop)) return false;
    long long v = negative ? -static_cast<long long>(magnitude) : static_cast<long long>(magnitude);
    if (v > INT_MAX) v = INT_MAX;
    if (v < INT_MIN) v = INT_MIN;
    value = static_cast<int>(v);
    if (end) *end = stop;
    return true;
}

bool ParseSettingUnsigned(const char* text, unsigned int& value, const char** end) {
    bool negative = false;
    unsigned long long magnitude = 0;
    const char* stop = nullptr;
    if (!text || !ScanDecimal(text, negative, magnitude, stop)) return false;
    if (magnitude > UINT_MAX) magnitude = UINT_MAX;
    const unsigned int v = static_cast<unsigned int>(magnitude);
    value = negative ? 0u - v : v;
    if (end) *end = stop;
    return true;
}

bool ParseSettingDouble(const char* text, double& value, const char** end) {
    return ParseDouble(text, value, end);
}

bool ParseSettingDouble(const wchar_t* text, double& value, const wchar_t** end) {
    return ParseDouble(text, value, end);
}

void WriteSettingNumber(std::ostream& out, double value) {
    // A stream that asks for 15 digits or more asks for the value itself:
    // the shortest of 15, 16 and 17 digits that reads back as it.
    if (out.precision() >= 15 && out.width() == 0 &&
        (out.flags() & std::ios_base::floatfield) == std::ios_base::fmtflags{}) {
        out << platform::FormatRoundTrip(value);
        return;
    }
    WriteInCLocale(out, value);
}

void WriteSettingNumber(std::ostream& out, long long value) {
    WriteInCLocale(out, value);
}

void WriteSettingNumber(std::ostream& out, unsigned long long value) {
    WriteInCLocale(out, value);
}
