// Decoding and encoding the desktop's selection data.
#include "platform/detail/selection_codec.h"

#include "platform/image.h"
#include "platform/text.h"

namespace platform::display {

namespace {

// Always returns false, so a decoder can set the reason and fail in one return statement; a null
// why just drops the reason.
bool Refuse(std::string* why, const std::string& reason) {
    if (why) *why = reason;
    return false;
}

// Gives -1 for a character that is no hex digit, which callers must test before combining digits.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool DecodeUtf8(std::string_view bytes, std::wstring* out) {
    // On failure out keeps the characters decoded so far, so it counts only when true is returned.
    out->clear();
    out->reserve(bytes.size());
    size_t i = 0;
    while (i < bytes.size()) {
        unsigned char c = static_cast<unsigned char>(bytes[i]);
        unsigned code;
        size_t extra;
        // The lead byte gives the length. C0 and C1 could only start overlong forms and F5 and
        // above would pass U+10FFFF, so they are refused here, as is a stray continuation byte.
        if (c < 0x80) code = c, extra = 0;
        else if (c >= 0xC2 && c <= 0xDF) code = c & 0x1F, extra = 1;
        else if (c >= 0xE0 && c <= 0xEF) code = c & 0x0F, extra = 2;
        else if (c >= 0xF0 && c <= 0xF4) code = c & 0x07, extra = 3;
        else return false;
        // A sequence cut off by the end of the input fails here, before the loop below would read
        // past it.
        if (bytes.size() - i - 1 < extra) return false;
        for (size_t k = 1; k <= extra; ++k) {
            unsigned char d = static_cast<unsigned char>(bytes[i + k]);
            if ((d & 0xC0) != 0x80) return false;
            // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
            code = (code << 6) | (d & 0x3F);
        }
        // Two-byte forms need no minimum check, since C2 already starts at 0x80. E0 80 80 fails as
        // overlong, and ED A0 80 fails as the surrogate 0xD800.
        if ((extra == 2 && code < 0x800) || (extra == 3 && (code < 0x10000 || code > 0x10FFFF)) ||
            (code >= 0xD800 && code <= 0xDFFF))
            return false;
        out->push_back(static_cast<wchar_t>(code));
        i += extra + 1;
    }
    return true;
}

}  // namespace

// Gives text with CR LF line ends. The text is written only once everything has been accepted, so
// a refusal leaves the caller's string as it was.
bool DecodeSelectionText(std::string_view type, std::string_view bytes, std::wstring* text, std::string* why) {
    if (bytes.size() > kMaxSelectionBytes) return Refuse(why, "the selection is larger than 64 MB");
    // A terminating NUL, as some programs send, ends the text.
    if (!bytes.empty() && bytes.back() == '\0') bytes.remove_suffix(1);
    // Only one trailing NUL was removed, so a second one is refused here too.
    if (bytes.find('\0') != std::string_view::npos) return Refuse(why, "the text holds a NUL character");
    std::wstring decoded;
    if (type == "UTF8_STRING" || type == "text/plain;charset=utf-8" || type == "TEXT") {
        if (!DecodeUtf8(bytes, &decoded)) return Refuse(why, "the text is not valid UTF-8");
    } else if (type == "STRING") {
        decoded.reserve(bytes.size());
        // Latin-1 bytes equal their code points; without the unsigned cast 0xE9 could turn
        // negative where char is signed.
        for (char c : bytes) decoded.push_back(static_cast<unsigned char>(c));
    } else {
        return Refuse(why, "the selection's type " + std::string(type) + " is no text");
    }
    text->clear();
    text->reserve(decoded.size());
    for (size_t i = 0; i < decoded.size(); ++i) {
        wchar_t c = decoded[i];
        // A bare LF gains a CR, while an existing CR LF is not doubled: "a\nb" becomes "a\r\nb". A
        // lone CR stays as it is.
        if (c == L'\n' && (i == 0 || decoded[i - 1] != L'\r')) text->push_back(L'\r');
        text->push_back(c);
    }
    return true;
}

