// The object part of the text and XML forms of the older scene kind, and the
// element writer of whole object trees.
#include <string>

#include "D3DReadNesting.h"
#include "foundation/XMLFunctions.h"
#include "foundation/XMLTree.h"
#include "legacy_scene/D3DBasicObject.h"
#include "legacy_scene/LegacyText.h"
#include "platform/text.h"

namespace {

void WriteFloatsLine(LegacyTextWriter& out, const char* key, const float values[3]) {
    out.WriteLine(std::string(key) + "\t" + FormatLegacyFloat(values[0]) + "\t" + FormatLegacyFloat(values[1]) + "\t" +
                  FormatLegacyFloat(values[2]));
}

void WriteConstantPiece(MyString& out, const wchar_t* name, const float values[3], int& depth) {
    D3DVector vector;
    vector.SetValues(values[0], values[1], values[2]);
    vector.WriteXMLElement(out, name, depth);
}

void ReadConstantPiece(const XMLSection* section, const wchar_t* name, float values[3]) {
    const XMLSection* piece = section->FindSection(name);
    if (!piece) return;
    D3DVector vector;
    vector.ReadXML(piece);
    vector.GetValues(values);
}

int IsKey(const std::string& word, const char* key) { return word == key; }

}  // namespace

thread_local int D3DReadNesting::depth = 0;
thread_local bool D3DReadNesting::exceeded = false;

int D3DBasicObject::WriteText(LegacyTextWriter& out, double version) {
    out.WriteLine("ObjectName\t\"" + platform::WideToUtf8(Name.GetString() ? Name.GetString() : L"") + "\"");
    if (ShowReferenceFrame == 1) out.WriteKeyInt("ShowReferenceFrame", ShowReferenceFrame);
    out.WriteLine("Position");
    Position.WriteText(out, version);
    out.WriteLine("Orientation");
    Orientation.WriteText(out, version);
    if (version >= 3.2) {
        out.WriteKeyInt("HasDuplicates", HasDuplicates);
        out.WriteKeyInt("NrDuplicates", NrDuplicates);
        WriteFloatsLine(out, "DuplicatePositionOffset", DuplicatePositionOffset);
        WriteFloatsLine(out, "DuplicateOrientationOffset", DuplicateOrientationOffset);
        WriteFloatsLine(out, "DuplicateScaleOffset", DuplicateScaleOffset);
    }
    out.WriteLine("Rotation");
    Rotation.WriteText(out, version);
    WriteChildBlocks(out, version);
    out.WriteLine("BasicObjectEnd");
    return 1;
}

void D3DBasicObject::WriteChildBlocks(LegacyTextWriter& out, double version) {
    int count = 0;
    for (int i = 0; i < Children.GetCount(); ++i)
        if (Children[i]->WritesAtVersion(version)) ++count;
    out.WriteKeyInt("NumberOfChilds", count);
    for (int i = 0; i < Children.GetCount(); ++i)
        if (Children[i]->WritesAtVersion(version)) Children[i]->WriteText(out, version);
}

int D3DBasicObject::ReadText(LegacyTextReader& in, double version) {
    D3DReadNesting nesting;
    if (nesting.TooDeep()) return 0;
    int firstNew = Children.GetCount();
    ShowReferenceFrame = 0;
    int result = ReadLegacyBlock(in, "BasicObjectEnd",
                                 [&](const std::string& line) { return ReadObjectKey(line, in, version); });
    if (!result || nesting.TooDeep()) {
        DeleteChildrenFrom(firstNew);
        return 0;
    }
    return 1;
}

int D3DBasicObject::ReadObjectKey(const std::string& line, LegacyTextReader& in, double version) {
    std::string word = FirstLegacyWord(line.c_str());
    if (IsKey(word, "ObjectName")) {
        std::string name;
        if (QuotedLegacyText(line, name))
            Name.AssignWide(platform::Utf8ToWide(name).c_str());
        else
            Name.AssignWide(L"No Name");
        return kLegacyKeyRead;
    }
    if (IsKey(word, "ShowReferenceFrame")) return ScanLegacyKeyInt(line, ShowReferenceFrame);
    if (IsKey(word, "Position")) return Position.ReadText(in, version);
    if (IsKey(word, "Orientation")) return Orientation.ReadText(in, version);
    if (IsKey(word, "Rotation")) return Rotation.ReadText(in, version);
    if (IsKey(word, "HasDuplicates")) return ScanLegacyKeyInt(line, HasDuplicates);
    if (IsKey(word, "NrDuplicates")) return ScanLegacyKeyInt(line, NrDuplicates);
    if (IsKey(word, "DuplicatePositionOffset")) return ScanLegacyKeyFloats(line, DuplicatePositionOffset);
    if (IsKey(word, "DuplicateOrientationOffset")) return ScanLegacyKeyFloats(line, DuplicateOrientationOffset);
    if (IsKey(word, "DuplicateScaleOffset")) return ScanLegacyKeyFloats(line, DuplicateScaleOffset);
    if (!IsKey(word, "NumberOfChilds")) return kLegacyKeyStop;

    int count = 0;
    if (!ScanLegacyKeyInt(line, count)) return kLegacyKeyStop;
    // The count only bounds the loop: a count larger than the blocks present
    // ends when the stream does.
    if (count < 0) return kLegacyKeyFailed;
    std::string keyword;
    for (int i = 0; i < count; ++i) {
        if (!in.ReadLine(keyword)) return kLegacyKeyFailed;
        std::wstring wide = platform::Utf8ToWide(keyword);
        D3DBasicObject* child = CreateChild(wide.c_str());
        if (!child) {
            if (keyword == "D3DXFileChildObject") continue;
            return kLegacyKeyStop;
        }
        if (!child->ReadText(in, version)) return kLegacyKeyFailed;
    }
    return kLegacyKeyRead;
}

