// Number readers: always the C locale, and the extra forms found in stored
// numbers (three-digit exponents, "1.#INF", "1.#QNAN", "-1.#IND").
#include <climits>
#include <cstdlib>
#include <limits>
#include <string>

#include "format_impl.h"
#include "platform/format.h"

namespace platform {

namespace {

// The blanks the C locale skips before a number.
template <class Ch>
bool IsBlank(Ch c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Characters that may belong to a number strtod reads ("1.5e-3", "0x1p4",
// "infinity", "nan(123)").
bool IsNumberChar(wchar_t c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '+' ||
           c == '-' || c == '.' || c == '(' || c == ')' || c == '_';
}

// Reads "1.#INF", "1.#QNAN", "1.#SNAN" or "1.#IND" with an optional sign and
// the digits that may follow the tag ("1.#INF00"). Returns the characters
// used, 0 when the text is not such a form. Every NaN form reads as a quiet NaN.
template <class Ch>
size_t ReadSpecialForm(const Ch* s, double* value) {
    size_t i = 0;
    bool negative = false;
    if (s[i] == '+' || s[i] == '-') {
        negative = s[i] == '-';
        ++i;
    }
    if (s[i] != '1' || s[i + 1] != '.' || s[i + 2] != '#') return 0;
    i += 3;
    static const struct {
        const char* tag;
        bool infinite;
    } kForms[] = {{"INF", true}, {"QNAN", false}, {"SNAN", false}, {"IND", false}};
    for (const auto& form : kForms) {
        size_t k = 0;
        while (form.tag[k] && s[i + k] == static_cast<Ch>(form.tag[k])) ++k;
        if (form.tag[k]) continue;
        i += k;
        while (detail::IsDigit(s[i])) ++i;
        const double v = form.infinite ? std::numeric_limits<double>::infinity()
                                       : std::numeric_limits<double>::quiet_NaN();
        *value = negative ? -v : v;
        return i;
    }
    return 0;
}

// strtod in the C locale; `used` receives the number of characters read.
double CStrToDouble(const char* s, size_t* used) {
    char* e = nullptr;
    const locale_t c = detail::CLocale();
    const double v = c ? strtod_l(s, &e, c) : std::strtod(s, &e);
    *used = static_cast<size_t>(e - s);
    return v;
}

template <class Ch>
int ReadInt(const Ch* s) {
    if (!s) return 0;
    while (IsBlank(*s)) ++s;
    bool negative = false;
    if (*s == '+' || *s == '-') {
        negative = *s == '-';
        ++s;
    }
    constexpr long long kLimit = static_cast<long long>(INT_MAX) + 1;
    long long v = 0;
    for (; detail::IsDigit(*s); ++s) {
        v = v * 10 + (*s - '0');
        if (v > kLimit) v = kLimit;
    }
    if (negative) v = -v;
    if (v > INT_MAX) return INT_MAX;
    if (v < INT_MIN) return INT_MIN;
    return static_cast<int>(v);
}

}  // namespace

double StrToDouble(const char* text, const char** end) {
    if (end) *end = text;
    if (!text) return 0.0;
    const char* s = text;
    while (IsBlank(*s)) ++s;
    double v = 0.0;
    size_t used = ReadSpecialForm(s, &v);
    if (!used) v = CStrToDouble(s, &used);
    if (!used) return 0.0;
    if (end) *end = s + used;
    return v;
}

double StrToDouble(const wchar_t* text, const wchar_t** end) {
    if (end) *end = text;
    if (!text) return 0.0;
    const wchar_t* s = text;
    while (IsBlank(*s)) ++s;
    double v = 0.0;
    size_t used = ReadSpecialForm(s, &v);
    if (!used) {
        // Only the characters that can belong to a number are copied, so a
        // reader that walks a long text number by number stays linear.
        std::string token;
        for (const wchar_t* q = s; IsNumberChar(*q); ++q) token += static_cast<char>(*q);
        v = CStrToDouble(token.c_str(), &used);
    }
    if (!used) return 0.0;
    if (end) *end = s + used;
    return v;
}

int StrToInt(const wchar_t* text) { return ReadInt(text); }
int StrToInt(const char* text) { return ReadInt(text); }

}  // namespace platform
