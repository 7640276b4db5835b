// Text conversions: UTF-8, UTF-16LE and code page 1252 to and from the wide
// strings of the system (wchar_t holds one UTF-32 code point).
#include "platform/text.h"

#include "platform/lasterror.h"

#include <climits>
#include <cstring>

namespace platform {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool IsSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDFFF; }

// A wide character as a code point that can be encoded; anything that is not
// a Unicode scalar value becomes U+FFFD.
char32_t ScalarOf(wchar_t w) {
    char32_t c = static_cast<char32_t>(w);
    if (IsSurrogate(c) || c > 0x10FFFF) return kReplacement;
    return c;
}

// Bytes of the UTF-8 form of a scalar value.
size_t Utf8Length(char32_t c) { return c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4; }

// Writes the UTF-8 form of a scalar value; the position after it.
char* PutUtf8(char* at, char32_t c) {
    if (c < 0x80) {
        *at++ = static_cast<char>(c);
    } else if (c < 0x800) {
        *at++ = static_cast<char>(0xC0 | (c >> 6));
        *at++ = static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        *at++ = static_cast<char>(0xE0 | (c >> 12));
        *at++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        *at++ = static_cast<char>(0x80 | (c & 0x3F));
    } else {
        *at++ = static_cast<char>(0xF0 | (c >> 18));
        *at++ = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        *at++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        *at++ = static_cast<char>(0x80 | (c & 0x3F));
    }
    return at;
}

void AppendUtf16LEUnit(std::string& out, char32_t unit) {
    out += static_cast<char>(unit & 0xFF);
    out += static_cast<char>((unit >> 8) & 0xFF);
}

// Code points of the bytes 0x80-0x9F. The five bytes the code page leaves
// undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) stand for the code point of the
// same value, so every byte converts and converts back.
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 0x80
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 0x88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 0x90
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 0x98
};

// The upper half of code page 437, the code page of zip entry names that
// are not flagged as UTF-8.
constexpr char16_t kCp437High[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,  // 0x80
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,  // 0x88
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,  // 0x90
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,  // 0x98
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,  // 0xA0
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,  // 0xA8
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,  // 0xB0
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,  // 0xB8
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,  // 0xC0
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,  // 0xC8
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,  // 0xD0
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,  // 0xD8
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,  // 0xE0
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,  // 0xE8
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,  // 0xF0
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,  // 0xF8
};

// The byte for a code point, or -1 when code page 1252 has none.
int Cp1252ByteOf(char32_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<int>(c);
    for (int i = 0; i < 32; ++i) {
        if (kCp1252High[i] == c) return 0x80 + i;
    }
    return -1;
}

}  // namespace

std::string WideToUtf8(std::wstring_view text) {
    std::string out;
    AppendWideAsUtf8(out, text);
    return out;
}

void AppendWideAsUtf8(std::string& out, std::wstring_view text) {
    // The bytes are counted first, so the text grows once and is written in
    // place.
    size_t bytes = 0;
    for (wchar_t w : text) bytes += Utf8Length(ScalarOf(w));
    const size_t start = out.size();
    out.resize(start + bytes);
    char* at = out.data() + start;
    for (wchar_t w : text) at = PutUtf8(at, ScalarOf(w));
}

std::wstring Utf8ToWide(std::string_view text) {
    std::wstring out;
    AppendUtf8AsWide(out, text);
    return out;
}

