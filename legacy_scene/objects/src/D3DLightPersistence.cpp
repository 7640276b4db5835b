// A light of the older scene kind: its text block and XML elements.
#include <string>

#include "foundation/XMLFunctions.h"
#include "foundation/XMLTree.h"
#include "legacy_scene/D3DLight.h"
#include "legacy_scene/LegacyText.h"

namespace {

bool LightAttenuates(const D3DLight& l) {
    return l.GetLightType() != D3DLight::kAmbient;
}

bool LightIsSpot(const D3DLight& l) {
    return l.GetLightType() == D3DLight::kSpot;
}

// One of the six values in the text form: its key's line and the value's
// line; a value read is of the kind stored (a variable name makes a bound
// value, a number a constant).
template <D3DValue* D3DLight::*Slot, void (D3DLight::*Set)(D3DValue*)>
SettingRow LightTextSlot(const char* key, bool (*written)(const D3DLight&)) {
    return {.writeWhen = SettingIf(written),
            .text = SettingText::KeyLine,
            .textKey = key,
            .textObject = SettingTextNested(
                [](D3DLight& l, std::ostream& out, double version) {
                    LegacyTextWriter lines;
                    (l.*Slot)->WriteText(lines, version);
                    out << lines.GetText();
                },
                [](D3DLight& l, void* reader, double) {
                    int ended = 0;
                    D3DValue* value = ReadD3DValueLine(static_cast<LegacyPieceReader*>(reader)->in, l.*Slot, ended);
                    if (ended) {
                        delete value;
                        return 0;
                    }
                    // A missing value line keeps the value.
                    if (value) (l.*Set)(value);
                    return 1;
                })};
}

// The same value as an element of the XML form, read only where the light's
// type uses it (a spot light's cone values).
template <D3DValue* D3DLight::*Slot, void (D3DLight::*Set)(D3DValue*), bool SpotOnly>
SettingRow LightXmlSlot(const wchar_t* element) {
    return {.writeWhen = SpotOnly ? SettingIf(&LightIsSpot) : SettingCondition{},
            .xmlName = element,
            .object =
                SettingNested([](D3DLight& l, MyString& out, int& depth) { (l.*Slot)->WriteXML(out, depth); },
                              [](D3DLight& l, const XMLSection* piece, void*) {
                                  if (!SpotOnly || LightIsSpot(l)) (l.*Set)(CreateD3DValueFromXML(piece));
                                  return 1;
                              })};
}

} // namespace

