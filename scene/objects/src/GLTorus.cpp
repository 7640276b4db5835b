// The torus: one flat turn of the helix tube generator, its box, both XML
// forms and the keyword/tab text.
#include "scene/GLTorus.h"

#include <GL/gl.h>


#include "scene/GLCreateSpiral.h"

GLTorus::GLTorus(GLObjectScene* scene, GLBasicObject* parent) : GLPrimitive(kTorus, scene, parent, L"Torus") {}

GLTorus::~GLTorus() {
    // A DisplayList of -1 means that no list was made. Deleting a list needs the GL context
    // current, so the torus has to be destroyed while that context is.
    if (DisplayList != -1) glDeleteLists(static_cast<GLuint>(DisplayList), 1);
}

int GLTorus::BuildShapeTriangles(GLSurface& surface) {
    return CreateSpiral(1.0, TorusRadius, TubeRadius, 0.0, Segments, PointsPerSegment, CenterInOrigin, 0, &surface);
}

void GLTorus::GetTextureCentre(double centre[3]) const {
    centre[0] = centre[1] = 0;
    // The flag is compared with exactly 1. A tube radius of 0.2 then puts the centre at z = -0.1;
    // any other flag value puts it at the origin.
    centre[2] = CenterInOrigin == 1 ? -TubeRadius / 2 : 0.0;
}

// The fixed arguments 1.0, 0.0 and 0 here and in GetShapeWork describe the same single flat turn
// as the call in BuildShapeTriangles. A change to one of the three calls has to be made in the
// others, or the limits are checked against a different tube.
long long GLTorus::GetShapeTriangleCount() const {
    return SpiralTriangleCount(Segments, PointsPerSegment, 1.0, 0.0, 0);
}

GLShapeWork GLTorus::GetShapeWork() const {
    return SpiralShapeWork(Segments, PointsPerSegment, 1.0, 0.0, 0);
}

int GLTorus::GetBoundingBox(double box[6]) {
    // The tube's centre runs at TorusRadius, so its outside lies one tube radius further out.
    // Radii 1 and 0.25 give a box of ±1.25 in x and y and ±0.25 in z.
    const double outer = TorusRadius + TubeRadius;
    box[0] = box[1] = -outer;
    box[2] = -TubeRadius;
    box[3] = box[4] = outer;
    box[5] = TubeRadius;
    return 1;
}

// The keys of a form, in their order.
const SettingsTable<GLTorus>& GLTorus::TorusKeys(bool older) {
    static const SettingRow current[] = {
        PrimitiveKeyRow<&GLTorus::TorusRadius>(L"TorusRadius"),
        PrimitiveKeyRow<&GLTorus::TubeRadius>(L"TorusTubeRadius"),
        PrimitiveKeyRow<&GLTorus::Segments>(L"TorusNrSegments"),
        PrimitiveKeyRow<&GLTorus::PointsPerSegment>(L"TorusPointsPerSegment"),
        PrimitiveKeyRow<&GLTorus::CenterInOrigin>(L"TorusCenterInOrigin", SettingKind::Flag),
    };
    // TorusRadius is the one name both forms share; the other four lack the Torus prefix here.
    // Reading a section with the wrong table would therefore match the ring radius alone.
    static const SettingRow olderRows[] = {
        PrimitiveKeyRow<&GLTorus::TorusRadius>(L"TorusRadius"),
        PrimitiveKeyRow<&GLTorus::TubeRadius>(L"TubeRadius"),
        PrimitiveKeyRow<&GLTorus::Segments>(L"Segments"),
        PrimitiveKeyRow<&GLTorus::PointsPerSegment>(L"PointsPerSegment"),
        PrimitiveKeyRow<&GLTorus::CenterInOrigin>(L"CenterInOrigin", SettingKind::Flag),
    };
    // Both tables are built on the first call and then shared by every torus, so the returned
    // reference stays valid after the call.
    static const SettingsTable<GLTorus> currentTable(current), olderTable(olderRows);
    return older ? olderTable : currentTable;
}

// depth is taken by value, so a change made to it while the keys are written does not reach the
// caller's depth.
void GLTorus::WriteTorusKeys(MyString& out, int depth, bool older) {
    TorusKeys(older).WriteXml(*this, out, depth);
}

void GLTorus::ReadTorusKeys(const XMLSection* section, bool older) {
    // The guard must exist before the read to hold the earlier counts. It covers just the two
    // counts that decide the number of triangles; the radii and the flag keep what was read even
    // when the counts are refused.
    CountGuard guard(*this, {&Segments, &PointsPerSegment});
    TorusKeys(older).ReadXml(*this, section);
    guard.Check();
}

int GLTorus::WriteXML(MyString& out, int& depth) {
    const int result = GLMesh::WriteXML(out, depth);
    WriteTorusKeys(out, depth, false);
    return result;
}

// Returns 1 for any section that is not null, whatever the mesh part reports. ReadXMLOld differs:
// it passes on the mesh's result. In both, the torus keys are read after the mesh's.
int GLTorus::ReadXML(GLReadContext context, const XMLSection* section) {
    if (!section) return 0;
    GLMesh::ReadXML(context, section);
    ReadTorusKeys(section, false);
    return 1;
}

int GLTorus::ReadXMLOld(GLReadContext context, const XMLSection* section) {
    if (!section) return 0;
    const int result = GLMesh::ReadXMLOld(context, section);
    ReadTorusKeys(section, true);
    return result;
}

// The older form puts the torus keys before the mesh's, while WriteXML puts them after.
int GLTorus::WriteXMLOld(MyString& out, int& depth) {
    WriteTorusKeys(out, depth, true);
    return GLMesh::WriteXMLOld(out, depth);
}

int GLTorus::WriteD3DText(MyString& out, const MyString& prefix, int relative, GLObjectList* list,
                          GLBasicObject* reference) {
    out.AppendWide(L"D3DTorus\n");
    // %g keeps six significant digits, so a radius of 0.12345678 is written as 0.123457. The key
    // names of this text are its own: TorusSegments matches neither XML form.
    AppendPrimitiveLine(out, L"TorusRadius\t%g\n", TorusRadius);
    AppendPrimitiveLine(out, L"TubeRadius\t%g\n", TubeRadius);
    AppendPrimitiveLine(out, L"TorusSegments\t%d\n", Segments);
    AppendPrimitiveLine(out, L"PointsPerSegment\t%d\n", PointsPerSegment);
    out.AppendWide(L"TorusEnd\n");
    return GLMesh::WriteD3DText(out, prefix, relative, list, reference);
}
