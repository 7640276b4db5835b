// The spiral: its triangles from the helix tube generator, box, both XML
// forms and the keyword/tab text.
#include "scene/GLSpiral.h"

#include <GL/gl.h>


#include "scene/GLCreateSpiral.h"

// Adapts a helical tube to the common primitive interface: its fields go to a generator for
// triangles and work estimates, and to key tables for storage. Turns, radii, height, the two
// subdivision counts and the centring and closing flags define the shape. The triangle count and
// work estimate must receive the same values as the generator, or limits would be judged for
// another shape. Reading either XML form passes through one guarded routine, which can take back a
// resolution that is too high. The box and the texture centre are worked out directly from the
// fields.
GLSpiral::GLSpiral(GLObjectScene* scene, GLBasicObject* parent) : GLPrimitive(kSpiral, scene, parent, L"Spiral") {}

// A DisplayList of -1 means that no list exists. Otherwise the list is deleted here, which needs
// its GL context to be current.
GLSpiral::~GLSpiral() {
    if (DisplayList != -1) glDeleteLists(static_cast<GLuint>(DisplayList), 1);
}

int GLSpiral::BuildShapeTriangles(GLSurface& surface) {
    return CreateSpiral(NrTurns, SpiralRadius, TubeRadius, Height, Segments, PointsPerSegment, CenterInOrigin, Closed,
                        &surface);
}

// The axis is z. An uncentred spiral rises from z = 0, so its middle lies at half the height; a
// centred one has its middle at 0.
void GLSpiral::GetTextureCentre(double centre[3]) const {
    centre[0] = centre[1] = 0;
    centre[2] = CenterInOrigin ? 0.0 : Height / 2;
}

long long GLSpiral::GetShapeTriangleCount() const {
    return SpiralTriangleCount(Segments, PointsPerSegment, NrTurns, Height, Closed);
}

GLShapeWork GLSpiral::GetShapeWork() const {
    return SpiralShapeWork(Segments, PointsPerSegment, NrTurns, Height, Closed);
}

// The tube reaches TubeRadius beyond the helix in every direction. With spiral radius 2, tube
// radius 0.5 and height 4, x and y span -2.5 to 2.5; z spans -0.5 to 4.5, or -2.5 to 2.5 when
// centred, as the shift is then 2.
int GLSpiral::GetBoundingBox(double box[6]) {
    const double outer = SpiralRadius + TubeRadius;
    const double shift = CenterInOrigin ? Height / 2 : 0.0;
    box[0] = box[1] = -outer;
    box[2] = -TubeRadius - shift;
    box[3] = box[4] = outer;
    box[5] = Height + TubeRadius - shift;
    return 1;
}

// The keys of a form, in their order. The forms differ in names only;
// "SpiralClosed" and "SprialShowInnerSide" (spelled so) are the same in both.
const SettingsTable<GLSpiral>& GLSpiral::SpiralKeys(bool older) {
    static const SettingRow current[] = {
        PrimitiveKeyRow<&GLSpiral::NrTurns>(L"SpiralNrTurns"),
        PrimitiveKeyRow<&GLSpiral::SpiralRadius>(L"SpiralRadius"),
        PrimitiveKeyRow<&GLSpiral::TubeRadius>(L"SpiralTubeRadius"),
        PrimitiveKeyRow<&GLSpiral::Height>(L"SpiralHeight"),
        PrimitiveKeyRow<&GLSpiral::Segments>(L"SpiralNrSegments"),
        PrimitiveKeyRow<&GLSpiral::PointsPerSegment>(L"SpiralPointsPerSegment"),
        PrimitiveKeyRow<&GLSpiral::CenterInOrigin>(L"SpiralCenterInOrigin", SettingKind::Flag),
        PrimitiveKeyRow<&GLSpiral::Closed>(L"SpiralClosed", SettingKind::Flag),
        PrimitiveKeyRow<&GLSpiral::ShowInnerSide>(L"SprialShowInnerSide", SettingKind::Flag),
    };
    static const SettingRow olderRows[] = {
        PrimitiveKeyRow<&GLSpiral::NrTurns>(L"NrTurns"),
        PrimitiveKeyRow<&GLSpiral::SpiralRadius>(L"SpiralRadius"),
        PrimitiveKeyRow<&GLSpiral::TubeRadius>(L"TubeRadius"),
        PrimitiveKeyRow<&GLSpiral::Height>(L"Height"),
        PrimitiveKeyRow<&GLSpiral::Segments>(L"Segments"),
        PrimitiveKeyRow<&GLSpiral::PointsPerSegment>(L"PointsPerSegment"),
        PrimitiveKeyRow<&GLSpiral::CenterInOrigin>(L"CenterInOrigin", SettingKind::Flag),
        PrimitiveKeyRow<&GLSpiral::Closed>(L"SpiralClosed", SettingKind::Flag),
        PrimitiveKeyRow<&GLSpiral::ShowInnerSide>(L"SprialShowInnerSide", SettingKind::Flag),
    };
    // Both tables are built on the first call and shared by all spirals afterwards, so the
    // returned reference stays valid.
    static const SettingsTable<GLSpiral> currentTable(current), olderTable(olderRows);
    return older ? olderTable : currentTable;
}

