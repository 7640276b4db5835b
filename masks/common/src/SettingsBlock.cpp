// The settings block's comment around the key lines.

#include "masks/SettingsBlock.h"

#include <cstring>

namespace masks {

void AppendSettingsBlock(MyString& text, const std::string& keyLines) {
    text.AppendWide(L"/*\n");
    text.Append(MyString(keyLines.c_str(), 1));
    text.AppendWide(L"DescriptionEnd\n");
    text.AppendWide(L"*/\n");
}

namespace {

// Moves the text past its next line: false at the end of the text or at a
// line over the limit where such a line ends the reading. `empty` tells
// whether the line was empty (its carriage return left out where the limits
// drop it).
bool SkipBlockLine(const char*& text, const SettingLineLimits& limits, bool& empty) {
    if (!*text && !limits.cutLongLines) return false;
    const char* feed = std::strchr(text, '\n');
    const size_t length = feed ? static_cast<size_t>(feed - text) : std::strlen(text);
    if (length > limits.maxLine && !limits.cutLongLines) return false;
    empty = length == 0 || (length == 1 && limits.dropCarriageReturn && text[0] == '\r');
    text = feed ? feed + 1 : text + length;
    return true;
}

}  // namespace

bool SkipSettingsBlockOpening(const char*& text, const SettingLineLimits& limits) {
    bool empty = false;
    if (!SkipBlockLine(text, limits, empty)) return false;
    const char* second = text;
    if (!SkipBlockLine(text, limits, empty)) return false;
    if (!empty) text = second;
    return true;
}

}  // namespace masks
