// The mesh section of the text form and the mesh elements of the XML form.
#include <cstring>
#include <string>

#include "foundation/XMLFunctions.h"
#include "foundation/XMLTree.h"
#include "legacy_scene/D3DMesh.h"
#include "legacy_scene/D3DObjectScene.h"
#include "legacy_scene/LegacyText.h"
#include "platform/text.h"

namespace {

void WriteVector(LegacyTextWriter& out, const char* key, D3DVector& vector, double version) {
    out.WriteLine(key);
    vector.WriteText(out, version);
}

void WriteValue(LegacyTextWriter& out, const char* key, D3DValue& value, double version) {
    out.WriteLine(key);
    value.WriteText(out, version);
}

std::string Quoted(const MyString& text) {
    return "\"" + platform::WideToUtf8(text.GetString() ? text.GetString() : L"") + "\"";
}

void WriteValueElement(MyString& out, const wchar_t* name, D3DValue& value, int& depth) {
    AppendXmlStartTag(out, name, depth);
    value.WriteXML(out, depth);
    AppendXmlEndTag(out, name, depth);
}

void ReadVectorElement(const XMLSection* section, const wchar_t* name, D3DVector& vector) {
    if (const XMLSection* piece = section->FindSection(name)) vector.ReadXML(piece);
}

void ReadValueElement(const XMLSection* section, const wchar_t* name, D3DValue& value) {
    if (const XMLSection* piece = section->FindSection(name)) value.ReadXML(piece);
}

}  // namespace

int D3DMesh::WriteText(LegacyTextWriter& out, double version) {
    WriteVector(out, "ScaleValue", ScaleValue, version);
    out.WriteKeyInt("OverrideColor", OverrideColor);
    WriteVector(out, "MeshColor", MeshColor, version);
    WriteVector(out, "MeshColorMultipliers", MeshColorMultipliers, version);
    WriteVector(out, "MeshColorOffsets", MeshColorOffsets, version);
    if (version >= 3.2) out.WriteKeyFloat("Alpha", Alpha->GetValue());
    out.WriteKeyInt("Direct3DColorRange", Direct3DColorRange);
    if (version >= 3.1) {
        out.WriteKeyInt("ApplyTexture", ApplyTexture);
        if (ApplyTexture == 1) {
            if (Scene) Scene->ShortenPath(TextureFileName, D3DObjectScene::kTextureFolder);
            out.WriteLine("TextureFileName\t" + Quoted(TextureFileName));
            out.WriteKeyInt("TextureWrapStyle", StoredWrapStyle(TextureWrapStyle));
            WriteVector(out, "TextureWrapOrigin", TextureWrapOrigin, version);
            WriteVector(out, "TextureYAxisWrap", TextureYAxisWrap, version);
            WriteVector(out, "TextureZAxisWrap", TextureZAxisWrap, version);
            WriteValue(out, "TextureXOrigin", *TextureXOrigin, version);
            WriteValue(out, "TextureYOrigin", *TextureYOrigin, version);
            out.WriteKeyInt(version >= 3.2 ? "TextureHasTransparentColor" : "TextrueHasTransparentColor",
                            TextureHasTransparentColor);
            if (TextureHasTransparentColor == 1)
                WriteVector(out, "TextureTransparentColor", TextureTransparentColor, version);
        }
        out.WriteKeyInt("ApplyMaterial", ApplyMaterial);
        if (ApplyMaterial == 1) {
            WriteVector(out, "MaterialSpecularColor", MaterialSpecularColor, version);
            WriteValue(out, "MaterialPower", *MaterialPower, version);
            WriteVector(out, "MaterialEmissiveColor", MaterialEmissiveColor, version);
        }
        out.WriteKeyInt("OverrideRenderQuality", OverrideRenderQuality);
        out.WriteKeyInt("RenderQuality", RenderQuality);
    }
    if (version >= 3.4) {
        out.WriteKeyInt("UseColorMap", UseColorMap);
        if (UseColorMap != 0) {
            MyString name;
            ColorMap.GetTypeName(name);
            out.WriteLine("ColorMapName\t" + Quoted(name));
        }
    }
    out.WriteLine("MeshEnd");
    return D3DBasicObject::WriteText(out, version);
}

int D3DMesh::ReadText(LegacyTextReader& in, double version) {
    AlphaChanged = 1;
    UseColorMap = 0;
    if (!ReadLegacyBlock(in, "MeshEnd", [&](const std::string& line) { return ReadMeshKey(line, in, version); }))
        return 0;
    return D3DBasicObject::ReadText(in, version);
}

