// Lights in the current XML form and in the older one, which describes a
// light by a type code, "LightColor", "Attenuation", "Umbra" and "Penumbra".
#include <string>

#include "foundation/Geometry.h"
#include "foundation/SettingsTable.h"
#include "foundation/XMLFunctions.h"
#include "foundation/XMLTree.h"
#include "platform/format.h"
#include "scene/GLLight.h"
#include "scene/GLNestedSetting.h"

namespace {

// One colour part of the older form: "Color" as X, Y, Z, "Offset",
// "Multipliers" and "Direct3DColorRange".
struct OldPart {
    // The pointers aim at members of one light and own nothing: reading through a part changes
    // that light at once.
    GLColorValue* color;
    GLVector* offset;
    GLVector* multipliers;
    int* range;
};

// The range goes out as "Direct3DColorRange" only, the first of the two names that ReadOldPart
// accepts.
void WriteOldPart(MyString& out, int& depth, const wchar_t* name, const OldPart& part) {
    AppendXmlStartTag(out, name, depth);
    AppendXmlStartTag(out, L"Color", depth);
    part.color->WriteXMLAsXYZ(out, depth);
    AppendXmlEndTag(out, L"Color", depth);
    part.offset->WriteXMLElement(out, L"Offset", depth);
    part.multipliers->WriteXMLElement(out, L"Multipliers", depth);
    AppendXmlBoolIntElement(out, L"Direct3DColorRange", *part.range, depth);
    AppendXmlEndTag(out, name, depth);
}

// Reads the parts present in the element into every target part; the range
// from "Direct3DColorRange", then "D3DColorRange" (the later one wins).
void ReadOldPart(GLReadContext context, const XMLSection* section, const OldPart* targets, int count) {
    for (int i = 0; i < count; ++i) {
        // A missing element leaves the targets' present values alone, so a partial part changes
        // only what it names.
        if (const XMLSection* color = section->FindSection(L"Color"))
            targets[i].color->ReadXMLFromXYZ(context, color);
        if (const XMLSection* offset = section->FindSection(L"Offset")) targets[i].offset->ReadXML(context, offset);
        if (const XMLSection* multipliers = section->FindSection(L"Multipliers"))
            targets[i].multipliers->ReadXML(context, multipliers);
    }
    // The first target's range is the starting value, so count must be at least 1. With neither
    // key present, a second target still takes over the range of the first.
    int range = *targets[0].range;
    GetXmlChildBoolInt(section, L"Direct3DColorRange", range);
    GetXmlChildBoolInt(section, L"D3DColorRange", range);
    for (int i = 0; i < count; ++i)
        *targets[i].range = range;
}

// A value element read through the installed value reader; the default when
// it is missing or unreadable.
double ReadValue(GLReadContext context, const XMLSection* section, const wchar_t* name, double fallback) {
    const XMLSection* child = section->FindSection(name);
    if (!child) return fallback;
    // The reader gets the address of the pointer and may put another object there, so the delete
    // below frees whatever it holds after the call.
    GLValue* value = new GLValue(fallback);
    const double result = ReadGLValue(context, child, &value) ? value->GetValue() : fallback;
    delete value;
    return result;
}

void WriteValueElement(MyString& out, int& depth, const wchar_t* name, double value) {
    AppendXmlStartTag(out, name, depth);
    AppendXmlDoubleElement(out, L"Value", value, depth);
    AppendXmlEndTag(out, name, depth);
}

// The cone angles carry every digit of the number, so that the cut-off they
// describe reads back as written.
void WriteAngleElement(MyString& out, int& depth, const wchar_t* name, double value) {
    AppendXmlStartTag(out, name, depth);
    const std::wstring text = platform::FormatW(L"%.17lg", value);
    AppendXmlElement(out, L"Value", text.c_str(), depth, 0, 1);
    AppendXmlEndTag(out, name, depth);
}

// Alpha does not count, and neither does strength: (0.001, 0, 0) is lit, (0, 0, 0) is not.
bool IsLit(const GLColorValue& c) {
    return c.GetRed()->GetValue() != 0.0 || c.GetGreen()->GetValue() != 0.0 || c.GetBlue()->GetValue() != 0.0;
}

}  // namespace