// Reverses the line-end change of DecodeSelectionText: the CR of a CR LF pair is dropped, a lone
// CR is kept.
std::string EncodeSelectionText(std::wstring_view text) {
    std::wstring lf;
    lf.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == L'\r' && i + 1 < text.size() && text[i + 1] == L'\n') continue;
        lf.push_back(text[i]);
    }
    return WideToUtf8(lf);
}

// One bad line refuses the whole list, and paths may then already hold the entries before it; use
// them only on true.
bool DecodeUriList(std::string_view bytes, std::vector<std::string>* paths, std::string* why) {
    paths->clear();
    if (bytes.size() > kMaxSelectionBytes) return Refuse(why, "the list is larger than 64 MB");
    size_t start = 0;
    while (start < bytes.size()) {
        size_t end = bytes.find('\n', start);
        if (end == std::string_view::npos) end = bytes.size();
        std::string_view line = bytes.substr(start, end - start);
        // For a last line without LF this passes the size, which ends the loop.
        start = end + 1;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty() || line.front() == '#') continue;
        if (line.substr(0, 5) != "file:") return Refuse(why, "a line of the list is no file URI");
        std::string_view rest = line.substr(5);
        if (rest.substr(0, 2) == "//") {
            rest.remove_prefix(2);
            size_t slash = rest.find('/');
            if (slash == std::string_view::npos) return Refuse(why, "a file URI without a path");
            std::string_view host = rest.substr(0, slash);
            if (!host.empty() && host != "localhost") return Refuse(why, "a file URI of another host");
            // The slash stays, as it begins the path.
            rest.remove_prefix(slash);
        }
        if (rest.empty() || rest.front() != '/') return Refuse(why, "a file URI without an absolute path");
        std::string path;
        path.reserve(rest.size());
        for (size_t i = 0; i < rest.size(); ++i) {
            char c = rest[i];
            if (c == '%') {
                int hi = i + 2 < rest.size() ? HexValue(rest[i + 1]) : -1;
                int lo = i + 2 < rest.size() ? HexValue(rest[i + 2]) : -1;
                if (hi < 0 || lo < 0) return Refuse(why, "a bad percent escape in a file URI");
                c = static_cast<char>(hi * 16 + lo);
                i += 2;
            }
            // Tested after unescaping, so "%00" is caught as well as a raw NUL.
            if (c == '\0') return Refuse(why, "a file path with a NUL character");
            path.push_back(c);
        }
        paths->push_back(std::move(path));
    }
    // A list that is empty or holds only comments is a failure, so true means at least one path.
    if (paths->empty()) return Refuse(why, "the list names no file");
    return true;
}

bool DecodeSelectionPng(std::string_view bytes, std::string* dib, std::string* why) {
    if (bytes.size() > kMaxSelectionBytes) return Refuse(why, "the picture is larger than 64 MB");
    platform::Image image;
    std::string error;
    if (!image.LoadData(bytes.data(), bytes.size(), platform::ImageFormat::Png, &error))
        return Refuse(why, "the picture is no readable PNG: " + error);
    if (!image.EncodeDib(dib)) return Refuse(why, "the picture makes no bitmap");
    return true;
}

std::string EncodeUriList(const std::vector<std::string>& paths) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string list;
    for (const std::string& path : paths) {
        list += "file://";
        // Unsigned, so that bytes from 0x80 up give a valid index into kHex: 0xC3 becomes "%C3".
        for (unsigned char c : path) {
            const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                               c == '-' || c == '.' || c == '_' || c == '~' || c == '/';
            if (plain) {
                list.push_back(static_cast<char>(c));
            } else {
                list.push_back('%');
                list.push_back(kHex[c >> 4]);
                list.push_back(kHex[c & 15]);
            }
        }
        list += "\r\n";
    }
    return list;
}

}  // namespace platform::display
