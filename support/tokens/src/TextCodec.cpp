// Strict decoding and encoding of template texts.
#include "TextCodec.h"

#include <cstdint>

#include "platform/text.h"

namespace zandor_internal {

namespace {

// Turns the bytes of a template into wide text and back. DecodeText compares the start of the
// bytes with the known signatures, hands what follows to the matching decoder and reports the
// encoding it chose. EncodeText takes that encoding and puts the same signature back, so a result
// can keep the form of its template. The decoders append one wchar_t for a whole code point, which
// relies on wchar_t being 32 bits wide.
bool IsScalar(uint32_t c) {
    return c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF);
}

// The lead byte gives the number of continuation bytes and the smallest code point that needs such
// a length. E2 82 AC is a lead with two more bytes: 0x2, then 0x82, then 0x20AC, which is above
// the minimum of 0x800.
bool DecodeUtf8(const unsigned char* b, size_t n, std::wstring& out) {
    size_t i = 0;
    while (i < n) {
        uint32_t c = b[i];
        size_t extra;
        uint32_t min;
        if (c < 0x80) {
            out += (wchar_t)c;
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            extra = 1, min = 0x80, c &= 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2, min = 0x800, c &= 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3, min = 0x10000, c &= 0x07;
        } else {
            return false;
        }
        // A sequence cut off by the end of the input fails here, before its bytes are read: with
        // two bytes left and extra at 2, 2 <= 2 holds. The subtraction cannot wrap because i < n.
        if (n - i <= extra) return false;
        for (size_t k = 1; k <= extra; ++k) {
            if ((b[i + k] & 0xC0) != 0x80) return false;
            c = (c << 6) | (b[i + k] & 0x3F);
        }
        // The minimum refuses overlong forms: C0 80 would decode to 0, below 0x80. Surrogates and
        // values above 0x10FFFF are refused too.
        if (c < min || !IsScalar(c)) return false;
        out += (wchar_t)c;
        i += extra + 1;
    }
    return true;
}

bool DecodeUtf16(const unsigned char* b, size_t n, bool bigEndian, std::wstring& out) {
    if (n % 2) return false;
    auto unit = [&](size_t i) -> uint32_t {
        return bigEndian ? (uint32_t)(b[i] << 8 | b[i + 1]) : (uint32_t)(b[i + 1] << 8 | b[i]);
    };
    for (size_t i = 0; i < n; i += 2) {
        uint32_t c = unit(i);
        // A low surrogate is valid only as the second half of a pair, which the branch below
        // consumes, so meeting one here is an error.
        if (c >= 0xDC00 && c <= 0xDFFF) return false;
        if (c >= 0xD800 && c <= 0xDBFF) {
            if (i + 2 >= n) return false;
            uint32_t low = unit(i + 2);
            if (low < 0xDC00 || low > 0xDFFF) return false;
            // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
            c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
            i += 2;
        }
        out += (wchar_t)c;
    }
    return true;
}

bool DecodeUtf32(const unsigned char* b, size_t n, bool bigEndian, std::wstring& out) {
    if (n % 4) return false;
    for (size_t i = 0; i < n; i += 4) {
        // The cast keeps the shift of the top byte unsigned; as an int, a byte of 0x80 or more
        // would be shifted into the sign bit.
        uint32_t c = bigEndian ? (uint32_t)b[i] << 24 | b[i + 1] << 16 | b[i + 2] << 8 | b[i + 3]
                               : (uint32_t)b[i + 3] << 24 | b[i + 2] << 16 | b[i + 1] << 8 | b[i];
        if (!IsScalar(c)) return false;
        out += (wchar_t)c;
    }
    return true;
}

// The length is passed explicitly because the UTF-32 signatures contain zero bytes, at which a
// plain C string would end.
bool StartsWith(const std::string& bytes, const char* signature, size_t n) {
    return bytes.size() >= n && bytes.compare(0, n, signature, n) == 0;
}

void PutUnit(std::string& out, uint32_t unit, int bytes, bool bigEndian) {
    for (int k = 0; k < bytes; ++k) {
        int shift = bigEndian ? 8 * (bytes - 1 - k) : 8 * k;
        out += (char)((unit >> shift) & 0xFF);
    }
}

} // namespace

bool DecodeText(const std::string& bytes, std::wstring& text, TextEncoding& encoding) {
    text.clear();
    const unsigned char* b = reinterpret_cast<const unsigned char*>(bytes.data());
    const size_t n = bytes.size();
    bool ok;
    // UTF-32LE's signature begins like UTF-16LE's, so it is tried first.
    if (StartsWith(bytes, "\xFF\xFE\x00\x00", 4)) {
        encoding = TextEncoding::Utf32LE;
        ok = DecodeUtf32(b + 4, n - 4, false, text);
    } else if (StartsWith(bytes, "\x00\x00\xFE\xFF", 4)) {
        encoding = TextEncoding::Utf32BE;
        ok = DecodeUtf32(b + 4, n - 4, true, text);
    } else if (StartsWith(bytes, "\xEF\xBB\xBF", 3)) {
        encoding = TextEncoding::Utf8Signature;
        ok = DecodeUtf8(b + 3, n - 3, text);
    } else if (StartsWith(bytes, "\xFF\xFE", 2)) {
        encoding = TextEncoding::Utf16LE;
        ok = DecodeUtf16(b + 2, n - 2, false, text);
    } else if (StartsWith(bytes, "\xFE\xFF", 2)) {
        encoding = TextEncoding::Utf16BE;
        ok = DecodeUtf16(b + 2, n - 2, true, text);
    } else {
        encoding = TextEncoding::Utf8;
        ok = DecodeUtf8(b, n, text);
    }
    // The decoders append as they go, so a failure halfway leaves a partial text that has to be
    // dropped.
    if (!ok) text.clear();
    return ok;
}

std::string EncodeText(const std::wstring& text, TextEncoding encoding) {
    std::string out;
    switch (encoding) {
    case TextEncoding::Utf8:
    case TextEncoding::Utf8Signature:
        if (encoding == TextEncoding::Utf8Signature) out = "\xEF\xBB\xBF";
        out += platform::WideToUtf8(text);
        break;
    case TextEncoding::Utf16LE:
    case TextEncoding::Utf16BE: {
        bool big = encoding == TextEncoding::Utf16BE;
        // Written in the chosen byte order, 0xFEFF becomes FF FE or FE FF, the signatures
        // DecodeText looks for.
        PutUnit(out, 0xFEFF, 2, big);
        for (wchar_t w : text) {
            uint32_t c = (uint32_t)w;
            // A lone surrogate has no valid encoded form and is written as the replacement
            // character U+FFFD.
            if (!IsScalar(c)) c = 0xFFFD;
            if (c >= 0x10000) {
                // Splits a code point into its pair: 0x1F600 leaves 0xF600, whose upper bits 0x3D
                // give D83D and whose low ten bits 0x200 give DE00.
                PutUnit(out, 0xD800 + ((c - 0x10000) >> 10), 2, big);
                PutUnit(out, 0xDC00 + ((c - 0x10000) & 0x3FF), 2, big);
            } else {
                PutUnit(out, c, 2, big);
            }
        }
        break;
    }
    case TextEncoding::Utf32LE:
    case TextEncoding::Utf32BE: {
        bool big = encoding == TextEncoding::Utf32BE;
        PutUnit(out, 0xFEFF, 4, big);
        for (wchar_t w : text) {
            uint32_t c = (uint32_t)w;
            PutUnit(out, IsScalar(c) ? c : 0xFFFD, 4, big);
        }
        break;
    }
    }
    return out;
}

} // namespace zandor_internal
