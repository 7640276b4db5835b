// The object part of the text and XML forms of the older scene kind, and the
// element writer of whole object trees.
#include <cctype>
#include <string>
#include <utility>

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

// The keys of the object part.
bool IsObjectPartKey(const std::string& word) {
    for (const char* key : {"ObjectName", "ShowReferenceFrame", "Position", "Orientation", "Rotation", "HasDuplicates",
                            "NrDuplicates", "DuplicatePositionOffset", "DuplicateOrientationOffset",
                            "DuplicateScaleOffset", "NumberOfChilds"})
        if (word == key) return true;
    return false;
}

// A line that begins an object's block: one word, an object keyword's
// "D3D" first (a kind the factory may not know).
bool LooksLikeObjectKeyword(const std::string& line) {
    if (line.compare(0, 3, "D3D") != 0) return false;
    for (char c : line)
        if (std::isspace(static_cast<unsigned char>(c))) return false;
    return true;
}

std::wstring NameOf(const D3DBasicObject& object) { return object.Name.GetString() ? object.Name.GetString() : L""; }

// Passes over the block of an object of a kind the factory does not know,
// up to its own "BasicObjectEnd": the blocks inside it (children, a
// geometry file's sub-objects, an arrow's parts) are passed over with it.
// Names it with the name of its "ObjectName" line. 0 when the lines end
// first.
int PassOverObjectBlock(const std::string& keyword, LegacyTextReader& in) {
    long long open = 1;
    std::string name, line;
    bool named = false;
    while (in.ReadLine(line)) {
        if (line == "BasicObjectEnd") {
            if (--open > 0) continue;
            const std::wstring kind = platform::Utf8ToWide(keyword);
            NoteLegacyText(named ? L"The object \"" + platform::Utf8ToWide(name) + L"\" of the unknown kind \"" + kind +
                                       L"\" was passed over"
                                 : L"An object of the unknown kind \"" + kind + L"\" was passed over");
            return 1;
        }
        const std::string word = FirstLegacyWord(line.c_str());
        if (LooksLikeObjectKeyword(line) && line != "D3DXFileChildObject") {
            ++open;
        } else if (word == "XFileChildObjectNumber") {
            int count = 0;
            if (ScanLegacyKeyInt(line, count) && count > 0) open += count;
        } else if (open == 1 && !named && word == "ObjectName") {
            named = QuotedLegacyText(line, name) != 0;
        }
    }
    return 0;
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
    for (const auto& [key, offset] : {std::pair{"DuplicatePositionOffset", DuplicatePositionOffset},
                                      std::pair{"DuplicateOrientationOffset", DuplicateOrientationOffset},
                                      std::pair{"DuplicateScaleOffset", DuplicateScaleOffset}})
        if (IsKey(word, key)) return ScanLegacyKeyFloats(line, offset) ? kLegacyKeyRead : NoteLegacyValue(line);
    // A child's block after the children the count names: a count too
    // small, or the child is this object's sibling whose end line is
    // missing. Read as a child, it keeps its lines whole.
    if (LooksLikeObjectKeyword(line)) {
        const int before = Children.GetCount();
        const int result = ReadChildBlock(line, in, version);
        if (result == kLegacyKeyRead && Children.GetCount() > before)
            NoteLegacyText(L"The object \"" + NameOf(*Children[Children.GetCount() - 1]) + L"\" of the kind \"" +
                           platform::Utf8ToWide(line) + L"\" after the children that \"" + NameOf(*this) +
                           L"\" counts was read as its child");
        return result;
    }
    if (!IsKey(word, "NumberOfChilds")) return kLegacyKeyStop;

    int count = 0;
    // A count that does not read is named; the blocks present are read.
    if (!ScanLegacyKeyInt(line, count) || count < 0) {
        NoteLegacyValue(line);
        return ReadChildBlocks(-1, in, version) == kLegacyKeyFailed ? kLegacyKeyFailed : kLegacyKeyNamed;
    }
    return ReadChildBlocks(count, in, version);
}

int D3DBasicObject::ReadChildBlocks(int count, LegacyTextReader& in, double version) {
    std::string keyword;
    for (int i = 0; count < 0 || i < count; ++i) {
        if (!in.ReadLine(keyword)) return kLegacyKeyFailed;
        // A count larger than the blocks present: the line after the last
        // one belongs to this object's part.
        if (keyword == "BasicObjectEnd" || IsObjectPartKey(FirstLegacyWord(keyword.c_str()))) {
            if (count >= 0)
                NoteLegacyText(L"The object \"" + NameOf(*this) + L"\" counts " + std::to_wstring(count) +
                               L" children where " + std::to_wstring(i) + L" follow");
            in.HandBack(keyword);
            return kLegacyKeyRead;
        }
        if (ReadChildBlock(keyword, in, version) != kLegacyKeyRead) return kLegacyKeyFailed;
    }
    return kLegacyKeyRead;
}

int D3DBasicObject::ReadChildBlock(const std::string& keyword, LegacyTextReader& in, double version) {
    std::wstring wide = platform::Utf8ToWide(keyword);
    D3DBasicObject* child = CreateChild(wide.c_str());
    if (child) return child->ReadText(in, version) ? kLegacyKeyRead : kLegacyKeyFailed;
    // A geometry file's sub-object stands for itself: no lines follow.
    if (keyword == "D3DXFileChildObject") return kLegacyKeyRead;
    return PassOverObjectBlock(keyword, in) ? kLegacyKeyRead : kLegacyKeyFailed;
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
            // Nothing further of this object is read, and its parent goes
            // on without a word of it: the reader's caller is told.
            MyString name = Name;
            GetXmlChildString(section, L"Name", name);
            NoteLegacyText(L"The object \"" + std::wstring(name.GetString() ? name.GetString() : L"") +
                           L"\" holds an object of the unknown kind \"" +
                           std::wstring(element->GetNameText() ? element->GetNameText() : L"") +
                           L"\": its objects and settings were not read");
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
