// The line stream of the older scene's text form.
#include "legacy_scene/LegacyText.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <istream>
#include <string_view>
#include <vector>

#include "foundation/XMLValueProblems.h"
#include "platform/format.h"
#include "platform/text.h"

namespace {

// A line longer than the reader takes loses the end of its quoted text (from
// the first double quote to the last) at a whole UTF-8 character, so that it
// fits and the text around it reads on; a line without such a text stays. A
// line break inside a line (a name read from XML) becomes a blank: it would
// end the line and put the rest of the text out of step.
void AppendFittingLine(std::string& text, std::string_view one) {
    std::string line(one);
    for (char& c : line)
        if (c == '\r' || c == '\n') c = ' ';
    const size_t limit = LegacyTextReader::kMaxLineLength;
    const size_t open = line.find('"');
    const size_t close = line.rfind('"');
    // Three kinds of line go out uncut: one that fits, one without a pair of quotes, and one whose
    // quoted text is shorter than the excess, where even dropping all of it would not be enough.
    if (line.size() <= limit || open == std::string::npos || close == open ||
        close - open - 1 < line.size() - limit) {
        text += line;
        return;
    }
    size_t cut = close - (line.size() - limit);
    while (cut > open + 1 && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80) --cut;
    text += line.substr(0, cut);
    text += line.substr(close);
}

}  // namespace

void LegacyTextWriter::WriteLine(const std::string& line) {
    AppendFittingLine(text, line);
    text += "\r\n";
}

void LegacyTextWriter::WriteKeyFloat(const char* keyword, double value) {
    WriteLine(std::string(keyword) + "\t" + FormatLegacyFloat(value));
}

void LegacyTextWriter::WriteKeyInt(const char* keyword, int value) {
    WriteLine(std::string(keyword) + "\t" + std::to_string(value));
}

// Takes a block of finished lines and fits each by itself. A last piece without a line end gets
// none, so "a\r\nb" comes out unchanged.
void LegacyTextWriter::WriteLines(const std::string& lines) {
    for (size_t at = 0; at < lines.size();) {
        size_t end = lines.find("\r\n", at);
        if (end == std::string::npos) end = lines.size();
        AppendFittingLine(text, std::string_view(lines).substr(at, end - at));
        if (end < lines.size()) text += "\r\n";
        // Skips the two characters of the line end. After the last piece this lies past the end,
        // which stops the loop.
        at = end + 2;
    }
}

// "%g" keeps six significant digits, so 1234567 is written as 1.23457e+06.
std::string FormatLegacyFloat(double value) { return platform::FormatA("%g", value); }

int LegacyTextReader::AtEnd() const {
    // A line handed back is still to be read, even if the source behind it is used up.
    if (hasHandedBack) return 0;
    if (stream) return !stream->good() || stream->peek() == std::char_traits<char>::eof();
    return position >= text.size();
}

