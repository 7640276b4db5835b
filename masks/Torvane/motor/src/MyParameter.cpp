// A motor parameter: its value, bounds, text forms and unit conversion.

#include "torvane/MyParameter.h"

#include <cmath>

#include "foundation/StringHelpers.h"
#include "platform/format.h"

namespace {

constexpr double kTwoPi = 6.283185307179586;

// The columns whose fields stay texts.
bool IsTextColumn(const MyString& name) {
    static const wchar_t* const kTextColumns[] = {L"Name", L"Keyname", L"Date", L"Info", L"veltra_model"};
    for (const wchar_t* column : kTextColumns) {
        if (MyStringEqualsWide(name, column)) return true;
    }
    return false;
}

double ToUnit(double stored, const MyString& unit) {
    return MyParameter::IsRevolutionUnit(unit) ? stored * 60.0 / kTwoPi : stored;
}

double FromUnit(double given, const MyString& unit) {
    return MyParameter::IsRevolutionUnit(unit) ? given / 60.0 * kTwoPi : given;
}

// A unit that the parameter knows how to read: none, or revolutions.
int KnownUnit(const MyString& unit) { return unit.IsEmpty() || MyParameter::IsRevolutionUnit(unit) ? 1 : 0; }

// Skips blanks and tabs from `from` while before `end`.
size_t SkipBlanks(const std::wstring& text, size_t from, size_t end) {
    while (from < end && (text[from] == L' ' || text[from] == L'\t')) ++from;
    return from;
}

// The number at the start of text[from, end).
double NumberIn(const std::wstring& text, size_t from, size_t end) {
    return platform::StrToDouble(text.substr(from, end - from).c_str());
}

}  // namespace

MyParameter::MyParameter() = default;

MyParameter::MyParameter(const MyString& name) { this->name.Assign(name); }

MyParameter::MyParameter(const MyString& name, const MyString& unit, const MyString& linearName,
                         const MyString& linearUnit, const MyString& field) {
    this->name.Assign(name);
    this->unit.Assign(unit);
    this->linearName.Assign(linearName);
    this->linearUnit.Assign(linearUnit);
    type = kText;
    value.text = NewWideCopy(field.Text());
    hasValue = field.IsEmpty() ? 0 : 1;
    if (IsTextColumn(name)) return;
    const double v = ParseValueAndRange(field.Text());
    ReleaseText();
    type = kNumber;
    hasValue = 1;
    value.number = v;
    Clamp();
}

MyParameter::~MyParameter() { ReleaseText(); }

void MyParameter::SetReadOnly(int flag) { readOnly = flag; }
int MyParameter::IsReadOnly() const { return readOnly; }
int MyParameter::HasValue() const { return hasValue; }
int MyParameter::HasMinimum() const { return hasMinimum; }
int MyParameter::HasMaximum() const { return hasMaximum; }

void MyParameter::CopyFrom(const MyParameter& other) {
    if (&other == this) return;
    ReleaseText();
    name.Assign(other.name);
    linearName.Assign(other.linearName);
    unit.Assign(other.unit);
    linearUnit.Assign(other.linearUnit);
    description.Assign(other.description);
    type = other.type;
    if (type == kText) {
        value.text = NewWideCopy(other.value.text);
    } else {
        value = other.value;
    }
    hasValue = 1;
}

void MyParameter::ReleaseText() {
    if (type == kText && value.text) {
        delete[] value.text;
        value.text = nullptr;
    }
}

int MyParameter::MatchesName(const wchar_t* text) const {
    return MyStringEqualsWide(name, text) || MyStringEqualsWide(linearName, text) ? 1 : 0;
}

void MyParameter::GetName(MyString& out) const { out.Assign(name); }
void MyParameter::GetUnit(MyString& out) const { out.Assign(unit); }
void MyParameter::GetLinearName(MyString& out) const { out.Assign(linearName); }
void MyParameter::GetLinearUnit(MyString& out) const { out.Assign(linearUnit); }
int MyParameter::GetType() const { return type; }

