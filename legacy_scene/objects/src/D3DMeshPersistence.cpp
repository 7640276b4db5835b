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

// Saves and loads a mesh in the text and XML forms, mostly from tables of rows. kMeshSettings
// covers both forms, and two smaller tables fill the Texture and Material elements through
// MeshGroup. The D3DMesh methods add what a row does not express, such as shortened texture paths,
// the colour map's name and the mark of a generated copy. In both forms the mesh's own part comes
// first and the part of D3DBasicObject follows, so writer and reader must keep the same order.
std::string Quoted(const MyString& text) {
    return "\"" + platform::WideToUtf8(text.GetString() ? text.GetString() : L"") + "\"";
}

// The element's row, and `member` set to whether it was read.
SettingRow PresentAs(SettingRow row, SettingMember member) {
    // The row was passed by value, so this changes a copy. It lets the Transparency element set
    // TextureHasTransparentColor just by being there, without an element for the flag.
    row.xmlPresence = member;
    return row;
}

// Exactly 1 counts as applied here; with another number the text form leaves out the texture's
// detail keys, though ApplyTexture itself has a row without this condition.
bool TextureApplied(const D3DMesh& m) {
    return m.ApplyTexture == 1;
}
bool MaterialApplied(const D3DMesh& m) {
    return m.ApplyMaterial == 1;
}

// The wrap style as stored: an unknown one is flat.
void StoreWrapStyle(D3DMesh& m, double style) {
    m.TextureWrapStyle = D3DMesh::StoredWrapStyle((int)style);
}
// Writing uses the same mapping as reading, so an unknown style held in memory is saved as flat
// too.
int LoadWrapStyle(const D3DMesh& m) {
    return D3DMesh::StoredWrapStyle(m.TextureWrapStyle);
}

// The elements of "Texture" and "Material" in the XML form.
const SettingRow kMeshTextureXmlRows[] = {
    {.value = SettingField<&D3DMesh::TextureFileName>, .xmlName = L"Filename", .xmlCData = true},
    {.xmlName = L"WrapStyle",
     .resetWhenAbsent = true,
     .store = SettingStore(&StoreWrapStyle),
     .load = SettingLoad(&LoadWrapStyle)},
    LegacyPiece<&D3DMesh::TextureWrapOrigin>(nullptr, L"WrapOrigin"),
    LegacyPiece<&D3DMesh::TextureYAxisWrap>(nullptr, L"YWrap"),
    LegacyPiece<&D3DMesh::TextureZAxisWrap>(nullptr, L"ZWrap"),
    LegacyPiece<&D3DMesh::TextureXOrigin>(nullptr, L"XOrigin"),
    LegacyPiece<&D3DMesh::TextureYOrigin>(nullptr, L"YOrigin"),
    PresentAs(LegacyPiece<&D3DMesh::TextureTransparentColor>(nullptr, L"Transparency"),
              SettingField<&D3DMesh::TextureHasTransparentColor>),
};
// MeshGroup takes this table as a template argument, which needs a named object with static
// storage; a local table would not compile there.
const SettingsTable<D3DMesh> kMeshTextureXml(kMeshTextureXmlRows);

const SettingRow kMeshMaterialXmlRows[] = {
    LegacyPiece<&D3DMesh::MaterialSpecularColor>(nullptr, L"SpecularColor"),
    LegacyPiece<&D3DMesh::MaterialPower>(nullptr, L"Power"),
    LegacyPiece<&D3DMesh::MaterialEmissiveColor>(nullptr, L"EmissiveColor"),
};
const SettingsTable<D3DMesh> kMeshMaterialXml(kMeshMaterialXmlRows);

// A group element holding the rows of a table.
template <const SettingsTable<D3DMesh>& Group> SettingObject MeshGroup() {
    // The table comes in as a template argument, so neither function has to capture anything.
    return SettingNested([](D3DMesh& m, MyString& out, int& depth) { Group.WriteXml(m, out, depth); },
                         [](D3DMesh& m, const XMLSection* element, void*) {
                             Group.ReadXml(m, element);
                             // Reports success whatever the group held, so an empty Texture or
                             // Material element does not make the mesh fail.
                             return 1;
                         });
}