// Appends to the line, which must come in empty. A last line without a line feed counts as a line;
// one that is too long returns 0.
int LegacyTextReader::ReadStreamLine(std::string& line) {
    std::istream& in = *stream;
    if (!in.good() || in.peek() == std::char_traits<char>::eof()) return 0;
    for (;;) {
        int c = in.get();
        if (c == std::char_traits<char>::eof() || c == '\n') break;
        // One character more than a line may hold, for a CR before the LF.
        if (line.size() > kMaxLineLength) return 0;
        line += static_cast<char>(c);
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // The loop lets one character too many through; if that was no CR, the line is too long after
    // all.
    return line.size() <= kMaxLineLength;
}

// There is room for one line, and a second one would replace it, so a handed back line should be
// read before the next is returned. After a failure the line is dropped, as nothing can be read
// any more.
void LegacyTextReader::HandBack(const std::string& line) {
    if (failed) return;
    handedBack = line;
    hasHandedBack = true;
}

// The end of the input and a line that is too long both set the failed flag, after which each
// further call returns 0 with an empty line. A line handed back comes before anything from the
// source.
int LegacyTextReader::ReadLine(std::string& line) {
    line.clear();
    if (failed) return 0;
    if (hasHandedBack) {
        line.swap(handedBack);
        hasHandedBack = false;
        return 1;
    }
    if (stream) {
        if (ReadStreamLine(line)) return 1;
        line.clear();
        failed = 1;
        return 0;
    }
    if (position >= text.size()) {
        failed = 1;
        return 0;
    }
    size_t end = text.find('\n', position);
    // The position moves past the line feed, or to the end of the text when the last line has
    // none.
    size_t next = end == std::string::npos ? text.size() : end + 1;
    if (end == std::string::npos) end = text.size();
    size_t length = end - position;
    if (length > 0 && text[end - 1] == '\r') --length;
    if (length > kMaxLineLength) {
        failed = 1;
        return 0;
    }
    line.assign(text, position, length);
    position = next;
    return 1;
}

namespace {

// The cast is needed because isspace is undefined for negative values, which bytes above 127 have
// where char is signed.
bool IsBlank(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

}  // namespace

// The word is cut to 255 characters, but rest still moves past the whole of it. It points into the
// given text, so that text has to outlive its use.
std::string FirstLegacyWord(const char* text, const char** rest) {
    std::string word;
    const char* p = text ? text : "";
    while (*p && IsBlank(*p)) ++p;
    while (*p && !IsBlank(*p)) {
        if (word.size() < 255) word += *p;
        ++p;
    }
    if (rest) *rest = p;
    return word;
}

// Leaves both outputs alone when no number is found. The end pointer lets a caller go on to the
// next number, as ScanLegacyKeyFloats does.
int ScanLegacyFloat(const char* text, float& value, const char** end) {
    if (!text) return 0;
    const char* p = text;
    while (*p && IsBlank(*p)) ++p;
    const char* stop = p;
    double v = platform::StrToDouble(p, &stop);
    if (stop == p) return 0;
    value = static_cast<float>(v);
    if (end) *end = stop;
    return 1;
}

int ScanLegacyInt(const char* text, int& value) {
    if (!text) return 0;
    const char* p = text;
    while (*p && IsBlank(*p)) ++p;
    char* stop = nullptr;
    errno = 0;
    long long v = std::strtoll(p, &stop, 10);
    if (stop == p) return 0;
    // Numbers out of range are clamped, so 3000000000 gives 2147483647 with a 32-bit int. Beyond
    // long long, strtoll already returns its own limit, which ends up at the same bound. Text
    // after the digits is ignored: "3.7" gives 3.
    if (v > INT_MAX) v = INT_MAX;
    if (v < INT_MIN) v = INT_MIN;
    value = static_cast<int>(v);
    return 1;
}

// Reaches from the first quote to the last, so quotes inside the text are kept. An empty pair
// succeeds with an empty text, while a single quote fails.
int QuotedLegacyText(const std::string& line, std::string& out) {
    size_t first = line.find('"');
    size_t last = line.rfind('"');
    if (first == std::string::npos || last == first) return 0;
    out.assign(line, first + 1, last - first - 1);
    return 1;
}

bool ReadLegacyPathKey(const std::string& line, const char* key, MyString& into) {
    std::string text;
    if (FirstLegacyWord(line.c_str()) != key || !QuotedLegacyText(line, text)) return false;
    into.AssignWide(platform::Utf8ToWide(text).c_str());
    return true;
}

int ScanLegacyKeyInt(const std::string& line, int& value) {
    const char* rest = nullptr;
    if (FirstLegacyWord(line.c_str(), &rest).empty()) return 0;
    return ScanLegacyInt(rest, value);
}

int ScanLegacyKeyFloat(const std::string& line, float& value) {
    const char* rest = nullptr;
    if (FirstLegacyWord(line.c_str(), &rest).empty()) return 0;
    return ScanLegacyFloat(rest, value);
}

// The numbers go to a local array first, so a line with fewer than three leaves the caller's
// values whole.
int ScanLegacyKeyFloats(const std::string& line, float values[3]) {
    const char* rest = nullptr;
    if (FirstLegacyWord(line.c_str(), &rest).empty()) return 0;
    float read[3];
    for (float& v : read)
        if (!ScanLegacyFloat(rest, v, &rest)) return 0;
    for (int i = 0; i < 3; ++i) values[i] = read[i];
    return 1;
}

// Scans by itself because ScanLegacyFloat would round the number to float.
int ScanLegacyKeyDouble(const std::string& line, double& value) {
    const char* rest = nullptr;
    if (FirstLegacyWord(line.c_str(), &rest).empty()) return 0;
    const char* p = rest;
    while (*p && std::isspace(static_cast<unsigned char>(*p))) ++p;
    const char* stop = p;
    double v = platform::StrToDouble(p, &stop);
    if (stop == p) return 0;
    value = v;
    return 1;
}

// Numbers wrap around instead of being clamped. With a 32-bit unsigned int, "-1" gives 4294967295
// and "4294967296" gives 0. A sign without a digit right after it fails.
int ScanLegacyKeyUnsigned(const std::string& line, unsigned int& value) {
    const char* rest = nullptr;
    if (FirstLegacyWord(line.c_str(), &rest).empty()) return 0;
    const char* p = rest;
    while (*p && std::isspace(static_cast<unsigned char>(*p))) ++p;
    bool negative = *p == '-';
    if (*p == '-' || *p == '+') ++p;
    if (!std::isdigit(static_cast<unsigned char>(*p))) return 0;
    unsigned long long v = 0;
    for (; std::isdigit(static_cast<unsigned char>(*p)); ++p) v = v * 10 + static_cast<unsigned>(*p - '0');
    unsigned int result = static_cast<unsigned int>(v);
    value = negative ? 0u - result : result;
    return 1;
}

namespace {

// The key line each ReadLegacyBlock of this thread is reading, innermost
// last.
thread_local std::vector<const std::string*> keyLines;

// Keeps a pointer to the line, not a copy, so the line must outlive the scope and stay unchanged
// in it. The destructor takes the entry off on any way out, and a copy of the scope would take off
// one too many.
struct KeyLineScope {
    explicit KeyLineScope(const std::string& line) { keyLines.push_back(&line); }
    ~KeyLineScope() { keyLines.pop_back(); }
    KeyLineScope(const KeyLineScope&) = delete;
    KeyLineScope& operator=(const KeyLineScope&) = delete;
};

std::wstring Wide(const std::string& text) { return platform::Utf8ToWide(text); }

std::string Trimmed(const char* text) {
    std::string out = text ? text : "";
    size_t first = 0;
    while (first < out.size() && IsBlank(out[first])) ++first;
    size_t last = out.size();
    while (last > first && IsBlank(out[last - 1])) --last;
    return out.substr(first, last - first);
}

// Whether a line met where `endKeyword` was due begins a later part of the
// object: its end keyword is missing.
bool BeginsLaterPart(const char* endKeyword, const std::string& line) {
    // Nothing counts as a later part when the object's own end keyword is the one awaited.
    if (std::string(endKeyword) == "BasicObjectEnd") return false;
    return line == "BasicObjectEnd" || line == "MeshEnd" || FirstLegacyWord(line.c_str()) == "ObjectName";
}

}  // namespace

void NoteLegacyText(const std::wstring& text) { XmlValueProblems::NoteText(text); }

// Gives the key of the innermost block being read, or an empty string outside of any.
std::string CurrentLegacyKey() { return keyLines.empty() ? std::string() : FirstLegacyWord(keyLines.back()->c_str()); }

int NoteLegacyValue(const std::string& line) {
    // The result is the same whether or not problems are being gathered, so a key parser can
    // return it directly; the check just saves building the message.
    if (!XmlValueProblems::Active()) return kLegacyKeyNamed;
    const char* rest = nullptr;
    const std::string key = FirstLegacyWord(line.c_str(), &rest);
    NoteLegacyText(XmlValueProblems::Message(Wide(key), Wide(Trimmed(rest))));
    return kLegacyKeyNamed;
}

// A piece line does not carry its key, so the key is taken from the block being read.
void NoteLegacyPieceValue(const std::string& text) {
    if (!XmlValueProblems::Active()) return;
    NoteLegacyText(XmlValueProblems::Message(Wide(CurrentLegacyKey()), Wide(Trimmed(text.c_str()))));
}

bool IsLegacyValueLine(const std::string& line) {
    const std::string word = FirstLegacyWord(line.c_str());
    return word == "value" || word == "variable";
}

void HandBackMissingLegacyValue(LegacyTextReader& in, const std::string& line) {
    if (XmlValueProblems::Active())
        NoteLegacyText(L"A value line of " + Wide(CurrentLegacyKey()) + L" is missing before the line \"" + Wide(line) +
                       L"\"");
    // The line goes back even when no problem is noted, since the next reader needs it.
    in.HandBack(line);
}

// Hands each line to parseKey, the end line included, so parseKey must answer kLegacyKeyStop for
// lines that are not its own; what such a line means is decided here. Returns 1 at an end keyword
// or a later part, and 0 when parseKey fails or the input ends first.
int ReadLegacyBlock(LegacyTextReader& in, const char* endKeyword,
                    const std::function<int(const std::string& line)>& parseKey, const char* otherEndKeyword) {
    std::string line;
    if (!in.ReadLine(line)) return 0;
    for (;;) {
        int result = 0;
        {
            // The inner braces end the scope before ReadLine overwrites the line it points to.
            // Blocks read within parseKey add their own lines on top.
            KeyLineScope scope(line);
            result = parseKey(line);
        }
        if (result == kLegacyKeyFailed) return 0;
        if (result == kLegacyKeyStop) {
            if (line == endKeyword || (otherEndKeyword && line == otherEndKeyword)) return 1;
            if (BeginsLaterPart(endKeyword, line)) {
                NoteLegacyText(L"The line \"" + Wide(endKeyword) + L"\" is missing before the line \"" + Wide(line) +
                               L"\"");
                // The surrounding reader gets the line next, so a missing end keyword costs this
                // block nothing but the note.
                in.HandBack(line);
                return 1;
            }
            NoteLegacyText(L"The line \"" + Wide(line) + L"\" of the scene, where a key or \"" + Wide(endKeyword) +
                           L"\" was due, was passed over");
        }
        if (!in.ReadLine(line)) return 0;
    }
}
