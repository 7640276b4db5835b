// The text form of the settings tables: values in a row and key lines.

#include <cstring>
#include <istream>
#include <ostream>
#include <sstream>
#include <string>

#include "SettingsTable_impl.h"
#include "foundation/SettingsTable.h"
#include "platform/format.h"
#include "platform/text.h"

using namespace settings_impl;

namespace {

bool IsSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// The first word of a line (up to 255 characters) and where the rest starts.
std::string FirstWord(const char* line, const char*& rest) {
    const char* p = line ? line : "";
    while (IsSpace(*p)) ++p;
    const char* start = p;
    while (*p && !IsSpace(*p) && p - start < 255) ++p;
    rest = p;
    return std::string(start, p);
}

// A number in the stream's format (C locale), or with the style's digits; a
// double asked for with 15 digits or more is written in the shortest form
// that reads back as the same double.
void WriteNumber(std::ostream& out, const SettingRow& row, double value, int precision) {
    if (IsInteger(row)) {
        if (IsUnsigned(row))
            WriteSettingNumber(out, static_cast<unsigned long long>(value));
        else
            WriteSettingNumber(out, static_cast<long long>(value));
    } else if (precision >= 15 && StorageOf(row) == SettingStorage::Double) {
        out << platform::FormatRoundTrip(value);
    } else if (precision >= 0) {
        out << platform::FormatA(("%." + std::to_string(precision) + "g").c_str(), value);
    } else {
        WriteSettingNumber(out, value);
    }
}

// The value as the text form writes it: a number, a choice's name, a string
// in double quotes (UTF-8).
void WriteValue(std::ostream& out, const SettingRow& row, void* owner, int precision) {
    std::wstring text;
    if (GetText(row, owner, text)) {
        out << '"' << platform::WideToUtf8(text) << '"';
        return;
    }
    const double value = GetSettingNumber(row, owner);
    if (const wchar_t* name = ChoiceName(row, value))
        out << platform::WideToUtf8(name);
    else
        WriteNumber(out, row, value, precision);
}

// Reads the value at the start of a text into the row's member: a string
// between the first two double quotes, else a number (with wholeWords, the
// first word, read whole). False (member unchanged) when it does not read.
bool ReadValue(const SettingRow& row, void* owner, const std::string& text, bool wholeWords = false) {
    if (IsString(row)) {
        const size_t open = text.find('"');
        const size_t close = open == std::string::npos ? open : text.find('"', open + 1);
        if (close == std::string::npos) return false;
        SetText(row, owner, platform::Utf8ToWide(text.substr(open + 1, close - open - 1)));
        return true;
    }
    double value = 0.0;
    if (wholeWords) {
        const char* rest = nullptr;
        if (!ParseNumber(row, platform::Utf8ToWide(FirstWord(text.c_str(), rest)), value, true)) return false;
    } else if (!ParseNumber(row, platform::Utf8ToWide(text), value)) {
        return false;
    }
    // A member this object does not have reads and stores nothing.
    if (!AddressOf(row, owner) && !row.store) return true;
    return Store(row, owner, value);
}

std::wstring Trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return std::wstring();
    const size_t last = text.find_last_not_of(" \t\r\n");
    return platform::Utf8ToWide(text.substr(first, last - first + 1));
}

} // namespace

void SettingsTableBase::WriteValues(void* owner, std::ostream& out, double version) const {
    for (const SettingRow* row : rows) {
        if (row->text != SettingText::Value || !InVersion(*row, version) || !Reaches(*row, owner)) continue;
        out << '\t';
        WriteValue(out, *row, owner, -1);
    }
}

void SettingsTableBase::ReadValues(void* owner, std::istream& in, double version,
                             std::vector<std::wstring>* errors) const {
    for (const SettingRow* row : rows) {
        if (row->text != SettingText::Value || !InVersion(*row, version)) continue;
        std::string word;
        if (!(in >> word)) return;
        if (!ReadValue(*row, owner, word) && errors) errors->push_back(BadValueMessage(*row, Trimmed(word)));
    }
}

