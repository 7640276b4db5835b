// The settings tables: reaching members, the report and the scripting
// settings. The text form is in SettingsTableText.cpp, the XML form in
// SettingsTableXml.cpp.

#include "foundation/SettingsTable.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <cwchar>
#include <stdexcept>

#include "SettingsTable_impl.h"
#include "foundation/ToolSettings.h"
#include "foundation/XMLValueProblems.h"
#include "platform/format.h"
#include "platform/text.h"

namespace settings_impl {

namespace {

template <class T> double Load(const void* address) {
    T value;
    std::memcpy(&value, address, sizeof value);
    return static_cast<double>(value);
}

// A number into an integer of type T: clamped to its range, not a number
// refused.
template <class T> bool Put(void* address, double value) {
    if (std::isnan(value)) return false;
    constexpr double low = static_cast<double>(std::numeric_limits<T>::lowest());
    constexpr double high = static_cast<double>(std::numeric_limits<T>::max());
    T stored;
    if (value <= low)
        stored = std::numeric_limits<T>::lowest();
    else if (value >= high)
        stored = std::numeric_limits<T>::max();
    else
        stored = static_cast<T>(value);
    std::memcpy(address, &stored, sizeof stored);
    return true;
}

} // namespace

SettingStorage StorageOf(const SettingRow& row) {
    return row.value ? row.value.storage : row.load.storage;
}

bool IsString(const SettingRow& row) {
    return StorageOf(row) == SettingStorage::String || StorageOf(row) == SettingStorage::WideChars;
}

bool IsInteger(const SettingRow& row) {
    switch (StorageOf(row)) {
    case SettingStorage::None:
    case SettingStorage::Double:
    case SettingStorage::Float:
    case SettingStorage::String:
    case SettingStorage::WideChars:
        return false;
    default:
        return true;
    }
}

bool IsUnsigned(const SettingRow& row) {
    switch (StorageOf(row)) {
    case SettingStorage::UInt8:
    case SettingStorage::UInt16:
    case SettingStorage::UInt32:
    case SettingStorage::UInt64:
        return true;
    default:
        return false;
    }
}

void* AddressOf(const SettingRow& row, void* owner) {
    return row.value.At(owner);
}

bool Reaches(const SettingRow& row, void* owner) {
    return row.value ? AddressOf(row, owner) != nullptr : (row.load || row.object || row.textObject) && owner;
}

bool GetText(const SettingRow& row, void* owner, std::wstring& text) {
    if (!IsString(row)) return false;
    void* address = AddressOf(row, owner);
    if (!address) return false;
    if (row.value.storage == SettingStorage::String) {
        const MyString* member = static_cast<const MyString*>(address);
        text = member->GetString() ? member->GetString() : L"";
    } else {
        const wchar_t* chars = static_cast<const wchar_t*>(address);
        text.assign(chars, wcsnlen(chars, row.value.capacity));
    }
    return true;
}

bool SetText(const SettingRow& row, void* owner, const std::wstring& text) {
    if (!IsString(row)) return false;
    void* address = AddressOf(row, owner);
    if (!address) return false;
    if (row.value.storage == SettingStorage::String) {
        static_cast<MyString*>(address)->AssignWide(text.c_str());
    } else if (row.value.capacity > 0) {
        // Up to the first null, cut to what the array holds with its end.
        wchar_t* chars = static_cast<wchar_t*>(address);
        size_t length = std::wcslen(text.c_str());
        if (length > row.value.capacity - 1) length = row.value.capacity - 1;
        std::wmemcpy(chars, text.c_str(), length);
        chars[length] = L'\0';
    }
    return true;
}

const wchar_t* ChoiceName(const SettingRow& row, double value) {
    if (row.kind != SettingKind::Choice || !row.choices) return nullptr;
    if (value >= 0.0)
        for (size_t i = 0; row.choices[i]; ++i)
            if (static_cast<double>(i) == value) return row.choices[i];
    return row.choiceUnknown;
}

namespace {

bool OnlySpaceFrom(const char* p) {
    while (*p == ' ' || (*p >= '\t' && *p <= '\r')) ++p;
    return *p == '\0';
}

} // namespace

bool ParseNumber(const SettingRow& row, const std::wstring& text, double& value, bool whole) {
    if (row.kind == SettingKind::Choice && row.choices) {
        size_t first = text.find_first_not_of(L" \t\r\n");
        size_t last = text.find_last_not_of(L" \t\r\n");
        // By name only: the first word is the name.
        if (row.choicesByNameOnly) {
            constexpr const wchar_t* kWordEnds = L" \t\n\v\f\r";
            first = text.find_first_not_of(kWordEnds);
            const size_t end = first == std::wstring::npos ? first : text.find_first_of(kWordEnds, first);
            last = end == std::wstring::npos ? text.size() - 1 : end - 1;
        }
        if (first != std::wstring::npos) {
            const std::wstring word = text.substr(first, last - first + 1);
            for (size_t i = 0; row.choices[i]; ++i) {
                if (row.choicesMatchCase ? word == row.choices[i] : platform::EqualsNoCase(word, row.choices[i])) {
                    value = static_cast<double>(i);
                    return true;
                }
            }
        }
        // A name that matches none is no number either.
        if (row.choicesByNameOnly) return false;
    }
    const std::string narrow = platform::WideToUtf8(text);
    const char* end = nullptr;
    double read = 0.0;
    if (IsInteger(row)) {
        if (IsUnsigned(row)) {
            unsigned int number = 0;
            if (!ParseSettingUnsigned(narrow.c_str(), number, &end)) return false;
            read = number;
        } else {
            int number = 0;
            if (!ParseSettingInt(narrow.c_str(), number, &end)) return false;
            read = number;
        }
    } else if (!ParseSettingDouble(narrow.c_str(), read, &end)) {
        return false;
    }
    if (whole && !OnlySpaceFrom(end)) return false;
    value = read;
    return true;
}

bool Store(const SettingRow& row, void* owner, double value) {
    return SetSettingNumber(row, owner, value);
}

std::wstring NameOf(const SettingRow& row) {
    if (row.xmlName) return row.xmlName;
    if (row.textKey) return platform::Utf8ToWide(row.textKey);
    if (row.scriptName) return row.scriptName;
    if (row.lineKey) return platform::Utf8ToWide(row.lineKey);
    return L"?";
}

std::wstring BadValueMessage(const SettingRow& row, const std::wstring& text) {
    return SettingValueError(NameOf(row), text);
}

std::wstring TextBadValueMessage(const SettingRow& row, const std::wstring& text) {
    return row.textKey ? SettingValueError(platform::Utf8ToWide(row.textKey), text) : BadValueMessage(row, text);
}

std::wstring XmlBadValueMessage(const SettingRow& row, const std::wstring& text) {
    if (!row.textError) return BadValueMessage(row, text);
    return std::wstring(row.textError) + L": cannot read \"" + text + L"\" as the value of " + NameOf(row);
}

} // namespace settings_impl