// WriteXML and ReadXML both run over this one table, so a key added here is written and read
// alike. It is built at the first call and then shared between lights. The names are the keys in
// saved files; renaming one cuts off the files that use it.
const SettingsTable<GLLight>& GLLight::XmlSettings() {
    static const SettingRow rows[] = {
        {.xmlName = L"AmbientColor", .object = GLNestedSetting<&GLLight::AmbientColor>()},
        {.xmlName = L"DiffuseColor", .object = GLNestedSetting<&GLLight::DiffuseColor>()},
        {.xmlName = L"SpecularColor", .object = GLNestedSetting<&GLLight::SpecularColor>()},
        {.value = SettingField<&GLLight::Parallel>, .kind = SettingKind::Flag, .xmlName = L"Parallel"},
        {.value = SettingField<&GLLight::SpotExponent>, .xmlName = L"SpotExponent"},
        {.value = SettingField<&GLLight::SpotCutOff>, .xmlName = L"SpotCutOff"},
        {.value = SettingField<&GLLight::SpotConstAttenuation>, .xmlName = L"SpotConstAttenuation"},
        {.value = SettingField<&GLLight::SpotLinearAttenuation>, .xmlName = L"SpotLinearAttenuation"},
        {.value = SettingField<&GLLight::SpotQuadraticAttenuation>, .xmlName = L"SpotQuadraticAttenuation"},
    };
    static const SettingsTable<GLLight> table(rows);
    return table;
}

int GLLight::WriteXML(MyString& out, int& depth) {
    if (!GLBasicObject::WriteXML(out, depth)) return 0;
    XmlSettings().WriteXml(*this, out, depth);
    return 1;
}

int GLLight::ReadXML(GLReadContext context, const XMLSection* section) {
    if (!GLBasicObject::ReadXML(context, section)) return 0;
    XmlSettings().ReadXml(*this, section, kEverySettingsVersion, nullptr, context);
    return 1;
}

// Later steps win over earlier ones: the defaults, the base part, "LightColor", the values fixed
// by the type, the separate part elements, and last the three On flags. The order matters: with
// the part elements read before the switch, type 1 would blacken a diffuse colour that had just
// been read.
int GLLight::ReadXMLOld(GLReadContext context, const XMLSection* section) {
    // Elements may be absent, so the light starts from its defaults and not from its former state.
    // A failing base read does not bring the former values back.
    ResetToDefaults();
    if (!GLBasicObject::ReadXMLOld(context, section)) return 0;
    const OldPart ambient = {&AmbientColor, &AmbientOffset, &AmbientMultipliers, &AmbientColorRange};
    const OldPart diffuse = {&DiffuseColor, &DiffuseOffset, &DiffuseMultipliers, &DiffuseColorRange};
    const OldPart specular = {&SpecularColor, &SpecularOffset, &SpecularMultipliers, &SpecularColorRange};

    int code = 0;
    GetXmlChildInt(section, L"LightType", code);
    AmbientOn = 0;
    DiffuseOn = SpecularOn = 1;
    LightType = 1;
    // LightType is the file's code plus one: code 2 becomes type 3, the one with cone angles. Code
    // 0, also taken when "LightType" is missing, stays type 1 and lights only the ambient part.
    if (code == 0) {
        AmbientOn = 1;
        DiffuseOn = SpecularOn = 0;
    } else if (code >= 1 && code <= 4) {
        LightType = code + 1;
    }

    if (const XMLSection* color = section->FindSection(L"LightColor")) {
        if (LightType == 1) {
            ReadOldPart(context, color, &ambient, 1);
        } else {
            // The older form has a single colour for a light that is not ambient, so diffuse and
            // specular both receive it; a "SpecularLight" element further down can still set them
            // apart.
            const OldPart both[2] = {diffuse, specular};
            ReadOldPart(context, color, both, 2);
        }
        // The one range read with "LightColor" holds for all three parts until a part element
        // brings its own.
        DiffuseColorRange = SpecularColorRange = AmbientColorRange = *(LightType == 1 ? ambient : diffuse).range;
    }

    if (LightType != 1) {
        if (const XMLSection* attenuation = section->FindSection(L"Attenuation")) {
            // The present value is the fallback, so a missing "Constant", "Linear" or "Quadratic"
            // keeps the default.
            SpotConstAttenuation = ReadValue(context, attenuation, L"Constant", SpotConstAttenuation);
            SpotLinearAttenuation = ReadValue(context, attenuation, L"Linear", SpotLinearAttenuation);
            SpotQuadraticAttenuation = ReadValue(context, attenuation, L"Quadratic", SpotQuadraticAttenuation);
        }
        // Without distance terms the factor is 1 / constant, so a constant of 0.25 would brighten
        // the light fourfold and 0 would divide by zero. It is raised to at least 1 here; 2 stays
        // 2.
        if (SpotLinearAttenuation == 0.0 && SpotQuadraticAttenuation == 0.0)
            SpotConstAttenuation = SpotConstAttenuation > 1.0 ? SpotConstAttenuation : 1.0;
        if (LightType == 3) {
            const double umbra = ReadValue(context, section, L"Umbra", 0.4);
            const double penumbra = ReadValue(context, section, L"Penumbra", 0.5);
            // The file holds radians and the light one cut-off in degrees, so the mean of both
            // angles is taken: the fallbacks 0.4 and 0.5 give 0.45 radians, about 25.8 degrees.
            SpotCutOff = (penumbra + umbra) * 0.5 * kDegreesPerRadian;
        }
    }

    // Type 3 falls to the default branch and keeps the cut-off computed above. Types 4 and 5 end
    // up alike, as parallel lights, and type 2 shines in every direction.
    switch (LightType) {
        case 1:
            DiffuseColor.SetValues(0.0, 0.0, 0.0, 1.0);
            SpecularColor.SetValues(0.0, 0.0, 0.0, 1.0);
            Parallel = 1;
            break;
        case 2:
            SpotCutOff = 180.0;
            break;
        case 4:
        case 5:
            SpotCutOff = 180.0;
            Parallel = 1;
            break;
        default:
            break;
    }

    const struct {
        const wchar_t* name;
        const OldPart* part;
        int* on;
    } parts[3] = {{L"AmbientLight", &ambient, &AmbientOn},
                  {L"DiffuseLight", &diffuse, &DiffuseOn},
                  {L"SpecularLight", &specular, &SpecularOn}};
    // The presence of a part element switches that part on, even against the type: a type 1 light
    // with a "DiffuseLight" gets its diffuse colour back after the switch set it to black.
    for (const auto& p : parts) {
        if (const XMLSection* element = section->FindSection(p.name)) {
            *p.on = 1;
            ReadOldPart(context, element, p.part, 1);
        }
    }
    // Read last so that an explicit flag beats the presence of an element; a missing flag leaves
    // what was worked out so far.
    GetXmlChildBoolInt(section, L"AmbientOn", AmbientOn);
    GetXmlChildBoolInt(section, L"DiffuseOn", DiffuseOn);
    GetXmlChildBoolInt(section, L"SpecularOn", SpecularOn);
    return 1;
}

