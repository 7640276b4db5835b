// The generic forms of the methods' settings: every form walks the rows that
// the method's classes declare (MethodSettings.h). Every form stores what it
// reads; only a run refuses settings that would never advance.

#include "engine/MethodSettings.h"

#include <algorithm>
#include <cwchar>
#include <istream>
#include <ostream>
#include <string>

#include "engine/IntegrationMethod.h"
#include "engine/RunSpecText.h"
#include "foundation/ToolSettings.h"
#include "foundation/XMLFunctions.h"
#include "platform/format.h"

namespace {

bool IsInteger(const MethodSetting& row) {
    return row.kind != MethodSettingKind::Double;
}

double ValueOf(IntegrationMethod& method, const MethodSetting& row) {
    return IsInteger(row) ? static_cast<double>(*row.integer(method)) : *row.number(method);
}

// Stores a double read for a double row (through the row's store when it
// has one).
void StoreNumber(IntegrationMethod& method, const MethodSetting& row, double value) {
    if (row.store)
        row.store(method, value);
    else
        *row.number(method) = value;
}

std::string Narrow(const MyString& text) {
    std::string narrow;
    for (const wchar_t* c = text.GetString(); c && *c; ++c)
        narrow += static_cast<char>(*c);
    return narrow;
}

void AddLine(MyArray<MyString*>& lines, MyString* line) {
    if (lines.Add(line) < 0) delete line;
}

std::wstring ScriptText(double value) {
    return platform::FormatW(L"%.15lg", value);
}

// The scripting value: a value with a use flag reads 0 while the flag is off.
double ScriptValue(IntegrationMethod& method, const MethodSetting& row) {
    if (row.useFlag && *row.useFlag(method) != 1) return 0.0;
    return ValueOf(method, row);
}

} // namespace

MethodSettingRows IntegrationMethod::SettingRows() const {
    MethodSettingRows rows;
    CollectSettings(rows);
    return rows;
}

// ---- Old line-per-key form ----

int IntegrationMethod::ReadRunSpecLine(const char* line) {
    const std::string word = RunSpecKey(line);
    if (word.empty()) return 0;
    int matched = 0;
    for (const MethodSetting* row : SettingRows()) {
        if (!row->lineKey || word != row->lineKey) continue;
        matched = 1;
        RunSpecScanner scan(line);
        std::string key;
        scan.Word(key);
        if (row->lineFlag) {
            int flag = 0;
            double value = 0.0;
            if (scan.Int(flag) && scan.Double(value)) {
                *row->lineFlag(*this) = flag;
                StoreNumber(*this, *row, value);
            }
        } else {
            double value = 0.0;
            if (scan.Double(value)) StoreNumber(*this, *row, value);
        }
    }
    return matched;
}

// ---- Text form ----

int IntegrationMethod::WriteSettings(std::ostream& out) {
    const MethodSettingRows rows = SettingRows();
    if (rows.empty()) return 1;
    const std::string key = Narrow(keyName);
    if (keyedSettings) out << key << kRunSpecLineEnd;
    for (const MethodSetting* row : rows) {
        if (row->text != MethodSettingText::Value) continue;
        if (IsInteger(*row))
            WriteRunSpecValue(out, static_cast<int>(*row->integer(*this)));
        else
            WriteRunSpecValue(out, *row->number(*this));
    }
    if (!keyedSettings) return 1;
    out << kRunSpecLineEnd;
    bool keyLines = false;
    for (const MethodSetting* row : rows) {
        if (row->text != MethodSettingText::KeyLine) continue;
        out << row->textKey << '\t';
        if (IsInteger(*row))
            out << *row->integer(*this);
        else
            out << *row->number(*this);
        out << kRunSpecLineEnd;
        keyLines = true;
    }
    if (keyLines) out << "End" << key << kRunSpecLineEnd;
    return 1;
}

int IntegrationMethod::ReadSettings(std::istream& in) {
    const MethodSettingRows rows = SettingRows();
    bool keyLines = false;
    for (const MethodSetting* row : rows) {
        if (row->text == MethodSettingText::KeyLine) keyLines = true;
        if (row->text != MethodSettingText::Value) continue;
        if (IsInteger(*row)) {
            int value = *row->integer(*this);
            if (ReadRunSpecInt(in, value)) *row->integer(*this) = value;
        } else {
            double value = *row->number(*this);
            if (ReadRunSpecDouble(in, value)) StoreNumber(*this, *row, value);
        }
    }
    if (!keyLines) return 1;
    // The rest of the values line, then key lines until the first line that
    // is not one (normally the end key).
    std::string line;
    std::getline(in, line);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.find_first_not_of(" \t") == std::string::npos) std::getline(in, line);
    for (int guard = 0; guard < 64 && in; ++guard) {
        if (line.size() > 2047) line.resize(2047);
        RunSpecScanner scan(line.c_str());
        std::string key;
        if (!scan.Word(key, 2047)) break;
        const auto found = std::find_if(rows.begin(), rows.end(), [&key](const MethodSetting* row) {
            return row->text == MethodSettingText::KeyLine && key == row->textKey;
        });
        if (found == rows.end()) break;
        const MethodSetting& row = **found;
        if (IsInteger(row)) {
            int value = 0;
            if (!scan.Int(value)) break;
            *row.integer(*this) = value;
        } else {
            double value = 0.0;
            if (!scan.Double(value)) break;
            StoreNumber(*this, row, value);
        }
        if (!std::getline(in, line)) break;
    }
    return 1;
}

