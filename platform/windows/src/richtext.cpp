// A small RTF reader: enough of the format to show a document's text.
#include "platform/richtext.h"

#include <array>
#include <cstdint>
#include <vector>

#include "platform/text.h"

namespace platform {

namespace {

constexpr int kMaxDepth = 100;
constexpr size_t kMaxWordLength = 32;

// Code page 1252 at 0x80..0x9F (undefined positions keep their byte value).
constexpr std::array<wchar_t, 32> kCp1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Destinations whose text is not part of the document's text (a field's
// instruction is skipped, its result shown).
constexpr std::string_view kSkippedDestinations[] = {
    "fonttbl",  "colortbl",  "stylesheet", "info",      "pict",          "header",    "footer",
    "headerl",  "headerr",   "headerf",    "footerl",   "footerr",       "footerf",   "listtable",
    "listoverridetable", "rsidtbl", "generator", "themedata", "colorschememapping", "datastore",
    "latentstyles", "xmlnstbl", "filetbl", "revtbl", "object", "fldinst", "bkmkstart", "bkmkend",
    "footnote"};

// The match is whole and case sensitive: \header is skipped, while \headery is an unknown word
// that changes nothing.
bool IsSkippedDestination(std::string_view word) {
    for (std::string_view name : kSkippedDestinations)
        if (word == name) return true;
    return false;
}

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Gives -1 for a character that is no hex digit, which lets the \' escape tell a broken code from
// a value.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

struct GroupState {
    bool skip = false;   // inside a skipped destination
    int unicodeSkip = 1; // \ucN: characters that replace each \u
};

class Reader {
public:
    explicit Reader(std::string_view bytes) : in_(bytes) {}

    // Works once per Reader, since the text is moved out at the end. The state pushed first stands
    // for text outside any group, so groups_.back() is valid before the first brace.
    std::wstring Read() {
        groups_.push_back(GroupState{});
        while (pos_ < in_.size()) {
            const char c = in_[pos_];
            if (c == '{') {
                ++pos_;
                Open();
            } else if (c == '}') {
                ++pos_;
                Close();
            } else if (c == '\\') {
                ++pos_;
                ControlSymbolOrWord();
            } else if (c == '\r' || c == '\n') {
                ++pos_;  // line ends of the file are not text
            } else {
                ++pos_;
                Emit(Cp1252ToWide(static_cast<unsigned char>(c)));
            }
        }
        return std::move(out_);
    }

private:
    bool Skipping() const { return tooDeep_ > 0 || groups_.back().skip; }

    void Emit(wchar_t c) {
        if (pendingSkip_ > 0) {
            --pendingSkip_;
            return;
        }
        if (!Skipping()) out_.push_back(c);
    }

    void Open() {
        pendingSkip_ = 0;
        // The base state counts in groups_.size(), so 100 nested groups get a state of their own.
        // Deeper ones are just counted, which bounds the memory and still lets Close pair the
        // braces.
        if (tooDeep_ > 0 || static_cast<int>(groups_.size()) > kMaxDepth) {
            ++tooDeep_;
            return;
        }
        groups_.push_back(groups_.back());
        atGroupStart_ = true;
    }

    void Close() {
        pendingSkip_ = 0;
        if (tooDeep_ > 0) {
            --tooDeep_;
            return;
        }
        // The base state stays even when the input closes more groups than it opened; without the
        // test groups_.back() would read an empty vector.
        if (groups_.size() > 1) groups_.pop_back();
        atGroupStart_ = false;
    }

    void ControlSymbolOrWord() {
        if (pos_ >= in_.size()) return;
        const char c = in_[pos_];
        // The flag is taken and cleared here, so a later control in the same group cannot turn it
        // into a skipped destination.
        const bool groupStart = atGroupStart_;
        atGroupStart_ = false;
        if (!IsLetter(c)) {
            ++pos_;
            switch (c) {
            case '\\':
            case '{':
            case '}': Emit(static_cast<wchar_t>(c)); break;
            case '~': Emit(0x00A0); break;
            case '_': Emit(L'-'); break;
            case '-': break;  // optional hyphen
            case '*':
                if (groupStart && tooDeep_ == 0) groups_.back().skip = true;
                break;
            case '\'': {
                const int high = pos_ < in_.size() ? HexValue(in_[pos_]) : -1;
                const int low = pos_ + 1 < in_.size() ? HexValue(in_[pos_ + 1]) : -1;
                // Both digits must be there before pos_ moves; otherwise what follows the quote is
                // read as ordinary text. \'80 gives 8 * 16 + 0 = 128, the first entry of
                // kCp1252High.
                if (high >= 0 && low >= 0) {
                    pos_ += 2;
                    Emit(Cp1252ToWide(static_cast<unsigned char>(high * 16 + low)));
                }
                break;
            }
            // A CR LF pair gives one line end here, because Read drops the LF left over.
            case '\r':
            case '\n': Line(); break;  // "\" before a line end is \par
            default: break;
            }
            return;
        }
        const size_t start = pos_;
        while (pos_ < in_.size() && IsLetter(in_[pos_]) && pos_ - start < kMaxWordLength)
            ++pos_;
        const std::string_view word = in_.substr(start, pos_ - start);
        while (pos_ < in_.size() && IsLetter(in_[pos_]))
            ++pos_;  // an over-long word is cut, the rest dropped
        bool hasValue = false;
        bool negative = false;
        int64_t value = 0;
        // A minus sign belongs to the number when a digit follows; in \tab-x the hyphen stays
        // text.
        if (pos_ < in_.size() && in_[pos_] == '-' && pos_ + 1 < in_.size() && IsDigit(in_[pos_ + 1])) {
            negative = true;
            ++pos_;
        }
        size_t digits = 0;
        while (pos_ < in_.size() && IsDigit(in_[pos_])) {
            // Ten digits fit an int64_t; further ones are read past without changing the value.
            if (digits < 10) value = value * 10 + (in_[pos_] - '0');
            ++digits;
            ++pos_;
        }
        hasValue = digits > 0;
        if (negative) value = -value;
        if (pos_ < in_.size() && in_[pos_] == ' ') ++pos_;  // the delimiting blank belongs to the word
        Word(word, hasValue, value, groupStart);
    }