// The mesh's settings in both forms. The text form writes the texture's and
// the material's keys from 3.1 on while they are applied; the XML form
// groups them in "Texture" and "Material", present while applied. The
// texture's transparency flag was spelled "TextrueHasTransparentColor"
// before 3.2 (both spellings are read).
const SettingRow kMeshRows[] = {
    LegacyPiece<&D3DMesh::ScaleValue>("ScaleValue", L"ScaleValue"),
    LegacySetting<&D3DMesh::OverrideColor>("OverrideColor", L"OverrideColor", 0.0, SettingKind::Flag),
    LegacyPiece<&D3DMesh::MeshColor>("MeshColor", L"MeshColor"),
    LegacyPiece<&D3DMesh::MeshColorMultipliers>("MeshColorMultipliers", L"MeshColorMultipliers"),
    LegacyPiece<&D3DMesh::MeshColorOffsets>("MeshColorOffsets", L"MeshColorOffsets"),
    {.since = 3.2,
     .text = SettingText::KeyLine,
     .textKey = "Alpha",
     .xmlName = L"Alpha",
     .store = SettingStore([](D3DMesh& m, double alpha) { m.Alpha->SetValue(static_cast<float>(alpha)); }),
     .load = SettingLoad([](const D3DMesh& m) { return m.Alpha->GetValue(); })},
    LegacySetting<&D3DMesh::Direct3DColorRange>("Direct3DColorRange", L"Direct3DColorRange", 0.0,
                                                SettingKind::Flag),
    LegacySetting<&D3DMesh::ApplyTexture>("ApplyTexture", nullptr, 3.1),
    {.xmlName = L"Texture",
     .xmlPresence = SettingField<&D3DMesh::ApplyTexture>,
     .object = MeshGroup<kMeshTextureXml>()},
    WrittenWhen(LegacySetting<&D3DMesh::TextureFileName>("TextureFileName", nullptr, 3.1),
                SettingIf(&TextureApplied)),
    {.since = 3.1,
     .writeWhen = SettingIf(&TextureApplied),
     .text = SettingText::KeyLine,
     .textKey = "TextureWrapStyle",
     .store = SettingStore(&StoreWrapStyle),
     .load = SettingLoad(&LoadWrapStyle)},
    WrittenWhen(LegacyPiece<&D3DMesh::TextureWrapOrigin>("TextureWrapOrigin", nullptr, 3.1),
                SettingIf(&TextureApplied)),
    WrittenWhen(LegacyPiece<&D3DMesh::TextureYAxisWrap>("TextureYAxisWrap", nullptr, 3.1),
                SettingIf(&TextureApplied)),
    WrittenWhen(LegacyPiece<&D3DMesh::TextureZAxisWrap>("TextureZAxisWrap", nullptr, 3.1),
                SettingIf(&TextureApplied)),
    WrittenWhen(LegacyPiece<&D3DMesh::TextureXOrigin>("TextureXOrigin", nullptr, 3.1),
                SettingIf(&TextureApplied)),
    WrittenWhen(LegacyPiece<&D3DMesh::TextureYOrigin>("TextureYOrigin", nullptr, 3.1),
                SettingIf(&TextureApplied)),
    {.value = SettingField<&D3DMesh::TextureHasTransparentColor>,
     .since = 3.1,
     .until = 3.2,
     .writeWhen = SettingIf(&TextureApplied),
     .text = SettingText::KeyLine,
     .textKey = "TextrueHasTransparentColor"},
    WrittenWhen(
        LegacySetting<&D3DMesh::TextureHasTransparentColor>("TextureHasTransparentColor", nullptr, 3.2),
        SettingIf(&TextureApplied)),
    WrittenWhen(
        LegacyPiece<&D3DMesh::TextureTransparentColor>("TextureTransparentColor", nullptr, 3.1),
        SettingIf([](const D3DMesh& m) { return m.ApplyTexture == 1 && m.TextureHasTransparentColor == 1; })),
    LegacySetting<&D3DMesh::ApplyMaterial>("ApplyMaterial", nullptr, 3.1),
    {.xmlName = L"Material",
     .xmlPresence = SettingField<&D3DMesh::ApplyMaterial>,
     .object = MeshGroup<kMeshMaterialXml>()},
    WrittenWhen(LegacyPiece<&D3DMesh::MaterialSpecularColor>("MaterialSpecularColor", nullptr, 3.1),
                SettingIf(&MaterialApplied)),
    WrittenWhen(LegacyPiece<&D3DMesh::MaterialPower>("MaterialPower", nullptr, 3.1),
                SettingIf(&MaterialApplied)),
    WrittenWhen(LegacyPiece<&D3DMesh::MaterialEmissiveColor>("MaterialEmissiveColor", nullptr, 3.1),
                SettingIf(&MaterialApplied)),
    LegacySetting<&D3DMesh::OverrideRenderQuality>("OverrideRenderQuality", L"OverrideQuality", 3.1,
                                                   SettingKind::Flag),
    LegacySetting<&D3DMesh::RenderQuality>("RenderQuality", nullptr, 3.1),
    {.xmlName = L"RenderQuality",
     .store = SettingStore([](D3DMesh& m, double quality) { m.RenderQuality = (int)(unsigned int)quality; }),
     .load = SettingLoad([](const D3DMesh& m) { return (unsigned int)m.RenderQuality; })},
    LegacySetting<&D3DMesh::UseColorMap>("UseColorMap", nullptr, 3.4),
};
// A row without an XML name takes part in the text form only, and one without a text key in the
// XML form only. The version limits apply to the text form's keys: a save as 3.1 has the texture
// keys but neither Alpha, which starts at 3.2, nor UseColorMap, which starts at 3.4.
const SettingsTable<D3DMesh> kMeshSettings(kMeshRows);

}  // namespace

