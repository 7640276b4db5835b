// Animated numbers of the older scene kind: their text and XML pieces and the
// factories that make the right kind of value from a piece.
#include <cstring>
#include <string>

#include "foundation/XMLFunctions.h"
#include "foundation/XMLTree.h"
#include "legacy_scene/D3DValue.h"
#include "legacy_scene/LegacyText.h"
#include "platform/text.h"
#include "plot/VariableData.h"

namespace {

// A "variable" line is the keyword, the name in double quotes and a number
// of at most 12 characters ("%g" of a float); the name's UTF-8 form is kept
// to what such a line can hold for the reader. A read name can outgrow its
// line: each byte of it that is not UTF-8 becomes a three-byte replacement
// character.
constexpr size_t kLegacyVariableNameBytes = LegacyTextReader::kMaxLineLength - (sizeof("variable\t\"\"\t") - 1) - 12;

std::string LegacyVariableNameUtf8(const wchar_t* name) {
    std::string utf8 = platform::WideToUtf8(name ? name : L"");
    if (utf8.size() <= kLegacyVariableNameBytes) return utf8;
    size_t end = kLegacyVariableNameBytes;
    while (end > 0 && (static_cast<unsigned char>(utf8[end]) & 0xC0) == 0x80) --end;  // a whole character
    utf8.resize(end);
    return utf8;
}

}  // namespace

void D3DValue::WriteText(LegacyTextWriter& out, double) { out.WriteLine("value\t" + FormatLegacyFloat(value)); }

int D3DValue::ReadText(const char* rest) {
    float v = value;
    if (!ScanLegacyFloat(rest, v)) return 0;
    value = v;
    return 1;
}

int D3DValue::ReadValueLine(LegacyTextReader& in, double) {
    std::string line;
    if (!in.ReadLine(line)) return 0;
    const char* rest = nullptr;
    std::string word = FirstLegacyWord(line.c_str(), &rest);
    // A line that is no value line belongs to what follows: the value line
    // is missing.
    if (!IsLegacyValueLine(line)) {
        HandBackMissingLegacyValue(in, line);
        return 1;
    }
    // A constant's slot takes no variable: its number stays.
    if (word != "value") {
        NoteLegacyPieceValue(line);
        return 1;
    }
    float v = value;
    if (!ScanLegacyFloat(rest, v)) {
        NoteLegacyPieceValue(rest);
        return 1;
    }
    value = v;
    return 1;
}

void D3DValue::WriteXML(MyString& out, int& depth) { AppendXmlFloatElement(out, L"Value", value, depth); }

int D3DValue::ReadXML(const XMLSection* section) {
    float v = value;
    if (!GetXmlChildFloat(section, L"Value", v)) return 0;
    value = v;
    return 1;
}

void D3DVariable::WriteText(LegacyTextWriter& out, double version) {
    if (!data) {
        D3DValue::WriteText(out, version);
        return;
    }
    out.WriteLine("variable\t\"" + LegacyVariableNameUtf8(data->GetName()) + "\"\t" + FormatLegacyFloat(value));
}

int D3DVariable::ReadText(const char* rest) {
    if (!rest) return 0;
    const char* open = std::strchr(rest, '"');
    if (!open) return 0;
    const char* close = std::strchr(open + 1, '"');
    if (!close) return 0;
    std::wstring text = platform::Utf8ToWide(std::string_view(open + 1, close - open - 1));
    name.AssignWide(platform::Utf8ToWide(LegacyVariableNameUtf8(text.c_str())).c_str());
    Rebind(GetManager());
    return D3DValue::ReadText(close + 1);
}

void D3DVariable::WriteXML(MyString& out, int& depth) {
    if (data && data->GetName() && *data->GetName())
        AppendXmlElement(out, L"VariableName", data->GetName(), depth, 0, 1);
    D3DValue::WriteXML(out, depth);
}

int D3DVariable::ReadXML(const XMLSection* section) {
    name.AssignWide(L"");
    GetXmlChildString(section, L"VariableName", name);
    Rebind(GetManager());
    return D3DValue::ReadXML(section);
}

D3DValue* CreateD3DValueFromText(const char* line, int* numberRead) {
    const char* text = line ? line : "";
    const char* rest = nullptr;
    std::string word = FirstLegacyWord(text, &rest);
    D3DValue* value = nullptr;
    int read = 0;
    if (word == "value") {
        value = new D3DValue();
        read = value->ReadText(rest);
    } else if (word == "variable") {
        D3DVariable* variable = new D3DVariable();
        read = variable->ReadText(rest);
        value = variable;
    } else {
        value = new D3DValue();
    }
    if (numberRead) *numberRead = read;
    return value;
}

D3DValue* ReadD3DValueLine(LegacyTextReader& in, const D3DValue* old, int& ended) {
    ended = 0;
    std::string line;
    if (!in.ReadLine(line)) {
        ended = 1;
        return new D3DValue();
    }
    if (!IsLegacyValueLine(line)) {
        HandBackMissingLegacyValue(in, line);
        return nullptr;
    }
    int read = 0;
    D3DValue* value = CreateD3DValueFromText(line.c_str(), &read);
    if (!read) {
        const char* rest = nullptr;
        FirstLegacyWord(line.c_str(), &rest);
        NoteLegacyPieceValue(rest);
        if (old) value->SetValue(old->GetValue());
    }
    return value;
}

D3DValue* CreateD3DValueFromXML(const XMLSection* section) {
    if (section && section->FindSection(L"VariableName")) {
        D3DVariable* variable = new D3DVariable();
        variable->ReadXML(section);
        MyString name;
        variable->GetVariableName(name);
        if (!name.IsEmpty()) return variable;
        delete variable;
    }
    D3DValue* value = new D3DValue();
    if (section && section->FindSection(L"Value")) value->ReadXML(section);
    return value;
}