int D3DMesh::ReadMeshKey(const std::string& line, LegacyTextReader& in, double version) {
    std::string word = FirstLegacyWord(line.c_str());
    struct IntKey {
        const char* key;
        int* field;
    } intKeys[] = {
        {"OverrideColor", &OverrideColor},
        {"Direct3DColorRange", &Direct3DColorRange},
        {"ApplyTexture", &ApplyTexture},
        {"TextrueHasTransparentColor", &TextureHasTransparentColor},
        {"TextureHasTransparentColor", &TextureHasTransparentColor},
        {"ApplyMaterial", &ApplyMaterial},
        {"OverrideRenderQuality", &OverrideRenderQuality},
        {"RenderQuality", &RenderQuality},
        {"UseColorMap", &UseColorMap},
    };
    for (const IntKey& key : intKeys)
        if (word == key.key) return ScanLegacyKeyInt(line, *key.field);
    struct VectorKey {
        const char* key;
        D3DVector* vector;
    } vectorKeys[] = {
        {"ScaleValue", &ScaleValue},
        {"MeshColor", &MeshColor},
        {"MeshColorMultipliers", &MeshColorMultipliers},
        {"MeshColorOffsets", &MeshColorOffsets},
        {"TextureWrapOrigin", &TextureWrapOrigin},
        {"TextureYAxisWrap", &TextureYAxisWrap},
        {"TextureZAxisWrap", &TextureZAxisWrap},
        {"TextureTransparentColor", &TextureTransparentColor},
        {"MaterialSpecularColor", &MaterialSpecularColor},
        {"MaterialEmissiveColor", &MaterialEmissiveColor},
    };
    for (const VectorKey& key : vectorKeys)
        if (word == key.key) return key.vector->ReadText(in, version);
    struct ValueKey {
        const char* key;
        D3DValue* value;
    } valueKeys[] = {
        {"TextureXOrigin", TextureXOrigin},
        {"TextureYOrigin", TextureYOrigin},
        {"MaterialPower", MaterialPower},
    };
    for (const ValueKey& key : valueKeys)
        if (word == key.key) return key.value->ReadValueLine(in, version);

    if (word == "MeshbuilderIndex") {
        int ignored = 0;
        if (!ScanLegacyKeyInt(line, ignored)) return kLegacyKeyStop;
        IsGeneratedCopy = 1;
        return kLegacyKeyRead;
    }
    if (word == "Alpha") {
        float alpha = 0.0f;
        if (!ScanLegacyKeyFloat(line, alpha)) return kLegacyKeyStop;
        Alpha->SetValue(alpha);
        return kLegacyKeyRead;
    }
    if (word == "TextureWrapStyle") {
        int style = 0;
        if (!ScanLegacyKeyInt(line, style)) return kLegacyKeyStop;
        TextureWrapStyle = StoredWrapStyle(style);
        return kLegacyKeyRead;
    }
    if (word == "TextureFileName" || word == "ColorMapName") {
        std::string text;
        if (!QuotedLegacyText(line, text)) return kLegacyKeyStop;
        MyString name;
        name.AssignWide(platform::Utf8ToWide(text).c_str());
        if (word == "TextureFileName")
            TextureFileName = name;
        else
            ColorMap.SetTypeByName(name);
        return kLegacyKeyRead;
    }
    return kLegacyKeyStop;
}

