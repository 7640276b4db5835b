// The sphere primitive in the current and the older XML form, and its block
// of the keyword/tab text.
#include "foundation/XMLFunctions.h"
#include "scene/GLSphere.h"

namespace {

// The current form's keys after the side flags.
const SettingRow kSphereKeysRows[] = {
    PrimitiveKeyRow<&GLSphere::Accuracy>(L"Accuracy"),
    PrimitiveKeyRow<&GLSphere::SphereAdvanced>(L"SphereAdvanced", SettingKind::Flag),
};
// The side mode has no row here because WriteSideModeKeys and ReadSideModeKeys handle it
// separately.
const SettingsTable<GLSphere> kSphereKeys(kSphereKeysRows);

// The angles of an advanced sphere, in both forms.
const SettingRow kSphereAngleKeysRows[] = {
    PrimitiveKeyRow<&GLSphere::Theta1>(L"Theta1"),
    PrimitiveKeyRow<&GLSphere::Theta2>(L"Theta2"),
    PrimitiveKeyRow<&GLSphere::Phi1>(L"Phi1"),
    PrimitiveKeyRow<&GLSphere::Phi2>(L"Phi2"),
};
const SettingsTable<GLSphere> kSphereAngleKeys(kSphereAngleKeysRows);

// The older form's.
const SettingRow kOlderSphereKeysRows[] = {
    PrimitiveKeyRow<&GLSphere::SideMode>(L"InsideOutside"),
    PrimitiveKeyRow<&GLSphere::Accuracy>(L"Accuracy"),
    PrimitiveKeyRow<&GLSphere::SphereAdvanced>(L"SphereAdvanced", SettingKind::Flag),
};
// Here the side mode is an ordinary row, stored as its number under InsideOutside.
const SettingsTable<GLSphere> kOlderSphereKeys(kOlderSphereKeysRows);

} // namespace

// The mesh's keys come first, and a failure there ends the write before any sphere key. Angles are
// written only for an advanced sphere, so ReadXML has to supply them otherwise.
int GLSphere::WriteXML(MyString& out, int& depth) {
    if (!GLMesh::WriteXML(out, depth)) return 0;
    WriteSideModeKeys(out, depth, SideMode);
    kSphereKeys.WriteXml(*this, out, depth);
    if (SphereAdvanced)
        kSphereAngleKeys.WriteXml(*this, out, depth);
    return 1;
}

int GLSphere::ReadXML(GLReadContext context, const XMLSection* section) {
    if (!section) return 0;
    if (!GLMesh::ReadXML(context, section)) return 0;
    // The guard is created before the tables can change Accuracy and checked after the last one;
    // reading outside that span would escape it.
    CountGuard guard(*this, {&Accuracy});
    SideMode = ReadSideModeKeys(section);
    // Full-sphere angles are set before the tables read, so angles from an earlier state of the
    // object cannot survive in a plain sphere.
    Theta1 = 0.0;
    Theta2 = 6.283185307179586;
    Phi1 = -1.5707963267948966;
    Phi2 = 1.5707963267948966;
    SphereAdvanced = 1;
    kSphereKeys.ReadXml(*this, section);
    // Tests the value that kSphereKeys has just read, so the two tables cannot be swapped.
    if (SphereAdvanced)
        kSphereAngleKeys.ReadXml(*this, section);
    guard.Check();
    return 1;
}

int GLSphere::ReadXMLOld(GLReadContext context, const XMLSection* section) {
    if (!section) return 0;
    if (!GLMesh::ReadXMLOld(context, section)) return 0;
    CountGuard guard(*this, {&Accuracy});
    kOlderSphereKeys.ReadXml(*this, section);
    if (SphereAdvanced)
        kSphereAngleKeys.ReadXml(*this, section);
    guard.Check();
    return 1;
}

// Order differs from WriteXML: the sphere's keys go before the mesh's, and the mesh's result is
// returned.
int GLSphere::WriteXMLOld(MyString& out, int& depth) {
    kOlderSphereKeys.WriteXml(*this, out, depth);
    if (SphereAdvanced)
        kSphereAngleKeys.WriteXml(*this, out, depth);
    return GLMesh::WriteXMLOld(out, depth);
}

// The sphere block holds the side mode alone, without accuracy or angles, and is closed before the
// mesh appends its own text.
int GLSphere::WriteD3DText(MyString& out, const MyString& prefix, int relative, GLObjectList* list,
                           GLBasicObject* reference) {
    out.AppendWide(L"D3DSphere\n");
    AppendPrimitiveLine(out, L"ShowSides\t%d\n", SideMode);
    out.AppendWide(L"SphereEnd\n");
    return GLMesh::WriteD3DText(out, prefix, relative, list, reference);
}
