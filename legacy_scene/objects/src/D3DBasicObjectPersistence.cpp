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

int IsKey(const std::string& word, const char* key) {
    return word == key;
}

bool Duplicated(const D3DBasicObject& o) {
    return o.HasDuplicates != 0;
}

// An offset of the duplicates: in the XML form a constant vector, written
// while the object has duplicates.
template <float (D3DBasicObject::*Offset)[3]> SettingRow DuplicateOffset(const wchar_t* element) {
    return {.writeWhen = SettingIf(&Duplicated),
            .xmlName = element,
            .object = SettingNested(
                [](D3DBasicObject& o, MyString& out, int& depth) {
                    const float* values = o.*Offset;
                    D3DVector vector;
                    vector.SetValues(values[0], values[1], values[2]);
                    vector.WriteXML(out, depth);
                },
                [](D3DBasicObject& o, const XMLSection* piece, void*) {
                    D3DVector vector;
                    vector.ReadXML(piece);
                    vector.GetValues(o.*Offset);
                    return 1;
                })};
}

// The object part in both forms up to the duplicates' offsets, which the
// text form writes as lines of three numbers after these keys, then the
// rotation. The name's key line of the text form is the object's own (a
// name without quotes reads as "No Name"); the reference frame is written
// only while shown. In the XML form the duplication's elements are written
// while the object has duplicates and read as none (four copies) when
// absent.
const SettingRow kObjectRows[] = {
    {.value = SettingField<&D3DBasicObject::Name>, .xmlName = L"Name"},
    {.value = SettingField<&D3DBasicObject::ShowReferenceFrame>,
     .kind = SettingKind::Flag,
     .writeWhen = SettingFlagIsOn<&D3DBasicObject::ShowReferenceFrame>,
     .text = SettingText::KeyLine,
     .textKey = "ShowReferenceFrame",
     .xmlName = L"ShowReferenceFrame",
     .resetWhenAbsent = true},
    LegacyPiece<&D3DBasicObject::Position>("Position", L"Position"),
    LegacyPiece<&D3DBasicObject::Orientation>("Orientation", L"Orientation"),
    LegacySetting<&D3DBasicObject::HasDuplicates>("HasDuplicates", nullptr, 3.2),
    LegacySetting<&D3DBasicObject::NrDuplicates>("NrDuplicates", nullptr, 3.2),
    {.value = SettingField<&D3DBasicObject::HasDuplicates>,
     .kind = SettingKind::Flag,
     .writeWhen = SettingIf(&Duplicated),
     .xmlName = L"HasDuplicates",
     .resetWhenAbsent = true},
    {.value = SettingField<&D3DBasicObject::NrDuplicates>,
     .writeWhen = SettingIf(&Duplicated),
     .xmlName = L"NrDuplicates",
     .resetWhenAbsent = true,
     .absentValue = 4},
    DuplicateOffset<&D3DBasicObject::DuplicatePositionOffset>(L"DuplPosOffset"),
    DuplicateOffset<&D3DBasicObject::DuplicateOrientationOffset>(L"DuplOriOffset"),
    DuplicateOffset<&D3DBasicObject::DuplicateScaleOffset>(L"DuplScaleOffset"),
};
const SettingsTable<D3DBasicObject> kObjectSettings(kObjectRows);

const SettingRow kObjectRotationRows[] = {
    LegacyPiece<&D3DBasicObject::Rotation>("Rotation", L"Rotation"),
};
const SettingsTable<D3DBasicObject> kObjectRotationSettings(kObjectRotationRows);

}  // namespace

thread_local int D3DReadNesting::depth = 0;
thread_local bool D3DReadNesting::exceeded = false;

int D3DBasicObject::WriteText(LegacyTextWriter& out, double version) {
    out.WriteLine("ObjectName\t\"" + platform::WideToUtf8(Name.GetString() ? Name.GetString() : L"") + "\"");
    WriteLegacySettings(out, kObjectSettings, *this, version);
    if (version >= 3.2) {
        WriteFloatsLine(out, "DuplicatePositionOffset", DuplicatePositionOffset);
        WriteFloatsLine(out, "DuplicateOrientationOffset", DuplicateOrientationOffset);
        WriteFloatsLine(out, "DuplicateScaleOffset", DuplicateScaleOffset);
    }
    WriteLegacySettings(out, kObjectRotationSettings, *this, version);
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
    for (const SettingsTable<D3DBasicObject>* table : {&kObjectSettings, &kObjectRotationSettings}) {
        SettingLineResult read = ReadLegacySetting(*table, *this, line, in, version);
        if (read != SettingLineResult::NotMine) return LegacyKeyResultOf(read);
    }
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
    kObjectSettings.WriteXml(*this, out, depth);
    kObjectRotationSettings.WriteXml(*this, out, depth);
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
    kObjectSettings.ReadXml(*this, section);
    kObjectRotationSettings.ReadXml(*this, section);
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
