// The XML form of the settings tables: an element or an attribute per row.

#include <string>

#include "SettingsTable_impl.h"
#include "foundation/SettingsTable.h"
#include "foundation/XMLEntities.h"
#include "foundation/XMLFunctions.h"
#include "foundation/XMLTree.h"
#include "foundation/XMLValueProblems.h"
#include "platform/format.h"
#include "platform/text.h"
#include "platform/types.h"

using namespace settings_impl;

namespace {

// Turns the rows of a settings table into XML text and stores what an XML section holds back into
// the owner's members. On the way out, Writes decides whether a row appears, and WriteElement or
// ValueText picks its text from the row's kind, format and storage. On the way in, ReadElement or
// ReadAttribute fetches a text and ReadText parses and stores it; ReadXml turns their answer of 1,
// 0 or -1 into resets, presence flags and messages. Elements and attributes are written by
// separate calls, since attributes belong inside the parent's start tag.
bool IsWide(const SettingRow& row) {
    return StorageOf(row) == SettingStorage::Int64 || StorageOf(row) == SettingStorage::UInt64;
}

// The value's text in the XML form, for a row written with a format of its
// own or as an attribute.
std::wstring ValueText(const SettingRow& row, void* owner) {
    // The order of the tests matters: a text member has no number, and a flag or a named choice
    // takes its word before xmlFormat or the storage is looked at.
    std::wstring text;
    if (GetText(row, owner, text)) return text;
    const double value = GetSettingNumber(row, owner);
    // A flag is true at exactly 1, so a member holding 7 gives "false", while a plain Bool row
    // further down counts anything but 0 as true.
    if (row.kind == SettingKind::Flag) return value == 1.0 ? L"true" : L"false";
    if (const wchar_t* name = ChoiceName(row, value)) return name;
    // The number arrives as a double, and a printf-style format reads its argument by type, so the
    // value is first cast to the type that the format of such a row has to name.
    if (row.xmlFormat) {
        if (!IsInteger(row)) return platform::FormatW(row.xmlFormat, value);
        if (IsWide(row)) return platform::FormatW(row.xmlFormat, static_cast<long long>(value));
        if (IsUnsigned(row)) return platform::FormatW(row.xmlFormat, static_cast<DWORD>(value));
        return platform::FormatW(row.xmlFormat, static_cast<int>(value));
    }
    switch (StorageOf(row)) {
    case SettingStorage::Double:
        return platform::FormatRoundTripW(value);
    case SettingStorage::Float:
        return platform::FormatW(L"%f", value);
    case SettingStorage::Bool:
        return value != 0.0 ? L"true" : L"false";
    case SettingStorage::Int64:
        return platform::FormatW(L"%lld", static_cast<long long>(value));
    case SettingStorage::UInt64:
        return platform::FormatW(L"%llu", static_cast<unsigned long long>(value));
    default:
        break;
    }
    if (IsUnsigned(row)) return platform::FormatW(L"%lu", static_cast<DWORD>(value));
    return platform::FormatW(L"%d", static_cast<int>(value));
}

bool Writes(const SettingRow& row, void* owner, double version) {
    if (!row.xmlName || !InVersion(row, version) || !Reaches(row, owner) || !WriteWanted(row, owner))
        return false;
    // A temporary row with nothing but its value set lets GetSettingNumber read the presence
    // member like an ordinary one; 0 there leaves the row out.
    if (row.xmlPresence) {
        SettingRow presence;
        presence.value = row.xmlPresence;
        if (GetSettingNumber(presence, owner) == 0.0) return false;
    }
    // Leaves out a number equal to what its absence stands for: with an absentValue of 2, a member
    // of 2 is not written and one of 5 is. Reading restores the 2 when the row also has
    // resetWhenAbsent; without it the reader's member keeps what it held.
    if (row.xmlOmitAbsent && !IsString(row) && !row.object && GetSettingNumber(row, owner) == row.absentValue)
        return false;
    return true;
}

void WriteElement(const SettingRow& row, void* owner, MyString& out, int depth) {
    const wchar_t* name = row.xmlName;
    if (row.object) {
        AppendXmlStartTag(out, name, depth);
        row.object.write(row.object.writeFunction, owner, out, depth);
        AppendXmlEndTag(out, name, depth);
        return;
    }
    std::wstring text;
    if (GetText(row, owner, text)) {
        AppendXmlElement(out, name, text.c_str(), depth, row.xmlCData ? 1 : 0, 1);
        return;
    }
    const double value = GetSettingNumber(row, owner);
    if (row.kind == SettingKind::Flag) {
        AppendXmlBoolIntElement(out, name, value == 1.0 ? 1 : 0, depth);
        return;
    }
    // The typed calls below take an int, an unsigned int, a float or a double, so names, own
    // formats and 64-bit values go through ValueText as text. A choice value without a name,
    // format or wide storage falls through and is written as its number.
    if (row.xmlFormat || ChoiceName(row, value) || IsWide(row)) {
        AppendXmlElement(out, name, ValueText(row, owner).c_str(), depth, 0, 1);
        return;
    }
    switch (StorageOf(row)) {
    case SettingStorage::Double:
        AppendXmlDoubleElement(out, name, value, depth);
        return;
    case SettingStorage::Float:
        AppendXmlFloatElement(out, name, static_cast<float>(value), depth);
        return;
    case SettingStorage::Bool:
        AppendXmlBoolElement(out, name, value != 0.0, depth);
        return;
    default:
        break;
    }
    if (IsUnsigned(row))
        AppendXmlUnsignedElement(out, name, static_cast<unsigned int>(value), depth);
    else
        AppendXmlIntElement(out, name, static_cast<int>(value), depth);
}

// Reads a value text into the row's member: false (unchanged) when it does
// not read.
bool ReadText(const SettingRow& row, void* owner, const std::wstring& text) {
    if (IsString(row)) {
        // A member this object does not have reads and stores nothing.
        SetText(row, owner, text);
        return true;
    }
    double value = 0.0;
    // These texts cannot fail to parse: "yes" and "1" both turn the member off and are not counted
    // as bad.
    if (row.kind == SettingKind::Flag || StorageOf(row) == SettingStorage::Bool) {
        // "true" (case ignored) is on, any other text off.
        value = platform::EqualsNoCase(text, L"true") ? 1.0 : 0.0;
    } else if (!ParseNumber(row, text, value)) {
        // The text is judged before the member is looked for, so a number that does not parse is
        // bad even when this object lacks the member.
        return false;
    }
    // A member this object does not have reads and stores nothing.
    if (!AddressOf(row, owner) && !row.store) return true;
    return Store(row, owner, value);
}

// 1 when the element was read, 0 when absent, -1 when present but not read.
int ReadElement(const SettingRow& row, void* owner, const XMLSection* section) {
    const XMLSection* element = section->FindSection(row.xmlName);
    if (!element) return 0;
    if (IsString(row)) {
        MyString text;
        // An element without text is an empty string.
        if (!GetXmlChildString(element, nullptr, text)) text.AssignWide(L"");
        return ReadText(row, owner, text.GetString() ? text.GetString() : L"") ? 1 : -1;
    }
    MyString text;
    // Without text there is nothing to parse, so such an element is present but unreadable,
    // whereas a string element would empty its member.
    if (!GetXmlChildString(element, nullptr, text)) return -1;
    return ReadText(row, owner, text.GetString() ? text.GetString() : L"") ? 1 : -1;
}

// 1 when the attribute was read, 0 when absent, -1 when present but not read.
int ReadAttribute(const SettingRow& row, void* owner, const XMLSection* section) {
    MyString text;
    if (!section->GetAttribute(row.xmlName, text)) return 0;
    return ReadText(row, owner, text.GetString() ? text.GetString() : L"") ? 1 : -1;
}

// Runs for a key that is absent, not for one that fails to read. A string is emptied, since
// absentValue is a number.
void ResetToAbsentValue(const SettingRow& row, void* owner) {
    if (IsString(row))
        SetText(row, owner, std::wstring());
    else
        SetSettingNumber(row, owner, row.absentValue);
}

} // namespace

