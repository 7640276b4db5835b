// Reading and writing the text form of run specifications.

#include "engine/RunSpecText.h"

#include <istream>
#include <ostream>

#include "foundation/SettingsText.h"

namespace {

bool IsSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

const char* SkipSpace(const char* p) {
    while (IsSpace(*p)) ++p;
    return p;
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
    return ParseSettingInt(position, value, &position);
}

bool RunSpecScanner::Double(double& value) {
    return ParseSettingDouble(position, value, &position);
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

void WriteRunSpecValue(std::ostream& out, double value) {
    out << '\t';
    WriteSettingNumber(out, value);
}

void WriteRunSpecValue(std::ostream& out, int value) {
    out << '\t';
    WriteSettingNumber(out, static_cast<long long>(value));
}

bool ReadSettingText(const wchar_t* text, double& value) {
    return ParseSettingDouble(text, value);
}
