// The stored forms of a breakpoint: a block of key lines in the text
// experiment, elements inside a "BreakPoint" element of the XML experiment.
// Both keep the compare value in the internal unit and the variables by
// name, bound again when read.

#include <cstring>
#include <istream>
#include <ostream>
#include <string>
#include <vector>

#include "foundation/SettingsTable.h"
#include "foundation/XMLTree.h"
#include "model/BreakPoint.h"
#include "model/Model.h"
#include "model/ModelLog.h"
#include "platform/text.h"

namespace {

const wchar_t* const kBreakConditionNames[] = {L"Lesser", L"LesserEqual", L"Equal",     L"BiggerEqual",
                                               L"Bigger", L"AfterCount",  L"NoCondition", nullptr};

bool IsBreakConditionCode(double v) { return v >= 0.0 && v <= 6.0; }

// The keys of both forms, in the order both are written. The text form
// keeps the condition as its number (a number outside 0 to 6 is refused,
// written as -1) and whether to break again; the XML form the condition's
// name (an unknown name reads as Equal, an unknown number is written as
// Equal) and whether to break once, which is the default when absent.
// "Active" other than 0 reads as 1.
const SettingsTable<CBreakPoint>& BreakPointSettings() {
    static const SettingRow rows[] = {
        {.value = SettingField<&CBreakPoint::breakVariableName>,
         .text = SettingText::KeyLine,
         .textKey = "BreakVariable",
         .xmlName = L"BreakVariable",
         .resetWhenAbsent = true},
        {.value = SettingField<&CBreakPoint::condition>,
         .text = SettingText::KeyLine,
         .textKey = "BreakCondition",
         .store = SettingStore([](CBreakPoint& b, double v) {
             if (!IsBreakConditionCode(v)) return false;
             b.condition = static_cast<int>(v);
             return true;
         }),
         .load = SettingLoad([](const CBreakPoint& b) { return IsBreakConditionCode(b.condition) ? b.condition : -1; })},
        {.value = SettingField<&CBreakPoint::condition>,
         .kind = SettingKind::Choice,
         .choices = kBreakConditionNames,
         .choicesMatchCase = true,
         .xmlName = L"BreakCondition",
         .resetWhenAbsent = true,
         .absentValue = CBreakPoint::Equal,
         .store = SettingStore([](CBreakPoint& b, double v) {
             if (!IsBreakConditionCode(v)) return false;
             b.condition = static_cast<int>(v);
             return true;
         }),
         .load = SettingLoad([](const CBreakPoint& b) {
             return IsBreakConditionCode(b.condition) ? b.condition : static_cast<int>(CBreakPoint::Equal);
         })},
        {.value = SettingField<&CBreakPoint::compareVariableName>,
         .text = SettingText::KeyLine,
         .textKey = "CompareVariable",
         .xmlName = L"CompareVariable"},
        {.value = SettingField<&CBreakPoint::compareValue>,
         .text = SettingText::KeyLine,
         .textKey = "CompareValue",
         .xmlName = L"CompareValue"},
        {.value = SettingField<&CBreakPoint::skipNumber>,
         .text = SettingText::KeyLine,
         .textKey = "SkipNumber",
         .xmlName = L"SkipNumber"},
        {.value = SettingField<&CBreakPoint::active>,
         .kind = SettingKind::Flag,
         .text = SettingText::KeyLine,
         .textKey = "Active",
         .xmlName = L"Active",
         .store = SettingStore([](CBreakPoint& b, double v) { b.active = v != 0.0 ? 1 : 0; })},
        {.value = SettingField<&CBreakPoint::breakWhen>,
         .text = SettingText::KeyLine,
         .textKey = "BreakWhen",
         .store = SettingStore([](CBreakPoint& b, double v) { b.breakWhen = v != 0.0 ? 1 : 0; }),
         .load = SettingLoad([](const CBreakPoint& b) { return b.breakWhen != 0 ? 1 : 0; })},
        {.value = SettingField<&CBreakPoint::breakWhen>,
         .kind = SettingKind::Flag,
         .xmlName = L"BreakOnce",
         .resetWhenAbsent = true,
         .absentValue = 1,
         .store = SettingStore([](CBreakPoint& b, double v) { b.breakWhen = v != 0.0 ? 0 : 1; }),
         .load = SettingLoad([](const CBreakPoint& b) { return b.breakWhen == 0 ? 1 : 0; })},
    };
    static const SettingsTable<CBreakPoint> table(rows);
    return table;
}

constexpr const char kEndBreakPoint[] = "EndBreakPoint";

// The first word of a line (white space skipped).
std::string BreakPointLineKey(const std::string& line) {
    const size_t start = line.find_first_not_of(" \t\r\n\v\f");
    if (start == std::string::npos) return std::string();
    const size_t end = line.find_first_of(" \t\r\n\v\f", start);
    return line.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

// A name read from its line, cut to the bytes it had there: bytes that are
// not UTF-8 come back as replacement characters of three bytes each, which
// would make the line the name is written on longer than a line may be.
std::wstring BreakPointNameWithin(std::wstring name, size_t bytes) {
    size_t used = 0;
    for (size_t i = 0; i < name.size(); ++i) {
        const unsigned c = static_cast<unsigned>(name[i]);
        used += c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
        if (used > bytes) {
            name.resize(i);
            break;
        }
    }
    return name;
}

// One line of a text block, where it started, and whether it was longer
// than a line may be (then its text is not kept).
struct BreakPointLine {
    std::string text;
    bool tooLong = false;
    std::streampos start = -1;
};

// Reads the next line (LF or CR LF). False at the end of the stream, and
// before a "[" title line, which belongs to the next section and is left
// unread.
bool ReadBreakPointLine(std::istream& in, BreakPointLine& line) {
    line.text.clear();
    line.tooLong = false;
    if (!in.good() || in.peek() == std::char_traits<char>::eof() || in.peek() == '[') return false;
    line.start = in.tellg();
    char c = 0;
    while (in.get(c) && c != '\n') {
        if (line.tooLong) continue;
        if (line.text.size() >= CBreakPoint::kTextLineLimit + 1) {
            line.tooLong = true;
            line.text.clear();
            continue;
        }
        line.text.push_back(c);
    }
    if (!line.text.empty() && line.text.back() == '\r') line.text.pop_back();
    if (line.text.size() > CBreakPoint::kTextLineLimit) {
        line.tooLong = true;
        line.text.clear();
    }
    return true;
}

// Names the values that did not read in the model's log, as errors.
void LogUnread(Model* model, const std::vector<std::wstring>& errors) {
    for (const std::wstring& error : errors)
        if (model) model->GetLog().LogError(error.c_str());
}

// Leaves a line read for the next reader, where the stream can go back.
void PutBackBreakPointLine(std::istream& in, const BreakPointLine& line) {
    if (line.start == std::streampos(-1)) return;
    in.clear();
    in.seekg(line.start);
}

}  // namespace

void CBreakPoint::WriteText(std::ostream& out) {
    BreakPointSettings().WriteKeyLines(*this, out);
    out << kEndBreakPoint << "\r\n";
}

int CBreakPoint::ReadText(std::istream& in) {
    BreakPointLine line;
    if (!ReadBreakPointLine(in, line)) return 0;
    // The end of the line that held the count.
    if (!line.tooLong && line.text.empty() && !ReadBreakPointLine(in, line)) return 0;
    bool anyRead = false;
    while (!line.tooLong) {
        // A block that lost its end: the next block is left whole.
        if (anyRead && BreakPointLineKey(line.text) == "BreakVariable") {
            PutBackBreakPointLine(in, line);
            return 0;
        }
        if (!ReadTextLine(line.text.c_str())) {
            if (line.text == kEndBreakPoint) return 1;
            break;
        }
        anyRead = true;
        if (!ReadBreakPointLine(in, line)) return 0;
    }
    // A line that does not read: the rest of this block is passed over, so
    // that the next breakpoint starts at its own first line.
    if (!line.tooLong && BreakPointLineKey(line.text) == kEndBreakPoint) return 0;
    while (ReadBreakPointLine(in, line)) {
        if (line.tooLong) continue;
        const std::string key = BreakPointLineKey(line.text);
        if (key == kEndBreakPoint) return 0;
        if (key == "BreakVariable") {
            PutBackBreakPointLine(in, line);
            return 0;
        }
    }
    return 0;
}

int CBreakPoint::ReadTextLine(const char* line) {
    if (!line || std::strlen(line) > kTextLineLimit) return 0;
    const std::string text(line);
    const std::string key = BreakPointLineKey(text);
    if (key.empty()) return 0;
    if (key == "BreakVariable" || key == "CompareVariable") {
        // The name lies between the first and the last double quote.
        // A line without two of them changes nothing and is logged.
        const size_t open = text.find('"');
        const size_t close = text.rfind('"');
        if (open == std::string::npos || close == open) {
            const size_t first = text.find_first_not_of(" \t\r\n\v\f", text.find(key) + key.size());
            const size_t last = text.find_last_not_of(" \t\r\n\v\f");
            const std::string value = first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
            LogUnread(model, {SettingValueError(platform::Utf8ToWide(key), platform::Utf8ToWide(value))});
            return 1;
        }
        const MyString name(BreakPointNameWithin(platform::Utf8ToWide(text.substr(open + 1, close - open - 1)),
                                                 close - open - 1)
                                .c_str());
        if (key == "BreakVariable") {
            breakVariableName.Assign(name);
            breakVariable = BindVariable(breakVariableName, breakRow, breakColumn);
        } else {
            compareVariableName.Assign(name);
            compareVariable = BindVariable(compareVariableName, compareRow, compareColumn);
        }
        return 1;
    }
    return BreakPointSettings().ReadKeyLine(*this, line) == SettingLineResult::Read ? 1 : 0;
}

void CBreakPoint::WriteXML(MyString& out, int& depth) { BreakPointSettings().WriteXml(*this, out, depth); }

int CBreakPoint::ReadXML(const XMLSection* section) {
    if (!section) return 0;
    condition = Equal;
    // A value that does not read keeps its setting and is logged.
    std::vector<std::wstring> errors;
    BreakPointSettings().ReadXml(*this, section, kEverySettingsVersion, &errors);
    LogUnread(model, errors);
    breakVariable = BindVariable(breakVariableName, breakRow, breakColumn);
    compareVariable = BindVariable(compareVariableName, compareRow, compareColumn);
    return 1;
}
