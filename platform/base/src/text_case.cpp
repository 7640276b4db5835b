// The one case rule of the system: Unicode simple case mappings taken from a
// fixed locale (C.UTF-8), never from the user's locale, so a name matches
// alike in the registry, in a sorted list and in a file name.
#include <clocale>
#include <cwctype>
#include <locale.h>

#include "platform/text.h"

namespace platform {

namespace {

// The locale whose case tables are used; null when it is missing (then only
// ASCII letters change case).
locale_t CaseLocale() {
    static const locale_t locale = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
    return locale;
}

}  // namespace

wchar_t FoldCase(wchar_t c) {
    if (c < 0x80) return c >= L'A' && c <= L'Z' ? static_cast<wchar_t>(c - L'A' + L'a') : c;
    locale_t locale = CaseLocale();
    return locale ? static_cast<wchar_t>(towlower_l(static_cast<wint_t>(c), locale)) : c;
}

wchar_t UpperCase(wchar_t c) {
    if (c < 0x80) return c >= L'a' && c <= L'z' ? static_cast<wchar_t>(c - L'a' + L'A') : c;
    locale_t locale = CaseLocale();
    return locale ? static_cast<wchar_t>(towupper_l(static_cast<wint_t>(c), locale)) : c;
}

std::wstring FoldCase(std::wstring_view text) {
    std::wstring out(text);
    for (wchar_t& c : out) c = FoldCase(c);
    return out;
}

std::wstring UpperCase(std::wstring_view text) {
    std::wstring out(text);
    for (wchar_t& c : out) c = UpperCase(c);
    return out;
}

int CompareNoCase(std::wstring_view a, std::wstring_view b) {
    size_t n = a.size() < b.size() ? a.size() : b.size();
    for (size_t i = 0; i < n; ++i) {
        auto x = static_cast<unsigned long>(FoldCase(a[i]));
        auto y = static_cast<unsigned long>(FoldCase(b[i]));
        if (x != y) return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

bool EqualsNoCase(std::wstring_view a, std::wstring_view b) { return a.size() == b.size() && CompareNoCase(a, b) == 0; }

bool StartsWithNoCase(std::wstring_view text, std::wstring_view prefix) {
    return text.size() >= prefix.size() && CompareNoCase(text.substr(0, prefix.size()), prefix) == 0;
}

namespace {

// Each character of a UTF-8 text through the wide mapping; ASCII directly, a
// longer sequence only when it decodes to one character that encodes back to
// the same bytes (so overlong forms, surrogates and cut sequences are kept).
template <typename Map>
std::string MapUtf8(std::string_view text, Map map) {
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80) {
            out.push_back(static_cast<char>(map(static_cast<wchar_t>(lead))));
            ++i;
            continue;
        }
        const size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        const std::string_view piece = text.substr(i, length);
        const std::wstring wide = length > 1 && piece.size() == length ? Utf8ToWide(piece) : std::wstring();
        if (wide.size() == 1 && WideToUtf8(wide) == piece) {
            AppendWideAsUtf8(out, std::wstring(1, map(wide[0])));
            i += length;
        } else {
            out.push_back(text[i]);
            ++i;
        }
    }
    return out;
}

}  // namespace

std::string FoldCaseUtf8(std::string_view text) {
    return MapUtf8(text, [](wchar_t c) { return FoldCase(c); });
}

std::string UpperCaseUtf8(std::string_view text) {
    return MapUtf8(text, [](wchar_t c) { return UpperCase(c); });
}

bool EqualsNoCaseUtf8(std::string_view a, std::string_view b) { return FoldCaseUtf8(a) == FoldCaseUtf8(b); }

}  // namespace platform