using namespace settings_impl;

std::wstring SettingValueError(const std::wstring& name, const std::wstring& text) {
    return XmlValueProblems::Message(name, text);
}

double GetSettingNumber(const SettingRow& row, void* owner) {
    if (row.load) return owner ? row.load.Load(owner) : 0.0;
    const void* address = AddressOf(row, owner);
    if (!address) return 0.0;
    switch (row.value.storage) {
    case SettingStorage::Double:
        return Load<double>(address);
    case SettingStorage::Float:
        return Load<float>(address);
    case SettingStorage::Bool:
        return Load<bool>(address);
    case SettingStorage::Int8:
        return Load<int8_t>(address);
    case SettingStorage::UInt8:
        return Load<uint8_t>(address);
    case SettingStorage::Int16:
        return Load<int16_t>(address);
    case SettingStorage::UInt16:
        return Load<uint16_t>(address);
    case SettingStorage::Int32:
        return Load<int32_t>(address);
    case SettingStorage::UInt32:
        return Load<uint32_t>(address);
    case SettingStorage::Int64:
        return Load<int64_t>(address);
    case SettingStorage::UInt64:
        return Load<uint64_t>(address);
    case SettingStorage::None:
    case SettingStorage::String:
    case SettingStorage::WideChars:
        break;
    }
    return 0.0;
}

