// A motor record: parameter access, read-only rule, copy, record lines,
// search matching and the list row.

#include "torvane/MyMotor.h"

#include <cwchar>
#include <string>

#include "foundation/LanguageToggle.h"
#include "platform/format.h"
#include "platform/listctrl.h"
#include "platform/msgbox.h"

const wchar_t* const kMotorEditorCaption = L"Veltra Servo Motor Editor";

namespace {

const wchar_t* const kMotorTypeNames[] = {L"AC synchronous",      L"Brush DC iron",         L"Brush DC moving coil",
                                          L"Brush DC disc rotor", L"AC synchronous linear", L"Brushless DC"};


const wchar_t* FieldAt(const MyArray<MyString*>& list, int i) {
    return i < list.GetCount() && list[i] ? list[i]->Text() : L"";
}

}  // namespace

std::wstring InsertMessageField(const std::wstring& text, const wchar_t* field) {
    std::wstring out;
    bool inserted = false;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == L'%' && i + 1 < text.size()) {
            if (text[i + 1] == L'%') {
                out += L'%';
                ++i;
                continue;
            }
            if (text[i + 1] == L's' && !inserted) {
                out += field;
                inserted = true;
                ++i;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

MyMotor::MyMotor() = default;

MyMotor::~MyMotor() {
    for (int i = parameters.GetCount() - 1; i >= 0; --i) delete parameters[i];
    parameters.RemoveAll();
}

void MyMotor::Append(MyParameter* parameter) {
    if (parameters.Add(parameter) < 0) delete parameter;
}

void MyMotor::CopyFrom(const MyMotor* other) {
    if (!other || other == this) return;
    for (int i = 0; i < other->parameters.GetCount(); ++i) {
        auto* copy = new MyParameter();
        copy->CopyFrom(*other->parameters[i]);
        Append(copy);
    }
    speedsConverted = other->speedsConverted;
}

void MyMotor::SetReadOnly(int flag) {
    readOnly = flag;
    for (int i = 0; i < parameters.GetCount(); ++i) parameters[i]->SetReadOnly(flag);
}

int MyMotor::ConfirmEdit() {
    if (readOnly != 1) return readOnly;
    const std::wstring text = g_languageToggle.GetMessageOr(
        L"IDS_EDIT_MOTOR_READ_ONLY", L"This motor is read-only.\nDo you like to edit this motor?", 1);
    if (MessageBox(nullptr, text.c_str(), kMotorEditorCaption, MB_YESNOCANCEL | MB_ICONQUESTION) == IDYES) {
        readOnly = 0;
        return 0;
    }
    return 1;
}

MyParameter* MyMotor::FindParameter(const wchar_t* name) {
    for (int i = 0; i < parameters.GetCount(); ++i) {
        if (parameters[i]->MatchesName(name)) return parameters[i];
    }
    return nullptr;
}

void MyMotor::AddParameter(const MyString& name, const MyString& unit, const MyString& linearName,
                           const MyString& linearUnit, const MyString& description, const MyString& field) {
    auto* parameter = new MyParameter(name, unit, linearName, linearUnit, field);
    parameter->SetDescription(description);
    Append(parameter);
}

void MyMotor::AddTextParameter(const MyString& name, const wchar_t* text) {
    auto* parameter = new MyParameter(name);
    parameter->SetText(text);
    Append(parameter);
}

void MyMotor::AddIntegerParameter(const MyString& name, int value) {
    auto* parameter = new MyParameter(name);
    parameter->SetInt(value);
    Append(parameter);
}

void MyMotor::AddBooleanParameter(const MyString& name, bool value) {
    auto* parameter = new MyParameter(name);
    parameter->SetBool(value ? 1 : 0);
    Append(parameter);
}

void MyMotor::AddRealParameter(const MyString& name, double value, const MyString& unit) {
    auto* parameter = new MyParameter(name);
    parameter->SetValueClamped(value, unit);
    Append(parameter);
}

int MyMotor::ReadRecord(const MyArray<MyString*>& names, const MyArray<MyString*>& units,
                        const MyArray<MyString*>& linearNames, const MyArray<MyString*>& linearUnits,
                        const MyArray<MyString*>& descriptions, const MyArray<MyString*>& fields) {
    const int count = fields.GetCount();
    if (names.GetCount() != count || units.GetCount() != count || linearNames.GetCount() != count ||
        linearUnits.GetCount() != count || descriptions.GetCount() != count) {
        const std::wstring text = g_languageToggle.GetMessageOr(
            L"IDS_MOTOR_DATABASE_INVALID", L"The motor database is incorrect for motor %s", 1);
        const std::wstring message = InsertMessageField(text, FieldAt(fields, 0));
        MessageBox(nullptr, message.c_str(), kMotorEditorCaption, MB_OK);
        return 0;
    }
    const MyString empty;
    auto at = [&](const MyArray<MyString*>& list, int i) -> const MyString& { return list[i] ? *list[i] : empty; };
    for (int i = 0; i < count; ++i) {
        AddParameter(at(names, i), at(units, i), at(linearNames, i), at(linearUnits, i), at(descriptions, i),
                     at(fields, i));
    }
    return 1;
}

void MyMotor::ShownUnit(const MyParameter& parameter, MyString& out) {
    out.Empty();
    if (speedsConverted == 1) GetUnit(parameter, out);
}

void MyMotor::RecordField(MyParameter& parameter, MyString& out) {
    MyString unit;
    ShownUnit(parameter, unit);
    parameter.FormatRecordField(out, unit);
}

int MyMotor::WriteRecord(MyString& out) {
    out.Empty();
    MyString field;
    for (int i = 0; i < parameters.GetCount(); ++i) {
        if (i > 0) out.AppendChar(L',');
        RecordField(*parameters[i], field);
        out.Append(field);
    }
    return 1;
}

int MyMotor::GetName(MyString& out) { return GetValueText(L"Name", out); }

int MyMotor::GetValueText(const wchar_t* name, MyString& out) {
    MyParameter* parameter = FindParameter(name);
    if (!parameter) {
        out.Empty();
        return 0;
    }
    MyString unit;
    ShownUnit(*parameter, unit);
    parameter->FormatValue(out, unit);
    return 1;
}

int MyMotor::GetValue(const wchar_t* name, double& out) {
    MyParameter* parameter = FindParameter(name);
    if (!parameter) {
        out = 0;
        return 0;
    }
    MyString unit;
    GetUnit(*parameter, unit);
    parameter->GetValueIn(out, unit);
    return 1;
}

int MyMotor::GetDisplayText(const wchar_t* name, MyString& out) { return GetValueText(name, out); }

double MyMotor::GetValueOrDefault(const wchar_t* name, double fallback) {
    MyParameter* parameter = FindParameter(name);
    if (!parameter) return fallback;
    MyString unit;
    GetUnit(*parameter, unit);
    if (!parameter->HasValue() || parameter->GetValueAsDouble(unit) == 0) parameter->SetDefault(fallback);
    return parameter->GetValueAsDouble(unit);
}

int MyMotor::HasValue(const wchar_t* name) {
    MyParameter* parameter = FindParameter(name);
    return parameter ? parameter->HasValue() : 0;
}

int MyMotor::SetText(const wchar_t* name, const wchar_t* text) {
    MyParameter* parameter = FindParameter(name);
    if (!parameter) return 0;
    parameter->SetText(text);
    return 1;
}

void MyMotor::SetValue(const wchar_t* name, const double* value) {
    MyParameter* parameter = FindParameter(name);
    if (!parameter || !value) return;
    MyString unit;
    GetUnit(*parameter, unit);
    parameter->SetValue(*value, unit);
}

void MyMotor::FillListRow(int row, CListCtrl* list) {
    if (!list) return;
    MyString field;
    for (int i = 0; i < parameters.GetCount(); ++i) {
        RecordField(*parameters[i], field);
        list->SetItemText(row, i, field.Text());
    }
}

void MyMotor::GetUnit(const MyParameter& parameter, MyString& out) {
    if (linear) {
        parameter.GetLinearUnit(out);
        if (!out.IsEmpty()) return;
    }
    parameter.GetUnit(out);
}

int MyMotor::MatchesCriteria(const MyArray<MyString*>& names, const MyArray<MyString*>& minimums,
                             const MyArray<MyString*>& maximums) {
    MyString unit;
    for (int i = 0; i < names.GetCount(); ++i) {
        MyParameter* parameter = FindParameter(FieldAt(names, i));
        if (!parameter) return 0;
        switch (parameter->GetType()) {
            case MyParameter::kNumber:
            case MyParameter::kInteger: {
                ShownUnit(*parameter, unit);
                const double v = parameter->GetValueAsDouble(unit);
                const double low = platform::StrToDouble(FieldAt(minimums, i));
                const double high = platform::StrToDouble(FieldAt(maximums, i));
                if (low > v || high < v) return 0;
                break;
            }
            case MyParameter::kText: {
                const wchar_t* text = parameter->GetTextValue();
                if (!std::wcsstr(text ? text : L"", FieldAt(minimums, i))) return 0;
                break;
            }
            default: break;
        }
    }
    return 1;
}

MyParameter* MyMotor::GetParameterAt(int index) { return parameters[index]; }

int MyMotor::GetTypeNumber() {
    MyParameter* parameter = FindParameter(L"Type");
    if (!parameter) return 0;
    const int kind = parameter->GetType();
    // A text (a value taken from a model text) is read as its number without
    // retyping the parameter.
    if (kind == MyParameter::kText) {
        const wchar_t* text = parameter->GetTextValue();
        return MyParameter::TruncateToInt(platform::StrToDouble(text ? text : L""));
    }
    return kind == MyParameter::kNumber || kind == MyParameter::kInteger ? parameter->GetValueAsInt() : 0;
}

int MyMotor::UpdateLinear() {
    linear = GetTypeNumber() == kLinearMotorType ? 1 : 0;
    return linear;
}

void MyMotor::ConvertSpeeds() {
    if (speedsConverted) return;
    if (!UpdateLinear()) {
        for (const wchar_t* name : {L"omega_max", L"omega_nom"}) {
            if (MyParameter* parameter = FindParameter(name)) parameter->ConvertFromRevolutions();
        }
    }
    speedsConverted = 1;
}

void GetMotorTypeNames(MyArray<MyString*>& names) {
    for (const wchar_t* name : kMotorTypeNames) names.Add(new MyString(name));
}

int GetMotorTypeIndex(const MyString& name) {
    for (int i = 0; i < 6; ++i) {
        if (MyStringEqualsWide(name, kMotorTypeNames[i])) return i + 1;
    }
    return 0;
}
