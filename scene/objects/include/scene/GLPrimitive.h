// The base of the primitives: scene objects whose one surface is computed
// from a few numbers (block, cylinder and cone, square, circle, sphere,
// spiral, torus) instead of being read from a file.
//
// Building. The surface is built on the first draw and kept until a rebuild
// request (ReleaseGLResources, or a reader that clears the built flag).
// Property pages write a primitive's parameter members directly (holding the
// scene's render-thread locks) and then call ReleaseGLResources: that only
// marks the primitive, from any thread; the rebuild itself runs on the render
// thread at the next draw, so no GL state is touched off its thread. A change
// of an animated value (position, orientation, scale, colour, material)
// never rebuilds: those follow through the base classes. GetBuildCount tells
// how many times the surface was built.
//
// Subdivision counts (segments around a circle, cells along an edge) have no
// lower bound: 0 or less builds no triangles. The work they ask for is
// bounded (GLShapeLimits.h): counts read from a file that pass it are
// refused, the count members keep their values from before the read (so the
// old shape stays) and the error is logged; a rebuild asked for with counts
// past it (members written directly) is refused before anything is deleted
// or allocated: the old surface stays, and the error is logged once.
// The shapes of one scene also share the scene's budget (GLObjectScene.h):
// a build that would pass it is refused the same way.
//
// Side modes (cylinder, sphere): 0 the outer side only, 1 the inner side
// only, 2 both; stored as the two flags "ShowInnerSide" (mode 1 or 2) and
// "ShowOuterSide" (mode 0 or 2), read back as 0 when the inner flag is false,
// 2 when both are true, else 1 (each flag true when missing).
//
// Persistence. The current XML form writes the mesh's keys first and then
// the primitive's; the older form writes the primitive's keys first and
// then the mesh's. The keyword/tab text opens the primitive's block with a
// line naming it, closes it with an end line, then writes the mesh's lines.
// Simple keys are declared once per form as rows of a settings table that
// the table's XML writer and reader walk in order.
#pragma once

#include <atomic>
#include <initializer_list>

#include "foundation/SettingsTable.h"
#include "scene/GLMesh.h"
#include "scene/GLShapeLimits.h"
#include "scene/RayTraceRecords.h"

class XMLSection;

// A key of a primitive's element in one XML form, as a row of the settings
// table: the member M (reached from Owner, the class whose table it is), the
// element's name; an int member as "%d", with kind Flag as "true" (for 1) or
// "false" (a flag reads as 1 only for "true", any case); a double member as
// "%.15lg" or in the format given (kShortRealFormat: six significant digits).
// Readers of a key that is missing or does not read leave the member.
template <auto M, class Owner = typename settings_detail::OwnerOf<M>::Type>
constexpr SettingRow PrimitiveKeyRow(const wchar_t* name, SettingKind kind = SettingKind::Value,
                                     const wchar_t* format = nullptr) {
    return {.value = SettingField<M, Owner>, .kind = kind, .xmlName = name, .xmlFormat = format};
}
inline constexpr const wchar_t* kShortRealFormat = L"%lg";

// "ShowInnerSide" and "ShowOuterSide" of a side mode.
void WriteSideModeKeys(MyString& out, int depth, int sideMode);
// The side mode the two flags give (each true when missing).
int ReadSideModeKeys(const XMLSection* section);
// One line of the keyword/tab text: the format with one value, then "\n"
// is part of the format.
void AppendPrimitiveLine(MyString& out, const wchar_t* format, int value);
void AppendPrimitiveLine(MyString& out, const wchar_t* format, double value);

class GLPrimitive : public GLMesh {
public:
    // The mesh of the kind, named as the class names itself.
    GLPrimitive(int kind, GLObjectScene* scene, GLBasicObject* parent, const wchar_t* className);
    // Gives the shape's triangles back to the scene's budget.
    ~GLPrimitive() override;

    // The rebuild request: clears the built flag (safe from any thread),
    // then the mesh's operation.
    void ReleaseGLResources() override;
    // Builds when needed, then draws the surface (DrawMesh with the class's
    // two-sided argument). 1.
    int DrawShape() override;

