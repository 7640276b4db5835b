// Cameras in the current and the older XML form and in the keyword/tab text
// of the older scene kind.
#include <cmath>
#include <string>

#include "foundation/Geometry.h"
#include "foundation/SettingsTable.h"
#include "foundation/XMLFunctions.h"
#include "foundation/XMLTree.h"
#include "platform/format.h"
#include "scene/GLCamera.h"
#include "scene/GLNestedSetting.h"
#include "scene/GLObjectScene.h"

namespace {

// Takes the formatted text as a wide string, the form AppendWide accepts.
void AppendLine(MyString& out, const std::wstring& text) { out.AppendWide(text.c_str()); }

}  // namespace

// Picks the table that drives both reading and writing, so a row added here changes both
// directions at once. The rows and tables are function statics: they are built on the first call,
// shared by all cameras, and the returned reference stays valid afterwards.
const SettingsTable<GLCamera>& GLCamera::XmlSettings(bool older) {
    // The current form writes numbers with 16 digits, the older one with 15;
    // both end with the handedness and the projection. A camera read without
    // "RightHand" is right-handed.
    static const SettingRow lastRows[] = {
        {.value = SettingField<&GLCamera::RightHand>,
         .kind = SettingKind::Flag,
         .xmlName = L"RightHand",
         .resetWhenAbsent = true,
         .absentValue = 1},
        {.value = SettingField<&GLCamera::Perspective>, .kind = SettingKind::Flag, .xmlName = L"Perspective"},
    };
    static const SettingRow currentRows[] = {
        {.value = SettingField<&GLCamera::Front>, .xmlName = L"Front", .xmlFormat = L"%.16lg"},
        {.value = SettingField<&GLCamera::Back>, .xmlName = L"Back", .xmlFormat = L"%.16lg"},
        {.value = SettingField<&GLCamera::AutoFrontBack>,
         .kind = SettingKind::Flag,
         .xmlName = L"AutoFrontBack"},
        {.value = SettingField<&GLCamera::Fieldy>, .xmlName = L"Fieldy", .xmlFormat = L"%.16lg"},
        {.value = SettingField<&GLCamera::LeftPlane>, .xmlName = L"LeftPlane", .xmlFormat = L"%.16lg"},
        {.value = SettingField<&GLCamera::RightPlane>, .xmlName = L"RightPlane", .xmlFormat = L"%.16lg"},
        {.value = SettingField<&GLCamera::TopPlane>, .xmlName = L"TopPlane", .xmlFormat = L"%.16lg"},
        {.value = SettingField<&GLCamera::BottomPlane>, .xmlName = L"BottomPlane", .xmlFormat = L"%.16lg"},
        {.value = SettingField<&GLCamera::UseLookAt>, .kind = SettingKind::Flag, .xmlName = L"UseLookAt"},
        {.xmlName = L"lookAtPosition", .object = GLNestedSetting<&GLCamera::lookAtPosition>()},
        {.value = SettingField<&GLCamera::AlwaysUseUp>, .kind = SettingKind::Flag, .xmlName = L"AlwaysUseUp"},
        {.xmlName = L"AlwaysUpVector", .object = GLNestedSetting<&GLCamera::AlwaysUpVector>()},
    };
    // The older form's "Field" is the field at the front plane of a
    // perspective camera, else the top plane; read (0.5 when absent) it gives
    // the vertical angle, unless "Fieldy" follows. Its up vector is kept a
    // unit vector, (0, 0, 1) when it is zero.
    static const SettingRow olderRows[] = {
        {.value = SettingField<&GLCamera::Front>, .xmlName = L"FrontPlane"},
        {.value = SettingField<&GLCamera::Back>, .xmlName = L"BackPlane"},
        {.value = SettingField<&GLCamera::AutoFrontBack>,
         .kind = SettingKind::Flag,
         .xmlName = L"AutoFrontBack"},
        {.xmlName = L"Field",
         .resetWhenAbsent = true,
         .absentValue = 0.5,
         .store = SettingStore([](GLCamera& c, double field) {
             // Uses the small-angle relation angle = 2 * field / Front, turned into degrees: Front
             // 1 and field 0.5 give about 57.3. Front is an input here, so its row has to stay
             // above this one. A front distance or field that is not positive gives 45 degrees
             // instead of a division by zero or a negative angle.
             c.Fieldy = c.Front > 0.0 && field > 0.0 ? field * kDegreesPerRadian * 2.0 / c.Front : 45.0;
         }),
         .load = SettingLoad([](const GLCamera& c) {
             // The inverse of the store formula for a perspective camera: 57.3 degrees with Front
             // 1 gives back 0.5. An orthographic camera has no use for the angle and gives its top
             // plane, which ReadXMLOld turns back into all four planes.
             return c.Perspective ? c.Fieldy * c.Front * 0.5 * kRadiansPerDegree : c.TopPlane;
         })},
        {.value = SettingField<&GLCamera::Fieldy>, .xmlName = L"Fieldy"},
        {.value = SettingField<&GLCamera::LeftPlane>, .xmlName = L"PlaneLeft"},
        {.value = SettingField<&GLCamera::RightPlane>, .xmlName = L"PlaneRight"},
        {.value = SettingField<&GLCamera::TopPlane>, .xmlName = L"PlaneTop"},
        {.value = SettingField<&GLCamera::BottomPlane>, .xmlName = L"PlaneBottom"},
        {.value = SettingField<&GLCamera::UseLookAt>,
         .kind = SettingKind::Flag,
         .xmlName = L"UseLookatPosition"},
        {.xmlName = L"LookatPosition", .object = GLNestedSetting<&GLCamera::lookAtPosition>()},
        {.value = SettingField<&GLCamera::AlwaysUseUp>,
         .kind = SettingKind::Flag,
         .xmlName = L"UseAlwaysLookUp"},
        {.xmlName = L"LookUpVector",
         .object = SettingNested(
             [](GLCamera& c, MyString& out, int& depth) { c.AlwaysUpVector.WriteXML(out, depth); },
             [](GLCamera& c, const XMLSection* element, void* context) {
                 GLVector& v = c.AlwaysUpVector;
                 if (!v.ReadXML(context, element)) return 0;
                 // Normalizing needs a length, so the zero vector is replaced by the z axis before
                 // that step is reached. ReadXMLOld later compares the components with zero to
                 // find the view type, and relies on at least one being set.
                 if (v.GetX() == 0.0 && v.GetY() == 0.0 && v.GetZ() == 0.0)
                     v.GetZValue()->SetValue(1.0);
                 else
                     v.Normalize();
                 return 1;
             })},
    };
    // Both forms share the closing rows, so the handedness default applies to either.
    static const SettingsTable<GLCamera> current = SettingsTable<GLCamera>(currentRows).Add(lastRows);
    static const SettingsTable<GLCamera> olderForm = SettingsTable<GLCamera>(olderRows).Add(lastRows);
    return older ? olderForm : current;
}

