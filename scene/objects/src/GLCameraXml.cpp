// Cameras in the current and the older XML form and in the keyword/tab text
// of the older scene kind.
#include <cmath>
#include <string>

#include "foundation/Geometry.h"
#include "foundation/XMLFunctions.h"
#include "foundation/XMLTree.h"
#include "platform/format.h"
#include "scene/GLCamera.h"
#include "scene/GLObjectScene.h"

namespace {

void WriteNumber(MyString& out, const wchar_t* name, double value, int depth) {
    std::wstring text = platform::FormatW(L"%.16lg", value);
    AppendXmlElement(out, name, text.c_str(), depth, 0, 1);
}

void WriteVector(MyString& out, int& depth, const wchar_t* name, GLVector& v) {
    AppendXmlStartTag(out, name, depth);
    v.WriteXML(out, depth);
    AppendXmlEndTag(out, name, depth);
}

// 1 when the element was there and read.
int ReadVector(GLReadContext context, const XMLSection* section, const wchar_t* name, GLVector& v) {
    const XMLSection* child = section->FindSection(name);
    return child ? v.ReadXML(context, child) : 0;
}

void AppendLine(MyString& out, const std::wstring& text) { out.AppendWide(text.c_str()); }

}  // namespace

// The camera's keys in both XML forms, in writing order. The current form
// writes numbers with 16 digits, the older one with 15; "Field" is the older
// form's own (the field at the front plane, or the top plane of an
// orthographic camera).
const GLCamera::XmlKey GLCamera::kXmlKeys[] = {
    {L"Front", L"FrontPlane", kNumberKey, &GLCamera::Front, nullptr, nullptr},
    {L"Back", L"BackPlane", kNumberKey, &GLCamera::Back, nullptr, nullptr},
    {L"AutoFrontBack", L"AutoFrontBack", kFlagKey, nullptr, &GLCamera::AutoFrontBack, nullptr},
    {nullptr, L"Field", kFieldKey, nullptr, nullptr, nullptr},
    {L"Fieldy", L"Fieldy", kNumberKey, &GLCamera::Fieldy, nullptr, nullptr},
    {L"LeftPlane", L"PlaneLeft", kNumberKey, &GLCamera::LeftPlane, nullptr, nullptr},
    {L"RightPlane", L"PlaneRight", kNumberKey, &GLCamera::RightPlane, nullptr, nullptr},
    {L"TopPlane", L"PlaneTop", kNumberKey, &GLCamera::TopPlane, nullptr, nullptr},
    {L"BottomPlane", L"PlaneBottom", kNumberKey, &GLCamera::BottomPlane, nullptr, nullptr},
    {L"UseLookAt", L"UseLookatPosition", kFlagKey, nullptr, &GLCamera::UseLookAt, nullptr},
    {L"lookAtPosition", L"LookatPosition", kVectorKey, nullptr, nullptr, [](GLCamera& c) -> GLVector& { return c.lookAtPosition; }},
    {L"AlwaysUseUp", L"UseAlwaysLookUp", kFlagKey, nullptr, &GLCamera::AlwaysUseUp, nullptr},
    {L"AlwaysUpVector", L"LookUpVector", kVectorKey, nullptr, nullptr, [](GLCamera& c) -> GLVector& { return c.AlwaysUpVector; }},
    {L"RightHand", L"RightHand", kFlagKey, nullptr, &GLCamera::RightHand, nullptr},
    {L"Perspective", L"Perspective", kFlagKey, nullptr, &GLCamera::Perspective, nullptr},
};

void GLCamera::WriteXmlKeys(MyString& out, int& depth, bool older) {
    for (const XmlKey& key : kXmlKeys) {
        const wchar_t* name = older ? key.older : key.current;
        if (!name) continue;
        switch (key.kind) {
            case kNumberKey:
                if (older)
                    AppendXmlDoubleElement(out, name, this->*key.number, depth);
                else
                    WriteNumber(out, name, this->*key.number, depth);
                break;
            case kFlagKey:
                AppendXmlBoolIntElement(out, name, this->*key.flag, depth);
                break;
            case kVectorKey:
                WriteVector(out, depth, name, key.vector(*this));
                break;
            case kFieldKey:
                AppendXmlDoubleElement(out, name, Perspective ? Fieldy * Front * 0.5 * kRadiansPerDegree : TopPlane,
                                       depth);
                break;
        }
    }
}

void GLCamera::ReadXmlKeys(GLReadContext context, const XMLSection* section, bool older, double& field) {
    for (const XmlKey& key : kXmlKeys) {
        const wchar_t* name = older ? key.older : key.current;
        if (!name) continue;
        switch (key.kind) {
            case kNumberKey:
                GetXmlChildDouble(section, name, this->*key.number);
                break;
            case kFlagKey:
                if (key.flag == &GLCamera::RightHand) RightHand = 1;
                GetXmlChildBoolInt(section, name, this->*key.flag);
                break;
            case kVectorKey: {
                GLVector& v = key.vector(*this);
                // The older form's up vector is kept a unit vector, (0, 0, 1)
                // when it is zero.
                if (ReadVector(context, section, name, v) && older && &v == &AlwaysUpVector) {
                    if (v.GetX() == 0.0 && v.GetY() == 0.0 && v.GetZ() == 0.0)
                        v.GetZValue()->SetValue(1.0);
                    else
                        v.Normalize();
                }
                break;
            }
            case kFieldKey:
                GetXmlChildDouble(section, name, field);
                Fieldy = Front > 0.0 && field > 0.0 ? field * kDegreesPerRadian * 2.0 / Front : 45.0;
                break;
        }
    }
}