namespace {

constexpr char32_t kKeptByte = 0xDC00;  // U+DC80-U+DCFF: a byte of a file name kept

// Decodes UTF-8 strictly (no overlong forms, no encoded surrogates, nothing
// above U+10FFFF). Each maximal ill-formed part of the input becomes one
// U+FFFD, so a damaged character never swallows the valid text after it; with
// `keepBytes` each of its bytes becomes U+DC00 plus the byte instead.
void AppendUtf8AsWideImpl(std::wstring& out, std::string_view text, bool keepBytes) {
    // No more characters than bytes: room for all at once, the rest cut off
    // at the end.
    const size_t start = out.size();
    out.resize(start + text.size());
    wchar_t* const first = out.data() + start;
    wchar_t* at = first;
    const size_t n = text.size();
    size_t i = 0;
    while (i < n) {
        const unsigned char b = static_cast<unsigned char>(text[i]);
        if (b < 0x80) {
            *at++ = static_cast<wchar_t>(b);
            ++i;
            continue;
        }
        int need = 0;
        char32_t cp = 0;
        unsigned char lo = 0x80, hi = 0xBF;  // range of the second byte
        if (b >= 0xC2 && b <= 0xDF) {
            need = 1;
            cp = b & 0x1F;
        } else if (b >= 0xE0 && b <= 0xEF) {
            need = 2;
            cp = b & 0x0F;
            if (b == 0xE0) lo = 0xA0;  // no overlong forms
            if (b == 0xED) hi = 0x9F;  // no surrogates
        } else if (b >= 0xF0 && b <= 0xF4) {
            need = 3;
            cp = b & 0x07;
            if (b == 0xF0) lo = 0x90;  // no overlong forms
            if (b == 0xF4) hi = 0x8F;  // nothing above U+10FFFF
        } else {
            *at++ = static_cast<wchar_t>(keepBytes ? kKeptByte + b : kReplacement);
            ++i;
            continue;
        }
        size_t j = i + 1;
        int got = 0;
        while (got < need && j < n) {
            const unsigned char c = static_cast<unsigned char>(text[j]);
            if (c < lo || c > hi) break;
            cp = (cp << 6) | (c & 0x3F);
            lo = 0x80;
            hi = 0xBF;
            ++j;
            ++got;
        }
        if (got == need) {
            *at++ = static_cast<wchar_t>(cp);
        } else if (keepBytes) {
            for (size_t k = i; k < j; ++k)
                *at++ = static_cast<wchar_t>(kKeptByte + static_cast<unsigned char>(text[k]));
        } else {
            *at++ = static_cast<wchar_t>(kReplacement);
        }
        i = j;
    }
    out.resize(start + static_cast<size_t>(at - first));
}

}  // namespace

void AppendUtf8AsWide(std::wstring& out, std::string_view text) { AppendUtf8AsWideImpl(out, text, false); }

std::wstring FileNameToWide(std::string_view name) {
    std::wstring out;
    AppendUtf8AsWideImpl(out, name, true);
    return out;
}

std::string WideToFileName(std::wstring_view name) {
    std::string out;
    out.reserve(name.size());
    size_t from = 0;
    for (size_t i = 0; i < name.size(); ++i) {
        const char32_t c = static_cast<char32_t>(name[i]);
        if (c < kKeptByte + 0x80 || c > kKeptByte + 0xFF) continue;
        AppendWideAsUtf8(out, name.substr(from, i - from));
        out.push_back(static_cast<char>(c - kKeptByte));
        from = i + 1;
    }
    AppendWideAsUtf8(out, name.substr(from));
    return out;
}

std::string WideToUtf16LE(std::wstring_view text) {
    std::string out;
    out.reserve(text.size() * 2);
    for (wchar_t w : text) {
        char32_t c = ScalarOf(w);
        if (c >= 0x10000) {
            c -= 0x10000;
            AppendUtf16LEUnit(out, 0xD800 + (c >> 10));
            AppendUtf16LEUnit(out, 0xDC00 + (c & 0x3FF));
        } else {
            AppendUtf16LEUnit(out, c);
        }
    }
    return out;
}

std::wstring Utf16LEToWide(const void* bytes, size_t byteCount) {
    std::wstring out;
    if (!bytes) return out;
    const unsigned char* p = static_cast<const unsigned char*>(bytes);
    const size_t units = byteCount / 2;  // an odd trailing byte is ignored
    out.reserve(units);
    auto unitAt = [p](size_t k) { return static_cast<char32_t>(p[2 * k] | (p[2 * k + 1] << 8)); };
    for (size_t k = 0; k < units; ++k) {
        const char32_t u = unitAt(k);
        if (u >= 0xD800 && u <= 0xDBFF && k + 1 < units) {
            const char32_t v = unitAt(k + 1);
            if (v >= 0xDC00 && v <= 0xDFFF) {
                out += static_cast<wchar_t>(0x10000 + ((u - 0xD800) << 10) + (v - 0xDC00));
                ++k;
                continue;
            }
        }
        out += static_cast<wchar_t>(IsSurrogate(u) ? kReplacement : u);
    }
    return out;
}

