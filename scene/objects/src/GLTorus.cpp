// The torus: one flat turn of the helix tube generator, its box, both XML
// forms and the keyword/tab text.
#include "scene/GLTorus.h"

#include <GL/gl.h>

#include "GLPrimitiveKeys.h"
#include "scene/GLCreateSpiral.h"

namespace {

constexpr int kTorusKeyCount = 5;

struct TorusKeys {
    explicit TorusKeys(GLTorus& t)
        : keys{{GLPrimitiveKey::kDouble, L"TorusRadius", L"TorusRadius", L"TorusRadius\t%g\n", &t.TorusRadius},
               {GLPrimitiveKey::kDouble, L"TorusTubeRadius", L"TubeRadius", L"TubeRadius\t%g\n", &t.TubeRadius},
               {GLPrimitiveKey::kInt, L"TorusNrSegments", L"Segments", L"TorusSegments\t%d\n", &t.Segments},
               {GLPrimitiveKey::kInt, L"TorusPointsPerSegment", L"PointsPerSegment", L"PointsPerSegment\t%d\n",
                &t.PointsPerSegment},
               {GLPrimitiveKey::kFlag, L"TorusCenterInOrigin", L"CenterInOrigin", nullptr, &t.CenterInOrigin}} {}
    GLPrimitiveKey keys[kTorusKeyCount];
};

} // namespace

GLTorus::GLTorus(GLScene* scene, GLBasicObject* parent) : GLMesh(kTorus, scene, parent) {
    name.AssignWide(L"Torus");
}

GLTorus::~GLTorus() {
    if (DisplayList != -1) glDeleteLists(static_cast<GLuint>(DisplayList), 1);
}

void GLTorus::ReleaseGLResources() {
    MeshBuilt = 0;
    GLMesh::ReleaseGLResources();
}

int GLTorus::DrawShape() {
    if (!MeshBuilt) {
        DeleteSurfaces();
        auto* surface = new GLSurface(1024);
        surface->EnsureCapacity(1024);
        if (AddSurface(surface)) {
            CreateSpiral(1.0, TorusRadius, TubeRadius, 0.0, Segments, PointsPerSegment, CenterInOrigin, 0, surface);
            if (Textured) {
                const double centre[3] = {0, 0, CenterInOrigin == 1 ? -TubeRadius / 2 : 0.0};
                GenerateTextureCoordinates(centre);
            }
        }
        MeshBuilt = 1;
    }
    DrawMesh(0);
    return 1;
}

int GLTorus::GetBoundingBox(double box[6]) {
    const double outer = TorusRadius + TubeRadius;
    box[0] = box[1] = -outer;
    box[2] = -TubeRadius;
    box[3] = box[4] = outer;
    box[5] = TubeRadius;
    return 1;
}

void GLTorus::ReadTorusKeys(const XMLSection* section, bool older) {
    const int segments = Segments, points = PointsPerSegment;
    TorusKeys keys(*this);
    ReadPrimitiveKeys(section, keys.keys, kTorusKeyCount, older);
    if (!AcceptPrimitiveTriangleCount(L"Torus", SpiralTriangleCount(Segments, PointsPerSegment, 1.0, 0.0, 0))) {
        Segments = segments;
        PointsPerSegment = points;
    }
}

int GLTorus::WriteXML(MyString& out, int& depth) {
    const int result = GLMesh::WriteXML(out, depth);
    TorusKeys keys(*this);
    WritePrimitiveKeys(out, depth, keys.keys, kTorusKeyCount, false);
    return result;
}

int GLTorus::ReadXML(GLReadContext context, const XMLSection* section) {
    if (!section) return 0;
    const int result = GLMesh::ReadXML(context, section);
    ReadTorusKeys(section, false);
    return result;
}

int GLTorus::ReadXMLOld(GLReadContext context, const XMLSection* section) {
    if (!section) return 0;
    const int result = GLMesh::ReadXMLOld(context, section);
    ReadTorusKeys(section, true);
    return result;
}

int GLTorus::WriteXMLOld(MyString& out, int& depth) {
    TorusKeys keys(*this);
    WritePrimitiveKeys(out, depth, keys.keys, kTorusKeyCount, true);
    return GLMesh::WriteXMLOld(out, depth);
}

int GLTorus::WriteD3DText(MyString& out, const MyString& prefix, int relative, GLObjectList* list,
                          GLBasicObject* reference) {
    out.AppendWide(L"D3DTorus\n");
    TorusKeys keys(*this);
    WritePrimitiveTextLines(out, keys.keys, kTorusKeyCount);
    out.AppendWide(L"TorusEnd\n");
    return GLMesh::WriteD3DText(out, prefix, relative, list, reference);
}