    int IsMeshBuilt() const { return MeshBuilt.load(std::memory_order_acquire); }
    // Marks the surface as not matching the parameters any more.
    void RequestRebuild() { MeshBuilt.store(0, std::memory_order_release); }
    // How many times the surface has been built.
    long long GetBuildCount() const { return BuildCount.load(std::memory_order_relaxed); }
    // The triangles the current parameters build (64-bit, never overflows).
    virtual long long GetShapeTriangleCount() const = 0;
    // The work a build with the current parameters asks for: its triangles,
    // and the points a class computes apart from them.
    virtual GLShapeWork GetShapeWork() const { return {GetShapeTriangleCount(), 0}; }
    // The triangles the surfaces hold now (in their lists or moved into
    // vertex arrays by a draw).
    long long GetBuiltTriangleCount() const;
    // When the surface is not built, BuildSurface; no drawing. 1 when built.
    int BuildIfNeeded();

    // Ray tracing: a shape with an exact form (UsesExactRayShape) adds its
    // exact record (AddExactRayShape) and prepares its colours; any other
    // gives the triangles of its surface, built first when needed.
    void CollectRayPrimitives(MyArray<GLMesh*>* meshes) override;
    virtual int UsesExactRayShape() const { return 0; }

protected:
    // Appends the class's triangles to a new, empty surface. 1 when built.
    virtual int BuildShapeTriangles(GLSurface& surface) = 0;
    // The point around which texture coordinates are generated.
    virtual void GetTextureCentre(double centre[3]) const;
    // The two-sided argument of DrawMesh.
    virtual int GetDrawTwoSided() const { return 0; }

    // Deletes the surfaces, creates one (grows by 1024, room for 1024, own
    // colours off) and fills it; texture coordinates when textured (around
    // the given centre, or the class's); marks it built and counts it. A
    // shape past the work bound is refused first: the surfaces stay as they
    // are, the refusal is logged, the mark is set (no new attempt until the
    // next rebuild request) and the result is 0.
    int BuildSurface(const double* textureCentre = nullptr);
    // 1 while the scene renders for picking.
    int IsScenePicking() const;
    // Adds the exact ray record of the current world placement.
    virtual void AddExactRayShape() {}
    // The exact records of a shape: appended one per collection (owned),
    // deleted last first; the hit of the record the ray's primitive index
    // names, with the prepared colours; no records: the mesh's triangles.
    template <class Record>
    static Record* AddRayRecord(MyArray<Record*>& records) {
        auto* record = new Record();
        if (records.Add(record) >= 0) return record;
        delete record;
        return nullptr;
    }
    template <class Record>
    static void DeleteRayRecords(MyArray<Record*>& records) {
        for (int i = records.GetCount() - 1; i >= 0; --i)
            delete records[i];
        records.RemoveAll();
    }
    template <class Record>
    void GetExactRayHit(const MyArray<Record*>& records, const RayTraceRay* ray, RayHitRecord* hit,
                        const RayHitCell* cell) const {
        if (records.GetCount() == 0) {
            GLMesh::GetRayHit(ray, hit, cell);
            return;
        }
        const int i = ray->primitiveIndex;
        if (i < 0 || i >= records.GetCount()) return;
        records[i]->GetHit(ray, hit);
        SetRayHitColors(hit);
    }
    // The object's world transformation with its first three columns made
    // unit length; their lengths go to scales (exact ray shapes).
    void GetNormalisedWorldMatrix(GLMATRIX* m, double scales[3]);

    // Guards the subdivision counts of a read: holds their values from
    // before the read; Check (after the read) puts them back and logs the
    // error when the shape would pass the work bound. 1 when kept.
    class CountGuard {
    public:
        CountGuard(const GLPrimitive& primitive, std::initializer_list<int*> counts);
        int Check();

    private:
        const GLPrimitive& owner;
        int* members[4] = {};
        int saved[4] = {};
        int size = 0;
    };

    // The work this shape holds of the scene's budget (see
    // GLObjectScene::ChargeShapeWork); taken by a build.
    long long chargedSceneWork = 0;
    // 1 when the surface matches the parameters. Written by any thread.
    std::atomic<int> MeshBuilt{0};
    std::atomic<long long> BuildCount{0};
};
