// The circle primitive: its surface, box and both XML forms with its block
// of the keyword/tab text.
#include "scene/GLCircle.h"

#include "scene/GLShapeBuilders.h"

namespace {

// The current form's keys.
const SettingRow kCircleKeysRows[] = {
    PrimitiveKeyRow<&GLCircle::Accuracy>(L"Accuracy"),
    PrimitiveKeyRow<&GLCircle::XRadius>(L"XRadius"),
    PrimitiveKeyRow<&GLCircle::StartAngle>(L"StartAngle"),
    PrimitiveKeyRow<&GLCircle::EndAngle>(L"EndAngle"),
    PrimitiveKeyRow<&GLCircle::BothSides>(L"BothSides", SettingKind::Flag),
};
// Has no row for YRadius: the circle is stored with one radius, and ReadShapeKeys copies it to the
// other.
const SettingsTable<GLCircle> kCircleKeys(kCircleKeysRows);

// The older form's segment count, read before the current keys.
const SettingRow kOlderCircleCountRows[] = {
    PrimitiveKeyRow<&GLCircle::Accuracy>(L"CircleElements"),
};
const SettingsTable<GLCircle> kOlderCircleCount(kOlderCircleCountRows);

// The older form's keys.
const SettingRow kOlderCircleKeysRows[] = {
    PrimitiveKeyRow<&GLCircle::Accuracy>(L"CircleElements"),
    PrimitiveKeyRow<&GLCircle::XRadius>(L"XRadius"),
    PrimitiveKeyRow<&GLCircle::StartAngle>(L"StartAngle"),
    PrimitiveKeyRow<&GLCircle::EndAngle>(L"EndAngle"),
    PrimitiveKeyRow<&GLCircle::BothSides>(L"BothSides", SettingKind::Flag),
};
// Serves writing only, giving the segment count its older name. Reading the older form goes
// through the count table and then the current keys.
const SettingsTable<GLCircle> kOlderCircleKeys(kOlderCircleKeysRows);

} // namespace

GLCircle::GLCircle(GLObjectScene* scene, GLBasicObject* parent) : GLPrimitive(kCircle, scene, parent, L"Circle") {}

long long GLCircle::GetShapeTriangleCount() const {
    // The side argument must match the one in BuildShapeTriangles, or the count announced would
    // differ from the triangles built.
    return DiscTriangleCount(Accuracy, BothSides ? 2 : 0);
}

int GLCircle::BuildShapeTriangles(GLSurface& surface) {
    return BuildDisc(StartAngle, EndAngle, XRadius, YRadius, Accuracy, BothSides ? 2 : 0, &surface);
}

// The box is that of the full disc, even when the angles leave only a sector. It is flat in z,
// with the three minima before the three maxima: radius 0.5 gives (-0.5, -0.5, 0, 0.5, 0.5, 0).
int GLCircle::GetBoundingBox(double box[6]) {
    const double values[6] = {-XRadius, -YRadius, 0.0, XRadius, YRadius, 0.0};
    for (int i = 0; i < 6; ++i)
        box[i] = values[i];
    return 1;
}

// Gives every read the same start, a full two-sided disc of 16 segments, whatever the object held
// before.
void GLCircle::ResetShapeBeforeRead() {
    XRadius = YRadius = 0.5;
    EndAngle = 6.283185307179586;
    Accuracy = 16;
    StartAngle = 0.0;
    BothSides = 1;
}

int GLCircle::WriteXML(MyString& out, int& depth) {
    if (!GLMesh::WriteXML(out, depth)) return 0;
    kCircleKeys.WriteXml(*this, out, depth);
    return 1;
}

// Common to both XML forms, and called after the mesh part has been read. The guard is created
// before the reset and checked only once every key is in, so it spans all changes to Accuracy.
int GLCircle::ReadShapeKeys(const XMLSection* section, int older) {
    CountGuard guard(*this, {&Accuracy});
    ResetShapeBeforeRead();
    // The older form's segment count; "Accuracy" wins when both are there.
    if (older) kOlderCircleCount.ReadXml(*this, section);
    // With CircleElements 24 and Accuracy 32 in the older form, this second read leaves 32.
    kCircleKeys.ReadXml(*this, section);
    YRadius = XRadius;
    guard.Check();
    // The surface depends on every value changed here, so it has to be built anew.
    RequestRebuild();
    return 1;
}

int GLCircle::ReadXML(GLReadContext context, const XMLSection* section) {
    if (!section) return 0;
    if (!GLMesh::ReadXML(context, section)) return 0;
    return ReadShapeKeys(section, 0);
}

int GLCircle::ReadXMLOld(GLReadContext context, const XMLSection* section) {
    if (!section) return 0;
    if (!GLMesh::ReadXMLOld(context, section)) return 0;
    return ReadShapeKeys(section, 1);
}

// The circle's keys come before the mesh's elements here, the reverse of the order in WriteXML.
int GLCircle::WriteXMLOld(MyString& out, int& depth) {
    kOlderCircleKeys.WriteXml(*this, out, depth);
    return GLMesh::WriteXMLOld(out, depth);
}

// Only the segment count goes into this block; radius and angles are not part of it.
int GLCircle::WriteD3DText(MyString& out, const MyString& prefix, int relative, GLObjectList* list,
                           GLBasicObject* reference) {
    out.AppendWide(L"D3DCircle\n");
    AppendPrimitiveLine(out, L"CircleElements\t%d\n", Accuracy);
    out.AppendWide(L"CircleEnd\n");
    return GLMesh::WriteD3DText(out, prefix, relative, list, reference);
}