int GLCamera::WriteXML(MyString& out, int& depth) {
    if (!GLBasicObject::WriteXML(out, depth)) return 0;
    WriteXmlKeys(out, depth, false);
    AppendXmlIntElement(out, L"CameraType", CameraType, depth);
    if (scene && scene->GetActiveCamera() == this) AppendXmlElement(out, L"CameraIsActive", L"true", depth, 0, 1);
    return 1;
}

int GLCamera::ReadXML(GLReadContext context, const XMLSection* section) {
    if (!section) return 0;
    GLBasicObject::ReadXML(context, section);
    double field = 0.0;
    ReadXmlKeys(context, section, false, field);
    GetXmlChildInt(section, L"CameraType", CameraType);
    bool active = false;
    if (GetXmlChildBool(section, L"CameraIsActive", active) && active && scene) scene->SetActiveCamera(this);
    return 1;
}

int GLCamera::WriteXMLOld(MyString& out, int& depth) {
    if (!GLBasicObject::WriteXMLOld(out, depth)) return 0;
    WriteXmlKeys(out, depth, true);
    AppendXmlBoolElement(out, L"IsSelectedCamera", scene && scene->GetActiveCamera() == this, depth);
    return 1;
}

int GLCamera::ReadXMLOld(GLReadContext context, const XMLSection* section) {
    if (!section) return 0;
    if (!GLBasicObject::ReadXMLOld(context, section)) return 0;
    double field = 0.5;
    ReadXmlKeys(context, section, true, field);
    if (Perspective) {
        CameraType = 0;
    } else {
        RightPlane = TopPlane = field;
        LeftPlane = BottomPlane = -field;
        CameraType = 4;
    }
    GetXmlChildInt(section, L"CameraType", CameraType);
    if (!Perspective && AlwaysUseUp) {
        const double x = AlwaysUpVector.GetX(), y = AlwaysUpVector.GetY(), z = AlwaysUpVector.GetZ();
        if (x == 0.0 && y == 0.0)
            CameraType = 3;
        else if (x == 0.0 && z == 0.0)
            CameraType = 1;
        else if (y == 0.0 && z == 0.0)
            CameraType = 2;
    }
    bool selected = false;
    if (GetXmlChildBool(section, L"IsSelectedCamera", selected) && selected && scene) scene->SetActiveCamera(this);
    return 1;
}

int GLCamera::WriteD3DText(MyString& out, const MyString& prefix, int relative, GLObjectList* list,
                           GLBasicObject* reference) {
    out.AppendWide(L"D3DCamera\n");
    AppendLine(out, platform::FormatW(L"FrontPlane\t%g\n", Front));
    AppendLine(out, platform::FormatW(L"BackPlane\t%g\n", Back));
    AppendLine(out, platform::FormatW(L"PlaneLeft\t%g\n", LeftPlane));
    AppendLine(out, platform::FormatW(L"PlaneRight\t%g\n", RightPlane));
    AppendLine(out, platform::FormatW(L"PlaneBottom\t%g\n", BottomPlane));
    AppendLine(out, platform::FormatW(L"PlaneTop\t%g\n", TopPlane));
    const double tangent = std::tan(Fieldy * kRadiansPerDegree) * 0.5;
    AppendLine(out, platform::FormatW(L"PlaneField\t%g\n", Front > 0.0 ? tangent * Front : tangent));
    out.AppendWide(L"UseField\t1\n");
    AppendLine(out, platform::FormatW(L"RightHanded\t%d\n", RightHand));
    AppendLine(out, platform::FormatW(L"Perspective\t%d\n", Perspective));
    out.AppendWide(L"CameraIsSelected\t1\n");
    AppendLine(out, platform::FormatW(L"UseLookAtPosition\t%d\n", UseLookAt));
    if (UseLookAt) {
        out.AppendWide(L"LookAtPosition\n");
        AppendLine(out, platform::FormatW(L"value %g\nvalue %g\nvalue %g\n", lookAtPosition.GetX(),
                                          lookAtPosition.GetY(), lookAtPosition.GetZ()));
        AppendLine(out, platform::FormatW(L"UseAlwaysLookUp\t%d\n", AlwaysUseUp));
        if (AlwaysUseUp) {
            out.AppendWide(L"AlwaysLookUpVector\n");
            AppendLine(out, platform::FormatW(L"value %g\nvalue %g\nvalue %g\n", AlwaysUpVector.GetX(),
                                              AlwaysUpVector.GetY(), AlwaysUpVector.GetZ()));
        }
    }
    out.AppendWide(L"CameraEnd\n");
    return GLBasicObject::WriteD3DText(out, prefix, relative, list, reference);
}
