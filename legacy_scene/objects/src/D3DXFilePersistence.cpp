// An object of the older scene kind that names a geometry file: its text
// block and XML elements with those of its sub-objects.
#include <climits>
#include <string>

#include "D3DReadNesting.h"
#include "foundation/XMLFunctions.h"
#include "foundation/XMLTree.h"
#include "legacy_scene/D3DObjectScene.h"
#include "legacy_scene/D3DXFile.h"
#include "legacy_scene/D3DXFileChildObject.h"
#include "legacy_scene/LegacyText.h"
#include "platform/text.h"

namespace {

// The file and how it is loaded, in both forms (the text form has the last
// three from 3.1 on); a missing "NormalizeSize" or "ToCenter" reads as on.
const SettingRow kXFileRows[] = {
    {.value = SettingField<&D3DXFile::XFileName>,
     .text = SettingText::KeyLine,
     .textKey = "XFileName",
     .xmlName = L"Filename",
     .xmlCData = true},
    LegacySetting<&D3DXFile::FromDisk>("FromDisk", L"FromDisk", 0.0, SettingKind::Flag),
    {.value = SettingField<&D3DXFile::NormalizeSize>,
     .kind = SettingKind::Flag,
     .since = 3.1,
     .text = SettingText::KeyLine,
     .textKey = "NormalizeSize",
     .xmlName = L"NormalizeSize",
     .resetWhenAbsent = true,
     .absentValue = 1},
    {.value = SettingField<&D3DXFile::ToCenter>,
     .kind = SettingKind::Flag,
     .since = 3.1,
     .text = SettingText::KeyLine,
     .textKey = "ToCenter",
     .xmlName = L"ToCenter",
     .resetWhenAbsent = true,
     .absentValue = 1},
    LegacySetting<&D3DXFile::AsOneObject>("AsOneObject", L"AsOneObject", 3.1, SettingKind::Flag),
};
const SettingsTable<D3DXFile> kXFileSettings(kXFileRows);

} // namespace

int D3DXFile::WriteText(LegacyTextWriter& out, double version) {
    if (Scene) Scene->ShortenPath(XFileName, D3DObjectScene::kGeometryFolder);
    out.WriteLine("D3DXFile");
    WriteLegacySettings(out, kXFileSettings, *this, version);
    if (version >= 3.2) {
        out.WriteKeyInt("XFileChildObjectNumber", ChildObjects.GetCount());
        for (int i = 0; i < ChildObjects.GetCount(); ++i) ChildObjects[i]->WriteText(out, version);
    }
    out.WriteLine("XFileEnd");
    // The sub-objects are no stored children: the object part leaves them out.
    return D3DMesh::WriteText(out, version);
}

int D3DXFile::ReadText(LegacyTextReader& in, double version) {
    int firstNew = ChildObjects.GetCount();
    int result = 0;
    {
        // The file's own level while its sub-objects are read one below it;
        // the object part below takes the same level again, so a file
        // counts once and its stored children are one below it.
        D3DReadNesting nesting;
        result = ReadLegacyBlock(in, "XFileEnd", [&](const std::string& line) { return ReadXFileKey(line, in, version); });
        if (nesting.TooDeep()) result = 0;
    }
    if (result) result = D3DMesh::ReadText(in, version);
    if (!result) {
        DeleteChildObjectsFrom(firstNew);
        return 0;
    }
    return 1;
}

int D3DXFile::ReadXFileKey(const std::string& line, LegacyTextReader& in, double version) {
    if (ReadLegacyPathKey(line, "XFileName", XFileName)) return kLegacyKeyRead;
    SettingLineResult read = ReadLegacySetting(kXFileSettings, *this, line);
    if (read != SettingLineResult::NotMine) return LegacyKeyResultOf(read);
    if (FirstLegacyWord(line.c_str()) != "XFileChildObjectNumber") return kLegacyKeyStop;
    int count = 0;
    // A count that does not read is named; the blocks present are read.
    const bool counted = ScanLegacyKeyInt(line, count) && count >= 0;
    if (!counted) {
        NoteLegacyValue(line);
        count = INT_MAX;
    }
    // The count only bounds the loop; a block that fails ends the read. A
    // count larger than the blocks present meets the end of the file's
    // part, which is left to it.
    for (int i = 0; i < count; ++i) {
        std::string next;
        if (!in.ReadLine(next)) return kLegacyKeyFailed;
        in.HandBack(next);
        if (next == "XFileEnd" || next == "MeshEnd" || next == "BasicObjectEnd") {
            if (counted)
                NoteLegacyText(L"The geometry file object \"" + std::wstring(Name.GetString() ? Name.GetString() : L"") +
                               L"\" counts " + std::to_wstring(count) + L" sub-objects where " + std::to_wstring(i) +
                               L" follow");
            return counted ? kLegacyKeyRead : kLegacyKeyNamed;
        }
        D3DXFileChildObject* child = AddChildObject(MyString());
        if (!child->ReadText(in, version)) return kLegacyKeyFailed;
    }
    return kLegacyKeyRead;
}

int D3DXFile::WriteXML(MyString& out, int& depth) {
    if (Scene) Scene->ShortenPath(XFileName, D3DObjectScene::kGeometryFolder);
    kXFileSettings.WriteXml(*this, out, depth);
    for (int i = 0; i < ChildObjects.GetCount(); ++i) {
        AppendXmlStartTag(out, L"ChildObject", depth);
        ChildObjects[i]->WriteXMLTree(out, depth);
        AppendXmlEndTag(out, L"ChildObject", depth);
    }
    return D3DMesh::WriteXML(out, depth);
}

int D3DXFile::ReadXML(const XMLSection* section) {
    if (!section) return 0;
    int firstNew = ChildObjects.GetCount();
    {
        // As in the text form: the sub-objects one below the file, the
        // object part on the file's own level.
        D3DReadNesting nesting;
        if (nesting.TooDeep()) return 0;
        kXFileSettings.ReadXml(*this, section);
        int position = 0;
        while (const XMLSection* holder = section->GetNextSectionByName(L"ChildObject", position)) {
            ++position;
            D3DXFileChildObject* child = AddChildObject(MyString());
            if (const XMLSection* element = holder->FindSection(L"FileChild")) child->ReadXML(element);
            if (nesting.TooDeep()) {
                DeleteChildObjectsFrom(firstNew);
                return 0;
            }
        }
    }
    int result = D3DMesh::ReadXML(section);
    if (!result) DeleteChildObjectsFrom(firstNew);
    return result;
}