// The older form has room for one type and one main colour, so the most telling lit part is chosen
// for them: diffuse before specular, and either before ambient. The parts that are on follow in
// full, so a light with ambient and diffuse both lit keeps its ambient colour in "AmbientLight".
int GLLight::WriteXMLOld(MyString& out, int& depth) {
    if (!GLBasicObject::WriteXMLOld(out, depth)) return 0;
    int code = 3;
    OldPart chosen = {&DiffuseColor, &AmbientOffset, &AmbientMultipliers, &AmbientColorRange};
    if (AmbientOn && IsLit(AmbientColor)) {
        code = 0;
        chosen = {&AmbientColor, &AmbientOffset, &AmbientMultipliers, &AmbientColorRange};
    }
    const bool diffuseLit = DiffuseOn && IsLit(DiffuseColor);
    if (diffuseLit || (SpecularOn && IsLit(SpecularColor))) {
        // ReadXMLOld adds one to the code: 3 comes back as type 4, which sets Parallel, and 2 as
        // type 3, which takes its cut-off from the angles below.
        code = Parallel ? 3 : 2;
        chosen = diffuseLit ? OldPart{&DiffuseColor, &DiffuseOffset, &DiffuseMultipliers, &DiffuseColorRange}
                            : OldPart{&SpecularColor, &SpecularOffset, &SpecularMultipliers, &SpecularColorRange};
    }
    AppendXmlIntElement(out, L"LightType", code, depth);
    WriteOldPart(out, depth, L"LightColor", chosen);
    if (code != 0) {
        AppendXmlStartTag(out, L"Attenuation", depth);
        WriteValueElement(out, depth, L"Constant", SpotConstAttenuation);
        WriteValueElement(out, depth, L"Linear", SpotLinearAttenuation);
        WriteValueElement(out, depth, L"Quadratic", SpotQuadraticAttenuation);
        AppendXmlEndTag(out, L"Attenuation", depth);
        if (code == 2) {
            // Both angles carry the same cut-off, since the reader takes their mean: 30 degrees
            // goes out twice as about 0.5236 radians and comes back as 30.
            WriteAngleElement(out, depth, L"Umbra", SpotCutOff * kRadiansPerDegree);
            WriteAngleElement(out, depth, L"Penumbra", SpotCutOff * kRadiansPerDegree);
        }
    }
    if (AmbientOn)
        WriteOldPart(out, depth, L"AmbientLight", {&AmbientColor, &AmbientOffset, &AmbientMultipliers, &AmbientColorRange});
    if (DiffuseOn)
        WriteOldPart(out, depth, L"DiffuseLight", {&DiffuseColor, &DiffuseOffset, &DiffuseMultipliers, &DiffuseColorRange});
    if (SpecularOn)
        WriteOldPart(out, depth, L"SpecularLight",
                     {&SpecularColor, &SpecularOffset, &SpecularMultipliers, &SpecularColorRange});
    // The flags are written even when 0. A specular part that is off has no element, and the
    // reader would otherwise leave it on for codes 2 and 3.
    AppendXmlBoolIntElement(out, L"AmbientOn", AmbientOn, depth);
    AppendXmlBoolIntElement(out, L"DiffuseOn", DiffuseOn, depth);
    AppendXmlBoolIntElement(out, L"SpecularOn", SpecularOn, depth);
    return 1;
}