std::string WideToCp1252(std::wstring_view text, bool* lossy) {
    std::string out;
    out.reserve(text.size());
    bool lost = false;
    for (wchar_t w : text) {
        const int b = Cp1252ByteOf(static_cast<char32_t>(w));
        if (b < 0) {
            out += '?';
            lost = true;
        } else {
            out += static_cast<char>(b);
        }
    }
    if (lossy) *lossy = lost;
    return out;
}

std::wstring Cp437ToWide(std::string_view text) {
    std::wstring out;
    out.reserve(text.size());
    for (char ch : text) {
        const unsigned char b = static_cast<unsigned char>(ch);
        out += static_cast<wchar_t>(b >= 0x80 ? kCp437High[b - 0x80] : b);
    }
    return out;
}

std::wstring Cp1252ToWide(std::string_view text) {
    std::wstring out;
    out.reserve(text.size());
    for (char ch : text) {
        const unsigned char b = static_cast<unsigned char>(ch);
        out += static_cast<wchar_t>(b >= 0x80 && b < 0xA0 ? kCp1252High[b - 0x80] : b);
    }
    return out;
}

}  // namespace platform

namespace {

bool IsCp1252(UINT codePage) { return codePage == CP_ACP || codePage == CP_1252; }

int FailConversion(DWORD error) {
    SetLastError(error);
    return 0;
}

}  // namespace

int MultiByteToWideChar(UINT codePage, DWORD /*flags*/, LPCSTR src, int srcBytes, LPWSTR dst, int dstChars) {
    if (!src || srcBytes == 0 || srcBytes < -1 || dstChars < 0 || (dstChars > 0 && !dst))
        return FailConversion(ERROR_INVALID_PARAMETER);
    const size_t n = srcBytes == -1 ? std::strlen(src) + 1 : static_cast<size_t>(srcBytes);
    const std::string_view in(src, n);
    std::wstring out;
    if (codePage == CP_UTF8) {
        out = platform::Utf8ToWide(in);
    } else if (IsCp1252(codePage)) {
        out = platform::Cp1252ToWide(in);
    } else {
        return FailConversion(ERROR_INVALID_PARAMETER);  // unknown code page
    }
    if (out.size() > static_cast<size_t>(INT_MAX)) return FailConversion(ERROR_INVALID_PARAMETER);
    const int needed = static_cast<int>(out.size());
    if (dstChars == 0) return needed;
    if (needed > dstChars) return FailConversion(ERROR_INSUFFICIENT_BUFFER);
    std::memcpy(dst, out.data(), out.size() * sizeof(wchar_t));
    return needed;
}

int WideCharToMultiByte(UINT codePage, DWORD /*flags*/, LPCWSTR src, int srcChars, LPSTR dst, int dstBytes,
                        LPCSTR defaultChar, BOOL* usedDefault) {
    if (usedDefault) *usedDefault = FALSE;
    if (!src || srcChars == 0 || srcChars < -1 || dstBytes < 0 || (dstBytes > 0 && !dst))
        return FailConversion(ERROR_INVALID_PARAMETER);
    const size_t n = srcChars == -1 ? std::wcslen(src) + 1 : static_cast<size_t>(srcChars);
    const std::wstring_view in(src, n);
    std::string out;
    if (codePage == CP_UTF8) {
        // Every character has a UTF-8 form; the default character is never used.
        out = platform::WideToUtf8(in);
    } else if (IsCp1252(codePage)) {
        bool lossy = false;
        out = platform::WideToCp1252(in, &lossy);
        if (lossy) {
            if (defaultChar && *defaultChar != '?') {
                // Replace the '?' that stand for unmappable characters, not real ones.
                for (size_t i = 0; i < n; ++i) {
                    if (out[i] == '?' && in[i] != L'?') out[i] = *defaultChar;
                }
            }
            if (usedDefault) *usedDefault = TRUE;
        }
    } else {
        return FailConversion(ERROR_INVALID_PARAMETER);  // unknown code page
    }
    if (out.size() > static_cast<size_t>(INT_MAX)) return FailConversion(ERROR_INVALID_PARAMETER);
    const int needed = static_cast<int>(out.size());
    if (dstBytes == 0) return needed;
    if (needed > dstBytes) return FailConversion(ERROR_INSUFFICIENT_BUFFER);
    std::memcpy(dst, out.data(), out.size());
    return needed;
}