void GLSpiral::WriteSpiralKeys(MyString& out, int depth, bool older) {
    SpiralKeys(older).WriteXml(*this, out, depth);
}

// Shared by both forms. The guard must exist and the turns must be saved before the table
// overwrites the fields. When the check fails, the turns return to their earlier value along with
// the guarded counts, so the old resolution is not combined with new turns.
void GLSpiral::ReadSpiralKeys(const XMLSection* section, bool older) {
    CountGuard guard(*this, {&Segments, &PointsPerSegment});
    // Past the resolution limit the turns count the rings: they go back too.
    const double turns = NrTurns;
    SpiralKeys(older).ReadXml(*this, section);
    if (!guard.Check()) NrTurns = turns;
}

// The spiral's keys are written even when the mesh reports failure; only the returned result shows
// it.
int GLSpiral::WriteXML(MyString& out, int& depth) {
    const int result = GLMesh::WriteXML(out, depth);
    WriteSpiralKeys(out, depth, false);
    return result;
}

// A missing section changes nothing and gives 0. Otherwise the spiral's keys are read whatever the
// mesh returned, and that result is passed on.
int GLSpiral::ReadXML(GLReadContext context, const XMLSection* section) {
    if (!section) return 0;
    const int result = GLMesh::ReadXML(context, section);
    ReadSpiralKeys(section, false);
    return result;
}

int GLSpiral::ReadXMLOld(GLReadContext context, const XMLSection* section) {
    if (!section) return 0;
    const int result = GLMesh::ReadXMLOld(context, section);
    ReadSpiralKeys(section, true);
    return result;
}

// In this form the spiral's keys precede the mesh's, the opposite of WriteXML.
int GLSpiral::WriteXMLOld(MyString& out, int& depth) {
    WriteSpiralKeys(out, depth, true);
    return GLMesh::WriteXMLOld(out, depth);
}

int GLSpiral::WriteD3DText(MyString& out, const MyString& prefix, int relative, GLObjectList* list,
                           GLBasicObject* reference) {
    out.AppendWide(L"D3DSpiral\n");
    // %g keeps six significant digits, so 1.23456789 becomes 1.23457 and the text is less precise
    // than the field. Closed and ShowInnerSide are not part of this block.
    AppendPrimitiveLine(out, L"NrTurns\t%g\n", NrTurns);
    AppendPrimitiveLine(out, L"SpiralRadius\t%g\n", SpiralRadius);
    AppendPrimitiveLine(out, L"TubeRadius\t%g\n", TubeRadius);
    AppendPrimitiveLine(out, L"SpiralHeight\t%g\n", Height);
    AppendPrimitiveLine(out, L"SpiralSegments\t%d\n", Segments);
    AppendPrimitiveLine(out, L"PointsPerSegment\t%d\n", PointsPerSegment);
    AppendPrimitiveLine(out, L"CenterInOrigin\t%d\n", CenterInOrigin);
    out.AppendWide(L"SpiralEnd\n");
    return GLMesh::WriteD3DText(out, prefix, relative, list, reference);
}
