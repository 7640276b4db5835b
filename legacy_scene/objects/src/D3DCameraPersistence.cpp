// The camera of the older scene kind: its text block and XML elements.
#include <string>

#include "foundation/XMLFunctions.h"
#include "foundation/XMLTree.h"
#include "legacy_scene/D3DCamera.h"
#include "legacy_scene/D3DObjectScene.h"
#include "legacy_scene/LegacyText.h"
#include "platform/text.h"

namespace {

// The planes and flags of both forms. The XML form writes the top plane
// before the bottom one and the field only while it is used (reading sets
// UseField to whether it was there); the text form writes UseField itself.
const SettingRow kCameraRows[] = {
    LegacySetting<&D3DCamera::FrontPlane>("FrontPlane", L"FrontPlane"),
    LegacySetting<&D3DCamera::BackPlane>("BackPlane", L"BackPlane"),
    LegacySetting<&D3DCamera::PlaneLeft>("PlaneLeft", L"PlaneLeft"),
    LegacySetting<&D3DCamera::PlaneRight>("PlaneRight", L"PlaneRight"),
    {.value = SettingField<&D3DCamera::PlaneTop>, .xmlName = L"PlaneTop"},
    LegacySetting<&D3DCamera::PlaneBottom>("PlaneBottom", L"PlaneBottom"),
    {.value = SettingField<&D3DCamera::PlaneTop>, .text = SettingText::KeyLine, .textKey = "PlaneTop"},
    {.value = SettingField<&D3DCamera::PlaneField>,
     .text = SettingText::KeyLine,
     .textKey = "PlaneField",
     .xmlName = L"Field",
     .xmlPresence = SettingField<&D3DCamera::UseField>},
    {.value = SettingField<&D3DCamera::UseField>, .text = SettingText::KeyLine, .textKey = "UseField"},
    LegacySetting<&D3DCamera::RightHanded>("RightHanded", L"RightHand", 0.0, SettingKind::Flag),
    LegacySetting<&D3DCamera::Perspective>("Perspective", L"Perspective", 0.0, SettingKind::Flag),
};

// One table serves WriteText, ReadCameraKey, WriteXML and ReadXML, so a changed row affects
// reading and writing alike. It has to stay below kCameraRows, which it is built from.
const SettingsTable<D3DCamera> kCameraSettings(kCameraRows);

} // namespace

// Writes the camera's own block up to CameraEnd and then the base object's part, the order in
// which ReadText expects them.
int D3DCamera::WriteText(LegacyTextWriter& out, double version) {
    out.WriteLine("D3DCamera");
    WriteLegacySettings(out, kCameraSettings, *this, version);
    // The selection and the look-at settings are written only from version 3.2 on. Each vector
    // gets a line with its key and then writes its own text, which ReadCameraKey hands back to the
    // same vector.
    if (version >= 3.2) {
        out.WriteKeyInt("CameraIsSelected", IsActiveCamera());
        out.WriteKeyInt("UseLookAtPosition", UseLookAtPosition);
        out.WriteLine("LookAtPosition");
        LookAtPosition.WriteText(out, version);
        out.WriteKeyInt("UseAlwaysLookUp", UseAlwaysLookUp);
        out.WriteLine("AlwaysLookUpVector");
        AlwaysLookUpVector.WriteText(out, version);
    }
    out.WriteLine("CameraEnd");
    return D3DBasicObject::WriteText(out, version);
}

// If the camera block fails, the base part is not read and 0 is returned.
int D3DCamera::ReadText(LegacyTextReader& in, double version) {
    if (!ReadLegacyBlock(in, "CameraEnd", [&](const std::string& line) { return ReadCameraKey(line, in, version); }))
        return 0;
    return D3DBasicObject::ReadText(in, version);
}

