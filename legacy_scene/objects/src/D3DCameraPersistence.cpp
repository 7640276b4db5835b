// The camera of the older scene kind: its text block and XML elements.
#include <string>

#include "foundation/XMLFunctions.h"
#include "foundation/XMLTree.h"
#include "legacy_scene/D3DCamera.h"
#include "legacy_scene/D3DScene.h"
#include "legacy_scene/LegacyText.h"
#include "platform/text.h"

int D3DCamera::WriteText(LegacyTextWriter& out, double version) {
    out.WriteLine("D3DCamera");
    out.WriteKeyFloat("FrontPlane", FrontPlane);
    out.WriteKeyFloat("BackPlane", BackPlane);
    out.WriteKeyFloat("PlaneLeft", PlaneLeft);
    out.WriteKeyFloat("PlaneRight", PlaneRight);
    out.WriteKeyFloat("PlaneBottom", PlaneBottom);
    out.WriteKeyFloat("PlaneTop", PlaneTop);
    out.WriteKeyFloat("PlaneField", PlaneField);
    out.WriteKeyInt("UseField", UseField);
    out.WriteKeyInt("RightHanded", RightHanded);
    out.WriteKeyInt("Perspective", Perspective);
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

int D3DCamera::ReadText(LegacyTextReader& in, double version) {
    if (!ReadLegacyBlock(in, "CameraEnd", [&](const std::string& line) { return ReadCameraKey(line, in, version); }))
        return 0;
    return D3DBasicObject::ReadText(in, version);
}

int D3DCamera::ReadCameraKey(const std::string& line, LegacyTextReader& in, double version) {
    std::string word = FirstLegacyWord(line.c_str());
    if (word == "CameraName") {
        std::string name;
        if (QuotedLegacyText(line, name))
            Name.AssignWide(platform::Utf8ToWide(name).c_str());
        else
            Name.AssignWide(L"Camera");
        return kLegacyKeyRead;
    }
    struct FloatKey {
        const char* key;
        float* field;
    } floatKeys[] = {
        {"FrontPlane", &FrontPlane}, {"BackPlane", &BackPlane},     {"PlaneLeft", &PlaneLeft},
        {"PlaneRight", &PlaneRight}, {"PlaneBottom", &PlaneBottom}, {"PlaneTop", &PlaneTop},
        {"PlaneField", &PlaneField},
    };
    for (const FloatKey& key : floatKeys)
        if (word == key.key) return ScanLegacyKeyFloat(line, *key.field);
    struct IntKey {
        const char* key;
        int* field;
    } intKeys[] = {{"UseField", &UseField}, {"RightHanded", &RightHanded}, {"Perspective", &Perspective}};
    for (const IntKey& key : intKeys)
        if (word == key.key) return ScanLegacyKeyInt(line, *key.field);
    if (word == "CameraIsSelected") {
        int selected = 0;
        if (!ScanLegacyKeyInt(line, selected)) return kLegacyKeyStop;
        if (selected) MakeActiveCamera();
        return kLegacyKeyRead;
    }
    if (word == "UseLookAtPosition" || word == "UseAlwaysLookUp") {
        int& field = word == "UseLookAtPosition" ? UseLookAtPosition : UseAlwaysLookUp;
        if (!ScanLegacyKeyInt(line, field)) return kLegacyKeyStop;
        if (version <= 3.1) field = 0;
        return kLegacyKeyRead;
    }
    if (word == "LookAtPosition") return LookAtPosition.ReadText(in, version);
    if (word == "AlwaysLookUpVector") return AlwaysLookUpVector.ReadText(in, version);
    return kLegacyKeyStop;
}

int D3DCamera::WriteXML(MyString& out, int& depth) {
    AppendXmlFloatElement(out, L"FrontPlane", FrontPlane, depth);
    AppendXmlFloatElement(out, L"BackPlane", BackPlane, depth);
    AppendXmlFloatElement(out, L"PlaneLeft", PlaneLeft, depth);
    AppendXmlFloatElement(out, L"PlaneRight", PlaneRight, depth);
    AppendXmlFloatElement(out, L"PlaneTop", PlaneTop, depth);
    AppendXmlFloatElement(out, L"PlaneBottom", PlaneBottom, depth);
    if (UseField) AppendXmlFloatElement(out, L"Field", PlaneField, depth);
    AppendXmlBoolIntElement(out, L"RightHand", RightHanded, depth);
    AppendXmlBoolIntElement(out, L"Perspective", Perspective, depth);
    AppendXmlBoolIntElement(out, L"IsSelectedCamera", IsActiveCamera(), depth);
    AppendXmlBoolIntElement(out, L"UseLookatPosition", UseLookAtPosition, depth);
    LookAtPosition.WriteXMLElement(out, L"LookatPosition", depth);
    AppendXmlBoolIntElement(out, L"UseAlwaysLookUp", UseAlwaysLookUp, depth);
    AlwaysLookUpVector.WriteXMLElement(out, L"LookUpVector", depth);
    return D3DBasicObject::WriteXML(out, depth);
}

int D3DCamera::ReadXML(const XMLSection* section) {
    if (!section) return 0;
    GetXmlChildFloat(section, L"FrontPlane", FrontPlane);
    GetXmlChildFloat(section, L"BackPlane", BackPlane);
    GetXmlChildFloat(section, L"PlaneLeft", PlaneLeft);
    GetXmlChildFloat(section, L"PlaneRight", PlaneRight);
    GetXmlChildFloat(section, L"PlaneTop", PlaneTop);
    GetXmlChildFloat(section, L"PlaneBottom", PlaneBottom);
    UseField = 0;
    if (section->FindSection(L"Field")) {
        UseField = 1;
        GetXmlChildFloat(section, L"Field", PlaneField);
    }
    GetXmlChildBoolInt(section, L"RightHand", RightHanded);
    GetXmlChildBoolInt(section, L"Perspective", Perspective);
    int selected = 0;
    if (GetXmlChildBoolInt(section, L"IsSelectedCamera", selected) && selected) MakeActiveCamera();
    GetXmlChildBoolInt(section, L"UseLookatPosition", UseLookAtPosition);
    if (const XMLSection* piece = section->FindSection(L"LookatPosition")) LookAtPosition.ReadXML(piece);
    GetXmlChildBoolInt(section, L"UseAlwaysLookUp", UseAlwaysLookUp);
    if (const XMLSection* piece = section->FindSection(L"LookUpVector")) AlwaysLookUpVector.ReadXML(piece);
    return D3DBasicObject::ReadXML(section);
}