double MyParameter::ParseValueAndRange(const wchar_t* textIn) {
    std::wstring text = textIn && *textIn ? textIn : L"0";
    const size_t open = text.find(L'[');
    const size_t colon = text.find(L':');
    const size_t close = text.find(L']');
    if (open == std::wstring::npos || colon == std::wstring::npos || close == std::wstring::npos) {
        hasMinimum = 0;
        hasMaximum = 0;
        return platform::StrToDouble(text.c_str());
    }
    const double result = NumberIn(text, 0, open);
    const size_t minimumStart = SkipBlanks(text, open + 1, colon);
    if (minimumStart < colon) {
        hasMinimum = 1;
        minimum = NumberIn(text, minimumStart, colon);
    }
    const size_t maximumStart = SkipBlanks(text, colon + 1, close);
    if (maximumStart < close) {
        hasMaximum = 1;
        maximum = NumberIn(text, maximumStart, close);
    }
    return result;
}

double MyParameter::GetMinimum(const MyString& unitText) {
    double v = 0;
    GetMinimumIn(v, unitText);
    return v;
}

int MyParameter::GetMinimumIn(double& out, const MyString& unitText) {
    out = ToUnit(minimum, unitText);
    return KnownUnit(unitText);
}

double MyParameter::GetMaximum(const MyString& unitText) {
    double v = 0;
    GetMaximumIn(v, unitText);
    return v;
}

int MyParameter::GetMaximumIn(double& out, const MyString& unitText) {
    out = ToUnit(maximum, unitText);
    return KnownUnit(unitText);
}

void MyParameter::GetText(MyString& out) const {
    if (type == kText) out.AssignWide(value.text ? value.text : L"");
}

void MyParameter::GetTextPointer(const wchar_t*& out) const {
    if (type == kText) out = value.text;
}

void MyParameter::GetBool(unsigned char& out) const {
    if (type == kBoolean) out = value.boolean;
}

int MyParameter::GetValueIn(double& out, const MyString& unitText) {
    switch (type) {
        case kNumber: out = ToUnit(value.number, unitText); break;
        case kInteger: out = value.integer; break;
        case kBoolean: out = value.boolean; break;
        default: out = 0; break;
    }
    return KnownUnit(unitText);
}

void MyParameter::FormatValue(MyString& out, const MyString& unitText) {
    switch (type) {
        case kNumber: out.Format(L"%.14lg", ToUnit(value.number, unitText)); break;
        case kInteger: out.Format(L"%d", value.integer); break;
        case kBoolean: out.AssignWide(value.boolean ? L"true" : L"false"); break;
        case kText: out.AssignWide(value.text ? value.text : L""); break;
        default: out.Empty(); break;
    }
}

void MyParameter::FormatValueShort(MyString& out, const MyString& unitText) {
    switch (type) {
        case kNumber: out.Format(L"% 8.2G", ToUnit(value.number, unitText)); break;
        case kInteger: out.Format(L"% .8d", value.integer); break;
        default: FormatValue(out, unitText); break;
    }
}

void MyParameter::FormatNumberWithRange(MyString& out, const MyString& unitText, double number) {
    const double shown = ToUnit(number, unitText);
    const double low = ToUnit(minimum, unitText);
    const double high = ToUnit(maximum, unitText);
    if (hasMinimum && hasMaximum) out.Format(L"%.14lg [%.14lg:%.14lg]", shown, low, high);
    else if (hasMinimum) out.Format(L"%.14lg [%.14lg:]", shown, low);
    else if (hasMaximum) out.Format(L"%.14lg [:%.14lg]", shown, high);
    else out.Format(L"%.14lg", shown);
}

void MyParameter::FormatValueWithRange(MyString& out, const MyString& unitText) {
    switch (type) {
        case kNumber: FormatNumberWithRange(out, unitText, value.number); break;
        case kInteger: out.Format(L"%d", value.integer); break;
        case kText:
            if (IsRevolutionUnit(unitText)) out.Format(L"%.14lg", GetValueAsDouble(unitText));
            else FormatValue(out, unitText);
            break;
        default: FormatValue(out, unitText); break;
    }
}

void MyParameter::FormatRecordField(MyString& out, const MyString& unitText) {
    if (type == kNumber && !hasValue) FormatNumberWithRange(out, unitText, 0.0);
    else FormatValueWithRange(out, unitText);
}