// Writes the base object's elements, then the table's, then the two values that no table row
// covers. A failure in the base stops the camera part from being written.
int GLCamera::WriteXML(MyString& out, int& depth) {
    if (!GLBasicObject::WriteXML(out, depth)) return 0;
    XmlSettings(false).WriteXml(*this, out, depth);
    AppendXmlIntElement(out, L"CameraType", CameraType, depth);
    // The active flag is written for the scene's active camera alone; other cameras, and a camera
    // without a scene, leave the element out.
    if (scene && scene->GetActiveCamera() == this) AppendXmlElement(out, L"CameraIsActive", L"true", depth, 0, 1);
    return 1;
}

int GLCamera::ReadXML(GLReadContext context, const XMLSection* section) {
    if (!section) return 0;
    GLBasicObject::ReadXML(context, section);
    XmlSettings(false).ReadXml(*this, section, kEverySettingsVersion, nullptr, context);
    GetXmlChildInt(section, L"CameraType", CameraType);
    bool active = false;
    // A false flag is ignored, so reading an inactive camera does not disturb the scene's present
    // choice.
    if (GetXmlChildBool(section, L"CameraIsActive", active) && active && scene) scene->SetActiveCamera(this);
    return 1;
}

int GLCamera::WriteXMLOld(MyString& out, int& depth) {
    if (!GLBasicObject::WriteXMLOld(out, depth)) return 0;
    XmlSettings(true).WriteXml(*this, out, depth);
    // Unlike the current form, the older one writes this flag for every camera, false included.
    AppendXmlBoolElement(out, L"IsSelectedCamera", scene && scene->GetActiveCamera() == this, depth);
    return 1;
}

// Reads the base and the table first, because the steps after them depend on Perspective,
// AlwaysUseUp and the up vector. The camera type is then settled in stages, each later stage
// overriding the earlier one: a default from the projection, the stored number, and the direction
// of the up vector.
int GLCamera::ReadXMLOld(GLReadContext context, const XMLSection* section) {
    if (!section) return 0;
    if (!GLBasicObject::ReadXMLOld(context, section)) return 0;
    XmlSettings(true).ReadXml(*this, section, kEverySettingsVersion, nullptr, context);
    // An orthographic camera's planes are the field's.
    double field = 0.5;
    // The table keeps the field only as an angle, so the raw number is read again here. The
    // starting 0.5 matches the table's value for an absent element.
    GetXmlChildDouble(section, L"Field", field);
    if (Perspective) {
        CameraType = 0;
    } else {
        // Replaces whatever the four plane rows read: a field of 2 gives planes at -2 and 2 both
        // across and upwards.
        RightPlane = TopPlane = field;
        LeftPlane = BottomPlane = -field;
        CameraType = 4;
    }
    // Has to follow the defaults above, or they would overwrite the stored type.
    GetXmlChildInt(section, L"CameraType", CameraType);
    // An orthographic camera with a fixed up vector along one axis gets its type from that axis,
    // even when a type was stored. For (0, 1, 0) the first test fails on y and the second matches,
    // giving type 1. A slanted vector such as (0, 0.6, 0.8) matches none and keeps the type it
    // had.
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

// Writes the camera block and then appends the base object's text, whose result is returned. The
// prefix, relative flag, list and reference are only handed on to the base; the camera's own lines
// do not use them.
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
    // The up vector is nested inside the look-at part, so without UseLookAt neither the vector nor
    // its flag is written. The count of lines in the block therefore varies with both flags.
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
