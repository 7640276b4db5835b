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
    if (word.empty()) return 0;
    if (word != "value") return 1;
    float v = value;
    if (!ScanLegacyFloat(rest, v)) return 0;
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
    std::string utf8 = platform::WideToUtf8(data->GetName());
    out.WriteLine("variable\t\"" + utf8 + "\"\t" + FormatLegacyFloat(value));
}

int D3DVariable::ReadText(const char* rest) {
    if (!rest) return 0;
    const char* open = std::strchr(rest, '"');
    if (!open) return 0;
    const char* close = std::strchr(open + 1, '"');
    if (!close) return 0;
    std::wstring text = platform::Utf8ToWide(std::string_view(open + 1, close - open - 1));
    name.AssignWide(text.c_str());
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

D3DValue* CreateD3DValueFromText(const char* line) {
    const char* text = line ? line : "";
    const char* rest = nullptr;
    std::string word = FirstLegacyWord(text, &rest);
    if (word == "value") {
        D3DValue* value = new D3DValue();
        value->ReadText(rest);
        return value;
    }
    if (word == "variable") {
        D3DVariable* variable = new D3DVariable();
        variable->ReadText(rest);
        return variable;
    }
    return new D3DValue();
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
