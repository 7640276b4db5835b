// Text helpers: quotes, lines and separator-split parts.
#include "foundation/StringHelpers.h"

#include <algorithm>

#include <cwchar>
#include <string>

#include "platform/format.h"
#include "platform/text.h"

void StripQuotes(MyString& text) {
    int len = text.GetLength();
    if (len == 0) return;
    // Both ends must be quotes, and one pair is taken off per call.
    if (text.GetAt(0) != L'"' || text.GetAt(len - 1) != L'"') return;
    MyString inner;
    text.Mid(1, len - 2, inner);  // a lone quote gives n = -1: empty
    text.Assign(inner);
}

// Strings are added to lines as raw pointers and are not deleted here once Add has accepted them.
// Entries already in the list stay.
void SplitIntoLines(const wchar_t* text, MyArray<MyString*>& lines, int keepEmpty, int trim) {
    if (!text || !*text) return;
    MyString* line = new MyString;
    bool previousWasCR = false;
    for (const wchar_t* p = text; *p; ++p) {
        wchar_t c = *p;
        bool isBreak = (c == L'\r' || c == L'\n');
        bool ends = isBreak;
        if (!isBreak) {
            line->AppendChar(c);
            // The last character closes its line when no break follows. "a\nb" therefore gives two
            // lines, and "a\n" gives one, without an empty line after it even when keepEmpty is
            // set.
            if (p[1] == 0) ends = true;
        }
        if (ends) {
            // Trimming comes before the test for empty lines, so a line of blanks is dropped too
            // unless keepEmpty is set.
            if (trim) {
                line->TrimLeft();
                line->TrimRight();
            }
            // Without this case "a\r\nb" with keepEmpty would give an empty line between a and b.
            if (c == L'\n' && previousWasCR) {
                // The LF of a CR LF pair ends nothing: the CR already did.
            } else if (!keepEmpty && line->IsEmpty()) {
                // Dropped; the string is reused for the next line.
            } else if (lines.Add(line) >= 0) {
                // The list now holds the old string, so the next line needs its own.
                line = new MyString;
            } else {
                line->AssignWide(L"");  // the list cannot grow: the line is lost
            }
        }
        previousWasCR = (c == L'\r');
    }
    // The string still in hand here was never added to the list.
    delete line;
}

// Each character of separators splits on its own. Neighbouring separators give empty parts, but an
// empty rest at the end is dropped: ",a,,b," split at "," gives "", "a", "" and "b".
void SplitAtSeparators(const wchar_t* text, MyArray<MyString*>& parts, const wchar_t* separators, int) {
    if (!text || !*text || !separators || !*separators) return;
    MyString current;
    for (const wchar_t* p = text; *p; ++p) {
        if (std::wcschr(separators, *p)) {
            MyString* part = new MyString(current);
            if (parts.Add(part) < 0) delete part;
            current.AssignWide(L"");
        } else {
            current.AppendChar(*p);
        }
    }
    if (!current.IsEmpty()) {
        MyString* part = new MyString(current);
        if (parts.Add(part) < 0) delete part;
    }
}

// The caller owns the copy and must free it with delete[]. Null gives an empty string, not null.
wchar_t* NewWideCopy(const wchar_t* text) {
    const size_t n = text ? std::wcslen(text) : 0;
    auto* copy = new wchar_t[n + 1];
    if (n) std::wmemcpy(copy, text, n);
    copy[n] = L'\0';
    return copy;
}

std::wstring TrimmedText(const std::wstring& text) {
    auto blank = [](wchar_t c) { return c == L'\t' || c == L'\n' || c == L'\r' || c == L' '; };
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && blank(text[begin])) ++begin;
    while (end > begin && blank(text[end - 1])) --end;
    // For text that is all blank, begin has reached end and the result is empty.
    return text.substr(begin, end - begin);
}

std::wstring ShortenedForMessage(std::wstring_view text, size_t most) {
    // The dots come on top of most, so a shortened text has most + 3 characters.
    if (text.size() <= most) return std::wstring(text);
    return std::wstring(text.substr(0, most)) + L"...";
}

// Matches are taken from left to right without overlap, so "aa" occurs once in "aaa". When the
// result would be longer than limit, the function returns false before it touches out.
bool ReplaceAllWithin(const std::wstring& text, const std::wstring& sought, const std::wstring& value,
                      size_t limit, std::wstring& out) {
    if (sought.empty()) {
        if (text.size() > limit) return false;
        out = text;
        return true;
    }
    size_t occurrences = 0;
    for (size_t at = text.find(sought); at != std::wstring::npos; at = text.find(sought, at + sought.size()))
        ++occurrences;
    // The length in the wider of the two directions, so no size_t wraps.
    const size_t kept = text.size() - occurrences * sought.size();
    // Dividing the room that is left avoids a product that could wrap: with limit 10, kept 4 and a
    // value of 3 characters, at most 6 / 3 = 2 matches fit. The min stops the subtraction from
    // going below zero.
    if (value.size() != 0 && occurrences > (limit - std::min(limit, kept)) / value.size()) return false;
    // Still needed when value is empty or nothing matches, because kept alone may then exceed the
    // limit.
    if (kept + occurrences * value.size() > limit) return false;
    // Built in `out` itself unless it is the text, so a caller that passes
    // the same two strings again and again keeps their room.
    std::wstring result;
    std::wstring& built = &out == &text ? result : out;
    built.clear();
    built.reserve(kept + occurrences * value.size());
    size_t from = 0;
    for (size_t at = text.find(sought); at != std::wstring::npos; at = text.find(sought, from)) {
        built.append(text, from, at - from);
        built += value;
        from = at + sought.size();
    }
    built.append(text, from, std::wstring::npos);
    if (&built == &result) out.swap(result);
    return true;
}

std::string QuotedCsvField(std::string_view field) {
    std::string quoted;
    quoted.reserve(field.size() + 2);
    quoted += '"';
    for (char c : field) {
        // A quote inside the field is written twice, so a"b becomes "a""b".
        if (c == '"') quoted += '"';
        quoted += c;
    }
    quoted += '"';
    return quoted;
}

// True when there is at least one token and each begins with a number. An empty line, or one of
// separators only, gives false.
bool IsNumberLine(std::string_view line) {
    static constexpr std::string_view kSeparators = " ,;\t\n";
    bool any = false;
    size_t at = 0;
    std::string token;
    while (at < line.size()) {
        const size_t start = line.find_first_not_of(kSeparators, at);
        if (start == std::string_view::npos) break;
        size_t end = line.find_first_of(kSeparators, start);
        if (end == std::string_view::npos) end = line.size();
        // A string_view has no terminator; the copy keeps the parser from reading on into the next
        // token.
        token.assign(line.substr(start, end - start));
        const char* rest = nullptr;
        platform::StrToDouble(token.c_str(), &rest);
        // Parsing that stops at the first character found no number. Text after a number is not
        // checked here.
        if (rest == token.c_str()) return false;
        any = true;
        at = end;
    }
    return any;
}

int IsNumberLine(const MyString& line) { return IsNumberLine(platform::WideToUtf8(line.Text())) ? 1 : 0; }