void SettingsTableBase::WriteKeyLines(void* owner, std::ostream& out, double version,
                                const SettingTextStyle& style) const {
    for (const SettingRow* row : rows) {
        if (row->text != SettingText::KeyLine || !row->textKey || !InVersion(*row, version) ||
            !Reaches(*row, owner) || !WriteWanted(*row, owner))
            continue;
        if (row->textObject) {
            out << row->textKey << style.lineEnd;
            row->textObject.write(row->textObject.writeFunction, owner, out, version);
            continue;
        }
        out << row->textKey << style.keySeparator;
        WriteValue(out, *row, owner, style.precision);
        out << style.lineEnd;
    }
}

namespace {

// Whether a line's key is the row's key or its alias.
bool HasKey(const SettingRow& row, const std::string& key) {
    return key == row.textKey || (row.textAlias && key == row.textAlias);
}

// A key line of a row whose key the line has.
SettingLineResult ReadRowLine(const SettingRow& row, void* owner, const char* rest, std::wstring* error,
                              const SettingTextStyle& style) {
    if (ReadValue(row, owner, rest, style.wholeWords)) return SettingLineResult::Read;
    if (error) *error = row.textError ? std::wstring(row.textError) : TextBadValueMessage(row, Trimmed(rest));
    return SettingLineResult::Bad;
}

} // namespace

SettingLineResult SettingsTableBase::ReadKeyLine(void* owner, const char* line, double version,
                                                 std::wstring* error, const SettingTextStyle& style,
                                                 void* reader) const {
    const char* rest = nullptr;
    const std::string key = FirstWord(line, rest);
    if (key.empty()) return SettingLineResult::NotMine;
    for (const SettingRow* row : rows) {
        if (row->text != SettingText::KeyLine || !row->textKey || !HasKey(*row, key) || !InVersion(*row, version))
            continue;
        if (row->textObject) {
            if (reader && row->textObject.read(row->textObject.readFunction, owner, reader, version) > 0)
                return SettingLineResult::Read;
            if (error) *error = BadValueMessage(*row, L"");
            return SettingLineResult::Bad;
        }
        return ReadRowLine(*row, owner, rest, error, style);
    }
    return SettingLineResult::NotMine;
}

SettingLineResult SettingsTableBase::ReadKeyLineOf(const SettingRow& row, void* owner, const char* line,
                                                   std::wstring* error, const SettingTextStyle& style) const {
    const char* rest = nullptr;
    const std::string key = FirstWord(line, rest);
    if (key.empty() || row.text != SettingText::KeyLine || !row.textKey || !HasKey(row, key))
        return SettingLineResult::NotMine;
    return ReadRowLine(row, owner, rest, error, style);
}

SettingLineResult SettingsTableBase::ReadOldLine(void* owner, const char* line) const {
    const char* rest = nullptr;
    const std::string key = FirstWord(line, rest);
    if (key.empty()) return SettingLineResult::NotMine;
    SettingLineResult result = SettingLineResult::NotMine;
    for (const SettingRow* row : rows) {
        if (!row->lineKey || key != row->lineKey) continue;
        result = SettingLineResult::Read;
        if (row->lineFlag) {
            int flag = 0;
            double value = 0.0;
            const char* next = nullptr;
            if (ParseSettingInt(rest, flag, &next) && ParseSettingDouble(next, value)) {
                SettingRow flagRow;
                flagRow.value = row->lineFlag;
                SetSettingNumber(flagRow, owner, flag);
                Store(*row, owner, value);
            }
        } else {
            double value = 0.0;
            if (ParseSettingDouble(rest, value)) Store(*row, owner, value);
        }
    }
    return result;
}

size_t SettingsTableBase::ReadKeyLines(void* owner, const char*& text, const SettingLineLimits& limits,
                                       const SettingTextStyle& style) const {
    size_t read = 0;
    std::string line;
    while (text && *text) {
        const char* feed = std::strchr(text, '\n');
        const size_t length = feed ? static_cast<size_t>(feed - text) : std::strlen(text);
        const char* next = feed ? feed + 1 : text + length;
        if (length > limits.maxLine && !limits.cutLongLines) {
            text = next;
            break;
        }
        line.assign(text, length < limits.maxLine ? length : limits.maxLine);
        text = next;
        if (limits.dropCarriageReturn && !line.empty() && line.back() == '\r') line.pop_back();
        if (ReadKeyLine(owner, line.c_str(), kEverySettingsVersion, nullptr, style, nullptr) ==
            SettingLineResult::NotMine)
            break;
        ++read;
    }
    return read;
}