bool SetSettingNumber(const SettingRow& row, void* owner, double value) {
    if (row.store) return owner && row.store.Store(owner, value);
    void* address = AddressOf(row, owner);
    if (!address) return false;
    switch (row.value.storage) {
    case SettingStorage::Double:
        std::memcpy(address, &value, sizeof value);
        return true;
    case SettingStorage::Float: {
        const float single = static_cast<float>(value);
        std::memcpy(address, &single, sizeof single);
        return true;
    }
    case SettingStorage::Bool: {
        const bool flag = value != 0.0;
        std::memcpy(address, &flag, sizeof flag);
        return true;
    }
    case SettingStorage::Int8:
        return Put<int8_t>(address, value);
    case SettingStorage::UInt8:
        return Put<uint8_t>(address, value);
    case SettingStorage::Int16:
        return Put<int16_t>(address, value);
    case SettingStorage::UInt16:
        return Put<uint16_t>(address, value);
    case SettingStorage::Int32:
        return Put<int32_t>(address, value);
    case SettingStorage::UInt32:
        return Put<uint32_t>(address, value);
    case SettingStorage::Int64:
        return Put<int64_t>(address, value);
    case SettingStorage::UInt64:
        return Put<uint64_t>(address, value);
    case SettingStorage::None:
    case SettingStorage::String:
    case SettingStorage::WideChars:
        break;
    }
    return false;
}

const SettingRow* SettingsTableBase::FindXmlRow(const wchar_t* xmlName) const {
    if (!xmlName) return nullptr;
    for (const SettingRow* row : rows)
        if (row->xmlName && std::wcscmp(row->xmlName, xmlName) == 0) return row;
    return nullptr;
}

void SettingsTableBase::AddRow(const SettingRow& row) {
    // Every member a row reaches is reached from the table's owner type.
    const bool sameOwner =
        (!row.value || row.value.owner == ownerTag) && (!row.lineFlag || row.lineFlag.owner == ownerTag) &&
        (!row.xmlPresence || row.xmlPresence.owner == ownerTag) &&
        (!row.useFlag || row.useFlag.owner == ownerTag) &&
        (!row.reportWhen || row.reportWhen.owner == ownerTag) &&
        (!row.store || row.store.owner == ownerTag) && (!row.load || row.load.owner == ownerTag) &&
        (!row.object || row.object.owner == ownerTag) &&
        (!row.textObject || row.textObject.owner == ownerTag) &&
        (!row.writeWhen || row.writeWhen.owner == ownerTag);
    // A row of another owner type would reach into the wrong object: the
    // table refuses it in every build.
    if (!sameOwner) throw std::logic_error("a settings row reaches a member of another owner type");
    if (!row.value && !row.load && !row.object && !row.textObject)
        throw std::logic_error("a settings row without a member, a load function or a nested object");
    rows.push_back(&row);
}

// ---- Report ----

namespace {

bool FlagIsOn(const SettingMember& flag, void* owner) {
    SettingRow probe;
    probe.value = flag;
    return GetSettingNumber(probe, owner) == 1.0;
}

// The report text of a row for its value, null when it has none.
const wchar_t* ReportText(const SettingRow& row, double value) {
    if (row.kind == SettingKind::Flag) value = value != 0.0 ? 1.0 : 0.0;
    if (!(value >= 0.0)) return nullptr;
    for (size_t i = 0; row.reportTexts[i]; ++i)
        if (static_cast<double>(i) == value) return row.reportTexts[i];
    return nullptr;
}

} // namespace

