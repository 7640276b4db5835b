// The cube primitive in the current and the older XML form (with the older
// form's texture-origin shift), and its block of the keyword/tab text.
#include <string>

#include "foundation/XMLFunctions.h"
#include "scene/GLCube.h"

namespace {

// The current form's keys after the placement.
const SettingRow kCubeKeysRows[] = {
    PrimitiveKeyRow<&GLCube::RibLength>(L"RibLength"),
    PrimitiveKeyRow<&GLCube::Accuracy>(L"Accuracy"),
    PrimitiveKeyRow<&GLCube::ShowInnerSide>(L"ShowInnerSide", SettingKind::Flag),
};
const SettingsTable<GLCube> kCubeKeys(kCubeKeysRows);

// The older form's.
const SettingRow kOlderCubeKeysRows[] = {
    PrimitiveKeyRow<&GLCube::RibLength>(L"RibLength"),
    PrimitiveKeyRow<&GLCube::ShowInnerSide>(L"ShowInnerSide", SettingKind::Flag),
    PrimitiveKeyRow<&GLCube::Accuracy>(L"Accuracy"),
};
const SettingsTable<GLCube> kOlderCubeKeys(kOlderCubeKeysRows);

} // namespace

// Missing and unknown text both mean kCenter, and the comparison is case-sensitive.
int GLCube::PlacementFromText(const wchar_t* text) {
    if (!text) return kCenter;
    const std::wstring s = text;
    if (s == L"Bottom") return kBottom;
    if (s == L"Corner") return kCorner;
    return kCenter;
}

// An unknown placement gives null, which tells both XML writers to leave the element out.
const wchar_t* GLCube::PlacementText(int placement) {
    switch (placement) {
    case kBottom: return L"Bottom";
    case kCorner: return L"Corner";
    case kCenter: return L"Center";
    default: return nullptr;
    }
}

// Works out how far the texture origin moves between the two XML forms. The offset is expressed in
// a unit cube, so RibLength has no part in it, then rotated into the texture's axes; only its x
// and y parts count, the depth being dropped. With the wrap axes along z and y, kBottom's (0, 0,
// -0.5) is pure depth and gives no shift.
void GLCube::GetOlderTextureShift(double* dx, double* dy) const {
    *dx = *dy = 0.0;
    if (!Textured || CubeCenter == kCenter) return;
    const GLVECTOR p = CubeCenter == kCorner ? GLVECTOR{-0.5, -0.5, -0.5} : GLVECTOR{0.0, 0.0, -0.5};
    const GLVECTOR z{ZWrap.GetX(), ZWrap.GetY(), ZWrap.GetZ()};
    const GLVECTOR y{YWrap.GetX(), YWrap.GetY(), YWrap.GetZ()};
    GLMATRIX m, n;
    GLMatrixFromAxes(&z, &y, &m);
    // The axes give the rotation out of texture space, so the inverse is what brings the offset
    // into it.
    InvertGLTransformation(&m, &n);
    GLVECTOR q;
    RotateGLVector(&q, &n, &p);
    *dx = q.x;
    *dy = q.y;
}

namespace {

// Shared by both forms, which differ only in the element name. The placement is always assigned,
// so a missing element resets it to kCenter.
void ReadCubePlacement(const XMLSection* section, const wchar_t* key, int& placement) {
    MyString text;
    placement = GLCube::PlacementFromText(GetXmlChildString(section, key, text) ? text.GetString() : nullptr);
}

}  // namespace

int GLCube::WriteXML(MyString& out, int& depth) {
    if (!GLMesh::WriteXML(out, depth)) return 0;
    if (const wchar_t* placement = PlacementText(CubeCenter))
        AppendXmlElement(out, L"CubeCenter", placement, depth, 0, 0);
    kCubeKeys.WriteXml(*this, out, depth);
    return 1;
}

// The mesh part is read first, and the edge length is corrected after the keys, since they may
// bring in a zero or negative value.
int GLCube::ReadXML(GLReadContext context, const XMLSection* section) {
    if (!section) return 0;
    if (!GLMesh::ReadXML(context, section)) return 0;
    CountGuard guard(*this, {&Accuracy});
    ReadCubePlacement(section, L"CubeCenter", CubeCenter);
    kCubeKeys.ReadXml(*this, section);
    if (!(RibLength > 0)) RibLength = 1.0;
    guard.Check();
    RequestRebuild();
    return 1;
}

int GLCube::ReadXMLOld(GLReadContext context, const XMLSection* section) {
    if (!section) return 0;
    if (!GLMesh::ReadXMLOld(context, section)) return 0;
    CountGuard guard(*this, {&Accuracy});
    // The placement has to be known before the shift is computed, and the mesh part must already
    // have supplied the texture settings.
    ReadCubePlacement(section, L"Center", CubeCenter);
    double dx, dy;
    GetOlderTextureShift(&dx, &dy);
    if (Textured && CubeCenter != kCenter) {
        // Converts the stored origin to the one used in memory; WriteXMLOld subtracts the same
        // amount.
        XOrigin->AddValue(dx);
        YOrigin->AddValue(dy);
    }
    kOlderCubeKeys.ReadXml(*this, section);
    if (!(RibLength > 0)) RibLength = 1.0;
    guard.Check();
    RequestRebuild();
    return 1;
}

// Writes the cube's elements before the mesh's. The mesh writer takes its texture origin from the
// object itself, so the origin is shifted for the length of that call.
int GLCube::WriteXMLOld(MyString& out, int& depth) {
    if (const wchar_t* placement = PlacementText(CubeCenter))
        AppendXmlElement(out, L"Center", placement, depth, 0, 0);
    kOlderCubeKeys.WriteXml(*this, out, depth);
    // The older form's texture offsets, put back after writing.
    double dx, dy;
    GetOlderTextureShift(&dx, &dy);
    // The saved values are set back afterwards instead of adding the shift again, which could
    // leave a rounding difference.
    const double savedX = XOrigin->GetValue();
    const double savedY = YOrigin->GetValue();
    // With an origin of 0.3 and a shift of -0.5 the form holds 0.8, and reading adds -0.5 to
    // return to 0.3.
    XOrigin->SubtractValue(dx);
    YOrigin->SubtractValue(dy);
    // The result is kept rather than returned at once, so the origin is restored even when the
    // mesh fails to write.
    const int result = GLMesh::WriteXMLOld(out, depth);
    XOrigin->SetValue(savedX);
    YOrigin->SetValue(savedY);
    return result;
}

int GLCube::WriteD3DText(MyString& out, const MyString& prefix, int relative, GLObjectList* list,
                         GLBasicObject* reference) {
    out.AppendWide(L"D3DCube\n");
    // This text stores the placement as a number, not a name; anything but kBottom and kCorner is
    // written as 2.
    AppendPrimitiveLine(out, L"CubeCenter\t%d\n", CubeCenter == kBottom || CubeCenter == kCorner ? CubeCenter : 2);
    AppendPrimitiveLine(out, L"RibLength\t%f\n", RibLength);
    AppendPrimitiveLine(out, L"ShowInnerSide\t%d\n", ShowInnerSide);
    out.AppendWide(L"CubeEnd\n");
    return GLMesh::WriteD3DText(out, prefix, relative, list, reference);
}
