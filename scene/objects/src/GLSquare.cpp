// The square: its grid, the waves that move it, drawing and box.
#include "scene/GLSquare.h"

#include <GL/gl.h>

#include <cmath>

#include "scene/GLShapeBuilders.h"

GLSquare::GLSquare(GLObjectScene* scene, GLBasicObject* parent) : GLPrimitive(kSquare, scene, parent, L"Square") {
    BindTime();
}

GLSquare::~GLSquare() {
    delete TimeValue;
}

// With a time variable bound the grid starts at 20 cells. Without a reader nothing changes, and
// TimeValue may stay null, which the users of it test for.
void GLSquare::BindTime() {
    GLValueReader* reader = GetGLValueReader();
    if (!reader) return;
    if (reader->BindValue(&TimeValue, MyString(L"time")) && TimeValue) Accuracy = 20;
}

void GLSquare::DeleteWaves() {
    Waves.DeleteAll();
}

// Takes ownership of the wave whatever the outcome: on a refusal it is deleted here, so the caller
// must not touch it after a return of 0.
int GLSquare::AddWave(WaveSquare* wave) {
    if (!wave) return 0;
    if (Waves.Add(wave) < 0) {
        delete wave;
        return 0;
    }
    // The wave can raise the grid's cell count as well: the work is that of
    // the square with it.
    if (!AcceptShapeWork(GetShapeWork(), name.GetString(), L"The wave is refused.")) {
        Waves.RemoveAt(Waves.GetCount() - 1);
        delete wave;
        return 0;
    }
    return 1;
}

bool GLSquare::CollectVariableValues(GLValueList& values, GLObjectList& objects) {
    bool added = GLMesh::CollectVariableValues(values, objects);
    if (TimeValue && TimeValue->CollectIfVariable(values)) added = true;
    return added;
}

void GLSquare::UpdateOrientation(bool force) {
    GLBasicObject::UpdateOrientation(force);
}

// Without a time value this is plain Accuracy, with no limits applied. With one, the waves can
// raise the count but not lower it, and the result lies between 4 and 100.
int GLSquare::GridCells() const {
    if (!TimeValue) return Accuracy;
    const double sx = MeshScale.GetX(), sy = MeshScale.GetY();
    int n = Accuracy;
    for (int i = 0; i < Waves.GetCount(); ++i) {
        const WaveSquare& wave = *Waves[i];
        // A zero wave length gives a quotient that is not finite, a negative
        // one a negative quotient: neither raises the count.
        const double wanted = 10 * std::fmax(sx / wave.LengthX, sy / wave.LengthY);
        // The comparison with 100 comes before the cast because a very short wave can give a
        // quotient too large for an int.
        if (std::isfinite(wanted) && wanted > n) n = wanted >= 100 ? 100 : static_cast<int>(wanted);
    }
    if (n <= 4) n = 4;
    if (n > 100) n = 100;
    return n;
}

// Drawing uses GridCells while CollectRayPrimitives rebuilds with Accuracy, and either can be the
// larger: Accuracy 150 with a time value draws 100 cells. The limit has to cover both.
long long GLSquare::GetShapeTriangleCount() const {
    const long long drawn = ParallelogramTriangleCount(GridCells());
    const long long traced = ParallelogramTriangleCount(Accuracy);
    return drawn > traced ? drawn : traced;
}

// ApplyWaves visits each triangle once per wave, so the cost is triangles times waves, counted as
// one wave when there are none.
GLShapeWork GLSquare::GetShapeWork() const {
    const long long moved = ParallelogramTriangleCount(GridCells()) * (Waves.GetCount() > 1 ? Waves.GetCount() : 1);
    const long long built = GetShapeTriangleCount();
    return {moved > built ? moved : built, 0};
}

void GLSquare::GetTextureCentre(double centre[3]) const {
    centre[0] = CornerInOrigin ? XLength / 2 : 0.0;
    centre[1] = CornerInOrigin ? YLength / 2 : 0.0;
    centre[2] = 0.0;
}

int GLSquare::BuildShapeTriangles(GLSurface& surface) {
    // The waves move the triangles of the list: no vertex arrays.
    SetUseVertexArrays(0);
    // A BuildCells of zero or more is a count imposed by BuildSquare for one build; -1 leaves the
    // choice to GridCells.
    const int n = BuildCells >= 0 ? BuildCells : GridCells();
    const double origin[3] = {CornerInOrigin ? 0.0 : -XLength / 2, CornerInOrigin ? 0.0 : -YLength / 2, 0.0};
    const double edgeA[3] = {XLength, 0, 0}, edgeB[3] = {0, YLength, 0}, normal[3] = {0, 0, 1};
    return BuildParallelogram(origin, edgeA, edgeB, normal, n, &surface);
}

