// The primitives' common building and drawing: the surface built on the
// first draw and after a rebuild request, the build count, and the bound on
// subdivision counts read from files.
#include "scene/GLPrimitive.h"

#include <cmath>
#include <string>

#include "platform/log.h"
#include "scene/GLObjectScene.h"

GLPrimitive::GLPrimitive(int kind, GLObjectScene* scene, GLBasicObject* parent, const wchar_t* className)
    : GLMesh(kind, scene, parent) {
    name.AssignWide(className);
}

// Charging zero gives this shape's share of the scene's budget back for the other shapes.
GLPrimitive::~GLPrimitive() {
    if (scene) scene->ChargeShapeWork(chargedSceneWork, 0);
}

void GLPrimitive::ReleaseGLResources() {
    RequestRebuild();
    GLMesh::ReleaseGLResources();
}

int GLPrimitive::DrawShape() {
    BuildIfNeeded();
    DrawMesh(GetDrawTwoSided());
    return 1;
}

// A surface can hold triangles in its list and in its arrays, so both counts are added.
long long GLPrimitive::GetBuiltTriangleCount() const {
    long long total = 0;
    for (int i = 0; i < GetSurfaceCount(); ++i) {
        const GLSurface* surface = GetSurface(i);
        total += surface->GetCount() + surface->ArrayTriangleCount;
    }
    return total;
}

void GLPrimitive::GetTextureCentre(double centre[3]) const {
    centre[0] = centre[1] = centre[2] = 0.0;
}

int GLPrimitive::BuildIfNeeded() {
    if (IsMeshBuilt()) return 1;
    return BuildSurface();
}

// A null textureCentre means the shape's own GetTextureCentre is used. The result is 0 when the
// build is refused. The mark stays set then, so a refused shape is not tried again at each draw
// but only after the next rebuild request.
int GLPrimitive::BuildSurface(const double* textureCentre) {
    // Marked before the parameters are read: a request arriving during the
    // build clears the mark again, so the next draw builds once more.
    MeshBuilt.store(1, std::memory_order_release);
    MyString objectName;
    GetName(objectName);
    const GLShapeWork work = GetShapeWork();
    if (!AcceptShapeWork(work, objectName.GetString(), L"The shape is not rebuilt.")) return 0;
    // The scene's shapes share one budget: a rebuild past it is refused the
    // same way (the old surface and its share stay).
    const long long wanted = SceneWorkOf(work);
    if (scene && !scene->ChargeShapeWork(chargedSceneWork, wanted)) {
        platform::Log(platform::LogLevel::Error, std::wstring(objectName.GetString()) + L": " +
                                                     scene->SceneWorkError(chargedSceneWork, wanted).GetString() +
                                                     L" The shape is not rebuilt.");
        return 0;
    }
    // The old surfaces go only after both checks have passed, so a refused rebuild leaves the
    // former shape to be drawn.
    DeleteSurfaces();
    auto* surface = new GLSurface(1024);
    surface->EnsureCapacity(1024);
    surface->HasOwnColor = 0;
    if (!AddSurface(surface)) return 0;
    const int built = BuildShapeTriangles(*surface);
    // The share charged before the build came from the estimate. It is now replaced by the
    // triangles really built, while the points stay as estimated.
    if (scene) scene->ChargeShapeWork(chargedSceneWork, SceneWorkOf({GetBuiltTriangleCount(), work.points}));
    if (Textured) {
        double centre[3];
        if (textureCentre) {
            for (int c = 0; c < 3; ++c)
                centre[c] = textureCentre[c];
        } else {
            GetTextureCentre(centre);
        }
        GenerateTextureCoordinates(centre);
    }
    BuildCount.fetch_add(1, std::memory_order_relaxed);
    return built;
}

int GLPrimitive::IsScenePicking() const {
    return scene && scene->IsSelecting() ? 1 : 0;
}

// A shape with an exact ray form adds that form instead of its triangles. It then calls
// GLBasicObject's method directly, passing over GLMesh's, so that the mesh is not collected as
// well.
void GLPrimitive::CollectRayPrimitives(MyArray<GLMesh*>* meshes) {
    if (!UsesExactRayShape()) {
        BuildIfNeeded();
        GLMesh::CollectRayPrimitives(meshes);
        return;
    }
    AddExactRayShape();
    PrepareRayColors();
    GLBasicObject::CollectRayPrimitives(meshes);
}

void GLPrimitive::GetNormalisedWorldMatrix(GLMATRIX* m, double scales[3]) {
    GetMatrixRelativeTo(nullptr, m, false);
    for (int c = 0; c < 3; ++c) {
        // Column c starts at element 4 * c. A column (0, 3, 4) gives the scale 5 and becomes (0,
        // 0.6, 0.8); a column of length 0 stays as it is, with scale 0, to avoid dividing by zero.
        double* column = m->m + 4 * c;
        const double length = std::sqrt(column[0] * column[0] + column[1] * column[1] + column[2] * column[2]);
        scales[c] = length;
        if (length > 0)
            for (int r = 0; r < 3; ++r)
                column[r] /= length;
    }
}

// Must be made before the counts are read from a file, since it saves the values they hold now. It
// keeps at most four counts.
GLPrimitive::CountGuard::CountGuard(const GLPrimitive& primitive, std::initializer_list<int*> counts)
    : owner(primitive) {
    for (int* member : counts) {
        if (size == 4) break;
        members[size] = member;
        saved[size] = *member;
        ++size;
    }
}

// Called after the reading: GetShapeWork then sees the new counts. If their work is refused, all
// saved counts are put back together, so old and new values are not mixed.
int GLPrimitive::CountGuard::Check() {
    MyString objectName;
    owner.GetName(objectName);
    if (AcceptShapeWork(owner.GetShapeWork(), objectName.GetString(), L"The subdivision read is refused.")) return 1;
    for (int i = 0; i < size; ++i)
        *members[i] = saved[i];
    return 0;
}