int D3DMesh::WriteXML(MyString& out, int& depth) {
    ScaleValue.WriteXMLElement(out, L"ScaleValue", depth);
    AppendXmlBoolIntElement(out, L"OverrideColor", OverrideColor, depth);
    MeshColor.WriteXMLElement(out, L"MeshColor", depth);
    MeshColorMultipliers.WriteXMLElement(out, L"MeshColorMultipliers", depth);
    MeshColorOffsets.WriteXMLElement(out, L"MeshColorOffsets", depth);
    AppendXmlFloatElement(out, L"Alpha", Alpha->GetValue(), depth);
    AppendXmlBoolIntElement(out, L"Direct3DColorRange", Direct3DColorRange, depth);
    if (ApplyTexture != 0) {
        AppendXmlStartTag(out, L"Texture", depth);
        if (Scene) Scene->ShortenPath(TextureFileName, D3DObjectScene::kTextureFolder);
        AppendXmlElement(out, L"Filename", TextureFileName.GetString(), depth, 1, 0);
        AppendXmlIntElement(out, L"WrapStyle", StoredWrapStyle(TextureWrapStyle), depth);
        TextureWrapOrigin.WriteXMLElement(out, L"WrapOrigin", depth);
        TextureYAxisWrap.WriteXMLElement(out, L"YWrap", depth);
        TextureZAxisWrap.WriteXMLElement(out, L"ZWrap", depth);
        WriteValueElement(out, L"XOrigin", *TextureXOrigin, depth);
        WriteValueElement(out, L"YOrigin", *TextureYOrigin, depth);
        if (TextureHasTransparentColor != 0)
            TextureTransparentColor.WriteXMLElement(out, L"Transparency", depth);
        AppendXmlEndTag(out, L"Texture", depth);
    }
    if (ApplyMaterial != 0) {
        AppendXmlStartTag(out, L"Material", depth);
        MaterialSpecularColor.WriteXMLElement(out, L"SpecularColor", depth);
        WriteValueElement(out, L"Power", *MaterialPower, depth);
        MaterialEmissiveColor.WriteXMLElement(out, L"EmissiveColor", depth);
        AppendXmlEndTag(out, L"Material", depth);
    }
    AppendXmlBoolIntElement(out, L"OverrideQuality", OverrideRenderQuality, depth);
    AppendXmlUnsignedElement(out, L"RenderQuality", (unsigned int)RenderQuality, depth);
    if (UseColorMap != 0) {
        MyString name;
        ColorMap.GetTypeName(name);
        AppendXmlStartTag(out, L"ColorMap", depth);
        AppendXmlElement(out, L"Name", name.GetString(), depth, 0, 1);
        AppendXmlEndTag(out, L"ColorMap", depth);
    }
    return D3DBasicObject::WriteXML(out, depth);
}

int D3DMesh::ReadXML(const XMLSection* section) {
    if (!section) return 0;
    if (section->FindSection(L"MeshbuilderIndex")) {
        int ignored = 0;
        GetXmlChildInt(section, L"MeshbuilderIndex", ignored);
        return 1;
    }
    ReadVectorElement(section, L"ScaleValue", ScaleValue);
    ReadVectorElement(section, L"MeshColor", MeshColor);
    ReadVectorElement(section, L"MeshColorMultipliers", MeshColorMultipliers);
    ReadVectorElement(section, L"MeshColorOffsets", MeshColorOffsets);
    GetXmlChildBoolInt(section, L"OverrideColor", OverrideColor);
    GetXmlChildBoolInt(section, L"Direct3DColorRange", Direct3DColorRange);
    GetXmlChildBoolInt(section, L"OverrideQuality", OverrideRenderQuality);
    float alpha = Alpha->GetValue();
    if (GetXmlChildFloat(section, L"Alpha", alpha)) Alpha->SetValue(alpha);
    unsigned int quality = (unsigned int)RenderQuality;
    if (GetXmlChildUnsigned(section, L"RenderQuality", quality)) RenderQuality = (int)quality;

    ApplyTexture = 0;
    if (const XMLSection* texture = section->FindSection(L"Texture")) {
        ApplyTexture = 1;
        GetXmlChildString(texture, L"Filename", TextureFileName);
        int style = 0;
        GetXmlChildInt(texture, L"WrapStyle", style);
        TextureWrapStyle = StoredWrapStyle(style);
        ReadVectorElement(texture, L"WrapOrigin", TextureWrapOrigin);
        ReadVectorElement(texture, L"YWrap", TextureYAxisWrap);
        ReadVectorElement(texture, L"ZWrap", TextureZAxisWrap);
        ReadValueElement(texture, L"XOrigin", *TextureXOrigin);
        ReadValueElement(texture, L"YOrigin", *TextureYOrigin);
        TextureHasTransparentColor = 0;
        if (const XMLSection* transparency = texture->FindSection(L"Transparency")) {
            TextureHasTransparentColor = 1;
            TextureTransparentColor.ReadXML(transparency);
        }
    }
    ApplyMaterial = 0;
    if (const XMLSection* material = section->FindSection(L"Material")) {
        ApplyMaterial = 1;
        ReadVectorElement(material, L"SpecularColor", MaterialSpecularColor);
        ReadValueElement(material, L"Power", *MaterialPower);
        ReadVectorElement(material, L"EmissiveColor", MaterialEmissiveColor);
    }
    UseColorMap = 0;
    if (const XMLSection* map = section->FindSection(L"ColorMap")) {
        UseColorMap = 1;
        MyString name;
        if (!GetXmlChildString(map, L"Name", name)) ColorMap.GetTypeName(name);
        ColorMap.SetTypeByName(name);
    }
    return D3DBasicObject::ReadXML(section);
}
