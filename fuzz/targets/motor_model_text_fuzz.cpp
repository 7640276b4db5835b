// Model texts read by a motor: the declarations of its parameters found
// (inside the text), the values taken, and the text filled with them: it
// stays the same text and declares the same values again.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/text.h"
#include "torvane/MotorTemplates.h"
#include "torvane/MyMotor.h"

namespace {

// A motor of the database's usual columns, some with linear names.
void AddColumns(MyMotor& motor) {
    const struct {
        const wchar_t* name;
        const wchar_t* linearName;
    } columns[] = {{L"Name", L""},      {L"Keyname", L""},   {L"Type", L""},        {L"R_25", L""},
                   {L"L", L""},         {L"d", L""},         {L"T_max", L"F_max"},  {L"omega_max", L"v_max"},
                   {L"T_100", L"F_100"}, {L"poles", L"pitch"}, {L"veltra_model", L" "}};
    for (const auto& c : columns) {
        motor.AddParameter(MyString(c.name), MyString(L""), MyString(c.linearName), MyString(L""), MyString(L""),
                           MyString(L"1"));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::wstring wide = platform::Utf8ToWide(std::string(reinterpret_cast<const char*>(data), size));
    const MyString text(wide.c_str());
    MyMotor motor;
    AddColumns(motor);
    for (int i = 0; i < motor.GetParameterCount(); ++i) {
        int first = -1, last = -1;
        if (!torvane::FindValueInText(motor, motor.GetParameterAt(i), text, first, last)) continue;
        if (first < 0 || last < first || last >= text.GetLength()) std::abort();
    }
    torvane::ReadValuesFromText(motor, text);
    MyString filled;
    torvane::FillTemplate(motor, text, filled);
    // Each value goes back where it was read: the text stays as it was.
    if (std::wstring(filled.Text()) != wide.c_str()) std::abort();
    // The filled text declares the values that were read.
    MyMotor again;
    AddColumns(again);
    torvane::ReadValuesFromText(again, filled);
    for (int i = 0; i < motor.GetParameterCount(); ++i) {
        const wchar_t* before = motor.GetParameterAt(i)->GetTextValue();
        const wchar_t* after = again.GetParameterAt(i)->GetTextValue();
        if (motor.GetParameterAt(i)->GetType() == MyParameter::kText && before && *before &&
            (!after || std::wstring(before) != after))
            std::abort();
    }
    return 0;
}
