// Text forms of scalar data.
#include "ValueText.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <string>

#include "foundation/XMLTree.h"
#include "platform/format.h"
#include "platform/text.h"
#include "xmlrpc/XRLFunctions.h"

namespace xrl_text {

namespace {

// Tests for the six ASCII white space characters only, so a no-break space counts as content and
// makes the parsers refuse the text.
bool IsSpace(wchar_t c) { return c == L' ' || c == L'\t' || c == L'\n' || c == L'\r' || c == L'\v' || c == L'\f'; }

// Number of NestingGuard objects alive on this thread; readers on other threads do not add to it.
thread_local int nestingDepth = 0;

// Reads a fixed number of digits at a position.
bool Digits(const wxString& text, size_t at, int count, int* value) {
    // Checked before any indexing, so callers may pass a position at or past the end and get
    // false.
    if (at + count > text.length()) return false;
    int v = 0;
    for (int i = 0; i < count; ++i) {
        wchar_t c = text[at + i];
        if (c < L'0' || c > L'9') return false;
        v = v * 10 + (c - L'0');
    }
    *value = v;
    return true;
}

}  // namespace

namespace {

// Shared by the wide and the byte overloads. White space may lead but not trail: " -12" gives -12,
// "12 " is refused. The output is written only on success.
template <class View>
bool ParseIntegerIn(View text, long long* value) {
    size_t i = 0;
    const size_t n = text.size();
    while (i < n && IsSpace((wchar_t)text[i])) ++i;
    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    if (i >= n) return false;
    unsigned long long magnitude = 0;
    for (; i < n; ++i) {
        const auto c = text[i];
        if (c < '0' || c > '9') return false;
        // Keeps the next step from wrapping: the largest magnitude let through is
        // 922337203685477581, and ten times that plus 9 still fits in 64 unsigned bits. The exact
        // limit is tested after the digit is added.
        if (magnitude > (unsigned long long)INT64_MAX / 10 + 1) return false;
        magnitude = magnitude * 10 + (unsigned)(c - '0');
        if (magnitude > (unsigned long long)INT64_MAX + 1) return false;
    }
    // The magnitude 9223372036854775808 is valid only with a minus sign, where it is the lowest
    // 64-bit value; negating it while unsigned avoids signed overflow.
    if (!negative && magnitude > (unsigned long long)INT64_MAX) return false;
    *value = negative ? (long long)(0 - magnitude) : (long long)magnitude;
    return true;
}

template <class View>
bool ParseDoubleIn(View text, double* value) {
    std::string narrow;
    narrow.reserve(text.size());
    size_t i = 0;
    while (i < text.size() && IsSpace((wchar_t)text[i])) ++i;
    // from_chars takes a leading minus but no plus, so one plus is dropped here.
    if (i < text.size() && text[i] == '+') ++i;
    for (; i < text.size(); ++i) {
        const auto c = text[i];
        // Bytes of multi-byte UTF-8 characters are negative where char is signed and above 0x7F
        // where it is not; both tests are needed to refuse them.
        if (c <= 0 || c > 0x7F) return false;
        narrow += (char)c;
    }
    if (narrow.empty() || narrow[0] == '+') return false;
    double result = 0;
    auto [end, error] = std::from_chars(narrow.data(), narrow.data() + narrow.size(), result);
    // The number must use up the whole text: "1.5x" stops at the x and fails, and "1e999" fails as
    // out of range.
    if (error != std::errc() || end != narrow.data() + narrow.size()) return false;
    *value = result;
    return true;
}

// Borrows the string's characters, so the string must outlive the view.
std::wstring_view View(const wxString& text) { return std::wstring_view(text.wc_str(), text.length()); }

}  // namespace

bool ParseInteger(const wxString& text, long long* value) { return ParseIntegerIn(View(text), value); }
bool ParseInteger(std::string_view text, long long* value) { return ParseIntegerIn(text, value); }
bool ParseDouble(const wxString& text, double* value) { return ParseDoubleIn(View(text), value); }
bool ParseDouble(std::string_view text, double* value) { return ParseDoubleIn(text, value); }

void AppendDouble(std::string& out, double value) {
    out += platform::FormatRoundTrip(value);
}

wxString FormatDouble(double value) {
    std::string text;
    AppendDouble(text, value);
    // Widens char by char, which is right only for ASCII text.
    return wxString(std::wstring(text.begin(), text.end()));
}

wxString FormatDateTime(const wxDateTime& value) {
    wxDateTime::Tm tm = value.GetTm(wxDateTime::Local);
    // Months count from zero in wxDateTime, hence the added one.
    return wxString(platform::FormatW(L"%04d-%02d-%02dT%02d:%02d:%02d", tm.year, (int)tm.mon + 1, (int)tm.mday,
                                      (int)tm.hour, (int)tm.min, (int)tm.sec));
}

// Reads both 20240131T10:20:30 and 2024-01-31T10:20:30, as local time like FormatDateTime. The
// value is untouched on failure.
bool ParseDateTime(const wxString& text, wxDateTime* value) {
    int year, month, day, hour, minute, second;
    size_t at = 0;
    if (!Digits(text, 0, 4, &year)) return false;
    at = 4;
    // The first dash settles the form: a second one is then required, so 2024-0131 is refused.
    bool dashed = at < text.length() && text[at] == L'-';
    if (dashed) ++at;
    if (!Digits(text, at, 2, &month)) return false;
    at += 2;
    if (dashed) {
        if (at >= text.length() || text[at] != L'-') return false;
        ++at;
    }
    if (!Digits(text, at, 2, &day)) return false;
    at += 2;
    if (at >= text.length() || text[at] != L'T') return false;
    ++at;
    if (!Digits(text, at, 2, &hour) || at + 2 >= text.length() || text[at + 2] != L':') return false;
    at += 3;
    if (!Digits(text, at, 2, &minute) || at + 2 >= text.length() || text[at + 2] != L':') return false;
    at += 3;
    if (!Digits(text, at, 2, &second)) return false;
    if (month < 1 || month > 12 || day < 1 || hour > 23 || minute > 59 || second > 59) return false;
    // Needs the month already checked. Refuses 29 February in 2023 but takes it in 2024.
    if (day > wxDateTime::GetNumberOfDays(wxDateTime::Month(month - 1), year)) return false;
    wxDateTime result(wxDateTime::wxDateTime_t(day), wxDateTime::Month(month - 1), year, wxDateTime::wxDateTime_t(hour),
                      wxDateTime::wxDateTime_t(minute), wxDateTime::wxDateTime_t(second));
    if (!result.IsValid()) return false;
    *value = result;
    return true;
}

// Gives false when text other than white space stands between the elements; the list may then be
// partly filled. A null node gives true and an empty list.
bool ElementChildren(const XMLSection* node, std::vector<XMLSection*>* children) {
    children->clear();
    for (int i = 0; node && i < node->GetEntityCount(); ++i) {
        XMLEntity* child = node->GetEntity(i);
        if (child->IsSection()) {
            children->push_back(static_cast<XMLSection*>(child));
            continue;
        }
        for (const wchar_t* c = static_cast<XMLText*>(child)->GetText(); *c; ++c) {
            if (!IsSpace(*c)) return false;
        }
    }
    return true;
}

NestingGuard::NestingGuard(const wchar_t* reader) {
    // Counted even when entry is refused, because the destructor always subtracts one. With a
    // limit of 2, the third nested guard is refused and logged.
    ++nestingDepth;
    entered_ = nestingDepth <= XRLFunctions::GetMaxNestingDepth();
    if (!entered_) {
        XRLFunctions::xrlLog(XRL_LOG_ERROR, L"%s --> values are nested deeper than %i levels", reader,
                             XRLFunctions::GetMaxNestingDepth());
    }
}

NestingGuard::~NestingGuard() { --nestingDepth; }

}  // namespace xrl_text
