// An object of the older scene kind that names a geometry file: its text
// block and XML elements with those of its sub-objects.
#include <string>

#include "D3DReadNesting.h"
#include "foundation/XMLFunctions.h"
#include "foundation/XMLTree.h"
#include "legacy_scene/D3DObjectScene.h"
#include "legacy_scene/D3DXFile.h"
#include "legacy_scene/D3DXFileChildObject.h"
#include "legacy_scene/LegacyText.h"
#include "platform/text.h"

int D3DXFile::WriteText(LegacyTextWriter& out, double version) {
    if (Scene) Scene->ShortenPath(XFileName, D3DObjectScene::kGeometryFolder);
    out.WriteLine("D3DXFile");
    out.WriteLine("XFileName\t\"" + platform::WideToUtf8(XFileName.GetString() ? XFileName.GetString() : L"") + "\"");
    out.WriteKeyInt("FromDisk", FromDisk);
    if (version >= 3.1) {
        out.WriteKeyInt("NormalizeSize", NormalizeSize);
        out.WriteKeyInt("ToCenter", ToCenter);
        out.WriteKeyInt("AsOneObject", AsOneObject);
    }
    if (version >= 3.2) {
        out.WriteKeyInt("XFileChildObjectNumber", ChildObjects.GetCount());
        for (int i = 0; i < ChildObjects.GetCount(); ++i) ChildObjects[i]->WriteText(out, version);
    }
    out.WriteLine("XFileEnd");
    // The sub-objects are no stored children: the object part leaves them out.
    return D3DMesh::WriteText(out, version);
}

int D3DXFile::ReadText(LegacyTextReader& in, double version) {
    D3DReadNesting nesting;
    int firstNew = ChildObjects.GetCount();
    int result = ReadLegacyBlock(in, "XFileEnd", [&](const std::string& line) { return ReadXFileKey(line, in, version); });
    if (result) result = D3DMesh::ReadText(in, version);
    if (!result || nesting.TooDeep()) {
        DeleteChildObjectsFrom(firstNew);
        return 0;
    }
    return 1;
}

int D3DXFile::ReadXFileKey(const std::string& line, LegacyTextReader& in, double version) {
    std::string word = FirstLegacyWord(line.c_str());
    if (word == "XFileName") {
        std::string name;
        if (!QuotedLegacyText(line, name)) return kLegacyKeyStop;
        XFileName.AssignWide(platform::Utf8ToWide(name).c_str());
        return kLegacyKeyRead;
    }
    if (word == "FromDisk") return ScanLegacyKeyInt(line, FromDisk);
    if (word == "NormalizeSize") return ScanLegacyKeyInt(line, NormalizeSize);
    if (word == "ToCenter") return ScanLegacyKeyInt(line, ToCenter);
    if (word == "AsOneObject") return ScanLegacyKeyInt(line, AsOneObject);
    if (word != "XFileChildObjectNumber") return kLegacyKeyStop;
    int count = 0;
    if (!ScanLegacyKeyInt(line, count)) return kLegacyKeyStop;
    // The count only bounds the loop; a block that fails ends the read.
    if (count < 0) return kLegacyKeyFailed;
    for (int i = 0; i < count; ++i) {
        D3DXFileChildObject* child = AddChildObject(MyString());
        if (!child->ReadText(in, version)) return kLegacyKeyFailed;
    }
    return kLegacyKeyRead;
}

int D3DXFile::WriteXML(MyString& out, int& depth) {
    if (Scene) Scene->ShortenPath(XFileName, D3DObjectScene::kGeometryFolder);
    AppendXmlElement(out, L"Filename", XFileName.GetString(), depth, 1, 0);
    AppendXmlBoolIntElement(out, L"FromDisk", FromDisk, depth);
    AppendXmlBoolIntElement(out, L"NormalizeSize", NormalizeSize, depth);
    AppendXmlBoolIntElement(out, L"ToCenter", ToCenter, depth);
    AppendXmlBoolIntElement(out, L"AsOneObject", AsOneObject, depth);
    for (int i = 0; i < ChildObjects.GetCount(); ++i) {
        AppendXmlStartTag(out, L"ChildObject", depth);
        ChildObjects[i]->WriteXMLTree(out, depth);
        AppendXmlEndTag(out, L"ChildObject", depth);
    }
    return D3DMesh::WriteXML(out, depth);
}

int D3DXFile::ReadXML(const XMLSection* section) {
    if (!section) return 0;
    D3DReadNesting nesting;
    if (nesting.TooDeep()) return 0;
    NormalizeSize = 1;
    ToCenter = 1;
    GetXmlChildString(section, L"Filename", XFileName);
    GetXmlChildBoolInt(section, L"FromDisk", FromDisk);
    GetXmlChildBoolInt(section, L"NormalizeSize", NormalizeSize);
    GetXmlChildBoolInt(section, L"ToCenter", ToCenter);
    GetXmlChildBoolInt(section, L"AsOneObject", AsOneObject);
    int firstNew = ChildObjects.GetCount();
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
    int result = D3DMesh::ReadXML(section);
    if (!result) DeleteChildObjectsFrom(firstNew);
    return result;
}