D3DBasicObject* D3DBasicObject::ReadChildFromText(LegacyTextReader& in, double version) {
    std::string keyword;
    if (!in.ReadLine(keyword)) return nullptr;
    std::wstring wide = platform::Utf8ToWide(keyword);
    D3DBasicObject* child = CreateChild(wide.c_str());
    if (!child) return nullptr;
    if (!child->ReadText(in, version)) {
        DeleteChild(child);
        return nullptr;
    }
    return child;
}

int D3DBasicObject::WriteXMLTree(MyString& out, int& depth) {
    const wchar_t* tag = D3DKindXmlTag(Kind);
    if (!tag) return 0;
    AppendXmlStartTag(out, tag, depth);
    WriteXML(out, depth);
    AppendXmlStartTag(out, L"Childs", depth);
    for (int i = 0; i < Children.GetCount(); ++i)
        if (Children[i]->IsStored) Children[i]->WriteXMLTree(out, depth);
    AppendXmlEndTag(out, L"Childs", depth);
    AppendXmlEndTag(out, tag, depth);
    return 1;
}

int D3DBasicObject::WriteXML(MyString& out, int& depth) {
    AppendXmlElement(out, L"Name", Name.GetString(), depth, 0, 1);
    if (ShowReferenceFrame == 1) AppendXmlBoolIntElement(out, L"ShowReferenceFrame", 1, depth);
    Position.WriteXMLElement(out, L"Position", depth);
    AppendXmlStartTag(out, L"Orientation", depth);
    Orientation.WriteXML(out, depth);
    AppendXmlEndTag(out, L"Orientation", depth);
    if (HasDuplicates != 0) {
        AppendXmlBoolIntElement(out, L"HasDuplicates", HasDuplicates, depth);
        AppendXmlIntElement(out, L"NrDuplicates", NrDuplicates, depth);
        WriteConstantPiece(out, L"DuplPosOffset", DuplicatePositionOffset, depth);
        WriteConstantPiece(out, L"DuplOriOffset", DuplicateOrientationOffset, depth);
        WriteConstantPiece(out, L"DuplScaleOffset", DuplicateScaleOffset, depth);
    }
    Rotation.WriteXMLElement(out, L"Rotation", depth);
    return 1;
}

int D3DBasicObject::ReadXML(const XMLSection* section) {
    if (!section) return 0;
    D3DReadNesting nesting;
    if (nesting.TooDeep()) return 0;
    if (const XMLSection* childs = section->FindSection(L"Childs")) {
        int firstNew = Children.GetCount();
        int position = 0;
        while (const XMLSection* element = childs->GetNextSection(position)) {
            ++position;
            std::wstring keyword = std::wstring(L"D3D") + (element->GetNameText() ? element->GetNameText() : L"");
            D3DBasicObject* child = CreateChild(keyword.c_str());
            if (child) {
                child->ReadXML(element);
                if (nesting.TooDeep()) {
                    DeleteChildrenFrom(firstNew);
                    return 0;
                }
                continue;
            }
            // Sub-objects of a geometry file are restored by their file.
            if (element->name.CompareWide(L"FileChild") == 0 || element->name.CompareWide(L"XML_D3DFILECHILD") == 0)
                continue;
            DeleteChildrenFrom(firstNew);
            return 0;
        }
    }
    GetXmlChildString(section, L"Name", Name);
    ShowReferenceFrame = 0;
    GetXmlChildBoolInt(section, L"ShowReferenceFrame", ShowReferenceFrame);
    if (const XMLSection* piece = section->FindSection(L"Position")) Position.ReadXML(piece);
    if (const XMLSection* piece = section->FindSection(L"Orientation")) Orientation.ReadXML(piece);
    HasDuplicates = 0;
    NrDuplicates = 4;
    GetXmlChildBoolInt(section, L"HasDuplicates", HasDuplicates);
    GetXmlChildInt(section, L"NrDuplicates", NrDuplicates);
    ReadConstantPiece(section, L"DuplPosOffset", DuplicatePositionOffset);
    ReadConstantPiece(section, L"DuplOriOffset", DuplicateOrientationOffset);
    ReadConstantPiece(section, L"DuplScaleOffset", DuplicateScaleOffset);
    if (const XMLSection* piece = section->FindSection(L"Rotation")) Rotation.ReadXML(piece);
    return 1;
}

D3DBasicObject* D3DBasicObject::ReadChildFromXML(const XMLSection* section) {
    if (!section) return nullptr;
    std::wstring keyword = std::wstring(L"D3D") + (section->GetNameText() ? section->GetNameText() : L"");
    D3DBasicObject* child = CreateChild(keyword.c_str());
    if (!child) return nullptr;
    if (!child->ReadXML(section)) {
        DeleteChild(child);
        return nullptr;
    }
    return child;
}
