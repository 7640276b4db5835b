// Reading and writing the text form of run specifications.

#include "engine/RunSpecText.h"

#include <climits>
#include <istream>
#include <locale>
#include <ostream>
#include <sstream>

#include "platform/format.h"

namespace {

bool IsSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

const char* SkipSpace(const char* p) {
    while (IsSpace(*p)) ++p;
    return p;
}

// "%d": optional sign, at least one decimal digit; the end of the number in
// `end`. Values beyond the int range clamp.
bool ScanInt(const char* text, int& value, const char*& end) {
    const char* p = SkipSpace(text);
    bool negative = false;
    if (*p == '+' || *p == '-') negative = *p++ == '-';
    if (*p < '0' || *p > '9') return false;
    long long magnitude = 0;
    for (; *p >= '0' && *p <= '9'; ++p) {
        if (magnitude <= static_cast<long long>(INT_MAX) + 1) magnitude = magnitude * 10 + (*p - '0');
    }
    long long signedValue = negative ? -magnitude : magnitude;
    if (signedValue > INT_MAX) signedValue = INT_MAX;
    if (signedValue < INT_MIN) signedValue = INT_MIN;
    value = static_cast<int>(signedValue);
    end = p;
    return true;
}

} // namespace

bool RunSpecScanner::Word(std::string& word, size_t maxLength) {
    const char* p = SkipSpace(position);
    const char* start = p;
    while (*p && !IsSpace(*p) && static_cast<size_t>(p - start) < maxLength) ++p;
    if (p == start) return false;
    word.assign(start, p);
    position = p;
    return true;
}

bool RunSpecScanner::Int(int& value) {
    const char* end = nullptr;
    if (!ScanInt(position, value, end)) return false;
    position = end;
    return true;
}

bool RunSpecScanner::Double(double& value) {
    const char* p = SkipSpace(position);
    const char* end = p;
    const double read = platform::StrToDouble(p, &end);
    if (end == p) return false;
    value = read;
    position = end;
    return true;
}

std::string RunSpecKey(const char* line) {
    std::string key;
    RunSpecScanner(line).Word(key);
    return key;
}

bool ReadRunSpecDouble(std::istream& in, double& value) {
    std::string word;
    if (!(in >> word)) return false;
    return RunSpecScanner(word.c_str()).Double(value);
}

bool ReadRunSpecInt(std::istream& in, int& value) {
    std::string word;
    if (!(in >> word)) return false;
    return RunSpecScanner(word.c_str()).Int(value);
}

// The stream's number format (precision, flags, width) in the C locale,
// whatever locale the stream carries.
template <class T> void WriteInCLocale(std::ostream& out, T value) {
    std::ostringstream text;
    text.imbue(std::locale::classic());
    text.copyfmt(out);
    text.imbue(std::locale::classic());
    text << value;
    out << '\t' << text.str();
}

void WriteRunSpecValue(std::ostream& out, double value) {
    WriteInCLocale(out, value);
}

void WriteRunSpecValue(std::ostream& out, int value) {
    WriteInCLocale(out, value);
}

bool ReadSettingText(const wchar_t* text, double& value) {
    if (!text) return false;
    const wchar_t* p = text;
    while (*p == L' ' || (*p >= L'\t' && *p <= L'\r')) ++p;
    const wchar_t* end = p;
    const double read = platform::StrToDouble(p, &end);
    if (end == p) return false;
    value = read;
    return true;
}
