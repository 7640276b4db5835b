// A motor's submodel text: the built-in templates, the declarations a model
// text makes, and the model files the motor is written to and read from.

#include <cstring>
#include <string>

#include "foundation/Configuration.h"
#include "platform/modules.h"
#include "platform/resources.h"
#include "support/ModelFileExports.h"
#include "torvane/MotorTemplates.h"
#include "torvane/MyMotor.h"

namespace torvane {

int HeaderTemplateNumber(int motorType) {
    return motorType >= 2 && motorType <= 6 ? kFirstTemplateResource + 2 * (motorType - 1) : kFirstTemplateResource;
}

}  // namespace torvane

namespace {

// An object of this library: its address names the module whose resources
// hold the templates.
const int kTemplatesModuleAnchor = 0;


bool IsBlank(wchar_t c) { return c == L' ' || c == L'\t'; }
bool IsAsciiLetter(wchar_t c) { return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z'); }

// The character at i, NUL past either end.
wchar_t At(const std::wstring& text, size_t i) { return i < text.size() ? text[i] : L'\0'; }

// Whether a position lies inside a quoted text of its line: an odd number
// of single quotes before it on the line.
bool InsideQuotes(const std::wstring& text, size_t at) {
    const size_t lineEnd = at == 0 ? std::wstring::npos : text.find_last_of(L"\r\n", at - 1);
    int quotes = 0;
    for (size_t i = lineEnd == std::wstring::npos ? 0 : lineEnd + 1; i < at; ++i) quotes += text[i] == L'\'';
    return quotes % 2 == 1;
}

// The first hit of the name, from position 1 on, that stands as a word of
// a declaration: a blank before it, a blank or "=" after it, no letter
// after that, and not inside a quoted text (a motor's text may read
// "T_max = 48 N.m"). npos when there is none.
size_t FindDeclaredName(const std::wstring& text, const MyString& name) {
    if (name.IsEmpty()) return std::wstring::npos;
    const std::wstring sought = name.Text();
    for (size_t from = 1;; ++from) {
        const size_t hit = text.find(sought, from);
        if (hit == std::wstring::npos) return hit;
        const wchar_t after = At(text, hit + sought.size());
        if (IsBlank(text[hit - 1]) && (IsBlank(after) || after == L'=') &&
            !IsAsciiLetter(At(text, hit + sought.size() + 1)) && !InsideQuotes(text, hit))
            return hit;
        from = hit;
    }
}

// The motor type as the templates choose it: the integer part of "Type",
// 1 without one.
int TemplateType(MyMotor& motor) { return motor.FindParameter(L"Type") ? motor.GetTypeNumber() : 1; }

}  // namespace

namespace torvane {

int FindValueInText(MyMotor&, MyParameter* parameter, const MyString& textIn, int& first, int& last) {
    if (!parameter) return 0;
    const std::wstring text = textIn.Text();
    MyString name;
    parameter->GetName(name);
    size_t hit = FindDeclaredName(text, name);
    if (hit == std::wstring::npos) {
        // A linear motor's template declares the linear names.
        parameter->GetLinearName(name);
        if (MyStringEqualsWide(name, L" ")) return 0;
        hit = FindDeclaredName(text, name);
        if (hit == std::wstring::npos) return 0;
    }
    size_t i = hit + name.GetLength();
    while (i < text.size() && IsBlank(text[i])) ++i;
    // A declaration without a value ("real T_100 {N.m};") ends the search.
    if (At(text, i) != L'=') return 0;
    ++i;
    while (i < text.size() && IsBlank(text[i])) ++i;
    const bool quoted = At(text, i) == L'\'';
    if (quoted) ++i;
    if (quoted) {
        // A text runs to its closing quote, so a ";" or "{" inside it is part
        // of it: the closing quote is the first one that blanks and then ";"
        // or "{" follow. A text without one is taken as before.
        for (size_t q = text.find(L'\'', i); q != std::wstring::npos; q = text.find(L'\'', q + 1)) {
            size_t after = q + 1;
            while (after < text.size() && IsBlank(text[after])) ++after;
            if (At(text, after) != L';' && At(text, after) != L'{') continue;
            if (q == i) return 0;
            first = static_cast<int>(i);
            last = static_cast<int>(q - 1);
            return 1;
        }
    }
    const size_t semicolon = text.find(L';', i);
    if (semicolon == std::wstring::npos) return 0;
    const size_t brace = text.find(L'{', i);
    const size_t end = brace != std::wstring::npos && brace < semicolon ? brace : semicolon;
    if (end == 0) return 0;
    size_t back = end - 1;
    if (text[back] == L' ' && back > 0) --back;
    if (text[back] == L'\'' && back > 0) --back;
    if (back < i || back >= text.size()) return 0;
    first = static_cast<int>(i);
    last = static_cast<int>(back);
    return 1;
}

void ReadValuesFromText(MyMotor& motor, const MyString& text) {
    MyString value;
    for (int i = 0; i < motor.GetParameterCount(); ++i) {
        MyParameter* parameter = motor.GetParameterAt(i);
        int first = 0, last = 0;
        if (!FindValueInText(motor, parameter, text, first, last)) continue;
        text.Mid(first, last - first + 1, value);
        parameter->SetText(value.Text());
    }
    motor.MarkSpeedsConverted();
}

int LoadModelText(const wchar_t* fileName, MyString& out) {
    if (!fileName || !*fileName) return 0;
    int length = 0;
    const wchar_t* text = GetModelFromFile(fileName, &length);
    if (!text || !*text) {
        MyString folder;
        if (!GetExecutableDirectory(folder)) return 0;
        const std::wstring path = std::wstring(folder.Text()) + L"/" + fileName;
        text = GetModelFromFile(path.c_str(), &length);
        if (!text || !*text) return 0;
    }
    out.AssignWide(text);
    return 1;
}

int ReadValuesFromModelFile(MyMotor& motor, const wchar_t* fileName) {
    MyString text;
    if (!LoadModelText(fileName, text)) return 0;
    ReadValuesFromText(motor, text);
    return 1;
}

int GetModelTemplateName(MyMotor& motor, MyString& out) {
    MyString text;
    if (motor.GetValueText(L"veltra_model", text) && text.GetLength() > 1) {
        out.Assign(text);
        return 1;
    }
    if (!motor.GetValueText(L"Type", text)) return 0;
    if (text.IsEmpty()) text.AssignWide(L"1");
    out.Format(L"MotorType%s.vm", text.Text());
    return 1;
}

int LoadTemplateResource(int number, MyString& out) {
    const HMODULE module = platform::ModuleOfAddress(&kTemplatesModuleAnchor);
    const HRSRC resource = FindResourceW(module, MAKEINTRESOURCE(number), kTemplateResourceType);
    if (!resource) return 0;
    const auto* bytes = static_cast<const unsigned char*>(LockResource(LoadResource(module, resource)));
    const DWORD size = SizeofResource(module, resource);
    if (!bytes) return 0;
    std::wstring text(size, L'\0');
    for (DWORD i = 0; i < size; ++i) text[i] = static_cast<wchar_t>(bytes[i]);
    out.AssignWide(text.c_str());
    return 1;
}

void FillTemplate(MyMotor& motor, const MyString& templateText, MyString& out) {
    // The text declares stored units: speeds in radians per second.
    motor.ConvertSpeeds();
    out.Assign(templateText);
    const MyString storedUnit;
    MyString value;
    for (int i = 0; i < motor.GetParameterCount(); ++i) {
        MyParameter* parameter = motor.GetParameterAt(i);
        int first = 0, last = 0;
        if (!FindValueInText(motor, parameter, out, first, last)) continue;
        parameter->FormatValue(value, storedUnit);
        out.Delete(first, last - first + 1);
        out.Insert(first, value.Text());
    }
}

int GetSubmodelText(MyMotor& motor, MyString& out, const MyString& comment) {
    const int type = TemplateType(motor);
    motor.SetLinear(type == kLinearMotorType ? 1 : 0);
    const int header = HeaderTemplateNumber(type);
    MyString headerText, equationText;
    if (!LoadTemplateResource(header, headerText)) return 0;
    if (!LoadTemplateResource(header + 1, equationText)) return 0;
    MyString filled;
    FillTemplate(motor, equationText, filled);
    out.Assign(headerText);
    out.AppendWide(L"// ");
    out.Append(comment);
    out.AppendWide(L"\r\n");
    out.Append(filled);
    return 1;
}

int WriteModelFile(MyMotor& motor, const wchar_t* fileName) {
    motor.SetLinear(TemplateType(motor) == kLinearMotorType ? 1 : 0);
    MyString name, templateText, filled;
    if (!GetModelTemplateName(motor, name)) return 0;
    if (!LoadModelText(name.Text(), templateText)) return 0;
    FillTemplate(motor, templateText, filled);
    const char* bytes = filled.ToUtf8();
    return SaveModelToFile(fileName, bytes, static_cast<int>(std::strlen(bytes)));
}

}  // namespace torvane