const SettingsTable<D3DLight>& D3DLight::Settings() {
    // The colour's elements inside "LightColor" and the attenuation's inside
    // "Attenuation" (read only for a light that attenuates) in the XML form.
    static const SettingRow colourRows[] = {
        LegacyPiece<&D3DLight::LightColor>(nullptr, L"Color"),
        LegacyPiece<&D3DLight::LightColorOffsets>(nullptr, L"Offsets"),
        LegacyPiece<&D3DLight::LightColorMultipliers>(nullptr, L"Multipliers"),
        LegacySetting<&D3DLight::LightColorRange>(nullptr, L"D3DColorRange", 0.0, SettingKind::Flag),
    };
    static const SettingsTable<D3DLight> colour(colourRows);
    static const SettingRow attenuationRows[] = {
        LightXmlSlot<&D3DLight::LightConstantAttenuation, &D3DLight::SetConstantAttenuation, false>(
            L"Constant"),
        LightXmlSlot<&D3DLight::LightLinearAttenuation, &D3DLight::SetLinearAttenuation, false>(L"Linear"),
        LightXmlSlot<&D3DLight::LightQuadraticAttenuation, &D3DLight::SetQuadraticAttenuation, false>(
            L"Quadratic"),
    };
    static const SettingsTable<D3DLight> attenuation(attenuationRows);
    // The type comes first: it decides which values are written and read. A
    // stored type outside 0 to 4 is ignored in the text form and read as an
    // ambient light in the XML form (as is a missing one).
    static const SettingRow rows[] = {
        {.value = SettingField<&D3DLight::LightType>,
         .text = SettingText::KeyLine,
         .textKey = "LightType",
         .store = SettingStore([](D3DLight& l, double type) {
             if (IsKnownType(static_cast<int>(type))) l.LightType = static_cast<int>(type);
         })},
        {.value = SettingField<&D3DLight::LightType>,
         .xmlName = L"LightType",
         .resetWhenAbsent = true,
         .absentValue = kAmbient,
         .store = SettingStore([](D3DLight& l, double type) {
             l.LightType = IsKnownType(static_cast<int>(type)) ? static_cast<int>(type) : kAmbient;
         })},
        LegacyPiece<&D3DLight::LightColor>("LightColor", nullptr),
        LegacyPiece<&D3DLight::LightColorMultipliers>("LightColorMultipliers", nullptr),
        LegacyPiece<&D3DLight::LightColorOffsets>("LightColorOffsets", nullptr),
        LegacySetting<&D3DLight::LightColorRange>("LightColorRange", nullptr),
        {.xmlName = L"LightColor",
         .object =
             SettingNested([](D3DLight& l, MyString& out, int& depth) { colour.WriteXml(l, out, depth); },
                           [](D3DLight& l, const XMLSection* group, void*) {
                               colour.ReadXml(l, group);
                               return 1;
                           })},
        {.writeWhen = SettingIf(&LightAttenuates),
         .xmlName = L"Attenuation",
         .object = SettingNested(
             [](D3DLight& l, MyString& out, int& depth) { attenuation.WriteXml(l, out, depth); },
             [](D3DLight& l, const XMLSection* group, void*) {
                 if (LightAttenuates(l)) attenuation.ReadXml(l, group);
                 return 1;
             })},
        LightTextSlot<&D3DLight::LightConstantAttenuation, &D3DLight::SetConstantAttenuation>(
            "LightConstantAttenuation", &LightAttenuates),
        LightTextSlot<&D3DLight::LightLinearAttenuation, &D3DLight::SetLinearAttenuation>(
            "LightLinearAttenuation", &LightAttenuates),
        LightTextSlot<&D3DLight::LightQuadraticAttenuation, &D3DLight::SetQuadraticAttenuation>(
            "LightQuadraticAttenuation", &LightAttenuates),
        LightTextSlot<&D3DLight::LightRange, &D3DLight::SetRange>("LightRange", &LightIsSpot),
        LightTextSlot<&D3DLight::LightUmbra, &D3DLight::SetUmbra>("LightUmbra", &LightIsSpot),
        LightTextSlot<&D3DLight::LightPenumbra, &D3DLight::SetPenumbra>("LightPenumbra", &LightIsSpot),
        LightXmlSlot<&D3DLight::LightRange, &D3DLight::SetRange, true>(L"Range"),
        LightXmlSlot<&D3DLight::LightUmbra, &D3DLight::SetUmbra, true>(L"Umbra"),
        LightXmlSlot<&D3DLight::LightPenumbra, &D3DLight::SetPenumbra, true>(L"Penumbra"),
    };
    static const SettingsTable<D3DLight> table(rows);
    return table;
}

int D3DLight::WriteText(LegacyTextWriter& out, double version) {
    out.WriteLine("D3DLight");
    WriteLegacySettings(out, Settings(), *this, version);
    out.WriteLine("LightEnd");
    return D3DBasicObject::WriteText(out, version);
}

int D3DLight::ReadText(LegacyTextReader& in, double version) {
    if (!ReadLegacyBlock(in, "LightEnd", [&](const std::string& line) {
            return LegacyKeyResultOf(ReadLegacySetting(Settings(), *this, line, in, version));
        }))
        return 0;
    return D3DBasicObject::ReadText(in, version);
}

int D3DLight::WriteXML(MyString& out, int& depth) {
    Settings().WriteXml(*this, out, depth);
    return D3DBasicObject::WriteXML(out, depth);
}

int D3DLight::ReadXML(const XMLSection* section) {
    if (!section) return 0;
    Settings().ReadXml(*this, section);
    return D3DBasicObject::ReadXML(section);
}
