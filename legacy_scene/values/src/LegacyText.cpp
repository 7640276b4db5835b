// The line stream of the older scene's text form.
#include "legacy_scene/LegacyText.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>

#include "platform/format.h"

void LegacyTextWriter::WriteLine(const std::string& line) {
    text += line;
    text += "\r\n";
}

void LegacyTextWriter::WriteKeyFloat(const char* keyword, double value) {
    WriteLine(std::string(keyword) + "\t" + FormatLegacyFloat(value));
}

void LegacyTextWriter::WriteKeyInt(const char* keyword, int value) {
    WriteLine(std::string(keyword) + "\t" + std::to_string(value));
}

std::string FormatLegacyFloat(double value) { return platform::FormatA("%g", value); }

int LegacyTextReader::ReadLine(std::string& line) {
    line.clear();
    if (failed) return 0;
    if (position >= text.size()) {
        failed = 1;
        return 0;
    }
    size_t end = text.find('\n', position);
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

bool IsBlank(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

}  // namespace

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
    if (v > INT_MAX) v = INT_MAX;
    if (v < INT_MIN) v = INT_MIN;
    value = static_cast<int>(v);
    return 1;
}