int D3DMesh::WriteText(LegacyTextWriter& out, double version) {
    // Has to come before the table writes the file name, so that the shortened path is the one
    // saved. Without a scene the path is written as it stands.
    if (version >= 3.1 && ApplyTexture == 1 && Scene)
        Scene->ShortenPath(TextureFileName, D3DObjectScene::kTextureFolder);
    WriteLegacySettings(out, kMeshSettings, *this, version);
    // The map's name has no row of its own, so it is written here, after the UseColorMap row and
    // still inside the block. Both start at 3.4; a save as 3.3 holds nothing about the map.
    if (version >= 3.4 && UseColorMap != 0) {
        MyString name;
        ColorMap.GetTypeName(name);
        out.WriteLine("ColorMapName\t" + Quoted(name));
    }
    // Ends the mesh's block; the base's lines follow it, and ReadText relies on that order.
    out.WriteLine("MeshEnd");
    return D3DBasicObject::WriteText(out, version);
}

int D3DMesh::ReadText(LegacyTextReader& in, double version) {
    AlphaChanged = 1;
    // Files from before 3.4 have no key for this flag, so it is cleared first; otherwise the mesh
    // would keep a colour map setting from before the reading.
    UseColorMap = 0;
    if (!ReadLegacyBlock(in, "MeshEnd", [&](const std::string& line) { return ReadMeshKey(line, in, version); }))
        return 0;
    return D3DBasicObject::ReadText(in, version);
}

int D3DMesh::ReadMeshKey(const std::string& line, LegacyTextReader& in, double version) {
    // Tried before the table, which has a row for the same key, so a texture file name is handled
    // as a path and not as plain text.
    if (ReadLegacyPathKey(line, "TextureFileName", TextureFileName)) return kLegacyKeyRead;
    SettingLineResult read = ReadLegacySetting(kMeshSettings, *this, line, in, version);
    // Only a key the table does not know goes on to the words below. A known key with a bad value
    // returns its own result here.
    if (read != SettingLineResult::NotMine) return LegacyKeyResultOf(read);
    std::string word = FirstLegacyWord(line.c_str());
    if (word == "MeshbuilderIndex") {
        int ignored = 0;
        if (!ScanLegacyKeyInt(line, ignored)) return NoteLegacyValue(line);
        // The number is read only to check the line and is then dropped. What counts is that the
        // key is present: it marks a generated copy, which ApplyVariableValues then skips.
        IsGeneratedCopy = 1;
        return kLegacyKeyRead;
    }
    if (word == "ColorMapName") {
        std::string text;
        if (!QuotedLegacyText(line, text)) return NoteLegacyValue(line);
        MyString name;
        // The reverse of Quoted: the file holds UTF-8, the name in memory is wide text.
        name.AssignWide(platform::Utf8ToWide(text).c_str());
        ColorMap.SetTypeByName(name);
        return kLegacyKeyRead;
    }
    // A word that neither the table nor this method knows stops the block.
    return kLegacyKeyStop;
}

int D3DMesh::WriteXML(MyString& out, int& depth) {
    if (ApplyTexture != 0 && Scene) Scene->ShortenPath(TextureFileName, D3DObjectScene::kTextureFolder);
    kMeshSettings.WriteXml(*this, out, depth);
    // This form has no separate flag: the element is written only while the map is used, and
    // ReadXML takes its presence as the flag.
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
    // A section with this element ends the reading at once and successfully: neither the settings
    // nor the base's part are read, and the number is dropped.
    if (section->FindSection(L"MeshbuilderIndex")) {
        int ignored = 0;
        GetXmlChildInt(section, L"MeshbuilderIndex", ignored);
        return 1;
    }
    kMeshSettings.ReadXml(*this, section);
    // Cleared before the search, because a missing ColorMap element is how this form says that no
    // map is used.
    UseColorMap = 0;
    if (const XMLSection* map = section->FindSection(L"ColorMap")) {
        UseColorMap = 1;
        MyString name;
        // Without a Name element the map's present type name is fetched and set again, so
        // SetTypeByName is not called with an empty name.
        if (!GetXmlChildString(map, L"Name", name)) ColorMap.GetTypeName(name);
        ColorMap.SetTypeByName(name);
    }
    return D3DBasicObject::ReadXML(section);
}
