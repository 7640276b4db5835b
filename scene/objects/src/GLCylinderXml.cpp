// The cylinder primitive in the current and the older XML form, and its
// block of the keyword/tab text.
#include "foundation/XMLFunctions.h"
#include "scene/GLCylinder.h"

namespace {

// The current form's sizes, six significant digits.
const SettingRow kCylinderKeysRows[] = {
    PrimitiveKeyRow<&GLCylinder::Accuracy>(L"Accuracy"),
    PrimitiveKeyRow<&GLCylinder::LowerRadius>(L"LowerRadius", SettingKind::Value, kShortRealFormat),
    PrimitiveKeyRow<&GLCylinder::UpperRadius>(L"UpperRadius", SettingKind::Value, kShortRealFormat),
    PrimitiveKeyRow<&GLCylinder::Height>(L"Height", SettingKind::Value, kShortRealFormat),
};
const SettingsTable<GLCylinder> kCylinderKeys(kCylinderKeysRows);

// The closing and placement flags: the current form writes a flag only when
// it is off (on is the default), the older form always.
constexpr SettingRow OmittedWhenOn(SettingRow row) {
    // A flag that is on has the value 1, so absentValue marks that value as the one to leave out.
    // ReadXML relies on this and presets the flags to 1.
    row.xmlOmitAbsent = true;
    row.absentValue = 1.0;
    return row;
}
const SettingRow kCylinderFlagsRows[] = {
    OmittedWhenOn(PrimitiveKeyRow<&GLCylinder::LowerClosed>(L"LowerClosed", SettingKind::Flag)),
    OmittedWhenOn(PrimitiveKeyRow<&GLCylinder::UpperClosed>(L"UpperClosed", SettingKind::Flag)),
    OmittedWhenOn(PrimitiveKeyRow<&GLCylinder::CenterInOrigin>(L"CenterInOrigin", SettingKind::Flag)),
};
const SettingsTable<GLCylinder> kCylinderFlags(kCylinderFlagsRows);
const SettingRow kOlderCylinderFlagsRows[] = {
    PrimitiveKeyRow<&GLCylinder::LowerClosed>(L"LowerClosed", SettingKind::Flag),
    PrimitiveKeyRow<&GLCylinder::UpperClosed>(L"UpperClosed", SettingKind::Flag),
    PrimitiveKeyRow<&GLCylinder::CenterInOrigin>(L"CenterInOrigin", SettingKind::Flag),
};
const SettingsTable<GLCylinder> kOlderCylinderFlags(kOlderCylinderFlagsRows);

// The older form's sizes, all digits.
const SettingRow kOlderCylinderKeysRows[] = {
    PrimitiveKeyRow<&GLCylinder::Accuracy>(L"CircleElements"),
    PrimitiveKeyRow<&GLCylinder::LowerRadius>(L"LowerRadius"),
    PrimitiveKeyRow<&GLCylinder::UpperRadius>(L"UpperRadius"),
    PrimitiveKeyRow<&GLCylinder::Height>(L"Height"),
};
// The same members as in the current form, but the segment count goes by CircleElements and no
// short format is given.
const SettingsTable<GLCylinder> kOlderCylinderKeys(kOlderCylinderKeysRows);

} // namespace

int GLCylinder::WriteXML(MyString& out, int& depth) {
    // If the base fails, none of the cylinder's own keys are written.
    if (!GLMesh::WriteXML(out, depth)) return 0;
    kCylinderKeys.WriteXml(*this, out, depth);
    kCylinderFlags.WriteXml(*this, out, depth);
    WriteSideModeKeys(out, depth, SideMode);
    return 1;
}