// Skips attribute rows; the caller writes those earlier with WriteXmlAttributes, while the
// parent's start tag is still open.
void SettingsTableBase::WriteXml(void* owner, MyString& out, int depth, double version) const {
    for (const SettingRow* row : rows)
        if (!row->xmlAttribute && Writes(*row, owner, version)) WriteElement(*row, owner, out, depth);
}

void SettingsTableBase::WriteXmlAttributes(void* owner, MyString& out, double version) const {
    for (const SettingRow* row : rows) {
        if (!row->xmlAttribute || !Writes(*row, owner, version)) continue;
        // The space comes first so that the text can directly follow the tag name. The value is
        // escaped because a quote in it would end the attribute early.
        std::wstring text = L" ";
        text += row->xmlName;
        text += L"=\"";
        AppendXmlAttributeEscaped(text, ValueText(*row, owner).c_str());
        text += L'"';
        out.AppendWide(text.c_str());
    }
}

// Returns how many value rows were present but did not read. Such a row keeps its member and the
// loop goes on, so one bad value does not stop the rest. What a nested object's reader returns is
// not counted.
int SettingsTableBase::ReadXml(void* owner, const XMLSection* section, double version,
                               std::vector<std::wstring>* errors, void* context) const {
    int bad = 0;
    for (const SettingRow* row : rows) {
        if (!row->xmlName || !InVersion(*row, version)) continue;
        if (row->object) {
            const XMLSection* element = section ? section->FindSection(row->xmlName) : nullptr;
            // Set before the nested read, so the flag is already up to date when the reader runs.
            // It records that the element is there, whatever the reader answers.
            if (row->xmlPresence) {
                SettingRow presence;
                presence.value = row->xmlPresence;
                SetSettingNumber(presence, owner, element ? 1.0 : 0.0);
            }
            if (element) row->object.read(row->object.readFunction, owner, element, context);
            continue;
        }
        // A missing section has every key absent.
        const int read = !section              ? 0
                         : row->xmlAttribute ? ReadAttribute(*row, owner, section)
                                             : ReadElement(*row, owner, section);
        if (read == 0 && row->resetWhenAbsent) ResetToAbsentValue(*row, owner);
        // The section is not null here, since a missing one gave 0 above. The raw text is fetched
        // a second time only when the caller's list or XmlValueProblems wants it.
        if (read < 0) {
            ++bad;
            if (errors || XmlValueProblems::Active()) {
                MyString text;
                if (row->xmlAttribute)
                    section->GetAttribute(row->xmlName, text);
                else
                    GetXmlChildString(section, row->xmlName, text);
                const wchar_t* value = text.GetString() ? text.GetString() : L"";
                if (errors) errors->push_back(XmlBadValueMessage(*row, value));
                XmlValueProblems::Note(section, row->xmlName, value);
            }
        }
        // A value row turns its presence on only when the value was read: an unreadable Limit
        // keeps the old number but clears the flag.
        if (row->xmlPresence) {
            SettingRow presence;
            presence.value = row->xmlPresence;
            SetSettingNumber(presence, owner, read > 0 ? 1.0 : 0.0);
        }
    }
    return bad;
}
