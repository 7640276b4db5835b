// A light of the older scene kind: its text block and XML elements.
#include <string>

#include "foundation/XMLFunctions.h"
#include "foundation/XMLTree.h"
#include "legacy_scene/D3DLight.h"
#include "legacy_scene/LegacyText.h"

int D3DLight::WriteText(LegacyTextWriter& out, double version) {
    out.WriteLine("D3DLight");
    out.WriteKeyInt("LightType", LightType);
    out.WriteLine("LightColor");
    LightColor.WriteText(out, version);
    out.WriteLine("LightColorMultipliers");
    LightColorMultipliers.WriteText(out, version);
    out.WriteLine("LightColorOffsets");
    LightColorOffsets.WriteText(out, version);
    out.WriteKeyInt("LightColorRange", LightColorRange);
    ValueSlot slots[6];
    GetValueSlots(slots);
    for (int i = 0; i < 6; ++i) {
        if (i < 3 ? LightType == kAmbient : LightType != kSpot) continue;
        out.WriteLine(slots[i].key);
        (*slots[i].slot)->WriteText(out, version);
    }
    out.WriteLine("LightEnd");
    return D3DBasicObject::WriteText(out, version);
}

int D3DLight::ReadText(LegacyTextReader& in, double version) {
    if (!ReadLegacyBlock(in, "LightEnd", [&](const std::string& line) { return ReadLightKey(line, in, version); }))
        return 0;
    return D3DBasicObject::ReadText(in, version);
}

int D3DLight::ReadLightKey(const std::string& line, LegacyTextReader& in, double version) {
    std::string word = FirstLegacyWord(line.c_str());
    if (word == "LightType") {
        int type = 0;
        if (!ScanLegacyKeyInt(line, type)) return kLegacyKeyStop;
        if (type >= kAmbient && type <= kParallelPoint) LightType = type;
        return kLegacyKeyRead;
    }
    if (word == "LightColor") return LightColor.ReadText(in, version);
    if (word == "LightColorMultipliers") return LightColorMultipliers.ReadText(in, version);
    if (word == "LightColorOffsets") return LightColorOffsets.ReadText(in, version);
    if (word == "LightColorRange") return ScanLegacyKeyInt(line, LightColorRange);
    ValueSlot slots[6];
    GetValueSlots(slots);
    for (const ValueSlot& slot : slots) {
        if (word != slot.key) continue;
        std::string valueLine;
        if (!in.ReadLine(valueLine)) return kLegacyKeyFailed;
        Replace(*slot.slot, CreateD3DValueFromText(valueLine.c_str()));
        return kLegacyKeyRead;
    }
    return kLegacyKeyStop;
}

int D3DLight::WriteXML(MyString& out, int& depth) {
    AppendXmlIntElement(out, L"LightType", LightType, depth);
    AppendXmlStartTag(out, L"LightColor", depth);
    LightColor.WriteXMLElement(out, L"Color", depth);
    LightColorOffsets.WriteXMLElement(out, L"Offsets", depth);
    LightColorMultipliers.WriteXMLElement(out, L"Multipliers", depth);
    AppendXmlBoolIntElement(out, L"D3DColorRange", LightColorRange, depth);
    AppendXmlEndTag(out, L"LightColor", depth);
    ValueSlot slots[6];
    GetValueSlots(slots);
    if (LightType != kAmbient) {
        AppendXmlStartTag(out, L"Attenuation", depth);
        for (int i = 0; i < 3; ++i) {
            AppendXmlStartTag(out, slots[i].element, depth);
            (*slots[i].slot)->WriteXML(out, depth);
            AppendXmlEndTag(out, slots[i].element, depth);
        }
        AppendXmlEndTag(out, L"Attenuation", depth);
    }
    if (LightType == kSpot) {
        for (int i = 3; i < 6; ++i) {
            AppendXmlStartTag(out, slots[i].element, depth);
            (*slots[i].slot)->WriteXML(out, depth);
            AppendXmlEndTag(out, slots[i].element, depth);
        }
    }
    return D3DBasicObject::WriteXML(out, depth);
}

int D3DLight::ReadXML(const XMLSection* section) {
    if (!section) return 0;
    int type = 0;
    GetXmlChildInt(section, L"LightType", type);
    LightType = type >= kAmbient && type <= kParallelPoint ? type : kAmbient;
    if (const XMLSection* color = section->FindSection(L"LightColor")) {
        if (const XMLSection* piece = color->FindSection(L"Color")) LightColor.ReadXML(piece);
        if (const XMLSection* piece = color->FindSection(L"Offsets")) LightColorOffsets.ReadXML(piece);
        if (const XMLSection* piece = color->FindSection(L"Multipliers")) LightColorMultipliers.ReadXML(piece);
        GetXmlChildBoolInt(color, L"D3DColorRange", LightColorRange);
    }
    ValueSlot slots[6];
    GetValueSlots(slots);
    // The stored kind wins, as in the text form: a stored variable name
    // makes a bound value, a stored number a constant.
    const XMLSection* attenuation = LightType != kAmbient ? section->FindSection(L"Attenuation") : nullptr;
    for (int i = 0; i < 6; ++i) {
        const XMLSection* holder = i < 3 ? attenuation : (LightType == kSpot ? section : nullptr);
        const XMLSection* piece = holder ? holder->FindSection(slots[i].element) : nullptr;
        if (piece) Replace(*slots[i].slot, CreateD3DValueFromXML(piece));
    }
    return D3DBasicObject::ReadXML(section);
}