int GLCylinder::ReadXML(GLReadContext context, const XMLSection* section) {
    if (!section) return 0;
    if (!GLMesh::ReadXML(context, section)) return 0;
    // Set up before Accuracy gets a new value and checked once the keys are read, but before the
    // rebuild is requested.
    CountGuard guard(*this, {&Accuracy});
    // The defaults go in before the tables are read, so that the flags the writer leaves out come
    // back as on and not with the object's former value.
    LowerRadius = UpperRadius = 0.5;
    Height = 1.0;
    Accuracy = 16;
    SideMode = 0;
    LowerClosed = UpperClosed = CenterInOrigin = 1;
    kCylinderKeys.ReadXml(*this, section);
    kCylinderFlags.ReadXml(*this, section);
    SideMode = ReadSideModeKeys(section);
    guard.Check();
    RequestRebuild();
    return 1;
}

int GLCylinder::ReadXMLOld(GLReadContext context, const XMLSection* section) {
    if (!section) return 0;
    if (!GLMesh::ReadXMLOld(context, section)) return 0;
    CountGuard guard(*this, {&Accuracy});
    int closed = 0;
    // One Closed value sets both ends; the separate flags are read afterwards and so win where
    // they are present. Lower closed and upper open is written as Closed 0 with LowerClosed 1, and
    // comes back the same.
    if (GetXmlChildBoolInt(section, L"Closed", closed)) LowerClosed = UpperClosed = closed;
    kOlderCylinderKeys.ReadXml(*this, section);
    kOlderCylinderFlags.ReadXml(*this, section);
    int inner = 1;
    GetXmlChildBoolInt(section, L"ShowInnerSide", inner);
    // Inner on gives both sides at first, inner off the outer side alone. In the second case
    // ShowOuterSide is not looked at.
    SideMode = inner ? 2 : 0;
    // The writer also stores the outer flag; reading it keeps an inner side
    // alone from coming back as both sides.
    int outer = 1;
    if (inner && GetXmlChildBoolInt(section, L"ShowOuterSide", outer) && !outer) SideMode = 1;
    guard.Check();
    RequestRebuild();
    return 1;
}

int GLCylinder::WriteXMLOld(MyString& out, int& depth) {
    // This is 1 only if both ends are closed; the flags written after it keep the difference when
    // just one is open.
    int closed = LowerClosed && UpperClosed ? 1 : 0;
    kOlderCylinderKeys.WriteXml(*this, out, depth);
    AppendXmlBoolIntElement(out, L"Closed", closed, depth);
    kOlderCylinderFlags.WriteXml(*this, out, depth);
    WriteSideModeKeys(out, depth, SideMode);
    // The base part comes last here, the reverse of WriteXML.
    return GLMesh::WriteXMLOld(out, depth);
}

int GLCylinder::WriteD3DText(MyString& out, const MyString& prefix, int relative, GLObjectList* list,
                             GLBasicObject* reference) {
    out.AppendWide(L"D3DCylinder\n");
    AppendPrimitiveLine(out, L"CircleElements\t%d\n", Accuracy);
    // One closed end is enough here, unlike Closed in the older XML, which needs both.
    AppendPrimitiveLine(out, L"ClosedCircle\t%d\n", LowerClosed || UpperClosed ? 1 : 0);
    AppendPrimitiveLine(out, L"ShowInnerSide\t%d\n", SideMode > 0 ? 1 : 0);
    AppendPrimitiveLine(out, L"CenterInOrigin\t%d\n", CenterInOrigin);
    // A radius of exactly 0.5 is left out, for each end on its own.
    if (LowerRadius != 0.5) AppendPrimitiveLine(out, L"LowerRadius\t%f\n", LowerRadius);
    if (UpperRadius != 0.5) AppendPrimitiveLine(out, L"UpperRadius\t%f\n", UpperRadius);
    out.AppendWide(L"CylinderEnd\n");
    // The mesh lines carry the height in the z scale.
    GLValue* z = MeshScale.GetZValue();
    const double saved = z->GetValue();
    // A mesh scale of 2 and a height of 3 are written as 6. The value belongs to the live object,
    // so it is put back from the saved copy, which is exact even for a height of 0. An early
    // return between here and SetValue would leave the object scaled.
    z->MultiplyValue(Height);
    const int result = GLMesh::WriteD3DText(out, prefix, relative, list, reference);
    z->SetValue(saved);
    return result;
}