void GLSquare::BuildSquare(int n) {
    BuildCells = n;
    BuildSurface();
    BuildCells = -1;
}

// Moves the stored triangles in place, so it must follow a build. The wave numbers are derived
// anew on each call, which lets a changed scale or wave length take effect.
void GLSquare::ApplyWaves() {
    if (Surfaces.GetCount() == 0) return;
    const double sx = MeshScale.GetX(), sy = MeshScale.GetY(), sz = MeshScale.GetZ();
    for (int i = 0; i < Waves.GetCount(); ++i) {
        WaveSquare& wave = *Waves[i];
        // Vertices are unscaled, so the scale goes into the wave number: with sx = 2 and LengthX =
        // 1 a wave spans 0.5 vertex units, which is 1 after scaling. A length of zero or less
        // gives no variation along that axis.
        wave.WaveNumberX = wave.LengthX > 0 ? sx * 2 * M_PI / wave.LengthX : 0.0;
        wave.WaveNumberY = wave.LengthY > 0 ? sy * 2 * M_PI / wave.LengthY : 0.0;
    }
    const double t = TimeValue ? TimeValue->GetValue() : 0.0;
    GLSurface& surface = *Surfaces[0];
    for (int k = 0; k < surface.GetCount(); ++k) {
        GLTriangle& triangle = surface[k];
        for (int c = 0; c < 3; ++c) {
            double* v = triangle.Vertices[c];
            double* normal = triangle.Normals[c];
            // The triangles still hold the heights of the previous draw. Without this reset the
            // waves would pile up from frame to frame.
            v[2] = 0;
            for (int i = 0; i < Waves.GetCount(); ++i) {
                const WaveSquare& wave = *Waves[i];
                const double f = wave.WaveNumberX * v[0] + wave.WaveNumberY * v[1] - wave.Omega * t;
                // Dividing by the z scale cancels the mesh scaling, so Amplitude is a height after
                // scaling.
                v[2] += wave.Amplitude * std::cos(f) / sz;
                // The normal of this wave alone: the last wave's stays.
                const double h = wave.WaveNumberX * std::sin(f), g = wave.WaveNumberY * std::sin(f);
                normal[0] = h / std::sqrt(h * h + 1);
                normal[1] = g / std::sqrt(g * g + 1);
                normal[2] = 1 / std::sqrt(h * h + 1);
            }
        }
    }
}

int GLSquare::DrawShape() {
    // Any non-zero render quality replaces the mesh by the flat outline, and neither the build nor
    // the waves run.
    if (GetEffectiveRenderQuality()) return DrawOutline();
    BuildIfNeeded();
    if (Waves.GetCount() > 0) ApplyWaves();
    DrawMesh(BothSides);
    return 1;
}

int GLSquare::DrawOutline() {
    const double x0 = CornerInOrigin ? 0.0 : -XLength / 2, y0 = CornerInOrigin ? 0.0 : -YLength / 2;
    glLineWidth(1.0f);
    glBegin(GL_LINE_LOOP);
    glVertex3d(x0, y0, 0);
    glVertex3d(x0 + XLength, y0, 0);
    glVertex3d(x0 + XLength, y0 + YLength, 0);
    glVertex3d(x0, y0 + YLength, 0);
    glEnd();
    return 1;
}

int GLSquare::GetBoundingBox(double box[6]) {
    const double x0 = CornerInOrigin ? 0.0 : -XLength / 2, y0 = CornerInOrigin ? 0.0 : -YLength / 2;
    box[0] = x0;
    box[1] = y0;
    box[2] = 0;
    box[3] = x0 + XLength;
    box[4] = y0 + YLength;
    box[5] = 0;
    return 1;
}

void GLSquare::CollectRayPrimitives(MyArray<GLMesh*>* meshes) {
    // Ray tracing gets the square as a single cell. The coarse grid must stay in place until the
    // base call has collected it; afterwards the square is rebuilt with Accuracy cells.
    if (Accuracy > 1) BuildSquare(1);
    GLMesh::CollectRayPrimitives(meshes);
    if (Accuracy > 1) BuildSquare(Accuracy);
}