// Handles one line of the block. The name comes first, then the settings table, then the keys with
// special treatment; a word that none of them knows yields kLegacyKeyStop.
int D3DCamera::ReadCameraKey(const std::string& line, LegacyTextReader& in, double version) {
    std::string word = FirstLegacyWord(line.c_str());
    // WriteText above does not write this key, but it is accepted on reading. The quoted name is
    // taken as UTF-8, and a line without a usable quoted name gives the default "Camera".
    if (word == "CameraName") {
        std::string name;
        if (QuotedLegacyText(line, name))
            Name.AssignWide(platform::Utf8ToWide(name).c_str());
        else
            Name.AssignWide(L"Camera");
        return kLegacyKeyRead;
    }
    SettingLineResult read = ReadLegacySetting(kCameraSettings, *this, line);
    // NotMine means only that the table has no such key. A key it does know ends here, even if its
    // value could not be read.
    if (read != SettingLineResult::NotMine) return LegacyKeyResultOf(read);
    if (word == "CameraIsSelected") {
        int selected = 0;
        if (!ScanLegacyKeyInt(line, selected)) return NoteLegacyValue(line);
        // Only a nonzero value acts: a 0 does not take the active role away from this camera.
        if (selected) MakeActiveCamera();
        return kLegacyKeyRead;
    }
    if (word == "UseLookAtPosition" || word == "UseAlwaysLookUp") {
        // Both flags share one path through a reference to the matching field. For versions up to
        // 3.1 the value is still parsed, so a malformed line is noted, but the flag is forced to
        // 0.
        int& field = word == "UseLookAtPosition" ? UseLookAtPosition : UseAlwaysLookUp;
        if (!ScanLegacyKeyInt(line, field)) return NoteLegacyValue(line);
        if (version <= 3.1) field = 0;
        return kLegacyKeyRead;
    }
    // The vector's values follow on later lines, so the vector reads on from the same stream, and
    // its result becomes the result for this key.
    if (word == "LookAtPosition") return LookAtPosition.ReadText(in, version);
    if (word == "AlwaysLookUpVector") return AlwaysLookUpVector.ReadText(in, version);
    return kLegacyKeyStop;
}

// Takes no version, so the selection and look-at elements are written unconditionally, even while
// the look-at point is off. Some names differ from the text keys, such as LookatPosition and
// LookUpVector, and ReadXML has to use the same spelling.
int D3DCamera::WriteXML(MyString& out, int& depth) {
    kCameraSettings.WriteXml(*this, out, depth);
    AppendXmlBoolIntElement(out, L"IsSelectedCamera", IsActiveCamera(), depth);
    AppendXmlBoolIntElement(out, L"UseLookatPosition", UseLookAtPosition, depth);
    LookAtPosition.WriteXMLElement(out, L"LookatPosition", depth);
    AppendXmlBoolIntElement(out, L"UseAlwaysLookUp", UseAlwaysLookUp, depth);
    AlwaysLookUpVector.WriteXMLElement(out, L"LookUpVector", depth);
    return D3DBasicObject::WriteXML(out, depth);
}

// A null section returns 0 and changes nothing. The base object reads from the same section last,
// since the XML form has no separate camera block.
int D3DCamera::ReadXML(const XMLSection* section) {
    if (!section) return 0;
    kCameraSettings.ReadXml(*this, section);
    int selected = 0;
    // The camera becomes active only if the element is present and set. As in the text form, a
    // cleared flag does not deactivate it.
    if (GetXmlChildBoolInt(section, L"IsSelectedCamera", selected) && selected) MakeActiveCamera();
    GetXmlChildBoolInt(section, L"UseLookatPosition", UseLookAtPosition);
    // A missing vector element leaves the current vector as it is, for example the up vector (0,
    // 0, 1) from the constructor.
    if (const XMLSection* piece = section->FindSection(L"LookatPosition")) LookAtPosition.ReadXML(piece);
    GetXmlChildBoolInt(section, L"UseAlwaysLookUp", UseAlwaysLookUp);
    if (const XMLSection* piece = section->FindSection(L"LookUpVector")) AlwaysLookUpVector.ReadXML(piece);
    return D3DBasicObject::ReadXML(section);
}
