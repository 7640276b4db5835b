// Animation values: constants and values bound to a variable by name, their
// display text and their XML forms.
#include "scene/GLValue.h"

#include "foundation/XMLFunctions.h"
#include "foundation/XMLTree.h"
#include "platform/format.h"

void GLValue::GetVariableName(MyString& out) const { out.AssignWide(L""); }

// The base class takes no samples: its number stays and the call still reports success.
int GLValue::SetFromSample(int, int, double) { return 1; }

int GLValue::SetFromSampleIndex(int, int) { return 1; }

// The list receives the object itself, not a copy. Both kinds of variable count; a constant adds
// nothing and returns 0.
int GLValue::CollectIfVariable(GLValueList& list) {
    if (IsVariable() != 1 && IsLiveVariable() != 1) return 0;
    list.Add(this);
    return 1;
}

void GLValue::RenameVariable(const MyString&, const MyString&) {}

// Unit 1 shows radians as degrees and unit 2 as gons: a quarter turn, pi / 2, gives "90" or "100".
// Other units show the number unscaled.
void GLValue::FormatValue(MyString& out, int unit) const {
    double factor = 1.0;
    if (unit == 1) factor = 57.29577951308232;  // 180 / pi
    if (unit == 2) factor = 63.66197723675813;  // 200 / pi
    double x = GetValue() * factor;
    // Six significant digits, as shown; a zero shows without its sign.
    std::wstring shown = platform::FormatW(L"%g", x);
    x = platform::StrToDouble(shown.c_str());
    // Not a no-op: -0.0 equals 0.0, so a negative zero is replaced by a positive one and prints as
    // "0", not "-0".
    if (x == 0.0) x = 0.0;
    out.Format(L"%g", x);
}

// A missing number keeps the current one and still returns 1; ReadXMLValue returns 0 in that case.
int GLValue::ReadXML(GLReadContext, const XMLSection* section) {
    double v = value;
    if (GetXmlChildDouble(section, L"Value", v)) SetValue(v);
    return 1;
}

int GLValue::WriteXML(MyString& out, int& depth) {
    // Fifteen digits keep 0.1 as "0.1"; seventeen would show its binary rounding.
    std::wstring text = platform::FormatW(L"%.15g", GetValue());
    AppendXmlElement(out, L"Value", text.c_str(), depth, 0, 1);
    return 1;
}

void GLValue::WriteXMLElement(MyString& out, const wchar_t* name, int& depth) {
    AppendXmlStartTag(out, name, depth);
    WriteXML(out, depth);
    AppendXmlEndTag(out, name, depth);
}

void GLValue::WriteXMLValue(MyString& out, int& depth) { AppendXmlDoubleElement(out, L"Value", GetValue(), depth); }

int GLValue::ReadXMLValue(const XMLSection* section) {
    double v = value;
    if (!GetXmlChildDouble(section, L"Value", v)) return 0;
    SetValue(v);
    return 1;
}

GLVariableValue::GLVariableValue(const wchar_t* name, double value) : GLValue(value), name(name) {}

// The name and the current number are both written, and ReadXMLValue takes both back.
int GLVariableValue::WriteXML(MyString& out, int& depth) {
    AppendXmlElement(out, L"VariableName", name.GetString(), depth, 0, 1);
    AppendXmlDoubleElement(out, L"Value", GetValue(), depth);
    return 1;
}

int GLVariableValue::ReadXMLValue(const XMLSection* section) {
    // Cleared first, so an element without a name does not leave the old binding in place. The
    // return value depends on the number alone.
    name.AssignWide(L"");
    GetXmlChildString(section, L"VariableName", name);
    return GLValue::ReadXMLValue(section);
}