// ---- XML form ----

int IntegrationMethod::WriteProperties(MyString& text, int depth) {
    for (const MethodSetting* row : SettingRows()) {
        if (!row->xmlName) continue;
        if (row->xmlPresence && *row->xmlPresence(*this) == 0) continue;
        if (row->xmlOmitAbsent && ValueOf(*this, *row) == row->absentValue) continue;
        switch (row->kind) {
        case MethodSettingKind::Double:
            AppendXmlDoubleElement(text, row->xmlName, *row->number(*this), depth);
            break;
        case MethodSettingKind::Flag:
            AppendXmlBoolIntElement(text, row->xmlName, *row->integer(*this), depth);
            break;
        case MethodSettingKind::Int:
            AppendXmlIntElement(text, row->xmlName, *row->integer(*this), depth);
            break;
        }
    }
    return 1;
}

int IntegrationMethod::ReadProperties(const XMLSection* section) {
    for (const MethodSetting* row : SettingRows()) {
        if (!row->xmlName) continue;
        if (row->resetWhenAbsent) {
            if (IsInteger(*row))
                *row->integer(*this) = static_cast<int32_t>(row->absentValue);
            else
                *row->number(*this) = row->absentValue;
        }
        bool found = false;
        if (row->kind == MethodSettingKind::Double) {
            double value = *row->number(*this);
            found = GetXmlChildDouble(section, row->xmlName, value) != 0;
            if (found) StoreNumber(*this, *row, value);
        } else {
            int value = *row->integer(*this);
            found = (row->kind == MethodSettingKind::Flag ? GetXmlChildBoolInt(section, row->xmlName, value)
                                                          : GetXmlChildInt(section, row->xmlName, value)) != 0;
            if (found) *row->integer(*this) = value;
        }
        if (row->xmlPresence) *row->xmlPresence(*this) = found ? 1 : 0;
    }
    return 1;
}

// ---- Report ----

void IntegrationMethod::WriteReport(MyArray<MyString*>& lines) {
    const MethodSettingRows rows = SettingRows();
    if (rows.empty()) return;
    if (keyedSettings) AddLine(lines, new MyString(keyName.GetString()));
    for (const MethodSetting* row : rows) {
        if (!row->reportFormat) continue;
        if (row->reportWhen && *row->reportWhen(*this) != 1) continue;
        if (row->reportHeading) AddLine(lines, new MyString(row->reportHeading));
        MyString* line = new MyString;
        if (row->kind == MethodSettingKind::Flag)
            line->Format(row->reportFormat, *row->integer(*this) == 1 ? L"TRUE" : L"FALSE");
        else if (IsInteger(*row))
            line->Format(row->reportFormat, static_cast<int>(*row->integer(*this)));
        else
            line->Format(row->reportFormat, *row->number(*this));
        AddLine(lines, line);
    }
}

// ---- Scripting ----

int IntegrationMethod::ListSettings(ToolSettings* group) {
    MethodSettingRows rows = SettingRows();
    if (rows.empty()) return 0;
    ToolSettings* own = keyedSettings ? CreateSettingsGroup(group) : group;
    if (!own) return 0;
    std::stable_sort(rows.begin(), rows.end(),
                     [](const MethodSetting* a, const MethodSetting* b) { return a->scriptOrder < b->scriptOrder; });
    for (const MethodSetting* row : rows) {
        if (!row->scriptName) continue;
        ToolSetting* setting =
            own->AddToolSetting(row->scriptName, ScriptText(ScriptValue(*this, *row)).c_str(), L"double");
        if (setting && row->lowerBound) setting->AddProperty(L"lowerbound", row->lowerBound);
    }
    return 1;
}

int IntegrationMethod::GetOrSetSetting(const MyString& name, MyString& value) {
    if (!name.GetString()) return 0;
    for (const MethodSetting* row : SettingRows()) {
        if (!row->scriptName || std::wcscmp(name.GetString(), row->scriptName) != 0) continue;
        if (value.IsEmpty()) {
            value.AssignWide(ScriptText(ScriptValue(*this, *row)).c_str());
            return 1;
        }
        double read = ValueOf(*this, *row);
        if (ReadSettingText(value.GetString(), read)) {
            if (IsInteger(*row))
                *row->integer(*this) = static_cast<int32_t>(read);
            else
                StoreNumber(*this, *row, read);
            if (row->useFlag) *row->useFlag(*this) = read != 0.0 ? 1 : 0;
        }
        return 1;
    }
    return unknownSettingAnswer;
}
