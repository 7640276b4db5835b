// What the forms of the settings tables share: reaching a row's member,
// reading a text into it, its name for messages.
#pragma once

#include <string>

#include "foundation/SettingsTable.h"

namespace settings_impl {

// The type of the number or text a row stores: its member's, else its load
// function's.
SettingStorage StorageOf(const SettingRow& row);
// A text member (MyString or a wchar_t array).
bool IsString(const SettingRow& row);
bool IsInteger(const SettingRow& row);
bool IsUnsigned(const SettingRow& row);

// The member's address, null when the row reaches none on this object.
void* AddressOf(const SettingRow& row, void* owner);
// Whether the forms write the row on this object: its member is reached, or
// it has no member and a load function gives its number or it holds a nested
// object.
bool Reaches(const SettingRow& row, void* owner);
// The text of a text member; false when the row has none on this object.
bool GetText(const SettingRow& row, void* owner, std::wstring& text);
// Stores a text into a text member (cut to a wchar_t array's size); false
// when the row has none on this object.
bool SetText(const SettingRow& row, void* owner, const std::wstring& text);

// A choice's name for a value, null when it has none.
const wchar_t* ChoiceName(const SettingRow& row, double value);

// Reads a value from the start of a text (white space first) into a number,
// as the row's kind and storage read it: a choice by name or number, an
// integer as "%d" or "%lu", a number as "%lg". False when none starts there,
// or, with `whole`, when more than white space follows it.
bool ParseNumber(const SettingRow& row, const std::wstring& text, double& value, bool whole = false);

// Stores a number read into the member (or through the row's store).
bool Store(const SettingRow& row, void* owner, double value);

// The row's name for messages: its XML name, else its key, else its
// scripting name.
std::wstring NameOf(const SettingRow& row);
// "Cannot read "<text>" as the value of <name>".
std::wstring BadValueMessage(const SettingRow& row, const std::wstring& text);
// The same for a key line of the text form, named by its text key.
std::wstring TextBadValueMessage(const SettingRow& row, const std::wstring& text);
// A value of the XML form that does not read: the row's text-form message
// when it has one, followed by ": cannot read "<text>" as the value of
// <name>", else BadValueMessage.
std::wstring XmlBadValueMessage(const SettingRow& row, const std::wstring& text);

inline bool InVersion(const SettingRow& row, double version) { return row.ExistsAt(version); }

// Whether the row's write condition holds on this object (true without one).
inline bool WriteWanted(const SettingRow& row, const void* owner) {
    return !row.writeWhen || row.writeWhen.Holds(owner);
}

} // namespace settings_impl