void MyParameter::ConvertFromRevolutions() {
    if (type != kNumber) return;
    static const MyString kRevolutions(L"rpm");
    value.number = FromUnit(value.number, kRevolutions);
    minimum = FromUnit(minimum, kRevolutions);
    maximum = FromUnit(maximum, kRevolutions);
}

void MyParameter::SetMinimum(double v, const MyString& unitText) {
    minimum = FromUnit(v, unitText);
    hasMinimum = 1;
}

void MyParameter::SetMaximum(double v, const MyString& unitText) {
    maximum = FromUnit(v, unitText);
    hasMaximum = 1;
}

void MyParameter::SetType(int newType) {
    ReleaseText();
    type = newType;
}

void MyParameter::SetDefault(double v) {
    if (type == kText) ParseValueAndRange(value.text);
    SetValue(v, MyString());
    hasValue = 0;
}

void MyParameter::SetText(const wchar_t* text) {
    ReleaseText();
    type = kText;
    value.text = NewWideCopy(text);
    hasValue = text && *text ? 1 : 0;
}

void MyParameter::SetInt(int v) {
    ReleaseText();
    type = kInteger;
    value = {};
    value.integer = v;
    hasValue = 1;
}

void MyParameter::SetBool(unsigned char v) {
    ReleaseText();
    type = kBoolean;
    value = {};
    value.boolean = v;
    hasValue = 1;
}

void MyParameter::SetValueClamped(double v, const MyString& unitText) {
    ReleaseText();
    value.number = FromUnit(v, unitText);
    type = kNumber;
    hasValue = 1;
    Clamp();
}

void MyParameter::Clamp() {
    if (hasMaximum && value.number > maximum) value.number = maximum;
    if (hasMinimum && value.number < minimum) value.number = minimum;
}

void MyParameter::SetFromText(const wchar_t* text, const MyString& unitText) {
    const wchar_t* t = text ? text : L"";
    switch (type) {
        case kNumber: SetValueClamped(platform::StrToDouble(t), unitText); break;
        case kInteger: SetInt(platform::StrToInt(t)); break;
        case kBoolean: SetBool(platform::StrToInt(t) != 0 ? 1 : 0); break;
        case kText: SetText(t); break;
        default: break;
    }
}

void MyParameter::SetValue(double v, const MyString& unitText) {
    ReleaseText();
    type = kNumber;
    value.number = FromUnit(v, unitText);
    hasValue = 1;
}

void MyParameter::GetDescription(MyString& out) const { out.Assign(description); }
void MyParameter::SetDescription(const MyString& text) { description.Assign(text); }

double MyParameter::GetValueAsDouble(const MyString& unitText) {
    switch (type) {
        case kNumber: return ToUnit(value.number, unitText);
        case kInteger: return value.integer;
        case kBoolean: return value.boolean;
        case kText: return ToUnit(ParseValueAndRange(value.text), unitText);
        default: return 0;
    }
}

int MyParameter::GetValueAsInt() {
    switch (type) {
        case kNumber: return TruncateToInt(value.number);
        case kInteger: return value.integer;
        case kBoolean: return value.boolean;
        case kText: {
            const int v = platform::StrToInt(value.text ? value.text : L"");
            const int kept = hasValue;
            SetInt(v);
            hasValue = kept;
            return v;
        }
        default: return 0;
    }
}

const wchar_t* MyParameter::GetTextValue() const { return type == kText ? value.text : nullptr; }
unsigned char MyParameter::GetBoolValue() const { return value.boolean; }
int MyParameter::GetIntValue() const { return value.integer; }

int MyParameter::TruncateToInt(double v) {
    // Numbers beyond the int range (and NaN) take the nearest end rather
    // than an undefined conversion.
    if (std::isnan(v)) return 0;
    if (v >= 2147483647.0) return 2147483647;
    if (v <= -2147483648.0) return -2147483647 - 1;
    return static_cast<int>(v);
}

int MyParameter::IsRevolutionUnit(const MyString& unit) {
    return MyStringEqualsWide(unit, L"rpm") || MyStringEqualsWide(unit, L"rev/min") ? 1 : 0;
}
