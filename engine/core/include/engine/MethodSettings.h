// The settings of the integration methods, declared once per class in a
// table and read and written in every form by the generic code of
// IntegrationMethod (MethodSettings.cpp).
//
// A row names one member and says where it appears: the values line of the
// text form (in table order) or a key line after it, the old line-per-key
// form, the XML element, the report line and the scripting setting. A family
// base lists its rows first, a method's own rows follow (CollectSettings).
// Adding a setting is one row.
//
// Example row:
//   {.kind = MethodSettingKind::Double, .number = VELTRA_SETTING_NUMBER(ExplicitFixedStep, StepSize),
//    .text = MethodSettingText::Value, .lineKey = "#Tstep", .xmlName = L"StepSize",
//    .reportFormat = L"Step Size:\t%lg", .scriptName = L"stepsize"}
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class IntegrationMethod;

enum class MethodSettingKind : uint8_t {
    Double, // a double; XML as a number
    Flag,   // a 0/1 int; XML as a boolean
    Int,    // an int; XML as a number
};

// Where a setting appears in the text form of the run specification.
enum class MethodSettingText : uint8_t {
    None,
    Value,   // a value of the line that follows the key name, in table order
    KeyLine, // a line "key TAB value" after that line, closed by "End<key name>"
};

struct MethodSetting {
    MethodSettingKind kind = MethodSettingKind::Double;
    // The member: `number` for doubles, `integer` for flags and ints.
    double* (*number)(IntegrationMethod&) = nullptr;
    int32_t* (*integer)(IntegrationMethod&) = nullptr;
    MethodSettingText text = MethodSettingText::None;
    const char* textKey = nullptr; // the key of a KeyLine
    // Old line-per-key form: the key ("#Tstep"); with lineFlag the line
    // holds "flag value" and both are stored only when both can be read.
    const char* lineKey = nullptr;
    int32_t* (*lineFlag)(IntegrationMethod&) = nullptr;
    const wchar_t* xmlName = nullptr;
    // Read as `absentValue` when the element is absent; with xmlOmitAbsent
    // the element is written only while the value differs from it.
    bool resetWhenAbsent = false;
    double absentValue = 0.0;
    bool xmlOmitAbsent = false;
    // The element is written only while this flag is not 0; reading sets
    // the flag to whether the element was read (the value is stored only then).
    int32_t* (*xmlPresence)(IntegrationMethod&) = nullptr;
    // Report: the line format (%lg for a double, %d for an int, %s for a
    // flag, which reads TRUE when it is 1 and FALSE otherwise), a line
    // before it, and the flag that must be 1 for either to be written.
    const wchar_t* reportFormat = nullptr;
    const wchar_t* reportHeading = nullptr;
    int32_t* (*reportWhen)(IntegrationMethod&) = nullptr;
    // Scripting: the name, the position in the list (stable by that number,
    // then by table order) and the lower bound shown.
    const wchar_t* scriptName = nullptr;
    int scriptOrder = 0;
    const wchar_t* lowerBound = L"0.0";
    // A value with a use flag: the scripting value reads 0 unless the flag
    // is 1, and a value set turns the flag on exactly when it is not 0.
    int32_t* (*useFlag)(IntegrationMethod&) = nullptr;
    // Stores a double read in any form (limits, not-a-number refused);
    // null: stored as read.
    void (*store)(IntegrationMethod&, double) = nullptr;
};

using MethodSettingRows = std::vector<const MethodSetting*>;

// Appends the rows of a table.
template <size_t N> void AppendSettingRows(MethodSettingRows& rows, const MethodSetting (&table)[N]) {
    for (const MethodSetting& row : table)
        rows.push_back(&row);
}

#define VELTRA_SETTING_NUMBER(Class, member)                                                                 \
    [](IntegrationMethod& m) -> double* { return &static_cast<Class&>(m).member; }
#define VELTRA_SETTING_INTEGER(Class, member)                                                                \
    [](IntegrationMethod& m) -> int32_t* { return &static_cast<Class&>(m).member; }