void AddReportLine(MyArray<MyString*>& lines, MyString* line) {
    if (lines.Add(line) < 0) delete line;
}

void SettingsTableBase::WriteReport(void* owner, MyArray<MyString*>& lines) const {
    for (const SettingRow* row : rows) {
        if (!row->reportFormat && !row->reportTexts) continue;
        if (row->reportWhen && !row->reportWhen.Holds(owner)) continue;
        if (!Reaches(*row, owner)) continue;
        const double value = GetSettingNumber(*row, owner);
        if (row->reportTexts) {
            const wchar_t* text = ReportText(*row, value);
            if (!text) continue;
            if (row->reportHeading) AddReportLine(lines, new MyString(row->reportHeading));
            AddReportLine(lines, new MyString(text));
            continue;
        }
        if (row->reportHeading) AddReportLine(lines, new MyString(row->reportHeading));
        MyString* line = new MyString;
        std::wstring text;
        if (GetText(*row, owner, text)) {
            line->Format(row->reportFormat, text.c_str());
        } else if (row->kind == SettingKind::Flag) {
            line->Format(row->reportFormat, value == 1.0 ? L"TRUE" : L"FALSE");
        } else if (const wchar_t* name = ChoiceName(*row, value)) {
            line->Format(row->reportFormat, name);
        } else if (IsInteger(*row)) {
            line->Format(row->reportFormat, static_cast<int>(value));
        } else {
            line->Format(row->reportFormat, value);
        }
        AddReportLine(lines, line);
    }
}

// ---- Scripting ----

namespace {

// The scripting value: a value with a use flag reads 0 while the flag is off.
double ScriptValue(const SettingRow& row, void* owner) {
    if (row.useFlag && !FlagIsOn(row.useFlag, owner)) return 0.0;
    return GetSettingNumber(row, owner);
}

std::wstring ScriptText(double value) {
    return platform::FormatW(L"%.15lg", value);
}

} // namespace

int SettingsTableBase::ListSettings(void* owner, ToolSettings* group) const {
    if (!group) return 0;
    Rows sorted = rows;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const SettingRow* a, const SettingRow* b) { return a->scriptOrder < b->scriptOrder; });
    for (const SettingRow* row : sorted) {
        if (!row->scriptName || IsString(*row)) continue;
        ToolSetting* setting =
            group->AddToolSetting(row->scriptName, ScriptText(ScriptValue(*row, owner)).c_str(), L"double");
        if (setting && row->lowerBound) setting->AddProperty(L"lowerbound", row->lowerBound);
    }
    return 1;
}

int SettingsTableBase::GetOrSetSetting(void* owner, const wchar_t* name, MyString& value, int unknownAnswer) const {
    if (!name) return unknownAnswer;
    for (const SettingRow* row : rows) {
        if (!row->scriptName || IsString(*row) || std::wcscmp(name, row->scriptName) != 0) continue;
        if (value.IsEmpty()) {
            value.AssignWide(ScriptText(ScriptValue(*row, owner)).c_str());
            return 1;
        }
        // A text in which no number can be read is refused: it would set
        // nothing, and a caller told that it was taken would go on with the
        // value before it.
        double read = GetSettingNumber(*row, owner);
        if (!ParseSettingDouble(value.GetString(), read)) return 0;
        if (!SetSettingNumber(*row, owner, read)) return 0;
        if (row->useFlag && !row->store) {
            SettingRow flag;
            flag.value = row->useFlag;
            SetSettingNumber(flag, owner, read != 0.0 ? 1.0 : 0.0);
        }
        return 1;
    }
    return unknownAnswer;
}