    void Line() {
        Emit(L'\r');
        Emit(L'\n');
    }

    // Unknown words are ignored while the text of their group is still shown. The depth is tested
    // before groups_.back() is changed, since beyond the limit that entry belongs to an outer
    // group.
    void Word(std::string_view word, bool hasValue, int64_t value, bool groupStart) {
        if (groupStart && tooDeep_ == 0 && IsSkippedDestination(word)) {
            groups_.back().skip = true;
            return;
        }
        if (word == "par" || word == "line" || word == "sect" || word == "page") {
            Line();
        } else if (word == "tab") {
            Emit(L'\t');
        } else if (word == "emdash") {
            Emit(0x2014);
        } else if (word == "endash") {
            Emit(0x2013);
        } else if (word == "bullet") {
            Emit(0x2022);
        } else if (word == "lquote") {
            Emit(0x2018);
        } else if (word == "rquote") {
            Emit(0x2019);
        } else if (word == "ldblquote") {
            Emit(0x201C);
        } else if (word == "rdblquote") {
            Emit(0x201D);
        } else if (word == "uc" && hasValue) {
            if (tooDeep_ == 0) groups_.back().unicodeSkip = value < 0 ? 0 : static_cast<int>(value > 10 ? 10 : value);
        } else if (word == "u" && hasValue) {
            int64_t code = value < 0 ? value + 65536 : value;
            if (code < 0 || code > 0xFFFF) code = 0xFFFD;
            Emit(static_cast<wchar_t>(code));
            // Set after Emit, which would otherwise drop the character as its own replacement.
            pendingSkip_ = tooDeep_ == 0 ? groups_.back().unicodeSkip : 0;
        } else if (word == "bin" && hasValue) {
            // Binary data: skipped, bounded by what is there.
            const uint64_t length = value < 0 ? 0 : static_cast<uint64_t>(value);
            // Compared with the bytes left, so that adding the length to pos_ cannot overflow.
            pos_ = length > in_.size() - pos_ ? in_.size() : pos_ + static_cast<size_t>(length);
        }
    }

    std::string_view in_;
    size_t pos_ = 0;
    std::vector<GroupState> groups_;
    int tooDeep_ = 0;      // groups opened beyond the depth limit
    int pendingSkip_ = 0;  // replacement characters of a \u still to drop
    bool atGroupStart_ = false;
    std::wstring out_;
};

bool IsValidUtf8(std::string_view bytes) {
    size_t i = 0;
    while (i < bytes.size()) {
        const unsigned char c = static_cast<unsigned char>(bytes[i]);
        // The lead byte tells how many continuation bytes follow. 0xC0 and 0xC1 are refused
        // because they could begin nothing but overlong forms.
        size_t extra = 0;
        if (c < 0x80) extra = 0;
        else if ((c & 0xE0) == 0xC0 && c >= 0xC2) extra = 1;
        else if ((c & 0xF0) == 0xE0) extra = 2;
        else if ((c & 0xF8) == 0xF0 && c <= 0xF4) extra = 3;
        else return false;
        // The last continuation byte must lie inside the input: a two-byte character at i = 4
        // needs at least 6 bytes.
        if (extra > 0 && i + extra >= bytes.size()) return false;
        for (size_t k = 1; k <= extra; ++k)
            if ((static_cast<unsigned char>(bytes[i + k]) & 0xC0) != 0x80) return false;
        i += extra + 1;
    }
    return true;
}

}  // namespace

wchar_t Cp1252ToWide(unsigned char byte) {
    if (byte >= 0x80 && byte <= 0x9F) return kCp1252High[byte - 0x80];
    return static_cast<wchar_t>(byte);
}

bool IsRtf(std::string_view bytes) { return bytes.substr(0, 5) == "{\\rtf"; }

std::wstring RtfToText(std::string_view bytes) {
    if (IsRtf(bytes)) return Reader(bytes).Read();
    return PlainTextToWide(bytes);
}

// ASCII and empty input pass the UTF-8 check. One byte sequence that is not UTF-8 makes the whole
// text code page 1252, one character for each byte.
std::wstring PlainTextToWide(std::string_view bytes) {
    if (IsValidUtf8(bytes)) return Utf8ToWide(bytes);
    std::wstring text;
    text.reserve(bytes.size());
    for (char c : bytes)
        text.push_back(Cp1252ToWide(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace platform
