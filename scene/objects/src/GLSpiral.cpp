// The spiral: building through the helix tube generator, box, both XML forms
// and the keyword/tab text.
#include "scene/GLSpiral.h"

#include <GL/gl.h>

#include "GLPrimitiveKeys.h"
#include "scene/GLCreateSpiral.h"

namespace {

constexpr int kSpiralKeyCount = 9;

// Each setting with its current-form key, older-form key and text line (the
// keys "SpiralClosed" and "SprialShowInnerSide" are the same in both forms;
// neither is in the text).
struct SpiralKeys {
    explicit SpiralKeys(GLSpiral& s)
        : keys{{GLPrimitiveKey::kDouble, L"SpiralNrTurns", L"NrTurns", L"NrTurns\t%g\n", &s.NrTurns},
               {GLPrimitiveKey::kDouble, L"SpiralRadius", L"SpiralRadius", L"SpiralRadius\t%g\n", &s.SpiralRadius},
               {GLPrimitiveKey::kDouble, L"SpiralTubeRadius", L"TubeRadius", L"TubeRadius\t%g\n", &s.TubeRadius},
               {GLPrimitiveKey::kDouble, L"SpiralHeight", L"Height", L"SpiralHeight\t%g\n", &s.Height},
               {GLPrimitiveKey::kInt, L"SpiralNrSegments", L"Segments", L"SpiralSegments\t%d\n", &s.Segments},
               {GLPrimitiveKey::kInt, L"SpiralPointsPerSegment", L"PointsPerSegment", L"PointsPerSegment\t%d\n",
                &s.PointsPerSegment},
               {GLPrimitiveKey::kFlag, L"SpiralCenterInOrigin", L"CenterInOrigin", L"CenterInOrigin\t%d\n",
                &s.CenterInOrigin},
               {GLPrimitiveKey::kFlag, L"SpiralClosed", L"SpiralClosed", nullptr, &s.Closed},
               {GLPrimitiveKey::kFlag, L"SprialShowInnerSide", L"SprialShowInnerSide", nullptr, &s.ShowInnerSide}} {}
    GLPrimitiveKey keys[kSpiralKeyCount];
};

} // namespace

GLSpiral::GLSpiral(GLScene* scene, GLBasicObject* parent) : GLMesh(kSpiral, scene, parent) {
    name.AssignWide(L"Spiral");
}

GLSpiral::~GLSpiral() {
    if (DisplayList != -1) glDeleteLists(static_cast<GLuint>(DisplayList), 1);
}

void GLSpiral::ReleaseGLResources() {
    MeshBuilt = 0;
    GLMesh::ReleaseGLResources();
}

int GLSpiral::DrawShape() {
    if (!MeshBuilt) {
        DeleteSurfaces();
        auto* surface = new GLSurface(1024);
        surface->EnsureCapacity(1024);
        if (AddSurface(surface)) {
            CreateSpiral(NrTurns, SpiralRadius, TubeRadius, Height, Segments, PointsPerSegment, CenterInOrigin,
                         Closed, surface);
            if (Textured) {
                const double centre[3] = {0, 0, CenterInOrigin ? 0.0 : Height / 2};
                GenerateTextureCoordinates(centre);
            }
        }
        MeshBuilt = 1;
    }
    DrawMesh(ShowInnerSide);
    return 1;
}

int GLSpiral::GetBoundingBox(double box[6]) {
    const double outer = SpiralRadius + TubeRadius;
    const double shift = CenterInOrigin ? Height / 2 : 0.0;
    box[0] = box[1] = -outer;
    box[2] = -TubeRadius - shift;
    box[3] = box[4] = outer;
    box[5] = Height + TubeRadius - shift;
    return 1;
}

void GLSpiral::ReadSpiralKeys(const XMLSection* section, bool older) {
    const int segments = Segments, points = PointsPerSegment;
    const double turns = NrTurns;
    SpiralKeys keys(*this);
    ReadPrimitiveKeys(section, keys.keys, kSpiralKeyCount, older);
    if (!AcceptPrimitiveTriangleCount(L"Spiral", SpiralTriangleCount(Segments, PointsPerSegment, NrTurns, Height,
                                                                     Closed))) {
        Segments = segments;
        PointsPerSegment = points;
        NrTurns = turns;
    }
}

int GLSpiral::WriteXML(MyString& out, int& depth) {
    const int result = GLMesh::WriteXML(out, depth);
    SpiralKeys keys(*this);
    WritePrimitiveKeys(out, depth, keys.keys, kSpiralKeyCount, false);
    return result;
}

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

int GLSpiral::WriteXMLOld(MyString& out, int& depth) {
    SpiralKeys keys(*this);
    WritePrimitiveKeys(out, depth, keys.keys, kSpiralKeyCount, true);
    return GLMesh::WriteXMLOld(out, depth);
}

int GLSpiral::WriteD3DText(MyString& out, const MyString& prefix, int relative, GLObjectList* list,
                           GLBasicObject* reference) {
    out.AppendWide(L"D3DSpiral\n");
    SpiralKeys keys(*this);
    WritePrimitiveTextLines(out, keys.keys, kSpiralKeyCount);
    out.AppendWide(L"SpiralEnd\n");
    return GLMesh::WriteD3DText(out, prefix, relative, list, reference);
}
