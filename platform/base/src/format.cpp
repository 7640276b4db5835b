// The printf-style formatter. The format string is parsed here; each numeric
// conversion is handed to the C library's snprintf as a narrow, fully resolved
// conversion (no '*', a length the C library knows) while the calling thread
// uses the C locale, so numbers never depend on the user's locale. Strings
// and characters are converted and padded here, so that wide and narrow
// arguments mix freely and widths and precisions count characters.
#include "platform/format.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <string>
#include <string_view>
#include <type_traits>
#include <wchar.h>

#include "format_impl.h"
#include "platform/text.h"

namespace platform {

namespace detail {

locale_t CLocale() {
    static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return c;
}

}  // namespace detail

namespace {

// Length modifiers, by the size of the argument they read.
enum class Length {
    None,        // int / double
    Char,        // hh
    Short,       // h (and "narrow" for strings and characters)
    Long32,      // l, I32: 32-bit integers (and "wide" for strings and characters)
    Long64,      // ll, I64, q, j
    LongDouble,  // L
    Pointer,     // I, z, t: pointer-sized integers
    Wide,        // w: wide strings and characters
};

struct Spec {
    bool left = false;
    bool plus = false;
    bool space = false;
    bool alt = false;
    bool zero = false;
    int width = -1;
    int precision = -1;
    Length length = Length::None;
};

bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The C conversion for one argument: flags, width and precision resolved.
std::string CSpec(const Spec& s, const char* length, char conversion) {
    std::string f = "%";
    if (s.left) f += '-';
    if (s.plus) f += '+';
    if (s.space) f += ' ';
    if (s.alt) f += '#';
    if (s.zero) f += '0';
    if (s.width >= 0) f += std::to_string(s.width);
    if (s.precision >= 0) f += '.' + std::to_string(s.precision);
    f += length;
    f += conversion;
    return f;
}

// snprintf into a buffer that grows to whatever the text needs.
template <class... Args>
std::string CFormat(const std::string& spec, Args... args) {
    char small[256];
    const int n = std::snprintf(small, sizeof small, spec.c_str(), args...);
    if (n < 0) return {};
    if (static_cast<size_t>(n) < sizeof small) return std::string(small, static_cast<size_t>(n));
    std::string big(static_cast<size_t>(n) + 1, '\0');
    std::snprintf(big.data(), big.size(), spec.c_str(), args...);
    big.resize(static_cast<size_t>(n));
    return big;
}

// Appends the (ASCII) text of a formatted number.
template <class Ch>
void AppendAscii(std::basic_string<Ch>& out, const std::string& text) {
    for (char c : text) out += static_cast<Ch>(static_cast<unsigned char>(c));
}

// Characters in a piece: wide characters, or UTF-8 code points.
size_t CharCount(const std::wstring& s) { return s.size(); }
size_t CharCount(const std::string& s) {
    size_t n = 0;
    for (char c : s) n += IsContinuationByte(c) ? 0 : 1;
    return n;
}

template <class Ch>
void AppendPadded(std::basic_string<Ch>& out, const std::basic_string<Ch>& piece, const Spec& spec) {
    const size_t len = CharCount(piece);
    const size_t width = spec.width > 0 ? static_cast<size_t>(spec.width) : 0;
    const size_t pad = width > len ? width - len : 0;
    if (!spec.left) out.append(pad, static_cast<Ch>(' '));
    out += piece;
    if (spec.left) out.append(pad, static_cast<Ch>(' '));
}

// The first `precision` code points of a NUL-terminated UTF-8 text (all of it
// for a negative precision); reads no byte past the end the precision allows.
std::string Utf8Prefix(const char* s, int precision) {
    size_t i = 0;
    int count = 0;
    while (s[i]) {
        if (!IsContinuationByte(s[i])) {
            if (precision >= 0 && count == precision) break;
            ++count;
        }
        ++i;
    }
    return std::string(s, i);
}

template <class Ch>
std::basic_string<Ch> NullText(int precision) {
    std::basic_string<Ch> t;
    AppendAscii(t, "(null)");
    if (precision >= 0 && static_cast<size_t>(precision) < t.size()) t.resize(static_cast<size_t>(precision));
    return t;
}

template <class Ch>
std::basic_string<Ch> WideStringPiece(const wchar_t* s, int precision) {
    if (!s) return NullText<Ch>(precision);
    const size_t n = precision >= 0 ? wcsnlen(s, static_cast<size_t>(precision)) : std::wcslen(s);
    const std::wstring_view v(s, n);
    if constexpr (std::is_same_v<Ch, wchar_t>) {
        return std::wstring(v);
    } else {
        return WideToUtf8(v);
    }
}

template <class Ch>
std::basic_string<Ch> NarrowStringPiece(const char* s, int precision) {
    if (!s) return NullText<Ch>(precision);
    if constexpr (std::is_same_v<Ch, char>) {
        return Utf8Prefix(s, precision);
    } else {
        if (precision < 0) return Utf8ToWide(s);
        // p characters take at most 4p bytes, and a sequence cut at that
        // limit can only be the (p+1)-th character.
        const size_t limit = static_cast<size_t>(precision) * 4;
        std::wstring w = Utf8ToWide(std::string_view(s, strnlen(s, limit)));
        if (w.size() > static_cast<size_t>(precision)) w.resize(static_cast<size_t>(precision));
        return w;
    }
}

template <class Ch>
std::basic_string<Ch> WideCharPiece(wchar_t c) {
    if constexpr (std::is_same_v<Ch, wchar_t>) {
        return std::wstring(1, c);
    } else {
        return WideToUtf8(std::wstring_view(&c, 1));
    }
}

// A narrow character is one byte of UTF-8: a byte above 0x7F cannot stand
// alone and widens to U+FFFD.
template <class Ch>
std::basic_string<Ch> NarrowCharPiece(char c) {
    if constexpr (std::is_same_v<Ch, char>) {
        return std::string(1, c);
    } else {
        return Utf8ToWide(std::string_view(&c, 1));
    }
}

// Reads decimal digits; values beyond INT_MAX stay at INT_MAX.
template <class Ch>
int ReadNumber(const Ch*& p) {
    long long v = 0;
    while (detail::IsDigit(*p)) {
        if (v < INT_MAX) v = v * 10 + (*p - '0');
        ++p;
    }
    return v > INT_MAX ? INT_MAX : static_cast<int>(v);
}

template <class Ch>
void FormatInto(std::basic_string<Ch>& out, const Ch* format, va_list args) {
    if (!format) return;
    constexpr bool kWideFormat = std::is_same_v<Ch, wchar_t>;
    va_list ap;
    va_copy(ap, args);
    detail::CLocaleScope cLocale;

    const Ch* p = format;
    while (*p) {
        if (*p != '%') {
            const Ch* q = p;
            while (*q && *q != '%') ++q;
            out.append(p, q);
            p = q;
            continue;
        }
        const Ch* start = p++;
        if (*p == '%') {
            out += static_cast<Ch>('%');
            ++p;
            continue;
        }

        Spec spec;
        for (;; ++p) {
            if (*p == '-') spec.left = true;
            else if (*p == '+') spec.plus = true;
            else if (*p == ' ') spec.space = true;
            else if (*p == '#') spec.alt = true;
            else if (*p == '0') spec.zero = true;
            else break;
        }
        if (*p == '*') {
            ++p;
            int w = va_arg(ap, int);
            if (w < 0) {
                spec.left = true;
                w = w == INT_MIN ? INT_MAX : -w;
            }
            spec.width = w;
        } else if (detail::IsDigit(*p)) {
            spec.width = ReadNumber(p);
        }
        if (*p == '.') {
            ++p;
            if (*p == '*') {
                ++p;
                const int pr = va_arg(ap, int);
                spec.precision = pr < 0 ? -1 : pr;  // a negative precision counts as none
            } else {
                spec.precision = ReadNumber(p);
            }
        }
        switch (*p) {
        case 'h':
            ++p;
            spec.length = Length::Short;
            if (*p == 'h') {
                ++p;
                spec.length = Length::Char;
            }
            break;
        case 'l':
            ++p;
            spec.length = Length::Long32;
            if (*p == 'l') {
                ++p;
                spec.length = Length::Long64;
            }
            break;
        case 'L':
            ++p;
            spec.length = Length::LongDouble;
            break;
        case 'q':
        case 'j':
            ++p;
            spec.length = Length::Long64;
            break;
        case 'z':
        case 't':
            ++p;
            spec.length = Length::Pointer;
            break;
        case 'w':
            ++p;
            spec.length = Length::Wide;
            break;
        case 'I':
            ++p;
            if (p[0] == '6' && p[1] == '4') {
                p += 2;
                spec.length = Length::Long64;
            } else if (p[0] == '3' && p[1] == '2') {
                p += 2;
                spec.length = Length::Long32;
            } else {
                spec.length = Length::Pointer;
            }
            break;
        default:
            break;
        }

        const Ch conv = *p;
        if (!conv) {  // an unfinished conversion at the end is written as it stands
            out.append(start, p);
            break;
        }
        ++p;
        const char c = conv >= 0 && conv < 0x80 ? static_cast<char>(conv) : '?';
        switch (c) {
        case 'd':
        case 'i': {
            std::string text;
            switch (spec.length) {
            case Length::Char: text = CFormat(CSpec(spec, "hh", c), va_arg(ap, int)); break;
            case Length::Short: text = CFormat(CSpec(spec, "h", c), va_arg(ap, int)); break;
            case Length::Long64:
            case Length::LongDouble: text = CFormat(CSpec(spec, "ll", c), va_arg(ap, long long)); break;
            case Length::Pointer:
                text = CFormat(CSpec(spec, "ll", c), static_cast<long long>(va_arg(ap, intptr_t)));
                break;
            default: text = CFormat(CSpec(spec, "", c), va_arg(ap, int32_t)); break;
            }
            AppendAscii(out, text);
            break;
        }
        case 'u':
        case 'o':
        case 'x':
        case 'X': {
            std::string text;
            switch (spec.length) {
            case Length::Char: text = CFormat(CSpec(spec, "hh", c), va_arg(ap, unsigned)); break;
            case Length::Short: text = CFormat(CSpec(spec, "h", c), va_arg(ap, unsigned)); break;
            case Length::Long64:
            case Length::LongDouble:
                text = CFormat(CSpec(spec, "ll", c), va_arg(ap, unsigned long long));
                break;
            case Length::Pointer:
                text = CFormat(CSpec(spec, "ll", c), static_cast<unsigned long long>(va_arg(ap, uintptr_t)));
                break;
            default: text = CFormat(CSpec(spec, "", c), va_arg(ap, uint32_t)); break;
            }
            AppendAscii(out, text);
            break;
        }
        case 'f':
        case 'F':
        case 'e':
        case 'E':
        case 'g':
        case 'G':
        case 'a':
        case 'A':
            // A NaN is written without its sign bit ("nan"), as every NaN
            // means the same.
            if (spec.length == Length::LongDouble) {
                long double v = va_arg(ap, long double);
                if (std::isnan(v)) v = std::fabs(v);
                AppendAscii(out, CFormat(CSpec(spec, "L", c), v));
            } else {
                double v = va_arg(ap, double);
                if (std::isnan(v)) v = std::fabs(v);
                AppendAscii(out, CFormat(CSpec(spec, "", c), v));
            }
            break;
        case 'p':
            AppendAscii(out, CFormat(CSpec(spec, "", 'p'), va_arg(ap, void*)));
            break;
        case 'n':
            (void)va_arg(ap, void*);  // not supported: nothing is stored
            break;
        case 's':
        case 'S':
        case 'c':
        case 'C': {
            bool wide;
            if (spec.length == Length::Short || spec.length == Length::Char) wide = false;
            else if (spec.length == Length::Long32 || spec.length == Length::Wide) wide = true;
            else wide = (c == 's' || c == 'c') ? kWideFormat : !kWideFormat;
            std::basic_string<Ch> piece;
            if (c == 's' || c == 'S') {
                piece = wide ? WideStringPiece<Ch>(va_arg(ap, const wchar_t*), spec.precision)
                             : NarrowStringPiece<Ch>(va_arg(ap, const char*), spec.precision);
            } else {
                const int v = va_arg(ap, int);
                piece = wide ? WideCharPiece<Ch>(static_cast<wchar_t>(v))
                             : NarrowCharPiece<Ch>(static_cast<char>(v));
            }
            AppendPadded(out, piece, spec);
            break;
        }
        default:  // not a conversion: written as it stands
            out.append(start, p);
            break;
        }
    }
    va_end(ap);
}

// Copies a formatted text into a caller's buffer of `count` characters.
template <class Ch>
int CopyOut(Ch* buffer, size_t count, const std::basic_string<Ch>& text) {
    if (!buffer || count == 0) return -1;
    if (text.size() < count && text.size() <= static_cast<size_t>(INT_MAX)) {
        std::memcpy(buffer, text.data(), (text.size() + 1) * sizeof(Ch));
        return static_cast<int>(text.size());
    }
    size_t keep = std::min(count - 1, text.size());
    if constexpr (std::is_same_v<Ch, char>) {
        // Cut before a whole UTF-8 sequence, never inside one.
        while (keep > 0 && keep < text.size() && IsContinuationByte(text[keep])) --keep;
    }
    std::memcpy(buffer, text.data(), keep * sizeof(Ch));
    buffer[keep] = 0;
    return -1;
}

}  // namespace

std::wstring VFormatW(const wchar_t* format, va_list args) {
    std::wstring out;
    FormatInto(out, format, args);
    return out;
}

std::string VFormatA(const char* format, va_list args) {
    std::string out;
    FormatInto(out, format, args);
    return out;
}

std::wstring FormatW(const wchar_t* format, ...) {
    va_list args;
    va_start(args, format);
    std::wstring out = VFormatW(format, args);
    va_end(args);
    return out;
}

std::string FormatA(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string out = VFormatA(format, args);
    va_end(args);
    return out;
}

int VSNPrintfW(wchar_t* buffer, size_t count, const wchar_t* format, va_list args) {
    return CopyOut(buffer, count, VFormatW(format, args));
}

int VSNPrintfA(char* buffer, size_t count, const char* format, va_list args) {
    return CopyOut(buffer, count, VFormatA(format, args));
}

int SNPrintfW(wchar_t* buffer, size_t count, const wchar_t* format, ...) {
    va_list args;
    va_start(args, format);
    const int n = VSNPrintfW(buffer, count, format, args);
    va_end(args);
    return n;
}

int SNPrintfA(char* buffer, size_t count, const char* format, ...) {
    va_list args;
    va_start(args, format);
    const int n = VSNPrintfA(buffer, count, format, args);
    va_end(args);
    return n;
}

char* FormatRoundTripTo(double value, char* out) {
    if (!std::isfinite(value)) {
        const std::string text = FormatA("%.15g", value);
        return std::copy(text.begin(), text.end(), out);
    }
    // std::to_chars in the general form writes exactly what "%.*g" writes in
    // the C locale; the first precision that reads back is taken. No
    // precision below the count of the shortest digits that read back can,
    // so the search starts there (at 15 for shorter ones), and 17 always
    // reads back.
    char shortest[kRoundTripChars];
    const char* shortestEnd =
        std::to_chars(shortest, shortest + sizeof shortest, value, std::chars_format::scientific).ptr;
    int digits = 0;
    for (const char* p = shortest; p < shortestEnd && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9') ++digits;
    char* end = out;
    for (int precision = std::max(15, digits); precision <= 17; ++precision) {
        end = std::to_chars(out, out + kRoundTripChars, value, std::chars_format::general, precision).ptr;
        if (precision == 17) break;
        double back = 0;
        auto [stop, error] = std::from_chars(out, end, back);
        if (error == std::errc() && stop == end && back == value && std::signbit(back) == std::signbit(value))
            break;
    }
    return end;
}

std::string FormatRoundTrip(double value) {
    char text[kRoundTripChars];
    return std::string(text, FormatRoundTripTo(value, text));
}

std::wstring FormatRoundTripW(double value) {
    const std::string text = FormatRoundTrip(value);
    return std::wstring(text.begin(), text.end());
}

}  // namespace platform
